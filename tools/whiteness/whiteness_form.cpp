/*
 * Lays out the Whiteness window as three lists of control descriptors, built by small helpers and
 * handed out through Steps(). Controls that share a name form an array and are told apart by
 * index, the same index the window's handlers use, so renumbering one here breaks its link to its
 * curve or paper. Positions are window coordinates even inside a group: the show boxes sit at left
 * 455 although their group is only 120 wide. The start states agree with setUVfilterGUI(0):
 * external source selected, filter swatch visible, "Paper w/filter" label hidden.
 */
#include "tools/whiteness/whiteness_form.h"
#include "tools/whiteness/whiteness_menus.h"

namespace wh::form {

namespace {

using namespace framework::form;
using enum Kind;

// Parent names for the controls inside the two group boxes. The boxes' own descriptors spell the
// same names out again as literals, so a rename has to be made in both places.
const char* const kBackingGroup = "Wh_BackingGroup";
const char* const kShowGroup = "Wh_ShowGroup";

ControlSpec Inside(ControlSpec c, const char* parent, const char* helpTag = "") {
    return Tip(In(std::move(c), parent), helpTag);
}

// A 9 by 9 status light that starts red. For the paper lights red means there is nothing to clear:
// Wh_Timer_Action offers "Clear" only where the fill is another colour.
ControlSpec Light(const char* name, int index, int left, int top, int tab) {
    return Framed(R(Oval, name, index, "", left, top, 9, 9, tab), 0xFF0000, 0x000000, 1);
}

// `next` is the paper a click moves the key to, not the one the flag stands beside: flag 1 stands
// by "Paper on Wh" and names "Paper on Bk". The tag of flag 0 depends on the filter source, so
// WhFilterButton_Action rewrites it. The blue border is the unlocked colour of manageNextFlags.
ControlSpec NextFlag(int index, int left, int tab, const char* next) {
    return Tip(Framed(R(Oval, "WhNextFlag", index, "", left, 477, 13, 13, tab), 0x79FFFF, 0x0000FF, 2),
               QStringLiteral("Click to assign the next i1 key input to '") + QString::fromLatin1(next) +
                   QStringLiteral("', do a right-click to lock/unlock"));
}

// Boxes start disabled unless the caller passes other flags; the UV filter box passes 0 and so can
// be ticked from the start.
ControlSpec Box(int index, int top, int tab, const char* caption, uint32_t flags = Disabled) {
    return R(CheckBox, "WhShowBox", index, kShowGroup, 455, top, 75, 20, tab, caption, flags);
}

// Starts empty and shares its place with the swatch of the same index: the pointer handlers hide
// the swatch while a value stands here.
ControlSpec ReadOut(int index, int top, int tab, int64_t colour) {
    return Colour(R(Label, "WhShowText", index, kShowGroup, 523, top, 43, 20, tab, "", Bold | AlignCenter), colour);
}

// The swatch of curve `index`, 13 pixels right of and 9 below its label's corner.
ControlSpec Bar(int index, int labelTop, int64_t colour, bool visible = false) {
    // Centred across the 43 pixel read-out, as 13 + 17 + 13 = 43. The fill is more than
    // decoration: graphView draws the curve in it, and the read-out takes it as its text colour.
    return Framed(R(Rectangle, "WhShowColor", index, kShowGroup, 536, labelTop + 9, 17, 3, -1, "", visible ? 0u : Hidden),
                  colour, kUnset, 0);
}

// The papers are indexed 0 on Bk, 1 on Wh, 2 with filter, but stand from left to right as 1, 2, 0.
// Their columns start at 64, 239 and 414, with the light 107 and the flag 122 pixels further right
// (64 gives 171 and 186), so field, button, light and flag have to move together. The backing
// group comes before the first control placed in it.
std::vector<ControlSpec> step0() {
    return {
        R(PushButton, "Help", kNone, "", 416, 510, 70, 20, 20, "Help", System),
        R(PushButton, "Calibrate", kNone, "", 13, 510, 114, 20, 17, "Calibrate", System),
        R(PushButton, "Export", kNone, "", 139, 510, 114, 20, 18, "Save to file...", System),
        R(PushButton, "SaveImage", kNone, "", 265, 510, 114, 20, 19, "Save image...", System),
        R(PushButton, "OK", kNone, "", 498, 510, 70, 20, 21, "Close", System),
        R(Canvas, "WhCanvas", kNone, "", 3, 127, 448, 174, 3),
        R(Label, "WhText", 0, "", 3, 322, 95, 20, 26, "Whiteness: ", Bold),
        R(PushButton, "Wh_getData", 0, "", 414, 474, 100, 20, 16, "Paper on Bk", Bold),
        R(PushButton, "Wh_getData", 1, "", 64, 474, 100, 20, 14, "Paper on Wh", Bold),
        R(PushButton, "Wh_getData", 2, "", 239, 474, 100, 20, 15, "Paper w/filter", Bold),
        R(TextField, "WhData", 0, "", 414, 447, 142, 20, 13),
        R(TextField, "WhData", 1, "", 64, 447, 142, 20, 11),
        R(TextField, "WhData", 2, "", 239, 447, 142, 20, 12),
        R(Label, "WhText", 2, "", 4, 351, 95, 20, 27, "Brightness: ", Bold),
        R(Label, "WhText", 5, "", 4, 411, 95, 20, 29, "Opacity: ", Bold),
        R(PopupMenu, "WhiteFormSel", kNone, "", 104, 321, 140, 20, 4),
        R(Label, "WhText", 4, "", 4, 381, 95, 20, 28, "Fluorescence:", Bold),
        Light("WhStatus", 0, 521, 479, 45),
        NextFlag(0, 536, 48, "Paper w/filter"),
        NextFlag(1, 186, 46, "Paper on Bk"),
        NextFlag(2, 361, 47, "Paper on Wh"),
        Light("WhStatus", 1, 171, 479, 43),
        Light("WhStatus", 2, 346, 479, 44),
        R(GroupBox, "Wh_BackingGroup", kNone, "", 9, 11, 562, 103, 1, "Backings / UV filter"),
        Inside(R(PushButton, "Wh_getBacking", 2, "", 402, 34, 120, 20, 1, "Get new UV filter"), kBackingGroup,
           "Click to measure a UV filter and to assign it as the new program default"),
    };
}

// Box, read-out and swatch of a curve take the same top, which keeps them on one row. Sorted by
// top (140, 165, 190, 225, 250, 275) the rows run 1, 2, 0, 4, 5, 3, the order kPanelOrder repeats
// in the graph code. The filter name is the one field here that is editable, on white instead of
// the grey default.
std::vector<ControlSpec> step1() {
    return {
        Inside(R(PushButton, "Wh_loadFilter", kNone, "", 402, 61, 70, 20, 3, "Load..."), kBackingGroup,
           "Click to load a UV filter spectrum from an external file"),
        Inside(R(PushButton, "Wh_saveFilter", kNone, "", 492, 61, 70, 20, 4, "Save..."), kBackingGroup,
           "Click to save the current UV filter spectrum in an external file"),
        Inside(R(PushButton, "Wh_getBacking", 0, "", 19, 61, 120, 20, 2, "Check Bk back."), kBackingGroup,
           "Click to check a BLACK backing average density and density uniformity"),
        Inside(R(PushButton, "Wh_getBacking", 1, "", 19, 34, 120, 20, 0, "Check Wh back."), kBackingGroup,
           "Click to check a WHITE backing chromaticity (C*, D50/2 deg.), and reflectance"),
        Inside(Light("WhBackingStatus", 0, 146, 66, 6), kBackingGroup),
        Inside(Light("WhBackingStatus", 1, 146, 39, 7), kBackingGroup),
        Inside(Light("WhBackingStatus", 2, 529, 39, 8), kBackingGroup),
        Inside(R(Label, "WhBackText", 1, "", 161, 34, 240, 20, 9, "(Check also Fluorescence & Opacity)", AlignDefault),
           kBackingGroup),
        Inside(R(Label, "WhBackText", 0, "", 161, 61, 240, 20, 10, "as per ISO 5-4", AlignDefault), kBackingGroup),
        Back(Val(Inside(R(TextField, "WhBackField", kNone, "", 402, 89, 160, 20, 7, "UV filter name", Editable),
                        kBackingGroup),
                 23),
             0xFFFFFF),
        Inside(R(RadioButton, "WhFilterButton", 0, "", 19, 89, 160, 20, 5, wh::kExternalFilter.shown, Selected),
           kBackingGroup),
        Inside(R(RadioButton, "WhFilterButton", 1, "", 180, 89, 160, 20, 6, wh::kM2Filter.shown), kBackingGroup),
        R(GroupBox, "Wh_ShowGroup", kNone, "", 451, 120, 120, 180, 3, "Show"),
        Box(1, 140, 0, "on Wh"),
        Box(3, 275, 5, "Bk back."),
        Box(4, 225, 3, "Wh back."),
        Box(5, 250, 4, "UV filter", 0),
        Box(2, 165, 1, "w/filter"),
        ReadOut(1, 140, 5, 0xFF0000),
        Bar(1, 140, 0xFF0000),
        ReadOut(2, 165, 6, 0x0000FF),
        Bar(2, 165, 0x0000FF),
        ReadOut(3, 275, 7, 0x48AC48),
        Bar(3, 275, 0x48AC48),
        ReadOut(4, 225, 8, 0xE07000),
        Bar(4, 225, 0xE07000),
        ReadOut(5, 250, 9, 0xBE52E0),
        Bar(5, 250, 0xBE52E0, true),
        Box(0, 190, 2, "on Bk"),
        ReadOut(0, 190, 11, 0x000000),
    };
}

// Begins with the swatch of curve 0, whose box and read-out end the step before. WhShowText 6
// belongs to no curve: it stands below the show group, which ends at 120 + 180 = 300, and takes
// the wavelength under the pointer.
std::vector<ControlSpec> step2() {
    // Made ahead of the list because its smaller font is set on the finished descriptor.
    ControlSpec deg = R(Label, "WhText", 11, "", 4, 463, 55, 20, 42, "D50/2 deg.", AlignCenter);
    deg.fontSize = 9;
    return {
        Bar(0, 190, 0x000000),
        R(TextField, "WhData", 3, "", 250, 321, 50, 20, 5),
        R(TextField, "WhData", 4, "", 354, 321, 50, 20, 6),
        R(Label, "WhText", 1, "", 301, 321, 48, 20, 33, "Tint:", Bold),
        R(TextField, "WhData", 5, "", 250, 351, 50, 20, 7),
        R(TextField, "WhData", 7, "", 250, 411, 50, 20, 10),
        R(TextField, "WhData", 8, "", 250, 381, 50, 20, 9),
        R(Label, "WhShowText", 6, "", 520, 302, 50, 20, 37, "450 nm", AlignCenter),
        R(Label, "WhMsgText", 0, "", 409, 321, 165, 20, 38, "(Req.: Paper on Wh)", AlignDefault),
        R(Label, "WhMsgText", 1, "", 409, 351, 165, 20, 39, "(Req.: Paper on Wh or w/filter)", AlignDefault),
        R(Label, "WhMsgText", 2, "", 305, 411, 230, 20, 36, "(Req.: Paper on Wh, on Bk)", AlignDefault),
        R(Label, "WhMsgText", 3, "", 305, 381, 230, 20, 35, "(Req.: Paper on Wh, w/filter)", AlignDefault),
        R(Label, "WhText", 6, "", 104, 351, 140, 20, 30, "TAPPI T452, ASTM D985", AlignDefault),
        R(Label, "WhText", 8, "", 104, 411, 140, 20, 32, "CGATS.5, ISO 2471 (D50)", AlignDefault),
        R(Label, "WhText", 7, "", 104, 381, 140, 20, 31, "TAPPI T452, ASTM D985", AlignDefault),
        R(Label, "WhText", 9, "", 4, 447, 55, 20, 40, "L*a*b*:"),
        R(TextField, "WhData", 6, "", 354, 350, 50, 20, 8),
        R(Label, "WhText", 3, "", 301, 351, 48, 20, 34, "w/filter:", Bold),
        deg,
        R(Label, "WhText", 10, "", 48, 113, 100, 19, 41, "Reflectance", AlignDefault),
        Clock("Wh_Timer", 10),
        R(Label, "PaperWithFilterLabel", kNone, "", 239, 495, 100, 20, 50, "Paper w/filter", Bold | AlignCenter | Hidden),
    };
}

}  // namespace

const framework::form::FormStyle& Style() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid. A descriptor departs from these defaults through its own flags or wrappers, such as
    // AlignCenter or Back.
    static const framework::form::FormStyle style{.font = QStringLiteral("SmallSystem"),
                                                  .labelAlign = framework::TextAlign::Right,
                                                  .fieldAlign = framework::TextAlign::Center,
                                                  .fieldColour = 0x000000,
                                                  .fieldBack = 0xC0C0C0,
                                                  .fieldsReadOnly = true,
                                                  .fontOnShapes = false,
                                                  .fontOnCanvas = false};
    return style;
}

const std::vector<std::vector<ControlSpec>>& Steps() {
    // The order of the three lists matters, since later steps place controls in groups that an
    // earlier step describes.
    static const std::vector<std::vector<ControlSpec>> steps{step0(), step1(), step2()};
    return steps;
}

}  // namespace wh::form
