// The next-measurement flags (a click hands the instrument key to the other
// side, a right-click locks or unlocks them) and the Alt-key captions: while
// the pointer is in the window a 10 ms timer turns the measure button of a
// measured side into "Clear" as long as Alt is held.

#include "platform/desktop.h"
#include "tools/dodadavid/fc_window.h"

namespace tools {

using framework::Timer;

void FC::manageNextFlags(const QString& onOff) {
    if (onOff == QLatin1String("On")) {
        const QColor border = flagsLocked ? Red() : QColor(0x00, 0x00, 0xFF);
        nextFC_flag(0).SetBorderColor(border);
        nextFC_flag(1).SetBorderColor(border);
        const bool usable = Title() == QLatin1String("DodaDavid");
        for (int s = 0; s < 2; ++s)
            if (nextFlagsStatus[static_cast<size_t>(s)] && usable)
                nextFC_flag(s).SetVisible(true);
    } else if (onOff == QLatin1String("Off")) {
        nextFC_flag(0).SetVisible(false);
        nextFC_flag(1).SetVisible(false);
        Self()->update();
    }
}

bool FC::nextFC_flag_MouseDown(int index, int, int) {
    if (nextFC_flag(index).IsContextualClick()) {
        flagsLocked = !flagsLocked;
        manageNextFlags(QStringLiteral("On"));
        return false;
    }
    return true;
}

void FC::nextFC_flag_MouseUp(int index, int x, int y) {
    const framework::Oval& flag = nextFC_flag(index);
    if (x >= -1 && x <= flag.Width() + 1 && y >= -1 && y <= flag.Height() + 1)
        updateFlags(index, true);
}

void FC::nextFC_flag_MouseEnter(int) { platform::CursorApi::get().SetCursor(platform::CursorShape::Hand); }

void FC::nextFC_flag_MouseExit(int) { platform::CursorApi::get().SetCursor(platform::CursorShape::Arrow); }

void FC::FC_Timer_Action() {
    static const QString clear = QStringLiteral("Clear");
    static const QString captions[] = {QStringLiteral("Get Ref."), QStringLiteral("Get Sample")};
    framework::PushButton* buttons[] = {&FC_getData(0), &FC_getData(1)};
    if (StopFC_Timer) {
        FC_Timer().SetRunMode(Timer::Mode::Off);
        for (int s = 0; s < 2; ++s)
            if (buttons[s]->Caption() == clear)
                buttons[s]->SetCaption(captions[s]);
        StopFC_Timer = false;
        return;
    }
    if (platform::KeyboardApi::get().Modifiers().alt) {
        for (int s = 0; s < 2; ++s)
            if (!FC_data(4 * s).Text().isEmpty() && buttons[s]->Caption() != clear)
                buttons[s]->SetCaption(clear);
        return;
    }
    for (int s = 0; s < 2; ++s)
        if (buttons[s]->Caption() != captions[s])
            buttons[s]->SetCaption(captions[s]);
}

}  // namespace tools
