#pragma once
// Public reference data compiled into the colour-deck database generator
// (generated into reference_tables.cpp by data/gen_reference_tables.py).

#include <array>

namespace decksgen {

// One sample of the Munsell renotation data: hue step within the family
// (0, 10], hue-family index 0 R ... 9 RP, value, chroma, and its chromaticity
// x, y and luminance factor Y under Illuminant C (2 degrees), Y on the
// magnesium-oxide scale (V = 10 is about Y = 102.57).
struct MunsellSample {
    double hueStep;
    int family;
    double value;
    double chroma;
    double x, y, Y;
};

// A reflectance spectrum at 10 nm from 380 to 730 nm (36 values, 0 to 1).
struct SpectralSample {
    const char* name;
    std::array<double, 36> reflectance;
};

// All published renotation colours, the extrapolated ones included.
extern const std::array<MunsellSample, 4995> kMunsellAll;
// The real (non-extrapolated) renotation colours.
extern const std::array<MunsellSample, 2734> kMunsellReal;
// The CIE 13.3 test colour samples TCS01 to TCS14.
extern const std::array<SpectralSample, 14> kCie133Tcs;
// The NIST Colour Quality Scale 9.0 samples VS1 to VS15.
extern const std::array<SpectralSample, 15> kNistCqsVs;
// ASTM E308 tristimulus weights Wx, Wy, Wz for D65 and the 2 degree
// observer, 10 nm from 380 to 730 nm.
extern const std::array<std::array<double, 3>, 36> kWeightsD65_2;

}  // namespace decksgen
