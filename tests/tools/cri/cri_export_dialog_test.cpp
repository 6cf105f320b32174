// The "CRI file options" dialog and the "Save to file..." flow: the controls
// as made, restoring the stored options, the handlers, the hint, OK and
// Cancel, and which writers run for each choice.

#include "cri_export_fixture.h"

#include "framework/instance.h"
#include "tests/framework/harness.h"
#include "tests/support/tab_walk.h"

#include <QPointer>

#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace cri_test {
namespace {

using framework::CheckBox;
using framework::RadioButton;
using tools::CRIexport;

class CriExportDialogTest : public CriExportTest {
protected:
    // A dialog opened alone, as the flow makes it.
    CRIexport& open() {
        cri();
        dialog = framework::Create<CRIexport>();
        return *dialog;
    }
    void TearDown() override {
        if (dialog && !dialog->Closed())
            dialog->Close();
        CriExportTest::TearDown();
    }
    static QString on(CRIexport& d, const char* set) {
        for (int i : d.SetIndices(QLatin1String(set)))
            if (d.Ctl<RadioButton>(QLatin1String(set), i).Value())
                return d.Ctl<RadioButton>(QLatin1String(set), i).Caption();
        return {};
    }
    QPointer<CRIexport> dialog;
};

TEST_F(CriExportDialogTest, ControlsAsMadeAndTheFirstOpening) {
    // No preferences yet: every setting empty or 0.
    GV::resetForTests();
    CRIexport& d = open();
    EXPECT_EQ(d.Title(), "CRI file options");
    EXPECT_EQ(d.Kind(), framework::WindowKind::MovableModal);
    EXPECT_EQ(d.Width(), 565);
    EXPECT_EQ(d.Height(), 579);
    EXPECT_FALSE(d.Resizable());
    EXPECT_EQ(d.Controls().size(), 72u);
    for (const auto& [set, n] : CRIexport::Sets()) {
        std::vector<int> indices(static_cast<size_t>(n));
        std::iota(indices.begin(), indices.end(), 0);
        EXPECT_EQ(d.SetIndices(set), indices) << set.toStdString();
        EXPECT_EQ(d.FindControl(set, n), nullptr) << set.toStdString();
    }
    // Members by index whatever their creation order.
    EXPECT_EQ(d.FileOptionsButton(0).Caption(), "Separate files");
    EXPECT_EQ(d.FileOptionsButton(1).Caption(), "One file");
    EXPECT_EQ(d.TestSourceCheckbox(5).Caption(), "Ref. data");
    EXPECT_TRUE(d.TestSourceCheckbox(5).Bold());
    EXPECT_EQ(d.CQScheckbox(3).Caption(), "Qg");
    EXPECT_EQ(d.MCRIcheckbox(1).Caption(), "Sa");
    EXPECT_EQ(d.TM3015checkbox(0).Caption(), "Rf ");
    EXPECT_EQ(d.GAIcheckbox(0).Caption(), "GAI  ");
    EXPECT_EQ(d.TM3015checkbox(8).Caption(), "P | V | F");
    EXPECT_EQ(d.TM30button(1).Caption(), "TM-30-15");
    EXPECT_LT(d.TM30button(1).Left(), d.TM30button(0).Left());
    EXPECT_EQ(d.ResampleCheckBox().HelpTag(), "Resampling is recommended if exporting 5 nm data with a 10 nm BW");
    EXPECT_EQ(d.TestSourceCheckbox(1).HelpTag(), "Test data: CCT, XYZ, xyY, and u'v'");
    EXPECT_TRUE(d.OKButton().IsDefault());
    EXPECT_TRUE(d.CancelButton().IsCancel());
    EXPECT_TRUE(CRIexport::IsEventImplemented("Open"));
    EXPECT_FALSE(CRIexport::IsEventImplemented("CancelClose"));
    // Every control lies inside its group box.
    for (framework::ControlBase* c : d.Controls()) {
        QWidget* p = c->Widget()->parentWidget();
        if (p != d.Content()) {
            EXPECT_TRUE(p->rect().contains(c->Widget()->geometry())) << c->Name().toStdString();
        }
    }
    // The first opening: the design choices, nothing ticked, the hint empty
    // ... until a choice; the settings name what is shown.
    EXPECT_EQ(on(d, "DataSelButton"), "Selected rows");
    EXPECT_EQ(on(d, "FileOptionsButton"), "Separate files");
    EXPECT_EQ(on(d, "FileTypeButton"), "CGATS");
    EXPECT_EQ(on(d, "BandwithButton"), "10 nm");
    EXPECT_EQ(on(d, "RangeRadioButton"), "380 - 730 nm");
    EXPECT_EQ(on(d, "DecSepButton"), "Period [ . ]");
    EXPECT_EQ(on(d, "TM30button"), "TM-30-20");
    EXPECT_EQ(GV::PrefCRI_DataSelect, "Selected rows");
    EXPECT_EQ(GV::PrefExport_Bandwitdh, "10 nm");
    EXPECT_EQ(GV::PrefExport_SpectrRange, "380 - 730 nm");
    EXPECT_EQ(GV::PrefExport_DecSeparator, "Period");
    EXPECT_EQ(GV::PrefExport_FileType, "CGATS");
    // Resampled by default: a 10 nm export keeps the light of 5 nm data.
    EXPECT_TRUE(d.ResampleCheckBox().Enabled());
    EXPECT_TRUE(d.ResampleCheckBox().Value());
    EXPECT_TRUE(cri().PrefCRI_ResampleBW);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(d.CRIcheckbox(i).Value());
    EXPECT_EQ(d.DisplayMessage().Text(), "You must select the \"Spectrum\" data field if\n"
                                         "you want to reopen a file in Tessara!");

    // OK with no field: the caution; "Continue" keeps the dialog open.
    prompt.answer(framework::PromptButton::Action);
    d.OKButton().Push();
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].kind, framework::ScriptedPrompt::Shown::BeepSound);
    EXPECT_EQ(prompt.shown[1].text, "No data field is selected! Click 'Continue' to make a selection.");
    EXPECT_EQ(prompt.shown[1].dialog.explanation, "Click 'Cancel' to close the 'CRI file options' dialog.");
    EXPECT_EQ(prompt.shown[1].dialog.actionCaption, "Continue");
    EXPECT_FALSE(d.Closed());
    // Its Cancel closes the dialog as a cancel.
    cri().CRI_exportCancel = false;
    prompt.answer(framework::PromptButton::Cancel);
    d.OKButton().Push();
    EXPECT_TRUE(d.Closed());
    EXPECT_TRUE(cri().CRI_exportCancel);
}

