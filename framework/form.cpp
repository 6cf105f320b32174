/*
 * Builds a window's controls from rows of data. The small functions at the top only fill in
 * descriptors; nothing is made until BuildForm compares the handler table with the rows, runs
 * BuildStep on each step in order and then applies the tab order once. For a row, BuildStep finds
 * the container, makes the control with the settings of its kind, applies the shared settings,
 * runs the row's design function and binds the handlers by name. Rows refer to their parents by
 * name, so a parent's row has to come before those of its children.
 */
#include "framework/form.h"

#include "framework/controls.h"
#include "framework/exception_guard.h"
#include "framework/list_box.h"
#include "framework/notes_area.h"
#include "framework/styled_text_area.h"
#include "framework/page_panel.h"
#include "framework/tab_panel.h"
#include "framework/rgb_colour.h"
#include "framework/tab_order.h"
#include "framework/timer.h"
#include "framework/window.h"

#include <algorithm>

namespace framework::form {

// ---- descriptors -----------------------------------------------------------------

ControlSpec R(Kind kind, const char* name, int index, Parent parent, int left, int top, int width, int height,
              int tab, const char* text, uint32_t flags) {
    // Names are read as Latin-1 but the caption as UTF-8, so only the caption may hold other
    // letters. Fields not set here keep the defaults of ControlSpec until a modifier changes them.
    ControlSpec c;
    c.kind = kind;
    c.name = QString::fromLatin1(name);
    c.index = index;
    c.parent = QString::fromLatin1(parent.name);
    c.parentIndex = parent.index;
    c.page = parent.page;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.tab = tab;
    c.text = QString::fromUtf8(text);
    c.flags = flags;
    return c;
}

ControlSpec Clock(const char* name, int period) {
    ControlSpec c;
    c.kind = Kind::Timer;
    c.name = QString::fromLatin1(name);
    c.value = period;
    return c;
}

ControlSpec Stroke(const char* name, Parent parent, int x1, int y1, int x2, int y2, double thickness, int tab) {
    // The end point travels in the width and height fields, so these are not a size for a line.
    ControlSpec c = R(Kind::Line, name, kNone, parent, x1, y1, x2, y2, tab);
    c.borderWidth = thickness;
    return c;
}

ControlSpec Colour(ControlSpec c, int64_t colour) {
    // The modifiers take a descriptor by value and return it, so they nest around a row:
    // Tip(Val(R(...), 5), "...") sets both fields.
    c.colour = colour;
    return c;
}

ControlSpec Back(ControlSpec c, int64_t colour) {
    c.back = colour;
    return c;
}

ControlSpec Field(ControlSpec c, int64_t colour) {
    // Only colours are set here; read-only itself comes from the row's flag or the window's style.
    // The text colour is overwritten even when left out, so a Colour modifier belongs outside
    // Field, not inside it.
    c.back = 0xC0C0C0;
    c.colour = colour;
    return c;
}

ControlSpec Framed(ControlSpec c, int64_t fill, int64_t border, double width) {
    c.colour = fill;
    c.border = border;
    c.borderWidth = width;
    return c;
}

ControlSpec Tip(ControlSpec c, const char* tip) { return Tip(std::move(c), QString::fromUtf8(tip)); }

ControlSpec Tip(ControlSpec c, const QString& tip) {
    c.helpTag = tip;
    return c;
}

ControlSpec Val(ControlSpec c, int value) {
    c.value = value;
    return c;
}

ControlSpec FontSize(ControlSpec c, int pixels) {
    c.fontSize = pixels;
    return c;
}

ControlSpec Limits(ControlSpec c, int minimum, int maximum) {
    c.minimum = minimum;
    c.maximum = maximum;
    return c;
}

ControlSpec In(ControlSpec c, const char* parent) {
    // Replaces the parent's name only: the parent index and the page stay as the row gave them.
    c.parent = QString::fromLatin1(parent);
    return c;
}

ControlSpec Designed(ControlSpec c, std::function<void(ControlBase&)> design) {
    // A second Designed on the same row replaces the first function; the two are not chained.
    c.design = std::move(design);
    return c;
}

// ---- the builder -----------------------------------------------------------------

namespace {

TextAlign alignOf(const ControlSpec& c, TextAlign otherwise) {
    // With several alignment flags set, the first test that matches wins: right, centre, left,
    // default. AlignDefault differs from no flag at all, since it returns the platform's alignment
    // where no flag would leave the style's.
    if (c.flags & AlignRight)
        return TextAlign::Right;
    if (c.flags & AlignCenter)
        return TextAlign::Center;
    if (c.flags & AlignLeft)
        return TextAlign::Left;
    if (c.flags & AlignDefault)
        return TextAlign::Default;
    return otherwise;
}

// A row's colour wins whenever it is set, and 0 (black) counts as set. Row -1 with style 0xC0C0C0
// gives 0xC0C0C0; row 0 stays 0; -1 for both stays -1, and the caller then leaves the control's
// colour alone.
int64_t either(int64_t row, int64_t style) { return row >= 0 ? row : style; }

template <class T>
T* make(WindowCore& w, const ControlSpec& c, QWidget* container) {
    return w.AddControlOn<T>(c.name, c.index, container, c.left, c.top, c.width, c.height);
}

void shape(Shape& x, const ControlSpec& c) {
    x.SetFillColor(RgbColour(c.colour));
    // Without a border colour the control keeps its own, but the width is set in either case (1 by
    // default).
    if (c.border >= 0)
        x.SetBorderColor(RgbColour(c.border));
    x.SetBorderWidth(c.borderWidth);
}

// The control of a descriptor with its design settings; no handler yet.
ControlBase* makeControl(WindowCore& w, const ControlSpec& c, const FormStyle& style, QWidget* container) {
    // Each kind returns from its own case. Timer and Other end in the throw below, as BuildStep
    // deals with both before it calls this function. A new kind needs a case here, or its rows end
    // in that error too.
    switch (c.kind) {
    case Kind::PushButton: {
        auto* x = make<PushButton>(w, c, container);
        x->SetCaption(c.text);
        if (c.flags & Cancel)
            x->SetCancel(true);
        if (c.flags & Default)
            x->SetDefault(true);
        return x;
    }
    case Kind::BevelButton: {
        auto* x = make<BevelButton>(w, c, container);
        x->SetCaption(c.text);
        // Reached by Tab like a push button; a click leaves the focus where it is.
        x->setFocusPolicy(Qt::TabFocus);
        if (c.flags & MenuButton)
            x->setPopupMode(QToolButton::InstantPopup);
        return x;
    }
    case Kind::PopupMenu: {
        auto* x = make<PopupMenu>(w, c, container);
        // Design-time rows come with their first row selected.
        if (!c.text.isEmpty()) {
            // One row per line: "A\nB" gives two. The test for empty text matters because
            // splitting an empty string yields one empty row, not none.
            x->AddRows(c.text.split(QLatin1Char('\n')));
            x->SetListIndex(0);
        }
        return x;
    }
    case Kind::GroupBox: {
        auto* x = make<GroupBox>(w, c, container);
        x->SetCaption(c.text);
        return x;
    }
    case Kind::RadioButton: {
        auto* x = make<RadioButton>(w, c, container);
        x->SetCaption(c.text);
        // Set before the handlers are bound, so the initial state cannot run a handler from the
        // window's table.
        if (c.flags & Selected)
            x->SetValue(true);
        return x;
    }
    case Kind::CheckBox: {
        auto* x = make<CheckBox>(w, c, container);
        x->SetCaption(c.text);
        if (c.flags & Selected)
            x->SetValue(true);
        return x;
    }
    case Kind::TextField: {
        auto* x = make<TextField>(w, c, container);
        x->SetAlignment(alignOf(c, style.fieldAlign));
        if (const int64_t back = either(c.back, style.fieldBack); back >= 0)
            x->SetBackColor(RgbColour(back));
        if (const int64_t text = either(c.colour, style.fieldColour); text >= 0)
            x->SetTextColor(RgbColour(text));
        // ReadOnly on the row wins even beside Editable; Editable only lifts the style's read-only
        // default.
        x->SetReadOnly((c.flags & ReadOnly) || (style.fieldsReadOnly && !(c.flags & Editable)));
        x->SetLimitText(c.value);
        x->SetText(c.text);
        return x;
    }
    case Kind::Label: {
        auto* x = make<Label>(w, c, container);
        x->SetText(c.text);
        x->SetAlignment(alignOf(c, style.labelAlign));
        if (const int64_t text = either(c.colour, style.labelColour); text >= 0)
            x->SetTextColor(RgbColour(text));
        x->SetMultiline(c.flags & Multiline);
        return x;
    }
    case Kind::Oval: {
        auto* x = make<Oval>(w, c, container);
        shape(*x, c);
        return x;
    }
    case Kind::Rectangle: {
        auto* x = make<RectangleShape>(w, c, container);
        shape(*x, c);
        return x;
    }
    case Kind::Line: {
        // Made as a 1 by 1 placeholder, because the row holds two points and no size; SetPoints
        // then gives the real place. A row of 10, 20, 110, 20 is a horizontal line from (10, 20)
        // to (110, 20), not a box 110 wide.
        auto* x = w.AddControlOn<framework::Line>(c.name, c.index, container, 0, 0, 1, 1);
        x->SetLineColor(c.border >= 0 ? RgbColour(c.border) : QColor(0, 0, 0));
        x->SetLineWidth(c.borderWidth);
        x->SetPoints(c.left, c.top, c.width, c.height);
        return x;
    }
    case Kind::Separator: return make<framework::Separator>(w, c, container);
    case Kind::Canvas: {
        auto* x = make<framework::Canvas>(w, c, container);
        if (c.flags & DoubleBuffer)
            x->SetDoubleBuffer(true);
        // A canvas takes no focus unless flagged. TabFocus and ClickFocus still work, since
        // BuildStep applies them after this default.
        x->setFocusPolicy((c.flags & StrongFocus) ? Qt::StrongFocus : Qt::NoFocus);
        return x;
    }
    case Kind::ListBox: return make<framework::ListBox>(w, c, container);
    case Kind::UpDownArrows: {
        // One Tab stop, or none beside the field of its spin box (the control's rule).
        return make<framework::UpDownArrows>(w, c, container);
    }
    case Kind::ScrollBar: {
        auto* x = make<framework::ScrollBar>(w, c, container);
        // The shape decides the direction: 200 by 16 is horizontal, 16 by 200 vertical, and a
        // square counts as vertical.
        x->SetHorizontal(c.width > c.height);
        x->SetMinimum(c.minimum);
        x->SetMaximum(c.maximum);
        // Comes after both limits, so the start value is set against the final range.
        x->SetValue(c.minimum);
        x->SetLineStep(1);
        x->SetPageStep(c.value);
        x->setTracking(true);
        return x;
    }
    case Kind::PagePanel: {
        auto* x = make<framework::PagePanel>(w, c, container);
        // The pages are set up along with the panel, since later rows are placed on them through
        // containerOf.
        x->SetPanelCount(c.value);
        return x;
    }
    case Kind::TabPanel: {
        auto* x = make<framework::TabPanel>(w, c, container);
        x->SetTabs(c.text.split(QLatin1Char('\n')));
        return x;
    }
    case Kind::TextArea: {
        auto* x = make<StyledTextArea>(w, c, container);
        x->SetReadOnly(c.flags & ReadOnly);
        // Unlike a text field, a text area ignores the style's field alignment: without an
        // alignment flag its own is left untouched.
        if (c.flags & (AlignLeft | AlignCenter | AlignRight | AlignDefault))
            x->SetAlignment(alignOf(c, TextAlign::Default));
        if (!c.text.isEmpty())
            x->SetText(c.text);
        return x;
    }
    case Kind::NotesArea: {
        auto* x = make<framework::NotesArea>(w, c, container);
        if (!c.text.isEmpty())
            x->SetText(c.text);
        return x;
    }
    case Kind::Timer:
    case Kind::Other: break;
    }
    throw ProgramError(QStringLiteral("The control ") + c.name + QStringLiteral(" has no kind."), 3);
}

bool takesFont(const ControlSpec& c, const FormStyle& style) {
    // The row's NoFont flag comes before the style, which decides only for shapes and canvases.
    if (c.flags & NoFont)
        return false;
    switch (c.kind) {
    case Kind::Oval:
    case Kind::Rectangle:
    case Kind::Line: return style.fontOnShapes;
    case Kind::Canvas: return style.fontOnCanvas;
    default: return true;
    }
}

QWidget* containerOf(WindowCore& w, const ControlSpec& c) {
    if (c.parent.isEmpty())
        return nullptr;
    // Finds only controls registered so far, so a parent listed after its child counts as missing
    // and ends the build. A null result above stands for the window itself.
    ControlBase* parent = w.FindControl(c.parent, c.parentIndex);
    if (!parent)
        throw NilObjectError(QStringLiteral("There is no control ") + c.parent + QLatin1Char('.'));
    auto* panel = dynamic_cast<PagePanel*>(parent);
    // The page number matters on a page panel only; with page -1 the child sits on the panel
    // itself, and under other parents the number is ignored.
    return panel && c.page >= 0 ? panel->Page(c.page) : parent->Widget();
}

// A button that nothing can press to any effect: a push button, or a bevel
// button other than a menu button (whose rows carry its choices).
bool needsAction(const ControlSpec& c) {
    return c.kind == Kind::PushButton || (c.kind == Kind::BevelButton && !(c.flags & MenuButton));
}

bool hasAction(const ControlBase& c) {
    // Only the two button kinds have an Action to look at, so any other control passes.
    if (auto* p = dynamic_cast<const PushButton*>(&c))
        return bool(p->Action);
    if (auto* b = dynamic_cast<const BevelButton*>(&c))
        return bool(b->Action);
    return true;
}

void bindByName(ControlBase& made, const Handlers& handlers) {
    // The index is not compared, so one entry serves a whole control set. Several entries of one
    // name all run, in table order, and a later one can overwrite what an earlier one set.
    for (const Handler& h : handlers)
        if (h.name == made.Name())
            h.bind(made);
}

}  // namespace

void throwKindMismatch(const char* name) {
    // Reached from On while a control is being bound, so a wrong type shows only once that control
    // has been made.
    throw ProgramError(QStringLiteral("The handlers of ") + QLatin1String(name) +
                           QStringLiteral(" are for another kind of control."),
                       3);
}

// Checks both directions by name alone, over all steps together, so a handler may belong to a row
// of any step.
QStringList HandlerFaults(const std::vector<std::vector<ControlSpec>>& steps, const Handlers& handlers) {
    QStringList faults;
    auto handled = [&](const QString& name) {
        return std::any_of(handlers.begin(), handlers.end(), [&](const Handler& h) { return h.name == name; });
    };
    for (const Handler& h : handlers) {
        // Timer rows do not count, as a timer gets its action from the timer hook and is never
        // bound through this table.
        const bool named = std::any_of(steps.begin(), steps.end(), [&](const std::vector<ControlSpec>& step) {
            return std::any_of(step.begin(), step.end(),
                               [&](const ControlSpec& c) { return c.kind != Kind::Timer && c.name == h.name; });
        });
        if (!named)
            faults << QStringLiteral("The handler ") + h.name + QStringLiteral(" has no control.");
    }
    for (const auto& step : steps)
        for (const ControlSpec& c : step)
            if (needsAction(c) && !handled(c.name))
                faults << QStringLiteral("The button ") + c.name + QStringLiteral(" has no handler.");
    // Buttons of a set share a name: three without a handler would give the same text three times.
    faults.removeDuplicates();
    return faults;
}

void CheckHandlers(const std::vector<std::vector<ControlSpec>>& steps, const Handlers& handlers) {
    // Every fault goes into one error, so a table with several wrong names can be corrected in one
    // go.
    const QStringList faults = HandlerFaults(steps, handlers);
    if (!faults.isEmpty())
        throw ProgramError(faults.join(QLatin1Char(' ')), 3);
}

std::function<void(Timer&, const ControlSpec&)> TimerActions(
    std::vector<std::pair<QString, std::function<void()>>> actions) {
    // The list moves into the returned hook, which can outlive the caller's. A timer whose name is
    // not listed keeps its Action as it was; for a name listed twice, the last entry holds.
    return [actions = std::move(actions)](Timer& t, const ControlSpec& c) {
        for (const auto& [name, action] : actions)
            if (name == c.name)
                t.Action = action;
    };
}

void BuildStep(WindowCore& window, const std::vector<ControlSpec>& step, const FormStyle& style,
               const FormHooks& hooks, TabIndices& tabIndices) {
    for (const ControlSpec& c : step) {
        if (c.kind == Kind::Timer) {
            // Created with its mode Off, and the hook is called at once to give it its action. The
            // font, focus, tab and handler steps below are for controls only.
            Timer* t = window.AddTimer(c.name, c.value, Timer::Mode::Off);
            if (hooks.timer)
                hooks.timer(*t, c);
            continue;
        }
        if (c.kind == Kind::Other) {
            if (hooks.other)
                hooks.other(c);
            // The hook must register its control under the row's name and index, or it is not
            // found here and gets no handlers. The row's font, flags, help tag, design function
            // and tab index are not applied to it.
            if (ControlBase* made = window.FindControl(c.name, c.index))
                bindByName(*made, hooks.handlers);
            continue;
        }
        ControlBase* made = makeControl(window, c, style, containerOf(window, c));
        // Small comes before System, and either replaces the style's font; a font size of 0 leaves
        // the size to the name.
        if (takesFont(c, style))
            made->SetTextFont((c.flags & Small)    ? QStringLiteral("SmallSystem")
                              : (c.flags & System) ? QStringLiteral("System")
                                                   : style.font,
                              c.fontSize, c.flags & Bold, c.flags & Italic);
        // The first flag that matches wins. Without one, the policy set in makeControl stays, such
        // as Tab only for a bevel button.
        if (c.flags & NoFocus)
            made->Widget()->setFocusPolicy(Qt::NoFocus);
        else if (c.flags & TabFocus)
            made->Widget()->setFocusPolicy(Qt::TabFocus);
        else if (c.flags & StrongFocus)
            made->Widget()->setFocusPolicy(Qt::StrongFocus);
        else if (c.flags & ClickFocus)
            made->Widget()->setFocusPolicy(Qt::ClickFocus);
        if (c.flags & Hidden)
            made->SetVisible(false);
        if (c.flags & Disabled)
            made->SetEnabled(false);
        if (!c.helpTag.isEmpty())
            made->SetHelpTag(c.helpTag);
        // Runs after the shared settings, so it can override font, focus, visibility or help tag.
        if (c.design)
            c.design(*made);
        bindByName(*made, hooks.handlers);
        // The check of the table proves only that an entry of this name exists; this one proves
        // that an Action was really set, by the entry or by the design function.
        if (needsAction(c) && !hasAction(*made))
            throw ProgramError(QStringLiteral("The button ") + c.name + QStringLiteral(" has no action."), 3);
        // Collected rather than applied, as the steps still to come may add more controls to the
        // order.
        if (c.tab >= 0)
            tabIndices.push_back({made, c.tab});
    }
}

void BuildForm(WindowCore& window, const std::vector<std::vector<ControlSpec>>& steps, const FormStyle& style,
               const FormHooks& hooks) {
    // Comes before the first control is made, so a table that does not fit the rows stops the
    // build with nothing created.
    CheckHandlers(steps, hooks.handlers);
    TabIndices tabIndices;
    for (const auto& step : steps)
        BuildStep(window, step, style, hooks, tabIndices);
    ApplyTabOrder(window, tabIndices);
}

}  // namespace framework::form
