/*
 * Builds the Metamerism Index window and connects its controls to the methods of MI. The
 * constructor prepares the drop queues, CreateControls builds the form from a table of handlers
 * keyed by control name, and Event_Open then reads the display profile and derives the canvas help
 * tag and the colour transforms from it. DisplayProfileChanged repeats that chain when the profile
 * is a different one and recomputes the CII results. The remaining methods pack the selections
 * into a settings string, run the pointer timer and let other code press a measure button or reach
 * lastMI_side by name.
 */
#include "tools/metamerism/mi_window.h"

#include "colour/global_variables.h"
#include "shell/application_utilities.h"
#include "shell/display_colours.h"
#include "tools/metamerism/mi_form.h"


namespace GV = GlobalVariables;

namespace tools {

namespace {

constexpr int kMiRow = 7;

}  // namespace

// The queues get their callbacks before CreateControls attaches them to timers, so no tick can
// find a queue without its reader. The callbacks only capture this, so no control has to exist
// yet.
MI::MI() : ToolWindowBase(kMiRow) { setUpDrops(); }

MI::~MI() = default;

// ---- the form ----------------------------------------------------------------

void MI::CreateControls() {
    // The keys are the timers' names in the form, so a timer renamed there must be renamed here as
    // well. The DropTimer action does nothing but process the Drops queue.
    const auto timer = framework::form::TimerActions({{QStringLiteral("MI_Timer"), [this] { MI_Timer_Action(); }},
                                                      {QStringLiteral("DropTimer"), [this] { DropTimer_Action(); }},
                                                      {QStringLiteral("DropTimerAmbient"),
                                                       [this] { DropTimerAmbient_Action(); }}});
    // Must come before the Attach calls, which use timers that belong to the form.
    framework::form::BuildForm(*this, mi::form::Steps(), mi::form::Style(),
                               {.handlers = handlers(), .timer = timer});
    // Each queue has a timer of its own, so reflectance files and ambient files dropped at the
    // same time wait in separate queues.
    Drops.Attach(DropTimer());
    AmbientDrops.Attach(DropTimerAmbient());
}

// The handlers of the controls by their name, each element of a set with the
// same handlers and its own index.
framework::form::Handlers MI::handlers() {
    using namespace framework;
    using framework::form::On;
    // Each entry's outer lambda receives a control and fills in its events. The inner lambdas hold
    // this, so they may run only while the window exists.
    return {
        On<PushButton>("Help", [](PushButton& b) { b.Action = [] { GV::OpenHelpManual(); }; }),
        On<PushButton>("Calibrate", [this](PushButton& b) { b.Action = [this] { Calibrate_Action(); }; }),
        On<PushButton>("Export", [this](PushButton& b) { b.Action = [this] { MI_export(); }; }),
        On<PushButton>("OK", [this](PushButton& b) { b.Action = [this] { Close(); }; }),
        On<PushButton>("MI_getData",
            [this](PushButton& b) {
                // The index is copied into i and captured by value, so each element of the set
                // keeps its own number after this set-up lambda has returned.
                const int i = b.Index();
                b.Action = [this, i] { MI_getData_Action(i); };
            }),
        On<PushButton>("MI_getAMBIENT",
            [this](PushButton& b) {
                const int i = b.Index();
                b.Action = [this, i] { MI_getAMBIENT_Action(i); };
                b.Open = [this, i] { MI_getAMBIENT_Open(i); };
            }),
        On<PushButton>("MI_loadAMBIENT",
            [this](PushButton& b) {
                const int i = b.Index();
                b.Action = [this, i] { MI_loadAMBIENT_Action(i); };
                b.Open = [this, i] { MI_loadAMBIENT_Open(i); };
            }),
        On<PushButton>("MI_saveAMBIENT",
            [this](PushButton& b) {
                const int i = b.Index();
                // In the save method index 1 means the second ambient slot and any other index the
                // first.
                b.Action = [this, i] { MI_saveAMBIENT_Action(i); };
            }),
        On<PushButton>("MI_loadData",
            [this](PushButton& b) {
                const int i = b.Index();
                // Open gives the button its help tag and makes it accept dropped files. The index
                // matters for finding the button only: neither the Action nor the drop method uses
                // it, as the import dialog follows in both cases.
                b.Open = [this, i] { MI_loadData_Open(i); };
                b.Action = [this, i] { MI_loadData_Action(i); };
            }),
        On<PushButton>("SaveMeas", [this](PushButton& b) { b.Action = [this] { MI_SaveMeas(); }; }),
        On<PopupMenu>("MI_illuminSel",
            [this](PopupMenu& p) {
                const int i = p.Index();
                p.Change = [this, i] { MI_illuminSel_Change(i); };
                p.Open = [this, i] { MI_illuminSel_Open(i); };
            }),
        On<PopupMenu>("MI_illuminCII",
            [this](PopupMenu& p) {
                p.Open = [this] { MI_illuminCII_Open(); };
                p.Change = [this] { MI_illuminCII_Change(); };
            }),
        On<PopupMenu>("MI_DeltaSel",
            [this](PopupMenu& p) {
                p.Open = [this] { MI_DeltaSel_Open(); };
                p.Change = [this] { MI_DeltaSel_Change(); };
            }),
        On<RadioButton>("MI_Observer",
            [this](RadioButton& r) {
                const int i = r.Index();
                r.Action = [this, i] { MI_Observer_Action(i); };
                r.Open = [this, i] { MI_Observer_Open(i); };
            }),
        On<RadioButton>("MeasCondButton",
            [this](RadioButton& r) {
                const int i = r.Index();
                r.Action = [this, i] { MeasCondButton_Action(i); };
            }),
        On<TextField>("MI_dataMI",
            [this](TextField& t) {
                // The two menu events return a value that has to reach the framework, hence the
                // return in these lambdas.
                t.ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
                    return MI_dataMI_ConstructContextualMenu(base, x, y);
                };
                t.ContextualMenuAction = [this](const MenuItem& item) { return MI_dataMI_ContextualMenuAction(item); };
                t.Open = [this] { MI_dataMI_Open(); };
            }),
        On<TextField>("MI_data",
            [this](TextField& t) {
                const int i = t.Index();
                t.ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
                    return MI_data_ConstructContextualMenu(i, base, x, y);
                };
                t.ContextualMenuAction = [this, i](const MenuItem& item) { return MI_data_ContextualMenuAction(i, item); };
                t.Open = [this, i] { MI_data_Open(i); };
            }),
        On<TextField>("MI_dataSMI",
            [this](TextField& t) {
                const int i = t.Index();
                t.ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
                    return MI_dataSMI_ConstructContextualMenu(i, base, x, y);
                };
                t.ContextualMenuAction = [this, i](const MenuItem& item) {
                    return MI_dataSMI_ContextualMenuAction(i, item);
                };
                t.Open = [this, i] { MI_dataSMI_Open(i); };
            }),
        On<Label>("MI_GenText",
            [](Label& l) {
                const int i = l.Index();
                // The two ambient read-outs open empty; the other labels keep their design text.
                l.Open = [&l, i] {
                    // Clearing more labels than these would lose design text: index 13 is the CII
                    // note and 16 and 17 are the ambient file names, which other methods fill in.
                    if (i == 0 || i == 1)
                        l.SetText(QString());
                };
            }),
        On<Label>("MI_PatchText", [](Label& l) { l.Open = [&l] { l.SetText(QString()); }; }),
        On<Label>("MI_CIIText",
            [this](Label& l) {
                const int i = l.Index();
                l.ConstructContextualMenu = [this, i](MenuItem& base, int x, int y) {
                    return MI_CIIText_ConstructContextualMenu(i, base, x, y);
                };
                l.ContextualMenuAction = [this, i](const MenuItem& item) {
                    return MI_CIIText_ContextualMenuAction(i, item);
                };
            }),
        On<Oval>("nextMI_flag",
            [this](Oval& o) {
                const int i = o.Index();
                o.MouseDown = [this, i](int x, int y) { return nextMI_flag_MouseDown(i, x, y); };
                o.MouseUp = [this, i](int x, int y) { nextMI_flag_MouseUp(i, x, y); };
                o.MouseEnter = [this, i] { nextMI_flag_MouseEnter(i); };
                o.MouseExit = [this, i] { nextMI_flag_MouseExit(i); };
            }),
        On<Canvas>("MI_Canvas",
            [this](Canvas& c) {
                // The rectangle to repaint is dropped, so MI_Canvas_Paint has no way to limit
                // itself to the part that changed.
                c.Paint = [this](QPainter& g, const QRect&) { MI_Canvas_Paint(g); };
                c.Open = [this] { MI_Canvas_Open(); };
            }),
        // The end points again, as designed.
        On<Line>("Line1", [](Line& line) { line.Open = [&line] { line.SetPoints(213, 262, 224, 262); }; }),
        On<Line>("Line2", [](Line& line) { line.Open = [&line] { line.SetPoints(371, 262, 382, 262); }; }),
    };
}

