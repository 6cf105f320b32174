// The measuring roads of the ISO 3664+ window: "Test" (one reading with an
// i1Pro-family spectrophotometer), "Calibrate", tune mode and the "Take all"
// series with its key poll, progress and end.
//
// At most one of the three key polls runs: the main window's TimerTools,
// the series' TimerTakeAll and the tune timer. "Test" switches all three off
// and, when the reading went through, starts the one of the series mode
// (ResumePoll); its failures end that mode. Calibrate and the refusals and
// Cancel of a series start give the main window's poll back the mode it had.

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/not_connected.h"
#include "instruments/spectro_calibration.h"
#include "instruments/reading_start.h"
#include "instruments/spectro_calls.h"
#include "instruments/spectro_reading.h"
#include "instruments/spectro_texts.h"
#include "instruments/white_point.h"
#include "platform/desktop.h"
#include "shell/main_window_host.h"
#include "tools/iso3664/iso_take_five.h"
#include "tools/iso3664/iso_targets.h"
#include "tools/iso3664/iso_tune_set.h"
#include "tools/iso3664/iso_window.h"

#include "framework/instance.h"
#include "framework/named_colours.h"

#include <array>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;
using instruments::SpectroFamily;

namespace {

using namespace framework::colours;

const QString kEOL = QStringLiteral("\n");

// The set-up of a reading: ambient light for the print tests, emission
// otherwise; the series start names the illuminant "D50", "Test" "Emission".
instruments::SpectroSetting settingFor(SpectroFamily family, bool ambient, const QString& illuminant) {
    // The two driver families use different mode names for the same kind of reading, so the family
    // is needed as well as the kind of light. measureMode carries the kind onwards: later code
    // takes 0 as emission when it decides whether a white point is required.
    instruments::SpectroSetting s;
    if (family == SpectroFamily::DorAve)
        s.mode = ambient ? QStringLiteral("SingleAmbientLight") : QStringLiteral("SingleEmission");
    else
        s.mode = ambient ? QStringLiteral("AmbientLightSpot") : QStringLiteral("EmissionSpot");
    s.condition = QStringLiteral("Emissive");
    s.illuminant = illuminant;
    s.observer = QStringLiteral("TwoDegree");
    s.measureMode = ambient ? 1 : 0;
    return s;
}

// Indexed by position: 0 is the centre, then the rows follow from left to right, so 5 is
// "Middle-Right". The order must match the ISO_posSel buttons, which ISO_TakeAllUpdate picks with
// the same index.
const char* const kPositionNames[] = {"Center",      "Upper-Left",   "Upper-Middle", "Upper-Right", "Middle-Left",
                                      "Middle-Right", "Lower-Left",  "Lower-Middle", "Lower-Right"};

// Shared by the start of a series and by a calibration that falls due within one, so both end in
// the same words.
QString seriesCalibrationFailedText() {
    return QStringLiteral("Because calibration was not successful, the 'Take all' sequence is cancelled!");
}

// An index outside 0 to 8 gives an empty text instead of reading past the table.
QString positionName(int p) { return p >= 0 && p < 9 ? QString::fromLatin1(kPositionNames[p]) : QString(); }

}  // namespace

// ---- "Test" -----------------------------------------------------------------------

