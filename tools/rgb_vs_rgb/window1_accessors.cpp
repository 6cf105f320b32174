// The window's control accessors and its handler table: the events of each
// control bound to its handlers.

#include "tools/rgb_vs_rgb/window1.h"

#include "framework/exception_guard.h"

#include <QPainter>


namespace tools {

// Reaches the window's controls by name and ties their events to Window1's methods. The accessors
// look a control up by a name string, plus an index where it belongs to a set, and hand back a
// typed reference; the measuring task and the timer are fetched in their own ways. handlers()
// joins the lists made by windowHandlers(), space1Handlers(), space2Handlers() and deckHandlers(),
// the last called once per side. An entry pairs a name with a binder, which fills the control's
// event slots with lambdas that call back into this window. Accessor and table must therefore
// spell a name alike.
framework::Canvas& Window1::w2() const { return Ctl<framework::Canvas>(QStringLiteral("w2")); }

framework::BevelButton& Window1::ModeButton() const { return Ctl<framework::BevelButton>(QStringLiteral("ModeButton")); }

// For a control set, the name alone is not enough: the string names the whole set and the index
// picks the member. The handler table needs just one entry for the set, because its binder asks
// the control it is given for its own index.
framework::BevelButton& Window1::ModeButtonLR(int index) const {
    return Ctl<framework::BevelButton>(QStringLiteral("ModeButtonLR"), index);
}

framework::BevelButton& Window1::SpaceTab1() const { return Ctl<framework::BevelButton>(QStringLiteral("SpaceTab1")); }

framework::BevelButton& Window1::SpaceTab2() const { return Ctl<framework::BevelButton>(QStringLiteral("SpaceTab2")); }

framework::PagePanel& Window1::SpacePanel1() const { return Ctl<framework::PagePanel>(QStringLiteral("SpacePanel1")); }

framework::ScrollBar& Window1::YscrollSp1() const { return Ctl<framework::ScrollBar>(QStringLiteral("YscrollSp1")); }

framework::ScrollBar& Window1::RGBscrollSp1(int index) const {
    return Ctl<framework::ScrollBar>(QStringLiteral("RGBscrollSp1"), index);
}

framework::TextField& Window1::RGBboxSp1(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("RGBboxSp1"), index);
}

framework::TextField& Window1::XYZsp1box(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("XYZsp1box"), index);
}

// LabBox carries no side in its name, yet space1Handlers() binds it with the left colour space. It
// is distinct from D1LabBox and D2LabBox, the deck boxes, whose handlers come from deckHandlers().
// Keep the three strings apart when searching or renaming.
framework::TextField& Window1::LabBox(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("LabBox"), index);
}

framework::PopupMenu& Window1::Sp1XYZlist() const { return Ctl<framework::PopupMenu>(QStringLiteral("Sp1XYZlist")); }

framework::PopupMenu& Window1::Sp1LabList() const { return Ctl<framework::PopupMenu>(QStringLiteral("Sp1LabList")); }

framework::CheckBox& Window1::Sp1D50() const { return Ctl<framework::CheckBox>(QStringLiteral("Sp1D50")); }

framework::CheckBox& Window1::Sp1LabIn() const { return Ctl<framework::CheckBox>(QStringLiteral("Sp1LabIn")); }

framework::RectangleShape& Window1::Sp1ListBack() const { return Ctl<framework::RectangleShape>(QStringLiteral("Sp1ListBack")); }

framework::PopupMenu& Window1::Sp1SpaceList() const { return Ctl<framework::PopupMenu>(QStringLiteral("Sp1SpaceList")); }

framework::Label& Window1::Sp1IllumBox() const { return Ctl<framework::Label>(QStringLiteral("Sp1IllumBox")); }

framework::Label& Window1::RGBlabelsSp1(int index) const {
    return Ctl<framework::Label>(QStringLiteral("RGBlabelsSp1"), index);
}

// Unlike its neighbours, this set has no counterpart among the right side's accessors. Its Open
// event is bound once, in space1Handlers(), for whatever index the member has.
framework::Label& Window1::SpClipDisplay(int index) const {
    return Ctl<framework::Label>(QStringLiteral("SpClipDisplay"), index);
}

framework::Label& Window1::RGBtitleSp1() const { return Ctl<framework::Label>(QStringLiteral("RGBtitleSp1")); }

framework::BevelButton& Window1::GoButtonSp1() const { return Ctl<framework::BevelButton>(QStringLiteral("GoButtonSp1")); }

framework::Line& Window1::Sp1GoLine(int index) const {
    return Ctl<framework::Line>(QStringLiteral("Sp1GoLine"), index);
}

// The left deck's names begin with "D1". They are written out whole here, while deckHandlers()
// builds them from a prefix and a suffix: for side 0, "D1" and "deckList" give "D1deckList". A
// search for the full name finds this accessor but not its binding, so a rename has to change both
// places.
framework::PopupMenu& Window1::D1deckList(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D1deckList"), index);
}

framework::TextField& Window1::D1XYZbox(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("D1XYZbox"), index);
}

framework::TextField& Window1::D1LabBox(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("D1LabBox"), index);
}

framework::PopupMenu& Window1::D1XYZlist(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D1XYZlist"), index);
}

framework::PopupMenu& Window1::D1LabList(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D1LabList"), index);
}

framework::CheckBox& Window1::D1D50(int index) const {
    return Ctl<framework::CheckBox>(QStringLiteral("D1D50"), index);
}

framework::PopupMenu& Window1::D1illumList(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D1illumList"), index);
}

framework::Label& Window1::D1illumLabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("D1illumLabel"), index);
}

framework::TextField& Window1::D1chipName(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("D1chipName"), index);
}

framework::Label& Window1::D1chipLabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("D1chipLabel"), index);
}

framework::Canvas& Window1::D1deckStrip(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("D1deckStrip"), index);
}

