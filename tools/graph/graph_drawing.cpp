/*
 * Draws the spectrum plot of up to two samples and, when `op` is not 0, a second plot below it
 * with the result of a spectrum operation. Positions are worked out in unscaled picture units and
 * become device pixels only in the small helpers that call the surface. The steps hand each other
 * state, namely axis ranges, baseline, right edge and legend position, as well as the surface's
 * current colour, pen and font, so their order in run() matters. A saved image gets captions,
 * legends and a footer on top of the plots. RenderGraphs wraps all this in a picture and delivers
 * it even when drawing throws.
 */
#include "tools/graph/graph_drawing.h"

#include "colour/text_format.h"
#include "framework/exception_guard.h"
#include "framework/named_colours.h"
#include "tools/cri/cri_pictures.h"
#include "tools/graph/graph_rules.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tools::graph {

namespace {

using namespace framework::colours;

const QColor kGrey(0x80, 0x80, 0x80);
const QColor kLightGrey(0xCC, 0xCC, 0xCC);
// Shared by the reference curve of ops 6 and 7 and by that reference's text in the panel, so the
// two can be matched by eye.
const QColor kCurveGreen(0x5A, 0xD2, 0x5A);

// A title starting with "Sample" marks a side with nothing to show: its curve, axis labels and
// legend are left out. The test is case-sensitive, and an empty title counts as holding data.
bool holds(const QString& title) { return !title.startsWith(QLatin1String("Sample")); }

// One drawing call: the scene, the surface and the scale, with the device
// position of a picture coordinate (nearest pixel, half away from zero; none
// for a value that is not finite).
class Drawer {
public:
    // The plot leaves 38 units on the left and 30 on the right for 400 nm, so an spWidth of 468
    // gives 1 unit per nm. The math plot uses the same factor, so its frame closes at the right
    // only if mathWidth equals spWidth.
    Drawer(GraphSurface& s, const GraphScene& scene, bool image, double scale)
        : s_(s), c_(scene), image_(image), k_(scale), xPerNm_((scene.spWidth - 38 - 30) / 400.0) {}

    void run();

private:
    // The finite test comes after the scaling, which can itself overflow. Clamping to one million
    // keeps later int sums on the surface, such as a patch's centre minus half its size, within
    // range.
    std::optional<int> at(double v) const {
        const double d = v * k_;
        if (!std::isfinite(d))
            return std::nullopt;
        return std::clamp(text::RoundToInt32(d), -1000000, 1000000);
    }
    // One unusable end drops the whole segment, so a bad value leaves a gap instead of a stray
    // line.
    void line(double x1, double y1, double x2, double y2) {
        const auto a = at(x1), b = at(y1), c = at(x2), d = at(y2);
        if (a && b && c && d)
            s_.Line(*a, *b, *c, *d);
    }
    void text(const QString& t, double x, double y) {
        const auto a = at(x), b = at(y);
        if (a && b)
            s_.Text(t, *a, *b);
    }
    void patch(const QColor& fill, double cx, double cy) {
        const auto a = at(cx), b = at(cy);
        if (a && b)
            s_.Patch(fill, *a, *b, patchSize_);
    }
    // 36 points make 35 segments. Row p[0] holds x and p[1] holds y, both already in picture
    // units, so no axis range is applied here. A non-finite point inside the row removes the two
    // segments that touch it.
    void curve(int row) {
        const auto& p = c_.points[static_cast<size_t>(row)];
        for (size_t k = 0; k < 35; ++k)
            line(p[0][k], p[1][k], p[0][k + 1], p[1][k + 1]);
    }
    // Only the width follows the scale. The height is the picture's own, which is why any scale
    // other than exactly 1 takes the second picture. A missing picture ends the drawing with an
    // exception, and the steps after it are not drawn.
    void strip(double y) {
        const QImage& picture = k_ == 1.0 ? c_.strip : c_.strip2x;
        if (picture.isNull())
            throw framework::NilObjectError(QStringLiteral("The spectrum strip picture is missing."));
        // The strip spans the wavelength axis, 350 to 750 nm.
        const auto x0 = at(38), y0 = at(y), width = at(400 * xPerNm_);
        if (x0 && y0 && width)
            s_.Picture(picture, *x0, *y0, *width, picture.height());
    }
    // A text width or height measured on the picture, back in picture units.
    int widthOf(const QString& t) { return text::TruncToInt32(s_.TextWidth(t) / k_); }
    // The pixels per unit of a range; a range of 0 has none, and its lines
    // then stand at the fractions of the plot height any range gives.
    static double perUnit(double span, double range) {
        const double f = span / range;
        return std::isfinite(f) && range != 0 ? f : span;
    }
    // Partner of perUnit: their product must be the span. With a span of 90, a range of 2 gives 45
    // * 2, and a range of 0 gives 90 * 1.
    static double rangeOr1(double range) { return std::isfinite(range) && range != 0 ? range : 1; }

