// The Graph window's data file: the header with the names, the measurement
// sources of S1, S2 and the math set and the comment blocks of the light
// kinds, then the data format and one row per set with its colour values
// and its 36 spectral values.

#include "io/export/cgats_string.h"
#include "io/export/measurement_files.h"

#include <cmath>

namespace io {

namespace {

const QString kTab = QStringLiteral("\t");

// A title that begins with "Sample" marks a side without a measurement. Both the data check and
// the composer rely on this, so a measured side's title must not begin that way.
bool beginsWithSample(const QString& title) {
    return title.left(6).compare(QLatin1String("Sample"), Qt::CaseInsensitive) == 0;
}

bool sameText(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The limits lie just under 1 and 10 so that rounding cannot add a digit: 0.994 keeps two
// decimals, 0.996 becomes 1.0 and 9.96 becomes 10.
QString photometricText(double v) {
    if (v < 0.995)
        return CgatsNumber(v, u"#.00");
    if (v < 9.95)
        return CgatsNumber(v, u"#.0");
    return CgatsNumber(v, u"#");
}

QString firstBlankToUnderscore(QString s) {
    const qsizetype i = s.indexOf(u' ');
    if (i >= 0)
        s[i] = u'_';
    return s;
}

// A colour value by the band of its magnitude.
QString colourValue(double v) {
    // The sign is left out of the choice, so -12.346 and 12.346 both get two decimals. The band is
    // chosen before rounding: 9.9996 still takes three decimals and is written as 10.000.
    const double a = std::fabs(v);
    return CgatsNumber(v, a >= 100 ? u"-#.0" : a >= 10 ? u"-#.00" : a >= 1 ? u"-#.000" : u"-#.0000");
}

// The filter text of the connected instrument.
QString filterText(const GraphFileSnapshot& s) {
    const QString& code = s.instrument.code;
    const QString& uv = s.uvFilter;
    // The same stored value reads differently by instrument: "1" means no filter here but UVcut
    // for the i1Pro and i1Pro 2 codes below. The two groups therefore cannot share a table.
    if (sameText(code, "DorAve") || sameText(code, "DorAveNoAmb"))
        return uv == QLatin1String("0")   ? QStringLiteral("Unknown")
               : uv == QLatin1String("1") ? QStringLiteral("no")
               : uv == QLatin1String("2") ? QStringLiteral("UVcut")
                                          : QString();
    if (sameText(code, "i1Pro") || sameText(code, "i1ProNoAmb") || sameText(code, "i1Pro2") ||
        sameText(code, "i1Pro2NoAmb"))
        return uv == QLatin1String("1") ? QStringLiteral("UVcut") : uv == QLatin1String("0") ? QStringLiteral("no") : QString();
    if (sameText(code, "i1Pro3(SA)") || sameText(code, "i1Pro3(SA)NoAmb"))
        return QStringLiteral("no");
    if (sameText(code, "i1Pro3(LA)") || sameText(code, "i1Pro3(LA)NoAmb"))
        return s.title[1].contains(QLatin1String("M3")) ? QStringLiteral("Polarized") : QStringLiteral("no");
    // For any other instrument the text is empty, and the source then ends in a bare "Filter=".
    return QString();
}

// The description of a side's measurement source after its title.
QString sideDescription(const GraphFileSnapshot& s, int side) {
    // The measurement kind is read from words in the title, so the titles are part of the file's
    // logic and not just labels. "Emis" is tested first, then "Amb" or "Flash"; a title with none
    // of these counts as reflectance.
    const size_t i = static_cast<size_t>(side);
    const QString& title = s.title[i];
    QString d = QStringLiteral("Illuminant:") + s.illuminant + kTab +
                (s.twoDegrees ? QStringLiteral("Observer:2_deg") : QStringLiteral("Observer:10_deg")) + kTab;
    const QString phot = photometricText(s.phot[i]);
    const QString cct = CgatsNumber(s.cct[i], u"#");
    if (title.contains(QLatin1String("Emis"))) {
        d += QStringLiteral("Units=mW/nm/m2/sr") + kTab + QStringLiteral("Luminance=") + phot + QStringLiteral("_cd/m2");
        // A colour temperature of 0 is left out for emission; the ambient and flash branch below
        // writes its CCT in every case.
        if (s.cct[i] != 0)
            d += kTab + QStringLiteral("CCT=") + cct + QStringLiteral("_K");
    } else if (title.contains(QLatin1String("Amb")) || title.contains(QLatin1String("Flash"))) {
        // A title with both words counts as ambient. Flash light is an amount per flash, hence mJ
        // and lux-seconds in place of mW and lux.
        const bool flash = !title.contains(QLatin1String("Amb"));
        d += (flash ? QStringLiteral("Units=mJ/nm/m2") : QStringLiteral("Units=mW/nm/m2")) + kTab +
             QStringLiteral("Illuminance=") + phot + (flash ? QStringLiteral("_lux-sec ") : QStringLiteral("_lux ")) +
             kTab + QStringLiteral("CCT=") + cct + QStringLiteral("_K") + kTab + QStringLiteral("CRI=") +
             CgatsNumber(s.cri[i], u"#") + kTab + QStringLiteral("CRI_Ref=") + firstBlankToUnderscore(s.criRef[i]);
    } else {
        d += QStringLiteral("Units=Reflectance(0-1)");
    }
    return d;
}

// The units part of the math set's measurement source.
QString mathUnits(const GraphFileSnapshot& s) {
    // A result that is not empty begins with a tab, because the caller appends it directly to the
    // source's name. Two reflectance sides give no units.
    const QString& t0 = s.title[0];
    const QString& t1 = s.title[1];
    if (t0.contains(QLatin1String("Refl")) && t1.contains(QLatin1String("Refl")))
        return QString();
    const QString phot = photometricText(s.phot[2]);
    auto either = [&](const char* word) {
        return t0.contains(QLatin1String(word)) || t1.contains(QLatin1String(word));
    };
    const QString lux = kTab + QStringLiteral("Units=mW/nm/m2") + kTab + QStringLiteral("Illuminance=") + phot +
                        QStringLiteral("_lux");
    const QString luxSec = kTab + QStringLiteral("Units=mJ/nm/m2") + kTab + QStringLiteral("Illuminance=") + phot +
                           QStringLiteral("_lux-sec");
    // Operations 6 and 7 set a reference illuminant against one side, S1 for 6 and S2 for 7, so
    // that side's title alone decides the units.
    if (s.mathOperation == 6 || s.mathOperation == 7) {
        const QString& compared = s.mathOperation == 6 ? t0 : t1;
        return compared.contains(QLatin1String("Amb")) ? lux : luxSec;
    }
    // For the other operations one matching side is enough, and the order settles mixed pairs: an
    // emission side gives luminance units even when the other is ambient, and ambient comes before
    // flash.
    if (either("Emis"))
        return kTab + QStringLiteral("Units=mW/nm/m2/sr") + kTab + QStringLiteral("Luminance=") + phot +
               QStringLiteral("_cd/m2");
    if (either("Amb"))
        return lux;
    if (either("Flash"))
        return luxSec;
    return QString();
}

}  // namespace

// One measured side is enough. GraphDataFile does not make this check itself, so it belongs before
// the call.
bool GraphFileHasData(const GraphFileSnapshot& s) {
    return !beginsWithSample(s.title[0]) || !beginsWithSample(s.title[1]);
}

QString GraphDataFile(const GraphFileSnapshot& s, const CgatsWriteTime& written) {
    // The two tables run in parallel and are indexed by the same list number: 1 gives the columns
    // "L*u*v*_L", "L*u*v*_u" and "L*u*v*_v". An index outside 0 to 4 falls back to the first
    // entry.
    static const char* const prefixes[] = {"L*C*h(ab)", "L*u*v*", "L*C*h(uv)", ".XYZ", "xyY"};
    static const char* const letters[] = {"LCh", "Luv", "LCh", "XYZ", "xyY"};
    const int list = s.listIndex >= 0 && s.listIndex <= 4 ? s.listIndex : 0;
    const std::array<bool, 2> present{!beginsWithSample(s.title[0]), !beginsWithSample(s.title[1])};
    const bool math = s.mathOperation >= 1 && s.mathOperation <= 7;

    QString mathLabel, mathRowName, mathSource;
    if (math) {
        // The empty first entry lets the operation number serve as the index. `math` has already
        // limited it to 1 to 7, and the test below keeps 6 and 7 away from this table.
        static const char* const names[] = {"", "S1_times_S2", "S1_plus_S2", "S1_and_S2_Avg", "S1_minus_S2",
                                            "S2_minus_S1"};
        if (s.mathOperation <= 5) {
            mathLabel = QStringLiteral("# Spectrum Math (SM) name: ");
            mathRowName = QString::fromLatin1(names[s.mathOperation]);
            mathSource = QStringLiteral("SM: ") + mathRowName;
        } else {
            // The row name says which side the reference belongs to, as in "-Ref_for_S1", while
            // the source carries the plain reference name.
            mathLabel = QStringLiteral("# Reference Illuminant (REF) name: ");
            mathRowName = s.referenceName + (s.mathOperation == 6 ? QStringLiteral("-Ref_for_S1")
                                                                  : QStringLiteral("-Ref_for_S2"));
            mathSource = QStringLiteral("REF: ") + s.referenceName;
        }
    }

    QStringList lines = CgatsFileStart(QStringLiteral("1"), written);
    lines += CgatsInstrumentLines(s.instrument);
    lines << QStringLiteral("#");
    if (present[0])
        lines << QStringLiteral("# Sample-1 (S1) name: ") + kTab + CgatsQuotedValue(s.name[0]);
    if (present[1])
        lines << QStringLiteral("# Sample-2 (S2) name: ") + kTab + CgatsQuotedValue(s.name[1]);
    if (math)
        lines << mathLabel + kTab + CgatsQuotedValue(mathRowName);
    lines << QStringLiteral("#");

    // One MEASUREMENT_SOURCE keyword holds the sources of every set, in set
    // order: a reader keeps one value per keyword, so a line per set would
    // leave only the last.
    QStringList sources;
    // The filter comes from the instrument in the snapshot and not from each side, so both sources
    // carry the same text.
    const QString filter = QStringLiteral("Filter=") + filterText(s);
    // The order S1, S2, math must match the order of the row calls at the end, since a reader can
    // pair a source with its row only by position.
    for (int side = 0; side < 2; ++side) {
        if (!present[static_cast<size_t>(side)])
            continue;
        sources << s.title[static_cast<size_t>(side)] + kTab + sideDescription(s, side) + kTab +
                       QStringLiteral("WhiteBase=Automatic") + kTab + filter;
    }
    if (math)
        sources << mathSource + mathUnits(s);
    // There is one source per set, so this count is also the number of data rows. A set added here
    // needs its row call below, or NUMBER_OF_SETS would be wrong.
    const int sets = int(sources.size());
    lines << QStringLiteral("MEASUREMENT_SOURCE") + kTab + CgatsQuotedValue(sources.join(QStringLiteral("; ")));
    lines << QStringLiteral("#");

    auto either = [&](const char* word) {
        return s.title[0].contains(QLatin1String(word)) || s.title[1].contains(QLatin1String(word));
    };
    if (either("Emis"))
        lines << QStringLiteral("# Emission measurements:")
              << QStringLiteral("#    Important: Only x and y are absolute coordinates.")
              << QStringLiteral("#    Y and L* are relative to the calibration white Luminance for Emission measurements.")
              << QStringLiteral("#    The calibration Luminance was normalized to 100.")
              << QStringLiteral("#    Calibration white : ") + kTab + QStringLiteral("\"") +
                     CgatsNumber(s.emissionLumCal2, u"#.0") + QStringLiteral(" cd/m2 (CCT: ") +
                     QString::number(s.emissionCCT) + QStringLiteral(" K)\"")
              << QStringLiteral("#");
    // A file that holds both kinds gets both blocks, ambient first. The kind's first letter picks
    // the word that is written out.
    for (const char* kind : {"Amb", "Flash"})
        if (either(kind)) {
            const QString word = QString::fromLatin1(kind[0] == 'A' ? "Ambient" : "Flash");
            lines << QStringLiteral("# ") + word + QStringLiteral(" measurements:")
                  << QStringLiteral("#    Important: Only x and y are absolute coordinates.")
                  << QStringLiteral("#    Y and L* are always equal to 100 for ") + word + QStringLiteral(" measurements.")
                  << QStringLiteral("#");
        }

    // The data block.
    const bool d50 = !(s.twoDegrees && s.illuminant.compare(QLatin1String("D50"), Qt::CaseInsensitive) == 0);
    // `d50` means that an extra L*a*b* block for D50 and 2 degrees is written; it is false when
    // the values already have that illuminant and observer. The field count follows: 2 names, 6
    // colour values and 36 spectral values make 44, and the extra block makes 47.
    lines << QStringLiteral("KEYWORD") + kTab + QStringLiteral("\"SAMPLE_ID\"")
          << QStringLiteral("KEYWORD") + kTab + QStringLiteral("\"SAMPLE_NAME\"")
          << QStringLiteral("NUMBER_OF_FIELDS") + kTab + (d50 ? QStringLiteral("47") : QStringLiteral("44"))
          << QStringLiteral("BEGIN_DATA_FORMAT ");
    // The column names must come in the order in which `row` writes its values: L*a*b*, the space
    // picked in the list, the optional D50 block, then the spectrum.
    QStringList fields{QStringLiteral("SAMPLE_ID"), QStringLiteral("SAMPLE_NAME")};
    for (QChar c : QStringLiteral("Lab"))
        fields << QStringLiteral("L*a*b*_") + c;
    for (QChar c : QString::fromLatin1(letters[list]))
        fields << QString::fromLatin1(prefixes[list]) + QLatin1Char('_') + c;
    if (d50)
        for (QChar c : QStringLiteral("Lab"))
            fields << QStringLiteral("L*a*b*(D50-2_deg)_") + c;
    for (int nm = 380; nm <= 730; nm += 10)
        fields << QStringLiteral("nm%1").arg(nm);
    lines << fields.join(kTab) << QStringLiteral("END_DATA_FORMAT") << QStringLiteral("NUMBER_OF_SETS") + kTab + QString::number(sets)
          << QStringLiteral("BEGIN_DATA");

    int id = 0;
    // `set` finds the colour values, three rows of spaceData per set: S2 is set 1 and starts at
    // row 3. The third of these rows is written only with the D50 block. The id counts written
    // rows, so S2 alone in a file gets id 1.
    auto row = [&](int set, const QString& name, int spectrumRow) {
        QStringList f{QString::number(++id), CgatsString(name)};
        const size_t first = static_cast<size_t>(3 * set);
        for (size_t r = first; r < first + (d50 ? 3 : 2); ++r)
            for (double v : s.spaceData[r])
                f << colourValue(v);
        for (double v : s.spectrum[static_cast<size_t>(spectrumRow)]) {
            // Measured spectra keep their negative values, while in the math set they are written
            // as zero: -0.02 in S1 stays negative, but the same result of S1 minus S2 becomes
            // 0.0000.
            if (set < 2)
                f << CgatsNumber(v, u"-#.0000");
            else
                f << (v < 0 ? QStringLiteral("0.0000") : CgatsNumber(v, u"#.0000"));
        }
        lines << f.join(kTab);
    };
    if (present[0])
        row(0, s.name[0], 0);
    if (present[1])
        row(1, s.name[1], 1);
    // The math result and the reference share the colour values of set 2 but have separate
    // spectra: row 2 for operations 1 to 5, row 3 for 6 and 7.
    if (math)
        row(2, mathRowName, s.mathOperation <= 5 ? 2 : 3);
    lines << QStringLiteral("END_DATA");
    // join puts line ends only between the lines, so the last line gets its own here.
    return lines.join(u'\n') + u'\n';
}

}  // namespace io
