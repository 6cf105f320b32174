#pragma once
// The Whiteness window alone, with the main window's key poll as a timer of
// the test, scripted prompts, file dialogs and modal runs, a fake cursor and
// modifier keys, a simulated instrument where a test attaches one, and a few
// paper spectra: a plain white, a bluish white with a fluorescent bump and a
// paper as the UV filter sees it.

#include "colour/global_variables.h"
#include "framework/file_dialogs.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "platform/seam.h"
#include "shell/main_window_host.h"
#include "tests/tools/poll_host.h"
#include "tests/tools/tool_window_test.h"
#include "tools/whiteness/whiteness_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace wh_test {

namespace GV = GlobalVariables;
using framework::Timer;
using Sim = platform::instrument_libs::SimulatedInstruments;
using platform::instrument_libs::SimDevice;
using tool_test::PollHost;
using tool_test::PollPrompt;

inline const QColor kRed(0xFF, 0, 0), kGreen(0, 0xFF, 0);

inline wh::Spectrum Flat(double v) {
    wh::Spectrum s;
    s.fill(v);
    return s;
}
// A white paper with optical brighteners: `base` plus an emission bump of
// `height` at 440 nm.
inline wh::Spectrum Brightened(double base, double height) {
    wh::Spectrum s{};
    for (int i = 0; i < 36; ++i) {
        const double nm = 380.0 + 10.0 * i;
        s[static_cast<size_t>(i)] = base + height * std::exp(-std::pow((nm - 440.0) / 20.0, 2.0));
    }
    return s;
}

class WhitenessTest : public tool_test::ToolWindowTest<tools::Whiteness, PollHost, Sim> {
protected:

    tools::Whiteness& wh() { return framework::Instance<tools::Whiteness>(); }
    Timer& poll() { return host.poll; }
    // The messages shown, a failed save's among them once it has ended.
    QStringList texts() const {
        framework::SaveQueue::FinishAll();
        return prompt.texts();
    }

    // Paper slot `slot` stored from `s` as a reading leaves it.
    void measured(int slot, const wh::Spectrum& s) {
        for (int i = 0; i < 36; ++i)
            GV::spectrumVector(i) = s[static_cast<size_t>(i)];
        wh().Wh_input(slot);
    }
    // An instrument code without a library behind it, applied to the window.
    void connected(const QString& code, const QString& uvFilter = QString()) {
        GV::InstrumentNameInternal = code;
        GV::Instrument_UVfilter = uvFilter;
        wh().updateFlags(wh().lastWh_button, false);
    }

    framework::ScopedScriptedFileDialogs files;
    platform::FakeKeyboard keys;
    platform::ScopedSeam<platform::KeyboardApi> keysScope{keys};
};

}  // namespace wh_test
