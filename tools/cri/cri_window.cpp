/*
 * Sets up the colour-rendering window and connects its controls to the methods that do the work.
 * The form is built from a table that pairs control names with functions installing their
 * handlers, and the canvases ask for their picture at each paint, so a changed setting shows after
 * a repaint. Opening loads the sample sets first, then reads the monitor profile, and only then
 * prepares the colour transforms and graphs that depend on them. The instrument methods at the end
 * keep the title and the measuring buttons in step with the connected instrument and end a tune
 * run that it can no longer serve.
 */
#include "tools/cri/cri_window.h"

#include "colour/global_variables.h"
#include "colour/tm30_ces.h"
#include "framework/file_drop.h"
#include "framework/fonts.h"
#include "shell/application_utilities.h"
#include "shell/main_window_host.h"
#include "tools/cri/cri_form.h"
#include "tools/cri/cri_menus.h"

#include <QPainter>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

constexpr int kCriRow = 2;

const QString kNoAmbientTitle = QStringLiteral("CRI (Instrument with NO ambient adapter!)");

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The whole code must match, ignoring case: "spyderx" matches "SpyderX", but a code that merely
// begins like a listed one does not.
bool inGroup(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (sameText(code, QLatin1String(c)))
            return true;
    return false;
}

// A canvas that draws the picture `pick` returns at (0, 0), nothing while it
// is empty.
void paintPicture(Canvas* canvas, std::function<const QImage&()> pick) {
    canvas->SetDoubleBuffer(true);
    canvas->SetTransparent(true);
    // `pick` is copied into the handler and called at every paint, not once here, so the canvas
    // follows whatever picture the current settings select. It returns a reference, so it must
    // name a picture that outlives the canvas's handler, such as a member of the window.
    canvas->Paint = [pick](QPainter& g, const QRect&) {
        const QImage& p = pick();
        if (!p.isNull())
            g.drawImage(0, 0, p);
    };
}

}  // namespace

CRI::CRI() : ToolWindowBase(kCriRow) {
    setUpDrops();
    bindPictures();
}

void CRI::SetStatus(const QColor& c) {
    // A light that keeps its colour is not drawn again: a load sets it for
    // every spectrum.
    if (CRI_Status().FillColor() == c)
        return;
    CRI_Status().SetFillColor(c);
    // Repainted at once: the light must show before a long step starts.
    CRI_Status().Refresh();
}

// ---- the form --------------------------------------------------------------

void CRI::CreateControls() {
    // The design steps get the row's height less 30. Both timers are connected by name, so a name
    // changed in the form must be changed here too.
    form::BuildForm(*this, cri_form::Steps(Row().height - 30), cri_form::Style(),
                    {.handlers = handlers(),
                     .timer = form::TimerActions({{QStringLiteral("CRI_TuneTimer"), [this] { CRI_TuneTimer_Action(); }},
                                                  {QStringLiteral("DropTimer"), [this] { DropTimer_Action(); }}})});
    // Has to follow BuildForm: DropTimer() looks the timer up by name among the controls of the
    // form.
    Drops.Attach(DropTimer());
    // Calibrate, Save to file..., TM-30-20 reports..., Help and Close stay in
    // view where two panels make the window taller than the screen.
    SetPinnedBottom(34);
}

namespace {

// A label whose design text (a sample value) is cleared when it opens.
form::Handler clearedOnOpen(const char* name) {
    // The handler refers to the label that holds it, so the reference lasts as long as the handler
    // can be called.
    return form::On<Label>(name, [](Label& l) { l.Open = [&l] { l.SetText(QString()); }; });
}

}  // namespace