void ISO3664::ISO_getData_Action() {
    // The timer actions of the tune mode and the series push this very button. A tick while a
    // message box is open below would therefore start a second reading inside this one.
    setPoll(Timer::Mode::Off);
    TimerTakeAll().SetRunMode(Timer::Mode::Off);
    ISO_TuneTimer().SetRunMode(Timer::Mode::Off);
    // The run keeps the poll off itself and gives it back as it ends.
    const instruments::ReadingStart reading = instruments::BeginReading(nullptr);
    if (!reading) {
        ISO_TakeAllReset();
        return;
    }
    enum class Mode { Tune, TakeAll, Single };
    // Worked out afresh at each call, because the callbacks below run later and must see the mode
    // that holds then. Tune is asked first, the same order as in ResumePoll.
    auto mode = [this] { return TuneRunning() ? Mode::Tune : ISO_TFmode > 0 ? Mode::TakeAll : Mode::Single; };
    // Every failure ends the run in the words of the series mode.
    auto fail = [&](const QString& tune, const QString& takeAll, const QString& single) {
        switch (mode()) {
        case Mode::Tune:
            if (!tune.isEmpty())
                MsgBox(tune);
            // The push runs ISO_TuneButton_Action, which finds the tune mode running, stops its
            // timer, starts the main window's poll and resets the buttons. That is why this case
            // has no setPoll of its own.
            ISO_TuneButton().Push();
            break;
        case Mode::TakeAll:
            MsgBox(takeAll);
            // The reset does not touch the timers, so the main window's poll has to be started
            // separately after it.
            ISO_TakeAllReset();
            setPoll(Timer::Mode::Multiple);
            break;
        case Mode::Single:
            if (!single.isEmpty())
                MsgBox(single);
            setPoll(Timer::Mode::Multiple);
            break;
        }
    };
    // Adds the sentence about the ended mode to one error text; a single reading shows the error
    // alone.
    auto readingError = [&](const QString& e) {
        fail(e + kEOL + QStringLiteral("The 'Tune' mode will be stopped."),
             e + kEOL + QStringLiteral("The 'Take all' mode will be stopped."), e);
    };
    const SpectroFamily family = reading.spectro();
    if (family == SpectroFamily::None) {
        // A colorimeter takes no spectrum here; the window gates it out.
        ResumePoll();
        return;
    }
    // The final mark of the tune messages for set-up and calibration: a full stop for the DorAve
    // family, an exclamation mark otherwise.
    const QString bang = family == SpectroFamily::DorAve ? QStringLiteral(".") : QStringLiteral("!");
    instruments::ReadingCalibration step;
    step.placeAgain = QStringLiteral("Now position the instrument to make your measurement. Click OK when ready.");
    step.setUpFailed = [&](const QString& m) {
        fail(m + kEOL + QStringLiteral("The measurement is cancelled and the 'Tune' mode will be stopped") + bang,
             m + kEOL + QStringLiteral("The measurement is cancelled and the 'Take all' mode will be stopped."),
             instruments::SetUpFailureText(m, QStringLiteral("The measurement is cancelled!")));
    };
    step.calibrationFailed = [&] {
        // A white point the user called off is no failed calibration.
        if (instruments::WhitePointCancelled())
            fail(QStringLiteral("The 'Tune' mode will be stopped") + bang,
                 QStringLiteral("The 'Take all' mode will be stopped."), QString());
        else
            fail(QStringLiteral("Because calibration was not successful, the 'Tune' mode will be stopped") + bang,
                 QStringLiteral("Because calibration was not successful, the 'Take all' mode will be stopped."),
                 QString());
    };
    // The first two entries of the test list are the ambient ones. Calibrate_Action builds its
    // setting in the same way, so both buttons set the instrument up alike.
    const instruments::SpectroSetting setting =
        settingFor(family, ISO_testSel().ListIndex() < 2, QStringLiteral("Emission"));
    // A series stands on its white point, as its start does: a calibration
    // that falls due during the series and whose white-point reading fails
    // (the calibration warned and kept its basic step) ends the series in the
    // start's words and leaves the calibration state as it was. A white point
    // called off fails the calibration itself (calibrationFailed).
    const bool calRequired = GV::InstrumentCalRequired;
    // The callback cannot leave this method by itself. It raises this flag, and the check after
    // CalibrateForReading ends the run.
    bool whiteFailed = false;
    // Cleared first, so that a white point called off in an earlier calibration is not taken for
    // one called off now.
    instruments::SetWhitePointCancelled(false);
    step.calibrated = [&] {
        if (mode() == Mode::TakeAll &&
            ((setting.measureMode == 0 && !GV::CalWPsuccess) || (ISO_test == 3 && GV::WhitePointCalPos.isEmpty()))) {
            // Puts back the value saved before the calibration began, so a calibration that was
            // due is still due at the next attempt.
            GV::InstrumentCalRequired = calRequired;
            whiteFailed = true;
            return;
        }
        MsgBox(step.placeAgain);
    };
    // The messages and the end of the mode are handled by the callbacks of step, so a failure
    // needs nothing more here.
    if (!instruments::CalibrateForReading(family, setting, step))
        return;
    if (whiteFailed) {
        // The flag is raised in the series mode alone, so the texts for the other two modes can
        // stay empty.
        fail(QString(), seriesCalibrationFailedText(), QString());
        return;
    }
    // Takes the old verdict off the position's light before the reading starts, so that it does
    // not stand beside a measurement still in progress or one that fails.
    if (ISO_test < 3) {
        ISO_Status(ISO3x3_position).SetFillColor(iso::kLightNone);
        ISO_Status(ISO3x3_position).Refresh();
    }
    const instruments::SpectroCalls calls(family);
    instruments::SpectroBuffer buffer{};
    // Filled by a driver call that could not be made. A text here is an error by itself, and it is
    // tested before the returned code because that code then says nothing.
    QString missing;
    instruments::TriggerTelling tell;
    tell.missing = &missing;
    // The instrument went: the modes end and every poll stays off.
    tell.lost = [&] {
        if (mode() == Mode::Tune)
            ISO_TuneReset();
        else if (mode() == Mode::TakeAll)
            ISO_TakeAllReset();
    };
    tell.failed = [&](int64_t code) {
        const bool pro3 = family == SpectroFamily::Pro3;
        readingError(instruments::AmbientTriggerFailureText(pro3, code, instruments::InitiateFailureText(pro3, code)));
    };
    const instruments::Triggered triggered = instruments::TriggerReading(calls, tell);
    // Covers the failure that comes with a text instead of an error code; tell.failed above words
    // the one that has a code.
    if (triggered == instruments::Triggered::Failed && !missing.isEmpty())
        readingError(missing);
    if (triggered != instruments::Triggered::Taken)
        return;
    const int64_t read = calls.ReadSpectrum(buffer, missing);
    if (!missing.isEmpty()) {
        readingError(missing);
        return;
    }
    if (read != 0) {
        readingError(QStringLiteral("Cannot get spectral data from the instrument (Error code: ") +
                     QString::number(read) + QStringLiteral(")."));
        return;
    }
    // ISO_input takes no argument: it reads the 36 values from this global vector, so they must be
    // in place before the call.
    for (int i = 0; i < 36; ++i)
        GV::spectrumVector(i) = static_cast<double>(buffer[static_cast<size_t>(i)]);
    ISO_input();
    // Must follow ISO_input, which may advance or end the series. After the ninth of nine
    // readings, "Yes" sets ISO_TFmode to 0 and the main window's poll starts; "No" leaves the mode
    // on and the series poll starts. A reading that ISO_input refuses also comes through here, so
    // it can be repeated.
    ResumePoll();
}

