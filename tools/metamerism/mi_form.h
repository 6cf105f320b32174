#pragma once
// The Metamerism Index window's form as data: one descriptor per control in
// creation (and stacking) order, in the three creation steps the form kit
// builds. Coordinates are window coordinates, also inside a group box or on
// the patch canvas.

#include "framework/form.h"

#include <vector>

namespace mi::form {

using framework::form::ControlSpec;

// The window's defaults: "SmallSystem", centred black labels, read-only
// centred grey fields with black text.
const framework::form::FormStyle& Style();

// The three creation steps.
const std::vector<std::vector<ControlSpec>>& Steps();

}  // namespace mi::form
