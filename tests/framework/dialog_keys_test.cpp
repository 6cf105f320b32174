// What a dialog's keys and boxes do for the user, moved as the user moves
// them (Tab, a click, keys sent to the widget that has the focus): Return
// and Escape reach the default and cancel buttons from every kind of
// control, a click that gives a box the focus keeps the selection its focus
// handler made, and a value refused when its box is left stays refused in
// that box alone.

#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/left_value.h"
#include "framework/list_box.h"
#include "framework/notes_area.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "tests/support/clicks.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using namespace framework;
using test_support::Click;
using test_support::KeyToFocus;
using test_support::ShowWithFocus;
using test_support::TypeToFocus;

// A dialog with one control of each kind that takes the focus; its number
// box has a key handler that takes every key it is given, as the filtered
// number fields of the program do, and refuses a value above 10 when it is
// left.
class Form : public Dialog {
public:
    Form() : Dialog(QStringLiteral("Form")) {}
    QStringList pressed;
    QString lastGood = QStringLiteral("5");
    int bRestores = 0;
    TextField* number = nullptr;
    TextField* other = nullptr;
    TextField* readOnly = nullptr;
    CheckBox* check = nullptr;
    RadioButton* radio = nullptr;
    PopupMenu* popup = nullptr;
    PushButton* plain = nullptr;
    ListBox* list = nullptr;
    NotesArea* notes = nullptr;
    PushButton* ok = nullptr;

protected:
    void Layout() override {
        SetTitle(QStringLiteral("Form"));
        SetFixedContentSize(400, 300);
    }
    void CreateControls() override {
        number = AddControl<TextField>("number", nullptr, 10, 10, 80, 20);
        number->SetText(lastGood);
        number->KeyDown = [this](const QString& key) {
            if (key == QString(QChar(9)))
                return false;  // Tab moves the focus on
            if (key.at(0).isDigit())
                number->insert(key);
            return true;  // every other key is the handler's own
        };
        number->GotFocus = [this] { number->selectAll(); };
        number->LostFocus = [this] {
            if (number->Text().toInt() > 10 && LeavingWithinWindow(*number))
                RefuseLeftValue(*number, QStringLiteral("At most 10."), [this] { number->SetText(lastGood); });
            else if (number->Text().toInt() <= 10)
                lastGood = number->Text();
        };
        other = AddControl<TextField>("other", nullptr, 100, 10, 80, 20);
        other->SetText(QStringLiteral("b"));
        other->TextChange = [this] { ++bRestores; };
        readOnly = AddControl<TextField>("readOnly", nullptr, 190, 10, 80, 20);
        readOnly->SetReadOnly(true);
        check = AddControl<CheckBox>("check", nullptr, 10, 40, 80, 20);
        radio = AddControl<RadioButton>("radio", nullptr, 100, 40, 80, 20);
        popup = AddControl<PopupMenu>("popup", nullptr, 190, 40, 80, 20);
        popup->AddRow(QStringLiteral("one"));
        popup->AddRow(QStringLiteral("two"));
        plain = AddControl<PushButton>("plain", nullptr, 280, 40, 80, 20);
        plain->Action = [this] { pressed << "plain"; };
        list = AddControl<ListBox>("list", nullptr, 10, 70, 200, 80);
        list->AddRow(QStringList{QStringLiteral("row")});
        notes = AddControl<NotesArea>("notes", nullptr, 220, 70, 150, 80);
        ok = AddControl<PushButton>("OK", nullptr, 300, 260, 80, 20);
        ok->SetDefault(true);
        ok->Action = [this] { pressed << "OK"; };
        auto* cancel = AddControl<PushButton>("Cancel", nullptr, 210, 260, 80, 20);
        cancel->SetCancel(true);
        cancel->Action = [this] {
            pressed << "Cancel";
            Close();
        };
    }
};

class DialogKeysTest : public ::testing::Test {
protected:
    void TearDown() override {
        InstanceTable::DestroyAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowList::instance().Clear();
    }
    ScopedScriptedPrompt prompt;
};

