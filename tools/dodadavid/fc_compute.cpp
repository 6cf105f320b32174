// The fluorescence check's L*a*b* values, Fluorescence Indices and
// Fluorescence Metamerism Indices as the window shows them, and the two
// selectors that steer them: the FI formula and the observer.

#include "colour/colour_difference.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "tools/dodadavid/fc_window.h"

namespace GV = GlobalVariables;

namespace tools {

namespace {

// The triple passes over unchanged as L*, a*, b* in that order, into the type the index formulas
// take.
GV::LabColour lab(const fc::Triple& t) { return {t[0], t[1], t[2]}; }

}  // namespace

// The first radio button alone decides: with it off, the observer counts as 10 degrees.
int FC::Observer() const { return FC_Observer(0).Value() ? 2 : 10; }

// The six stored spectra lie three to a side, so the sample (s = 1) takes entries 3, 4 and 5.
std::array<fc::Spectrum, 3> FC::sideSpectra(int s) const {
    return {FC_spectrum[static_cast<size_t>(3 * s)], FC_spectrum[static_cast<size_t>(3 * s + 1)],
            FC_spectrum[static_cast<size_t>(3 * s + 2)]};
}

// Fills the four rows of side s from its stored spectra. Row n goes to index 4 * s + n, so the
// sample's third row (s = 1, n = 2) lands in row 6.
void FC::FC_input(int s) {
    const int observer = Observer();
    const std::array<fc::RowColour, 4> rows = fc::EvaluateSide(sideSpectra(s), observer);
    for (int n = 0; n < 4; ++n) {
        const int r = 4 * s + n;
        const fc::RowColour& row = rows[static_cast<size_t>(n)];
        FC_data(r).SetText(row.text);
        FC_XYZ[static_cast<size_t>(r)] = row.XYZ;
        FC_Lab[static_cast<size_t>(r)] = row.Lab;
        // The patch is made from the row's XYZ, as its evaluation left it.
        for (int k = 0; k < 3; ++k)
            GV::XYZvector(k) = row.XYZ[static_cast<size_t>(k)];
        // The shared XYZ vector has to hold this row's values by now, so the copy above stays
        // directly before this call.
        FC_COMPcolor(r, fc::RowIlluminant(n));
    }
    // Both index passes read the texts and L*a*b* values of the finished rows, so they follow the
    // loop.
    FC_FIcompute();
    FC_FMIcompute();
}

// Compares each M2 row with the row two below it in index, M2 passed first. For the sample under
// D50 (s = 1, j = 1) that is row 7 against row 5, stored as value 3.
void FC::FC_FIcompute() {
    const GV::DifferenceWeighting weighting = GV::PreferenceWeighting();
    for (int s = 0; s < 2; ++s) {
        // An empty first row marks a side without data; its labels keep their text.
        if (FC_data(4 * s).Text().isEmpty())
            continue;
        for (int j = 0; j < 2; ++j) {
            const auto fi = fc::FluorescenceIndex(FC_DeltaSel().ListIndex(),
                                                  lab(FC_Lab[static_cast<size_t>(4 * s + j + 2)]),
                                                  lab(FC_Lab[static_cast<size_t>(4 * s + j)]), weighting);
            if (!fi)
                return;
            FC_FIvalue[static_cast<size_t>(2 * s + j)] = *fi;
            FC_FItext(2 * s + j).SetText(QStringLiteral("FI: ") + text::Format(*fi, u"#.00"));
        }
    }
}

// Needs both sides. For i = 1 the rows are 5 and 1 (M1 of sample and reference), then 7 and 3
// (their M2 under D50).
void FC::FC_FMIcompute() {
    if (FC_data(0).Text().isEmpty() || FC_data(4).Text().isEmpty()) {
        FC_FMIdata(0).SetText(QString());
        FC_FMIdata(1).SetText(QString());
        return;
    }
    for (int i = 0; i < 2; ++i) {
        auto row = [this](int r) -> const fc::Triple& { return FC_Lab[static_cast<size_t>(r)]; };
        FMI_value[static_cast<size_t>(i)] =
            fc::FluorescenceMetamerismIndex(row(4 + i), row(0 + i), row(6 + i), row(2 + i));
        FC_FMIdata(i).SetText(text::Format(FMI_value[static_cast<size_t>(i)], u"#.00"));
    }
}

// ---- the selectors ------------------------------------------------------------------

void FC::FC_DeltaSel_Open() {
    framework::PopupMenu& p = FC_DeltaSel();
    p.AddRows(fc::FormulaRows());
    // The rows must be in the menu before one can be selected. The preference keeps the formula as
    // its text, not as a row number.
    p.SetListIndex(fc::FormulaRowOf(GV::PrefFC_Formula));
}

void FC::FC_DeltaSel_Change() {
    GV::PrefFC_Formula = FC_DeltaSel().Text();
    // The FMI takes neither formula nor weighting, so it needs no new pass here.
    FC_FIcompute();
}

void FC::FC_Observer_Open(int) { FC_Observer(GV::PrefFC_Observer == 10 ? 1 : 0).SetValue(true); }

void FC::FC_Observer_Action(int index) {
    GV::PrefFC_Observer = index == 0 ? 2 : 10;
    // The stored spectra are evaluated again, without a new measurement. FC_input asks the radio
    // button for the observer, not the preference set above.
    for (int s = 0; s < 2; ++s)
        if (Measured(s))
            FC_input(s);
}

}  // namespace tools
