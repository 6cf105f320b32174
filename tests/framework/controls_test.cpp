#include "harness.h"

#include "framework/user_prompt.h"
#include "tests/support/tab_walk.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>
#include <cmath>

#include <gtest/gtest.h>

using namespace framework;

namespace {

struct Counter {
    int n = 0;
    std::function<void()> fn() {
        return [this] { ++n; };
    }
};

}  // namespace

TEST(PopupMenuTest, FillingAndClearingRaiseNothing) {
    Harness w;
    auto* p = w.AddControl<PopupMenu>("List", nullptr, 10, 10, 100, 20);
    Counter changes;
    p->Change = changes.fn();
    p->AddRows({"a", "b", "c"});
    EXPECT_EQ(changes.n, 0);
    EXPECT_EQ(p->ListIndex(), -1);  // Qt would have selected the first row
    EXPECT_EQ(p->currentIndex(), -1);
    EXPECT_EQ(p->Text(), "");

    p->SetListIndex(1);
    p->SetListIndex(1);
    EXPECT_EQ(changes.n, 1);
    EXPECT_EQ(p->Text(), "b");

    p->InsertRow(0, "z");  // the chosen row keeps being chosen
    EXPECT_EQ(p->ListIndex(), 2);
    EXPECT_EQ(p->Text(), "b");

    p->DeleteAllRows();
    EXPECT_EQ(changes.n, 1);
    EXPECT_EQ(p->ListIndex(), -1);
    EXPECT_EQ(p->ListCount(), 0);
    EXPECT_THROW(p->SetListIndex(0), OutOfBoundsError);
    EXPECT_THROW(p->List(0), OutOfBoundsError);
}

TEST(PopupMenuTest, UserChoiceRaisesOnlyOnARealChange) {
    Harness w;
    auto* p = w.AddControl<PopupMenu>("List", nullptr, 10, 10, 100, 20);
    int seen = -2;
    int n = 0;
    p->Change = [&] {
        ++n;
        seen = p->ListIndex();
    };
    p->AddRows({"a", "b"});
    emit p->activated(1);
    emit p->activated(1);  // choosing the chosen row again
    EXPECT_EQ(n, 1);
    EXPECT_EQ(seen, 1);
}

