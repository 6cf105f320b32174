#pragma once
// The colour engine's shared state: working vectors, conversion selectors,
// illuminant and white-point tables, RGB working-space tables, chromaticity
// reference data, colour-rendering sample tables and display colour state.
//
// The list is expanded by colour/global_variables.h into inline variables of the
// namespace GlobalVariables, and by resetForTests() back to the first values.
//   V(type, name, first value)
//   A(element type, dimensions, name, upper bound of each dimension...)
// Element types: double (Double), float (Single), int (Integer), QString.

#define TESSARA_STATE_COLOUR(V, A)                                                   \
    /* Colour working vectors (element 3 of the four-element ones is unused). */     \
    A(double, 1, XYZvector, 3)                                                       \
    A(double, 1, xyYvector, 3)                                                       \
    A(double, 1, LabVector, 2)                                                       \
    A(double, 1, LuvVector, 3)                                                       \
    A(double, 1, LuvPvector, 2)                                                      \
    A(double, 1, LCHabVector, 2)                                                     \
    A(double, 1, LCHuvVector, 2)                                                     \
    A(double, 1, RGBvector, 3)                                                       \
    A(double, 1, RGBprime, 3)                                                        \
    A(double, 1, HSBvector, 3)                                                       \
    A(int, 1, CLIPstatus, 3)                                                         \
    A(double, 1, spaceVector, 2)                                                     \
    A(double, 1, spectrumVector, 35)                                                 \
    A(double, 1, spectrumVectorAmb, 35)                                              \
    A(double, 2, DLxx, 1, 2)                                                         \
    A(QString, 1, Munsell_vector, 2)                                                 \
    /* Conversion selectors. */                                                      \
    V(int, spaceID, 0)                                                               \
    V(int, illuminantID, 0)                                                          \
    V(int, source, 0)                                                                \
    V(int, destination, 0)                                                           \
    A(double, 2, CAT_matrix, 2, 2)                                                   \
    /* Illuminant, white-point and ambient tables. */                                \
    A(double, 2, illuminant, 7, 2)                                                   \
    A(QString, 2, illuminantIDStr, 7, 1)                                             \
    A(double, 1, Custom_Illuminant, 2)                                               \
    A(QString, 1, Custom_IlluminantStr, 1)                                           \
    A(double, 1, XYZcustomWP2, 2)                                                    \
    A(double, 1, XYZcustomWP10, 2)                                                   \
    A(double, 1, XYZw2_AmbTransfer, 2)                                               \
    A(double, 1, XYZw10_AmbTransfer, 2)                                              \
    V(double, k2_AmbTransfer, 0.0)                                                   \
    V(double, k10_AmbTransfer, 0.0)                                                  \
    V(double, k2_EmiTransfer, 0.0)                                                   \
    V(double, k10_EmiTransfer, 0.0)                                                  \
    A(double, 2, AmbientSpectrum, 1, 35)                                             \
    A(double, 2, Ambient_XYZwhite2, 1, 2)                                            \
    A(double, 2, Ambient_XYZwhite10, 1, 2)                                           \
    A(double, 1, Ambient_k2, 1)                                                      \
    A(double, 1, Ambient_k10, 1)                                                     \
    /* RGB working-space tables: slots 0..23 predefined, 24 the custom space. */     \
    A(QString, 1, spaceIDStr, 24)                                                    \
    A(int, 1, spaceIlluminant, 24)                                                   \
    A(float, 3, primaries, 24, 2, 2)                                                 \
    A(double, 2, gamma, 24, 4)                                                       \
    A(double, 3, RGBtoXYZ, 24, 2, 2)                                                 \
    A(double, 3, XYZtoRGB, 24, 2, 2)                                                 \
    A(double, 2, RGB_to_XYZ, 2, 2)                                                   \
    A(double, 2, XYZ_to_RGB, 2, 2)                                                   \
    V(QString, Custom_SpaceCode, QString())                                          \
    V(QString, Custom_SpaceName, QString())                                          \
    A(double, 2, Custom_primaries, 2, 2)                                             \
    A(double, 1, Custom_gamma, 4)                                                    \
    A(QString, 1, RGBprofiles_list, 3)                                               \
    /* Chromaticity-diagram reference data. */                                       \
    A(float, 2, CIEdata, 2, 46)                                                      \
    A(double, 1, PlanckX, -1)                                                        \
    A(double, 1, PlanckY, -1)                                                        \
    A(float, 3, CMYKdata, 1, 5, 7)                                                   \
    A(QString, 1, CMYKdataName, 7)                                                   \
    A(float, 3, Macbeth, 2, 1, 18)                                                   \
    A(double, 2, CCTuv, 2, 1847)                                                     \
    /* Colour-rendering sample tables ([wavelength 380 + 5 i nm][sample]). */        \
    A(double, 2, TCS, 70, 13)                                                        \
    A(double, 2, VS, 70, 14)                                                         \
    A(double, 2, HL17, 70, 16)                                                       \
    A(double, 2, CES, 70, 98)                                                        \
    A(double, 2, CES3018, 70, 98)                                                    \
    A(int, 1, CRIvector, 8)                                                          \
    A(double, 1, CIE12vector, 5)                                                     \
    /* Display colour management. */                                                \
    A(int, 1, AlarmCodesRGB, 15)                                                     \
    A(QString, 1, displayProfilesName, -1)                                           \
    A(QString, 1, displayProfilesPath, -1)                                           \
    /* A digest of each screen's profile bytes, empty without a profile. */            \
    A(QString, 1, displayProfilesDigest, -1)
