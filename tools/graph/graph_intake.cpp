// A reading taken into a side (GRAPH_input): its curve, scale and plot
// points, the photometric value, CCT and colour rendering index of a light,
// the colour data, title, summary and name; the colour data of both sides
// again for another illuminant, observer or colour space; the patch colours
// through the display transforms; the colour difference; the scale radios;
// and the clipboard copies of the data boxes.
//
// A light whose luminous sum is not above 0 (or not finite) has no white to
// scale by: its photometric value and CCT are 0, it has no rendering index,
// its colour lines read "N.A." and its patch stays grey.

#include "colour/adaptation.h"
#include "colour/cct.h"
#include "colour/colour_difference.h"
#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/rendering_cri.h"
#include "colour/spectral.h"
#include "colour/text_format.h"
#include "framework/named_colours.h"
#include "framework/user_prompt.h"
#include "platform/desktop.h"
#include "tools/graph/graph_rules.h"
#include "tools/graph/graph_window.h"

#include <QWidget>

#include <cmath>
#include <limits>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

using namespace framework::colours;

// Dividing a Y that was integrated under "E" by this factor gives the plain luminous sum of the
// spectrum. A flat spectrum of 1 has the sum 100 / 9.3586 = 10.685.
constexpr double kE2 = 9.3586471387;   // 100 / the sum of the 2 degree y-bar
constexpr double kE10 = 8.5733880016;  // the same for 10 degrees
const QString kNA = QStringLiteral("N.A.");

// These values are not the measure modes of GRAPH_input, where 1 is ambient, 2 is reflectance and
// flash has a mode of its own. Flash has no kind here because it is computed exactly like Ambient.
enum DataKind { Emission = 0, Ambient = 1, Reflectance = 2 };

// The kind of a side by its title, as the recomputations read it.
DataKind kindOfTitle(const QString& title) {
    // A flash title matches neither word and falls through to Ambient, which is the kind
    // GRAPH_input gives it too.
    if (title.contains(QLatin1String("Reflectance")))
        return Reflectance;
    if (title.contains(QLatin1String("Emission")))
        return Emission;
    return Ambient;
}

// The integrations work on the one shared spectrumVector, so a side's stored curve has to be put
// back here before its colours are computed again.
void loadSpectrum(const std::array<double, 36>& row) {
    for (int k = 0; k < 36; ++k)
        GV::spectrumVector(k) = row[static_cast<size_t>(k)];
}

// Copies what the last integration left in the shared spaceVector. Call it straight after the
// computation whose values are wanted, since the next one overwrites them.
std::array<double, 3> spaceValues() { return {GV::spaceVector(0), GV::spaceVector(1), GV::spaceVector(2)}; }

// Not-a-number rather than 0, so that a difference taken from these rows is not finite and
// GRAPH_DeltaE can show "N.A." instead of a plausible figure.
const std::array<double, 3> kNoValues{std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::quiet_NaN()};

}  // namespace

// ---- colour data of a side ------------------------------------------------------------

void Graph::computeSideData(int side, int kind, bool upper) {
    computeSideData(side, kind, upper, Graph_illSel().Text());
}

