// The start every button's reading shares: without an instrument the user
// is told so and nothing may be read; with one, the instrument-key poll
// rests for as long as the reading lives and then gets back the mode it had,
// and the reading knows the spectrophotometer family the preferences name.

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "instruments/dorave_driver.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/reading_start.h"
#include "instruments/spectro_texts.h"
#include "instruments/white_point.h"
#include "tests/instruments/driver_fixture.h"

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

// One rule for what a trigger's code means, on the tool windows' road
// (TriggerReading) and on the white-point calibration's: the plugin's 2 and an
// i1Pro library's 1 are the instrument gone, every other code but 0 a failed
// trigger.
TEST_F(Drivers, ATriggerCodeMeansTheSameOnTheWindowsAndTheWhitePointRoads) {
    using instruments::Triggered;
    using Sim = SimulatedInstruments;
    struct Case {
        SpectroFamily family;
        int64_t code;
        Triggered meaning;
    };
    const Case cases[] = {
        {SpectroFamily::DorAve, 2, Triggered::Lost},  {SpectroFamily::DorAve, 1, Triggered::Failed},
        {SpectroFamily::DorAve, 7, Triggered::Failed}, {SpectroFamily::Xrga, 1, Triggered::Lost},
        {SpectroFamily::Xrga, 2, Triggered::Failed},   {SpectroFamily::Pro3, 1, Triggered::Lost},
        {SpectroFamily::Pro3, 2, Triggered::Failed},   {SpectroFamily::Pro3, 0, Triggered::Taken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.family)) + " code " + std::to_string(c.code));
        GV::resetForTests();
        QString message;
        const QString library = c.family == SpectroFamily::DorAve ? Sim::kDorAve
                                : c.family == SpectroFamily::Xrga ? Sim::kI1Pro64
                                                                  : Sim::kI1Pro364;
        const QString trigger =
            c.family == SpectroFamily::Pro3 ? QStringLiteral("I1PRO3_TriggerMeasurement") : QStringLiteral("I1_TriggerMeasurement");
        const auto connect = [&] {
            if (c.family == SpectroFamily::DorAve) {
                attach(library, SimDevice::i1ProDorAve());
                return GV::i1MBS_checkDevice(QStringLiteral("i1Pro / i1Pro 2 (non-XRGA)"), message);
            }
            attach(library, c.family == SpectroFamily::Xrga ? SimDevice::i1Pro2() : SimDevice::i1Pro3());
            return c.family == SpectroFamily::Xrga ? GV::i1Pro2_checkDevice(message) : GV::i1Pro3_checkDevice(message);
        };

        // The windows' road.
        ASSERT_TRUE(connect()) << message.toStdString();
        if (c.code != 0)
            sim.injectError(library, trigger, c.code);
        bool lostStep = false;
        instruments::TriggerTelling tell;
        tell.lost = [&] { lostStep = true; };
        prompt.shown.clear();
        EXPECT_EQ(instruments::TriggerReading(instruments::SpectroCalls(c.family), tell), c.meaning);
        EXPECT_EQ(lostStep, c.meaning == Triggered::Lost);
        const QStringList windowTexts = prompt.texts();
        switch (c.meaning) {
        case Triggered::Taken: EXPECT_TRUE(windowTexts.isEmpty()); break;
        case Triggered::Lost:
            EXPECT_EQ(windowTexts, QStringList({"The instrument is probably not connected! Please check."}));
            break;
        case Triggered::Failed:
            EXPECT_EQ(windowTexts, QStringList({instruments::InitiateFailureText(c.family == SpectroFamily::Pro3, c.code)}));
            break;
        }

        // The white point's road: the instrument gone is left in the code for
        // the calibration to report, a failed trigger is told.
        if (c.code == 0)
            continue;
        ASSERT_TRUE(connect()) << message.toStdString();
        sim.injectError(library, trigger, c.code);
        prompt.shown.clear();
        if (c.family == SpectroFamily::DorAve)
            GV::WhitePatchi1MBS_input();
        else if (c.family == SpectroFamily::Xrga)
            GV::WhitePatchi1Pro2_input();
        else
            GV::WhitePatchi1Pro3_input();
        EXPECT_EQ(GV::WP_CalReturnCode2, c.code);
        if (c.meaning == Triggered::Lost)
            EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join('|').toStdString();
        else
            EXPECT_EQ(prompt.texts(),
                      QStringList({"The system cannot trigger the White Point Luminance measurement (Error code: " +
                                   QString::number(c.code) + ")."}));
    }
}
