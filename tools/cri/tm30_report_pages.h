#pragma once
// The three TM-30-20 colour rendition report pages (Simple, Intermediate,
// Full) composed from the report pictures, and their saving: the save
// dialog with its suggested name and four image types, the format by the
// chosen file's type, the TIFF layout, and the program's messages for every
// failure.

#include "tools/cri/tm30_report_data.h"

#include <QDate>
#include <QImage>
#include <QString>

namespace tools::cri {

enum class ReportStyle { Simple, Intermediate, Full };

// "Full" and "Intermediate" pick their page; any other text the Simple one.
ReportStyle ReportStyleOf(const QString& styleText);
// "Simple", "Intermediate" or "Full".
QString ReportStyleWord(ReportStyle style);

// The page picture, its resolution stored as the report resolution. Throws
// what a builder throws (a resolution outside 1 to 600 dpi included).
QImage ComposeReportPage(ReportStyle style, const Tm30ReportData& data, const Tm30ReportSettings& settings);

// The identification line of the Simple and Intermediate pages:
// manufacturer and model joined by " / ", either alone, or empty.
QString ReportIdentification(const Tm30ReportSettings& settings);
// "P1 | V2 | F-" of the design-intent levels.
QString ReportDesignIntent(const Tm30ReportData& data);
// "Created with Zelvarin Tessara - Version " and the version up to its first blank.
QString ReportFooter(const Tm30ReportSettings& settings);

// The save dialog's suggested name: source, date, style and resolution
// ("Lamp A_2023-11-04_Simple-report_300DPI"), made safe as a file name.
QString SuggestedReportName(const QString& source, const QDate& date, ReportStyle style, int dpi);

// Asks for the file and saves the page in the format of its type (".png",
// ".tif", ".bmp"; any other extension JPEG at the highest quality). Every
// failure is shown; an existing file survives a failed save.
void SaveReportPage(const QImage& page, ReportStyle style, const Tm30ReportSettings& settings, const QDate& date);

// One report page made and saved, every failure shown in the program's
// message ("...occured when saving the file."): the page of a style.
void report_TM3018(ReportStyle style, const Tm30ReportData& data, const Tm30ReportSettings& settings);

}  // namespace tools::cri
