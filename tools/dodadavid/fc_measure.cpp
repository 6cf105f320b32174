// The measurement of a side: one trigger of an i1Pro 2 ("i1Pro64") or
// i1Pro 3 ("i1Pro364"), then the M0, M1 and M2 results of that one
// measurement read by "ResultIndexKey"; "Clear" of a side; and the
// Calibrate button.
//
// Set-up and calibration follow the shared reading rule
// (instruments/spectro_reading.h). The main window's key poll is held with a
// TimerPause while a road runs,
// so it gets back the mode it had; an instrument that stops answering
// (trigger result 1) leaves it off, as the not-connected dialog leaves the
// reconnect to the user. The three spectra are filed only once all three
// were read: a road that fails part-way leaves the side's spectra and
// results as they were.

#include "colour/global_variables.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "instruments/driver_support.h"
#include "instruments/not_connected.h"
#include "instruments/reading_start.h"
#include "instruments/spectro_calibration.h"
#include "instruments/spectro_calls.h"
#include "instruments/spectro_reading.h"
#include "instruments/spectro_texts.h"
#include "shell/main_window_host.h"
#include "tools/dodadavid/fc_window.h"

namespace GV = GlobalVariables;

namespace tools {

using framework::MsgBox;
using framework::Timer;
using instruments::kEOL;

namespace {

// The families that read M0, M1 and M2 from one trigger; any other family
// measures nothing here.
bool measuresConditions(instruments::SpectroFamily f) {
    return f == instruments::SpectroFamily::Xrga || f == instruments::SpectroFamily::Pro3;
}

instruments::SpectroSetting reflectance(instruments::SpectroFamily f) {
    instruments::SpectroSetting s;
    s.mode = f == instruments::SpectroFamily::Pro3 ? QStringLiteral("ReflectanceSpot")
                                                   : QStringLiteral("DualReflectanceSpot");
    s.condition = QStringLiteral("M0");
    s.illuminant = QStringLiteral("D50");
    s.observer = QStringLiteral("TwoDegree");
    s.measureMode = 2;
    return s;
}

const char* const kConditions[] = {"M0", "M1", "M2"};

// How a reading ended.
enum class Reading { Done, Failed, Lost };

}  // namespace

void FC::clearSide(int s) {
    for (int n = 0; n < 4; ++n) {
        const int r = 4 * s + n;
        FC_data(r).SetText(QString());
        PatchColor[static_cast<size_t>(r)] = Grey();
        FC_PatchText(r).SetText(QString());
    }
    setStatus(s, Red());
    FC_FItext(2 * s).SetText(QStringLiteral("FI:"));
    FC_FItext(2 * s + 1).SetText(QStringLiteral("FI:"));
    FC_FIcompute();
    FC_FMIcompute();
    FC_Canvas().Refresh();
}

void FC::FC_getData_Action(int index) {
    const int s = index == 1 ? 1 : 0;
    if (FC_getData(s).Caption() == QLatin1String("Clear")) {
        clearSide(s);
        return;
    }
    Reading end = Reading::Failed;
    {
        const instruments::ReadingStart reading = instruments::BeginReading(shell::KeyPoll());
        if (!reading)
            return;
        // Another family cannot take the three conditions: nothing to do.
        const instruments::SpectroFamily f = reading.spectro();
        if (!measuresConditions(f))
            return;
        end = [&]() -> Reading {
            if (!instruments::CalibrateForReading(
                    f, reflectance(f),
                    s == 0 ? QStringLiteral("Now place the instrument on the REFERENCE and click OK when ready.")
                            : QStringLiteral("Now place the instrument on the SAMPLE and click OK when ready.")))
                return Reading::Failed;
            setStatus(s, Red());

            std::array<instruments::SpectroBuffer, 3> read{};
            try {
                const instruments::SpectroCalls calls(f);
                calls.Bind();
                switch (instruments::TriggerReading(calls)) {
                case instruments::Triggered::Lost: return Reading::Lost;
                case instruments::Triggered::Failed: return Reading::Failed;
                case instruments::Triggered::Taken: break;
                }
                for (int m = 0; m < 3; ++m) {
                    const QString condition = QLatin1String(kConditions[m]);
                    if (m > 0) {
                        const int64_t set = calls.SelectResult(condition);
                        if (set != 0) {
                            MsgBox(QStringLiteral("Cannot set the ") + condition +
                                   QStringLiteral(" 'Measurement Condition' (Error code: ") + QString::number(set) +
                                   QStringLiteral(").") + kEOL + QStringLiteral("The measurement is cancelled!"));
                            return Reading::Failed;
                        }
                    }
                    instruments::SpectroBuffer& buffer = read[static_cast<size_t>(m)];
                    const int64_t got = calls.ReadSpectrum(buffer);
                    if (got != 0) {
                        MsgBox(QStringLiteral("Cannot get ") + condition +
                               QStringLiteral(" spectral data from the instrument (Error code: ") +
                               QString::number(got) + QStringLiteral(")."));
                        return Reading::Failed;
                    }
                    if (!instruments::FiniteSpectrum(buffer)) {
                        MsgBox(QStringLiteral("The ") + condition +
                               QStringLiteral(" spectral data from the instrument are not valid numbers.") + kEOL +
                               QStringLiteral("The measurement is cancelled!"));
                        return Reading::Failed;
                    }
                }
            } catch (const std::exception& e) {
                MsgBox(instruments::FunctionNotFoundText(e));
                return Reading::Failed;
            }

            for (int m = 0; m < 3; ++m)
                for (int i = 0; i < 36; ++i)
                    FC_spectrum[static_cast<size_t>(3 * s + m)][static_cast<size_t>(i)] =
                        static_cast<double>(read[static_cast<size_t>(m)][static_cast<size_t>(i)]);
            FC_input(s);
            setStatus(s, Green());
            updateFlags(s, false);
            framework::Beep();
            return Reading::Done;
        }();
    }
    if (end == Reading::Lost)
        if (Timer* poll = shell::KeyPoll())
            poll->SetRunMode(Timer::Mode::Off);
}

void FC::Calibrate_Action() {
    instruments::CalibrateButton button;
    button.keyPoll = shell::KeyPoll();
    button.setting = reflectance;
    button.calibrates = measuresConditions;
    instruments::PressCalibrate(button);
}

}  // namespace tools
