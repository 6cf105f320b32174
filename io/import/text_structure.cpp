/*
 * Works out from the header line of a delimited text what its columns hold. AnalyseDelimitedText
 * normalises the text, picks the delimiter, splits the header and records the name flags and the
 * spectral range in a TextStructure. ChooseTextDataType then takes the spectrum or searches the
 * header for a colorimetric type, and DelimitedDataRows cuts off the rows for the parser. The
 * flags, the name table and the enum Name share one index, so their order must agree.
 */
#include "io/import/text_structure.h"

#include "io/import/import_messages.h"

#include "io/import/text_cleaning.h"

#include <vector>

namespace io {

// The position of a name here is its value in the enum Name, so a name added or moved in one must
// be added or moved in the other, and kTextColumnNames must match.
const std::array<QString, kTextColumnNames>& TextColumnNameTable() {
    static const std::array<QString, kTextColumnNames> table = {
        QStringLiteral("L"),      QStringLiteral("A"),      QStringLiteral("B"),
        QStringLiteral("C"),      QStringLiteral("H"),      QStringLiteral("L*"),
        QStringLiteral("A*"),     QStringLiteral("B*"),     QStringLiteral("C*"),
        QStringLiteral("H*"),     QStringLiteral("X"),      QStringLiteral("Y"),
        QStringLiteral("Z"),      QStringLiteral("R"),      QStringLiteral("G"),
        QStringLiteral("M"),      QStringLiteral("K"),      QStringLiteral("LAB_L"),
        QStringLiteral("LAB_A"),  QStringLiteral("LAB_B"),  QStringLiteral("LAB_C"),
        QStringLiteral("LAB_H"),  QStringLiteral("XYZ_X"),  QStringLiteral("XYZ_Y"),
        QStringLiteral("XYZ_Z"),  QStringLiteral("XYY_X"),  QStringLiteral("XYY_Y"),
        QStringLiteral("XYY_CAPY"), QStringLiteral("RGB_R"), QStringLiteral("RGB_G"),
        QStringLiteral("RGB_B"),  QStringLiteral("CMYK_C"), QStringLiteral("CMYK_M"),
        QStringLiteral("CMYK_Y"), QStringLiteral("CMYK_K"), QStringLiteral("J"),
        QStringLiteral("UCS_L"),  QStringLiteral("UCS_J"),  QStringLiteral("UCS_G")};
    return table;
}

QString NormaliseDelimitedText(const QString& fileText) {
    // Runs of tabs are kept, because two tabs in a row enclose an empty cell and shrinking them
    // would shift the columns behind it.
    return NormaliseText(fileText, QChar(), false);
}

namespace {

// The column of a name: a field equal to it (letter case ignored), else the
// first field that contains it.
int FindColumn(const QStringList& fields, QLatin1String name) {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    // Runs only after no field was equal: "SampleID", "ID" gives column 1 for ID, not 0.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].contains(name, Qt::CaseInsensitive)) return i;
    return -1;
}

int FirstContaining(const QStringList& fields, const QString& digits) {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].contains(digits)) return i;
    return -1;
}

}  // namespace

