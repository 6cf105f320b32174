/*
 * Paints the chromaticity and tone-curve diagrams into off-screen pictures and returns them as
 * images. Each Paint function runs three steps in a fixed order: the axes, which first fill the
 * picture with white, then the legend, then the data on top. A geometry struct holds the plot's
 * origin and scale, and small mapping functions turn table or scene values into pixels with y
 * counted upwards. The DiagramScene says which template, current space, reference data and gamma
 * display to show. Lines and outlines take their colour from the Graphics object's ForeColor, so a
 * caller has to set it before drawing and again after anything that changes it.
 */
#include "tools/custom_space/space_diagrams.h"

#include "colour/text_format.h"
#include "shell/pictures.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace tools::custom_space {

namespace {

// Coordinates beyond this many pixels are off every picture; they are left
// out rather than handed to the painter.
constexpr double kFar = 1.0e6;

// NaN and infinity fail the first test. The second is strict, so a coordinate of exactly 1000000,
// the value Pixel clamps to, counts as off the picture.
bool Drawable(double v) { return std::isfinite(v) && std::fabs(v) < kFar; }

// A pixel from coordinates that may lie far off the picture: held within
// reach of the painter (and of int arithmetic) without overflow.
QPoint Pixel(int64_t x, int64_t y) {
    // The sum is made in 64 bits before it is clamped: 2147483647 plus an origin of 32 would not
    // fit an int, but here it comes out as 1000000.
    const auto hold = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1000000, 1000000)); };
    return {hold(x), hold(y)};
}

// The mapping of a single-precision table value, rounded.
QPoint CieRoundedF(const CieGeometry& c, float x, float y) {
    // The subtraction and scaling stay in single precision and widen just before rounding. Doing
    // them in double could move a value that lies near a half pixel to the neighbouring pixel.
    const float dx = (x - c.xmin) * c.pixpx;
    const float dy = (y - c.ymin) * c.pixpy;
    return Pixel(c.sb + c.Dox + static_cast<int64_t>(text::RoundToInt32(static_cast<double>(dx))),
                 c.ypix + c.Doy - static_cast<int64_t>(text::RoundToInt32(static_cast<double>(dy))));
}

// drawCIE applies this to chromaticity values, not pixels. A value of 5000 passes, maps to over a
// million pixels and is clamped by Pixel to 1000000; Oval then leaves its marker out.
bool Usable(double x, double y) { return Drawable(x) && Drawable(y); }

// A shape centred on (cx, cy): `d` across, filled, with a 1-pixel outline
// in `border` unless it is invalid (no outline).
void Oval(framework::Graphics& g, double cx, double cy, double w, double h, const QColor& fill,
          const QColor& border = QColor()) {
    // The centre alone is tested, since the sizes passed in are small constants.
    if (!Drawable(cx) || !Drawable(cy))
        return;
    QPainter& p = g.Painter();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(fill);
    if (border.isValid())
        p.setPen(QPen(border, 1));
    else
        p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(cx - w / 2, cy - h / 2, w, h));
}

