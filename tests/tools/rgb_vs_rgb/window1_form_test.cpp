// The RGB vs RGB window's form: every control in its place, reachable by
// name and index, the right side the mirror of the left, pages and radio
// sets, the single instance and the window's settings.

#include "../../framework/harness.h"
#include "framework/page_panel.h"
#include "tools/rgb_vs_rgb/window1_form.h"
#include "window1_fixture.h"

#include <functional>
#include <map>
#include <set>

using namespace rgbtest;
using framework::ControlBase;
using tools::Window1;

namespace {

// Stands in the tables below for a control that is not part of a set, so single controls and set
// members go through the same FindControl(name, index) lookup.
constexpr int kNo = ControlBase::kNoIndex;

// Members as "0-2", "0,1", "1-6", "0-8,10"; empty for a single control.
std::vector<int> members(const std::string& list) {
    // The numbers come out in the order written, so a list has to be ascending to match the sorted
    // indices it is compared with. "0-8,10" is cut at the comma into "0-8", which gives 0 to 8,
    // and "10", which gives 10: ten members, with 9 left out.
    std::vector<int> out;
    // A single control yields one entry, not an empty vector, so it counts as one in the expected
    // total and is looked up like a set member.
    if (list.empty())
        return {kNo};
    size_t at = 0;
    while (at < list.size()) {
        size_t comma = list.find(',', at);
        const std::string part = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        const size_t dash = part.find('-');
        // Without a dash the position is npos and substr takes the whole part, so "10" is read as
        // a range from 10 to 10. Text that is not a number makes stoi throw.
        const int a = std::stoi(part.substr(0, dash));
        const int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
        for (int i = a; i <= b; ++i)
            out.push_back(i);
        if (comma == std::string::npos)
            break;
        // Steps over the comma. Staying on it would find the same comma again and hand an empty
        // part to stoi, which throws.
        at = comma + 1;
    }
    return out;
}

// The cast also accepts classes derived from T, and gives false for null, so a control that was
// not found fails the expectation instead of crashing the test.
template <class T>
bool is(ControlBase* c) {
    return dynamic_cast<T*>(c) != nullptr;
}

// Translates the kind names of the registry table into type checks. Some names differ from the
// class behind them: "TextArea" checks for TextField and "Rectangle" for RectangleShape. The map
// is built on the first call, and a kind without an entry makes at() throw.
const std::map<std::string, std::function<bool(ControlBase*)>>& kinds() {
    static const std::map<std::string, std::function<bool(ControlBase*)>> k{
        {"Canvas", is<framework::Canvas>},          {"BevelButton", is<framework::BevelButton>},
        {"PagePanel", is<framework::PagePanel>},    {"ScrollBar", is<framework::ScrollBar>},
        {"TextArea", is<framework::TextField>},     {"PopupMenu", is<framework::PopupMenu>},
        {"CheckBox", is<framework::CheckBox>},      {"Rectangle", is<framework::RectangleShape>},
        {"Label", is<framework::Label>},            {"Line", is<framework::Line>},
        {"UpDownArrows", is<framework::UpDownArrows>}, {"RadioButton", is<framework::RadioButton>},
        {"GroupBox", is<framework::GroupBox>},      {"PushButton", is<framework::PushButton>},
        {"Oval", is<framework::Oval>},
    };
    return k;
}

// The window's controls with their kinds and members, as designed.
const char* const kRegistry[][3] = {
    {"w2", "Canvas", ""}, {"ModeButton", "BevelButton", ""}, {"ModeButtonLR", "BevelButton", "0,1"},
    {"SpaceTab1", "BevelButton", ""}, {"SpaceTab2", "BevelButton", ""}, {"SpacePanel1", "PagePanel", ""},
    {"YscrollSp1", "ScrollBar", ""}, {"RGBscrollSp1", "ScrollBar", "0-2"}, {"RGBboxSp1", "TextArea", "0-2"},
    {"XYZsp1box", "TextArea", "0-2"}, {"LabBox", "TextArea", "0-5"}, {"Sp1XYZlist", "PopupMenu", ""},
    {"Sp1LabList", "PopupMenu", ""}, {"Sp1D50", "CheckBox", ""}, {"Sp1LabIn", "CheckBox", ""},
    {"Sp1ListBack", "Rectangle", ""}, {"Sp1SpaceList", "PopupMenu", ""}, {"Sp1IllumBox", "Label", ""},
    {"RGBlabelsSp1", "Label", "0-3"}, {"SpClipDisplay", "Label", "0-5"}, {"RGBtitleSp1", "Label", ""},
    {"GoButtonSp1", "BevelButton", ""}, {"Sp1GoLine", "Line", "0,1"}, {"D1deckList", "PopupMenu", "0,1"},
    {"D1XYZbox", "TextArea", "0-5"}, {"D1LabBox", "TextArea", "0-5"}, {"D1XYZlist", "PopupMenu", "0,1"},
    {"D1LabList", "PopupMenu", "0,1"}, {"D1D50", "CheckBox", "0,1"}, {"D1illumList", "PopupMenu", "0,1"},
    {"D1illumLabel", "Label", "0,1"}, {"D1chipName", "TextArea", "0,1"}, {"D1chipLabel", "Label", "0,1"},
    {"D1deckStrip", "Canvas", "0,1"}, {"D1deckArrows", "UpDownArrows", "0-3"}, {"D1deckView", "RadioButton", "0-3"},
    {"D1PadText", "Label", "1-6"}, {"i1_LumCCT", "Label", "0,1"}, {"RGBsampleGroup", "GroupBox", "0,1"},
    {"RGB_modeSel", "PopupMenu", "0,1"}, {"RGBlabel", "Label", "0,1"}, {"MeasCondButtonSp1", "RadioButton", "0-2"},
    {"Calibrate", "PushButton", "0,1"}, {"RGB_get", "PushButton", "0-3"}, {"RGB_i1getText", "Label", "0,1"},
    {"nextRGB_flag", "Oval", "0,1"}, {"D1PadCan", "Canvas", "0-6"}, {"D1PatchCan", "Canvas", "0-6"},
    {"MouseGroup", "Rectangle", ""}, {"Sp1RadioButton", "RadioButton", ""}, {"Sp2RadioButton", "RadioButton", ""},
    {"MouseINtext", "Label", ""}, {"DeltaGroup", "Rectangle", ""}, {"DeltaElistBox2", "BevelButton", ""},
    {"DeltaBox", "TextArea", "0-4"}, {"DeltaText", "Label", "0-8,10"}, {"SpacePanel2", "PagePanel", ""},
    {"YscrollSp2", "ScrollBar", ""}, {"RGBscrollSp2", "ScrollBar", "0-2"}, {"RGBboxSp2", "TextArea", "0-2"},
    {"XYZsp2box", "TextArea", "0-2"}, {"Sp2XYZlist", "PopupMenu", ""}, {"Sp2LabList", "PopupMenu", ""},
    {"Sp2D50", "CheckBox", ""}, {"Sp2LabIn", "CheckBox", ""}, {"Sp2ListBack", "Rectangle", ""},
    {"Sp2SpaceList", "PopupMenu", ""}, {"Sp2IllumBox", "Label", ""}, {"RGBlabelsSp2", "Label", "0-3"},
    {"RGBtitleSp2", "Label", ""}, {"GoButtonSp2", "BevelButton", ""}, {"Sp2GoLine", "Line", "0,1"},
    {"D2deckList", "PopupMenu", "0,1"}, {"D2XYZbox", "TextArea", "0-5"}, {"D2LabBox", "TextArea", "0-5"},
    {"D2XYZlist", "PopupMenu", "0,1"}, {"D2LabList", "PopupMenu", "0,1"}, {"D2D50", "CheckBox", "0,1"},
    {"D2illumList", "PopupMenu", "0,1"}, {"D2illumLabel", "Label", "0,1"}, {"D2chipName", "TextArea", "0,1"},
    {"D2chipLabel", "Label", "0,1"}, {"D2deckStrip", "Canvas", "0,1"}, {"D2deckArrows", "UpDownArrows", "0-3"},
    {"D2deckView", "RadioButton", "0-3"}, {"D2PadText", "Label", "1-6"}, {"MeasCondButtonSp2", "RadioButton", "0-2"},
    {"D2PadCan", "Canvas", "0-6"}, {"D2PatchCan", "Canvas", "0-6"}, {"LoremCan", "Canvas", "0-5"},
    {"w3", "Canvas", ""}, {"Canvas1", "Canvas", ""}, {"Canvas2", "Canvas", ""},
};

// The rank of a member among its set's members in creation order.
int creationRank(const Window1& w, const QString& name, int index) {
    // Counts the members of the same name that come before the wanted one, so controls of other
    // names in between do not matter. If a set is made as 1, 6, 7, the rank of index 6 is 1. The
    // result is -1 when the member does not exist.
    int rank = 0;
    for (ControlBase* c : w.Controls()) {
        if (c->Name() != name)
            continue;
        if (c->Index() == index)
            return rank;
        ++rank;
    }
    return -1;
}

}  // namespace