// ---- "Calibrate" ---------------------------------------------------------------------

void ISO3664::Calibrate_Action() {
    instruments::CalibrateButton button;
    // The poll gets back the mode it had: in a series it stays with the series.
    button.keyPoll = shell::MainWindowHost::get().TimerTools();
    // Given as a function because the family is not known here; the setting is built once
    // PressCalibrate passes it in.
    button.setting = [this](SpectroFamily family) {
        return settingFor(family, ISO_testSel().ListIndex() < 2, QStringLiteral("Emission"));
    };
    instruments::PressCalibrate(button);
}

// ---- tune mode ---------------------------------------------------------------------------

void ISO3664::ISO_TuneButton_Action() {
    // The same button starts and stops the mode. ISO_TuneReset only restores the controls, so the
    // two polls are exchanged here first.
    if (TuneRunning()) {
        ISO_TuneTimer().SetRunMode(Timer::Mode::Off);
        setPoll(Timer::Mode::Multiple);
        ISO_TuneReset();
        return;
    }
    if (GV::InstrumentNameInternal.isEmpty()) {
        GV::InstrumentNotConnected();
        return;
    }
    // The tune timer takes over from the key poll; the dialog's Cancel gives it back.
    setPoll(Timer::Mode::Off);
    Create<ISO_TuneSet>()->ShowModal();
}

// Gives the window back its controls after tuning and leaves the timers alone. The callers decide
// about those: the stop button starts the main window's poll, while a lost instrument leaves every
// poll off.
void ISO3664::ISO_TuneReset() {
    ISO_testSel().SetEnabled(true);
    PushButton& tune = ISO_TuneButton();
    tune.SetCaption(QStringLiteral("Tune"));
    tune.SetWidth(63);
    tune.SetLeft(195);
    ISO_getData().SetVisible(true);
    ISO_loadData().SetVisible(true);
    Calibrate().SetEnabled(true);
    for (int i = 0; i < 3; ++i)
        ISO_TakeALL(i).SetEnabled(true);
}

