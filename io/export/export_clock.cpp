/*
 * Gives the exports their current time and its text form. ExportTimeText takes the system's long
 * format, strips the zone fields and formats the time with what is left.
 */
#include "io/export/export_clock.h"

#include <QLocale>

namespace io {

// The reference leads to one static function object, so assigning to it changes the clock for
// every later caller.
std::function<QDateTime()>& ExportClock() {
    static std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    return clock;
}

// "HH:mm:ss t" becomes "HH:mm:ss" and "t HH:mm" becomes "HH:mm". A "t" between single quotes is
// literal text and stays.
QString WithoutTimeZone(const QString& format) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't') {
            out += c;
            continue;
        }
        // A zone field: it goes with the blanks before it, or after it when
        // it opens the format.
        while (i + 1 < format.size() && format[i + 1] == u't')
            ++i;
        while (out.endsWith(u' '))
            out.chop(1);
        if (out.isEmpty())
            while (i + 1 < format.size() && format[i + 1] == u' ')
                ++i;
    }
    return out.trimmed();
}

QString ExportTimeText(const QTime& time) {
    const QLocale system = QLocale::system();
    return system.toString(time, WithoutTimeZone(system.timeFormat(QLocale::LongFormat)));
}

}  // namespace io