// Compares the table and the built window in both directions: each row must be found with its
// exact members and kind, and each control of the window must have a row. A control added to the
// window therefore needs an entry in kRegistry and a new total.
TEST_F(Window1Test, EveryControlIsRegisteredWithItsKindAndMembers) {
    Window1& w = window();
    size_t expected = 0;
    std::set<QString> names;
    for (const auto& row : kRegistry) {
        const QString name = QString::fromLatin1(row[0]);
        names.insert(name);
        const auto want = members(row[2]);
        expected += want.size();
        std::vector<int> have;
        for (ControlBase* c : w.Controls())
            if (c->Name() == name)
                have.push_back(c->Index());
        // Controls are gathered in creation order, which for some sets is not index order, while
        // the wanted list ascends. Comparing whole vectors also catches a member registered twice,
        // because the list then gets longer.
        std::sort(have.begin(), have.end());
        EXPECT_EQ(have, want) << row[0];
        for (int i : want)
            EXPECT_TRUE(kinds().at(row[1])(w.FindControl(name, i))) << row[0] << " " << i;
    }
    // The first check ties the window to the table; the fixed number ties the table to the design,
    // so dropping a control from both places is still noticed.
    EXPECT_EQ(w.Controls().size(), expected);
    EXPECT_EQ(expected, 240u);
    // The reverse direction, which names a stray control instead of merely showing a wrong total.
    for (ControlBase* c : w.Controls())
        EXPECT_TRUE(names.count(c->Name())) << c->Name().toStdString() << " is not designed";

    // What the design leaves out.
    EXPECT_EQ(w.FindControl("D1PadText", 0), nullptr);
    // Index 9 is the gap in "0-8,10". The two names after it have no row in the table at all.
    EXPECT_EQ(w.FindControl("DeltaText", 9), nullptr);
    EXPECT_EQ(w.FindControl("CheckBoxC1"), nullptr);
    EXPECT_EQ(w.FindControl("CheckBoxL"), nullptr);

    // Members made out of index order.
    EXPECT_EQ(creationRank(w, "D1deckArrows", 0), 1);
    EXPECT_EQ(creationRank(w, "D2deckArrows", 0), 1);
    EXPECT_EQ(creationRank(w, "RGB_get", 1), 2);
    EXPECT_EQ(creationRank(w, "RGB_get", 2), 1);
    // Entry r holds the index of the member made at place r, so index 1 must have rank 0, index 6
    // rank 1, and index 10 the last rank, 9.
    const int deltaOrder[] = {1, 6, 7, 2, 3, 8, 0, 5, 4, 10};
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(creationRank(w, "DeltaText", deltaOrder[r]), r);

    // The typed accessors find the same controls; the worker task and the timer too.
    EXPECT_EQ(&w.RGBboxSp1(2), w.FindControl("RGBboxSp1", 2));
    // Indices 0 and 1 belong to the same strip, one above it and one below, so swapping them in
    // the creation code would show here as exchanged tops.
    EXPECT_EQ(w.D1deckArrows(0).Top(), 79);
    EXPECT_EQ(w.D1deckArrows(1).Top(), 366);
    EXPECT_EQ(w.ModeButtonLR(1).Caption(), "<==");
    EXPECT_EQ(w.RGBscrollSp1(2).Left(), 194);
    EXPECT_EQ(w.SpClipDisplay(2).Left(), 194);
    EXPECT_EQ(w.RGBlabelsSp1(3).Text(), "B");
    EXPECT_EQ(w.DeltaText(10).Text(), "h");
    EXPECT_EQ(w.MeasureThread().objectName(), "MeasureThread");
    // A missing member is null through FindControl but an exception through the typed accessor, so
    // code that probes for a control has to use FindControl.
    EXPECT_THROW(w.D1PadText(0), framework::NilObjectError);
}