    void spectrumGrid();
    void spectrumLabels();
    void spectrumCurves();
    void mathGrid();
    void mathAxis();
    void mathCurves();
    void wavelengthTitle(int width, int base);
    void legendsA();
    void legendsB();
    void legend(int side, double x0);
    void mathTitle();
    void panelAndFooter();

    GraphSurface& s_;
    const GraphScene& c_;
    bool image_;
    // Device pixels per picture unit. Several steps compare it with exactly 1.0 to choose font
    // size, pen width and label offsets.
    double k_;
    double xPerNm_;
    // Indices 0 and 1 are the two samples, set in run(); index 2 is the math plot and stays 0
    // until mathGrid() fills it.
    std::array<double, 3> yPerUnit_{};
    std::array<double, 3> range_{};
    // Right edge and baseline of the plot being drawn. mathGrid() moves both to the lower plot, so
    // nothing of the upper plot may use them after that.
    float rightX_ = 0, baseY_ = 0;
    double y0_ = 0;
    // In device pixels, unlike the positions: patch() passes it on without scaling.
    int patchSize_ = 30;
};

// Both samples' ranges are prepared before any drawing because the grid also sets ticks for the
// second sample's axis. The plot runs from y = 30 down to y = spHeight: a height of 120 gives a
// span of 90, and 120 - 90 = 30.
void Drawer::run() {
    const double span = c_.spHeight - 25 - 5;
    for (size_t i = 0; i < 2; ++i) {
        range_[i] = rangeOr1(c_.yRange[i]);
        yPerUnit_[i] = perUnit(span, c_.yRange[i]);
    }
    // Lines are two pixels wide only in an image at a scale other than 1. mathCurves() repeats
    // this rule to restore the pen.
    s_.SetPen(!image_ || k_ == 1.0 ? 1 : 2);
    s_.SetForeColor(kLightGrey);
    rightX_ = static_cast<float>(c_.spWidth - 30);
    spectrumGrid();
    spectrumLabels();
    spectrumCurves();
    if (c_.op != 0) {
        mathGrid();
        mathAxis();
        mathCurves();
    }
    // The window's own drawing ends with the plots; everything below is for the image.
    if (!image_)
        return;
    // Must come first of the text steps: it sets the font they measure with and the y0_ that the
    // legends and the footer count from.
    legendsA();
    wavelengthTitle(c_.spWidth, c_.spHeight + 25);
    legendsB();
    if (c_.op != 0) {
        mathTitle();
        // The math plot's baseline is at mathHeight + 295, so this keeps the same 25 units below
        // the axis as the title of the upper plot.
        wavelengthTitle(c_.mathWidth, c_.mathHeight + 320);
    }
    panelAndFooter();
}

// ---- the spectrum graph ---------------------------------------------------------------

void Drawer::spectrumGrid() {
    const int H = c_.spHeight;
    const double r0 = range_[0], u0 = yPerUnit_[0];
    // Secondary lines lie midway between the fifths. With a span of 90 above y = 120 they stand at
    // 111, 93, 75, 57 and 39, between main lines at 120, 102, 84, 66, 48 and 30. They use the
    // light grey left by run() and come first, so the main grid covers them where they cross.
    if (c_.spGrid.second) {
        const float first = static_cast<float>(H - u0 * r0 / 10);
        for (int i = 0; i <= 4; ++i) {
            const float y = static_cast<float>(first - r0 * (u0 * i) / 5);
            line(38, y, rightX_, y);
        }
    }
    s_.SetForeColor(kGrey);
    baseY_ = static_cast<float>(H);
    if (c_.spGrid.hor) {
        for (int i = 0; i <= 5; ++i) {
            const float y = static_cast<float>(baseY_ - r0 * (u0 * i) / 5);
            line(38, y, rightX_, y);
        }
    } else {
        // Without a horizontal grid the bottom and top lines are still drawn, as they are the
        // frame; with the grid, i = 0 and i = 5 supply them.
        line(38, baseY_, rightX_, baseY_);
        const float y = static_cast<float>(baseY_ - r0 * u0);
        line(38, y, rightX_, y);
    }
    if (c_.spGrid.ver) {
        for (int i = 0; i <= 8; ++i) {
            const float x = static_cast<float>(i * xPerNm_ * 400 / 8 + 38);
            line(x, H, x, 30);
        }
    } else {
        line(38, H, 38, 30);
        const float x = static_cast<float>(xPerNm_ * 400 + 38);
        line(x, H, x, 30);
    }
    // One tick each 10 nm. The two ends are skipped because the frame's verticals stand there.
    for (int i = 1; i <= 39; ++i) {
        const float x = static_cast<float>(i * xPerNm_ * 400 / 40 + 38);
        line(x, H, x, H - 3);
    }
    if (!c_.spGrid.hor) {
        for (int i = 1; i <= 4; ++i) {
            const float y = static_cast<float>(baseY_ - r0 * (u0 * i) / 5);
            line(38, y, 41, y);
        }
        // The right axis belongs to the second sample, so its ticks appear only when that sample
        // holds data.
        if (holds(c_.title[1])) {
            const double r1 = range_[1], u1 = yPerUnit_[1];
            for (int i = 1; i <= 4; ++i) {
                const float y = static_cast<float>(baseY_ - r1 * (u1 * i) / 5);
                line(rightX_ - 3, y, rightX_, y);
            }
        }
    }
}

// Writes the wavelength labels and, for each sample with data, the value labels of its axis: black
// on the left, red on the right, matching the curves.
void Drawer::spectrumLabels() {
    const int H = c_.spHeight;
    s_.SetForeColor(kBlack);
    // The labels of the math plot rely on this style too, since mathGrid() and mathAxis() set
    // none.
    s_.SetTextStyle(c_.font, k_ == 1.0 ? c_.fontSize : text::RoundToInt32(10 * k_), c_.bold);
    const float labelY = static_cast<float>(k_ == 1.0 ? H + 24 : H + 22);
    // Text is measured in device pixels, so the division by the scale brings it back to picture
    // units. The width of "350" serves all nine labels, which have three digits each.
    const int half = text::TruncToInt32(s_.TextWidth(text::Format(350, u"#")) / (2 * k_));
    for (int i = 0; i <= 8; ++i) {
        const float x = static_cast<float>(i * xPerNm_ * 400 * 0.125 + 38);
        text(text::Format(350 + 50 * i, u"#"), x - half, labelY);
    }
    for (int side = 0; side < 2; ++side) {
        if (!holds(c_.title[static_cast<size_t>(side)]))
            continue;
        const auto i = static_cast<size_t>(side);
        const double range = range_[i], mag = c_.yMag[i];
        // Plotted heights are values times the magnification, so labels divide by it. A range of 1
        // with a magnification of 2 gives a top label of 0.5 and steps of 0.1, and AxisMask(0.5)
        // then asks for two decimals.
        const double r = range / mag;
        const QString mask = AxisMask(r);
        double x = 0;
        if (side == 0) {
            s_.SetForeColor(kBlack);
            // The left labels start far enough left for the top label to end 3 units before the
            // axis; the rest share that start.
            x = 38 - text::TruncToInt32(s_.TextWidth(text::Format(r, mask)) / k_ + 3);
        } else {
            s_.SetForeColor(kRed);
            x = c_.spWidth - 25 + (mask == QLatin1String("#.000") ? -2 : 0);
        }
        for (int j = 1; j <= 5; ++j) {
            const float y = static_cast<float>(H - j * yPerUnit_[i] * range / 5 + 4);
            text(text::Format(j * range / (5 * mag), mask), x, y);
        }
        text(QStringLiteral("0"), x, H + 4);
    }
}

void Drawer::spectrumCurves() {
    const int H = c_.spHeight;
    for (size_t side = 0; side < 2; ++side) {
        // Marks the value 1 of a reflectance, whose plotted height is the magnification itself: at
        // 0.8 with 90 units per 1 the line stands 72 above the axis. A magnification that is 1 or
        // more at two decimals gets no line.
        if (c_.title[side].contains(QLatin1String("Refl")) && c_.spGrid.y1 && RoundedMagnification(c_.yMag[side]) < 1) {
            s_.SetForeColor(kBlue);
            const float y = static_cast<float>(H - c_.yMag[side] * yPerUnit_[side]);
            line(38, y, c_.spWidth - 30, y);
        }
    }
    if (holds(c_.title[0])) {
        s_.SetForeColor(kBlack);
        curve(0);
    }
    if (holds(c_.title[1])) {
        s_.SetForeColor(kRed);
        curve(1);
    }
    strip(H);
}

// ---- the math graph -----------------------------------------------------------------------

void Drawer::mathGrid() {
    // The lower plot's frame runs from y = 325 to H + 295. With a height of 120 the baseline is
    // 415 and the span 90, and 415 - 90 = 325. The range, right edge and baseline set here are
    // what mathCurves() works with.
    const int H = c_.mathHeight;
    range_[2] = rangeOr1(c_.yRange[2]);
    yPerUnit_[2] = perUnit(H - 30, c_.yRange[2]);
    const double span = yPerUnit_[2] * range_[2];
    const double r = range_[2] / c_.yMag[2];
    rightX_ = static_cast<float>(c_.mathWidth - 30);
    baseY_ = static_cast<float>(H + 295);
    // The differences can be negative, so their axis runs from -r to r with zero at mid-height:
    // for a height of 120 the zero line is at 415 - 45 = 370 and its label at 374. The branch
    // returns, as the code after it draws an axis that starts at 0.
    if (c_.op == 4 || c_.op == 5) {
        s_.SetForeColor(kLightGrey);
        if (c_.mathGrid.second)
            for (int i = 1; i <= 9; ++i) {
                const float y = static_cast<float>(baseY_ - i * span / 10);
                line(38, y, rightX_, y);
            }
        s_.SetForeColor(kGrey);
        line(38, 325, rightX_, 325);
        const float zero = static_cast<float>(baseY_ - span * 0.5);
        // Without the horizontal grid, zero keeps a 3-unit tick on the left axis.
        line(38, zero, c_.mathGrid.hor ? rightX_ : 41.0f, zero);
        line(38, baseY_, rightX_, baseY_);
        s_.SetForeColor(kBlack);
        // Below 0.008 a fourth decimal, with a narrower gap on the 1X scale.
        const QString mask = r > 0.008 ? AxisMask(r) : QStringLiteral("#.0000");
        const int gap = r > 0.008 || k_ != 1.0 ? 3 : 2;
        const QString top = text::Format(r, mask);
        const int w = text::TruncToInt32(s_.TextWidth(top) / k_ + gap);
        text(top, 38 - w, 329);
        text(QStringLiteral("0"), 38 - w, (H - 30) / 2.0 + 329);
        // Starts 2 units further left to leave room for the minus sign.
        text(QStringLiteral("-") + top, 38 - w - 2, H + 299);
        return;
    }
    s_.SetForeColor(kLightGrey);
    if (c_.mathGrid.second) {
        const double y0 = H + 295 - span / 10;
        for (int i = 0; i <= 4; ++i) {
            const float y = static_cast<float>(y0 - i * span / 5);
            line(38, y, rightX_, y);
        }
    }
    s_.SetForeColor(kGrey);
    if (c_.mathGrid.hor) {
        for (int i = 0; i <= 5; ++i) {
            const float y = static_cast<float>(baseY_ - i * span / 5);
            line(38, y, rightX_, y);
        }
    } else {
        line(38, baseY_, rightX_, baseY_);
        const float top = static_cast<float>(baseY_ - span);
        line(38, top, rightX_, top);
        for (int i = 1; i <= 4; ++i) {
            const float y = static_cast<float>(baseY_ - i * span / 5);
            line(38, y, 41, y);
        }
    }
    s_.SetForeColor(kBlack);
    const QString mask = AxisMask(r);
    const double x = 38 - text::TruncToInt32(s_.TextWidth(text::Format(r, mask)) / k_ + 3);
    for (int i = 1; i <= 5; ++i) {
        // The constants add up to H + 299, which is the baseline plus 4, so each label sits 4
        // units below its line as in the upper plot.
        const float y = static_cast<float>(H - 25 - i * span / 5 + 4 + 320);
        text(text::Format(i * range_[2] / (5 * c_.yMag[2]), mask), x, y);
    }
    text(QStringLiteral("0"), x, H + 299);
}

// Draws the wavelength axis of the lower plot with the upper plot's units per nm, so equal
// wavelengths stand at equal x in both.
void Drawer::mathAxis() {
    const int H = c_.mathHeight;
    s_.SetForeColor(kGrey);
    const float y = static_cast<float>(H + 295);
    if (c_.mathGrid.ver) {
        for (int i = 0; i <= 8; ++i) {
            const float x = static_cast<float>(38 + i * 400 * xPerNm_ / 8);
            line(x, y, x, 325);
        }
    } else {
        line(38, y, 38, 325);
        const float x = static_cast<float>(38 + 400 * xPerNm_);
        line(x, y, x, 325);
    }
    for (int i = 1; i <= 39; ++i) {
        const float x = static_cast<float>(38 + i * 400 * xPerNm_ / 40);
        line(x, y, x, y - 3);
    }
    const float labelY = static_cast<float>(k_ == 1.0 ? H + 319 : H + 317);
    s_.SetForeColor(kBlack);
    const int half = text::TruncToInt32(s_.TextWidth(text::Format(350, u"#")) / (2 * k_));
    for (int i = 0; i <= 8; ++i) {
        const float x = static_cast<float>(38 + i * 400 * xPerNm_ / 8);
        text(text::Format(350 + i * 400 / 8, u"#"), x - half, labelY);
    }
}

void Drawer::mathCurves() {
    // The reference curve is drawn first and twice as wide, so the black sample curve lies visibly
    // on top of it. The pen must go back to the normal width for the lines that follow.
    if (c_.op == 6 || c_.op == 7) {
        s_.SetForeColor(kCurveGreen);
        s_.SetPen(!image_ || k_ == 1.0 ? 2 : 4);
        curve(3);
        s_.SetPen(!image_ || k_ == 1.0 ? 1 : 2);
    }
    // The line at value 1 is drawn only if the axis reaches above 1. A range of 1 with a
    // magnification of 0.5 tops out at 2, and the line then stands at half the span. Only the
    // first sample's title is consulted.
    if (c_.title[0].contains(QLatin1String("Refl")) && (c_.op == 2 || c_.op == 3) && c_.mathGrid.y1 &&
        range_[2] / RoundedMagnification(c_.yMag[2]) > 1) {
        s_.SetForeColor(kBlue);
        const float y = static_cast<float>(baseY_ - c_.yMag[2] * yPerUnit_[2]);
        line(38, y, rightX_, y);
    }
    s_.SetForeColor(kBlack);
    curve(2);
    strip(c_.mathHeight + 295);
}

// ---- the saved image's texts ----------------------------------------------------------------

void Drawer::wavelengthTitle(int width, int base) {
    // The middle of the axis, not of the picture: a width of 468 gives 38 + 200 = 238.
    const float centre = static_cast<float>(38 + (width - 68) / 2.0);
    s_.SetForeColor(kBlack);
    const QString t = QStringLiteral("wavelength (nm)");
    const int half = text::TruncToInt32(s_.TextWidth(t) / (2 * k_));
    const int h = static_cast<int>(std::floor(s_.TextHeight(t, 200) / k_));
    text(t, centre - half, base + h);
}

// Image text uses size 10 times the scale, also at scale 1, where the axis labels took the scene's
// own size.
void Drawer::legendsA() {
    s_.SetTextStyle(c_.font, text::RoundToInt32(10 * k_), c_.bold);
    y0_ = c_.spHeight + 55;
    patchSize_ = text::RoundToInt32(30 * k_);
}

namespace {

// The words are tested in this order, and a title with none of them gets the Flash caption.
QString unitCaption(const QString& title, const QString& unit) {
    if (title.contains(QLatin1String("Refl")))
        return unit;
    if (title.contains(QLatin1String("Amb")))
        return QStringLiteral("Ambient (") + unit + QStringLiteral(")");
    if (title.contains(QLatin1String("Emis")))
        return QStringLiteral("Emission (") + unit + QStringLiteral(")");
    return QStringLiteral("Flash (") + unit + QStringLiteral(")");
}

}  // namespace

// Writes one sample's block in 15-unit lines down from y0_, in the colour the caller has set. Side
// i reads data[2i] and data[2i + 1], so the second sample uses entries 2 and 3; entry 4 is the
// colour difference and 5 the reference's name.
void Drawer::legend(int side, double x0) {
    const auto i = static_cast<size_t>(side);
    const QString label = side == 0 ? QStringLiteral("Sample-1:") : QStringLiteral("Sample-2:");
    const QString standard = side == 0 ? QStringLiteral("sample1") : QStringLiteral("sample2");
    text(c_.name[i] == standard ? label : label + QStringLiteral(" \"") + c_.name[i] + QStringLiteral("\""), x0, y0_);
    const QString& title = c_.title[i];
    const QString v = PhotometricText(c_.phot[i]);
    const QString cct = text::Format(c_.cct[i], u"#");
    const QString cri = text::Format(c_.cri[i], u"#");
    // Stays empty for a reflectance. Its line is then left blank, and the lines below keep their
    // places.
    QString phot;
    if (title.contains(QLatin1String("Amb")))
        phot = v + QStringLiteral(" lux; ") + cct + QStringLiteral(" K; CRI: ") + cri + QStringLiteral(" (") + c_.criRef[i] +
               QStringLiteral(")");
    else if (title.contains(QLatin1String("Emis")))
        phot = QStringLiteral("Luminance: ") + v + QStringLiteral(" cd/m2") +
               (c_.cct[i] != 0 ? QStringLiteral("; ") + cct + QStringLiteral(" K") : QString());
    else if (title.contains(QLatin1String("Flash")))
        phot = v + QStringLiteral(" lux-sec; ") + cct + QStringLiteral(" K; CRI: ") + cri + QStringLiteral(" (") +
               c_.criRef[i] + QStringLiteral(")");
    if (!phot.isEmpty())
        text(phot, x0, y0_ + 15);
    text((c_.twoDegrees ? QStringLiteral("Obs.: 2 deg.; Illuminant: ") : QStringLiteral("Obs.: 10 deg.; Illuminant: ")) +
             c_.illuminant,
         x0, y0_ + 30);
    text(QStringLiteral("L*a*b*: ") + c_.data[2 * i], x0, y0_ + 45);
    text(c_.space + QStringLiteral(": ") + c_.data[2 * i + 1], x0, y0_ + 60);
    // The patch is placed by its centre, so adding half of its 30 units lines its left edge up
    // with the text.
    patch(c_.patch[i], x0 + 15, y0_ + 4.5 * 15 + 15);
}

// Each sample's caption and legend are drawn only if it holds data, and the colour difference only
// if both do.
void Drawer::legendsB() {
    if (holds(c_.title[0])) {
        s_.SetForeColor(kBlack);
        text(unitCaption(c_.title[0], c_.unit[0]), 48, 25);
        legend(0, 38);
    }
    if (!holds(c_.title[1]))
        return;
    if (holds(c_.title[0])) {
        s_.SetForeColor(kBlack);
        text(c_.delta + QStringLiteral(" color difference: ") + c_.data[4], 38, y0_ + 7.5 * 15);
    }
    s_.SetForeColor(kRed);
    const QString caption = unitCaption(c_.title[1], c_.unit[1]);
    const float w = static_cast<float>(s_.TextWidth(caption) / k_);
    // Right-aligned to end 10 units inside the frame, mirroring the left caption, which starts 10
    // units inside it.
    const float x = static_cast<float>((c_.spWidth - 30) - w - 10);
    text(caption, x, 25);
    legend(1, 228);
}

void Drawer::mathTitle() {
    s_.SetForeColor(kBlack);
    text(MathTitle(c_), 48, 320);
}

// Writes the result's colour values under the math plot, then the date, time and version line. The
// footer follows the legends when there is no math plot and the panel when there is one.
void Drawer::panelAndFooter() {
    const int H = c_.mathHeight;
    double footer = text::TruncToInt32(y0_ + 15 * 8.8);
    if (c_.op != 0) {
        footer = H + 388;
        const double y1 = H + 350, y2 = y1 + 15;
        s_.SetForeColor(kBlack);
        if (c_.op <= 5) {
            text(QStringLiteral("L*a*b*: ") + c_.mathData[0], 78, y1);
            text(c_.space + QStringLiteral(": ") + c_.mathData[1], 78, y2);
            const QString& t0 = c_.title[0];
            const QString& t1 = c_.title[1];
            // A photometric value is shown for a product, and for the other operations only when
            // neither title names a reflectance.
            if (c_.op == 1 || (!t0.contains(QLatin1String("Reflectance")) && !t1.contains(QLatin1String("Reflectance")))) {
                const QString v = PhotometricText(c_.phot[2]);
                auto either = [&](const char* w) { return t0.contains(QLatin1String(w)) || t1.contains(QLatin1String(w)); };
                const QString line = either("Amb")    ? QStringLiteral("Illuminance: ") + v + QStringLiteral(" lux")
                                     : either("Emis") ? QStringLiteral("Luminance: ") + v + QStringLiteral(" cd/m2")
                                                      : QStringLiteral("Illuminance: ") + v + QStringLiteral(" lux-sec");
                text(line, 258, y1);
            }
            // The product brings its own RGB numbers, clamped because QColor is invalid for
            // components outside 0 to 255; the other operations use a ready colour.
            const QColor fill = c_.op == 1 ? QColor(std::clamp(c_.productRGB[0], 0, 255),
                                                    std::clamp(c_.productRGB[1], 0, 255),
                                                    std::clamp(c_.productRGB[2], 0, 255))
                                           : c_.patch[5];
            patch(fill, 53, y1);
        } else {
            // Ops 6 and 7 give sides 0 and 1, so op 7 reads data[2] and data[3]. The sample goes
            // in the left column and the reference in the right.
            const int side = c_.op - 6;
            text((side == 0 ? QStringLiteral("S1: L*a*b*: ") : QStringLiteral("S2: L*a*b*: ")) +
                     c_.data[static_cast<size_t>(2 * side)],
                 38, y1);
            text(c_.space + QStringLiteral(": ") + c_.data[static_cast<size_t>(2 * side + 1)], 38, y2);
            s_.SetForeColor(kCurveGreen);
            text(c_.data[5] + QStringLiteral(": L*a*b*: ") + c_.mathData[0], 228, y1);
            text(c_.space + QStringLiteral(": ") + c_.mathData[1], 228, y2);
        }
    }
    s_.SetForeColor(kGrey);
    text(QStringLiteral("Date: ") + c_.date + QStringLiteral("   Time: ") + c_.time, 15, footer);
    const QString version = QStringLiteral("Zelvarin Tessara Version: ") + c_.version;
    // The right end is taken from mathWidth even without a math plot, so the scene must set it for
    // op 0 as well.
    text(version, c_.mathWidth - 15 - widthOf(version), footer);
}

}  // namespace

