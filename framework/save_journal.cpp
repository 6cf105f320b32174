#include "framework/save_journal.h"

#include "framework/file_layer_detail.h"
#include "framework/write_all.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <mutex>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace framework {

namespace {

using file_layer::nativePath;

// What one listing of the journal found of the runs that have ended, for
// the sweeps of this run. It holds for the whole run: a run that has ended
// never comes back, and one that starts later is not in it, so that nothing
// of a live run is ever taken for a leftover.
struct Ended {
    bool read = false;
    QString in;                          // the journal it was read from
    QSet<QString> marks;                 // the runs that have ended
    QHash<QString, int> notesLeft;       // by mark: the run's notes not yet dropped
    QHash<QString, QStringList> notedBy; // by folder's hash: the ended runs that noted it
    QSet<QString> earlierHashes;         // the folders' hashes of earlier builds' notes
    QStringList notes;                   // the names of the notes a start sweeps
};

// The journal's state, shared by the writer threads and the start-up's
// sweep. Never destroyed: a sweep left in a folder that does not answer may
// come back to it as the program ends.
struct Journal {
    std::mutex lock;
    QString folder;        // the journal's folder; empty: none
    QSet<QString> noted;   // the folders noted in this run
    QString mark;          // the run's mark, in its temporary names
    int runFile = -1;      // the run's own file, locked while the run lives
    std::mutex sweeping;   // `ended`: the sweeps' own
    Ended ended;
};

Journal& journal() {
    static Journal* const j = [] {
        auto* made = new Journal;
        made->mark = file_layer::randomLetters(file_layer::kMarkLetters);
        return made;
    }();
    return *j;
}

QString hashOf(const QString& key) {
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
}

constexpr qsizetype kHashLetters = 40;
const QString kNoteEnd = QStringLiteral(".folder");
const QString kRunEnd = QStringLiteral(".run");

// A run's own file in the journal `in`: "<mark>.run".
QString runPath(const QString& in, const QString& mark) { return QDir(in).filePath(mark + kRunEnd); }

// A run's note of the folder whose hash is `hash`: "<mark>.<hash>.folder".
QString runNotePath(const QString& in, const QString& mark, const QString& hash) {
    return QDir(in).filePath(mark + u'.' + hash + kNoteEnd);
}

// An earlier build's note of that folder: "<hash>.folder".
QString earlierNotePath(const QString& in, const QString& hash) { return QDir(in).filePath(hash + kNoteEnd); }

bool isMark(QStringView s) {
    if (s.size() != file_layer::kMarkLetters)
        return false;
    for (const QChar c : s)
        if (c.unicode() >= 0x80 || !c.isLetterOrNumber())
            return false;
    return true;
}

bool isHash(QStringView s) {
    if (s.size() != kHashLetters)
        return false;
    for (const QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

// The most a note holds: a folder's path and its volume's, each at most the
// system's longest path, and the NUL between them.
constexpr qsizetype kNoteBytes = 2 * 4096 + 1;

// What a note says: the folder's path and, after a NUL, the root of the
// volume the folder was on when it was noted (a note of an earlier build
// may hold the folder alone). A NUL is the one byte no path holds.
struct Note {
    QString folder;
    QString volume;  // empty: not known
};

// The note in the file `path`; an empty folder where it names none (a note
// cut short by a kill names no folder that a sweep could harm: only files
// the journal records go).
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

// True when the run `mark` of the journal `in` has ended: its file is not
// there (its notes outlived it), or no one holds it locked. A file that
// cannot be looked at is a live run's, so that nothing of it goes.
bool runEnded(const QString& in, const QString& mark) {
    const int fd = ::open(nativePath(runPath(in, mark)).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    const bool ended = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return ended;
}

// Lists the journal once for the sweeps of this run (the journal's
// `sweeping` lock held): the runs that have ended and their notes, and the
// notes of earlier builds. An ended run that has no note left loses its
// file here.
Ended readEnded(Journal& j) {
    Ended e;
    e.read = true;
    QString own;
    {
        const std::lock_guard<std::mutex> hold(j.lock);
        e.in = j.folder;
        own = j.mark;
    }
    if (e.in.isEmpty())
        return e;
    DIR* d = ::opendir(nativePath(e.in).constData());
    if (!d)
        return e;
    QSet<QString> runs;
    QHash<QString, QStringList> notesOf;  // by mark: the hashes of its notes
    QStringList earlier;
    while (const dirent* entry = ::readdir(d)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name.endsWith(kRunEnd) && isMark(QStringView(name).first(name.size() - kRunEnd.size()))) {
            runs.insert(name.first(file_layer::kMarkLetters));
        } else if (name.endsWith(kNoteEnd)) {
            const QStringView stem = QStringView(name).first(name.size() - kNoteEnd.size());
            if (stem.size() == file_layer::kMarkLetters + 1 + kHashLetters && stem[file_layer::kMarkLetters] == u'.' &&
                isMark(stem.first(file_layer::kMarkLetters)) && isHash(stem.last(kHashLetters))) {
                const QString mark = stem.first(file_layer::kMarkLetters).toString();
                runs.insert(mark);
                notesOf[mark] << stem.last(kHashLetters).toString();
            } else {
                // An earlier build's note, named by its folder's hash; a
                // note of any other name is read as one too.
                earlier << name;
                if (isHash(stem))
                    e.earlierHashes.insert(stem.toString());
            }
        }
    }
    ::closedir(d);
    for (const QString& mark : runs) {
        if (mark == own || !runEnded(e.in, mark))
            continue;
        const QStringList hashes = notesOf.value(mark);
        if (hashes.isEmpty()) {
            ::unlink(nativePath(runPath(e.in, mark)).constData());
            continue;
        }
        e.marks.insert(mark);
        e.notesLeft.insert(mark, int(hashes.size()));
        for (const QString& hash : hashes) {
            e.notedBy[hash] << mark;
            e.notes << mark + u'.' + hash + kNoteEnd;
        }
    }
    e.notes << earlier;
    return e;
}

// The record of the ended runs, read at its first use in the run.
Ended& ended(Journal& j) {
    if (!j.ended.read)
        j.ended = readEnded(j);
    return j.ended;
}

// Drops the note of `key` (hash `hash`) of the ended run `mark`, and the
// run's own file with its last note.
void dropRunNote(Ended& e, const QString& mark, const QString& hash) {
    ::unlink(nativePath(runNotePath(e.in, mark, hash)).constData());
    e.notedBy[hash].removeAll(mark);
    if (e.notedBy[hash].isEmpty())
        e.notedBy.remove(hash);
    if (--e.notesLeft[mark] <= 0) {
        e.notesLeft.remove(mark);
        ::unlink(nativePath(runPath(e.in, mark)).constData());
    }
}

// True when the note at `path` of the folder `key`, which is not there, may
// go: the volume it names is in (the folder was removed), or it names none.
bool missingForGood(const QString& path, const QString& key) {
    const Note read = readNote(path);
    return !read.folder.isEmpty() && file_layer::folderKey(read.folder) == key &&
           (read.volume.isEmpty() || volumeIn(read.volume));
}

}  // namespace

namespace file_layer {

QString folderKey(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

QString runMark() {
    Journal& j = journal();
    const std::lock_guard<std::mutex> hold(j.lock);
    return j.mark;
}

// Notes `folder` in the journal before a named temporary file is made there,
// so that a kill from then on finds the note at the next start. The first
// note of a run makes the run's own file in the journal, which the run holds
// locked until it ends: a start that finds it locked takes nothing of the
// run's, and one that finds it free sweeps the folders of the run's notes
// for names of the run's mark. The note is not synced: no save waits for the
// disk twice (nor the deck copy's start on a Documents folder without
// unnamed files), and a power loss that takes an unsynced note may take the
// unsynced temporary file's name with it. A note that cannot be made does
// not stop the save (its file, should a kill leave it, stays). The note
// holds the root of the folder's volume too, so that a later start tells a
// folder removed from a disk that is there from one on a disk taken out; it
// is looked up outside the journal's lock, which the other writers share.
void noteFolder(const QString& folder) {
    Journal& j = journal();
    const QString key = folderKey(folder);
    {
        const std::lock_guard<std::mutex> hold(j.lock);
        if (j.folder.isEmpty() || j.noted.contains(key))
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
    // The run's file, locked under its name: a sweep that took it, in the
    // moment before the lock, for the file of a run that ended with no note
    // left has removed it, and it is made again.
    const QByteArray run = nativePath(runPath(j.folder, j.mark));
    for (int attempt = 0; attempt < 2 && j.runFile < 0; ++attempt) {
        const int fd = ::open(run.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        struct stat opened {}, named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && ::lstat(run.constData(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
            j.runFile = fd;
        else
            ::close(fd);
    }
    if (j.runFile < 0)
        return;
    const QByteArray note = nativePath(runNotePath(j.folder, j.mark, hashOf(key)));
    const int fd = ::open(note.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    QByteArray text = key.toUtf8();
    if (!volume.isEmpty())
        text += '\0' + volume.toUtf8();
    WriteAll(fd, text.constData(), text.size());
    ::close(fd);
}

}  // namespace file_layer

using namespace file_layer;

QString SetSaveJournal(const QString& journalFolder) {
    Journal& j = journal();
    QString before;
    {
        const std::lock_guard<std::mutex> hold(j.lock);
        before = std::exchange(j.folder, journalFolder.isEmpty() ? QString() : folderKey(journalFolder));
        j.noted.clear();
        // A new run: the one before has ended.
        if (j.runFile >= 0)
            ::close(std::exchange(j.runFile, -1));
        j.mark = randomLetters(kMarkLetters);
    }
    const std::lock_guard<std::mutex> hold(j.sweeping);
    j.ended = Ended();
    return before;
}

QStringList JournalledFolders() {
    Journal& j = journal();
    QString in;
    QStringList notes;
    {
        const std::lock_guard<std::mutex> hold(j.sweeping);
        const Ended& e = ended(j);
        in = e.in;
        notes = e.notes;
    }
    QStringList folders;
    QSet<QString> given;
    for (const QString& name : notes) {
        const QString folder = readNote(QDir(in).filePath(name)).folder;
        if (!folder.isEmpty() && !given.contains(folder)) {
            given.insert(folder);
            folders << folder;
        }
    }
    return folders;
}

namespace file_layer {

RecordedLeftovers recordedIn(const QString& key) {
    Journal& j = journal();
    const std::lock_guard<std::mutex> hold(j.sweeping);
    const Ended& e = ended(j);
    RecordedLeftovers r;
    if (e.in.isEmpty())
        return r;
    const QString hash = hashOf(key);
    r.marks = e.marks;
    r.notedBy = e.notedBy.value(hash);
    // The settings folder, the journal's own, was swept of the earlier
    // builds' names at every start of theirs.
    r.earlier = e.earlierHashes.contains(hash) || folderKey(QFileInfo(e.in).absolutePath()) == key;
    return r;
}

void sweptClean(const QString& key, const QStringList& clean, bool earlierClean) {
    Journal& j = journal();
    const std::lock_guard<std::mutex> hold(j.sweeping);
    Ended& e = ended(j);
    const QString hash = hashOf(key);
    for (const QString& mark : clean)
        if (e.notedBy.value(hash).contains(mark))
            dropRunNote(e, mark, hash);
    if (earlierClean && e.earlierHashes.remove(hash))
        ::unlink(nativePath(earlierNotePath(e.in, hash)).constData());
}

// The folder `key` is not there. A note of it stays only while the volume
// it was on may be out (a stick taken out, a disk not mounted): the root its
// note names is not there, or is no mount point any more. On a volume that
// is in (the system's own disk, a disk back in its place) the folder was
// removed, and with it whatever a killed save left there: the note goes, so
// that no start looks for that folder again. A note of an earlier build that
// names no volume: its folder is taken as removed. One unlink a note,
// nothing written or synced, so that a start with thousands of such notes
// drops them all at once.
void sweptMissing(const QString& key) {
    Journal& j = journal();
    const std::lock_guard<std::mutex> hold(j.sweeping);
    Ended& e = ended(j);
    if (e.in.isEmpty())
        return;
    const QString hash = hashOf(key);
    for (const QString& mark : e.notedBy.value(hash))
        if (missingForGood(runNotePath(e.in, mark, hash), key))
            dropRunNote(e, mark, hash);
    if (e.earlierHashes.contains(hash) && missingForGood(earlierNotePath(e.in, hash), key)) {
        e.earlierHashes.remove(hash);
        ::unlink(nativePath(earlierNotePath(e.in, hash)).constData());
    }
}

}  // namespace file_layer

}  // namespace framework
