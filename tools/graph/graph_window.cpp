/*
 * Builds the Graph window's controls, connects their events to the window's methods and sets its
 * starting state. CreateControls hands the form builder a table of binders keyed by control name,
 * then looks the finished controls up once and holds typed pointers to them in ctl_. The open
 * handlers give single controls their first look or value, and Event_Open sets the side, flags and
 * ranges before the base class opens and reads the display profile afterwards. StoreSettings
 * writes the popup rows and the observer into the settings string that the selectors' open
 * handlers read back. The last methods let a caller press a measure button or read and set the
 * last side by name.
 */
#include "tools/graph/graph_window.h"

#include "colour/global_variables.h"
#include "framework/edit_keys.h"
#include "framework/named_colours.h"
#include "shell/application_utilities.h"
#include "tools/graph/graph_form.h"
#include "tools/graph/graph_rules.h"

#include <QPainter>

#include <map>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

using namespace framework::colours;

constexpr int kGraphRow = 5;

}  // namespace

Graph::Graph() : ToolWindowBase(kGraphRow) {}

// ---- the form -------------------------------------------------------------------

void Graph::CreateControls() {
    // The binders run while the form is built, so the events are connected by the time the
    // controls are looked up. The timer hook does not look at the control spec: a timer the form
    // makes gets Graph_Timer_Action, whatever its name.
    framework::form::BuildForm(
        *this, graph_form::Steps(), graph_form::Style(),
        {.handlers = handlers(),
         .timer = [this](Timer& t, const framework::form::ControlSpec&) { t.Action = [this] { Graph_Timer_Action(); }; }});
    // Must follow BuildForm, because the lookup by name finds only controls that already exist.
    resolveControls();
}

namespace {

// T is deduced from the pointer passed in, so the field's declared type decides the cast. The
// pointer becomes null when the name is not found or the control is of another kind; a misspelt
// name therefore shows up only when the pointer is used, not here.
template <class T>
void hold(const WindowCore& w, T*& held, const QString& name, int index = ControlBase::kNoIndex) {
    held = dynamic_cast<T*>(w.FindControl(name, index));
}

// The array's length N sets how many controls are looked up, with indexes 0 to N-1. An array of
// four asks for indexes 0, 1, 2 and 3, so the field's size and the number of controls in the form
// have to change together.
template <class T, size_t N>
void holdSet(const WindowCore& w, std::array<T*, N>& held, const QString& name) {
    for (size_t i = 0; i < N; ++i)
        hold(w, held[i], name, static_cast<int>(i));
}

}  // namespace

// The strings must match the names the form gives its controls, as must the keys of the table in
// handlers(). Renaming a control means changing both places.
void Graph::resolveControls() {
    hold(*this, ctl_.modeSel, QStringLiteral("Graph_modeSel"));
    hold(*this, ctl_.illSel, QStringLiteral("Graph_illSel"));
    hold(*this, ctl_.list, QStringLiteral("GraphList"));
    hold(*this, ctl_.deltaSel, QStringLiteral("GraphDeltaSel"));
    hold(*this, ctl_.vsSel, QStringLiteral("Graph_vsSel"));
    hold(*this, ctl_.spCan, QStringLiteral("spCan"));
    hold(*this, ctl_.mathCan, QStringLiteral("mathCan"));
    hold(*this, ctl_.patchCanvas, QStringLiteral("PatchCanvas"));
    hold(*this, ctl_.scaleGroup3, QStringLiteral("GraphScaleGroup3"));
    hold(*this, ctl_.mathAdapt, QStringLiteral("GraphMathAdapt"));
    // The timer has its own lookup and goes through no cast.
    ctl_.timer = FindTimer(QStringLiteral("Graph_Timer"));
    holdSet(*this, ctl_.genText, QStringLiteral("GraphGenText"));
    holdSet(*this, ctl_.measCond, QStringLiteral("MeasCondButton"));
    holdSet(*this, ctl_.observer, QStringLiteral("GraphObserver"));
    holdSet(*this, ctl_.getData, QStringLiteral("GraphGetData"));
    holdSet(*this, ctl_.data, QStringLiteral("GraphData"));
    holdSet(*this, ctl_.text, QStringLiteral("GraphText"));
    holdSet(*this, ctl_.status, QStringLiteral("GraphStatus"));
    holdSet(*this, ctl_.scale, QStringLiteral("GraphScale"));
    holdSet(*this, ctl_.patch, QStringLiteral("GraphPatch"));
    holdSet(*this, ctl_.magArrow, QStringLiteral("S_YmagArrow"));
    holdSet(*this, ctl_.math, QStringLiteral("graphMath"));
    holdSet(*this, ctl_.nextFlag, QStringLiteral("nextGraph_flag"));
    holdSet(*this, ctl_.inputText, QStringLiteral("GraphInputText"));
    holdSet(*this, ctl_.sampleName, QStringLiteral("GraphSampleName"));
}

