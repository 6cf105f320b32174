// Long work with its progress: the window shows only after its delay of
// work, says what is done, stops the work at Cancel and lets the program
// repaint at a bounded rate, all under a scripted clock.

#include "framework/progress.h"

#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "tests/support/progress_times.h"
#include "tests/support/simulated_second.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QProgressBar>

#include <gtest/gtest.h>

using framework::ProgressRun;
using framework::ProgressWindow;

namespace {

class Owner : public framework::ToolWindow {
public:
    Owner() : ToolWindow(QStringLiteral("Owner")) {}
};

// The shown progress windows.
QList<ProgressWindow*> shownWindows() {
    QList<ProgressWindow*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<ProgressWindow*>(w); p && p->isVisible())
            found << p;
    return found;
}

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = framework::Create<Owner>();
        owner->Show();
    }
    void TearDown() override {
        owner->Close();
        framework::WindowList::instance().Clear();
    }
    framework::ScopedProgressClock clock;
    Owner* owner = nullptr;
};

TEST_F(ProgressTest, TheWindowShowsOnlyAfterItsDelayAndSaysWhatIsDone) {
    clock.now = 1000;
    {
        ProgressRun run(owner, QStringLiteral("Spectrum"), QStringLiteral("Loading < big.txt >"));
        EXPECT_TRUE(ProgressRun::Running());
        // Short work shows nothing, however many steps it takes.
        for (int i = 1; i < 3000; ++i) {
            clock.now = 1000 + i * (test_support::kProgressShowsAfterMs - 1) / 2999;  // 149 ms after 2,999 steps
            ASSERT_TRUE(run.Step(i, 20000));
        }
        EXPECT_EQ(run.Window(), nullptr);
        EXPECT_TRUE(shownWindows().isEmpty());
        EXPECT_TRUE(owner->isEnabled());

        const qint64 shown = 1000 + test_support::kProgressShowsAfterMs;
        clock.now = shown;
        EXPECT_TRUE(run.Step(4200, 20000));
        ASSERT_EQ(shownWindows().size(), 1);
        ProgressWindow* w = run.Window();
        ASSERT_EQ(shownWindows()[0], w);
        EXPECT_EQ(w->ProgressCount().Text(), "Spectrum 4,200 of 20,000");
        EXPECT_EQ(w->ProgressWhat().Text(), "Loading < big.txt >");
        EXPECT_EQ(w->Bar()->value(), 210);
        EXPECT_EQ(w->ProgressCancel().Caption(), "Cancel");
        EXPECT_TRUE(w->isModal());
        EXPECT_FALSE(owner->isEnabled()) << "the owner's inputs rest while the window shows";
        // A window of the program that no drop check lets pass.
        EXPECT_EQ(framework::WindowList::instance().WindowClass(0), "ProgressWindow");

        // The count follows at the next repaint, not at every step.
        clock.now = shown + 20;
        run.Step(4300, 20000);
        EXPECT_EQ(w->ProgressCount().Text(), "Spectrum 4,200 of 20,000");
        clock.now = shown + 40;
        run.SetWhat(QStringLiteral("Loading < second.txt >"));
        run.Step(19999, 20000);
        EXPECT_EQ(w->ProgressCount().Text(), "Spectrum 19,999 of 20,000");
        EXPECT_EQ(w->ProgressWhat().Text(), "Loading < second.txt >");
    }
    EXPECT_FALSE(ProgressRun::Running());
    EXPECT_TRUE(shownWindows().isEmpty()) << "the window goes with the run";
    EXPECT_TRUE(owner->isEnabled());
}

// A road that waits on something else (a writer's sync) turns the bar into
// a moving busy bar once the wait has lasted, so that the window shows the
// work going on; a short wait leaves it, and the next step gives the bar its
// counts back.
TEST_F(ProgressTest, ALongWaitMovesTheBarAsBusyAndTheNextStepGivesItsCounts) {
    clock.now = 0;
    ProgressRun run(owner, QStringLiteral("Spectrum"));
    clock.now = 600;
    ASSERT_TRUE(run.Step(10, 10));
    ProgressWindow* w = run.Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Bar()->value(), 1000);
    for (const qint64 at : {610, 650, 700}) {
        clock.now = at;
        ASSERT_TRUE(run.Wait());
        EXPECT_EQ(w->Bar()->maximum(), 1000) << "a short wait keeps the counts, at " << at;
    }
    clock.now = 740;
    ASSERT_TRUE(run.Wait());
    EXPECT_EQ(w->Bar()->minimum(), 0);
    EXPECT_EQ(w->Bar()->maximum(), 0) << "the bar moves as busy";
    clock.now = 800;
    ASSERT_TRUE(run.Step(5, 20));
    EXPECT_EQ(w->Bar()->maximum(), 1000);
    EXPECT_EQ(w->Bar()->value(), 250);
    EXPECT_EQ(w->ProgressCount().Text(), "Spectrum 5 of 20");
}

