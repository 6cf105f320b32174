#pragma once
// Report data of a real measurement: the CIE F11 lamp computed by the
// colour-rendering results, with display colours of its colour evaluation
// samples (sRGB of their reference-side values), and report settings.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "colour/rendering_cqs.h"
#include "colour/rendering_cri.h"
#include "colour/rendering_cri2012.h"
#include "colour/tm30_ces.h"
#include "tools/cri/cri_results.h"
#include "tools/cri/tm30_report_data.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/colour/rendering_fluorescent.inc"

namespace tm30_report_test {

namespace GV = GlobalVariables;
using tools::cri::Tm30ReportData;
using tools::cri::Tm30ReportSettings;

// The sample tables the computation reads, loaded once.
inline void LoadRenderingTables() {
    static bool loaded = false;
    if (loaded)
        return;
    GV::CCTuv = GV::Array<double, 2>(2, 1847);
    colour::FillCCTuvTable(GV::CCTuv);
    GV::load_CRI_TCS();
    GV::load_CQS_VS();
    GV::load_CRI2012_HL17();
    GV::load_TM3015_CES();
    GV::load_TM3018_CES();
    loaded = true;
}

// Display colours of the samples without a window: sRGB (0..255) of their
// CIE 1931 values, element (side, channel, sample).
inline void SrgbColours(const tools::cri::CriResults::Tm30& tm, tessara::Array3<double>& rgb) {
    rgb = tessara::Array3<double>(1, 2, 98);
    for (int m = 0; m <= 1; ++m)
        for (int i = 0; i <= 98; ++i) {
            const double x = tm.XYZdisplay(m, 0, i) / 100, y = tm.XYZdisplay(m, 1, i) / 100,
                         z = tm.XYZdisplay(m, 2, i) / 100;
            const double lin[3] = {3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
                                   0.0557 * x - 0.2040 * y + 1.0570 * z};
            for (int c = 0; c < 3; ++c) {
                const double v = std::clamp(lin[c], 0.0, 1.0);
                rgb(m, c, i) = 255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
            }
        }
}

// The report data of a spectrum as the window would hold it.
inline Tm30ReportData DataOf(const GV::Spectrum5nm& spectrum) {
    LoadRenderingTables();
    tools::cri::CriResults r;
    EXPECT_TRUE(tools::cri::ComputeResults(spectrum, r));
    std::array<QString, 3> levels;
    tools::cri::TM3018_categorize(r.TM3018, levels);
    tessara::Array3<double> rgb;
    SrgbColours(r.TM3018, rgb);
    return tools::cri::ReportDataOf(r, levels, rgb);
}

inline GV::Spectrum5nm F11() {
    GV::Spectrum5nm s{};
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = kFluorescent[10][i];
    return s;
}

// F11 computed once per test binary.
inline const Tm30ReportData& F11Data() {
    static const Tm30ReportData data = DataOf(F11());
    return data;
}

inline Tm30ReportSettings Settings(int dpi) {
    Tm30ReportSettings s;
    s.PrefCRI_RptResolution = dpi;
    s.PrefCRI_RptSource = QStringLiteral("F11");
    s.PrefCRI_RptDate = QStringLiteral("2023-11-04");
    s.PrefCRI_RptTime = QStringLiteral("14:05");
    s.PrefCRI_RptManufacturer = QStringLiteral("CIE");
    s.PrefCRI_RptModel = QStringLiteral("Narrow-band fluorescent");
    s.PrefCRI_RptNotes = QStringLiteral("Tabulated CIE F11 at 5 nm.\nSecond line of the notes.");
    s.PrefCRI_RptShowPerf = QStringLiteral("1");
    s.ProgramVersion = tools::cri::ProgramVersionText();
    return s;
}

// Colour distance of a pixel from a colour.
inline int Distance(QRgb p, const QColor& c) {
    return std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) + std::abs(qBlue(p) - c.blue());
}

}  // namespace tm30_report_test
