#pragma once
// The start-up loaders of the reference colour data: they fill the tables of
// GlobalVariables before any window exists. runReferenceLoaders() runs them
// in the start-up order; each loader can also be called on its own.

namespace App {

// Illuminant table rows 0-6 and the custom white in row 7; leaves
// GlobalVariables::illuminantID at 7.
void loadIlluminants();
// The 24 predefined RGB working spaces, the custom slot 24 and the RGB
// profile list; leaves GlobalVariables::spaceID at 24. An invalid
// Custom_SpaceCode is replaced by its default first.
void loadSpaces();
// The 46-point CIE 1931 spectral-locus outline.
void loadCIE1931();
// CMYK gamut outlines, ColorChecker chromaticities, Planckian locus points.
void loadMiscData();
// Deck names from the colour-deck database; on failure shows EM-19 and ends
// the program (GlobalVariables::RealQuit).
void loadDeckNames();
// Hue-family names and the Munsell table from the colour-deck database; on
// failure shows EM-22 and ends the program.
void loadMunsell_HVC();
// Resets the comparison state of the RGB vs RGB window. Invalid space1ID or
// space2ID preferences are replaced by their defaults first.
void loadDefaultModes();
// Kept for callers of the old interface; changes nothing.
void loadSpaceID(int& a, int& b);

// The Planckian table CCTuv of the correlated-colour-temperature search.
void load_CCTuv();

// The loaders above in start-up order (illuminants, spaces, locus, misc
// data, deck names, Munsell table, default modes, CCT table). Stops after a loader that
// ended the program, so the user sees one message. False in that case.
bool runReferenceLoaders();

}  // namespace App
