#include "framework/file_dialogs.h"

#include "framework/keyboard_home.h"
#include "framework/paths.h"
#include "framework/qt_prompt.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <memory>
#include <utility>

namespace framework {

QString& DialogFolder() {
    static QString folder;
    return folder;
}

QString AskFileDialog(const FileRequest& request) {
    // Once the dialog and its questions have closed, the keyboard is back
    // where the user asked for it, whatever the window manager does as they
    // go.
    const KeyboardHome::Kept kept;
    return FileDialogs::get().Choose(request);
}

QString ChooseFile(FileRequest request, QString& folder) {
    const QString documents = QDir::toNativeSeparators(Paths::get().DocumentsFolder());
    if (folder.isEmpty())
        folder = documents;
    request.initialFolder = QFileInfo(QDir::fromNativeSeparators(folder)).isDir() ? folder : documents;
    QString chosen = AskFileDialog(request);
    // A file chosen to be read that a save still writes is read once it is
    // whole; a wait the user stops opens nothing.
    if (!chosen.isEmpty() && request.kind == FileRequest::Open && !SaveQueue::WaitForFile(chosen))
        chosen.clear();
    if (!chosen.isEmpty())
        folder = QDir::toNativeSeparators(request.kind == FileRequest::Folder ? QFileInfo(chosen).absoluteFilePath()
                                                                              : QFileInfo(chosen).absolutePath());
    return chosen;
}

QString ChooseFile(const FileRequest& request) { return ChooseFile(request, DialogFolder()); }

QString NameFilter(const std::vector<FileType>& types) {
    QStringList filters;
    for (const FileType& t : types) {
        QStringList patterns;
        for (const QString& e : t.extensions)
            patterns << QStringLiteral("*.") + e;
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        filters << t.name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QStringLiteral(")");
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

QLineEdit* fileNameEdit(const QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

}  // namespace

void KeepTypedName(QFileDialog& dialog) {
    QLineEdit* edit = fileNameEdit(dialog);
    if (!edit)
        return;
    // Qt's dialog selects in its list each file the text names as it
    // changes, and puts the selected file's bare name into the field while
    // the field is not the focus widget (keys that come before the window
    // is active): "/X/r" becomes "r.png" under the keys, and the rest of the
    // typing goes on from there, in the dialog's folder. A text that the
    // dialog sets while the user's edit is still being told is put back.
    // The user's own picks (a file clicked in the list, a completion chosen)
    // come outside an edit and stand.
    struct Typing {
        QString text;
        int cursor = 0;
        bool telling = false;
    };
    auto typing = std::make_shared<Typing>();
    auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QObject::connect(edit, &QLineEdit::textEdited, &dialog, [typing, edit](const QString& text) {
        typing->text = text;
        typing->cursor = edit->cursorPosition();
        typing->telling = true;
    });
    // Connected after the dialog's own handlers: the edit's last word, and
    // the one that runs inside a change the dialog makes while telling it.
    QObject::connect(edit, &QLineEdit::textChanged, &dialog, [typing, edit, list](const QString& text) {
        if (!typing->telling)
            return;
        if (text != typing->text) {
            edit->setText(typing->text);
            edit->setCursorPosition(typing->cursor);
            return;
        }
        typing->telling = false;
        // Without the focus the dialog also leaves selected every folder
        // of a path typed (with the focus it deselects what the text no
        // longer names), and its accept button then reads "Open": the list
        // selects nothing the text does not, once the edit has been told.
        if (!edit->hasFocus() && list && list->selectionModel())
            list->selectionModel()->clearSelection();
    });
}

namespace {

// The dialog's property that holds FileRequest::typeExtensionAlways.
constexpr const char* kTypeExtensionAlways = "typeExtensionAlways";

// "image/png (*.png)": the extensions between the last parentheses.
QStringList filterExtensions(const QString& filter) {
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    QStringList extensions;
    if (open < 0 || close < open)
        return extensions;
    for (const QString& pattern : filter.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts))
        if (pattern.startsWith(QLatin1String("*.")) && pattern.size() > 2)
            extensions << pattern.mid(2);
    return extensions;
}

}  // namespace

void ConfigureSaveDialog(QFileDialog& dialog, const FileRequest& r) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    KeepTypedName(dialog);
    dialog.setNameFilter(NameFilter(r.types));
    if (!r.initialFolder.isEmpty())
        dialog.setDirectory(r.initialFolder);
    if (!r.suggestedName.isEmpty())
        dialog.selectFile(r.suggestedName);
    const auto suffixOf = [&r](int type) {
        return type >= 0 && type < static_cast<int>(r.types.size()) && !r.types[static_cast<size_t>(type)].extensions.isEmpty()
                   ? r.types[static_cast<size_t>(type)].extensions.front()
                   : QString();
    };
    dialog.setDefaultSuffix(suffixOf(0));
    dialog.setProperty(kTypeExtensionAlways, r.typeExtensionAlways);
    const QStringList filters = dialog.nameFilters();
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters, suffixOf](const QString& f) {
        dialog.setDefaultSuffix(suffixOf(static_cast<int>(filters.indexOf(f))));
    });
}

