#include "framework/window.h"

#include "framework/controls.h"
#include "framework/keyboard_front.h"
#include "framework/stacking.h"
#include "framework/toolbar.h"
#include "framework/window_marks.h"
#include "framework/work_area.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <optional>
#include <utility>

namespace framework {

// ---- modal runners ------------------------------------------------------

namespace {

class QtModalRunner : public ModalRunner {
public:
    void RunModal(WindowCore& window) override {
        QWidget* w = window.Self();
        if (auto* d = qobject_cast<QDialog*>(w)) {
            // QDialog::exec deletes a delete-on-close dialog as soon as it
            // returns, also one that only hid itself. The program's modal show
            // keeps a hidden dialog, and a closed one is deleted later, as any
            // closed window, so that the caller can still read it.
            QPointer<QDialog> alive(d);
            const bool deleteOnClose = d->testAttribute(Qt::WA_DeleteOnClose);
            d->setAttribute(Qt::WA_DeleteOnClose, false);
            d->exec();
            if (!alive)
                return;
            d->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
            if (deleteOnClose && window.Closed())
                d->deleteLater();
            return;
        }
        QPointer<QWidget> alive(w);
        w->setWindowModality(Qt::ApplicationModal);
        window.ShowFront();
        QEventLoop loop;
        while (alive && alive->isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        if (alive)
            alive->setWindowModality(Qt::NonModal);
    }
};

}  // namespace

ModalRunner& ModalRunner::defaultBinding() {
    static QtModalRunner r;
    return r;
}

void ScriptedModal::RunModal(WindowCore& window) {
    QPointer<QWidget> alive(window.Self());
    shownTitles << window.Title();
    window.ShowFront();
    if (!steps.empty()) {
        auto step = std::move(steps.front());
        steps.pop_front();
        step(window);
    }
    if (alive && alive->isVisible())
        window.Hide();
}

// ---- content that scrolls -------------------------------------------------

// The scroll area between a window and its content. The content keeps the
// size the window gives it (its own, not the scroll area's); only while a
// limit cuts its height does a vertical scroll bar show beside it, and only
// while one cuts its width a horizontal one below it. The size hints are
// those of the content as shown, so that a window of fixed content size
// takes the cut size too. While the bar shows, a resizable
// content's least width gives way to it: the window's least width stays
// the content's own least width, the bar inside it, so that a window
// narrowed to a screen no wider than that still fits it whole.
class ContentScrollArea : public QScrollArea {
public:
    explicit ContentScrollArea(QWidget* content) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(content);
        // The content paints its own background; around it the window's shows.
        viewport()->setAutoFillBackground(false);
        content->installEventFilter(this);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Pin(); });
    }

    int limit = 0;   // the height shown (0: all of it)
    int across = 0;  // the width shown (0: all of it)
    // The least size of a resizable content as the window set it (invalid:
    // none, or a content of fixed size).
    QSize ownMinimum;

    bool Cut() const { return limit > 0 && widget()->height() > limit; }
    bool CutAcross() const { return across > 0 && widget()->width() > across; }
    int BarWidth() const { return Cut() ? verticalScrollBar()->sizeHint().width() : 0; }
    int BarHeight() const { return CutAcross() ? horizontalScrollBar()->sizeHint().height() : 0; }
    // The part of a content of `size` that shows, with the scroll bars (cut
    // across at `width` in place of the limit set, where one is given).
    QSize Shown(QSize size, std::optional<int> width = std::nullopt) const {
        const int cut = width.value_or(across);
        const bool tall = limit > 0 && size.height() > limit;
        const bool wide = cut > 0 && size.width() > cut;
        QSize shown(wide ? cut : size.width(), tall ? limit : size.height());
        if (tall)
            shown.rwidth() += verticalScrollBar()->sizeHint().width();
        if (wide)
            shown.rheight() += horizontalScrollBar()->sizeHint().height();
        return shown;
    }
    void Apply() {
        setVerticalScrollBarPolicy(Cut() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(CutAcross() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Widening back to its own least width, Qt resizes the content to it.
        if (ownMinimum.isValid())
            widget()->setMinimumSize(std::max(ownMinimum.width() - BarWidth(), 0), ownMinimum.height());
        updateGeometry();
        Pin();
    }

    // ---- the pinned bottom band ----
    int pin = 0;

    // How far the band stands above its own place: 0 while the content shows
    // whole or is scrolled to its end.
    int Shift() const {
        if (pin <= 0 || !Cut())
            return 0;
        return std::min(0, verticalScrollBar()->value() + limit - widget()->height());
    }
    static int ShiftOf(const QWidget* w) { return MarkValue(w, kPinShiftProperty).toInt(); }

    // Moves the controls of the bottom band (direct children of the content
    // whose own place starts in it) with the band, and the others back.
    void Pin() {
        if (pinning_)
            return;
        const int shift = Shift();
        // Nothing stands shifted and nothing is to: every control is at its
        // own place already (most calls, while a window is built and while
        // its content shows whole).
        if (shift == 0 && !shifted_) {
            if (band_)
                band_->hide();
            return;
        }
        pinning_ = true;
        QWidget* c = widget();
        const int bandTop = c->height() - pin;
        std::vector<QWidget*> pinned;
        for (QObject* o : c->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w == band_ || w->isWindow())
                continue;
            const int s = ShiftOf(w);
            const int own = w->y() - s;
            const int want = pin > 0 && own >= bandTop ? shift : 0;
            if (want != s) {
                w->setProperty(kPinShiftProperty, want);
                w->move(w->x(), own + want);
            }
            if (want != 0)
                pinned.push_back(w);
        }
        if (shift != 0) {
            if (!band_) {
                band_ = new QWidget(c);
                band_->setObjectName(QStringLiteral("PinnedBottomBand"));
                band_->setAutoFillBackground(true);
            }
            band_->setPalette(c->palette());
            band_->setGeometry(0, bandTop + shift, c->width(), pin);
            band_->show();
            band_->raise();
            for (QWidget* w : pinned)
                w->raise();
        } else if (band_) {
            band_->hide();
        }
        shifted_ = !pinned.empty();
        pinning_ = false;
    }

    // The part of the content the band leaves in view, in content coordinates.
    QRect Clear() const {
        const int top = verticalScrollBar()->value();
        const int shown = std::min(limit > 0 ? limit : widget()->height(), widget()->height());
        return QRect(0, top, widget()->width(), shown - (pin > 0 && Cut() ? pin : 0));
    }

    // A focus that goes under the band scrolls clear of it.
    void KeepClearOfBand(QWidget* focus) {
        QWidget* c = widget();
        if (pin <= 0 || !Cut() || !focus || !c->isAncestorOf(focus))
            return;
        for (const QWidget* at = focus; at && at != c; at = at->parentWidget())
            if (at->parentWidget() == c && ShiftOf(at) != 0)
                return;  // on the band
        const QRect r(focus->mapTo(c, QPoint(0, 0)), focus->size());
        const QRect clear = Clear();
        if (r.bottom() > clear.bottom())
            verticalScrollBar()->setValue(verticalScrollBar()->value() + r.bottom() - clear.bottom());
    }

    QSize sizeHint() const override { return Shown(widget()->size().expandedTo(widget()->minimumSize())); }
    QSize minimumSizeHint() const override {
        const QWidget* c = widget();
        QSize min = c->minimumSize();
        // A fixed content shows whole unless cut; a resizable one down to its minimum.
        if (c->minimumSize() == c->maximumSize())
            min = c->size();
        return Shown(min);
    }

protected:
    bool focusNextPrevChild(bool next) override {
        if (!QScrollArea::focusNextPrevChild(next))
            return false;
        KeepClearOfBand(focusWidget());
        return true;
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        const bool eaten = QScrollArea::eventFilter(o, e);
        if (o == widget() && e->type() == QEvent::Resize)
            Pin();  // with the scroll bar set to the new size
        return eaten;
    }
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        // The user's new size reaches a resizable content: each of its width
        // and height while no limit cuts it.
        QWidget* c = widget();
        const QSize view = viewport()->size();
        const int w = across > 0 ? c->width() : std::max(view.width(), c->minimumWidth());
        const int h = limit > 0 ? c->height() : std::max(view.height(), c->minimumHeight());
        if (c->minimumSize() != c->maximumSize())
            c->resize(w, h);
        Pin();
    }

