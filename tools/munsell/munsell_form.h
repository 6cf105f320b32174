#pragma once
// The Munsell window's form as data: its 100 controls in four creation
// steps, in creation order (which is also the stacking order), each with its
// place, text, font and settings. The window makes them from these tables
// with the form kit and binds each control's events to its handlers by name.

#include "framework/form.h"

#include <vector>

namespace tools::munsell_form {

using framework::form::ControlSpec;

// The window's defaults: "System", black label texts, centred white fields
// with black text.
const framework::form::FormStyle& Style();

// The four creation steps.
const std::vector<std::vector<ControlSpec>>& Steps();

}  // namespace tools::munsell_form
