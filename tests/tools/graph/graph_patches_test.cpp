// The composite patch of the Graph window, probed pixel by pixel: the two
// sample patches, the seam, the math strip with its dashes, the marks and
// the frame, and the canvas height that follows the math selection.

#include "graph_fixture.h"

#include "tools/graph/graph_patches.h"

namespace graph_test {

namespace {

using tools::graph::PaintPatchCanvas;
using tools::graph::PatchCanvasInput;

const QColor kGrey(225, 225, 225), kBlack(0, 0, 0), kWhite(255, 255, 255);

bool anyPixel(const QImage& img, QRect area, const QColor& c) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) == c)
                return true;
    return false;
}

TEST(GraphPatchCanvas, EmptySidesSeamAndFrame) {
    const QImage img = PaintPatchCanvas(PatchCanvasInput{}, 79);
    EXPECT_EQ(img.height(), 79);
    EXPECT_EQ(img.pixelColor(10, 40), kGrey);
    EXPECT_EQ(img.pixelColor(60, 40), kGrey);
    // The seam's upper and lower quarters; the middle half has no line.
    EXPECT_EQ(img.pixelColor(39, 5), kBlack);
    EXPECT_EQ(img.pixelColor(39, 70), kBlack);
    EXPECT_EQ(img.pixelColor(39, 40), kGrey);
    // The frame encloses the canvas.
    for (QPoint p : {QPoint(0, 0), QPoint(78, 0), QPoint(0, 78), QPoint(78, 78), QPoint(40, 78)})
        EXPECT_EQ(img.pixelColor(p), kBlack) << p.x() << "," << p.y();
}

TEST(GraphPatchCanvas, ColoursMarksAndTheMathStrip) {
    PatchCanvasInput in;
    in.empty = {false, false};
    in.colour = {QColor(200, 0, 0), QColor(0, 0, 120), QColor(0, 150, 0)};
    in.markColour = {kWhite, kWhite, kWhite};
    in.mark = {" ! ", " ! ", " ! "};
    in.strip = true;
    const QImage img = PaintPatchCanvas(in, 79);
    EXPECT_EQ(img.height(), 108);
    EXPECT_EQ(img.pixelColor(20, 40), QColor(200, 0, 0));
    EXPECT_EQ(img.pixelColor(39, 40), QColor(0, 0, 120)) << "S2 covers the shared column";
    EXPECT_EQ(img.pixelColor(60, 40), QColor(0, 0, 120));
    EXPECT_EQ(img.pixelColor(40, 95), QColor(0, 150, 0));
    // Marks on baseline 74 at x 3 and W - 12, and on 103 in the strip.
    EXPECT_TRUE(anyPixel(img, QRect(3, 62, 10, 13), kWhite));
    EXPECT_TRUE(anyPixel(img, QRect(67, 62, 11, 13), kWhite));
    EXPECT_TRUE(anyPixel(img, QRect(3, 91, 10, 13), kWhite));
    EXPECT_FALSE(anyPixel(img, QRect(20, 20, 10, 30), kWhite));
    // Dashes on row 79: 0 to 9.875, 29.625 to 49.375, 69.125 to 79.
    for (int x : {2, 8, 31, 40, 48, 71, 76})
        EXPECT_EQ(img.pixelColor(x, 79), kBlack) << x;
    for (int x : {15, 20, 25, 55, 59, 64})
        EXPECT_NE(img.pixelColor(x, 79), kBlack) << x;
    EXPECT_EQ(img.pixelColor(50, 107), kBlack) << "the frame's bottom";
}

TEST(GraphPatchCanvas, AnEmptyMarkShowsTheColourAlone) {
    PatchCanvasInput in;
    in.empty = {false, true};
    in.colour[0] = QColor(10, 20, 30);
    in.markColour[0] = kWhite;
    const QImage img = PaintPatchCanvas(in, 79);
    EXPECT_FALSE(anyPixel(img, QRect(1, 1, 37, 77), kWhite));
    EXPECT_EQ(img.pixelColor(60, 40), kGrey);
}

class GraphPatchWindowTest : public GraphTest {};

TEST_F(GraphPatchWindowTest, TheCanvasFollowsTheSidesAndTheOperation) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    QImage img = w.PatchCanvas().Render();
    EXPECT_EQ(w.PatchCanvas().Height(), 79);
    EXPECT_EQ(img.pixelColor(20, 40), w.GraphPatchColor[0]);
    EXPECT_EQ(img.pixelColor(60, 40), kGrey);
    // "Sample" anywhere in a title shows the side empty.
    w.GraphText(0).SetText("S1: Sample");
    EXPECT_EQ(w.PatchCanvas().Render().pixelColor(20, 40), kGrey);
    for (int op : {2, 6, 7}) {
        w.graphMath(op).SetValue(true);
        w.PatchCanvas().Render();
        EXPECT_EQ(w.PatchCanvas().Height(), op == 2 ? 108 : 79) << op;
    }
}

}  // namespace

}  // namespace graph_test
