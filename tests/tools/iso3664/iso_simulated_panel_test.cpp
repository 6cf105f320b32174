// The certificates of the built-in simulated display: the 3x3 and 5x5 monitor
// series run as a user runs them ("Take all", the white point on "This
// display", one instrument key per cell), in white, grey and dark grey, then
// exported; each cell's figure and mark and each overall verdict as worked
// out from the panel's map (tests/support/simulated_panel.h).

#include "tests/tools/iso3664/iso_fixture.h"

#include "colour/text_format.h"
#include "framework/file_dialogs.h"
#include "instruments/driver_host.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/simulator_binding.h"
#include "instruments/white_cal_patch.h"
#include "instruments/white_point_location.h"
#include "io/export/export_clock.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tests/support/simulated_panel.h"
#include "tools/iso3664/iso_take_five.h"

#include <QKeyEvent>

#include <cmath>

namespace iso_test {
namespace {

using platform::instrument_libs::SimDevice;
using Sim = platform::instrument_libs::SimulatedInstruments;

// The series target's patch centre of every cell, as fractions of the
// screen, is the place the simulator reads and the place the tests' own
// table of the grids gives.
TEST(IsoSimulatedPanel, TheDisplayIsReadWhereTheSeriesTargetShowsEachCell) {
    const int w = 1920, h = 1080, size = iso::PatchSize(w);
    for (const int cells : {9, 25})
        for (int p = 0; p < cells; ++p) {
            const iso::TargetPlace t = iso::TakeFiveTarget(p, cells, w, h, size);
            const double x = (t.left + size / 2.0) / w, y = (t.top + size / 2.0) / h;
            const platform::instrument_libs::SimScreenPlace read =
                platform::instrument_libs::DisplayPlace({0, cells, p});
            EXPECT_NEAR(read.x, x, 1.0 / w) << cells << " cells, position " << p;
            EXPECT_NEAR(read.y, y, 1.0 / h) << cells << " cells, position " << p;
            const panel_test::Place own = panel_test::CellCentre(cells, p);
            EXPECT_NEAR(own.x, x, 1.0 / w) << cells << " cells, position " << p;
            EXPECT_NEAR(own.y, y, 1.0 / h) << cells << " cells, position " << p;
        }
}

class IsoPanelTest : public IsoTest {
protected:
    void SetUp() override {
        IsoTest::SetUp();
        io::ExportClock() = [] { return QDateTime(QDate(2026, 12, 19), QTime(9, 5, 7)); };
        sim.setProgramFolder(paths.paths().ProgramFolder());
        sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
        GV::PrefInstrument = QStringLiteral("i1Pro / i1Pro 2 (XRGA)");
        QString message;
        ASSERT_TRUE(GV::i1Pro2_checkDevice(message)) << message.toStdString();
        sim.useReadings(turn);
        instruments::ConnectSimulatorToDisplay(sim);
        iso().updateFlags();
        iso().Show();
        test(3);
    }
    void TearDown() override {
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        IsoTest::TearDown();
    }

    // One "Take all" series of `tone` over the grid of `cells`.
    void series(int cells, int tone) {
        SCOPED_TRACE(testing::Message() << cells << " cells, tone " << tone);
        tools::ISO3664& w = iso();
        w.ISO_gridSel(cells == 9 ? 0 : 1).SetValue(true);
        (cells == 9 ? w.MonitorBU_ToneSel(tone) : w.ColorTone_ToneSel(tone)).SetValue(true);
        GV::InstrumentCalRequired = true;
        modal.steps.push_back([](framework::WindowCore& d) {
            dynamic_cast<instruments::WhitePointLocation&>(d).LeftDisplayButton().Push();
        });
        modal.steps.push_back([](framework::WindowCore& d) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(dynamic_cast<instruments::WhiteCalPatch&>(d).Self(), &key);
        });
        w.ISO_TakeALL(cells == 9 ? 1 : 2).Push();
        ASSERT_EQ(w.ISO_TFmode, 2) << texts().join("|").toStdString();
        EXPECT_NEAR(sim.device(Sim::kI1Pro64).last.xyz[1], 160.0, 1.0) << "the white point: the white centre";
        for (int p = 0; p < cells; ++p) {
            sim.pressKey(Sim::kI1Pro64);
            w.TimerTakeAll().Fire();  // "Yes" at the end question
        }
        ASSERT_EQ(w.ISO_TFmode, 0);
    }

