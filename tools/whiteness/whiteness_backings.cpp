/*
 * Judges readings of a black and a white backing, derives a UV filter's transmission and builds
 * the text of the file that holds such a filter. The functions keep no state between calls: they
 * take 36-value spectra in which index i stands for 380 + 10 * i nm, and the verdicts come back
 * with label text and a failed flag. BlackBacking reduces its spectrum to two figures and leaves
 * the limits to BlackVerdictOf, which can therefore judge an average and range without the
 * spectrum. The words FilterCodeText returns select the remarks FilterFileText writes, so the two
 * must change together.
 */
#include "tools/whiteness/whiteness_backings.h"

#include "colour/text_format.h"
#include "io/export/cgats_frame.h"
#include "io/export/cgats_string.h"

#include <QStringList>

#include <cmath>

namespace wh {

BlackVerdict BlackBacking(const Spectrum& R) {
    // A compensated sum, so that equal densities average to themselves and
    // the verdict agrees with the Davg the text shows.
    double sum = 0.0, carry = 0.0, lowest = 0.0, highest = 0.0;
    // Indices 2 to 32 are 400 to 700 nm, 31 points; the divisor after the loop has to match these
    // bounds.
    for (int i = 2; i <= 32; ++i) {
        const double r = R[static_cast<size_t>(i)];
        // The logarithm has no finite value for a reading of 0, hence the fixed density. A reading
        // of 0.02 gives log10(50), about 1.70, and one above 1 gives a negative density.
        const double d = r <= 0.0 ? 6.0 : std::log10(1.0 / r);
        const double t = sum + d;
        // The rounding error of each addition is recovered by subtracting from the larger operand
        // first, and is kept apart until the loop has ended. Adding it to sum here would lose it
        // again.
        carry += std::abs(sum) >= std::abs(d) ? (sum - t) + d : (d - t) + sum;
        sum = t;
        // The first point seeds lowest, because the initial 0.0 would undercut positive densities:
        // for densities from 1.4 to 1.5 the spread would come out as 1.5 instead of 0.1.
        if (i == 2 || d < lowest)
            lowest = d;
        if (d > highest)
            highest = d;
    }
    const double average = (sum + carry) / 31.0;
    // A backing without density (a white one measured) has no range.
    return BlackVerdictOf(average, average == 0.0 ? 0.0 : 100.0 * (highest - lowest) / average);
}

// Level and uniformity are judged separately, and either one can set failed. The level limits
// themselves pass, so 1.3 and 1.7 are OK. An average of 1.5 with a range of 6 reads OK for the
// level but still fails.
BlackVerdict BlackVerdictOf(double average, double range) {
    BlackVerdict v;
    v.average = average;
    v.range = range;
    v.text = QStringLiteral("Davg=") + text::Format(v.average, u"-#.00");
    if (v.average < 1.3) {
        v.text += QStringLiteral(" (LOW)");
        v.failed = true;
    } else if (v.average > 1.7) {
        v.text += QStringLiteral(" (HIGH)");
        v.failed = true;
    } else {
        v.text += QStringLiteral(" (OK)");
    }
    // The range takes the sign of the average and can be negative, so its size is compared.
    // Exactly 5.0 passes.
    if (std::abs(v.range) > 5.0) {
        v.text += QStringLiteral("; Drange=") + text::Format(v.range, v.range > 99.5 ? u"-#" : u"-#.0") +
                  QStringLiteral("% (HIGH)");
        v.failed = true;
    } else {
        v.text += QStringLiteral("; Drange=") + text::Format(v.range, u"-#.0") + QStringLiteral("% (OK)");
    }
    return v;
}

WhiteVerdict WhiteBacking(const Triple& lab, const Triple& lch, const Spectrum& R) {
    // Each index is (nm - 380) / 10, for example (670 - 380) / 10 = 29. The value is looked up by
    // index alone and nm is only recorded beside it, so the two must be edited together.
    static const struct {
        double nm;
        int index;
        double minimum;
    } kPoints[] = {{400, 2, 0.30}, {410, 3, 0.30}, {420, 4, 0.75}, {450, 7, 0.75},
                   {460, 8, 0.80}, {670, 29, 0.80}, {680, 30, 0.75}, {700, 32, 0.75}};
    WhiteVerdict v;
    const double chroma = lch[1];
    v.text = QStringLiteral("C*=") + text::Format(chroma, u"-#.00");
    if (chroma > 3.0) {
        v.text += QStringLiteral(" (HIGH)");
        v.failed = true;
    } else {
        v.text += QStringLiteral(" (OK)");
    }
    // The points and the low count are filled before lightness is looked at, so they are complete
    // even when the text reports L* instead. A value equal to its minimum passes.
    for (size_t k = 0; k < 8; ++k) {
        const double measured = R[static_cast<size_t>(kPoints[k].index)];
        v.points[k] = {kPoints[k].nm, kPoints[k].minimum, measured};
        if (measured < kPoints[k].minimum)
            ++v.low;
    }
    // With L* 96 and only the 400 nm point short, 0.28 against 0.30, low is 1 and the text says
    // LOW for 1 of 8 points. With L* 98 the same reading reports only the lightness.
    if (lab[0] > 97.0) {
        v.text += QStringLiteral("; L*=") + text::Format(lab[0], u"-#.0") + QStringLiteral(" (HIGH)");
        v.failed = true;
    } else if (v.low == 0) {
        v.text += QStringLiteral("; Refl.: OK");
    } else {
        v.text += QStringLiteral("; Refl.: LOW (for ") + QString::number(v.low) + QStringLiteral(" of 8 pts)");
        v.failed = true;
    }
    return v;
}

Spectrum FilterTransmission(const Spectrum& throughFilter, const Spectrum& whiteBacking) {
    Spectrum t{};
    for (size_t i = 0; i < t.size(); ++i) {
        const double white = whiteBacking[i];
        const double ratio = white > 0.0 ? throughFilter[i] / white : 0.0;
        // A tiny positive white can still overflow the division, and a reading that is not finite
        // passes through it, so the result is tested too. Finite ratios are not clamped: 0.42 /
        // 0.84 gives 0.5, and 0.9 / 0.6 stays 1.5.
        t[i] = std::isfinite(ratio) ? ratio : 0.0;
    }
    return t;
}

namespace {

bool isOneOf(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (code.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QString kTab = QStringLiteral("\t");
const QString kUndefinedRemark = QStringLiteral(
    "# The instrument has an 'undefined' filter. Just in case there is no UVcut filter, make sure the white backing "
    "is not fluorescent.");
const QString kImportant = QStringLiteral("# IMPORTANT: An instrument with a UVcut filter CANNOT be used to measure fluorescence");

}  // namespace

QString FilterModelText(const QString& code, const QString& prefInstrument) {
    return io::CgatsInstrumentName(code, prefInstrument);
}

// The same digit means different things by instrument: "1" is "no" for the DorAve codes but
// "UVcut" for the i1Pro and i1Pro2 codes. The i1Pro3 codes ignore it. An unlisted code or digit
// gives an empty string, not "Unknown".
QString FilterCodeText(const QString& code, const QString& uvFilter) {
    if (isOneOf(code, {"DorAve", "DorAveNoAmb"})) {
        if (uvFilter == QLatin1String("0"))
            return QStringLiteral("Unknown");
        if (uvFilter == QLatin1String("1"))
            return QStringLiteral("no");
        if (uvFilter == QLatin1String("2"))
            return QStringLiteral("UVcut");
        return QString();
    }
    if (isOneOf(code, {"i1Pro", "i1ProNoAmb", "i1Pro2", "i1Pro2NoAmb"})) {
        if (uvFilter == QLatin1String("1"))
            return QStringLiteral("UVcut");
        if (uvFilter == QLatin1String("0"))
            return QStringLiteral("no");
        return QString();
    }
    if (isOneOf(code, {"i1Pro3(SA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)", "i1Pro3(LA)NoAmb"}))
        return QStringLiteral("no");
    return QString();
}

QString FilterFileText(const FilterFile& f) {
    QStringList lines = io::CgatsFileStart(QStringLiteral("1"), {f.date, f.time});
    if (f.fromInstrument) {
        lines << io::CgatsInstrumentLines({f.code, f.prefInstrument, f.serial});
        const QString filter = FilterCodeText(f.code, f.uvFilter);
        lines << QStringLiteral("# Instrument filter: ") + kTab + io::CgatsQuotedValue(filter) << QStringLiteral("#")
              << QStringLiteral("# This file contains the spectrum of a UV filter, in transmission, computed with "
                                "Tessara Whiteness tools")
              << QStringLiteral("# The filter transmission was derived by measuring the reflectance of a white "
                                "backing with and without the UV filter");
        // Both "Unknown" and the empty string fall through to the last branch, which writes the
        // undefined remark.
        if (filter == QLatin1String("UVcut")) {
            lines << QStringLiteral("# The instrument has a UVcut filter. In such a case, the filter spectrum should "
                                    "be precise even if the white backing is fluorescent.")
                  << kImportant;
        } else if (filter == QLatin1String("no")) {
            lines << QStringLiteral("# The instrument has no UVcut filter. In such a case, in order to obtain a precise "
                                    "filter spectrum, the white backing shall not be fluorescent.");
        } else {
            lines << kUndefinedRemark << kImportant;
        }
        lines << QStringLiteral("# Note: The derived filter transmission has no relation with the white backing spectrum")
              << QStringLiteral("#");
    } else {
        lines << QStringLiteral("INSTRUMENTATION ") + kTab + QStringLiteral("\"Unknown\"") << QStringLiteral("#")
              << QStringLiteral("# This file contains the spectrum of a UV filter, in transmission")
              << QStringLiteral("#");
    }
    QString fields = QStringLiteral("SAMPLE_ID") + kTab + QStringLiteral("SAMPLE_NAME");
    QString data = QStringLiteral("1") + kTab + io::CgatsString(QStringLiteral("UV-filter"));
    // Names and values grow in the same loop so the columns stay aligned, from nm380 to nm730.
    // With the two sample columns they make the 38 written as NUMBER_OF_FIELDS.
    for (int i = 0; i < 36; ++i) {
        fields += kTab + QStringLiteral("nm") + QString::number(380 + 10 * i);
        data += kTab + text::Format(f.values[static_cast<size_t>(i)], u"-0.00000", f.separator);
    }
    lines << QStringLiteral("MEASUREMENT_SOURCE") + kTab +
                 io::CgatsQuotedValue(QStringLiteral("Measurement_type:RelativeTransmission"))
          << QStringLiteral("KEYWORD") + kTab + QStringLiteral("\"SAMPLE_ID\"")
          << QStringLiteral("KEYWORD") + kTab + QStringLiteral("\"SAMPLE_NAME\"")
          << QStringLiteral("NUMBER_OF_FIELDS") + kTab + QStringLiteral("38") << QStringLiteral("BEGIN_DATA_FORMAT ")
          << fields << QStringLiteral("END_DATA_FORMAT") << QStringLiteral("NUMBER_OF_SETS") + kTab + QStringLiteral("1")
          << QStringLiteral("BEGIN_DATA") << data << QStringLiteral("END_DATA");
    // Joining puts breaks only between lines, so the last line gets its own.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace wh
