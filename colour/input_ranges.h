#pragma once
// The numbers the windows' number boxes take: the one statement of their
// limits, for the boxes (shell::DomainOf) and, where the preferences file
// keeps what was typed, for the file's domain of their keys
// (app/preference_rules.cpp), so that a value the file gives back is one the
// box could have made.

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
// The L*, a*, b* boxes of the Munsell window and of RGB vs RGB's space
// sides with negative X, Y, Z kept, and clipped at zero; RGB vs RGB's
// L*u*v* boxes clipped at zero (open, as the L*a*b* boxes).
inline constexpr Range kLabOpen[3] = {{-200, 100}, {-999, 999}, {-999, 999}};
inline constexpr Range kLabClipped[3] = {{0, 100}, {-220, 200}, {-200, 200}};
inline constexpr Range kLuvClipped[3] = {{0, 100}, {-200, 400}, {-200, 200}};
inline constexpr const Range (&kMunsellLabOpen)[3] = kLabOpen;
inline constexpr const Range (&kMunsellLabClipped)[3] = kLabClipped;

// The Density window's Yule-Nielsen n factor (ST_nFactor). Its box holds it
// in single precision, whose bounds lie inside these.
inline constexpr Range kNFactor{0.5, 9.9};

// The custom illuminant's colour temperature in whole kelvin: the CIE
// daylight series and the black body.
inline constexpr Range kDaylightKelvin{4000, 25000};
inline constexpr Range kBlackBodyKelvin{1000, 99999};

// The ISO 12646 target generator's monitor width, monitor height and target
// diameter, in whole pixels. Their keys also keep 0 for "not entered yet",
// which opens the generator on the display's own dimensions.
inline constexpr Range kTargetPixels{1, 99999};

}  // namespace inputs
