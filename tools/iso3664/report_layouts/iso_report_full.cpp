#include "tools/iso3664/report_layouts/iso_report_full.h"

namespace iso {

namespace {

constexpr int L = 0, C = 1;  // text alignment
constexpr int64_t kGrey = 0xC0C0C0, kWhite = 0xFFFFFF, kGreen = 0x00FF00, kRed = 0xFF0000;

// A 0.55 in result cell on grey; `top` aligns its text to the top.
constexpr LayoutItem Cell(const char* name, double l, double t, double size, bool top = false) {
    return Lbl(name, l, t, 0.55, 0.55, size, "", C, false, kGrey, top ? 0 : 1);
}
// A read-out line inside a cell.
constexpr LayoutItem Line(const char* name, double l, double t, double size, const char* text) {
    return Lbl(name, l, t, 0.55, 0.16, size, text);
}
// A caption line under a grid.
constexpr LayoutItem Caption(const char* name, double l, double t, double w, double h, const char* text,
                             int64_t back = kNoBack) {
    return Lbl(name, l, t, w, h, 11, text, L, false, back);
}
constexpr LayoutItem Verdict(const char* name, double l, double t, const char* text, int64_t back) {
    return Lbl(name, l, t, 0.55, 0.27, 16, text, C, true, back);
}
constexpr LayoutItem Heading(const char* name, double l, double t, double w, const char* text) {
    return Lbl(name, l, t, w, 0.38, 16, text, C, true);
}

}  // namespace

const std::vector<LayoutItem>& FullReportItems() {
    static const std::vector<LayoutItem> items{
        // Page header.
        Lbl("ReportTitle", 0.53, 0.77, 6.75, 0.38, 22, "ISO 3664 Test Report:  Prints - Critical Comparison (P1)"),
        Pic("Picture2", 2.93, 0.33, 1.75, 0.3),
        // Body.
        Heading("Label12", 0.25, 3.69, 2.25, "CCT (kelvin) / u'v' error"),
        Heading("Label13", 4.44, 0.2, 2.15, "Brightness uniformity"),
        Heading("BrightTitle", 1.1, 0.2, 1.75, "Brightness"),
        Caption("Label17", 0.5, 6.29, 2.25, 0.2, "u'v': Chromaticity in CIE 1976 UCS units"),
        Lbl("Label10", 4.7, 8.5, 1.0, 0.2, 12, "Signature:", L),
        Cell("BrightUL", 1.1, 0.6, 14),
        Cell("BrightCenter", 1.7, 1.2, 14),
        Caption("BrightGoal", 1.1, 2.8, 2.75, 0.2, "Goal:"),
        Caption("BrightTol", 1.1, 3.0, 2.75, 0.2, "Tolerance:"),
        Verdict("BrightPF", 1.7, 2.47, "PASS", kGreen),
        Cell("BrightUM", 1.7, 0.6, 14),
        Cell("BrightUR", 2.3, 0.6, 14),
        Cell("BrightML", 1.1, 1.2, 14),
        Cell("BrightMR", 2.3, 1.2, 14),
        Cell("BrightLL", 1.1, 1.8, 14),
        Cell("BrightLM", 1.7, 1.8, 14),
        Cell("BrightLR", 2.3, 1.8, 14),
        Rule("RectangleShape1", 0.2, 7.35, 7.5, 0.03),
        Verdict("BrightUnifPF", 5.24, 2.47, "FAIL", kRed),
        Caption("BrightUnifGoal1", 4.64, 2.8, 3.0, 0.2, "Goal1:"),
        Cell("BrightUnifUL", 4.64, 0.6, 14),
        Cell("BrightUnifCenter", 5.24, 1.2, 14),
        Cell("BrightUnifUM", 5.24, 0.6, 14),
        Cell("BrightUnifUR", 5.84, 0.6, 14),
        Cell("BrightUnifML", 4.64, 1.2, 14),
        Cell("BrightUnifMR", 5.84, 1.2, 14),
        Cell("BrightUnifLL", 4.64, 1.8, 14),
        Cell("BrightUnifLM", 5.24, 1.8, 14),
        Cell("BrightUnifLR", 5.84, 1.8, 14),
        Caption("BrightUnifNote1", 4.64, 3.2, 3.0, 0.25, "Note1:"),
        Caption("BrightUnifGoal2", 4.64, 3.0, 3.0, 0.2, "Goal2:"),
        Caption("ChromaRefCCT", 0.5, 6.49, 2.25, 0.2, "CCT ref.:", kWhite),
        Caption("ChromaTol", 0.5, 6.89, 2.25, 0.2, "Tolerance:"),
        Caption("ChromaRef_uv", 0.5, 6.69, 2.25, 0.2, "u'v' ref.:", kWhite),
        Cell("ChromaUL", 0.5, 4.09, 16, true),
        Cell("ChromaCenter", 1.1, 4.69, 16),
        Verdict("ChromaPF", 1.1, 5.96, "FAIL", kRed),
        Cell("ChromaUM", 1.1, 4.09, 16),
        Cell("ChromaUR", 1.7, 4.09, 16),
        Cell("ChromaML", 0.5, 4.69, 16),
        Cell("ChromaMR", 1.7, 4.69, 16),
        Cell("ChromaLL", 0.5, 5.29, 16),
        Cell("ChromaLM", 1.1, 5.29, 16),
        Cell("ChromaLR", 1.7, 5.29, 16),
        Line("KelvinUL", 0.5, 4.18, 12, "CCT"),
        Line("uvRadiusUL", 0.5, 4.42, 12, ""),
        Line("KelvinCenter", 1.1, 4.78, 12, "CCT"),
        Line("uvRadiusCenter", 1.1, 5.02, 12, ""),
        Line("KelvinUM", 1.1, 4.18, 12, "CCT"),
        Line("KelvinUR", 1.7, 4.18, 12, "CCT"),
        Line("KelvinML", 0.5, 4.78, 12, "CCT"),
        Line("KelvinMR", 1.7, 4.78, 12, "CCT"),
        Line("KelvinLL", 0.5, 5.38, 12, "CCT"),
        Line("KelvinLM", 1.1, 5.38, 12, "CCT"),
        Line("KelvinLR", 1.7, 5.38, 12, "CCT"),
        Line("uvRadiusUM", 1.1, 4.42, 12, ""),
        Line("uvRadiusUR", 1.7, 4.42, 12, ""),
        Line("uvRadiusML", 0.5, 5.02, 12, ""),
        Line("uvRadiusMR", 1.7, 5.02, 12, ""),
        Line("uvRadiusLL", 0.5, 5.62, 12, ""),
        Line("uvRadiusLM", 1.1, 5.62, 12, ""),
        Line("uvRadiusLR", 1.7, 5.62, 12, ""),
        Fld("FormDateField", "FormDate", 4.7, 8.25, 3.0, 0.2, 12, "Date / Time: 2010-03-24 / 23:22:55"),
        Heading("Label2", 2.62, 3.69, 2.25, "CRI / Special Indices"),
        Heading("Label14", 5.0, 3.69, 2.25, "MI Quality Grade / Value"),
        Caption("CRIgoal2", 2.87, 6.89, 2.25, 0.2, "Special Indices (SI) goal: 80+"),
        Caption("CRIgoal1", 2.87, 6.69, 2.25, 0.2, "CRI goal: 90+"),
        Caption("CRInote1", 2.87, 6.29, 2.25, 0.2, "CRI as per CIE 13"),
        Caption("CRIrefWP", 2.87, 6.49, 2.25, 0.2, "CRI ref.:", kWhite),
        Caption("MInote", 5.25, 6.29, 2.25, 0.2, "MI (Visible) as per ISO 23603 / CIE S 012"),
        Caption("MIrefWP", 5.25, 6.49, 2.25, 0.2, "MI ref.:", kWhite),
        Verdict("CRI_PF", 3.47, 5.96, "PASS", kGreen),
        Verdict("MI_PF", 5.85, 5.96, "PASS", kGreen),
        Cell("CRISI_UL", 2.87, 4.09, 12, true),
        Cell("CRISI_Center", 3.47, 4.69, 12),
        Cell("CRISI_UM", 3.47, 4.09, 12),
        Cell("CRISI_UR", 4.07, 4.09, 12),
        Cell("CRISI_ML", 2.87, 4.69, 12),
        Cell("CRISI_MR", 4.07, 4.69, 12),
        Cell("CRISI_LL", 2.87, 5.29, 12),
        Cell("CRISI_LM", 3.47, 5.29, 12),
        Cell("CRISI_LR", 4.07, 5.29, 12),
        Line("CRI_UL", 2.87, 4.18, 12, "CRI"),
        Line("SI_UL", 2.87, 4.42, 11, ""),
        Line("CRI_Center", 3.47, 4.78, 12, "CRI"),
        Line("SI_Center", 3.47, 5.02, 11, ""),
        Line("CRI_UM", 3.47, 4.18, 12, "CRI"),
        Line("CRI_UR", 4.07, 4.18, 12, "CRI"),
        Line("CRI_ML", 2.87, 4.78, 12, "CRI"),
        Line("CRI_MR", 4.07, 4.78, 12, "CRI"),
        Line("CRI_LL", 2.87, 5.38, 12, "CRI"),
        Line("CRI_LM", 3.47, 5.38, 12, "CRI"),
        Line("CRI_LR", 4.07, 5.38, 12, "CRI"),
        Line("SI_UM", 3.47, 4.42, 11, ""),
        Line("SI_UR", 4.07, 4.42, 11, ""),
        Line("SI_ML", 2.87, 5.02, 11, ""),
        Line("SI_MR", 4.07, 5.02, 11, ""),
        Line("SI_LL", 2.87, 5.62, 11, ""),
        Line("SI_LM", 3.47, 5.62, 11, ""),
        Line("SI_LR", 4.07, 5.62, 11, ""),
        Cell("MI_UL", 5.25, 4.09, 16, true),
        Cell("MI_Center", 5.85, 4.69, 16),
        Cell("MI_UM", 5.85, 4.09, 16),
        Cell("MI_UR", 6.45, 4.09, 16),
        Cell("MI_ML", 5.25, 4.69, 16),
        Cell("MI_MR", 6.45, 4.69, 16),
        Cell("MI_LL", 5.25, 5.29, 16),
        Cell("MI_LM", 5.85, 5.29, 16),
        Cell("MI_LR", 6.45, 5.29, 16),
        Line("QG_UL", 5.25, 4.18, 12, "QG"),
        Line("MIvalueUL", 5.25, 4.42, 12, ""),
        Line("QG_Center", 5.85, 4.78, 12, "QG"),
        Line("MIvalueCenter", 5.85, 5.02, 12, ""),
        Line("QG_UM", 5.85, 4.18, 12, "QG"),
        Line("QG_UR", 6.45, 4.18, 12, "QG"),
        Line("QG_ML", 5.25, 4.78, 12, "QG"),
        Line("QG_MR", 6.45, 4.78, 12, "QG"),
        Line("QG_LL", 5.25, 5.38, 12, "QG"),
        Line("QG_LM", 5.85, 5.38, 12, "QG"),
        Line("QG_LR", 6.45, 5.38, 12, "QG"),
        Line("MIvalueUM", 5.85, 4.42, 12, ""),
        Line("MIvalueUR", 6.45, 4.42, 12, ""),
        Line("MIvalueML", 5.25, 5.02, 12, ""),
        Line("MIvalueMR", 6.45, 5.02, 12, ""),
        Line("MIvalueLL", 5.25, 5.62, 12, ""),
        Line("MIvalueLM", 5.85, 5.62, 12, ""),
        Line("MIvalueLR", 6.45, 5.62, 12, ""),
        Caption("Label16", 5.25, 6.69, 2.25, 0.2, "QG goal: 'C' or better (MI \u2264 1)"),
        Caption("Label15", 5.25, 6.89, 2.25, 0.2, "Preferred goal: 'B' or better (MI \u2264 0.5)"),
        Caption("CRInote2", 2.87, 7.09, 2.25, 0.2, "Note: CRI ref. shown for each position"),
        Rule("RectangleShape2", 0.2, 0.1, 7.5, 0.03),
        Fld("FormInstrumentField", "FormInstrument", 0.2, 8.25, 4.4, 0.2, 12,
            "Measuring instrument: Eye-One Pro (S/N: 123456, Filter: undefined)"),
        Fld("versionField", "VersionInfo", 0.2, 9.0, 3.28, 0.25, 11, "Zelvarin Tessara Version 2.9 b215"),
        Fld("FormCustomerField", "FormCustomer", 0.2, 7.5, 4.4, 0.2, 12, "Customer:"),
        Fld("FormLocationField", "FormLocation", 4.7, 7.5, 3.0, 0.2, 12, "Test location:"),
        Fld("FormLightboothField", "FormLightbooth", 0.2, 7.75, 4.4, 0.2, 12, "Lightbooth:"),
        Fld("FormLampDescField", "FormLampDesc", 0.2, 8.0, 4.4, 0.2, 12, "Lamp(s):"),
        Fld("FormUserNameField", "FormUserName", 0.2, 8.5, 4.4, 0.2, 12, "Test performed by:"),
        Fld("FormWhitePointField", "FormWhitePoint", 4.7, 7.75, 3.0, 0.2, 12, "Nominal White Point:"),
        Fld("FormLampUseField", "FormLampUse", 4.7, 8.0, 3.0, 0.2, 12, "Lamps usage (hours):"),
    };
    return items;
}

}  // namespace iso

namespace tools {

ISO3664reportFull::ISO3664reportFull() : Report(framework::report::Units::Inches) {
    iso::BuildLayout(*this, iso::FullReportItems(), 2, {1.25, 9.25, 0.5}, iso::ReportLogo());
}

}  // namespace tools
