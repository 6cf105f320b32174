#include "app/menu_data_file.h"

#include "framework/exception_guard.h"
#include "framework/paths.h"
#include "framework/text_file.h"
#include "framework/user_prompt.h"

#include <QFileInfo>

#include <typeinfo>

namespace app::menu {

QString DataFileMessage(int code, const QString& displayName) {
    return QStringLiteral("(EM-%1) The < ").arg(code) + displayName +
           QStringLiteral(" > file may be opened in another program, or set as read-only, or hidden.") +
           QLatin1Char('\n') + QStringLiteral("The data was NOT saved!");
}

namespace {

const QString kExceptionHeading =
    QStringLiteral("(Exception error) An Exception error occured when saving the file.");

}  // namespace

bool SaveDataFile(framework::Timer& poll, const std::function<QString()>& report,
                  const framework::FileType& textType) {
    bool result = false;
    try {
        poll.SetRunMode(framework::Timer::Mode::Off);
        const QString text = report();

        framework::FileRequest request;
        request.kind = framework::FileRequest::Save;
        request.initialFolder = framework::Paths::get().DocumentsFolder();
        request.suggestedName = QString::fromLatin1(kDataFileDefaultName);
        request.types = {textType};
        const QString path = framework::FileDialogs::get().Choose(request);

        if (!path.isEmpty()) {
            const QString name = QFileInfo(path).fileName();
            if (!framework::IsWritable(path)) {
                framework::MsgBox(DataFileMessage(34, name));
                result = true;
            } else if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable()) {
                // The file is writable but its folder is not: the temporary
                // file of the whole-file write cannot be made, no stream.
                framework::MsgBox(DataFileMessage(36, name));
                result = true;
            } else {
                framework::TextFileFormat format;
                format.encoding = framework::TextEncoding::Utf8;
                format.lineEnding = framework::LineEnding::AsIs;
                if (!framework::WriteTextFile(path, text, format))
                    framework::MsgBox(DataFileMessage(35, name));
            }
        }
    } catch (const std::bad_cast&) {
        framework::MsgBox(kExceptionHeading + QLatin1Char('\n') + QStringLiteral("  Error No.: 0") +
                          QLatin1Char('\n') + QStringLiteral("Please contact Zelvarin for help."));
        result = false;
    } catch (...) {
        QString message;
        int number = 0;
        framework::CurrentExceptionDetails(message, number);
        framework::MsgBox(framework::ExceptionMessage(kExceptionHeading, message, number));
        result = false;
    }
    poll.SetRunMode(framework::Timer::Mode::Multiple);
    return result;
}

}  // namespace app::menu
