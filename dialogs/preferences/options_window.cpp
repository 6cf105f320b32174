// The Preferences window's frame, its form built from the table
// (options_form.cpp) and the binding of the handlers to the controls' names.

#include "dialogs/preferences/options_window.h"

#include "dialogs/preferences/options_form.h"
#include "framework/page_panel.h"
#include "framework/tab_order.h"

namespace dialogs {

using namespace framework;

// "Options" is the name handed to Dialog; the caption the user sees, "Preferences", is set
// separately in Layout().
Options::Options() : Dialog(QStringLiteral("Options")) {}

void Options::Layout() {
    SetTitle(QStringLiteral("Preferences"));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(395, 527);
    SetTitleBarButtons(true, false, false);
    SetVisibleWhenCreated(true);
    // Escape closes it as its close box does (its settings apply as they change).
    SetCloseOnEscape(true);
}

// Builds the form from the table one step after another. The tab list is shared by all steps:
// BuildStep receives it directly and the hook for other rows appends to it, so it is complete only
// after the last step.
void Options::CreateControls() {
    // Declared before the hooks because one of them holds a reference to it; it must outlive every
    // BuildStep call.
    form::TabIndices tabs;
    const form::FormHooks hooks{
        .handlers = handlers(),
        .timer = form::TimerActions({{QStringLiteral("ProfileCheckTimer"), [this] { ProfileCheckTimer_Action(); }}}),
        .other = [this, &tabs](const form::ControlSpec& row) {
            // Rows of this kind are made by options_form, so their tab index is recorded here
            // along with the control.
            tabs.push_back({options_form::MakeOther(*this, row), row.tab});
        }};
    // Takes all the steps at once and comes before the first control is built, since a handler's
    // name may belong to a row of any step.
    form::CheckHandlers(options_form::Steps(), hooks.handlers);
    for (const auto& step : options_form::Steps())
        form::BuildStep(*this, step, options_form::Style(), hooks, tabs);
    // Has to follow the loop: run earlier, it would miss the controls of later steps.
    ApplyTabOrder(*this, tabs);
}

// Maps a control's name to a function that attaches its handlers once the control exists. The
// names must match those used by the accessors in the header. Each cast is to a reference, so a
// control of another kind under that name throws std::bad_cast instead of being skipped. The
// lambdas keep this, so they are valid only while the window lives.
framework::form::Handlers Options::handlers() {
    // A check box's open and action handlers; a pop-up's change and open handlers.
    auto check = [](std::function<void()> open, std::function<void()> action) {
        // Captured by value, as the parameters are gone by the time the binder runs.
        return [open, action](ControlBase& c) {
            c.Open = open;
            dynamic_cast<CheckBox&>(c).Action = action;
        };
    };
    // Takes change first and open second, the reverse of check above. Both have the same type, so
    // swapped arguments would still compile.
    auto popup = [](std::function<void()> change, std::function<void()> open) {
        return [change, open](ControlBase& c) {
            dynamic_cast<PopupMenu&>(c).Change = change;
            c.Open = open;
        };
    };
    return {
        {QStringLiteral("OK"),
         [this](ControlBase& c) {
             dynamic_cast<PushButton&>(c).SetDefault(true);
             dynamic_cast<PushButton&>(c).Action = [this] { OK_Action(); };
         }},
        {QStringLiteral("DefaultOption"),
         [this](ControlBase& c) {
             // The index is read while binding and copied into the action, so one entry serves the
             // whole set: the button with index 2 calls DefaultOption_Action(2).
             const int i = c.Index();
             dynamic_cast<PushButton&>(c).Action = [this, i] { DefaultOption_Action(i); };
         }},
        {QStringLiteral("OptionsTab"),
         [this](ControlBase& c) {
             dynamic_cast<TabPanel&>(c).Change = [this] { OptionsTab_Change(); };
         }},
        {QStringLiteral("gammaOption"), check([this] { gammaOption_Open(); }, [this] { gammaOption_Action(); })},
        {QStringLiteral("DisplayTypeSelect"),
         popup([this] { DisplayTypeSelect_Change(); },
               [this] { DisplayTypeSelect_Open(); })},
        {QStringLiteral("printOption"), check([this] { printOption_Open(); }, [this] { printOption_Action(); })},
        {QStringLiteral("MeasSpeedSelect"),
         popup([this] { MeasSpeedSelect_Change(); },
               [this] { MeasSpeedSelect_Open(); })},
        {QStringLiteral("AdaptiveSelect"),
         popup([this] { AdaptiveSelect_Change(); },
               [this] { AdaptiveSelect_Open(); })},
        {QStringLiteral("CAToptionButton"),
         [this](ControlBase& c) {
             const int i = c.Index();
             // Open is bound without the index, so its handler cannot tell which radio raised it;
             // the action can.
             c.Open = [this] { CAToptionButton_Open(); };
             dynamic_cast<RadioButton&>(c).Action = [this, i] { CAToptionButton_Action(i); };
         }},
        {QStringLiteral("dimOption"), check([this] { dimOption_Open(); }, [this] { dimOption_Action(); })},
        {QStringLiteral("LChBorderOption"),
         check([this] { LChBorderOption_Open(); },
               [this] { LChBorderOption_Action(); })},
        {QStringLiteral("ListBorderOption"),
         check([this] { ListBorderOption_Open(); },
               [this] { ListBorderOption_Action(); })},
        {QStringLiteral("hideCanvasOption"),
         check([this] { hideCanvasOption_Open(); },
               [this] { hideCanvasOption_Action(); })},
        {QStringLiteral("LChPadScroll"),
         [this](ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<ScrollBar&>(c).ValueChanged = [this, i] { LChPadScroll_ValueChanged(i); };
             // The four wheel arguments are dropped; the handler gets only the scroll bar's index,
             // and its bool goes back to the caller.
             c.MouseWheel = [this, i](int, int, int, int) { return LChPadScroll_MouseWheel(i); };
         }},
        {QStringLiteral("DeltaE_refButton"),
         [this](ControlBase& c) {
             const int i = c.Index();
             c.Open = [this] { DeltaE_refButton_Open(); };
             dynamic_cast<RadioButton&>(c).Action = [this, i] { DeltaE_refButton_Action(i); };
         }},
        {QStringLiteral("DisplayTypeSelecti1D3"),
         popup([this] { DisplayTypeSelecti1D3_Change(); },
               [this] { DisplayTypeSelecti1D3_Open(); })},
        {QStringLiteral("ProfileListHelpLabel"),
         [this](ControlBase& c) {
             c.Open = [this] { ProfileListHelpLabel_Open(); };
         }},
        {QStringLiteral("ProfileListBox"),
         [this](ControlBase& c) {
             c.Open = [this] { ProfileListBox_Open(); };
         }},
        {QStringLiteral("FolderButton"),
         [this](ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<PushButton&>(c).Action = [this, i] { FolderButton_Action(i); };
             c.Open = [this] { FolderButton_Open(); };
         }},
        {QStringLiteral("clipZeroOption"),
         check([this] { clipZeroOption_Open(); },
               [this] { clipZeroOption_Action(); })},
        {QStringLiteral("CIECAT02gamutButton"),
         [this](ControlBase& c) {
             // This index is stored unchanged in GV::PrefCRI_stdCAT02, so renumbering the radios
             // would change the meaning of the setting.
             const int i = c.Index();
             dynamic_cast<RadioButton&>(c).Action = [this, i] { CIECAT02gamutButton_Action(i); };
             c.Open = [this, i] { CIECAT02gamutButton_Open(i); };
         }},
        {QStringLiteral("InterpolationButton"),
         [this](ControlBase& c) {
             const int i = c.Index();
             c.Open = [this, i] { InterpolationButton_Open(i); };
             // The action compares this index with the stored setting. Going from 0 to 1 and
             // choosing Revert stores 0 again and then selects radio 0, whose action sees 0 equal
             // to 0 and returns.
             dynamic_cast<RadioButton&>(c).Action = [this, i] { InterpolationButton_Action(i); };
         }},
        {QStringLiteral("AdaptiveSelect_i1Pro3"),
         popup([this] { AdaptiveSelect_i1Pro3_Change(); },
               [this] { AdaptiveSelect_i1Pro3_Open(); })},
    };
}

// Counts from 1, unlike the tab panel's own page values: a control on "Math" gives 2, while
// kMathPage is 1.
int PageOf(const ControlBase& control) { return TabPanelIndex(control); }

}  // namespace dialogs