// A 1-pixel line that takes in both its ends, at unrounded coordinates.
void Seg(framework::Graphics& g, double x1, double y1, double x2, double y2) {
    // One unusable end drops the whole line; it is not cut at the picture's edge.
    if (!Drawable(x1) || !Drawable(y1) || !Drawable(x2) || !Drawable(y2))
        return;
    QPainter& p = g.Painter();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The square cap carries the line half a pixel beyond each end, which is what brings both end
    // pixels in. Render hint, pen and brush are set on every call because the painter keeps its
    // state between shapes.
    p.setPen(QPen(g.ForeColor(), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Line(framework::Graphics& g, const QPointF& a, const QPointF& b) { Seg(g, a.x(), a.y(), b.x(), b.y()); }

void Text(framework::Graphics& g, const QString& text, double x, double y) { g.DrawString(text, x, y); }

void TextStyle(framework::Graphics& g, const QString& font, int size, bool bold) {
    // The colour is part of the style, so a call also resets ForeColor to the frame colour. Code
    // that draws in another colour has to set it after this call.
    g.SetForeColor(kFrameColour);
    g.SetTextFont(font);
    g.SetTextSize(size);
    g.SetBold(bold);
    g.SetItalic(false);
}

// The outline of a closed polygon through points that may hold unusable ones.
void ClosedOutline(framework::Graphics& g, const QPolygon& points, bool usable) {
    // The caller decides whether the points are usable, because by now they are clamped integers
    // and no longer show that a source value was NaN or far out.
    if (!usable)
        return;
    QPainter& p = g.Painter();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(g.ForeColor(), 0));  // one pixel, solid
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(points);
}

}  // namespace

CieGeometry CieGeometry::Designed() {
    CieGeometry c;
    c.Dox = 16;
    c.Doy = 10;
    c.DW = 286;
    c.DH = 286;
    c.sb = 16;
    c.xmin = 0.0f;
    c.xmax = 1.0f;
    c.ymin = 0.0f;
    c.ymax = 1.0f;
    // The derived values depend on the ones above, so the order matters. 286 less the 16-pixel
    // border gives a 270-pixel plot, 27 pixels per tenth and 270 pixels per unit. With the
    // offsets, the origin falls at pixel (32, 280).
    c.xrange = c.xmax - c.xmin;
    c.yrange = c.ymax - c.ymin;
    c.xpix = c.DW - c.sb;
    c.ypix = c.DH - c.sb;
    c.xint = static_cast<float>(c.xpix) / 10;
    c.yint = static_cast<float>(c.ypix) / 10;
    c.pixpx = static_cast<float>(c.xpix) / c.xrange;
    c.pixpy = static_cast<float>(c.ypix) / c.yrange;
    return c;
}

GammaGeometry GammaGeometry::Designed() {
    GammaGeometry c;
    c.D_ox = 16;
    c.D_oy = 10;
    c.DWidth = 286;
    c.DHeight = 322;
    c.sBorder = 16;
    c.x_min = 0.0f;
    c.x_max = 1.0f;
    c.y_min = -250.0f;
    c.y_max = 250.0f;
    c.x_range = c.x_max - c.x_min;
    c.y_range = c.y_max - c.y_min;
    c.x_pix = c.DWidth - c.sBorder;
    c.y_pix = c.DHeight;  // no border band below the plot
    c.x_int = static_cast<float>(c.x_pix) / 5;
    // The cast before the division matters here: 322 / 10 has to give 32.2, and integer division
    // would give 32 and push the top tick 2 pixels off.
    c.y_int = static_cast<float>(c.y_pix) / 10;
    c.pix_px = static_cast<float>(c.x_pix) / c.x_range;
    c.pix_py = static_cast<float>(c.y_pix) / c.y_range;  // 0.644 in single precision
    return c;
}

GammaScale GammaScaleTexts(const GammaGeometry& c) {
    GammaScale s;
    // Five input labels, 0.2 to 1.0, are stored from index 0; the origin gets none. The output
    // scale below has eleven, from -250 to 250 in steps of 50.
    for (int i = 1; i <= 5; ++i)
        s.input[static_cast<size_t>(i - 1)] = text::Format(c.x_min + i * static_cast<double>(c.x_range) / 5, u"-#.0");
    // The lower half is negative: its values keep their minus signs.
    for (int i = 0; i <= 10; ++i)
        s.output[static_cast<size_t>(i)] = text::Format(c.y_min + i * static_cast<double>(c.y_range) / 10, u"-#");
    return s;
}

// "None" is the row just past the last space, or no tables at all. A row of -1 is not covered, so
// code that indexes the tables also checks the range itself.
bool NoTemplate(const DiagramScene& scene) {
    return !scene.templates || scene.templateRow == scene.templates->spaceStr.ubound(0) + 1;
}

// The offset is rounded first and then added to the origin, or subtracted from it for y, as pixels
// count downwards. In the designed geometry (0.3127, 0.329) gives offsets 84 and 89, so pixel
// (116, 191). Callers test free input with Usable first or leave the result undrawn.
QPoint CieRounded(const CieGeometry& c, double x, double y) {
    return Pixel(c.sb + c.Dox + static_cast<int64_t>(text::RoundToInt32((x - c.xmin) * c.pixpx)),
                 c.ypix + c.Doy - static_cast<int64_t>(text::RoundToInt32((y - c.ymin) * c.pixpy)));
}

// Here the origin is added before the fraction is cut off, so results can differ from CieRounded
// by a pixel: x = 0.333 gives 121.91 and so 121, where rounding gives 122.
QPoint CieTruncated(const CieGeometry& c, float x, float y) {
    const float dx = (x - c.xmin) * c.pixpx;
    const float dy = (y - c.ymin) * c.pixpy;
    return {text::TruncToInt32(c.sb + c.Dox + static_cast<double>(dx)),
            text::TruncToInt32(c.ypix + c.Doy - static_cast<double>(dy))};
}

// The result stays unrounded so that curves keep their fractions. In the designed geometry (0, 0)
// lands at (32, 171), half-way up, and an output of 255 at y = 6.78, about 3 pixels above the top
// of the axis.
QPointF GammaPoint(const GammaGeometry& c, double in, double out) {
    return {(c.sBorder + c.D_ox) + (in - c.x_min) * static_cast<double>(c.pix_px),
            (c.y_pix + c.D_oy) - (out - c.y_min) * static_cast<double>(c.pix_py)};
}

// ---- chromaticity diagram ------------------------------------------------

void drawCIEaxes(framework::Graphics& g, int width, int height, const CieGeometry& c) {
    // The fill covers the whole picture, so it must come before anything else is drawn.
    g.SetForeColor(QColor(0xFF, 0xFF, 0xFF));
    g.FillRect(0, 0, width, height);
    g.SetForeColor(kFrameColour);
    const double X0 = c.Dox + c.sb, Y0 = c.Doy + c.ypix;
    const double xint = c.xint, yint = c.yint;
    Seg(g, X0, Y0, X0 + c.xpix, Y0);
    Seg(g, X0, Y0, X0, c.Doy);
    for (int i = 1; i <= 10; ++i) {
        // Short ticks sit half-way between the tenths: for i = 1 that is 32 + 27 - 13.5 = 45.5,
        // the place of 0.05. The longer 8-pixel ticks further down mark the tenths themselves.
        const double x = X0 + i * xint - xint / 2;
        Seg(g, x, Y0, x, Y0 + 5);
    }
    for (int i = 1; i <= 10; ++i) {
        const double y = Y0 - i * yint + yint / 2;
        Seg(g, X0, y, X0 - 5, y);
    }
    for (int i = 1; i <= 10; ++i)
        Seg(g, X0 + i * xint, Y0, X0 + i * xint, Y0 + 8);
    for (int i = 1; i <= 10; ++i)
        Seg(g, X0, Y0 - i * yint, X0 - 8, Y0 - i * yint);

    TextStyle(g, GV::fontGrScale, GV::FS_GrScale, GV::FW_GrScale);
    for (int i = 0; i <= 10; ++i)
        Text(g, text::Format(c.xmin + (i * static_cast<double>(c.xrange)) / 10, u"#.0"), X0 + i * xint - 7, Y0 + 21);
    for (int i = 0; i <= 10; ++i)
        Text(g, text::Format(c.ymin + (i * static_cast<double>(c.yrange)) / 10, u"#.0"), X0 - 27, Y0 - i * yint + 4);
    TextStyle(g, GV::fontGrAxis, GV::FS_GrAxis, GV::FW_GrAxis);
    // The axis letters are placed at 9.5 intervals, in the gap between the labels for 0.9 and 1.0.
    Text(g, QStringLiteral("x"), X0 + 9.5 * xint - 2, Y0 + 18);
    Text(g, QStringLiteral("y"), X0 - 17, Y0 - 9.5 * yint + 2);
}

void drawCIElegend(framework::Graphics& g, const CieGeometry& c, const DiagramScene& scene) {
    const double X0 = c.Dox + c.sb;
    TextStyle(g, GV::fontGrSmText, GV::FS_GrSmText, GV::FW_GrSmText);
    Text(g, QStringLiteral("CIE 1931, 2 deg."), X0 + 0.72 * c.xpix, c.Doy + 0.6 * c.ypix);
    // A null picture is skipped. Source and target have the same size, so the icon is drawn
    // unscaled.
    if (shell::pictures::Picture icon = shell::pictures::Zelvarin_icon_ClearBack())
        g.DrawPictureF(icon->Image(), QRectF(0, 0, icon->Width(), icon->Height()),
                       QRectF(X0 + 212, c.Doy + 0.45 * c.ypix, icon->Width(), icon->Height()));
    Text(g, QStringLiteral("Make sure that the Illuminant is WITHIN the primaries' triangle!"), X0,
         c.Doy + 1.17 * c.ypix);

    // Rows: never bold, whatever the legend's bold setting says.
    TextStyle(g, GV::fontGrLegend, GV::FS_GrLegend, false);
    const double tx = X0 + 0.5 * c.xpix, mx = tx - 13;
    if (!NoTemplate(scene)) {
        Oval(g, mx, c.Doy + 7, 10, 10, kTemplateColour, Qt::black);
        Text(g, QStringLiteral("Template"), tx, c.Doy + 12);
    }
    Oval(g, mx, c.Doy + 32, 6, 6, kCurrentColour, Qt::black);
    Text(g, QStringLiteral("Current space"), tx, c.Doy + 37);
    const int d = scene.graphicData;
    // graphicData picks the reference set: 1 to 3 are the ColorChecker variants, 4 to 11 the CMYK
    // sets and 12 the Planckian locus. The reference row is the last one, so returning here loses
    // nothing else.
    if (d < 1 || d > 12)
        return;  // no reference data shown
    if (d == 12) {
        // A short red bar, the sample of a line: 6 x 1 with a 1-pixel outline.
        QPainter& p = g.Painter();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(kReferenceColour, 1));
        p.setBrush(kReferenceColour);
        p.drawRect(QRectF(mx - 3, c.Doy + 57 - 0.5, 6, 1));
    } else {
        Oval(g, mx, c.Doy + 57, 4, 4, kReferenceColour);
    }
    // A CMYK set's row is d - 4, so 7 reads row 3. When the name table is too short for it the
    // text stays empty, though the sample dot is already drawn.
    QString name;
    if (d == 1)
        name = QStringLiteral("ColorChecker (C)");
    else if (d == 2)
        name = QStringLiteral("ColorChecker (D50)");
    else if (d == 3)
        name = QStringLiteral("ColorChecker (D65)");
    else if (d >= 4 && d <= 11 && d - 4 <= GV::CMYKdataName.ubound(0))
        name = GV::CMYKdataName(d - 4);
    else if (d == 12)
        name = QStringLiteral("Planckian locus");
    Text(g, name, tx, c.Doy + 62);
}

