// The L*C*h pad of a deck side (the reference, the candidate search and the
// neighbour choice) and the deck strip. The differences are scripted per
// chip: chip c carries X = 1000 + c, and the window's DeltaCalcSort answers
// with that chip's five results.

#include "colour/adaptation.h"
#include "colour/conversions.h"
#include "deck_fixture.h"
#include "framework/user_prompt.h"
#include "tests/support/clicks.h"
#include "window1_fixture.h"

#include <QPainter>
#include <QToolButton>

#include <array>
#include <cmath>
#include <vector>

using namespace rgbtest;

namespace {

using Results = std::array<double, 5>;

class PadWindow : public tools::Window1 {
public:
    using Window1::D1LchSort;
    using Window1::D2LchSort;
    using Window1::Deck1Pict;
    std::vector<Results> results;
    int calls = 0;
    QStringList log;
    void DeltaCalcSort(double& a, double& b, double& c, double& d, double& e) override {
        ++calls;
        const auto i = std::size_t(std::lround(GV::XYZvector(0)) - 1000);
        const Results& r = results.at(i);
        a = r[0], b = r[1], c = r[2], d = r[3], e = r[4];
    }
    // Band colours name their chip: red = chip % 256, green = chip / 256.
    void RGB_COMPcolor() override {
        const double chip = GV::XYZvector(0) - 1000;
        GV::RGBprime(0) = std::fmod(chip, 256);
        GV::RGBprime(1) = std::floor(chip / 256);
        GV::RGBprime(2) = 7;
        GV::XYZvector(0) = -1;  // a display step changes the working vector
    }
    void recalcLeft() override { log << "recalcLeft"; }
    void recalcRight() override { log << "recalcRight"; }
};

class DeckPadTest : public Window1Test {
protected:
    void SetUp() override {
        Window1Test::SetUp();
        decktest::LoadWhites();
        GV::DeltaPad = 0.2;
        GV::DeltaExtent = 22.0;
    }
    PadWindow& w() { return framework::Instance<PadWindow>(); }
    // A Compare deck of `n` chips on `side` (0 the left), chip c at X = 1000 + c.
    void deck(int n, int side = 0) {
        auto& chips = side == 0 ? GV::D1_Compare : GV::D2_Compare;
        chips.resize(3, n - 1);
        for (int c = 0; c < n; ++c) {
            chips(0, c) = c + 1;
            chips(1, c) = 1000 + c;
            chips(2, c) = 50;
            chips(3, c) = 40;
        }
    }
    // A click of the user's at (x, y) of a control.
    static void click(framework::ControlBase& control, int x, int y) {
        test_support::Click(*control.Widget(), QPoint(x, y));
    }
    // A click of the user's on the up or the down arrow of a deck's arrows.
    static void clickArrow(framework::UpDownArrows& arrows, bool up) {
        const QList<QToolButton*> buttons = arrows.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(buttons.size(), 2);
        test_support::Click(*buttons[up ? 0 : 1]);
    }
    // Totals only; the parts are zero.
    void totals(const std::vector<double>& dE) {
        w().results.clear();
        for (double d : dE)
            w().results.push_back({d, 0, 0, 0, 0});
    }
    std::vector<int> candidates(int n) {
        std::vector<int> rows;
        for (int r = 0; r < n; ++r)
            rows.push_back(int(GV::D1_Sort(0, r)));
        return rows;
    }
    std::array<int, 7> pad() {
        std::array<int, 7> rows{};
        for (int r = 0; r < 7; ++r)
            rows[std::size_t(r)] = GV::D1PadIndex(r, 0);
        return rows;
    }
};

}  // namespace

