#pragma once
// The measurement-file import's prompts (io::ImportPrompts) over the
// framework's seams: the open-file dialog through FileDialogs, the scale
// question as a caution dialog and messages as message boxes through
// UserPrompt. Each call goes through the binding in force at that moment,
// so scripted seams in tests apply.

#include "io/import/import_prompts.h"

namespace app {

class KitImportPrompts : public io::ImportPrompts {
public:
    std::optional<QString> chooseOpenFile(const io::OpenFileRequest& request) override;
    io::ScaleAnswer askScale(const io::ScaleQuestion& question) override;
    void showMessage(const QString& plainText) override;
};

// Binds the import's prompts to the framework for the rest of the run.
void BindImportPrompts();

}  // namespace app
