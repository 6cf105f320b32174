// The Measuring chapter's table of which instrument measures where, on the
// windows as the program opens them with the simulated instruments: every
// window the table gives to the i1Pro family has its Calibrate (and the
// ISO 3664+ window its Test, Tune and Take all) disabled while a display
// colorimeter is connected and enabled with an i1Pro 2; the RGB vs RGB
// window offers each instrument the modes the table gives it.

#include "shell_fixture.h"

#include "colour/cct.h"
#include "framework/controls.h"
#include "instruments/colorimeter_drivers.h"
#include "instruments/process_list.h"
#include "manual/help_manual_paths.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "shell/tool_window.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>

using namespace platform::instrument_libs;
using Sim = SimulatedInstruments;

namespace {

// The rows of the chapter's table: window name, then the cells.
std::map<QString, QStringList> instrumentTable() {
    // A chapter that cannot be opened gives an empty map, which the row count at the start of the
    // test turns into a failure.
    QFile f(QDir(QStringLiteral(TESSARA_MANUAL_SOURCES)).filePath(QStringLiteral("11-measuring.md")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype at = text.indexOf(QStringLiteral("\n## Which instrument measures where"));
    // The search starts one character past the section's own heading, or it would find that
    // heading again and cut an empty section.
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), at + 1);
    std::map<QString, QStringList> rows;
    for (const QString& line : text.mid(at, end - at).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("| ")) || line.startsWith(QLatin1String("| Window")))
            continue;
        // Two characters go at each end, the opening "| " and the closing " |", so "| A, B | x | y
        // |" becomes "A, B | x | y" and splits into three cells.
        QStringList cells = line.mid(2, line.size() - 4).split(QStringLiteral(" | "));
        // Taking the window names off first leaves cell 0 as the instruments and cell 1 as the
        // text after them. A row that names several windows, as "A, B", stores the same cells
        // under each name.
        for (const QString& window : cells.takeFirst().split(QStringLiteral(", ")))
            rows[window.trimmed()] = cells;
    }
    return rows;
}

// Runs the shell on simulated devices: two display colorimeters and an i1Pro 2, one for each
// family the test connects.
class ManualInstruments : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The Spyder state outlives a single test, so it is reset both before and after.
        instruments::ResetSpyderStateForTests();
        GV::CCTuv = GV::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(GV::CCTuv);
        sim.setProgramFolder(paths_->paths().ProgramFolder());
        sim.attach(Sim::kI1d3, SimDevice::i1DisplayPro());
        sim.attach(Sim::kSpyder5, SimDevice::spyder5());
        sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    }
    void TearDown() override {
        ShellTest::TearDown();
        instruments::ResetSpyderStateForTests();
    }
    // Chooses the family by its text in the main window's list. A name that is not listed leaves
    // the selection alone, and the check of PrefInstrument then reports it; the internal name must
    // also be filled, which shows that an instrument was taken up.
    void connect(const QString& family) {
        auto& list = top().InstrumentList();
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == family)
                list.SetListIndex(i);
        settle();
        ASSERT_EQ(GV::PrefInstrument, family);
        ASSERT_FALSE(GV::InstrumentNameInternal.isEmpty()) << family;
    }
    // A missing control returns false, the same answer as a disabled one, so the expectation on
    // the pointer is what tells the two apart. The index is for controls that share a name, such
    // as the three ISO_TakeALL.
    static bool enabled(app::ToolWindowBase& w, const char* name, int index = framework::ControlBase::kNoIndex) {
        framework::ControlBase* c = w.FindControl(QString::fromLatin1(name), index);
        EXPECT_NE(c, nullptr) << name;
        return c && c->Enabled();
    }
    // The modes the RGB vs RGB window's first side offers.
    QStringList rgbModes() {
        app::ToolWindowBase& w = tool("Window1");
        auto* modes = dynamic_cast<framework::PopupMenu*>(w.FindControl(QStringLiteral("RGB_modeSel"), 0));
        EXPECT_NE(modes, nullptr);
        QStringList rows;
        for (int i = 0; modes && i < modes->ListCount(); ++i)
            rows << modes->List(i);
        return rows;
    }

    instruments::ScopedFakeProcesses processes;
    // Declared before the backend that refers to it, and so destroyed after it. Scatter stays off,
    // as no measured figures are compared here.
    Sim sim{Sim::Scatter::Off};
    ScopedLibraryBackend backend{sim};
};

TEST_F(ManualInstruments, EachWindowMeasuresWithTheInstrumentsTheChapterGives) {
    const std::map<QString, QStringList> table = instrumentTable();
    ASSERT_EQ(table.size(), 10u) << "a row for each tool window";
    top().Show();
    settle();
    const struct {
        const char* family;
        bool colorimeter;
        const char* rgbModes;  // the RGB vs RGB cell's words for it
    } instruments[] = {
        {"i1Display Pro", true, "i1Display Pro and Eye-One Display 2: Emission, Ambient"},
        {"Spyder5", true, "Spyder5, SpyderX and Eye-One Display: Emission"},
        {"i1Pro / i1Pro 2 (XRGA)", false, "i1Pro family: Reflectance, Emission, Ambient, Flash"},
    };
    for (const auto& instrument : instruments) {
        SCOPED_TRACE(instrument.family);
        connect(QString::fromLatin1(instrument.family));
        for (const shell::ToolRow& row : shell::ToolRows()) {
            const QString window = row.titles.front();
            SCOPED_TRACE(window.toStdString());
            // Checked first because at() throws on a missing key. The key is the window's first
            // title, so the chapter must spell it the same way.
            ASSERT_EQ(table.count(window), 1u) << "no row for " << window;
            app::ToolWindowBase& w = tool(row.className.toLatin1().constData());
            w.ShowFront();
            settle();
            const QString& with = table.at(window)[0];
            if (window == QLatin1String("RGB vs RGB")) {
                EXPECT_EQ(with, QStringLiteral("every instrument"));
                const QString cell = table.at(window)[1];
                ASSERT_TRUE(cell.contains(QLatin1String(instrument.rgbModes))) << cell;
                // The words after the colon are the expected modes: "Spyder5, SpyderX and Eye-One
                // Display: Emission" gives just "Emission".
                const QStringList said =
                    QString::fromLatin1(instrument.rgbModes).section(QStringLiteral(": "), 1).split(QStringLiteral(", "));
                // Both lists are sorted, so the order of the modes is free while an extra, missing
                // or repeated mode still fails.
                QStringList offered = rgbModes();
                offered.sort();
                QStringList expected = said;
                expected.sort();
                EXPECT_EQ(offered, expected);
            } else {
                EXPECT_TRUE(with.contains(QLatin1String("i1Pro"))) << with;
                EXPECT_EQ(enabled(w, "Calibrate"), !instrument.colorimeter);
                if (window == QLatin1String("ISO 3664+")) {
                    EXPECT_EQ(enabled(w, "ISO_getData"), !instrument.colorimeter) << "Test";
                    EXPECT_EQ(enabled(w, "ISO_TuneButton"), !instrument.colorimeter) << "Tune";
                    for (int i = 0; i < 3; ++i)
                        EXPECT_EQ(enabled(w, "ISO_TakeALL", i), !instrument.colorimeter) << "Take all " << i;
                }
            }
            w.Hide();
            settle();
        }
    }
}

}  // namespace
