// "Save to file..." of the Graph window: the refusal without a sample, the
// file written whole with CR LF and read back (the math result's reference
// set too), the same bytes under a decimal comma, the key poll at rest while
// the save dialog and the messages are up, a target that cannot be written
// and a write that fails.

#include "graph_fixture.h"

#include "colour/text_format.h"
#include "framework/file_dialogs.h"
#include "io/export/export_clock.h"
#include "io/import/measurement_import.h"
#include "tests/framework/file_size_limit.h"
#include "tools/graph/graph_rules.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace graph_test {

namespace {

// The save dialog, noting the key poll's mode while it is up.
class PollNotingDialogs : public framework::ScriptedFileDialogs {
public:
    explicit PollNotingDialogs(Timer& poll) : poll_(poll) {}
    QString Choose(const framework::FileRequest& request) override {
        modes.push_back(poll_.RunMode());
        return ScriptedFileDialogs::Choose(request);
    }
    std::vector<Timer::Mode> modes;

private:
    Timer& poll_;
};

class GraphExportTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        io::ExportClock() = [] { return QDateTime(QDate(2025, 2, 3), QTime(9, 5, 7)); };
    }
    void TearDown() override {
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        GraphTest::TearDown();
    }
    QString path(const char* name) const { return dir.path() + "/" + name; }

    PollNotingDialogs dialogs{host.poll};
    platform::ScopedSeam<framework::FileDialogs> dialogScope{dialogs};
};

TEST_F(GraphExportTest, RefusesWithoutASample) {
    graph().Export().Push();
    EXPECT_EQ(texts(), QStringList({"There is no data to export!\nPlease acquire at least one sample."}));
    EXPECT_TRUE(dialogs.requests.empty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(GraphExportTest, WritesTheFileWholeAndItReadsBack) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    take(1, 1, Flat(1.0));
    w.GraphSampleName(1).SetText("room light");
    framework::DialogFolder().clear();
    dialogs.answers.push_back(path("graph.txt"));
    prompt.shown.clear();
    w.Export().Push();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].initialFolder, paths.paths().DocumentsFolder()) << "not the start folder";
    EXPECT_EQ(dialogs.requests[0].suggestedName, "Graph_Data");
    EXPECT_EQ(dialogs.modes, std::vector<Timer::Mode>({Timer::Mode::Off}));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(texts().isEmpty()) << "nothing told once the write has ended";
    QFile f(path("graph.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("CGATS.17\r\nORIGINATOR\t\"Zelvarin Tessara, version 6.0.7 b407\"\r\n"));
    EXPECT_TRUE(bytes.contains("CREATED \t\"2025-02-03\"  # Time: "));
    EXPECT_TRUE(bytes.contains("\r\nNUMBER_OF_SETS\t2\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n2\t\"room light\"\t"));
    EXPECT_TRUE(bytes.endsWith("\r\nEND_DATA\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n"));
    ASSERT_TRUE(GV::OpenCGATS_Custom(QString::fromUtf8(bytes), "graph.txt", 0, {"spectrum"}, false));
    EXPECT_EQ(GV::Sample_NameArray(1), "room light");
    EXPECT_NEAR(GV::Sample_spectrumArray(0, 1), 1.0, 1e-9);
}

TEST_F(GraphExportTest, CancelWritesNothingAndAnUnwritableTargetIsKept) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    prompt.shown.clear();
    w.Export().Push();  // cancelled
    EXPECT_TRUE(texts().isEmpty());
    dialogs.answers.push_back(path("missing/graph.txt"));
    w.Export().Push();
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts()[0], "No such file or directory\n(EM-34) The < graph.txt > file cannot be made: its folder does not "
                          "exist.\nThe data was NOT saved!");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(GraphExportTest, AWriteThatFailsKeepsTheOldFile) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    const QString p = path("old.txt");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    dialogs.answers.push_back(p);
    prompt.shown.clear();
    prompt.modes.clear();
    {
        const FileSizeLimit limit(256);
        w.Export().Push();
        framework::SaveQueue::FinishAll();  // the write meets the limit behind the windows
    }
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts()[0], "File too large\n(EM-35) The < old.txt > file could not be written.\nThe data was NOT saved!");
    EXPECT_EQ(prompt.modes, std::vector<Timer::Mode>({Timer::Mode::Off})) << "the poll rests while it shows";
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"old.txt"}));
}

TEST_F(GraphExportTest, TheReferenceSetAndTheSameBytesUnderADecimalComma) {
    tools::Graph& w = graph();
    // An ambient daylight of 5600 K at 750 lux against its "Auto" reference.
    tools::graph::PlanckD(5600, "Auto");
    std::array<double, 36> light{};
    for (int k = 0; k < 36; ++k)
        light[static_cast<size_t>(k)] = 750 * GV::spectrumVector(k);
    take(0, 1, light);
    w.graphMath(6).SetValue(true);
    ASSERT_EQ(w.GraphData(5).Text(), "D56");
    dialogs.answers.push_back(path("dot.txt"));
    w.Export().Push();
    {
        text::ScopedDecimalSeparator comma(QLatin1Char(','));
        dialogs.answers.push_back(path("comma.txt"));
        w.Export().Push();
    }
    framework::SaveQueue::FinishAll();  // the files as the user opens them once written
    QFile dot(path("dot.txt")), comma(path("comma.txt"));
    ASSERT_TRUE(dot.open(QIODevice::ReadOnly) && comma.open(QIODevice::ReadOnly));
    const QByteArray bytes = dot.readAll();
    EXPECT_EQ(comma.readAll(), bytes);
    EXPECT_TRUE(bytes.contains("\r\nNUMBER_OF_SETS\t2\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n2\t\"D56-Ref_for_S1\"\t"));
    ASSERT_TRUE(GV::OpenCGATS_Custom(QString::fromUtf8(bytes), "dot.txt", 0, {"spectrum"}, false));
    EXPECT_EQ(GV::Sample_NameArray(1), "D56-Ref for S1");
    for (int k = 0; k < 36; ++k)
        EXPECT_NEAR(GV::Sample_spectrumArray(k, 1), w.GraphSpectrum[3][static_cast<size_t>(k)], 5e-5) << k;
}

