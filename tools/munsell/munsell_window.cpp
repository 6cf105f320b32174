/*
 * Builds the Munsell window from a table of form steps, connects its controls to their actions and
 * paints its colour patches. CreateControls gathers the handlers by group and hands them to the
 * form builder under their control names. Event_Open then reads the display profile, builds the
 * ICC transforms and runs the first conversions; a later move repeats most of this when the
 * profile has changed. The conversions leave colours and marks in shared state, mostly in zones,
 * and the paint routines only read it. The instrument part sets the next-measurement flag and the
 * measuring buttons.
 */
#include "tools/munsell/munsell_window.h"

#include "colour/adaptation.h"
#include "colour/spectral.h"
#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/rgb_colour.h"
#include "framework/tab_order.h"
#include "platform/desktop.h"
#include "shell/application_utilities.h"
#include "shell/main_window_host.h"
#include "shell/number_entry.h"
#include "tools/munsell/munsell_form.h"

#include <QPainter>

#include <algorithm>

namespace GV = GlobalVariables;

namespace tools {

// Both callbacks hold this window's pointer and are set before this window can run a conversion,
// so the drivers in zones can show results and pass them on without knowing the window.
Munsell::Munsell() : ToolWindowBase(1) {
    // The drivers show a zone as soon as it is converted, and the Munsell
    // zone's results reach the other zones' inputs from inside its driver.
    zones.repaint = [this](int zone) { showZone(zone); };
    zones.insertLabRGB = [this] { Insert_LabRGB(); };
}

// The Lab and HVC boxes ask this window for their domains (the clip option,
// the family's largest chroma); the window's members are gone once the base
// class closes it.
Munsell::~Munsell() { shell::ForgetDomainFunctions(*Self()); }

// ---- controls -------------------------------------------------------------------

namespace {

template <class T>
T& ctl(const Munsell& w, const char* name, int index = framework::ControlBase::kNoIndex) {
    // The name must be spelled as the form's steps spell it. The accessors below keep no pointers;
    // each call looks the control up again, so they are usable only once CreateControls has built
    // the form.
    return w.Ctl<T>(QLatin1String(name), index);
}

using framework::RgbColour;

}  // namespace

framework::PushButton& Munsell::MunsellGet() const { return ctl<framework::PushButton>(*this, "MunsellGet"); }
framework::Oval& Munsell::MunsellStatus() const { return ctl<framework::Oval>(*this, "MunsellStatus"); }
framework::PushButton& Munsell::OK() const { return ctl<framework::PushButton>(*this, "OK"); }
framework::PushButton& Munsell::Help() const { return ctl<framework::PushButton>(*this, "Help"); }
framework::PushButton& Munsell::Calibrate() const { return ctl<framework::PushButton>(*this, "Calibrate"); }
framework::Oval& Munsell::next_flag() const { return ctl<framework::Oval>(*this, "next_flag"); }
framework::Label& Munsell::MunsellText(int i) const { return ctl<framework::Label>(*this, "MunsellText", i); }
framework::PushButton& Munsell::Export() const { return ctl<framework::PushButton>(*this, "Export"); }
framework::Canvas& Munsell::PatchCanvas() const { return ctl<framework::Canvas>(*this, "PatchCanvas"); }
framework::PopupMenu& Munsell::RGBspaceList() const { return ctl<framework::PopupMenu>(*this, "RGBspaceList"); }
framework::TextField& Munsell::RGBbox(int i) const { return ctl<framework::TextField>(*this, "RGBbox", i); }
framework::TextField& Munsell::HVC1out(int i) const { return ctl<framework::TextField>(*this, "HVC1out", i); }
framework::Canvas& Munsell::PatchCanvas1() const { return ctl<framework::Canvas>(*this, "PatchCanvas1"); }
framework::Separator& Munsell::ZoneSeparator(int i) const {
    return ctl<framework::Separator>(*this, "ZoneSeparator", i);
}
framework::TextField& Munsell::LabBox(int i) const { return ctl<framework::TextField>(*this, "LabBox", i); }
framework::PopupMenu& Munsell::illuminSel() const { return ctl<framework::PopupMenu>(*this, "illuminSel"); }
framework::TextField& Munsell::HVC2out(int i) const { return ctl<framework::TextField>(*this, "HVC2out", i); }
framework::Canvas& Munsell::PatchCanvas2() const { return ctl<framework::Canvas>(*this, "PatchCanvas2"); }
framework::TextField& Munsell::HVCbox(int i) const { return ctl<framework::TextField>(*this, "HVCbox", i); }
framework::UpDownArrows& Munsell::HVCarrows(int i) const {
    return ctl<framework::UpDownArrows>(*this, "HVCarrows", i);
}
framework::PopupMenu& Munsell::HueMenu() const { return ctl<framework::PopupMenu>(*this, "HueMenu"); }
framework::Canvas& Munsell::PatchCanvas3() const { return ctl<framework::Canvas>(*this, "PatchCanvas3"); }
framework::TextField& Munsell::RGBout(int i) const { return ctl<framework::TextField>(*this, "RGBout", i); }
framework::TextField& Munsell::LabOut(int i) const { return ctl<framework::TextField>(*this, "LabOut", i); }
framework::Label& Munsell::LabIllumLabel() const { return ctl<framework::Label>(*this, "LabIllumLabel"); }
framework::Label& Munsell::RGBspaceLabel() const { return ctl<framework::Label>(*this, "RGBspaceLabel"); }
framework::UpDownArrows& Munsell::RGBArrows(int i) const {
    return ctl<framework::UpDownArrows>(*this, "RGBArrows", i);
}
framework::GroupBox& Munsell::InsertLabBox() const { return ctl<framework::GroupBox>(*this, "InsertLabBox"); }
framework::CheckBox& Munsell::AutoInputBox(int i) const { return ctl<framework::CheckBox>(*this, "AutoInputBox", i); }
framework::PushButton& Munsell::InsertButton(int i) const {
    return ctl<framework::PushButton>(*this, "InsertButton", i);
}
framework::GroupBox& Munsell::InsertRGBbox() const { return ctl<framework::GroupBox>(*this, "InsertRGBbox"); }
framework::TextField& Munsell::MunsellData(int i) const { return ctl<framework::TextField>(*this, "MunsellData", i); }
framework::Label& Munsell::DeltaText(int i) const { return ctl<framework::Label>(*this, "DeltaText", i); }
framework::RadioButton& Munsell::UnitsButton(int i) const {
    return ctl<framework::RadioButton>(*this, "UnitsButton", i);
}
framework::Label& Munsell::NaC_label(int i) const { return ctl<framework::Label>(*this, "NaC_label", i); }

// ---- the form ---------------------------------------------------------------------

void Munsell::Layout() {
    ToolWindowBase::Layout();
    // A close box only: the window neither minimises nor grows.
    SetTitleBarButtons(true, false, false);
}

void Munsell::CreateControls() {
    // BuildStep fills made as it goes and ApplyTabOrder reads it, so the tab order can be applied
    // only after the loop.
    framework::form::TabIndices made;
    const framework::form::FormHooks hooks{.handlers = handlers()};
    // Handlers are tied to controls by name strings, which the compiler cannot check, so the table
    // is held against the form's steps before the first control is built.
    framework::form::CheckHandlers(munsell_form::Steps(), hooks.handlers);
    for (const auto& step : munsell_form::Steps())
        framework::form::BuildStep(*this, step, munsell_form::Style(), hooks, made);
    // The keyboard follows the tab indices: the three zones from the top,
    // each its entries on the left, then its results on the right, then
    // the measurement and the command row.
    framework::ApplyTabOrder(*this, made);
}

framework::form::Handlers Munsell::handlers() {
    // Starts from the command group and appends the other three. No control name occurs in two
    // groups; a new handler belongs in just one of them.
    framework::form::Handlers all = commandHandlers();
    for (framework::form::Handlers part : {patchHandlers(), entryHandlers(), resultHandlers()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

namespace {

// The copy menus of a field, by its name and index.
void bindMenus(Munsell& w, framework::ControlBase& c) {
    // Name and index are copied into the closures, which run long after this function has
    // returned. The window tells the fields apart by that pair, so one pair of menu routines
    // serves them all.
    const QString n = c.Name();
    const int i = c.Index();
    c.ConstructContextualMenu = [&w, n, i](framework::MenuItem& base, int, int) {
        return w.ConstructContextualMenu(n, i, base);
    };
    c.ContextualMenuAction = [&w, n, i](const framework::MenuItem& item) { return w.ContextualMenuAction(n, i, item); };
}

// A canvas of the patch display draws double-buffered over the window.
void openPatchCanvas(framework::Canvas& canvas) {
    canvas.Open = [&canvas] {
        canvas.SetDoubleBuffer(true);
        canvas.SetTransparent(true);
    };
}

}  // namespace

// The buttons of the command row and the measurement, and the next-measurement flag.
framework::form::Handlers Munsell::commandHandlers() {
    using framework::PushButton;
    using framework::form::On;
    return {
        On<PushButton>("MunsellGet", [this](PushButton& b) { b.Action = [this] { MunsellGet_Action(); }; }),
        On<PushButton>("OK", [this](PushButton& b) { b.Action = [this] { OK_Action(); }; }),
        On<PushButton>("Help", [this](PushButton& b) { b.Action = [this] { Help_Action(); }; }),
        On<PushButton>("Calibrate", [this](PushButton& b) { b.Action = [this] { Calibrate_Action(); }; }),
        On<PushButton>("Export", [this](PushButton& b) { b.Action = [this] { Munsell_export(); }; }),
        {QStringLiteral("next_flag"),
         [this](framework::ControlBase& c) {
             c.MouseEnter = [this] { next_flag_MouseEnter(); };
             c.MouseExit = [this] { next_flag_MouseExit(); };
         }},
    };
}

// The measured patch and the three zones' patches.
framework::form::Handlers Munsell::patchHandlers() {
    using framework::Canvas;
    using framework::form::On;
    // Makes the handler for one zone's canvas. The zone number is copied into both inner closures
    // because this local is gone when they run; the canvas is held by reference, as it is the one
    // being painted.
    const auto zone = [this](int zone) {
        return [this, zone](Canvas& canvas) {
            openPatchCanvas(canvas);
            canvas.Paint = [this, &canvas, zone](QPainter& g, const QRect&) { paintZone(canvas, g, zone); };
        };
    };
    return {
        On<Canvas>("PatchCanvas",
                   [this](Canvas& canvas) {
                       openPatchCanvas(canvas);
                       canvas.Paint = [this, &canvas](QPainter& g, const QRect&) { paintMeasured(canvas, g); };
                   }),
        On<Canvas>("PatchCanvas1", zone(1)),
        On<Canvas>("PatchCanvas2", zone(2)),
        On<Canvas>("PatchCanvas3", zone(3)),
    };
}

// What the user enters: the RGB, L*a*b* and HVC boxes with their arrows, the
// RGB space, the illuminant, the hue page and the automatic input boxes.
framework::form::Handlers Munsell::entryHandlers() {
    using framework::PopupMenu;
    using framework::TextField;
    using framework::UpDownArrows;
    using framework::form::On;
    return {
        On<PopupMenu>("RGBspaceList",
                      [this](PopupMenu& p) {
                          p.Open = [this] { RGBspaceList_Open(); };
                          p.Change = [this] { RGBspaceList_Change(); };
                      }),
        On<TextField>("RGBbox",
                      [this](TextField& t) {
                          // The index tells the boxes of a set apart. It is read once while
                          // binding and copied into each closure, so a routine such as
                          // RGBbox_LostFocus learns which box raised the event.
                          const int i = t.Index();
                          t.LostFocus = [this, i] { RGBbox_LostFocus(i); };
                          t.Open = [this, i] { RGBbox_Open(i); };
                          t.GotFocus = [this, i] { RGBbox_GotFocus(i); };
                          t.TextChange = [this, i] { RGBbox_TextChange(i); };
                          bindMenus(*this, t);
                      }),
        On<TextField>("LabBox",
                      [this](TextField& t) {
                          const int i = t.Index();
                          t.LostFocus = [this, i] { LabBox_LostFocus(i); };
                          t.GotFocus = [this, i] { LabBox_GotFocus(i); };
                          t.Open = [this, i] { LabBox_Open(i); };
                          t.TextChange = [this, i] { LabBox_TextChange(i); };
                          bindMenus(*this, t);
                      }),
        On<TextField>("HVCbox",
                      [this](TextField& t) {
                          const int i = t.Index();
                          t.Open = [this, i] { HVCbox_Open(i); };
                          t.TextChange = [this, i] { HVCbox_TextChange(i); };
                          bindMenus(*this, t);
                          t.GotFocus = [this, i] { HVCbox_GotFocus(i); };
                          t.LostFocus = [this, i] { HVCbox_LostFocus(i); };
                      }),
        On<PopupMenu>("illuminSel",
                      [this](PopupMenu& p) {
                          p.Change = [this] { illuminSel_Change(); };
                          p.Open = [this] { illuminSel_Open(); };
                      }),
        On<UpDownArrows>("HVCarrows",
                         [this](UpDownArrows& a) {
                             const int i = a.Index();
                             a.Down = [this, i] { HVCarrows_Down(i); };
                             a.Up = [this, i] { HVCarrows_Up(i); };
                         }),
        On<UpDownArrows>("RGBArrows",
                         [this](UpDownArrows& a) {
                             const int i = a.Index();
                             a.Up = [this, i] { RGBArrows_Up(i); };
                             a.Down = [this, i] { RGBArrows_Down(i); };
                         }),
        On<PopupMenu>("HueMenu",
                      [this](PopupMenu& p) {
                          p.Change = [this] { HueMenu_Change(); };
                          p.Open = [this] { HueMenu_Open(); };
                      }),
        On<framework::CheckBox>("AutoInputBox",
                                [this](framework::CheckBox& b) {
                                    const int i = b.Index();
                                    b.Action = [this, i] { AutoInputBox_Action(i); };
                                }),
        On<framework::PushButton>("InsertButton",
                                  [this](framework::PushButton& b) {
                                      const int i = b.Index();
                                      b.Action = [this, i] { InsertButton_Action(i); };
                                  }),
    };
}

// The results: the output fields, the Munsell data, the differences, the
// units and the not-a-colour labels.
framework::form::Handlers Munsell::resultHandlers() {
    using framework::TextField;
    using framework::form::On;
    // A result field; the HVC results also lose their selection when left.
    const auto result = [this](bool deselects) {
        // One handler serves four sets of result fields, so the routines receive the field itself
        // rather than an index. Because t is already a reference to the control, capturing it by
        // reference stays valid as long as the control exists, not merely until this lambda
        // returns.
        return [this, deselects](TextField& t) {
            t.Open = [this, &t] { ResultBox_Open(t); };
            if (deselects)
                t.LostFocus = [this, &t] { ResultBox_LostFocus(t); };
            bindMenus(*this, t);
        };
    };
    return {
        On<TextField>("HVC1out", result(true)),
        On<TextField>("HVC2out", result(true)),
        On<TextField>("RGBout", result(false)),
        On<TextField>("LabOut", result(false)),
        {QStringLiteral("MunsellData"),
         [this](framework::ControlBase& c) {
             const int i = c.Index();
             bindMenus(*this, c);
             c.Open = [this, i] { MunsellData_Open(i); };
         }},
        {QStringLiteral("DeltaText"),
         [this](framework::ControlBase& c) {
             const int i = c.Index();
             c.Open = [this, i] { DeltaText_Open(i); };
             bindMenus(*this, c);
         }},
        On<framework::RadioButton>("UnitsButton",
                                   [this](framework::RadioButton& r) {
                                       const int i = r.Index();
                                       r.Action = [this, i] { UnitsButton_Action(i); };
                                       r.Open = [this, i] { UnitsButton_Open(i); };
                                   }),
        {QStringLiteral("NaC_label"),
         [this](framework::ControlBase& c) {
             const int i = c.Index();
             c.Open = [this, i] { NaC_label_Open(i); };
         }},
    };
}

// ---- buttons and the flag ------------------------------------------------------------

void Munsell::OK_Action() { Close(); }

void Munsell::Help_Action() { GV::OpenHelpManual(); }

// Sets the cursor directly, so next_flag_MouseExit has to put the arrow back when the pointer
// leaves; without it the hand would stay.
void Munsell::next_flag_MouseEnter() { platform::CursorApi::get().SetCursor(platform::CursorShape::Hand); }

void Munsell::next_flag_MouseExit() { platform::CursorApi::get().SetCursor(platform::CursorShape::Arrow); }

// ---- opening and moves -------------------------------------------------------------------

void Munsell::Event_Open() {
    // The order below matters: the profile is read before the help tags and the transforms are
    // taken from display, and both the transforms and the reordered tables are in place before the
    // first conversion runs.
    updateFlags();
    display.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height());
    setPatchHelpTags();
    ICCdisplayTransform_create();
    ::Munsell::Munsell_ReorderHVC(zones.tables);
    // From here on DisplayProfileChanged acts on moves; before this line it returns at once. The
    // profile and the transforms have been dealt with by now.
    opened_ = true;
    // The Munsell zone goes first because its driver can pass results to the inputs of the other
    // two zones, which then convert the new values. The difference comes last, once the three
    // zones are up to date.
    Munsell_HVC2Lab();
    RGBprime2HVC();
    Lab2HVC();
    Delta_Munsell();
    // Only a window that the preference does not list as opened is positioned here; the comparison
    // ignores case.
    if (!GV::PrefOpenedWindows.contains(QLatin1String("Munsell"), Qt::CaseInsensitive))
        shell::MainWindowHost::get().SetToolPosition(Row().className);
}

// A move may bring the window onto another monitor, so each one asks for the profile again;
// DisplayProfileChanged returns early when there is nothing to redo.
void Munsell::Event_Moved() { DisplayProfileChanged(); }

void Munsell::setPatchHelpTags() {
    const QString tag = display.HelpTag();
    PatchCanvas().SetHelpTag(tag);
    PatchCanvas1().SetHelpTag(tag);
    PatchCanvas2().SetHelpTag(tag);
    PatchCanvas3().SetHelpTag(tag);
}

void Munsell::ICCdisplayTransform_create() {
    display.BuildTransforms();
    const bool ready = display.HasTransforms();
    // zones receives pointers into display, not copies, so display has to outlive their use. The
    // two are set together or are both null, the latter when display holds no transforms after
    // building.
    zones.ICCdisplayTransform = ready ? &display.ICCdisplayTransform : nullptr;
    zones.ICCproofingTransform = ready ? &display.ICCproofingTransform : nullptr;
}

bool Munsell::DisplayProfileChanged() {
    // Moves while the window is still being built are its placing, not a
    // change of monitor; the opening reads the profile itself.
    if (!Constructed() || !opened_) return false;
    // False ends the call with nothing redone: no transforms, no conversions, no repaint. The
    // arguments are the native window handle and the window's position and size.
    if (!display.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height()))
        return false;
    // Tags and transforms are renewed first, then the conversions that depend on the transforms.
    // The measured patches lie outside the three zones and are redone by measuredColours. The
    // canvases are invalidated last, so that they paint the new colours.
    setPatchHelpTags();
    ICCdisplayTransform_create();
    Munsell_HVC2Lab();
    Lab2HVC();
    RGBprime2HVC();
    measuredColours();
    PatchCanvas().Invalidate();
    PatchCanvas1().Invalidate();
    PatchCanvas2().Invalidate();
    PatchCanvas3().Invalidate();
    return true;
}

// ---- swatches ----------------------------------------------------------------------------

void Munsell::paintZone(framework::Canvas& canvas, QPainter& g, int zone) const {
    // The three std::tie calls yield the same tuple type, which the conditional needs, and they
    // bind references, so no colour is copied. Any zone other than 1 or 2 falls through to the
    // values of zone 3.
    const auto& [colour, mark, markColour] =
        zone == 1   ? std::tie(zones.RGB_display1, zones.RGB_clip1, zones.RGB_clipColor1)
        : zone == 2 ? std::tie(zones.RGB_display2, zones.RGB_clip2, zones.RGB_clipColor2)
                    : std::tie(zones.RGB_display3, zones.RGB_clip3, zones.RGB_clipColor3);
    const int w = canvas.width(), h = canvas.height();
    g.fillRect(0, 0, w, h, shell::DisplayColours::Paint(colour));
    if (!mark.isEmpty()) {
        g.setFont(canvas.font());
        g.setPen(RgbColour(markColour));
        // The y value is the text's baseline: in a canvas 60 high the mark stands on 55, and it
        // begins 4 from the left edge.
        g.drawText(4, h - 5, mark);
    }
}

void Munsell::paintMeasured(framework::Canvas& canvas, QPainter& g) const {
    const int w = canvas.width(), h = canvas.height();
    const char* labels[] = {"M0", "M1", "M2"};
    g.setFont(canvas.font());
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        // This is a substring test on conditions that are run together: "M0M1M2" fills all three
        // patches with their colours, "M2" only the last. The others stay light grey.
        const bool measured = Munsell_MeasCond.contains(QLatin1String(labels[i]));
        // The patches are 101 wide on a step of 100, so each also covers the column where the next
        // begins, and the next then paints over it. Width and height are fixed here, not taken
        // from the canvas.
        g.fillRect(100 * i, 0, 101, 100, measured ? RGB_displayMx[k] : QColor(225, 225, 225));
        if (measured && !RGB_clipMx[k].isEmpty()) {
            g.setPen(RGB_clipColorMx[k]);
            g.drawText(100 * i + 4, 95, RGB_clipMx[k]);
        }
        // Short ticks mark the borders at x = 100 and x = 200, in the top and bottom quarters
        // only: with h = 100, q is 25 and the lines run from 0 to 25 and from 75 to 100. Each
        // takes the mark colour of the patch on its right and is drawn after that patch's fill,
        // which would otherwise cover it.
        if (i > 0) {
            g.setPen(RGB_clipColorMx[k]);
            const double q = h / 4.0;
            g.drawLine(QLineF(100 * i, 0, 100 * i, q));
            g.drawLine(QLineF(100 * i, h - q, 100 * i, h));
        }
    }
    // The frame comes last so that the patches do not cover it. The brush is cleared because
    // drawRect would fill the interior with it, and 1 is taken off each dimension since a
    // one-pixel outline reaches one pixel beyond the given size.
    g.setPen(QColor(0, 0, 0));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, w - 1, h - 1);
}

