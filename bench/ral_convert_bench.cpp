// The RAL Design window's "Load file..." of a file of many reflectances, as
// the user waits for it: the file chosen, read, each spectrum converted to
// its notation, the converted file composed and saved. Beside the time, the
// longest time the shown window goes unpainted from the command to the
// road's end (`longest_unpainted_ms`, at most 200).

#include "bench/bench_app.h"
#include "bench/kept_state.h"
#include "bench/paint_gaps.h"
#include "bench/spectra_file.h"
#include "colour/global_variables.h"
#include "framework/file_dialogs.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "tools/ral/ral_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

namespace GV = GlobalVariables;

// No message box and no sound while the window works.
class QuietPrompt final : public framework::UserPrompt {
public:
    void MsgBox(const QString& text) override { last = text; }
    framework::PromptButton ShowCaution(const framework::CautionDialog&) override {
        return framework::PromptButton::Action;
    }
    void Beep() override {}
    QString last;
};

void BM_RAL_ConvertFile(benchmark::State& state) {
    benchsupport::KeptGlobalState kept;
    benchsupport::app();
    const int n = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    benchsupport::QuietImportPrompts prompts;
    prompts.file = dir.filePath(QStringLiteral("reflectances.txt"));
    if (!benchsupport::WriteBytes(prompts.file, benchsupport::ReflectanceFile(n)))
        return state.SkipWithError("cannot write the spectra file");
    io::ScopedPrompts boundImport(prompts);
    QuietPrompt quiet;
    platform::ScopedSeam<framework::UserPrompt> boundPrompt(quiet);
    framework::ScopedScriptedFileDialogs dialogs;
    const QString converted = dir.filePath(QStringLiteral("converted.txt"));
    GV::resetForTests();
    tools::RAL& w = framework::Instance<tools::RAL>();
    w.ShowFront();
    benchsupport::PaintGaps gaps;
    auto* probe = new benchsupport::PaintProbe(w.Self(), gaps);
    QCoreApplication::processEvents();
    qint64 longest = 0;
    bool painted = true;
    for (auto _ : state) {
        dialogs.answers.push_back(converted);
        gaps.Start();
        w.RAL_loadData().Push();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        gaps.Stop();
        longest = std::max(longest, gaps.Longest());
        painted = painted && gaps.Paints() > 0;
        state.PauseTiming();
        const qint64 bytes = QFileInfo(converted).size();
        QFile::remove(converted);
        state.ResumeTiming();
        if (bytes < n * 40LL)
            return state.SkipWithError(("the converted file was not written: " + quiet.last).toStdString().c_str());
    }
    if (!painted)
        state.SkipWithError("the window was not painted during the load");
    state.counters["longest_unpainted_ms"] = static_cast<double>(longest);
    delete probe;
    w.Hide();
    framework::InstanceTable::DestroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    framework::WindowList::instance().Clear();
}
BENCHMARK(BM_RAL_ConvertFile)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
