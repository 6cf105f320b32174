#pragma once
// The ISO 3664+ window's result store and the computations on it that need
// no widget: position numbering and arrow moves, the pass/fail rules of ISO
// 3664 and ISO 12646, the uniformity figures and verdicts, the chromaticity
// targets and offsets, the u'v' plot's marker, the settings string and the
// evaluation of one spectrum. The window (iso_window.h) reads its controls,
// calls these and shows the results.
//
// Tests: 0 P1 (prints, critical comparison), 1 P2 (prints, practical
// appraisal), 2 T1 (transparencies), 3 colour monitors. Positions: 0 is the
// centre, the other cells follow in reading order and pass over it. Tones
// of the monitor grids: 0 white, 1 grey, 2 dark grey. Grids: 0 the 3 x 3
// grid of ISO 12646:2008, 1 the 5 x 5 grid of ISO 12646:2014.

#include "colour/bounded_array.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace iso {

// Flags are bytes: the arrays hand out references to their elements.
using Flags1 = tessara::Array1<uint8_t>;
using Flags2 = tessara::Array2<uint8_t>;

// Y of the equal-energy white at 10 nm (2 degrees) and the lumens per watt
// over it: brightness = Y / kEnergyY2 * kLumens.
inline constexpr double kEnergyY2 = 9.3586471387;
inline constexpr double kLumens = 6.83;
// A position of the 5 x 5 grid without a colour difference.
inline constexpr double kNoDifference = 1000000.0;

// Everything the window measures and derives, by test, tone and position.
struct IsoStore {
    // Prints and transparencies: test 0..2 x position 0..8.
    tessara::Array3<double> ISO_spectrum{2, 8, 35};
    tessara::Array2<double> ISO_Bright{2, 8};
    tessara::Array2<int> ISO_BrightNorm{2, 8};
    tessara::Array2<int> ISO_CCT{2, 8};
    tessara::Array3<double> ISO_uv1976{2, 8, 4};
    tessara::Array3<double> ISO_CRI{2, 8, 8};
    tessara::Array2<QString> ISO_CRIref{2, 8};
    tessara::Array2<QString> ISO_MI{2, 8};
    tessara::Array3<double> ISO_MIdata{2, 8, 5};
    tessara::Array3<int> ISO_PFcode{2, 8, 3};
    tessara::Array3<int> ISO_PFSIcode{2, 8, 7};
    tessara::Array1<int> ISO_PFunif{2};
    Flags2 ISO_testStatus{2, 8};

    // Monitors, 3 x 3 grid: tone 0..2 x position 0..8.
    tessara::Array2<double> ISO3x3_Bright{2, 8};
    tessara::Array2<int> ISO3x3_BrightNorm{2, 8};
    tessara::Array1<int> ISO3x3_CCT{8};
    tessara::Array2<int> ISO3x3_PFcode{8, 1};
    tessara::Array1<int> ISO3x3_PFunif{2};
    tessara::Array2<double> ISO3x3_uv1976{8, 4};
    Flags2 status3x3_Bright{2, 8};

    // Monitors, 5 x 5 grid: tone 0..2 x position 0..24.
    tessara::Array2<double> ISO5x5_Bright{2, 24};
    tessara::Array1<int> ISO5x5_CCT{24};
    tessara::Array2<double> ISO5x5_DE00{2, 24};
    tessara::Array2<int> ISO5x5_PFcode{24, 1};
    tessara::Array1<int> ISO5x5_PFunif{3};
    tessara::Array1<double> ISO5x5_Tone{24};
    tessara::Array2<double> ISO5x5_uv1976{24, 4};
    tessara::Array3<double> ISO5x5_XYZ{2, 2, 24};  // component, tone, position
    Flags2 status5x5_Bright{2, 24};
    Flags1 status5x5_Tone{24};

    // Selections and series.
    int ISO_test = 0;
    int ISO3x3_position = 0;
    int ISO5x5_position = 0;
    int ISO_TFmode = 0;
    int ISO_TFposition = 0;
    tessara::Array1<double> ISO_uvCenter{1};
    tessara::Array2<int> ISO_viewSetting{3, 2};

    IsoStore();
};

// The names of the eight test colour samples as the special-index list
// shows them; a new reading writes the first two in American spelling.
const QStringList& SampleNames();
const QStringList& SampleNamesOfReading();

// ---- positions ----------------------------------------------------------------

// The position of (row, column) on the grid of `cells` (9 or 25); any other
// count gives 0. Cells outside the grid give numbers outside it.
int IndexFromRC(int row, int column, int cells);
// Row and column of a position; any other count gives (0, 0).
void RCfromIndex(int index, int cells, int& row, int& column);
// The neighbour of `position` for the arrow key `key` (the characters 28 to
// 31: left, right, up, down), wrapping inside the row or column; a position
// outside the grid moves to 0. -1 for any other key.
int ArrowMove(int position, int cells, const QString& key);

// ---- rounding -----------------------------------------------------------------

// To the nearest whole number, an exact half away from zero.
int64_t RoundAway(double v);
// 100 x value / reference, rounded; 0 without a reference.
int Percent(double value, double reference);

