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

#include <QString>
#include <QStringList>

#include <array>
#include <map>

namespace app {

class TopWindow;
class ToolWindowBase;

// What the link asks of a tool window.
class ToolInstrumentPort {
public:
    virtual ~ToolInstrumentPort() = default;
    // "On" or "Off".
    virtual void manageNextFlags(const QString& onOff) = 0;
    // Munsell, CRI, ISO 3664+ and RAL Design take no arguments.
    virtual void updateFlags() = 0;
    virtual void updateFlags(int index, bool force) = 0;
    // RGB vs RGB: side 0 or 1; Graph and ISO 3664+: -1.
    virtual void BuildModeSelMenu(int side) = 0;
    // Presses a measure button (`index` -1 for a single button), which runs
    // its Action handler at once.
    virtual void pressMeasureButton(const QString& button, int index) = 0;
    // The tool's next-measurement state: "InputSideNext", "nextD_sample",
    // "D_test", "lastFC_side", "lastGraph_side", "lastMI_side", "lastWh_button".
    virtual int state(const QString& name) const = 0;
    virtual void setState(const QString& name, int value) = 0;
    // RGB vs RGB: the instrument-input group box of side 0 or 1 is visible.
    virtual bool sideTakesInput(int side) const = 0;
};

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
