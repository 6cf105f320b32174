#pragma once
// The template tables of the custom RGB space dialog: 24 named RGB spaces,
// each built from a white point, a primaries set and a tone curve of three
// component tables, every table ending with the row of the saved custom
// space (slot 24 of the space tables, white point 7, primaries 20, tone
// curve 10). Pure data and the load from GlobalVariables; no widgets.

#include "colour/global_variables.h"

#include <QString>
#include <QStringList>

namespace tools::custom_space {

namespace GV = GlobalVariables;

// The ten template tables, with the upper bounds of the dialog's window
// properties.
struct SpaceTemplates {
    GV::Array<QString, 1> spaceStr{24};
    GV::Array<int, 1> space_illum{24};
    GV::Array<int, 1> spacePrimary{24};
    GV::Array<int, 1> spaceGamma{24};
    GV::Array<QString, 2> illuminIDStr{7, 1};
    GV::Array<double, 2> illumin{7, 2};
    GV::Array<QString, 1> primaryStr{20};
    GV::Array<double, 3> primary{20, 2, 2};
    GV::Array<QString, 1> gammaStr{10};
    GV::Array<double, 2> gammaParam{10, 4};
};

// Part `part` (0 space, 1 white point, 2 primaries, 3 tone curve) of a
// stored space code read as a number: its two characters, the fraction
// dropped, characters that are no number giving 0. A part missing from a
// short code reads 0.
int CodePart(const QString& code, int part);

// The same part as a row of a table whose custom row is `customRow`: 99
// gives the custom row, and so does a number that names no row of the table
// (above the custom row, or negative), so that no table is read out of range.
int CodeRow(const QString& code, int part, int customRow);

// The stored space row of a code: 0..23, or the custom row 24 for "99" and
// for a first part that names no row.
int CodeSpaceRow(const QString& code);

// Fills every table: the constant rows, and row 24 (name and rows from
// GV::Custom_SpaceName and GV::Custom_SpaceCode), white-point row 7 (the
// last row of the global white-point tables), primaries row 20 and tone-curve
// row 10 (slot 24 of GV::primaries, widened, and of GV::gamma). Leaves
// GV::illuminantID at 7, as the row counter it is; `primaryID` and `gammaID`
// are left at 20 and 10.
void LoadSpaceDef(SpaceTemplates& t, int& primaryID, int& gammaID);

// The rows of the five lists, in list order.
QStringList IlluminantRows(const SpaceTemplates& t);  // 7 short names, "Other..."
QStringList PrimariesRows(const SpaceTemplates& t);   // 21 names
QStringList GammaRows(const SpaceTemplates& t);       // 11 names
QStringList TemplateRows(const SpaceTemplates& t);    // 24 names, "Saved Custom space", "(none)"
QStringList GammaDisplayRows();                       // "Simple", "Detailed", "Simple and detailed"

// The text of the space name as the name field keeps it: leading blanks and
// every byte outside the allowed set of the UTF-8 form dropped (a character
// outside ASCII goes whole), trailing blanks removed, "CustomRGB" when
// nothing is left.
QString CleanSpaceName(const QString& typed);

}  // namespace tools::custom_space
