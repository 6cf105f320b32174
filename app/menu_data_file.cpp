/*
 * Switches the poll timer off, fetches the report text from a callback, hands it to the shell's
 * save step and sets the timer repeating. An exception from the report or the save becomes a
 * message box and a false result.
 */
#include "app/menu_data_file.h"

#include "framework/exception_guard.h"
#include "framework/user_prompt.h"
#include "shell/report_save.h"

#include <typeinfo>

namespace app::menu {

namespace {

const QString kExceptionHeading =
    QStringLiteral("(Exception error) An Exception error occured when saving the file.");

}  // namespace

bool SaveDataFile(framework::Timer& poll, const std::function<QString()>& report) {
    bool result = false;
    try {
        poll.SetRunMode(framework::Timer::Mode::Off);
        // The text is complete before the save step starts, so a report that throws never gets as
        // far as saving.
        const QString text = report();
        // Saved with CR LF line ends, as every other report.
        const shell::ReportSaved saved =
            shell::SaveReportText(text, {QString::fromLatin1(kDataFileDefaultName), nullptr, framework::LineEnding::CRLF});
        // A write that fails behind the windows is told when it fails.
        result = saved == shell::ReportSaved::NotWritable;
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
    // Both handlers fall through to here; the mode becomes Multiple even if the timer was off on
    // entry.
    poll.SetRunMode(framework::Timer::Mode::Multiple);
    return result;
}

}  // namespace app::menu
