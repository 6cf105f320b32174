// The Graph window's graphs drawn on a recording surface: the picture's
// size, the grid, the axis labels, the curves and strips, the math graph's
// two layouts and the saved image's legends, title, panel and footer, by
// device position, colour and text. Text widths are 6 device pixels per
// character and text heights 12, so positions need no font.

#include "colour/text_format.h"
#include "tools/graph/graph_drawing.h"

#include <QImage>

#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

// Stands outside graph_test because the test library finds PrintTo by the namespace of the
// argument's type, and QString lives in the global one. With it, a failed comparison prints
// readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace graph_test {

namespace {

using tools::graph::GraphScene;

// One drawing call with the state in force when it was made. The coordinates depend on the kind: a
// line has both ends, a text or patch only x1 and y1, and a picture keeps its width and height in
// x2 and y2.
struct Call {
    enum Kind { Line, Text, Picture, Patch } kind;
    QColor colour;
    int pen = 1;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
    int size = 0;  // the text size, the patch size, the picture's width
};

// Draws nothing. The setters only store colour, pen and text size, and each drawing call copies
// them into its record, so a test sees the state the drawing code had set by then, in drawing
// order.
class Recording final : public tools::graph::GraphSurface {
public:
    void SetForeColor(const QColor& c) override { colour_ = c; }
    void SetPen(int px) override { pen_ = px; }
    void SetTextStyle(const QString&, int size, bool) override { textSize_ = size; }
    void Line(int x1, int y1, int x2, int y2) override {
        calls.push_back({Call::Line, colour_, pen_, x1, y1, x2, y2, QString(), 0});
    }
    void Text(const QString& t, int x, int y) override {
        calls.push_back({Call::Text, colour_, pen_, x, y, 0, 0, t, textSize_});
    }
    void Picture(const QImage&, int x, int y, int w, int h) override {
        calls.push_back({Call::Picture, colour_, pen_, x, y, w, h, QString(), w});
    }
    void Patch(const QColor& fill, int cx, int cy, int size) override {
        // A patch is recorded under its fill colour and not under the current fore colour, so
        // tests look patches up by what they show.
        calls.push_back({Call::Patch, fill, pen_, cx, cy, 0, 0, QString(), size});
    }
    // These fixed metrics are what the expected positions are worked out from: "1.0" is 18 wide,
    // whatever the text size or scale.
    double TextWidth(const QString& t) override { return 6.0 * static_cast<double>(t.size()); }
    double TextHeight(const QString&, double) override { return 12; }

