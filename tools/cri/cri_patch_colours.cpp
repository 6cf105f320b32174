// The monitor colours of the colour-rendering window's samples and hue bins:
// every display XYZ of the current row adapted to D50 and passed through the
// window's display and proofing transforms, with the out-of-gamut marks; and
// the check that keeps those transforms matched to the monitor under the
// window.

#include "colour/adaptation.h"
#include "colour/display_colour.h"
#include "colour/global_variables.h"
#include "shell/display_colours.h"
#include "tools/cri/cri_window.h"

namespace GV = GlobalVariables;

namespace tools {

namespace {

// One colour through the transforms, after the adaptation matrix in force.
void convert(double x, double y, double z, const colour::IccTransform& display, const colour::IccTransform& proof) {
    GV::XYZvector(0) = x;
    GV::XYZvector(1) = y;
    GV::XYZvector(2) = z;
    GV::CAT_COMP(GV::XYZvector, QStringLiteral("1"));
    GV::XYZ2RGBprime_Display(display, proof);
}

// A sample set whose display XYZ is [rendering][channel][column] with its
// white at `white`; `last` is the last column converted.
template <class XYZ>
void convertSet(const XYZ& xyz, size_t white, int last, tessara::Array3<double>& rgb, tessara::Array2<QString>& clip,
                const colour::IccTransform& display, const colour::IccTransform& proof) {
    for (size_t r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c)
            GV::XYZw2_AmbTransfer(c) = xyz[r][static_cast<size_t>(c)][white];
        GV::CAT_makeSTIn(display.Adaptation(), QStringLiteral("Amb"), QStringLiteral("D50"), 2, false);
        for (int k = 0; k <= last; ++k) {
            const auto col = static_cast<size_t>(k);
            convert(xyz[r][0][col], xyz[r][1][col], xyz[r][2][col], display, proof);
            for (int c = 0; c < 3; ++c)
                rgb(static_cast<int>(r), c, k) = GV::RGBprime(c);
            clip(static_cast<int>(r), k) = GV::CLIPstatus(3) == 1 ? QStringLiteral(" ! ") : QString();
        }
    }
}

// The TM-30 sets keep their display XYZ in a bounded array.
struct Tm30View {
    const tessara::Array3<double>& a;
    struct Row {
        const tessara::Array3<double>& a;
        size_t r;
        struct Channel {
            const tessara::Array3<double>& a;
            size_t r, c;
            double operator[](size_t k) const {
                return a(static_cast<int>(r), static_cast<int>(c), static_cast<int>(k));
            }
        };
        Channel operator[](size_t c) const { return {a, r, c}; }
    };
    Row operator[](size_t r) const { return {a, r}; }
};

void convertBins(const tessara::Array2<double>& xyz, tessara::Array2<double>& rgb, const colour::IccTransform& display,
                 const colour::IccTransform& proof) {
    // No matrix of their own: the one of the test rendering converted just before.
    for (int j = 0; j <= 15; ++j) {
        convert(xyz(0, j), xyz(1, j), xyz(2, j), display, proof);
        for (int c = 0; c < 3; ++c)
            rgb(c, j) = GV::RGBprime(c);
    }
}

}  // namespace

void CRI::displayRGB() {
    if (MeasList().RowCount() == 0)
        return;
    // Without transforms (a profile the colour management refuses) the
    // patches keep the colours they have.
    if (!displayColours.HasTransforms())
        return;
    const colour::IccTransform& d = displayColours.ICCdisplayTransform;
    const colour::IccTransform& p = displayColours.ICCproofingTransform;
    convertSet(CRI_XYZdisplay, 14, 14, CRI_RGB, CRI_Clip, d, p);
    convertSet(CQS_XYZdisplay, 15, 14, CQS_RGB, CQS_Clip, d, p);
    convertSet(CRI2012_XYZdisplay, 17, 16, CRI2012_RGB, CRI2012_Clip, d, p);
    convertSet(Tm30View{TM3015.XYZdisplay}, 99, 98, TM3015_RGB, TM3015_Clip, d, p);
    convertBins(TM3015.XYZbin, TM3015_RGBbin, d, p);
    convertSet(Tm30View{TM3018.XYZdisplay}, 99, 98, TM3018_RGB, TM3018_Clip, d, p);
    convertBins(TM3018.XYZbin, TM3018_RGBbin, d, p);
}

bool CRI::DisplayProfileChanged() {
    // Moves while the window is still being built are its placing, not a
    // change of monitor; the opening reads the profile itself.
    if (!Constructed())
        return false;
    if (!displayColours.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height()))
        return false;
    setPatchHelpTags();
    ICCdisplayTransform_create();
    if (MeasList().RowCount() > 0)
        displayUpdate();
    return true;
}

void CRI::setPatchHelpTags() {
    const QString tag = displayColours.HelpTag();
    for (const char* c : {"CRI_PatchCan", "CQS_PatchCan", "CRI2012_PatchCan", "TM3015_PatchCan"})
        Ctl<framework::Canvas>(QLatin1String(c)).SetHelpTag(tag);
}

// The transforms are made when the patch colours are first converted: an
// opening, or a change of monitor, with an empty list converts nothing.
void CRI::ICCdisplayTransform_create() {
    displayColours.BuildTransformsWhenUsed([](shell::DisplayColours& d) { d.BuildTransforms(); });
}

}  // namespace tools
