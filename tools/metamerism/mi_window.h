#pragma once
// The Metamerism Index window: the reflectance spectra of a reference and a
// sample under the conditions M0, M1 and M2, evaluated under a reference and
// a test illuminant (standard ones or two measured ambient lights) for the
// chosen observer: L*a*b*, DeltaE*/SMI, MI (CIE15), MI (HunterLab), the
// colour inconstancy index against a CII reference illuminant and four
// colour-managed patches.
//
// The window keeps its data in its fixed-shape arrays (mi::Results,
// mi::Ambient, mi_analysis.h); its computations gather the selectors'
// choices and the read-outs' texts, run the pure functions and write the
// texts back. A close request only hides it; while the program quits it
// stores its selectors in ST_GUI_MI. It is its own instrument port: the key
// poll presses "Get Ref." or "Get Sample" by lastMI_side.
//
// Each file of the folder says in its opening comment (a source file in
// its header's) what it holds.

#include "framework/controls.h"
#include "framework/drop_queue.h"
#include "framework/form.h"
#include "shell/display_colours.h"
#include "shell/tool_instrument_port.h"
#include "shell/tool_window.h"
#include "tools/metamerism/mi_analysis.h"
#include "tools/metamerism/mi_copies.h"

#include <QStringList>

#include <array>
#include <memory>

namespace shell {
class ImportRun;
}

namespace tools {

class MI final : public shell::ToolWindowBase, public shell::ToolInstrumentPort {
public:
    MI();
    ~MI() override;

    // ---- data and results ------------------------------------------------------
    mi::Results results;
    mi::Ambient ambient;
    std::array<bool, 2> AmbientFromInstrument{};
    std::array<QString, 2> MI_AmbInstrument, MI_AmbInstrument_SN;
    // The code of the instrument that measured each ambient light
    // (GlobalVariables.InstrumentNameInternal at the reading): its file
    // names that model with that serial number, whatever is connected then.
    std::array<QString, 2> MI_AmbInstrumentCode;
    int LoadAmbientIndex = 0;
    bool InputWasEnabled = false;
    std::array<QString, 2> MI_Instrument, MI_Instrument_SN, MI_InputFileName;
    QString MeasFileName;
    bool MI_importCancel = false;
    // Dropped files read one after another when DropTimer and when
    // DropTimerAmbient fire; each list ends in one empty entry.
    framework::DropQueue Drops, AmbientDrops;
    QStringList& FolderItemArray{Drops.Items};
    QStringList& AmbientFolderItemArray{AmbientDrops.Items};

    // ---- next-side flags and the Alt-key timer -------------------------------------
    int lastMI_side = 0;
    bool flagsLocked = false;
    std::array<bool, 2> nextFlagsStatus{};
    bool StopMI_Timer = false;

    // ---- display colour management ---------------------------------------------------
    shell::DisplayColours displayColours;

