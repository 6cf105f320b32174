#pragma once
// A file's whole contents as the tests compare them: empty where the file
// cannot be opened (missing, a folder, unreadable). The saves handed to the
// writer behind the windows end first, as a user who opens the file after
// the save's window has gone finds it.

#include "framework/save_queue.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace test_support {

inline QByteArray ReadWholeFile(const QString& path) {
    framework::SaveQueue::FinishAll();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace test_support
