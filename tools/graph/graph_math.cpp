// The spectrum arithmetic of the Graph window: the operations the two
// samples allow (setMathOptions), the controls of the chosen operation
// (graphMath_Action), the product's white-adapted or unadapted colour
// ("W adapt."), the reference illuminant of the "vs Illum." operations
// (GRAPH_PlanckD) and the result with its scale, points, read-outs, colour
// and colour data (spectrumMath).
//
// A result that is a light without a luminous sum above 0 (equal spectra
// subtracted, a reference of 0 K, a product under a light without a white)
// has nothing to be normalised by: its read-outs and colour data read
// "N.A." and its patch stays grey.

#include "colour/adaptation.h"
#include "colour/display_colour.h"
#include "colour/global_variables.h"
#include "colour/reference_illuminant.h"
#include "colour/spectral.h"
#include "colour/text_format.h"
#include "tools/graph/graph_rules.h"
#include "tools/graph/graph_window.h"

#include <cmath>
#include <limits>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

constexpr double kE2 = 9.3586471387;
constexpr double kE10 = 8.5733880016;
const QColor kGreyPatch(225, 225, 225);
const QString kNA = QStringLiteral("N.A.");
const QString kCRLF = QStringLiteral("\r\n");

// 6.83 x the luminous sum of spectrumVector is its photometric value.
double luminousSum() {
    GV::spectrumCOMPvalues(QStringLiteral("E"), 2, QStringLiteral("XYZ"));
    return GV::XYZvector(1) / kE2;
}

bool usable(double sum) { return sum > 0 && std::isfinite(sum); }

// The curve point of a value that is not a number lies on the baseline.
int pixel(double y, int baseline) { return std::isfinite(y) ? text::TruncToInt32(y) : baseline; }

}  // namespace

// ---- the reference illuminant ---------------------------------------------------------

QString graph::PlanckD(int cct, const QString& name, bool* made) {
    static const std::pair<const char*, int> kNamed[] = {{"2856 K", 2856}, {"3200 K", 3200}, {"3500 K", 3500},
                                                        {"4100 K", 4100}, {"4700 K", 4700}, {"5000 K", 5000},
                                                        {"D50", 5000},    {"D55", 5500},    {"D65", 6500},
                                                        {"D75", 7500}};
    double refCCT = -1;
    QString refName;
    for (const auto& [n, t] : kNamed)
        if (name == QLatin1String(n)) {
            refCCT = t;
            refName = name;
        }
    if (refCCT < 0) {
        if (cct <= 3950) {
            refCCT = text::RoundToInt32(cct / 50.0) * 50.0;
            refName = text::Format(refCCT, u"#") + QStringLiteral(" K");
        } else {
            refCCT = text::RoundToInt32(cct / 100.0) * 100.0;
            refName = QStringLiteral("D") + text::Format(refCCT / 100, u"#");
        }
    }
    if (refName.startsWith(QLatin1Char('D'))) {
        const GV::DaylightCoefficients d = GV::DaylightAt(refCCT);
        GV::xyYvector(0) = d.x;
        GV::xyYvector(1) = d.y;
        GV::xyYvector(2) = 100;
        GV::xyY2XYZ();
        GV::DaylightSpectrum10nm(d, GV::spectrumVector);
    } else {
        for (int k = 0; k < 36; ++k) {
            GV::spectrumVector(k) = GV::PlanckRadiance(380 + 10 * k, refCCT);
        }
    }
    // A temperature of 0 K (an "Auto" light without a CCT) leaves nothing to
    // scale: the reference is 0 everywhere.
    bool ok = true;
    for (int k = 0; k < 36; ++k)
        ok = ok && std::isfinite(GV::spectrumVector(k));
    const double sum = ok ? luminousSum() : 0;
    ok = ok && usable(sum);
    const double factor = ok ? 1 / (sum * 6.83) : 0;
    for (int k = 0; k < 36; ++k)
        GV::spectrumVector(k) = ok ? GV::spectrumVector(k) * factor : 0;
    if (made)
        *made = ok;
    return refName;
}

