#pragma once
// Text files written whole or not at all: the text goes to a temporary file
// in the target's folder, which then replaces the target in one rename. A
// failure at any step leaves an existing file as it was.

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>

namespace framework {

enum class TextEncoding { Utf8, Windows1252 };
enum class LineEnding { CRLF, LF, AsIs };

struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Utf8;  // UTF-8 is written without BOM
    LineEnding lineEnding = LineEnding::CRLF;
};

// Why a whole-file write failed: the system's reason ("No space left on
// device", "Disk quota exceeded", ...) and Qt's kind of error.
struct WriteFailure {
    QString reason;
    QFileDevice::FileError kind = QFileDevice::NoError;
};

// The writer under every save of the program. Writes `bytes` to `path` whole
// or not at all: an anonymous temporary file in the target's folder is
// written through its one descriptor, synced to the disk and only then
// renamed over the target, so a failure or a kill at any point leaves the
// old file as it was and no temporary file behind. A link is written
// through: the file it names is replaced and the link stays. An existing
// file keeps its permissions. A path that exists but is not a regular file
// (a folder, a named pipe, a device, or a link to one) is refused untouched.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, WriteFailure* failure = nullptr);

// True when something is at `path` that is not a regular file or a link to
// one: what WriteFileWhole refuses to replace.
bool IsNotARegularFile(const QString& path);

// Keeps a file that the program could not use beside it, as
// "<name> (damaged <date> <time>).<extension>" (a number added when that
// name is taken): a copy when `move` is false, the file itself renamed when
// true. The new path, or an empty text with the reason in `error`.
QString KeepDamagedFile(const QString& path, bool move, QString* error = nullptr,
                        const QDateTime& when = QDateTime::currentDateTime());

// Writes `text` to `path`, its line ends ("\r\n", "\r" or "\n") made the
// chosen ones. False, with `error` filled when given, when nothing was written.
bool WriteTextFile(const QString& path, const QString& text, const TextFileFormat& format = {},
                   QString* error = nullptr);

// The bytes WriteTextFile would write.
QByteArray EncodeText(const QString& text, const TextFileFormat& format);

// Windows-1252 both ways; characters it cannot hold become "?".
QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(const QByteArray& bytes);

// True when `path` can be written: an existing file that is writable, or a
// new file in an existing, writable folder.
bool IsWritable(const QString& path);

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
