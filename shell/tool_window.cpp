#include "shell/tool_window.h"

#include "colour/global_variables.h"
#include "platform/desktop.h"
#include "shell/main_window_host.h"

#include "framework/progress.h"
#include "framework/save_queue.h"
#include "framework/window_list.h"
#include "framework/work_area.h"

#include <algorithm>

#include <QApplication>
#include <QHideEvent>
#include <QMargins>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindowStateChangeEvent>

namespace GV = GlobalVariables;

namespace shell {

namespace {

ToolRow row(const char* cls, const char* button, const char* caption, QStringList titles, int w, int h,
            const char* tune = "", bool resizable = false) {
    ToolRow r;
    r.className = QString::fromLatin1(cls);
    r.buttonName = QString::fromLatin1(button);
    r.caption = QString::fromLatin1(caption);
    r.titles = std::move(titles);
    r.width = w;
    r.height = h;
    r.resizable = resizable;
    r.tuneButton = QString::fromLatin1(tune);
    return r;
}

std::vector<ToolRow>& rows() {
    static std::vector<ToolRow> table{
        row("Window1", "ToolButtonRGB", "RGB vs RGB", {"RGB vs RGB"}, 792, 554, "", true),
        row("Munsell", "ToolButtonMunsell", "Munsell", {"Munsell"}, 580, 560),
        row("CRI", "ToolButtonCRI", "CRI", {"CRI", "CRI (Instrument with NO ambient adapter!)"}, 972, 714,
            "CRI_TuneButton"),
        row("Density", "ToolButtonDensity", "Density", {"Density"}, 580, 540),
        row("FC", "ToolButtonFC", "DodaDavid",
            {"DodaDavid", "DodaDavid (N.A., i1Pro 2 or 3 not detected!)", "DodaDavid (N.A., i1Pro 2 M2/UV-cut only!)"},
            580, 540),
        row("Graph", "ToolButtonGraph", "Graph", {"Graph"}, 580, 540),
        row("ISO3664", "ToolButtonISO3664", "ISO 3664+", {"ISO 3664+"}, 580, 540, "ISO_TuneButton"),
        row("MI", "ToolButtonMI", "MI", {"Metamerism Index"}, 580, 540),
        row("RAL", "ToolButtonRAL", "RAL Design", {"RAL Design"}, 580, 350),
        row("Whiteness", "ToolButtonWhiteness", "Whiteness",
            {"Whiteness", "Whiteness (M0/Ill-A)", "Whiteness (M2/UV-cut)", "Whiteness (M0/Ill-A, M2/UV-cut)"}, 580,
            540),
    };
    return table;
}

}  // namespace

const std::vector<ToolRow>& ToolRows() { return rows(); }

void BindToolAccessors(int row, ToolWindowBase& (*instance)(), ToolWindowBase* (*existing)()) {
    ToolRow& r = rows().at(static_cast<size_t>(row));
    r.instance = instance;
    r.existing = existing;
}

const ToolRow* RowOfClass(const QString& className) {
    for (const ToolRow& r : ToolRows())
        if (r.className == className)
            return &r;
    return nullptr;
}

QStringList ToolClassNames() {
    QStringList names;
    for (const ToolRow& r : ToolRows())
        names << r.className;
    return names;
}

bool MayTakeDrop() {
    static const QStringList windows = QStringList{QStringLiteral("TopWindow")} + ToolClassNames();
    if (QApplication::activeModalWidget() != nullptr || framework::ProgressRun::Running())
        return false;
    const framework::WindowList& all = framework::WindowList::instance();
    for (int i = 0; i < all.WindowCount(); ++i)
        if (!windows.contains(all.WindowClass(i)))
            return false;
    return true;
}

ToolWindowBase::ToolWindowBase(int row)
    : Window(ToolRows().at(static_cast<size_t>(row)).className, framework::ContentScrolling::Yes),
      row_(&ToolRows()[static_cast<size_t>(row)]) {}

int ToolWindowBase::MinimumWidth() const { return Content()->minimumWidth(); }
int ToolWindowBase::MinimumHeight() const { return Content()->minimumHeight(); }

framework::PushButton* ToolWindowBase::TuneButton() const {
    if (row_->tuneButton.isEmpty())
        return nullptr;
    return dynamic_cast<framework::PushButton*>(FindControl(row_->tuneButton));
}

bool ToolWindowBase::TuneRunning() const {
    framework::PushButton* b = TuneButton();
    return b && b->Caption() != QLatin1String("Tune");
}

void ToolWindowBase::Layout() {
    SetTitle(row_->titles.front());
    SetWindowKind(framework::WindowKind::Document);
    if (row_->resizable) {
        SetMinimumContentSize(row_->width, row_->height);
        SetTitleBarButtons(true, true, true);
    } else {
        SetFixedContentSize(row_->width, row_->height);
        SetTitleBarButtons(true, true, false);
    }
    // The framework's default location on the main screen: centred in its work area.
    const QRect area = platform::ScreenApi::get().Screen(0).available;
    SetBounds(area.left() + (area.width() - row_->width) / 2, area.top() + (area.height() - row_->height) / 2,
              row_->width, row_->height);
}

void ToolWindowBase::Event_Open() {
    if (!GV::PrefOpenedWindows.contains(row_->className))
        MainWindowHost::get().SetToolPosition(row_->className);
}

void ToolWindowBase::Event_Activate() { MainWindowHost::get().ToolActivated(row_->className); }

bool ToolWindowBase::Event_CancelClose(bool) {
    // The window's saves end before it does, on the screen: the progress
    // window names the file; its Cancel keeps the window open. (At the
    // Exit every save has ended before the windows close.)
    if (!framework::SaveQueue::WaitFor(this, this) && !GV::RealQuit)
        return true;
    if (GV::RealQuit) {
        StoreSettings();
        return false;
    }
    if (TuneRunning())
        TuneButton()->Push();
    MainWindowHost& host = MainWindowHost::get();
    host.ToolReleased(row_->className);
    Hide();
    host.ToolbarPushTop();
    return true;
}

void ToolWindowBase::KeepOnScreen() {
    // A maximised window fills the screen as the window manager frames it
    // (under openbox without the bottom handle of its frame otherwise); a
    // move or resize of the program's would end the maximised state.
    if (!Constructed() || Closed() || keeping_ || isMinimized() || isMaximized() || isFullScreen() ||
        LateSizeReport())
        return;
    const std::vector<QRect> areas = framework::WorkAreas();
    if (areas.empty())
        return;
    keeping_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{keeping_};
    // The frame the window manager gives it (one not on the screen yet takes
    // that of the windows shown), menu bar and toolbars around the content.
    const QMargins around = AroundContent();
    const QRect content(Left(), Top(), Width(), Height());
    const QRect* area = framework::WorkAreaOf(content, areas, around);
    int room = area->height() - around.top() - around.bottom();
    if (arrangedHeight_ > 0)
        room = std::min(room, arrangedHeight_);
    // (A scroll bar below a content cut across takes from that room.)
    const int tallRoom = room - ContentScrollBarHeight();
    SetVisibleContentHeight(Height() > tallRoom ? tallRoom : 0);
    // The scroll bar stands beside the content: a resizable window that the
    // area then has no room for is narrowed to it (not below its minimum),
    // its own size kept by the tool.
    const int roomWidth = area->width() - around.left() - around.right();
    const int over = Width() + ContentScrollBarWidth() - roomWidth;
    if (Resizable() && over > 0 && Width() > MinimumWidth())
        SetWidth(std::max(Width() - over, MinimumWidth()));
    // A window the area still has no room for across (CRI at 800x600, a
    // resizable one at its least width) shows what of its width fits, its
    // content scrolling sideways; the scroll bar below it takes from the
    // height shown.
    FitShownContent(QSize(roomWidth, room));
    KeepInsideWorkArea();
}

void ToolWindowBase::FitToWorkArea() {
    KeepOnScreen();
    MainWindowHost::get().ToolFramed(row_->className);
}

void ToolWindowBase::resizeEvent(QResizeEvent* e) {
    Window::resizeEvent(e);
    // Only a window that grows can grow off the screen; one that shrinks
    // (a step of a new placement, or the user's drag) stays where it is put.
    // The X server tells the size it was arranged to while the window still
    // stands at the place it was shown at: it is fitted at its own place,
    // whose report follows (see LatePlaceReport).
    const bool grew = e->size().width() > e->oldSize().width() || e->size().height() > e->oldSize().height();
    if (isVisible() && grew && !LatePlaceReport())
        KeepOnScreen();
}

QPoint ToolWindowBase::RestoredPlace() const {
    return isMaximized() || isFullScreen() ? restoredPlace_ : QPoint(Left(), Top());
}

void ToolWindowBase::changeEvent(QEvent* e) {
    // The window system tells the maximised state before the place and size
    // that come with it: the window still stands where it was.
    constexpr Qt::WindowStates filled = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (e->type() == QEvent::WindowStateChange && !(static_cast<QWindowStateChangeEvent*>(e)->oldState() & filled) &&
        (windowState() & filled))
        restoredPlace_ = QPoint(Left(), Top());
    Window::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange &&
        (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized) && !isMinimized())
        KeepOnScreen();
}

void ToolWindowBase::hideEvent(QHideEvent* e) {
    Window::hideEvent(e);
    // Shown again, the window shows all of its content that fits.
    if (!e->spontaneous())
        arrangedHeight_ = 0;
    if (!e->spontaneous() && Constructed() && !Closed() && TuneRunning())
        TuneButton()->Push();
}

}  // namespace shell
