// A size the user drags settles before the window takes it; a size set from
// code is taken at once.

#include "framework/instance.h"
#include "framework/window.h"
#include "framework/window_list.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace framework;

namespace {

class Sized : public ToolWindow {
public:
    Sized() : ToolWindow(QStringLiteral("Sized")) {}
    QStringList log;

protected:
    void Layout() override {
        SetMinimumContentSize(200, 100);
        SetBounds(50, 50, 300, 200);
        if (settle)
            SetResizeSettle(150);
    }
    void Event_Resized() override { log << QStringLiteral("Resized %1").arg(Width()); }
    void Event_Resizing() override { log << QStringLiteral("Resizing"); }

public:
    static inline bool settle = true;
};

class ResizeSettleTest : public ::testing::Test {
protected:
    void TearDown() override {
        InstanceTable::DestroyAll();
        QApplication::processEvents();
        WindowList::instance().Clear();
        Sized::settle = true;
    }
    // A resize that does not come through the window's own setters, as a
    // drag by the user makes it.
    static void userResize(Sized& w, int width) {
        QWidget* top = w.Content()->window();
        top->resize(width, top->height());
    }
};

TEST_F(ResizeSettleTest, DraggedSizesRaiseResizingAndResizedOnlyAfterTheTick) {
    Sized& w = Instance<Sized>();
    w.Show();
    QApplication::processEvents();
    Timer& settle = w.GetTimer(QStringLiteral("ResizeSettle"));
    EXPECT_EQ(settle.Period(), 150);
    settle.SetRunMode(Timer::Mode::Off);
    w.log.clear();

    userResize(w, 320);
    userResize(w, 340);
    EXPECT_EQ(w.log.filter("Resized").size(), 0);
    EXPECT_EQ(w.log.filter("Resizing").size(), 2);
    EXPECT_EQ(settle.RunMode(), Timer::Mode::Single);  // restarted by each step of the drag
    settle.Fire();
    EXPECT_EQ(w.log.last(), "Resized 340");
    EXPECT_EQ(settle.RunMode(), Timer::Mode::Off);

    // A size set from code is taken at once, without the settle.
    w.log.clear();
    w.SetWidth(360);
    EXPECT_EQ(w.log, QStringList({"Resized 360"}));
    EXPECT_EQ(settle.RunMode(), Timer::Mode::Off);
}

TEST_F(ResizeSettleTest, WithoutTheSettleEveryResizeRaisesResized) {
    Sized::settle = false;
    Sized& w = Instance<Sized>();
    w.Show();
    QApplication::processEvents();
    EXPECT_EQ(w.FindTimer(QStringLiteral("ResizeSettle")), nullptr);
    w.log.clear();
    userResize(w, 330);
    EXPECT_EQ(w.log.filter("Resizing").size(), 0);
    EXPECT_EQ(w.log.last(), "Resized 330");
}

}  // namespace
