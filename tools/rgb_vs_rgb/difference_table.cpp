/*
 * Computes the fourteen colour differences of one pair of colours as rows of total, lightness,
 * chroma, hue and hue angle parts. DifferenceTable fetches the parts per formula and turns them
 * into rows, through SignedRow for rows 0 to 11 and DE2000PrincipalRow for the last two. The row
 * order is shared with kDeltaFormulas and OwnIlluminantRow, so the three must change together.
 */
#include "tools/rgb_vs_rgb/difference_table.h"

#include "colour/text_format.h"

#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

const std::array<QString, 14> kDeltaFormulas = {
    QStringLiteral("DeltaE*ab"),     QStringLiteral("DeltaE*uv"),     QStringLiteral("DeltaE*ab D50"),
    QStringLiteral("DeltaE*uv D50"), QStringLiteral("CIE94"),         QStringLiteral("CIE94-textile"),
    QStringLiteral("CIE94       D50"), QStringLiteral("CIE94-tex D50"), QStringLiteral("CMC(2:1)"),
    QStringLiteral("CMC(1:1)"),      QStringLiteral("CMC(2:1)  D50"), QStringLiteral("CMC(1:1)  D50"),
    QStringLiteral("DE2000"),        QStringLiteral("DE2000    D50"),
};

namespace {

using GV::DifferenceFormula;

// Columns 1, 2 and 4 signed; the total and the hue magnitude as they are.
DifferenceRow SignedRow(const GV::DifferenceParts& p, double sign) {
    return {p.total, sign * p.dL, sign * p.dC, p.dH, sign * p.dh};
}

}  // namespace

DifferenceRow DE2000PrincipalRow(const GV::DifferenceParts& p, double s) {
    const double dLs = s * p.dL;
    const double dCs = s * p.dC;
    const double dHs = s * p.dH;
    DifferenceRow row{};
    row[4] = s * p.dh;
    row[1] = dLs / p.sL;
    const double sC = p.sC, sH = p.sH, rT = p.rT;
    const double denominator = sH * sH - sC * sC;
    // Turning the chroma and hue axes by phi removes the CIEDE2000 cross term rT, so the parts add
    // up as plain squares. With sC 2, sH 1 and rT -0.5, phi is about 9.2 degrees, axisC about 2.09
    // and axisH about 0.99.
    const double phi = denominator == 0 ? 0.0 : std::atan(sC * sH * rT / denominator) / 2.0;
    const double c = std::cos(phi) * dCs + std::sin(phi) * dHs;
    const double h = std::cos(phi) * dHs - std::sin(phi) * dCs;
    const double t = std::tan(phi);
    const double axisC = sC * std::sqrt(2.0 * sH / (2.0 * sH + t * rT * sC));
    const double axisH = sH * std::sqrt(2.0 * sC / (2.0 * sC - t * rT * sH));
    row[2] = c / axisC;
    row[3] = h / axisH;
    // The total is rebuilt from the three parts; as they are squared, a sign s of -1 leaves it
    // unchanged.
    row[0] = std::sqrt(row[1] * row[1] + row[2] * row[2] + row[3] * row[3]);
    return row;
}

DifferenceRows DifferenceTable(const SidePairs& sd, double s, GV::DifferenceWeighting w) {
    DifferenceRows t{};
    const auto parts = [&](DifferenceFormula f, const std::array<GV::LabColour, 2>& pair, int k) {
        return GV::DifferenceComponents(f, pair[0], pair[1], k, 1, w);
    };
    t[0] = SignedRow(parts(DifferenceFormula::CIELAB, sd.lab, 1), s);
    // The CIELAB formula also serves L*u*v*, whose difference is the same Euclidean distance.
    t[1] = SignedRow(parts(DifferenceFormula::CIELAB, sd.luv, 1), s);
    t[2] = SignedRow(parts(DifferenceFormula::CIELAB, sd.labD50, 1), s);
    t[3] = SignedRow(parts(DifferenceFormula::CIELAB, sd.luvD50, 1), s);
    // Each weighted pair of rows shares its parts; only the totals differ.
    const auto pairOfRows = [&](int first, DifferenceFormula f, const std::array<GV::LabColour, 2>& pair, int k0,
                                int k1) {
        t[first] = SignedRow(parts(f, pair, k0), s);
        t[first + 1] = t[first];
        t[first + 1][0] = parts(f, pair, k1).total;
    };
    pairOfRows(4, DifferenceFormula::CIE94, sd.lab, 1, 2);
    pairOfRows(6, DifferenceFormula::CIE94, sd.labD50, 1, 2);
    // CMC takes factor 2 first, so row 8 is 2:1 and row 9 is 1:1, as the names are ordered.
    pairOfRows(8, DifferenceFormula::CMC, sd.lab, 2, 1);
    pairOfRows(10, DifferenceFormula::CMC, sd.labD50, 2, 1);
    t[12] = DE2000PrincipalRow(parts(DifferenceFormula::CIEDE2000, sd.lab, 1), s);
    t[13] = DE2000PrincipalRow(parts(DifferenceFormula::CIEDE2000, sd.labD50, 1), s);
    return t;
}

QString DeltaBoxText(double v) { return text::Format(v, std::fabs(v) < 9.995 ? u"-#.00" : u"-#.0"); }

bool OwnIlluminantRow(int row) {
    switch (row) {
    case 0: case 1: case 4: case 5: case 8: case 9: case 12: return true;
    default: return false;
    }
}

}  // namespace tools