framework::form::Handlers Graph::handlers() {
    using Binder = std::function<void(Graph&, ControlBase&)>;
    // The table is static, so it is built on the first call and shared by later Graph windows.
    // That is why the binders capture nothing and receive the window as a parameter: a captured
    // window would stay the first one for good.
    static const std::map<QString, Binder> table{
        {QStringLiteral("Help"), [](Graph& w, ControlBase& c) {
             // The cast is to a reference, so a control of another kind under this name throws
             // std::bad_cast while the form is built, unlike the null pointer that hold gives.
             dynamic_cast<PushButton&>(c).Action = [&w] { w.Help_Action(); };
         }},
        {QStringLiteral("Calibrate"), [](Graph& w, ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [&w] { w.Calibrate_Action(); };
         }},
        {QStringLiteral("Export"), [](Graph& w, ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [&w] { w.GRAPHexport(); };
         }},
        {QStringLiteral("SaveImage"), [](Graph& w, ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [&w] { w.spectrumDraw(1); };
         }},
        {QStringLiteral("OK"), [](Graph& w, ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [&w] { w.OK_Action(); };
         }},
        {QStringLiteral("Graph_modeSel"), [](Graph& w, ControlBase& c) {
             auto& p = dynamic_cast<PopupMenu&>(c);
             p.Open = [&w] { w.Graph_modeSel_Open(); };
             p.Change = [&w] { w.Graph_modeSel_Change(); };
         }},
        {QStringLiteral("MeasCondButton"), [](Graph& w, ControlBase& c) {
             // Controls of a set share one name and one binder; the index is read here and copied
             // into the handler. The button with index 2 thus calls MeasCondButton_Action(2).
             const int i = c.Index();
             dynamic_cast<RadioButton&>(c).Action = [&w, i] { w.MeasCondButton_Action(i); };
         }},
        {QStringLiteral("Graph_illSel"), [](Graph& w, ControlBase& c) {
             auto& p = dynamic_cast<PopupMenu&>(c);
             p.Open = [&w] { w.Graph_illSel_Open(); };
             // Choosing a first row in the open handler counts as a change when no row was chosen
             // before, so the change handler can already run while the window opens.
             p.Change = [&w] { w.Graph_illSel_Change(); };
         }},
        {QStringLiteral("GraphObserver"), [](Graph& w, ControlBase& c) {
             const int i = c.Index();
             auto& r = dynamic_cast<RadioButton&>(c);
             r.Action = [&w, i] { w.GraphObserver_Action(i); };
             r.Open = [&w, i] { w.GraphObserver_Open(i); };
         }},
        {QStringLiteral("spCan"), [](Graph& w, ControlBase& c) {
             // The rectangle to repaint is dropped, so spCan_Paint has no way to limit itself to
             // the damaged part.
             dynamic_cast<Canvas&>(c).Paint = [&w](QPainter& g, const QRect&) { w.spCan_Paint(g); };
             c.MouseMove = [&w](int x, int y) { w.spCan_MouseMove(x, y); };
             c.MouseExit = [&w] { w.spCan_MouseExit(); };
             c.ConstructContextualMenu = [&w](MenuItem& base, int x, int y) {
                 return w.spCan_ConstructContextualMenu(base, x, y);
             };
             c.ContextualMenuAction = [&w](const MenuItem& item) { return w.spCan_ContextualMenuAction(item); };
         }},
        {QStringLiteral("GraphList"), [](Graph& w, ControlBase& c) {
             auto& p = dynamic_cast<PopupMenu&>(c);
             p.Open = [&w] { w.GraphList_Open(); };
             p.Change = [&w] { w.GraphList_Change(); };
         }},
        {QStringLiteral("GraphGetData"), [](Graph& w, ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<PushButton&>(c).Action = [&w, i] { w.GraphGetData_Action(i); };
         }},
        {QStringLiteral("GraphData"), [](Graph& w, ControlBase& c) {
             const int i = c.Index();
             c.ConstructContextualMenu = [&w, i](MenuItem& base, int x, int y) {
                 return w.GraphData_ConstructContextualMenu(i, base, x, y);
             };
             c.ContextualMenuAction = [&w, i](const MenuItem& item) { return w.GraphData_ContextualMenuAction(i, item); };
             // Ctrl+C on a focused result copies what its menu's Copy gives
             // (a result without one copies its text).
             framework::CopyByKey(c, [&c] { return framework::CopyByMenu(c); });
             c.Open = [&w, i] { w.GraphData_Open(i); };
         }},
        {QStringLiteral("GraphText"), [](Graph& w, ControlBase& c) {
             const int i = c.Index();
             c.Open = [&w, i] { w.GraphText_Open(i); };
         }},
        {QStringLiteral("GraphScale"), [](Graph& w, ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<RadioButton&>(c).Action = [&w, i] { w.GraphScale_Action(i); };
         }},
        {QStringLiteral("GraphPatch"), [](Graph& w, ControlBase& c) {
             const int i = c.Index();
             c.Open = [&w, i] { w.GraphPatch_Open(i); };
         }},
        {QStringLiteral("S_YmagArrow"), [](Graph& w, ControlBase& c) {
             const int i = c.Index();
             auto& a = dynamic_cast<UpDownArrows&>(c);
             a.Up = [&w, i] { w.S_YmagArrow_Up(i); };
             a.Down = [&w, i] { w.S_YmagArrow_Down(i); };
             c.Open = [&w, i] { w.S_YmagArrow_Open(i); };
         }},
        {QStringLiteral("GraphDeltaSel"), [](Graph& w, ControlBase& c) {
             auto& p = dynamic_cast<PopupMenu&>(c);
             p.Open = [&w] { w.GraphDeltaSel_Open(); };
             p.Change = [&w] { w.GraphDeltaSel_Change(); };
         }},
        {QStringLiteral("mathCan"), [](Graph& w, ControlBase& c) {
             dynamic_cast<Canvas&>(c).Paint = [&w](QPainter& g, const QRect&) { w.mathCan_Paint(g); };
             c.MouseMove = [&w](int x, int y) { w.mathCan_MouseMove(x, y); };
             c.MouseExit = [&w] { w.mathCan_MouseExit(); };
             c.ConstructContextualMenu = [&w](MenuItem& base, int x, int y) {
                 return w.mathCan_ConstructContextualMenu(base, x, y);
             };
             c.ContextualMenuAction = [&w](const MenuItem& item) { return w.mathCan_ContextualMenuAction(item); };
         }},
        {QStringLiteral("graphMath"), [](Graph& w, ControlBase& c) {
             const int i = c.Index();
             c.Open = [&w, i] { w.graphMath_Open(i); };
             dynamic_cast<RadioButton&>(c).Action = [&w, i] { w.graphMath_Action(i); };
         }},
        {QStringLiteral("GraphMathAdapt"), [](Graph& w, ControlBase& c) {
             dynamic_cast<CheckBox&>(c).Action = [&w] { w.GraphMathAdapt_Action(); };
         }},
        {QStringLiteral("nextGraph_flag"), [](Graph& w, ControlBase& c) {
             const int i = c.Index();
             c.MouseDown = [&w, i](int x, int y) { return w.nextGraph_flag_MouseDown(i, x, y); };
             c.MouseUp = [&w, i](int x, int y) { w.nextGraph_flag_MouseUp(i, x, y); };
             c.MouseEnter = [&w, i] { w.nextGraph_flag_MouseEnter(i); };
             c.MouseExit = [&w, i] { w.nextGraph_flag_MouseExit(i); };
         }},
        {QStringLiteral("Graph_vsSel"), [](Graph& w, ControlBase& c) {
             auto& p = dynamic_cast<PopupMenu&>(c);
             p.Open = [&w] { w.Graph_vsSel_Open(); };
             // Graph_vsSel_Open picks row 10, "Auto", which makes this run during opening too: it
             // shows data box 5 and computes the math curve before anything has been chosen by
             // hand.
             p.Change = [&w] { w.Graph_vsSel_Change(); };
         }},
        {QStringLiteral("GraphSampleName"), [](Graph& w, ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<TextField&>(c).TextChange = [&w, i] { w.GraphSampleName_TextChange(i); };
         }},
        {QStringLiteral("PatchCanvas"), [](Graph& w, ControlBase& c) {
             auto& canvas = dynamic_cast<Canvas&>(c);
             canvas.Open = [&w] { w.PatchCanvas_Open(); };
             canvas.Paint = [&w](QPainter& g, const QRect&) { w.PatchCanvas_Paint(g); };
         }},
    };
    framework::form::Handlers handlers;
    for (const auto& entry : table) {
        const auto& bind = entry.second;
        // Holding bind by reference is sound because the table is static and outlives the call.
        // The handler also captures this window, so it must not be called after the window is
        // gone.
        handlers.push_back({entry.first, [this, &bind](ControlBase& c) { bind(*this, c); }});
    }
    return handlers;
}

