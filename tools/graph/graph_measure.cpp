// Measuring a sample into a side ("Get Sample", also pressed by the main
// window's key poll), clearing a side ("Clear" while Alt is held) and the
// "Calibrate" button. The key poll is held with a TimerPause for the whole
// of a reading or calibration, so it gets back the mode it had on every way
// out; after a "not connected" trigger the link's next tick stops it itself.

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "instruments/driver_support.h"
#include "instruments/not_connected.h"
#include "instruments/spectro_calibration.h"
#include "instruments/spectro_calls.h"
#include "instruments/spectro_reading.h"
#include "instruments/reading_start.h"
#include "shell/main_window_host.h"
#include "tools/graph/graph_rules.h"
#include "tools/graph/graph_window.h"

namespace GV = GlobalVariables;

namespace tools {

using graph::Path;
using namespace framework;

namespace {

const QString kEOL = QStringLiteral("\n");
const QString kCheckInfo = QStringLiteral("Check the instrument connection with the 'Info' button.");

// The shared reading rule's setting of the words; a mode word that the
// path does not list leaves i1_measureMode as it was.
instruments::SpectroSetting settingOf(Path path, const graph::DeviceWords& w) {
    instruments::SpectroSetting s;
    s.mode = w.mode;
    s.condition = w.condition;
    s.illuminant = w.illuminant;
    s.observer = w.observer;
    s.polarizer = w.polarizer;
    const int mode = graph::MeasureModeOf(path, w.mode);
    s.measureMode = mode >= 0 ? mode : GV::i1_measureMode;
    return s;
}

std::array<bool, 4> conditionsOn(const Graph& w) {
    std::array<bool, 4> on{};
    for (int i = 0; i < 4; ++i)
        on[static_cast<size_t>(i)] = w.MeasCondButton(i).Value();
    return on;
}

}  // namespace

void Graph::GraphGetData_Action(int side) {
    if (GraphGetData(side).Caption() == QLatin1String("Clear")) {
        GraphText(side).SetText(side == 0 ? QStringLiteral("Sample #1 (S1)") : QStringLiteral("Sample #2 (S2)"));
        GraphSampleName(side).SetText(side == 0 ? QStringLiteral("sample1") : QStringLiteral("sample2"));
        GraphData(2 * side).SetText(QString());
        GraphData(2 * side + 1).SetText(QString());
        // The scale handler runs for the "Abs." radio also when it is on
        // already, so the cleared side's unit label and scale always reset.
        GraphScale(2 * side).SetValue(true);
        GraphScale_Action(2 * side);
        GraphText(side + 4).SetText(QString());
        GraphPatchColor[static_cast<size_t>(side)] = QColor(225, 225, 225);
        Graph_clip[static_cast<size_t>(side)].clear();
        GraphData(4).SetText(QString());
        setStatus(side, QColor(0xFF, 0x00, 0x00));
        setMathOptions();
        spectrumMath();
        mathCan().Invalidate();
        PatchCanvas().Invalidate();
        return;
    }

    const instruments::ReadingStart reading = instruments::BeginReading(shell::KeyPoll());
    if (!reading)
        return;
    const Path path = reading.spectro();
    const graph::DeviceWords w = graph::DeviceWordsFor(path, Graph_modeSel().Text(), GV::InstrumentNameInternal,
                                                       GV::Instrument_UVfilter, conditionsOn(*this));
    QString error;
    const instruments::SpectroPrepared prepared = instruments::PrepareSpectroReading(path, settingOf(path, w), error);
    if (prepared == instruments::SpectroPrepared::SetUpFailed) {
        MsgBox(error + kEOL + QStringLiteral("The measurement is cancelled!") + kEOL + kCheckInfo);
        return;
    }
    if (prepared == instruments::SpectroPrepared::CalibrationFailed)
        return;
    if (prepared == instruments::SpectroPrepared::Calibrated) {
        const QString prompt = graph::PromptAfterCalibration(w.mode);
        if (!prompt.isEmpty())
            MsgBox(prompt);
        // A flash is read by the next press, held towards the flash.
        if (graph::IsFlashWord(w.mode))
            return;
    }
    setStatus(side, QColor(0xFF, 0x00, 0x00));

    instruments::SpectroBuffer buffer{};
    try {
        if (path == Path::Xrga && w.mode == QLatin1String("AmbientLightScan"))
            Beep();
        const instruments::SpectroCalls calls(path);
        instruments::TriggerTelling tell;
        tell.failed = [path](int64_t code) { MsgBox(graph::TriggerFailureText(path, code)); };
        if (instruments::TriggerReading(calls, tell) != instruments::Triggered::Taken)
            return;
        const int64_t read = calls.ReadSpectrum(buffer);
        const int64_t noFlash = path == Path::DorAve ? 8 : 14;
        if (graph::IsFlashWord(w.mode) && read == noFlash) {
            MsgBox(QStringLiteral("A flash was not detected!"));
            return;
        }
        if (read != 0) {
            MsgBox(QStringLiteral("Cannot get spectral data from the instrument (Error code: %1).").arg(read));
            return;
        }
    } catch (const std::exception& e) {
        // A vendor function that cannot be bound.
        MsgBox(instruments::FunctionNotFoundText(e));
        return;
    }
    for (int i = 0; i < 36; ++i)
        GV::spectrumVector(i) = static_cast<double>(buffer[static_cast<size_t>(i)]);
    GRAPH_input(side);
}

void Graph::Calibrate_Action() {
    instruments::CalibrateButton button;
    button.keyPoll = shell::KeyPoll();
    // The button always calibrates; the status test belongs to "Get Sample".
    button.setting = [this](Path path) {
        return settingOf(path, graph::DeviceWordsFor(path, Graph_modeSel().Text(), GV::InstrumentNameInternal,
                                                     GV::Instrument_UVfilter, conditionsOn(*this)));
    };
    instruments::PressCalibrate(button);
}

}  // namespace tools
