/*
 * Wires the fluorescence window together: the form data creates the controls, and the table from
 * handlers() attaches this object's methods to them by control name. Opening the window sets the
 * side flags first and then reads the monitor profile, from which the patch transforms are built.
 * updateFlags is the central gate, setting the title, the buttons and the flag that points to the
 * next side from the current instrument. The last three methods let outside code press a measure
 * button and read or set the last side by name.
 */
#include "tools/dodadavid/fc_window.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "shell/application_utilities.h"
#include "tools/dodadavid/fc_form.h"

#include <QPainter>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;
namespace {

constexpr int kFcRow = 4;

}  // namespace

FC::FC() : ToolWindowBase(kFcRow) {}

// ---- the form ------------------------------------------------------------------

void FC::CreateControls() {
    // Timers get their action through a separate callback, which ignores the descriptor: a timer
    // handed to it runs FC_Timer_Action whatever its name.
    framework::form::BuildForm(*this, fc::form::Batches(), fc::form::Style(),
                    {.handlers = handlers(),
                     .timer = [this](Timer& t, const framework::form::ControlSpec&) { t.Action = [this] { FC_Timer_Action(); }; }});
}

framework::form::Handlers FC::handlers() {
    // The keys must match the control names in the form data, and the control types must match the
    // casts: a dynamic_cast to a reference throws std::bad_cast on another type. The closures hold
    // this window's pointer, so they must not run after it is destroyed.
    return {
        {QStringLiteral("Help"),
         [this](ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { Help_Action(); };
         }},
        {QStringLiteral("Calibrate"),
         [this](ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { Calibrate_Action(); };
         }},
        {QStringLiteral("Export"),
         [this](ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { Export_Action(); };
         }},
        {QStringLiteral("OK"),
         [this](ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { OK_Action(); };
         }},
        {QStringLiteral("FC_getData"),
         [this](ControlBase& c) {
             // Controls of one name share this entry and differ by index. The index is read once
             // at binding and copied into the closure, so the two buttons call the same method
             // with 0 or 1.
             const int i = c.Index();
             dynamic_cast<PushButton&>(c).Action = [this, i] { FC_getData_Action(i); };
         }},
        {QStringLiteral("FC_DeltaSel"),
         [this](ControlBase& c) {
             auto& p = dynamic_cast<PopupMenu&>(c);
             p.Open = [this] { FC_DeltaSel_Open(); };
             p.Change = [this] { FC_DeltaSel_Change(); };
         }},
        {QStringLiteral("FC_Observer"),
         [this](ControlBase& c) {
             const int i = c.Index();
             auto& r = dynamic_cast<RadioButton&>(c);
             r.Action = [this, i] { FC_Observer_Action(i); };
             r.Open = [this, i] { FC_Observer_Open(i); };
         }},
        {QStringLiteral("FC_data"),
         [this](ControlBase& c) {
             const int i = c.Index();
             c.ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
                 return FC_data_ConstructContextualMenu(i, base, x, y);
             };
             c.ContextualMenuAction = [this, i](const MenuItem& item) { return FC_data_ContextualMenuAction(i, item); };
             c.Open = [this, i] { FC_data_Open(i); };
         }},
        {QStringLiteral("FC_FMIdata"),
         [this](ControlBase& c) {
             const int i = c.Index();
             c.Open = [this, i] { FC_FMIdata_Open(i); };
             c.ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
                 return FC_FMIdata_ConstructContextualMenu(i, base, x, y);
             };
             c.ContextualMenuAction = [this, i](const MenuItem& item) { return FC_FMIdata_ContextualMenuAction(i, item); };
         }},
        {QStringLiteral("FC_FItext"),
         [this](ControlBase& c) {
             const int i = c.Index();
             c.ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
                 return FC_FItext_ConstructContextualMenu(i, base, x, y);
             };
             c.ContextualMenuAction = [this, i](const MenuItem& item) { return FC_FItext_ContextualMenuAction(i, item); };
         }},
        {QStringLiteral("nextFC_flag"),
         [this](ControlBase& c) {
             const int i = c.Index();
             c.MouseDown = [this, i](int x, int y) { return nextFC_flag_MouseDown(i, x, y); };
             c.MouseUp = [this, i](int x, int y) { nextFC_flag_MouseUp(i, x, y); };
             c.MouseEnter = [this, i] { nextFC_flag_MouseEnter(i); };
             c.MouseExit = [this, i] { nextFC_flag_MouseExit(i); };
         }},
        {QStringLiteral("Line1"), [this](ControlBase& c) { c.Open = [this] { Line1_Open(); }; }},
        {QStringLiteral("Line2"), [this](ControlBase& c) { c.Open = [this] { Line2_Open(); }; }},
        {QStringLiteral("Line3"), [this](ControlBase& c) { c.Open = [this] { Line3_Open(); }; }},
        {QStringLiteral("FC_Canvas"),
         [this](ControlBase& c) {
             auto& canvas = dynamic_cast<Canvas&>(c);
             canvas.Open = [this] { FC_Canvas_Open(); };
             // The rectangle to repaint is ignored; the handler draws the complete canvas picture
             // each time.
             canvas.Paint = [this](QPainter& g, const QRect&) { FC_Canvas_Paint(g); };
         }},
        {QStringLiteral("FC_PatchText"),
         [this](ControlBase& c) {
             const int i = c.Index();
             c.Open = [this, i] { FC_PatchText_Open(i); };
         }},
    };
}