TEST_F(CriExportDialogTest, RestoringTheStoredOptions) {
    GV::PrefCRI_DataSelect = "all ROWS";
    GV::PrefCRI_FileOptions = 2;
    GV::PrefExport_FileType = "Plain text";
    GV::PrefExport_Bandwitdh = "7 nm";                  // no member: "10 nm"
    GV::PrefExport_SpectrRange = "400 - 700 nm";
    GV::PrefExport_DecSeparator = "Comma [ , ]";        // the caption, not the word
    GV::PrefCRI_CRIfields = "Ri\tRa";                   // a stored order
    GV::PrefCRI_TM3015fields = "Rf\tP | V | F";         // "Rf" without its blank matches nothing
    GV::PrefCRI_GAIfields = "GAI  \tGAI and Ra";
    GV::PrefCRI_TestSourceFields = "Spectrum";
    GV::PrefCRI_TM30exportVer = 1;
    CRIexport& d = open();
    EXPECT_EQ(on(d, "DataSelButton"), "All rows");
    EXPECT_EQ(on(d, "FileOptionsButton"), "One file + Separate files");
    EXPECT_EQ(on(d, "FileTypeButton"), "Plain text");
    EXPECT_EQ(on(d, "BandwithButton"), "10 nm");
    EXPECT_EQ(on(d, "RangeRadioButton"), "400 - 700 nm");
    EXPECT_EQ(on(d, "DecSepButton"), "Period [ . ]");
    EXPECT_EQ(on(d, "TM30button"), "TM-30-15");
    EXPECT_EQ(GV::PrefCRI_DataSelect, "All rows");
    EXPECT_EQ(GV::PrefExport_Bandwitdh, "10 nm");
    EXPECT_EQ(GV::PrefExport_DecSeparator, "Period");
    EXPECT_EQ(GV::PrefCRI_CRIfields, "Ra\tRi");
    EXPECT_EQ(GV::PrefCRI_TM3015fields, "P | V | F");
    EXPECT_EQ(GV::PrefCRI_GAIfields, "GAI  \tGAI and Ra");
    EXPECT_TRUE(d.TM3015checkbox(8).Value());
    EXPECT_FALSE(d.TM3015checkbox(8).Visible()) << "hidden for TM-30-15, still ticked";
    EXPECT_EQ(d.DisplayMessage().Text(), "You must select the \"CGATS\" file type if\n"
                                         "you want to reopen a file in Tessara!");
    // Choosing TM-30-20 shows it again, still ticked and in the setting.
    d.TM30button(0).SetValue(true);
    EXPECT_TRUE(d.TM3015checkbox(8).Visible());
    EXPECT_EQ(GV::PrefCRI_TM30exportVer, 0);
    EXPECT_EQ(GV::PrefCRI_TM3015fields, "P | V | F");
    // A tick rebuilds its family in index order; "Rf " keeps its blank.
    d.TM3015checkbox(0).SetValue(true);
    EXPECT_EQ(GV::PrefCRI_TM3015fields, "Rf \tP | V | F");
    d.TM3015checkbox(8).SetValue(false);
    EXPECT_EQ(GV::PrefCRI_TM3015fields, "Rf ");
    d.GAIcheckbox(0).SetValue(false);
    EXPECT_EQ(GV::PrefCRI_GAIfields, "GAI and Ra");
    d.DecSepButton(1).SetValue(true);
    EXPECT_EQ(GV::PrefExport_DecSeparator, "Comma");

    // Cancel (the Escape key) keeps the changed settings and sets the flag.
    sendKey(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.Closed());
    EXPECT_TRUE(cri().CRI_exportCancel);
    EXPECT_EQ(GV::PrefExport_DecSeparator, "Comma");
    // A stored "5 nm" disables the resample box at the next opening.
    GV::PrefExport_Bandwitdh = "5 nm";
    CRIexport& again = open();
    EXPECT_FALSE(again.ResampleCheckBox().Enabled());
    EXPECT_EQ(on(again, "DecSepButton"), "Comma [ , ]");
}