    // The exported report of the grid of `cells`, with "\n" line ends.
    QString report(int cells) {
        iso().ISO_gridSel(cells == 9 ? 0 : 1).SetValue(true);
        const QString path = dir.filePath(QStringLiteral("report%1.txt").arg(cells));
        dialogs.answers.push_back(path);
        iso().Export().Push();
        framework::SaveQueue::FinishAll();  // the report as the user opens it once written
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << texts().join("|").toStdString();
        return QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    Sim sim{Sim::Scatter::Off};
    platform::instrument_libs::ScopedLibraryBackend backend{sim};
    std::shared_ptr<platform::instrument_libs::SimReadingTurn> turn =
        platform::instrument_libs::SimReadingTurn::builtIn();
    instruments::WindowDriverHost windows;
    platform::ScopedSeam<instruments::DriverHost> realDialogs{windows};
    framework::ScopedScriptedFileDialogs dialogs;
    text::ScopedDecimalSeparator point{QLatin1Char('.')};
};

// With the instrument's scatter, the display reads the patch the window
// shows: a 5x5 "White" series after a 3x3 one reads white in every cell, a
// cell read again reads the same within the scatter and in the tone now
// chosen, and a booth test after the display's calibration reads a light.
TEST_F(IsoPanelTest, TheDisplayReadsTheToneAndCellTheWindowShows) {
    sim.setScatter(true);
    tools::ISO3664& w = iso();
    for (const int cells : {9, 25}) {
        series(cells, 0);
        for (int p = 0; p < cells; ++p) {
            const double y = cells == 9 ? w.ISO3x3_Bright(0, p) : w.ISO5x5_Bright(0, p);
            EXPECT_NEAR(y, 160.0 * panel_test::Level(cells, p, 0), 1.0) << cells << " cells, position " << p;
        }
    }
    const double before = w.ISO5x5_Bright(0, 7);
    const double scatter = 6.0 * Sim::kLevelScatter * before;
    w.ColorTone_Canvas_MouseUp(56 + 10, 53 + 10);  // row 2, column 2
    ASSERT_EQ(w.currentPosition(), 7);
    GV::InstrumentCalRequired = false;
    w.Calibrate().Push();
    w.ISO_getData().Push();
    EXPECT_NEAR(w.ISO5x5_Bright(0, 7), before, scatter);
    EXPECT_NE(w.ISO5x5_Bright(0, 7), before);
    w.ColorTone_ToneSel(1).SetValue(true);
    w.ISO_getData().Push();
    const double grey = panel_test::PanelValues(panel_test::CellCentre(25, 7)).grey;
    EXPECT_NEAR(w.ISO5x5_Bright(1, 7), before * grey, scatter * grey);

    // A transparency viewer after the display's calibration: a light.
    test(2);
    GV::InstrumentCalRequired = false;
    w.Calibrate().Push();
    w.ISO_getData().Push();
    EXPECT_TRUE(turn->lastName().endsWith(QLatin1String(" emission"))) << turn->lastName().toStdString();
}

// The cells of the first grid after `heading` in `report`, in reading order
// of the screen ("96%/P", ".3/F", the centre without its mark).
QStringList GridAfter(const QString& report, const QString& heading, int side) {
    const qsizetype section = report.indexOf(heading);
    const QString grid = QStringLiteral("Results shown at their relative positions:\n");
    const qsizetype start = section < 0 ? -1 : report.indexOf(grid, section);
    if (start < 0) {
        ADD_FAILURE() << "no grid after " << heading.toStdString();
        return {};
    }
    const QStringList lines = report.mid(start + grid.size()).split(QLatin1Char('\n'));
    QStringList cells;
    for (int r = 0; r < side && r < lines.size(); ++r)
        cells += lines[r].mid(1).split(QLatin1Char('\t'));
    return cells;
}

// The index in a grid's cells of position `p`.
int CellIndex(int cells, int p) {
    const panel_test::Place at = panel_test::CellCentre(cells, p);
    const int side = cells == 9 ? 3 : 5;
    const auto index = [side](double f) {
        return static_cast<int>(std::lround(side == 3 ? f / 0.25 - 1.0 : (f - 0.1) / 0.2));
    };
    return index(at.y) * side + index(at.x);
}

// Checks a grid of the report against the figures worked from the map: each
// cell's value within `tolerance` of `expected(p)` and its mark "P" where
// `passes(value)`, the centre without a mark.
void CheckGrid(const QStringList& grid, int cells, const std::function<double(int)>& expected,
               const std::function<bool(double)>& passes, double tolerance) {
    ASSERT_EQ(grid.size(), cells);
    for (int p = 0; p < cells; ++p) {
        SCOPED_TRACE(testing::Message() << "position " << p);
        const QString cell = grid[CellIndex(cells, p)];
        const double value = cell.section(QLatin1Char('/'), 0, 0).remove(QLatin1Char('%')).toDouble();
        EXPECT_NEAR(value, expected(p), tolerance) << cell.toStdString();
        if (p == 0) {
            EXPECT_FALSE(cell.contains(QLatin1Char('/'))) << cell.toStdString();
        } else {
            EXPECT_EQ(cell.section(QLatin1Char('/'), 1), passes(expected(p)) ? "P" : "F") << cell.toStdString();
        }
    }
}

const char* const kTones[3] = {"WHITE patches (RGB=255, 255, 255):", "GREY patches (RGB=127, 127, 127):",
                               "DARK-GREY patches (RGB=63, 63, 63):"};

// The 3x3 series: every cell's brightness relative to the centre's within
// 90-110 %. The map gives every white and dark-grey cell within it; its
// grey, darkest toward the lower left, falls to 89 % there and fails.
TEST_F(IsoPanelTest, TheThreeByThreeCertificateOfTheBuiltInPanel) {
    for (int tone = 0; tone < 3; ++tone)
        series(9, tone);
    const QString r = report(9);
    EXPECT_TRUE(r.contains("Overall Luminance P/F: \tPASS\n")) << r.toStdString();
    EXPECT_TRUE(r.contains("Overall CCT/Chromaticity P/F: \tPASS\n"));
    const qsizetype uniformity = r.indexOf("BRIGHTNESS UNIFORMITY (%)");
    ASSERT_GE(uniformity, 0);
    for (int tone = 0; tone < 3; ++tone) {
        SCOPED_TRACE(kTones[tone]);
        const auto percent = [tone](int p) {
            return 100.0 * panel_test::Level(9, p, tone) / panel_test::Level(9, 0, tone);
        };
        CheckGrid(GridAfter(r.mid(uniformity), QLatin1String(kTones[tone]), 3), 9, percent,
                  [](double n) { return n >= 89.5 && n < 110.5; }, 0.51);
    }
    const char* verdicts[3] = {"(WHITE patches): \tPASS\n", "(GREY patches): \tFAIL\n",
                               "(DARK-GREY patches): \tPASS\n"};
    for (const char* v : verdicts)
        EXPECT_TRUE(r.contains(QStringLiteral("Overall Brightness Uniformity P/F ") + QLatin1String(v))) << v;
    // Of the greys only the lower-left cell fails.
    const QStringList grey = GridAfter(r.mid(uniformity), QLatin1String(kTones[1]), 3);
    EXPECT_EQ(grey.filter(QStringLiteral("/F")), QStringList{grey.value(6)});
}

// The 5x5 series: each cell's CIEDE2000 difference from the centre under the
// centre's white below 4 (to one decimal), and the grey-to-white ratio within
// 10 % of the centre's. The lower-right corner, the dimmest with the white
// point furthest off, fails in white; grey and dark grey fail at the lower
// corners; the grey's tone response at the lower left fails the tonality.
TEST_F(IsoPanelTest, TheFiveByFiveCertificateOfTheBuiltInPanel) {
    for (int tone = 0; tone < 3; ++tone)
        series(25, tone);
    const QString r = report(25);
    EXPECT_TRUE(r.contains("Overall Luminance P/F: \tPASS\n")) << r.toStdString();
    EXPECT_TRUE(r.contains("Overall CCT/Chromaticity P/F: \tPASS\n"));
    const tools::ISO3664& w = iso();
    const qsizetype colour = r.indexOf("COLOR UNIFORMITY");
    ASSERT_GE(colour, 0);
    for (int tone = 0; tone < 3; ++tone) {
        SCOPED_TRACE(kTones[tone]);
        // The centre's white point as read; the cells' offsets from the map.
        const double X = w.ISO5x5_XYZ(0, tone, 0), Y = w.ISO5x5_XYZ(1, tone, 0), Z = w.ISO5x5_XYZ(2, tone, 0);
        const double u0 = 4.0 * X / (X + 15.0 * Y + 3.0 * Z), v0 = 9.0 * Y / (X + 15.0 * Y + 3.0 * Z);
        const auto difference = [=](int p) {
            const panel_test::Values v = panel_test::PanelValues(panel_test::CellCentre(25, p));
            return panel_test::DifferenceFromWhite(panel_test::Level(25, p, tone) / panel_test::Level(25, 0, tone),
                                                   u0 + v.du, v0 + v.dv, u0, v0);
        };
        CheckGrid(GridAfter(r.mid(colour), QLatin1String(kTones[tone]), 5), 25, difference,
                  [](double d) { return d < 4.05; }, 0.06);
    }
    const char* verdicts[3] = {"(WHITE patches): \tFAIL\n", "(GREY patches): \tFAIL\n",
                               "(DARK-GREY patches): \tFAIL\n"};
    for (const char* v : verdicts)
        EXPECT_TRUE(r.contains(QStringLiteral("Overall Color Uniformity P/F ") + QLatin1String(v))) << v;

    const qsizetype tonality = r.indexOf("TONALITY UNIFORMITY");
    ASSERT_GE(tonality, 0);
    const auto deviation = [](int p) {
        const panel_test::Values v = panel_test::PanelValues(panel_test::CellCentre(25, p));
        const panel_test::Values c = panel_test::PanelValues(panel_test::CellCentre(25, 0));
        return 100.0 * std::abs(v.grey / c.grey - 1.0);
    };
    CheckGrid(GridAfter(r.mid(tonality), QStringLiteral("Tonality deviation (%):"), 5), 25, deviation, [](double d) { return d < 9.95; },
              0.06);
    EXPECT_TRUE(r.contains("Overall Tonality Uniformity P/F: \tFAIL\n"));
    // Of the whites only the lower-right corner fails.
    const QStringList white = GridAfter(r.mid(colour), QLatin1String(kTones[0]), 5);
    EXPECT_EQ(white.filter(QStringLiteral("/F")), QStringList{white.value(24)});
}

}  // namespace
}  // namespace iso_test
