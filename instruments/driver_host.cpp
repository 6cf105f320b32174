#include "instruments/driver_host.h"

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "instruments/white_point.h"

namespace GV = GlobalVariables;

namespace instruments {

namespace {

// The one not-connected dialog's texts.
framework::CautionDialog NotConnectedDialog() {
    framework::CautionDialog d;
    d.title = QStringLiteral("Tessara");
    d.message = QStringLiteral("The instrument is probably not connected! Please check.");
    d.explanation = QStringLiteral(
        "If the instrument is connected, disconnect and reconnect the instrument, then click on "
        "the 'Try to connect' button.");
    d.actionCaption = QStringLiteral("OK");
    d.alternateCaption = QStringLiteral("Try to connect");
    return d;
}

}  // namespace

DriverHost& DriverHost::defaultBinding() {
    static StandInDriverHost host;
    return host;
}

void StandInDriverHost::InstrumentNotConnected() {
    GV::InstrumentNameInternal.clear();
    updatePeripheralGUI();
    framework::Beep();
    // Reconnecting belongs to the main window's instrument selector.
    framework::ShowCaution(NotConnectedDialog());
}

void StandInDriverHost::showWhitePointLocation() {
    GV::WhitePointCalDisplay = 0;
    GV::WhitePointCalPos = QStringLiteral("display");
}

void StandInDriverHost::showWhiteCalPatch() {
    framework::MsgBox(QStringLiteral("Center the instrument on the white patch.") +
                      QStringLiteral("\n") +
                      QStringLiteral("Close this message when ready."));
    RunWhitePointReading();
}

void ScriptedDriverHost::InstrumentNotConnected() {
    events << QStringLiteral("InstrumentNotConnected");
    GV::InstrumentNameInternal.clear();
}

void ScriptedDriverHost::endDialog(Action action) {
    switch (action) {
    case Action::Keyboard:
    case Action::MeasureButton:
        RunWhitePointReading();
        break;
    case Action::InstrumentKey:
        // The dialog's timer: poll until the poll closes the dialog.
        for (int i = 0; i < 1000; ++i) {
            ++keyPolls;
            if (WhitePatchKeyPoll() == KeyPoll::Close)
                break;
        }
        break;
    case Action::CloseWithoutReading:
        break;
    }
}

void ScriptedDriverHost::showWhitePointLocation() {
    events << QStringLiteral("WhitePointLocation");
    const Location loc = locations.empty() ? Location{} : locations.front();
    if (!locations.empty())
        locations.pop_front();
    GV::WhitePointCalDisplay = loc.display;
    GV::WhitePointCalPos = loc.display == 2 ? QStringLiteral("OTHER") : loc.position;
    if (loc.display == 2)
        endDialog(loc.action);
}

void ScriptedDriverHost::showWhiteCalPatch() {
    events << QStringLiteral("WhiteCalPatch");
    const Action action = patches.empty() ? Action::Keyboard : patches.front();
    if (!patches.empty())
        patches.pop_front();
    endDialog(action);
}

}  // namespace instruments
