#pragma once
// The window bases: Window (over QMainWindow: menu bar, toolbars and a content
// area), ToolWindow (a top-level QWidget) and Dialog (QDialog).
//
// Construction has two phases. The C++ constructor only makes the empty
// window; Construct() (run by the instance accessor or Create()) then builds
// it the program's way:
//   1. the window joins the window list;
//   2. Layout() applies the window's settings;
//   3. CreateControls() creates the controls in their stated order, each
//      registered under its name (set members under name and index);
//   4. the controls' Open handlers run in creation order;
//   5. Event_Open() runs;
//   6. a window visible when created is shown in front.
// An exception in any step passes to the caller unchanged.
//
// Left, Top, Width and Height are those of the content area (without frame,
// title bar, menu bar and toolbars) in desktop coordinates, so a position
// that is saved and restored puts the content back where it was.

#include "framework/control.h"
#include "framework/control_host.h"
#include "framework/exception_guard.h"
#include "framework/timer.h"
#include "framework/window_list.h"
#include "framework/window_marks.h"
#include "platform/seam.h"

#include <QBrush>
#include <QCloseEvent>
#include <QDialog>
#include <QHash>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMargins>
#include <QMainWindow>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace framework {

// The program's window types.
enum class WindowKind {
    Document = 0,      // ordinary top-level window
    MovableModal = 1,  // modal dialog with a title bar
    Modal = 2,         // modal dialog
    Floating = 3,      // stays above the document windows
    PlainBox = 4,      // no frame
    ModelessDialog = 11,
};

class WindowCore;

// The clock that dates the sizes a window asked for (WindowCore::
// LateSizeReport), in milliseconds: a steady clock; tests script it.
class SizeAskClock {
public:
    virtual ~SizeAskClock() = default;
    virtual qint64 NowMs() = 0;
    static SizeAskClock& get() { return platform::Seam<SizeAskClock>::get(); }
    static SizeAskClock& defaultBinding();
};

class ScriptedSizeAskClock : public SizeAskClock {
public:
    qint64 NowMs() override { return now; }
    qint64 now = 0;
};

using ScopedSizeAskClock = platform::Installed<ScriptedSizeAskClock, SizeAskClock>;
class ContentScrollArea;

// Runs a window modally. Production: QDialog::exec, or a local event loop for
// other windows. Tests: ScriptedModal, which shows the window, runs the next
// scripted step on it and hides it when the step leaves it open.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual void RunModal(WindowCore& window) = 0;
    static ModalRunner& get() { return platform::Seam<ModalRunner>::get(); }
    static ModalRunner& defaultBinding();
};

class ScriptedModal : public ModalRunner {
public:
    void RunModal(WindowCore& window) override;
    std::deque<std::function<void(WindowCore&)>> steps;
    QStringList shownTitles;
};

using ScopedScriptedModal = platform::Installed<ScriptedModal, ModalRunner>;

// How Instance<W>() creates a window: as its design says, or hidden even
// when it is visible by design (see WindowCore::KeepHiddenWhenCreated).
enum class Creation { AsDesigned, Hidden };
template <class W>
W& Instance(Creation creation = Creation::AsDesigned);  // framework/instance.h

class WindowCore : public ControlHost {
public:
    ~WindowCore() override;
    WindowCore(const WindowCore&) = delete;
    WindowCore& operator=(const WindowCore&) = delete;

    // The window that holds a widget (the widget's top-level), or nullptr.
    static WindowCore* Of(const QWidget* widget);

    // The program's class name of the window ("TopWindow", "CRI", ...).
    QString ClassName() const { return className_; }
    QWidget* Self() const { return self_; }
    // The controls Tab visits, in order (ApplyTabOrder sets them). Shown for
    // the first time with no control given the focus, the window gives it to
    // the first of them that is shown and enabled: the lowest tab index has
    // the focus when a window opens.
    void SetTabStops(const std::vector<QWidget*>& stops);
    // The content area: controls are placed in its coordinates.
    QWidget* Content() const override { return content_; }

