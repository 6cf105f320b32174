// The reflectance graph: the drawing recorded step by step, the image's
// legend and results, the pointer read-out of the show panel, the grid menu
// and the saved images.

#include "whiteness_fixture.h"

#include "colour/text_format.h"
#include "framework/menu_item.h"
#include "io/export/export_clock.h"
#include "tests/framework/file_size_limit.h"
#include "tests/support/paint_counter.h"
#include "tools/whiteness/whiteness_picture.h"

#include <QFile>
#include <QImageReader>
#include <QScreen>
#include <QWindow>

#include <functional>

namespace wh_test {

namespace {

// Records what the graph draws: lines with their colour and pen, texts with
// their size; text widths are 6 px per character at scale 1.
class RecordingSink : public wh::GraphSink {
public:
    // A text together with the font size, weight and colour in force when it was drawn. The y is
    // the baseline, not the top.
    struct DrawnText {
        QString text;
        int x, y, size;
        bool bold;
        QColor colour;
    };
    // The end points with the pen and colour in force at that moment; later SetColor() and
    // SetPenWidth() calls do not alter lines already recorded.
    struct DrawnLine {
        int x1, y1, x2, y2, pen;
        QColor colour;
    };
    void SetColor(const QColor& c) override { colour = c; }
    void SetPenWidth(int px) override { pen = px; }
    // The font's family is ignored; the tests check size and weight.
    void SetText(const QString&, int s, bool b) override {
        size = s;
        bold = b;
    }
    void Line(int x1, int y1, int x2, int y2) override { lines.push_back({x1, y1, x2, y2, pen, colour}); }
    void Text(const QString& t, int x, int y) override { texts.push_back({t, x, y, size, bold, colour}); }
    // A fixed width per character makes label positions predictable on every machine: "350" at
    // size 11 is 3 x 6.6 = 19.8 px wide, whatever fonts are installed.
    double TextWidth(const QString& t) override { return 0.6 * size * t.size(); }
    double TextHeight(const QString&, double) override { return 1.2 * size; }
    // Keeps the width that arrives and not the pixels, enough to see how the bar was cut or
    // scaled.
    void Picture(const QImage& p, int x, int y) override { pictures.push_back({p.width(), x, y}); }
    void Swatch(const QColor& fill, int x, int y, int w, int h) override { swatches.push_back({fill, x, y, w, h}); }

    // The lines come back in drawing order, which lets the tests pick out an edge, a grid line or
    // a tick by its index.
    std::vector<DrawnLine> linesIn(const QColor& c) const {
        std::vector<DrawnLine> out;
        for (const auto& l : lines)
            if (l.colour == c)
                out.push_back(l);
        return out;
    }
    // Gives the first text that matches exactly, or null. The pointer goes into `texts`, so it
    // must not be kept across further drawing, which may move the vector's elements.
    const DrawnText* find(const QString& t) const {
        for (const auto& x : texts)
            if (x.text == t)
                return &x;
        return nullptr;
    }

