#pragma once
// The fluorescence check window "DodaDavid": a reference and a sample patch,
// each measured under M0, M1 and M2 from one trigger of an i1Pro 2 or
// i1Pro 3, shown as L*a*b* values (M0 and M2 under illuminant A, M1 and M2
// under D50), two Fluorescence Indices per side, the two Fluorescence
// Metamerism Indices of the pair and eight colour-managed patches.
//
// The window is the tool of row 4 and its own instrument port: the main
// window's key poll presses "Get Ref." or "Get Sample" through it, by
// lastFC_side. A close request only hides it, with all its state.
//
// Each file of the folder says in its opening comment (a source file in
// its header's) what it holds.

#include "framework/controls.h"
#include "framework/form.h"
#include "shell/display_colours.h"
#include "shell/tool_instrument_port.h"
#include "shell/tool_window.h"
#include "tools/dodadavid/fc_results.h"
#include "tools/dodadavid/fc_text_report.h"

#include <QColor>

#include <array>

namespace tools {

class FC final : public shell::ToolWindowBase, public shell::ToolInstrumentPort {
public:
    FC();

    // ---- the state of a check (index conventions in fc_results.h) -----------
    std::array<fc::Spectrum, 6> FC_spectrum{};   // row 3s + m
    std::array<fc::Triple, 8> FC_XYZ{};          // colour row r
    std::array<fc::Triple, 8> FC_Lab{};
    std::array<double, 4> FC_FIvalue{};          // 2s + j
    std::array<double, 2> FMI_value{};
    std::array<QColor, 8> PatchColor{};
    int lastFC_side = 0;
    std::array<bool, 2> nextFlagsStatus{};
    bool flagsLocked = false;
    bool StopFC_Timer = false;

    // The monitor profile under the window and its transforms.
    shell::DisplayColours displayColours;

