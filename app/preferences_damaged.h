#pragma once
// What the start-up's read of the preferences file left for the rest of the
// run: whether the file was read whole, read in part (then kept beside the
// new one as a damaged copy under a dated name) or could not be read at all
// (then never replaced by a save), the keys it dropped and the lines it left
// out, and the reason the last save wrote nothing; and the messages that the
// read and the save both give.

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

namespace app::prefs {

// A file the start-up could not read is never replaced by a save; one it
// read only in part (or refused as damaged) is kept beside the new one under
// a dated name before the first save replaces it. Tied to the file's path,
// so that a save to another preferences folder is not affected.
enum class ReadOutcome { Whole, Damaged, Unreadable };

struct ReadState {
    QString path;
    ReadOutcome outcome = ReadOutcome::Whole;
    QString keptAs;    // where a file read in part was kept at the start
    QString keptFailure;  // why it could not be kept, when it could not
    // Set on the save thread once a save has kept the damaged file beside
    // it; the next save's copy is then not made again. A new read starts a
    // new record.
    std::shared_ptr<std::atomic<bool>> keptBySave = std::make_shared<std::atomic<bool>>(false);
};

ReadState& readState();
QStringList& droppedKeys();

// The lines the last read left out as naming no key: the first few, and how
// many there were.
struct StrayLines {
    std::vector<qsizetype> first;
    qsizetype count = 0;
};
StrayLines& strayLines();
// "Lines 3, 140 of the file hold no preference and were left out. ", or
// nothing.
QString strayLinesNote();

QString& saveRefusal();

void remember(const QString& path, ReadOutcome outcome);
// A file read in part is copied aside at once, so that the start-up's
// warning can say where it is; should the copy fail, the state says why, and
// the first save tries again before it replaces the file, and is refused
// when it cannot.
void keepAsRead(const QString& path);
ReadOutcome outcomeFor(const QString& path);

// The message of a fault of the program's own while `doing` ("reading",
// "saving") the file.
QString failureMessage(const char* doing, const QString& message, int number);
// What is in the file's place when it is not a regular file (a folder, a
// named pipe, a device, or a link to one).
QString notARegularFile(const QString& path);

}  // namespace app::prefs
