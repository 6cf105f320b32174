#include "framework/timer.h"
#include "framework/user_prompt.h"

#include <QObject>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using framework::Timer;
using framework::TimerPause;

TEST(TimerTest, ModesAndDirectTicks) {
    QObject owner;
    Timer t(&owner, 300, Timer::Mode::Off);
    int ticks = 0;
    t.Action = [&] { ++ticks; };
    EXPECT_FALSE(t.Running());

    t.SetRunMode(Timer::Mode::Single);
    EXPECT_TRUE(t.Running());
    t.Fire();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(t.RunMode(), Timer::Mode::Off);  // a single timer fires once
    EXPECT_FALSE(t.Running());

    t.SetRunMode(Timer::Mode::Multiple);
    t.Fire();
    t.Fire();
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(t.RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(t.Period(), 300);

    // Periods below 1 ms are held at 1 ms, from the constructor as from SetPeriod.
    Timer zero(&owner, 0, Timer::Mode::Off);
    EXPECT_EQ(zero.Period(), 1);
    zero.SetPeriod(-5);
    EXPECT_EQ(zero.Period(), 1);
}

TEST(TimerTest, ATickThatDeletesItsOwnerIsSafe) {
    // Reached from the handler without a capture: the handler's own captures
    // must not be read once the timer holding it is gone.
    static std::weak_ptr<int> watched;
    static bool heldThroughTheTick = false;
    static QObject* owner = nullptr;
    owner = new QObject;
    QPointer<Timer> t = new Timer(owner, 10, Timer::Mode::Multiple);
    auto token = std::make_shared<int>(1);
    watched = token;
    heldThroughTheTick = false;
    t->Action = [token] {
        delete owner;  // the window closes from its own timer
        owner = nullptr;
        heldThroughTheTick = !watched.expired();  // the running handler is still whole
    };
    token.reset();
    t->Fire();
    EXPECT_TRUE(t.isNull()) << "the timer goes with its window";
    EXPECT_TRUE(heldThroughTheTick) << "the handler was freed while it ran";
    EXPECT_TRUE(watched.expired()) << "and it is freed once it has run";
}

TEST(TimerTest, ATicksExceptionIsShownAndTheTimerGoesOn) {
    framework::ScopedScriptedPrompt prompt;
    QObject owner;
    Timer t(&owner, 10, Timer::Mode::Multiple);
    t.Action = [] { throw std::runtime_error("tick failed"); };
    t.Fire();
    EXPECT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(t.RunMode(), Timer::Mode::Multiple);
}

TEST(TimerPauseTest, RestoresThePreviousModeOnEveryExitAndNests) {
    QObject owner;
    Timer poll(&owner, 300, Timer::Mode::Multiple);
    {
        TimerPause outer(&poll);
        EXPECT_EQ(poll.RunMode(), Timer::Mode::Off);
        {
            TimerPause inner(&poll);
            EXPECT_EQ(poll.RunMode(), Timer::Mode::Off);
        }
        EXPECT_EQ(poll.RunMode(), Timer::Mode::Off);  // the outer pause still holds
    }
    EXPECT_EQ(poll.RunMode(), Timer::Mode::Multiple);

    try {
        TimerPause pause(&poll);
        throw std::runtime_error("measurement failed");
    } catch (const std::exception&) {
    }
    EXPECT_EQ(poll.RunMode(), Timer::Mode::Multiple);

    poll.SetRunMode(Timer::Mode::Off);
    { TimerPause pause(&poll); }
    EXPECT_EQ(poll.RunMode(), Timer::Mode::Off);  // an idle poll stays idle

    auto* gone = new Timer(&owner, 10, Timer::Mode::Multiple);
    {
        TimerPause pause(gone);
        delete gone;  // the timer went away meanwhile
    }
    TimerPause none(nullptr);
}
