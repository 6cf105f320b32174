#pragma once
// The "RGB to XYZ matrices" viewer: the matrix of one RGB working space at a
// time, RGB to XYZ or XYZ to RGB, framed by labels that read as the equation
// output = matrix x input. Opened modally through its instance accessor:
//   framework::Instance<RGB2XYZdata>().ShowModal();
// Every opening builds a new window ("RGB to XYZ" again). Each row shown
// writes spaceID, which keeps the last row after the window closes.

#include "framework/controls.h"
#include "framework/window.h"

class RGB2XYZdata : public framework::Dialog {
public:
    RGB2XYZdata();

    // ---- controls -----------------------------------------------------------
    framework::PushButton& OK() const;
    framework::Label& StaticText1() const;
    framework::PopupMenu& SpaceSel() const;
    framework::RadioButton& RGBtoXYZbutton(int index) const;  // 0 RGB to XYZ, 1 XYZ to RGB
    framework::TextField& data(int index) const;              // cell 3·row + column
    framework::Label& RGBXYZlabel(int index) const;           // 0-2 left, 3-5 right

    // ---- handlers -----------------------------------------------------------
    void OK_Action();
    void SpaceSel_Change();
    void SpaceSel_Open();
    void RGBtoXYZbutton_Action(int index);
    void data_LostFocus(int index);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Activate() override {}
};
