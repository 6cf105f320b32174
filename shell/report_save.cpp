#include "shell/report_save.h"

#include "framework/user_prompt.h"

#include <QFileInfo>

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
    auto message = [&file](int code, const QString& name) {
        return file.message ? file.message(code, name) : DataFileMessage(code, name);
    };

    const QString name = QFileInfo(path).fileName();
    if (framework::PathLeavesNoFileName(path) || !framework::IsWritable(path)) {
        framework::MsgBox(message(34, name));
        return ReportSaved::NotWritable;
    }
    if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable()) {
        // The file is writable but its folder is not: the temporary file of
        // the whole-file write cannot be made there.
        framework::MsgBox(message(36, name));
        return ReportSaved::NoTempFile;
    }
    framework::TextFileFormat format;
    format.encoding = file.encoding;
    format.lineEnding = file.lineEnding;
    if (!framework::WriteTextFile(path, text, format)) {
        framework::MsgBox(message(35, name));
        return ReportSaved::WriteFailed;
    }
    return ReportSaved::Written;
}

}  // namespace shell
