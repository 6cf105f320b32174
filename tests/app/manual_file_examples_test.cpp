// The worked examples of the windows that take no typed values, done as
// their chapters say: the program started with
// "--simulate-instruments=FILE" on the example file the chapter names, the
// simulated i1Pro 2 chosen in the main window's instrument list, the
// window's buttons pressed in the chapter's order (every prompt answered),
// and the figures each step prints in bold read from the window's boxes.

#include "manual_fixture.h"

#include "app/simulate_instruments_option.h"
#include "instruments/process_list.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tools/density/density_window.h"
#include "tools/graph/graph_window.h"
#include "tools/iso3664/iso_window.h"
#include "tools/iso3664/report_layouts/iso_report_full.h"
#include "tools/iso3664/reports/iso_print_full.h"
#include "tools/iso3664/reports/iso_report_cells.h"
#include "tools/iso3664/text_report/iso_text_report.h"
#include "tools/whiteness/whiteness_window.h"

namespace {

using Sim = platform::instrument_libs::SimulatedInstruments;
using platform::instrument_libs::SimDevice;

using manual_test::ChapterSection;
using manual_test::Joined;
using manual_test::StepFigures;

// The example file a section names, "examples/NAME", as the build installs
// it beside the program.
QString namedExample(const QString& section) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(examples/([\w.-]+\.txt))")).match(section);
    return m.hasMatch() ? QDir(QStringLiteral(TESSARA_HELP_EXAMPLES)).filePath(m.captured(1)) : QString();
}

class ManualFileExample : public manual_test::ManualProgramTest {
protected:
    void SetUp() override {
        ManualProgramTest::SetUp();
        // The devices "--simulate-instruments" binds, with the built-in
        // readings unless a file gives others.
        sim.setProgramFolder(fromBuild_->ProgramFolder());
        sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
        sim.attach(Sim::kI1Pro364, SimDevice::i1Pro3Plus()).fitsHeadForMode = true;
        sim.attach(Sim::kI1d3, SimDevice::i1DisplayPro());
        sim.attach(Sim::kSpyder5, SimDevice::spyder5());
        sim.attach(Sim::kSpyderX, SimDevice::spyderX());
        sim.attach(Sim::kDorAve, SimDevice::eyeOneDisplay2());
        sim.attach(Sim::kDorAve, SimDevice::i1ProDorAve());
        sim.useReadings(platform::instrument_libs::SimReadingTurn::builtIn());
    }
    // The program as "--simulate-instruments=FILE" starts it (with no file,
    // as "--simulate-instruments" does), with the simulated i1Pro 2 chosen
    // in the instrument list.
    void startWith(const QString& file) {
        if (!file.isNull()) {
            ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString() << " is not installed beside the program";
            QString refusal;
            const auto turn = app::ReadingsFromFile(file, refusal);
            ASSERT_TRUE(turn) << refusal.toStdString();
            sim.useReadings(turn);
        }
        top().Show();
        settle();
        const qsizetype row = top().InstrumentMenuList.indexOf(QStringLiteral("i1Pro / i1Pro 2 (XRGA)"));
        ASSERT_GE(row, 0);
        top().InstrumentList().SetListIndex(static_cast<int>(row));
        top().InstrumentList_Change();
        settle();
    }

    instruments::ScopedFakeProcesses processes;
    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    Sim sim{Sim::Scatter::On};
    platform::instrument_libs::ScopedLibraryBackend backend{sim};
};

