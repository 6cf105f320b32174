/*
 * Describes the window as two lists of control specs, plus the style they share. Result computes
 * the place, size and keyboard order of a result field from its index, the two batch functions
 * list the controls, and Style and Batches hand out one stored copy each, made at the first call.
 * The window's code reaches the result fields by index, so the numbering here has to agree with
 * the one used there.
 */
#include "tools/ral/ral_form.h"

namespace ral::form {

namespace {

using namespace framework::form;
using enum Kind;

// A read-only result field. The rows stand L*a*b* (3-5), L*C*h (6-8), then
// HLC (0-2) from the top; the keyboard reads them so.
ControlSpec Result(int i, int left) {
    const int row = i / 3;
    const int top = row == 0 ? 145 : row == 1 ? 85 : 115;
    // Field 4 (row 1) stands at top 85 with readingRow 0 and takes keyboard place 4 + 0 + 1 = 5;
    // field 0 stands at 145 with readingRow 2 and takes place 10. The nine fields fill places 4 to
    // 12, just ahead of "Get RAL" at 13. The tops repeat those of the row labels in batch0 and
    // have to move with them.
    const int readingRow = row == 0 ? 2 : row - 1;
    return Field(R(TextField, "RALdata", i, "", left, top, 149, row == 0 ? 26 : 20, 4 + 3 * readingRow + i % 3, "",
                   row == 0 ? Bold | AlignCenter : Small | AlignCenter));
}

// The lefts 102, 259 and 416 are the M0, M1 and M2 columns, each 149 wide with a gap of 8. The
// result fields are listed column by column, so a field's position in the list is not its index.
// The three strokes run from 179 to 196, between the RAL row, which ends at 145 + 26 = 171, and
// the patch canvas that batch1 puts at 204.
std::vector<ControlSpec> batch0() {
    return {
        R(PushButton, "RALget", kNone, "", 28, 207, 85, 20, 13, "Get RAL", Small | Bold),
        Result(0, 102),
        Result(3, 102),
        Result(6, 102),
        R(Label, "RALtext", 3, "", 20, 32, 540, 20, -1,
          "L*a*b* / L*C*h / HLC determined with Illuminant D65 and the 10 degree Observer (CIE1964)",
          Small | AlignCenter),
        R(Label, "RALtext", 4, "", 35, 5, 510, 30, -1, "RAL DESIGN", Bold | AlignCenter),
        R(Label, "RALtext", 1, "", 2, 85, 95, 20, -1, "L*a*b* :", AlignRight),
        R(Label, "RALtext", 2, "", 2, 115, 95, 20, -1, "L*C*h :", AlignRight),
        R(Label, "RALtext", 0, "", 2, 145, 95, 26, -1, "RAL (HLC) :", Bold | AlignRight),
        Framed(R(Oval, "RALstatus", kNone, "", 120, 212, 9, 9, -1), 0xFF0000, 0x000000, 1),
        R(PushButton, "OK", kNone, "", 498, 320, 70, 20, 18, "Close"),
        R(PushButton, "Help", kNone, "", 416, 320, 70, 20, 17, "Help"),
        R(PushButton, "Calibrate", kNone, "", 13, 320, 114, 20, 15, "Calibrate"),
        Tip(Framed(R(Oval, "next_flag", kNone, "", 135, 210, 13, 13, -1), 0x79FFFF, 0x0000FF, 2),
            "The next i1 key press will take a measurement for this tool!"),
        Result(1, 259),
        Result(4, 259),
        Result(7, 259),
        Result(2, 416),
        Result(5, 416),
        Result(8, 416),
        R(Label, "RALtext", 5, "", 102, 62, 149, 20, -1, "M0/Ill-A", Bold | AlignCenter),
        R(Label, "RALtext", 6, "", 259, 62, 149, 20, -1, "M1/D50", Bold | AlignCenter),
        R(Label, "RALtext", 7, "", 416, 62, 149, 20, -1, "M2/UV-cut", Bold | AlignCenter),
        Stroke("Line1", "", 194, 179, 211, 196),
        Stroke("Line2", "", 473, 179, 456, 196),
        Stroke("Line3", "", 333, 179, 333, 196),
    };
}

// The load button names FileGroup as its parent yet keeps window coordinates: 27, 271 lies inside
// the box that starts at 17, 248.
std::vector<ControlSpec> batch1() {
    return {
        R(PushButton, "Export", kNone, "", 139, 320, 114, 20, 16, "Save to file..."),
        R(Canvas, "PatchCanvas", kNone, "", 183, 204, 301, 100, -1),
        R(GroupBox, "FileGroup", kNone, "", 17, 248, 133, 51, 14, "File/batch conversion", Small),
        R(PushButton, "RAL_loadData", kNone, "FileGroup", 27, 271, 114, 20, 0, "Load file...", Small),
        Clock("DropTimer", 100),
    };
}

}  // namespace

const framework::form::FormStyle& Style() {
    static const framework::form::FormStyle style{.labelColour = 0x000000,
                                                  .fieldColour = 0x000000,
                                                  .fieldsReadOnly = true,
                                                  .fontOnShapes = false,
                                                  .fontOnCanvas = false};
    return style;
}

const std::vector<std::vector<ControlSpec>>& Batches() {
    // A static, so the reference returned stays valid after the call.
    static const std::vector<std::vector<ControlSpec>> batches{batch0(), batch1()};
    return batches;
}

}  // namespace ral::form
