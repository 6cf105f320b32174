// The main window's three layout rules as pure functions, with the example
// positions and screens the program's layout rules are written against.

#include "app/window_layout.h"
#include "tests/tools/on_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace app::layout;

namespace {

const QStringList kTools{"Window1", "Munsell", "CRI", "Density", "FC", "Graph", "ISO3664", "MI", "RAL", "Whiteness"};

}  // namespace

TEST(StepClear, MovesRightAndDownPastNearWindowsOnly) {
    struct Case {
        QPoint start;
        std::vector<QPoint> others;
        QPoint expected;
    };
    const Case cases[] = {
        {{100, 100}, {}, {100, 100}},                           // nobody else
        {{500, 200}, {{500, 200}}, {530, 229}},                 // same spot
        {{500, 200}, {{500, 200}, {530, 229}}, {560, 258}},     // a third one
        {{100, 100}, {{129, 128}}, {159, 157}},                 // just inside both limits
        {{100, 100}, {{130, 129}}, {100, 100}},                 // just outside both
        {{100, 100}, {{71, 72}}, {101, 101}},
        {{100, 100}, {{70, 71}}, {100, 100}},
        {{100, 100}, {{110, 400}}, {140, 100}},                 // only the Left is near
        {{100, 100}, {{90, 500}}, {120, 100}},                  // right of it, never back left
        {{1900, 100}, {{1900, 600}}, {1930, 100}},              // not pulled back onto a screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepClear(c.start, c.others), c.expected) << c.start.x() << "," << c.start.y();
}

TEST(StepClear, ResultDoesNotDependOnTheOrderOfTheOtherWindows) {
    std::vector<QPoint> others{{100, 100}, {130, 129}, {160, 158}};
    std::sort(others.begin(), others.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    do {
        EXPECT_EQ(StepClear({100, 100}, others), QPoint(190, 187));
    } while (std::next_permutation(others.begin(), others.end(),
                                   [](QPoint a, QPoint b) { return a.x() < b.x(); }));
}

TEST(StepClear, RalLiftThenStep) {
    // RAL at Top 300 next to a tool at Top 250: the working Top is 237, 13 px
    // from 250, so it ends at 279.
    EXPECT_EQ(RalStartTop(300, 0), 237);
    EXPECT_EQ(StepClear({800, RalStartTop(300, 0)}, {{100, 250}}), QPoint(800, 279));
    // The lift stops at the top of the work area.
    EXPECT_EQ(RalStartTop(40, 0), 0);
    EXPECT_EQ(RalStartTop(90, 28), 28);
    EXPECT_EQ(RalStartTop(-500, -1080), -563);
}

// A new tool window over the main window goes below it where the work area
// has room for all of it there; elsewhere it stays.
TEST(ClearOfMainWindow, MovesBelowTheMainWindowOnlyWhereItFits) {
    const QRect main(10, 0, 950, 200);  // frame included: bottom row 199
    struct Case {
        QRect tool, area;
        int down;
    };
    const Case cases[] = {
        {{393, 100, 580, 568}, {0, 0, 1366, 768}, 100},   // 200 + 568 = 768: just fits
        {{393, 100, 580, 569}, {0, 0, 1366, 768}, 0},     // one pixel too tall
        {{393, 270, 580, 570}, {0, 0, 1920, 1080}, 0},    // already below
        {{393, 199, 580, 570}, {0, 0, 1920, 1080}, 1},    // its top row on the main window's bottom row
        {{1000, 100, 580, 568}, {0, 0, 1920, 1080}, 0},   // beside it
        {{100, 0, 580, 740}, {0, 0, 1366, 768}, 0},       // CRI: no room, it scrolls where it is
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClearOfMainWindow(c.tool, main, c.area), c.down) << c.tool.y() << "+" << c.tool.height();
}

// A tool window's title bar against the main window's bottom edge, from
// clear of it to wholly under it: the main window in front of that tool
// window may stand only where it covers none of the title bar, and a new
// tool window that lies over it so is moved down below it by as much.
TEST(MainLeavesTitlesAt, ATitleBarPartlyUnderTheMainWindowIsNotClear) {
    const QRect main(100, 100, 950, 200);  // frame included: rows 100 to 299
    const QRect area(0, 0, 1920, 1080);
    const int bar = 20;
    struct Case {
        const char* what;
        int top;       // the tool window's frame top, its title bar's first row
        bool clear;    // the main window may stand in front of it
        int down;      // what moves a new one below the main window
    };
    const Case cases[] = {
        {"fully clear", 330, true, 0},
        {"just touching", 300, true, 0},
        {"a third under", 293, false, 7},
        {"half under", 290, false, 10},
        {"fully under", 280, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect tool(300, c.top, 580, 400);
        ScreenLayout layout;
        layout.toolsBackToFront = {tool};
        layout.main = main;
        layout.mainBand = 100;
        layout.titleBar = bar;
        EXPECT_EQ(MainLeavesTitlesAt(layout, {area}, 1), c.clear);
        EXPECT_TRUE(MainLeavesTitlesAt(layout, {area}, 0)) << "behind the tool window it covers nothing";
        EXPECT_EQ(MainWindowPlace(layout, {area}), c.clear ? 1 : 0);
        EXPECT_EQ(ClearOfMainWindow(tool, main, area), c.down);
    }
}

TEST(PlanArrange, NoVisibleToolMovesOnlyTheMainWindow) {
    ArrangeInput in;
    in.mainHeight = 64;
    in.mainScreenAvailable = QSize(1920, 1040);
    const ArrangePlan plan = PlanArrange(in);
    EXPECT_EQ(plan.openedWindows, QString());
    EXPECT_EQ(plan.mainPosition, QPoint(10, 134));
    EXPECT_TRUE(plan.cascade.empty());
}

TEST(PlanArrange, ListKeepsStackingOrderWhilePlacementKeepsTheFixedOrder) {
    ArrangeInput in;
    in.mainHeight = 64;
    in.mainScreenAvailable = QSize(1920, 1040);
    in.rgbSize = QSize(792, 554);
    in.rgbMinimum = QSize(792, 554);
    in.visibleBackToFront = {"CRI", "Window1", "Munsell"};
    ArrangePlan plan = PlanArrange(in);
    EXPECT_EQ(plan.openedWindows, ",CRI,Window1,Munsell");
    ASSERT_EQ(plan.cascade.size(), 3u);
    EXPECT_EQ(plan.cascade[0].className, "Window1");
    EXPECT_EQ(plan.cascade[0].position, QPoint(10, 244));
    EXPECT_EQ(plan.cascade[1].className, "Munsell");
    EXPECT_EQ(plan.cascade[1].position, QPoint(40, 273));
    EXPECT_EQ(plan.cascade[2].className, "CRI");
    EXPECT_EQ(plan.cascade[2].position, QPoint(70, 302));

    in.visibleBackToFront = {"RAL", "Whiteness"};
    plan = PlanArrange(in);
    ASSERT_EQ(plan.cascade.size(), 2u);
    EXPECT_EQ(plan.cascade[0].className, "Whiteness");
    EXPECT_EQ(plan.cascade[0].position, QPoint(10, 244));
    EXPECT_EQ(plan.cascade[1].className, "RAL");
    EXPECT_EQ(plan.cascade[1].position, QPoint(40, 273));

    // All ten: RAL last, at (280, H + 441).
    in.visibleBackToFront = kTools;
    plan = PlanArrange(in);
    ASSERT_EQ(plan.cascade.size(), 10u);
    EXPECT_EQ(plan.cascade[8].className, "Whiteness");
    EXPECT_EQ(plan.cascade[8].position, QPoint(250, 64 + 412));
    EXPECT_EQ(plan.cascade[9].className, "RAL");
    EXPECT_EQ(plan.cascade[9].position, QPoint(280, 64 + 441));
    // Running it again gives the same layout.
    EXPECT_EQ(PlanArrange(in).cascade[9].position, plan.cascade[9].position);
}

TEST(PlanArrange, FitsTheRgbWindowToTheMainScreen) {
    struct Case {
        QSize available, size, expected;
    };
    // The main window is 64 high: h is the available height less 254.
    const Case cases[] = {
        {{1280, 1040}, {1200, 600}, {1032, 600}},  // w 1262 > 1032
        {{1280, 1040}, {1000, 600}, {1000, 600}},  // not wider than 1032
        {{1024, 1040}, {1200, 600}, {1200, 600}},  // w 1006: unchanged
        {{800, 1040}, {1200, 600}, {792, 600}},    // w 782 < minimum
        {{1920, 1040}, {900, 900}, {900, 786}},    // h 786
        {{1920, 1040}, {900, 700}, {900, 700}},
        {{1920, 700}, {900, 700}, {900, 554}},     // h 446 < minimum
        // 1366x768 under a window manager: h 514, below the minimum.
        {{1366, 768}, {1008, 719}, {1008, 554}},
        {{1024, 600}, {1008, 719}, {1008, 554}},
        {{1920, 1080}, {1008, 719}, {1008, 719}},  // h 826: room for it
    };
    for (const Case& c : cases) {
        ArrangeInput in;
        in.mainHeight = 64;
        in.mainScreenAvailable = c.available;
        in.rgbSize = c.size;
        in.rgbMinimum = QSize(792, 554);
        in.visibleBackToFront = {"Window1"};
        EXPECT_EQ(PlanArrange(in).rgbSize, c.expected)
            << c.available.width() << "x" << c.available.height() << " " << c.size.width() << "x" << c.size.height();
    }
}

namespace {

// All ten tool windows open, with the sizes they have on the screen: the
// main window's menu bar and toolbar stand 84 px high over its 936 x 64
// instrument panel, RGB vs RGB has a 4 px row below its content, and the
// window manager's frame (none without one) goes around each window.
ArrangeInput TenWindows(const QRect& area, const QMargins& frame) {
    ArrangeInput in;
    in.visibleBackToFront = kTools;
    in.mainHeight = 64;
    in.mainScreenAvailable = area.size();
    in.rgbSize = QSize(1008, 719);
    in.rgbMinimum = QSize(792, 554);
    in.workArea = area;
    in.mainShown = QSize(936, 64);
    in.mainAround = frame + QMargins(0, 84, 0, 0);
    in.titleBar = frame.top();
    const std::map<QString, QSize> sizes{{"Window1", {1008, 719}}, {"Munsell", {580, 560}}, {"CRI", {972, 482}},
                                         {"RAL", {580, 350}}};
    for (const QString& key : kTools) {
        const auto it = sizes.find(key);
        const QMargins around = key == "Window1" ? frame + QMargins(0, 0, 0, 4) : frame;
        in.tools.push_back({key, it == sizes.end() ? QSize(580, 540) : it->second, around});
    }
    return in;
}

// RGB vs RGB's 1008x719 as arranging fits it to `area` below the main
// window 64 high: cut to the room there, not below its 554 minimum.
QSize FittedRgb(const QRect& area) { return QSize(1008, std::clamp(area.height() - 254, 554, 719)); }

// The tool windows' outer rectangles as the plan places them, in the order
// they are shown (the last in front); a window taller than the work area
// shows what fits and scrolls.
std::vector<QRect> Placed(const ArrangePlan& plan, const ArrangeInput& in) {
    std::vector<QRect> stack;
    for (const Placement& p : plan.cascade) {
        const ArrangeTool& t = *std::find_if(in.tools.begin(), in.tools.end(),
                                             [&](const ArrangeTool& a) { return a.className == p.className; });
        QSize shown = p.className == "Window1" ? plan.rgbSize : t.shown;
        shown.setHeight(std::min(shown.height(), in.workArea.height() - t.around.top() - t.around.bottom()));
        if (p.shownHeight > 0)
            shown.setHeight(std::min(shown.height(), p.shownHeight));
        stack.push_back(QRect(p.position, shown).marginsAdded(t.around));
    }
    return stack;
}

}  // namespace

// With all ten windows open, on every screen the program meets, with a
// window manager's frame (openbox's among them) and without: every frame
// lies whole on the screen, RGB vs RGB fitted to it, the windows cascade in
// the fixed order (Whiteness before RAL), at least a third of every title
// bar shows, the main window's menu bar and toolbar are in view and the
// front window shows whole. Where the fixed cascade fits, it stands; on a
// lower screen the windows behind may show less than their content (it
// scrolls).
TEST(PlanArrange, EveryScreenKeepsTitlesMenusAndWholeFrames) {
    struct Case {
        const char* what;
        QRect area;
        QMargins frame;
        bool cascade;  // the fixed cascade fits
    };
    const QMargins openbox(1, 20, 1, 5);
    const Case cases[] = {
        {"1024x600 under openbox", {0, 0, 1024, 600}, openbox, false},
        {"1024x600", {0, 0, 1024, 600}, {1, 23, 1, 1}, false},
        {"1024x600 without a window manager", {0, 0, 1024, 600}, {}, false},
        {"1366x768 under openbox", {0, 0, 1366, 768}, openbox, false},
        {"1366x768", {0, 0, 1366, 768}, {1, 23, 1, 1}, false},
        {"1366x768 without a window manager", {0, 0, 1366, 768}, {}, false},
        {"1366x768 under a task bar", {0, 0, 1366, 728}, {1, 23, 1, 1}, false},
        {"1366x768 with wide borders", {0, 0, 1366, 768}, {5, 30, 5, 5}, false},
        {"1920x1080", {0, 0, 1920, 1080}, {1, 23, 1, 1}, true},
        {"1920x1080 without a window manager", {0, 0, 1920, 1080}, {}, true},
        {"1920x1080 as the second screen's right neighbour", {1280, 0, 1920, 1080}, {1, 23, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArrangeInput in = TenWindows(c.area, c.frame);
        const ArrangePlan plan = PlanArrange(in);
        ASSERT_EQ(plan.cascade.size(), 10u);
        EXPECT_EQ(plan.rgbSize, FittedRgb(c.area));
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(plan.cascade[static_cast<size_t>(i)].className, ArrangeOrder()[i]);
        const QRect main = QRect(plan.mainPosition, in.mainShown).marginsAdded(in.mainAround);
        EXPECT_TRUE(c.area.contains(main)) << "main window at " << main.x() << "," << main.y();
        EXPECT_EQ(plan.mainBehind, !c.cascade);
        if (c.cascade) {
            EXPECT_EQ(plan.mainPosition, QPoint(10, 134));
            EXPECT_EQ(plan.cascade[9].position, QPoint(280, 64 + 441));
        }
        const std::vector<QRect> stack = Placed(plan, in);
        for (size_t i = 0; i < stack.size(); ++i)
            EXPECT_TRUE(c.area.contains(stack[i]))
                << plan.cascade[i].className.toStdString() << " at " << stack[i].x() << "," << stack[i].y();
        const QRect menus(plan.mainPosition.x(), plan.mainPosition.y() - 84, in.mainShown.width(), 84);
        EXPECT_GE(tools_test::VisibleShare(menus, plan.mainInFront ? std::vector<QRect>{} : stack), 0.95);
        const int bar = std::max(c.frame.top(), kMinTitleStep);
        for (size_t i = 0; i < stack.size(); ++i) {
            std::vector<QRect> above(stack.begin() + static_cast<long>(i) + 1, stack.end());
            if (plan.mainInFront)
                above.push_back(main);
            EXPECT_GE(tools_test::VisibleShare(QRect(stack[i].topLeft(), QSize(stack[i].width(), bar)), above), 1.0 / 3)
                << plan.cascade[i].className.toStdString();
        }
        EXPECT_EQ(plan.cascade.back().shownHeight, 0) << "the front window shows whole";
        if (c.cascade) {
            for (const Placement& p : plan.cascade)
                EXPECT_EQ(p.shownHeight, 0) << p.className.toStdString();
        }
    }
}

namespace {

const std::vector<QRect> kOneScreen{QRect(0, 0, 1920, 1040)};

// The lists' rules alone: the main window 936 wide with `above` over its
// content, the tool windows of no size.
StartPlan Plan(const SavedLayout& saved, int above = 0) {
    StartInput in{saved, kTools, kOneScreen, {}, {}};
    in.windows.mainShown = QSize(936, 0);
    in.windows.mainAround = QMargins(0, above, 0, 0);
    return PlanStartLayout(in);
}

}  // namespace

TEST(PlanStartLayout, FirstRunReopensNothing) {
    const StartPlan plan = Plan({});
    EXPECT_TRUE(plan.reopen.empty());
    EXPECT_FALSE(plan.moveMain);
}

TEST(PlanStartLayout, MainWindowEntryAndItsLimits) {
    // Only the main window's entry: n is 2, it stays where it is.
    StartPlan plan = Plan({",TopWindow", ",300", ",400"});
    EXPECT_FALSE(plan.moveMain);
    plan = Plan({",Munsell,TopWindow", ",100,300", ",200,400"});
    ASSERT_TRUE(plan.moveMain);
    EXPECT_EQ(plan.mainPosition, QPoint(300, 400));
    ASSERT_EQ(plan.reopen.size(), 1u);
    EXPECT_EQ(plan.reopen[0].className, "Munsell");
    EXPECT_EQ(plan.reopen[0].position, QPoint(100, 200));

    struct Case {
        const char* left;
        const char* top;
        QPoint expected;
    };
    const Case cases[] = {
        {"-886", "300", {10, 300}},  // -886 is not > 50 - 936
        {"-885", "300", {-885, 300}},
        {"500", "113", {500, 114}},
        {"500", "114", {500, 114}},
        {"500", "0", {500, 114}},
        {"500.9", "200.7", {500, 200}},  // truncated toward zero
    };
    for (const Case& c : cases) {
        plan = Plan({",Munsell,TopWindow", QString(",0,") + c.left, QString(",200,") + c.top});
        EXPECT_EQ(plan.mainPosition, c.expected) << c.left << " " << c.top;
    }
    // With 107 px of title bar, menu bar and toolbar above its content, a
    // Top of 113 or less is kept where the whole window is on the screen.
    const Case framed[] = {
        {"500", "107", {500, 107}},  // its title bar at the top of the screen
        {"500", "113", {500, 113}},
        {"500", "106", {500, 114}},  // its title bar above the screen
        {"-885", "107", {-885, 114}},  // its corner left of the screen
    };
    for (const Case& c : framed) {
        plan = Plan({",Munsell,TopWindow", QString(",0,") + c.left, QString(",200,") + c.top}, 107);
        EXPECT_EQ(plan.mainPosition, c.expected) << c.left << " " << c.top;
    }
}

TEST(PlanStartLayout, MissingAndUnknownFields) {
    StartPlan plan = Plan({",Window1,Graph,TopWindow", ",10", ""});
    ASSERT_EQ(plan.reopen.size(), 2u);
    EXPECT_EQ(plan.reopen[0].position, QPoint(10, 0));
    EXPECT_EQ(plan.reopen[1].position, QPoint(0, 0));
    EXPECT_EQ(plan.mainPosition, QPoint(0, 114));  // 0 > 50 - 936

    // "Options" is no window: skipped.
    plan = Plan({",Options,CRI", ",5000,10", ",10,10"});
    ASSERT_EQ(plan.reopen.size(), 1u);
    EXPECT_EQ(plan.reopen[0].className, "CRI");

    // A place no window system holds counts as the nearest it holds.
    StartInput desktop{{",CRI", ",-5e9", ",5e9"}, kTools, {QRect(-32768, -32768, 65536, 65536)}, {}, {}};
    plan = PlanStartLayout(desktop);
    ASSERT_EQ(plan.reopen.size(), 1u);
    EXPECT_EQ(plan.reopen[0].position, QPoint(-32768, 32767));

    // The same key twice: shown twice, the later position last.
    plan = Plan({",CRI,CRI", ",10,300", ",10,300"});
    ASSERT_EQ(plan.reopen.size(), 2u);
    EXPECT_EQ(plan.reopen[1].position, QPoint(300, 300));
}

// A window saved on a second screen that is narrower than the window comes
// back whole on a screen that holds it: the main window (936 px and its
// frame) and a tool window saved beside the main screen of 1920x1040, on
// second screens of 320x240 to 560x500.
TEST(PlanStartLayout, AWindowSavedOnAScreenNarrowerThanItComesBackWhole) {
    const QRect mainScreen(0, 0, 1920, 1040);
    for (const QSize second : {QSize(320, 240), QSize(560, 500)}) {
        SCOPED_TRACE(second.width());
        StartInput in{{",Munsell,TopWindow", ",1940,1930", ",20,10"}, kTools,
                      {mainScreen, QRect(QPoint(1920, 0), second)}, {}, {}};
        in.windows.mainShown = QSize(936, 64);
        in.windows.mainAround = QMargins(1, 104, 1, 5);
        in.windows.titleBar = 20;
        in.windows.tools.push_back({"Munsell", QSize(580, 560), QMargins(1, 20, 1, 5)});
        const StartPlan plan = PlanStartLayout(in);
        ASSERT_FALSE(plan.arranged);
        const QRect main = QRect(plan.mainPosition, in.windows.mainShown).marginsAdded(in.windows.mainAround);
        EXPECT_TRUE(mainScreen.contains(main)) << main.x() << "," << main.y();
        EXPECT_EQ(main.right(), mainScreen.right()) << "no further than it takes";
        ASSERT_EQ(plan.reopen.size(), 1u);
        const QRect tool = QRect(plan.reopen[0].position, QSize(580, 560)).marginsAdded(QMargins(1, 20, 1, 5));
        EXPECT_TRUE(mainScreen.contains(tool)) << tool.x() << "," << tool.y();
    }
}

// At 1024x600 Munsell (580x560) cannot lie whole anywhere below the main
// window's menus: saved where its opening showed its upper part, it comes
// back there as short where at least half of its content shows, and the
// windows are arranged where less would.
TEST(PlanStartLayout, AWindowThatShowedItsUpperPartOnALowScreenComesBackThere) {
    const QRect area(0, 0, 1024, 600);
    const QMargins frame(1, 20, 1, 1);
    struct Case {
        int top;  // the content's saved top
        int shown;  // 0: arranged
    };
    for (const Case c : {Case{120, 479}, Case{300, 299}, Case{320, 0}}) {
        SCOPED_TRACE(c.top);
        StartInput in{{",Munsell,TopWindow", ",222,44", QStringLiteral(",%1,104").arg(c.top)}, kTools, {area}, {}, {}};
        in.windows.mainShown = QSize(936, 64);
        in.windows.mainAround = QMargins(1, 104, 1, 1);
        in.windows.titleBar = 20;
        in.windows.tools.push_back({"Munsell", QSize(580, 560), frame});
        const StartPlan plan = PlanStartLayout(in);
        EXPECT_EQ(plan.arranged, c.shown == 0);
        if (c.shown == 0)
            continue;
        ASSERT_EQ(plan.reopen.size(), 1u);
        EXPECT_EQ(plan.reopen[0].position, QPoint(222, c.top));
        EXPECT_EQ(plan.reopen[0].shownHeight, c.shown);
        EXPECT_EQ(plan.mainPosition, QPoint(44, 104));
    }
    // Two such windows (Arrange's cascade there): arranged again.
    StartInput two{{",Munsell,Graph,TopWindow", ",222,252,44", ",120,150,104"}, kTools, {area}, {}, {}};
    two.windows.mainShown = QSize(936, 64);
    two.windows.mainAround = QMargins(1, 104, 1, 1);
    two.windows.titleBar = 20;
    two.windows.tools = {{"Munsell", QSize(580, 560), frame}, {"Graph", QSize(580, 540), frame}};
    EXPECT_TRUE(PlanStartLayout(two).arranged);
}

TEST(BringOntoScreens, OnlyAWindowOnNoScreenMoves) {
    const std::vector<QRect> two{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1040)};
    EXPECT_EQ(BringOntoScreens({100, 100}, {580, 540}, two), QPoint(100, 100));
    EXPECT_EQ(BringOntoScreens({2500, 300}, {580, 540}, two), QPoint(2500, 300));  // on screen 1
    EXPECT_EQ(BringOntoScreens({-200, 100}, {580, 540}, two), QPoint(-200, 100));  // partly on
    EXPECT_EQ(BringOntoScreens({-500, -600}, {580, 540}, two), QPoint(0, 0));
    EXPECT_EQ(BringOntoScreens({5000, 300}, {580, 540}, kOneScreen), QPoint(1340, 300));
    EXPECT_EQ(BringOntoScreens({300, 3000}, {580, 540}, kOneScreen), QPoint(300, 500));
}

TEST(KeepInside, APlacedWindowIsMovedIntoTheWorkAreaItStandsOn) {
    // Work areas as Qt gives them, in device-independent pixels.
    const std::vector<QRect> fullHd{QRect(0, 0, 1920, 1040)};
    const std::vector<QRect> laptop{QRect(0, 0, 1366, 728)};
    const std::vector<QRect> two{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1000)};
    const std::vector<QRect> scale2{QRect(0, 0, 960, 520)};  // 1920 x 1080 at scale factor 2
    const QMargins none;
    const QMargins titled(4, 24, 4, 4);  // a window manager's title bar and borders
    struct Case {
        const char* what;
        QRect bounds;
        const std::vector<QRect>* areas;
        QMargins frame;
        QPoint expected;
    };
    const Case cases[] = {
        {"inside stays", {400, 300, 350, 260}, &fullHd, none, {400, 300}},
        {"about box above the screen", {293, -14, 350, 260}, &fullHd, none, {293, 0}},
        {"its title bar above the screen", {293, 10, 350, 260}, &fullHd, titled, {293, 24}},
        {"past the bottom at 768 px", {500, 600, 350, 260}, &laptop, none, {500, 468}},
        {"past the bottom with a frame", {500, 600, 350, 260}, &laptop, titled, {500, 464}},
        {"past the right edge", {1200, 100, 350, 260}, &laptop, none, {1016, 100}},
        {"left of the screen", {-100, 100, 350, 260}, &laptop, none, {0, 100}},
        {"on the second screen stays", {2500, 300, 350, 260}, &two, none, {2500, 300}},
        {"past the second screen's bottom", {2500, 900, 350, 260}, &two, none, {2500, 740}},
        {"across both screens: the one with its centre", {1800, 100, 350, 260}, &two, none, {1920, 100}},
        {"on no screen: the nearest", {5000, 300, 350, 260}, &two, none, {2850, 300}},
        {"saved at scale 1, shown at scale 2", {1200, 700, 350, 260}, &scale2, none, {610, 260}},
        {"larger than the area keeps its top-left inside", {-50, -50, 1000, 600}, &scale2, none, {0, 0}},
        {"no screens known", {-50, -50, 350, 260}, nullptr, none, {-50, -50}},
    };
    const std::vector<QRect> noScreens;
    for (const Case& c : cases)
        EXPECT_EQ(KeepInside(c.bounds, c.areas ? *c.areas : noScreens, c.frame), c.expected) << c.what;
}
