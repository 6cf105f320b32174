#include "framework/control.h"

#include "framework/control_host.h"
#include "framework/edit_keys.h"
#include "framework/exception_guard.h"
#include "framework/fonts.h"
#include "framework/plain_text.h"
#include "framework/window_marks.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace framework {

// Forwards the events of every control's widget to its ControlBase. One
// filter serves all controls: a control's widget is its ControlBase too
// (ControlOf), and a control takes the filter off its widget as it goes.
class ControlEventFilter : public QObject {
public:
    static ControlEventFilter* shared() {
        // Made once in the GUI thread and kept for the program's life.
        static auto* const filter = new ControlEventFilter;
        return filter;
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = dynamic_cast<ControlBase*>(watched);
        if (!control || control->self_ != watched)
            return false;
        return control->FilterEvent(event);
    }
};

ControlBase::ControlBase(QWidget* self) : self_(self), filter_(ControlEventFilter::shared()) {
    self_->installEventFilter(filter_);
    self_->setMouseTracking(true);
    self_->setContextMenuPolicy(Qt::DefaultContextMenu);
    // A pop-up menu sets its font itself, once its own answer to a font
    // change is in place (PopupMenu).
    if (!qobject_cast<QComboBox*>(self_))
        self_->setFont(ProgramFont(QStringLiteral("System")));
    // Captions of disabled controls stay readable on the program's grey
    // windows: the style's disabled grey is nearly that of the windows.
    QPalette p = self_->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, DisabledTextColor());
    self_->setPalette(p);
}

bool HasMark(const QObject* object, const char* mark) {
    const QList<QByteArray> names = object->dynamicPropertyNames();
    return std::any_of(names.begin(), names.end(), [mark](const QByteArray& n) { return n == mark; });
}

QVariant MarkValue(const QObject* object, const char* mark) {
    return HasMark(object, mark) ? object->property(mark) : QVariant();
}

QColor DisabledTextColor() { return QColor(0x66, 0x66, 0x66); }

ControlBase::~ControlBase() {
    // The widget part still lives and gets events while it goes; they must
    // no longer reach this part.
    self_->removeEventFilter(filter_);
}

ControlHost* ControlBase::Window() const { return ControlHost::Of(self_); }

QString ProgramKey(const QKeyEvent& e) {
    const int key = e.key();
    switch (key) {
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    default: break;
    }
    if ((e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier &&
        key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key - Qt::Key_A + 1));
    if (!e.text().isEmpty())
        return e.text();
    switch (key) {
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QString(QChar(9));
    case Qt::Key_Return:
    case Qt::Key_Enter: return QString(QChar(13));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Delete: return QString(QChar(127));
    default: return {};
    }
}

