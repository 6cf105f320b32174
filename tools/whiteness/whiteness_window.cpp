/*
 * Builds the whiteness window's form, binds its controls to the class's methods and answers the
 * calls that reach the tool through the window events and the instrument port. Control events
 * arrive through lambdas installed by control name, with the control's index added where one name
 * covers a set. The form is built first and pointers to the often-written controls are kept
 * afterwards; accessors used before that fall back to a lookup by name. Opening the window takes
 * the UV filter from the global variables, putting the default there first when no filter of the
 * right size exists, and copies it into curve row 5 for the graph.
 */
#include "tools/whiteness/whiteness_window.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "shell/application_utilities.h"
#include "tools/whiteness/whiteness_form.h"

#include <QPainter>

#include <type_traits>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

constexpr int kWhitenessRow = 9;

}  // namespace

Whiteness::Whiteness() : ToolWindowBase(kWhitenessRow) {}

// ---- the form ------------------------------------------------------------------

void Whiteness::CreateControls() {
    // The timer callback ignores the control spec it is given, so a second timer added to the form
    // would run Wh_Timer_Action too.
    framework::form::BuildForm(
        *this, wh::form::Steps(), wh::form::Style(),
        {.handlers = handlers(),
         .timer = [this](Timer& t, const framework::form::ControlSpec&) { t.Action = [this] { Wh_Timer_Action(); }; }});
    // Must follow BuildForm, because the lookups find only controls that have been built.
    keepControls();
}

// Collects the pointers in a local copy and assigns it whole at the end, so kept_ never holds a
// half-filled set. The pointers are not owned here.
void Whiteness::keepControls() {
    KeptControls k;
    // The control class is deduced from the field's own pointer type: a PushButton* field asks Ctl
    // for a PushButton. Changing a field's type in KeptControls therefore changes the lookup as
    // well.
    auto one = [this](auto*& into, const char* name) {
        into = &Ctl<std::remove_pointer_t<std::remove_reference_t<decltype(into)>>>(QString::fromLatin1(name));
    };
    // The array's size decides which indexes are looked up: text has 12 elements, so WhText 0 to
    // 11 must exist in the form.
    auto set = [this](auto& into, const char* name) {
        using T = std::remove_pointer_t<typename std::remove_reference_t<decltype(into)>::value_type>;
        for (size_t i = 0; i < into.size(); ++i)
            into[i] = &Ctl<T>(QString::fromLatin1(name), static_cast<int>(i));
    };
    one(k.calibrate, "Calibrate");
    one(k.canvas, "WhCanvas");
    one(k.formSel, "WhiteFormSel");
    set(k.text, "WhText");
    set(k.getData, "Wh_getData");
    set(k.getBacking, "Wh_getBacking");
    set(k.data, "WhData");
    set(k.status, "WhStatus");
    set(k.nextFlag, "WhNextFlag");
    set(k.backingStatus, "WhBackingStatus");
    set(k.filterButton, "WhFilterButton");
    set(k.showBox, "WhShowBox");
    set(k.showText, "WhShowText");
    set(k.showColor, "WhShowColor");
    set(k.msgText, "WhMsgText");
    kept_ = k;
}

