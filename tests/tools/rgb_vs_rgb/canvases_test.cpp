// The colour canvases: WCAG contrast, placement by window size, the patch
// layouts, the contrast canvas, the clip marks, the text sample's menu and a
// change of the display profile.

#include "diagram_fixture.h"

#include "colour/display_colour.h"
#include "framework/fonts.h"
#include "framework/menu_item.h"
#include "framework/user_prompt.h"
#include "tools/rgb_vs_rgb/lorem_layout.h"
#include "tools/rgb_vs_rgb/window1_canvas_layout.h"
#include "tools/rgb_vs_rgb/window1_diagram_drawing.h"
#include "tools/rgb_vs_rgb/window1_geometry.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include <lcms2.h>

using namespace rgbtest;

namespace {

const QColor kSide1(10, 20, 30), kSide2(200, 100, 50), kGrey(0x60, 0x60, 0x60);

class CanvasTest : public DiagramTest {
protected:
    void SetUp() override {
        DiagramTest::SetUp();
        GV::sp1color = 0x0A141E;
        GV::sp2color = 0xC86432;
    }
};

// Sizes the window's content as the user would.
void SizeTo(DiagramWindow& win, int width, int height) {
    win.Show();
    win.SetBounds(win.Left(), win.Top(), width, height);
    QApplication::processEvents();
    // A resize the platform reports after the size was set counts as the
    // user's and starts the settle timer; it settles here, not at a tick
    // that a slow run lets fall between a later step and its check.
    for (const char* name : {"ResizeSettle", "RefreshTimer"}) {
        if (framework::Timer* t = win.FindTimer(QString::fromLatin1(name)); t && t->Running()) {
            t->SetRunMode(framework::Timer::Mode::Off);
            t->Fire();
        }
    }
    QApplication::processEvents();
}

}  // namespace

TEST(WcagTest, RatiosAndInclusiveThresholds) {
    const std::array<double, 6> r = tools::ContrastRatios(0, 100);
    EXPECT_DOUBLE_EQ(r[0], 21);
    EXPECT_DOUBLE_EQ(r[1], 1);
    EXPECT_DOUBLE_EQ(r[2], 21);
    EXPECT_DOUBLE_EQ(r[5], r[2]);
    std::array<double, 6> at{4.5, 7, 3, 2.999, 6.999, 21};
    const tools::WcagLevels v = tools::WcagPasses(at);
    EXPECT_TRUE(v.AA[0][0]);
    EXPECT_FALSE(v.AAA[0][0]);
    EXPECT_TRUE(v.AAA[1][0]);
    EXPECT_TRUE(v.AAA[0][1]);
    EXPECT_TRUE(v.AA[1][2]);
    EXPECT_FALSE(v.AA[0][2]);
    EXPECT_FALSE(v.AA[1][3]);
    EXPECT_FALSE(v.AAA[0][4]);
}

TEST_F(CanvasTest, ContrastOfTheSidesUsesDeckChipsAndNeverDropsBelowOne) {
    DiagramWindow& win = w();
    GV::xyY(0, 2) = 0;
    GV::xyY(1, 2) = 100;
    win.WCAG_COMP();
    EXPECT_DOUBLE_EQ(win.ContrastRatio[0], 21);
    EXPECT_TRUE(win.LevelAAA[0][0]);
    EXPECT_FALSE(win.LevelAA[1][1]);
    // A deck side reads its chip; a negative luminance counts as black.
    GV::space2mode = 1;
    GV::D2xyY(2) = -3;
    win.WCAG_COMP();
    EXPECT_DOUBLE_EQ(win.ContrastRatio[3], 21);
    EXPECT_DOUBLE_EQ(win.ContrastRatio[2], 1);
    EXPECT_FALSE(win.LevelAA[1][5]);
}

// The contrast badges' ratio texts where their rounding turns: a ratio
// above 9.95 shows no decimal, one of 9.95 or less shows one, each rounded
// half up. The ratios come from the sides' luminances as the user sets them
// (worked by hand from the WCAG 2.0 definition: (L1 + 0.05) / (L2 + 0.05),
// white 1.05, black 0.05), the texts from the ratios the window computed.
TEST_F(CanvasTest, ContrastTextsTurnAtTheirRoundingEdges) {
    DiagramWindow& win = w();
    SizeTo(win, 1200, 800);
    struct Case {
        double Y1, Y2;
        const char* texts[6];  // left badges (white, black, other side), then right
    } cases[] = {
        {44.745, 44.755, {"2.1 : 1", "9.9 : 1", "1.0 : 1", "2.1 : 1", "10 : 1", "1.0 : 1"}},      // 9.949, 9.951
        {47.45, 47.55, {"2.0 : 1", "10 : 1", "1.0 : 1", "2.0 : 1", "11 : 1", "1.0 : 1"}},         // 10.49, 10.51
        {17.245, 17.255, {"4.7 : 1", "4.4 : 1", "1.0 : 1", "4.7 : 1", "4.5 : 1", "1.0 : 1"}},     // 4.449, 4.451
        {5.553825, 5.551703, {"9.9 : 1", "2.1 : 1", "1.0 : 1", "10 : 1", "2.1 : 1", "1.0 : 1"}},  // white: 9.949, 9.951
        {44.755, 0, {"2.1 : 1", "10 : 1", "10 : 1", "21 : 1", "1.0 : 1", "10 : 1"}},              // between: 9.951
        {44.745, 0, {"2.1 : 1", "9.9 : 1", "9.9 : 1", "21 : 1", "1.0 : 1", "9.9 : 1"}},           // between: 9.949
        {100, 0, {"1.0 : 1", "21 : 1", "21 : 1", "21 : 1", "1.0 : 1", "21 : 1"}},
    };
    for (const Case& c : cases) {
        GV::xyY(0, 2) = c.Y1;
        GV::xyY(1, 2) = c.Y2;
        win.displayCanvas(true);
        for (size_t n = 0; n < 6; ++n)
            EXPECT_EQ(win.contrastRatioText(win.ContrastRatio[n]), QLatin1String(c.texts[n]))
                << c.Y1 << " " << c.Y2 << " badge " << n << ": " << win.ContrastRatio[n];
    }
    // At the turn itself: 9.95 keeps its decimal (held as 9.9499..., it
    // shows 9.9).
    const std::pair<double, const char*> edges[] = {
        {9.95, "9.9 : 1"}, {9.9500001, "10 : 1"}, {9.94, "9.9 : 1"}, {4.45, "4.5 : 1"},
        {4.4499, "4.4 : 1"}, {1, "1.0 : 1"},   {20.5, "21 : 1"}, {20.4999, "20 : 1"}};
    for (const auto& [ratio, text] : edges)
        EXPECT_EQ(DiagramWindow::contrastRatioText(ratio), QLatin1String(text)) << ratio;
}

