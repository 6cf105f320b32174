// Every window and dialog built from a form binds its handlers through one
// table that the kit checks against the rows when the form is built: a
// handler whose name no control has, or a button left without a handler,
// makes the window's construction fail here.

#include "shell_fixture.h"

#include "app/about_box.h"
#include "dialogs/cat_data.h"
#include "dialogs/custom_illuminant.h"
#include "dialogs/illuminant_data.h"
#include "dialogs/preferences/options_window.h"
#include "dialogs/rgb2xyz_data.h"
#include "dialogs/space_data.h"
#include "tests/tools/cri/report_rows.h"
#include "tools/cri/cri_export_dialog.h"
#include "tools/cri/tm30_report_selector.h"
#include "tools/custom_space/space_define.h"
#include "instruments/info/instrument_info.h"
#include "instruments/white_cal_patch.h"
#include "instruments/white_point_location.h"
#include "tools/cri/cri_tune_set.h"
#include "tools/iso3664/iso_report_forms.h"
#include "tools/iso3664/iso_take_five.h"
#include "tools/iso3664/iso_targets.h"
#include "tools/iso3664/iso_tune_set.h"
#include "tools/iso3664/iso_window.h"
#include "tools/metamerism/mi_import.h"
#include "tools/metamerism/mi_window.h"
#include "tools/rgb_vs_rgb/deck_select.h"

namespace {

// Builds a window, then closes it; a fault of its handler table fails the build.
void builds(const QString& name, const std::function<framework::WindowCore&()>& make) {
    try {
        framework::WindowCore& w = make();
        EXPECT_FALSE(w.Controls().empty()) << name;
        w.Close();
    } catch (const framework::ProgramError& e) {
        ADD_FAILURE() << name << ": " << e.Message();
    }
    QApplication::processEvents();
}

}  // namespace

TEST_F(ShellTest, EveryFormsHandlerTableFitsItsRows) {
    for (const app::ToolRow& r : app::ToolTable())
        builds(r.className, [&]() -> framework::WindowCore& { return r.instance(); });
    using framework::Create;
    using framework::Instance;
    cri_test::ReportRows rows;  // none
    const std::vector<std::pair<QString, std::function<framework::WindowCore&()>>> dialogs{
        {"Preferences", []() -> framework::WindowCore& { return Instance<dialogs::Options>(framework::Creation::Hidden); }},
        {"SpaceDefine", []() -> framework::WindowCore& { return Instance<tools::SpaceDefine>(framework::Creation::Hidden); }},
        {"CRIexport", []() -> framework::WindowCore& { return *Create<tools::CRIexport>(); }},
        {"CRI_TM3018reports", [&rows]() -> framework::WindowCore& { return tools::CRI_TM3018reports::Get(rows); }},
        {"ISO_Targets", []() -> framework::WindowCore& { return *Create<tools::ISO_Targets>(); }},
        {"IlluminantData", []() -> framework::WindowCore& { return Instance<IlluminantData>(); }},
        {"RGB2XYZdata", []() -> framework::WindowCore& { return Instance<RGB2XYZdata>(); }},
        {"SpaceData", []() -> framework::WindowCore& { return Instance<SpaceData>(); }},
        {"CATdata", []() -> framework::WindowCore& { return Instance<CATdata>(); }},
        {"TopWindow", []() -> framework::WindowCore& { return top(); }},
        {"About", []() -> framework::WindowCore& { return app::About::Instance(); }},
        {"CRI_TuneSet", []() -> framework::WindowCore& { return *Create<tools::CRI_TuneSet>(); }},
        {"ISO_TuneSet", []() -> framework::WindowCore& { return *Create<tools::ISO_TuneSet>(); }},
        {"WhitePointLocation", []() -> framework::WindowCore& { return *Create<instruments::WhitePointLocation>(); }},
        {"WhiteCalPatch", []() -> framework::WindowCore& { return *Create<instruments::WhiteCalPatch>(); }},
        {"InstrumentInfo", []() -> framework::WindowCore& { return *Create<instruments::info::InstrumentInfo>(); }},
        {"CustomIlluminant",
         []() -> framework::WindowCore& {
             // It serves the custom RGB space dialog, which is open.
             Instance<tools::SpaceDefine>(framework::Creation::Hidden);
             return *Create<CustomIlluminant>();
         }},
        {"ISO_FormMonitor", []() -> framework::WindowCore& { return *Create<tools::ISO_FormMonitor>(); }},
        {"ISO_FormPrint", []() -> framework::WindowCore& { return *Create<tools::ISO_FormPrint>(); }},
        {"MIimport", []() -> framework::WindowCore& { return *Create<tools::MIimport>(Instance<tools::MI>()); }},
        {"TakeFive",
         []() -> framework::WindowCore& {
             Instance<tools::ISO3664>();
             return *Create<tools::TakeFive>();
         }},
        {"DeckSelect", []() -> framework::WindowCore& { return *Create<tools::DeckSelect>(); }},
    };
    for (const auto& [name, make] : dialogs)
        builds(name, make);
}
