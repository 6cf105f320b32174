// The 99 TM-30 colour evaluation samples as patch pairs (reference over
// test) with names, gamut marks, ΔE' and, on request, their type letters;
// one builder for both versions; and the patch canvas's press, which puts a
// sample's reflectance into the spectrum graph.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/picture.h"
#include "tools/cri/cri_pictures.h"
#include "tools/cri/cri_window.h"

#include <algorithm>
#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace cri {

// The sample type of each CES, in CES order: A nature, B skin, C textiles,
// D paints, E plastics, F printed material, G colour systems.
const char kCesTypes[] =
    "CCAADCEDFGCAFEBCCBEF"
    "DDGEACAGCADCDGGAAAFF"
    "CFCFGECDDFFFEFGGCDEG"
    "FCFEFEEFFFFFFCFFAFCG"
    "ACCFACFFAEAADCAAFCE";

// Turns the zero-based index into the one-based, two-digit name: 0 gives CES01, 8 gives CES09 and
// 98 gives CES99.
QString CesName(int k) {
    const int n = k + 1;
    return (n <= 9 ? QStringLiteral("CES0") : QStringLiteral("CES")) + QString::number(n);
}

// Inverts the patch layout of buildCesPatches, so the origins 30 and 20 and the pitches 41 and 98
// must stay equal in both. The point (75, 120) falls in row 1 (118 to 185) and column 1 (71 to
// 109), giving index 21, which is CES22. The result can be 99, since the last row has a twentieth
// cell without a sample; callers must check for it.
int CesHit(int x, int y) {
    for (int i = 0; i <= 4; ++i) {
        if (!(20 + 98 * i < y && y < 87 + 98 * i))
            continue;
        for (int b = 0; b <= 19; ++b)
            if (30 + 41 * b < x && x < 68 + 41 * b)
                return 20 * i + b;
        // The rows do not overlap, so a point inside this row but between two columns cannot hit
        // another patch.
        return -1;
    }
    return -1;
}

}  // namespace cri

namespace {

// Rounds and then limits to the 0 to 255 that QColor accepts; the bar charts truncate instead, so
// 127.9 becomes 128 here and 127 there.
int rnd(double v) { return std::clamp(text::RoundToInt32(v), 0, 255); }

// The first index of rgb, xyz and clip picks the half of the pair, 0 for the reference on top and
// 1 for the test below. The grid has fixed pixel positions, so W and H set only the size of the
// picture and do not scale the patches.
QImage buildCesPatches(int W, int H, const tessara::Array3<double>& rgb, const tessara::Array3<double>& xyz,
                       const tessara::Array2<QString>& clip, const tessara::Array1<double>& deltaE, bool types) {
    Picture pict(W, H);
    try {
        Graphics& g = pict.Graphics();
        g.SetPenWidth(1);
        g.SetForeColor(Qt::black);
        g.SetTextFont(QStringLiteral("SmallSystem"));
        g.SetTextSize(0);
        auto at = [](int k, int& x, int& y) {
            // Twenty patches to a row: index 21 lands in column 1 of row 1, at x = 71 and y = 118.
            x = 30 + 41 * (k % 20);
            y = 20 + 98 * (k / 20);
        };
        // Light references take black marks; a Y that is not a number is not below.
        auto markColour = [&](int k) { return 18.4 > xyz(0, 1, k) ? QColor(Qt::white) : QColor(Qt::black); };
        for (int k = 0; k <= 98; ++k) {
            int x, y;
            at(k, x, y);
            g.SetForeColor(QColor(rnd(rgb(0, 0, k)), rnd(rgb(0, 1, k)), rnd(rgb(0, 2, k))));
            g.FillRect(x, y, 38, 33);
            g.SetForeColor(QColor(rnd(rgb(1, 0, k)), rnd(rgb(1, 1, k)), rnd(rgb(1, 2, k))));
            g.FillRect(x, y + 33, 38, 33);
            // One colour serves the marks on both halves, chosen from the reference Y alone even
            // where the test half differs in lightness.
            g.SetForeColor(markColour(k));
            g.DrawString(clip(0, k), x + 3, y + 30);
            g.DrawString(clip(1, k), x + 3, y + 63);
        }
        for (int k = 0; k <= 98; ++k) {
            int x, y;
            at(k, x, y);
            g.SetForeColor(Qt::white);
            // Short white ticks from both sides mark the seam between the halves and leave the
            // middle open, so the two colours meet there directly. The black frame comes
            // afterwards and covers the outer end of each tick.
            g.DrawLine(x, y + 33, x + 8, y + 33);
            g.DrawLine(x + 37, y + 33, x + 29, y + 33);
            g.SetForeColor(Qt::black);
            g.DrawRect(x, y, 38, 67);
        }
        g.SetForeColor(Qt::black);
        g.SetTextFont(QStringLiteral("Tahoma"));
        g.SetTextSize(9);
        g.SetBold(false);
        for (int k = 0; k <= 98; ++k) {
            int x, y;
            at(k, x, y);
            g.DrawString(cri::CesName(k), x + 4, y - 3);
        }
        g.SetBold(true);
        for (int r = 0; r <= 4; ++r) {
            const int y = 20 + 98 * r;
            // The fractions of the 67-pixel patch height put each caption beside its own half, at
            // about 20 and 54 pixels down.
            g.DrawString(QStringLiteral("Ref."), 5, y + 0.3 * 67);
            g.DrawString(QStringLiteral("Test"), 5, y + 0.8 * 67);
        }
        if (types) {
            for (int k = 0; k <= 98; ++k) {
                int x, y;
                at(k, x, y);
                // The letter sits in the upper half, so the colour picked from the reference Y
                // suits its background.
                g.SetForeColor(markColour(k));
                g.DrawString(QString(QLatin1Char(cri::kCesTypes[k])), x + 26, y + 11);
            }
        }
        g.SetForeColor(Qt::black);
        g.SetTextSize(10);
        g.SetBold(false);
        for (int r = 0; r <= 4; ++r) {
            // The delta of the caption, drawn as the letter itself.
            g.DrawString(QString(QChar(0x0394)), 3, 20 + 98 * r + 78);
        }
        for (int r = 0; r <= 4; ++r)
            g.DrawString(QStringLiteral("E'"), 9, 20 + 98 * r + 78);
        for (int k = 0; k <= 98; ++k) {
            int x, y;
            at(k, x, y);
            // The 31 rows between two patch rows hold both this value, with its baseline at y +
            // 78, and the next row's name, at y + 95.
            g.DrawString(text::Format(deltaE(k), u"#.0"), x + 13, y + 78);
        }
    } catch (const std::exception&) {
        // A build that fails keeps what it drew.
    }
    return cri::TakeWhiteTransparent(pict);
}

}  // namespace

