#pragma once
// The Metamerism Index window's form as data: one descriptor per control in
// creation (and stacking) order, in the three creation steps. Coordinates
// are window coordinates, also inside a group box or on the patch canvas.

#include "framework/control.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace mi::form {

enum class Kind { PushButton, PopupMenu, GroupBox, Oval, Label, Separator, RadioButton, TextArea, Canvas, Line, Timer };

enum Flag : uint32_t {
    Bold = 1u << 0,
    System = 1u << 1,  // the font "System"; otherwise "SmallSystem"
    Disabled = 1u << 2,
    Multiline = 1u << 3,
    AlignLeft = 1u << 4,
    AlignRight = 1u << 5,
    Selected = 1u << 6,  // a radio button that is on
    Cancel = 1u << 7,    // a push button marked as the cancel button
};

constexpr int kNone = framework::ControlBase::kNoIndex;

struct ControlSpec {
    Kind kind = Kind::Label;
    QString name;
    int index = kNone;
    QString parent;  // empty: the window
    // A Line gives its end points x1, y1, x2, y2.
    int left = 0, top = 0, width = 0, height = 0;
    int tab = -1;  // within its container; -1: not in the tab order
    QString text;  // caption or text; CR LF are line breaks
    uint32_t flags = 0;
    int period = 0;          // Timer: ms
    int64_t colour = -1;     // Label and TextArea: text colour; Oval: fill; -1 the default
    int64_t border = -1;     // Oval: border colour
    double borderWidth = 1;  // Oval
    QString helpTag;
};

// The three creation steps.
const std::vector<std::vector<ControlSpec>>& Steps();

}  // namespace mi::form