// ISO_getData_Action switches this timer off on entry and ResumePoll switches it on again
// afterwards, so tune readings follow one another and do not overlap.
void ISO3664::ISO_TuneTimer_Action() { ISO_getData().Push(); }

// ---- the "Take all" series ----------------------------------------------------------------

void ISO3664::ISO_TakeALL_Action(int) {
    // Starts a series or, when one is running, offers to stop it. A start goes through set-up,
    // calibration if needed and a confirmation, and changes the position, mode and controls only
    // after "Continue".
    CautionDialog d;
    d.icon = PromptIcon::Caution;
    // The caption is the sign of a running series. Button 0 is tested whichever one was pushed,
    // because both ways of starting rename it while the tests below 3 leave the other two alone.
    if (ISO_TakeALL(0).Caption() == QLatin1String("Stop all")) {
        Beep();
        d.message = QStringLiteral("Are you sure you want to STOP the 'Take all' sequence?");
        d.actionCaption = QStringLiteral("Yes");
        d.alternateCaption = QStringLiteral("No");
        // Only "Yes" stops: Escape and the close box keep the series going.
        d.escapeIsAlternate = true;
        if (ShowCaution(d) == PromptButton::Action) {
            ISO_TakeAllReset();
            TimerTakeAll().SetRunMode(Timer::Mode::Off);
            setPoll(Timer::Mode::Multiple);
        } else if (ISO_TFmode == 2) {
            // A series on an attached display started with these buttons disabled; "No" returns
            // them to that state.
            for (int i = 0; i < 3; ++i)
                ISO_TakeALL(i).SetEnabled(false);
        }
        return;
    }
    // The main window's poll rests for the whole series; a refusal or
    // Cancel gives it back the mode it had.
    const Timer::Mode before = pollMode();
    setPoll(Timer::Mode::Off);
    // An empty text restores the poll without a message, which suits a user who has just
    // cancelled.
    auto refuse = [&](const QString& text) {
        if (!text.isEmpty())
            MsgBox(text);
        setPoll(before);
    };
    const SpectroFamily family = instruments::PreferredSpectro();
    if (family != SpectroFamily::None) {
        const instruments::SpectroSetting setting =
            settingFor(family, ISO_testSel().ListIndex() < 2, QStringLiteral("D50"));
        QString m;
        if (!instruments::SetUpSpectro(family, setting, m)) {
            refuse(m + kEOL + QStringLiteral("The 'Take all' sequence is cancelled!"));
            return;
        }
        // Stored only once the instrument has accepted the setting, so a refused start leaves the
        // previous mode in place.
        GV::i1_measureMode = setting.measureMode;
        // A monitor series needs the display of the white point: without one
        // (an ambient calibration leaves none) the calibration runs as if due.
        const bool needsDisplay = ISO_test == 3 && GV::WhitePointCalPos.isEmpty();
        // An emission series is measured against the white point: when the
        // last white-point reading failed, the calibration runs again, and a
        // white point that fails or is called off again starts no series.
        const bool needsWhite = setting.measureMode == 0 && !GV::CalWPsuccess;
        // One reason is enough. For example, a monitor series right after an ambient calibration
        // has no white-point display and calibrates again even though the instrument itself is not
        // yet due.
        if (needsDisplay || needsWhite || instruments::SpectroCalibrationDue(family)) {
            instruments::SetWhitePointCancelled(false);
            // A calibration can succeed and still leave no display position. For a monitor series
            // that counts as a failure, since the dialog further down builds its text from that
            // position.
            if (!instruments::CalibrateSpectroWithWhite(family, setting) ||
                (ISO_test == 3 && GV::WhitePointCalPos.isEmpty())) {
                // Called off by the user (Escape, Cancel, the close box):
                // the series simply does not start.
                refuse(instruments::WhitePointCancelled() ? QString() : seriesCalibrationFailedText());
                return;
            }
        }
    }
    Beep();
    d.actionCaption = QStringLiteral("Continue");
    d.cancelCaption = QStringLiteral("Cancel");
    if (ISO_test < 3) {
        d.message = QStringLiteral("Take all: Position your instrument in the center of the measuring area. Close this "
                                   "window and take your measurements with the 'Test' button or the i1 key.");
        // The display used for the white point only changes the warning; the user may still
        // continue.
        if (ISO_test == 2)
            d.explanation = GV::WhitePointCalDisplay == 2
                                ? QStringLiteral("The measurements should be done on the SAME transparency viewer used "
                                                 "for White Point calibration. If not, click on 'Cancel' and redo "
                                                 "calibration.")
                                : QStringLiteral("WARNING: The White Point calibration was done on a display connected "
                                                 "to this computer; it should be done on a TRANSPARENCY viewer. You "
                                                 "should click on 'Cancel' and redo calibration.");
        else
            d.explanation = QStringLiteral("Click on 'Cancel' if you are not ready.");
        if (ShowCaution(d) != PromptButton::Action) {
            refuse(QString());
            return;
        }
        // From here the instrument key drives the series: TimerTakeAll_Action pushes "Test", and
        // ISO_input advances ISO_TFposition after an accepted reading.
        TimerTakeAll().SetRunMode(Timer::Mode::Multiple);
        ISO_TFposition = 0;
        ISO_TFmode = 1;
        // The handler is called directly when the button is already on, since switching it on
        // again would be no change; otherwise the change is left to bring the handler.
        // ISO_TakeAllUpdate does the same.
        if (ISO_posSel(0).Value())
            ISO_posSel_Action(0);
        else
            ISO_posSel(0).SetValue(true);
        ISO_TFtext().SetText(QStringLiteral("Take all : Center -->"));
        ISOgenText(11).SetVisible(false);
        ISO_TakeALL(0).SetCaption(QStringLiteral("Stop all"));
        ISO_testSel().SetEnabled(false);
        ISO_TuneButton().SetEnabled(false);
        return;
    }
    const QString where = GV::WhitePointCalPos;
    // These three values mean a display attached to this computer, where the program can show the
    // target itself. Another value means a foreign display, which gets a different message and
    // mode 1.
    const bool here = where == QLatin1String("LEFT") || where == QLatin1String("RIGHT") ||
                      where == QLatin1String("display");
    if (here)
        d.message = platform::ScreenApi::get().ScreenCount() < 2
                        ? QStringLiteral("Take all: You are about to do measurements on THIS DISPLAY since this is where "
                                         "you did White Point calibration.")
                        : QStringLiteral("Take all: You are about to do measurements on the ") + where +
                              QStringLiteral(" display since this is where you did White Point calibration.");
    else
        d.message = QStringLiteral("Take all: You are about to do measurements on a display NOT CONNECTED TO THIS "
                                   "COMPUTER, and on which you did White Point calibration.");
    d.explanation = QStringLiteral("If this is not the correct display, click on 'Cancel' and redo calibration.");
    if (ShowCaution(d) != PromptButton::Action) {
        refuse(QString());
        return;
    }
    ISO_TFposition = 0;
    if (here) {
        // Mode 2 shows the targets in the TakeFive window. The controls that could change the
        // grid, the tone or the stored data are locked meanwhile. ISO_TakeAllReset must release
        // whatever is locked here, so the two lists have to be kept in step.
        ISO_TFmode = 2;
        for (int i = 0; i < 3; ++i) {
            ISO_clearTest(i).SetEnabled(false);
            ISO_clearAll(i).SetEnabled(false);
            ISO_TakeALL(i).SetEnabled(false);
        }
        Monitor_Targets(0).SetEnabled(false);
        Monitor_Targets(1).SetEnabled(false);
        ISO_gridSelGroup().SetEnabled(false);
        ColorTone_SelGroup().SetEnabled(false);
        ColorTone_ToneGroup().SetEnabled(false);
        MonitorBU_ToneGroup().SetEnabled(false);
        ISO_getData().SetVisible(false);
        ISO_loadData().SetEnabled(false);
    } else {
        // On a foreign display the user moves the instrument unaided, so the key poll starts at
        // once and the grid controls stay usable.
        ISO_TFmode = 1;
        TimerTakeAll().SetRunMode(Timer::Mode::Multiple);
    }
    Label& progress = ISO_gridSel(0).Value() ? MonitorBU_text() : ColorTone_text();
    progress.SetTextColor(kRed);
    progress.SetBold(true);
    progress.SetText(QStringLiteral("Take all : Center"));
    // Index 0 is the centre in both grids, so the same progress text fits either one.
    if (ISO_gridSel(0).Value()) {
        ISO3x3_position = 0;
        ISO3x3_Refresh();
    } else {
        ISO5x5_position = 0;
        ISO5x5_Refresh();
    }
    ISOgenText(11).SetVisible(false);
    for (int i = 0; i < 3; ++i)
        ISO_TakeALL(i).SetCaption(QStringLiteral("Stop all"));
    ISO_testSel().SetEnabled(false);
    ISO_TuneButton().SetEnabled(false);
    // Opened last, when the mode, the position and the grid behind it are already set.
    if (here)
        Instance<TakeFive>().ShowFront();
}

