// The chromaticity diagram: the canvas w2 and its cached picture, its layers
// (scale, legend, spectrum locus, content) and the mouse input of a side's
// chromaticity. The printed page uses the same layers (window1_print.cpp).
//
// w2Pict is the diagram composed: its kept base (w2Base_) with the content
// over it. A paint brings it up to date, drawing the content again only over
// the marks that moved when nothing else changed, and copies it; right after
// a pointer move it first stamps the pointer's read-out into it instead.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/fonts.h"
#include "framework/user_prompt.h"
#include "framework/rgb_colour.h"
#include "shell/pictures.h"
#include "tools/rgb_vs_rgb/window1_diagram_drawing.h"
#include "tools/rgb_vs_rgb/window1_guards.h"

#include <QPicture>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

using namespace diagram;

namespace {

using framework::RgbColour;

// The dim setting read as on or off: any value but 0 dims the diagram.
bool dimmed() { return GV::DIMmode != 0; }

bool validRow(int row, int ubound) { return row >= 0 && row <= ubound; }

}  // namespace

// ---- the canvas ----------------------------------------------------------------

void Window1::w2_Open() {
    w2().SetLeft(239);
    w2().SetTop(static_cast<int>(34 - 2 * GV::SM_CYshift));
    Dox = 16;
    Doy = 18;
    DW = 286;
    sb = 16;
    xmin = 0;
    ymin = 0;
    xrange = 0.75f;
    yrange = 0.85f;
    xint = 36;
    yint = 36;
    pixpx = 360;
    pixpy = 360;
    xpix = 270;
    ypix = 306;
    for (int c = 0; c <= 6; ++c)
        GV::drawdata(0, c) = 0;
    for (int row = 1; row <= 2; ++row) {
        GV::drawdata(row, 0) = static_cast<float>(row == 1 ? GV::space1ID : GV::space2ID);
        GV::drawdata(row, 1) = static_cast<float>(row == 1 ? GV::illuminantID1 : GV::illuminantID2);
        GV::drawdata(row, 2) = 0;
        GV::drawdata(row, 3) = 0.05f;
        GV::drawdata(row, 4) = 0.05f;
        GV::drawdata(row, 5) = 158;
        GV::drawdata(row, 6) = 180;
    }
    w2().SetHelpTag(QStringLiteral("If Mouse input is enabled, click to select a color.\nRight-click to select the other side."));
    w2().SetDoubleBuffer(true);
    // The diagram's picture covers the canvas: the window need not draw beneath.
    w2().SetTransparent(false);
}

void Window1::w2_Paint(QPainter& g, const QRect&) {
    if (w2Pict.isNull() || !ShowMousePos) {
        // No layer's failure leaves the paint: what was drawn until then shows.
        try {
            // The layers below the content are drawn again only when what
            // they show changed; a step that moves the marks starts from them.
            DiagramBaseInputs inputs = diagramBaseInputs();
            if (w2Base_.isNull() || !(inputs == w2BaseDrawn_)) {
                w2Base_ = QImage();
                w2Content_ = {};
                drawAxes();
                drawLegend();
                // The spectrum locus in the dim diagram (or where the coloured
                // background could not be had), before the content.
                if (dimmed() || backgroundMissing_)
                    drawHorseshoe();
                w2Base_ = w2Pict;
                w2BaseDrawn_ = std::move(inputs);
            }
            composeDiagram();
        } catch (...) {
        }
    } else {
        stampMousePos();
    }
    if (!w2Pict.isNull())
        w2().ShowPicture(g, w2Pict);
}

Window1::DiagramContent Window1::diagramContent() {
    // Recorded as drawing commands: two recordings that are the same draw
    // the same pixels, whatever tables and modes they come from.
    const auto record = [this](ContentPart part, QRect* area) {
        QPicture picture;
        {
            QPainter g(&picture);
            Prepare(g);
            drawContentOn(g, false, part);
        }
        if (area)
            // With room for the outlines' rounding.
            *area = picture.boundingRect().isValid() ? picture.boundingRect().adjusted(-3, -3, 3, 3) : QRect();
        return QByteArray(picture.data(), static_cast<qsizetype>(picture.size()));
    };
    DiagramContent c;
    c.withoutMarks = record(ContentPart::WithoutMarks, nullptr);
    c.marks[0] = record(ContentPart::Mark1, &c.markAreas[0]);
    c.marks[1] = record(ContentPart::Mark2, &c.markAreas[1]);
    c.valid = true;
    return c;
}

