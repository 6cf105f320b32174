// The RGB vs RGB window takes a size the user drags once it has rested.

#include "window1_fixture.h"

namespace rgbtest {
namespace {

using ResizeTest = Window1Test;

TEST_F(ResizeTest, ADraggedSizeIsRecordedAfterItRestsAndACodeSetSizeAtOnce) {
    tools::Window1& w = window();
    w.Show();
    QApplication::processEvents();
    framework::Timer& settle = w.GetTimer(QStringLiteral("ResizeSettle"));
    EXPECT_EQ(settle.Period(), 150);
    settle.SetRunMode(framework::Timer::Mode::Off);
    const int before = GV::SM_WinHsize;

    QWidget* top = w.Content()->window();
    top->resize(w.Width() + 40, top->height());
    EXPECT_EQ(GV::SM_WinHsize, before);  // still being dragged
    settle.Fire();
    EXPECT_EQ(GV::SM_WinHsize, w.Width());
    EXPECT_EQ(GV::SM_WinHsize, before + 40);

    w.SetWidth(w.Width() + 10);
    EXPECT_EQ(GV::SM_WinHsize, before + 50);
    EXPECT_EQ(settle.RunMode(), framework::Timer::Mode::Off);
}

}  // namespace
}  // namespace rgbtest
