#pragma once
// Binds the simulated instruments for `Tessara --simulate-instruments`: one
// device of every kind, loadable from the program's own folder.

namespace instruments {

void BindSimulatedInstruments();

}  // namespace instruments
