#pragma once
// Every dialog and small window of the program that is not a tool window or
// the main window, with how a test opens it: the one list the key and form
// walks go through (control names, form handlers, Return and Escape, the
// focus shown, where it opens, keys that type nothing, F1). The window kit's
// own dialogs are in it too: its progress window, and the prompts, file,
// page set-up and print dialogs it builds of Qt's own widgets.
// tests/app/program_dialogs_test.cpp checks it against the window classes the
// sources define, so a new dialog is walked by every walk unless its entry
// leaves a walk out, with the reason beside it (what the walk would find there).

#include "app/about_box.h"
#include "app/splash_screen.h"
#include "dialogs/cat_data.h"
#include "dialogs/custom_illuminant.h"
#include "dialogs/illuminant_data.h"
#include "dialogs/preferences/options_window.h"
#include "dialogs/rgb2xyz_data.h"
#include "dialogs/space_data.h"
#include "framework/file_dialogs.h"
#include "framework/instance.h"
#include "framework/print_dialog.h"
#include "framework/progress.h"
#include "framework/qt_prompt.h"
#include "framework/window.h"
#include "instruments/info/instrument_info.h"
#include "instruments/white_cal_patch.h"
#include "instruments/white_point_location.h"
#include "shell/please_wait.h"
#include "tests/tools/cri/report_rows.h"
#include "tools/cri/cri_export_dialog.h"
#include "tools/cri/cri_tune_set.h"
#include "tools/cri/tm30_report_selector.h"
#include "tools/custom_space/space_define.h"
#include "tools/iso3664/iso_report_forms.h"
#include "tools/iso3664/iso_take_five.h"
#include "tools/iso3664/iso_targets.h"
#include "tools/iso3664/iso_tune_set.h"
#include "tools/iso3664/iso_window.h"
#include "tools/metamerism/mi_import.h"
#include "tools/metamerism/mi_window.h"
#include "tools/rgb_vs_rgb/deck_select.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace test_support {

// The walks over the program's dialogs.
enum class DialogWalk {
    Names,         // every control name the folder's sources look up (control_accessors_test)
    Handlers,      // the form's handler table fits its rows (form_handlers_test)
    ReturnEscape,  // Return and Escape from every stop (dialog_keys_walk_test)
    FocusShown,    // every Tab stop shows the focus (keyboard_walk_test)
    OpensOver,     // shown, it stands over the window it came from (keyboard_walk_test)
    TypingKeys,    // a key that types no character edits no box (typing_keys_walk_test)
    HelpKey,       // F1 from the first Tab stop asks for the manual (help_roads_test)
};

struct ProgramDialog {
    // The class name; for a dialog of Qt's widgets, the class of the binding
    // that shows it, and after a colon which of its dialogs.
    QString name;
    QString folder;  // the folder whose sources build it
    // Opens it: made hidden with Creation::Hidden where the dialog is one
    // instance; a dialog made anew on each use opens as its construction leaves it.
    std::function<framework::WindowCore&(framework::Creation)> open;
    // The walks that leave it out, each for the reason written beside its entry.
    std::set<DialogWalk> leftOut;
    // A dialog of Qt's own widgets (no `open`): built and placed as the
    // window kit shows it, not yet shown.
    std::function<std::unique_ptr<QDialog>()> build = nullptr;

    bool walkedBy(DialogWalk walk) const { return leftOut.count(walk) == 0; }
    // The class of the window kit that shows it.
    QString className() const { return name.section(QLatin1Char(':'), 0, 0); }
};

// The window a walk goes through: a window of the kit, or a dialog of Qt's
// widgets that the walk owns meanwhile.
struct OpenedDialog {
    framework::WindowCore* core = nullptr;
    std::unique_ptr<QDialog> qt;
    QWidget& window() const { return core ? *core->Self() : *qt; }
};

inline OpenedDialog Open(const ProgramDialog& d, framework::Creation c) {
    OpenedDialog o;
    if (d.build)
        o.qt = d.build();
    else
        o.core = &d.open(c);
    return o;
}

// Closes a window of the list as the program closes it: the progress
// window, which a close from the user only asks to stop, as its run ends.
inline void Close(framework::WindowCore& w) {
    if (auto* progress = dynamic_cast<framework::ProgressWindow*>(&w))
        progress->Finish();
    else
        w.Close();
}

