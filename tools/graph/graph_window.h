#pragma once
// The Graph tool window: two samples, S1 (side 0) and S2 (side 1), taken
// with an i1Pro-family instrument in one of four modes, their spectra,
// colour data under the chosen illuminant and observer, the colour
// difference between them, and their colours as patches managed for the
// monitor that shows the window. A third curve (the math result) comes from
// spectrum arithmetic on the two.
//
// A side is empty while its title (GraphText 0 or 1) begins with "Sample".
// Curve rows: 0 S1, 1 S2, 2 the math result, 3 the reference illuminant of
// the "vs Illum." operations; the patch colours 0 S1, 1 S2, 5 the math
// result (2, 3, 4 the small patches of the scale groups).
//
// Each file of the folder says in its opening comment (a source file in
// its header's) what it holds.

#include "framework/controls.h"
#include "framework/form.h"
#include "framework/held_control.h"
#include "framework/timer.h"
#include "shell/display_colours.h"
#include "shell/tool_instrument_port.h"
#include "shell/tool_window.h"
#include "tools/graph/graph_drawing.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tools {

class Graph final : public shell::ToolWindowBase, public shell::ToolInstrumentPort {
public:
    Graph();

    // ---- properties ------------------------------------------------------------
    bool flagsLocked = false;
    std::array<int, 3> GraphCCT{};
    std::array<QColor, 6> GraphClipColor{};
    std::array<int, 2> GraphCRI{};
    std::array<QString, 2> GraphCRIref;
    std::array<std::array<int, 4>, 2> GraphMathClip{};
    std::array<QString, 4> GraphMathData;
    std::array<std::array<int, 3>, 2> GraphMathRGB{};
    std::array<QColor, 6> GraphPatchColor{};
    std::array<double, 3> GraphPhot{};
    std::array<std::array<double, 3>, 9> GraphSpaceData{};
    std::array<std::array<double, 36>, 4> GraphSpectrum{};
    // [row][0 x, 1 y][point]
    std::array<std::array<std::array<int, 36>, 2>, 4> GraphSpectrumCanvas{};
    std::array<QString, 6> Graph_clip;
    bool Graph_gridSpHor = true;
    bool Graph_gridSpHorSecond = false;
    bool Graph_gridSpVer = true;
    bool Graph_gridSpY1 = false;
    bool Graph_gridMathHor = true;
    bool Graph_gridMathHorSecond = false;
    bool Graph_gridMathVer = true;
    bool Graph_gridMathY1 = false;
    std::array<double, 2> Graph_K2{};
    std::array<double, 2> Graph_K10{};
    std::array<std::array<double, 3>, 2> Graph_XYZw2{};
    std::array<std::array<double, 3>, 2> Graph_XYZw10{};
    // The monitor profile under the window and the transforms of its patches.
    shell::DisplayColours display;
    int lastGraph_side = 0;
    std::array<bool, 2> nextFlagsStatus{};
    QImage spectrumPict;
    bool StopGraphTimer = false;
    std::array<double, 4> S_YautoRange{};
    std::array<double, 3> S_Ymag{};
    std::array<double, 4> S_Ymax{};
    std::array<double, 4> S_Ynorm{};
    std::array<double, 4> S_Yrange{};

