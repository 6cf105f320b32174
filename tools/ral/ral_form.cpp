#include "tools/ral/ral_form.h"

namespace ral::form {

namespace {

using enum Kind;

ControlSpec R(Kind kind, const char* name, int index, int left, int top, int width, int height, int tab,
              const char* text = "", uint32_t flags = 0) {
    ControlSpec c;
    c.kind = kind;
    c.name = QString::fromLatin1(name);
    c.index = index;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    c.tab = tab;
    c.text = QString::fromLatin1(text);
    c.flags = flags;
    return c;
}

// A read-only result field; the tab order runs RALdata(0) to RALdata(8).
ControlSpec Field(int i, int left) {
    const int row = i / 3;
    const int top = row == 0 ? 145 : row == 1 ? 85 : 115;
    ControlSpec c = R(TextArea, "RALdata", i, left, top, 149, row == 0 ? 26 : 20, 4 + i, "",
                      row == 0 ? Bold | AlignCenter : Small | AlignCenter);
    c.fill = 0xC0C0C0;
    return c;
}

ControlSpec Stroke(const char* name, int x1, int y1, int x2, int y2) {
    ControlSpec c = R(Line, name, kNone, x1, y1, x2, y2, -1);
    c.border = 0x000000;
    return c;
}

std::vector<ControlSpec> batch0() {
    ControlSpec status = R(Oval, "RALstatus", kNone, 120, 212, 9, 9, -1);
    status.fill = 0xFF0000;
    status.border = 0x000000;
    status.borderWidth = 1;
    ControlSpec flag = R(Oval, "next_flag", kNone, 135, 210, 13, 13, -1);
    flag.fill = 0x79FFFF;
    flag.border = 0x0000FF;
    flag.borderWidth = 2;
    flag.helpTag = QStringLiteral("The next i1 key press will take a measurement for this tool!");
    return {
        R(PushButton, "RALget", kNone, 28, 207, 85, 20, 1, "Get RAL", Small | Bold),
        Field(0, 102),
        Field(3, 102),
        Field(6, 102),
        R(Label, "RALtext", 3, 20, 32, 540, 20, -1,
          "L*a*b* / L*C*h / HLC determined with Illuminant D65 and the 10 degree Observer (CIE1964)",
          Small | AlignCenter),
        R(Label, "RALtext", 4, 35, 5, 510, 30, -1, "RAL DESIGN", Bold | AlignCenter),
        R(Label, "RALtext", 1, 2, 85, 95, 20, -1, "L*a*b* :", AlignRight),
        R(Label, "RALtext", 2, 2, 115, 95, 20, -1, "L*C*h :", AlignRight),
        R(Label, "RALtext", 0, 2, 145, 95, 26, -1, "RAL (HLC) :", Bold | AlignRight),
        status,
        R(PushButton, "OK", kNone, 498, 320, 70, 20, 3, "Close"),
        R(PushButton, "Help", kNone, 416, 320, 70, 20, 2, "Help"),
        R(PushButton, "Calibrate", kNone, 13, 320, 114, 20, 0, "Calibrate"),
        flag,
        Field(1, 259),
        Field(4, 259),
        Field(7, 259),
        Field(2, 416),
        Field(5, 416),
        Field(8, 416),
        R(Label, "RALtext", 5, 102, 62, 149, 20, -1, "M0/Ill-A", Bold | AlignCenter),
        R(Label, "RALtext", 6, 259, 62, 149, 20, -1, "M1/D50", Bold | AlignCenter),
        R(Label, "RALtext", 7, 416, 62, 149, 20, -1, "M2/UV-cut", Bold | AlignCenter),
        Stroke("Line1", 194, 179, 211, 196),
        Stroke("Line2", 473, 179, 456, 196),
        Stroke("Line3", 333, 179, 333, 196),
    };
}

std::vector<ControlSpec> batch1() {
    ControlSpec load = R(PushButton, "RAL_loadData", kNone, 27, 271, 114, 20, 0, "Load file...", Small);
    load.parent = QStringLiteral("FileGroup");
    ControlSpec timer = R(Timer, "DropTimer", kNone, 0, 0, 0, 0, -1);
    timer.period = 100;
    return {
        R(PushButton, "Export", kNone, 139, 320, 114, 20, 13, "Save to file..."),
        R(Canvas, "PatchCanvas", kNone, 183, 204, 301, 100, -1),
        R(GroupBox, "FileGroup", kNone, 17, 248, 133, 51, 14, "File/batch conversion", Small),
        load,
        timer,
    };
}

}  // namespace

const std::vector<std::vector<ControlSpec>>& Batches() {
    static const std::vector<std::vector<ControlSpec>> batches{batch0(), batch1()};
    return batches;
}

}  // namespace ral::form