// The mode, side and GO buttons carry a bold caption; the formula menu button
// shows the chosen formula in the plain system font.
TEST_F(Window1Test, BevelButtonsCarryTheirDesignedCaptionWeight) {
    Window1& w = window();
    struct Case {
        const char* name;
        int index;
        bool bold;
    } cases[] = {
        {"ModeButton", kNo, true},  {"ModeButtonLR", 0, true},  {"ModeButtonLR", 1, true},
        {"SpaceTab1", kNo, true},   {"SpaceTab2", kNo, true},   {"GoButtonSp1", kNo, true},
        {"GoButtonSp2", kNo, true}, {"DeltaElistBox2", kNo, false},
    };
    for (const Case& c : cases) {
        // The lookup is by name and index, and the assertion stops the test before a missing
        // control would be dereferenced.
        ControlBase* x = w.FindControl(c.name, c.index);
        ASSERT_NE(x, nullptr) << c.name;
        EXPECT_EQ(x->Bold(), c.bold) << c.name << " " << c.index;
    }
}

namespace {

// The colour canvases and the groups beside them are placed by the window
// for its size (displayCanvas); here they keep their designed places.
class CanvasesAsDesigned : public Window1 {
public:
    // The window calls this as a virtual, so the empty body keeps the canvases, and the groups
    // beside them, from being moved before the test reads their places.
    void displayCanvas(bool) override {}
};

}  // namespace

