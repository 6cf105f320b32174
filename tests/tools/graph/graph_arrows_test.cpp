// Every magnification arrow of the Graph window at both ends of its series
// (0.1 to 10): the step past either end leaves the magnification where it is.

#include "graph_fixture.h"

namespace graph_test {
namespace {

class GraphArrowsTest : public GraphTest {};

TEST_F(GraphArrowsTest, EachArrowStopsAtBothEndsOfTheSeries) {
    tools::Graph& w = graph();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        for (int n = 0; n < 6; ++n)
            w.S_YmagArrow(i).PushUp();
        EXPECT_NEAR(w.S_Ymag[static_cast<size_t>(i)], 10, 1e-9);
        w.S_YmagArrow(i).PushUp();
        EXPECT_NEAR(w.S_Ymag[static_cast<size_t>(i)], 10, 1e-9) << "no step past 10";
        w.S_YmagArrow(i).PushDown();
        EXPECT_NEAR(w.S_Ymag[static_cast<size_t>(i)], 20 / 3.0, 1e-9) << "the top steps down again";
        for (int n = 0; n < 11; ++n)
            w.S_YmagArrow(i).PushDown();
        EXPECT_NEAR(w.S_Ymag[static_cast<size_t>(i)], 0.1, 1e-9);
        w.S_YmagArrow(i).PushDown();
        EXPECT_NEAR(w.S_Ymag[static_cast<size_t>(i)], 0.1, 1e-9) << "no step past 0.1";
    }
}

}  // namespace
}  // namespace graph_test
