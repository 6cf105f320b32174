// "Save to file...": the Density Report of the family shown. The flow asks
// for the scope, checks that it holds a complete slot, builds the whole text
// from one snapshot and one clock reading, then saves it by the shell's
// report-save step (CR LF, UTF-8 without BOM, the whole file or nothing).

#include "framework/exception_guard.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "io/export/export_clock.h"
#include "colour/global_variables.h"
#include "shell/main_window_host.h"
#include "shell/report_save.h"
#include "tools/density/density_report.h"
#include "tools/density/density_window.h"

#include <typeinfo>

namespace GV = GlobalVariables;

namespace tools {

void Density::Export_Action() {
    // The key poll rests while the report is saved and gets back the mode it
    // had on every way out.
    framework::TimerPause pause(shell::MainWindowHost::get().TimerTools());
    try {
        if (DM3_mode)
            DM3_export();
        else
            D_export();
    } catch (const std::bad_cast&) {
        framework::MsgBox(framework::DefaultExceptionHeading() + QStringLiteral("\n  Error No.: 0\n") +
                          QStringLiteral("Please contact Zelvarin for help."));
    } catch (...) {
        framework::ShowCurrentException();
    }
}

void Density::D_export() { exportReport(false); }
void Density::DM3_export() { exportReport(true); }

QString Density::reportCondition(bool m3) const {
    if (m3)
        return QStringLiteral("M3");
    QString condition;
    for (int i = 0; i < 3; ++i)
        if (MeasCondButton(i).Value())
            condition = QLatin1Char('M') + QString::number(i);
    return condition;
}

density::ReportSnapshot Density::reportSnapshot(bool m3, bool allTests) const {
    density::ReportSnapshot s;
    s.family = &(m3 ? DM3 : D);
    s.m3 = m3;
    s.condition = reportCondition(m3);
    s.allTests = allTests;
    s.test = D_test;
    s.absolute = D_WBASEsel(0).Value();
    s.paper = D_WBASEsel(1).Value();
    s.paperMissing = D_PAPERstatus().FillColor() == QColor(255, 0, 0);
    // Each test's own formula, whichever test the selector shows now.
    s.dotAreaFormula = D_setting(1, 2);
    s.trapFormula = D_setting(2, 2);
    s.nFactor = D_nFactor;
    s.densityStandard = densitySelect().Text();
    s.instrumentCode = GV::InstrumentNameInternal;
    s.serialNumber = GV::Instrument_SN;
    s.uvFilter = GV::Instrument_UVfilter;
    s.preferredInstrument = GV::PrefInstrument;
    return s;
}

namespace {

void tellNoData() {
    framework::MsgBox(QStringLiteral("There is no data to export!") + QLatin1Char('\n') +
                      QStringLiteral("Please acquire at least one data set."));
}

}  // namespace

void Density::exportReport(bool m3) {
    try {
        const QString condition = reportCondition(m3);
        // Nothing measured in any test: said before the question of what to export.
        if (!density::ReportHasData(family(m3), true, D_test)) {
            tellNoData();
            return;
        }
        framework::CautionDialog ask;
        ask.icon = framework::PromptIcon::Caution;
        ask.actionCaption = QStringLiteral("All");
        ask.alternateCaption = QStringLiteral("Current Meas. type");
        ask.cancelCaption = framework::StandardCancelCaption();
        ask.message = QLatin1Char('(') + condition +
                      QStringLiteral(") Do you want to export the data for ALL 'Measurement types' or just for the '") +
                      D_TestSel().Text() + QStringLiteral("' measurements?");
        ask.explanation = QStringLiteral(
            "If you select 'All', measured data from 'Reflection density' - 'Dot/Tone' - etc. will be exported.");
        const framework::PromptButton answer = framework::ShowCaution(ask);
        if (answer == framework::PromptButton::Cancel)
            return;
        const bool allTests = answer == framework::PromptButton::Action;
        if (!density::ReportHasData(family(m3), allTests, D_test)) {
            tellNoData();
            return;
        }
        density::ReportSnapshot s = reportSnapshot(m3, allTests);
        const QDateTime now = io::ExportClock()();
        s.date = now.date().toString(QStringLiteral("yyyy-MM-dd"));
        s.time = io::ExportTimeText(now.time());
        shell::SaveReportText(density::DensityReport(s), shell::ReportFile(QStringLiteral("Density_Report-") + condition));
    } catch (const std::exception&) {
        framework::MsgBox(shell::UnknownSaveErrorMessage());
    }
}

}  // namespace tools