void drawHorseshoe(framework::Graphics& g, const CieGeometry& c) {
    g.SetForeColor(Qt::black);
    QPolygon locus;
    // Up to 45 points are taken, fewer if the table is shorter. The polygon joins the last point
    // to the first, which draws the straight edge between the two ends of the spectrum locus.
    for (int i = 0; i <= 44 && i <= GV::CIEdata.ubound(1); ++i)
        locus << CieTruncated(c, GV::CIEdata(0, i), GV::CIEdata(1, i));
    if (locus.size() > 1)
        ClosedOutline(g, locus, true);
}

void drawCIE(framework::Graphics& g, const CieGeometry& c, const DiagramScene& scene) {
    drawHorseshoe(g, c);
    const int d = scene.graphicData;
    if (d == 12) {
        g.SetForeColor(kReferenceColour);
        g.SetPenWidth(1);
        const int half = text::RoundToInt32(1 / 2.0);  // the pen's half width, 1
        // The shorter of the two tables sets the end, so neither is read past its bound.
        const int n = std::min(GV::PlanckX.ubound(0), GV::PlanckY.ubound(0));
        QPoint previous;
        for (int i = 0; i <= n; ++i) {
            const QPoint p = CieRounded(c, GV::PlanckX(i), GV::PlanckY(i)) - QPoint(half, half);
            if (i > 0)
                Seg(g, previous.x(), previous.y(), p.x(), p.y());
            previous = p;
        }
    }
    g.SetPenWidth(1);

    const SpaceTemplates* t = scene.templates;
    // The range test is still needed after NoTemplate, which lets negative rows through.
    if (t && !NoTemplate(scene) && scene.templateRow >= 0 && scene.templateRow <= t->spaceStr.ubound(0)) {
        const int P = t->spacePrimary(scene.templateRow), W = t->space_illum(scene.templateRow);
        g.SetForeColor(kTemplateColour);
        QPolygon tri;
        for (int j = 0; j < 3; ++j)
            tri << CieRounded(c, t->primary(P, j, 0), t->primary(P, j, 1));
        ClosedOutline(g, tri, true);
        // The markers follow the outline so that they cover its corners.
        for (const QPoint& p : tri)
            Oval(g, p.x(), p.y(), 10, 10, kTemplateColour, Qt::black);
        const QPoint w = CieRounded(c, t->illumin(W, 0), t->illumin(W, 1));
        Oval(g, w.x(), w.y(), 10, 10, kTemplateColour, Qt::black);
    }

    g.SetForeColor(Qt::black);
    QPolygon tri;
    bool usable = true;
    for (int j = 0; j < 3; ++j) {
        const double x = scene.primaries[j][0], y = scene.primaries[j][1];
        // One bad corner suppresses the whole triangle, but its point is still appended. That
        // keeps tri[j] in step with primaries[j] for the loop below, which marks the corners that
        // are usable.
        usable = usable && Usable(x, y);
        tri << CieRounded(c, x, y);
    }
    ClosedOutline(g, tri, usable);
    for (int j = 0; j < 3; ++j)
        if (Usable(scene.primaries[j][0], scene.primaries[j][1]))
            Oval(g, tri[j].x(), tri[j].y(), 6, 6, kCurrentColour, Qt::black);
    if (Usable(scene.white[0], scene.white[1])) {
        const QPoint w = CieRounded(c, scene.white[0], scene.white[1]);
        Oval(g, w.x(), w.y(), 6, 6, kCurrentColour, Qt::black);
    }

    if (d > 3 && d < 12) {
        const int s = d - 4;
        QPolygon hex;
        for (int l = 0; l <= 5; ++l)
            hex << CieRoundedF(c, GV::CMYKdata(0, l, s), GV::CMYKdata(1, l, s));
        g.SetPenWidth(1);
        ClosedOutline(g, hex, true);  // black, as the current space left it
        for (const QPoint& p : hex)
            Oval(g, p.x(), p.y(), 4, 4, kReferenceColour);
    } else if (d > 0 && d < 4) {
        const int k = d - 1;
        // Columns 0 to 17 are drawn as dots. Column 18 is set apart as a cross, 4 pixels to each
        // side of its centre.
        for (int i = 0; i <= 17; ++i) {
            const QPoint p = CieRoundedF(c, GV::Macbeth(k, 0, i), GV::Macbeth(k, 1, i));
            Oval(g, p.x(), p.y(), 4, 4, kReferenceColour);
        }
        g.SetForeColor(kReferenceColour);
        const QPoint w = CieRoundedF(c, GV::Macbeth(k, 0, 18), GV::Macbeth(k, 1, 18));
        Seg(g, w.x() - 4, w.y(), w.x() + 4, w.y());
        Seg(g, w.x(), w.y() + 4, w.x(), w.y() - 4);
    }
}

