/*
 * Builds the Munsell table and five colour decks in memory from constant sample tables, Qt's named
 * colours and a value polynomial. Munsell samples are scaled to the perfect diffuser and converted
 * from chromaticity to XYZ; spectral samples are summed against D65 weights; named colours go
 * through the sRGB curve and matrix. MunsellTable then stores CIELAB coordinates, while Decks
 * stores XYZ. LabUnderC works through global vectors, so calls to MunsellTable must not overlap
 * with other users of them.
 */
#include "data/generator/deck_content.h"

#include "data/generator/reference_tables.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace decksgen {

namespace {

// Chromaticity of Illuminant C.
constexpr double kxC = 0.310110811;
constexpr double kyC = 0.316311058;

// The renotation Y is on the magnesium-oxide scale; this brings it to the
// perfect diffuser (ASTM D1535).
constexpr double kMgOToDiffuser = 0.975;

// Indexed by a sample's family number, so the order is part of the data. at() throws for a number
// outside 0 to 9.
const std::array<const char*, 10> kHueFamilies = {"R", "YR", "Y", "GY", "G", "BG", "B", "PB", "P", "RP"};

// y must not be 0. X and Z come out on the scale of the given Y: x = y = 1/3 with Y = 50 gives X =
// Z = 50.
void xyYToXYZ(double x, double y, double Y, double& X, double& Z) {
    X = x * Y / y;
    Z = (1.0 - x - y) * Y / y;
}

// Hue step 5, family 1, value 6 and chroma 4 give "5YR 6/4"; QString::number writes no trailing
// zeros.
QString munsellCode(const MunsellSample& s) {
    return QStringLiteral("%1%2 %3/%4")
        .arg(QString::number(s.hueStep), QString::fromLatin1(kHueFamilies.at(s.family)),
             QString::number(s.value), QString::number(s.chroma));
}

Chip reflectanceChip(const SpectralSample& s) {
    Chip c{0, 0, 0, QString::fromLatin1(s.name)};
    // Sample and weight table share the index, so both must start at the same wavelength and use
    // the same spacing. Nothing is normalised here; the scale of X, Y and Z is that of the
    // weights.
    for (std::size_t i = 0; i < s.reflectance.size(); ++i) {
        c.X += s.reflectance[i] * kWeightsD65_2[i][0];
        c.Y += s.reflectance[i] * kWeightsD65_2[i][1];
        c.Z += s.reflectance[i] * kWeightsD65_2[i][2];
    }
    return c;
}

// sRGB (slot "sRGB" of the working spaces): the encoded channel 0..1 to
// linear with its tone curve, then its RGB-to-XYZ matrix.
double srgbLinear(double v) {
    // The transition is given on the linear side, so the encoded threshold is 0.0031308 * 12.92,
    // about 0.04045. Channel 10 (0.0392) is divided by the slope, channel 11 (0.0431) takes the
    // power branch. gamma is the encoding exponent 1/2.4, hence its inverse here.
    constexpr double offset = 0.055, gamma = 0.416666666666667, transition = 0.0031308, slope = 12.92;
    return v < transition * slope ? v / slope : std::pow((v + offset) / (1 + offset), 1 / gamma);
}

Chip namedColourChip(const QString& name) {
    // Rows give X, Y and Z. The middle row sums to 1, so white comes out at Y = 100, with X about
    // 95.05 and Z about 108.88.
    static constexpr double m[3][3] = {
        {0.412456439089806, 0.357576077643862, 0.180437483266396},
        {0.212672851405681, 0.715152155287724, 0.0721749933065582},
        {0.0193338955823346, 0.119192025881287, 0.95030407853635}};
    const QColor colour = QColor::fromString(name);
    const double rgb[3] = {srgbLinear(colour.red() / 255.0), srgbLinear(colour.green() / 255.0),
                           srgbLinear(colour.blue() / 255.0)};
    double xyz[3];
    for (int i = 0; i < 3; ++i)
        xyz[i] = 100.0 * (m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2]);
    return {xyz[0], xyz[1], xyz[2], name};
}

MunsellRow neutralRow(double V) {
    // The family slot holds -1, which is no index into kHueFamilies, and the chroma is 0.
    MunsellRow r{0, 0, 0, 0, -1, V, 0};
    double a = 0, b = 0;
    const double Y = MunsellValueToY(V);
    // The computed a and b land in locals that are dropped, which keeps rounding residue out of
    // the row.
    LabUnderC(kxC / kyC * Y, Y, (1 - kxC - kyC) / kyC * Y, r.L, a, b);
    return r;  // a*, b* of a neutral are 0 by definition
}

}  // namespace

