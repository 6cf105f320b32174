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
    EXPECT_TRUE(texts()[0].contains("\n(EM-34) The < graph.txt > file may be opened in another program"));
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

}  // namespace

}  // namespace graph_test
