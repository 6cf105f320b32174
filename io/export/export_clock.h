#pragma once
// The date and time that exported files and reports write: one clock every
// export reads (tests set another), and the time of day in the system's long
// time format without the time zone Qt adds to it.

#include <QDateTime>
#include <QString>

#include <functional>

namespace io {

// The clock the exports read their date and time from; read once per file.
std::function<QDateTime()>& ExportClock();

// A locale's time format without its time-zone fields ("t" to "tttt") and
// the blanks that set them off: the files give the time of day alone.
QString WithoutTimeZone(const QString& format);

// The time of day in the system's long time format, as the files write it.
QString ExportTimeText(const QTime& time);

}  // namespace io