framework::UpDownArrows& Window1::D1deckArrows(int index) const {
    return Ctl<framework::UpDownArrows>(QStringLiteral("D1deckArrows"), index);
}

framework::RadioButton& Window1::D1deckView(int index) const {
    return Ctl<framework::RadioButton>(QStringLiteral("D1deckView"), index);
}

framework::Label& Window1::D1PadText(int index) const {
    return Ctl<framework::Label>(QStringLiteral("D1PadText"), index);
}

framework::Label& Window1::i1_LumCCT(int index) const {
    return Ctl<framework::Label>(QStringLiteral("i1_LumCCT"), index);
}

// RGBsampleGroup, RGBlabel and RGB_i1getText have accessors but no entry in the handler tables
// below. Other code reads or changes them through these references; no event of theirs is bound
// here.
framework::GroupBox& Window1::RGBsampleGroup(int index) const {
    return Ctl<framework::GroupBox>(QStringLiteral("RGBsampleGroup"), index);
}

framework::PopupMenu& Window1::RGB_modeSel(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("RGB_modeSel"), index);
}

framework::Label& Window1::RGBlabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("RGBlabel"), index);
}

framework::RadioButton& Window1::MeasCondButtonSp1(int index) const {
    return Ctl<framework::RadioButton>(QStringLiteral("MeasCondButtonSp1"), index);
}

framework::PushButton& Window1::Calibrate(int index) const {
    return Ctl<framework::PushButton>(QStringLiteral("Calibrate"), index);
}

framework::PushButton& Window1::RGB_get(int index) const {
    return Ctl<framework::PushButton>(QStringLiteral("RGB_get"), index);
}

framework::Label& Window1::RGB_i1getText(int index) const {
    return Ctl<framework::Label>(QStringLiteral("RGB_i1getText"), index);
}

framework::Oval& Window1::nextRGB_flag(int index) const {
    return Ctl<framework::Oval>(QStringLiteral("nextRGB_flag"), index);
}

framework::Canvas& Window1::D1PadCan(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("D1PadCan"), index);
}

framework::Canvas& Window1::D1PatchCan(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("D1PatchCan"), index);
}

framework::RectangleShape& Window1::MouseGroup() const { return Ctl<framework::RectangleShape>(QStringLiteral("MouseGroup")); }

framework::RadioButton& Window1::Sp1RadioButton() const { return Ctl<framework::RadioButton>(QStringLiteral("Sp1RadioButton")); }

framework::RadioButton& Window1::Sp2RadioButton() const { return Ctl<framework::RadioButton>(QStringLiteral("Sp2RadioButton")); }

framework::Label& Window1::MouseINtext() const { return Ctl<framework::Label>(QStringLiteral("MouseINtext")); }

framework::RectangleShape& Window1::DeltaGroup() const { return Ctl<framework::RectangleShape>(QStringLiteral("DeltaGroup")); }

framework::BevelButton& Window1::DeltaElistBox2() const { return Ctl<framework::BevelButton>(QStringLiteral("DeltaElistBox2")); }

framework::TextField& Window1::DeltaBox(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("DeltaBox"), index);
}

framework::Label& Window1::DeltaText(int index) const {
    return Ctl<framework::Label>(QStringLiteral("DeltaText"), index);
}

framework::PagePanel& Window1::SpacePanel2() const { return Ctl<framework::PagePanel>(QStringLiteral("SpacePanel2")); }

framework::ScrollBar& Window1::YscrollSp2() const { return Ctl<framework::ScrollBar>(QStringLiteral("YscrollSp2")); }

framework::ScrollBar& Window1::RGBscrollSp2(int index) const {
    return Ctl<framework::ScrollBar>(QStringLiteral("RGBscrollSp2"), index);
}

framework::TextField& Window1::RGBboxSp2(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("RGBboxSp2"), index);
}

framework::TextField& Window1::XYZsp2box(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("XYZsp2box"), index);
}

framework::PopupMenu& Window1::Sp2XYZlist() const { return Ctl<framework::PopupMenu>(QStringLiteral("Sp2XYZlist")); }

framework::PopupMenu& Window1::Sp2LabList() const { return Ctl<framework::PopupMenu>(QStringLiteral("Sp2LabList")); }

framework::CheckBox& Window1::Sp2D50() const { return Ctl<framework::CheckBox>(QStringLiteral("Sp2D50")); }

framework::CheckBox& Window1::Sp2LabIn() const { return Ctl<framework::CheckBox>(QStringLiteral("Sp2LabIn")); }

framework::RectangleShape& Window1::Sp2ListBack() const { return Ctl<framework::RectangleShape>(QStringLiteral("Sp2ListBack")); }

framework::PopupMenu& Window1::Sp2SpaceList() const { return Ctl<framework::PopupMenu>(QStringLiteral("Sp2SpaceList")); }

framework::Label& Window1::Sp2IllumBox() const { return Ctl<framework::Label>(QStringLiteral("Sp2IllumBox")); }

framework::Label& Window1::RGBlabelsSp2(int index) const {
    return Ctl<framework::Label>(QStringLiteral("RGBlabelsSp2"), index);
}

framework::Label& Window1::RGBtitleSp2() const { return Ctl<framework::Label>(QStringLiteral("RGBtitleSp2")); }

framework::BevelButton& Window1::GoButtonSp2() const { return Ctl<framework::BevelButton>(QStringLiteral("GoButtonSp2")); }

framework::Line& Window1::Sp2GoLine(int index) const {
    return Ctl<framework::Line>(QStringLiteral("Sp2GoLine"), index);
}

// The right deck repeats the left deck's accessors with the prefix "D2". The accessors are
// separate per side, but the event handlers are shared and are told the side as a number, so
// shared deck code has to choose between the D1 and D2 accessor itself.
framework::PopupMenu& Window1::D2deckList(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D2deckList"), index);
}

framework::TextField& Window1::D2XYZbox(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("D2XYZbox"), index);
}

