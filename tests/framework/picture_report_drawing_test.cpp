// The floating-point drawing of report pictures: fractional pens and text
// sizes, wrapped text, rotated text centred on its anchor, a source
// rectangle drawn into a destination, and a resolution stored after drawing.

#include "framework/picture.h"

#include <gtest/gtest.h>

namespace {

using framework::Picture;

// Counts the rows with at least one pixel darker than grey 160 in columns x0 up to, but not
// including, x1. first and last receive the top and bottom such rows, or -1 when there is none.
int darkRows(const QImage& img, int x0, int x1, int* first = nullptr, int* last = nullptr) {
    int n = 0, lo = -1, hi = -1;
    for (int y = 0; y < img.height(); ++y) {
        bool dark = false;
        for (int x = x0; x < x1 && !dark; ++x)
            dark = qGray(img.pixel(x, y)) < 160;
        if (dark) {
            ++n;
            hi = y;
            if (lo < 0)
                lo = y;
        }
    }
    if (first)
        *first = lo;
    if (last)
        *last = hi;
    return n;
}

TEST(ReportDrawing, FractionalTextSizesScaleAtEveryResolution) {
    Picture p(400, 100);
    auto& g = p.Graphics();
    g.SetTextFont(QStringLiteral("Tahoma"));
    g.SetTextSizeF(8.7);
    EXPECT_DOUBLE_EQ(g.TextSizeF(), 8.7);
    const double w87 = g.StringWidth(QStringLiteral("Hue-Angle Bin"));
    // Exactly twice 8.7. A size rounded to whole pixels would give 17 / 9, about 1.89, and miss
    // the tolerance.
    g.SetTextSizeF(17.4);
    const double w174 = g.StringWidth(QStringLiteral("Hue-Angle Bin"));
    EXPECT_NEAR(w174 / w87, 2.0, 0.02) << "the width grows with the fractional size";
    // The same size on a picture whose resolution was set to 300 dpi first
    // still draws one pixel per point.
    QImage hi(400, 100, QImage::Format_ARGB32_Premultiplied);
    // 300 dpi is 300 / 0.0254 = 11811 dots per metre. Qt enlarges point sizes by an image's
    // resolution, so a font set in points would come out about four times as wide here.
    hi.setDotsPerMeterX(11811);
    hi.setDotsPerMeterY(11811);
    Picture q(hi);
    q.Graphics().SetTextFont(QStringLiteral("Tahoma"));
    q.Graphics().SetTextSizeF(17.4);
    EXPECT_NEAR(q.Graphics().StringWidth(QStringLiteral("Hue-Angle Bin")), w174, 0.5);
}

TEST(ReportDrawing, WrappedTextHeightAndDrawing) {
    Picture p(300, 300);
    auto& g = p.Graphics();
    g.SetTextFont(QStringLiteral("Tahoma"));
    g.SetTextSizeF(11);
    // 96 pixels hold this short word on one line, so its height serves as the unit for the checks
    // below.
    const double line = g.TextHeightWrapped(QStringLiteral("Notes:"), 96);
    EXPECT_NEAR(line, g.TextHeight(), 0.01);
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    EXPECT_NEAR(g.TextHeightWrapped(text, 80), 4 * line, 2 * line) << "several lines at 80 pixels";
    // Three lines: "\r\n" has to count as one break, as two would give four lines.
    EXPECT_NEAR(g.TextHeightWrapped(QStringLiteral("a\r\nb\nc"), 200), 3 * line, 0.5) << "typed line breaks";
    g.DrawStringWrapped(QStringLiteral("a\r\nb\nc"), 10, 50, 200);
    int first = 0, last = 0;
    darkRows(p.Image(), 0, 300, &first, &last);
    EXPECT_GT(first, 50 - line) << "the first baseline at y";
    EXPECT_LT(first, 50);
    // The third baseline lies at 50 + 2 * line, so ink must reach past one and a half lines.
    EXPECT_GT(last, 50 + 1.5 * line);
}

TEST(ReportDrawing, RotatedTextIsCentredOnItsAnchorReadingUpward) {
    Picture p(100, 300);
    auto& g = p.Graphics();
    g.SetTextFont(QStringLiteral("Tahoma"));
    g.SetTextSizeF(14);
    const QString t = QStringLiteral("Local Color Fidelity");
    const double w = g.StringWidth(t);
    // The angle is in radians, a quarter turn anticlockwise.
    g.DrawRotatedStringCentred(t, 50, 150, -1.570795);
    const QImage img = p.Image();
    int first = 0, last = 0;
    darkRows(img, 0, 100, &first, &last);
    EXPECT_NEAR((first + last) / 2.0, 150, 3);
    // After the turn the text's width runs down the rows; the slack of 4 covers the blank margins
    // of the outer letters.
    EXPECT_NEAR(last - first, w, 4);
    // The letters stand left of the anchor's vertical (their baseline).
    int left = 0, right = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 100; ++x)
            if (qGray(img.pixel(x, y)) < 160)
                (x < 51 ? left : right)++;
    // Not zero on the right, because descenders such as that of "y" cross the baseline to that
    // side.
    EXPECT_GT(left, 10 * right);
}

TEST(ReportDrawing, SourceRectangleIntoDestinationAndPenSizes) {
    QImage src(10, 10, QImage::Format_ARGB32_Premultiplied);
    src.fill(Qt::red);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x)
            src.setPixel(x, y, qRgb(0, 0, 255));
    Picture p(100, 100);
    auto& g = p.Graphics();
    g.SetAntialias(true);
    // Takes columns 5 to 9, the blue ones, and stretches them 10 times across and 5 times down.
    // Red at (21, 21) would mean that smoothing had reached outside the source rectangle.
    g.DrawPictureF(src, QRectF(5, 0, 5, 10), QRectF(20, 20, 50, 50));
    g.SetPenSize(0.5);
    EXPECT_DOUBLE_EQ(g.PenSize(), 0.5);
    g.SetForeColor(Qt::black);
    // Row 90 spans y 90 to 91, so a 0.5 pen centred on 90.5 covers 90.25 to 90.75: black over half
    // of white, a grey near 128.
    g.DrawLineF(0, 90.5, 100, 90.5);
    const QImage img = p.Image();
    EXPECT_EQ(QColor(img.pixel(45, 45)), QColor(0, 0, 255)) << "only the blue half, stretched";
    EXPECT_EQ(QColor(img.pixel(21, 21)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(img.pixel(10, 45)), QColor(255, 255, 255));
    const int grey = qGray(img.pixel(50, 90));
    EXPECT_GT(grey, 60) << "a half-pixel pen covers half the row";
    EXPECT_LT(grey, 200);
}

TEST(ReportDrawing, ResolutionIsStoredAfterTheDrawing) {
    Picture p(50, 50);
    p.Graphics().SetTextSizeF(10);
    p.SetResolution(300);
    EXPECT_EQ(p.Image().dotsPerMeterX(), 11811);
    EXPECT_EQ(p.Image().dotsPerMeterY(), 11811);
    // Existing callers keep whole pixels without antialiasing.
    Picture q(20, 20);
    EXPECT_FALSE(q.Graphics().Antialias());
    EXPECT_EQ(q.Graphics().PenSize(), 1.0);
}

}  // namespace
