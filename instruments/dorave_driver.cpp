/*
 * Connects, sets up and calibrates an instrument by exchanging text options with the DorAve
 * library. The check finds the device and stores its internal name, serial number and filter in
 * GlobalVariables. The set-up and the calibration choose their steps by that name, so the check
 * has to succeed first. The set-up writes the measurement mode into the device, and the
 * calibration reads it back from there to pick the user's instructions. The status query tells
 * whether a new calibration is due.
 */
#include "instruments/dorave_driver.h"

#include "colour/global_variables.h"
#include "colour/instrument_menus.h"
#include "framework/user_prompt.h"
#include "instruments/driver_host.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"
#include "platform/instrument_libs/dorave_mbs.h"

#include <memory>

namespace GV = GlobalVariables;
using platform::instrument_libs::FunctionNotFound;

namespace instruments {

namespace {

QString Blank() { return kEOL + kEOL; }

QString NotConnectedText() {
    return QStringLiteral("The instrument MAY NOT be connected; if connected, retry after "
                          "disconnecting and reconnecting the instrument.") +
           kEOL +
           QStringLiteral("IMPORTANT: Tessara cannot use the instrument if i1Profiler is opened at "
                          "the same time; Tessara can stay opened while you close i1Profiler.") +
           kEOL +
           QStringLiteral("If using an early version of i1Profiler, you should DESELECT the i1 "
                          "(Eye-One) in the 'X-Rite Device Services' control panel; this will make "
                          "the instrument available for Tessara.") +
           QStringLiteral(" Changes in the control panel can be done while Tessara is opened.");
}

// Reads the name that the last check stored, so SetDevice adds the display options only after a
// display instrument has been accepted.
bool IsDisplay() {
    return SameText(GV::InstrumentNameInternal, QStringLiteral("DorAveDisplay")) ||
           SameText(GV::InstrumentNameInternal, QStringLiteral("DorAveDisplay2"));
}

// Clears the instrument globals first, so a failed check leaves no data of a previous instrument
// behind. The name and serial number are stored only after the last library call. Some failures
// replace `message` and others append to it.
bool CheckDevice(const QString& entry, QString& message) {
    GV::InstrumentNameInternal.clear();
    GV::InstrumentType.clear();
    GV::Instrument_SN.clear();
    GV::Instrument_UVfilter.clear();
    try {
        // The shared pointer doubles as the mark that the library is loaded: a later check finds
        // it set and skips the loading.
        if (!GV::i1MBS) {
            GV::i1MBS = std::make_shared<DorAveMBS>();
            // The library is taken from the program's own folder only.
            if (!DorAveMBS::LoadLibrary(ProgramLibraryPath(QStringLiteral("DorAve64.dll")))) {
                // Not kept: the next check tries to load the library again.
                GV::i1MBS.reset();
                message = QStringLiteral("Cannot load the DorAve library!") + kEOL;
                return false;
            }
        }
        // The type is requested before the connection is queried; an entry that is neither of the
        // two requests nothing. The result is not tested here, since the type read back below
        // decides the name.
        if (menus::Shows(entry, menus::kEyeOneDisplay))
            DorAveMBS::SetOption(QStringLiteral("DeviceType"), QStringLiteral("DorAveDisplay"));
        else if (menus::Shows(entry, menus::kI1ProNonXrga))
            DorAveMBS::SetOption(QStringLiteral("DeviceType"), QStringLiteral("DorAve"));
        if (!SameText(DorAveMBS::GetOption(QStringLiteral("Connection")), QStringLiteral("yes"))) {
            message = NotConnectedText();
            return false;
        }
        const QString type = DorAveMBS::GetOption(QStringLiteral("DeviceType"));
        if (type.isEmpty()) {
            message += QStringLiteral("Device connected but NO DEVICE INFO") + kEOL;
            return false;
        }
        // Ambient ability splits each family in two: a "DorAve" without SingleAmbientLight in its
        // mode list becomes "DorAveNoAmb", and any other type becomes "DorAveDisplay2" with it or
        // "DorAveDisplay" without it.
        const bool ambient = DorAveMBS::GetOption(QStringLiteral("AvailableMeasurementModes"))
                                 .contains(QLatin1String("SingleAmbientLight"), Qt::CaseSensitive);
        QString code;
        if (SameText(type, QStringLiteral("DorAve"))) {
            code = ambient ? QStringLiteral("DorAve") : QStringLiteral("DorAveNoAmb");
            const QString filter = DorAveMBS::GetOption(QStringLiteral("PhysicalFilter"));
            // Any other answer leaves the filter global empty, as cleared above, so this check
            // stores "0", "1", "2" or nothing.
            if (filter == QLatin1String("0") || filter == QLatin1String("1") || filter == QLatin1String("2"))
                GV::Instrument_UVfilter = filter;
        } else {
            code = ambient ? QStringLiteral("DorAveDisplay2") : QStringLiteral("DorAveDisplay");
        }
        const QString serial = DorAveMBS::GetOption(QStringLiteral("SerialNumber"));
        GV::InstrumentNameInternal = code;
        GV::Instrument_SN = serial;
        return true;
    } catch (const FunctionNotFound& e) {
        GV::InstrumentNameInternal.clear();
        GV::Instrument_SN.clear();
        GV::Instrument_UVfilter.clear();
        message += FunctionNotFoundText(e) + kEOL;
        return false;
    }
}

struct SetupStep {
    QString key, wanted, readFailure, writeFailure;
};

// Builds a list of options and walks it in order, writing an option only when its current value
// differs from the wanted one. The first failure ends the walk, and the options before it stay as
// set. On success `message` is left untouched.
bool SetDevice(const QString& mode, const QString& illuminant, const QString& observer, QString& message) {
    std::vector<SetupStep> steps{
        {QStringLiteral("MeasurementMode"), mode, QStringLiteral("Cannot read the instrument 'Measurement' mode."),
         QStringLiteral("Cannot set the instrument 'Measurement' mode (Error code: ")}};
    // Flash recognition directly follows the mode in the list, so it is read and set once the
    // device is in ScanningAmbientLight.
    if (SameText(mode, QStringLiteral("ScanningAmbientLight")))
        steps.push_back({QStringLiteral("Recognition"), QStringLiteral("yes"),
                         QStringLiteral("Cannot read the i1Pro/i1Pro 2 FLASH recognition setting."),
                         QStringLiteral("Cannot set the i1Pro/i1Pro 2 for FLASH measurements (Error code: ")});
    steps.push_back({QStringLiteral("Colorimetric.Illumination"), illuminant,
                     QStringLiteral("Cannot read the instrument 'Illuminant' setting."),
                     QStringLiteral("Cannot set the instrument 'Illuminant' (Error code: ")});
    steps.push_back({QStringLiteral("Colorimetric.Observer"), observer,
                     QStringLiteral("Cannot read the instrument 'Observer' setting."),
                     QStringLiteral("Cannot set the instrument 'Observer' (Error code: ")});
    steps.push_back({QStringLiteral("ColorSpaceDescription.Type"), QStringLiteral("CIEXYZ"),
                     QStringLiteral("Cannot read the instrument 'Color Space' setting."),
                     QStringLiteral("Cannot set the instrument 'Color Space' to XYZ (Error code: ")});
    // These two options are added only for a display name. A display type preference in which LCD
    // is not found gives CRT.
    if (IsDisplay()) {
        steps.push_back({QStringLiteral("ScreenType"),
                         menus::Word(menus::Stores(GV::PrefDisplayType, menus::kLcd) ? menus::kLcd : menus::kCrt),
                         QStringLiteral("Cannot read the Eye-One Display 'Monitor type' mode."),
                         QStringLiteral("Cannot set the Eye-One Display 'Monitor type' mode (Error code: ")});
        steps.push_back({QStringLiteral("PatchIntensity"), QStringLiteral("Auto"),
                         QStringLiteral("Cannot read the Eye-One Display 'Patch intensity' mode."),
                         QStringLiteral("Cannot set the Eye-One Display 'Patch intensity' mode (Error code: ")});
    }
    try {
        for (const SetupStep& s : steps) {
            const QString current = DorAveMBS::GetOption(s.key);
            if (current.isEmpty()) {
                message = s.readFailure;
                return false;
            }
            if (SameText(current, s.wanted))
                continue;
            const int code = DorAveMBS::SetOption(s.key, s.wanted);
            if (code != 0) {
                message = s.writeFailure + QString::number(code) + QStringLiteral(").");
                return false;
            }
        }
        return true;
    } catch (const FunctionNotFound& e) {
        message = FunctionNotFoundText(e);
        return false;
    }
}

// Calibrates in `first`, then back in `back`; once in the current mode when
// the first switch fails. The code of the last calibration counts.
int TwoModeCalibration(const QString& first, const QString& back) {
    const QString key = QStringLiteral("MeasurementMode");
    if (DorAveMBS::SetOption(key, first) != 0)
        return DorAveMBS::Calibrate();
    int code = DorAveMBS::Calibrate();
    // When the switch back fails, the code from `first` stands. When it succeeds, the second code
    // replaces it: 0 followed by 3 returns 3.
    if (DorAveMBS::SetOption(key, back) == 0)
        code = DorAveMBS::Calibrate();
    return code;
}

// Picks the instruction and the sequence from the device's mode and the internal name, then judges
// one common `code`. An emission calibration has a second step, the white-point dialogs, marked by
// `whitePoint`; a CRT on the "DorAveDisplay2" has only that step. FunctionNotFound is not caught
// here but in i1MBS_Cal.
bool Calibrate() {
    const QString mode = DorAveMBS::GetOption(QStringLiteral("MeasurementMode"));
    if (mode.isEmpty()) {
        framework::MsgBox(QStringLiteral("Calibration: Cannot read the instrument 'Measurement' mode.") + kEOL +
                          QStringLiteral("Calibration cannot proceed!") + kEOL +
                          QStringLiteral("You can check the instrument connection by clicking on the 'Info' button."));
        return false;
    }
    const QString& name = GV::InstrumentNameInternal;
    const bool dorAve = SameText(name, QStringLiteral("DorAve"));
    const bool dorAveAny = dorAve || SameText(name, QStringLiteral("DorAveNoAmb"));
    const QString diffuserCap =
        QStringLiteral("Mount the AMBIENT DIFFUSER on the instrument and cover it with its BLACK CAP. ");
    const QString onBase =
        QStringLiteral("Remove the AMBIENT DIFFUSER if installed. Place the instrument on its BASE (white tile). ");
    const QString whenReady =
        QStringLiteral("When ready, press the 'Return' or 'Enter' keys or close this message window.");
    auto box = [&](const QString& heading, const QString& instruction) {
        framework::MsgBox(heading + kEOL + instruction + whenReady);
    };

    int code = 0;
    bool whitePoint = false;
    bool crtDisplay2 = false;
    if (SameText(mode, QStringLiteral("ScanningAmbientLight"))) {
        box(QStringLiteral("FLASH CALIBRATION"), diffuserCap);
        // Calibrates in the single ambient mode first and then in the scanning mode that was set,
        // so the device ends in the caller's mode. The ambient branch below does the reverse.
        code = TwoModeCalibration(QStringLiteral("SingleAmbientLight"), QStringLiteral("ScanningAmbientLight"));
    } else if (SameText(mode, QStringLiteral("SingleAmbientLight"))) {
        if (dorAve) {
            box(QStringLiteral("AMBIENT CALIBRATION"), diffuserCap);
            code = TwoModeCalibration(QStringLiteral("ScanningAmbientLight"), QStringLiteral("SingleAmbientLight"));
        } else {
            box(QStringLiteral("AMBIENT CALIBRATION"),
                QStringLiteral("Mount the AMBIENT DIFFUSER on the Eye-One Display 2 and place the instrument on "
                               "a clean, flat, and opaque surface. "));
            code = DorAveMBS::Calibrate();
        }
    } else if (SameText(mode, QStringLiteral("SingleReflectance")) && dorAveAny) {
        box(QStringLiteral("REFLECTANCE CALIBRATION"), onBase);
        code = DorAveMBS::Calibrate();
    } else if (dorAveAny) {
        // Emission is the fallback for both i1Pro names: it takes whatever mode the tests above
        // did not, so the reflectance test has to come before it.
        box(QStringLiteral("EMISSION CALIBRATION STEP-1"), onBase);
        code = DorAveMBS::Calibrate();
        whitePoint = true;
    } else if (SameText(name, QStringLiteral("DorAveDisplay2")) &&
               menus::Stores(GV::PrefDisplayType, menus::kCrt)) {
        // The reading calibrates the instrument on the screen itself.
        crtDisplay2 = true;
    } else {
        box(QStringLiteral("EMISSION CALIBRATION STEP-1"),
            SameText(name, QStringLiteral("DorAveDisplay"))
                ? QStringLiteral("Place the Eye-One Display on a clean, flat, and opaque surface. ")
                : QStringLiteral("Remove the AMBIENT DIFFUSER if installed. Place the Eye-One Display 2 on a "
                                 "clean, flat, and opaque surface. "));
        code = DorAveMBS::Calibrate();
        whitePoint = true;
    }

    // The reading judges its own result; the device calibration on the CRT
    // is judged like any calibration.
    if (crtDisplay2) {
        if (!ShowWhitePointDialogs())
            return false;
        // Fetched after the dialogs, since the reading they lead to is what calibrates; taken
        // earlier, the code would belong to a previous run.
        code = GV::WP_CalReturnCode1;
    }
    // Code 2 is handled apart: the not-connected dialog replaces the boxes below, and by the
    // host's contract it empties the internal name.
    if (code == 2) {
        DriverHost::get().InstrumentNotConnected();
        return false;
    }
    if (code != 0) {
        // The wording follows the instrument preference, not the internal name. With a preference
        // that is neither of the two, no box appears and the false result alone reports the
        // failure.
        const bool eyeOne = menus::Shows(GV::PrefInstrument, menus::kEyeOneDisplay);
        const bool nonXrga = menus::Shows(GV::PrefInstrument, menus::kI1ProNonXrga);
        const QString who = eyeOne ? QStringLiteral("'Eye-One Display'") : QStringLiteral("'i1Pro/i1Pro 2 (non-XRGA)'");
        const QString info = QStringLiteral("You can check the instrument connection by clicking on the 'Info' button.");
        if (eyeOne || nonXrga) {
            // Code 3 points to the placement of the instrument, code 9 on the Eye-One Display to
            // the display type setting. Code 9 with the i1Pro falls to the last box, which prints
            // the number.
            if (code == 3)
                framework::MsgBox(QStringLiteral("The ") + who + QStringLiteral(" calibration is NOT successful!") +
                                  Blank() + QStringLiteral("Make sure the instrument is on its base, and retry."));
            else if (code == 9 && eyeOne)
                framework::MsgBox(QStringLiteral("The 'Eye-One Display' calibration is NOT successful! Please retry.") +
                                  Blank() +
                                  QStringLiteral("Is the 'Display type' (LCD or CRT) in the 'Info' dialog properly set?"));
            else
                framework::MsgBox(QStringLiteral("The ") + who +
                                  QStringLiteral(" calibration is NOT successful! Please retry (Error code: ") +
                                  QString::number(code) + QStringLiteral(").") + Blank() + info);
        }
        return false;
    }
    // The dialogs open only after the device calibration returned 0, so a failed first step ends
    // before them.
    if (whitePoint && !ShowWhitePointDialogs())
        return false;
    if ((crtDisplay2 || whitePoint) && !WhitePointCodeOk(2))
        return false;
    // The confirmation follows the mode the caller recorded, not the mode read.
    switch (GV::i1_measureMode) {
    // The numbers match those in CalStatus: 0 emission, 1 ambient, 2 reflectance, 3 flash. Another
    // value shows no box, and the result is still true.
    case 0: ShowEmissionResult(); break;
    case 1: framework::MsgBox(QStringLiteral("AMBIENT calibration successful!")); break;
    case 2: framework::MsgBox(QStringLiteral("REFLECTANCE calibration successful!")); break;
    case 3: framework::MsgBox(QStringLiteral("FLASH calibration successful!")); break;
    default: break;
    }
    return true;
}

// Returns true when a calibration is due and also when that cannot be found out, so doubt leads to
// a calibration. When the time is not a number, `count` keeps the caller's value.
bool CalStatus(int64_t& seconds, int64_t& count) {
    int64_t limit = 0;
    switch (GV::i1_measureMode) {
    case 0:
    case 1:
    case 3: limit = 1800; break;
    // Reflectance may go twice as long as the other modes before it is due. An unknown mode gets
    // 0, so one second is already too old.
    case 2: limit = 3600; break;
    default: limit = 0;
    }
    try {
        const std::optional<int64_t> time = StatusNumber(DorAveMBS::GetOption(QStringLiteral("LastCalibrationTime")));
        // The output holds the answer's number, 0 for one without a number.
        seconds = time.value_or(0);
        if (!time) {
            framework::MsgBox(QStringLiteral("The program cannot verify the last calibration time of the Eye-One."));
            return true;
        }
        // A negative time counts as due too. In emission mode 1800 is still accepted, while 1801
        // and -1 are due.
        const bool due = seconds > limit || seconds < 0;
        const std::optional<int64_t> n = StatusNumber(DorAveMBS::GetOption(QStringLiteral("LastCalibrationCounter")));
        count = n.value_or(0);
        if (!n) {
            framework::MsgBox(QStringLiteral(
                "The program cannot verify the number of measurements of the Eye-One since last calibration."));
            return true;
        }
        // Either limit is enough: 1801 measurements make a calibration due even one second after
        // the last one, while 1800 alone do not.
        return count > 1800 || due;
    } catch (const FunctionNotFound&) {
        return true;
    }
}

}  // namespace

}  // namespace instruments

namespace GlobalVariables {

bool i1MBS_checkDevice(const QString& entry, QString& message) {
    return instruments::CheckDevice(entry, message);
}

bool i1MBS_setDevice(const QString& mode, const QString& illuminant, const QString& observer,
                     QString& message) {
    return instruments::SetDevice(mode, illuminant, observer, message);
}

// Calibrate makes its library calls unguarded, so a missing function at any of them ends here with
// one box and a failed calibration, whatever steps were already done.
bool i1MBS_Cal() {
    try {
        return instruments::Calibrate();
    } catch (const FunctionNotFound& e) {
        framework::MsgBox(instruments::FunctionNotFoundText(e));
        return false;
    }
}

bool i1MBS_CalStatus(int64_t& seconds, int64_t& count) { return instruments::CalStatus(seconds, count); }

}  // namespace GlobalVariables
