#pragma once
// Reading one key's value out of a preferences file's text, for the
// preferences tests.

#include <QString>
#include <QStringList>

namespace prefs_test {

// The value text of `key` in a written file, or "<missing>".
inline QString valueIn(const QString& fileText, const QString& key) {
    const QString start = key + QStringLiteral(": \"");
    for (const QString& line : fileText.split(QLatin1Char('\n')))
        if (line.startsWith(start))
            return line.mid(start.size()).chopped(1);
    return QStringLiteral("<missing>");
}

}  // namespace prefs_test
