#pragma once
// The instrument port: what the main window's instrument link asks of a tool
// window (next-measurement flags, measurement modes, measure presses and the
// tool's next-measurement state). Every tool window implements it; the link
// skips a window that does not.

#include <QString>

namespace shell {

// What the link asks of a tool window.
class ToolInstrumentPort {
public:
    virtual ~ToolInstrumentPort() = default;
    // "On" or "Off".
    virtual void manageNextFlags(const QString& onOff) = 0;
    // Munsell, CRI, ISO 3664+ and RAL Design take no arguments.
    virtual void updateFlags() = 0;
    virtual void updateFlags(int index, bool force) = 0;
    // RGB vs RGB: side 0 or 1; Graph and ISO 3664+: -1. A window without a
    // mode menu keeps the default, which does nothing.
    virtual void BuildModeSelMenu(int /*side*/) {}
    // Presses a measure button (`index` -1 for a single button), which runs
    // its Action handler at once.
    virtual void pressMeasureButton(const QString& button, int index) = 0;
    // The tool's next-measurement state: "InputSideNext", "nextD_sample",
    // "D_test", "lastFC_side", "lastGraph_side", "lastMI_side", "lastWh_button".
    // A window without one keeps the defaults: 0, and nothing kept.
    virtual int state(const QString& /*name*/) const { return 0; }
    virtual void setState(const QString& /*name*/, int /*value*/) {}
    // RGB vs RGB: the instrument-input group box of side 0 or 1 is visible;
    // false for every other window.
    virtual bool sideTakesInput(int /*side*/) const { return false; }
};

}  // namespace shell
