#pragma once
// The Munsell window's export file as one pure builder over a snapshot of the
// window: with valid measured results, the measured spectra as a CGATS.17
// data set followed by the conversion report as comment lines ("# "); without
// them, the report of the typed-in zones alone as plain text. Lines end "\n";
// the save step writes them CR LF.

#include "io/export/cgats_frame.h"
#include "tools/munsell/munsell_measured.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>

namespace tools::munsell {

struct ExportSnapshot {
    // The measured results; `measured.valid` decides the file's form.
    Measured measured;
    tessara::Array2<double> SPECTRUMin{35, 2};
    // The instrument connected at the export, not the one that measured.
    io::CgatsInstrument instrument;
    // One clock reading: the date, and the time of day as the system writes
    // long times (without its zone).
    QDate date;
    QString time;
    QChar separator = QLatin1Char('.');
    QString version;
    // The zones as they are shown: the menus' selected entries and the boxes' texts.
    QString rgbSpace, illuminant, hueFamily;
    std::array<QString, 3> HVCbox, RGBout, LabOut, RGBbox, HVC1out, LabBox, HVC2out;
};

QString ConversionReport(const ExportSnapshot& s);

// "Munsell-Conversion-Report_<yyyy-MM-dd>_<hour>h<mm>", the hour unpadded.
QString ConversionReportName(const QDateTime& time);

}  // namespace tools::munsell