QString Graph::GRAPH_PlanckD(int cct, const QString& name) { return graph::PlanckD(cct, name); }

// ---- the operations' availability and controls -------------------------------------------

void Graph::setMathOptions() {
    // Switching the selected operation off selects "No operation", whose
    // action clears the math read-outs (the kit raises it on the change).
    auto off = [this](int i) {
        if (graphMath(i).Value())
            graphMath(0).SetValue(true);
        graphMath(i).SetEnabled(false);
    };
    auto on = [this](int i) { graphMath(i).SetEnabled(true); };
    const QString t0 = GraphText(0).Text(), t1 = GraphText(1).Text();
    // The words are searched as UTF-16, as the titles hold them (a Latin-1
    // word is widened on every search).
    auto light = [](const QString& t) { return t.contains(u"Amb") || t.contains(u"Flash"); };
    light(t0) ? on(6) : off(6);
    light(t1) ? on(7) : off(7);
    if (SideEmpty(0) || SideEmpty(1)) {
        for (int i = 1; i <= 5; ++i)
            off(i);
        return;
    }
    auto both = [&](const char16_t* w) { return t0.contains(QStringView(w)) && t1.contains(QStringView(w)); };
    const bool r0 = t0.contains(u"Refl"), r1 = t1.contains(u"Refl");
    if (both(u"Emis") || both(u"Amb") || both(u"Flash") || both(u"Refl")) {
        off(1);
        for (int i = 2; i <= 5; ++i)
            on(i);
    } else if (r0 != r1) {
        on(1);
        for (int i = 2; i <= 5; ++i)
            off(i);
    } else {
        for (int i = 1; i <= 5; ++i)
            off(i);
    }
}

void Graph::graphMath_Action(int i) {
    Graph_clip[5].clear();
    GraphScaleGroup3().SetEnabled(i != 0);
    GraphMathAdapt().SetVisible(i == 1);
    if (i <= 5)
        GraphText(10).SetText(QString());
    if (i == 0 || i >= 6)
        GraphText(10).SetVisible(true);
    else if (i == 1)
        GraphText(10).SetVisible(false);
    GraphGenText(3).SetVisible(i >= 6);
    Graph_vsSel().SetVisible(i >= 6);
    if (i <= 5)
        GraphData(5).SetVisible(false);
    if (i == 0) {
        GraphText(9).SetText(QString());
        GraphPatch(4).SetTop(304);
        GraphPatch(4).SetHeight(17);
    }
    if (i == 0 || i >= 6)
        GraphPatch(4).SetFillColor(kGreyPatch);
    // The reference choice is made again: selecting its row anew would be no
    // change to the kit, so its handler is called.
    if (i >= 6)
        Graph_vsSel_Change();
    spectrumMath();
    mathCan().Invalidate();
    Self()->update();
}

void Graph::GraphMathAdapt_Action() {
    // A product without a colour (no display transforms, a light without a
    // white) keeps its grey patch.
    const size_t row = GraphMathAdapt().Value() ? 0 : 1;
    for (int i = 0; i < 4; ++i)
        GV::CLIPstatus(i) = GraphMathClip[row][static_cast<size_t>(i)];
    for (int i = 0; i < 3; ++i)
        GV::RGBprime(i) = GraphMathRGB[row][static_cast<size_t>(i)];
    if (row == 0) {
        GraphText(9).SetText(QString());
    } else {
        const int s = GraphText(0).Text().contains(QLatin1String("Reflectance")) ? 1 : 0;
        GraphText(9).SetText(GraphMathData[0] == kNA ? kNA : mathLightText(GraphText(s).Text(), GraphPhot[2]));
    }
    if (mathColoured_) {
        const QColor colour(graph::DisplayLevel(GV::RGBprime(0)), graph::DisplayLevel(GV::RGBprime(1)),
                            graph::DisplayLevel(GV::RGBprime(2)));
        setMathPatch(colour, GV::CLIPstatus(3) == 1, GV::XYZvector(1));
    }
    PatchCanvas().Invalidate();
}