QRegion Window1::diagramStale(const DiagramContent& now) const {
    const QRect whole(0, 0, w2().Width(), w2().Height());
    const DiagramContent& was = w2Content_;
    if (!was.valid || !now.valid || w2Pict.isNull() || w2Pict.size() != whole.size() || was.withoutMarks != now.withoutMarks)
        return whole;
    QRegion stale;
    for (size_t side = 0; side < 2; ++side)
        if (was.marks[side] != now.marks[side])
            stale += QRegion(was.markAreas[side]) + now.markAreas[side];
    return stale & whole;
}

void Window1::composeDiagram() {
    DiagramContent now = diagramContent();
    const QRegion stale = diagramStale(now);
    // Until the drawing is done, w2Pict is to be composed whole again.
    w2Content_ = {};
    if (stale == QRegion(0, 0, w2().Width(), w2().Height())) {
        w2Pict = w2Base_;
        QPainter content(&w2Pict);
        Prepare(content);
        drawContentOn(content, false);
    } else if (!stale.isEmpty()) {
        // Where a mark was or is, the base and every part of the content
        // above it are drawn again in their order, clipped to those areas.
        QPainter content(&w2Pict);
        Prepare(content);
        content.setClipRegion(stale);
        content.drawImage(QPoint(0, 0), w2Base_);
        drawContentOn(content, false);
    }
    w2Content_ = std::move(now);
}

void Window1::invalidateDiagram() {
    // A pointer read-out waiting to be stamped, or a base to be drawn again,
    // asks for the whole canvas, as does content that changed beyond the marks
    // (and content that cannot be drawn: the paint shows what it can).
    QRegion stale;
    try {
        if (ShowMousePos || w2Pict.isNull() || w2Base_.isNull() || !(diagramBaseInputs() == w2BaseDrawn_))
            stale = QRect(0, 0, w2().Width(), w2().Height());
        else
            stale = diagramStale(diagramContent());
    } catch (...) {
        stale = QRect(0, 0, w2().Width(), w2().Height());
    }
    if (!stale.isEmpty())
        w2().Widget()->update(stale);
}

void Window1::stampMousePos() {
    // The next paint without a read-out composes the picture whole again.
    w2Content_ = {};
    QPainter g(&w2Pict);
    Prepare(g);
    const double X0 = static_cast<double>(Dox + sb);
    g.fillRect(QRectF(X0 + 5.8 * xint, Doy + 2.67 * yint, 1.5 * xint, yint), kWhite);
    const bool clip = GV::PrefRGBvsRGB_clipXYZ == QLatin1String("1");
    const auto line = [&](int k, const char* name) {
        const double v = xyMousePos[static_cast<size_t>(k)];
        if (v < 0 && clip)
            gStr = QString::fromLatin1(name) + QStringLiteral(": 0 (clip)");
        else
            gStr = QString::fromLatin1(name) + QStringLiteral(": ") + text::Format(v, u"-#.000");
        Text(g, gStr, X0 + 6 * xint, Doy + (k == 0 ? 3.0 : 3.5) * yint, kBlack, GV::fontGrSmText, 10, GV::FW_GrSmText);
    };
    line(0, "x");
    line(1, "y");
    ShowMousePos = false;
}

void Window1::w2_MouseMove(int x, int y) {
    xyMousePos[0] = static_cast<double>(x - Dox - sb) / pixpx + xmin;
    xyMousePos[1] = ymin - static_cast<double>(y - Doy - ypix) / pixpy;
    ShowMousePos = true;
    w2().Invalidate();
}

void Window1::w2_MouseExit() { w2().Invalidate(); }

void Window1::w2_MouseUp(int, int) { w2().Invalidate(); }

bool Window1::w2_ConstructContextualMenu(framework::MenuItem&, int, int) { return true; }

