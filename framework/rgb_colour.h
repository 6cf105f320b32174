#pragma once
// A colour stored as one number 0xRRGGBB (the way the form tables and the
// settings keep colours) as a QColor; bits above the 24 are ignored.

#include <QColor>

#include <cstdint>

namespace framework {

inline QColor RgbColour(std::int64_t c) {
    return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF));
}

}  // namespace framework
