#include "framework/file_dialogs.h"

#include "framework/keyboard_home.h"
#include "framework/paths.h"
#include "framework/qt_prompt.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>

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

void ConfigureSaveDialog(QFileDialog& dialog, const FileRequest& r) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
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
    const QStringList filters = dialog.nameFilters();
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters, suffixOf](const QString& f) {
        dialog.setDefaultSuffix(suffixOf(static_cast<int>(filters.indexOf(f))));
    });
}

QString DoubleQuoteInNameText() {
    return QStringLiteral("A file name cannot hold a double quote (\").") + QLatin1Char('\n') +
           QStringLiteral("Please type another name.");
}

QString AcceptedSaveName(QFileDialog& dialog, const QStringList& keptExtensions) {
    const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QStringList files = dialog.selectedFiles();
    if ((edit && edit->text().contains(u'"')) || files.size() != 1) {
        MsgBox(DoubleQuoteInNameText());
        return {};
    }
    return WithChosenTypeExtension(dialog, files.front(), keptExtensions);
}

namespace {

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

QString WithChosenTypeExtension(const QFileDialog& dialog, const QString& path, const QStringList& keptExtensions) {
    const QStringList filters = dialog.nameFilters();
    if (filters.size() < 2)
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

std::unique_ptr<QFileDialog> BuildFileDialog(const FileRequest& r) {
    // The dialog belongs to the window the user works in and opens over it.
    QWidget* parent = QtPrompt::AskingWindow();
    const QString title = r.title.isEmpty() ? r.prompt : r.title;
    auto dialog = std::make_unique<QFileDialog>(parent, title);
    switch (r.kind) {
    case FileRequest::Open:
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(NameFilter(r.types));
        dialog->setDirectory(r.initialFolder);
        break;
    case FileRequest::Save:
        ConfigureSaveDialog(*dialog, r);
        break;
    case FileRequest::Folder:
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
            const QString name = AcceptedSaveName(*dialog, r.keptExtensions);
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