// The printer the page set-up and print dialogs of the list work on.
inline QPrinter& Printer() {
    static QPrinter printer(QPrinter::ScreenResolution);
    return printer;
}

// The list, in the order the walks go through it.
inline const std::vector<ProgramDialog>& ProgramDialogs() {
    using framework::Create;
    using framework::Creation;
    using framework::Instance;
    using framework::WindowCore;
    using W = DialogWalk;
    // The TM-30 report selector lists the CRI window's measurements: one, checked.
    static cri_test::ReportRows rows = [] {
        cri_test::ReportRows r;
        r.rows = {{QStringLiteral("Lamp A"), true}};
        return r;
    }();
    static const std::vector<ProgramDialog> list{
        {"Options", "dialogs", [](Creation c) -> WindowCore& { return Instance<dialogs::Options>(c); }, {}},
        {"SpaceDefine", "tools/custom_space",
         [](Creation c) -> WindowCore& { return Instance<tools::SpaceDefine>(c); }, {}},
        {"CustomIlluminant", "dialogs",
         [](Creation c) -> WindowCore& {
             // It reads and writes the open custom RGB space dialog.
             Instance<tools::SpaceDefine>(Creation::Hidden);
             return Instance<CustomIlluminant>(c);
         },
         {}},
        {"CRIexport", "tools/cri", [](Creation) -> WindowCore& { return *Create<tools::CRIexport>(); }, {}},
        {"CRI_TM3018reports", "tools/cri",
         [](Creation) -> WindowCore& { return tools::CRI_TM3018reports::Get(rows); }, {}},
        {"CRI_TuneSet", "tools/cri", [](Creation) -> WindowCore& { return *Create<tools::CRI_TuneSet>(); }, {}},
        {"ISO_TuneSet", "tools/iso3664", [](Creation) -> WindowCore& { return *Create<tools::ISO_TuneSet>(); }, {}},
        {"ISO_Targets", "tools/iso3664", [](Creation) -> WindowCore& { return *Create<tools::ISO_Targets>(); }, {}},
        {"ISO_FormMonitor", "tools/iso3664",
         [](Creation) -> WindowCore& { return *Create<tools::ISO_FormMonitor>(); }, {}},
        {"ISO_FormPrint", "tools/iso3664", [](Creation) -> WindowCore& { return *Create<tools::ISO_FormPrint>(); },
         {}},
        {"IlluminantData", "dialogs", [](Creation c) -> WindowCore& { return Instance<IlluminantData>(c); }, {}},
        {"RGB2XYZdata", "dialogs", [](Creation c) -> WindowCore& { return Instance<RGB2XYZdata>(c); }, {}},
        {"SpaceData", "dialogs", [](Creation c) -> WindowCore& { return Instance<SpaceData>(c); }, {}},
        {"CATdata", "dialogs", [](Creation c) -> WindowCore& { return Instance<CATdata>(c); }, {}},
        {"About", "app", [](Creation c) -> WindowCore& { return Instance<app::About>(c); }, {}},
        {"WhitePointLocation", "instruments",
         [](Creation c) -> WindowCore& { return Instance<instruments::WhitePointLocation>(c); }, {}},
        {"MIimport", "tools/metamerism",
         [](Creation) -> WindowCore& { return *Create<tools::MIimport>(Instance<tools::MI>()); }, {}},
        // The white patch fills the display that is measured, full screen
        // there, and has no control: any key takes the white reading (Escape
        // stops the calibration), so no Tab stop has a focus to show, and F1
        // is not Help there.
        {"WhiteCalPatch", "instruments",
         [](Creation c) -> WindowCore& { return Instance<instruments::WhiteCalPatch>(c); },
         {W::FocusShown, W::OpensOver, W::HelpKey}},
        {"InstrumentInfo", "instruments",
         [](Creation c) -> WindowCore& { return Instance<instruments::info::InstrumentInfo>(c); }, {}},
        // The measuring target of a monitor series fills the display the
        // white point was calibrated on and has no control: the window itself
        // holds the focus, the arrows move the target and every other key,
        // Return and Escape too, asks the ISO 3664+ window to stop the series
        // (tests/tools/iso3664/iso_measure_test.cpp walks those keys).
        {"TakeFive", "tools/iso3664",
         [](Creation c) -> WindowCore& {
             Instance<tools::ISO3664>();
             return Instance<tools::TakeFive>(c);
         },
         {W::ReturnEscape, W::FocusShown, W::OpensOver}},
        // The deck selection opens at the fixed place it was designed for,
        // 255, 370 on its screen, not over the RGB vs RGB window.
        {"DeckSelect", "tools/rgb_vs_rgb", [](Creation) -> WindowCore& { return *Create<tools::DeckSelect>(); },
         {W::OpensOver}},
        // A picture and a text without a control the keys reach; the splash
        // screen has no form at all.
        {"SplashScreen", "app", [](Creation c) -> WindowCore& { return Instance<app::SplashScreen>(c); },
         {W::Handlers, W::ReturnEscape, W::FocusShown, W::OpensOver, W::TypingKeys, W::HelpKey}},
        // A progress window takes no key but Escape.
        {"PleaseWait", "shell", [](Creation) -> WindowCore& { return *Create<shell::PleaseWait>(); },
         {W::ReturnEscape, W::FocusShown, W::OpensOver, W::TypingKeys, W::HelpKey}},
        // The window kit's own sources look controls up by the names their
        // callers give (a form's rows, a held control), which the name
        // check cannot follow to a literal.
        {"ProgressWindow", "framework",
         [](Creation) -> WindowCore& { return *Create<framework::ProgressWindow>(); },
         {W::Names, W::ReturnEscape, W::FocusShown, W::OpensOver, W::TypingKeys, W::HelpKey}},
        // The kit's dialogs of Qt's widgets have no control of the kit's
        // that a name looks up and no form. Return in the boxes and lists
        // of the file, page set-up and print dialogs is Qt's own (a folder
        // opens, a name is completed, a printer's properties open), so
        // their key walk takes Escape only.
        {"QtPrompt:MsgBox", "framework", {}, {W::Names, W::Handlers},
         [] {
             auto box = framework::QtPrompt::BuildMessageBox(QStringLiteral("The file is saved."));
             framework::QtPrompt::PlaceBox(*box);
             return std::unique_ptr<QDialog>(std::move(box));
         }},
        {"QtPrompt:ShowCaution", "framework", {}, {W::Names, W::Handlers},
         [] {
             framework::CautionDialog d;
             d.title = QStringLiteral("Save");
             d.message = QStringLiteral("Save the changes?");
             d.explanation = QStringLiteral("They are lost otherwise.");
             d.actionCaption = QStringLiteral("Save");
             d.alternateCaption = QStringLiteral("Don't Save");
             d.cancelCaption = framework::StandardCancelCaption();
             auto box = framework::QtPrompt::BuildCaution(d);
             framework::QtPrompt::PlaceBox(*box);
             return std::unique_ptr<QDialog>(std::move(box));
         }},
        {"QtFileDialogs:Save", "framework", {}, {W::Names, W::Handlers},
         [] {
             framework::FileRequest r;
             r.kind = framework::FileRequest::Save;
             r.title = QStringLiteral("Save the data");
             r.suggestedName = QStringLiteral("Data");
             r.types = {{QStringLiteral("text"), {QStringLiteral("txt")}},
                        {QStringLiteral("CGATS"), {QStringLiteral("cgats")}}};
             return std::unique_ptr<QDialog>(framework::BuildFileDialog(r));
         }},
        {"QtFileDialogs:Open", "framework", {}, {W::Names, W::Handlers},
         [] {
             framework::FileRequest r;
             r.kind = framework::FileRequest::Open;
             r.title = QStringLiteral("Open a measurement file");
             r.types = {{QStringLiteral("text"), {QStringLiteral("txt")}}};
             return std::unique_ptr<QDialog>(framework::BuildFileDialog(r));
         }},
        {"QtPageSetup", "framework", {}, {W::Names, W::Handlers},
         [] { return std::unique_ptr<QDialog>(framework::BuildPageSetupDialog(Printer())); }},
        {"QtPrintDialog", "framework", {}, {W::Names, W::Handlers},
         [] { return std::unique_ptr<QDialog>(framework::BuildPrintDialog(Printer())); }},
    };
    return list;
}

}  // namespace test_support
