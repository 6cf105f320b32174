/*
 * Describes the Munsell conversion window as data: a row gives a control's kind, name, index,
 * parent, place, text and flags, and no row carries behaviour. Four builders return the rows in
 * parts; Steps() gathers them once, in order, and Style() holds the defaults for the whole form.
 * The window's code reaches the controls by name and index, as in LabBox(k) or MunsellData(k), so
 * both must stay in agreement with it, while a row's place in its list does not tell where the
 * control stands on the screen.
 */
#include "tools/munsell/munsell_form.h"

#include "tools/munsell/munsell_input.h"
#include "tools/munsell/munsell_rows.h"

namespace tools::munsell_form {

namespace {

using namespace framework::form;
using enum Kind;

// A column heading shares x and width with the field under it, as "a*" and LabBox 1 do (x 92,
// width 46), so centring keeps the heading over its value. Move the two together.
constexpr uint32_t Centre = Small | AlignCenter;
// For captions that end just before their control: "Hue" runs from 30 to 30 + 48 = 78 and HVCbox 0
// starts at 83. A longer text grows to the left, away from the field.
constexpr uint32_t Right = Small | AlignRight;
// Marks the fields that the program fills: HVC1out, HVC2out, RGBout, LabOut and MunsellData. The
// entry boxes RGBbox, HVCbox and LabBox carry plain Small so that the user can type in them.
constexpr uint32_t Output = Small | ReadOnly;
constexpr uint32_t ZoneCaption = Bold | AlignCenter;  // "System", bold
// Only for the two labels naming the illuminant and the RGB space. It is not the green that
// MeasuredResults() looks for on MunsellStatus, which is 0x00FF00.
constexpr int64_t kGreen = 0x008000;
constexpr int64_t kRed = 0xFF0000;

// MunsellStatus must not start in 0x00FF00: MeasuredResults() takes that fill as the sign of a
// valid measurement, and none exists when the window is built. Control arrays may be split over
// the builders. HVC1out 1 and 2 are here but HVC1out 0 is in step2(), so a loop over all three
// indices needs every step applied.
std::vector<ControlSpec> step0() {
    return {
        R(PushButton, "MunsellGet", kNone, "", 13, 454, 85, 20, 32, "Measure", Small | Bold),
        Framed(R(Oval, "MunsellStatus", kNone, "", 105, 459, 9, 9, 24, "", Small), 0xFF0000, 0x000000, 1.0),
        R(PushButton, "OK", kNone, "", 498, 530, 70, 20, 41, "Close", System),
        R(PushButton, "Help", kNone, "", 416, 530, 70, 20, 40, "Help", System),
        R(PushButton, "Calibrate", kNone, "", 13, 530, 114, 20, 38, "Calibrate", System),
        Tip(Framed(R(Oval, "next_flag", kNone, "", 120, 457, 13, 13, 23, "", Small), 0x79FFFF, 0x0000FF, 2.0),
            "The next i1 key press will take a measurement for this tool!"),
        R(Label, "MunsellText", 0, "", 45, 20, 140, 20, 44, "RGB to Munsell", ZoneCaption),
        R(Label, "MunsellText", 1, "", 45, 280, 140, 20, 45, "L*a*b* to Munsell", ZoneCaption),
        R(Label, "MunsellText", 2, "", 25, 150, 180, 20, 46, "Munsell to RGB and L*a*b*", ZoneCaption),
        R(PushButton, "Export", kNone, "", 139, 530, 114, 20, 39, "Save to file...", System),
        R(Canvas, "PatchCanvas", kNone, "", 139, 415, 301, 100, 52, "", Small),
        R(PopupMenu, "RGBspaceList", kNone, "", 35, 50, 160, 20, 0, "", Small),
        Val(R(TextField, "RGBbox", 2, "", 157, 100, 38, 23, 5, "0", Small), 3),
        Val(R(TextField, "RGBbox", 0, "", 35, 100, 38, 23, 1, "0", Small), 3),
        Val(R(TextField, "RGBbox", 1, "", 96, 100, 38, 23, 3, "0", Small), 3),
        R(TextField, "HVC1out", 2, "", 488, 100, 46, 23, 10, "", Output),
        R(TextField, "HVC1out", 1, "", 431, 100, 46, 23, 9, "", Output),
        R(Label, "MunsellText", 4, "", 431, 338, 46, 20, 47, "Value", Centre),
        R(Label, "MunsellText", 5, "", 483, 338, 56, 20, 48, "Chroma", Centre),
        R(Canvas, "PatchCanvas1", kNone, "", 240, 12, 100, 131, 51, "", Small),
        R(Separator, "ZoneSeparator", 0, "", 30, 140, 210, 4, 53, "", Small),
        R(Separator, "ZoneSeparator", 1, "", 30, 270, 210, 4, 54, "", Small),
        R(Separator, "ZoneSeparator", 2, "", 30, 400, 210, 4, 55, "", Small | Hidden),
        R(TextField, "LabBox", 2, "", 149, 360, 46, 23, 27, "", Small),
        R(TextField, "LabBox", 0, "", 35, 360, 46, 23, 25, "", Small),
        R(TextField, "LabBox", 1, "", 92, 360, 46, 23, 26, "", Small),
        R(PopupMenu, "illuminSel", kNone, "", 90, 310, 105, 20, 24, "", Small),
        R(Label, "MunsellText", 6, "", 22, 310, 63, 20, 56, "Illuminant:", Right),
        R(TextField, "HVC2out", 1, "", 432, 360, 46, 23, 30, "", Output),
        R(TextField, "HVC2out", 2, "", 488, 360, 46, 23, 31, "", Output),
    };
}

// The patch canvases form one column at x 240, from top to bottom PatchCanvas1, 3 and 2. Each
// starts one pixel before the one above ends, so that they overlap by a line: 12 + 131 = 143
// against 142, then 142 + 131 = 273 against 272. A change of height has to move the canvases below
// it too.
std::vector<ControlSpec> step1() {
    return {
        R(Label, "MunsellText", 8, "", 431, 78, 46, 20, 57, "Value", Centre),
        R(Label, "MunsellText", 9, "", 483, 78, 56, 20, 58, "Chroma", Centre),
        R(Label, "MunsellText", 10, "", 35, 338, 46, 20, 59, "L*", Centre),
        R(Label, "MunsellText", 11, "", 92, 338, 46, 20, 60, "a*", Centre),
        R(Label, "MunsellText", 12, "", 149, 338, 46, 20, 61, "b*", Centre),
        R(Label, "MunsellText", 13, "", 35, 78, 38, 20, 62, "R", Centre),
        R(Label, "MunsellText", 14, "", 96, 78, 38, 20, 63, "G", Centre),
        R(Label, "MunsellText", 15, "", 157, 78, 38, 20, 64, "B", Centre),
        R(Canvas, "PatchCanvas2", kNone, "", 240, 272, 100, 131, 50, "", Small),
        R(TextField, "HVCbox", 0, "", 83, 178, 38, 23, 11, "", Small),
        R(UpDownArrows, "HVCarrows", 0, "", 125, 178, 13, 23, 12, "", Small),
        R(Label, "MunsellText", 16, "", 30, 179, 48, 20, 65, "Hue", Right),
        R(Label, "MunsellText", 17, "", 30, 211, 48, 20, 66, "Value", Right),
        R(Label, "MunsellText", 18, "", 30, 243, 48, 20, 67, "Chroma", Right),
        R(TextField, "HVCbox", 1, "", 83, 210, 38, 23, 14, "", Small),
        R(TextField, "HVCbox", 2, "", 83, 242, 38, 23, 16, "", Small),
        [] {
            // The row is built in a lambda called on the spot because its text is computed, not
            // literal; the empty text given here is replaced before the row joins the list, which
            // keeps its place in the order.
            ControlSpec hue = R(PopupMenu, "HueMenu", kNone, "", 147, 178, 50, 20, 13, "", Small);
            // One menu entry per line, in the order of HueNames(), so an entry's list index is its
            // index in that list.
            hue.text = munsell::HueNames().join(u'\n');
            return hue;
        }(),
        R(Canvas, "PatchCanvas3", kNone, "", 240, 142, 100, 131, 49, "", Small),
        R(UpDownArrows, "HVCarrows", 1, "", 125, 210, 13, 23, 15, "", Small),
        R(UpDownArrows, "HVCarrows", 2, "", 125, 242, 13, 23, 17, "", Small),
        R(TextField, "RGBout", 1, "", 431, 166, 46, 23, 19, "", Output),
        R(TextField, "RGBout", 2, "", 488, 166, 46, 23, 20, "", Output),
        R(TextField, "LabOut", 1, "", 431, 230, 46, 23, 22, "", Output),
        R(TextField, "LabOut", 2, "", 488, 230, 46, 23, 23, "", Output),
        R(Label, "MunsellText", 20, "", 431, 144, 46, 20, 68, "G", Centre),
        R(Label, "MunsellText", 21, "", 488, 144, 46, 20, 69, "B", Centre),
        R(Label, "MunsellText", 23, "", 431, 208, 46, 20, 70, "a*", Centre),
        R(Label, "MunsellText", 24, "", 488, 208, 46, 20, 71, "b*", Centre),
        Colour(R(Label, "LabIllumLabel", kNone, "", 354, 252, 200, 18, 72, "Illuminant: D50", Centre), kGreen),
        Colour(R(Label, "RGBspaceLabel", kNone, "", 354, 188, 200, 20, 73, "Adobe (1998)", Centre), kGreen),
    };
}

// A group box comes before the rows that name it as parent. Those children still use window
// coordinates: AutoInputBox 1 at 470, 310 lies inside InsertLabBox, which spans 354 to 564 and 287
// to 338, so moving a box means moving its children as well. "D" and "Eab" are two labels that
// read as one, meeting at 198 + 12 = 210. The texts in MunsellData are samples that
// Munsell_display() overwrites, using the chosen decimal separator.
std::vector<ControlSpec> step2() {
    return {
        R(UpDownArrows, "RGBArrows", 0, "", 76, 100, 13, 23, 2, "", Small),
        R(UpDownArrows, "RGBArrows", 1, "", 137, 100, 13, 23, 4, "", Small),
        R(UpDownArrows, "RGBArrows", 2, "", 198, 100, 13, 23, 6, "", Small),
        R(GroupBox, "InsertLabBox", kNone, "", 354, 287, 210, 51, 28, "Get L*a*b* from \"Munsell to L*a*b*\"", Small),
        R(CheckBox, "AutoInputBox", 1, "InsertLabBox", 470, 310, 90, 20, 1, "Auto-input", Small),
        R(PushButton, "InsertButton", 1, "InsertLabBox", 370, 310, 80, 22, 0, "Get L*a*b*", Small),
        R(GroupBox, "InsertRGBbox", kNone, "", 354, 27, 210, 51, 7, "Get RGB from \"Munsell to RGB\"", Small),
        R(CheckBox, "AutoInputBox", 0, "InsertRGBbox", 470, 50, 90, 20, 1, "Auto-input", Small),
        R(PushButton, "InsertButton", 0, "InsertRGBbox", 370, 50, 80, 22, 0, "Get RGB", Small),
        R(TextField, "MunsellData", 0, "", 445, 430, 110, 23, 35, "10,0YR 8,8/35,8", Output),
        R(Label, "MunsellText", 22, "", 374, 208, 46, 20, 74, "L*", Centre),
        R(TextField, "LabOut", 0, "", 374, 230, 46, 23, 21, "", Output),
        R(TextField, "RGBout", 0, "", 374, 166, 46, 23, 18, "", Output),
        R(Label, "MunsellText", 7, "", 374, 78, 46, 20, 75, "Hue", Centre),
        R(TextField, "HVC2out", 0, "", 374, 360, 46, 23, 29, "", Output),
        R(Label, "MunsellText", 3, "", 374, 338, 46, 20, 76, "Hue", Centre),
        R(TextField, "HVC1out", 0, "", 374, 100, 46, 23, 8, "", Output),
        R(Label, "MunsellText", 19, "", 374, 144, 46, 20, 77, "R", Centre),
        R(Separator, "ZoneSeparator", 3, "", 340, 140, 210, 4, 78, "", Small),
        R(Separator, "ZoneSeparator", 4, "", 340, 270, 210, 4, 79, "", Small),
        R(Separator, "ZoneSeparator", 5, "", 340, 400, 210, 4, 80, "", Small | Hidden),
        R(Label, "MunsellText", 25, "", 555, 430, 25, 20, 81, "M0", Centre),
        R(TextField, "MunsellData", 1, "", 445, 461, 110, 23, 36, "10,0YR 8,8/35,8", Output),
        R(TextField, "MunsellData", 2, "", 445, 492, 110, 23, 37, "71,0/-15,4/-13,6", Output),
        R(Label, "MunsellText", 26, "", 555, 461, 25, 20, 82, "M1", Centre),
        R(Label, "MunsellText", 27, "", 555, 492, 25, 20, 83, "M2", Centre),
        R(Label, "DeltaText", 1, "", 210, 338, 24, 20, 84, "Eab", Small),
        R(Label, "DeltaText", 0, "", 198, 338, 12, 20, 85, "D", Right),
        R(Label, "DeltaText", 2, "", 199, 360, 36, 20, 86, "15.6", Centre),
        R(Label, "DeltaText", 5, "", 538, 360, 36, 20, 87, "6,4", Centre | Hidden),
    };
}

// UnitsButton indices run against the screen order: 0 stands on the right at x 531, 1 on the left
// at 447. Munsell_display() reads button 0 as the choice of HVC, and Selected on it makes HVC the
// starting unit. NaC_label has the indices 1 to 3 and no 0, so a loop over it must start at 1.
std::vector<ControlSpec> step3() {
    return {
        R(Label, "DeltaText", 3, "", 541, 338, 12, 20, 88, "D", Right | Hidden),
        R(Label, "DeltaText", 4, "", 553, 338, 16, 20, 89, "VC", Small | Hidden),
        R(Label, "DeltaText", 6, "", 541, 78, 12, 20, 90, "D", Right | Hidden),
        R(Label, "DeltaText", 7, "", 553, 78, 16, 20, 91, "VC", Small | Hidden),
        R(Label, "DeltaText", 8, "", 538, 100, 36, 20, 92, "6,4", Centre | Hidden),
        R(RadioButton, "UnitsButton", 0, "", 531, 405, 48, 20, 34, munsell::kUnitsHvc.shown, Small | Selected),
        R(RadioButton, "UnitsButton", 1, "", 447, 405, 80, 20, 33, munsell::kUnitsLab.shown, Small),
        Colour(R(Label, "NaC_label", 2, "", 1, 360, 33, 20, 102, "NaC", Centre | Bold), kRed),
        Colour(R(Label, "NaC_label", 1, "", 1, 100, 33, 20, 103, "NaC", Centre | Bold), kRed),
        Colour(R(Label, "NaC_label", 3, "", 143, 242, 80, 20, 104, "MAX for PB", Small | Bold), kRed),
    };
}

}  // namespace

// The style is built at the first call and lives until the program ends, so callers may keep the
// reference.
const framework::form::FormStyle& Style() {
    // No TextField row has an alignment flag, so their centring is set here for all of them at
    // once. Designated initialisers must follow the order in which FormStyle declares its members,
    // or the code does not compile.
    static const framework::form::FormStyle style{.fieldAlign = framework::TextAlign::Center,
                                                  .labelColour = 0x000000,
                                                  .fieldColour = 0x000000,
                                                  .fieldBack = 0xFFFFFF};
    return style;
}

// The outer order is the order of the steps, and callers share one constant table instead of
// copies.
const std::vector<std::vector<ControlSpec>>& Steps() {
    // The builders run once, at the first call, so HueNames() and the unit captions are read then
    // and later calls return the same rows. A new builder has no effect until it is added to this
    // list.
    static const std::vector<std::vector<ControlSpec>> steps{step0(), step1(), step2(), step3()};
    return steps;
}

}  // namespace tools::munsell_form