// Expects the side's spectrum in spectrumVector and, for a light, dark_ and the side's K factors
// already set. A side owns two data boxes and three rows of GraphSpaceData: side 1 has boxes 2 and
// 3 and rows 3 to 5. With `upper` false the L*a*b* box, its row and sideXYZ_ stay as they are,
// which suits a change of colour space alone.
void Graph::computeSideData(int side, int kind, bool upper, const QString& illuminantText) {
    const size_t s = static_cast<size_t>(side);
    if (kind != Reflectance && dark_[s]) {
        if (upper) {
            GraphData(2 * side).SetText(kNA);
            GraphSpaceData[3 * s] = kNoValues;
        }
        GraphData(2 * side + 1).SetText(kNA);
        GraphSpaceData[3 * s + 1] = kNoValues;
        return;
    }
    // A reflectance keeps the empty prefix and is integrated under the illuminant itself, for
    // example "D50". A light becomes "EmiD50" and is scaled by the two EmiTransfer factors, which
    // therefore have to be set before the first spectrumCOMP call.
    QString prefix;
    if (kind == Emission) {
        prefix = QStringLiteral("Emi");
        GV::k2_EmiTransfer = GV::i1_EmissionK2;
        GV::k10_EmiTransfer = GV::i1_EmissionK10;
    } else if (kind == Ambient) {
        prefix = QStringLiteral("Emi");
        // The side's own factor brings this light to Y = 100, whereas an emission reading uses the
        // shared i1_Emission factors and so keeps its level relative to other emission readings.
        GV::k2_EmiTransfer = Graph_K2[s];
        GV::k10_EmiTransfer = Graph_K10[s];
    }
    const QString illuminant = prefix + illuminantText;
    if (upper) {
        GraphData(2 * side).SetText(GV::spectrumCOMP(illuminant, Observer(), QStringLiteral("L*a*b*")));
        // Has to be read before spectrumCOMPoutput below replaces spaceVector with the values of
        // the list's space.
        GraphSpaceData[3 * s] = spaceValues();
        // Kept so that GRAPH_input can colour the patch from it without a second integration. It
        // holds for the illuminant and observer of this call.
        for (int j = 0; j < 3; ++j)
            sideXYZ_[s][static_cast<size_t>(j)] = GV::XYZvector(j);
        // The same colour in the list's space, from the XYZ just integrated.
        GraphData(2 * side + 1).SetText(GV::spectrumCOMPoutput(illuminant, Observer(), GraphList().Text()));
    } else {
        // No XYZ of this spectrum is at hand in this branch, so the full integration is run.
        GraphData(2 * side + 1).SetText(GV::spectrumCOMP(illuminant, Observer(), GraphList().Text()));
    }
    GraphSpaceData[3 * s + 1] = spaceValues();
}

// ---- the intake ----------------------------------------------------------------------------

