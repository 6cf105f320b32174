#pragma once
// The building blocks of the import's message texts.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace io {

// The line end inside messages.
inline const QString kCrLf = QStringLiteral("\r\n");

// "ERROR: File < name" + tail + line end + "Import was cancelled."; the tail
// starts with " > ".
inline QString FileError(const QString& fileName, const QString& tail) {
    return QStringLiteral("ERROR: File < ") + fileName + tail + kCrLf +
           QStringLiteral("Import was cancelled.");
}

// The step in nm between the first two spectral fields, read from the
// second field's name (the digits in it less `start`), when the readers do
// not take it (neither 5 nor 10 nm); 0 when it is one of those or no step.
inline int UnreadSpectralStep(QStringView nextField, int start) {
    qsizetype i = 0;
    while (i < nextField.size() && !nextField[i].isDigit()) ++i;
    qsizetype j = i;
    while (j < nextField.size() && nextField[j].isDigit()) ++j;
    bool ok = false;
    const int step = nextField.mid(i, j - i).toInt(&ok) - start;
    return ok && step > 0 && step != 5 && step != 10 ? step : 0;
}

// The line that names a spectral step the readers do not take.
inline QString UnreadStepNote(int step) {
    return QStringLiteral("The spectral data in this file are at ") + QString::number(step) +
           QStringLiteral(" nm intervals; the program reads spectral data at 5 nm or 10 nm intervals.");
}

// What a window that takes spectra at 10 nm intervals only says it takes:
// `what` ("one emission spectrum"), its range and its step (TakenAt10nm).
struct TakenAt10nmOnly {
    QString text;
};

// `what` ("one emission spectrum"), its range and its step: the words of a
// window that refuses 5 nm data, for its TakenDataNote.
inline TakenAt10nmOnly TakenAt10nm(const QString& what) {
    return {what + QStringLiteral(", from 380 to 730 nm (or a part of that range) at 10 nm intervals")};
}

// What the window that opens a file takes, in its own words ("one emission
// spectrum, from 380 to 730 nm (or a part of that range) at 10 nm
// intervals"), for as long as the window's open runs: a refused file's
// message then says that, not only the data types the readers know. A
// window that takes 10 nm spectra only (TakenAt10nm) refuses a 5 nm file
// once it is read: the reader then asks nothing about that file's scale.
class TakenDataNote {
public:
    explicit TakenDataNote(QString text) : previous_(Current()), previousTenNmOnly_(tenNmOnly()) {
        current() = std::move(text);
        tenNmOnly() = false;
    }
    explicit TakenDataNote(TakenAt10nmOnly taken) : TakenDataNote(std::move(taken.text)) { tenNmOnly() = true; }
    ~TakenDataNote() {
        current() = std::move(previous_);
        tenNmOnly() = previousTenNmOnly_;
    }
    TakenDataNote(const TakenDataNote&) = delete;
    TakenDataNote& operator=(const TakenDataNote&) = delete;
    // Empty while no window has said what it takes.
    static const QString& Current() { return current(); }
    // The window opening a file refuses 5 nm data.
    static bool RefusesFiveNm() { return tenNmOnly(); }

private:
    static QString& current() {
        static QString text;
        return text;
    }
    static bool& tenNmOnly() {
        static bool only = false;
        return only;
    }
    QString previous_;
    bool previousTenNmOnly_;
};

// The line that says what a refused file should have held: the asking
// window's own words where it gave them (TakenDataNote), else the data types
// it takes ("spectrum" for spectral data), in its order.
inline QString AcceptedTypesNote(const QStringList& acceptedTypes) {
    if (!TakenDataNote::Current().isEmpty())
        return QStringLiteral("This window takes ") + TakenDataNote::Current() + QLatin1Char('.');
    QStringList names;
    for (const QString& t : acceptedTypes)
        names << (t.compare(QLatin1String("spectrum"), Qt::CaseInsensitive) == 0 ? QStringLiteral("spectral")
                                                                                  : t);
    if (names.isEmpty())
        return QString();
    QString list = names.last();
    if (names.size() > 1)
        list = QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" or ") + list;
    const bool spectraOnly = names.size() == 1 && names.front() == QLatin1String("spectral");
    return QStringLiteral("This window takes ") + list +
           (spectraOnly ? QStringLiteral(" data only: a spectrum for each sample, from 380 to 730 nm at 5 nm or 10 nm "
                                         "intervals (or a part of that range).")
                        : QStringLiteral(" data."));
}