    // ---- control accessors -------------------------------------------------------------
    framework::PushButton& Help() const { return btn("Help"); }
    framework::PushButton& Calibrate() const { return btn("Calibrate"); }
    framework::PushButton& Export() const { return btn("Export"); }
    framework::PushButton& OK() const { return btn("OK"); }
    framework::PopupMenu& MI_illuminSel(int i) const { return Ctl<framework::PopupMenu>(QStringLiteral("MI_illuminSel"), i); }
    framework::PushButton& MI_getData(int i) const { return btn("MI_getData", i); }
    framework::GroupBox& MI_AmbientGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("MI_AmbientGroup")); }
    framework::PushButton& MI_getAMBIENT(int i) const { return btn("MI_getAMBIENT", i); }
    framework::Oval& AMBIENTstatus(int i) const { return Ctl<framework::Oval>(QStringLiteral("AMBIENTstatus"), i); }
    framework::Label& MI_GenText(int i) const { return Ctl<framework::Label>(QStringLiteral("MI_GenText"), i); }
    framework::PushButton& MI_loadAMBIENT(int i) const { return btn("MI_loadAMBIENT", i); }
    framework::PushButton& MI_saveAMBIENT(int i) const { return btn("MI_saveAMBIENT", i); }
    framework::Separator& Separator1() const { return Ctl<framework::Separator>(QStringLiteral("Separator1")); }
    framework::GroupBox& MI_ObsGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("MI_ObsGroup")); }
    framework::RadioButton& MI_Observer(int i) const { return Ctl<framework::RadioButton>(QStringLiteral("MI_Observer"), i); }
    framework::PopupMenu& MI_illuminCII() const { return Ctl<framework::PopupMenu>(QStringLiteral("MI_illuminCII")); }
    framework::TextField& MI_dataMI() const { return Ctl<framework::TextField>(QStringLiteral("MI_dataMI")); }
    framework::TextField& MI_data(int i) const { return Ctl<framework::TextField>(QStringLiteral("MI_data"), i); }
    framework::TextField& MI_dataSMI(int i) const { return Ctl<framework::TextField>(QStringLiteral("MI_dataSMI"), i); }
    framework::Oval& MI_status(int i) const { return Ctl<framework::Oval>(QStringLiteral("MI_status"), i); }
    framework::Label& MI_CIIText(int i) const { return Ctl<framework::Label>(QStringLiteral("MI_CIIText"), i); }
    framework::Oval& nextMI_flag(int i) const { return Ctl<framework::Oval>(QStringLiteral("nextMI_flag"), i); }
    framework::Timer& MI_Timer() const { return GetTimer(QStringLiteral("MI_Timer")); }
    framework::GroupBox& MI_MeasCondGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("MI_MeasCondGroup")); }
    framework::RadioButton& MeasCondButton(int i) const {
        return Ctl<framework::RadioButton>(QStringLiteral("MeasCondButton"), i);
    }
    framework::Canvas& MI_Canvas() const { return Ctl<framework::Canvas>(QStringLiteral("MI_Canvas")); }
    framework::Label& MI_PatchText(int i) const { return Ctl<framework::Label>(QStringLiteral("MI_PatchText"), i); }
    framework::PopupMenu& MI_DeltaSel() const { return Ctl<framework::PopupMenu>(QStringLiteral("MI_DeltaSel")); }
    framework::PushButton& MI_loadData(int i) const { return btn("MI_loadData", i); }
    framework::Line& Line1() const { return Ctl<framework::Line>(QStringLiteral("Line1")); }
    framework::Line& Line2() const { return Ctl<framework::Line>(QStringLiteral("Line2")); }
    framework::PushButton& SaveMeas() const { return btn("SaveMeas"); }
    framework::Timer& DropTimer() const { return GetTimer(QStringLiteral("DropTimer")); }
    framework::Timer& DropTimerAmbient() const { return GetTimer(QStringLiteral("DropTimerAmbient")); }

    // ---- window events ---------------------------------------------------------------
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    bool DisplayProfileChanged();
    void ICCdisplayTransform_create();

    // ---- selectors (mi_analysis_window.cpp) -----------------------------------------
    void MI_illuminSel_Open(int index);
    void MI_illuminSel_Change(int index);
    void MI_Observer_Open(int index);
    void MI_Observer_Action(int index);
    void MI_illuminCII_Open();
    void MI_illuminCII_Change();
    void MI_DeltaSel_Open();
    void MI_DeltaSel_Change();

    // ---- computations on the window ------------------------------------------------------
    void MI_input(int side);
    void MI_CIIcompute(int side);
    void MI_deltaE();
    // The options the Preferences window pushes.
    void OptionsRecompute() override {
        MI_CIIcompute(0);
        MI_CIIcompute(1);
    }
    void OptionsReferenceChanged() override {
        MI_CIIcompute(0);
        MI_CIIcompute(1);
        MI_deltaE();
    }
    void OptionsScreenProfilesChanged() override { DisplayProfileChanged(); }
    void MI_MIcompute();
    double MI_deltaE_COMP() const;
    bool MI_AMBIENTcompute(int index);
    // Measures ambient slot `index`; true when a light was read and taken.
    bool MI_AMBIENTinput(int index);
    // The selectors' choices, the read-outs and the transforms, as the pure computations take them.
    mi::Selection selection() const;
    mi::Texts readTexts() const;
    void writeTexts(const mi::Texts& t);
    mi::Display display() const {
        return {&displayColours.ICCdisplayTransform, &displayColours.ICCproofingTransform};
    }
    // What the copies and the report read of the window now.
    mi::Snapshot snapshot() const;

    // ---- conditions, enabling, flags, timer, canvas (mi_flags.cpp) -------------------
    void manageMeasCondButtons();
    void MeasCondButton_Action(int index);
    void updateFlags(int side, bool flag) override;
    void manageNextFlags(const QString& state) override;
    bool nextMI_flag_MouseDown(int index, int x, int y);
    void nextMI_flag_MouseUp(int index, int x, int y);
    void nextMI_flag_MouseEnter(int index);
    void nextMI_flag_MouseExit(int index);
    void MI_Timer_Action();
    void MI_Canvas_Open();
    void MI_Canvas_Paint(QPainter& g);
    // The canvas picture: four patches, a frame and the cross.
    QImage canvasPicture() const;

    // ---- measuring (mi_measure.cpp), the ambient and reflectance files
    // (mi_ambient_files.cpp, mi_reflectance_files.cpp), saving (mi_save.cpp),
    // the report (mi_report_window.cpp) and the copies (mi_copies_window.cpp) --
    void Calibrate_Action();
    void MI_getData_Action(int index);
    void MI_getAMBIENT_Action(int index);
    void MI_getAMBIENT_Open(int index);
    void MI_loadAMBIENT_Action(int index);
    void MI_loadAMBIENT_Open(int index);
    void MI_saveAMBIENT_Action(int index);
    void MI_loadData_Open(int index);
    void MI_loadData_Action(int index);
    void DropTimer_Action();
    void DropTimerAmbient_Action();
    // The spectrum the reader left into ambient slot `s` (mi_ambient_files.cpp);
    // `previous`: the slot held a light, which the refusal message says it keeps.
    bool takeAmbientFile(int s, const QString& fileName, bool previous);
    void processDroppedFilesAmbient(int s);
    // A drop on an ambient "Load..." button (mi_ambient_files.cpp).
    void MI_loadAMBIENT_DropObject(int index, const QStringList& paths);
    // Reflectance files (mi_reflectance_files.cpp): a drop on a "Load..."
    // button, its files read in turn, and the selection dialog of the file just read.
    void MI_loadData_DropObject(int index, const QStringList& paths);
    void processDroppedFiles();
    // Shows the selection dialog of the file `reading` read, its progress ended first.
    void showImport(shell::ImportRun& reading);
    void MI_SaveMeas();
    // "Save report..." (mi_report_window.cpp): the report of the window now,
    // dated by one reading of the export clock.
    void MI_export();
    QString reportText() const;
    void MI_data_Open(int index);
    void MI_dataSMI_Open(int index);
    void MI_dataMI_Open();
    bool MI_data_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    bool MI_data_ContextualMenuAction(int index, const framework::MenuItem& item);
    bool MI_dataSMI_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    bool MI_dataSMI_ContextualMenuAction(int index, const framework::MenuItem& item);
    bool MI_dataMI_ConstructContextualMenu(framework::MenuItem& base, int x, int y);
    bool MI_dataMI_ContextualMenuAction(const framework::MenuItem& item);
    bool MI_CIIText_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    bool MI_CIIText_ContextualMenuAction(int index, const framework::MenuItem& item);

    // ---- the instrument port ------------------------------------------------------------
    void updateFlags() override {}
    void pressMeasureButton(const QString& button, int index) override;
    int state(const QString& name) const override;
    void setState(const QString& name, int value) override;

    static QColor Red() { return QColor(0xFF, 0x00, 0x00); }
    static QColor Green() { return QColor(0x00, 0xFF, 0x00); }