// Each entry names a control and gives a function that installs its handlers on it. The handlers
// only forward to methods of the window, so behaviour is changed there and the wiring here. For
// controls that share a name, the index is read at installation and captured by value, so each one
// reports its own number.
form::Handlers CRI::handlers() {
    using form::On;
    // A canvas showing one of the window's pictures.
    auto picture = [](const char* name, std::function<const QImage&()> pick) {
        return On<Canvas>(name, [pick = std::move(pick)](Canvas& c) { paintPicture(&c, pick); });
    };
    // The TM-30 picture of the version shown.
    auto tm30 = [](const cri::LazyPicture& a15, const cri::LazyPicture& a18) -> std::function<const QImage&()> {
        // The version setting is read at each call: 0 gives the second picture, any other value
        // the first. Switching versions therefore needs no new handlers. The pictures are captured
        // by reference, so callers must pass members of the window, not temporaries.
        return [&a15, &a18]() -> const QImage& { return GV::PrefCRI_TM30dispVer == 0 ? a18 : a15; };
    };
    // A patch canvas whose presses pick the patch of metric `metric`.
    auto patches = [this](const char* name, int metric, const cri::LazyPicture& pict) {
        // `metric` goes on to PatchCan_MouseDown as the set number: 0 for CIE 13.3, 1 for CQS and
        // 2 for CRI2012. `pict` is a reference to a window member, so capturing it stays valid
        // after this helper has returned.
        return On<Canvas>(name, [this, metric, &pict](Canvas& c) {
            paintPicture(&c, [&pict]() -> const QImage& { return pict; });
            c.MouseDown = [this, metric](int x, int y) { return PatchCan_MouseDown(metric, x, y); };
        });
    };
    return {
        On<PushButton>("CRI_getData", [this](PushButton& b) { b.Action = [this] { CRI_getData_Action(); }; }),
        On<PushButton>("CRI_TuneButton", [this](PushButton& b) { b.Action = [this] { CRI_TuneButton_Action(); }; }),
        On<PushButton>("CRI_loadData",
                       [this](PushButton& b) {
                           b.Open = [this] { CRI_loadData_Open(); };
                           b.Action = [this] { CRI_loadData_Action(); };
                       }),
        On<ListBox>("MeasList",
                    [this](ListBox& list) {
                        list.Open = [this] { MeasList_Open(); };
                        list.MouseDown = [this](int x, int y) { return MeasList_MouseDown(x, y); };
                        list.CellClick = [this](int r, int c, int x, int y) { return MeasList_CellClick(r, c, x, y); };
                        list.KeyDown = [this](const QString& k) { return MeasList_KeyDown(k); };
                        list.CellKeyDown = [this](int r, int c, const QString& k) {
                            return MeasList_CellKeyDown(r, c, k);
                        };
                        list.CellTextChange = [this](int r, int c) { MeasList_CellTextChange(r, c); };
                        list.CellLostFocus = [this](int r, int c) { MeasList_CellLostFocus(r, c); };
                        list.ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
                            return MeasList_ConstructContextualMenu(base, x, y);
                        };
                        list.ContextualMenuAction = [this](const MenuItem& item) {
                            return MeasList_ContextualMenuAction(item);
                        };
                    }),
        On<Canvas>("spectrumCanvas",
                   [this](Canvas& c) {
                       // The return type is spelled out on purpose. Left to deduction, the lambda
                       // would return a LazyPicture by value, and the canvas would be given a
                       // reference into a temporary copy instead of the window's own picture.
                       paintPicture(&c, [this]() -> const QImage& { return spectrumPict; });
                       c.ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
                           return spectrumCanvas_ConstructContextualMenu(base, x, y);
                       };
                       c.ContextualMenuAction = [this](const MenuItem& item) {
                           return spectrumCanvas_ContextualMenuAction(item);
                       };
                   }),
        clearedOnOpen("HeaderResult"),
        On<PopupMenu>("CRI_Select",
                      [this](PopupMenu& m) {
                          // Read now and captured as a number, so the two handlers pass the slot
                          // they belong to.
                          const int u = m.Index();
                          m.Open = [this, u] { CRI_Select_Open(u); };
                          m.Change = [this, u] { CRI_Select_Change(u); };
                      }),
        On<PopupMenu>("MetricMenu",
                      [this](PopupMenu& m) {
                          const int i = m.Index();
                          m.Open = [this, i] { MetricMenu_Open(i); };
                          m.Change = [this, i] { MetricMenu_Change(i); };
                      }),
        clearedOnOpen("CRIresultText"),
        On<RadioButton>("CRI_LabButton",
                        [this](RadioButton& r) {
                            const int i = r.Index();
                            r.Open = [this, i] { CRI_LabButton_Open(i); };
                            r.Action = [this, i] { CRI_LabButton_Action(i); };
                        }),
        picture("CRI_LabCan", [this]() -> const QImage& { return CRI_LabPict; }),
        patches("CRI_PatchCan", 0, CRI_PatchPict),
        picture("CRI_BarCan", [this]() -> const QImage& { return CRI_BarPict; }),
        clearedOnOpen("CQSresultText"),
        picture("CQS_LabCan", [this]() -> const QImage& { return CQS_LabPict; }),
        patches("CQS_PatchCan", 1, CQS_PatchPict),
        picture("CQS_BarCan", [this]() -> const QImage& { return CQS_BarPict; }),
        clearedOnOpen("CRI2012resultText"),
        picture("CRI2012_JabCan", [this]() -> const QImage& { return CRI2012_JabPict; }),
        patches("CRI2012_PatchCan", 2, CRI2012_PatchPict),
        picture("CRI2012_BarCan", [this]() -> const QImage& { return CRI2012_BarPict; }),
        clearedOnOpen("TM3015resultText"),
        picture("TM3015_JabCan", tm30(TM3015_JabPict, TM3018_JabPict)),
        On<Canvas>("TM3015_BinBarCan",
                   [this](Canvas& c) {
                       // One canvas serves six pictures: three displays, each in two TM-30
                       // versions. The stored display setting is compared with the chroma and hue
                       // values, and any other text, an empty one included, falls through to the
                       // bin bars.
                       paintPicture(&c, [this]() -> const QImage& {
                           // The same rule as in `tm30` above: 0 is the 2018 set of pictures,
                           // everything else the 2015 set. The two must agree, or this canvas
                           // would show another version than its neighbours.
                           const bool v15 = GV::PrefCRI_TM30dispVer != 0;
                           if (GV::PrefCRI_HueBinDisplay == QLatin1String(cri::kShowChroma.stored))
                               return v15 ? TM3015_ChromaPict : TM3018_ChromaPict;
                           if (GV::PrefCRI_HueBinDisplay == QLatin1String(cri::kShowHue.stored))
                               return v15 ? TM3015_HuePict : TM3018_HuePict;
                           return v15 ? TM3015_BinBarPict : TM3018_BinBarPict;
                       });
                       c.ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
                           return TM3015_BinBarCan_ConstructContextualMenu(base, x, y);
                       };
                       c.ContextualMenuAction = [this](const MenuItem& item) {
                           return TM3015_BinBarCan_ContextualMenuAction(item);
                       };
                   }),
        picture("TM3015_CVGcan", tm30(TM3015_CVGpict, TM3018_CVGpict)),
        picture("TM3015_RgRfCan", tm30(TM3015_RgRfPict, TM3018_RgRfPict)),
        picture("TM3015_BarCan", tm30(TM3015_BarPict, TM3018_BarPict)),
        On<Canvas>("TM3015_PatchCan",
                   [this, tm30](Canvas& c) {
                       paintPicture(&c, tm30(TM3015_PatchPict, TM3018_PatchPict));
                       c.MouseDown = [this](int x, int y) { return TM3015_PatchCan_MouseDown(x, y); };
                   }),
        On<CheckBox>("TM3015_ShowTypes", [this](CheckBox& b) { b.Action = [this] { TM3015_ShowTypes_Action(); }; }),
        On<StyledTextArea>("TM3018_PerfArea",
                           [](StyledTextArea& perf) {
                               perf.Open = [&perf] {
                                   // Placed at opening, over the position from the design.
                                   // TM3018_PerfLabel is moved to 217 in the same way, 3 to the
                                   // right of this area, so the two should be moved together.
                                   perf.SetLeft(214);
                                   perf.SetBackColor(QColor(0xF0, 0xF0, 0xF0));
                                   perf.SetParagraphAlignment(0, TextAlign::Center);
                               };
                           }),
        On<Label>("TM3018_PerfLabel", [](Label& l) { l.Open = [&l] { l.SetLeft(217); }; }),
        On<RadioButton>("TM3015_ShowButton",
                        [this](RadioButton& r) {
                            const int i = r.Index();
                            r.Open = [this, i] { TM3015_ShowButton_Open(i); };
                            r.Action = [this, i] { TM3015_ShowButton_Action(i); };
                        }),
        On<RadioButton>("TM30_VersionButton",
                        [this](RadioButton& r) {
                            const int i = r.Index();
                            r.Open = [this, i] { TM30_VersionButton_Open(i); };
                            r.Action = [this, i] { TM30_VersionButton_Action(i); };
                        }),
        On<PushButton>("Calibrate", [this](PushButton& b) { b.Action = [this] { Calibrate_Action(); }; }),
        On<PushButton>("Export", [this](PushButton& b) { b.Action = [this] { Export_Action(); }; }),
        On<PushButton>("ReportsButton", [this](PushButton& b) { b.Action = [this] { ReportsButton_Action(); }; }),
        On<PushButton>("Help", [](PushButton& b) { b.Action = [] { GV::OpenHelpManual(); }; }),
        On<PushButton>("OK", [this](PushButton& b) { b.Action = [this] { Close(); }; }),
    };
}

