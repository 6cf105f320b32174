#pragma once
// The "RGB vs RGB" window: two sides, each an RGB working space or a colour
// deck, with the CIE 1931 chromaticity diagram between them.
//
// The form (window1_form.cpp) creates every control from its descriptor
// tables in nine steps; the right side is derived from the left. Each control
// event goes to the handler named after the control and the event (a control
// set's handler takes the member's index). The handlers and the window's own
// methods live in one file per concern: modes, space input, space read-outs,
// decks, deck panels, differences, diagram, patches, readings, report and
// pad report. The window is the instrument link's port for its tool row.

#include "framework/controls.h"
#include "framework/form.h"
#include "framework/page_panel.h"
#include "framework/timer.h"
#include "shell/display_colours.h"
#include "shell/number_entry.h"
#include "shell/task.h"
#include "shell/tool_instrument_port.h"
#include "shell/tool_window.h"
#include "tools/rgb_vs_rgb/deck_side.h"
#include "tools/rgb_vs_rgb/lorem_layout.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace platform::instrument_libs {
class I1d3Sdk;
}

namespace tools {

struct ContrastLayout;
struct PatchLayout;

// The size the window opens at: the remembered size where the main screen's
// work area holds it and it is not below the minimum, else the minimum plus
// 216 x 165 on a work area wider than 1023 / higher than 767, else the minimum.
struct WindowSize {
    int width = 0, height = 0;
};
// The deck read-out texts: L*, C*, h; X, Y, Z and Y; x and y.
QString DeckSignedReadout(double v);
QString DeckTristimulusReadout(double v);
QString DeckChromaticityReadout(double v);

WindowSize OpenSize(int minW, int minH, int rememberedW, int rememberedH, int availableW, int availableH);

// The domain of a value typed into an L*a*b* / L*u*v* box (the limits of
// colour/input_ranges.h): by the XYZ clipping option, the side's list
// (0 L*a*b*, 1 L*u*v*) and the component.
using LabBounds = shell::NumberDomain;
LabBounds LabInputBounds(bool clipXYZ, int labMode, int component);
// The clipboard text of an L*a*b* box's copy item: the side's three values,
// tab-separated, each with one decimal above 99.995, two above 9.9995, else
// three; empty for any other item.
QString LabCopyText(const QString& item);

// "#RRGGBB" of three levels, each rounded half up and held within 0..255.
QString HexLevels(double r, double g, double b);
// The clipboard text of a space side's read-out copy item ("Copy Space #1
// data: XYZ" and its kin), or empty for any other item.
QString SpaceCopyText(int side, const QString& item);

class Window1 : public shell::ToolWindowBase, public shell::ToolInstrumentPort {
public:
    // Resets the window's modes to the start-up defaults when the program
    // quits (the application binds it).
    inline static std::function<void()> LoadDefaultModes;
    // Shows the custom RGB space dialog modally and returns when it closes,
    // true when OK applied a space (the application binds it: the dialog
    // lies above this window's library); unbound, nothing is shown.
    inline static std::function<bool()> ShowSpaceDefine;

    Window1();
    ~Window1() override;

