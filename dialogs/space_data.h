#pragma once
// The "Space data" viewer: the white-point illuminant, the primaries' x and y
// and the tone-curve parameters of one RGB working space at a time. Opened
// modally through its instance accessor:
//   framework::Instance<SpaceData>().ShowModal();
// Every opening builds a new window. Each row shown writes spaceID and
// illuminantID, which keep the values after the window closes.

#include "framework/controls.h"
#include "framework/styled_text_area.h"
#include "framework/window.h"

class SpaceData : public framework::Dialog {
public:
    SpaceData();

    // ---- controls -----------------------------------------------------------
    framework::PushButton& OK() const;
    framework::PopupMenu& spaceSel() const;
    framework::Label& StaticText1(int index) const;
    framework::TextField& illuminID(int index) const;  // 0 short name, 1 description
    framework::GroupBox& PrimariesGroup() const;
    framework::TextField& primary(int index) const;  // primary + 3·coordinate (0 x, 1 y)
    framework::GroupBox& gammaGroup() const;
    // Members 0-3: offset, gamma, transition, slope.
    framework::TextField& gammaInfo(int index) const;
    // Member 4: the simple gamma on three lines.
    framework::StyledTextArea& simpleGamma() const;
    // The text of any gammaInfo member, 0-4.
    QString gammaInfoText(int index) const;

    // ---- handlers -----------------------------------------------------------
    void OK_Action();
    void spaceSel_Change();
    void spaceSel_Open();
    void illuminID_LostFocus(int index);
    void primary_LostFocus(int index);
    void gammaInfo_LostFocus(int index);
    void gammaInfo_TextChange(int index);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Activate() override {}
};
