#pragma once
// The rows of the CRI window's menus and context menus and of its TM-30
// report dialog's styles, whose choice a preference keeps: the window fills
// them from these lists and the preferences file holds a stored value to
// the same list.

#include "colour/menu_rows.h"

namespace tools::cri {

// The metric menus (PrefCRI_Metric1, PrefCRI_Metric2): each row stores its
// own text.
inline constexpr menus::Row kMetricCri{"CRI (CIE 13.3: 1995)", "CRI (CIE 13.3: 1995)"};
inline constexpr menus::Row kMetricCqs{"CQS (NIST Version 9.0.3)", "CQS (NIST Version 9.0.3)"};
inline constexpr menus::Row kMetricCri2012{"CRI2012 (nCRI Version 12.0)", "CRI2012 (nCRI Version 12.0)"};
inline constexpr menus::Row kMetricTm30{"IES TM-30 / CIE 224", "IES TM-30 / CIE 224"};
inline constexpr menus::Row kMetrics[] = {kMetricCri, kMetricCqs, kMetricCri2012, kMetricTm30};
// The second menu's first row.
inline constexpr menus::Row kHideSecondMetric{"(hide 2nd metric)", "(hide 2nd metric)"};

// The spectrum graph's context menu (PrefCRI_RefSpectrum).
inline constexpr menus::Row kReferenceSources[] = {{"CRI/CQS", "Show the CRI/CQS reference source"},
                                                   {"TM-30-15", "Show the TM-30-15 reference source"},
                                                   {"TM-30-20", "Show the TM-30-20 reference source"}};
// The word an older build stored for TM-30-20, which the graph reads as it.
inline constexpr const char* kOlderTm30Word = "TM-30-18";

// The hue-bin graph's context menu (PrefCRI_HueBinDisplay).
inline constexpr menus::Row kShowFidelity{"ColorFidelity", "Show the Color Fidelity (by Hue Angle Bin)"};
inline constexpr menus::Row kShowChroma{"ChromaShift", "Show the Chroma Shift (by Hue Angle Bin)"};
inline constexpr menus::Row kShowHue{"HueShift", "Show the Hue Shift (by Hue Angle Bin)"};
inline constexpr menus::Row kHueBinViews[] = {kShowFidelity, kShowChroma, kShowHue};

// The TM-30 report dialog's style radios (PrefCRI_TM3018report): each
// stores its caption.
inline constexpr menus::Row kReportStyles[] = {{"Simple", "Simple"}, {"Intermediate", "Intermediate"}, {"Full", "Full"}};

// The export options dialog's radio sets whose choice a preference keeps:
// each stores its caption, but the decimal separator, which stores a word.
// PrefCRI_DataSelect: the rows exports and reports take.
inline constexpr menus::Row kSelectedRows{"Selected rows", "Selected rows"};
inline constexpr menus::Row kAllRows{"All rows", "All rows"};
inline constexpr menus::Row kDataSelections[] = {kSelectedRows, kAllRows};
// PrefExport_FileType.
inline constexpr menus::Row kCgatsFile{"CGATS", "CGATS"};
inline constexpr menus::Row kExportFileTypes[] = {kCgatsFile, {"Plain text", "Plain text"}};
// PrefExport_Bandwitdh.
inline constexpr menus::Row kBandwidth5nm{"5 nm", "5 nm"};
inline constexpr menus::Row kExportBandwidths[] = {kBandwidth5nm, {"10 nm", "10 nm"}};
// PrefExport_SpectrRange.
inline constexpr menus::Row kWholeRange{"380 - 730 nm", "380 - 730 nm"};
inline constexpr menus::Row kExportRanges[] = {kWholeRange, {"400 - 700 nm", "400 - 700 nm"}};
// PrefExport_DecSeparator.
inline constexpr menus::Row kPeriod{"Period", "Period [ . ]"};
inline constexpr menus::Row kComma{"Comma", "Comma [ , ]"};
inline constexpr menus::Row kDecimalSeparators[] = {kPeriod, kComma};

}  // namespace tools::cri
