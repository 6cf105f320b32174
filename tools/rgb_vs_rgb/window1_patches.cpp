// The colour canvases (side patches Canvas1, contrast Canvas2, clip indicator
// w3 and the six text-sample strips LoremCan), the WCAG 2.0 contrast of the
// two sides and the window's display colour management.
//
// Each canvas draws into its cached picture in its drawing routine; a paint
// only copies the picture. The pictures are RGB32 images with no colour space
// of their own, so the side colours (already converted for the window's
// monitor) reach the screen as they are.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/fonts.h"
#include "framework/user_prompt.h"
#include "framework/rgb_colour.h"
#include "platform/desktop.h"
#include "shell/display_colours.h"
#include "tools/rgb_vs_rgb/lorem_layout.h"
#include "tools/rgb_vs_rgb/window1_canvas_layout.h"
#include "tools/rgb_vs_rgb/window1_diagram_drawing.h"
#include "tools/rgb_vs_rgb/window1_geometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace GV = GlobalVariables;

namespace tools {

namespace {

using framework::RgbColour;

// The hide-canvas option read as on or off: any value but 0 hides.
bool canvasesHidden() { return GV::hideCanvasMode != 0; }

const QColor kMarkGrey{0x60, 0x60, 0x60};
const QColor kPass{0x00, 0x93, 0x00};
const QColor kFail{0xFF, 0x00, 0x00};

QImage newPicture(int w, int h) {
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Columns x .. x + width - 1 of the rows 0 .. height - 1 of an RGB32 picture
// in `colour`, as far as the picture reaches.
void fillColumns(QImage& pict, int x, int width, int height, QRgb colour) {
    const int from = std::clamp(x, 0, pict.width()), to = std::clamp(x + width, 0, pict.width());
    const int rows = std::clamp(height, 0, pict.height());
    if (from >= to || rows == 0)
        return;
    uchar* bits = pict.bits();
    for (int y = 0; y < rows; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(y) * pict.bytesPerLine());
        std::fill(row + from, row + to, colour);
    }
}

// The out-of-gamut mark of a side at (x, y): a dark-grey triangle with the
// side's mark text in the side's colour.
void drawClipMark(QPainter& g, double x, double y, const QString& mark, const QColor& textColour) {
    g.setPen(Qt::NoPen);
    g.setBrush(kMarkGrey);
    g.drawPolygon(QPolygonF({QPointF(x, y), QPointF(x + 9, y - 16), QPointF(x + 18, y)}));
    g.setBrush(Qt::NoBrush);
    diagram::Text(g, mark, x + 7, y - 1, textColour, QStringLiteral("SmallSystem"), 0, true);
}

// The area a side's out-of-gamut mark at (x, y) draws on, with room to spare.
QRect clipMarkArea(QPoint at) { return QRect(at.x() - 4, at.y() - 28, 30, 34); }

}  // namespace

// ---- WCAG 2.0 contrast -------------------------------------------------------------

void Window1::WCAG_COMP() {
    // A luminance below 0 (or none at all) counts as black, so that every
    // ratio stays at 1 or more.
    auto luminance = [](double Y) { return Y > 0 ? Y : 0.0; };
    const double Y1 = luminance(GV::space1mode != 0 ? GV::D1xyY(2) : GV::xyY(0, 2));
    const double Y2 = luminance(GV::space2mode != 0 ? GV::D2xyY(2) : GV::xyY(1, 2));
    ContrastRatio = ContrastRatios(Y1, Y2);
    const WcagLevels levels = WcagPasses(ContrastRatio);
    LevelAA = levels.AA;
    LevelAAA = levels.AAA;
}

// ---- placement and refresh -----------------------------------------------------------

void Window1::displayCanvas(bool drawClip) {
    // A shown canvas covers itself with its picture, so the window need not
    // draw beneath it; with the canvases hidden they draw nothing and let
    // the window show through.
    for (framework::Canvas* c : {&Canvas1(), &Canvas2()})
        c->SetTransparent(canvasesHidden());
    WCAG_COMP();
    for (int s = 0; s <= 1; ++s)
        GV::CLIPstring(s) = GV::sRGBclip(s, 3) == 1 ? QStringLiteral("!") : QString();
    if (drawClip)
        Draw_w3();
    if (canvasesHidden()) {
        MouseGroup().SetLeft(401);
        DeltaGroup().SetLeft(401);
        w3().SetVisible(true);
        DrawLorem();
        return;
    }
    if (Height() > GV::SM_MinVsize + 65) {
        Canvas1().SetVisible(true);
        DrawCanvas1();
    } else {
        Canvas1().SetVisible(false);
        MouseGroup().SetLeft(401);
        DeltaGroup().SetLeft(401);
        w3().SetVisible(true);
    }
    if (Width() > 833) {
        Canvas2().SetVisible(true);
        DrawCanvas2();
    } else {
        Canvas2().SetVisible(false);
    }
    DrawLorem();
}

void Window1::canvasDrawn(size_t canvas, const QRegion& changed) {
    CanvasChange& c = canvasChanges_[canvas];
    c.drawn = true;
    c.region += changed;
}

void Window1::DisplayInvalidate() {
    const auto repaint = [this](framework::Canvas& canvas, size_t i) {
        CanvasChange& c = canvasChanges_[i];
        if (!c.drawn)
            canvas.Invalidate();
        else if (!c.region.isEmpty())
            canvas.Widget()->update(c.region);
        c = {};
    };
    repaint(w3(), kW3Change);
    repaint(Canvas1(), kCanvas1Change);
    repaint(Canvas2(), kCanvas2Change);
    for (int i = 0; i < 6; ++i)
        repaint(LoremCan(i), kLoremChange + static_cast<size_t>(i));
}

void Window1::RefreshTimer_Action() { DisplayInvalidate(); }

// The open handler of the patch and of the contrast canvas: each opening
// sets both, which is the same for either.
void Window1::Canvas1_Open() {
    for (framework::Canvas* c : {&Canvas1(), &Canvas2()}) {
        c->SetDoubleBuffer(false);
        // Opaque while shown: its picture covers it (displayCanvas keeps this
        // in step with the hide option).
        c->SetTransparent(canvasesHidden());
        if (canvasesHidden())
            c->SetVisible(false);
    }
}

void Window1::Canvas2_Open() { Canvas1_Open(); }

// ---- the side patch canvas --------------------------------------------------------

void Window1::DrawCanvas1() {
    framework::Canvas& canvas = Canvas1();
    const int top = static_cast<int>(GV::SM_MinVsize + 5);
    canvas.Place(15, top, static_cast<int>(GV::SM_MinHsize - 30), std::max(1, Height() - top - 10));
    const int W = canvas.Width(), H = canvas.Height();
    const PatchLayout layout = PatchLayoutFor(static_cast<int>(GV::C1mode), W, H);
    const PatchInputs inputs{W, H, static_cast<int>(GV::C1mode), static_cast<QRgb>(GV::sp1color),
                             static_cast<QRgb>(GV::sp2color), GV::CLIPstring(0).size() == 1,
                             GV::CLIPstring(1).size() == 1};
    // A picture of the same layout is drawn over only where a side's patch
    // or mark changed; everything else is drawn anew.
    const QRect whole(0, 0, W, H);
    QRegion changed;
    const PatchInputs& was = canvas1Drawn_;
    if (Canvas1Pict.isNull() || Canvas1Pict.cacheKey() != canvas1Key_ || was.W != W || was.H != H ||
        was.mode != inputs.mode || !layout.known) {
        changed = whole;
    } else {
        if (was.side1 != inputs.side1)
            changed += layout.left.toAlignedRect();
        if (was.side2 != inputs.side2)
            changed += layout.right.toAlignedRect();
        if (was.mark1 != inputs.mark1)
            changed += clipMarkArea(layout.markLeft);
        if (was.mark2 != inputs.mark2)
            changed += clipMarkArea(layout.markRight);
        changed &= whole;
    }
    if (layout.known) {
        w3().SetVisible(layout.clipIndicator);
        MouseGroup().SetLeft(layout.groupLeft);
        DeltaGroup().SetLeft(layout.groupLeft);
    }
    canvasDrawn(kCanvas1Change, changed);
    canvas1Drawn_ = inputs;
    if (changed.isEmpty())
        return;
    if (changed == QRegion(whole))
        Canvas1Pict = newPicture(W, H);
    {
        QPainter g(&Canvas1Pict);
        diagram::Prepare(g);
        g.setClipRegion(changed);
        drawCanvas1On(g, layout, W, H);
    }
    canvas1Key_ = Canvas1Pict.cacheKey();
}

void Window1::drawCanvas1On(QPainter& g, const PatchLayout& layout, int W, int H) {
    if (layout.known) {
        g.fillRect(0, 0, W, H, RgbColour(layout.background));
        g.fillRect(layout.left, RgbColour(GV::sp1color));
        g.fillRect(layout.right, RgbColour(GV::sp2color));
    } else {
        g.fillRect(0, 0, W, H, RgbColour(GV::sp1color));
    }
    if (GV::CLIPstring(0).size() == 1)
        drawClipMark(g, layout.markLeft.x(), layout.markLeft.y(), GV::CLIPstring(0), diagram::kSide1Green);
    if (GV::CLIPstring(1).size() == 1)
        drawClipMark(g, layout.markRight.x(), layout.markRight.y(), GV::CLIPstring(1), diagram::kSide2Orange);
}

void Window1::Canvas1_Paint(QPainter& g, const QRect&) {
    if (canvasesHidden())
        return;
    if (Canvas1Pict.isNull())
        DrawCanvas1();
    Canvas1().ShowPicture(g, Canvas1Pict);
}

bool Window1::Canvas1_MouseDown(int, int) { return !(Canvas1().IsContextualClick() || canvasesHidden()); }

void Window1::Canvas1_MouseUp(int, int) {
    GV::C1mode = GV::C1mode + 1;
    if (GV::C1mode > kLastPatchLayout)
        GV::C1mode = 0;
    DrawCanvas1();
    Canvas1().Invalidate();
}

bool Window1::Canvas1_ConstructContextualMenu(framework::MenuItem&, int, int) { return false; }

// ---- the contrast canvas --------------------------------------------------------------

void Window1::DrawCanvas2() {
    framework::Canvas& canvas = Canvas2();
    canvas.Place(800, 10, std::max(1, Width() - 800 - 10), ContrastCanvasHeight(static_cast<int>(GV::SM_MinVsize)));
    const int W = canvas.Width(), H = canvas.Height();
    const ContrastLayout c = ContrastLayoutFor(W, H);
    const ContrastInputs inputs{W, H, static_cast<QRgb>(GV::sp1color), static_cast<QRgb>(GV::sp2color), ContrastRatio,
                                LevelAA, LevelAAA};
    // A picture of the same size is drawn over only where a side's colour
    // shows and on the badges whose ratio or verdicts changed.
    const QRect whole(0, 0, W, H);
    QRegion changed;
    const ContrastInputs& was = canvas2Drawn_;
    if (Canvas2Pict.isNull() || Canvas2Pict.cacheKey() != canvas2Key_ || was.W != W || was.H != H) {
        changed = whole;
    } else {
        const auto patch = [&](int x, int k) { return QRectF(x, c.patchTop(k), c.patchWidth, c.patchHeight).toAlignedRect(); };
        if (was.side1 != inputs.side1) {
            changed += QRect(c.half, 2 * c.band, c.half, c.band);
            for (int k = 0; k < 3; ++k)
                changed += patch(c.leftPatchX, k);
        }
        if (was.side2 != inputs.side2) {
            changed += QRect(0, 2 * c.band, c.half, c.band);
            for (int k = 0; k < 3; ++k)
                changed += patch(c.rightPatchX, k);
        }
        if (c.badges)
            for (int half = 0; half < 2; ++half)
                for (int k = 0; k < 3; ++k) {
                    // A badge whose verdicts stay and whose ratio reads
                    // otherwise is drawn over where its ratio stands.
                    const size_t n = static_cast<size_t>(half == 0 ? k : k + 3);
                    if (was.aa[0][n] != inputs.aa[0][n] || was.aa[1][n] != inputs.aa[1][n] ||
                        was.aaa[0][n] != inputs.aaa[0][n] || was.aaa[1][n] != inputs.aaa[1][n])
                        changed += contrastBadgeArea(c, half, k);
                    else if (was.ratio[n] != inputs.ratio[n] && contrastRatioText(was.ratio[n]) != contrastRatioText(inputs.ratio[n]))
                        changed += contrastRatioArea(c, half, k);
                }
        changed &= whole;
    }
    canvasDrawn(kCanvas2Change, changed);
    canvas2Drawn_ = inputs;
    if (changed.isEmpty())
        return;
    if (changed == QRegion(whole))
        Canvas2Pict = newPicture(W, H);
    {
        QPainter g(&Canvas2Pict);
        diagram::Prepare(g);
        g.setClipRegion(changed);
        drawCanvas2On(g, c, W, changed);
    }
    canvas2Key_ = Canvas2Pict.cacheKey();
}

QString Window1::contrastRatioText(double ratio) {
    return text::Format(ratio, ratio > 9.95 ? u"#" : u"#.0") + QStringLiteral(" : 1");
}

QRect Window1::contrastRatioArea(const ContrastLayout& c, int half, int k) {
    const double x = half == 0 ? c.leftBadgeX : c.rightBadgeX;
    // Inside the badge's plain fill: right of its rounded corners, above
    // its second line and left of its verdicts.
    const double top = c.badgeTop(k) + 2.5;
    return QRectF(x + 5, top, 45, c.firstBaseline(k) + 4 - top).toAlignedRect();
}

QRect Window1::contrastBadgeArea(const ContrastLayout& c, int half, int k) {
    const double x = half == 0 ? c.leftBadgeX : c.rightBadgeX;
    // The badge and its texts, with room to spare for the glyphs.
    return QRectF(x - 4, c.badgeTop(k) - 6, 108, 46).toAlignedRect();
}

void Window1::drawCanvas2On(QPainter& g, const ContrastLayout& c, int W, const QRegion& area) {
    const QColor side1 = RgbColour(GV::sp1color), side2 = RgbColour(GV::sp2color);
    g.fillRect(0, 0, W, c.band, diagram::kWhite);
    g.fillRect(0, c.band, W, c.band, diagram::kBlack);
    g.fillRect(c.half, 2 * c.band, c.half, c.band, side1);
    g.fillRect(0, 2 * c.band, c.half, c.band, side2);
    for (int k = 0; k < 3; ++k)
        g.fillRect(QRectF(c.leftPatchX, c.patchTop(k), c.patchWidth, c.patchHeight), side1);
    for (int k = 0; k < 3; ++k)
        g.fillRect(QRectF(c.rightPatchX, c.patchTop(k), c.patchWidth, c.patchHeight), side2);
    if (!c.badges)
        return;

    // Badges outside the area drawn over are left as they are; one drawn
    // over only where its ratio stands gets its plain fill and ratio there.
    bool shown[2][3], ratioOnly[2][3];
    const QColor badgeFill(0xE1, 0xE1, 0xE1);
    for (int half = 0; half < 2; ++half)
        for (int k = 0; k < 3; ++k) {
            const QRegion inBadge = area & contrastBadgeArea(c, half, k);
            const QRect ratio = contrastRatioArea(c, half, k);
            ratioOnly[half][k] = !inBadge.isEmpty() && inBadge.subtracted(ratio).isEmpty();
            shown[half][k] = !inBadge.isEmpty() && !ratioOnly[half][k];
            if (ratioOnly[half][k])
                g.fillRect(ratio, badgeFill);
        }
    const auto badge = [&](int half, int k) { return QRectF(half == 0 ? c.leftBadgeX : c.rightBadgeX, c.badgeTop(k), 100, 34); };
    g.setPen(Qt::NoPen);
    g.setBrush(badgeFill);
    for (int half = 0; half < 2; ++half)
        for (int k = 0; k < 3; ++k)
            if (shown[half][k])
                g.drawRoundedRect(badge(half, k), 4, 4);
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(diagram::kBlack, 1));
    for (int half = 0; half < 2; ++half)
        for (int k = 0; k < 3; ++k) {
            if (!shown[half][k])
                continue;
            const QRectF r = badge(half, k);
            g.drawRoundedRect(QRectF(r.x(), r.y(), r.width() - 1, r.height() - 1), 4, 4);
        }
    const QString font = QStringLiteral("SmallSystem");
    for (int k = 0; k < 3; ++k)
        for (int half = 0; half < 2; ++half) {
            if (!shown[half][k] && !ratioOnly[half][k])
                continue;
            const int n = half == 0 ? k : k + 3;
            const double centre = half == 0 ? W / 4.0 : 3.0 * W / 4.0;
            const double y1 = c.firstBaseline(k), y2 = c.secondBaseline(k);
            const QString ratioText = contrastRatioText(ContrastRatio[static_cast<size_t>(n)]);
            diagram::Text(g, ratioText, ContrastLayout::ratioX(centre), y1, diagram::kBlack, font, 0, false);
            if (ratioOnly[half][k])
                continue;
            diagram::Text(g, QStringLiteral("Lg. text:"), ContrastLayout::ratioX(centre), y2, diagram::kBlack, font, 0, false);
            const size_t i = static_cast<size_t>(n);
            diagram::Text(g, QStringLiteral("AA"), ContrastLayout::aaX(centre), y1, LevelAA[0][i] ? kPass : kFail, font, 0, false);
            diagram::Text(g, QStringLiteral("AA"), ContrastLayout::aaX(centre), y2, LevelAA[1][i] ? kPass : kFail, font, 0, false);
            diagram::Text(g, QStringLiteral("AAA"), ContrastLayout::aaaX(centre), y1, LevelAAA[0][i] ? kPass : kFail, font, 0, false);
            diagram::Text(g, QStringLiteral("AAA"), ContrastLayout::aaaX(centre), y2, LevelAAA[1][i] ? kPass : kFail, font, 0, false);
        }
}