void Graph::GRAPH_input(int side) {
    // Expects the new reading in spectrumVector and its mode in i1_measureMode. The order below
    // matters: the photometry sets dark_ and the K factors that the colour data need, and the
    // title has to be written before the math controls, which read it.
    const size_t s = static_cast<size_t>(side);
    const int mode = GV::i1_measureMode;

    // 1-4: the curve and its scale.
    S_Ymax[s] = 0;
    // The maximum starts at 0 and only a larger value replaces it, so a curve that is wholly
    // negative or not a number keeps a maximum of 0.
    for (int k = 0; k < 36; ++k) {
        const double v = GV::spectrumVector(k);
        GraphSpectrum[s][static_cast<size_t>(k)] = v;
        if (v > S_Ymax[s])
            S_Ymax[s] = v;
    }
    // Stored even when the normalized scale is chosen, so that GraphScale_Action can return to the
    // absolute scale without going through the curve again.
    S_YautoRange[s] = graph::getYrange(S_Ymax[s]);
    Label& unit = GraphText(side + 6);
    if (GraphScale(2 * side).Value()) {
        // Reflectance keeps a fixed axis of 0 to 1, so that two samples can be compared by eye; a
        // light gets a range fitted to its maximum.
        S_Yrange[s] = mode == 2 ? 1 : S_YautoRange[s];
        S_Ynorm[s] = 1;
        unit.SetText(mode == 2   ? QStringLiteral("Reflectance (0-1)")
                     : mode == 0 ? QStringLiteral("mW /nm /m2 /sr")
                     : mode == 1 ? QStringLiteral("mW /nm /m2")
                                 : QStringLiteral("mJ /nm /m2"));
    } else {
        S_Yrange[s] = 1;
        // A curve with no value above 0 is divided by 1.
        S_Ynorm[s] = S_Ymax[s] > 0 ? S_Ymax[s] : 1;
        unit.SetText(QStringLiteral("Normalized, Max=1"));
    }
    S_Ymag[s] = 1;
    // The patch back at rest where a magnification (or anything else) moved
    // it since the last reading placed it there; placing it where it stands
    // would look up its window offsets for nothing.
    RectangleShape& patch = GraphPatch(side + 2);
    const QWidget* patchWidget = patch.Widget();
    auto placed = [patchWidget] {
        return QRect(patchWidget->mapTo(patchWidget->window(), QPoint(0, 0)), patchWidget->size());
    };
    // An empty rectangle means no reading has placed the patch yet. The position is compared in
    // window coordinates, so a moved parent widget counts as a move too.
    if (patchAtRest_[s].isEmpty() || placed() != patchAtRest_[s]) {
        patch.SetTop(125);
        patch.SetHeight(17);
        patchAtRest_[s] = placed();
    }

    // 5: the plot points on the spectrum canvas.
    const int plotWidth = spCan().Width();
    // Only the x positions are set here. The y positions come from spectrumRecalc, which uses the
    // range, divisor and magnification set above.
    for (int k = 0; k < 36; ++k)
        GraphSpectrumCanvas[s][0][static_cast<size_t>(k)] = graph::PlotX(k, plotWidth);
    spectrumRecalc(side);

    // 6-7: the kind of reading; a light's photometry, CCT and rendering index.
    QString modeText, condition;
    // Cleared for each reading, or a reflectance or a good light taken after a dark one would
    // still be treated as dark.
    dark_[s] = false;
    if (mode == 2) {
        for (int i = 0; i < 4; ++i)
            if (MeasCondButton(i).Value())
                condition = QStringLiteral("M%1").arg(i);
        modeText = QStringLiteral("Reflectance (") + condition + QStringLiteral(")");
        GraphText(side + 4).SetText(QString());
    } else {
        modeText = mode == 0 ? QStringLiteral("Emission") : mode == 1 ? QStringLiteral("Ambient") : QStringLiteral("Flash");
        // spectrumVector still holds the reading here, so Y / kE2 is its luminous sum for 2
        // degrees.
        GV::spectrumCOMPvalues(QStringLiteral("E"), 2, QStringLiteral("XYZ"));
        const double Y = GV::XYZvector(1);
        const double ySum = Y / kE2;
        // The test is written as a negation so that not-a-number, which fails every comparison, is
        // caught as well. The light values of the side's previous reading are cleared with it, so
        // that the spectrum math cannot pick them up later.
        if (!(ySum > 0) || !std::isfinite(ySum)) {
            dark_[s] = true;
            GraphPhot[s] = 0;
            GraphCCT[s] = 0;
            GraphCRI[s] = 0;
            GraphCRIref[s].clear();
            Graph_XYZw2[s] = {};
            Graph_XYZw10[s] = {};
            Graph_K2[s] = 0;
            Graph_K10[s] = 0;
            GraphText(side + 4).SetText(graph::SummaryText(mode, 0, 0, QString(), QString(), false));
        } else {
            // The white point scaled to Y = 100. It is taken before the lines below write back
            // into XYZvector.
            for (int j = 0; j < 3; ++j)
                Graph_XYZw2[s][static_cast<size_t>(j)] = 100 * GV::XYZvector(j) / Y;
            // The flat spectrum of 1, with its sum of 10.685, would read 72.98 here.
            GraphPhot[s] = ySum * 6.83;
            // XYZ2xyY works on the shared XYZvector, so the scaled white is put there first; the
            // scaling does not change the chromaticity.
            for (int j = 0; j < 3; ++j)
                GV::XYZvector(j) = Graph_XYZw2[s][static_cast<size_t>(j)];
            GV::XYZ2xyY(u"E", 2);
            int cct = 0;
            double duv = 0;
            const bool found = GV::xy2CCT_NIST2013(GV::xyYvector, cct, duv);
            QString cri;
            if (mode == 0) {
                GraphCCT[s] = found ? cct : 0;
            } else {
                GraphCCT[s] = cct;
                GraphCRIref[s] = GV::CIE13CRI_5nm(cct, QStringLiteral("Auto"));
                GraphCRI[s] = GV::CRIvector(0);
                cri = GV::CRIvectorText(GV::CRIvector(0));
            }
            GraphText(side + 4).SetText(
                graph::SummaryText(mode, GraphPhot[s], GraphCCT[s], cri, GraphCRIref[s], mode != 0));
            // Multiplying by this factor brings the sum to 100: for the sum 10.685 it is 9.3586,
            // the same as kE2.
            Graph_K2[s] = 100 / ySum;
            // Goes with the rendering index, which is computed in just these modes. The 10 degree
            // integration below has to work on the reading itself.
            if (mode != 0)
                loadSpectrum(GraphSpectrum[s]);
            GV::spectrumCOMPvalues(QStringLiteral("E"), 10, QStringLiteral("XYZ"));
            const double Y10 = GV::XYZvector(1);
            const double ySum10 = Y10 / kE10;
            // A usable 2 degree sum does not guarantee a 10 degree one, so the division is guarded
            // again and the white and factor become 0.
            for (int j = 0; j < 3; ++j)
                Graph_XYZw10[s][static_cast<size_t>(j)] = ySum10 > 0 ? 100 * GV::XYZvector(j) / Y10 : 0;
            Graph_K10[s] = ySum10 > 0 ? 100 / ySum10 : 0;
        }
    }

    // 8: the colour data, and the L*a*b* under D50 with 2 degrees. The
    // illuminant menu's text is read once for the data and the patch.
    const QString illuminant = Graph_illSel().Text();
    // Flash joins Ambient here, so its colour data are scaled by its own K factors.
    const int kind = mode == 2 ? Reflectance : mode == 0 ? Emission : Ambient;
    computeSideData(side, kind, true, illuminant);
    if (kind != Reflectance && dark_[s]) {
        GraphSpaceData[3 * s + 2] = kNoValues;
    } else {
        // "EmiD50" is scaled by the k2_EmiTransfer that computeSideData has just set, so this has
        // to follow that call. The row is independent of the illuminant and observer menus.
        GV::spectrumCOMPvalues(kind == Reflectance ? QStringLiteral("D50") : QStringLiteral("EmiD50"), 2,
                         QStringLiteral("L*a*b*"));
        GraphSpaceData[3 * s + 2] = spaceValues();
    }

    // 9: title, status light, name.
    GraphText(side).SetText((side == 0 ? QStringLiteral("S1: ") : QStringLiteral("S2: ")) + modeText);
    setStatus(side, QColor(0x00, 0xFF, 0x00));
    TextField& name = GraphSampleName(side);
    name.SetText(graph::SuffixedName(name.Text(), mode == 2, condition));

    // 10: the rest of the window.
    updateFlags(side, false);
    // GRAPH_COMPcolor compares the whole word, so "Reflectance (M1)" is cut to "Reflectance". For
    // a dark light sideXYZ_ still holds older values, but the dark_ test there comes first and
    // they are not used.
    GRAPH_COMPcolor(side, modeText.contains(QLatin1String("Reflectance")) ? QStringLiteral("Reflectance") : modeText,
                    illuminant, &sideXYZ_[s]);
    GRAPH_DeltaE();
    spCan().Invalidate();
    // Runs before spectrumMath because the new title may rule out the chosen operation, in which
    // case "No operation" is selected instead.
    setMathOptions();
    spectrumMath();
    mathCan().Invalidate();
    Beep();
}

