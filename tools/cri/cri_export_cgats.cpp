/*
 * Builds the text of a CGATS.17 file holding one measurement. CgatsFileHeader writes everything up
 * to BEGIN_DATA, and CgatsRowText must follow it, since it supplies the data line and END_DATA and
 * then adds the rendering results as "#" lines. Its block functions read computed results and the
 * export options, and return an empty text when their group is switched off. Numbered field
 * switches choose the single lines and columns; the same switches steer the header and the data
 * line, which have to agree. Everything is returned as strings, and writing the file is left to
 * the caller.
 */
#include "tools/cri/cri_export_cgats.h"

#include "colour/text_format.h"
#include "io/export/cgats_string.h"

#include <functional>
#include <vector>

namespace tools::cri {

namespace {

const QString kTab = QStringLiteral("\t");
// The line end is spelled out as CR LF, so the text is the same on every platform as long as the
// caller writes it without translating line ends.
const QString kEnd = QStringLiteral("\r\n");

QString Line(const QString& s) { return s + kEnd; }

QString Fmt(double v, const char16_t* mask) { return text::Format(v, mask); }

// "# " TAB label TAB value.
QString ValueLine(const QString& label, const QString& value) {
    // The value goes in untouched. Callers pass numbers through the separator rule themselves,
    // which leaves texts such as "OOR" or a reference name as they are.
    return QStringLiteral("# ") + kTab + label + kTab + value + kEnd;
}

using Xyz = LightXyz;

// Side 0 is the reference light and side 1 the test light, the same order as the first index of
// the colour pair arrays.
Xyz CriSource(const CriResults& r, int side) { return CriLight(r, side); }

const SeparatorRule& Sep(const ExportOptions& o) { return o.separator; }

QString XyValue(const Xyz& c, const ExportOptions& o) {
    // The two halves pass the separator rule as separate texts with one number each, while
    // XyzValue and UvValue pass their whole text at once.
    return Sep(o).Apply(QStringLiteral("(") + Fmt(c.x(), u"-#.00000")) +
           Sep(o).Apply(QStringLiteral(" / ") + Fmt(c.y(), u"-#.00000") + QStringLiteral(")"));
}

QString XyzValue(const Xyz& c, const ExportOptions& o) {
    // Y is written without decimals here, but X and Z with three. The XYZ_Y column of the data
    // line does carry three decimals.
    return Sep(o).Apply(QStringLiteral("(") + Fmt(c.X, u"-#.000") + QStringLiteral(" / ") + Fmt(c.Y, u"-#") +
                        QStringLiteral(" / ") + Fmt(c.Z, u"-#.000") + QStringLiteral(")"));
}

QString UvValue(const Xyz& c, const ExportOptions& o) {
    return Sep(o).Apply(QStringLiteral("(") + Fmt(c.u(), u"-#.00000") + QStringLiteral(" / ") +
                        Fmt(c.v(), u"-#.00000") + QStringLiteral(")"));
}

// The note, wavelength and values lines of a reference spectrum, then "#".
QString ReferenceSpectrumLines(const gv::Spectrum5nm& spectrum, const ExportOptions& o) {
    QString t;
    // The note is needed at 10 nm only, where a reader must know whether the values were weighted
    // or merely picked out of the 5 nm data.
    if (o.tenNm)
        t += Line(o.resample ? QStringLiteral("# Note: The Reference source spectral data was resampled from 5 nm "
                                              "to 10 nm using a triangular weighting function.")
                             : QStringLiteral("# Note: The 5 nm spectral data of the Reference source was NOT "
                                              "resampled. Values at every 10 nm were copied and those in between "
                                              "discarded."));
    const SpectralSampling& s = o.sampling;
    QString names = QStringLiteral("# ");
    // Both ends are included: a range of 400 to 420 in steps of 10 gives nm400, nm410 and nm420.
    // SampledSpectrum must return as many values in the same order, or names and numbers no longer
    // line up.
    for (int w = s.firstWavelength; w <= s.lastWavelength; w += s.WavelengthStep())
        names += kTab + QStringLiteral("nm") + QString::number(w);
    t += Line(names);
    QString values = QStringLiteral("# ");
    for (double v : SampledSpectrum(spectrum, s, o.Smooth()))
        values += kTab + Sep(o).Apply(Fmt(v, u"-#.00000"));
    t += Line(values);
    t += Line(QStringLiteral("#"));
    return t;
}

// The colour lines of a reference: xy, XYZ and u'v'; `uvStart` is "#" or "# ".
QString ReferenceColourLines(const Xyz& c, const QString& uvStart, const ExportOptions& o) {
    // The caller chooses how the u'v' line starts because the blocks differ by one space before
    // the tab; the other two lines get their "# " from ValueLine.
    return ValueLine(QStringLiteral("xy (CIE1931): "), XyValue(c, o)) +
           ValueLine(QStringLiteral("XYZ (CIE1931): "), XyzValue(c, o)) + uvStart + kTab +
           QStringLiteral("u'v' (CIE1976): ") + kTab + UvValue(c, o) + kEnd;
}

// A reference of TM-30 that is a blackbody/D-series mix.
QString MixedReferenceBlock(const CriResults::Tm30& t, const QString& version, const QString& uvStart,
                            const ExportOptions& o) {
    QString b = Line(QStringLiteral("#")) + Line(QStringLiteral("# REFERENCE SOURCE DATA (") + version + ")");
    // ToSpectrum turns the TM-30 array into the type that the CIE reference already has, so both
    // kinds of reference share one writer.
    b += o.fields[0] ? ReferenceSpectrumLines(ToSpectrum(t.REF_spectrum), o) : kEnd;
    b += ValueLine(QStringLiteral("Mixed blackbody/D-series: "), t.REF_CCTstring);
    b += ReferenceColourLines(Tm30ReferenceLight(t), uvStart, o);
    b += Line(QStringLiteral("#"));
    return b;
}

// The header line and rows of a per-sample table; the rows pass through
// the separator rule as one text.
struct Column {
    QString name;
    // A column that is off is left out of the header and of every row alike, which keeps the two
    // aligned.
    bool on;
    // Called while the table is being built. The functions stored here refer to the results
    // instead of copying them, so the results must outlive the column list.
    std::function<double(int)> value;  // by sample index
    // Only the pointer is kept, so the mask has to be a string literal or something else that
    // lives as long as the column.
    const char16_t* mask;
};

QString SampleTable(const QString& first, int count, const std::vector<Column>& columns, const ExportOptions& o) {
    QString header = QStringLiteral("# ") + kTab + first;
    for (const Column& c : columns)
        if (c.on)
            header += kTab + c.name;
    QString rows;
    // The printed number counts from 1 and the value functions from 0: row 1 asks for index 0, and
    // the last row for count - 1.
    for (int n = 1; n <= count; ++n) {
        rows += QStringLiteral("# ") + kTab + QString::number(n);
        for (const Column& c : columns)
            if (c.on)
                rows += kTab + Fmt(c.value(n - 1), c.mask);
        rows += kEnd;
    }
    // The separator rule is applied to the rows alone; the column names in the header line are
    // written as they stand.
    return Line(header) + Sep(o).Apply(rows) + Line(QStringLiteral("#"));
}

// The six colour columns of a reference/test pair table.
template <size_t N>
void PairColumns(std::vector<Column>& cols, const gv::SideComponentArray<N>& a, bool on, const QString& l) {
    // The columns come out as three of the reference, then three of the test light, for example
    // L_Ref, a_Ref, b_Ref, L_Test, a_Test, b_Test. Only the first letter differs between the
    // callers.
    const QString names[3] = {l, QStringLiteral("a"), QStringLiteral("b")};
    for (int side = 0; side <= 1; ++side)
        for (int k = 0; k < 3; ++k)
            cols.push_back({names[k] + (side == 0 ? QStringLiteral("_Ref") : QStringLiteral("_Test")), on,
                            [&a, side, k](int s) {
                                // The array is captured by reference and must stay alive until the
                                // table is made; side and k are captured by value because they
                                // change with each turn of the loops.
                                return a[static_cast<size_t>(side)][static_cast<size_t>(k)][static_cast<size_t>(s)];
                            },
                            u"-#.000"});
}

}  // namespace

// The order is that of the first ten slots of MCRI_Si: entry 0 belongs to ID 1. The list is built
// on the first call and the same one is returned afterwards.
const QStringList& MemoryColourNames() {
    static const QStringList n{"Apple",           "Banana",      "Orange",         "Lavender",       "Smurf",
                               "Strawberry yoghurt", "Sliced cucumber", "Cauliflower", "Caucasian skin",
                               "N4 Munsell gray"};
    return n;
}

// Writes no measured value; it depends on the options and the creation time. One header can
// therefore be made once and put before the text of each measurement, as export_CRI_CGATS does.
QString CgatsFileHeader(const ExportOptions& o, const QDateTime& created) {
    const FieldSwitches& f = o.fields;
    const SpectralSampling& s = o.sampling;
    QString t;
    for (const QString& l : CgatsHeaderLines(created))
        t += Line(l);
    if (f[1])
        t += Line(QStringLiteral("# Test source xyY and XYZ (CIE1931): XYY_X, XYY_Y, XYY_CAPY, XYZ_X, XYZ_Y, XYZ_Z"));
    if (f[0] && o.tenNm)
        t += Line(o.resample ? QStringLiteral("# Note: The Test source spectral data was resampled from 5 nm to "
                                              "10 nm using a triangular weighting function.")
                             : QStringLiteral("# Note: The 5 nm spectral data of the Test source was NOT resampled. "
                                              "Values at every 10 nm were copied and those in between discarded."));
    // Starts at 2 for SAMPLE_ID and SAMPLE_NAME and grows beside the names. With the colour fields
    // and a spectrum of 36 values it reaches 2 + 6 + 36 = 44.
    int count = 2;
    QString names = QStringLiteral("SAMPLE_ID") + kTab + QStringLiteral("SAMPLE_NAME");
    if (f[1]) {
        count += 6;
        names += QStringLiteral("\tXYY_X\tXYY_Y\tXYY_CAPY\tXYZ_X\tXYZ_Y\tXYZ_Z");
    }
    if (f[0]) {
        // Count() has to equal the number of turns of the loop below, or NUMBER_OF_FIELDS would
        // contradict the column names.
        count += s.Count();
        for (int w = s.firstWavelength; w <= s.lastWavelength; w += s.WavelengthStep())
            names += kTab + QStringLiteral("nm") + QString::number(w);
    }
    t += Line(QStringLiteral("NUMBER_OF_FIELDS") + kTab + QString::number(count));
    t += Line(QStringLiteral("BEGIN_DATA_FORMAT"));
    t += Line(names);
    t += Line(QStringLiteral("END_DATA_FORMAT"));
    // Fixed at one set, since each file takes a single measurement and CgatsDataSet writes a
    // single data line.
    t += Line(QStringLiteral("NUMBER_OF_SETS") + kTab + QStringLiteral("1"));
    // The section stays open here; END_DATA comes from CgatsDataSet, which must be the next text
    // in the file.
    t += Line(QStringLiteral("BEGIN_DATA"));
    return t;
}

// The values follow the column order announced by CgatsFileHeader: id, name, six colour values,
// then the spectrum. Both functions must get the same options, and a column added to one must be
// added to the other.
QString CgatsDataSet(const CriResults& r, const QString& name, const ExportOptions& o) {
    QString line = QStringLiteral("1") + kTab + io::CgatsString(name);
    if (o.fields[1]) {
        const Xyz c = CriSource(r, 1);
        // The capital Y of xyY is taken from TEST_Brightness, whereas the Y of XYZ comes from the
        // light itself.
        line += kTab + Fmt(c.x(), u"-#.00000") + kTab + Fmt(c.y(), u"-#.00000") + kTab +
                Fmt(r.TEST_Brightness, u"#.000") + kTab + Fmt(c.X, u"-#.000") + kTab + Fmt(c.Y, u"-#.000") + kTab +
                Fmt(c.Z, u"-#.000");
    }
    if (o.fields[0])
        for (double v : SampledSpectrum(r.TEST_spectrum5nm, o.sampling, o.Smooth()))
            line += kTab + Fmt(v, u"-#.00000");
    // The numbers take the chosen separator; the name is written as it is.
    return Line(Sep(o).ApplyToNumbers(line)) + Line(QStringLiteral("END_DATA"));
}

// The group switch decides about the whole block, then switches 1 to 4 about its lines. With all
// four off, the titles and the closing line still appear.
QString CgatsTestSourceBlock(const CriResults& r, const ExportOptions& o) {
    const FieldSwitches& f = o.fields;
    if (!f.doTestSource)
        return {};
    QString t = Line(QStringLiteral("#")) + Line(QStringLiteral("# TEST SOURCE DATA")) + Line(QStringLiteral("#"));
    if (f[1]) {
        QString cct;
        // The limits are those of the window's header. They are strict, so 1000 and 100000
        // themselves are still printed as numbers.
        if (r.TEST_CCT < 1000)
            cct = QStringLiteral("OOR- (< 1000 K)");
        else if (r.TEST_CCT > 100000)
            cct = QStringLiteral("OOR+ (> 100000 K)");
        else
            cct = Fmt(r.TEST_CCT, u"#");
        t += ValueLine(QStringLiteral("CCT (kelvin): "), cct);
        const Xyz c = CriSource(r, 1);
        t += ValueLine(QStringLiteral("xy (CIE1931): "), XyValue(c, o));
        t += ValueLine(QStringLiteral("XYZ (CIE1931): "), XyzValue(c, o));
        t += ValueLine(QStringLiteral("u'v' (CIE1976): "), UvValue(c, o));
    }
    if (f[2])
        t += ValueLine(QStringLiteral("Duv (CIE1960): "), r.TEST_Duv == 1000.0
                                                                 ? QStringLiteral("OOR (outside a +/- 0.05 zone)")
                                                                 : Sep(o).Apply(Fmt(r.TEST_Duv, u"-#.0000")));
    if (f[3])
        t += ValueLine(QStringLiteral("Brightness (lux): "), Sep(o).Apply(Fmt(r.TEST_Brightness, u"#.000")));
    if (f[4])
        t += ValueLine(QStringLiteral("LER (lm/W): "), Sep(o).Apply(Fmt(r.TEST_LER, u"-#.0")));
    t += Line(QStringLiteral("# "));
    return t;
}

QString CgatsReferenceBlocks(const CriResults& r, const ExportOptions& o) {
    const FieldSwitches& f = o.fields;
    if (!f.doRefData)
        return {};
    // A slash in the name marks a blackbody/D-series mix. Such a TM-30 reference differs from the
    // one shared by the other methods, so it is left out of the common title and may get a block
    // of its own.
    const bool mixed15 = r.TM3015.REF_CCTstring.contains(u'/');
    const bool mixed18 = r.TM3018.REF_CCTstring.contains(u'/');
    QString title = QStringLiteral("# REFERENCE SOURCE DATA (CRI/CRI2012/CQS");
    if (!mixed15)
        title += QStringLiteral("/TM-30-15");
    if (!mixed18)
        title += QStringLiteral("/TM-30-20");
    title += QStringLiteral(")");
    QString t = Line(QStringLiteral("#")) + Line(title);
    // With the spectrum off, a plain "#" line takes its place, so that the title stays set apart
    // from the colour lines.
    t += f[0] ? ReferenceSpectrumLines(r.REF_spectrum5nm, o) : Line(QStringLiteral("#"));
    // "D" anywhere in the name means a D-series illuminant.
    t += ValueLine(r.REF_CCTstring.contains(u'D') ? QStringLiteral("D-series Illuminant: ")
                                                  : QStringLiteral("Blackbody: "),
                   r.REF_CCTstring);
    t += ReferenceColourLines(CriSource(r, 0), QStringLiteral("#"), o);
    t += Line(QStringLiteral("#"));
    // Three things must hold for the extra block: the TM-30 group is on, this version is exported
    // and its reference is a mix. An unmixed one is covered by the common block above.
    if (f.doTM30 && o.Tm3015() && mixed15)
        t += MixedReferenceBlock(r.TM3015, QStringLiteral("TM-30-15"), QStringLiteral("# "), o);
    if (f.doTM30 && o.Tm3018() && mixed18)
        t += MixedReferenceBlock(r.TM3018, QStringLiteral("TM-30-20"), QStringLiteral("#"), o);
    return t;
}

namespace {

// The CIE 13.3 and CQS blocks, twins: titles, notes on L*a*b* and dE at
// slots base+5 and base+6 of CIE 13.3 (base+4 and base+5 of CQS), the value
// lines, then the sample table of index, L*a*b* pairs and dE.
struct IndexBlock {
    QString title, method, sample;
    int count;
    // These are numbers of field switches, not positions in the result arrays; the same goes for
    // the first member of each entry in values.
    int indexSlot, labSlot, deSlot;
    QString indexName;
    std::vector<std::pair<int, std::pair<QString, double>>> values;  // slot, label, value
    // Both take a sample index from zero and read the results by reference, so a block must not
    // outlive the results it was made from.
    std::function<double(int)> index, deltaE;
};

template <size_t N>
QString IndexBlockText(const IndexBlock& b, const gv::SideComponentArray<N>& lab, const ExportOptions& o) {
    // Notes come first, then the single values, then the table. Each note hangs on the switch of
    // the column it explains, so no note appears without its column.
    const FieldSwitches& f = o.fields;
    QString t = Line(QStringLiteral("#")) + Line(b.title) + Line(b.method);
    if (f[b.labSlot])
        t += Line(QStringLiteral("# L*a*b*: Computed using the Reference White Point."));
    if (f[b.deSlot])
        t += Line(QStringLiteral("# dE: DeltaE*ab (CIELAB)"));
    // Found out beforehand because the "#" line between notes and values is wanted only if at
    // least one value line follows.
    bool anyValue = false;
    for (const auto& v : b.values)
        anyValue = anyValue || f[v.first];
    if (anyValue)
        t += Line(QStringLiteral("#"));
    for (const auto& v : b.values)
        if (f[v.first])
            t += ValueLine(v.second.first, Sep(o).Apply(Fmt(v.second.second, u"-#.0")));
    t += Line(QStringLiteral("#"));
    // One switched-on column is enough for a table; with none, the header and the bare sample
    // numbers are left out too.
    if (f[b.indexSlot] || f[b.labSlot] || f[b.deSlot]) {
        // This order is the order on paper: the index, the six colour columns, then dE. The six
        // share a single switch.
        std::vector<Column> cols{{b.indexName, f[b.indexSlot], b.index, u"-#.0"}};
        PairColumns(cols, lab, f[b.labSlot], QStringLiteral("L"));
        cols.push_back({QStringLiteral("dE"), f[b.deSlot], b.deltaE, u"-#.0"});
        t += SampleTable(b.sample, b.count, cols, o);
    }
    return t;
}

}  // namespace

QString CgatsCriBlock(const CriResults& r, const ExportOptions& o) {
    if (!o.fields.doCRI)
        return {};
    // Fourteen samples in slots 0 to 13 of CRI_Ri feed the table, and slot 14 behind them is Ra.
    // R9 is slot 8 and therefore appears both as a value line and in table row 9.
    const IndexBlock b{QStringLiteral("# CRI DATA"),
                       QStringLiteral("# Color Rendering Index; CIE 13.3:1995"),
                       QStringLiteral("TCS"),
                       14,
                       11,
                       15,
                       16,
                       QStringLiteral("Ri"),
                       {{10, {QStringLiteral("Ra: "), r.CRI_Ri[14]}},
                        {12, {QStringLiteral("R9: "), r.CRI_Ri[8]}},
                        {13, {QStringLiteral("R(9-14): "), r.CRI_R9R14}},
                        {14, {QStringLiteral("R(1-14): "), r.CRI_R1R14}}},
                       [&r](int s) { return r.CRI_Ri[static_cast<size_t>(s)]; },
                       [&r](int s) { return r.CRI_DeltaE[static_cast<size_t>(s)]; }};
    return IndexBlockText(b, r.CRI_Lab, o);
}

QString CgatsCqsBlock(const CriResults& r, const ExportOptions& o) {
    if (!o.fields.doCQS)
        return {};
    // The same layout as the CIE block with 15 samples. Slots 15, 16 and 17 of CQS_Qi hold Qa, Qf
    // and Qg; the table stops at slot 14 and does not reach them.
    const IndexBlock b{QStringLiteral("# CQS DATA"),
                       QStringLiteral("# Color Quality Scale; NIST Version 9.0.3 (2013/01); Optical Engineering, "
                                      "March 2010, Vol. 49(3), 033602-1 to -16"),
                       QStringLiteral("VS"),
                       15,
                       21,
                       24,
                       25,
                       QStringLiteral("Qi"),
                       {{20, {QStringLiteral("Qa: "), r.CQS_Qi[15]}},
                        {22, {QStringLiteral("Qf: "), r.CQS_Qi[16]}},
                        {23, {QStringLiteral("Qg: "), r.CQS_Qi[17]}}},
                       [&r](int s) { return r.CQS_Qi[static_cast<size_t>(s)]; },
                       [&r](int s) { return r.CQS_DeltaE[static_cast<size_t>(s)]; }};
    return IndexBlockText(b, r.CQS_Lab, o);
}

// Built apart from IndexBlockText because its notes differ, its colour columns start with J and it
// has just one value line.
QString CgatsCri2012Block(const CriResults& r, const ExportOptions& o) {
    const FieldSwitches& f = o.fields;
    if (!f.doCRI2012)
        return {};
    QString t = Line(QStringLiteral("#")) + Line(QStringLiteral("# CRI2012 DATA")) +
                Line(QStringLiteral("# A proposal for updating the CIE colour rendering index; nCRI Version 12.0; "
                                    "Lighting Res. Technol., 2013, 45: 689-709"));
    if (f[32])
        t += Line(QStringLiteral("# J'a'b': Computed using the respective Reference and Test White Points."));
    if (f[33])
        t += Line(QStringLiteral("# dE: DeltaE' = SQRT((Delta J')^2 + (Delta a'M)^2 + (Delta b'M)^2)"));
    // With a single value, the separating "#" can hang on the same switch, where IndexBlockText
    // has to look through a list first.
    if (f[30]) {
        t += Line(QStringLiteral("#"));
        t += ValueLine(QStringLiteral("Ra_2012: "), Sep(o).Apply(Fmt(r.CRI2012_Ri[17], u"-#.0")));
    }
    t += Line(QStringLiteral("#"));
    if (f[31] || f[32] || f[33]) {
        std::vector<Column> cols{{QStringLiteral("Ri_2012"), f[31],
                                  [&r](int s) { return r.CRI2012_Ri[static_cast<size_t>(s)]; }, u"-#.0"}};
        PairColumns(cols, r.CRI2012_JabM, f[32], QStringLiteral("J"));
        cols.push_back({QStringLiteral("dE"), f[33],
                        [&r](int s) { return r.CRI2012_DeltaE[static_cast<size_t>(s)]; }, u"-#.0"});
        // The table takes slots 0 to 16 of CRI2012_Ri; slot 17, the overall index, has its own
        // line above.
        t += SampleTable(QStringLiteral("HL"), 17, cols, o);
    }
    return t;
}

QString CgatsTm30Block(const CriResults& r, const std::array<QString, 3>& levels, const ExportOptions& o) {
    const FieldSwitches& f = o.fields;
    // 0 stands for TM-30-20, 1 for TM-30-15 and 2 for both. Any other number gives an empty block,
    // as does the group switch when off.
    const int ver = o.tm30Version;
    if (!f.doTM30 || ver < 0 || ver > 2)
        return {};
    QString notes = Line(QStringLiteral("#"));
    notes += Line(ver == 0   ? QStringLiteral("# TM-30-20 DATA")
                  : ver == 1 ? QStringLiteral("# TM-30-15 DATA")
                             : QStringLiteral("# TM-30-15 AND TM-30-20 DATA"));
    notes += Line(QStringLiteral("# IES Method for Evaluating Light Source Color Rendition"));
    notes += Line(o.stdCAT02 == 0 ? QStringLiteral("# CIECAT02: Standard matrix")
                                  : QStringLiteral("# CIECAT02: Fixed matrix (without yellow-to-blue gamut problem)"));
    if (f[62])
        notes += Line(QStringLiteral("# Rf_skin: The Fidelity index for skin tones (average Rf of CES 15 and CES 18)."));
    // The design-intent levels exist for TM-30-20 alone, so the note also asks whether that
    // version is written; the value line below makes the same check.
    if (f[68] && o.Tm3018())
        notes += Line(QStringLiteral("# CR_perf: Color Rendition performance in terms of design intent (Preference | "
                                     "Vividness | Fidelity); as per TM-30-20 Annex E."));
    if (f[63])
        notes += Line(QStringLiteral("# Rf_ces: The Fidelity index for each of the 99 Color Evaluation Samples (CES)."));
    if (f[64]) {
        notes += Line(QStringLiteral("# dE: CAM02-UCS color difference between each CES under the Test source and "
                                     "Reference illuminant."));
        notes += Line(QStringLiteral("# dE: DeltaE' = SQRT((Delta J')^2 + (Delta a'M)^2 + (Delta b'M)^2)"));
    }
    // The quantity column is part of the bin table whichever bin field is chosen, so any of the
    // three switches brings in its note.
    if (f[65] || f[66] || f[67])
        notes += Line(QStringLiteral("# BinQty: The number of CES samples within a given Hue Angle Bin."));
    if (f[65])
        notes += Line(QStringLiteral("# Rf_h: The Fidelity index for the average of the data points within each of "
                                     "the 16 Hue Angle Bins."));
    if (f[66])
        notes += Line(QStringLiteral("# Rcs_h: The Chroma Shift, in percent (%), for the average of the data points "
                                     "within each of the 16 Hue Angle Bins."));
    if (f[67])
        notes += Line(QStringLiteral("# Rhs_h: The Hue Shift, in radian, for the average of the data points within "
                                     "each of the 16 Hue Angle Bins."));

    const bool samples = f[63] || f[64];
    const bool bins = f[65] || f[66] || f[67];
    // The two table headers depend on the switches only, so they are made once and used for both
    // versions. Their conditions must match those in the row loops below, column for column.
    QString sampleHeader = QStringLiteral("# ") + kTab + QStringLiteral("CES");
    if (f[63])
        sampleHeader += kTab + QStringLiteral("Rf_ces");
    if (f[64])
        sampleHeader += kTab + QStringLiteral("dE");
    QString binHeader = QStringLiteral("# ") + kTab + QStringLiteral("Bin#") + kTab + QStringLiteral("BinQty");
    if (f[65])
        binHeader += kTab + QStringLiteral("Rf_h");
    if (f[66])
        binHeader += kTab + QStringLiteral("Rcs_h");
    if (f[67])
        binHeader += kTab + QStringLiteral("Rhs_h");

    // Writes the values and tables of one version. The notes stand outside it, so an export of
    // both versions explains the columns once and then lists TM-30-15 before TM-30-20.
    auto version = [&](const CriResults::Tm30& t, bool is18) {
        QString v;
        // Puts a "#" line before the values if there is at least one; for TM-30-15 the
        // design-intent switch does not count, as it yields no line there.
        if (f[60] || f[61] || f[62] || (is18 && f[68]))
            v += Line(QStringLiteral("#"));
        // With both versions in one block, each part needs its own title; with one, the title in
        // the notes is enough.
        if (ver == 2)
            v += Line(is18 ? QStringLiteral("# TM-30-20 DATA") : QStringLiteral("# TM-30-15 DATA")) +
                 Line(QStringLiteral("#"));
        if (f[60])
            v += ValueLine(QStringLiteral("Rf: "), Sep(o).Apply(Fmt(t.Ri(99), u"-#.0")));
        if (f[61])
            v += ValueLine(QStringLiteral("Rg: "), Sep(o).Apply(Fmt(t.Ri(100), u"-#.0")));
        // Slots 14 and 17 are CES 15 and CES 18. Here the mean keeps one decimal, so 75 and 76.4
        // appear as 75.7, while the window shows 76.
        if (f[62])
            v += ValueLine(QStringLiteral("Rf_skin: "), Sep(o).Apply(Fmt((t.Ri(14) + t.Ri(17)) / 2.0, u"-#.0")));
        if (is18 && f[68])
            v += ValueLine(QStringLiteral("CR_perf: "), QStringLiteral("P") + levels[0] + QStringLiteral(" | V") +
                                                            levels[1] + QStringLiteral(" | F") + levels[2]);
        v += Line(QStringLiteral("#"));
        if (samples) {
            QString rows;
            // Stops at 98, the last of the 99 samples. Slots 99 and 100 of the same array are Rf
            // and Rg, which would pass for samples if the range grew.
            for (int i = 0; i <= 98; ++i) {
                rows += QStringLiteral("# ") + kTab + QString::number(i + 1);
                if (f[63])
                    rows += kTab + Fmt(t.Ri(i), u"-#.0");
                if (f[64])
                    rows += kTab + Fmt(t.DeltaE(i), u"-#.0");
                rows += kEnd;
            }
            v += Line(sampleHeader) + Sep(o).Apply(rows) + Line(QStringLiteral("#"));
        }
        if (bins) {
            QString rows;
            // Sixteen hue bins, printed as 1 to 16. In ChromaBin the second index 2 is the number
            // of samples in the bin and 3 its fidelity index.
            for (int b = 0; b <= 15; ++b) {
                rows += QStringLiteral("# ") + kTab + QString::number(b + 1) + kTab + Fmt(t.ChromaBin(0, 2, b), u"-#");
                if (f[65])
                    rows += kTab + Fmt(t.ChromaBin(0, 3, b), u"-#.0");
                // Row 1 of HCshift is the chroma shift in percent and row 0 the hue shift in
                // radian, so the column order is the reverse of the storage order.
                if (f[66])
                    rows += kTab + Fmt(t.HCshift(1, b), u"-#.0");
                // Hue shifts get two decimals instead of one because they are small numbers in
                // radian.
                if (f[67])
                    rows += kTab + Fmt(t.HCshift(0, b), u"-#.00");
                rows += kEnd;
            }
            v += Line(binHeader) + Sep(o).Apply(rows) + Line(QStringLiteral("#"));
        }
        return v;
    };
    QString t = notes;
    if (o.Tm3015())
        t += version(r.TM3015, false);
    if (o.Tm3018())
        t += version(r.TM3018, true);
    return t;
}

QString CgatsGaiBlock(const CriResults& r, const ExportOptions& o) {
    const FieldSwitches& f = o.fields;
    if (!f.doGAI)
        return {};
    QString t = Line(QStringLiteral("#")) + Line(QStringLiteral("# GAI DATA")) +
                Line(QStringLiteral("# Gamut Area Index; COLOR research and application, Volume 33, Number 3, June "
                                    "2008, 192-202"));
    if (f[41])
        t += Line(QStringLiteral("# GAI and Ra: Arithmetic mean of GAI and Ra (of the standard CRI); OPTICS "
                                 "EXPRESS, 25 April 2011, Vol. 19, No. 9, 8151-8166"));
    // Both "#" lines are unconditional, so with the two switches off the block still has its
    // titles and a closing line.
    t += Line(QStringLiteral("#"));
    if (f[40])
        t += ValueLine(QStringLiteral("GAI: "), Sep(o).Apply(Fmt(r.GAI, u"-#.0")));
    if (f[41])
        t += ValueLine(QStringLiteral("GAI and Ra: "), Sep(o).Apply(Fmt(r.GAI_Ra, u"-#.0")));
    t += Line(QStringLiteral("#"));
    return t;
}

QString CgatsMcriBlock(const CriResults& r, const ExportOptions& o) {
    const FieldSwitches& f = o.fields;
    if (!f.doMCRI)
        return {};
    QString t = Line(QStringLiteral("#")) + Line(QStringLiteral("# MCRI DATA")) +
                Line(QStringLiteral("# Memory Color Rendering Index; Energy and Buildings, 2012, Vol. 49, 216-225"));
    // Opens the value part for either value; without one, the closing "#" below follows the titles
    // directly.
    if (f[50] || f[51])
        t += Line(QStringLiteral("#"));
    if (f[50])
        t += ValueLine(QStringLiteral("Rm: "), Sep(o).Apply(Fmt(r.MCRI_Rm, u"-#.0")));
    // Slot 10 lies behind the ten objects and holds Sa. It gets three decimals like the Si values,
    // while Rm gets one.
    if (f[51])
        t += ValueLine(QStringLiteral("Sa: "), Sep(o).Apply(Fmt(r.MCRI_Si[10], u"-#.000")));
    t += Line(QStringLiteral("#"));
    if (f[52]) {
        t += Line(QStringLiteral("# ") + kTab + QStringLiteral("ID\tSi\tObject"));
        QString rows;
        // ID 1 reads slot 0 and name 0. The limit of 10 must not exceed the number of names, and a
        // larger one would also take Sa for an object.
        for (int id = 1; id <= 10; ++id)
            rows += QStringLiteral("# ") + kTab + QString::number(id) + kTab +
                    Fmt(r.MCRI_Si[static_cast<size_t>(id - 1)], u"-#.000") + kTab + MemoryColourNames()[id - 1] + kEnd;
        t += Sep(o).Apply(rows) + Line(QStringLiteral("#"));
    }
    return t;
}

QString CgatsRowText(const CriResults& r, const std::array<QString, 3>& levels, const QString& name,
                     const ExportOptions& o) {
    // The data set has to come first, because it closes the section that CgatsFileHeader left
    // open. The blocks after it are independent "#" text, and a group that is off simply adds
    // nothing. The levels are used by the TM-30 block alone and must belong to the same results as
    // r.
    return CgatsDataSet(r, name, o) + CgatsTestSourceBlock(r, o) + CgatsReferenceBlocks(r, o) + CgatsCriBlock(r, o) +
           CgatsCqsBlock(r, o) + CgatsCri2012Block(r, o) + CgatsTm30Block(r, levels, o) + CgatsGaiBlock(r, o) +
           CgatsMcriBlock(r, o);
}

}  // namespace tools::cri
