// Results are reached and copied by keys, and every box redoes by the
// platform's keys: Tab from a window's first stop comes to each of its
// read-only results with the whole text selected, Ctrl+C puts that text on
// the clipboard, and in each box Ctrl+Y and Ctrl+Shift+Z both give back what
// Ctrl+Z took.

#include "shell_fixture.h"

#include "framework/control.h"
#include "framework/controls.h"
#include "tests/support/tab_walk.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

class ResultsByKeys : public ShellTest {};

// The focused widget's control name, after Tab pressed once more.
QWidget* tabOnce() {
    test_support::KeyToFocus(Qt::Key_Tab);
    QApplication::processEvents();
    return QApplication::focusWidget();
}

TEST_F(ResultsByKeys, TabReachesEachMunsellResultAndCtrlCCopiesIt) {
    app::ToolWindowBase& w = tool("Munsell");
    w.ShowFront();
    QApplication::setActiveWindow(w.Self());
    settle();
    // The results of each zone, as the window opens with its stored values.
    const QStringList results{"HVC1out(0)", "HVC1out(1)", "HVC1out(2)", "RGBout(0)", "RGBout(1)", "RGBout(2)",
                              "LabOut(0)",  "LabOut(1)",  "LabOut(2)",  "HVC2out(0)", "HVC2out(1)", "HVC2out(2)"};
    QStringList reached;
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    for (int i = 0; i < 80; ++i) {
        QWidget* now = tabOnce();
        if (!now || now == start)
            break;
        const QString name = test_support::ControlOf(w, now);
        auto* box = dynamic_cast<framework::TextField*>(now);
        if (!box || !box->ReadOnly() || !results.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        reached << name;
        ASSERT_FALSE(box->Text().isEmpty());
        EXPECT_EQ(box->SelText(), box->Text()) << "Tab selects the whole result";
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        test_support::KeyToFocus(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), box->Text());
        EXPECT_EQ(QApplication::focusWidget(), now) << "Ctrl+C leaves the focus in the result";
    }
    EXPECT_EQ(reached, results);
    // A result takes no typing.
    auto& lightness = *dynamic_cast<framework::TextField*>(w.FindControl("LabOut", 0));
    const QString shown = lightness.Text();
    lightness.setFocus(Qt::TabFocusReason);
    test_support::KeyToFocus(Qt::Key_5);
    test_support::KeyToFocus(Qt::Key_Backspace);
    EXPECT_EQ(lightness.Text(), shown);
}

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