// ---- gamma diagram ---------------------------------------------------------

void drawGammaAxes(framework::Graphics& g, int width, int height, const GammaGeometry& c) {
    g.SetForeColor(QColor(0xFF, 0xFF, 0xFF));
    g.FillRect(0, 0, width, height);
    const int X0i = c.sBorder + c.D_ox;
    const double X0 = X0i, Ym = c.D_oy + c.y_pix / 2.0, Yb = c.y_pix + c.D_oy;
    g.SetForeColor(kShadeColour);
    // Shades the half where the output is negative, starting one pixel inside both axes so that
    // their lines stay clear.
    g.FillRectF(X0 + 1, Ym + 1, c.DWidth - c.D_ox - 1, c.y_pix / 2.0 - 1);

    g.SetForeColor(kFrameColour);
    const double xint = c.x_int, yint = c.y_int;
    // The input axis runs at mid-height, where the output is 0, and starts 8 pixels left of the
    // other axis. That stub serves as the tick for 0, so the two loops for the long output ticks
    // skip i = 5.
    Seg(g, X0 - 8, Ym, X0 + c.x_pix, Ym);
    Seg(g, X0, Yb, X0, c.D_oy);
    for (int i = 1; i <= 5; ++i) {
        const double x = X0 + i * xint - xint / 2;
        Seg(g, x, Ym, x, Ym + 5);
    }
    for (int i = 1; i <= 10; ++i) {
        const double y = Yb - i * yint + yint / 2;
        Seg(g, X0, y, X0 - 5, y);
    }
    for (int i = 1; i <= 5; ++i)
        Seg(g, X0 + i * xint, Ym, X0 + i * xint, Ym + 8);
    for (int i = 6; i <= 10; ++i)
        Seg(g, X0, Yb - i * yint, X0 - 8, Yb - i * yint);
    for (int i = 0; i <= 4; ++i)
        Seg(g, X0, Yb - i * yint, X0 - 8, Yb - i * yint);

    TextStyle(g, GV::fontGrScale, GV::FS_GrScale, GV::FW_GrScale);
    const GammaScale scale = GammaScaleTexts(c);
    for (int i = 1; i <= 5; ++i)
        Text(g, scale.input[static_cast<size_t>(i - 1)], X0 + i * xint - 7, Ym + 21);
    for (int i = 0; i <= 10; ++i)
        Text(g, scale.output[static_cast<size_t>(i)], X0 - 27, Yb - i * yint + 4);
    TextStyle(g, GV::fontGrAxis, GV::FS_GrAxis, GV::FW_GrAxis);
    Text(g, QStringLiteral("in (R,G,B)"), X0 + 3.75 * xint, Ym - 6);
    Text(g, QStringLiteral("out"), X0 + 7, Yb - 9.75 * yint + 3);
    Text(g, QStringLiteral("(R',G',B')"), X0 + 7, Yb - 9.25 * yint + 3);
}

