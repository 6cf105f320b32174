/*
 * Builds the tool window and routes its events. CreateControls hands the form's tables and the
 * name-to-handler map to BuildForm, then gives the drop queue its timer. Event_Open reads the
 * monitor's profile, builds the transforms and sets `opened_` last, which lets
 * DisplayProfileChanged start working. The nine RALdata fields hold the results as text, and
 * FieldTexts reads them from there for the copy menus.
 */
#include "tools/ral/ral_window.h"

#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "platform/desktop.h"
#include "shell/application_utilities.h"
#include "shell/main_window_host.h"
#include "tools/ral/ral_copies.h"
#include "tools/ral/ral_form.h"
#include "tools/ral/ral_instrument.h"

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

constexpr int kRalRow = 8;

}  // namespace

RAL::RAL() : ToolWindowBase(kRalRow) {}

// The converted files' writes end with the window: it waits for them.
RAL::~RAL() = default;


// ---- the form ------------------------------------------------------------------

void RAL::Layout() {
    ToolWindowBase::Layout();
    // A close box only: the window neither minimises nor grows.
    SetTitleBarButtons(true, false, false);
}

void RAL::CreateControls() {
    // The form has to be built before Drops can take its timer. The timer hook ignores the
    // control's spec, so a second timer in the form would also run DropTimer_Action.
    framework::form::BuildForm(
        *this, ral::form::Batches(), ral::form::Style(),
        {.handlers = handlers(),
         .timer = [this](Timer& t, const framework::form::ControlSpec&) { t.Action = [this] { DropTimer_Action(); }; }});
    Drops.Attach(DropTimer());
    Drops.ReadFile = [this](const QString& path) { readDroppedFile(path); };
    // A drop during this run armed the timer again: its files keep the poll resting.
    Drops.End = [this](bool) {
        if (!Drops.Pending())
            dropPause_.reset();
    };
}

// Keyed by control name; each entry sets the callbacks of the control it is given. The casts are
// to references, so a name whose control is of another type throws std::bad_cast. The callbacks
// keep `this` and must not run after the window is gone.
framework::form::Handlers RAL::handlers() {
    return {
        {QStringLiteral("RALget"),
         [this](ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { RALget_Action(); };
         }},
        {QStringLiteral("RALdata"),
         [this](ControlBase& c) {
             // The nine fields share this entry, so each takes its own index along in its
             // callbacks.
             const int i = c.Index();
             c.ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
                 return RALdata_ConstructContextualMenu(i, base, x, y);
             };
             c.ContextualMenuAction = [this, i](const MenuItem& item) { return RALdata_ContextualMenuAction(i, item); };
             c.Open = [this, i] { RALdata_Open(i); };
         }},
        {QStringLiteral("OK"),
         [this](ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { OK_Action(); };
         }},
        {QStringLiteral("Help"),
         [this](ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { Help_Action(); };
         }},
        {QStringLiteral("Calibrate"),
         [this](ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { Calibrate_Action(); };
         }},
        {QStringLiteral("next_flag"),
         [this](ControlBase& c) {
             c.MouseEnter = [this] { next_flag_MouseEnter(); };
             c.MouseExit = [this] { next_flag_MouseExit(); };
         }},
        {QStringLiteral("Line1"), [this](ControlBase& c) { c.Open = [this] { Line1_Open(); }; }},
        {QStringLiteral("Line2"), [this](ControlBase& c) { c.Open = [this] { Line2_Open(); }; }},
        {QStringLiteral("Line3"), [this](ControlBase& c) { c.Open = [this] { Line3_Open(); }; }},
        {QStringLiteral("Export"),
         [this](ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { Export_Action(); };
         }},
        {QStringLiteral("PatchCanvas"),
         [this](ControlBase& c) {
             auto& canvas = dynamic_cast<Canvas&>(c);
             canvas.Open = [this] { PatchCanvas_Open(); };
             // The rectangle to repaint is dropped: PatchCanvas_Paint draws the whole picture each
             // time.
             canvas.Paint = [this](QPainter& g, const QRect&) { PatchCanvas_Paint(g); };
         }},
        {QStringLiteral("RAL_loadData"),
         [this](ControlBase& c) {
             auto& b = dynamic_cast<PushButton&>(c);
             b.Open = [this] { RAL_loadData_Open(); };
             b.Action = [this] { RAL_loadData_Action(); };
         }},
    };
}

