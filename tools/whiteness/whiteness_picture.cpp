/*
 * Lays out the reflectance graph and its notes as drawing calls on a GraphSink. Positions are
 * worked out in unscaled canvas units and pass through at() on their way to the sink, so one
 * layout serves both image scales. Text is measured in the scaled font, so its width is divided by
 * s before it joins that layout. GraphPicture sizes the picture, runs DrawGraph and then, when
 * notes are given, DrawNotes on the same sink. Colour, pen and font stay set in the sink between
 * calls, so each has to be set before the drawing or measuring that relies on it.
 */
#include "tools/whiteness/whiteness_picture.h"

#include "colour/text_format.h"

#include <cmath>

namespace wh {

namespace {

// Round(s x u), halves away from zero.
int at(double s, double u) { return text::RoundToInt32(s * u); }

// The tops and the date line are baselines counted down from the canvas height H. With H = 174 the
// legend columns run from 229 to at most 259, the results from 289 to at most 334 (four lines),
// and the date sits at 361. A line added to a block must fit in the gap before the next one.
constexpr int kLegendTop = 55, kResultsTop = 115, kDateLine = 187, kLineStep = 15;

}  // namespace

int PictureWidth(const GraphView& v, double s) { return at(s, v.width + 5); }
// The date baseline at H + 187 leaves 6 units below it. The default canvas gives 453 x 367, or 906
// x 734 at scale 2, and the room for the notes is there even when none are drawn.
int PictureHeight(const GraphView& v, double s) { return at(s, v.height + 193); }

// Paints from back to front. The plot area runs from x = 38 to W - 30 and from y = H up to 30, for
// 350 to 750 nm and reflectance 0 to 1.2. On a 448 x 174 canvas xScale is 380 / 400 = 0.95 per nm
// and yScale 144 / 1.2 = 120, so reflectance 0.5 lies at 174 - 60 = 114. The curve points come
// ready-made, so changing these margins moves the axes but not the curves.
void DrawGraph(GraphSink& sink, const GraphView& v, double s) {
    const float W = static_cast<float>(v.width), H = static_cast<float>(v.height);
    const float xScale = (W - 68.0f) / 400.0f;
    const float yScale = (H - 30.0f) / 1.2f;
    const float right = W - 30.0f;
    auto hLine = [&](float y) { sink.Line(at(s, 38), at(s, y), at(s, right), at(s, y)); };
    auto vLine = [&](float x) { sink.Line(at(s, x), at(s, H), at(s, x), at(s, 30)); };

    sink.SetPenWidth(s == 1.0 ? 1 : 2);
    if (v.gridHorSecond) {
        sink.SetColor(QColor(0xCC, 0xCC, 0xCC));
        // Starts half a step up, so the six lighter lines fall at 0.1, 0.3 and so on to 1.1,
        // between the main lines at steps of 0.2. With yScale 120 the first is at 174 - 12 = 162.
        const float y0 = H - yScale * 1.2f / 12.0f;
        for (int i = 0; i <= 5; ++i)
            hLine(y0 - static_cast<float>(i) * yScale * 1.2f / 6.0f);
    }
    sink.SetColor(QColor(0x80, 0x80, 0x80));
    if (v.gridHor) {
        for (int i = 0; i <= 6; ++i)
            hLine(H - static_cast<float>(i) * yScale * 1.2f / 6.0f);
    } else {
        // Without the grid the frame still needs its bottom and top edges, which the loop above
        // draws as its first and last lines. The vertical lines below work the same way.
        hLine(H);
        hLine(H - 1.2f * yScale);
    }
    if (v.gridVer) {
        for (int i = 0; i <= 8; ++i)
            vLine(38.0f + static_cast<float>(i) * xScale * 400.0f / 8.0f);
    } else {
        vLine(38.0f);
        vLine(38.0f + 400.0f * xScale);
    }
    // One tick per 10 nm, 9.5 units apart at the default width. The two ends are left out because
    // the frame edges stand there.
    for (int i = 1; i <= 39; ++i) {
        const float x = 38.0f + static_cast<float>(i) * xScale * 400.0f / 40.0f;
        sink.Line(at(s, x), at(s, H), at(s, x), at(s, H - 3.0f));
    }
    if (!v.gridHor)
        for (int i = 1; i <= 5; ++i) {
            const float y = H - static_cast<float>(i) * yScale * 1.2f / 6.0f;
            sink.Line(at(s, 38), at(s, y), at(s, 41), at(s, y));
        }

    sink.SetColor(QColor(0, 0, 0));
    sink.SetText(v.font, s == 1.0 ? v.fontSize : at(s, 10), v.bold);
    // Half a label's width in unscaled units. One measurement serves the whole axis, since the
    // labels 350 to 750 have three digits each; it must follow SetText, which decides the width.
    const int half = static_cast<int>(sink.TextWidth(QStringLiteral("350")) / (2.0 * s));
    const float labelLine = H + (s == 1.0 ? 24.0f : 22.0f);
    for (int j = 0; j <= 8; ++j) {
        const float x = 38.0f + static_cast<float>(j) * xScale * 400.0f / 8.0f - static_cast<float>(half);
        sink.Text(text::Format(350.0 + 400.0 * j / 8.0, u"#"), at(s, x), at(s, labelLine));
    }
    // The widest label plus a gap of 3, so that the labels start at a common left edge and end
    // before the axis at 38. The 4 added to y below drops the baseline to centre the digits on
    // their line.
    const int off = static_cast<int>(sink.TextWidth(text::Format(1.2, u"#.0")) / s + 3.0);
    for (int k = 1; k <= 6; ++k) {
        const float y = H - static_cast<float>(k) * yScale * 1.2f / 6.0f + 4.0f;
        sink.Text(text::Format(k * 1.2 / 6.0, u"#.0"), at(s, 38 - off), at(s, y));
    }
    sink.Text(QStringLiteral("0"), at(s, 38 - off), at(s, H + 4.0f));

    if (v.gridY1) {
        sink.SetColor(QColor(0x9B, 0x9B, 0xFF));
        hLine(H - yScale);
    }
    // Later curves cover earlier ones where they cross, so the papers (1, 2, 0) lie under the
    // backings and filter (4, 5, 3). The legend lists them in the same order.
    for (int r : {1, 2, 0, 4, 5, 3}) {
        if (!v.drawn[static_cast<size_t>(r)])
            continue;
        sink.SetColor(v.colours[static_cast<size_t>(r)]);
        const auto& p = v.points[static_cast<size_t>(r)];
        for (size_t i = 0; i < 35; ++i)
            sink.Line(at(s, p[0][i]), at(s, p[1][i]), at(s, p[0][i + 1]), at(s, p[1][i + 1]));
    }
    // The bar spans the wavelength axis, 350 to 750 nm, whatever its picture's width.
    if (!v.bar.isNull()) {
        // Only the width is fitted, 380 at the default canvas and scale 1. The height is kept as
        // it is because the bar is already supplied at this scale.
        const int width = at(s, 400.0f * xScale);
        sink.Picture(v.bar.width() == width ? v.bar
                                            : v.bar.scaled(width, v.bar.height(), Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation),
                     at(s, 38), at(s, H));
    }
}

// Adds the texts around the graph, centring the title and axis name on the plot area, not the
// canvas: at W = 448 the centre is 38 + 380 / 2 = 228.
void DrawNotes(GraphSink& sink, const GraphView& v, const GraphNotes& n, double s) {
    const int W = v.width, H = v.height;
    const float xc = 38.0f + static_cast<float>(W - 68) / 2.0f;
    const int size = at(s, 10);
    // Measures in whatever font the sink holds at that moment, so the bold title is measured
    // before the font goes back to v.bold.
    auto halfWidth = [&](const QString& t) { return static_cast<int>(sink.TextWidth(t) / (2.0 * s)); };
    auto text = [&](const QString& t, double x, double y) { sink.Text(t, at(s, x), at(s, y)); };

    sink.SetColor(QColor(0, 0, 0));
    sink.SetText(v.font, size, true);
    const QString title = QStringLiteral("PAPER WHITENESS ANALYSIS");
    text(title, xc - static_cast<float>(halfWidth(title)), 16.25);
    sink.SetText(v.font, size, v.bold);
    const QString axis = QStringLiteral("wavelength (nm)");
    const int axisHeight = static_cast<int>(std::floor(sink.TextHeight(axis, 200.0 * s) / s));
    text(axis, xc - static_cast<float>(halfWidth(axis)), H + 25 + axisHeight);
    text(QStringLiteral("Reflectance"), 48, 25);

    const int swatchW = at(s, 10), swatchH = at(s, 3);
    auto legendLine = [&](int i, int x, int y, const QString& line) {
        // The swatch is centred 5 right of x and 4 above the baseline. At scale 1 it covers x to x
        // + 10, and the text follows at x + 15.
        const int cx = at(s, x + 5), cy = at(s, y - 4);
        sink.Swatch(v.colours[static_cast<size_t>(i)], cx - swatchW / 2, cy - swatchH / 2, swatchW, swatchH);
        text(line, x + 15, y);
    };
    int y = H + kLegendTop;
    const char* const papers[] = {"Paper, black backing (L*a*b*: ", "Paper, white backing (L*a*b*: ",
                                  "Paper, UV filter on wh. (L*a*b*: "};
    for (int i : {1, 2, 0}) {
        if (!n.inLegend[static_cast<size_t>(i)])
            continue;
        legendLine(i, 15, y, QLatin1String(papers[i]) + LabFormat(n.lab[static_cast<size_t>(i)]) + QLatin1Char(')'));
        y += kLineStep;
    }
    // Back to the top for the right-hand column. In both columns y advances only for a row that is
    // shown, so hidden rows leave no gap.
    y = H + kLegendTop;
    for (int i : {4, 5, 3}) {
        if (!n.inLegend[static_cast<size_t>(i)])
            continue;
        QString line;
        if (i == 4)
            line = n.whiteFailed ? QStringLiteral("White backing (non-compliant)") : QStringLiteral("White backing (compliant)");
        else if (i == 5)
            // A name that is a bracketed note already ("(no name)") keeps its own brackets.
            line = n.filterName.startsWith(QLatin1Char('(')) && n.filterName.endsWith(QLatin1Char(')'))
                       ? QStringLiteral("UV filter ") + n.filterName
                       : QStringLiteral("UV filter (") + n.filterName + QLatin1Char(')');
        else
            line = n.blackFailed ? QStringLiteral("Black backing (non-compliant)") : QStringLiteral("Black backing (compliant)");
        legendLine(i, 275, y, line);
        y += kLineStep;
    }

    y = H + kResultsTop;
    // Writes one result and its reference, then moves the shared y down, so results that cannot be
    // given leave no blank line.
    auto result = [&](const QString& line, const QString& reference) {
        text(line, 38, y);
        text(reference, 260, y);
        y += kLineStep;
    };
    const QString tappi = QStringLiteral("(TAPPI T452, ASTM D985)");
    const bool onBk = n.present[0], onWh = n.present[1], filtered = n.present[2];
    if (onWh) {
        const size_t k = static_cast<size_t>(n.formula);
        result(QStringLiteral("Whiteness/Tint: ") + text::Format(n.whiteness.at(k), u"-#.0") + QStringLiteral(" / ") +
                   text::Format(n.tint.at(k), u"-#.00"),
               QLatin1Char('(') + n.formulaText + QLatin1Char(')'));
        QString b = QStringLiteral("Brightness: ") + text::Format(n.brightness[0], u"-#.0") + QStringLiteral(" no-filter");
        if (filtered)
            b += QStringLiteral(" / ") + text::Format(n.brightness[1], u"-#.0") + QStringLiteral(" w-UV filter");
        result(b, tappi);
    } else if (filtered) {
        result(QStringLiteral("Brightness: ") + text::Format(n.brightness[1], u"-#.0") + QStringLiteral(" w/UV filter"),
               tappi);
    }
    // Subtracts the unrounded values, so it can differ in the last digit from the figures above:
    // 92.34 and 85.06 show as 92.3 and 85.1, but their difference 7.28 shows as 7.3.
    if (onWh && filtered)
        result(QStringLiteral("Fluorescence: ") + text::Format(n.brightness[0] - n.brightness[1], u"-#.0"), tappi);
    if (onWh && onBk)
        result(QStringLiteral("Opacity: ") + text::Format(n.opacity, u"-#.0") + QLatin1Char('%') +
                   (OpacityPossible(n.opacity) ? QString() : QStringLiteral(" Out-of-Range")),
               QStringLiteral("(CGATS.5, ISO 2471)"));

    sink.SetColor(QColor(0x80, 0x80, 0x80));
    text(QStringLiteral("Date: ") + n.date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("   Time: ") + n.time,
         15, H + kDateLine);
    const QString version = QStringLiteral("Zelvarin Tessara Version: 6.0.7 b407");
    // Right-aligned to end 15 units before the canvas edge, matching the left margin of the date.
    text(version, W - 15 - static_cast<int>(sink.TextWidth(version) / s), H + kDateLine);
}

void PictureSink::SetText(const QString& font, int size, bool bold) {
    g_.SetTextFont(font);
    g_.SetTextSize(size);
    g_.SetBold(bold);
    g_.SetItalic(false);
}

// Changes colour and pen for the fill and outline, then puts both back, because the caller goes on
// drawing its text without setting them again.
void PictureSink::Swatch(const QColor& fill, int x, int y, int w, int h) {
    const QColor keep = g_.ForeColor();
    const int pen = g_.PenWidth();
    g_.SetForeColor(fill);
    g_.FillRect(x, y, w, h);
    g_.SetForeColor(QColor(0, 0, 0));
    g_.SetPenWidth(1);
    g_.DrawRect(x, y, w, h);
    g_.SetForeColor(keep);
    g_.SetPenWidth(pen);
}

QImage GraphPicture(const GraphView& v, double s, const GraphNotes* notes) {
    framework::Picture picture(PictureWidth(v, s), PictureHeight(v, s));
    PictureSink sink(picture.Graphics());
    DrawGraph(sink, v, s);
    if (notes)
        DrawNotes(sink, v, *notes, s);
    return picture.Image();
}

}  // namespace wh