// The rows' list pops up in the menu's own font, set before it ever showed
// or after; the menu's size follows its font too.
TEST(PopupMenuTest, TheListPopsUpInTheMenusFont) {
    Harness w;
    auto* p = w.AddControl<PopupMenu>("List", nullptr, 10, 10, 100, 20);
    p->AddRows({"Ra", "Ra,2012", "TM-30-20 Rf"});
    p->SetTextFont("SmallSystem", 0, true);
    const QSize small = p->sizeHint();
    auto popUp = [&] {
        sendMouse(p, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
        sendMouse(p, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
        EXPECT_TRUE(p->view()->isVisible());
        const QFont shown = p->view()->font();
        p->hidePopup();
        return shown;
    };
    EXPECT_EQ(popUp(), p->font());
    EXPECT_EQ(p->font().pixelSize(), 11);
    EXPECT_TRUE(p->font().bold());

    p->SetTextFont("System", 20);
    EXPECT_EQ(popUp(), p->font());
    EXPECT_EQ(p->font().pixelSize(), 20);
    EXPECT_GT(p->sizeHint().width(), small.width());
    EXPECT_GT(p->sizeHint().height(), small.height());
}

// A fresh menu has the kit's font like every other control, and asked for
// its size first and popped up later, shows its list in that font.
TEST(PopupMenuTest, AFreshMenuHasTheKitsFont) {
    Harness w;
    auto* p = w.AddControl<PopupMenu>("List", nullptr, 10, 10, 100, 20);
    auto* l = w.AddControl<Label>("Caption", nullptr, 10, 40, 100, 20);
    EXPECT_EQ(p->font(), l->font());
    p->AddRows({"a", "b"});
    EXPECT_TRUE(p->sizeHint().isValid());
    p->SetBold(true);
    sendMouse(p, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    EXPECT_TRUE(p->view()->isVisible());
    EXPECT_EQ(p->view()->font(), p->font());
    EXPECT_TRUE(p->view()->font().bold());
    p->hidePopup();
}

// The text given as a string or by its characters (a view of a buffer the
// field does not keep): the same changes, the same texts.
TEST(TextFieldTest, SetTextRaisesOnceAndOnlyOnChange) {
    for (const bool byCharacters : {false, true}) {
        SCOPED_TRACE(byCharacters ? "characters" : "string");
        Harness w;
        auto* t = w.AddControl<TextField>("Box", nullptr, 10, 10, 100, 20);
        QStringList seen;
        t->TextChange = [&] { seen << t->Text(); };
        const auto set = [&](const char* text) {
            const QString s = QString::fromLatin1(text);
            if (!byCharacters) {
                t->SetText(s);
                return;
            }
            std::vector<char16_t> buffer(s.utf16(), s.utf16() + s.size());
            t->SetText(QStringView(buffer.data(), buffer.size()));
        };
        // Texts that differ in one character only, first, in the middle of a
        // group of four, in the last one, and one shorter.
        for (const char* text : {"12", "12", "", "52.30 / -12.50", "52.30 / -12.50", "52.30 / -12.51",
                                 "62.30 / -12.51", "52.30 / -12.51", "52.30 / -12.5", "52.31 / -12.5"})
            set(text);
        EXPECT_EQ(seen, QStringList({"12", "", "52.30 / -12.50", "52.30 / -12.51", "62.30 / -12.51",
                                     "52.30 / -12.51", "52.30 / -12.5", "52.31 / -12.5"}));
    }
}

// Setting the text the field was last given shows it again where anything
// other than SetText changed the shown text since, and raises TextChange as
// any change does; where nothing did, it is no change.
TEST(TextFieldTest, TheLastTextSetIsShownAgainAfterAnythingElseChangedIt) {
    const std::vector<std::pair<const char*, std::function<void(TextField&)>>> changes = {
        {"Qt's own setText", [](TextField& t) { t.QLineEdit::setText("99"); }},
        {"a clear", [](TextField& t) { t.clear(); }},
        {"an insert", [](TextField& t) { t.insert("7"); }},
    };
    for (const auto& [how, change] : changes) {
        SCOPED_TRACE(how);
        Harness w;
        auto* t = w.AddControl<TextField>("Box", nullptr, 10, 10, 100, 20);
        int raised = 0;
        t->TextChange = [&] { ++raised; };
        t->SetText("12");
        t->SetText("12");
        EXPECT_EQ(raised, 1);
        change(*t);
        ASSERT_NE(t->text(), "12");
        raised = 0;
        t->SetText("12");
        EXPECT_EQ(t->text(), "12");
        EXPECT_EQ(raised, 1);
        t->SetText("12");
        EXPECT_EQ(raised, 1);
        // Given by its characters, the same text is shown again too.
        change(*t);
        raised = 0;
        t->SetText(QStringView(u"12"));
        EXPECT_EQ(t->text(), "12");
        EXPECT_EQ(raised, 1);
    }
}

// A read-only field set to elide shows a name wider than it cut at its end
// with "…", keeps the whole text and offers it as its tooltip; a name that
// fits shows whole.
TEST(TextFieldTest, ALongNameIsCutAtItsEndAndWholeInItsText) {
    Harness h;
    auto* name = h.AddControl<TextField>("D1chipName", nullptr, 10, 10, 180, 25);
    name->SetReadOnly(true);
    name->SetElideEnd(true);
    name->SetText("Chocolate - SVG named colours, a long deck name");
    EXPECT_EQ(name->Text(), "Chocolate - SVG named colours, a long deck name");
    const QString shown = name->ShownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("Chocolate")) << "the start stays, not the end";
    EXPECT_LE(name->fontMetrics().horizontalAdvance(shown), 180);
    const QImage drawn = name->grab().toImage();
    EXPECT_FALSE(drawn.isNull());
    name->SetText("Chocolate");
    EXPECT_EQ(name->ShownText(), "Chocolate");
    // An editable field is never cut.
    name->SetText("Chocolate - SVG named colours, a long deck name");
    name->SetReadOnly(false);
    EXPECT_EQ(name->ShownText(), name->Text());
}

// A number box: its handler learns whether the user is typing, and runs once
// more when the box is left after typing (a focus loss or Return), never for
// a context menu's popup and never when nothing was typed.
TEST(TextFieldTest, ANumberBoxIsCleanedInFullWhenItIsLeft) {
    Harness w;
    auto* t = w.AddControl<TextField>("Box", nullptr, 10, 10, 100, 20);
    auto* plain = w.AddControl<TextField>("Name", nullptr, 10, 40, 100, 20);
    t->SetNumberEntry(true);
    QStringList seen;
    t->TextChange = [&] {
        seen << t->Text() + (t->Typing() ? ":typing" : t->Leaving() ? ":leaving" : ":code");
        // What the handler writes back while typing is part of the typing.
        if (t->Typing() && t->Text().endsWith('x'))
            t->SetText(t->Text().chopped(1));
    };
    int plainRuns = 0;
    plain->TextChange = [&] { ++plainRuns; };
    const auto focusOut = [](QWidget* box, Qt::FocusReason reason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(box, &out);
    };

    t->SetText("1");
    focusOut(t, Qt::TabFocusReason);  // nothing typed: nothing to clean
    t->setFocus();
    t->setCursorPosition(1);
    sendKey(t, Qt::Key_X, "x");
    sendKey(t, Qt::Key_2, "2");
    focusOut(t, Qt::PopupFocusReason);
    focusOut(t, Qt::TabFocusReason);
    focusOut(t, Qt::TabFocusReason);
    EXPECT_EQ(seen, QStringList({"1:code", "1x:typing", "1:typing", "12:typing", "12:leaving"}));

    seen.clear();
    sendKey(t, Qt::Key_3, "3");
    sendKey(t, Qt::Key_Return, "\r");
    EXPECT_EQ(seen, QStringList({"123:typing", "123:leaving"}));
    // A text set from code after typing is final: leaving runs nothing more.
    seen.clear();
    sendKey(t, Qt::Key_4, "4");
    t->SetText("7");
    focusOut(t, Qt::TabFocusReason);
    EXPECT_EQ(seen, QStringList({"1234:typing", "7:code"}));

    // Other boxes keep the rule of a handler run only on a real change.
    plain->setFocus();
    sendKey(plain, Qt::Key_A, "a");
    focusOut(plain, Qt::TabFocusReason);
    EXPECT_EQ(plainRuns, 1);
}

TEST(TextFieldTest, LimitAppliesToTypingNotToCode) {
    Harness w;
    auto* t = w.AddControl<TextField>("Box", nullptr, 10, 10, 100, 20);
    int n = 0;
    t->TextChange = [&] { ++n; };
    t->SetLimitText(3);
    t->SetText("abcdef");
    EXPECT_EQ(t->Text(), "abcdef");  // never cut when set from code
    // Nor by Qt's own default limit of 32767; setting it again is no change.
    n = 0;
    const QString longText(40000, 'x');
    t->SetText(longText);
    t->SetText(longText);
    EXPECT_EQ(t->Text().size(), 40000);
    EXPECT_EQ(n, 1);
    t->SetText("ab");
    n = 0;
    t->setFocus();
    t->setCursorPosition(2);
    sendKey(t, Qt::Key_C, "c");
    sendKey(t, Qt::Key_D, "d");  // past the limit: not taken
    EXPECT_EQ(t->Text(), "abc");
    EXPECT_EQ(n, 1);

    t->SetLimitText(0);  // 0 is no limit
    sendKey(t, Qt::Key_D, "d");
    EXPECT_EQ(t->Text(), "abcd");
    EXPECT_EQ(n, 2);
}

TEST(TextFieldTest, OwnContextMenuReplacesQtsMenu) {
    Harness w;
    auto* t = w.AddControl<TextField>("Box", nullptr, 10, 10, 100, 20);
    ScopedScriptedContextMenus menus;
    menus.choices.push_back("Copy as/Tab separated");
    QString chosen;
    t->ConstructContextualMenu = [](MenuItem& base, int, int) {
        base.Append("Copy");
        base.AppendSeparator();
        MenuItem& sub = base.Append("Copy as");
        sub.Append("Tab separated").checked = true;
        sub.Append("Comma separated");
        return true;
    };
    t->ContextualMenuAction = [&](const MenuItem& item) {
        chosen = item.text;
        return true;
    };
    sendRightClick(t, QPoint(5, 5));
    ASSERT_EQ(menus.shown.size(), 1u);
    EXPECT_EQ(menus.shown[0].Count(), 3);
    EXPECT_TRUE(menus.shown[0].Find("Copy as/Tab separated")->checked);
    EXPECT_EQ(chosen, "Tab separated");

    // Built afresh on every right-click; dismissing chooses nothing.
    chosen.clear();
    sendRightClick(t, QPoint(5, 5));
    EXPECT_EQ(menus.shown.size(), 2u);
    EXPECT_EQ(chosen, "");
}

TEST(CheckBoxTest, CodeRaisesOnceAlsoWhenDisabled) {
    Harness w;
    auto* c = w.AddControl<CheckBox>("Check", nullptr, 10, 10, 100, 20);
    std::vector<bool> enabledAtCall;
    c->Action = [&] { enabledAtCall.push_back(c->Enabled()); };
    c->SetValue(true);
    c->SetValue(true);
    c->SetEnabled(false);
    c->SetValue(false);  // the program's handlers test Enabled themselves
    ASSERT_EQ(enabledAtCall.size(), 2u);
    EXPECT_TRUE(enabledAtCall[0]);
    EXPECT_FALSE(enabledAtCall[1]);
    EXPECT_FALSE(c->isChecked());

    c->SetEnabled(true);
    c->click();  // the user's click
    EXPECT_EQ(enabledAtCall.size(), 3u);
    EXPECT_TRUE(c->Value());
}

// The captions of disabled controls stay readable on the program's grey
// windows: the darkest caption pixel has at least 3 : 1 against the grey.
TEST(ControlTest, DisabledCaptionsStayReadableOnTheGreyWindows) {
    Harness h;
    h.SetBackColor(QColor(0xC0, 0xC0, 0xC0));
    auto* check = h.AddControl<CheckBox>("Check", nullptr, 10, 10, 160, 20);
    check->SetCaption("Resample");
    auto* label = h.AddControl<Label>("Label", nullptr, 10, 40, 160, 20);
    label->SetText("Spectral range");
    label->SetTransparent(true);
    auto* button = h.AddControl<PushButton>("Button", nullptr, 10, 70, 120, 22);
    button->SetCaption("Calibrate");
    auto luminance = [](QColor c) {
        auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double grey = luminance(QColor(0xC0, 0xC0, 0xC0));
    for (ControlBase* c : std::initializer_list<ControlBase*>{check, label, button}) {
        SCOPED_TRACE(c->Name().toStdString());
        c->SetEnabled(false);
        const QImage img = c->Widget()->grab().toImage();
        double darkest = 1.0;
        for (int y = 4; y < img.height() - 4; ++y)
            for (int x = 24; x < img.width() - 6; ++x)  // the caption, inside a button's bevel
                darkest = std::min(darkest, luminance(img.pixelColor(x, y)));
        EXPECT_GE((grey + 0.05) / (darkest + 0.05), 3.0);
    }
    EXPECT_GE((grey + 0.05) / (luminance(DisabledTextColor()) + 0.05), 3.0);
}

TEST(RadioButtonTest, ExclusiveWithinItsSetAndClearableByCode) {
    Harness w;
    auto* group = w.AddControl<GroupBox>("Group", nullptr, 10, 10, 200, 100);
    std::array<RadioButton*, 3> r{};
    std::array<int, 3> actions{};
    for (int i = 0; i < 3; ++i) {
        r[i] = w.AddControl<RadioButton>("Choice", i, group, 20, 30 + 20 * i, 100, 18);
        r[i]->Action = [&actions, i] { ++actions[i]; };
    }
    auto* other = w.AddControl<RadioButton>("Other", nullptr, 250, 30, 100, 18);
    other->SetValue(true);

    r[0]->SetValue(true);
    r[1]->SetValue(true);
    EXPECT_FALSE(r[0]->Value());
    EXPECT_TRUE(r[1]->Value());
    EXPECT_EQ(actions, (std::array<int, 3>{1, 1, 0}));  // nothing for the one turned off
    EXPECT_TRUE(other->Value());                         // another parent, another set

    r[1]->click();  // the chosen one clicked again: stays on, no event
    EXPECT_TRUE(r[1]->Value());
    EXPECT_EQ(actions[1], 1);
    r[2]->click();
    EXPECT_EQ(actions, (std::array<int, 3>{1, 1, 1}));
    EXPECT_FALSE(r[1]->isChecked());

    r[2]->SetValue(false);
    for (RadioButton* b : r) {
        EXPECT_FALSE(b->Value());
        EXPECT_FALSE(b->isChecked());
    }
    EXPECT_EQ(actions, (std::array<int, 3>{1, 1, 1}));
}

// A radio set is one Tab stop, its chosen button, and the stop follows every
// change of the choice made by code: a button chosen, the chosen one turned
// off (the first of the set is the stop again), a choice by the arrow keys.
// A value set again changes nothing.
TEST(RadioButtonTest, TheSetsTabStopFollowsTheChoiceSetByCode) {
    Harness w;
    auto* before = w.AddControl<TextField>("Before", nullptr, 10, 10, 80, 20);
    auto* group = w.AddControl<GroupBox>("Group", nullptr, 10, 40, 200, 100);
    std::array<RadioButton*, 3> r{};
    for (int i = 0; i < 3; ++i)
        r[i] = w.AddControl<RadioButton>("Choice", i, group, 20, 30 + 20 * i, 100, 18);
    auto* after = w.AddControl<TextField>("After", nullptr, 10, 150, 80, 20);
    // Made after the window was shown: shown as they are put in use.
    for (QWidget* c : std::initializer_list<QWidget*>{before, group, r[0], r[1], r[2], after})
        c->show();
    const auto stops = [&] {
        std::vector<QWidget*> seen = test_support::WalkTab(w, before);
        seen.erase(std::remove_if(seen.begin(), seen.end(), [&](QWidget* x) { return x == before || x == after; }),
                   seen.end());
        return seen;
    };
    EXPECT_EQ(stops(), std::vector<QWidget*>{r[0]}) << "none chosen: the first";
    r[2]->SetValue(true);
    EXPECT_EQ(stops(), std::vector<QWidget*>{r[2]});
    r[2]->SetValue(true);
    r[0]->SetValue(false);  // one that is off already
    EXPECT_EQ(stops(), std::vector<QWidget*>{r[2]});
    r[1]->SetValue(true);
    EXPECT_EQ(stops(), std::vector<QWidget*>{r[1]});
    r[1]->SetValue(false);
    EXPECT_EQ(stops(), std::vector<QWidget*>{r[0]}) << "the chosen one turned off: the first";
    r[0]->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(test_support::KeyToFocus(Qt::Key_Down));
    EXPECT_TRUE(r[1]->Value());
    EXPECT_EQ(stops(), std::vector<QWidget*>{r[1]}) << "chosen by the arrow keys";
}

TEST(ScrollBarTest, ValueRaisesOnceAndTheWheelMovesIt) {
    Harness w;
    auto* s = w.AddControl<ScrollBar>("Slider", nullptr, 10, 10, 200, 16);
    s->SetMaximum(255);
    int n = 0;
    s->ValueChanged = [&] { ++n; };
    s->SetValue(100);
    s->SetValue(100);
    EXPECT_EQ(n, 1);
    s->SetValue(400);  // clamped
    EXPECT_EQ(s->Value(), 255);
    EXPECT_EQ(n, 2);
    s->SetMaximum(200);  // the range cuts the value
    EXPECT_EQ(s->Value(), 200);
    EXPECT_EQ(n, 3);

    s->SetValue(50);
    sendWheel(s, 1);
    EXPECT_NE(s->Value(), 50);
    EXPECT_EQ(n, 5);

    // A wheel handler that swallows leaves the value alone.
    s->MouseWheel = [](int, int, int, int dy) { return dy != 0; };
    const int before = s->Value();
    sendWheel(s, 1);
    EXPECT_EQ(s->Value(), before);
}

namespace {

// The areas painted on a widget since the last reset.
class PaintedAreas : public QObject {
public:
    explicit PaintedAreas(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

}  // namespace

TEST(ScrollBarTest, ANewValueRedrawsTheHandlesPathAndTheScreenShowsTheBarAsDrawnWhole) {
    for (const bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        Harness w;
        auto* s = w.AddControl<ScrollBar>("Slider", nullptr, 10, 10, horizontal ? 220 : 22, horizontal ? 22 : 220);
        s->SetHorizontal(horizontal);
        s->SetMaximum(255);
        s->SetPageStep(10);
        s->SetValue(100);
        s->show();  // a control added to a shown window starts hidden
        QApplication::processEvents();
        PaintedAreas areas(s);
        const auto onScreen = [&] {
            return w.windowHandle()->screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        // Steps small and large, onto either end of the range and off it.
        const struct {
            int value;
            bool whole;
        } steps[] = {{137, false}, {140, false}, {139, false}, {20, false}, {250, false},
                     {255, true},  {200, true},  {0, true},    {1, true},   {128, false}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.value);
            areas.painted = QRegion();
            s->SetValue(step.value);
            QApplication::processEvents();
            EXPECT_FALSE(areas.painted.isEmpty());
            if (step.whole)
                EXPECT_EQ(areas.painted, QRegion(s->rect()));
            else  // the arrows at either end stay as they were
                for (const QPoint end : {QPoint(1, 1), QPoint(s->width() - 2, s->height() - 2)})
                    EXPECT_FALSE(areas.painted.contains(end));
            EXPECT_TRUE(onScreen() == w.grab().toImage().convertToFormat(QImage::Format_RGB32));
        }
    }
}

TEST(LabelTest, PlainTextAndLineEnds) {
    Harness w;
    auto* l = w.AddControl<Label>("Label", nullptr, 10, 10, 100, 40);
    l->SetText("Trying to\r\nconnect...");
    EXPECT_EQ(l->Text(), "Trying to\r\nconnect...");
    EXPECT_EQ(l->text(), "Trying to\nconnect...");
    l->SetText("<b>Deck</b> name");
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    EXPECT_EQ(l->text(), "<b>Deck</b> name");

    l->SetHelpTag("<i>x</i>\r\ny");
    EXPECT_EQ(l->HelpTag(), "<i>x</i>\r\ny");
    EXPECT_TRUE(l->toolTip().contains("&lt;i&gt;x&lt;/i&gt;<br>y"));
}

// A colour set from code holds whatever the window's palette does later,
// also when it was the inherited colour already; set again, it stays; a
// field's text and back colours are its own.
TEST(LabelTest, ATextColourSetFromCodeIsTheLabelsOwn) {
    Harness w;
    auto* l = w.AddControl<Label>("Label", nullptr, 10, 10, 100, 20);
    auto* f = w.AddControl<TextField>("Field", nullptr, 10, 40, 100, 20);
    const QColor inherited = l->palette().color(QPalette::WindowText);
    l->SetTextColor(inherited);
    f->SetTextColor(Qt::blue);
    f->SetBackColor(Qt::yellow);
    f->SetTextColor(Qt::blue);
    QPalette red = w.palette();
    red.setColor(QPalette::WindowText, Qt::red);
    red.setColor(QPalette::Text, Qt::red);
    w.setPalette(red);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(l->palette().color(g, QPalette::WindowText), inherited) << int(g);
        EXPECT_EQ(f->palette().color(g, QPalette::Text), QColor(Qt::blue)) << int(g);
        EXPECT_EQ(f->palette().color(g, QPalette::Base), QColor(Qt::yellow)) << int(g);
    }
    l->SetTextColor(Qt::green);
    l->SetTextColor(Qt::green);
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Qt::green));
    EXPECT_EQ(l->TextColor(), QColor(Qt::green));
}

TEST(ControlTest, VisibleIsTheControlsOwnFlag) {
    Harness w;
    auto* l = w.AddControl<Label>("Label", nullptr, 10, 10, 100, 20);
    auto* hidden = w.AddControl<Label>("Hidden", nullptr, 10, 40, 100, 20);
    hidden->SetVisible(false);
    w.Hide();
    EXPECT_FALSE(l->isVisible());  // Qt: the window is hidden
    EXPECT_TRUE(l->Visible());
    EXPECT_FALSE(hidden->Visible());
}

TEST(ControlTest, PositionsAreWindowCoordinatesInsideGroupBoxes) {
    Harness w;
    auto* group = w.AddControl<GroupBox>("InstrumentGroupBox", nullptr, 10, 8, 844, 51);
    auto* info = w.AddControl<PushButton>("InfoButton", group, 236, 29, 59, 20);
    EXPECT_EQ(info->pos(), QPoint(226, 21));
    EXPECT_EQ(info->Left(), 236);
    EXPECT_EQ(info->Top(), 29);
    info->SetLeft(250);
    EXPECT_EQ(info->Left(), 250);
    EXPECT_EQ(info->x(), 240);
}

TEST(ControlTest, SetsByNameAndIndexWithGaps) {
    Harness w;
    for (int i : {2, 3, 4})
        w.AddControl<Oval>("GraphPatch", i, nullptr, 10 * i, 10, 8, 8);
    EXPECT_EQ(w.SetIndices("GraphPatch"), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(w.Ctl<Oval>("GraphPatch", 3).Index(), 3);
    EXPECT_THROW(w.Ctl<Oval>("GraphPatch", 0), NilObjectError);
    EXPECT_THROW(w.Ctl<Label>("GraphPatch", 2), ProgramError);
    EXPECT_THROW(w.AddControl<Oval>("GraphPatch", 2, nullptr, 0, 0, 8, 8), ProgramError);
}

TEST(ControlTest, OvalColoursReadBackExactly) {
    Harness w;
    auto* o = w.AddControl<Oval>("Lamp", nullptr, 388, 27, 8, 8);
    EXPECT_EQ(o->FillColor(), QColor(255, 255, 255));
    o->SetFillColor(QColor(0x79, 0xFF, 0xFF));
    EXPECT_EQ(o->FillColor(), QColor(0x79, 0xFF, 0xFF));
    EXPECT_EQ(o->FillColor().rgb() & 0xFFFFFF, 0x79FFFFu);
    o->SetBorderColor(QColor(0, 0, 255));
    EXPECT_EQ(o->BorderColor(), QColor(0, 0, 255));
}

TEST(PushButtonTest, PushRunsTheHandlerAlsoWhenHidden) {
    Harness w;
    auto* b = w.AddControl<PushButton>("Measure", nullptr, 10, 10, 80, 20);
    Counter c;
    b->Action = c.fn();
    b->SetVisible(false);
    w.Hide();
    b->Push();
    EXPECT_EQ(c.n, 1);
    b->SetEnabled(false);
    b->Push();
    EXPECT_EQ(c.n, 1);
}

TEST(CanvasTest, PressDragReleaseHoverAndLeave) {
    Harness w;
    auto* c = w.AddControl<Canvas>("w2", nullptr, 10, 10, 100, 100);
    QStringList log;
    bool claim = true;
    c->MouseDown = [&](int x, int y) {
        log << QString("down %1,%2").arg(x).arg(y);
        return claim;
    };
    c->MouseDrag = [&](int x, int y) { log << QString("drag %1,%2").arg(x).arg(y); };
    c->MouseUp = [&](int x, int y) { log << QString("up %1,%2").arg(x).arg(y); };
    c->MouseMove = [&](int x, int y) { log << QString("move %1,%2").arg(x).arg(y); };
    c->MouseExit = [&] { log << "exit"; };

    sendMouse(c, QEvent::MouseMove, {3, 4}, Qt::NoButton);
    sendMouse(c, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton);
    sendMouse(c, QEvent::MouseMove, {7, 8}, Qt::LeftButton);
    sendMouse(c, QEvent::MouseButtonRelease, {9, 9}, Qt::NoButton);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(c, &leave);
    EXPECT_EQ(log, QStringList({"move 3,4", "down 5,6", "drag 7,8", "up 9,9", "exit"}));

    // A press that is not claimed gets neither drag nor release.
    log.clear();
    claim = false;
    sendMouse(c, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
    sendMouse(c, QEvent::MouseMove, {2, 2}, Qt::LeftButton);
    sendMouse(c, QEvent::MouseButtonRelease, {2, 2}, Qt::NoButton);
    EXPECT_EQ(log, QStringList({"down 1,1"}));
}

// Each control gets its own events, also after other controls went.
TEST(ControlTest, EventsReachTheirOwnControlAfterAnotherWent) {
    Harness w;
    // The two that go belong to no control set, so the window keeps no
    // name of them.
    auto* a = new Canvas(w.Content());
    a->Place(10, 10, 50, 50);
    auto* b = w.AddControl<Canvas>("B", nullptr, 70, 10, 50, 50);
    auto* field = new TextField(w.Content());
    field->Place(10, 70, 100, 20);
    field->show();
    QStringList log;
    a->MouseDown = [&](int, int) {
        log << "a";
        return false;
    };
    b->MouseDown = [&](int, int) {
        log << "b";
        return false;
    };
    field->LostFocus = [&] { log << "field lost focus"; };
    sendMouse(a, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
    sendMouse(b, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"a", "b"}));

    log.clear();
    delete a;
    sendMouse(b, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"b"}));

    log.clear();
    delete field;
    sendMouse(b, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"b"}));
}

