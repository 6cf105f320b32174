#include "data/colour_decks/colour_decks_file.h"

#include "framework/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace decks {

namespace {

bool copyAtomically(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (bytes.isEmpty() || source.error() != QFileDevice::NoError)
        return false;
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (target.write(bytes) != bytes.size()) {
        target.cancelWriting();
        return false;
    }
    return target.commit();
}

}  // namespace

QString ColorDecksFile(const QString& documentsFolder, const QString& programFolder) {
    const QString folder = QDir(documentsFolder).filePath(kDocumentsSubFolder);
    const QString file = QDir(folder).filePath(kColorDecksFileName);
    QDir().mkpath(folder);
    const QFileInfo info(file);
    if (!info.exists() || (info.isFile() && info.size() == 0))
        copyAtomically(QDir(programFolder).filePath(kColorDecksFileName), file);
    return file;
}

}  // namespace decks

namespace GlobalVariables {

QString GetColorDecks() {
    const framework::Paths& paths = framework::Paths::get();
    return decks::ColorDecksFile(paths.DocumentsFolder(), paths.ProgramFolder());
}

}  // namespace GlobalVariables
