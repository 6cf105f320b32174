// Colour differences between the two sides and the L*C*h neighbour ranking of the deck chips.

#include "tools/rgb_vs_rgb/window1.h"


namespace tools {

void Window1::DeltaElistBox2_Action() {}

void Window1::DeltaElistBox2_Open() {}

void Window1::DeltaBox_Open(int) {}

bool Window1::DeltaBox_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::DeltaBox_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::DeltaText_Open(int) {}

void Window1::D1LchSort() {}

void Window1::D2LchSort() {}

void Window1::DeltaCalc() {}

void Window1::DeltaCalcSort(double&, double&, double&, double&, double&) {}

void Window1::DeltaLCh_ab(double&, double&, double&, double&, double&) {}

void Window1::displayDelta() {}

}  // namespace tools
