#pragma once
// State of the RGB vs RGB window and its colour decks, shared by the
// window's handlers, the side routines, the deck code and start-up. A side
// is index 0 (left, names with 1 or D1) or 1 (right, names with 2 or D2).
// List format as in colour_state.h.

#define TESSARA_STATE_RGBVSRGB(V, A)                                                 \
    /* Window mode and side selection. */                                            \
    V(int, GUImode, 0)                                                               \
    V(int, space1mode, 0)                                                            \
    V(int, space2mode, 0)                                                            \
    V(int, SPindex, 0)                                                               \
    V(int, illuminantID1, 0)                                                         \
    V(int, illuminantID2, 0)                                                         \
    V(int, Deck1illuminant, 0)                                                       \
    V(int, Deck2illuminant, 0)                                                       \
    V(int, loadConvertMode, 0)                                                       \
    V(int, graphicData, 0)                                                           \
    /* Per-side colour values [side][component]. */                                  \
    A(double, 2, spRGB, 2, 3)                                                        \
    A(double, 2, XYZ, 2, 3)                                                          \
    A(double, 2, xyY, 2, 3)                                                          \
    A(double, 2, Lab, 2, 3)                                                          \
    A(double, 2, LabD50, 2, 3)                                                       \
    A(double, 2, Luv, 2, 3)                                                          \
    A(double, 2, LuvD50, 2, 3)                                                       \
    A(double, 2, LCHab, 1, 2)                                                        \
    A(double, 2, LCHabD50, 1, 2)                                                     \
    A(double, 2, LCHuv, 1, 2)                                                        \
    A(double, 2, LCHuvD50, 1, 2)                                                     \
    A(double, 2, HSB, 2, 3)                                                          \
    A(QString, 2, HVC, 1, 2)                                                         \
    A(double, 2, sRGBpatch, 2, 3)                                                    \
    A(int, 2, sRGBclip, 2, 3)                                                        \
    A(int, 2, spCLIP, 2, 3)                                                          \
    A(QString, 1, CLIPstring, 1)                                                     \
    V(Color, sp1color, 0)                                                            \
    V(Color, sp2color, 0)                                                            \
    V(double, MAXsp1, 0.0)                                                           \
    V(double, MAXsp2, 0.0)                                                           \
    A(float, 2, drawdata, 3, 7)                                                      \
    A(double, 2, Delta, 13, 4)                                                       \
    /* Per-side modes and flags. */                                                  \
    A(int, 1, D50mode, 2)                                                            \
    A(int, 1, LabMode, 2)                                                            \
    A(int, 1, XYZmode, 2)                                                            \
    A(int, 1, InputMode, 1)                                                          \
    A(int, 1, GObutton, 2)                                                           \
    A(int, 1, i1_EmissionMode, 1)                                                    \
    A(int, 1, i1_EmissionCCT2, 1)                                                    \
    A(double, 1, i1_EmissionLum2, 1)                                                 \
    A(int, 1, i1_EmissionCCT2temp, 1)                                                \
    A(double, 1, i1_EmissionLum2temp, 1)                                             \
    A(int, 1, D50modeDeck, 1)                                                        \
    A(int, 1, LabModeDeck, 1)                                                        \
    A(int, 1, XYZmodeDeck, 1)                                                        \
    V(int, multiInput, 0)                                                            \
    V(int, redrawLab, 0)                                                             \
    V(int, redrawRGB, 0)                                                             \
    /* Colour decks. */                                                              \
    A(QString, 1, DeckNames, 9)                                                      \
    A(double, 2, D1_Compare, 3, 650)                                                 \
    A(double, 2, D2_Compare, 3, 650)                                                 \
    A(QString, 1, D1_CompareN, 650)                                                  \
    A(QString, 1, D2_CompareN, 650)                                                  \
    A(double, 2, D1_Convert, 3, 650)                                                 \
    A(double, 2, D2_Convert, 3, 650)                                                 \
    A(QString, 1, D1_ConvertN, 650)                                                  \
    A(QString, 1, D2_ConvertN, 650)                                                  \
    A(int, 2, D1_ConvertIndex, 2, 2)                                                 \
    A(int, 2, D2_ConvertIndex, 2, 2)                                                 \
    A(int, 1, D1_loadedConvert, 2)                                                   \
    A(int, 1, D2_loadedConvert, 2)                                                   \
    V(bool, D1CompareLoaded, false)                                                  \
    V(bool, D2CompareLoaded, false)                                                  \
    V(bool, D1ConvertLoaded, false)                                                  \
    V(bool, D2ConvertLoaded, false)                                                  \
    V(int, D1ConLoadMenu, 0)                                                         \
    V(int, D2ConLoadMenu, 0)                                                         \
    V(int, D1DefaultIndex, 0)                                                        \
    V(int, D2DefaultIndex, 0)                                                        \
    V(int64_t, D1DefaultRowID, 0)                                                    \
    V(int64_t, D2DefaultRowID, 0)                                                    \
    V(bool, resetMenu, false)                                                        \
    A(double, 1, D1XYZ, 2)                                                           \
    A(double, 1, D2XYZ, 2)                                                           \
    A(double, 1, D1xyY, 2)                                                           \
    A(double, 1, D2xyY, 2)                                                           \
    A(double, 1, D1Lab, 2)                                                           \
    A(double, 1, D1LabD50, 2)                                                        \
    A(double, 1, D2Lab, 2)                                                           \
    A(double, 1, D2LabD50, 2)                                                        \
    A(double, 1, D1Luv, 2)                                                           \
    A(double, 1, D1LuvD50, 2)                                                        \
    A(double, 1, D2Luv, 2)                                                           \
    A(double, 1, D2LuvD50, 2)                                                        \
    A(double, 1, D1LCHab, 2)                                                         \
    A(double, 1, D1LCHabD50, 2)                                                      \
    A(double, 1, D2LCHab, 2)                                                         \
    A(double, 1, D2LCHabD50, 2)                                                      \
    A(double, 1, D1LCHuv, 2)                                                         \
    A(double, 1, D1LCHuvD50, 2)                                                      \
    A(double, 1, D2LCHuv, 2)                                                         \
    A(double, 1, D2LCHuvD50, 2)                                                      \
    A(QString, 1, D1HVC, 2)                                                          \
    A(QString, 1, D2HVC, 2)                                                          \
    V(int, D1_LchPick, 0)                                                            \
    V(int, D2_LchPick, 0)                                                            \
    V(int, D1_ListPick, 0)                                                           \
    V(int, D2_ListPick, 0)                                                           \
    A(int, 2, D1PadIndex, 6, 3)                                                      \
    A(int, 2, D2PadIndex, 6, 3)                                                      \
    A(int, 2, D1PatchIndex, 6, 3)                                                    \
    A(int, 2, D2PatchIndex, 6, 3)                                                    \
    V(int, D1arrowsPos, 0)                                                           \
    V(int, D2arrowsPos, 0)                                                           \
    A(double, 2, D1_Sort, 7, 200)                                                    \
    A(double, 2, D2_Sort, 7, 200)                                                    \
    /* Munsell data: columns L, a, b, H1, H2, V, C of the database table. */         \
    A(double, 2, HVC_Data, 6, 650)                                                   \
    A(QString, 1, HVC_HueName, 9)                                                    \
    A(double, 2, HVC_Raw, 7, 7)
