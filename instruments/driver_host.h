#pragma once
// What the instrument drivers need of the windows of other subsystems: the
// not-connected dialog, the main window's instrument panel and white-point
// read-out, the RGB vs RGB window's emission read-outs, and the two
// white-point dialogs of an emission calibration. The default binding,
// WindowDriverHost, reaches them through the windows' own code.
// Tests bind ScriptedDriverHost, which records every call and plays the
// white-point dialogs from a script.

#include "framework/controls.h"
#include "platform/seam.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace instruments {

class DriverHost {
public:
    virtual ~DriverHost() = default;
    // The not-connected dialog; it empties GlobalVariables::InstrumentNameInternal.
    virtual void InstrumentNotConnected() = 0;
    // The main window redraws its instrument panel.
    virtual void updatePeripheralGUI() = 0;
    // The main window's white-point read-out: text colour 0xRRGGBB and caption.
    virtual void setWhitePointReadout(uint32_t colour, const QString& caption) = 0;
    // The RGB vs RGB window's emission read-outs, index 0 left, 1 right.
    virtual QString sideEmissionReadout(int index) = 0;
    virtual void setSideEmissionReadout(int index, const QString& caption) = 0;
    // The white-point location dialog and the white-patch window, modal.
    virtual void showWhitePointLocation() = 0;
    virtual void showWhiteCalPatch() = 0;

    static DriverHost& get() { return platform::Seam<DriverHost>::get(); }
    static DriverHost& defaultBinding();
};

// The production binding: the not-connected dialog, the white-point dialogs
// and the main window through MainWindowLink. The RGB vs RGB window's
// read-outs are its labels i1_LumCCT(0) and (1), which the application hands
// over (SideReadout) while that window is open; with none bound, or no
// window, they read empty and take nothing, and no window is made for them.
class WindowDriverHost : public DriverHost {
public:
    void InstrumentNotConnected() override;
    void updatePeripheralGUI() override;
    void setWhitePointReadout(uint32_t colour, const QString& caption) override;
    QString sideEmissionReadout(int index) override;
    void setSideEmissionReadout(int index, const QString& caption) override;
    // Both dialogs pause the main window's key poll while they are shown.
    void showWhitePointLocation() override;
    void showWhiteCalPatch() override;

    // The read-out label of side 0 or 1, or nullptr while the RGB vs RGB
    // window is not open.
    inline static std::function<framework::Label*(int side)> SideReadout;
};

// Test binding.
class ScriptedDriverHost : public DriverHost {
public:
    // How a white-point dialog ends.
    enum class Action {
        Keyboard,             // a key of the keyboard (white-patch window)
        MeasureButton,        // the measure button (location dialog, other display)
        InstrumentKey,        // the key poll, run until it closes the dialog
        CloseWithoutReading,  // closed with no reading
        Cancel,               // Escape or the close box: the white point is called off
    };
    struct Location {
        int display = 0;  // 2: another display
        QString position = QStringLiteral("LEFT");
        Action action = Action::MeasureButton;  // another display; Cancel for any
    };

    void InstrumentNotConnected() override;
    void updatePeripheralGUI() override { events << QStringLiteral("updatePeripheralGUI"); }
    void setWhitePointReadout(uint32_t colour, const QString& caption) override {
        readoutColour = colour;
        readoutCaption = caption;
    }
    QString sideEmissionReadout(int index) override { return side.at(static_cast<size_t>(index)); }
    void setSideEmissionReadout(int index, const QString& caption) override {
        side.at(static_cast<size_t>(index)) = caption;
    }
    void showWhitePointLocation() override;
    void showWhiteCalPatch() override;

    // Empty queues: the location dialog picks display 0 "LEFT", the
    // white-patch window ends by a keyboard key.
    std::deque<Location> locations;
    std::deque<Action> patches;

    QStringList events;  // InstrumentNotConnected, updatePeripheralGUI, WhitePointLocation, WhiteCalPatch
    uint32_t readoutColour = 0;
    QString readoutCaption;
    std::array<QString, 2> side;
    int keyPolls = 0;  // polls made by the scripted dialogs

private:
    void endDialog(Action action);
};

// Installs a ScriptedDriverHost while it lives.
class ScopedScriptedDriverHost : public ScriptedDriverHost {
public:
    ScopedScriptedDriverHost() : scope_(*this) {}

private:
    platform::ScopedSeam<DriverHost> scope_;
};

}  // namespace instruments
