// The blocks of the plain-text CRI report: header, test source, references,
// CRI, CQS, CRI2012, TM-30 (summary, CES and hue-bin tables), GAI and MCRI.

#include "tools/cri/cri_text_report.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"

namespace tools::cri {
namespace {

const QString& Eol() { return kReportLineEnd; }
constexpr QChar kTab = u'\t';

// Reads up to the terminating zero, so the argument must be a zero-terminated literal or array.
QString Q(const char16_t* s) { return QString::fromUtf16(s); }

QString Fmt(double v, const char16_t* mask) { return text::Format(v, QStringView(mask)); }

// A value line: tab, label, tab, value, line end.
void ValueLine(QString& piece, QStringView label, const QString& value) {
    piece += kTab;
    piece += label;
    piece += kTab;
    piece += value;
    piece += Eol();
}

// The x, y, XYZ and u'v' lines of a light with tristimulus values X, Y, Z.
// A light whose X + Y + Z is 0 has no chromaticity: x and y read "N.A.".
void ColourLines(QString& piece, double X, double Y, double Z, const SeparatorRule& dec) {
    // The sum is the divisor of x and y. For X = 95, Y = 100 and Z = 105 it is 300, which prints x
    // as 0.31667 and y as 0.33333.
    const double sum = X + Y + Z;
    QString xy;
    if (sum == 0)
        xy = QStringLiteral("(N.A. / N.A.)");
    else
        xy = QStringLiteral("(") + Fmt(X / sum, u"-#.00000") + QStringLiteral(" / ") +
             Fmt(Y / sum, u"-#.00000") + QStringLiteral(")");
    ValueLine(piece, u"xy (CIE1931): ", dec.Apply(xy));
    ValueLine(piece, u"XYZ (CIE1931): ",
              dec.Apply(QStringLiteral("(") + Fmt(X, u"-#.000") + QStringLiteral(" / ") + Fmt(Y, u"-#") +
                        QStringLiteral(" / ") + Fmt(Z, u"-#.000") + QStringLiteral(")")));
    // The conversion takes its input from the global working vector and leaves u' and v' in
    // elements 1 and 2 of LuvPvector. The vector must be filled before the call and the result
    // read right after it; whatever the working vectors held before is lost.
    GlobalVariables::XYZvector(0) = X;
    GlobalVariables::XYZvector(1) = Y;
    GlobalVariables::XYZvector(2) = Z;
    GlobalVariables::XYZ2LuvP(u"E", 2);
    ValueLine(piece, u"u'v' (CIE1976): ",
              dec.Apply(QStringLiteral("(") + Fmt(GlobalVariables::LuvPvector(1), u"-#.00000") +
                        QStringLiteral(" / ") + Fmt(GlobalVariables::LuvPvector(2), u"-#.00000") +
                        QStringLiteral(")")));
}

// The table rows of one of the sample-based blocks.
struct SampleTable {
    // Everything in which the CRI, CQS and CRI2012 blocks differ as text. firstNote explains the
    // colour columns and appears with colourFlag; secondNote explains dE and appears with
    // differenceFlag. The three flags are positions in the field switches, and `samples` is the
    // number of table rows.
    const char16_t* title;
    const char16_t* citation;
    const char16_t* firstNote;
    const char16_t* secondNote;
    const char16_t* sampleHeading;
    const char16_t* indexHeading;
    const char16_t* colourHeadings[6];
    int samples;
    int indexFlag, colourFlag, differenceFlag;
};

// Builds heading, summary and table of one block from its description and its result arrays. It is
// a template because the arrays of the three metrics have different types; `colour` is indexed by
// side, coordinate and sample, the other two by sample. `summary` holds the values already chosen
// by the caller.
template <class Index, class Colour, class Difference>
ResultBlockPieces SampleBlock(const SampleTable& t, bool summaryFields,
                              const std::vector<std::pair<const char16_t*, double>>& summary,
                              const Index& index, const Colour& colour, const Difference& difference,
                              const PlainTextOptions& options) {
    const FieldSwitches& f = options.exportOptions.fields;
    ResultBlockPieces p;
    p.heading = Eol() + Q(t.title) + Eol() + Q(t.citation) + Eol();
    if (f[t.colourFlag])
        p.heading += Q(t.firstNote) + Eol();
    if (f[t.differenceFlag])
        p.heading += Q(t.secondNote) + Eol();
    // The blank line separates the heading from the summary values and is left out when there are
    // none.
    if (summaryFields)
        p.heading += Eol();
    for (const auto& [label, value] : summary)
        ValueLine(p.summary, label, options.exportOptions.separator.Apply(Fmt(value, u"-#.0")));
    p.summary += Eol();
    // Without a table column there is no table: header and body stay empty, and the sample numbers
    // are not listed alone.
    if (!f[t.indexFlag] && !f[t.colourFlag] && !f[t.differenceFlag])
        return p;
    p.tableHeader = kTab + Q(t.sampleHeading);
    if (f[t.indexFlag])
        p.tableHeader += kTab + Q(t.indexHeading);
    if (f[t.colourFlag])
        for (const char16_t* h : t.colourHeadings)
            p.tableHeader += kTab + Q(h);
    if (f[t.differenceFlag])
        p.tableHeader += kTab + QStringLiteral("dE");
    p.tableHeader += Eol();
    QString& body = p.tableBody;
    // `samples` limits the rows, not the size of `index`, because the index arrays carry their
    // overall scores after the samples. CRI_Ri, for example, holds Ra at position 14, which must
    // not appear as a fifteenth sample.
    for (int i = 0; i < t.samples; ++i) {
        const auto k = static_cast<size_t>(i);
        body += kTab + QString::number(i + 1);
        if (f[t.indexFlag])
            body += kTab + Fmt(index[k], u"-#.0");
        // Side 0, the reference, comes first and then the test source, each with its three
        // coordinates. This is the order of the six colour headings.
        if (f[t.colourFlag])
            for (size_t side = 0; side < 2; ++side)
                for (size_t j = 0; j < 3; ++j)
                    body += kTab + Fmt(colour.at(side).at(j).at(k), u"-#.000");
        if (f[t.differenceFlag])
            body += kTab + Fmt(difference[k], u"-#.0");
        body += Eol();
    }
    // The separator rule is applied once to the finished body, so the cells above can be formatted
    // with a plain point.
    body = options.exportOptions.separator.Apply(std::move(body));
    body += Eol();
    return p;
}

// Used by the TM-30 heading; the CRI2012 table spells out the same formula as its own note.
const QString kJabDeltaNote = QStringLiteral("dE: DeltaE' = SQRT((Delta J')^2 + (Delta a'M)^2 + (Delta b'M)^2)");

// One side of the TM-30 CES and hue-bin tables.
void Tm30SideTables(const CriResults::Tm30& t, const PlainTextOptions& options, QString& ces, QString& bins) {
    // Appends to `ces` and `bins` only what the field switches ask for; a table with no chosen
    // column leaves its string untouched. The columns must keep the order of the headers that
    // Tm30Block writes.
    const FieldSwitches& f = options.exportOptions.fields;
    if (f[63] || f[64]) {
        // The 99 samples only; Ri(99) and Ri(100) are Rf and Rg and belong to the summary.
        for (int i = 0; i <= 98; ++i) {
            ces += kTab + QString::number(i + 1);
            if (f[63])
                ces += kTab + Fmt(t.Ri(i), u"-#.0");
            if (f[64])
                ces += kTab + Fmt(t.DeltaE(i), u"-#.0");
            ces += Eol();
        }
        ces = options.exportOptions.separator.Apply(std::move(ces));
        ces += Eol();
    }
    if (f[65] || f[66] || f[67]) {
        for (int j = 0; j <= 15; ++j) {
            bins += kTab + QString::number(j + 1);
            // Element 2 of a bin is its number of samples and element 3 its fidelity index. The
            // count is written whenever the table exists, as its header is.
            bins += kTab + Fmt(t.ChromaBin(0, 2, j), u"-#");
            if (f[65])
                bins += kTab + Fmt(t.ChromaBin(0, 3, j), u"-#.0");
            // Row 1 of HCshift is the chroma shift in percent and row 0 the hue shift in radians,
            // which is why the latter gets two decimals.
            if (f[66])
                bins += kTab + Fmt(t.HCshift(1, j), u"-#.0");
            if (f[67])
                bins += kTab + Fmt(t.HCshift(0, j), u"-#.00");
            bins += Eol();
        }
        bins = options.exportOptions.separator.Apply(std::move(bins));
        bins += Eol();
    }
}

}  // namespace

QString ReportHeader(const QString& measurementName, const PlainTextOptions& options) {
    // Works on a copy, so that replacing the spaces leaves the caller's name as it was.
    QString name = measurementName;
    name.replace(u' ', u'_');
    return QStringLiteral("CRI Report") + Eol() + Eol() + QStringLiteral("Test Source: ") + kTab + name + Eol() +
           Eol() + QStringLiteral("Zelvarin Tessara Version: ") + kTab + ExportVersion() + Eol() +
           QStringLiteral("Date: ") + kTab + options.reportDate + Eol() + QStringLiteral("Time: ") + kTab +
           options.reportTime + Eol() + Eol() + Eol();
}

// Adds the optional note and the wavelength line to `heading`, then the value line to `values`.
// The two may be the same string, as for the blended TM-30 references; that works because the
// heading part is complete before the first value is added.
void AppendSpectralListing(const gv::Spectrum5nm& spectrum, const QString& resampledNote,
                           const QString& notResampledNote, const PlainTextOptions& options,
                           QString& heading, QString& values) {
    const ExportOptions& o = options.exportOptions;
    const SpectralSampling& s = o.sampling;
    // The note is only of interest for 10 nm output, where it says whether values were averaged or
    // dropped.
    if (o.tenNm)
        heading += (o.Smooth() ? resampledNote : notResampledNote) + Eol();
    QString line;
    // The last wavelength is included. The values below are sampled with the same settings, so
    // that each one stands under its wavelength.
    for (int w = s.firstWavelength; w <= s.lastWavelength; w += s.WavelengthStep()) {
        // Puts the tab between entries only, so neither line begins with an empty column.
        if (!line.isEmpty())
            line += kTab;
        line += QStringLiteral("nm") + QString::number(w);
    }
    heading += line + Eol();
    // The values of a resampled copy: the results stay as they are.
    line.clear();
    for (const double v : SampledSpectrum(spectrum, s, o.Smooth())) {
        if (!line.isEmpty())
            line += kTab;
        line += Fmt(v, u"-#.00000");
    }
    values += o.separator.Apply(std::move(line)) + Eol();
}

// Collects the chosen data of the test source. The notes and wavelengths go to the heading and the
// numbers to the values, so the caller receives them as separate pieces.
TestSourcePieces TestSourceBlock(const CriResults& r, const PlainTextOptions& options) {
    const FieldSwitches& f = options.exportOptions.fields;
    const SeparatorRule& dec = options.exportOptions.separator;
    TestSourcePieces p;
    p.heading = QStringLiteral("TEST SOURCE DATA") + Eol();
    if (f[0])
        AppendSpectralListing(
            r.TEST_spectrum5nm,
            QStringLiteral("Note: The Test source spectral data was resampled from 5 nm to 10 nm using a "
                           "triangular weighting function."),
            QStringLiteral("Note: The 5 nm spectral data of the Test source was NOT resampled. Values at every "
                           "10 nm were copied and those in between discarded."),
            options, p.heading, p.values);
    // Written even when no spectrum is listed, so the spacing after the heading does not depend on
    // that field.
    p.values += Eol();
    if (f[1]) {
        QString cct;
        // The limits themselves still print as numbers: 1000 and 100000 are in range, 999 and
        // 100001 are not.
        if (r.TEST_CCT < 1000)
            cct = QStringLiteral("OOR- (< 1000 K)");
        else if (r.TEST_CCT > 100000)
            cct = QStringLiteral("OOR+ (> 100000 K)");
        else
            cct = Fmt(static_cast<double>(r.TEST_CCT), u"#");
        ValueLine(p.values, u"CCT (kelvin): ", cct);
        // Side 1 is the test source. Its chromaticity and tristimulus lines have no switch of
        // their own and follow the CCT field.
        const LightXyz test = CriLight(r, 1);
        ColourLines(p.values, test.X, test.Y, test.Z, dec);
    }
    // Exactly 1000 is the marker for a Duv that could not be given; it must be caught before
    // formatting or it would print as a distance.
    if (f[2])
        ValueLine(p.values, u"Duv (CIE1960): ",
                  r.TEST_Duv == 1000 ? QStringLiteral("OOR (outside a +/- 0.05 zone)")
                                     : dec.Apply(Fmt(r.TEST_Duv, u"-#.0000")));
    if (f[3])
        ValueLine(p.values, u"Brightness (lux): ", dec.Apply(Fmt(r.TEST_Brightness, u"#.000")));
    if (f[4])
        ValueLine(p.values, u"LER (lm/W): ", dec.Apply(Fmt(r.TEST_LER, u"-#.0")));
    // Closes the group of values with a blank line, unless none of them was chosen.
    if (f[1] || f[2] || f[3] || f[4])
        p.values += Eol();
    return p;
}

// Writes the reference shared by the older metrics first, then a separate section for each
// exported TM-30 version whose reference is a blend. A slash in the reference's CCT string is the
// mark of a blend.
ReferencePieces ReferenceSourceBlocks(const CriResults& r, const PlainTextOptions& options) {
    const FieldSwitches& f = options.exportOptions.fields;
    const QString resampled = QStringLiteral(
        "Note: The Reference source spectral data was resampled from 5 nm to 10 nm using a triangular "
        "weighting function.");
    const QString notResampled = QStringLiteral(
        "Note: The 5 nm spectral data of the Reference source was NOT resampled. Values at every 10 nm were "
        "copied and those in between discarded.");
    const QString slash = QStringLiteral("/");
    ReferencePieces p;

    // The CIE 13.3 reference, shared by CRI, CRI2012 and CQS; a TM-30
    // reference that is not a blend is the same light and is named here.
    p.heading = Eol() + QStringLiteral("REFERENCE SOURCE DATA (CRI/CRI2012/CQS");
    if (!r.TM3015.REF_CCTstring.contains(slash))
        p.heading += QStringLiteral("/TM-30-15");
    if (!r.TM3018.REF_CCTstring.contains(slash))
        p.heading += QStringLiteral("/TM-30-20");
    p.heading += QStringLiteral(")") + Eol();
    if (f[0])
        AppendSpectralListing(r.REF_spectrum5nm, resampled, notResampled, options, p.heading,
                              p.data);
    p.data += Eol();
    // The letter D in the name tells a daylight illuminant from a blackbody, and only the label
    // depends on it.
    if (r.REF_CCTstring.contains(u'D'))
        ValueLine(p.data, u"D-series Illuminant: ", r.REF_CCTstring);
    else
        ValueLine(p.data, u"Blackbody: ", r.REF_CCTstring);
    // Side 0 is the reference illuminant.
    const LightXyz reference = CriLight(r, 0);
    ColourLines(p.data, reference.X, reference.Y, reference.Z, options.exportOptions.separator);
    p.data += Eol();

    // The blended TM-30 references of the versions exported.
    const auto blend = [&](const char16_t* title, const CriResults::Tm30& t) {
        // Unlike the shared reference, a blend has its title, notes and wavelengths in the data
        // piece too, since it follows the data of the section before it.
        p.data += Eol() + QString::fromUtf16(title) + Eol();
        if (f[0])
            AppendSpectralListing(ToSpectrum(t.REF_spectrum), resampled, notResampled, options, p.data, p.data);
        p.data += Eol();
        ValueLine(p.data, u"Mixed blackbody/D-series: ", t.REF_CCTstring);
        const LightXyz light = Tm30ReferenceLight(t);
        ColourLines(p.data, light.X, light.Y, light.Z, options.exportOptions.separator);
        p.data += Eol();
    };
    const int v = options.exportOptions.tm30Version;
    // Version 0 exports TM-30-20, 1 exports TM-30-15 and 2 both. A blended reference is listed
    // only if its version is exported.
    if (f.doTM30 && (v == 2 || v == 1) && r.TM3015.REF_CCTstring.contains(slash))
        blend(u"REFERENCE SOURCE DATA (TM-30-15)", r.TM3015);
    if (f.doTM30 && (v == 2 || v == 0) && r.TM3018.REF_CCTstring.contains(slash))
        blend(u"REFERENCE SOURCE DATA (TM-30-20)", r.TM3018);
    return p;
}

ResultBlockPieces CriBlock(const CriResults& r, const PlainTextOptions& options) {
    // The closing numbers are the count of samples (14) and the field switches of the Ri, colour
    // and dE columns, in the order of SampleTable's members.
    static const SampleTable t{u"CRI DATA",
                               u"Color Rendering Index; CIE 13.3:1995",
                               u"L*a*b*: Computed using the Reference White Point.",
                               u"dE: DeltaE*ab (CIELAB)",
                               u"TCS",
                               u"Ri",
                               {u"L_Ref", u"a_Ref", u"b_Ref", u"L_Test", u"a_Test", u"b_Test"},
                               14,
                               11,
                               15,
                               16};
    const FieldSwitches& f = options.exportOptions.fields;
    std::vector<std::pair<const char16_t*, double>> summary;
    // Ra stands behind the 14 sample values at index 14. R9 is a sample value itself, at index 8
    // because counting starts at 0.
    if (f[10])
        summary.emplace_back(u"Ra: ", r.CRI_Ri[14]);
    if (f[12])
        summary.emplace_back(u"R9: ", r.CRI_Ri[8]);
    if (f[13])
        summary.emplace_back(u"R(9-14): ", r.CRI_R9R14);
    if (f[14])
        summary.emplace_back(u"R(1-14): ", r.CRI_R1R14);
    // The second argument repeats the summary conditions; a new summary field has to be added in
    // both places or its blank line will be missing.
    return SampleBlock(t, f[10] || f[12] || f[13] || f[14], summary, r.CRI_Ri, r.CRI_Lab, r.CRI_DeltaE, options);
}

// The CQS counterpart of CriBlock with 15 samples. The overall scores Qa, Qf and Qg follow the
// samples in CQS_Qi at 15, 16 and 17.
ResultBlockPieces CqsBlock(const CriResults& r, const PlainTextOptions& options) {
    static const SampleTable t{
        u"CQS DATA",
        u"Color Quality Scale; NIST Version 9.0.3 (2013/01); Optical Engineering, March 2010, Vol. 49(3), "
        u"033602-1 to -16",
        u"L*a*b*: Computed using the Reference White Point.",
        u"dE: DeltaE*ab (CIELAB)",
        u"VS",
        u"Qi",
        {u"L_Ref", u"a_Ref", u"b_Ref", u"L_Test", u"a_Test", u"b_Test"},
        15,
        21,
        24,
        25};
    const FieldSwitches& f = options.exportOptions.fields;
    std::vector<std::pair<const char16_t*, double>> summary;
    if (f[20])
        summary.emplace_back(u"Qa: ", r.CQS_Qi[15]);
    if (f[22])
        summary.emplace_back(u"Qf: ", r.CQS_Qi[16]);
    if (f[23])
        summary.emplace_back(u"Qg: ", r.CQS_Qi[17]);
    return SampleBlock(t, f[20] || f[22] || f[23], summary, r.CQS_Qi, r.CQS_Lab, r.CQS_DeltaE, options);
}

// Describes the CRI2012 table of 17 samples, whose colours are J'a'b' instead of L*a*b*. The only
// summary value is the general index, stored after the samples at index 17.
ResultBlockPieces Cri2012Block(const CriResults& r, const PlainTextOptions& options) {
    static const SampleTable t{
        u"CRI2012 DATA",
        u"A proposal for updating the CIE colour rendering index; nCRI Version 12.0; Lighting Res. Technol., "
        u"2013, 45: 689-709",
        u"J'a'b': Computed using the respective Reference and Test White Points.",
        u"dE: DeltaE' = SQRT((Delta J')^2 + (Delta a'M)^2 + (Delta b'M)^2)",
        u"HL",
        u"Ri_2012",
        {u"J_Ref", u"a_Ref", u"b_Ref", u"J_Test", u"a_Test", u"b_Test"},
        17,
        31,
        32,
        33};
    const FieldSwitches& f = options.exportOptions.fields;
    std::vector<std::pair<const char16_t*, double>> summary;
    if (f[30])
        summary.emplace_back(u"Ra_2012: ", r.CRI2012_Ri[17]);
    return SampleBlock(t, f[30], summary, r.CRI2012_Ri, r.CRI2012_JabM, r.CRI2012_DeltaE, options);
}

// Builds one heading for both versions and separate summaries and tables for each. The strings of
// a version that is not exported stay empty. `levels` are the design-intent results in the order
// Preference, Vividness, Fidelity, and concern TM-30-20 only.
Tm30Pieces Tm30Block(const CriResults& r, const std::array<QString, 3>& levels, const PlainTextOptions& options) {
    const FieldSwitches& f = options.exportOptions.fields;
    const SeparatorRule& dec = options.exportOptions.separator;
    const int v = options.exportOptions.tm30Version;
    const bool side15 = v == 1 || v == 2;
    const bool side20 = v == 0 || v == 2;
    Tm30Pieces p;

    QString& h = p.heading;
    h = Eol();
    h += v == 0   ? QStringLiteral("TM-30-20 DATA")
         : v == 1 ? QStringLiteral("TM-30-15 DATA")
                  : QStringLiteral("TM-30-15 AND TM-30-20 DATA");
    h += Eol() + QStringLiteral("IES Method for Evaluating Light Source Color Rendition") + Eol();
    h += options.exportOptions.stdCAT02 == 0 ? QStringLiteral("CIECAT02: Standard matrix")
                               : QStringLiteral("CIECAT02: Fixed matrix (without yellow-to-blue gamut problem)");
    h += Eol();
    if (f[62])
        h += QStringLiteral("Rf_skin: The Fidelity index for skin tones (average Rf of CES 15 and CES 18).") + Eol();
    // The design-intent levels exist only for TM-30-20, so the note is left out when TM-30-15 is
    // exported alone.
    if (f[68] && v != 1)
        h += QStringLiteral("CR_perf: Color Rendition performance in terms of design intent (Preference | "
                            "Vividness | Fidelity); as per TM-30-20 Annex E.") +
             Eol();
    if (f[63])
        h += QStringLiteral("Rf_ces: The Fidelity index for each of the 99 Color Evaluation Samples (CES).") + Eol();
    if (f[64])
        h += QStringLiteral("dE: CAM02-UCS color difference between each CES under the Test source and Reference "
                            "illuminant.") +
             Eol() + kJabDeltaNote + Eol();
    // The sample count accompanies any of the three bin columns, so its explanation appears with
    // any of them.
    if (f[65] || f[66] || f[67])
        h += QStringLiteral("BinQty: The number of CES samples within a given Hue Angle Bin.") + Eol();
    if (f[65])
        h += QStringLiteral("Rf_h: The Fidelity index for the average of the data points within each of the 16 Hue "
                            "Angle Bins.") +
             Eol();
    if (f[66])
        h += QStringLiteral("Rcs_h: The Chroma Shift, in percent (%), for the average of the data points within "
                            "each of the 16 Hue Angle Bins.") +
             Eol();
    if (f[67])
        h += QStringLiteral("Rhs_h: The Hue Shift, in radian, for the average of the data points within each of "
                            "the 16 Hue Angle Bins.") +
             Eol();

    // Summary parts.
    if ((f[60] || f[61] || f[62]) && side15)
        p.summary15 = Eol();
    // Differs from the condition above by field 68, which adds a summary line on the TM-30-20 side
    // only.
    if ((f[60] || f[61] || f[62] || f[68]) && side20)
        p.summary20 = Eol();
    // Sub-headings are needed only when both versions are exported; with one version the main
    // heading already names it.
    if (v == 2) {
        p.summary15 += QStringLiteral("TM-30-15 DATA") + Eol() + Eol();
        p.summary20 += QStringLiteral("TM-30-20 DATA") + Eol() + Eol();
    }
    // Writes the same label with each version's own value to the sides being exported, which keeps
    // the lines of the two summaries in step.
    const auto summaryLine = [&](const char16_t* label, double v15, double v20) {
        if (side15)
            ValueLine(p.summary15, label, dec.Apply(Fmt(v15, u"-#.0")));
        if (side20)
            ValueLine(p.summary20, label, dec.Apply(Fmt(v20, u"-#.0")));
    };
    if (f[60])
        summaryLine(u"Rf: ", r.TM3015.Ri(99), r.TM3018.Ri(99));
    if (f[61])
        summaryLine(u"Rg: ", r.TM3015.Ri(100), r.TM3018.Ri(100));
    // Samples 15 and 18 lie at indices 14 and 17. With fidelity values of 80 and 90 the skin index
    // is 85.
    if (f[62])
        summaryLine(u"Rf_skin: ", (r.TM3015.Ri(14) + r.TM3015.Ri(17)) / 2, (r.TM3018.Ri(14) + r.TM3018.Ri(17)) / 2);
    // Prints the three levels behind their initials, for example "P1 | V2 | F-".
    if (f[68] && side20)
        ValueLine(p.summary20, u"CR_perf: ",
                  QStringLiteral("P") + levels[0] + QStringLiteral(" | V") + levels[1] +
                      QStringLiteral(" | F") + levels[2]);
    if (side15)
        p.summary15 += Eol();
    if (side20)
        p.summary20 += Eol();

    // Table headers, shared by both sides.
    if (f[63] || f[64]) {
        p.cesHeader = kTab + QStringLiteral("CES");
        if (f[63])
            p.cesHeader += kTab + QStringLiteral("Rf_ces");
        if (f[64])
            p.cesHeader += kTab + QStringLiteral("dE");
        p.cesHeader += Eol();
    }
    if (f[65] || f[66] || f[67]) {
        p.binHeader = kTab + QStringLiteral("Bin#") + kTab + QStringLiteral("BinQty");
        if (f[65])
            p.binHeader += kTab + QStringLiteral("Rf_h");
        if (f[66])
            p.binHeader += kTab + QStringLiteral("Rcs_h");
        if (f[67])
            p.binHeader += kTab + QStringLiteral("Rhs_h");
        p.binHeader += Eol();
    }
    // Comes after the summaries but does not depend on them; each side fills only its own table
    // strings.
    if (side15)
        Tm30SideTables(r.TM3015, options, p.ces15, p.bin15);
    if (side20)
        Tm30SideTables(r.TM3018, options, p.ces20, p.bin20);
    return p;
}

// Has a summary but no table. The second value is the mean of GAI and the general index Ra,
// already computed in the results, so it is only formatted here.
GaiPieces GaiBlock(const CriResults& r, const PlainTextOptions& options) {
    const FieldSwitches& f = options.exportOptions.fields;
    GaiPieces p;
    p.heading = Eol() + QStringLiteral("GAI DATA") + Eol() +
                QStringLiteral("Gamut Area Index; COLOR research and application, Volume 33, Number 3, June 2008, "
                               "192-202") +
                Eol();
    if (f[41])
        p.heading += QStringLiteral("GAI and Ra: Arithmetic mean of GAI and Ra (of the standard CRI); OPTICS "
                                    "EXPRESS, 25 April 2011, Vol. 19, No. 9, 8151-8166.") +
                     Eol();
    // This blank line is written whether or not a value follows, unlike the one in McriBlock,
    // which depends on the chosen fields.
    p.heading += Eol();
    if (f[40])
        ValueLine(p.summary, u"GAI: ", options.exportOptions.separator.Apply(Fmt(r.GAI, u"-#.0")));
    if (f[41])
        ValueLine(p.summary, u"GAI and Ra: ", options.exportOptions.separator.Apply(Fmt(r.GAI_Ra, u"-#.0")));
    p.summary += Eol();
    return p;
}

ResultBlockPieces McriBlock(const CriResults& r, const PlainTextOptions& options) {
    // The names belong to the scores by position: entry i describes MCRI_Si[i], so the order must
    // not change.
    static const char16_t* const objects[10] = {
        u"Apple",           u"Banana",      u"Orange",         u"Lavender",       u"Smurf", u"Strawberry yoghurt",
        u"Sliced cucumber", u"Cauliflower", u"Caucasian skin", u"N4 Munsell gray"};
    const FieldSwitches& f = options.exportOptions.fields;
    ResultBlockPieces p;
    p.heading = Eol() + QStringLiteral("MCRI DATA") + Eol() +
                QStringLiteral("Memory Color Rendering Index; Energy and Buildings, 2012, Vol. 49, 216-225") + Eol();
    if (f[50] || f[51])
        p.heading += Eol();
    if (f[50])
        ValueLine(p.summary, u"Rm: ", options.exportOptions.separator.Apply(Fmt(r.MCRI_Rm, u"-#.0")));
    // Sa is stored after the ten object scores, at index 10; the table below stops before it.
    if (f[51])
        ValueLine(p.summary, u"Sa: ", options.exportOptions.separator.Apply(Fmt(r.MCRI_Si[10], u"-#.000")));
    p.summary += Eol();
    // One switch governs the whole table, so score and object name appear together or not at all.
    if (f[52]) {
        p.tableHeader = kTab + QStringLiteral("ID") + kTab + QStringLiteral("Si") + kTab + QStringLiteral("Object") +
                        Eol();
        for (int i = 0; i < 10; ++i) {
            const auto k = static_cast<size_t>(i);
            p.tableBody += kTab + QString::number(i + 1) + kTab + Fmt(r.MCRI_Si[k], u"-#.000") + kTab +
                           QString::fromUtf16(objects[k]) + Eol();
        }
        p.tableBody = options.exportOptions.separator.Apply(std::move(p.tableBody));
        p.tableBody += Eol();
    }
    return p;
}

}  // namespace tools::cri
