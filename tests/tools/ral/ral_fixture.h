#pragma once
// The RAL Design window alone, with the main window's key poll as a timer of
// the test, scripted prompts, file dialogs, import prompts and modal runs, a
// fake clipboard and cursor, and a simulated instrument where a test
// attaches one.

#include "framework/save_queue.h"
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
#include "tests/tools/tool_window_test.h"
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

// A file as the user finds it once the saves behind the windows have ended.
inline QString ReadText(const QString& path) {
    framework::SaveQueue::FinishAll();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

class RalTest : public tool_test::ToolWindowTest<tools::RAL, PollHost, Sim> {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        LoadD50Row();
        io::ExportClock() = [] { return QDateTime(QDate(2026, 12, 19), QTime(9, 5, 7)); };
    }
    void TearDown() override {
        ToolWindowTest::TearDown();
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
    }

    tools::RAL& ral() { return framework::Instance<tools::RAL>(); }
    Timer& poll() { return host.poll; }
    QStringList texts() const { return prompt.texts(); }
    QString path(const QString& name) const { return dir.filePath(name); }

    testing_io::ScriptedPrompts imports;
    framework::ScopedScriptedFileDialogs dialogs;
    platform::FakeClipboard clipboard;
    platform::ScopedSeam<platform::Clipboard> clipboardScope{clipboard};
};

}  // namespace ral_test