// The refusal of a 5 nm file by a window that takes 10 nm data only, with
// what the window takes (its TakenDataNote) on the next line, and the file's
// name on the last where one is given (a dropped file).
inline QString FiveNmRefusal(const QString& fileName = QString()) {
    QString text = QStringLiteral("This tool cannot open files with 5 nm data!");
    if (!TakenDataNote::Current().isEmpty())
        text += QLatin1Char('\n') + AcceptedTypesNote({});
    if (!fileName.isEmpty())
        text += QStringLiteral("\nFile name: ") + fileName;
    return text;
}

// "(Error Code: code) " + body + line end + the request to get in touch.
inline QString CodedError(const QString& code, const QString& body) {
    return QStringLiteral("(Error Code: ") + code + QStringLiteral(") ") + body + kCrLf +
           QStringLiteral("Import was cancelled. Please contact Zelvarin for help.");
}

// An unforeseen error's own text and number: the system's error number for
// a refusal of the system (a thread it could not start); other errors of
// the language carry no number of their own and report 0.
inline QString ErrorDescription(const std::exception& e) {
    const auto* refused = dynamic_cast<const std::system_error*>(&e);
    return QString::fromLocal8Bit(e.what()) + QStringLiteral(" Error No.: ") +
           QString::number(refused ? refused->code().value() : 0);
}

// A file whose reading could not start: the system refused its thread (it
// runs as many as it allows). What happened, what to do, and the system's
// reason on the last line; the file itself is not at fault.
inline QString ReadingRefusedReport(const QString& fileName, const std::system_error& e) {
    return QStringLiteral("ERROR: File < ") + fileName +
           QStringLiteral(" > was not read: the system could not start another task for its reading now.") + kCrLf +
           QStringLiteral("Close some programs, or wait a moment, then load the file again.") + kCrLf +
           QStringLiteral("Import was cancelled.") + kCrLf + qt_error_string(e.code().value());
}

// The report of an unforeseen error in a reader ("OCC", "OTC") or a sample
// parser ("PC", "PT"): code 1 for an index outside an array, code 2 for any
// other error, quoted with its own text.
inline QString ReaderErrorReport(const char* prefix, const QString& fileName, const std::exception& e) {
    const bool bounds = dynamic_cast<const std::out_of_range*>(&e) != nullptr;
    const QString code = QLatin1String(prefix) + (bounds ? QStringLiteral("-1") : QStringLiteral("-2"));
    const QString where = kCrLf + QStringLiteral("< ") + fileName + QStringLiteral(" >.");
    if (bounds) return CodedError(code, QStringLiteral("An OutOfBoundsException occured while reading") + where);
    return CodedError(code, QStringLiteral("An Exception error occured while reading") + where + kCrLf +
                                ErrorDescription(e));
}

inline QString ParserErrorReport(const char* prefix, const QString& fileName, const std::exception& e) {
    const bool bounds = dynamic_cast<const std::out_of_range*>(&e) != nullptr;
    const QString code = QLatin1String(prefix) + (bounds ? QStringLiteral("-1") : QStringLiteral("-2"));
    const QString where = QStringLiteral(" while parsing < ") + fileName + QStringLiteral(" >.");
    if (bounds) return CodedError(code, QStringLiteral("An OutOfBoundsException occured") + where);
    return CodedError(code, QStringLiteral("An Exception error occured") + where + kCrLf + ErrorDescription(e));
}

}  // namespace io
