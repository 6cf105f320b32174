#pragma once
// The ISO 3664+ window: the viewing conditions of print booths (P1, P2),
// transparency viewers (T1) and colour monitors judged against ISO 3664 and
// ISO 12646, position by position. A spectrum measured or loaded from a file
// is evaluated at the current position of the current test; the window shows
// its brightness, colour temperature, u'v' offset, colour rendering and
// metamerism with PASS/FAIL verdicts, and the uniformity over the positions.
//
// The window is the tool window of row 6 and its own instrument port; it
// also is the result store (iso::IsoStore). A close request only hides it.
//
// Each file of the folder says in its opening comment (a source file in
// its header's) what it holds.

#include "framework/cell_keys.h"
#include "framework/controls.h"
#include "framework/drop_queue.h"
#include "framework/form.h"
#include "framework/list_box.h"
#include "instruments/display_evaluation.h"
#include "shell/tool_instrument_port.h"
#include "shell/tool_window.h"
#include "tools/iso3664/iso_results.h"
#include "tools/iso3664/reports/iso_print_full.h"
#include "tools/iso3664/text_report/iso_text_report.h"

#include <QStringList>

#include <span>

class QKeyEvent;
class QPainter;

namespace tools {

class ISO3664 final : public shell::ToolWindowBase, public shell::ToolInstrumentPort, public iso::IsoStore {
public:
    ISO3664();

    // Dropped files, read one after another when DropTimer fires; the list
    // is FolderItemArray (the last entry empty).
    framework::DropQueue Drops;
    QStringList& FolderItemArray{Drops.Items};
    bool InputWasEnabled = false;

    // ---- controls ----------------------------------------------------------
    framework::PushButton& Help() const { return button("Help"); }
    framework::PushButton& Calibrate() const { return button("Calibrate"); }
    framework::PushButton& Export() const { return button("Export"); }
    framework::PushButton& SaveImage() const { return button("SaveImage"); }
    framework::PushButton& OK() const { return button("OK"); }
    framework::PopupMenu& ISO_testSel() const { return popup("ISO_testSel"); }
    framework::PushButton& ISO_getData() const { return button("ISO_getData"); }
    framework::GroupBox& ISO_BrightGroup() const { return group("ISO_BrightGroup"); }
    framework::TextField& ISOdataBox(int i) const { return Ctl<framework::TextField>(QStringLiteral("ISOdataBox"), i); }
    framework::TextField& ISO_PF(int i) const { return Ctl<framework::TextField>(QStringLiteral("ISO_PF"), i); }
    framework::Label& ISOgenText(int i) const { return Ctl<framework::Label>(QStringLiteral("ISOgenText"), i); }
    framework::Label& ISOspecText(int i) const { return Ctl<framework::Label>(QStringLiteral("ISOspecText"), i); }
    framework::GroupBox& ISO_ChromaGroup() const { return group("ISO_ChromaGroup"); }
    framework::PopupMenu& ISO_targetSel() const { return popup("ISO_targetSel"); }
    framework::Canvas& ISO_can() const { return canvas("ISO_can"); }
    framework::GroupBox& ISO_CRIgroup() const { return group("ISO_CRIgroup"); }
    framework::PopupMenu& ISO_CRIsel() const { return popup("ISO_CRIsel"); }
    framework::ListBox& ISO_CRI_list() const { return Ctl<framework::ListBox>(QStringLiteral("ISO_CRI_list")); }
    framework::GroupBox& ISO_MIgroup() const { return group("ISO_MIgroup"); }
    framework::PopupMenu& ISO_MIsel() const { return popup("ISO_MIsel"); }
    framework::GroupBox& ISO_unifGroup() const { return group("ISO_unifGroup"); }
    framework::RadioButton& ISO_posSel(int i) const { return radio("ISO_posSel", i); }
    framework::PushButton& ISO_clearTest(int i) const { return button("ISO_clearTest", i); }
    framework::PushButton& ISO_clearAll(int i) const { return button("ISO_clearAll", i); }
    framework::PushButton& ISO_TakeALL(int i) const { return button("ISO_TakeALL", i); }
    framework::Label& ISOunifText(int i) const { return Ctl<framework::Label>(QStringLiteral("ISOunifText"), i); }
    framework::Oval& ISO_Status(int i) const { return Ctl<framework::Oval>(QStringLiteral("ISO_Status"), i); }
    framework::Label& ISO_TFtext() const { return Ctl<framework::Label>(QStringLiteral("ISO_TFtext")); }
    framework::PushButton& ISO_TuneButton() const { return button("ISO_TuneButton"); }
    framework::Timer& ISO_TuneTimer() const { return GetTimer(QStringLiteral("ISO_TuneTimer")); }
    framework::Timer& DropTimer() const { return GetTimer(QStringLiteral("DropTimer")); }
    framework::Oval& next_flag() const { return Ctl<framework::Oval>(QStringLiteral("next_flag")); }
    framework::Timer& TimerTakeAll() const { return GetTimer(QStringLiteral("TimerTakeAll")); }
    framework::GroupBox& ColorTone_Group() const { return group("ColorTone_Group"); }
    framework::Canvas& ColorTone_Canvas() const { return canvas("ColorTone_Canvas"); }
    framework::Label& ColorTone_text() const { return Ctl<framework::Label>(QStringLiteral("ColorTone_text")); }
    framework::Label& ColorTone_specText() const {
        return Ctl<framework::Label>(QStringLiteral("ColorTone_specText"));
    }
    framework::PushButton& Monitor_Targets(int i) const { return button("Monitor_Targets", i); }
    framework::GroupBox& ColorTone_ToneGroup() const { return group("ColorTone_ToneGroup"); }
    framework::RadioButton& ColorTone_ToneSel(int i) const { return radio("ColorTone_ToneSel", i); }
    framework::GroupBox& ColorTone_SelGroup() const { return group("ColorTone_SelGroup"); }
    framework::RadioButton& ColorTone_TestSel(int i) const { return radio("ColorTone_TestSel", i); }
    framework::GroupBox& ISO_gridSelGroup() const { return group("ISO_gridSelGroup"); }
    framework::RadioButton& ISO_gridSel(int i) const { return radio("ISO_gridSel", i); }
    framework::GroupBox& MonitorBU_Group() const { return group("MonitorBU_Group"); }
    framework::Label& MonitorBU_specText() const { return Ctl<framework::Label>(QStringLiteral("MonitorBU_specText")); }
    framework::Canvas& MonitorBU_Canvas() const { return canvas("MonitorBU_Canvas"); }
    framework::Label& MonitorBU_text() const { return Ctl<framework::Label>(QStringLiteral("MonitorBU_text")); }
    framework::GroupBox& MonitorBU_ToneGroup() const { return group("MonitorBU_ToneGroup"); }
    framework::RadioButton& MonitorBU_ToneSel(int i) const { return radio("MonitorBU_ToneSel", i); }
    framework::TextField& FocusTrap() const { return Ctl<framework::TextField>(QStringLiteral("FocusTrap")); }
    framework::PushButton& ISO_loadData() const { return button("ISO_loadData"); }