    // ---- control accessors (a control set's accessor takes the index) ------
    framework::Canvas& w2() const;
    framework::BevelButton& ModeButton() const;
    framework::BevelButton& ModeButtonLR(int index) const;
    framework::BevelButton& SpaceTab1() const;
    framework::BevelButton& SpaceTab2() const;
    framework::PagePanel& SpacePanel1() const;
    framework::ScrollBar& YscrollSp1() const;
    framework::ScrollBar& RGBscrollSp1(int index) const;
    framework::TextField& RGBboxSp1(int index) const;
    framework::TextField& XYZsp1box(int index) const;
    framework::TextField& LabBox(int index) const;
    framework::PopupMenu& Sp1XYZlist() const;
    framework::PopupMenu& Sp1LabList() const;
    framework::CheckBox& Sp1D50() const;
    framework::CheckBox& Sp1LabIn() const;
    framework::RectangleShape& Sp1ListBack() const;
    framework::PopupMenu& Sp1SpaceList() const;
    framework::Label& Sp1IllumBox() const;
    framework::Label& RGBlabelsSp1(int index) const;
    framework::Label& SpClipDisplay(int index) const;
    framework::Label& RGBtitleSp1() const;
    framework::BevelButton& GoButtonSp1() const;
    framework::Line& Sp1GoLine(int index) const;
    framework::PopupMenu& D1deckList(int index) const;
    framework::TextField& D1XYZbox(int index) const;
    framework::TextField& D1LabBox(int index) const;
    framework::PopupMenu& D1XYZlist(int index) const;
    framework::PopupMenu& D1LabList(int index) const;
    framework::CheckBox& D1D50(int index) const;
    framework::PopupMenu& D1illumList(int index) const;
    framework::Label& D1illumLabel(int index) const;
    framework::TextField& D1chipName(int index) const;
    framework::Label& D1chipLabel(int index) const;
    framework::Canvas& D1deckStrip(int index) const;
    framework::UpDownArrows& D1deckArrows(int index) const;
    framework::RadioButton& D1deckView(int index) const;
    framework::Label& D1PadText(int index) const;
    framework::Label& i1_LumCCT(int index) const;
    framework::GroupBox& RGBsampleGroup(int index) const;
    framework::PopupMenu& RGB_modeSel(int index) const;
    framework::Label& RGBlabel(int index) const;
    framework::RadioButton& MeasCondButtonSp1(int index) const;
    framework::PushButton& Calibrate(int index) const;
    framework::PushButton& RGB_get(int index) const;
    framework::Label& RGB_i1getText(int index) const;
    framework::Oval& nextRGB_flag(int index) const;
    framework::Canvas& D1PadCan(int index) const;
    framework::Canvas& D1PatchCan(int index) const;
    framework::RectangleShape& MouseGroup() const;
    framework::RadioButton& Sp1RadioButton() const;
    framework::RadioButton& Sp2RadioButton() const;
    framework::Label& MouseINtext() const;
    framework::RectangleShape& DeltaGroup() const;
    framework::BevelButton& DeltaElistBox2() const;
    framework::TextField& DeltaBox(int index) const;
    framework::Label& DeltaText(int index) const;
    framework::PagePanel& SpacePanel2() const;
    framework::ScrollBar& YscrollSp2() const;
    framework::ScrollBar& RGBscrollSp2(int index) const;
    framework::TextField& RGBboxSp2(int index) const;
    framework::TextField& XYZsp2box(int index) const;
    framework::PopupMenu& Sp2XYZlist() const;
    framework::PopupMenu& Sp2LabList() const;
    framework::CheckBox& Sp2D50() const;
    framework::CheckBox& Sp2LabIn() const;
    framework::RectangleShape& Sp2ListBack() const;
    framework::PopupMenu& Sp2SpaceList() const;
    framework::Label& Sp2IllumBox() const;
    framework::Label& RGBlabelsSp2(int index) const;
    framework::Label& RGBtitleSp2() const;
    framework::BevelButton& GoButtonSp2() const;
    framework::Line& Sp2GoLine(int index) const;
    framework::PopupMenu& D2deckList(int index) const;
    framework::TextField& D2XYZbox(int index) const;
    framework::TextField& D2LabBox(int index) const;
    framework::PopupMenu& D2XYZlist(int index) const;
    framework::PopupMenu& D2LabList(int index) const;
    framework::CheckBox& D2D50(int index) const;
    framework::PopupMenu& D2illumList(int index) const;
    framework::Label& D2illumLabel(int index) const;
    framework::TextField& D2chipName(int index) const;
    framework::Label& D2chipLabel(int index) const;
    framework::Canvas& D2deckStrip(int index) const;
    framework::UpDownArrows& D2deckArrows(int index) const;
    framework::RadioButton& D2deckView(int index) const;
    framework::Label& D2PadText(int index) const;
    framework::RadioButton& MeasCondButtonSp2(int index) const;
    framework::Canvas& D2PadCan(int index) const;
    framework::Canvas& D2PatchCan(int index) const;
    framework::Canvas& LoremCan(int index) const;
    shell::Task& MeasureThread() const;
    framework::Canvas& w3() const;

