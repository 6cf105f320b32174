// The Metamerism Index report: whole reports written out by hand from the
// report's layout, the conditions it covers, and its save on the window.

#include "tests/tools/metamerism/mi_fixture.h"
#include "framework/file_dialogs.h"
#include "io/export/export_clock.h"
#include "tests/support/read_file.h"
#include "tools/metamerism/mi_report.h"

#include <QDir>
#include <QFile>

namespace mi_test {
namespace {

const QString kSep = QString(59, '-');

QString row(const QString& name, const QString& cell) {
    QString t = name;
    for (int w = 0; w < 36; ++w)
        t += "\t" + cell;
    return t + "\n";
}
QString nmNames() {
    QString t;
    for (int w = 0; w < 36; ++w)
        t += (w ? "\tnm" : "nm") + QString::number(380 + 10 * w);
    return t;
}

class MiReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        s.window.results = &res;
        s.ambient = &amb;
        s.window.illuminant = {"D65", "Amb-1"};
        s.window.ciiIlluminant = "D65";
        s.window.formula = "CIEDE2000";
        s.window.condition = 2;
        s.window.sidePresent = {true, true};
        s.ambientLoaded = {true, false};
        s.instrument = {"i1Pro 3", ""};
        s.instrumentSN = {"1001", ""};
        s.inputFile = {"", "pair.txt"};
        s.ambInstrument = {"i1Pro 3", ""};
        s.ambInstrumentSN = {"1234567", ""};
        s.ambLabel = {"(Illuminant data not saved!)", "(Not loaded)"};
        s.cat = "CIECAT02";
        s.version = "6.0.7 b407";
        s.date = "2024-03-05";
        s.time = "10:11:12";
        res.MI_XYZ(1, 0, 0) = 1;
        res.MI_XYZ(1, 2, 3) = 1;
        for (int m = 0; m <= 2; ++m) {
            for (int j = 0; j <= 3; ++j)
                for (int k = 0; k <= 2; ++k)
                    res.MI_Lab(k, m, j) = 10 * j + k;
            for (int k = 0; k <= 2; ++k)
                res.MI_Lab_MC(k, m) = 40 + k;
            for (int n = 0; n <= 2; ++n)
                res.MI_DEvalue(m, n) = n + 0.5;
            res.MI_value(m) = 1.25;
            for (int j = 0; j <= 3; ++j)
                res.MI_CIIvalue(m, j) = 0.1 * j;
            for (int w = 0; w <= 35; ++w) {
                res.MI_spectrumMx(w, m, 0) = 0.5;
                res.MI_spectrumMx(w, m, 1) = 0.25;
            }
        }
        amb.AmbientPhotometric(0) = 512.3;
        amb.AmbientCCT[0] = 2857;
        amb.AmbientCRI[0] = 99;
        amb.AmbientCRIref[0] = "2857 K";
        const double w2[] = {109.85, 100, 35.58}, w10[] = {111.14, 100, 35.2};
        for (int c = 0; c <= 2; ++c) {
            GV::Ambient_XYZwhite2(0, c) = w2[c];
            GV::Ambient_XYZwhite10(0, c) = w10[c];
        }
        for (int w = 0; w <= 35; ++w)
            GV::AmbientSpectrum(0, w) = 1.0;
    }
    void TearDown() override { GV::resetForTests(); }

    mi::Results res;
    mi::Ambient amb;
    mi::ReportSnapshot s;
};

