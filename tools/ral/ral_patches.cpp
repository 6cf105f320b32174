// The RAL Design window's swatches: each measured condition's spectrum under
// illuminant D65 and the 10 degree observer, adapted to D50 and passed
// through the window's display and proofing transforms, with the
// out-of-gamut mark; the canvas that shows the three swatches side by side;
// and the check that keeps the transforms matched to the monitor under the
// window.

#include "colour/adaptation.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "framework/fonts.h"
#include "tools/ral/ral_window.h"

#include <QFont>
#include <QPainter>

namespace GV = GlobalVariables;

namespace tools {

namespace {

const char* const kConditions[] = {"M0", "M1", "M2"};

}  // namespace

void RAL::RAL_COMPcolor(int m) {
    const auto k = static_cast<size_t>(m);
    for (int i = 0; i < 36; ++i)
        GV::spectrumVector(i) = RALspectrum[k][static_cast<size_t>(i)];
    GV::spectrumCOMP(QStringLiteral("D65"), 10, QStringLiteral("XYZ"));
    GV::CAT_makeDisplay(display.ICCdisplayTransform, QStringLiteral("D65"), 10);
    // Without transforms (no profile at all) the condition keeps its swatch.
    if (!display.HasTransforms())
        return;
    const shell::Swatch s = display.ColourOfXYZ();
    RAL_patchColor[k] = shell::DisplayColours::Paint(s.rgb);
    RAL_clip[k] = s.mark;
    RAL_clipColor[k] = s.mark.isEmpty() ? RAL_patchColor[k] : s.markColour;
}

void RAL::ICCdisplayTransform_create() { display.BuildTransforms(); }

bool RAL::DisplayProfileChanged() {
    // Moves while the window is being built are its placing; the opening
    // reads the profile itself.
    if (!Constructed() || !opened_)
        return false;
    if (!display.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height()))
        return false;
    PatchCanvas().SetHelpTag(display.HelpTag());
    ICCdisplayTransform_create();
    for (int m = 0; m < 3; ++m)
        if (RAL_MeasCond.contains(QLatin1String(kConditions[m])))
            RAL_COMPcolor(m);
    PatchCanvas().Refresh();
    return true;
}

void RAL::PatchCanvas_Open() {
    PatchCanvas().SetDoubleBuffer(true);
    PatchCanvas().SetTransparent(true);
}

QImage RAL::CanvasPicture() const {
    const framework::Canvas& canvas = PatchCanvas();
    const int w = canvas.width(), h = canvas.height();
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(QColor(255, 255, 255));
    QPainter g(&picture);
    g.setFont(framework::ProgramFont(QStringLiteral("SmallSystem")));
    const double quarter = h / 4.0;
    for (int m = 0; m < 3; ++m) {
        const auto k = static_cast<size_t>(m);
        if (RAL_MeasCond.contains(QLatin1String(kConditions[m]))) {
            g.fillRect(100 * m, 0, 101, 100, RAL_patchColor[k]);
            g.setPen(RAL_clipColor[k]);
            g.drawText(100 * m + 4, 95, RAL_clip[k]);
        } else {
            g.fillRect(100 * m, 0, 101, 100, Grey());
        }
        if (m > 0) {
            g.setPen(QColor(0, 0, 0));
            g.drawLine(QLineF(100 * m, 0, 100 * m, quarter));
            g.drawLine(QLineF(100 * m, h - quarter, 100 * m, h));
        }
    }
    g.setPen(QColor(0, 0, 0));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, w - 1, h - 1);
    return picture;
}

void RAL::PatchCanvas_Paint(QPainter& g) { g.drawImage(0, 0, CanvasPicture()); }

}  // namespace tools
