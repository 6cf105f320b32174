// F12 of a run with simulated instruments: the key of the connected
// spectrophotometer as the key poll reads it, once; other keys pass.

#include "driver_fixture.h"

#include "instruments/dorave_driver.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/display_evaluation.h"
#include "instruments/simulator_binding.h"
#include "instruments/white_point.h"
#include "platform/instrument_libs/dorave_mbs.h"
#include "tests/support/key_text.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

class KeyTarget : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress)
            ++reached;
        return QObject::event(e);
    }
    int reached = 0;
};

void press(QObject& target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mods, test_support::PlatformText(key, mods));
    QCoreApplication::sendEvent(&target, &e);
}

TEST_F(Drivers, F12PressesTheKeyOfTheConnectedSpectrophotometerOnce) {
    attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    KeyTarget target;
    QObject* filter = instruments::MakeSimulatedKeyFilter(sim, &target);
    target.installEventFilter(filter);

    // No instrument connected: nothing to press, the key is still taken.
    EXPECT_FALSE(instruments::PressSimulatedKey(sim));
    QString message;
    ASSERT_TRUE(GV::i1Pro2_checkDevice(message)) << message.toStdString();
    auto lib = instruments::I1ProLibrary(false);
    const auto handle = static_cast<uint64_t>(GV::i1Pro2_Handle);
    EXPECT_EQ(lib->GetButtonStatusD(handle), I1ProSdk::kButtonNotPressed);

    press(target, Qt::Key_F11);
    press(target, Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(target.reached, 2) << "other keys pass";
    EXPECT_EQ(lib->GetButtonStatusD(handle), I1ProSdk::kButtonNotPressed);
    press(target, Qt::Key_F12);
    EXPECT_EQ(target.reached, 2) << "F12 is taken";
    EXPECT_EQ(lib->GetButtonStatusD(handle), I1ProSdk::kButtonPressed);
    EXPECT_EQ(lib->GetButtonStatusD(handle), I1ProSdk::kButtonNotPressed) << "one press, one reading";
}

TEST_F(Drivers, ThePluginsKeyIsItsSpectrophotometersNotTheColorimeters) {
    attach(SimulatedInstruments::kDorAve, SimDevice::eyeOneDisplay2());
    attach(SimulatedInstruments::kDorAve, SimDevice::i1ProDorAve());
    GV::PrefInstrument = "i1Pro / i1Pro 2 (non-XRGA)";
    QString message;
    ASSERT_TRUE(GV::i1MBS_checkDevice(GV::PrefInstrument, message)) << message.toStdString();
    ASSERT_EQ(GV::InstrumentNameInternal, "DorAve");
    EXPECT_TRUE(instruments::PressSimulatedKey(sim));
    EXPECT_TRUE(sim.device(SimulatedInstruments::kDorAve, 1).keyLatch);
    EXPECT_FALSE(sim.device(SimulatedInstruments::kDorAve, 0).keyLatch);
    EXPECT_EQ(DorAveMBS::KeyPressed(), DorAveMBS::kNoError);

    // A colorimeter's key is not read by the poll.
    EXPECT_TRUE(instruments::SimulatedKeyLibrary("i1Display Pro").isEmpty());
    EXPECT_TRUE(instruments::SimulatedKeyLibrary("Spyder5").isEmpty());
    EXPECT_EQ(instruments::SimulatedKeyLibrary("i1Pro3(LA)NoAmb"), SimulatedInstruments::kI1Pro364);
}

}  // namespace

// The program's simulator takes a spectrophotometer's emission readings as
// readings of the display only while a white-point reading is taken on one
// or a window evaluates one, and reads there what is shown.
TEST_F(Drivers, EmissionIsOfTheDisplayOnlyWhileItIsReadOrEvaluated) {
    using platform::instrument_libs::SimKind;
    instruments::ConnectSimulatorToDisplay(sim);
    const SimDevice& pro = attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    const int display = GV::WhitePointCalDisplay;
    const auto kind = [&] { return sim.kindOf(pro, QStringLiteral("EmissionSpot")); };
    // After a white-point calibration on a display: the lights.
    GV::WhitePointCalDisplay = 0;
    EXPECT_EQ(kind(), SimKind::Emission);
    {
        instruments::WhitePointReadingGuard reading;
        EXPECT_EQ(kind(), SimKind::Monitor);
        GV::WhitePointCalDisplay = 2;  // "other": a viewer, no display
        EXPECT_EQ(kind(), SimKind::Emission);
        GV::WhitePointCalDisplay = 1;
        EXPECT_EQ(sim.displayPatch().tone, 0);
        EXPECT_EQ(sim.displayPatch().cells, 0);
    }
    std::optional<instruments::DisplayPatch> shown = instruments::DisplayPatch{1, 25, 7};
    {
        instruments::DisplayEvaluation window([&shown] { return shown; });
        EXPECT_EQ(kind(), SimKind::Monitor);
        EXPECT_EQ(sim.displayPatch().tone, 1);
        EXPECT_EQ(sim.displayPatch().cells, 25);
        EXPECT_EQ(sim.displayPatch().position, 7);
        {
            // The white point read meanwhile is of the white centre.
            instruments::WhitePointReadingGuard reading;
            EXPECT_EQ(sim.displayPatch().tone, 0);
            EXPECT_EQ(sim.displayPatch().cells, 0);
        }
        shown.reset();  // the window evaluates a booth
        EXPECT_EQ(kind(), SimKind::Emission);
        EXPECT_EQ(sim.kindOf(pro, QStringLiteral("AmbientLightSpot")), SimKind::Ambient);
        shown = instruments::DisplayPatch{2, 9, 3};
    }
    // The window is gone.
    EXPECT_EQ(kind(), SimKind::Emission);
    EXPECT_EQ(sim.displayPatch().tone, 0);
    GV::WhitePointCalDisplay = display;
}