// How many chips become candidates: the radius widens by 22 while too few lie
// inside, narrows by 4 while 201 or more do, and a schedule that would cycle
// ends on the nearest chips.
TEST_F(DeckPadTest, CandidateSearchSettlesOrFallsBack) {
    struct Case {
        const char* what;
        std::vector<double> dE;
        std::vector<int> expected;  // the candidate chips, in chip order
    };
    auto many = [](std::vector<std::pair<int, double>> runs) {
        std::vector<double> v;
        for (auto [count, d] : runs)
            v.insert(v.end(), std::size_t(count), d);
        return v;
    };
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i < to; ++i)
            v.push_back(i);
        return v;
    };
    std::vector<Case> cases = {
        {"7 chips up to 50.2: passes at 23, 45, 67", {0, 10, 30, 44, 50.2, 22, 5}, range(0, 7)},
        {"19 chips want 19", many({{1, 0}, {18, 60}}), range(0, 19)},
        {"20 of 25 chips within 23 suffice", many({{20, 1}, {5, 100}}), range(0, 20)},
        {"201 within 23 narrows to 19", many({{150, 10}, {100, 21}}), range(0, 150)},
    };
    // 15 chips within 3 and 201 within 7: 23, 19, ... 7 (201), 3 (15), 25, ...
    // never settles; the 200 nearest are taken.
    cases.push_back({"cycle", many({{15, 1}, {186, 5}, {50, 100}}), range(0, 200)});
    for (const Case& c : cases) {
        deck(int(c.dE.size()));
        totals(c.dE);
        GV::D1_LchPick = 0;
        w().calls = 0;
        w().D1LchSort();
        EXPECT_EQ(w().calls, int(c.dE.size())) << c.what << ": each chip once per call";
        const int n = int(c.expected.size());
        EXPECT_EQ(candidates(n), c.expected) << c.what;
        EXPECT_EQ(GV::D1PadIndex(0, 0), 0) << c.what;
    }
}

TEST_F(DeckPadTest, NeighboursOnEachSideOfTheCentre) {
    deck(7);
    w().results = {
        {0, 0, 0, 0, 0},          {2, 2, 0.1, 0.1, 1},     {2, -2, 0.1, 0.1, -1},  {3, 0.1, 3, 0.1, 5},
        {3, 0.1, -3, 0.1, -5},    {4, 0.1, 0.1, 4, 10},    {4, 0.1, 0.1, 4, -10},
    };
    GV::D1_LchPick = 3;
    w().D1LchSort();
    // Rows: centre, + sat., + lum., + hue, - sat., - lum., - hue.
    EXPECT_EQ(pad(), (std::array<int, 7>{0, 3, 1, 5, 4, 2, 6}));
    EXPECT_EQ(GV::D1_LchPick, 0) << "the centre becomes the pick";
    EXPECT_DOUBLE_EQ(GV::D1_Sort(5, 1), 0.2);
    EXPECT_DOUBLE_EQ(GV::D1_Sort(7, 5), 0.2);

    // Two chips of the same smallest difference: the earlier is the centre.
    w().results[0] = {1, 0, 0, 0, 0};
    w().results[4] = {0, 0.1, -3, 0.1, -5};
    w().results[2] = {0, -2, 0.1, 0.1, -1};
    w().D1LchSort();
    EXPECT_EQ(GV::D1PadIndex(0, 0), 2);

    // One chip: no neighbour in any direction.
    deck(1);
    totals({0});
    GV::D1_LchPick = 0;
    w().D1LchSort();
    EXPECT_EQ(pad(), (std::array<int, 7>{0, 1000000, 1000000, 1000000, 1000000, 1000000, 1000000}));
    // No chip at all: every row empty, no difference computed.
    deck(0);
    w().calls = 0;
    w().D1LchSort();
    EXPECT_EQ(w().calls, 0);
    EXPECT_EQ(GV::D1PadIndex(0, 0), 1000000);
}

// The reference of a conversion target: the other side's colour adapted to the
// deck's illuminant, or its stored coordinates bit for bit when the
// illuminants agree.
TEST_F(DeckPadTest, ReferenceOfAConversionTarget) {
    deck(3);
    totals({5, 1, 9});
    GV::D1_Convert = GV::D1_Compare;
    GV::GUImode = 2;
    // Case B: the right side is a deck under the same illuminant.
    GV::space2mode = 1;
    GV::Deck1illuminant = GV::Deck2illuminant = 3;
    const double lab[3] = {51.123456789, -12.3, 0.000001};
    for (int k = 0; k < 3; ++k)
        GV::D2Lab(k) = lab[k];
    w().D1LchSort();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(GV::DLxx(0, k), lab[k]);
    EXPECT_EQ(GV::D1PadIndex(0, 0), 1) << "the nearest chip is the centre";
    // Case C: the right side is a space under the same illuminant.
    GV::space2mode = 0;
    GV::illuminantID2 = 3;
    for (int k = 0; k < 3; ++k)
        GV::Lab(1, k) = lab[k] + 1;
    w().D1LchSort();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(GV::DLxx(0, k), lab[k] + 1);
    // Case C with another illuminant: adapted, converted against the deck's white.
    GV::illuminantID2 = 1;
    for (int k = 0; k < 3; ++k)
        GV::XYZ(1, k) = 30 + k;
    w().D1LchSort();
    // X, Y, Z 30, 31, 32 adapted from C to D65 (Bradford between the stored
    // 2 degree whites) and converted against the deck's D65 row (x, y
    // 0.31271, 0.32902), worked by hand: 62.5230 / -1.3482 / 5.9499.
    const double adapted[] = {62.5230, -1.3482, 5.9499};
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(GV::DLxx(0, k), adapted[k], 2e-4) << k;
}

