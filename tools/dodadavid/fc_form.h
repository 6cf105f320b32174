#pragma once
// The DodaDavid window's form as data: one descriptor per control in
// creation order, in the three batches the window builds one after the
// other with the form kit. The window then binds the handlers each
// control's name has (fc_window.cpp).

#include "framework/form.h"

#include <vector>

namespace fc::form {

using framework::form::ControlSpec;

// The window's defaults: "System", read-only fields with black text, no
// font on the lights, lines and the patch canvas.
const framework::form::FormStyle& Style();

// The three creation batches.
const std::vector<std::vector<ControlSpec>>& Batches();

}  // namespace fc::form
