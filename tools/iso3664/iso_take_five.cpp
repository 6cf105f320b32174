/*
 * Shows a full-screen patch for measuring a monitor cell by cell and turns key presses into moves
 * or a request to stop. The current position is ISO_TFposition in the tool window, which this
 * window reads whenever it places the patch. Event_Open goes full screen on the calibration
 * display and can shift the tool window aside, Event_Activate sets the tone and centres the patch,
 * and placePatch serves the other positions and resizes. Event_KeyDown stores a new position
 * before it calls back into the tool window.
 */
#include "tools/iso3664/iso_take_five.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/form.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "instruments/white_cal_patch.h"
#include "platform/desktop.h"
#include "tools/iso3664/iso_window.h"

#include <QKeyEvent>

#include <algorithm>

namespace GV = GlobalVariables;

namespace iso {

int PatchSize(int width) { return width >= 640 ? width / 8 : 70; }

int PatchSize(int width, int height, int cells) {
    // The outer cells' centres stand a tenth (5 x 5) or a quarter (3 x 3)
    // of the window from its edges; a patch as wide as twice that fits.
    const int parts = cells == 25 ? 5 : 2;
    // On 1920 x 1080 the 5 x 5 grid takes the smallest of 240, 384 and 216, so 216, while 3 x 3
    // gets 240. The floor of 1 keeps a tiny window from giving a patch of no size.
    return std::max(1, std::min({PatchSize(width), width / parts, height / parts}));
}

TargetPlace TakeFiveTarget(int p, int cells, int w, int h, int size) {
    TargetPlace t;
    const int half = size / 2;
    int row = 0, column = 0;
    RCfromIndex(p, cells == 25 ? 25 : 9, row, column);
    // The text sits near the top, so a patch in the top row sends it down to the middle of the
    // window.
    t.textTop = row == 0 ? h / 2 : 28;
    if (cells == 25) {
        // Cell centres lie at 1/10, 3/10 and so on up to 9/10 of the height. With h 1080 and size
        // 216, row 0 gives 108 - 108 = 0, right at the edge.
        t.top = static_cast<int>(h / 10.0 + (static_cast<double>(h) * row) / 5.0 - half);
        t.left = static_cast<int>(w / 10.0 + (static_cast<double>(w) * column) / 5.0 - half);
    } else {
        t.top = static_cast<int>((row + 1) * 0.25 * h - half);
        t.left = static_cast<int>((column + 1) * 0.25 * w - half);
    }
    return t;
}

// The two branches cover the two left-to-right orders of the screens. The height is adjusted only
// after a sideways move, and moveLeft and moveTop keep the rectangle's size.
bool MoveToolOffTarget(const QRect& target, const QRect& other, int otherAvailableHeight, QRect& tool) {
    bool moved = false;
    if (target.left() < other.left()) {
        if (tool.left() < other.left()) {
            tool.moveLeft(other.left() + 10);
            moved = true;
        }
    } else if (target.left() - tool.width() < tool.left()) {
        // The tool's right edge reaches past the target's left edge here. With the target at 1920
        // and a tool 600 wide at 1500, 1320 is less than 1500, so the tool goes to 1310.
        tool.moveLeft(target.left() - tool.width() - 10);
        moved = true;
    }
    if (!moved)
        return false;
    // A tool taller than the available height goes to 30; one that only hangs over the bottom
    // moves up. A 1040 with height 700 and top 500 gives 330.
    const int A = otherAvailableHeight;
    if (A < tool.height() || tool.top() < 30)
        tool.moveTop(30);
    else if (A < tool.top() + tool.height())
        tool.moveTop(A - tool.height() - 10);
    return true;
}

}  // namespace iso

