/*
 * Lays out the printed report as a fixed table of labels, rules and one picture, with no measured
 * value in it. The table is built on the first call and kept; the report's constructor then turns
 * it into page items. The grids share a pitch of 0.6 inch, and their read-outs and verdicts are
 * placed by offsets from them. The print routine finds labels by name, so a name changed here must
 * change there too.
 */
#include "tools/iso3664/report_layouts/iso_report_full.h"

namespace iso {

namespace {

constexpr int L = 0;  // left-aligned text
// These colours, like the PASS and FAIL texts used with them below, are only starting values and
// do not reflect a measurement.
constexpr int64_t kGreen = kLayoutGreen, kRed = kLayoutRed;

}  // namespace

const std::vector<LayoutItem>& FullReportItems() {
    static const std::vector<LayoutItem> items = [] {
        LayoutList l;
        // The title and the picture must stay the first two items, because the constructor passes
        // 2 as the number that belongs to the page header. The positions after them count from the
        // top of the body.
        l.add({
            // Page header.
            Lbl("ReportTitle", 0.53, 0.77, 6.75, 0.38, 22, "ISO 3664 Test Report:  Prints - Critical Comparison (P1)"),
            Pic("Picture2", 2.93, 0.33, 1.75, 0.3),
            // Body.
            Heading("Label12", 0.25, 3.69, 2.25, "CCT (kelvin) / u'v' error"),
            Heading("Label13", 4.44, 0.2, 2.15, "Brightness uniformity"),
            Heading("BrightTitle", 1.1, 0.2, 1.75, "Brightness"),
            Caption("Label17", 0.5, 6.29, 2.25, 0.2, "u'v': Chromaticity in CIE 1976 UCS units"),
            Lbl("Label10", 4.7, 8.5, 1.0, 0.2, 12, "Signature:", L),
        });
        // The cell range is half open: this call makes cells 0 and 1, and the later call with 2
        // and 9 makes cells 2 to 8. Both must give the same columns and rows, or the nine cells no
        // longer form one grid.
        l.cells("Bright", "", {{1.1, 1.7, 2.3}, {0.6, 1.2, 1.8}}, 14, 0, 2);
        l.add({
            Caption("BrightGoal", 1.1, 2.8, 2.75, 0.2, "Goal:"),
            Caption("BrightTol", 1.1, 3.0, 2.75, 0.2, "Tolerance:"),
            Verdict("BrightPF", 1.7, 2.47, "PASS", kGreen),
        });
        l.cells("Bright", "", {{1.1, 1.7, 2.3}, {0.6, 1.2, 1.8}}, 14, 2, 9);
        l.add({
            Rule("RectangleShape1", 0.2, 7.35, 7.5, 0.03),
            Verdict("BrightUnifPF", 5.24, 2.47, "FAIL", kRed),
            Caption("BrightUnifGoal1", 4.64, 2.8, 3.0, 0.2, "Goal1:"),
        });
        l.cells("BrightUnif", "", {{4.64, 5.24, 5.84}, {0.6, 1.2, 1.8}}, 14, 0, 9);
        l.add({
            Caption("BrightUnifNote1", 4.64, 3.2, 3.0, 0.25, "Note1:"),
            Caption("BrightUnifGoal2", 4.64, 3.0, 3.0, 0.2, "Goal2:"),
            RefLine("ChromaRefCCT", 0.5, 6.49, 2.25, "CCT ref.:"),
            Caption("ChromaTol", 0.5, 6.89, 2.25, 0.2, "Tolerance:"),
            RefLine("ChromaRef_uv", 0.5, 6.69, 2.25, "u'v' ref.:"),
        });
        l.cells("Chroma", "", {{0.5, 1.1, 1.7}, {4.09, 4.69, 5.29}}, 16, 0, 2, true, false);
        l.add({
            Verdict("ChromaPF", 1.1, 5.96, "FAIL", kRed),
        });
        l.cells("Chroma", "", {{0.5, 1.1, 1.7}, {4.09, 4.69, 5.29}}, 16, 2, 9);
        // Two text lines go into each cell, 0.09 and 0.33 below its top: the row at 4.09 has them
        // at 4.18 and 4.42. If the grid moves, these figures must move with it.
        l.lines({0.5, 1.1, 1.7}, {"Kelvin", {4.18, 4.78, 5.38}, 12, "CCT"}, {"uvRadius", {4.42, 5.02, 5.62}, 12, ""});
        l.add({
            Fld("FormDateField", "FormDate", 4.7, 8.25, 3.0, 0.2, 12, "Date / Time: 2010-03-24 / 23:22:55"),
            Heading("Label2", 2.62, 3.69, 2.25, "CRI / Special Indices"),
            Heading("Label14", 5.0, 3.69, 2.25, "MI Quality Grade / Value"),
            Caption("CRIgoal2", 2.87, 6.89, 2.25, 0.2, "Special Indices (SI) goal: 80+"),
            Caption("CRIgoal1", 2.87, 6.69, 2.25, 0.2, "CRI goal: 90+"),
            Caption("CRInote1", 2.87, 6.29, 2.25, 0.2, "CRI as per CIE 13"),
            RefLine("CRIrefWP", 2.87, 6.49, 2.25, "CRI ref.:"),
            Caption("MInote", 5.25, 6.29, 2.25, 0.2, "MI (Visible) as per ISO 23603 / CIE S 012"),
            RefLine("MIrefWP", 5.25, 6.49, 2.25, "MI ref.:"),
            Verdict("CRI_PF", 3.47, 5.96, "PASS", kGreen),
            Verdict("MI_PF", 5.85, 5.96, "PASS", kGreen),
        });
        l.cells("CRISI_", "", {{2.87, 3.47, 4.07}, {4.09, 4.69, 5.29}}, 12, 0, 9, true, false);
        // The offsets are those of the chromaticity grid, so the read-outs of the lower grids line
        // up across the page.
        l.lines({2.87, 3.47, 4.07}, {"CRI_", {4.18, 4.78, 5.38}, 12, "CRI"}, {"SI_", {4.42, 5.02, 5.62}, 10, ""});
        l.cells("MI_", "", {{5.25, 5.85, 6.45}, {4.09, 4.69, 5.29}}, 16, 0, 9, true, false);
        l.lines({5.25, 5.85, 6.45}, {"QG_", {4.18, 4.78, 5.38}, 12, "QG"}, {"MIvalue", {4.42, 5.02, 5.62}, 12, ""});
        l.add({
            Caption("Label16", 5.25, 6.69, 2.25, 0.2, "QG goal: 'C' or better (MI \u2264 1)"),
            Caption("Label15", 5.25, 6.89, 2.25, 0.2, "Preferred goal: 'B' or better (MI \u2264 0.5)"),
            Caption("CRInote2", 2.87, 7.09, 2.25, 0.2, "Note: CRI ref. shown for each position"),
            Rule("RectangleShape2", 0.2, 0.1, 7.5, 0.03),
            Fld("FormInstrumentField", "FormInstrument", 0.2, 8.25, 4.45, 0.2, 12,
                "Measuring instrument: Eye-One Pro (S/N: 123456, Filter: undefined)"),
            Fld("versionField", "VersionInfo", 0.2, 9.0, 3.28, 0.25, 11, "Zelvarin Tessara Version 2.9 b215"),
            Fld("FormCustomerField", "FormCustomer", 0.2, 7.5, 4.4, 0.2, 12, "Customer:"),
            Fld("FormLocationField", "FormLocation", 4.7, 7.5, 3.0, 0.2, 12, "Test location:"),
            Fld("FormLightboothField", "FormLightbooth", 0.2, 7.75, 4.4, 0.2, 12, "Lightbooth:"),
            Fld("FormLampDescField", "FormLampDesc", 0.2, 8.0, 4.4, 0.2, 12, "Lamp(s):"),
            Fld("FormUserNameField", "FormUserName", 0.2, 8.5, 4.4, 0.2, 12, "Test performed by:"),
            Fld("FormWhitePointField", "FormWhitePoint", 4.7, 7.75, 3.0, 0.2, 12, "Nominal White Point:"),
            Fld("FormLampUseField", "FormLampUse", 4.7, 8.0, 3.0, 0.2, 12, "Lamps usage (hours):"),
        });
        // A member of a local object is not moved implicitly on return; without std::move the
        // whole vector would be copied.
        return std::move(l.items);
    }();
    return items;
}

}  // namespace iso

namespace tools {

ISO3664reportFull::ISO3664reportFull() : Report(framework::report::Units::Inches) {
    // The three heights are those of the page header, body and footer, and add up to 11 inches,
    // the length of a Letter page. The body is full: its lowest item starts at 9.0 and is 0.25
    // high.
    iso::BuildLayout(*this, iso::FullReportItems(), 2, {1.25, 9.25, 0.5}, iso::ReportLogo());
}

}  // namespace tools
