#include "framework/text_file.h"

#include "framework/detached_count.h"
#include "framework/whole_files_batch.h"
#include "framework/write_all.h"

#include "platform/seam.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace framework {

namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252 (0 where undefined).
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Every line end ("\r\n", a lone "\r" or "\n") made the one asked for, in
// one pass over the text: a search-and-replace per kind of line end moves the
// rest of the text at each batch of matches, which grows with the square of
// a long text's lines. A text whose line ends are already the ones asked for
// is returned as it is, without a copy.
QString normaliseLineEnds(const QString& text, LineEnding ending) {
    if (ending == LineEnding::AsIs)
        return text;
    const QStringView end = ending == LineEnding::CRLF ? QStringView(u"\r\n") : QStringView(u"\n");
    const qsizetype n = text.size();
    const QChar* c = text.constData();
    const auto lineEndAt = [&](qsizetype i) { return c[i] == u'\r' || c[i] == u'\n'; };
    // The length of the line end at `i` as it stands.
    const auto lengthAt = [&](qsizetype i) -> qsizetype {
        return c[i] == u'\r' && i + 1 < n && c[i + 1] == u'\n' ? 2 : 1;
    };
    qsizetype first = 0;  // the first line end that is not the one asked for
    for (; first < n; ++first) {
        if (!lineEndAt(first))
            continue;
        const qsizetype len = lengthAt(first);
        if (len != end.size() || (len == 1 && c[first] != u'\n'))
            break;
        first += len - 1;
    }
    if (first == n)
        return text;
    QString out;
    out.reserve(n + n / 16);
    out.append(QStringView(c, first));
    qsizetype run = first;  // the start of the text not yet copied
    for (qsizetype i = first; i < n; ++i) {
        if (!lineEndAt(i))
            continue;
        out.append(QStringView(c + run, i - run));
        out.append(end);
        i += lengthAt(i) - 1;
        run = i + 1;
    }
    out.append(QStringView(c + run, n - run));
    return out;
}

QFileDevice::FileError kindOf(int error) {
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? QFileDevice::ResourceError
                                                                : QFileDevice::WriteError;
}

// Waits until the bytes written through `fd` are on the disk; a full disk
// or a failing device can show only here. 0, or the system's error number.
int syncData(int fd) {
    int rc;
    do
        rc = ::fdatasync(fd);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

class NoFailures final : public FileWriteSeam {
public:
    int At(SaveStep, const QString&) override { return 0; }
};

class SystemUnnamedFiles final : public UnnamedFiles {
public:
    bool Made(const QString&) override { return true; }
};

int seamAt(SaveStep step, const QString& path) { return platform::Seam<FileWriteSeam>::get().At(step, path); }

// The temporary file names of the writer carry its own prefix and suffix,
// which no other program makes: ".tessara~<name>~.saving", or
// ".tessara~<name>~XXXXXXXX.saving" while another save writes the first, the
// target's name cut to leave room in the file system's 255 bytes.
const QString kTemporaryStart = QStringLiteral(".tessara~");
const QString kTemporaryEnd = QStringLiteral(".saving");
constexpr int kRandomLetters = 8;

QString temporaryPrefix(const QString& name) {
    QString cut = name;
    while (cut.toUtf8().size() > 200)
        cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
    return kTemporaryStart + cut + u'~';
}

QString randomLetters() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    for (int i = 0; i < kRandomLetters; ++i)
        out += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return out;
}

// The file a save of `path` replaces: a link's final target (a dangling
// link's too), else the path itself.
QString replacedFile(const QString& path) {
    QFileInfo info(path);
    for (int hops = 0; hops < 40 && info.isSymLink(); ++hops) {
        const QString target = info.symLinkTarget();
        if (target.isEmpty())
            break;
        info = QFileInfo(target);
    }
    return info.absoluteFilePath();
}

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

int closeFile(int fd) { return ::close(fd) == 0 || errno == EINTR ? 0 : errno; }

}  // namespace

// Never destroyed: a sync aside may still ask for them as the program ends.
FileWriteSeam& FileWriteSeam::defaultBinding() {
    static NoFailures* const none = new NoFailures;
    return *none;
}