// ---- the picture surface --------------------------------------------------------------------

void PictureSurface::SetTextStyle(const QString& font, int size, bool bold) {
    g_.SetTextFont(font);
    g_.SetTextSize(size);
    g_.SetBold(bold);
    g_.SetItalic(false);
}

// Fills the square and frames it with a one-pixel black line at any scale. Colour and pen are put
// back because callers go on drawing with the ones they had set.
void PictureSurface::Patch(const QColor& fill, int cx, int cy, int size) {
    const QColor fore = g_.ForeColor();
    const int pen = g_.PenWidth();
    const int left = cx - size / 2, top = cy - size / 2;
    g_.SetForeColor(fill);
    g_.FillRect(left, top, size, size);
    g_.SetForeColor(kBlack);
    g_.SetPenWidth(1);
    g_.DrawRect(left, top, size, size);
    g_.SetForeColor(fore);
    g_.SetPenWidth(pen);
}

// ---- entry points ---------------------------------------------------------------------------

QSize GraphPictureSize(const GraphScene& scene, double scale) {
    // The heights are fixed, so the scene's plots must fit them. The footer stands at spHeight +
    // 187 or mathHeight + 388: heights of 120 give 307 of 313 and 508 of 515.
    return {text::RoundToInt32((scene.spWidth + 5) * scale), text::RoundToInt32((scene.op == 0 ? 313 : 515) * scale)};
}

