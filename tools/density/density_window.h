#pragma once
// The densitometry window: five tests ("Reflection Density", "Dot / Tone
// (Dot Area)", "Apparent Trap", "Print Contrast", "Hue-Grayness-Saturation")
// with five measurement slots each, their average and a grabbed reference,
// held twice: the M0/M1/M2 family (`D`, the program's `D_` properties) and
// the M3 family (`DM3`). The spectra and the patch colours are shared. The
// window exists once, a close request only hides it, and it is its own
// instrument port: the key poll presses Get button `nextD_sample`.
//
// Every routine that exists for both families keeps its two names (D_COMP,
// DM3_COMP, ...) over one code path that takes the family.
//
// Each file of the folder says in its opening comment (a source file in
// its header's) what it holds.

#include "framework/controls.h"
#include "framework/form.h"
#include "framework/list_box.h"
#include "shell/display_colours.h"
#include "shell/tool_instrument_port.h"
#include "shell/tool_window.h"
#include "tools/density/density_display.h"
#include "tools/density/density_family.h"
#include "tools/density/density_report.h"
#include "tools/density/density_results.h"

#include <QString>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QPainter;

namespace tools {

class Density final : public shell::ToolWindowBase, public shell::ToolInstrumentPort {
public:
    Density();

    // ---- read from outside ------------------------------------------------------
    int D_test = 0;
    int nextD_sample = 0;
    bool DM3_mode = false;

    // ---- the data model -----------------------------------------------------------
    density::Family D, DM3;
    density::Spectra spectra;
    density::Patches patches;
    // The family shown and fed (DM3 while DM3_mode).
    density::Family& Shown() { return DM3_mode ? DM3 : D; }
    const density::Family& Shown() const { return DM3_mode ? DM3 : D; }

    int D_meas = 0;
    int D_STDindex = 0;
    double D_nFactor = 0;
    density::Fixed<int, 5, 3> D_setting;
    int D_listbox_Column = 0;
    int lastDensityStatus = 0;
    bool i1_densityValid = false;
    int nextD_meas = 0;
    bool flagsLocked = false;
    density::Fixed<bool, 3> nextFlagsStatus;

    // The monitor profile under the window and its transforms.
    shell::DisplayColours displayColours;

    // ---- controls -------------------------------------------------------------------
    template <class T>
    T& C(const char* name, int index = framework::ControlBase::kNoIndex) const {
        return Ctl<T>(QLatin1String(name), index);
    }
    framework::GroupBox& densityWBgroup() const { return C<framework::GroupBox>("densityWBgroup"); }
    framework::RadioButton& D_WBASEsel(int i) const { return C<framework::RadioButton>("D_WBASEsel", i); }
    framework::PushButton& densityPaperGet() const { return C<framework::PushButton>("densityPaperGet"); }
    framework::Oval& D_PAPERstatus() const { return C<framework::Oval>("D_PAPERstatus"); }
    framework::GroupBox& densityFilterGroup() const { return C<framework::GroupBox>("densityFilterGroup"); }
    framework::GroupBox& densityFModeGroup() const { return C<framework::GroupBox>("densityFModeGroup"); }
    framework::RadioButton& densityFilterMode(int i) const { return C<framework::RadioButton>("densityFilterMode", i); }
    framework::CheckBox& densityShowAll() const { return C<framework::CheckBox>("densityShowAll"); }
    framework::RadioButton& D_CMYKsel(int i) const { return C<framework::RadioButton>("D_CMYKsel", i); }
    framework::RectangleShape& densityColor(int i) const { return C<framework::RectangleShape>("densityColor", i); }
    framework::Oval& densityStatus(int i) const { return C<framework::Oval>("densityStatus", i); }
    framework::PushButton& densityGet(int i) const { return C<framework::PushButton>("densityGet", i); }
    framework::GroupBox& D_measGroup() const { return C<framework::GroupBox>("D_measGroup"); }
    framework::RadioButton& D_measNum(int i) const { return C<framework::RadioButton>("D_measNum", i); }
    framework::PushButton& D_clearMeasButton() const { return C<framework::PushButton>("D_clearMeasButton"); }
    framework::PushButton& D_clearAllButton() const { return C<framework::PushButton>("D_clearAllButton"); }
    framework::CheckBox& D_showAvg() const { return C<framework::CheckBox>("D_showAvg"); }
    framework::CheckBox& D_AutoSel() const { return C<framework::CheckBox>("D_AutoSel"); }
    framework::Oval& D_MEASstatus(int i) const { return C<framework::Oval>("D_MEASstatus", i); }
    framework::Label& D_measText(int i) const { return C<framework::Label>("D_measText", i); }
    framework::PushButton& D_copyToAll() const { return C<framework::PushButton>("D_copyToAll"); }
    framework::GroupBox& D_refGroup() const { return C<framework::GroupBox>("D_refGroup"); }
    framework::Oval& D_REFstatus() const { return C<framework::Oval>("D_REFstatus"); }
    framework::PushButton& D_grabRefButton() const { return C<framework::PushButton>("D_grabRefButton"); }
    framework::PushButton& D_clearRefButton() const { return C<framework::PushButton>("D_clearRefButton"); }
    framework::CheckBox& D_showRef() const { return C<framework::CheckBox>("D_showRef"); }
    framework::TextField& densityData(int i) const { return C<framework::TextField>("densityData", i); }
    framework::ListBox& D_listbox() const { return C<framework::ListBox>("D_listbox"); }
    framework::Oval& nextD_flag(int i) const { return C<framework::Oval>("nextD_flag", i); }
    framework::PushButton& OK() const { return C<framework::PushButton>("OK"); }
    framework::PushButton& Help() const { return C<framework::PushButton>("Help"); }
    framework::PushButton& Export() const { return C<framework::PushButton>("Export"); }
    framework::PushButton& Calibrate() const { return C<framework::PushButton>("Calibrate"); }
    framework::GroupBox& D_MeasCondGroup() const { return C<framework::GroupBox>("D_MeasCondGroup"); }
    framework::RadioButton& MeasCondButton(int i) const { return C<framework::RadioButton>("MeasCondButton", i); }
    framework::Separator& Separator1() const { return C<framework::Separator>("Separator1"); }
    framework::GroupBox& D_TestStdGroup() const { return C<framework::GroupBox>("D_TestStdGroup"); }
    framework::PopupMenu& densitySelect() const { return C<framework::PopupMenu>("densitySelect"); }
    framework::PopupMenu& D_TestSel() const { return C<framework::PopupMenu>("D_TestSel"); }
    framework::GroupBox& D_FormulaGroup() const { return C<framework::GroupBox>("D_FormulaGroup"); }
    framework::Label& D_nFactorText() const { return C<framework::Label>("D_nFactorText"); }
    framework::PopupMenu& D_EqSel() const { return C<framework::PopupMenu>("D_EqSel"); }
    framework::TextField& D_nFactorIN() const { return C<framework::TextField>("D_nFactorIN"); }
    framework::Canvas& PatchCanvas() const { return C<framework::Canvas>("PatchCanvas"); }

