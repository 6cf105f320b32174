#pragma once
// The 16 fixed colours of the TM-30-20 hue-angle bins on the colour
// rendition report: the bars of its shift and local fidelity charts and the
// wedges of its colour vector graphic's background take them, whatever the
// measurement. Entry b is bin b + 1.

#include <array>
#include <cstdint>

namespace colour {

struct BinColour {
    std::uint8_t r, g, b;
};

inline constexpr std::array<BinColour, 16> kTm30ReportBinColours{{
    {163, 92, 96},   {204, 118, 94}, {204, 129, 69}, {216, 172, 98},  {172, 153, 89},  {145, 158, 93},
    {102, 139, 94},  {97, 178, 144}, {123, 186, 166}, {41, 122, 126}, {85, 120, 141},  {112, 138, 178},
    {152, 140, 170}, {115, 88, 119}, {143, 102, 130}, {186, 122, 142},
}};

}  // namespace colour