QString Graph::mathLightText(const QString& lightTitle, double phot) {
    const QString v = graph::PhotometricText(phot);
    if (lightTitle.contains(QLatin1String("Amb")))
        return v + QStringLiteral(" lux");
    if (lightTitle.contains(QLatin1String("Flash")))
        return v + kCRLF + QStringLiteral("lux-sec");
    return v + kCRLF + QStringLiteral("cd/m2");
}

void Graph::setMathPatch(const QColor& colour, bool outOfGamut, double adaptedY) {
    const graph::PatchMark mark = graph::ClipMark(outOfGamut, adaptedY, colour);
    GraphPatchColor[5] = colour;
    GraphPatchColor[4] = colour;
    GraphPatch(4).SetFillColor(colour);
    GraphClipColor[5] = mark.colour;
    Graph_clip[5] = mark.mark;
}

// ---- the result ----------------------------------------------------------------------------

void Graph::spectrumMath() {
    int op = 0;
    for (int i = 7; i >= 0; --i)
        if (graphMath(i).Value())
            op = i;
    const int obs = Observer();
    if (op == 0) {
        PatchCanvas().Invalidate();
        return;
    }
    const QString t0 = GraphText(0).Text(), t1 = GraphText(1).Text();
    const QString ill = Graph_illSel().Text();
    // Whether the result has a luminous sum to be normalised by.
    bool light = mathSpectrum(op);
    const bool coloured = mathColour(op, obs, t0, ill, light);

    // The patch of the result (not for the "vs Illum." operations).
    if (op <= 5) {
        mathColoured_ = coloured;
        if (coloured) {
            const QColor colour(graph::DisplayLevel(GV::RGBprime(0)), graph::DisplayLevel(GV::RGBprime(1)),
                                graph::DisplayLevel(GV::RGBprime(2)));
            setMathPatch(colour, GV::CLIPstatus(3) == 1, GV::XYZvector(1));
        } else {
            setMathPatch(kGreyPatch, false, 0);
        }
    }

    // The colour data of the result; a reflectance result is always defined.
    const bool reflectances = t0.contains(QLatin1String("Refl")) && t1.contains(QLatin1String("Refl"));
    mathColourData(reflectances || light, reflectances, ill, obs);
    mathAxis(op);
    mathCurve(op);
    PatchCanvas().Invalidate();
}

