/*
 * Turns a pointer position into a curve index and a curve value into text, keeping no state
 * between calls.
 */
#include "shell/graph_readout.h"

#include "colour/text_format.h"

#include <cmath>

namespace shell {

GraphPoint GraphPointAt(int x, int width) {
    GraphPoint p;
    if (x < 38 || x > width - 30)
        return p;
    const double step = 10.0 * (width - 68) / 400.0;
    if (!(step > 0.0))
        return p;
    // At width 468 a step is 10 pixels, so x = 43 gives k = 1: 360 nm, with index -1 as no curve
    // starts before 380.
    const int k = static_cast<int>(std::floor((x - 38) / step + 0.5));
    p.inPlot = true;
    p.wavelength = 350 + 10 * k;
    const int i = (p.wavelength - 380) / 10;
    p.index = i >= 0 && i <= 35 ? i : -1;
    return p;
}

QString GraphReadoutValue(double v, bool negativeInParentheses) {
    const double a = std::abs(v);
    const QString s = text::Format(v, a < 0.0095 ? u"-#.0000" : a < 0.095 ? u"-#.000" : u"-#.00");
    return negativeInParentheses && v < 0.0 ? QLatin1Char('(') + s + QLatin1Char(')') : s;
}

}  // namespace shell
