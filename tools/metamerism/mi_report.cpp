/*
 * Turns one ReportSnapshot into the report text. MetamerismReport settles once which measurement
 * conditions count, then appends the header, a section for each of them, the spectra and the
 * ambient blocks. The header and the condition sections leave their last line open, and every
 * later block starts with two line feeds: the first closes that line, the second makes a blank
 * one. The numbers come through the results and ambient pointers, which must be set, but
 * ambientBlock also reads spectra and white points from the GV globals, so these have to belong to
 * the same moment as the snapshot.
 */
#include "tools/metamerism/mi_report.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"

#include <cmath>

namespace GV = GlobalVariables;

namespace mi {

namespace {

const QString kLf = QStringLiteral("\n");
const QString kTab = QStringLiteral("\t");
const QString kSeparator = QString(59, QLatin1Char('-'));
// The padding brings a missing value to the width of its column heading: seven characters as in
// "Ref_L* " here, eight as in "Ref_CII " for kNA4.
const QString kNA3 = QStringLiteral("N.A.   ");
const QString kNA4 = QStringLiteral("N.A.    ");
const QString kEleven = QString(11, QLatin1Char(' '));

QString quoted(const QString& v) { return QLatin1Char('"') + v + QLatin1Char('"'); }
QString line(const QString& label, const QString& value) { return label + kTab + quoted(value) + kLf; }
// The a* and b* coordinates can be negative, hence the minus in this pattern; diff formats colour
// differences, which are distances and need none.
QString lab(double v) { return text::Format(v, u"-#.00"); }
QString diff(double v) { return text::Format(v, u"#.00"); }

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A light is in use when it is either selected illuminant or the CII reference. The match is
// exact, case included, and both the header lines and the ambient blocks at the end depend on it,
// so the two always list the same slots.
bool inUse(const Snapshot& s, const QString& name) {
    return s.illuminant[0] == name || s.illuminant[1] == name || s.ciiIlluminant == name;
}

QString header(const ReportSnapshot& r) {
    const Snapshot& s = r.window;
    // Works on a copy, so the snapshot keeps its spaces; a formula called "CIE 94" would be
    // written as "CIE94".
    const QString formula = QString(s.formula).remove(QLatin1Char(' '));
    QString t = QStringLiteral("Metamerism Index (MI) Report") + kLf + kLf;
    t += QStringLiteral("Zelvarin Tessara Version: ") + kTab + r.version + kLf;
    t += QStringLiteral("Date: ") + kTab + r.date + kLf;
    t += QStringLiteral("Time: ") + kTab + r.time + kLf;
    const char* sides[] = {"Reference", "Sample"};
    for (size_t k = 0; k < 2; ++k) {
        const QString who = QLatin1String(sides[k]);
        // An empty instrument name is the sign that the side's data came from a file; the ambient
        // slots below follow the same rule.
        if (r.instrument[k].isEmpty()) {
            t += line(who + QStringLiteral(" - From File: "), r.inputFile[k]);
        } else {
            t += line(who + QStringLiteral(" - Instrument: "), r.instrument[k]);
            t += line(who + QStringLiteral(" - Instrument S/N: "), r.instrumentSN[k]);
        }
    }
    // Slot a is selected under the name "Amb-" and a + 1, so slot 0 is looked up as "Amb-1".
    for (size_t a = 0; a < 2; ++a) {
        if (!inUse(s, QStringLiteral("Amb-%1").arg(a + 1)))
            continue;
        const QString who = QStringLiteral("Ambient Illuminant #%1").arg(a + 1);
        if (r.ambInstrument[a].isEmpty()) {
            t += line(who + QStringLiteral(" - From File: "), r.ambLabel[a]);
        } else {
            t += line(who + QStringLiteral(" - Instrument: "), r.ambInstrument[a]);
            t += line(who + QStringLiteral(" - Instrument S/N: "), r.ambInstrumentSN[a]);
        }
    }
    t += kLf;
    t += line(QStringLiteral("Standard Observer: "),
              s.observer2 ? QStringLiteral("2 deg. (CIE1931)") : QStringLiteral("10 deg. (CIE1964)"));
    t += line(QStringLiteral("CII (Color Inconstancy Index) Chromatic Adaptation Transform (CAT): "), r.cat);
    if (sameText(r.cat, QStringLiteral("Bradford")))
        t += line(QStringLiteral("Warning: "), QStringLiteral("CIECAT02 is the recommended CAT for CII computation"));
    t += line(QStringLiteral("CII color-difference formula: "), formula);
    t += line(QStringLiteral("CII reference illuminant: "), s.ciiIlluminant);
    if (!sameText(s.ciiIlluminant, QStringLiteral("D65")))
        t += line(QStringLiteral("Warning: "),
                  QStringLiteral("D65 is the recommended reference illuminant for CII computation"));
    t += line(QStringLiteral("DeltaE*/SMI (Special Metamerism Index) formula: "), formula);
    t += line(QStringLiteral("MI (CIE15) method: "), QStringLiteral("CIE15:2004, Section 9.2.2.3"));
    t += line(QStringLiteral("MI (CIE15) color-difference formula: "), formula);
    // Left open: the next block closes it.
    t += QStringLiteral("MI (HunterLab): ") + kTab + quoted(QStringLiteral("Computed from CIE L*a*b* values"));
    return t;
}

// The colour inconstancy block of condition m.
QString ciiBlock(const ReportSnapshot& r, int m) {
    const Snapshot& s = r.window;
    const Results& res = *s.results;
    const QString& K = s.ciiIlluminant;
    const QString label = ShortLabel(K);
    QString t = QStringLiteral("CII (rel. to ") + label + QStringLiteral("): ") + kTab + QStringLiteral("Ref_CII ") +
                kTab + QStringLiteral("Sam_CII ") + kLf;
    auto missingAmbient = [&r](const QString& name) {
        return (name == QLatin1String("Amb-1") && !r.ambientLoaded[0]) ||
               (name == QLatin1String("Amb-2") && !r.ambientLoaded[1]);
    };
    // A light compared with itself has a value even if its slot is not loaded; any other pair
    // needs each ambient light in it loaded. With K = "Amb-1" not loaded, the row for "Amb-1"
    // gives true and a row for "D50" gives false.
    auto rowHasValue = [&](const QString& L) {
        if ((K == QLatin1String("Amb-1") && L == QLatin1String("Amb-1")) ||
            (K == QLatin1String("Amb-2") && L == QLatin1String("Amb-2")))
            return true;
        return !missingAmbient(K) && !missingAmbient(L);
    };
    // sampleMissing is true only when the reference is there, so at most one of the two flags is
    // set. A missing reference is taken to mean a present sample; MI_export refuses to build a
    // report when both sides are empty.
    const bool refMissing = !s.sidePresent[0];
    const bool sampleMissing = !refMissing && !s.sidePresent[1];
    for (int i = 0; i <= 1; ++i) {
        const QString& L = s.illuminant[static_cast<size_t>(i)];
        const bool value = rowHasValue(L);
        // Columns 0 and 1 hold the reference under the two illuminants, 2 and 3 the sample: row i
        // = 1 reads columns 1 and 3.
        const QString v2 = diff(res.MI_CIIvalue(m, i)), v3 = diff(res.MI_CIIvalue(m, 2 + i));
        QString c2, c3;
        if (refMissing) {
            c2 = kNA4;
            c3 = value ? v3 : QStringLiteral("N.A.");
        } else {
            // Four blanks widen a value such as 1.23 to the eight characters of its heading.
            c2 = (value ? v2 : kNA4) + QStringLiteral("    ");
            c3 = value && !sampleMissing ? v3 : QStringLiteral("N.A.");
        }
        // The prefixes "Ref_" and "Test_" tell the illuminants apart here, while the sides are the
        // two columns.
        t += (i == 0 ? QStringLiteral("Ref_") : QStringLiteral("Test_")) + L + kEleven + kTab + c2 + kTab + c3 + kLf;
    }
    return t + kLf;
}

QString conditionSection(const ReportSnapshot& r, int m) {
    const Snapshot& s = r.window;
    const Results& res = *s.results;
    const bool refMissing = !s.sidePresent[0], sampleMissing = !s.sidePresent[1];
    const bool either = refMissing || sampleMissing;
    // Columns 0 and 1 of MI_Lab are the reference under the first and second illuminant, 2 and 3
    // the sample. A missing side still yields three cells, which keeps the later columns in place.
    auto side = [&](bool missing, int column) {
        QString t;
        for (int k = 0; k <= 2; ++k)
            t += kTab + (missing ? kNA3 : lab(res.MI_Lab(k, m, column)));
        return t;
    };
    auto corrected = [&] {
        QString t;
        for (int k = 0; k <= 2; ++k)
            t += kTab + (either ? kNA3 : lab(res.MI_Lab_MC(k, m)));
        return t;
    };
    // A difference needs both sides. Index 0 belongs to the first illuminant, 1 to the second and
    // 2 to the second after correction.
    auto difference = [&](int n) { return kTab + (either ? QStringLiteral("N.A.") : diff(res.MI_DEvalue(m, n))); };
    QString t = kLf + kLf + kSeparator + kLf;
    t += QStringLiteral("ISO 13655 Measurement Condition: ") + kTab + quoted(QStringLiteral("M%1").arg(m)) + kLf + kLf;
    t += QStringLiteral("Illuminant         ") + kTab + QStringLiteral("Ref_L* ") + kTab + QStringLiteral("Ref_a* ") +
         kTab + QStringLiteral("Ref_b* ") + kTab + QStringLiteral("Sam_L* ") + kTab + QStringLiteral("Sam_a* ") + kTab +
         QStringLiteral("Sam_b* ") + kTab + QStringLiteral("DeltaE*/SMI") + kLf;
    t += QStringLiteral("Ref_") + s.illuminant[0] + kEleven + side(refMissing, 0) + side(sampleMissing, 2) +
         difference(0) + kLf;
    t += QStringLiteral("Test_") + s.illuminant[1] + kEleven + side(refMissing, 1) + side(sampleMissing, 3) +
         difference(1) + kLf;
    // The corrected row repeats the reference under the test illuminant and puts the corrected
    // sample beside it. Its difference, index 2, is the same number that the MI (CIE15) line gives
    // below.
    t += QStringLiteral("Test_") + s.illuminant[1] + QStringLiteral("-corr.     ") + side(refMissing, 1) + corrected() +
         difference(2) + kLf + kLf;
    t += ciiBlock(r, m);
    t += QStringLiteral("MI (CIE15):     ") + kTab + (either ? QStringLiteral("N.A.") : diff(res.MI_DEvalue(m, 2))) +
         kLf;
    // No line feed follows: the next section or the spectra block closes this line.
    t += QStringLiteral("MI (HunterLab): ") + kTab + (either ? QStringLiteral("N.A.") : diff(res.MI_value(m)));
    return t;
}

QString spectraBlock(const ReportSnapshot& r, const std::array<bool, 3>& reported) {
    const Snapshot& s = r.window;
    const Results& res = *s.results;
    QString t = kLf + kLf + kSeparator + kLf;
    if (s.sidePresent[0] && s.sidePresent[1])
        t += QStringLiteral("REFERENCE and SAMPLE patches spectrums:");
    else if (s.sidePresent[0])
        t += QStringLiteral("REFERENCE patch spectrum:");
    else
        t += QStringLiteral("SAMPLE patch spectrum:");
    t += kLf + kLf + QStringLiteral("Spectrum units: ") + kTab + quoted(QStringLiteral("reflectance, 0 to 1")) + kLf;
    t += QStringLiteral("NAME");
    // 36 bands in steps of 10 nm, from 380 for w = 0 to 730 for w = 35; the value loops must cover
    // the same range to stay under their names.
    for (int w = 0; w <= 35; ++w)
        t += kTab + QStringLiteral("nm%1").arg(380 + 10 * w);
    t += kLf;
    for (int side = 0; side <= 1; ++side) {
        if (!s.sidePresent[static_cast<size_t>(side)])
            continue;
        // Rows go by side first and then by condition, at most six, with labels such as "Ref_M0".
        // Only conditions that also got a section appear.
        for (int m = 0; m <= 2; ++m) {
            if (!reported[static_cast<size_t>(m)])
                continue;
            t += (side == 0 ? QStringLiteral("Ref_M") : QStringLiteral("Sam_M")) + QString::number(m);
            for (int w = 0; w <= 35; ++w)
                t += kTab + text::Format(res.MI_spectrumMx(w, m, side), u"-#.000000");
            t += kLf;
        }
    }
    return t;
}

QString ambientBlock(const ReportSnapshot& r, int k) {
    const Ambient& amb = *r.ambient;
    // From 100 upwards one decimal is dropped, so 100 becomes 100.000 and 95.047 becomes 95.0470,
    // both seven characters wide.
    auto xyz = [](double v) { return text::Format(v, v >= 100 ? u"#.000" : u"#.0000"); };
    QString t = kLf + kLf + kSeparator + kLf;
    t += QStringLiteral("Ambient Illuminant #%1 (Amb-%1):").arg(k + 1) + kLf + kLf;
    // The label counts as a file name only while it is green, the colour MI_saveAMBIENT_Action
    // gives it once the file is written.
    t += QStringLiteral("File name: ") + kTab +
         (r.ambLabelGreen[static_cast<size_t>(k)] ? r.ambLabel[static_cast<size_t>(k)] : QStringLiteral("(not saved)")) +
         kLf;
    t += QStringLiteral("Illum_lux\tCCT_K\tCRI\tCRI_Ref\t2deg_X \t 2deg_Y \t2deg_Z \t10deg_X \t10deg_Y \t10deg_Z ") + kLf;
    t += text::Format(amb.AmbientPhotometric(k), u"#") + kTab + text::Format(amb.AmbientCCT[static_cast<size_t>(k)], u"#") +
         kTab + text::Format(amb.AmbientCRI[static_cast<size_t>(k)], u"#") + kTab +
         amb.AmbientCRIref[static_cast<size_t>(k)];
    for (int c = 0; c <= 2; ++c)
        t += kTab + xyz(GV::Ambient_XYZwhite2(k, c));
    for (int c = 0; c <= 2; ++c)
        t += kTab + xyz(GV::Ambient_XYZwhite10(k, c));
    t += kLf + kLf + QStringLiteral("Spectrum units: ") + kTab + quoted(QStringLiteral("mW/nm/m2")) + kLf;
    // Both strings grow in step and begin with a tab, which has to go so that nm380 and its value
    // start their lines.
    QString names, values;
    for (int w = 0; w <= 35; ++w) {
        names += kTab + QStringLiteral("nm%1").arg(380 + 10 * w);
        values += kTab + text::Format(GV::AmbientSpectrum(k, w), u"-#.000000");
    }
    return t + TrimLeading(names) + kLf + TrimLeading(values) + kLf;
}

}  // namespace

std::array<bool, 3> ReportedConditions(const Snapshot& s) {
    std::array<bool, 3> reported{};
    for (int m = 0; m <= 2; ++m) {
        // Without M0 the measured values play no part: the selected condition is reported even if
        // its Y values are zero.
        if (!s.m0Enabled) {
            reported[static_cast<size_t>(m)] = s.condition == m;
            continue;
        }
        for (int j = 0; j <= 3; ++j) {
            // The first index 1 is Y, and j runs over both sides under both illuminants. One
            // usable column is enough. The isfinite test is needed because NaN != 0 is true, which
            // would otherwise report a condition without data.
            const double y = s.results->MI_XYZ(1, m, j);
            if (std::isfinite(y) && y != 0)
                reported[static_cast<size_t>(m)] = true;
        }
    }
    return reported;
}

QString MetamerismReport(const ReportSnapshot& r) {
    // Computed once and shared, so that the sections and the rows of the spectra block cannot
    // disagree.
    const std::array<bool, 3> reported = ReportedConditions(r.window);
    QString t = header(r);
    for (int m = 0; m <= 2; ++m)
        if (reported[static_cast<size_t>(m)])
            t += conditionSection(r, m);
    t += spectraBlock(r, reported);
    // Selection decides here, not whether the slot is loaded.
    for (int k = 0; k <= 1; ++k)
        if (inUse(r.window, QStringLiteral("Amb-%1").arg(k + 1)))
            t += ambientBlock(r, k);
    return t;
}

}  // namespace mi
