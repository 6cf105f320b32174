#pragma once
// The instrument link of the main window: the instrument selector and the
// connection of a family, the instrument panel's redraw, the instrument-key
// poll that sends a key press to the front tool window, the next-measurement
// flags of the tool windows and the release of the instrument libraries.
//
// TopWindow's panel handlers call these functions. The tool windows are
// reached only through ToolInstrumentPort: a real tool window implements it;
// for a tool that is still a stand-in, the link uses a recording port
// (ToolStandInPort) that keeps what it receives and the tool state that a
// test or the user of the stand-in sets. The link never creates a tool
// window.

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

// Stand-in port of a tool whose window does not exist yet: records every
// call ("manageNextFlags On", "updateFlags 1 0", "BuildModeSelMenu 0",
// "press RGB_get 2", ...) and holds the tool state.
class ToolStandInPort : public ToolInstrumentPort {
public:
    void manageNextFlags(const QString& onOff) override { calls << QStringLiteral("manageNextFlags ") + onOff; }
    void updateFlags() override { calls << QStringLiteral("updateFlags"); }
    void updateFlags(int index, bool force) override {
        calls << QStringLiteral("updateFlags %1 %2").arg(index).arg(force ? 1 : 0);
    }
    void BuildModeSelMenu(int side) override { calls << QStringLiteral("BuildModeSelMenu %1").arg(side); }
    void pressMeasureButton(const QString& button, int index) override;
    int state(const QString& name) const override;
    void setState(const QString& name, int value) override { states[name] = value; }
    bool sideTakesInput(int side) const override { return sideInput.at(static_cast<size_t>(side)); }

    QStringList calls;
    std::map<QString, int> states;
    std::array<bool, 2> sideInput{true, false};
};

// The port of a tool window: its own when it implements one, else the
// stand-in port of its class.
ToolInstrumentPort& ToolPort(ToolWindowBase& window);
// The stand-in port of a class name (tests); created on first use.
ToolStandInPort& StandInPort(const QString& className);
void ResetStandInPorts();

namespace InstrumentLink {

// The selector rows before "Try to connect again...".
QStringList FamilyRows();

void InstrumentList_Open(TopWindow& top);
void InstrumentList_Change(TopWindow& top);
void TimerTools_Action(TopWindow& top);
void updatePeripheralGUI(TopWindow& top);
void detach_DLL(TopWindow& top, const QString& family);
void manageNextFlagsMaster(const QString& title);
void updateFlagsMaster();

// Binds the main window as the instrument code's MainWindowLink (unless a
// test has bound its own) for as long as the window lives.
void BindMainWindow(TopWindow& top);

}  // namespace InstrumentLink

}  // namespace app
