#pragma once
// Long work on the GUI thread with its progress shown.
//
// A road that can run for longer than a moment (a load of many
// spectra, an export of many rows) makes a ProgressRun and calls Step at
// each safe point, after each item it finished. The run reads the
// ProgressClock there, and:
// - from the first 40 ms on, it lets the program repaint every 40 ms (the
//   posted events are run, user input held back until the window shows),
//   so the windows stay drawn;
// - every 200 ms, and every hundredth of the work at the most, it runs
//   BeforeRepaint, where the road hands what it has computed so far to the
//   window being filled: that window is drawn five times a second and a
//   hundred times a run at most, not once per item;
// - once the work has run kShowAfter (150 ms: no window stays unchanged
//   longer than a user reads as a freeze), it shows the progress window
//   (ProgressWindow: what is done, "Spectrum 4,200 of 20,000", a bar and
//   Cancel), modal, and the owner window's inputs rest until the run ends;
//   from then on the user's input is taken as well, so Cancel can be
//   pressed;
// - Step returns false once Cancel was pressed: the road stops after the
//   item it finished and says what it kept.
// The progress window takes no key but Escape, which cancels as its Cancel
// button and its close box do: a Return, a Space or the letters of a name
// typed on do nothing there, and no button is the default.
// Once the window has closed (the work done, or cancelled), the keyboard is
// back in the window and on the control where the user was when it showed
// (framework/keyboard_home.h), not on the first control of a window whose
// inputs rested.
// A message box or a caution dialog shown while a run lives (the road's
// message after its work: cancelled, failed, done; or one in the middle)
// opens only once the run has closed its window and given the owner window
// back its inputs (framework::BeforePrompt); work that goes on after it
// shows the window again at its next step.
// Short work shows no window and, under a scripted clock that does not
// move, runs exactly as it would without the run.
//
// While a run lives a drop is refused (Running): its window is a window of
// the program like a dialog, and before it shows no input is taken at all.

#include "framework/busy_bar.h"
#include "framework/controls.h"
#include "framework/keyboard_home.h"
#include "framework/window.h"
#include "platform/seam.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace framework {

// Milliseconds from any fixed start. Production: a steady clock.
class ProgressClock {
public:
    virtual ~ProgressClock() = default;
    virtual qint64 NowMs() = 0;
    // The time as a look that is none of the work's own readings: a serve
    // at a moment of real time takes it (ProgressRun::Serve). A scripted
    // clock gives it without moving or telling, so that the readings the
    // steps see stay the same however often the windows were served.
    virtual qint64 PeekMs() { return NowMs(); }
    static ProgressClock& get() { return platform::Seam<ProgressClock>::get(); }
    static ProgressClock& defaultBinding();
};

// Tests: the clock moves only when the test moves it, or by `perRead` at
// every reading; `onRead` runs after each reading (a test presses Cancel
// there). A peek gives `now` as it stands.
class ScriptedProgressClock : public ProgressClock {
public:
    qint64 NowMs() override;
    qint64 PeekMs() override { return now; }
    qint64 now = 0;
    qint64 perRead = 0;
    std::function<void()> onRead;
};

using ScopedProgressClock = platform::Installed<ScriptedProgressClock, ProgressClock>;

// The progress window: a what line, the count line, a bar and Cancel.
class ProgressWindow : public Window {
public:
    ProgressWindow();
    Label& ProgressWhat() const { return Ctl<Label>(QStringLiteral("ProgressWhat")); }
    Label& ProgressCount() const { return Ctl<Label>(QStringLiteral("ProgressCount")); }
    PushButton& ProgressCancel() const {
        return Ctl<PushButton>(QStringLiteral("ProgressCancel"));
    }
    BusyBar* Bar() const { return bar_; }
    bool CancelPressed() const { return cancelled_; }
    // A wait that cannot stop (the program's end, whose settings must be
    // whole): Cancel greyed, Escape and the close box do nothing.
    void SetCancellable(bool cancellable);
    // Closes the window for good (the run has ended).
    void Finish();

protected:
    void Layout() override;
    void CreateControls() override;
    bool Event_CancelClose(bool appQuitting) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cancel();

    BusyBar* bar_ = nullptr;
    bool cancelled_ = false;
    bool finishing_ = false;
    bool cancellable_ = true;
};

