/*
 * Holds the Preferences window's controls as tables of rows and hands them out through Steps().
 * The three step functions build the rows, with small helpers for notes, bar end values and scroll
 * bars. A row names its parent, a page of the tab panel or a group box, so a parent's row has to
 * stand before those of its children, also across steps. Style() supplies the default font, and
 * MakeOther() makes the one control of kind Other, which needs the tab panel to exist already.
 */
#include "dialogs/preferences/options_form.h"

#include "dialogs/preferences/lch_pad_range.h"

#include "dialogs/preferences/options_rows.h"
#include "framework/controls.h"
#include "framework/list_box.h"
#include "framework/styled_text_area.h"
#include "framework/tab_panel.h"
#include "framework/window.h"

namespace dialogs::options_form {

namespace {

using namespace framework::form;
using enum Kind;

// A row on page `page` (1 "Color" to 4 "RGB vs RGB") of the tab panel.
Parent OnPage(int page) { return Parent("OptionsTab", kNone, page - 1); }

// A centred note in a group box, in a small face so that it stands on one line.
ControlSpec Note(const char* name, Parent parent, int left, int top, int width, int height, int tab,
                 const char* text) {
    // NoFont goes with the hook on the next line, which gives the note Tahoma 9 in place of the
    // form's SmallSystem.
    return Designed(R(Label, name, kNone, parent, left, top, width, height, tab, text, NoFont | Multiline | AlignCenter),
                    [](framework::ControlBase& c) { c.SetTextFont(QStringLiteral("Tahoma"), 9); });
}

// A bold end value beside an L*C*h pad scroll bar: the lower ends (0, 2)
// right-aligned, the upper ends left-aligned, on an opaque background.
ControlSpec End(int index, Parent parent, int left, int top, int width, int height, int tab, const char* text) {
    // Each value is aligned towards its bar. The lower labels end at 39 + 20 = 59, just before the
    // bar at 65; the upper ones start at 271, just after the bar's end at 265.
    const uint32_t align = index == 0 || index == 2 ? AlignRight : AlignLeft;
    return Designed(R(Label, "LChOptionText", index, parent, left, top, width, height, tab, text, Bold | align),
                    [](framework::ControlBase& c) { dynamic_cast<framework::Label&>(c).SetTransparent(false); });
}

// An L*C*h pad scroll bar: the sensitivity 0..100 (page 10, at 2), the hue
// extent 0..55 (page 5, at 22).
ControlSpec Scroll(int index, Parent parent, int left, int top, int width, int height, int tab) {
    const bool sensitivity = index == 0;
    // Starting positions for the bare form; Options::Event_Open then moves both bars to the stored
    // DeltaPad and DeltaExtent.
    const int start = sensitivity ? 2 : 22;
    // The upper limits are the constants from which the preferences file's ranges are derived, so
    // bar and file keep one range. A page step of 10 moves the sensitivity by 1.0, since one bar
    // unit is a tenth; a page step of 5 moves the extent by 5 whole units.
    return Designed(Val(Limits(R(ScrollBar, "LChPadScroll", index, parent, left, top, width, height, tab, "", NoFont), 0,
                               sensitivity ? kSensitivityBarMax : kExtentBarMax),
                        sensitivity ? 10 : 5),
                    [start](framework::ControlBase& c) { dynamic_cast<framework::ScrollBar&>(c).SetValue(start); });
}

// The screens' profile list: number, name and path, grid lines, small face.
void ProfileColumns(framework::ControlBase& c) {
    auto& l = dynamic_cast<framework::ListBox&>(c);
    // The column count, the tab-separated headings and the comma-separated widths describe the
    // same three columns and have to change together. The widths add up to 740 in a list 316 wide,
    // so the path column starts in view at 240 but runs past the right edge.
    l.SetColumnCount(3);
    l.SetHeadings(QStringLiteral("#\tProfile name\tFile path"));
    l.SetColumnWidths(QStringLiteral("20,220,500"));
    l.SetGridLines(framework::ListBox::GridStyle::ThinSolid, framework::ListBox::GridStyle::ThinDotted);
    l.SetTextFont(QStringLiteral("SmallSystem"));
}

// The number after the height is the focus order, not the order of creation: the tab panel has 0,
// Default-All 1 and OK 2. A control in a group box uses the same coordinates as the box, as with
// GroupBox1 at 30, 48 and its pop-up at 70, 69. The DefaultOption indices carry meaning for
// Options::DefaultOption_Action: 0 stands for all, and 2, 3 and 4 match the page numbers given to
// OnPage.
std::vector<ControlSpec> step0() {
    return {
        R(PushButton, "OK", kNone, "", 269, 497, 69, 20, 2, "OK", System),
        R(PushButton, "DefaultOption", 0, "", 44, 497, 94, 20, 1, "Default-All", System),
        R(TabPanel, "OptionsTab", kNone, "", 17, 14, 361, 474, 0, "Color\nMath\nInstrument\nRGB vs RGB"),
        R(CheckBox, "gammaOption", kNone, OnPage(2), 30, 48, 342, 20, 1, "Always use a single parameter gamma (simple gamma)"),
        R(PushButton, "DefaultOption", 2, OnPage(2), 163, 456, 69, 20, 9, "Default", System),
        R(PushButton, "DefaultOption", 3, OnPage(3), 163, 456, 69, 20, 9, "Default", System),
        R(GroupBox, "GroupBox1", kNone, OnPage(3), 30, 48, 335, 51, 1, "Display type - Eye-One Display / Eye-One Display2"),
        R(PopupMenu, "DisplayTypeSelect", kNone, "GroupBox1", 70, 69, 253, 20, 2, ""),
        R(PushButton, "DefaultOption", 4, OnPage(4), 163, 456, 69, 20, 9, "Default", System),
        R(CheckBox, "printOption", kNone, OnPage(4), 30, 112, 345, 20, 3, "Print data with the graphic in \"RGB vs RGB/Print Graphic...\"", Selected),
        R(GroupBox, "GroupBox2", kNone, OnPage(3), 30, 176, 335, 51, 3, "Measurement speed - i1Display Pro && Spyder5"),
        R(PopupMenu, "MeasSpeedSelect", kNone, "GroupBox2", 70, 197, 253, 20, 1, ""),
        R(GroupBox, "GroupBox3", kNone, OnPage(3), 30, 240, 335, 72, 4, "Adaptive measurements - i1Pro / i1Pro 2 (XRGA)"),
        Note("StaticText10", "GroupBox3", 33, 293, 329, 14, 0, "Used for Emission && Ambient Spot measurements only."),
        R(PopupMenu, "AdaptiveSelect", kNone, "GroupBox3", 70, 261, 253, 20, 1, ""),
        R(GroupBox, "GroupBox4", kNone, OnPage(2), 30, 115, 335, 73, 3, "Chromatic Adaptation Transform"),
        R(RadioButton, "CAToptionButton", 0, "GroupBox4", 85, 138, 100, 20, 1, kBradford.shown),
        R(RadioButton, "CAToptionButton", 1, "GroupBox4", 225, 138, 100, 20, 2, kCat02.shown, Selected),
        Note("StaticText14", "GroupBox4", 31, 167, 333, 16, 3, "Used in: \"RGB vs RGB\", \"Munsell\", and \"MI\" tools; display colors."),
        R(CheckBox, "dimOption", kNone, OnPage(4), 30, 48, 345, 20, 1, "Dim the chromaticity diagram background"),
        R(CheckBox, "LChBorderOption", kNone, OnPage(4), 30, 200, 345, 20, 5, "Decks L*C*h pad view : Draw borders around patches", Selected),
        R(CheckBox, "ListBorderOption", kNone, OnPage(4), 30, 168, 345, 20, 4, "Decks List view : Draw borders around patches"),
        R(CheckBox, "hideCanvasOption", kNone, OnPage(4), 30, 80, 345, 20, 2, "Hide the extra patch displays"),
        R(GroupBox, "LChPadGroup", kNone, OnPage(4), 30, 230, 335, 110, 6, "L*C*h pad"),
        Scroll(0, "LChPadGroup", 65, 268, 200, 16, 0),
        Scroll(1, "LChPadGroup", 65, 314, 200, 16, 1),
        Field(R(TextField, "DeltaPadBox", kNone, "LChPadGroup", 306, 263, 40, 22, 2, "", ReadOnly | AlignCenter | NoFocus)),
        End(0, "LChPadGroup", 39, 266, 20, 20, 3, "0"),
        End(1, "LChPadGroup", 271, 266, 22, 20, 4, "10"),
        R(Label, "LChPadStatic", 0, "LChPadGroup", 45, 248, 240, 20, 5, " sensitivity (Delta L*, C* or h units)", AlignCenter),
    };
}

// Has to follow step0, whose OptionsTab and LChPadGroup are parents here. For the radio buttons
// the index is the choice, not the place on screen: DeltaE_refButton 1 and InterpolationButton 1
// come first in their boxes, and the Open handlers select by those numbers. Two things change at
// opening: ProfileListHelpLabel_Open replaces the help text, and FolderButton_Open hides folder
// buttons 0 and 1.
std::vector<ControlSpec> step1() {
    return {
        R(Label, "LChPadStatic", 1, "LChPadGroup", 45, 294, 240, 20, 6, "hue search extent (degrees)", AlignCenter),
        End(2, "LChPadGroup", 39, 313, 20, 20, 7, "5"),
        End(3, "LChPadGroup", 271, 313, 22, 20, 8, "60"),
        Field(R(TextField, "DeltaExtentBox", kNone, "LChPadGroup", 306, 309, 40, 22, 9, "", ReadOnly | AlignCenter | NoFocus)),
        R(GroupBox, "GroupBox5", kNone, OnPage(2), 30, 201, 335, 87, 4, "CIE94/CMC reference mode"),
        R(RadioButton, "DeltaE_refButton", 1, "GroupBox5", 85, 227, 240, 20, 0, "Reference at Left, Sample at Right", Selected),
        R(RadioButton, "DeltaE_refButton", 0, "GroupBox5", 85, 258, 240, 20, 1, "Reference is mean of both patches"),
        R(Separator, "Separator2", kNone, OnPage(4), 97, 148, 201, 4, 7, "", NoFont),
        R(GroupBox, "GroupBox6", kNone, OnPage(3), 30, 112, 335, 51, 2, "Display type - i1Display Pro"),
        R(PopupMenu, "DisplayTypeSelecti1D3", kNone, "GroupBox6", 70, 133, 253, 20, 0, ""),
        R(Label, "ProfileListHelpLabel", kNone, OnPage(1), 39, 54, 316, 80, 6, "Check that the proper color profile is recognized\r\nfor each active monitor. In case of problem, \r\nuse " "your OS color management control panel\r\nto assign the correct profile.\r\n(This dialog updates " "continuously.)", Multiline | AlignCenter),
        Designed(R(ListBox, "ProfileListBox", kNone, OnPage(1), 39, 168, 316, 85, 0, "", NoFont), ProfileColumns),
        R(Label, "ProfileListLabel", kNone, OnPage(1), 39, 146, 100, 20, 7, "Display profile"),
        R(Label, "ProfileLabel", kNone, OnPage(1), 39, 276, 316, 20, 8, "This monitor profile", AlignCenter),
        R(Other, "ProfileTextArea", kNone, OnPage(1), 39, 300, 316, 35, 1),
        R(PushButton, "FolderButton", 0, OnPage(1), 87, 352, 220, 20, 2, "Open the USER profiles folder", Small),
        R(PushButton, "FolderButton", 1, OnPage(1), 87, 384, 220, 20, 3, "Open the LOCAL profiles folder", Small),
        R(PushButton, "FolderButton", 2, OnPage(1), 87, 416, 220, 20, 4, "Open the SYSTEM profiles folder", Small),
        R(PushButton, "FolderButton", 3, OnPage(1), 87, 448, 220, 20, 5, "Open the Zelvarin profiles folder", Small),
        R(CheckBox, "clipZeroOption", kNone, OnPage(2), 30, 80, 342, 20, 2, "Clip \"xyY\" and \"XYZ\" to zero in the \"RGB vs RGB\" tool", Selected),
        R(GroupBox, "GroupBox7", kNone, OnPage(2), 30, 301, 335, 73, 5, "CRI - CIECAT02 gamut"),
        Note("Label01", "GroupBox7", 33, 353, 329, 16, 2, "Used for CIECAM02 computation in: TM-30-15, TM-30-20 / CIE 224."),
        R(RadioButton, "CIECAT02gamutButton", 0, "GroupBox7", 85, 324, 120, 20, 0, "Standard (no fix)", Selected),
        R(RadioButton, "CIECAT02gamutButton", 1, "GroupBox7", 225, 324, 100, 20, 1, "Gamut fix"),
        R(GroupBox, "GroupBox8", kNone, OnPage(2), 30, 387, 335, 51, 6, "Spectral interpolation"),
        R(RadioButton, "InterpolationButton", 1, "GroupBox8", 85, 410, 100, 20, 0, "Cubic spline"),
        R(RadioButton, "InterpolationButton", 0, "GroupBox8", 225, 410, 100, 20, 1, "Lagrange", Selected),
        R(GroupBox, "GroupBox9", kNone, OnPage(3), 30, 325, 335, 72, 5, "Adaptive measurements - i1Pro 3"),
        Note("Label02", "GroupBox9", 33, 378, 329, 14, 0, "Used for Emission && Ambient Spot measurements only."),
        R(PopupMenu, "AdaptiveSelect_i1Pro3", kNone, "GroupBox9", 70, 346, 253, 20, 1, ""),
    };
}

// The timer comes after the controls that the profile watch fills. The row sets no run mode;
// Options::Event_Open starts the timer after taking the first look itself.
std::vector<ControlSpec> step2() { return {Clock("ProfileCheckTimer", 200)}; }

}  // namespace

const framework::form::FormStyle& Style() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const framework::form::FormStyle style{.font = QStringLiteral("SmallSystem")};
    return style;
}

