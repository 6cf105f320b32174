/*
 * Wires the densitometry window's form to its behaviour and keeps the small handlers, the opening
 * steps, the settings string and the instrument port. CreateControls hands the form builder a
 * table of control names, each with a function that hangs closures on the control it is given; the
 * events then land in Density's methods. Handlers that change only what is shown end in
 * display(DM3_mode), so they act on the family on show and leave the stored readings alone. The
 * instrument side comes in by name: setState sets the next sample, state reads it back, and
 * pressMeasureButton pushes a Get button, which leads to densityGet_Action like a click.
 */
#include "tools/density/density_window.h"

#include "colour/global_variables.h"
#include "framework/edit_keys.h"
#include "framework/exception_guard.h"
#include "shell/application_utilities.h"
#include "tools/density/density_form.h"

#include <QPainter>

namespace GV = GlobalVariables;

namespace tools {

namespace form = density::form;

namespace {

constexpr int kDensityRow = 3;

}  // namespace

Density::Density() : ToolWindowBase(kDensityRow) {}

// ---- the form ----------------------------------------------------------------

void Density::Layout() {
    // The base lays the window out first, so this window's choice of title bar buttons is the last
    // one applied.
    ToolWindowBase::Layout();
    // Fixed size, a close box only.
    SetTitleBarButtons(true, false, false);
}

void Density::CreateControls() {
    // The handlers go in together with the form, so a control's Open closure is in place by the
    // time the form raises it. A handler's name has to match the name of its control in the form
    // exactly.
    framework::form::BuildForm(*this, form::Chunks(), form::Style(),
                               {.handlers = handlers()});
}

// The handlers of the form's controls, by name: the readings, the slots and
// the reference, the results, the settings and the command row.
framework::form::Handlers Density::handlers() {
    // Joins the four parts into one list: readings first, then slots, results and settings. No
    // control name occurs in two parts, so a new handler belongs in just one of them.
    framework::form::Handlers all = readingHandlers();
    for (framework::form::Handlers part : {slotHandlers(), resultHandlers(), settingHandlers()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The readings and what chooses them: the white base, the filter, the Get
// buttons and their next-measurement flags.
framework::form::Handlers Density::readingHandlers() {
    using namespace framework;
    return {
        {QStringLiteral("D_WBASEsel"),
         [this](framework::ControlBase& c) {
             // Controls of a group share one name and one entry, so the index is read here, once
             // per control, and copied into the closure. The second radio button, for example,
             // calls D_WBASEsel_Action(1) from then on.
             const int i = c.Index();
             // Action belongs to the concrete control class, hence the cast. It is a cast to a
             // reference, so a control of another type under this name throws std::bad_cast while
             // the form is built instead of failing later at a click.
             dynamic_cast<RadioButton&>(c).Action = [this, i] { D_WBASEsel_Action(i); };
         }},
        {QStringLiteral("densityPaperGet"),
         [this](framework::ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { densityPaperGet_Action(); };
         }},
        {QStringLiteral("densityFModeGroup"),
         [this](framework::ControlBase& c) {
             c.Open = [this] { densityFModeGroup_Open(); };
         }},
        {QStringLiteral("densityFilterMode"),
         [this](framework::ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<RadioButton&>(c).Action = [this, i] { densityFilterMode_Action(i); };
         }},
        {QStringLiteral("densityShowAll"),
         [this](framework::ControlBase& c) {
             dynamic_cast<CheckBox&>(c).Action = [this] { densityShowAll_Action(); };
         }},
        {QStringLiteral("D_CMYKsel"),
         [this](framework::ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<RadioButton&>(c).Action = [this, i] { D_CMYKsel_Action(i); };
             // Open, like the mouse events further down, is a member of ControlBase and needs no
             // cast.
             c.Open = [this, i] { D_CMYKsel_Open(i); };
         }},
        {QStringLiteral("densityGet"),
         [this](framework::ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<PushButton&>(c).Action = [this, i] { densityGet_Action(i); };
         }},
        {QStringLiteral("nextD_flag"),
         [this](framework::ControlBase& c) {
             const int i = c.Index();
             c.MouseEnter = [this, i] { nextD_flag_MouseEnter(i); };
             c.MouseExit = [this, i] { nextD_flag_MouseExit(i); };
             c.MouseUp = [this, i](int x, int y) { nextD_flag_MouseUp(i, x, y); };
             // MouseDown hands a bool back to the framework, unlike the other three flag events,
             // so its closure must keep the return.
             c.MouseDown = [this, i](int x, int y) { return nextD_flag_MouseDown(i, x, y); };
         }},
    };
}

// The measurement control's slots and the reference.
framework::form::Handlers Density::slotHandlers() {
    using namespace framework;
    return {
        {QStringLiteral("D_measNum"),
         [this](framework::ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<RadioButton&>(c).Action = [this, i] { D_measNum_Action(i); };
         }},
        {QStringLiteral("D_clearMeasButton"),
         [this](framework::ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { D_clearMeasButton_Action(); };
         }},
        {QStringLiteral("D_clearAllButton"),
         [this](framework::ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { D_clearAllButton_Action(); };
         }},
        {QStringLiteral("D_showAvg"),
         [this](framework::ControlBase& c) {
             dynamic_cast<CheckBox&>(c).Action = [this] { D_showAvg_Action(); };
         }},
        {QStringLiteral("D_copyToAll"),
         [this](framework::ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { D_copyToAll_Action(); };
         }},
        {QStringLiteral("D_grabRefButton"),
         [this](framework::ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { D_grabRefButton_Action(); };
         }},
        {QStringLiteral("D_clearRefButton"),
         [this](framework::ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { D_clearRefButton_Action(); };
         }},
        {QStringLiteral("D_showRef"),
         [this](framework::ControlBase& c) {
             dynamic_cast<CheckBox&>(c).Action = [this] { D_showRef_Action(); };
         }},
    };
}

// The results: the fields, the density table and the patches.
framework::form::Handlers Density::resultHandlers() {
    using namespace framework;
    return {
        {QStringLiteral("densityData"),
         [this](framework::ControlBase& c) {
             const int i = c.Index();
             // The menu's builder and its action capture the same index, so a chosen item is
             // applied to the field whose menu was opened.
             c.ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
                 return densityData_ConstructContextualMenu(i, base, x, y);
             };
             c.ContextualMenuAction = [this, i](const MenuItem& item) { return densityData_ContextualMenuAction(i, item); };
             // The key copy is handed the control itself, captured by reference: the closure must
             // not outlive the control. The results list below uses its own D_listbox_CopyKey
             // instead.
             framework::CopyByKey(c, [&c] { return framework::CopyByMenu(c); });
             c.Open = [this, i] { densityData_Open(i); };
         }},
        {QStringLiteral("D_listbox"),
         [this](framework::ControlBase& c) {
             // The kit's list never sorts; D_listbox_SortColumn refuses every sort.
             c.Open = [this] { D_listbox_Open(); };
             c.MouseWheel = [this](int x, int y, int dx, int dy) { return D_listbox_MouseWheel(x, y, dx, dy); };
             c.ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
                 return D_listbox_ConstructContextualMenu(base, x, y);
             };
             c.MouseDown = [this](int x, int y) { return D_listbox_MouseDown(x, y); };
             c.ContextualMenuAction = [this](const MenuItem& item) { return D_listbox_ContextualMenuAction(item); };
             framework::CopyByKey(c, [this] { return D_listbox_CopyKey(); });
         }},
        {QStringLiteral("PatchCanvas"),
         [this](framework::ControlBase& c) {
             auto& canvas = dynamic_cast<Canvas&>(c);
             canvas.Open = [this] { PatchCanvas_Open(); };
             // The rectangle to repaint is dropped: PatchCanvas_Paint receives the painter alone
             // and cannot limit itself to the damaged part by that argument.
             canvas.Paint = [this](QPainter& g, const QRect&) { PatchCanvas_Paint(g); };
         }},
    };
}

// The measurement type, standard, formula and conditions, and the command row.
framework::form::Handlers Density::settingHandlers() {
    using namespace framework;
    return {
        {QStringLiteral("OK"),
         [this](framework::ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { OK_Action(); };
         }},
        {QStringLiteral("Help"),
         [this](framework::ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { Help_Action(); };
         }},
        {QStringLiteral("Export"),
         [this](framework::ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { Export_Action(); };
         }},
        {QStringLiteral("Calibrate"),
         [this](framework::ControlBase& c) {
             dynamic_cast<PushButton&>(c).Action = [this] { Calibrate_Action(); };
         }},
        {QStringLiteral("MeasCondButton"),
         [this](framework::ControlBase& c) {
             const int i = c.Index();
             dynamic_cast<RadioButton&>(c).Action = [this, i] { MeasCondButton_Action(i); };
         }},
        {QStringLiteral("densitySelect"),
         [this](framework::ControlBase& c) {
             auto& p = dynamic_cast<PopupMenu&>(c);
             p.Change = [this] { densitySelect_Change(); };
             p.Open = [this] { densitySelect_Open(); };
         }},
        {QStringLiteral("D_TestSel"),
         [this](framework::ControlBase& c) {
             auto& p = dynamic_cast<PopupMenu&>(c);
             p.Change = [this] { D_TestSel_Change(); };
             p.Open = [this] { D_TestSel_Open(); };
         }},
        {QStringLiteral("D_EqSel"),
         [this](framework::ControlBase& c) {
             dynamic_cast<PopupMenu&>(c).Change = [this] { D_EqSel_Change(); };
         }},
        {QStringLiteral("D_nFactorIN"),
         [this](framework::ControlBase& c) {
             auto& t = dynamic_cast<TextField&>(c);
             t.TextChange = [this] { D_nFactorIN_TextChange(); };
             t.Open = [this] { D_nFactorIN_Open(); };
             t.LostFocus = [this] { D_nFactorIN_LostFocus(); };
             t.GotFocus = [this] { D_nFactorIN_GotFocus(); };
         }},
    };
}

// ---- small handlers of the form ----------------------------------------------------

void Density::densityFModeGroup_Open() { densityFModeGroup().SetCaption(QString()); }

void Density::densityShowAll_Action() { display(DM3_mode); }

// The index is ignored and all four radio buttons are read instead. With button 2 on,
// lastDensityStatus becomes 2 and lamps 0, 1 and 3 are hidden, while lamp 2 is left as it was.
// With no button on, all four lamps are hidden and lastDensityStatus keeps its old value.
void Density::D_CMYKsel_Action(int) {
    for (int i = 0; i < 4; ++i) {
        if (D_CMYKsel(i).Value())
            lastDensityStatus = i;
        else
            densityStatus(i).SetVisible(false);
    }
    // Comes after the loop, so that the redisplay finds the new lastDensityStatus.
    display(DM3_mode);
}

// Stacks the four buttons 22 apart: tops 129, 151, 173 and 195 for index 0 to 3. Any other index
// is left where the form put it.
void Density::D_CMYKsel_Open(int index) {
    if (index >= 0 && index <= 3)
        D_CMYKsel(index).SetTop(129 + 22 * index);
}

void Density::PatchCanvas_Open() {
    PatchCanvas().SetDoubleBuffer(true);
    PatchCanvas().SetTransparent(true);
}

void Density::densityData_Open(int index) { densityData(index).SetBackColor(QColor(0xE1, 0xE1, 0xE1)); }

void Density::D_showAvg_Action() {
    // Entry 3 of the current slot's status decides first: when it is set, the grab button is
    // enabled whatever the check box says. Otherwise the button follows the box, enabled only
    // while the average is shown.
    if (Shown().testStatus(D_test, D_meas, 3))
        D_grabRefButton().SetEnabled(true);
    else
        D_grabRefButton().SetEnabled(D_showAvg().Value());
    display(DM3_mode);
}

void Density::D_showRef_Action() { display(DM3_mode); }

void Density::D_listbox_Open() {
    for (int c = 0; c < 5; ++c)
        D_listbox().SetColumnAlignment(c, framework::TextAlign::Center);
}

bool Density::D_listbox_SortColumn(int) { return true; }

bool Density::D_listbox_MouseWheel(int, int, int, int) { return true; }

void Density::OK_Action() { Close(); }

void Density::Help_Action() { GV::OpenHelpManual(); }

// ---- opening, moving, closing ------------------------------------------------------

void Density::Event_Open() {
    // Lamps and the validity flag are reset before the base class opens the window, so it does not
    // come up with a channel lit from an earlier state.
    for (int i = 0; i < 4; ++i)
        densityStatus(i).SetVisible(false);
    i1_densityValid = false;
    ToolWindowBase::Event_Open();
    // The profile is read for the window's present place on the screen, and before
    // ICCdisplayTransform_create, whose transforms serve that monitor. The patch view is repainted
    // last, once transforms and width are both set.
    displayColours.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height());
    setPatchHelpTag();
    ICCdisplayTransform_create();
    fitPatchCanvas();
    PatchCanvas().Invalidate();
}

// A move can bring the window onto another monitor, so it takes the same path as a change of the
// screen profiles.
void Density::Event_Moved() { DisplayProfileChanged(); }

// Packs the selections into a string read by position: test row, standard row, then twelve
// settings, 14 characters in all. Rows 1 and 2 give a string starting "12", and D_setting(4, 1) is
// its last character. Each value must stay within 0 to 9, since a second character would shift
// everything behind it.
void Density::StoreSettings() {
    // The selected rows, not D_STDindex; each setting one digit.
    QString s = QString::number(D_TestSel().ListIndex()) + QString::number(densitySelect().ListIndex());
    // Pairs of test and setting. Only tests 1 and 2 use the third column, so (0, 2), (3, 2) and
    // (4, 2) are left out. The order is the storage format: changing it makes strings already
    // stored read differently.
    static const int order[12][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0},
                                     {2, 1}, {2, 2}, {3, 0}, {3, 1}, {4, 0}, {4, 1}};
    for (const auto& e : order)
        s += QString::number(D_setting(e[0], e[1]));
    GV::ST_GUI_D = s;
    // Kept apart from the string because a fractional number such as 1.7 does not fit one digit.
    GV::ST_nFactor = D_nFactor;
}

// ---- the instrument port ----------------------------------------------------------

void Density::pressMeasureButton(const QString& button, int index) {
    // Another button name, or an index outside 0 to 2, is ignored without a message.
    if (button == QLatin1String("densityGet") && index >= 0 && index <= 2)
        densityGet(index).Push();
}

// An unknown name gives 0, which a caller cannot tell from a real 0 of either value.
int Density::state(const QString& name) const {
    if (name == QLatin1String("nextD_sample"))
        return nextD_sample;
    if (name == QLatin1String("D_test"))
        return D_test;
    return 0;
}

// Only nextD_sample can be set through the port; D_test can be read but a write to it is dropped.
// The value is stored unchecked, and the range test sits in pressMeasureButton.
void Density::setState(const QString& name, int value) {
    if (name == QLatin1String("nextD_sample"))
        nextD_sample = value;
}

}  // namespace tools
