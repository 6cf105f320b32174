// "Save to file...": the paper whiteness analysis report. The window is
// read into a snapshot, checked, the whole text built, then the file asked
// for and written whole in Windows-1252 with CR LF (the shell's save step).

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "io/export/export_clock.h"
#include "shell/report_save.h"
#include "tools/whiteness/whiteness_report.h"
#include "tools/whiteness/whiteness_window.h"

namespace GV = GlobalVariables;

namespace tools {

// The snapshot is filled in two stages: first the flags that decide whether there is anything to
// report, then the results. Both refusals return before the clock is read or any text is built.
// The try block spans the whole method, so a std::exception from gathering, building or saving
// ends in the same message.
void Whiteness::Wh_export() {
    try {
        wh::ReportSnapshot s;
        for (int i = 0; i < 6; ++i)
            s.enabled[static_cast<size_t>(i)] = WhShowBox(i).Enabled();
        for (int i = 0; i < 3; ++i)
            s.papers[static_cast<size_t>(i)] = Measured(i);
        // Wh_inputBacking turns a backing's light green after storing its spectrum, and that
        // colour is read back here as the sign of a measured backing. Changing the colour there
        // means changing this test.
        for (int i = 0; i < 2; ++i)
            s.backings[static_cast<size_t>(i)] = WhBackingStatus(i).FillColor() == Green();
        switch (wh::ReportDataOf(s)) {
        case wh::ReportData::None: framework::MsgBox(QStringLiteral("There is no data to export!")); return;
        case wh::ReportData::OnlyTheFilter: framework::MsgBox(wh::kOnlyTheFilter); return;
        case wh::ReportData::Some: break;
        }
        s.spectra = WhSpectrum;
        s.xyY65 = Wh_xyY_2D65;
        s.lab65 = Wh_Lab_2D65;
        s.xyY50 = Wh_xyY_2D50;
        s.lab50 = Wh_Lab_2D50;
        s.whiteness = Wh_CIE;
        s.tint = Wh_CIEtint;
        s.messages = Wh_WhMsg;
        s.brightness = Wh_Brightness;
        s.opacity = Wh_Opacity;
        s.whiteBacking = Wh_WhBacking;
        s.whiteBackingR = Wh_WhBackingR;
        s.blackDensity = Wh_BkBackingDens;
        s.code = GV::InstrumentNameInternal;
        s.serial = GV::Instrument_SN;
        s.uvFilter = GV::Instrument_UVfilter;
        s.prefInstrument = GV::PrefInstrument;
        s.prefWhUVfilter = GV::PrefWhUVfilter;
        s.filterName = GV::Wh_filterName;
        // One reading of the clock supplies both date and time, so a report made around midnight
        // cannot pair one day's date with the other day's time.
        const QDateTime now = io::ExportClock()();
        s.date = now.date();
        s.time = io::ExportTimeText(now.time());
        const QString text = wh::ReportText(s);

        shell::ReportFile file(QStringLiteral("Whiteness_Report"));
        file.encoding = framework::TextEncoding::Windows1252;
        shell::SaveReportText(text, file);
    } catch (const std::exception&) {
        framework::MsgBox(shell::UnknownSaveErrorMessage());
    }
}

}  // namespace tools
