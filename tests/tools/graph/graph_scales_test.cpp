// The scales of the Graph window: the "Abs." and "Nor." radios and the
// magnification arrows recompute a curve's points, with the patch showing
// the magnification.

#include "graph_fixture.h"

#include "tools/graph/graph_rules.h"

#include <algorithm>

namespace graph_test {

namespace {

// Checks how a plotted curve is rescaled: each test works the scale radios or the magnification
// arrows, and compares the scale state, canvas points or patch sizes with worked values. In the
// scale arrays index 0 is the first side and 2 the math curve. Canvas row 3 holds the math
// reference, which borrows the magnification of index 2. The second canvas index picks x (0) or y
// (1), and y grows downwards, so a peak has the smallest number.
class GraphScaleTest : public GraphTest {};

TEST_F(GraphScaleTest, ScaleRadiosRecomputeTheCurve) {
    tools::Graph& w = graph();
    std::array<double, 36> ramp{};
    for (size_t k = 0; k < 36; ++k)
        ramp[k] = 0.01 * static_cast<double>(k);
    take(0, 2, ramp);
    const int H = w.spCan().Height();
    // On "Abs." a value of 0 lies at y = H and 1 at y = 30. The last point is 0.01 * 35 = 0.35, so
    // it stands 35% of the way up, cut to a whole pixel.
    EXPECT_EQ(w.GraphSpectrumCanvas[0][1][35], static_cast<int>(H - 0.35 * (H - 30)));
    w.GraphScale(1).SetValue(true);
    // The curve is divided by its own peak: 0.35 / 0.35 = 1, which lands on y = 30.
    EXPECT_EQ(w.GraphSpectrumCanvas[0][1][35], 30) << "the peak at the top on \"Nor.\"";
    w.GraphScale(0).SetValue(true);
    EXPECT_EQ(w.GraphSpectrumCanvas[0][1][35], static_cast<int>(H - 0.35 * (H - 30)));
}

TEST_F(GraphScaleTest, ArrowsStepAlongTheSeries) {
    tools::Graph& w = graph();
    struct Step {
        double mag;
        int height;
    };
    // Each magnification is the inverse of a round range: 0.75, 0.5, 0.3, 0.2, 0.15, 0.1. The
    // patch starts at height 17 and gains 2 pixels a step, ending at 17 + 6 * 2 = 29.
    const Step ups[] = {{10 / 7.5, 19}, {2, 21}, {10 / 3.0, 23}, {5, 25}, {20 / 3.0, 27}, {10, 29}};
    for (const Step& s : ups) {
        w.S_YmagArrow(0).PushUp();
        EXPECT_NEAR(w.S_Ymag[0], s.mag, 1e-9);
        EXPECT_EQ(w.GraphPatch(2).Height(), s.height);
        // The patch grows about its resting middle, 125 + 17 / 2 = 133 in whole numbers; at height
        // 29 its top must therefore be 133 - 14 = 119.
        EXPECT_EQ(w.GraphPatch(2).Top() + w.GraphPatch(2).Height() / 2, 125 + 8) << "centred";
    }
    w.S_YmagArrow(0).PushUp();
    EXPECT_NEAR(w.S_Ymag[0], 10, 1e-9) << "no step past 10";
    EXPECT_EQ(w.GraphPatch(2).Height(), 29);

    // Downwards the ranges are 1.5, 2, 3, 5, 7.5 and 10, and the patch loses 2 pixels a step, from
    // 17 to 5. Arrow 2 drives patch 4, as arrow 0 drives patch 2.
    const Step downs[] = {{1 / 1.5, 15}, {0.5, 13}, {1 / 3.0, 11}, {0.2, 9}, {2 / 15.0, 7}, {0.1, 5}};
    for (const Step& s : downs) {
        w.S_YmagArrow(2).PushDown();
        EXPECT_NEAR(w.S_Ymag[2], s.mag, 1e-9);
        EXPECT_EQ(w.GraphPatch(4).Height(), s.height);
    }
    w.S_YmagArrow(2).PushDown();
    EXPECT_NEAR(w.S_Ymag[2], 0.1, 1e-9) << "no step past 0.1";

    // A radio puts the magnification and the patch back.
    w.GraphScale(1).SetValue(true);
    EXPECT_EQ(w.S_Ymag[0], 1);
    EXPECT_EQ(w.GraphPatch(2).Height(), 17);
    EXPECT_EQ(w.GraphPatch(2).Top(), 125);
    // The mantissa is the range with its power of ten taken out: 0.075 is 7.5 * 0.01 and 150 is
    // 1.5 * 100.
    EXPECT_EQ(tools::graph::RangeMantissa(0.075), 7.5);
    EXPECT_EQ(tools::graph::RangeMantissa(20), 2);
    EXPECT_EQ(tools::graph::RangeMantissa(150), 1.5);
    EXPECT_EQ(tools::graph::RangeMantissa(1), 1);
}

// A reading puts the patch of its side back at rest, also after it was
// magnified again since the last reading, and leaves the other side's alone.
TEST_F(GraphScaleTest, ReadingsPutAMagnifiedPatchBackAtRest) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            w.S_YmagArrow(0).PushUp();
            w.S_YmagArrow(1).PushDown();
        }
        // Without this the check for 17 after the reading could pass on a patch that had never
        // moved.
        ASSERT_NE(w.GraphPatch(2).Height(), 17);
        // Taken afresh in each round, because the other side's magnification is not reset and goes
        // on from where the last round left it.
        const int otherTop = w.GraphPatch(3).Top(), otherHeight = w.GraphPatch(3).Height();
        take(0, 2, Flat(0.4));
        EXPECT_EQ(w.S_Ymag[0], 1) << round;
        EXPECT_EQ(w.GraphPatch(2).Top(), 125) << round;
        EXPECT_EQ(w.GraphPatch(2).Height(), 17) << round;
        EXPECT_EQ(w.GraphPatch(3).Top(), otherTop) << round;
        EXPECT_EQ(w.GraphPatch(3).Height(), otherHeight) << round;
    }
}

