// Draws the program's pictures: toolbar icons, button faces, the maker's
// logos, diagram backgrounds, spectrum strips and the splash image, each at
// the scales the program loads (1x, 2x, 3x), in one
// style: flat rounded tiles, a soft top light, white glyphs, the tessellated
// maker's mark. The chromaticity diagram and the spectrum strips are
// computed from the CIE 1931 colour-matching functions of the colour core.
//
//   tessara_draw_pictures <resources folder>
// writes <folder>/pictures/*.png, the BMP logo and <folder>/pictures.qrc.

#include "colour/data/reference_tables.h"
#include "colour/tm30_bin_colours.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Each picture is a closure that paints in 1x coordinates, paired in a job with its size and
// number of scales. The render step runs the closure once per scale on a painter already scaled to
// match, so vector shapes need no knowledge of the scale, while the pixel-by-pixel backgrounds
// read it back from the painter's transform and compute at device resolution. Colours of
// chromaticities and wavelengths go from XYZ through linear sRGB to the encoded value. The output
// folder and the list of written names are shared globals: the folder must be set before the first
// render, and the resource list is written from the names after the last.
constexpr double kPi = 3.14159265358979323846;

using Draw = std::function<void(QPainter&)>;  // draws in 1x coordinates

// One picture to make. The closure may run several times, once per scale, so it must draw the same
// thing each time and keep nothing between runs.
struct Job {
    QString name;
    int width, height;  // 1x size
    // The scale 0 case is drawn at 1x and loses its alpha when saved, so such a job should have an
    // opaque ground.
    int scales;         // 1, 2 or 3 representations; 0: one BMP file
    bool transparent;
    Draw draw;
};

// Set once by main before any rendering; render builds its file paths from it.
QString gOut;
// File names without a folder, in the order they were written. This order is also the order of the
// entries in the resource list.
QStringList gFiles;

