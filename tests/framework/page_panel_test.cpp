// Page panels, the bevel button's caption over its picture, the scroll bar's
// trough clicks and the keyboard order by tab index.

#include "framework/page_panel.h"
#include "framework/tab_order.h"
#include "harness.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace framework;

namespace {

// A window with a three-page panel, shared by the panel and tab order tests. Page 0 holds a label
// and two radio buttons, page 1 a label and one radio button, and page 2 stays empty, so a
// control's page can be told apart from its place in the window.
struct PanelWindow : Harness {
    PagePanel* panel = nullptr;
    Label* onPage0 = nullptr;
    Label* onPage1 = nullptr;
    RadioButton* radio0[2] = {};
    RadioButton* radio1 = nullptr;
    PanelWindow() {
        panel = AddControl<PagePanel>("Panel", nullptr, 10, 20, 200, 200);
        panel->SetPanelCount(3);
        // Positions are given in window coordinates, not from the panel's corner at 10, 20: Left
        // and Top read back the same 30 and 60.
        onPage0 = AddControlOnPage<Label>(*this, "A", ControlBase::kNoIndex, *panel, 0, 30, 60, 50, 20);
        onPage1 = AddControlOnPage<Label>(*this, "B", ControlBase::kNoIndex, *panel, 1, 30, 60, 50, 20);
        for (int i = 0; i < 2; ++i)
            radio0[i] = AddControlOnPage<RadioButton>(*this, "R", i, *panel, 0, 30, 90 + 20 * i, 50, 20);
        // Shares the name "R" and carries on its indices, so only the page sets this button apart
        // from the other two.
        radio1 = AddControlOnPage<RadioButton>(*this, "R", 2, *panel, 1, 30, 90, 50, 20);
        // Made after the window was shown: shown by hand.
        for (ControlBase* c : Controls())
            c->SetVisible(true);
    }
};

TEST(PagePanelTest, PagesShowTheirControlsAndChangeRaisesOncePerRealChange) {
    PanelWindow w;
    int changes = 0;
    w.panel->Change = [&] { ++changes; };
    EXPECT_EQ(w.panel->SelectedPanelIndex(), 0);
    // Window coordinates on a page.
    EXPECT_EQ(w.onPage0->Left(), 30);
    EXPECT_EQ(w.onPage0->Top(), 60);
    EXPECT_TRUE(w.onPage0->Widget()->isVisible());
    EXPECT_FALSE(w.onPage1->Widget()->isVisible());

    w.panel->SetSelectedPanelIndex(1);
    EXPECT_EQ(changes, 1);
    // QWidget::isVisible is also false when a parent is hidden, so it can differ from the
    // control's own Visible flag.
    EXPECT_FALSE(w.onPage0->Widget()->isVisible());
    EXPECT_TRUE(w.onPage1->Widget()->isVisible());
    EXPECT_TRUE(w.onPage0->Visible()) << "the control's own flag is untouched";
    w.panel->SetSelectedPanelIndex(1);
    EXPECT_EQ(changes, 1) << "no change, no event";
    // An empty page can be selected like the others and counts as a change.
    w.panel->SetSelectedPanelIndex(2);
    EXPECT_EQ(changes, 2);
    // With three pages the last index is 2; the refused call leaves the selection where it was.
    EXPECT_THROW(w.panel->SetSelectedPanelIndex(3), OutOfBoundsError);
    EXPECT_EQ(w.panel->SelectedPanelIndex(), 2);

    // The result is the page number plus one, which leaves 0 for a control that is on no page.
    EXPECT_EQ(TabPanelIndex(*w.onPage0), 1);
    EXPECT_EQ(TabPanelIndex(*w.onPage1), 2);
    EXPECT_EQ(TabPanelIndex(*w.panel), 0);
}

TEST(PagePanelTest, EachPageIsARadioSetOfItsOwn) {
    PanelWindow w;
    w.radio0[0]->SetValue(true);
    w.radio1->SetValue(true);
    EXPECT_TRUE(w.radio0[0]->Value()) << "a button on another page leaves this one on";
    // This one shares page 0 with radio0[0], so turning it on turns that one off while page 1
    // keeps its choice.
    w.radio0[1]->SetValue(true);
    EXPECT_FALSE(w.radio0[0]->Value());
    EXPECT_TRUE(w.radio1->Value());
}

TEST(BevelButtonPictureTest, CaptionIsDrawnOverAPictureOfTheButtonsSize) {
    Harness w;
    auto* b = w.AddControl<BevelButton>("GO", nullptr, 10, 10, 45, 21);
    QImage red(45, 21, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    b->SetIcon(QIcon(QPixmap::fromImage(red)));
    b->SetCaption("GO !");
    const QImage shot = b->grab().toImage();
    // The picture fills the button: its corners are red, not the button face.
    EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(255, 0, 0));
    // Two pixels in from the right and bottom edges of the 45x21 button, as 2, 2 is from the left
    // and top.
    EXPECT_EQ(QColor(shot.pixel(42, 18)), QColor(255, 0, 0));
    // The caption is drawn on it, in the middle.
    bool text = false;
    // One pixel that isn't red is enough, so the check doesn't hang on the font or on where
    // exactly the letters fall.
    for (int x = 10; x < 35; ++x)
        for (int y = 6; y < 15; ++y)
            text = text || QColor(shot.pixel(x, y)) != QColor(255, 0, 0);
    EXPECT_TRUE(text);
}

TEST(ScrollBarTroughTest, TroughClicksStepByThePageStepArrowsByTheLineStep) {
    Harness w;
    auto* s = w.AddControl<ScrollBar>("S", nullptr, 10, 10, 22, 220);
    s->SetHorizontal(false);
    s->SetMaximum(255);
    s->SetLineStep(1);
    s->SetPageStep(8);
    int events = 0;
    s->ValueChanged = [&] { ++events; };
    QWidget* bar = s->Widget();
    // Below the handle (at the top): one page down.
    sendMouse(bar, QEvent::MouseButtonPress, QPoint(11, 180), Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, QPoint(11, 180), Qt::NoButton);
    EXPECT_EQ(s->Value(), 8);
    EXPECT_EQ(events, 1);
    // The new step counts from the value already reached: 8 + 10 = 18.
    s->SetPageStep(10);
    sendMouse(bar, QEvent::MouseButtonPress, QPoint(11, 180), Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, QPoint(11, 180), Qt::NoButton);
    EXPECT_EQ(s->Value(), 18);
    // Above the handle: one page back.
    s->SetValue(200);
    // Reset after SetValue, so that only the click is counted; from 200 it steps back by 10 to
    // 190.
    events = 0;
    sendMouse(bar, QEvent::MouseButtonPress, QPoint(11, 30), Qt::LeftButton);
    sendMouse(bar, QEvent::MouseButtonRelease, QPoint(11, 30), Qt::NoButton);
    EXPECT_EQ(s->Value(), 190);
    EXPECT_EQ(events, 1);
    // The arrow step.
    s->Widget()->setFocus();
    // The key adds the line step of 1, not the page step of 10: 190 becomes 191.
    sendKey(bar, Qt::Key_Down);
    EXPECT_EQ(s->Value(), 191);
}

TEST(TabOrderTest, ByTabIndexWithinEachContainerAndPageByPage) {
    PanelWindow w;
    auto* first = w.AddControl<TextField>("First", nullptr, 250, 20, 50, 20);
    auto* group = w.AddControl<GroupBox>("G", nullptr, 250, 60, 100, 80);
    auto* inGroup = w.AddControl<TextField>("In", group, 260, 90, 50, 20);
    // Indices compare only within one container and page: panel 1, group 2 and first 5 at the top
    // level. onPage1 with 0 still comes after onPage0 with 3, because page 0 is finished first.
    // The two radio buttons tie at 1 and keep their order in this list, which is the reverse of
    // the order they were made in.
    std::vector<std::pair<ControlBase*, int>> tabs{{first, 5}, {w.panel, 1}, {w.onPage1, 0},   {w.onPage0, 3},
                                                   {group, 2},  {inGroup, 0}, {w.radio0[1], 1}, {w.radio0[0], 1}};
    const std::vector<QWidget*> chain = TabChain(w, tabs);
    // Each container stands just before its own contents.
    const std::vector<QWidget*> expected{w.panel->Widget(),     w.radio0[1]->Widget(), w.radio0[0]->Widget(),
                                         w.onPage0->Widget(),   w.onPage1->Widget(),   group->Widget(),
                                         inGroup->Widget(),     first->Widget()};
    EXPECT_EQ(chain, expected);
    ApplyTabOrder(w, tabs);
    // The controls that take the focus follow each other: the labels and the
    // group box between them (which take none) do not break the chain.
    EXPECT_EQ(w.radio0[1]->Widget()->nextInFocusChain(), w.radio0[0]->Widget());
    EXPECT_EQ(w.radio0[0]->Widget()->nextInFocusChain(), inGroup->Widget());
    EXPECT_EQ(inGroup->Widget()->nextInFocusChain(), first->Widget());
}

}  // namespace
