// The ambient illuminant file of the Metamerism window: one set of 44 fields,
// the light's chromaticity, its white's X, Y, Z and its 36 spectral values.

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "io/export/cgats_string.h"
#include "io/export/measurement_files.h"

namespace GV = GlobalVariables;

namespace io {

namespace {

const QString kTab = QStringLiteral("\t");

}  // namespace

// The set's colour values are computed through the shared vectors of GlobalVariables, so a call
// overwrites XYZvector and xyYvector. Code that keeps its own values there must take them out
// first.
QString AmbientIlluminantFile(const AmbientFileSnapshot& s, const CgatsWriteTime& written) {
    QStringList lines = CgatsFileStart(QStringLiteral("1"), written);
    if (s.fromInstrument) {
        lines += CgatsInstrumentLines(s.instrument);
    } else {
        // Without an instrument the name is a fixed "Unknown", and a note takes the place of the
        // serial-number line.
        lines << QStringLiteral("INSTRUMENTATION ") + kTab + QStringLiteral("\"Unknown\"")
              << QStringLiteral("# Note: The data was imported from another file");
    }
    // The first blank of the reference name becomes an underscore, so "A B" is written as "A_B";
    // the snapshot itself stays unchanged.
    QString ref = s.criRef;
    if (const qsizetype i = ref.indexOf(u' '); i >= 0)
        ref[i] = u'_';
    // The limit is 9.95 and not 10 because one decimal would round such a value up to "10.0": 9.94
    // gives 9.9, while 9.96 goes to the whole-number mask and gives 10.
    const QString lux = s.illuminance < 9.95 ? CgatsNumber(s.illuminance, u"#.0") : CgatsNumber(s.illuminance, u"#");
    // All the parts form one quoted value with tabs between them. CgatsQuotedValue leaves tabs
    // alone, whereas CgatsString would turn them into blanks.
    lines << QStringLiteral("MEASUREMENT_SOURCE") + kTab +
                 CgatsQuotedValue(QStringLiteral("Measurement_type:Ambient") + kTab + QStringLiteral("Illuminant:Emission") +
                                  kTab + QStringLiteral("Units=mW/nm/m2") + kTab + QStringLiteral("Illuminance=") + lux +
                                  QStringLiteral("_lux ") + kTab + QStringLiteral("CCT=") + CgatsNumber(s.cct, u"#") +
                                  QStringLiteral("_K") + kTab + QStringLiteral("CRI=") + CgatsNumber(s.cri, u"#") + kTab +
                                  QStringLiteral("CRI_Ref=") + ref)
          << QStringLiteral("WEIGHTING_FUNCTION") + kTab + QStringLiteral("\"ILLUMINANT, Emission\"")
          << QStringLiteral("WEIGHTING_FUNCTION") + kTab + QStringLiteral("\"OBSERVER, 2 degree\"")
          << QStringLiteral("KEYWORD") + kTab + QStringLiteral("\"SAMPLE_ID\"")
          << QStringLiteral("KEYWORD") + kTab + QStringLiteral("\"SAMPLE_NAME\"")
          << QStringLiteral("NUMBER_OF_FIELDS") + kTab + QStringLiteral("44")
          << QStringLiteral("BEGIN_DATA_FORMAT ");
    QStringList fields{QStringLiteral("SAMPLE_ID"), QStringLiteral("SAMPLE_NAME"), QStringLiteral("XYY_X"),
                       QStringLiteral("XYY_Y"),     QStringLiteral("XYY_CAPY"),    QStringLiteral("XYZ_X"),
                       QStringLiteral("XYZ_Y"),     QStringLiteral("XYZ_Z")};
    // 380 to 730 in steps of 10 gives 36 names; with the 8 above that makes the 44 announced in
    // NUMBER_OF_FIELDS. A change to either list must change that number too.
    for (int nm = 380; nm <= 730; nm += 10)
        fields << QStringLiteral("nm%1").arg(nm);
    lines << fields.join(kTab) << QStringLiteral("END_DATA_FORMAT") << QStringLiteral("NUMBER_OF_SETS") + kTab + QStringLiteral("1")
          << QStringLiteral("BEGIN_DATA");

    // XYZ2xyY takes no values as arguments: its input has to stand in XYZvector before the call,
    // and its result is read from xyYvector right after it.
    for (int j = 0; j < 3; ++j)
        GV::XYZvector(j) = s.xyzWhite2[static_cast<size_t>(j)];
    GV::XYZ2xyY(u"E", 2);
    // The values must follow the order of `fields`: id, name, xyY, XYZ, then the spectrum. Nothing
    // checks the count, so the snapshot's spectrum must hold 36 values.
    QStringList row{QStringLiteral("1"), CgatsString(QStringLiteral("Ambient_Light")),
                    CgatsNumber(GV::xyYvector(0), u"0.00000"), CgatsNumber(GV::xyYvector(1), u"0.00000"),
                    CgatsNumber(GV::xyYvector(2), u"0.000")};
    // Values from 100 up get three decimals and smaller ones four, so 100 is written as 100.000
    // and 95.047 as 95.0470.
    for (double v : s.xyzWhite2)
        row << CgatsNumber(v, v >= 100 ? u"0.000" : u"0.0000");
    for (double v : s.spectrum)
        row << CgatsNumber(v, u"-0.00000");
    lines << row.join(kTab) << QStringLiteral("END_DATA");
    return lines.join(u'\n') + u'\n';
}

}  // namespace io
