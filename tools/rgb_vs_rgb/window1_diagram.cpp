// The chromaticity diagram: drawing, mouse input of a side's chromaticity and printing.

#include "tools/rgb_vs_rgb/window1.h"

#include "shell/standin_box.h"


namespace tools {

bool Window1::w2_MouseDown(int, int) {
    return false;
}

void Window1::w2_Open() {}

void Window1::w2_Paint(QPainter&, const QRect&) {}

bool Window1::w2_ConstructContextualMenu(framework::MenuItem&, int, int) {
    return false;
}

void Window1::w2_MouseMove(int, int) {}

void Window1::w2_MouseExit() {}

void Window1::w2_MouseUp(int, int) {}

void Window1::Sp1RadioButton_Open() {}

void Window1::Sp2RadioButton_Open() {}

void Window1::MouseINtext_Open() {}

void Window1::drawAxes() {}

void Window1::drawAxesP(QPainter&) {}

void Window1::drawHorseshoe() {}

void Window1::drawHorseshoeP(QPainter&) {}

void Window1::drawLegend() {}

void Window1::drawLegendP(QPainter&) {}

void Window1::drawSpace() {}

void Window1::drawSpaceP(QPainter&) {}

// Stand-in until the diagram's printing is built: the shell's box, so the
// enabled command is not silent.
void Window1::PrintGraphic() { shell::ShowStandInBox(QStringLiteral("PrintGraphic"), QStringLiteral("Print Graphic")); }

}  // namespace tools
