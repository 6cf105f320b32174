#pragma once
// The numbers the windows' input boxes take where the preferences file keeps
// what was typed: one statement for the boxes and for the file's domain of
// their keys (app/preference_rules.cpp), so that a value the file gives back
// is one the box could have made.

namespace inputs {

// From `low` to `high`, both included.
struct Range {
    double low, high;
    constexpr bool contains(double v) const { return v >= low && v <= high; }
};

// An R, G or B code: the RGB vs RGB window's and the Munsell window's boxes.
inline constexpr Range kRgbCode{0, 255};

// The Munsell window's hue number and value.
inline constexpr Range kMunsellHue{0, 10};
inline constexpr Range kMunsellValue{0, 10};
// Its chroma: up to the largest chroma of any hue family (PB's); the box
// holds it to its own family's.
inline constexpr Range kMunsellChroma{0, 44};
// Its L*, a*, b* boxes with negative X, Y, Z kept, and clipped at zero.
inline constexpr Range kMunsellLabOpen[3] = {{-200, 100}, {-999, 999}, {-999, 999}};
inline constexpr Range kMunsellLabClipped[3] = {{0, 100}, {-220, 200}, {-200, 200}};

// The ISO 12646 target generator's monitor width, monitor height and target
// diameter, in whole pixels. Their keys also keep 0 for "not entered yet",
// which opens the generator on the display's own dimensions.
inline constexpr Range kTargetPixels{1, 99999};

}  // namespace inputs