    // ---- control event handlers --------------------------------------------
    virtual bool w2_MouseDown(int x, int y);
    virtual void w2_Open();
    virtual void w2_Paint(QPainter& g, const QRect& area);
    virtual bool w2_ConstructContextualMenu(framework::MenuItem& base, int x, int y);
    virtual void w2_MouseMove(int x, int y);
    virtual void w2_MouseExit();
    virtual void w2_MouseUp(int x, int y);
    virtual void ModeButton_Open();
    virtual void ModeButton_Action();
    virtual void ModeButtonLR_Open(int index);
    virtual void ModeButtonLR_Action(int index);
    virtual void SpaceTab1_Action();
    virtual void SpaceTab1_Open();
    virtual void SpaceTab2_Action();
    virtual void SpaceTab2_Open();
    virtual void SpacePanel1_Open();
    virtual void SpacePanel1_Change();
    virtual void YscrollSp1_Open();
    virtual void YscrollSp1_ValueChanged();
    virtual bool YscrollSp1_MouseWheel(int x, int y, int deltaX, int deltaY);
    virtual void RGBscrollSp1_Open(int index);
    virtual void RGBscrollSp1_ValueChanged(int index);
    virtual bool RGBscrollSp1_MouseWheel(int index, int x, int y, int deltaX, int deltaY);
    virtual void RGBboxSp1_LostFocus(int index);
    virtual void RGBboxSp1_Open(int index);
    virtual void RGBboxSp1_GotFocus(int index);
    virtual void RGBboxSp1_TextChange(int index);
    virtual bool RGBboxSp1_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    virtual bool RGBboxSp1_ContextualMenuAction(int index, const framework::MenuItem& item);
    virtual void XYZsp1box_LostFocus(int index);
    virtual void XYZsp1box_Open(int index);
    virtual bool XYZsp1box_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    virtual bool XYZsp1box_ContextualMenuAction(int index, const framework::MenuItem& item);
    virtual void LabBox_LostFocus(int index);
    virtual void LabBox_GotFocus(int index);
    virtual void LabBox_Open(int index);
    virtual void LabBox_TextChange(int index);
    virtual bool LabBox_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    virtual bool LabBox_ContextualMenuAction(int index, const framework::MenuItem& item);
    virtual bool LabBox_KeyDown(int index, const QString& key);
    virtual void Sp1XYZlist_Open();
    virtual void Sp1XYZlist_Change();
    virtual void Sp1LabList_Change();
    virtual void Sp1LabList_Open();
    virtual void Sp1D50_Open();
    virtual void Sp1D50_Action();
    virtual void Sp1LabIn_Open();
    virtual void Sp1LabIn_Action();
    virtual void Sp1ListBack_Open();
    virtual void Sp1SpaceList_Open();
    virtual void Sp1SpaceList_Change();
    virtual void Sp1IllumBox_Open();
    virtual void RGBlabelsSp1_Open(int index);
    virtual void SpClipDisplay_Open(int index);
    virtual void RGBtitleSp1_Open();
    virtual void GoButtonSp1_Open();
    virtual void GoButtonSp1_Action();
    virtual void Sp1GoLine_Open(int index);
    // The deck sides' controls, one handler per event for both sides (side 0
    // the left deck's controls, named D1..., side 1 the right deck's, D2...;
    // `index` the member of the control set).
    virtual void DeckList_Change(int side, int index);
    virtual void DeckList_Open(int side, int index);
    virtual void DeckXYZbox_Open(int side, int index);
    virtual bool DeckXYZbox_ConstructContextualMenu(int side, int index, framework::MenuItem& base, int x, int y);
    virtual bool DeckXYZbox_ContextualMenuAction(int side, int index, const framework::MenuItem& item);
    virtual void DeckLabBox_Open(int side, int index);
    virtual bool DeckLabBox_ConstructContextualMenu(int side, int index, framework::MenuItem& base, int x, int y);
    virtual bool DeckLabBox_ContextualMenuAction(int side, int index, const framework::MenuItem& item);
    virtual void DeckXYZlist_Change(int side, int index);
    virtual void DeckXYZlist_Open(int side, int index);
    virtual void DeckLabList_Change(int side, int index);
    virtual void DeckLabList_Open(int side, int index);
    virtual void DeckD50_Open(int side, int index);
    virtual void DeckD50_Action(int side, int index);
    virtual void DeckIllumList_Change(int side, int index);
    virtual void DeckIllumList_Open(int side, int index);
    virtual void DeckIllumLabel_Open(int side, int index);
    virtual void DeckChipName_Open(int side, int index);
    virtual void DeckChipLabel_Open(int side, int index);
    virtual void DeckStrip_Paint(int side, int index, QPainter& g, const QRect& area);
    virtual void DeckStrip_Open(int side, int index);
    virtual bool DeckStrip_MouseDown(int side, int index, int x, int y);
    virtual void DeckArrows_Up(int side, int index);
    virtual void DeckArrows_Down(int side, int index);
    virtual void DeckArrows_Open(int side, int index);
    virtual void DeckView_Action(int side, int index);
    virtual void DeckView_Open(int side, int index);
    virtual void DeckPadText_Open(int side, int index);
    virtual void DeckPadCan_Open(int side, int index);
    virtual bool DeckPadCan_MouseDown(int side, int index, int x, int y);
    virtual void DeckPadCan_Paint(int side, int index, QPainter& g, const QRect& area);
    virtual void DeckPatchCan_Open(int side, int index);
    virtual bool DeckPatchCan_MouseDown(int side, int index, int x, int y);
    virtual void DeckPatchCan_Paint(int side, int index, QPainter& g, const QRect& area);
    virtual void i1_LumCCT_Open(int index);
    virtual void RGB_modeSel_Open(int index);
    virtual void RGB_modeSel_Change(int index);
    virtual void MeasCondButtonSp1_Action(int index);
    virtual void Calibrate_Action(int index);
    virtual void RGB_get_Action(int index);
    virtual bool nextRGB_flag_MouseDown(int index, int x, int y);
    virtual void nextRGB_flag_MouseUp(int index, int x, int y);
    virtual void nextRGB_flag_MouseExit(int index);
    virtual void nextRGB_flag_MouseEnter(int index);
    virtual void MouseGroup_Open();
    virtual void Sp1RadioButton_Open();
    virtual void Sp2RadioButton_Open();
    virtual void MouseINtext_Open();
    virtual void DeltaGroup_Open();
    virtual void DeltaElistBox2_Action();
    virtual void DeltaElistBox2_Open();
    virtual void DeltaBox_Open(int index);
    virtual bool DeltaBox_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    virtual bool DeltaBox_ContextualMenuAction(int index, const framework::MenuItem& item);
    virtual void DeltaText_Open(int index);
    virtual void SpacePanel2_Open();
    virtual void SpacePanel2_Change();
    virtual void YscrollSp2_Open();
    virtual void YscrollSp2_ValueChanged();
    virtual bool YscrollSp2_MouseWheel(int x, int y, int deltaX, int deltaY);
    virtual void RGBscrollSp2_Open(int index);
    virtual void RGBscrollSp2_ValueChanged(int index);
    virtual bool RGBscrollSp2_MouseWheel(int index, int x, int y, int deltaX, int deltaY);
    virtual void RGBboxSp2_LostFocus(int index);
    virtual void RGBboxSp2_GotFocus(int index);
    virtual void RGBboxSp2_Open(int index);
    virtual void RGBboxSp2_TextChange(int index);
    virtual bool RGBboxSp2_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    virtual bool RGBboxSp2_ContextualMenuAction(int index, const framework::MenuItem& item);
    virtual void XYZsp2box_LostFocus(int index);
    virtual void XYZsp2box_Open(int index);
    virtual bool XYZsp2box_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    virtual bool XYZsp2box_ContextualMenuAction(int index, const framework::MenuItem& item);
    virtual void Sp2XYZlist_Open();
    virtual void Sp2XYZlist_Change();
    virtual void Sp2LabList_Change();
    virtual void Sp2LabList_Open();
    virtual void Sp2D50_Open();
    virtual void Sp2D50_Action();
    virtual void Sp2LabIn_Open();
    virtual void Sp2LabIn_Action();
    virtual void Sp2ListBack_Open();
    virtual void Sp2SpaceList_Change();
    virtual void Sp2SpaceList_Open();
    virtual void Sp2IllumBox_Open();
    virtual void RGBlabelsSp2_Open(int index);
    virtual void RGBtitleSp2_Open();
    virtual void GoButtonSp2_Open();
    virtual void GoButtonSp2_Action();
    virtual void Sp2GoLine_Open(int index);
    virtual void MeasCondButtonSp2_Action(int index);
    virtual void LoremCan_Paint(int index, QPainter& g, const QRect& area);
    virtual bool LoremCan_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    virtual bool LoremCan_ContextualMenuAction(int index, const framework::MenuItem& item);
    virtual void MeasureThread_Run(shell::Task& task);
    virtual void w3_Paint(QPainter& g, const QRect& area);
    virtual void w3_Open();
    virtual void Canvas1_Paint(QPainter& g, const QRect& area);
    virtual void Canvas1_Open();
    virtual void Canvas1_MouseUp(int x, int y);
    virtual bool Canvas1_MouseDown(int x, int y);
    virtual bool Canvas1_ConstructContextualMenu(framework::MenuItem& base, int x, int y);
    virtual void Canvas2_Paint(QPainter& g, const QRect& area);
    virtual void Canvas2_Open();
    virtual void RefreshTimer_Action();