// Where the designed right side stands, read from the design itself.
TEST_F(Window1Test, RightSideStandsWhereItIsDesigned) {
    // The other opening steps still run in this subclass, so the places below include those set
    // from the fixture's metrics. For example, 749 for RGBscrollSp2(2) agrees with sep 555 +
    // slidPosX 23 + 3 * slidDX 57, and 635 for SpClipDisplay(3) with 555 + 23 + 57.
    Window1& w = framework::Instance<CanvasesAsDesigned>();
    struct Case {
        const char* name;
        int index;
        int left, top, width, height;
    } cases[] = {
        {"SpacePanel2", kNo, 555, 40, 235, 520},   {"YscrollSp2", kNo, 578, 150, 22, 220},
        {"RGBscrollSp2", 2, 749, 150, 22, 220},    {"RGBboxSp2", 0, 627, 400, 38, 25},
        {"LabBox", 5, 737, 482, 46, 25},           {"Sp2SpaceList", kNo, 604, 55, 140, 20},
        {"SpClipDisplay", 3, 635, 380, 22, 20},    {"GoButtonSp2", kNo, 738, 513, 45, 21},
        // Opening puts arrows 0 and 2 above the strip, 1 and 3 below it.
        {"D2deckArrows", 1, 566, 366, 13, 23},     {"D2deckArrows", 2, 566, 79, 13, 23},
        {"D2chipLabel", 1, 556, 403, 45, 20},      {"MeasCondButtonSp2", 2, 716, 174, 40, 20},
        {"MeasCondButtonSp2", 0, 598, 174, 40, 20}, {"RGB_get", 3, 609, 297, 127, 20},
        {"nextRGB_flag", 1, 666, 208, 13, 13},     {"D2PadCan", 3, 726, 136, 54, 104},
        {"D2PatchCan", 6, 613, 327, 144, 35},      {"i1_LumCCT", 1, 555, 367, 76, 35},
        {"LoremCan", 5, 572, 672, 200, 15},        {"w3", kNo, 250, 400, 140, 140},
        {"Canvas2", kNo, 445, 572, 100, 100},      {"DeltaBox", 4, 496, 474, 46, 22},
    };
    for (const Case& c : cases) {
        ControlBase* x = w.FindControl(c.name, c.index);
        ASSERT_NE(x, nullptr) << c.name;
        // One rectangle comparison covers left, top, width and height together, so a failure
        // prints the four values side by side.
        EXPECT_EQ(QRect(x->Left(), x->Top(), x->Width(), x->Height()), QRect(c.left, c.top, c.width, c.height))
            << c.name << " " << c.index;
    }
    // A line has two end points and no size, so the rectangles here merely carry the pairs (X1,
    // Y1) and (X2, Y2) into one comparison. Equal Y values of 543 make it horizontal.
    auto& line = w.Sp2GoLine(0);
    EXPECT_EQ(QRect(QPoint(line.X1(), line.Y1()), QPoint(line.X2(), line.Y2())),
              QRect(QPoint(715, 543), QPoint(758, 543)))
        << "placed by its opening from the layout metrics";
    EXPECT_TRUE(w.Sp2IllumBox().Text().startsWith("Illuminant: "));
    // The two members differ in weight on purpose, which is why the mirror test below leaves
    // RGB_i1getText out of its bold comparison.
    EXPECT_FALSE(w.RGB_i1getText(1).Bold());
    EXPECT_TRUE(w.RGB_i1getText(0).Bold());
    // The nesting is page, then group, then menu. The visibility checks in the page test depend on
    // it, since a child shows on screen only while the widgets around it do.
    EXPECT_EQ(w.RGBsampleGroup(1).Widget()->parentWidget(), w.SpacePanel2().Page(0));
    EXPECT_EQ(w.RGB_modeSel(1).Widget()->parentWidget(), w.RGBsampleGroup(1).Widget());
}

// Every right-side control against its left twin, in the built window.
namespace {

// The window as designed: the space sides' controls keep their designed
// places (their Open handlers, which place them from the layout metrics, do
// nothing here).
class DesignOnly : public Window1 {
public:
    void RGBboxSp1_Open(int) override {}
    // LabBox is one set shared by both sides, so this single override covers the left and the
    // right boxes, unlike the paired Sp1 and Sp2 handlers.
    void LabBox_Open(int) override {}
    void Sp1XYZlist_Open() override {}
    void Sp1LabList_Open() override {}
    void Sp1D50_Open() override {}
    void Sp1LabIn_Open() override {}
    void Sp1ListBack_Open() override {}
    void Sp1SpaceList_Open() override {}
    void RGBboxSp2_Open(int) override {}
    void Sp2XYZlist_Open() override {}
    void Sp2LabList_Open() override {}
    void Sp2D50_Open() override {}
    void Sp2LabIn_Open() override {}
    void Sp2ListBack_Open() override {}
    void Sp2SpaceList_Open() override {}
};

}  // namespace