TEST(CanvasTest, PaintHandlerDrawsOverTheBackdrop) {
    Harness w;
    auto* c = w.AddControl<Canvas>("Patch", nullptr, 10, 10, 20, 20);
    QImage back(20, 20, QImage::Format_ARGB32);
    back.fill(Qt::blue);
    c->SetBackdrop(back);
    c->Paint = [](QPainter& g, const QRect&) { g.fillRect(0, 0, 10, 20, Qt::red); };
    const QImage img = c->Render();
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(15, 2), QColor(Qt::blue));
}

TEST(ExceptionGuardTest, AUserEventsExceptionIsShownNotPropagated) {
    Harness w;
    ScopedScriptedPrompt prompt;
    auto* b = w.AddControl<PushButton>("Go", nullptr, 10, 10, 80, 20);
    b->Action = [] { throw ProgramError("Division by zero.", 7); };
    b->click();  // from Qt: guarded
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0],
              "(Exception error) An Exception error occured while processing the data.\n"
              "Division by zero. Error No.: 7\n"
              "Please contact Zelvarin for help.");
    // From code the exception reaches the caller, which has its own guard.
    EXPECT_THROW(b->Push(), ProgramError);
}

TEST(ExceptionGuardTest, MessageFormAndUnknownExceptions) {
    EXPECT_EQ(ExceptionMessage("(Exception error) An Exception error occured when saving the file.",
                               "Disk full", 5),
              "(Exception error) An Exception error occured when saving the file.\n"
              "Disk full Error No.: 5\nPlease contact Zelvarin for help.");
    ScopedScriptedPrompt prompt;
    EXPECT_FALSE(Guarded([] { throw 42; }));
    EXPECT_FALSE(Guarded([] { throw std::runtime_error("bad"); }));
    EXPECT_TRUE(Guarded([] {}));
    ASSERT_EQ(prompt.texts().size(), 2);
    EXPECT_TRUE(prompt.texts()[1].contains("\nbad Error No.: 0\n"));
}