framework::TextField& Window1::D2LabBox(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("D2LabBox"), index);
}

framework::PopupMenu& Window1::D2XYZlist(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D2XYZlist"), index);
}

framework::PopupMenu& Window1::D2LabList(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D2LabList"), index);
}

framework::CheckBox& Window1::D2D50(int index) const {
    return Ctl<framework::CheckBox>(QStringLiteral("D2D50"), index);
}

framework::PopupMenu& Window1::D2illumList(int index) const {
    return Ctl<framework::PopupMenu>(QStringLiteral("D2illumList"), index);
}

framework::Label& Window1::D2illumLabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("D2illumLabel"), index);
}

framework::TextField& Window1::D2chipName(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("D2chipName"), index);
}

framework::Label& Window1::D2chipLabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("D2chipLabel"), index);
}

framework::Canvas& Window1::D2deckStrip(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("D2deckStrip"), index);
}

framework::UpDownArrows& Window1::D2deckArrows(int index) const {
    return Ctl<framework::UpDownArrows>(QStringLiteral("D2deckArrows"), index);
}

framework::RadioButton& Window1::D2deckView(int index) const {
    return Ctl<framework::RadioButton>(QStringLiteral("D2deckView"), index);
}

framework::Label& Window1::D2PadText(int index) const {
    return Ctl<framework::Label>(QStringLiteral("D2PadText"), index);
}

framework::RadioButton& Window1::MeasCondButtonSp2(int index) const {
    return Ctl<framework::RadioButton>(QStringLiteral("MeasCondButtonSp2"), index);
}

framework::Canvas& Window1::D2PadCan(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("D2PadCan"), index);
}

framework::Canvas& Window1::D2PatchCan(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("D2PatchCan"), index);
}

framework::Canvas& Window1::LoremCan(int index) const {
    return Ctl<framework::Canvas>(QStringLiteral("LoremCan"), index);
}

// The task is held in a member of the window and is not found by name as the controls are. The
// caller gets a reference and no ownership, and although the method is const the task it returns
// can be changed.
shell::Task& Window1::MeasureThread() const {
    // The member is tested before it is dereferenced, so a call made while no task is set ends in
    // a NilObjectError that names the missing object, and not in undefined behaviour. Callers that
    // may run at such a time must be ready for the exception.
    if (!measureThread_)
        throw framework::NilObjectError(QStringLiteral("There is no control MeasureThread."));
    // Reached only when the member is set. The reference is good only as long as the window keeps
    // this same task, so it should be fetched again and not stored across a point where the task
    // may be replaced.
    return *measureThread_;
}

framework::Canvas& Window1::w3() const { return Ctl<framework::Canvas>(QStringLiteral("w3")); }

framework::Canvas& Window1::Canvas1() const { return Ctl<framework::Canvas>(QStringLiteral("Canvas1")); }

framework::Canvas& Window1::Canvas2() const { return Ctl<framework::Canvas>(QStringLiteral("Canvas2")); }

// The timer goes through GetTimer and not through Ctl, the lookup used for the visible controls.
// It has no entry in the handler tables here either.
framework::Timer& Window1::RefreshTimer() const { return GetTimer(QStringLiteral("RefreshTimer")); }

// The handlers of each control, by name (a control set's handlers get the
// member's index), in the window's five parts.
framework::form::Handlers Window1::handlers() {
    // Starts from the window-wide list and appends the others to it, which leaves the four builder
    // methods independent of one another. Building the list calls none of the event handlers; it
    // only creates the lambdas that will call them.
    framework::form::Handlers all = windowHandlers();
    // The parts are appended in the order left space, left deck, right space, right deck. With 18
    // entries already in the list, adding 21, 16, 19 and 16 brings it to 39, 55, 74 and 90. No
    // control name occurs in two parts, so the table holds a single entry per name; a new binding
    // for a known control belongs inside its existing entry. The parts sit in an initializer list,
    // whose elements are const, so their entries are copied and not moved.
    for (const framework::form::Handlers& part : {space1Handlers(), deckHandlers(0), space2Handlers(), deckHandlers(1)})
        all.insert(all.end(), part.begin(), part.end());
    // The returned lambdas hold a plain pointer to this window and do nothing to keep it alive.
    // The window must therefore exist for as long as a control can still raise an event through
    // them.
    return all;
}

