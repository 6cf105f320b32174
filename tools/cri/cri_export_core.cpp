/*
 * Turns the stored export settings into one ExportOptions value and prepares the pieces that go
 * into the exported text. ReadExportOptions gathers field switches, sampling range and decimal
 * rule from the global preferences, and the remaining functions work from the arguments they are
 * given. Field choice rests on the caption lists: a caption's position in its list, added to the
 * family's base, is its switch slot. Spectra pass through a copy that may be smoothed before
 * values are picked from it, and lights are read out of the result arrays.
 */
#include "tools/cri/cri_export_core.h"

#include "colour/global_variables.h"
#include "colour/resample.h"
#include "colour/text_format.h"
#include "framework/list_box.h"
#include "io/export/cgats_string.h"
#include "tools/cri/cri_menus.h"

#include <QLineEdit>
#include <QLocale>

namespace GV = GlobalVariables;

namespace tools::cri {

namespace {

const QChar kTab = u'\t';
const QChar kQuote = u'"';

// Sets the slots of the names of `names` found in `setting`; true when one
// was found.
bool Search(const QString& setting, const QStringList& names, int base, FieldSwitches& f, int first = 0,
            int last = -1) {
    // A negative `last` means the whole list; both bounds are inclusive.
    if (last < 0)
        last = static_cast<int>(names.size()) - 1;
    bool any = false;
    // The loop goes on after a hit because every name found needs its own slot set, not just the
    // returned flag.
    for (int p = first; p <= last; ++p) {
        if (setting.contains(names[p], Qt::CaseInsensitive)) {
            f.on[static_cast<size_t>(base + p)] = true;
            any = true;
        }
    }
    return any;
}

QString Quoted(const QString& s) { return kQuote + s + kQuote; }

}  // namespace

// The order is fixed by ChooseFields, which addresses these captions by position: 0, 1 to 4, and
// 5.
const QStringList& TestSourceFieldNames() {
    static const QStringList n{"Spectrum", "CCT/XYZ", "Duv", "Brightness", "LER", "Ref. data"};
    return n;
}
const QStringList& CriFieldNames() {
    static const QStringList n{"Ra", "Ri", "R9", "R(9-14)", "R(1-14)", "L*a*b*", "DeltaE*ab"};
    return n;
}
const QStringList& CqsFieldNames() {
    static const QStringList n{"Qa", "Qi", "Qf", "Qg", "L*a*b*", "DeltaE*ab"};
    return n;
}
const QStringList& Cri2012FieldNames() {
    static const QStringList n{"Ra 2012", "Ri 2012", "J'a'b'", "DeltaE'"};
    return n;
}
const QStringList& GaiFieldNames() {
    static const QStringList n{"GAI  ", "GAI and Ra"};
    return n;
}
const QStringList& McriFieldNames() {
    static const QStringList n{"Rm", "Sa", "Si"};
    return n;
}
// Nine names from base 60 take slots 60 to 68; the switch array ends at 69, so only one more would
// fit.
const QStringList& Tm30FieldNames() {
    static const QStringList n{"Rf ", "Rg", "Rf,skin", "Rf,ces", "DeltaE'", "Rf,h", "Rcs,h", "Rhs,h", "P | V | F"};
    return n;
}

FieldSettings FieldSettings::FromPreferences() {
    // The values are matched to the members by position. All seven are QStrings, so a swapped pair
    // would still compile and send one family's setting to another.
    return {GV::PrefCRI_TestSourceFields, GV::PrefCRI_CRIfields,   GV::PrefCRI_CQSfields,
            GV::PrefCRI_CRI2012fields,    GV::PrefCRI_GAIfields,   GV::PrefCRI_MCRIfields,
            GV::PrefCRI_TM3015fields};
}

// Looks at the raw texts, not at the switches: a setting holding no known caption counts as filled
// although it switches nothing on.
bool FieldSettings::AllEmpty() const {
    return testSource.isEmpty() && cri.isEmpty() && cqs.isEmpty() && cri2012.isEmpty() && gai.isEmpty() &&
           mcri.isEmpty() && tm30.isEmpty();
}

FieldSwitches ChooseFields(const FieldSettings& s) {
    FieldSwitches f;
    Search(s.testSource, TestSourceFieldNames(), kTestSourceBase, f, 0, 0);
    f.doTestSource = Search(s.testSource, TestSourceFieldNames(), kTestSourceBase, f, 1, 4);
    f.doRefData = Search(s.testSource, TestSourceFieldNames(), kTestSourceBase, f, 5, 5);
    f.doCRI = Search(s.cri, CriFieldNames(), kCriBase, f);
    f.doCQS = Search(s.cqs, CqsFieldNames(), kCqsBase, f);
    f.doCRI2012 = Search(s.cri2012, Cri2012FieldNames(), kCri2012Base, f);
    f.doGAI = Search(s.gai, GaiFieldNames(), kGaiBase, f);
    f.doMCRI = Search(s.mcri, McriFieldNames(), kMcriBase, f);
    f.doTM30 = Search(s.tm30, Tm30FieldNames(), kTm30Base, f);
    return f;
}

SpectralSampling ChooseSampling(const QString& bandwidth, const QString& range) {
    SpectralSampling s;
    s.indexStep = menus::Stores(bandwidth, kBandwidth5nm) ? 1 : 2;
    if (!menus::Stores(range, kWholeRange)) {
        s.firstWavelength = 400;
        s.lastWavelength = 700;
        // Indices and wavelengths must agree: 380 + 4 * 5 = 400 and 380 + 64 * 5 = 700. At 10 nm
        // steps this gives (64 - 4) / 2 + 1 = 31 values, against 36 for the whole range.
        s.firstIndex = 4;
        s.lastIndex = 64;
    }
    return s;
}

std::vector<double> SampledSpectrum(const gv::Spectrum5nm& spectrum, const SpectralSampling& sampling,
                                    bool resample) {
    tessara::Array1<double> copy(70);
    for (int i = 0; i <= 70; ++i)
        copy(i) = spectrum[static_cast<size_t>(i)];
    // Must run before the values are picked, on the full 5 nm data: the weighting needs the
    // odd-numbered neighbours that a step of 2 skips, including those just outside a 400 to 700 nm
    // range.
    if (resample && sampling.indexStep == 2)
        GV::TriangularSmooth(copy, 2);
    std::vector<double> out;
    out.reserve(static_cast<size_t>(sampling.Count()));
    for (int i = sampling.firstIndex; i <= sampling.lastIndex; i += sampling.indexStep)
        out.push_back(copy(i));
    return out;
}

// Index 14 of the last dimension holds the light itself; the middle index selects X, Y or Z.
LightXyz CriLight(const CriResults& r, int side) {
    const auto s = static_cast<size_t>(side);
    return {r.CRI_XYZdisplay[s][0][14], r.CRI_XYZdisplay[s][1][14], r.CRI_XYZdisplay[s][2][14]};
}

LightXyz Tm30ReferenceLight(const CriResults::Tm30& t) {
    return {t.XYZdisplay(0, 0, 99), t.XYZdisplay(0, 1, 99), t.XYZdisplay(0, 2, 99)};
}

// `a` must cover indices 0 to 70.
gv::Spectrum5nm ToSpectrum(const tessara::Array1<double>& a) {
    gv::Spectrum5nm s{};
    for (int i = 0; i <= 70; ++i)
        s[static_cast<size_t>(i)] = a(i);
    return s;
}

// Replaces every occurrence, so it suits texts made of numbers only; a name in the text would be
// changed too.
QString SeparatorRule::Apply(QString text) const {
    if (on)
        text.replace(from, to);
    return text;
}

QString SeparatorRule::ApplyToNumbers(QString text) const {
    return on ? io::ReplaceOutsideStrings(std::move(text), from, to) : text;
}

// The rule stays off when the choice already matches the system, or when the system separator is
// neither comma nor period. With a comma system and "Period", "0,3127" is written as "0.3127".
SeparatorRule ChooseSeparator(QChar systemSeparator, const QString& choice) {
    SeparatorRule r;
    if (systemSeparator == u',' && menus::Stores(choice, kPeriod))
        r = {true, u',', u'.'};
    else if (systemSeparator == u'.' && menus::Stores(choice, kComma))
        r = {true, u'.', u','};
    return r;
}

ExportOptions ReadExportOptions(bool resample) {
    ExportOptions o;
    o.fields = ChooseFields(FieldSettings::FromPreferences());
    o.sampling = ChooseSampling(GV::PrefExport_Bandwitdh, GV::PrefExport_SpectrRange);
    o.separator = ChooseSeparator(text::DecimalSeparator(), GV::PrefExport_DecSeparator);
    // Needs the exact text "10 nm", letter case aside, whereas the sampling falls back to 10 nm
    // steps for any setting other than 5 nm.
    o.tenNm = GV::PrefExport_Bandwitdh.compare(QLatin1String("10 nm"), Qt::CaseInsensitive) == 0;
    o.resample = resample;
    o.tm30Version = GV::PrefCRI_TM30exportVer;
    o.stdCAT02 = GV::PrefCRI_stdCAT02;
    return o;
}

QString ExportVersion() { return QStringLiteral("6.0.7 b407"); }

QStringList CgatsHeaderLines(const QDateTime& created) {
    const QString date = created.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString time = ExportTimeText(created.time());
    return {
        QStringLiteral("CGATS.17"),
        QStringLiteral("ORIGINATOR") + kTab + Quoted(QStringLiteral("Zelvarin Tessara, version ") + ExportVersion()),
        QStringLiteral("CREATED") + kTab + Quoted(date) + QStringLiteral("  # Time: ") + time,
        QStringLiteral("MEASUREMENT_SOURCE") + kTab + Quoted(QStringLiteral("Illumination=Emission")),
        QStringLiteral("ILLUMINATION_NAME") + kTab + Quoted(QStringLiteral("Emission")),
        QStringLiteral("OBSERVER_ANGLE") + kTab + Quoted(QStringLiteral("N.A.")),
        QStringLiteral("WEIGHTING_FUNCTION") + kTab + Quoted(QStringLiteral("ILLUMINANT, Emission")),
        QStringLiteral("WEIGHTING_FUNCTION") + kTab + Quoted(QStringLiteral("OBSERVER, N.A. degree")),
        QStringLiteral("KEYWORD") + kTab + Quoted(QStringLiteral("SAMPLE_ID")),
        QStringLiteral("KEYWORD") + kTab + Quoted(QStringLiteral("SAMPLE_NAME")),
    };
}

// Characters are replaced one for one, so the length is kept and a CR LF pair becomes "__". "LED
// 1" stays as it is without `blanks` and becomes "LED_1" with it.
QString ExportName(const QString& name, bool blanks) {
    QString n = name;
    for (QChar& c : n)
        if (c == u'\t' || c == u'\r' || c == u'\n' || (blanks && c == u' '))
            c = u'_';
    return n;
}

int ShownRow(const RowSource& rows) {
    // Runs from the bottom up, so the first checked row met is the highest. An empty list also
    // yields 0, which is then no valid row.
    for (int r = rows.RowCount() - 1; r >= 0; --r)
        if (rows.Checked(r))
            return r;
    return 0;
}

bool ListSelection::Of(const framework::ListBox& list, int row) const {
    // The selection is never read again, even if it was empty, so an object serves one list and
    // one run; later selection changes go unnoticed.
    if (!rows_)
        rows_ = list.SelectedRows();
    return row >= 0 && static_cast<size_t>(row) < rows_->size() && (*rows_)[static_cast<size_t>(row)];
}

bool RowChosen(const RowSource& rows, int row, bool allRows) {
    return allRows || rows.Selected(row) || rows.Checked(row);
}

}  // namespace tools::cri
