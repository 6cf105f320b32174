// The kit's keyboard rules, by the real focus chain: a spin box (a field
// with its arrows beside it) is one Tab stop whose Up and Down keys press the
// arrows, arrows on their own are one stop that shows the focus, a read-only
// field is no stop, a slider shows the focus; a command row pinned to the
// bottom of a scrolling content stays in view; a dialog that its code does
// not place opens over the window in front.

#include "harness.h"

#include "framework/instance.h"
#include "framework/tab_order.h"
#include "platform/desktop.h"
#include "tests/support/tab_walk.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <vector>

using namespace framework;

namespace {

void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { ASSERT_TRUE(test_support::KeyToFocus(k, m)); }

// A window with a spin box (a field and its arrows), a read-only field,
// arrows beside nothing, a slider and a button.
class Keys : public ToolWindow {
public:
    Keys() : ToolWindow(QStringLiteral("Keys")) {}
    TextField* field = nullptr;
    UpDownArrows* fieldArrows = nullptr;
    TextField* result = nullptr;
    UpDownArrows* alone = nullptr;
    ScrollBar* slider = nullptr;
    PushButton* button = nullptr;
    QStringList pressed;

protected:
    void CreateControls() override {
        field = AddControl<TextField>("Box", nullptr, 10, 10, 60, 23);
        fieldArrows = AddControl<UpDownArrows>("BoxArrows", nullptr, 70, 10, 13, 23);
        fieldArrows->Up = [this] { pressed << "box up " + field->Text(); };
        fieldArrows->Down = [this] { pressed << "box down"; };
        result = AddControl<TextField>("Result", nullptr, 100, 10, 60, 23);
        result->SetReadOnly(true);
        alone = AddControl<UpDownArrows>("Alone", nullptr, 200, 10, 13, 23);
        alone->Up = [this] { pressed << "alone up"; };
        alone->Down = [this] { pressed << "alone down"; };
        slider = AddControl<ScrollBar>("Slider", nullptr, 10, 50, 200, 16);
        slider->SetMaximum(100);
        button = AddControl<PushButton>("Go", nullptr, 10, 80, 60, 20);
        button->SetCaption("Go");
        ApplyTabOrder(*this, {{field, 0}, {fieldArrows, 1}, {result, 2}, {alone, 3}, {slider, 4}, {button, 5}});
    }
};

class KeyboardRules : public ::testing::Test {
protected:
    void TearDown() override {
        for (const QPointer<QWidget>& w : made_)
            delete w.data();
        WindowList::instance().Clear();
    }
    // A window made as Create makes it, taken down with the test.
    template <class W>
    W& make() {
        W* w = Create<W>();
        made_.push_back(w);
        return *w;
    }
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;

private:
    std::vector<QPointer<QWidget>> made_;
};

}  // namespace

TEST_F(KeyboardRules, ASpinBoxIsOneStopAndAReadOnlyFieldOneWithItsTextSelected) {
    Keys& w = make<Keys>();
    w.SetBounds(50, 50, 300, 120);
    w.Show();
    QApplication::processEvents();
    std::vector<QWidget*> walked = test_support::WalkTab(w, w.field);
    QStringList names;
    for (QWidget* v : walked)
        names << test_support::ControlOf(w, v);
    EXPECT_EQ(names, QStringList({"Result", "Alone", "Slider", "Go", "Box"}));
    EXPECT_EQ(w.fieldArrows->Field(), w.field);
    EXPECT_EQ(w.alone->Field(), nullptr);

    // The field's Up and Down press its arrows, with the typed value taken.
    w.field->SetFocus();
    w.field->setText("12");
    key(Qt::Key_Up);
    key(Qt::Key_Down);
    // On their own the arrows take Up and Down themselves.
    w.alone->SetFocus();
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    EXPECT_EQ(w.pressed, QStringList({"box up 12", "box down", "alone down", "alone up"}));

    // Tab and a click reach a read-only field (to select and copy); Tab
    // selects its whole text, and it stays a stop when it becomes editable.
    EXPECT_EQ(w.result->focusPolicy(), Qt::StrongFocus);
    w.result->SetText("12.5");
    w.field->SetFocus();
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.result);
    EXPECT_EQ(w.result->SelText(), "12.5");
    w.result->SetReadOnly(false);
    EXPECT_EQ(w.result->focusPolicy(), Qt::StrongFocus);

    // Arrows whose field is disabled do nothing by keys.
    w.pressed.clear();
    w.fieldArrows->SetEnabled(false);
    w.field->SetFocus();
    key(Qt::Key_Up);
    EXPECT_TRUE(w.pressed.isEmpty());
}

