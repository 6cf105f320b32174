#pragma once
// The plain-text CRI report of one measurement.
//
// The report is built from a read-only copy of one row's results
// (CriResultSnapshot, its members named as the CRI window's result
// properties, so that the window fills it by copying them) and from the
// options of one export (PlainTextOptions, taken once before the first row).
// Each block returns its pieces; PlainTextReport joins the pieces of the
// blocks whose fields are chosen. Every line ends with CR LF; numbers are
// written through text::Format with the system's decimal separator, which
// the decimal conversion then replaces where the report asks for it.

#include "colour/bounded_array.h"
#include "colour/rendering_cqs.h"
#include "colour/rendering_cri.h"
#include "colour/rendering_cri2012.h"
#include "colour/rendering_mcri.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>

namespace tools {

// The results of one measurement row, as the CRI window holds them after
// input_PROCESS and TM3018_categorize for that row.
struct CriResultSnapshot {
    // Test source.
    tessara::Array1<double> TEST_spectrum5nm{70};  // 380 + 5 i nm
    int64_t TEST_CCT = 0;                          // 999 below, 100001 above the table
    double TEST_Duv = 0;                           // exactly 1000 when out of range
    double TEST_Brightness = 0;                    // lux
    double TEST_LER = 0;                           // lm/W
    // (side, X/Y/Z, sample): side 0 the reference, 1 the test source;
    // column 14 the light itself, scaled to Y = 100.
    GlobalVariables::CriSampleXYZ CRI_XYZdisplay{};

    // References.
    QString REF_CCTstring;         // "2856 K" or "D65"
    QString REF_CCTstring_TM3015;  // a blend's name holds "/"
    QString REF_CCTstring_TM3018;
    GlobalVariables::Spectrum5nm REF_spectrum5nm{};
    tessara::Array1<double> REF_spectrum_TM3015{70};
    tessara::Array1<double> REF_spectrum_TM3018{70};
    // (0, X/Y/Z, 99): the TM-30 reference itself, scaled to Y = 100.
    tessara::Array3<double> TM3015_XYZdisplay{1, 2, 99};
    tessara::Array3<double> TM3018_XYZdisplay{1, 2, 99};

    // CIE 13.3, CQS and CRI2012.
    GlobalVariables::CriIndices CRI_Ri{};  // R1..R14, Ra at 14
    GlobalVariables::CriSampleLab CRI_Lab{};
    std::array<double, 15> CRI_DeltaE{};
    double CRI_R9R14 = 0;
    double CRI_R1R14 = 0;
    GlobalVariables::CqsScores CQS_Qi{};  // VS1..VS15, Qa 15, Qf 16, Qg 17
    GlobalVariables::CqsSampleLab CQS_Lab{};
    GlobalVariables::CqsDeltaE CQS_DeltaE{};
    GlobalVariables::Cri2012Indices CRI2012_Ri{};  // HL1..HL17, Ra,2012 at 17
    GlobalVariables::Cri2012SampleJab CRI2012_JabM{};
    GlobalVariables::Cri2012DeltaE CRI2012_DeltaE{};

    // TM-30-15 and TM-30-20.
    tessara::Array1<double> TM3015_Ri{100};  // Rf,i 0..98, Rf 99, Rg 100
    tessara::Array1<double> TM3018_Ri{100};
    tessara::Array1<double> TM3015_DeltaE{98};
    tessara::Array1<double> TM3018_DeltaE{98};
    // (0, 2, j) CES count and (0, 3, j) Rf,h of hue bin j + 1.
    tessara::Array3<double> TM3015_ChromaBin{1, 4, 15};
    tessara::Array3<double> TM3018_ChromaBin{1, 4, 15};
    // (1, j) Rcs,h in per cent, (0, j) Rhs,h in radians.
    tessara::Array2<double> TM3015_HCshift{1, 15};
    tessara::Array2<double> TM3018_HCshift{1, 15};
    // Preference, vividness and fidelity levels as TM3018_categorize gives
    // them: "-", "1", "2" or "3".
    std::array<QString, 3> TM3018_categories{};