void LabUnderC(double X, double Y, double Z, double& L, double& a, double& b) {
    // Input and result pass through globals that each call overwrites, so the result is copied out
    // before returning.
    GlobalVariables::XYZvector(0) = X;
    GlobalVariables::XYZvector(1) = Y;
    GlobalVariables::XYZvector(2) = Z;
    GlobalVariables::XYZ2Lab(u"C", 2);
    L = GlobalVariables::LabVector(0);
    a = GlobalVariables::LabVector(1);
    b = GlobalVariables::LabVector(2);
}

// The polynomial is already on the perfect-diffuser scale, so its callers do not apply
// kMgOToDiffuser: V = 10 gives 100, V = 1 about 1.18.
double MunsellValueToY(double V) {
    return V * (1.1914 + V * (-0.22533 + V * (0.23352 + V * (-0.020484 + V * 0.00081939))));
}

std::vector<MunsellRow> MunsellTable() {
    std::vector<const MunsellSample*> samples;
    // Samples of value 10 are left out because that level is represented by the single neutral row
    // appended at the end.
    for (const MunsellSample& s : kMunsellAll)
        // Three extrapolated samples have y of 0 or below: no X, Y, Z.
        if (s.value < 10 && s.y > 0)
            samples.push_back(&s);
    // The loop below needs equal values side by side, or a level would receive its neutral row
    // more than once. The stable sort keeps the table's order within a value.
    std::stable_sort(samples.begin(), samples.end(),
                     [](const MunsellSample* p, const MunsellSample* q) { return p->value < q->value; });

    std::vector<MunsellRow> rows;
    double level = -1;
    for (const MunsellSample* s : samples) {
        // A neutral row goes ahead of the first sample of each whole value from 1 up: for values
        // 0.8, 1, 1 one is inserted, before the first 1. The start level -1 makes the first sample
        // count as a new level.
        if (s->value != level) {
            level = s->value;
            if (level >= 1 && level == std::floor(level))
                rows.push_back(neutralRow(level));
        }
        MunsellRow r{0, 0, 0, s->hueStep, double(s->family), s->value, s->chroma};
        double X = 0, Z = 0;
        const double Y = s->Y * kMgOToDiffuser;
        xyYToXYZ(s->x, s->y, Y, X, Z);
        LabUnderC(X, Y, Z, r.L, r.a, r.b);
        rows.push_back(r);
    }
    rows.push_back(neutralRow(10));
    return rows;
}

std::vector<Deck> Decks() {
    std::vector<Deck> decks;

    Deck munsell{QStringLiteral("Munsell renotation"), QStringLiteral("C"), true, false, true, true, {}};
    for (const MunsellSample& s : kMunsellReal) {
        // Y is scaled before the next call derives X and Z from it; scaling Y afterwards would
        // shift the chip's chromaticity.
        Chip c{0, s.Y * kMgOToDiffuser, 0, munsellCode(s)};
        xyYToXYZ(s.x, s.y, c.Y, c.X, c.Z);
        munsell.chips.push_back(c);
    }
    decks.push_back(std::move(munsell));

    Deck named{QStringLiteral("SVG named colours"), QStringLiteral("D65"), false, true, false, false, {}};
    for (const QString& name : QColor::colorNames())
        if (name != QLatin1String("transparent"))
            named.chips.push_back(namedColourChip(name));
    decks.push_back(std::move(named));

    Deck neutral{QStringLiteral("Munsell neutral scale"), QStringLiteral("C"), false, false, false, false, {}};
    // Counting in integers gives exact half steps from 0.5 to 10: step 3 becomes "N 1.5/" and step
    // 20 "N 10/".
    for (int step = 1; step <= 20; ++step) {
        const double V = step / 2.0;
        const double Y = MunsellValueToY(V);
        neutral.chips.push_back(
            {kxC / kyC * Y, Y, (1 - kxC - kyC) / kyC * Y, QStringLiteral("N %1/").arg(QString::number(V))});
    }
    decks.push_back(std::move(neutral));

    // The illuminant named here has to match the D65 weights built into reflectanceChip; the same
    // holds for the next deck.
    Deck tcs{QStringLiteral("CIE 13.3 test colours"), QStringLiteral("D65"), false, false, false, false, {}};
    for (const SpectralSample& s : kCie133Tcs)
        tcs.chips.push_back(reflectanceChip(s));
    decks.push_back(std::move(tcs));

    Deck cqs{QStringLiteral("NIST CQS 9.0 samples"), QStringLiteral("D65"), false, false, false, false, {}};
    for (const SpectralSample& s : kNistCqsVs)
        cqs.chips.push_back(reflectanceChip(s));
    decks.push_back(std::move(cqs));

    return decks;
}

}  // namespace decksgen
