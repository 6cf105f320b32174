#include "colour/global_variables.h"
#include "io/import/cgats_stream.h"
#include "io/import/file_reading.h"
#include "io/import/import_messages.h"
#include "io/import/import_progress.h"
#include "io/import/import_prompts.h"
#include "io/import/imported_set.h"
#include "io/import/text_cleaning.h"
#include "io/import/measurement_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <exception>
#include <utility>

#include <unistd.h>

namespace GlobalVariables {

namespace {

void Show(const QString& text) { io::Prompts().showMessage(text); }

// An input/output error that no reader handled, with the system's reason
// and error number.
struct IoFailure {
    QString reason;
    int error = 0;
};

// Errors of a disk that could not be read: a failing disk, or a removable
// or network disk that went away while its file was read.
bool DiskUnreadable(int error) {
    switch (error) {
    case EIO:
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        return true;
    default:
        return false;
    }
}

// The words of an input/output error after the file's name: a disk that
// could not be read says so and what to do; any other (a file another
// program holds locked, one whose permission was taken away) as the
// opener always said it.
QString IoFailureCause(int error) {
    if (DiskUnreadable(error))
        return QStringLiteral("The disk could not be read: it may be failing, or a removable or network disk was "
                              "disconnected.") +
               io::kCrLf +
               QStringLiteral("Check the disk and its connection (or copy the file to another disk), then load the "
                              "file again.");
    return QStringLiteral("The file may be opened in another program or set as read-only.");
}

// A message with the system's reason on a line of its own, where one is known.
QString WithReason(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + io::kCrLf + reason;
}

// The dialog's type filter. These are the application's file types "All
// Files", "text" and "text/CSV"; the import names them itself so that it
// needs nothing above QtCore.
QList<io::FileTypeFilter> MeasurementFileFilters() {
    return {{QStringLiteral("All Files"), QString()},
            {QStringLiteral("text"), QStringLiteral(".txt")},
            {QStringLiteral("text/CSV"), QStringLiteral(".csv")}};
}

QString DocumentsFolder() {
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString FileMessage(const char* code, const QString& name) {
    return QStringLiteral("(") + QLatin1String(code) + QStringLiteral(") The < ") + name +
           QStringLiteral(" > file may be opened in another program, or set as read-only.") + io::kCrLf +
           QStringLiteral("The data was NOT loaded!");
}

// Whether a file was read; else its message is shown (none for a cancel).
bool ReadOk(const io::FileReadResult& read, const QString& fileName) {
    switch (read.status) {
    case io::FileReadStatus::Ok:
        return true;
    case io::FileReadStatus::Cancelled:
        return false;
    case io::FileReadStatus::OpenFailed:
        Show(WithReason(FileMessage("EM-46", fileName), read.reason));
        return false;
    case io::FileReadStatus::NotRegular:
        Show(io::FileError(fileName, QStringLiteral(" > is not a regular file.")));
        return false;
    case io::FileReadStatus::TooLarge:
        Show(io::FileError(fileName, QStringLiteral(" > is larger than %1 MB, too large for a measurement file.")
                                         .arg(io::kMaxMeasurementFileBytes / (1024 * 1024))));
        return false;
    case io::FileReadStatus::NotText:
        Show(io::FileError(fileName, QStringLiteral(" > is not a text file.")));
        return false;
    case io::FileReadStatus::ReadFailed:
        throw IoFailure{read.reason, read.error};
    }
    return false;
}

bool Open(const QString& title, QString& folderPath, QString& fileName, QString& baseName,
          bool showDialog, const QString& droppedFile, int countMode, const QStringList& acceptedTypes,
          bool askScale, QString& currentName) {
    io::ResetSetForOpener();
    QString path = droppedFile;
    if (showDialog) {
        if (folderPath.isEmpty()) folderPath = DocumentsFolder();
        const QFileInfo folder(QDir::fromNativeSeparators(folderPath));
        io::OpenFileRequest request;
        request.title = title;
        request.initialFolder = folder.exists() && folder.isDir() ? folderPath : DocumentsFolder();
        // Until a file is chosen, an error names the folder the dialog opens in.
        currentName = request.initialFolder;
        request.filters = MeasurementFileFilters();
        const std::optional<QString> chosen = io::Prompts().chooseOpenFile(request);
        if (!chosen) return false;
        path = *chosen;
        const QFileInfo info(path);
        folderPath = QDir::toNativeSeparators(info.absolutePath());
        if (!info.isReadable()) {
            const QByteArray native = QFile::encodeName(path);
            const QString reason = ::access(native.constData(), R_OK) != 0 ? qt_error_string(errno) : QString();
            Show(WithReason(FileMessage("EM-44", info.fileName()), reason));
            return false;
        }
    }
    fileName = QFileInfo(path).fileName();
    currentName = fileName;

    const QString suffix = fileName.right(4);
    const auto suffixIs = [&suffix](const char* s) {
        return suffix.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
    };
    const auto refuse = [&suffix]() {
        Show(QStringLiteral("Files with < ") + suffix + QStringLiteral(" > extensions cannot be opened."));
        return false;
    };
    if (suffixIs(".cxf") || suffixIs(".xml")) return refuse();
    if (suffixIs(".txt") || suffixIs(".csv")) {
        baseName = fileName.left(fileName.size() - 4);
    } else {
        for (const char* s : {".zvd", ".bmp", ".doc", ".dmg", ".dng", ".exe", ".htm", ".gif", ".jpg",
                              ".pct", ".pdf", ".png", ".psd", ".sit", ".tif", ".xls", ".zip"})
            if (suffixIs(s)) return refuse();
        const qsizetype dot = suffix.indexOf(u'.');
        baseName = dot >= 0 ? fileName.left(fileName.size() - suffix.size() + dot) : fileName;
    }

    io::ImportProgress* const progress = io::CurrentImportProgress();
    if (progress) progress->Begin(fileName);
    // A CGATS file is parsed as it is read, so that its whole text is never
    // held: while a progress is shown, the reading and the parse run beside
    // the windows, the progress counting the file's bytes.
    io::CgatsFileStream stream(fileName, countMode, acceptedTypes);
    io::FileReadResult read;
    // A Cancel pressed at the reading's last step is taken before its rows
    // are.
    if (!io::RunAside([&] { read = io::ReadMeasurementFile(path, &stream); }) || !io::WaitStep()) {
        io::ReleaseIfLarge(io::ReusedParsedSamples());
        return false;
    }
    if (!ReadOk(read, fileName)) return false;
    if (stream.Streamed()) {
        if (!stream.NeedsWholeText()) {
            const bool ok = FinishStreamedCGATS(stream, fileName, askScale);
            io::KeepTextBuffer(std::move(read.text));
            return ok;
        }
        read = io::ReadMeasurementFile(path);
        if (!ReadOk(read, fileName)) return false;
    }

    if (io::IndexOfIgnoringCase(read.text, QLatin1String("BEGIN_DATA_FORMAT")) >= 0)
        return OpenCGATS_Custom(std::move(read.text), fileName, countMode, acceptedTypes, askScale);
    const bool ok = OpenTEXT_Custom(read.text, fileName, countMode, acceptedTypes, askScale);
    io::KeepTextBuffer(std::move(read.text));
    return ok;
}

}  // namespace

bool OpenFile_Custom(const QString& title, QString& folderPath, QString& fileName, QString& baseName,
                     bool showDialog, const QString& droppedFile, int countMode,
                     const QStringList& acceptedTypes, bool askScale) {
    QString currentName = folderPath;
    try {
        return Open(title, folderPath, fileName, baseName, showDialog, droppedFile, countMode, acceptedTypes,
                    askScale, currentName);
    } catch (const IoFailure& failure) {
        Show(QStringLiteral("(Error Code: OFC-1) An IOException occured while opening file") + io::kCrLf +
             QStringLiteral("< ") + currentName + QStringLiteral(" >.") + io::kCrLf + IoFailureCause(failure.error) +
             io::kCrLf + WithReason(QStringLiteral("Import was cancelled."), failure.reason));
    } catch (const io::ReadingThreadRefused& refused) {
        Show(io::ReadingRefusedReport(currentName, refused));
    } catch (const std::exception& e) {
        Show(io::CodedError(QStringLiteral("OFC-2"),
                            QStringLiteral("An Exception error occured while opening file") + io::kCrLf +
                                QStringLiteral("< ") + currentName + QStringLiteral(" >.") + io::kCrLf +
                                io::ErrorDescription(e)));
    }
    return false;
}

}  // namespace GlobalVariables
