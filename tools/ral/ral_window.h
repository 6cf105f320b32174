#pragma once
// The RAL Design window: one reflective sample measured under the
// measurement conditions M0, M1 and M2 that the instrument offers, shown per
// condition as L*a*b*, L*C*h and its RAL DESIGN notation (illuminant D65,
// 10 degree observer), with one colour-managed swatch per measured
// condition, copy menus on the nine result fields, the measurement report,
// and the conversion of spectrum files (opened or dropped on "Load file...")
// into CGATS.17 files of notations.
//
// The window is the tool of row 8 and its own instrument port: the main
// window's key poll presses "Get RAL". A close request only hides it, with
// all its state.
//
// Each file of the folder says in its opening comment (a source file in
// its header's) what it holds.

#include "framework/controls.h"
#include "framework/drop_queue.h"
#include "framework/form.h"
#include "framework/timer.h"
#include "shell/display_colours.h"
#include "shell/tool_instrument_port.h"
#include "shell/tool_window.h"
#include "tools/ral/ral_notation.h"
#include "tools/ral/ral_texts.h"

#include <QColor>
#include <QList>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace framework {
class ProgressRun;
}

namespace shell {
class ImportRun;
}

namespace tools {

class RAL final : public shell::ToolWindowBase, public shell::ToolInstrumentPort {
public:
    RAL();
    ~RAL() override;

