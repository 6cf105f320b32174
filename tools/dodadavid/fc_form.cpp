/*
 * Describes the fluorescence window as data: each control is one entry with its name, index,
 * parent, place, tab position, caption and flags. Small helpers build the kinds that recur for
 * both sides or for several rows, and three batch functions list the entries in a fixed order.
 * Batches hands these lists out and Style the settings that hold for the whole form. Name and
 * index together are how the window's code reaches a control, so an index changed here must change
 * there as well.
 */
#include "tools/dodadavid/fc_form.h"

namespace fc::form {

namespace {

using namespace framework::form;
using enum Kind;

// A read-only one-line L*a*b* or FMI area, grey until its open handler.
ControlSpec Area(const char* name, int index, int left, int top, int width, int tab, uint32_t flags = 0) {
    // Every area is 20 high, small and centred; the flags passed in are added to that, such as
    // Bold for the FMI areas.
    return Field(R(TextField, name, index, "", left, top, width, 20, tab, "", Small | AlignCenter | flags));
}

// Sits 7 pixels right of its side's measure button: the reference button ends at 43 + 90 = 133 and
// the light starts at 140.
ControlSpec Light(int side, int left) {
    return Framed(R(Oval, "FC_status", side, "", left, 344, 9, 9, 28 + side), 0xFF0000, 0x000000, 1);
}

// Stands 15 pixels right of the light of the same side (140 and 155, 474 and 489). The blue
// 0x0000FF is also what manageNextFlags gives the border while the flags are unlocked.
ControlSpec NextFlag(int side, int left) {
    return Tip(Framed(R(Oval, "nextFC_flag", side, "", left, 342, 13, 13, 43 + side), 0x79FFFF, 0x0000FF, 2),
               "Click to switch sides for i1 key input, do a right-click to lock/unlock");
}

// Places are counted from the window, not from the parent canvas. The canvas spans 187 to 370, so
// the reference marks start 3 pixels inside its left edge (190) and the sample marks end 3 pixels
// inside its right edge (352 + 15 = 367). Each top puts the mark at the foot of its patch: row 0
// ends at 102 + 1 + 91 = 194, its mark at 176 + 16 = 192.
ControlSpec PatchMark(int row, int top) {
    const bool sample = row >= 4;
    return R(Label, "FC_PatchText", row, "FC_Canvas", sample ? 352 : 190, top, 15, 16, row, "!!!",
             Small | Bold | (sample ? AlignRight : 0u));
}

constexpr uint32_t SmallBold = Small | Bold;

std::vector<ControlSpec> batch0() {
    std::vector<ControlSpec> s{
        R(PushButton, "Help", kNone, "", 416, 510, 70, 20, 16, "Help"),
        R(PushButton, "Calibrate", kNone, "", 13, 510, 114, 20, 14, "Calibrate"),
        R(PushButton, "Export", kNone, "", 139, 510, 114, 20, 15, "Save to file..."),
        R(PushButton, "OK", kNone, "", 498, 510, 70, 20, 17, "Close"),
        R(PushButton, "FC_getData", 0, "", 43, 339, 90, 20, 12, "Get Ref.", SmallBold),
        R(PushButton, "FC_getData", 1, "", 377, 339, 90, 20, 13, "Get Sample", SmallBold),
        R(PopupMenu, "FC_DeltaSel", kNone, "", 224, 33, 90, 20, 1, "", Small),
        R(GroupBox, "FC_ObsGroup", kNone, "", 10, 11, 133, 51, 0, "Observer", Small),
    };
    // Index 0 must stay the 2 degree button, because Observer and the copy snapshot read the
    // choice from it. The selection given here lasts until the open handler applies the
    // preference.
    s.push_back(R(RadioButton, "FC_Observer", 0, "FC_ObsGroup", 21, 34, 55, 20, 0, "2 deg.", Small | Selected));
    s.push_back(R(RadioButton, "FC_Observer", 1, "FC_ObsGroup", 79, 34, 60, 20, 1, "10 deg.", Small));
    // The index is 4 * side + row, and rows 2, 3, 6 and 7 follow in batch1. On screen M2 under D50
    // stands above M1, so the tab positions run by height and not by index: 0, 4, 2, 6, 3, 7, 1,
    // 5, reference before sample.
    s.push_back(Area("FC_data", 0, 41, 163, 141, 2));
    s.push_back(Area("FC_data", 1, 41, 295, 141, 10));
    s.push_back(Area("FC_data", 4, 375, 163, 141, 3));
    s.push_back(Area("FC_data", 5, 375, 295, 141, 11));
    // The two FMI areas take tab positions 4 and 9, each between the pairs of L*a*b* areas it
    // stands beside.
    s.push_back(Area("FC_FMIdata", 0, 520, 181, 55, 4, Bold));
    s.push_back(Area("FC_FMIdata", 1, 520, 276, 55, 9, Bold));
    // The fixed labels share one name and are numbered 0 to 19 across batch0 and batch1, each
    // number used once; a new label needs a free one.
    s.push_back(R(Label, "FC_GenText", 10, "", 150, 33, 70, 20, 21, "FI formula:", Small | AlignRight));
    s.push_back(R(Label, "FC_GenText", 1, "", 41, 121, 141, 20, 22, "Reference (L*a*b*)", Bold | AlignCenter));
    s.push_back(R(Label, "FC_GenText", 2, "", 375, 121, 141, 20, 23, "Sample (L*a*b*)", Bold | AlignCenter));
    s.push_back(R(Label, "FC_GenText", 13, "", 80, 420, 495, 20, 25,
                  "Fluorescence Index: DeltaE*, using FI formula, relative to M2/UV-cut.", Small));
    s.push_back(R(Label, "FC_GenText", 14, "", 80, 447, 495, 20, 26,
                  "Fluorescence Metamerism Index (M0): Based on M0, M2, the Ref., and the Sample.", Small));
    s.push_back(R(Label, "FC_GenText", 0, "", 345, 33, 210, 20, 27, "Fluorescence Analysis", Bold | AlignCenter));
    s.push_back(Light(0, 140));
    s.push_back(Light(1, 474));
    // FI labels are numbered 2 * side + pair. Labels 1 and 3, for D50, go below the canvas, which
    // ends at 102 + 274 = 376; 0 and 2, for illuminant A, stand above it in batch1. Their lefts,
    // 187 and 278, are those of the two patch columns, 91 apart.
    s.push_back(R(Label, "FC_FItext", 1, "", 187, 384, 92, 20, 35, "FI:", SmallBold | AlignCenter));
    s.push_back(R(Label, "FC_FItext", 3, "", 278, 384, 92, 20, 37, "FI:", SmallBold | AlignCenter));
    s.push_back(R(Label, "FC_GenText", 8, "", 520, 149, 55, 31, 38, "FMI\r\n(M0)", SmallBold | Multiline | AlignCenter));
    s.push_back(R(Label, "FC_GenText", 15, "", 80, 474, 495, 20, 39,
                  "Fluorescence Metamerism Index (M1): Based on M1, M2, the Ref., and the Sample.", Small));
    s.push_back(R(Label, "FC_GenText", 5, "", 10, 420, 65, 20, 40, "FI:", SmallBold | AlignRight));
    s.push_back(R(Label, "FC_GenText", 6, "", 10, 447, 65, 20, 41, "FMI (M0):", SmallBold | AlignRight));
    return s;
}

std::vector<ControlSpec> batch1() {
    // The canvas entry must keep the 183 by 274 of kCanvasWidth and kCanvasHeight, the size the
    // picture is drawn in. It comes ahead of the marks that name it as their parent, which run on
    // into batch2.
    std::vector<ControlSpec> s{
        R(Label, "FC_GenText", 7, "", 10, 474, 65, 20, 42, "FMI (M1):", SmallBold | AlignRight),
        NextFlag(0, 155),
        NextFlag(1, 489),
        Clock("FC_Timer", 10),
        R(Label, "FC_GenText", 3, "", 7, 163, 25, 20, 47, "M0", Bold | AlignCenter),
        R(Label, "FC_GenText", 4, "", 7, 295, 25, 20, 48, "M1", Bold | AlignCenter),
        R(Label, "FC_GenText", 11, "", 7, 200, 25, 20, 49, "M2", AlignCenter),
        R(Label, "FC_FItext", 2, "", 278, 77, 92, 20, 36, "FI:", SmallBold | AlignCenter),
        R(Label, "FC_FItext", 0, "", 187, 77, 92, 20, 34, "FI:", SmallBold | AlignCenter),
        Area("FC_data", 2, 41, 200, 141, 5),
        Area("FC_data", 6, 375, 200, 141, 6),
        Area("FC_data", 3, 41, 258, 141, 7),
        Area("FC_data", 7, 375, 258, 141, 8),
        R(Label, "FC_GenText", 16, "", 43, 181, 141, 20, 56, "(Illuminant-A)", Small | AlignCenter),
        Stroke("Line1", "", 175, 239, 186, 239, 2, 43),
        R(Label, "FC_GenText", 19, "", 375, 276, 141, 20, 57, "(D50)", Small | AlignCenter),
        R(Label, "FC_GenText", 17, "", 375, 181, 141, 20, 58, "(Illuminant-A)", Small | AlignCenter),
        R(Label, "FC_GenText", 18, "", 41, 276, 141, 20, 59, "(D50)", Small | AlignCenter),
        R(Label, "FC_GenText", 9, "", 520, 244, 55, 31, 60, "FMI\r\n(M1)", SmallBold | Multiline | AlignCenter),
        R(Label, "FC_GenText", 12, "", 7, 258, 25, 20, 62, "M2", AlignCenter),
        Stroke("Line3", "", 19, 225, 19, 252, 1, 50),
        Stroke("Line2", "", 370, 239, 381, 239, 2, 51),
        R(Canvas, "FC_Canvas", kNone, "", 187, 102, 183, 274, 63),
        PatchMark(0, 176),
        PatchMark(1, 358),
        PatchMark(2, 221),
        PatchMark(3, 267),
        PatchMark(4, 176),
    };
    return s;
}

// The marks of the last three sample rows, at the same heights as rows 1, 2 and 3 of the
// reference.
std::vector<ControlSpec> batch2() { return {PatchMark(5, 358), PatchMark(6, 221), PatchMark(7, 267)}; }

}  // namespace

const framework::form::FormStyle& Style() {
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const framework::form::FormStyle style{.fieldColour = 0x000000,
                                                  .fieldsReadOnly = true,
                                                  .fontOnShapes = false,
                                                  .fontOnCanvas = false};
    return style;
}

const std::vector<std::vector<ControlSpec>>& Batches() {
    // The lists are made once, at the first call; later calls return the same ones.
    static const std::vector<std::vector<ControlSpec>> batches{batch0(), batch1(), batch2()};
    return batches;
}

}  // namespace fc::form
