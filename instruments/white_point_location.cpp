#include "instruments/white_point_location.h"

#include "colour/global_variables.h"
#include "framework/form.h"
#include "framework/timer_restart.h"
#include "framework/user_prompt.h"
#include "instruments/driver_support.h"
#include "instruments/white_point.h"
#include "instruments/white_point_texts.h"
#include "platform/desktop.h"

namespace GV = GlobalVariables;
using namespace framework;

namespace instruments {

WhitePointLocation::WhitePointLocation() : Dialog(QStringLiteral("WhitePointLocation")) {}

void WhitePointLocation::Layout() {
    SetTitle(QStringLiteral("White Point calibration - Display selection"));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(450, 150);
    SetTitleBarButtons(false, false, false);
    // Escape and the close box the window manager draws call the
    // calibration off; Return presses the display button in focus.
    SetCloseOnEscape(true);
    PlaceOverFrontWindow();
    SetVisibleWhenCreated(true);
}

void WhitePointLocation::CreateControls() {
    using namespace form;
    using enum form::Kind;
    ControlSpec message =
        Colour(R(Label, "Message", kNone, "", 10, 14, 430, 94, -1, "", Multiline | AlignCenter | Small), 0x000000);
    message.text = QStringLiteral("Select the display on which the White Point calibration will be done.") + kEOL +
                   kEOL + QStringLiteral("The 'Other display' can be on a different computer, or can be") + kEOL +
                   QStringLiteral("a 'Transparency' viewer.");
    const auto button = [](const char* name, int left, int top, const char* caption, uint32_t flags = 0) {
        return R(PushButton, name, kNone, "", left, top, 110, 20, -1, caption, NoFont | flags);
    };
    const std::vector<ControlSpec> rows{
        message,
        button("OtherDisplayButton", 170, 115, "Other display"),
        button("LeftDisplayButton", 20, 115, "Left display", Default),
        Clock("TimerCalPatch", 100),
        button("MeasureButton", 170, 90, "Measure", Hidden),
        button("RightDisplayButton", 320, 115, "Right display"),
    };
    const auto action = [this](const char* name, void (WhitePointLocation::*handler)()) {
        return On<framework::PushButton>(name, [this, handler](framework::PushButton& b) {
            b.Action = [this, handler] { (this->*handler)(); };
        });
    };
    const Handlers handlers{
        action("OtherDisplayButton", &WhitePointLocation::OtherDisplayButton_Action),
        action("LeftDisplayButton", &WhitePointLocation::LeftDisplayButton_Action),
        action("MeasureButton", &WhitePointLocation::MeasureButton_Action),
        action("RightDisplayButton", &WhitePointLocation::RightDisplayButton_Action),
    };
    static const FormStyle style;
    // The timer polls the instrument's key from the start: a press latched
    // before it started (in the calibration's prompt) or made in step 1,
    // before a display is chosen, is dropped; step 2 takes the next one.
    BuildForm(*this, {rows}, style,
              {.handlers = handlers, .timer = [this](framework::Timer& t, const ControlSpec&) {
                   t.Action = [this] { TimerCalPatch_Action(); };
                   framework::SetRestartAction(t, [] { DropLatchedWhitePointKey(); });
                   t.SetRunMode(framework::Timer::Mode::Multiple);
               }});
}

bool WhitePointLocation::Event_CancelClose(bool) {
    // Closed without a choice (Escape, the close box): no calibration.
    if (!chosen_)
        SetWhitePointCancelled(true);
    return false;
}

void WhitePointLocation::Event_Close() { TimerCalPatch().SetRunMode(Timer::Mode::Off); }

void WhitePointLocation::Event_Open() {
    const auto& screens = platform::ScreenApi::get();
    if (screens.ScreenCount() < 2) {
        LeftDisplayButton().SetCaption(QStringLiteral("This display"));
        OtherDisplayButton().SetLeft(RightDisplayButton().Left());
        RightDisplayButton().SetVisible(false);
        ScreenLeft = 0;
        return;
    }
    if (screens.Screen(0).geometry.left() < screens.Screen(1).geometry.left()) {
        ScreenLeft = 0;
        ScreenRight = 1;
    } else {
        ScreenLeft = 1;
        ScreenRight = 0;
    }
}

void WhitePointLocation::LeftDisplayButton_Action() {
    chosen_ = true;
    GV::WhitePointCalDisplay = ScreenLeft;
    GV::WhitePointCalPos = platform::ScreenApi::get().ScreenCount() < 2 ? QStringLiteral("display")
                                                                       : QStringLiteral("LEFT");
    Close();
}

void WhitePointLocation::RightDisplayButton_Action() {
    chosen_ = true;
    GV::WhitePointCalDisplay = ScreenRight;
    GV::WhitePointCalPos = QStringLiteral("RIGHT");
    Close();
}

void WhitePointLocation::OtherDisplayButton_Action() {
    Beep();
    GV::WhitePointCalDisplay = 2;
    GV::WhitePointCalPos = QStringLiteral("OTHER");
    LeftDisplayButton().SetVisible(false);
    RightDisplayButton().SetVisible(false);
    MeasureButton().SetLeft(OtherDisplayButton().Left());
    MeasureButton().SetTop(OtherDisplayButton().Top());
    OtherDisplayButton().SetVisible(false);
    MeasureButton().SetVisible(true);
    MeasureButton().SetDefault(true);
    otherDisplay_ = true;
    // A press since the last tick of step 1 is dropped too (a poll that had
    // stopped drops it as it starts again).
    if (TimerCalPatch().RunMode() != Timer::Mode::Off)
        DropLatchedWhitePointKey();
    TimerCalPatch().SetRunMode(Timer::Mode::Multiple);
    if (const auto texts = WhitePointTextsFor(GV::InstrumentNameInternal)) {
        SetTitle(texts->title);
        Message().SetText(texts->heading + kEOL + kEOL + texts->otherDisplayBody.join(kEOL));
    }
    SetTitle(QStringLiteral("White Point calibration - ") + Title());
}

void WhitePointLocation::TimerCalPatch_Action() {
    Timer& timer = TimerCalPatch();
    // Once a display of this computer is chosen the key belongs to the white
    // patch: a closed dialog takes no reading.
    if (Closed() || !HasPolledKey(GV::PrefInstrument)) {
        timer.SetRunMode(Timer::Mode::Off);
        return;
    }
    if (!otherDisplay_) {
        // Step 1 measures nothing: the key is read and dropped.
        DropLatchedWhitePointKey();
        return;
    }
    // No tick may run while this one waits in a message box or a reading.
    timer.SetRunMode(Timer::Mode::Off);
    if (WhitePatchKeyPoll() == KeyPoll::KeepPolling) {
        timer.SetRunMode(Timer::Mode::Multiple);
        return;
    }
    chosen_ = true;
    Close();
}

void WhitePointLocation::MeasureButton_Action() {
    // The key poll stops first, so that no key press starts a second reading
    // while this one shows its messages.
    TimerCalPatch().SetRunMode(Timer::Mode::Off);
    RunWhitePointReading();
    chosen_ = true;
    Close();
}

}  // namespace instruments