private:
    QWidget* band_ = nullptr;
    bool pinning_ = false;
    bool shifted_ = false;  // some child of the content may stand away from its own place
};

// ---- WindowCore ---------------------------------------------------------

WindowCore::WindowCore(QWidget* self, QWidget* content, QString className)
    : self_(self), content_(content), className_(std::move(className)) {
    Name(self_, this);
    self_->setWindowFlag(Qt::Window, true);
}

WindowCore::~WindowCore() {
    WindowList::instance().Removed(self_);
    Name(self_, nullptr);
}

WindowCore* WindowCore::Of(const QWidget* widget) {
    return dynamic_cast<WindowCore*>(ControlHost::Of(widget));
}

void WindowCore::Construct() {
    if (constructed_)
        return;
    constructed_ = true;
    WindowList::instance().Added(self_, className_);
    Layout();
    CreateControls();
    // The window's own events reach it from here on: a size Layout() set
    // arrives before there are controls to place.
    built_ = true;
    for (ControlBase* c : std::vector<ControlBase*>(order_))
        if (c->Open)
            c->Open();
    Event_Open();
    if (visibleWhenCreated_ && !closed_ && !keepHidden_)
        ShowFront();
}

void WindowCore::registerControl(ControlBase* c, const QString& name, int index) {
    const auto key = std::make_pair(name, index);
    if (byName_.count(key)) {
        delete c->Widget();
        throw ProgramError(QStringLiteral("A control ") + name + QStringLiteral(" exists already."), 4);
    }
    c->Register(name, index);
    c->Widget()->setObjectName(index == ControlBase::kNoIndex ? name
                                                              : name + QLatin1Char('$') + QString::number(index));
    byName_[key] = c;
    lookup_.insert(key, c);
    order_.push_back(c);
}

