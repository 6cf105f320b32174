#pragma once
// No exception ever reaches Qt's event loop. Every entry from Qt into program
// code (a control event, a timer tick, a window event) runs inside Guarded(),
// which catches whatever is thrown and shows the program's exception message:
//
//   "(Exception error) <what was being done>" line end
//   <the exception's message> " Error No.: " <number> line end
//   "Please contact Zelvarin for help."
//
// Code that reports its own failures catches them itself with the heading of
// its own message; the guard is the last line for everything else.

#include <QString>

#include <stdexcept>

namespace framework {

// An exception with the error number the program's messages quote.
class ProgramError : public std::runtime_error {
public:
    ProgramError(const QString& message, int number);
    int Number() const { return number_; }
    QString Message() const { return QString::fromUtf8(what()); }

private:
    int number_;
};

// Raised by lookups of a control or window that does not exist.
class NilObjectError : public ProgramError {
public:
    explicit NilObjectError(const QString& what) : ProgramError(what, 1) {}
};

// Raised by an index outside a list's rows.
class OutOfBoundsError : public ProgramError {
public:
    explicit OutOfBoundsError(const QString& what) : ProgramError(what, 2) {}
};

// The heading a guard uses when the handler names nothing more specific.
QString DefaultExceptionHeading();

// The program's message form for an exception.
QString ExceptionMessage(const QString& heading, const QString& message, int number);

// The message and number of the exception being handled (call inside catch).
void CurrentExceptionDetails(QString& message, int& number);

// Shows the message for the exception being handled (call inside catch).
void ShowCurrentException(const QString& heading = DefaultExceptionHeading());

// Runs `f`; an exception is shown through the UserPrompt and swallowed.
// True when `f` returned normally.
template <class F>
bool Guarded(F&& f, const QString& heading = DefaultExceptionHeading()) noexcept {
    try {
        f();
        return true;
    } catch (...) {
        try {
            ShowCurrentException(heading);
        } catch (...) {
            // Showing failed as well; nothing may leave the guard.
        }
        return false;
    }
}

}  // namespace framework