    // The window's own size, the one Arrange fits to the screen: each side
    // the user gave it (by dragging its edges, here or in an earlier run),
    // else the one it opens with on the main screen now. A size the program
    // gave it to fit a smaller screen is not its own.
    QSize OwnSize() const;
    // ---- window events -----------------------------------------------------
    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Moved() override;
    void Event_Open() override;
    void Event_Resized() override;
    // While the user drags the window's size; Event_Resized follows once it
    // has rested 150 ms.
    void Event_Resizing() override;

    // ---- the window's own methods ------------------------------------------
    void BuildModeSelMenu(int side) override;
    virtual void DeltaCalc();
    virtual void displayCanvas(bool clipMarks);
    virtual void displayDeck1();
    virtual void displayDeck2();
    virtual void displayDelta();
    virtual bool DisplayProfileChanged();
    virtual void DrawD2deckStrip();
    virtual void loadD1Convert();
    virtual void loadD2Convert();
    void manageNextFlags(const QString& onOff) override;
    virtual void ModeCompare_set();
    virtual void ModeConvert_LtoR_set();
    virtual void ModeConvert_RtoL_set();
    virtual void PrintGraphic();
    virtual void recalcLeft();
    virtual void recalcRight();
    virtual QString ReportGenerator(int kind);
    void updateFlags(int side, bool own) override;
    virtual void WCAG_COMP();
    virtual void DisplayInvalidate();

    // ---- the options the Preferences window pushes (window1_options.cpp) ----
    void OptionsRecompute() override;
    void OptionsReferenceChanged() override;
    void OptionsDimChanged() override;
    void OptionsDeckBordersChanged(bool lchPad) override;
    void OptionsPatchDisplaysChanged() override;
    void OptionsScreenProfilesChanged() override { DisplayProfileChanged(); }

    // ---- the instrument port (shell::ToolInstrumentPort) -------------------
    // manageNextFlags, updateFlags(side, own) and BuildModeSelMenu are the
    // window's own methods above.
    void updateFlags() override;
    void pressMeasureButton(const QString& button, int index) override;
    int state(const QString& name) const override;
    void setState(const QString& name, int value) override;
    bool sideTakesInput(int side) const override;

    // ---- state -------------------------------------------------------------
    // Diagram geometry on screen (set when w2 opens).
    int64_t Dox = 0, Doy = 0, sb = 0, DW = 0, xpix = 0, ypix = 0;
    float pixpx = 0, pixpy = 0, xint = 0, yint = 0;
    // The mouse read-out line of the diagram.
    QString gStr;
    // The "only positive x and y" message has been shown.
    bool MouseInMsgDone = false;
    // The side of the next instrument-key reading: 0 left, 1 right.
    int64_t InputSideNext = 0;
    // The ambient reading's hand-over with MeasureThread: 1000 while it
    // runs, 0 done (reading in xyYvector and XYZvector), 1 failed.
    std::atomic<int64_t> MeasurementStatus{0};

