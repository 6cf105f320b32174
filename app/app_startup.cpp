#include "app/app_startup.h"

#include "app/menu_bar.h"
#include "app/preferences_file.h"
#include "app/reference_loaders.h"
#include "app/splash_screen.h"
#include "app/tool_table.h"
#include "app/top_window.h"
#include "app/window_layout.h"
#include "colour/global_variables.h"
#include "framework/exception_guard.h"
#include "framework/instance.h"
#include "framework/stacking.h"
#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "framework/work_area.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "shell/display_colours.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace GV = GlobalVariables;

namespace App {

namespace {

StartupSteps defaultSteps() {
    StartupSteps s;
    s.readPreferences = [] { return app::PreferencesFile::loadAtStartUp(); };
    s.getVersion = [] { return PlatformVersion(); };
    s.loadReferenceData = [] { return runReferenceLoaders(); };
    return s;
}

// Ends the hold of the start's shortcuts and drops the keys held (a start
// that ends before the main window shows, or a main window gone first).
void ReleaseHeldShortcuts() {
    if (app::MenuBar1* bar = app::MenuBar1::Existing()) {
        bar->HoldShortcuts(false);
        bar->TakeHeldShortcuts();
    }
}

// The shortcuts the user presses while the start has not put the main
// window on the screen yet (the splash screen up, the main window hidden)
// are held, and chosen in turn once it is there: the first once every window
// shown is mapped and framed by the window manager, each later one once the
// window the key before opened is, and activated. A tool window they open is
// then placed by the windows as they stand, in front of them, as if its key
// were pressed a moment later. The frames are waited for a bounded time
// from the main window's mapping: without a window manager, or under one
// that draws no frames, none ever comes, and the keys go once the main
// window is on the screen and the wait is over. Lives with the main window,
// until every key held is chosen.
class EarlyShortcuts : public QObject {
public:
    explicit EarlyShortcuts(QWidget& main)
        : QObject(&main), main_(&main), frameWait_(new framework::Timer(this, kFrameWaitMs)) {
        frameWait_->setObjectName(QStringLiteral("FrameWait"));
        frameWait_->Action = [this] {
            framesWaited_ = true;
            ask();
        };
        app::MenuBar1::Instance().HoldShortcuts(true);
        qApp->installEventFilter(this);
    }
    // A main window gone before it ever showed leaves no hold behind.
    ~EarlyShortcuts() override { ReleaseHeldShortcuts(); }

protected:
    // A window shown, hidden, mapped or framed: a look once the events at
    // hand are handled (an expose has made its window exposed by then).
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::WindowActivate:
            ask();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void look() {
        lookPending_ = false;
        if (!main_ || !main_->isVisible() || main_->isMinimized() || QApplication::activeModalWidget() ||
            !platform::ScreenApi::get().Mapped(main_->windowHandle())) {
            settling_ = false;
            return;
        }
        // The main window is on the screen: the frames of the windows shown
        // are waited for a bounded time, after which a window manager is
        // taken to frame none (there is none, or it does not reparent).
        if (!framesWaited_ && !everyWindowMapped()) {
            settling_ = false;
            if (!frameWait_->Running())
                frameWait_->SetRunMode(framework::Timer::Mode::Single);
            return;
        }
        frameWait_->SetRunMode(framework::Timer::Mode::Off);
        // A window the key before opened is done with once the window manager
        // has activated it, as it does a window it has mapped (or after a
        // second, where it does not).
        if (awaitsActivation() && !activationWaited_) {
            settling_ = false;
            if (!std::exchange(activationTimed_, true))
                QTimer::singleShot(kActivationWaitMs, this, [this] {
                    activationWaited_ = true;
                    ask();
                });
            return;
        }
        // The frame watch places a window anew once its frame has come, from
        // a look of its own asked for by the same events: one more turn, so
        // that it has run.
        if (!std::exchange(settling_, true)) {
            ask();
            return;
        }
        settling_ = false;
        app::MenuBar1& bar = app::MenuBar1::Instance();
        for (QKeySequence& keys : bar.TakeHeldShortcuts())
            queue_.push_back(std::move(keys));
        if (queue_.empty()) {
            bar.HoldShortcuts(false);
            qApp->removeEventFilter(this);
            deleteLater();
            return;
        }
        const QKeySequence keys = queue_.front();
        queue_.erase(queue_.begin());
        // What it opens is looked at as it shows; one that opens nothing
        // lets the next key go at once.
        shownBefore_ = shownWindows();
        chosen_ = true;
        activationWaited_ = false;
        activationTimed_ = false;
        ask();
        bar.PressShortcut(keys);
    }
    static std::vector<QPointer<QWidget>> shownWindows() {
        std::vector<QPointer<QWidget>> out;
        const framework::WindowList& list = framework::WindowList::instance();
        for (int i = 0; i < list.WindowCount(); ++i)
            if (auto* w = qobject_cast<QWidget*>(list.Window(i)); w && w->isVisible())
                out.emplace_back(w);
        return out;
    }
    // A window shown since the last key was chosen has not been activated yet.
    bool awaitsActivation() const {
        if (!chosen_)
            return false;
        for (const QPointer<QWidget>& w : shownWindows()) {
            if (std::find(shownBefore_.begin(), shownBefore_.end(), w) != shownBefore_.end())
                continue;
            if (const framework::WindowCore* core = framework::WindowCore::Of(w); core && core->AwaitsActivation())
                return true;
        }
        return false;
    }
    void ask() {
        if (!std::exchange(lookPending_, true))
            QMetaObject::invokeMethod(this, [this] { look(); }, Qt::QueuedConnection);
    }
    // Every window shown is on the screen, with its frame where it has one.
    static bool everyWindowMapped() {
        const framework::WindowList& list = framework::WindowList::instance();
        const platform::ScreenApi& screens = platform::ScreenApi::get();
        for (int i = 0; i < list.WindowCount(); ++i) {
            const auto* w = qobject_cast<const QWidget*>(list.Window(i));
            if (!w || !w->isVisible() || w->isMinimized())
                continue;
            const QWindow* native = w->windowHandle();
            if (!screens.Mapped(native) ||
                (!(w->windowFlags() & Qt::FramelessWindowHint) && !screens.Framed(native)))
                return false;
        }
        return true;
    }

