// Every box redoes by the platform's keys: in each box Ctrl+Y and
// Ctrl+Shift+Z both give back what Ctrl+Z took.

#include "shell_fixture.h"

#include "framework/controls.h"
#include "tests/support/tab_walk.h"

#include <QKeyEvent>

namespace {

class ResultsByKeys : public ShellTest {};

// Ctrl+Z undoes the typing, Ctrl+Y and Ctrl+Shift+Z both redo it, in the
// boxes of several windows.
TEST_F(ResultsByKeys, CtrlYAndCtrlShiftZRedoInEveryBox) {
    struct Box {
        const char* cls;
        const char* name;
        int index;
        const char* typed;
    };
    const Box boxes[] = {
        {"Munsell", "RGBbox", 0, "128"},   {"Munsell", "LabBox", 1, "12"},     {"Munsell", "HVCbox", 1, "7"},
        {"Window1", "RGBboxSp1", 1, "64"}, {"Graph", "GraphSampleName", 0, "ab"},
    };
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        int key;
    } redoKeys[] = {
        {"Ctrl+Y", Qt::ControlModifier, Qt::Key_Y},
        {"Ctrl+Shift+Z", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z},
    };
    for (const Box& b : boxes) {
        app::ToolWindowBase& w = tool(b.cls);
        w.ShowFront();
        QApplication::setActiveWindow(w.Self());
        settle();
        auto* box = dynamic_cast<framework::TextField*>(w.FindControl(b.name, b.index));
        ASSERT_NE(box, nullptr) << b.name;
        for (const auto& redo : redoKeys) {
            SCOPED_TRACE(std::string(b.cls) + " " + b.name + ", " + redo.name);
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            const QString before = box->Text();
            for (const char* c = b.typed; *c; ++c)
                test_support::KeyToFocus(QChar::fromLatin1(*c).toUpper().unicode());
            ASSERT_EQ(box->Text(), QLatin1String(b.typed));
            test_support::KeyToFocus(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_NE(box->Text(), QLatin1String(b.typed)) << "Ctrl+Z undoes";
            test_support::KeyToFocus(redo.key, redo.modifiers);
            EXPECT_EQ(box->Text(), QLatin1String(b.typed)) << "the typed value is back";
            box->SetText(before);
        }
        w.Hide();
        settle();
    }
}

}  // namespace
