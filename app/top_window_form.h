#pragma once
// The main window's form: the separator under the toolbar (made before the
// toolbar), then the instrument-key timer and the instrument panel (the
// group with the instrument list, its light, "Info", the nine measurement
// mode labels with their status ovals and the connection message) and the
// white-point read-out right of it.

#include "framework/form.h"

#include <vector>

namespace app::top_form {

// The two creation steps: {"Separator1"}, then the timer and the panel.
std::vector<std::vector<framework::form::ControlSpec>> Steps();

}  // namespace app::top_form