// ---- recomputations ----------------------------------------------------------------------

void Graph::GRAPH_COMP() {
    // Starts from the stored curves. The photometry, CCT and K factors are left alone, as they do
    // not depend on the illuminant, observer or space chosen.
    for (int side = 0; side < 2; ++side) {
        if (SideEmpty(side))
            continue;
        loadSpectrum(GraphSpectrum[static_cast<size_t>(side)]);
        const DataKind kind = kindOfTitle(GraphText(side).Text());
        computeSideData(side, kind, true);
        // A flash side is passed as "Ambient", which makes no difference because GRAPH_COMPcolor
        // treats both by the side's K factors.
        GRAPH_COMPcolor(side, kind == Reflectance ? QStringLiteral("Reflectance")
                              : kind == Emission  ? QStringLiteral("Emission")
                                                  : QStringLiteral("Ambient"));
    }
    GRAPH_DeltaE();
    spectrumMath();
}

void Graph::GRAPH_COMPcolor(int side, const QString& mode) { GRAPH_COMPcolor(side, mode, Graph_illSel().Text()); }

void Graph::GRAPH_COMPcolor(int side, const QString& mode, const QString& illuminant,
                            const std::array<double, 3>* integrated) {
    // Without `integrated` the side's spectrum has to be in spectrumVector already. With it, the
    // XYZ has to belong to the same illuminant and to the current observer.
    const size_t s = static_cast<size_t>(side);
    const bool light = mode != QLatin1String("Reflectance");
    QColor colour = kFieldGrey;
    graph::PatchMark mark{QString(), colour};
    // No patch colour for a light without a white, or without a display
    // transform (a profile the colour management refused): the patch stays grey.
    if (!(light && dark_[s]) && display.HasTransforms()) {
        // The factors are set again because GRAPH_RECOMPcolor comes here without computeSideData,
        // when they may still be those of the other side or of the math result.
        if (mode == QLatin1String("Emission")) {
            GV::k2_EmiTransfer = GV::i1_EmissionK2;
            GV::k10_EmiTransfer = GV::i1_EmissionK10;
        } else if (light) {
            GV::k2_EmiTransfer = Graph_K2[s];
            GV::k10_EmiTransfer = Graph_K10[s];
        }
        if (integrated) {
            // What spectrumCOMPvalues into "XYZ" leaves, without integrating
            // the spectrum again.
            for (int j = 0; j < 3; ++j) {
                GV::XYZvector(j) = (*integrated)[static_cast<size_t>(j)];
                GV::spaceVector(j) = GV::XYZvector(j);
            }
        } else {
            GV::spectrumCOMPvalues((light ? QStringLiteral("Emi") : QString()) + illuminant, Observer(),
                                   QStringLiteral("XYZ"));
        }
        // D50 is the white of the ICC connection space, so a colour under D50 goes to the display
        // transform without adaptation.
        if (illuminant != QLatin1String("D50"))
            GV::CAT_makeDisplay(display.ICCdisplayTransform, illuminant, Observer());
        // Read after the adaptation, so that the clip mark is judged on the colour actually sent
        // to the display.
        const double adaptedY = GV::XYZvector(1);
        GV::XYZ2RGBprime_Display(display.ICCdisplayTransform, display.ICCproofingTransform);
        colour = QColor(graph::DisplayLevel(GV::RGBprime(0)), graph::DisplayLevel(GV::RGBprime(1)),
                        graph::DisplayLevel(GV::RGBprime(2)));
        mark = graph::ClipMark(GV::CLIPstatus(3) == 1, adaptedY, colour);
    }
    GraphPatchColor[s] = colour;
    GraphPatchColor[s + 2] = colour;
    GraphPatch(side + 2).SetFillColor(colour);
    Graph_clip[s] = mark.mark;
    GraphClipColor[s] = mark.colour;
    PatchCanvas().Invalidate();
}

