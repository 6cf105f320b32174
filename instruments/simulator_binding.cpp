#include "instruments/simulator_binding.h"

#include "colour/global_variables.h"
#include "framework/paths.h"
#include "instruments/display_evaluation.h"
#include "instruments/white_point.h"
#include "platform/instrument_libs/simulated_instruments.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace GV = GlobalVariables;

namespace instruments {

namespace {

using platform::instrument_libs::SimulatedInstruments;

class SimulatedKeyFilter : public QObject {
public:
    SimulatedKeyFilter(SimulatedInstruments& sim, QObject* parent) : QObject(parent), sim_(sim) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F12 && key->modifiers() == Qt::NoModifier && !key->isAutoRepeat()) {
                PressSimulatedKey(sim_);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    SimulatedInstruments& sim_;
};

}  // namespace

void BindSimulatedInstruments(std::shared_ptr<platform::instrument_libs::SimReadingTurn> readings) {
    auto& sim = SimulatedInstruments::installDefault();
    sim.setProgramFolder(framework::Paths::get().ProgramFolder());
    if (readings)
        sim.useReadings(readings);
    ConnectSimulatorToDisplay(sim);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(MakeSimulatedKeyFilter(sim, app));
}

void ConnectSimulatorToDisplay(SimulatedInstruments& sim) {
    const auto whitePointOnDisplay = [] { return WhitePointReadingRunning() && GV::WhitePointCalDisplay != 2; };
    sim.displayInView = [whitePointOnDisplay] {
        return whitePointOnDisplay() || DisplayEvaluation::shown().has_value();
    };
    sim.displayPatch = [whitePointOnDisplay] {
        const std::optional<DisplayPatch> shown = DisplayEvaluation::shown();
        if (whitePointOnDisplay() || !shown)
            return platform::instrument_libs::SimDisplayPatch{};
        return platform::instrument_libs::SimDisplayPatch{shown->tone, shown->cells, shown->position};
    };
}

QString SimulatedKeyLibrary(const QString& code) {
    for (const char* c : {"DorAve", "DorAveNoAmb"})
        if (code == QLatin1String(c))
            return SimulatedInstruments::kDorAve;
    for (const char* c : {"i1Pro", "i1ProNoAmb", "i1Pro2", "i1Pro2NoAmb"})
        if (code == QLatin1String(c))
            return SimulatedInstruments::kI1Pro64;
    for (const char* c : {"i1Pro3(SA)", "i1Pro3(LA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"})
        if (code == QLatin1String(c))
            return SimulatedInstruments::kI1Pro364;
    return QString();
}

bool PressSimulatedKey(SimulatedInstruments& sim) {
    const QString library = SimulatedKeyLibrary(GV::InstrumentNameInternal);
    if (library.isEmpty())
        return false;
    // The connected device: the one the libraries opened, or the plugin's
    // spectrophotometer (the plugin addresses its devices by family).
    const bool plugin = library == SimulatedInstruments::kDorAve;
    bool pressed = false;
    for (auto& device : sim.devices(library))
        if (plugin ? device.family == QLatin1String("DorAve") : device.open) {
            device.keyLatch = true;
            pressed = true;
        }
    return pressed;
}

QObject* MakeSimulatedKeyFilter(SimulatedInstruments& sim, QObject* parent) {
    return new SimulatedKeyFilter(sim, parent);
}

}  // namespace instruments