class ProgressRun {
public:
    // Delays of the run, in ms of the ProgressClock.
    static constexpr qint64 kShowAfter = 150;
    static constexpr qint64 kRepaintEvery = 40;
    static constexpr qint64 kFillEvery = 200;
    static constexpr qint64 kFillsPerRun = 100;
    static constexpr qint64 kBusyAfter = 120;

    // `owner`: the window whose inputs rest while the window shows (may be
    // null); `unit`: the count's noun ("Spectrum"); `what`: the line above
    // the count.
    ProgressRun(WindowCore* owner, QString unit, QString what = QString());
    ~ProgressRun();
    ProgressRun(const ProgressRun&) = delete;
    ProgressRun& operator=(const ProgressRun&) = delete;

    // Changes the line above the count (a drop's next file).
    void SetWhat(const QString& what);
    // The run cannot be stopped: its window shows Cancel greyed
    // (ProgressWindow::SetCancellable).
    void NoCancel() { cancellable_ = false; }
    // Changes the count's noun, from the next count shown on (the next
    // stage of a road's work).
    void SetUnit(const QString& unit) { unit_ = unit; }
    // Shows the window now, before the first item, for a road the user
    // may want to stop from its first moment (an export of thousands of
    // files): the keys typed since the command are taken first, an Escape
    // among them cancelling the run (the rest would go to the windows the
    // progress window blocks, and are dropped as they would be there).
    void ShowNow(qint64 total);
    // `done` of `total` items are finished. False once the user cancelled.
    bool Step(qint64 done, qint64 total);
    // The road waits for something else to finish (files written on a
    // thread of their own): the windows are drawn and the user's input
    // taken as at a Step with the last counts. A wait that lasts
    // kBusyAfter turns the bar into a moving busy bar, so that a long sync
    // of a slow disk shows the program at work; the next Step gives it its
    // counts back. False once the user cancelled.
    bool Wait();
    // The road waits for work of its own that runs on another thread and
    // calls this at moments of real time: the windows are drawn and the
    // user's input taken as at a repaint, the counts left as they are. The
    // clock is only peeked at (ProgressClock::PeekMs): once the run has
    // lasted kShowAfter the window shows with the last counts, and a serve
    // kBusyAfter after the last step turns the bar busy as a Wait does, so
    // that work that gives no step for a while (a pass over a whole file)
    // still shows on the screen. False once the user cancelled.
    bool Serve();
    bool Cancelled() const { return cancelled_; }

    // Runs before a repaint, every kFillEvery and every hundredth of the
    // total at most: a road lists what it has computed so far.
    std::function<void()> BeforeRepaint;

    // The window, once shown; null before.
    ProgressWindow* Window() const { return window_; }

    // True while a run lives.
    static bool Running();
    // "4,200 of 20,000", and with a unit "Spectrum 4,200 of 20,000".
    static QString OfText(qint64 done, qint64 total);
    static QString CountText(const QString& unit, qint64 done, qint64 total);

private:
    void show();
    // Closes the window, if one shows, and gives the owner back its inputs.
    void closeWindow();
    void refresh(qint64 done, qint64 total);
    // A wait without a step, at `now`: the bar turns busy once it lasted
    // kBusyAfter.
    void waitAt(qint64 now);
    // Runs the posted events twice: the first pass's paints post the
    // windows' next updates, which the second delivers, so that a window
    // is drawn at every repaint.
    static void drawWindows(bool takeInput);
    // Step at `now` of the ProgressClock.
    bool stepAt(qint64 done, qint64 total, qint64 now);
    static void closeWindows();
    static bool windowShown();
    static QObject* workOwner();

    QPointer<QWidget> owner_;
    bool ownerDisabled_ = false;
    QString unit_, what_;
    qint64 start_ = 0, lastRepaint_ = 0, lastFill_ = 0, lastFillDone_ = 0;
    qint64 lastDone_ = 0, lastTotal_ = 0;
    // Since when the road waits (Wait without a Step between), or -1; and
    // whether the bar moves as a busy bar.
    qint64 waitingSince_ = -1;
    bool busy_ = false;
    bool cancelled_ = false;
    bool cancellable_ = true;
    QPointer<ProgressWindow> window_;
    // While the window shows: the window and control the user was in, given
    // the keyboard back once it has closed (a Cancel keeps where they were).
    std::unique_ptr<KeyboardHome::Kept> kept_;
};

}  // namespace framework
