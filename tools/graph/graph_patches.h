#pragma once
// The Graph window's composite patch: S1's display colour on the left, S2's
// on the right, sharing column 39, and while an operation with a result
// spectrum is chosen a strip of the math result's colour under both; each
// with its out-of-gamut mark. Drawn whole into a picture, which the patch
// canvas shows.

#include <QColor>
#include <QImage>
#include <QString>

#include <array>

namespace tools::graph {

struct PatchCanvasInput {
    // 0 S1, 1 S2, 2 the math result.
    std::array<QColor, 3> colour;
    std::array<QColor, 3> markColour;
    std::array<QString, 3> mark;
    std::array<bool, 2> empty{true, true};  // a side whose title holds "Sample"
    bool strip = false;
};

// The canvas height: 108 with the strip, 79 without.
int PatchCanvasHeight(bool strip);
// The composite at width `width` and the height above.
QImage PaintPatchCanvas(const PatchCanvasInput& input, int width);

}  // namespace tools::graph