void Window1::Canvas2_Paint(QPainter& g, const QRect&) {
    if (canvasesHidden())
        return;
    if (Canvas2Pict.isNull())
        DrawCanvas2();
    Canvas2().ShowPicture(g, Canvas2Pict);
}

// ---- the clip indicator ----------------------------------------------------------------

void Window1::Draw_w3() {
    const int W = w3().Width(), H = w3().Height();
    w3Pict = newPicture(W, H);
    canvasDrawn(kW3Change, QRect(0, 0, W, H));
    QPainter g(&w3Pict);
    diagram::Prepare(g);
    g.setPen(QPen(diagram::kBlack, 1));
    g.drawRect(0, 0, W - 1, H - 1);
    g.fillRect(1, 1, W - 2, H - 2, RgbColour(GV::sp1color));
    g.fillRect(35, 35, 70, 70, RgbColour(GV::sp2color));
    for (int s = 0; s <= 1; ++s) {
        if (GV::sRGBclip(s, 3) == 1) {
            GV::CLIPstring(s) = QStringLiteral("!");
            if (s == 0)
                drawClipMark(g, 1, 138, GV::CLIPstring(0), diagram::kSide1Green);
            else
                drawClipMark(g, 36, 103, GV::CLIPstring(1), diagram::kSide2Orange);
        } else {
            GV::CLIPstring(s) = QString();
        }
    }
}