    // Starts MeasureThread for one ambient reading of the open i1Display
    // Pro: sets MeasurementStatus to 1000; the end of the task sets 0 or 1
    // on the GUI thread (see MeasureThread_Run).
    void StartMeasureThread();
    // Starts MeasureThread and waits in a local loop that takes no user
    // input until the task ends or 10 s have passed (the deadline fails the
    // reading with status 1). Returns what to tell the user afterwards: the
    // task's failure, the error code, the deadline; empty on success.
    QString WaitForAmbientReading();
    // One step of that wait and its clock in milliseconds; tests replace both.
    std::function<void()> AmbientWaitStep;
    std::function<int64_t()> AmbientWaitClock;

protected:
    void Layout() override;
    void CreateControls() override;
    // The nine creation steps, in order.
    virtual void _CreateControls0();
    virtual void _CreateControls1();
    virtual void _CreateControls2();
    virtual void _CreateControls3();
    virtual void _CreateControls4();
    virtual void _CreateControls5();
    virtual void _CreateControls6();
    virtual void _CreateControls7();
    virtual void _CreateControls8();

    virtual void Draw_w3();
    virtual void D1COMP();
    virtual void D1LchSort();
    virtual void D1ListSort();
    virtual void D2COMP();
    virtual void D2LchSort();
    virtual void D2ListSort();
    virtual void deckCOMP();
    virtual QString DeckNameFromChip(int side, int chip);
    virtual void deckSUB();
    virtual void DeltaCalcSort(double& a, double& b, double& c, double& d, double& e);
    virtual void DeltaLCh_ab(double& a, double& b, double& c, double& d, double& e);
    virtual void disableLab(int firstBox);
    virtual void disableRGBsp1(const QColor& boxBack);
    virtual void disableRGBsp2(const QColor& boxBack);
    virtual void displayLab_D1();
    virtual void displayLab_D2();
    virtual void displaySpace1();
    virtual void displaySpace2();
    virtual void displayUpdate();
    virtual void displayXYZsp1();
    virtual void displayXYZsp2();
    virtual void displayXYZ_D1();
    virtual void displayXYZ_D2();
    virtual void drawAxes();
    virtual void drawAxesP(QPainter& page);
    virtual void DrawCanvas1();
    virtual void DrawCanvas2();
    virtual void DrawD1deckStrip();
    virtual void drawHorseshoe();
    virtual void drawHorseshoeP(QPainter& page);
    virtual void drawLegend();
    virtual void drawLegendP(QPainter& page);
    virtual void drawSpace();
    virtual void drawSpaceP(QPainter& page);
    virtual void enableLab(int firstBox);
    virtual void enableRGBsp1();
    virtual void enableRGBsp2();
    virtual void GObuttonPush(int side);
    virtual void GoButtonState(int side, bool pending);
    virtual QString h2H();
    virtual void i1_input(int side, int illuminant);
    virtual void ICCdisplayTransform_create();
    virtual void InitGuiOne();
    virtual void InitGuiTwo();
    virtual void InitGuiZero();
    virtual void LabCLIP();
    virtual void LabCOMP();
    virtual void LabSUB();
    virtual void loadD1Compare();
    virtual void loadD2Compare();
    virtual void DrawLorem();
    virtual void manageMeasCondButtons(int side);
    virtual void Munsell_Convert();
    virtual QString Munsell_hueFormat(double hue, double family);
    virtual void Munsell_Sort();
    virtual QString ReportDeckData(int side, int kind);
    virtual QString ReportDeltaData(int kind);
    virtual QString ReportLchData(int side);
    virtual QString ReportSpaceData(int side, int kind);
    virtual QString ReportWCAG();
    // The date and time the saved report gives (the clock; tests fix it).
    virtual QDateTime ReportDateTime() const;
    virtual void resetD1Compare();
    virtual void resetD1Convert();
    virtual void resetD2Compare();
    virtual void resetD2Convert();
    virtual void rgbCOMP();
    virtual void rgbSUB();
    virtual void RGB_COMPcolor();
    virtual bool SetCalMeasure(const QString& mode, const QString& setting, const QString& illuminant, const QString& observer);
    virtual void saveLabInPrefData(int side);

