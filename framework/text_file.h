#pragma once
// Text files written whole or not at all: the text goes to a temporary file
// in the target's folder, which then replaces the target in one rename. A
// failure at any step leaves an existing file as it was.

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

namespace framework {

enum class TextEncoding { Utf8, Windows1252 };
enum class LineEnding { CRLF, LF, AsIs };

struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Utf8;  // UTF-8 is written without BOM
    LineEnding lineEnding = LineEnding::CRLF;
};

// The steps of a whole-file write, in their order. The failure seam below
// can make any of them fail, and stop the writer at any of them.
enum class SaveStep {
    Check,         // the writability test of a save road (WriteError)
    Open,          // the temporary file is created beside the target
    Write,         // the bytes go to the temporary file
    AfterWrite,    // every byte is written, none synced yet
    Sync,          // the bytes are synced to the disk
    AfterSync,     // the temporary file is whole on the disk
    BeforeRename,  // the last moment before the temporary replaces the target
    Rename,        // the temporary file replaces the target
};

// Why a whole-file write failed: the system's error number, its reason ("No
// space left on device", "Read-only file system", ...), Qt's kind of error and
// the step that failed.
struct WriteFailure {
    QString reason;
    QFileDevice::FileError kind = QFileDevice::NoError;
    int error = 0;
    SaveStep step = SaveStep::Open;
};

// The failure seam of the file layer: production fails nothing; a test makes
// a step fail with the error number of its choice (EACCES, EROFS, ENOSPC,
// ...), as the system would, or stops the writer at a step to kill it there.
class FileWriteSeam {
public:
    virtual ~FileWriteSeam() = default;
    // The error number `step` of a save of `path` fails with; 0 goes on.
    virtual int At(SaveStep step, const QString& path) = 0;
    static FileWriteSeam& defaultBinding();
};

// Whether a folder's file system makes unnamed files (O_TMPFILE), a seam:
// production lets the system say so at the open; a test refuses them under
// a folder, as vfat and exFAT, and many network shares, refuse them.
class UnnamedFiles {
public:
    virtual ~UnnamedFiles() = default;
    // False where no unnamed file is to be made in `folder`.
    virtual bool Made(const QString& folder) = 0;
    static UnnamedFiles& defaultBinding();
};

// The writer under every save of the program. Writes `bytes` to `path` whole
// or not at all: a temporary file in the target's folder is written, synced
// to the disk once and only then renamed over the target, so a failure or a
// kill at any point leaves the old file as it was. Where the file system
// makes unnamed files (O_TMPFILE), the temporary file has no name while it
// fills and is synced: it is linked under a temporary name only the moment
// before the rename, and a kill before that leaves nothing in the folder.
// Elsewhere it is a hidden file named with the writer's own prefix and
// suffix (".tessara~<name>~.saving", or ".tessara~<name>~XXXXXXXX.saving"
// while another save writes that one), locked while it is written. A failed write removes its temporary file; the first
// save into a folder in a run takes away the temporary files that killed
// saves left there (RemoveLeftTemporaries), and a save of the same file the
// one it finds in its way. A link is written through: the
// file it names is replaced and the link stays. An existing file keeps its
// permissions. A path that exists but is not a regular file (a folder, a
// named pipe, a device, or a link to one) is refused untouched.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, WriteFailure* failure = nullptr);

// Takes a piece of a file's bytes, in order; false once the write failed.
using BytesSink = std::function<bool(QByteArrayView)>;
// The same write with the bytes made as they are written, so that a large
// file is never held whole: `produce` hands them to the sink it is given,
// piece by piece. False from the sink ends it (the write failed); false from
// `produce` itself fails the write step too (EIO), and the target stays as
// it was.
// `beforeRename`, when given, runs once every byte is synced, just before
// the rename: false takes the temporary file away (ECANCELED at the Rename
// step) and leaves the target as it was.
bool WriteFileWholeFrom(const QString& path, const std::function<bool(const BytesSink&)>& produce,
                        WriteFailure* failure = nullptr, const std::function<bool()>& beforeRename = {});