void CRI::Build_TM3015_PatchPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_PatchCan"));
    TM3015_PatchPict = buildCesPatches(c.Width(), c.Height(), TM3015_RGB, TM3015.XYZdisplay, TM3015_Clip,
                                       TM3015.DeltaE, Ctl<CheckBox>(QStringLiteral("TM3015_ShowTypes")).Value());
}

// Both versions share one canvas and one check box, so the controls named TM3015 also set the size
// and the type letters here.
void CRI::Build_TM3018_PatchPict() {
    const Canvas& c = Ctl<Canvas>(QStringLiteral("TM3015_PatchCan"));
    TM3018_PatchPict = buildCesPatches(c.Width(), c.Height(), TM3018_RGB, TM3018.XYZdisplay, TM3018_Clip,
                                       TM3018.DeltaE, Ctl<CheckBox>(QStringLiteral("TM3015_ShowTypes")).Value());
}

// With no samples loaded the press returns true and changes nothing. Otherwise it returns false
// after rebuilding the spectrum graph, even when no patch was hit.
bool CRI::TM3015_PatchCan_MouseDown(int x, int y) {
    if (SAMPLES_Number == 0)
        return true;
    // Cleared before the hit test, so a press beside the patches leaves the name empty; the
    // spectrum values keep their old contents in that case.
    RefPatch_Name.clear();
    const int k = cri::CesHit(x, y);
    // The upper limit rejects the empty cell 99, which has neither a type letter nor a name among
    // the 99 samples.
    if (k >= 0 && k <= 98) {
        // Index 21 gives "CES22-D".
        RefPatch_Name = cri::CesName(k) + QStringLiteral("-") + QLatin1Char(cri::kCesTypes[k]);
        // The reflectances come from the table of the version chosen in the preferences: CES for a
        // nonzero setting, CES3018 for zero. Each sample supplies 71 values.
        const auto& table = GV::PrefCRI_TM30dispVer != 0 ? GV::CES : GV::CES3018;
        for (int j = 0; j <= 70; ++j)
            RefPatch_spectra[static_cast<size_t>(j)] = table(j, k);
    }
    Build_spectrumPict();
    Ctl<Canvas>(QStringLiteral("spectrumCanvas")).Invalidate();
    return false;
}

void CRI::TM3015_ShowTypes_Action() {
    // The letters are drawn into the pictures themselves, so a change of the check box means
    // rebuilding both versions before the canvas is refreshed; otherwise one of them would keep
    // the old state.
    Build_TM3015_PatchPict();
    Build_TM3018_PatchPict();
    Ctl<Canvas>(QStringLiteral("TM3015_PatchCan")).Refresh();
}

}  // namespace tools
