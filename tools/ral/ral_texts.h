#pragma once
// The two documents of the RAL Design window as plain functions of a
// snapshot: the RAL DESIGN measurement report of the shown results and the
// converted measurement file (CGATS.17) of a spectrum-file conversion. Both
// end their lines "\n" in memory, the last line included; the save step
// writes them CR LF.

#include "tools/ral/ral_copies.h"
#include "tools/ral/ral_notation.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace ral {

// What the report reads of the window and the instrument globals.
struct ReportSnapshot {
    FieldTexts fields;                              // the nine result fields as shown
    QString measCond;                               // RAL_MeasCond
    std::array<std::array<double, 36>, 3> spectra;  // RALspectrum
    QString instrumentCode;                         // InstrumentNameInternal
    QString prefInstrument;                         // PrefInstrument
    QString serial;                                 // Instrument_SN
    QString date;                                   // YYYY-MM-DD
    QString time;                                   // the long time text
};

QString MeasurementReport(const ReportSnapshot& s);

// What the converted file reads: the batch and the import's globals. The
// batch is the window's own three arrays, shared with it (copy on write):
// a snapshot of 100,000 converted samples is taken without copying one,
// and the window's next conversion makes arrays of its own.
struct ConvertedSnapshot {
    QList<std::array<double, 3>> lab;  // batch_Lab, one entry a sample
    QStringList notations;             // batch_RAL
    QList<Parts> parts;                // batch_HLC
    QString inputName;               // MeasFileNameNE
    std::vector<int64_t> ids;        // Sample_IDarray, empty when the file had none
    QStringList names;               // Sample_NameArray, empty when the file had none
    int rowLength = 0;               // SampleSet_RowLength
    QString measCondTag;             // MeasCondTag
    QString devCalStd;               // DEVCALSTD
    QString date;                    // YYYY-MM-DD
    QString time;                    // the long time text
};

// The converted file, one data line for each entry of `lab`. Throws
// OutOfBoundsError when another array holds fewer entries than there are
// samples.
QString ConvertedFile(const ConvertedSnapshot& s);


}  // namespace ral
