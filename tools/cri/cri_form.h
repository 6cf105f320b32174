#pragma once
// The CRI window's form as data: one descriptor per control, in creation
// (and stacking) order, in the steps the form kit builds: the header, the
// metric pop-ups and separators, the metric panels, the bottom row and the
// timers. Positions are window coordinates, also inside the group boxes.

#include "framework/form.h"

#include <vector>

namespace tools::cri_form {

using framework::form::ControlSpec;

// The window's defaults: "System"; shapes and canvases keep their own font.
const framework::form::FormStyle& Style();

// The creation steps; the bottom row stands at `bottomTop`.
std::vector<std::vector<ControlSpec>> Steps(int bottomTop);

}  // namespace tools::cri_form
