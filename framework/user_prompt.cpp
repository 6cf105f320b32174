/*
 * Stands in for the user in tests: prompts are appended to one record in call order, and caution
 * dialogs return at once with a queued answer. texts and beeps read that record back by kind.
 */
#include "framework/user_prompt.h"

#include "framework/qt_prompt.h"

namespace framework {

namespace {

// False when no long work has set the hook.
bool progressShown() { return longWork.shown && longWork.shown(); }

}  // namespace

void ScriptedPrompt::MsgBox(const QString& text) {
    shown.push_back({Shown::Message, text, {}, PromptButton::Action, progressShown(), QtPrompt::AskingWindow()});
}

PromptButton ScriptedPrompt::ShowCaution(const CautionDialog& dialog) {
    PromptButton b = PromptButton::Action;
    // With only Cancel queued, a first dialog gets Cancel and a second gets Action.
    if (!answers.empty()) {
        b = answers.front();
        answers.pop_front();
    }
    shown.push_back({Shown::Caution, dialog.message, dialog, b, progressShown(), QtPrompt::AskingWindow()});
    return b;
}

void ScriptedPrompt::Beep() {
    shown.push_back({Shown::BeepSound, {}, {}, PromptButton::Action, false, nullptr});
}

QStringList ScriptedPrompt::texts() const {
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind != Shown::BeepSound)
            out << s.text;
    return out;
}

int ScriptedPrompt::beeps() const {
    int n = 0;
    for (const Shown& s : shown)
        n += s.kind == Shown::BeepSound;
    return n;
}

}  // namespace framework
