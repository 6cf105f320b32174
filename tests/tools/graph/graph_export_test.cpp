// "Save to file..." of the Graph window: the refusal without a sample, the
// file written whole with CR LF and read back, the key poll at rest while
// the save dialog is up, and a target that cannot be written.

#include "graph_fixture.h"

#include "framework/file_dialogs.h"
#include "io/export/export_clock.h"
#include "io/import/measurement_import.h"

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
    dialogs.answers.push_back(path("graph.txt"));
    prompt.shown.clear();
    w.Export().Push();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].suggestedName, "Graph_Data");
    EXPECT_EQ(dialogs.modes, std::vector<Timer::Mode>({Timer::Mode::Off}));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(texts().isEmpty());
    QFile f(path("graph.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("CGATS.17\r\nORIGINATOR\t\"Zelvarin Tessara, version 6.0.7 b407\"\r\n"));
    EXPECT_TRUE(bytes.contains("CREATED \t\"2025-02-03\"  # Time: "));
    EXPECT_TRUE(bytes.contains("\r\nNUMBER_OF_SETS\t2\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n2\t\"room_light\"\t"));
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
    EXPECT_TRUE(texts()[0].startsWith("(EM-34) The < graph.txt > file may be opened in another program"));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

}  // namespace

}  // namespace graph_test
