#pragma once
// The Graph window's form as data: one descriptor per control, in creation
// (and stacking) order, in the three creation steps. Positions are window
// coordinates, also for the controls inside a group box; the tab order counts
// within the parent.

#include "framework/control.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tools::graph_form {

enum class Kind { PushButton, GroupBox, PopupMenu, Label, RadioButton, Canvas, TextArea, Oval, Rectangle,
                  UpDownArrows, CheckBox, Timer };

enum Flag : uint32_t {
    Bold = 1u << 0,
    Small = 1u << 1,  // the font "SmallSystem"
    Hidden = 1u << 2,
    ReadOnly = 1u << 3,
    Selected = 1u << 4,  // a radio button that is on
    Disabled = 1u << 5,
    Multiline = 1u << 6,
    AlignCenter = 1u << 7,
    AlignRight = 1u << 8,
};

constexpr int kNone = framework::ControlBase::kNoIndex;

struct ControlSpec {
    Kind kind = Kind::Label;
    QString name;
    int index = kNone;
    QString parent;  // empty: the window
    int left = 0, top = 0, width = 0, height = 0;
    int tab = -1;
    QString text;
    uint32_t flags = 0;
    int value = 0;        // TextArea: most characters typed; Timer: period in ms
    int64_t colour = -1;  // text colour (Label, TextArea) or fill (Oval, Rectangle); -1 the default
    int64_t back = -1;    // TextArea background
    int64_t border = -1;  // Oval, Rectangle
    double borderWidth = 1;
    QString helpTag;
};

// The three creation steps (30, 30 and 14 controls).
const std::vector<std::vector<ControlSpec>>& Steps();

}  // namespace tools::graph_form