QString DoubleQuoteInNameText() {
    return QStringLiteral("A file name cannot hold a double quote (\").") + QLatin1Char('\n') +
           QStringLiteral("Please type another name.");
}

QString TypedPath(const QFileDialog& dialog, const QString& typed) {
    QString name = typed;
    if (name == u'~' || name.startsWith(QLatin1String("~/")))
        name = QDir::homePath() + name.mid(1);
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    return QDir::cleanPath(dialog.directory().absolutePath() + u'/' + name);
}

namespace {

// Whether `ending`, the part of a file name after its last dot, reads as an
// extension: one to five letters and digits, at least one of them a letter
// ("txt", "it8", "cgats", "v2"). A number ("2" of "v1.2") or a part with a
// blank or a "_" ("3_1" of "n_0.3_1", "5 W" of "Lamp 2.5 W") is part of the
// name.
bool readsAsExtension(const QString& ending) {
    if (ending.isEmpty() || ending.size() > 5)
        return false;
    bool letter = false;
    for (const QChar c : ending) {
        if (c.isLetter())
            letter = true;
        else if (!c.isDigit())
            return false;
    }
    return letter;
}

// Whether `fileName` ends in an extension, or is a whole name ("report.",
// ".hidden").
bool namesItsExtension(const QString& fileName, const QStringList& extensions) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    // "report." and ".hidden" are whole names, written as typed.
    if (dot == 0 || dot == fileName.size() - 1)
        return true;
    const QString ending = fileName.mid(dot + 1);
    return readsAsExtension(ending) || extensions.contains(ending, Qt::CaseInsensitive);
}

}  // namespace

QString WithSuffixWhereNone(const QString& path, const QString& suffix, const QStringList& extensions) {
    if (suffix.isEmpty() || namesItsExtension(QFileInfo(path).fileName(), QStringList(extensions) << suffix))
        return path;
    return path + u'.' + suffix;
}

QString AcceptedSaveName(QFileDialog& dialog, const QStringList& keptExtensions) {
    const QLineEdit* edit = fileNameEdit(dialog);
    const QString typed = edit ? edit->text() : QString();
    if (typed.contains(u'"')) {
        MsgBox(DoubleQuoteInNameText());
        return {};
    }
    QString path;
    if (edit && !typed.isEmpty()) {
        // The name as typed, never the dialog's reading of it: its list's
        // selection, which its folder model builds as the model loads,
        // can name another file or a folder on the way.
        path = TypedPath(dialog, typed);
        if (QFileInfo(path).isDir())
            return path;
        QStringList extensions = keptExtensions;
        for (const QString& filter : dialog.nameFilters())
            extensions << filterExtensions(filter);
        path = WithSuffixWhereNone(path, dialog.defaultSuffix(), extensions);
    } else {
        const QStringList files = dialog.selectedFiles();
        if (files.size() != 1) {
            MsgBox(DoubleQuoteInNameText());
            return {};
        }
        path = files.front();
    }
    return WithChosenTypeExtension(dialog, path, keptExtensions);
}

namespace {

// The replace question of a save dialog, asked of the file that is written.
bool replaceConfirmed(const QFileDialog& dialog, const QString& path) {
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        return true;
    CautionDialog question;
    question.title = dialog.windowTitle();
    question.message = file.fileName() + QStringLiteral(" already exists.");
    question.explanation = QStringLiteral("Do you want to replace it?");
    // Alt+Y and Alt+N answer it, as they did the toolkit's own question.
    question.actionCaption = QStringLiteral("&Yes");
    question.alternateCaption = QStringLiteral("&No");
    question.escapeIsAlternate = true;
    question.defaultButton = PromptButton::Alternate;
    return ShowCaution(question) == PromptButton::Action;
}

}  // namespace