QString WindowCore::missing(const QString& name, int index) {
    return index == ControlBase::kNoIndex
               ? QStringLiteral("There is no control ") + name + QLatin1Char('.')
               : QStringLiteral("There is no control ") + name + QLatin1Char('(') +
                     QString::number(index) + QStringLiteral(").");
}

ControlBase* WindowCore::FindControl(const QString& name, int index) const {
    return lookup_.value(std::make_pair(name, index), nullptr);
}

std::vector<int> WindowCore::SetIndices(const QString& name) const {
    std::vector<int> out;
    for (auto it = byName_.lower_bound(std::make_pair(name, INT_MIN));
         it != byName_.end() && it->first.first == name; ++it)
        if (it->first.second != ControlBase::kNoIndex)
            out.push_back(it->first.second);
    return out;
}

Timer* WindowCore::AddTimer(const QString& name, int periodMs, Timer::Mode mode) {
    if (timers_.count(name))
        throw ProgramError(QStringLiteral("A timer ") + name + QStringLiteral(" exists already."), 4);
    auto* t = new Timer(self_, periodMs, mode);
    t->setObjectName(name);
    timers_[name] = t;
    return t;
}

Timer& WindowCore::GetTimer(const QString& name) const {
    auto it = timers_.find(name);
    if (it == timers_.end())
        throw NilObjectError(QStringLiteral("There is no timer ") + name + QLatin1Char('.'));
    return *it->second;
}

Timer* WindowCore::FindTimer(const QString& name) const {
    auto it = timers_.find(name);
    return it == timers_.end() ? nullptr : it->second;
}

void WindowCore::detachControls() {
    // The derived window is gone: no handler of it may run while Qt takes
    // the widgets down.
    for (ControlBase* c : order_) {
        c->Open = nullptr;
        c->MouseDown = nullptr;
        c->MouseDrag = c->MouseUp = c->MouseMove = c->DoubleClick = nullptr;
        c->MouseEnter = c->MouseExit = c->GotFocus = c->LostFocus = nullptr;
        c->MouseWheel = nullptr;
        c->KeyDown = nullptr;
        c->ConstructContextualMenu = nullptr;
        c->ContextualMenuAction = nullptr;
        // A number box that has the focus while the window goes is left as
        // Qt takes it down: its text-change handler belongs to the window.
        if (auto* field = dynamic_cast<TextField*>(c))
            field->TextChange = nullptr;
        c->Widget()->blockSignals(true);
    }
    for (auto& [name, t] : timers_) {
        t->SetRunMode(Timer::Mode::Off);
        t->Action = nullptr;
    }
}

void WindowCore::setOwnedByFramework() {
    self_->setAttribute(Qt::WA_DeleteOnClose, true);
}

// ---- settings -----------------------------------------------------------

QString WindowCore::Title() const { return self_->windowTitle(); }
void WindowCore::SetTitle(const QString& title) { self_->setWindowTitle(title); }

