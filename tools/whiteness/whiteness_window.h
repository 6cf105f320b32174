#pragma once
// The paper-whiteness window "Whiteness": a paper measured three ways (over a
// black backing, over a white backing, and over the white backing through a
// UV filter or under the instrument's M2 condition), the backings checked, a
// UV filter kept; whiteness and tint by three formulas, brightness,
// fluorescence and opacity, and the reflectance curves of the six slots.
//
// The window is the tool of row 9 and its own instrument port: the main
// window's key poll presses paper button (lastWh_button + 1) mod 3 through
// it. A close request only hides it, with all its state.
//
// Each file of the folder says in its opening comment (a source file in
// its header's) what it holds.

#include "colour/spectral.h"
#include "framework/controls.h"
#include "framework/form.h"
#include "framework/held_control.h"
#include "shell/tool_instrument_port.h"
#include "shell/tool_window.h"
#include "tools/whiteness/whiteness_picture.h"
#include "tools/whiteness/whiteness_results.h"

#include <QColor>
#include <QImage>

#include <array>

namespace text {
class ParsedMask;
}

namespace tools {

class Whiteness final : public shell::ToolWindowBase, public shell::ToolInstrumentPort {
public:
    Whiteness();

    // ---- the tool's state (index conventions in whiteness_results.h) --------
    bool flagsLocked = false;
    int lastWh_button = 0;
    std::array<bool, 3> nextFlagsStatus{};
    QImage spectrumPict;
    bool StopWhTimer = false;
    std::array<wh::Spectrum, 6> WhSpectrum{};                      // curve x wavelength
    std::array<std::array<std::array<int, 36>, 2>, 6> WhSpectrumCanvas{};  // curve x (x, y) x wavelength
    std::array<double, 2> Wh_BkBackingDens{};
    std::array<double, 2> Wh_Brightness{};
    wh::Triple Wh_CIE{};
    wh::Triple Wh_CIEtint{};
    bool Wh_FilterFromInstrument = false;
    bool Wh_gridHor = false;
    bool Wh_gridHorSecond = false;
    bool Wh_gridVer = true;
    bool Wh_gridY1 = true;
    std::array<wh::Triple, 3> Wh_Lab_2D50{};
    std::array<wh::Triple, 3> Wh_Lab_2D65{};
    double Wh_Opacity = 0.0;
    std::array<wh::Triple, 2> Wh_WhBacking{};   // L*a*b*, L*C*h
    std::array<wh::Triple, 8> Wh_WhBackingR{};  // nm, minimum, measured
    std::array<QString, 3> Wh_WhMsg;
    std::array<bool, 3> Wh_WhValid{};
    std::array<wh::Triple, 3> Wh_xyY_2D50{};
    std::array<wh::Triple, 3> Wh_xyY_2D65{};
    bool FilterChangeDisabled = false;

