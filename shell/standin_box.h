#pragma once
// The stand-in of a window that is not built yet: a plain modal box with the
// window's title, a line saying so and OK. `onClose` runs when it closes.

#include <QString>

#include <functional>

namespace shell {

void ShowStandInBox(const QString& className, const QString& title, std::function<void()> onClose = {});

}  // namespace shell
