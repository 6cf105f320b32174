// Ctrl+Z in the number boxes of the real windows, at a typist's paces: each
// value the box showed is a step of its own (a value committed by Return or
// by Tab, the text a selection held when a number was typed over it, the
// text before a key held at the maximum), and Ctrl+Z walks back through
// them in order, the redo keys forward again. Keys go to the focused widget
// as the desktop sends them.

#include "shell_fixture.h"

#include "framework/controls.h"
#include "tests/support/clicks.h"
#include "tests/support/redo_keys.h"
#include "tests/support/typing_pace.h"
#include "tools/custom_space/space_define.h"
#include "tools/density/density_window.h"
#include "tools/munsell/munsell_window.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <string>
#include <vector>

namespace {

// A number box of a window, shown with the focus in it.
struct Shown {
    QWidget* window = nullptr;
    framework::TextField* box = nullptr;
};

// The keys a typist sends to the focused widget, `ms` apart.
class Typist {
public:
    Typist(QWidget& window, const test_support::TypingPace& pace) : window_(window), pace_(pace) {}
    void type(const QString& text) { test_support::TypeAtPace(window_, text, pace_); }
    void ctrl(int key, QChar typed, Qt::KeyboardModifiers more = {}) {
        test_support::ChordToFocus(window_, key, Qt::ControlModifier | more, QString(typed));
        pause();
    }
    void selectAll() { ctrl(Qt::Key_A, QChar(1)); }
    void undo() { ctrl(Qt::Key_Z, QChar(26)); }
    void redo(const test_support::RedoKey& key) {
        test_support::ChordToFocus(window_, key.key, key.modifiers, QString(QChar(25)));
        pause();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {}) {
        test_support::KeyToFocus(window_, key, QString(), modifiers);
        pause();
    }

private:
    void pause() { test_support::PauseBetweenKeys(window_, pace_.ms); }
    QWidget& window_;
    const test_support::TypingPace& pace_;
};

// How the box is left or its text selected before the next value is typed
// over it.
enum class Commit { SelectAll, ReturnThenSelectAll, TabAndBack };

struct CommitCase {
    const char* name;
    Commit commit;
};

const CommitCase kCommits[] = {
    {"Ctrl+A", Commit::SelectAll},
    {"Return, Ctrl+A", Commit::ReturnThenSelectAll},
    {"Tab, Shift+Tab", Commit::TabAndBack},
};

class NumberBoxUndo : public ShellTest {
protected:
    // Ends the value typed as `commit` says and selects the box's text, the
    // focus in `box` again.
    static void commit(Typist& keys, Commit commit, framework::TextField& box) {
        switch (commit) {
        case Commit::SelectAll: break;
        case Commit::ReturnThenSelectAll: keys.press(Qt::Key_Return); break;
        case Commit::TabAndBack:
            keys.press(Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), &box);
            keys.press(Qt::Key_Backtab, Qt::ShiftModifier);  // selects the whole text
            break;
        }
        ASSERT_EQ(QApplication::focusWidget(), &box);
        if (commit != Commit::TabAndBack)
            keys.selectAll();
        ASSERT_EQ(box.selectedText(), box.Text());
    }

public:
    // The boxes, each in its window as the user finds it.
    Shown density() {
        auto& d = static_cast<tools::Density&>(tool("Density"));
        d.ShowFront();
        d.D_TestSel().SetListIndex(1);
        d.D_EqSel().SetListIndex(1);  // Yule-Nielsen: the n factor is typed
        return {d.Self(), &d.D_nFactorIN()};
    }
    Shown rgbLevel() {
        auto& w = static_cast<tools::Window1&>(tool("Window1"));
        w.ShowFront();
        return {w.Self(), &w.RGBboxSp1(0)};
    }
    Shown munsellR() {
        auto& m = static_cast<tools::Munsell&>(tool("Munsell"));
        m.ShowFront();
        return {m.Self(), &m.RGBbox(0)};
    }
    Shown munsellValue() {
        auto& m = static_cast<tools::Munsell&>(tool("Munsell"));
        m.ShowFront();
        return {m.Self(), &m.HVCbox(1)};
    }
    Shown customWhiteX() {
        auto& d = framework::Instance<tools::SpaceDefine>();
        d.Show();
        return {d.Self(), &d.illuminInfo(0)};
    }

protected:
    static Shown focused(Shown s) {
        settle();
        test_support::ShowWithFocus(*s.window, *s.box);
        settle();
        return s;
    }
};