    // Picks calls by kind and exact colour and keeps their order, which the tests on rows and
    // columns rely on.
    std::vector<Call> of(Call::Kind k, const QColor& c) const {
        std::vector<Call> out;
        for (const Call& x : calls)
            if (x.kind == k && x.colour == c)
                out.push_back(x);
        return out;
    }
    // Finds the first call whose whole text matches, or null. The pointer refers into this
    // recording's list, so it is valid while the recording lives and nothing more is recorded. A
    // text drawn in both graphs needs a search by row instead.
    const Call* text(const QString& t) const {
        for (const Call& x : calls)
            if (x.kind == Call::Text && x.text == t)
                return &x;
        return nullptr;
    }
    std::vector<Call> calls;

private:
    QColor colour_;
    int pen_ = 1;
    int textSize_ = 0;
};

// Colour is how the tests tell lines apart: grey for the main grid, light for the secondary one,
// black for S1, red for S2, blue for the R=1 lines and green for the reference.
const QColor kGrey(0x80, 0x80, 0x80), kLight(0xCC, 0xCC, 0xCC), kBlack(0, 0, 0), kRed(0xFF, 0, 0),
    kBlue(0, 0, 0xFF), kGreen(0x5A, 0xD2, 0x5A);

// The smallest scene that can be drawn: both sides empty but both strips present, since drawing
// throws without a strip. The strips' pixels are never set, so no test may depend on what they
// show.
GraphScene scene() {
    GraphScene c;
    c.strip = QImage(400, 12, QImage::Format_RGB32);
    c.strip2x = QImage(800, 24, QImage::Format_RGB32);
    return c;
}

// A reflectance in S1 and an ambient light in S2, ranges 1 and 500.
GraphScene twoSamples() {
    GraphScene c = scene();
    c.title = {QStringLiteral("S1: Reflectance (M0)"), QStringLiteral("S2: Ambient")};
    c.unit = {QStringLiteral("Reflectance (0-1)"), QStringLiteral("mW /nm /m2")};
    // The entries are S1's range, S2's range and the math graph's range, in that order.
    c.yRange = {1, 500, 1, 0};
    return c;
}

Recording draw(const GraphScene& c, bool image = false, double scale = 1) {
    Recording r;
    tools::graph::DrawGraphs(r, c, image, scale);
    return r;
}

// The columns of vertical lines that run exactly from y1 to y2. Direction counts: the grid is
// drawn upwards, from 120 to 30, and a tick from 120 to 117, so the same call with other ends
// separates ticks from grid lines.
std::vector<int> xs(const std::vector<Call>& lines, int y1, int y2) {
    std::vector<int> out;
    for (const Call& l : lines)
        if (l.x1 == l.x2 && l.y1 == y1 && l.y2 == y2)
            out.push_back(l.x1);
    return out;
}

// The rows of the horizontal lines from x1 to x2, at or below row `from`.
std::vector<int> ys(const std::vector<Call>& lines, int x1, int x2, int from = 0) {
    // Both graphs span the same columns, 38 to 418, so a `from` of 300 leaves out the spectrum
    // graph and keeps the math graph, which lies between rows 325 and 415.
    std::vector<int> out;
    for (const Call& l : lines)
        if (l.y1 == l.y2 && l.x1 == x1 && l.x2 == x2 && l.y1 >= from)
            out.push_back(l.y1);
    return out;
}

TEST(GraphDrawing, PictureSizeFollowsTheOperationAndTheScale) {
    GraphScene c = scene();
    EXPECT_EQ(tools::graph::GraphPictureSize(c, 1), QSize(453, 313));
    EXPECT_EQ(tools::graph::GraphPictureSize(c, 2), QSize(906, 626));
    c.op = 3;
    // An operation adds the math graph below, which makes the picture 202 rows taller at 1X.
    EXPECT_EQ(tools::graph::GraphPictureSize(c, 1), QSize(453, 515));
    EXPECT_EQ(tools::graph::GraphPictureSize(c, 2), QSize(906, 1030));

    QImage screen, saved;
    tools::graph::RenderGraphs(c, false, 1, screen);
    tools::graph::RenderGraphs(c, true, 2, saved);
    EXPECT_EQ(screen.size(), QSize(453, 515));
    // The pixels tested lie near the top right corner, clear of axes and strip, so they show the
    // background alone.
    EXPECT_EQ(qAlpha(screen.pixel(450, 2)), 0) << "the screen picture lets the canvas show through";
    EXPECT_EQ(saved.size(), QSize(906, 1030));
    EXPECT_EQ(saved.pixel(900, 2), qRgb(255, 255, 255)) << "the saved image is opaque";
}

TEST(GraphDrawing, SpectrumGridAndTicks) {
    const Recording r = draw(scene());
    const auto grey = r.of(Call::Line, kGrey);
    // The axis runs from 350 to 750 nm over 380 pixels, so 50 nm is 47.5 pixels: 38, then 85.5
    // drawn at 86, then 133.
    EXPECT_EQ(xs(grey, 120, 30), std::vector<int>({38, 86, 133, 181, 228, 276, 323, 371, 418}))
        << "nine vertical lines, 85.5 and the other halves rounded away from zero";
    EXPECT_EQ(ys(grey, 38, 418), std::vector<int>({120, 102, 84, 66, 48, 30}));
    // Steps of 10 nm from 350 to 750 give 41 places; the two ends belong to the frame, which
    // leaves 39.
    EXPECT_EQ(xs(grey, 120, 117).size(), 39u) << "a tick every 10 nm";
    EXPECT_TRUE(r.of(Call::Line, kLight).empty()) << "no secondary grid by default";

    GraphScene bare = twoSamples();
    bare.spGrid = {false, false, true, false};
    const Recording b = draw(bare);
    const auto g = b.of(Call::Line, kGrey);
    EXPECT_EQ(xs(g, 120, 30), std::vector<int>({38, 418})) << "only the frame";
    EXPECT_EQ(ys(g, 38, 418), std::vector<int>({120, 30}));
    // With the inner lines switched off, the same four rows are marked by ticks 3 pixels long,
    // inwards from each side.
    EXPECT_EQ(ys(g, 38, 41), std::vector<int>({102, 84, 66, 48}));
    EXPECT_EQ(ys(g, 415, 418), std::vector<int>({102, 84, 66, 48})) << "S2 holds data: its ticks too";
    // The secondary lines lie halfway between the main rows: 111 is midway between 120 and 102.
    EXPECT_EQ(ys(b.of(Call::Line, kLight), 38, 418), std::vector<int>({111, 93, 75, 57, 39}));
}

TEST(GraphDrawing, AxisLabels) {
    const Recording empty = draw(scene());
    int texts = 0;
    for (const Call& c : empty.calls)
        texts += c.kind == Call::Text;
    EXPECT_EQ(texts, 9) << "both sides empty: the wavelength labels only";
    const Call* l350 = empty.text("350");
    ASSERT_NE(l350, nullptr);
    // The label is 18 wide and centred on its grid line at 38, so it begins 9 to the left.
    EXPECT_EQ(l350->x1, 38 - 9);
    EXPECT_EQ(l350->y1, 144);

    GraphScene c = twoSamples();
    // The range is divided by the magnification, 500 / 20 = 25, and five equal steps give the
    // labels 5 to 25.
    c.yMag[1] = 20;  // S2's top value 25: mask "#"
    const Recording r = draw(c);
    const auto black = r.of(Call::Text, kBlack);
    QStringList left;
    for (const Call& t : black)
        if (t.x1 == 38 - (18 + 3))  // the width of "1.0" plus 3
            left << t.text;
    // The labels share one left edge, set by the width of "1.0", and come from the lowest step
    // upwards with the zero last. Each baseline lies 4 rows below its grid line: 34 for row 30,
    // 106 for row 102.
    EXPECT_EQ(left, QStringList({".2", ".4", ".6", ".8", "1.0", "0"}));
    EXPECT_EQ(r.text("1.0")->y1, 34);
    EXPECT_EQ(r.text(".2")->y1, 106);
    QStringList right;
    for (const Call& t : r.of(Call::Text, kRed)) {
        EXPECT_EQ(t.x1, 448 - 25);
        right << t.text;
    }
    EXPECT_EQ(right, QStringList({"5", "10", "15", "20", "25", "0"}));

    c.yRange[1] = 0.05;
    c.yMag[1] = 1;
    for (const Call& t : draw(c).of(Call::Text, kRed))
        EXPECT_EQ(t.x1, 448 - 27) << "\"#.000\" labels begin 2 pixels further left";
}

TEST(GraphDrawing, MasksAndRoundedMagnification) {
    struct Case {
        double r;
        const char* mask;
    };
    // The limits 8, 0.8 and 0.08 belong to the finer mask: 8.01 has no decimals, while exactly 8
    // already has one.
    for (const Case& c : {Case{200, "#"}, Case{8.01, "#"}, Case{8, "#.0"}, Case{0.81, "#.0"}, Case{0.8, "#.00"},
                          Case{0.08, "#.000"}, Case{0.005, "#.000"}})
        EXPECT_EQ(tools::graph::AxisMask(c.r), c.mask) << c.r;
    text::ScopedDecimalSeparator comma(QLatin1Char(','));
    // Rounding is to two decimals, so 0.996 becomes 1 and 0.994 becomes 0.99. The unity line
    // depends on this: it is absent at 0.996 and drawn at 0.994.
    EXPECT_EQ(tools::graph::RoundedMagnification(0.996), 1);
    EXPECT_EQ(tools::graph::RoundedMagnification(0.994), 0.99);
    EXPECT_EQ(tools::graph::RoundedMagnification(7.5), 7.5) << "read back with \".\" in a comma locale";
}

TEST(GraphDrawing, UnityLinesCurvesAndStrip) {
    GraphScene c = twoSamples();
    c.spGrid.y1 = true;
    // Half magnification doubles the visible range to 2, which puts R=1 halfway up the axis: 120 -
    // 45 = row 75.
    c.yMag = {0.5, 0.5, 1};
    for (size_t k = 0; k < 36; ++k) {
        // The first index is the side, the second x or y, the third the sample. Thirty-six points
        // are joined by 35 segments, hence the counts below.
        c.points[0][0][k] = c.points[1][0][k] = static_cast<int>(66 + 9 * k);
        c.points[0][1][k] = 100;
        c.points[1][1][k] = 80;
    }
    Recording r = draw(c);
    EXPECT_EQ(ys(r.of(Call::Line, kBlue), 38, 418), std::vector<int>({75})) << "S1's R=1 halfway, S2 a light";
    EXPECT_EQ(r.of(Call::Line, kBlack).size(), 35u);
    EXPECT_EQ(r.of(Call::Line, kRed).size(), 35u);
    for (double mag : {1.0, 0.996}) {
        c.yMag[0] = mag;
        EXPECT_TRUE(draw(c).of(Call::Line, kBlue).empty()) << mag;
    }
    c.yMag[0] = 0.994;
    EXPECT_EQ(draw(c).of(Call::Line, kBlue).size(), 1u);

    // The title decides whether a side holds data. The points are still in the scene, yet this
    // title for an empty side keeps the curve from being drawn.
    c.title[0] = QStringLiteral("Sample #1 (S1)");
    r = draw(c);
    EXPECT_TRUE(r.of(Call::Line, kBlack).empty()) << "an empty side draws no curve";

    const Recording s1 = draw(scene());
    const auto strips = std::count_if(s1.calls.begin(), s1.calls.end(), [](const Call& x) { return x.kind == Call::Picture; });
    ASSERT_EQ(strips, 1);
    const Recording s2 = draw(scene(), true, 2);
    for (const Call& x : s2.calls)
        if (x.kind == Call::Picture) {
            // Twice the 1X axis: its left end 38, its bottom row 120 and its length 380.
            EXPECT_EQ(x.x1, 76);
            EXPECT_EQ(x.y1, 240);
            EXPECT_EQ(x.size, 760) << "the strip spans the axis";
        }
    GraphScene missing = scene();
    // A null strip is an error and not a blank strip, so a scene has to carry its strips before it
    // is drawn.
    missing.strip = QImage();
    Recording m;
    EXPECT_THROW(tools::graph::DrawGraphs(m, missing, false, 1), std::exception);
}

TEST(GraphDrawing, NonFiniteCoordinatesDrawNothing) {
    GraphScene c = twoSamples();
    // The R=1 line's row is computed from the magnification, so a NaN here leaves it without a
    // position.
    c.yMag[0] = std::numeric_limits<double>::quiet_NaN();
    c.spGrid.y1 = true;
    const Recording r = draw(c);
    EXPECT_TRUE(r.of(Call::Line, kBlue).empty());
    for (const Call& x : r.calls)
        EXPECT_TRUE(std::abs(x.x1) < 100000 && std::abs(x.y1) < 100000);
}

TEST(GraphDrawing, MathGraphLayouts) {
    GraphScene c = twoSamples();
    c.title[1] = QStringLiteral("S2: Reflectance (M0)");
    c.op = 4;
    c.yRange[2] = 0.5;
    // Without horizontal lines the frame at 325 and 415 stays, and zero shrinks to a tick. A
    // difference can be negative, so zero lies in the middle, on row 370.
    c.mathGrid.hor = false;
    Recording r = draw(c);
    const auto grey = r.of(Call::Line, kGrey);
    EXPECT_EQ(ys(grey, 38, 418, 300), std::vector<int>({325, 415}));
    EXPECT_EQ(ys(grey, 38, 41, 300), std::vector<int>({370})) << "the zero line as a tick";
    const Call* top = r.text(".50");
    const Call* zero = nullptr;
    // The spectrum graph has a "0" label too, and text() would return that one, so the row is part
    // of the search: 374 is 4 below the zero line.
    for (const Call& t : r.calls)
        if (t.kind == Call::Text && t.text == "0" && t.y1 == 374)
            zero = &t;
    const Call* bottom = r.text("-.50");
    ASSERT_TRUE(top && zero && bottom);
    EXPECT_EQ(top->x1, 38 - 21);
    EXPECT_EQ(top->y1, 329);
    EXPECT_EQ(zero->x1, 38 - 21);
    // The minus sign hangs 2 pixels to the left, so the digits roughly line up with those of the
    // positive label.
    EXPECT_EQ(bottom->x1, 38 - 21 - 2);
    EXPECT_EQ(bottom->y1, 419);

    c.yRange[2] = 0.005;
    EXPECT_NE(draw(c).text(".0050"), nullptr);
    EXPECT_EQ(draw(c).text(".0050")->x1, 38 - (30 + 2)) << "a gap of 2 at 1X";
    // The text is 30 device pixels at either scale, which is 15 units at 2X. With the gap of 3 the
    // label begins at 2 * (38 - 18) = 40.
    EXPECT_EQ(draw(c, true, 2).text(".0050")->x1, 2 * (38 - (15 + 3))) << "and of 3 at 2X";

    c.op = 2;
    c.mathGrid = {true, true, true, true};
    c.yRange[2] = 2;
    r = draw(c);
    // A sum cannot be negative, so this layout puts zero at the bottom: 0 lies on row 415 and the
    // top value 2 on row 325.
    EXPECT_EQ(ys(r.of(Call::Line, kGrey), 38, 418, 300), std::vector<int>({415, 397, 379, 361, 343, 325}));
    EXPECT_EQ(ys(r.of(Call::Line, kLight), 38, 418, 300), std::vector<int>({406, 388, 370, 352, 334}));
    EXPECT_EQ(xs(r.of(Call::Line, kGrey), 415, 325).size(), 9u);
    EXPECT_EQ(xs(r.of(Call::Line, kGrey), 415, 412).size(), 39u);
    EXPECT_EQ(ys(r.of(Call::Line, kBlue), 38, 418, 300), std::vector<int>({370})) << "R=1 halfway on a range of 2";
    const Call* l750 = nullptr;
    // The spectrum graph has a "750" label as well, so the row tells the two apart.
    for (const Call& t : r.calls)
        if (t.text == "750" && t.y1 == 439)
            l750 = &t;
    EXPECT_NE(l750, nullptr) << "the math wavelength labels on row 439";
    c.yRange[2] = 1;
    EXPECT_TRUE(draw(c).of(Call::Line, kBlue).empty()) << "1 is the top: no unity line";
}

TEST(GraphDrawing, ReferenceCurveIsThick) {
    GraphScene c = twoSamples();
    c.op = 7;
    c.yRange[2] = 1;
    for (const bool image : {false, true})
        for (const double s : {1.0, 2.0}) {
            // The screen picture is left out at 2X, which leaves the screen at 1X and the saved
            // image at 1X and 2X.
            if (!image && s == 2.0)
                continue;
            const Recording r = draw(c, image, s);
            const auto green = r.of(Call::Line, kGreen);
            ASSERT_EQ(green.size(), 35u);
            // The reference pen stays twice as wide as the sample's: 2 against 1 at 1X, 4 against
            // 2 at 2X.
            EXPECT_EQ(green[0].pen, image && s == 2 ? 4 : 2);
            EXPECT_EQ(r.of(Call::Line, kBlack).back().pen, s == 2 ? 2 : 1);
        }
}

TEST(GraphDrawing, SavedImageLegendsPanelAndFooter) {
    GraphScene c = twoSamples();
    c.name = {QStringLiteral("sample1"), QStringLiteral("room")};
    c.phot = {0, 500, 0};
    c.cct = {0, 5600, 0};
    c.cri = {0, 95};
    c.criRef = {QString(), QStringLiteral("D56")};
    // By the texts expected below, entries 0 and 1 are S1's colour values, 2 and 3 are S2's, 4 is
    // the colour difference and 5 the name of the reference. S2's differ from S1's, so a swap of
    // the sides would show.
    c.data = {"50 / 0 / 0", "50 / 0 / 0", "90 / 1 / 2", "90 / 2 / 3", "12.34", ""};
    c.date = QStringLiteral("2025-02-03");
    c.time = QStringLiteral("09:05:07");
    c.version = QStringLiteral("6.0.7 b407");
    Recording r = draw(c, true, 1);
    ASSERT_NE(r.text("Sample-1:"), nullptr);
    // The legend lines follow at 15 rows: 175, 190, 205, 220 and 235.
    EXPECT_EQ(r.text("Sample-1:")->y1, 175);
    EXPECT_EQ(r.text("Sample-2: \"room\"")->x1, 228);
    EXPECT_EQ(r.text("500 lux; 5600 K; CRI: 95 (D56)")->y1, 190);
    EXPECT_EQ(r.text("Obs.: 2 deg.; Illuminant: D50")->y1, 205);
    EXPECT_EQ(r.text("L*a*b*: 90 / 1 / 2")->y1, 220);
    EXPECT_EQ(r.text("L*C*h (ab): 90 / 2 / 3")->y1, 235);
    EXPECT_EQ(r.text("Reflectance (0-1)")->x1, 48);
    // The text has 20 characters of 6 pixels and ends 10 pixels inside the right axis, so it
    // begins at 418 - 120 - 10 = 288.
    EXPECT_EQ(r.text("Ambient (mW /nm /m2)")->x1, 418 - 20 * 6 - 10) << "right-aligned";
    const Call* delta = r.text("CIE94 color difference: 12.34");
    ASSERT_NE(delta, nullptr);
    EXPECT_EQ(delta->colour, kBlack);
    EXPECT_EQ(delta->y1, 288);
    std::vector<Call> patches;
    for (const Call& x : r.calls)
        if (x.kind == Call::Patch)
            patches.push_back(x);
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_EQ(patches[0].x1, 53);
    EXPECT_EQ(patches[0].y1, 258) << "centred on 257.5";
    EXPECT_EQ(patches[1].x1, 243);
    EXPECT_EQ(patches[0].size, 30);
    const Call* date = r.text("Date: 2025-02-03   Time: 09:05:07");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->y1, 307);
    EXPECT_EQ(date->colour, kGrey);
    EXPECT_EQ(r.text("Zelvarin Tessara Version: 6.0.7 b407")->x1, 448 - 15 - 36 * 6);
    // Fifteen characters are 90 wide; centred on 228, the middle of the axis, the title begins 45
    // to the left.
    EXPECT_EQ(r.text("wavelength (nm)")->x1, 228 - 45);
    EXPECT_EQ(r.text("wavelength (nm)")->y1, 157);
    EXPECT_EQ(r.text("wavelength (nm)")->size, 10);

