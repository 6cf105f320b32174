#pragma once
// The Whiteness window's form as data: one descriptor per control in
// creation order, in the three steps the window builds one after the other.
// The window makes each control from its descriptor and then binds the
// handlers its name has (whiteness_window.cpp).

#include "framework/control.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace wh::form {

enum class Kind {
    PushButton,
    Canvas,
    Label,
    TextArea,   // a one-line read-only field
    NameField,  // the editable one-line field of the UV filter's name
    PopupMenu,
    Oval,
    GroupBox,
    CheckBox,
    RadioButton,
    Swatch,  // a small filled rectangle over its read-out label
    Timer,
};

enum Flag : uint32_t {
    Bold = 1u << 0,
    System = 1u << 1,  // the font "System" (otherwise "SmallSystem")
    Selected = 1u << 2,
    Disabled = 1u << 3,
    Hidden = 1u << 4,
    AlignLeft = 1u << 5,    // labels: the platform's default alignment
    AlignCenter = 1u << 6,  // labels
};

constexpr int kNone = framework::ControlBase::kNoIndex;

struct ControlSpec {
    Kind kind = Kind::Label;
    QString name;
    int index = kNone;
    QString parent;  // empty: the window
    int left = 0, top = 0, width = 0, height = 0;
    int tab = -1;  // -1: not in the tab order
    QString text;
    uint32_t flags = 0;
    int64_t fill = -1;  // Oval and Swatch fill, label text colour
    int64_t border = -1;
    int borderWidth = 1;
    int fontSize = 0;
    int limit = 0;  // typing limit of the name field
    QString helpTag;
    int period = 0;  // Timer, in ms
};

// The three creation steps.
const std::vector<std::vector<ControlSpec>>& Steps();

}  // namespace wh::form