// The same write for a file that the program makes again whenever it finds
// it missing or damaged (a copy of a file it ships): the temporary file is
// put in place under its name at once, whole, and its sync runs on a thread
// of its own, so that the caller never waits for the disk. A kill leaves the
// file whole or not there at all; a power loss before the sync may leave it
// empty or damaged, which its reader finds and mends.
bool WriteFileWholeSyncedAside(const QString& path, const QByteArray& bytes, WriteFailure* failure = nullptr);
// Waits until every sync begun by WriteFileWholeSyncedAside has ended (a
// test, before its seam goes away; the program never waits for one).
void WaitForAsideSyncs();

// Removes from `folder` the temporary files that killed saves left (see
// WriteFileWhole): only files of the writer's own names, of this user, that
// no save holds locked. Nothing else in the folder is touched. A folder
// left with none of them is no longer in the save journal (below), unless
// a save of this run noted it.
void RemoveLeftTemporaries(const QString& folder);

// The save journal: where no unnamed file can be made, a save notes its
// folder in the journal before its named temporary file is made there (once
// per folder and run), so that the next start sweeps that folder
// too (RemoveLeftTemporaries), whichever folder it was. The journal is a
// folder of small notes, one per folder, each holding the folder's path;
// a sweep that leaves the folder without the writer's files removes its
// note. Nothing is noted while no journal is set, nor for the journal's
// own folder, which the start sweeps anyway. Returns the journal set before.
QString SetSaveJournal(const QString& journalFolder);
// The folders the journal notes, as their notes hold them.
QStringList JournalledFolders();

// True when `name` is a temporary file name of WriteFileWhole.
bool IsSaveTemporaryName(const QString& name);
// A new temporary file name of WriteFileWhole for `name`, random letters in
// it (".tessara~<name>~XXXXXXXX.saving"): RemoveLeftTemporaries takes such a
// file away once no one holds it locked.
QString RandomSaveTemporaryName(const QString& name);

// True when something is at `path` that is not a regular file or a link to
// one: what WriteFileWhole refuses to replace.
bool IsNotARegularFile(const QString& path);

// Keeps a file that the program could not use beside it, as
// "<name> (damaged <date> <time>).<extension>" (a number added when that
// name is taken): a copy when `move` is false, the file itself renamed when
// true. The new path, or an empty text with the reason in `error`. The
// failure seam's Open step fails it as it fails a save's (the copy's path).
QString KeepDamagedFile(const QString& path, bool move, QString* error = nullptr,
                        const QDateTime& when = QDateTime::currentDateTime());

// Writes `text` to `path`, its line ends ("\r\n", "\r" or "\n") made the
// chosen ones. False, with `error` filled when given, when nothing was written.
bool WriteTextFile(const QString& path, const QString& text, const TextFileFormat& format = {},
                   QString* error = nullptr);
bool WriteTextFile(const QString& path, const QString& text, const TextFileFormat& format,
                   WriteFailure* failure);

// The bytes WriteTextFile would write.
QByteArray EncodeText(const QString& text, const TextFileFormat& format);

// Windows-1252 both ways; characters it cannot hold become "?".
QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(const QByteArray& bytes);

// Why `path` cannot be written, as the system says it: the error number of
// the writability test (EROFS for a read-only file system, EACCES without the
// permission, ENOENT without the folder, EISDIR for a folder, ...), 0 when it
// can: an existing file that is writable, or a new file in an existing,
// writable folder. The failure seam's Check step can fail it.
int WriteError(const QString& path);

// True when `path` can be written (WriteError gives 0).
bool IsWritable(const QString& path);

// The system's text of an error number ("No space left on device").
QString SystemReason(int error);

// A file name made from user text: characters no file system takes
// (\ / : * ? " < > | and control characters) become "_", trailing dots and
// blanks go, reserved device names get a leading "_", and an empty result
// becomes "_". At most 200 characters.
QString SanitizeFileName(const QString& name);

// True when `name` is no file name: nothing is left of it once the leading
// and trailing blanks and dots that SanitizeFileName drops are gone ("",
// "   ", ". ."). Every save refuses such a name with its not-saved message.
bool LeavesNoFileName(const QString& name);
// The same test for a chosen path: its file name without the extension.
bool PathLeavesNoFileName(const QString& path);

}  // namespace framework