bool MovesFocus(const QKeyEvent& e) {
    return (e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab) &&
           !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool IsDialogKey(const QKeyEvent& e) {
    return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter || e.key() == Qt::Key_Escape;
}

namespace {

// Offset of the control's parent in window coordinates.
QPoint parentOffset(const QWidget* self) {
    const QWidget* parent = self->parentWidget();
    if (!parent)
        return {};
    // The content area of the control's window, when the parent lies inside it.
    const ControlHost* host = ControlHost::Of(self);
    const QWidget* content = host ? host->Content() : nullptr;
    if (!content || parent == content)
        return {};
    for (const QWidget* w = parent->parentWidget(); w; w = w->parentWidget()) {
        if (w == content)
            return parent->mapTo(content, QPoint(0, 0));
        if (w->isWindow())
            break;
    }
    return {};
}

// How far a control pinned to the bottom of a scrolling content stands above
// its own place (WindowCore::SetPinnedBottom): its window coordinates are
// those of its own place.
int pinShift(const QWidget* self) { return MarkValue(self, kPinShiftProperty).toInt(); }

void repin(const ControlBase& c) {
    if (ControlHost* host = c.Window())
        host->RefreshPinnedBottom();
}

}  // namespace

int ControlBase::Left() const { return self_->x() + parentOffset(self_).x(); }
int ControlBase::Top() const { return self_->y() - pinShift(self_) + parentOffset(self_).y(); }
int ControlBase::Width() const { return self_->width(); }
int ControlBase::Height() const { return self_->height(); }

void ControlBase::SetLeft(int left) { self_->move(left - parentOffset(self_).x(), self_->y()); }
void ControlBase::SetTop(int top) {
    self_->move(self_->x(), top + pinShift(self_) - parentOffset(self_).y());
    repin(*this);
}
void ControlBase::SetWidth(int width) { self_->resize(width, self_->height()); }
void ControlBase::SetHeight(int height) { self_->resize(self_->width(), height); }

void ControlBase::Place(int left, int top, int width, int height) {
    const QPoint o = parentOffset(self_);
    self_->setGeometry(left - o.x(), top + pinShift(self_) - o.y(), width, height);
    repin(*this);
}

void ControlBase::SetVisible(bool visible) {
    visible_ = visible;
    self_->setVisible(visible);
}

bool ControlBase::Enabled() const { return self_->isEnabled(); }
void ControlBase::SetEnabled(bool enabled) {
    // The windows set the same state over and over as they recompute; a
    // control already in the state asked for (its own, not its parent's)
    // has nothing to change, and Qt's road through the attribute and the
    // children costs a reading several per cent of its time.
    if (self_->testAttribute(Qt::WA_ForceDisabled) == !enabled)
        return;
    self_->setEnabled(enabled);
}

void ControlBase::SetHelpTag(const QString& text) {
    helpTag_ = text;
    if (text.isEmpty()) {
        self_->setToolTip(QString());
        return;
    }
    // Escaped and wrapped, so that a text that looks like markup stays text.
    QString html = PlainLines(text).toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    self_->setToolTip(QStringLiteral("<p style='white-space:pre'>") + html + QStringLiteral("</p>"));
}

void ControlBase::SetTextFont(const QString& name, int pixelSize, bool bold, bool italic,
                              bool underline) {
    // A control's font is always one of the program's (set as it is made),
    // so a font equal to the one it has changes nothing: it is not set again,
    // which would resolve it against the parent's and raise a font change.
    const QFont f = ProgramFont(name, pixelSize, bold, italic, underline);
    if (self_->font() != f)
        self_->setFont(f);
}

void ControlBase::SetBold(bool bold) {
    if (Bold() == bold)
        return;
    QFont f = self_->font();
    f.setBold(bold);
    self_->setFont(f);
}

bool ControlBase::Bold() const { return self_->font().bold(); }

void ControlBase::SetItalic(bool italic) {
    if (Italic() == italic)
        return;
    QFont f = self_->font();
    f.setItalic(italic);
    self_->setFont(f);
}

bool ControlBase::Italic() const { return self_->font().italic(); }

void ControlBase::Invalidate() { self_->update(); }
void ControlBase::Refresh() { self_->repaint(); }
void ControlBase::SetFocus() { self_->setFocus(Qt::OtherFocusReason); }

void ControlBase::RaiseFromQt(const std::function<void()>& body) {
    Guarded(body);
}

void ControlBase::ShowContextMenu(int x, int y) {
    if (!ConstructContextualMenu)
        return;
    MenuItem base;
    bool show = false;
    if (!Guarded([&] { show = ConstructContextualMenu(base, x, y); }) || !show || base.children.empty())
        return;
    QPointer<QWidget> alive(self_);
    const MenuItem* chosen =
        ContextMenuPresenter::get().Present(base, self_, self_->mapToGlobal(QPoint(x, y)));
    if (chosen && alive && ContextualMenuAction)
        Guarded([&] { ContextualMenuAction(*chosen); });
}

bool ControlBase::LeavesToDialog(const QKeyEvent& e) const {
    if (!IsDialogKey(e))
        return false;
    // Return on a push button presses it, in every window.
    if (e.key() != Qt::Key_Escape && qobject_cast<const QPushButton*>(self_))
        return true;
    const ControlHost* host = Window();
    if (!(host && host->TakesDialogKeys()) && !qobject_cast<const QDialog*>(self_->window()))
        return false;
    const bool multiLine = qobject_cast<const QPlainTextEdit*>(self_) || qobject_cast<const QTextEdit*>(self_);
    return e.key() == Qt::Key_Escape || !multiLine;
}

bool ControlBase::FilterEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const bool right = e->button() == Qt::RightButton;
        menuClaimed_ = false;
        if ((e->button() != Qt::LeftButton && !right) || !MouseDown)
            return false;
        const QPoint p = e->position().toPoint();
        bool claim = false;
        contextualClick_ = right;
        Guarded([&] { claim = MouseDown(p.x(), p.y()); });
        contextualClick_ = false;
        dragging_ = claim && !right;
        menuClaimed_ = claim && right;
        return claim;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        if (dragging_ && (e->buttons() & Qt::LeftButton)) {
            if (MouseDrag)
                Guarded([&] { MouseDrag(p.x(), p.y()); });
            return true;
        }
        if (e->buttons() == Qt::NoButton && MouseMove)
            Guarded([&] { MouseMove(p.x(), p.y()); });
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !dragging_)
            return false;
        dragging_ = false;
        const QPoint p = e->position().toPoint();
        if (MouseUp)
            Guarded([&] { MouseUp(p.x(), p.y()); });
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !DoubleClick)
            return false;
        const QPoint p = e->position().toPoint();
        Guarded([&] { DoubleClick(p.x(), p.y()); });
        return true;
    }
    case QEvent::Enter:
        if (MouseEnter)
            Guarded([&] { MouseEnter(); });
        return false;
    case QEvent::Leave:
        if (MouseExit)
            Guarded([&] { MouseExit(); });
        return false;
    case QEvent::Wheel: {
        if (!MouseWheel)
            return false;
        auto* e = static_cast<QWheelEvent*>(event);
        const QPoint p = e->position().toPoint();
        const QPoint d = e->angleDelta() / 120;
        bool swallow = false;
        Guarded([&] { swallow = MouseWheel(p.x(), p.y(), -d.x(), -d.y()); });
        return swallow;
    }
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        // A key that types nothing never edits a box: neither the control's
        // handler (which may type a key's text itself) nor the box's own key
        // handling sees it, and it goes on to the box's parents unanswered.
        if (TextBoxRefusesKey(self_, *e)) {
            e->ignore();
            return true;
        }
        // Both redo keys redo in every box; a one-line field redoes as it
        // handles the key (TextField::event), as the user's own edit.
        if (!qobject_cast<QLineEdit*>(self_) && RedoByKey(self_, *e))
            return true;
        if (!KeyDown)
            return DeleteSelectionByWordKey(self_, *e);
        // A text box's edit keys edit its text; its handler never sees them.
        if (TextBoxTakesKey(self_, *e))
            return false;
        // In a dialog, Return, Enter and Escape belong to its default and
        // cancel buttons (a multi-line text keeps Return for its lines).
        if (LeavesToDialog(*e))
            return false;
        bool swallow = false;
        Guarded([&] { swallow = KeyDown(ProgramKey(*e)); });
        // A word deletion over a selection deletes just the selection.
        return swallow || DeleteSelectionByWordKey(self_, *e);
    }
    case QEvent::FocusIn:
        if (GotFocus)
            Guarded([&] { GotFocus(); });
        return false;
    case QEvent::FocusOut:
        if (LostFocus)
            Guarded([&] { LostFocus(); });
        return false;
    case QEvent::ContextMenu: {
        // Our own menu replaces Qt's (the text field's standard menu too);
        // a control without one shows nothing.
        auto* e = static_cast<QContextMenuEvent*>(event);
        if (!std::exchange(menuClaimed_, false))
            ShowContextMenu(e->pos().x(), e->pos().y());
        return true;
    }
    default:
        return false;
    }
}

}  // namespace framework
