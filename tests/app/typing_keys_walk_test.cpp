// Keys that type no character, pressed in every box the keyboard reaches in
// every window: Alt, Ctrl or Meta with a letter and a function key, sent to
// the widget that has the focus with the box's text selected, as the user
// finds a box after Tab. None of them edits the box; a typed character
// still replaces the selection. And Return on the focused Cancel of the
// custom RGB space dialog cancels what was typed.

#include "shell_fixture.h"

#include "framework/controls.h"
#include "tests/support/clicks.h"
#include "tests/support/program_dialogs.h"
#include "tests/support/tab_walk.h"
#include "tools/custom_space/space_define.h"
#include "tools/munsell/munsell_window.h"
#include "tests/support/key_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

namespace {

struct NoCharacterKey {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;  // what the system sends with it
};

const NoCharacterKey kKeys[] = {
    {"Alt+E", Qt::Key_E, Qt::AltModifier, QStringLiteral("e")},
    {"Alt+F", Qt::Key_F, Qt::AltModifier, QStringLiteral("f")},
    {"Alt+5", Qt::Key_5, Qt::AltModifier, QStringLiteral("5")},
    {"Meta+E", Qt::Key_E, Qt::MetaModifier, QStringLiteral("e")},
    {"Ctrl+K", Qt::Key_K, Qt::ControlModifier, QString(QChar(11))},
    {"Ctrl+U", Qt::Key_U, Qt::ControlModifier, QString(QChar(21))},
    {"Ctrl+E", Qt::Key_E, Qt::ControlModifier, QString(QChar(5))},
    {"F5", Qt::Key_F5, Qt::NoModifier, QString()},
    {"Alt+F4", Qt::Key_F4, Qt::AltModifier, QString()},
};

QString textOf(const QWidget* w) {
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text();
    return qobject_cast<const QPlainTextEdit*>(w)->toPlainText();
}

bool editableBox(const QWidget* w) {
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly() && line->isEnabled();
    const auto* lines = qobject_cast<const QPlainTextEdit*>(w);
    return lines && !lines->isReadOnly() && lines->isEnabled();
}

void selectAll(QWidget* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->selectAll();
    else
        qobject_cast<QPlainTextEdit*>(w)->selectAll();
}

// Every editable box Tab reaches in `window`, with the name of its control;
// the number of boxes.
int forEveryBox(QWidget& window, const framework::WindowCore* core, const QString& name,
                const std::function<void(QWidget& box, const std::string& control)>& visit) {
    SCOPED_TRACE(name.toStdString());
    int boxes = 0;
    for (QWidget* stop : test_support::WalkTab(window)) {
        if (!editableBox(stop))
            continue;
        ++boxes;
        visit(*stop, (core ? test_support::ControlOf(*core, stop) : test_support::WidgetOf(stop)).toStdString());
    }
    return boxes;
}

class TypingKeysWalk : public ShellTest {
protected:
    // Every box of every tool window and of every dialog the typing-keys
    // walk opens, each shown as the user finds it; the number of boxes.
    int forEveryBoxOfEveryWindow(const std::function<void(QWidget& window, QWidget& box, const std::string&)>& visit) {
        int boxes = 0;
        const auto walk = [&](QWidget& window, const framework::WindowCore* core, const QString& name) {
            boxes += forEveryBox(window, core, name,
                                 [&](QWidget& box, const std::string& control) { visit(window, box, control); });
        };
        for (const QString& cls : app::ToolClassNames()) {
            app::ToolWindowBase& w = app::ToolByClass(cls)->instance();
            w.ShowFront();
            settle();
            walk(*w.Self(), &w, w.ClassName());
            w.Hide();
            settle();
        }
        for (const test_support::ProgramDialog& dialog : test_support::ProgramDialogs()) {
            if (!dialog.walkedBy(test_support::DialogWalk::TypingKeys))
                continue;
            test_support::OpenedDialog opened = test_support::Open(dialog, framework::Creation::AsDesigned);
            if (opened.core)
                opened.core->Show();
            else
                opened.window().show();
            settle();
            walk(opened.window(), opened.core, dialog.name);
            if (opened.core)
                opened.core->Close();
            else
                opened.window().close();
            settle();
            framework::InstanceTable::DestroyAll();
            settle();
        }
        return boxes;
    }
};

TEST_F(TypingKeysWalk, AKeyThatTypesNoCharacterEditsNoBoxOfAnyWindow) {
    forEveryBoxOfEveryWindow([](QWidget& window, QWidget& box, const std::string& control) {
        for (const NoCharacterKey& k : kKeys) {
            box.setFocus(Qt::TabFocusReason);
            selectAll(&box);
            const QString before = textOf(&box);
            test_support::KeyToFocus(window, k.key, k.text, k.modifiers);
            EXPECT_EQ(textOf(&box), before) << control << ": " << k.name;
        }
    });
}

// Keys that move the caret, select, copy or select all, as the desktop sends
// them (the modifier's own press first): none of them edits a box or rings
// the beep, in any box of any window or dialog.
TEST_F(TypingKeysWalk, KeysThatMoveSelectOrCopyNeverBeepInAnyBox) {
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    } chords[] = {
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, QString(QChar(1))},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, QString(QChar(3))},
        {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, QString()},
        {"Shift+End", Qt::Key_End, Qt::ShiftModifier, QString()},
        {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, QString()},
        {"Home", Qt::Key_Home, Qt::NoModifier, QString()},
        {"End", Qt::Key_End, Qt::NoModifier, QString()},
        {"Right", Qt::Key_Right, Qt::NoModifier, QString()},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, QString()},
    };
    const int boxes = forEveryBoxOfEveryWindow([&](QWidget& window, QWidget& box, const std::string& control) {
        box.setFocus(Qt::TabFocusReason);
        for (const auto& c : chords) {
            const QString before = textOf(&box);
            const int beeps = prompt_.beeps();
            test_support::ChordToFocus(window, c.key, c.modifiers, c.text);
            EXPECT_EQ(prompt_.beeps(), beeps) << control << ": " << c.name;
            EXPECT_EQ(textOf(&box), before) << control << ": " << c.name;
        }
    });
    EXPECT_GT(boxes, 40);
}