TEST_F(CanvasTest, PlacementFollowsTheWindowSize) {
    DiagramWindow& win = w();
    struct Case {
        int width, height;
        bool patches, contrast, clip;
        int groups;
    };
    GV::C1mode = 0;
    for (const Case c : {Case{900, 619, false, true, true, 401}, Case{900, 620, true, true, false, 325},
                         Case{833, 700, true, false, false, 325}, Case{834, 700, true, true, false, 325}}) {
        SizeTo(win, c.width, c.height);
        ASSERT_EQ(win.Height(), c.height);
        win.displayCanvas(true);
        EXPECT_EQ(win.Canvas1().Visible(), c.patches) << c.width << "x" << c.height;
        EXPECT_EQ(win.Canvas2().Visible(), c.contrast) << c.width << "x" << c.height;
        EXPECT_EQ(win.w3().Visible(), c.clip) << c.width << "x" << c.height;
        EXPECT_EQ(win.MouseGroup().Left(), c.groups);
        EXPECT_EQ(win.DeltaGroup().Left(), c.groups);
    }
    EXPECT_EQ(win.Canvas1().Width(), 762);
    EXPECT_EQ(win.Canvas2().Height(), 537);
    // The option hides the colour canvases' pictures and brings w3 and the groups back.
    GV::hideCanvasMode = 2;
    win.displayCanvas(true);
    EXPECT_TRUE(win.w3().Visible());
    EXPECT_EQ(win.MouseGroup().Left(), 401);
    EXPECT_FALSE(win.LoremCan(0).Visible());
    const QImage blank = win.Canvas1().Render();
    EXPECT_EQ(blank.pixel(100, 50), 0u) << "paints nothing";
    EXPECT_FALSE(win.Canvas1_MouseDown(10, 10)) << "clicks refused";
}

TEST_F(CanvasTest, PatchLayoutsOfTheWorkedExample) {
    using tools::PatchLayoutFor;
    const tools::PatchLayout l0 = PatchLayoutFor(0, 762, 200);
    EXPECT_EQ(l0.left, QRectF(25, 25, 334, 150));
    EXPECT_EQ(l0.right, QRectF(403, 25, 334, 150));
    EXPECT_EQ(l0.markRight, QPoint(403, 196));
    const tools::PatchLayout l1 = PatchLayoutFor(1, 762, 200);
    EXPECT_EQ(l1.left, QRectF(83.5, 53, 167, 94));
    EXPECT_EQ(l1.right, QRectF(511.5, 53, 167, 94));
    EXPECT_EQ(l1.markLeft, QPoint(83, 167));
    EXPECT_EQ(l1.markRight, QPoint(511, 167));
    const tools::PatchLayout l4 = PatchLayoutFor(4, 762, 200);
    EXPECT_EQ(l4.right, QRectF(381, 25, 356, 150));
    EXPECT_EQ(l4.markRight, QPoint(381, 196));
    EXPECT_TRUE(l4.clipIndicator);
    EXPECT_EQ(l4.groupLeft, 401);
    EXPECT_EQ(PatchLayoutFor(2, 762, 200).background, 0x000000u);
    EXPECT_EQ(PatchLayoutFor(3, 762, 200).background, 0xFFFFFFu);
    const tools::PatchLayout thin = PatchLayoutFor(1, 762, 51);
    EXPECT_EQ(thin.left.height(), 1);
    EXPECT_EQ(thin.left.top(), 25);
    EXPECT_EQ(thin.markLeft.y(), 46);
    EXPECT_FALSE(PatchLayoutFor(7, 762, 200).known);
}