void Window1::w3_Open() {
    w3().SetTop(static_cast<int>(400 - 4 * GV::SM_CYshift));
    w3().SetDoubleBuffer(true);
    // Its picture covers it: the window need not draw beneath.
    w3().SetTransparent(false);
}

void Window1::w3_Paint(QPainter& g, const QRect&) {
    if (w3Pict.isNull())
        Draw_w3();
    w3().ShowPicture(g, w3Pict);
}

// ---- the text sample -------------------------------------------------------------------

// The text-sample renderer. Its choices:
// - the built-in sample is the standard lorem-ipsum paragraph below, split
//   at blanks;
// - the strips lie in three pairs below the window's minimum height, from
//   SM_MinVsize + 5 down to 10 pixels above the window's bottom edge, each
//   strip a sixth of that band less the gaps: 4 pixels between the two
//   strips of a pair, 8 pixels between the pairs (LoremStripsFor);
// - the text starts at x 16 with its first baseline at the text height less
//   2; the first line is the font name, " / " and the WCAG text class, the
//   words follow, wrapped at blanks to the strip's width less 18 pixels, one
//   line per text height, until the strip is full (a long paste lays out
//   only what the strip shows);
// - at x 0 and x 6 two marks 5 pixels wide over the strip's height give the
//   AA and the AAA verdict of the strip's pair for the current text class,
//   green 00BF00 when it passes, red FF0000 when not; strip k reads pair
//   kLoremRatioOfStrip[k] (0, 3, 1, 4, 2, 5).
void Window1::DrawLorem() {
    if (LoremStringArray.isEmpty()) {
        LoremStringArray = QStringLiteral(
                               "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
                               "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
                               "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat. Duis aute irure "
                               "dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur. "
                               "Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt "
                               "mollit anim id est laborum.")
                               .split(QLatin1Char(' '));
        if (LoremFontName.isEmpty())
            LoremFontName = QStringLiteral("System");
    }
    const bool show = !canvasesHidden() && Width() > 833 && Height() > GV::SM_MinVsize + 125;
    if (!show) {
        for (int i = 0; i < 6; ++i)
            LoremCan(i).SetVisible(false);
        return;
    }
    const LoremStrips strips = LoremStripsFor(Width(), Height(), static_cast<int>(GV::SM_MinVsize));
    for (int i = 0; i < 6; ++i)
        LoremCan(i).Place(strips.left, strips.tops[static_cast<size_t>(i)], strips.width, strips.height);

    const bool large = LoremFontSize >= 18 || (LoremFontSize >= 14 && LoremFontBold);
    const QFont font = framework::ProgramFont(LoremFontName, static_cast<int>(LoremFontSize), LoremFontBold, LoremFontItalic);
    // The wrapping depends on the strips' size, the font and the text, not
    // on the colours: a colour step reuses it.
    if (!loremLayout_.madeFor(strips.width, strips.height, font, LoremFontName, LoremStringArray, large))
        loremLayout_ = LayOutLorem(LoremStringArray, LoremFontName, font, large, strips.width, strips.height);
    LoremString = loremLayout_.lines.join(QLatin1Char('\n'));

    const QColor side1 = RgbColour(GV::sp1color), side2 = RgbColour(GV::sp2color);
    const std::array<QColor, 6> backs{diagram::kWhite, diagram::kWhite, diagram::kBlack, diagram::kBlack, side2, side1};
    const size_t textClass = large ? 1 : 0;
    const QSize size(std::max(1, strips.width), std::max(1, strips.height));
    const bool filled = strips.width >= 1 && strips.height >= 1;
    // The glyphs are rasterised once for the layout and the strips' size;
    // each strip then mixes its own colours into the covered pixels.
    if (!loremCoverage_.madeFor(loremLayout_, size))
        loremCoverage_ = CoverLorem(loremLayout_, size, diagram::Prepare);
    for (size_t i = 0; i < 6; ++i) {
        const size_t pair = static_cast<size_t>(kLoremRatioOfStrip[i]);
        const QColor text = i % 2 == 0 ? side1 : side2;
        const LoremStripInputs inputs{loremLayout_.generation, backs[i].rgb(), text.rgb(), LevelAA[textClass][pair],
                                      LevelAAA[textClass][pair]};
        // A slider step changes one side's colour: the strips that do not
        // show it keep their pictures (as long as nothing else drew on them).
        QImage& pict = LoremPict[i];
        LoremStripDrawn& drawn = loremDrawn_[i];
        const bool untouched = !pict.isNull() && pict.cacheKey() == drawn.picture;
        if (untouched && drawn.inputs == inputs) {
            canvasDrawn(kLoremChange + i, QRegion());
            continue;
        }
        canvasDrawn(kLoremChange + i, QRect(QPoint(0, 0), size));
        // A strip whose background stays (its text shows the side that
        // changed, or only its marks change) has its background pixels
        // already: only the covered pixels take the new text colour.
        const bool keepsBack = untouched && drawn.inputs.layout == inputs.layout && drawn.inputs.back == inputs.back &&
                               pict.size() == size && pict.format() == QImage::Format_RGB32;
        // The strip's picture is drawn over in its own memory when it has
        // the size already.
        if (pict.size() != size || pict.format() != QImage::Format_RGB32)
            pict = QImage(size, QImage::Format_RGB32);
        // A strip with the background and text of one before it (a side that
        // is pure black or white) takes that strip's pixels; its own marks,
        // opaque over the strip's height, then cover the other's.
        const QImage* same = nullptr;
        for (size_t j = 0; j < i && !same && !keepsBack; ++j) {
            const LoremStripDrawn& other = loremDrawn_[j];
            if (other.inputs.layout == inputs.layout && other.inputs.back == inputs.back &&
                other.inputs.text == inputs.text && LoremPict[j].cacheKey() == other.picture &&
                LoremPict[j].size() == size && LoremPict[j].format() == QImage::Format_RGB32)
                same = &LoremPict[j];
        }
        const QColor back = filled ? backs[i] : diagram::kWhite;
        if (keepsBack) {
            if (drawn.inputs.text != inputs.text)
                RecolourLorem(pict, loremCoverage_, back.rgb(), text.rgb());
        } else if (same) {
            for (int y = 0; y < size.height(); ++y)
                std::memcpy(pict.scanLine(y), same->constScanLine(y), static_cast<size_t>(size.width()) * 4);
        } else {
            pict.fill(back);
            RecolourLorem(pict, loremCoverage_, back.rgb(), text.rgb());
        }
        // The marks are opaque columns 5 pixels wide from the top.
        const QRgb pass = qRgb(0x00, 0xBF, 0x00);
        fillColumns(pict, 0, 5, strips.height, inputs.aa ? pass : kFail.rgb());
        fillColumns(pict, 6, 5, strips.height, inputs.aaa ? pass : kFail.rgb());
        drawn = {pict.cacheKey(), inputs};
    }
    for (int i = 0; i < 6; ++i) {
        // Each strip's picture covers it.
        LoremCan(i).SetTransparent(false);
        LoremCan(i).SetVisible(true);
    }
}

