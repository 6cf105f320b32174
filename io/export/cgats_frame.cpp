/*
 * Supplies the header lines and value forms from which the export composers build their files. The
 * line functions return lists without line ends, which the caller extends and joins. They keep no
 * state: the write time and the instrument come in as arguments, so one call's result depends only
 * on what it is given.
 */
#include "io/export/cgats_frame.h"

#include "colour/text_format.h"

namespace io {

namespace {

const QString kTab = QStringLiteral("\t");

bool isOneOf(const QString& code, const char* a, const char* b) {
    return code.compare(QLatin1String(a), Qt::CaseInsensitive) == 0 ||
           code.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Whole codes are compared, so "i1Pro" cannot catch "i1Pro2" and the order of the tests does not
// matter.
QString CgatsInstrumentName(const QString& code, const QString& prefInstrument) {
    if (isOneOf(code, "i1Pro3(SA)", "i1Pro3(SA)NoAmb"))
        return QStringLiteral("i1Pro 3 (XRGA)");
    if (isOneOf(code, "i1Pro3(LA)", "i1Pro3(LA)NoAmb"))
        return QStringLiteral("i1Pro 3 Plus (XRGA)");
    if (isOneOf(code, "i1Pro2", "i1Pro2NoAmb"))
        return QStringLiteral("i1Pro 2 (XRGA)");
    if (isOneOf(code, "i1Pro", "i1ProNoAmb"))
        return QStringLiteral("i1Pro (XRGA)");
    return prefInstrument;
}

// Tabs pass through unchanged, since the measurement sources use them between their parts. The
// text a"b, a line feed and c comes out as "a'b c" in its quotes.
QString CgatsQuotedValue(const QString& text) {
    QString s;
    s.reserve(text.size() + 2);
    s += u'"';
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
        else if (c == u'"')
            c = u'\'';
        s += c;
    }
    s += u'"';
    return s;
}

// The decimal point is passed explicitly, so a system with a decimal comma still writes 0.5 with a
// point.
QString CgatsNumber(double value, QStringView mask) { return text::Format(value, mask, QChar(u'.')); }

void AppendCgatsNumber(QString& out, double value, QStringView mask) {
    text::AppendFormat(out, value, mask, QChar(u'.'));
}

// `rowLength`, `originatorSuffix` and the time go in as given, without CgatsQuotedValue: a double
// quote in the suffix would end the originator's value early, and a line break in any of them
// would add a line.
QStringList CgatsFileStart(const QString& rowLength, const CgatsWriteTime& written, const QString& originatorSuffix) {
    // The program's version as the files name their originator.
    const QString version = QStringLiteral("6.0.7 b407");
    return {
        QStringLiteral("CGATS.17"),
        QStringLiteral("ORIGINATOR") + kTab + QStringLiteral("\"Zelvarin Tessara, version ") + version +
            originatorSuffix + QStringLiteral("\""),
        QStringLiteral("LGOROWLENGTH") + kTab + rowLength,
        QStringLiteral("CREATED ") + kTab + QStringLiteral("\"") + written.date.toString(QStringLiteral("yyyy-MM-dd")) +
            QStringLiteral("\"  # Time: ") + written.time,
    };
}

QStringList CgatsInstrumentLines(const CgatsInstrument& instrument) {
    return {
        QStringLiteral("INSTRUMENTATION ") + kTab +
            CgatsQuotedValue(CgatsInstrumentName(instrument.code, instrument.prefInstrument)),
        QStringLiteral("# Instrument Serial Number: ") + kTab + CgatsQuotedValue(instrument.serial),
    };
}

}  // namespace io