// Maps a control name to a function that receives the control and installs its callbacks. The
// names must agree with those in the form's steps, in keepControls and in the accessors.
framework::form::Handlers Whiteness::handlers() {
    // A push button's action.
    auto action = [](std::function<void()> f) {
        // f is captured by value because the parameter of action is gone by the time the form
        // calls this. The cast to a reference throws std::bad_cast if the named control is not a
        // push button.
        return [f](ControlBase& c) { dynamic_cast<PushButton&>(c).Action = f; };
    };
    return {
        {QStringLiteral("Help"), action([this] { Help_Action(); })},
        {QStringLiteral("Calibrate"), action([this] { Calibrate_Action(); })},
        {QStringLiteral("Export"), action([this] { Export_Action(); })},
        {QStringLiteral("SaveImage"), action([this] { SaveImage_Action(); })},
        {QStringLiteral("OK"), action([this] { OK_Action(); })},
        {QStringLiteral("Wh_getData"),
         [this](ControlBase& c) {
             // Read once here and captured by value, so one entry serves the whole set and each
             // button passes its own index.
             const int i = c.Index();
             dynamic_cast<PushButton&>(c).Action = [this, i] { Wh_getData_Action(i); };
         }},
        {QStringLiteral("Wh_getBacking"),
         [this](ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<PushButton&>(c).Action = [this, i] { Wh_getBacking_Action(i); };
         }},
        {QStringLiteral("Wh_loadFilter"), action([this] { Wh_loadFilter_Action(); })},
        {QStringLiteral("Wh_saveFilter"), action([this] { Wh_saveFilter_Action(); })},
        {QStringLiteral("WhCanvas"),
         [this](ControlBase& c) {
             auto& canvas = dynamic_cast<Canvas&>(c);
             canvas.Open = [this] { WhCanvas_Open(); };
             // The area to repaint is dropped: WhCanvas_Paint is given the painter alone.
             canvas.Paint = [this](QPainter& g, const QRect&) { WhCanvas_Paint(g); };
             canvas.MouseMove = [this](int x, int y) { WhCanvas_MouseMove(x, y); };
             canvas.MouseExit = [this] { WhCanvas_MouseExit(); };
             canvas.ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
                 return WhCanvas_ConstructContextualMenu(base, x, y);
             };
             canvas.ContextualMenuAction = [this](const MenuItem& item) { return WhCanvas_ContextualMenuAction(item); };
         }},
        {QStringLiteral("WhText"),
         [this](ControlBase& c) {
             const int i = c.Index();
             c.Open = [this, i] { WhText_Open(i); };
         }},
        {QStringLiteral("WhData"),
         [this](ControlBase& c) {
             const int i = c.Index();
             c.Open = [this, i] { WhData_Open(i); };
         }},
        {QStringLiteral("WhiteFormSel"),
         [this](ControlBase& c) {
             auto& p = dynamic_cast<PopupMenu&>(c);
             p.Open = [this] { WhiteFormSel_Open(); };
             p.Change = [this] { WhiteFormSel_Change(); };
             p.MouseEnter = [this] { WhiteFormSel_MouseEnter(); };
         }},
        {QStringLiteral("WhNextFlag"),
         [this](ControlBase& c) {
             const int i = c.Index();
             c.MouseDown = [this, i](int x, int y) { return WhNextFlag_MouseDown(i, x, y); };
             c.MouseUp = [this, i](int x, int y) { WhNextFlag_MouseUp(i, x, y); };
             c.MouseEnter = [this, i] { WhNextFlag_MouseEnter(i); };
             c.MouseExit = [this, i] { WhNextFlag_MouseExit(i); };
         }},
        {QStringLiteral("WhBackField"),
         [this](ControlBase& c) {
             auto& f = dynamic_cast<TextField&>(c);
             f.Open = [this] { WhBackField_Open(); };
             f.TextChange = [this] { WhBackField_TextChange(); };
         }},
        {QStringLiteral("WhFilterButton"),
         [this](ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<RadioButton&>(c).Action = [this, i] { WhFilterButton_Action(i); };
         }},
        {QStringLiteral("WhShowBox"),
         [this](ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<CheckBox&>(c).Action = [this, i] { WhShowBox_Action(i); };
         }},
        {QStringLiteral("PaperWithFilterLabel"),
         [this](ControlBase& c) {
             c.Open = [this] { PaperWithFilterLabel_Open(); };
         }},
    };
}

// ---- buttons and openings -------------------------------------------------------

void Whiteness::Help_Action() { GV::OpenHelpManual(); }

void Whiteness::OK_Action() { Close(); }

void Whiteness::WhCanvas_Open() {
    WhCanvas().SetDoubleBuffer(true);
    WhCanvas().SetTransparent(true);
}

