#pragma once
// The ISO 3664+ window's form as data: one descriptor per control in
// creation order, in five steps. Left and Top are window coordinates, also
// inside group boxes; the window binds each control's handlers right after
// making it (iso_window.cpp).

#include "framework/control.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tools::iso_form {

enum class Kind { PushButton, PopupMenu, GroupBox, TextArea, TextField, Label, Canvas, ListBox, RadioButton, Oval, Timer };

enum Flag : uint32_t {
    Bold = 1u << 0,
    System = 1u << 1,      // the font "System" (the default is "SmallSystem")
    AlignRight = 1u << 2,
    AlignDefault = 1u << 3,  // a label with the platform's alignment (left)
    Selected = 1u << 4,      // a radio button that is on
    Cancel = 1u << 5,        // the window's cancel button
    LockBottom = 1u << 6,    // locked to the left and bottom edges
    Editable = 1u << 7,      // a text area that is not read-only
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
    int64_t colour = -1;  // a label's text colour; -1 the default
    int period = 0;       // a timer's period in ms
};

// The five creation steps.
const std::vector<std::vector<ControlSpec>>& Steps();

}  // namespace tools::iso_form
