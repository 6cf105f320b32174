// The instrument roads of the window: the paper readings, the backing and
// UV-filter readings and the Calibrate button. Each refuses without an
// instrument, holds the key poll, sets the instrument up and calibrates it
// when due by the shared reading rule (instruments/spectro_reading.h), then
// takes one trigger and the 36 values of its reading into spectrumVector as
// the instrument gives them; with the M2 source the M0 and M2 results of one
// "Paper on Wh" trigger fill two slots. Calibrate calibrates whatever the
// calibration state says.
//
// The key poll is held with a TimerPause, so it gets back the mode it had on
// every way out; after an instrument stopped answering (trigger result 1 of
// the libraries) the poll's next tick finds no instrument and stops itself. A PrefInstrument entry that names no spectrophotometer family
// measures nothing.

#include "colour/global_variables.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "instruments/driver_support.h"
#include "instruments/not_connected.h"
#include "instruments/reading_values.h"
#include "instruments/spectro_calibration.h"
#include "instruments/spectro_calls.h"
#include "instruments/spectro_reading.h"
#include "instruments/spectro_texts.h"
#include "instruments/reading_start.h"
#include "platform/instrument_libs/instrument_library.h"
#include "shell/main_window_host.h"
#include "tools/whiteness/whiteness_window.h"

#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

using framework::MsgBox;
using framework::Timer;
using instruments::kEOL;
using instruments::SpectroFamily;

namespace {

bool isPro2Model() {
    return GV::InstrumentNameInternal == QLatin1String("i1Pro2") ||
           GV::InstrumentNameInternal == QLatin1String("i1Pro2NoAmb");
}

}  // namespace

namespace wh_reading {

// Spot reflectance under D50 and the 2-degree observer, as the family takes it.
instruments::SpectroSetting Reflectance(SpectroFamily f) {
    instruments::SpectroSetting s;
    s.illuminant = QStringLiteral("D50");
    s.observer = QStringLiteral("TwoDegree");
    s.measureMode = 2;
    s.condition = QStringLiteral("M0");
    switch (f) {
    case SpectroFamily::DorAve: s.mode = QStringLiteral("SingleReflectance"); break;
    case SpectroFamily::Xrga:
        if (GV::Instrument_UVfilter == QLatin1String("1")) {
            s.mode = QStringLiteral("ReflectanceSpot");
            s.condition = QStringLiteral("M2");
        } else {
            s.mode = isPro2Model() ? QStringLiteral("DualReflectanceSpot") : QStringLiteral("ReflectanceSpot");
        }
        break;
    case SpectroFamily::Pro3: s.mode = QStringLiteral("ReflectanceSpot"); break;
    case SpectroFamily::None: break;
    }
    return s;
}

enum class End { Done, Failed, Lost };

// The 36 values of a reading, refused unless every one is a number in range.
End Copy(const std::array<float, 36>& buffer) {
    for (float v : buffer)
        if (!io::UsableValue(static_cast<double>(v))) {
            MsgBox(instruments::UnusableReadingText());
            return End::Failed;
        }
    for (int i = 0; i < 36; ++i)
        GV::spectrumVector(i) = static_cast<double>(buffer[static_cast<size_t>(i)]);
    return End::Done;
}

// One trigger and its reading into spectrumVector.
End TriggerAndRead(SpectroFamily f) {
    instruments::SpectroBuffer buffer{};
    const instruments::SpectroCalls calls(f);
    calls.Bind();
    switch (instruments::TriggerReading(calls)) {
    case instruments::Triggered::Lost: return End::Lost;
    case instruments::Triggered::Failed: return End::Failed;
    case instruments::Triggered::Taken: break;
    }
    const int64_t g = calls.ReadSpectrum(buffer);
    if (g != 0) {
        MsgBox(QStringLiteral("Cannot get spectral data from the instrument") + instruments::ErrorCodeText(g));
        return End::Failed;
    }
    return Copy(buffer);
}

// The M2 result of the last trigger into spectrumVector. The result index
// stays "M2"; the next set-up sets it again.
End ReadM2(SpectroFamily f) {
    const instruments::SpectroCalls calls(f);
    calls.Bind();
    const int64_t set = calls.SelectResult(QStringLiteral("M2"));
    if (set != 0) {
        MsgBox(QStringLiteral("Cannot set the M2 'Measurement Condition'") + instruments::ErrorCodeText(set) + kEOL +
               QStringLiteral("The measurement is cancelled!"));
        return End::Failed;
    }
    instruments::SpectroBuffer buffer{};
    const int64_t g = calls.ReadSpectrum(buffer);
    if (g != 0) {
        MsgBox(QStringLiteral("Cannot get M2 spectral data from the instrument") + instruments::ErrorCodeText(g));
        return End::Failed;
    }
    return Copy(buffer);
}

// The set-up and, when due, the calibration; `calibrated` tells the caller
// to show its placement prompt.
bool Prepare(SpectroFamily f, bool& calibrated) {
    calibrated = false;
    QString message;
    switch (instruments::PrepareSpectroReading(f, Reflectance(f), message)) {
    case instruments::SpectroPrepared::SetUpFailed:
        MsgBox(message + kEOL + QStringLiteral("The measurement is cancelled!") + kEOL +
               QStringLiteral("Check the instrument connection with the 'Info' button."));
        return false;
    case instruments::SpectroPrepared::CalibrationFailed: return false;
    case instruments::SpectroPrepared::Calibrated: calibrated = true; return true;
    case instruments::SpectroPrepared::Ready: return true;
    }
    return false;
}

}  // namespace wh_reading

