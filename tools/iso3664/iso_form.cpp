#include "tools/iso3664/iso_form.h"

#include "framework/list_box.h"
#include "shell/readout_form_style.h"
#include "tools/iso3664/iso_results.h"

#include <QHeaderView>

namespace tools::iso_form {

namespace {

using namespace framework::form;
using enum Kind;

// A pass / fail read-out: green capitals on black, four characters. The
// read-outs are results: Tab reaches them (a click leaves the focus where
// it is, as with every control of the window) and Ctrl+C copies them.
ControlSpec PassFail(ControlSpec c) {
    c.flags |= TabFocus;
    return Back(Val(Colour(std::move(c), 0x00FF00), 4), 0x000000);
}

ControlSpec ReadOut(ControlSpec c) {
    c.flags |= TabFocus;
    return Field(std::move(c));
}

// A position's status light, pale yellow until it is measured.
ControlSpec Light(ControlSpec c) { return Framed(std::move(c), iso::kLightNone.rgb() & 0xFFFFFF, 0x000000, 1); }

ControlSpec NextFlag(ControlSpec c) {
    return Tip(Framed(std::move(c), 0x79FFFF, 0x0000FF, 2),
               "The next i1 key press will take a measurement for this tool!");
}

// The list of the special colour rendering indices: sample, index, pass / fail.
void designList(framework::ControlBase& c) {
    auto& l = dynamic_cast<framework::ListBox&>(c);
    l.SetColumnCount(3);
    // The third column takes the rest, narrower than Qt's least width.
    l.horizontalHeader()->setMinimumSectionSize(1);
    l.verticalHeader()->setMinimumSectionSize(1);
    l.SetHeadings(QStringLiteral("Sample\tSI\tP/F"));
    l.SetColumnWidths(QStringLiteral("67%,19%"));
    l.SetDefaultRowHeight(15);
    l.SetGridLines(framework::ListBox::GridStyle::ThinSolid, framework::ListBox::GridStyle::ThinDotted);
    l.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l.SetVerticalScrollBar(false);
    for (const QString& name : iso::SampleNames())
        l.AddRow({name, QString(), QString()});
    // A result table: Tab and a click on a row reach it, and the keyboard
    // walks every cell of it (the cursor's slots are the columns).
    l.SetKeyboardCursor({0, 1, 2});
}

constexpr const char* W = "";  // the window itself

// The tab indices give the keyboard the reading order: the panels column by
// column as they stand on the screen, each read left to right and top to
// bottom, then the command row. The window's own indices: the chromaticity
// group, the colour rendering group, the two monitor groups (shown at the
// top of the middle column in their place), the viewing-conditions controls
// below them, the metamerism and uniformity groups, the monitor grid choice,
// then Calibrate ... Close. Inside a monitor group its radio groups at the
// top right come before the command buttons at its foot.

std::vector<ControlSpec> step0() {
    return {
        // Command row.
        R(PushButton, "Help", kNone, W, 416, 510, 70, 20, 16, "Help", System | TabFocus),
        R(PushButton, "Calibrate", kNone, W, 13, 510, 114, 20, 13, "Calibrate", System | TabFocus),
        R(PushButton, "Export", kNone, W, 139, 510, 114, 20, 14, "Save to file...", System | TabFocus),
        R(PushButton, "SaveImage", kNone, W, 265, 510, 114, 20, 15, "Print report...", System | TabFocus),
        R(PushButton, "OK", kNone, W, 498, 510, 70, 20, 17, "Close", System | TabFocus),
        R(PopupMenu, "ISO_testSel", kNone, W, 195, 431, 207, 20, 6, "", TabFocus),
        R(PushButton, "ISO_getData", kNone, W, 267, 462, 63, 20, 8, "Test", Bold | TabFocus),
        // Brightness.
        R(GroupBox, "ISO_BrightGroup", kNone, W, 15, 13, 167, 125, 1, "Brightness"),
        ReadOut(R(TextField, "ISOdataBox", 0, "ISO_BrightGroup", 92, 78, 75, 20, 0)),
        PassFail(R(TextField, "ISO_PF", 0, "ISO_BrightGroup", 73, 109, 51, 20, 1, "PASS")),
        R(Label, "ISOgenText", 0, "ISO_BrightGroup", 22, 78, 65, 20, 2, "Measured:", AlignRight),
        R(Label, "ISOspecText", 0, "ISO_BrightGroup", 38, 32, 121, 20, 3, "Goal: 2000 lux"),
        R(Label, "ISOspecText", 1, "ISO_BrightGroup", 19, 51, 159, 20, 4, "(+/- 500 OK; +/- 250 pref.)"),
        // Chromaticity.
        R(GroupBox, "ISO_ChromaGroup", kNone, W, 15, 148, 167, 344, 2, "Chromaticity (u'v' CIE1976)"),
        R(PopupMenu, "ISO_targetSel", kNone, "ISO_ChromaGroup", 99, 225, 75, 20, 1, "", TabFocus),
        ReadOut(R(TextField, "ISOdataBox", 1, "ISO_ChromaGroup", 99, 194, 75, 20, 2)),
        ReadOut(R(TextField, "ISOdataBox", 2, "ISO_ChromaGroup", 96, 432, 75, 20, 3)),
        PassFail(R(TextField, "ISO_PF", 1, "ISO_ChromaGroup", 73, 463, 51, 20, 4, "PASS")),
        R(Label, "ISOgenText", 1, "ISO_ChromaGroup", 18, 194, 76, 20, 5, "Meas. Temp.:", AlignRight),
        R(Label, "ISOgenText", 2, "ISO_ChromaGroup", 18, 225, 76, 20, 6, "Target center:", AlignRight),
        R(Label, "ISOgenText", 3, "ISO_ChromaGroup", 18, 432, 76, 20, 7, "Meas. offset:", AlignRight),
        R(Label, "ISOspecText", 2, "ISO_ChromaGroup", 23, 167, 151, 20, 8, "Goal: D65 (6504 K)"),
        R(Label, "ISOspecText", 3, "ISO_ChromaGroup", 19, 406, 159, 20, 9, "Goal: max. u'v' offset: 0.005"),
        R(Canvas, "ISO_can", kNone, "ISO_ChromaGroup", 22, 254, 153, 153, 10, "", DoubleBuffer),
        // Colour rendering, first part.
        R(GroupBox, "ISO_CRIgroup", kNone, W, 195, 13, 207, 350, 3, "CRI (CIE 13)"),
        R(PopupMenu, "ISO_CRIsel", kNone, "ISO_CRIgroup", 302, 90, 75, 20, 1, "", TabFocus),
        Designed(R(ListBox, "ISO_CRI_list", kNone, "ISO_CRIgroup", 200, 178, 197, 141, 2, "", TabFocus), designList),
        ReadOut(R(TextField, "ISOdataBox", 3, "ISO_CRIgroup", 302, 59, 50, 20, 3)),
    };
}

std::vector<ControlSpec> step1() {
    std::vector<ControlSpec> s = {
        ReadOut(R(TextField, "ISOdataBox", 4, "ISO_CRIgroup", 302, 121, 75, 20, 4, "", Editable)),
        PassFail(R(TextField, "ISO_PF", 2, "ISO_CRIgroup", 273, 334, 51, 20, 5, "PASS")),
        R(Label, "ISOspecText", 4, "ISO_CRIgroup", 234, 32, 120, 20, 6, "Goal: 90+ (D50)"),
        R(Label, "ISOgenText", 4, "ISO_CRIgroup", 212, 59, 85, 20, 7, "Measured:", AlignRight),
        R(Label, "ISOgenText", 5, "ISO_CRIgroup", 201, 91, 96, 20, 8, "Ref. Illuminant:", AlignRight),
        R(Label, "ISOgenText", 6, "ISO_CRIgroup", 203, 155, 191, 20, 9, "Special indices (Goal: 80+)"),
        // Metamerism.
        R(GroupBox, "ISO_MIgroup", kNone, W, 415, 13, 151, 137, 10, "MI (ISO 23603)"),
        R(PopupMenu, "ISO_MIsel", kNone, "ISO_MIgroup", 483, 90, 75, 20, 1, "", TabFocus),
        ReadOut(R(TextField, "ISOdataBox", 5, "ISO_MIgroup", 490, 59, 65, 20, 2)),
        PassFail(R(TextField, "ISO_PF", 3, "ISO_MIgroup", 465, 121, 51, 20, 3, "PASS")),
        R(Label, "ISOspecText", 5, "ISO_MIgroup", 419, 32, 143, 20, 4, "Goal: 'C' or better (D50)"),
        R(Label, "ISOgenText", 7, "ISO_MIgroup", 420, 59, 65, 20, 5, "Measured:", AlignRight),
        R(Label, "ISOgenText", 8, "ISO_MIgroup", 418, 90, 60, 20, 6, "Ref. Illum.:", AlignRight),
        // Brightness uniformity, first part.
        // The group is the Tab stop of its per-cent grid, before the
        // position radios in it (the grid's keys: iso_grids.cpp).
        R(GroupBox, "ISO_unifGroup", kNone, W, 415, 160, 151, 332, 11, "Brightness uniformity", TabFocus),
    };
    // The position radios: columns at 453, 498, 543, rows at 218, 262, 306.
    static constexpr int radios[9][2] = {{498, 262}, {453, 218}, {498, 218}, {543, 218}, {453, 262},
                                         {543, 262}, {453, 306}, {498, 306}, {543, 306}};
    // Tab takes them as they read, row by row (the centre, 0, is the middle one).
    static constexpr int readingOrder[9] = {4, 0, 1, 2, 3, 5, 6, 7, 8};
    for (int i = 0; i < 9; ++i)
        s.push_back(R(RadioButton, "ISO_posSel", i, "ISO_unifGroup", radios[i][0], radios[i][1], 17, 20, readingOrder[i], "", System | (i == 0 ? Selected : 0u) | TabFocus));
    s.push_back(R(PushButton, "ISO_clearTest", 0, "ISO_unifGroup", 448, 400, 85, 20, 9, "Clear pos.", TabFocus));
    s.push_back(R(PushButton, "ISO_clearAll", 0, "ISO_unifGroup", 448, 431, 85, 20, 10, "Clear all", TabFocus));
    s.push_back(R(PushButton, "ISO_TakeALL", 0, "ISO_unifGroup", 448, 462, 85, 20, 11, "Take all", TabFocus));
    return s;
}

// The percentage labels and the status ovals of the nine positions.
constexpr int kUnifText[9][2] = {{475, 246}, {430, 202}, {475, 202}, {519, 202}, {430, 246},
                                 {519, 246}, {430, 290}, {475, 290}, {519, 290}};
constexpr int kStatus[9][2] = {{484, 267}, {439, 223}, {484, 223}, {529, 223}, {439, 267},
                               {529, 267}, {439, 311}, {484, 311}, {529, 311}};

void addUnifTexts(std::vector<ControlSpec>& s, int from, int to) {
    for (int i = from; i <= to; ++i)
        s.push_back(R(Label, "ISOunifText", i, "ISO_unifGroup", kUnifText[i][0], kUnifText[i][1], 30, 20, 12 + i, "100%"));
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
        s.push_back(Light(R(Oval, "ISO_Status", i, "ISO_unifGroup", kStatus[i][0], kStatus[i][1], 9, 9, 21 + i)));
    const std::vector<ControlSpec> rest = {
        PassFail(R(TextField, "ISO_PF", 4, "ISO_unifGroup", 465, 372, 51, 20, 30, "PASS")),
        R(Label, "ISOspecText", 6, "ISO_unifGroup", 416, 179, 149, 20, 31, "Goal: 1m x 1m: 75-125%"),
        R(Label, "ISOgenText", 9, "ISO_unifGroup", 444, 328, 30, 20, 32, "<---", AlignLeft),
        R(Label, "ISOgenText", 10, "ISO_unifGroup", 503, 328, 30, 20, 33, "--->", AlignRight),
        R(Label, "ISOgenText", 11, "ISO_unifGroup", 419, 348, 143, 20, 34, "(Select a position)"),
        R(Label, "ISOspecText", 7, "ISO_unifGroup", 465, 328, 50, 20, 35, "1 m"),
        // Test controls of the middle column and the timers.
        R(Label, "ISOgenText", 12, W, 198, 407, 200, 20, 17, "VIEWING CONDITIONS", Bold),
        Colour(R(Label, "ISO_TFtext", kNone, W, 234, 370, 175, 20, 18, "Take all : Center -->", Bold | AlignRight), 0xFF0000),
        R(PushButton, "ISO_TuneButton", kNone, W, 195, 462, 63, 20, 7, "Tune", TabFocus),
        Clock("ISO_TuneTimer", 1000),
        Clock("DropTimer", 100),
        NextFlag(R(Oval, "next_flag", kNone, W, 292, 488, 13, 13, 19)),
        Clock("TimerTakeAll", 100),
        // The 5 x 5 monitor grid, first part.
        R(GroupBox, "ColorTone_Group", kNone, W, 623, 13, 371, 382, 4, "Color and Tone uniformity (ISO 12646:2014)"),
        R(Canvas, "ColorTone_Canvas", kNone, "ColorTone_Group", 638, 57, 281, 266, 1, "", DoubleBuffer | TabFocus),
    };
    s.insert(s.end(), rest.begin(), rest.end());
    return s;
}

std::vector<ControlSpec> step3() {
    std::vector<ControlSpec> s = {
        PassFail(R(TextField, "ISO_PF", 6, "ColorTone_Group", 931, 361, 51, 20, 5, "PASS")),
        Colour(R(Label, "ColorTone_text", kNone, "ColorTone_Group", 736, 334, 257, 20, 6, "Select a position (mouse-click or arrow keys)", AlignLeft), 0x008000),
        R(Label, "ColorTone_specText", kNone, "ColorTone_Group", 639, 33, 280, 20, 7, "Goal (Color): DE00 <= 4 relative to center"),
        R(PushButton, "Monitor_Targets", 1, "ColorTone_Group", 638, 334, 85, 20, 13, "Targets...", TabFocus),
        R(PushButton, "ISO_clearTest", 2, "ColorTone_Group", 638, 361, 85, 20, 14, "Clear pos.", TabFocus),
        R(PushButton, "ISO_clearAll", 2, "ColorTone_Group", 736, 361, 85, 20, 15, "Clear all", TabFocus),
        R(PushButton, "ISO_TakeALL", 2, "ColorTone_Group", 834, 361, 85, 20, 16, "Take all", TabFocus),
        R(GroupBox, "ColorTone_ToneGroup", kNone, "ColorTone_Group", 923, 132, 67, 85, 12),
        R(RadioButton, "ColorTone_ToneSel", 0, "ColorTone_ToneGroup", 930, 148, 58, 20, 0, "White", Selected | TabFocus),
        R(RadioButton, "ColorTone_ToneSel", 1, "ColorTone_ToneGroup", 930, 168, 58, 20, 1, "Grey", TabFocus),
        R(RadioButton, "ColorTone_ToneSel", 2, "ColorTone_ToneGroup", 930, 188, 58, 20, 2, "Dk-Gy", TabFocus),
        R(GroupBox, "ColorTone_SelGroup", kNone, "ColorTone_Group", 923, 50, 67, 63, 11),
        R(RadioButton, "ColorTone_TestSel", 0, "ColorTone_SelGroup", 930, 66, 58, 20, 0, "Color", Selected | Bold | TabFocus),
        R(RadioButton, "ColorTone_TestSel", 1, "ColorTone_SelGroup", 930, 86, 58, 20, 1, "Tone", Bold | TabFocus),
        // The grid selection.
        R(GroupBox, "ISO_gridSelGroup", kNone, W, 843, 405, 151, 87, 12, "Monitor grid"),
        R(RadioButton, "ISO_gridSel", 0, "ISO_gridSelGroup", 850, 432, 140, 20, 1, "3x3 (ISO 12646:2008)", TabFocus),
        R(RadioButton, "ISO_gridSel", 1, "ISO_gridSelGroup", 850, 460, 140, 20, 2, "5x5 (ISO 12646:2014)", Selected | TabFocus),
        // The 3 x 3 monitor grid.
        R(GroupBox, "MonitorBU_Group", kNone, W, 623, 500, 371, 382, 5, "Brightness uniformity (ISO 12646:2008)"),
        R(Label, "MonitorBU_specText", kNone, "MonitorBU_Group", 639, 568, 280, 20, 0, "Goal: 100% (+/- 10%) relative to center"),
        R(Canvas, "MonitorBU_Canvas", kNone, "MonitorBU_Group", 694, 597, 169, 160, 1, "", DoubleBuffer | TabFocus),
        R(PushButton, "Monitor_Targets", 0, "MonitorBU_Group", 638, 821, 85, 20, 3, "Targets...", TabFocus),
        R(PushButton, "ISO_clearTest", 1, "MonitorBU_Group", 638, 848, 85, 20, 4, "Clear pos.", TabFocus),
        R(PushButton, "ISO_clearAll", 1, "MonitorBU_Group", 736, 848, 85, 20, 5, "Clear all", TabFocus),
        R(PushButton, "ISO_TakeALL", 1, "MonitorBU_Group", 834, 848, 85, 20, 6, "Take all", TabFocus),
        PassFail(R(TextField, "ISO_PF", 5, "MonitorBU_Group", 931, 848, 51, 20, 7, "PASS")),
        Colour(R(Label, "MonitorBU_text", kNone, "MonitorBU_Group", 644, 768, 269, 20, 8, "Select a position (mouse-click or arrow keys)"), 0x008000),
        R(GroupBox, "MonitorBU_ToneGroup", kNone, "MonitorBU_Group", 923, 619, 67, 85, 2),
        R(RadioButton, "MonitorBU_ToneSel", 0, "MonitorBU_ToneGroup", 930, 635, 58, 20, 0, "White", Selected | TabFocus),
        R(RadioButton, "MonitorBU_ToneSel", 1, "MonitorBU_ToneGroup", 930, 655, 58, 20, 1, "Grey", TabFocus),
    };
    return s;
}

std::vector<ControlSpec> step4() {
    return {
        R(RadioButton, "MonitorBU_ToneSel", 2, "MonitorBU_ToneGroup", 930, 675, 58, 20, 2, "Dk-Gy", TabFocus),
        Back(R(TextField, "FocusTrap", kNone, W, 0, 561, 80, 22, 0, "Focus Trap", System | Editable | AlignDefault | NoFocus), 0xFFFFFF),
        R(PushButton, "ISO_loadData", kNone, W, 339, 462, 63, 20, 9, "Load...", Cancel | TabFocus),
    };
}

}  // namespace

const framework::form::FormStyle& Style() {
    static const framework::form::FormStyle style = shell::ReadoutFormStyle(false);
    return style;
}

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