void WindowCore::applyFlags() {
    const bool wasVisible = self_->isVisible();
    Qt::WindowFlags f;
    switch (kind_) {
    case WindowKind::Document: f = Qt::Window; break;
    case WindowKind::MovableModal:
    case WindowKind::Modal:
    case WindowKind::ModelessDialog: f = Qt::Dialog; break;
    case WindowKind::Floating: f = Qt::Tool; break;
    case WindowKind::PlainBox: f = Qt::Window | Qt::FramelessWindowHint; break;
    }
    if (kind_ != WindowKind::PlainBox) {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        if (buttonClose_)
            f |= Qt::WindowCloseButtonHint;
        if (buttonMinimize_)
            f |= Qt::WindowMinimizeButtonHint;
        if (buttonMaximize_ && resizable_)
            f |= Qt::WindowMaximizeButtonHint;
    }
    self_->setWindowFlags(f);
    self_->setWindowModality(kind_ == WindowKind::Modal || kind_ == WindowKind::MovableModal
                                 ? Qt::ApplicationModal
                                 : Qt::NonModal);
    if (wasVisible)
        self_->show();
}

void WindowCore::SetWindowKind(WindowKind kind) {
    kind_ = kind;
    applyFlags();
}

void WindowCore::SetTitleBarButtons(bool close, bool minimize, bool maximize) {
    buttonClose_ = close;
    buttonMinimize_ = minimize;
    buttonMaximize_ = maximize;
    applyFlags();
}

void WindowCore::SetFixedContentSize(int width, int height) {
    resizable_ = false;
    if (content_ == self_) {
        self_->setFixedSize(width, height);
    } else {
        content_->setFixedSize(width, height);
        if (scroller_)
            scroller_->Apply();
        if (self_->layout()) {
            self_->layout()->setSizeConstraint(QLayout::SetFixedSize);
            self_->layout()->activate();
        }
    }
    applyFlags();
}

void WindowCore::SetMinimumContentSize(int width, int height) {
    content_->setMinimumSize(width, height);
    if (scroller_) {
        scroller_->ownMinimum = QSize(width, height);
        scroller_->Apply();
    }
}

QSize WindowCore::MinimumContentSize() const {
    return scroller_ && scroller_->ownMinimum.isValid() ? scroller_->ownMinimum : content_->minimumSize();
}

void WindowCore::SetVisibleContentHeight(int height) {
    if (scroller_)
        setContentLimit(scroller_->limit, height);
}

void WindowCore::SetVisibleContentWidth(int width) {
    if (scroller_)
        setContentLimit(scroller_->across, width);
}

void WindowCore::setContentLimit(int& limit, int value) {
    value = std::max(value, 0);
    if (limit == value)
        return;
    // The content's own size, before a scroll bar takes its place: the bars
    // stand beside and below the content, never on its size.
    QSize content = content_->size();
    const QScopedValueRollback<bool> restore(settingBounds_, true);
    limit = value;
    scroller_->Apply();
    if (self_->layout())
        self_->layout()->activate();
    if (resizable_) {
        // Without the bar the content is no narrower than its own least width.
        content = content.expandedTo(content_->minimumSize());
        // The window takes the shown part; the content keeps its size.
        content_->resize(content);
        const QSize chrome = self_->size() - scroller_->size();
        const QSize before = self_->size();
        self_->resize(scroller_->Shown(content) + chrome);
        content_->resize(content);
        if (!self_->isVisible() && self_->size() != before) {
            QResizeEvent e(self_->size(), before);
            QApplication::sendEvent(self_, &e);
        }
    }
    // The size the window takes (a window of fixed content size takes it
    // from its layout) is one it asked for.
    askedSize();
    codeSize_ = content_->size();
}

void WindowCore::FitShownContent(QSize room) {
    if (!scroller_)
        return;
    const int barWidth = scroller_->verticalScrollBar()->sizeHint().width();
    const int barHeight = scroller_->horizontalScrollBar()->sizeHint().height();
    // Each scroll bar takes from the room of the other side: a content that
    // is cut across may then be too tall for what is left, and the other way.
    bool tall = Height() > room.height();
    const bool wide = Width() + (tall ? barWidth : 0) > room.width();
    tall = tall || (wide && Height() + barHeight > room.height());
    SetVisibleContentHeight(tall ? std::max(room.height() - (wide ? barHeight : 0), 1) : 0);
    SetVisibleContentWidth(wide ? std::max(room.width() - (tall ? barWidth : 0), 1) : 0);
}

int WindowCore::acrossFor(int width) const {
    const int bar = ContentScrollBarWidth();
    return Width() + bar > width ? std::max(width - bar, 1) : 0;
}

