// The metamerism measurement file of the Metamerism window: the reference
// and sample reflectance spectra per measurement condition present, with
// the instruments or source files of the two sides and their calibration
// standards.

#include "io/export/cgats_string.h"
#include "io/export/measurement_files.h"

namespace io {

namespace {

const QString kTab = QStringLiteral("\t");

// Two empty strings also compare equal here, so a caller that wants a real match has to rule out
// the empty case itself, as sameEntry does.
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Maps a side's instrument entry to its calibration standard. An empty entry is data that came
// from a file and gives "N.A."; one exact instrument name, in any case, gives "XRGA"; every other
// entry gives "GMDI".
QString standardOf(const QString& entry) {
    if (entry.isEmpty())
        return QStringLiteral("N.A.");
    if (same(entry, QStringLiteral("i1Pro / i1Pro 2 (XRGA)")))
        return QStringLiteral("XRGA");
    return QStringLiteral("GMDI");
}

QString line(const QString& label, const QString& value) { return label + kTab + CgatsQuotedValue(value); }

}  // namespace

bool MetamerismFileHasData(const MetamerismFileSnapshot& s) { return s.holdsData[0] || s.holdsData[1]; }

QString MetamerismFile(const MetamerismFileSnapshot& s, const CgatsWriteTime& written) {
    std::array<bool, 3> present{};
    QString list;
    int count = 0;
    // With M0 enabled, the conditions are found from the values: condition j counts as present
    // when component 1 is non-zero in at least one of its four side and illuminant columns.
    // Conditions 0 and 2 then give the list "M0M2" and a count of 2.
    if (s.m0Enabled) {
        for (size_t j = 0; j < 3; ++j) {
            bool any = false;
            for (double y : s.xyz[1][j])
                any = any || y != 0;
            if (any) {
                present[j] = true;
                list += QStringLiteral("M%1").arg(j);
                ++count;
            }
        }
    } else {
        // Here the buttons decide. The list and the count are set, not added to, so they agree
        // with the present flags only while at most one condition is on.
        for (size_t i = 0; i < 3; ++i)
            if (s.conditionOn[i]) {
                present[i] = true;
                list = QStringLiteral("M%1").arg(i);
                count = 1;
            }
    }

    QStringList lines = CgatsFileStart(QString::number(count), written, QStringLiteral(", Metamerism Index tool"));
    // Puts an empty line after the first line of the file start, which must therefore hold at
    // least one line.
    lines.insert(1, QString());

    // Both sides came from the same instrument type, so one entry can stand for the two. The test
    // for an empty entry keeps two imported files from passing as one instrument.
    const bool sameEntry = !s.instrument[0].isEmpty() && same(s.instrument[0], s.instrument[1]);
    if (sameEntry) {
        lines << line(QStringLiteral("INSTRUMENTATION"), s.instrument[0]);
        // Two units of one type have different serial numbers. One keyword cannot carry both, so
        // they go into comment lines, which begin with "#".
        if (same(s.serial[0], s.serial[1]))
            lines << line(QStringLiteral("INSTRUMENT_SN"), s.serial[0]);
        else
            lines << QStringLiteral("# Reference_Instrument-SN: ") + CgatsQuotedValue(s.serial[0])
                  << QStringLiteral("# Sample_Instrument-SN: ") + CgatsQuotedValue(s.serial[1]);
    } else {
        static const char* const who[] = {"Reference", "Sample"};
        // A side without data writes nothing. An imported side names its file. When both sides
        // hold data their instruments go into labelled comment lines, and only a side that stands
        // alone may use the plain keywords.
        for (size_t side = 0; side < 2; ++side) {
            if (!s.holdsData[side])
                continue;
            const QString w = QString::fromLatin1(who[side]);
            if (s.instrument[side].isEmpty()) {
                lines << line(QStringLiteral("# ") + w + QStringLiteral("_From_File: "), s.inputFileName[side]);
            } else if (s.holdsData[1 - side]) {
                lines << line(QStringLiteral("# ") + w + QStringLiteral("_Instrument: "), s.instrument[side])
                      << line(QStringLiteral("# ") + w + QStringLiteral("_Instrument-SN: "), s.serial[side]);
            } else {
                lines << line(QStringLiteral("INSTRUMENTATION"), s.instrument[side])
                      << line(QStringLiteral("INSTRUMENT_SN"), s.serial[side]);
            }
        }
    }

    // The tests run from M0 to M2, and a second hit turns the name into "multiple": "M0M2" passes
    // through "no" to "multiple", while "M2" alone gives "UVcut". An empty list leaves the filter
    // empty.
    QString filter;
    if (list.contains(QLatin1String("M0"), Qt::CaseInsensitive))
        filter = QStringLiteral("no");
    if (list.contains(QLatin1String("M1"), Qt::CaseInsensitive))
        filter = filter.isEmpty() ? QStringLiteral("D50") : QStringLiteral("multiple");
    if (list.contains(QLatin1String("M2"), Qt::CaseInsensitive))
        filter = filter.isEmpty() ? QStringLiteral("UVcut") : QStringLiteral("multiple");
    // The FILTER line spells the M2 filter "UV" where the source line says "UVcut";
    // ReadCgatsHeader takes both as M2. For "multiple" it reads the MEASUREMENT_CONDITION line
    // instead, so that line has to carry the list.
    lines << line(QStringLiteral("MEASUREMENT_SOURCE"),
                  QStringLiteral("Illumination=Unknown ObserverAngle=Unknown WhiteBase=Abs Filter=") + filter)
          << line(QStringLiteral("FILTER"), filter == QLatin1String("UVcut") ? QStringLiteral("UV") : filter)
          << line(QStringLiteral("MEASUREMENT_CONDITION"), list)
          << QStringLiteral("KEYWORD") + kTab + QStringLiteral("\"SAMPLE_ID\"")
          << QStringLiteral("KEYWORD") + kTab + QStringLiteral("\"SAMPLE_NAME\"");

    // Declares DEVCALSTD with a KEYWORD line directly before the line that uses it.
    auto keywordPair = [&](const QString& standard) {
        lines << QStringLiteral("KEYWORD") + kTab + QStringLiteral("\"DEVCALSTD\"") << line(QStringLiteral("DEVCALSTD"), standard);
    };
    if (sameEntry) {
        keywordPair(standardOf(s.instrument[0]));
    } else {
        static const char* const labels[] = {"# Reference_DEVCALSTD: ", "# Sample_DEVCALSTD: "};
        // Follows the same cases as the instrument lines above, so that a side's standard is
        // written in the same form, comment or keyword, as its instrument.
        for (size_t side = 0; side < 2; ++side) {
            if (!s.holdsData[side])
                continue;
            const QString label = QString::fromLatin1(labels[side]);
            if (s.instrument[side].isEmpty())
                lines << line(label, QStringLiteral("N.A."));
            else if (s.holdsData[1 - side])
                lines << line(label, standardOf(s.instrument[side]));
            else
                keywordPair(standardOf(s.instrument[side]));
        }
    }

    // The 38 fields are the ID, the name and the 36 wavelengths from 380 to 730 in steps of 10.
    // This number, the loop over nm and the 36 values of each row must change together.
    lines << QString() << QStringLiteral("NUMBER_OF_FIELDS") + kTab + QStringLiteral("38")
          << QStringLiteral("BEGIN_DATA_FORMAT");
    QStringList fields{QStringLiteral("SAMPLE_ID"), QStringLiteral("SAMPLE_NAME")};
    for (int nm = 380; nm <= 730; nm += 10)
        fields << QStringLiteral("SPECTRAL_NM%1").arg(nm);
    // Has to equal the number of rows written below, one for each held side and present condition:
    // two conditions on both sides make 4 sets.
    const int sets = (s.holdsData[0] && s.holdsData[1]) ? 2 * count : count;
    lines << fields.join(kTab) << QStringLiteral("END_DATA_FORMAT") << QString()
          << QStringLiteral("NUMBER_OF_SETS") + kTab + QString::number(sets) << QStringLiteral("BEGIN_DATA");
    // The ID runs on across the sides. With M0 and M2 on both, the rows are 1 Ref_M0, 2 Ref_M2, 3
    // Sam_M0 and 4 Sam_M2.
    int id = 0;
    static const char* const prefixes[] = {"Ref_M", "Sam_M"};
    for (size_t side = 0; side < 2; ++side) {
        if (!s.holdsData[side])
            continue;
        for (size_t c = 0; c < 3; ++c) {
            if (!present[c])
                continue;
            QStringList row{QString::number(++id), CgatsString(QString::fromLatin1(prefixes[side]) + QString::number(c))};
            for (size_t k = 0; k < 36; ++k)
                row << CgatsNumber(s.spectra[k][c][side], u"-#.000000");
            lines << row.join(kTab);
        }
    }
    lines << QStringLiteral("END_DATA");
    return lines.join(u'\n') + u'\n';
}

}  // namespace io
