#pragma once

namespace GlobalVariables {

// Tells the user that the instrument does not answer, marks it as gone
// (InstrumentNameInternal emptied, panel redrawn) and, on "Try to connect",
// reconnects through the instrument selector before it returns.
void InstrumentNotConnected();

}  // namespace GlobalVariables
