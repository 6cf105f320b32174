#pragma once
// The fixture of the driver tests: the simulated libraries bound from a
// temporary program folder, a scripted prompt and driver host, a fake cursor
// and fresh globals.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "instruments/driver_host.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tests/support/program_questions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace GV = GlobalVariables;
using namespace platform::instrument_libs;
using instruments::ScriptedDriverHost;

namespace instruments_test {

class Drivers : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        // The CCT search reads the Planckian table that start-up fills.
        GV::CCTuv = GV::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(GV::CCTuv);
        sim.setProgramFolder(paths.paths().ProgramFolder());
    }
    void TearDown() override {
        test_support::ExpectProgramQuestionDefaults(prompt.shown);
        GV::resetForTests();
    }

    SimDevice& attach(const QString& lib, SimDevice d) { return sim.attach(lib, std::move(d)); }
    QStringList texts() const { return prompt.texts(); }

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    framework::ScopedScriptedPrompt prompt;
    instruments::ScopedScriptedDriverHost host;
    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    SimulatedInstruments sim{SimulatedInstruments::Scatter::Off};
    ScopedLibraryBackend backend{sim};
};

}  // namespace instruments_test

using instruments_test::Drivers;

