// The metric panels of the colour-rendering window: which panels the two
// metric pop-ups show and where, and the TM-30 "Show" and version radios.

#include "colour/global_variables.h"
#include "framework/tab_order.h"
#include "tools/cri/cri_menus.h"
#include "tools/cri/cri_window.h"

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

const QString kCRI = menus::Word(cri::kMetricCri);
const QString kCQS = menus::Word(cri::kMetricCqs);
const QString kCRI2012 = menus::Word(cri::kMetricCri2012);
const QString kTM30 = menus::Word(cri::kMetricTm30);
const QString kHide = menus::Word(cri::kHideSecondMetric);

// A panel member and its offset below the panel's origin (139 + offset).
struct Member {
    const char* name;
    int index;
    int delta;
};

constexpr int kNo = ControlBase::kNoIndex;

// For the metrics other than TM-30 this kind of table drives both the placing and the showing in
// LayoutSet. LayoutClear has its own list of names, so a member added here must be added there
// too, or it stays on screen after the metric changes.
const std::vector<Member>& criPanel() {
    static const std::vector<Member> m{{"CRItext", 0, 45},         {"CRIresultText", 0, 45}, {"CRItext", 1, 66},
                                       {"CRIresultText", 1, 66},   {"CRItext", 2, 87},       {"CRIresultText", 2, 87},
                                       {"CRItext", 3, 108},        {"CRIresultText", 3, 108}, {"CRI_GroupBox", kNo, 142},
                                       {"CRI_LabCan", kNo, 32},    {"CRI_PatchCan", kNo, 7},  {"CRI_BarCan", kNo, 7}};
    return m;
}

const std::vector<Member>& cqsPanel() {
    static const std::vector<Member> m{{"CQStext", 0, 45},       {"CQSresultText", 0, 45}, {"CQStext", 1, 66},
                                       {"CQSresultText", 1, 66}, {"CQStext", 2, 87},       {"CQSresultText", 2, 87},
                                       {"CQS_LabCan", kNo, 32},  {"CQS_PatchCan", kNo, 7},  {"CQS_BarCan", kNo, 7}};
    return m;
}

const std::vector<Member>& cri2012Panel() {
    static const std::vector<Member> m{{"CRI2012Text", kNo, 45},      {"CRI2012resultText", kNo, 45},
                                       {"CRI2012_JabCan", kNo, 42},   {"CRI2012_PatchCan", kNo, 7},
                                       {"CRI2012_BarCan", kNo, 7}};
    return m;
}

// In table order; the last column of the table says when each shows.
const std::vector<Member>& tm30Panel() {
    // LayoutSet takes just the tops from this table and spells out the showing itself, because
    // some members depend on PrefCRI_TM3015show and PrefCRI_TM30dispVer. A new member needs its
    // show call there and its hide call in LayoutClear.
    static const std::vector<Member> m{
        {"TM3015_GroupBox2", kNo, 45}, {"TM3015text", 0, 112},        {"TM3015resultText", 0, 112},
        {"TM3015text", 1, 133},        {"TM3015resultText", 1, 133},  {"TM3015text", 2, 154},
        {"TM3015resultText", 2, 154},  {"TM3015text", 3, 175},        {"TM3015resultText", 3, 175},
        {"TM3015_GroupBox", kNo, 198}, {"TM3018_PerfArea", kNo, 6},   {"TM3015_JabCan", kNo, 42},
        {"TM3015_BinBarCan", kNo, 2},  {"TM3015_CVGcan", kNo, 14},    {"TM3015_RgRfCan", kNo, 7},
        {"TM3015_BarCan", kNo, 262},   {"TM3015_PatchCan", kNo, 32},  {"TM3015SampleText", kNo, 365},
        {"TM3015_ShowTypes", kNo, 495}};
    return m;
}

// The controls of a panel that take input, as they read from the top (a
// group box before its radios).
const std::vector<Member>& panelInputs(const QString& metric) {
    // CQS, CRI2012 and the hide row have no inputs and get this empty list. The zero offsets in
    // the two lists below play no part: LayoutTabOrder reads just the name and index.
    static const std::vector<Member> none;
    static const std::vector<Member> cri{
        {"CRI_GroupBox", kNo, 0}, {"CRI_LabButton", 0, 0}, {"CRI_LabButton", 1, 0}, {"CRI_LabButton", 2, 0}};
    // The rating area stands right of the pop-up; "TM-30-15" above "TM-30-20".
    static const std::vector<Member> tm30{{"TM3018_PerfArea", kNo, 0},     {"TM3015_GroupBox2", kNo, 0},
                                          {"TM30_VersionButton", 1, 0},    {"TM30_VersionButton", 0, 0},
                                          {"TM3015_GroupBox", kNo, 0},     {"TM3015_ShowButton", 0, 0},
                                          {"TM3015_ShowButton", 1, 0},     {"TM3015_ShowTypes", kNo, 0}};
    return metric == kCRI ? cri : metric == kTM30 ? tm30 : none;
}

}  // namespace

