/*
 * Decides whether spectra hold only values that a given quantity can have, and words the refusal
 * when they do not. RefuseUnusableSpectra starts the check of the stored set:
 * RefusedSpectraMessage goes through the samples in order, looks at each one's gap entry and then
 * at its range, and returns the text for the first fault, or an empty string. That path reads the
 * global spectrum array together with the stored gaps and spectral fields, so these must belong to
 * the same import. RefusedValuesMessage applies the same rules to 36 values handed in and needs
 * none of that shared state.
 */
#include "io/import/spectrum_checks.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "io/import/import_messages.h"
#include "io/import/import_progress.h"
#include "io/import/import_prompts.h"
#include "io/import/imported_set.h"

#include <algorithm>
#include <cmath>

namespace io {

namespace gv = GlobalVariables;


QString StoredSampleName(int i, const QString& baseName) {
    return StoredSampleName(i, gv::Sample_spectrumArray.extent(1), baseName);
}

// A lone sample takes `baseName` even when a name is stored for it. With several, the bound test
// covers a name array that is absent or too short: index 2 then gives "Spectrum-3".
QString StoredSampleName(int i, int count, const QString& baseName) {
    if (count <= 1) return baseName;
    if (gv::Sample_NameArray.ubound(0) >= i) return gv::Sample_NameArray(i);
    return QStringLiteral("Spectrum-") + QString::number(i + 1);
}

namespace {

// Any bandwidth other than 5 counts as 10 nm: row 4 is 400 nm at 5 and 420 nm otherwise.
int RowWavelength(int row) { return 380 + row * (gv::spectrumBW == 5 ? 5 : 10); }

// `peak` is the spectrum's largest value (a light's noise floor is a share
// of it).
bool Possible(double v, SpectrumQuantity q, double peak) {
    // A light may dip below zero by a share of its peak, but with a peak of 0 no negative value
    // passes. Only the plain reflectance and transmission cases have an upper limit. A NaN fails
    // every comparison and so is never possible.
    if (q == SpectrumQuantity::Light) return v >= 0.0 || (peak > 0.0 && v >= -kLightNoiseShare * peak);
    if (q == SpectrumQuantity::ReflectanceOrRadiance) return v >= kLowestFactor;
    return v >= kLowestFactor && v <= kHighestFactor;
}

const char* QuantityWord(SpectrumQuantity q) {
    switch (q) {
    case SpectrumQuantity::Reflectance: return "reflectance";
    case SpectrumQuantity::Transmission: return "transmission";
    case SpectrumQuantity::Light: return "light spectrum";
    case SpectrumQuantity::ReflectanceOrRadiance: return "reflectance or radiance";
    }
    return "";
}

QString RowPlace(int i, const QString& name) {
    return QStringLiteral(" in data row ") + QString::number(i + 1) + QStringLiteral(" (< ") + name +
           QStringLiteral(" >)");
}

}  // namespace

// An index outside the array gives false just as a good spectrum does. `nm` and `value` are
// written only when the result is true.
bool SpectrumOutOfRange(int i, SpectrumQuantity q, int& nm, double& value) {
    const gv::ColumnArray<double>& s = gv::Sample_spectrumArray;
    if (i < 0 || i >= s.extent(1)) return false;
    return SpectrumOutOfRange(s.column(i), s.extent(0), q, nm, value);
}

bool SpectrumOutOfRange(const double* s, int rows, SpectrumQuantity q, int& nm, double& value) {
    // Starting at 0 means a spectrum with no positive value gets no noise allowance. The peak must
    // be known before the first value is judged, hence the separate pass.
    double peak = 0.0;
    for (int j = 0; j < rows; ++j)
        if (s[j] > peak) peak = s[j];
    // The file's own values: a value below or above its fields is a copy of
    // its first or last, which is named where the file holds it.
    int from = 0, to = rows - 1;
    if (const SpectralRange& f = StoredSpectralFields(); f.start > 0 && f.interval > 0) {
        // Fields from 400 to 700 nm at 10 nm give rows 2 to 32. The clamps keep fields outside 380
        // to 730 nm within the array, and `from` as the lower limit of `to` keeps the two in
        // order. Without known fields every row is checked.
        from = std::clamp((f.start - 380) / f.interval, 0, to);
        to = std::clamp((f.end - 380) / f.interval, from, to);
    }
    for (int j = from; j <= to; ++j) {
        const double v = s[j];
        if (!Possible(v, q, peak)) {
            nm = RowWavelength(j);
            value = v;
            return true;
        }
    }
    return false;
}

namespace {

// A value and where it lies, after " holds ".
QString ImpossibleValueText(double v, int nm) {
    return text::Format(v, u"-0.0####") + QStringLiteral(" at ") + QString::number(nm) + QStringLiteral(" nm");
}

QString NoQuantityCanHave(SpectrumQuantity q) {
    return QStringLiteral(", a value no ") + QLatin1String(QuantityWord(q)) + QStringLiteral(" can have.");
}

}  // namespace

// Meant for a cell already found unusable: a usable `v` is therefore taken as the 0 standing in
// for a missing number, not as a good value.
QString UnusableCellText(double v, int nm, const QString& where) {
    const QString place = QString::number(nm) + QStringLiteral(" nm") + where;
    // The reader leaves 0 in a cell of no number; a NaN comes from no file.
    if (UsableValue(v) || std::isnan(v))
        return QStringLiteral("holds no number at ") + place + u'.';
    const QString number =
        std::isinf(v) ? QStringLiteral("a number too large in magnitude to be read") : QString::number(v);
    return QStringLiteral("holds ") + number + QStringLiteral(" at ") + place +
           QStringLiteral(", a value out of range: no measured value exceeds ") +
           QString::number(kLargestUsableValue, 'f', 0) + QStringLiteral(" in magnitude.");
}

QString UnusableCellText(const double* values, int rows, int nm, const QString& where) {
    // The row count gives the step, so 400 nm is index 4 of 71 rows but index 2 of 36. An index
    // outside the array is answered with 0.0, which leads to the "holds no number" wording instead
    // of a read past the end.
    const int j = (nm - 380) / (rows == 71 ? 5 : 10);
    return UnusableCellText(j >= 0 && j < rows ? values[j] : 0.0, nm, where);
}

// The values are taken to lie 10 nm apart from 380 nm. An empty result means that all of them can
// be accepted.
QString RefusedValuesMessage(SpectrumQuantity q, const QString& what, const std::array<double, 36>& values) {
    double peak = 0.0;
    // Unusable values are left out of the peak, since an infinite or oversized one would widen a
    // light's allowance for negative values.
    for (double v : values)
        if (UsableValue(v) && v > peak) peak = v;
    for (size_t j = 0; j < values.size(); ++j) {
        const double v = values[j];
        const int nm = 380 + 10 * static_cast<int>(j);
        // Tested before the range, so that a NaN or an oversized number is reported as an unusable
        // cell and not as a value the quantity cannot have.
        if (!UsableValue(v))
            return QStringLiteral("ERROR: ") + what + u' ' + UnusableCellText(v, nm) + kCrLf +
                   QStringLiteral("It was not taken.");
        if (!Possible(v, q, peak))
            return QStringLiteral("ERROR: ") + what + QStringLiteral(" holds ") + ImpossibleValueText(v, nm) +
                   NoQuantityCanHave(q) + kCrLf + QStringLiteral("It was not taken.");
    }
    return QString();
}

QString OutOfRangeText(const QString& fileName, double value, int nm, int row, const QString& name,
                       SpectrumQuantity q) {
    return FileError(fileName, QStringLiteral(" > holds ") + ImpossibleValueText(value, nm) + RowPlace(row, name) +
                                   NoQuantityCanHave(q));
}

QString RefusedSpectraMessage(SpectrumQuantity q, const QString& fileName, const QString& baseName) {
    const std::vector<int>& gaps = StoredSpectralGaps();
    const int n = gv::Sample_spectrumArray.extent(1);
    for (int i = 0; i < n; ++i) {
        // The gap comes before the range check because its stored 0 would pass as a possible value
        // for a light. A sample beyond the end of the gap list counts as having none.
        if (size_t(i) < gaps.size() && gaps[size_t(i)] != 0)
            return FileError(fileName, QStringLiteral(" > ") +
                                           UnusableCellText(gv::Sample_spectrumArray.column(i),
                                                            gv::Sample_spectrumArray.extent(0), gaps[size_t(i)],
                                                            RowPlace(i, StoredSampleName(i, baseName))));
        int nm = 0;
        double v = 0.0;
        if (SpectrumOutOfRange(i, q, nm, v))
            return OutOfRangeText(fileName, v, nm, i, StoredSampleName(i, baseName), q);
    }
    return QString();
}

// True means the user has already been shown the message, so the caller only has to stop. The
// stored set is not changed here.
bool RefuseUnusableSpectra(SpectrumQuantity q, const QString& fileName, const QString& baseName) {
    // The check of a large file's every value: the windows are drawn
    // before and after it.
    WaitStep();
    const QString message = RefusedSpectraMessage(q, fileName, baseName);
    WaitStep();
    if (message.isEmpty()) return false;
    Prompts().showMessage(message);
    return true;
}

}  // namespace io