namespace tools {

using namespace framework;

namespace {

const QString kEOL = QStringLiteral("\n");

ISO3664& tool() { return Instance<ISO3664>(); }

}  // namespace

TakeFive::TakeFive() : Dialog(QStringLiteral("TakeFive")) {}

void TakeFive::Layout() {
    SetTitle(QStringLiteral("ISO 12646"));
    SetWindowKind(WindowKind::MovableModal);
    // These bounds last only until Event_Open goes full screen.
    SetBounds(Left(), Top(), 800, 560);
    SetMinimumContentSize(640, 480);
    SetTitleBarButtons(false, true, true);
    SetVisibleWhenCreated(true);
    SetBackColor(QColor(0, 0, 0));
}

void TakeFive::CreateControls() {
    using namespace form;
    using enum form::Kind;
    ControlSpec text = Colour(
        R(Label, "instructionsText", kNone, "", 185, 28, 450, 90, -1, "", System | Bold | AlignCenter | Multiline),
        0xFFFFFF);
    text.text = QStringLiteral("Press on the i1 key to take a measurement.") + kEOL + kEOL +
                QStringLiteral("Use the keyboard ARROW keys to change target position.") + kEOL + kEOL +
                QStringLiteral("Type any other keyboard key to STOP.");
    const std::vector<ControlSpec> rows{
        Framed(R(Oval, "CalTarget", kNone, "", 105, 72, 140, 140, -1, "", NoFont), 0xFFFFFF, 0x000000, 1.0),
        text,
    };
    static const FormStyle style;
    BuildForm(*this, {rows}, style, {});
}

void TakeFive::Event_Open() {
    ISO3664& w = tool();
    w.TimerTakeAll().SetRunMode(Timer::Mode::Multiple);
    const auto& screens = platform::ScreenApi::get();
    // Only displays 0 and 1 are treated as a pair, with 1 - T as the other one; for a different
    // calibration display the tool window stays where it is.
    if (screens.ScreenCount() >= 2 && (GV::WhitePointCalDisplay == 0 || GV::WhitePointCalDisplay == 1)) {
        const int T = GV::WhitePointCalDisplay;
        const platform::ScreenInfo target = screens.Screen(T);
        const platform::ScreenInfo other = screens.Screen(1 - T);
        SetLeft(target.geometry.left());
        QRect toolRect(w.Left(), w.Top(), w.Width(), w.Height());
        if (iso::MoveToolOffTarget(target.geometry, other.geometry, other.available.height(), toolRect)) {
            w.SetLeft(toolRect.left());
            w.SetTop(toolRect.top());
        }
    }
    instruments::ShowFullScreenOnCalibrationDisplay(*Self());
    // Qt sends key presses to the widget with the focus, and this window is driven by keys.
    Self()->setFocus();
}

void TakeFive::Event_Activate() {
    // The code below draws the centre, position 0. Activating the window again later in a series
    // must not pull the patch back there.
    if (tool().ISO_TFposition > 0)
        return;
    const int W = Width(), H = Height();
    const int size = iso::PatchSize(W, H, GV::PrefISO_GridSelect == 0 ? 9 : 25);
    ISO3664& w = tool();
    const int tone = GV::PrefISO_GridSelect == 0 ? w.toneOf3x3() : w.toneOf5x5();
    static const int levels[] = {255, 127, 63};
    static const char* const names[] = {"(White; RGB=255)", "(Grey; RGB=127)", "(Dark-Grey; RGB=63)"};
    // The tone, 0 to 2, indexes both tables, so their order has to match for the text to name the
    // level on screen.
    const int level = levels[tone];
    Oval& target = CalTarget();
    target.SetFillColor(QColor(level, level, level));
    Label& text = instructionsText();
    text.SetLeft((W - text.Width()) / 2);
    text.SetTop(28);
    text.SetTextColor(QColor(0xFF, 0xFF, 0xFF));
    text.SetText(QStringLiteral("Press on the i1 key to take a measurement ") + QString::fromLatin1(names[tone]) + kEOL +
                 kEOL + QStringLiteral("Use the keyboard ARROW keys to change target position.") + kEOL + kEOL +
                 QStringLiteral("Type any other keyboard key to STOP !"));
    const int h = size / 2;
    target.Place(static_cast<int>(W / 2.0 - h), static_cast<int>(H / 2.0 - h), size, size);
}

// Going full screen resizes the window after it was activated. The window's
// size is set before its controls exist: that resize places nothing.
void TakeFive::Event_Resized() {
    if (FindControl(QStringLiteral("instructionsText")))
        placePatch();
}

void TakeFive::placePatch() {
    ISO3664& w = tool();
    // Event_Activate returns early only above 0, so it does draw this case. It also sets the patch
    // colour, which the rest of this method leaves as it is.
    if (w.ISO_TFposition <= 0) {
        Event_Activate();
        return;
    }
    const int cells = GV::PrefISO_GridSelect == 0 ? 9 : 25;
    const int size = iso::PatchSize(Width(), Height(), cells);
    CalTarget().SetWidth(size);
    CalTarget().SetHeight(size);
    const iso::TargetPlace place = iso::TakeFiveTarget(w.ISO_TFposition, cells, Width(), Height(), size);
    instructionsText().SetLeft((Width() - instructionsText().Width()) / 2);
    instructionsText().SetTop(place.textTop);
    CalTarget().SetTop(place.top);
    CalTarget().SetLeft(place.left);
}

bool TakeFive::Event_KeyDown(const QString& key) {
    ISO3664& w = tool();
    // Outside test 3 the result is -1 for every key, so there even an arrow asks to stop. The cell
    // count must be the one placePatch uses, or the position would mean another cell.
    const int to = w.ISO_test == 3 ? iso::ArrowMove(w.ISO_TFposition, GV::PrefISO_GridSelect == 0 ? 9 : 25, key) : -1;
    // 0 is a valid move, to the centre, so only a negative result means stop.
    if (to >= 0) {
        Beep();
        w.ISO_TFposition = to;
        w.ISO_TakeAllUpdate(2);
        return true;
    }
    // A stop request: the first visible Take-all button of the tool window.
    // Its "Yes" closes this window inside this call, so nothing is touched
    // after the press.
    for (int i = 0; i < 3; ++i)
        w.ISO_TakeALL(i).SetEnabled(true);
    for (int i = 0; i < 3; ++i)
        if (w.ISO_TakeALL(i).Visible()) {
            w.ISO_TakeALL(i).Push();
            break;
        }
    return false;
}

void TakeFive::keyPressEvent(QKeyEvent* event) {
    // A modifier alone is no key.
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return;
    default: break;
    }
    // Any key that gets here and is no arrow asks to stop, which a bare Shift would also do
    // without the list above. The call is guarded because Qt does not support exceptions leaving
    // an event handler.
    const QString key = ProgramKey(*event);
    Guarded([&] { Event_KeyDown(key); });
}

}  // namespace tools
