#include "tools/rgb_vs_rgb/window1.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/tab_order.h"
#include "instruments/colorimeter_drivers.h"
#include "platform/instrument_libs/i1d3_sdk.h"
#include "tools/rgb_vs_rgb/window1_form.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace GV = GlobalVariables;

namespace tools {

Window1::Window1() : ToolWindowBase(0) {
    // The ambient reading's wait: posted events only (the task's end among
    // them), never the user's input, and a monotonic clock.
    AmbientWaitStep = [] {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    };
    AmbientWaitClock = [] {
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
    };
}

Window1::~Window1() {
    // A reading the wait gave up on may still be under way: its task writes
    // this window's members, so it ends before they go. Its end is not
    // taken over any more.
    if (measureThread_) {
        measureThread_->wait();
        measureThread_->Finished = nullptr;
        measureThread_->Killed = nullptr;
        measureThread_->Failed = nullptr;
    }
}

// ---- construction ----------------------------------------------------------

void Window1::Layout() {
    ToolWindowBase::Layout();
    // Resizable, with close and maximize boxes but no minimize box.
    SetTitleBarButtons(true, false, true);
    SetBackColor(QColor(0x00, 0x80, 0xC0));
    // A size the user drags is taken once it has rested 150 ms.
    SetResizeSettle(150);
}

void Window1::CreateControls() {
    framework::form::CheckHandlers(form::Steps(), handlers());
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    _CreateControls3();
    _CreateControls4();
    _CreateControls5();
    _CreateControls6();
    _CreateControls7();
    _CreateControls8();
    framework::ApplyTabOrder(*this, tabIndices_);
}

void Window1::_CreateControls0() { createStep(0); }
void Window1::_CreateControls1() { createStep(1); }
void Window1::_CreateControls2() { createStep(2); }
void Window1::_CreateControls3() { createStep(3); }
void Window1::_CreateControls4() { createStep(4); }
void Window1::_CreateControls5() { createStep(5); }
void Window1::_CreateControls6() { createStep(6); }
void Window1::_CreateControls7() { createStep(7); }
void Window1::_CreateControls8() { createStep(8); }

void Window1::createStep(int step) {
    const framework::form::FormHooks hooks{
        .handlers = handlers(),
        .timer =
            [this](framework::Timer& t, const framework::form::ControlSpec&) {
                // Armed here, as the window's last member: it fires once.
                t.SetRunMode(framework::Timer::Mode::Single);
                t.Action = [this] { RefreshTimer_Action(); };
            },
        .other =
            [this](const framework::form::ControlSpec& c) {
                measureThread_ = new shell::Task(this);
                measureThread_->setObjectName(c.name);
                measureThread_->Run = [this](shell::Task& task) { MeasureThread_Run(task); };
                measureThread_->Finished = [this](shell::Task&) { endAmbientReading(QString()); };
                measureThread_->Killed = [this](shell::Task&) { endAmbientReading(QString()); };
                measureThread_->Failed = [this](shell::Task&, const QString& message) {
                    endAmbientReading(message.isEmpty() ? QStringLiteral("The measurement task failed.") : message);
                };
            },
    };
    framework::form::BuildStep(*this, form::Steps().at(static_cast<size_t>(step)), form::Style(), hooks, tabIndices_);
}

// ---- the instrument port ------------------------------------------------------

void Window1::updateFlags() {}

void Window1::pressMeasureButton(const QString& button, int index) {
    Ctl<framework::PushButton>(button, index < 0 ? framework::ControlBase::kNoIndex : index).Push();
}

int Window1::state(const QString& name) const {
    if (name == QLatin1String("InputSideNext"))
        return static_cast<int>(InputSideNext);
    return 0;
}

void Window1::setState(const QString& name, int value) {
    if (name == QLatin1String("InputSideNext"))
        InputSideNext = value;
}

bool Window1::sideTakesInput(int side) const { return RGBsampleGroup(side).Visible(); }

// ---- the ambient measurement task ------------------------------------------------

void Window1::StartMeasureThread() {
    shell::Task& task = MeasureThread();
    if (task.isRunning())
        return;
    ambient_ = AmbientReading{};
    ambientMessage_.clear();
    ambientAbandoned_ = false;
    MeasurementStatus.store(1000, std::memory_order_release);
    try {
        // Loaded here on the GUI thread; the worker only calls it.
        ambientLibrary_ = instruments::I1d3Library();
    } catch (const std::exception& e) {
        endAmbientReading(QString::fromUtf8(e.what()));
        return;
    }
    ambientHandle_ = static_cast<uint64_t>(GV::i1D3_Handle);
    // A task the system refuses ends the reading at once with its cause.
    if (const int refused = task.Start())
        endAmbientReading(QStringLiteral("The ambient light was not measured: the system could not start another "
                                         "task for its reading now.\r\n"
                                         "Close some programs, or wait a moment, then measure again.\r\n") +
                          qt_error_string(refused));
}

void Window1::endAmbientReading(const QString& failure) {
    ambientLibrary_.reset();
    if (ambientAbandoned_) {
        // The wait gave up on this reading: what it brings now is dropped.
        ambientAbandoned_ = false;
        return;
    }
    // Nothing is shown here: the waiting reading tells the user afterwards.
    if (!failure.isEmpty()) {
        ambientMessage_ = failure;
        MeasurementStatus.store(1, std::memory_order_release);
        return;
    }
    if (!ambient_.done) {  // killed before the reading
        MeasurementStatus.store(1, std::memory_order_release);
        return;
    }
    if (ambient_.code != 0) {
        ambientMessage_ = QStringLiteral("Cannot get tristimulus data from the instrument (Error code: ") +
                          QString::number(ambient_.code) + QStringLiteral(").");
        MeasurementStatus.store(1, std::memory_order_release);
        return;
    }
    GV::xyYvector(0) = ambient_.Yxy[1];
    GV::xyYvector(1) = ambient_.Yxy[2];
    GV::xyYvector(2) = ambient_.Yxy[0];
    if (GV::xyYvector(1) == 0) {
        GV::XYZvector(0) = 0;
        GV::XYZvector(1) = 0;
        GV::XYZvector(2) = 0;
    } else {
        GV::xyY2XYZ();
    }
    MeasurementStatus.store(0, std::memory_order_release);
}

QString Window1::WaitForAmbientReading() {
    constexpr int64_t kDeadlineMs = 10000;
    StartMeasureThread();
    const int64_t start = AmbientWaitClock();
    while (MeasurementStatus.load(std::memory_order_acquire) == 1000) {
        if (AmbientWaitClock() - start >= kDeadlineMs) {
            // The library call cannot be interrupted: its late end is dropped.
            ambientAbandoned_ = MeasureThread().isRunning();
            MeasurementStatus.store(1, std::memory_order_release);
            return QStringLiteral("The ambient measurement did not end within 10 seconds.");
        }
        AmbientWaitStep();
    }
    return ambientMessage_;
}

}  // namespace tools
