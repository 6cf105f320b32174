/*
 * Describes the Density window as tables of control specs and creates no control itself. Three
 * chunk functions each return one table, and Chunks() hands them out in creation order. Control
 * arrays run across chunk borders: a later chunk continues the index where an earlier one stopped,
 * so the order of chunks and rows has to stay. A group box is listed before the controls that name
 * it as parent. The indices are shared with the window code, which uses them as patch, slot,
 * channel and condition numbers. The list box needs more than a spec carries, so designList sets
 * it up.
 */
#include "tools/density/density_form.h"

#include "framework/list_box.h"

namespace density::form {

namespace {

using namespace framework::form;
using enum Kind;

// Colours are 0xRRGGBB. Red is the starting fill of the status lights, and the window reads a red
// paper light as not yet measured.
constexpr int64_t kRed = 0xFF0000, kBlack = 0x000000;

// The density table: a heading row and one row per process colour.
void designList(framework::ControlBase& c) {
    // The reference cast throws std::bad_cast if this function is ever attached to a control that
    // is not a list box.
    auto& x = dynamic_cast<framework::ListBox&>(c);
    // Column 0 holds the row letter, column 1 the paper, and columns 2 to 4 the patches OP, D2 and
    // D1. The Get handler relies on this when it clears column index + 2.
    x.SetColumnCount(5);
    x.SetHeadings(QStringLiteral("Avg.\tD paper\tOver-Print\t2nd ink (D2)\t1st ink (D1)"));
    x.SetColumnWidths(QStringLiteral("40,90,90,90"));
    x.SetDefaultRowHeight(22);
    // Rows 0 to 3 must stay in the order C, M, Y, K, because the results display fills them by
    // number.
    for (const char* row : {"C", "M", "Y", "K"})
        x.AddRow({QString::fromLatin1(row)});
    x.setSelectionMode(QAbstractItemView::SingleSelection);
    x.SetVerticalScrollBar(false);
    x.setGridStyle(Qt::SolidLine);
}

// White base, filter, Get buttons and the first slot radios.
std::vector<ControlSpec> chunk0() {
    // In densityFilterMode the index is not the order on screen: Auto is index 0 but stands below
    // Man, and the code tests index 0 for Auto.
    std::vector<ControlSpec> s{
        R(GroupBox, "densityWBgroup", kNone, "", 93, 220, 84, 101, 4, "White base"),
        R(RadioButton, "D_WBASEsel", 0, "densityWBgroup", 102, 239, 70, 20, 0, "Absolute", Selected),
        R(RadioButton, "D_WBASEsel", 1, "densityWBgroup", 102, 264, 70, 20, 1, "Paper"),
        R(PushButton, "densityPaperGet", kNone, "densityWBgroup", 101, 291, 50, 20, 2, "Get"),
        Framed(R(Oval, "D_PAPERstatus", kNone, "densityWBgroup", 157, 296, 9, 9, 3), kRed, kBlack, 1),
        R(GroupBox, "densityFilterGroup", kNone, "", 458, 104, 75, 217, 8, "Filter"),
        R(GroupBox, "densityFModeGroup", kNone, "densityFilterGroup", 463, 222, 65, 94, 5, " "),
        R(RadioButton, "densityFilterMode", 0, "densityFModeGroup", 471, 266, 50, 20, 1, "Auto", Selected),
        R(RadioButton, "densityFilterMode", 1, "densityFModeGroup", 471, 241, 50, 20, 0, "Man"),
        R(CheckBox, "densityShowAll", kNone, "densityFModeGroup", 471, 291, 50, 20, 2, "All", Selected),
    };
    // Index 0 to 3 means cyan, magenta, yellow, black for the filter set-up. The radios have no
    // caption; the swatch beside each one tells the channel. Rows are 22 apart: 128, 150, 172,
    // 194.
    for (int i = 0; i < 4; ++i)
        s.push_back(R(RadioButton, "D_CMYKsel", i, "densityFilterGroup", 471, 128 + 22 * i, 17, 20, 1 + i));
    static const int64_t swatches[] = {0x00FFFF, 0xFF00FF, 0xFFFF00, 0x000000};
    for (int i = 0; i < 4; ++i)
        s.push_back(Framed(R(Rectangle, "densityColor", i, "densityFilterGroup", 492, 132 + 22 * i, 14, 14, 5 + i),
                          swatches[i], kBlack, 1));
    // One light per channel. The display shows the light of the channel in use and hides the one
    // it lit before.
    for (int i = 0; i < 4; ++i)
        s.push_back(
            Framed(R(Oval, "densityStatus", i, "densityFilterGroup", 514, 134 + 22 * i, 9, 9, 9 + i), kRed, kBlack, 1));
    // The button index is also the patch index of the reading: 0 is OP, 1 is D2, 2 is D1.
    static const char* const gets[] = {"Get OP", "Get D2", "Get D1"};
    for (int i = 0; i < 3; ++i)
        s.push_back(R(PushButton, "densityGet", i, "", 185 + 90 * i, 300, 61, 20, 5 + i, gets[i], Bold));
    s.push_back(R(GroupBox, "D_measGroup", kNone, "", 13, 339, 235, 155, 9, "Measurement control"));
    // The loop uses the first four tops only; slot #5, at 468, opens the next chunk with index 4.
    static const int slotTops[] = {377, 399, 422, 445, 468};
    for (int i = 0; i < 4; ++i)
        s.push_back(R(RadioButton, "D_measNum", i, "D_measGroup", 30, slotTops[i], 40, 20, i,
                      QStringLiteral("#%1").arg(i + 1).toLatin1().constData(), i == 0 ? Selected : 0u));
    return s;
}

// The rest of the slot panel, the reference panel and the first results field.
std::vector<ControlSpec> chunk1() {
    std::vector<ControlSpec> s{
        R(RadioButton, "D_measNum", 4, "D_measGroup", 30, 468, 40, 20, 4, "#5"),
        R(PushButton, "D_clearMeasButton", kNone, "D_measGroup", 151, 373, 89, 20, 5, "Clear meas."),
        R(PushButton, "D_clearAllButton", kNone, "D_measGroup", 151, 399, 89, 20, 6, "Clear all"),
        R(CheckBox, "D_showAvg", kNone, "D_measGroup", 152, 422, 95, 20, 7, "Show avg.", Disabled | Italic),
        R(CheckBox, "D_AutoSel", kNone, "D_measGroup", 152, 445, 95, 20, 8, "Auto-select"),
    };
    // Three columns of five lights: i / 5 is the patch and i % 5 the slot. Light 7 is patch 1,
    // slot 2, at x 100 and y 428. The measuring code finds it again as patch * 5 + slot.
    for (int i = 0; i < 15; ++i)
        s.push_back(Framed(R(Oval, "D_MEASstatus", i, "D_measGroup", 72 + 28 * (i / 5), 382 + 23 * (i % 5), 9, 9, 10 + i),
                          kRed, kBlack, 1));
    // These headings take D_measText 4 to 6, since 0 to 3 are the captions of the results fields.
    static const char* const heads[] = {"OP", "D2", "D1"};
    for (int i = 0; i < 3; ++i)
        s.push_back(R(Label, "D_measText", 4 + i, "D_measGroup", 64 + 28 * i, 358, 25, 20, 25 + i, heads[i], AlignCenter));
    s.push_back(R(PushButton, "D_copyToAll", kNone, "D_measGroup", 151, 468, 89, 20, 9, "Copy Ds to all", Bold));
    s.push_back(R(GroupBox, "D_refGroup", kNone, "", 257, 339, 117, 155, 10, "Reference"));
    s.push_back(Framed(R(Oval, "D_REFstatus", kNone, "D_refGroup", 354, 427, 9, 9, 0), kRed, kBlack, 1));
    s.push_back(R(PushButton, "D_grabRefButton", kNone, "D_refGroup", 271, 373, 89, 20, 1, "Grab Ref.", Disabled));
    s.push_back(R(PushButton, "D_clearRefButton", kNone, "D_refGroup", 271, 399, 89, 20, 2, "Clear Ref.", Disabled));
    s.push_back(R(CheckBox, "D_showRef", kNone, "D_refGroup", 267, 422, 85, 20, 3, "Show (Ref.)", Disabled));
    s.push_back(Back(R(TextField, "densityData", 0, "", 443, 358, 125, 20, 15, "", ReadOnly | AlignCenter), 0xC0C0C0));
    return s;
}

// Results fields and labels, the list, flags, buttons, selectors and the patch view.
std::vector<ControlSpec> chunk2() {
    std::vector<ControlSpec> s;
    static const int tops[] = {358, 387, 416, 445};
    // Starts at 1 because field 0 already stands at the end of the chunk before.
    for (int i = 1; i < 4; ++i)
        s.push_back(
            Back(R(TextField, "densityData", i, "", 443, tops[i], 125, 20, 15 + i, "", ReadOnly | AlignCenter), 0xC0C0C0));
    // Each caption shares index and top with the densityData field to its right, so the display
    // can set both italic in one loop.
    static const char* const captions[] = {"Hue error:", "", "Grayness:", "Saturation:"};
    for (int i = 0; i < 4; ++i)
        s.push_back(R(Label, "D_measText", i, "", 378, tops[i], 60, 20, 20 + i, captions[i], AlignRight));
    s.push_back(Designed(R(ListBox, "D_listbox", kNone, "", 50, 108, 400, 108, 3), designList));
    // Each flag stands 6 to the right of its Get button: button 0 ends at 246 and flag 0 starts at
    // 252.
    for (int i = 0; i < 3; ++i)
        s.push_back(Framed(R(Oval, "nextD_flag", i, "", 252 + 90 * i, 303, 13, 13, 31 + i), 0x79FFFF, 0x0000FF, 2));
    s.push_back(R(PushButton, "OK", kNone, "", 498, 510, 70, 20, 14, "Close", System));
    s.push_back(R(PushButton, "Help", kNone, "", 416, 510, 70, 20, 13, "Help", System));
    s.push_back(R(PushButton, "Export", kNone, "", 139, 510, 114, 20, 12, "Save to file...", System));
    s.push_back(R(PushButton, "Calibrate", kNone, "", 13, 510, 114, 20, 11, "Calibrate", System));
    s.push_back(R(GroupBox, "D_MeasCondGroup", kNone, "", 387, 11, 180, 85, 2, "Measurement Conditions"));
    // The radio index is the condition index used in the stored spectra, so M3 must stay 3.
    s.push_back(R(RadioButton, "MeasCondButton", 0, "D_MeasCondGroup", 402, 34, 40, 20, 0, "M0"));
    s.push_back(R(RadioButton, "MeasCondButton", 1, "D_MeasCondGroup", 460, 34, 40, 20, 1, "M1"));
    s.push_back(R(RadioButton, "MeasCondButton", 2, "D_MeasCondGroup", 518, 34, 40, 20, 2, "M2", Selected));
    s.push_back(R(RadioButton, "MeasCondButton", 3, "D_MeasCondGroup", 402, 66, 156, 20, 3, "M3 (requires polarizer)"));
    s.push_back(R(Separator, "Separator1", kNone, "D_MeasCondGroup", 427, 58, 100, 4, 4));
    s.push_back(R(GroupBox, "D_TestStdGroup", kNone, "", 13, 11, 200, 85, 0, "Meas. type / ISO 5 standard"));
    s.push_back(R(PopupMenu, "densitySelect", kNone, "D_TestStdGroup", 23, 66, 180, 20, 1));
    s.push_back(R(PopupMenu, "D_TestSel", kNone, "D_TestStdGroup", 23, 34, 180, 20, 0));
    s.push_back(R(GroupBox, "D_FormulaGroup", kNone, "", 225, 11, 150, 85, 1, "Formula"));
    s.push_back(R(Label, "D_nFactorText", kNone, "D_FormulaGroup", 235, 66, 55, 20, 2, "n Factor:", AlignRight));
    s.push_back(R(PopupMenu, "D_EqSel", kNone, "D_FormulaGroup", 235, 34, 130, 20, 0));
    s.push_back(Back(R(TextField, "D_nFactorIN", kNone, "D_FormulaGroup", 295, 66, 50, 20, 1, "1.70", ReadOnly | AlignCenter),
                     0xC0C0C0));
    // The width is only a start value; every paint fits it to the number of patches.
    s.push_back(R(Canvas, "PatchCanvas", kNone, "", 180, 224, 270, 70, 34));
    return s;
}

}  // namespace

const framework::form::FormStyle& Style() {
    static const framework::form::FormStyle style{.font = QStringLiteral("SmallSystem"),
                                                  .labelColour = 0x000000,
                                                  .fieldColour = 0x000000};
    return style;
}

const std::vector<std::vector<ControlSpec>>& Chunks() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::vector<ControlSpec>> chunks{chunk0(), chunk1(), chunk2()};
    return chunks;
}

}  // namespace density::form
