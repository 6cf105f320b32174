/*
 * Turns the exception being handled into the text of a message box. It is sorted by type into a
 * message and a number, which are then joined with the caller's heading; no state is kept between
 * calls.
 */
#include "framework/exception_guard.h"

#include "framework/user_prompt.h"

#include <exception>
#include <new>
#include <system_error>

namespace framework {

// Stored as UTF-8, which Message() decodes again.
ProgramError::ProgramError(const QString& message, int number)
    : std::runtime_error(message.toStdString()), number_(number) {}

QString DefaultExceptionHeading() {
    return QStringLiteral("(Exception error) An Exception error occured while processing the data.");
}

QString ExceptionMessage(const QString& heading, const QString& message, int number) {
    return heading + QLatin1Char('\n') + message + QStringLiteral(" Error No.: ") +
           QString::number(number) + QLatin1Char('\n') +
           QStringLiteral("Please contact Zelvarin for help.");
}

void CurrentExceptionDetails(QString& message, int& number) {
    try {
        // Rethrown so that the handlers below can sort it by type; with no exception active this
        // ends in std::terminate. The derived types stay ahead of std::exception, which would
        // otherwise take them and report 0.
        throw;
    } catch (const ProgramError& e) {
        message = e.Message();
        number = e.Number();
    } catch (const std::bad_alloc&) {
        message = QStringLiteral("Out of memory.");
        number = 0;
    } catch (const std::system_error& e) {
        // A refusal of the system (a thread it could not start): its reason
        // and its error number.
        message = QString::fromUtf8(e.what());
        number = e.code().value();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
        number = 0;
    } catch (...) {
        message = QStringLiteral("Unknown exception.");
        number = 0;
    }
}

void ShowCurrentException(const QString& heading) {
    QString message;
    int number = 0;
    CurrentExceptionDetails(message, number);
    // A throw from here passes to the caller; Guarded() swallows it.
    MsgBox(ExceptionMessage(heading, message, number));
}

}  // namespace framework
