#pragma once
// What the instrument code needs of the main window: the instrument panel's
// redraw, the white-point read-out, a reconnection through the instrument
// selector's last row, the selector's text, and the instrument-key poll timer, which the
// instruments' own dialogs pause while they are shown. The main window binds
// itself here when it is created; until then (and in headless use) the
// stand-in keeps the read-out and does nothing else.

#include "framework/timer.h"
#include "platform/seam.h"

#include <QString>

#include <cstdint>

namespace instruments {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    virtual void updatePeripheralGUI() = 0;
    // The text of the instrument selector's selected row.
    virtual QString selectorText() = 0;
    // Text colour 0xRRGGBB and caption of the white-point label.
    virtual void setWhitePointReadout(uint32_t colour, const QString& caption) = 0;
    // Selects "Try to connect again..." in the instrument selector.
    virtual void reconnect() = 0;
    // The instrument-key poll timer, or nullptr.
    virtual framework::Timer* keyPollTimer() = 0;

    static MainWindowLink& get() { return platform::Seam<MainWindowLink>::get(); }
    static MainWindowLink& defaultBinding();
};

// Stand-in while no main window is bound.
class StandInMainWindowLink : public MainWindowLink {
public:
    void updatePeripheralGUI() override {}
    void setWhitePointReadout(uint32_t colour, const QString& caption) override {
        readoutColour = colour;
        readoutCaption = caption;
    }
    void reconnect() override {}
    QString selectorText() override { return QString(); }
    framework::Timer* keyPollTimer() override { return nullptr; }

    uint32_t readoutColour = 0;
    QString readoutCaption;
};

}  // namespace instruments
