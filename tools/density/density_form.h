#pragma once
// The Density window's form as data: one descriptor per control in the
// window's creation order, in its three creation chunks. Positions are
// window coordinates, also inside a group box; the window builds the
// controls from these tables with the form kit and binds their handlers
// (density_window.cpp).

#include "framework/form.h"

#include <vector>

namespace density::form {

using framework::form::ControlSpec;

// The window's defaults: "SmallSystem", black label and field texts.
const framework::form::FormStyle& Style();

// The three creation chunks in order.
const std::vector<std::vector<ControlSpec>>& Chunks();

}  // namespace density::form
