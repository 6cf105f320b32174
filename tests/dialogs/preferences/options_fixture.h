#pragma once
// The fixture of the Preferences window tests: fresh preferences, scripted
// prompts and a temporary folder, named fake tool windows that record the
// option hooks the window calls, and a scripted monitor-profile lookup.

#include "app/preferences_file.h"
#include "colour/display_colour.h"
#include "colour/global_variables.h"
#include "dialogs/preferences/options_window.h"
#include "dialogs/preferences/preferences_writer.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/system_opener.h"
#include "framework/user_prompt.h"
#include "platform/desktop.h"
#include "shell/tool_window.h"
#include "tests/support/program_questions.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace options_test {

namespace GV = GlobalVariables;
using shell::ToolWindowBase;

// Every hook call of every fake tool, "<class> <hook>", in call order.
inline QStringList& HookLog() {
    static QStringList log;
    return log;
}

// A tool window of table row R that does nothing but record its hooks.
template <int R>
class FakeTool final : public ToolWindowBase {
public:
    FakeTool() : ToolWindowBase(R) {}

    void OptionsRecompute() override { note("recompute"); }
    void OptionsReferenceChanged() override { note("reference"); }
    void OptionsGamutChanged() override { note("gamut"); }
    InterpolationData OptionsInterpolationData() const override { return data; }
    void OptionsInterpolationChanged() override { note("interpolation"); }
    void OptionsDimChanged() override { note("dim"); }
    void OptionsDeckBordersChanged(bool lchPad) override { note(lchPad ? "borders pad" : "borders list"); }
    void OptionsPatchDisplaysChanged() override { note("patches"); }
    void OptionsScreenProfilesChanged() override { note("profiles"); }

    InterpolationData data = InterpolationData::None;

private:
    void note(const char* hook) { HookLog() << ClassName() + QLatin1Char(' ') + QLatin1String(hook); }
};

// Row numbers of the tool table.
enum Row { kWindow1 = 0, kMunsell = 1, kCRI = 2, kDensity = 3, kFC = 4, kGraph = 5, kISO = 6, kMI = 7 };

class ScriptedProfiles : public colour::MonitorProfileLookup {
public:
    colour::MonitorProfileSource window;
    std::vector<colour::MonitorProfileSource> screens;
    colour::MonitorProfileSource windowProfile(std::intptr_t) override { return window; }
    int screenCount() override { return static_cast<int>(screens.size()); }
    colour::MonitorProfileSource screenProfile(int i) override { return screens.at(static_cast<size_t>(i)); }
};

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        app::PreferencesFile::setDefaults();
        HookLog().clear();
        colour::SetMonitorProfileLookup(&profiles);
        dialogs::BindPreferencesWriter(&app::PreferencesFile::SaveAside);
    }
    void TearDown() override {
        // A save begun by OK ends (and says so) within its own test.
        app::PreferencesFile::WaitForSaves();
        QCoreApplication::processEvents();
        test_support::ExpectProgramQuestionDefaults(prompt.shown);
        framework::InstanceTable::DestroyAll();
        colour::SetMonitorProfileLookup(nullptr);
        HookLog().clear();
        GV::resetForTests();
    }

    // The window as "Preferences..." makes it (not shown modally).
    dialogs::Options& open() { return framework::Instance<dialogs::Options>(); }
    // A fake tool of row R, shown in front of the windows made before it.
    template <int R>
    FakeTool<R>& tool() {
        auto& t = framework::Instance<FakeTool<R>>();
        t.ShowFront();
        return t;
    }
    QStringList hooks() {
        const QStringList out = HookLog();
        HookLog().clear();
        return out;
    }

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    framework::ScopedScriptedPrompt prompt;
    framework::ScopedRecordingOpener opener;
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    ScriptedProfiles profiles;
};

}  // namespace options_test
