// The next-side flags that show which side the instrument's key fills next,
// the enabling of the measuring controls for the connected instrument, the
// sample-name clean-up and the Alt-key timer that turns a filled side's
// "Get Sample" button into "Clear".

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "platform/desktop.h"
#include "tools/graph/graph_rules.h"
#include "tools/graph/graph_window.h"

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

const QString kGetSample = QStringLiteral("Get Sample");
const QString kClear = QStringLiteral("Clear");

// Writes the caption only when it differs, because the timer handler calls this for both buttons
// on every tick.
void setCaption(PushButton& b, const QString& caption) {
    if (b.Caption() != caption)
        b.SetCaption(caption);
}

}  // namespace

// ---- flags -------------------------------------------------------------------------------

void Graph::updateFlags(int side, bool force) {
    // The mode menu's text, read once for the buttons and the flash's flags
    // (the buttons' actions leave the menu as it is).
    const QString modeText = Graph_modeSel().Text();
    // Runs ahead of the instrument check below, so the measuring-condition buttons are managed
    // even when the connected instrument cannot measure and the rest of the work is skipped.
    manageMeasCondButtons(modeText);
    if (graph::CannotMeasure(GV::InstrumentNameInternal)) {
        nextGraph_flag(0).SetVisible(false);
        nextGraph_flag(1).SetVisible(false);
        Calibrate().SetEnabled(false);
        GraphGetData(0).SetEnabled(false);
        GraphGetData(1).SetEnabled(false);
        return;
    }
    Calibrate().SetEnabled(true);
    GraphGetData(0).SetEnabled(true);
    GraphGetData(1).SetEnabled(true);
    // A lock stops the flags from moving but not the enabling above. Returning here also leaves
    // lastGraph_side as it was; only a call with `force`, such as a click on a flag, gets past a
    // lock.
    if (flagsLocked && !force)
        return;
    const bool flash = modeText == QLatin1String("Flash");
    // `side` is the side to count as last used, so the flag goes to the opposite one: side 0 hides
    // flag 0 and shows flag 1. A value other than 0 or 1 moves nothing and only records the
    // present state below.
    if (side == 0) {
        lastGraph_side = 0;
        nextGraph_flag(0).SetVisible(false);
        nextGraph_flag(1).SetVisible(true);
        if (flash) {
            GraphInputText(0).SetVisible(false);
            GraphInputText(1).SetVisible(true);
        }
    } else if (side == 1) {
        lastGraph_side = 1;
        nextGraph_flag(0).SetVisible(true);
        nextGraph_flag(1).SetVisible(false);
        if (flash) {
            GraphInputText(0).SetVisible(true);
            GraphInputText(1).SetVisible(false);
        }
    }
    // Recorded so that manageNextFlags("On") can bring back the right flag after "Off" has hidden
    // both.
    nextFlagsStatus[0] = nextGraph_flag(0).Visible();
    nextFlagsStatus[1] = nextGraph_flag(1).Visible();
}

// "Off" hides both flags without touching nextFlagsStatus; "On" shows those recorded there and
// hides none. Other words do nothing.
void Graph::manageNextFlags(const QString& state) {
    if (state == QLatin1String("On")) {
        // Red border while locked, blue while free.
        const QColor border = flagsLocked ? QColor(0xFF, 0x00, 0x00) : QColor(0x00, 0x00, 0xFF);
        for (int i = 0; i < 2; ++i) {
            nextGraph_flag(i).SetBorderColor(border);
            if (nextFlagsStatus[static_cast<size_t>(i)])
                nextGraph_flag(i).SetVisible(true);
        }
    } else if (state == QLatin1String("Off")) {
        nextGraph_flag(0).SetVisible(false);
        nextGraph_flag(1).SetVisible(false);
        Self()->update();
    }
}

// A contextual click only toggles the lock; the "On" call then recolours the border of both flags.
bool Graph::nextGraph_flag_MouseDown(int index, int, int) {
    if (nextGraph_flag(index).IsContextualClick()) {
        flagsLocked = !flagsLocked;
        manageNextFlags(QStringLiteral("On"));
        return false;
    }
    return true;
}

// The release counts up to one pixel outside the flag, so a flag 13 wide accepts x from -1 to 14.
// Clicking the visible flag 0 makes side 0 the last one and moves the flag to side 1, even when
// locked.
void Graph::nextGraph_flag_MouseUp(int index, int x, int y) {
    const Oval& flag = nextGraph_flag(index);
    if (x >= -1 && x <= flag.Width() + 1 && y >= -1 && y <= flag.Height() + 1)
        updateFlags(index, true);
}

void Graph::nextGraph_flag_MouseEnter(int) { platform::CursorApi::get().SetCursor(platform::CursorShape::Hand); }

void Graph::nextGraph_flag_MouseExit(int) { platform::CursorApi::get().SetCursor(platform::CursorShape::Standard); }

// ---- sample names -----------------------------------------------------------------------

void Graph::GraphSampleName_TextChange(int index) {
    TextField& field = GraphSampleName(index);
    // The caret goes in with the text so that the clean-up can say where it belongs in the cleaned
    // name.
    const graph::CleanName clean = graph::CleanSampleName(field.Text(), field.SelStart(), index);
    for (int i = 0; i < clean.beeps; ++i)
        Beep();
    // Writing the cleaned text raises this handler once more; a clean text
    // comes back unchanged.
    field.SetText(clean.text);
    // Selection or caret is set after the text is written, since replacing the text disturbs both.
    if (clean.selectAll)
        field.SetSelection(0, static_cast<int>(clean.text.size()));
    else
        field.setCursorPosition(clean.caret);
}

// ---- the Alt-key timer --------------------------------------------------------------------

void Graph::Graph_Timer_Action() {
    // Stopping is a request that the timer carries out itself on its next tick: it switches off,
    // turns any "Clear" back and drops the request, so that a later start is not ended at once.
    if (StopGraphTimer) {
        Graph_Timer().SetRunMode(Timer::Mode::Off);
        for (int side = 0; side < 2; ++side)
            if (GraphGetData(side).Caption() == kClear)
                GraphGetData(side).SetCaption(kGetSample);
        StopGraphTimer = false;
        return;
    }
    // Read once per tick so that both buttons follow the same key state.
    const bool alt = platform::KeyboardApi::get().Modifiers().alt;
    for (int side = 0; side < 2; ++side) {
        PushButton& b = GraphGetData(side);
        if (alt) {
            // An empty side has nothing to clear, so its caption is left alone while Alt is down.
            if (!SideEmpty(side))
                setCaption(b, kClear);
        } else {
            setCaption(b, kGetSample);
        }
    }
}

}  // namespace tools