QSize WindowCore::ShownContentNarrowedTo(int width) const {
    if (!scroller_)
        return {ShownContentWidth(), ShownContentHeight()};
    return scroller_->Shown(content_->size(), acrossFor(width));
}

int WindowCore::VisibleContentLimit() const { return scroller_ ? scroller_->limit : 0; }

int WindowCore::VisibleContentWidthLimit() const { return scroller_ ? scroller_->across : 0; }

int WindowCore::ShownContentWidth() const {
    return scroller_ ? scroller_->Shown(content_->size()).width() : content_->width();
}

int WindowCore::ShownContentHeight() const {
    return scroller_ ? scroller_->Shown(content_->size()).height() : content_->height();
}

int WindowCore::ContentScrollBarWidth() const { return scroller_ ? scroller_->BarWidth() : 0; }

int WindowCore::ContentScrollBarHeight() const { return scroller_ ? scroller_->BarHeight() : 0; }

QScrollArea* WindowCore::ContentScroller() const { return scroller_; }

void WindowCore::SetPinnedBottom(int height) {
    if (!scroller_)
        return;
    scroller_->pin = std::max(height, 0);
    scroller_->Pin();
}

int WindowCore::PinnedBottom() const { return scroller_ ? scroller_->pin : 0; }

void WindowCore::RefreshPinnedBottom() {
    if (scroller_ && scroller_->pin > 0)
        scroller_->Pin();
}

QMargins WindowCore::AroundContent() const {
    const QRect inner = self_->geometry();
    const QMargins chrome(Left() - inner.left(), Top() - inner.top(),
                          inner.right() - (Left() + ShownContentWidth() - 1),
                          inner.bottom() - (Top() + ShownContentHeight() - 1));
    return FrameOf(*self_) + chrome;
}

void WindowCore::KeepInsideWorkArea() {
    if (LateSizeReport())
        return;
    const std::vector<QRect> areas = WorkAreas();
    placedFrame_ = FrameOf(*self_);
    placedHidden_ = !self_->isVisible();
    if (areas.empty())
        return;
    // A window wider than the area shows what of its content's width fits,
    // the rest scrolling sideways; on an area with room, all of it again.
    if (scroller_) {
        const QMargins around = AroundContent();
        const QRect shown(Left(), Top(), ShownContentWidth(), ShownContentHeight());
        const int room = WorkAreaOf(shown, areas, around)->width() - around.left() - around.right();
        SetVisibleContentWidth(acrossFor(room));
    }
    const QRect shown(Left(), Top(), ShownContentWidth(), ShownContentHeight());
    const QPoint at = KeepInside(shown, areas, AroundContent());
    if (at != shown.topLeft())
        SetBounds(at.x(), at.y(), Width(), Height());
}

void WindowCore::PlaceOverFrontWindow(const WindowCore* whoseWork) {
    const std::vector<QRect> areas = WorkAreas();
    QRect over = areas.empty() ? QRect() : areas.front();
    QMargins around = AroundContent();
    const WindowList& list = WindowList::instance();
    const bool workShown = whoseWork && whoseWork != this && whoseWork->Self()->isVisible() &&
                           !whoseWork->Self()->isMinimized();
    for (int i = 0; i < list.WindowCount(); ++i) {
        auto* front = qobject_cast<QWidget*>(list.Window(i));
        const WindowCore* core = Of(front);
        if (!core || core == this || !front->isVisible() || front->isMinimized() || (workShown && core != whoseWork))
            continue;
        over = QRect(core->Left(), core->Top(), core->ShownContentWidth(), core->ShownContentHeight());
        // Not shown yet, this window will have a frame like the window it opens over.
        const QMargins own = FrameOf(*self_);
        around = around - own + WiderFrame(own, OwnFrame(*front));
        break;
    }
    QRect centred(QPoint(0, 0), QSize(ShownContentWidth(), ShownContentHeight()));
    centred.moveCenter(over.center());
    const QPoint at = areas.empty() ? centred.topLeft() : KeepInside(centred, areas, around);
    SetBounds(at.x(), at.y(), Width(), Height());
    placedFrame_ = FrameOf(*self_);
    placed_ = true;
    placedHidden_ = !self_->isVisible();
}

void WindowCore::SetBackColor(const QBrush& brush) {
    QPalette p = content_->palette();
    p.setBrush(QPalette::Window, brush);
    content_->setPalette(p);
    content_->setAutoFillBackground(true);
}

// ---- geometry -----------------------------------------------------------

