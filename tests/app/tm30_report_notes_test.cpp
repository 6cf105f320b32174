// Notes of several lines typed into the TM-30-20 report selector survive the
// preferences file, with the other kept report choices.

#include "app/preferences_file.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "tests/tools/cri/report_rows.h"
#include "tools/cri/tm30_report_selector.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

namespace GV = GlobalVariables;

// Sets the choices through the dialog's own controls, takes the preferences as text, and reads
// that text back into cleared globals.
TEST(Tm30ReportNotes, SurviveThePreferencesFile) {
    GV::resetForTests();
    framework::ScopedScriptedPrompt prompt;
    cri_test::ReportRows rows;  // none
    tools::CRI_TM3018reports& d = tools::CRI_TM3018reports::Get(rows);
    // Style button 1 is expected back as "Intermediate" and resolution button 2 as 300.
    d.ReportStyleButton(1).SetValue(true);
    d.ReportDpiButton(2).SetValue(true);
    d.ShowPerformanceBox().SetValue(false);
    d.DataField(2).SetText("Maker");
    d.DataField(3).SetText("Model \"7\"");
    // The empty third line must come back in its place, while the double quotes are dropped, as in
    // the model field, where Model "7" returns as Model 7.
    d.NotesArea().SetText("first line\nsecond line\n\nfourth, with \"quotes\" removed");
    d.OKbutton().Push();
    QApplication::processEvents();
    const QString file = app::PreferencesFile::FileText();

    // Without this second reset the checks below could pass on values the dialog left in the
    // globals, even if parsePRF read nothing.
    GV::resetForTests();
    app::PreferencesFile::parsePRF(file);
    EXPECT_EQ(GV::PrefCRI_RptNotes, "first line\nsecond line\n\nfourth, with quotes removed");
    EXPECT_EQ(GV::PrefCRI_RptManufacturer, "Maker");
    EXPECT_EQ(GV::PrefCRI_RptModel, "Model 7");
    EXPECT_EQ(GV::PrefCRI_TM3018report, "Intermediate");
    EXPECT_EQ(GV::PrefCRI_RptResolution, 300);
    EXPECT_EQ(GV::PrefCRI_RptShowPerf, "0");
    EXPECT_EQ(GV::PrefCRI_RptSource, "") << "Source, Date and Time are not kept";
    framework::WindowList::instance().Clear();
    GV::resetForTests();
}

}  // namespace
