#pragma once
// The instrument link of the main window: the instrument selector and the
// connection of a family, the instrument panel's redraw, the instrument-key
// poll that sends a key press to the front tool window, the next-measurement
// flags of the tool windows and the release of the instrument libraries.
//
// TopWindow's panel handlers call these functions. The tool windows are
// reached only through ToolInstrumentPort, which every tool window
// implements. The link never creates a tool window.

#include "shell/tool_instrument_port.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>

namespace shell {
class ToolWindowBase;
}

namespace app {

class TopWindow;
using shell::ToolInstrumentPort;
using shell::ToolWindowBase;

// The port of a tool window; none for a window that takes no instrument
// input (every tool window of the table has one).
ToolInstrumentPort* ToolPort(ToolWindowBase& window);

namespace InstrumentLink {

// The selector rows before "Try to connect again...".
QStringList FamilyRows();

void InstrumentList_Open(TopWindow& top);
void InstrumentList_Change(TopWindow& top);
void TimerTools_Action(TopWindow& top);
// The key poll's restart action (framework::SetRestartAction): reads the
// instrument's key, so that a press latched while the poll was off (a
// reading and its placement prompt, a dialog) takes no reading.
void DropKeyPressedMeanwhile();
void updatePeripheralGUI(TopWindow& top);
void detach_DLL(TopWindow& top, const QString& family);
void manageNextFlagsMaster(const QString& title);
void updateFlagsMaster();

// Binds the main window as the instrument code's MainWindowLink (unless a
// test has bound its own) for as long as the window lives.
void BindMainWindow(TopWindow& top);

}  // namespace InstrumentLink

}  // namespace app
