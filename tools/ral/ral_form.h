#pragma once
// The RAL Design window's form as data: its 31 controls in creation order,
// in the two batches the window builds one after the other, each with its
// place (window coordinates, also inside the group box), text, font and
// settings. The window makes each control from its descriptor and then binds
// the handlers its name has (ral_window.cpp).

#include "framework/control.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace ral::form {

enum class Kind { PushButton, TextArea, Label, Oval, Line, Canvas, GroupBox, Timer };

enum Flag : uint32_t {
    Bold = 1u << 0,
    Small = 1u << 1,  // the font "SmallSystem" (otherwise "System")
    AlignCenter = 1u << 2,
    AlignRight = 1u << 3,
};

constexpr int kNone = framework::ControlBase::kNoIndex;

struct ControlSpec {
    Kind kind = Kind::Label;
    QString name;
    int index = kNone;
    QString parent;  // empty: the window
    // Window coordinates; a Line gives its end points x1, y1, x2, y2.
    int left = 0, top = 0, width = 0, height = 0;
    int tab = -1;  // -1: not in the keyboard order
    QString text;
    uint32_t flags = 0;
    int64_t fill = -1;    // Oval fill, TextArea background
    int64_t border = -1;  // Oval border, Line colour
    int borderWidth = 1;
    QString helpTag;
    int period = 0;  // Timer, in ms
};

// Batch 0 holds controls 1 to 26, batch 1 controls 27 to 31.
const std::vector<std::vector<ControlSpec>>& Batches();

}  // namespace ral::form
