/*
 * Runs the modal window in front of which the instrument measures the display white.
 * CreateControls builds the patch, the text and a timer; Event_Open fills in the texts and
 * RectScale and then goes full screen, after which activation or a resize lets PlacePatch centre
 * everything. Three inputs end the wait: Escape, which only flags the cancellation, any other
 * keyboard key, and the instrument key that the timer polls through WhitePatchKeyPoll. The last
 * two lead to RunWhitePointReading, whose outcome stays in GlobalVariables; the window itself
 * hands nothing back.
 */
#include "instruments/white_cal_patch.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/form.h"
#include "framework/timer_restart.h"
#include "framework/user_prompt.h"
#include "instruments/driver_support.h"
#include "instruments/white_point.h"
#include "instruments/white_point_texts.h"
#include "platform/desktop.h"

#include <QKeyEvent>
#include <QWidget>

namespace GV = GlobalVariables;
using namespace framework;

namespace instruments {

void ShowFullScreenOnCalibrationDisplay(QWidget& window) {
    const auto& screens = platform::ScreenApi::get();
    QRect screen = screens.Screen(0).geometry;
    // The selection dialog stores 2 for 'Other display', so that value, like a single screen,
    // leads to the search by the window's centre. Screen 0 remains when no screen holds that
    // point.
    if (screens.ScreenCount() >= 2 && (GV::WhitePointCalDisplay == 0 || GV::WhitePointCalDisplay == 1)) {
        screen = screens.Screen(GV::WhitePointCalDisplay).geometry;
    } else {
        const QPoint at = window.geometry().center();
        for (int i = 0; i < screens.ScreenCount(); ++i)
            if (screens.Screen(i).geometry.contains(at)) {
                screen = screens.Screen(i).geometry;
                break;
            }
    }
    // Both edges: screens may stand side by side or above each other. The
    // geometry comes first: setting it later would end the full-screen state.
    window.move(screen.topLeft());
    // An empty geometry would collapse the window, so only the move and the full-screen request
    // are made then.
    if (!screen.isEmpty())
        window.setGeometry(screen);
    window.setWindowState(window.windowState() | Qt::WindowFullScreen);
}

WhiteCalPatch::WhiteCalPatch() : Dialog(QStringLiteral("WhiteCalPatch")) {}

void WhiteCalPatch::Layout() {
    SetTitle(QStringLiteral("Eye-One Display 2 "));
    SetWindowKind(WindowKind::MovableModal);
    SetBounds(Left(), Top(), 800, 560);
    SetMinimumContentSize(640, 480);
    SetTitleBarButtons(false, true, true);
    SetVisibleWhenCreated(true);
    SetBackColor(QColor(0, 0, 0));
}

void WhiteCalPatch::CreateControls() {
    using namespace form;
    using enum form::Kind;
    ControlSpec message =
        Colour(R(Label, "Message", kNone, "", 170, 365, 460, 160, -1, "", Multiline | AlignCenter | NoFont), 0xFFFFFF);
    message.text = QStringLiteral("Calibration (CRT only): Remove the AMBIENT DIFFUSER if installed. Center the "
                                  "Eye-One on this white patch.") +
                   kEOL + QStringLiteral("Type ANY key when ready.");
    const std::vector<ControlSpec> rows{
        message,
        Framed(R(Rectangle, "Rectangle1", kNone, "", 330, 180, 140, 140, -1, "", NoFont), 0xFFFFFF, 0x000000, 1.0),
        Clock("TimerCalPatch", 100),
    };
    static const FormStyle style;
    // A press latched before the patch showed reads no patch: it is dropped
    // as the poll starts.
    BuildForm(*this, {rows}, style, {.timer = [this](framework::Timer& t, const ControlSpec&) {
                                         t.Action = [this] { TimerCalPatch_Action(); };
                                         framework::SetRestartAction(t, [] { DropLatchedWhitePointKey(); });
                                         t.SetRunMode(framework::Timer::Mode::Multiple);
                                     }});
}

void WhiteCalPatch::Event_Open() {
    TimerCalPatch().SetRunMode(Timer::Mode::Multiple);
    if (const auto texts = WhitePointTextsFor(GV::InstrumentNameInternal)) {
        SetTitle(texts->title);
        // Must be set before the full-screen call below: the resize it can trigger runs
        // PlacePatch, which would otherwise size the patch from the initial 0.
        RectScale = texts->patchScale;
        QString text = texts->heading;
        for (const QString& line : texts->patchBody)
            text += kEOL + kEOL + line;
        Message().SetText(text);
    }
    ShowFullScreenOnCalibrationDisplay(*Self());
    Beep();
    Self()->setFocus();
}

void WhiteCalPatch::PlacePatch(int w, int h) {
    // The patch follows the window width only, from 640 up; narrower windows get a fixed base of
    // 70. With RectScale 1 and 800 x 560 the size is 100, the patch lands at 350, 230 and the text
    // top at 230 + 100 + 45 = 375.
    const int size = w >= 640 ? static_cast<int>(w * RectScale / 8.0) : static_cast<int>(70.0 * RectScale);
    Rectangle1().Place(static_cast<int>((w - size) / 2.0), static_cast<int>((h - size) / 2.0), size, size);
    Message().SetTop(static_cast<int>((h - size) / 2.0 + size + 45));
    Message().SetLeft(static_cast<int>((w - Message().Width()) / 2.0));
}

void WhiteCalPatch::Event_Activate() { PlacePatch(Width(), Height()); }
// Going full screen may resize the window after it was activated. The
// window's size is set before its controls exist: that resize places nothing.
void WhiteCalPatch::Event_Resized() {
    if (FindControl(QStringLiteral("Rectangle1")))
        PlacePatch(Width(), Height());
}

void WhiteCalPatch::Event_Close() { TimerCalPatch().SetRunMode(Timer::Mode::Off); }

bool WhiteCalPatch::Event_KeyDown(const QString&) {
    // The instrument key may not start a second reading meanwhile.
    TimerCalPatch().SetRunMode(Timer::Mode::Off);
    RunWhitePointReading();
    // Closes even when RunWhitePointReading started nothing, so one key press ends the wait.
    Close();
    return false;
}

void WhiteCalPatch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Called off: no reading, and the calibration ends without one.
        SetWhitePointCancelled(true);
        Close();
        return;
    }
    // Modifier keys arrive here as well, so Shift alone starts the reading.
    Guarded([&] { Event_KeyDown(framework::ProgramKey(*event)); });
}

void WhiteCalPatch::TimerCalPatch_Action() {
    Timer& timer = TimerCalPatch();
    if (!HasPolledKey(GV::PrefInstrument))
        return;  // only a keyboard key ends the wait
    // Stopped during the poll because the message boxes it may show would let further ticks in.
    // The Hide passed along takes the full-screen window away before a key error is shown.
    timer.SetRunMode(Timer::Mode::Off);
    if (WhitePatchKeyPoll([this] { Hide(); }) == KeyPoll::KeepPolling) {
        timer.SetRunMode(Timer::Mode::Multiple);
        return;
    }
    Close();
}

}  // namespace instruments
