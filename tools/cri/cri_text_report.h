#pragma once
// The plain-text CRI report of one measurement.
//
// The report is built from one row's results as the CRI window holds them
// (CriResults, read only) with the row's TM-30-20 design-intent levels, and
// from the options of one export (PlainTextOptions, taken once before the
// first row).
// Each block returns its pieces; PlainTextReport joins the pieces of the
// blocks whose fields are chosen. Every line ends with CR LF; numbers are
// written through text::Format with the system's decimal separator, which
// the decimal conversion then replaces where the report asks for it.

#include "tools/cri/cri_export_core.h"
#include "tools/cri/cri_results.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace tools::cri {

// The options of one plain-text export: the export core's reading of the
// settings (fields, spectral sampling, separator rule, resampling, TM-30
// version, CIECAT02 matrix) and the moment every report of the export shows.
struct PlainTextOptions {
    ExportOptions exportOptions;
    QString reportDate;    // yyyy-MM-dd
    QString reportTime;    // the system's long time format
    bool allRows = false;  // PrefCRI_DataSelect is "All rows"

    // The test-source block is written for any of its fields, "Spectrum"
    // alone included; "Ref. data" belongs to the reference blocks.
    bool TestSourceBlock() const {
        const FieldSwitches& f = exportOptions.fields;
        return f.doTestSource || f[kTestSourceBase];
    }
};

// The options from the program's settings and the export clock.
PlainTextOptions PlainTextOptionsFromSettings(bool resample);
// The date and time texts of a report.
QString ReportDateText(const QDateTime& moment);
QString ReportTimeText(const QDateTime& moment);

// ---- the blocks ---------------------------------------------------------------

struct TestSourcePieces {
    QString heading, values;
};
struct ReferencePieces {
    QString heading, data;
};
// CRI, CQS, CRI2012 and MCRI.
struct ResultBlockPieces {
    QString heading, summary, tableHeader, tableBody;
};
struct Tm30Pieces {
    QString heading;
    QString summary15, summary20;
    QString cesHeader, ces15, ces20;
    QString binHeader, bin15, bin20;
};
struct GaiPieces {
    QString heading, summary;
};

inline const QString kReportLineEnd = QStringLiteral("\r\n");

// The u'v' lines go through GlobalVariables::XYZ2LuvP: each leaves its
// light's X, Y, Z in XYZvector and L*, u', v' in LuvPvector, as every
// conversion of the program does. Nothing else outside the pieces changes.

// "CRI Report", the test source's name (blanks as "_"), version, date, time.
QString ReportHeader(const QString& measurementName, const PlainTextOptions& options);
TestSourcePieces TestSourceBlock(const CriResults& r, const PlainTextOptions& options);
ReferencePieces ReferenceSourceBlocks(const CriResults& r, const PlainTextOptions& options);
ResultBlockPieces CriBlock(const CriResults& r, const PlainTextOptions& options);
ResultBlockPieces CqsBlock(const CriResults& r, const PlainTextOptions& options);
ResultBlockPieces Cri2012Block(const CriResults& r, const PlainTextOptions& options);
// `levels`: Preference, Vividness and Fidelity as TM3018_categorize gives them.
Tm30Pieces Tm30Block(const CriResults& r, const std::array<QString, 3>& levels, const PlainTextOptions& options);
GaiPieces GaiBlock(const CriResults& r, const PlainTextOptions& options);
ResultBlockPieces McriBlock(const CriResults& r, const PlainTextOptions& options);

// The note, heading and values lines of a spectrum: the note (10 nm only)
// and the column names go to `heading`, the values line to `values`. The
// spectrum is resampled on a copy.
void AppendSpectralListing(const gv::Spectrum5nm& spectrum, const QString& resampledNote,
                           const QString& notResampledNote, const PlainTextOptions& options,
                           QString& heading, QString& values);

// The whole report of one row: the header and the pieces of every block
// whose fields are chosen, in the report's order.
QString PlainTextReport(const QString& measurementName, const CriResults& r,
                        const std::array<QString, 3>& levels, const PlainTextOptions& options);

}  // namespace tools::cri