TEST_F(MiReportTest, BothSidesTwoConditionsAndAMeasuredAmbientNotSaved) {
    const QString section = [](int m) {
        return "\n\n" + kSep + "\n" + "ISO 13655 Measurement Condition: \t\"M" + QString::number(m) + "\"\n\n" +
               "Illuminant         \tRef_L* \tRef_a* \tRef_b* \tSam_L* \tSam_a* \tSam_b* \tDeltaE*/SMI\n"
               "Ref_D65           \t.00\t1.00\t2.00\t20.00\t21.00\t22.00\t.50\n"
               "Test_Amb-1           \t10.00\t11.00\t12.00\t30.00\t31.00\t32.00\t1.50\n"
               "Test_Amb-1-corr.     \t10.00\t11.00\t12.00\t40.00\t41.00\t42.00\t2.50\n\n"
               "CII (rel. to D65): \tRef_CII \tSam_CII \n"
               "Ref_D65           \t.00    \t.20\n"
               "Test_Amb-1           \t.10    \t.30\n\n"
               "MI (CIE15):     \t2.50\n"
               "MI (HunterLab): \t1.25";
    }(0);
    QString m2 = section;
    m2.replace("\"M0\"", "\"M2\"");
    const QString expected =
        "Metamerism Index (MI) Report\n\n"
        "Zelvarin Tessara Version: \t6.0.7 b407\n"
        "Date: \t2024-03-05\n"
        "Time: \t10:11:12\n"
        "Reference - Instrument: \t\"i1Pro 3\"\n"
        "Reference - Instrument S/N: \t\"1001\"\n"
        "Sample - From File: \t\"pair.txt\"\n"
        "Ambient Illuminant #1 - Instrument: \t\"i1Pro 3\"\n"
        "Ambient Illuminant #1 - Instrument S/N: \t\"1234567\"\n"
        "\n"
        "Standard Observer: \t\"10 deg. (CIE1964)\"\n"
        "CII (Color Inconstancy Index) Chromatic Adaptation Transform (CAT): \t\"CIECAT02\"\n"
        "CII color-difference formula: \t\"CIEDE2000\"\n"
        "CII reference illuminant: \t\"D65\"\n"
        "DeltaE*/SMI (Special Metamerism Index) formula: \t\"CIEDE2000\"\n"
        "MI (CIE15) method: \t\"CIE15:2004, Section 9.2.2.3\"\n"
        "MI (CIE15) color-difference formula: \t\"CIEDE2000\"\n"
        "MI (HunterLab): \t\"Computed from CIE L*a*b* values\"" +
        section + m2 + "\n\n" + kSep + "\n" +
        "REFERENCE and SAMPLE patches spectrums:\n\n"
        "Spectrum units: \t\"reflectance, 0 to 1\"\n"
        "NAME\t" + nmNames() + "\n" + row("Ref_M0", ".500000") + row("Ref_M2", ".500000") +
        row("Sam_M0", ".250000") + row("Sam_M2", ".250000") + "\n\n" + kSep + "\n" +
        "Ambient Illuminant #1 (Amb-1):\n\n"
        "File name: \t(not saved)\n"
        "Illum_lux\tCCT_K\tCRI\tCRI_Ref\t2deg_X \t 2deg_Y \t2deg_Z \t10deg_X \t10deg_Y \t10deg_Z \n"
        "512\t2857\t99\t2857 K\t109.850\t100.000\t35.5800\t111.140\t100.000\t35.2000\n\n"
        "Spectrum units: \t\"mW/nm/m2\"\n" +
        nmNames() + "\n" + row("", "1.000000").mid(1);
    const QString got = mi::MetamerismReport(s);
    EXPECT_EQ(got, expected);
    if (got != expected)
        for (int i = 0; i < std::min(got.size(), expected.size()); ++i)
            if (got[i] != expected[i]) {
                ADD_FAILURE() << "first difference at " << i << ": " << got.mid(i - 40, 80).toStdString();
                break;
            }
}