// ---- the deck strip ----------------------------------------------------------

TEST_F(DeckPadTest, StripBandsAndClicksAgreeRowForRow) {
    PadWindow& win = w();
    framework::Canvas& strip = win.D1deckStrip(0);
    ASSERT_EQ(strip.height(), 262);
    struct Case {
        int chips, row, drawn;
    } cases[] = {{261, 0, 0}, {261, 10, 10}, {261, 260, 260}, {1000, 10, 40}, {1000, 260, 998}, {1, 130, 0}};
    for (const Case& c : cases) {
        deck(c.chips);
        win.Deck1Pict = QImage();
        GV::XYZvector(0) = 12345;
        const QImage picture = strip.Render();
        EXPECT_EQ(GV::XYZvector(0), 12345) << "the builder puts the working values back";
        const QColor band = picture.pixelColor(12, c.row);
        EXPECT_EQ(band.red() + 256 * band.green(), c.drawn) << c.chips << " chips, row " << c.row;
        EXPECT_EQ(picture.pixelColor(20, c.row), QColor(192, 192, 192));
        // A click on the row picks the chip drawn there.
        GV::D1_LchPick = c.drawn == 0 ? 0 : 1;
        win.log.clear();
        click(strip, 5, c.row);
        EXPECT_EQ(GV::D1_LchPick, c.drawn) << c.chips << " chips, row " << c.row;
        EXPECT_EQ(win.log.size(), c.drawn == 0 ? 0 : 1);
    }
    EXPECT_EQ(win.Deck1Pict.size(), QSize(27, 262));
    EXPECT_EQ(win.Deck1Pict.pixelColor(12, 261), QColor(192, 192, 192)) << "the last row has no band";
}

TEST_F(DeckPadTest, StripArrowheadsAtThePickOfTheirPage) {
    PadWindow& win = w();
    deck(261);
    GV::D1_LchPick = 100;
    GV::D1_ListPick = 20;
    const QImage pad = win.D1deckStrip(0).Render();
    const QImage list = win.D1deckStrip(1).Render();
    for (auto [picture, row] : {std::pair{pad, 100}, std::pair{list, 20}}) {
        EXPECT_EQ(picture.pixelColor(0, row), QColor(Qt::black));
        EXPECT_EQ(picture.pixelColor(26, row), QColor(Qt::black));
        EXPECT_EQ(picture.pixelColor(3, row - 3), QColor(Qt::black));
        EXPECT_EQ(picture.pixelColor(0, row + 5), QColor(192, 192, 192));
    }
    EXPECT_EQ(GV::D1arrowsPos, 20);

    // An empty deck: grey, no arrowheads, clicks and arrows inert.
    deck(0);
    win.Deck1Pict = QImage();
    const QImage empty = win.D1deckStrip(0).Render();
    EXPECT_EQ(empty.pixelColor(0, 0), QColor(192, 192, 192));
    EXPECT_EQ(empty.pixelColor(12, 100), QColor(192, 192, 192));
    GV::D1_LchPick = 0;
    win.log.clear();
    click(win.D1deckStrip(0), 5, 100);
    clickArrow(win.D1deckArrows(0), false);
    EXPECT_EQ(GV::D1_LchPick, 0);
    EXPECT_TRUE(win.log.isEmpty());
}

