// Applying a custom space: the white point against the primaries' triangle,
// the space code, and the RGB vs RGB window's sides and decks taken off the
// custom space and put back on it, through a recording binding.

#include "space_define_fixture.h"

#include "tools/custom_space/space_apply.h"

namespace custom_space_test {
namespace {

using namespace tools::custom_space;

TEST(PointInTriangleTest, CodesOfTheBorderInsideAndOutside) {
    struct Case {
        double x1, x2, x3, y1, y2, y3, px, py;
        int code;
    };
    // sRGB's primaries: red (0.64, 0.33), green (0.30, 0.60), blue (0.15, 0.06).
    const Case cases[] = {
        {0.64, 0.30, 0.15, 0.33, 0.60, 0.06, 0.3127, 0.3290, 1},
        {0.64, 0.30, 0.15, 0.33, 0.60, 0.06, 0.70, 0.33, 0},    // outside the bounding box
        {0.64, 0.30, 0.15, 0.33, 0.60, 0.06, 0.15, 0.60, 0},    // the box's corner
        {0.64, 0.30, 0.15, 0.33, 0.60, 0.06, 0.2, 0.5, 0},
        {0.64, 0.30, 0.15, 0.33, 0.60, 0.06, 0.64, 0.33, 2},    // a vertex
        {0.64, 0.30, 0.15, 0.33, 0.60, 0.06, 0.47, 0.465, 2},
        {0.64, 0.30, 0.15, 0.33, 0.60, 0.06, 0.606, 0.357, 2},  // on the border only by the rounding
        {0.64, 0.30, 0.15, 0.33, 0.60, 0.06, 0.24, 0.384, 2},
        {0.64, 0.30, 0.15, 0.33, 0.60, 0.06, 0.47, 0.465000001, 0},
        {0.64, 0.30, 0.15, 0.33, 0.60, 0.06, 0.47, 0.4649999, 1},
        {0.64, 0.21, 0.15, 0.33, 0.71, 0.06, 0.3127, 0.3290, 1},
        {0.7347, 0.1596, 0.0366, 0.2653, 0.8404, 0.0001, 0.3457, 0.3585, 1},
        {0.7347, 0.0, 0.0001, 0.2653, 1.0, -0.077, 0.32168, 0.33767, 1},
        {0.3, 0.3, 0.3, 0.1, 0.5, 0.2, 0.3, 0.3, 3},  // three equal x
        {0.3, 0.3, 0.3, 0.1, 0.5, 0.2, 0.3, 0.5, 3},
        {0.3, 0.3, 0.3, 0.1, 0.5, 0.2, 0.31, 0.3, 0},
        {0.1, 0.3, 0.5, 0.1, 0.3, 0.5, 0.2, 0.2, 2},  // collinear
        {0.1, 0.3, 0.5, 0.1, 0.3, 0.5, 0.2, 0.25, 0},
        // Two equal x: the vertical edge from (0.2, 0.1) to (0.2, 0.6).
        {0.2, 0.5, 0.2, 0.1, 0.3, 0.6, 0.2, 0.4, 2},
        {0.2, 0.5, 0.2, 0.1, 0.3, 0.6, 0.2, 0.1, 2},
        {0.2, 0.5, 0.2, 0.1, 0.3, 0.6, 0.3, 0.3, 1},
        {0.2, 0.5, 0.2, 0.1, 0.3, 0.6, 0.3, 0.55, 0},
        {0.5, 0.2, 0.5, 0.1, 0.3, 0.6, 0.5, 0.35, 2},  // the vertical edge on the right
        {0.5, 0.2, 0.5, 0.1, 0.3, 0.6, 0.4, 0.3, 1},
        {0.5, 0.2, 0.5, 0.1, 0.3, 0.6, 0.4, 0.05, 0},
        // A line below the x axis keeps its sign in the border test.
        {0.7, 0.0, 0.3, -0.2, 0.1, 0.5, 0.35, 0.05, 1},  // the long edge is at -0.05 there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.px << ", " << c.py);
        EXPECT_EQ(PointInTriangle(c.x1, c.x2, c.x3, c.y1, c.y2, c.y3, c.px, c.py), c.code);
    }
}

TEST(SpaceCodeTest, PartsOfTheCode) {
    EXPECT_EQ(SpaceCode(5, 24, 3, 7, 4, 20, 2, 10), "05NANANA");
    EXPECT_EQ(SpaceCode(0, 24, 0, 7, 0, 20, 0, 10), "00NANANA");
    EXPECT_EQ(SpaceCode(23, 24, 7, 7, 20, 20, 10, 10), "23NANANA");
    EXPECT_EQ(SpaceCode(24, 24, 2, 7, 1, 20, 1, 10), "99020101");
    EXPECT_EQ(SpaceCode(24, 24, 7, 7, 20, 20, 10, 10), "99999999");
    EXPECT_EQ(SpaceCode(24, 24, 0, 7, 19, 20, 9, 10), "99001909");
}

// The RGB vs RGB window as a record of menu rows and calls.
class RecordingNeighbours : public SpaceNeighbours {
public:
    int SpaceList(int side) override { return space[side]; }
    void SetSpaceList(int side, int row) override {
        space[side] = row;
        calls << QStringLiteral("space %1 %2").arg(side).arg(row);
    }
    int DeckIlluminant(int side, int element) override { return deck[side][element]; }
    void SetDeckIlluminant(int side, int element, int row) override {
        deck[side][element] = row;
        calls << QStringLiteral("deck %1 %2 %3").arg(side).arg(element).arg(row);
    }
    void Recalc(int side) override { calls << QStringLiteral("recalc %1").arg(side); }
    void MunsellCustomRefresh() override { calls << QStringLiteral("munsell"); }
    void SavePreferences(std::function<void(bool saved)> told) override {
        calls << QStringLiteral("save");
        told(saved);
    }
    int space[2] = {0, 0};
    int deck[2][2] = {{3, 3}, {3, 3}};
    bool saved = true;
    QStringList calls;
};

class SideParkingTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        rgbtest::LoadDiagramTables();
    }
    void TearDown() override { GV::resetForTests(); }
    RecordingNeighbours n;
    platform::ScopedSeam<SpaceNeighbours> seam{n};
};

