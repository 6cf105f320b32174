// The backing and filter slots: a black or white backing stored with its
// verdict, or the UV filter derived from a reading through it over the white
// backing, which becomes the program's filter at once (a preference) and
// leaves the paper measured with the old filter unmeasured.

#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "framework/user_prompt.h"
#include "io/import/spectrum_checks.h"
#include "tools/whiteness/whiteness_backings.h"
#include "tools/whiteness/whiteness_window.h"

namespace GV = GlobalVariables;

namespace tools {

namespace {

wh::Spectrum fromSpectrumVector() {
    wh::Spectrum s{};
    for (int i = 0; i < 36; ++i)
        s[static_cast<size_t>(i)] = GV::spectrumVector(i);
    return s;
}

wh::Triple spaceVector() { return {GV::spaceVector(0), GV::spaceVector(1), GV::spaceVector(2)}; }

}  // namespace

void Whiteness::Wh_inputBacking(int backing) {
    if (backing < 0 || backing > 2)
        return;
    const size_t row = static_cast<size_t>(backing + 3);
    const wh::Spectrum reading = fromSpectrumVector();
    if (backing < 2) {
        WhSpectrum[row] = reading;
    } else {
        // A measured filter is held to the checks a loaded one meets, so
        // that what is saved of it loads back; a refused one changes nothing.
        const wh::Spectrum transmission = wh::FilterTransmission(reading, WhSpectrum[4]);
        const QString refused = io::RefusedValuesMessage(io::SpectrumQuantity::Transmission,
                                                         QStringLiteral("The measured UV filter"), transmission);
        if (!refused.isEmpty()) {
            framework::MsgBox(refused);
            return;
        }
        WhSpectrum[5] = transmission;
        if (GV::Wh_UVfilter.ubound() != 35)
            GV::Wh_UVfilter = tessara::Array<double, 1>(35);
        for (int i = 0; i < 36; ++i)
            GV::Wh_UVfilter(i) = WhSpectrum[5][static_cast<size_t>(i)];
    }
    Wh_CanvasGen(backing + 3);

    switch (backing) {
    case 0: {
        const wh::BlackVerdict v = wh::BlackBacking(reading);
        Wh_BkBackingDens = {v.average, v.range};
        WhBackText(0).SetTextColor(v.failed ? Red() : QColor(0, 0, 0));
        WhBackText(0).SetText(v.text);
        break;
    }
    case 1: {
        GV::spectrumCOMP(QStringLiteral("D50"), 2, QStringLiteral("L*a*b*"));
        Wh_WhBacking[0] = spaceVector();
        GV::spectrumCOMP(QStringLiteral("D50"), 2, QStringLiteral("L*C*h (ab)"));
        Wh_WhBacking[1] = spaceVector();
        const wh::WhiteVerdict v = wh::WhiteBacking(Wh_WhBacking[0], Wh_WhBacking[1], reading);
        Wh_WhBackingR = v.points;
        WhBackText(1).SetTextColor(v.failed ? Red() : QColor(0, 0, 0));
        WhBackText(1).SetText(v.text);
        break;
    }
    case 2:
        // A new filter has no name yet.
        WhBackField().SetText(QStringLiteral("(no name)"));
        WhBackField().SetTextColor(Red());
        GV::Wh_filterName = WhBackField().Text();
        forgetFilteredPaper();
        Wh_FilterFromInstrument = true;
        break;
    default: break;
    }
    setLight(WhBackingStatus(backing), Green());
    WhShowBox(backing + 3).SetEnabled(true);
    WhShowBox(backing + 3).SetValue(true);
    WhShowColor(backing + 3).SetVisible(true);
    repaintGraph();
    Wh_Compute();
    framework::Beep();
}

}  // namespace tools
