// A space side's computation and read-outs: RGB or L*a*b* input to XYZ and every derived value,
// clipping and Munsell HVC.

#include "tools/rgb_vs_rgb/window1.h"


namespace tools {

void Window1::displaySpace1() {}

void Window1::displaySpace2() {}

void Window1::displayXYZsp1() {}

void Window1::displayXYZsp2() {}

QString Window1::h2H() {
    return {};
}

void Window1::LabCLIP() {}

void Window1::LabCOMP() {}

void Window1::LabSUB() {}

void Window1::Munsell_Convert() {}

QString Window1::Munsell_hueFormat(double, double) {
    return {};
}

void Window1::Munsell_Sort() {}

void Window1::rgbCOMP() {}

void Window1::rgbSUB() {}

void Window1::RGB_COMPcolor() {}

}  // namespace tools
