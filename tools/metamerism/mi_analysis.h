#pragma once
// The Metamerism Index window's computations, without widgets: the colour
// values of the reference and the sample under the two chosen illuminants,
// the DeltaE*/SMI values, MI (CIE15) and MI (HunterLab), the colour
// inconstancy index with the patch colours, and the evaluation of a
// measured ambient light.
//
// They work on the window's fixed-shape arrays (Results, Ambient) and on the
// texts of its read-outs (Texts), and read the choices of its selectors
// (Selection). The window gathers those from its controls, calls these and
// writes the texts back; tests and benchmarks call them directly.
//
// Indices: side s (0 reference, 1 sample), condition c (0 M0, 1 M1, 2 M2),
// illuminant i (0 the reference illuminant, 1 the test illuminant), column
// j = 2 s + i, component k (X, Y, Z or L*, a*, b*), wavelength w (380 +
// 10 w nm), ambient slot a (0 "Amb-1", 1 "Amb-2").

#include "colour/bounded_array.h"
#include "colour/display_colour.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

namespace mi {

using A1 = tessara::Array<double, 1>;
using A2 = tessara::Array<double, 2>;
using A3 = tessara::Array<double, 3>;

// The light grey of a patch without data and of an empty canvas.
inline QColor PatchGrey() { return QColor(0xE1, 0xE1, 0xE1); }

// The rows of the three illuminant selectors and of the formula selector.
const QStringList& IlluminantRows();
const QStringList& FormulaRows();

// The reference and sample data and every result computed from them.
struct Results {
    A3 MI_spectrumMx{35, 2, 1};  // (w, c, s): reflectance
    A3 MI_XYZ{2, 2, 3};          // (k, c, j)
    A3 MI_Lab{2, 2, 3};          // (k, c, j)
    A2 MI_XYZ_MC{2, 2};          // (k, c): the corrected sample under the test illuminant
    A2 MI_Lab_MC{2, 2};          // (k, c)
    A2 MI_DEvalue{2, 2};         // (c, n): n 0 DeltaE* reference illuminant, 1 test, 2 MI (CIE15)
    A1 MI_value{2};              // (c): MI (HunterLab)
    A2 MI_CIIvalue{2, 3};        // (c, j)
    std::array<QColor, 4> PatchColor{QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)};
};

// What the computations read of the selectors, the condition radios and the
// ambient status lights.
struct Selection {
    int observer = 10;                    // 2 when "2 deg." is chosen
    std::array<QString, 2> illuminant;    // the row texts of the reference and test selectors
    QString ciiIlluminant;                // the CII reference illuminant
    QString formula;                      // the text of the formula row
    int formulaRow = 1;                   // its index, -1 when none is chosen
    bool m0Enabled = true;                // the "M0" radio is enabled
    int condition = 2;                    // the selected radio, -1 when none is
    std::array<bool, 2> ambientLoaded{};  // the slot's status light is not red

    // Condition c is computed while "M0" is enabled, or when it is the selected one.
    bool processed(int c) const { return m0Enabled || condition == c; }
    // "Amb-1" and "Amb-2" need a spectrum in their slot; every other name is available.
    bool available(const QString& name) const;
};

// The read-outs the computations write: the five L*a*b* areas, the three
// DeltaE*/SMI areas, the HunterLab area, the four "CII:" labels and the
// four patch marks. A side holds data while its reference-illuminant area
// (data[0] for the reference, data[2] for the sample) is not empty.
struct Texts {
    std::array<QString, 5> data;
    std::array<QString, 3> smi;
    QString mi;
    std::array<QString, 4> cii{QStringLiteral("CII:"), QStringLiteral("CII:"), QStringLiteral("CII:"),
                               QStringLiteral("CII:")};
    std::array<QString, 4> mark;
    std::array<QColor, 4> markColour{QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)};
    // Set when the patch canvas is to be drawn again.
    bool repaint = false;

    bool hasData(int side) const { return !data[static_cast<size_t>(2 * side)].isEmpty(); }
};

// The window's display transforms; patches keep their colours while either is null.
struct Display {
    const colour::IccTransform* display = nullptr;
    const colour::IccTransform* proofing = nullptr;
    bool usable() const { return display && proofing && !display->isNull() && !proofing->isNull(); }
};

// XYZ and L*a*b* of `side` for every computed condition under both
// illuminants, the corrected sample (CIE 15 multiplicative correction), the
// texts of the selected condition; then MI_CIIcompute(side), MI_deltaE and
// MI_MIcompute.
void MI_input(Results& r, Texts& t, const Selection& sel, const Display& d, int side);
// Empties `side`: its spectra, its two columns of MI_XYZ and MI_Lab and the
// corrected sample become 0 (what "Clear" does to the arrays).
void ClearSide(Results& r, int side);
// The colour inconstancy index of `side`'s two columns against the CII
// reference illuminant, its labels, patch colours and marks.
void MI_CIIcompute(Results& r, Texts& t, const Selection& sel, const Display& d, int side);
// DeltaE* under both illuminants and MI (CIE15) of every computed condition.
void MI_deltaE(Results& r, Texts& t, const Selection& sel);
// MI (HunterLab) of every computed condition.
void MI_MIcompute(Results& r, Texts& t, const Selection& sel);
// The difference of the two rows of DLxx by formula row 0..6 (0 otherwise).
double MI_deltaE_COMP(int formulaRow);

// The two measured ambient lights as the window keeps them.
struct Ambient {
    A1 AmbientPhotometric{1};
    std::array<int, 2> AmbientCCT{};
    std::array<int, 2> AmbientCRI{};
    std::array<QString, 2> AmbientCRIref;
};

// The lowest illuminance a light may have to be used, in lux.
constexpr double kMinimumLux = 5.0;

// Evaluates the light in spectrumVector for slot `a`: illuminance, white
// points and normalising factors of both observers (the shared "Amb-1" /
// "Amb-2" definitions), CCT and CIE 13.3 Ra, and the slot's three-line
// read-out in `label`. False, with nothing of the slot changed, unless every
// value is finite and the illuminance is a finite number of at least 5 lux.
bool MI_AMBIENTcompute(Ambient& amb, int a, QString& label);

}  // namespace mi
