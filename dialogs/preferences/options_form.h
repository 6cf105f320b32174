#pragma once
// The Preferences window's form as data: one descriptor per control in
// creation order, in the three steps the window builds one after the other
// with the form kit. The window then binds the handlers each control's name
// has (options_window.cpp).

#include "framework/form.h"

#include <vector>

namespace framework {
class WindowCore;
}

namespace dialogs::options_form {

using framework::form::ControlSpec;

// The window's defaults: "SmallSystem" on every control the rows leave to it.
const framework::form::FormStyle& Style();

// The three creation steps: the buttons, the tab panel and the first controls
// of the Math, Instrument and RGB vs RGB pages; the Color page and the rest
// of the other three; the profile watch.
const std::vector<std::vector<ControlSpec>>& Steps();

// The one row of kind Other, the profile text area of the Color page: made
// on its page with its design settings.
framework::ControlBase* MakeOther(framework::WindowCore& window, const ControlSpec& row);

}  // namespace dialogs::options_form
