/*
 * Turns a snapshot of the Munsell window into the text of its export file. With valid measured
 * results ConversionReport writes a CGATS.17 spectral data set, then the measured conversions and
 * the typed-in zones behind "#", so that a CGATS reader passes over them. Otherwise it writes the
 * typed-in zones alone, without the prefix. The section writers append to one shared Lines buffer,
 * so their call order is the order in the file, and the data set has to come first because its
 * identifier line opens a CGATS file.
 */
#include "tools/munsell/munsell_report.h"

#include "colour/text_format.h"
#include "tools/munsell/munsell_input.h"

namespace tools::munsell {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kHyphens = QString(59, QLatin1Char('-'));

QString u(const char* s) { return QString::fromUtf8(s); }
QString quoted(const QString& v) { return QLatin1Char('"') + v + QLatin1Char('"'); }

bool isOneOf(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (code.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The text of a "to Munsell" chroma box ("/ 4.2") without its first "/ ".
QString chroma(QString text) {
    // The text is a copy, so the snapshot keeps what the window showed. "/ 4.2" gives at = 0 and
    // becomes "4.2"; a text without "/ " comes back unchanged.
    const qsizetype at = text.indexOf(QStringLiteral("/ "));
    if (at >= 0)
        text.remove(at, 2);
    return text;
}

QString joined(const std::array<QString, 3>& v) { return v[0] + kTab + v[1] + kTab + v[2]; }

// Collects the report line by line. The finished text ends with a newline, and adding an empty
// string gives a blank line.
class Lines {
public:
    void add(const QString& line) { text_ += line + QLatin1Char('\n'); }
    QString text() const { return text_; }

private:
    QString text_;
};

// The measured spectra as a CGATS.17 data set, one row per measured condition.
void measurementBlock(const ExportSnapshot& s, Lines& out) {
    const QString& conditions = s.measured.conditions;
    const io::CgatsInstrument& in = s.instrument;
    const bool xrga = isOneOf(in.code, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)", "i1Pro3(LA)NoAmb", "i1Pro2",
                                        "i1Pro2NoAmb", "i1Pro", "i1ProNoAmb"});
    // Two spellings of the filter are needed: filterWord goes into MEASUREMENT_SOURCE, filter into
    // FILTER. They differ only for M2, "UVcut" against "UV". Conditions outside these branches
    // leave both empty.
    QString filterWord, filter;
    if (conditions == QLatin1String("M0")) {
        filterWord = filter = u("no");
    } else if (conditions == QLatin1String("M2")) {
        filterWord = u("UVcut");
        filter = u("UV");
    } else if (conditions == QLatin1String("M0M1M2") || conditions == QLatin1String("M0M1M2M3")) {
        filterWord = filter = u("multiple");
    }
    // NUMBER_OF_SETS has to equal the number of data rows, so this counts with the same test and
    // range as the row loop below: with two conditions present, sets is 2.
    int sets = 0;
    for (int c = 0; c <= 2; ++c)
        sets += s.measured.has(c) ? 1 : 0;

    out.add(u("CGATS.17"));
    out.add(u("ORIGINATOR") + kTab + quoted(u("Zelvarin Tessara, version ") + s.version));
    // In CGATS a "#" starts a comment, so a reader takes the quoted date as the value and skips
    // the time.
    out.add(u("CREATED ") + kTab + quoted(s.date.toString(u("yyyy-MM-dd"))) + u("  # Time: ") + s.time);
    out.add(u("INSTRUMENTATION") + kTab + io::CgatsQuotedValue(io::CgatsInstrumentName(in.code, in.prefInstrument)));
    out.add(u("INSTRUMENT_SN") + kTab + io::CgatsQuotedValue(in.serial));
    out.add(u("MEASUREMENT_SOURCE") + kTab +
            quoted(u("Illumination=Unknown ObserverAngle=Unknown WhiteBase=Abs Filter=") + filterWord));
    out.add(u("ILLUMINATION_NAME") + kTab + quoted(u("Unknown")));
    out.add(u("OBSERVER_ANGLE") + kTab + quoted(u("Unknown")));
    out.add(u("FILTER") + kTab + quoted(filter));
    out.add(u("MEASUREMENT_CONDITION") + kTab + io::CgatsQuotedValue(conditions));
    out.add(u("WEIGHTING_FUNCTION") + kTab + quoted(u("ILLUMINANT, Unknown")));
    out.add(u("WEIGHTING_FUNCTION") + kTab + quoted(u("OBSERVER, Unknown degree")));
    out.add(u("KEYWORD") + kTab + quoted(u("DEVCALSTD")));
    out.add(u("DEVCALSTD") + kTab + quoted(xrga ? u("XRGA") : u("GMDI")));
    out.add(u("KEYWORD") + kTab + quoted(u("SAMPLE_NAME")));
    // One name field plus 36 bands: (730 - 380) / 10 + 1 = 36. This number, the column names and
    // the 0 to 35 loop over the row must change together.
    out.add(u("NUMBER_OF_FIELDS") + kTab + u("37"));
    out.add(u("BEGIN_DATA_FORMAT"));
    QString names = u("SAMPLE_NAME");
    for (int nm = 380; nm <= 730; nm += 10)
        names += kTab + u("nm") + QString::number(nm);
    out.add(names);
    out.add(u("END_DATA_FORMAT"));
    out.add(u("NUMBER_OF_SETS") + kTab + QString::number(sets));
    out.add(u("BEGIN_DATA"));
    for (int c = 0; c <= 2; ++c) {
        if (!s.measured.has(c))
            continue;
        QString row = ConditionName(c);
        // Band i belongs to the column 380 + 10 * i nm, so i = 35 fills nm730.
        for (int i = 0; i <= 35; ++i)
            row += kTab + text::Format(s.SPECTRUMin(i, c), u"-#.000000", s.separator);
        out.add(row);
    }
    out.add(u("END_DATA"));
}

// The L*a*b* (Illuminant C) and Munsell notation of each measured condition.
void measuredSection(const ExportSnapshot& s, Lines& out) {
    const QString cp = u("# "), ctp = u("# \t");
    const QString& conditions = s.measured.conditions;
    out.add(cp);
    out.add(cp + kHyphens);
    out.add(ctp + u("Munsell Conversion Report (Measured spectral data)"));
    out.add(cp);
    out.add(ctp + u("Note: ") + kTab + u("Spectral data is first converted to L*a*b*, then from L*a*b* to Munsell."));
    const QString one = ctp + u("ISO 13655 Measurement Condition: ") + kTab;
    const QString set = ctp + u("ISO 13655 Measurement Conditions: ") + kTab;
    if (conditions == QLatin1String("M0") || conditions == QLatin1String("M2"))
        out.add(one + quoted(conditions));
    else if (conditions == QLatin1String("M0M1M2"))
        out.add(set + quoted(u("M0, M1, M2")));
    else if (conditions == QLatin1String("M0M1M2M3"))
        out.add(set + quoted(u("M0, M1, M2, M3")));
    out.add(ctp + u("Illuminant: ") + kTab + quoted(u("C")));
    out.add(ctp + u("Standard Observer: ") + kTab + quoted(u("2 deg. (CIE1931)")));
    out.add(cp);
    out.add(ctp + u("Mx\tL*\ta*\tb*\tH\tV\tC"));
    for (int c = 0; c <= 2; ++c) {
        if (!s.measured.has(c))
            continue;
        QString row = ctp + ConditionName(c);
        // Both arrays are indexed component first, condition second. The seven cells of a row
        // follow the title line: the condition, then L*a*b* formatted here with the chosen
        // separator, then H, V and C appended as they are held.
        for (int k = 0; k <= 2; ++k)
            row += kTab + CustomFormat(s.measured.LABinMx(k, c), 3, s.separator);
        for (int k = 0; k <= 2; ++k)
            row += kTab + s.measured.HVCoutMx(k, c);
        out.add(row);
    }
    out.add(cp);
    out.add(cp + kHyphens);
}

// The three zones as they stand on screen, texts copied as shown.
void typedSection(const ExportSnapshot& s, bool measured, Lines& out) {
    // Empty prefixes let the same calls serve both forms: behind a data set the lines are
    // comments, alone they are plain and add(cp) gives a blank line.
    const QString cp = measured ? u("# ") : QString();
    const QString ctp = measured ? u("# \t") : QString();
    out.add(ctp + u("Munsell Conversion Report (User-typed input)"));
    out.add(cp);
    // Behind a data set, version, date and time already stand in ORIGINATOR and CREATED, so only
    // the plain form writes them here.
    if (!measured) {
        out.add(u("Zelvarin Tessara Version: ") + kTab + s.version);
        out.add(u("Date: ") + kTab + s.date.toString(u("yyyy-MM-dd")));
        out.add(u("Time: ") + kTab + s.time);
        out.add(QString());
    }
    out.add(ctp + u("RGB space: ") + kTab + quoted(s.rgbSpace));
    out.add(ctp + u("Illuminant: ") + kTab + quoted(s.illuminant));
    out.add(ctp + u("Standard Observer: ") + kTab + quoted(u("2 deg. (CIE1931)")));
    out.add(cp);
    out.add(ctp + u("Munsell to RGB and L*a*b*"));
    // The hue number and its family share one cell: "5" and "YR" become "5YR". The chroma comes
    // from an entry box and does not pass through chroma(), unlike the two result rows below.
    out.add(ctp + u("HVC") + kTab + s.HVCbox[0] + s.hueFamily + kTab + s.HVCbox[1] + kTab + s.HVCbox[2]);
    out.add(ctp + u("RGB") + kTab + joined(s.RGBout));
    out.add(ctp + u("L*a*b*") + kTab + joined(s.LabOut));
    out.add(cp);
    out.add(ctp + u("RGB to Munsell"));
    out.add(ctp + u("RGB") + kTab + joined(s.RGBbox));
    out.add(ctp + u("HVC") + kTab + s.HVC1out[0] + kTab + s.HVC1out[1] + kTab + chroma(s.HVC1out[2]));
    out.add(cp);
    out.add(ctp + u("L*a*b* to Munsell"));
    out.add(ctp + u("L*a*b*") + kTab + joined(s.LabBox));
    out.add(ctp + u("HVC") + kTab + s.HVC2out[0] + kTab + s.HVC2out[1] + kTab + chroma(s.HVC2out[2]));
    if (measured) {
        out.add(cp);
        out.add(cp + kHyphens);
    }
}

}  // namespace

QString ConversionReport(const ExportSnapshot& s) {
    // Only valid results are written; a measurement that did not complete
    // leaves the typed-in report alone, as with nothing measured.
    const bool measured = s.measured.valid && !s.measured.conditions.isEmpty();
    Lines out;
    if (measured) {
        measurementBlock(s, out);
        measuredSection(s, out);
    }
    typedSection(s, measured, out);
    return out.text();
}

QString ConversionReportName(const QDateTime& time) {
    const QTime t = time.time();
    // At five past nine the name ends in "_9h05". The "h" stands where a colon would, which
    // Windows file names cannot hold, and no extension is added.
    return u("Munsell-Conversion-Report_") + time.date().toString(u("yyyy-MM-dd")) + QLatin1Char('_') +
           QString::number(t.hour()) + QLatin1Char('h') + QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
}

}  // namespace tools::munsell
