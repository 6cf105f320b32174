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
    // The pressed button of a caution box built by BuildCaution.
    static PromptButton Answer(const QMessageBox& box);
    // The window a box asks for: the window whose work a living progress
    // run is (framework/progress.h), else the active window, else the front-most
    // shown window of the window list (without a window manager nothing is
    // active); nullptr when none is shown.
    static QWidget* AskingWindow();
    // Sizes the box as it will show and centres it on `over` (on the main
    // screen's work area without one), kept inside the work area, title bar
    // included: without a window manager nobody else places it.
    static void Place(QMessageBox& box, const QWidget* over);
    // A dialog of its own size centred on `over` in the same way, and placed
    // again, whole, once the window manager frames it: the file, page set-up
    // and print dialogs open over the window the user works in.
    static void PlaceDialog(QDialog& dialog, const QWidget* over);
};

}  // namespace framework