    // ---- control accessors -------------------------------------------------------
    // The controls the computations read and write come from `ctl_`, filled
    // once the form is built; the rest (and any call before that) are looked
    // up by name.
    framework::PushButton& Help() const { return Ctl<framework::PushButton>(QStringLiteral("Help")); }
    framework::PushButton& Calibrate() const { return Ctl<framework::PushButton>(QStringLiteral("Calibrate")); }
    framework::PushButton& Export() const { return Ctl<framework::PushButton>(QStringLiteral("Export")); }
    framework::PushButton& SaveImage() const { return Ctl<framework::PushButton>(QStringLiteral("SaveImage")); }
    framework::PushButton& OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
    framework::GroupBox& GraphSampleGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("GraphSampleGroup")); }
    framework::PopupMenu& Graph_modeSel() const { return framework::HeldOr(*this, ctl_.modeSel, QStringLiteral("Graph_modeSel")); }
    framework::Label& GraphGenText(int i) const { return framework::HeldOr(*this, ctl_.genText, QStringLiteral("GraphGenText"), i); }
    framework::RadioButton& MeasCondButton(int i) const {
        return framework::HeldOr(*this, ctl_.measCond, QStringLiteral("MeasCondButton"), i);
    }
    framework::GroupBox& GraphSpaceGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("GraphSpaceGroup")); }
    framework::PopupMenu& Graph_illSel() const { return framework::HeldOr(*this, ctl_.illSel, QStringLiteral("Graph_illSel")); }
    framework::RadioButton& GraphObserver(int i) const {
        return framework::HeldOr(*this, ctl_.observer, QStringLiteral("GraphObserver"), i);
    }
    framework::Canvas& spCan() const { return framework::HeldOr(*this, ctl_.spCan, QStringLiteral("spCan")); }
    framework::PopupMenu& GraphList() const { return framework::HeldOr(*this, ctl_.list, QStringLiteral("GraphList")); }
    framework::PushButton& GraphGetData(int i) const { return framework::HeldOr(*this, ctl_.getData, QStringLiteral("GraphGetData"), i); }
    framework::TextField& GraphData(int i) const { return framework::HeldOr(*this, ctl_.data, QStringLiteral("GraphData"), i); }
    framework::Label& GraphText(int i) const { return framework::HeldOr(*this, ctl_.text, QStringLiteral("GraphText"), i); }
    framework::Oval& GraphStatus(int i) const { return framework::HeldOr(*this, ctl_.status, QStringLiteral("GraphStatus"), i); }
    framework::GroupBox& GraphScaleGroup1() const { return Ctl<framework::GroupBox>(QStringLiteral("GraphScaleGroup1")); }
    framework::RadioButton& GraphScale(int i) const { return framework::HeldOr(*this, ctl_.scale, QStringLiteral("GraphScale"), i); }
    framework::RectangleShape& GraphPatch(int i) const { return framework::HeldOr(*this, ctl_.patch, QStringLiteral("GraphPatch"), i); }
    framework::UpDownArrows& S_YmagArrow(int i) const { return framework::HeldOr(*this, ctl_.magArrow, QStringLiteral("S_YmagArrow"), i); }
    framework::GroupBox& GraphScaleGroup2() const { return Ctl<framework::GroupBox>(QStringLiteral("GraphScaleGroup2")); }
    framework::PopupMenu& GraphDeltaSel() const { return framework::HeldOr(*this, ctl_.deltaSel, QStringLiteral("GraphDeltaSel")); }
    framework::Canvas& mathCan() const { return framework::HeldOr(*this, ctl_.mathCan, QStringLiteral("mathCan")); }
    framework::RadioButton& graphMath(int i) const { return framework::HeldOr(*this, ctl_.math, QStringLiteral("graphMath"), i); }
    framework::GroupBox& GraphScaleGroup3() const { return framework::HeldOr(*this, ctl_.scaleGroup3, QStringLiteral("GraphScaleGroup3")); }
    framework::CheckBox& GraphMathAdapt() const { return framework::HeldOr(*this, ctl_.mathAdapt, QStringLiteral("GraphMathAdapt")); }
    framework::Oval& nextGraph_flag(int i) const { return framework::HeldOr(*this, ctl_.nextFlag, QStringLiteral("nextGraph_flag"), i); }
    framework::PopupMenu& Graph_vsSel() const { return framework::HeldOr(*this, ctl_.vsSel, QStringLiteral("Graph_vsSel")); }
    framework::Label& GraphInputText(int i) const { return framework::HeldOr(*this, ctl_.inputText, QStringLiteral("GraphInputText"), i); }
    framework::TextField& GraphSampleName(int i) const {
        return framework::HeldOr(*this, ctl_.sampleName, QStringLiteral("GraphSampleName"), i);
    }
    framework::Timer& Graph_Timer() const { return ctl_.timer ? *ctl_.timer : GetTimer(QStringLiteral("Graph_Timer")); }
    framework::Canvas& PatchCanvas() const { return framework::HeldOr(*this, ctl_.patchCanvas, QStringLiteral("PatchCanvas")); }

    // ---- handlers -----------------------------------------------------------------
    void Help_Action();
    void Calibrate_Action();
    void OK_Action() { Close(); }
    void Graph_modeSel_Open() { BuildModeSelMenu(); }
    void Graph_modeSel_Change();
    void MeasCondButton_Action(int index);
    void Graph_illSel_Open();
    void Graph_illSel_Change() { GRAPH_COMP(); }
    void GraphObserver_Action(int index);
    void GraphObserver_Open(int index);
    void GraphList_Open();
    void GraphList_Change();
    void GraphGetData_Action(int index);
    bool GraphData_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    bool GraphData_ContextualMenuAction(int index, const framework::MenuItem& item);
    void GraphData_Open(int index);
    void GraphText_Open(int index);
    void GraphScale_Action(int index);
    void GraphPatch_Open(int index);
    void S_YmagArrow_Open(int index) { S_Ymag.at(static_cast<size_t>(index)) = 1; }
    void S_YmagArrow_Up(int index) { magnify(index, true); }
    void S_YmagArrow_Down(int index) { magnify(index, false); }
    void GraphDeltaSel_Open();
    void GraphDeltaSel_Change() { GRAPH_DeltaE(); }
    void graphMath_Open(int index);
    void graphMath_Action(int index);
    void GraphMathAdapt_Action();
    void spCan_Paint(QPainter& g);
    void mathCan_Paint(QPainter& g);
    bool spCan_ConstructContextualMenu(framework::MenuItem& base, int x, int y);
    bool spCan_ContextualMenuAction(const framework::MenuItem& item);
    bool mathCan_ConstructContextualMenu(framework::MenuItem& base, int x, int y);
    bool mathCan_ContextualMenuAction(const framework::MenuItem& item);
    void spCan_MouseMove(int x, int y);
    void mathCan_MouseMove(int x, int y);
    void spCan_MouseExit();
    void mathCan_MouseExit();
    bool nextGraph_flag_MouseDown(int index, int x, int y);
    void nextGraph_flag_MouseUp(int index, int x, int y);
    void nextGraph_flag_MouseEnter(int index);
    void nextGraph_flag_MouseExit(int index);
    void Graph_vsSel_Open();
    void Graph_vsSel_Change();
    void GraphSampleName_TextChange(int index);
    void Graph_Timer_Action();
    void PatchCanvas_Open();
    void PatchCanvas_Paint(QPainter& g);

    // ---- window events ----------------------------------------------------------
    void Event_MouseEnter() override;
    void Event_MouseExit() override;

    // ---- methods --------------------------------------------------------------------
    void BuildModeSelMenu();
    bool DisplayProfileChanged();
    void GRAPHexport();
    void GRAPH_COMP();
    void GRAPH_COMPcolor(int side, const QString& mode);
    // The same with the illuminant menu's text read by the caller and, where
    // given, the side's XYZ under that illuminant as computeSideData has
    // just integrated it (the same spectrum, light and observer).
    void GRAPH_COMPcolor(int side, const QString& mode, const QString& illuminant,
                         const std::array<double, 3>* integrated = nullptr);
    void GRAPH_DeltaE();
    void GRAPH_input(int side);
    // The reference of the "vs Illum." operations in spectrumVector, scaled
    // to a photometric value of 1; its name.
    QString GRAPH_PlanckD(int cct, const QString& name);
    void GRAPH_RECOMPcolor();
    // The options the Preferences window pushes.
    void OptionsRecompute() override { GRAPH_RECOMPcolor(); }
    void OptionsReferenceChanged() override { GRAPH_DeltaE(); }
    void OptionsScreenProfilesChanged() override { DisplayProfileChanged(); }
    void ICCdisplayTransform_create();
    void manageMeasCondButtons();
    // The same with the mode menu's text read by the caller.
    void manageMeasCondButtons(const QString& modeText);
    void manageNextFlags(const QString& state) override;
    void setMathOptions();
    void spectrumDraw(int mode);
    void spectrumMath();
    void spectrumRecalc(int curve);
    void updateFlags(int side, bool force) override;

    // What the graphs show now, for the drawing.
    graph::GraphScene GraphSceneOf() const;
    // The drawing of the graphs into a picture (graph::RenderGraphs); tests
    // put another in its place.
    std::function<void(const graph::GraphScene&, bool, double, QImage&)> graphRenderer = graph::RenderGraphs;

    // True while side `side` holds no sample (its title begins with "Sample").
    bool SideEmpty(int side) const;
    // The observer of the colour data: 2 or 10.
    int Observer() const;

    // ---- the instrument port ----------------------------------------------------
    void updateFlags() override {}
    void BuildModeSelMenu(int) override { BuildModeSelMenu(); }
    void pressMeasureButton(const QString& button, int index) override;
    int state(const QString& name) const override;
    void setState(const QString& name, int value) override;

