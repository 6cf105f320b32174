#include "instruments/reading_start.h"

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "instruments/not_connected.h"
#include "instruments/spectro_texts.h"
#include "platform/instrument_libs/dorave_mbs.h"

namespace GV = GlobalVariables;

namespace instruments {

ReadingStart BeginReading(framework::Timer* keyPoll, const std::function<void()>& lost) {
    ReadingStart start;
    if (GV::InstrumentNameInternal.isEmpty()) {
        if (lost)
            lost();
        GV::InstrumentNotConnected();
        return start;
    }
    start.pause_ = std::make_unique<framework::TimerPause>(keyPoll);
    start.spectro_ = PreferredSpectro();
    return start;
}

Triggered TriggerMeaning(bool plugin, int64_t code) {
    if (code == 0)
        return Triggered::Taken;
    if (code == (plugin ? int64_t{DorAveMBS::kDeviceNotConnected} : int64_t{1}))
        return Triggered::Lost;
    return Triggered::Failed;
}

Triggered TriggerReading(const SpectroCalls& calls, const TriggerTelling& tell) {
    int64_t code = 0;
    if (tell.missing) {
        code = calls.Trigger(*tell.missing);
        if (!tell.missing->isEmpty())
            return Triggered::Failed;
    } else {
        code = calls.Trigger();
    }
    switch (TriggerMeaning(calls.plugin(), code)) {
    case Triggered::Taken: return Triggered::Taken;
    case Triggered::Lost:
        if (tell.lost)
            tell.lost();
        GV::InstrumentNotConnected();
        return Triggered::Lost;
    case Triggered::Failed: break;
    }
    if (tell.failed)
        tell.failed(code);
    else
        framework::MsgBox(InitiateFailureText(calls.family() == SpectroFamily::Pro3, code));
    return Triggered::Failed;
}

}  // namespace instruments
