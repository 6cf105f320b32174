#include "instruments/reading_start.h"

#include "colour/global_variables.h"
#include "instruments/not_connected.h"

namespace GV = GlobalVariables;

namespace instruments {

ReadingStart BeginReading(framework::Timer* keyPoll) {
    ReadingStart start;
    if (GV::InstrumentNameInternal.isEmpty()) {
        GV::InstrumentNotConnected();
        return start;
    }
    start.pause_ = std::make_unique<framework::TimerPause>(keyPoll);
    start.spectro_ = PreferredSpectro();
    return start;
}

}  // namespace instruments