    // ---- controls ---------------------------------------------------------------
    // The controls the computations write are kept from the built form (see
    // keepControls); the others are found by name.
    framework::PushButton& Help() const { return Ctl<framework::PushButton>(QStringLiteral("Help")); }
    framework::PushButton& Calibrate() const { return framework::HeldOr(*this, kept_.calibrate, QStringLiteral("Calibrate")); }
    framework::PushButton& Export() const { return Ctl<framework::PushButton>(QStringLiteral("Export")); }
    framework::PushButton& SaveImage() const { return Ctl<framework::PushButton>(QStringLiteral("SaveImage")); }
    framework::PushButton& OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
    framework::Canvas& WhCanvas() const { return framework::HeldOr(*this, kept_.canvas, QStringLiteral("WhCanvas")); }
    framework::Label& WhText(int i) const { return framework::HeldOr(*this, kept_.text, QStringLiteral("WhText"), i); }
    framework::PushButton& Wh_getData(int i) const { return framework::HeldOr(*this, kept_.getData, QStringLiteral("Wh_getData"), i); }
    framework::TextField& WhData(int i) const { return framework::HeldOr(*this, kept_.data, QStringLiteral("WhData"), i); }
    framework::PopupMenu& WhiteFormSel() const { return framework::HeldOr(*this, kept_.formSel, QStringLiteral("WhiteFormSel")); }
    framework::Oval& WhStatus(int i) const { return framework::HeldOr(*this, kept_.status, QStringLiteral("WhStatus"), i); }
    framework::Oval& WhNextFlag(int i) const { return framework::HeldOr(*this, kept_.nextFlag, QStringLiteral("WhNextFlag"), i); }
    framework::GroupBox& Wh_BackingGroup() const {
        return Ctl<framework::GroupBox>(QStringLiteral("Wh_BackingGroup"));
    }
    framework::PushButton& Wh_getBacking(int i) const {
        return framework::HeldOr(*this, kept_.getBacking, QStringLiteral("Wh_getBacking"), i);
    }
    framework::PushButton& Wh_loadFilter() const { return Ctl<framework::PushButton>(QStringLiteral("Wh_loadFilter")); }
    framework::PushButton& Wh_saveFilter() const { return Ctl<framework::PushButton>(QStringLiteral("Wh_saveFilter")); }
    framework::Oval& WhBackingStatus(int i) const {
        return framework::HeldOr(*this, kept_.backingStatus, QStringLiteral("WhBackingStatus"), i);
    }
    framework::Label& WhBackText(int i) const { return Ctl<framework::Label>(QStringLiteral("WhBackText"), i); }
    framework::TextField& WhBackField() const { return Ctl<framework::TextField>(QStringLiteral("WhBackField")); }
    framework::RadioButton& WhFilterButton(int i) const {
        return framework::HeldOr(*this, kept_.filterButton, QStringLiteral("WhFilterButton"), i);
    }
    framework::GroupBox& Wh_ShowGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("Wh_ShowGroup")); }
    framework::CheckBox& WhShowBox(int i) const { return framework::HeldOr(*this, kept_.showBox, QStringLiteral("WhShowBox"), i); }
    framework::Label& WhShowText(int i) const { return framework::HeldOr(*this, kept_.showText, QStringLiteral("WhShowText"), i); }
    framework::RectangleShape& WhShowColor(int i) const {
        return framework::HeldOr(*this, kept_.showColor, QStringLiteral("WhShowColor"), i);
    }
    framework::Label& WhMsgText(int i) const { return framework::HeldOr(*this, kept_.msgText, QStringLiteral("WhMsgText"), i); }
    framework::Timer& Wh_Timer() const { return GetTimer(QStringLiteral("Wh_Timer")); }
    framework::Label& PaperWithFilterLabel() const {
        return Ctl<framework::Label>(QStringLiteral("PaperWithFilterLabel"));
    }

    // ---- buttons and control openings --------------------------------------------
    void Help_Action();
    void OK_Action();
    void Calibrate_Action();
    void Export_Action();
    void SaveImage_Action();
    void WhCanvas_Open();
    void WhText_Open(int index);
    void WhData_Open(int index);
    void PaperWithFilterLabel_Open();

    // ---- paper slots and results (whiteness_slots.cpp) ---------------------------
    // Stores spectrumVector into paper slot `slot` and everything that follows.
    void Wh_input(int slot);
    // Empties paper slot `slot` and the results that need it.
    void Wh_ClearInput(int slot);
    void Wh_Compute();
    void WhiteFormSel_Open();
    void WhiteFormSel_Change();
    void WhiteFormSel_MouseEnter();

    // ---- readings (whiteness_measure.cpp) ----------------------------------------
    // Measures paper `index`, or clears it while its button reads "Clear".
    void Wh_getData_Action(int index);
    void Wh_getBacking_Action(int index);

    // ---- backings and the UV filter (whiteness_backing_slots.cpp,
    // whiteness_filter_files.cpp) -------------------------------------------------
    // Stores spectrumVector as the black (0) or white (1) backing and judges
    // it, or (2) derives the UV filter from it over the white backing.
    void Wh_inputBacking(int backing);
    void Wh_loadFilter_Action();
    void Wh_saveFilter_Action();

    // ---- flags and Alt-key captions (whiteness_flags.cpp) ------------------------
    bool WhNextFlag_MouseDown(int index, int x, int y);
    void WhNextFlag_MouseUp(int index, int x, int y);
    void WhNextFlag_MouseEnter(int index);
    void WhNextFlag_MouseExit(int index);
    void Wh_Timer_Action();

    // ---- UV-filter source, name and show boxes (whiteness_filter.cpp) ------------
    void WhFilterButton_Action(int index);
    void setUVfilterGUI(int mode);
    void WhBackField_Open();
    void WhBackField_TextChange();
    void WhShowBox_Action(int index);

    // ---- graph (whiteness_graph.cpp) ---------------------------------------------
    // Row `index` of WhSpectrum as pixel points of the canvas.
    void Wh_CanvasGen(int index);
    // Row `index` of WhSpectrum changed: its points are made again when the
    // graph is next drawn (a reading costs no points until it is painted).
    void Wh_CanvasStale(int index);
    void spectrumDraw(int mode);
    void WhCanvas_Paint(QPainter& g);
    void WhCanvas_MouseMove(int x, int y);
    void WhCanvas_MouseExit();
    bool WhCanvas_ConstructContextualMenu(framework::MenuItem& base, int x, int y);
    bool WhCanvas_ContextualMenuAction(const framework::MenuItem& item);
    // The whiteness report (whiteness_export.cpp).
    void Wh_export();
    // What the graph and the image draw from the window now (the points of
    // the rows that changed made first).
    wh::GraphView graphView(double scale);
    wh::GraphNotes graphNotes() const;

    // ---- the instrument port ---------------------------------------------------------
    void manageNextFlags(const QString& onOff) override;
    void updateFlags() override {}
    void updateFlags(int button, bool force) override;
    void pressMeasureButton(const QString& button, int index) override;
    int state(const QString& name) const override;
    void setState(const QString& name, int value) override;

    // Status light colours; a slot is measured while its light is green.
    static QColor Red() { return QColor(0xFF, 0x00, 0x00); }
    static QColor Green() { return QColor(0x00, 0xFF, 0x00); }
    bool Measured(int slot) const { return WhStatus(slot).FillColor() == Green(); }
    // "Use the M2 mode UV filter" is the source.
    bool M2Source() const { return WhFilterButton(1).Value(); }

    // The pointer enters the window: the Alt-key watch runs; it leaves: the
    // watch's next tick restores the captions and stops.
    void Event_MouseEnter() override;
    void Event_MouseExit() override;

