// The Munsell window's up arrows at the top of each box's range: every R, G
// and B box wraps from 255 to 0, the value stops at 10 and each family's
// chroma at its largest chroma (30 R, 24 YR, 20 Y, 28 GY, 34 G, 32 BG, 22 B,
// 44 PB, 42 P, 36 RP), with a beep; one step below the top the arrow still
// climbs.

#include "tests/tools/munsell/munsell_fixture.h"

namespace {

using namespace munsell_test;
using tools::Munsell;

TEST_F(MunsellTest, EveryRgbUpArrowWrapsAtTheTopOfItsBox) {
    Munsell& m = w();
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        type(m.RGBbox(c), "254");
        m.RGBArrows(c).PushUp();
        EXPECT_EQ(m.RGBbox(c).Text(), "255");
        EXPECT_EQ(m.RGBin()[static_cast<size_t>(c)], 255);
        m.RGBArrows(c).PushUp();
        EXPECT_EQ(m.RGBbox(c).Text(), "0");
        EXPECT_EQ(m.RGBin()[static_cast<size_t>(c)], 0);
        EXPECT_EQ(GV::PrefMunsell_RGBin(c), 0);
    }
}

TEST_F(MunsellTest, TheChromaUpArrowStopsAtEachFamilysLargestChroma) {
    Munsell& m = w();
    const struct {
        int row;
        double max;
        const char* shown;
    } families[] = {{0, 30, "30.0"}, {1, 24, "24.0"}, {2, 20, "20.0"}, {3, 28, "28.0"}, {4, 34, "34.0"},
                    {5, 32, "32.0"}, {6, 22, "22.0"}, {7, 44, "44.0"}, {8, 42, "42.0"}, {9, 36, "36.0"}};
    for (const auto& f : families) {
        SCOPED_TRACE(f.row);
        m.HueMenu().SetListIndex(f.row);
        type(m.HVCbox(1), "5");
        type(m.HVCbox(2), QString::number(f.max - 0.1, 'f', 1));
        const int beeps = prompt_.beeps();
        m.HVCarrows(2).PushUp();
        EXPECT_EQ(m.HVCbox(2).Text(), f.shown);
        EXPECT_DOUBLE_EQ(m.HVCin()[2], f.max);
        EXPECT_EQ(prompt_.beeps(), beeps) << "the top itself is reached without a beep";
        m.HVCarrows(2).PushUp();
        EXPECT_EQ(m.HVCbox(2).Text(), f.shown);
        EXPECT_DOUBLE_EQ(m.HVCin()[2], f.max);
        EXPECT_EQ(prompt_.beeps(), beeps + 1);
    }
}

}  // namespace
