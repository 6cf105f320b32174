// The spectrum graphs' pointer read-out: the 10 nm point under the pointer
// and the value text.

#include "shell/graph_readout.h"

#include <gtest/gtest.h>

namespace {

// The rows fit 380 pixels for 350 to 750 nm, from x = 38 to 418: x = 71 lies at 384.7 nm and
// rounds to 380, x = 72 at 385.8 and rounds to 390.
TEST(GraphReadoutTest, ThePointerPicksTheNearestTenNanometrePoint) {
    const struct {
        int x;
        bool inPlot;
        int nm;
        // Counts from 380 nm, so 730 gives 35; -1 inside the plot marks a wavelength without a
        // value, such as 740.
        int index;
    } cases[] = {
        {37, false, 0, -1},  {38, true, 350, -1},  {42, true, 350, -1}, {62, true, 380, 0},  {71, true, 380, 0},
        {72, true, 390, 1},  {395, true, 730, 35}, {403, true, 730, 35}, {404, true, 740, -1}, {413, true, 740, -1},
        {414, true, 750, -1}, {418, true, 750, -1}, {419, false, 0, -1},
    };
    for (const auto& c : cases) {
        const shell::GraphPoint p = shell::GraphPointAt(c.x, 448);
        EXPECT_EQ(p.inPlot, c.inPlot) << c.x;
        // Outside the plot only the flag is checked; the row's 0 and -1 are not compared.
        if (c.inPlot) {
            EXPECT_EQ(p.wavelength, c.nm) << c.x;
            EXPECT_EQ(p.index, c.index) << c.x;
        }
    }
    // A canvas too narrow for an axis has no plot.
    EXPECT_FALSE(shell::GraphPointAt(40, 68).inPlot);
}

TEST(GraphReadoutTest, ValuesTakeTheirMaskByMagnitude) {
    // The sign plays no part in the decimals: -0.0051 keeps four, as 0.0094 does.
    const struct {
        double v;
        const char* text;
    } cases[] = {{0.0094, ".0094"}, {0.05, ".050"},   {0.094, ".094"},   {0.85, ".85"},
                 {1.05, "1.05"},    {-0.02, "(-.020)"}, {-0.0051, "(-.0051)"}, {0.0, ".0000"}};
    for (const auto& c : cases)
        EXPECT_EQ(shell::GraphReadoutValue(c.v), c.text) << c.v;
    EXPECT_EQ(shell::GraphReadoutValue(-0.02, false), "-.020");
}

}  // namespace
