#include "tools/iso3664/report_layouts/iso_report_mon3x3.h"

namespace iso {

namespace {

constexpr int L = 0;  // left-aligned text
constexpr int64_t kWhite = kLayoutWhite, kGreen = kLayoutGreen, kRed = kLayoutRed;

// A uniformity caption line, 2.3 in wide.
constexpr LayoutItem UnifLine(const char* name, double l, double t, const char* text) {
    return Caption(name, l, t, 2.3, 0.2, text);
}
// A patch block's heading, at the top of its frame.
constexpr LayoutItem BlockHeading(const char* name, double l, const char* text) {
    return Lbl(name, l, 4.03, 1.75, 0.25, 16, text, 1, false, kNoBack, 0);
}

}  // namespace

const std::vector<LayoutItem>& Mon3x3ReportItems() {
    static const std::vector<LayoutItem> items{
        // Page header.
        Lbl("Label1", 0.53, 0.78, 6.75, 0.38, 22, "ISO 3664 Test Report:  Color Monitor"),
        Pic("Picture2", 2.93, 0.33, 1.75, 0.3),
        // Body.
        Heading("Label12", 4.44, 0.2, 2.15, "CCT (kelvin) / u'v' error"),
        Heading("BrightTitle", 1.1, 0.2, 1.75, "Brightness"),
        Caption("Label17", 4.64, 2.8, 2.75, 0.2, "u'v': Chromaticity in CIE 1976 UCS units"),
        Lbl("Label10", 4.7, 8.5, 1, 0.2, 12, "Signature:", L),
        Cell("BrightUL", 1.1, 0.6, 14),
        Cell("BrightCenter", 1.7, 1.2, 14),
        Caption("BrightGoal", 1.1, 2.8, 2.75, 0.2, "Goal:"),
        Caption("BrightTol", 1.1, 3, 2.75, 0.2, "Tolerance:"),
        Verdict("BrightPF", 1.7, 2.47, "PASS", kGreen),
        Cell("BrightUM", 1.7, 0.6, 14),
        Cell("BrightUR", 2.3, 0.6, 14),
        Cell("BrightML", 1.1, 1.2, 14),
        Cell("BrightMR", 2.3, 1.2, 14),
        Cell("BrightLL", 1.1, 1.8, 14),
        Cell("BrightLM", 1.7, 1.8, 14),
        Cell("BrightLR", 2.3, 1.8, 14),
        Rule("RectangleShape1", 0.2, 7.35, 7.5, 0.03),
        Verdict("BrightUnifPF", 1.1, 6.16, "FAIL", kRed),
        UnifLine("BrightUnifGoal1", 0.5, 6.49, "Goal1:"),
        Cell("BrightUnifUL", 0.5, 4.29, 14),
        Cell("BrightUnifCenter", 1.1, 4.89, 14, false, true),
        Cell("BrightUnifUM", 1.1, 4.29, 14),
        Cell("BrightUnifUR", 1.7, 4.29, 14),
        Cell("BrightUnifML", 0.5, 4.89, 14),
        Cell("BrightUnifMR", 1.7, 4.89, 14),
        Cell("BrightUnifLL", 0.5, 5.49, 14),
        Cell("BrightUnifLM", 1.1, 5.49, 14),
        Cell("BrightUnifLR", 1.7, 5.49, 14),
        UnifLine("BrightUnifGoal2", 0.5, 6.69, "Goal2:"),
        RefLine("ChromaRefCCT", 4.64, 3, 2.75, "CCT ref.:"),
        Caption("ChromaTol", 4.64, 3.4, 2.75, 0.2, "Tolerance:"),
        RefLine("ChromaRef_uv", 4.64, 3.2, 2.25, "u'v' ref.:"),
        Cell("ChromaUL", 4.64, 0.6, 16),
        Cell("ChromaCenter", 5.24, 1.2, 16),
        Verdict("ChromaPF", 5.24, 2.47, "FAIL", kRed),
        Cell("ChromaUM", 5.24, 0.6, 16),
        Cell("ChromaUR", 5.84, 0.6, 16),
        Cell("ChromaML", 4.64, 1.2, 16),
        Cell("ChromaMR", 5.84, 1.2, 16),
        Cell("ChromaLL", 4.64, 1.8, 16),
        Cell("ChromaLM", 5.24, 1.8, 16),
        Cell("ChromaLR", 5.84, 1.8, 16),
        Line("KelvinUL", 4.64, 0.69, 12, "CCT"),
        Line("uvRadiusUL", 4.64, 0.93, 12, ""),
        Line("KelvinCenter", 5.24, 1.29, 12, "CCT"),
        Line("uvRadiusCenter", 5.24, 1.53, 12, ""),
        Line("KelvinUM", 5.24, 0.69, 12, "CCT"),
        Line("KelvinUR", 5.84, 0.69, 12, "CCT"),
        Line("KelvinML", 4.64, 1.29, 12, "CCT"),
        Line("KelvinMR", 5.84, 1.29, 12, "CCT"),
        Line("KelvinLL", 4.64, 1.89, 12, "CCT"),
        Line("KelvinLM", 5.24, 1.89, 12, "CCT"),
        Line("KelvinLR", 5.84, 1.89, 12, "CCT"),
        Line("uvRadiusUM", 5.24, 0.93, 12, ""),
        Line("uvRadiusUR", 5.84, 0.93, 12, ""),
        Line("uvRadiusML", 4.64, 1.53, 12, ""),
        Line("uvRadiusMR", 5.84, 1.53, 12, ""),
        Line("uvRadiusLL", 4.64, 2.13, 12, ""),
        Line("uvRadiusLM", 5.24, 2.13, 12, ""),
        Line("uvRadiusLR", 5.84, 2.13, 12, ""),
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
        Cell("BrightUnifUL_Gy", 2.87, 4.29, 14),
        Cell("BrightUnifCenter_Gy", 3.47, 4.89, 14, false, true),
        Cell("BrightUnifUM_Gy", 3.47, 4.29, 14),
        Cell("BrightUnifUR_Gy", 4.07, 4.29, 14),
        Cell("BrightUnifML_Gy", 2.87, 4.89, 14),
        Cell("BrightUnifMR_Gy", 4.07, 4.89, 14),
        Cell("BrightUnifLL_Gy", 2.87, 5.49, 14),
        Cell("BrightUnifLM_Gy", 3.47, 5.49, 14),
        Cell("BrightUnifLR_Gy", 4.07, 5.49, 14),
        UnifLine("BrightUnifGoal2_Gy", 2.87, 6.69, "Goal2:"),
        UnifLine("BrightUnifNote2_Gy", 2.87, 7.09, "Note2:"),
        UnifLine("BrightUnifNote1_Gy", 2.87, 6.89, "Note1:"),
        Verdict("BrightUnifPF_DkGy", 5.85, 6.16, "FAIL", kRed),
        UnifLine("BrightUnifGoal1_DkGy", 5.25, 6.49, "Goal1:"),
        Cell("BrightUnifUL_DkGy", 5.25, 4.29, 14),
        Cell("BrightUnifCenter_DkGy", 5.85, 4.89, 14, false, true),
        Cell("BrightUnifUM_DkGy", 5.85, 4.29, 14),
        Cell("BrightUnifUR_DkGy", 6.45, 4.29, 14),
        Cell("BrightUnifML_DkGy", 5.25, 4.89, 14),
        Cell("BrightUnifMR_DkGy", 6.45, 4.89, 14),
        Cell("BrightUnifLL_DkGy", 5.25, 5.49, 14),
        Cell("BrightUnifLM_DkGy", 5.85, 5.49, 14),
        Cell("BrightUnifLR_DkGy", 6.45, 5.49, 14),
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
    };
    return items;
}

}  // namespace iso

namespace tools {

ISO3664reportMon3x3::ISO3664reportMon3x3() : Report(framework::report::Units::Inches) {
    iso::BuildLayout(*this, iso::Mon3x3ReportItems(), 2, {1.25, 9.25, 0.5}, iso::ReportLogo());
}

}  // namespace tools
