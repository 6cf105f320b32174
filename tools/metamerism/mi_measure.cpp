// The Metamerism Index window's instrument roads: a reference or sample
// measured under M0, M1 and M2 (or the instrument's one condition), "Clear"
// of a side, the Calibrate button and the measurement of an ambient light.
//
// Set-up, status test and calibration follow the shared reading rule
// (instruments/spectro_reading.h). The main window's key poll is held with a
// TimerPause on every road, so it gets back the mode it had; an instrument
// that stops answering (trigger result 1 of the libraries) leaves it off, as
// the not-connected dialog leaves the reconnect to the user. A reading's
// spectra are filed only once every read of it succeeded and gave finite
// numbers: a road that fails part-way leaves the side as it was.

#include "colour/global_variables.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "instruments/driver_support.h"
#include "instruments/not_connected.h"
#include "instruments/spectro_calibration.h"
#include "instruments/spectro_calls.h"
#include "instruments/spectro_reading.h"
#include "instruments/spectro_texts.h"
#include "instruments/reading_start.h"
#include "io/import/spectrum_checks.h"
#include "shell/main_window_host.h"
#include "tools/metamerism/mi_window.h"

#include <array>

namespace GV = GlobalVariables;

namespace tools {

using framework::MsgBox;
using framework::Timer;
using instruments::kEOL;
using instruments::SpectroFamily;

namespace {

using Spectrum = instruments::SpectroBuffer;

// How a road ended.
enum class Road { Done, Failed, Lost };

// Leaves the key poll off after an instrument that stopped answering.
void afterRoad(Road end) {
    // The other two endings leave the poll in the mode it was given back. The pointer is tested
    // because there may be no poll timer.
    if (end == Road::Lost)
        if (Timer* poll = shell::KeyPoll())
            poll->SetRunMode(Timer::Mode::Off);
}

// The reflectance set-up of the family, as its instrument is fitted.
instruments::SpectroSetting reflectanceSetting(SpectroFamily f) {
    // The illuminant, observer and measure mode are common to all families; only mode and
    // condition vary. DorAve sets no condition at all.
    instruments::SpectroSetting s;
    s.illuminant = QStringLiteral("D50");
    s.observer = QStringLiteral("TwoDegree");
    s.measureMode = 2;
    if (f == SpectroFamily::DorAve) {
        s.mode = QStringLiteral("SingleReflectance");
    } else if (f == SpectroFamily::Xrga) {
        const QString& code = GV::InstrumentNameInternal;
        const bool dual = code == QLatin1String("i1Pro2") || code == QLatin1String("i1Pro2NoAmb");
        // The UV filter decides first: with it the reading is a plain spot under M2, whatever the
        // model. Without it the condition is M0, and the two i1Pro2 codes get the dual mode, so
        // "i1Pro2" ends with "DualReflectanceSpot" and "M0".
        if (GV::Instrument_UVfilter == QLatin1String("1")) {
            s.mode = QStringLiteral("ReflectanceSpot");
            s.condition = QStringLiteral("M2");
        } else {
            s.mode = dual ? QStringLiteral("DualReflectanceSpot") : QStringLiteral("ReflectanceSpot");
            s.condition = QStringLiteral("M0");
        }
    } else {
        s.mode = QStringLiteral("ReflectanceSpot");
        s.condition = QStringLiteral("M0");
    }
    return s;
}

}  // namespace

// ---- reference and sample ----------------------------------------------------------------

void MI::MI_getData_Action(int index) {
    // An index other than 1 is taken as the reference.
    const int s = index == 1 ? 1 : 0;
    // The caption is the button's state: when it says "Clear", the press empties the side. That
    // needs no instrument, so it returns before a reading is begun.
    if (MI_getData(s).Caption() == QLatin1String("Clear")) {
        clearSide(s);
        return;
    }
    Road end = Road::Failed;
    {
        // The guard lives only inside these braces. Leaving them gives the key poll its mode back,
        // and only after that may afterRoad switch it off; in the other order the restored mode
        // would undo the Off.
        const instruments::ReadingStart reading = instruments::BeginReading(shell::KeyPoll());
        if (!reading)
            return;
        // Road is known only inside this source file, so the member function hands it over as an
        // int and it is turned back here.
        end = static_cast<Road>(measureSide(s));
    }
    afterRoad(end);
}

// Works through calibration, trigger, reads and checks in that order, and files the spectra only
// at the end. The result is a Road as an int, and only Lost makes the caller switch the key poll
// off.
int MI::measureSide(int s) {
    const SpectroFamily f = instruments::PreferredSpectro();
    if (f != SpectroFamily::None) {
        // A calibration that does not succeed returns before the status light is touched, so the
        // side still shows its earlier state.
        if (!instruments::CalibrateForReading(
                f, reflectanceSetting(f),
                s == 0 ? QStringLiteral("Now place the instrument on the REFERENCE and click OK when ready.")
                        : QStringLiteral("Now place the instrument on the SAMPLE and click OK when ready.")))
            return static_cast<int>(Road::Failed);
    }
    MI_status(s).SetFillColor(Red());
    MI_status(s).Refresh();

    if (f != SpectroFamily::None) {
        // Three conditions from one trigger: the i1Pro 3 always, an XRGA
        // i1Pro 2 while "M0" is enabled; the others give one spectrum.
        const bool three = f == SpectroFamily::Pro3 || (f == SpectroFamily::Xrga && MeasCondButton(0).Enabled());
        // One buffer each for M0, M1 and M2. An instrument that gives a single spectrum fills only
        // the first, whichever condition is selected in the window.
        std::array<Spectrum, 3> read{};
        try {
            const instruments::SpectroCalls calls(f);
            // Nothing is read unless the trigger was taken. Lost is kept apart from Failed because
            // the two leave the key poll in different modes.
            switch (instruments::TriggerReading(calls)) {
            case instruments::Triggered::Lost: return static_cast<int>(Road::Lost);
            case instruments::Triggered::Failed: return static_cast<int>(Road::Failed);
            case instruments::Triggered::Taken: break;
            }
            for (int m = 0; m < (three ? 3 : 1); ++m) {
                const QString condition = QStringLiteral("M%1").arg(m);
                // The first spectrum is read straight after the trigger; only the second and third
                // need their condition selected beforehand. A code other than 0 ends the whole
                // reading, even if M0 was already read well.
                if (m > 0) {
                    const int64_t set = calls.SelectResult(condition);
                    if (set != 0) {
                        MsgBox(QStringLiteral("Cannot set the ") + condition +
                               QStringLiteral(" 'Measurement Condition'") + instruments::ErrorCodeText(set) + kEOL +
                               QStringLiteral("The measurement is cancelled!"));
                        return static_cast<int>(Road::Failed);
                    }
                }
                Spectrum& buffer = read[static_cast<size_t>(m)];
                const int64_t got = calls.ReadSpectrum(buffer);
                if (got != 0) {
                    // A condition is named only where the reading is known to belong to it: for M1
                    // and M2, and for the first spectrum of a Pro3. For the other families the
                    // first read may be the only one, so the message leaves the condition out.
                    const bool named = m > 0 || f == SpectroFamily::Pro3;
                    MsgBox(QStringLiteral("Cannot get ") + (named ? condition + QLatin1Char(' ') : QString()) +
                           QStringLiteral("spectral data from the instrument") + instruments::ErrorCodeText(got));
                    return static_cast<int>(Road::Failed);
                }
                if (!instruments::FiniteSpectrum(buffer)) {
                    MsgBox(QStringLiteral("The spectral data from the instrument are not valid numbers.") + kEOL +
                           QStringLiteral("The measurement is cancelled!"));
                    return static_cast<int>(Road::Failed);
                }
            }
        } catch (const std::exception& e) {
            // An exception from setting up the calls or from using them ends here as a failed
            // road, before a value has been filed.
            MsgBox(instruments::FunctionNotFoundText(e));
            return static_cast<int>(Road::Failed);
        }
        // Filed only now, all reads done.
        for (int m = 0; m <= 2; ++m) {
            // With three spectra each goes to its own condition. A single one goes to the
            // condition whose radio is on, and the others are set to zero: with M2 selected,
            // read[0] is filed under m = 2 while m = 0 and m = 1 get 36 zeros each, so no earlier
            // spectrum stays behind.
            const bool store = three || MeasCondButton(m).Value();
            const Spectrum& from = read[static_cast<size_t>(three ? m : 0)];
            for (int w = 0; w <= 35; ++w)
                results.MI_spectrumMx(w, m, s) = store ? static_cast<double>(from[static_cast<size_t>(w)]) : 0.0;
        }
    }

    // Evaluates the side from the spectra just filed, so it has to follow the loop above. The
    // instrument's name and serial number then become the source of the data, and the file name of
    // an earlier import is dropped.
    MI_input(s);
    MI_Instrument[static_cast<size_t>(s)] = GV::PrefInstrument;
    MI_Instrument_SN[static_cast<size_t>(s)] = GV::Instrument_SN;
    MI_InputFileName[static_cast<size_t>(s)].clear();
    MI_status(s).SetFillColor(Green());
    MI_status(s).Refresh();
    updateFlags(s, false);
    framework::Beep();
    // Both slots are looked at, because each of the three pop-ups may name either light.
    for (int a = 0; a <= 1; ++a)
        ambientNotice(a);
    return static_cast<int>(Road::Done);
}

// The reminder after a measurement that an ambient chosen in a pop-up holds no spectrum.
void MI::ambientNotice(int a) {
    // The pop-ups are compared by their text, so this has to match their entries: slot 0 is
    // "Amb-1".
    const QString name = QStringLiteral("Amb-%1").arg(a + 1);
    const bool inUse =
        MI_illuminSel(0).Text() == name || MI_illuminSel(1).Text() == name || MI_illuminCII().Text() == name;
    if (inUse && AMBIENTstatus(a).FillColor() == Red())
        MsgBox(QStringLiteral("Ambient-%1 is selected but not loaded!").arg(a + 1) + kEOL + ambientHint(a));
}

// Empties one side's results and fields, and then recomputes what depended on them. The other
// side's spectra and fields stay, but the corrected sample goes in either case.
void MI::clearSide(int s) {
    mi::ClearSide(results, s);
    // The corrected sample belongs to both sides.
    for (int k = 0; k <= 2; ++k)
        for (int c = 0; c <= 2; ++c) {
            results.MI_XYZ_MC(k, c) = 0;
            results.MI_Lab_MC(k, c) = 0;
        }
    // A side owns two neighbouring fields: 0 and 1 for the reference, 2 and 3 for the sample.
    MI_data(2 * s).SetText(QString());
    MI_data(2 * s + 1).SetText(QString());
    // Reads the fields after this side's have been emptied. Clearing the reference while a sample
    // is present shows the request for a reference; clearing the sample, or the last side that was
    // filled, leaves the field empty.
    MI_data(4).SetText(MI_data(0).Text().isEmpty() && !MI_data(2).Text().isEmpty()
                           ? QStringLiteral("Reference required!")
                           : QString());
    MI_status(s).SetFillColor(Red());
    MI_status(s).Refresh();
    // These three come after the results and fields have been emptied, so that the figures shown
    // no longer rest on the cleared side.
    MI_CIIcompute(s);
    MI_deltaE();
    MI_MIcompute();
    MI_Instrument[static_cast<size_t>(s)].clear();
    MI_Instrument_SN[static_cast<size_t>(s)].clear();
    MI_InputFileName[static_cast<size_t>(s)].clear();
}

void MI::Calibrate_Action() {
    instruments::CalibrateButton button;
    button.keyPoll = shell::KeyPoll();
    // The function itself is handed over, not a finished setting, so the set-up is worked out for
    // the family in use when it is called. It is the same one measureSide calibrates with.
    button.setting = reflectanceSetting;
    instruments::PressCalibrate(button);
}

// ---- ambient lights ------------------------------------------------------------------------

void MI::MI_getAMBIENT_Open(int index) {
    // The codes are compared whole, so a new model without an ambient head has to be added to this
    // list. The loop only disables the button; it does not enable it for other codes.
    const QString& c = GV::InstrumentNameInternal;
    for (const char* noAmb : {"DorAveNoAmb", "i1ProNoAmb", "i1Pro2NoAmb", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"})
        if (c == QLatin1String(noAmb))
            MI_getAMBIENT(index).SetEnabled(false);
}

void MI::MI_getAMBIENT_Action(int index) {
    const int a = index == 1 ? 1 : 0;
    // The key poll gets its mode back on every way out, a lost instrument included.
    const instruments::ReadingStart reading = instruments::BeginReading(shell::KeyPoll());
    if (!reading)
        return;
    {
        // Has to be read before MI_AMBIENTinput, which turns a green light red while it measures.
        const bool previous = AMBIENTstatus(a).FillColor() == Green();
        const QString name = QStringLiteral("Amb-%1").arg(a + 1);
        const bool inUse =
            MI_illuminSel(0).Text() == name || MI_illuminSel(1).Text() == name || MI_illuminCII().Text() == name;
        // Fields 0 and 2 are the first of each side, so a text in either means that a side has
        // been evaluated.
        const bool sides = !MI_data(0).Text().isEmpty() || !MI_data(2).Text().isEmpty();
        if (!MI_AMBIENTinput(a)) {
            // Told only when it matters: the slot held a light, a side has been evaluated and a
            // pop-up uses this slot. Without all three there are no processed figures to speak of.
            if (previous && sides && inUse)
                MsgBox(QStringLiteral("Any processed data where '") + name +
                       QStringLiteral("' was selected will remain unchanged."));
        } else {
            // The source is recorded only after a successful reading, so a failed one leaves the
            // entries of the earlier light in place.
            MI_AmbInstrument[static_cast<size_t>(a)] = GV::PrefInstrument;
            MI_AmbInstrument_SN[static_cast<size_t>(a)] = GV::Instrument_SN;
            MI_AmbInstrumentCode[static_cast<size_t>(a)] = GV::InstrumentNameInternal;
            MI_GenText(16 + a).SetText(QStringLiteral("(Illuminant data not saved!)"));
            MI_GenText(16 + a).SetTextColor(Red());
            // Figures made with the old light are out of date now, so each side that has data is
            // evaluated again. With "Amb-1" selected and only a sample present, MI_input(1) runs
            // and MI_input(0) does not.
            if (inUse) {
                if (!MI_data(0).Text().isEmpty())
                    MI_input(0);
                if (!MI_data(2).Text().isEmpty())
                    MI_input(1);
            }
            MsgBox(QStringLiteral("Get Ambient: You should now remove the AMBIENT DIFFUSER from the instrument."));
        }
    }
}

// Measures one ambient slot and returns true only when the new light passed all checks. The slot's
// light is red during the work; most failures call restore, which turns it green again if it was
// green before.
bool MI::MI_AMBIENTinput(int a) {
    framework::Oval& light = AMBIENTstatus(a);
    const bool previous = light.FillColor() == Green();
    if (previous) {
        light.SetFillColor(Red());
        light.Refresh();
    }
    // The slot's oval back to green when it held a spectrum; the spectrum itself was never touched.
    auto restore = [&] {
        if (previous) {
            light.SetFillColor(Green());
            light.Refresh();
        }
    };
    // Adds the line about the previous data only if the slot held some. It keeps its own copy of
    // the flag, so the later colour changes of the light do not affect it.
    auto withRestoreLine = [previous](const QString& text) {
        return previous ? text + kEOL + QStringLiteral("The previous data was restored") : text;
    };
    // Without a spectrophotometer the function gives up without a message of its own.
    const SpectroFamily f = instruments::PreferredSpectro();
    if (f == SpectroFamily::None) {
        restore();
        return false;
    }
    instruments::SpectroSetting setting;
    // DorAve has its own name for the ambient mode and gets an empty condition, where the other
    // families are set to "Emissive".
    setting.mode = f == SpectroFamily::DorAve ? QStringLiteral("SingleAmbientLight") : QStringLiteral("AmbientLightSpot");
    setting.condition = f == SpectroFamily::DorAve ? QString() : QStringLiteral("Emissive");
    setting.illuminant = QStringLiteral("Emission");
    setting.observer = QStringLiteral("TwoDegree");
    setting.measureMode = 1;
    QString message;
    // Each outcome either returns false with the light restored or shows the prompt that fits the
    // state of the instrument. Only the last two go on to the trigger.
    switch (instruments::PrepareSpectroReading(f, setting, message)) {
    case instruments::SpectroPrepared::SetUpFailed:
        restore();
        // With an earlier light in the slot the text ends with the note that it was restored; with
        // an empty slot it says that the measurement is cancelled and where to look.
        MsgBox(previous ? withRestoreLine(message)
                        : message + kEOL + QStringLiteral("The measurement is cancelled!") + kEOL +
                              QStringLiteral("Check the instrument connection with the 'Info' button."));
        return false;
    case instruments::SpectroPrepared::CalibrationFailed: restore(); return false;
    // The instrument has just been calibrated here, so the DorAve prompt first asks for the black
    // cap to be removed. When no calibration was needed, the prompt below asks for the diffuser to
    // be mounted instead.
    case instruments::SpectroPrepared::Calibrated:
        MsgBox(f == SpectroFamily::DorAve
                   ? QStringLiteral("Get Ambient: Now remove the BLACK CAP and direct the instrument towards the "
                                    "AMBIENT LIGHT source. Click OK when ready.")
                   : QStringLiteral("Get Ambient: Now direct the instrument towards the AMBIENT LIGHT source. Click "
                                    "OK when ready."));
        break;
    case instruments::SpectroPrepared::Ready:
        MsgBox(QStringLiteral("Get Ambient: Mount the AMBIENT DIFFUSER on the instrument and direct it towards the "
                              "light source. Click OK when ready."));
        break;
    }
    Spectrum buffer{};
    try {
        const instruments::SpectroCalls calls(f);
        instruments::TriggerTelling tell;
        // Called with the trigger's result code. The light is restored before the message box
        // opens, so the user sees the slot's real state while reading it.
        tell.failed = [&](int64_t t) {
            restore();
            MsgBox(withRestoreLine(instruments::AmbientTriggerFailureText(
                f == SpectroFamily::Pro3, t,
                QStringLiteral("Cannot initiate the 'AMBIENT LIGHT' measurement") + instruments::ErrorCodeText(t))));
        };
        // An instrument gone leaves the oval red over the kept spectrum.
        if (instruments::TriggerReading(calls, tell) != instruments::Triggered::Taken)
            return false;
        // Here too 0 means success; another code is shown in the message and the slot keeps its
        // earlier light.
        const int64_t got = calls.ReadSpectrum(buffer);
        if (got != 0) {
            restore();
            MsgBox(withRestoreLine(QStringLiteral("Cannot get spectral data from the instrument") + instruments::ErrorCodeText(got)));
            return false;
        }
    } catch (const std::exception& e) {
        restore();
        MsgBox(instruments::FunctionNotFoundText(e));
        return false;
    }
    // Each value goes both into the shared spectrumVector and into a local array, which is what
    // the check below is given. The vector is therefore already overwritten when a reading is
    // refused.
    std::array<double, 36> reading{};
    for (int w = 0; w <= 35; ++w)
        GV::spectrumVector(w) = reading[static_cast<size_t>(w)] = static_cast<double>(buffer[static_cast<size_t>(w)]);
    // A measured light meets the checks a loaded one meets, so that its saved
    // file loads back.
    const QString refused = io::RefusedValuesMessage(io::SpectrumQuantity::Light,
                                                     QStringLiteral("The measured ambient light"), reading);
    if (!refused.isEmpty()) {
        restore();
        MsgBox(withRestoreLine(refused));
        return false;
    }
    // Comes after the check of the values, so refused numbers do not get this far. A false result
    // is reported as too little light, with 5 lux as the limit.
    if (!MI_AMBIENTcompute(a)) {
        restore();
        MsgBox(withRestoreLine(QStringLiteral("The Illuminance is less than 5 lux. Please redo this measurement.")));
        return false;
    }
    // The slot counts as loaded from here on: green is what the next measurement reads as
    // "previous". The flag marks the light as measured, and only now can it be saved.
    light.SetFillColor(Green());
    light.Refresh();
    AmbientFromInstrument[static_cast<size_t>(a)] = true;
    MI_saveAMBIENT(a).SetEnabled(true);
    framework::Beep();
    return true;
}

}  // namespace tools