// Gives each listed control a running position. With CRI above TM-30 the data buttons and
// selectors take 0 to 7, the first pop-up 8, the CRI inputs 9 to 12, the second pop-up 13, the
// TM-30 inputs 14 to 21 and the bottom row 22 to 26.
void CRI::LayoutTabOrder(const QString& metric1, const QString& metric2) {
    std::vector<std::pair<ControlBase*, int>> order;
    auto add = [&](const char* name, int index = kNo) {
        order.push_back({FindControl(QLatin1String(name), index), static_cast<int>(order.size())});
    };
    auto addPanel = [&](const QString& metric) {
        for (const Member& m : panelInputs(metric))
            add(m.name, m.index);
    };
    for (const char* b : {"CRI_getData", "CRI_TuneButton", "CRI_loadData", "MeasList"})
        add(b);
    for (int u = 0; u < 4; ++u)
        add("CRI_Select", u);
    add("MetricMenu", 0);
    addPanel(metric1);
    add("MetricMenu", 1);
    if (metric2 != metric1)
        addPanel(metric2);
    // The hidden panels keep a place, so that every control stays in the chain.
    for (const QString& m : {kCRI, kTM30})
        if (m != metric1 && m != metric2)
            addPanel(m);
    for (const char* b : {"Calibrate", "Export", "ReportsButton", "Help", "OK"})
        add(b);
    ApplyTabOrder(*this, order);
}

// LayoutSet makes controls visible but hides none, so this has to run before it when a metric or
// the TM-30 show choice changes; otherwise the old panel would stay beside the new one. It covers
// the members of all four panel tables.
void CRI::LayoutClear() {
    auto hide = [this](const char* name, int index = kNo) { FindControl(QLatin1String(name), index)->SetVisible(false); };
    for (int i = 0; i <= 3; ++i) {
        hide("CRItext", i);
        hide("CRIresultText", i);
    }
    for (const char* n : {"CRI_GroupBox", "CRI_LabCan", "CRI_PatchCan", "CRI_BarCan"})
        hide(n);
    for (int i = 0; i <= 2; ++i) {
        hide("CQStext", i);
        hide("CQSresultText", i);
    }
    for (const char* n : {"CQS_LabCan", "CQS_PatchCan", "CQS_BarCan", "CRI2012Text", "CRI2012resultText",
                          "CRI2012_JabCan", "CRI2012_PatchCan", "CRI2012_BarCan"})
        hide(n);
    for (int i = 0; i <= 3; ++i) {
        hide("TM3015text", i);
        hide("TM3015resultText", i);
    }
    for (const char* n : {"TM3015_GroupBox", "TM3015_GroupBox2", "TM3015_JabCan", "TM3015_BinBarCan", "TM3015_CVGcan",
                          "TM3015_RgRfCan", "TM3015_BarCan", "TM3015_PatchCan", "TM3015SampleText",
                          "TM3015_ShowTypes", "TM3018_PerfArea"})
        hide(n);
}