TEST_F(CriExportDialogTest, ResampleCycleAndTheHintRules) {
    GV::PrefExport_Bandwitdh = "10 nm";
    CRIexport& d = open();
    CheckBox& resample = d.ResampleCheckBox();
    // At 10 nm the user ticks it; 5 nm greys it out and unticks it without
    // forgetting, 10 nm ticks it again.
    resample.SetValue(true);
    EXPECT_TRUE(cri().PrefCRI_ResampleBW);
    d.BandwithButton(0).SetValue(true);
    EXPECT_FALSE(resample.Enabled());
    EXPECT_FALSE(resample.Value());
    EXPECT_TRUE(cri().PrefCRI_ResampleBW);
    EXPECT_EQ(GV::PrefExport_Bandwitdh, "5 nm");
    d.BandwithButton(1).SetValue(true);
    EXPECT_TRUE(resample.Enabled());
    EXPECT_TRUE(resample.Value());
    EXPECT_TRUE(cri().PrefCRI_ResampleBW);
    resample.SetValue(false);
    EXPECT_FALSE(cri().PrefCRI_ResampleBW);
    d.BandwithButton(0).SetValue(true);
    d.BandwithButton(1).SetValue(true);
    EXPECT_FALSE(resample.Value()) << "never ticked: stays unticked";

    // The hint: the first rule that holds, from the controls.
    struct Case {
        int fileType, fileOption, bandwidth;
        bool spectrum;
        const char* first;  // first line; "" for none
    };
    const Case cases[] = {
        {1, 1, 1, true, "You must select the \"CGATS\" file type if"},
        {0, 0, 1, false, "You must select the \"Spectrum\" data field if"},
        {0, 1, 0, true, "All other Tessara spectral tools only accept"},
        {0, 1, 1, true, "You must also save in \"Separate files\" if you intend"},
        {0, 0, 1, true, "Do NOT resample the data for i1Pro measurements!"},
        {0, 2, 1, true, "Do NOT resample the data for i1Pro measurements!"},
    };
    for (const Case& c : cases) {
        d.FileTypeButton(c.fileType).SetValue(true);
        d.FileOptionsButton(c.fileOption).SetValue(true);
        d.BandwithButton(c.bandwidth).SetValue(true);
        d.TestSourceCheckbox(0).SetValue(c.spectrum);
        EXPECT_EQ(d.DisplayMessage().Text().section(u'\n', 0, 0), QLatin1String(c.first))
            << c.fileType << c.fileOption << c.bandwidth << c.spectrum;
    }
    // Other field boxes leave the hint alone.
    const QString hint = d.DisplayMessage().Text();
    d.DisplayMessage().SetText("x");
    d.CRIcheckbox(0).SetValue(true);
    EXPECT_EQ(d.DisplayMessage().Text(), "x");
    d.TestSourceCheckbox(3).SetValue(true);
    EXPECT_EQ(d.DisplayMessage().Text(), hint);

    // With a field ticked the Return key is OK.
    cri().CRI_exportCancel = true;
    sendKey(&d, Qt::Key_Return);
    EXPECT_TRUE(d.Closed());
    EXPECT_FALSE(cri().CRI_exportCancel);
}