TEST_F(CanvasTest, ClicksCycleThePatchLayouts) {
    DiagramWindow& win = w();
    SizeTo(win, 900, 769);
    GV::C1mode = 3;
    win.Canvas1().Widget()->resize(762, 200);
    Click(win.Canvas1().Widget(), 50, 50);
    EXPECT_EQ(GV::C1mode, 4);
    EXPECT_TRUE(win.w3().Visible());
    EXPECT_EQ(win.MouseGroup().Left(), 401);
    EXPECT_EQ(win.Canvas1().Height(), 200);
    // Layout 4: the patches touch at W / 2 = 381.
    EXPECT_EQ(QColor(win.Canvas1Pict.pixel(380, 100)), kSide1);
    EXPECT_EQ(QColor(win.Canvas1Pict.pixel(381, 100)), kSide2);
    Click(win.Canvas1().Widget(), 50, 50);
    EXPECT_EQ(GV::C1mode, 0);
    EXPECT_FALSE(win.w3().Visible());
    EXPECT_EQ(win.DeltaGroup().Left(), 325);
    EXPECT_EQ(QColor(win.Canvas1Pict.pixel(380, 100)), QColor(0xC0, 0xC0, 0xC0)) << "the gap";
    Click(win.Canvas1().Widget(), 50, 50, Qt::RightButton);
    EXPECT_EQ(GV::C1mode, 0) << "a right-click does not change the layout";
}

