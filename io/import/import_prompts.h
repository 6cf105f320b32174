#pragma once
// The measurement-file import's seam to the user: the open-file dialog, the
// scale question and the message box. The import library knows no widgets;
// the application binds these calls to its prompt and file-dialog kit, and
// tests bind them to a script.
//
// Every text handed to the seam is plain text: file and sample names come
// from outside and must never be interpreted as markup, so a binding shows
// them with Qt::PlainText (or an equivalent).

#include <QList>
#include <QString>

#include <optional>

namespace io {

// One entry of the open-file dialog's type filter. An empty extension lets
// the dialog show every file.
struct FileTypeFilter {
    QString name;
    QString extension;  // ".txt", or empty
};

struct OpenFileRequest {
    QString title;
    QString initialFolder;  // native path of an existing folder
    QList<FileTypeFilter> filters;
};

// The scale question: a modal dialog with the caution icon, a default action
// button and a cancel button ("No change", also Escape); no third button,
// no title of its own. The binding sounds the system beep before it shows
// the dialog.
struct ScaleQuestion {
    QString message;      // "File: <name>", CR LF, the type's sentence
    QString explanation;  // the smaller text under the message
    QString actionCaption;
    QString cancelCaption;
};

enum class ScaleAnswer { Action, NoChange };

class ImportPrompts {
public:
    virtual ~ImportPrompts() = default;

    // A modal open-file dialog; no value when the user cancels.
    virtual std::optional<QString> chooseOpenFile(const OpenFileRequest& request) = 0;
    // The scale question, beep included.
    virtual ScaleAnswer askScale(const ScaleQuestion& question) = 0;
    // A plain modal message box with one OK button.
    virtual void showMessage(const QString& plainText) = 0;
};

// The bound prompts. Until the application binds its own, an unbound
// implementation answers: no file chosen, "No change", and messages go to
// the log.
ImportPrompts& Prompts();
// Binds `prompts` (not owned; nullptr restores the unbound default).
void SetPrompts(ImportPrompts* prompts);

// Binds prompts for the lifetime of the object.
class ScopedPrompts {
public:
    explicit ScopedPrompts(ImportPrompts& prompts);
    ~ScopedPrompts();
    ScopedPrompts(const ScopedPrompts&) = delete;
    ScopedPrompts& operator=(const ScopedPrompts&) = delete;

private:
    ImportPrompts* previous_;
};

}  // namespace io