// ---- the flow --------------------------------------------------------------------

TEST_F(CriExportDialogTest, SaveButtonFlowToTheWriters) {
    // No measurement: the message only, the poll untouched, no dialog.
    poll().SetRunMode(Timer::Mode::Off);
    saveButton().Push();
    EXPECT_EQ(texts(), QStringList({"There is no measurement data to save!"}));
    EXPECT_TRUE(modal.shownTitles.isEmpty());

    load(Fixture("fluorescent_F2_F7_F11_5nm.txt"));
    poll().SetRunMode(Timer::Mode::Multiple);
    prompt.shown.clear();
    prompt.modes.clear();

    // The poll is off while the dialog is up, and back after Cancel.
    modal.steps.push_back([&](framework::WindowCore& w) {
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
        dynamic_cast<CRIexport&>(w).CancelButton().Push();
    });
    saveButton().Push();
    EXPECT_EQ(modal.shownTitles, QStringList({"CRI file options"}));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(fileDialogs.requests.empty());

    // A window-manager close after an earlier OK is a cancel too.
    cri().CRI_exportCancel = false;
    modal.steps.push_back([](framework::WindowCore& w) { w.Close(); });
    saveButton().Push();
    EXPECT_TRUE(cri().CRI_exportCancel);
    EXPECT_TRUE(fileDialogs.requests.empty());
    // A scripted step that leaves the dialog open counts the same.
    cri().CRI_exportCancel = false;
    modal.steps.push_back([](framework::WindowCore&) {});
    saveButton().Push();
    EXPECT_TRUE(fileDialogs.requests.empty());

    // "Selected rows" with no row chosen: the message after the dialog.
    GV::PrefCRI_DataSelect = "Selected rows";
    list().DeselectAll();
    for (int r = 0; r < list().RowCount(); ++r)
        list().SetCellCheck(r, 0, false);
    exportTo(out);
    EXPECT_EQ(texts().last(), "Export is to be done only on selected rows but there is no row selected!");
    EXPECT_TRUE(fileDialogs.requests.empty());
    fileDialogs.answers.clear();
    // A ticked row alone is chosen.
    list().SetCellCheck(1, 0, true);
    exportTo(out);
    EXPECT_EQ(outFiles(), QStringList({"F7.txt"}));
    GV::PrefCRI_DataSelect = "All rows";

    // {option x one-file result x type} -> writers and the notice. The
    // one-file writer saves, or its save dialog is cancelled.
    struct Case {
        int option;
        const char* type;
        bool saveOne;
        bool oneFile, notice, cgats, plain;
    };
    const Case cases[] = {
        {0, "CGATS", true, false, false, true, false},      {0, "Plain text", true, false, false, false, true},
        {1, "CGATS", true, true, false, false, false},      {1, "CGATS", false, true, false, false, false},
        {2, "CGATS", true, true, false, true, false},       {2, "CGATS", false, true, true, true, false},
        {3, "Plain text", false, true, true, false, true},  {2, "cgats", true, true, false, true, false},
    };
    const QString notice = "Saving the data in one file could not be done or was cancelled!\n"
                           "The program will now try to save separate files.";
    const QString report = dir.filePath("report");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.saveOne);
        modal.shownTitles.clear();
        prompt.shown.clear();
        fileDialogs.requests.clear();
        fileDialogs.answers.clear();
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        QFile::remove(report + ".txt");
        GV::PrefExport_FileType = QLatin1String(c.type);
        poll().SetRunMode(Timer::Mode::Off);
        // The option is set past the dialog, as a preferences file can.
        modal.steps.push_back([&](framework::WindowCore& w) {
            dynamic_cast<CRIexport&>(w).OKButton().Push();
            GV::PrefCRI_FileOptions = c.option;
        });
        if (c.option != 0)
            fileDialogs.answers.push_back(c.saveOne ? report : QString());
        fileDialogs.answers.push_back(out);
        saveButton().Push();
        framework::SaveQueue::FinishAll();  // the one file is written behind the windows
        // Both separate-file writers ask with the folder dialog; the files
        // they write tell them apart.
        auto asked = [&](framework::FileRequest::Kind k) {
            return std::any_of(fileDialogs.requests.begin(), fileDialogs.requests.end(),
                               [&](const auto& r) { return r.kind == k; });
        };
        EXPECT_EQ(asked(framework::FileRequest::Save), c.oneFile);
        EXPECT_EQ(QFileInfo::exists(report + ".txt"), c.oneFile && c.saveOne);
        EXPECT_EQ(texts().contains(notice), c.notice);
        EXPECT_EQ(asked(framework::FileRequest::Folder), c.cgats || c.plain);
        const QStringList files = outFiles();
        EXPECT_EQ(files.size(), c.cgats || c.plain ? 3 : 0);
        const QString first = files.isEmpty() ? QString() : readOut(files[0]);
        EXPECT_EQ(first.startsWith("CGATS.17"), c.cgats);
        EXPECT_EQ(first.startsWith("CRI Report"), c.plain);
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Off) << "the poll is given back the mode it had";
        modal.steps.clear();
    }
}

