#pragma once
// The open, save and folder dialogs. Production binds QFileDialog, a dialog of
// the window the user works in that opens over it; tests bind
// ScriptedFileDialogs, which records each request and answers from a queue of
// paths (an empty path, or an empty queue, is the user's Cancel).

#include "platform/seam.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QFileDialog;

namespace framework {

// One file type of a dialog: "text" with the extensions {"txt"}.
struct FileType {
    QString name;
    QStringList extensions;  // without the dot; empty: every file
};

struct FileRequest {
    enum Kind { Open, Save, Folder } kind = Open;
    QString title;
    QString prompt;           // the dialog's prompt text, where it has one
    QString initialFolder;
    QString suggestedName;    // Save only
    std::vector<FileType> types;
    // Save only: a name typed with one of these extensions (without the dot,
    // any letter case) is given back as typed, without the chosen type's
    // extension: the caller tells it apart (a picture type it cannot write
    // is refused with a message, "x.jpeg" is a JPEG).
    QStringList keptExtensions;
    // Save only: the caller writes the file under its type's extension, adding
    // it to a name without it ("spectra.csv" is written as "spectra.csv.txt"):
    // a dialog of one type then gives that name back as a dialog of several
    // types does, so that the replace question is asked of the file written.
    bool typeExtensionAlways = false;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or "" when the user cancelled.
    virtual QString Choose(const FileRequest& request) = 0;

    static FileDialogs& get() { return platform::Seam<FileDialogs>::get(); }
    static FileDialogs& defaultBinding();
};

// The binding's dialog for `request`; once it has closed, the keyboard is
// back in the window and on the control where it was
// (framework/keyboard_home.h). The chosen path, "" when the user cancelled.
QString AskFileDialog(const FileRequest& request);

// The folder rule of every open, save and folder dialog of the program.
// `folder` is the native path of the folder the dialog keeps: a folder
// preference of its own, or the run's folder of the dialogs without one
// (DialogFolder()).
//   1. An empty folder becomes the user's Documents folder (Paths) at once.
//   2. A folder that no longer exists leaves the dialog in Documents; the
//      text is kept.
//   3. A chosen file makes its folder the folder kept (a chosen folder
//      itself); a cancelled dialog changes nothing more.
// Returns the chosen path, "" when the user cancelled.
QString ChooseFile(FileRequest request, QString& folder);
QString ChooseFile(const FileRequest& request);
// The folder of the dialogs without a folder preference, for the run.
QString& DialogFolder();

// The Qt name filter of a list of file types ("text (*.txt);;All Files (*)").
QString NameFilter(const std::vector<FileType>& types);

// Sets up a Qt file dialog for a save request: its folder and suggested name,
// its file types, and the chosen type's first extension as the suffix added
// to a name typed without one ("Data" is saved as "Data.txt"); the name field
// keeps what the user types (KeepTypedName).
void ConfigureSaveDialog(QFileDialog& dialog, const FileRequest& request);

// Keeps the text of a Qt file dialog's name field as the user types it,
// whatever the dialog's list selects meanwhile: the dialog would otherwise
// put a selected file's bare name in its place while its window is not yet
// active, and a path typed fast ("/X/r.png") would end in the dialog's own
// folder ("r.png.png"). While the field lacks the focus the list then
// selects nothing the text does not. A file picked in the list or a
// completion chosen still fills the field.
void KeepTypedName(QFileDialog& dialog);

// The path a name typed in `dialog` names: "~" is the home folder, an
// absolute path is itself, a relative name is in the folder the dialog shows
// now; "." and ".." are resolved.
QString TypedPath(const QFileDialog& dialog, const QString& typed);

// The save dialogs BuildFileDialog makes take the typed name themselves on
// Save (Return, or the button), never the dialog's list selection: the path
// of AcceptedSaveName; a folder is opened; a file that exists is the subject
// of the replace question ("r.png already exists.", "Do you want to replace
// it?", Yes / No, No the default), asked of the very file that is written,
// extension added and all; No leaves the dialog open on the name.
// The file the last Save of such a dialog confirmed; "" before one, and for
// any other dialog.
QString ConfirmedSaveFile(const QFileDialog& dialog);

// The Qt file dialog of a request as the production binding shows it: a
// dialog of the window the user works in (QtPrompt::AskingWindow), set up
// for the request's kind, placed over that window. Its name field keeps what
// the user types (KeepTypedName), whatever the kind: an open or a folder
// dialog takes the file or folder the typed path names.
std::unique_ptr<QFileDialog> BuildFileDialog(const FileRequest& request);

// The one file an accepted save dialog names, or "" after a message when the
// typed name holds a double quote: Qt's dialog reads quotes as a list of
// names, so such a name would save under another name, even in another
// folder. The kit's save dialog then opens again for another name.
// The file is the typed name's (TypedPath), the dialog's default suffix
// added to a name without an extension (WithSuffixWhereNone, the dialog's
// types' and the kept extensions counting too); a typed folder is given
// back as it is (the dialog opens it). Without a typed name, the file the dialog selects.
// A dialog of several types saves a name typed with the extension of one of
// its types as typed ("report.tif" under "image/png" is a TIFF named
// "report.tif"); a name whose extension is none of them gets the chosen
// type's first extension ("Image.txt" under "image/png" is saved as
// "Image.txt.png"), so the file's name and its format, which the caller
// takes from the extension, agree; one of the request's keptExtensions
// keeps the name as typed.
QString AcceptedSaveName(QFileDialog& dialog, const QStringList& keptExtensions = {});
// The save dialogs' rule of a typed name: `path` with "." and `suffix` added
// where its file name has no extension ("report" is "report.txt"). The part
// after the last dot is an extension where it is one to five letters and
// digits with at least one letter, in any letter case ("b.png", "p.it8",
// "target.cgats", "Monitor.v2" stay as they are), or `suffix`, or one of
// `extensions` (a dialog's types' and those its request keeps). The part
// after the last dot of "n_0.3_1", "v1.2" or "Lamp 2.5 W" is part of the
// name, which gets `suffix` too ("n_0.3_1.txt"). "report." and ".hidden"
// are whole names, kept as typed; the folders on the way play no part.
QString WithSuffixWhereNone(const QString& path, const QString& suffix, const QStringList& extensions = {});
QString WithChosenTypeExtension(const QFileDialog& dialog, const QString& path,
                                const QStringList& keptExtensions = {});
QString DoubleQuoteInNameText();

class ScriptedFileDialogs : public FileDialogs {
public:
    QString Choose(const FileRequest& request) override {
        requests.push_back(request);
        if (whileOpen)
            whileOpen(request);
        if (answers.empty())
            return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<FileRequest> requests;
    std::deque<QString> answers;
    // Runs while the dialog is open, before it answers (what the window
    // manager does as the dialog and its questions go, in a test).
    std::function<void(const FileRequest&)> whileOpen;
};

using ScopedScriptedFileDialogs = platform::Installed<ScriptedFileDialogs, FileDialogs>;

}  // namespace framework