void Graph::GRAPH_DeltaE() {
    // With one side empty the difference box keeps its text.
    if (SideEmpty(0) || SideEmpty(1))
        return;
    // Rows 0 and 3 are the L*a*b* of the two sides under the chosen illuminant and observer, so
    // computeSideData has to have run for both.
    for (int j = 0; j < 3; ++j) {
        GV::DLxx(0, j) = GraphSpaceData[0][static_cast<size_t>(j)];
        GV::DLxx(1, j) = GraphSpaceData[3][static_cast<size_t>(j)];
    }
    double d = 0;
    // The cases follow the row order of the list, so a row added or moved there needs the same
    // change here. With any other index, such as no selection, the box is left as it is.
    switch (GraphDeltaSel().ListIndex()) {
    case 0: d = GV::CIELAB(); break;
    case 1: d = GV::CIE94(1, 1); break;
    case 2: d = GV::CIE94(2, 1); break;
    case 3: d = GV::CMC(2); break;
    case 4: d = GV::CMC(1); break;
    case 5: d = GV::CIEDE2000(); break;
    default: return;
    }
    GraphData(4).SetText(std::isfinite(d) ? text::Format(d, u"#.00") : kNA);
}

void Graph::GRAPH_RECOMPcolor() {
    // Renews the patches alone; the data boxes do not depend on the display transforms. An empty
    // side is recognised by a title with none of the four words.
    for (int side = 0; side < 2; ++side) {
        const QString title = GraphText(side).Text();
        QString word;
        for (const char* w : {"Emission", "Ambient", "Reflectance", "Flash"})
            if (title.contains(QLatin1String(w))) {
                word = QString::fromLatin1(w);
                break;
            }
        if (word.isEmpty())
            continue;
        loadSpectrum(GraphSpectrum[static_cast<size_t>(side)]);
        GRAPH_COMPcolor(side, word);
    }
    // Comes last because it loads the math result into spectrumVector in place of the side's
    // curve.
    spectrumMath();
}

