#pragma once
// The Whiteness window's form as data: one descriptor per control in
// creation order, in the three steps the window builds one after the other
// with the form kit. The window then binds the handlers each control's name
// has (whiteness_window.cpp).

#include "framework/form.h"

#include <vector>

namespace wh::form {

using framework::form::ControlSpec;

// The window's defaults: "SmallSystem", right-aligned labels, read-only
// centred grey fields with black text, no font on the lights, swatches and
// the graph canvas.
const framework::form::FormStyle& Style();

// The three creation steps.
const std::vector<std::vector<ControlSpec>>& Steps();

}  // namespace wh::form