void DrawGraphs(GraphSurface& surface, const GraphScene& scene, bool image, double scale) {
    Drawer(surface, scene, image, scale).run();
}

// Sizes are raised to at least 1 so that the picture has pixels.
void RenderGraphs(const GraphScene& scene, bool image, double scale, QImage& out) {
    const QSize size = GraphPictureSize(scene, scale);
    framework::Picture picture(std::max(size.width(), 1), std::max(size.height(), 1));
    // Runs on both paths: after an exception `out` receives what was drawn so far, and the
    // exception then goes on to the caller.
    auto finish = [&] { out = image ? picture.Image() : cri::WhiteTransparent(picture.Image()); };
    try {
        PictureSurface surface(picture.Graphics());
        DrawGraphs(surface, scene, image, scale);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

// Chooses decimals from the top value r, whose labels step by r / 5: a top of 10 steps by 2 and
// needs none, a top of 1 steps by 0.2 and gets one. The limits are strict, so exactly 8 still has
// one decimal.
QString AxisMask(double r) {
    if (r > 8)
        return QStringLiteral("#");
    if (r > 0.8)
        return QStringLiteral("#.0");
    if (r > 0.08)
        return QStringLiteral("#.00");
    return QStringLiteral("#.000");
}

// Writing and reading the number with the same '.' keeps the round trip free of the locale's
// decimal mark.
double RoundedMagnification(double mag) {
    return text::LeadingNumber(text::Format(mag, u"#.##", QLatin1Char('.')), QLatin1Char('.'));
}

// Returns an empty title for an op outside 1 to 7.
QString MathTitle(const GraphScene& c) {
    const QString& t0 = c.title[0];
    const QString& t1 = c.title[1];
    // A name starting with D is taken as a daylight and stands alone; others are called blackbody.
    // "D50" with a level of 500 and an ambient title gives "D50; 500 lux".
    auto reference = [&](const QString& label) {
        return c.data[5] + (c.data[5].startsWith(QLatin1Char('D')) ? QStringLiteral("; ") : QStringLiteral(" blackbody; ")) +
               text::Format(c.phot[2], u"#") +
               (label.contains(QLatin1String("Amb")) ? QStringLiteral(" lux") : QStringLiteral(" lux-sec"));
    };
    QString title;
    switch (c.op) {
    case 1: title = QStringLiteral("Spectrum math operation: Sample-1 x Sample-2 "); break;
    case 2: title = QStringLiteral("Spectrum math operation: Sample-1 + Sample-2 "); break;
    case 3: title = QStringLiteral("Spectrum math operation: (Sample-1 + Sample-2) / 2 "); break;
    case 4: title = QStringLiteral("Spectrum math operation: Sample-1 - Sample-2 "); break;
    case 5: title = QStringLiteral("Spectrum math operation: Sample-2 - Sample-1 "); break;
    case 6: title = QStringLiteral("Sample-1 vs ") + reference(t0); break;
    case 7: title = QStringLiteral("Sample-2 vs ") + reference(t1); break;
    default: return QString();
    }
    const QString sr = QStringLiteral(" (mW /nm /m2 /sr)"), m2 = QStringLiteral(" (mW /nm /m2)"),
                  mJ = QStringLiteral(" (mJ /nm /m2)");
    if (!c.mathAbs)
        return title + QStringLiteral(" (Normalized, Max=1)");
    auto has = [](const QString& t, const char* w) { return t.contains(QLatin1String(w)); };
    QString suffix;
    // For a product either title can decide the unit, with emission before ambient before flash.
    // Ops 2 to 5 go by the first sample alone.
    if (c.op == 1) {
        suffix = has(t0, "Emis") || has(t1, "Emis")     ? sr
                 : has(t0, "Amb") || has(t1, "Amb")     ? m2
                 : has(t0, "Flash") || has(t1, "Flash") ? mJ
                                                        : QString();
    } else if (c.op <= 5) {
        suffix = has(t0, "Emis")    ? sr
                 : has(t0, "Amb")   ? m2
                 : has(t0, "Refl")  ? QStringLiteral(" (Reflectance)")
                 : has(t0, "Flash") ? mJ
                                    : QString();
    } else {
        suffix = has(c.op == 6 ? t0 : t1, "Amb") ? m2 : mJ;
    }
    return title + suffix;
}

}  // namespace tools::graph