TEST_F(ManualFileExample, WhitenessSheetOnBlackOnWhiteAndThroughTheFilter) {
    const QString example = ChapterSection(QStringLiteral("29-whiteness.md"), QStringLiteral("## Worked example"));
    ASSERT_FALSE(example.isEmpty());
    startWith(namedExample(example));
    ASSERT_EQ(GV::InstrumentNameInternal, "i1Pro2");
    auto& w = dynamic_cast<tools::Whiteness&>(tool("Whiteness"));
    w.Show();
    settle();
    ASSERT_TRUE(w.WhFilterButton(0).Value()) << "an external UV filter at the first run";
    ASSERT_EQ(w.WhiteFormSel().Text(), "CIE-GANZ 82");
    w.Wh_getData(0).Push();  // Paper on Bk
    settle();
    EXPECT_EQ(Joined({w.WhData(0).Text()}), Joined(StepFigures(example, 1)));
    EXPECT_TRUE(example.contains(QStringLiteral("\"") + w.WhMsgText(2).Text() + QStringLiteral("\"")))
        << w.WhMsgText(2).Text().toStdString();
    w.Wh_getData(1).Push();  // Paper on Wh
    settle();
    EXPECT_EQ(Joined({w.WhData(5).Text(), w.WhData(7).Text(), w.WhData(3).Text(), w.WhData(4).Text()}),
              Joined(StepFigures(example, 2)));
    w.Wh_getData(2).Push();  // Paper w/filter
    settle();
    EXPECT_EQ(Joined({w.WhData(6).Text(), w.WhData(8).Text()}), Joined(StepFigures(example, 3)));
    // The prompts came as the chapter says: the calibration, then where to place the instrument.
    ASSERT_FALSE(prompt_.texts().isEmpty());
    EXPECT_TRUE(prompt_.texts().first().startsWith(QStringLiteral("REFLECTANCE CALIBRATION"))) << Joined(prompt_.texts());
}

// The ISO 3664+ chapter's three lights are the first three ambient readings
// of the built-in set (A, D50, D65), each at the centre position: the first
// tested as P1, the others as P2. Every cell of the chapter's table is the
// window's read-out and verdict.
TEST_F(ManualFileExample, IsoThreeLightsOfTheBuiltInReadings) {
    const QString example = ChapterSection(QStringLiteral("26-iso3664.md"), QStringLiteral("## Worked example"));
    ASSERT_FALSE(example.isEmpty());
    std::vector<QStringList> rows;
    for (const QString& line : example.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("| ")))
            rows.push_back(line.mid(2, line.size() - 4).split(QStringLiteral(" | ")));
    ASSERT_GE(rows.size(), 8u);
    startWith(QString());
    auto& w = dynamic_cast<tools::ISO3664&>(tool("ISO3664"));
    w.Show();
    settle();
    const auto row = [&rows](const char* name) -> const QStringList& {
        for (const QStringList& r : rows)
            if (r[0].startsWith(QLatin1String(name)))
                return r;
        static const QStringList none;
        ADD_FAILURE() << "no row " << name;
        return none;
    };
    for (int light = 0; light < 3; ++light) {
        SCOPED_TRACE(rows[0].value(light + 1).toStdString());
        // "..., test P1" in the heading chooses the test.
        w.ISO_testSel().SetListIndex(rows[0].value(light + 1).endsWith(QLatin1String("P1")) ? 0 : 1);
        settle();
        w.ISO_getData().Push();
        settle();
        const auto verdict = [&w](int box, int pf) { return w.ISOdataBox(box).Text() + " - " + w.ISO_PF(pf).Text(); };
        const auto cell = [&](const char* name) { return row(name).value(light + 1); };
        EXPECT_EQ(verdict(0, 0), cell("Brightness"));
        EXPECT_EQ(w.ISOdataBox(1).Text(), cell("Meas. Temp."));
        EXPECT_EQ(verdict(2, 1), cell("Meas. offset"));
        EXPECT_EQ(verdict(3, 2), cell("CRI"));
        EXPECT_EQ(verdict(5, 3), cell("MI").replace(QStringLiteral(" ("), QStringLiteral("  (")));
        QStringList si;
        for (int r = 0; r < w.ISO_CRI_list().RowCount(); ++r)
            si << w.ISO_CRI_list().Cell(r, 1);
        const QString listed = cell("Special indices");
        EXPECT_EQ(listed == QLatin1String("all 100") ? QStringList(8, QStringLiteral("100")).join(", ") : listed,
                  si.join(QStringLiteral(", ")));
        EXPECT_TRUE(cell("Uniformity").startsWith(w.ISOunifText(0).Text())) << w.ISOunifText(0).Text().toStdString();
    }
    // The chapter quotes the uniformity goal as the window, the printed
    // report and the text report state it, with the rounding of its limits.
    QString chapter = ChapterSection(QStringLiteral("26-iso3664.md"), QStringLiteral("## Choosing the test")) +
                      ChapterSection(QStringLiteral("26-iso3664.md"), QStringLiteral("## The result groups"));
    chapter.replace(QRegularExpression(QStringLiteral(R"(\s+)")), QStringLiteral(" "));
    tools::ISO3664reportFull report;
    iso::ReportCells cells(report);
    iso::FillFullReport(report, cells, w.fullReportSnapshot());
    const QString text = iso::export_BU_P1P2T1(w.textReportSnapshot());
    const qsizetype tested = text.indexOf(QStringLiteral("Tested: \t"));
    ASSERT_GE(tested, 0) << text.toStdString();
    for (const QString& quoted :
         {w.ISOspecText(6).Text(), w.ISOspecText(6).HelpTag(),
          report.Item<framework::report::ReportLabel>(QStringLiteral("BrightUnifNote1")).Text,
          text.mid(tested + 9, text.indexOf(QLatin1Char('\n'), tested) - tested - 9)})
        EXPECT_TRUE(chapter.contains(QStringLiteral("\"") + quoted + QStringLiteral("\""))) << quoted.toStdString();
}