// The result spectrum (row 2; the light of a "vs Illum." operation in row 3)
// and the working spectrum of the colorimetry. False when a "vs Illum."
// result has no light to compare with.
bool Graph::mathSpectrum(int op) {
    auto& row2 = GraphSpectrum[2];
    auto& row3 = GraphSpectrum[3];
    bool light = true;
    if (op <= 5) {
        S_Ymax[2] = 0;
        for (size_t k = 0; k < 36; ++k) {
            const double a = GraphSpectrum[0][k], b = GraphSpectrum[1][k];
            double v = 0;
            switch (op) {
            case 1: v = a < 0 || b < 0 ? 0 : a * b; break;
            case 2: v = a + b; break;
            case 3: v = (a + b) / 2; break;
            case 4: v = a - b; break;
            default: v = b - a; break;
            }
            row2[k] = v;
            if (op == 1) {
                if (!(a < 0 || b < 0) && v > S_Ymax[2])
                    S_Ymax[2] = v;
            } else if (op <= 3) {
                GV::spectrumVector(static_cast<int>(k)) = v;
                if (v > S_Ymax[2])
                    S_Ymax[2] = v;
            } else {
                GV::spectrumVector(static_cast<int>(k)) = v >= 0 ? v : 0;
                if (std::fabs(v) > S_Ymax[2])
                    S_Ymax[2] = std::fabs(v);
            }
        }
    } else {
        const auto s = static_cast<size_t>(op - 6);
        S_Ymax[2] = S_Ymax[s];
        S_Ymax[3] = 0;
        GraphCCT[2] = GraphCCT[s];
        bool made = false;
        GraphData(5).SetText(graph::PlanckD(GraphCCT[2], Graph_vsSel().Text(), &made));
        GraphPhot[2] = GraphPhot[s];
        for (size_t k = 0; k < 36; ++k) {
            row2[k] = GraphSpectrum[s][k];
            row3[k] = GV::spectrumVector(static_cast<int>(k)) * GraphPhot[s];
            GV::spectrumVector(static_cast<int>(k)) = row3[k];
            if (row3[k] > S_Ymax[3])
                S_Ymax[3] = row3[k];
        }
        light = made;
        if (!made) {
            GraphText(9).SetText(kNA);
            GraphText(10).SetText(kNA);
        } else {
            const QString v = graph::PhotometricText(GraphPhot[2]);
            const QString c = text::Format(GraphCCT[2], u"#");
            if (GraphText(static_cast<int>(s)).Text().contains(QLatin1String("Amb"))) {
                GraphText(9).SetText(v + QStringLiteral(" lux") + kCRLF + c + QStringLiteral(" K"));
                GraphText(10).SetText(v + QStringLiteral(" lux"));
            } else {
                GraphText(9).SetText(v + kCRLF + QStringLiteral("lux-sec") + kCRLF + c + QStringLiteral(" K"));
                GraphText(10).SetText(v + kCRLF + QStringLiteral("lux-sec"));
            }
        }
    }
    return light;
}