    // ---- the last measurement (condition m: 0 M0, 1 M1, 2 M2) ----------------
    QString RAL_MeasCond;  // "M0", "M2", "M0M1M2" or "M0M1M2M3"; empty before the first
    std::array<std::array<double, 3>, 3> RAL_Lab{};
    std::array<std::array<double, 36>, 3> RALspectrum{};
    std::array<QColor, 3> RAL_patchColor{QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)};
    std::array<QString, 3> RAL_clip{};
    std::array<QColor, 3> RAL_clipColor{QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)};

    // The monitor under the window and its transforms.
    shell::DisplayColours display;

    // ---- the last file conversion (sample j) -------------------------------------
    // Implicitly shared: the converted file's snapshot shares them with the
    // window, and each conversion makes new ones.
    QList<std::array<double, 3>> batch_Lab;
    QStringList batch_RAL;
    QList<ral::Parts> batch_HLC;
    QString MeasFileNameNE;
    // Dropped files, read one after another when DropTimer fires; the list
    // is FolderItemArray (the files of the last drop, then one empty entry).
    framework::DropQueue Drops;
    QStringList& FolderItemArray{Drops.Items};

    // ---- controls ---------------------------------------------------------------
    framework::PushButton& RALget() const { return Ctl<framework::PushButton>(QStringLiteral("RALget")); }
    framework::TextField& RALdata(int i) const { return Ctl<framework::TextField>(QStringLiteral("RALdata"), i); }
    framework::Label& RALtext(int i) const { return Ctl<framework::Label>(QStringLiteral("RALtext"), i); }
    framework::Oval& RALstatus() const { return Ctl<framework::Oval>(QStringLiteral("RALstatus")); }
    framework::PushButton& OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
    framework::PushButton& Help() const { return Ctl<framework::PushButton>(QStringLiteral("Help")); }
    framework::PushButton& Calibrate() const { return Ctl<framework::PushButton>(QStringLiteral("Calibrate")); }
    framework::Oval& next_flag() const { return Ctl<framework::Oval>(QStringLiteral("next_flag")); }
    framework::Line& Line1() const { return Ctl<framework::Line>(QStringLiteral("Line1")); }
    framework::Line& Line2() const { return Ctl<framework::Line>(QStringLiteral("Line2")); }
    framework::Line& Line3() const { return Ctl<framework::Line>(QStringLiteral("Line3")); }
    framework::PushButton& Export() const { return Ctl<framework::PushButton>(QStringLiteral("Export")); }
    framework::Canvas& PatchCanvas() const { return Ctl<framework::Canvas>(QStringLiteral("PatchCanvas")); }
    framework::GroupBox& FileGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("FileGroup")); }
    framework::PushButton& RAL_loadData() const {
        return Ctl<framework::PushButton>(QStringLiteral("RAL_loadData"));
    }
    framework::Timer& DropTimer() const { return GetTimer(QStringLiteral("DropTimer")); }

    // Result light colours: no result is shown while the light is red.
    static QColor Red() { return QColor(0xFF, 0x00, 0x00); }
    static QColor Green() { return QColor(0x00, 0xFF, 0x00); }
    static QColor Grey() { return QColor(0xE1, 0xE1, 0xE1); }
    bool ResultsShown() const { return RALstatus().FillColor() != Red(); }
    ral::FieldTexts FieldTexts() const;

    // ---- buttons and menus ---------------------------------------------------------
    void RALget_Action();
    void Calibrate_Action();
    void OK_Action();
    void Help_Action();
    void Export_Action();
    void next_flag_MouseEnter();
    void next_flag_MouseExit();
    bool RALdata_ConstructContextualMenu(int index, framework::MenuItem& base, int x, int y);
    bool RALdata_ContextualMenuAction(int index, const framework::MenuItem& item);
    void RALdata_Open(int index);
    void Line1_Open();
    void Line2_Open();
    void Line3_Open();

    // ---- display colour (ral_patches.cpp) -------------------------------------------
    // The swatch colour and mark of condition m from RALspectrum row m.
    void RAL_COMPcolor(int m);
    // Reads the monitor profile again; true (help tag, transforms and swatches
    // rebuilt and repainted) when its name changed.
    bool DisplayProfileChanged();
    // The options the Preferences window pushes: the swatches of the
    // conditions of the last reading again, and the screen's profile.
    void OptionsRecompute() override {
        for (int m = 0; m < 3; ++m)
            if (RAL_MeasCond.contains(QStringLiteral("M%1").arg(m)))
                RAL_COMPcolor(m);
    }
    void OptionsScreenProfilesChanged() override { DisplayProfileChanged(); }
    void PatchCanvas_Open();
    void PatchCanvas_Paint(QPainter& g);
    // The picture the canvas shows now.
    QImage CanvasPicture() const;

    // ---- files (ral_files.cpp) ----------------------------------------------------------
    void RAL_loadData_Open();
    void RAL_loadData_Action();
    void RAL_loadData_DropObject(const QStringList& paths);
    void DropTimer_Action();

    // ---- the instrument port ------------------------------------------------------------
    void manageNextFlags(const QString& onOff) override;
    void updateFlags() override;
    void updateFlags(int, bool) override { updateFlags(); }
    void pressMeasureButton(const QString& button, int index) override;

    // ---- measuring and reporting (private in use, reachable for tests) ---------------------
    // Fills the three result fields of condition m from RAL_Lab row m.
    void RAL_input(int m);
    void RAL_export();
    // Saves the converted file of `converted` through the save dialog: once
    // a file is chosen and found writable, the file is composed and written
    // behind the windows (shell::SaveBehind), after the saves asked before
    // it, and the call returns at once; a failure is told when it fails.
    void RAL_SaveFile(ral::ConvertedSnapshot converted);
    // What the converted file of the batch is composed from: the batch
    // shared, the import's identifiers and names gathered in batches of the
    // run; nothing once the user cancelled (told).
    std::optional<ral::ConvertedSnapshot> convertedSnapshot(framework::ProgressRun& run);
    void processDroppedFiles();
    void ICCdisplayTransform_create();

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Moved() override { DisplayProfileChanged(); }

private:
    // The handlers of the form's controls, by name.
    framework::form::Handlers handlers();
    void setStatus(const QColor& c);
    // Reads the instrument into RAL_Lab and RALspectrum; false when the
    // measurement ended there (its message shown).
    bool readConditions();
    // The batch conversion of the file the opener read last, then its save.
    void convertReadFile(shell::ImportRun& reading);
    void readDroppedFile(const QString& path);
    // Holds the key poll from an accepted drop until its files are done.
    std::unique_ptr<framework::TimerPause> dropPause_;
    bool opened_ = false;
};

}  // namespace tools