// A number typed over the selected text of a box that holds another typed
// number, committed or not: Ctrl+Z gives back the number the box showed as
// it was typed over, a second Ctrl+Z the box as the user found it; each
// redo key gives them forward again, the last as typed.
TEST_F(NumberBoxUndo, ANumberTypedOverASelectionUndoesToTheOneItReplaced) {
    const struct {
        const char* name;
        Shown (NumberBoxUndo::*open)();
        const char* first;
        const char* second;
        bool takesReturn;  // Return commits the box (in a dialog it presses OK)
    } boxes[] = {
        {"Density's n factor", &NumberBoxUndo::density, "3", "1.75", true},
        {"RGB vs RGB's R", &NumberBoxUndo::rgbLevel, "3", "175", true},
        {"Munsell's R", &NumberBoxUndo::munsellR, "3", "175", true},
        {"Munsell's Value", &NumberBoxUndo::munsellValue, "3", "1.75", true},
        {"the custom space's white x", &NumberBoxUndo::customWhiteX, "0.3", "0.31", false},
    };
    for (const auto& pace : test_support::kTypingPaces)
        for (const auto& b : boxes)
            for (const CommitCase& c : kCommits) {
                if (c.commit == Commit::ReturnThenSelectAll && !b.takesReturn)
                    continue;
                const test_support::RedoKey& redo = test_support::kRedoKeys[(&c - kCommits) % 2];
                SCOPED_TRACE(std::string(b.name) + ", " + pace.name + ", " + c.name + ", " + redo.name);
                const Shown s = focused((this->*b.open)());
                framework::TextField& box = *s.box;
                Typist keys(*s.window, pace);
                keys.selectAll();
                const QString found = box.Text();
                keys.type(QString::fromLatin1(b.first));
                ASSERT_TRUE(box.Text().startsWith(QString::fromLatin1(b.first))) << box.Text();
                commit(keys, c.commit, box);
                if (HasFatalFailure())
                    return;
                const QString committed = box.Text();
                keys.type(QString::fromLatin1(b.second));
                const QString typed = box.Text();  // the white's field shows its five decimals
                ASSERT_TRUE(typed.startsWith(QString::fromLatin1(b.second))) << typed;

                keys.undo();
                EXPECT_EQ(box.Text(), committed) << "Ctrl+Z: the number the selection held";
                keys.undo();
                EXPECT_EQ(box.Text(), found) << "a second Ctrl+Z: the box as it was found";
                keys.redo(redo);
                EXPECT_EQ(box.Text(), committed);
                keys.redo(redo);
                EXPECT_EQ(box.Text(), typed) << "the redo key: the number typed last, as typed";
                keys.press(Qt::Key_Tab);
                settle();
                framework::InstanceTable::DestroyAll();
                settle();
            }
}

// RGB vs RGB's R box (0 to 255) given levels one after the other, each
// committed or typed over: Ctrl+Z gives back the text before the key held
// at 255, then each level the box showed, newest first, down to the level
// it had; the redo keys walk forward through the same.
TEST_F(NumberBoxUndo, EveryLevelTheRBoxShowedIsAStepOfItsOwn) {
    const struct {
        const char* levels[3];
        const char* shown;  // after the last
        std::vector<const char*> back;  // Ctrl+Z after Ctrl+Z, then the level found
    } cases[] = {
        {{"150", "77", "300"}, "255", {"30", "77", "150"}},
        {{"1", "50", "80"}, "80", {"50", "1"}},
        {{"250", "9", "256"}, "255", {"25", "9", "250"}},
    };
    for (const auto& pace : test_support::kTypingPaces)
        for (const auto& c : cases)
            for (const CommitCase& how : kCommits) {
                SCOPED_TRACE(std::string(c.levels[0]) + " " + c.levels[1] + " " + c.levels[2] + ", " + pace.name +
                             ", " + how.name);
                const Shown s = focused(rgbLevel());
                framework::TextField& box = *s.box;
                box.SetText(QStringLiteral("12"));
                Typist keys(*s.window, pace);
                keys.selectAll();
                for (int k = 0; k < 3; ++k) {
                    if (k > 0) {
                        commit(keys, how.commit, box);
                        if (HasFatalFailure())
                            return;
                    }
                    keys.type(QString::fromLatin1(c.levels[k]));
                }
                ASSERT_EQ(box.Text(), c.shown);
                std::vector<const char*> back = c.back;
                back.push_back("12");
                for (const char* level : back) {
                    keys.undo();
                    EXPECT_EQ(box.Text(), level);
                }
                keys.undo();
                EXPECT_EQ(box.Text(), "12") << "nothing before the level found";
                for (const auto& redo : test_support::kRedoKeys) {
                    SCOPED_TRACE(redo.name);
                    for (auto it = back.rbegin() + 1; it != back.rend(); ++it) {
                        keys.redo(redo);
                        EXPECT_EQ(box.Text(), *it);
                    }
                    keys.redo(redo);
                    EXPECT_EQ(box.Text(), c.shown);
                    for (const char* level : back) {
                        keys.undo();
                        EXPECT_EQ(box.Text(), level);
                    }
                }
                keys.press(Qt::Key_Tab);
                settle();
            }
}

// A level committed by Return and then typed on (the caret at its end, no
// selection): Ctrl+Z gives back the committed level, not the one before it.
TEST_F(NumberBoxUndo, ALevelTypedOnAfterReturnUndoesToTheCommittedOne) {
    for (const auto& pace : test_support::kTypingPaces) {
        SCOPED_TRACE(pace.name);
        const Shown s = focused(rgbLevel());
        framework::TextField& box = *s.box;
        box.SetText(QStringLiteral("12"));
        Typist keys(*s.window, pace);
        keys.selectAll();
        keys.type(QStringLiteral("15"));
        keys.press(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), &box);
        ASSERT_FALSE(box.hasSelectedText());
        keys.type(QStringLiteral("0"));
        ASSERT_EQ(box.Text(), "150");
        keys.undo();
        EXPECT_EQ(box.Text(), "15");
        keys.undo();
        EXPECT_EQ(box.Text(), "12");
        keys.press(Qt::Key_Tab);
        settle();
    }
}

}  // namespace