// Sizes the window for the two metrics, then places and shows their panels and rebuilds the tab
// order. The duplicate test reads the preferences, not the arguments, so a caller must store a new
// choice before calling.
void CRI::LayoutSet(const QString& metric1, const QString& metric2In) {
    QString metric2 = metric2In;
    // The same metric twice: the second position is hidden. Selecting the
    // row runs the pop-up's change handler, which lays out once nested.
    if (GV::PrefCRI_Metric1 == GV::PrefCRI_Metric2) {
        MetricMenu(1).SetListIndex(0);
        GV::PrefCRI_Metric2 = kHide;
        // The local copy still names the duplicate; unless it is changed too, the heights and the
        // loop below would lay the same controls out again in the second position.
        metric2 = kHide;
    }
    // A TM-30 panel takes 535, another metric 270 and the hidden second position 35. CRI above CQS
    // gives 270 + 139 + 270 + 38 = 717, with the bottom row at 687; CRI with the second position
    // hidden gives 482.
    const int h1 = metric1 == kTM30 ? 535 : 270;
    const int h2 = metric2 == kTM30 ? 535 : metric2 == kHide ? 35 : 270;
    const int height = h1 + 139 + h2 + 38;
    SetFixedContentSize(Row().width, height);
    // The bottom row keeps to the bottom edge.
    for (const char* b : {"Calibrate", "Export", "ReportsButton", "Help", "OK"})
        FindControl(QLatin1String(b))->SetTop(height - 30);
    FindControl(QStringLiteral("HorSeparatorMobile"))->SetTop(h1 + 137);
    MetricMenu(1).SetTop(h1 + 144);

    const QString texts[] = {metric1, metric2};
    // The second panel starts below the first: under a CRI panel its origin is 139 + 270 = 409, so
    // a member with offset 45 lands at 454.
    const int offsets[] = {0, h1};
    for (int k = 0; k < 2; ++k) {
        const int y0 = 139 + offsets[k];
        const std::vector<Member>* panel = nullptr;
        if (texts[k] == kCRI)
            panel = &criPanel();
        else if (texts[k] == kCQS)
            panel = &cqsPanel();
        else if (texts[k] == kCRI2012)
            panel = &cri2012Panel();
        else if (texts[k] == kTM30)
            panel = &tm30Panel();
        if (!panel)
            continue;
        // Members that stay hidden are placed as well: TM30_VersionButton_Action later shows
        // TM3018_PerfArea without a new layout and relies on the top set here.
        for (const Member& m : *panel)
            FindControl(QLatin1String(m.name), m.index)->SetTop(y0 + m.delta);
        auto show = [this](const char* name, int index = kNo) {
            FindControl(QLatin1String(name), index)->SetVisible(true);
        };
        // Comparing addresses is enough, since each panel function returns the same static vector
        // on every call.
        if (panel != &tm30Panel()) {
            for (const Member& m : *panel)
                show(m.name, m.index);
            continue;
        }
        for (int i = 0; i <= 3; ++i) {
            show("TM3015text", i);
            show("TM3015resultText", i);
        }
        show("TM3015_GroupBox");
        show("TM3015_GroupBox2");
        if (GV::PrefCRI_TM3015show == 0) {
            for (const char* n : {"TM3015_JabCan", "TM3015_BinBarCan", "TM3015_CVGcan", "TM3015_RgRfCan", "TM3015_BarCan"})
                show(n);
        } else {
            for (const char* n : {"TM3015_PatchCan", "TM3015SampleText", "TM3015_ShowTypes"})
                show(n);
        }
        if (GV::PrefCRI_TM30dispVer == 0)
            show("TM3018_PerfArea");
    }
    LayoutTabOrder(metric1, metric2);
}

void CRI::MetricMenu_Open(int index) {
    PopupMenu& m = MetricMenu(index);
    if (index == 1)
        m.AddRow(menus::Shown(cri::kHideSecondMetric));
    m.AddRows(menus::ShownRows(cri::kMetrics));
}

// Does nothing when both texts already match the preferences. Picking the second pop-up's metric
// in the first one runs this twice: LayoutSet selects the hide row, the nested call stores it and
// lays out, and since the two preferences then differ, the nesting stops there.
void CRI::MetricMenu_Change(int index) {
    if (MetricMenu(0).Text() == GV::PrefCRI_Metric1 && MetricMenu(1).Text() == GV::PrefCRI_Metric2)
        return;
    LayoutClear();
    (index == 0 ? GV::PrefCRI_Metric1 : GV::PrefCRI_Metric2) = MetricMenu(index).Text();
    LayoutSet(GV::PrefCRI_Metric1, GV::PrefCRI_Metric2);
}

void CRI::TM3015_ShowButton_Open(int index) {
    if (index == 0 && GV::PrefCRI_TM3015show == 1)
        TM3015_ShowButton(1).SetValue(true);
}

void CRI::TM3015_ShowButton_Action(int index) {
    GV::PrefCRI_TM3015show = index;
    LayoutClear();
    LayoutSet(MetricMenu(0).Text(), MetricMenu(1).Text());
}

void CRI::TM30_VersionButton_Open(int index) {
    if (index != 0)
        return;
    TM30_VersionButton(GV::PrefCRI_TM30dispVer != 0 ? 1 : 0).SetValue(true);
}

// Returns the topmost checked row. The result is 0 when no row is checked and also when the list
// is empty, so a caller must rule out an empty list first, as TM30_VersionButton_Action does
// through SAMPLES_Number.
int CRI::currentRow() const {
    framework::ListBox& list = MeasList();
    for (int r = 0; r < list.RowCount(); ++r)
        if (list.CellCheck(r, 0))
            return r;
    return 0;
}

void CRI::TM30_VersionButton_Action(int index) {
    GV::PrefCRI_TM30dispVer = index;
    TM3018_PerfArea().SetVisible(index == 0);
    if (SAMPLES_Number == 0)
        return;
    const int row = currentRow();
    // This comes before input_PROCESS and displayUpdate so that both start without the old CES
    // name; other patch names are kept.
    if (RefPatch_Name.contains(QLatin1String("CES")))
        RefPatch_Name.clear();
    input_PROCESS(row);
    displayUpdate();
}

}  // namespace tools