protected:
    void CreateControls() override;
    void Event_Open() override;
    void Event_Moved() override { DisplayProfileChanged(); }
    void StoreSettings() override;

private:
    // The controls held for the computations: index i of a set at [i] (a gap
    // of the set stays null).
    struct Controls {
        framework::PopupMenu *modeSel = nullptr, *illSel = nullptr, *list = nullptr, *deltaSel = nullptr,
                             *vsSel = nullptr;
        framework::Canvas *spCan = nullptr, *mathCan = nullptr, *patchCanvas = nullptr;
        framework::GroupBox* scaleGroup3 = nullptr;
        framework::CheckBox* mathAdapt = nullptr;
        framework::Timer* timer = nullptr;
        std::array<framework::Label*, 4> genText{};
        std::array<framework::RadioButton*, 4> measCond{};
        std::array<framework::RadioButton*, 2> observer{};
        std::array<framework::PushButton*, 2> getData{};
        std::array<framework::TextField*, 6> data{};
        std::array<framework::Label*, 11> text{};
        std::array<framework::Oval*, 2> status{};
        std::array<framework::RadioButton*, 6> scale{};
        std::array<framework::RectangleShape*, 5> patch{};
        std::array<framework::UpDownArrows*, 3> magArrow{};
        std::array<framework::RadioButton*, 8> math{};
        std::array<framework::Oval*, 2> nextFlag{};
        std::array<framework::Label*, 2> inputText{};
        std::array<framework::TextField*, 2> sampleName{};
    };
    Controls ctl_;
    // Fills ctl_ from the form just built.
    void resolveControls();
    // One press of graph `g`'s arrows.
    void magnify(int g, bool up);
    // The handlers of the form's controls, by name.
    framework::form::Handlers handlers();
    void setPatchHelpTag();
    // Gives the patch canvas the height of what it shows now (the result's
    // strip under the two patches or not); true with the strip. The paint
    // does it too, but a canvas first sized inside its own paint is painted
    // a second time: the opening sizes it before it is shown.
    bool fitPatchCanvas();
    // The status light of a side, repainted at once.
    void setStatus(int side, const QColor& colour);
    // The colour data boxes of a side from the spectrum in spectrumVector:
    // kind 0 emission, 1 ambient or flash, 2 reflectance; the upper box
    // (L*a*b*) when `upper`, always the lower one (the list's space).
    void computeSideData(int side, int kind, bool upper);
    void computeSideData(int side, int kind, bool upper, const QString& illuminant);
    // The scale question, the image and the file of "Save image...".
    void saveImage();
    // The value text of a curve's point on its scale.
    QString curveValue(int row, int point, bool plainMinus) const;
    // The math read-out of a product or a light result.
    static QString mathLightText(const QString& lightTitle, double phot);
    // The math result's patch colour and out-of-gamut mark.
    void setMathPatch(const QColor& colour, bool outOfGamut, double adaptedY);
    // The steps of spectrumMath for the operation `op` (1..7).
    bool mathSpectrum(int op);
    bool mathColour(int op, int obs, const QString& t0, const QString& ill, bool& light);
    void mathColourData(bool defined, bool reflectances, const QString& ill, int obs);
    void mathAxis(int op);
    void mathCurve(int op);
    bool drawFailureShown_ = false;
    // The scene spectrumPict was last drawn from for the screen, while the
    // picture is still that drawing (its cache key); true when a paint of
    // `scene` can show it as it is.
    std::optional<graph::GraphScene> shownScene_;
    qint64 shownPictureKey_ = 0;
    bool screenPictureShows(const graph::GraphScene& scene) const;
    bool mathColoured_ = false;  // the last product or sum has a display colour
    std::array<bool, 2> dark_{};
    // Each side's XYZ under the selected illuminant and observer, as
    // computeSideData last integrated it for its upper box.
    std::array<std::array<double, 3>, 2> sideXYZ_{};
    // The widget geometry of each side's patch where a reading last placed it
    // at rest (top 125, 17 high); empty before the first.
    std::array<QRect, 2> patchAtRest_{};
};

}  // namespace tools
