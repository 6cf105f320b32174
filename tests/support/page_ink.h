#pragma once
// The ink of a printed page read back as a picture: the dots drawn within
// the page set-up's margins and those outside them.

#include <QColor>
#include <QImage>
#include <QRect>

#include <cmath>

namespace test_support {

struct PageInk {
    int inside = 0;
    int outside = 0;
};

// `left` .. `bottom` the margins in mm, `dotsPerMm` the picture's
// resolution; a dot of anti-aliasing at the margins' edge counts inside.
inline PageInk InkOfPage(const QImage& page, double left, double top, double right, double bottom,
                         double dotsPerMm) {
    const QRect within(int(std::floor(left * dotsPerMm)) - 1, int(std::floor(top * dotsPerMm)) - 1,
                       int(std::ceil(page.width() - (left + right) * dotsPerMm)) + 2,
                       int(std::ceil(page.height() - (top + bottom) * dotsPerMm)) + 2);
    PageInk ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (QColor(page.pixel(x, y)).lightness() > 250)
                continue;
            ++(within.contains(x, y) ? ink.inside : ink.outside);
        }
    return ink;
}

}  // namespace test_support