TEST_F(CanvasTest, ClipMarksStandBelowTheirPatchesAndOnTheIndicator) {
    DiagramWindow& win = w();
    SizeTo(win, 900, 769);
    GV::sRGBclip(0, 3) = 2;
    GV::sRGBclip(1, 3) = 1;
    GV::C1mode = 0;
    win.displayCanvas(true);
    EXPECT_EQ(GV::CLIPstring(0), "");
    EXPECT_EQ(GV::CLIPstring(1), "!");
    // The right patch's mark at (403, 196): its triangle's inside.
    EXPECT_EQ(QColor(win.Canvas1Pict.pixel(406, 194)), kGrey);
    EXPECT_NE(QColor(win.Canvas1Pict.pixel(28, 194)), kGrey);
    // On the indicator: the centre square's corner, not the surround's.
    EXPECT_EQ(QColor(win.w3Pict.pixel(39, 101)), kGrey);
    EXPECT_EQ(QColor(win.w3Pict.pixel(4, 136)), kSide1);
    EXPECT_EQ(QColor(win.w3Pict.pixel(0, 0)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(win.w3Pict.pixel(70, 70)), kSide2);
}

TEST_F(CanvasTest, ContrastCanvasGeometryAndBadges) {
    const tools::ContrastLayout c = tools::ContrastLayoutFor(400, 537);
    EXPECT_EQ(tools::ContrastCanvasHeight(554), 537);
    EXPECT_EQ(c.band, 179);
    EXPECT_EQ(c.patchHeight, 77);
    EXPECT_EQ(c.patchWidth, 100);
    EXPECT_EQ(c.leftPatchX, 50);
    EXPECT_EQ(c.rightPatchX, 250);
    EXPECT_DOUBLE_EQ(c.patchTop(1), 217.5);
    EXPECT_NEAR(c.badgeTop(2), 492.8, 1e-9);
    EXPECT_NEAR(c.firstBaseline(0), 148.4, 1e-9);
    EXPECT_NEAR(c.secondBaseline(1), 342.7, 1e-9);
    EXPECT_EQ(tools::ContrastLayout::aaaX(300), 322);
    EXPECT_FALSE(tools::ContrastLayoutFor(200, 537).badges);
    EXPECT_TRUE(tools::ContrastLayoutFor(201, 537).badges);

    DiagramWindow& win = w();
    SizeTo(win, 1210, 700);
    GV::xyY(0, 2) = 0;
    GV::xyY(1, 2) = 50;
    win.displayCanvas(true);
    ASSERT_EQ(win.Canvas2().Width(), 400);
    const QImage& p = win.Canvas2Pict;
    EXPECT_EQ(QColor(p.pixel(10, 10)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(p.pixel(10, 200)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(p.pixel(10, 370)), kSide2) << "band 2, left half";
    EXPECT_EQ(QColor(p.pixel(390, 370)), kSide1);
    EXPECT_EQ(QColor(p.pixel(60, 50)), kSide1) << "the left patch";
    EXPECT_EQ(QColor(p.pixel(52, 140)), QColor(0xE1, 0xE1, 0xE1)) << "a badge";
    EXPECT_EQ(QColor(p.pixel(50, 140)), QColor(0, 0, 0)) << "its outline";
    // A narrow canvas keeps its bands and patches but no badge.
    SizeTo(win, 1010, 700);
    win.displayCanvas(true);
    EXPECT_EQ(QColor(win.Canvas2Pict.pixel(5, 160)), QColor(255, 255, 255));
}

TEST_F(CanvasTest, TextSampleMenuActions) {
    framework::ScopedScriptedPrompt prompt;
    framework::ScopedScriptedContextMenus menus;
    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard;
    framework::ScopedFixedFonts fonts;
    fonts.families = {"Zeta", "@Hidden", "Alpha", "Default"};
    DiagramWindow& win = w();
    SizeTo(win, 1200, 800);
    win.DrawLorem();
    EXPECT_EQ(win.LoremFontName, "System");
    EXPECT_TRUE(win.LoremCan(5).Visible());
    EXPECT_EQ(win.LoremCan(0).Left(), 800);
    EXPECT_EQ(win.LoremCan(0).Width(), 390);
    EXPECT_EQ(win.LoremCan(1).Top() - win.LoremCan(0).Top(), win.LoremCan(0).Height() + 4);
    EXPECT_TRUE(win.LoremString.startsWith("System / WCAG-Normal text:\nLorem ipsum"));

    const auto choose = [&](const QString& path) {
        menus.choices.push_back(path);
        win.LoremCan(2).ShowContextMenu(5, 5);
    };
    clipboard.text = "a b  c";
    choose("Paste");
    EXPECT_EQ(win.LoremStringArray, QStringList({"a", "b", "", "c"}));
    const framework::MenuItem& menu = menus.shown.back();
    const framework::MenuItem* names = menu.Find("Font Name");
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->Count(), 3);
    EXPECT_EQ(names->children[0].text, "Alpha");
    EXPECT_TRUE(menu.Find("Font Style/Regular")->checked);
    EXPECT_TRUE(menu.Find("Font Size/Default")->checked);

    clipboard.text.clear();
    win.LoremPict[0] = QImage();
    choose("Paste");
    EXPECT_EQ(prompt.texts().value(0), "The CLIPBOARD TEXT content is empty!\nThe current text will not be replaced.");
    EXPECT_EQ(win.LoremStringArray.size(), 4);
    EXPECT_FALSE(win.LoremPict[0].isNull()) << "rendered all the same";

    choose("WCAG-Large (14+, Bold)");
    // (A strip of one line holds the heading and the first words.)
    EXPECT_TRUE(win.LoremString.section('\n', 0, 0).contains("WCAG-Large text:"));
    choose("Font Style/Bold");
    EXPECT_EQ(win.LoremFontSize, 14);
    EXPECT_TRUE(win.LoremString.section('\n', 0, 0).contains("WCAG-Normal text:"));
    choose("Font Style/Italic");
    choose("Font Style/Bold");
    EXPECT_TRUE(menus.shown.back().Find("Font Style/Regular")->checked == false);
    choose("Font Size/24");
    EXPECT_EQ(win.LoremFontSize, 24);
    EXPECT_TRUE(menus.shown.back().Find("Font Style/Bold")->checked);
    EXPECT_TRUE(menus.shown.back().Find("Font Style/Italic")->checked);
    // A font named like a fixed entry acts as that entry.
    choose("Font Name/Default");
    EXPECT_EQ(win.LoremFontSize, 0);
    EXPECT_EQ(win.LoremFontName, "System");
    choose("Font Name/Alpha");
    EXPECT_EQ(win.LoremFontName, "Alpha");
    choose("Default Text");
    EXPECT_TRUE(win.LoremString.contains("Lorem ipsum"));
    EXPECT_EQ(win.LoremFontName, "Alpha");
    choose("Default System Font");
    EXPECT_EQ(win.LoremFontName, "System");
    EXPECT_FALSE(win.LoremFontBold || win.LoremFontItalic);
}

TEST_F(CanvasTest, TextSampleStripsWrapUntilFullAndMarkTheirPair) {
    DiagramWindow& win = w();
    SizeTo(win, 1200, 800);
    // A long paste: only what a strip shows is laid out.
    QStringList words;
    for (int i = 0; i < 5000; ++i)
        words << "word";
    win.LoremStringArray = words;
    GV::xyY(0, 2) = 0;
    GV::xyY(1, 2) = 100;
    win.WCAG_COMP();
    win.DrawLorem();
    EXPECT_LT(win.LoremString.count('\n'), 10);
    const tools::LoremStrips s = tools::LoremStripsFor(1200, 800, 554);
    EXPECT_EQ(s.tops[0], 559);
    EXPECT_EQ(s.tops[5] + s.height, 559 + 6 * s.height + 3 * 4 + 2 * 8);
    // Strip 0 (left side on white, pair 0: 21 : 1) passes; strip 2 (left
    // side on black, pair 1: 1 : 1) fails.
    const QColor pass(0x00, 0xBF, 0x00), fail(0xFF, 0x00, 0x00);
    EXPECT_EQ(QColor(win.LoremPict[0].pixel(2, 2)), pass);
    EXPECT_EQ(QColor(win.LoremPict[0].pixel(8, 2)), pass);
    EXPECT_EQ(QColor(win.LoremPict[2].pixel(2, 2)), fail);
    EXPECT_EQ(QColor(win.LoremPict[4].pixel(13, 1)), kSide2) << "strip 4 on the right side's colour";
    // Too small a window hides the strips.
    SizeTo(win, 1200, 679);
    win.DrawLorem();
    EXPECT_FALSE(win.LoremCan(3).Visible());
}

// Whole lines at every size: from the opening size of a 768 px screen
// (strips of 20 px, one line) to a full-height window, every laid-out line
// ends inside its strip, descenders included, and every strip shows sample
// words; two lines and more keep the heading on a line of its own.
TEST(LoremLayout, WholeLinesAndSampleWordsAtEverySize) {
    const QStringList words = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do "
                                             "eiusmod tempor incididunt ut labore et dolore magna aliqua.")
                                  .split(u' ');
    for (int size : {12, 18, 24})
        for (int windowHeight : {719, 740, 760, 800, 880, 1040}) {
            SCOPED_TRACE(QString("%1 px font, window %2").arg(size).arg(windowHeight).toStdString());
            const tools::LoremStrips s = tools::LoremStripsFor(windowHeight == 719 ? 1008 : 1200, windowHeight, 554);
            const QFont font = framework::ProgramFont("System", size);
            const tools::LoremLayout l = tools::LayOutLorem(words, "System", font, size >= 18, s.width, s.height);
            const double descent = QFontMetricsF(font).descent();
            ASSERT_FALSE(l.lines.isEmpty());
            const double lastBottom = l.firstBaseline + (l.lines.size() - 1) * l.lineHeight + descent;
            if (l.lines.size() > 1 || l.firstBaseline + descent <= s.height) {
                EXPECT_LE(lastBottom, s.height) << l.lines.size() << " lines in " << s.height;
            }
            EXPECT_TRUE(l.lines.join(' ').contains("Lorem")) << l.lines.join('|').toStdString();
            if (l.lines.size() > 1) {
                EXPECT_TRUE(l.lines[0].startsWith("System / WCAG-") && l.lines[0].endsWith("text:"));
            }
        }
}

namespace {

// How far a strip made from the glyphs' coverage lies from the same strip
// drawn anew: the largest difference of a channel, and the pixels that
// differ where the coverage is none or full (no antialiased edge).
struct StripApart {
    int worst = 0, offEdge = 0;
};

StripApart Apart(const QImage& made, const QImage& anew, const tools::LoremCoverage& cover) {
    std::vector<bool> edge(size_t(anew.width()) * size_t(anew.height()), false);
    for (size_t k = 0; k < cover.at.size(); ++k)
        edge[cover.at[k]] = cover.cover[k] < 255;
    StripApart r;
    for (int y = 0; y < anew.height(); ++y)
        for (int x = 0; x < anew.width(); ++x) {
            const QRgb a = made.pixel(x, y), b = anew.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            r.worst = std::max(r.worst, d);
            if (d > 0 && !edge[size_t(y) * size_t(anew.width()) + size_t(x)])
                ++r.offEdge;
        }
    return r;
}

}  // namespace

// A strip recoloured from the glyphs' coverage against the same strip drawn
// from scratch (background, then each line's text), with the strips' own
// painter and with text antialiasing asked for: at most one unit a channel
// apart, and only at the glyphs' antialiased edges.
TEST(LoremLayout, RecolouredCoverageIsTheTextDrawnAnewWithinOneUnit) {
    const QStringList words = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do "
                                             "eiusmod tempor incididunt ut labore et dolore magna aliqua. W@g").split(u' ');
    struct Font {
        int size;
        bool bold, italic;
    };
    const Font fonts[] = {{12, false, false}, {18, true, false}, {24, false, true}};
    const std::pair<QRgb, QRgb> colours[] = {{0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0x0A141E, 0xC86432},
                                             {0xF0E0D0, 0x123456}, {0x7F7F7F, 0x808080}, {0x336699, 0x336699}};
    const QSize size(390, 47);
    for (const bool antialiased : {false, true})
        for (const Font& f : fonts) {
            SCOPED_TRACE(QString("%1 px, bold %2, italic %3, antialiasing asked for %4")
                             .arg(f.size).arg(f.bold).arg(f.italic).arg(antialiased).toStdString());
            const QFont font = framework::ProgramFont("System", f.size, f.bold, f.italic);
            const tools::LoremLayout l = tools::LayOutLorem(words, "System", font, false, size.width(), size.height());
            const auto prepare = [antialiased](QPainter& g) {
                tools::diagram::Prepare(g);
                if (antialiased)
                    g.setRenderHint(QPainter::TextAntialiasing, true);
            };
            const tools::LoremCoverage cover = tools::CoverLorem(l, size, prepare);
            ASSERT_TRUE(cover.madeFor(l, size));
            ASSERT_EQ(cover.at.size(), cover.cover.size());
            ASSERT_FALSE(cover.at.empty());
            if (antialiased) {
                EXPECT_TRUE(std::any_of(cover.cover.begin(), cover.cover.end(), [](int a) { return a < 255; }))
                    << "antialiased glyphs have edges to mix";
            }
            for (const auto& [back, text] : colours) {
                SCOPED_TRACE(QString("text %1 on %2").arg(text, 6, 16, QChar('0')).arg(back, 6, 16, QChar('0')).toStdString());
                QImage made(size, QImage::Format_RGB32);
                made.fill(QColor(back));
                tools::RecolourLorem(made, cover, back, text);
                QImage anew(size, QImage::Format_RGB32);
                anew.fill(QColor(back));
                {
                    QPainter g(&anew);
                    prepare(g);
                    g.setFont(font);
                    g.setPen(QColor(text));
                    double y = l.firstBaseline;
                    for (const QString& line : l.lines) {
                        g.drawText(QPointF(16, y), line);
                        y += l.lineHeight;
                    }
                }
                const StripApart apart = Apart(made, anew, cover);
                EXPECT_LE(apart.worst, 1);
                EXPECT_EQ(apart.offEdge, 0) << "only antialiased edges may differ";
            }
        }
}