// The diagram, the mode buttons, the measurement, the pointer and difference
// read-outs, the sample text and the two bottom canvases.
framework::form::Handlers Window1::windowHandlers() {
    using framework::form::On;
    // Here, and in the two space builders, the type given to On must match the binder's parameter,
    // since the binder assigns event slots of that control type. The name is a plain string that
    // the compiler cannot check, so a misspelling shows up only at run time.
    return {
        On<framework::Canvas>("w2", [this](framework::Canvas& c) {
            // The handler's result is passed back to the canvas, so the return must stay:
            // MouseDown has an answer to give, while MouseMove, MouseExit and MouseUp below give
            // none.
            c.MouseDown = [this](int x, int y) { return w2_MouseDown(x, y); };
            c.Open = [this]() { w2_Open(); };
            // The painter and the area are passed by reference and are meant for use during this
            // call only. A handler that wants to draw later has to wait for its next Paint and
            // must not keep either of them.
            c.Paint = [this](QPainter& g, const QRect& area) { w2_Paint(g, area); };
            // The base item comes in as a non-const reference, so the handler can add entries to
            // the very menu that the framework passed in. The coordinates are those the event
            // supplied, forwarded unchanged, and the result goes back to the caller.
            c.ConstructContextualMenu = [this](framework::MenuItem& base, int x, int y) { return w2_ConstructContextualMenu(base, x, y); };
            c.MouseMove = [this](int x, int y) { w2_MouseMove(x, y); };
            c.MouseExit = [this]() { w2_MouseExit(); };
            c.MouseUp = [this](int x, int y) { w2_MouseUp(x, y); };
        }),
        On<framework::BevelButton>("ModeButton", [this](framework::BevelButton& c) {
            c.Open = [this]() { ModeButton_Open(); };
            c.Action = [this]() { ModeButton_Action(); };
        }),
        On<framework::BevelButton>("ModeButtonLR", [this](framework::BevelButton& c) {
            // The index is read once, when the control is bound, and copied into both lambdas.
            // They run long after the binder has returned, so they must capture the number and not
            // a reference to this local. For the member with index 1, i is 1 and a click calls
            // ModeButtonLR_Action(1). An index changed after binding would not be noticed.
            const int i = c.Index();
            c.Open = [this, i]() { ModeButtonLR_Open(i); };
            c.Action = [this, i]() { ModeButtonLR_Action(i); };
        }),
        On<framework::Label>("i1_LumCCT", [this](framework::Label& c) {
            const int i = c.Index();
            c.Open = [this, i]() { i1_LumCCT_Open(i); };
        }),
        On<framework::PopupMenu>("RGB_modeSel", [this](framework::PopupMenu& c) {
            // Open and Change share the one index, so what is set up for a menu at opening and
            // what reacts to a choice later refer to the same member of the set.
            const int i = c.Index();
            c.Open = [this, i]() { RGB_modeSel_Open(i); };
            c.Change = [this, i]() { RGB_modeSel_Change(i); };
        }),
        On<framework::PushButton>("Calibrate", [this](framework::PushButton& c) {
            // Only Action is bound, so nothing in this table prepares the button at opening. The
            // same holds for RGB_get below.
            const int i = c.Index();
            c.Action = [this, i]() { Calibrate_Action(i); };
        }),
        On<framework::PushButton>("RGB_get", [this](framework::PushButton& c) {
            const int i = c.Index();
            c.Action = [this, i]() { RGB_get_Action(i); };
        }),
        On<framework::Oval>("nextRGB_flag", [this](framework::Oval& c) {
            const int i = c.Index();
            // The member's index goes first and the event's own arguments follow. A press at x 10,
            // y 5 on member 2 calls nextRGB_flag_MouseDown(2, 10, 5). All three are int, so the
            // compiler would accept them in a wrong order without a word.
            c.MouseDown = [this, i](int x, int y) { return nextRGB_flag_MouseDown(i, x, y); };
            c.MouseUp = [this, i](int x, int y) { nextRGB_flag_MouseUp(i, x, y); };
            // MouseExit and MouseEnter carry no position, so the handlers learn just which flag
            // the pointer left or entered. Leaving while the button is held is a separate event
            // from MouseUp, and the two have separate handlers.
            c.MouseExit = [this, i]() { nextRGB_flag_MouseExit(i); };
            c.MouseEnter = [this, i]() { nextRGB_flag_MouseEnter(i); };
        }),
        On<framework::RectangleShape>("MouseGroup", [this](framework::RectangleShape& c) {
            c.Open = [this]() { MouseGroup_Open(); };
        }),
        On<framework::Label>("MouseINtext", [this](framework::Label& c) {
            c.Open = [this]() { MouseINtext_Open(); };
        }),
        On<framework::RectangleShape>("DeltaGroup", [this](framework::RectangleShape& c) {
            c.Open = [this]() { DeltaGroup_Open(); };
        }),
        On<framework::BevelButton>("DeltaElistBox2", [this](framework::BevelButton& c) {
            // Each event has its own slot, so the order in which a binder fills them has no
            // effect. That is why Action may stand before Open here and after it elsewhere.
            c.Action = [this]() { DeltaElistBox2_Action(); };
            c.Open = [this]() { DeltaElistBox2_Open(); };
        }),
        On<framework::TextField>("DeltaBox", [this](framework::TextField& c) {
            const int i = c.Index();
            c.Open = [this, i]() { DeltaBox_Open(i); };
            // The menu takes two steps: this event lets the handler fill the menu, and
            // ContextualMenuAction below reports the item that was picked. Both get the same
            // index, so a choice is applied to the box whose menu was built.
            c.ConstructContextualMenu = [this, i](framework::MenuItem& base, int x, int y) { return DeltaBox_ConstructContextualMenu(i, base, x, y); };
            // The chosen item arrives as a const reference: it can be read to find out what was
            // picked but not altered. The handler's result is returned to the framework, as in the
            // other menu events.
            c.ContextualMenuAction = [this, i](const framework::MenuItem& item) { return DeltaBox_ContextualMenuAction(i, item); };
        }),
        On<framework::Label>("DeltaText", [this](framework::Label& c) {
            const int i = c.Index();
            c.Open = [this, i]() { DeltaText_Open(i); };
        }),
        On<framework::Canvas>("LoremCan", [this](framework::Canvas& c) {
            const int i = c.Index();
            // The index comes before the painter here too, so one paint method can serve the whole
            // set and tell its members apart by the number.
            c.Paint = [this, i](QPainter& g, const QRect& area) { LoremCan_Paint(i, g, area); };
            c.ConstructContextualMenu = [this, i](framework::MenuItem& base, int x, int y) { return LoremCan_ConstructContextualMenu(i, base, x, y); };
            c.ContextualMenuAction = [this, i](const framework::MenuItem& item) { return LoremCan_ContextualMenuAction(i, item); };
        }),
        On<framework::Canvas>("w3", [this](framework::Canvas& c) {
            // w3 is a single canvas and not a set, so the lambdas capture only the window and no
            // index is passed on.
            c.Paint = [this](QPainter& g, const QRect& area) { w3_Paint(g, area); };
            c.Open = [this]() { w3_Open(); };
        }),
        On<framework::Canvas>("Canvas1", [this](framework::Canvas& c) {
            c.Paint = [this](QPainter& g, const QRect& area) { Canvas1_Paint(g, area); };
            c.Open = [this]() { Canvas1_Open(); };
            c.MouseUp = [this](int x, int y) { Canvas1_MouseUp(x, y); };
            // Press and release are bound to separate methods and only the press returns a value.
            // Anything the release needs to know about the press must be kept in the window, as
            // the lambdas carry nothing from one event to the other.
            c.MouseDown = [this](int x, int y) { return Canvas1_MouseDown(x, y); };
            c.ConstructContextualMenu = [this](framework::MenuItem& base, int x, int y) { return Canvas1_ConstructContextualMenu(base, x, y); };
        }),
        On<framework::Canvas>("Canvas2", [this](framework::Canvas& c) {
            c.Paint = [this](QPainter& g, const QRect& area) { Canvas2_Paint(g, area); };
            c.Open = [this]() { Canvas1_Open(); };
        }),
    };
}

