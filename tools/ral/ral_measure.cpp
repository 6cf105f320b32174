// "Get RAL" and "Calibrate": the set-up rule of ral_instrument.h through the
// shared reading rule (instruments/spectro_reading.h), one trigger of the
// instrument, then the tristimulus values and spectrum of each condition it
// reads (by "ResultIndexKey" on the SDK paths), and the results shown per
// condition with "N.A." for the conditions the instrument does not offer.
//
// The main window's key poll rests (TimerPause) for the whole run and gets
// back the mode it had on every way out; after a trigger that finds the
// instrument gone the poll's own next tick sees no instrument and stops
// itself. A library function that cannot be bound, or any other exception,
// is told in a message box; the light then stays red.

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "instruments/driver_support.h"
#include "instruments/not_connected.h"
#include "instruments/reading_values.h"
#include "instruments/spectro_calibration.h"
#include "instruments/spectro_reading.h"
#include "instruments/spectro_texts.h"
#include "instruments/reading_start.h"
#include "platform/instrument_libs/dorave_mbs.h"
#include "platform/instrument_libs/instrument_library.h"
#include "shell/main_window_host.h"
#include "tools/ral/ral_instrument.h"
#include "tools/ral/ral_window.h"

#include <algorithm>
#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

using framework::MsgBox;
using instruments::kEOL;
using instruments::SpectroFamily;

namespace {

const char* const kConditions[] = {"M0", "M1", "M2"};

QString NoReflectanceText() {
    return QStringLiteral("The connected instrument cannot measure reflective samples, and thus cannot take a RAL "
                          "reading.");
}

}  // namespace

void RAL::RALget_Action() {
    const instruments::ReadingStart reading = instruments::BeginReading(shell::KeyPoll());
    if (!reading)
        return;
    // A family that measures no reflectance here (a colorimeter) takes no
    // reading: the window says so and keeps what it shows.
    const SpectroFamily f = reading.spectro();
    if (f == SpectroFamily::None) {
        MsgBox(NoReflectanceText());
        return;
    }
    RAL_MeasCond = ral::MeasCondOf(f, GV::InstrumentNameInternal, GV::Instrument_UVfilter);
    try {
        QString message;
        switch (instruments::PrepareSpectroReading(
            f, ral::ReflectanceSetting(f, GV::InstrumentNameInternal, GV::Instrument_UVfilter), message)) {
        case instruments::SpectroPrepared::SetUpFailed:
            MsgBox(message + kEOL + QStringLiteral("The measurement is cancelled!") + kEOL +
                   QStringLiteral("Check the instrument connection with the 'Info' button."));
            return;
        case instruments::SpectroPrepared::CalibrationFailed: return;
        case instruments::SpectroPrepared::Calibrated:
            MsgBox(QStringLiteral("Now place the instrument on the SAMPLE and click OK when ready."));
            break;
        case instruments::SpectroPrepared::Ready: break;
        }
        setStatus(Red());
        if (!readConditions())
            return;
    } catch (const platform::instrument_libs::FunctionNotFound& e) {
        MsgBox(instruments::FunctionNotFoundText(e));
        return;
    } catch (...) {
        framework::ShowCurrentException();
        return;
    }
    for (int m = 0; m < 3; ++m) {
        const QString name = QLatin1String(kConditions[m]);
        if (RAL_MeasCond.contains(name)) {
            RAL_input(m);
        } else {
            for (int i : {m, m + 3, m + 6})
                RALdata(i).SetText(name + QStringLiteral(" N.A."));
        }
    }
}