    // ---- handlers of the form (density_window.cpp) ---------------------------------------
    void densityFModeGroup_Open();
    void densityShowAll_Action();
    void D_CMYKsel_Action(int index);
    void D_CMYKsel_Open(int index);
    void PatchCanvas_Open();
    void densityData_Open(int index);
    void D_showAvg_Action();
    void D_showRef_Action();
    void D_listbox_Open();
    bool D_listbox_SortColumn(int column);
    bool D_listbox_MouseWheel(int x, int y, int deltaX, int deltaY);
    bool D_listbox_MouseDown(int x, int y);
    void OK_Action();
    void Help_Action();

    // ---- selectors (density_selectors.cpp) --------------------------------------------------
    void D_TestSel_Open();
    void D_TestSel_Change();
    void densitySelect_Open();
    void densitySelect_Change();
    void D_EqSel_Change();
    void D_nFactorIN_TextChange();
    void D_nFactorIN_Open();
    void D_nFactorIN_GotFocus();
    void D_nFactorIN_LostFocus();

    // ---- slots, reference, conditions and flags (density_slots.cpp) --------------------------
    void D_WBASEsel_Action(int index);
    void densityFilterMode_Action(int index);
    void D_measNum_Action(int index);
    void D_clearMeasButton_Action();
    void D_clearAllButton_Action();
    void D_clearMeas(int test, int slot);
    void DM3_clearMeas(int test, int slot);
    void D_clearAll(int test);
    void DM3_clearAll(int test);
    void D_CopyButtonStatus(int test, int slot);
    void D_grabRefButton_Action();
    void D_clearRefButton_Action();
    void D_grabRef(int test);
    void DM3_grabRef(int test);
    void D_clearRef(int test);
    void DM3_clearRef(int test);
    void D_copyToAll_Action();
    void MeasCondButton_Action(int index);
    void manageMeasCondButtons();
    void nextD_flag_MouseEnter(int index);
    void nextD_flag_MouseExit(int index);
    bool nextD_flag_MouseDown(int index, int x, int y);
    void nextD_flag_MouseUp(int index, int x, int y);

    // ---- computation and patches (density_patches.cpp) ------------------------------------------
    void D_COMP(int test, int slot);
    void DM3_COMP(int test, int slot);
    void D_COMPcolor(int test, int slot, int patch, const std::array<double, 36>& spectrum);
    void D_RECOMP(bool updateColors);
    void DM3_RECOMP(bool updateColors);
    // The options the Preferences window pushes: the family on show again.
    void OptionsRecompute() override { DM3_mode ? DM3_RECOMP(true) : D_RECOMP(true); }
    void OptionsScreenProfilesChanged() override { DisplayProfileChanged(); }
    // The results display of a family: the list, the results fields, the
    // average styling and the lit channel light (density_display.h), then a
    // repaint of the patch view.
    void D_Display();
    void DM3_Display();
    void PatchCanvas_Paint(QPainter& g);
    bool DisplayProfileChanged();
    void ICCdisplayTransform_create();
    // The number of patches the view shows for `test` (1 outside 0-4).
    static int PatchCount(int test);
    // Gives the patch view the width of the current test's patches and
    // returns their number. The paint does it too, but a view first sized
    // inside its own paint is painted a second time: the opening and a new
    // test size it before it is painted.
    int fitPatchCanvas();

