#pragma once
// The two documents of the RAL Design window as plain functions of a
// snapshot: the RAL DESIGN measurement report of the shown results and the
// converted measurement file (CGATS.17) of a spectrum-file conversion. Both
// end their lines "\n" in memory, the last line included; the save step
// writes them CR LF.

#include "tools/ral/ral_copies.h"
#include "tools/ral/ral_notation.h"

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

// One converted sample.
struct ConvertedSample {
    std::array<double, 3> lab{};  // batch_Lab column
    QString notation;             // batch_RAL entry
    Parts parts;                  // batch_HLC column
};

// What the converted file reads: the batch and the import's globals.
struct ConvertedSnapshot {
    std::vector<ConvertedSample> samples;
    QString inputName;               // MeasFileNameNE
    std::vector<int64_t> ids;        // Sample_IDarray, empty when the file had none
    QStringList names;               // Sample_NameArray, empty when the file had none
    int rowLength = 0;               // SampleSet_RowLength
    QString measCondTag;             // MeasCondTag
    QString devCalStd;               // DEVCALSTD
    QString date;                    // YYYY-MM-DD
    QString time;                    // the long time text
};

// The converted file. Throws OutOfBoundsError when an import array holds
// fewer entries than there are samples.
QString ConvertedFile(const ConvertedSnapshot& s);


}  // namespace ral