void Window1::LoremCan_Paint(int index, QPainter& g, const QRect&) {
    if (canvasesHidden())
        return;
    const size_t i = static_cast<size_t>(index);
    if (LoremPict[i].isNull())
        DrawLorem();
    if (!LoremPict[i].isNull())
        LoremCan(index).ShowPicture(g, LoremPict[i]);
}

bool Window1::LoremCan_ConstructContextualMenu(int, framework::MenuItem& base, int, int) {
    base.Append(QStringLiteral("Paste"));
    base.Append(QStringLiteral("Default Text"));
    base.Append(QStringLiteral("Default System Font"));
    base.AppendSeparator();
    base.Append(QStringLiteral("WCAG-Large (14+, Bold)"));
    base.Append(QStringLiteral("WCAG-Large (18+, Regular)"));
    base.AppendSeparator();
    LoremFontNameArray = framework::InstalledFonts::get().Families();
    LoremFontNameArray.sort();
    framework::MenuItem names;
    names.text = QStringLiteral("Font Name");
    for (const QString& name : LoremFontNameArray) {
        if (name.startsWith(QLatin1Char('@')))
            continue;
        names.Append(name).checked = name == LoremFontName;
    }
    base.children.push_back(names);
    framework::MenuItem& style = base.Append(QStringLiteral("Font Style"));
    style.Append(QStringLiteral("Regular")).checked = !LoremFontBold && !LoremFontItalic;
    style.Append(QStringLiteral("Bold")).checked = LoremFontBold;
    style.Append(QStringLiteral("Italic")).checked = LoremFontItalic;
    framework::MenuItem& size = base.Append(QStringLiteral("Font Size"));
    size.Append(QStringLiteral("Default")).checked = LoremFontSize == 0;
    for (const int s : {9, 10, 11, 12, 14, 16, 18, 20, 24})
        size.Append(QString::number(s)).checked = LoremFontSize == s;
    return true;
}

