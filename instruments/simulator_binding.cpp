#include "instruments/simulator_binding.h"

#include "framework/paths.h"
#include "platform/instrument_libs/simulated_instruments.h"

namespace instruments {

void BindSimulatedInstruments() {
    auto& sim = platform::instrument_libs::SimulatedInstruments::installDefault();
    sim.setProgramFolder(framework::Paths::get().ProgramFolder());
}

}  // namespace instruments