// Runs the closure on a fresh image for each scale: a 235 x 235 job with three scales gives images
// 235, 470 and 705 pixels wide. A picture that cannot be saved ends the program at once, so the
// resource list is not rewritten after an incomplete run.
void render(const Job& job) {
    const int reps = job.scales == 0 ? 1 : job.scales;
    for (int s = 1; s <= reps; ++s) {
        QImage img(job.width * s, job.height * s, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it must be filled before anything is drawn over
        // it.
        img.fill(job.transparent ? Qt::transparent : Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Drawing code that needs device pixels recovers this factor from transform().m11(); it
        // must therefore be set before the closure runs.
        p.scale(s, s);
        job.draw(p);
        // The painter has to let go of the image before the image is replaced by its converted
        // copy or saved.
        p.end();
        QString file = job.name;
        if (job.scales == 0) {
            file += ".bmp";
            img = img.convertToFormat(QImage::Format_RGB888);
        } else {
            file += s == 1 ? QString(".png") : QString("@%1x.png").arg(s);
        }
        if (!img.save(gOut + "/pictures/" + file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            std::exit(1);
        }
        gFiles << file;
    }
}

// ---- colour from the CIE 1931 observer ------------------------------------

double compand(double c) {
    // The sRGB transfer curve, from linear light to the encoded value. Input outside 0..1 is
    // clamped first; linear 0.5 becomes about 0.735.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// Linear sRGB (D65) of XYZ.
void xyzToLinear(double X, double Y, double Z, double& r, double& g, double& b) {
    // The results are not limited to 0..1: a colour outside sRGB gives a negative component. The
    // callers deal with that in different ways, one by adding white, the other by cutting.
    r = 3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z;
    g = -0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z;
    b = 0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z;
}

// The displayable colour of a chromaticity: the brightest in-gamut colour
// of that hue, desaturated towards white where it lies outside sRGB.
QColor chromaticityColour(double x, double y) {
    // Divides by y, so the caller must keep y away from zero. The choice of Y = 1 does not show in
    // the result, as the brightest component is scaled to 1 below. For x = y = 1/3 the linear
    // values are about 1.205, 0.948 and 0.909, which end as 1, 0.787 and 0.754 before encoding.
    const double X = x / y, Y = 1.0, Z = (1 - x - y) / y;
    double r, g, b;
    xyzToLinear(X, Y, Z, r, g, b);
    const double lo = std::min({r, g, b});
    // Taking the negative minimum from all three adds the same amount to each, which moves the
    // colour toward white until its lowest component is 0. For example (-0.2, 0.6, 1.0) becomes
    // (0, 0.8, 1.2), and then (0, 0.67, 1) after the scaling.
    if (lo < 0) {
        r -= lo;
        g -= lo;
        b -= lo;
    }
    const double hi = std::max({r, g, b});
    // Guards the division for a colour whose components are all zero.
    if (hi > 0) {
        r /= hi;
        g /= hi;
        b /= hi;
    }
    return QColor::fromRgbF(float(compand(r)), float(compand(g)), float(compand(b)));
}

// The colour of a wavelength in 380..780 nm, fading at both ends.
QColor spectrumColour(double nm) {
    // The position in the table of 5 nm steps: 552 nm gives 34.4, so row 34 and row 35 are mixed
    // 0.6 to 0.4. Wavelengths outside the range take the end rows.
    const double pos = std::clamp((nm - 380.0) / 5.0, 0.0, 80.0);
    // The cap at 79 keeps row i + 1 inside the table: 780 nm gives position 80, which is read as
    // row 79 with t = 1, that is, row 80 itself.
    const int i = std::min(79, int(pos));
    const double t = pos - i;
    double xyz[3];
    for (int k = 0; k < 3; ++k)
        xyz[k] = colour::data::kCie1931Cmf5nm[i][k] * (1 - t) + colour::data::kCie1931Cmf5nm[i + 1][k] * t;
    double r, g, b;
    xyzToLinear(xyz[0], xyz[1], xyz[2], r, g, b);
    // Out-of-gamut parts are cut, so the ends stay violet and red.
    r = std::max(r, 0.0);
    g = std::max(g, 0.0);
    b = std::max(b, 0.0);
    const double hi = std::max({r, g, b});
    // The fade rises from 0.3 at 380 nm to 1 at 420 nm and falls from 1 at 700 nm to 0.3 at 780
    // nm; 400 nm and 740 nm both get 0.65. It acts on linear light, before the encoding.
    double fade = 1.0;
    if (nm < 420)
        fade = 0.3 + 0.7 * (nm - 380) / 40;
    else if (nm > 700)
        fade = 0.3 + 0.7 * (780 - nm) / 80;
    // Scaling to the largest component removes the observer's own change in brightness along the
    // spectrum, so between 420 and 700 nm the strongest component is always full.
    if (hi > 0) {
        r = r / hi * fade;
        g = g / hi * fade;
        b = b / hi * fade;
    }
    return QColor::fromRgbF(float(compand(r)), float(compand(g)), float(compand(b)));
}

// The spectral locus (380..700 nm) as chromaticities.
std::vector<QPointF> locus() {
    // Gives 65 points, as 64 steps of 5 nm lead from 380 to 700 nm. The curve is left open;
    // callers close it, and the closing line is the purple boundary.
    std::vector<QPointF> pts;
    for (int i = 0; i <= 64; ++i) {
        const double* c = colour::data::kCie1931Cmf5nm[i];
        const double s = c[0] + c[1] + c[2];
        pts.emplace_back(c[0] / s, c[1] / s);
    }
    return pts;
}

// ---- the style -------------------------------------------------------------

const QColor kInk(38, 50, 72);

// A rounded tile with a soft top light: the ground of every toolbar icon.
void tile(QPainter& p, const QColor& base) {
    // Laid out for a 32 x 32 icon. It must be drawn first, since it covers nearly the whole icon,
    // and it leaves the painter with no pen and with the shine as its brush.
    QLinearGradient g(0, 1, 0, 31);
    g.setColorAt(0, base.lighter(125));
    g.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(140), 0.8));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    QLinearGradient shine(0, 2, 0, 14);
    shine.setColorAt(0, QColor(255, 255, 255, 90));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(3, 3, 26, 12), 4.5, 4.5);
}

// The width is in 1x units and grows with the painter's scale, so strokes keep their proportion at
// 2x and 3x.
QPen glyphPen(double w = 2.0) { return QPen(Qt::white, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The maker's mark: seven hexagonal tesserae in the colours of a hue circle.
void mark(QPainter& p, QPointF c, double r) {
    // Corners lie at 30, 90, 150 ... degrees, so each hexagon stands on a point and has upright
    // sides to the left and right.
    auto hex = [](QPointF at, double rad) {
        QPolygonF poly;
        for (int k = 0; k < 6; ++k) {
            const double a = kPi / 6 + k * kPi / 3;
            poly << at + QPointF(rad * std::cos(a), rad * std::sin(a));
        }
        return poly;
    };
    // With a third of the radius per tessera the whole mark stays inside r: the outermost corners
    // lie about 2.6 tessera radii from the centre.
    const double t = r / 3.0;  // tessera radius
    // The distance between the centres of touching hexagons of radius t. They are drawn at 0.96 t,
    // and the white outline fills the narrow gap that leaves.
    const double d = t * std::sqrt(3.0);
    p.setPen(QPen(Qt::white, t * 0.18));
    p.setBrush(QColor(70, 84, 110));
    p.drawPolygon(hex(c, t * 0.96));
    for (int k = 0; k < 6; ++k) {
        const double a = k * kPi / 3;
        p.setBrush(QColor::fromHsvF(float(k / 6.0), 0.72f, 0.92f));
        p.drawPolygon(hex(c + QPointF(d * std::cos(a), d * std::sin(a)), t * 0.96));
    }
}

// Draws the name centred vertically in the box. With withMarkSpace the text starts 1.05 box
// heights in, which leaves a square at the left for the mark: 33.6 units for a box 32 high. The
// font stays set on the painter.
void wordmark(QPainter& p, const QRectF& box, double px, const QColor& ink, bool withMarkSpace) {
    QFont f("Liberation Sans");
    f.setPixelSize(int(px));
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 104);
    p.setFont(f);
    p.setPen(ink);
    QRectF r = box;
    if (withMarkSpace)
        r.setLeft(r.left() + box.height() * 1.05);
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, "ZELVARIN");
}

// ---- toolbar icons -----------------------------------------------------------

void iconCompare(QPainter& p) {
    tile(p, QColor(66, 110, 180));
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(QColor(235, 80, 80));
    p.drawRoundedRect(QRectF(6, 8, 12, 16), 2, 2);
    // The patches overlap from x = 14 to 18, so the one drawn second hides that part of the first.
    p.setBrush(QColor(80, 200, 110));
    p.drawRoundedRect(QRectF(14, 8, 12, 16), 2, 2);
    p.setPen(glyphPen(1.6));
    p.drawLine(QPointF(9, 27), QPointF(23, 27));
    p.drawLine(QPointF(20, 25), QPointF(23, 27));
}

void iconTables(QPainter& p) {
    tile(p, QColor(110, 118, 132));
    p.setPen(glyphPen(1.4));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRect(QRectF(7, 8, 18, 16));
    // The frame is 18 by 16, so lines at steps of 6 and 4 divide it evenly into three columns and
    // four rows.
    for (int i = 1; i < 3; ++i)
        p.drawLine(QPointF(7 + 6 * i, 8), QPointF(7 + 6 * i, 24));
    for (int j = 1; j < 4; ++j)
        p.drawLine(QPointF(7, 8 + 4 * j), QPointF(25, 8 + 4 * j));
}

// Draws the closed locus with the caller's pen. The box spans x from 0 to 0.8 and y from 0 to 0.9,
// with y turned over because the painter's y grows downward. In the box (40, 60, 150, 170) the
// chromaticity (0.4, 0.45) lands at (115, 145). The painter's brush is changed on return.
void horseshoe(QPainter& p, const QRectF& box, bool filled) {
    QPainterPath path;
    const auto pts = locus();
    for (size_t i = 0; i < pts.size(); ++i) {
        const QPointF q(box.left() + pts[i].x() / 0.8 * box.width(), box.bottom() - pts[i].y() / 0.9 * box.height());
        i ? path.lineTo(q) : path.moveTo(q);
    }
    path.closeSubpath();
    if (filled) {
        QLinearGradient g(box.topLeft(), box.bottomRight());
        g.setColorAt(0.0, QColor(90, 220, 120));
        g.setColorAt(0.5, QColor(240, 240, 200));
        g.setColorAt(1.0, QColor(230, 80, 90));
        p.setBrush(g);
    } else {
        p.setBrush(Qt::NoBrush);
    }
    p.drawPath(path);
}

void iconGraphicData(QPainter& p) {
    tile(p, QColor(56, 140, 140));
    p.setPen(glyphPen(1.5));
    horseshoe(p, QRectF(6, 5, 21, 23), true);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    for (QPointF d : {QPointF(13, 17), QPointF(17, 14), QPointF(15, 21), QPointF(19, 19)})
        p.drawEllipse(d, 1.3, 1.3);
}

void iconMunsell(QPainter& p) {
    tile(p, QColor(128, 96, 170));
    const QPointF c(16, 16);
    for (int k = 0; k < 10; ++k) {
        p.setPen(QPen(QColor(255, 255, 255, 180), 0.6));
        p.setBrush(QColor::fromHsvF(float(k / 10.0), 0.75f, 0.95f));
        // Qt counts pie angles in sixteenths of a degree, counter-clockwise from three o'clock;
        // wedge 3 starts at 108 degrees, given as 1728.
        p.drawPie(QRectF(5, 5, 22, 22), int(k * 36 * 16), 36 * 16);
    }
    // Drawn after the wedges so that it covers their meeting tips.
    p.setBrush(QColor(230, 230, 230));
    p.drawEllipse(c, 4.2, 4.2);
}

void iconCRI(QPainter& p) {
    tile(p, QColor(214, 150, 40));
    p.setPen(glyphPen(1.5));
    p.setBrush(QColor(255, 250, 215));
    QPainterPath bulb;
    bulb.addEllipse(QPointF(16, 14), 6.5, 6.5);
    p.drawPath(bulb);
    p.drawLine(QPointF(13.5, 21), QPointF(18.5, 21));
    p.drawLine(QPointF(14, 24), QPointF(18, 24));
    for (int k = 0; k < 5; ++k) {
        // The angles run from pi to 2 pi, which points upward because y grows downward: k = 2
        // gives the ray straight up, from (16, 5) to (16, 2).
        const double a = kPi + k * kPi / 4;
        p.drawLine(QPointF(16 + 9 * std::cos(a), 14 + 9 * std::sin(a)),
                   QPointF(16 + 12 * std::cos(a), 14 + 12 * std::sin(a)));
    }
}

void iconDensity(QPainter& p) {
    tile(p, QColor(90, 96, 110));
    for (int i = 0; i < 5; ++i) {
        // The greys are 250, 195, 140, 85 and 30. A sixth step would fall below zero, which is no
        // valid colour component.
        const int v = 250 - i * 55;
        p.setPen(QPen(Qt::white, 0.8));
        p.setBrush(QColor(v, v, v));
        p.drawRect(QRectF(5.5 + i * 4.2, 9, 4.2, 14));
    }
}

void iconFMI(QPainter& p) {
    tile(p, QColor(92, 62, 160));
    QRadialGradient g(QPointF(16, 16), 11);
    g.setColorAt(0, QColor(220, 255, 120));
    g.setColorAt(0.45, QColor(120, 230, 255, 200));
    // Full transparency at the gradient's radius, the same 11 as the ellipse below, lets the glow
    // end without a visible edge.
    g.setColorAt(1, QColor(120, 80, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 11, 11);
    p.setPen(glyphPen(1.3));
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        p.drawLine(QPointF(16 + 5 * std::cos(a), 16 + 5 * std::sin(a)), QPointF(16 + 9 * std::cos(a), 16 + 9 * std::sin(a)));
    }
}

void iconGraph(QPainter& p) {
    tile(p, QColor(48, 120, 190));
    p.setPen(glyphPen(1.4));
    p.drawLine(QPointF(7, 7), QPointF(7, 25));
    p.drawLine(QPointF(7, 25), QPointF(26, 25));
    QPainterPath curve;
    for (int i = 0; i <= 36; ++i) {
        const double x = 8 + i * 0.5;
        // A bell curve 13 units high about x = 17 with a small ripple on it. Subtracting moves the
        // curve up on the screen: at x = 17 y is about 8.4, against a base of 23.
        const double y = 23 - 13 * std::exp(-std::pow((x - 17) / 4.5, 2)) - 2 * std::sin(x / 2.0);
        i ? curve.lineTo(x, y) : curve.moveTo(x, y);
    }
    p.setPen(QPen(QColor(255, 235, 120), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve);
}

void iconISO3664(QPainter& p) {
    tile(p, QColor(150, 150, 158));
    p.setPen(glyphPen(1.4));
    p.setBrush(QColor(255, 255, 255, 50));
    QPolygonF booth;
    booth << QPointF(6, 8) << QPointF(26, 8) << QPointF(23, 25) << QPointF(9, 25);
    p.drawPolygon(booth);
    p.setBrush(QColor(255, 250, 220));
    p.drawRect(QRectF(10, 9.5, 12, 2.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRect(QRectF(12.5, 17, 7, 6));
}

void iconMI(QPainter& p) {
    tile(p, QColor(60, 150, 100));
    QPainterPath a, b;
    for (int i = 0; i <= 40; ++i) {
        const double x = 6 + i * 0.5;
        // Over the 20 units of x the first curve runs two full periods and the second three,
        // shifted by 0.4 radians, so they cross several times.
        const double ya = 18 - 7 * std::sin((x - 6) / 20 * 2 * kPi);
        const double yb = 18 - 5 * std::sin((x - 6) / 20 * 3 * kPi + 0.4);
        i ? a.lineTo(x, ya) : a.moveTo(x, ya);
        i ? b.lineTo(x, yb) : b.moveTo(x, yb);
    }
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(a);
    p.setPen(QPen(QColor(255, 220, 110), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(b);
}

void iconRAL(QPainter& p) {
    tile(p, QColor(190, 70, 60));
    const QPointF pivot(9, 25);
    for (int k = 0; k < 5; ++k) {
        // Each strip gets its own save and restore; otherwise the shifts and turns would add up
        // from one strip to the next.
        p.save();
        p.translate(pivot);
        p.rotate(-80 + k * 17);
        p.setPen(QPen(Qt::white, 0.9));
        p.setBrush(QColor::fromHsvF(float(0.02 + k * 0.15), 0.7f, 0.95f));
        p.drawRoundedRect(QRectF(-2, -19, 5.5, 19), 1.5, 1.5);
        p.restore();
    }
    p.setBrush(Qt::white);
    p.drawEllipse(pivot, 1.6, 1.6);
}

void iconWhiteness(QPainter& p) {
    tile(p, QColor(100, 150, 210));
    p.setPen(QPen(QColor(200, 215, 235), 1.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(8, 6, 14, 20), 1.5, 1.5);
    // The star is drawn twice, first wider in blue and then thinner in white, so a blue rim keeps
    // it visible where it lies on the white sheet.
    p.setPen(QPen(QColor(150, 200, 255), 1.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF s(22, 10);
    p.drawLine(s + QPointF(-4, 0), s + QPointF(4, 0));
    p.drawLine(s + QPointF(0, -4), s + QPointF(0, 4));
    p.setPen(QPen(Qt::white, 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(s + QPointF(-4, 0), s + QPointF(4, 0));
    p.drawLine(s + QPointF(0, -4), s + QPointF(0, 4));
}

void iconHelp(QPainter& p) {
    tile(p, QColor(70, 130, 200));
    p.setPen(glyphPen(1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 10, 10);
    QFont f("Liberation Sans");
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(6, 6, 20, 20), Qt::AlignCenter, "?");
}

// ---- button faces ------------------------------------------------------------

Draw face(QColor base, bool pending = false) {
    // The base colour and flag are captured by value, because the closure is run long after face
    // has returned.
    return [base, pending](QPainter& p) {
        // The device size divided by the scale gives back the 1x size, so one closure serves
        // buttons of any width: at 2x a 149-wide button has 298 pixels, and 298 / 2 = 149.
        const double w = p.device()->width() / p.transform().m11();
        const double h = p.device()->height() / p.transform().m22();
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, base.lighter(112));
        g.setColorAt(1, base.darker(108));
        p.setPen(QPen(base.darker(150), 1));
        p.setBrush(g);
        // The half-unit inset puts the one-unit border on whole pixels instead of spreading it
        // over two.
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1));
        p.drawLine(QPointF(3, 1.5), QPointF(w - 3, 1.5));
        // A pending face gets an extra pale layer over its upper half.
        if (pending) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 60));
            p.drawRoundedRect(QRectF(2, 2, w - 4, h / 2 - 2), 3, 3);
        }
    };
}

// ---- logos -------------------------------------------------------------------

void logoNoBack(QPainter& p) {
    mark(p, QPointF(16, 16), 14);
    wordmark(p, QRectF(0, 0, 180, 32), 21, kInk, true);
    QFont f("Liberation Sans");
    f.setPixelSize(7);
    // Must come after wordmark, which sets its own font on the painter.
    p.setFont(f);
    p.setPen(kInk);
    // Repeats the font that wordmark uses, only to measure the name; size, weight and spacing must
    // be changed in both places, or the sign will no longer sit at the end of the text.
    QFont w("Liberation Sans");
    w.setPixelSize(21);
    w.setBold(true);
    w.setLetterSpacing(QFont::PercentageSpacing, 104);
    const double end = 32 * 1.05 + QFontMetricsF(w).horizontalAdvance("ZELVARIN");
    // The limit of 172 keeps the sign inside the 180-wide picture if the installed font runs
    // wider.
    p.drawText(QPointF(std::min(end + 1, 172.0), 11), "\u00AE");
}

void iconClearBack(QPainter& p) { mark(p, QPointF(20, 20), 18); }

void logo600(QPainter& p) {
    p.fillRect(QRectF(0, 0, 1000, 200), Qt::white);
    mark(p, QPointF(100, 100), 88);
    wordmark(p, QRectF(0, 0, 1000, 200), 128, kInk, true);
}

// ---- diagram backgrounds ---------------------------------------------------------

void cieDim(QPainter& p) {
    // The background of the RGB vs RGB window's 316 x 355 diagram, lined up
    // with its scale: (0, 0) at pixel (32, 324), 360 pixels per unit of x and
    // of y. Inside the locus the displayable colour of each chromaticity,
    // dimmed so that data drawn on it stays legible.
    const int W = 316, H = 355;
    const double X0 = 32, Y0 = 324, unit = 360;
    const auto pts = locus();
    QPolygonF poly;
    for (const QPointF& c : pts)
        poly << QPointF(X0 + c.x() * unit, Y0 - c.y() * unit);
    // The colours are computed for real device pixels rather than enlarged from 1x: at 3x the
    // image is 948 x 1065.
    const double scale = p.transform().m11();
    const int n = int(W * scale), m = int(H * scale);
    QImage fill(n, m, QImage::Format_ARGB32_Premultiplied);
    fill.fill(Qt::transparent);
    for (int j = 0; j < m; ++j) {
        for (int i = 0; i < n; ++i) {
            // The inverse of the mapping used for the outline, taken at the pixel's centre. At 1x
            // pixel (152, 184) gives x = 0.335 and y = 0.388.
            const double x = ((i + 0.5) / scale - X0) / unit;
            const double y = (Y0 - (j + 0.5) / scale) / unit;
            // chromaticityColour divides by y, and the rows below the diagram's zero line have a
            // negative y.
            if (y <= 0.001)
                continue;
            QColor c = chromaticityColour(x, y);
            c.setHsvF(c.hsvHueF(), c.hsvSaturationF() * 0.8f, c.valueF() * 0.86f);
            fill.setPixelColor(i, j, c);
        }
    }
    QPainterPath clip;
    clip.addPolygon(poly);
    clip.closeSubpath();
    p.save();
    // The clip must be set while the scale still applies. The reset that follows lets the image,
    // already in device pixels, be drawn one to one, and the clip keeps its place on the device.
    p.setClipPath(clip);
    p.resetTransform();
    p.drawImage(0, 0, fill);
    p.restore();
    // The outline is drawn after the restore, with the scale back and the clip gone, so the outer
    // half of the stroke is not cut away.
    p.setPen(QPen(QColor(90, 90, 90), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
}

// The background of the report colour vector graphic: the 16 hue-angle bins
// as wedges about the centre, bin k from 22.5 k to 22.5 (k + 1) degrees
// counter-clockwise from the +a' axis, each in the report bin colour mixed
// half with white, over the whole square.
void cvgReportBackground(QPainter& p, double size) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);  // no seams between the wedges
    p.setPen(Qt::NoPen);
    // The corners lie about 0.71 of the side from the centre, so a radius of one whole side covers
    // them.
    const double r = size;  // beyond the corners
    const QRectF all(size / 2 - r, size / 2 - r, 2 * r, 2 * r);
    for (int k = 0; k < 16; ++k) {
        const colour::BinColour& c = colour::kTm30ReportBinColours[static_cast<size_t>(k)];
        // The mean with 255 is the half mix with white: a component of 100 becomes 177.
        p.setBrush(QColor((c.r + 255) / 2, (c.g + 255) / 2, (c.b + 255) / 2));
        // In sixteenths of a degree one bin is exactly 360 units, so no rounding opens gaps
        // between wedges; bin 3 starts at 1080, which is 67.5 degrees.
        p.drawPie(all, int(k * 22.5 * 16), int(22.5 * 16));
    }
    p.restore();
}

// A plain chromatic backdrop of a colour plane (a*b*, a'b' or the colour
// vector graphic): the hue of each direction around the plane's zero point,
// paler towards it, without lines or text, for the graphs to draw their own
// grids and labels over. (cx, cy) is the zero point in the backdrop.
void chromaticBackdrop(QPainter& p, double w, double h, double cx, double cy, double reach) {
    // As in cieDim, the image is built at device resolution and drawn later with the transform
    // reset, so that it is not scaled a second time.
    const double scale = p.transform().m11();
    const int pw = int(w * scale), ph = int(h * scale);
    QImage img(pw, ph, QImage::Format_RGB32);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const double dx = (x + 0.5) / scale - cx, dy = cy - (y + 0.5) / scale;
            // CIELAB a* to the right (red), b* up (yellow).
            double hue = std::atan2(dy, dx) / (2 * M_PI);
            // atan2 gives half a turn to either side of zero; the negative half is moved up so
            // that the hue runs from 0 to 1.
            if (hue < 0)
                hue += 1.0;
            // Saturation grows in proportion to the distance and stays at 0.28 from reach outward;
            // halfway there it is 0.14.
            const double sat = std::min(1.0, std::hypot(dx, dy) / reach) * 0.28;
            // Shifts and slightly narrows the circle of hues to suit the axes: the direction to
            // the right gets hue 0.97, a red, and straight up gets 0.20, a yellow.
            img.setPixelColor(x, y, QColor::fromHsvF(float(std::fmod(hue * 0.92 + 0.97, 1.0)), float(sat), 1.0f));
        }
    p.save();
    p.resetTransform();
    p.drawImage(0, 0, img);
    p.restore();
}

void spectrumStrip(QPainter& p, double w, double h) {
    const double scale = p.transform().m11();
    // One column per device pixel, coloured for the wavelength at its centre. At a width of 400 a
    // column covers 1 nm and the first stands for 380.5 nm.
    for (int i = 0; i < int(w * scale); ++i) {
        const double nm = 380 + 400.0 * (i + 0.5) / (w * scale);
        // The extra 0.01 lets neighbouring columns overlap a little, so that antialiasing leaves
        // no fine lines between them.
        p.fillRect(QRectF(i / scale, 0, 1 / scale + 0.01, h), spectrumColour(nm));
    }
}

// ---- splash ------------------------------------------------------

void splash(QPainter& p) {
    // These must match the size given for the splash in the job table, since the layout below uses
    // fixed positions.
    const double W = 560, H = 427;
    QLinearGradient bg(0, 0, 0, H);
    bg.setColorAt(0, QColor(26, 36, 58));
    bg.setColorAt(1, QColor(14, 20, 34));
    p.fillRect(QRectF(0, 0, W, H), bg);
    // A mosaic of tesserae, in the hues of the spectrum, fading to the left.
    const double t = 17;
    const double d = t * std::sqrt(3.0);
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 16; ++col) {
            // A honeycomb: rows lie 1.5 radii apart and odd rows are shifted by half a column.
            const QPointF at(250 + col * d + (row % 2) * d / 2, 10 + row * t * 1.5);
            // Strength rises from x = 240 to 470 and falls off above and below y = 150. A tessera
            // centred at (355, 150) gets 0.5 and so an opacity of 0.575; those at 0.02 or less are
            // left out.
            const double fade = std::clamp((at.x() - 240) / 230.0, 0.0, 1.0) *
                                std::clamp(1.0 - std::abs(at.y() - 150) / 190.0, 0.0, 1.0);
            if (fade <= 0.02)
                continue;
            QPolygonF hex;
            for (int k = 0; k < 6; ++k) {
                const double a = kPi / 6 + k * kPi / 3;
                hex << at + QPointF(t * 0.92 * std::cos(a), t * 0.92 * std::sin(a));
            }
            // The remainder keeps the wavelength from 420 up to 680 nm, where spectrumColour does
            // not dim. Column 15 of row 11 gives 538, remainder 18, so 438 nm.
            QColor c = spectrumColour(420 + std::fmod(col * 19.0 + row * 23.0, 260.0));
            c.setAlphaF(float(0.25 + 0.65 * fade));
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawPolygon(hex);
        }
    }
    // The chromaticity diagram's outline as a quiet emblem.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.4));
    horseshoe(p, QRectF(40, 60, 150, 170), false);
    mark(p, QPointF(64, 292), 22);
    QFont big("Liberation Sans");
    big.setPixelSize(40);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QPointF(96, 306), "Tessara");
    QFont small("Liberation Sans");
    small.setPixelSize(14);
    p.setFont(small);
    p.setPen(QColor(190, 200, 220));
    p.drawText(QPointF(98, 330), "Colour-science workbench");
    p.drawText(QPointF(40, 395), "ZELVARIN");
    // The version is part of the painted image, so a new one shows only after the pictures are
    // drawn again.
    p.drawText(QRectF(0, 380, W - 30, 20), Qt::AlignRight | Qt::AlignVCenter, "Version 6.0.7");
    p.fillRect(QRectF(0, H - 6, W, 6), QColor(60, 110, 190));
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this when the application object is constructed, so it must be set first. It lets
    // the tool run without a display, while the application object is still there for drawing
    // text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessara_draw_pictures <resources folder>\n");
        return 2;
    }
    // From here on render can be called; it relies on both the path and the folder made next.
    gOut = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(gOut + "/pictures");

    // Each row gives name, 1x width and height, scales, transparency and closure. The button faces
    // adapt to the size given; the other drawings hold fixed coordinates, so a size changed here
    // needs the same change in the drawing.
    const std::vector<Job> jobs{
        {"gray_149x21", 149, 21, 2, true, face(QColor(192, 192, 192))},
        {"white_149x21", 149, 21, 2, true, face(QColor(250, 250, 250))},
        {"yellow_149x21", 149, 21, 2, true, face(QColor(255, 226, 90))},
        {"gray_39x21", 39, 21, 2, true, face(QColor(192, 192, 192))},
        {"white_39x21", 39, 21, 2, true, face(QColor(250, 250, 250))},
        {"yellow_39x21", 39, 21, 2, true, face(QColor(255, 226, 90))},
        {"orange_39x21", 39, 21, 2, true, face(QColor(255, 160, 60))},
        {"gray_45x21", 45, 21, 2, true, face(QColor(192, 192, 192))},
        {"red_45x21", 45, 21, 2, true, face(QColor(230, 60, 50), true)},
        {"Compare_Icon", 32, 32, 2, true, iconCompare},
        {"CRI_Icon", 32, 32, 2, true, iconCRI},
        {"Density_Icon", 32, 32, 2, true, iconDensity},
        {"FMI_Icon", 32, 32, 2, true, iconFMI},
        {"GraphicData_Icon", 32, 32, 2, true, iconGraphicData},
        {"Graph_Icon", 32, 32, 2, true, iconGraph},
        {"Help_Icon", 32, 32, 2, true, iconHelp},
        {"ISO3664_Icon", 32, 32, 2, true, iconISO3664},
        {"MI_Icon", 32, 32, 2, true, iconMI},
        {"Munsell_Icon", 32, 32, 3, true, iconMunsell},
        {"RALDesign_Icon", 32, 32, 2, true, iconRAL},
        {"Tables_Icon", 32, 32, 2, true, iconTables},
        {"Whiteness_Icon", 32, 32, 2, true, iconWhiteness},
        {"Zelvarin_icon_ClearBack", 40, 40, 3, true, iconClearBack},
        {"Zelvarin_logo_RTM_NoBack", 180, 32, 3, true, logoNoBack},
        {"Zelvarin_logo_600dpi", 1000, 200, 0, false, logo600},
        {"CIE1931_color_dim", 316, 355, 3, true, cieDim},
        {"CVGbackground", 1800, 1800, 1, false, [](QPainter& p) { cvgReportBackground(p, 1800); }},
        // The plot backdrops fill the plot frames of the CRI window's graphs.
        {"CVGcanvas", 235, 235, 3, false, [](QPainter& p) { chromaticBackdrop(p, 235, 235, 117.5, 117.5, 117.5); }},
        {"JabCanvas", 161, 161, 3, false, [](QPainter& p) { chromaticBackdrop(p, 161, 161, 80, 80, 80); }},
        {"LabCanvas", 161, 181, 3, false, [](QPainter& p) { chromaticBackdrop(p, 161, 181, 80, 100, 90); }},
        {"spectrum_sRGB", 400, 12, 1, false, [](QPainter& p) { spectrumStrip(p, 400, 12); }},
        {"spectrum_sRGB2X", 800, 24, 1, false, [](QPainter& p) { spectrumStrip(p, 800, 24); }},
        {"SplashImage", 560, 427, 3, false, splash},
    };
    // Runs before the resource list is opened, because it fills the names that list is written
    // from.
    for (const Job& job : jobs)
        render(job);
    // The report style previews are composed from real report pages by
    // tessara_draw_report_previews; they are listed here all the same.
    for (const char* name : {"TM3018_FullReport", "TM3018_IntermediateReport", "TM3018_SimpleReport"})
        gFiles << QString(name) + ".png" << QString(name) + "@2x.png" << QString(name) + "@3x.png";

    QFile qrc(gOut + "/pictures.qrc");
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return 1;
    QTextStream out(&qrc);
    out << "<!-- Written by tessara_draw_pictures. -->\n<RCC>\n  <qresource prefix=\"/pictures\">\n";
    // The alias leaves out the folder, since the prefix already supplies it:
    // pictures/Compare_Icon.png is loaded as :/pictures/Compare_Icon.png.
    for (const QString& f : gFiles)
        out << "    <file alias=\"" << f << "\">pictures/" << f << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
    // The count includes the nine preview names, which are listed but not drawn here.
    std::printf("%lld files\n", static_cast<long long>(gFiles.size()));
    return 0;
}
