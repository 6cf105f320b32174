// The Graph window's selectors: the measurement mode and condition of the
// next sample, the illuminant and observer of the colour data, the
// colour-difference formula, the colour space of the lower data boxes and
// the reference illuminant of the "vs Illum." operations. The illuminant,
// observer, space and formula are restored from the settings string; an
// index outside a popup's rows (an edited preferences file) opens its
// first-start row.

#include "colour/global_variables.h"
#include "colour/measurement_modes.h"
#include "tools/graph/graph_rules.h"
#include "tools/graph/graph_window.h"

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

// The row of a stored index, or the row of the first-start string "203001"
// when the index names none.
int rowOrDefault(const PopupMenu& popup, int index, int fallback) {
    return index >= 0 && index < popup.ListCount() ? index : fallback;
}

}  // namespace

// ---- mode and condition -------------------------------------------------------------

void Graph::BuildModeSelMenu() {
    PopupMenu& mode = Graph_modeSel();
    const int n = mode.ListCount();
    mode.SetEnabled(false);
    for (int i = 0; i < n; ++i)
        mode.RemoveRow(0);
    mode.SetEnabled(true);
    const QStringList rows = graph::ModeRows(GV::InstrumentNameInternal);
    mode.AddRows(rows);
    int row = static_cast<int>(rows.indexOf(GV::PrefMeasModeGraph));
    if (row < 0)
        row = static_cast<int>(rows.indexOf(menus::Word(menus::kReflectance)));
    // Removing the rows left no row chosen, so this is a real change and
    // raises Graph_modeSel_Change.
    mode.SetListIndex(row);
}

void Graph::Graph_modeSel_Change() {
    PopupMenu& mode = Graph_modeSel();
    if (!mode.Enabled())
        return;
    const QString t = mode.Text();
    if (t == QLatin1String("Emission") || t == QLatin1String("Ambient") || t == QLatin1String("Reflectance")) {
        GraphInputText(0).SetVisible(false);
        GraphInputText(1).SetVisible(false);
        GraphGetData(0).SetVisible(true);
        GraphGetData(1).SetVisible(true);
    } else if (t == QLatin1String("Flash")) {
        GraphGetData(0).SetVisible(false);
        GraphGetData(1).SetVisible(false);
        const bool s1Next = nextGraph_flag(0).Visible();
        GraphInputText(0).SetVisible(s1Next);
        GraphInputText(1).SetVisible(!s1Next);
    }
    manageMeasCondButtons();
    GV::PrefMeasModeGraph = t;
}

void Graph::manageMeasCondButtons() { manageMeasCondButtons(Graph_modeSel().Text()); }

void Graph::manageMeasCondButtons(const QString& modeText) {
    if (modeText != QLatin1String("Reflectance")) {
        for (int i = 0; i < 4; ++i)
            MeasCondButton(i).SetVisible(false);
        GraphSampleGroup().SetWidth(150);
        return;
    }
    GraphSampleGroup().SetWidth(368);
    for (int i = 0; i < 4; ++i)
        MeasCondButton(i).SetVisible(true);
    const graph::ConditionButtons b =
        graph::ConditionButtonsFor(GV::InstrumentNameInternal, GV::Instrument_UVfilter, GV::PrefMeasCondGraph);
    if (b.clearAll)
        for (int i = 0; i < 4; ++i)
            MeasCondButton(i).SetValue(false);
    // Switching a radio on raises its action (the kit's rule), so a
    // remembered condition the instrument does not offer gives way to the
    // "M0" switched on here.
    if (b.on >= 0)
        MeasCondButton(b.on).SetValue(true);
    // Each button takes its enabling once: one enabled and disabled again on
    // every reading would go through the toolkit's change events twice for
    // nothing.
    for (int i = 0; i < 4; ++i)
        MeasCondButton(i).SetEnabled(b.enabled[static_cast<size_t>(i)]);
}

void Graph::MeasCondButton_Action(int index) {
    const QString word = graph::ConditionOfClick(GV::InstrumentNameInternal, GV::Instrument_UVfilter, index);
    if (!word.isEmpty())
        GV::PrefMeasCondGraph = word;
}

// ---- illuminant, observer, difference, space, reference -------------------------------

void Graph::Graph_illSel_Open() {
    PopupMenu& p = Graph_illSel();
    p.AddRows({"A", "B", "C", "D50", "D55", "D60", "D65", "D75", "D93", "E", "F2", "F7", "F11"});
    p.SetListIndex(rowOrDefault(p, graph::SettingsField(GV::ST_GUI_Graph, 2, 2), 3));
}

void Graph::GraphObserver_Open(int index) {
    if (graph::SettingsField(GV::ST_GUI_Graph, 4, 1) == index)
        GraphObserver(index).SetValue(true);
}

void Graph::GraphObserver_Action(int) {
    // The kit repaints the radio itself; the data follow the new observer.
    GRAPH_COMP();
}

void Graph::GraphDeltaSel_Open() {
    PopupMenu& p = GraphDeltaSel();
    p.AddRows({"CIELAB", "CIE94", "CIE94 tex.", "CMC (2:1)", "CMC (1:1)", "CIEDE2000"});
    p.SetListIndex(rowOrDefault(p, graph::SettingsField(GV::ST_GUI_Graph, 6, 1), 1));
}

void Graph::GraphList_Open() {
    PopupMenu& p = GraphList();
    p.AddRows({"L*C*h (ab)", "L*u*v*", "L*C*h (uv)", "XYZ", "xyY"});
    p.SetListIndex(rowOrDefault(p, graph::SettingsField(GV::ST_GUI_Graph, 5, 1), 0));
}

void Graph::Graph_vsSel_Open() {
    PopupMenu& p = Graph_vsSel();
    p.AddRows({"2856 K", "3200 K", "3500 K", "4100 K", "4700 K", "5000 K", "D50", "D55", "D65", "D75", "Auto"});
    p.SetListIndex(10);
}

void Graph::Graph_vsSel_Change() {
    GraphData(5).SetVisible(Graph_vsSel().Text() == QLatin1String("Auto"));
    spectrumMath();
    mathCan().Invalidate();
}

}  // namespace tools