    // The two-phase construction (see above). Runs once.
    void Construct();
    bool Constructed() const { return constructed_; }
    bool Closed() const { return closed_; }

    // ---- settings (usually in Layout) -------------------------------------
    QString Title() const;
    void SetTitle(const QString& title);
    void SetWindowKind(WindowKind kind);
    WindowKind Kind() const { return kind_; }
    // Fixes the content size: the user can neither resize nor maximize.
    void SetFixedContentSize(int width, int height);
    bool Resizable() const { return resizable_; }
    // The least content size of a resizable window. While the content
    // scrolls (SetVisibleContentHeight), its least width gives way to the
    // scroll bar beside it: the window is no narrower than without the bar.
    void SetMinimumContentSize(int width, int height);
    // The least size set, whatever of it gives way to the scroll bar now.
    QSize MinimumContentSize() const;
    void SetTitleBarButtons(bool close, bool minimize, bool maximize);
    void SetVisibleWhenCreated(bool visible) { visibleWhenCreated_ = visible; }
    // Construction then leaves the window hidden even when it is visible by
    // design: for a caller that would hide it at once, so that it is never
    // put on the screen at all. Set before Construct().
    void KeepHiddenWhenCreated() { keepHidden_ = true; }
    // Fills the content area with `brush` (a colour or a picture).
    void SetBackColor(const QBrush& brush);
    // Escape closes the window, as its close box does, when no cancel button
    // takes the key: on by default for dialogs, off for other windows.
    void SetCloseOnEscape(bool close) { closeOnEscape_ = close; }
    // Whether Return, Enter and Escape act on the window's default and
    // cancel buttons (dialogs and modal windows): the window's controls then
    // leave those keys to it.
    bool TakesDialogKeys() const override;
    // While a box's refused value waits for its message (RefuseLeftValue),
    // the window's push buttons do not act.
    void BeginRefusal() override;
    void EndRefusal() override;
    bool RefusalPending() const override { return refusals_ > 0; }

