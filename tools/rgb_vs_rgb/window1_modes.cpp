// Compare and Convert modes, the GUI set-up of each mode, the GO buttons, recalculation of the
// two sides and the window events.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/global_variables.h"

namespace GV = GlobalVariables;

namespace tools {

void Window1::ModeButton_Open() {}

void Window1::ModeButton_Action() {}

void Window1::ModeButtonLR_Open(int) {}

void Window1::ModeButtonLR_Action(int) {}

void Window1::GoButtonSp1_Open() {}

void Window1::GoButtonSp1_Action() {}

void Window1::GoButtonSp2_Open() {}

void Window1::GoButtonSp2_Action() {}

void Window1::disableLab(int) {}

void Window1::disableRGBsp1(const QColor&) {}

void Window1::disableRGBsp2(const QColor&) {}

void Window1::displayUpdate() {}

void Window1::enableLab(int) {}

void Window1::enableRGBsp1() {}

void Window1::enableRGBsp2() {}

void Window1::GObuttonPush(int) {}

void Window1::GoButtonState(int, bool) {}

void Window1::InitGuiOne() {}

void Window1::InitGuiTwo() {}

void Window1::InitGuiZero() {}

void Window1::ModeCompare_set() {
    // For now only the mode itself; the controls follow with the mode switching.
    if (GV::GUImode != 0)
        GV::GUImode = 0;
}

void Window1::ModeConvert_LtoR_set() {
    if (GV::GUImode != 1)
        GV::GUImode = 1;
}

void Window1::ModeConvert_RtoL_set() {
    if (GV::GUImode != 2)
        GV::GUImode = 2;
}

void Window1::recalcLeft() {}

void Window1::recalcRight() {}

void Window1::Event_Activate() { ToolWindowBase::Event_Activate(); }

bool Window1::Event_CancelClose(bool appQuitting) { return ToolWindowBase::Event_CancelClose(appQuitting); }

void Window1::Event_Moved() {}

void Window1::Event_Open() { ToolWindowBase::Event_Open(); }

void Window1::Event_Resized() {}

void Window1::Event_Resizing() {}

}  // namespace tools