// ---- curve positions and the scale radios -------------------------------------------------------

void Graph::spectrumRecalc(int curve) {
    if (curve == 0 || curve == 1) {
        const auto r = static_cast<size_t>(curve);
        GraphSpectrumCanvas[r][1] = graph::CurvePositions(
            GraphSpectrum[r], {spCan().Height(), S_Yrange[r], S_Yrange[r], S_Ynorm[r], S_Ymag[r], false, false});
    } else if (curve == 2) {
        // Operations 4 and 5 are the two differences, which can be negative, so their zero line
        // lies in the middle of the band.
        const bool twoSided = graphMath(4).Value() || graphMath(5).Value();
        const int H = mathCan().Height();
        GraphSpectrumCanvas[2][1] = graph::CurvePositions(
            GraphSpectrum[2], {H, S_Yrange[2], S_Yrange[2], S_Ynorm[2], S_Ymag[2], true, twoSided});
        // The reference shares the math result's axis and magnification; its
        // own divisor and range clip it.
        if (!twoSided && (graphMath(6).Value() || graphMath(7).Value()))
            GraphSpectrumCanvas[3][1] = graph::CurvePositions(
                GraphSpectrum[3], {H, S_Yrange[2], S_Yrange[3], S_Ynorm[3], S_Ymag[2], true, false});
    }
}


void Graph::GraphScale_Action(int k) {
    // The radios come in pairs, absolute then normalized: 0 and 1 for the first side, 2 and 3 for
    // the second, 4 and 5 for the math result. Radio 3 gives group 1, normalized.
    const int g = k / 2;
    const auto r = static_cast<size_t>(g);
    if (g < 2) {
        Label& unit = GraphText(g + 6);
        const QString title = GraphText(g).Text();
        if (k % 2 == 0) {
            if (SideEmpty(g)) {
                S_Yrange[r] = 1;
                GraphPatch(g + 2).SetFillColor(kFieldGrey);
                unit.SetText(QString());
            } else if (title.contains(QLatin1String("Emis"))) {
                S_Yrange[r] = S_YautoRange[r];
                unit.SetText(QStringLiteral("mW /nm /m2 /sr"));
            } else if (title.contains(QLatin1String("Amb"))) {
                S_Yrange[r] = S_YautoRange[r];
                unit.SetText(QStringLiteral("mW /nm /m2"));
            } else if (title.contains(QLatin1String("Flash"))) {
                S_Yrange[r] = S_YautoRange[r];
                unit.SetText(QStringLiteral("mJ /nm /m2"));
            } else {
                S_Yrange[r] = 1;
                unit.SetText(QStringLiteral("Reflectance (0-1)"));
            }
            S_Ynorm[r] = 1;
        } else {
            if (!SideEmpty(g))
                unit.SetText(QStringLiteral("Normalized, Max=1"));
            S_Yrange[r] = 1;
            // A maximum of 0.8 draws the value 0.4 at half height; a maximum of 0 divides by 1
            // instead.
            S_Ynorm[r] = S_Ymax[r] > 0 ? S_Ymax[r] : 1;
        }
    } else if (k == 4) {
        S_Yrange[2] = S_YautoRange[2];
        S_Ynorm[2] = 1;
        S_Yrange[3] = S_YautoRange[3];
        S_Ynorm[3] = 1;
    } else {
        S_Yrange[2] = 1;
        S_Ynorm[2] = S_Ymax[2] > 0 ? S_Ymax[2] : 1;
        S_Yrange[3] = 1;
        // The reference is divided by the maximum of the result, not by its own, so the two curves
        // keep their relative heights.
        S_Ynorm[3] = S_Ynorm[2];
    }
    // A new scale starts unmagnified, and the patch returns to its resting place with it.
    S_Ymag[r] = 1;
    GraphPatch(g + 2).SetTop(g < 2 ? 125 : 304);
    GraphPatch(g + 2).SetHeight(17);
    spectrumRecalc(g);
    (g < 2 ? spCan() : mathCan()).Invalidate();
}

