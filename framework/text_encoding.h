#pragma once
// The encodings and line ends of the text files the program writes.

#include <QByteArray>
#include <QString>

namespace framework {

enum class TextEncoding { Utf8, Windows1252 };
enum class LineEnding { CRLF, LF, AsIs };

struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Utf8;  // UTF-8 is written without BOM
    LineEnding lineEnding = LineEnding::CRLF;
};

// The bytes WriteTextFile would write.
QByteArray EncodeText(const QString& text, const TextFileFormat& format);

// Windows-1252 both ways; characters it cannot hold become "?".
QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(const QByteArray& bytes);

}  // namespace framework