UnnamedFiles& UnnamedFiles::defaultBinding() {
    static SystemUnnamedFiles* const system = new SystemUnnamedFiles;
    return *system;
}

QString SystemReason(int error) { return qt_error_string(error); }

QString RandomSaveTemporaryName(const QString& name) { return temporaryPrefix(name) + randomLetters() + kTemporaryEnd; }

bool IsSaveTemporaryName(const QString& name) {
    if (!name.startsWith(kTemporaryStart) || !name.endsWith(kTemporaryEnd))
        return false;
    // ".tessara~<name>~.saving", or ".tessara~<name>~XXXXXXXX.saving" beside
    // a save in progress; the name is never empty.
    const qsizetype start = kTemporaryStart.size();
    const qsizetype end = name.size() - kTemporaryEnd.size();
    if (end >= start + 2 && name[end - 1] == u'~')
        return true;
    const qsizetype tilde = end - kRandomLetters - 1;
    if (tilde < start + 1 || name[tilde] != u'~')
        return false;
    for (qsizetype i = tilde + 1; i < end; ++i)
        if (name[i].unicode() >= 0x80 || !name[i].isLetterOrNumber())
            return false;
    return true;
}

namespace {

// Removes the temporary file `p` when a killed save left it: a regular file
// of this user that no live save holds locked, whatever its size or age. A
// save that has made its file and not yet taken its lock finds, once it has
// the lock, that its file is gone, and makes another (see writeWhole). True
// when it was removed.
bool removeIfLeft(const QByteArray& p) {
    const int fd = ::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(p.constData(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        removed = ::unlink(p.constData()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

namespace {

// ---- the save journal ----------------------------------------------------------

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

QString folderKey(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

// The note of `key` in the journal `in`: its name is the hash of the
// folder's path, which the note holds.
QString notePath(const QString& in, const QString& key) {
    return QDir(in).filePath(QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex()) + QStringLiteral(".folder"));
}

int syncFolder(const QString& folder) {
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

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

// True when `folder` is a folder whose names can be read: a folder that is
// not there (a stick taken out) or that may not be read keeps its note.
bool listable(const QString& folder) {
    DIR* d = ::opendir(nativePath(folder).constData());
    if (!d)
        return false;
    ::closedir(d);
    return true;
}

}  // namespace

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

void RemoveLeftTemporaries(const QString& folder) {
    if (!listable(folder))
        return;
    const QStringList names =
        QDir(folder).entryList({kTemporaryStart + u'*' + kTemporaryEnd}, QDir::Files | QDir::Hidden | QDir::System);
    bool left = false;
    for (const QString& name : names)
        if (IsSaveTemporaryName(name) && !removeIfLeft(nativePath(QDir(folder).filePath(name))))
            left = true;
    if (!left)
        dropNote(folderKey(folder));
}

namespace {

// The first save into a folder in a run takes away what killed saves left
// there; later saves into it do not scan it again (an export of thousands
// of files would rescan the folder each time). Saves run on more than one
// thread (the exit's preferences save has its own).
void sweepFolderOnce(const QString& folder) {
    static std::mutex lock;
    static QSet<QString> swept;
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (swept.contains(folder))
            return;
        swept.insert(folder);
    }
    RemoveLeftTemporaries(folder);
}

}  // namespace

bool IsNotARegularFile(const QString& path) {
    const QFileInfo info(path);  // follows links
    return info.exists() && !info.isFile();
}

namespace {

int writeAll(int fd, const char* data, qsizetype size) { return WriteAll(fd, data, size); }

// An unnamed file in `folder`, locked, for a whole-file write (O_TMPFILE);
// -1 where the file system or the system makes none, or where it could not
// be given a name at the end (no /proc).
int openUnnamed(const QString& folder) {
    static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
    if (!linkable || !platform::Seam<UnnamedFiles>::get().Made(folder))
        return -1;
    const int fd = ::open(nativePath(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::flock(fd, LOCK_EX);  // a sweep leaves its name alone, once it has one
    return fd;
}

// Gives the whole unnamed file `fd` a temporary name beside the target (the
// prefix and random letters), the moment before it is renamed over it: 0
// with the name in `temporary`, or the system's error number.
int linkUnnamed(int fd, const QByteArray& prefix, QByteArray& temporary) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = prefix + (attempt == 0 ? QByteArray() : randomLetters().toLatin1()) +
                                nativePath(kTemporaryEnd);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            temporary = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// The whole-file write of `path`, whose bytes `body` writes to the
// temporary file (0, or the error number of its failure). With `keep` it
// stops once every byte is in the temporary file, which stays open and
// locked in `keep` for a batch's one sync and rename
// (WholeFilesBatch::Commit).
// The syncs that WriteFileWholeSyncedAside runs on threads of their own.
// Never destroyed: a sync may end as the program ends.
DetachedCount& asideSyncs() {
    static DetachedCount* const syncs = new DetachedCount;
    return *syncs;
}

// Syncs the file `fd`, now under its name `path`, and its folder on a thread
// that is never joined, then closes it. A failed sync is not told: the file
// is in place, and should its bytes be lost its reader finds it missing or
// damaged and makes it again. The thread touches nothing that the program's
// end destroys.
void syncAside(int fd, const QString& path, const QString& folder) {
    DetachedCount& syncs = asideSyncs();
    syncs.Begin();
    FileWriteSeam& seam = platform::Seam<FileWriteSeam>::get();
    std::thread([fd, path, folder, &seam, &syncs] {
        if (seam.At(SaveStep::Sync, path) == 0 && syncData(fd) == 0)
            syncFolder(folder);
        ::close(fd);
        syncs.End();
    }).detach();
}

enum class Sync { BeforeRename, Aside };

bool writeWhole(const QString& path, const std::function<int(int fd)>& body, WriteFailure* failure,
                WholeFilesBatch::KeptFile* keep, const std::function<bool()>& beforeRename = {},
                Sync sync = Sync::BeforeRename) {
    auto fail = [failure](SaveStep step, int error, const QString& reason = QString()) {
        if (failure)
            *failure = {reason.isEmpty() ? qt_error_string(error) : reason,
                        step == SaveStep::Open || step == SaveStep::Check ? QFileDevice::OpenError
                        : step == SaveStep::Rename                        ? QFileDevice::RenameError
                                                                          : kindOf(error),
                        error, step};
        return false;
    };
    if (IsNotARegularFile(path))
        return fail(SaveStep::Open, EISDIR, QStringLiteral("%1 is not a file.").arg(QDir::toNativeSeparators(path)));
    const QString target = replacedFile(path);
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    // A file that may not be written is not replaced either: the check's
    // refusal, which the save roads tell as their writability test's.
    if (targetInfo.exists()) {
        if (const int injected = seamAt(SaveStep::Check, path))
            return fail(SaveStep::Check, injected);
        if (::access(nativePath(target).constData(), W_OK) != 0)
            return fail(SaveStep::Check, errno);
    }

    // The temporary file: an unnamed file in the target's folder where the
    // file system makes one, linked under a temporary name only once it is
    // whole, just before the rename, so that a kill while it fills leaves
    // nothing in the folder. Elsewhere the target's own temporary name,
    // which a killed save of the target may have left and which is then
    // taken away; a random one beside it while another save writes there.
    // Never a file or link that is there.
    sweepFolderOnce(folder);
    const QString prefix = QDir(folder).filePath(temporaryPrefix(targetInfo.fileName()));
    QByteArray temporary;  // empty while the file has no name
    if (const int injected = seamAt(SaveStep::Open, path))
        return fail(SaveStep::Open, injected);
    int fd = openUnnamed(folder);
    if (fd < 0) {
        // A file with a name: should a kill leave it, the next start sweeps
        // its folder, which the journal notes first.
        noteFolder(folder);
        temporary = nativePath(prefix + kTemporaryEnd);
    }
    // Each file made is locked at once and held until the rename, so that
    // no other save takes it for a leftover; one that a sweep removed in the
    // moment before the lock is no longer under its name, and another is
    // made.
    const auto lockedUnderItsName = [&temporary](int made) {
        ::flock(made, LOCK_EX);
        struct stat opened {}, named {};
        if (::fstat(made, &opened) == 0 && ::lstat(temporary.constData(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
            return made;
        ::close(made);
        return -1;
    };
    for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(SaveStep::Open, errno);
        if (fd >= 0)
            fd = lockedUnderItsName(fd);
        else if (!removeIfLeft(temporary))
            break;
    }
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = nativePath(prefix + randomLetters() + kTemporaryEnd);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(SaveStep::Open, errno);
        if (fd >= 0)
            fd = lockedUnderItsName(fd);
    }
    if (fd < 0)
        return fail(SaveStep::Open, EEXIST);
    auto abandon = [&](SaveStep step, int error) {
        ::close(fd);
        if (!temporary.isEmpty())
            ::unlink(temporary.constData());
        return fail(step, error);
    };
    // An existing file keeps its mode, and its owner and group where the
    // system allows it.
    struct stat old {};
    if (::stat(nativePath(target).constData(), &old) == 0) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, -1, old.st_gid) != 0) {
            // Another user's file keeps its mode; its owner becomes ours.
        }
        ::fchmod(fd, old.st_mode & 07777);
    }

    if (const int injected = seamAt(SaveStep::Write, path))
        return abandon(SaveStep::Write, injected);
    if (const int error = body(fd))
        return abandon(SaveStep::Write, error);
    if (const int injected = seamAt(SaveStep::AfterWrite, path))
        return abandon(SaveStep::Write, injected);
    if (keep) {
        *keep = {path, temporary, nativePath(target), fd, nativePath(prefix)};
        return true;
    }
    if (sync == Sync::BeforeRename) {
        const int syncError = seamAt(SaveStep::Sync, path);
        if (const int why = syncError ? syncError : syncData(fd))
            return abandon(SaveStep::Sync, why);
        if (const int injected = seamAt(SaveStep::AfterSync, path))
            return abandon(SaveStep::Sync, injected);
    }
    if (const int injected = seamAt(SaveStep::BeforeRename, path))
        return abandon(SaveStep::Rename, injected);
    if (beforeRename && !beforeRename())
        return abandon(SaveStep::Rename, ECANCELED);
    const int renameError = seamAt(SaveStep::Rename, path);
    if (renameError)
        return abandon(SaveStep::Rename, renameError);
    if (temporary.isEmpty())
        if (const int error = linkUnnamed(fd, nativePath(prefix), temporary))
            return abandon(SaveStep::Rename, error);
    if (::rename(temporary.constData(), nativePath(target).constData()) != 0)
        return abandon(SaveStep::Rename, errno);
    if (sync == Sync::Aside)
        syncAside(fd, path, folder);
    else
        closeFile(fd);
    return true;
}

class SyncFs final : public FileSystemSync {
public:
    int Sync(int fd) override {
        int rc;
        do
            rc = ::syncfs(fd);
        while (rc != 0 && errno == EINTR);
        return rc == 0 ? 0 : errno;
    }
};

// Waits until everything written to the file system that `fd` is on is on
// the disk. 0, or the system's error number.
int syncFileSystem(int fd) { return platform::Seam<FileSystemSync>::get().Sync(fd); }

}  // namespace

FileSystemSync& FileSystemSync::defaultBinding() {
    static SyncFs sync;
    return sync;
}

namespace {

std::function<int(int)> writingBytes(const QByteArray& bytes) {
    return [&bytes](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); };
}

}  // namespace

bool WriteFileWhole(const QString& path, const QByteArray& bytes, WriteFailure* failure) {
    return writeWhole(path, writingBytes(bytes), failure, nullptr);
}

bool WriteFileWholeSyncedAside(const QString& path, const QByteArray& bytes, WriteFailure* failure) {
    return writeWhole(path, writingBytes(bytes), failure, nullptr, {}, Sync::Aside);
}

void WaitForAsideSyncs() { asideSyncs().WaitForNone(); }

bool WriteFileWholeFrom(const QString& path, const std::function<bool(const BytesSink&)>& produce,
                        WriteFailure* failure, const std::function<bool()>& beforeRename) {
    return writeWhole(
        path,
        [&produce](int fd) {
            int error = 0;
            const bool made = produce([fd, &error](QByteArrayView piece) {
                error = writeAll(fd, piece.data(), piece.size());
                return error == 0;
            });
            return error ? error : made ? 0 : EIO;
        },
        failure, nullptr, beforeRename);
}

// ---- many files, one sync ------------------------------------------------------

std::size_t WholeFilesBatch::MostKept() {
    // Each kept file holds a descriptor until the commit: a quarter of what
    // the process may open, within bounds.
    struct rlimit limit {};
    const rlim_t open = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? limit.rlim_cur : 1024;
    return std::clamp<rlim_t>(open / 4, 16, 4096);
}

WholeFilesBatch::WholeFilesBatch(std::size_t most) : most_(most) {}

WholeFilesBatch::~WholeFilesBatch() { abandon(0); }

void WholeFilesBatch::abandon(std::size_t from) {
    for (std::size_t i = from; i < kept_.size(); ++i) {
        ::close(kept_[i].fd);
        if (!kept_[i].temporary.isEmpty())
            ::unlink(kept_[i].temporary.constData());
    }
    kept_.resize(std::min(from, kept_.size()));
}

bool WholeFilesBatch::Add(const QString& path, const QByteArray& bytes, WriteFailure* failure) {
    KeptFile kept;
    if (!writeWhole(path, writingBytes(bytes), failure, &kept))
        return false;
    kept_.push_back(std::move(kept));
    return true;
}

bool WholeFilesBatch::Holds(const QString& path) const {
    const QByteArray target = nativePath(replacedFile(path));
    return std::any_of(kept_.begin(), kept_.end(), [&](const KeptFile& k) { return k.target == target; });
}

bool WholeFilesBatch::Commit(WriteFailure* failure, QString* failedPath, const std::function<bool()>& beforeRenames) {
    auto fail = [&](std::size_t at, std::size_t from, SaveStep step, int error) {
        if (failure)
            *failure = {qt_error_string(error), step == SaveStep::Rename ? QFileDevice::RenameError : kindOf(error),
                        error, step};
        if (failedPath)
            *failedPath = kept_[at].path;
        abandon(from);
        kept_.clear();
        return false;
    };
    // One sync of each file system the files are on: a full disk or a
    // failing device shows here, and then no file of the batch is written.
    std::vector<dev_t> synced;
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        if (const int injected = seamAt(SaveStep::Sync, kept_[i].path))
            return fail(i, 0, SaveStep::Sync, injected);
        struct stat st {};
        if (::fstat(kept_[i].fd, &st) != 0)
            return fail(i, 0, SaveStep::Sync, errno);
        if (std::find(synced.begin(), synced.end(), st.st_dev) != synced.end())
            continue;
        if (const int why = syncFileSystem(kept_[i].fd))
            return fail(i, 0, SaveStep::Sync, why);
        synced.push_back(st.st_dev);
    }
    if (!kept_.empty() && beforeRenames && !beforeRenames())
        return fail(0, 0, SaveStep::Rename, ECANCELED);
    // Then the renames, in the order the files came: a failure keeps the
    // files before it and writes none after it.
    for (std::size_t i = 0; i < kept_.size(); ++i) {
        const KeptFile& k = kept_[i];
        if (const int injected = seamAt(SaveStep::AfterSync, k.path))
            return fail(i, i, SaveStep::Sync, injected);
        int error = seamAt(SaveStep::BeforeRename, k.path);
        if (!error)
            error = seamAt(SaveStep::Rename, k.path);
        if (!error && k.temporary.isEmpty())
            error = linkUnnamed(k.fd, k.prefix, kept_[i].temporary);
        if (!error && ::rename(k.temporary.constData(), k.target.constData()) != 0)
            error = errno;
        if (error)
            return fail(i, i, SaveStep::Rename, error);
        closeFile(k.fd);
    }
    kept_.clear();
    return true;
}

QString KeepDamagedFile(const QString& path, bool move, QString* error, const QDateTime& when) {
    const QFileInfo info(path);
    const QString stamp = when.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QFile file(path);
    for (int n = 1; n <= 99; ++n) {
        const QString name = info.completeBaseName() + QStringLiteral(" (damaged ") + stamp +
                             (n > 1 ? u' ' + QString::number(n) : QString()) + u')' + suffix;
        const QString target = QDir(info.absolutePath()).filePath(name);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        // The copy or the new name is made in the folder as a save's
        // temporary file is: the seam's Open step fails it as the system
        // would (a read-only folder).
        if (const int injected = seamAt(SaveStep::Open, target)) {
            if (error)
                *error = qt_error_string(injected);
            return {};
        }
        // Neither rename nor copy replaces a file that appears meanwhile.
        if (move ? file.rename(target) : file.copy(target)) {
            if (!move) {
                QFile copy(target);
                if (copy.open(QIODevice::ReadOnly))
                    syncData(copy.handle());
            }
            return target;
        }
        if (QFileInfo::exists(target))
            continue;
        break;
    }
    if (error)
        *error = file.errorString();
    return {};
}

QByteArray ToWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char b = '?';
        for (size_t i = 0; i < kHigh.size(); ++i)
            if (kHigh[i] == u && u != 0) {
                b = static_cast<char>(0x80 + i);
                break;
            }
        out.append(b);
    }
    return out;
}

QString FromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t u = kHigh[b - 0x80];
            out.append(QChar(u ? u : 0xFFFD));
        } else {
            out.append(QChar(b));
        }
    }
    return out;
}