namespace {

// The cross is centred on X - 13, over the legend's dot, and marks a detailed curve that DrawSet
// leaves out because its g is 0. It changes ForeColor, so text drawn next must set its own.
void RedCross(framework::Graphics& g, double X, double Y) {
    g.SetForeColor(kReferenceColour);
    Seg(g, X - 18, Y - 5, X - 8, Y + 5);
    Seg(g, X - 18, Y + 5, X - 8, Y - 5);
}

void Stroke(framework::Graphics& g, double X, double Y) {
    // Two adjacent 1-pixel lines make a stroke 2 pixels thick, in whatever ForeColor the caller
    // has set.
    Seg(g, X - 19, Y, X - 7, Y);
    Seg(g, X - 19, Y + 1, X - 7, Y + 1);
}

}  // namespace

void drawGammaLegend(framework::Graphics& g, const GammaGeometry& c, const DiagramScene& scene) {
    const double L = c.sBorder + c.D_ox;
    const double X = L + static_cast<double>(0.15f) * c.x_pix;
    TextStyle(g, GV::fontGrSmText, GV::FS_GrSmText, GV::FW_GrSmText);
    const double nx = L + 0.2 * c.x_pix, mid = c.D_oy + c.y_pix / 2.0;
    Text(g, QStringLiteral("Negative values will be clipped to zero."), nx, mid + 42);
    Text(g, QStringLiteral("Values over 255 will be clipped to 255."), nx, mid + 57);

    TextStyle(g, GV::fontGrLegend, GV::FS_GrLegend, false);
    const bool none = NoTemplate(scene);
    const SpaceTemplates* t = scene.templates;
    auto rowY = [&](double k) { return c.D_oy + k * c.y_pix; };
    // A gammaDisplay of 0 shows the simple curves, 1 the detailed ones and other values both.
    // DrawSet applies the same tests, so legend and plot must be changed together.
    if (scene.gammaDisplay != 0) {
        if (!none) {
            const double Y = rowY(0.8);
            Oval(g, X - 13, Y, 6, 6, kTemplateColour, kTemplateColour);
            g.SetForeColor(kFrameColour);
            Text(g, QStringLiteral("Template (detailed gamma)"), X, Y + 5);
            // The row is checked before it is used as an index. Column 1 is the value that becomes
            // g in drawGamma, so the cross appears exactly when the template's detailed dots are
            // missing.
            if (t && scene.templateRow >= 0 && scene.templateRow <= t->spaceGamma.ubound(0) &&
                t->gammaParam(t->spaceGamma(scene.templateRow), 1) == 0)
                RedCross(g, X, Y);
        }
        const double Y = rowY(0.85);
        Oval(g, X - 13, Y, 6, 6, kCurrentColour, kCurrentColour);
        g.SetForeColor(kFrameColour);
        Text(g, QStringLiteral("Current space (detailed gamma)"), X, Y + 5);
        if (scene.current.g == 0)
            RedCross(g, X, Y);
    }
    if (scene.gammaDisplay != 1) {
        if (!none) {
            const double Y = rowY(0.9);
            g.SetForeColor(kTemplateColour);
            Stroke(g, X, Y);
            g.SetForeColor(kFrameColour);
            Text(g, QStringLiteral("Template (simple gamma)"), X, Y + 5);
        }
        const double Y = rowY(0.95);
        g.SetForeColor(kCurrentColour);
        Stroke(g, X, Y);
        g.SetForeColor(kFrameColour);
        Text(g, QStringLiteral("Current space (simple gamma)"), X, Y + 5);
    }
}