bool RAL::readConditions() {
    const SpectroFamily f = instruments::PreferredSpectro();
    const bool plugin = f == SpectroFamily::DorAve;
    const bool pro3 = f == SpectroFamily::Pro3;
    const uint64_t handle = static_cast<uint64_t>(instruments::I1ProHandle(pro3));
    std::shared_ptr<platform::instrument_libs::I1ProSdk> lib;
    if (!plugin)
        lib = instruments::I1ProLibrary(pro3);

    if (instruments::TriggerReading(instruments::SpectroCalls(f)) != instruments::Triggered::Taken)
        return false;

    instruments::OptionAreas areas;
    for (int m = 0; m < 3; ++m) {
        const QString name = QLatin1String(kConditions[m]);
        int row = m;
        if (plugin) {
            // One reading, filed under the condition the instrument measures.
            if (m > 0)
                break;
            row = RAL_MeasCond == QLatin1String("M0") ? 0 : 2;
        } else if (!pro3 && !RAL_MeasCond.contains(name)) {
            continue;
        }
        const QString which = plugin ? QString() : name + QLatin1Char(' ');
        if (!plugin) {
            const int64_t set = areas.write(*lib, handle, QStringLiteral("ResultIndexKey"), name);
            if (set != 0) {
                MsgBox(QStringLiteral("Cannot set the ") + name +
                       QStringLiteral(" 'Measurement Condition'") + instruments::ErrorCodeText(set) +
                       kEOL + QStringLiteral("The measurement is cancelled!"));
                return false;
            }
        }
        std::array<float, 3> xyz{};
        const int64_t tri = plugin ? DorAveMBS::GetTriStimulus(xyz.data(), 0) : lib->GetTriStimulus(handle, xyz.data(), 0);
        if (tri != 0) {
            MsgBox(QStringLiteral("Cannot get ") + which + QStringLiteral("tristimulus data from the instrument") +
                   instruments::ErrorCodeText(tri));
            return false;
        }
        std::array<float, 36> spectrum{};
        const int64_t got =
            plugin ? DorAveMBS::GetSpectrum(spectrum.data(), 0) : lib->GetSpectrum(handle, spectrum.data(), 0);
        if (got != 0) {
            MsgBox(QStringLiteral("Cannot get ") + which + QStringLiteral("spectral data from the instrument") +
                   instruments::ErrorCodeText(got));
            return false;
        }
        // A value that is no finite number enters nothing (a reflectance
        // may dip a little below 0 at the ends of the range).
        const auto finite = [](const auto& values) {
            return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
        };
        if (!finite(xyz) || !finite(spectrum)) {
            MsgBox(instruments::UnusableReadingText());
            return false;
        }
        for (int k = 0; k < 3; ++k)
            GV::XYZvector(k) = static_cast<double>(xyz[static_cast<size_t>(k)]);
        GV::XYZ2Lab(u"D65", 10);
        const auto r = static_cast<size_t>(row);
        for (int k = 0; k < 3; ++k)
            RAL_Lab[r][static_cast<size_t>(k)] = GV::LabVector(k);
        for (int i = 0; i < 36; ++i)
            RALspectrum[r][static_cast<size_t>(i)] = static_cast<double>(spectrum[static_cast<size_t>(i)]);
    }
    return true;
}

void RAL::RAL_input(int m) {
    const auto k = static_cast<size_t>(m);
    const ral::ResultTexts t = ral::ResultTextsOf(RAL_Lab[k][0], RAL_Lab[k][1], RAL_Lab[k][2]);
    RALdata(m + 3).SetText(t.lab);
    RALdata(m + 6).SetText(t.lch);
    RALdata(m).SetText(t.notation);
    setStatus(Green());
    RAL_COMPcolor(m);
    PatchCanvas().Refresh();
    framework::Beep();
}

void RAL::Calibrate_Action() {
    instruments::CalibrateButton button;
    button.keyPoll = shell::KeyPoll();
    button.setting = [](SpectroFamily f) {
        return ral::ReflectanceSetting(f, GV::InstrumentNameInternal, GV::Instrument_UVfilter);
    };
    button.catches = instruments::CalibrateCatch::Everything;
    instruments::PressCalibrate(button);
}

}  // namespace tools
