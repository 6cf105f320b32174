#pragma once
// A window's form as data. Each control is one descriptor (ControlSpec):
// its kind, name and index, parent, window-coordinate geometry, tab index,
// caption, font, colours, borders, help tag and limits. A window's form
// file holds only its table of descriptors in creation order, split into
// the steps the window builds one after the other; BuildStep makes the
// controls of a step in that order with their design settings, registers
// them under name and index and gives each the handlers its name has in the
// window's handler table (Handlers). BuildForm checks the table against the
// rows first: a handler whose name no row has, or a button without one, is
// refused, so a misspelt name fails the window's first build.

#include "framework/control.h"
#include "framework/controls.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace framework {

class Timer;
class WindowCore;

namespace form {

enum class Kind {
    PushButton, BevelButton, PopupMenu, GroupBox, RadioButton, CheckBox, TextField, Label, Oval, Rectangle,
    Line, Separator, Canvas, ListBox, UpDownArrows, ScrollBar, PagePanel, TabPanel, Timer,
    TextArea,   // a StyledTextArea
    NotesArea,  // a plain-text area that scrolls its lines
    Other,  // made by the window itself (FormHooks::other)
};

// Settings beyond the defaults of a kind and of the window's style.
enum Flag : uint32_t {
    Bold = 1u << 0,
    Italic = 1u << 1,
    Small = 1u << 2,   // the font "SmallSystem"
    System = 1u << 3,  // the font "System"; neither: the style's font
    NoFont = 1u << 4,  // leaves the control's font alone
    Hidden = 1u << 5,
    Disabled = 1u << 6,
    ReadOnly = 1u << 7,   // a text field or a text area
    Editable = 1u << 8,   // a text field in a style whose fields are read-only
    Selected = 1u << 9,   // a radio button that is on, a check box checked
    Multiline = 1u << 10, // a label that wraps
    Cancel = 1u << 11,    // the window's cancel button
    AlignLeft = 1u << 12,
    AlignCenter = 1u << 13,
    AlignRight = 1u << 14,
    AlignDefault = 1u << 15,  // the platform's alignment where the style has another
    NoFocus = 1u << 16,
    TabFocus = 1u << 17,
    StrongFocus = 1u << 18,
    DoubleBuffer = 1u << 19,  // a canvas
    MenuButton = 1u << 20,    // a bevel button whose click opens its menu of rows
    ClickFocus = 1u << 21,    // takes the focus from a click only
    Default = 1u << 22,       // the window's default button (Return presses it)
};

constexpr int kNone = ControlBase::kNoIndex;
constexpr int64_t kUnset = -1;

struct ControlSpec {
    Kind kind = Kind::Label;
    QString name;
    int index = kNone;
    // The parent control (empty: the window) and, on a page panel, the page (0-based).
    QString parent;
    int parentIndex = kNone;
    int page = -1;
    // Window coordinates, also inside a group box; a Line gives its end points x1, y1, x2, y2.
    int left = 0, top = 0, width = 0, height = 0;
    int tab = -1;  // within its container; -1: not in the tab order
    QString text;  // caption, label text, a field's text, a popup's rows, a tab panel's tabs ("\n" between)
    uint32_t flags = 0;
    int fontSize = 0;  // pixels; 0: the font's own size
    // TextField: most characters typed (0: no limit); ScrollBar: page step;
    // PagePanel: page count; Timer: period in ms.
    int value = 0;
    int minimum = 0, maximum = 0;  // ScrollBar
    int64_t colour = kUnset;       // Label, TextField: text colour; Oval, Rectangle: fill
    int64_t back = kUnset;         // TextField: background
    int64_t border = kUnset;       // Oval, Rectangle: border colour; Line: its colour (black when unset)
    double borderWidth = 1;        // Oval, Rectangle: border; Line: thickness
    QString helpTag;
    // Design settings the kit has no field for (a list box's columns), run
    // after the kit's own and before the handlers are bound.
    std::function<void(ControlBase&)> design;
};

// The parent of a row: a control by name (and index; "" the window) and, on
// a page panel, the page.
struct Parent {
    Parent(const char* name = "", int index = kNone, int page = -1) : name(name), index(index), page(page) {}
    const char* name;
    int index;
    int page;
};

// The control of the common kinds at window coordinates, in the parent.
ControlSpec R(Kind kind, const char* name, int index, Parent parent, int left, int top, int width, int height,
              int tab, const char* text = "", uint32_t flags = 0);
// A timer of a period in ms.
ControlSpec Clock(const char* name, int period);
// A black line from (x1, y1) to (x2, y2).
ControlSpec Stroke(const char* name, Parent parent, int x1, int y1, int x2, int y2, double thickness = 1,
                   int tab = -1);

// Modifiers of a descriptor, for the rows that need them.
ControlSpec Colour(ControlSpec c, int64_t colour);
ControlSpec Back(ControlSpec c, int64_t colour);
// A read-only field's grey (0xC0C0C0) background and optionally a text colour.
ControlSpec Field(ControlSpec c, int64_t colour = kUnset);
// An oval's or a rectangle's fill, border colour and border width.
ControlSpec Framed(ControlSpec c, int64_t fill, int64_t border, double width);
ControlSpec Tip(ControlSpec c, const char* tip);
ControlSpec Tip(ControlSpec c, const QString& tip);
ControlSpec Val(ControlSpec c, int value);
ControlSpec FontSize(ControlSpec c, int pixels);
// A scroll bar's range; it starts at the minimum.
ControlSpec Limits(ControlSpec c, int minimum, int maximum);
ControlSpec In(ControlSpec c, const char* parent);
ControlSpec Designed(ControlSpec c, std::function<void(ControlBase&)> design);

// A window's defaults for the rows that leave a setting to it.
struct FormStyle {
    QString font = QStringLiteral("System");  // rows flagged neither Small nor System
    TextAlign labelAlign = TextAlign::Default;
    TextAlign fieldAlign = TextAlign::Default;
    int64_t labelColour = kUnset;  // a label's text colour where its row sets none
    int64_t fieldColour = kUnset;  // a text field's text colour where its row sets none
    int64_t fieldBack = kUnset;    // a text field's background where its row sets none
    bool fieldsReadOnly = false;   // text fields are read-only unless flagged Editable
    bool fontOnShapes = true;      // ovals, rectangles and lines get the row's font too
    bool fontOnCanvas = true;      // canvases likewise
};

// One entry of a window's handler table: what the controls of a name (every
// index of a set) get as their handlers, right after their design settings.
struct Handler {
    QString name;
    std::function<void(ControlBase&)> bind;
};
using Handlers = std::vector<Handler>;

[[noreturn]] void throwKindMismatch(const char* name);

// The entry of the controls of `name`, typed as T (a control of another kind
// is a ProgramError).
template <class T, class F>
Handler On(const QString& name, F bind) {
    return {name, [name, bind = std::move(bind)](ControlBase& c) {
                T* typed = dynamic_cast<T*>(&c);
                if (!typed)
                    throwKindMismatch(name.toLatin1().constData());
                bind(*typed);
            }};
}
template <class T, class F>
Handler On(const char* name, F bind) {
    return On<T>(QString::fromLatin1(name), std::move(bind));
}
// The faults of a handler table against a form's rows, one text each: a
// handler whose name no row has, a push button or a bevel button (other
// than a menu button) without a handler. Empty when the table fits.
QStringList HandlerFaults(const std::vector<std::vector<ControlSpec>>& steps, const Handlers& handlers);
// A ProgramError listing the faults, if there are any.
void CheckHandlers(const std::vector<std::vector<ControlSpec>>& steps, const Handlers& handlers);

// What the window adds while its controls are made.
struct FormHooks {
    Handlers handlers = {};                                      // the handlers of the controls, by name
    std::function<void(Timer&, const ControlSpec&)> timer = {};  // the action of a timer
    std::function<void(const ControlSpec&)> other = {};          // makes a row of kind Other (then bound
                                                                 // by the table like the kit's own)
};

// A timer hook that gives each timer the action listed under its name.
std::function<void(Timer&, const ControlSpec&)> TimerActions(
    std::vector<std::pair<QString, std::function<void()>>> actions);

using TabIndices = std::vector<std::pair<ControlBase*, int>>;

// Makes the controls of one step in order and binds them; the controls with
// a tab index join `tabIndices`. A parent that does not exist (yet) is a
// NilObjectError; a button its handlers leave without an action is a
// ProgramError. A window that builds its steps one by one checks its table
// with CheckHandlers.
void BuildStep(WindowCore& window, const std::vector<ControlSpec>& step, const FormStyle& style,
               const FormHooks& hooks, TabIndices& tabIndices);

// The handler table checked, every step in order, then the keyboard order by
// the tab indices.
void BuildForm(WindowCore& window, const std::vector<std::vector<ControlSpec>>& steps, const FormStyle& style,
               const FormHooks& hooks);

}  // namespace form
}  // namespace framework