Window1::DiagramBaseInputs Window1::diagramBaseInputs() const {
    DiagramBaseInputs in;
    in.W = w2().Width();
    in.H = w2().Height();
    in.dim = dimmed();
    in.grColor = GV::grColor;
    if (!in.dim)
        if (const shell::pictures::Picture background = shell::pictures::CIE1931_color_dim())
            in.background = background->Image().cacheKey();
    if (const shell::pictures::Picture icon = shell::pictures::Zelvarin_icon_ClearBack())
        in.icon = icon->Image().cacheKey();
    in.Dox = Dox;
    in.Doy = Doy;
    in.sb = sb;
    in.xpix = xpix;
    in.ypix = ypix;
    in.pixpx = pixpx;
    in.pixpy = pixpy;
    in.xint = xint;
    in.yint = yint;
    in.xmin = xmin;
    in.ymin = ymin;
    in.xrange = xrange;
    in.yrange = yrange;
    const auto font = [](const QString& name, int size, bool bold) { return framework::ProgramFont(name, size, bold).key(); };
    in.texts = {font(GV::fontGrScale, GV::FS_GrScale, GV::FW_GrScale), font(GV::fontGrAxis, GV::FS_GrAxis, GV::FW_GrAxis),
                font(GV::fontGrSmText, 10, GV::FW_GrSmText), font(GV::fontGrLegend, GV::FS_GrLegend, false),
                text::Format(0.5, u"#.0")};
    for (int side = 1; side <= 2; ++side) {
        const int mode = side == 1 ? GV::space1mode : GV::space2mode;
        const int id = side == 1 ? GV::space1ID : GV::space2ID;
        const int d = side == 1 ? GV::Deck1illuminant : GV::Deck2illuminant;
        in.texts << QString::number(mode)
                 << (mode == 0 ? (validRow(id, GV::spaceIDStr.ubound(0)) ? GV::spaceIDStr(id) : QString())
                               : (validRow(d, GV::illuminantIDStr.ubound(0)) ? GV::illuminantIDStr(d, 0) : QString()));
    }
    const int data = GV::graphicData;
    in.texts << QString::number(data)
             << (data >= 4 && data <= 11 && validRow(data - 4, GV::CMYKdataName.ubound(0)) ? GV::CMYKdataName(data - 4)
                                                                                           : QString());
    in.locus.reserve(90);
    for (int i = 0; i <= 44; ++i) {
        in.locus.push_back(GV::CIEdata(0, i));
        in.locus.push_back(GV::CIEdata(1, i));
    }
    return in;
}

// ---- the scale layer -----------------------------------------------------------

void Window1::drawAxes() {
    w2Pict = QImage(w2().Width(), w2().Height(), QImage::Format_RGB32);
    w2Pict.fill(kWhite);
    QPainter g(&w2Pict);
    Prepare(g);
    const int W = w2Pict.width(), H = w2Pict.height();
    backgroundMissing_ = false;
    if (dimmed()) {
        g.fillRect(0, 0, W, H, RgbColour(GV::grColor));
    } else {
        const shell::pictures::Picture background = shell::pictures::CIE1931_color_dim();
        if (background) {
            g.drawImage(QPoint(0, 0), background->Image());
        } else {
            // Without the coloured diagram the dim background stands in; the
            // content then outlines the spectrum locus on it.
            backgroundMissing_ = true;
            g.fillRect(0, 0, W, H, QColor(0xC0, 0xC0, 0xC0));
        }
    }
    g.setPen(QPen(kBlack, 1));
    g.drawRect(0, 0, W - 1, H - 1);
    drawScale(g, false);
}

