#pragma once
// The picture of the fluorescence check's patch canvas: a black frame, the
// eight patches (reference column left, sample column right; M0 and M2 under
// illuminant A in the upper half, M2 and M1 under D50 in the lower half) and
// ten marker lines, white on a dark check and black otherwise.

#include <QColor>
#include <QImage>

#include <array>

namespace fc {

constexpr int kCanvasWidth = 183;
constexpr int kCanvasHeight = 274;

// `patch` by colour row (0..7); `whiteLines` from CanvasLinesWhite.
QImage DrawPatchCanvas(const std::array<QColor, 8>& patch, bool whiteLines);

}  // namespace fc