    // ---- handlers ------------------------------------------------------------
    void Calibrate_Action();
    void Export_Action();
    void SaveImage_Action();
    void ISO_testSel_Open();
    void ISO_testSel_Change();
    // The spectral interpolation the Preferences window changes: the CRI and
    // MI values of the prints and transparencies tests are recomputed.
    InterpolationData OptionsInterpolationData() const override;
    void OptionsInterpolationChanged() override;
    void ISO_getData_Action();
    void ISO_targetSel_Open();
    void ISO_targetSel_Change();
    void ISO_can_Paint(QPainter& g);
    void ISO_CRIsel_Open();
    void ISO_CRIsel_Change();
    void ISO_CRI_list_Open();
    bool ISO_CRI_list_MouseDown(int x, int y);
    void ISO_MIsel_Open();
    void ISO_MIsel_Change();
    void ISO_posSel_Action(int index);
    void ISO_clearTest_Action(int index);
    void ISO_clearAll_Action(int index);
    void ISO_TakeALL_Action(int index);
    void ISO_TuneButton_Action();
    void ISO_TuneTimer_Action();
    void DropTimer_Action();
    void TimerTakeAll_Action();
    void ColorTone_Canvas_Paint(QPainter& g);
    void ColorTone_Canvas_MouseUp(int x, int y);
    void Monitor_Targets_Action(int index);
    void ColorTone_ToneSel_Action(int index);
    void ColorTone_TestSel_Action(int index);
    void ISO_gridSel_Action(int index);
    void ISO_gridSel_Open(int index);
    void MonitorBU_Canvas_Paint(QPainter& g);
    void MonitorBU_Canvas_MouseUp(int x, int y);
    void MonitorBU_ToneSel_Action(int index);
    void FocusTrap_GotFocus();
    bool FocusTrap_KeyDown(const QString& key);
    void ISO_loadData_Open();
    void ISO_loadData_Action();
    void ISO_loadData_DropObject(const QStringList& paths);
    bool Event_KeyDown(const QString& key);

