#pragma once
// The DodaDavid window alone, with the main window's key poll as a timer of
// the test (the colour-rendering window's fixture classes), scripted prompts
// and modal runs, a fake cursor and modifier keys, a simulated instrument
// where a test attaches one, and the spectra of a small fluorescent check:
// M2 is a CQS sample, M0 and M1 add a blue emission bump.

#include "colour/global_variables.h"
#include "colour/rendering_cqs.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "platform/seam.h"
#include "tests/tools/cri/cri_fixture.h"
#include "tests/tools/tool_window_test.h"
#include "tools/dodadavid/fc_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace fc_test {

namespace GV = GlobalVariables;
using cri_test::PollHost;
using cri_test::PollPrompt;
using framework::Timer;
using Sim = platform::instrument_libs::SimulatedInstruments;
using platform::instrument_libs::SimDevice;

// CQS sample `k` (1..15) at 10 nm.
inline fc::Spectrum CqsSample(int k) {
    GV::load_CQS_VS();
    fc::Spectrum s{};
    for (int i = 0; i < 36; ++i)
        s[static_cast<size_t>(i)] = GV::VS(2 * i, k - 1);
    return s;
}
// `base` plus a blue emission bump of `height` at 440 nm.
inline fc::Spectrum WithBlueBump(const fc::Spectrum& base, double height) {
    fc::Spectrum s = base;
    for (int i = 0; i < 36; ++i) {
        const double nm = 380.0 + 10.0 * i;
        s[static_cast<size_t>(i)] += height * std::exp(-std::pow((nm - 440.0) / 20.0, 2.0));
    }
    return s;
}
inline fc::Spectrum Flat(double v) {
    fc::Spectrum s;
    s.fill(v);
    return s;
}

class FcTest : public tool_test::ToolWindowTest<tools::FC, PollHost, Sim> {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        LoadD50Row();
    }

    tools::FC& fc() { return framework::Instance<tools::FC>(); }
    Timer& poll() { return host.poll; }
    // The messages shown, a failed save's among them once it has ended.
    QStringList texts() const {
        framework::SaveQueue::FinishAll();
        return prompt.texts();
    }

    // A side's spectra stored and evaluated as a measurement leaves them.
    void measured(int s, const fc::Spectrum& m0, const fc::Spectrum& m1, const fc::Spectrum& m2) {
        tools::FC& w = fc();
        w.FC_spectrum[static_cast<size_t>(3 * s)] = m0;
        w.FC_spectrum[static_cast<size_t>(3 * s + 1)] = m1;
        w.FC_spectrum[static_cast<size_t>(3 * s + 2)] = m2;
        w.FC_input(s);
        w.FC_status(s).SetFillColor(tools::FC::Green());
    }
    // The small fluorescent check on side s: the bump `height` under M0,
    // half of it under M1.
    void fluorescent(int s, int sample = 3, double height = 0.3) {
        const fc::Spectrum m2 = CqsSample(sample);
        measured(s, WithBlueBump(m2, height), WithBlueBump(m2, height / 2), m2);
    }
    // A usable instrument code without a library behind it.
    void usable(const QString& code = QStringLiteral("i1Pro3(SA)")) {
        GV::InstrumentNameInternal = code;
        fc().updateFlags(1, true);
    }

    platform::FakeKeyboard keys;
    platform::ScopedSeam<platform::KeyboardApi> keysScope{keys};
};

}  // namespace fc_test