// Every one of the eight math radios, as the user selects it with two
// ambient lights measured (an ambient light and a reflectance for the
// product, which takes one of each): the file names the math set (its name line, its
// source with the units of a light, its row) and holds its spectrum (the
// math result, or the reference illuminant of a "vs Illum." radio), and
// "No operation" writes no math set at all.
TEST_F(GraphExportTest, EveryMathOperationIsRecordedInTheFile) {
    tools::Graph& w = graph();
    std::array<double, 36> light{}, reflectance{};
    for (size_t k = 0; k < 36; ++k) {
        light[k] = 100 + 10 * static_cast<double>(k);
        reflectance[k] = 0.1 + 0.01 * static_cast<double>(k);
    }
    take(0, 1, Flat(400));
    const struct {
        int radio;
        int secondMode;  // what S2 holds: 1 an ambient light, 2 a reflectance
        const char* caption;
        const char* label;   // of the name line; empty: no math set
        const char* name;    // the math row's name; "-Ref_for_Sn" follows the reference
        const char* source;  // the source's name; "REF: " is followed by the reference
    } cases[] = {
        {0, 1, "No operation", "", "", ""},
        {1, 2, "Multiply: (S1 x S2)", "# Spectrum Math (SM) name: ", "S1_times_S2", "SM: S1_times_S2"},
        {2, 1, "Add: (S1 + S2)", "# Spectrum Math (SM) name: ", "S1_plus_S2", "SM: S1_plus_S2"},
        {3, 1, "Avg.: (S1 + S2) / 2", "# Spectrum Math (SM) name: ", "S1_and_S2_Avg", "SM: S1_and_S2_Avg"},
        {4, 1, "Subtract: (S1 - S2)", "# Spectrum Math (SM) name: ", "S1_minus_S2", "SM: S1_minus_S2"},
        {5, 1, "Subtract: (S2 - S1)", "# Spectrum Math (SM) name: ", "S2_minus_S1", "SM: S2_minus_S1"},
        {6, 2, "S1 vs Illum.", "# Reference Illuminant (REF) name: ", "-Ref_for_S1", "REF: "},
        {7, 1, "S2 vs Illum.", "# Reference Illuminant (REF) name: ", "-Ref_for_S2", "REF: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        take(1, c.secondMode, c.secondMode == 2 ? reflectance : light);
        framework::RadioButton& radio = w.graphMath(c.radio);
        ASSERT_EQ(radio.Caption(), c.caption);
        ASSERT_TRUE(radio.Enabled());
        radio.SetValue(true);
        const bool math = *c.label != 0;
        const bool reference = c.radio >= 6;
        const QString ref = w.GraphData(5).Text();
        const QString name = reference ? ref + c.name : QString::fromLatin1(c.name);
        const QString source = reference ? c.source + ref : QString::fromLatin1(c.source);
        const QString file = path("math.txt");
        QFile::remove(file);
        dialogs.answers.push_back(file);
        w.Export().Push();
        ASSERT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_EQ(text.contains("\r\nNUMBER_OF_SETS\t3\r\n"), math);
        EXPECT_EQ(text.contains("\r\nNUMBER_OF_SETS\t2\r\n"), !math);
        EXPECT_EQ(text.contains("Math (SM) name: ") || text.contains("(REF) name: "), math);
        EXPECT_EQ(text.contains("SM: ") || text.contains("REF: "), math);
        if (math) {
            EXPECT_TRUE(text.contains("\r\n" + QString::fromLatin1(c.label) + "\t\"" + name + "\"\r\n"))
                << text.toStdString();
            const QRegularExpression line("\r\nMEASUREMENT_SOURCE\t[^\r\n]*; " + QRegularExpression::escape(source) +
                                          "\tUnits=mW/nm/m2\tIlluminance=[0-9.]+_lux\"\r\n");
            EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
            EXPECT_TRUE(text.contains("\r\n3\t\"" + name + "\"\t")) << text.toStdString();
        }
        ASSERT_TRUE(GV::OpenCGATS_Custom(text, "math.txt", 0, {"spectrum"}, false));
        ASSERT_EQ(GV::Sample_spectrumArray.extent(1), math ? 3 : 2);
        if (!math)
            continue;
        EXPECT_EQ(GV::Sample_NameArray(2), QString(name).replace(u'_', u' ')) << "read back with blanks";
        const auto& spectrum = w.GraphSpectrum[reference ? 3 : 2];
        for (int k = 0; k < 36; ++k)
            EXPECT_NEAR(GV::Sample_spectrumArray(k, 2), std::max(0.0, spectrum[static_cast<size_t>(k)]), 5e-5) << k;
    }
}

}  // namespace

}  // namespace graph_test