// The progress window waits on a sync with its bar busy: a second of it
// draws the moving bar at the rate the eye needs (at most 20 frames), from
// one timer of the bar's own, and the bar does move. Once the counts are
// back, or the window has gone, nothing of it runs.
TEST_F(ProgressTest, ABusyBarCostsAFewFramesASecondAndNothingOnceItsCountsAreBack) {
    ProgressRun run(owner, QStringLiteral("File"), QStringLiteral("Saving < slow.txt >"));
    clock.now = 600;
    ASSERT_TRUE(run.Step(0, 1));
    ASSERT_TRUE(run.Wait());  // the wait begins
    clock.now = 600 + test_support::kProgressBusyAfterMs;
    ASSERT_TRUE(run.Wait());
    ProgressWindow* w = run.Window();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Bar()->Busy());
    const QImage first = w->Bar()->grab().toImage();
    const test_support::SecondCost busy = test_support::SimulateASecond(*w);
    EXPECT_LE(busy.paints, 20) << "the busy bar is drawn at the eye's rate, not the screen's";
    EXPECT_LE(busy.timerWakeups, 20);
    EXPECT_GE(busy.barFrames, 10) << "the bar moves";
    EXPECT_NE(w->Bar()->grab().toImage(), first) << "the block has moved on the screen";

    clock.now += 100;
    ASSERT_TRUE(run.Step(1, 2));
    EXPECT_FALSE(w->Bar()->FrameTimer().isActive()) << "the counts are back";
    const test_support::SecondCost counted = test_support::SimulateASecond(*w);
    EXPECT_EQ(counted.paints, 0);
    EXPECT_EQ(counted.timerWakeups, 0);
    // Busy again, then the window hidden: its timer stops with it.
    clock.now += 200;
    ASSERT_TRUE(run.Wait());
    clock.now += test_support::kProgressBusyAfterMs;
    ASSERT_TRUE(run.Wait());
    ASSERT_TRUE(w->Bar()->FrameTimer().isActive());
    w->hide();
    EXPECT_FALSE(w->Bar()->FrameTimer().isActive());
}

TEST_F(ProgressTest, CancelStopsTheWorkAtItsNextStep) {
    // The clock moves 1 ms at every reading; Cancel is pressed once the
    // window is up, from inside the work.
    clock.perRead = 1;
    int steps = 0;
    ProgressRun run(owner, QStringLiteral("Row"));
    clock.onRead = [&] {
        if (run.Window() && clock.now == 700)
            run.Window()->ProgressCancel().Push();
    };
    for (int i = 1; i <= 10000 && run.Step(i, 10000); ++i)
        ++steps;
    EXPECT_TRUE(run.Cancelled());
    EXPECT_EQ(steps, 698) << "the step during which Cancel was pressed stops the work";
    EXPECT_EQ(run.Window()->ProgressCount().Text(), "Cancelling...");
    EXPECT_FALSE(run.Window()->ProgressCancel().Enabled());
    EXPECT_FALSE(run.Step(10000, 10000)) << "a cancel holds for the rest of the run";
}