TEST_F(DeckPadTest, ArrowsStepSixAndClamp) {
    PadWindow& win = w();
    deck(20);
    struct Case {
        int member, from;
        bool up;
        int to;
        bool recalc;
    } cases[] = {{0, 3, true, 0, true},   {1, 0, true, 0, false},  {0, 17, false, 19, true},
                 {1, 19, false, 19, false}, {2, 10, true, 4, true}, {3, 10, false, 16, true}};
    for (const Case& c : cases) {
        int& pick = c.member <= 1 ? GV::D1_LchPick : GV::D1_ListPick;
        pick = c.from;
        win.log.clear();
        clickArrow(win.D1deckArrows(c.member), c.up);
        EXPECT_EQ(pick, c.to) << c.member << " from " << c.from;
        EXPECT_EQ(win.log.size(), c.recalc ? 1 : 0);
    }
    // The receiving side of a conversion only displays.
    GV::GUImode = 2;
    GV::D1_LchPick = 5;
    win.log.clear();
    clickArrow(win.D1deckArrows(0), true);
    click(win.D1deckStrip(0), 5, 200);
    EXPECT_EQ(GV::D1_LchPick, 5);
    EXPECT_TRUE(win.log.isEmpty());
}

// Every deck control that moves a pick, fired as the user fires it (a click
// on it, a key to it), on each side: that side's pick moves and that side is
// recomputed; the other side stays as it was.
TEST_F(DeckPadTest, EachDeckControlMovesItsOwnSideOnly) {
    PadWindow& win = w();
    struct Control {
        const char* what;
        std::function<void(int side)> fire;
        bool list;  // moves the list pick, else the pad pick
        int to;     // the pick it moves to from 10
    };
    const auto prefix = [](int side) { return QString::fromLatin1(side == 0 ? "D1" : "D2"); };
    const auto arrows = [&](int side, int member) -> framework::UpDownArrows& {
        return side == 0 ? win.D1deckArrows(member) : win.D2deckArrows(member);
    };
    const auto canvas = [&](int side, const char* name, int member) -> framework::Canvas& {
        return *dynamic_cast<framework::Canvas*>(win.FindControl(prefix(side) + QLatin1String(name), member));
    };
    const std::vector<Control> controls = {
        {"pad arrows' up", [&](int s) { clickArrow(arrows(s, 0), true); }, false, 4},
        {"pad arrows' down", [&](int s) { clickArrow(arrows(s, 1), false); }, false, 16},
        {"list arrows' up", [&](int s) { clickArrow(arrows(s, 2), true); }, true, 4},
        {"list arrows' down", [&](int s) { clickArrow(arrows(s, 3), false); }, true, 16},
        {"pad strip", [&](int s) { click(canvas(s, "deckStrip", 0), 5, 120); }, false, 9},
        {"list strip", [&](int s) { click(canvas(s, "deckStrip", 1), 5, 120); }, true, 9},
        {"pad neighbour", [&](int s) { click(canvas(s, "PadCan", 2), 3, 3); }, false, 7},
        {"list neighbour", [&](int s) { click(canvas(s, "PatchCan", 5), 3, 3); }, true, 12},
    };
    GV::GUImode = 0;  // both sides Compare decks: neither only displays
    for (const int side : {0, 1}) {
        for (const Control& c : controls) {
            SCOPED_TRACE(std::string(c.what) + " of side " + std::to_string(side));
            for (const int s : {0, 1}) {
                deck(20, s);
                (s == 0 ? GV::D1_LchPick : GV::D2_LchPick) = 10;
                (s == 0 ? GV::D1_ListPick : GV::D2_ListPick) = 10;
                auto& pad = s == 0 ? GV::D1PadIndex : GV::D2PadIndex;
                auto& list = s == 0 ? GV::D1PatchIndex : GV::D2PatchIndex;
                for (int r = 0; r < 7; ++r)
                    pad(r, 0) = list(r, 0) = 10;
                pad(2, 0) = 7;
                list(5, 0) = 12;
            }
            win.log.clear();
            c.fire(side);
            const int moved = side == 0 ? (c.list ? GV::D1_ListPick : GV::D1_LchPick)
                                        : (c.list ? GV::D2_ListPick : GV::D2_LchPick);
            EXPECT_EQ(moved, c.to);
            for (int* other : side == 0 ? std::array{&GV::D2_LchPick, &GV::D2_ListPick}
                                        : std::array{&GV::D1_LchPick, &GV::D1_ListPick})
                EXPECT_EQ(*other, 10) << "the other side moved";
            const int untouched = side == 0 ? (c.list ? GV::D1_LchPick : GV::D1_ListPick)
                                            : (c.list ? GV::D2_LchPick : GV::D2_ListPick);
            EXPECT_EQ(untouched, 10) << "the side's other pick moved";
            EXPECT_EQ(win.log, QStringList{side == 0 ? "recalcLeft" : "recalcRight"});
        }
    }
}