    // ---- methods -----------------------------------------------------------------
    void ClearCurrentTest();
    // The text report of the shown test: refused without a measurement,
    // built whole (a failure there is EM-39, before any dialog), then saved.
    void ISO_export();
    // What the report reads of the window, with one clock reading.
    iso::TextReportSnapshot textReportSnapshot() const;
    // The printed reports (reports/): prints and transparencies, monitors.
    void ISO_printFull();
    void ISO_printMon3x3();
    void ISO_printMon5x5();
    iso::FullReportSnapshot fullReportSnapshot() const;
    int IndexFromRC(int row, int column, int cells) const { return iso::IndexFromRC(row, column, cells); }
    void RCfromIndex(int index, int cells, int& row, int& column) const { iso::RCfromIndex(index, cells, row, column); }
    void ISO3x3_Refresh();
    void ISO5x5_Refresh();
    void ISO_input();
    double ISO_MinSI(int position) const;
    void ISO_PassFail(int test, int position);
    void ISO_PassFail_Unif(int test);
    void ISO_TakeAllReset();
    void ISO_TakeAllUpdate(int mode);
    void ISO_TuneReset();
    void ISO_unifComp();
    void ISO_uvDelta(int test, int position);
    void ISO_uvSetRef(int test);
    void processDroppedFiles();
    bool SelectMeasPos(const QString& key);

    // The key poll that fits the window's state, switched on: the tune timer
    // in tune mode, TimerTakeAll in a series, else the main window's poll.
    void ResumePoll();

    // The grid and position that a reading goes to.
    bool on5x5() const;
    int currentPosition() const;
    // The tone selected on the grid in use (0 white, 1 grey, 2 dark grey).
    int selectedTone() const;
    int toneOf3x3() const;
    int toneOf5x5() const;

    // ---- the instrument port ---------------------------------------------------
    void manageNextFlags(const QString& onOff) override;
    void updateFlags() override;
    void updateFlags(int, bool) override {}
    void BuildModeSelMenu(int) override { BuildModeSelMenu(); }
    void BuildModeSelMenu();
    void pressMeasureButton(const QString& button, int index) override;

protected:
    void CreateControls() override;
    void Event_Open() override;
    void StoreSettings() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    framework::PushButton& button(const char* name, int index = framework::ControlBase::kNoIndex) const {
        return Ctl<framework::PushButton>(QLatin1String(name), index);
    }
    framework::PopupMenu& popup(const char* name) const { return Ctl<framework::PopupMenu>(QLatin1String(name)); }
    framework::GroupBox& group(const char* name) const { return Ctl<framework::GroupBox>(QLatin1String(name)); }
    framework::Canvas& canvas(const char* name) const { return Ctl<framework::Canvas>(QLatin1String(name)); }
    framework::RadioButton& radio(const char* name, int i) const {
        return Ctl<framework::RadioButton>(QLatin1String(name), i);
    }
    bool white3x3(int p) const { return status3x3_Bright(0, p) != 0; }
    bool white5x5(int p) const { return status5x5_Bright(0, p) != 0; }
    // The main window's key poll (none in a test without a main window).
    static void setPoll(framework::Timer::Mode mode);
    static framework::Timer::Mode pollMode();
    // The monitor grid's progress text and position of a series target.
    void showGridTarget(int p, bool grid3);
    bool openingGrid_ = false;  // the grid radios follow the stored grid
    framework::form::Handlers handlers();
    framework::form::Handlers commandHandlers();
    framework::form::Handlers choiceHandlers();
    framework::form::Handlers resultHandlers();
    framework::form::Handlers pictureHandlers();
    // The window itself takes the keyboard focus, so that no control holds it.
    void focusWindow();
    // The verdict look of a PASS/FAIL field: code 1 green, 2 yellow, 0 FAIL,
    // -1 no verdict (empty on black).
    void showVerdict(int field, int code);
    // The results of the current print or transparency position (empty when
    // it is not measured), as the position radios show them.
    void showPrintPosition(int test, int position);
    void emptyResults(int last);
    void showGridPosition(bool white, double luminance, int cct, double offset);
    // What a cell of a monitor grid shows: its text ("..." without a value)
    // and whether its value is out of the goal.
    struct GridCell {
        QString text;
        bool measured = false;
        bool fails = false;
    };
    GridCell cell5x5(int row, int column) const;
    GridCell cell3x3(int row, int column) const;
    // The result grids the keys walk and copy: the booth's per cents (a
    // position's cell holds its per cent, light and radio), and the monitor
    // grids as their canvases draw them.
    framework::CellGrid unifCells();
    framework::CellGrid monitorCells(bool five);
    void evaluate();
    // Evaluates the first sample of the import as the current position's
    // reading; a spectrum out of range is refused with its message (`file`
    // names a dropped file in it) and changes nothing.
    void takeImportedSpectrum(const QString& file = QString());
    // True, after the out-of-range message ending with `tail`, when a value
    // of the spectrum is not usable.
    bool spectrumOutOfRange(std::span<const double> values, const QString& tail);
    void endDrop();
    // The hooks of the drop queue.
    void setUpDrops();
    void readDroppedFile(const QString& path);
    void refreshPlot();
    // On a monitor test, while the window is shown: the tone selected on the
    // grid in use and the cell a reading goes to, as the display shows them.
    std::optional<instruments::DisplayPatch> shownOnDisplay() const;
    instruments::DisplayEvaluation displayShown_{[this] { return shownOnDisplay(); }};
};

}  // namespace tools