namespace {

double Simple(const ToneCurve& k, double x) { return 255 * std::pow(x, k.e); }

double Detailed(const ToneCurve& k, double x) {
    // Below t the curve is a straight line; at t itself the power part applies. With a = 0.055, g
    // = 1/2.4, s = 12.92 and t = 0.0031308, an input of 0.002 gives about 6.6 and 0.5 gives about
    // 187.5.
    if (k.t > x)
        return 255 * k.s * x;
    return 255 * ((1 + k.a) * std::pow(x, k.g) - k.a);
}

void DrawSet(framework::Graphics& g, const GammaGeometry& c, const ToneCurve& k, const QColor& colour, double dot,
             int display) {
    g.SetForeColor(colour);
    for (int i = 0; i <= 49; ++i) {
        // Fifty steps of 0.02 cover 0 to 1. The simple curve joins both ends of each step, while
        // the detailed one puts a dot at the right end, so its first dot is at 0.02 and its last
        // at 1.
        const double x0 = i / (51.0 - 1), x1 = (i + 1) / (51.0 - 1);
        if (display != 1)
            Line(g, GammaPoint(c, x0, Simple(k, x0)), GammaPoint(c, x1, Simple(k, x1)));
        if (display != 0 && k.g != 0) {
            const QPointF p = GammaPoint(c, x1, Detailed(k, x1));
            Oval(g, p.x(), p.y(), dot, dot, colour, colour);
        }
    }
}

}  // namespace

