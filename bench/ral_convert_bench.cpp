// The RAL Design window's "Load file..." of a file of many reflectances, as
// the user waits for it: the file chosen, read, each spectrum converted to
// its notation, the converted file composed and saved. Beside the time, the
// longest time the shown window goes unpainted from the command to the
// road's end, the converted file written (`longest_unpainted_ms`, at most
// 200), also on a disk whose every sync of a file takes 2 s.

#include "bench/load_road.h"
#include "framework/file_dialogs.h"
#include "framework/save_queue.h"
#include "framework/whole_file_writer.h"
#include "platform/seam.h"
#include "tools/ral/ral_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

// A disk whose sync of each written file takes 2 s more.
class SlowFileSync final : public framework::FileWriteSeam {
public:
    int At(framework::SaveStep step, const QString&) override {
        if (step == framework::SaveStep::Sync)
            std::this_thread::sleep_for(std::chrono::seconds(2));
        return 0;
    }
};

void convertFile(benchmark::State& state, bool slowDisk) {
    const int n = static_cast<int>(state.range(0));
    SlowFileSync slow;
    std::optional<platform::ScopedSeam<framework::FileWriteSeam>> disk;
    if (slowDisk)
        disk.emplace(slow);
    benchsupport::LoadRoad road(n);
    if (!road.Ready())
        return state.SkipWithError("cannot write the spectra file");
    const QString converted = road.Path(QStringLiteral("converted.txt"));
    tools::RAL& w = road.Window<tools::RAL>();
    framework::ScopedScriptedFileDialogs dialogs;
    for (auto _ : state) {
        dialogs.answers.push_back(converted);
        road.Run([&w, &converted] {
            w.RAL_loadData().Push();
            // The window goes on while the file is written: the road ends
            // once it has landed.
            while (!QFileInfo::exists(converted))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            framework::SaveQueue::FinishAll();
        });
        state.PauseTiming();
        const qint64 bytes = QFileInfo(converted).size();
        QFile::remove(converted);
        state.ResumeTiming();
        if (bytes < n * 40LL)
            return state.SkipWithError(("the converted file was not written: " + road.quiet.last).toStdString().c_str());
    }
    road.Report(state);
}

void BM_RAL_ConvertFile(benchmark::State& state) { convertFile(state, false); }
BENCHMARK(BM_RAL_ConvertFile)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RAL_ConvertFile_SlowDisk(benchmark::State& state) { convertFile(state, true); }
BENCHMARK(BM_RAL_ConvertFile_SlowDisk)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