// The left side's colour space: its tabs and panel, scroll bars, boxes, lists
// and Go button.
framework::form::Handlers Window1::space1Handlers() {
    using framework::form::On;
    // The left space has 21 entries. Its handlers are named for this side and take no side number,
    // unlike those of the decks, so a change in behaviour that should hold for both spaces has to
    // be made here and in space2Handlers().
    return {
        On<framework::BevelButton>("SpaceTab1", [this](framework::BevelButton& c) {
            c.Action = [this]() { SpaceTab1_Action(); };
            c.Open = [this]() { SpaceTab1_Open(); };
        }),
        On<framework::PagePanel>("SpacePanel1", [this](framework::PagePanel& c) {
            c.Open = [this]() { SpacePanel1_Open(); };
            // Change tells the handler only that the panel changed. No page number is passed, so
            // the handler has to ask the panel itself, through SpacePanel1().
            c.Change = [this]() { SpacePanel1_Change(); };
        }),
        On<framework::ScrollBar>("YscrollSp1", [this](framework::ScrollBar& c) {
            c.Open = [this]() { YscrollSp1_Open(); };
            // ValueChanged passes no value; the handler must read the scroll bar. The lambda
            // forwards the event without testing what caused it, so telling a user's movement from
            // a value set by code is left to the method it calls.
            c.ValueChanged = [this]() { YscrollSp1_ValueChanged(); };
            c.MouseWheel = [this](int x, int y, int dx, int dy) { return YscrollSp1_MouseWheel(x, y, dx, dy); };
        }),
        On<framework::ScrollBar>("RGBscrollSp1", [this](framework::ScrollBar& c) {
            const int i = c.Index();
            c.Open = [this, i]() { RGBscrollSp1_Open(i); };
            c.ValueChanged = [this, i]() { RGBscrollSp1_ValueChanged(i); };
            // Five numbers of the same type are passed on: the index, the position, then the two
            // wheel movements. A wheel event at 4, 6 with movements 0 and 1 on member 2 becomes
            // RGBscrollSp1_MouseWheel(2, 4, 6, 0, 1). YscrollSp1 above has no index, so its method
            // takes four.
            c.MouseWheel = [this, i](int x, int y, int dx, int dy) { return RGBscrollSp1_MouseWheel(i, x, y, dx, dy); };
        }),
        On<framework::TextField>("RGBboxSp1", [this](framework::TextField& c) {
            const int i = c.Index();
            // Focus and text events are bound separately, so typing can be followed at each change
            // while LostFocus marks the end of an edit. As with the scroll bars, no text is handed
            // over and the handler reads it from the box given by the index.
            c.LostFocus = [this, i]() { RGBboxSp1_LostFocus(i); };
            c.Open = [this, i]() { RGBboxSp1_Open(i); };
            c.GotFocus = [this, i]() { RGBboxSp1_GotFocus(i); };
            c.TextChange = [this, i]() { RGBboxSp1_TextChange(i); };
            c.ConstructContextualMenu = [this, i](framework::MenuItem& base, int x, int y) { return RGBboxSp1_ConstructContextualMenu(i, base, x, y); };
            c.ContextualMenuAction = [this, i](const framework::MenuItem& item) { return RGBboxSp1_ContextualMenuAction(i, item); };
        }),
        On<framework::TextField>("XYZsp1box", [this](framework::TextField& c) {
            const int i = c.Index();
            // This set has no TextChange or GotFocus binding, unlike RGBboxSp1 and LabBox. An edit
            // therefore reaches the window through LostFocus and not while it is being typed.
            c.LostFocus = [this, i]() { XYZsp1box_LostFocus(i); };
            c.Open = [this, i]() { XYZsp1box_Open(i); };
            c.ConstructContextualMenu = [this, i](framework::MenuItem& base, int x, int y) { return XYZsp1box_ConstructContextualMenu(i, base, x, y); };
            c.ContextualMenuAction = [this, i](const framework::MenuItem& item) { return XYZsp1box_ContextualMenuAction(i, item); };
        }),
        On<framework::TextField>("LabBox", [this](framework::TextField& c) {
            const int i = c.Index();
            c.LostFocus = [this, i]() { LabBox_LostFocus(i); };
            c.GotFocus = [this, i]() { LabBox_GotFocus(i); };
            c.Open = [this, i]() { LabBox_Open(i); };
            c.TextChange = [this, i]() { LabBox_TextChange(i); };
            c.ConstructContextualMenu = [this, i](framework::MenuItem& base, int x, int y) { return LabBox_ConstructContextualMenu(i, base, x, y); };
            c.ContextualMenuAction = [this, i](const framework::MenuItem& item) { return LabBox_ContextualMenuAction(i, item); };
            // The only KeyDown binding in the whole table. The key comes as a string, and the
            // handler's result must be returned so that the framework receives its answer about
            // the key.
            c.KeyDown = [this, i](const QString& key) { return LabBox_KeyDown(i, key); };
        }),
        On<framework::PopupMenu>("Sp1XYZlist", [this](framework::PopupMenu& c) {
            c.Open = [this]() { Sp1XYZlist_Open(); };
            c.Change = [this]() { Sp1XYZlist_Change(); };
        }),
        On<framework::PopupMenu>("Sp1LabList", [this](framework::PopupMenu& c) {
            c.Change = [this]() { Sp1LabList_Change(); };
            c.Open = [this]() { Sp1LabList_Open(); };
        }),
        On<framework::CheckBox>("Sp1D50", [this](framework::CheckBox& c) {
            c.Open = [this]() { Sp1D50_Open(); };
            // Check boxes report through Action where popup menus report through Change. Neither
            // passes the new state, so the handler reads it from the control.
            c.Action = [this]() { Sp1D50_Action(); };
        }),
        On<framework::CheckBox>("Sp1LabIn", [this](framework::CheckBox& c) {
            c.Open = [this]() { Sp1LabIn_Open(); };
            c.Action = [this]() { Sp1LabIn_Action(); };
        }),
        On<framework::RectangleShape>("Sp1ListBack", [this](framework::RectangleShape& c) {
            c.Open = [this]() { Sp1ListBack_Open(); };
        }),
        On<framework::PopupMenu>("Sp1SpaceList", [this](framework::PopupMenu& c) {
            c.Open = [this]() { Sp1SpaceList_Open(); };
            c.Change = [this]() { Sp1SpaceList_Change(); };
        }),
        On<framework::Label>("Sp1IllumBox", [this](framework::Label& c) {
            c.Open = [this]() { Sp1IllumBox_Open(); };
        }),
        On<framework::Label>("RGBlabelsSp1", [this](framework::Label& c) {
            const int i = c.Index();
            c.Open = [this, i]() { RGBlabelsSp1_Open(i); };
        }),
        On<framework::Label>("SpClipDisplay", [this](framework::Label& c) {
            // Bound here for the complete set; space2Handlers() has no matching entry. If
            // something has to differ between members, the method can go only by the index.
            const int i = c.Index();
            c.Open = [this, i]() { SpClipDisplay_Open(i); };
        }),
        On<framework::Label>("RGBtitleSp1", [this](framework::Label& c) {
            c.Open = [this]() { RGBtitleSp1_Open(); };
        }),
        On<framework::BevelButton>("GoButtonSp1", [this](framework::BevelButton& c) {
            c.Open = [this]() { GoButtonSp1_Open(); };
            c.Action = [this]() { GoButtonSp1_Action(); };
        }),
        On<framework::Line>("Sp1GoLine", [this](framework::Line& c) {
            const int i = c.Index();
            c.Open = [this, i]() { Sp1GoLine_Open(i); };
        }),
        On<framework::RadioButton>("MeasCondButtonSp1", [this](framework::RadioButton& c) {
            // The buttons of this set share one method, which learns from the index which of them
            // was chosen. No Open handler is bound, so this table gives them no setup step.
            const int i = c.Index();
            c.Action = [this, i]() { MeasCondButtonSp1_Action(i); };
        }),
        On<framework::RadioButton>("Sp1RadioButton", [this](framework::RadioButton& c) {
            c.Open = [this]() { Sp1RadioButton_Open(); };
        }),
    };
}

