// The Density window's test computation and recomputation over its
// controls, the colour-managed patch colours, the patch view and the
// display profile under the window.

#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "colour/text_format.h"
#include "framework/fonts.h"
#include "shell/display_colours.h"
#include "tools/density/density_display.h"
#include "tools/density/density_window.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace GV = GlobalVariables;

namespace tools {

// ---- the test computation ---------------------------------------------------------------

density::CompInputs Density::compInputs(bool m3) {
    // Takes the settings of one computation from the controls at the moment of the call, so the
    // calculation itself needs no access to the window.
    density::CompInputs in;
    // The number is the condition index under which fileReading stored the spectra: 3 for M3,
    // otherwise the radio that is on, and M0 if none is.
    in.condition = 0;
    if (m3)
        in.condition = 3;
    else
        for (int i = 0; i < 3; ++i)
            if (MeasCondButton(i).Value())
                in.condition = i;
    // Asks whether the box is enabled, not whether it is ticked: enabled means that two finished
    // slots exist. The tick decides only about the display.
    in.averaging = D_showAvg().Enabled();
    in.absolute = D_WBASEsel(0).Value();
    in.formula = D_EqSel().ListIndex();
    in.nFactor = D_nFactor;
    return in;
}

void Density::comp(bool m3, int test, int slot) {
    density::CompInputs in = compInputs(m3);
    // Yule-Nielsen takes the n factor the field shows, and keeps it.
    if (test == 1 && in.formula == 1) {
        D_nFactor = nFactorOfBox();
        // The inputs were filled with the old factor above, so they have to be brought up to date
        // too.
        in.nFactor = D_nFactor;
    }
    density::ComputeTest(family(m3), spectra, in, test, slot);
}

void Density::D_COMP(int test, int slot) { comp(false, test, slot); }
void Density::DM3_COMP(int test, int slot) { comp(true, test, slot); }

void Density::D_COMPcolor(int test, int slot, int patch, const std::array<double, 36>& spectrum) {
    // The spectrum stays in the shared vector after the call, and XYZ is computed even when no
    // colour can be made from it.
    for (int i = 0; i < 36; ++i)
        GV::spectrumVector(i) = spectrum[static_cast<size_t>(i)];
    GV::spectrumCOMP(QStringLiteral("D50"), 2, QStringLiteral("XYZ"));
    // Without transforms (a profile the colour management refuses) the
    // patch keeps the colour it has.
    if (!displayColours.HasTransforms())
        return;
    GV::XYZ2RGBprime_Display(displayColours.ICCdisplayTransform, displayColours.ICCproofingTransform);
    // Rounds first and limits afterwards, so 255.6 becomes 256 and then 255, and a negative value
    // becomes 0.
    auto level = [](double v) { return std::clamp(text::RoundToInt32(v), 0, 255); };
    const QColor c(level(GV::RGBprime(0)), level(GV::RGBprime(1)), level(GV::RGBprime(2)));
    patches.color(test, slot, patch) = c;
    // A clipped colour gets a mark, in a colour chosen from the Y value of the patch. Otherwise
    // the text is emptied, so that no mark from an earlier reading remains.
    if (GV::CLIPstatus(3) == 1) {
        patches.clip(test, slot, patch) = QStringLiteral(" ! ");
        patches.clipColor(test, slot, patch) = density::ClipMarkColour(GV::XYZvector(1));
    } else {
        patches.clip(test, slot, patch).clear();
        patches.clipColor(test, slot, patch) = c;
    }
}

void Density::recomp(bool m3, bool updateColors) {
    // Recomputes the whole family from the stored spectra and displays it, as needed after a
    // change that affects every slot.
    density::RecompInputs in;
    in.comp = compInputs(m3);
    if (D_EqSel().ListIndex() == 1) {
        // As the test computation does before each Yule-Nielsen step.
        D_nFactor = nFactorOfBox();
        in.comp.nFactor = D_nFactor;
    }
    in.status = density::StatusName(densitySelect().Text());
    // The green light is the record that the paper has been measured; D_PAPERinput sets it.
    in.paperMeasured = D_PAPERstatus().FillColor() == QColor(0, 255, 0);
    // Stays empty when the colours are to be kept, so no patch colour is touched then.
    density::PatchColourFn colour;
    if (updateColors)
        colour = [this](int test, int slot, int patch, const std::array<double, 36>& s) {
            D_COMPcolor(test, slot, patch, s);
        };
    density::RecomputeFamily(family(m3), spectra, in, colour);
    display(m3);
}

void Density::D_RECOMP(bool updateColors) { recomp(false, updateColors); }
void Density::DM3_RECOMP(bool updateColors) { recomp(true, updateColors); }

// ---- the results display ---------------------------------------------------------------------

density::DisplayOptions Density::displayOptions(bool m3) const {
    density::DisplayOptions o;
    o.test = D_test;
    o.meas = D_meas;
    o.showAvg = D_showAvg().Value();
    o.showRef = D_showRef().Value();
    o.absolute = D_WBASEsel(0).Value();
    o.paper = D_WBASEsel(1).Value();
    o.paperGreen = D_PAPERstatus().FillColor() == QColor(0, 255, 0);
    o.autoFilter = densityFilterMode(0).Value();
    o.showAll = densityShowAll().Value();
    for (int i = 0; i < 4; ++i)
        o.picked[static_cast<size_t>(i)] = D_CMYKsel(i).Value();
    o.formula = D_EqSel().ListIndex();
    o.densityValid = i1_densityValid;
    o.m3 = m3;
    return o;
}

void Density::display(bool m3) {
    // What to show is decided in ResultsDisplay; the rest only carries it into the controls.
    const density::DisplayScreen s = density::ResultsDisplay(family(m3), displayOptions(m3));
    framework::ListBox& list = D_listbox();
    list.SetHeading(0, s.heading0);
    list.SetItalic(s.italic);
    for (int i = 0; i < 4; ++i) {
        D_measText(i).SetItalic(s.italic);
        densityData(i).SetItalic(s.italic);
    }
    // Column 0 keeps its channel letter, so list column c takes cell c - 1. A cell without a value
    // leaves the old text standing.
    for (int r = 0; r < 4; ++r)
        for (int c = 1; c <= 4; ++c)
            if (const auto& t = s.cells[static_cast<size_t>(r)][static_cast<size_t>(c - 1)])
                list.SetCell(r, c, *t);
    for (int i = 0; i < 4; ++i)
        if (const auto& t = s.fields[static_cast<size_t>(i)])
            densityData(i).SetText(*t);
    // The light of the last display goes out, the displayed channel's is lit.
    densityStatus(lastDensityStatus).SetVisible(false);
    framework::Oval& light = densityStatus(s.channel);
    light.SetFillColor(s.green ? QColor(0, 255, 0) : QColor(255, 0, 0));
    light.SetVisible(true);
    // Remembered for the next display and for the measuring code, which turns this light red when
    // its result is out of date.
    lastDensityStatus = s.channel;
    PatchCanvas().Invalidate();
}

void Density::D_Display() { display(false); }
void Density::DM3_Display() { display(true); }

// ---- the patch view ------------------------------------------------------------------------

int Density::PatchCount(int test) {
    const int n = density::PatchesOf(test);
    // Never less than 1: with a count of 0 the canvas would shrink to a width of 1.
    return n > 0 ? n : 1;
}

int Density::fitPatchCanvas() {
    const int n = PatchCount(D_test);
    framework::Canvas& canvas = PatchCanvas();
    // Boxes are 91 wide but 90 apart, so neighbours share a column: three patches need 271. The
    // width is set only when it differs, since this runs in every paint and a resize would ask for
    // another.
    if (canvas.Width() != 90 * (n - 1) + 91)
        canvas.SetWidth(90 * (n - 1) + 91);
    return n;
}

void Density::PatchCanvas_Paint(QPainter& g) {
    const int n = fitPatchCanvas();
    framework::Canvas& canvas = PatchCanvas();
    const int W = canvas.Width(), H = canvas.Height();
    // Drawn into a picture first and copied in one step. The inner block ends the painter on the
    // picture before the picture is used.
    QImage picture(W, H, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing, false);
        // Keeps a test number outside 0 to 4 away from the status table; its box is painted grey
        // like an unmeasured one.
        const bool inRange = D_test >= 0 && D_test <= 4;
        for (int i = 0; i < n; ++i) {
            const bool measured = inRange && Shown().testStatus(D_test, D_meas, i);
            const QRect box(90 * i, 0, 91, 70);
            if (measured) {
                p.fillRect(box, patches.color(D_test, D_meas, i));
                p.setFont(framework::ProgramFont(QStringLiteral("SmallSystem")));
                p.setPen(patches.clipColor(D_test, D_meas, i));
                p.drawText(90 * i + 4, 65, patches.clip(D_test, D_meas, i));
            } else {
                p.fillRect(box, QColor(0xE1, 0xE1, 0xE1));
            }
            if (i > 0) {
                p.setPen(QColor(0, 0, 0));
                // The divider leaves the middle half open: at a height of 70 it runs from 0 to
                // 17.5 and from 52.5 to 70.
                p.drawLine(QLineF(90 * i, 0, 90 * i, H / 4.0));
                p.drawLine(QLineF(90 * i, H - H / 4.0, 90 * i, H));
            }
        }
        p.setPen(QColor(0, 0, 0));
        p.setBrush(Qt::NoBrush);
        // A pen one pixel wide draws the right and bottom edge just outside the given size, hence
        // the 1 less.
        p.drawRect(0, 0, W - 1, H - 1);
    }
    g.drawImage(0, 0, picture);
}

// ---- the display profile ---------------------------------------------------------------------

void Density::setPatchHelpTag() {
    PatchCanvas().SetHelpTag(displayColours.HelpTag());
}

bool Density::DisplayProfileChanged() {
    // Moves while the window is built are its placing; the opening reads the profile itself.
    if (!Constructed())
        return false;
    // False ends the call here, so transforms and patch colours stay as they are.
    if (!displayColours.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height()))
        return false;
    setPatchHelpTag();
    // The transforms must be rebuilt before the recomputation, which passes every patch colour
    // through them.
    ICCdisplayTransform_create();
    recomp(DM3_mode, true);
    return true;
}

void Density::ICCdisplayTransform_create() { displayColours.BuildTransforms(); }

}  // namespace tools
