// A file's reading with its progress over a window, while the passes over
// its text run aside.

#include "shell/import_run.h"

#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "io/import/import_progress.h"
#include "io/import/measurement_import.h"
#include "tests/io/scripted_prompts.h"
#include "tests/support/progress_times.h"
#include "tests/tools/progress_watch.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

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

// A Cancel pressed in the progress window at the reading's last wait, once
// the file's bytes are read and before its rows are taken: the opener ends
// the reading as at any cancel (False, and nothing stored), as the road
// tells once the window has gone, though no later wait of the reading
// looks at the cancel again. The file is small: its reading takes no serve
// before that wait, which is the first to show the window (the run has
// lasted its delay by then) and takes the Cancel pressed there.
TEST(ImportRun, ACancelAtTheReadingsLastWaitEndsTheReading) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray t = "CGATS.17\nNUMBER_OF_FIELDS 38\nBEGIN_DATA_FORMAT\nSAMPLE_ID SAMPLE_NAME";
        for (int nm = 380; nm <= 730; nm += 10)
            t += " SPECTRAL_NM" + QByteArray::number(nm);
        t += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n";
        for (int i = 1; i <= 2; ++i) {
            t += QByteArray::number(i) + " S" + QByteArray::number(i);
            for (int b = 0; b < 36; ++b)
                t += " 0.5";
            t += '\n';
        }
        f.write(t + "END_DATA\n");
    }
    platform::Installed<tool_test::PeekedClock, framework::ProgressClock> clock;
    int pressed = 0;
    // The presses still queued when the test ends go with it.
    QObject presses;
    // Each look at the clock is a moment past the window's delay; once the
    // window shows, the user presses Cancel there.
    clock.onPeek = [&] {
        clock.now += test_support::kProgressShowsAfterMs;
        QMetaObject::invokeMethod(
            &presses, [&pressed] { pressed += tool_test::PressProgressCancel(); }, Qt::QueuedConnection);
    };
    const framework::ScopedScriptedPrompt prompt;
    testing_io::ScriptedPrompts imports;
    GlobalVariables::resetForTests();
    Owner* owner = framework::Create<Owner>();
    owner->Show();
    QString folder, fileName, baseName;
    // The opener's own result: the road's would hide a cancel the opener
    // let pass.
    bool opened = true;
    const bool read = shell::ReadWithProgress(*owner, [&] {
        opened = GlobalVariables::OpenFile_Custom(QString(), folder, fileName, baseName, false, path, 0,
                                                  {QStringLiteral("spectrum")}, false);
        return opened;
    });
    EXPECT_FALSE(opened) << "the opener took the file after the Cancel";
    EXPECT_FALSE(read);
    EXPECT_GE(pressed, 1);
    EXPECT_EQ(GlobalVariables::Sample_spectrumArray.extent(1), 1) << "the spectra as before any import";
    EXPECT_EQ(GlobalVariables::Sample_NameArray.ubound(0), -1);
    EXPECT_EQ(imports.messages, QStringList());
    EXPECT_EQ(prompt.texts(), QStringList{QStringLiteral("The reading was cancelled; no spectrum was taken.")});
    EXPECT_FALSE(framework::ProgressRun::Running());
    owner->Close();
    framework::WindowList::instance().Clear();
    GlobalVariables::resetForTests();
}

}  // namespace