// ---- opening -----------------------------------------------------------------

void CRI::Event_Open() {
    // The sample sets are loaded before the base class opens the window and before the graphs are
    // prepared, so that what is computed or drawn from them finds them in place.
    GV::load_CRI_TCS();
    GV::load_CQS_VS();
    GV::load_CRI2012_HL17();
    GV::load_TM3015_CES();
    GV::load_TM3018_CES();
    // Grey placeholder patches of the CIE, CQS and CRI2012 samples; the TM-30
    // colours stay 0 until a row is shown.
    for (auto* a : {&CRI_RGB, &CQS_RGB, &CRI2012_RGB})
        for (int c = 0; c <= 2; ++c)
            for (int k = 0; k <= a->ubound(2); ++k) {
                (*a)(0, c, k) = 196;
                (*a)(1, c, k) = 172;
            }
    ToolWindowBase::Event_Open();

    // Uses the native window handle and the window's place and size to find the profile, so it
    // runs after the base opening. It must also come before ICCdisplayTransform_create, which
    // works from the profile read last.
    displayColours.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height());
    setPatchHelpTags();

    // Brings the title and the measuring buttons in line with the instrument already known at
    // opening.
    updateFlags();
    ICCdisplayTransform_create();
    // Binds the pictures and marks them to be made when first read, so little is drawn here. It
    // follows the profile steps because the patch colours depend on the display transforms.
    buildAllGraphs();

    for (int m = 0; m < 2; ++m) {
        PopupMenu& menu = MetricMenu(m);
        const QString& pref = m == 0 ? GV::PrefCRI_Metric1 : GV::PrefCRI_Metric2;
        // Row 0 stands when the stored metric is not in the menu. With entries A, B and C, a
        // setting of "C" selects row 2 and an unknown one row 0. Unlike the instrument codes, the
        // text is compared with its case.
        int row = 0;
        for (int r = 0; r < menu.ListCount(); ++r)
            if (menu.List(r) == pref) {
                row = r;
                break;
            }
        menu.SetListIndex(row);
    }
}

