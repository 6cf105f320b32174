#pragma once
// What a tool window asks of the main window. The main window sits above the
// tools, so a tool reaches it only through this interface, which the
// application binds to the main window (app/tool_table.h). Until then, and in
// tests of a tool alone, a stand-in answers that does nothing and has no
// controls.

#include <QString>

namespace framework {
class PopupMenu;
class Timer;
}  // namespace framework

namespace shell {

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;

    // ---- the tool-window protocol ------------------------------------------
    // Steps a newly opened tool window clear of the other tool windows.
    virtual void SetToolPosition(const QString& className) = 0;
    // A tool window came to the front: its toolbar button is pushed, the
    // others released.
    virtual void ToolActivated(const QString& className) = 0;
    // A tool window is about to hide on a close request: its button is
    // released.
    virtual void ToolReleased(const QString& className) = 0;
    // Pushes the button of the front-most visible tool window.
    virtual void ToolbarPushTop() = 0;

    // ---- the instrument panel ----------------------------------------------
    // The instrument-key poll timer (pause it with framework::TimerPause), or
    // nullptr while there is no main window.
    virtual framework::Timer* TimerTools() = 0;
    // The instrument selector (rows, selected row; selecting a row from code
    // runs its change handler), or nullptr while there is no main window.
    virtual framework::PopupMenu* InstrumentList() = 0;
    // Redraws the instrument panel for the connected instrument.
    virtual void updatePeripheralGUI() = 0;
    // Shows the next-measurement flags of the tool titled `title` only.
    virtual void manageNextFlagsMaster(const QString& title) = 0;
    // Brings every open tool window up to date with the instrument.
    virtual void updateFlagsMaster() = 0;
    // Releases the SDK of the instrument family named by a selector row.
    virtual void detach_DLL(const QString& instrument) = 0;
    // The window manager framed a tool window (or framed it anew) and the
    // window was fitted to the work area with that frame.
    virtual void ToolFramed(const QString& className) { (void)className; }

    static MainWindowHost& get();
    static MainWindowHost& defaultBinding();
};

// The instrument-key poll of the bound main window (nullptr without one):
// what the measuring tools pause while they measure.
inline framework::Timer* KeyPoll() { return MainWindowHost::get().TimerTools(); }

// The binding while no main window is bound: does nothing.
class IdleMainWindowHost : public MainWindowHost {
public:
    void SetToolPosition(const QString&) override {}
    void ToolActivated(const QString&) override {}
    void ToolReleased(const QString&) override {}
    void ToolbarPushTop() override {}
    framework::Timer* TimerTools() override { return nullptr; }
    framework::PopupMenu* InstrumentList() override { return nullptr; }
    void updatePeripheralGUI() override {}
    void manageNextFlagsMaster(const QString&) override {}
    void updateFlagsMaster() override {}
    void detach_DLL(const QString&) override {}
};

}  // namespace shell
