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

}  // namespace app
