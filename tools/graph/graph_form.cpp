/*
 * Lays out the Graph window as three lists of control descriptors, which Steps() builds once and
 * hands out together with the field colours of Style(). Controls name their parent by text, and
 * each group box stands ahead of its children, in the same list or an earlier one:
 * GraphScaleGroup1 closes the first list and is filled by the second. Controls that share a name
 * are told apart by an index, which the window's code uses to pick a side or a math operation.
 * Such a set can run across the lists, as graphMath does, with 0 to 5 in the second and 6 and 7 in
 * the third.
 */
#include "tools/graph/graph_form.h"

namespace tools::graph_form {

namespace {

using namespace framework::form;
using enum Kind;

// The parent name of controls that sit in no group box. Their tab indices all count in one
// sequence, across the three lists.
const char* const W = "";
// Shared by both next-side flags, which are created in different steps, so that their tips stay
// the same. The two actions it names are handled by the flags' mouse handlers.
const char* const kFlagTip = "Click to switch sides for i1 key input, do a right-click to lock/unlock";
constexpr uint32_t S = Small;
// The colour-data results are Tab stops, reached by Tab and by a click. The
// tab indices give the reading order: the sample names and the difference
// formula, then the results row by row (S1's, S2's L*a*b* and the
// difference; the space list, S1's and S2's values in it), the "Get Sample"
// buttons and the command row.
constexpr uint32_t DataField = ReadOnly | AlignCenter | Small;

// The command buttons, the sample and illuminant groups, the spectrum canvas
// and the sample panels.
std::vector<ControlSpec> step0() {
    // After the kind and name come the index within a set of the same name (or kNone), the parent,
    // left, top, width, height, tab index and caption, then the option flags. List order is not
    // tab order: Help is created first, but the command row is tabbed from left to right as
    // Calibrate 27, Export 28, SaveImage 29, Help 30 and OK 31. Graph_modeSel at (51, 33) lies 45
    // right of and 22 below the corner of its group at (6, 11), so moving a group means moving its
    // children's numbers too.
    return {
        R(PushButton, "Help", kNone, W, 416, 510, 70, 20, 30, "Help"),
        R(PushButton, "Calibrate", kNone, W, 13, 510, 114, 20, 27, "Calibrate"),
        R(PushButton, "Export", kNone, W, 139, 510, 114, 20, 28, "Save to file..."),
        R(PushButton, "SaveImage", kNone, W, 265, 510, 114, 20, 29, "Save image..."),
        R(PushButton, "OK", kNone, W, 498, 510, 70, 20, 31, "Close"),
        R(GroupBox, "GraphSampleGroup", kNone, W, 6, 11, 368, 52, 0, "Next sample", S),
        R(PopupMenu, "Graph_modeSel", kNone, "GraphSampleGroup", 51, 33, 95, 20, 0, "", S),
        R(Label, "GraphGenText", 0, "GraphSampleGroup", 11, 33, 35, 20, 1, "Mode:", AlignRight | S),
        R(RadioButton, "MeasCondButton", 0, "GraphSampleGroup", 158, 34, 46, 20, 2, "M0", Hidden | S),
        R(RadioButton, "MeasCondButton", 1, "GraphSampleGroup", 214, 34, 46, 20, 3, "M1", Hidden | S),
        R(RadioButton, "MeasCondButton", 2, "GraphSampleGroup", 270, 34, 46, 20, 4, "M2", Hidden | S),
        R(RadioButton, "MeasCondButton", 3, "GraphSampleGroup", 326, 34, 46, 20, 5, "M3", Hidden | S),
        R(GroupBox, "GraphSpaceGroup", kNone, W, 384, 11, 190, 52, 1, "Illuminant / Observer", S),
        R(PopupMenu, "Graph_illSel", kNone, "GraphSpaceGroup", 392, 33, 55, 20, 0, "", S),
        R(RadioButton, "GraphObserver", 0, "GraphSpaceGroup", 455, 34, 53, 20, 1, "2 deg.", Selected | S),
        R(RadioButton, "GraphObserver", 1, "GraphSpaceGroup", 509, 34, 60, 20, 2, "10 deg.", S),
        R(Canvas, "spCan", kNone, W, 62, 81, 448, 120, 7),
        R(PopupMenu, "GraphList", kNone, W, 7, 449, 95, 20, 22, "", S),
        R(PushButton, "GraphGetData", 0, W, 108, 474, 90, 20, 25, "Get Sample", Bold | S),
        R(PushButton, "GraphGetData", 1, W, 338, 474, 90, 20, 26, "Get Sample", Bold | S),
        Field(R(TextField, "GraphData", 0, W, 107, 426, 142, 20, 19, "", DataField)),
        Field(R(TextField, "GraphData", 1, W, 107, 449, 142, 20, 23, "", DataField)),
        Field(R(TextField, "GraphData", 2, W, 337, 426, 142, 20, 20, "", DataField), 0xFF0000),
        Field(R(TextField, "GraphData", 3, W, 337, 449, 142, 20, 24, "", DataField), 0xFF0000),
        R(Label, "GraphText", 0, W, 107, 385, 142, 20, 26, "Sample #1 (S1)", AlignCenter | S),
        Colour(R(Label, "GraphText", 1, W, 337, 385, 142, 20, 27, "Sample #2 (S2)", AlignCenter | S), 0xFF0000),
        Framed(R(Oval, "GraphStatus", 0, W, 205, 479, 9, 9, 28), 0xFF0000, 0x000000, 1),
        Framed(R(Oval, "GraphStatus", 1, W, 435, 479, 9, 9, 29), 0xFF0000, 0x000000, 1),
        R(Label, "GraphText", 4, W, 6, 179, 55, 74, 30, "21923 lux\r\n8776 K\r\nCRI 99\r\n(D88)",
          Multiline | AlignCenter | S),
        R(GroupBox, "GraphScaleGroup1", kNone, W, 6, 78, 56, 101, 2, "S1", S),
    };
}

// The scale groups, the colour difference and the spectrum math.
std::vector<ControlSpec> step1() {
    // These must match the names of the group box descriptors letter for letter. Each group holds
    // its own pair of GraphScale buttons, "Abs." with the even index and "Nor." with the odd one:
    // 0 and 1 for S1, 2 and 3 for S2, 4 and 5 for the math graph. "Abs." starts selected in all
    // three.
    const char* const g1 = "GraphScaleGroup1";
    const char* const g2 = "GraphScaleGroup2";
    const char* const g3 = "GraphScaleGroup3";
    // The graphMath index is the operation number that the drawing and the read-outs test for, so
    // an index must keep its meaning when a button is moved. Indices run down the columns while
    // the tab order runs along the rows: 0, 2, 4 and 6 on top have tabs 4 to 7, and 1, 3, 5 and 7
    // below have tabs 8 to 11. Only "No operation" starts enabled. The numbers in GraphText 5 and
    // 9 are placeholders that the read-out handlers overwrite. GraphText has no index 2, 3 or 8,
    // so a loop over the whole range would meet gaps.
    return {
        R(RadioButton, "GraphScale", 0, g1, 10, 95, 50, 20, 0, "Abs.", Selected | S),
        Framed(R(Rectangle, "GraphPatch", 2, g1, 32, 125, 17, 17, 1), 0x008080, 0x000000, 1),
        R(RadioButton, "GraphScale", 1, g1, 10, 153, 50, 20, 2, "Nor.", S),
        R(UpDownArrows, "S_YmagArrow", 0, g1, 12, 122, 13, 23, 1),
        R(GroupBox, "GraphScaleGroup2", kNone, W, 518, 78, 56, 101, 3, "S2", S),
        Framed(R(Rectangle, "GraphPatch", 3, g2, 544, 125, 17, 17, 0), 0xFF8000, 0x000000, 1),
        R(UpDownArrows, "S_YmagArrow", 1, g2, 524, 122, 13, 23, 1),
        R(RadioButton, "GraphScale", 3, g2, 522, 153, 50, 20, 2, "Nor.", S),
        R(RadioButton, "GraphScale", 2, g2, 522, 95, 50, 20, 0, "Abs.", Selected | S),
        R(PopupMenu, "GraphDeltaSel", kNone, W, 483, 401, 90, 20, 18, "", S),
        Field(R(TextField, "GraphData", 4, W, 498, 426, 60, 20, 21, "", DataField)),
        R(Canvas, "mathCan", kNone, W, 62, 259, 448, 120, 35),
        R(RadioButton, "graphMath", 0, W, 66, 211, 124, 20, 4, "No operation", Selected | S),
        R(RadioButton, "graphMath", 1, W, 66, 231, 124, 20, 8, "Multiply: (S1 x S2)", Disabled | S),
        R(RadioButton, "graphMath", 2, W, 191, 211, 124, 20, 5, "Add: (S1 + S2)", Disabled | S),
        R(RadioButton, "graphMath", 3, W, 191, 231, 124, 20, 9, "Avg.: (S1 + S2) / 2", Disabled | S),
        R(RadioButton, "graphMath", 4, W, 316, 211, 124, 20, 6, "Subtract: (S1 - S2)", Disabled | S),
        R(RadioButton, "graphMath", 5, W, 316, 231, 124, 20, 10, "Subtract: (S2 - S1)", Disabled | S),
        Colour(R(Label, "GraphText", 5, W, 518, 179, 55, 74, 44, "122\r\ncd/m2", Multiline | AlignCenter | S),
               0xFF0000),
        R(Label, "GraphText", 6, W, 107, 66, 120, 20, 45, "mW /nm /m2 /sr", S),
        Colour(R(Label, "GraphText", 7, W, 353, 66, 120, 20, 46, "mJ /nm /m2", AlignRight | S), 0xFF0000),
        R(GroupBox, "GraphScaleGroup3", kNone, W, 6, 256, 56, 101, 12, "Math", S),
        R(RadioButton, "GraphScale", 5, g3, 10, 331, 50, 20, 2, "Nor.", S),
        Framed(R(Rectangle, "GraphPatch", 4, g3, 32, 304, 17, 17, 1), 0xC0C0C0, 0x000000, 1),
        R(UpDownArrows, "S_YmagArrow", 2, g3, 12, 300, 13, 23, 1),
        R(RadioButton, "GraphScale", 4, g3, 10, 273, 50, 20, 0, "Abs.", Selected | S),
        R(Label, "GraphGenText", 2, W, 7, 425, 95, 20, 49, "L*a*b*:", AlignRight | S),
        R(CheckBox, "GraphMathAdapt", kNone, W, 509, 335, 69, 20, 15, "W adapt.", Hidden | S),
        R(Label, "GraphText", 9, W, 6, 358, 55, 45, 50, "145\r\ncd/m2", Multiline | AlignCenter | S),
        Tip(Framed(R(Oval, "nextGraph_flag", 0, W, 220, 477, 13, 13, 51), 0x79FFFF, 0x0000FF, 2), kFlagTip),
    };
}

// The reference selector, the sample names, the patch canvas and the timer.
std::vector<ControlSpec> step2() {
    // S2's column repeats S1's 230 pixels to the right: this flag is at 450 against 220, the name
    // field at 337 against 107, the input label at 333 against 103. Shift both sides together to
    // keep them aligned; PatchCanvas, from 253 to 332, just fits between the fields that end at
    // 249 and those that start at 337. The GraphInputText labels cover the "Get Sample" buttons
    // and come later in the stacking order; in Flash mode updateFlags shows one and hides the
    // other. S2's texts are red, the reference illuminant's values green.
    return {
        Tip(Framed(R(Oval, "nextGraph_flag", 1, W, 450, 477, 13, 13, 52), 0x79FFFF, 0x0000FF, 2), kFlagTip),
        R(PopupMenu, "Graph_vsSel", kNone, W, 498, 281, 75, 20, 13, "", S),
        R(RadioButton, "graphMath", 6, W, 441, 211, 80, 20, 7, "S1 vs Illum.", Disabled | S),
        R(RadioButton, "graphMath", 7, W, 441, 231, 80, 20, 11, "S2 vs Illum.", Disabled | S),
        Field(R(TextField, "GraphData", 5, W, 498, 306, 75, 20, 14, "", Hidden | Bold | DataField), 0x008000),
        Colour(R(Label, "GraphText", 10, W, 508, 331, 55, 30, 53, "1300\r\nlux-sec", Multiline | AlignCenter | S),
               0x008000),
        R(Label, "GraphGenText", 3, W, 498, 261, 75, 20, 54, "Ref. Illum.", AlignCenter | S),
        R(Label, "GraphInputText", 0, W, 103, 473, 100, 20, 55, "Input: i1 key", Bold | AlignCenter | S),
        R(Label, "GraphInputText", 1, W, 333, 473, 100, 20, 56, "Input: i1 key", Bold | AlignCenter | S),
        Val(R(TextField, "GraphSampleName", 0, W, 107, 403, 142, 20, 16, "sample1", AlignCenter | S), 23),
        Colour(Val(R(TextField, "GraphSampleName", 1, W, 337, 403, 142, 20, 17, "sample2", AlignCenter | S), 23),
               0xFF0000),
        R(Label, "GraphGenText", 1, W, 7, 403, 95, 20, 57, "Name:", AlignRight | S),
        Clock("Graph_Timer", 10),
        R(Canvas, "PatchCanvas", kNone, W, 253, 391, 79, 108, 58),
    };
}

}  // namespace

// Built on the first call and shared afterwards, so the reference stays valid until the program
// ends.
const framework::form::FormStyle& Style() {
    static const framework::form::FormStyle style{.fieldColour = 0x000000, .fieldBack = 0xFFFFFF};
    return style;
}

// The position in the outer list is the step number. The order matters because a later step refers
// to group boxes of an earlier one. The lists are built on the first call and are the same object
// for every caller.
const std::vector<std::vector<ControlSpec>>& Steps() {
    static const std::vector<std::vector<ControlSpec>> steps{step0(), step1(), step2()};
    return steps;
}

}  // namespace tools::graph_form
