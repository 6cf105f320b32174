// "Save report...": the Metamerism Index report built from the window (the
// text is mi_report.h) and saved as a text file, CR LF, whole or not at all.

#include "tools/metamerism/mi_report.h"
#include "tools/metamerism/mi_window.h"

#include "colour/global_variables.h"
#include "framework/timer.h"
#include "io/export/export_clock.h"
#include "framework/user_prompt.h"
#include "shell/main_window_host.h"
#include "shell/program_version.h"
#include "shell/report_save.h"
#include "framework/named_colours.h"

namespace GV = GlobalVariables;

namespace tools {

namespace {

using namespace framework::colours;

}  // namespace

QString MI::reportText() const {
    mi::ReportSnapshot r;
    r.window = snapshot();
    r.ambient = &ambient;
    for (int a = 0; a <= 1; ++a) {
        const size_t k = static_cast<size_t>(a);
        r.ambientLoaded[k] = AMBIENTstatus(a).FillColor() != Red();
        r.ambLabel[k] = MI_GenText(16 + a).Text();
        r.ambLabelGreen[k] = MI_GenText(16 + a).TextColor() == kFileGreen;
    }
    r.instrument = MI_Instrument;
    r.instrumentSN = MI_Instrument_SN;
    r.inputFile = MI_InputFileName;
    r.ambInstrument = MI_AmbInstrument;
    r.ambInstrumentSN = MI_AmbInstrument_SN;
    r.cat = GV::PrefRGBvsRGB_CAT;
    r.version = shell::ProgramVersion();
    // One clock reading for the date and the time.
    const QDateTime now = io::ExportClock()();
    r.date = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    r.time = io::ExportTimeText(now.time());
    return mi::MetamerismReport(r);
}

void MI::MI_export() {
    if (MI_status(0).FillColor() == Red() && MI_status(1).FillColor() == Red()) {
        framework::MsgBox(QStringLiteral("There is no data to export!\nPlease acquire at least one data set."));
        return;
    }
    // The key poll rests for the whole export and gets back the mode it had.
    framework::TimerPause pause(shell::MainWindowHost::get().TimerTools());
    try {
        shell::SaveReportText(reportText(), shell::ReportFile(QStringLiteral("Metamerism_Report")));
    } catch (...) {
        framework::MsgBox(shell::UnknownSaveErrorMessage());
    }
}

}  // namespace tools