void drawGamma(framework::Graphics& g, const GammaGeometry& c, const DiagramScene& scene) {
    const SpaceTemplates* t = scene.templates;
    if (t && !NoTemplate(scene) && scene.templateRow >= 0 && scene.templateRow <= t->spaceGamma.ubound(0)) {
        const int r = t->spaceGamma(scene.templateRow);
        // The columns are passed by position, so their order here has to match ToneCurve's.
        const ToneCurve k{t->gammaParam(r, 0), t->gammaParam(r, 1), t->gammaParam(r, 2), t->gammaParam(r, 3),
                          t->gammaParam(r, 4)};
        // The template goes first with dots 4 across. The current space follows with dots of 3, so
        // where the two curves coincide a rim of the template's colour can still show.
        DrawSet(g, c, k, kTemplateColour, 4, scene.gammaDisplay);
    }
    DrawSet(g, c, scene.current, kCurrentColour, 3, scene.gammaDisplay);
}

QImage PaintCIE(int width, int height, const CieGeometry& c, const DiagramScene& scene) {
    framework::Picture picture(width, height);
    // g refers to the local picture's own drawing surface, so it must not be kept after this
    // function; the image is taken once all three steps are done.
    framework::Graphics& g = picture.Graphics();
    drawCIEaxes(g, width, height, c);
    drawCIElegend(g, c, scene);
    drawCIE(g, c, scene);
    return picture.Image();
}

QImage PaintGamma(int width, int height, const GammaGeometry& c, const DiagramScene& scene) {
    framework::Picture picture(width, height);
    framework::Graphics& g = picture.Graphics();
    drawGammaAxes(g, width, height, c);
    drawGammaLegend(g, c, scene);
    drawGamma(g, c, scene);
    return picture.Image();
}

}  // namespace tools::custom_space