    c.op = 7;
    c.data[5] = QStringLiteral("D56");
    c.phot[2] = 500;
    c.mathData = {QStringLiteral("100 / 0 / 0"), QStringLiteral("100 / 0 / 0")};
    r = draw(c, true, 2);
    // The math graph pushes the footer down, from row 307 to row 508 in 1X units, doubled here by
    // the scale.
    EXPECT_EQ(r.text("Date: 2025-02-03   Time: 09:05:07")->y1, 2 * 508);
    EXPECT_EQ(r.text("Sample-2 vs D56; 500 lux (mW /nm /m2)")->y1, 640);
    EXPECT_EQ(r.text("S2: L*a*b*: 90 / 1 / 2")->x1, 76);
    EXPECT_EQ(r.text("D56: L*a*b*: 100 / 0 / 0")->colour, kGreen);
    EXPECT_EQ(r.text("D56: L*a*b*: 100 / 0 / 0")->size, 20);
    int mathTitles = 0;
    // Counted over the calls because text() stops at the first match and could not show that both
    // graphs carry the title.
    for (const Call& x : r.calls)
        mathTitles += x.text == "wavelength (nm)";
    EXPECT_EQ(mathTitles, 2);
}

TEST(GraphDrawing, MathPanelPatchAndPhotometricLine) {
    GraphScene c = twoSamples();
    c.op = 1;
    c.phot[2] = 0.994;
    // A colour unlike productRGB, so the check on the patch's colour fails if the saved image
    // takes this one.
    c.patch[5] = QColor(1, 2, 3);
    c.productRGB = {10, 20, 30};
    const Recording r = draw(c, true, 1);
    EXPECT_EQ(r.text("Illuminance: .99 lux")->x1, 258);
    EXPECT_EQ(r.text("Illuminance: .99 lux")->y1, 470);
    for (const Call& x : r.calls)
        if (x.kind == Call::Patch && x.y1 == 470) {
            EXPECT_EQ(x.colour, QColor(10, 20, 30)) << "the saved product is unadapted";
        }

    // The photometric value of 0.994 is left in the scene, so the missing line follows from adding
    // two reflectances and not from a zero value.
    c.op = 2;
    c.title[1] = QStringLiteral("S2: Reflectance (M2)");
    const Recording add = draw(c, true, 1);
    for (const Call& x : add.calls)
        EXPECT_FALSE(x.text.startsWith("Illuminance")) << "two reflectances: no photometric line";
}

