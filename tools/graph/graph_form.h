#pragma once
// The Graph window's form as data: one descriptor per control, in creation
// (and stacking) order, in the three creation steps the form kit builds.
// Positions are window coordinates, also for the controls inside a group
// box; the tab order counts within the parent.

#include "framework/form.h"

#include <vector>

namespace tools::graph_form {

using framework::form::ControlSpec;

// The window's defaults: "System", fields white with black text.
const framework::form::FormStyle& Style();

// The three creation steps (30, 30 and 14 controls).
const std::vector<std::vector<ControlSpec>>& Steps();

}  // namespace tools::graph_form
