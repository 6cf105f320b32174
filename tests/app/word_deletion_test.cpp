// Ctrl+Backspace and Ctrl+Delete, sent to the focused box as the user
// presses them, in the boxes of the windows: over a selection they delete
// the selection, as Delete does (the box and what the window computes end
// the same), never a word more or less; without one, the word before or
// after the caret.

#include "shell_fixture.h"

#include "framework/controls.h"
#include "tests/support/clicks.h"
#include "tools/custom_space/space_define.h"
#include "tools/density/density_window.h"
#include "tools/munsell/munsell_window.h"

#include <functional>

namespace {

class WordDeletion : public ShellTest {};

struct Box {
    const char* what;
    std::function<framework::WindowCore&()> window;
    std::function<framework::TextField&()> box;
    QString text;
    // What the window computes from the box, compared after each key.
    std::function<QString()> result;
};

// The box shown with the focus, holding `text`, wholly selected.
framework::TextField& selected(const Box& b) {
    framework::WindowCore& w = b.window();
    framework::TextField& f = b.box();
    test_support::ShowWithFocus(*w.Self(), f);
    f.SetText(b.text);
    f.selectAll();
    return f;
}

TEST_F(WordDeletion, OverASelectionTheWordKeysDeleteWhatDeleteDeletes) {
    using framework::TextField;
    const Box boxes[] = {
        {"Munsell Value",
         [] () -> framework::WindowCore& { return tool("Munsell"); },
         [] () -> TextField& { return static_cast<tools::Munsell&>(tool("Munsell")).HVCbox(1); },
         QStringLiteral("6.5"),
         [] {
             const auto& m = static_cast<tools::Munsell&>(tool("Munsell"));
             return m.LabOut(0).Text() + u' ' + QString::number(GV::PrefMunsell_HVCin(1));
         }},
        {"Density n factor",
         [] () -> framework::WindowCore& {
             auto& d = static_cast<tools::Density&>(tool("Density"));
             d.D_TestSel().SetListIndex(1);  // dot area
             d.D_EqSel().SetListIndex(1);    // Yule-Nielsen: the n factor is typed
             return d;
         },
         [] () -> TextField& { return static_cast<tools::Density&>(tool("Density")).D_nFactorIN(); },
         QStringLiteral("1.70"),
         [] { return QString::number(static_cast<tools::Density&>(tool("Density")).D_nFactor); }},
        {"custom space white x",
         [] () -> framework::WindowCore& { return framework::Instance<tools::SpaceDefine>(); },
         [] () -> TextField& { return framework::Instance<tools::SpaceDefine>().illuminInfo(0); },
         QStringLiteral("0.34567"),
         [] {
             auto& d = framework::Instance<tools::SpaceDefine>();
             return d.illuminInfo(1).Text() + u' ' + d.illuminInfo(2).Text();
         }},
        {"custom space name",
         [] () -> framework::WindowCore& { return framework::Instance<tools::SpaceDefine>(); },
         [] () -> TextField& { return framework::Instance<tools::SpaceDefine>().spaceName(); },
         QStringLiteral("Adobe D50 g18"), [] { return QString(); }},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        TextField& f = selected(b);
        ASSERT_FALSE(f.ReadOnly());
        ASSERT_EQ(f.selectedText(), b.text);
        QWidget& window = *b.window().Self();
        test_support::KeyToFocus(window, Qt::Key_Delete);
        const QString deleted = f.Text(), computed = b.result();
        struct Key {
            const char* name;
            int key;
        };
        for (const Key k : {Key{"Ctrl+Backspace", Qt::Key_Backspace}, Key{"Ctrl+Delete", Qt::Key_Delete}}) {
            SCOPED_TRACE(k.name);
            selected(b);
            test_support::KeyToFocus(window, k.key, QString(), Qt::ControlModifier);
            EXPECT_EQ(f.Text(), deleted);
            EXPECT_EQ(b.result(), computed);
        }
        // What is typed next starts the box again.
        test_support::TypeToFocus(window, QStringLiteral("0"));
        EXPECT_EQ(f.Text().left(1), "0");
        window.hide();  // the box is left while its window lives
        settle();
    }
}

TEST_F(WordDeletion, WithoutASelectionTheWordBeforeOrAfterTheCaretGoes) {
    auto& d = framework::Instance<tools::SpaceDefine>();
    d.spaceSel().SetListIndex(24);  // the custom space: its name is typed
    framework::TextField& name = d.spaceName();
    ASSERT_FALSE(name.ReadOnly());
    test_support::ShowWithFocus(*d.Self(), name);
    const struct {
        int caret;
        int key;
        const char* left;
    } cases[] = {
        {13, Qt::Key_Backspace, "Adobe D50 "},
        {0, Qt::Key_Delete, "D50 g18"},
        {6, Qt::Key_Backspace, "D50 g18"},
    };
    for (const auto& c : cases) {
        name.SetText(QStringLiteral("Adobe D50 g18"));
        name.setCursorPosition(c.caret);
        ASSERT_FALSE(name.hasSelectedText());
        test_support::KeyToFocus(*d.Self(), c.key, QString(), Qt::ControlModifier);
        EXPECT_EQ(name.Text(), c.left) << c.caret;
    }
}

}  // namespace
