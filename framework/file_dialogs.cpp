#include "framework/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace framework {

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

class QtFileDialogs : public FileDialogs {
public:
    QString Choose(const FileRequest& r) override {
        QWidget* parent = QApplication::activeWindow();
        const QString title = r.title.isEmpty() ? r.prompt : r.title;
        switch (r.kind) {
        case FileRequest::Open:
            return QFileDialog::getOpenFileName(parent, title, r.initialFolder, NameFilter(r.types));
        case FileRequest::Save: {
            const QString start = r.suggestedName.isEmpty()
                                      ? r.initialFolder
                                      : QDir(r.initialFolder).filePath(r.suggestedName);
            return QFileDialog::getSaveFileName(parent, title, start, NameFilter(r.types));
        }
        case FileRequest::Folder:
            return QFileDialog::getExistingDirectory(parent, title, r.initialFolder);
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
