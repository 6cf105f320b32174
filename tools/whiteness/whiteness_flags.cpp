// What the connected instrument makes of the window (its measuring controls,
// the title that names the measurement conditions, the UV-filter source it
// allows), the next-measurement flags (the visible one marks the paper
// button that the instrument's key presses next; a click moves it, a
// right-click locks it) and the Alt-key captions: while the pointer is in
// the window a 10 ms timer turns the button of a measured paper into
// "Clear" as long as Alt is held.

#include "colour/global_variables.h"
#include "platform/desktop.h"
#include "tools/whiteness/whiteness_window.h"

namespace GV = GlobalVariables;

namespace tools {

using framework::Timer;

namespace {

const QString kClear = QStringLiteral("Clear");

QString paperCaption(int i) {
    static const QString captions[] = {QStringLiteral("Paper on Bk"), QStringLiteral("Paper on Wh"),
                                       QStringLiteral("Paper w/filter")};
    return captions[i];
}

// Whether a kept text still equals `now`: a copy taken of it shares its
// characters, which then need no comparison.
bool stillSame(const QString& kept, const QString& now) {
    return (kept.constData() == now.constData() && kept.size() == now.size()) || kept == now;
}

}  // namespace

const wh::InstrumentRule& Whiteness::instrumentRule() {
    if (!rule_.made || !stillSame(rule_.code, GV::InstrumentNameInternal) ||
        !stillSame(rule_.uvFilter, GV::Instrument_UVfilter) || !stillSame(rule_.prefWhUVfilter, GV::PrefWhUVfilter)) {
        rule_.code = GV::InstrumentNameInternal;
        rule_.uvFilter = GV::Instrument_UVfilter;
        rule_.prefWhUVfilter = GV::PrefWhUVfilter;
        rule_.rule = wh::RuleOf(rule_.code, rule_.uvFilter, rule_.prefWhUVfilter);
        rule_.made = true;
    }
    return rule_.rule;
}

void Whiteness::setTitleWhereChanged(const QString& title) {
    if (!titleSet_.isNull() && stillSame(titleSet_, title))
        return;
    // A copy: `title` may be the kept rule's, which what the new title sets
    // off may make anew.
    const QString shown = title;
    SetTitle(shown);
    titleSet_ = shown;
}

void Whiteness::updateFlags(int button, bool force) {
    // The kept rule, read in place. A source selected below runs its
    // follow-up, which may come back here under other settings and make the
    // kept rule anew: the rule is copied before such a selection.
    const wh::InstrumentRule* rule = &instrumentRule();
    wh::InstrumentRule held;
    const auto holdRule = [&] {
        held = *rule;
        rule = &held;
    };
    // The measuring controls are set once, and only where they change, to
    // what the rule leaves them: turning a control on and off again costs
    // two state changes and their repaints for nothing. Under the M2 source
    // already selected, "Paper w/filter"'s backing stays off; the radios
    // follow the rule.
    const bool m2Kept = rule->source == wh::InstrumentRule::Source::M2 && WhFilterButton(1).Value();
    auto enableMeasuring = [&](bool on) {
        enableWhereChanged(Calibrate(), on);
        for (int i = 0; i < 3; ++i) {
            enableWhereChanged(Wh_getData(i), on);
            enableWhereChanged(Wh_getBacking(i), on && !(i == 2 && m2Kept));
        }
        enableWhereChanged(WhFilterButton(0), on && rule->radiosEnabled);
        enableWhereChanged(WhFilterButton(1), on && rule->radiosEnabled);
    };
    // Shows flag `shown` alone (none for -1), changing only the flags that
    // change.
    auto showFlag = [this](int shown) {
        for (int i = 0; i < 3; ++i)
            if (WhNextFlag(i).Visible() != (i == shown))
                WhNextFlag(i).SetVisible(i == shown);
    };
    if (!rule->measuring) {
        showFlag(-1);
        setTitleWhereChanged(rule->title);
        enableMeasuring(false);
        return;
    }
    enableMeasuring(true);
    // A selection made here runs the source's follow-up (WhFilterButton_Action).
    switch (rule->source) {
    case wh::InstrumentRule::Source::External:
        if (!WhFilterButton(0).Value()) {
            holdRule();
            WhFilterButton(0).SetValue(true);
        }
        break;
    case wh::InstrumentRule::Source::M2:
        if (!WhFilterButton(1).Value()) {
            holdRule();
            WhFilterButton(1).SetValue(true);
        } else
            enableWhereChanged(Wh_getBacking(2), false);
        break;
    case wh::InstrumentRule::Source::Keep: break;
    }
    if (!rule->radiosEnabled) {
        enableWhereChanged(WhFilterButton(0), false);
        enableWhereChanged(WhFilterButton(1), false);
    }
    setTitleWhereChanged(rule->title);

    if (flagsLocked && !force)
        return;
    switch (button) {
    case 0:
        lastWh_button = 0;
        showFlag(1);
        break;
    case 1:
        if (M2Source()) {
            // The same reading filled "Paper w/filter": the key goes on to
            // "Paper on Bk", and lastWh_button says so, so that flag and key agree.
            lastWh_button = 2;
            showFlag(0);
        } else {
            lastWh_button = 1;
            showFlag(2);
        }
        break;
    case 2:
        lastWh_button = 2;
        showFlag(0);
        break;
    default: break;
    }
    for (int i = 0; i < 3; ++i)
        nextFlagsStatus[static_cast<size_t>(i)] = WhNextFlag(i).Visible();
}

void Whiteness::manageNextFlags(const QString& onOff) {
    if (onOff == QLatin1String("On")) {
        const QColor border = flagsLocked ? Red() : QColor(0x00, 0x00, 0xFF);
        for (int i = 0; i < 3; ++i) {
            WhNextFlag(i).SetBorderColor(border);
            if (nextFlagsStatus[static_cast<size_t>(i)])
                WhNextFlag(i).SetVisible(true);
        }
    } else if (onOff == QLatin1String("Off")) {
        for (int i = 0; i < 3; ++i)
            WhNextFlag(i).SetVisible(false);
        Self()->update();
    }
}

bool Whiteness::WhNextFlag_MouseDown(int index, int, int) {
    if (WhNextFlag(index).IsContextualClick()) {
        flagsLocked = !flagsLocked;
        manageNextFlags(QStringLiteral("On"));
        return false;
    }
    return true;
}

void Whiteness::WhNextFlag_MouseUp(int index, int x, int y) {
    const framework::Oval& flag = WhNextFlag(index);
    if (x < -1 || x > flag.Width() + 1 || y < -1 || y > flag.Height() + 1)
        return;
    switch (index) {
    case 1: updateFlags(2, true); break;
    case 2: updateFlags(0, true); break;
    case 0: updateFlags(M2Source() ? 0 : 1, true); break;
    default: break;
    }
}

void Whiteness::WhNextFlag_MouseEnter(int) { platform::CursorApi::get().SetCursor(platform::CursorShape::Hand); }

void Whiteness::WhNextFlag_MouseExit(int) { platform::CursorApi::get().SetCursor(platform::CursorShape::Arrow); }

void Whiteness::Wh_Timer_Action() {
    if (StopWhTimer) {
        Wh_Timer().SetRunMode(Timer::Mode::Off);
        for (int i = 0; i < 3; ++i)
            if (Wh_getData(i).Caption() == kClear)
                Wh_getData(i).SetCaption(paperCaption(i));
        StopWhTimer = false;
        return;
    }
    if (platform::KeyboardApi::get().Modifiers().alt) {
        for (int i = 0; i < 3; ++i)
            if (WhStatus(i).FillColor() != Red() && Wh_getData(i).Caption() != kClear)
                Wh_getData(i).SetCaption(kClear);
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (Wh_getData(i).Caption() != paperCaption(i))
            Wh_getData(i).SetCaption(paperCaption(i));
}

}  // namespace tools
