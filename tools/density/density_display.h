#pragma once
// The Density window's results display as a pure function: from one result
// family and the states of the window's view options, what the display
// writes — the cells of list columns 1-4, the heading of column 0, the four
// results fields, the italic style, the channel whose light is lit and the
// light's colour. A cell or field the display of a test does not write is
// left as is (std::nullopt). The window's D_Display and DM3_Display write the
// result onto the controls (density_patches.cpp).
//
// Texts: densities "-#.00"; a percentage "-#.0" while its magnitude is below
// 99.95, else "-#" (NaN and infinities too), then "%"; the spot colour tone
// value always "-#.0"; a wavelength "#" then "nm". "..." is a value not
// measured yet, "n.a." one that does not apply. With "Show (Ref.)" each
// written text gets the reference (row 6) in the same form, " (" ... ")" in
// the list and "  (" ... ")" in the fields; the paper and the paper-relative
// densities get " (n.a.)" when the reference was grabbed under "Absolute"
// (paperRef(0) = -1).

#include "tools/density/density_family.h"

#include <QString>

#include <array>
#include <optional>

namespace density {

// The view options the display reads from the window.
struct DisplayOptions {
    int test = 0;               // D_test
    int meas = 0;               // D_meas
    bool showAvg = false;       // "Show avg."
    bool showRef = false;       // "Show (Ref.)"
    bool absolute = true;       // white base radio "Absolute" on
    bool paper = false;         // white base radio "Paper" on
    bool paperGreen = false;    // the paper lamp is exactly &h00FF00
    bool autoFilter = true;     // filter mode "Auto" on
    bool showAll = true;        // "All" ticked
    std::array<bool, 4> picked{};  // the channel radios C, M, Y, K
    int formula = 0;            // the formula selector's row
    bool densityValid = false;  // i1_densityValid
    bool m3 = false;            // the family is the M3 family
};

// What one display call writes.
struct DisplayScreen {
    QString heading0;  // "Avg." or "#1" to "#5"
    bool italic = false;
    // cells[row][column - 1] for rows 0-3 and columns 1-4.
    std::array<std::array<std::optional<QString>, 4>, 4> cells;
    std::array<std::optional<QString>, 4> fields;
    int channel = 0;  // the light that is lit
    bool green = false;
};

// The results display of a family (frame, then the view of the test).
// A slot outside 0-4 throws at its first use (the family's arrays check).
DisplayScreen ResultsDisplay(const Family& f, const DisplayOptions& o);

// The percentage text: "-#.0" below a magnitude of 99.95, else "-#".
QString PercentNumber(double v);

// A percentage result as shown and reported: PercentNumber and "%", or
// "n.a." for a result that cannot be computed (a solid as light as its paper
// makes the dot area and the trap no number).
QString PercentText(double v);

}  // namespace density
