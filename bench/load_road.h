#pragma once
// A Load... road of a file of many reflectances timed in its shown window:
// the open dialog answers the file, message boxes and sounds are quiet,
// and the window's paints are watched from the command to the road's end
// (its deferred deletions handled), for `longest_unpainted_ms`.

#include "bench/bench_app.h"
#include "bench/kept_state.h"
#include "bench/paint_gaps.h"
#include "bench/resident.h"
#include "bench/spectra_file.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace benchsupport {

// No message box (the last one's text kept) and no sound.
class QuietPrompt final : public framework::UserPrompt {
public:
    void MsgBox(const QString& text) override { last = text; }
    framework::PromptButton ShowCaution(const framework::CautionDialog&) override {
        return framework::PromptButton::Cancel;
    }
    void Beep() override {}
    QString last;
};

class LoadRoad {
public:
    // A file of `n` reflectances for the open dialog.
    explicit LoadRoad(int n) : boundImport_(prompts_), boundPrompt_(quiet) {
        app();
        prompts_.file = dir_.filePath(QStringLiteral("reflectances.txt"));
        {
            const QByteArray bytes = ReflectanceFile(n);
            ready_ = WriteBytes(prompts_.file, bytes);
            fileMB_ = double(bytes.size()) / (1024.0 * 1024.0);
        }
        GlobalVariables::resetForTests();
        before_ = ResidentMB();
    }
    ~LoadRoad() {
        probe_.reset();
        framework::InstanceTable::DestroyAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        framework::WindowList::instance().Clear();
    }
    LoadRoad(const LoadRoad&) = delete;
    LoadRoad& operator=(const LoadRoad&) = delete;

    // False when the file could not be written.
    bool Ready() const { return ready_; }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // The window of class W, shown, its paints watched.
    template <class W>
    W& Window() {
        W& w = framework::Instance<W>();
        w.ShowFront();
        probe_ = std::make_unique<PaintProbe>(w.Self(), gaps_);
        QCoreApplication::processEvents();
        return w;
    }

    // Runs the command and the events it left, noting the longest time the
    // window went unpainted and the most memory it added at its peak.
    void Run(const std::function<void()>& command) {
        const PeakMeter meter;
        gaps_.Start();
        command();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        gaps_.Stop();
        longest_ = std::max(longest_, gaps_.Longest());
        peak_ = std::max(peak_, meter.AddedMB());
        painted_ = painted_ && gaps_.Paints() > 0;
    }

    // The counter of the runs, or the error when the window was not painted.
    void Report(benchmark::State& state) const {
        if (!painted_)
            state.SkipWithError("the window was not painted during the load");
        state.counters["longest_unpainted_ms"] = static_cast<double>(longest_);
        // What the loads left held, over the process before the first.
        state.counters["rest_mb"] = ResidentMB() - before_;
        // The most one load added while it ran, and the file it read.
        state.counters["peak_mb"] = peak_;
        state.counters["file_mb"] = fileMB_;
    }

    QuietPrompt quiet;

private:
    KeptGlobalState kept_;
    QTemporaryDir dir_;
    QuietImportPrompts prompts_;
    io::ScopedPrompts boundImport_;
    platform::ScopedSeam<framework::UserPrompt> boundPrompt_;
    PaintGaps gaps_;
    std::unique_ptr<PaintProbe> probe_;
    qint64 longest_ = 0;
    bool painted_ = true;
    bool ready_ = false;
    double before_ = 0.0;
    double peak_ = -1.0;
    double fileMB_ = 0.0;
};

}  // namespace benchsupport