std::optional<TextStructure> AnalyseDelimitedText(const QString& fileText, QString& refusalTail) {
    TextStructure s;
    s.text = NormaliseDelimitedText(fileText);
    if (s.text.isEmpty()) {
        refusalTail = QStringLiteral(" > has no data.");
        return std::nullopt;
    }
    s.firstLineEnd = s.text.indexOf(u'\n');
    if (s.firstLineEnd < 0) {
        refusalTail = QStringLiteral(" > is written as a single-line.");
        return std::nullopt;
    }
    QString header = s.text.left(s.firstLineEnd);
    // The order of the tests decides when several candidates occur: "Sample ID;X;Y;Z" splits at
    // ';' although it holds a blank.
    if (header.contains(u'\t')) s.delimiter = u'\t';
    else if (header.contains(u';')) s.delimiter = u';';
    else if (header.contains(u',')) s.delimiter = u',';
    else if (header.contains(u' ')) s.delimiter = u' ';
    else {
        refusalTail = QStringLiteral(" > has no identifiable field delimiter.");
        return std::nullopt;
    }
    // With a blank as delimiter, a run of them counts as one, so no empty fields arise inside the
    // header. Otherwise blanks are dropped, so that "L *" still equals "L*". Only this copy of the
    // header changes, not `s.text`.
    if (s.delimiter == u' ') header = CollapseRuns(header, u' ');
    else header.remove(u' ');
    s.fields = header.split(s.delimiter);
    while (!s.fields.isEmpty() && s.fields.back().isEmpty()) s.fields.removeLast();
    if (s.fields.size() < 3) {
        refusalTail = QStringLiteral(" > has not enough data fields.");
        return std::nullopt;
    }
    const auto& table = TextColumnNameTable();
    // A flag tells that a name stands somewhere in the header, not where or how often;
    // Header::find settles the position.
    for (const QString& f : s.fields)
        for (int k = 0; k < kTextColumnNames; ++k)
            if (f.compare(table[size_t(k)], Qt::CaseInsensitive) == 0) s.flags[size_t(k)] = true;

    s.idColumn = FindColumn(s.fields, QLatin1String("ID"));
    s.nameColumn = FindColumn(s.fields, QLatin1String("NAME"));

    // The lowest start found wins, wherever its column is. A header running from 360 nm in steps
    // of 10 starts at 380, and its 360 and 370 columns stay outside the range.
    for (int start : {380, 390, 400}) {
        const int c = FirstContaining(s.fields, QString::number(start));
        if (c < 0) continue;
        s.range.start = start;
        s.firstSpectralColumn = c;
        break;
    }
    const int first = s.firstSpectralColumn;
    if (s.range.start != 0 && first + 1 < s.fieldCount()) {
        const QString& next = s.fields[first + 1];
        // From 380, a next field with "390" gives 10 nm and one with "385" gives 5 nm. With
        // neither, the interval and the end stay unset, so the file is not taken as a spectrum.
        if (next.contains(QString::number(s.range.start + 10))) s.range.interval = 10;
        else if (next.contains(QString::number(s.range.start + 5))) s.range.interval = 5;
        else s.unreadStep = UnreadSpectralStep(next, s.range.start);
        if (s.range.interval != 0) {
            for (int w : {730, 720, 710, 700}) {
                // The column is computed, not searched: from 380 to 730 it is 35 behind the first
                // at 10 nm and 70 at 5 nm. A field that lacks the number there makes the next
                // shorter end be tried; the fields between are not checked.
                const int c = first + (w - s.range.start) / s.range.interval;
                if (c < s.fieldCount() && s.fields[c].contains(QString::number(w))) {
                    s.range.end = w;
                    break;
                }
            }
        }
    }
    return s;
}

namespace {

enum Name {
    L, A, B, C, H, Ls, As, Bs, Cs, Hs, X, Y, Z, R, G, M, K,
    LAB_L, LAB_A, LAB_B, LAB_C, LAB_H, XYZ_X, XYZ_Y, XYZ_Z, XYY_X, XYY_Y, XYY_CAPY,
    RGB_R, RGB_G, RGB_B, CMYK_C, CMYK_M, CMYK_Y, CMYK_K, J, UCS_L, UCS_J, UCS_G
};

// Run wants the names side by side and tries again from a later occurrence of the first. RunXyY
// does so for X, Y, Y. FirstOccurrence looks at the first column of each name only, and these must
// be adjacent.
enum class Search { Run, RunXyY, FirstOccurrence };

struct NameSet {
    std::vector<Name> names;
    Search search;
};

// The sets are alternative spellings in order of preference; `quad` sends the found column to
// quadColumn instead of triColumn.
struct TypeSets {
    const char* type;
    std::vector<NameSet> sets;
    bool quad = false;
};

// Looks up names in the header of a TextStructure, which it keeps by reference and which must
// outlive it.
class Header {
public:
    explicit Header(const TextStructure& s) : s_(s) {}

