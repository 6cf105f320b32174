#pragma once
// The colour-rendering window: light-source spectra measured with an i1Pro
// ambient head, loaded from files or dropped on it become the rows of its
// measurement list; the current row (the checked one) is computed and its
// CCT, CIE 13.3, CQS, CRI2012, GAI, MCRI and TM-30 results are shown graded
// by colour in the header, four chosen result slots and one or two metric
// panels.
//
// The window owns the store (one 5 nm column per row and a spare column),
// the list and every result property (CriResults); a close request only
// hides it. It is its own instrument port: the main window's key poll
// presses "Get Ambient" through it.
//
// Each file of the folder says in its opening comment (a source file in
// its header's) what it holds.

#include "colour/bounded_array.h"
#include "framework/controls.h"
#include "framework/drop_queue.h"
#include "framework/form.h"
#include "framework/list_box.h"
#include "framework/styled_text_area.h"
#include "shell/display_colours.h"
#include "framework/progress.h"
#include "shell/tool_instrument_port.h"
#include "shell/tool_window.h"
#include "tools/cri/cri_pictures.h"
#include "tools/cri/cri_results.h"
#include "tools/cri/cri_spectrum_store.h"

#include <QColor>
#include <QImage>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace tools {

class CRI final : public shell::ToolWindowBase, public shell::ToolInstrumentPort, public cri::CriResults {
public:
    CRI();

    // ---- the store (see the append protocol in cri_input.cpp) ---------------
    cri::SpectrumStore SAMPLES_spectrum5nm{70, 0};
    int SAMPLES_Number = 0;

    // ---- shown results ---------------------------------------------------------
    std::array<QString, 3> TM3018_Cat;
    QString RefPatch_Name;
    GlobalVariables::Spectrum5nm RefPatch_spectra{};
    // Monitor colours and out-of-gamut marks of the samples.
    tessara::Array3<double> CRI_RGB{1, 2, 14}, CQS_RGB{1, 2, 14}, CRI2012_RGB{1, 2, 16};
    tessara::Array3<double> TM3015_RGB{1, 2, 98}, TM3018_RGB{1, 2, 98};
    tessara::Array2<double> TM3015_RGBbin{2, 15}, TM3018_RGBbin{2, 15};
    tessara::Array2<QString> CRI_Clip{1, 14}, CQS_Clip{1, 14}, CRI2012_Clip{1, 16};
    tessara::Array2<QString> TM3015_Clip{1, 98}, TM3018_Clip{1, 98};

    // The monitor profile under the window and its transforms.
    shell::DisplayColours displayColours;

    // Graph pictures: filled by the graph builders, drawn by the canvases.
    // The opening and the graph refresh only mark them stale: each is made
    // when it is first read (its canvas's first paint, or any other reader),
    // from what the window showed when it was marked (see shownResults_).
    cri::LazyPicture spectrumPict, CRI_LabPict, CQS_LabPict, CRI2012_JabPict, TM3015_JabPict, TM3018_JabPict;
    cri::LazyPicture CRI_PatchPict, CQS_PatchPict, CRI2012_PatchPict, TM3015_PatchPict, TM3018_PatchPict;
    cri::LazyPicture CRI_BarPict, CQS_BarPict, CRI2012_BarPict, TM3015_BarPict, TM3018_BarPict;
    cri::LazyPicture TM3015_BinBarPict, TM3018_BinBarPict, TM3015_ChromaPict, TM3018_ChromaPict;
    cri::LazyPicture TM3015_HuePict, TM3018_HuePict, TM3015_CVGpict, TM3018_CVGpict, TM3015_RgRfPict,
        TM3018_RgRfPict;
    // The plot backgrounds: marked at the opening only, made with the first
    // picture drawn on them.
    cri::LazyPicture LabCanvasBack, JabCanvasBack, Jab2CanvasBack, CVGcanvasBack;
    // Makes every stale picture now.
    void BuildStalePictures();

    // Dropped files, read one after another when DropTimer fires; the list
    // is FolderItemArray (the last entry empty).
    framework::DropQueue Drops;
    QStringList& FolderItemArray{Drops.Items};
    bool InputWasEnabled = false;

