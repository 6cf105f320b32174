#pragma once
// The spectra of a CGATS.17 file, read whole through the CGATS reader's own
// analysis and sample parser (every refusal of an import applies), without
// touching the imported measurement set.

#include <QString>

#include <optional>
#include <vector>

namespace io {

struct FileSpectrum {
    QString name;       // the sample's name, else its id, else "Spectrum-<n>"
    int interval = 10;  // nm between the values: 5 or 10
    // 380 to 730 nm at `interval` (36 or 71 values), as the file holds
    // them; a file that starts above 380 or ends below 730 nm repeats its
    // first or last value there, as the import does.
    std::vector<double> values;
};

// The spectra of the CGATS.17 file at `path`, in file order. No value when
// the file is refused; `refusal` then holds the message an import shows
// (also for a spectrum with a field that holds no number, for a value that
// neither a reflectance nor a light can have, and for a text that is not
// CGATS.17).
std::optional<std::vector<FileSpectrum>> ReadCgatsSpectra(const QString& path, QString& refusal);

}  // namespace io