protected:
    void CreateControls() override;
    void Event_Open() override;
    void StoreSettings() override;

private:
    // The controls that paper, backing and flag updates write, found once
    // when the form is built: a lookup by name costs more than the numbers.
    // Until then (the controls' opening handlers run while the form is
    // built) and for an index outside a set, the accessors look the control
    // up by name, with the lookup's errors.
    struct KeptControls {
        framework::PushButton* calibrate = nullptr;
        framework::Canvas* canvas = nullptr;
        framework::PopupMenu* formSel = nullptr;
        std::array<framework::Label*, 12> text{};
        std::array<framework::PushButton*, 3> getData{};
        std::array<framework::PushButton*, 3> getBacking{};
        std::array<framework::TextField*, 9> data{};
        std::array<framework::Oval*, 3> status{};
        std::array<framework::Oval*, 3> nextFlag{};
        std::array<framework::Oval*, 3> backingStatus{};
        std::array<framework::RadioButton*, 2> filterButton{};
        std::array<framework::CheckBox*, 6> showBox{};
        std::array<framework::Label*, 7> showText{};
        std::array<framework::RectangleShape*, 6> showColor{};
        std::array<framework::Label*, 4> msgText{};
    };
    void keepControls();
    KeptControls kept_;
    // Shows `value` in `field` by the number mask with the decimal
    // separator, then `suffix` when set.
    void showNumber(framework::TextField& field, double value, const text::ParsedMask& mask, QChar separator,
                    QChar suffix = QChar());
    // The formula index of the selector's row, -1 without a row.
    int selectedFormula() const;
    // Enables or disables a control only where that changes it: setting
    // the state it has costs a state change and its repaint for nothing.
    // A widget disabled by its own call (WA_ForceDisabled) is disabled
    // (WA_Disabled), so an enabled one answers from the attribute word Qt
    // reads inline; only a disabled one asks for the attribute past it.
    static void enableWhereChanged(framework::ControlBase& c, bool on) {
        const QWidget* w = c.Widget();
        const bool forceDisabled = w->testAttribute(Qt::WA_Disabled) && w->testAttribute(Qt::WA_ForceDisabled);
        if (forceDisabled == on)
            c.SetEnabled(on);
    }
    // Shows a control unless it is shown already: the same test by which
    // Qt passes over a show of a widget shown explicitly, before the call.
    static void showWhereHidden(framework::ControlBase& c) {
        const QWidget* w = c.Widget();
        if (!c.Visible() || !w->testAttribute(Qt::WA_WState_ExplicitShowHide) || w->isHidden())
            c.SetVisible(true);
    }
    // X, Y, Z of "Paper on Wh" under D65/10, summed by Wh_input(1) with its
    // other lights for the Wh_Compute it calls (which reads the same values
    // from the slot), with their L*a*b*; pointed to (the colour stays where
    // Wh_input made it, not copied) only until Wh_input returns, so that any
    // other computation sums them from the slot.
    const GlobalVariables::XYZLab* wideXYZ_ = nullptr;
    class WideKept {
    public:
        explicit WideKept(Whiteness& w) : w_(w) {}
        ~WideKept() { w_.wideXYZ_ = nullptr; }
        WideKept(const WideKept&) = delete;
        WideKept& operator=(const WideKept&) = delete;
        void keep(const GlobalVariables::XYZLab& c) { w_.wideXYZ_ = &c; }

    private:
        Whiteness& w_;
    };
    QString number_;
    QString labText_;  // the D50 L*a*b* text of the last reading, kept as number_ is
    // The instrument's rule for the settings it was last made from: every
    // reading asks for it, and the settings rarely change.
    struct KeptRule {
        bool made = false;
        QString code, uvFilter, prefWhUVfilter;
        wh::InstrumentRule rule;
    };
    const wh::InstrumentRule& instrumentRule();
    KeptRule rule_;
    // The title this window last gave itself: set again only where it
    // changes (asking the window for its title costs a copy and a compare).
    QString titleSet_;
    void setTitleWhereChanged(const QString& title);

    // The handlers of the form's controls, by name.
    framework::form::Handlers handlers();
    void setLight(framework::Oval& light, const QColor& c);
    // The graph and its "Reflectance" caption repainted by the next paint.
    void repaintGraph();
    // The results of slot 2 cleared after the filter changed under it.
    void forgetFilteredPaper();
    // With a measured "Paper w/filter", asks whether `change` ("change this
    // setting") may erase it; true to go on (also when nothing is measured).
    bool mayEraseFilteredPaper(const QString& change);
    std::array<bool, 6> pointsStale_{};  // WhSpectrumCanvas rows behind WhSpectrum
    bool cleaningName_ = false;  // the name field's handler is writing the field
    bool paintFailed_ = false;   // a screen draw failed and was told
};

}  // namespace tools
