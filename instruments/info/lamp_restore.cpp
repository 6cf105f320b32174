/*
 * Finds out whether an i1Pro or i1Pro 2 restored its lamp, by timing a calibration with the
 * PrecisionCalibration option switched on. Run refuses other instruments, asks and warns the user,
 * sets the device to a reflectance mode, then reads the clock on both sides of the calibration. A
 * duration above kLampRestoreSeconds is reported as a restore. A guard object puts the option back
 * when Run leaves, by return or by exception. Each path returns false, so the outcome reaches the
 * user through the message boxes alone.
 */
#include "instruments/info/lamp_restore.h"

#include "colour/global_variables.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/main_window_link.h"
#include "instruments/not_connected.h"
#include "platform/instrument_libs/simulated_instruments.h"

#include <QElapsedTimer>

namespace GV = GlobalVariables;
using namespace framework;
using platform::instrument_libs::FunctionNotFound;
using platform::instrument_libs::LibraryRegistry;
using platform::instrument_libs::SimulatedInstruments;

namespace instruments::info {

namespace {

class SystemClock : public LampRestoreClock {
public:
    // Simulated instruments bring their own clock, so a simulated calibration is timed in
    // simulated seconds. Otherwise the time counts from the first call; only the difference
    // between two readings means anything.
    double Seconds() override {
        if (auto* sim = dynamic_cast<SimulatedInstruments*>(LibraryRegistry::bound()))
            return static_cast<double>(sim->now());
        static QElapsedTimer started = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return static_cast<double>(started.nsecsElapsed()) / 1e9;
    }
};

const QString kTitle = QStringLiteral("i1Pro / i1Pro 2 lamp restore");

// Sets "PrecisionCalibration" on the instrument; the status is not looked at.
void SetPrecisionCalibration(const QString& value) {
    OptionAreas areas;
    areas.write(*I1ProLibrary(false), static_cast<uint64_t>(GV::i1Pro2_Handle),
                QStringLiteral("PrecisionCalibration"), value);
}

// Once set, "PrecisionCalibration" goes back to "0" on every way out.
class PrecisionCalibrationOff {
public:
    ~PrecisionCalibrationOff() {
        if (!armed)
            return;
        // A destructor is noexcept by default, so a FunctionNotFound leaving it would end the
        // program.
        try {
            SetPrecisionCalibration(QStringLiteral("0"));
        } catch (const FunctionNotFound&) {
            // The library lost the function meanwhile: nothing to reset.
        }
    }
    bool armed = false;
};

bool Run() {
    const QString code = GV::InstrumentNameInternal;
    const bool pro2 = SameText(code, QStringLiteral("i1Pro2")) || SameText(code, QStringLiteral("i1Pro2NoAmb"));
    const bool pro = SameText(code, QStringLiteral("i1Pro")) || SameText(code, QStringLiteral("i1ProNoAmb"));
    // Tested before the driver codes, since an empty name matches none of them and would get the
    // driver refusal instead.
    if (code.isEmpty()) {
        GV::InstrumentNotConnected();
        return false;
    }
    // Only the XRGA driver's four codes can be checked; the DorAve plugin's
    // (and any other) get the refusal.
    if (!pro && !pro2) {
        MsgBox(QStringLiteral("Lamp restore can be checked and performed only when using the 'i1Pro / i1Pro 2 "
                              "(XRGA)' instrument driver!"));
        return false;
    }

    CautionDialog dialog;
    dialog.title = kTitle;
    Beep();
    dialog.icon = PromptIcon::Question;
    dialog.actionCaption = QStringLiteral("Check!");
    dialog.cancelCaption = StandardCancelCaption();
    dialog.message = QStringLiteral("This function calibrates the instrument and checks the lamp condition.") + kEOL +
                     QStringLiteral("Restoring standard lamp conditions is infrequently necessary. ") + kEOL +
                     QStringLiteral("Please leave the instrument on its BASE (white tile) during the process.") +
                     kEOL + QStringLiteral("If required, restoring will take about two (2) minutes!");
    dialog.explanation = QStringLiteral("Do you want to perform the check?");
    if (ShowCaution(dialog) == PromptButton::Cancel)
        return false;

    // Raised before the device is touched; Run itself does not lower it, whichever way it ends.
    GV::InstrumentCalRequired = true;
    // Lives until Run returns. It is made before reset, so on leaving the option is put back first
    // and this object goes after that.
    TimerPause pause(MainWindowLink::get().keyPollTimer());
    Beep();
    dialog.icon = PromptIcon::Caution;
    dialog.actionCaption = QStringLiteral("OK");
    // The dialog object is used again, so the question's Cancel caption has to go; the answer to
    // this second box is not looked at.
    dialog.cancelCaption.clear();
    dialog.alternateCaption.clear();
    const QString tail = QStringLiteral("If restore is not required, the procedure should stop in less than 10 "
                                        "seconds. ") +
                         kEOL + QStringLiteral("DO NOT remove the instrument from its BASE (white tile) during the "
                                               "process.");
    dialog.message = (pro2 ? QStringLiteral("WARNING: If lamp restore is required, you will see a series of "
                                            "yellow-green flashes on the instrument at the beginning and end of "
                                            "the 2 minutes procedure.")
                           : QStringLiteral("WARNING: If lamp restore is required, you will not get a "
                                            "confirmation message until the 2 minutes procedure is completed.")) +
                     kEOL + tail;
    dialog.explanation = QStringLiteral("Click 'OK' to start the check procedure.");
    ShowCaution(dialog);

    // With the filter text "1" both models measure ReflectanceSpot in M2. Without it an i1Pro 2
    // takes DualReflectanceSpot and an i1Pro ReflectanceSpot, both in M0.
    const bool m2 = GV::Instrument_UVfilter == QLatin1String("1");
    const QString mode = pro2 && !m2 ? QStringLiteral("DualReflectanceSpot") : QStringLiteral("ReflectanceSpot");
    const QString condition = m2 ? QStringLiteral("M2") : QStringLiteral("M0");
    QString message;
    if (!GV::i1Pro2_setDevice(mode, condition, QStringLiteral("D50"), QStringLiteral("TwoDegree"), message)) {
        MsgBox(message + kEOL + QStringLiteral("The lamp restore check cannot proceed!") + kEOL +
               QStringLiteral("Check the instrument connection with the 'Info' button."));
        return false;
    }
    // Recorded once the device has accepted the mode; 2 is the value for which PageFor picks the
    // PR pages.
    GV::i1_measureMode = 2;

    PrecisionCalibrationOff reset;
    // Armed before the write, so the reset also runs if the write itself throws.
    reset.armed = true;
    SetPrecisionCalibration(QStringLiteral("1"));
    // Read after the option is written, so only the calibration counts.
    const double start = LampRestoreClock::get().Seconds();
    if (!GV::i1Pro2_Cal(false)) {
        MsgBox(QStringLiteral("The lamp restore check was not done because calibration failed!"));
        return false;
    }
    const double elapsed = LampRestoreClock::get().Seconds() - start;
    if (elapsed > kLampRestoreSeconds)
        MsgBox(QStringLiteral("A lamp restore was performed on the instrument!"));
    else
        MsgBox(QStringLiteral("A lamp restore was not required!") + kEOL +
               QStringLiteral("You may want to check again in a few weeks."));
    return false;
}

}  // namespace

LampRestoreClock& LampRestoreClock::defaultBinding() {
    static SystemClock clock;
    return clock;
}

bool LampRestore() {
    try {
        return Run();
    } catch (const FunctionNotFound& e) {
        // The stack is unwound by now, so the option reset has been tried before this box opens.
        MsgBox(FunctionNotFoundText(e));
        return false;
    }
}

}  // namespace instruments::info
