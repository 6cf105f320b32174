// The RGB vs RGB window on the screens of 1920x1080, 1366x768 and 800x600,
// with and without a title bar: it opens inside the work area with every control in
// reach, and a size grown from code keeps it there.

#include "window1_fixture.h"

#include "tests/tools/on_screen.h"

namespace rgbtest {
namespace {

class OnScreenTest : public Window1Test, public ::testing::WithParamInterface<size_t> {
protected:
    const tools_test::ScreenCase& screen() const { return tools_test::ScreenCases()[GetParam()]; }
    void SetUp() override {
        Window1Test::SetUp();
        screens_.screens = {{screen().area, screen().area, 1.0}};
        screens_.frame = screen().frame;
    }
    // The controls shown inside the content: at its least height (554 px, at
    // 800x600) the space panels' lower edge (560) lies past its bottom.
    std::vector<framework::ControlBase*> shownControls() {
        std::vector<framework::ControlBase*> c;
        const QRect content(0, 0, window().Width(), window().Height());
        for (framework::ControlBase* k : window().Controls())
            if (k->Widget()->isVisible() && content.contains(QRect(k->Left(), k->Top(), k->Width(), k->Height())))
                c.push_back(k);
        return c;
    }
};

TEST_P(OnScreenTest, OpensInsideTheWorkAreaAndStaysThereWhenItGrows) {
    SCOPED_TRACE(screen().what);
    tools::Window1& w = window();
    w.ShowFront();
    QApplication::processEvents();
    tools_test::ExpectReachable(w, screen().area, screen().frame, shownControls());
    EXPECT_EQ(w.ShownContentHeight(), w.Height()) << "it fits: moved, not cut";

    // Grown from code to the whole height of the screen: it moves up as far
    // as it needs and shows what does not fit by scrolling.
    w.SetHeight(screen().area.height());
    QApplication::processEvents();
    EXPECT_EQ(w.Height(), screen().area.height()) << "the content keeps its size";
    tools_test::ExpectReachable(w, screen().area, screen().frame, shownControls());
    // Back to its opening size: whole again.
    w.SetHeight(GV::SM_MinVsize > 0 ? GV::SM_MinVsize : 554);
    QApplication::processEvents();
    EXPECT_EQ(w.ShownContentHeight(), w.Height());
    EXPECT_TRUE(screen().area.contains(tools_test::Outer(w, screen().frame)));
}

// Minimized where it no longer fits (the screen changed meanwhile) and
// restored: back inside.
TEST_P(OnScreenTest, ARestoredWindowComesBackInside) {
    SCOPED_TRACE(screen().what);
    tools::Window1& w = window();
    w.ShowFront();
    QApplication::processEvents();
    w.Minimize();
    QApplication::processEvents();
    w.SetBounds(screen().area.right() - 100, screen().area.bottom() - 100, w.Width(), w.Height());
    w.Restore();
    QApplication::processEvents();
    EXPECT_TRUE(screen().area.contains(tools_test::Outer(w, screen().frame)));
}

INSTANTIATE_TEST_SUITE_P(Screens, OnScreenTest, ::testing::Range<size_t>(0, tools_test::ScreenCases().size()));

}  // namespace
}  // namespace rgbtest
