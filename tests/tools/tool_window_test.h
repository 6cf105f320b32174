#pragma once
// What the tests of every tool window set up around it: the start-up state,
// the program's folders in a temporary folder, fake screens and cursor, a
// main window whose key poll is a timer of the test, a scripted prompt that
// records the poll's mode with every message, scripted modal runs and a
// simulated instrument library; and on the way out every window destroyed
// and the state reset. A tool's fixture adds what its window needs besides.
// `ToolSeams` is that set-up over any test base (a parameterised test over
// several windows takes it so); `ToolWindowTest` is it for one window.

#include "colour/global_variables.h"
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
#include "tests/support/program_questions.h"
#include "tests/tools/poll_host.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tool_test {

template <class Base, class Host = PollHost, class Sim = platform::instrument_libs::SimulatedInstruments>
class ToolSeams : public Base {
protected:
    void SetUp() override {
        GlobalVariables::resetForTests();
        framework::WindowList::instance().Clear();
        sim.setProgramFolder(paths.paths().ProgramFolder());
    }
    void TearDown() override {
        // The saves behind the windows end while the test's prompt answers.
        framework::SaveQueue::FinishAll();
        test_support::ExpectProgramQuestionDefaults(prompt.shown);
        GlobalVariables::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GlobalVariables::resetForTests();
    }

    // The D50 row of the illuminant table, as start-up loads it: the
    // windows' L*a*b* are taken against it.
    static void LoadD50Row() {
        GlobalVariables::illuminant(2, 0) = 0.345666841;
        GlobalVariables::illuminant(2, 1) = 0.35848671;
        GlobalVariables::illuminant(2, 2) = 0.295846448;
    }

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    platform::Installed<Host, shell::MainWindowHost> host;
    PollPrompt prompt{host.poll};
    platform::ScopedSeam<framework::UserPrompt> promptScope{prompt};
    framework::ScopedScriptedModal modal;
    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    // Without scatter: the tests check the windows' worked values.
    Sim sim{Sim::Scatter::Off};
    platform::instrument_libs::ScopedLibraryBackend backend{sim};
};

template <class W, class Host = PollHost, class Sim = platform::instrument_libs::SimulatedInstruments>
class ToolWindowTest : public ToolSeams<::testing::Test, Host, Sim> {
protected:
    // The window under test, made on first use.
    static W& window() { return framework::Instance<W>(); }
};

}  // namespace tool_test
