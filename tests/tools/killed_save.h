#pragma once
// A save road killed half way: the road runs once and is stopped by the
// file layer's seam at a named step of its write (after the write, after the
// sync, before the rename), the files left as a kill there leaves them
// (test_support::KillSaveAt). The
// file must then be as it was before, with nothing beside it where the file
// system makes unnamed files (elsewhere only the writer's own temporary
// file); the next save of the road must write the file whole and take any
// such temporary file away. Before the killed save, the file holds
// other bytes, so a road that writes nothing fails too.

#include "framework/controls.h"
#include "framework/save_queue.h"
#include "framework/temporary_names.h"
#include "framework/unnamed_temporary.h"
#include "framework/user_prompt.h"
#include "framework/whole_file_writer.h"
#include "io/export/export_clock.h"
#include "tests/support/write_failures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <deque>
#include <string>
#include <utility>
#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>


namespace tool_test {

inline QByteArray FileBytes(const QString& path) {
    framework::SaveQueue::FinishAll();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QStringList FolderEntries(const QString& folder) {
    framework::SaveQueue::FinishAll();
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// True where the file system of `folder` makes unnamed files: a save's
// temporary file there has no name until the moment before its rename.
inline bool MakesUnnamedFiles(const QString& folder) {
    if (!platform::Seam<framework::UnnamedFiles>::get().Made(folder))
        return false;
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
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

// The steps of a save at which a kill is tried.
inline constexpr framework::SaveStep kKillSteps[] = {framework::SaveStep::AfterWrite, framework::SaveStep::AfterSync,
                                                     framework::SaveStep::BeforeRename};

inline void ExpectAKilledSaveLeavesTheFileWhole(const QString& path, const std::function<void()>& save,
                                                const std::function<QByteArray(const QByteArray&)>& comparable =
                                                    AsWritten) {
    const FixedExportClock clock;
    save();
    framework::SaveQueue::FinishAll();  // the save ends behind the windows
    const QByteArray whole = FileBytes(path);
    ASSERT_FALSE(whole.isEmpty()) << "the road wrote nothing";
    const QByteArray old("an older file\r\n");
    ASSERT_NE(whole, old);
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList entries = FolderEntries(folder);
    for (const framework::SaveStep step : kKillSteps) {
        SCOPED_TRACE(int(step));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(old), old.size());
        }
        const bool stopped = test_support::KillSaveAt(step, path, save);
        ASSERT_TRUE(stopped) << "the save never reached the step";
        EXPECT_EQ(FileBytes(path), old) << "the file as it was before the killed save";
        QStringList left = FolderEntries(folder);
        if (MakesUnnamedFiles(folder)) {
            EXPECT_EQ(left, entries) << "a kill before the rename leaves nothing in the folder";
        } else {
            left.removeIf([](const QString& e) { return framework::IsSaveTemporaryName(e); });
            EXPECT_EQ(left, entries) << "nothing but the writer's temporary file beside it";
        }
        save();
        framework::SaveQueue::FinishAll();  // the save ends behind the windows
        EXPECT_EQ(comparable(FileBytes(path)), comparable(whole)) << "the next save writes the file whole";
        QStringList after = FolderEntries(folder);
        // A killed save's named temporary file stays until a later start
        // sweeps it: no save takes away a file it did not make.
        if (!MakesUnnamedFiles(folder))
            after.removeIf([](const QString& e) { return framework::IsSaveTemporaryName(e); });
        EXPECT_EQ(after, entries) << "and leaves nothing of its own beside it";
    }
}

// A save road whose write fails as the system fails it: a read-only file
// system (at the writability test, or at the temporary file), a full disk
// (at the write or the sync), a failing rename. Each time the road shows one
// message that names the file, with the system's reason on its first line;
// the file stays as it was and nothing is left beside it.
inline void ExpectFailedSavesToSayWhy(const QString& path, const std::function<void()>& save) {
    using framework::SaveStep;
    const FixedExportClock clock;
    save();
    framework::SaveQueue::FinishAll();  // the first file whole before the old one is put there
    const QByteArray old("an older file\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(old), old.size());
    }
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList entries = FolderEntries(folder);
    const std::pair<SaveStep, int> cases[] = {{SaveStep::Check, EROFS}, {SaveStep::Open, EROFS},
                                              {SaveStep::Write, ENOSPC}, {SaveStep::Sync, ENOSPC},
                                              {SaveStep::Rename, EROFS}};
    for (const auto& [step, error] : cases) {
        SCOPED_TRACE(qt_error_string(error).toStdString() + " at step " + std::to_string(int(step)));
        framework::ScopedScriptedPrompt prompt;
        test_support::ScopedWriteFailures failures;
        failures.Fail(step, error, path);
        save();
        // The write fails behind the windows: its message comes once it has
        // ended, while the failures and the prompt are still in place.
        framework::SaveQueue::FinishAll();
        QStringList messages;
        for (const auto& shown : prompt.shown)
            if (shown.kind == framework::ScriptedPrompt::Shown::Message)
                messages << shown.text;
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].startsWith(qt_error_string(error) + QLatin1Char('\n'))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains("< " + QFileInfo(path).fileName() + " >")) << messages[0].toStdString();
        EXPECT_EQ(FileBytes(path), old);
        EXPECT_EQ(FolderEntries(folder), entries);
    }
}

// A window's save buttons, each saving the file `file` of `folder` when the
// save dialog (whose queued `answers` these are) names it.
struct SaveButton {
    const char* file;
    framework::PushButton& button;
};

inline void ExpectFailedSavesOfButtonsToSayWhy(const QString& folder, std::deque<QString>& answers,
                                               std::initializer_list<SaveButton> roads) {
    for (const SaveButton& r : roads) {
        SCOPED_TRACE(r.file);
        const QString p = QDir(folder).filePath(QString::fromLatin1(r.file));
        ExpectFailedSavesToSayWhy(p, [&] {
            answers.push_back(p);
            r.button.Push();
        });
    }
}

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
