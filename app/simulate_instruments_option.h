#pragma once
// The command line's "--simulate-instruments" and
// "--simulate-instruments=FILE": bind the simulated instruments, with their
// built-in readings or with the spectra of a CGATS.17 file in turn.

#include <QString>

#include <memory>
#include <optional>

namespace platform::instrument_libs {
class SimReadingTurn;
}

namespace app {

// Not given: no value; given without a file: an empty text; else the file
// (the last of several wins).
std::optional<QString> SimulateInstrumentsOption(int argc, char** argv);

// The spectra of `path` in file order as an instrument of 10 nm bands reads
// them (TenNanometreBands), every reading the next of them;
// nullptr with the reader's refusal in `refusal` when the file is refused.
std::shared_ptr<platform::instrument_libs::SimReadingTurn> ReadingsFromFile(const QString& path,
                                                                            QString& refusal);

// The start's part of the option: binds the simulated instruments when the
// command line asks for them, with the file's readings when it names one.
// False when the file is refused: the reason, after "Tessara cannot simulate
// the instruments with that file:", is then on the terminal and in a message
// box, nothing is bound, and the program is to end.
bool BindSimulatedInstrumentsOption(int argc, char** argv);

}  // namespace app
