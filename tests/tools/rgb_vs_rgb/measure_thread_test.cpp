// The ambient measurement task on the simulated i1Display Pro: the reading
// reaches the shared vectors on the GUI thread when the task ends, every
// ending sets MeasurementStatus to 0 or 1, the task shows nothing and the
// wait hands its text over; the wait ends by the task or a 10 s deadline.

#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "window1_fixture.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <mutex>

using namespace rgbtest;
using platform::instrument_libs::ScopedLibraryBackend;
using platform::instrument_libs::SimDevice;
using platform::instrument_libs::SimReading;
using platform::instrument_libs::SimulatedInstruments;

namespace {

class MeasureThreadTest : public Window1Test {
protected:
    void SetUp() override {
        Window1Test::SetUp();
        sim.setProgramFolder(paths.paths().ProgramFolder());
        SimDevice& d = sim.attach(SimulatedInstruments::kI1d3, SimDevice::i1DisplayPro());
        d.handle = 0x4001;
        d.open = true;
        GV::i1D3_Handle = 0x4001;
    }
    SimDevice& device() { return sim.device(SimulatedInstruments::kI1d3); }
    void queue(double X, double Y, double Z) {
        SimReading r;
        r.xyz = {X, Y, Z};
        device().queue.push_back(r);
    }
    // Runs one reading to its end through the wait, whose step here lets
    // the task finish and raises its end; returns what the wait tells.
    QString measure(tools::Window1& w) {
        w.AmbientWaitStep = [&w] {
            EXPECT_TRUE(w.MeasureThread().wait(QDeadlineTimer(30000))) << "the reading did not end within 30 s";
            w.MeasureThread().DispatchEvents();
        };
        return w.WaitForAmbientReading();
    }

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    framework::ScopedScriptedPrompt prompt;
    SimulatedInstruments sim{SimulatedInstruments::Scatter::Off};
    ScopedLibraryBackend backend{sim};
};

}  // namespace

TEST_F(MeasureThreadTest, TheReadingIsStoredAndASecondRunReadsAgain) {
    tools::Window1& w = window();
    queue(20, 40, 40);  // x 0.2, y 0.4, Y 40
    EXPECT_EQ(measure(w), QString());
    EXPECT_EQ(w.MeasurementStatus.load(), 0);
    EXPECT_NEAR(GV::xyYvector(0), 0.2, 1e-12);
    EXPECT_NEAR(GV::xyYvector(1), 0.4, 1e-12);
    EXPECT_NEAR(GV::xyYvector(2), 40, 1e-12);
    EXPECT_NEAR(GV::XYZvector(0), 20, 1e-9);
    EXPECT_NEAR(GV::XYZvector(1), 40, 1e-9);
    EXPECT_NEAR(GV::XYZvector(2), 40, 1e-9);
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_TRUE(sim.calls(SimulatedInstruments::kI1d3).contains("i1d3MeasureAmbient()"));

    queue(30, 30, 40);
    measure(w);
    EXPECT_EQ(w.MeasurementStatus.load(), 0);
    EXPECT_NEAR(GV::xyYvector(0), 0.3, 1e-12);
    EXPECT_NEAR(GV::XYZvector(2), 40, 1e-9);
}

TEST_F(MeasureThreadTest, ZeroYGivesBlackAndStillSucceeds) {
    tools::Window1& w = window();
    GV::XYZvector(0) = 5;
    GV::XYZvector(1) = 5;
    GV::XYZvector(2) = 5;
    queue(0, 0, 0);
    measure(w);
    EXPECT_EQ(w.MeasurementStatus.load(), 0);
    EXPECT_EQ(GV::XYZvector(0), 0);
    EXPECT_EQ(GV::XYZvector(1), 0);
    EXPECT_EQ(GV::XYZvector(2), 0);
}

TEST_F(MeasureThreadTest, AnErrorCodeIsShownAndFailsTheReadingLeavingTheVectors) {
    tools::Window1& w = window();
    GV::XYZvector(1) = 7;
    sim.injectError(SimulatedInstruments::kI1d3, "i1d3MeasureAmbient", 513);
    EXPECT_EQ(measure(w), "Cannot get tristimulus data from the instrument (Error code: 513).");
    EXPECT_EQ(w.MeasurementStatus.load(), 1);
    EXPECT_TRUE(prompt.texts().isEmpty()) << "the task itself shows nothing";
    EXPECT_EQ(GV::XYZvector(1), 7);
}

TEST_F(MeasureThreadTest, AMissingFunctionOrLibraryEndsTheWaitAsAFailure) {
    tools::Window1& w = window();
    sim.removeFunction(SimulatedInstruments::kI1d3, "i1d3MeasureAmbient");
    EXPECT_TRUE(measure(w).contains("i1d3MeasureAmbient"));
    EXPECT_EQ(w.MeasurementStatus.load(), 1) << "never left at 1000";
    EXPECT_TRUE(prompt.texts().isEmpty());

    sim.removeLibrary(SimulatedInstruments::kI1d3);
    w.StartMeasureThread();
    EXPECT_EQ(w.MeasurementStatus.load(), 1);
    EXPECT_FALSE(w.MeasureThread().isRunning());
}

TEST_F(MeasureThreadTest, TheDeadlineEndsTheWaitAndTheLateEndIsDropped) {
    tools::Window1& w = window();
    queue(20, 40, 40);
    int64_t now = 0;
    int steps = 0;
    w.AmbientWaitClock = [&] { return now; };
    // The task is never let to end while the wait runs: the clock moves on.
    w.AmbientWaitStep = [&] {
        ++steps;
        now += 4000;
    };
    GV::xyYvector(0) = 0.9;
    std::unique_lock<std::recursive_mutex> hold(sim.lock());  // the library call does not return
    EXPECT_EQ(w.WaitForAmbientReading(), "The ambient measurement did not end within 10 seconds.");
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(w.MeasurementStatus.load(), 1);
    hold.unlock();
    EXPECT_TRUE(w.MeasureThread().wait(QDeadlineTimer(30000))) << "the reading did not end within 30 s";
    w.MeasureThread().DispatchEvents();
    EXPECT_EQ(w.MeasurementStatus.load(), 1) << "the late reading does not count";
    EXPECT_EQ(GV::xyYvector(0), 0.9);
}