namespace {

// Monitor profiles by script: each lookup answers the next kind.
class ScriptedMonitors : public colour::MonitorProfileLookup {
public:
    colour::MonitorProfileSource windowProfile(std::intptr_t) override {
        colour::MonitorProfileSource s;
        s.kind = kind;
        return s;
    }
    int screenCount() override { return 1; }
    colour::MonitorProfileSource screenProfile(int) override { return {}; }
    colour::MonitorProfileSource::Kind kind = colour::MonitorProfileSource::Kind::None;
};

}  // namespace

TEST_F(CanvasTest, AProfileChangeRecomputesBySideMode) {
    ScriptedMonitors monitors;
    colour::SetMonitorProfileLookup(&monitors);
    DiagramWindow& win = w();
    struct Case {
        int mode;
        QStringList recalcs;
    };
    bool toggle = false;
    for (const Case& c : {Case{0, {"recalcLeft", "recalcRight"}}, Case{1, {"recalcLeft"}}, Case{2, {"recalcRight"}}}) {
        GV::GUImode = c.mode;
        toggle = !toggle;
        monitors.kind = toggle ? colour::MonitorProfileSource::Kind::NoDeviceContext : colour::MonitorProfileSource::Kind::None;
        win.log.clear();
        EXPECT_TRUE(win.DisplayProfileChanged());
        EXPECT_EQ(win.log, c.recalcs) << c.mode;
    }
    EXPECT_EQ(win.displayColours.ICCprofile_Name, "(Error: No Device Context; sRGB assumed)");
    EXPECT_EQ(win.w3().HelpTag(), "Display profile: (Error: No Device Context; sRGB assumed)\r\n"
                                  "Rendering Intent: Relative Colorimetric\r\nBPC: OFF");
    EXPECT_TRUE(win.Canvas2().HelpTag().startsWith("WCAG 2.0 Contrast Ratio\r\nDisplay profile: "));
    EXPECT_TRUE(win.Canvas1().HelpTag().startsWith("Click to cycle through the patch layouts\r\nDisplay profile: "));
    EXPECT_FALSE(win.displayColours.ICCdisplayTransform.isNull());

    // The same description: nothing happens.
    win.log.clear();
    EXPECT_FALSE(win.DisplayProfileChanged());
    EXPECT_TRUE(win.log.isEmpty());
    // While the window sets its size: tags and transforms, no recalculation.
    win.SetWithoutProcessing = true;
    monitors.kind = colour::MonitorProfileSource::Kind::None;
    EXPECT_FALSE(win.DisplayProfileChanged());
    EXPECT_TRUE(win.log.isEmpty());
    EXPECT_TRUE(win.w3().HelpTag().contains("(profile not found; sRGB assumed)"));
    colour::SetMonitorProfileLookup(nullptr);
}