// Every set of buttons is one Tab stop, its chosen button, "Selected rows"
// too, whichever of them is chosen: Tab and Shift+Tab reach it and pass the
// set's other buttons by; the arrow keys go on within the set.
TEST_F(CriExportDialogTest, TabReachesTheChosenButtonOfEverySet) {
    for (const char* chosen : {"Selected rows", "All rows"}) {
        SCOPED_TRACE(chosen);
        GV::resetForTests();
        GV::PrefCRI_DataSelect = QLatin1String(chosen);
        CRIexport& d = open();
        for (const Qt::KeyboardModifiers way :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            const std::vector<QWidget*> walked = test_support::WalkTab(d, &d.CancelButton(), way);
            for (const auto& [set, n] : CRIexport::Sets())
                for (int i = 0; i < n; ++i)
                    if (auto* radio = dynamic_cast<RadioButton*>(d.FindControl(set, i))) {
                        const bool reached =
                            std::find(walked.begin(), walked.end(), static_cast<QWidget*>(radio)) != walked.end();
                        EXPECT_EQ(reached, radio->Value() && radio->isEnabled())
                            << set.toStdString() << "(" << i << ") " << radio->Caption().toStdString()
                            << (way ? " by Shift+Tab" : " by Tab");
                    }
        }
        // Down from the chosen data selection chooses the other.
        RadioButton& first = d.DataSelButton(0);
        RadioButton& other = d.DataSelButton(1);
        RadioButton& from = first.Value() ? first : other;
        from.setFocus();
        ASSERT_TRUE(test_support::KeyToFocus(Qt::Key_Down));
        RadioButton& to = &from == &first ? other : first;
        EXPECT_TRUE(to.Value());
        EXPECT_EQ(QApplication::focusWidget(), &to);
        dialog->Close();
    }
}

}  // namespace
}  // namespace cri_test
