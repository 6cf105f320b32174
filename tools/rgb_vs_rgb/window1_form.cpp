/*
 * Lays out the controls of a two-sided colour window as rows of data grouped in creation steps.
 * The left side and the centre are written out by hand; the right side is derived from the left by
 * renaming, renumbering and shifting rows, then patching the few that differ. Steps() drives this
 * on its first call and keeps the result for later calls. The derived rows are cut into steps by
 * position, so adding, removing or moving a left row also means adjusting MirroredLeftRows() and
 * the offsets in Steps().
 */
#include "tools/rgb_vs_rgb/window1_form.h"

namespace tools::form {

namespace {

using namespace framework::form;
using enum Kind;

// An empty parent name stands for the window itself; MirrorOfLeft tests for it and leaves such a
// parent alone.
const Parent W{};
// Page `page` of the left page panel, numbered from 1 as designed.
Parent P1(int page) { return {"SpacePanel1", kNone, page - 1}; }
// A parent without pages gets page -1. The index matters when the parent is one of a set, as with
// RGBsampleGroup 0 and 1.
Parent In(const char* name, int index = kNone) { return {name, index, -1}; }

constexpr uint32_t Caption = Bold | AlignCenter;
const char* const kFlagTip = "Click to switch sides for i1 key input, do a right-click to lock/unlock";

// The diagram, the mode buttons, the side selectors, the left page panel and
// the Space #1 input.
std::vector<ControlSpec> step0() {
    // Positions are window coordinates even for nested controls: Sp1SpaceList at 49, 55 lies
    // inside Sp1ListBack, which starts at 39, 46. The first six rows, up to SpaceTab2, belong to
    // no side and stay out of the mirrored range.
    std::vector<ControlSpec> s{
        R(Canvas, "w2", kNone, W, 239, 34, 316, 355, 7, "", StrongFocus | DoubleBuffer),
        R(BevelButton, "ModeButton", kNone, W, 325, 4, 149, 21, 3, "Compare Mode", Bold),
        R(BevelButton, "ModeButtonLR", 0, W, 276, 4, 39, 21, 2, "==>", Bold),
        R(BevelButton, "ModeButtonLR", 1, W, 484, 4, 39, 21, 4, "<==", Bold),
        R(BevelButton, "SpaceTab1", kNone, W, 74, 12, 88, 28, 1, "Space #1", Bold | MenuButton),
        R(BevelButton, "SpaceTab2", kNone, W, 630, 12, 88, 28, 5, "Space #2", Bold | MenuButton),
        Val(R(PagePanel, "SpacePanel1", kNone, W, 0, 40, 235, 520, 6), 3),
        Limits(Val(R(ScrollBar, "YscrollSp1", kNone, P1(1), 23, 150, 22, 220, 4), 8), 0, 255),
    };
    // The R, G and B columns are 57 apart and share their centres: a slider at 80 of width 22, an
    // RGB box at 72 of width 38 and an XYZ box at 68 of width 46 are all centred on x = 91. Change
    // a left edge and its width together.
    for (int i = 0; i < 3; ++i)
        s.push_back(Limits(Val(R(ScrollBar, "RGBscrollSp1", i, P1(1), 80 + 57 * i, 150, 22, 220, 5 + i), 10), 0, 255));
    for (int i = 0; i < 3; ++i)
        s.push_back(Val(R(TextField, "RGBboxSp1", i, P1(1), 72 + 57 * i, 400, 38, 25, 8 + i), 3));
    for (int i = 0; i < 3; ++i)
        s.push_back(R(TextField, "XYZsp1box", i, P1(1), 68 + 57 * i, 441, 46, 25, 11 + i, "", ReadOnly));
    // Indices 0 to 2 are side 1. The right side keeps the name LabBox and takes 3 to 5, unlike the
    // XYZ boxes, whose name changes with the side.
    for (int i = 0; i < 3; ++i)
        s.push_back(R(TextField, "LabBox", i, P1(1), 68 + 57 * i, 482, 46, 25, 15 + i));
    s.push_back(R(PopupMenu, "Sp1XYZlist", kNone, P1(1), 0, 441, 67, 20, 11, "", Small));
    s.push_back(R(PopupMenu, "Sp1LabList", kNone, P1(1), 0, 482, 67, 20, 14, "", Small));
    s.push_back(R(CheckBox, "Sp1D50", kNone, P1(1), 28, 511, 150, 23, 19, "L*a*b* / L*u*v* in D50", Small));
    s.push_back(R(CheckBox, "Sp1LabIn", kNone, P1(1), 28, 530, 130, 23, 20, "L*a*b* / L*u*v* input", Small));
    s.push_back(Framed(R(Rectangle, "Sp1ListBack", kNone, P1(1), 39, 46, 160, 65, 0), 0xFFFFFF, 0x000000, 1.0));
    s.push_back(R(PopupMenu, "Sp1SpaceList", kNone, In("Sp1ListBack"), 49, 55, 140, 20, 0));
    s.push_back(R(Label, "Sp1IllumBox", kNone, In("Sp1ListBack"), 49, 85, 140, 20, 1, "Illuminant: ", Caption));
    // Label 0 is Y, so the colour columns are one higher than their slider index: slider 0 is
    // under label 1, "R". Label 3, "B", opens the next step.
    s.push_back(Colour(R(Label, "RGBlabelsSp1", 0, P1(1), 23, 125, 22, 18, 22, "Y", Caption), 0x004000));
    s.push_back(Colour(R(Label, "RGBlabelsSp1", 1, P1(1), 80, 125, 22, 18, 23, "R", Caption), 0xFF0000));
    s.push_back(Colour(R(Label, "RGBlabelsSp1", 2, P1(1), 137, 125, 22, 18, 24, "G", Caption), 0x008040));
    return s;
}

// One of the two sets of Deck #1 controls at the same places: set 0 on the
// pad page (page 2), set 1 on the list page (page 3), whose tab indices are 30
// higher and whose deck list, illuminant list and caption use the small font.
// The arrows below the strip are made before those above it.
std::vector<ControlSpec> deckSet(int set) {
    // Returns 19 rows for either set. The cuts in Steps() rely on that number, so a control added
    // here shifts the right side twice.
    const Parent page = P1(2 + set);
    const int tab = 30 * set;
    const uint32_t small = set ? static_cast<uint32_t>(Small) : 0u;
    std::vector<ControlSpec> s{R(PopupMenu, "D1deckList", set, page, 10, 49, 218, 20, 29 + tab, "", small)};
    // The boxes of both pages form one array: the pad page has 0 to 2 and the list page 3 to 5.
    for (int i = 0; i < 3; ++i)
        s.push_back(R(TextField, "D1XYZbox", 3 * set + i, page, 68 + 57 * i, 441, 46, 25, 30 + tab + i, "",
                      ReadOnly));
    for (int i = 0; i < 3; ++i)
        s.push_back(R(TextField, "D1LabBox", 3 * set + i, page, 68 + 57 * i, 482, 46, 25, 33 + tab + i));
    s.push_back(R(PopupMenu, "D1XYZlist", set, page, 0, 441, 67, 20, 36 + tab, "", Small));
    s.push_back(R(PopupMenu, "D1LabList", set, page, 0, 482, 67, 20, 37 + tab, "", Small));
    s.push_back(R(CheckBox, "D1D50", set, page, 28, 510, 200, 25, 38 + tab, "L*a*b* / L*u*v* / L*C*h in D50", Small));
    s.push_back(R(PopupMenu, "D1illumList", set, page, 114, 82, 90, 20, 39 + tab, "", small));
    s.push_back(R(Label, "D1illumLabel", set, page, 32, 82, 80, 20, 40 + tab, "Illuminant:", small | Bold | AlignRight));
    s.push_back(R(TextField, "D1chipName", set, page, 48, 400, 180, 25, 41 + tab, "", ReadOnly | Bold));
    s.push_back(R(Label, "D1chipLabel", set, page, 1, 403, 45, 20, 42 + tab, "Name:", Bold | AlignRight));
    s.push_back(R(Canvas, "D1deckStrip", set, page, 4, 103, 27, 262, 43 + tab));
    // The upper arrows are 0 on the pad page but 3 on the list page, and the lower ones 1 and 2,
    // so whether an index is odd or even does not tell above from below.
    s.push_back(R(UpDownArrows, "D1deckArrows", set ? 2 : 1, page, 11, 366, 13, 23, 44 + tab));
    s.push_back(R(UpDownArrows, "D1deckArrows", set ? 3 : 0, page, 11, 79, 13, 23, 45 + tab));
    // The view buttons come in pairs: 0 and 1 on the pad page, 2 and 3 on the list page, with the
    // even one standing for the pad.
    s.push_back(R(RadioButton, "D1deckView", 2 * set, page, 61, 370, 98, 20, 46 + tab, "L*C*h pad", Small | Bold | Selected));
    s.push_back(R(RadioButton, "D1deckView", 2 * set + 1, page, 162, 370, 50, 20, 47 + tab, "List", Small | Bold));
    return s;
}

// The rest of the Space #1 page and the Deck #1 pad page.
std::vector<ControlSpec> step1() {
    std::vector<ControlSpec> s{
        Colour(R(Label, "RGBlabelsSp1", 3, P1(1), 194, 125, 22, 18, 25, "B", Caption), 0x0000FF),
    };
    for (int i = 0; i < 3; ++i)
        s.push_back(Colour(R(Label, "SpClipDisplay", i, P1(1), 80 + 57 * i, 380, 22, 20, 26 + i, "!", Caption), 0xFF0000));
    s.push_back(R(Label, "RGBtitleSp1", kNone, P1(1), 18, 405, 40, 20, 29, "RGB", Caption));
    s.push_back(R(BevelButton, "GoButtonSp1", kNone, P1(1), 183, 513, 45, 21, 30, "GO !", Bold));
    // For a line the last two measures are its end point, not a size. The two strokes run from
    // beside the Sp1LabIn box at x = 160 to x = 204 and up to y = 536, just under the GO button.
    s.push_back(R(Line, "Sp1GoLine", 0, P1(1), 160, 543, 204, 543, -1));
    s.push_back(R(Line, "Sp1GoLine", 1, P1(1), 204, 536, 204, 543, -1));
    const auto pad = deckSet(0);
    s.insert(s.end(), pad.begin(), pad.end());
    const char* upper[] = {"+ sat.", "+ lum.", "+ hue"};
    const int padLeft[] = {40, 107, 177};
    // Caption i + 1 names the pad canvas of the same index, so 1, 2 and 3 are the upper row; index
    // 0 is the centre chip and has no caption.
    for (int i = 0; i < 3; ++i)
        s.push_back(R(Label, "D1PadText", i + 1, P1(2), padLeft[i], 117, 40, 20, 53 + i, upper[i], Small | AlignCenter));
    return s;
}

// The pad's lower captions, the Deck #1 list page and the side-1 measurement group.
std::vector<ControlSpec> step2() {
    std::vector<ControlSpec> s;
    const char* lower[] = {"- sat.", "- lum.", "- hue"};
    const int padLeft[] = {40, 107, 177};
    for (int i = 0; i < 3; ++i)
        s.push_back(R(Label, "D1PadText", i + 4, P1(2), padLeft[i], 342, 40, 20, 56 + i, lower[i], Small | AlignCenter));
    const auto list = deckSet(1);
    s.insert(s.end(), list.begin(), list.end());
    s.push_back(R(Label, "i1_LumCCT", 0, P1(1), 0, 367, 76, 35, 87, "125 cd/m2\r\n6504 K", Small | AlignCenter | Multiline));
    // The group covers the same area as the slider labels and the upper part of the sliders, and
    // starts hidden along with its condition buttons and the measuring buttons below it.
    s.push_back(R(GroupBox, "RGBsampleGroup", 0, P1(1), 28, 121, 180, 81, 0, "Next sample", Small | Hidden));
    s.push_back(R(PopupMenu, "RGB_modeSel", 0, In("RGBsampleGroup", 0), 78, 143, 115, 20, 0, "", Small));
    s.push_back(R(Label, "RGBlabel", 0, In("RGBsampleGroup", 0), 33, 143, 40, 20, 1, "Mode:", Small | AlignRight));
    const char* conditions[] = {"M0", "M1", "M2"};
    for (int i = 0; i < 3; ++i)
        s.push_back(R(RadioButton, "MeasCondButtonSp1", i, In("RGBsampleGroup", 0), 43 + 58 * i, 174, 40, 20, 2 + i,
                      conditions[i], Small | Hidden));
    s.push_back(R(PushButton, "Calibrate", 0, P1(1), 54, 229, 127, 20, 1, "Calibrate", Small | Hidden));
    return s;
}

// The side-1 measure buttons and flag, the Deck #1 pad and list patches, the
// mouse-input group and the difference group.
std::vector<ControlSpec> step3() {
    // Side 1 has the even indices of RGB_get, 0 for measuring and 2 for measuring with GO;
    // mirroring adds one and gives side 2 the numbers 1 and 3. RGB_i1getText lies over button 0.
    std::vector<ControlSpec> s{
        R(PushButton, "RGB_get", 0, P1(1), 54, 263, 127, 20, 2, "Measure", Hidden | Small),
        R(PushButton, "RGB_get", 2, P1(1), 54, 297, 127, 20, 3, "Measure-and-GO!", Hidden | Small),
        R(Label, "RGB_i1getText", 0, P1(1), 52, 263, 131, 20, 49, "Input: i1 key", Hidden | Bold | AlignCenter | Small),
        Tip(Framed(R(Oval, "nextRGB_flag", 0, P1(1), 111, 208, 13, 13, 92, "", Hidden), 0x79FFFF, 0x0000FF, 2.0),
            kFlagTip),
    };
    struct Cell {
        int left, top, width, height;
    };
    // The index is the row of padIndex that lchSort fills: 0 centre, 1 and 4 more and less chroma,
    // 2 and 5 lightness, 3 and 6 hue. Neighbouring cells overlap by one pixel, for example 34 + 54
    // = 88 against a next left edge of 87, so their borders coincide.
    const Cell pad[] = {{87, 197, 85, 85}, {34, 136, 54, 104}, {87, 136, 85, 62},  {171, 136, 54, 104},
                        {34, 239, 54, 104}, {87, 281, 85, 62}, {171, 239, 54, 104}};
    for (int i = 0; i < 7; ++i)
        s.push_back(R(Canvas, "D1PadCan", i, P1(2), pad[i].left, pad[i].top, pad[i].width, pad[i].height, 87 + i));
    // Index 0 is the tall middle patch, 1 to 3 stand above it and 4 to 6 below. The widths differ
    // but the patches are centred on x = 130, and each overlaps the next by one pixel.
    const Cell patch[] = {{40, 220, 180, 40}, {58, 118, 144, 35}, {50, 152, 160, 35}, {45, 186, 170, 35},
                          {45, 259, 170, 35}, {50, 293, 160, 35}, {58, 327, 144, 35}};
    for (int i = 0; i < 7; ++i)
        s.push_back(
            R(Canvas, "D1PatchCan", i, P1(3), patch[i].left, patch[i].top, patch[i].width, patch[i].height, 78 + i));
    // From here on the rows belong to the centre column. They follow the last mirrored row,
    // D1PatchCan(6), and must stay behind it.
    s.push_back(Framed(R(Rectangle, "MouseGroup", kNone, W, 401, 400, 144, 27, 8), 0xFFFFFF, 0x000000, 1.0));
    s.push_back(R(RadioButton, "Sp1RadioButton", kNone, In("MouseGroup"), 461, 404, 39, 20, 0, "<=", Selected | Bold));
    s.push_back(R(RadioButton, "Sp2RadioButton", kNone, In("MouseGroup"), 505, 404, 39, 20, 1, "=>", Bold));
    s.push_back(R(Label, "MouseINtext", kNone, In("MouseGroup"), 403, 404, 57, 20, 2, "Mouse IN:", AlignCenter | Small));
    s.push_back(Framed(R(Rectangle, "DeltaGroup", kNone, W, 401, 432, 144, 108, 9), 0xFFFFFF, 0x000000, 1.0));
    s.push_back(R(BevelButton, "DeltaElistBox2", kNone, In("DeltaGroup"), 411, 436, 124, 21, 0, "delta E", MenuButton));
    s.push_back(R(TextField, "DeltaBox", 0, In("DeltaGroup"), 433, 467, 50, 24, 1, "", ReadOnly | Bold));
    s.push_back(R(TextField, "DeltaBox", 1, In("DeltaGroup"), 404, 500, 43, 22, 2, "", ReadOnly | Small));
    s.push_back(R(TextField, "DeltaBox", 2, In("DeltaGroup"), 450, 500, 43, 22, 3, "", ReadOnly | Small));
    s.push_back(R(TextField, "DeltaBox", 3, In("DeltaGroup"), 496, 500, 46, 22, 4, "", ReadOnly | Small));
    // DeltaText 0 to 4 is the delta sign beside the DeltaBox of the same index; DeltaText_Open
    // replaces the "D" by the Greek letter. Captions 6, 7, 8 and 10 are rewritten by
    // setDeltaSymbols when the formula changes.
    s.push_back(R(Label, "DeltaText", 1, In("DeltaGroup"), 414, 523, 12, 15, 5, "D", AlignRight | Small));
    s.push_back(R(Label, "DeltaText", 6, In("DeltaGroup"), 426, 523, 22, 15, 6, "L*", Small));
    return s;
}

// The difference group's last captions and read-out (before the right side).
std::vector<ControlSpec> differenceCaptions() {
    const Parent g = In("DeltaGroup");
    return {
        R(Label, "DeltaText", 7, g, 472, 523, 22, 15, 7, "C*", Small),
        R(Label, "DeltaText", 2, g, 460, 523, 12, 15, 8, "D", Small | AlignRight),
        R(Label, "DeltaText", 3, g, 507, 523, 12, 15, 9, "D", Small | AlignRight),
        R(Label, "DeltaText", 8, g, 519, 523, 22, 15, 10, "H*", Small),
        R(Label, "DeltaText", 0, g, 407, 471, 12, 17, 11, "D", Small | Bold | AlignRight),
        R(Label, "DeltaText", 5, g, 419, 471, 14, 17, 12, "E", Small | Bold),
        R(TextField, "DeltaBox", 4, g, 496, 474, 46, 22, 13, "", Small | ReadOnly),
        R(Label, "DeltaText", 4, g, 507, 458, 12, 15, 14, "D", Small | AlignRight),
        R(Label, "DeltaText", 10, g, 519, 458, 22, 15, 15, "h", Small),
    };
}

QString mirrorName(QString name) {
    // This name contains neither "Sp1" nor "sp1", so the replacements below would leave it
    // unchanged.
    if (name == QLatin1String("SpacePanel1"))
        return QStringLiteral("SpacePanel2");
    // The prefix alone is swapped, so D1D50 becomes D2D50.
    if (name.startsWith(QLatin1String("D1")))
        return QStringLiteral("D2") + name.mid(2);
    // Both spellings occur: RGBboxSp1 becomes RGBboxSp2, and XYZsp1box becomes XYZsp2box.
    name.replace(QLatin1String("Sp1"), QLatin1String("Sp2"));
    name.replace(QLatin1String("sp1"), QLatin1String("sp2"));
    return name;
}

// The sets that both sides share: the right side's members follow the left's.
int sharedShift(const QString& name) {
    // These have three members a side, so 0, 1, 2 on the left become 3, 4, 5 on the right.
    if (name == QLatin1String("LabBox") || name == QLatin1String("SpClipDisplay"))
        return 3;
    for (const char* n : {"i1_LumCCT", "RGBsampleGroup", "RGB_modeSel", "RGBlabel", "Calibrate", "RGB_get",
                          "RGB_i1getText", "nextRGB_flag"})
        if (name == QLatin1String(n))
            return 1;
    return 0;
}

}  // namespace

// Turns one left row into its right twin. What is not touched here, such as page, tab index, size,
// flags and tip, is carried over from the left.
ControlSpec MirrorOfLeft(const ControlSpec& left) {
    ControlSpec c = left;
    const int shift = sharedShift(left.name);
    // A shared set keeps its name and moves its index; any other control changes its name and
    // keeps its index.
    c.name = shift ? left.name : mirrorName(left.name);
    if (left.index != kNone)
        c.index = left.index + shift;
    if (!left.parent.isEmpty()) {
        // The parent is judged by its own name, since the two can differ: MeasCondButtonSp1
        // changes its name, while its parent RGBsampleGroup 0 becomes RGBsampleGroup 1.
        const int parentShift = sharedShift(left.parent);
        c.parent = parentShift ? left.parent : mirrorName(left.parent);
        if (left.parentIndex != kNone)
            c.parentIndex = left.parentIndex + parentShift;
    }
    c.left += kSideOffset;
    if (left.kind == Kind::Line)
        c.width += kSideOffset;  // a line's X2
    return c;
}

// Entries are keyed by the name and index a control has after mirroring, so they use right-side
// names. SpacePanel2, for instance, would otherwise inherit tab index 6 from the left panel.
const std::vector<Exception>& RightSideExceptions() {
    static const std::vector<Exception> list = [] {
        std::vector<Exception> e(5);
        e[0].name = QStringLiteral("SpacePanel2");
        e[0].tab = 17;
        e[1].name = QStringLiteral("Sp2IllumBox");
        e[1].text = QStringLiteral("Illuminant:");
        e[2].name = QStringLiteral("MeasCondButtonSp2");
        e[2].index = 2;
        e[2].left = 716;
        e[3].name = QStringLiteral("RGB_i1getText");
        e[3].index = 1;
        e[3].tab = 92;
        e[3].clearFlags = Bold;
        e[4].name = QStringLiteral("nextRGB_flag");
        e[4].index = 1;
        e[4].tab = 93;
        return e;
    }();
    return list;
}

MirrorRange MirroredLeftRows() {
    MirrorRange r;
    // The row is counted in the flat list of the hand-written steps; as the first step is 0, it is
    // also the row within that step. The four steps hold 30 rows each: 120 less 6 before the panel
    // and 12 in the centre column leaves 102.
    r.firstStep = 0;
    r.firstRow = 6;  // SpacePanel1
    r.count = 102;   // up to D1PatchCan(6)
    return r;
}

namespace {

ControlSpec applyExceptions(ControlSpec c) {
    for (const Exception& e : RightSideExceptions()) {
        // Name and index must both match, so an entry for nextRGB_flag 1 leaves the left flag 0
        // alone.
        if (e.name != c.name || e.index != c.index)
            continue;
        // kNone and an empty text mean "keep the mirrored value", so an exception cannot blank a
        // caption; flags can be cleared but not added.
        if (e.left != kNone)
            c.left = e.left;
        if (e.tab != kNone)
            c.tab = e.tab;
        c.flags &= ~e.clearFlags;
        if (!e.text.isEmpty())
            c.text = e.text;
    }
    return c;
}

}  // namespace

const framework::form::FormStyle& Style() {
    static const framework::form::FormStyle style{
        .fieldAlign = framework::TextAlign::Center, .fieldColour = 0x000000, .fieldBack = 0xFFFFFF};
    return style;
}

// Built once and returned by reference; callers share the same nine steps. Parents are listed
// ahead of their children, also across steps, as DeltaGroup is in step 3 and its last captions in
// step 4.
const std::vector<std::vector<ControlSpec>>& Steps() {
    static const std::vector<std::vector<ControlSpec>> steps = [] {
        std::vector<std::vector<ControlSpec>> s{step0(), step1(), step2(), step3()};
        // The right side: the left's controls from SpacePanel1 to D1PatchCan(6), in order.
        std::vector<ControlSpec> left;
        // At this point s holds just the four hand-written steps, so the flat row numbers match
        // those of MirroredLeftRows().
        for (const auto& step : s)
            left.insert(left.end(), step.begin(), step.end());
        const MirrorRange range = MirroredLeftRows();
        std::vector<ControlSpec> right;
        for (int i = 0; i < range.count; ++i)
            right.push_back(applyExceptions(MirrorOfLeft(left[static_cast<size_t>(range.firstRow + i)])));
        // Offsets count from SpacePanel2 as 0, not from the start of the flat list. The four cuts,
        // 0 to 20, 21 to 50, 51 to 80 and 81 to 101, must join without gap or overlap to cover the
        // 102 rows.
        auto part = [&](int from, int count) {
            return std::vector<ControlSpec>(right.begin() + from, right.begin() + from + count);
        };
        std::vector<ControlSpec> s4 = differenceCaptions();
        const auto space2 = part(0, 21);  // SpacePanel2 to Sp2IllumBox
        s4.insert(s4.end(), space2.begin(), space2.end());
        // The cut at 81 splits the measurement group: its M0 button ends the step before, and M1
        // begins this one.
        std::vector<ControlSpec> s7 = part(81, 21);  // M1 of side 2 to D2PatchCan(6)
        for (int i = 0; i < 6; ++i)
            s7.push_back(R(Canvas, "LoremCan", i, W, 572, 572 + 20 * i, 200, 15, 20 + i));
        s7.push_back(R(Other, "MeasureThread", kNone, W, 0, 0, 0, 0, -1));
        s7.push_back(R(Canvas, "w3", kNone, W, 250, 400, 140, 140, 26, "", DoubleBuffer));
        std::vector<ControlSpec> s8{
            R(Canvas, "Canvas1", kNone, W, 325, 572, 100, 100, 30, "", DoubleBuffer),
            R(Canvas, "Canvas2", kNone, W, 445, 572, 100, 100, 31),
            Clock("RefreshTimer", 100),
        };
        // The pushing order gives the steps their numbers: s4 becomes step 4, the two direct cuts
        // 5 and 6, then s7 and s8.
        s.push_back(s4);
        s.push_back(part(21, 30));  // the space page's captions, GO and the Deck #2 pad set
        s.push_back(part(51, 30));  // the pad captions, the list set and the measurement group
        s.push_back(s7);
        s.push_back(s8);
        return s;
    }();
    return steps;
}

}  // namespace tools::form