// One side's colour deck (0 the left, "D1", 1 the right, "D2"): each
// control's events bound to the deck handler of the event, for this side.
framework::form::Handlers Window1::deckHandlers(int side) {
    using framework::form::On;
    // Only 0 means the left deck; any other number gives the prefix "D2". The same number is also
    // passed on to the handlers, so callers should keep to 0 and 1.
    const QString prefix = side == 0 ? QStringLiteral("D1") : QStringLiteral("D2");
    // Joins the prefix to the common part of a name: for side 1, "PadCan" becomes "D2PadCan", the
    // string used by the accessor D2PadCan. It holds the prefix by reference, which works because
    // it is called only while this method is building the list; it must not be captured by an
    // event lambda.
    const auto name = [&prefix](const char* control) { return prefix + QLatin1String(control); };
    // A control whose only event is Open.
    const auto opens = [this, side](void (Window1::*open)(int, int)) {
        // The parameter is auto because this binder serves more than one type: labels such as
        // PadText and also the text field chipName. It needs nothing of the control but Index()
        // and an Open slot.
        return [this, side, open](auto& c) {
            const int i = c.Index();
            // The parentheses around this->*open are required, because a call binds more tightly
            // than the ->* operator. For the right deck's PadText with index 3 this runs
            // DeckPadText_Open(1, 3): side first, index second, both int and so easily swapped
            // unnoticed.
            c.Open = [this, side, open, i]() { (this->*open)(side, i); };
        };
    };
    // Binder for the deck's popup menus. The two method pointers have the same type, so passing
    // them in the wrong order would compile and make opening run the change handler; the rule is
    // open first, then change.
    const auto list = [this, side](void (Window1::*open)(int, int), void (Window1::*change)(int, int)) {
        return [this, side, open, change](framework::PopupMenu& c) {
            const int i = c.Index();
            c.Change = [this, side, change, i]() { (this->*change)(side, i); };
            c.Open = [this, side, open, i]() { (this->*open)(side, i); };
        };
    };
    // Binder for the XYZ and Lab text fields, which differ only in the methods they call. The
    // three pointer types all differ, so here a mix-up in order is caught by the compiler. No
    // focus or text event is bound for these boxes.
    const auto colourBox = [this, side](void (Window1::*open)(int, int),
                                        bool (Window1::*menu)(int, int, framework::MenuItem&, int, int),
                                        bool (Window1::*chosen)(int, int, const framework::MenuItem&)) {
        return [this, side, open, menu, chosen](framework::TextField& c) {
            const int i = c.Index();
            c.Open = [this, side, open, i]() { (this->*open)(side, i); };
            // The method gets side and index ahead of the menu and the position, so one method can
            // build the menu for any box of either deck. The pointer is copied into the lambda
            // because colourBox and its parameters are gone when the menu is opened.
            c.ConstructContextualMenu = [this, side, menu, i](framework::MenuItem& base, int x, int y) {
                return (this->*menu)(side, i, base, x, y);
            };
            c.ContextualMenuAction = [this, side, chosen, i](const framework::MenuItem& item) {
                return (this->*chosen)(side, i, item);
            };
        };
    };
    // Binder for the three canvas sets of a deck: the strip, the pads and the patches. They share
    // the same events but each has its own methods, given in the order open, down, paint.
    const auto chipCanvas = [this, side](void (Window1::*open)(int, int), bool (Window1::*down)(int, int, int, int),
                                         void (Window1::*paint)(int, int, QPainter&, const QRect&)) {
        return [this, side, open, down, paint](framework::Canvas& c) {
            const int i = c.Index();
            c.Open = [this, side, open, i]() { (this->*open)(side, i); };
            // Four numbers are passed: side, index, x and y. A press at 12, 7 on member 2 of the
            // left deck's strip calls DeckStrip_MouseDown(0, 2, 12, 7). The result goes back to
            // the canvas.
            c.MouseDown = [this, side, down, i](int x, int y) { return (this->*down)(side, i, x, y); };
            c.Paint = [this, side, paint, i](QPainter& g, const QRect& area) { (this->*paint)(side, i, g, area); };
        };
    };
    // Each call returns 16 entries, with the same handlers for both decks; only the names and the
    // captured side differ. A control added here therefore needs to exist under both prefixes,
    // "D1" and "D2".
    return {
        On<framework::PopupMenu>(name("deckList"), list(&Window1::DeckList_Open, &Window1::DeckList_Change)),
        On<framework::TextField>(name("XYZbox"),
                                 colourBox(&Window1::DeckXYZbox_Open, &Window1::DeckXYZbox_ConstructContextualMenu,
                                           &Window1::DeckXYZbox_ContextualMenuAction)),
        On<framework::TextField>(name("LabBox"),
                                 colourBox(&Window1::DeckLabBox_Open, &Window1::DeckLabBox_ConstructContextualMenu,
                                           &Window1::DeckLabBox_ContextualMenuAction)),
        On<framework::PopupMenu>(name("XYZlist"), list(&Window1::DeckXYZlist_Open, &Window1::DeckXYZlist_Change)),
        On<framework::PopupMenu>(name("LabList"), list(&Window1::DeckLabList_Open, &Window1::DeckLabList_Change)),
        On<framework::CheckBox>(name("D50"),
                                [this, side](framework::CheckBox& c) {
                                    // Written out in place because the check box reports through
                                    // Action, so the helper for lists, which fills Change, does
                                    // not fit. The captured values and the argument order are the
                                    // same as in the helpers.
                                    const int i = c.Index();
                                    c.Open = [this, side, i]() { DeckD50_Open(side, i); };
                                    c.Action = [this, side, i]() { DeckD50_Action(side, i); };
                                }),
        On<framework::PopupMenu>(name("illumList"),
                                 list(&Window1::DeckIllumList_Open, &Window1::DeckIllumList_Change)),
        On<framework::Label>(name("illumLabel"), opens(&Window1::DeckIllumLabel_Open)),
        On<framework::TextField>(name("chipName"), opens(&Window1::DeckChipName_Open)),
        On<framework::Label>(name("chipLabel"), opens(&Window1::DeckChipLabel_Open)),
        On<framework::Canvas>(name("deckStrip"), chipCanvas(&Window1::DeckStrip_Open, &Window1::DeckStrip_MouseDown,
                                                            &Window1::DeckStrip_Paint)),
        On<framework::UpDownArrows>(name("deckArrows"),
                                    [this, side](framework::UpDownArrows& c) {
                                        const int i = c.Index();
                                        // Up and Down are separate events with separate methods,
                                        // so the direction is known from which method runs and is
                                        // not passed as an argument. Side and index tell which
                                        // arrows were used.
                                        c.Up = [this, side, i]() { DeckArrows_Up(side, i); };
                                        c.Down = [this, side, i]() { DeckArrows_Down(side, i); };
                                        c.Open = [this, side, i]() { DeckArrows_Open(side, i); };
                                    }),
        On<framework::RadioButton>(name("deckView"),
                                   [this, side](framework::RadioButton& c) {
                                       const int i = c.Index();
                                       // One method serves every view button of both decks, and
                                       // the pair of side and index identifies the one clicked.
                                       // For the right deck's button with index 1 the call is
                                       // DeckView_Action(1, 1), where the first 1 is the side.
                                       c.Action = [this, side, i]() { DeckView_Action(side, i); };
                                       c.Open = [this, side, i]() { DeckView_Open(side, i); };
                                   }),
        On<framework::Label>(name("PadText"), opens(&Window1::DeckPadText_Open)),
        On<framework::Canvas>(name("PadCan"), chipCanvas(&Window1::DeckPadCan_Open, &Window1::DeckPadCan_MouseDown,
                                                         &Window1::DeckPadCan_Paint)),
        On<framework::Canvas>(name("PatchCan"), chipCanvas(&Window1::DeckPatchCan_Open,
                                                           &Window1::DeckPatchCan_MouseDown,
                                                           &Window1::DeckPatchCan_Paint)),
    };
}

