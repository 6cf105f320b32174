#pragma once
// The pointer read-out of the spectrum graphs (the Graph window's and the
// Whiteness window's): the 10 nm point of the wavelength axis nearest to the
// pointer, and a curve's value as its read-out writes it.
//
// The axis runs from 350 nm at x = 38 to 750 nm at x = width - 30; the
// curves' 36 points stand at 380 to 730 nm.

#include <QString>

namespace shell {

struct GraphPoint {
    bool inPlot = false;  // false: the pointer is in a margin, nothing changes
    int wavelength = 0;   // 350 to 750 nm, in 10 nm steps
    int index = -1;       // the curves' point, 0 (380 nm) to 35 (730 nm), else -1
};

// The point under pointer x on a graph canvas `width` pixels wide; an exact
// half step rounds up.
GraphPoint GraphPointAt(int x, int width);

// A value as the read-outs show it: "-#.0000" below 0.0095 in magnitude,
// "-#.000" below 0.095, else "-#.00"; a negative value between "(" and ")"
// unless `negativeInParentheses` is false.
QString GraphReadoutValue(double v, bool negativeInParentheses = true);

}  // namespace shell
