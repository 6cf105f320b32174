#include "framework/save_journal.h"

#include "framework/file_layer_detail.h"
#include "framework/write_all.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace framework {

namespace {

using file_layer::nativePath;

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

// The most a note holds: a folder's path and its volume's, each at most the
// system's longest path, and the NUL between them.
constexpr qsizetype kNoteBytes = 2 * 4096 + 1;

// What a note says: the folder's path and, after a NUL, the root of the
// volume the folder was on when it was noted (a note of an earlier build
// holds the folder alone). A NUL is the one byte no path holds.
struct Note {
    QString folder;
    QString volume;  // empty: not known
};

// The note in the file `path`; an empty folder where it names none (a note
// cut short by a kill names no folder that a sweep could harm: only the
// writer's own files go).
Note readNote(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(kNoteBytes);
    const qsizetype nul = bytes.indexOf('\0');
    Note note;
    note.folder = QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
    if (!QDir::isAbsolutePath(note.folder))
        return {};
    if (nul >= 0) {
        const QString volume = QString::fromUtf8(bytes.mid(nul + 1));
        if (QDir::isAbsolutePath(volume) && !volume.contains(QChar(0)))
            note.volume = volume;
    }
    return note;
}

// The root of the volume that holds the folder `key`: the highest folder on
// its way up that lies on the folder's own device. Empty when the folder
// cannot be looked at.
QString volumeRoot(const QString& key) {
    struct stat folder {};
    if (::stat(nativePath(key).constData(), &folder) != 0)
        return {};
    QString root = key;
    for (;;) {
        const QString up = QFileInfo(root).path();
        struct stat above {};
        if (up == root || ::stat(nativePath(up).constData(), &above) != 0 || above.st_dev != folder.st_dev)
            return root;
        root = up;
    }
}

// True while a volume is mounted at `root`: the folder is there, and it is
// the system's root or lies on another device than the folder above it. A
// removable disk taken out leaves no folder there (the desktop removes its
// mount point) or a plain folder of the volume above.
bool volumeIn(const QString& root) {
    struct stat at {}, above {};
    if (::stat(nativePath(root).constData(), &at) != 0)
        return false;
    const QString up = QFileInfo(root).path();
    if (up == root)
        return true;
    return ::stat(nativePath(up).constData(), &above) == 0 && (above.st_dev != at.st_dev || above.st_ino == at.st_ino);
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
// in a later run still takes the file away). The note holds the root of the
// folder's volume too, so that a later start tells a folder removed from a
// disk that is there from one on a disk taken out (dropNoteOfMissingFolder);
// it is looked up outside the journal's lock, which the other writers share.
void noteFolder(const QString& folder) {
    Journal& j = journal();
    const QString key = folderKey(folder);
    {
        const std::lock_guard<std::mutex> hold(j.lock);
        if (j.folder.isEmpty() || j.noted.contains(key) || folderKey(QFileInfo(j.folder).absolutePath()) == key ||
            folderKey(j.folder) == key)
            return;
        j.noted.insert(key);
    }
    const QString volume = volumeRoot(key);
    const std::lock_guard<std::mutex> hold(j.lock);
    if (j.folder.isEmpty())
        return;
    // The journal's own folder only: a settings folder that is gone is not
    // made again here.
    if (::mkdir(nativePath(j.folder).constData(), 0700) != 0 && errno != EEXIST)
        return;
    const QByteArray note = nativePath(notePath(j.folder, key));
    const int fd = ::open(note.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    QByteArray text = key.toUtf8();
    if (!volume.isEmpty())
        text += '\0' + volume.toUtf8();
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

// The folder `key` is not there. Its note stays only while the volume it was
// on may be out (a stick taken out, a disk not mounted): the root its note
// names is not there, or is no mount point any more. On a volume that is in
// (the system's own disk, a disk back in its place) the folder was removed,
// and with it whatever a killed save left there: the note goes, so that no
// start looks for that folder again. A note of an earlier build names no
// volume: its folder is taken as removed. One unlink a note, nothing written
// or synced, so that a start with thousands of such notes drops them all at
// once. The note is read and the volume looked at outside the journal's lock.
void dropNoteOfMissingFolder(const QString& key) {
    Journal& j = journal();
    QString note;
    {
        const std::lock_guard<std::mutex> hold(j.lock);
        if (j.folder.isEmpty() || j.noted.contains(key))
            return;
        note = notePath(j.folder, key);
    }
    const Note read = readNote(note);
    if (read.folder.isEmpty() || folderKey(read.folder) != key || (!read.volume.isEmpty() && !volumeIn(read.volume)))
        return;
    dropNote(key);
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
    QSet<QString> given;
    for (const QString& name : QDir(in).entryList({QStringLiteral("*.folder")}, QDir::Files | QDir::Hidden)) {
        const QString folder = readNote(QDir(in).filePath(name)).folder;
        if (!folder.isEmpty() && !given.contains(folder)) {
            given.insert(folder);
            folders << folder;
        }
    }
    return folders;
}

}  // namespace framework
