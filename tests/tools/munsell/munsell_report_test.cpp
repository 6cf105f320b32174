// The export file against files written out by hand from its layout, the
// CGATS block read back by the program's reader and by Little CMS, and the
// proposed file names.

#include "tools/munsell/munsell_report.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "io/import/measurement_import.h"
#include "tests/io/scripted_prompts.h"

#include <QFile>

#include <gtest/gtest.h>
#include <lcms2.h>

namespace {

namespace GV = GlobalVariables;
using tools::munsell::ConversionReport;
using tools::munsell::ExportSnapshot;

QString golden(const char* name) {
    QFile f(QStringLiteral(TESSARA_FIXTURES "/munsell/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

// The zones as typed, and three measured conditions: M0 flat .0523 but
// -.004 at 380 nm, M1 .5, M2 1.25, with results at the format's thresholds.
ExportSnapshot snapshot(const char* conditions, bool valid = true) {
    ExportSnapshot s;
    s.measured.valid = valid;
    s.measured.conditions = QString::fromLatin1(conditions);
    const double lab[3][3] = {{52.345, -3.2, 123.4}, {9.994, 9.995, 99.949}, {99.95, 0.5, -0.04}};
    const char* hvc[3][3] = {{"5.0YR", "6.5", "12.0"}, {"N", "9.5", ""}, {"7.5PB", "4.0", "N.A."}};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k) {
            s.measured.LABinMx(k, c) = lab[c][k];
            s.measured.HVCoutMx(k, c) = QString::fromLatin1(hvc[c][k]);
        }
    for (int i = 0; i < 36; ++i) {
        s.SPECTRUMin(i, 0) = i == 0 ? -0.004 : 0.0523;
        s.SPECTRUMin(i, 1) = 0.5;
        s.SPECTRUMin(i, 2) = 1.25;
    }
    s.instrument = {"i1Pro2", "i1Pro / i1Pro 2 (XRGA)", "1234567"};
    s.date = QDate(2026, 12, 17);
    s.time = "9:07:05";
    s.version = "6.0.7 b407";
    s.rgbSpace = "sRGB";
    s.illuminant = "D65";
    s.hueFamily = "YR";
    s.HVCbox = {"5.0", "6.5", "12.0"};
    s.RGBout = {"201", "142", "85"};
    s.LabOut = {"65.1", "17.9", "40.2"};
    s.RGBbox = {"12", "34", "56"};
    s.HVC1out = {"5.0PB", "1.3", "/ 3.4"};
    s.LabBox = {"50.0", "10.0", "-10.0"};
    s.HVC2out = {"2.5P", "4.8", "/ 6.2"};
    return s;
}

TEST(MunsellReport, FilesAsWrittenOutByHand) {
    EXPECT_EQ(ConversionReport(snapshot("")), golden("report_typed.txt"));
    EXPECT_EQ(ConversionReport(snapshot("M0")), golden("report_m0.txt"));

    // A UV-cut i1Pro; an empty serial number stays two quotes.
    ExportSnapshot m2 = snapshot("M2");
    m2.instrument = {"i1Pro", "i1Pro / i1Pro 2 (XRGA)", ""};
    EXPECT_EQ(ConversionReport(m2), golden("report_m2.txt"));

    // An i1Pro 3 Plus: its set named, three rows.
    ExportSnapshot plus = snapshot("M0M1M2M3");
    plus.instrument = {"i1Pro3(LA)", "i1Pro 3", "3PLUS-42"};
    EXPECT_EQ(ConversionReport(plus), golden("report_m0m1m2m3.txt"));

    // The plugin's family in a comma locale: the list entry, GMDI, commas in
    // the numbers and nowhere else.
    ExportSnapshot comma = snapshot("M0M1M2");
    comma.instrument = {"DorAve", "i1Pro / i1Pro 2 (non-XRGA)", "D-77"};
    comma.separator = QLatin1Char(',');
    EXPECT_EQ(ConversionReport(comma), golden("report_m0m1m2_comma.txt"));

    // A measurement that did not complete after a good one: the light is
    // red, so the file is the typed report alone, as with nothing measured.
    EXPECT_EQ(ConversionReport(snapshot("M0M1M2", false)), golden("report_typed.txt"));
}

TEST(MunsellReport, TypedValuesAreCopiedAsShown) {
    ExportSnapshot s = snapshot("");
    s.RGBbox = {"", "", ""};
    s.HVC1out[2] = "/ 4.2/ 9";
    s.HVC2out[2] = "7.7";
    s.illuminant = "Custom: \"mine\", 1";
    const QString t = ConversionReport(s);
    EXPECT_TRUE(t.contains("\nRGB\t\t\t\n")) << "empty boxes, empty fields";
    EXPECT_TRUE(t.contains("\nHVC\t5.0PB\t1.3\t4.2/ 9\n")) << "only the first \"/ \" goes";
    EXPECT_TRUE(t.endsWith("\nHVC\t2.5P\t4.8\t7.7\n"));
    EXPECT_TRUE(t.contains("\nIlluminant: \t\"Custom: \"mine\", 1\"\n"));
    EXPECT_FALSE(t.contains('\r'));
}

TEST(MunsellReport, BlockReadsBackThroughBothReaders) {
    const ExportSnapshot s = snapshot("M0M1M2M3");
    QString file = ConversionReport(s);
    file.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));

    GV::resetForTests();
    testing_io::ScriptedPrompts prompts;
    text::ScopedDecimalSeparator point(u'.');
    ASSERT_TRUE(GV::OpenCGATS_Custom(file, QStringLiteral("Munsell.txt"), 0, {QStringLiteral("spectrum")}, false))
        << prompts.lastMessage().toStdString();
    ASSERT_EQ(GV::Sample_spectrumArray.extent(1), 3);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(GV::Sample_NameArray(c), QStringLiteral("M%1").arg(c));
        for (int i = 0; i < 36; ++i)
            EXPECT_NEAR(GV::Sample_spectrumArray(i, c), s.SPECTRUMin(i, c), 1e-6) << c << " " << i;
    }
    EXPECT_EQ(GV::MeasCondTag, QStringLiteral("M0M1M2M3"));
    EXPECT_EQ(GV::DEVCALSTD, QStringLiteral("XRGA"));
    GV::resetForTests();

