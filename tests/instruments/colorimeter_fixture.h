#pragma once
// A fixture for the colorimeter drivers, the white-point dialogs and the
// instrument link: simulated libraries, a scripted prompt and driver host, a
// fake process list, cursor and sleeper, and the CCT table the white-point
// evaluation reads.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "instruments/colorimeter_drivers.h"
#include "instruments/driver_host.h"
#include "instruments/process_list.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tests/support/program_questions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace instruments::testing {

class ColorimeterFixture : public ::testing::Test {
protected:
    using Sim = platform::instrument_libs::SimulatedInstruments;
    using SimDevice = platform::instrument_libs::SimDevice;

    void SetUp() override {
        GlobalVariables::resetForTests();
        ResetSpyderStateForTests();
        GlobalVariables::CCTuv = GlobalVariables::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(GlobalVariables::CCTuv);
        sim.setProgramFolder(paths.paths().ProgramFolder());
    }
    void TearDown() override {
        test_support::ExpectProgramQuestionDefaults(prompt.shown);
        GlobalVariables::resetForTests();
        ResetSpyderStateForTests();
    }

    SimDevice& attach(const QString& lib, SimDevice d) { return sim.attach(lib, std::move(d)); }
    QStringList texts() const { return prompt.texts(); }
    QString programFolder() const { return paths.paths().ProgramFolder(); }

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    framework::ScopedScriptedPrompt prompt;
    ScopedScriptedDriverHost host;
    ScopedFakeProcesses processes;
    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    platform::FakeSleeper sleeper;
    platform::ScopedSeam<platform::Sleeper> sleeperScope{sleeper};
    Sim sim{Sim::Scatter::Off};
    platform::instrument_libs::ScopedLibraryBackend backend{sim};
};

}  // namespace instruments::testing
