#pragma once
// The save step of the program's text reports and data files: the save
// dialog for a "text" file with the report's default name, then the whole
// text written at once (framework::WriteTextFile: UTF-8 without BOM, a
// failed write leaves an existing file as it was). Each failure is told in a
// message box with the system's reason on a line of its own first (no space
// left, permission denied, no such folder), then the file's name:
//   the chosen file cannot be written           EM-34
//   its folder takes no temporary file          EM-36
//   the write itself failed                     EM-35
// An exception of any other kind is the caller's to tell, with
// UnknownSaveErrorMessage() (EM-39) or its own heading.

#include "framework/file_dialogs.h"
#include "framework/text_file.h"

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

// The system's reason why `path` cannot be written, as the writability test
// found it: a read-only file system, no permission, no such folder, a folder
// in its place; empty when it can be written or names no file.
QString CannotWriteReason(const QString& path);

// The message code of a failed whole-file write: 36 when no temporary file
// could be made in the folder, 35 when the write itself failed.
int SaveFailureCode(const framework::WriteFailure& failure);

// "(EM-39) An unknown Exception error occured when saving the file.", a line
// break, "Please contact Zelvarin for help.".
QString UnknownSaveErrorMessage();

// The text file type of the save dialogs: "text", extension "txt".
framework::FileType TextFileType();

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
    // The failure messages by code (34, 35, 36); DataFileMessage when empty.
    std::function<QString(int code, const QString& displayName)> message;
    // The whole-file write runs on a worker while the windows go on being
    // painted (SaveFileBytes): for files large enough that their
    // synced write would hold the screen still on a busy disk.
    bool paintWhileWriting = false;
};

enum class ReportSaved {
    Written,
    Cancelled,    // the save dialog was cancelled: nothing shown
    NotWritable,  // EM-34 shown, the file untouched
    NoTempFile,   // EM-36 shown, the file untouched
    WriteFailed,  // EM-35 shown, an existing file as it was
    Refused,      // the caller's `chosen` hook ended the save
};

// Asks for the file and writes `text` to it. Exceptions of the dialog pass
// to the caller.
ReportSaved SaveReportText(const QString& text, const ReportFile& file);

// A save road's failure message by its code (34, 35, 36) and the file's
// display name.
using SaveMessage = std::function<QString(int code, const QString& displayName)>;

// The save step of every road once its file is chosen, in two halves for the
// roads that ask something in between (an overwrite question) or encode a
// picture. ChosenFileWritable runs the writability test and, when it fails,
// shows message(34) with the system's reason. TellWriteFailure shows
// message(36) or message(35) for a failed whole-file write, with its reason.
bool ChosenFileWritable(const QString& path, const SaveMessage& message);
void TellWriteFailure(const QString& path, const framework::WriteFailure& failure, const SaveMessage& message);
// The text TellWriteFailure shows: the system's reason first, then the
// road's message. Where the disk refused the bytes (the Write or Sync step:
// the file was open), the first line's guess ("... file may be opened in
// another program, or ...") is not so and becomes "... file could not be
// written.", its code and the file's name kept.
QString WriteFailureText(const QString& path, const framework::WriteFailure& failure, const SaveMessage& message);
// Both halves around the whole-file write of `bytes`. With
// `paintWhileWriting` the write runs on a worker thread while the GUI thread
// goes on with its paints, timers and posted events; the user's input waits
// until the write has ended, and the call returns only then, as it does
// without (an exception of the write passes to the caller).
ReportSaved SaveFileBytes(const QString& path, const QByteArray& bytes, const SaveMessage& message,
                          bool paintWhileWriting = false);

}  // namespace shell