    // A column past the end is simply no match, so the searches may test k + i without a bound of
    // their own.
    bool holds(int col, Name n) const {
        return col >= 0 && col < s_.fieldCount() &&
               s_.fields[col].compare(TextColumnNameTable()[size_t(n)], Qt::CaseInsensitive) == 0;
    }
    int firstAtOrAfter(int c, Name n) const {
        for (int i = c; i < s_.fieldCount(); ++i)
            if (holds(i, n)) return i;
        return -1;
    }
    bool applies(const NameSet& set) const {
        for (Name n : set.names)
            if (!s_.flags[size_t(n)]) return false;
        return true;
    }
    int find(const NameSet& set) const {
        const int count = s_.fieldCount();
        const int n = int(set.names.size());
        switch (set.search) {
        case Search::Run:
            for (int c = 0;;) {
                const int k = firstAtOrAfter(c, set.names[0]);
                if (k < 0) return -1;
                bool all = true;
                for (int i = 1; i < n && all; ++i) all = holds(k + i, set.names[size_t(i)]);
                if (all) return k;
                // A run starting at k + 1 ends at column k + n, so the search goes on only while
                // that column exists. In ID, L, X, L, A, B the L at 1 fails, 1 + 3 < 6 lets it go
                // on, and the L at 3 is returned.
                if (k + n < count) c = k + 1;
                else return -1;
            }
        case Search::RunXyY:
            for (int c = 0;;) {
                const int k = firstAtOrAfter(c, X);
                if (k < 0 || k + 2 >= count) return -1;
                // Case is ignored, so the header x, y, Y reads as X, Y, Y.
                if (holds(k + 1, Y) && holds(k + 2, Y)) return k;
                if (k + 3 < count) c = k + 1;
                else return -1;
            }
        case Search::FirstOccurrence: {
            const int k = firstAtOrAfter(0, set.names[0]);
            if (k < 0) return -1;
            for (int i = 1; i < n; ++i)
                if (firstAtOrAfter(0, set.names[size_t(i)]) != k + i) return -1;
            return k;
        }
        }
        return -1;
    }

private:
    const TextStructure& s_;
};

// The order is the precedence: a header with both XYZ and L*a*b* columns gives XYZ when the caller
// accepts it.
const std::vector<TypeSets>& ColorimetricTypes() {
    static const std::vector<TypeSets> types = {
        {"XYZ", {{{X, Y, Z}, Search::Run}, {{XYZ_X, XYZ_Y, XYZ_Z}, Search::FirstOccurrence}}},
        {"xyY", {{{X, Y, Y}, Search::RunXyY}, {{XYY_X, XYY_Y, XYY_CAPY}, Search::FirstOccurrence}}},
        {"L*a*b*",
         {{{L, A, B}, Search::Run},
          {{Ls, As, Bs}, Search::FirstOccurrence},
          {{LAB_L, LAB_A, LAB_B}, Search::FirstOccurrence}}},
        {"L*C*h",
         {{{L, C, H}, Search::Run},
          {{Ls, Cs, H}, Search::FirstOccurrence},
          {{Ls, Cs, Hs}, Search::FirstOccurrence},
          {{LAB_L, LAB_C, LAB_H}, Search::FirstOccurrence}}},
        {"UCS", {{{L, J, G}, Search::Run}, {{UCS_L, UCS_J, UCS_G}, Search::FirstOccurrence}}},
        {"RGB", {{{R, G, B}, Search::Run}, {{RGB_R, RGB_G, RGB_B}, Search::FirstOccurrence}}},
        {"CMYK",
         {{{C, M, Y, K}, Search::Run}, {{CMYK_C, CMYK_M, CMYK_Y, CMYK_K}, Search::FirstOccurrence}},
         true},
    };
    return types;
}

}  // namespace

TextDataChoice ChooseTextDataType(const TextStructure& s, const QStringList& accepted) {
    const auto accepts = [&accepted](const char* type) {
        return accepted.contains(QLatin1String(type), Qt::CaseInsensitive);
    };
    TextDataChoice c;
    // The end is set only when start, interval and last wavelength were all found. A spectrum goes
    // before colorimetric columns, which are still tried when the caller does not accept spectra.
    if (s.range.end != 0 && accepts("spectrum")) {
        c.type = QStringLiteral("spectrum");
        c.firstSpectralColumn = s.firstSpectralColumn;
        return c;
    }
    const Header header(s);
    for (const TypeSets& t : ColorimetricTypes()) {
        for (const NameSet& set : t.sets) {
            if (!header.applies(set)) continue;
            // Only the first name set whose names all stand in the header is
            // examined.
            const int k = header.find(set);
            if (k >= 0 && accepts(t.type)) {
                c.type = QLatin1String(t.type);
                (t.quad ? c.quadColumn : c.triColumn) = k;
                return c;
            }
            // Leaves this type only; the next one still gets its turn, so an XYZ run the caller
            // does not accept does not hide L*a*b* columns.
            break;
        }
    }
    c.type = QStringLiteral("UNKNOWN");
    return c;
}

QString DelimitedDataRows(const TextStructure& s) {
    QString rows = s.text.mid(s.firstLineEnd + 1);
    // A text that ends with its header line gives a single line end here, not an empty string.
    if (!rows.endsWith(u'\n')) rows += u'\n';
    return rows;
}

}  // namespace io
