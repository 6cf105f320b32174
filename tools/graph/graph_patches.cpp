/*
 * Composes the sample colours and the math result's strip as one off-screen image and puts it on
 * the canvas. For a repaint, the window's titles, colours and marks are copied into a plain input
 * struct, the canvas is fitted to the chosen math operation, and the finished picture is drawn at
 * its corner. Canvas and picture both take their height from PatchCanvasHeight, so they agree.
 */
#include "tools/graph/graph_patches.h"

#include "framework/fonts.h"
#include "tools/graph/graph_window.h"

#include <QPainter>

namespace tools::graph {

namespace {

constexpr int kPatchWidth = 40;
constexpr int kPatchHeight = 79;
constexpr int kPatchStep = 39;
constexpr int kStripHeight = 30;
const QColor kEmptyFill(225, 225, 225);

void writeMark(QPainter& g, const QColor& colour, const QString& mark, double x, double y) {
    if (mark.isEmpty())
        return;
    g.setPen(colour);
    g.drawText(QPointF(x, y), mark);
}

}  // namespace

// The strip starts on row 79 and is 30 rows high, but the canvas ends after 79 + 30 - 1 = 108
// rows, so the strip's last row is cut off and the frame lands on row 107.
int PatchCanvasHeight(bool strip) { return strip ? kPatchHeight + kStripHeight - 1 : kPatchHeight; }

QImage PaintPatchCanvas(const PatchCanvasInput& in, int width) {
    const int H = PatchCanvasHeight(in.strip);
    const double W = width;
    QImage picture(width, H, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setFont(framework::ProgramFont(QStringLiteral("SmallSystem")));
    for (int i = 0; i < 2; ++i) {
        const QRect patch(kPatchStep * i, 0, kPatchWidth, kPatchHeight);
        if (in.empty[static_cast<size_t>(i)]) {
            g.fillRect(patch, kEmptyFill);
        } else {
            g.fillRect(patch, in.colour[static_cast<size_t>(i)]);
            writeMark(g, in.markColour[static_cast<size_t>(i)], in.mark[static_cast<size_t>(i)], i == 0 ? 3 : W - 12,
                      kPatchHeight - 5);
        }
    }
    // The seam: the upper and the lower quarter of column 39; the colours
    // meet directly in the middle half.
    g.setPen(Qt::black);
    g.drawLine(QLineF(kPatchStep, 0, kPatchStep, kPatchHeight / 4.0));
    g.drawLine(QLineF(kPatchStep, kPatchHeight * 3 / 4.0, kPatchStep, kPatchHeight));
    if (in.strip) {
        g.fillRect(QRect(0, kPatchHeight, width, kStripHeight), in.colour[2]);
        writeMark(g, in.markColour[2], in.mark[2], 3, H - 5);
        // Dashes on row 79 with gaps under the middles of the two patches.
        g.setPen(Qt::black);
        // At width 80 the dashes run 0 to 10, 30 to 50 and 70 to 80.
        g.drawLine(QLineF(0, kPatchHeight, W / 8, kPatchHeight));
        g.drawLine(QLineF(3 * W / 8, kPatchHeight, 5 * W / 8, kPatchHeight));
        g.drawLine(QLineF(W - W / 8, kPatchHeight, W, kPatchHeight));
    }
    g.setPen(Qt::black);
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, width - 1, H - 1);
    return picture;
}

}  // namespace tools::graph

namespace tools {

void Graph::PatchCanvas_Paint(QPainter& g) {
    graph::PatchCanvasInput in;
    for (int i = 0; i < 2; ++i) {
        // Clearing a side restores a title such as "Sample #1 (S1)"; that word alone marks the
        // side as empty.
        in.empty[static_cast<size_t>(i)] = GraphText(i).Text().contains(QLatin1String("Sample"));
        in.colour[static_cast<size_t>(i)] = GraphPatchColor[static_cast<size_t>(i)];
        in.markColour[static_cast<size_t>(i)] = GraphClipColor[static_cast<size_t>(i)];
        in.mark[static_cast<size_t>(i)] = Graph_clip[static_cast<size_t>(i)];
    }
    in.colour[2] = GraphPatchColor[5];
    in.markColour[2] = GraphClipColor[5];
    in.mark[2] = Graph_clip[5];
    in.strip = fitPatchCanvas();
    g.drawImage(0, 0, graph::PaintPatchCanvas(in, PatchCanvas().Width()));
}

bool Graph::fitPatchCanvas() {
    const bool strip = !graphMath(0).Value() && !graphMath(6).Value() && !graphMath(7).Value();
    const int height = graph::PatchCanvasHeight(strip);
    // This runs inside a paint, so the height is set only when it differs; a repaint after the
    // resize then finds nothing to change.
    if (PatchCanvas().Height() != height)
        PatchCanvas().SetHeight(height);
    return strip;
}

}  // namespace tools