TEST_F(MiReportTest, ReferenceOnlyBradfordAndAnUnmeasuredCiiAmbientInOneCondition) {
    s.window.sidePresent = {true, false};
    s.window.illuminant = {"A", "F11"};
    s.window.ciiIlluminant = "Amb-2";
    s.window.formula = "CIE94 (2:2)";
    s.window.observer2 = true;
    s.window.m0Enabled = false;
    s.window.condition = 1;
    s.cat = "Bradford";
    s.inputFile = {"", ""};
    s.instrument = {"", ""};
    const QString expected =
        "Metamerism Index (MI) Report\n\n"
        "Zelvarin Tessara Version: \t6.0.7 b407\n"
        "Date: \t2024-03-05\n"
        "Time: \t10:11:12\n"
        "Reference - From File: \t\"\"\n"
        "Sample - From File: \t\"\"\n"
        "Ambient Illuminant #2 - From File: \t\"(Not loaded)\"\n"
        "\n"
        "Standard Observer: \t\"2 deg. (CIE1931)\"\n"
        "CII (Color Inconstancy Index) Chromatic Adaptation Transform (CAT): \t\"Bradford\"\n"
        "Warning: \t\"CIECAT02 is the recommended CAT for CII computation\"\n"
        "CII color-difference formula: \t\"CIE94(2:2)\"\n"
        "CII reference illuminant: \t\"Amb-2\"\n"
        "Warning: \t\"D65 is the recommended reference illuminant for CII computation\"\n"
        "DeltaE*/SMI (Special Metamerism Index) formula: \t\"CIE94(2:2)\"\n"
        "MI (CIE15) method: \t\"CIE15:2004, Section 9.2.2.3\"\n"
        "MI (CIE15) color-difference formula: \t\"CIE94(2:2)\"\n"
        "MI (HunterLab): \t\"Computed from CIE L*a*b* values\"\n\n" +
        kSep + "\n"
        "ISO 13655 Measurement Condition: \t\"M1\"\n\n"
        "Illuminant         \tRef_L* \tRef_a* \tRef_b* \tSam_L* \tSam_a* \tSam_b* \tDeltaE*/SMI\n"
        "Ref_A           \t.00\t1.00\t2.00\tN.A.   \tN.A.   \tN.A.   \tN.A.\n"
        "Test_F11           \t10.00\t11.00\t12.00\tN.A.   \tN.A.   \tN.A.   \tN.A.\n"
        "Test_F11-corr.     \t10.00\t11.00\t12.00\tN.A.   \tN.A.   \tN.A.   \tN.A.\n\n"
        "CII (rel. to Amb-2): \tRef_CII \tSam_CII \n"
        "Ref_A           \tN.A.        \tN.A.\n"
        "Test_F11           \tN.A.        \tN.A.\n\n"
        "MI (CIE15):     \tN.A.\n"
        "MI (HunterLab): \tN.A.\n\n" +
        kSep + "\n"
        "REFERENCE patch spectrum:\n\n"
        "Spectrum units: \t\"reflectance, 0 to 1\"\n"
        "NAME\t" + nmNames() + "\n" + row("Ref_M1", ".500000") + "\n\n" + kSep + "\n" +
        "Ambient Illuminant #2 (Amb-2):\n\n"
        "File name: \t(not saved)\n"
        "Illum_lux\tCCT_K\tCRI\tCRI_Ref\t2deg_X \t 2deg_Y \t2deg_Z \t10deg_X \t10deg_Y \t10deg_Z \n"
        "0\t0\t0\t\t.0000\t.0000\t.0000\t.0000\t.0000\t.0000\n\n"
        "Spectrum units: \t\"mW/nm/m2\"\n" +
        nmNames() + "\n" + row("", ".000000").mid(1);
    EXPECT_EQ(mi::MetamerismReport(s), expected);
}

TEST_F(MiReportTest, TheCiiBlockOverStateAndRowTest) {
    // Reference illuminant Amb-1 unmeasured and CII reference Amb-1: that row keeps its value.
    s.ambientLoaded = {false, false};
    s.window.illuminant = {"Amb-1", "D65"};
    s.window.ciiIlluminant = "Amb-1";
    struct Case {
        bool ref, sample;
        const char *refRow, *testRow;
    } cases[] = {
        {true, true, "Ref_Amb-1           \t.00    \t.20", "Test_D65           \tN.A.        \tN.A."},
        {true, false, "Ref_Amb-1           \t.00    \tN.A.", "Test_D65           \tN.A.        \tN.A."},
        {false, true, "Ref_Amb-1           \tN.A.    \t.20", "Test_D65           \tN.A.    \tN.A."},
    };
    for (const Case& c : cases) {
        s.window.sidePresent = {c.ref, c.sample};
        const QString t = mi::MetamerismReport(s);
        EXPECT_TRUE(t.contains("CII (rel. to Amb-1): \tRef_CII \tSam_CII \n" + QString(c.refRow) + "\n" + c.testRow +
                               "\n\nMI (CIE15):"))
            << c.ref << c.sample;
    }
    // Both ambients measured: every row has its values; an "E" reference is Ill-E in the heading.
    s.ambientLoaded = {true, true};
    s.window.sidePresent = {true, true};
    s.window.ciiIlluminant = "E";
    EXPECT_TRUE(mi::MetamerismReport(s).contains("CII (rel. to Ill-E): \tRef_CII \tSam_CII \n"
                                                 "Ref_Amb-1           \t.00    \t.20\n"
                                                 "Test_D65           \t.10    \t.30\n\n"));
}

