#pragma once
// The checks every window applies to the spectra a file import left in the
// imported measurement set before it takes them: each cell a number a later
// step can use, and each value one its quantity can have. A file that breaks
// them is refused whole with a message naming the file, the data row and the
// wavelength, so the window keeps what it showed.

#include "io/import/value_range.h"

#include <QString>

#include <array>

namespace io {

// Reflectance and transmission factors down to this are instrument noise
// near 0 and are taken; lower ones come from no measurement.
inline constexpr double kLowestFactor = -0.05;
// Fluorescent samples pass 1; a factor above this is a file on another scale
// or no reflectance at all.
inline constexpr double kHighestFactor = 2.0;
// A light's spectral power below 0 down to this share of its peak is the
// instrument's dark noise at the ends of the range, which a measured light
// keeps (and its saved file holds); lower values come from no light.
inline constexpr double kLightNoiseShare = 0.01;

enum class SpectrumQuantity {
    Reflectance,   // reflectance factors, 0..1 (scaled)
    Transmission,  // transmission factors, 0..1 (scaled)
    Light,         // spectral power of a light: never negative
    // Values read as a reflectance by one instrument and as a radiance by
    // another: no lower than a reflectance's noise, and no upper limit.
    ReflectanceOrRadiance,
};

// The name of stored spectrum `i`: `baseName` when the file holds one
// spectrum, else its name from the file, else "Spectrum-" and its number.
QString StoredSampleName(int i, const QString& baseName);
// The same for a file of `count` spectra, for a window that has taken the
// stored spectra into its own store (the names stay).
QString StoredSampleName(int i, int count, const QString& baseName);

// Whether stored spectrum `i` holds a value its quantity cannot have; the
// wavelength (nm) and value of the first such cell when it does.
bool SpectrumOutOfRange(int i, SpectrumQuantity quantity, int& nm, double& value);
// The same check of the `rows` values of a stored spectrum (from 380 nm at
// the stored interval) that a window has taken into its own store.
bool SpectrumOutOfRange(const double* values, int rows, SpectrumQuantity quantity, int& nm, double& value);

// What a cell that holds no usable number holds, from "holds": the number
// out of range and where (an infinity is a number beyond the double range,
// as the reader leaves one), or that it holds no number there (the reader
// left 0). `where` follows the wavelength: "holds 1e+308 at 520 nm`where`,
// a value out of range: no measured value exceeds 1000000000 in
// magnitude." or "holds no number at 520 nm`where`.".
QString UnusableCellText(double value, int nm, const QString& where = QString());
// The same of the cell at `nm` of `rows` stored values (from 380 nm, at
// 5 nm for 71 values, else at 10 nm).
QString UnusableCellText(const double* values, int rows, int nm, const QString& where = QString());

// The refusal of a value its quantity cannot have: `value` at `nm` in data
// row `row` + 1 of the file, the spectrum named `name`.
QString OutOfRangeText(const QString& fileName, double value, int nm, int row, const QString& name,
                       SpectrumQuantity quantity);

// The refusal of the spectra the last import stored: empty when each cell
// of each spectrum holds a usable number its quantity can have, else the
// message about the first spectrum in file order that does not.
QString RefusedSpectraMessage(SpectrumQuantity quantity, const QString& fileName, const QString& baseName);

// The refusal of a spectrum the program measured or derived itself, 36
// values at 10 nm from 380 nm, by the checks a file's spectrum goes through:
// empty when each value is a usable number its quantity can have, else the
// first that is not, named after `what` (as "The measured UV filter").
QString RefusedValuesMessage(SpectrumQuantity quantity, const QString& what, const std::array<double, 36>& values);

// Shows RefusedSpectraMessage through the import's prompts when it is not
// empty; true when the spectra were refused.
bool RefuseUnusableSpectra(SpectrumQuantity quantity, const QString& fileName, const QString& baseName);

}  // namespace io