QPoint WindowCore::contentOffset() const {
    if (content_ == self_)
        return {};
    if (self_->layout())
        self_->layout()->activate();
    // A scrolling content is placed by the part that shows.
    if (scroller_)
        return scroller_->mapTo(self_, QPoint(0, 0));
    return content_->mapTo(self_, QPoint(0, 0));
}

int WindowCore::Left() const { return self_->geometry().x() + contentOffset().x(); }
int WindowCore::Top() const { return self_->geometry().y() + contentOffset().y(); }

int WindowCore::Width() const {
    contentOffset();
    return content_->width();
}

int WindowCore::Height() const {
    contentOffset();
    return content_->height();
}

void WindowCore::SetBounds(int left, int top, int width, int height) {
    if (left != Left() || top != Top())
        placed_ = true;
    const QPoint off = contentOffset();
    // Menu bar and toolbars.
    const QSize frame = self_->size() - (scroller_ ? scroller_->size() : content_->size());
    const QSize before = self_->size();
    const QScopedValueRollback<bool> restore(settingBounds_, true);
    QSize shown(width, height);
    if (scroller_) {
        // The content takes the size; the window what of it shows.
        if (resizable_)
            content_->resize(width, height);
        scroller_->Apply();
        // A resizable content is no smaller than its least size now.
        if (resizable_)
            shown = shown.expandedTo(content_->minimumSize());
        shown = scroller_->Shown(shown);
    }
    self_->setGeometry(left - off.x(), top - off.y(), shown.width() + frame.width(), shown.height() + frame.height());
    if (scroller_ && resizable_)
        content_->resize(width, height);
    // A hidden window gets its resize event only when shown: deliver it now,
    // so that its content is laid out to the new size and reads it back.
    if (!self_->isVisible() && self_->size() != before) {
        QResizeEvent e(self_->size(), before);
        QApplication::sendEvent(self_, &e);
    }
    askedSize();
    codeSize_ = content_->size();
}

namespace {

// How long a window system may take to report a size it was asked for: the
// X server answers a request only after the window manager has handled it,
// later still on a loaded machine.
constexpr qint64 kSizeReportMs = 2000;

qint64 AskTimeMs() { return SizeAskClock::get().NowMs(); }

class SteadySizeAskClock : public SizeAskClock {
public:
    SteadySizeAskClock() { clock_.start(); }
    qint64 NowMs() override { return clock_.elapsed(); }

private:
    QElapsedTimer clock_;
};

}  // namespace

// Tells its window whether the window's latest resize came from the window
// system. Installed after the frame watch, it sees a resize before it does.
class SizeReportWatch : public QObject {
public:
    SizeReportWatch(QWidget& window, bool& sizeFromSystem, bool& placeFromSystem, const bool& settingBounds)
        : QObject(&window), sizeFromSystem_(sizeFromSystem), placeFromSystem_(placeFromSystem),
          settingBounds_(settingBounds) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            sizeFromSystem_ = e->spontaneous() && !settingBounds_;
        else if (e->type() == QEvent::Move)
            placeFromSystem_ = e->spontaneous() && !settingBounds_;
        return false;
    }

private:
    bool& sizeFromSystem_;
    bool& placeFromSystem_;
    const bool& settingBounds_;
};

SizeAskClock& SizeAskClock::defaultBinding() {
    static SteadySizeAskClock clock;
    return clock;
}

void WindowCore::askedSize() {
    sizeFromSystem_ = false;
    const QSize asked = self_->size();
    const qint64 now = AskTimeMs();
    std::erase_if(askedSizes_, [&](const auto& a) { return a.first == asked || now - a.second > kSizeReportMs; });
    askedSizes_.emplace_back(asked, now);
    placeFromSystem_ = false;
    askedPlace_ = self_->geometry().topLeft();
    askedPlaceMs_ = now;
}

bool WindowCore::LatePlaceReport() const {
    return placed_ && placeFromSystem_ && !settingBounds_ && self_->geometry().topLeft() != askedPlace_ &&
           AskTimeMs() - askedPlaceMs_ <= kSizeReportMs;
}

bool WindowCore::LateSizeReport() {
    if (settingBounds_ || !sizeFromSystem_ || askedSizes_.size() < 2)
        return false;
    const QSize size = self_->size();
    if (size == askedSizes_.back().first)
        return false;
    const qint64 now = AskTimeMs();
    for (auto a = askedSizes_.begin(); a + 1 != askedSizes_.end(); ++a)
        if (a->first == size && now - a->second <= kSizeReportMs)
            return true;
    return false;
}