// ---- the instrument port ------------------------------------------------------------------

void Munsell::manageNextFlags(const QString& onOff) {
    // The words are matched exactly, case included, and any other text changes nothing. Hiding
    // also asks the whole window to repaint; showing does not.
    if (onOff == QLatin1String("On")) {
        next_flag().SetVisible(true);
    } else if (onOff == QLatin1String("Off")) {
        next_flag().SetVisible(false);
        Self()->update();
    }
}

void Munsell::updateFlags() {
    // Codes of instruments for which measuring is switched off here. The comparison is exact in
    // case and spaces, so a code must be listed just as InstrumentNameInternal holds it.
    static const char* const noMeasure[] = {"DorAveDisplay", "DorAveDisplay2", "i1Display Pro", "Spyder5", "SpyderX",
                                            ""};
    const QString& code = GV::InstrumentNameInternal;
    for (const char* n : noMeasure)
        if (code == QLatin1String(n)) {
            // Only this branch touches the flag: for other instruments the buttons are enabled but
            // the flag stays as it was, and manageNextFlags can show it.
            next_flag().SetVisible(false);
            Calibrate().SetEnabled(false);
            MunsellGet().SetEnabled(false);
            return;
        }
    Calibrate().SetEnabled(true);
    MunsellGet().SetEnabled(true);
}

void Munsell::pressMeasureButton(const QString& button, int) {
    // Goes through the button instead of calling MunsellGet_Action directly; any other button name
    // is ignored.
    if (button == QLatin1String("MunsellGet")) MunsellGet().Push();
}

}  // namespace tools
