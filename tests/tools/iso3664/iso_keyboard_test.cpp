// The ISO 3664+ window's keyboard order: the real Tab key walks the controls
// as a reader meets them on the screen, for each of the window's layouts
// (the booth and viewer tests, the monitor test on either grid), and
// Shift+Tab walks the same round backwards.

#include "tests/support/tab_walk.h"
#include "tests/tools/iso3664/iso_fixture.h"

#include <algorithm>

namespace iso_test {
namespace {

// The round Tab (or Shift+Tab) makes from `start` back to it.
QStringList round(tools::ISO3664& w, QWidget* start, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QStringList names;
    for (QWidget* v : test_support::WalkTab(*w.Self(), start, modifiers))
        names << test_support::ControlOf(w, v);
    return names;
}

// The round from the chromaticity target: what differs by layout, then the
// command row.
QStringList chain(const QStringList& middle) {
    // The chromaticity group's read-outs after its target; the brightness
    // group, the first of the window, closes the round.
    QStringList all{"ISO_targetSel", "ISOdataBox(1)", "ISOdataBox(2)", "ISO_PF(1)"};
    all << middle;
    all << QStringList{"Calibrate", "Export", "SaveImage", "Help", "OK", "ISOdataBox(0)", "ISO_PF(0)"};
    return all;
}

const QStringList kViewing{"ISO_testSel", "ISO_TuneButton", "ISO_getData", "ISO_loadData"};

TEST_F(IsoTest, TabWalksEveryLayoutInReadingOrder) {
    tools::ISO3664& w = iso();
    // An instrument that measures: every measuring button in use.
    GV::InstrumentNameInternal = QStringLiteral("i1Pro2");
    w.updateFlags();
    w.Show();
    // Booth and viewer: the colour rendering reference, the viewing
    // conditions below it, the metamerism reference, the nine positions row
    // by row (the centre in the middle row) and the group's buttons.
    const QStringList booth = chain(QStringList{"ISO_CRIsel", "ISOdataBox(3)", "ISO_PF(2)"} + kViewing +
                                    QStringList{"ISO_MIsel", "ISOdataBox(5)", "ISO_PF(3)", "ISO_posSel(1)", "ISO_posSel(2)", "ISO_posSel(3)",
                                                "ISO_posSel(4)", "ISO_posSel(0)", "ISO_posSel(5)", "ISO_posSel(6)",
                                                "ISO_posSel(7)", "ISO_posSel(8)", "ISO_clearTest(0)", "ISO_clearAll(0)",
                                                "ISO_TakeALL(0)", "ISO_PF(4)"});
    // A monitor: the grid's group at the top of the middle column, its
    // choices at its top right before its buttons at its foot, the viewing
    // conditions, then the grid choice to their right.
    const QStringList grid3 = chain(QStringList{"MonitorBU_ToneSel(0)", "MonitorBU_ToneSel(1)", "MonitorBU_ToneSel(2)",
                                                "Monitor_Targets(0)", "ISO_clearTest(1)", "ISO_clearAll(1)",
                                                "ISO_TakeALL(1)", "ISO_PF(5)"} +
                                    kViewing + QStringList{"ISO_gridSel(0)", "ISO_gridSel(1)"});
    const QStringList grid5 =
        chain(QStringList{"ISO_PF(6)", "ColorTone_TestSel(0)", "ColorTone_TestSel(1)", "ColorTone_ToneSel(0)", "ColorTone_ToneSel(1)",
                          "ColorTone_ToneSel(2)", "Monitor_Targets(1)", "ISO_clearTest(2)", "ISO_clearAll(2)",
                          "ISO_TakeALL(2)"} +
              kViewing + QStringList{"ISO_gridSel(0)", "ISO_gridSel(1)"});
    struct Layout {
        const char* name;
        int test;
        int grid;
        const QStringList* expected;
    };
    const Layout layouts[] = {
        {"P1", 0, 1, &booth}, {"T1", 2, 1, &booth}, {"monitor 3x3", 3, 0, &grid3}, {"monitor 5x5", 3, 1, &grid5}};
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        test(l.test);
        if (l.test == 3)
            w.ISO_gridSel(l.grid).SetValue(true);
        QApplication::processEvents();
        // Forward: from the target round to it; backward: the same stops
        // the other way, the target last.
        // Of a set of radio buttons the chosen one is the stop.
        const QStringList expected = test_support::TabStopsOf(w, *l.expected);
        const QStringList forward = round(w, w.ISO_targetSel().Widget());
        EXPECT_EQ(forward, expected.mid(1) + QStringList{"ISO_targetSel"}) << forward.join(", ").toStdString();
        QStringList backward = round(w, w.ISO_targetSel().Widget(), Qt::ShiftModifier);
        std::reverse(backward.begin(), backward.end());
        EXPECT_EQ(backward, expected) << backward.join(", ").toStdString();
    }
}

}  // namespace
}  // namespace iso_test
