/*
 * Carries the drivers' requests to the windows, or plays them from a script. The window binding
 * forwards each call to the main window, a read-out label or a modal dialog. The scripted one logs
 * the dialogs in `events`, takes their outcomes from the front of two queues and runs the real
 * white-point reading or key poll where the script asks for it, so the driver code meets the same
 * globals as with a user.
 */
#include "instruments/driver_host.h"

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "framework/instance.h"
#include "instruments/main_window_link.h"
#include "instruments/not_connected.h"
#include "instruments/white_cal_patch.h"
#include "instruments/white_point.h"
#include "instruments/white_point_location.h"

namespace GV = GlobalVariables;

namespace instruments {

DriverHost& DriverHost::defaultBinding() {
    static WindowDriverHost host;
    return host;
}

void WindowDriverHost::InstrumentNotConnected() { GV::InstrumentNotConnected(); }
void WindowDriverHost::updatePeripheralGUI() { MainWindowLink::get().updatePeripheralGUI(); }
void WindowDriverHost::setWhitePointReadout(uint32_t colour, const QString& caption) {
    MainWindowLink::get().setWhitePointReadout(colour, caption);
}

// The function object is tested before the call, because calling an empty one would throw. No
// binding and no open window both read as an empty text.
QString WindowDriverHost::sideEmissionReadout(int index) {
    framework::Label* label = SideReadout ? SideReadout(index) : nullptr;
    return label ? label->Text() : QString();
}

void WindowDriverHost::setSideEmissionReadout(int index, const QString& caption) {
    if (framework::Label* label = SideReadout ? SideReadout(index) : nullptr)
        label->SetText(caption);
}

void WindowDriverHost::showWhitePointLocation() {
    // The guard has to outlive ShowModal: the poll stays paused until the dialog has closed and
    // the scope ends.
    framework::TimerPause pause(MainWindowLink::get().keyPollTimer());
    framework::Instance<WhitePointLocation>().ShowModal();
}

void WindowDriverHost::showWhiteCalPatch() {
    framework::TimerPause pause(MainWindowLink::get().keyPollTimer());
    framework::Instance<WhiteCalPatch>().ShowModal();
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
            // The limit of 1000 polls keeps a script whose poll never answers Close from hanging;
            // `keyPolls` tells how many were made.
            ++keyPolls;
            if (WhitePatchKeyPoll() == KeyPoll::Close)
                break;
        }
        break;
    case Action::CloseWithoutReading:
        break;
    case Action::Cancel:
        SetWhitePointCancelled(true);
        break;
    }
}

void ScriptedDriverHost::showWhitePointLocation() {
    events << QStringLiteral("WhitePointLocation");
    const Location loc = locations.empty() ? Location{} : locations.front();
    if (!locations.empty())
        locations.pop_front();
    if (loc.action == Action::Cancel) {
        endDialog(loc.action);
        return;
    }
    // A called-off dialog has returned before this, so both globals keep their old values. An
    // empty queue stores display 0 and "LEFT"; display 2 stores "OTHER" and is the only one whose
    // action is played here.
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
