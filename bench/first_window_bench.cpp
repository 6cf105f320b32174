// The first colour-managed tool window of a run against later ones: the
// DodaDavid window built, shown and painted on a screen whose profile no
// window has used yet (a new sRGB profile on every round). Arg 0: the
// window builds the display transforms itself (no start-up build); arg 1:
// the start-up built them while the splash screen showed; arg 2: another
// colour-managed tool window (Density) was opened on that screen before.

#include "bench/bench_app.h"
#include "colour/display_colour.h"
#include "colour/global_variables.h"
#include "colour/icc_profile.h"
#include "framework/instance.h"
#include "framework/window_list.h"
#include "shell/display_colours.h"
#include "tools/dodadavid/fc_window.h"
#include "tools/density/density_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Every screen shows the profile of the bytes held.
class OneProfile : public colour::MonitorProfileLookup {
public:
    colour::MonitorProfileSource windowProfile(std::intptr_t) override { return source(); }
    int screenCount() override { return 1; }
    colour::MonitorProfileSource screenProfile(int) override { return source(); }
    QByteArray bytes;

private:
    colour::MonitorProfileSource source() const {
        colour::MonitorProfileSource s;
        s.kind = colour::MonitorProfileSource::Kind::Bytes;
        s.path = QStringLiteral("_ICC_PROFILE");
        s.bytes = bytes;
        return s;
    }
};

void closeAll() {
    framework::InstanceTable::DestroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    framework::WindowList::instance().Clear();
}

void BM_FirstToolWindow(benchmark::State& state) {
    benchsupport::app();
    // What the start-up leaves for the Density window: its stored layout
    // and the D50 row of the illuminant table.
    GlobalVariables::ST_GUI_D = QStringLiteral("03001001000000");
    GlobalVariables::ST_nFactor = 1.7;
    GlobalVariables::illuminant(2, 0) = 0.345666841;
    GlobalVariables::illuminant(2, 1) = 0.35848671;
    GlobalVariables::illuminant(2, 2) = 0.295846448;
    const QByteArray srgb = colour::IccProfile::CreateSRGBProfile().SaveProfileToMemory();
    OneProfile lookup;
    colour::SetMonitorProfileLookup(&lookup);
    std::uint16_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A profile not seen before: the header's creation seconds changed.
        lookup.bytes = srgb;
        ++round;
        lookup.bytes[34] = char(round >> 8);
        lookup.bytes[35] = char(round & 0xFF);
        if (state.range(0) == 1) {
            shell::DisplayColours screen;
            screen.ReadProfile(0, 0, 0, 100, 100);
            screen.BuildTransforms();
        } else if (state.range(0) == 2) {
            framework::Instance<tools::Density>().ShowFront();
        }
        state.ResumeTiming();
        tools::FC& w = framework::Instance<tools::FC>();
        w.ShowFront();
        benchmark::DoNotOptimize(w.Self()->grab());
        state.PauseTiming();
        closeAll();
        state.ResumeTiming();
    }
    colour::SetMonitorProfileLookup(nullptr);
}
BENCHMARK(BM_FirstToolWindow)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