// Asks the instrument for its key at each tick. A press is passed on to the "Test" button, no
// press waits for the next tick, and every other answer ends the series.
void ISO3664::TimerTakeAll_Action() {
    const SpectroFamily family = instruments::PreferredSpectro();
    if (family == SpectroFamily::None)
        return;
    const instruments::SpectroCalls calls(family);
    QString missing;
    const int64_t status = calls.KeyStatus(missing);
    // With a text in missing the status was not obtained, so it is not interpreted and counts as a
    // failure.
    const instruments::SpectroKey key = missing.isEmpty() ? calls.Key(status) : instruments::SpectroKey::Failed;
    if (key == instruments::SpectroKey::Pressed) {
        ISO_getData().Push();
        return;
    }
    if (key == instruments::SpectroKey::NotPressed)
        return;
    // Stopped before the message boxes below, which would otherwise let further ticks report the
    // same failure again. The main window's poll is not started either.
    TimerTakeAll().SetRunMode(Timer::Mode::Off);
    ISO_TakeAllReset();
    if (key == instruments::SpectroKey::NotConnected) {
        GV::InstrumentNotConnected();
        return;
    }
    // An empty name is how the program knows that no instrument is connected;
    // ISO_TuneButton_Action tests it, for example. It is cleared before the window update so that
    // the update sees it.
    GV::InstrumentNameInternal.clear();
    shell::MainWindowHost::get().updatePeripheralGUI();
    MsgBox(missing.isEmpty()
               ? QStringLiteral("ERROR: A key-press on the instrument could not be processed (Error code: ") +
                     QString::number(status) + QStringLiteral(").") + kEOL +
                     QStringLiteral("You should try to reconnect the instrument by selecting 'Try to connect "
                                    "again...' in the 'Instrument' menu.")
               : missing);
}

