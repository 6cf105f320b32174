#pragma once
// Binds the simulated instruments for `Tessara --simulate-instruments`: one
// device of every kind, loadable from the program's own folder. While they
// are bound, F12 stands for the instrument's own key: it presses the key of
// the connected spectrophotometer, as the main window's key poll reads it,
// so that every road a key press starts can be tried by hand.

#include <QString>

class QObject;

namespace platform::instrument_libs {
class SimulatedInstruments;
}

namespace instruments {

void BindSimulatedInstruments();

// The simulated library behind an instrument code ("i1Pro2", "i1Pro3(LA)",
// "DorAve", ...); empty for a code whose key the poll does not read.
QString SimulatedKeyLibrary(const QString& code);

// Presses the key of every device behind the library of the connected
// instrument (GlobalVariables::InstrumentNameInternal); false when that
// instrument has no key to press.
bool PressSimulatedKey(platform::instrument_libs::SimulatedInstruments& sim);

// The application-wide filter that turns F12 into PressSimulatedKey; it
// lets every other key through.
QObject* MakeSimulatedKeyFilter(platform::instrument_libs::SimulatedInstruments& sim, QObject* parent);

}  // namespace instruments