TEST(BevelButtonTest, MenuChoiceSetsMenuValueAndActs) {
    Harness w;
    auto* b = w.AddControl<BevelButton>("Graphics", nullptr, 10, 10, 60, 40);
    std::vector<int> values;
    b->Action = [&] { values.push_back(b->MenuValue()); };
    b->AddRow("No data");
    b->AddRow("ColorChecker");
    ASSERT_NE(b->menu(), nullptr);
    b->menu()->actions().at(1)->trigger();  // the user picks the second row
    EXPECT_EQ(values, std::vector<int>({1}));
    b->DeleteAllRows();
    EXPECT_EQ(b->menu(), nullptr);
    b->click();  // without rows a plain button
    EXPECT_EQ(values.size(), 2u);
    b->SetToggles(true);
    b->SetValue(true);
    EXPECT_TRUE(b->Value());
    EXPECT_EQ(values.size(), 2u);  // a pushed state set from code raises nothing
}

TEST(UpDownArrowsTest, EachArrowRaisesItsEvent) {
    Harness w;
    auto* a = w.AddControl<UpDownArrows>("Step", nullptr, 10, 10, 13, 23);
    QStringList log;
    a->Up = [&] { log << "Up"; };
    a->Down = [&] { log << "Down"; };
    const auto buttons = a->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    buttons[0]->click();
    buttons[1]->click();
    a->PushDown();
    EXPECT_EQ(log, QStringList({"Up", "Down", "Down"}));
}

