/*
 * Holds one guarded pointer per window type, which Qt nulls when that window is deleted.
 */
#include "framework/instance.h"

namespace framework {

std::map<std::type_index, QPointer<QWidget>>& InstanceTable::table() {
    static std::map<std::type_index, QPointer<QWidget>> t;
    return t;
}

QPointer<QWidget>& InstanceTable::Slot(std::type_index type) {
    // An unknown type gets a null entry.
    return table()[type];
}

void InstanceTable::DestroyAll() {
    // Null entries stay until the clear; deleting them does nothing.
    for (auto& [type, w] : table())
        delete w.data();
    table().clear();
}

}  // namespace framework
