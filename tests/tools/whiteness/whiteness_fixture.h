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
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "platform/seam.h"
#include "shell/main_window_host.h"
#include "tests/tools/poll_host.h"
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

class WhitenessTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        framework::WindowList::instance().Clear();
        sim.setProgramFolder(paths.paths().ProgramFolder());
    }
    void TearDown() override {
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
    }

    tools::Whiteness& wh() { return framework::Instance<tools::Whiteness>(); }
    Timer& poll() { return host.poll; }
    QStringList texts() const { return prompt.texts(); }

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

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    platform::Installed<PollHost, shell::MainWindowHost> host;
    PollPrompt prompt{host.poll};
    platform::ScopedSeam<framework::UserPrompt> promptScope{prompt};
    framework::ScopedScriptedModal modal;
    framework::ScopedScriptedFileDialogs files;
    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    platform::FakeKeyboard keys;
    platform::ScopedSeam<platform::KeyboardApi> keysScope{keys};
    Sim sim{Sim::Scatter::Off};
    platform::instrument_libs::ScopedLibraryBackend backend{sim};
};

}  // namespace wh_test
