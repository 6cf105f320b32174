// The Preferences window's pushes: a thumb drag of the hue-search-extent bar
// (each value recomputes the RGB vs RGB window), the gamma option with every
// tool window open, and one tick of the display-profile watch over two
// screens.

#include "bench/kept_state.h"
#include "app/tool_table.h"
#include "bench/bench_app.h"
#include "colour/display_colour.h"
#include "colour/global_variables.h"
#include "colour/icc_profile.h"
#include "dialogs/preferences/options_window.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "shell/tool_window.h"
#include "tests/tools/rgb_vs_rgb/colour_tables.h"
#include "tools/cri/cri_window.h"
#include "tools/density/density_window.h"
#include "tools/dodadavid/fc_window.h"
#include "tools/graph/graph_window.h"
#include "tools/iso3664/iso_window.h"
#include "tools/metamerism/mi_window.h"
#include "tools/munsell/munsell_window.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <benchmark/benchmark.h>

namespace GV = GlobalVariables;

namespace {

using benchsupport::app;

// Answers profile lookups from memory, so a tick reads what the benchmark put here and not the
// machine's own displays. The window handle is ignored: whichever window asks gets the same
// source. The screen count is the size of `screens`, so valid indexes run from 0 to one below it,
// and at() throws std::out_of_range beyond that.
class TwoScreens : public colour::MonitorProfileLookup {
public:
    colour::MonitorProfileSource window;
    std::vector<colour::MonitorProfileSource> screens;
    colour::MonitorProfileSource windowProfile(std::intptr_t) override { return window; }
    int screenCount() override { return static_cast<int>(screens.size()); }
    colour::MonitorProfileSource screenProfile(int i) override { return screens.at(static_cast<size_t>(i)); }
};

// The reset runs before the two Delta values are assigned, so that it cannot overwrite them.
void setUp() {
    app();
    GV::resetForTests();
    rgbtest::loadColourTables();
    GV::DeltaPad = 0.2;
    GV::DeltaExtent = 22;
}

// Instances live in a process-wide table, not in the benchmark's scope, so without this the
// windows of one benchmark would still be there when the next one starts.
void tearDown() {
    framework::InstanceTable::DestroyAll();
    framework::WindowList::instance().Clear();
}

void BM_PadExtentDragRecomputesWindow1(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    setUp();
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    framework::ScopedScriptedPrompt prompt;
    framework::Instance<tools::Window1>();
    dialogs::Options& w = framework::Instance<dialogs::Options>();
    int v = 17;
    for (auto _ : state) {
        // Starting from 17, the pushes go 18, 17, 18 and so on, so no push repeats the value
        // before it.
        v = v == 17 ? 18 : 17;
        w.LChPadScroll(1).SetValue(v);
    }
    benchmark::DoNotOptimize(GV::DeltaExtent);
    tearDown();
}
BENCHMARK(BM_PadExtentDragRecomputesWindow1)->Unit(benchmark::kMillisecond);

void BM_GammaWithEveryToolOpen(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    setUp();
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    framework::ScopedScriptedPrompt prompt;
    // The windows are made ahead of the loop, which keeps their construction out of the time. A
    // tool added to the program counts in this figure only once it has a line here.
    framework::Instance<tools::Window1>();
    framework::Instance<tools::Munsell>();
    framework::Instance<tools::CRI>();
    framework::Instance<tools::Density>();
    framework::Instance<tools::FC>();
    framework::Instance<tools::Graph>();
    framework::Instance<tools::ISO3664>();
    framework::Instance<tools::MI>();
    framework::Instance<app::RAL>();
    framework::Instance<app::Whiteness>();
    dialogs::Options& w = framework::Instance<dialogs::Options>();
    bool on = false;
    for (auto _ : state) {
        // The first push sets true, the second false, so each one changes the option.
        on = !on;
        w.gammaOption().SetValue(on);
    }
    benchmark::DoNotOptimize(GV::gammaMode);
    tearDown();
}
BENCHMARK(BM_GammaWithEveryToolOpen)->Unit(benchmark::kMillisecond);

void BM_ProfileWatchTickTwoScreens(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    setUp();
    TwoScreens lookup;
    const QByteArray srgb = colour::IccProfile::CreateSRGBProfile().SaveProfileToMemory();
    // Both screens carry the same sRGB bytes and differ only in name. Nothing changes them during
    // the loop, so every tick meets the same profiles.
    lookup.screens = {{colour::MonitorProfileSource::Kind::Bytes, "_ICC_PROFILE", srgb, 0},
                      {colour::MonitorProfileSource::Kind::Bytes, "_ICC_PROFILE_1", srgb, 0}};
    lookup.window = lookup.screens[0];
    // Registered by address before the window is made, so `lookup` must stay alive until the
    // pointer is taken back.
    colour::SetMonitorProfileLookup(&lookup);
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    dialogs::Options& w = framework::Instance<dialogs::Options>();
    for (auto _ : state)
        w.ProfileCheckTimer().Fire();
    // Withdrawn while `lookup` still exists; left registered, the pointer would dangle once the
    // function returns.
    colour::SetMonitorProfileLookup(nullptr);
    tearDown();
}
BENCHMARK(BM_ProfileWatchTickTwoScreens)->Unit(benchmark::kMillisecond);

}  // namespace
