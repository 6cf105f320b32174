#pragma once
// The "Illuminant data" viewer: one row of the illuminant table at a time,
// its description, chromaticity x, y, z and tristimulus X, Y, Z at Y = 100.
// Opened modally through its instance accessor:
//   framework::Instance<IlluminantData>().ShowModal();
// Every opening builds a new window, which reads the tables again. Each row
// shown writes illuminantID, xyYvector and XYZvector, which keep the values
// after the window closes.

#include "framework/controls.h"
#include "framework/window.h"

class IlluminantData : public framework::Dialog {
public:
    IlluminantData();

    // ---- controls -----------------------------------------------------------
    framework::PushButton& OK() const;
    framework::PopupMenu& illuminSel() const;
    framework::TextField& illuminID() const;
    framework::GroupBox& GroupBox1() const;
    framework::Label& StaticText1(int index) const;  // 0-2 "x y z", 3-5 "X Y Z"
    framework::TextField& LCxyz(int index) const;
    framework::GroupBox& GroupBox2() const;
    framework::TextField& CapXYZ(int index) const;

    // ---- handlers -----------------------------------------------------------
    void OK_Action();
    void illuminSel_Change();
    void illuminSel_Open();
    void illuminID_LostFocus();
    void LCxyz_LostFocus(int index);
    void CapXYZ_LostFocus(int index);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Activate() override {}
};
