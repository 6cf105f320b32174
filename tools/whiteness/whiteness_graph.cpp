// The reflectance graph: each curve's pixel points on the canvas (380 to
// 730 nm across, reflectance 0 to 1.2 up), the canvas's paint, pointer and
// menu, the saved image and the report.

#include "colour/text_format.h"
#include "shell/standin_box.h"
#include "tools/whiteness/whiteness_window.h"

#include <QPainter>

namespace tools {

void Whiteness::Wh_CanvasGen(int index) {
    if (index < 0 || index > 5)
        return;
    const double width = WhCanvas().Width(), height = WhCanvas().Height();
    auto& points = WhSpectrumCanvas[static_cast<size_t>(index)];
    const wh::Spectrum& row = WhSpectrum[static_cast<size_t>(index)];
    for (int i = 0; i < 36; ++i) {
        const double v = row[static_cast<size_t>(i)];
        points[0][static_cast<size_t>(i)] = 38 + text::RoundToInt32((width - 68.0) / 400.0 * (10.0 * i + 30.0));
        int y = 0;
        if (v < 0.0)
            y = static_cast<int>(height);
        else if (v > 1.2)
            y = 30;
        else
            y = static_cast<int>(height) - text::RoundToInt32((height - 30.0) / 1.2 * v);
        points[1][static_cast<size_t>(i)] = y;
    }
}

// Stand-ins until the graph is drawn: the canvas shows the last picture, if any.
void Whiteness::spectrumDraw(int) {}

void Whiteness::WhCanvas_Paint(QPainter& g) {
    spectrumDraw(0);
    if (!spectrumPict.isNull())
        g.drawImage(0, -25, spectrumPict);
}

void Whiteness::WhCanvas_MouseMove(int, int) {}

void Whiteness::WhCanvas_MouseExit() {}

bool Whiteness::WhCanvas_ConstructContextualMenu(framework::MenuItem&, int, int) { return false; }

bool Whiteness::WhCanvas_ContextualMenuAction(const framework::MenuItem&) { return false; }

void Whiteness::Wh_export() {}

// Stand-ins until the report and the saved image are built.
void Whiteness::Export_Action() { shell::ShowStandInBox(QStringLiteral("Whiteness"), QStringLiteral("Save to file...")); }

void Whiteness::SaveImage_Action() { shell::ShowStandInBox(QStringLiteral("Whiteness"), QStringLiteral("Save image...")); }

}  // namespace tools