    // ---- controls ----------------------------------------------------------------
    framework::ListBox& MeasList() const { return Ctl<framework::ListBox>(QStringLiteral("MeasList")); }
    framework::PushButton& CRI_getData() const { return Ctl<framework::PushButton>(QStringLiteral("CRI_getData")); }
    framework::PushButton& CRI_TuneButton() const {
        return Ctl<framework::PushButton>(QStringLiteral("CRI_TuneButton"));
    }
    framework::PushButton& CRI_loadData() const { return Ctl<framework::PushButton>(QStringLiteral("CRI_loadData")); }
    framework::PushButton& Calibrate() const { return Ctl<framework::PushButton>(QStringLiteral("Calibrate")); }
    framework::Oval& CRI_Status() const { return Ctl<framework::Oval>(QStringLiteral("CRI_Status")); }
    framework::Oval& next_flag() const { return Ctl<framework::Oval>(QStringLiteral("next_flag")); }
    framework::Label& HeaderResult(int i) const { return Ctl<framework::Label>(QStringLiteral("HeaderResult"), i); }
    framework::PopupMenu& CRI_Select(int i) const { return Ctl<framework::PopupMenu>(QStringLiteral("CRI_Select"), i); }
    framework::Label& CRIresultText(int i) const { return Ctl<framework::Label>(QStringLiteral("CRIresultText"), i); }
    framework::Label& CQSresultText(int i) const { return Ctl<framework::Label>(QStringLiteral("CQSresultText"), i); }
    framework::Label& CRI2012resultText() const { return Ctl<framework::Label>(QStringLiteral("CRI2012resultText")); }
    framework::Label& TM3015resultText(int i) const {
        return Ctl<framework::Label>(QStringLiteral("TM3015resultText"), i);
    }
    framework::StyledTextArea& TM3018_PerfArea() const {
        return Ctl<framework::StyledTextArea>(QStringLiteral("TM3018_PerfArea"));
    }
    framework::PopupMenu& MetricMenu(int i) const { return Ctl<framework::PopupMenu>(QStringLiteral("MetricMenu"), i); }
    framework::RadioButton& TM3015_ShowButton(int i) const {
        return Ctl<framework::RadioButton>(QStringLiteral("TM3015_ShowButton"), i);
    }
    framework::RadioButton& TM30_VersionButton(int i) const {
        return Ctl<framework::RadioButton>(QStringLiteral("TM30_VersionButton"), i);
    }
    framework::Timer& CRI_TuneTimer() const { return GetTimer(QStringLiteral("CRI_TuneTimer")); }
    framework::Timer& DropTimer() const { return GetTimer(QStringLiteral("DropTimer")); }

    // ---- computation and display -----------------------------------------------
    // Computes store column `row`; false (with the message and a red light)
    // when the spectrum is refused.
    bool input_PROCESS(int row);
    void displayUpdate();
    // The options the Preferences window pushes (cri_options.cpp).
    void OptionsRecompute() override;
    void OptionsGamutChanged() override;
    InterpolationData OptionsInterpolationData() const override;
    void OptionsScreenProfilesChanged() override { DisplayProfileChanged(); }
    void displayClear();
    // The graph refresh: every picture marked to be made again from the
    // results as they stand, every canvas repainted (a shown canvas makes
    // its picture as it paints).
    void displayGraphsUpdate();
    void TM3018_categorize(std::array<QString, 3>& levels) const;

    // ---- TM-30-20 reports (cri_reports.cpp) -------------------------------------
    // Set false by the report flow before the selector opens, true by its Cancel.
    bool CRI_reportCancel = false;
    void ReportsButton_Action();
    double GAI_COMP() const { return cri::GAI_COMP(CRI_XYZdisplay); }
    // Marks the display transforms to be made again from the profile read
    // last; displayRGB makes them before it converts.
    void ICCdisplayTransform_create();
    // The monitor colours of every sample and bin of the current row.
    void displayRGB();
    // Reads the monitor profile under the window again; true (transforms
    // rebuilt, results redrawn) when its description changed.
    bool DisplayProfileChanged();

    // The slot table of the selectable results: caption, colour and weight
    // of item `k`, by a pop-up change (refill false) or by the results
    // display (refill true, which differs in two cells).
    struct SlotText {
        QString text;
        QColor colour;
        bool bold = false;
    };
    SlotText SlotDisplay(int k, bool refill) const;
    static QStringList SelectItems();

