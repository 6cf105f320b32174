#pragma once
// Texts as the program writes them (CR LF or CR line ends, text from files and
// the database) made ready for Qt widgets, which expect "\n" and would read
// "<b>" as rich text.

#include <QString>

namespace framework {

// CR LF and lone CR become "\n".
QString PlainLines(const QString& text);

}  // namespace framework
