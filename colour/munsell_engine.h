#pragma once
// The Munsell conversion engine of the Munsell window, kept headless: the
// window (and the RGB vs RGB window for its Munsell read-out) reach it here.
//
// L*a*b* (Illuminant C, 2°) to Munsell: Munsell_Sort finds the table entries
// around GlobalVariables::LabVector and writes them to HVC_Raw;
// Munsell_Convert interpolates hue and chroma between them, computes the
// value from Y and leaves the three texts in GlobalVariables::Munsell_vector.
//
// Munsell to L*a*b*: Munsell_ReorderHVC builds the window's hue-ordered copy
// of the table; Munsell_ParseHVC brackets the target chroma on two hue pages
// of one value level; HVC2Lab_C interpolates the colour under Illuminant C.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace Munsell {

// Marks an empty neighbour slot and a hue number that cannot be given.
inline constexpr double kNone = 1000000;

// CIELAB difference of the pair in GlobalVariables::DLxx, sample (row 1)
// minus reference (row 0); dE is read, the other four are written.
void DeltaLCh_ab(double& dE, double& dL, double& dC, double& dH, double& dh);

// Neighbour search for GlobalVariables::LabVector over HVC_Data: the radius
// search reads the entries near the colour through a grid on L*a*b*, built
// when the table is first searched and again whenever it is replaced.
void Munsell_Sort();
// The same search over the squared distance of every entry: the reference
// the grid's results are held to.
void Munsell_SortByScan();

// L*a*b* (C, 2°) in LabVector to hue, value and chroma texts in Munsell_vector.
void Munsell_Convert();

QString Munsell_hueFormat(double family, double number);
QString h2H();
double ChromaMax(const QString& family);
QString DecSepCheck();

// ---- Munsell notation to L*a*b* -------------------------------------------

// The window's reordered table and level tables.
struct HVCTables {
    // H100VC_data[column][row]: 0 L*, 1 a*, 2 b* (C), 3 hue key, 4 value, 5 chroma.
    std::array<std::vector<double>, 6> H100VC_data;
    std::vector<double> HVC_Vlevels;
    std::vector<int> HVC_VindexStart;  // first row of each level
    std::vector<int> HVC_VindexEnd;    // last row; End < Start for a level without rows
    std::vector<QString> HueNamesArray;
    std::vector<QString> HueFindArray;

    // Each page's rows (one hue key) in ascending chroma, as a bracket reads
    // them: from the page's last row downwards (pagesDown) and from its
    // first row upwards (pagesUp), by that row, within the rows of the level
    // they were gathered in. Sorted once with the table; a row without an
    // entry (count 0) has its page gathered and sorted at the call.
    // pageChroma holds each kept row's chroma beside it; a page is ordered
    // when its chromas ascend and are all numbers.
    struct PageRows {
        std::int64_t levelFirst = 0, levelLast = -1;
        std::int32_t begin = 0, count = 0;
        bool ordered = false;
    };
    std::vector<PageRows> pagesDown, pagesUp;
    std::vector<std::int64_t> pageRows;
    std::vector<double> pageChroma;

    // Each sorted level's pages packed side by side for the conversion: a
    // page's hue key and what a bracket reads of its rows (chroma, L*, a*,
    // b*), in ascending chroma. Packed only for a level whose hue keys are
    // numbers in ascending order and whose every page holds distinct chromas
    // that are numbers: reading such a page from either end gives these rows
    // in this order. A level left out (count 0) is read through the pages
    // above. Each page's rows (from `begin`, `count` of them) follow an
    // entry of its own for the neutral point below its first row: chroma,
    // a* and b* 0, the first row's L*, so that a bracket below the first
    // chroma reads two entries as every other bracket does.
    struct PackedEntry {
        double chroma, L, a, b;
    };
    struct PackedPage {
        double key;
        std::int32_t begin, count;
    };
    struct PackedLevel {
        std::int32_t begin = 0, count = 0;
    };
    std::vector<PackedLevel> packedLevels;
    std::vector<PackedPage> packedPages;
    std::vector<PackedEntry> packedEntries;

    int rows() const { return static_cast<int>(H100VC_data[0].size()); }
};

// Copies GlobalVariables::HVC_Data into `t`, sorted by hue key within each
// value level, and sets the level and name tables. The rows of a level are
// found from the table as loaded: the first and the last chromatic entry
// (hue-family index 0-9) of that value.
void Munsell_ReorderHVC(HVCTables& t);

// Point arrays addressed [component][point]; points 0 lower page / lower
// chroma, 1 upper page / lower chroma, 2 lower page / upper chroma, 3 upper
// page / upper chroma.
using Points = std::array<std::array<double, 4>, 3>;

// Brackets HVCin[2] (the target chroma) on the lower page ending at lowerRow
// and the upper page starting at upperRow, within levelFirst..levelLast.
void Munsell_ParseHVC(const HVCTables& t, const std::array<double, 3>& HVCin, std::int64_t lowerRow,
                      std::int64_t upperRow, std::int64_t levelFirst, std::int64_t levelLast,
                      Points& hvcPoints, Points& labPoints);

// Luminance factor of a Munsell value (ASTM D1535 polynomial).
double MunsellValueToY(double V);

// HVCin (hue step, value, chroma) with the hue family `family` ("R" ... "RP",
// "N") to L*a*b* under Illuminant C, 2°: leaves the colour in LabVector and
// its XYZ (negatives clipped unless PrefRGBvsRGB_clipXYZ is "0") in
// XYZvector, and returns that XYZ.
std::array<double, 3> HVC2Lab_C(const HVCTables& t, const std::array<double, 3>& HVCin,
                                const QString& family);

}  // namespace Munsell
