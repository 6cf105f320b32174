// What the Preferences window pushes into the RGB vs RGB window: the sides
// recomputed by the mode, the differences by the reference mode, the dimmed
// diagram, the deck borders and the patch displays.

#include "colour/global_variables.h"
#include "shell/pictures.h"
#include "tools/rgb_vs_rgb/window1.h"

namespace GV = GlobalVariables;

namespace tools {

void Window1::OptionsRecompute() {
    if (GV::GUImode == 0) {
        recalcLeft();
        recalcRight();
    } else if (GV::GUImode == 1) {
        recalcLeft();
    } else {
        recalcRight();
    }
}

void Window1::OptionsReferenceChanged() {
    // The Convert modes take the reference from the mode itself.
    if (GV::GUImode != 0)
        return;
    const bool left = GV::space1mode == 1, right = GV::space2mode == 1;
    if (left || right) {
        if (left)
            recalcLeft();
        if (right)
            recalcRight();
    } else {
        DeltaCalc();
        displayDelta();
    }
}

void Window1::OptionsDimChanged() {
    using namespace shell::pictures;
    if (GV::GUImode == 0) {
        const bool dim = GV::DIMmode != 0;
        auto icon = [](const Picture& p) { return p ? p->Icon() : QIcon(); };
        ModeButton().SetIcon(icon(dim ? gray_149x21() : white_149x21()));
        ModeButtonLR(0).SetIcon(icon(dim ? gray_39x21() : white_39x21()));
        ModeButtonLR(1).SetIcon(icon(dim ? gray_39x21() : white_39x21()));
    }
    w2().Invalidate();
}

void Window1::OptionsDeckBordersChanged(bool lchPad) {
    // The L*C*h pad view is side mode 1, the list view mode 2.
    const int mode = lchPad ? 1 : 2;
    if (GV::space1mode == mode)
        displayDeck1();
    if (GV::space2mode == mode)
        displayDeck2();
}

void Window1::OptionsPatchDisplaysChanged() {
    displayCanvas(true);
    DisplayInvalidate();
}

}  // namespace tools