TEST_F(MiReportTest, NoConditionGoesStraightToTheSpectraAndAnUnusedAmbientHasNoBlock) {
    for (int m = 0; m <= 2; ++m)
        for (int j = 0; j <= 3; ++j)
            res.MI_XYZ(1, m, j) = m == 1 ? std::nan("") : 0.0;
    s.window.illuminant = {"D65", "A"};
    s.window.sidePresent = {false, true};
    const QString t = mi::MetamerismReport(s);
    EXPECT_TRUE(t.contains("\"Computed from CIE L*a*b* values\"\n\n" + kSep + "\nSAMPLE patch spectrum:\n"));
    EXPECT_TRUE(t.endsWith("NAME\t" + nmNames() + "\n"));
    EXPECT_FALSE(t.contains("Ambient Illuminant"));
    EXPECT_EQ(mi::ReportedConditions(s.window), (std::array<bool, 3>{false, false, false}));
}

// ---- saving on the window -------------------------------------------------------------

// The save dialog as a test answers it, noting the key poll's mode meanwhile.
class PollDialogs : public framework::ScriptedFileDialogs {
public:
    explicit PollDialogs(Timer& poll) : poll_(poll) {}
    QString Choose(const framework::FileRequest& request) override {
        modes.push_back(poll_.RunMode());
        return ScriptedFileDialogs::Choose(request);
    }
    std::vector<Timer::Mode> modes;

private:
    Timer& poll_;
};

class MiReportSaveTest : public MiTest {
protected:
    void SetUp() override {
        MiTest::SetUp();
        io::ExportClock() = [] { return QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)); };
        host.poll.SetRunMode(Timer::Mode::Multiple);
    }
    void TearDown() override {
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        MiTest::TearDown();
    }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    static QByteArray read(const QString& p) { return test_support::ReadWholeFile(p); }
    PollDialogs dialogs{host.poll};
    platform::ScopedSeam<framework::FileDialogs> dialogScope{dialogs};
};

TEST_F(MiReportSaveTest, NoDataIsToldAndNoDialogOpens) {
    tools::MI& w = mi();
    w.Export().Push();
    EXPECT_EQ(prompt.texts(), QStringList({"There is no data to export!\nPlease acquire at least one data set."}));
    EXPECT_TRUE(dialogs.requests.empty());
}

TEST_F(MiReportSaveTest, TheReportIsSavedWithCrLfAndTheKeyPollGetsItsModeBack) {
    tools::MI& w = mi();
    seed(0, Tcs(1));
    seed(1, Tcs(2));
    const QString p = path("report.txt");
    dialogs.answers.push_back(p);
    w.Export().Push();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].suggestedName, "Metamerism_Report");
    EXPECT_EQ(dialogs.requests[0].types.at(0).name, "text");
    EXPECT_EQ(dialogs.modes, std::vector<Timer::Mode>{Timer::Mode::Off});
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
    const QByteArray bytes = read(p);
    EXPECT_TRUE(prompt.texts().isEmpty()) << "nothing told once the write has ended";
    EXPECT_TRUE(bytes.startsWith("Metamerism Index (MI) Report\r\n\r\nZelvarin Tessara Version: \t6.0.7 b407\r\n"
                                 "Date: \t2024-03-05\r\nTime: \t"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    EXPECT_EQ(QString::fromUtf8(bytes).replace("\r\n", "\n"), w.reportText());
    EXPECT_TRUE(bytes.contains("ISO 13655 Measurement Condition: \t\"M0\""));
    EXPECT_TRUE(bytes.contains("ISO 13655 Measurement Condition: \t\"M2\""));

    // Cancel: nothing said; a folder that is not there: EM-34, no file.
    w.Export().Push();
    EXPECT_TRUE(prompt.texts().isEmpty());
    dialogs.answers.push_back(path("gone/report.txt"));
    w.Export().Push();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains("\n(EM-34) The < report.txt > file"));
    EXPECT_FALSE(QFile::exists(path("gone/report.txt")));
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
}

TEST_F(MiReportSaveTest, AFailureWhileBuildingIsEm39BeforeAnyDialog) {
    tools::MI& w = mi();
    seed(0, Tcs(1));
    w.results.MI_CIIvalue = mi::A2(0, 0);  // a table the report cannot read
    dialogs.answers.push_back(path("report.txt"));
    w.Export().Push();
    EXPECT_EQ(prompt.texts(), QStringList({"(EM-39) An unknown Exception error occured when saving the file.\n"
                                           "Please contact Zelvarin for help."}));
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_FALSE(QFile::exists(path("report.txt")));
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
}

}  // namespace
}  // namespace mi_test
