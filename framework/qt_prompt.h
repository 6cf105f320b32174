#pragma once
// The production binding of UserPrompt: QMessageBox, application-modal.

#include "framework/user_prompt.h"

namespace framework {

class QtPrompt : public UserPrompt {
public:
    void MsgBox(const QString& text) override;
    PromptButton ShowCaution(const CautionDialog& dialog) override;
    void Beep() override;
};

}  // namespace framework
