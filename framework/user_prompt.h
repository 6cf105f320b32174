#pragma once
// Everything modal the program asks or tells the user: the one-button message
// box, the caution dialog with its own buttons, icon and explanation, and the
// beep. Production binds QMessageBox (QtPrompt in framework/qt_prompt.h);
// tests bind ScriptedPrompt, which records what would have been shown and
// answers from a queue.
//
// The header is QtCore only.

#include "framework/keyboard_home.h"
#include "platform/seam.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

namespace framework {

enum class PromptIcon { None, Note, Caution, Stop, Question };

// Which button of a caution dialog the user pressed.
enum class PromptButton { Action, Alternate, Cancel };

// A caution dialog: a message, an explanation under it, up to three buttons.
// An empty caption hides the alternate or the cancel button; the action button
// is always there ("OK" when left empty).
struct CautionDialog {
    QString title;
    QString message;
    QString explanation;
    PromptIcon icon = PromptIcon::Caution;
    QString actionCaption = QStringLiteral("OK");
    QString alternateCaption;  // empty: hidden
    QString cancelCaption;     // empty: hidden
    // Without a cancel button Escape and the close box answer Cancel where
    // the dialog offers a choice; a question whose action ends something
    // ("Yes" to stop a series) lets them answer the alternate button instead.
    bool escapeIsAlternate = false;
    // The button Return presses. A question that destroys data names its
    // harmless answer here (Cancel, or the alternate "No").
    PromptButton defaultButton = PromptButton::Action;
};

// The framework's standard caption of a cancel button.
inline QString StandardCancelCaption() { return QStringLiteral("Cancel"); }

class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    // A modal message box with one OK button.
    virtual void MsgBox(const QString& text) = 0;
    // A modal caution dialog; the pressed button. Escape and the close box
    // never confirm: they give Cancel whenever the dialog offers a choice (a
    // cancel or an alternate button), the alternate button where the
    // question asks so, and Action only for a lone OK (ClosedAnswer).
    virtual PromptButton ShowCaution(const CautionDialog& dialog) = 0;
    // The system's alert sound.
    virtual void Beep() = 0;

    static UserPrompt& get() { return platform::Seam<UserPrompt>::get(); }
    static UserPrompt& defaultBinding();
};

// What Escape or the close box answer for a caution dialog.
inline PromptButton ClosedAnswer(const CautionDialog& d) {
    if (d.cancelCaption.isEmpty() && d.alternateCaption.isEmpty())
        return PromptButton::Action;
    if (d.cancelCaption.isEmpty() && d.escapeIsAlternate)
        return PromptButton::Alternate;
    return PromptButton::Cancel;
}

// Long work in progress, as the prompts see it. While a run of long work
// lives (framework/progress.cpp) it sets both: `close` runs before every
// message box and caution dialog, where the run closes its progress window
// and gives its owner window back its inputs, so that no message opens over
// a progress window; `shown` tells whether a progress window is on the
// screen (the scripted prompt records it with each prompt).
// `owner` names the window whose work the newest run is (null when it has
// none): the prompts open over it, as its progress window did.
struct LongWorkHooks {
    void (*close)() = nullptr;
    bool (*shown)() = nullptr;
    QObject* (*owner)() = nullptr;
};
inline LongWorkHooks longWork;

// The window whose save behind the windows tells its end
// (framework/save_queue.cpp) while it does: its message opens over that
// window, wherever the user is. Null otherwise.
inline QPointer<QObject> promptOver;

inline void BeforePrompt() {
    if (longWork.close)
        longWork.close();
}

// Shorthands for the binding in force. Once the prompt has closed, the
// keyboard is back in the window and on the control where it was.
inline void MsgBox(const QString& text) {
    BeforePrompt();
    const KeyboardHome::Kept kept;
    UserPrompt::get().MsgBox(text);
}
inline PromptButton ShowCaution(const CautionDialog& d) {
    BeforePrompt();
    const KeyboardHome::Kept kept;
    return UserPrompt::get().ShowCaution(d);
}
inline void Beep() { UserPrompt::get().Beep(); }

// Test binding. Every prompt is recorded; caution dialogs take their answer
// from `answers` (front first) and, when it is empty, the action button.
class ScriptedPrompt : public UserPrompt {
public:
    struct Shown {
        enum Kind { Message, Caution, BeepSound } kind;
        QString text;          // the message box text or the caution message
        CautionDialog dialog;  // the whole caution dialog (Caution only)
        PromptButton answer = PromptButton::Action;
        // A progress window was on the screen as the prompt showed.
        bool overProgress = false;
        // The window the prompt opens over (QtPrompt::AskingWindow).
        QPointer<QObject> over;
    };

    void MsgBox(const QString& text) override;
    PromptButton ShowCaution(const CautionDialog& dialog) override;
    void Beep() override;

    // Queues the answer of a later caution dialog.
    ScriptedPrompt& answer(PromptButton b) {
        answers.push_back(b);
        return *this;
    }
    // The texts of the message boxes and caution dialogs, in order (no beeps).
    QStringList texts() const;
    int beeps() const;

    std::vector<Shown> shown;
    std::deque<PromptButton> answers;
};

// Installs a ScriptedPrompt while it lives.
using ScopedScriptedPrompt = platform::Installed<ScriptedPrompt, UserPrompt>;

}  // namespace framework