// While the road waits for work on another thread, Serve runs the posted
// events (a window drawn, a timer's end) and only peeks at the clock: no
// reading is taken from the steps' clock. Work that gives no step (a pass
// over the whole file) still changes the screen: once the run has lasted
// 150 ms a serve shows the window with the last counts, and 120 ms of
// serves without a step turn its bar busy; the next step gives the
// counts back, and a Cancel pressed once it shows is taken.
TEST_F(ProgressTest, ServingTheWindowsPeeksAtTheClockShowsTheWindowAndTakesACancel) {
    int reads = 0;
    clock.onRead = [&reads] { ++reads; };
    clock.perRead = 5;
    ProgressRun run(owner, QStringLiteral("kB"), QStringLiteral("Reading < big.txt >"));
    const qint64 start = clock.now;
    ASSERT_TRUE(run.Step(2048, 2048));
    const int before = reads;
    bool ran = false;
    QMetaObject::invokeMethod(owner, [&ran] { ran = true; }, Qt::QueuedConnection);
    // The first serve after the step: the wait begins.
    const qint64 firstServe = start + test_support::kProgressShowsAfterMs - 1;
    clock.now = firstServe;
    EXPECT_TRUE(run.Serve());
    EXPECT_TRUE(ran) << "the posted events ran";
    EXPECT_EQ(run.Window(), nullptr) << "short work shows nothing";
    EXPECT_TRUE(owner->isEnabled());
    clock.now = start + test_support::kProgressShowsAfterMs;
    EXPECT_TRUE(run.Serve());
    EXPECT_EQ(reads, before) << "no reading was taken";
    EXPECT_EQ(clock.now, start + test_support::kProgressShowsAfterMs) << "the clock did not move";
    ProgressWindow* w = run.Window();
    ASSERT_NE(w, nullptr) << "the work lasted 150 ms: the window shows at a serve";
    ASSERT_EQ(shownWindows(), QList<ProgressWindow*>({w}));
    EXPECT_EQ(w->ProgressWhat().Text(), "Reading < big.txt >");
    EXPECT_EQ(w->ProgressCount().Text(), "kB 2,048 of 2,048");
    EXPECT_EQ(w->Bar()->value(), 1000);
    EXPECT_FALSE(owner->isEnabled());
    clock.now = firstServe + test_support::kProgressBusyAfterMs - 1;
    ASSERT_TRUE(run.Serve());
    EXPECT_EQ(w->Bar()->maximum(), 1000) << "a short wait keeps the counts";
    clock.now = firstServe + test_support::kProgressBusyAfterMs;
    ASSERT_TRUE(run.Serve());
    EXPECT_EQ(w->Bar()->maximum(), 0) << "serves without a step move the bar as busy";
    EXPECT_EQ(reads, before);
    clock.now = start + 400;
    run.SetUnit(QStringLiteral("Line"));
    ASSERT_TRUE(run.Step(1024, 3000));
    EXPECT_EQ(w->Bar()->maximum(), 1000) << "a step gives the counts back";
    EXPECT_EQ(w->ProgressCount().Text(), "Line 1,024 of 3,000");
    w->ProgressCancel().Push();
    EXPECT_FALSE(run.Serve());
    EXPECT_TRUE(run.Cancelled());
    EXPECT_FALSE(run.Serve()) << "a cancel holds";
}

TEST_F(ProgressTest, AClosedWindowAsksTheWorkToStop) {
    ProgressRun run(nullptr, QStringLiteral("Row"));
    clock.now = 600;
    ASSERT_TRUE(run.Step(1, 2));
    run.Window()->Close();
    EXPECT_TRUE(run.Window()->isVisible()) << "only the run closes its window";
    EXPECT_FALSE(run.Step(2, 2));
}

TEST_F(ProgressTest, TheWorkHandsOverItsResultsFiveTimesASecond) {
    ProgressRun run(owner, QStringLiteral("Spectrum"));
    int fills = 0;
    run.BeforeRepaint = [&] { ++fills; };
    // Two seconds of work in 1 ms steps: 10 hand-overs, whatever the step count.
    clock.perRead = 1;
    for (int i = 0; i < 2000; ++i)
        run.Step(i, 2000);
    EXPECT_EQ(fills, 10);
    // Under a clock that does not move, nothing but the work runs.
    clock.perRead = 0;
    for (int i = 0; i < 2000; ++i)
        run.Step(i, 2000);
    EXPECT_EQ(fills, 10);

    // Slow work hands over a hundred times in all: here once every 20 steps.
    ProgressRun slow(owner, QStringLiteral("Spectrum"));
    int slowFills = 0;
    slow.BeforeRepaint = [&] { ++slowFills; };
    clock.perRead = 300;
    for (int i = 1; i <= 2000; ++i)
        slow.Step(i, 2000);
    EXPECT_EQ(slowFills, 100);
}

