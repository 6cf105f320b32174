// The RGB vs RGB window takes a size the user drags once it has rested; a
// size code gives it is not its own.

#include "window1_fixture.h"

namespace rgbtest {
namespace {

using ResizeTest = Window1Test;

TEST_F(ResizeTest, ADraggedSizeIsRecordedAfterItRestsAndACodeSetSizeIsNot) {
    tools::Window1& w = window();
    w.Show();
    QApplication::processEvents();
    framework::Timer& settle = w.GetTimer(QStringLiteral("ResizeSettle"));
    EXPECT_EQ(settle.Period(), 150);
    settle.SetRunMode(framework::Timer::Mode::Off);
    // The size it opens with is the program's, not remembered.
    const int before = w.Width();
    EXPECT_EQ(GV::SM_WinHsize, 0);
    EXPECT_EQ(GV::SM_WinVsize, 0);

    QWidget* top = w.Content()->window();
    top->resize(w.Width() + 40, top->height());
    EXPECT_EQ(GV::SM_WinHsize, 0);  // still being dragged
    settle.Fire();
    EXPECT_EQ(GV::SM_WinHsize, w.Width());
    EXPECT_EQ(GV::SM_WinHsize, before + 40);

    // A size code gives it (to fit a screen, Arrange) is handled at once and
    // is not the window's own: the one the user gave it stays recorded, also
    // when the window system confirms the code's size late.
    w.SetWidth(w.Width() + 10);
    EXPECT_EQ(settle.RunMode(), framework::Timer::Mode::Off);
    settle.Fire();
    EXPECT_EQ(GV::SM_WinHsize, before + 40);
    top->resize(top->width() + 20, top->height());
    settle.Fire();
    EXPECT_EQ(GV::SM_WinHsize, before + 70) << "the user's drag after it";
}

}  // namespace
}  // namespace rgbtest
