#pragma once
// A save road killed half way: a child process runs the road again and
// again and is killed (SIGKILL) at some moment of one of its saves; the file
// it writes must then be the one the last whole save left, and nothing may
// be left beside it. Before the child starts, the file holds other bytes, so
// a road that writes nothing fails too.

#include "framework/controls.h"
#include "io/export/export_clock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tool_test {

inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The entries of `folder`, without the temporary file a whole-file writer
// killed in the middle of its write leaves beside `path` ("name.XXXXXX"):
// no process can clean up after SIGKILL, and the next save writes a new one.
inline QStringList WithoutKilledTemporary(QStringList entries, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    entries.removeIf([&](const QString& e) {
        return e.size() == name.size() + 7 && e.startsWith(name + QLatin1Char('.'));
    });
    return entries;
}

inline QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Every save of the test writes the same date and time, so that each whole
// file holds the same bytes.
class FixedExportClock {
public:
    FixedExportClock() : saved_(io::ExportClock()) {
        io::ExportClock() = [] { return QDateTime(QDate(2026, 12, 19), QTime(9, 5, 7)); };
    }
    ~FixedExportClock() { io::ExportClock() = saved_; }
    FixedExportClock(const FixedExportClock&) = delete;
    FixedExportClock& operator=(const FixedExportClock&) = delete;

private:
    std::function<QDateTime()> saved_;
};

// `save` runs the road once, answering its dialogs and questions with
// `path` and whatever else it asks, as the user would. `comparable` gives
// the part of a file that two whole saves write alike (a file that records
// the moment of its writing leaves that out).
inline QByteArray AsWritten(const QByteArray& bytes) { return bytes; }

inline void ExpectAKilledSaveLeavesTheFileWhole(const QString& path, const std::function<void()>& save,
                                                const std::function<QByteArray(const QByteArray&)>& comparable =
                                                    AsWritten,
                                                int rounds = 6) {
    const FixedExportClock clock;
    save();
    const QByteArray whole = FileBytes(path);
    ASSERT_FALSE(whole.isEmpty()) << "the road wrote nothing";
    const QByteArray old("an older file\r\n");
    ASSERT_NE(whole, old);
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList entries = FolderEntries(folder);
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE(round);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(old), old.size());
        }
        // A child of a process with threads can find a lock held for ever
        // that another thread of the parent held at the fork (Qt's and the C
        // library's locks are not fork-safe): such a child is killed and the
        // round runs again in a new one, three times at most.
        bool answered = false;
        for (int attempt = 0; attempt < 3 && !answered; ++attempt) {
            // Only the forking thread lives on in the child: the pool's idle
            // threads (image conversions use them) must go first, or the
            // child would wait for them for ever.
            QThreadPool::globalInstance()->waitForDone();
            int done[2];
            ASSERT_EQ(pipe(done), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Saves without end, saying after each save that it begins the next.
                close(done[0]);
                for (;;) {
                    save();
                    if (write(done[1], "s", 1) != 1)
                        _exit(1);
                }
            }
            close(done[1]);
            // `round` whole saves, then the kill lands somewhere in the next one.
            answered = true;
            for (int i = 0; i < round && answered; ++i) {
                pollfd p{done[0], POLLIN, 0};
                char c = 0;
                answered = ::poll(&p, 1, 40000) == 1 && read(done[0], &c, 1) == 1;
            }
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            close(done[0]);
        }
        ASSERT_TRUE(answered) << "the saving process ended or hung before its save " << round;
        EXPECT_EQ(comparable(FileBytes(path)), comparable(whole)) << "the file of the last whole save";
        EXPECT_EQ(WithoutKilledTemporary(FolderEntries(folder), path), entries) << "nothing left beside it";
    }
}

// A window's save buttons, each saving the file `file` of `folder` when the
// save dialog (whose queued `answers` these are) names it.
struct SaveButton {
    const char* file;
    framework::PushButton& button;
};

inline void ExpectKilledSavesLeaveTheirFilesWhole(const QString& folder, std::deque<QString>& answers,
                                                   std::initializer_list<SaveButton> roads) {
    for (const SaveButton& r : roads) {
        SCOPED_TRACE(r.file);
        const QString p = QDir(folder).filePath(QString::fromLatin1(r.file));
        ExpectAKilledSaveLeavesTheFileWhole(p, [&] {
            answers.push_back(p);
            r.button.Push();
        });
    }
}

}  // namespace tool_test
