// The Metamerism Index window's "Load..." of a file of many reflectances,
// as the user waits for it: the file chosen, read, its spectra listed in
// the selection dialog, the dialog shown and closed. Beside the time, the
// longest time the shown window goes unpainted from the command to the
// road's end (`longest_unpainted_ms`, at most 200).

#include "bench/bench_app.h"
#include "bench/kept_state.h"
#include "bench/paint_gaps.h"
#include "bench/spectra_file.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "tools/metamerism/mi_import.h"
#include "tools/metamerism/mi_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

namespace GV = GlobalVariables;

// No message box and no sound while the window works.
class QuietPrompt final : public framework::UserPrompt {
public:
    void MsgBox(const QString&) override {}
    framework::PromptButton ShowCaution(const framework::CautionDialog&) override {
        return framework::PromptButton::Cancel;
    }
    void Beep() override {}
};

void BM_MI_LoadReflectances(benchmark::State& state) {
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
    framework::ScopedScriptedModal modal;
    GV::resetForTests();
    tools::MI& w = framework::Instance<tools::MI>();
    w.ShowFront();
    benchsupport::PaintGaps gaps;
    auto* probe = new benchsupport::PaintProbe(w.Self(), gaps);
    QCoreApplication::processEvents();
    qint64 longest = 0;
    bool painted = true;
    int rows = 0;
    for (auto _ : state) {
        // The dialog painted as its modal loop would, then closed.
        modal.steps.push_back([&rows](framework::WindowCore& d) {
            QCoreApplication::processEvents();
            rows = dynamic_cast<tools::MIimport&>(d).SampleSelect().RowCount();
            d.Close();
        });
        gaps.Start();
        w.MI_loadData(0).Push();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        gaps.Stop();
        longest = std::max(longest, gaps.Longest());
        painted = painted && gaps.Paints() > 0;
    }
    if (rows != n)
        state.SkipWithError("the dialog does not list every spectrum");
    if (!painted)
        state.SkipWithError("the window was not painted during the load");
    state.counters["longest_unpainted_ms"] = static_cast<double>(longest);
    delete probe;
    w.Hide();
    framework::InstanceTable::DestroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    framework::WindowList::instance().Clear();
}
BENCHMARK(BM_MI_LoadReflectances)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
