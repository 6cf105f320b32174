#pragma once
// The production binding of UserPrompt: QMessageBox, application-modal.

#include "framework/user_prompt.h"

#include <QDialog>
#include <QMessageBox>

#include <memory>

namespace framework {

class QtPrompt : public UserPrompt {
public:
    void MsgBox(const QString& text) override;
    PromptButton ShowCaution(const CautionDialog& dialog) override;
    void Beep() override;

    // The boxes as they are shown (all texts plain), before they run.
    static std::unique_ptr<QMessageBox> BuildMessageBox(const QString& text);
    static std::unique_ptr<QMessageBox> BuildCaution(const CautionDialog& dialog);
    // A built box placed as it will show: centred on the window it asks
    // for, and kept whole on the screen once the window manager frames it.
    static void PlaceBox(QMessageBox& box);
    // The pressed button of a caution box built by BuildCaution.
    static PromptButton Answer(const QMessageBox& box);
    // The window a box asks for: the window whose save tells its end
    // (promptOver, framework/user_prompt.h), else the window whose work a
    // living progress run is (framework/progress.h), else the window the
    // box's KeyboardHome::Kept noted (framework/keyboard_front.h: the one
    // the user works in, also in a chain of dialogs), else the active window, else the front-most
    // shown window of the window list (without a window manager nothing is
    // active); nullptr when none is shown.
    static QWidget* AskingWindow();
    // Sizes the box as it will show and centres it on `over` (on the main
    // screen's work area without one), kept inside the work area, title bar
    // included: without a window manager nobody else places it.
    static void Place(QMessageBox& box, const QWidget* over);
    // Gives a dialog of Qt's widgets the program's rules of its own
    // controls: a key that types no character edits none of its text boxes
    // (Alt+E types no "e", Ctrl+K deletes nothing), and its push buttons and
    // lists, which the styles draw alike with and without the focus, show
    // the focus mark. Every dialog the kit builds of Qt's widgets has it.
    static void UseProgramKeysAndFocus(QDialog& dialog);
    // A dialog of its own size centred on `over` in the same way, and placed
    // again, whole, once the window manager frames it: the file, page set-up
    // and print dialogs open over the window the user works in.
    static void PlaceDialog(QDialog& dialog, const QWidget* over);
};

}  // namespace framework