// From every kind of control that takes the focus: Return (or the keypad's
// Enter) presses the focused push button, else the default button (a
// multi-line text keeps it for its lines) and Escape the cancel button, also
// from a box whose key handler takes every key.
TEST_F(DialogKeysTest, ReturnAndEscapeActOnTheDialogFromEveryControl) {
    const auto controls = [](Form& f) {
        return std::vector<std::pair<const char*, QWidget*>>{
            {"number box", f.number}, {"text box", f.other},  {"read-only box", f.readOnly},
            {"check box", f.check},   {"radio button", f.radio}, {"popup", f.popup},
            {"push button", f.plain}, {"list", f.list},       {"notes", f.notes}};
    };
    // Return, and Enter of the keypad (which sends the same "\r").
    const std::pair<int, Qt::KeyboardModifiers> returns[] = {{Qt::Key_Return, Qt::NoModifier},
                                                             {Qt::Key_Enter, Qt::KeypadModifier}};
    for (size_t k = 0; k < 2 * 9; ++k) {
        const auto [returnKey, returnModifiers] = returns[k / 9];
        const size_t i = k % 9;
        Form* f = Create<Form>();
        QPointer<Form> alive(f);
        auto [what, widget] = controls(*f)[i];
        SCOPED_TRACE(what);
        SCOPED_TRACE(returnKey == Qt::Key_Enter ? "Enter" : "Return");
        ShowWithFocus(*f, *widget);
        ASSERT_EQ(QApplication::focusWidget(), widget);
        KeyToFocus(*f, returnKey, QStringLiteral("\r"), returnModifiers);
        const bool lines = widget == f->notes;
        // A focused push button is the one Return presses.
        const QString pressedByReturn = widget == f->plain ? QStringLiteral("plain") : QStringLiteral("OK");
        EXPECT_EQ(f->pressed, lines ? QStringList() : QStringList({pressedByReturn}));
        if (lines) {
            EXPECT_EQ(f->notes->Text(), "\n");
        }
        KeyToFocus(*f, Qt::Key_Escape);
        EXPECT_TRUE(f->pressed.endsWith("Cancel"));
        EXPECT_TRUE(f->Closed());
        EXPECT_EQ(f->number->Text(), "5") << "no key reached the number box";
    }
}

// A click that gives a box the focus keeps what its focus handler selected
// (the whole text, so that typing replaces it); a click in the box that has
// the focus puts the caret where it hits.
TEST_F(DialogKeysTest, AClickThatGivesTheFocusKeepsTheFocusHandlersSelection) {
    Form* f = Create<Form>();
    ShowWithFocus(*f, *f->other);
    Click(*f->number, QPoint(2, 10));
    EXPECT_EQ(QApplication::focusWidget(), f->number);
    EXPECT_EQ(f->number->selectedText(), "5");
    TypeToFocus(*f, QStringLiteral("7"));
    EXPECT_EQ(f->number->Text(), "7");
    Click(*f->number, QPoint(2, 10));
    EXPECT_FALSE(f->number->hasSelectedText());
    f->Close();
}

// Left by Tab or by a click on another control: one message, the box back
// to its last good value with the focus and its text selected, the other
// boxes as they were; a push button clicked to leave it does not act. A
// value that is not refused lets the focus go where Tab or the click took it.
TEST_F(DialogKeysTest, AValueRefusedWhenItsBoxIsLeftStaysRefusedThere) {
    enum class Leave { Tab, ClickOnBox, ClickOnButton };
    for (const Leave leave : {Leave::Tab, Leave::ClickOnBox, Leave::ClickOnButton}) {
        SCOPED_TRACE(static_cast<int>(leave));
        Form* f = Create<Form>();
        prompt.shown.clear();
        ShowWithFocus(*f, *f->number);
        TypeToFocus(*f, QStringLiteral("42"));
        ASSERT_EQ(f->number->Text(), "42");
        const int restoresBefore = f->bRestores;
        switch (leave) {
        case Leave::Tab: KeyToFocus(*f, Qt::Key_Tab); break;
        case Leave::ClickOnBox: Click(*f->other); break;
        case Leave::ClickOnButton: Click(*f->ok); break;
        }
        // Nothing reads the refused value, not even before the message.
        EXPECT_EQ(f->number->Text(), "5");
        QApplication::processEvents();
        EXPECT_EQ(prompt.texts(), QStringList({"At most 10."}));
        EXPECT_EQ(QApplication::focusWidget(), f->number);
        EXPECT_EQ(f->number->selectedText(), "5");
        EXPECT_EQ(f->other->Text(), "b");
        EXPECT_EQ(f->bRestores, restoresBefore);
        EXPECT_TRUE(f->pressed.isEmpty()) << "the click that left the box did nothing";
        // A good value goes on as the user moved.
        TypeToFocus(*f, QStringLiteral("9"));
        KeyToFocus(*f, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(f->number->Text(), "9");
        EXPECT_EQ(prompt.texts().size(), 1);
        EXPECT_EQ(QApplication::focusWidget(), f->other);
        f->Close();
    }
}

// The focus that goes to another window for a while (a message box, a
// menu) leaves the typed text alone: it is judged when the box is left.
TEST_F(DialogKeysTest, AnotherWindowTakingTheFocusIsNoLeaving) {
    Form* f = Create<Form>();
    ShowWithFocus(*f, *f->number);
    TypeToFocus(*f, QStringLiteral("42"));
    QWidget elsewhere;
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    ShowWithFocus(elsewhere, elsewhere);
    QApplication::processEvents();
    EXPECT_EQ(f->number->Text(), "42");
    EXPECT_TRUE(prompt.texts().isEmpty());
    elsewhere.hide();
    f->Close();
}

}  // namespace
