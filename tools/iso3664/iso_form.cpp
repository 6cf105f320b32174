#include "tools/iso3664/iso_form.h"

namespace tools::iso_form {

namespace {

using K = Kind;

ControlSpec c(Kind kind, const char* name, int index, const char* parent, int left, int top, int width, int height,
              int tab, const char* text = "", uint32_t flags = 0, int64_t colour = -1) {
    ControlSpec s;
    s.kind = kind;
    s.name = QString::fromLatin1(name);
    s.index = index;
    s.parent = QString::fromLatin1(parent);
    s.left = left;
    s.top = top;
    s.width = width;
    s.height = height;
    s.tab = tab;
    s.text = QString::fromUtf8(text);
    s.flags = flags;
    s.colour = colour;
    return s;
}

ControlSpec timer(const char* name, int period) {
    ControlSpec s;
    s.kind = Kind::Timer;
    s.name = QString::fromLatin1(name);
    s.period = period;
    return s;
}

constexpr const char* W = "";  // the window itself

std::vector<ControlSpec> step0() {
    return {
        // Command row.
        c(K::PushButton, "Help", kNone, W, 416, 510, 70, 20, 15, "Help", System),
        c(K::PushButton, "Calibrate", kNone, W, 13, 510, 114, 20, 1, "Calibrate", System),
        c(K::PushButton, "Export", kNone, W, 139, 510, 114, 20, 13, "Save to file...", System),
        c(K::PushButton, "SaveImage", kNone, W, 265, 510, 114, 20, 14, "Print report...", System),
        c(K::PushButton, "OK", kNone, W, 498, 510, 70, 20, 16, "Close", System),
        c(K::PopupMenu, "ISO_testSel", kNone, W, 195, 431, 207, 20, 5),
        c(K::PushButton, "ISO_getData", kNone, W, 267, 462, 63, 20, 6, "Test", Bold),
        // Brightness.
        c(K::GroupBox, "ISO_BrightGroup", kNone, W, 15, 13, 167, 125, 8, "Brightness"),
        c(K::TextArea, "ISOdataBox", 0, "ISO_BrightGroup", 92, 78, 75, 20, 0),
        c(K::TextField, "ISO_PF", 0, "ISO_BrightGroup", 73, 109, 51, 20, 1, "PASS"),
        c(K::Label, "ISOgenText", 0, "ISO_BrightGroup", 22, 78, 65, 20, 2, "Measured:", AlignRight),
        c(K::Label, "ISOspecText", 0, "ISO_BrightGroup", 38, 32, 121, 20, 3, "Goal: 2000 lux"),
        c(K::Label, "ISOspecText", 1, "ISO_BrightGroup", 19, 51, 159, 20, 4, "(+/- 500 OK; +/- 250 pref.)"),
        // Chromaticity.
        c(K::GroupBox, "ISO_ChromaGroup", kNone, W, 15, 148, 167, 344, 9, "Chromaticity (u'v' CIE1976)"),
        c(K::PopupMenu, "ISO_targetSel", kNone, "ISO_ChromaGroup", 99, 225, 75, 20, 1),
        c(K::TextArea, "ISOdataBox", 1, "ISO_ChromaGroup", 99, 194, 75, 20, 2),
        c(K::TextArea, "ISOdataBox", 2, "ISO_ChromaGroup", 96, 432, 75, 20, 3),
        c(K::TextField, "ISO_PF", 1, "ISO_ChromaGroup", 73, 463, 51, 20, 4, "PASS"),
        c(K::Label, "ISOgenText", 1, "ISO_ChromaGroup", 18, 194, 76, 20, 5, "Meas. Temp.:", AlignRight),
        c(K::Label, "ISOgenText", 2, "ISO_ChromaGroup", 18, 225, 76, 20, 6, "Target center:", AlignRight),
        c(K::Label, "ISOgenText", 3, "ISO_ChromaGroup", 18, 432, 76, 20, 7, "Meas. offset:", AlignRight),
        c(K::Label, "ISOspecText", 2, "ISO_ChromaGroup", 23, 167, 151, 20, 8, "Goal: D65 (6504 K)"),
        c(K::Label, "ISOspecText", 3, "ISO_ChromaGroup", 19, 406, 159, 20, 9, "Goal: max. u'v' offset: 0.005"),
        c(K::Canvas, "ISO_can", kNone, "ISO_ChromaGroup", 22, 254, 153, 153, 10),
        // Colour rendering, first part.
        c(K::GroupBox, "ISO_CRIgroup", kNone, W, 195, 13, 207, 350, 10, "CRI (CIE 13)"),
        c(K::PopupMenu, "ISO_CRIsel", kNone, "ISO_CRIgroup", 302, 90, 75, 20, 1),
        c(K::ListBox, "ISO_CRI_list", kNone, "ISO_CRIgroup", 200, 178, 197, 141, 2),
        c(K::TextArea, "ISOdataBox", 3, "ISO_CRIgroup", 302, 59, 50, 20, 3),
    };
}

std::vector<ControlSpec> step1() {
    std::vector<ControlSpec> s = {
        c(K::TextArea, "ISOdataBox", 4, "ISO_CRIgroup", 302, 121, 75, 20, 4, "", Editable),
        c(K::TextField, "ISO_PF", 2, "ISO_CRIgroup", 273, 334, 51, 20, 5, "PASS"),
        c(K::Label, "ISOspecText", 4, "ISO_CRIgroup", 234, 32, 120, 20, 6, "Goal: 90+ (D50)"),
        c(K::Label, "ISOgenText", 4, "ISO_CRIgroup", 212, 59, 85, 20, 7, "Measured:", AlignRight),
        c(K::Label, "ISOgenText", 5, "ISO_CRIgroup", 201, 91, 96, 20, 8, "Ref. Illuminant:", AlignRight),
        c(K::Label, "ISOgenText", 6, "ISO_CRIgroup", 203, 155, 191, 20, 9, "Special indices (Goal: 80+)"),
        // Metamerism.
        c(K::GroupBox, "ISO_MIgroup", kNone, W, 415, 13, 151, 137, 11, "MI (ISO 23603)"),
        c(K::PopupMenu, "ISO_MIsel", kNone, "ISO_MIgroup", 483, 90, 75, 20, 1),
        c(K::TextArea, "ISOdataBox", 5, "ISO_MIgroup", 490, 59, 65, 20, 2),
        c(K::TextField, "ISO_PF", 3, "ISO_MIgroup", 465, 121, 51, 20, 3, "PASS"),
        c(K::Label, "ISOspecText", 5, "ISO_MIgroup", 419, 32, 143, 20, 4, "Goal: 'C' or better (D50)"),
        c(K::Label, "ISOgenText", 7, "ISO_MIgroup", 420, 59, 65, 20, 5, "Measured:", AlignRight),
        c(K::Label, "ISOgenText", 8, "ISO_MIgroup", 418, 90, 60, 20, 6, "Ref. Illum.:", AlignRight),
        // Brightness uniformity, first part.
        c(K::GroupBox, "ISO_unifGroup", kNone, W, 415, 160, 151, 332, 12, "Brightness uniformity"),
    };
    // The position radios: columns at 453, 498, 543, rows at 218, 262, 306.
    static constexpr int radios[9][2] = {{498, 262}, {453, 218}, {498, 218}, {543, 218}, {453, 262},
                                         {543, 262}, {453, 306}, {498, 306}, {543, 306}};
    for (int i = 0; i < 9; ++i)
        s.push_back(c(K::RadioButton, "ISO_posSel", i, "ISO_unifGroup", radios[i][0], radios[i][1], 17, 20, i, "",
                      System | (i == 0 ? Selected : 0u)));
    s.push_back(c(K::PushButton, "ISO_clearTest", 0, "ISO_unifGroup", 448, 400, 85, 20, 9, "Clear pos."));
    s.push_back(c(K::PushButton, "ISO_clearAll", 0, "ISO_unifGroup", 448, 431, 85, 20, 10, "Clear all"));
    s.push_back(c(K::PushButton, "ISO_TakeALL", 0, "ISO_unifGroup", 448, 462, 85, 20, 11, "Take all"));
    return s;
}

// The percentage labels and the status ovals of the nine positions.
constexpr int kUnifText[9][2] = {{475, 246}, {430, 202}, {475, 202}, {519, 202}, {430, 246},
                                 {519, 246}, {430, 290}, {475, 290}, {519, 290}};
constexpr int kStatus[9][2] = {{484, 267}, {439, 223}, {484, 223}, {529, 223}, {439, 267},
                               {529, 267}, {439, 311}, {484, 311}, {529, 311}};

void addUnifTexts(std::vector<ControlSpec>& s, int from, int to) {
    for (int i = from; i <= to; ++i)
        s.push_back(c(K::Label, "ISOunifText", i, "ISO_unifGroup", kUnifText[i][0], kUnifText[i][1], 30, 20, 12 + i,
                      "100%"));
}

std::vector<ControlSpec> step1Tail() {
    std::vector<ControlSpec> s;
    addUnifTexts(s, 0, 2);
    return s;
}

std::vector<ControlSpec> step2() {
    std::vector<ControlSpec> s;
    addUnifTexts(s, 3, 8);
    for (int i = 0; i < 9; ++i)
        s.push_back(c(K::Oval, "ISO_Status", i, "ISO_unifGroup", kStatus[i][0], kStatus[i][1], 9, 9, 21 + i));
    const std::vector<ControlSpec> rest = {
        c(K::TextField, "ISO_PF", 4, "ISO_unifGroup", 465, 372, 51, 20, 30, "PASS"),
        c(K::Label, "ISOspecText", 6, "ISO_unifGroup", 416, 179, 149, 20, 31, "Goal: 1m x 1m: 75% +"),
        c(K::Label, "ISOgenText", 9, "ISO_unifGroup", 444, 328, 30, 20, 32, "<---", AlignDefault),
        c(K::Label, "ISOgenText", 10, "ISO_unifGroup", 503, 328, 30, 20, 33, "--->", AlignRight),
        c(K::Label, "ISOgenText", 11, "ISO_unifGroup", 419, 348, 143, 20, 34, "(Select a position)"),
        c(K::Label, "ISOspecText", 7, "ISO_unifGroup", 465, 328, 50, 20, 35, "1 m"),
        // Test controls of the middle column and the timers.
        c(K::Label, "ISOgenText", 12, W, 198, 407, 200, 20, 17, "VIEWING CONDITIONS", Bold),
        c(K::Label, "ISO_TFtext", kNone, W, 234, 370, 175, 20, 18, "Take all : Center -->", Bold | AlignRight,
          0xFF0000),
        c(K::PushButton, "ISO_TuneButton", kNone, W, 195, 462, 63, 20, 7, "Tune"),
        timer("ISO_TuneTimer", 1000),
        timer("DropTimer", 100),
        c(K::Oval, "next_flag", kNone, W, 292, 488, 13, 13, 19),
        timer("TimerTakeAll", 100),
        // The 5 x 5 monitor grid, first part.
        c(K::GroupBox, "ColorTone_Group", kNone, W, 623, 13, 371, 382, 20,
          "Color and Tone uniformity (ISO 12646:2014)"),
        c(K::Canvas, "ColorTone_Canvas", kNone, "ColorTone_Group", 638, 57, 281, 266, 1),
    };
    s.insert(s.end(), rest.begin(), rest.end());
    return s;
}

std::vector<ControlSpec> step3() {
    std::vector<ControlSpec> s = {
        c(K::TextField, "ISO_PF", 6, "ColorTone_Group", 931, 361, 51, 20, 5, "PASS"),
        c(K::Label, "ColorTone_text", kNone, "ColorTone_Group", 736, 334, 257, 20, 6,
          "Select a position (mouse-click or arrow keys)", AlignDefault, 0x008000),
        c(K::Label, "ColorTone_specText", kNone, "ColorTone_Group", 639, 33, 280, 20, 7,
          "Goal (Color): DE00 <= 4 relative to center"),
        c(K::PushButton, "Monitor_Targets", 1, "ColorTone_Group", 638, 334, 85, 20, 13, "Targets..."),
        c(K::PushButton, "ISO_clearTest", 2, "ColorTone_Group", 638, 361, 85, 20, 14, "Clear pos."),
        c(K::PushButton, "ISO_clearAll", 2, "ColorTone_Group", 736, 361, 85, 20, 15, "Clear all"),
        c(K::PushButton, "ISO_TakeALL", 2, "ColorTone_Group", 834, 361, 85, 20, 16, "Take all"),
        c(K::GroupBox, "ColorTone_ToneGroup", kNone, "ColorTone_Group", 923, 132, 67, 85, 17, "", LockBottom),
        c(K::RadioButton, "ColorTone_ToneSel", 0, "ColorTone_ToneGroup", 930, 148, 58, 20, 0, "White",
          Selected | LockBottom),
        c(K::RadioButton, "ColorTone_ToneSel", 1, "ColorTone_ToneGroup", 930, 168, 58, 20, 1, "Grey", LockBottom),
        c(K::RadioButton, "ColorTone_ToneSel", 2, "ColorTone_ToneGroup", 930, 188, 58, 20, 2, "Dk-Gy", LockBottom),
        c(K::GroupBox, "ColorTone_SelGroup", kNone, "ColorTone_Group", 923, 50, 67, 63, 18, "", LockBottom),
        c(K::RadioButton, "ColorTone_TestSel", 0, "ColorTone_SelGroup", 930, 66, 58, 20, 0, "Color",
          Selected | Bold | LockBottom),
        c(K::RadioButton, "ColorTone_TestSel", 1, "ColorTone_SelGroup", 930, 86, 58, 20, 1, "Tone", Bold | LockBottom),
        // The grid selection.
        c(K::GroupBox, "ISO_gridSelGroup", kNone, W, 843, 405, 151, 87, 21, "Monitor grid"),
        c(K::RadioButton, "ISO_gridSel", 0, "ISO_gridSelGroup", 850, 432, 140, 20, 1, "3x3 (ISO 12646:2008)"),
        c(K::RadioButton, "ISO_gridSel", 1, "ISO_gridSelGroup", 850, 460, 140, 20, 2, "5x5 (ISO 12646:2014)", Selected),
        // The 3 x 3 monitor grid.
        c(K::GroupBox, "MonitorBU_Group", kNone, W, 623, 500, 371, 382, 22, "Brightness uniformity (ISO 12646:2008)"),
        c(K::Label, "MonitorBU_specText", kNone, "MonitorBU_Group", 639, 568, 280, 20, 0,
          "Goal: 100% (+/- 10%) relative to center"),
        c(K::Canvas, "MonitorBU_Canvas", kNone, "MonitorBU_Group", 694, 597, 169, 160, 1),
        c(K::PushButton, "Monitor_Targets", 0, "MonitorBU_Group", 638, 821, 85, 20, 2, "Targets..."),
        c(K::PushButton, "ISO_clearTest", 1, "MonitorBU_Group", 638, 848, 85, 20, 4, "Clear pos."),
        c(K::PushButton, "ISO_clearAll", 1, "MonitorBU_Group", 736, 848, 85, 20, 5, "Clear all"),
        c(K::PushButton, "ISO_TakeALL", 1, "MonitorBU_Group", 834, 848, 85, 20, 6, "Take all"),
        c(K::TextField, "ISO_PF", 5, "MonitorBU_Group", 931, 848, 51, 20, 7, "PASS"),
        c(K::Label, "MonitorBU_text", kNone, "MonitorBU_Group", 644, 768, 269, 20, 8,
          "Select a position (mouse-click or arrow keys)", 0, 0x008000),
        c(K::GroupBox, "MonitorBU_ToneGroup", kNone, "MonitorBU_Group", 923, 619, 67, 85, 9, "", LockBottom),
        c(K::RadioButton, "MonitorBU_ToneSel", 0, "MonitorBU_ToneGroup", 930, 635, 58, 20, 0, "White",
          Selected | LockBottom),
        c(K::RadioButton, "MonitorBU_ToneSel", 1, "MonitorBU_ToneGroup", 930, 655, 58, 20, 1, "Grey", LockBottom),
    };
    return s;
}

std::vector<ControlSpec> step4() {
    return {
        c(K::RadioButton, "MonitorBU_ToneSel", 2, "MonitorBU_ToneGroup", 930, 675, 58, 20, 2, "Dk-Gy", LockBottom),
        c(K::TextField, "FocusTrap", kNone, W, 0, 561, 80, 22, 0, "Focus Trap", System | Editable),
        c(K::PushButton, "ISO_loadData", kNone, W, 339, 462, 63, 20, 23, "Load...", Cancel),
    };
}

}  // namespace

const std::vector<std::vector<ControlSpec>>& Steps() {
    static const std::vector<std::vector<ControlSpec>> steps = [] {
        std::vector<ControlSpec> one = step1();
        const std::vector<ControlSpec> tail = step1Tail();
        one.insert(one.end(), tail.begin(), tail.end());
        return std::vector<std::vector<ControlSpec>>{step0(), one, step2(), step3(), step4()};
    }();
    return steps;
}

}  // namespace tools::iso_form
