#pragma once
// What the program shows on a display for a reading of it. A window that
// evaluates a display registers, for as long as it lives, what it shows or
// asks the user to show there: the tone of the patch and the cell of the
// grid a reading goes to. The simulated instruments read the display
// through it (simulator_binding.h).

#include <functional>
#include <optional>

namespace instruments {

struct DisplayPatch {
    int tone = 0;      // 0 white, 1 grey, 2 dark grey
    int cells = 0;     // the grid: 9 or 25 cells; 0: one patch at the centre
    int position = 0;  // the cell, 0 the centre
};

class DisplayEvaluation {
public:
    // `source` says what the window shows, no value while it evaluates no display.
    explicit DisplayEvaluation(std::function<std::optional<DisplayPatch>()> source);
    ~DisplayEvaluation();
    DisplayEvaluation(const DisplayEvaluation&) = delete;
    DisplayEvaluation& operator=(const DisplayEvaluation&) = delete;

    // What the last registered window that lives shows; no value when none
    // evaluates a display.
    static std::optional<DisplayPatch> shown();

private:
    std::function<std::optional<DisplayPatch>()> source_;
    DisplayEvaluation* previous_;
};

}  // namespace instruments