// The colour of the result in the display's terms; true when it has one.
// `light` turns false where the result has no usable luminous sum.
bool Graph::mathColour(int op, int obs, const QString& t0, const QString& ill, bool& light) {
    const auto& row2 = GraphSpectrum[2];
    const bool transforms = display.HasTransforms();
    bool coloured = false;
    if (op == 1) {
        const int s = t0.contains(QLatin1String("Refl")) ? 1 : 0;
        const auto ls = static_cast<size_t>(s), rs = static_cast<size_t>(1 - s);
        light = !dark_[ls];
        for (int k = 0; k < 36; ++k) {
            GV::spectrumVector(k) = GraphSpectrum[rs][static_cast<size_t>(k)];
            GV::spectrumVectorAmb(k) = GraphSpectrum[ls][static_cast<size_t>(k)];
        }
        if (obs == 10)
            GV::k10_AmbTransfer = Graph_K10[ls];
        else
            GV::k2_AmbTransfer = Graph_K2[ls];
        if (light && transforms) {
            GV::spectrumCOMPvalues(QStringLiteral("Amb"), obs, QStringLiteral("XYZ"));
            for (int i = 0; i < 3; ++i) {
                if (obs == 2)
                    GV::XYZw2_AmbTransfer(i) = Graph_XYZw2[ls][static_cast<size_t>(i)];
                else
                    GV::XYZw10_AmbTransfer(i) = Graph_XYZw10[ls][static_cast<size_t>(i)];
            }
            GV::CAT_makeDisplay(display.ICCdisplayTransform, QStringLiteral("Amb"), obs);
            GV::XYZ2RGBprime_Display(display.ICCdisplayTransform, display.ICCproofingTransform);
            for (int i = 0; i < 4; ++i)
                GraphMathClip[0][static_cast<size_t>(i)] = static_cast<int>(GV::CLIPstatus(i));
            for (int i = 0; i < 3; ++i)
                GraphMathRGB[0][static_cast<size_t>(i)] = text::TruncToInt32(GV::RGBprime(i));
        }
        for (int k = 0; k < 36; ++k)
            GV::spectrumVector(k) = row2[static_cast<size_t>(k)];
        const QString lt = GraphText(s).Text();
        GraphPhot[2] = 6.83 * luminousSum();
        GraphText(9).SetText(light ? mathLightText(lt, GraphPhot[2]) : kNA);
        if (lt.contains(QLatin1String("Amb")) || lt.contains(QLatin1String("Flash"))) {
            GV::k2_EmiTransfer = Graph_K2[ls];
            GV::k10_EmiTransfer = Graph_K10[ls];
        } else {
            GV::k2_EmiTransfer = GV::i1_EmissionK2;
            GV::k10_EmiTransfer = GV::i1_EmissionK10;
        }
        if (light && transforms) {
            GV::spectrumCOMPvalues(QStringLiteral("Emi") + ill, obs, QStringLiteral("XYZ"));
            if (ill != QLatin1String("D50"))
                GV::CAT_makeDisplay(display.ICCdisplayTransform, ill, obs);
            GV::XYZ2RGBprime_Display(display.ICCdisplayTransform, display.ICCproofingTransform);
            for (int i = 0; i < 4; ++i)
                GraphMathClip[1][static_cast<size_t>(i)] = static_cast<int>(GV::CLIPstatus(i));
            for (int i = 0; i < 3; ++i)
                GraphMathRGB[1][static_cast<size_t>(i)] = text::TruncToInt32(GV::RGBprime(i));
            const size_t row = GraphMathAdapt().Value() ? 0 : 1;
            for (int i = 0; i < 4; ++i)
                GV::CLIPstatus(i) = GraphMathClip[row][static_cast<size_t>(i)];
            for (int i = 0; i < 3; ++i)
                GV::RGBprime(i) = GraphMathRGB[row][static_cast<size_t>(i)];
            coloured = true;
        }
        if (GraphMathAdapt().Value())
            GraphText(9).SetText(QString());
    } else if (op <= 5) {
        if (t0.contains(QLatin1String("Reflectance"))) {
            GraphText(9).SetText(QString());
            if (transforms) {
                GV::spectrumCOMPvalues(ill, obs, QStringLiteral("XYZ"));
                coloured = true;
            }
        } else {
            const double L = luminousSum();
            light = usable(L);
            GraphPhot[2] = light ? 6.83 * L : 0;
            QString readout = kNA;
            if (light) {
                const bool ambOrFlash = t0.contains(QLatin1String("Amb")) || t0.contains(QLatin1String("Flash"));
                readout = mathLightText(t0, GraphPhot[2]);
                GV::k2_EmiTransfer = ambOrFlash ? 100 / L : GV::i1_EmissionK2;
                if (ambOrFlash) {
                    GV::spectrumCOMPvalues(QStringLiteral("E"), 10, QStringLiteral("XYZ"));
                    const double L10 = GV::XYZvector(1) / kE10;
                    light = usable(L10);
                    GV::k10_EmiTransfer = light ? 100 / L10 : 0;
                } else {
                    GV::k10_EmiTransfer = GV::i1_EmissionK10;
                }
            }
            GraphText(9).SetText(light ? readout : kNA);
            if (light && transforms) {
                GV::spectrumCOMPvalues(QStringLiteral("Emi") + ill, obs, QStringLiteral("XYZ"));
                coloured = true;
            }
        }
        if (coloured) {
            if (ill != QLatin1String("D50"))
                GV::CAT_makeDisplay(display.ICCdisplayTransform, ill, obs);
            GV::XYZ2RGBprime_Display(display.ICCdisplayTransform, display.ICCproofingTransform);
        }
    } else if (light) {
        const double L = luminousSum();
        light = usable(L);
        GraphPhot[2] = light ? 6.83 * L : 0;
        if (light) {
            GV::k2_EmiTransfer = 100 / L;
            GV::spectrumCOMPvalues(QStringLiteral("E"), 10, QStringLiteral("XYZ"));
            const double L10 = GV::XYZvector(1) / kE10;
            light = usable(L10);
            GV::k10_EmiTransfer = light ? 100 / L10 : 0;
        }
    }
    return coloured;
}

