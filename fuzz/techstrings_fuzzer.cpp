// Fuzz target of the colorimeter's "TechnologyStrings.txt" (the display
// technologies its calibrations are named by, a file of the vendor's support
// folder). The input's first byte gives the number of calibration entries
// the simulated unit reports (up to 15), the next bytes their EDR numbers,
// the rest is the file. The driver connects, names the calibrations from
// the file, and sets the one the preference names (picked by a byte of the
// input), as the instrument set-up does.

#include "fuzz/fuzz_support.h"

#include "colour/global_variables.h"
#include "instruments/colorimeter_drivers.h"
#include "instruments/driver_host.h"
#include "instruments/process_list.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"

#include <QDir>

using platform::instrument_libs::SimDevice;
using platform::instrument_libs::SimulatedInstruments;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Process& p = fuzz::process();
    if (size < 2)
        return 0;
    GlobalVariables::resetForTests();
    instruments::ResetSpyderStateForTests();
    const QString program = p.paths->paths().ProgramFolder();
    QDir(program).mkpath(QStringLiteral("i1d3 Support Files"));

    size_t at = 0;
    const int count = data[at++] % 16;
    const int picked = data[at++];
    SimDevice unit = SimDevice::i1DisplayPro();
    unit.calibrationEntries.clear();
    for (int i = 0; i < count && at < size; ++i)
        unit.calibrationEntries.push_back({QStringLiteral("Cal %1").arg(i), int16_t(int8_t(data[at++]))});
    fuzz::WriteInput(instruments::I1d3SupportFolder() + QStringLiteral("/TechnologyStrings.txt"), data + at,
                     size - at);

    SimulatedInstruments sim;
    sim.setProgramFolder(program);
    platform::instrument_libs::ScopedLibraryBackend backend(sim);
    instruments::ScopedScriptedDriverHost host;
    instruments::ScopedFakeProcesses processes;
    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope(cursor);
    platform::FakeSleeper sleeper;
    platform::ScopedSeam<platform::Sleeper> sleeperScope(sleeper);
    sim.attach(SimulatedInstruments::kI1d3, std::move(unit));

    QString message;
    if (!GlobalVariables::i1D3_checkDevice(message))
        return 0;
    QStringList names;
    std::vector<const platform::instrument_libs::I1d3CalibrationEntry*> entries;
    GlobalVariables::i1D3_getCalsStrings(names, entries);
    if (names.size() != qsizetype(entries.size()))
        __builtin_trap();  // every name stands for one entry of the unit
    GlobalVariables::Prefi1D3_CalSource = names.isEmpty() ? QString() : names[picked % names.size()];
    (void)GlobalVariables::i1D3_setDevice(message);
    GlobalVariables::resetForTests();
    return 0;
}
