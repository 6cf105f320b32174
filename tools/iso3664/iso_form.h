#pragma once
// The ISO 3664+ window's form as data: one descriptor per control in
// creation order, in five steps the form kit builds. Left and Top are window
// coordinates, also inside group boxes; the window binds each control's
// handlers right after it is made (iso_window.cpp).

#include "framework/form.h"

#include <vector>

namespace tools::iso_form {

using framework::form::ControlSpec;

// The window's defaults: "SmallSystem", centred black labels, read-only
// centred grey fields with black text, no font on the lights.
const framework::form::FormStyle& Style();

// The five creation steps.
const std::vector<std::vector<ControlSpec>>& Steps();

}  // namespace tools::iso_form
