// The CRI window on the screens of 1920x1080, 1366x768 and 800x600, with and
// without a title bar: it opens inside the work area, and when a second metric panel
// makes it taller it moves up, or where the screen is too low its content
// scrolls, so that Save to file..., TM-30-20 reports..., Help and Close and
// every other control stay in reach.

#include "cri_fixture.h"

#include "tests/tools/on_screen.h"

#include <QScrollBar>

#include <algorithm>

namespace cri_test {
namespace {

class CriOnScreenTest : public CriTest, public ::testing::WithParamInterface<size_t> {
protected:
    const tools_test::ScreenCase& screen() const { return tools_test::ScreenCases()[GetParam()]; }
    void SetUp() override {
        CriTest::SetUp();
        screens.screens = {{screen().area, screen().area, 1.0}};
        screens.frame = screen().frame;
    }
    void choose(int menu, const char* text) {
        auto& m = cri().MetricMenu(menu);
        for (int r = 0; r < m.ListCount(); ++r)
            if (m.List(r) == QLatin1String(text))
                m.SetListIndex(r);
        QApplication::processEvents();
    }
    std::vector<framework::ControlBase*> shownControls() {
        std::vector<framework::ControlBase*> c;
        for (framework::ControlBase* k : cri().Controls())
            if (k->Widget()->isVisible())
                c.push_back(k);
        return c;
    }
    // Every control in reach, and the content cut only where it does not fit.
    void expectInReach() {
        tools::CRI& w = cri();
        tools_test::ExpectReachable(w, screen().area, screen().frame, shownControls());
        for (const char* b : {"Export", "ReportsButton", "Help", "OK"})
            EXPECT_TRUE(w.FindControl(QLatin1String(b))->Widget()->isVisible()) << b;
        const QMargins frame = framework::WiderFrame(framework::OwnFrame(w), screen().frame);
        // (A scroll bar below a content cut across takes from that height.)
        const bool fits = w.Height() + w.ContentScrollBarHeight() + frame.top() + frame.bottom() <=
                          screen().area.height();
        EXPECT_EQ(w.ShownContentHeight() - w.ContentScrollBarHeight() == w.Height(), fits) << w.Height();
        const bool across = w.Width() + frame.left() + frame.right() <= screen().area.width();
        EXPECT_EQ(w.ShownContentWidth() - w.ContentScrollBarWidth() == w.Width(), across) << w.Width();
        expectCommandRowInView();
    }
    // The command row shows at the bottom of the window at every scroll
    // position, over what scrolls beneath it, and keeps its own Top; on a
    // screen narrower than the window each button is scrolled to sideways.
    void expectCommandRowInView() {
        tools::CRI& w = cri();
        QScrollBar* bar = w.ContentScroller()->verticalScrollBar();
        QScrollBar* across = w.ContentScroller()->horizontalScrollBar();
        const QRect shown(w.ContentScroller()->viewport()->mapToGlobal(QPoint(0, 0)),
                          w.ContentScroller()->viewport()->size());
        for (int value : {bar->minimum(), (bar->minimum() + bar->maximum()) / 2, bar->maximum()}) {
            bar->setValue(value);
            for (const char* b : {"Calibrate", "Export", "ReportsButton", "Help", "OK"}) {
                framework::ControlBase& c = *w.FindControl(QLatin1String(b));
                across->setValue(std::max(c.Left() + c.Width() - shown.width(), 0));
                const QRect at(c.Widget()->mapToGlobal(QPoint(0, 0)), c.Widget()->size());
                EXPECT_TRUE(shown.contains(at)) << b << " at scroll " << value << ": " << at.y() << " not in "
                                                << shown.y() << ".." << shown.bottom();
                EXPECT_EQ(c.Top(), w.Height() - 30) << b;
                // Nothing but the window's grey lies over it.
                EXPECT_EQ(w.Content()->childAt(c.Widget()->mapTo(w.Content(), QPoint(4, 4))), c.Widget()) << b;
            }
        }
        bar->setValue(bar->minimum());
        across->setValue(0);
    }
};

TEST_P(CriOnScreenTest, EveryControlStaysInReachAsThePanelsChange) {
    SCOPED_TRACE(screen().what);
    tools::CRI& w = cri();
    w.ShowFront();
    QApplication::processEvents();
    expectInReach();

    // TM-30 with a second panel: 982 px of content.
    choose(0, "IES TM-30 / CIE 224");
    choose(1, "CRI (CIE 13.3: 1995)");
    ASSERT_EQ(w.Height(), 982);
    expectInReach();

    // Back to one panel, and to the lowest window.
    choose(1, "(hide 2nd metric)");
    expectInReach();
    choose(0, "CRI (CIE 13.3: 1995)");
    ASSERT_EQ(w.Height(), 482);
    expectInReach();
}

INSTANTIATE_TEST_SUITE_P(Screens, CriOnScreenTest, ::testing::Range<size_t>(0, tools_test::ScreenCases().size()));

}  // namespace
}  // namespace cri_test