QString WithChosenTypeExtension(const QFileDialog& dialog, const QString& path, const QStringList& keptExtensions) {
    const QStringList filters = dialog.nameFilters();
    if (filters.isEmpty() || (filters.size() < 2 && !dialog.property(kTypeExtensionAlways).toBool()))
        return path;
    const QStringList chosen = filterExtensions(dialog.selectedNameFilter());
    if (chosen.isEmpty())
        return path;
    // A name typed with the extension of any type the dialog offers is saved
    // as typed, in that type: the caller's format follows the extension.
    const QString suffix = QFileInfo(path).suffix();
    if (!suffix.isEmpty() && keptExtensions.contains(suffix, Qt::CaseInsensitive))
        return path;
    for (const QString& filter : filters)
        for (const QString& e : filterExtensions(filter))
            if (suffix.compare(e, Qt::CaseInsensitive) == 0)
                return path;
    return path + u'.' + chosen.front();
}

namespace {

class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, const QString& title, QStringList keptExtensions)
        : QFileDialog(parent, title), keptExtensions_(std::move(keptExtensions)) {}

    void accept() override {
        chosen_.clear();
        QLineEdit* edit = fileNameEdit(*this);
        if (!edit) {
            // A dialog of the platform's own: its choice as it gives it.
            QFileDialog::accept();
            return;
        }
        if (edit->text().isEmpty())
            return;
        const QString path = AcceptedSaveName(*this, keptExtensions_);
        if (path.isEmpty())
            return;
        if (QFileInfo(path).isDir()) {
            setDirectory(path);
            edit->clear();
            return;
        }
        if (!replaceConfirmed(*this, path))
            return;
        chosen_ = path;
        // Not Qt's own accept, which would read the list's selection again.
        QDialog::accept();
    }

    QString chosen_;

private:
    QStringList keptExtensions_;
};

}  // namespace

QString ConfirmedSaveFile(const QFileDialog& dialog) {
    const auto* save = dynamic_cast<const SaveFileDialog*>(&dialog);
    return save ? save->chosen_ : QString();
}

std::unique_ptr<QFileDialog> BuildFileDialog(const FileRequest& r) {
    // The dialog belongs to the window the user works in and opens over it.
    QWidget* parent = QtPrompt::AskingWindow();
    const QString title = r.title.isEmpty() ? r.prompt : r.title;
    std::unique_ptr<QFileDialog> dialog;
    if (r.kind == FileRequest::Save)
        dialog = std::make_unique<SaveFileDialog>(parent, title, r.keptExtensions);
    else
        dialog = std::make_unique<QFileDialog>(parent, title);
    switch (r.kind) {
    case FileRequest::Open:
        KeepTypedName(*dialog);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(NameFilter(r.types));
        dialog->setDirectory(r.initialFolder);
        break;
    case FileRequest::Save:
        ConfigureSaveDialog(*dialog, r);
        break;
    case FileRequest::Folder:
        KeepTypedName(*dialog);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setDirectory(r.initialFolder);
        break;
    }
    QtPrompt::UseProgramKeysAndFocus(*dialog);
    QtPrompt::PlaceDialog(*dialog, parent);
    return dialog;
}

namespace {

class QtFileDialogs : public FileDialogs {
public:
    QString Choose(const FileRequest& r) override {
        const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(r);
        while (dialog->exec() == QDialog::Accepted) {
            if (r.kind != FileRequest::Save) {
                const QStringList files = dialog->selectedFiles();
                return files.isEmpty() ? QString() : files.front();
            }
            const QString confirmed = ConfirmedSaveFile(*dialog);
            const QString name = confirmed.isEmpty() ? AcceptedSaveName(*dialog, r.keptExtensions) : confirmed;
            if (!name.isEmpty())
                return name;
        }
        return {};
    }
};

}  // namespace

FileDialogs& FileDialogs::defaultBinding() {
    static QtFileDialogs d;
    return d;
}

}  // namespace framework
