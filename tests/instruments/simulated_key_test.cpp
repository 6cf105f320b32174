// F12 of a run with simulated instruments: the key of the connected
// spectrophotometer as the key poll reads it, once; other keys pass.

#include "driver_fixture.h"

#include "instruments/dorave_driver.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/simulator_binding.h"
#include "platform/instrument_libs/dorave_mbs.h"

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
    QKeyEvent e(QEvent::KeyPress, key, mods);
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
// readings of the display while the white point was last calibrated on one.
TEST_F(Drivers, EmissionIsOfTheDisplayWhileTheWhitePointWasCalibratedOnOne) {
    sim.displayInView = instruments::WhitePointOnDisplay;
    const SimDevice& pro = attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    const QString position = GV::WhitePointCalPos;
    const int display = GV::WhitePointCalDisplay;
    const struct {
        const char* position;
        int display;
        platform::instrument_libs::SimKind kind;
    } cases[] = {
        {"", 0, platform::instrument_libs::SimKind::Emission},
        {"display", 0, platform::instrument_libs::SimKind::Monitor},
        {"RIGHT", 1, platform::instrument_libs::SimKind::Monitor},
        {"OTHER", 2, platform::instrument_libs::SimKind::Emission},
    };
    for (const auto& c : cases) {
        GV::WhitePointCalPos = QLatin1String(c.position);
        GV::WhitePointCalDisplay = c.display;
        EXPECT_EQ(sim.kindOf(pro, QStringLiteral("EmissionSpot")), c.kind) << c.position;
        EXPECT_EQ(sim.kindOf(pro, QStringLiteral("AmbientLightSpot")), platform::instrument_libs::SimKind::Ambient);
    }
    GV::WhitePointCalPos = position;
    GV::WhitePointCalDisplay = display;
}
