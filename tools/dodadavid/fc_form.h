#pragma once
// The DodaDavid window's form as data: one descriptor per control in
// creation order, in the three batches the window builds one after the
// other. The window makes each control from its descriptor and then binds
// the handlers its name has (fc_window.cpp).

#include "framework/control.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace fc::form {

enum class Kind { PushButton, PopupMenu, GroupBox, RadioButton, TextArea, Label, Oval, Timer, Line, Canvas };

// Settings beyond the defaults of a kind.
enum Flag : uint32_t {
    Bold = 1u << 0,
    Small = 1u << 1,  // the font "SmallSystem" (otherwise "System")
    Selected = 1u << 2,
    Multiline = 1u << 3,
    AlignCenter = 1u << 4,
    AlignRight = 1u << 5,
};

constexpr int kNone = framework::ControlBase::kNoIndex;

struct ControlSpec {
    Kind kind = Kind::Label;
    QString name;
    int index = kNone;
    QString parent;  // empty: the window
    // Window coordinates; a Line gives its end points x1, y1, x2, y2.
    int left = 0, top = 0, width = 0, height = 0;
    int tab = -1;  // -1: not in the tab order
    QString text;
    uint32_t flags = 0;
    int64_t fill = -1;    // Oval fill, TextArea background
    int64_t border = -1;  // Oval border, Line colour
    int borderWidth = 1;  // Oval border, Line thickness
    QString helpTag;
    int period = 0;       // Timer, in ms
};

// The three creation batches.
const std::vector<std::vector<ControlSpec>>& Batches();

}  // namespace fc::form