    // ---- controls ---------------------------------------------------------------
    framework::PushButton& Help() const { return Ctl<framework::PushButton>(QStringLiteral("Help")); }
    framework::PushButton& Calibrate() const { return Ctl<framework::PushButton>(QStringLiteral("Calibrate")); }
    framework::PushButton& Export() const { return Ctl<framework::PushButton>(QStringLiteral("Export")); }
    framework::PushButton& OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
    framework::PushButton& FC_getData(int i) const {
        return Ctl<framework::PushButton>(QStringLiteral("FC_getData"), i);
    }
    framework::PopupMenu& FC_DeltaSel() const { return Ctl<framework::PopupMenu>(QStringLiteral("FC_DeltaSel")); }
    framework::GroupBox& FC_ObsGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("FC_ObsGroup")); }
    framework::RadioButton& FC_Observer(int i) const {
        return Ctl<framework::RadioButton>(QStringLiteral("FC_Observer"), i);
    }
    framework::TextField& FC_data(int i) const { return Ctl<framework::TextField>(QStringLiteral("FC_data"), i); }
    framework::TextField& FC_FMIdata(int i) const {
        return Ctl<framework::TextField>(QStringLiteral("FC_FMIdata"), i);
    }
    framework::Label& FC_GenText(int i) const { return Ctl<framework::Label>(QStringLiteral("FC_GenText"), i); }
    framework::Oval& FC_status(int i) const { return Ctl<framework::Oval>(QStringLiteral("FC_status"), i); }
    framework::Label& FC_FItext(int i) const { return Ctl<framework::Label>(QStringLiteral("FC_FItext"), i); }
    framework::Oval& nextFC_flag(int i) const { return Ctl<framework::Oval>(QStringLiteral("nextFC_flag"), i); }
    framework::Timer& FC_Timer() const { return GetTimer(QStringLiteral("FC_Timer")); }
    framework::Line& Line1() const { return Ctl<framework::Line>(QStringLiteral("Line1")); }
    framework::Line& Line2() const { return Ctl<framework::Line>(QStringLiteral("Line2")); }
    framework::Line& Line3() const { return Ctl<framework::Line>(QStringLiteral("Line3")); }
    framework::Canvas& FC_Canvas() const { return Ctl<framework::Canvas>(QStringLiteral("FC_Canvas")); }
    framework::Label& FC_PatchText(int i) const {
        return Ctl<framework::Label>(QStringLiteral("FC_PatchText"), i);
    }

    // ---- buttons ------------------------------------------------------------------
    void Help_Action();
    void OK_Action();
    void Calibrate_Action();
    // Measures side `index`, or clears it while its button reads "Clear".
    void FC_getData_Action(int index);
    void Export_Action();

    // ---- computation (fc_compute.cpp) -----------------------------------------------
    void FC_DeltaSel_Open();
    void FC_DeltaSel_Change();
    void FC_Observer_Open(int index);
    void FC_Observer_Action(int index);
    // Evaluates side s into its four rows, their patches, then FI and FMI.
    void FC_input(int s);
    void FC_FIcompute();
    // The options the Preferences window pushes: each measured side again,
    // the indices again, the monitor profile again.
    void OptionsRecompute() override {
        for (int s = 0; s < 2; ++s)
            if (Measured(s))
                FC_input(s);
    }
    void OptionsReferenceChanged() override { FC_FIcompute(); }
    void OptionsScreenProfilesChanged() override { DisplayProfileChanged(); }
    void FC_FMIcompute();
    // 2 while "2 deg." is selected, else 10.
    int Observer() const;

    // ---- patches (fc_patches.cpp) ------------------------------------------------------
    // The patch and mark of row r from the XYZ left in XYZvector under
    // `illuminant`; without transforms the row keeps its patch and mark.
    void FC_COMPcolor(int r, const QString& illuminant);
    void ICCdisplayTransform_create();
    // Reads the monitor profile again; true (transforms and measured sides
    // rebuilt) when its name changed, letter case ignored.
    bool DisplayProfileChanged();
    void FC_data_Open(int index);
    void FC_FMIdata_Open(int index);
    void FC_PatchText_Open(int index);
    void FC_Canvas_Open();
    void FC_Canvas_Paint(QPainter& g);
    void Line1_Open();
    void Line2_Open();
    void Line3_Open();
    // The picture the canvas shows now.
    QImage CanvasPicture() const;

    // ---- flags and Alt-key captions (fc_flags.cpp) -----------------------------------
    bool nextFC_flag_MouseDown(int index, int x, int y);
    void nextFC_flag_MouseUp(int index, int x, int y);
    void nextFC_flag_MouseEnter(int index);
    void nextFC_flag_MouseExit(int index);
    void FC_Timer_Action();

    // ---- report (fc_export.cpp) and copies (fc_copies.cpp) --------------------------------
    // "Save to file...": the report under the paused key poll.
    void FC_export();
    // What the report and the copies read of the window now.
    fc::TextSnapshot Snapshot() const;
    bool FC_data_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    bool FC_data_ContextualMenuAction(int index, const framework::MenuItem& item);
    bool FC_FMIdata_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    bool FC_FMIdata_ContextualMenuAction(int index, const framework::MenuItem& item);
    bool FC_FItext_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    bool FC_FItext_ContextualMenuAction(int index, const framework::MenuItem& item);

    // ---- the instrument port ---------------------------------------------------------
    void manageNextFlags(const QString& onOff) override;
    void updateFlags() override {}
    void updateFlags(int side, bool force) override;
    void pressMeasureButton(const QString& button, int index) override;
    int state(const QString& name) const override;
    void setState(const QString& name, int value) override;

    // Status light colours; a side is measured while its light is not red.
    static QColor Red() { return QColor(0xFF, 0x00, 0x00); }
    static QColor Green() { return QColor(0x00, 0xFF, 0x00); }
    static QColor Grey() { return QColor(0xE1, 0xE1, 0xE1); }
    bool Measured(int s) const { return FC_status(s).FillColor() != Red(); }

protected:
    void CreateControls() override;
    void Event_Open() override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void Event_Moved() override { DisplayProfileChanged(); }

private:
    // The handlers of the form's controls, by name.
    framework::form::Handlers handlers();
    void setStatus(int s, const QColor& c);
    void setPatchHelpTag();
    // The side's three rows of FC_spectrum.
    std::array<fc::Spectrum, 3> sideSpectra(int s) const;
    // Clears side s ("Clear").
    void clearSide(int s);
};

}  // namespace tools
