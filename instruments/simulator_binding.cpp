#include "instruments/simulator_binding.h"

#include "colour/global_variables.h"
#include "framework/paths.h"
#include "instruments/colorimeter_drivers.h"
#include "instruments/display_evaluation.h"
#include "instruments/white_point.h"
#include "platform/instrument_libs/simulated_instruments.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace GV = GlobalVariables;

namespace instruments {

namespace {

using platform::instrument_libs::SimulatedInstruments;

// F12 stands for the instrument's key, and a held key takes one reading.
// X repeats a held key as more presses: marked as auto-repeated, or not at
// all (a server that sends no releases between them), or as a release and
// a press of the same server time that Qt marks only when the press is
// already queued as it reads the release. So a press is the key's only
// while the key is up: after a press, until its release, and for a press
// stamped within kRepeatGapMs of the release before it. The focus leaving
// the program drops what it knew (the release may go to another program).
class SimulatedKeyFilter : public QObject {
public:
    SimulatedKeyFilter(SimulatedInstruments& sim, QObject* parent) : QObject(parent), sim_(sim) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!isInstrumentKey(*key))
                break;
            const bool repeated = key->isAutoRepeat() || down_ ||
                                  (releasedAt_ != 0 && key->timestamp() - releasedAt_ <= kRepeatGapMs);
            down_ = true;
            if (!repeated)
                PressSimulatedKey(sim_);
            return true;
        }
        case QEvent::KeyRelease: {
            // Released with a modifier pressed meanwhile, it is up all the same.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_F12)
                break;
            if (!key->isAutoRepeat()) {
                down_ = false;
                releasedAt_ = key->timestamp();
            }
            return true;
        }
        case QEvent::ApplicationStateChange:
            if (watched == QCoreApplication::instance() &&
                static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive) {
                down_ = false;
                releasedAt_ = 0;
            }
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Two events of one repeat lie a millisecond apart at most; a hand
    // lifts and presses a key again in no less than some 30 ms.
    static constexpr quint64 kRepeatGapMs = 5;
    static bool isInstrumentKey(const QKeyEvent& key) {
        return key.key() == Qt::Key_F12 && key.modifiers() == Qt::NoModifier;
    }
    SimulatedInstruments& sim_;
    bool down_ = false;
    quint64 releasedAt_ = 0;  // the server time of the last release; 0: none known
};

}  // namespace

void BindSimulatedInstruments(std::shared_ptr<platform::instrument_libs::SimReadingTurn> readings) {
    auto& sim = SimulatedInstruments::installDefault();
    sim.setProgramFolder(framework::Paths::get().ProgramFolder());
    if (readings)
        sim.useReadings(readings);
    ConnectSimulatorToDisplay(sim);
    ConnectSimulatorToDiffuserCheck(sim);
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

void ConnectSimulatorToDiffuserCheck(SimulatedInstruments& sim) {
    sim.diffuserWanted = [] { return GV::i1D3_diffuserAsked(); };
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