// The Density chapter's press sheet: the paper measured for the white base
// "Paper", then each type's Get buttons pressed in the chapter's order, every
// reading the next spectrum of the example file. The figures are the list's
// cells and the results fields as the window fills them.
TEST_F(ManualFileExample, DensityPressSheetTypeByType) {
    const QString example = ChapterSection(QStringLiteral("23-density.md"), QStringLiteral("## Worked example"));
    ASSERT_FALSE(example.isEmpty());
    startWith(namedExample(example));
    auto& w = dynamic_cast<tools::Density&>(tool("Density"));
    w.Show();
    settle();
    // The first run's choices the chapter names.
    ASSERT_EQ(w.D_TestSel().Text(), "Reflection Density");
    ASSERT_EQ(w.densitySelect().Text(), "Status T");
    ASSERT_TRUE(w.MeasCondButton(2).Value()) << "M2";
    const auto get = [&w](const char* caption) {
        for (int i = 0; i < 3; ++i)
            if (w.densityGet(i).Visible() && w.densityGet(i).Caption() == QLatin1String(caption)) {
                w.densityGet(i).Push();
                settle();
                return;
            }
        ADD_FAILURE() << "no button " << caption;
    };
    const auto type = [&w](int row) {
        w.D_TestSel().SetListIndex(row);
        settle();
    };
    const auto cell = [&w](int row, int column) { return w.D_listbox().Cell(row, column); };
    const auto field = [&w](int i) { return w.densityData(i).Text(); };

    w.D_WBASEsel(1).SetValue(true);  // white base Paper
    settle();
    w.densityPaperGet().Push();
    settle();
    EXPECT_EQ(Joined({cell(0, 1)}), Joined(StepFigures(example, 1)));

    get("Get D");
    EXPECT_EQ(Joined({cell(0, 2), cell(1, 2), cell(2, 2), cell(3, 2), cell(0, 3)}), Joined(StepFigures(example, 2)));

    type(1);  // Dot / Tone, Murray-Davies
    ASSERT_EQ(w.D_EqSel().Text(), "Murray-Davies");
    get("Get Ds");
    get("Get Dt");
    const QString murrayDavies = cell(0, 4);
    w.D_EqSel().SetListIndex(1);  // Yule-Nielson, n 1.70
    settle();
    EXPECT_EQ(Joined({cell(0, 2), cell(0, 3), murrayDavies, w.D_nFactorIN().Text(), cell(0, 4)}),
              Joined(StepFigures(example, 3)));

    type(3);  // Print Contrast, which keeps its own white base
    ASSERT_TRUE(w.D_WBASEsel(0).Value());
    w.D_WBASEsel(1).SetValue(true);
    settle();
    get("Get Ds");
    get("Get Dt");
    EXPECT_EQ(Joined({cell(0, 2), cell(0, 3), cell(0, 4)}), Joined(StepFigures(example, 4)));

    type(2);  // Apparent Trap, Preucil
    get("Get D1");
    get("Get D2");
    get("Get OP");
    // The list's columns: over-print, second ink, first ink.
    EXPECT_EQ(Joined({cell(2, 4), cell(2, 3), cell(2, 2), field(0)}), Joined(StepFigures(example, 5)));
    EXPECT_TRUE(example.contains(QStringLiteral("\"") + field(1) + QStringLiteral("\""))) << field(1).toStdString();

    type(4);  // Hue-Grayness-Saturation, on the paper too
    ASSERT_TRUE(w.D_WBASEsel(0).Value());
    w.D_WBASEsel(1).SetValue(true);
    settle();
    get("Get D");
    EXPECT_EQ(Joined({cell(0, 2), cell(1, 2), cell(2, 2), field(0), field(2), field(3)}),
              Joined(StepFigures(example, 6)));
    EXPECT_TRUE(example.contains(QStringLiteral("\"") + field(1) + QStringLiteral("\""))) << field(1).toStdString();
}