// The slider and the arrows on their own draw a focus mark: their picture
// with the focus differs from the one without.
TEST_F(KeyboardRules, SlidersAndArrowsShowTheFocus) {
    Keys& w = make<Keys>();
    w.SetBounds(50, 50, 300, 120);
    w.Show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    for (QWidget* c : std::initializer_list<QWidget*>{w.slider, w.alone}) {
        w.button->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage without = c->grab().toImage();
        c->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(c->hasFocus());
        EXPECT_NE(c->grab().toImage(), without) << test_support::ControlOf(w, c).toStdString();
    }
}

namespace {

// A window whose 600 px content scrolls in 300 px, with a command row of
// two buttons along its bottom pinned, and a field just above the row.
class Tall : public Window {
public:
    Tall() : Window(QStringLiteral("Tall"), ContentScrolling::Yes) {}
    PushButton* ok = nullptr;
    PushButton* help = nullptr;
    TextField* low = nullptr;
    TextField* top = nullptr;

protected:
    void Layout() override { SetFixedContentSize(300, 600); }
    void CreateControls() override {
        top = AddControl<TextField>("Top", nullptr, 10, 10, 60, 22);
        low = AddControl<TextField>("Low", nullptr, 10, 540, 60, 22);
        help = AddControl<PushButton>("Help", nullptr, 10, 570, 60, 22);
        ok = AddControl<PushButton>("OK", nullptr, 200, 570, 60, 22);
        ApplyTabOrder(*this, {{top, 0}, {low, 1}, {help, 2}, {ok, 3}});
        SetPinnedBottom(34);
    }
};

}  // namespace

TEST_F(KeyboardRules, APinnedCommandRowStaysInViewAtEveryScrollPosition) {
    Tall& w = make<Tall>();
    w.SetBounds(20, 20, 300, 600);
    w.SetVisibleContentHeight(300);
    w.Show();
    QApplication::processEvents();
    QScrollBar* bar = w.ContentScroller()->verticalScrollBar();
    ASSERT_EQ(bar->maximum(), 300);
    QWidget* view = w.ContentScroller()->viewport();
    const QRect shown(view->mapToGlobal(QPoint(0, 0)), view->size());
    for (int value : {0, 120, 300, 0}) {
        bar->setValue(value);
        for (PushButton* b : {w.help, w.ok}) {
            const QRect at(b->mapToGlobal(QPoint(0, 0)), b->size());
            EXPECT_TRUE(shown.contains(at)) << value << ": " << at.y() << " not in " << shown.y() << ".." << shown.bottom();
            EXPECT_EQ(b->Top(), 570) << "its own place, whatever the scroll";
            EXPECT_EQ(w.Content()->childAt(b->mapTo(w.Content(), QPoint(3, 3))), b) << "nothing over it";
        }
        if (value == 300) {
            EXPECT_EQ(w.help->y(), 570) << "scrolled to the end, the row stands in its own place";
        }
    }
    // Placed from code while pinned, a control keeps window coordinates.
    w.ok->SetTop(566);
    EXPECT_EQ(w.ok->Top(), 566);
    w.ok->SetTop(570);

    // Tab onto the field just above the row scrolls it clear of the row.
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    bar->setValue(0);
    w.top->SetFocus();
    key(Qt::Key_Tab);
    ASSERT_TRUE(w.low->hasFocus());
    const QRect low(w.low->mapToGlobal(QPoint(0, 0)), w.low->size());
    const QRect row(w.help->mapToGlobal(QPoint(0, 0)), w.help->size());
    EXPECT_TRUE(shown.contains(low));
    EXPECT_LT(low.bottom(), row.top() - 4) << "the field shows above the row, not under it";

    // Shown whole, nothing is pinned.
    w.SetVisibleContentHeight(0);
    QApplication::processEvents();
    EXPECT_EQ(w.help->y(), 570);
    EXPECT_EQ(w.help->Top(), 570);
}

namespace {

class Front : public ToolWindow {
public:
    Front() : ToolWindow(QStringLiteral("Front")) {}
};

class Unplaced : public Dialog {
public:
    Unplaced() : Dialog(QStringLiteral("Unplaced")) {}

protected:
    void Layout() override { SetFixedContentSize(200, 100); }
};

class Placed : public Dialog {
public:
    Placed() : Dialog(QStringLiteral("Placed")) {}

protected:
    void Layout() override {
        SetFixedContentSize(200, 100);
        SetLeft(30);
        SetTop(40);
    }
};

}  // namespace

TEST_F(KeyboardRules, ADialogItsCodeDoesNotPlaceOpensOverTheWindowInFront) {
    Front& front = make<Front>();
    front.SetBounds(900, 500, 600, 400);
    front.ShowFront();
    Unplaced& d = make<Unplaced>();
    d.Show();
    EXPECT_EQ(QRect(d.Left(), d.Top(), d.Width(), d.Height()).center(),
              QRect(front.Left(), front.Top(), front.Width(), front.Height()).center());
    // One its code places stays where it is put.
    Placed& p = make<Placed>();
    p.Show();
    EXPECT_EQ(QPoint(p.Left(), p.Top()), QPoint(30, 40));
}
