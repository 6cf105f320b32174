/*
 * Turns a snapshot into finished text, appended piece by piece to one growing QString: tabbed
 * report lines on one path, a CGATS.17 header and data block on the other. On both paths the
 * condition code is first translated into filter words, which the header lines then quote.
 * ConvertedFile checks the array lengths before dataLinesRoom and the data loop index them. The
 * report's spectra use the separator from text::DecimalSeparator(), while the converted file's
 * L*a*b* numbers use a point.
 */
#include "tools/ral/ral_texts.h"

#include "colour/text_format.h"
#include "framework/exception_guard.h"
#include "io/export/cgats_frame.h"
#include "io/export/cgats_string.h"
#include "io/text_utils/export_text.h"
#include "shell/program_version.h"

#include <algorithm>
#include <charconv>

namespace ral {

namespace {

const QChar kTab(u'\t');
const QChar kNl(u'\n');

QString quoted(const QString& v) { return io::CgatsQuotedValue(v); }

// The nine fields stand in three groups of three, one entry for each of M0 to M2: 0 to 2 the
// notation, 3 to 5 L*a*b*, 6 to 8 L*C*h.
QString cells(const FieldTexts& f, int i) { return GlobalVariables::FormatDataForExport(f[static_cast<size_t>(i)]); }

// Compares the whole code, ignoring letter case, so the order of the tests does not matter:
// "i1pro2" cannot match the plain i1Pro pair. A code outside the four pairs yields `pref`
// unchanged.
QString instrumentText(const QString& code, const QString& pref) {
    const auto is = [&code](const char* a, const char* b) {
        return code.compare(QLatin1String(a), Qt::CaseInsensitive) == 0 ||
               code.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    if (is("i1Pro3(SA)", "i1Pro3(SA)NoAmb"))
        return QStringLiteral("i1Pro 3 (XRGA)");
    if (is("i1Pro3(LA)", "i1Pro3(LA)NoAmb"))
        return QStringLiteral("i1Pro 3 Plus (XRGA)");
    if (is("i1Pro2", "i1Pro2NoAmb"))
        return QStringLiteral("i1Pro 2 (XRGA)");
    if (is("i1Pro", "i1ProNoAmb"))
        return QStringLiteral("i1Pro (XRGA)");
    return pref;
}

// `m` is the condition, 0 to 2, and picks one field from each group: for M2 the lines read fields
// 5, 8 and 2.
void resultLines(QString& t, const FieldTexts& f, int m) {
    t += QStringLiteral("L*a*b*") + kTab + cells(f, 3 + m) + kNl;
    t += QStringLiteral("L*C*h") + kTab + cells(f, 6 + m) + kNl;
    t += QStringLiteral("RAL") + kTab + cells(f, m) + kNl;
}

void appendInteger(QString& t, int64_t v) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code is not read. It writes no terminator, hence the explicit length
    // below.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    t += QLatin1StringView(digits, end - digits);
}

// The length the data lines come to, the numbers at their usual widths
// (a longer number only makes the text grow once more).
qsizetype dataLinesRoom(const ConvertedSnapshot& s, bool named) {
    // An estimate for reserve, so a wrong figure costs time and not correctness. An unnamed sample
    // with notation 180-50-01 and parts of 3, 2 and 2 characters counts 20 + 36 + 9 + 9 + 2 + 7 =
    // 83. The other arrays must already have been found as long as `lab`.
    qsizetype room = 0;
    for (qsizetype i = 0; i < s.lab.size(); ++i) {
        room += 20 + 3 * 12 + 9 + s.notations[i].size() + 2;
        if (named)
            room += s.names[i].size() + 2;
        for (const QString& p : s.parts[i])
            room += p.size();
    }
    return room;
}

// The end of a data line: the three L*a*b* numbers and the notation's
// parts, each after a tab, and the line end. Written into a buffer on the
// stack and added to the text at once where every number takes the number
// writer's shortcut and the parts fit, else field by field, with the same
// characters.
void appendLineEnd(QString& t, const std::array<double, 3>& lab, const Parts& parts) {
    static const text::ParsedMask kLabMask(u"-0.0000");
    constexpr qsizetype kRoom = 3 * (1 + text::kPlainFixedRoom) + 64;
    char16_t line[kRoom];
    char16_t* p = line;
    qsizetype partsLength = 0;
    for (const QString& part : parts)
        partsLength += 1 + part.size();
    // Compares with the 64 characters left beside the three numbers and their tabs. Parts 180, 50
    // and 01 need 4 + 3 + 3 with their tabs and one more for the line end, 11 in all. Longer parts
    // take the field-by-field path and so cannot overrun the buffer.
    if (partsLength + 1 <= kRoom - 3 * (1 + text::kPlainFixedRoom)) {
        // A null `p` means the number did not fit the shortcut, and the loop stops before using it
        // again. Nothing has reached `t` by then, so the field-by-field path starts from an
        // untouched text.
        for (size_t k = 0; k < lab.size() && p; ++k) {
            *p++ = u'\t';
            p = text::WritePlainFixed(p, lab[k], kLabMask, QChar(u'.'));
        }
        if (p) {
            for (const QString& part : parts) {
                *p++ = u'\t';
                p = std::copy_n(reinterpret_cast<const char16_t*>(part.constData()), part.size(), p);
            }
            *p++ = u'\n';
            t.append(reinterpret_cast<const QChar*>(line), p - line);
            return;
        }
    }
    for (double v : lab) {
        t += kTab;
        io::AppendCgatsNumber(t, v, u"-0.0000");
    }
    for (const QString& part : parts) {
        t += kTab;
        t += part;
    }
    t += kNl;
}

}  // namespace

QString MeasurementReport(const ReportSnapshot& s) {
    // Decides both the plural label and, further down, whether the result blocks and the table are
    // written.
    const bool several = s.measCond == QLatin1String("M0M1M2") || s.measCond == QLatin1String("M0M1M2M3");
    QString filter, label, list;
    if (s.measCond == QLatin1String("M0")) {
        filter = QStringLiteral("no");
        list = QStringLiteral("M0");
    } else if (s.measCond == QLatin1String("M2")) {
        filter = QStringLiteral("UVcut");
        list = QStringLiteral("M2");
    } else if (s.measCond == QLatin1String("M0M1M2")) {
        filter = QStringLiteral("multiple");
        list = QStringLiteral("M0, M1, M2");
    } else if (s.measCond == QLatin1String("M0M1M2M3")) {
        filter = QStringLiteral("multiple");
        list = QStringLiteral("M0, M1, M2, M3");
    }
    label = several ? QStringLiteral("ISO 13655 Measurement Conditions: ")
                    : QStringLiteral("ISO 13655 Measurement Condition: ");

    QString t;
    t += QStringLiteral("RAL DESIGN Measurement Report\n\n");
    t += QStringLiteral("Zelvarin Tessara Version: ") + kTab + shell::ProgramVersion() + kNl;
    t += QStringLiteral("Date: ") + kTab + s.date + kNl;
    t += QStringLiteral("Time: ") + kTab + s.time + kNl;
    t += QStringLiteral("Instrumentation: ") + kTab + quoted(instrumentText(s.instrumentCode, s.prefInstrument)) + kNl;
    t += QStringLiteral("Instrument Serial Number: ") + kTab + quoted(s.serial) + kNl;
    t += QStringLiteral("Instrument filter: ") + kTab + quoted(filter) + kNl;
    t += label + kTab + quoted(list) + kNl;
    t += kNl;
    t += QStringLiteral("Standard Observer: ") + kTab + quoted(QStringLiteral("10 deg. (CIE1964)")) + kNl;
    t += QStringLiteral("Note: ") + kTab +
         quoted(QStringLiteral(
             "L*a*b* / L*C*h / HLC determined with Illuminant D65 and the 10 degree Observer (CIE1964)")) +
         kNl;

    if (several) {
        // The snapshot holds results for three conditions, so M0M1M2M3 too gets the blocks M0 to
        // M2.
        for (int m = 0; m < 3; ++m) {
            t += kNl + QStringLiteral("M") + QString::number(m) + kNl;
            resultLines(t, s.fields, m);
        }
        // Ten headings: the condition and three values from each of its fields. The columns line
        // up as long as cells() puts tabs between a field's three values.
        t += kNl + QStringLiteral("Mx\tL*\ta*\tb*\tL*\tC*\th\tH\tL\tC") + kNl;
        for (int m = 0; m < 3; ++m)
            t += QStringLiteral("M") + QString::number(m) + kTab + cells(s.fields, 3 + m) + kTab +
                 cells(s.fields, 6 + m) + kTab + cells(s.fields, m) + kNl;
    } else if (s.measCond == QLatin1String("M0") || s.measCond == QLatin1String("M2")) {
        t += kNl;
        // A single condition gets one block without an "M" heading; the last argument is its place
        // in each group, 0 for M0 and 2 for M2.
        resultLines(t, s.fields, s.measCond == QLatin1String("M0") ? 0 : 2);
    }

    t += kNl;
    t += QStringLiteral("Spectrum units: ") + kTab + quoted(QStringLiteral("reflectance, 0 to 1")) + kNl;
    t += QStringLiteral("NAME");
    // 36 headings in steps of 10, from nm380 to nm730 (380 + 10 * 35), matching the 36 values of
    // each row below.
    for (int k = 0; k < 36; ++k)
        t += kTab + QStringLiteral("nm") + QString::number(380 + 10 * k);
    t += kNl;
    const QChar sep = text::DecimalSeparator();
    for (int m = 0; m < 3; ++m) {
        const QString name = QStringLiteral("M") + QString::number(m);
        // The code is searched for the condition's name, so M0M1M2 writes three rows and M2 writes
        // one.
        if (!s.measCond.contains(name))
            continue;
        t += name;
        for (int k = 0; k < 36; ++k) {
            t += kTab;
            text::AppendFormat(t, s.spectra[static_cast<size_t>(m)][static_cast<size_t>(k)], u"-#.000000", sep);
        }
        t += kNl;
    }
    t += kNl;
    return t;
}

QString ConvertedFile(const ConvertedSnapshot& s) {
    const int n = static_cast<int>(s.lab.size());
    const bool named = !s.names.isEmpty();
    // `lab` sets the number of samples, and the notations and parts must cover it. Ids and names
    // may be absent as a whole, but a partly filled array throws. Entries beyond `n` are ignored.
    if (s.notations.size() < n)
        throw framework::OutOfBoundsError(QStringLiteral("batch_RAL"));
    if (s.parts.size() < n)
        throw framework::OutOfBoundsError(QStringLiteral("batch_HLC"));
    if (!s.ids.empty() && static_cast<int>(s.ids.size()) < n)
        throw framework::OutOfBoundsError(QStringLiteral("Sample_IDarray"));
    if (named && s.names.size() < n)
        throw framework::OutOfBoundsError(QStringLiteral("Sample_NameArray"));

    // The filter word and FILTER value of the condition code (letter case ignored).
    const QString& code = s.measCondTag;
    const auto same = [&code](const char* c) { return code.compare(QLatin1String(c), Qt::CaseInsensitive) == 0; };
    QString word, filter;
    // The exact codes are tested before the searches, because a plain "M0" would also be found by
    // them and come out as "multiple". M0M1 does reach them; an empty tag ends as "Unknown".
    if (same("M0")) {
        word = filter = QStringLiteral("no");
    } else if (same("M1")) {
        word = filter = QStringLiteral("D50");
    } else if (same("M2")) {
        word = QStringLiteral("UVcut");
        filter = QStringLiteral("UV");
    } else if (code.contains(QLatin1String("M0"), Qt::CaseInsensitive) ||
               code.contains(QLatin1String("M1"), Qt::CaseInsensitive) ||
               code.contains(QLatin1String("M2"), Qt::CaseInsensitive)) {
        word = filter = QStringLiteral("multiple");
    } else {
        word = filter = QStringLiteral("Unknown");
    }

    QString t;
    const auto line = [&t](const QString& l) { t += l + kNl; };
    const auto kw = [&line](const char* key, const QString& value) {
        line(QLatin1String(key) + kTab + quoted(value));
    };
    line(QStringLiteral("CGATS.17"));
    line(QString());
    kw("ORIGINATOR", QStringLiteral("Zelvarin Tessara, version ") + shell::ProgramVersion() +
                         QStringLiteral(", RAL DESIGN tool"));
    line(QStringLiteral("# "));
    line(QStringLiteral("# RAL HLC values were converted from spectral data."));
    line(QStringLiteral("# Input file name: ") + kTab + quoted(s.inputName));
    line(QStringLiteral("# "));
    // Zero means there is no row length to pass on, and the line is left out.
    if (s.rowLength != 0)
        line(QStringLiteral("LGOROWLENGTH") + kTab + QString::number(s.rowLength));
    line(QStringLiteral("CREATED ") + kTab + quoted(s.date) + QStringLiteral("  # Time: ") + s.time);
    kw("MEASUREMENT_SOURCE", QStringLiteral("Illumination=D65 ObserverAngle=10 WhiteBase=Abs Filter=") + word);
    kw("ILLUMINATION_NAME", QStringLiteral("D65"));
    kw("OBSERVER_ANGLE", QStringLiteral("10"));
    kw("FILTER", filter);
    kw("MEASUREMENT_CONDITION", code.isEmpty() ? QStringLiteral("Unknown") : code);
    kw("WEIGHTING_FUNCTION", QStringLiteral("ILLUMINANT, D65"));
    kw("WEIGHTING_FUNCTION", QStringLiteral("OBSERVER, 10 degree"));
    line(QStringLiteral("# "));
    line(QStringLiteral(
        "# WARNING: Make sure your software recognizes the specified Illuminant (D65) and Observer (10 deg.)!"));
    line(QStringLiteral("# "));
    kw("KEYWORD", QStringLiteral("DEVCALSTD"));
    kw("DEVCALSTD", s.devCalStd.isEmpty() ? QStringLiteral("Unknown") : s.devCalStd);
    kw("KEYWORD", QStringLiteral("SAMPLE_ID"));
    if (named)
        kw("KEYWORD", QStringLiteral("SAMPLE_REF"));
    kw("KEYWORD", QStringLiteral("SAMPLE_NAME"));
    line(QStringLiteral("# "));
    if (named)
        line(QStringLiteral("# The sample REF is the patch name in the original file."));
    line(QStringLiteral("# The sample NAME is the patch color in RAL DESIGN notation."));
    line(QStringLiteral("# The individual RAL DESIGN components are shown in the HLC columns."));
    line(QStringLiteral("# "));
    line(QString());
    // The count, the format line and the sample loop must change together: ID, NAME, three LAB and
    // three HLC columns make 8, and SAMPLE_REF makes 9 when there are names.
    line(QStringLiteral("NUMBER_OF_FIELDS") + kTab + QString::number(named ? 9 : 8));
    line(QStringLiteral("BEGIN_DATA_FORMAT"));
    line(named ? QStringLiteral("SAMPLE_ID\tSAMPLE_REF\tSAMPLE_NAME\tLAB_L\tLAB_A\tLAB_B\tHLC_H\tHLC_L\tHLC_C")
               : QStringLiteral("SAMPLE_ID\tSAMPLE_NAME\tLAB_L\tLAB_A\tLAB_B\tHLC_H\tHLC_L\tHLC_C"));
    line(QStringLiteral("END_DATA_FORMAT"));
    line(QString());
    line(QStringLiteral("NUMBER_OF_SETS") + kTab + QString::number(n));
    line(QStringLiteral("BEGIN_DATA"));
    // The data lines are written into the text in place, the text grown
    // once for all of them: a file of many samples makes no text per field.
    t.reserve(t.size() + dataLinesRoom(s, named) + 16);
    // Each pass writes one line in the column order of the format line. With no samples the block
    // stays empty and NUMBER_OF_SETS is 0.
    for (int i = 0; i < n; ++i) {
        // Samples without ids are numbered from 1.
        appendInteger(t, s.ids.empty() ? i + 1 : s.ids[static_cast<size_t>(i)]);
        // The text fields are CGATS strings, so that every reader takes a
        // name's blanks, "#" and quotes, and a notation such as 180-50-01,
        // as text.
        if (named) {
            t += kTab;
            io::AppendCgatsString(t, s.names[i]);
        }
        t += kTab;
        io::AppendCgatsString(t, s.notations[i]);
        appendLineEnd(t, s.lab[i], s.parts[i]);
    }
    line(QStringLiteral("END_DATA"));
    return t;
}

}  // namespace ral
