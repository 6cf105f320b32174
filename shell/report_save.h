#pragma once
// The save step of the program's text reports and data files: the save
// dialog for a "text" file with the report's default name, the writability
// test, then the text handed to the writer behind the windows
// (framework::SaveQueue): encoded (UTF-8 without BOM) and written whole on
// its thread, a failed write leaving an existing file as it was, while the
// user goes on. Each failure is told in a message box, when it fails, with
// the system's reason on a line of its own first (no space left, permission
// denied, no such folder), then the file's name:
//   the chosen file cannot be written           EM-34
//   its folder takes no temporary file          EM-36
//   the write itself failed                     EM-35
// An exception of any other kind is the caller's to tell, with
// UnknownSaveErrorMessage() (EM-39) or its own heading.

#include "framework/file_dialogs.h"
#include "framework/text_encoding.h"
#include "framework/whole_file_writer.h"

#include <QString>

#include <functional>
#include <utility>

namespace shell {

// "(EM-<code>) The < name > file may be opened in another program, or set as
// read-only, or hidden.", a line break, "The data was NOT saved!".
QString DataFileMessage(int code, const QString& displayName);

// A save's message after the system's reason for the failure, on a line of
// its own before it ("No space left on device", "Permission denied", ...);
// the message alone when no reason is known.
QString WithReason(const QString& message, const QString& reason);

// What the writability test found at `path` with the system's error number
// `error` (WriteError), after "The < name > file", one of
//   The < name > file cannot be made: its folder does not exist.
//   The < name > file cannot be made: a file stands in its folder's place.
//   The < name > file cannot be made: its disk takes no new files.
//   The < name > file cannot be made: its folder takes no new files.
//   The < name > file cannot be made: there is no permission to add files to its folder.
//   The < name > file cannot be replaced: its disk takes no changes.
//   The < name > file cannot be replaced: it is locked against changes.
//   The < name > file cannot be replaced: there is no permission to change it.
//   The < name > file cannot be written: it is a folder.
//   The < name > file cannot be written: it is not a regular file.
//   The < name > file cannot be written.
// Empty where another program holds the file (ETXTBSY, EBUSY): the road's
// own words (DataFileMessage) say that case.
QString CannotWriteReason(const QString& path, int error);

// The message code of a failed whole-file write: 34 when the writer's own
// check refused the file (as the writability test does), 36 when no
// temporary file could be made in the folder, 35 when the write itself
// failed.
int SaveFailureCode(const framework::WriteFailure& failure);

// "(EM-39) An unknown Exception error occured when saving the file.", a line
// break, "Please contact Zelvarin for help.".
QString UnknownSaveErrorMessage();

// The text file type of the save dialogs: "text", extension "txt".
framework::FileType TextFileType();

// The words of a save road's failure messages. A failed step of the
// whole-file write (make, write, sync, rename) with the system's error is
// told from its kind: the reason, then the road's heading, "The < name > ",
// the road's noun and what failed, then the road's closing line:
//   No space left on device
//   (EM-36) The < whole.txt > file could not be made in its folder.
//   The data was NOT saved!
// The road's own text (`text`, by the code and the file's name) is told
// where the road's words say what is so: a file that another program holds
// (34). A name of blanks and dots is told as what it is:
//   (EM-34) The <  . ..txt > file cannot be made: its name has no letter or digit.
// A failure that no system error caused (an encoder that failed, an
// exception on the writer's thread) says that the file's contents could not
// be made, after the reason when one is known, or in the road's `unmade`
// words where it has them (a TIFF writer's own message):
//   The picture cannot be encoded.
//   (EM-35) The < graph.png > file was not written: its picture could not be made.
struct SaveMessage {
    using Text = std::function<QString(int code, const QString& displayName)>;
    // The data-file message of most roads: DataFileMessage, its heading
    // "(EM-<code>) ", "file", "The data was NOT saved!".
    SaveMessage();
    explicit SaveMessage(Text text, Text heading = {}, QString noun = QStringLiteral("file"),
                         QString notSaved = QStringLiteral("\nThe data was NOT saved!"));
    // The road's own text.
    QString operator()(int code, const QString& displayName) const { return text(code, displayName); }

    Text text;
    // What a failed step's line begins with ("(EM-36) "); nothing when empty.
    Text heading;
    // What the road writes: "file", "profile".
    QString noun;
    // The line after it, its line break first, and anything the road adds
    // after that.
    QString notSaved;
    // The line after the writability test's refusal where it differs from
    // `notSaved` (a road that goes on after a failed write but ends at a
    // refused file); `notSaved` unless the road sets it.
    QString notWritableEnd;
    // What failed, after "The < name > file", for a failure without a
    // system error: the data, or the picture of a picture's save
    // (SavePictureFile, kPictureNotMade).
    QString notMade = QStringLiteral(" was not written: its data could not be made.");
    // The road's own words for such a failure, where it has them; when
    // unset or empty, the text above.
    Text unmade;
};

// SaveMessage::notMade of a picture's save.
inline const QString kPictureNotMade = QStringLiteral(" was not written: its picture could not be made.");

struct ReportFile {
    ReportFile(QString name, QString* folder = nullptr, framework::LineEnding ending = framework::LineEnding::CRLF)
        : defaultName(std::move(name)), folder(folder), lineEnding(ending) {}