    // The drawing state: the setters change it, and Line() and Text() copy it into what they
    // record.
    QColor colour;
    int pen = 1, size = 0;
    bool bold = false;
    std::vector<DrawnLine> lines;
    std::vector<DrawnText> texts;
    struct Pic {
        int width, x, y;
    };
    std::vector<Pic> pictures;
    struct Sw {
        QColor fill;
        int x, y, w, h;
    };
    std::vector<Sw> swatches;
};

// Grey is used for the frame, ticks and main grid, light grey for the secondary grid, and the last
// one for the R=1 line. linesIn() compares colours exactly, so these must equal the colours the
// graph uses.
const QColor kGrey(0x80, 0x80, 0x80), kLight(0xCC, 0xCC, 0xCC), kR1(0x9B, 0x9B, 0xFF);

// A view whose six curves can be told apart by colour: curve r has red 10 * r, so red 30 means
// curve 3. None of these colours equals a grid colour.
wh::GraphView View() {
    wh::GraphView v;
    for (int r = 0; r < 6; ++r)
        v.colours[static_cast<size_t>(r)] = QColor(10 * r, 0, 0);
    // The program's bar picture is wider than this plot's axis.
    v.bar = QImage(420, 10, QImage::Format_RGB32);
    return v;
}

// Counts lines per colour for four grid settings. The plot runs from 350 nm at x 38 to 750 nm at x
// 418, or 9.5 px per 10 nm, and from reflectance 0 at y 174 to 1.2 at y 30, or 120 px per 1.0. The
// 39 wavelength ticks are 360 to 740 nm, the 5 reflectance ticks .2 to 1.0. A full vertical grid
// has 9 lines and a horizontal one 7, their outer lines taking the place of the frame's edges.
TEST(WhitenessDrawingTest, GridOptionsDecideTheFrameTicksAndLabels) {
    const struct {
        bool hor, second, ver, y1;
        int greyLines, lightLines, r1Lines;
    } cases[] = {
        // 2 edges + 2 verticals... : frame 4 lines, 39 + 5 ticks
        {false, false, false, false, 4 + 39 + 5, 0, 0},
        {false, false, true, true, 2 + 9 + 39 + 5, 0, 1},
        {true, false, true, false, 7 + 9 + 39, 0, 0},  // the reflectance ticks go with the grid
        {true, true, false, true, 7 + 2 + 39, 6, 1},
    };
    for (const auto& c : cases) {
        wh::GraphView v = View();
        v.gridHor = c.hor;
        v.gridHorSecond = c.second;
        v.gridVer = c.ver;
        v.gridY1 = c.y1;
        RecordingSink sink;
        wh::DrawGraph(sink, v, 1.0);
        SCOPED_TRACE(testing::Message() << c.hor << c.second << c.ver << c.y1);
        EXPECT_EQ(sink.linesIn(kGrey).size(), static_cast<size_t>(c.greyLines));
        EXPECT_EQ(sink.linesIn(kLight).size(), static_cast<size_t>(c.lightLines));
        EXPECT_EQ(sink.linesIn(kR1).size(), static_cast<size_t>(c.r1Lines));
    }
    // A fresh view with the default grids: vertical grid and R=1 line on, horizontal grids off,
    // like the second case above.
    wh::GraphView v = View();
    RecordingSink sink;
    wh::DrawGraph(sink, v, 1.0);
    // The edges and the 400 nm grid line (Round(85.5) = 86), the first tick at 360 nm.
    const auto grey = sink.linesIn(kGrey);
    // Drawing order gives the indexes: 0 and 1 are the bottom and top edges, 2 to 10 the nine
    // vertical lines from 350 nm, and 11 the first tick.
    EXPECT_EQ(grey[0].y1, 174);
    EXPECT_EQ(grey[1].y1, 30);
    EXPECT_EQ(grey[3].x1, 86);
    EXPECT_EQ(grey[2 + 9].x1, 48);  // 38 + 9.5
    EXPECT_EQ(grey[2 + 9].y2, 171);
    // The R=1 line at y 54.
    EXPECT_EQ(sink.linesIn(kR1)[0].y1, 54);
    // The labels: "350" .. "750" on the baseline 198, "0", ".2" .. "1.2" in one column.
    QStringList labels;
    for (const auto& t : sink.texts)
        labels << t.text;
    // The list fixes the drawing order too: wavelengths first, then the reflectances upwards from
    // ".2", with "0" last.
    EXPECT_EQ(labels, QStringList({"350", "400", "450", "500", "550", "600", "650", "700", "750", ".2", ".4", ".6",
                                   ".8", "1.0", "1.2", "0"}));
    EXPECT_EQ(sink.find("350")->y, 198);
    EXPECT_EQ(sink.find("350")->x, 38 - 9);  // half of 3 x 6.6 px, cut
    // The reflectance labels have their baseline 4 px below the line they name: 30 + 4 here, 174 +
    // 4 for "0".
    EXPECT_EQ(sink.find("1.2")->y, 34);
    EXPECT_EQ(sink.find("0")->y, 178);
    EXPECT_EQ(sink.find("0")->x, sink.find(".2")->x);
    EXPECT_EQ(sink.find("0")->size, 11);
    ASSERT_EQ(sink.pictures.size(), 1u);
    EXPECT_EQ(sink.pictures[0].x, 38);
    EXPECT_EQ(sink.pictures[0].y, 174);
    // The 420 px picture is cut to the 380 px between x 38 and x 418.
    EXPECT_EQ(sink.pictures[0].width, 380) << "the bar ends at the plot's right edge, 418";
}

TEST(WhitenessDrawingTest, CurvesJoinTheirPointsInTheirOrderAndDoubleAtTwoX) {
    wh::GraphView v = View();
    // With the vertical grid and the R=1 line off, whatever is not grey must belong to a curve.
    v.gridVer = v.gridY1 = false;
    for (int r = 0; r < 6; ++r)
        for (int i = 0; i < 36; ++i) {
            // Points are indexed by curve, then axis (0 for x, 1 for y), then wavelength. Each
            // curve is a level row of its own, at y 100 + r.
            v.points[static_cast<size_t>(r)][0][static_cast<size_t>(i)] = 60 + i;
            v.points[static_cast<size_t>(r)][1][static_cast<size_t>(i)] = 100 + r;
        }
    v.drawn = {true, true, false, true, true, true};  // paper 2's light is red: not drawn
    RecordingSink one;
    wh::DrawGraph(one, v, 1.0);
    // Runs of lines in one colour shrink to a single curve number, read back from the red value. A
    // curve drawn in two separate parts would therefore appear twice.
    std::vector<int> order;
    for (const auto& l : one.lines)
        if (l.colour != kGrey && (order.empty() || order.back() != l.colour.red() / 10))
            order.push_back(l.colour.red() / 10);
    EXPECT_EQ(order, (std::vector<int>{1, 0, 4, 5, 3}));
    // 36 points joined in a row make 35 segments; the curve is not closed.
    EXPECT_EQ(one.linesIn(QColor(10, 0, 0)).size(), 35u);
    // At 2X: 906 x 734, pen 2, text 20, the labels' baseline 392, the 2X bar at (76, 348).
    RecordingSink two;
    // The view still holds its 1X coordinates; the scale passed here does the doubling. Curve 1
    // starts at (60, 101) and must be drawn from (120, 202).
    wh::DrawGraph(two, v, 2.0);
    EXPECT_EQ(wh::PictureWidth(v, 2.0), 906);
    EXPECT_EQ(wh::PictureHeight(v, 2.0), 734);
    EXPECT_EQ(wh::PictureWidth(v, 1.0), 453);
    EXPECT_EQ(wh::PictureHeight(v, 1.0), 367);
    EXPECT_EQ(two.lines[0].pen, 2);
    EXPECT_EQ(two.find("350")->size, 20);
    EXPECT_EQ(two.find("350")->y, 392);
    EXPECT_EQ(two.pictures[0].x, 76);
    EXPECT_EQ(two.pictures[0].y, 348);
    // The bar too is cut at the plot's right edge at this scale: 2 x 380 = 760, less than twice
    // its own 420 px.
    EXPECT_EQ(two.pictures[0].width, 760);
    const auto c1 = two.linesIn(QColor(10, 0, 0));
    EXPECT_EQ(c1[0].x1, 120);
    EXPECT_EQ(c1[0].y1, 202) << "the stored 1X points doubled";
}

TEST(WhitenessDrawingTest, TheImageCarriesTitleLegendAndResults) {
    // Legend flags follow the curve numbers: 0 to 2 are the papers on black, on white and with the
    // filter, 3 to 5 the black backing, the white backing and the filter. `present` uses the first
    // three of these. The last two members have defaults, so a case names them when it needs
    // others.
    struct Case {
        const char* name;
        std::array<bool, 6> legend;
        std::array<bool, 3> present;
        QStringList first, second, results;
        const char* filter = "GamColor";
        double opacity = 92.3;
    };
    // The notes below carry the same readings in each case, so the flags alone decide which result
    // lines appear. Whiteness and tint need the paper on white, fluorescence the papers with and
    // without filter (95.0 - 88.5 = 6.5), opacity the papers on white and black. An opacity of
    // 106.0 is still printed, but marked.
    const Case cases[] = {
        {"all", {true, true, true, true, true, true}, {true, true, true},
         {"Paper, white backing (L*a*b*: 95.3 / 1.2 / -.42)", "Paper, UV filter on wh. (L*a*b*: 94.1 / -.9 / .95)",
          "Paper, black backing (L*a*b*: 90.0 / .00 / -.9)"},
         {"White backing (non-compliant)", "UV filter (GamColor)", "Black backing (compliant)"},
         {"Whiteness/Tint: 120.5 / -1.25", "Brightness: 95.0 no-filter / 88.5 w-UV filter", "Fluorescence: 6.5",
          "Opacity: 92.3%"}},
        {"backings only", {false, false, false, false, true, true}, {false, false, false},
         {},
         {"White backing (non-compliant)", "UV filter (GamColor)"},
         {}},
        // A new filter's name is a bracketed note: no second pair of brackets.
        {"unnamed filter", {false, false, false, false, false, true}, {false, false, false},
         {},
         {"UV filter (no name)"},
         {},
         "(no name)"},
        {"filter paper only", {false, false, true, false, false, false}, {false, false, true},
         {"Paper, UV filter on wh. (L*a*b*: 94.1 / -.9 / .95)"},
         {},
         {"Brightness: 88.5 w/UV filter"}},
        {"white and black", {true, true, false, false, false, false}, {true, true, false},
         {"Paper, white backing (L*a*b*: 95.3 / 1.2 / -.42)", "Paper, black backing (L*a*b*: 90.0 / .00 / -.9)"},
         {},
         {"Whiteness/Tint: 120.5 / -1.25", "Brightness: 95.0 no-filter", "Opacity: 92.3%"}},
        // The papers' readings the wrong way round.
        {"black brighter", {true, true, false, false, false, false}, {true, true, false},
         {"Paper, white backing (L*a*b*: 95.3 / 1.2 / -.42)", "Paper, black backing (L*a*b*: 90.0 / .00 / -.9)"},
         {},
         {"Whiteness/Tint: 120.5 / -1.25", "Brightness: 95.0 no-filter", "Opacity: 106.0% Out-of-Range"},
         "GamColor", 106.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wh::GraphView v = View();
        wh::GraphNotes n;
        n.inLegend = c.legend;
        n.present = c.present;
        // Chosen to exercise the number format: 1.24 prints as 1.2, 0.949 as .95, 0.0 as .00,
        // -0.42 as -.42 and -0.95 as -.9.
        n.lab = {wh::Triple{90.0, 0.0, -0.95}, wh::Triple{95.3, 1.24, -0.42}, wh::Triple{94.1, -0.95, 0.949}};
        n.whiteFailed = true;
        n.filterName = c.filter;
        // An index into the whiteness and tint values that follow. Element 2 holds 120.5 and
        // -1.25; the 1 and 2 ahead of them would show up in the text if another formula's value
        // were taken.
        n.formula = 2;
        n.formulaText = "CIELAB-HE 2007";
        n.whiteness = {1, 2, 120.5};
        n.tint = {1, 2, -1.25};
        n.brightness = {95.0, 88.5};
        n.opacity = c.opacity;
        n.date = QDate(2026, 3, 5);
        n.time = "14:03:09";
        RecordingSink sink;
        wh::DrawNotes(sink, v, n, 1.0);
        QStringList first, second, results;
        // The x position tells the blocks apart: 30 and 290 are the two legend columns, 38 the
        // results. Within a block the drawing order is kept, so the lists check order as well as
        // wording.
        for (const auto& t : sink.texts) {
            if (t.x == 30)
                first << t.text;
            else if (t.x == 290)
                second << t.text;
            else if (t.x == 38)
                results << t.text;
        }
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(results, c.results);
        // Lines follow each other 15 px apart from the legend top H + 55 and the results top H + 115.
        if (!c.first.isEmpty()) {
            EXPECT_EQ(sink.find(c.first[0])->y, 229);
        }
        if (!c.second.isEmpty()) {
            EXPECT_EQ(sink.find(c.second[0])->y, 229);
            // With three lines in the column the last one sits at 229 + 15 * 2 = 259.
            EXPECT_EQ(sink.find(c.second.back())->y, 229 + 15 * (c.second.size() - 1));
        }
        if (!c.results.isEmpty()) {
            EXPECT_EQ(sink.find(c.results[0])->y, 289);
        }
        if (QString(c.name) == "all") {
            EXPECT_EQ(sink.find("(CIELAB-HE 2007)")->x, 260);
            EXPECT_EQ(sink.swatches.size(), 6u);
            // The legend starts with the paper on the white backing, which is curve 1 and not
            // curve 0.
            EXPECT_EQ(sink.swatches[0].fill, v.colours[1]);
            EXPECT_EQ(sink.swatches[0].w, 10);
            EXPECT_EQ(sink.swatches[0].h, 3);
        }
        const auto* title = sink.find("PAPER WHITENESS ANALYSIS");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->bold);
        EXPECT_EQ(title->y, 16);
        const auto* date = sink.find("Date: 2026-03-05   Time: 14:03:09");
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->y, 361);
        EXPECT_EQ(date->colour, kGrey);
        EXPECT_EQ(sink.find("Zelvarin Tessara Version: 6.0.7 b407")->y, 361);
    }
    // At 2X: the title's baseline 16.25 is row 33, the text 20.
    wh::GraphNotes n;
    RecordingSink sink;
    // Default notes are enough here, as the title and the axis caption do not depend on a reading.
    // Scaling comes before rounding: 2 x 16.25 = 32.5 gives 33, where doubling the rounded 16
    // would give 32.
    wh::DrawNotes(sink, View(), n, 2.0);
    EXPECT_EQ(sink.find("PAPER WHITENESS ANALYSIS")->y, 33);
    EXPECT_EQ(sink.find("PAPER WHITENESS ANALYSIS")->size, 20);
    EXPECT_EQ(sink.find("Reflectance")->x, 96);
    EXPECT_EQ(sink.find("Reflectance")->y, 50);
}

// ---- the window's graph ----------------------------------------------------------

TEST_F(WhitenessTest, ThePointerReadsTheShownCurvesIntoTheShowPanel) {
    tools::Whiteness& w = wh();
    wh::Spectrum paper = Flat(0.85);
    // Values at the two ends of the range, 380 and 730 nm, to test the formats: a small value
    // keeps more decimals, and a negative one is put in brackets.
    paper[0] = 0.0094;
    paper[35] = -0.02;
    measured(1, paper);
    measured(2, Flat(1.05));
    // A new filter: box 2 disabled, its check mark kept; its label must stay.
    w.WhShowBox(2).SetEnabled(false);
    w.WhShowColor(2).SetVisible(false);
    w.WhShowText(2).SetText("kept");
    // The pointer's x is turned into the nearest 10 nm step: (62 - 38) / 0.95 + 350 = 375.3, which
    // reads as 380 nm.
    w.WhCanvas_MouseMove(62, 80);
    EXPECT_EQ(w.WhShowText(6).Text(), "380 nm");
    EXPECT_EQ(w.WhShowText(1).Text(), ".0094");
    // The value takes the place of the row's coloured line, so the line is hidden while a value is
    // shown.
    EXPECT_FALSE(w.WhShowColor(1).Visible());
    EXPECT_EQ(w.WhShowText(2).Text(), "kept");
    EXPECT_EQ(w.WhShowText(5).Text(), "") << "the filter curve is not checked";
    w.WhCanvas_MouseMove(395, 10);
    EXPECT_EQ(w.WhShowText(6).Text(), "730 nm");
    EXPECT_EQ(w.WhShowText(1).Text(), "(-.020)");
    // (200 - 38) / 0.95 + 350 = 520.5, read as 520 nm.
    w.WhCanvas_MouseMove(200, 10);
    EXPECT_EQ(w.WhShowText(1).Text(), ".85");
    // The margins change nothing; 740 nm blanks the values and brings the lines back.
    w.WhCanvas_MouseMove(419, 10);
    EXPECT_EQ(w.WhShowText(6).Text(), "520 nm") << "the read-out of x = 200 stays";
    // Inside the plot but past the last measured wavelength: (404 - 38) / 0.95 + 350 = 735.3, read
    // as 740 nm, for which there is no value.
    w.WhCanvas_MouseMove(404, 10);
    EXPECT_EQ(w.WhShowText(6).Text(), "740 nm");
    EXPECT_EQ(w.WhShowText(1).Text(), "");
    EXPECT_TRUE(w.WhShowColor(1).Visible());
    EXPECT_FALSE(w.WhShowColor(2).Visible()) << "a disabled row gets no line back";
    // Leaving the canvas.
    w.WhCanvas_MouseMove(62, 10);
    // Leaving clears the wavelength as well, unlike a move into the margin, which leaves the
    // read-out standing.
    w.WhCanvas_MouseExit();
    EXPECT_EQ(w.WhShowText(1).Text(), "");
    EXPECT_TRUE(w.WhShowColor(1).Visible());
    EXPECT_EQ(w.WhShowText(6).Text(), "");
}

// A handler should only mark the canvas as out of date and leave the drawing to the next paint
// event. Several changes within one handler then cost one paint, and the screen must still end up
// the same as a fresh drawing of the whole window.
TEST_F(WhitenessTest, WhatChangesTheGraphIsDrawnOnceByThePaintThatFollows) {
    tools::Whiteness& w = wh();
    w.ShowFront();
    // Lets the window's first paints finish, so that they are not counted in the cases.
    QApplication::processEvents();
    measured(0, Flat(0.78));
    QApplication::processEvents();
    const auto onScreen = [&w] {
        // Reads the pixels already on the screen, whereas w.grab() below makes the window draw
        // itself anew. A difference between the two means that some area was not repainted.
        return w.windowHandle()->screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in this order on one window, and each starts from the state the one before has
    // left.
    const Case cases[] = {
        {"a reading", [&] { measured(1, Brightened(0.86, 0.2)); }},
        {"a new reading, one box unticked before", [&] {
             w.WhShowBox(1).SetValue(false);
             measured(1, Brightened(0.80, 0.1));
         }},
        {"two readings in one handler, as an M2 measurement files them", [&] {
             measured(1, Brightened(0.84, 0.15));
             measured(2, Flat(0.82));
         }},
        {"a clear", [&] { w.Wh_ClearInput(0); }},
        {"a grid", [&] {
             framework::MenuItem item;
             item.text = QStringLiteral("Show ALL grids");
             w.WhCanvas_ContextualMenuAction(item);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new counter per case starts at zero, and it must be in place before the change is
        // made.
        test_support::PaintCounter canvas(w.WhCanvas().Widget());
        c.change();
        EXPECT_EQ(canvas.paints, 0) << "the handler draws nothing itself";
        // Pending updates of a widget are merged by Qt and delivered here as one paint.
        QApplication::processEvents();
        EXPECT_EQ(canvas.paints, 1);
        // The screen shows what the window drawn whole shows: the curves,
        // the caption over the graph's edge, the lights and the results.
        const QImage shown = onScreen();
        EXPECT_TRUE(shown == w.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

// The captions in menu order, with "-" for a separator. The menu is built anew on each call, so it
// reflects the grid flags of that moment.
QStringList menuOf(tools::Whiteness& w) {
    framework::MenuItem base;
    EXPECT_TRUE(w.WhCanvas_ConstructContextualMenu(base, 0, 0));
    QStringList items;
    for (const auto& c : base.children)
        items << c.text;
    return items;
}

// Hands the action an item with nothing but a caption, since the caption is what it goes by. The
// handler returns false for known and unknown captions alike.
void choose(tools::Whiteness& w, const char* caption) {
    framework::MenuItem item;
    item.text = caption;
    EXPECT_FALSE(w.WhCanvas_ContextualMenuAction(item));
}

// Walks the menu through its states. Captions name what a click would do, so they flip with the
// flags: "Hide ALL grids" is missing when no grid is shown, "Show ALL grids" when all are. The
// secondary grid's item is offered only while the main horizontal grid is on.
TEST_F(WhitenessTest, TheGridMenuSwitchesTheGrids) {
    tools::Whiteness& w = wh();
    EXPECT_EQ(menuOf(w), QStringList({"Do not show a colored line for R=1", "-", "Show the Horizontal grids",
                                      "Hide the Vertical grid", "-", "Hide ALL grids", "Show ALL grids"}));
    choose(w, "Show ALL grids");
    EXPECT_TRUE(w.Wh_gridHor && w.Wh_gridHorSecond && w.Wh_gridVer && w.Wh_gridY1);
    EXPECT_EQ(menuOf(w), QStringList({"Do not show a colored line for R=1", "-", "Hide the Secondary Horizontal grid",
                                      "Hide the Horizontal grid(s)", "Hide the Vertical grid", "-", "Hide ALL grids"}));
    choose(w, "Hide the Secondary Horizontal grid");
    EXPECT_TRUE(w.Wh_gridHor && !w.Wh_gridHorSecond);
    EXPECT_EQ(menuOf(w)[2], "Show the Secondary Horizontal grid");
    choose(w, "Hide ALL grids");
    EXPECT_TRUE(w.Wh_gridY1) << "ALL leaves the R=1 line";
    EXPECT_EQ(menuOf(w), QStringList({"Do not show a colored line for R=1", "-", "Show the Horizontal grids",
                                      "Show the Vertical grid", "-", "Show ALL grids"}));
    choose(w, "Do not show a colored line for R=1");
    EXPECT_FALSE(w.Wh_gridY1);
    EXPECT_EQ(menuOf(w)[0], "Show a colored line for R=1");
    // An unknown caption must leave the flags as they are.
    choose(w, "Nonsense");
    EXPECT_FALSE(w.Wh_gridY1 || w.Wh_gridHor || w.Wh_gridVer);
    // The canvas's picture follows: no line at reflectance 1 is drawn now.
    const QImage screen = w.WhCanvas().Render();
    // The canvas shows the graph part alone; the full picture with legend and results is 453 x
    // 367.
    EXPECT_EQ(screen.size(), QSize(448, 174));
}

// Fixes the export clock while images are saved, and puts the live one back before the window is
// taken down. The function behind ExportClock() is shared with the other tests.
class WhitenessImageTest : public WhitenessTest {
protected:
    void SetUp() override {
        WhitenessTest::SetUp();
        io::ExportClock() = [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 3, 9)); };
    }
    void TearDown() override {
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        WhitenessTest::TearDown();
    }
};

TEST_F(WhitenessImageTest, TheImageIsWrittenByItsExtensionAtTheChosenScale) {
    tools::Whiteness& w = wh();
    measured(1, Flat(0.9));
    const struct {
        const char* file;
        bool twoX;
        const char* format;
    } cases[] = {{"a.png", false, "png"}, {"b.BMP", true, "bmp"}, {"c.jpg", false, "jpeg"}, {"d.jpeg", true, "jpeg"}};
    for (const auto& c : cases) {
        prompt.shown.clear();
        // A question without a queued answer takes the action button, which is 2X here, so an
        // answer has to be queued for 1X alone.
        if (!c.twoX)
            prompt.answer(framework::PromptButton::Alternate);
        files.answers.push_back(dir.filePath(c.file));
        w.SaveImage().Push();
        // Stops the test here if the beep or the question is missing, as the lines below index
        // both.
        ASSERT_GE(prompt.shown.size(), 2u);
        EXPECT_EQ(prompt.shown[0].kind, framework::ScriptedPrompt::Shown::BeepSound);
        const framework::CautionDialog& d = prompt.shown[1].dialog;
        EXPECT_EQ(d.icon, framework::PromptIcon::Note);
        EXPECT_EQ(d.actionCaption, "2X scale");
        EXPECT_EQ(d.alternateCaption, "1X scale");
        // No cancel button is offered, yet the question can still end in a cancel, which is tried
        // further down.
        EXPECT_EQ(d.cancelCaption, "");
        const framework::FileRequest& r = files.requests.back();
        EXPECT_EQ(r.title, "Save an image of the Graph tools");
        EXPECT_EQ(r.suggestedName, c.twoX ? "Whiteness_Image_2X-scale" : "Whiteness_Image_1X-scale");
        framework::SaveQueue::FinishAll();  // the picture as the user opens it once written
        QImageReader reader(dir.filePath(c.file));
        // Without this the reader may go by the extension, and a PNG stored under the name "c.jpg"
        // could go unnoticed.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.file;
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), c.twoX ? QSize(906, 734) : QSize(453, 367)) << c.file;
        // JPEG is lossy, so white may come back slightly below 255; hence the margin.
        const QColor corner = image.pixelColor(2, 2);
        EXPECT_TRUE(corner.alpha() == 255 && corner.red() >= 250 && corner.blue() >= 250) << "an image is opaque white";
        // Saving draws into the window's own spectrumPict and leaves it at the saved scale until
        // the canvas is painted again.
        EXPECT_EQ(w.spectrumPict.size(), image.size());
    }
    // Cancelled: nothing written, nothing shown.
    prompt.shown.clear();
    // The queued paths have been used up by the loop, and the scripted save dialog then acts as
    // cancelled.
    w.SaveImage().Push();
    EXPECT_EQ(texts(), QStringList({"Select the image scale (larger scale = larger image)."})) << "only the question";
    // The question closed with its close box or Escape: no dialog, nothing saved.
    const size_t asked = files.requests.size();
    // This path must stay unused. It is queued so that a dialog opened by mistake would write a
    // file and be noticed, and it is removed again below.
    files.answers.push_back(dir.filePath("closed.png"));
    prompt.answer(framework::PromptButton::Cancel);
    w.SaveImage().Push();
    EXPECT_EQ(files.requests.size(), asked);
    EXPECT_FALSE(QFile::exists(dir.filePath("closed.png")));
    files.answers.clear();
    // A paint gives the canvas its screen picture back.
    w.WhCanvas().Render();
    EXPECT_EQ(w.spectrumPict.size(), QSize(453, 367));
    EXPECT_EQ(w.spectrumPict.pixelColor(2, 2).alpha(), 0) << "the screen picture lets the window show through";
}

// The two failures that can strike an image: a missing folder, found before writing, and a write
// that breaks off. The picture must reach its place only once it is complete.
TEST_F(WhitenessImageTest, ImageSaveFailuresKeepTheOldFile) {
    tools::Whiteness& w = wh();
    files.answers.push_back(dir.filePath("gone/x.png"));
    w.SaveImage().Push();
    // The scale question is among the texts as well, so the failure is the last entry, not the
    // first.
    EXPECT_EQ(texts().back(), "No such file or directory\n(EM-34) The < x.png > file cannot be made: its folder does not "
                              "exist.\nThe data was NOT saved!");
    {
        // The inner block closes the file, which puts its bytes on disk before the save tries to
        // replace it.
        QFile old(dir.filePath("old.png"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    files.answers.push_back(dir.filePath("old.png"));
    {
        // 64 bytes are too few for the picture. The limit must last until the queue is finished,
        // since the write takes place there and not in Push().
        const FileSizeLimit limit(64);
        w.SaveImage().Push();
        framework::SaveQueue::FinishAll();  // the write meets the limit behind the windows
    }
    EXPECT_EQ(texts().back(), "File too large\n(EM-35) The < old.png > file could not be written.\nThe data was NOT saved!");
    QFile old(dir.filePath("old.png"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

}  // namespace

}  // namespace wh_test