    // Picture caches (a null image is absent).
    QImage w2Pict, w3Pict, Canvas1Pict, Canvas2Pict, Deck1Pict, Deck2Pict;
    std::array<QImage, 6> LoremPict;
    // The strips' lines and glyphs for their size, font and text, the
    // glyphs' coverage of a strip, and what each strip's picture was last
    // drawn with.
    LoremLayout loremLayout_;
    LoremCoverage loremCoverage_;
    struct LoremStripInputs {
        std::uint64_t layout = 0;
        QRgb back = 0, text = 0;
        bool aa = false, aaa = false;
        bool operator==(const LoremStripInputs&) const = default;
    };
    struct LoremStripDrawn {
        qint64 picture = 0;  // the picture's cache key after the drawing
        LoremStripInputs inputs;
    };
    std::array<LoremStripDrawn, 6> loremDrawn_{};
    // What the drawing routines changed in each colour canvas's picture
    // (w3, Canvas1, Canvas2, the six strips) since DisplayInvalidate last
    // asked for its repaint: a canvas not drawn since is repainted whole, a
    // drawn one only where its picture changed.
    struct CanvasChange {
        bool drawn = false;
        QRegion region;  // canvas coordinates
    };
    static constexpr size_t kW3Change = 0, kCanvas1Change = 1, kCanvas2Change = 2, kLoremChange = 3;
    std::array<CanvasChange, 9> canvasChanges_{};
    void canvasDrawn(size_t canvas, const QRegion& changed);
    // The drawing of the side patch and contrast pictures, as far as the
    // painter's clip reaches; the contrast badges outside `area` are skipped.
    void drawCanvas1On(QPainter& g, const PatchLayout& layout, int W, int H);
    void drawCanvas2On(QPainter& g, const ContrastLayout& c, int W, const QRegion& area);
    // A contrast badge with its texts, and the part of it that its ratio
    // text takes, in the canvas's coordinates; the ratio as the badge reads.
    static QRect contrastBadgeArea(const ContrastLayout& c, int half, int k);
    static QRect contrastRatioArea(const ContrastLayout& c, int half, int k);
    static QString contrastRatioText(double ratio);
    // What the side patch and contrast pictures were last drawn with (their
    // picture's cache key after the drawing, 0 for none): a colour step
    // redraws only the parts that show what changed.
    struct PatchInputs {
        int W = 0, H = 0, mode = 0;
        QRgb side1 = 0, side2 = 0;
        bool mark1 = false, mark2 = false;
        bool operator==(const PatchInputs&) const = default;
    };
    struct ContrastInputs {
        int W = 0, H = 0;
        QRgb side1 = 0, side2 = 0;
        std::array<double, 6> ratio{};
        std::array<std::array<bool, 6>, 2> aa{}, aaa{};
        bool operator==(const ContrastInputs&) const = default;
    };
    PatchInputs canvas1Drawn_;
    ContrastInputs canvas2Drawn_;
    qint64 canvas1Key_ = 0, canvas2Key_ = 0;
    // The diagram's layers below its content (background, scale, legend, and
    // the locus where the content needs it) as last drawn, and what they
    // were drawn from: a repaint for moved marks starts from them.
    struct DiagramBaseInputs {
        int W = 0, H = 0;
        bool dim = false;
        qint64 grColor = 0, background = 0, icon = 0;
        int64_t Dox = 0, Doy = 0, sb = 0, xpix = 0, ypix = 0;
        float pixpx = 0, pixpy = 0, xint = 0, yint = 0, xmin = 0, ymin = 0, xrange = 0, yrange = 0;
        // The four drawing fonts, the decimal separator, the legend's texts.
        QStringList texts;
        std::vector<float> locus;
        bool operator==(const DiagramBaseInputs&) const = default;
    };
    // What the diagram's content layer draws now on screen: the drawing of
    // all but the side marks, and each mark's drawing and area, recorded.
    struct DiagramContent {
        bool valid = false;
        QByteArray withoutMarks;
        std::array<QByteArray, 2> marks;
        std::array<QRect, 2> markAreas;
    };
    DiagramBaseInputs diagramBaseInputs() const;
    QImage w2Base_;
    DiagramBaseInputs w2BaseDrawn_;
    // The content w2Pict shows over w2Base_ (not valid: w2Pict is to be
    // composed whole, as after a stamp of the pointer's read-out).
    DiagramContent w2Content_;
    // The formula menu's value while a pad search runs (read once for it).
    std::optional<int> searchFormula_;
    // Display colour management: the monitor's profile and both transforms.
    shell::DisplayColours displayColours;
    // Diagram geometry on paper (set at every print) and the screen's ranges.
    float xmin = 0, ymin = 0, xrange = 0, yrange = 0;
    float DoxP = 0, DoyP = 0, sbp = 0, xpixP = 0, ypixP = 0, xminP = 0, yminP = 0, xrangeP = 0, yrangeP = 0;
    float pixpxP = 0, pixpyP = 0, xintP = 0, yintP = 0, GrScale = 0;
    // Mouse input on the diagram.
    std::array<double, 2> xyMousePos{};
    bool ShowMousePos = false;
    // WCAG 2.0 contrast of the six pairs and their levels ([0] normal, [1] large text).
    std::array<double, 6> ContrastRatio{};
    std::array<std::array<bool, 6>, 2> LevelAA{};
    std::array<std::array<bool, 6>, 2> LevelAAA{};
    // Text samples.
    QStringList LoremStringArray;
    QString LoremString;
    QString LoremFontName;
    QStringList LoremFontNameArray;
    int64_t LoremFontSize = 0;
    bool LoremFontBold = false;
    bool LoremFontItalic = false;
    // Next-measurement flags.
    std::array<bool, 2> nextFlagsStatus{};
    bool flagsLocked = false;
    // Guards and layout.
    bool SetWithoutProcessing = false;
    int64_t RGBlabelsTopNominal = 0;

private:
    // The space side whose colour RGB_COMPcolor shows (its levels in spRGB,
    // its space the side's), or -1 for a deck chip's colour.
    int colourSide_ = -1;