// A key typed while the work runs: posted to the focused widget, delivered
// by the run's next repaint.
void typeKey(int key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

TEST_F(ProgressTest, TheWindowTakesNoKeyButEscape) {
    // The user's clock moves 40 ms between steps, the period at which the
    // run promises to take input: each key is answered at the next step.
    constexpr qint64 kStepMs = 40;
    ProgressRun run(owner, QStringLiteral("Spectrum"));
    clock.now = 600;
    ASSERT_TRUE(run.Step(1, 100));
    ProgressWindow* w = run.Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w) << "the window itself holds the keyboard";
    EXPECT_FALSE(w->ProgressCancel().IsDefault());
    EXPECT_EQ(w->ProgressCancel().focusPolicy(), Qt::NoFocus);

    // Return, Enter, Space, the letters of a file name, Tab: nothing.
    const struct {
        int key;
        const char* text;
    } ignored[] = {{Qt::Key_Return, "\r"}, {Qt::Key_Enter, "\r"}, {Qt::Key_Space, " "}, {Qt::Key_L, "l"},
                   {Qt::Key_A, "a"},      {Qt::Key_Tab, "\t"},   {Qt::Key_C, "c"}};
    qint64 done = 1;
    for (const auto& k : ignored) {
        SCOPED_TRACE(k.text);
        typeKey(k.key, QString::fromLatin1(k.text));
        clock.now += kStepMs;
        EXPECT_TRUE(run.Step(++done, 100));
        EXPECT_EQ(QApplication::focusWidget(), w);
    }
    // Alt+C, as a mnemonic of "Cancel" would be, does nothing either.
    typeKey(Qt::Key_C, QStringLiteral("c"), Qt::AltModifier);
    clock.now += kStepMs;
    EXPECT_TRUE(run.Step(++done, 100));
    EXPECT_EQ(w->ProgressCount().Text(), "Spectrum 9 of 100");

    typeKey(Qt::Key_Escape);
    clock.now += kStepMs;
    EXPECT_FALSE(run.Step(++done, 100)) << "Escape cancels";
    EXPECT_EQ(w->ProgressCount().Text(), "Cancelling...");
}

// A prompt that notes, as it opens, whether the owner takes input again.
class OwnerWatchingPrompt : public framework::ScriptedPrompt {
public:
    explicit OwnerWatchingPrompt(QWidget* owner) : owner_(owner) {}
    void MsgBox(const QString& text) override {
        ownerEnabled.push_back(owner_->isEnabled());
        ScriptedPrompt::MsgBox(text);
    }
    std::vector<bool> ownerEnabled;

private:
    QWidget* owner_;
};

TEST_F(ProgressTest, AMessageOpensOnlyOnceTheWindowIsClosedAndTheOwnerTakesInputAgain) {
    OwnerWatchingPrompt prompt(owner);
    const platform::ScopedSeam<framework::UserPrompt> bound(prompt);
    {
        ProgressRun run(owner, QStringLiteral("Row"));
        clock.now = 600;
        ASSERT_TRUE(run.Step(1, 10));
        ASSERT_EQ(shownWindows().size(), 1);
        ASSERT_FALSE(owner->isEnabled());
        // A message in the middle of the work (a refused row).
        framework::MsgBox(QStringLiteral("Row 1 was refused."));
        EXPECT_TRUE(shownWindows().isEmpty()) << "gone for good, not only hidden";
        EXPECT_EQ(run.Window(), nullptr);
        EXPECT_TRUE(owner->isEnabled());
        // The work goes on: the window is back at its next step.
        EXPECT_TRUE(run.Step(2, 10));
        ASSERT_EQ(shownWindows().size(), 1);
        EXPECT_FALSE(owner->isEnabled());

        // A cancel pressed just before the road's message still counts.
        run.Window()->ProgressCancel().Push();
        framework::MsgBox(QStringLiteral("The work was cancelled."));
        EXPECT_TRUE(run.Cancelled());
        EXPECT_FALSE(run.Step(3, 10));
        EXPECT_TRUE(shownWindows().isEmpty()) << "a cancelled run does not show its window again";
        // A caution dialog follows the same rule.
        clock.now = 2000;
        framework::ShowCaution({});
    }
    ASSERT_EQ(prompt.shown.size(), 3u);
    for (const auto& shown : prompt.shown)
        EXPECT_FALSE(shown.overProgress) << shown.text.toStdString();
    EXPECT_EQ(prompt.ownerEnabled, (std::vector<bool>{true, true}));
}

TEST(ProgressCount, GroupsThousands) {
    EXPECT_EQ(ProgressRun::CountText(QStringLiteral("Spectrum"), 4200, 20000), "Spectrum 4,200 of 20,000");
    EXPECT_EQ(ProgressRun::OfText(0, 100000), "0 of 100,000");
}

}  // namespace