// Called by ISO_input after it has advanced ISO_TFposition, so p is the next target. The step past
// the last one goes to ISO_TakeAllReset instead.
void ISO3664::ISO_TakeAllUpdate(int mode) {
    const int p = ISO_TFposition;
    const bool grid3 = ISO_gridSel(0).Value();
    if (mode == 1) {
        if (ISO_test < 3) {
            ISO_TFtext().SetText(QStringLiteral("Take all : ") + positionName(p) + QStringLiteral(" -->"));
            RadioButton& radio = ISO_posSel(p);
            if (radio.Value())
                ISO_posSel_Action(p);
            else
                radio.SetValue(true);
        } else {
            showGridTarget(p, grid3);
        }
        return;
    }
    if (mode != 2)
        return;
    // Null when the window is not open; then just the grid in the main window moves on.
    TakeFive* five = ExistingInstance<TakeFive>();
    if (five) {
        const iso::TargetPlace place =
            iso::TakeFiveTarget(p, grid3 ? 9 : 25, five->Width(), five->Height(), five->CalTarget().Width());
        five->instructionsText().SetTop(place.textTop);
        five->CalTarget().SetTop(place.top);
        five->CalTarget().SetLeft(place.left);
    }
    // Needed in this mode too: ISO_input files a reading under the grid's own position, not under
    // ISO_TFposition, so without this step the next reading would overwrite the last one.
    showGridTarget(p, grid3);
}

