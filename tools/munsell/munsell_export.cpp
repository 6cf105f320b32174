// The Munsell window's measured results as the user meets them: the three
// read-outs, their context menu (copies and use as input) and "Save to
// file...", which builds the whole file from one snapshot of the window and
// one clock reading before the save dialog, then saves it by the shell's
// report-save step (CR LF, UTF-8 without BOM, the whole file or nothing).

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "io/export/export_clock.h"
#include "platform/desktop.h"
#include "shell/main_window_host.h"
#include "shell/program_version.h"
#include "shell/report_save.h"
#include "tools/munsell/munsell_window.h"

namespace GV = GlobalVariables;

namespace tools {

munsell::Measured Munsell::MeasuredResults() const {
    munsell::Measured m;
    m.valid = MunsellStatus().FillColor() == QColor(0, 255, 0);
    m.conditions = Munsell_MeasCond;
    m.LABinMx = LABinMx;
    m.HVCoutMx = HVCoutMx;
    return m;
}

void Munsell::Munsell_display() {
    const munsell::Measured m = MeasuredResults();
    const bool hvc = UnitsButton(0).Value();
    const QChar sep = DecSepCheck().at(0);
    for (int k = 0; k <= 2; ++k)
        MunsellData(k).SetText(munsell::MeasuredAreaText(m, k, hvc, sep));
}

bool Munsell::MeasuredMenuAction(const QString& item) {
    const munsell::Measured m = MeasuredResults();
    if (!m.valid)
        return false;
    if (const auto c = munsell::UseHvcItem(item)) {
        Insert_HVC(QStringLiteral("Spectrum") + munsell::ConditionName(*c));
        Munsell_HVC2Lab();
        Delta_Munsell();
        return false;
    }
    if (const auto c = munsell::UseLabItem(item)) {
        // Auto-input first, so that the changes below do not bring the
        // Munsell zone's L*a*b* back into the boxes.
        AutoInputBox(1).SetValue(false);
        illuminSel().SetListIndex(2);
        const QChar sep = DecSepCheck().at(0);
        for (int k = 0; k <= 2; ++k)
            LabBox(k).SetText(text::Format(LABinMx(k, *c), u"-#.00", sep));
        return false;
    }
    // Only an item that composes a text replaces the clipboard's.
    if (const auto text = munsell::MeasuredCopyText(m, item, DecSepCheck().at(0)))
        platform::Clipboard::get().SetText(*text);
    return false;
}

munsell::ExportSnapshot Munsell::exportSnapshot(const QDateTime& now) const {
    munsell::ExportSnapshot s;
    s.measured = MeasuredResults();
    s.SPECTRUMin = SPECTRUMin;
    s.instrument = {GV::InstrumentNameInternal, GV::PrefInstrument, GV::Instrument_SN};
    s.date = now.date();
    s.time = io::ExportTimeText(now.time());
    s.separator = DecSepCheck().at(0);
    s.version = shell::ProgramVersion();
    s.rgbSpace = RGBspaceList().Text();
    s.illuminant = illuminSel().Text();
    s.hueFamily = HueMenu().Text();
    for (int k = 0; k <= 2; ++k) {
        const auto j = static_cast<size_t>(k);
        s.HVCbox[j] = HVCbox(k).Text();
        s.RGBout[j] = RGBout(k).Text();
        s.LabOut[j] = LabOut(k).Text();
        s.RGBbox[j] = RGBbox(k).Text();
        s.HVC1out[j] = HVC1out(k).Text();
        s.LabBox[j] = LabBox(k).Text();
        s.HVC2out[j] = HVC2out(k).Text();
    }
    return s;
}

void Munsell::Munsell_export() {
    // The key poll rests while the file is saved, so that no measurement
    // starts under the save dialog. The whole text is built before the
    // dialog opens: a failure while it is built shows EM-39 and no dialog;
    // the save step tells its own failures.
    framework::TimerPause pause(shell::MainWindowHost::get().TimerTools());
    try {
        const QDateTime now = io::ExportClock()();
        const QString text = munsell::ConversionReport(exportSnapshot(now));
        shell::SaveReportText(text, shell::ReportFile(munsell::ConversionReportName(now)));
    } catch (const std::exception&) {
        framework::MsgBox(shell::UnknownSaveErrorMessage());
    }
}

}  // namespace tools
