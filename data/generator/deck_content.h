#pragma once
// What the shipped colour-deck database holds, built from public data only.

#include <QString>

#include <vector>

namespace decksgen {

// One row of Munsell_HVC: L*a*b* under Illuminant C (2 degrees), hue step
// (H1), hue-family index (H2; -1 for the neutral family N), value, chroma.
struct MunsellRow {
    double L, a, b, H1, H2, V, C;
};

struct Chip {
    double X, Y, Z;  // Y of the perfect white = 100
    QString code;
};

struct Deck {
    QString name;
    QString illuminant;  // "A", "C", "D50" or "D65"
    bool d1Default = false, d2Default = false, d1Convert = false, d2Convert = false;
    std::vector<Chip> chips;
};

// The Munsell table in its stored order: value levels ascending; each whole
// value 1 to 9 starts with its neutral N1 ... N9; N10 comes last. The
// extrapolated chromatic samples at value 10 are left out (value 10 is white),
// and so are the three extrapolated samples with y of 0 or below (no X, Y, Z).
std::vector<MunsellRow> MunsellTable();

// The decks, in deckInfo order.
std::vector<Deck> Decks();

// L*a*b* of X, Y, Z against the white of Illuminant C, 2 degrees, by the
// colour core's conversion.
void LabUnderC(double X, double Y, double Z, double& L, double& a, double& b);

// Y (perfect diffuser = 100) of Munsell value V by the ASTM D1535 polynomial.
double MunsellValueToY(double V);

}  // namespace decksgen