// Walks the left-side rows of the design table, derives the twin of each row, and compares the two
// real controls in the window. The expected differences are named one by one, so a new difference
// between the sides fails until it is added here.
TEST_F(Window1Test, RightSideMirrorsTheLeftSideButForTheDesignedExceptions) {
    DesignOnly& w = framework::Instance<DesignOnly>();
    const auto& steps = tools::form::Steps();
    std::vector<tools::form::ControlSpec> left;
    // The rows of the first four creation steps are joined into one list because firstRow and
    // count from MirroredLeftRows are positions in that joined list, not within a step.
    for (int s = 0; s < 4; ++s)
        left.insert(left.end(), steps[static_cast<size_t>(s)].begin(), steps[static_cast<size_t>(s)].end());
    const auto range = tools::form::MirroredLeftRows();
    // The two ends of the range are checked by name, so rows inserted or moved in the design
    // cannot silently shift which controls are compared.
    ASSERT_EQ(left[static_cast<size_t>(range.firstRow)].name, "SpacePanel1");
    ASSERT_EQ(left[static_cast<size_t>(range.firstRow + range.count - 1)].name, "D1PatchCan");
    std::set<std::pair<QString, int>> exceptionsSeen;
    for (int i = 0; i < range.count; ++i) {
        const auto& l = left[static_cast<size_t>(range.firstRow + i)];
        const auto twin = tools::form::MirrorOfLeft(l);
        ControlBase* a = w.FindControl(l.name, l.index);
        ControlBase* b = w.FindControl(twin.name, twin.index);
        ASSERT_NE(a, nullptr) << l.name.toStdString();
        ASSERT_NE(b, nullptr) << twin.name.toStdString() << " " << twin.index;
        // The twin should stand exactly kSideOffset to the right. Deviations are collected as well
        // as tested, so that the set can be compared as a whole after the loop.
        const bool leftMoved = b->Left() != a->Left() + tools::form::kSideOffset;
        if (leftMoved)
            exceptionsSeen.insert({twin.name, twin.index});
        if (twin.name != "MeasCondButtonSp2" || twin.index != 2) {
            EXPECT_FALSE(leftMoved) << twin.name.toStdString() << " " << twin.index;
        }
        EXPECT_EQ(b->Top(), a->Top()) << twin.name.toStdString();
        EXPECT_EQ(b->Width(), a->Width()) << twin.name.toStdString();
        EXPECT_EQ(b->Height(), a->Height()) << twin.name.toStdString();
        EXPECT_EQ(framework::TabPanelIndex(*b), framework::TabPanelIndex(*a)) << twin.name.toStdString();
        EXPECT_EQ(b->Visible(), a->Visible()) << twin.name.toStdString();
        if (auto* la = dynamic_cast<framework::Label*>(a)) {
            auto* lb = dynamic_cast<framework::Label*>(b);
            // The illuminant label is left out because its text is not the same on the two sides,
            // while the other label pairs must read alike.
            if (twin.name != "Sp2IllumBox") {
                EXPECT_EQ(lb->Text(), la->Text()) << twin.name.toStdString();
            }
            if (twin.name != "RGB_i1getText") {
                EXPECT_EQ(lb->Bold(), la->Bold()) << twin.name.toStdString();
            }
        }
    }
    // Demands exactly this one exception. It fails when another control moves, and also when
    // MeasCondButtonSp2(2) falls into line with its twin and the special case above is no longer
    // needed.
    EXPECT_EQ(exceptionsSeen, (std::set<std::pair<QString, int>>{{"MeasCondButtonSp2", 2}}));
    // The tab indices that differ, as data.
    int tabs = 0;
    // In an exception row kNo in the tab field means that the row leaves the tab index alone, so
    // such rows are not counted.
    for (const auto& e : tools::form::RightSideExceptions())
        if (e.tab != kNo)
            ++tabs;
    EXPECT_EQ(tabs, 3);  // SpacePanel2 17, RGB_i1getText(1) 92, nextRGB_flag(1) 93
}

