// Writes every tool window's and the dialogs' look at their first opening to
// PNG files in the folder that TESSARA_GRAB_DIR names, so that a change to
// the way the windows are built can be checked pixel for pixel against the
// look before it. Skipped when the variable is unset.

#include "shell_fixture.h"

#include "dialogs/cat_data.h"
#include "dialogs/illuminant_data.h"
#include "dialogs/preferences/options_window.h"
#include "dialogs/rgb2xyz_data.h"
#include "dialogs/space_data.h"
#include "io/export/export_clock.h"
#include "tests/tools/cri/report_rows.h"
#include "tools/cri/cri_export_dialog.h"
#include "tools/cri/tm30_report_selector.h"
#include "tools/custom_space/space_define.h"
#include "tools/iso3664/iso_targets.h"

#include <QDir>
#include <QImage>

namespace {

QString grabFolder() { return qEnvironmentVariable("TESSARA_GRAB_DIR"); }

void save(QWidget& w, const QString& name) {
    const QImage shot = w.grab().toImage();
    ASSERT_FALSE(shot.isNull()) << name;
    EXPECT_TRUE(shot.save(QDir(grabFolder()).filePath(name + QStringLiteral(".png")))) << name;
}

// A dialog as it first shows, then closed.
void saveDialog(framework::Dialog& d, const QString& name) {
    d.Show();
    QApplication::processEvents();
    save(d, name);
    d.Close();
    QApplication::processEvents();
}

}  // namespace

TEST_F(ShellTest, FirstOpeningGrabsOfEveryWindow) {
    if (grabFolder().isEmpty())
        GTEST_SKIP() << "TESSARA_GRAB_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(grabFolder()));
    for (const app::ToolRow& r : app::ToolTable()) {
        app::ToolWindowBase& w = r.instance();
        w.Show();
        settle();
        save(w, r.className);
        w.Hide();
        settle();
    }
    auto& options = framework::Instance<dialogs::Options>(framework::Creation::Hidden);
    options.Show();
    settle();
    save(options, QStringLiteral("Preferences"));
    options.Hide();
    auto& space = framework::Instance<tools::SpaceDefine>(framework::Creation::Hidden);
    space.Show();
    settle();
    save(space, QStringLiteral("SpaceDefine"));
    space.Hide();
    settle();
}

TEST_F(ShellTest, FirstOpeningGrabsOfTheDialogs) {
    if (grabFolder().isEmpty())
        GTEST_SKIP() << "TESSARA_GRAB_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(grabFolder()));
    saveDialog(*framework::Create<tools::CRIexport>(), QStringLiteral("CRIexport"));
    // The report selector's measurement list: two rows, the first checked.
    // Its date and time fields read a fixed clock, so that the grab is the
    // same on every run.
    cri_test::ReportRows rows;
    rows.rows = {{QStringLiteral("Lamp A"), true}, {QStringLiteral("Lamp B"), false}};
    io::ExportClock() = [] { return QDateTime(QDate(2010, 3, 24), QTime(23, 22, 55)); };
    saveDialog(tools::CRI_TM3018reports::Get(rows), QStringLiteral("CRI_TM3018reports"));
    io::ExportClock() = [] { return QDateTime::currentDateTime(); };
    saveDialog(*framework::Create<tools::ISO_Targets>(), QStringLiteral("ISO_Targets"));
    saveDialog(framework::Instance<IlluminantData>(), QStringLiteral("IlluminantData"));
    saveDialog(framework::Instance<RGB2XYZdata>(), QStringLiteral("RGB2XYZdata"));
    saveDialog(framework::Instance<SpaceData>(), QStringLiteral("SpaceData"));
    saveDialog(framework::Instance<CATdata>(), QStringLiteral("CATdata"));
}

#include "app/about_box.h"
#include "dialogs/custom_illuminant.h"
#include "instruments/info/instrument_info.h"
#include "instruments/white_cal_patch.h"
#include "instruments/white_point_location.h"
#include "tools/cri/cri_tune_set.h"
#include "tools/iso3664/iso_report_forms.h"
#include "tools/iso3664/iso_take_five.h"
#include "tools/iso3664/iso_tune_set.h"
#include "tools/iso3664/iso_window.h"
#include "tools/metamerism/mi_import.h"
#include "tools/metamerism/mi_window.h"
#include "tools/rgb_vs_rgb/deck_select.h"

// The main window and the small dialogs whose controls are made one by one.
TEST_F(ShellTest, FirstOpeningGrabsOfTheSmallForms) {
    if (grabFolder().isEmpty())
        GTEST_SKIP() << "TESSARA_GRAB_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(grabFolder()));
    app::TopWindow& main = top();
    main.Show();
    settle();
    save(main, QStringLiteral("TopWindow"));
    saveDialog(app::About::Instance(), QStringLiteral("About"));
    saveDialog(*framework::Create<tools::CRI_TuneSet>(), QStringLiteral("CRI_TuneSet"));
    saveDialog(*framework::Create<tools::ISO_TuneSet>(), QStringLiteral("ISO_TuneSet"));
    saveDialog(framework::Instance<instruments::WhitePointLocation>(), QStringLiteral("WhitePointLocation"));
    saveDialog(framework::Instance<instruments::WhiteCalPatch>(), QStringLiteral("WhiteCalPatch"));
    saveDialog(framework::Instance<instruments::info::InstrumentInfo>(), QStringLiteral("InstrumentInfo"));
    // The illuminant dialog serves the custom RGB space dialog, which is open.
    framework::Instance<tools::SpaceDefine>(framework::Creation::Hidden);
    saveDialog(framework::Instance<CustomIlluminant>(), QStringLiteral("CustomIlluminant"));
    saveDialog(*framework::Create<tools::ISO_FormMonitor>(), QStringLiteral("ISO_FormMonitor"));
    saveDialog(*framework::Create<tools::ISO_FormPrint>(), QStringLiteral("ISO_FormPrint"));
    saveDialog(*framework::Create<tools::MIimport>(framework::Instance<tools::MI>()), QStringLiteral("MIimport"));
    framework::Instance<tools::ISO3664>();
    saveDialog(framework::Instance<tools::TakeFive>(), QStringLiteral("TakeFive"));
    auto* decks = framework::Create<tools::DeckSelect>();
    decks->Show();
    settle();
    save(*decks, QStringLiteral("DeckSelect"));
    decks->Close();
    settle();
}
