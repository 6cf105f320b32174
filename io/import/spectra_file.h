#pragma once
// The spectra of a CGATS.17 file, read whole through the CGATS reader's own
// analysis and sample parser (every refusal of an import applies), without
// touching the imported measurement set.

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace io {

struct FileSpectrum {
    QString name;                   // the sample's name, else its id, else "Spectrum-<n>"
    std::array<double, 36> values;  // 380 to 730 nm in 10 nm steps, as the file holds them
};

// The spectra of the CGATS.17 file at `path`, in file order. No value when
// the file is refused; `refusal` then holds the message an import shows
// (also for a spectrum with a field that holds no number, and for a text
// that is not CGATS.17).
std::optional<std::vector<FileSpectrum>> ReadCgatsSpectra(const QString& path, QString& refusal);

}  // namespace io