TEST(GraphDrawing, MathTitles) {
    GraphScene c = twoSamples();
    c.title = {QStringLiteral("S1: Ambient"), QStringLiteral("S2: Ambient")};
    // In these cases operation 1 is the product, 2 the sum and 4 the difference; 6 and 7 compare
    // sample 1 or sample 2 with the reference.
    c.op = 2;
    EXPECT_EQ(tools::graph::MathTitle(c), "Spectrum math operation: Sample-1 + Sample-2  (mW /nm /m2)");
    c.mathAbs = false;
    EXPECT_EQ(tools::graph::MathTitle(c), "Spectrum math operation: Sample-1 + Sample-2  (Normalized, Max=1)");
    c.mathAbs = true;
    c.title = {QStringLiteral("S1: Reflectance (M0)"), QStringLiteral("S2: Reflectance (M1)")};
    c.op = 4;
    EXPECT_EQ(tools::graph::MathTitle(c), "Spectrum math operation: Sample-1 - Sample-2  (Reflectance)");
    c.title[1] = QStringLiteral("S2: Emission");
    c.op = 1;
    // Reflectance times a light keeps the light's unit. The scene's unit strings still say "mW /nm
    // /m2", so the "/sr" comes from the Emission title.
    EXPECT_EQ(tools::graph::MathTitle(c), "Spectrum math operation: Sample-1 x Sample-2  (mW /nm /m2 /sr)");
    c.title[0] = QStringLiteral("S1: Ambient");
    c.op = 6;
    c.data[5] = QStringLiteral("D65");
    c.phot[2] = 500;
    EXPECT_EQ(tools::graph::MathTitle(c), "Sample-1 vs D65; 500 lux (mW /nm /m2)");
    // A reference given as a temperature has " blackbody" added; a named one such as D65 stands
    // alone.
    c.data[5] = QStringLiteral("3950 K");
    EXPECT_EQ(tools::graph::MathTitle(c), "Sample-1 vs 3950 K blackbody; 500 lux (mW /nm /m2)");
    c.title[1] = QStringLiteral("S2: Flash");
    c.op = 7;
    // A flash is measured over its duration, so the units change from lux and mW to lux-sec and
    // mJ.
    EXPECT_EQ(tools::graph::MathTitle(c), "Sample-2 vs 3950 K blackbody; 500 lux-sec (mJ /nm /m2)");
}

}  // namespace

}  // namespace graph_test