// The L*a*b*, list-space and D50 data of the result, or "N.A." where it is
// not `defined`.
void Graph::mathColourData(bool defined, bool reflectances, const QString& ill, int obs) {
    if (defined) {
        const QString prefix = reflectances ? QString() : QStringLiteral("Emi");
        GraphMathData[0] = GV::spectrumCOMP(prefix + ill, obs, QStringLiteral("L*a*b*"));
        for (int i = 0; i < 3; ++i)
            GraphSpaceData[6][static_cast<size_t>(i)] = GV::spaceVector(i);
        GraphMathData[1] = GV::spectrumCOMP(prefix + ill, obs, GraphList().Text());
        for (int i = 0; i < 3; ++i)
            GraphSpaceData[7][static_cast<size_t>(i)] = GV::spaceVector(i);
        GV::spectrumCOMPvalues(prefix + QStringLiteral("D50"), 2, QStringLiteral("L*a*b*"));
        for (int i = 0; i < 3; ++i)
            GraphSpaceData[8][static_cast<size_t>(i)] = GV::spaceVector(i);
    } else {
        GraphMathData[0] = GraphMathData[1] = kNA;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        for (size_t r = 6; r <= 8; ++r)
            GraphSpaceData[r] = {nan, nan, nan};
    }
}

// The value axis of the result: a result whose largest value is 0 gets
// range 1 and divisor 1.
void Graph::mathAxis(int op) {
    S_YautoRange[2] = graph::getYrange(S_Ymax[2]);
    if (GraphScale(4).Value()) {
        S_Yrange[2] = S_YautoRange[2];
        S_Ynorm[2] = 1;
    } else {
        S_Yrange[2] = 1;
        S_Ynorm[2] = S_Ymax[2] > 0 && std::isfinite(S_Ymax[2]) ? S_Ymax[2] : 1;
    }
    S_Ymag[2] = 1;
    GraphPatch(4).SetTop(304);
    GraphPatch(4).SetHeight(17);
    if (op >= 6) {
        S_YautoRange[3] = S_YautoRange[2];
        S_Yrange[3] = S_Yrange[2];
        S_Ynorm[3] = S_Ynorm[2];
    }
}

// The curve points of the result on the math band, not limited at the top.
void Graph::mathCurve(int op) {
    const auto& row2 = GraphSpectrum[2];
    const auto& row3 = GraphSpectrum[3];
    const int W = mathCan().Width(), H = mathCan().Height();
    const int base = H + 295;
    for (int k = 0; k < 36; ++k) {
        const int x = graph::PlotX(k, W);
        GraphSpectrumCanvas[2][0][static_cast<size_t>(k)] = x;
        GraphSpectrumCanvas[3][0][static_cast<size_t>(k)] = x;
    }
    const double mag = S_Ymag[2];
    if (op == 4 || op == 5) {
        const double yStep = (H - 30) / (2 * S_Yrange[2]);
        const int zeroY = text::TruncToInt32(325 + (H - 30) / 2.0);
        for (size_t k = 0; k < 36; ++k)
            GraphSpectrumCanvas[2][1][k] = pixel(zeroY - row2[k] * yStep * mag / S_Ynorm[2], zeroY);
    } else {
        const double yStep = (H - 30) / S_Yrange[2];
        for (size_t k = 0; k < 36; ++k)
            GraphSpectrumCanvas[2][1][k] = row2[k] < 0 ? base : pixel(base - row2[k] * yStep * mag / S_Ynorm[2], base);
        if (op >= 6)
            for (size_t k = 0; k < 36; ++k)
                GraphSpectrumCanvas[3][1][k] =
                    row3[k] < 0 ? base : pixel(base - row3[k] * yStep * mag / S_Ynorm[3], base);
    }
}

}  // namespace tools
