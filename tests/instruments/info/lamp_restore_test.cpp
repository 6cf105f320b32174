// The i1Pro lamp restore: its refusals, the confirmation, the device set-up,
// the timed precision calibration, and that "PrecisionCalibration" and the
// instrument-key poll are put back on every way out.

#include "info_fixture.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/info/lamp_restore.h"

using framework::PromptButton;
using framework::Timer;
namespace GV = GlobalVariables;
using info_test::InfoTest;
using instruments::info::LampRestore;

namespace {

// A clock that answers from a list (then stays at its last value).
class ListClock : public instruments::info::LampRestoreClock {
public:
    double Seconds() override {
        const double v = values.empty() ? last : values.front();
        if (!values.empty())
            values.erase(values.begin());
        last = v;
        return v;
    }
    std::vector<double> values;
    double last = 0;
};

class LampRestoreTest : public InfoTest {
protected:
    // A connected XRGA i1Pro 2 with the poll running in `pollMode`.
    SimDevice& connected(Timer::Mode pollMode = Timer::Mode::Single) {
        fresh();
        SimDevice& d = add(Sim::kI1Pro64, SimDevice::i1Pro2());
        GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
        QString m;
        EXPECT_TRUE(GV::i1Pro2_checkDevice(m));
        GV::InstrumentCalRequired = false;
        main.poll.SetRunMode(pollMode);
        s().clearLog();
        return d;
    }
    QStringList precisionWrites() {
        return s().calls(Sim::kI1Pro64).filter("SetOption(PrecisionCalibration");
    }
    const QString restored = "A lamp restore was performed on the instrument!";
    const QString notRequired = "A lamp restore was not required!\nYou may want to check again in a few weeks.";
};

}  // namespace

TEST_F(LampRestoreTest, RefusedCodesAndNoInstrumentTouchNothing) {
    for (const char* code : {"DorAve", "DorAveNoAmb", "i1Pro3(SA)"}) {
        fresh();
        GV::InstrumentNameInternal = code;
        main.poll.SetRunMode(Timer::Mode::Single);
        EXPECT_FALSE(LampRestore());
        EXPECT_EQ(prompt.texts(), QStringList({"Lamp restore can be checked and performed only when using the "
                                               "'i1Pro / i1Pro 2 (XRGA)' instrument driver!"}));
        EXPECT_EQ(main.poll.RunMode(), Timer::Mode::Single);
        EXPECT_TRUE(s().log().isEmpty());
    }
    fresh();
    prompt.answer(PromptButton::Action);
    EXPECT_FALSE(LampRestore());
    EXPECT_EQ(prompt.texts(), QStringList({"The instrument is probably not connected! Please check."}));
}

TEST_F(LampRestoreTest, CancelChangesNothing) {
    connected();
    GV::i1_measureMode = 0;
    prompt.answer(PromptButton::Cancel);
    EXPECT_FALSE(LampRestore());
    EXPECT_FALSE(GV::InstrumentCalRequired);
    EXPECT_EQ(GV::i1_measureMode, 0);
    EXPECT_EQ(main.poll.RunMode(), Timer::Mode::Single);
    EXPECT_TRUE(s().log().isEmpty());
    ASSERT_EQ(prompt.shown.size(), 2u);  // the beep, then the question
    EXPECT_EQ(prompt.shown[1].dialog.actionCaption, "Check!");
}

// The calibration's length on the simulator's clock decides: 120 s with a
// restore due, 5 s without.
TEST_F(LampRestoreTest, PrecisionCalibrationTimedOnTheSimulatorsClock) {
    for (bool due : {true, false}) {
        SimDevice& d = connected();
        d.lampRestoreDue = due;
        EXPECT_FALSE(LampRestore());
        EXPECT_EQ(prompt.texts().back(), due ? restored : notRequired);
        EXPECT_EQ(precisionWrites(),
                  QStringList({"I1_SetOption(PrecisionCalibration, 1)", "I1_SetOption(PrecisionCalibration, 0)"}));
        EXPECT_EQ(d.options["PrecisionCalibration"], "0");
        EXPECT_EQ(d.options["MeasurementMode"], "DualReflectanceSpot");
        EXPECT_EQ(d.options["ResultIndexKey"], "M0");
        EXPECT_EQ(GV::i1_measureMode, 2);
        EXPECT_TRUE(GV::InstrumentCalRequired);
        EXPECT_EQ(main.poll.RunMode(), Timer::Mode::Single) << "the poll's own mode back";
    }
}

TEST_F(LampRestoreTest, NinetySecondsIsNoRestore) {
    ListClock clock;
    platform::ScopedSeam<instruments::info::LampRestoreClock> scope(clock);
    for (double seconds : {90.0, 90.5}) {
        connected();
        clock.values = {1000.0, 1000.0 + seconds};
        EXPECT_FALSE(LampRestore());
        EXPECT_EQ(prompt.texts().back(), seconds > 90 ? restored : notRequired);
    }
}

TEST_F(LampRestoreTest, EveryWayOutPutsPrecisionAndThePollBack) {
    // Refused set-up: "PrecisionCalibration" never set.
    connected(Timer::Mode::Off);
    GV::i1_measureMode = 1;
    s().injectError(Sim::kI1Pro64, "I1_SetOption", 7);
    EXPECT_FALSE(LampRestore());
    EXPECT_TRUE(prompt.texts().back().endsWith(
        "\nThe lamp restore check cannot proceed!\nCheck the instrument connection with the 'Info' button."));
    EXPECT_TRUE(precisionWrites().isEmpty());
    EXPECT_EQ(GV::i1_measureMode, 1);
    EXPECT_EQ(main.poll.RunMode(), Timer::Mode::Off);

    // Failed calibration: the option goes back to "0".
    SimDevice& e = connected(Timer::Mode::Multiple);
    e.onBase = false;
    EXPECT_FALSE(LampRestore());
    EXPECT_EQ(prompt.texts().back(), "The lamp restore check was not done because calibration failed!");
    EXPECT_EQ(e.options["PrecisionCalibration"], "0");
    EXPECT_EQ(precisionWrites().size(), 2);
    EXPECT_EQ(main.poll.RunMode(), Timer::Mode::Multiple);

    // I1_SetOption missing once the device is set up: explained, poll back.
    SimDevice& f = connected(Timer::Mode::Single);
    GV::Instrument_UVfilter = "1";
    f.options["MeasurementMode"] = "ReflectanceSpot";
    f.options["ResultIndexKey"] = "M2";
    f.options["Colorimetric.Illumination"] = "D50";
    f.options["Colorimetric.Observer"] = "TwoDegree";
    f.options["ColorSpaceDescription.Type"] = "CIEXYZ";
    s().removeFunction(Sim::kI1Pro64, "I1_SetOption");
    EXPECT_FALSE(LampRestore());
    EXPECT_TRUE(prompt.texts().back().contains("I1_SetOption")) << prompt.texts().back().toStdString();
    EXPECT_EQ(f.options["PrecisionCalibration"], "0");
    EXPECT_EQ(main.poll.RunMode(), Timer::Mode::Single);
}