void ISO3664::showGridTarget(int p, bool grid3) {
    if (grid3) {
        MonitorBU_text().SetText(QStringLiteral("Take all : ") + positionName(p));
        ISO3x3_position = p;
        ISO3x3_Refresh();
        return;
    }
    int r = 0, c = 0;
    // Row and column count from 0, the label from 1: row 2, column 2 is shown as "Row-3 /
    // Column-3".
    iso::RCfromIndex(p, 25, r, c);
    ColorTone_text().SetText(QStringLiteral("Take all : Row-") + QString::number(r + 1) + QStringLiteral(" / Column-") +
                             QString::number(c + 1));
    ISO5x5_position = p;
    ISO5x5_Refresh();
}

// Ends the series and releases the controls, but asks first when the last target has been read, so
// on return the series may still be running. Callers look at ISO_TFmode, as ResumePoll does, or
// set the timers themselves.
void ISO3664::ISO_TakeAllReset() {
    const bool grid5 = GV::PrefISO_GridSelect != 0;
    // The 5x5 grid counts for the monitor test alone. With it selected, a print series still ends
    // at 9, while a monitor series passes 9 without a question and ends at 25.
    const bool last = ((ISO_test < 3 || !grid5) && ISO_TFposition == 9) || (grid5 && ISO_TFposition == 25);
    if (last) {
        Beep();
        CautionDialog d;
        d.icon = PromptIcon::Question;
        d.message = QStringLiteral("You reached the last target. Do you want to leave the 'Take all' mode?");
        d.explanation = ISO_TFmode == 1
                            ? QStringLiteral("If you select 'No', you can remeasure any target by clicking its "
                                             "position with the mouse.")
                            : QStringLiteral("If you select 'No', you can remeasure any target by repositioning using "
                                             "the LEFT and RIGHT arrow keys.");
        d.actionCaption = QStringLiteral("Yes");
        d.alternateCaption = QStringLiteral("No");
        // Only "Yes" leaves the mode: Escape and the close box stay in it.
        if (ShowCaution(d) != PromptButton::Action) {
            // Steps back onto the last target, from 9 to 8 or from 25 to 24. The next accepted
            // reading raises it again and brings the same question.
            --ISO_TFposition;
            return;
        }
    }
    if (ISO_test < 3) {
        ISO_TFtext().SetText(QString());
        ISOgenText(11).SetVisible(true);
    } else {
        Label& progress = grid5 ? ColorTone_text() : MonitorBU_text();
        progress.SetTextColor(kDarkGreen);
        progress.SetBold(false);
        progress.SetText(QStringLiteral("Select a position (mouse-click or arrow keys)"));
    }
    for (int i = 0; i < 3; ++i)
        ISO_TakeALL(i).SetCaption(QStringLiteral("Take all"));
    // Undoes the locks of both kinds of series; for mode 1 several of these controls were not
    // locked, and enabling them again changes nothing.
    for (int i = 0; i < 3; ++i) {
        ISO_clearTest(i).SetEnabled(true);
        ISO_clearAll(i).SetEnabled(true);
        ISO_TakeALL(i).SetEnabled(true);
    }
    Monitor_Targets(0).SetEnabled(true);
    Monitor_Targets(1).SetEnabled(true);
    ISO_gridSelGroup().SetEnabled(true);
    ColorTone_SelGroup().SetEnabled(true);
    ColorTone_ToneGroup().SetEnabled(true);
    MonitorBU_ToneGroup().SetEnabled(true);
    ISO_testSel().SetEnabled(true);
    ISO_TuneButton().SetEnabled(true);
    ISO_getData().SetVisible(true);
    ISO_loadData().SetEnabled(true);
    // Has to come before ISO_TFmode is cleared, because the mode tells whether the series used
    // this window.
    if (ISO_TFmode == 2)
        if (TakeFive* five = ExistingInstance<TakeFive>())
            five->Close();
    // From here ResumePoll chooses the main window's poll again, provided that tuning is not
    // running.
    ISO_TFmode = 0;
}

// ---- targets -------------------------------------------------------------------------------

void ISO3664::Monitor_Targets_Action(int) { Create<ISO_Targets>()->ShowModal(); }

}  // namespace tools
