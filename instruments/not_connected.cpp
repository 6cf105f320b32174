#include "instruments/not_connected.h"

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "instruments/main_window_link.h"

namespace GlobalVariables {

void InstrumentNotConnected() {
    InstrumentNameInternal.clear();
    auto& main = instruments::MainWindowLink::get();
    main.updatePeripheralGUI();
    framework::CautionDialog d;
    d.actionCaption = QStringLiteral("OK");
    d.alternateCaption = QStringLiteral("Try to connect");
    d.message = QStringLiteral("The instrument is probably not connected! Please check.");
    d.explanation = QStringLiteral(
        "If the instrument is connected, disconnect and reconnect the instrument, then click on the 'Try "
        "to connect' button.");
    d.title = QStringLiteral("Tessara");
    framework::PromptButton answer;
    {
        // The key poll would otherwise read the absent instrument again and
        // open this dialog once more behind it.
        framework::TimerPause pause(main.keyPollTimer());
        framework::Beep();
        answer = framework::ShowCaution(d);
    }
    if (answer == framework::PromptButton::Alternate)
        main.reconnect();
}

}  // namespace GlobalVariables