TEST(LineTest, EndsInWindowCoordinates) {
    Harness w;
    auto* g = w.AddControl<GroupBox>("Group", nullptr, 20, 20, 200, 100);
    auto* l = w.AddControl<Line>("Line1", g, 0, 0, 1, 1);
    l->SetPoints(30, 40, 130, 40);
    EXPECT_EQ(l->X1(), 30);
    EXPECT_LE(l->Left(), 30);
    EXPECT_GE(l->Left() + l->Width(), 130);
    l->SetLineColor(QColor(255, 0, 0));
    const QImage img = l->grab().toImage();
    EXPECT_EQ(img.pixelColor(30 - l->Left(), 40 - l->Top()), QColor(255, 0, 0));
}

TEST(OvalTest, RightClickIsAContextualMouseDown) {
    Harness w;
    auto* flag = w.AddControl<Oval>("NextFlag", nullptr, 10, 10, 20, 20);
    ScopedScriptedContextMenus menus;
    QStringList log;
    flag->MouseDown = [&](int, int) {
        log << (flag->IsContextualClick() ? "right" : "left");
        return flag->IsContextualClick();  // a right-click locks, claimed
    };
    flag->ConstructContextualMenu = [&](MenuItem& base, int, int) {
        base.Append("Lock");
        return true;
    };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(flag->mapToGlobal(QPoint(5, 5))),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(flag, &press);
    sendRightClick(flag, QPoint(5, 5));
    EXPECT_TRUE(menus.shown.empty());  // the claimed right press shows no menu
    sendMouse(flag, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"right", "left"}));
    EXPECT_FALSE(flag->IsContextualClick());
}

