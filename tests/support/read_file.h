#pragma once
// A file's whole contents as the tests compare them: empty where the file
// cannot be opened (missing, a folder, unreadable).

#include <QByteArray>
#include <QFile>
#include <QString>

namespace test_support {

inline QByteArray ReadWholeFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace test_support
