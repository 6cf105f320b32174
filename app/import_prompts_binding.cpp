/*
 * Carries the import code's questions to the framework's dialogs and translates the answers back.
 * BindImportPrompts must run before an import can ask through these dialogs.
 */
#include "app/import_prompts_binding.h"
#include "framework/file_dialogs.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"

namespace app {

std::optional<QString> KitImportPrompts::chooseOpenFile(const io::OpenFileRequest& request) {
    framework::FileRequest r;
    r.kind = framework::FileRequest::Open;
    r.title = request.title;
    r.initialFolder = request.initialFolder;
    for (const io::FileTypeFilter& f : request.filters) {
        framework::FileType t;
        t.name = f.name;
        QString ext = f.extension;
        // The dialog's types take extensions without the dot: ".txt" becomes "txt". An empty
        // extension adds none.
        if (ext.startsWith(u'.'))
            ext.remove(0, 1);
        if (!ext.isEmpty())
            t.extensions << ext;
        r.types.push_back(t);
    }
    const QString chosen = framework::AskFileDialog(r);
    // A file a save still writes is read once it is whole.
    if (chosen.isEmpty() || !framework::SaveQueue::WaitForFile(chosen))
        return std::nullopt;
    return chosen;
}

io::ScaleAnswer KitImportPrompts::askScale(const io::ScaleQuestion& question) {
    framework::Beep();
    framework::CautionDialog d;
    d.message = question.message;
    d.explanation = question.explanation;
    d.icon = framework::PromptIcon::Caution;
    d.actionCaption = question.actionCaption;
    d.cancelCaption = question.cancelCaption;
    // Any answer but the action button, a cancel included, counts as no change.
    return framework::ShowCaution(d) == framework::PromptButton::Action ? io::ScaleAnswer::Action
                                                                       : io::ScaleAnswer::NoChange;
}

void KitImportPrompts::showMessage(const QString& plainText) { framework::MsgBox(plainText); }

void BindImportPrompts() {
    // Static because only its address is handed over, which must stay valid after this function
    // returns.
    static KitImportPrompts prompts;
    io::SetPrompts(&prompts);
}

}  // namespace app