// ---- pass/fail rules ------------------------------------------------------------

// Brightness of test 0..2 (lux or cd/m2) or of a monitor's white (test 3):
// 1 pass, 0 fail.
int BrightnessCode(int test, double brightness);
// Chromaticity offset against the chosen target text: 1 pass against the
// standard's target ("Goal", or "D50" for prints and transparencies, "D65"
// for monitors), 2 pass against another, 0 fail.
int ChromaticityCode(int test, double offset, const QString& target);
// Colour rendering of Ra and R1..R8 (`cri` 0..8) computed against `reference`:
// the code and the mark of each special index (1 pass at 80 and above).
struct RenderingVerdict {
    int code = 0;
    std::array<int, 8> special{};
};
RenderingVerdict RenderingCode(const std::array<double, 9>& cri, const QString& reference);
// The smallest of R1..R8 of the position in the current test (the first of
// equal ones).
double MinSI(const IsoStore& s, int position);
// Metamerism grade against the chosen reference text.
int MetamerismCode(const QString& grade, const QString& reference);

// ---- uniformity -------------------------------------------------------------------

// The reference of a set of positions: the centre when it is measured and
// not 0, else the largest stored value (the first on ties). Returns its
// position and sets `value`.
int ReferencePosition(const double* values, const uint8_t* measured, int count, double& value);

// Recomputes the uniformity figures of the test (and, for monitors, the
// grid): ISO_BrightNorm, ISO3x3_BrightNorm, or ISO5x5_DE00, ISO5x5_Tone and
// status5x5_Tone. The 5 x 5 grid works through the engine's shared vectors
// and leaves the last tone's reference white in XYZcustomWP2.
void ComputeUniformity(IsoStore& s, int test, int grid);

// Prints and transparencies: a measured position passes from 75 % to 125 %
// of the reference, both included; below or above it fails. The window, the
// printed report and the text report state both limits.
inline constexpr int kUniformityLowest = 75;
inline constexpr int kUniformityHighest = 125;
inline bool UniformityWithinLimits(int percent) {
    return percent >= kUniformityLowest && percent <= kUniformityHighest;
}
// The limits as the window's goal and the text report state them: the
// verdict takes each position's percentage rounded to a whole number
// (74.5 % reads 75 % and passes).
inline QString UniformityLimitsText() {
    return QStringLiteral("%1% to %2% of the center, rounded to whole per cent")
        .arg(kUniformityLowest)
        .arg(kUniformityHighest);
}

// A uniformity verdict: 1 pass, 0 fail, -1 no verdict (fewer than two
// measured positions; stored as 0).
struct UniformityVerdicts {
    std::array<QColor, 9> lights;  // prints and transparencies
    int shown = -1;                // the verdict the grid's field shows
};
inline const QColor kLightPass{0x00, 0xFF, 0x00};
inline const QColor kLightFail{0xFF, 0x00, 0x00};
inline const QColor kLightNone{0xFF, 0xFF, 0x80};
// Judges the uniformity of the test and stores ISO_PFunif, ISO3x3_PFunif or
// ISO5x5_PFunif. `tone` is the tone selected on the grid in use; `toneView`
// the 5 x 5 grid's "Tone" view.
UniformityVerdicts JudgeUniformity(IsoStore& s, int test, int grid, int tone, bool toneView);

// ---- chromaticity targets ------------------------------------------------------

// u', v' (10 degrees) of a row of the target selector; any other text (the
// row "Goal") gives D65 for monitors and D50 otherwise.
void TargetOf(const QString& row, int test, double& u, double& v);
// Columns 2 to 4 of a uv row from its columns 0 and 1.
void OffsetFrom(double* uv, double uc, double vc);

// The u'v' plot's marker of an offset: centre and diameter; `fill` white
// inside the tolerance, yellow outside; `rim` when pinned to the plot's rim.
struct PlotMarker {
    int x = 0, y = 0, size = 10;
    QColor fill;
    bool rim = false;
};
PlotMarker MarkerOf(double du, double dv, double d, bool monitor);

// ---- settings string ------------------------------------------------------------

// Loads ISO_viewSetting from the 18 digits of ST_GUI_ISO (fields beyond the
// end or without a number read 0).
void ReadViewSettings(const QString& settings, tessara::Array2<int>& view);
// The settings string of the test row and the selector rows.
QString ViewSettingsText(int testRow, const tessara::Array2<int>& view);

// ---- one spectrum --------------------------------------------------------------

// What one reading gives, from GlobalVariables.spectrumVector: brightness
// and X, Y, Z (equal energy, 2 degrees, unscaled); and, when asked for the
// colour, the CCT (2 degrees) and u', v' (10 degrees).
struct Reading {
    double brightness = 0;
    std::array<double, 3> xyz{};
    int cct = 0;
    double u = 0, v = 0;
};
Reading ReadSpectrum(bool colour);
// A brightness that may be stored: finite and at least 1.
bool BrightEnough(double brightness);

}  // namespace iso
