// The Metamerism Index window's CGATS.17 files: an ambient slot's light
// ("Save...", "Ambient_Illuminant") and the reference and sample spectra of
// every measured condition ("Save meas...", "MI-Measurements_CGATS"). The
// text is composed whole from a snapshot of the window
// (io/export/measurement_files.h) before the save dialog opens; the key poll
// rests for the whole save.

#include "colour/global_variables.h"
#include "framework/named_colours.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "io/export/export_clock.h"
#include "io/export/measurement_files.h"
#include "shell/main_window_host.h"
#include "shell/report_save.h"
#include "tools/metamerism/mi_window.h"

#include <QFileInfo>
#include <QPointer>

#include <memory>

namespace GV = GlobalVariables;

namespace tools {

namespace {

using namespace framework::colours;

io::CgatsWriteTime writeTime() {
    const QDateTime now = io::ExportClock()();
    return {now.date(), io::ExportTimeText(now.time())};
}

}  // namespace

void MI::MI_saveAMBIENT_Action(int index) {
    const int a = index == 1 ? 1 : 0;
    framework::TimerPause pause(shell::MainWindowHost::get().TimerTools());
    try {
        io::AmbientFileSnapshot s;
        for (int w = 0; w <= 35; ++w)
            s.spectrum[static_cast<size_t>(w)] = GV::AmbientSpectrum(a, w);
        for (int k = 0; k <= 2; ++k)
            s.xyzWhite2[static_cast<size_t>(k)] = GV::Ambient_XYZwhite2(a, k);
        s.illuminance = ambient.AmbientPhotometric(a);
        s.cct = ambient.AmbientCCT[static_cast<size_t>(a)];
        s.cri = ambient.AmbientCRI[static_cast<size_t>(a)];
        s.criRef = ambient.AmbientCRIref[static_cast<size_t>(a)];
        s.fromInstrument = AmbientFromInstrument[static_cast<size_t>(a)];
        // The instrument that measured this light, as recorded at its reading.
        s.instrument = {MI_AmbInstrumentCode[static_cast<size_t>(a)], MI_AmbInstrument[static_cast<size_t>(a)],
                        MI_AmbInstrument_SN[static_cast<size_t>(a)]};
        const QString text = io::AmbientIlluminantFile(s, writeTime());
        shell::ReportFile file(QStringLiteral("Ambient_Illuminant"));
        const auto chosen = std::make_shared<QString>();
        file.chosen = [chosen](const QString& path) {
            *chosen = path;
            return true;
        };
        // The label names the file only once the light is in it, whole on
        // the disk.
        file.written = [window = QPointer<MI>(this), chosen, a] {
            if (!window)
                return;
            window->MI_GenText(16 + a).SetText(QFileInfo(*chosen).fileName());
            window->MI_GenText(16 + a).SetTextColor(kFileGreen);
        };
        shell::SaveReportText(text, file);
    } catch (...) {
        framework::MsgBox(shell::UnknownSaveErrorMessage());
    }
}

void MI::MI_SaveMeas() {
    framework::TimerPause pause(shell::MainWindowHost::get().TimerTools());
    try {
        io::MetamerismFileSnapshot s;
        for (int side = 0; side <= 1; ++side) {
            const size_t k = static_cast<size_t>(side);
            s.holdsData[k] = MI_status(side).FillColor() != Red();
            s.instrument[k] = MI_Instrument[k];
            s.serial[k] = MI_Instrument_SN[k];
            s.inputFileName[k] = MI_InputFileName[k];
        }
        for (int k = 0; k <= 2; ++k)
            for (int c = 0; c <= 2; ++c)
                for (int j = 0; j <= 3; ++j)
                    s.xyz[static_cast<size_t>(k)][static_cast<size_t>(c)][static_cast<size_t>(j)] =
                        results.MI_XYZ(k, c, j);
        for (int w = 0; w <= 35; ++w)
            for (int c = 0; c <= 2; ++c)
                for (int side = 0; side <= 1; ++side)
                    s.spectra[static_cast<size_t>(w)][static_cast<size_t>(c)][static_cast<size_t>(side)] =
                        results.MI_spectrumMx(w, c, side);
        s.m0Enabled = MeasCondButton(0).Enabled();
        for (int c = 0; c <= 2; ++c)
            s.conditionOn[static_cast<size_t>(c)] = MeasCondButton(c).Value();
        if (!io::MetamerismFileHasData(s)) {
            framework::MsgBox(io::kNoDataToExport + QStringLiteral("\n") + io::kMetamerismNoData);
            return;
        }
        shell::SaveReportText(io::MetamerismFile(s, writeTime()),
                              shell::ReportFile(QStringLiteral("MI-Measurements_CGATS")));
    } catch (...) {
        framework::MsgBox(shell::UnknownSaveErrorMessage());
    }
}

}  // namespace tools