TEST(TextFieldTest, KeyDownGetsTheProgramsKeyCodes) {
    // Arrow keys arrive as the characters 28 to 31 and Ctrl+C/V/X as 3, 22
    // and 24, whatever text Qt gives them; a key the handler leaves is the
    // field's own.
    Harness w;
    auto* t = w.AddControl<TextField>("Box", nullptr, 10, 10, 100, 20);
    QStringList keys;
    t->KeyDown = [&](const QString& key) {
        keys << key;
        return key == QString(QChar(30));  // up is taken, the rest left to the field
    };
    t->SetText("abc");
    t->setFocus();
    t->setCursorPosition(3);
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString expected;
    } cases[] = {
        {Qt::Key_Left, Qt::NoModifier, "", QString(QChar(28))},
        {Qt::Key_Right, Qt::NoModifier, "", QString(QChar(29))},
        {Qt::Key_Up, Qt::NoModifier, "", QString(QChar(30))},
        {Qt::Key_Down, Qt::NoModifier, "", QString(QChar(31))},
        // Ctrl with a letter types nothing and never reaches a text box's
        // handler (the edit keys Ctrl+A, C, V, X and Z stay with the
        // field's text).
        {Qt::Key_B, Qt::ControlModifier, "", ""},
        {Qt::Key_W, Qt::ControlModifier, QString(QChar(23)), ""},
        {Qt::Key_Backspace, Qt::NoModifier, "", QString(QChar(8))},
        {Qt::Key_Tab, Qt::NoModifier, "", QString(QChar(9))},
        {Qt::Key_Return, Qt::NoModifier, "", QString(QChar(13))},
        {Qt::Key_Escape, Qt::NoModifier, "", QString(QChar(27))},
        {Qt::Key_Delete, Qt::NoModifier, "", QString(QChar(127))},
        {Qt::Key_A, Qt::NoModifier, "a", "a"},
        {Qt::Key_A, Qt::ShiftModifier, "A", "A"},
    };
    for (const auto& c : cases) {
        keys.clear();
        QKeyEvent e(QEvent::KeyPress, c.key, c.modifiers, c.text);
        QApplication::sendEvent(t, &e);
        EXPECT_EQ(keys, c.expected.isEmpty() ? QStringList() : QStringList({c.expected})) << c.key;
    }
    // Left (left to the field) moved the caret, up (taken) did not.
    t->setCursorPosition(3);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(t, &left);
    EXPECT_EQ(t->cursorPosition(), 2);
}

