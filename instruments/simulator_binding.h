#pragma once
// Binds the simulated instruments for `Tessara --simulate-instruments`: one
// device of every kind, loadable from the program's own folder, taking their
// readings from the built-in turn or the one given. A spectrophotometer's
// emission readings are of the display while the last white-point
// calibration was on one. While they
// are bound, F12 stands for the instrument's own key: it presses the key of
// the connected spectrophotometer, as the main window's key poll reads it,
// so that every road a key press starts can be tried by hand.

#include <QString>

#include <memory>

class QObject;

namespace platform::instrument_libs {
class SimulatedInstruments;
class SimReadingTurn;
}

namespace instruments {

void BindSimulatedInstruments(std::shared_ptr<platform::instrument_libs::SimReadingTurn> readings = nullptr);

// Whether the white point was last calibrated on a display (not on "other").
bool WhitePointOnDisplay();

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