    framework::Canvas& Canvas1() const;
    framework::Canvas& Canvas2() const;
    framework::Timer& RefreshTimer() const;

    // The locks of a side's RGB input (0 left, 1 right).
    framework::TextField& rgbBox(int side, int channel) const;
    void unlockRGB(int side);
    void lockRGB(int side, const QColor& boxBack);
    // The diagram's two side points from the side's space values, its deck
    // chip, or whichever its kind says; then w2 repaints.
    enum class PointFrom { Space, Deck, Kind };
    void refreshDiagramPoints(PointFrom left, PointFrom right);
    // recalcLeft and recalcRight.
    void recalcSide(int side);

    // Mode changes (side 0 left, 1 right).
    int sideKind(int side) const;
    // Sets space1mode / space2mode and shows that page; the page handling runs
    // also when the page is already shown.
    void setSideKind(int side, int kind);
    void setPanelPage(int side, int page);
    framework::RadioButton& mouseRadio(int side) const;
    framework::CheckBox& labInput(int side) const;
    // Writes an RGB box; an unchanged text still runs the box's handling.
    void writeRGBbox(int side, int channel, const QString& text);
    // The side's R, G, B rounded half up into its boxes; the third write recomputes.
    void writeRGBboxes(int side);
    // Refreshes the read-outs of a side while its L*a*b* boxes are refilled.
    void refillLab(int side);
    void recomputeDeck(int side);
    // Captions and pictures of the mode button and the direction buttons for a mode.
    void labelModeButtons(int mode);
    void lockOutput(int side);
    void releaseOutput(int side, bool toCompare);
    void recomputeInput(int side);
    void enterCompare();
    // The side's space / deck tab: its rows and caption, and a row chosen.
    void spaceTabOpens(int side);
    void spaceTabChosen(int side);
    // The left side shown again after a change of its L*a*b* / L*u*v* or D50 choice.
    void redisplayLeft();
    // Selects a box's whole text once the focus has come in.
    static void selectAllSoon(framework::TextField& box);
    // The side's L*a*b* boxes take typing: an input side with L*a*b* input.
    bool labBoxTakesInput(int side) const;
    // Keeps the space sides' reading texts over a display-profile check that
    // recomputes the sides; without a change, redraws the canvases if asked.
    void keepReadoutsOverProfileCheck(bool redraw);
    // InitGuiOne and InitGuiTwo.
    void initConvert(int mode);
    // A number as plain fixed-point text, without trailing zeros.
    static QString plainNumber(double value);
    void enterConvert(int mode, bool flip);

    // Deck sides (side 0 left, 1 right).
    DeckSide deckSide(int side);
    void loadCompare(int side);
    void loadConvert(int side);
    void chooseDeck(int side, int element);
    void resetCompare(int side);
    void resetConvert(int side);
    void chipValues(int side);
    void listSort(int side);
    void lchSort(int side);
    // The side's viewing illuminant changes: the chips are adapted again
    // from their values as read.
    void changeDeckIlluminant(int side, int member);
    void switchDeckD50(int side, int member);
    void refreshDeckColourBox(int side);
    void chooseDeckNotation(int side, int member);
    void refreshDeckLabBox(int side);
    void chooseDeckLabSpace(int side, int member);
    std::array<ChipsAsRead, 2> compareAsRead_, convertAsRead_;
    // The deck strip of a side (window1_deck_panels.cpp).
    void drawStrip(int side);
    void paintStrip(int side, int member, QPainter& g);
    bool clickStrip(int side, int member, int y);
    void stepStrip(int side, int member, int step);
    // The chip canvases of a side: pad patches and list patches.
    void paintPadPatch(int side, int member, QPainter& g);
    void paintListPatch(int side, int member, QPainter& g);
    bool clickPatch(int side, int member, bool pad);
    // The side refresh and the pad / list view switch.
    void refreshDeckSide(int side);
    void switchDeckView(int side);
    // The space computation and read-outs of a side (0 left, 1 right).
    framework::TextField& readoutBox(int side, int index) const;
    void displaySpaceSide(int side);
    void displayReadoutBoxes(int side);
    // The side's L*a*b* / L*u*v* boxes into LabVector or LuvVector: a box that
    // shows the stored value under `mask` gives that value at full precision.
    void readLabBoxes(int side, QStringView mask);
    // The read L*a*b* / L*u*v* input to XYZvector relative to the side's white.
    void labInputToXYZ(int side);
    // Convert mode: carries side `from`'s colour into the other space side.
    void carryToOtherSide(int from);
    // After side `from` is computed: in Convert the other side follows (a
    // deck side through deckCOMP), then both patch colours are rebuilt.
    void finishFromSide(int from);
    // The side's Munsell notation into its row of HVC.
    void munsellStep(int side);
    // sp1color and sp2color from the sides' display colours, truncated.
    void rebuildPatchColours();