    // ---- graphs --------------------------------------------------------------------
    // The opening's graphs: every picture and the plot backgrounds bound to
    // their builders and marked to be made when first read.
    void buildAllGraphs();
    void Build_CRI_PatchPict();
    void Build_CQS_PatchPict();
    void Build_CRI2012_PatchPict();
    void Build_spectrumPict();
    void Build_TM3015_PatchPict();
    void Build_TM3018_PatchPict();
    // A press on the CES patches picks a sample for the spectrum graph.
    bool TM3015_PatchCan_MouseDown(int x, int y);
    void TM3015_ShowTypes_Action();
    void Build_TM3015_RgRfPict();
    void Build_TM3018_RgRfPict();
    void Build_Jab2CanvasBack();
    void Build_TM3015_JabPict();
    void Build_TM3018_JabPict();
    void Build_TM3015_ChromaPict();
    void Build_TM3018_ChromaPict();
    void Build_TM3015_HuePict();
    void Build_TM3018_HuePict();
    bool TM3015_BinBarCan_ConstructContextualMenu(framework::MenuItem& base, int x, int y);
    bool TM3015_BinBarCan_ContextualMenuAction(const framework::MenuItem& item);
    void Build_TM3015_BarPict();
    void Build_TM3018_BarPict();
    void Build_TM3015_BinBarPict();
    void Build_TM3018_BinBarPict();
    void Build_CVGcanvasBack();
    void Build_TM3015_CVGpict();
    void Build_TM3018_CVGpict();
    void Build_LabCanvasBack();
    void Build_JabCanvasBack();
    void Build_CRI_LabPict();
    void Build_CQS_LabPict();
    void Build_CRI2012_JabPict();
    void Build_CRI_BarPict();
    void Build_CQS_BarPict();
    void Build_CRI2012_BarPict();
    // The spectrum graph's top: the largest value of the test and the CIE
    // 13.3 reference, 1 when both are 0.
    double input_Yrange() const;
    // The sample under (x, y) on the patch picture of set 0 (CIE 13.3),
    // 1 (CQS) or 2 (CRI2012): "TCS01", "VS15", "HL9"; empty beside them.
    static QString PatchHit(int set, int x, int y);
    // A press on a patch canvas picks its sample for the spectrum graph.
    bool PatchCan_MouseDown(int set, int x, int y);
    bool spectrumCanvas_ConstructContextualMenu(framework::MenuItem& base, int x, int y);
    bool spectrumCanvas_ContextualMenuAction(const framework::MenuItem& item);
    void CRI_LabButton_Open(int index);
    void CRI_LabButton_Action(int index);

    // ---- list --------------------------------------------------------------------
    void MeasList_Open();
    bool MeasList_MouseDown(int x, int y);
    bool MeasList_CellClick(int row, int column, int x, int y);
    bool MeasList_KeyDown(const QString& key);
    bool MeasList_CellKeyDown(int row, int column, const QString& key);
    void MeasList_CellTextChange(int row, int column);
    void MeasList_CellLostFocus(int row, int column);
    bool MeasList_ConstructContextualMenu(framework::MenuItem& base, int x, int y);
    bool MeasList_ContextualMenuAction(const framework::MenuItem& item);
    void processMeasList();

    // ---- input roads -----------------------------------------------------------
    void CRI_getData_Action();
    void Calibrate_Action();
    void CRI_TuneButton_Action();
    void CRI_TuneTimer_Action();
    void TuneReset();
    void CRI_loadData_Open();
    void CRI_loadData_Action();
    void DropObject(const QStringList& paths);
    void DropTimer_Action();
    // Reads the queued files now.
    void processDroppedFiles();

    // ---- export ------------------------------------------------------------------
    // Set by the "CRI file options" dialog as it closes: true unless OK.
    bool CRI_exportCancel = false;
    // The dialog's "Resample" choice (5 nm spectra exported at 10 nm by a
    // triangular weighting); not kept in the preferences. On in a new
    // window: a 10 nm export keeps the light of finer data (every second
    // 5 nm value alone gives another light than the file's own XYZ); the
    // plain 10 nm values are the user's choice.
    bool PrefCRI_ResampleBW = true;
    // "Save to file...": the options dialog, then the chosen writers.
    void Export_Action();
    // Every chosen row in one file; true when the file was written.
    bool export_CRI_OneFile();
    // One CGATS.17 file per chosen row; true when every file was written.
    bool export_CRI_CGATS();
    // One plain-text report per chosen row.
    bool export_CRI_PlainText();

