#pragma once
// The two redo keys every text box answers, whichever the platform binds,
// for tests that undo by Ctrl+Z and redo by each of them.

#include <Qt>

namespace test_support {

struct RedoKey {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
};

inline constexpr RedoKey kRedoKeys[] = {
    {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier},
    {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
};

}  // namespace test_support
