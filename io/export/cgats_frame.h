#pragma once
// The frame of the measurement CGATS.17 files (the Graph window's data file,
// the ambient illuminant file and the metamerism measurement file): the line
// forms, the common header lines, the instrument name and the number texts.
// The composers build the whole text with "\n" line ends; the save step
// writes it with CR LF.

#include <QDate>
#include <QString>
#include <QStringList>

namespace io {

// The write time of a file: the local date and the time of day as the
// system writes long times.
struct CgatsWriteTime {
    QDate date;
    QString time;
};

// The instrument connected when a file is written.
struct CgatsInstrument {
    QString code;            // InstrumentNameInternal, empty when none
    QString prefInstrument;  // the instrument list's entry
    QString serial;          // Instrument_SN
};

// The model name of an instrument code (letter case ignored): the i1Pro
// family's names, the list entry for every other code and for none.
QString CgatsInstrumentName(const QString& code, const QString& prefInstrument);

// A text value in one pair of double quotes: CR and LF become blanks (a line
// break would add lines to the header) and a double quote becomes "'".
QString CgatsQuotedValue(const QString& text);

// A number by a format mask with "." as its decimal point in every locale.
QString CgatsNumber(double value, QStringView mask);
// The same number appended to `out`.
void AppendCgatsNumber(QString& out, double value, QStringView mask);

// "CGATS.17", ORIGINATOR (with `originatorSuffix` inside its quotes),
// LGOROWLENGTH and CREATED.
QStringList CgatsFileStart(const QString& rowLength, const CgatsWriteTime& written,
                           const QString& originatorSuffix = QString());
// INSTRUMENTATION with the instrument's name, then the serial-number comment.
QStringList CgatsInstrumentLines(const CgatsInstrument& instrument);

// The refusal of a writer without data: the message's two lines.
inline const QString kNoDataToExport = QStringLiteral("There is no data to export!");

}  // namespace io
