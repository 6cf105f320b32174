/*
 * Works out how a CGATS text is laid out: its fields, spectral range, header facts and data block.
 * The text is first normalised, then AnalyseCgats moves it into a CgatsStructure together with the
 * columns it finds; the data type and the sample columns are chosen from that structure. The data
 * block is located last, from the offset of the BEGIN_DATA tag. The structure owns the text, so
 * the view CgatsDataRows returns lasts only while that text is left alone. TakeCgatsDataBlock
 * empties the text, so the header has to be read before it.
 */
#include "io/import/cgats_structure.h"

#include "io/import/import_messages.h"

#include "colour/text_format.h"
#include "io/import/file_number.h"
#include "io/import/text_cleaning.h"

namespace io {

// The order is a contract: fieldPresent is indexed by it, and ChooseCgatsDataType names fields by
// number, such as 3, 4, 5 for LAB_L, LAB_A, LAB_B and 17 for CMYK_C. New names belong at the end,
// with kCgatsFieldNames raised to match.
const std::array<QString, kCgatsFieldNames>& CgatsFieldNameTable() {
    static const std::array<QString, kCgatsFieldNames> table = {
        QStringLiteral("SampleID"), QStringLiteral("SAMPLE_ID"), QStringLiteral("SAMPLE_NAME"),
        QStringLiteral("LAB_L"),    QStringLiteral("LAB_A"),     QStringLiteral("LAB_B"),
        QStringLiteral("LAB_C"),    QStringLiteral("LAB_H"),     QStringLiteral("XYZ_X"),
        QStringLiteral("XYZ_Y"),    QStringLiteral("XYZ_Z"),     QStringLiteral("XYY_X"),
        QStringLiteral("XYY_Y"),    QStringLiteral("XYY_CAPY"),  QStringLiteral("RGB_R"),
        QStringLiteral("RGB_G"),    QStringLiteral("RGB_B"),     QStringLiteral("CMYK_C"),
        QStringLiteral("CMYK_M"),   QStringLiteral("CMYK_Y"),    QStringLiteral("CMYK_K"),
        QStringLiteral("UCS_L"),    QStringLiteral("UCS_J"),     QStringLiteral("UCS_G"),
        QStringLiteral("SAMPLE_NO"), QStringLiteral("SAMPLE_LOC")};
    return table;
}

QString NormaliseCgatsText(QString fileText) {
    // Separators are converted only in a text without any tab. The pass
    // without a separator gives the text's own result when it has a tab or
    // no doubled separator (without tabs, shrinking runs of them changes
    // nothing); it notes which. A text that converts one is normalised
    // again from that result: its separators and white space stand as in
    // the original, and the line ends are already single.
    SeparatorProbe probe;
    QString t = NormaliseText(std::move(fileText), QChar(), false, &probe);
    if (probe.tab || !(probe.semicolons || probe.commas)) return t;
    // When the text holds both doubled semicolons and doubled commas, the semicolon is taken as
    // the separator.
    return NormaliseText(std::move(t), probe.semicolons ? u';' : u',', true);
}

// Compares whole names in any case. A name that occurs twice gives its first column, an absent one
// gives -1.
int CgatsStructure::position(QStringView name) const {
    for (int i = 0; i < fieldNames.size(); ++i)
        if (fieldNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The first name found anywhere in the line wins, so longer names must stand before those they
// contain: "LOGO_IS126422" also contains "IS126422" and "IS12642".
QString CgatsChartType(QStringView firstLine) {
    static const char* const kNamed[] = {"ECI2002", "IT8.7/4", "LOGO_IS126422", "IS126422",
                                         "TC1617",  "IT8.7/5", "LOGO_IS12642",  "IS12642"};
    for (const char* name : kNamed)
        if (firstLine.contains(QLatin1String(name), Qt::CaseInsensitive)) return QLatin1String(name);
    if (firstLine.contains(QLatin1String("IT8"), Qt::CaseInsensitive) ||
        firstLine.contains(QLatin1String("CGATS"), Qt::CaseInsensitive)) {
        // An unlisted IT8 or CGATS line becomes the chart type itself, without its spaces and
        // tabs: "CGATS.17 custom" gives "CGATS.17custom".
        QString t = firstLine.toString();
        t.remove(u' ');
        t.remove(u'\t');
        return t;
    }
    return QStringLiteral("generic");
}

namespace {

// The 0-based field in which position `pos` of a tab-joined list lies.
int FieldAt(QStringView list, qsizetype pos) { return int(list.left(pos).count(u'\t')); }

// Finds the range by looking for wavelengths as digits inside the field names. A start of 0 means
// no spectral fields; an end of 0 means that the range is incomplete, and the spectrum is then not
// offered as a data type.
void FindSpectralRange(CgatsStructure& s, QStringView fieldList) {
    // The lowest start is tried first because a list that begins at 380 usually holds 390 and 400
    // too. In "SAMPLE_ID, SAMPLE_NAME, SPECTRAL_NM380" joined by tabs, two tabs precede the hit,
    // so the first spectral column is 2.
    for (int start : {380, 390, 400}) {
        const qsizetype p = fieldList.indexOf(QString::number(start));
        if (p < 0) continue;
        s.range.start = start;
        s.firstSpectralColumn = FieldAt(fieldList, p);
        break;
    }
    if (s.range.start == 0) return;
    const int first = s.firstSpectralColumn;
    if (first + 1 >= s.fieldCount()) return;
    // The field after the first one tells the step: after 380, a name with 390 means 10 and one
    // with 385 means 5.
    const QString& next = s.fieldNames[first + 1];
    if (next.contains(QString::number(s.range.start + 10))) s.range.interval = 10;
    else if (next.contains(QString::number(s.range.start + 5))) s.range.interval = 5;
    else {
        // The step is kept for the message that names it. Returning here leaves the end at 0, so
        // the spectrum is not used.
        s.unreadStep = UnreadSpectralStep(next, s.range.start);
        return;
    }
    // Computes the column each possible end would have and accepts it only if the name there holds
    // that wavelength. From 380 in steps of 10, 730 must stand 35 columns after the first. The
    // highest end is tried first, and fields beyond 730 are ignored.
    for (int w : {730, 720, 710, 700}) {
        const int index = first + (w - s.range.start) / s.range.interval;
        if (index < s.fieldCount() && s.fieldNames[index].contains(QString::number(w))) {
            s.range.end = w;
            break;
        }
    }
}

}  // namespace

// On refusal the result is empty and refusalTail holds the end of the message, which the caller
// puts after the file name. On success refusalTail is left as it was.
std::optional<CgatsStructure> AnalyseCgats(QString normalised, QString& refusalTail) {
    CgatsStructure s;
    s.text = std::move(normalised);
    const QString& t = s.text;
    if (!t.contains(u'\n')) {
        refusalTail = QStringLiteral(" > is written as a single-line.");
        return std::nullopt;
    }
    const qsizetype endFormat = IndexOfIgnoringCase(t, QLatin1String("END_DATA_FORMAT"));
    if (endFormat < 0) {
        refusalTail = QStringLiteral(" > has no < END_DATA_FORMAT > tag.");
        return std::nullopt;
    }
    // The search starts at END_DATA_FORMAT because "BEGIN_DATA" is also the beginning of
    // "BEGIN_DATA_FORMAT", which would otherwise be found first.
    s.dataTag = IndexOfIgnoringCase(t, QLatin1String("BEGIN_DATA"), endFormat);
    if (s.dataTag < 0) {
        refusalTail = QStringLiteral(" > has no < BEGIN_DATA > tag.");
        return std::nullopt;
    }
    const QStringView header = s.headerText();

    // A header that stands on one line has no first line of its own.
    const qsizetype firstEol = header.indexOf(u'\n');
    s.chartType = CgatsChartType(firstEol < 0 ? QStringView() : header.left(firstEol));

    QString fieldList;
    const qsizetype beginFormat = IndexOfIgnoringCase(header, QLatin1String("BEGIN_DATA_FORMAT"));
    if (beginFormat >= 0) {
        // 17 is the length of "BEGIN_DATA_FORMAT".
        const qsizetype from = beginFormat + 17;
        qsizetype to = IndexOfIgnoringCase(header, QLatin1String("END_DATA_FORMAT"), from);
        if (to < 0) to = header.size();
        fieldList = header.mid(from, to - from).trimmed().toString();
        // Names may be parted by spaces, tabs or line ends. All become tabs and runs of them
        // shrink to one, so that a double separator does not make an empty field and shift the
        // columns after it.
        fieldList.replace(u' ', u'\t');
        fieldList.replace(u'\n', u'\t');
        fieldList = CollapseRuns(fieldList, u'\t');
    }
    // A header without BEGIN_DATA_FORMAT leaves the list empty and is refused here as well.
    const int fieldCount = text::CountFields(fieldList, u"\t");
    if (fieldCount < 3) {
        refusalTail = QStringLiteral(" > has not enough data fields.");
        return std::nullopt;
    }
    s.fieldNames = fieldList.split(u'\t');
    const auto& table = CgatsFieldNameTable();
    for (const QString& name : s.fieldNames)
        for (int k = 0; k < kCgatsFieldNames; ++k)
            if (name.compare(table[size_t(k)], Qt::CaseInsensitive) == 0) s.fieldPresent[size_t(k)] = true;

    // The order of the names given decides, not the order of the columns: a file with SAMPLE_NAME
    // in column 1 and SAMPLE_LOC in column 5 gives 5 as its name column. -1 stands for none.
    const auto firstPresent = [&s](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const int p = s.position(QString::fromLatin1(n));
            if (p >= 0) return p;
        }
        return -1;
    };
    s.idColumn = firstPresent({"SampleID", "SAMPLE_ID", "SAMPLE_NO"});
    s.nameColumn = firstPresent({"SAMPLE_LOC", "SAMPLE_NAME"});
    // Needs fieldNames filled and the same tab-joined list they were split from, since it turns
    // positions in the list into indices of the names.
    FindSpectralRange(s, fieldList);
    return s;
}

namespace {

// The keyword must open the line and end at a space, a tab or the line's end. A line such as
// KEYWORD "DEVCALSTD" is therefore not mistaken for the value of DEVCALSTD.
bool StartsWithToken(QStringView line, QLatin1String keyword) {
    if (!line.startsWith(keyword, Qt::CaseInsensitive)) return false;
    if (line.size() == keyword.size()) return true;
    const QChar next = line[keyword.size()];
    return next == u' ' || next == u'\t';
}

QString WithoutQuotes(QStringView v) {
    QString s = v.toString();
    s.remove(u'"');
    return s;
}

// Rule of the "FILTER" value and of a "Filter" item.
std::optional<QString> FilterCondition(const QString& value, bool acceptMNames) {
    // The M names count only when acceptMNames is set, which is the case for the FILTER line but
    // not for a Filter item in MEASUREMENT_SOURCE. An unknown value gives no condition.
    const auto is = [&value](const char* s) { return value.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
    if (is("no") || (acceptMNames && is("M0"))) return QStringLiteral("M0");
    if (is("D50") || (acceptMNames && is("M1"))) return QStringLiteral("M1");
    if (is("UVcut") || is("uv") || (acceptMNames && is("M2"))) return QStringLiteral("M2");
    if (is("Polarized") || (acceptMNames && is("M3"))) return QStringLiteral("M3");
    return std::nullopt;
}

}  // namespace

// Collects the raw lines first and interprets them afterwards, so that the precedence between
// keywords does not depend on their order in the header.
CgatsHeaderFacts ReadCgatsHeader(QStringView header) {
    // The enumerators index kKeys and raw, so they must keep the order of the strings below.
    enum Key { RowLength, SerialNumber, Filter, Source, Condition, CalStd, KeyCount };
    static const QLatin1String kKeys[KeyCount] = {
        QLatin1String("LGOROWLENGTH"),       QLatin1String("INSTRUMENT_SN"),
        QLatin1String("FILTER"),             QLatin1String("MEASUREMENT_SOURCE"),
        QLatin1String("MEASUREMENT_CONDITION"), QLatin1String("DEVCALSTD")};
    std::optional<QStringView> raw[KeyCount];

    qsizetype pos = 0;
    // The bound includes the size so that a last line without a line end is read too; pos then
    // becomes size + 1 and ends the loop. For each keyword the first line found is kept and later
    // ones are ignored.
    while (pos <= header.size()) {
        qsizetype eol = header.indexOf(u'\n', pos);
        if (eol < 0) eol = header.size();
        const QStringView line = header.mid(pos, eol - pos);
        for (int k = 0; k < KeyCount; ++k)
            if (!raw[k] && StartsWithToken(line, kKeys[k])) raw[k] = line.mid(kKeys[k].size());
        pos = eol + 1;
    }

    CgatsHeaderFacts f;
    if (raw[RowLength]) {
        // Skips the one separator after the keyword.
        const QStringView v = raw[RowLength]->mid(1);
        f.rowLength = text::TruncToInt32(ReadFileNumber(v, text::DecimalSeparator()));
    }
    if (raw[SerialNumber]) {
        // Quotes and tabs go but spaces stay. The field is set even when the number is empty,
        // which differs from a header without the line: ReadCgats then keeps the earlier
        // Instrument_SN.
        QString v = WithoutQuotes(*raw[SerialNumber]);
        v.remove(u'\t');
        f.instrumentSN = v;
    }
    const auto conditionValue = [&raw]() {
        return raw[Condition] ? WithoutQuotes(*raw[Condition]).trimmed() : QString();
    };
    // FILTER outranks MEASUREMENT_SOURCE, which is looked at only when there is no FILTER line at
    // all. "multiple" defers to MEASUREMENT_CONDITION, which may hold a list such as "M0M2".
    if (raw[Filter]) {
        const QString v = WithoutQuotes(*raw[Filter]).trimmed();
        if (v.compare(QLatin1String("multiple"), Qt::CaseInsensitive) == 0) f.measurementCondition = conditionValue();
        else f.measurementCondition = FilterCondition(v, true).value_or(QString());
    } else if (raw[Source]) {
        const QStringView line = *raw[Source];
        const QLatin1String mcKey("MeasurementCondition=");
        const qsizetype mc = line.indexOf(mcKey, 0, Qt::CaseInsensitive);
        const qsizetype fi = line.indexOf(QLatin1String("Filter"), 0, Qt::CaseInsensitive);
        // A MeasurementCondition item outranks a Filter item. Its value ends at the first space or
        // tab, so "MeasurementCondition=M1 Filter=D50" gives "M1".
        if (mc >= 0) {
            const QString rest = WithoutQuotes(line.mid(mc + mcKey.size()));
            qsizetype end = 0;
            while (end < rest.size() && rest[end] != u' ' && rest[end] != u'\t') ++end;
            const QString token = rest.left(end);
            if (token.compare(QLatin1String("unknown"), Qt::CaseInsensitive) != 0) f.measurementCondition = token;
        } else if (fi >= 0) {
            // Everything after "Filter" to the end of the line is the value, so the item is
            // recognised only when it stands last, as MetamerismFile writes it.
            QString v = WithoutQuotes(line.mid(fi + 6));
            v.remove(u'=');
            v = v.trimmed();
            if (v.compare(QLatin1String("multiple"), Qt::CaseInsensitive) == 0) f.measurementCondition = conditionValue();
            else f.measurementCondition = FilterCondition(v, false).value_or(QString());
        }
    }
    if (raw[CalStd]) {
        // Only these four standards are taken over, in the file's own spelling; with another value
        // the field stays as it was.
        const QString v = WithoutQuotes(*raw[CalStd]).trimmed();
        for (const char* known : {"XRGA", "NIST", "GMDI", "XRDI"})
            if (v.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) f.deviceCalibrationStandard = v;
    }
    return f;
}

// Returns the first type that the file holds in full and the caller accepts. An empty accepted
// list matches nothing and gives "UNKNOWN", which callers test for.
CgatsDataChoice ChooseCgatsDataType(const CgatsStructure& s, const QStringList& accepted) {
    const auto accepts = [&accepted](const char* type) {
        return accepted.contains(QLatin1String(type), Qt::CaseInsensitive);
    };
    const auto present = [&s](std::initializer_list<int> indices) {
        for (int k : indices)
            if (!s.fieldPresent[size_t(k)]) return false;
        return true;
    };
    const auto& table = CgatsFieldNameTable();
    CgatsDataChoice c;
    if (s.range.end != 0 && accepts("spectrum")) {
        c.type = QStringLiteral("spectrum");
        return c;
    }
    struct Candidate {
        const char* type;
        std::initializer_list<int> fields;
    };
    // The order is the preference: a file with both XYZ and L*a*b* is read as XYZ if the caller
    // takes both. The numbers are indices into CgatsFieldNameTable.
    const Candidate kTri[] = {{"XYZ", {8, 9, 10}},   {"xyY", {11, 12, 13}}, {"L*a*b*", {3, 4, 5}},
                              {"L*C*h", {3, 6, 7}},  {"UCS", {21, 22, 23}}, {"RGB", {14, 15, 16}}};
    for (const Candidate& cand : kTri) {
        if (present(cand.fields) && accepts(cand.type)) {
            c.type = QLatin1String(cand.type);
            // All three fields must be present, but only the column of the first is recorded.
            c.triColumn = s.position(table[size_t(*cand.fields.begin())]);
            return c;
        }
    }
    // CMYK comes last, so a chart that lists its inks beside colour values gives the colour values
    // when their type is accepted.
    if (present({17, 18, 19, 20}) && accepts("CMYK")) {
        c.type = QStringLiteral("CMYK");
        c.quadColumn = s.position(table[17]);
        return c;
    }
    c.type = QStringLiteral("UNKNOWN");
    return c;
}

SampleColumns CgatsSampleColumns(const CgatsStructure& s, const CgatsDataChoice& choice) {
    SampleColumns columns;
    columns.id = s.idColumn;
    columns.name = s.nameColumn;
    // Spectral fields without a complete range cannot be placed on the grid;
    // a colorimetric import then reads the colorimetric values alone.
    columns.firstSpectral = s.range.end != 0 ? s.firstSpectralColumn : -1;
    columns.tri = choice.triColumn;
    columns.quad = choice.quadColumn;
    return columns;
}

namespace {

// Where the data block of a text lies: [from, to), and whether a line end
// must follow it.
struct DataBlockPlace {
    qsizetype from = 0;
    qsizetype to = 0;
    bool addEol = false;
};

DataBlockPlace PlaceDataBlock(const QString& t, qsizetype dataTag) {
    // 10 is the length of "BEGIN_DATA". T is the position after the tag, S the start of the next
    // line and E the END_DATA tag, or -1.
    const qsizetype T = dataTag + 10;
    const qsizetype eol = t.indexOf(u'\n', T);
    const qsizetype S = eol < 0 ? T : eol + 1;
    const qsizetype E = IndexOfIgnoringCase(t, QLatin1String("END_DATA"), T);
    // Without END_DATA every line to the end of the file is data; a text
    // that does not end with a line end gets one.
    DataBlockPlace p;
    // Rows normally start at S. If END_DATA stands at or before S, the block starts right after
    // the tag instead, so that it cannot end before it begins. "BEGIN_DATA", a line end and
    // "END_DATA" at offset 0 give T 10 and S and E 11: the block [10, 11) is one line end, which
    // counts as no data.
    p.from = E >= 0 && E <= S ? T : S;
    p.to = E >= 0 ? E : t.size();
    p.addEol = E >= 0 ? (p.to == p.from || t[p.to - 1] != u'\n') : !t.endsWith(u'\n');
    return p;
}

}  // namespace

// Returns a view into s.text and copies no rows, so the view is void once that text is changed,
// moved or released. Call it once: the line end may overwrite the first letter of END_DATA, and a
// later search would miss the tag.
std::optional<QStringView> CgatsDataRows(CgatsStructure& s) {
    QString& t = s.text;
    DataBlockPlace p = PlaceDataBlock(t, s.dataTag);
    if (p.addEol) {
        // The END_DATA tag, when there is one, is not read again.
        if (p.to < t.size()) t[p.to] = u'\n';
        else t += u'\n';
        // The block now takes in the line end just written, so its last row is closed like the
        // others.
        ++p.to;
    }
    const QStringView block = QStringView(t).sliced(p.from, p.to - p.from);
    if (block == u"\n") return std::nullopt;
    return block;
}

// Hands the rows over as a string of their own and leaves s.text empty, even when the result is
// empty because there are no rows.
std::optional<QString> TakeCgatsDataBlock(CgatsStructure& s) {
    QString t = std::move(s.text);
    s.text = QString();
    const auto [from, to, addEol] = PlaceDataBlock(t, s.dataTag);
    // Cutting the end and then the start of an unshared text moves nothing.
    t.truncate(to);
    // Both offsets count from the start of the whole text, so this cut has to follow the
    // truncation; done first, it would shift the place that "to" means.
    t.remove(0, from);
    if (addEol) t += u'\n';
    if (t == QLatin1String("\n")) return std::nullopt;
    return t;
}

// Works on a copy, so the given structure keeps its text, at the price of a second buffer while
// the block is cut out.
std::optional<QString> CutCgatsDataBlock(const CgatsStructure& s) {
    CgatsStructure copy = s;
    return TakeCgatsDataBlock(copy);
}

}  // namespace io
