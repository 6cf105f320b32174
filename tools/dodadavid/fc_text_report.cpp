/*
 * Formats a window snapshot into tab-separated tables and joins them into the longer texts.
 * FiTable and FmiTable are the building blocks; the texts of a side, of the full analysis and of
 * the report sections call them instead of formatting again. The pieces fit together by their line
 * ends: a table or header leaves its last line open, and whatever follows starts with the line end
 * that closes it. A change to a leading or trailing EOL in one function therefore shifts the
 * layout of the texts that contain it.
 */
#include "tools/dodadavid/fc_text_report.h"

#include "colour/text_format.h"
#include "io/text_utils/export_text.h"

namespace GV = GlobalVariables;

namespace fc {

namespace {

const QString TAB = QStringLiteral("\t");
const QString EOL = QStringLiteral("\n");
const QString Q = QStringLiteral("\"");
const QString kSeparator = QString(59, QLatin1Char('-'));

QString data(const TextSnapshot& s, int r) { return GV::FormatDataForExport(s.data[static_cast<size_t>(r)]); }

QString twoDecimals(double v) { return text::Format(v, u"#.00"); }

// A section opening: an empty line, the separator, the title.
QString opening(const QString& title) { return EOL + EOL + kSeparator + EOL + title + EOL; }

// The tab stands outside the quotes, so label and value stay two fields and the value may hold
// spaces or commas, as in "M0, M1, M2".
QString quoted(const QString& label, const QString& value) { return label + TAB + Q + value + Q; }

}  // namespace

QString ObserverText(const TextSnapshot& s) { return s.twoDegree ? QStringLiteral("2") : QStringLiteral("10"); }

QString FiTable(const TextSnapshot& s, int side, int pair) {
    const QString head = pair == 0 ? QStringLiteral("Fluorescence Index (M0 vs M2, Illuminant-A, ")
                                   : QStringLiteral("Fluorescence Index (M1 vs M2, D50, ");
    // The M2 row under the same illuminant lies two rows further on. For side 1 and pair 1 the
    // table shows colour rows 5 and 7 and takes FI 2 * 1 + 1 = 3.
    const int first = 4 * side + pair;
    return head + ObserverText(s) + QStringLiteral(" deg. Obs.)") + EOL +                       //
           QStringLiteral("Mx\tL*\ta*\tb*") + EOL +                                            //
           (pair == 0 ? QStringLiteral("M0") : QStringLiteral("M1")) + TAB + data(s, first) + EOL +  //
           QStringLiteral("M2") + TAB + data(s, first + 2) + EOL +                             //
           QStringLiteral("FI(") + s.formula + QStringLiteral("): ") + TAB +
           twoDecimals(s.fi[static_cast<size_t>(2 * side + pair)]);
}

QString FiText(const TextSnapshot& s, int side) { return FiTable(s, side, 0) + EOL + EOL + FiTable(s, side, 1); }

QString FmiTable(const TextSnapshot& s, int f) {
    const QString head = f == 0 ? QStringLiteral("Fluorescence Metamerism Index (M0, Illuminant-A, ")
                                : QStringLiteral("Fluorescence Metamerism Index (M1, D50, ");
    const QString m = f == 0 ? QStringLiteral("M0") : QStringLiteral("M1");
    // One patch line: the test condition's colour, the M2 colour and the FI of that pair. With f =
    // 1 the reference takes colour rows 1 and 3 with FI 1, the sample rows 5 and 7 with FI 3. Each
    // data text has to supply three tab-separated values, because the heading names three columns
    // for it.
    auto row = [&](const QString& label, int side) {
        return label + TAB + data(s, 4 * side + f) + TAB + data(s, 4 * side + f + 2) + TAB +
               twoDecimals(s.fi[static_cast<size_t>(2 * side + f)]);
    };
    return head + ObserverText(s) + QStringLiteral(" deg. Obs.)") + EOL +  //
           QStringLiteral("Patch") + TAB + m + QStringLiteral("_L*") + TAB + m + QStringLiteral("_a*") + TAB + m +
           QStringLiteral("_b*") + TAB + QStringLiteral("M2_L*\tM2_a*\tM2_b*") + TAB + QStringLiteral("FI(") +
           s.formula + QStringLiteral(")") + EOL +  //
           row(QStringLiteral("Ref."), 0) + EOL +   //
           row(QStringLiteral("Sample"), 1) + EOL + //
           QStringLiteral("FMI(") + m + QStringLiteral("): ") + TAB +
           GV::FormatDataForExport(twoDecimals(s.fmi[static_cast<size_t>(f)]));
}

QString FullAnalysisText(const TextSnapshot& s) { return FmiTable(s, 0) + EOL + EOL + FmiTable(s, 1); }

QString Instrumentation(const QString& code) {
    // Only the start of the code is tested, so a code that continues after the bracket still
    // matches.
    if (code.startsWith(QLatin1String("i1Pro3(SA)"), Qt::CaseInsensitive))
        return QStringLiteral("i1Pro 3 (XRGA)");
    if (code.startsWith(QLatin1String("i1Pro3(LA)"), Qt::CaseInsensitive))
        return QStringLiteral("i1Pro 3 Plus (XRGA)");
    return QStringLiteral("i1Pro 2 (XRGA)");
}

QString ReportHeader(const TextSnapshot& s, const QString& date, const QString& time) {
    QString formula = s.formula;
    // The header writes the formula without spaces, "CMC (2:1)" as "CMC(2:1)". The removal works
    // on a copy, so the FI lines of the tables keep the selector's spelling.
    formula.remove(QLatin1Char(' '));
    QString t = QStringLiteral("Fluorescence Analysis Report") + EOL + EOL;
    t += QStringLiteral("Zelvarin Tessara Version: ") + TAB + QStringLiteral("6.0.7 b407") + EOL;
    t += QStringLiteral("Date: ") + TAB + date + EOL;
    t += QStringLiteral("Time: ") + TAB + time + EOL;
    t += quoted(QStringLiteral("Instrumentation: "), Instrumentation(s.instrumentCode)) + EOL;
    t += quoted(QStringLiteral("Instrument Serial Number: "), s.serialNumber) + EOL;
    t += quoted(QStringLiteral("Instrument filter: "), QStringLiteral("no")) + EOL;
    t += quoted(QStringLiteral("ISO 13655 Measurement Conditions: "), QStringLiteral("M0, M1, M2")) + EOL + EOL;
    t += quoted(QStringLiteral("Standard Observer: "),
                s.twoDegree ? QStringLiteral("2 deg. (CIE1931)") : QStringLiteral("10 deg. (CIE1964)")) +
         EOL;
    t += quoted(QStringLiteral("FI (Fluorescence Index) color-difference formula: "), formula);
    // An FMI needs both sides. The block begins by closing the formula line and leaves its own
    // note line open, so the header ends with an open line whether or not the block is written.
    if (s.measured[0] && s.measured[1]) {
        t += EOL + quoted(QStringLiteral("FMI (Fluorescence Metamerism Index) method: "),
                          QStringLiteral("HunterLab Metamerism Index")) +
             EOL;
        t += quoted(QStringLiteral("FMI color-difference formula: "), QStringLiteral("CIELAB")) + EOL;
        t += quoted(QStringLiteral("Note: "), QStringLiteral("The FMI is determined for either the M0 or M1 "
                                                             "Measurement Conditions (M2/UV-cut is the reference "
                                                             "in both cases)"));
    }
    return t;
}

QString ReportSections(const TextSnapshot& s) {
    const bool both = s.measured[0] && s.measured[1];
    QString t;
    static const char* const titles[] = {"REFERENCE FLUORESCENCE INDEX (FI)", "SAMPLE FLUORESCENCE INDEX (FI)"};
    for (int side = 0; side < 2; ++side) {
        if (!s.measured[static_cast<size_t>(side)])
            continue;
        // With one side measured there is nothing to tell apart, so the title drops REFERENCE or
        // SAMPLE. The opening's first EOL ends the line before it and its second makes the empty
        // line.
        t += opening(both ? QLatin1String(titles[side]) : QStringLiteral("FLUORESCENCE INDEX (FI)"));
        t += EOL + FiText(s, side);
    }
    if (both)
        t += opening(QStringLiteral("FLUORESCENCE METAMERISM INDEX (FMI)")) + EOL + FullAnalysisText(s);
    return t;
}

QString SpectraSection(const TextSnapshot& s) {
    QString t = EOL + EOL + kSeparator + EOL;
    const bool ref = s.measured[0], sample = s.measured[1];
    t += ref && sample ? QStringLiteral("REFERENCE and SAMPLE patches spectrums:")
         : ref         ? QStringLiteral("REFERENCE patch spectrum:")
                       : QStringLiteral("SAMPLE patch spectrum:");
    t += EOL + EOL;
    t += QStringLiteral("Spectrum units: ") + TAB + Q + QStringLiteral("reflectance, 0 to 1") + Q + EOL;
    t += QStringLiteral("NAME");
    // Gives (730 - 380) / 10 + 1 = 36 headings, one for each value of a Spectrum; the range and
    // the array size must change together.
    for (int nm = 380; nm <= 730; nm += 10)
        t += TAB + QStringLiteral("nm") + QString::number(nm);
    t += EOL;
    static const char* const labels[] = {"Ref_M", "Sam_M"};
    for (int side = 0; side < 2; ++side) {
        if (!s.measured[static_cast<size_t>(side)])
            continue;
        // The lines go out as M0, M2, M1, not in storage order. Since c supplies both the label
        // and the index, they cannot drift apart: side 1 with c = 2 writes "Sam_M2" from spectrum
        // row 5.
        for (int c : {0, 2, 1}) {
            t += QLatin1String(labels[side]) + QString::number(c);
            for (double v : s.spectra[static_cast<size_t>(3 * side + c)])
                t += TAB + text::Format(v, u"-#.000000");
            t += EOL;
        }
    }
    return t;
}

QString FluorescenceReport(const TextSnapshot& s, const QString& date, const QString& time) {
    // Both later parts start by closing the line before them, so the spectra section also fits
    // directly after the header when ReportSections returns no text.
    return ReportHeader(s, date, time) + ReportSections(s) + SpectraSection(s);
}

}  // namespace fc
