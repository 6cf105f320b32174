#pragma once
// The Whiteness window's numbers and rules without the window: whiteness and
// tint by the three formulas, brightness, opacity, the short L*a*b* text,
// the default UV filter, the guarded division by a filter, the instrument
// rules of the window's title and UV-filter source, the cleaning of a filter
// name and the formula row of the settings string.
//
// Index conventions: paper 0 "Paper on Bk", 1 "Paper on Wh", 2 "Paper
// w/filter"; curve 0-2 the papers, 3 the black backing, 4 the white backing,
// 5 the UV filter; formula 0 "CIE-GANZ 82", 1 "CIE-Uchida", 2 "CIELAB-HE
// 2007"; spectral index i is 380 + 10 i nm.

#include <QString>
#include <QStringList>

#include <array>

namespace wh {

using Spectrum = std::array<double, 36>;
using Triple = std::array<double, 3>;

// The formula rows of the selector, in index order.
const QStringList& FormulaNames();
// The selector's help-tag description of formula k (0..2).
QString FormulaDescription(int k);
// The formula index of a selector text, -1 for any other text.
int FormulaIndex(const QString& text);

inline const QString kWhitenessOut = QStringLiteral("Whiteness Out-of-Range");
inline const QString kTintOut = QStringLiteral("Tint Out-of-Range");
inline const QString kBothOut = QStringLiteral("Whit. && Tint Out-of-Range");

// Whiteness, tint, validity and range note of the three formulas.
struct Formulas {
    Triple whiteness{};  // Wh_CIE
    Triple tint{};       // Wh_CIEtint
    std::array<bool, 3> valid{};
    std::array<QString, 3> message;
};

// "CIE-GANZ 82" and "CIE-Uchida" from x, y, Y (D65, 2 degrees, Y 0..100)
// into elements 0 and 1; "CIELAB-HE 2007" from L*, a*, b* (D65, 10 degrees)
// into element 2. The limits are strict where the formulas say so; a
// negative bracket of Uchida's high range has no real power and is out of
// range (0 and "Whiteness Out-of-Range").
void GanzUchida(double x, double y, double Y, Formulas& out);
// The range rule of "CIE-GANZ 82" for whiteness W and tint T: 40 < W <
// 5 Y - 280, then -3 < T < 3.
void GanzRange(double W, double T, double Y, bool& valid, QString& message);
void He2007(double L, double a, double b, Formulas& out);

// Brightness (TAPPI T452, ASTM D985) of a reflectance spectrum 0..1: the
// weighted mean of its first 14 values, 100 for a perfect reflector.
double Brightness(const Spectrum& R);
// The Brightness of two spectra into out[0] and out[1], each the bits
// Brightness gives it.
void BrightnessOfBoth(const Spectrum& R0, const Spectrum& R1, std::array<double, 2>& out);
// 100 x Y0 / Y1, 0 when Y1 is 0.
double Opacity(double Y0, double Y1);
// A paper over black reflects no more than over white, so an opacity above
// 100 % is no opacity: "Paper on Bk" read brighter than "Paper on Wh" (the
// readings taken in the wrong order, or over the wrong backings). It is
// shown all the same, with this note beside it in the window, the report
// and the image. The limit is the shown value's ("-#.0"): an opacity that
// shows "100.0%" has no note.
inline const QString kOpacityOut = QStringLiteral("Opacity Out-of-Range");
bool OpacityPossible(double opacity);
// kOpacityOut for an opacity above 100 % as shown, else empty.
QString OpacityNote(double opacity);

// "L / a / b", each "-#.00" below 0.95 in magnitude, else "-#.0".
QString LabFormat(const Triple& v);

// The label form of a text that doubles "&" for the menu-style escape.
QString Shown(const QString& text);

// The built-in default filter and its name.
const Spectrum& DefaultUVfilter();
inline const QString kDefaultFilterName = QStringLiteral("GamColor 1510 (default)");

// A "Paper w/filter" reading with the filter's transmission divided out; at
// a wavelength where the transmission is not a finite number above 0 the
// reading stays as measured.
Spectrum WithoutFilter(const Spectrum& reading, const Spectrum& transmission);

// The instrument's built-in UV filter keeps it from measuring fluorescence.
bool HasBuiltInUVfilter(const QString& code, const QString& uvFilter);
// The instrument reads both M0 and M2, so the UV-filter source is a choice.
bool ReadsM0AndM2(const QString& code, const QString& uvFilter);

// What the instrument code makes of the window (the title, the measuring
// controls, the UV-filter source).
struct InstrumentRule {
    enum class Source { Keep, External, M2 };
    bool measuring = true;     // false: colorimeters and no instrument
    QString title;             // "Whiteness" and the conditions' suffix
    bool radiosEnabled = true;
    Source source = Source::Keep;
};
InstrumentRule RuleOf(const QString& code, const QString& uvFilter, const QString& prefWhUVfilter);

// The filter name after the name field's rules: the forbidden characters
// / \ < > * ? : | and the double quote removed (one beep and one caret step
// per character present), leading white space dropped (one caret step), an
// empty name "(no name)" (then all of it selected).
struct CleanedName {
    QString text;
    int caret = 0;
    int beeps = 0;
    bool selectAll = false;
};
CleanedName CleanFilterName(const QString& text, int caret);

// The formula row of the settings string: its first character as a digit
// 0..2, any other start row 0.
int FormulaRowOf(const QString& settings);

}  // namespace wh