void Whiteness::WhText_Open(int index) {
    // Of the set, label 11 alone gets its own font; the others keep what the form gave them.
    if (index == 11)
        WhText(11).SetTextFont(QStringLiteral("Tahoma"), 9, false);
}

void Whiteness::WhData_Open(int index) { WhData(index).SetBackColor(QColor(0xE1, 0xE1, 0xE1)); }

// Places the label at the left edge of paper button 2 and one pixel unit below its top, so that
// button must exist and have its position before this label opens.
void Whiteness::PaperWithFilterLabel_Open() {
    PaperWithFilterLabel().SetLeft(Wh_getData(2).Left());
    PaperWithFilterLabel().SetTop(Wh_getData(2).Top() + 1);
}

// For a WhStatus light the colour is more than display: Measured() compares it with Green(), so
// setting it here also changes whether the slot counts as measured.
void Whiteness::setLight(Oval& light, const QColor& c) {
    light.SetFillColor(c);
    light.Refresh();
}

void Whiteness::repaintGraph() {
    // Asked for, not drawn now: the paint that follows the handler draws the
    // graph once, with all the handler changed (drawn at once it was drawn a
    // second time under the caption's repaint). The caption "Reflectance"
    // over the canvas's top edge is drawn again with it where it lies over
    // the canvas; the rest of the caption does not change.
    WhCanvas().Invalidate();
}

// ---- window events ----------------------------------------------------------------

void Whiteness::Event_Open() {
    updateFlags(0, true);
    // ubound is the highest index, so 35 means 36 values, 0 to 35. A global filter of that size is
    // kept with its name; anything else is replaced by the default name and curve together, so the
    // two stay matched.
    if (GV::Wh_UVfilter.ubound() != 35) {
        GV::Wh_filterName = wh::kDefaultFilterName;
        GV::Wh_UVfilter = tessara::Array<double, 1>(35);
        for (int k = 0; k < 36; ++k)
            GV::Wh_UVfilter(k) = wh::DefaultUVfilter()[static_cast<size_t>(k)];
    }
    // Row 5 is this window's copy of the filter curve; a later change to the global filter does
    // not reach it by itself.
    for (int k = 0; k < 36; ++k)
        WhSpectrum[5][static_cast<size_t>(k)] = GV::Wh_UVfilter(k);
    // Makes the canvas points from row 5, so the row has to be filled first.
    Wh_CanvasGen(5);
    WhBackField().SetText(GV::Wh_filterName);
    WhBackField().SetTextColor(QColor(0x00, 0xBF, 0x00));
    ToolWindowBase::Event_Open();
}

// Leaving merely sets the flag for the timer's next tick; if the pointer returns before that tick,
// clearing the flag here cancels the pending stop.
void Whiteness::Event_MouseEnter() {
    Wh_Timer().SetRunMode(Timer::Mode::Multiple);
    StopWhTimer = false;
}

void Whiteness::Event_MouseExit() { StopWhTimer = true; }

// Keeps the selector's row number as decimal text, so row 2 is stored as "2"; reordering the
// selector's rows changes what a stored value selects.
void Whiteness::StoreSettings() { GV::ST_GUI_Wh = QString::number(WhiteFormSel().ListIndex()); }

// ---- the instrument port ---------------------------------------------------------------

void Whiteness::pressMeasureButton(const QString& button, int index) {
    // Other names and indexes outside 0 to 2 are ignored. After paper 2 the key poll's (2 + 1) mod
    // 3 gives 0, so the cycle starts again at the first paper button.
    if (button == QLatin1String("Wh_getData") && index >= 0 && index <= 2)
        Wh_getData(index).Push();
}

int Whiteness::state(const QString& name) const {
    // An unknown name gives 0, which a caller cannot tell from lastWh_button being 0.
    return name == QLatin1String("lastWh_button") ? lastWh_button : 0;
}

void Whiteness::setState(const QString& name, int value) {
    // Unknown names change nothing, in step with state().
    if (name == QLatin1String("lastWh_button"))
        lastWh_button = value;
}

}  // namespace tools