const std::vector<std::vector<ControlSpec>>& Steps() {
    // The rows are built once, at the first call, and shared by later openings of the window. They
    // are const, so a window's current values have to live elsewhere, in its controls and the
    // globals.
    static const std::vector<std::vector<ControlSpec>> steps{step0(), step1(), step2()};
    return steps;
}

// The row's parent has to be a TabPanel, and row.page counts from 0, as OnPage has already taken 1
// off: the Color page, OnPage(1), is page 0. Position and size still come from the row, so layout
// changes belong in step1.
framework::ControlBase* MakeOther(framework::WindowCore& window, const ControlSpec& row) {
    // The profile text area: read-only green text on white with a border and
    // a vertical scroll bar; Tab leaves it.
    QWidget* page = window.Ctl<framework::TabPanel>(row.parent).Page(row.page);
    auto* a = window.AddControlOn<framework::StyledTextArea>(row.name, row.index, page, row.left, row.top, row.width,
                                                             row.height);
    a->SetReadOnly(true);
    a->SetBorder(true);
    a->SetScrollBars(false, true);
    a->SetBackColor(QColor(0xFF, 0xFF, 0xFF));
    a->SetTextColor(QColor(0x00, 0x80, 0x00));
    a->SetTextFont(QStringLiteral("SmallSystem"));
    a->setTabChangesFocus(true);
    return a;
}

}  // namespace dialogs::options_form
