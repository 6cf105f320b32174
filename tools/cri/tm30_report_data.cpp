/*
 * Takes a snapshot of one result row and of the global preferences for the report drawing.
 * ReportDataOf and FromPreferences assign field by field, so a field added to either struct keeps
 * its default until it gets a line here. The settings are read at the moment of the call, and a
 * preference changed later does not reach them. InputYrange does the work of the member
 * input_Yrange, which passes it the row's two 5 nm spectra.
 */
#include "tools/cri/tm30_report_data.h"

#include "colour/global_variables.h"
#include "shell/program_version.h"


namespace tools::cri {

namespace GV = GlobalVariables;

double InputYrange(const GV::Spectrum5nm& reference, const GV::Spectrum5nm& test) {
    double top = 0.0;
    // Index 70 is included, so both spectra need at least 71 values. The search starts at 0 and a
    // NaN fails every comparison, so neither negative values nor NaN can become the top.
    for (size_t i = 0; i <= 70; ++i) {
        if (reference[i] > top)
            top = reference[i];
        if (test[i] > top)
            top = test[i];
    }
    // Callers divide by this result, so it must not be 0.
    return top == 0.0 ? 1.0 : top;
}

double Tm30ReportData::input_Yrange() const { return InputYrange(REF_spectrum5nm, TEST_spectrum5nm); }

Tm30ReportData ReportDataOf(const CriResults& r, const std::array<QString, 3>& levels,
                            const tessara::Array3<double>& tm3018Rgb) {
    Tm30ReportData d;
    d.TM3018_Cat = levels;
    d.TM3018_Ri = r.TM3018.Ri;
    d.TM3018_DeltaE = r.TM3018.DeltaE;
    d.TM3018_ChromaBin = r.TM3018.ChromaBin;
    d.TM3018_CVG = r.TM3018.CVG;
    d.TM3018_HCshift = r.TM3018.HCshift;
    d.TM3018_RGB = tm3018Rgb;
    d.TEST_CCT = r.TEST_CCT;
    d.TEST_Duv = r.TEST_Duv;
    d.TEST_Brightness = r.TEST_Brightness;
    d.TEST_spectrum5nm = r.TEST_spectrum5nm;
    d.REF_spectrum_TM3018 = r.TM3018.REF_spectrum;
    d.REF_spectrum5nm = r.REF_spectrum5nm;
    d.CRI_XYZdisplay = r.CRI_XYZdisplay;
    d.CRI_Ri = r.CRI_Ri;
    return d;
}

QString ProgramVersionText() { return shell::ProgramVersion(); }

Tm30ReportSettings Tm30ReportSettings::FromPreferences() {
    Tm30ReportSettings s;
    s.PrefCRI_RptResolution = GV::PrefCRI_RptResolution;
    s.PrefCRI_TM3018report = GV::PrefCRI_TM3018report;
    s.PrefCRI_RptSource = GV::PrefCRI_RptSource;
    s.PrefCRI_RptDate = GV::PrefCRI_RptDate;
    s.PrefCRI_RptManufacturer = GV::PrefCRI_RptManufacturer;
    s.PrefCRI_RptModel = GV::PrefCRI_RptModel;
    s.PrefCRI_RptTime = GV::PrefCRI_RptTime;
    s.PrefCRI_RptNotes = GV::PrefCRI_RptNotes;
    s.PrefCRI_RptShowPerf = GV::PrefCRI_RptShowPerf;
    s.PrefCRI_ChromaScale = GV::PrefCRI_ChromaScale;
    s.PrefCRI_HueScale = GV::PrefCRI_HueScale;
    s.ProgramVersion = ProgramVersionText();
    return s;
}

}  // namespace tools::cri