bool WindowCore::SizedByCode() const { return settingBounds_ || content_->size() == codeSize_; }

void WindowCore::SetLeft(int left) {
    placed_ = true;
    SetBounds(left, Top(), Width(), Height());
}
void WindowCore::SetTop(int top) {
    placed_ = true;
    SetBounds(Left(), top, Width(), Height());
}
void WindowCore::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void WindowCore::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

// ---- showing ------------------------------------------------------------

bool WindowCore::Visible() const { return self_->isVisible(); }

void WindowCore::Show() {
    self_->show();
}

void WindowCore::ShowFront() {
    if (self_->isMinimized())
        self_->showNormal();
    self_->show();
    RaiseWindow(*self_);
    // Laid out with the windows by a window command, it asks for no
    // keyboard: the command gives it to the window that ends in front.
    if (KeyboardStaysPut())
        return;
    self_->activateWindow();
    KeyboardToFront(self_);
}

void WindowCore::Hide() { self_->hide(); }

void WindowCore::ShowModal() {
    ModalRunner::get().RunModal(*this);
}

void WindowCore::Close() { self_->close(); }

bool WindowCore::Minimized() const { return self_->isMinimized(); }
void WindowCore::Minimize() { self_->showMinimized(); }
void WindowCore::Restore() { self_->showNormal(); }

// ---- Qt hooks -----------------------------------------------------------

void WindowCore::SetTabStops(const std::vector<QWidget*>& stops) {
    tabStops_.assign(stops.begin(), stops.end());
}

void WindowCore::onShow() {
    WindowList::instance().BroughtToFront(self_);
    activatedSinceShown_ = false;
    if (!built_)
        return;
    // Qt would give a window that opens with no focus to the widget after
    // it in the focus chain, which is the first one created, wherever its
    // tab index puts it.
    // A result (a read-only field) is a stop, but no place to begin: the
    // focus goes to the first entry or button in use, to a result only
    // where the window has nothing else.
    if (!std::exchange(shownOnce_, true) && !self_->focusWidget()) {
        QWidget* first = nullptr;
        for (const QPointer<QWidget>& stop : tabStops_) {
            if (!stop || !stop->isVisibleTo(self_) || !stop->isEnabled() || !(stop->focusPolicy() & Qt::TabFocus))
                continue;
            const auto* line = qobject_cast<const QLineEdit*>(stop.data());
            if (!line || !line->isReadOnly()) {
                first = stop;
                break;
            }
            if (!first)
                first = stop;
        }
        if (first)
            first->setFocus(Qt::OtherFocusReason);
    }
    // A dialog opens over the window it was opened from, not where the
    // window manager would put it.
    if (!placed_ && qobject_cast<QDialog*>(self_) && !(self_->windowState() & Qt::WindowFullScreen))
        PlaceOverFrontWindow();
    // A window placed while hidden keeps the frame it was placed with: the
    // frame remembered for its kind may have come only since (the main
    // window is placed before the splash screen shows).
    if (!std::exchange(placedHidden_, false))
        placedFrame_ = FrameOf(*self_);
    // Every window, whoever placed it and wherever, lies whole inside the
    // work area it stands on as it is shown.
    if (FramedNormally(*self_))
        Guarded([this] { FitToWorkArea(); });
    // Framed after it is shown, the window is placed again with its own frame.
    WatchFrame(*self_, [this] {
        if (closed_ || LateSizeReport() || LatePlaceReport() || !FramedNormally(*self_) ||
            FrameOf(*self_) == placedFrame_)
            return;
        placedFrame_ = FrameOf(*self_);
        Guarded([this] { FitToWorkArea(); });
    });
    if (!std::exchange(sizeReportsWatched_, true))
        new SizeReportWatch(*self_, sizeFromSystem_, placeFromSystem_, settingBounds_);
}

void WindowCore::onHide() {
    WindowList::instance().SentBehind(self_);
}

void WindowCore::onActivation(bool active) {
    if (!built_ || closed_)
        return;
    if (active) {
        // The window system tells an activation late: a window hidden since
        // (Close all hides every tool window at once) keeps its place.
        if (self_->isVisible()) {
            WindowList::instance().BroughtToFront(self_);
            StackOrderWindowActivated(*self_, !std::exchange(activatedSinceShown_, true));
        }
        Guarded([this] { Event_Activate(); });
    } else {
        Guarded([this] { Event_Deactivate(); });
    }
}

