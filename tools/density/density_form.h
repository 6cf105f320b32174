#pragma once
// The Density window's form as data: one descriptor per control in the
// window's creation order, in its three creation chunks. Positions are
// window coordinates, also inside a group box; the window builds the
// controls from these tables and binds their handlers (density_window.cpp).

#include "framework/control.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace density::form {

enum class Kind { GroupBox, RadioButton, PushButton, Oval, Rectangle, CheckBox, Label, TextArea, ListBox, PopupMenu,
                  Separator, Canvas };

enum Flag : uint32_t {
    Bold = 1u << 0,
    System = 1u << 1,      // the font "System" (the others use "SmallSystem")
    Selected = 1u << 2,    // a radio button that is on, a check box checked
    Disabled = 1u << 3,
    ReadOnly = 1u << 4,
    AlignCenter = 1u << 5,
    AlignRight = 1u << 6,
    Italic = 1u << 7,
};

constexpr int kNone = framework::ControlBase::kNoIndex;

struct ControlSpec {
    Kind kind = Kind::Label;
    QString name;
    int index = kNone;
    QString parent;  // a group box, or empty for the window
    int left = 0, top = 0, width = 0, height = 0;
    int tab = -1;
    QString text;
    uint32_t flags = 0;
    int64_t fill = -1;    // Oval and Rectangle: fill; TextArea: background
    int64_t border = -1;  // Oval and Rectangle: border colour
    int borderWidth = 1;

    bool operator==(const ControlSpec&) const = default;
};

// The three creation chunks in order.
const std::vector<std::vector<ControlSpec>>& Chunks();

}  // namespace density::form