TEST_F(Window1Test, PagesShowExactlyTheirControlsAndRadioSetsStayApart) {
    Window1& w = window();
    // Widget visibility in Qt is false as long as the window itself is not shown, so the on-screen
    // checks below need this first.
    w.Show();
    // Collects the controls of one page of one panel. Pages are counted from 0 here, but
    // TabPanelIndex counts from 1, so page 0 matches index 1.
    auto onScreen = [&](int panel, int page) {
        std::vector<ControlBase*> out;
        const QString name = panel == 1 ? "SpacePanel1" : "SpacePanel2";
        auto& p = w.Ctl<framework::PagePanel>(name);
        for (ControlBase* c : w.Controls()) {
            if (framework::TabPanelIndex(*c) != page + 1)
                continue;
            // The tab index alone does not tell the panels apart, since twins on the two sides
            // share it. Climbing the parents settles it: the walk stops below the wanted page, or
            // runs out to null for a control that lives elsewhere.
            const QWidget* up = c->Widget();
            while (up && up->parentWidget() != p.Page(page))
                up = up->parentWidget();
            if (up)
                out.push_back(c);
        }
        return out;
    };
    for (int panel : {1, 2}) {
        auto& p = w.Ctl<framework::PagePanel>(panel == 1 ? "SpacePanel1" : "SpacePanel2");
        // Tries each shown page against the controls of the three pages, so it proves both that
        // the chosen page appears and that the other two disappear.
        for (int shown = 0; shown < 3; ++shown) {
            p.SetSelectedPanelIndex(shown);
            for (int page = 0; page < 3; ++page)
                for (ControlBase* c : onScreen(panel, page)) {
                    // The sample groups are still hidden at this point, so their direct children
                    // cannot be on screen even when their own flag is set. The prefix match covers
                    // both members of the group set.
                    const bool groupHidden = c->Widget()->parentWidget() &&
                                             c->Widget()->parentWidget()->objectName().startsWith("RGBsampleGroup");
                    const bool expected = page == shown && c->Visible() && !groupHidden;
                    EXPECT_EQ(c->Widget()->isVisible(), expected)
                        << c->Widget()->objectName().toStdString() << " page " << page << " shown " << shown;
                }
        }
        // Returns to the first page, because the checks after the loop expect its controls on
        // view.
        p.SetSelectedPanelIndex(0);
    }
    // Own flags untouched by the pages; the middle stays on view.
    EXPECT_TRUE(w.RGBboxSp1(0).Visible());
    EXPECT_TRUE(w.w2().Widget()->isVisible());
    EXPECT_TRUE(w.ModeButton().Widget()->isVisible());
    // A hidden group hides its children, which keep their own flag.
    EXPECT_TRUE(w.RGB_modeSel(0).Visible());
    // Visible() reports the control's own flag, while isVisible() on the widget reports what is on
    // screen. Showing the group in the next step changes the second without touching the first.
    EXPECT_FALSE(w.RGB_modeSel(0).Widget()->isVisible());
    w.RGBsampleGroup(0).SetVisible(true);
    EXPECT_TRUE(w.RGB_modeSel(0).Widget()->isVisible());
    EXPECT_FALSE(w.MeasCondButtonSp1(0).Widget()->isVisible()) << "M0 stays hidden";

    // Radio sets: the mouse group apart from the deck views and conditions.
    w.Sp1RadioButton().SetValue(true);
    // Choosing a button clears the others of its set. Members 0 and 2 of the deck views can both
    // be on because 0 and 1 form one set and 2 and 3 another.
    EXPECT_FALSE(w.Sp2RadioButton().Value());
    EXPECT_TRUE(w.D1deckView(0).Value());
    EXPECT_TRUE(w.D1deckView(2).Value()) << "each deck page its own set";
    EXPECT_TRUE(w.D2deckView(0).Value());
    EXPECT_TRUE(w.D2deckView(2).Value());
    w.MeasCondButtonSp1(1).SetValue(true);
    w.Sp2RadioButton().SetValue(true);
    EXPECT_FALSE(w.Sp1RadioButton().Value());
    EXPECT_TRUE(w.D1deckView(0).Value());
    EXPECT_TRUE(w.MeasCondButtonSp1(1).Value());
    // Choosing member 1 must clear member 0 and leave member 2 and the mouse group as they were,
    // which shows that the set ends at its own page.
    w.D1deckView(1).SetValue(true);
    EXPECT_FALSE(w.D1deckView(0).Value());
    EXPECT_TRUE(w.D1deckView(2).Value());
    EXPECT_TRUE(w.Sp2RadioButton().Value());
}

