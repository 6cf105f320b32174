// A file's reading with its progress over a window, while the passes over
// its text run aside.

#include "shell/import_run.h"

#include "framework/instance.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "io/import/import_progress.h"
#include "tests/support/progress_times.h"

#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

class Owner : public framework::ToolWindow {
public:
    Owner() : ToolWindow(QStringLiteral("Owner")) {}
};

// Opens once a progress window shows; the work aside waits for it, at most
// half a minute, so that a fault fails instead of hanging.
class WindowGate : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && dynamic_cast<framework::ProgressWindow*>(watched)) {
            {
                const std::lock_guard<std::mutex> hold(lock_);
                open_ = true;
            }
            opened_.notify_all();
        }
        return false;
    }
    // False when no window showed.
    bool Pass() {
        std::unique_lock<std::mutex> hold(lock_);
        return opened_.wait_for(hold, std::chrono::seconds(30), [this] { return open_; });
    }

private:
    std::mutex lock_;
    std::condition_variable opened_;
    bool open_ = false;
};

// A pass over the whole text gives no step (normalising, analysis, the
// search of its end): while it runs aside, the GUI thread is served, and
// once the reading has lasted the run's delay by the progress clock the
// window shows with the bytes read, so the screen changes although no step
// comes. The clock moves only by a call the GUI thread takes at a serve.
TEST(ImportRun, TheWindowShowsWhileAPassWithoutStepsRunsAside) {
    framework::ScopedProgressClock clock;
    Owner* owner = framework::Create<Owner>();
    owner->Show();
    WindowGate gate;
    QCoreApplication::instance()->installEventFilter(&gate);
    {
        shell::ImportRun reading(*owner);
        reading.Begin(QStringLiteral("big.txt"));
        ASSERT_TRUE(reading.Step(io::ImportStage::Reading, 8192, 8192));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&clock] { clock.now = test_support::kProgressShowsAfterMs; },
            Qt::QueuedConnection);
        bool shown = false, stepped = false;
        ASSERT_TRUE(io::RunAside([&] {
            shown = gate.Pass();
            stepped = io::CurrentImportProgress()->Step(io::ImportStage::Parsing, 1024, 3000);
        }));
        EXPECT_TRUE(shown) << "no window showed while the pass ran";
        EXPECT_TRUE(stepped);
        framework::ProgressRun& run = reading.Continue(QStringLiteral("Line"), QStringLiteral("Reading < big.txt >"));
        ASSERT_NE(run.Window(), nullptr);
        EXPECT_TRUE(run.Window()->isVisible());
        EXPECT_FALSE(owner->isEnabled()) << "the owner's inputs rest while the window shows";
        EXPECT_EQ(clock.now, test_support::kProgressShowsAfterMs) << "the serves moved the clock";
    }
    QCoreApplication::instance()->removeEventFilter(&gate);
    EXPECT_TRUE(owner->isEnabled());
    owner->Close();
    framework::WindowList::instance().Clear();
}

}  // namespace