QByteArray EncodeText(const QString& text, const TextFileFormat& format) {
    const QString t = normaliseLineEnds(text, format.lineEnding);
    return format.encoding == TextEncoding::Utf8 ? t.toUtf8() : ToWindows1252(t);
}

bool WriteTextFile(const QString& path, const QString& text, const TextFileFormat& format,
                   WriteFailure* failure) {
    return WriteFileWhole(path, EncodeText(text, format), failure);
}

bool WriteTextFile(const QString& path, const QString& text, const TextFileFormat& format,
                   QString* error) {
    WriteFailure failure;
    if (WriteFileWhole(path, EncodeText(text, format), &failure))
        return true;
    if (error)
        *error = failure.reason;
    return false;
}

int WriteError(const QString& path) {
    if (const int injected = seamAt(SaveStep::Check, path))
        return injected;
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir())
            return EISDIR;
        if (!info.isFile())
            return EINVAL;
        return ::access(nativePath(info.absoluteFilePath()).constData(), W_OK) == 0 ? 0 : errno;
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return ENOENT;
    if (!folder.isDir())
        return ENOTDIR;
    return ::access(nativePath(folder.absoluteFilePath()).constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

bool IsWritable(const QString& path) { return WriteError(path) == 0; }

bool LeavesNoFileName(const QString& name) {
    for (const QChar c : name)
        if (c != u'.' && !c.isSpace())
            return false;
    return true;
}

bool PathLeavesNoFileName(const QString& path) { return LeavesNoFileName(QFileInfo(path).completeBaseName()); }

QString SanitizeFileName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const bool bad = c.unicode() < 0x20 || c.unicode() == 0x7F ||
                         QStringLiteral("\\/:*?\"<>|").contains(c);
        out.append(bad ? QLatin1Char('_') : c);
    }
    while (out.startsWith(QLatin1Char(' ')))
        out.remove(0, 1);
    static const QStringList reserved = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9")};
    // File systems count a name's bytes (255 at most): the name keeps at most
    // 200 characters and 240 bytes of UTF-8, room left for an extension. A
    // cut never splits a surrogate pair, and the trailing dots and blanks it
    // may bare go as well.
    for (;;) {
        while (out.size() > 200 || out.toUtf8().size() > 240)
            out.chop(out.size() >= 2 && out.back().isLowSurrogate() ? 2 : 1);
        while (!out.isEmpty() && (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' '))))
            out.chop(1);
        if (!reserved.contains(out.section(QLatin1Char('.'), 0, 0), Qt::CaseInsensitive))
            break;
        out.prepend(QLatin1Char('_'));
    }
    if (out.isEmpty())
        out = QStringLiteral("_");
    return out;
}

}  // namespace framework