bool Window1::LoremCan_ContextualMenuAction(int, const framework::MenuItem& item) {
    const QString& c = item.text;
    if (c == QLatin1String("Paste")) {
        const QString clip = platform::Clipboard::get().Text();
        if (clip.isEmpty())
            framework::MsgBox(QStringLiteral("The CLIPBOARD TEXT content is empty!\nThe current text will not be replaced."));
        else
            LoremStringArray = clip.split(QLatin1Char(' '));
    } else if (c == QLatin1String("Default Text")) {
        LoremStringArray.clear();
    } else if (c == QLatin1String("Default System Font")) {
        LoremFontName = QStringLiteral("System");
        LoremFontSize = 0;
        LoremFontBold = false;
        LoremFontItalic = false;
    } else if (c == QLatin1String("WCAG-Large (14+, Bold)")) {
        LoremFontSize = 14;
        LoremFontBold = true;
        LoremFontItalic = false;
    } else if (c == QLatin1String("WCAG-Large (18+, Regular)")) {
        LoremFontSize = 18;
        LoremFontBold = false;
        LoremFontItalic = false;
    } else if (c == QLatin1String("Regular")) {
        LoremFontBold = false;
        LoremFontItalic = false;
    } else if (c == QLatin1String("Bold")) {
        LoremFontBold = !LoremFontBold;
    } else if (c == QLatin1String("Italic")) {
        LoremFontItalic = !LoremFontItalic;
    } else if (c == QLatin1String("Default")) {
        LoremFontSize = 0;
    } else if (const QStringList sizes{"9", "10", "11", "12", "14", "16", "18", "20", "24"}; sizes.contains(c)) {
        LoremFontSize = c.toInt();
    } else if (LoremFontNameArray.contains(c)) {
        LoremFontName = c;
    }
    DrawLorem();
    for (int i = 0; i < 6; ++i)
        LoremCan(i).Invalidate();
    return false;
}

