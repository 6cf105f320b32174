#pragma once
// What every CRI export shares, whatever it writes (one CGATS.17 file per
// measurement, one file for all measurements, plain-text reports): the data
// fields chosen in the "CRI file options" dialog, the spectral sampling, the
// decimal-separator rule, the ten CGATS.17 header lines and the spectra as
// written. All of it is plain functions of the options and of one row's
// CriResults, so the writers share one reading of the settings and tests call
// it without a window.

#include "io/export/export_clock.h"
#include "tools/cri/cri_results.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace framework {
class ListBox;
}

namespace tools::cri {

// ---- data fields ----------------------------------------------------------

// Slots of the field switches: a family's base plus the caption's place.
enum FieldBase { kTestSourceBase = 0, kCriBase = 10, kCqsBase = 20, kCri2012Base = 30, kGaiBase = 40,
                 kMcriBase = 50, kTm30Base = 60 };

// The captions of the dialog's seven check-box families, in index order.
// They are the field names the exports search for: "Rf " and "GAI  " keep
// their blanks so that they are not found inside "Rf,skin" or "GAI and Ra".
const QStringList& TestSourceFieldNames();
const QStringList& CriFieldNames();
const QStringList& CqsFieldNames();
const QStringList& Cri2012FieldNames();
const QStringList& GaiFieldNames();
const QStringList& McriFieldNames();
const QStringList& Tm30FieldNames();

// The seven field settings as the dialog stores them: the ticked captions
// joined by tabs.
struct FieldSettings {
    QString testSource, cri, cqs, cri2012, gai, mcri, tm30;
    static FieldSettings FromPreferences();
    bool AllEmpty() const;
};

struct FieldSwitches {
    std::array<bool, 70> on{};
    bool doTestSource = false;  // any of "CCT/XYZ", "Duv", "Brightness", "LER"
    bool doRefData = false;     // "Ref. data"
    bool doCRI = false, doCQS = false, doCRI2012 = false, doGAI = false, doMCRI = false, doTM30 = false;
    bool operator[](int slot) const { return on[static_cast<size_t>(slot)]; }
};

// A name is chosen when it occurs anywhere in its family's setting, letter
// case ignored. "Spectrum" sets its slot and no group switch.
FieldSwitches ChooseFields(const FieldSettings& settings);

// ---- spectral sampling ------------------------------------------------------

struct SpectralSampling {
    int indexStep = 2;  // 1 at 5 nm, 2 at 10 nm
    int firstWavelength = 380, lastWavelength = 730;
    int firstIndex = 0, lastIndex = 70;  // into the 71 values at 5 nm from 380 nm
    int WavelengthStep() const { return 5 * indexStep; }
    int Count() const { return (lastIndex - firstIndex) / indexStep + 1; }
};

// "5 nm" gives 5 nm steps, anything else 10 nm; "380 - 730 nm" the whole
// range, anything else 400 to 700 nm.
SpectralSampling ChooseSampling(const QString& bandwidth, const QString& range);

// The values of `spectrum` as an export writes them: at 10 nm with
// `resample` the triangular weighting of each value with its 5 nm
// neighbours (of a copy: the spectrum itself is left alone), else the values
// at the sampling's indices.
std::vector<double> SampledSpectrum(const gv::Spectrum5nm& spectrum, const SpectralSampling& sampling,
                                    bool resample);

// ---- the lights -------------------------------------------------------------

// X, Y, Z of a light, scaled to Y = 100, with its chromaticities.
struct LightXyz {
    double X, Y, Z;
    double x() const { return X / (X + Y + Z); }
    double y() const { return Y / (X + Y + Z); }
    double u() const { return 4.0 * X / (X + 15.0 * Y + 3.0 * Z); }
    double v() const { return 9.0 * Y / (X + 15.0 * Y + 3.0 * Z); }
};
// The light of the CIE 13.3 data: side 0 the reference, 1 the test source.
LightXyz CriLight(const CriResults& r, int side);
// The reference light of a TM-30 version.
LightXyz Tm30ReferenceLight(const CriResults::Tm30& t);
// A TM-30 reference spectrum as a 5 nm spectrum.
gv::Spectrum5nm ToSpectrum(const tessara::Array1<double>& a);

// ---- decimal separator --------------------------------------------------------

// Numbers are formatted with the system's separator; when the one chosen in
// the options ("Period" or "Comma") differs, every system separator of a
// number text becomes the chosen one. Any other choice keeps the system's.
struct SeparatorRule {
    bool on = false;
    QChar from = u'.', to = u'.';
    QString Apply(QString text) const;
    // The rule over a CGATS data line: its numbers change, its quoted text
    // fields (the names) are data and keep their characters.
    QString ApplyToNumbers(QString text) const;
};

SeparatorRule ChooseSeparator(QChar systemSeparator, const QString& choice);

// ---- the options of one run ----------------------------------------------------

struct ExportOptions {
    FieldSwitches fields;
    SpectralSampling sampling;
    SeparatorRule separator;
    bool tenNm = false;    // the bandwidth setting is "10 nm"
    bool resample = false;  // the window's "Resample" choice
    int tm30Version = 0;   // 0 TM-30-20, 1 TM-30-15, 2 both
    int stdCAT02 = 0;
    bool Tm3015() const { return tm30Version == 1 || tm30Version == 2; }
    bool Tm3018() const { return tm30Version == 0 || tm30Version == 2; }
    // Resampled 10 nm spectra.
    bool Smooth() const { return tenNm && resample; }
};

// The options from the export settings, the system separator and the
// window's "Resample" choice.
ExportOptions ReadExportOptions(bool resample);

// ---- header and names -------------------------------------------------------------

// The clock, and the time of day as the files write it, are those of every
// export of the program.
using io::ExportClock;
using io::ExportTimeText;
using io::WithoutTimeZone;

// The version the files name as their originator.
QString ExportVersion();

// The ten CGATS.17 lines every CGATS export begins with (without line ends):
// format, originator, creation date and time, measurement source,
// illumination, observer, the two weighting functions and the two keyword
// declarations.
QStringList CgatsHeaderLines(const QDateTime& created);

// Tab, CR and LF in a measurement name become "_" (they would break the
// tab-separated lines); with `blanks` every blank does too (CGATS layout).
QString ExportName(const QString& name, bool blanks);

// The row of the list whose results the window shows: the highest checked
// row, 0 when none is checked.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int RowCount() const = 0;
    virtual bool Checked(int row) const = 0;
    virtual bool Selected(int row) const = 0;
};
// The selection of a list, read whole at the first question and kept: an
// export asks about every row, and a row-by-row question of the list
// searches all of its selection ranges each time.
class ListSelection {
public:
    bool Of(const framework::ListBox& list, int row) const;

private:
    mutable std::optional<std::vector<bool>> rows_;
};
int ShownRow(const RowSource& rows);
// A row is exported when selected, when checked, or with "All rows".
bool RowChosen(const RowSource& rows, int row, bool allRows);

}  // namespace tools::cri
