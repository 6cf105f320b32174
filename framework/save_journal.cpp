#include "framework/save_journal.h"

#include "framework/file_layer_detail.h"
#include "framework/write_all.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace framework {

namespace {

// The journal's state, shared by the writer threads and the start-up's
// sweep. Never destroyed: a sweep left in a folder that does not answer may
// come back to it as the program ends.
struct Journal {
    std::mutex lock;
    QString folder;        // the journal's folder; empty: none
    QSet<QString> noted;   // the folders noted in this run
};

Journal& journal() {
    static Journal* const j = new Journal;
    return *j;
}

// The note of `key` in the journal `in`: its name is the hash of the
// folder's path, which the note holds.
QString notePath(const QString& in, const QString& key) {
    return QDir(in).filePath(QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex()) + QStringLiteral(".folder"));
}

}  // namespace

namespace file_layer {

QString folderKey(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

// Notes `folder` in the journal before a named temporary file is made there,
// so that a kill from then on finds the note at the next start. The note is
// not synced: no save waits for the disk twice (nor the deck copy's start on
// a Documents folder without unnamed files), and a power loss that takes an
// unsynced note may take the unsynced temporary file's name with it. A note
// that cannot be made does not stop the save (the first save into the folder
// in a later run still takes the file away).
void noteFolder(const QString& folder) {
    Journal& j = journal();
    const QString key = folderKey(folder);
    const std::lock_guard<std::mutex> hold(j.lock);
    if (j.folder.isEmpty() || j.noted.contains(key) || folderKey(QFileInfo(j.folder).absolutePath()) == key ||
        folderKey(j.folder) == key)
        return;
    j.noted.insert(key);
    // The journal's own folder only: a settings folder that is gone is not
    // made again here.
    if (::mkdir(nativePath(j.folder).constData(), 0700) != 0 && errno != EEXIST)
        return;
    const QByteArray note = nativePath(notePath(j.folder, key));
    const int fd = ::open(note.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray text = key.toUtf8();
    WriteAll(fd, text.constData(), text.size());
    ::close(fd);
}

// The folder `key` holds none of the writer's files any more: its note goes,
// unless a save of this run noted it (its file may be in the making).
void dropNote(const QString& key) {
    Journal& j = journal();
    const std::lock_guard<std::mutex> hold(j.lock);
    if (j.folder.isEmpty() || j.noted.contains(key))
        return;
    ::unlink(nativePath(notePath(j.folder, key)).constData());
}

}  // namespace file_layer

using namespace file_layer;

QString SetSaveJournal(const QString& journalFolder) {
    Journal& j = journal();
    const std::lock_guard<std::mutex> hold(j.lock);
    QString before = std::exchange(j.folder, journalFolder.isEmpty() ? QString() : folderKey(journalFolder));
    j.noted.clear();
    return before;
}

QStringList JournalledFolders() {
    QString in;
    {
        Journal& j = journal();
        const std::lock_guard<std::mutex> hold(j.lock);
        in = j.folder;
    }
    QStringList folders;
    if (in.isEmpty())
        return folders;
    for (const QString& name : QDir(in).entryList({QStringLiteral("*.folder")}, QDir::Files | QDir::Hidden)) {
        QFile note(QDir(in).filePath(name));
        if (!note.open(QIODevice::ReadOnly))
            continue;
        // A note is one absolute path; one cut short by a kill names no
        // folder that a sweep could harm (only the writer's own files go).
        const QString folder = QString::fromUtf8(note.read(4096));
        if (QDir::isAbsolutePath(folder) && !folder.contains(QChar(0)) && !folders.contains(folder))
            folders << folder;
    }
    return folders;
}

}  // namespace framework