// The keys that reach a bar move its handle as they point: Right and
// Down one line step towards the maximum, Left and Up towards the minimum,
// Page Down and Page Up a page step, Home and End to the ends.
TEST(ScrollBarTest, TheKeysMoveTheHandleTheWayTheyPoint) {
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        Harness w;
        auto* s = w.AddControl<ScrollBar>("Bar", nullptr, 10, 10, horizontal ? 200 : 16, horizontal ? 16 : 200);
        s->SetHorizontal(horizontal);
        s->SetMaximum(100);
        s->SetLineStep(1);
        s->SetPageStep(10);
        s->SetValue(50);
        int changes = 0;
        s->ValueChanged = [&] { ++changes; };
        const int forward = horizontal ? Qt::Key_Right : Qt::Key_Down;
        const int back = horizontal ? Qt::Key_Left : Qt::Key_Up;
        const struct {
            int key;
            int value;
        } steps[] = {{forward, 51}, {forward, 52}, {back, 51}, {Qt::Key_PageDown, 61},
                     {Qt::Key_PageUp, 51}, {Qt::Key_End, 100}, {Qt::Key_Home, 0}, {back, 0}};
        int expectedChanges = 0;
        int last = 50;
        for (const auto& step : steps) {
            QKeyEvent press(QEvent::KeyPress, step.key, Qt::NoModifier);
            QApplication::sendEvent(s, &press);
            QKeyEvent release(QEvent::KeyRelease, step.key, Qt::NoModifier);
            QApplication::sendEvent(s, &release);
            EXPECT_EQ(s->Value(), step.value) << "key " << step.key;
            expectedChanges += step.value != last;
            last = step.value;
        }
        EXPECT_EQ(changes, expectedChanges);
    }
}
