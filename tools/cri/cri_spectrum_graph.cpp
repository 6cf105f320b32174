// The spectrum graph of the colour-rendering window: the test source (red)
// and the chosen reference (blue) on one scale over 350 to 750 nm, and the
// reflectance of a picked sample (grey) on its own 0 to 1 scale.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/picture.h"
#include "tools/cri/cri_menus.h"
#include "tools/cri/cri_pictures.h"
#include "tools/cri/cri_window.h"
#include "tools/cri/tm30_report_data.h"

#include <algorithm>
#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

// A pixel position: truncated toward zero, kept within a range the painter
// handles; nothing for a value that is not a number.
bool toPixel(double v, int& out) {
    // Leaves `out` untouched here; the caller must look at the result before using the position.
    if (std::isnan(v))
        return false;
    out = std::clamp(text::TruncToInt32(v), -100000, 100000);
    return true;
}

// Draws the 71 values of a 5 nm spectrum from 380 to 730 nm, so `values` must point to at least
// that many. `f` is pixels per nm, `y0` the row of zero and `scale` pixels per unit. A value that
// is not a number breaks the line on both sides of it.
void curve(Graphics& g, const double* values, double f, double y0, double scale) {
    int px = 0, py = 0;
    bool have = false;
    for (int i = 0; i <= 70; ++i) {
        int x = 0, y = 0;
        // The axis starts at 350 nm, so the first value, at 380 nm, lies 30 nm in.
        const bool ok = toPixel(f * (30 + 5 * i), x) && toPixel(y0 - scale * values[i], y);
        if (ok && have)
            g.DrawLine(px, py, x, y);
        px = x;
        py = y;
        have = ok;
    }
}


}  // namespace

// Reduces the stored preference to one of the three known words: TM-30-15 is kept, the older TM-30
// word becomes the TM-30-20 one, and anything unknown falls back to the first row.
void CRI::normaliseRefSpectrum() {
    QString& pref = GV::PrefCRI_RefSpectrum;
    const menus::Row& cie = cri::kReferenceSources[0];
    const menus::Row& tm15 = cri::kReferenceSources[1];
    const menus::Row& tm20 = cri::kReferenceSources[2];
    if (pref != QLatin1String(tm15.stored))
        pref = menus::Word(pref == QLatin1String(cri::kOlderTm30Word) || pref == QLatin1String(tm20.stored) ? tm20
                                                                                                           : cie);
}

// The range comes from the CIE reference and the test source, whichever reference is drawn, so
// changing the reference does not rescale the test curve.
double CRI::input_Yrange() const { return cri::InputYrange(REF_spectrum5nm, TEST_spectrum5nm); }

void CRI::Build_spectrumPict() {
    const Canvas& canvas = Ctl<Canvas>(QStringLiteral("spectrumCanvas"));
    const int W = canvas.Width(), H = canvas.Height();
    Picture pict(W, H);
    spectrumPict = cri::WhiteTransparent(pict.Image());
    try {
        Graphics& g = pict.Graphics();
        const double yTop = input_Yrange();
        // 400 nm span the width, and the lowest 15 pixels are kept for the wavelength labels. The
        // scale puts yTop exactly at row 0.
        const double f = (W - 1) / 400.0;
        const double g0 = H - 15;
        const double scale = g0 / yTop;
        g.SetForeColor(QColor(0xC0, 0xC0, 0xC0));
        for (int j = 1; j <= 4; ++j) {
            const int y = text::TruncToInt32(g0 - j * scale * yTop / 5);
            g.DrawLine(0, y, W - 1, y);
        }
        for (int k = 1; k <= 7; ++k) {
            // One vertical line every 50 nm; the short ticks further down stand every 10 nm.
            const int x = text::TruncToInt32(k * f * 400 / 8);
            g.DrawLine(x, H - 15, x, 0);
        }
        g.SetForeColor(QColor(0x80, 0x80, 0x80));
        g.DrawRect(0, 0, text::TruncToInt32(400 * f + 1), text::TruncToInt32(yTop * scale + 1));
        for (int l = 1; l <= 39; ++l) {
            const int x = text::TruncToInt32(l * f * 400 / 40);
            g.DrawLine(x, H - 15, x, H - 18);
        }
        g.SetForeColor(Qt::black);
        g.SetTextFont(QStringLiteral("Tahoma"));
        g.SetTextSize(9);
        g.SetBold(false);
        g.SetItalic(false);
        for (int nm = 400; nm <= 700; nm += 100)
            g.DrawString(text::Format(nm, u"#"), text::TruncToInt32(f * (nm - 350) - 7), H - 3);

        // Must come before the caption and the choice of curve, since both compare or print the
        // preference as one of the known words.
        normaliseRefSpectrum();
        const QString& pref = GV::PrefCRI_RefSpectrum;
        g.SetForeColor(QColor(0, 0, 255));
        g.DrawString(QStringLiteral("Ref. ") + pref, 6, 10);
        if (!RefPatch_Name.isEmpty()) {
            g.SetForeColor(Qt::black);
            g.DrawString(RefPatch_Name, 6, 21);
        }
        // Each of the three sources holds indices 0 to 70, which is what `curve` reads.
        const double* ref = pref == QLatin1String(cri::kReferenceSources[1].stored)   ? TM3015.REF_spectrum.data()
                            : pref == QLatin1String(cri::kReferenceSources[2].stored) ? TM3018.REF_spectrum.data()
                                                                : REF_spectrum5nm.data();
        g.SetPenWidth(1);
        g.SetForeColor(QColor(0, 0, 255));
        curve(g, ref, f, g0, scale);
        g.SetForeColor(QColor(255, 0, 0));
        // Drawn after the reference, so the red test curve stays on top where the two coincide.
        curve(g, TEST_spectrum5nm.data(), f, g0, scale);
        if (!RefPatch_Name.isEmpty()) {
            g.SetForeColor(QColor(0x80, 0x80, 0x80));
            // Reflectance ignores yTop: 1 reaches the top of the graph and 0.5 half its height,
            // however bright the source is.
            curve(g, RefPatch_spectra.data(), f, g0, g0 / 1.0);
        }
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    spectrumPict = cri::TakeWhiteTransparent(pict);
}

}  // namespace tools
