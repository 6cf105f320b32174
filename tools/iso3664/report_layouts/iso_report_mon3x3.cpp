/*
 * Lays out the colour monitor report as a fixed table of items that its constructor turns into a
 * page. Brightness and chromaticity grids stand side by side at the top; below them the brightness
 * uniformity is repeated in three blocks, for white, grey and dark grey. The blocks have the same
 * rows, captions and verdict height and differ in their left edge and name suffix, so a change to
 * one usually has to be made in all three.
 */
#include "tools/iso3664/report_layouts/iso_report_mon3x3.h"

namespace iso {

namespace {

constexpr int L = 0;  // left-aligned text
constexpr int64_t kGreen = kLayoutGreen, kRed = kLayoutRed;

// A uniformity caption line, 2.3 in wide.
constexpr LayoutItem UnifLine(const char* name, double l, double t, const char* text) {
    // The width is bounded by the distance between the blocks: a line starting at 0.5 ends at 2.8,
    // just before the next block at 2.87. A wider line would run into its neighbour.
    return Caption(name, l, t, 2.3, 0.2, text);
}
// A patch block's heading, at the top of its frame.
constexpr LayoutItem BlockHeading(const char* name, double l, const char* text) {
    // The heading ends at 4.28, right above the first row of cells at 4.29, and starts right below
    // the section title, which ends at 4.02. There is no room to make it taller.
    return Lbl(name, l, 4.03, 1.75, 0.25, 16, text, 1, false, kNoBack, 0);
}

}  // namespace

const std::vector<LayoutItem>& Mon3x3ReportItems() {
    static const std::vector<LayoutItem> items = [] {
        LayoutList l;
        // The order matters for the first two items, which the constructor assigns to the page
        // header by their number.
        l.add({
            // Page header.
            Lbl("Label1", 0.53, 0.78, 6.75, 0.38, 22, "ISO 3664 Test Report:  Color Monitor"),
            Pic("Picture2", 2.93, 0.33, 1.75, 0.3),
            // Body.
            Heading("Label12", 4.44, 0.2, 2.15, "CCT (kelvin) / u'v' error"),
            Heading("BrightTitle", 1.1, 0.2, 1.75, "Brightness"),
            Caption("Label17", 4.64, 2.8, 2.75, 0.2, "u'v': Chromaticity in CIE 1976 UCS units"),
            Lbl("Label10", 4.7, 8.5, 1, 0.2, 12, "Signature:", L),
        });
        l.cells("Bright", "", {{1.1, 1.7, 2.3}, {0.6, 1.2, 1.8}}, 14, 0, 2);
        // The verdict sits under the middle column: the last row starts at 1.8 and ends one pitch
        // lower at 2.4, and the verdict follows at 2.47. The uniformity blocks keep the same gap,
        // from 6.09 to 6.16.
        l.add({
            Caption("BrightGoal", 1.1, 2.8, 2.75, 0.2, "Goal:"),
            Caption("BrightTol", 1.1, 3, 2.75, 0.2, "Tolerance:"),
            Verdict("BrightPF", 1.7, 2.47, "PASS", kGreen),
        });
        // Continues the grid begun above with cells 2 to 8, so its columns and rows must match
        // that call.
        l.cells("Bright", "", {{1.1, 1.7, 2.3}, {0.6, 1.2, 1.8}}, 14, 2, 9);
        l.add({
            Rule("RectangleShape1", 0.2, 7.35, 7.5, 0.03),
            Verdict("BrightUnifPF", 1.1, 6.16, "FAIL", kRed),
            UnifLine("BrightUnifGoal1", 0.5, 6.49, "Goal1:"),
        });
        l.cells("BrightUnif", "", {{0.5, 1.1, 1.7}, {4.29, 4.89, 5.49}}, 14, 0, 9, false, true);
        l.add({
            UnifLine("BrightUnifGoal2", 0.5, 6.69, "Goal2:"),
            RefLine("ChromaRefCCT", 4.64, 3, 2.75, "CCT ref.:"),
            Caption("ChromaTol", 4.64, 3.4, 2.75, 0.2, "Tolerance:"),
            RefLine("ChromaRef_uv", 4.64, 3.2, 2.25, "u'v' ref.:"),
        });
        l.cells("Chroma", "", {{4.64, 5.24, 5.84}, {0.6, 1.2, 1.8}}, 16, 0, 2);
        l.add({
            Verdict("ChromaPF", 5.24, 2.47, "FAIL", kRed),
        });
        l.cells("Chroma", "", {{4.64, 5.24, 5.84}, {0.6, 1.2, 1.8}}, 16, 2, 9);
        // The read-out lines lie 0.09 and 0.33 below the top of their cell, so the row at 0.6 has
        // them at 0.69 and 0.93.
        l.lines({4.64, 5.24, 5.84}, {"Kelvin", {0.69, 1.29, 1.89}, 12, "CCT"}, {"uvRadius", {0.93, 1.53, 2.13}, 12, ""});
        l.add({
            Fld("FormDateField", "FormDate", 4.7, 8.25, 3, 0.2, 12, "Date / Time: 2010-03-24 / 23:22:55"),
            Rule("RectangleShape2", 0.2, 0.1, 7.5, 0.03),
            Fld("FormInstrumentField", "FormInstrument", 0.2, 8.25, 4.45, 0.2, 12,
                "Measuring instrument: Eye-One Pro (S/N: 123456, Filter: undefined)"),
            Fld("versionField", "VersionInfo", 0.2, 9, 3.28, 0.25, 11, "Zelvarin Tessara Version 2.9 b215"),
            UnifLine("BrightUnifNote2", 0.5, 7.09, "Note2:"),
            UnifLine("BrightUnifNote1", 0.5, 6.89, "Note1:"),
            Lbl("Label2", 2.25, 3.77, 3, 0.25, 16, "Brightness uniformity (ISO 12646)", 1, true, kNoBack, 0),
            Verdict("BrightUnifPF_Gy", 3.47, 6.16, "FAIL", kRed),
            UnifLine("BrightUnifGoal1_Gy", 2.87, 6.49, "Goal1:"),
        });
        // The suffix keeps the names of this block apart from those of the white block, which has
        // the same prefix and no suffix.
        l.cells("BrightUnif", "_Gy", {{2.87, 3.47, 4.07}, {4.29, 4.89, 5.49}}, 14, 0, 9, false, true);
        l.add({
            UnifLine("BrightUnifGoal2_Gy", 2.87, 6.69, "Goal2:"),
            UnifLine("BrightUnifNote2_Gy", 2.87, 7.09, "Note2:"),
            UnifLine("BrightUnifNote1_Gy", 2.87, 6.89, "Note1:"),
            Verdict("BrightUnifPF_DkGy", 5.85, 6.16, "FAIL", kRed),
            UnifLine("BrightUnifGoal1_DkGy", 5.25, 6.49, "Goal1:"),
        });
        l.cells("BrightUnif", "_DkGy", {{5.25, 5.85, 6.45}, {4.29, 4.89, 5.49}}, 14, 0, 9, false, true);
        l.add({
            UnifLine("BrightUnifGoal2_DkGy", 5.25, 6.69, "Goal2:"),
            UnifLine("BrightUnifNote2_DkGy", 5.25, 7.09, "Note2:"),
            UnifLine("BrightUnifNote1_DkGy", 5.25, 6.89, "Note1:"),
            BlockHeading("Label14", 2.88, "Grey (RGB=127)"),
            BlockHeading("Label9", 0.5, "White (RGB=255)"),
            BlockHeading("Label15", 5.25, "Dark-Grey (RGB=63)"),
            Fld("FormCustLocField", "FormCustLoc", 0.2, 7.5, 4.4, 0.2, 12, "Customer / Location:"),
            Fld("FormMonitorField", "FormMonitor", 0.2, 7.75, 4.4, 0.2, 12, "Monitor:"),
            Fld("FormProfileField", "FormProfile", 0.2, 8, 4.4, 0.2, 12, "ICC profile:"),
            Fld("FormUserNameField", "FormUserName", 0.2, 8.5, 4.4, 0.2, 12, "Test performed by:"),
            Fld("FormOSfield", "FormOS", 4.7, 7.5, 3, 0.2, 12, "OS / Version:"),
            Fld("FormGraphCardField", "FormGraphCard", 4.7, 7.75, 3, 0.2, 12, "Graphics card:"),
            Fld("FormResolutionField", "FormResolution", 4.7, 8, 3, 0.2, 12, "Res. / Color Depth:"),
        });
        // The move hands the finished vector over to the static; returning the member plainly
        // would copy it.
        return std::move(l.items);
    }();
    return items;
}

}  // namespace iso

namespace tools {

// The layout figures are all in inches, so the base class has to be set to that unit before the
// items are placed.
ISO3664reportMon3x3::ISO3664reportMon3x3() : Report(framework::report::Units::Inches) {
    iso::BuildLayout(*this, iso::Mon3x3ReportItems(), 2, {1.25, 9.25, 0.5}, iso::ReportLogo());
}

}  // namespace tools