// ---- opening, closing, the display profile ---------------------------------------

void MI::Event_Open() {
    // Set before the base class opens the window, so anything that opening triggers already finds
    // side 1 as the last one and the flags in step with it.
    lastMI_side = 1;
    updateFlags(1, true);
    ToolWindowBase::Event_Open();
    // The window's native handle and its position and size go in. The return value is ignored here
    // because a first opening needs the tag and the transforms in any case; both follow this call
    // since they depend on the profile it reads.
    displayColours.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height());
    setCanvasHelpTag();
    ICCdisplayTransform_create();
    setCiiNote();
}

void MI::StoreSettings() {
    // Pads a row to two digits, 3 to "03". A row of -1 already has two characters and passes as it
    // is.
    auto two = [](int row) {
        QString s = QString::number(row);
        return s.size() < 2 ? QStringLiteral("0") + s : s;
    };
    // The fields have no separators and are told apart by position: observer, formula, then two
    // characters for each illuminant. Observer button 0 on, formula row 2 and illuminant rows 3
    // and 11 give "020311". The formula row is not padded, so it has to stay below 10 or the
    // fields after it shift.
    GV::ST_GUI_MI = (MI_Observer(0).Value() ? QStringLiteral("0") : QStringLiteral("1")) +
                    QString::number(MI_DeltaSel().ListIndex()) + two(MI_illuminSel(0).ListIndex()) +
                    two(MI_illuminSel(1).ListIndex());
}

