#pragma once
// The Munsell window: three live conversion zones, "RGB to Munsell",
// "L*a*b* to Munsell" and "Munsell to RGB and L*a*b*", and the measured
// patches. Every keystroke, arrow, menu choice or transfer sets a control's
// text or selection; that control's change handler cleans, stores (in the
// window and in the preferences) and converts its zone through the
// headless zone drivers (colour/munsell_drivers.h), and the window shows
// their outputs. A close request only hides the window.
//
// Each file of the folder says in its opening comment (a source file in
// its header's) what it holds.

#include "colour/bounded_array.h"
#include "colour/munsell_drivers.h"
#include "framework/controls.h"
#include "framework/form.h"
#include "shell/display_colours.h"
#include "shell/number_entry.h"
#include "shell/tool_instrument_port.h"
#include "shell/tool_window.h"
#include "tools/munsell/munsell_report.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <random>

namespace tools {

class Munsell final : public shell::ToolWindowBase, public shell::ToolInstrumentPort {
public:
    Munsell();
    ~Munsell() override;

    // ---- typed input and results (the zone drivers' state) -----------------
    ::Munsell::MunsellZones zones;
    std::array<int, 3>& RGBin() { return zones.RGBin; }
    std::array<double, 3>& LABin() { return zones.LABin; }
    std::array<double, 3>& HVCin() { return zones.HVCin; }

    // ---- the last measurement (filled by the measuring side) ----------------
    QString Munsell_MeasCond;
    tessara::Array2<double> SPECTRUMin{35, 2};
    tessara::Array2<QString> HVCoutMx{2, 2};
    tessara::Array2<double> LABinMx{2, 2};
    std::array<QColor, 3> RGB_displayMx{};
    std::array<QString, 3> RGB_clipMx{};
    std::array<QColor, 3> RGB_clipColorMx{};

    // The monitor under the window and its transforms.
    shell::DisplayColours display;

    // The random source of the first start's R, G, B (tests seed it).
    std::mt19937 random{std::random_device{}()};

    // ---- controls -------------------------------------------------------------
    framework::PushButton& MunsellGet() const;
    framework::Oval& MunsellStatus() const;
    framework::PushButton& OK() const;
    framework::PushButton& Help() const;
    framework::PushButton& Calibrate() const;
    framework::Oval& next_flag() const;
    framework::Label& MunsellText(int index) const;
    framework::PushButton& Export() const;
    framework::Canvas& PatchCanvas() const;
    framework::PopupMenu& RGBspaceList() const;
    framework::TextField& RGBbox(int index) const;
    framework::TextField& HVC1out(int index) const;
    framework::Canvas& PatchCanvas1() const;
    framework::Separator& ZoneSeparator(int index) const;
    framework::TextField& LabBox(int index) const;
    framework::PopupMenu& illuminSel() const;
    framework::TextField& HVC2out(int index) const;
    framework::Canvas& PatchCanvas2() const;
    framework::TextField& HVCbox(int index) const;
    framework::UpDownArrows& HVCarrows(int index) const;
    framework::PopupMenu& HueMenu() const;
    framework::Canvas& PatchCanvas3() const;
    framework::TextField& RGBout(int index) const;
    framework::TextField& LabOut(int index) const;
    framework::Label& LabIllumLabel() const;
    framework::Label& RGBspaceLabel() const;
    framework::UpDownArrows& RGBArrows(int index) const;
    framework::GroupBox& InsertLabBox() const;
    framework::CheckBox& AutoInputBox(int index) const;
    framework::PushButton& InsertButton(int index) const;
    framework::GroupBox& InsertRGBbox() const;
    framework::TextField& MunsellData(int index) const;
    framework::Label& DeltaText(int index) const;
    framework::RadioButton& UnitsButton(int index) const;
    framework::Label& NaC_label(int index) const;

    // ---- the zones -------------------------------------------------------------
    void RGBprime2HVC();
    void Lab2HVC();
    void Munsell_HVC2Lab();
    void Delta_Munsell();
    // Gamma or adaptation changed in the Preferences: the conversions again.
    void OptionsRecompute() override;
    void Insert_HVC(const QString& source);
    void Insert_LabRGB();
    void CustomRefresh();
    QString DecSepCheck() const;