TEST_F(CanvasTest, ControlCharactersLeaveTheProfileDescription) {
    // An sRGB profile whose description ends in a line end and a NUL.
    cmsHPROFILE p = cmsCreate_sRGBProfile();
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", "Studio\tMonitor\r\n");
    cmsWriteTag(p, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(p, nullptr, &size);
    QByteArray bytes(static_cast<int>(size), '\0');
    cmsSaveProfileToMem(p, bytes.data(), &size);
    cmsCloseProfile(p);

    struct BytesMonitor : ScriptedMonitors {
        QByteArray profile;
        colour::MonitorProfileSource windowProfile(std::intptr_t) override {
            colour::MonitorProfileSource s;
            s.kind = colour::MonitorProfileSource::Kind::Bytes;
            s.bytes = profile;
            s.path = QStringLiteral("studio.icc");
            return s;
        }
    } monitors;
    monitors.profile = bytes;
    colour::SetMonitorProfileLookup(&monitors);
    DiagramWindow& win = w();
    win.DisplayProfileChanged();
    colour::SetMonitorProfileLookup(nullptr);
    EXPECT_EQ(win.displayColours.ICCprofile_Name, "StudioMonitor");
    EXPECT_TRUE(win.w3().HelpTag().startsWith("Display profile: StudioMonitor\r\n"));
}

namespace {

// Strip i's background and text colours.
std::pair<QColor, QColor> stripColours(size_t i) {
    const QColor side1{QRgb(GV::sp1color)}, side2{QRgb(GV::sp2color)};
    const QColor backs[6] = {Qt::white, Qt::white, Qt::black, Qt::black, side2, side1};
    return {backs[i], i % 2 == 0 ? side1 : side2};
}

// Strip i as drawing the window's lines from scratch makes it: the
// background, the text in the side's colour, the two marks.
QImage stripDrawnAnew(DiagramWindow& win, size_t i) {
    const QImage& made = win.LoremPict[i];
    QImage p(made.size(), QImage::Format_RGB32);
    p.fill(Qt::white);
    const auto [back, text] = stripColours(i);
    const QFont font = framework::ProgramFont(win.LoremFontName, int(win.LoremFontSize), win.LoremFontBold,
                                              win.LoremFontItalic);
    const double h = QFontMetricsF(font).height();
    const bool large = win.LoremFontSize >= 18 || (win.LoremFontSize >= 14 && win.LoremFontBold);
    QPainter g(&p);
    tools::diagram::Prepare(g);
    g.fillRect(0, 0, p.width(), p.height(), back);
    g.setFont(font);
    g.setPen(text);
    double y = h - 2;
    for (const QString& line : win.LoremString.split('\n')) {
        g.drawText(QPointF(16, y), line);
        y += h;
    }
    const size_t pair = size_t(tools::kLoremRatioOfStrip[i]);
    const QColor pass(0x00, 0xBF, 0x00), fail(0xFF, 0x00, 0x00);
    g.fillRect(0, 0, 5, p.height(), win.LevelAA[large][pair] ? pass : fail);
    g.fillRect(6, 0, 5, p.height(), win.LevelAAA[large][pair] ? pass : fail);
    return p;
}

}  // namespace

TEST_F(CanvasTest, TextSampleStripsOfEveryStepAreThoseDrawnAnew) {
    DiagramWindow& win = w();
    SizeTo(win, 1200, 800);
    GV::xyY(0, 2) = 20;
    GV::xyY(1, 2) = 60;
    win.WCAG_COMP();
    // Colour steps over one layout, then each thing the layout depends on
    // changed in turn: the strips' size, the font's style and size, the
    // font, the text.
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"first", [] {}},
        {"colour", [] { GV::sp1color = 0xF0E0D0; }},
        {"colour again", [] { GV::sp2color = 0x000000; GV::sp1color = 0xFFFFFF; }},
        {"taller window", [&] { SizeTo(win, 1200, 900); }},
        {"wider window", [&] { SizeTo(win, 1300, 900); }},
        {"bold", [&] { win.LoremFontBold = true; }},
        {"large", [&] { win.LoremFontSize = 18; }},
        {"italic", [&] { win.LoremFontItalic = true; }},
        {"font", [&] { win.LoremFontName = QStringLiteral("Courier"); }},
        {"text", [&] { win.LoremStringArray = QStringList({"one", "two", "three"}); }},
        {"colour after all", [] { GV::sp2color = 0x123456; }},
    };
    QString before;
    for (const Step& step : steps) {
        step.change();
        win.DrawLorem();
        ASSERT_FALSE(win.LoremPict[0].isNull()) << step.what;
        // The text may lie one unit a channel off at its antialiased edges.
        for (size_t i = 0; i < 6; ++i) {
            const StripApart apart = Apart(win.LoremPict[i], stripDrawnAnew(win, i), win.loremCoverage_);
            EXPECT_LE(apart.worst, 1) << step.what << ", strip " << i;
            EXPECT_EQ(apart.offEdge, 0) << step.what << ", strip " << i;
        }
        if (QString(step.what).startsWith("colour") && !before.isEmpty()) {
            EXPECT_EQ(win.LoremString, before) << "a colour step keeps the lines";
        }
        before = win.LoremString;
    }
    EXPECT_EQ(win.LoremString.section('\n', 1), "one two three");
}

