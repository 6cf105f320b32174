// The space panels' input: side selectors, page panels, sliders, the RGB, XYZ and L*a*b* boxes,
// the space and format lists and their copy menus.

#include "tools/rgb_vs_rgb/window1.h"


namespace tools {

void Window1::SpaceTab1_Action() {}

void Window1::SpaceTab1_Open() {}

void Window1::SpaceTab2_Action() {}

void Window1::SpaceTab2_Open() {}

void Window1::SpacePanel1_Open() {}

void Window1::SpacePanel1_Change() {}

void Window1::YscrollSp1_Open() {}

void Window1::YscrollSp1_ValueChanged() {}

bool Window1::YscrollSp1_MouseWheel(int, int, int, int) {
    return false;
}

void Window1::RGBscrollSp1_Open(int) {}

void Window1::RGBscrollSp1_ValueChanged(int) {}

bool Window1::RGBscrollSp1_MouseWheel(int, int, int, int, int) {
    return false;
}

void Window1::RGBboxSp1_LostFocus(int) {}

void Window1::RGBboxSp1_Open(int) {}

void Window1::RGBboxSp1_GotFocus(int) {}

void Window1::RGBboxSp1_TextChange(int) {}

bool Window1::RGBboxSp1_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::RGBboxSp1_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::XYZsp1box_LostFocus(int) {}

void Window1::XYZsp1box_Open(int) {}

bool Window1::XYZsp1box_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::XYZsp1box_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::LabBox_LostFocus(int) {}

void Window1::LabBox_GotFocus(int) {}

void Window1::LabBox_Open(int) {}

void Window1::LabBox_TextChange(int) {}

bool Window1::LabBox_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::LabBox_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

bool Window1::LabBox_KeyDown(int, const QString&) {
    return false;
}

void Window1::Sp1XYZlist_Open() {}

void Window1::Sp1XYZlist_Change() {}

void Window1::Sp1LabList_Change() {}

void Window1::Sp1LabList_Open() {}

void Window1::Sp1D50_Open() {}

void Window1::Sp1D50_Action() {}

void Window1::Sp1LabIn_Open() {}

void Window1::Sp1LabIn_Action() {}

void Window1::Sp1ListBack_Open() {}

void Window1::Sp1SpaceList_Open() {}

void Window1::Sp1SpaceList_Change() {}

void Window1::Sp1IllumBox_Open() {}

void Window1::RGBlabelsSp1_Open(int) {}

void Window1::SpClipDisplay_Open(int) {}

void Window1::RGBtitleSp1_Open() {}

void Window1::Sp1GoLine_Open(int) {}

void Window1::SpacePanel2_Open() {}

void Window1::SpacePanel2_Change() {}

void Window1::YscrollSp2_Open() {}

void Window1::YscrollSp2_ValueChanged() {}

bool Window1::YscrollSp2_MouseWheel(int, int, int, int) {
    return false;
}

void Window1::RGBscrollSp2_Open(int) {}

void Window1::RGBscrollSp2_ValueChanged(int) {}

bool Window1::RGBscrollSp2_MouseWheel(int, int, int, int, int) {
    return false;
}

void Window1::RGBboxSp2_LostFocus(int) {}

void Window1::RGBboxSp2_GotFocus(int) {}

void Window1::RGBboxSp2_Open(int) {}

void Window1::RGBboxSp2_TextChange(int) {}

bool Window1::RGBboxSp2_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::RGBboxSp2_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::XYZsp2box_LostFocus(int) {}

void Window1::XYZsp2box_Open(int) {}

bool Window1::XYZsp2box_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::XYZsp2box_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::Sp2XYZlist_Open() {}

void Window1::Sp2XYZlist_Change() {}

void Window1::Sp2LabList_Change() {}

void Window1::Sp2LabList_Open() {}

void Window1::Sp2D50_Open() {}

void Window1::Sp2D50_Action() {}

void Window1::Sp2LabIn_Open() {}

void Window1::Sp2LabIn_Action() {}

void Window1::Sp2ListBack_Open() {}

void Window1::Sp2SpaceList_Change() {}

void Window1::Sp2SpaceList_Open() {}

void Window1::Sp2IllumBox_Open() {}

void Window1::RGBlabelsSp2_Open(int) {}

void Window1::RGBtitleSp2_Open() {}

void Window1::Sp2GoLine_Open(int) {}

void Window1::saveLabInPrefData(int) {}

}  // namespace tools
