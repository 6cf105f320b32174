#pragma once
// The drawing steps that the chromaticity diagram shares between the screen
// picture and the printed page: the frame a layer maps chromaticities with,
// marks centred on a point, and text at its baseline. Antialiasing is off
// everywhere, so that lines and marks land on whole pixels as the layout
// states and the colours drawn are exactly the colours asked for.

#include "framework/named_colours.h"

#include <QColor>
#include <QPainter>
#include <QString>

namespace tools::diagram {

inline const QColor kAxisBlue{0x00, 0x00, 0xFA};
using framework::colours::kBlack;
using framework::colours::kRed;
using framework::colours::kWhite;
inline const QColor kSide1Green{100, 255, 100};
inline const QColor kSide2Orange{255, 164, 0};

// The mapping of one drawing target. On screen the origin is the integer sum
// Dox + sb, Doy + ypix; on paper the single-precision sum DoxP + sbp,
// DoyP + ypixP, so paper positions keep a fraction.
struct Frame {
    double X0 = 0, Y0 = 0;
    float xmin = 0, ymin = 0, pixpx = 0, pixpy = 0;
    // The printed size of one screen pixel (1 on screen).
    double scale = 1;
    bool paper = false;

    // Round((x - xmin) * pixpx), the difference and product in single
    // precision for values of single-precision tables...
    double px(float x) const;
    double py(float y) const;
    // ...and in double precision for the double-precision tables.
    double pxD(double x) const;
    double pyD(double y) const;
};

// Nearest whole number, halves away from zero.
long roundNearest(double v);

// A painter on `device` with antialiasing off and the default 1-pixel pen.
void Prepare(QPainter& g);

void Line(QPainter& g, const QColor& c, double x1, double y1, double x2, double y2);
// Filled oval / box of w x h centred on (cx, cy). A border of width 0 draws
// none; a drawn border lies inside the w x h area.
void Dot(QPainter& g, double cx, double cy, double w, double h, const QColor& fill, const QColor& border,
         double borderWidth);
void Box(QPainter& g, double cx, double cy, double w, double h, const QColor& fill, const QColor& border,
         double borderWidth);
// Text starting at x with its baseline at y, no wrapping.
void Text(QPainter& g, const QString& text, double x, double y, const QColor& c, const QString& font, int size,
          bool bold);

}  // namespace tools::diagram
