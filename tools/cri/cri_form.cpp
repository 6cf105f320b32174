/*
 * Describes the controls of the CRI window as lists of ControlSpec values, built from fixed window
 * coordinates. Steps hands the lists over in four groups, header, metric pop-ups, panels and
 * bottom row, and that order matters because open handlers of later controls read earlier ones.
 * Small helpers give captions, results and canvases a common shape, so that the panels line up.
 * Most captions are tied to their values only by a shared index and the same top.
 */
#include "tools/cri/cri_form.h"

#include "framework/list_box.h"
#include "framework/styled_text_area.h"

namespace tools::cri_form {

namespace {

using namespace framework::form;
using enum Kind;

const char* const W = "";
constexpr uint32_t S = Small;

// A caption right of the panels' left edge and its result, "88" at design.
ControlSpec caption(const char* name, int index, int top, const char* text) {
    // Spans 7 to 61 with its text set right, so that it ends 5 short of the result column, which
    // starts at 66, whatever the caption's length.
    return R(Label, name, index, W, 7, top, 54, 20, -1, text, AlignRight | S);
}
ControlSpec result(const char* name, int index, int top, bool bold) {
    return R(Label, name, index, W, 66, top, 34, 20, -1, "88", AlignCenter | S | (bold ? Bold : 0u));
}
ControlSpec canvas(const char* name, int left, int top, int width, int height) {
    return R(Canvas, name, kNone, W, left, top, width, height, -1);
}

// The measuring buttons, the list, the spectrum and the header results.
std::vector<ControlSpec> header() {
    std::vector<ControlSpec> s{
        R(PushButton, "CRI_getData", kNone, W, 7, 7, 105, 24, -1, "Get Ambient", Bold),
        R(PushButton, "CRI_TuneButton", kNone, W, 7, 36, 105, 22, -1, "Tune"),
        R(PushButton, "CRI_loadData", kNone, W, 7, 63, 105, 22, -1, "Load..."),
        Colour(R(Oval, "CRI_Status", kNone, W, 12, 100, 9, 9, -1), 0xFF0000),
        Tip(Colour(R(Oval, "next_flag", kNone, W, 94, 97, 15, 15, -1), 0x0064FF),
            "The next i1 key press will take a measurement for this tool!"),
        Tip(Designed(R(ListBox, "MeasList", kNone, W, 119, 7, 185, 120, -1, "", NoFont),
                     [](framework::ControlBase& c) {
                         // The cast is to a reference: if the control's kind is changed in the
                         // spec above without this line, it throws std::bad_cast instead of going
                         // on.
                         auto& list = dynamic_cast<framework::ListBox&>(c);
                         // The column order is relied on elsewhere: the plain-text export reads
                         // the row's check from column 0 and its name from column 2.
                         list.SetColumnCount(3);
                         list.SetHeadings(QStringLiteral("x\t#\tName"));
                         list.SetColumnWidths(QStringLiteral("20,45"));
                         list.SetDefaultRowHeight(15);
                     }),
            "You can drag-and-drop files on this table to open them!"),
        canvas("spectrumCanvas", 312, 7, 321, 125),
    };
    // The five fixed results right of the spectrum graph, then the four
    // chosen slots, each pop-up with its value to its right.
    static const char* const captions[] = {"CCT:", "CRI Ra:", "CQS Qa:", "Ra,2012:", "TM-30-20 Rf:"};
    // One text per HeaderResult, so the loop below needs exactly nine: the first five belong to
    // the captions above, the last four to the chosen slots.
    static const char* const samples[] = {"100000 K", "87", "86", "88", "85", "-0.0012", "87", "4500 K/D45", "-29%"};
    for (int i = 0; i < 5; ++i)
        s.push_back(R(Label, "CRIheaderText", i, W, 645, 9 + 26 * i, 80, 20, -1, captions[i], AlignRight | S));
    // Indexes 0 to 4 stand 26 apart beside their captions, 5 to 8 stand 32 apart beside the
    // pop-ups. Index 7, for example, lies at 9 + 32 * 2 = 73, next to CRI_Select 2 at 72.
    for (int i = 0; i < 9; ++i) {
        const bool slot = i >= 5;
        s.push_back(R(Label, "HeaderResult", i, W, slot ? 914 : 728, slot ? 9 + 32 * (i - 5) : 9 + 26 * i,
                      slot ? 54 : 64, 20, -1, samples[i], AlignCenter | S));
    }
    // Pop-up u belongs to HeaderResult u + 5; the spacing of 32 must stay the same in both loops.
    for (int u = 0; u < 4; ++u)
        s.push_back(R(PopupMenu, "CRI_Select", u, W, 798, 8 + 32 * u, 114, 22, -1, "", S));
    return s;
}

// The metric pop-ups come before the panels: the TM-30 radios' open handlers
// lay the panels out from the pop-ups' texts.
std::vector<ControlSpec> metrics() {
    return {
        R(PopupMenu, "MetricMenu", 0, W, 7, 144, 200, 22, -1),
        R(PopupMenu, "MetricMenu", 1, W, 7, 414, 200, 22, -1),
        R(Separator, "HorSeparatorFixed", kNone, W, 6, 137, 960, 4, -1),
        R(Separator, "HorSeparatorMobile", kNone, W, 6, 407, 960, 4, -1),
    };
}

// The panels share their places: the patch canvases of CIE 13.3, CQS and CRI2012, for instance,
// have one and the same rectangle. An overlap here is therefore no sign of a wrong coordinate.
std::vector<ControlSpec> panels() {
    std::vector<ControlSpec> s;
    // CIE 13.3.
    static const char* const criCaptions[] = {"Ra:", "R9:", "R(9-14):", "R(1-14):"};
    for (int i = 0; i < 4; ++i) {
        s.push_back(caption("CRItext", i, 184 + 21 * i, criCaptions[i]));
        s.push_back(result("CRIresultText", i, 184 + 21 * i, i == 0));
    }
    s.push_back(R(GroupBox, "CRI_GroupBox", kNone, W, 11, 281, 100, 86, -1, "CIELAB graph"));
    static const char* const labRanges[] = {"1 to 8", "9 to 14", "All (1 to 14)"};
    // The radios name their group box but are placed in window coordinates: 300, 321 and 342,
    // inside the box that runs from 281 to 367. Moving the box means moving them too.
    for (int i = 0; i < 3; ++i)
        s.push_back(R(RadioButton, "CRI_LabButton", i, "CRI_GroupBox", 20, 300 + 21 * i, 88, 20, -1, labRanges[i],
                      S | (i == 0 ? Selected : 0u)));
    s.push_back(canvas("CRI_LabCan", 119, 171, 181, 201));
    // Ends at 312 + 420 = 732, where the bar canvas begins; a new width has to shift that one as
    // well.
    s.push_back(canvas("CRI_PatchCan", 312, 146, 420, 258));
    s.push_back(canvas("CRI_BarCan", 732, 146, 237, 258));

    // CQS.
    static const char* const cqsCaptions[] = {"Qa:", "Qf:", "Qg:"};
    for (int i = 0; i < 3; ++i) {
        s.push_back(caption("CQStext", i, 184 + 21 * i, cqsCaptions[i]));
        s.push_back(result("CQSresultText", i, 184 + 21 * i, i == 0));
    }
    s.push_back(canvas("CQS_LabCan", 119, 171, 181, 201));
    s.push_back(canvas("CQS_PatchCan", 312, 146, 420, 258));
    s.push_back(canvas("CQS_BarCan", 732, 146, 237, 258));

    // CRI2012.
    s.push_back(caption("CRI2012Text", kNone, 184, "Ra,2012:"));
    s.push_back(result("CRI2012resultText", kNone, 184, true));
    s.push_back(canvas("CRI2012_JabCan", 119, 181, 181, 181));
    s.push_back(canvas("CRI2012_PatchCan", 312, 146, 420, 258));
    s.push_back(canvas("CRI2012_BarCan", 732, 146, 237, 258));

    // TM-30.
    s.push_back(R(GroupBox, "TM3015_GroupBox2", kNone, W, 11, 184, 100, 65, -1, "TM-30 version"));
    static const char* const tmCaptions[] = {"Rf:", "Rf,h1:", "Rg:", "Rcs,h1:"};
    // Starts at 251 rather than 184, below the version box, which ends at 249. The fourth row ends
    // at 334, just above the "Show" box at 337.
    for (int i = 0; i < 4; ++i) {
        s.push_back(caption("TM3015text", i, 251 + 21 * i, tmCaptions[i]));
        s.push_back(result("TM3015resultText", i, 251 + 21 * i, i == 0));
    }
    s.push_back(R(GroupBox, "TM3015_GroupBox", kNone, W, 11, 337, 100, 65, -1, "Show"));
    s.push_back(canvas("TM3015_JabCan", 119, 181, 181, 201));
    s.push_back(canvas("TM3015_BinBarCan", 297, 141, 237, 258));
    s.push_back(canvas("TM3015_CVGcan", 546, 153, 235, 235));
    s.push_back(canvas("TM3015_RgRfCan", 791, 146, 179, 258));
    s.push_back(canvas("TM3015_BarCan", 19, 401, 948, 268));
    // Overlaps the bar canvas above from 401 down, and both reach below the second metric pop-up
    // at 414, so TM-30 takes up room of both halves.
    s.push_back(canvas("TM3015_PatchCan", 119, 171, 850, 500));
    s.push_back(R(Label, "TM3015SampleText", kNone, W, 11, 504, 104, 130, -1,
                  "Sample types:\r\nA: Nature\r\nB: Skin\r\nC: Textiles\r\nD: Paints\r\nE-Plastics\r\n"
                  "F: Printed Material\r\nG: Color Systems",
                  Multiline | S));
    s.push_back(R(CheckBox, "TM3015_ShowTypes", kNone, W, 11, 634, 100, 20, -1, "Show types", S));
    // Designed off the window; its open handler brings it in.
    s.push_back(Designed(R(TextArea, "TM3018_PerfArea", kNone, W, 1083, 982, 77, 22, -1, "P- | V- | F-",
                           ReadOnly | AlignCenter | Bold | S),
                         [](framework::ControlBase& c) {
                             auto& area = dynamic_cast<framework::StyledTextArea&>(c);
                             area.SetBorder(true);
                             area.SetScrollBars(false, false);
                         }));
    s.push_back(R(Label, "TM3018_PerfLabel", kNone, W, 1085, 952, 70, 20, -1, "P- | V- | F-", Bold | S | Hidden));

    // The TM-30 radios last, after the metric pop-ups they read.
    static const char* const shows[] = {"Chroma + Ri", "Patches"};
    for (int i = 0; i < 2; ++i)
        s.push_back(R(RadioButton, "TM3015_ShowButton", i, "TM3015_GroupBox", 20, 356 + 21 * i, 88, 20, -1, shows[i],
                      S | (i == 0 ? Selected : 0u)));
    // "TM-30-15" stands above "TM-30-20".
    static const char* const versions[] = {"TM-30-20", "TM-30-15"};
    // The index tells the version, not the position: 0 is TM-30-20, selected at the start and
    // placed lower, at 224. Reordering the texts would change which version each index stands for.
    for (int i = 0; i < 2; ++i)
        s.push_back(R(RadioButton, "TM30_VersionButton", i, "TM3015_GroupBox2", 20, i == 1 ? 203 : 224, 88, 20, -1,
                      versions[i], S | (i == 0 ? Selected : 0u)));
    return s;
}

// The four right-hand buttons are 6 apart and end at 966, level with the separators. Only the
// row's top varies. The two clocks have no place in the window; the plain-text export pauses both
// while it runs.
std::vector<ControlSpec> bottomRow(int top) {
    return {
        R(PushButton, "Calibrate", kNone, W, 7, top, 90, 22, -1, "Calibrate"),
        R(PushButton, "Export", kNone, W, 560, top, 120, 22, -1, "Save to file..."),
        R(PushButton, "ReportsButton", kNone, W, 686, top, 140, 22, -1, "TM-30-20 reports..."),
        R(PushButton, "Help", kNone, W, 832, top, 60, 22, -1, "Help"),
        R(PushButton, "OK", kNone, W, 898, top, 68, 22, -1, "Close"),
        Clock("CRI_TuneTimer", 1500),
        Clock("DropTimer", 100),
    };
}

}  // namespace

// Built at the first call and kept until the program ends, so callers may hold on to the
// reference.
const FormStyle& Style() {
    static const FormStyle style{.fontOnShapes = false, .fontOnCanvas = false};
    return style;
}

std::vector<std::vector<ControlSpec>> Steps(int bottomTop) {
    return {header(), metrics(), panels(), bottomRow(bottomTop)};
}

}  // namespace tools::cri_form