// ---- display colour management -----------------------------------------------------------

void Window1::readWindowProfile() {
    displayColours.ReadProfile(static_cast<std::intptr_t>(winId()), Left(), Top(), Width(), Height());
    // A description may carry control characters (a terminating NUL, line
    // ends); they have no place in the help tags or the comparison.
    displayColours.ICCprofile_Name.removeIf([](QChar ch) { return ch.unicode() < 0x20 || ch.unicode() == 0x7F; });
}

void Window1::setProfileHelpTags() {
    const QString w3Tag = shell::DisplayColours::HelpTagFor(displayColours.ICCprofile_Name, u"\r\n");
    w3().SetHelpTag(w3Tag);
    Canvas1().SetHelpTag(QStringLiteral("Click to cycle through the patch layouts\r\n") + w3Tag);
    Canvas2().SetHelpTag(QStringLiteral("WCAG 2.0 Contrast Ratio\r\n") + w3Tag);
}

void Window1::ICCdisplayTransform_create() {
    // The window always holds both transforms: a profile that gives none
    // (or no profile) is replaced by the built-in sRGB profile, and its name
    // says so.
    if (!displayColours.ICCprofile_Display.isNull()) {
        colour::MakeDisplayTransformsOrNone(displayColours.ICCprofile_Display, displayColours.ICCdisplayTransform,
                                            displayColours.ICCproofingTransform);
        if (displayColours.HasTransforms())
            return;
    }
    displayColours.ICCprofile_Display = colour::IccProfile::CreateSRGBProfile();
    displayColours.ICCprofile_DisplayMB.clear();
    displayColours.BuildTransforms();
    if (!displayColours.ICCprofile_Name.isEmpty())
        displayColours.ICCprofile_Name += QLatin1Char(' ');
    displayColours.ICCprofile_Name += QStringLiteral("(profile unusable; sRGB assumed)");
}

bool Window1::DisplayProfileChanged() {
    const QString old = displayColours.ICCprofile_Name;
    readWindowProfile();
    if (displayColours.ICCprofile_Name == old)
        return false;
    setProfileHelpTags();
    ICCdisplayTransform_create();
    if (SetWithoutProcessing)
        return false;
    // The sides the mode shows, as for a changed option.
    OptionsRecompute();
    return true;
}

}  // namespace tools
