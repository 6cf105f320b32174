#pragma once
// Single-instance windows and windows made anew on every use.
//
// Instance<W>() returns the one open window of class W, creating it on the
// first call. The new window is registered before its construction runs, so
// an open step that calls Instance<W>() again gets the same window. A window
// whose construction fails is unregistered and deleted, and the error passes
// to the caller; the next call tries again. A window that has been closed is
// no longer the instance: the next call creates a new one.
//
// Instance<W>(Creation::Hidden) creates a window that is visible by design
// without showing it. ExistingInstance<W>() never creates: the open window or
// nullptr.

#include "framework/window.h"

#include <QPointer>

#include <map>
#include <typeindex>

namespace framework {

class InstanceTable {
public:
    static QPointer<QWidget>& Slot(std::type_index type);
    // Closes and deletes every registered window (tests).
    static void DestroyAll();

private:
    static std::map<std::type_index, QPointer<QWidget>>& table();
};

template <class W>
W* ExistingInstance() {
    QPointer<QWidget>& slot = InstanceTable::Slot(typeid(W));
    auto* w = dynamic_cast<W*>(slot.data());
    if (w && w->Closed())
        return nullptr;
    return w;
}

template <class W>
W& Instance(Creation creation) {
    if (W* w = ExistingInstance<W>())
        return *w;
    QPointer<QWidget>& slot = InstanceTable::Slot(typeid(W));
    auto* w = new W();
    slot = w;
    w->setOwnedByFramework();
    if (creation == Creation::Hidden)
        w->KeepHiddenWhenCreated();
    try {
        w->Construct();
    } catch (...) {
        InstanceTable::Slot(typeid(W)) = nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        delete w;
        throw;
    }
    return *w;
}

// A new window of class W (dialogs, windows with many instances), built and
// opened; deleted when it is closed. A failed construction deletes it again.
template <class W, class... A>
W* Create(A&&... args) {
    auto* w = new W(std::forward<A>(args)...);
    w->setOwnedByFramework();
    try {
        w->Construct();
    } catch (...) {
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        delete w;
        throw;
    }
    return w;
}

}  // namespace framework
