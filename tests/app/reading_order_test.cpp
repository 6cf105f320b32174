// The keyboard reads the tool windows as they stand on the screen: Tab
// walks each window's controls panel by panel, each left to right and top
// to bottom, the command row last. Every control is enabled first, so that
// the round holds the controls an instrument or a result puts in use.

#include "shell_fixture.h"

#include "framework/control.h"
#include "tests/support/tab_walk.h"

#include <algorithm>

namespace {

void enableAll(framework::WindowCore& w) {
    for (framework::ControlBase* c : w.Controls())
        c->Widget()->setEnabled(true);
}

// The stops of `chain`, every control in use.
QStringList stops(framework::WindowCore& w, const QStringList& chain) {
    enableAll(w);
    return test_support::TabStopsOf(w, chain);
}

// The round from the window's first control back to it, each control once
// (the two arrows of an up-down pair count as their control).
QStringList round(framework::WindowCore& w, const QString& first) {
    enableAll(w);
    QWidget* start = nullptr;
    for (framework::ControlBase* c : w.Controls())
        if (test_support::ControlOf(w, c->Widget()) == first)
            start = c->Widget();
    EXPECT_NE(start, nullptr) << first;
    if (!start)
        return {};
    QStringList names{first};
    for (QWidget* v : test_support::WalkTab(*w.Self(), start)) {
        const QString n = test_support::ControlOf(w, v);
        if (names.back() != n)
            names << n;
    }
    if (names.size() > 1 && names.back() == first)
        names.removeLast();
    return names;
}

QStringList set(const char* name, std::initializer_list<int> indices) {
    QStringList out;
    for (int i : indices)
        out << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
    return out;
}

class ReadingOrder : public ShellTest {};

TEST_F(ReadingOrder, TabWalksEachToolWindowAsItReads) {
    struct Window {
        const char* cls;
        QStringList chain;
    };
    const QStringList commands{"Calibrate", "Export", "Help", "OK"};
    const QStringList imageCommands{"Calibrate", "Export", "SaveImage", "Help", "OK"};
    const Window windows[] = {
        // Three zones from the top, each its entries (a field and its arrows
        // one stop) and its read-only results; the measured rows last.
        {"Munsell",
         QStringList{"RGBspaceList", "RGBbox(0)", "RGBbox(1)", "RGBbox(2)", "InsertButton(0)", "AutoInputBox(0)"} +
             set("HVC1out", {0, 1, 2}) + QStringList{"HVCbox(0)", "HueMenu", "HVCbox(1)", "HVCbox(2)"} +
             set("RGBout", {0, 1, 2}) + set("LabOut", {0, 1, 2}) + QStringList{"illuminSel"} +
             set("LabBox", {0, 1, 2}) + QStringList{"InsertButton(1)", "AutoInputBox(1)"} +
             set("HVC2out", {0, 1, 2}) + QStringList{"MunsellGet", "UnitsButton(1)", "UnitsButton(0)"} +
             set("MunsellData", {0, 1, 2}) + commands},
        // The read-only L*a*b*, L*C*h and HLC rows from the top, then the
        // buttons below them.
        {"RAL", set("RALdata", {3, 4, 5, 6, 7, 8, 0, 1, 2}) + QStringList{"RALget", "RAL_loadData"} + commands},
        {"Whiteness",
         QStringList{"Wh_getBacking(1)", "Wh_getBacking(2)", "Wh_getBacking(0)", "Wh_loadFilter", "Wh_saveFilter",
                     "WhFilterButton(0)", "WhFilterButton(1)", "WhBackField"} +
             set("WhShowBox", {1, 2, 0, 4, 5, 3}) + QStringList{"WhiteFormSel"} +
             set("WhData", {3, 4, 5, 6, 8, 7, 1, 2, 0}) + set("Wh_getData", {1, 2, 0}) + imageCommands},
        // The three selector groups of the top row, the list and the white
        // base below it, the filter column on the right, the measurement
        // groups at the foot.
        {"Density",
         QStringList{"D_TestSel", "densitySelect"} + set("MeasCondButton", {0, 1, 2, 3}) +
             QStringList{"D_listbox", "D_WBASEsel(0)", "D_WBASEsel(1)", "densityPaperGet", "densityGet(0)"} +
             set("D_CMYKsel", {0, 1, 2, 3}) + QStringList{"densityFilterMode(1)", "densityFilterMode(0)", "densityShowAll"} +
             set("D_measNum", {0, 1, 2, 3, 4}) +
             QStringList{"D_clearMeasButton", "D_clearAllButton", "D_showAvg", "D_AutoSel",
                         "D_grabRefButton", "D_clearRefButton", "D_showRef"} +
             commands},
        {"Graph",
         QStringList{"Graph_modeSel"} + set("MeasCondButton", {0, 1, 2, 3}) + QStringList{"Graph_illSel", "GraphObserver(0)", "GraphObserver(1)", "GraphScale(0)",
                     "S_YmagArrow(0)", "GraphScale(1)", "GraphScale(2)", "S_YmagArrow(1)", "GraphScale(3)"} +
             set("graphMath", {0, 2, 4, 6, 1, 3, 5, 7}) +
             QStringList{"GraphScale(4)", "S_YmagArrow(2)", "GraphScale(5)", "Graph_vsSel", "GraphData(5)", "GraphSampleName(0)",
                         "GraphSampleName(1)", "GraphDeltaSel", "GraphData(0)", "GraphData(2)", "GraphData(4)",
                         "GraphList", "GraphData(1)", "GraphData(3)", "GraphGetData(0)", "GraphGetData(1)"} +
             imageCommands},
        // The observer and the formula, the read-only results row by row,
        // then the measuring buttons.
        {"FC", QStringList{"FC_Observer(0)", "FC_Observer(1)", "FC_DeltaSel", "FC_data(0)", "FC_data(4)",
                           "FC_FMIdata(0)", "FC_data(2)", "FC_data(6)", "FC_data(3)", "FC_data(7)", "FC_FMIdata(1)",
                           "FC_data(1)", "FC_data(5)", "FC_getData(0)", "FC_getData(1)"} +
                   commands},
    };
    for (const Window& win : windows) {
        SCOPED_TRACE(win.cls);
        app::ToolWindowBase& w = app::ToolByClass(QString::fromLatin1(win.cls))->instance();
        w.ShowFront();
        settle();
        const QStringList expected = stops(w, win.chain);
        const QStringList walked = round(w, expected.front());
        EXPECT_EQ(walked, expected) << walked.join(", ").toStdString();
        w.Hide();
    }
}

// The Metamerism Index window: the measurement conditions at the top left
// first, the observer and the formula below them, the measured illuminants on
// the right, then the illuminant pop-ups, the results row by row, the
// measuring buttons row by row (the index between them), the CII reference
// illuminant and the command row.
TEST_F(ReadingOrder, TabWalksTheMetamerismWindowFromItsTopLeft) {
    app::ToolWindowBase& w = tool("MI");
    w.ShowFront();
    settle();
    const QStringList chain = set("MeasCondButton", {0, 1, 2}) + set("MI_Observer", {0, 1}) +
                              QStringList{"MI_DeltaSel", "MI_getAMBIENT(0)", "MI_loadAMBIENT(0)", "MI_saveAMBIENT(0)",
                                          "MI_getAMBIENT(1)", "MI_loadAMBIENT(1)", "MI_saveAMBIENT(1)"} +
                              set("MI_illuminSel", {0, 1}) +
                              QStringList{"MI_data(0)", "MI_data(2)", "MI_dataSMI(0)", "MI_data(1)", "MI_data(3)",
                                          "MI_dataSMI(1)", "MI_data(4)", "MI_dataSMI(2)", "MI_getData(0)", "MI_dataMI",
                                          "MI_getData(1)"} +
                              set("MI_loadData", {0, 1}) +
                              QStringList{"MI_illuminCII", "Calibrate", "Export", "SaveMeas", "Help", "OK"};
    const QStringList expected = stops(w, chain);
    const QStringList walked = round(w, expected.front());
    EXPECT_EQ(walked, expected) << walked.join(", ").toStdString();
    w.Hide();
}

// RGB vs RGB: the row of side and mode buttons along the top from left to
// right, then each side's page from its space pop-up down (the pop-up before
// the check boxes below the boxes), the diagram between them.
TEST_F(ReadingOrder, TabWalksRgbVsRgbFromItsTopRow) {
    app::ToolWindowBase& w = tool("Window1");
    w.ShowFront();
    settle();
    const QStringList walked = round(w, "SpaceTab1");
    const QStringList top{"SpaceTab1", "ModeButtonLR(0)", "ModeButton", "ModeButtonLR(1)", "SpaceTab2"};
    ASSERT_GE(walked.size(), top.size());
    EXPECT_EQ(walked.mid(0, top.size()), top) << walked.join(", ").toStdString();
    const auto at = [&walked](const char* name) { return walked.indexOf(QLatin1String(name)); };
    for (const char* side : {"1", "2"}) {
        SCOPED_TRACE(side);
        const auto n = [side](const char* pattern) { return QString::fromLatin1(pattern).arg(QLatin1String(side)); };
        const QStringList order{n("Sp%1SpaceList"), n("YscrollSp%1"), n("RGBscrollSp%1(0)"), n("RGBscrollSp%1(2)"),
                                n("RGBboxSp%1(0)"), n("RGBboxSp%1(2)"), n("Sp%1XYZlist"), n("Sp%1LabList"),
                                n("Sp%1D50"), n("Sp%1LabIn")};
        int last = -1;
        for (const QString& c : order) {
            const int i = walked.indexOf(c);
            EXPECT_GT(i, last) << c.toStdString() << " in " << walked.join(", ").toStdString();
            last = std::max(last, i);
        }
    }
    EXPECT_LT(at("SpacePanel1"), 0) << "a page panel is no stop";
    EXPECT_LT(at("Sp1D50"), at("w2")) << "the left side before the diagram";
    EXPECT_LT(at("w2"), at("Sp2SpaceList")) << "the diagram before the right side";
    w.Hide();
}

// The colour-rendering window reads its metric pop-ups and their panels as
// they stand, whichever panel each pop-up shows.
TEST_F(ReadingOrder, TabWalksTheColourRenderingPanelsAsTheyStand) {
    const QString cri = "CRI (CIE 13.3: 1995)", tm30 = "IES TM-30 / CIE 224", cqs = "CQS (NIST Version 9.0.3)";
    GV::PrefCRI_Metric1 = cri;
    GV::PrefCRI_Metric2 = tm30;
    GV::PrefCRI_TM3015show = 1;  // the patches: the "Show types" box shows
    GV::PrefCRI_TM30dispVer = 1;
    app::ToolWindowBase& w = tool("CRI");
    w.ShowFront();
    settle();
    const QStringList header = QStringList{"CRI_getData", "CRI_TuneButton", "CRI_loadData", "MeasList"} +
                               set("CRI_Select", {0, 1, 2, 3});
    const QStringList criPanel = set("CRI_LabButton", {0, 1, 2});
    const QStringList tm30Panel = QStringList{"TM30_VersionButton(1)", "TM30_VersionButton(0)", "TM3015_ShowButton(0)",
                                              "TM3015_ShowButton(1)", "TM3015_ShowTypes"};
    const QStringList commands{"Calibrate", "Export", "ReportsButton", "Help", "OK"};
    struct Layout {
        QString first, second;
        QStringList chain;
    };
    const Layout layouts[] = {
        {cri, tm30, header + QStringList{"MetricMenu(0)"} + criPanel + QStringList{"MetricMenu(1)"} + tm30Panel + commands},
        {tm30, cri, header + QStringList{"MetricMenu(0)"} + tm30Panel + QStringList{"MetricMenu(1)"} + criPanel + commands},
        {cqs, cri, header + QStringList{"MetricMenu(0)", "MetricMenu(1)"} + criPanel + commands},
    };
    auto choose = [&w](int i, const QString& text) {
        auto& m = *dynamic_cast<framework::PopupMenu*>(w.FindControl("MetricMenu", i));
        for (int r = 0; r < m.ListCount(); ++r)
            if (m.List(r) == text)
                m.SetListIndex(r);
        ASSERT_EQ(m.Text(), text);
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE((l.first + " / " + l.second).toStdString());
        choose(1, "(hide 2nd metric)");
        choose(0, l.first);
        choose(1, l.second);
        settle();
        const QStringList walked = round(w, "CRI_getData");
        EXPECT_EQ(walked, stops(w, l.chain)) << walked.join(", ").toStdString();
    }
    w.Hide();
}

}  // namespace

