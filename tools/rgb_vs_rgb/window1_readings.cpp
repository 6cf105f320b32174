// Instrument readings into a side: measurement modes and conditions, calibration, the measure
// buttons, the next-reading flags and the ambient measurement task.

#include "tools/rgb_vs_rgb/window1.h"

#include "platform/instrument_libs/i1d3_sdk.h"

namespace tools {

void Window1::i1_LumCCT_Open(int) {}

void Window1::RGB_modeSel_Open(int) {}

void Window1::RGB_modeSel_Change(int) {}

void Window1::MeasCondButtonSp1_Action(int) {}

void Window1::Calibrate_Action(int) {}

void Window1::RGB_get_Action(int) {}

bool Window1::nextRGB_flag_MouseDown(int, int, int) {
    return false;
}

void Window1::nextRGB_flag_MouseUp(int, int, int) {}

void Window1::nextRGB_flag_MouseExit(int) {}

void Window1::nextRGB_flag_MouseEnter(int) {}

void Window1::MeasCondButtonSp2_Action(int) {}

void Window1::MeasureThread_Run(shell::Task&) {
    // On the worker: one library call, no widget and no shared vector. The
    // GUI thread takes the reading over when the task ends.
    std::array<double, 3> block{};  // Y, x, y
    const int64_t code = ambientLibrary_->MeasureAmbient(ambientHandle_, block.data());
    ambient_.code = code;
    ambient_.Yxy = block;
    ambient_.done = true;
}

void Window1::BuildModeSelMenu(int) {}

void Window1::i1_input(int, int) {}

void Window1::manageMeasCondButtons(int) {}

void Window1::manageNextFlags(const QString&) {}

bool Window1::SetCalMeasure(const QString&, const QString&, const QString&, const QString&) {
    return false;
}

void Window1::updateFlags(int, bool) {}

}  // namespace tools
