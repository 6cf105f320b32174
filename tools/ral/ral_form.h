#pragma once
// The RAL Design window's form as data: its 31 controls in creation order,
// in the two batches the window builds one after the other with the form
// kit, each with its place (window coordinates, also inside the group box),
// text, font and settings. The window then binds the handlers each
// control's name has (ral_window.cpp).

#include "framework/form.h"

#include <vector>

namespace ral::form {

using framework::form::ControlSpec;

// The window's defaults: "System", black texts, read-only fields, no font
// on the lights, lines and the patch canvas.
const framework::form::FormStyle& Style();

// Batch 0 holds controls 1 to 26, batch 1 controls 27 to 31.
const std::vector<std::vector<ControlSpec>>& Batches();

}  // namespace ral::form