// ---- instrument flags --------------------------------------------------------

void CRI::manageNextFlags(const QString& onOff) {
    // Only the exact texts "On" and "Off" act. Anything else returns before the repaint and leaves
    // the flag as it is.
    if (onOff == QLatin1String("On"))
        next_flag().SetVisible(true);
    else if (onOff == QLatin1String("Off"))
        next_flag().SetVisible(false);
    else
        return;
    Self()->update();
}

// Sorts the instrument into three cases. An empty code or a display instrument, and an instrument
// without its ambient adapter, both disable measuring and differ only in the title. Every code in
// neither list counts as able to measure ambient light, so a new instrument that cannot must be
// added to one of the lists.
void CRI::updateFlags() {
    const QString& code = GV::InstrumentNameInternal;
    const bool display = code.isEmpty() ||
                         inGroup(code, {"DorAveDisplay", "DorAveDisplay2", "i1Display Pro", "Spyder5", "SpyderX"});
    // Tested only when `display` is false, so the two cases never hold together and the title
    // below is unambiguous.
    const bool noAmbient =
        !display && inGroup(code, {"DorAveNoAmb", "i1ProNoAmb", "i1Pro2NoAmb", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"});
    if (display || noAmbient) {
        // A run cannot go on without an ambient head; it ends here, before
        // its Tune button is disabled (a disabled button cannot be pressed
        // to end it later).
        if (tuneRunning())
            stopTune();
        // Hidden here only. The path for a usable instrument leaves the flag alone, and
        // manageNextFlags shows it when asked.
        next_flag().SetVisible(false);
        SetTitle(display ? QStringLiteral("CRI") : kNoAmbientTitle);
        Calibrate().SetEnabled(false);
        CRI_TuneButton().SetEnabled(false);
        CRI_getData().SetEnabled(false);
        return;
    }
    // Also takes away the "NO ambient adapter" title left by an earlier call.
    SetTitle(QStringLiteral("CRI"));
    // While a run goes, Calibrate stays disabled as the run left it.
    Calibrate().SetEnabled(!tuneRunning());
    // Stays enabled during a run.
    CRI_TuneButton().SetEnabled(true);
    // The tune dialog hides this button when it starts a run; enabling it here does not make it
    // visible again.
    CRI_getData().SetEnabled(true);
}

// Answers to the name "CRI_getData" alone and ignores the index, as the window has a single button
// of that name. It pushes the button instead of calling CRI_getData_Action, so the request goes
// through the control.
void CRI::pressMeasureButton(const QString& button, int) {
    if (button == QLatin1String("CRI_getData"))
        CRI_getData().Push();
}

}  // namespace tools