// Drives the boxes and bars with key and mouse events rather than by setting values, because
// limits on typing and step sizes take effect on user input.
TEST_F(Window1Test, BoxesTakeTheirLimitsAndSlidersStepByTroughAndArrow) {
    Window1& w = window();
    w.Show();
    auto& rgb = w.RGBboxSp1(0);
    rgb.SetText("");
    rgb.Widget()->setFocus();
    rgb.selectAll();
    // The key code is worked out from the digit: '3' - '1' is 2, and Qt::Key_1 + 2 is Key_3. The
    // text is sent along with it as the character to insert.
    for (const char* k : {"1", "2", "3", "4"})
        sendKey(rgb.Widget(), Qt::Key_1 + (k[0] - '1'), k);
    EXPECT_EQ(rgb.Text(), "123") << "a fourth character is refused";
    auto& lab = w.LabBox(0);
    // While the box is read-only it would ignore the typed digits. Twelve characters must then
    // fit, unlike the three of the RGB box.
    lab.SetReadOnly(false);  // as L*a*b* input opens it
    lab.SetText("");         // the opening shows the side's L*
    lab.Widget()->setFocus();
    for (int i = 0; i < 12; ++i)
        sendKey(lab.Widget(), Qt::Key_5, "5");
    EXPECT_EQ(lab.Text(), "555555555555");
    EXPECT_TRUE(w.XYZsp1box(0).ReadOnly());

    struct Case {
        framework::ScrollBar* bar;
        int page;
    } cases[] = {{&w.YscrollSp1(), 8}, {&w.RGBscrollSp1(1), 10}, {&w.YscrollSp2(), 8}, {&w.RGBscrollSp2(2), 10}};
    w.SpacePanel2().SetSelectedPanelIndex(0);
    for (const Case& c : cases) {
        QWidget* bar = c.bar->Widget();
        // From 0 the thumb is at the top, so a press at y 200 of a bar 220 high lands in the
        // trough below it and moves one page. The Down key then adds one: 0, 8, 9 for the Y bars
        // and 0, 10, 11 for the RGB bars.
        c.bar->SetValue(0);
        sendMouse(bar, QEvent::MouseButtonPress, QPoint(11, 200), Qt::LeftButton);
        sendMouse(bar, QEvent::MouseButtonRelease, QPoint(11, 200), Qt::NoButton);
        EXPECT_EQ(c.bar->Value(), c.page) << bar->objectName().toStdString();
        bar->setFocus();
        sendKey(bar, Qt::Key_Down);
        EXPECT_EQ(c.bar->Value(), c.page + 1) << bar->objectName().toStdString();
    }
}

TEST_F(Window1Test, WindowSettingsAndTheSingleInstance) {
    Window1& w = window();
    EXPECT_FALSE(w.Visible()) << "made hidden";
    // Comparing addresses shows that the second request returned the existing window, and the next
    // check that asking did not show it.
    EXPECT_EQ(&window(), &w) << "a second call neither makes nor shows";
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.Title(), "RGB vs RGB");
    // Opened to the main screen (1920 x 1040 available): minimum plus 216 x 165.
    EXPECT_EQ(w.Width(), 1008);
    EXPECT_EQ(w.Height(), 719);
    EXPECT_EQ(w.MinimumWidth(), 792);
    EXPECT_EQ(w.MinimumHeight(), 554);
    EXPECT_TRUE(w.Resizable());
    const Qt::WindowFlags f = w.windowFlags();
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    // This grey is set by the window's opening; the colour before that is checked in
    // DesignTimeBackColour.
    EXPECT_EQ(w.Content()->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0)) << "once open";
    // State as made.
    EXPECT_EQ(w.InputSideNext, 0);
    EXPECT_EQ(w.MeasurementStatus.load(), 0);
    EXPECT_EQ(w.SpacePanel1().SelectedPanelIndex(), 0);
    EXPECT_EQ(w.SpacePanel2().SelectedPanelIndex(), 0);
    // Placed by the main window, as a tool not in the saved layout.
    EXPECT_TRUE(host_.calls.contains("SetToolPosition Window1"));
}

namespace {

// Its open step asks for the window again.
class Reentrant : public Window1 {
public:
    // Static, so the open step can record what it got while the constructing call has not returned
    // yet. Nothing resets the counter, so the expected value of 1 holds as long as a single test
    // makes this class.
    inline static Window1* seen = nullptr;
    inline static int made = 0;
    Reentrant() { ++made; }

protected:
    void Event_Open() override {
        // The window's own opening runs first; then the nested request must return this same
        // object. If it made another one, that one's opening would ask again, without end.
        Window1::Event_Open();
        seen = &framework::Instance<Reentrant>();
    }
};

// Its sixth creation step fails half-way.
class FailingStep : public Window1 {
protected:
    // The controls of the earlier steps exist already when this throws, so the test covers the
    // removal of a partly built window and not just a refused one.
    void _CreateControls5() override { throw framework::ProgramError("no more controls", 7); }
};

// Opens without the window's own opening: the design-time settings.
class AsDesigned : public Window1 {
protected:
    void Event_Open() override {}
};

// Counts the repaints of the colour canvases.
class CountingRepaints : public Window1 {
public:
    int repaints = 0;
    void DisplayInvalidate() override {
        // Counts and then passes the call on, so the canvases are still repainted as in the real
        // window.
        ++repaints;
        Window1::DisplayInvalidate();
    }
};

}  // namespace