// The right side's colour space.
framework::form::Handlers Window1::space2Handlers() {
    using framework::form::On;
    // Mirrors space1Handlers() with 19 entries instead of 21, since LabBox and SpClipDisplay are
    // bound only there. For the controls that both sides have, the same events are bound, so the
    // two lists can be compared entry by entry when one of them changes.
    return {
        On<framework::BevelButton>("SpaceTab2", [this](framework::BevelButton& c) {
            c.Action = [this]() { SpaceTab2_Action(); };
            c.Open = [this]() { SpaceTab2_Open(); };
        }),
        On<framework::RadioButton>("Sp2RadioButton", [this](framework::RadioButton& c) {
            c.Open = [this]() { Sp2RadioButton_Open(); };
        }),
        On<framework::PagePanel>("SpacePanel2", [this](framework::PagePanel& c) {
            c.Open = [this]() { SpacePanel2_Open(); };
            c.Change = [this]() { SpacePanel2_Change(); };
        }),
        On<framework::ScrollBar>("YscrollSp2", [this](framework::ScrollBar& c) {
            c.Open = [this]() { YscrollSp2_Open(); };
            c.ValueChanged = [this]() { YscrollSp2_ValueChanged(); };
            c.MouseWheel = [this](int x, int y, int dx, int dy) { return YscrollSp2_MouseWheel(x, y, dx, dy); };
        }),
        On<framework::ScrollBar>("RGBscrollSp2", [this](framework::ScrollBar& c) {
            const int i = c.Index();
            c.Open = [this, i]() { RGBscrollSp2_Open(i); };
            c.ValueChanged = [this, i]() { RGBscrollSp2_ValueChanged(i); };
            // As on the left side, the index precedes the position and the movements, and the
            // result must be returned. The scroll bar without an index, YscrollSp2, takes the same
            // event with four arguments.
            c.MouseWheel = [this, i](int x, int y, int dx, int dy) { return RGBscrollSp2_MouseWheel(i, x, y, dx, dy); };
        }),
        On<framework::TextField>("RGBboxSp2", [this](framework::TextField& c) {
            const int i = c.Index();
            c.LostFocus = [this, i]() { RGBboxSp2_LostFocus(i); };
            c.GotFocus = [this, i]() { RGBboxSp2_GotFocus(i); };
            c.Open = [this, i]() { RGBboxSp2_Open(i); };
            // Runs for a text change in the box, apart from the focus events. The window can thus
            // keep track of which box is being edited with GotFocus and LostFocus, as the events
            // themselves say nothing beyond the index.
            c.TextChange = [this, i]() { RGBboxSp2_TextChange(i); };
            c.ConstructContextualMenu = [this, i](framework::MenuItem& base, int x, int y) { return RGBboxSp2_ConstructContextualMenu(i, base, x, y); };
            c.ContextualMenuAction = [this, i](const framework::MenuItem& item) { return RGBboxSp2_ContextualMenuAction(i, item); };
        }),
        On<framework::TextField>("XYZsp2box", [this](framework::TextField& c) {
            const int i = c.Index();
            c.LostFocus = [this, i]() { XYZsp2box_LostFocus(i); };
            c.Open = [this, i]() { XYZsp2box_Open(i); };
            c.ConstructContextualMenu = [this, i](framework::MenuItem& base, int x, int y) { return XYZsp2box_ConstructContextualMenu(i, base, x, y); };
            c.ContextualMenuAction = [this, i](const framework::MenuItem& item) { return XYZsp2box_ContextualMenuAction(i, item); };
        }),
        On<framework::PopupMenu>("Sp2XYZlist", [this](framework::PopupMenu& c) {
            c.Open = [this]() { Sp2XYZlist_Open(); };
            c.Change = [this]() { Sp2XYZlist_Change(); };
        }),
        On<framework::PopupMenu>("Sp2LabList", [this](framework::PopupMenu& c) {
            c.Change = [this]() { Sp2LabList_Change(); };
            c.Open = [this]() { Sp2LabList_Open(); };
        }),
        On<framework::CheckBox>("Sp2D50", [this](framework::CheckBox& c) {
            c.Open = [this]() { Sp2D50_Open(); };
            c.Action = [this]() { Sp2D50_Action(); };
        }),
        On<framework::CheckBox>("Sp2LabIn", [this](framework::CheckBox& c) {
            c.Open = [this]() { Sp2LabIn_Open(); };
            c.Action = [this]() { Sp2LabIn_Action(); };
        }),
        On<framework::RectangleShape>("Sp2ListBack", [this](framework::RectangleShape& c) {
            c.Open = [this]() { Sp2ListBack_Open(); };
        }),
        On<framework::PopupMenu>("Sp2SpaceList", [this](framework::PopupMenu& c) {
            // Change and Open are independent slots. The handler is given no row number and has to
            // read the selection from Sp2SpaceList().
            c.Change = [this]() { Sp2SpaceList_Change(); };
            c.Open = [this]() { Sp2SpaceList_Open(); };
        }),
        On<framework::Label>("Sp2IllumBox", [this](framework::Label& c) {
            c.Open = [this]() { Sp2IllumBox_Open(); };
        }),
        On<framework::Label>("RGBlabelsSp2", [this](framework::Label& c) {
            const int i = c.Index();
            c.Open = [this, i]() { RGBlabelsSp2_Open(i); };
        }),
        On<framework::Label>("RGBtitleSp2", [this](framework::Label& c) {
            c.Open = [this]() { RGBtitleSp2_Open(); };
        }),
        On<framework::BevelButton>("GoButtonSp2", [this](framework::BevelButton& c) {
            c.Open = [this]() { GoButtonSp2_Open(); };
            c.Action = [this]() { GoButtonSp2_Action(); };
        }),
        On<framework::Line>("Sp2GoLine", [this](framework::Line& c) {
            // The lines form a set, so one entry covers them all and the index tells
            // Sp2GoLine_Open which line it is setting up.
            const int i = c.Index();
            c.Open = [this, i]() { Sp2GoLine_Open(i); };
        }),
        On<framework::RadioButton>("MeasCondButtonSp2", [this](framework::RadioButton& c) {
            // The right side has its own method for these buttons, so the index counts within this
            // side's set alone: index 0 here and index 0 in MeasCondButtonSp1 are different
            // buttons handled by different methods.
            const int i = c.Index();
            c.Action = [this, i]() { MeasCondButtonSp2_Action(i); };
        }),
    };
}

}  // namespace tools