bool WindowCore::onCloseRequest() {
    if (closed_)
        return true;
    bool cancel = false;
    if (!Guarded([&] { cancel = Event_CancelClose(QCoreApplication::closingDown()); }))
        return false;  // a failing close request keeps the window
    if (cancel)
        return false;
    // The close step still sees the window as the open instance: shared code
    // it calls may reach it through the accessor.
    Guarded([this] { Event_Close(); });
    closed_ = true;
    WindowList::instance().Removed(self_);
    return true;
}

void WindowCore::onStateChange(Qt::WindowStates before, Qt::WindowStates now) {
    if (!built_)
        return;
    const bool wasMin = before & Qt::WindowMinimized;
    const bool isMin = now & Qt::WindowMinimized;
    if (!wasMin && isMin)
        Guarded([this] { Event_Minimize(); });
    else if (wasMin && !isMin)
        Guarded([this] { Event_Restore(); });
}

void WindowCore::onMoved() {
    if (built_ && !closed_)
        Guarded([this] { Event_Moved(); });
}

void WindowCore::onMouseCrossing(bool entered) {
    if (!built_ || closed_)
        return;
    if (entered)
        Guarded([this] { Event_MouseEnter(); });
    else
        Guarded([this] { Event_MouseExit(); });
}

void WindowCore::SetResizeSettle(int ms) {
    if (!resizeSettle_) {
        resizeSettle_ = AddTimer(QStringLiteral("ResizeSettle"), ms, Timer::Mode::Off);
        resizeSettle_->Action = [this] {
            if (built_ && !closed_)
                Event_Resized();
        };
    }
    resizeSettle_->SetPeriod(ms);
}

void WindowCore::onResized() {
    if (!built_ || closed_ || LateSizeReport())
        return;
    if (!resizeSettle_ || settingBounds_) {
        Guarded([this] { Event_Resized(); });
        return;
    }
    Guarded([this] { Event_Resizing(); });
    resizeSettle_->SetRunMode(Timer::Mode::Single);
}

void WindowCore::BeginRefusal() {
    ++refusals_;
}

void WindowCore::EndRefusal() {
    refusals_ = std::max(0, refusals_ - 1);
}

bool WindowCore::TakesDialogKeys() const {
    const bool modal = kind_ == WindowKind::Modal || kind_ == WindowKind::MovableModal;
    return modal || qobject_cast<QDialog*>(self_);
}

bool WindowCore::onDialogKey(QKeyEvent* e) {
    const int key = e->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Every window takes Return for its buttons; Escape is a dialog's.
    if (key == Qt::Key_Escape && !TakesDialogKeys())
        return false;
    // Return presses the push button that has the focus, as on every
    // desktop; the default button only when no push button has it.
    if (key != Qt::Key_Escape) {
        auto* focused = dynamic_cast<PushButton*>(QApplication::focusWidget());
        if (focused && focused->window() == self_ && focused->isVisible() && focused->isEnabled()) {
            Guarded([focused] { focused->Push(); });
            return true;
        }
    }
    for (ControlBase* c : order_) {
        auto* b = dynamic_cast<PushButton*>(c);
        if (!b || !b->isVisible() || !b->isEnabled())
            continue;
        if ((key == Qt::Key_Escape && b->IsCancel()) || (key != Qt::Key_Escape && b->IsDefault())) {
            Guarded([b] { b->Push(); });
            return true;
        }
    }
    if (key == Qt::Key_Escape) {
        if (closeOnEscape_)
            Close();
        return true;  // Qt's dialog would close itself on Escape
    }
    return false;
}

// ---- bases --------------------------------------------------------------

Window::Window(const QString& className, ContentScrolling scrolling)
    : WindowBase<QMainWindow>(new QWidget, className) {
    // A toolbar narrower than its buttons opens the rest from its extension
    // button at once, as a menu opens, not as an animation.
    setAnimated(false);
    if (scrolling == ContentScrolling::Yes) {
        scroller_ = new ContentScrollArea(Content());
        setCentralWidget(scroller_);
    } else {
        setCentralWidget(Content());
    }
}

Toolbar* Window::AddToolbar(const QString& name) {
    auto* bar = new Toolbar(this);
    bar->setObjectName(name);
    addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

ToolWindow::ToolWindow(const QString& className) : WindowBase<QWidget>(nullptr, className) {}

Dialog::Dialog(const QString& className) : WindowBase<QDialog>(nullptr, className) {
    setModal(false);
    // Escape cancels a dialog as its close box does.
    SetCloseOnEscape(true);
}

}  // namespace framework