void FC::Help_Action() { GV::OpenHelpManual(); }

void FC::OK_Action() { Close(); }

void FC::setStatus(int s, const QColor& c) {
    // The light is also state: a side counts as measured in the report while its light is not pure
    // red. Measuring turns it red before the trigger and green after the spectra are stored,
    // within one handler, hence the immediate refresh.
    FC_status(s).SetFillColor(c);
    FC_status(s).Refresh();
}

// ---- window events ----------------------------------------------------------------

void FC::Event_Open() {
    // Set here as well as in updateFlags, because that method returns before storing the side when
    // the instrument cannot be used. Side 1 as the last one makes the reference the next to
    // measure.
    lastFC_side = 1;
    updateFlags(1, true);
    ToolWindowBase::Event_Open();
    // The profile must be read before the transforms are built from it. Unlike
    // DisplayProfileChanged, the opening ignores the result and goes on to build, since this is
    // the window's first set-up.
    displayColours.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height());
    setPatchHelpTag();
    ICCdisplayTransform_create();
}

void FC::Event_MouseEnter() {
    FC_Timer().SetRunMode(Timer::Mode::Multiple);
    StopFC_Timer = false;
}

// Leaving does not change the timer's mode here; it only raises the flag, which the next mouse
// entry lowers again.
void FC::Event_MouseExit() { StopFC_Timer = true; }

// ---- instrument availability --------------------------------------------------------

void FC::updateFlags(int side, bool force) {
    // The instrument is looked up on each call, so a call after a change of instrument also brings
    // the title and the buttons up to date.
    const fc::Availability a = fc::AvailabilityOf(GV::InstrumentNameInternal, GV::Instrument_UVfilter);
    if (a != fc::Availability::Usable) {
        nextFC_flag(0).SetVisible(false);
        nextFC_flag(1).SetVisible(false);
        nextFlagsStatus[0] = true;
        SetTitle(fc::TitleOf(a));
        Calibrate().SetEnabled(false);
        FC_getData(0).SetEnabled(false);
        FC_getData(1).SetEnabled(false);
        // Leaves before the lock and the side are considered, so lastFC_side keeps its value while
        // the instrument cannot be used.
        return;
    }
    SetTitle(fc::TitleOf(a));
    Calibrate().SetEnabled(true);
    FC_getData(0).SetEnabled(true);
    FC_getData(1).SetEnabled(true);
    // The lock holds back only the flags; title and buttons are already set by now. A finished
    // measurement passes force as false and respects the lock, the opening passes true and
    // overrides it.
    if (flagsLocked && !force)
        return;
    if (side == 0 || side == 1) {
        lastFC_side = side;
        // The flag shown belongs to the other side: after measuring side 0, flag 0 is hidden and
        // flag 1 points to the sample. A side other than 0 or 1 leaves flags and lastFC_side
        // alone.
        nextFC_flag(0).SetVisible(side == 1);
        nextFC_flag(1).SetVisible(side == 0);
    }
    nextFlagsStatus[0] = nextFC_flag(0).Visible();
    nextFlagsStatus[1] = nextFC_flag(1).Visible();
}

// ---- the instrument port ---------------------------------------------------------------

void FC::pressMeasureButton(const QString& button, int index) {
    // Another name or index is ignored without a message, which keeps the button index within 0
    // and 1. A measure button whose caption is "Clear" empties its side instead of measuring.
    if (button == QLatin1String("FC_getData") && (index == 0 || index == 1))
        FC_getData(index).Push();
}

// An unknown name gives 0, which a caller cannot tell from a last side of 0, the reference.
int FC::state(const QString& name) const { return name == QLatin1String("lastFC_side") ? lastFC_side : 0; }

void FC::setState(const QString& name, int value) {
    // Stores the value as given and leaves the visible flags as they are; other names change
    // nothing.
    if (name == QLatin1String("lastFC_side"))
        lastFC_side = value;
}

}  // namespace tools