void Window1::drawScale(QPainter& g, bool paper) {
    const double X0 = paper ? static_cast<double>(DoxP + sbp) : static_cast<double>(Dox + sb);
    const double Y0 = paper ? static_cast<double>(DoyP + ypixP) : static_cast<double>(Doy + ypix);
    const double top = paper ? DoyP : static_cast<double>(Doy);
    const double axis = paper ? xpixP : static_cast<double>(xpix);
    const double xi = paper ? xintP : xint, yi = paper ? yintP : yint;
    const double minor = paper ? static_cast<double>(5 * GrScale) : 5.0;
    const double major = paper ? static_cast<double>(8 * GrScale) : 8.0;
    const int minorX = paper ? 10 : 8, minorY = paper ? 10 : 9, majorX = paper ? 10 : 7, majorY = paper ? 10 : 8;

    Line(g, kAxisBlue, X0, Y0, X0 + axis, Y0);
    Line(g, kAxisBlue, X0, Y0, X0, top);
    for (int i = 1; i <= minorX; ++i)
        Line(g, kAxisBlue, X0 + (i - 0.5) * xi, Y0, X0 + (i - 0.5) * xi, Y0 + minor);
    for (int i = 1; i <= minorY; ++i)
        Line(g, kAxisBlue, X0, Y0 - (i - 0.5) * yi, X0 - minor, Y0 - (i - 0.5) * yi);
    for (int i = 1; i <= majorX; ++i)
        Line(g, kAxisBlue, X0 + i * xi, Y0, X0 + i * xi, Y0 + major);
    for (int i = 1; i <= majorY; ++i)
        Line(g, kAxisBlue, X0, Y0 - i * yi, X0 - major, Y0 - i * yi);

    if (!paper) {
        for (int i = 0; i <= 7; ++i)
            Text(g, text::Format(xmin + i * xrange / 7.5, u"#.0"), X0 + i * xi - 7, Y0 + 21, kAxisBlue, GV::fontGrScale,
                 GV::FS_GrScale, GV::FW_GrScale);
        for (int i = 0; i <= 8; ++i)
            Text(g, text::Format(ymin + i * yrange / 8.5, u"#.0"), X0 - 27, Y0 - i * yi + 4, kAxisBlue, GV::fontGrScale,
                 GV::FS_GrScale, GV::FW_GrScale);
        Text(g, QStringLiteral("x"), X0 + 7.5 * xi - 2, Y0 + 18, kAxisBlue, GV::fontGrAxis, GV::FS_GrAxis, GV::FW_GrAxis);
        Text(g, QStringLiteral("y"), X0 - 17, Y0 - 8.5 * yi + 2, kAxisBlue, GV::fontGrAxis, GV::FS_GrAxis, GV::FW_GrAxis);
        return;
    }
    const int ts = static_cast<int>(std::floor(static_cast<float>(GV::FS_GrScale) * GrScale));
    for (int i = 0; i <= 10; ++i) {
        Text(g, text::Format(xminP + i * xrangeP / 10.0, u"#.0"), X0 + i * xi - 0.65 * ts, Y0 + 1.9 * ts, kAxisBlue,
             GV::fontGrScale, ts, GV::FW_GrScale);
        Text(g, text::Format(yminP + i * yrangeP / 10.0, u"#.0"), X0 - 2.45 * ts, Y0 - i * yi + 0.3 * ts, kAxisBlue,
             GV::fontGrScale, ts, GV::FW_GrScale);
    }
    const int ta = static_cast<int>(std::floor(static_cast<float>(GV::FS_GrAxis) * GrScale));
    Text(g, QStringLiteral("x"), X0 + 9.5 * xi - 0.25 * ta, Y0 + 1.5 * ta, kAxisBlue, GV::fontGrAxis, ta, GV::FW_GrAxis);
    Text(g, QStringLiteral("y"), X0 - 1.5 * ta, Y0 - 9.5 * yi + 0.18 * ta, kAxisBlue, GV::fontGrAxis, ta, GV::FW_GrAxis);
}

// ---- the legend ----------------------------------------------------------------

void Window1::drawLegend() {
    QPainter g(&w2Pict);
    Prepare(g);
    drawLegendOn(g, false);
}