// ---- chip canvases and the view switch ------------------------------------------

namespace {

class PanelWindow : public PadWindow {
public:
    void deckCOMP() override { log << "deckCOMP " + QString::number(GV::SPindex); }
    void displayUpdate() override { log << "displayUpdate"; }
};

}  // namespace

TEST_F(DeckPadTest, PatchesPaintTheirChipsAndNeighbourClicksMoveThePick) {
    PadWindow& win = w();
    deck(3);
    GV::D1_CompareN(0) = "<b>A</b> ";
    GV::D1_CompareN(1) = "WWW ";
    GV::D1_CompareN(2) = "MMM ";
    GV::D1_Compare(2, 1) = 18.39;
    GV::D1_Compare(2, 2) = 18.4;
    const int rows[7][4] = {{1, 10, 20, 30}, {2, 40, 50, 60}, {1000000, 0, 0, 0}, {0, 1, 2, 3},
                            {1000000, 0, 0, 0}, {1000000, 0, 0, 0}, {1000000, 0, 0, 0}};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c)
            GV::D1PadIndex(r, c) = GV::D1PatchIndex(r, c) = rows[r][c];
    QImage centre = win.D1PadCan(0).Render();
    EXPECT_EQ(centre.pixelColor(40, 40), QColor(10, 20, 30));
    EXPECT_EQ(win.D1PadCan(2).Render().pixelColor(5, 5), QColor(192, 192, 192));
    EXPECT_EQ(win.D1PadCan(2).HelpTag(), "N.A.");
    win.D1PadCan(3).Render();
    EXPECT_EQ(win.D1PadCan(3).HelpTag(), " <b>A</b> ") << "the code as it is";
    EXPECT_TRUE(win.D1PadCan(3).Widget()->toolTip().contains("&lt;b&gt;")) << "escaped in the tooltip";
    GV::LChBorderMode = 1;
    EXPECT_EQ(win.D1PadCan(2).Render().pixelColor(0, 0), QColor(Qt::black));

    // List patches: the code in white below Y 18.4, black from 18.4 up.
    // Text pixels: lighter than 200 (white text) or darker than 20 (black text).
    auto hasColour = [](const QImage& img, const QColor& c) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int v = img.pixelColor(x, y).red();
                if (c == QColor(Qt::white) ? v > 200 : v < 20)
                    return true;
            }
        return false;
    };
    GV::D1PatchIndex(1, 0) = 2;
    EXPECT_TRUE(hasColour(win.D1PatchCan(0).Render(), Qt::white));
    EXPECT_TRUE(hasColour(win.D1PatchCan(1).Render(), Qt::black));
    EXPECT_FALSE(hasColour(win.D1PatchCan(1).Render(), Qt::white));

    // Clicks: a neighbour becomes the pick; the centre is ignored; an empty slot beeps.
    framework::ScopedScriptedPrompt prompt;
    GV::D1_LchPick = 1;
    win.log.clear();
    click(win.D1PadCan(1), 0, 0);
    EXPECT_EQ(GV::D1_LchPick, 2);
    click(win.D1PadCan(0), 0, 0);
    EXPECT_EQ(GV::D1_LchPick, 2);
    EXPECT_EQ(prompt.beeps(), 0);
    click(win.D1PadCan(4), 0, 0);
    EXPECT_EQ(GV::D1_LchPick, 2);
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(win.log, QStringList{"recalcLeft"});
}