    // ---- content-area geometry --------------------------------------------
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);
    // Whether code is sizing the window now (SetBounds and the calls made of
    // it, SetVisibleContentHeight), or its content still has the size code
    // gave it last (the window system's late word on that size): a resize
    // event that finds it so is not the user's.
    // Shown and not activated since: the window manager activates a window
    // it maps (framework::StackInOrder waits for that).
    bool AwaitsActivation() const { return !activatedSinceShown_ && Visible(); }
    bool SizedByCode() const;
    // The window system has given the window a size code asked for before
    // its latest request: its late report of a request since replaced (an X
    // server answers each in turn, after the window manager). The window is
    // not fitted to the screen at that size: the report of the latest
    // request follows.
    bool LateSizeReport();
    // The window system has given the window a place other than the one
    // code put it at moments before: a passing report (under openbox, the
    // late answer to an earlier request, or one made before the window was
    // shown, read while the window manager was still framing it). The window
    // is not fitted to the screen there: the report of its place follows.
    bool LatePlaceReport() const;

    // ---- content that scrolls (windows made with ScrollingContent) ---------
    // Shows at most `height` pixels of the content's height (0: all of it);
    // the rest scrolls with a vertical scroll bar beside the content. Width
    // and Height stay the content's own; Left and Top are those of the shown
    // part, whatever its scroll position.
    void SetVisibleContentHeight(int height);
    // The same across: at most `width` pixels of the content's width show
    // (0: all of it), the rest scrolling sideways with a horizontal scroll
    // bar below the content.
    void SetVisibleContentWidth(int width);
    // The limits set (0: none).
    int VisibleContentLimit() const;
    int VisibleContentWidthLimit() const;
    // Shows what of the content `room` holds, its scroll bars inside it: a
    // content taller than the room scrolls up and down, one wider sideways,
    // and the bar that one side needs takes from the room of the other; a
    // content the room holds shows whole.
    void FitShownContent(QSize room);
    // The size of the part that shows once the window is narrowed to
    // `width` (KeepInsideWorkArea on an area that leaves it that width): a
    // content wider than that, its vertical scroll bar included, cut across
    // with a horizontal scroll bar below it; the height limit as it is.
    QSize ShownContentNarrowedTo(int width) const;
    // The size of the part shown, its scroll bars included (the content's
    // own while all of it shows), and the scroll bars' width beside it and
    // height below it (0 while all of its height or width shows).
    int ShownContentWidth() const;
    int ShownContentHeight() const;
    int ContentScrollBarWidth() const;
    int ContentScrollBarHeight() const;
    // The scroll area that holds the content, or nullptr.
    QScrollArea* ContentScroller() const;
    // The bottom `height` pixels of the content (its command row) stay in
    // view while the rest scrolls: the controls that stand there are shown
    // on a band along the bottom of the part that shows, over the content
    // that scrolls beneath, and come back to their own place as the content
    // is scrolled to its end. Their Left and Top stay those of that place.
    // A Tab stop that would lie under the band scrolls clear of it.
    void SetPinnedBottom(int height);
    int PinnedBottom() const;
    // Places the pinned controls again (a control of the window moved).
    void RefreshPinnedBottom() override;

    // ---- on the screen -----------------------------------------------------
    // What lies around the shown content: the frame (framework::FrameOf) and
    // the window's own menu bar, toolbars and content scroll bar.
    QMargins AroundContent() const;
    // Moves the window so that all of it, frame included, lies inside the
    // work area it stands on; one larger than that area keeps its top-left
    // corner inside (framework::KeepInside). A window whose content scrolls
    // and that is wider than the area is first narrowed to it, its content
    // scrolling sideways (SetVisibleContentWidth); on an area with room it
    // shows all of its width again. Its height it keeps.
    void KeepInsideWorkArea();
    // The rule a shown window keeps once the window manager has framed it:
    // the window manager's frame is known only after the window is on the
    // screen, and a window placed with another frame is placed again with
    // its own (KeepInsideWorkArea; a tool window also scrolls a content
    // taller than the area).
    virtual void FitToWorkArea() { KeepInsideWorkArea(); }
    // Centres the window over the front-most shown window of the window
    // list other than itself (on the main screen's work area when there is
    // none), kept inside the work area: the placement of a dialog over the
    // window that opened it. Needs the window's size; call it in Layout.
    // A dialog that code has not placed (SetLeft, SetTop, a SetBounds that
    // moves it, this call) is placed so as it is first shown.
    // Centred over `whoseWork` when it is shown: a window that shows the
    // progress of that window's work.
    void PlaceOverFrontWindow(const WindowCore* whoseWork = nullptr);

    // ---- showing ----------------------------------------------------------
    // The window's own visible flag (true also while minimized).
    bool Visible() const;
    void Show();
    // Shows, raises and activates the window and moves it to the front of
    // the window list.
    void ShowFront();
    void Hide();
    // Shows the window modally; returns when it is hidden or closed.
    void ShowModal();
    // A close request: Event_CancelClose may refuse it.
    void Close();
    bool Minimized() const;
    void Minimize();
    void Restore();

    // ---- controls ---------------------------------------------------------
    // Creates a control of kind T inside `parent` (nullptr: the window) at
    // window coordinates and registers it. A second control of the same name
    // and index is refused with a ProgramError.
    template <class T>
    T* AddControl(const QString& name, int index, ControlBase* parent, int left, int top,
                  int width, int height) {
        QWidget* p = parent ? parent->Widget() : content_;
        auto* c = new T(p);
        registerControl(c, name, index);
        c->Place(left, top, width, height);
        return c;
    }
    template <class T>
    T* AddControl(const QString& name, ControlBase* parent, int left, int top, int width,
                  int height) {
        return AddControl<T>(name, ControlBase::kNoIndex, parent, left, top, width, height);
    }

    // The same inside any container widget of the window (a page of a page
    // panel), still at window coordinates.
    template <class T>
    T* AddControlOn(const QString& name, int index, QWidget* container, int left, int top, int width,
                    int height) {
        auto* c = new T(container ? container : content_);
        registerControl(c, name, index);
        c->Place(left, top, width, height);
        return c;
    }

    // The control of a name (and index); nullptr when there is none.
    ControlBase* FindControl(const QString& name, int index = ControlBase::kNoIndex) const;
    // The control typed as T; NilObjectError when missing, ProgramError when
    // it is of another kind.
    template <class T>
    T& Ctl(const QString& name, int index = ControlBase::kNoIndex) const {
        ControlBase* c = FindControl(name, index);
        if (!c)
            throw NilObjectError(missing(name, index));
        T* t = dynamic_cast<T*>(c);
        if (!t)
            throw ProgramError(QStringLiteral("Control ") + name + QStringLiteral(" is of another kind."), 3);
        return *t;
    }
    // The indices of a control set, ascending (gaps allowed).
    std::vector<int> SetIndices(const QString& name) const;
    // Every control in creation order.
    const std::vector<ControlBase*>& Controls() const { return order_; }

    Timer* AddTimer(const QString& name, int periodMs, Timer::Mode mode);
    Timer& GetTimer(const QString& name) const;
    // The timer of a name, or nullptr when there is none.
    Timer* FindTimer(const QString& name) const;
    // Lets a size the user drags settle before Event_Resized: from then on each
    // resize the user makes raises Event_Resizing and (re)starts the single
    // timer "ResizeSettle" of `ms`, whose tick raises Event_Resized; a size set
    // from code raises Event_Resized at once. Without it every resize raises
    // Event_Resized.
    void SetResizeSettle(int ms);