void Window1::drawLegendOn(QPainter& g, bool paper) {
    const double k = paper ? static_cast<double>(GrScale) : 1.0;
    const double X0 = paper ? static_cast<double>(DoxP + sbp) : static_cast<double>(Dox + sb);
    const double top = paper ? DoyP : static_cast<double>(Doy);
    const double xp = paper ? xpixP : static_cast<double>(xpix);
    const double yp = paper ? ypixP : static_cast<double>(ypix);
    const double xL = X0 + (paper ? 0.5 : 0.53) * xp;
    const double xS = xL - 13 * k;
    const double rows = paper ? 10 * k : 0;  // paper rows start 10 scaled units lower

    // The caption, the icon and the axes drawn once more.
    const int captionSize = paper ? static_cast<int>(std::floor(static_cast<float>(GV::FS_GrSmText) * GrScale)) : 10;
    if (paper)
        Text(g, QStringLiteral("CIE 1931, 2 deg."), X0 + 0.8 * xp, top + 0.95 * yp, kAxisBlue, GV::fontGrSmText, captionSize,
             GV::FW_GrSmText);
    else
        Text(g, QStringLiteral("CIE 1931, 2 deg."), X0 + 0.685 * xp, top + 0.955 * yp, kAxisBlue, GV::fontGrSmText,
             captionSize, GV::FW_GrSmText);
    if (!paper) {
        // A missing icon leaves its place empty.
        if (const shell::pictures::Picture icon = shell::pictures::Zelvarin_icon_ClearBack())
            g.drawImage(QPointF(X0 + 207, top + 0.815 * yp), icon->Image());
        Line(g, kAxisBlue, X0, top + yp, X0 + xp, top + yp);
        Line(g, kAxisBlue, X0, top + yp, X0, top);
    }

    // The two side entries.
    Box(g, xS, top + rows, 6 * k, 6 * k, kSide1Green, kBlack, 1);
    Box(g, xS, top + rows + 25 * k, 6 * k, 6 * k, kSide2Orange, kBlack, 1);
    const int entrySize = paper ? static_cast<int>(std::floor(static_cast<float>(GV::FS_GrLegend) * GrScale)) : GV::FS_GrLegend;
    const auto sideName = [](int side) -> QString {
        const int mode = side == 1 ? GV::space1mode : GV::space2mode;
        if (mode == 0) {
            const int id = side == 1 ? GV::space1ID : GV::space2ID;
            return validRow(id, GV::spaceIDStr.ubound(0)) ? GV::spaceIDStr(id) : QString();
        }
        const int d = side == 1 ? GV::Deck1illuminant : GV::Deck2illuminant;
        const QString white = validRow(d, GV::illuminantIDStr.ubound(0)) ? GV::illuminantIDStr(d, 0) : QString();
        return QStringLiteral("Deck #") + QString::number(side) + QStringLiteral(" (") + white + QStringLiteral(")");
    };
    Text(g, sideName(1), xL, top + rows + 5 * k, kAxisBlue, GV::fontGrLegend, entrySize, false);
    Text(g, sideName(2), xL, top + rows + 30 * k, kAxisBlue, GV::fontGrLegend, entrySize, false);

    // The data set shown, if any.
    const int data = GV::graphicData;
    QString name;
    if (data >= 1 && data <= 3)
        name = QStringList{QStringLiteral("ColorChecker (C)"), QStringLiteral("ColorChecker (D50)"),
                           QStringLiteral("ColorChecker (D65)")}[data - 1];
    else if (data >= 4 && data <= 11)
        name = validRow(data - 4, GV::CMYKdataName.ubound(0)) ? GV::CMYKdataName(data - 4) : QString();
    else if (data == 12)
        name = QStringLiteral("Planckian locus");
    else
        return;
    if (data == 12)
        Box(g, xS, top + rows + 50 * k, 6 * k, 1 * k, kRed, kRed, paper ? k : 1.0);
    else
        Dot(g, xS, top + rows + 50 * k, 4 * k, 4 * k, kRed, kRed, 0);
    Text(g, name, xL, top + rows + 55 * k, kAxisBlue, GV::fontGrLegend, entrySize, false);
}

// ---- the spectrum locus ----------------------------------------------------------

void Window1::drawHorseshoe() {
    QPainter g(&w2Pict);
    Prepare(g);
    drawLocusOn(g, false);
}

void Window1::drawLocusOn(QPainter& g, bool paper) {
    QPolygon points;
    for (int i = 0; i <= 44; ++i) {
        const float cx = GV::CIEdata(0, i), cy = GV::CIEdata(1, i);
        if (paper) {
            const float x = (cx - xminP) * pixpxP + (sbp + DoxP);
            const float y = (ypixP + DoyP) - (cy - yminP) * pixpyP;
            points << QPoint(static_cast<int>(x), static_cast<int>(y));
        } else {
            const float fx = (cx - xmin) * pixpx;
            const float fy = (cy - ymin) * pixpy;
            points << QPoint(static_cast<int>(static_cast<double>(fx) + static_cast<double>(sb + Dox)),
                             static_cast<int>(static_cast<double>(ypix + Doy) - static_cast<double>(fy)));
        }
    }
    g.setPen(QPen(kBlack, 1));
    g.setBrush(Qt::NoBrush);
    g.drawPolygon(points);
}

// ---- the content -----------------------------------------------------------------

void Window1::drawSpace() {
    // 1. The spectrum locus in the dim diagram (or where the coloured
    // background could not be had), before every other layer.
    if (dimmed() || backgroundMissing_)
        drawHorseshoe();
    QPainter g(&w2Pict);
    Prepare(g);
    drawContentOn(g, false);
}

