#pragma once
// Text files written whole or not at all: the text goes to a temporary file
// in the target's folder, which then replaces the target in one rename. A
// failure at any step leaves an existing file as it was.

#include <QByteArray>
#include <QString>

namespace framework {

enum class TextEncoding { Utf8, Windows1252 };
enum class LineEnding { CRLF, LF, AsIs };

struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Utf8;  // UTF-8 is written without BOM
    LineEnding lineEnding = LineEnding::CRLF;
};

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

}  // namespace framework