    QString defaultName;  // the name the save dialog proposes
    // The folder preference the dialog starts in and keeps (the kit's folder
    // rule, framework::ChooseFile); null: the run's folder of the dialogs.
    QString* folder;
    // The file's line ends; the report text itself ends its lines "\n".
    framework::LineEnding lineEnding;
    // The dialog's title and prompt, where the save has its own.
    QString title;
    QString prompt;
    // A chosen name that does not end in "." and this extension, in any
    // letter case, gets them appended ("txt": "Filter" is written as
    // "Filter.txt", "Filter.TXT" as it is).
    QString extension;
    // Runs with the path to be written once the dialog is confirmed, before
    // it is tested or written; false ends the save (the hook told the user).
    std::function<bool(const QString& path)> chosen;
    // The file's encoding: UTF-8 without BOM, or Windows-1252.
    framework::TextEncoding encoding = framework::TextEncoding::Utf8;
    // The failure messages; the data-file message unless the road has its own.
    SaveMessage message;
    // Runs on the GUI thread once the file is whole on the disk (a label
    // that names the file the road wrote).
    std::function<void()> written;
};

enum class ReportSaved {
    // Handed to the writer behind the windows: whole once its `written`
    // ran; a failed write is told when it fails (EM-36 or EM-35).
    Written,
    Cancelled,    // the save dialog was cancelled: nothing shown
    NotWritable,  // EM-34 shown, the file untouched
    Refused,      // the caller's `chosen` hook ended the save
};

// Asks for the file and writes `text` to it. Exceptions of the dialog pass
// to the caller.
ReportSaved SaveReportText(const QString& text, const ReportFile& file);

// The save step of every road once its file is chosen, in two halves for the
// roads that ask something in between (an overwrite question) or encode a
// picture. ChosenFileWritable runs the writability test and, when it fails,
// shows NotWritableText. TellWriteFailure shows SaveFailureText for a failed
// whole-file write, with its reason.
bool ChosenFileWritable(const QString& path, const SaveMessage& message);
// The text ChosenFileWritable shows for `path`, which the writability test
// refused with `error` (WriteError's number; -1 for a name that names no
// file): the system's reason first, then what the test found, built as a
// failed step's text is (see SaveMessage) and closed by notWritableEnd:
//   No such file or directory
//   (EM-34) The < report.txt > file cannot be made: its folder does not exist.
//   The data was NOT saved!
// The road's own text, message(34), only where it says what is so: a file
// that another program holds. A name that names no file is told so.
QString NotWritableText(const QString& path, int error, const SaveMessage& message);
void TellWriteFailure(const QString& path, const framework::WriteFailure& failure, const SaveMessage& message);
// The text TellWriteFailure shows, built from the failure's step and error
// (see SaveMessage): the system's reason first, then the file and what
// failed, one of
//   The < name > file could not be made in its folder.
//   The < name > file could not be written.
//   The < name > file could not be written to the disk.
//   The < name > file could not be put in place under its name.
QString SaveFailureText(const QString& path, const framework::WriteFailure& failure, const SaveMessage& message);
// What failed at `step`, after "The < name > file": " could not be made in
// its folder.", " could not be written.", " could not be written to the
// disk.", " could not be put in place under its name.".
QString FailedStepText(framework::SaveStep step);
// TellWriteFailure for a save that failed behind the windows, after its road
// ended: the key poll rests while the message shows.
void TellFailureBehind(const QString& path, const framework::WriteFailure& failure, const SaveMessage& message);
// Hands the save of `path` to the writer behind the windows
// (framework::SaveQueue): `bytes` makes the file's bytes on its thread; a
// failure is told with TellWriteFailure when it fails; `written` runs once
// the file is whole, and where the disk then failed to confirm its rename
// (the folder's sync) a warning that names the file follows it
// (framework::SaveQueue::NotSettledText), no instrument key read under it. `holds`: the bytes `bytes` holds until it has run (a
// picture's), which go once the file's bytes are made.
void SaveBehind(const QString& path, std::function<QByteArray(framework::WriteFailure*)> bytes,
                const SaveMessage& message, std::function<void()> written = {}, qint64 holds = 0);
// Both halves around the whole-file write of `bytes`, written behind the
// windows (SaveBehind).
ReportSaved SaveFileBytes(const QString& path, const QByteArray& bytes, const SaveMessage& message,
                          std::function<void()> written = {});

}  // namespace shell
