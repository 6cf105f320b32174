#pragma once
// A control a window holds from its built form, for accessors on a hot
// path: the lookup by name costs more than many a computation that writes
// the control. Until the window holds it (its opening handlers run while
// the form is built) and for an index outside the held set, the lookup by
// name answers, with its errors.

#include "framework/window.h"

#include <array>
#include <cstddef>

namespace framework {

template <class T>
T& HeldOr(const WindowCore& window, T* held, const QString& name) {
    return held ? *held : window.Ctl<T>(name);
}

template <class T, std::size_t N>
T& HeldOr(const WindowCore& window, const std::array<T*, N>& held, const QString& name, int index) {
    T* c = index >= 0 && static_cast<std::size_t>(index) < N ? held[static_cast<std::size_t>(index)] : nullptr;
    return c ? *c : window.Ctl<T>(name, index);
}

}  // namespace framework
