#pragma once
// Keyboard order by tab index. A tab index counts among the controls of one
// container (the window, a page of a page panel, a group box, a rectangle):
// within a container the controls follow their tab indices (ties in creation
// order), and the controls inside a container come right after it.

#include "framework/control.h"

#include <utility>
#include <vector>

namespace framework {

class WindowCore;

// Sets the focus chain of `window` from the controls' tab indices.
void ApplyTabOrder(WindowCore& window, const std::vector<std::pair<ControlBase*, int>>& tabIndices);

// The widgets of the chain that ApplyTabOrder sets, in order (tests).
std::vector<QWidget*> TabChain(WindowCore& window, const std::vector<std::pair<ControlBase*, int>>& tabIndices);

}  // namespace framework