void Graph::magnify(int g, bool up) {
    const auto i = static_cast<size_t>(g);
    const double m = S_Ymag[i];
    // The magnification stops at 10 going up and at 0.1 going down; a step beyond either end
    // changes neither curve nor patch.
    if (up ? m >= 10 : m <= 0.1)
        return;
    S_Ymag[i] = graph::MagnificationStep(m, graph::RangeMantissa(S_Yrange[i] / m), up);
    RectangleShape& patch = GraphPatch(g + 2);
    const double now = S_Ymag[i];
    // The patch grows by one pixel at each end per step, so its centre stays put: top 125 and
    // height 17 become 124 and 19, both centred on 133.5. Between 0.7 and 1.25 it is reset
    // outright, so steps that do not cancel out leave no offset.
    if (now < 0.7 || now > 1.25) {
        patch.SetTop(patch.Top() + (up ? -1 : 1));
        patch.SetHeight(patch.Height() + (up ? 2 : -2));
    } else {
        patch.SetTop(g < 2 ? 125 : 304);
        patch.SetHeight(17);
    }
    spectrumRecalc(g);
    (g < 2 ? spCan() : mathCan()).Invalidate();
}

// ---- the colour-space list and the copies ------------------------------------------------------

void Graph::GraphList_Change() {
    for (int side = 0; side < 2; ++side) {
        if (SideEmpty(side))
            continue;
        loadSpectrum(GraphSpectrum[static_cast<size_t>(side)]);
        // Only the list-space box and row are renewed. The colour difference uses the L*a*b* rows,
        // which this leaves unchanged, so it is not computed again.
        computeSideData(side, kindOfTitle(GraphText(side).Text()), false);
    }
    spectrumMath();
}

bool Graph::GraphData_ConstructContextualMenu(int index, MenuItem& base, int, int) {
    // Boxes 0 to 3 belong to the sides, two each; the difference and the reference name in boxes 4
    // and 5 get no copy entry.
    if (index >= 0 && index <= 3 && !SideEmpty(index / 2)) {
        const QString side = index < 2 ? QStringLiteral("Copy S1 data: ") : QStringLiteral("Copy S2 data: ");
        base.Append(side + (index % 2 == 0 ? QStringLiteral("L*a*b*") : GraphList().Text()));
    }
    return true;
}

bool Graph::GraphData_ContextualMenuAction(int index, const MenuItem&) {
    // Maps a data box to its row in GraphSpaceData. Rows 2 and 5, the D50 values, have no box and
    // are skipped, so box 2 copies row 3.
    static const int rows[] = {0, 1, 3, 4};
    if (index < 0 || index > 3)
        return false;
    const auto& values = GraphSpaceData[static_cast<size_t>(rows[index])];
    platform::Clipboard::get().SetText(
        graph::CopyText(values, index % 2 == 0 ? QStringLiteral("L*a*b*") : GraphList().Text()));
    return false;
}

}  // namespace tools