TEST_F(CanvasTest, ColourStepsRedrawThePatchAndContrastPicturesAsDrawnAnew) {
    DiagramWindow& win = w();
    SizeTo(win, 1200, 800);
    GV::xyY(0, 2) = 20;
    GV::xyY(1, 2) = 60;
    GV::C1mode = 0;
    win.displayCanvas(true);
    // Each step changes what the pictures show; `partial` says that the
    // step's redraw of the side patch picture covers less than all of it.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool partial;
    };
    const Step steps[] = {
        {"left colour", [] { GV::sp1color = 0xF0E0D0; }, true},
        {"right colour and contrast", [] { GV::sp2color = 0x203040; GV::xyY(1, 2) = 3; }, true},
        {"left contrast only", [] { GV::xyY(0, 2) = 90; }, true},
        {"left contrast a little, verdicts kept", [] { GV::xyY(0, 2) = 85; }, true},
        {"left out of gamut", [] { GV::sRGBclip(0, 3) = 1; }, true},
        {"right out of gamut, left back", [] { GV::sRGBclip(0, 3) = 0; GV::sRGBclip(1, 3) = 1; GV::sp1color = 0x102030; }, true},
        {"both colours", [] { GV::sp1color = 0xFFFFFF; GV::sp2color = 0x000000; GV::xyY(0, 2) = 100; GV::xyY(1, 2) = 0; }, true},
        {"layout 1", [] { GV::C1mode = 1; }, false},
        {"layout 1, left colour", [] { GV::sp1color = 0x00FF00; }, true},
        {"layout 4, right colour", [] { GV::C1mode = 4; GV::sp2color = 0x0000FF; }, false},
        {"layout 4, right colour again", [] { GV::sp2color = 0x00FFFF; GV::xyY(1, 2) = 50; }, true},
        {"unknown layout", [] { GV::C1mode = 7; GV::sp1color = 0x808080; }, false},
        {"taller window", [&] { GV::C1mode = 2; SizeTo(win, 1200, 900); }, false},
    };
    for (const Step& step : steps) {
        // What earlier drawing left to repaint is repainted first, so that
        // the region read below is this step's own.
        win.DisplayInvalidate();
        step.change();
        win.displayCanvas(true);
        const QRegion changed = win.canvasChanges_[win.kCanvas1Change].region;
        const QRect whole(QPoint(0, 0), win.Canvas1Pict.size());
        EXPECT_EQ(QRegion(whole).subtracted(changed).isEmpty(), !step.partial) << step.what;
        if (QString(step.what).endsWith("verdicts kept")) {
            // The first badge reads another ratio with the same verdicts.
            const tools::ContrastLayout c = tools::ContrastLayoutFor(win.Canvas2().Width(), win.Canvas2().Height());
            const QRegion badges = win.canvasChanges_[win.kCanvas2Change].region;
            const int y = int(c.firstBaseline(0)) - 3;
            EXPECT_TRUE(badges.contains(QPoint(c.leftBadgeX + 10, y)));
            EXPECT_FALSE(badges.contains(QPoint(c.leftBadgeX + 70, y))) << "its verdicts are not drawn again";
        }
        const QImage patches = win.Canvas1Pict.copy(), contrast = win.Canvas2Pict.copy();
        win.Canvas1Pict = QImage();
        win.Canvas2Pict = QImage();
        win.displayCanvas(true);
        win.DisplayInvalidate();
        EXPECT_TRUE(patches == win.Canvas1Pict) << step.what;
        EXPECT_TRUE(contrast == win.Canvas2Pict) << step.what;
    }
}