// ---- open handlers of the controls -------------------------------------------------

void Graph::Help_Action() { GV::OpenHelpManual(); }

void Graph::GraphData_Open(int index) {
    GraphData(index).SetBackColor(kFieldGrey);
    // Box 5 is the one that Graph_vsSel_Change shows only while the reference is "Auto".
    if (index == 5)
        GraphData(index).SetBold(true);
}

void Graph::GraphText_Open(int index) {
    // Texts 0 and 1 keep what the form gave them, since SideEmpty tells an empty side by a text
    // that begins with "Sample". Clearing them here would make both sides count as filled.
    if (index >= 2)
        GraphText(index).SetText(QString());
}

void Graph::GraphPatch_Open(int index) { GraphPatch(index).SetFillColor(kFieldGrey); }

// The index is ignored: whichever radio of the set opens, radio 0 is switched on, so the order in
// which they open does not matter.
void Graph::graphMath_Open(int) { graphMath(0).SetValue(true); }

void Graph::PatchCanvas_Open() {
    PatchCanvas().SetDoubleBuffer(true);
    PatchCanvas().SetTransparent(true);
}

// ---- window events -------------------------------------------------------------------

void Graph::Event_Open() {
    lastGraph_side = 1;
    // Side, flags and ranges are set before the base class's part, so that handlers it sets off
    // find them ready.
    updateFlags(1, true);
    S_Yrange[0] = S_Yrange[1] = S_Yrange[2] = 1.0;
    ToolWindowBase::Event_Open();
    // The profile is read with the window's native handle and its place and size, and before the
    // display transform is created.
    display.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height());
    setPatchHelpTag();
    ICCdisplayTransform_create();
    fitPatchCanvas();
}