    QPointer<QWidget> main_;
    // The wait for the frames, begun as the main window is on the screen
    // with a window not framed yet, and whether it has run out.
    framework::Timer* frameWait_;
    bool framesWaited_ = false;
    std::vector<QKeySequence> queue_;
    bool lookPending_ = false;
    bool settling_ = false;  // every window was on the screen at the last look
    // The windows shown before the last key was chosen, and whether the wait
    // for the activation of one it opened has begun and is over.
    std::vector<QPointer<QWidget>> shownBefore_;
    bool chosen_ = false;
    bool activationTimed_ = false;
    bool activationWaited_ = false;
    static constexpr int kActivationWaitMs = 1000;
    static constexpr int kFrameWaitMs = 1000;
};

}  // namespace

StartupSteps& Steps() {
    static StartupSteps steps = defaultSteps();
    return steps;
}

void ResetStartupSteps() { Steps() = defaultSteps(); }

int64_t PlatformVersion() { return (int64_t{9200} << 16) | (2 << 8) | 6; }

void fontSelection() {
    const float f = 4.0f / 3.0f;  // single precision: 1.3333334
    auto size = [f](float base) { return static_cast<int>(std::floor(f * base)); };
    GV::fontGrScale = (GV::major == 5 && GV::minor == 1) ? QStringLiteral("Tahoma") : QStringLiteral("Arial");
    GV::fontDataPrint = QStringLiteral("Courier");
    GV::fontGrAxis = QStringLiteral("Arial");
    GV::fontGrLegend = QStringLiteral("Arial");
    GV::fontGrSmText = QStringLiteral("Arial");
    GV::FS_DataPrint = size(9.0f);
    GV::FS_GrAxis = size(10.0f);
    GV::FS_GrLegend = size(10.0f);
    GV::FS_GrScale = size(8.26f);
    GV::FS_GrSmText = size(7.0f);
    GV::FW_DataPrint = false;
    GV::FW_GrAxis = false;
    GV::FW_GrLegend = true;
    GV::FW_GrScale = false;
    GV::FW_GrSmText = false;
}

void SetLayoutMetrics() {
    const int s = GV::SystemMetrics();
    GV::SM_CYshift = s;
    GV::slidPosX = 23;
    GV::slidDX = 57;
    GV::slidPosY = 150 - 6 * s;
    GV::sep = 555;
    GV::dispPosX = 68;
    GV::dispPosY = 400 - 7 * s;
    GV::dispDX = 57;
    GV::dispDY = 41 - s;
}

void SetDiagramColours() {
    GV::grColorDim = 0xC0C0C0;
    GV::grColor = GV::DIMmode != 0 ? GV::grColorDim : 0xFFFFFF;
}

bool Event_Open() {
    StartupSteps& steps = Steps();
    // The step shows its own warnings: the one that names the keys it
    // dropped, or the one that says the file could not be read. The
    // shortcuts pressed while one is up are held from here on, as those
    // pressed while the splash screen shows, and wait for the main window.
    if (app::MenuBar1* bar = app::MenuBar1::Existing())
        bar->HoldShortcuts(true);
    steps.readPreferences();

    GV::OSversion = steps.getVersion();
    GV::major = static_cast<int>(GV::OSversion & 0xFF);
    GV::minor = static_cast<int>((GV::OSversion >> 8) & 0xFF);

    // A fatal database error has shown its one message and set RealQuit:
    // the program ends here, before the main window would connect the
    // instruments and reopen the tool windows for nothing.
    if (!steps.loadReferenceData() || GV::RealQuit) {
        ReleaseHeldShortcuts();
        return false;
    }

    SetLayoutMetrics();
    fontSelection();
    SetDiagramColours();
    GV::winCaption = QStringLiteral("Zelvarin Tessara ");

    try {
        // Visible by design and hidden at once: created hidden, so that it is
        // never put on the screen before the splash screen.
        app::TopWindow& top = framework::Instance<app::TopWindow>(framework::Creation::Hidden);
        top.Hide();
        new EarlyShortcuts(*top.Self());
        app::SplashScreen& splash = app::SplashScreen::Instance();
        splash.ShowFront();
        // The first colour-managed window would build the display and
        // proofing transforms of the screen's profile as it opens, most of
        // its opening time: they are built here once the splash screen is
        // on the screen, and the transforms' cache serves every window after.
        QTimer::singleShot(0, splash.Self(), [w = QPointer<QWidget>(splash.Self())] {
            if (!w)
                return;
            try {
                shell::DisplayColours screen;
                screen.ReadProfile(static_cast<std::intptr_t>(w->winId()), w->x(), w->y(), w->width(), w->height());
                screen.BuildTransforms();
            } catch (const std::exception&) {
                // The window that needs them builds them and reports its own failure.
            }
        });
    } catch (const std::exception& e) {
        ReleaseHeldShortcuts();
        framework::MsgBox(QString::fromUtf8(e.what()) + QStringLiteral("\nTessara cannot start and will close."));
        return false;
    }
    return true;
}

void ArrangeAllWindows(bool keepOrder) {
    app::TopWindow& top = app::TopWindow::Instance();
    app::layout::ArrangeInput in = app::ArrangeInputNow();
    in.keepOrder = keepOrder;
    const app::layout::ArrangePlan plan = app::layout::PlanArrange(in);

    GV::PrefOpenedWindows = plan.openedWindows;
    top.SetLeft(plan.mainPosition.x());
    top.SetTop(plan.mainPosition.y());
    top.KeepInsideWorkArea();
    for (const app::layout::Placement& p : plan.cascade) {
        app::ToolWindowBase& w = app::ToolByClass(p.className)->instance();
        w.SetArrangedHeight(p.shownHeight);
        w.SetLeft(p.position.x());
        w.SetTop(p.position.y());
        w.ShowFront();
        if (p.className == QLatin1String("Window1")) {
            if (plan.rgbSize.width() != w.Width())
                w.SetWidth(plan.rgbSize.width());
            if (plan.rgbSize.height() != w.Height())
                w.SetHeight(plan.rgbSize.height());
        }
        // Where the geometry was not all known, the cascade may run on below
        // the work area: each window comes back up into it, whole (a taller
        // one scrolls).
        w.KeepOnScreen();
    }
    // Where a tool window reaches over the main window's menu bar and
    // toolbar, the main window comes in front of it; on a screen too low for
    // the cascade it stays behind them, off their buttons.
    const bool mainInFront =
        !plan.mainBehind && top.KeepMenusInView(plan.cascade.empty() ? QString() : plan.cascade.back().className);
    // The windows stand in the cascade's order, each over the one before it,
    // also where the window manager maps them late and in another order; the
    // main window behind them unless it comes in front, so that when it is
    // shown later (at start-up, after the splash screen) the window in front
    // keeps the front and takes the keyboard.
    std::vector<QWidget*> order;
    if (!mainInFront)
        order.push_back(&top);
    for (const app::layout::Placement& p : plan.cascade)
        order.push_back(app::ToolByClass(p.className)->existing());
    if (mainInFront)
        order.push_back(&top);
    framework::StackInOrder(order);
}

void BuildGraphicsToolbarMenu() {
    const QStringList& captions = app::GraphicsMenuCaptions();
    framework::MenuItem root;
    for (int code = 0; code < captions.size(); ++code) {
        if (code == 1 || code == 4 || code == 12)
            root.AppendSeparator();
        root.Append(captions[code]).checked = code == GV::graphicData;
    }
    app::TopWindow::Instance().ToolbarMain().ToolButtonGraphics.SetMenu(root);
}

}  // namespace App

namespace app {

const QStringList& GraphicsMenuCaptions() {
    static const QStringList captions{
        "No data",
        "ColorChecker (C)",
        "ColorChecker (D50)",
        "ColorChecker (D65)",
        "GRACoL2006_Coated1v2",
        "ISO Coated v2 (ECI)",
        "ISO Coated",
        "Japan Color 2001 Coated",
        "Japan Color 2003 Web Coated",
        "SWOP2006_Coated3v2",
        "SWOP2006_Coated5v2",
        "U.S. Web Coated (SWOP) v2",
        "Planckian locus",
    };
    return captions;
}

}  // namespace app