    // ---- measuring (density_measure.cpp) -----------------------------------------------------------
    void densityGet_Action(int index);
    void densityPaperGet_Action();
    void Calibrate_Action();
    // One sample reading filed into the M0/M1/M2 family, or into the M3 family.
    void D_input(int patch);
    void DM3_input(int patch);
    // The paper of the family shown; false when the reading was refused.
    bool D_PAPERinput();
    // The instrument's density options brought into line with the window;
    // false with the failure text in `message`.
    bool D_FILTERsetup(QString& message);
    bool D_STDsetup(QString& message);
    bool D_WBASEsetup(QString& message);

    // ---- report (density_export.cpp) and copies (density_copy_menus.cpp) ----------------------------
    // "Save to file...": the report of the family shown, the key poll paused.
    void Export_Action();
    // The Density Report of the M0/M1/M2 family and of the M3 family.
    void D_export();
    void DM3_export();
    bool densityData_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    bool densityData_ContextualMenuAction(int index, const framework::MenuItem& item);
    bool D_listbox_ConstructContextualMenu(framework::MenuItem& base, int x, int y);
    bool D_listbox_ContextualMenuAction(const framework::MenuItem& item);
    // Ctrl+C in the results list: the selected row as its menu's "Copy ROW
    // data" copies it, the whole table ("Copy ALL data") with none selected.
    bool D_listbox_CopyKey();

    // ---- the instrument port -------------------------------------------------------------
    void manageNextFlags(const QString& onOff) override;
    void updateFlags() override {}
    void updateFlags(int index, bool force) override;
    void pressMeasureButton(const QString& button, int index) override;
    int state(const QString& name) const override;
    void setState(const QString& name, int value) override;

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Moved() override;
    void StoreSettings() override;

private:
    enum class Reading { Sample, SampleM3, Paper };
    // The set-up and, when due, the calibration before a Get or paper
    // reading (the shared step before a reading); false when either failed
    // (after its messages). `calibrated` says whether a calibration ran.
    bool prepareReading(bool& calibrated);
    // One trigger and the spectra it gives, by condition; false after the
    // failure's message (nothing filed).
    bool readConditions(Reading road, std::array<std::array<double, 36>, 4>& conditions);
    // The densities of the shared spectrum and the spectra of a reading filed
    // at the current test, slot and patch of a family, then its results.
    void fileReading(bool m3, int patch, const std::array<std::array<double, 36>, 4>& conditions);
    bool densityOption(const QString& key, const QString& wanted, const QString& words, QString& message);
    // The handlers of the form's controls, by name, in four parts.
    framework::form::Handlers handlers();
    framework::form::Handlers readingHandlers();
    framework::form::Handlers slotHandlers();
    framework::form::Handlers resultHandlers();
    framework::form::Handlers settingHandlers();
    density::Family& family(bool m3) { return m3 ? DM3 : D; }
    // The shared code paths of the twin routines.
    void comp(bool m3, int test, int slot);
    void recomp(bool m3, bool updateColors);
    void display(bool m3);
    density::DisplayOptions displayOptions(bool m3) const;
    // The report flow of a family, its condition text and its snapshot.
    void exportReport(bool m3);
    QString reportCondition(bool m3) const;
    density::ReportSnapshot reportSnapshot(bool m3, bool allTests) const;
    // The dot area test under "SCTV" is shown.
    bool sctvShown() const;
    void clearMeas(bool m3, int test, int slot);
    void clearAll(bool m3, int test);
    void grabRef(bool m3, int test);
    void clearRef(bool m3, int test);
    // The family's lamps, "Show avg.", "Grab Ref." and reference panel for
    // the current test and slot (a condition change and a test change).
    void rebuildPanels();
    // Recomputes every complete slot of the current test and redisplays (a
    // formula or n factor change).
    void recomputeCurrentTest();
    // The white base and filter mode stored for a test, selected with their
    // handlers run even where the radio was on already.
    void selectRadio(framework::RadioButton& radio, const std::function<void()>& handler);
    int completeSlots(const density::Family& f, int test) const;
    void setPatchHelpTag();
    density::CompInputs compInputs(bool m3);

    bool cleaningNFactor_ = false;
    // The n factor the box held when it was last cleaned in full: an emptied
    // box keeps it.
    double nFactorKept_ = 1.7;
    // The n factor the box's text stands for, also while it is typed: its number
    // in the box's mask, or nFactorKept_ when the text holds no number of
    // the box's range yet (an emptied box, "0." on its way to 0.7).
    double nFactorOfBox() const;
};

}  // namespace tools
