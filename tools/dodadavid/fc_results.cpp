/*
 * Evaluates a side's three spectra into four colours, and turns colours into the two indices, the
 * patch marks and the window's title without touching a control. EvaluateSide works through the
 * shared vectors of GlobalVariables, so no other evaluation may run between its steps. Row numbers
 * carry the meaning: the list in FormulaRows fixes which formula FluorescenceIndex applies, and
 * rows n and n + 2 of a side share an illuminant and differ in the measurement condition.
 */
#include "tools/dodadavid/fc_results.h"

#include "colour/global_variables.h"
#include "colour/spectral.h"

#include <cmath>

namespace GV = GlobalVariables;

namespace fc {

QString RowIlluminant(int n) { return n == 0 || n == 2 ? QStringLiteral("A") : QStringLiteral("D50"); }

int RowCondition(int n) { return n >= 2 ? 2 : n; }

std::array<RowColour, 4> EvaluateSide(const std::array<Spectrum, 3>& spectra, int observer) {
    std::array<RowColour, 4> rows;
    for (int n = 0; n < 4; ++n) {
        // Row 3 evaluates the M2 spectrum that row 2 left in spectrumVector.
        if (n < 3) {
            const Spectrum& s = spectra[static_cast<size_t>(RowCondition(n))];
            for (int i = 0; i < 36; ++i)
                GV::spectrumVector(i) = s[static_cast<size_t>(i)];
        }
        RowColour& row = rows[static_cast<size_t>(n)];
        // spectrumCOMP leaves this row's XYZ and L*a*b* in the shared vectors, so both are copied
        // out before the next pass overwrites them.
        row.text = GV::spectrumCOMP(RowIlluminant(n), observer, QStringLiteral("L*a*b*"));
        for (int k = 0; k < 3; ++k) {
            row.XYZ[static_cast<size_t>(k)] = GV::XYZvector(k);
            row.Lab[static_cast<size_t>(k)] = GV::spaceVector(k);
        }
    }
    return rows;
}

const QStringList& FormulaRows() {
    // The order is tied to the case numbers in FluorescenceIndex and to the fallback 6 in
    // FormulaRowOf; moving or inserting a row means changing both.
    static const QStringList rows{QStringLiteral("CIELAB"),      QStringLiteral("CIE94"),
                                  QStringLiteral("CIE94 tex."),  QStringLiteral("CIE94 (2:2)"),
                                  QStringLiteral("CMC (2:1)"),   QStringLiteral("CMC (1:1)"),
                                  QStringLiteral("CIEDE2000")};
    return rows;
}

int FormulaRowOf(const QString& text) {
    for (int i = 0; i < FormulaRows().size(); ++i)
        if (FormulaRows()[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return 6;
}

std::optional<double> FluorescenceIndex(int row, const GV::LabColour& m2, const GV::LabColour& test,
                                        GV::DifferenceWeighting weighting) {
    switch (row) {
    case 0: return GV::DeltaE76(m2, test);
    case 1: return GV::DeltaE94(m2, test, 1, 1, weighting);
    case 2: return GV::DeltaE94(m2, test, 2, 1, weighting);
    case 3: return GV::DeltaE94(m2, test, 2, 2, weighting);
    case 4: return GV::DeltaECMC(m2, test, 2, weighting);
    case 5: return GV::DeltaECMC(m2, test, 1, weighting);
    case 6: return GV::DeltaE00(m2, test);
    default: return std::nullopt;
    }
}

double FluorescenceMetamerismIndex(const Triple& sampleTest, const Triple& referenceTest, const Triple& sampleM2,
                                   const Triple& referenceM2) {
    double sum = 0.0;
    for (size_t k = 0; k < 3; ++k) {
        // With test differences of (3, 0, 0) and M2 differences of (0, 4, 0), d runs 3, -4, 0 and
        // the result is 5; equal differences under both conditions give 0.
        const double d = (sampleTest[k] - referenceTest[k]) - (sampleM2[k] - referenceM2[k]);
        sum += std::pow(d, 2.0);
    }
    return std::sqrt(sum);
}

Availability AvailabilityOf(const QString& code, const QString& uvFilter) {
    static const QStringList notDetected{"",        "DorAveDisplay", "DorAveDisplay2", "i1Display Pro", "DorAve",
                                         "DorAveNoAmb", "i1Pro",       "i1ProNoAmb",     "Spyder5",       "SpyderX"};
    // Whole codes are compared, so the entry "i1Pro" does not catch "i1Pro2". A code that is not
    // listed counts as usable, unless it is an i1Pro2 code with the filter setting "1".
    for (const QString& c : notDetected)
        if (c.compare(code, Qt::CaseInsensitive) == 0)
            return Availability::NotDetected;
    const bool pro2 = code.compare(QLatin1String("i1Pro2"), Qt::CaseInsensitive) == 0 ||
                      code.compare(QLatin1String("i1Pro2NoAmb"), Qt::CaseInsensitive) == 0;
    if (pro2 && uvFilter == QLatin1String("1"))
        return Availability::UvCutOnly;
    return Availability::Usable;
}

QString TitleOf(Availability a) {
    switch (a) {
    case Availability::NotDetected: return QStringLiteral("DodaDavid (N.A., i1Pro 2 or 3 not detected!)");
    case Availability::UvCutOnly: return QStringLiteral("DodaDavid (N.A., i1Pro 2 M2/UV-cut only!)");
    case Availability::Usable: break;
    }
    return QStringLiteral("DodaDavid");
}

QColor PatchColourOf(double r, double g, double b) {
    auto level = [](double v) {
        // The finite test comes first because lround has no defined result for NaN or infinity;
        // positive infinity therefore gives 0, not 255.
        if (!std::isfinite(v) || v <= 0.0)
            return 0;
        if (v >= 255.0)
            return 255;
        return static_cast<int>(std::lround(v));
    };
    return QColor(level(r), level(g), level(b));
}

Mark MarkOf(bool outOfGamut, double adaptedY, const QColor& patch) {
    if (!outOfGamut)
        return {QString(), patch};
    return {QStringLiteral(" ! "), adaptedY < 18.4 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0x00, 0x00)};
}

bool CanvasLinesWhite(const std::array<std::optional<double>, 8>& rowY) {
    double sum = 0.0;
    for (const auto& y : rowY)
        sum += y.value_or(75.3);
    // Two rows without data already add 150.6 / 8 = 18.825, so with Y values of zero or more,
    // white lines need data in at least seven rows.
    return sum / 8.0 < 18.4;
}

}  // namespace fc