void Graph::StoreSettings() {
    // Read back by character position, counted from 1: illuminant row at 2 and 3, observer at 4,
    // colour-space row at 5, difference formula at 6. The first-start string "203001" gives row 3
    // (D50), observer button 0 (two degrees), row 0 (L*C*h (ab)) and row 1 (CIE94). The mode popup
    // is not restored from here but from PrefMeasModeGraph.
    GV::ST_GUI_Graph = graph::SettingsString(Graph_modeSel().ListIndex(), Graph_illSel().ListIndex(),
                                             GraphObserver(0).Value(), GraphList().ListIndex(),
                                             GraphDeltaSel().ListIndex());
}

void Graph::Event_MouseEnter() {
    Graph_Timer().SetRunMode(Timer::Mode::Multiple);
    StopGraphTimer = false;
}

// Leaving only raises the flag; the timer's run mode is not touched here. Entering again clears
// the flag and sets the repeating mode anew.
void Graph::Event_MouseExit() { StopGraphTimer = true; }

// ---- shared tests -------------------------------------------------------------------------

bool Graph::SideEmpty(int side) const { return GraphText(side).Text().startsWith(QLatin1String("Sample")); }

// The observer angle in degrees. Only radio 0 is asked, so 10 is also the answer while neither
// radio is on.
int Graph::Observer() const { return GraphObserver(0).Value() ? 2 : 10; }

void Graph::setStatus(int side, const QColor& colour) {
    GraphStatus(side).SetFillColor(colour);
    GraphStatus(side).Refresh();
}

// ---- the instrument port ------------------------------------------------------------------

void Graph::pressMeasureButton(const QString& button, int index) {
    // Another name or an index other than 0 and 1 does nothing, which also keeps the index within
    // the two measure buttons.
    if (button == QLatin1String("GraphGetData") && (index == 0 || index == 1))
        GraphGetData(index).Push();
}

int Graph::state(const QString& name) const {
    if (name == QLatin1String("lastGraph_side"))
        return lastGraph_side;
    // An unknown name reads as 0, which a caller cannot tell from a stored side 0.
    return 0;
}

void Graph::setState(const QString& name, int value) {
    if (name == QLatin1String("lastGraph_side"))
        lastGraph_side = value;
}

}  // namespace tools
