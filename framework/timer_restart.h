#pragma once
// What a timer runs each time it goes from off to running: a TimerPause that
// gives it back its run mode, or code that sets one again. The
// instrument-key polls read the key there, so that a key pressed while the
// poll was off (a reading and its placement prompt, any dialog that held
// the poll) is dropped as the poll comes back, never taken at its next tick
// for a second reading; a key pressed after that is the next tick's.

#include <functional>

namespace framework {

class Timer;

// Sets the one action `timer` runs, right after it has started from off
// (an empty one removes it). An exception from it is dropped: the action
// may only read; the timer's next tick meets whatever went wrong.
void SetRestartAction(Timer& timer, std::function<void()> action);

}  // namespace framework
