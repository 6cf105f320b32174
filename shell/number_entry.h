#pragma once
// The one step every window's number box takes while the user types into it.

#include "framework/controls.h"

#include <QChar>

#include <optional>

namespace shell {

// Keeps what the user types into a number box (io::CleanTyping): writes back
// the text without what can belong to no number and puts the caret where the
// next key belongs. Returns the value typed, held within the limits (rounded
// in an integer box); none when the box's text is not being typed (the box
// was left or the text set from code): the caller then cleans it in full,
// with the limits and the display mask.
std::optional<double> KeepTyped(framework::TextField& box, float minimum, float maximum, bool integerOnly,
                                QChar separator);

}  // namespace shell
