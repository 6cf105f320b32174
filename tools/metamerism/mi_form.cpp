/*
 * Holds the controls of the Metamerism Index window as three lists of descriptors, together with
 * the style they are built in. Each list comes from its own function, and Steps() puts them into
 * one table that is made at the first call and shared from then on. Other code reaches a control
 * by name and index, so a family such as MI_data can be spread over all three lists. The order of
 * rows matters: each group box, and the patch canvas, stands ahead of the controls that name it as
 * their parent, the canvas even one list earlier than its marks.
 */
#include "tools/metamerism/mi_form.h"
#include "shell/readout_form_style.h"

namespace mi::form {

namespace {

using namespace framework::form;
using enum Kind;

const char* const W = "";
// The parent named by the rows of the ambient block. The group box spells the same name out in its
// own row, so a rename has to change both, or the rows would name a parent that no row creates.
const char* const Amb = "MI_AmbientGroup";
// Packed as 0xRRGGBB: 0x0000A0 has no red, no green and a blue of 160. The red is more than looks,
// because a light's fill is also read as its state: ambientNotice takes a red AMBIENTstatus as a
// slot without a spectrum.
constexpr int64_t kRed = 0xFF0000, kBlack = 0x000000, kDarkBlue = 0x0000A0;

// Bottom buttons, the illuminant selectors, the measure buttons, the
// measured illuminants, the observer, the CII selector and three L*a*b* areas.
std::vector<ControlSpec> step0() {
    // Indexed as the controls are, 0 for Ambient-1 and 1 for Ambient-2. Only the arrays are local;
    // the texts are string literals and outlast the call.
    const char* ambTip[] = {"Click to measure an AMBIENT source and to assign it as 'Ambient-1'",
                            "Click to measure an AMBIENT source and to assign it as 'Ambient-2'"};
    const char* saveTip[] = {"Click to save the spectrum of Ambient-1 in an external file",
                             "Click to save the spectrum of Ambient-2 in an external file"};
    // Serves both file name labels, MI_GenText 16 and 17, which the measuring code reaches as 16 +
    // slot.
    const char* fileTip = "Ambient source file name (if loaded or saved)";
    // The Ambient-2 block repeats the Ambient-1 block 63 lower: the Get button goes from 38 to
    // 101, the light from 43 to 106, the file name from 66 to 129. The Save buttons start
    // disabled, and MI_AMBIENTinput enables the one of its slot after a good measurement. The
    // MI_getData captions are only the starting ones: MI_getData_Action reads the caption and
    // clears the side when it says "Clear".
    return {
        R(PushButton, "Help", kNone, W, 416, 510, 70, 20, 23, "Help", System),
        R(PushButton, "Calibrate", kNone, W, 13, 510, 114, 20, 20, "Calibrate", System),
        R(PushButton, "Export", kNone, W, 139, 510, 114, 20, 21, "Save report...", System),
        R(PushButton, "OK", kNone, W, 498, 510, 70, 20, 24, "Close", System),
        R(PopupMenu, "MI_illuminSel", 0, W, 5, 232, 70, 20, 4),
        R(PopupMenu, "MI_illuminSel", 1, W, 5, 272, 70, 20, 5),
        R(PushButton, "MI_getData", 0, W, 81, 374, 90, 20, 14, "Get Ref.", Bold),
        R(PushButton, "MI_getData", 1, W, 377, 374, 90, 20, 16, "Get Sample", Bold),
        R(GroupBox, "MI_AmbientGroup", kNone, W, 190, 11, 385, 141, 3, "Measured illuminants"),
        Tip(R(PushButton, "MI_getAMBIENT", 0, Amb, 198, 38, 98, 20, 0, "Get Ambient-1"), ambTip[0]),
        Framed(R(Oval, "AMBIENTstatus", 0, Amb, 303, 43, 9, 9, -1, "", NoFocus), kRed, kBlack, 1),
        R(Label, "MI_GenText", 0, Amb, 312, 29, 99, 48, 2, "300 lux\r\n8776 K\r\nCRI 100 (2857 K)", Multiline),
        R(Label, "MI_GenText", 1, Amb, 312, 92, 99, 48, 3, "300 lux\r\n8776 K\r\nCRI 99 (2400 K)", Multiline),
        R(PushButton, "MI_loadAMBIENT", 0, Amb, 413, 38, 70, 20, 1, "Load..."),
        Tip(R(PushButton, "MI_saveAMBIENT", 0, Amb, 495, 38, 70, 20, 2, "Save...", Disabled), saveTip[0]),
        Tip(R(Label, "MI_GenText", 16, Amb, 404, 66, 170, 20, 6, "(Not loaded)"), fileTip),
        Tip(R(PushButton, "MI_getAMBIENT", 1, Amb, 198, 101, 98, 20, 3, "Get Ambient-2"), ambTip[1]),
        Framed(R(Oval, "AMBIENTstatus", 1, Amb, 303, 106, 9, 9, -1, "", NoFocus), kRed, kBlack, 1),
        R(PushButton, "MI_loadAMBIENT", 1, Amb, 413, 101, 70, 20, 4, "Load..."),
        Tip(R(PushButton, "MI_saveAMBIENT", 1, Amb, 495, 101, 70, 20, 5, "Save...", Disabled), saveTip[1]),
        Tip(R(Label, "MI_GenText", 17, Amb, 404, 129, 170, 20, 11, "(Not loaded)"), fileTip),
        R(Separator, "Separator1", kNone, Amb, 237, 85, 291, 4, 12),
        R(GroupBox, "MI_ObsGroup", kNone, W, 5, 65, 180, 51, 1, "Observer"),
        R(RadioButton, "MI_Observer", 0, "MI_ObsGroup", 33, 88, 55, 20, 0, "2 deg."),
        R(RadioButton, "MI_Observer", 1, "MI_ObsGroup", 105, 88, 60, 20, 1, "10 deg.", Selected),
        Tip(R(PopupMenu, "MI_illuminCII", kNone, W, 484, 447, 70, 20, 19, "", Bold),
            "D65 is the recommended reference illuminant"),
        Colour(R(TextField, "MI_dataMI", kNone, W, 270, 374, 55, 20, 15, "", Bold), kDarkBlue),
        R(TextField, "MI_data", 0, W, 79, 232, 141, 20, 6),
        R(TextField, "MI_data", 1, W, 79, 272, 141, 20, 9),
        R(TextField, "MI_data", 2, W, 375, 232, 141, 20, 7),
    };
}

// The middle: read-outs, captions and notes, status lights, CII labels,
// flags, the measurement conditions, the Alt-key timer and the patch canvas.
std::vector<ControlSpec> step1() {
    const char* flagTip = "Click to switch sides for i1 key input, do a right-click to lock/unlock";
    // Kept in a variable because the condition radios are appended by a loop below. MI_data is
    // numbered 2 * side + row, so index 3 is the sample in the second row, at the same top, 272,
    // as the second MI_illuminSel.
    std::vector<ControlSpec> s{
        R(TextField, "MI_data", 3, W, 375, 272, 141, 20, 10),
        R(TextField, "MI_dataSMI", 0, W, 520, 232, 55, 20, 8, "", Bold),
        R(TextField, "MI_dataSMI", 1, W, 520, 272, 55, 20, 11, "", Bold),
        R(Label, "MI_GenText", 9, W, 5, 195, 70, 35, 20, "Ref.\r\nilluminant", Multiline),
        R(Label, "MI_GenText", 8, W, 2, 125, 89, 20, 21, "CII/SMI formula:", AlignRight),
        R(Label, "MI_GenText", 10, W, 79, 204, 141, 20, 22, "Reference (L*a*b*)", System | Bold),
        R(Label, "MI_GenText", 12, W, 375, 204, 141, 20, 23, "Sample (L*a*b*)", System | Bold),
        R(Label, "MI_GenText", 11, W, 520, 198, 55, 15, 24, "DeltaE*"),
        R(Label, "MI_GenText", 13, W, 50, 447, 350, 20, 25, "Color Inconstancy Index. Recommended ref. illum.: D65.",
          AlignLeft),
        R(Label, "MI_GenText", 14, W, 50, 474, 515, 20, 26,
          "Special Metamerism Index: Valid if there is a match (DeltaE* near or =0) for one illuminant.", AlignLeft),
        Colour(R(Label, "MI_GenText", 2, W, 238, 395, 119, 25, 27, "MI (HunterLab)", System | Bold), kDarkBlue),
        Framed(R(Oval, "MI_status", 0, W, 178, 379, 9, 9, -1, "", NoFocus), kRed, kBlack, 1),
        Framed(R(Oval, "MI_status", 1, W, 474, 379, 9, 9, -1, "", NoFocus), kRed, kBlack, 1),
        R(Label, "MI_CIIText", 0, W, 224, 163, 74, 20, 34, "CII:", Bold),
        R(Label, "MI_CIIText", 1, W, 224, 341, 74, 20, 35, "CII:", Bold),
        R(Label, "MI_CIIText", 2, W, 297, 163, 74, 20, 36, "CII:", Bold),
        R(Label, "MI_CIIText", 3, W, 297, 341, 74, 20, 37, "CII:", Bold),
        R(Label, "MI_GenText", 6, W, 520, 210, 55, 20, 38, "(SMI)", Bold),
        R(Label, "MI_GenText", 3, W, 10, 447, 35, 20, 40, "CII:", Bold | AlignRight),
        R(Label, "MI_GenText", 4, W, 10, 474, 35, 20, 41, "SMI:", Bold | AlignRight),
        Tip(Framed(R(Oval, "nextMI_flag", 0, W, 193, 377, 13, 13, -1, "", NoFocus), 0x79FFFF, 0x0000FF, 2), flagTip),
        Tip(Framed(R(Oval, "nextMI_flag", 1, W, 489, 377, 13, 13, -1, "", NoFocus), 0x79FFFF, 0x0000FF, 2), flagTip),
        R(Label, "MI_GenText", 7, W, 400, 447, 80, 20, 45, "CII ref. illum.:", Bold | AlignRight),
        Clock("MI_Timer", 10),
        R(GroupBox, "MI_MeasCondGroup", kNone, W, 5, 11, 180, 51, 0, "Measurement Conditions"),
    };
    // Radio i stands for condition Mi, the index by which MeasCondButton(i) is asked for when a
    // reading is filed. The left edges come out as 20, 78 and 136; with a width of 40 the last
    // radio ends at 176, inside the group box that spans 5 to 185.
    for (int i = 0; i < 3; ++i) {
        const char* captions[] = {"M0", "M1", "M2"};
        s.push_back(R(RadioButton, "MeasCondButton", i, "MI_MeasCondGroup", 20 + 58 * i, 34, 40, 20, i, captions[i],
                      i == 2 ? uint32_t{Selected} : 0u));
    }
    // Spans 224 to 371 across and 188 to 335 down. The marks and the two lines of step2 are placed
    // against these edges, so a move of the canvas has to move them too.
    s.push_back(R(Canvas, "MI_Canvas", kNone, W, 224, 188, 147, 147, 49));
    return s;
}

// The patch marks, the formula selector, the load buttons, the corrected
// row, the lines beside the canvas, the test illuminant's caption, "Save
// meas..." and the drop timers.
std::vector<ControlSpec> step2() {
    const char* canvas = "MI_Canvas";
    // The marks sit 3 inside the canvas: 227 against 224 on the left, 353 + 15 = 368 against 371
    // on the right. Their indexes follow MI_data, 0 and 1 on the reference side, 2 and 3 on the
    // sample side, though the rows run 0, 3, 2, 1. For a Line the four numbers are two end points,
    // not a place and a size: Line1 runs from 213 to the canvas edge at 224, Line2 from the edge
    // at 371 to 382.
    return {
        R(Label, "MI_PatchText", 0, canvas, 227, 244, 15, 16, 0, "!!!", Bold | AlignLeft),
        R(Label, "MI_PatchText", 3, canvas, 353, 317, 15, 16, 1, "!!!", Bold | AlignRight),
        R(Label, "MI_PatchText", 2, canvas, 353, 244, 15, 16, 2, "!!!", Bold | AlignRight),
        R(Label, "MI_PatchText", 1, canvas, 227, 317, 15, 16, 3, "!!!", Bold | AlignLeft),
        Tip(R(PopupMenu, "MI_DeltaSel", kNone, W, 95, 125, 90, 20, 2),
            "Used for CII and SMI. MI is derived from CIELAB values."),
        R(PushButton, "MI_loadData", 0, W, 81, 404, 90, 20, 17, "Load...", Cancel),
        R(PushButton, "MI_loadData", 1, W, 377, 404, 90, 20, 18, "Load...", Cancel),
        Colour(R(TextField, "MI_data", 4, W, 375, 315, 141, 20, 12), kDarkBlue),
        Colour(R(TextField, "MI_dataSMI", 2, W, 520, 315, 55, 20, 13, "", Bold), kDarkBlue),
        R(Line, "Line1", kNone, W, 213, 262, 224, 262, -1),
        R(Line, "Line2", kNone, W, 371, 262, 382, 262, -1),
        Colour(R(Label, "MI_GenText", 18, W, 505, 336, 69, 25, 55, "MI (CIE15)", System | Bold | AlignRight),
               kDarkBlue),
        R(Label, "MI_GenText", 19, W, 5, 298, 70, 35, 56, "Test\r\nilluminant", Multiline),
        Colour(R(Label, "MI_GenText", 20, W, 375, 298, 141, 15, 57, "(CIE15 corrected)", Bold), kDarkBlue),
        Clock("DropTimer", 100),
        R(PushButton, "SaveMeas", kNone, W, 265, 510, 114, 20, 22, "Save meas...", System),
        Clock("DropTimerAmbient", 100),
    };
}

}  // namespace

// The style is fetched once, at the first call, and lives to the end of the program, so the
// reference can be kept.
const framework::form::FormStyle& Style() {
    static const framework::form::FormStyle style = shell::ReadoutFormStyle();
    return style;
}

const std::vector<std::vector<ControlSpec>>& Steps() {
    static const std::vector<std::vector<ControlSpec>> steps{step0(), step1(), step2()};
    return steps;
}

}  // namespace mi::form
