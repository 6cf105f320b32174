#pragma once
// Binds the simulated instruments for `Tessara --simulate-instruments`: one
// device of every kind, loadable from the program's own folder, taking their
// readings from the built-in turn or the one given. A display reads what the
// program shows on it; a spectrophotometer's emission readings are of the
// display only while a white-point reading is taken on it or a window
// evaluates it. While they are bound, F12 stands for the instrument's own key:
// it presses the key of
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

// The simulator reads the display as the program shows it: a white-point
// reading on a display (not on "other") is of its white centre; else a
// window's DisplayEvaluation says what is shown, and while there is none a
// spectrophotometer reads the lights and a colorimeter the white centre.
void ConnectSimulatorToDisplay(platform::instrument_libs::SimulatedInstruments& sim);

// The simulated i1Display Pro's diffuser follows the program's diffuser
// check: on for an ambient reading, off for a display reading, so that both
// can be taken without the hand that turns the real one.
void ConnectSimulatorToDiffuserCheck(platform::instrument_libs::SimulatedInstruments& sim);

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
