// Stopping the vendor utilities that hold the display colorimeters:
// "i1ProfilerTray" (i1Display Pro) and "SpyderUtility" (Spyder5, SpyderX).

#include "instruments/colorimeter_drivers.h"

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "instruments/driver_support.h"
#include "instruments/process_list.h"
#include "platform/desktop.h"

namespace GV = GlobalVariables;

namespace instruments {

namespace {

// Requests the end of the first process named `exeName`; true when one was found.
bool KillUtility(const QString& exeName) {
    // The search ends at the first match, so a second process of the same name would keep running.
    for (ProcessInformation& p : ProcessManagement::GetActiveProcesses()) {
        if (SameText(p.Name, exeName)) {
            p.Terminate(p.ProcessID);
            // Gives the process a moment to go before the caller checks the device. CheckSpyder,
            // for one, refuses as long as SpyderUtility is still in the process list. The true
            // below means that a process was found, not that its end was confirmed.
            platform::Sleeper::get().SleepMs(100);
            return true;
        }
    }
    return false;
}

// The question of both stop routines; true when the user chose "Stop-it!".
bool AskToStop(const QString& message, const QString& explanation) {
    framework::CautionDialog d;
    d.message = message;
    d.explanation = explanation;
    d.actionCaption = QStringLiteral("Stop-it!");
    d.alternateCaption = QStringLiteral("Do NOT stop-it");
    framework::Beep();
    // Any answer other than the action button counts as a no, and the stop routines then return
    // without touching anything.
    return framework::ShowCaution(d) == framework::PromptButton::Action;
}

}  // namespace

}  // namespace instruments

namespace GlobalVariables {

using namespace instruments;

bool i1D3_KILLutility() { return KillUtility(QStringLiteral("i1ProfilerTray.exe")); }
bool Spyder4_KILLutility() { return KillUtility(QStringLiteral("SpyderUtility.exe")); }

// Goes from the question to the kill, the device check and the set-up, and each failure ends the
// road with its own message. Only a set-up that succeeds marks the instrument as a colorimeter.
void i1ProfilerTray_Stop() {
    if (!AskToStop(QStringLiteral("Tessara cannot use the i1Display Pro because the 'i1ProfilerTray' utility is active!"),
                   QStringLiteral("Do you want Tessara to stop i1ProfilerTray?")))
        return;
    if (!i1D3_KILLutility()) {
        framework::MsgBox(QStringLiteral("The 'i1ProfilerTray' utility was NOT stopped!"));
        return;
    }
    // The cursor is set by hand, so each path out of the check must restore it before showing a
    // message box.
    WaitCursor();
    QString message;
    if (!i1D3_checkDevice(message)) {
        StandardCursor();
        framework::MsgBox(QStringLiteral("The 'i1ProfilerTray' utility was stopped but the i1Display Pro is NOT connected!"));
        return;
    }
    StandardCursor();
    // `message` is shared with the check above and can hold text even on success, which is why
    // both outcomes append it when it is not empty.
    if (i1D3_setDevice(message)) {
        InstrumentType = QStringLiteral("colorimeter");
        QString text = QStringLiteral("The 'i1ProfilerTray' utility was stopped and Tessara is now connected to the i1Display Pro.");
        if (!message.isEmpty())
            text += kEOL + kEOL + message;
        framework::MsgBox(text);
        return;
    }
    // A set-up that failed leaves no instrument connected, and says so.
    InstrumentNameInternal.clear();
    InstrumentType.clear();
    QString text = QStringLiteral("The 'i1ProfilerTray' utility was stopped but the i1Display Pro is NOT connected!");
    if (!message.isEmpty())
        text += kEOL + kEOL + message;
    framework::MsgBox(text);
}

// Shorter than the i1Display Pro road: the Spyder check also chooses the calibration and sets
// InstrumentNameInternal, so no separate set-up follows.
void SpyderUtility_Stop(const QString& model) {
    if (!AskToStop(QStringLiteral("Tessara cannot use the Spyder because the 'SpyderUtility' program is active!"),
                   QStringLiteral("Do you want Tessara to stop SpyderUtility?")))
        return;
    if (!Spyder4_KILLutility()) {
        framework::MsgBox(QStringLiteral("The 'SpyderUtility' program was NOT stopped!"));
        return;
    }
    WaitCursor();
    QString message;
    // Every model name other than SpyderX is handled as a Spyder5, both in the check and in the
    // messages.
    const bool x = SameText(model, QStringLiteral("SpyderX"));
    const bool connected = x ? SpyderX_checkDevice(message) : Spyder5_checkDevice(message);
    StandardCursor();
    const QString name = x ? QStringLiteral("SpyderX") : QStringLiteral("Spyder5");
    // The check has already left the instrument name empty. Its detailed `message` is not shown;
    // the user gets only the general text.
    if (!connected) {
        framework::MsgBox(QStringLiteral("The 'SpyderUtility' program was stopped but the ") + name +
                          QStringLiteral(" is NOT connected!"));
        return;
    }
    // The name was set by the successful check, so only the type is left to store.
    InstrumentType = QStringLiteral("colorimeter");
    framework::MsgBox(QStringLiteral("The 'SpyderUtility' program was stopped and Tessara is now connected to the ") +
                      name + QStringLiteral("."));
}

}  // namespace GlobalVariables