// ---- buttons and open handlers ------------------------------------------------------

void RAL::OK_Action() { Close(); }

void RAL::Help_Action() { GV::OpenHelpManual(); }

void RAL::RALdata_Open(int index) { RALdata(index).SetBackColor(Grey()); }

// Line1 and Line2 mirror each other, each running 17 down and 17 towards the middle; Line3 drops
// straight at 333, about halfway between their outer ends ((194 + 473) / 2 = 333.5).
void RAL::Line1_Open() { Line1().SetPoints(194, 179, 211, 196); }
void RAL::Line2_Open() { Line2().SetPoints(473, 179, 456, 196); }
void RAL::Line3_Open() { Line3().SetPoints(333, 179, 333, 196); }

void RAL::setStatus(const QColor& c) {
    RALstatus().SetFillColor(c);
    RALstatus().Refresh();
}

// Within the class the plain name FieldTexts means this method, so the type needs its `ral::`.
ral::FieldTexts RAL::FieldTexts() const {
    ral::FieldTexts f;
    for (int i = 0; i < 9; ++i)
        f[static_cast<size_t>(i)] = RALdata(i).Text();
    return f;
}

// ---- window events ---------------------------------------------------------------------

void RAL::Event_Open() {
    updateFlags();
    if (!GV::PrefOpenedWindows.contains(QLatin1String("RAL")))
        shell::MainWindowHost::get().SetToolPosition(Row().className);
    // The result is not tested here, unlike in DisplayProfileChanged: the first transforms are
    // built in either case.
    display.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height());
    PatchCanvas().SetHelpTag(display.HelpTag());
    ICCdisplayTransform_create();
    // Set last, so that moves made by the placing above find it false and DisplayProfileChanged
    // leaves the profile alone.
    opened_ = true;
}

// ---- the copy menus ----------------------------------------------------------------------

bool RAL::RALdata_ConstructContextualMenu(int index, MenuItem& base, int, int) {
    for (const QString& caption : ral::MenuCaptions(index, ResultsShown(), RAL_MeasCond))
        base.Append(caption);
    return true;
}

// The index is not needed, because the caption itself tells CopyText what to compose from the nine
// fields, which are read at the moment of the choice.
bool RAL::RALdata_ContextualMenuAction(int, const MenuItem& item) {
    // The placeholder and any other item compose nothing: the clipboard
    // keeps what it holds.
    if (ral::IsCopyCommand(item.text))
        platform::Clipboard::get().SetText(ral::CopyText(item.text, FieldTexts()));
    return false;
}

// ---- the flag and the instrument gating ------------------------------------------------

void RAL::next_flag_MouseEnter() { platform::CursorApi::get().SetCursor(platform::CursorShape::Hand); }

void RAL::next_flag_MouseExit() { platform::CursorApi::get().SetCursor(platform::CursorShape::Arrow); }

// Takes exactly "On" or "Off"; another text, "on" included, changes nothing.
void RAL::manageNextFlags(const QString& onOff) {
    if (onOff == QLatin1String("On")) {
        next_flag().SetVisible(true);
    } else if (onOff == QLatin1String("Off")) {
        next_flag().SetVisible(false);
        Self()->update();
    }
}

// The flag is hidden for an instrument without reflectance but not shown again for one that has
// it: showing it is left to manageNextFlags("On"), and just the two buttons come back here.
void RAL::updateFlags() {
    if (ral::MeasuresNoReflectance(GV::InstrumentNameInternal)) {
        next_flag().SetVisible(false);
        Calibrate().SetEnabled(false);
        RALget().SetEnabled(false);
        return;
    }
    Calibrate().SetEnabled(true);
    RALget().SetEnabled(true);
}

// RALget is the one button known here; other names do nothing, and the number is ignored.
void RAL::pressMeasureButton(const QString& button, int) {
    if (button == QLatin1String("RALget"))
        RALget().Push();
}

}  // namespace tools
