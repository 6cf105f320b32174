// What the Preferences window asks of the ISO 3664+ window when the
// interpolation setting changes: whether stored spectra give results anew.

#include "tools/iso3664/iso_window.h"

namespace tools {

// Results of the prints and transparencies conditions (P1, P2, T1) are
// computed from stored spectra, with the interpolation of the moment.
shell::ToolWindowBase::InterpolationData ISO3664::OptionsInterpolationData() const {
    for (int condition = 0; condition <= 2; ++condition)
        for (int position = 0; position <= 8; ++position)
            if (ISO_testStatus(condition, position))
                return InterpolationData::Recomputed;
    return InterpolationData::None;
}

// A condition of the three recomputes when it is selected again: through
// "Color monitors" and back.
void ISO3664::OptionsInterpolationChanged() {
    const int test = ISO_test;
    if (test < 3) {
        ISO_testSel().SetListIndex(3);
        ISO_testSel().SetListIndex(test);
    }
}

}  // namespace tools
