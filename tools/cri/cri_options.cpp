// What the Preferences window pushes into the CRI window.

#include "tools/cri/cri_window.h"

namespace tools {

void CRI::OptionsRecompute() {
    if (MeasList().RowCount() > 0)
        displayUpdate();
}

void CRI::OptionsGamutChanged() {
    if (SAMPLES_Number == 0)
        return;
    // The row on display: the first one ticked, else the first.
    int row = 0;
    for (int r = 0; r < MeasList().RowCount(); ++r) {
        if (MeasList().CellCheck(r, 0)) {
            row = r;
            break;
        }
    }
    input_PROCESS(row);
    displayUpdate();
}

// Measurements were resampled when they came in; a new interpolation reaches
// only the next ones.
shell::ToolWindowBase::InterpolationData CRI::OptionsInterpolationData() const {
    return SAMPLES_Number != 0 ? InterpolationData::KeptAsMeasured : InterpolationData::None;
}

}  // namespace tools
