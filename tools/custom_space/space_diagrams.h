#pragma once
// The two diagrams of the custom RGB space dialog, drawn into a picture on
// every paint: the CIE 1931 x,y chromaticity diagram (spectral locus, the
// template's and the current space's triangles and white points, a reference
// overlay) and the gamma diagram (simple and detailed transfer curves of the
// template and of the current space). Each paint draws axes, legend and
// content, in this order, on one Graphics, so that colour and text settings
// carry over from one step to the next. Antialiasing stays off; coordinates
// go unrounded to the drawing except where the chromaticity mapping rounds
// (halves away from zero) or truncates (the locus, in single precision).
// A value that is not finite draws nothing.

#include "framework/picture.h"
#include "tools/custom_space/space_templates.h"

#include <QColor>
#include <QString>
#include <QImage>

#include <array>

namespace tools::custom_space {

// The diagram colours, the same in both diagrams and their legends.
inline const QColor kTemplateColour{0xC0, 0xC0, 0xC0};
inline const QColor kCurrentColour{0xFF, 0xA4, 0x00};
inline const QColor kReferenceColour{0xFF, 0x00, 0x00};
inline const QColor kFrameColour{0x00, 0x00, 0xFA};
inline const QColor kShadeColour{0xFF, 0xEB, 0xEB};

// Geometry of the chromaticity diagram (zero until the canvas opens).
struct CieGeometry {
    int Dox = 0, Doy = 0, DW = 0, DH = 0, sb = 0, xpix = 0, ypix = 0;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0, xrange = 0, yrange = 0, xint = 0, yint = 0, pixpx = 0, pixpy = 0;
    // The values the canvas's open handler sets.
    static CieGeometry Designed();
};

// Geometry of the gamma diagram (zero until the canvas opens).
struct GammaGeometry {
    int D_ox = 0, D_oy = 0, DWidth = 0, DHeight = 0, sBorder = 0, x_pix = 0, y_pix = 0;
    float x_min = 0, x_max = 0, y_min = 0, y_max = 0, x_range = 0, y_range = 0, x_int = 0, y_int = 0, pix_px = 0,
          pix_py = 0;
    static GammaGeometry Designed();
};

// A transfer function: offset, gamma, transition, slope, simple gamma.
struct ToneCurve {
    double a = 0, g = 0, t = 0, s = 0, e = 0;
};

// What a paint reads of the dialog: the template row, the display choice,
// the current space as its fields read, the overlay code.
struct DiagramScene {
    const SpaceTemplates* templates = nullptr;
    int templateRow = -1;  // the selected row of the template list; 25 "(none)"
    int gammaDisplay = 0;  // 0 simple, 1 detailed, 2 both; -1 no selection
    double primaries[3][2] = {};  // x, y of red, green, blue
    double white[2] = {};
    ToneCurve current;
    int graphicData = 0;
};

// The gamma diagram's scale: the input axis from its first step to its end,
// the output axis from its bottom (negative) to its top.
struct GammaScale {
    std::array<QString, 5> input;
    std::array<QString, 11> output;
};
GammaScale GammaScaleTexts(const GammaGeometry& c);

// Whether the scene's template row is "(none)".
bool NoTemplate(const DiagramScene& scene);

// The chromaticity diagram: axes (fills the picture white), legend, content.
void drawCIEaxes(framework::Graphics& g, int width, int height, const CieGeometry& c);
void drawCIElegend(framework::Graphics& g, const CieGeometry& c, const DiagramScene& scene);
void drawHorseshoe(framework::Graphics& g, const CieGeometry& c);
void drawCIE(framework::Graphics& g, const CieGeometry& c, const DiagramScene& scene);

// The gamma diagram: axes (white, the shaded negative half), legend, curves.
void drawGammaAxes(framework::Graphics& g, int width, int height, const GammaGeometry& c);
void drawGammaLegend(framework::Graphics& g, const GammaGeometry& c, const DiagramScene& scene);
void drawGamma(framework::Graphics& g, const GammaGeometry& c, const DiagramScene& scene);

// A whole paint of either diagram into a new picture of the canvas's size.
QImage PaintCIE(int width, int height, const CieGeometry& c, const DiagramScene& scene);
QImage PaintGamma(int width, int height, const GammaGeometry& c, const DiagramScene& scene);

// The rounded mapping of a chromaticity (every item but the locus).
QPoint CieRounded(const CieGeometry& c, double x, double y);
// The truncated single-precision mapping of the locus.
QPoint CieTruncated(const CieGeometry& c, float x, float y);
// The gamma diagram's unrounded mapping of an input and an output.
QPointF GammaPoint(const GammaGeometry& c, double in, double out);

}  // namespace tools::custom_space
