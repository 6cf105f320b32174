#pragma once
// "Preferences": the modal window in which every remembered setting is
// changed, on four tabs ("Color", "Math", "Instrument", "RGB vs RGB"). It
// keeps no copy of a setting: each control shows its GlobalVariables
// property when the window opens and writes a change back at once; the
// changes that alter computed or shown values are pushed into the open tool
// windows through the option hooks of shell::ToolWindowBase. OK writes the
// preferences file; the close box writes nothing. While the window is open a
// 200 ms watch keeps the screens' profile list current and tells the open
// tools when a screen's profile changed.
//
// The window is made anew for each opening (ShowOptions); the controls come
// from the form kit's table in three steps (options_form.cpp), their handlers
// are bound after their design values (options_window.cpp), so creating the
// window raises none.

#include "framework/controls.h"
#include "framework/form.h"
#include "framework/list_box.h"
#include "framework/styled_text_area.h"
#include "framework/tab_panel.h"
#include "framework/timer.h"
#include "framework/window.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace dialogs {

class Options : public framework::Dialog {
public:
    Options();

    // ---- controls ----------------------------------------------------------
    framework::PushButton& OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
    framework::PushButton& DefaultOption(int i) const { return Ctl<framework::PushButton>(QStringLiteral("DefaultOption"), i); }
    framework::TabPanel& OptionsTab() const { return Ctl<framework::TabPanel>(QStringLiteral("OptionsTab")); }
    framework::CheckBox& gammaOption() const { return box("gammaOption"); }
    framework::PopupMenu& DisplayTypeSelect() const { return popup("DisplayTypeSelect"); }
    framework::CheckBox& printOption() const { return box("printOption"); }
    framework::PopupMenu& MeasSpeedSelect() const { return popup("MeasSpeedSelect"); }
    framework::PopupMenu& AdaptiveSelect() const { return popup("AdaptiveSelect"); }
    framework::RadioButton& CAToptionButton(int i) const { return radio("CAToptionButton", i); }
    framework::CheckBox& dimOption() const { return box("dimOption"); }
    framework::CheckBox& LChBorderOption() const { return box("LChBorderOption"); }
    framework::CheckBox& ListBorderOption() const { return box("ListBorderOption"); }
    framework::CheckBox& hideCanvasOption() const { return box("hideCanvasOption"); }
    framework::ScrollBar& LChPadScroll(int i) const { return Ctl<framework::ScrollBar>(QStringLiteral("LChPadScroll"), i); }
    framework::TextField& DeltaPadBox() const { return Ctl<framework::TextField>(QStringLiteral("DeltaPadBox")); }
    framework::Label& LChOptionText(int i) const { return Ctl<framework::Label>(QStringLiteral("LChOptionText"), i); }
    framework::Label& LChPadStatic(int i) const { return Ctl<framework::Label>(QStringLiteral("LChPadStatic"), i); }
    framework::TextField& DeltaExtentBox() const { return Ctl<framework::TextField>(QStringLiteral("DeltaExtentBox")); }
    framework::RadioButton& DeltaE_refButton(int i) const { return radio("DeltaE_refButton", i); }
    framework::PopupMenu& DisplayTypeSelecti1D3() const { return popup("DisplayTypeSelecti1D3"); }
    framework::Label& ProfileListHelpLabel() const { return Ctl<framework::Label>(QStringLiteral("ProfileListHelpLabel")); }
    framework::ListBox& ProfileListBox() const { return Ctl<framework::ListBox>(QStringLiteral("ProfileListBox")); }
    framework::Label& ProfileListLabel() const { return Ctl<framework::Label>(QStringLiteral("ProfileListLabel")); }
    framework::Label& ProfileLabel() const { return Ctl<framework::Label>(QStringLiteral("ProfileLabel")); }
    framework::StyledTextArea& ProfileTextArea() const {
        return Ctl<framework::StyledTextArea>(QStringLiteral("ProfileTextArea"));
    }
    framework::PushButton& FolderButton(int i) const { return Ctl<framework::PushButton>(QStringLiteral("FolderButton"), i); }
    framework::CheckBox& clipZeroOption() const { return box("clipZeroOption"); }
    framework::RadioButton& CIECAT02gamutButton(int i) const { return radio("CIECAT02gamutButton", i); }
    framework::RadioButton& InterpolationButton(int i) const { return radio("InterpolationButton", i); }
    framework::PopupMenu& AdaptiveSelect_i1Pro3() const { return popup("AdaptiveSelect_i1Pro3"); }
    framework::Timer& ProfileCheckTimer() const { return GetTimer(QStringLiteral("ProfileCheckTimer")); }

