// The deck panels: deck strips, arrows, the list view and the L*C*h pad, their read-outs and copy menus.

#include "tools/rgb_vs_rgb/window1.h"


namespace tools {

void Window1::D1XYZbox_Open(int) {}

bool Window1::D1XYZbox_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::D1XYZbox_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::D1LabBox_Open(int) {}

bool Window1::D1LabBox_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::D1LabBox_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::D1XYZlist_Change(int) {}

void Window1::D1XYZlist_Open(int) {}

void Window1::D1LabList_Change(int) {}

void Window1::D1LabList_Open(int) {}

void Window1::D1D50_Open(int) {}

void Window1::D1D50_Action(int) {}

void Window1::D1illumList_Change(int) {}

void Window1::D1illumList_Open(int) {}

void Window1::D1illumLabel_Open(int) {}

void Window1::D1chipName_Open(int) {}

void Window1::D1chipLabel_Open(int) {}

void Window1::D1deckStrip_Paint(int, QPainter&, const QRect&) {}

void Window1::D1deckStrip_Open(int) {}

bool Window1::D1deckStrip_MouseDown(int, int, int) {
    return false;
}

void Window1::D1deckArrows_Up(int) {}

void Window1::D1deckArrows_Down(int) {}

void Window1::D1deckArrows_Open(int) {}

void Window1::D1deckView_Action(int) {}

void Window1::D1deckView_Open(int) {}

void Window1::D1PadText_Open(int) {}

void Window1::D1PadCan_Open(int) {}

bool Window1::D1PadCan_MouseDown(int, int, int) {
    return false;
}

void Window1::D1PadCan_Paint(int, QPainter&, const QRect&) {}

void Window1::D1PatchCan_Open(int) {}

bool Window1::D1PatchCan_MouseDown(int, int, int) {
    return false;
}

void Window1::D1PatchCan_Paint(int, QPainter&, const QRect&) {}

void Window1::D2XYZbox_Open(int) {}

bool Window1::D2XYZbox_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::D2XYZbox_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::D2LabBox_Open(int) {}

bool Window1::D2LabBox_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::D2LabBox_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::D2XYZlist_Open(int) {}

void Window1::D2XYZlist_Change(int) {}

void Window1::D2LabList_Open(int) {}

void Window1::D2LabList_Change(int) {}

void Window1::D2D50_Action(int) {}

void Window1::D2D50_Open(int) {}

void Window1::D2illumList_Open(int) {}

void Window1::D2illumList_Change(int) {}

void Window1::D2illumLabel_Open(int) {}

void Window1::D2chipName_Open(int) {}

void Window1::D2chipLabel_Open(int) {}

void Window1::D2deckStrip_Paint(int, QPainter&, const QRect&) {}

void Window1::D2deckStrip_Open(int) {}

bool Window1::D2deckStrip_MouseDown(int, int, int) {
    return false;
}

void Window1::D2deckArrows_Up(int) {}

void Window1::D2deckArrows_Open(int) {}

void Window1::D2deckArrows_Down(int) {}

void Window1::D2deckView_Open(int) {}

void Window1::D2deckView_Action(int) {}

void Window1::D2PadText_Open(int) {}

bool Window1::D2PadCan_MouseDown(int, int, int) {
    return false;
}

void Window1::D2PadCan_Paint(int, QPainter&, const QRect&) {}

void Window1::D2PadCan_Open(int) {}

void Window1::D2PatchCan_Open(int) {}

bool Window1::D2PatchCan_MouseDown(int, int, int) {
    return false;
}

void Window1::D2PatchCan_Paint(int, QPainter&, const QRect&) {}

void Window1::displayDeck1() {}

void Window1::displayDeck2() {}

void Window1::displayLab_D1() {}

void Window1::displayLab_D2() {}

void Window1::displayXYZ_D1() {}

void Window1::displayXYZ_D2() {}

void Window1::DrawD1deckStrip() {}

void Window1::DrawD2deckStrip() {}

}  // namespace tools