protected:
    WindowCore(QWidget* self, QWidget* content, QString className);

    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void Event_Open() {}
    // True keeps the window open. `appQuitting` is true while the application quits.
    virtual bool Event_CancelClose(bool appQuitting) {
        (void)appQuitting;
        return false;
    }
    virtual void Event_Close() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_Moved() {}
    // The pointer came into / went out of the window. Moving between the
    // window and its controls raises neither: only the window's edge counts.
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}
    virtual void Event_Resized() {}
    // While the user drags the size (after SetResizeSettle).
    virtual void Event_Resizing() {}
    virtual void Event_Minimize() {}
    virtual void Event_Restore() {}

    // Hooks for the Qt bases.
    void onShow();
    void onHide();
    void onActivation(bool active);
    bool onCloseRequest();  // true: the close goes ahead
    void onStateChange(Qt::WindowStates before, Qt::WindowStates now);
    void onMoved();
    void onMouseCrossing(bool entered);
    void onResized();
    bool onDialogKey(QKeyEvent* event);  // true: handled
    void detachControls();
    void setOwnedByFramework();
    void registerControl(ControlBase* c, const QString& name, int index);

    template <class>
    friend class WindowBase;
    friend class Window;
    friend class ScriptedModal;
    template <class W>
    friend W& Instance(Creation);
    template <class W, class... A>
    friend W* Create(A&&...);

private:
    static QString missing(const QString& name, int index);
    QPoint contentOffset() const;
    void applyFlags();
    // Sets one of the scroll area's limits and gives the window the size
    // that then shows.
    void setContentLimit(int& limit, int value);
    // The width limit that narrows the window to `width` (0: none needed).
    int acrossFor(int width) const;

    QWidget* self_;
    QWidget* content_;
    ContentScrollArea* scroller_ = nullptr;  // between the window and its content, when it scrolls
    QString className_;
    WindowKind kind_ = WindowKind::Document;
    bool constructed_ = false;
    bool built_ = false;  // Layout() and CreateControls() are done
    bool closed_ = false;
    bool settingBounds_ = false;  // SetBounds or a content limit is resizing the window
    QSize codeSize_;              // the content's size as code last set it
    // The window sizes code has asked for in the last moments, oldest first,
    // each with the time of the request (SizeAskClock) (see LateSizeReport).
    std::vector<std::pair<QSize, qint64>> askedSizes_;
    bool sizeFromSystem_ = false;  // the window system gave the window its size now
    // Where code last put the window (its geometry's corner) and when.
    QPoint askedPlace_;
    qint64 askedPlaceMs_ = 0;
    bool placeFromSystem_ = false;  // the window system gave the window its place now
    bool sizeReportsWatched_ = false;
    void askedSize();
    Timer* resizeSettle_ = nullptr;
    bool resizable_ = true;
    bool visibleWhenCreated_ = false;
    bool keepHidden_ = false;
    bool closeOnEscape_ = false;
    bool placed_ = false;  // code has set the window's position
    int refusals_ = 0;
    // The frame the window was last placed with (framework::FrameOf), and
    // whether that placement was made while it was hidden: the frame it had
    // then is kept when it is shown, so that the frame the window manager
    // gives it afterwards places it again.
    QMargins placedFrame_;
    bool placedHidden_ = false;
    bool buttonClose_ = true, buttonMinimize_ = true, buttonMaximize_ = true;
    std::vector<ControlBase*> order_;
    std::vector<QPointer<QWidget>> tabStops_;
    bool shownOnce_ = false;
    bool activatedSinceShown_ = true;  // activated since it was last shown
    // The controls by name and index: ordered for the sets' indices, and
    // hashed for the lookups every control accessor makes.
    std::map<std::pair<QString, int>, ControlBase*> byName_;
    QHash<std::pair<QString, int>, ControlBase*> lookup_;
    std::map<QString, Timer*> timers_;
};