    const QByteArray bytes = file.toUtf8();
    cmsHANDLE h = cmsIT8LoadFromMem(nullptr, bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(cmsIT8GetPropertyDbl(h, "NUMBER_OF_SETS"), 3);
    EXPECT_NEAR(cmsIT8GetDataDbl(h, "M0", "nm380"), -0.004, 1e-9);
    EXPECT_NEAR(cmsIT8GetDataDbl(h, "M2", "nm730"), 1.25, 1e-9);
    EXPECT_STREQ(cmsIT8GetProperty(h, "INSTRUMENTATION"), "i1Pro 2 (XRGA)");
    EXPECT_STREQ(cmsIT8GetProperty(h, "FILTER"), "multiple");
    cmsIT8Free(h);
}

TEST(MunsellReport, ProposedNames) {
    const QDate d(2024, 3, 5);
    const struct {
        QTime time;
        const char* name;
    } rows[] = {{QTime(9, 7), "Munsell-Conversion-Report_2024-03-05_9h07"},
                {QTime(14, 30), "Munsell-Conversion-Report_2024-03-05_14h30"},
                {QTime(0, 0), "Munsell-Conversion-Report_2024-03-05_0h00"},
                {QTime(10, 10), "Munsell-Conversion-Report_2024-03-05_10h10"}};
    for (const auto& r : rows)
        EXPECT_EQ(tools::munsell::ConversionReportName(QDateTime(d, r.time)), r.name);
}

}  // namespace
