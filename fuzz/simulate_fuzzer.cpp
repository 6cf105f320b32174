// Fuzz target of the readings file given with "--simulate-instruments=FILE":
// the input is the file, converted as the start converts it into the
// simulated instruments' readings; a file that is taken is then measured
// once as a reflectance, an emission and an ambient light, as the windows
// ask the simulated spectrophotometer for readings in turn.

#include "fuzz/fuzz_support.h"

#include "app/simulate_instruments_option.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "platform/instrument_libs/simulated_readings.h"

using platform::instrument_libs::SimDevice;
using platform::instrument_libs::SimulatedInstruments;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process& p = fuzz::process();
    const QString path = fuzz::WriteInput(p.home->path() + "/readings.txt", data, size);
    QString refusal;
    const auto turn = app::ReadingsFromFile(path, refusal);
    if (!turn)
        return 0;
    SimulatedInstruments sim;
    SimDevice& pro = sim.attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    sim.useReadings(turn);
    for (const char* kind : {"ReflectanceSpot", "EmissionSpot", "AmbientLightSpot"})
        (void)sim.measure(pro, QString::fromLatin1(kind));
    return 0;
}