    // ---- handlers (in member order) ------------------------------------------
    void OK_Action();
    void DefaultOption_Action(int index);
    void OptionsTab_Change();
    void gammaOption_Open();
    void gammaOption_Action();
    void DisplayTypeSelect_Change();
    void DisplayTypeSelect_Open();
    void printOption_Open();
    void printOption_Action();
    void MeasSpeedSelect_Change();
    void MeasSpeedSelect_Open();
    void AdaptiveSelect_Change();
    void AdaptiveSelect_Open();
    void CAToptionButton_Open();
    void CAToptionButton_Action(int index);
    void dimOption_Open();
    void dimOption_Action();
    void LChBorderOption_Open();
    void LChBorderOption_Action();
    void ListBorderOption_Open();
    void ListBorderOption_Action();
    void hideCanvasOption_Open();
    void hideCanvasOption_Action();
    void LChPadScroll_ValueChanged(int index);
    bool LChPadScroll_MouseWheel(int index);
    void DeltaE_refButton_Open();
    void DeltaE_refButton_Action(int index);
    void DisplayTypeSelecti1D3_Change();
    void DisplayTypeSelecti1D3_Open();
    void ProfileListHelpLabel_Open();
    void ProfileListBox_Open();
    void FolderButton_Action(int index);
    void FolderButton_Open();
    void clipZeroOption_Open();
    void clipZeroOption_Action();
    void CIECAT02gamutButton_Action(int index);
    void CIECAT02gamutButton_Open(int index);
    void InterpolationButton_Open(int index);
    void InterpolationButton_Action(int index);
    void AdaptiveSelect_i1Pro3_Change();
    void AdaptiveSelect_i1Pro3_Open();
    void ProfileCheckTimer_Action();

    // The page values of the tab panel (from 0).
    static constexpr int kColorPage = 0, kMathPage = 1, kInstrumentPage = 2, kRGBPage = 3;

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

    // Makes every open tool window that `toolName` names ("All" or one
    // class name) recompute and redraw, walking the window list from the
    // last window to the front-most.
    void UpdateOpenedTools(const QString& toolName);
    // Reads the screens' profiles again and shows them.
    void UpdateProfilesList();

private:
    framework::CheckBox& box(const char* name) const { return Ctl<framework::CheckBox>(QLatin1String(name)); }
    framework::PopupMenu& popup(const char* name) const { return Ctl<framework::PopupMenu>(QLatin1String(name)); }
    framework::RadioButton& radio(const char* name, int i) const {
        return Ctl<framework::RadioButton>(QLatin1String(name), i);
    }
    // The handlers of the form's controls, by name.
    framework::form::Handlers handlers();
    // Fills a check box from its setting without storing it back (the
    // disabled box's action does nothing).
    void fillGuarded(framework::CheckBox& b, bool checked);
    // The two advice messages on the i1Display Pro type and FAST.
    void speedCheck();
};

// Opens the window (made anew) and shows it modally: Edit > "Preferences...".
void ShowOptions();

// The page a control stands on, 1 to 4 ("Color" to "RGB vs RGB"), 0 for the
// window itself (for tests and the layout checks).
int PageOf(const framework::ControlBase& control);

}  // namespace dialogs
