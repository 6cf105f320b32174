#include "tools/munsell/munsell_form.h"

namespace tools::munsell_form {

namespace {

using enum Kind;

ControlSpec C(Kind kind, const char* name, int index, int left, int top, int width, int height, int tab,
              const char* text = "", uint32_t flags = Small, const char* parent = "") {
    ControlSpec c;
    c.kind = kind;
    c.name = QString::fromLatin1(name);
    c.index = index;
    c.parent = QString::fromLatin1(parent);
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.tab = tab;
    c.text = QString::fromUtf8(text);
    c.flags = flags;
    return c;
}
ControlSpec Limit(ControlSpec c, int limit) {
    c.limit = limit;
    return c;
}
ControlSpec Colour(ControlSpec c, int64_t colour) {
    c.colour = colour;
    return c;
}
ControlSpec Framed(ControlSpec c, int64_t fill, int64_t border, double width) {
    c.colour = fill;
    c.border = border;
    c.borderWidth = width;
    return c;
}
ControlSpec Tip(ControlSpec c, const char* tip) {
    c.helpTag = QString::fromUtf8(tip);
    return c;
}

constexpr uint32_t Centre = Small | AlignCenter;
constexpr uint32_t Right = Small | AlignRight;
constexpr uint32_t Output = Small | ReadOnly;
constexpr uint32_t ZoneCaption = Bold | AlignCenter;  // "System", bold
constexpr int64_t kGreen = 0x008000;
constexpr int64_t kRed = 0xFF0000;

std::vector<ControlSpec> step0() {
    return {
        C(PushButton, "MunsellGet", kNone, 13, 454, 85, 20, 19, "Measure", Small | Bold),
        Framed(C(Oval, "MunsellStatus", kNone, 105, 459, 9, 9, 24), 0xFF0000, 0x000000, 1.0),
        C(PushButton, "OK", kNone, 498, 530, 70, 20, 22, "Close", 0),
        C(PushButton, "Help", kNone, 416, 530, 70, 20, 21, "Help", 0),
        C(PushButton, "Calibrate", kNone, 13, 530, 114, 20, 18, "Calibrate", 0),
        Tip(Framed(C(Oval, "next_flag", kNone, 120, 457, 13, 13, 23), 0x79FFFF, 0x0000FF, 2.0),
            "The next i1 key press will take a measurement for this tool!"),
        C(Label, "MunsellText", 0, 45, 20, 140, 20, 44, "RGB to Munsell", ZoneCaption),
        C(Label, "MunsellText", 1, 45, 280, 140, 20, 45, "L*a*b* to Munsell", ZoneCaption),
        C(Label, "MunsellText", 2, 25, 150, 180, 20, 46, "Munsell to RGB and L*a*b*", ZoneCaption),
        C(PushButton, "Export", kNone, 139, 530, 114, 20, 20, "Save to file...", 0),
        C(Canvas, "PatchCanvas", kNone, 139, 415, 301, 100, 52),
        C(PopupMenu, "RGBspaceList", kNone, 35, 50, 160, 20, 0),
        Limit(C(TextArea, "RGBbox", 2, 157, 100, 38, 23, 5, "0"), 3),
        Limit(C(TextArea, "RGBbox", 0, 35, 100, 38, 23, 1, "0"), 3),
        Limit(C(TextArea, "RGBbox", 1, 96, 100, 38, 23, 3, "0"), 3),
        C(TextArea, "HVC1out", 2, 488, 100, 46, 23, 28, "", Output),
        C(TextArea, "HVC1out", 1, 431, 100, 46, 23, 27, "", Output),
        C(Label, "MunsellText", 4, 431, 338, 46, 20, 47, "Value", Centre),
        C(Label, "MunsellText", 5, 483, 338, 56, 20, 48, "Chroma", Centre),
        C(Canvas, "PatchCanvas1", kNone, 240, 12, 100, 131, 51),
        C(Separator, "ZoneSeparator", 0, 30, 140, 210, 4, 53),
        C(Separator, "ZoneSeparator", 1, 30, 270, 210, 4, 54),
        C(Separator, "ZoneSeparator", 2, 30, 400, 210, 4, 55, "", Small | Hidden),
        C(TextArea, "LabBox", 2, 149, 360, 46, 23, 17),
        C(TextArea, "LabBox", 0, 35, 360, 46, 23, 15),
        C(TextArea, "LabBox", 1, 92, 360, 46, 23, 16),
        C(PopupMenu, "illuminSel", kNone, 90, 310, 105, 20, 14),
        C(Label, "MunsellText", 6, 22, 310, 63, 20, 56, "Illuminant:", Right),
        C(TextArea, "HVC2out", 1, 432, 360, 46, 23, 37, "", Output),
        C(TextArea, "HVC2out", 2, 488, 360, 46, 23, 38, "", Output),
    };
}

std::vector<ControlSpec> step1() {
    return {
        C(Label, "MunsellText", 8, 431, 78, 46, 20, 57, "Value", Centre),
        C(Label, "MunsellText", 9, 483, 78, 56, 20, 58, "Chroma", Centre),
        C(Label, "MunsellText", 10, 35, 338, 46, 20, 59, "L*", Centre),
        C(Label, "MunsellText", 11, 92, 338, 46, 20, 60, "a*", Centre),
        C(Label, "MunsellText", 12, 149, 338, 46, 20, 61, "b*", Centre),
        C(Label, "MunsellText", 13, 35, 78, 38, 20, 62, "R", Centre),
        C(Label, "MunsellText", 14, 96, 78, 38, 20, 63, "G", Centre),
        C(Label, "MunsellText", 15, 157, 78, 38, 20, 64, "B", Centre),
        C(Canvas, "PatchCanvas2", kNone, 240, 272, 100, 131, 50),
        C(TextArea, "HVCbox", 0, 83, 178, 38, 23, 7),
        C(UpDownArrows, "HVCarrows", 0, 125, 178, 13, 23, 8),
        C(Label, "MunsellText", 16, 30, 179, 48, 20, 65, "Hue", Right),
        C(Label, "MunsellText", 17, 30, 211, 48, 20, 66, "Value", Right),
        C(Label, "MunsellText", 18, 30, 243, 48, 20, 67, "Chroma", Right),
        C(TextArea, "HVCbox", 1, 83, 210, 38, 23, 10),
        C(TextArea, "HVCbox", 2, 83, 242, 38, 23, 12),
        C(PopupMenu, "HueMenu", kNone, 147, 178, 50, 20, 9, "R\nYR\nY\nGY\nG\nBG\nB\nPB\nP\nRP\nN"),
        C(Canvas, "PatchCanvas3", kNone, 240, 142, 100, 131, 49),
        C(UpDownArrows, "HVCarrows", 1, 125, 210, 13, 23, 11),
        C(UpDownArrows, "HVCarrows", 2, 125, 242, 13, 23, 13),
        C(TextArea, "RGBout", 1, 431, 166, 46, 23, 30, "", Output),
        C(TextArea, "RGBout", 2, 488, 166, 46, 23, 31, "", Output),
        C(TextArea, "LabOut", 1, 431, 230, 46, 23, 33, "", Output),
        C(TextArea, "LabOut", 2, 488, 230, 46, 23, 34, "", Output),
        C(Label, "MunsellText", 20, 431, 144, 46, 20, 68, "G", Centre),
        C(Label, "MunsellText", 21, 488, 144, 46, 20, 69, "B", Centre),
        C(Label, "MunsellText", 23, 431, 208, 46, 20, 70, "a*", Centre),
        C(Label, "MunsellText", 24, 488, 208, 46, 20, 71, "b*", Centre),
        Colour(C(Label, "LabIllumLabel", kNone, 354, 252, 200, 18, 72, "Illuminant: D50", Centre), kGreen),
        Colour(C(Label, "RGBspaceLabel", kNone, 354, 188, 200, 20, 73, "Adobe (1998)", Centre), kGreen),
    };
}

std::vector<ControlSpec> step2() {
    return {
        C(UpDownArrows, "RGBArrows", 0, 76, 100, 13, 23, 2),
        C(UpDownArrows, "RGBArrows", 1, 137, 100, 13, 23, 4),
        C(UpDownArrows, "RGBArrows", 2, 198, 100, 13, 23, 6),
        C(GroupBox, "InsertLabBox", kNone, 354, 287, 210, 51, 35, "Get L*a*b* from \"Munsell to L*a*b*\""),
        C(CheckBox, "AutoInputBox", 1, 470, 310, 90, 20, 0, "Auto-input", Small, "InsertLabBox"),
        C(PushButton, "InsertButton", 1, 370, 310, 80, 22, 1, "Get L*a*b*", Small, "InsertLabBox"),
        C(GroupBox, "InsertRGBbox", kNone, 354, 27, 210, 51, 25, "Get RGB from \"Munsell to RGB\""),
        C(CheckBox, "AutoInputBox", 0, 470, 50, 90, 20, 0, "Auto-input", Small, "InsertRGBbox"),
        C(PushButton, "InsertButton", 0, 370, 50, 80, 22, 1, "Get RGB", Small, "InsertRGBbox"),
        C(TextArea, "MunsellData", 0, 445, 430, 110, 23, 41, "10,0YR 8,8/35,8", Output),
        C(Label, "MunsellText", 22, 374, 208, 46, 20, 74, "L*", Centre),
        C(TextArea, "LabOut", 0, 374, 230, 46, 23, 32, "", Output),
        C(TextArea, "RGBout", 0, 374, 166, 46, 23, 29, "", Output),
        C(Label, "MunsellText", 7, 374, 78, 46, 20, 75, "Hue", Centre),
        C(TextArea, "HVC2out", 0, 374, 360, 46, 23, 36, "", Output),
        C(Label, "MunsellText", 3, 374, 338, 46, 20, 76, "Hue", Centre),
        C(TextArea, "HVC1out", 0, 374, 100, 46, 23, 26, "", Output),
        C(Label, "MunsellText", 19, 374, 144, 46, 20, 77, "R", Centre),
        C(Separator, "ZoneSeparator", 3, 340, 140, 210, 4, 78),
        C(Separator, "ZoneSeparator", 4, 340, 270, 210, 4, 79),
        C(Separator, "ZoneSeparator", 5, 340, 400, 210, 4, 80, "", Small | Hidden),
        C(Label, "MunsellText", 25, 555, 430, 25, 20, 81, "M0", Centre),
        C(TextArea, "MunsellData", 1, 445, 461, 110, 23, 42, "10,0YR 8,8/35,8", Output),
        C(TextArea, "MunsellData", 2, 445, 492, 110, 23, 43, "71,0/-15,4/-13,6", Output),
        C(Label, "MunsellText", 26, 555, 461, 25, 20, 82, "M1", Centre),
        C(Label, "MunsellText", 27, 555, 492, 25, 20, 83, "M2", Centre),
        C(Label, "DeltaText", 1, 210, 338, 24, 20, 84, "Eab", Small),
        C(Label, "DeltaText", 0, 198, 338, 12, 20, 85, "D", Right),
        C(Label, "DeltaText", 2, 199, 360, 36, 20, 86, "15.6", Centre),
        C(Label, "DeltaText", 5, 538, 360, 36, 20, 87, "6,4", Centre | Hidden),
    };
}

std::vector<ControlSpec> step3() {
    return {
        C(Label, "DeltaText", 3, 541, 338, 12, 20, 88, "D", Right | Hidden),
        C(Label, "DeltaText", 4, 553, 338, 16, 20, 89, "VC", Small | Hidden),
        C(Label, "DeltaText", 6, 541, 78, 12, 20, 90, "D", Right | Hidden),
        C(Label, "DeltaText", 7, 553, 78, 16, 20, 91, "VC", Small | Hidden),
        C(Label, "DeltaText", 8, 538, 100, 36, 20, 92, "6,4", Centre | Hidden),
        C(RadioButton, "UnitsButton", 0, 531, 405, 48, 20, 39, "HVC", Small | Selected),
        C(RadioButton, "UnitsButton", 1, 447, 405, 80, 20, 40, "L*a*b* Ill-C"),
        Colour(C(Label, "NaC_label", 2, 1, 360, 33, 20, 102, "NaC", Centre | Bold), kRed),
        Colour(C(Label, "NaC_label", 1, 1, 100, 33, 20, 103, "NaC", Centre | Bold), kRed),
        Colour(C(Label, "NaC_label", 3, 143, 242, 80, 20, 104, "MAX for PB", Small | Bold), kRed),
    };
}

}  // namespace

const std::vector<std::vector<ControlSpec>>& Steps() {
    static const std::vector<std::vector<ControlSpec>> steps{step0(), step1(), step2(), step3()};
    return steps;
}

}  // namespace tools::munsell_form
