#include "shell/report_save.h"

#include "framework/user_prompt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>

#include <exception>
#include <thread>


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

QString CannotWriteReason(const QString& path) {
    if (framework::PathLeavesNoFileName(path))
        return QString();  // the program's own refusal: no system reason
    const int error = framework::WriteError(path);
    return error ? framework::SystemReason(error) : QString();
}

int SaveFailureCode(const framework::WriteFailure& failure) {
    return failure.step == framework::SaveStep::Open || failure.step == framework::SaveStep::Check ? 36 : 35;
}

framework::FileType TextFileType() { return {QStringLiteral("text"), {QStringLiteral("txt")}}; }

ReportSaved SaveReportText(const QString& text, const ReportFile& file) {
    framework::FileRequest request;
    request.kind = framework::FileRequest::Save;
    request.suggestedName = file.defaultName;
    request.title = file.title;
    request.prompt = file.prompt;
    request.types = {TextFileType()};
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
    const SaveMessage message = [&file](int code, const QString& name) {
        return file.message ? file.message(code, name) : DataFileMessage(code, name);
    };
    framework::TextFileFormat format;
    format.encoding = file.encoding;
    format.lineEnding = file.lineEnding;
    return SaveFileBytes(path, framework::EncodeText(text, format), message, file.paintWhileWriting);
}

bool ChosenFileWritable(const QString& path, const SaveMessage& message) {
    const QString name = QFileInfo(path).fileName();
    const int notWritable = framework::PathLeavesNoFileName(path) ? -1 : framework::WriteError(path);
    if (!notWritable)
        return true;
    framework::MsgBox(WithReason(message(34, name), notWritable > 0 ? framework::SystemReason(notWritable) : QString()));
    return false;
}

QString WriteFailureText(const QString& path, const framework::WriteFailure& failure, const SaveMessage& message) {
    // No temporary file could be made in the folder (EM-36), or the write
    // itself failed (EM-35).
    QString text = message(SaveFailureCode(failure), QFileInfo(path).fileName());
    // Bytes the disk refused (a full disk, a quota, a failing device) went
    // to a file that was open: the guess at another program or restricted
    // access is not so. The first line keeps its code and the file's name,
    // and says only that the file could not be written; the system's reason
    // before it says why.
    const bool refusedBytes = failure.step == framework::SaveStep::Write || failure.step == framework::SaveStep::AfterWrite ||
                              failure.step == framework::SaveStep::Sync || failure.step == framework::SaveStep::AfterSync;
    static const QString guess = QStringLiteral(" may be opened in another program");
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const qsizetype at = text.indexOf(guess);
    if (refusedBytes && !failure.reason.isEmpty() && at >= 0 && (lineEnd < 0 || at < lineEnd)) {
        const qsizetype firstEnd = lineEnd < 0 ? text.size() : (lineEnd > 0 && text[lineEnd - 1] == u'\r' ? lineEnd - 1 : lineEnd);
        text.replace(at, firstEnd - at, QStringLiteral(" could not be written."));
    }
    return WithReason(text, failure.reason);
}

void TellWriteFailure(const QString& path, const framework::WriteFailure& failure, const SaveMessage& message) {
    framework::MsgBox(WriteFailureText(path, failure, message));
}

namespace {

// framework::WriteFileWhole on a worker thread under a local event loop
// without user input; off the GUI thread, or without an application, in
// the caller's thread.
bool writeWholeWhilePainting(const QString& path, const QByteArray& bytes, framework::WriteFailure* failure) {
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return framework::WriteFileWhole(path, bytes, failure);
    QEventLoop loop;
    QEventLoop* const waiting = &loop;  // alive until the worker is joined
    bool written = false;
    std::exception_ptr error;
    // The worker's end is posted to the loop, which takes it in turn even
    // when it comes before the loop runs.
    std::thread worker([&] {
        try {
            written = framework::WriteFileWhole(path, bytes, failure);
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (error)
        std::rethrow_exception(error);
    return written;
}

}  // namespace

ReportSaved SaveFileBytes(const QString& path, const QByteArray& bytes, const SaveMessage& message,
                          bool paintWhileWriting) {
    if (!ChosenFileWritable(path, message))
        return ReportSaved::NotWritable;
    framework::WriteFailure failure;
    const bool written = paintWhileWriting ? writeWholeWhilePainting(path, bytes, &failure)
                                           : framework::WriteFileWhole(path, bytes, &failure);
    if (!written) {
        TellWriteFailure(path, failure, message);
        return SaveFailureCode(failure) == 36 ? ReportSaved::NoTempFile : ReportSaved::WriteFailed;
    }
    return ReportSaved::Written;
}

}  // namespace shell
