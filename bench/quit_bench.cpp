// The quit road: the main window with tool windows shown is closed and the
// question answered "Exit"; the tool windows close, the preferences file is
// written, the instrument is released, the 300 ms pause runs on the real
// clock and the windows are taken down. Wall time, with the wait counted;
// its floor is BM_Floor_QuitWaitAndPreferencesWrite in floor_kernels.cpp
// (the same wait and one careful write of a preferences file).

#include "bench/kept_state.h"
#include "app/preferences_file.h"
#include "app/tool_table.h"
#include "app/top_window.h"
#include "bench/bench_app.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace GV = GlobalVariables;

namespace {

void takeDown() {
    GV::RealQuit = true;
    framework::InstanceTable::DestroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    framework::WindowList::instance().Clear();
}

void BM_QuitRoad(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    benchsupport::app();
    QTemporaryDir dir;
    framework::ScopedPaths paths(dir.path());
    framework::ScopedScriptedPrompt prompt;  // every question answered with its action ("Exit")
    const char* const tools[] = {"CRI", "Graph", "Whiteness", "Munsell", "Density"};
    for (auto _ : state) {
        state.PauseTiming();
        GV::resetForTests();
        framework::WindowList::instance().Clear();
        app::PreferencesFile::loadTXT();  // the preferences file the exit replaces
        GV::winCaption = QStringLiteral("Zelvarin Tessara ");
        app::TopWindow::Instance().Show();
        for (const char* cls : tools)
            app::ToolByClass(QString::fromLatin1(cls))->instance().ShowFront();
        QCoreApplication::processEvents();
        prompt.shown.clear();
        state.ResumeTiming();

        QPointer<app::TopWindow> top = &app::TopWindow::Instance();
        top->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        state.PauseTiming();
        // The whole road ran: the question was asked and answered "Exit".
        const bool tookItsRoad = !(top && !top->Closed()) && GV::RealQuit && !prompt.texts().isEmpty();
        takeDown();
        if (!tookItsRoad) {
            // Reported, and the loop left paused: timing may not resume after a skip.
            state.SkipWithError("the exit did not take its road");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QuitRoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

}  // namespace
