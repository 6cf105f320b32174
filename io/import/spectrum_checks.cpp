#include "io/import/spectrum_checks.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "io/import/import_messages.h"
#include "io/import/import_prompts.h"
#include "io/import/imported_set.h"

#include <cmath>

namespace io {

namespace gv = GlobalVariables;

bool UsableFileValue(double v) { return std::isfinite(v) && std::abs(v) <= kMaxFileValue; }

QString StoredSampleName(int i, const QString& baseName) {
    if (gv::Sample_spectrumArray.extent(1) <= 1) return baseName;
    if (gv::Sample_NameArray.ubound(0) >= i) return gv::Sample_NameArray(i);
    return QStringLiteral("Spectrum-") + QString::number(i + 1);
}

namespace {

int RowWavelength(int row) { return 380 + row * (gv::spectrumBW == 5 ? 5 : 10); }

bool Possible(double v, SpectrumQuantity q) {
    if (q == SpectrumQuantity::Light) return v >= 0.0;
    return v >= kLowestFactor && v <= kHighestFactor;
}

const char* QuantityWord(SpectrumQuantity q) {
    switch (q) {
    case SpectrumQuantity::Reflectance: return "reflectance";
    case SpectrumQuantity::Transmission: return "transmission";
    case SpectrumQuantity::Light: return "light spectrum";
    }
    return "";
}

QString RowPlace(int i, const QString& baseName) {
    return QStringLiteral(" in data row ") + QString::number(i + 1) + QStringLiteral(" (< ") +
           StoredSampleName(i, baseName) + QStringLiteral(" >)");
}

}  // namespace

bool SpectrumOutOfRange(int i, SpectrumQuantity q, int& nm, double& value) {
    const gv::Array<double, 2>& s = gv::Sample_spectrumArray;
    if (i < 0 || i >= s.extent(1)) return false;
    for (int j = 0; j < s.extent(0); ++j) {
        const double v = s(j, i);
        if (!Possible(v, q)) {
            nm = RowWavelength(j);
            value = v;
            return true;
        }
    }
    return false;
}

QString RefusedSpectraMessage(SpectrumQuantity q, const QString& fileName, const QString& baseName) {
    const std::vector<int>& gaps = StoredSpectralGaps();
    const int n = gv::Sample_spectrumArray.extent(1);
    for (int i = 0; i < n; ++i) {
        if (size_t(i) < gaps.size() && gaps[size_t(i)] != 0)
            return FileError(fileName, QStringLiteral(" > holds no usable number at ") +
                                           QString::number(gaps[size_t(i)]) + QStringLiteral(" nm") +
                                           RowPlace(i, baseName) + u'.');
        int nm = 0;
        double v = 0.0;
        if (SpectrumOutOfRange(i, q, nm, v))
            return FileError(fileName, QStringLiteral(" > holds ") + text::Format(v, u"-0.0####") +
                                           QStringLiteral(" at ") + QString::number(nm) + QStringLiteral(" nm") +
                                           RowPlace(i, baseName) + QStringLiteral(", a value no ") +
                                           QLatin1String(QuantityWord(q)) + QStringLiteral(" can have."));
    }
    return QString();
}

bool RefuseUnusableSpectra(SpectrumQuantity q, const QString& fileName, const QString& baseName) {
    const QString message = RefusedSpectraMessage(q, fileName, baseName);
    if (message.isEmpty()) return false;
    Prompts().showMessage(message);
    return true;
}

}  // namespace io