TEST_F(GraphScaleTest, MathScalesRescaleTheResultAndItsReference) {
    tools::Graph& w = graph();
    tools::graph::PlanckD(5600, "Auto");
    std::array<double, 36> light{};
    for (int k = 0; k < 36; ++k)
        light[static_cast<size_t>(k)] = 750 * GV::spectrumVector(k) * (1 + 0.01 * k);
    take(0, 1, light);
    w.graphMath(6).SetValue(true);
    const int H = w.mathCan().Height();
    // Captures by reference, so each call uses the scale state of that moment. Both rows take
    // range and magnification from index 2, but their own spectrum, range and divisor.
    auto expected = [&](int row) {
        const size_t r = static_cast<size_t>(row);
        return tools::graph::CurvePositions(
            w.GraphSpectrum[r], {H, w.S_Yrange[2], w.S_Yrange[r], w.S_Ynorm[r], w.S_Ymag[2], true, false});
    };
    const auto before = w.GraphSpectrumCanvas;
    w.S_YmagArrow(2).PushUp();
    EXPECT_GT(w.S_Ymag[2], 1);
    EXPECT_EQ(w.GraphSpectrumCanvas[2][1], expected(2));
    EXPECT_EQ(w.GraphSpectrumCanvas[3][1], expected(3));
    EXPECT_NE(w.GraphSpectrumCanvas[3][1], before[3][1]) << "the reference follows the math magnification";
    EXPECT_EQ(w.GraphSpectrumCanvas[3][0], before[3][0]) << "x positions stay";

    // "Nor." divides the reference by the math curve's maximum.
    w.GraphScale(5).SetValue(true);
    EXPECT_EQ(w.S_Ymag[2], 1);
    EXPECT_EQ(w.S_Ynorm[3], w.S_Ymax[2]);
    EXPECT_EQ(w.GraphSpectrumCanvas[3][1], expected(3));
    // The smallest y is the highest point, hence min_element for a peak.
    EXPECT_EQ(*std::min_element(w.GraphSpectrumCanvas[2][1].begin(), w.GraphSpectrumCanvas[2][1].end()), 325)
        << "the peak on the top line";

    // Other curve numbers change nothing.
    const auto now = w.GraphSpectrumCanvas;
    w.spectrumRecalc(3);
    w.spectrumRecalc(7);
    EXPECT_EQ(w.GraphSpectrumCanvas, now);
}

}  // namespace

}  // namespace graph_test
