// The form of the custom RGB space dialog: 65 controls in three creation
// steps, built by the form kit from their rows (make, register, design
// values), then their events bound by name.

#include "framework/form.h"
#include "framework/tab_order.h"
#include "framework/window_list.h"
#include "tools/custom_space/space_define.h"

namespace tools {

using namespace framework;

namespace {

using namespace framework::form;
using enum Kind;

// The message area: several centred lines, bold pale yellow on black.
void designMessage(ControlBase& c) {
    // The cast is to a reference, so a row that pairs this function with a control other than a
    // Label throws std::bad_cast here instead of continuing with a null pointer. In these steps
    // only the "Message" row names it.
    auto& l = dynamic_cast<framework::Label&>(c);
    l.SetMultiline(true);
    l.SetAlignment(TextAlign::Center);
    l.SetTextColor(QColor(0xFF, 0xFF, 0x80));
    // The black set below is a background colour, so the label has to be opaque for it to show
    // behind the pale yellow text.
    l.SetTransparent(false);
    // This is a copy, so changing it does nothing until setPalette hands it back. Taking it after
    // SetTextColor means that a text colour kept in the palette is carried over and not
    // overwritten by an older one.
    QPalette p = l.palette();
    p.setColor(QPalette::Window, Qt::black);
    l.setPalette(p);
    l.setFrameShape(QFrame::Box);
}

// Buttons, diagrams, the space group and the first illuminant controls.
std::vector<ControlSpec> step0() {
    // Positions are in form coordinates even for rows with a parent: spaceName at 218, 30 lies
    // inside SpaceGroup, which starts at 13, 7. Moving a group therefore means moving the rows of
    // its children too. A parent's row comes before those of its children. The two canvases share
    // one rectangle because they sit on different pages of TabPanel1, page 0 being "CIE 1931" and
    // page 1 "Gamma". StaticText1 is one indexed set spread over all three steps, so an index must
    // be unique across them, not just within one list.
    return {
        R(PushButton, "OK", kNone, "", 13, 464, 70, 20, 0, "OK", System | Default),
        R(PushButton, "Cancel", kNone, "", 95, 464, 69, 20, 9, "Cancel", System | Cancel),
        R(PushButton, "Revert", kNone, "", 176, 464, 69, 20, 10, "Revert", System),
        R(PushButton, "Export", kNone, "", 266, 464, 117, 20, 11, "Export to file...", System),
        R(PopupMenu, "TemplateSel", kNone, "", 521, 12, 160, 20, 6),
        R(Label, "StaticText1", 15, "", 13, 353, 60, 20, 15, "Message:"),
        Designed(R(Label, "Message", kNone, "", 13, 373, 201, 67, 16, "", Bold), designMessage),
        R(Label, "StaticText1", 20, "", 416, 12, 100, 20, 17, "Space template:", AlignRight),
        R(TabPanel, "TabPanel1", kNone, "", 398, 65, 318, 384, 7, "CIE 1931\nGamma", NoFont),
        R(Canvas, "CIE", kNone, Parent{"TabPanel1", kNone, 0}, 399, 100, 314, 347, 0),
        R(Canvas, "gammaWin", kNone, Parent{"TabPanel1", kNone, 1}, 399, 100, 314, 347, 1),
        R(PopupMenu, "gammaDisplay", kNone, "", 521, 39, 160, 20, 8),
        R(Label, "StaticText1", 21, "", 416, 39, 100, 20, 18, "Gamma display:", AlignRight),
        R(PushButton, "SaveProfileButton", kNone, "", 430, 464, 100, 20, 14, "Save profile", System),
        R(Label, "StaticText1", 0, "", 540, 464, 50, 20, 19, "Save as:", AlignRight),
        R(RadioButton, "ExtensionButton", 0, "", 595, 464, 44, 20, 12, ".icc", Selected),
        R(RadioButton, "ExtensionButton", 1, "", 640, 464, 44, 20, 13, ".icm"),
        R(GroupBox, "SpaceGroup", kNone, "", 13, 7, 370, 60, 1, "Space"),
        Val(Back(R(TextField, "spaceName", kNone, "SpaceGroup", 218, 30, 153, 20, 1, "", AlignCenter), 0xFFFFFF), 22),
        R(Label, "StaticText1", 1, "SpaceGroup", 173, 30, 40, 20, 2, "name:", AlignRight),
        R(PopupMenu, "spaceSel", kNone, "SpaceGroup", 25, 30, 140, 20, 0),
        R(GroupBox, "IlluminantGroup", kNone, "", 13, 78, 370, 94, 2, "Illuminant"),
        R(PopupMenu, "illuminSel", kNone, "IlluminantGroup", 25, 101, 81, 20, 0),
        Val(Back(R(TextField, "illuminDesc", 0, "IlluminantGroup", 25, 142, 81, 20, 1, "", AlignCenter), 0xFFFFFF), 6),
        Back(R(TextField, "illuminInfo", 0, "IlluminantGroup", 115, 142, 57, 20, 2, "", AlignCenter), 0xFFFFFF),
        Back(R(TextField, "illuminInfo", 1, "IlluminantGroup", 177, 142, 57, 20, 3, "", AlignCenter), 0xFFFFFF),
        FontSize(R(PushButton, "PushButton1", kNone, "IlluminantGroup", 302, 142, 69, 20, 4, "More..."), 12),
        R(Label, "StaticText1", 2, "IlluminantGroup", 25, 124, 81, 18, 5, "name", AlignCenter),
        Back(R(TextField, "illuminInfo", 2, "IlluminantGroup", 239, 142, 57, 20, 6, "", ReadOnly | ClickFocus | AlignCenter), 0xC0C0C0),
        R(Label, "StaticText1", 17, "IlluminantGroup", 115, 124, 57, 18, 7, "x", AlignCenter),
    };
}

// The rest of the illuminant group, the primaries and most of the gamma group.
std::vector<ControlSpec> step1() {
    // The first three rows still belong to IlluminantGroup, which step0 creates. The primaryInfo
    // fields form a grid indexed as 3 * row + column, with rows R, G, B and columns x, y, z: the y
    // of G is 3 * 1 + 1 = 4, placed at 94, 285 beside the "G" label and under "y". The z column,
    // indexes 2, 5 and 8, is read-only and grey, like illuminInfo 2 in the illuminant group. The
    // gammaInfo indexes run down the group as offset 0, gamma 1, transition 2 and slope 3, so
    // their order must stay matched to the labels.
    return {
        R(Label, "StaticText1", 18, "IlluminantGroup", 177, 124, 57, 18, 8, "y", AlignCenter),
        R(Label, "StaticText1", 19, "IlluminantGroup", 239, 124, 57, 18, 9, "z", AlignCenter),
        Back(R(TextField, "illuminDesc", 1, "IlluminantGroup", 115, 101, 256, 20, 10, "", ReadOnly | AlignCenter), 0xC0C0C0),
        R(GroupBox, "PrimariesGroup", kNone, "", 13, 186, 200, 159, 3, "Primaries"),
        R(PopupMenu, "primariesSel", kNone, "PrimariesGroup", 29, 209, 170, 20, 0),
        Back(R(TextField, "primaryInfo", 0, "PrimariesGroup", 37, 255, 54, 20, 1, "", AlignCenter), 0xFFFFFF),
        Back(R(TextField, "primaryInfo", 1, "PrimariesGroup", 94, 255, 54, 20, 2, "", AlignCenter), 0xFFFFFF),
        Back(R(TextField, "primaryInfo", 3, "PrimariesGroup", 37, 285, 54, 20, 3, "", AlignCenter), 0xFFFFFF),
        Back(R(TextField, "primaryInfo", 4, "PrimariesGroup", 94, 285, 54, 20, 4, "", AlignCenter), 0xFFFFFF),
        Back(R(TextField, "primaryInfo", 6, "PrimariesGroup", 37, 315, 54, 20, 5, "", AlignCenter), 0xFFFFFF),
        Back(R(TextField, "primaryInfo", 7, "PrimariesGroup", 94, 315, 54, 20, 6, "", AlignCenter), 0xFFFFFF),
        R(Label, "StaticText1", 3, "PrimariesGroup", 38, 233, 52, 18, 7, "x", AlignCenter),
        R(Label, "StaticText1", 4, "PrimariesGroup", 95, 233, 52, 18, 8, "y", AlignCenter),
        R(Label, "StaticText1", 5, "PrimariesGroup", 152, 233, 52, 18, 9, "z", AlignCenter),
        R(Label, "StaticText1", 6, "PrimariesGroup", 16, 255, 20, 20, 10, "R", AlignCenter),
        R(Label, "StaticText1", 7, "PrimariesGroup", 16, 285, 20, 20, 11, "G", AlignCenter),
        R(Label, "StaticText1", 8, "PrimariesGroup", 16, 315, 20, 20, 12, "B", AlignCenter),
        Back(R(TextField, "primaryInfo", 2, "PrimariesGroup", 151, 255, 54, 20, 13, "", ReadOnly | ClickFocus | AlignCenter), 0xC0C0C0),
        Back(R(TextField, "primaryInfo", 5, "PrimariesGroup", 151, 285, 54, 20, 14, "", ReadOnly | ClickFocus | AlignCenter), 0xC0C0C0),
        Back(R(TextField, "primaryInfo", 8, "PrimariesGroup", 151, 315, 54, 20, 15, "", ReadOnly | ClickFocus | AlignCenter), 0xC0C0C0),
        R(GroupBox, "gammaGroup", kNone, "", 228, 186, 155, 256, 4, "Gamma"),
        Back(R(TextField, "gammaInfo", 0, "gammaGroup", 300, 242, 72, 20, 1, "", AlignCenter), 0xFFFFFF),
        Back(R(TextField, "gammaInfo", 1, "gammaGroup", 300, 272, 72, 20, 2, "", AlignCenter), 0xFFFFFF),
        Back(R(TextField, "gammaInfo", 2, "gammaGroup", 300, 302, 72, 20, 3, "", AlignCenter), 0xFFFFFF),
        Back(R(TextField, "gammaInfo", 3, "gammaGroup", 300, 331, 72, 20, 4, "", AlignCenter), 0xFFFFFF),
        Back(R(TextField, "gammaSimpleInv", kNone, "gammaGroup", 280, 382, 72, 20, 5, "", AlignCenter), 0xFFFFFF),
        R(Label, "StaticText1", 11, "gammaGroup", 241, 242, 50, 20, 7, "offset:"),
        R(Label, "StaticText1", 12, "gammaGroup", 241, 272, 50, 20, 8, "gamma:"),
        R(Label, "StaticText1", 13, "gammaGroup", 241, 302, 54, 20, 9, "transition:"),
        R(Label, "StaticText1", 14, "gammaGroup", 241, 332, 50, 20, 10, "slope:"),
    };
}

// The last labels of the gamma group, the simple gamma and the curve menu.
std::vector<ControlSpec> step2() {
    // These rows finish gammaGroup, whose box step1 creates. The labels "1 /" and "=" stand left
    // of gammaSimpleInv and gammaSimple, so the pair reads as a reciprocal and its result, and
    // only the first can be typed into. gammaSel has order number 0 in its group although it is
    // created last, so creation order can't stand in for tab order.
    return {
        R(Label, "StaticText1", 16, "gammaGroup", 263, 358, 80, 20, 11, "simple gamma", AlignCenter),
        R(Label, "StaticText1", 9, "gammaGroup", 255, 382, 20, 20, 12, "1 /", AlignRight),
        R(Label, "StaticText1", 10, "gammaGroup", 255, 412, 20, 20, 13, "=", AlignCenter),
        Back(R(TextField, "gammaSimple", kNone, "gammaGroup", 280, 412, 72, 20, 6, "", ReadOnly | ClickFocus | AlignCenter), 0xC0C0C0),
        R(PopupMenu, "gammaSel", kNone, "gammaGroup", 233, 209, 145, 20, 0),
    };
}

const FormStyle& formStyle() {
    // Built on the first call and shared by the three steps, so all controls start from the same
    // defaults. The designated initializers have to follow the order in which FormStyle declares
    // its members.
    static const FormStyle s{.font = QStringLiteral("SmallSystem"),
                             .labelAlign = TextAlign::Left,
                             .fieldAlign = TextAlign::Center,
                             .fontOnCanvas = false};
    return s;
}

}  // namespace

// Gives the size of each indexed control set, one more than the highest index its rows use:
// StaticText1 runs from 0 to 21 across the three steps, hence 22. Adding a row with a new highest
// index means raising the count here as well. Controls whose index is kNone, such as "OK", are not
// listed.
const std::vector<std::pair<QString, int>>& SpaceDefine::Sets() {
    static const std::vector<std::pair<QString, int>> sets{
        {QStringLiteral("StaticText1"), 22}, {QStringLiteral("ExtensionButton"), 2},
        {QStringLiteral("illuminDesc"), 2},  {QStringLiteral("illuminInfo"), 3},
        {QStringLiteral("primaryInfo"), 9},  {QStringLiteral("gammaInfo"), 4},
    };
    return sets;
}

// Sets up the window itself and creates no controls. The fixed content size has to hold the rows'
// absolute positions: the tab panel reaches 398 + 318 = 716 of 725 across, and the bottom buttons
// 464 + 20 = 484 of 500 down. The qobject_cast yields null when the object found is null or not a
// widget, and that null is passed on to WindowCore::Of.
void SpaceDefine::Layout() {
    SetTitle(QStringLiteral("Custom RGB space"));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(725, 500);
    SetTitleBarButtons(true, false, false);
    SetVisibleWhenCreated(true);
    // Over RGB vs RGB, whose spaces it edits, whichever window's menu opened
    // it (the main window's menu bar would put it over the menus); over the
    // front window while RGB vs RGB is not shown.
    PlaceOverFrontWindow(
        WindowCore::Of(qobject_cast<QWidget*>(WindowList::instance().FrontMost(QStringLiteral("Window1")))));
}

// The handlers are checked against the rows of all three steps before the first control is made.
// The steps then run in order, because later rows name groups created by earlier ones. The tab
// order comes last, since it needs controls from every step: in gammaGroup, gammaSel is number 0
// but exists only after the third step.
void SpaceDefine::CreateControls() {
    CheckHandlers({step0(), step1(), step2()}, handlers());
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    applyTabOrder();
}

// Creates the top-level buttons and the groups "SpaceGroup" and "IlluminantGroup"; the second is
// still incomplete when this returns.
void SpaceDefine::_CreateControls0() { createStep(step0()); }

// Needs IlluminantGroup from the step before, and creates the gammaGroup that the next step fills.
void SpaceDefine::_CreateControls1() { createStep(step1()); }

// Needs gammaGroup to exist, as all five of its rows are placed in it.
void SpaceDefine::_CreateControls2() { createStep(step2()); }

// The shared path of the three steps. Each call passes the same style, the form's handlers and the
// same tabs_ member, which carries the tab information from one step to the next until
// applyTabOrder uses it.
void SpaceDefine::createStep(const std::vector<framework::form::ControlSpec>& step) {
    BuildStep(*this, step, formStyle(), {.handlers = handlers()}, tabs_);
}

// Works on what the steps left in tabs_, so calling it before the last step would leave out the
// controls of that step.
void SpaceDefine::applyTabOrder() { ApplyTabOrder(*this, tabs_); }

}  // namespace tools