TEST_F(DeckPadTest, ViewSwitchCarriesTheChipOnceAndItsNestedEventDoesNothing) {
    auto& win = framework::Instance<PanelWindow>();
    deck(30);
    GV::space1mode = 1;
    win.SpacePanel1().SetSelectedPanelIndex(1);
    GV::D1PadIndex(0, 0) = 17;
    win.log.clear();
    win.D1deckView(1).SetValue(true);  // "List" on the pad page
    EXPECT_EQ(GV::space1mode, 2);
    EXPECT_EQ(win.SpacePanel1().SelectedPanelIndex(), 2);
    EXPECT_EQ(GV::D1_ListPick, 17);
    EXPECT_TRUE(win.D1deckView(3).Value());
    EXPECT_EQ(win.log.filter("deckCOMP").size(), 1);
    EXPECT_EQ(win.log.filter("displayUpdate").size(), 1);

    GV::D1PatchIndex(0, 0) = 4;
    win.log.clear();
    win.D1deckView(2).SetValue(true);  // "L*C*h pad" on the list page
    EXPECT_EQ(GV::space1mode, 1);
    EXPECT_EQ(GV::D1_LchPick, 4);
    EXPECT_EQ(win.log.filter("deckCOMP").size(), 1);

    // The name box of the pad page on a conversion target names the deck.
    GV::GUImode = 2;
    GV::D1_ConvertN.resize(30);
    GV::D1_ConvertN(4) = "X9 ";
    GV::D1_ConvertIndex.resize(0, 2);
    GV::D1_ConvertIndex(0, 0) = 1;
    decktest::LoadDeckNames();
    GV::D1PadIndex(0, 0) = 4;
    win.displayDeck1();
    EXPECT_EQ(win.D1chipName(0).Text(), "X9 - Alpha");
}

// ---- the deck colour read-out -----------------------------------------------------

TEST_F(DeckPadTest, ReadoutMasksKeepTheSignAndTheirTiers) {
    struct Case {
        double v;
        const char* lch;
        const char* xyz;
        const char* xy;
    } cases[] = {
        {9.994, "9.99", "9.99", "9.994"},  {9.995, "10.0", "10.0", "9.995"},   {99.9499, "99.9", "99.9", "99.950"},
        {99.95, "100", "100.0", "99.950"}, {108.9, "109", "108.9", "108.900"}, {-12.5, "-12.5", "-12.5", "-12.500"},
        {-0.25, "-.25", "-.25", "-.250"}, {250, "250", "250.0", "250.000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tools::DeckSignedReadout(c.v), c.lch) << c.v;
        EXPECT_EQ(tools::DeckTristimulusReadout(c.v), c.xyz) << c.v;
        EXPECT_EQ(tools::DeckChromaticityReadout(c.v), c.xy) << c.v;
    }
}

TEST_F(DeckPadTest, ColourBoxShowsTheChosenNotationOfTheShownView) {
    PadWindow& win = w();
    GV::space1mode = 2;
    win.SpacePanel1().SetSelectedPanelIndex(2);
    GV::D1HVC(0) = "5R", GV::D1HVC(1) = "4", GV::D1HVC(2) = "";
    for (int i = 0; i < 3; ++i) {
        GV::D1XYZ(i) = -0.5 + i;
        GV::D1LCHab(i) = 1 + i;
        GV::D1LCHuvD50(i) = 50 + i;
    }
    win.D1XYZlist(1).SetListIndex(0);
    EXPECT_EQ(GV::XYZmodeDeck(0), 0);
    EXPECT_EQ(win.D1XYZlist(0).ListIndex(), 0) << "the other page's list follows";
    EXPECT_EQ(win.D1XYZbox(5).Text(), "/ ");
    win.D1XYZlist(1).SetListIndex(3);
    EXPECT_EQ(win.D1XYZbox(3).Text(), "-.50") << "the shared masks show no leading zero";
    GV::LabModeDeck(0) = 1;
    GV::D50modeDeck(0) = 1;
    win.D1XYZlist(1).SetListIndex(1);
    EXPECT_EQ(win.D1XYZbox(4).Text(), "51.0");
    // The hidden page's list writes nothing.
    win.D1XYZlist(0).SetListIndex(2);
    EXPECT_EQ(GV::XYZmodeDeck(0), 1);

    // The L*a*b* row: L*u*v* under D50 on the list page; both menus agree.
    GV::D1LuvD50(0) = -150.26, GV::D1LuvD50(1) = -5.5, GV::D1LuvD50(2) = 99.94;
    GV::LabModeDeck(0) = 0;
    win.D1LabList(1).SetListIndex(1);
    EXPECT_EQ(GV::LabModeDeck(0), 1);
    EXPECT_EQ(win.D1LabList(0).ListIndex(), 1);
    EXPECT_EQ(win.D1LabBox(3).Text(), "-150");
    EXPECT_EQ(win.D1LabBox(4).Text(), "-5.50");
    EXPECT_EQ(win.D1LabBox(5).Text(), "99.9");
}