TEST_F(SideParkingTest, SidesAndDecksOffTheCustomSpaceAndBack) {
    struct Case {
        const char* what;
        int space1, mode1, deck10, deck11, gui;
        bool converted;
        QStringList calls;
    };
    const Case cases[] = {
        {"nothing custom", 1, 0, 3, 3, 0, false, {}},
        {"custom space shown", 24, 0, 3, 3, 0, false, {"space 0 0", "space 0 24"}},
        {"deck view 1 under the custom white", 1, 1, 7, 3, 0, false, {"deck 0 0 3", "deck 0 0 7"}},
        {"deck view 2 under the custom white", 24, 2, 3, 7, 0, false,
         {"space 0 0", "deck 0 1 3", "space 0 24", "deck 0 1 7"}},
        {"deck side on the custom space, Compare", 24, 1, 3, 3, 0, false, {"space 0 0", "space 0 24", "recalc 0"}},
        {"deck side on the custom space, Convert from the right", 24, 1, 3, 3, 2, false,
         {"space 0 0", "space 0 24"}},
        {"deck side on the custom space, Convert from the left", 24, 1, 3, 3, 1, false,
         {"space 0 0", "space 0 24", "recalc 0"}},
        {"a space side whose decks are under the custom white", 1, 0, 7, 3, 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        n.calls.clear();
        n.space[0] = c.space1;
        n.deck[0][0] = c.deck10;
        n.deck[0][1] = c.deck11;
        GV::space1mode = c.mode1;
        GV::GUImode = c.gui;
        GV::D1ConvertLoaded = c.converted;
        GV::D1_Convert(1, 0) = 50;
        GV::D1_Convert(2, 0) = 60;
        GV::D1_Convert(3, 0) = 70;
        GV::Deck1illuminant = 7;
        SideParking p;
        p.Park();
        p.Restore();
        EXPECT_EQ(n.calls, c.calls);
        if (c.converted) {
            // Adapted to D65 and back to the (unchanged) custom white.
            EXPECT_NEAR(GV::D1_Convert(2, 0), 60, 0.01);
            EXPECT_EQ(GV::Deck1illuminant, 7);
        }
    }
}

TEST_F(SideParkingTest, DecksAreParkedUnderTheOldWhiteAndRestoredUnderTheNew) {
    n.space[0] = 1;
    GV::space1mode = 0;
    n.deck[0][0] = 7;
    GV::D1ConvertLoaded = true;
    GV::D1CompareLoaded = true;
    GV::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    GV::PrefRGBvsRGB_clipXYZ = QStringLiteral("0");
    GV::illuminant(7, 0) = 0.3457;  // the old custom white: D50
    GV::illuminant(7, 1) = 0.3585;
    GV::illuminant(7, 2) = 0.2958;
    GV::D1_Convert(1, 650) = 96.42;
    GV::D1_Convert(2, 650) = 100;
    GV::D1_Convert(3, 650) = 82.51;
    SideParking p;
    p.Park();
    // The last column too, in D65 now.
    EXPECT_NEAR(GV::D1_Convert(1, 650), 95.04, 0.2);
    EXPECT_NEAR(GV::D1_Convert(3, 650), 108.9, 0.3);
    EXPECT_EQ(GV::Deck1illuminant, 3);
    GV::illuminant(7, 0) = 0.3127;  // the new custom white: D65
    GV::illuminant(7, 1) = 0.329;
    GV::illuminant(7, 2) = 0.3583;
    p.Restore();
    EXPECT_NEAR(GV::D1_Convert(1, 650), 95.04, 0.2);
    EXPECT_EQ(GV::Deck1illuminant, 7);
}

TEST_F(SideParkingTest, BothDecksFollowTheWhiteFromTheOldToTheNew) {
    // Chips at the old custom white (x, y 0.3457, 0.3585: X, Z 96.4296,
    // 82.5105) on both decks: a von Kries adaptation takes a white to the
    // white, so parked they are the D65 white and restored under a new custom
    // white (0.4476, 0.4074: X, Z 109.8675, 35.5916) they are that white.
    n.space[0] = 1;
    GV::space1mode = 0;
    n.deck[0][0] = 7;
    GV::D1ConvertLoaded = true;
    GV::D1CompareLoaded = true;
    GV::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    GV::PrefRGBvsRGB_clipXYZ = QStringLiteral("0");
    GV::illuminant(7, 0) = 0.3457;
    GV::illuminant(7, 1) = 0.3585;
    GV::illuminant(7, 2) = 0.2958;
    const double oldWhite[] = {96.4296, 100, 82.5105};
    for (int k = 0; k < 3; ++k) {
        GV::D1_Convert(k + 1, 10) = oldWhite[k];
        GV::D1_Compare(k + 1, 10) = oldWhite[k];
    }
    SideParking p;
    p.Park();
    const double d65[] = {95.0500, 100, 108.8831};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(GV::D1_Convert(k + 1, 10), d65[k], 0.01) << k;
        EXPECT_NEAR(GV::D1_Compare(k + 1, 10), d65[k], 0.01) << k;
    }
    GV::illuminant(7, 0) = 0.4476;
    GV::illuminant(7, 1) = 0.4074;
    GV::illuminant(7, 2) = 0.1450;
    p.Restore();
    const double newWhite[] = {109.8675, 100, 35.5916};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(GV::D1_Convert(k + 1, 10), newWhite[k], 0.01) << k;
        EXPECT_NEAR(GV::D1_Compare(k + 1, 10), newWhite[k], 0.01) << k;
    }
    EXPECT_EQ(GV::Deck1illuminant, 7);
}

}  // namespace
}  // namespace custom_space_test