TEST_F(Window1Test, TheOpenStepGetsTheWindowUnderConstructionAndAFailedStepLeavesNone) {
    Reentrant& w = framework::Instance<Reentrant>();
    EXPECT_EQ(Reentrant::seen, &w);
    EXPECT_EQ(Reentrant::made, 1);

    EXPECT_THROW(framework::Instance<FailingStep>(), framework::ProgramError);
    // ExistingInstance looks without creating, so asking does not start the failing construction
    // again.
    EXPECT_EQ(framework::ExistingInstance<FailingStep>(), nullptr);
    // IsA also matches classes derived from Window1, so a leftover FailingStep would be counted
    // along with the Reentrant window and give 2.
    int rgbWindows = 0;
    const auto& list = framework::WindowList::instance();
    for (int i = 0; i < list.WindowCount(); ++i)
        if (list.IsA(i, "Window1"))
            ++rgbWindows;
    EXPECT_EQ(rgbWindows, 1) << "only the reentrant one";
}

TEST_F(Window1Test, DesignTimeBackColour) {
    AsDesigned& w = framework::Instance<AsDesigned>();
    EXPECT_EQ(w.Content()->palette().color(QPalette::Window), QColor(0x00, 0x80, 0xC0));
}

TEST_F(Window1Test, RefreshTimerIsArmedOnceAndRepaintsTheCanvasesOnce) {
    CountingRepaints& w = framework::Instance<CountingRepaints>();
    framework::Timer& t = w.GetTimer("RefreshTimer");
    EXPECT_EQ(t.RunMode(), framework::Timer::Mode::Single);
    EXPECT_EQ(t.Period(), 100);
    // Opening already repaints the canvases, so the test measures the difference from here instead
    // of an absolute number.
    const int before = w.repaints;  // the opening's refreshes
    // Fired by hand, so the test does not wait for the period to pass. A Single timer must switch
    // itself Off afterwards, which is what limits it to one repaint.
    t.Fire();
    EXPECT_EQ(w.repaints, before + 1);
    EXPECT_EQ(t.RunMode(), framework::Timer::Mode::Off);
    EXPECT_FALSE(t.Running());
}

TEST_F(Window1Test, TheInstrumentPortNamesTheSideAndPressesTheMeasureButtons) {
    Window1& w = window();
    // The calls go through the interface, as the instrument code sees the window, and the results
    // are then compared with the window's own members.
    shell::ToolInstrumentPort& port = w;
    EXPECT_FALSE(port.sideTakesInput(0));
    EXPECT_FALSE(port.sideTakesInput(1));
    // Whether a side takes input follows from its sample group being visible: both sides say no
    // while the groups are hidden, and side 0 says yes once its group is shown.
    w.RGBsampleGroup(0).SetVisible(true);
    EXPECT_TRUE(port.sideTakesInput(0));
    port.setState("InputSideNext", 1);
    EXPECT_EQ(w.InputSideNext, 1);
    EXPECT_EQ(port.state("InputSideNext"), 1);
    // Starts at a value no button has, so a handler that did not run is told apart from one that
    // did. The handler refers to this local, so it must not be pressed after the test body ends.
    int pressed = -1;
    w.RGB_get(2).Action = [&] { pressed = 2; };
    port.pressMeasureButton("RGB_get", 2);
    EXPECT_EQ(pressed, 2) << "a hidden button is pressed too";
}

// The window opens with the focus where it shows: in the input side's first
// code box (the left one in Compare mode), not in the diagram that comes
// first in the Tab order and shows no mark of the focus.
TEST_F(Window1Test, OpensWithTheFocusInTheFirstCodeBox) {
    tools::Window1& w = window();
    w.show();
    w.activateWindow();
    // Qt reports a focus widget only for the active window, so the window is made active
    // explicitly and the pending events are processed before the focus is read.
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    QWidget* f = QApplication::focusWidget();
    EXPECT_EQ(f, &w.RGBboxSp1(0)) << (f ? f->metaObject()->className() : "none") << " "
                                  << (f ? f->objectName().toStdString() : "");
    // Having the focus is not enough: the whole text must be selected too, since otherwise typed
    // digits would be inserted into the code already there.
    EXPECT_EQ(w.RGBboxSp1(0).selectedText(), w.RGBboxSp1(0).Text()) << "typing replaces the code";
}