void Window1::drawContentOn(QPainter& g, bool paper, ContentPart part) {
    const bool fixed = part == ContentPart::All || part == ContentPart::WithoutMarks;
    const auto markOf = [part](int side) {
        return part == ContentPart::All || part == (side == 1 ? ContentPart::Mark1 : ContentPart::Mark2);
    };
    Frame f;
    if (paper) {
        f.X0 = static_cast<double>(DoxP + sbp);
        f.Y0 = static_cast<double>(DoyP + ypixP);
        f.xmin = xminP;
        f.ymin = yminP;
        f.pixpx = pixpxP;
        f.pixpy = pixpyP;
        f.scale = GrScale;
        f.paper = true;
    } else {
        f.X0 = static_cast<double>(sb + Dox);
        f.Y0 = static_cast<double>(ypix + Doy);
        f.xmin = xmin;
        f.ymin = ymin;
        f.pixpx = pixpx;
        f.pixpy = pixpy;
    }
    const double k = f.scale;
    // Polygon points are whole numbers: paper positions are cut to theirs.
    const auto point = [](double x, double y) { return QPoint(static_cast<int>(x), static_cast<int>(y)); };

    // 1. The spectrum locus: on paper always, whatever the dim setting (on
    // screen drawSpace has drawn it).
    if (paper && fixed)
        drawHorseshoeP(g);

    // 2. The Planckian locus, each point one pen half left of and above its place.
    const int data = GV::graphicData;
    if (data == 12 && fixed) {
        const double h = 1;
        const int last = std::min(GV::PlanckX.ubound(0), GV::PlanckY.ubound(0));
        for (int j = 1; j <= last; ++j) {
            const QPoint a = point(f.pxD(GV::PlanckX(j - 1)) - h, f.pyD(GV::PlanckY(j - 1)) - h);
            const QPoint b = point(f.pxD(GV::PlanckX(j)) - h, f.pyD(GV::PlanckY(j)) - h);
            Line(g, kRed, a.x(), a.y(), b.x(), b.y());
        }
    }

    // 3.-5. The sides: a space's gamut triangle with its primaries and white
    // point, or a deck's white point. A space or illuminant outside its table
    // draws nothing of that side.
    const QColor sideColour[2] = {kSide1Green, kSide2Orange};
    for (int side = 1; side <= 2 && fixed; ++side) {
        const double D = (side == 1 ? 10 : 6) * k;
        const QColor fill = sideColour[side - 1];
        const QColor border = paper ? fill : kBlack;
        const int mode = side == 1 ? GV::space1mode : GV::space2mode;
        if (mode != 0) {
            const int d = side == 1 ? GV::Deck1illuminant : GV::Deck2illuminant;
            if (validRow(d, GV::illuminant.ubound(0)))
                Dot(g, f.pxD(GV::illuminant(d, 0)), f.pyD(GV::illuminant(d, 1)), D, D, fill, border, 1);
            continue;
        }
        const int s = static_cast<int>(GV::drawdata(side, 0));
        const int w = static_cast<int>(GV::drawdata(side, 1));
        if (!validRow(s, GV::primaries.ubound(0)) || !validRow(w, GV::illuminant.ubound(0)))
            continue;
        GV::spaceID = s;
        GV::illuminantID = w;
        QPolygon triangle;
        for (int p = 0; p < 3; ++p)
            triangle << point(f.px(GV::primaries(s, p, 0)), f.py(GV::primaries(s, p, 1)));
        g.setPen(QPen(kBlack, 1));
        g.setBrush(Qt::NoBrush);
        g.drawPolygon(triangle);
        for (int p = 0; p < 3; ++p)
            Dot(g, f.px(GV::primaries(s, p, 0)), f.py(GV::primaries(s, p, 1)), D, D, fill, border, 1);
        Dot(g, f.pxD(GV::illuminant(w, 0)), f.pyD(GV::illuminant(w, 1)), D, D, fill, border, 1);
    }

    // 6. A CMYK printing condition.
    if (fixed && data >= 4 && data <= 11 && validRow(data - 4, GV::CMYKdata.ubound(2))) {
        const int n = data - 4;
        QPolygon hexagon;
        for (int j = 0; j <= 5; ++j)
            hexagon << point(f.px(GV::CMYKdata(0, j, n)), f.py(GV::CMYKdata(1, j, n)));
        g.setPen(QPen(kBlack, 1));
        g.setBrush(Qt::NoBrush);
        g.drawPolygon(hexagon);
        for (int j = 0; j <= 5; ++j)
            Dot(g, f.px(GV::CMYKdata(0, j, n)), f.py(GV::CMYKdata(1, j, n)), 4 * k, 4 * k, kRed, kRed, 0);
    }

    // 7. The side markers; on screen a marker beyond the canvas gets an arrow.
    const int W = paper ? 0 : w2().Width(), H = paper ? 0 : w2().Height();
    const int r = W - 1, b = H - 1;
    for (int side = 1; side <= 2; ++side) {
        if (!markOf(side))
            continue;
        const QColor c = sideColour[side - 1];
        // A side without a finite chromaticity (a black colour has none) has no mark.
        if (!std::isfinite(GV::drawdata(side, 3)) || !std::isfinite(GV::drawdata(side, 4)))
            continue;
        const double X = f.px(GV::drawdata(side, 3)), Y = f.py(GV::drawdata(side, 4));
        Box(g, X, Y, 6 * k, 6 * k, c, kBlack, 1);
        if (paper)
            continue;
        GV::drawdata(side, 5) = static_cast<float>(X);
        GV::drawdata(side, 6) = static_cast<float>(Y);
        const auto arrow = [&](double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                               double x5, double y5, double x6, double y6, double dx, double dy) {
            Line(g, kRed, x1, y1, x2, y2);
            Line(g, kRed, x3, y3, x4, y4);
            Line(g, kRed, x5, y5, x6, y6);
            Dot(g, dx, dy, 7, 7, c, kBlack, 1);
        };
        if (Y < 0 && X < 0)
            arrow(7, 7, 2, 2, 6, 2, 2, 2, 2, 6, 2, 2, 11, 11);
        else if (Y > H - 2 && X < 0)
            arrow(7, b - 7, 2, b - 2, 6, b - 2, 2, b - 2, 2, b - 6, 2, b - 2, 11, b - 10);
        else if (Y < 0 && X > W - 2)
            arrow(r - 7, 7, r - 2, 2, r - 6, 2, r - 2, 2, r - 2, 6, r - 2, 2, r - 10, 11);
        else if (Y > H - 2 && X > W - 2)
            arrow(r - 7, b - 7, r - 2, b - 2, r - 6, b - 2, r - 2, b - 2, r - 2, b - 6, r - 2, b - 2, r - 10, b - 10);
        else {
            if (X > W)
                arrow(r - 11, Y, r - 2, Y, r - 6, Y + 3, r - 2, Y, r - 6, Y - 3, r - 2, Y, r - 15, Y);
            else if (X < -2)
                arrow(2, Y, 11, Y, 2, Y, 6, Y + 3, 2, Y, 6, Y - 3, 16, Y);
            if (Y < -2)
                arrow(X, 11, X, 2, X, 2, X + 3, 6, X, 2, X - 3, 6, X, 16);
            else if (Y > H)
                arrow(X, b - 2, X, b - 11, X + 3, b - 6, X, b - 2, X - 3, b - 6, X, b - 2, X, b - 15);
        }
    }

    // 8. The ColorChecker under the chosen illuminant, with a cross on its neutral patch.
    if (fixed && data >= 1 && data <= 3) {
        const int c = data - 1;
        for (int j = 0; j <= 17; ++j)
            Dot(g, f.px(GV::Macbeth(c, 0, j)), f.py(GV::Macbeth(c, 1, j)), 4 * k, 4 * k, kRed, kRed, 0);
        const double X = f.px(GV::Macbeth(c, 0, 18)), Y = f.py(GV::Macbeth(c, 1, 18));
        const double arm = paper ? static_cast<double>(roundNearest(4 * static_cast<double>(GrScale))) : 4.0;
        Line(g, kRed, X - arm, Y, X + arm, Y);
        Line(g, kRed, X, Y + arm, X, Y - arm);
    }
}