    // GAI and MCRI.
    double GAI = 0;
    double GAI_Ra = 0;
    double MCRI_Rm = 0;
    GlobalVariables::McriScores MCRI_Si{};  // Si of the ten objects, Sa at 10
};

// ---- options of one export --------------------------------------------------

// The seven data-field settings: the captions of the chosen fields, joined by
// tabs (PrefCRI_TestSourceFields, PrefCRI_CRIfields, ...).
struct CriFieldSettings {
    QString testSource, cri, cqs, cri2012, gai, mcri, tm30;
};

// Data-field flags, index 10 x group + place of the label in its group, and
// one flag per block. "Ref. data" (5) selects the reference blocks only.
struct PlainTextFields {
    std::array<bool, 70> field{};
    bool testSource = false, reference = false, cri = false, cqs = false, cri2012 = false,
         gai = false, mcri = false, tm30 = false;
    bool operator[](int i) const { return field[static_cast<size_t>(i)]; }
};

// A label is chosen when it occurs in its group's setting (letter case
// counts; "GAI  " and "Rf " keep their blanks).
PlainTextFields ReadFieldSettings(const CriFieldSettings& settings);

// The report's numbers with another decimal separator than the system's.
struct DecimalConversion {
    bool on = false;
    QString find, replacement;
    QString Apply(QString text) const;
};
// `systemSeparator` "," or "."; `chosen` PrefExport_DecSeparator ("Period"
// or "Comma"). On only when the chosen separator differs from the system's.
DecimalConversion ChooseDecimalConversion(const QString& systemSeparator, const QString& chosen);

// Which values of a 71-value 5 nm spectrum a listing writes.
struct SpectralSampling {
    QString bandwidth;  // PrefExport_Bandwitdh: "5 nm" or "10 nm"
    int firstWavelength = 380, lastWavelength = 730;
    int firstIndex = 0, lastIndex = 70;
    int step = 1;           // 1 for "5 nm", 2 otherwise
    bool resample = false;  // PrefCRI_ResampleBW
    // A note is written, and the spectrum resampled when asked, only for
    // "10 nm".
    bool TenNm() const { return bandwidth == QStringLiteral("10 nm"); }
};
// `range` is PrefExport_SpectrRange: "380 - 730 nm", anything else 400-700.
SpectralSampling ChooseSpectralSampling(const QString& bandwidth, const QString& range, bool resample);

struct PlainTextOptions {
    PlainTextFields fields;
    SpectralSampling sampling;
    DecimalConversion decimal;
    QString reportDate;     // the export's date, yyyy-MM-dd
    QString reportTime;     // its time in the system's long format
    int tm30Version = 0;    // PrefCRI_TM30exportVer: 0 TM-30-20, 1 TM-30-15, 2 both
    int stdCAT02 = 0;       // PrefCRI_stdCAT02: 0 the standard matrix
    bool allRows = false;   // PrefCRI_DataSelect is "All rows"
};

// The options from the program's settings, the system's decimal separator
// and the given moment.
PlainTextOptions PlainTextOptionsFromSettings(bool resample,
                                              const QDateTime& now = QDateTime::currentDateTime());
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
TestSourcePieces TestSourceBlock(const CriResultSnapshot& r, const PlainTextOptions& options);
ReferencePieces ReferenceSourceBlocks(const CriResultSnapshot& r, const PlainTextOptions& options);
ResultBlockPieces CriBlock(const CriResultSnapshot& r, const PlainTextOptions& options);
ResultBlockPieces CqsBlock(const CriResultSnapshot& r, const PlainTextOptions& options);
ResultBlockPieces Cri2012Block(const CriResultSnapshot& r, const PlainTextOptions& options);
Tm30Pieces Tm30Block(const CriResultSnapshot& r, const PlainTextOptions& options);
GaiPieces GaiBlock(const CriResultSnapshot& r, const PlainTextOptions& options);
ResultBlockPieces McriBlock(const CriResultSnapshot& r, const PlainTextOptions& options);

// The note, heading and values lines of a spectrum: the note (10 nm only)
// and the column names go to `heading`, the values line to `values`. The
// spectrum is resampled on a copy.
void AppendSpectralListing(const tessara::Array1<double>& spectrum, const QString& resampledNote,
                           const QString& notResampledNote, const PlainTextOptions& options,
                           QString& heading, QString& values);

// The whole report of one row: the header and the pieces of every block
// whose fields are chosen, in the report's order.
QString PlainTextReport(const QString& measurementName, const CriResultSnapshot& r,
                        const PlainTextOptions& options);

}  // namespace tools