    // The space sides' input panels, each routine once for a side index.
    framework::ScrollBar& ySlider(int side) const;
    framework::ScrollBar& rgbSlider(int side, int channel) const;
    framework::PagePanel& spacePanel(int side) const;
    framework::RadioButton& deckView(int side, int index) const;
    framework::PopupMenu& readoutList(int side) const;
    framework::PopupMenu& labList(int side) const;
    framework::CheckBox& d50Box(int side) const;
    framework::PopupMenu& spaceList(int side) const;
    framework::Label& illuminantLabel(int side) const;
    void spacePanelOpens(int side);
    void spacePanelChanged(int side);
    void ySliderOpens(int side);
    void rgbSliderOpens(int side, int channel);
    void rgbSliderMoved(int side, int channel);
    // The Y slider: the largest channel takes the level, the others keep
    // their linear ratios to it (a grey of the level where there are none).
    void brightnessMoved(int side);
    // A side's RGB input taken: the side (and in Convert the other side), the
    // differences, the read-outs and the diagram points.
    void refreshSide(int side);
    void rgbBoxOpens(int side, int channel);
    void rgbBoxChanged(int side, int channel);
    void rgbBoxCopies(int side);
    void readoutBoxOpens(int side, int index);
    void readoutMenu(int side, framework::MenuItem& base);
    void readoutListOpens(int side);
    void readoutListChanged(int side);
    // The side shown again after a change of its L*a*b* / L*u*v* or D50 choice.
    void redisplaySide(int side);
    void labListOpens(int side);
    void labListChanged(int side);
    void d50Opens(int side);
    void d50Changed(int side);
    void labInputOpens(int side);
    void labInputChanged(int side);
    void listBackOpens(int side);
    static int spaceListLeft(int side);
    void spaceListOpens(int side);
    void spaceListChanged(int side);
    // "Define custom space...": the dialog run for the side, which keeps its
    // space unless OK applied one; true while it runs (no space list then
    // changes a side, nor opens a second dialog).
    void defineCustomSpace(int side);
    bool definingSpace_ = false;
    void illuminantLabelOpens(int side);
    void captionOpens(int side, int index);
    void titleOpens(int side);
    void goLineOpens(int side, int index);
    // ---- the diagram and the colour canvases --------------------------------
    // The layers shared by the screen picture and the printed page.
    void drawScale(QPainter& g, bool paper);
    void drawLegendOn(QPainter& g, bool paper);
    void drawLocusOn(QPainter& g, bool paper);
    // The content layer, or a part of it: all but the side marks, or one
    // side's mark (1 or 2) alone.
    enum class ContentPart { All, WithoutMarks, Mark1, Mark2 };
    void drawContentOn(QPainter& g, bool paper, ContentPart part = ContentPart::All);
    DiagramContent diagramContent();
    // Where w2Pict, composed from `w2Content_`, differs from the content
    // `now`: the areas of the marks that moved, or the whole canvas.
    QRegion diagramStale(const DiagramContent& now) const;
    // Brings w2Pict up to date over its kept base, drawing the content
    // again only where it changed.
    void composeDiagram();
    // The diagram's marks were given new places: repaints where they were
    // and are, or the whole canvas when more than the marks changed.
    void invalidateDiagram();
    // Stamps the pointer's chromaticity into w2Pict.
    void stampMousePos();
    // The background picture could not be had at the last rebuild: the
    // rebuild drew the dim fill, and the content draws the locus on it.
    bool backgroundMissing_ = false;
    // The profile of the monitor that shows the window into `displayColours`, the
    // description without control characters.
    void readWindowProfile();
    // The help tags of w3, Canvas1 and Canvas2 that name the display profile.
    void setProfileHelpTags();

    // Creates the controls of one step's descriptors.
    void createStep(int step);
    // The handlers of the form's controls, by name: the window's own, then
    // each side's colour space and colour deck.
    framework::form::Handlers handlers();
    framework::form::Handlers windowHandlers();
    framework::form::Handlers space1Handlers();
    framework::form::Handlers space2Handlers();
    framework::form::Handlers deckHandlers(int side);

    // Stores the task's reading (or shows its failure) and sets
    // MeasurementStatus to 0 or 1: the GUI thread's end of every ambient reading.
    void endAmbientReading(const QString& failure);

    shell::Task* measureThread_ = nullptr;
    std::shared_ptr<platform::instrument_libs::I1d3Sdk> ambientLibrary_;
    uint64_t ambientHandle_ = 0;
    // What the worker read, taken over by the GUI thread when the task ends.
    struct AmbientReading {
        bool done = false;
        int64_t code = 0;
        std::array<double, 3> Yxy{};
    };
    AmbientReading ambient_;
    // The end of the last ambient reading as text for the user (empty: none
    // to tell), and whether its wait gave up before the task ended.
    QString ambientMessage_;
    bool ambientAbandoned_ = false;
    // The readings' steps (window1_readings.cpp).
    QString sideMode(int side) const;
    QString sideCondition(int side) const;
    bool measureSpectro(const QString& mode, const QString& setting, const QString& illuminant,
                        const QString& observer);
    bool measureI1d3(const QString& mode);
    bool measureSpyder(const QString& model);
    std::vector<std::pair<framework::ControlBase*, int>> tabIndices_;
};

}  // namespace tools
