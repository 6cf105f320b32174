// The fluorescence check's colour-managed patches: each colour row's XYZ
// adapted to D50 and passed through the window's display and proofing
// transforms, the out-of-gamut marks, the canvas that shows the eight
// patches, and the check that keeps the transforms matched to the monitor
// under the window.

#include "colour/adaptation.h"
#include "colour/display_colour.h"
#include "colour/global_variables.h"
#include "shell/display_colours.h"
#include "tools/dodadavid/fc_canvas.h"
#include "tools/dodadavid/fc_window.h"

#include <QPainter>

#include <stdexcept>

namespace GV = GlobalVariables;

namespace tools {

void FC::FC_COMPcolor(int r, const QString& illuminant) {
    // Without transforms (a profile the colour management refuses) the row
    // keeps the patch and mark it has.
    if (!displayColours.HasTransforms())
        return;
    GV::CAT_makeDisplay(displayColours.ICCdisplayTransform, illuminant, Observer());
    GV::XYZ2RGBprime_Display(displayColours.ICCdisplayTransform, displayColours.ICCproofingTransform);
    const QColor patch = fc::PatchColourOf(GV::RGBprime(0), GV::RGBprime(1), GV::RGBprime(2));
    PatchColor[static_cast<size_t>(r)] = patch;
    const fc::Mark mark = fc::MarkOf(GV::CLIPstatus(3) == 1, GV::XYZvector(1), patch);
    framework::Label& text = FC_PatchText(r);
    text.SetTextColor(mark.colour);
    text.SetText(mark.caption);
    FC_Canvas().Refresh();
}

void FC::ICCdisplayTransform_create() { displayColours.BuildTransforms(); }

void FC::setPatchHelpTag() {
    FC_Canvas().SetHelpTag(displayColours.HelpTag());
}

bool FC::DisplayProfileChanged() {
    // Moves while the window is being built are its placing; the opening
    // reads the profile itself.
    if (!Constructed())
        return false;
    if (!displayColours.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height(),
                                    Qt::CaseInsensitive))
        return false;
    setPatchHelpTag();
    ICCdisplayTransform_create();
    for (int s = 0; s < 2; ++s)
        if (Measured(s))
            FC_input(s);
    return true;
}

// ---- open handlers ----------------------------------------------------------------------

void FC::FC_data_Open(int index) { FC_data(index).SetBackColor(Grey()); }

void FC::FC_FMIdata_Open(int index) { FC_FMIdata(index).SetBackColor(Grey()); }

void FC::FC_PatchText_Open(int index) { FC_PatchText(index).SetText(QString()); }

void FC::FC_Canvas_Open() {
    PatchColor.fill(Grey());
    FC_Canvas().SetDoubleBuffer(true);
    FC_Canvas().SetTransparent(true);
}

void FC::Line1_Open() { Line1().SetPoints(175, 239, 186, 239); }
void FC::Line2_Open() { Line2().SetPoints(370, 239, 381, 239); }
void FC::Line3_Open() { Line3().SetPoints(19, 225, 19, 252); }

// ---- the canvas ---------------------------------------------------------------------------

QImage FC::CanvasPicture() const {
    std::array<std::optional<double>, 8> rowY;
    for (int r = 0; r < 8; ++r)
        if (!FC_data(r).Text().isEmpty())
            rowY[static_cast<size_t>(r)] = FC_XYZ[static_cast<size_t>(r)][1];
    return fc::DrawPatchCanvas(PatchColor, fc::CanvasLinesWhite(rowY));
}

void FC::FC_Canvas_Paint(QPainter& g) { g.drawImage(0, 0, CanvasPicture()); }

}  // namespace tools
