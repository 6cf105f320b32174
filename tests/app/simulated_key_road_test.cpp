// F12 under the simulated instruments, for every spectrophotometer the key
// poll reads: connected through the main window's start, the key sent to the
// focused window through the event queue, and the main window's key poll
// measuring in the front tool window once. A colorimeter has no key: F12
// measures nothing.

#include "shell_fixture.h"

#include "instruments/process_list.h"
#include "instruments/simulator_binding.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tools/ral/ral_window.h"

#include <QKeyEvent>

#include <functional>

using namespace platform::instrument_libs;
using Sim = SimulatedInstruments;

namespace {

// The device without its ambient modes ("...NoAmb").
SimDevice withoutAmbient(SimDevice d) {
    QStringList modes = d.identity[QStringLiteral("AvailableMeasurementModes")].split(QLatin1Char(';'));
    modes.removeIf([](const QString& m) { return m.contains(QLatin1String("Ambient")); });
    d.identity[QStringLiteral("AvailableMeasurementModes")] = modes.join(QLatin1Char(';'));
    return d;
}

class SimulatedKeyRoad : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        sim.setProgramFolder(paths_->paths().ProgramFolder());
        qApp->installEventFilter(filter);
    }
    void TearDown() override {
        delete filter;
        ShellTest::TearDown();
    }
    // F12 as the user presses it, to the focused widget.
    void pressF12() {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (!target)
            target = top().Self();
        QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier));
        QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier));
        QApplication::processEvents();
    }

    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    instruments::ScopedFakeProcesses processes;
    Sim sim{Sim::Scatter::Off};
    ScopedLibraryBackend backend{sim};
    QObject* filter = instruments::MakeSimulatedKeyFilter(sim, nullptr);
};

TEST_F(SimulatedKeyRoad, F12MeasuresOnceWithEverySpectrophotometerAndNeverWithAColorimeter) {
    const struct Case {
        const char* family;  // the selector's entry
        const QString* library;
        std::function<SimDevice()> device;
        const char* code;
        bool key;
    } cases[] = {
        {"i1Pro / i1Pro 2 (XRGA)", &Sim::kI1Pro64, SimDevice::i1Pro, "i1Pro", true},
        {"i1Pro / i1Pro 2 (XRGA)", &Sim::kI1Pro64, [] { return withoutAmbient(SimDevice::i1Pro()); }, "i1ProNoAmb",
         true},
        {"i1Pro / i1Pro 2 (XRGA)", &Sim::kI1Pro64, SimDevice::i1Pro2, "i1Pro2", true},
        {"i1Pro / i1Pro 2 (XRGA)", &Sim::kI1Pro64, [] { return withoutAmbient(SimDevice::i1Pro2()); },
         "i1Pro2NoAmb", true},
        {"i1Pro 3", &Sim::kI1Pro364, SimDevice::i1Pro3, "i1Pro3(SA)", true},
        {"i1Pro 3", &Sim::kI1Pro364, [] { return withoutAmbient(SimDevice::i1Pro3()); }, "i1Pro3(SA)NoAmb", true},
        {"i1Pro 3", &Sim::kI1Pro364, SimDevice::i1Pro3Plus, "i1Pro3(LA)", true},
        {"i1Pro 3", &Sim::kI1Pro364, [] { return withoutAmbient(SimDevice::i1Pro3Plus()); }, "i1Pro3(LA)NoAmb",
         true},
        {"i1Pro / i1Pro 2 (non-XRGA)", &Sim::kDorAve, SimDevice::i1ProDorAve, "DorAve", true},
        {"i1Pro / i1Pro 2 (non-XRGA)", &Sim::kDorAve, [] { return withoutAmbient(SimDevice::i1ProDorAve()); },
         "DorAveNoAmb", true},
        {"Eye-One Display", &Sim::kDorAve, SimDevice::eyeOneDisplay2, "DorAveDisplay2", false},
        {"i1Display Pro", &Sim::kI1d3, SimDevice::i1DisplayPro, "i1Display Pro", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh start with the one instrument attached.
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
        for (const QString* lib : {&Sim::kI1Pro64, &Sim::kI1Pro364, &Sim::kDorAve, &Sim::kI1d3})
            sim.devices(*lib).clear();
        sim.attach(*c.library, c.device());
        GV::PrefInstrument = QLatin1String(c.family);
        top().Show();
        ASSERT_EQ(GV::InstrumentNameInternal, QLatin1String(c.code));
        top().TimerTools().SetRunMode(framework::Timer::Mode::Multiple);

        auto& ral = dynamic_cast<tools::RAL&>(tool("RAL"));
        ral.ShowFront();
        int measured = 0;
        ral.RALget().Action = [&measured] { ++measured; };
        top().TimerTools().Fire();
        EXPECT_EQ(measured, 0) << "no key pressed";
        pressF12();
        top().TimerTools().Fire();
        EXPECT_EQ(measured, c.key ? 1 : 0);
        top().TimerTools().Fire();
        EXPECT_EQ(measured, c.key ? 1 : 0) << "one press, one reading";
    }
}

}  // namespace
