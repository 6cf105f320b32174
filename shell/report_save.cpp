#include "shell/report_save.h"

#include "shell/main_window_host.h"

#include "framework/save_queue.h"
#include "framework/text_file.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"

#include <QFileInfo>

#include <cerrno>


namespace shell {

QString DataFileMessage(int code, const QString& displayName) {
    return QStringLiteral("(EM-%1) The < ").arg(code) + displayName +
           QStringLiteral(" > file may be opened in another program, or set as read-only, or hidden.") +
           QLatin1Char('\n') + QStringLiteral("The data was NOT saved!");
}

QString UnknownSaveErrorMessage() {
    return QStringLiteral("(EM-39) An unknown Exception error occured when saving the file.") + QLatin1Char('\n') +
           QStringLiteral("Please contact Zelvarin for help.");
}

QString WithReason(const QString& message, const QString& reason) {
    // What the system said comes first: it is what the user can act on.
    return reason.isEmpty() ? message : reason + QLatin1Char('\n') + message;
}

QString CannotWriteReason(const QString& path, int error) {
    // A new file needs its folder; an existing one is replaced in place.
    const bool exists = QFileInfo::exists(path);
    switch (error) {
    case ENOENT:
        return QStringLiteral(" cannot be made: its folder does not exist.");
    case ENOTDIR:
        return QStringLiteral(" cannot be made: a file stands in its folder's place.");
    case EROFS:
        return exists ? QStringLiteral(" cannot be replaced: its disk takes no changes.")
                      : QStringLiteral(" cannot be made: its disk takes no new files.");
    case EPERM:
        return exists ? QStringLiteral(" cannot be replaced: it is locked against changes.")
                      : QStringLiteral(" cannot be made: its folder takes no new files.");
    case EACCES:
        return exists ? QStringLiteral(" cannot be replaced: there is no permission to change it.")
                      : QStringLiteral(" cannot be made: there is no permission to add files to its folder.");
    case ETXTBSY:
    case EBUSY:
        // A program runs from the file, or holds it: the road's own words
        // say so.
        return QString();
    case EISDIR:
        return QStringLiteral(" cannot be written: it is a folder.");
    case EINVAL:
        return QStringLiteral(" cannot be written: it is not a regular file.");
    default:
        break;
    }
    return QStringLiteral(" cannot be written.");
}

int SaveFailureCode(const framework::WriteFailure& failure) {
    if (failure.step == framework::SaveStep::Check)
        return 34;  // the file may not be written, as the road's test finds
    return failure.step == framework::SaveStep::Open ? 36 : 35;
}

SaveMessage::SaveMessage()
    : SaveMessage(DataFileMessage, [](int code, const QString&) { return QStringLiteral("(EM-%1) ").arg(code); }) {}

SaveMessage::SaveMessage(Text text, Text heading, QString noun, QString notSaved)
    : text(std::move(text)), heading(std::move(heading)), noun(std::move(noun)), notSaved(std::move(notSaved)),
      notWritableEnd(this->notSaved) {}

framework::FileType TextFileType() { return {QStringLiteral("text"), {QStringLiteral("txt")}}; }

ReportSaved SaveReportText(const QString& text, const ReportFile& file) {
    framework::FileRequest request;
    request.kind = framework::FileRequest::Save;
    request.suggestedName = file.defaultName;
    request.title = file.title;
    request.prompt = file.prompt;
    request.types = {TextFileType()};
    // A report written under the text type's own extension has it added by
    // the dialog, so that its replace question is asked of the file written
    // ("Filter.csv" typed is written as Filter.csv.txt).
    request.typeExtensionAlways =
        file.extension.compare(request.types.front().extensions.front(), Qt::CaseInsensitive) == 0;
    QString path = framework::ChooseFile(request, file.folder ? *file.folder : framework::DialogFolder());
    if (path.isEmpty())
        return ReportSaved::Cancelled;
    if (!file.extension.isEmpty()) {
        const QString ending = QLatin1Char('.') + file.extension;
        if (!path.endsWith(ending, Qt::CaseInsensitive))
            path += ending;
    }
    if (file.chosen && !file.chosen(path))
        return ReportSaved::Refused;
    const SaveMessage& message = file.message;
    if (!ChosenFileWritable(path, message))
        return ReportSaved::NotWritable;
    framework::TextFileFormat format;
    format.encoding = file.encoding;
    format.lineEnding = file.lineEnding;
    // A long report is encoded on the writer's thread too.
    SaveBehind(
        path, [text, format](framework::WriteFailure*) { return framework::EncodeText(text, format); }, message,
        file.written, text.size() * qint64(sizeof(QChar)));
    return ReportSaved::Written;
}

QString NotWritableText(const QString& path, int error, const SaveMessage& message) {
    const QString name = QFileInfo(path).fileName();
    const QString heading = message.heading ? message.heading(34, name) : QString();
    // The program's own refusal of a name of blanks and dots: no system
    // reason.
    if (error < 0)
        return heading + QStringLiteral("The < ") + name + QStringLiteral(" > ") + message.noun +
               QStringLiteral(" cannot be made: its name has no letter or digit.") + message.notWritableEnd;
    const QString reason = framework::SystemReason(error);
    const QString found = CannotWriteReason(path, error);
    if (found.isEmpty())
        return WithReason(message(34, name), reason);
    return WithReason(heading + QStringLiteral("The < ") + name + QStringLiteral(" > ") + message.noun + found +
                          message.notWritableEnd,
                      reason);
}

bool ChosenFileWritable(const QString& path, const SaveMessage& message) {
    const int notWritable = framework::PathLeavesNoFileName(path) ? -1 : framework::WriteError(path);
    if (!notWritable)
        return true;
    framework::MsgBox(NotWritableText(path, notWritable, message));
    return false;
}

QString FailedStepText(framework::SaveStep step) {
    using framework::SaveStep;
    switch (step) {
    case SaveStep::Check:
    case SaveStep::Open:
        return QStringLiteral(" could not be made in its folder.");
    case SaveStep::Write:
    case SaveStep::AfterWrite:
        return QStringLiteral(" could not be written.");
    case SaveStep::Sync:
    case SaveStep::AfterSync:
        return QStringLiteral(" could not be written to the disk.");
    case SaveStep::BeforeRename:
    case SaveStep::Rename:
    case SaveStep::FolderSync:  // never fails a save: the file is in place (a warning)
        break;
    }
    return QStringLiteral(" could not be put in place under its name.");
}

QString SaveFailureText(const QString& path, const framework::WriteFailure& failure, const SaveMessage& message) {
    const int code = SaveFailureCode(failure);
    const QString name = QFileInfo(path).fileName();
    const QString heading = message.heading ? message.heading(code, name) : QString();
    const QString start = heading + QStringLiteral("The < ") + name + QStringLiteral(" > ") + message.noun;
    // No system error: the file's bytes could not be made (an encoder that
    // failed, an exception on the writer's thread), in the road's own words
    // where it has them, after what failed when that is known.
    if (failure.error == 0) {
        const QString own = message.unmade ? message.unmade(code, name) : QString();
        if (!own.isEmpty())
            return WithReason(own, failure.reason);
        return WithReason(start + message.notMade + message.notSaved, failure.reason);
    }
    const QString reason = failure.reason.isEmpty() ? framework::SystemReason(failure.error) : failure.reason;
    // The writer's own check of an existing file refused it (its
    // permission changed since the road's test): what the test finds.
    if (failure.step == framework::SaveStep::Check) {
        const QString found = CannotWriteReason(path, failure.error);
        if (!found.isEmpty())
            return WithReason(start + found + message.notSaved, reason);
    }
    return WithReason(start + FailedStepText(failure.step) + message.notSaved, reason);
}

void TellWriteFailure(const QString& path, const framework::WriteFailure& failure, const SaveMessage& message) {
    framework::MsgBox(SaveFailureText(path, failure, message));
}

void TellFailureBehind(const QString& path, const framework::WriteFailure& failure, const SaveMessage& message) {
    // No instrument key is read under the message, as under every message
    // of a road.
    framework::TimerPause pause(KeyPoll());
    TellWriteFailure(path, failure, message);
}

void SaveBehind(const QString& path, std::function<QByteArray(framework::WriteFailure*)> bytes,
                const SaveMessage& message, std::function<void()> written, qint64 holds) {
    framework::QueuedSave save;
    save.path = path;
    save.bytes = std::move(bytes);
    save.holds = holds;
    save.failed = [path, message](const framework::WriteFailure& failure) {
        TellFailureBehind(path, failure, message);
    };
    save.written = std::move(written);
    save.unsettled = [path](const framework::WriteFailure& failure) {
        framework::TimerPause pause(KeyPoll());
        framework::MsgBox(framework::SaveQueue::NotSettledText(path, failure));
    };
    framework::SaveQueue::Post(std::move(save));
}

ReportSaved SaveFileBytes(const QString& path, const QByteArray& bytes, const SaveMessage& message,
                          std::function<void()> written) {
    if (!ChosenFileWritable(path, message))
        return ReportSaved::NotWritable;
    SaveBehind(
        path, [bytes](framework::WriteFailure*) { return bytes; }, message, std::move(written), bytes.size());
    return ReportSaved::Written;
}

}  // namespace shell
