// The start every button's reading shares: without an instrument the user
// is told so and nothing may be read; with one, the instrument-key poll
// rests for as long as the reading lives and then gets back the mode it had,
// and the reading knows the spectrophotometer family the preferences name.

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "instruments/reading_start.h"

#include <QObject>

#include <gtest/gtest.h>

namespace GV = GlobalVariables;
using framework::Timer;
using instruments::SpectroFamily;

namespace {

class ReadingStartTest : public ::testing::Test {
protected:
    void SetUp() override { GV::resetForTests(); }
    void TearDown() override { GV::resetForTests(); }

    framework::ScopedScriptedPrompt prompt;
    QObject owner;
    Timer poll{&owner, 300, Timer::Mode::Multiple};
};

TEST_F(ReadingStartTest, WithoutAnInstrumentTheUserIsToldAndThePollKeepsRunning) {
    GV::PrefInstrument = QStringLiteral("i1Pro 3");
    {
        const instruments::ReadingStart reading = instruments::BeginReading(&poll);
        EXPECT_FALSE(reading);
        EXPECT_EQ(poll.RunMode(), Timer::Mode::Multiple);
    }
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("The instrument is probably not connected! Please check.")});
    EXPECT_EQ(poll.RunMode(), Timer::Mode::Multiple);
}

TEST_F(ReadingStartTest, ThePollRestsWhileTheReadingLivesAndTheFamilyIsThePreferredOne) {
    const struct {
        const char* preferred;
        SpectroFamily family;
        Timer::Mode mode;
    } cases[] = {
        {"i1Pro 3", SpectroFamily::Pro3, Timer::Mode::Multiple},
        {"i1Pro / i1Pro 2 (XRGA)", SpectroFamily::Xrga, Timer::Mode::Single},
        {"i1Pro / i1Pro 2 (non-XRGA)", SpectroFamily::DorAve, Timer::Mode::Multiple},
        {"i1Display Pro", SpectroFamily::None, Timer::Mode::Off},
    };
    for (const auto& c : cases) {
        GV::InstrumentNameInternal = QString::fromLatin1(c.preferred);
        GV::PrefInstrument = QString::fromLatin1(c.preferred);
        poll.SetRunMode(c.mode);
        {
            const instruments::ReadingStart reading = instruments::BeginReading(&poll);
            ASSERT_TRUE(reading) << c.preferred;
            EXPECT_EQ(reading.spectro(), c.family) << c.preferred;
            EXPECT_EQ(poll.RunMode(), Timer::Mode::Off) << c.preferred;
        }
        EXPECT_EQ(poll.RunMode(), c.mode) << c.preferred;
    }
    EXPECT_TRUE(prompt.shown.empty());
    // Without a poll to pause the reading starts all the same.
    EXPECT_TRUE(instruments::BeginReading(nullptr));
}

}  // namespace