TEST_F(TypingKeysWalk, AltEInMunsellsFirstNumberBoxLeavesItsValue) {
    auto& m = static_cast<tools::Munsell&>(tool("Munsell"));
    m.ShowFront();
    settle();
    framework::TextField& r = m.RGBbox(0);
    test_support::ShowWithFocus(*m.Self(), r);
    r.SetText(QStringLiteral("200"));
    r.setFocus(Qt::TabFocusReason);
    r.selectAll();
    const QString notation = m.HVCbox(0).Text() + m.HVCbox(1).Text() + m.HVCbox(2).Text();
    test_support::KeyToFocus(*m.Self(), Qt::Key_E, QStringLiteral("e"), Qt::AltModifier);
    EXPECT_EQ(r.Text(), "200");
    EXPECT_EQ(m.RGBin()[0], 200);
    // Leaving keeps it too.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, test_support::PlatformText(Qt::Key_Tab));
    QApplication::sendEvent(&r, &tab);
    EXPECT_EQ(r.Text(), "200");
    EXPECT_EQ(m.HVCbox(0).Text() + m.HVCbox(1).Text() + m.HVCbox(2).Text(), notation);
    // A typed character still replaces the selection.
    r.setFocus(Qt::TabFocusReason);
    r.selectAll();
    test_support::TypeToFocus(*m.Self(), QStringLiteral("7"));
    EXPECT_EQ(r.Text(), "7");
    QApplication::sendEvent(&r, &tab);
    m.Hide();
    settle();
}

TEST_F(TypingKeysWalk, ReturnOnTheFocusedCancelOfTheCustomSpaceKeepsTheStoredValue) {
    auto& d = framework::Instance<tools::SpaceDefine>();
    d.Show();
    settle();
    framework::TextField& rx = d.primaryInfo(0);
    const QString stored = rx.Text();
    test_support::ShowWithFocus(*d.Self(), rx);
    rx.selectAll();
    test_support::TypeToFocus(*d.Self(), QStringLiteral("0.66"));
    ASSERT_EQ(rx.Text(), "0.66");
    d.Cancel().setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), &d.Cancel());
    test_support::KeyToFocus(*d.Self(), Qt::Key_Return, QStringLiteral("\r"));
    settle();
    framework::InstanceTable::DestroyAll();
    settle();
    auto& again = framework::Instance<tools::SpaceDefine>();
    EXPECT_EQ(again.primaryInfo(0).Text(), stored);
}

}  // namespace