// A window base over the Qt widget class Q.
template <class Q>
class WindowBase : public Q, public WindowCore {
public:
    ~WindowBase() override { detachControls(); }

protected:
    WindowBase(QWidget* content, const QString& className, QWidget* parent = nullptr)
        : Q(parent), WindowCore(this, content ? content : this, className) {}

    void showEvent(QShowEvent* e) override {
        Q::showEvent(e);
        if (!e->spontaneous())
            onShow();
    }
    void hideEvent(QHideEvent* e) override {
        Q::hideEvent(e);
        if (!e->spontaneous())
            onHide();
    }
    void closeEvent(QCloseEvent* e) override {
        if (!onCloseRequest()) {
            e->ignore();
            return;
        }
        Q::closeEvent(e);
    }
    void changeEvent(QEvent* e) override {
        Q::changeEvent(e);
        if (e->type() == QEvent::ActivationChange)
            onActivation(this->isActiveWindow());
        else if (e->type() == QEvent::WindowStateChange)
            onStateChange(static_cast<QWindowStateChangeEvent*>(e)->oldState(), this->windowState());
    }
    void moveEvent(QMoveEvent* e) override {
        Q::moveEvent(e);
        onMoved();
    }
    void enterEvent(QEnterEvent* e) override {
        Q::enterEvent(e);
        onMouseCrossing(true);
    }
    void leaveEvent(QEvent* e) override {
        Q::leaveEvent(e);
        onMouseCrossing(false);
    }
    void resizeEvent(QResizeEvent* e) override {
        Q::resizeEvent(e);
        onResized();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (onDialogKey(e))
            return;
        Q::keyPressEvent(e);
    }
};

class Toolbar;

// Whether a window's content can scroll (SetVisibleContentHeight).
enum class ContentScrolling { No, Yes };

// The main window kind: menu bar, toolbars and a content widget.
class Window : public WindowBase<QMainWindow> {
protected:
    explicit Window(const QString& className, ContentScrolling scrolling = ContentScrolling::No);
    // Creates a toolbar along the top edge, named `name` (its object name).
    Toolbar* AddToolbar(const QString& name);
};

// A tool window: an ordinary top-level window (Return presses the focused push button).
class ToolWindow : public WindowBase<QWidget> {
protected:
    explicit ToolWindow(const QString& className);
};

// A dialog. Escape presses its visible cancel button, else closes it as its
// close box does (unless the dialog says otherwise, SetCloseOnEscape(false));
// Return presses the focused push button, else the default. The keys reach it from every
// control: a control's key handler never sees them, a list box passes them
// on, and only a multi-line text area keeps Return for its text. A modal
// window of the Window kind (a movable modal dialog with a menu bar) follows
// the same rule, but closes on Escape only when it says so.
class Dialog : public WindowBase<QDialog> {
protected:
    explicit Dialog(const QString& className);
};

}  // namespace framework
