#pragma once
// The Graph window's rules that need no window: the mode rows and
// measurement-condition buttons of an instrument, the device words of a
// measurement, the settings string, the automatic plot range, the plot
// points, the photometric and summary texts, the sample names and the
// clipboard copies. The window reads its controls, calls these and shows
// the result.

#include "instruments/spectro_reading.h"

#include <QString>
#include <QStringList>

#include <QColor>

#include <array>
#include <cstdint>

namespace tools::graph {

// ---- instruments ------------------------------------------------------------

// The instrument path: the spectrophotometer family that PrefInstrument names.
using Path = instruments::SpectroFamily;

// True for the codes with which the window cannot measure (no instrument,
// the colorimeters).
bool CannotMeasure(const QString& code);

// The rows of the mode popup for an instrument code, and the row that is
// chosen when the remembered mode is not among them ("Reflectance").
QStringList ModeRows(const QString& code);

// The condition buttons in "Reflectance" for an instrument: the button
// switched on (-1: none changed; `clearAll` switches all four off first) and
// which buttons stay enabled.
struct ConditionButtons {
    int on = -1;
    bool clearAll = false;
    std::array<bool, 4> enabled{true, true, true, true};
};
ConditionButtons ConditionButtonsFor(const QString& code, const QString& uvFilter, const QString& stored);
// The condition a click on button `index` stores; empty: nothing stored.
QString ConditionOfClick(const QString& code, const QString& uvFilter, int index);

// The words of one set-up: measurement mode, condition, illuminant and
// observer, and the polariser flag.
struct DeviceWords {
    QString mode;
    QString condition = QStringLiteral("N.A.");
    QString illuminant;
    QString observer = QStringLiteral("TwoDegree");
    bool polarizer = false;
};
// From the mode row's text and the condition radios that are on (index
// order, the later overriding); the i1Pro 2 path reads radios 0 to 2.
DeviceWords DeviceWordsFor(Path path, const QString& modeRow, const QString& code, const QString& uvFilter,
                           const std::array<bool, 4>& conditionOn);
// i1_measureMode of a mode word on a path; -1 leaves it unchanged.
int MeasureModeOf(Path path, const QString& modeWord);
// True for the flash (scanning) mode words.
bool IsFlashWord(const QString& modeWord);
// The prompt after a calibration for a mode word (empty: none).
QString PromptAfterCalibration(const QString& modeWord);
// The message of a trigger code other than 0 and "not connected".
QString TriggerFailureText(Path path, int64_t code);

// ---- the settings string ------------------------------------------------------

// The number that the characters at `position` (counted from 1) begin with;
// 0 when they hold no leading digits.
int SettingsField(const QString& settings, int position, int length);
// The string the close request stores while the program quits.
QString SettingsString(int modeRow, int illuminantRow, bool twoDegrees, int listRow, int deltaRow);

// ---- scales and plot points ------------------------------------------------------

// The automatic full scale for a curve's largest value: 1.5, 2, 3, 5, 7.5 or
// 10 times a power of ten, or exactly 1. A value that is not a positive
// finite number gives 1.
double getYrange(double x);

// The range mantissa of a displayed range: its first digits in scientific
// notation with one decimal (0.075 gives 7.5, 20 gives 2, 150 gives 1.5).
double RangeMantissa(double displayedRange);
// The magnification after one press of an arrow from `mag` with the range
// mantissa `mantissa`; a mantissa outside the steps leaves it as it was.
double MagnificationStep(double mag, double mantissa, bool up);

// The x pixel of the point at 380 + 10 k nm on a canvas `width` wide.
int PlotX(int k, int width);

// The vertical scale of one curve: the canvas height, the axis range that
// sets the pixels per unit, the range whose top clips, the curve's divisor
// and magnification; on the math graph (295 pixels lower) one-sided or
// two-sided (the subtractions, with the zero line in the middle).
struct CurveScale {
    int height = 0;
    double axisRange = 1;
    double clipRange = 1;
    double norm = 1;
    double mag = 1;
    bool math = false;
    bool twoSided = false;
};
// The 36 y pixels of a curve's values. A range, divisor or magnification of
// 0 or not finite, and any point whose position is not finite, give the
// baseline.
std::array<int, 36> CurvePositions(const std::array<double, 36>& values, const CurveScale& scale);

// The out-of-gamut mark of a patch and its colour: " ! " in white when the
// adapted Y is below 18.4, else in black; an in-gamut patch has no mark, in
// its own colour.
struct PatchMark {
    QString mark;
    QColor colour;
};
PatchMark ClipMark(bool outOfGamut, double adaptedY, const QColor& patch);
// A display level (0..255 scale, not clipped) as a colour channel.
int DisplayLevel(double level);

// ---- the reference illuminant ------------------------------------------------

// The reference of the "vs Illum." operations into GlobalVariables::
// spectrumVector, scaled to a photometric value of 1, and its name: one of
// the named choices ("2856 K" ... "5000 K" blackbodies, "D50" ... "D75"
// daylights by the CIE formula) or, for another name ("Auto"), a blackbody
// rounded to 50 K up to 3950 K, else a daylight rounded to 100 K ("D41").
// A reference without a luminous sum (0 K) is 0 everywhere, and `made`
// reads false.
QString PlanckD(int cct, const QString& name, bool* made = nullptr);

// ---- texts -------------------------------------------------------------------------

// A photometric value: "#.00" below 0.995, "#.0" below 9.95, else "#".
QString PhotometricText(double value);
// The summary caption of a light side (lines joined by CR LF): mode 0
// emission, 1 ambient, 3 flash. An emission with a CCT of 0 shows "- K",
// and so does a light without a white (`withCri` false, which also leaves
// the index lines out).
QString SummaryText(int mode, double phot, int cct, const QString& cri, const QString& criRef, bool withCri);
// The sample name after a reading: reflectance gains or changes its
// condition suffix "-M0".."-M3", a light loses it.
QString SuffixedName(const QString& name, bool reflectance, const QString& condition);

// The name clean-up of a text change: refused characters (",", ";", '"')
// and leading white space removed, the caret moved back one place per kind
// found and once for the trimmed start; an empty name becomes "sample"
// with the side number, selected whole.
struct CleanName {
    QString text;
    int caret = 0;
    int beeps = 0;
    bool selectAll = false;
};
CleanName CleanSampleName(const QString& text, int caret, int side);

// ---- the graphs' read-outs and menus ---------------------------------------------

// The pointer read-out rule is the shared one of shell/graph_readout; these
// two give it in the Graph window's terms.
// The wavelength under a pointer at x over a canvas `width` wide (350 to
// 750 nm), or 0 in a margin.
int ReadoutWavelength(int x, int width);
// A curve's value under the pointer; a negative value in parentheses unless
// `plainMinus`.
QString ReadoutValue(double v, bool plainMinus);
// The two lines of a read-out: "550 nm" and the value text.
QString ReadoutText(int wavelength, const QString& value);

// The four choices of a graph's context menu.
struct GridFlags {
    bool ver = true, hor = true, second = false, y1 = false;
};
// The menu's item texts in order ("-" a separator), with the R=1 item when
// offered.
QStringList GridMenu(const GridFlags& flags, bool offerY1);
// The flags after choosing the item `text`; a text the menu does not hold
// changes nothing.
GridFlags GridChoice(GridFlags flags, const QString& text);

// The clipboard copy of three values of a data box: "L*a*b*" (the upper
// boxes) or the colour-space row's text; tab separated.
QString CopyText(const std::array<double, 3>& values, const QString& space);

}  // namespace tools::graph
