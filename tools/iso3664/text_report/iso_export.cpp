// "Save to file...": the ISO 3664 Test Report of the shown test, built whole
// from a snapshot of the window (iso_text_report.h) before the save dialog,
// then written at once, CR LF, whole or not at all.

#include "tools/iso3664/iso_window.h"

#include "colour/global_variables.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "io/export/export_clock.h"
#include "shell/main_window_host.h"
#include "shell/program_version.h"
#include "shell/report_save.h"

namespace GV = GlobalVariables;

namespace tools {

iso::TextReportSnapshot ISO3664::textReportSnapshot() const {
    iso::TextReportSnapshot r;
    r.store = this;
    r.grid = GV::PrefISO_GridSelect;
    r.testText = ISO_testSel().Text();
    r.targetText = ISO_targetSel().Text();
    r.criText = ISO_CRIsel().Text();
    r.miText = ISO_MIsel().Text();
    for (int i = 0; i <= 8; ++i)
        r.statusColours[static_cast<size_t>(i)] = ISO_Status(i).FillColor();
    r.instrumentCode = GV::InstrumentNameInternal;
    r.instrumentFamily = GV::PrefInstrument;
    r.serialNumber = GV::Instrument_SN;
    r.filterCode = GV::Instrument_UVfilter;
    r.version = shell::ProgramVersion();
    // One clock reading for the date and the time.
    const QDateTime now = io::ExportClock()();
    r.date = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    r.time = io::ExportTimeText(now.time());
    return r;
}

void ISO3664::Export_Action() {
    // The key poll rests for the whole export and gets back the mode it had.
    framework::TimerPause pause(shell::MainWindowHost::get().TimerTools());
    ISO_export();
}

void ISO3664::ISO_export() {
    QString text;
    try {
        const iso::TextReportSnapshot snapshot = textReportSnapshot();
        if (!iso::ExportFlagsOf(*this, snapshot.grid).any()) {
            framework::MsgBox(QStringLiteral("There is no data to export!\nPlease make at least one measurement."));
            return;
        }
        text = iso::ISOTextReport(snapshot);
    } catch (...) {
        framework::MsgBox(shell::UnknownSaveErrorMessage());
        return;
    }
    try {
        shell::SaveReportText(text, shell::ReportFile(QStringLiteral("Viewing_Conditions_Report")));
    } catch (...) {
        framework::MsgBox(shell::UnknownSaveErrorMessage());
    }
}

}  // namespace tools
