#pragma once
// The RAL Design window alone, with the main window's key poll as a timer of
// the test, scripted prompts, file dialogs, import prompts and modal runs, a
// fake clipboard and cursor, and a simulated instrument where a test
// attaches one.

#include "colour/global_variables.h"
#include "framework/file_dialogs.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "io/export/export_clock.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "platform/seam.h"
#include "shell/main_window_host.h"
#include "tests/io/scripted_prompts.h"
#include "tests/tools/poll_host.h"
#include "tools/ral/ral_window.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ral_test {

namespace GV = GlobalVariables;
using framework::Timer;
using Sim = platform::instrument_libs::SimulatedInstruments;
using platform::instrument_libs::SimDevice;
using tool_test::PollHost;
using tool_test::PollPrompt;

inline std::array<double, 36> Flat(double v) {
    std::array<double, 36> s;
    s.fill(v);
    return s;
}

// A smooth reflectance with a peak at `nm`.
inline std::array<double, 36> Peak(double nm, double low = 0.08, double high = 0.7) {
    std::array<double, 36> s;
    for (int i = 0; i < 36; ++i) {
        const double d = (380.0 + 10 * i - nm) / 60.0;
        s[static_cast<size_t>(i)] = low + (high - low) * std::exp(-d * d);
    }
    return s;
}

inline QString ReadText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

class RalTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        // The D50 row of the illuminant table, as start-up loads it: the
        // swatches' colours are L*a*b* against it.
        GV::illuminant(2, 0) = 0.345666841;
        GV::illuminant(2, 1) = 0.35848671;
        GV::illuminant(2, 2) = 0.295846448;
        framework::WindowList::instance().Clear();
        sim.setProgramFolder(paths.paths().ProgramFolder());
        io::ExportClock() = [] { return QDateTime(QDate(2026, 12, 19), QTime(9, 5, 7)); };
    }
    void TearDown() override {
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        GV::resetForTests();
    }

    tools::RAL& ral() { return framework::Instance<tools::RAL>(); }
    Timer& poll() { return host.poll; }
    QStringList texts() const { return prompt.texts(); }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    platform::Installed<PollHost, shell::MainWindowHost> host;
    PollPrompt prompt{host.poll};
    platform::ScopedSeam<framework::UserPrompt> promptScope{prompt};
    testing_io::ScriptedPrompts imports;
    framework::ScopedScriptedFileDialogs dialogs;
    framework::ScopedScriptedModal modal;
    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    platform::FakeClipboard clipboard;
    platform::ScopedSeam<platform::Clipboard> clipboardScope{clipboard};
    Sim sim{Sim::Scatter::Off};
    platform::instrument_libs::ScopedLibraryBackend backend{sim};
};

}  // namespace ral_test
