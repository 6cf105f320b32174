#pragma once
// The colour-rendering window alone, with the main window's key poll as a
// timer of the test, scripted prompts, file dialogs and modal runs, and a
// simulated instrument where a test attaches one.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "platform/seam.h"
#include "shell/main_window_host.h"
#include "tests/io/scripted_prompts.h"
#include "tests/tools/poll_host.h"
#include "tools/cri/cri_window.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cri_test {

namespace GV = GlobalVariables;
using framework::Timer;

using tool_test::PollHost;
using tool_test::PollPrompt;

inline QString Fixture(const char* name) { return QStringLiteral(TESSARA_FIXTURES "/cri/") + QLatin1String(name); }

class CriTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        GV::CCTuv = GV::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(GV::CCTuv);
        // The D50 row of the illuminant table, as start-up loads it: the
        // patches' colours are L*a*b* against it.
        GV::illuminant(2, 0) = 0.345666841;
        GV::illuminant(2, 1) = 0.35848671;
        GV::illuminant(2, 2) = 0.295846448;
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

    tools::CRI& cri() { return framework::Instance<tools::CRI>(); }
    framework::ListBox& list() { return cri().MeasList(); }
    Timer& poll() { return host.poll; }
    QStringList texts() const { return prompt.texts(); }

    // Loads a fixture file through "Load...".
    void load(const QString& path) {
        files.files.push_back(path);
        cri().CRI_loadData().Push();
    }
    // A store column written and appended as the input roads do.
    bool append(const GV::Spectrum5nm& s, const QString& name) {
        tools::CRI& w = cri();
        for (int k = 0; k <= 70; ++k)
            w.SAMPLES_spectrum5nm(k, w.SAMPLES_Number) = s[static_cast<size_t>(k)];
        if (!w.input_PROCESS(w.SAMPLES_Number))
            return false;
        framework::ListBox& l = w.MeasList();
        l.AddRow({QString(), QString::number(w.SAMPLES_Number + 1), name});
        for (int r = 0; r < l.RowCount(); ++r)
            l.SetCellCheck(r, 0, r == w.SAMPLES_Number);
        ++w.SAMPLES_Number;
        w.SAMPLES_spectrum5nm.resize(70, w.SAMPLES_Number);
        w.displayUpdate();
        return true;
    }
    static GV::Spectrum5nm Flat(double v) {
        GV::Spectrum5nm s;
        s.fill(v);
        return s;
    }
    QStringList names() {
        QStringList n;
        for (int r = 0; r < list().RowCount(); ++r)
            n << list().Cell(r, 2);
        return n;
    }
    QString checks() {
        QString c;
        for (int r = 0; r < list().RowCount(); ++r)
            c += list().CellCheck(r, 0) ? "x" : ".";
        return c;
    }
    QString selection() {
        QString c;
        for (int r = 0; r < list().RowCount(); ++r)
            c += list().Selected(r) ? "s" : ".";
        return c;
    }

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    platform::Installed<PollHost, shell::MainWindowHost> host;
    PollPrompt prompt{host.poll};
    platform::ScopedSeam<framework::UserPrompt> promptScope{prompt};
    testing_io::ScriptedPrompts files;
    framework::ScopedScriptedModal modal;
    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    platform::instrument_libs::SimulatedInstruments sim{platform::instrument_libs::SimulatedInstruments::Scatter::Off};
    platform::instrument_libs::ScopedLibraryBackend backend{sim};
};

}  // namespace cri_test
