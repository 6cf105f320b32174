// The custom RGB space dialog as a window: its events, the diagrams' canvases
// and the opener.

#include "tools/custom_space/space_define.h"

#include "colour/text_format.h"
#include "framework/instance.h"
#include "framework/named_colours.h"
#include "framework/timer.h"
#include "shell/main_window_host.h"

#include <QPainter>
#include <QPointer>

namespace tools {

using namespace framework;
namespace GV = GlobalVariables;

namespace {

using namespace framework::colours;

}  // namespace

// The release sits in the close event and not in Cancel_Action, which only calls Close. It is the
// counterpart of the installEntry call at the start of Event_Open.
void SpaceDefine::Event_Close() { releaseEntry(); }

// Builds the table that ties a control's name to a function that hangs this dialog's methods on
// it. The lambdas stored in the controls capture the dialog's address, so they must not run once
// the dialog is gone.
framework::form::Handlers SpaceDefine::handlers() {
    return {
        {QStringLiteral("OK"),
         [this](ControlBase& c) {
             // The cast is unchecked: the name in an entry must belong to a control of exactly
             // this kind, or the assignment writes into the wrong object. Open, GotFocus,
             // LostFocus and KeyDown are set through ControlBase and need no cast.
             static_cast<PushButton&>(c).Action = [this] { OK_Action(); };
         }},
        {QStringLiteral("Export"),
         [this](ControlBase& c) {
             static_cast<PushButton&>(c).Action = [this] { Export_Action(); };
         }},
        {QStringLiteral("SaveProfileButton"),
         [this](ControlBase& c) {
             static_cast<PushButton&>(c).Action = [this] { SaveProfileButton_Action(); };
         }},
        {QStringLiteral("Cancel"),
         [this](ControlBase& c) {
             static_cast<PushButton&>(c).Action = [this] { Cancel_Action(); };
         }},
        {QStringLiteral("Revert"),
         [this](ControlBase& c) {
             static_cast<PushButton&>(c).Action = [this] { Revert_Action(); };
         }},
        {QStringLiteral("TemplateSel"),
         [this](ControlBase& c) {
             c.Open = [this] { TemplateSel_Open(); };
             static_cast<PopupMenu&>(c).Change = [this] { TemplateSel_Change(); };
         }},
        {QStringLiteral("TabPanel1"),
         [this](ControlBase& c) {
             static_cast<TabPanel&>(c).Change = [this] { TabPanel1_Change(); };
         }},
        {QStringLiteral("CIE"),
         [this](ControlBase& c) {
             c.Open = [this] { CIE_Open(); };
             // The rectangle to be repainted is dropped, because CIE_Paint redraws the whole
             // picture each time.
             static_cast<Canvas&>(c).Paint = [this](QPainter& g, const QRect&) { CIE_Paint(g); };
         }},
        {QStringLiteral("gammaWin"),
         [this](ControlBase& c) {
             c.Open = [this] { gammaWin_Open(); };
             static_cast<Canvas&>(c).Paint = [this](QPainter& g, const QRect&) { gammaWin_Paint(g); };
         }},
        {QStringLiteral("gammaDisplay"),
         [this](ControlBase& c) {
             c.Open = [this] { gammaDisplay_Open(); };
             static_cast<PopupMenu&>(c).Change = [this] { gammaDisplay_Change(); };
         }},
        {QStringLiteral("spaceName"),
         [this](ControlBase& c) {
             c.GotFocus = [this] { spaceName_GotFocus(); };
             c.LostFocus = [this] { spaceName_LostFocus(); };
         }},
        {QStringLiteral("spaceSel"),
         [this](ControlBase& c) {
             static_cast<PopupMenu&>(c).Change = [this] { spaceSel_Change(); };
             c.Open = [this] { spaceSel_Open(); };
         }},
        {QStringLiteral("illuminSel"),
         [this](ControlBase& c) {
             static_cast<PopupMenu&>(c).Change = [this] { illuminSel_Change(); };
             c.Open = [this] { illuminSel_Open(); };
         }},
        {QStringLiteral("primariesSel"),
         [this](ControlBase& c) {
             static_cast<PopupMenu&>(c).Change = [this] { primariesSel_Change(); };
             c.Open = [this] { primariesSel_Open(); };
         }},
        {QStringLiteral("gammaSel"),
         [this](ControlBase& c) {
             static_cast<PopupMenu&>(c).Change = [this] { gammaSel_Change(); };
             c.Open = [this] { gammaSel_Open(); };
         }},
        {QStringLiteral("illuminDesc"),
         [this](ControlBase& c) {
             // One entry serves a whole control array. The index is read while the control is
             // being bound and captured by value, since neither the local nor the reference c may
             // be used when the event fires later.
             const int index = c.Index();
             c.GotFocus = [this, index] { illuminDesc_GotFocus(index); };
             c.LostFocus = [this, index] { illuminDesc_LostFocus(index); };
         }},
        {QStringLiteral("illuminInfo"),
         [this](ControlBase& c) {
             const int index = c.Index();
             c.GotFocus = [this, index] { illuminInfo_GotFocus(index); };
             c.LostFocus = [this, index] { illuminInfo_LostFocus(index); };
             // Unlike the focus handlers, this one hands the method's answer back to the control,
             // so the return must stay.
             c.KeyDown = [this, index](const QString& key) { return illuminInfo_KeyDown(index, key); };
             static_cast<TextField&>(c).TextChange = [this, index] { illuminInfo_TextChange(index); };
         }},
        {QStringLiteral("PushButton1"),
         [this](ControlBase& c) {
             static_cast<PushButton&>(c).Action = [this] { PushButton1_Action(); };
         }},
        {QStringLiteral("primaryInfo"),
         [this](ControlBase& c) {
             const int index = c.Index();
             c.GotFocus = [this, index] { primaryInfo_GotFocus(index); };
             c.LostFocus = [this, index] { primaryInfo_LostFocus(index); };
             static_cast<TextField&>(c).TextChange = [this, index] { primaryInfo_TextChange(index); };
             c.KeyDown = [this, index](const QString& key) { return primaryInfo_KeyDown(index, key); };
         }},
        {QStringLiteral("gammaInfo"),
         [this](ControlBase& c) {
             const int index = c.Index();
             c.GotFocus = [this, index] { gammaInfo_GotFocus(index); };
             c.LostFocus = [this, index] { gammaInfo_LostFocus(index); };
             c.KeyDown = [this, index](const QString& key) { return gammaInfo_KeyDown(index, key); };
             static_cast<TextField&>(c).TextChange = [this, index] { gammaInfo_TextChange(index); };
         }},
        {QStringLiteral("gammaSimpleInv"),
         [this](ControlBase& c) {
             c.GotFocus = [this] { gammaSimpleInv_GotFocus(); };
             c.LostFocus = [this] { gammaSimpleInv_LostFocus(); };
             static_cast<TextField&>(c).TextChange = [this] { gammaSimpleInv_TextChange(); };
             c.KeyDown = [this](const QString& key) { return gammaSimpleInv_KeyDown(key); };
         }},
    };
}

// ---- window events -----------------------------------------------------------

void SpaceDefine::Event_Open() {
    installEntry();
    // The fields the user types into white, the computed ones light grey.
    for (int i = 0; i <= 2; ++i)
        illuminInfo(i).SetBackColor(kWhite);
    // Overrides the white the loop has just given element 2. Elements 0 and 1 are the typed pair
    // that Scene reads as the white point.
    illuminInfo(2).SetBackColor(kFieldGrey);
    for (int i = 0; i <= 8; ++i)
        primaryInfo(i).SetBackColor(kWhite);
    // The nine fields are three triples, one for each primary: 0 and 1 are typed and 2 is
    // computed, then 3, 4 and 5, then 6, 7 and 8. The last of each triple turns grey again after
    // the loop.
    for (int i : {2, 5, 8})
        primaryInfo(i).SetBackColor(kFieldGrey);
    for (int i = 0; i <= 3; ++i)
        gammaInfo(i).SetBackColor(kWhite);
    gammaSimple().SetBackColor(kFieldGrey);
    gammaSimpleInv().SetBackColor(kWhite);
}

// Applied is not called here, so cancelling does not by itself make ShowSpaceDefine return true.
void SpaceDefine::Cancel_Action() { Close(); }

// Messages should go through here, not straight to the label: the handler table has no entry for
// Message, so the centring has to be called by hand after the text is set.
void SpaceDefine::SetMessage(const QString& text) {
    Message().SetText(text);
    Message_TextChange();
}

void SpaceDefine::Message_TextChange() { Message().SetAlignment(TextAlign::Center); }

void SpaceDefine::TabPanel1_Change() {
    // A value field being edited loses the focus, so its leave check runs.
    if (QWidget* focused = Self()->focusWidget())
        focused->clearFocus();
}

// CIE_Paint passes this geometry to the drawing, so it has to be set before the canvas first
// paints.
void SpaceDefine::CIE_Open() { cie = custom_space::CieGeometry::Designed(); }

void SpaceDefine::gammaWin_Open() { gam = custom_space::GammaGeometry::Designed(); }

void SpaceDefine::gammaDisplay_Open() { gammaDisplay().SetListIndex(0); }

// The new row is not passed along; the repaint finds it because Scene reads the list afresh.
void SpaceDefine::gammaDisplay_Change() { gammaWin().Refresh(); }

// Gathers what both diagrams draw from the controls as they stand at that moment, so text still
// being edited shows in the next paint. The templates are passed by address, so the scene is meant
// for immediate use while the tables stay in place.
custom_space::DiagramScene SpaceDefine::Scene() const {
    custom_space::DiagramScene s;
    s.templates = &tables;
    s.templateRow = TemplateSel().ListIndex();
    s.gammaDisplay = gammaDisplay().ListIndex();
    for (int j = 0; j < 3; ++j) {
        // For j = 1 this reads fields 3 and 4; the computed field 5 is left out.
        s.primaries[j][0] = text::CDbl(primaryInfo(3 * j).Text());
        s.primaries[j][1] = text::CDbl(primaryInfo(3 * j + 1).Text());
    }
    s.white[0] = text::CDbl(illuminInfo(0).Text());
    s.white[1] = text::CDbl(illuminInfo(1).Text());
    // The values are matched by position: the four typed gamma fields in order, then the computed
    // gammaSimple as the fifth. gammaSimpleInv does not enter the scene.
    s.current = {text::CDbl(gammaInfo(0).Text()), text::CDbl(gammaInfo(1).Text()), text::CDbl(gammaInfo(2).Text()),
                 text::CDbl(gammaInfo(3).Text()), text::CDbl(gammaSimple().Text())};
    s.graphicData = GV::graphicData;
    return s;
}

void SpaceDefine::CIE_Paint(QPainter& g) {
    // Both canvases raise this same counter, so it holds the sum of their paints.
    ++paints_;
    Canvas& canvas = CIE();
    // The previous picture is released; the new one is drawn whole.
    CIEpict_ = std::make_unique<QImage>(custom_space::PaintCIE(canvas.width(), canvas.height(), cie, Scene()));
    // The picture was made at the canvas's present size, so it is drawn from the corner without
    // scaling.
    g.drawImage(0, 0, *CIEpict_);
}

void SpaceDefine::gammaWin_Paint(QPainter& g) {
    ++paints_;
    Canvas& canvas = gammaWin();
    // The new image is complete before the assignment frees the old one, so two exist for a
    // moment. The member keeps the latest picture after the paint ends.
    GammaPict_ = std::make_unique<QImage>(custom_space::PaintGamma(canvas.width(), canvas.height(), gam, Scene()));
    g.drawImage(0, 0, *GammaPict_);
}

// ---- opener --------------------------------------------------------------------

bool ShowSpaceDefine() {
    // The instrument-key poll rests while the dialog is open and gets back
    // the mode it had; the dialog's close leaves it to this guard.
    TimerPause pause(shell::MainWindowHost::get().TimerTools());
    SpaceDefine& dialog = Instance<SpaceDefine>();
    // Taken before the dialog runs, because the reference alone cannot tell whether the dialog
    // still exists afterwards. The QPointer turns null by itself when the window is deleted.
    const QPointer<QWidget> window(dialog.Self());
    bool applied = false;
    // The lambda holds a reference to a local of this function, so it must not be callable after
    // the return. That is why it is cleared below when the window survives.
    dialog.Applied = [&applied] { applied = true; };
    dialog.ShowModal();
    // A dialog still there (its deletion comes later) tells this opener no more.
    if (window)
        dialog.Applied = nullptr;
    // True only if Applied ran before the modal call came back; every other way out leaves the
    // initial false.
    return applied;
}

}  // namespace tools