using wh_reading::End;

void Whiteness::Wh_getData_Action(int index) {
    if (index < 0 || index > 2)
        return;
    if (Wh_getData(index).Caption() == QLatin1String("Clear")) {
        Wh_ClearInput(index);
        return;
    }
    const instruments::ReadingStart reading = instruments::BeginReading(shell::KeyPoll());
    if (!reading)
        return;
    {
        const SpectroFamily f = reading.spectro();
        if (f == SpectroFamily::None)
            return;
        if (index == 1 && wh::HasBuiltInUVfilter(GV::InstrumentNameInternal, GV::Instrument_UVfilter)) {
            framework::Beep();
            framework::CautionDialog d;
            d.icon = framework::PromptIcon::Caution;
            d.message = QStringLiteral("This instrument has a built-in UV filter and cannot be used to measure "
                                       "fluorescence! Do you want to continue?");
            d.explanation = QStringLiteral("This measurement is essentially identical to measuring the white paper "
                                           "with an external UV filter ('Paper w/filter' button).");
            d.actionCaption = QStringLiteral("Continue");
            d.cancelCaption = framework::StandardCancelCaption();
            if (framework::ShowCaution(d) == framework::PromptButton::Cancel)
                return;
        }
        try {
            bool calibrated = false;
            if (!wh_reading::Prepare(f, calibrated))
                return;
            if (calibrated) {
                static const char* const prompts[] = {
                    "Now place the instrument on the PAPER over the BLACK background and click OK when ready.",
                    "Now place the instrument on the PAPER over the WHITE background and click OK when ready.",
                    "Now place the instrument on the FILTER over the PAPER (white background) and click OK when ready."};
                MsgBox(QString::fromLatin1(prompts[index]));
            }
            const bool dual = index == 1 && M2Source();
            setLight(WhStatus(index), Red());
            if (dual)
                setLight(WhStatus(2), Red());
            End end = wh_reading::TriggerAndRead(f);
            if (end == End::Done) {
                int slot = index;
                if (dual && f != SpectroFamily::DorAve) {
                    Wh_input(1);
                    end = wh_reading::ReadM2(f);
                    slot = 2;
                }
                if (end == End::Done)
                    Wh_input(slot);
            }
        } catch (const platform::instrument_libs::FunctionNotFound& e) {
            MsgBox(instruments::FunctionNotFoundText(e));
        }
    }
}

void Whiteness::Wh_getBacking_Action(int index) {
    if (index < 0 || index > 2)
        return;
    const instruments::ReadingStart reading = instruments::BeginReading(shell::KeyPoll());
    if (!reading)
        return;
    const SpectroFamily f = reading.spectro();
    if (f == SpectroFamily::None)
        return;
    try {
        bool calibrated = false;
        if (!wh_reading::Prepare(f, calibrated))
            return;
        if (calibrated && index == 0)
            MsgBox(QStringLiteral("Now place the instrument on the BLACK backing and click OK when ready."));
        if (calibrated && index == 1)
            MsgBox(QStringLiteral("Now place the instrument on the WHITE backing and click OK when ready."));
        if (index == 2) {
            if (WhBackingStatus(1).FillColor() == Red()) {
                MsgBox(QStringLiteral("Measuring the UV filter requires a white backing.") + kEOL +
                       QStringLiteral("First make a white backing measurement using the 'Check Wh back.' button."));
                return;
            }
            framework::Beep();
            framework::CautionDialog d;
            d.icon = framework::PromptIcon::Note;
            d.message = QStringLiteral("Place the UV filter over the SAME surface used for the white backing check "
                                       "('Check Wh back.' button).");
            d.explanation = QStringLiteral("Make sure the white backing is not fluorescent before doing this measurement.");
            d.actionCaption = QStringLiteral("Measure");
            d.cancelCaption = framework::StandardCancelCaption();
            if (framework::ShowCaution(d) == framework::PromptButton::Cancel)
                return;
        }
        setLight(WhBackingStatus(index), Red());
        if (wh_reading::TriggerAndRead(f) == End::Done)
            Wh_inputBacking(index);
    } catch (const platform::instrument_libs::FunctionNotFound& e) {
        MsgBox(instruments::FunctionNotFoundText(e));
    }
}

void Whiteness::Calibrate_Action() {
    instruments::CalibrateButton button;
    button.keyPoll = shell::KeyPoll();
    button.setting = wh_reading::Reflectance;
    button.catches = instruments::CalibrateCatch::MissingFunction;
    instruments::PressCalibrate(button);
}

}  // namespace tools