namespace {

// A tool window opened from its toolbar button has the focus on the first
// control of its round that is in use (the lowest tab index), not on the
// control made first: Return at once must not press Help. With no
// instrument, the measuring buttons are not in use; of a set of radio
// buttons the chosen one is the stop. RGB vs RGB gives the
// focus to its first RGB box itself; ISO 3664+ to the window, for its keys.
TEST_F(ReadingOrder, EachToolWindowOpensWithTheFocusOnItsFirstControlInUse) {
    const std::pair<const char*, const char*> windows[] = {
        {"Window1", "RGBboxSp1(0)"}, {"Munsell", "RGBspaceList"},   {"CRI", "CRI_loadData"},
        {"Density", "D_TestSel"},    {"FC", "FC_Observer(0)"},      {"Graph", "Graph_modeSel"},
        {"MI", "MeasCondButton(2)"}, {"RAL", "RAL_loadData"},       {"Whiteness", "Wh_loadFilter"},
        {"ISO3664", ""},
    };
    top().ShowFront();
    settle();
    for (const auto& [cls, first] : windows) {
        SCOPED_TRACE(cls);
        ASSERT_NE(bar().ButtonOfTool(QString::fromLatin1(cls)), nullptr);
        bar().ButtonOfTool(QString::fromLatin1(cls))->Action()->trigger();
        settle();
        app::ToolWindowBase& w = tool(cls);
        ASSERT_TRUE(w.Visible());
        QApplication::setActiveWindow(w.Self());
        settle();
        if (*first)
            EXPECT_EQ(test_support::ControlOf(w, QApplication::focusWidget()), QString::fromLatin1(first));
        else
            EXPECT_EQ(QApplication::focusWidget(), w.Self());
        w.Hide();
        settle();
    }
}

}  // namespace
