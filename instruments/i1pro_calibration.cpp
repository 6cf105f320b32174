// Calibration and calibration status of the i1Pro / i1Pro 2 and the i1Pro 3,
// and the emission white-point step they share with the DorAve driver.

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "instruments/driver_host.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/spectro_texts.h"
#include "instruments/white_point.h"

namespace GV = GlobalVariables;
using platform::instrument_libs::FunctionNotFound;

namespace instruments {

namespace {

const QString kWhenReady =
    QStringLiteral("When ready, press the 'Return' or 'Enter' keys or close this message window.");

// Callers test these three codes before their own, so that a lost instrument gets the driver
// host's notice and not a box with an error code.
bool IsNotConnected(int64_t code) { return code == 1 || code == 12 || code == 52; }

void NotConnected() { DriverHost::get().InstrumentNotConnected(); }

QString Blank() { return kEOL + kEOL; }

// Cursor back to the standard pointer when the scope ends, also on an error.
struct StandardCursorAtEnd {
    // A destructor also runs while an exception unwinds, so a library call that throws cannot
    // leave the wait cursor showing. The scopes holding this object close before any result box is
    // opened.
    ~StandardCursorAtEnd() { StandardCursor(); }
};

}  // namespace

// Runs the location dialog and then, if needed, the patch dialog. The outcome comes back through
// the shared GV::WP_ and CalWPsuccess values, which JudgeWhitePoint reads next; the return value
// says only whether the user went through without cancelling.
bool ShowWhitePointDialogs() {
    // Only a reading sets these; a dialog closed without one must not leave
    // the previous reading's outcome behind.
    GV::WP_CalReturnCode1 = 0;
    GV::WP_CalReturnCode2 = 0;
    GV::CalWPsuccess = false;
    // The flag has to be lowered before the first dialog opens, because it is tested right after
    // that dialog closes. A cancel left from an earlier run would otherwise end this one.
    SetWhitePointCancelled(false);
    DriverHost::get().showWhitePointLocation();
    // Both conditions are read after the location dialog has closed, so a cancel there skips the
    // patch, and so does a WhitePointCalDisplay of 2.
    if (!WhitePointCancelled() && GV::WhitePointCalDisplay != 2)
        DriverHost::get().showWhiteCalPatch();
    // The flag is read again here, so a cancel in either dialog gives false.
    return !WhitePointCancelled();
}

// Second half of an emission calibration, run once the instrument itself is calibrated. A cancel
// returns false without any message, and the return codes are judged only when the dialogs were
// completed. notConnectedCode is the value of WP_CalReturnCode2 that the calling driver uses for a
// lost instrument; both i1Pro calibrations pass 1.
bool EmissionWhitePointStep(int notConnectedCode) {
    if (!ShowWhitePointDialogs())
        return false;
    return JudgeWhitePoint(notConnectedCode);
}

// True means that the instrument calibration stands, not that the white point succeeded. With a
// return code of 0 and CalWPsuccess false, the user sees the warning and the caller still gets
// true.
bool JudgeWhitePoint(int notConnectedCode) {
    if (!WhitePointCodeOk(notConnectedCode))
        return false;
    ShowEmissionResult();
    return true;
}

// Sorts WP_CalReturnCode2 into lost instrument, other failure and success. notConnectedCode must
// not be 0, because 0 is the success value and would then be reported as a lost instrument.
bool WhitePointCodeOk(int notConnectedCode) {
    // This test must stay ahead of the general one. With notConnectedCode 1, a code of 1 gives the
    // connection notice and keeps the instrument name, while a code of 5 clears the name and shows
    // the communication error.
    if (GV::WP_CalReturnCode2 == notConnectedCode) {
        NotConnected();
        return false;
    }
    if (GV::WP_CalReturnCode2 != 0) {
        // The name is emptied before the GUI update so that the refresh already finds no
        // instrument selected.
        GV::InstrumentNameInternal.clear();
        DriverHost::get().updatePeripheralGUI();
        framework::MsgBox(QStringLiteral("ERROR: Calibration could not be completed because of a "
                                         "communication problem with the instrument.") +
                          Blank() +
                          QStringLiteral("You should try to reconnect the instrument by selecting "
                                         "'Try to connect again...' in the 'Instrument' menu."));
        return false;
    }
    return true;
}

// CalWPsuccess was set to false before the dialogs, so dialogs that end without a reading and
// without a cancel lead to the warning, not to the success text.
void ShowEmissionResult() {
    if (GV::CalWPsuccess)
        framework::MsgBox(QStringLiteral("EMISSION calibration successful!"));
    else
        framework::MsgBox(QStringLiteral("WARNING: The basic instrument EMISSION calibration was "
                                         "successful but there was a serious problem with the White "
                                         "Point calibration!") +
                          Blank() + QStringLiteral("We recommend that you redo the calibration."));
}

namespace {

// ---- i1Pro / i1Pro 2 ----------------------------------------------------------

bool I1Pro2Calibrate(bool instructions) {
    // The name may carry the NoAmb suffix added by the device check, so it is searched for i1Pro2
    // instead of being compared as a whole.
    const bool pro2 = HasText(GV::InstrumentNameInternal, QStringLiteral("i1Pro2"));
    // The library is fetched before the handle is tested. If it cannot be found, the exception
    // goes up to Guarded and the user reads about the library, not about a missing instrument.
    auto lib = I1ProLibrary(false);
    if (GV::i1Pro2_Handle == 0) {
        NotConnected();
        return false;
    }
    const auto h = static_cast<uint64_t>(GV::i1Pro2_Handle);
    OptionAreas areas;
    areas.setCapacity();
    const QString modeKey = QStringLiteral("MeasurementMode");
    int64_t r = areas.query(*lib, h, modeKey);
    // The mode is copied out at once because areas is used again for the writes below, and the
    // text is needed later to choose and restore modes.
    const QString mode = areas.valueText();
    if (IsNotConnected(r)) {
        NotConnected();
        return false;
    }
    // An empty answer stops the calibration even when the query itself returned 0; the box then
    // shows error code 0.
    if (r != 0 || mode.isEmpty()) {
        framework::MsgBox(
            QStringLiteral("Calibration: Cannot read the i1Pro/i1Pro 2 'Measurement' mode (Error code: ") +
            QString::number(r) + QStringLiteral(").") + kEOL +
            QStringLiteral("The calibration is cancelled!") + kEOL +
            QStringLiteral("You can check the instrument connection by clicking on the 'Info' button."));
        return false;
    }
    const bool reflectance = SameText(mode, QStringLiteral("ReflectanceSpot")) ||
                             SameText(mode, QStringLiteral("DualReflectanceSpot"));
    const bool emission = SameText(mode, QStringLiteral("EmissionSpot"));
    const bool ambient = SameText(mode, QStringLiteral("AmbientLightSpot"));
    const bool flash = SameText(mode, QStringLiteral("AmbientLightScan"));
    // The title also serves as the mark of a known mode. For any other mode it stays empty,
    // Calibrate is not called, r stays 0 and the method ends with true and no message.
    QString title;
    if (reflectance)
        title = QStringLiteral("REFLECTANCE CALIBRATION");
    else if (emission)
        title = QStringLiteral("EMISSION CALIBRATION STEP-1");
    else if (ambient)
        title = QStringLiteral("AMBIENT CALIBRATION");
    else if (flash)
        title = QStringLiteral("FLASH CALIBRATION");

    r = 0;
    {
        StandardCursorAtEnd pointer;
        if (!title.isEmpty()) {
            if (instructions)
                framework::MsgBox(title + kEOL +
                                  QStringLiteral("Remove the AMBIENT DIFFUSER if installed. Place the "
                                                 "instrument on its BASE (white tile). ") +
                                  kWhenReady);
            WaitCursor();
            // The two ambient modes are calibrated as a pair, the partner first, so that the
            // device finishes in the mode it started in. From AmbientLightSpot the steps are:
            // select AmbientLightScan, calibrate, select AmbientLightSpot, calibrate. r then holds
            // the result of the last Calibrate.
            if (ambient || flash) {
                const QString partner = ambient ? QStringLiteral("AmbientLightScan") : QStringLiteral("AmbientLightSpot");
                const QString back = ambient ? QStringLiteral("AmbientLightSpot") : QStringLiteral("AmbientLightScan");
                if (areas.write(*lib, h, modeKey, partner) == 0) {
                    r = lib->Calibrate(h);
                    if (areas.write(*lib, h, modeKey, back) == 0)
                        r = lib->Calibrate(h);
                } else {
                    // When the partner mode cannot be selected, the current mode is still
                    // calibrated on its own.
                    r = lib->Calibrate(h);
                }
            } else {
                r = lib->Calibrate(h);
            }
        }
    }
    if (IsNotConnected(r)) {
        NotConnected();
        return false;
    }
    const QString failed = QStringLiteral("The 'i1Pro/i1Pro 2 (XRGA)' calibration is NOT successful!");
    if (r == 13) {
        framework::MsgBox(failed + Blank() + QStringLiteral("Make sure the instrument is on its base, and retry."));
        return false;
    }
    if (r == 53) {
        framework::MsgBox(failed + Blank() +
                          QStringLiteral("There is a USB power problem; make sure your USB connection "
                                         "provides sufficient power. You can also try another USB cable."));
        return false;
    }
    if (r == 54) {
        framework::MsgBox(failed + Blank() +
                          QStringLiteral("Make sure the instrument is on its base and that the white "
                                         "tile is visible, and retry."));
        return false;
    }
    // Catches what the tests above did not name. Codes 13, 53 and 54 have their own advice, so
    // only the remaining ones are shown by number.
    if (r != 0) {
        framework::MsgBox(QStringLiteral("The 'i1Pro/i1Pro 2 (XRGA)' calibration is NOT successful (Error code: ") +
                          QString::number(r) + QStringLiteral(").") + Blank() + QStringLiteral("Please retry."));
        return false;
    }
    // Reached only with r at 0. The result of the write is not looked at, so a device that refuses
    // the option still counts as calibrated.
    areas.write(*lib, h, QStringLiteral("SimulateLampRestore"), QStringLiteral("0"));
    // While the instrument is still on its tile, an i1Pro 2 also gets its other reflectance mode
    // calibrated: ReflectanceSpot is followed by DualReflectanceSpot, and the reverse. This comes
    // after the user's own mode has passed and does not affect the return value. The original mode
    // is written back, or later measurements would run in the partner mode.
    if (pro2 && reflectance) {
        StandardCursorAtEnd pointer;
        WaitCursor();
        const QString partner = SameText(mode, QStringLiteral("ReflectanceSpot"))
                                    ? QStringLiteral("DualReflectanceSpot")
                                    : QStringLiteral("ReflectanceSpot");
        if (areas.write(*lib, h, modeKey, partner) == 0) {
            lib->Calibrate(h);
            areas.write(*lib, h, modeKey, mode);
        }
    }
    // For emission, the tile calibration is only step 1, so no success box is shown here and the
    // white-point step decides the result.
    if (emission)
        return EmissionWhitePointStep(1);
    const QString diffuser = QStringLiteral("Now mount the AMBIENT DIFFUSER on the instrument and remove its BLACK CAP. ");
    // Without instructions a reflectance calibration ends silently. The ambient and flash boxes
    // appear in either case, because the user has to mount the diffuser before measuring.
    if (reflectance && instructions)
        framework::MsgBox(QStringLiteral("REFLECTANCE calibration successful!"));
    else if (ambient)
        framework::MsgBox(QStringLiteral("AMBIENT calibration successful!") + Blank() + diffuser);
    else if (flash)
        framework::MsgBox(QStringLiteral("FLASH calibration successful!") + Blank() + diffuser);
    return true;
}

// ---- i1Pro 3 -------------------------------------------------------------------

struct Pro3Mode {
    // Compared with the device's MeasurementMode answer to pick the row.
    const char* value;
    const char* label;
    const char* title;
    // Start of a sentence that the prompt completes with the model name and the words about the
    // base, so it must end in "Place the " with the trailing space.
    const char* head;
    // Null for the modes whose closing step is coded in I1Pro3Calibrate. A new row may leave it
    // null only if it also gets its own branch there, since the last branch prints this text.
    const char* success;
};

const Pro3Mode kPro3Modes[] = {
    {"ReflectanceSpot", "Reflectance Spot", "REFLECTANCE CALIBRATION",
     "Mount the STANDARD HEAD. Place the ", "REFLECTANCE calibration successful!"},
    {"ReflectanceM3Spot", "M3 Reflectance Spot", "REFLECTANCE CALIBRATION (M3)",
     "Mount the M3 (Polarizer) HEAD. Place the ", "M3 REFLECTANCE calibration successful!"},
    {"EmissionSpot", "Emission Spot", "EMISSION CALIBRATION STEP 1",
     "Mount the STANDARD HEAD. Place the ", nullptr},
    {"AmbientLightSpot", "Ambient Spot", "AMBIENT CALIBRATION",
     "Remove the AMBIENT HEAD if installed. Place the ", nullptr},
};

// Gives the advice that follows the error code in the failure box. Codes 21, 22 and 53 take their
// wording from Pro3TriggerLine; a code without a case gets the plain retry line.
QString Pro3FailureLine(int64_t code) {
    switch (code) {
    case 13:
    case 24:
    case 54:
        return QStringLiteral("Make sure the instrument is on its base, with the white tile visible, and retry.");
    case 21:
    case 22:
    case 53:
        return Pro3TriggerLine(code);
    default:
        return QStringLiteral("Please retry.");
    }
}

// The mode already set in the device decides what is calibrated. The polarizer argument does not
// select M3; it only adds the check that the instrument supports it.
bool I1Pro3Calibrate(bool polarizer) {
    auto lib = I1ProLibrary(true);
    if (GV::i1Pro3_Handle == 0) {
        NotConnected();
        return false;
    }
    const auto h = static_cast<uint64_t>(GV::i1Pro3_Handle);
    OptionAreas areas;
    areas.setCapacity();
    int64_t r = areas.query(*lib, h, QStringLiteral("MeasurementMode"));
    const QString mode = areas.valueText();
    if (IsNotConnected(r)) {
        NotConnected();
        return false;
    }
    if (r != 0 || mode.isEmpty()) {
        framework::MsgBox(
            QStringLiteral("Calibration: Cannot read the instrument 'Measurement' mode (Error code: ") +
            QString::number(r) + QStringLiteral(").") + kEOL +
            QStringLiteral("The calibration is cancelled!") + kEOL +
            QStringLiteral("You can check the instrument connection by clicking on the 'Info' button."));
        return false;
    }
    const QString m0m1m2 = QStringLiteral("Try to calibrate the instrument in the M0/M1/M2 conditions.");
    if (polarizer) {
        areas.setCapacity();
        const int64_t p = areas.query(*lib, h, QStringLiteral("HasPolarizer"));
        // Only a successful query answering "0" means that there is no polarizer. A failed query
        // is reported separately below, and any other answer lets the calibration go on.
        if (p == 0 && SameText(areas.valueText(), QStringLiteral("0"))) {
            framework::MsgBox(QStringLiteral("Calibration: This instrument DOES NOT SUPPORT the M3 POLARIZER.") +
                              kEOL + QStringLiteral("The calibration is cancelled!") + kEOL + m0m1m2);
            return false;
        }
        if (p != 0) {
            framework::MsgBox(
                QStringLiteral("Calibration: Cannot check if the instrument supports the M3 POLARIZER (Error code: ") +
                QString::number(p) + QStringLiteral(").") + kEOL +
                QStringLiteral("The calibration is cancelled!") + kEOL + m0m1m2);
            return false;
        }
    }
    // Used in the messages only. A name without i1Pro3(SA) is shown as the Plus model.
    const QString model = HasText(GV::InstrumentNameInternal, QStringLiteral("i1Pro3(SA)"))
                              ? QStringLiteral("i1Pro 3")
                              : QStringLiteral("i1Pro 3 Plus");
    // Stays null for a mode outside the table. No prompt is shown and Calibrate is not called
    // then, so r remains 0 and the method returns true further down.
    const Pro3Mode* entry = nullptr;
    for (const Pro3Mode& m : kPro3Modes)
        if (SameText(mode, QLatin1String(m.value)))
            entry = &m;
    r = 0;
    {
        StandardCursorAtEnd pointer;
        if (entry) {
            framework::MsgBox(QLatin1String(entry->title) + kEOL + QLatin1String(entry->head) + model +
                              QStringLiteral(" on its BASE (white tile). ") + kWhenReady);
            WaitCursor();
            r = lib->Calibrate(h);
        }
    }
    if (IsNotConnected(r)) {
        NotConnected();
        return false;
    }
    // entry can be used here without a test, because r leaves 0 only in the block that requires an
    // entry.
    if (r != 0) {
        framework::MsgBox(QStringLiteral("The ") + model + QStringLiteral(" < ") + QLatin1String(entry->label) +
                          QStringLiteral(" > calibration is NOT successful (Error code: ") +
                          QString::number(r) + QStringLiteral(").") + Blank() + Pro3FailureLine(r));
        return false;
    }
    if (!entry)
        return true;
    if (SameText(mode, QStringLiteral("EmissionSpot")))
        return EmissionWhitePointStep(1);
    if (SameText(mode, QStringLiteral("AmbientLightSpot")))
        framework::MsgBox(QStringLiteral("AMBIENT calibration successful!") + Blank() +
                          QStringLiteral("Now mount the AMBIENT HEAD on the instrument. "));
    else
        framework::MsgBox(QLatin1String(entry->success));
    return true;
}

// ---- status ---------------------------------------------------------------------

int64_t Pro2Limit() {
    const QString& name = GV::InstrumentNameInternal;
    const bool pro2 = SameText(name, QStringLiteral("i1Pro2"));
    const bool pro2NoAmb = SameText(name, QStringLiteral("i1Pro2NoAmb"));
    // Limits are in seconds and depend on the exact name, so the NoAmb variant can differ: in mode
    // 1 an i1Pro2 has 14400 (4 hours) but an i1Pro2NoAmb has 1800 (30 minutes). An unlisted mode
    // gives 0, which makes a calibration due after the first second.
    switch (GV::i1_measureMode) {
    case 0: return (pro2 || pro2NoAmb) ? 3600 : 1800;
    case 1: return pro2 ? 14400 : 1800;
    case 2: return (pro2 || pro2NoAmb) ? 7200 : 3600;
    case 3: return pro2 ? 3600 : 1800;
    default: return 0;
    }
}

// Modes 0 and 2 allow 43200 seconds (12 hours) whatever the name. Modes 1 and 3 allow 2678400 (31
// days), but only for the two exact names; a name with the NoAmb suffix gets 0.
int64_t Pro3Limit() {
    const QString& name = GV::InstrumentNameInternal;
    switch (GV::i1_measureMode) {
    case 0:
    case 2: return 43200;
    case 1:
    case 3:
        return (SameText(name, QStringLiteral("i1Pro3(LA)")) || SameText(name, QStringLiteral("i1Pro3(SA)")))
                   ? 2678400
                   : 0;
    default: return 0;
    }
}

// Returns true when a calibration is due, and doubtful cases count as due. The outputs are filled
// step by step: with no open handle neither is written, and without a readable time count is left
// as it was, so callers should set both beforehand.
bool CalStatus(bool pro3, int64_t& seconds, int64_t& count) {
    const QString dev = pro3 ? QStringLiteral("i1Pro 3") : QStringLiteral("i1Pro/i1Pro 2");
    const QString noTime = QStringLiteral("The program cannot verify the last calibration time of the %1.").arg(dev);
    const QString noCount =
        QStringLiteral("The program cannot verify the number of measurements of the %1 since last calibration.").arg(dev);
    const int64_t limit = pro3 ? Pro3Limit() : Pro2Limit();
    const int64_t handle = I1ProHandle(pro3);
    try {
        auto lib = I1ProLibrary(pro3);
        if (handle == 0)
            return true;  // nothing open: calibrate, which reports the instrument
        OptionAreas areas;
        areas.setCapacity();
        // A failed query or an answer that is not a number reads as "calibration due".
        int64_t r = areas.query(*lib, static_cast<uint64_t>(handle), QStringLiteral("TimeSinceLastCalibration"));
        // The output holds the answer's number, 0 for one without a number.
        std::optional<int64_t> time = r == 0 ? StatusNumber(areas.valueText()) : std::nullopt;
        seconds = time.value_or(0);
        if (!time) {
            framework::MsgBox(noTime);
            return true;
        }
        // The limit itself is still allowed: with 3600, a time of 3600 passes and 3601 is over. A
        // negative time also counts as over. The verdict is kept until the count has been read, so
        // that both outputs are filled.
        const bool timeOver = seconds > limit || seconds < 0;
        r = areas.query(*lib, static_cast<uint64_t>(handle), QStringLiteral("MeasureCount"));
        std::optional<int64_t> n = r == 0 ? StatusNumber(areas.valueText()) : std::nullopt;
        count = n.value_or(0);
        if (!n) {
            framework::MsgBox(noCount);
            return true;
        }
        // This 1800 is a number of measurements, unrelated to the time limits: 1800 is accepted
        // and 1801 makes a calibration due.
        return count > 1800 || timeOver;
    } catch (const FunctionNotFound&) {
        return true;  // the calibration that follows reports the missing library
    }
}

template <class F>
bool Guarded(F&& calibrate) {
    // Turns a missing library or function into a message and a false result, so FunctionNotFound
    // does not reach the callers of the public functions. Other exceptions pass through.
    try {
        return calibrate();
    } catch (const FunctionNotFound& e) {
        // The exception may come from a place where no StandardCursorAtEnd was active, so the
        // pointer is reset before the box opens.
        StandardCursor();
        framework::MsgBox(FunctionNotFoundText(e));
        return false;
    }
}

}  // namespace

}  // namespace instruments

namespace GlobalVariables {

// False covers a failure, a cancelled white-point step and a missing library alike; apart from the
// cancel, the user has already been told.
bool i1Pro2_Cal(bool instructions) {
    return instruments::Guarded([&] { return instruments::I1Pro2Calibrate(instructions); });
}

bool i1Pro3_Cal(bool polarizer) {
    return instruments::Guarded([&] { return instruments::I1Pro3Calibrate(polarizer); });
}

// The sense is the reverse of the calibration functions: true here asks for a calibration, whereas
// true from i1Pro2_Cal means that it went through.
bool I1Pro2_CalStatus(int64_t& seconds, int64_t& count) {
    return instruments::CalStatus(false, seconds, count);
}

bool I1Pro3_CalStatus(int64_t& seconds, int64_t& count) {
    return instruments::CalStatus(true, seconds, count);
}

}  // namespace GlobalVariables