namespace {

// The areas painted on a widget.
class PaintedAreas : public QObject {
public:
    explicit PaintedAreas(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }
};

}  // namespace

TEST_F(CanvasTest, ASideStepRepaintsTheDiagramOnlyWhereItsMarkWasAndIs) {
    DiagramWindow& win = w();
    SizeTo(win, 1200, 800);
    GV::DIMmode = 1;
    for (int i = 0; i < 3; ++i)
        win.RGBboxSp1(i).SetText(QStringLiteral("100"));
    QApplication::processEvents();
    QWidget* diagram = win.w2().Widget();
    PaintedAreas painted(diagram);
    const auto onScreen = [&] {
        return win.windowHandle()->screen()->grabWindow(win.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // What the screen shows against the window drawn whole, its diagram
    // from nothing.
    const auto showsDrawnWhole = [&] {
        const QImage shown = onScreen();
        win.w2Base_ = QImage();
        return shown == win.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto area = [](const QRegion& r) {
        int n = 0;
        for (const QRect& rect : r)
            n += rect.width() * rect.height();
        return n;
    };

    // More red moves the left mark: around its old and new places only.
    win.RGBboxSp1(0).SetText(QStringLiteral("180"));
    QApplication::processEvents();
    EXPECT_EQ(painted.paints, 1);
    EXPECT_LT(area(painted.painted), diagram->width() * diagram->height() / 40);
    EXPECT_TRUE(showsDrawnWhole());
    // And back: the mark leaves nothing where it stood.
    win.RGBboxSp1(0).SetText(QStringLiteral("100"));
    QApplication::processEvents();
    EXPECT_TRUE(showsDrawnWhole());

    // A grey made brighter keeps its chromaticity: the diagram is not painted.
    for (int i = 0; i < 3; ++i)
        win.RGBboxSp1(i).SetText(QStringLiteral("100"));
    QApplication::processEvents();
    painted.paints = 0;
    win.YscrollSp1().SetValue(255 - 150);
    QApplication::processEvents();
    EXPECT_EQ(win.RGBboxSp1(1).Text(), QStringLiteral("150"));
    EXPECT_EQ(painted.paints, 0);

    // A step that also shows another data set draws the diagram whole.
    painted.painted = QRegion();
    GV::graphicData = 12;
    win.RGBboxSp1(2).SetText(QStringLiteral("120"));
    QApplication::processEvents();
    EXPECT_EQ(painted.painted, QRegion(diagram->rect()));
    EXPECT_TRUE(showsDrawnWhole());
}

TEST_F(CanvasTest, ADisplayUpdateRepaintsWhatChangedAndARefreshAllOfEachCanvas) {
    DiagramWindow& win = w();
    SizeTo(win, 1200, 800);
    GV::C1mode = 0;
    GV::xyY(0, 2) = 20;
    GV::xyY(1, 2) = 60;
    win.displayCanvas(true);
    win.DisplayInvalidate();
    QApplication::processEvents();
    PaintedAreas patches(win.Canvas1().Widget()), contrast(win.Canvas2().Widget()), strip1(win.LoremCan(1).Widget());

    // The left side's colour: its patch, not the right one; the contrast
    // canvas where the left colour shows; strip 1 (the right side on white)
    // not at all.
    GV::sp1color = 0x336699;
    win.displayCanvas(true);
    win.DisplayInvalidate();
    QApplication::processEvents();
    const tools::PatchLayout layout = tools::PatchLayoutFor(0, win.Canvas1().Width(), win.Canvas1().Height());
    EXPECT_EQ(patches.painted, QRegion(layout.left.toAlignedRect()));
    const tools::ContrastLayout c = tools::ContrastLayoutFor(win.Canvas2().Width(), win.Canvas2().Height());
    EXPECT_TRUE(contrast.painted.contains(QPoint(c.leftPatchX + 5, int(c.patchTop(0)) + 5)));
    EXPECT_FALSE(contrast.painted.contains(QPoint(c.rightPatchX + 5, int(c.patchTop(0)) + 5)));
    EXPECT_EQ(strip1.paints, 0);
    // What the screen shows (the window's backing store) is the window
    // drawn whole.
    const auto onScreen = [&] {
        return win.windowHandle()->screen()->grabWindow(win.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_TRUE(onScreen() == win.grab().toImage().convertToFormat(QImage::Format_RGB32));

    // A refresh with nothing drawn since repaints each canvas whole.
    patches.painted = QRegion();
    contrast.painted = QRegion();
    strip1.paints = 0;  // the grab painted every control
    win.RefreshTimer_Action();
    QApplication::processEvents();
    EXPECT_EQ(patches.painted, QRegion(win.Canvas1().Widget()->rect()));
    EXPECT_EQ(contrast.painted, QRegion(win.Canvas2().Widget()->rect()));
    EXPECT_EQ(strip1.paints, 1);
}