    // ---- panels --------------------------------------------------------------------
    void LayoutClear();
    void LayoutSet(const QString& metric1, const QString& metric2);
    // The keyboard order of the panels as they stand: the header, each metric
    // pop-up followed by its panel's controls, then the command row.
    void LayoutTabOrder(const QString& metric1, const QString& metric2);
    void MetricMenu_Open(int index);
    void MetricMenu_Change(int index);
    void TM3015_ShowButton_Open(int index);
    void TM3015_ShowButton_Action(int index);
    void TM30_VersionButton_Open(int index);
    void TM30_VersionButton_Action(int index);
    void CRI_Select_Open(int index);
    void CRI_Select_Change(int index);

    // ---- the instrument port ---------------------------------------------------
    void manageNextFlags(const QString& onOff) override;
    void updateFlags() override;
    void updateFlags(int, bool) override {}
    void pressMeasureButton(const QString& button, int index) override;

    // Status light colours.
    static QColor Red() { return QColor(0xFF, 0x00, 0x00); }
    static QColor Yellow() { return QColor(0xFF, 0xFF, 0x80); }
    static QColor Green() { return QColor(0x00, 0xFF, 0x00); }
    void SetStatus(const QColor& c);

protected:
    void CreateControls() override;
    void Event_Open() override;
    void Event_Moved() override { DisplayProfileChanged(); }

private:
    void setPatchHelpTags();
    // The handlers of the form's controls, by name.
    framework::form::Handlers handlers();
    // The append protocol after a spectrum was computed: the new row named
    // `name`, checked and selected, the count and the store grown, and the
    // display refreshed.
    void appendRow(const QString& name);
    // The same for rows whose spectra already stand in the store's columns
    // SAMPLES_Number onwards: added to the list in one batch, selected as
    // one range, the last one checked; the display is not refreshed.
    void appendRows(const QStringList& names);
    // What the list, the light and the results were before a load or a
    // drop began: a cancel gives them back, so that it takes no spectrum.
    struct ListBefore {
        int rows = 0;
        std::vector<bool> selected;
        int checked = -1;  // the last checked row, which the first row added unchecks
        int scroll = 0;
        QColor status;
        cri::CriResults results;
        // The load showed results of its own (before a refusal's message).
        bool displayed = false;
    };
    std::unique_ptr<ListBefore> keepListBefore();
    // Takes every row added since `before` off the list and the store and
    // gives the list, the light and the shown results back as they were.
    void restoreList(const ListBefore& before);
    // Restores `before` and says that the cancelled load took nothing.
    void tellLoadCancelled(const ListBefore& before);
    // Adds the spectra the reader left in the sample arrays; true for a drop.
    // The display is refreshed once, for the last row added, as it stood
    // after that row's computation. The rows go to the list at every
    // repaint of `run`; a cancel stops after the current spectrum and gives
    // back the list as `before` holds it (the rows of every file of a drop
    // go), and says so. False when cancelled.
    bool addReadSpectra(const QString& baseName, bool drop, framework::ProgressRun& run, ListBefore& before);
    // The hooks of the drop queue.
    void setUpDrops();
    void readDroppedFile(const QString& path);
    // Computes store column `row` into the results; false when refused.
    bool computeRow(int row);
    void stopTune();
    // The end of a drop: the key poll repeating, the measuring buttons back.
    void endDrop();
    // The pictures in one list, each with its builder.
    struct PictureBuilder {
        cri::LazyPicture CRI::*picture;
        void (CRI::*build)();
    };
    static const std::vector<PictureBuilder>& pictureBuilders();
    void bindPictures();
    bool anyPictureStale() const;
    // Keeps the results the stale pictures were marked with before a
    // computation overwrites them.
    void keepShownResults();
    // A stale picture made from the results it was marked with.
    void buildStale(void (CRI::*build)());
    // The results the stale pictures were marked with, kept when a
    // computation overwrites them before the pictures are made (an export
    // computes row after row, a load every spectrum, a refused spectrum part
    // of its results, and none of these refreshes the graphs); empty while
    // the window's results are those the stale pictures must show.
    std::unique_ptr<cri::CriResults> shownResults_;
    // Normalises the spectrum graph's reference-source setting as the
    // spectrum builder reads it.
    static void normaliseRefSpectrum();
    // The progress of the drop being read, and the list before it.
    std::unique_ptr<framework::ProgressRun> dropRun_;
    std::unique_ptr<ListBefore> dropBefore_;
    // The running export was cancelled in its progress.
    bool exportStopped_ = false;
    bool tuneRunning() const;
    void setLabel(framework::Label& l, const QString& text, const QColor& c, bool setBold, bool bold);
    int currentRow() const;
};

}  // namespace tools