protected:
    void CreateControls() override;
    void Event_Open() override;
    void Event_Moved() override { DisplayProfileChanged(); }
    void StoreSettings() override;

private:
    framework::PushButton& btn(const char* name, int index = framework::ControlBase::kNoIndex) const {
        return Ctl<framework::PushButton>(QLatin1String(name), index);
    }
    framework::form::Handlers handlers();
    void setCanvasHelpTag();
    void setCiiNote();
    // The ambient check of a selector that now shows "Amb-1" or "Amb-2".
    void ambientCheck(const QString& row);
    // The second line of "Ambient-n is selected but not loaded!", by the instrument.
    QString ambientHint(int a) const;
    // After a measurement: that reminder for a slot chosen in a pop-up but empty.
    void ambientNotice(int a);
    // One reference or sample measurement with the key poll held (mi_measure.cpp).
    int measureSide(int side);
    void clearSide(int side);
    // The key poll held from an accepted drop until its files are read.
    std::unique_ptr<framework::TimerPause> dropPause_;
    // The end of an ambient drop: the measure buttons back, the key poll released.
    void endAmbientDrop();
    void endReflectanceDrop();
    // The hooks of the two drop queues, and the files each reads.
    void setUpDrops();
    void readDroppedFile(const QString& path);
    void readDroppedAmbientFile(const QString& path);
    // The slot the ambient files being read go to.
    int ambientReadSlot_ = 0;
};

}  // namespace tools