// The tag text comes from displayColours, so this has to run again after each profile change.
void MI::setCanvasHelpTag() {
    MI_Canvas().SetHelpTag(displayColours.HelpTag(u"\r\n"));
}

void MI::setCiiNote() {
    framework::Label& note = MI_GenText(13);
    // Ignores case, like the test behind the Bradford warning in the report, so window and report
    // agree.
    if (GV::PrefRGBvsRGB_CAT.compare(QLatin1String("Bradford"), Qt::CaseInsensitive) == 0) {
        note.SetTextColor(Red());
        note.SetText(QStringLiteral("Color Inconstancy Index. CIECAT02 recomm., Bradford selected!"));
    } else {
        // The colour is set in this branch too, as the label may still be red from an earlier
        // call.
        note.SetTextColor(QColor(0, 0, 0));
        note.SetText(QStringLiteral("Color Inconstancy Index. Recommended ref. illum.: D65."));
    }
}

void MI::ICCdisplayTransform_create() { displayColours.BuildTransforms(); }

// Returns whether the profile was a new one. If not, the tag, the transforms and the results stay
// untouched. Otherwise the CII results come last, when the new transforms are in place.
bool MI::DisplayProfileChanged() {
    if (!displayColours.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height()))
        return false;
    setCanvasHelpTag();
    ICCdisplayTransform_create();
    MI_CIIcompute(0);
    MI_CIIcompute(1);
    return true;
}

// ---- the pointer -----------------------------------------------------------------

void MI::Event_MouseEnter() {
    // Starts the repeating timer and withdraws a stop request that an earlier exit may have left.
    MI_Timer().SetRunMode(framework::Timer::Mode::Multiple);
    StopMI_Timer = false;
}

// Leaving only raises the flag and does not touch the timer, so a tick can still arrive after the
// pointer has gone.
void MI::Event_MouseExit() { StopMI_Timer = true; }

// ---- the instrument port ------------------------------------------------------------

void MI::pressMeasureButton(const QString& button, int index) {
    // The index is checked before the button is fetched; another name or index is ignored without
    // a message.
    if (button == QLatin1String("MI_getData") && (index == 0 || index == 1))
        MI_getData(index).Push();
}

// An unknown name gives 0, which is also a value lastMI_side can hold, so the result does not show
// whether the name was known.
int MI::state(const QString& name) const { return name == QLatin1String("lastMI_side") ? lastMI_side : 0; }

// Changes the field alone: the value is stored as given and updateFlags is not called.
void MI::setState(const QString& name, int value) {
    if (name == QLatin1String("lastMI_side"))
        lastMI_side = value;
}

}  // namespace tools