// ---- mouse input ---------------------------------------------------------------

void Window1::MouseGroup_Open() {
    MouseGroup().SetFillColor(QColor(0xC0, 0xC0, 0xC0));
    MouseGroup().SetTop(static_cast<int>(400 - 4 * GV::SM_CYshift));
}

void Window1::MouseINtext_Open() {
    MouseINtext().SetHelpTag(QStringLiteral("Select to which side (Left or Right), a mouse click will assign a color"));
}

void Window1::Sp1RadioButton_Open() {
    Sp1RadioButton().SetHelpTag(
        QStringLiteral("If enabled, clicking in the chromaticity diagram will assign a color to Space #1"));
}

void Window1::Sp2RadioButton_Open() {
    Sp2RadioButton().SetHelpTag(
        QStringLiteral("If enabled, clicking in the chromaticity diagram will assign a color to Space #2"));
}

bool Window1::w2_MouseDown(int x, int y) {
    const bool onAxis = x <= Dox + sb || y >= Doy + ypix;
    if (onAxis) {
        if (!MouseInMsgDone) {
            const QString second =
                GV::PrefRGBvsRGB_clipXYZ == QLatin1String("1")
                    ? QStringLiteral("If the RGB space has negative primaries, you can use the RGB-Y sliders or enter "
                                     "numbers to go in negative chromaticity zones, but you must first deselect the "
                                     "\"Clip'xyY' and 'XYZ' to zero...\" checkbox in the \"Math\" tab of the "
                                     "\"Preferences\" dialog.")
                    : QStringLiteral("If the RGB space has negative primaries, you can use the RGB-Y sliders or enter "
                                     "numbers to go in negative chromaticity zones.");
            framework::MsgBox(QStringLiteral("Mouse input can be done only for POSITIVE x and y values!\n") + second +
                              QStringLiteral("\n(Message shown only once per session!)"));
            MouseInMsgDone = true;
        }
        return true;
    }
    const bool context = w2().IsContextualClick();
    int side = -1;
    if ((Sp1RadioButton().Value() && !context) ||
        (context && Sp1RadioButton().Enabled() && !Sp1RadioButton().Value()))
        side = 0;
    else if ((Sp2RadioButton().Value() && !context) ||
             (context && Sp2RadioButton().Enabled() && !Sp2RadioButton().Value()))
        side = 1;
    if (side < 0) {
        w2().Invalidate();
        return true;
    }
    const double cx = static_cast<double>(x - Dox - sb) / pixpx + xmin;
    const double cy = ymin - static_cast<double>(y - Doy - ypix) / pixpy;
    GV::xyYvector(0) = cx;
    GV::xyYvector(1) = cy;
    GV::xyYvector(2) = 0.1;
    xyMousePos = {cx, cy};
    GV::xyY2XYZ();
    GV::spaceID = side == 0 ? GV::space1ID : GV::space2ID;
    GV::XYZ2RGB();
    double& maxOfSide = side == 0 ? GV::MAXsp1 : GV::MAXsp2;
    const double m = std::max({GV::RGBvector(0), GV::RGBvector(1), GV::RGBvector(2)});
    maxOfSide = m;
    // The brightest colour of the chromaticity scales the largest channel to
    // 255; a chromaticity whose channels all clamp to 0 (or that gives no
    // finite channel) has none, and feeds no side.
    if (!(m > 0) || !std::isfinite(m)) {
        w2().Invalidate();
        return true;
    }
    for (int i = 0; i < 3; ++i)
        GV::RGBvector(i) = GV::RGBvector(i) * 255 / m;
    GV::RGB2RGBprime();
    {
        FlagScope<int> quiet(GV::redrawRGB, 1, 0);
        for (int i = 0; i < 3; ++i) {
            GV::spRGB(side, i) = GV::RGBprime(i);
            (side == 0 ? RGBboxSp1(i) : RGBboxSp2(i)).SetText(text::Format(GV::spRGB(side, i), u"#"));
            (side == 0 ? RGBscrollSp1(i) : RGBscrollSp2(i)).SetValue(static_cast<int>(std::trunc(255 - GV::spRGB(side, i))));
        }
        maxOfSide = std::max({GV::spRGB(side, 0), GV::spRGB(side, 1), GV::spRGB(side, 2)});
        (side == 0 ? YscrollSp1() : YscrollSp2()).SetValue(static_cast<int>(std::trunc(255 - maxOfSide)));
    }
    GV::SPindex = side;
    rgbSUB();
    DeltaCalc();
    displayUpdate();
    // The side's mark goes where its recomputed colour lies (on the gamut's
    // edge for a click outside it); the other side's from its current colour.
    refreshDiagramPoints(side == 0 ? PointFrom::Space : PointFrom::Kind, side == 1 ? PointFrom::Space : PointFrom::Kind);
    return true;
}

}  // namespace tools