    // ---- handlers ----------------------------------------------------------------
    void OK_Action();
    void Help_Action();
    void next_flag_MouseEnter();
    void next_flag_MouseExit();
    void RGBspaceList_Open();
    void RGBspaceList_Change();
    void RGBbox_Open(int index);
    void RGBbox_TextChange(int index);
    void RGBbox_GotFocus(int index);
    void RGBbox_LostFocus(int index);
    void RGBArrows_Up(int index);
    void RGBArrows_Down(int index);
    void illuminSel_Open();
    void illuminSel_Change();
    void LabBox_Open(int index);
    void LabBox_TextChange(int index);
    void LabBox_GotFocus(int index);
    void LabBox_LostFocus(int index);
    void HVCbox_Open(int index);
    void HVCbox_TextChange(int index);
    void HVCbox_GotFocus(int index);
    void HVCbox_LostFocus(int index);
    void HVCarrows_Up(int index);
    void HVCarrows_Down(int index);
    void HueMenu_Open();
    void HueMenu_Change();
    void ResultBox_Open(framework::TextField& box);
    void ResultBox_LostFocus(framework::TextField& box);
    void AutoInputBox_Action(int index);
    void InsertButton_Action(int index);
    void DeltaText_Open(int index);
    void NaC_label_Open(int index);
    void UnitsButton_Open(int index);
    void UnitsButton_Action(int index);
    void MunsellData_Open(int index);

    // Context menus (munsell_menus.cpp): `array` names the control set.
    bool ConstructContextualMenu(const QString& array, int index, framework::MenuItem& base);
    bool ContextualMenuAction(const QString& array, int index, const framework::MenuItem& item);

    // ---- measuring side (munsell_measure.cpp, munsell_export.cpp) ---------------
    void MunsellGet_Action();
    void Calibrate_Action();
    // Converts the measured conditions of SPECTRUMin to L*a*b* (C), Munsell
    // notation and display colours; the light turns green once a condition
    // was converted.
    void Munsell_input();
    void Munsell_COMPcolor(const std::array<double, 36>& spectrum, QColor& colour, QString& mark,
                           QColor& markColour) const;
    void Munsell_display();
    void Munsell_export();
    // What the read-outs, their menu and the export read of the measurement.
    munsell::Measured MeasuredResults() const;
    munsell::ExportSnapshot exportSnapshot(const QDateTime& now) const;

    // ---- display profile -----------------------------------------------------------
    bool DisplayProfileChanged();
    void ICCdisplayTransform_create();

    // ---- the instrument port ----------------------------------------------------------
    void manageNextFlags(const QString& onOff) override;
    void updateFlags() override;
    void updateFlags(int, bool) override { updateFlags(); }
    void pressMeasureButton(const QString& button, int index) override;

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Moved() override;

private:
    // The handlers of the form's controls, by name: the command row, the
    // patch canvases, the entries and the results.
    framework::form::Handlers handlers();
    framework::form::Handlers commandHandlers();
    framework::form::Handlers patchHandlers();
    framework::form::Handlers entryHandlers();
    framework::form::Handlers resultHandlers();
    void paintZone(framework::Canvas& canvas, QPainter& g, int zone) const;
    void paintMeasured(framework::Canvas& canvas, QPainter& g) const;
    // Copies the menus' choices into the zone state before a driver runs.
    void syncSelections();
    // Shows a zone's outputs after its driver ran.
    void showZone(int zone);
    void setPatchHelpTags();
    double chromaLimit() const;
    // The numbers the L*a*b* and hue, value, chroma boxes take now (the
    // clip option, the family's largest chroma): each box's domain.
    shell::NumberDomain labDomain(int i) const;
    shell::NumberDomain hvcDomain(int i) const;
    // The measuring road after the instrument check, with the key poll held.
    void measure();
    // The measured colours of the conditions in Munsell_MeasCond.
    void measuredColours();
    void setStatus(const QColor& colour);
    bool MeasuredMenuAction(const QString& item);

    bool opened_ = false;  // the window's opening has run
    bool hueMenuOpened_ = false;
    // How deep the H, V, C boxes' text-change handling runs (a cleaned text
    // written back runs it once more, nested).
    int hvcDepth_ = 0;
};

}  // namespace tools