// The Graph chapter's card and room light, measured into S1 and S2 in the
// modes the chapter sets; the read-out under the pointer, the summaries when
// it leaves and the Math graph's of the two operations the chapter clicks,
// each as the chapter quotes it (the lines of a read-out joined by " / ").
TEST_F(ManualFileExample, GraphCardAndRoomLight) {
    const QString example = ChapterSection(QStringLiteral("25-graph.md"), QStringLiteral("## Worked example"));
    ASSERT_FALSE(example.isEmpty());
    startWith(namedExample(example));
    auto& w = dynamic_cast<tools::Graph&>(tool("Graph"));
    w.Show();
    settle();
    const auto mode = [&w](const char* m) {
        int row = w.Graph_modeSel().ListCount() - 1;
        while (row >= 0 && w.Graph_modeSel().List(row) != QLatin1String(m))
            --row;
        ASSERT_GE(row, 0) << m;
        w.Graph_modeSel().SetListIndex(row);
        settle();
    };
    const auto quoted = [&example](const QString& text) {
        QString q = text;
        q.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
        EXPECT_TRUE(example.contains(QLatin1Char('"') + q + QLatin1Char('"'))) << q.toStdString();
    };
    const int at550 = 38 + 190;  // the pointer's x at 550 nm

    mode("Reflectance");
    w.GraphGetData(0).Push();
    settle();
    w.spCan_MouseMove(at550, 5);
    const QString absolute = w.GraphText(4).Text();
    quoted(absolute);
    w.GraphScale(1).SetValue(true);  // Nor.
    w.spCan_MouseMove(at550, 5);
    quoted(w.GraphText(4).Text());
    EXPECT_EQ(Joined({absolute.section(QStringLiteral("\r\n"), 1), w.GraphText(4).Text().section(QStringLiteral("\r\n"), 1)}),
              Joined(StepFigures(example, 1)));

    mode("Ambient");
    w.GraphGetData(1).Push();
    settle();
    w.spCan_MouseExit();
    quoted(w.GraphText(5).Text());

    w.graphMath(1).SetValue(true);  // Multiply: (S1 x S2)
    settle();
    quoted(w.GraphText(9).Text());

    ASSERT_EQ(w.Graph_vsSel().Text(), "Auto");
    w.graphMath(7).SetValue(true);  // S2 vs Illum.
    settle();
    w.mathCan_MouseExit();
    quoted(w.GraphText(9).Text());
    quoted(w.GraphText(10).Text());
    quoted(w.GraphData(5).Text());
}
}  // namespace
