#include "framework/focus_mark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace framework {

namespace {

// A child that covers its control, takes no input, and paints the frame
// while the control holds the focus. It follows the control's size and
// stays above the control's other parts.
class FocusMark : public QWidget {
public:
    FocusMark(QWidget& control, std::function<void(QPainter&, const QRect&)> draw)
        : QWidget(&control), control_(control), draw_(std::move(draw)) {
        setObjectName(QString::fromLatin1(kFocusMarkName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(control.rect());
        control.installEventFilter(this);
        // The focus may move between the control's own parts (a list's cell
        // editor) and away from them without the control hearing of it.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
            if (holds(from) || holds(to))
                update();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == &control_) {
            switch (e->type()) {
            case QEvent::Resize:
                setGeometry(control_.rect());
                break;
            case QEvent::Show:
            case QEvent::ChildAdded:
                raise();
                update();
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, e);
    }
    bool holds(const QWidget* w) const { return w && (w == &control_ || control_.isAncestorOf(w)); }
    void paintEvent(QPaintEvent*) override {
        if (!holds(QApplication::focusWidget()))
            return;
        QPainter p(this);
        if (draw_)
            draw_(p, rect());
        else
            DrawFocusFrame(p, control_, rect());
    }

private:
    QWidget& control_;
    std::function<void(QPainter&, const QRect&)> draw_;
};

}  // namespace

void DrawFocusFrame(QPainter& painter, const QWidget& control, const QRect& area) {
    QStyleOptionFocusRect opt;
    opt.initFrom(&control);
    opt.rect = area;
    opt.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    control.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &painter, &control);
}

QWidget* ShowFocusMark(QWidget& control, std::function<void(QPainter&, const QRect&)> draw) {
    return new FocusMark(control, std::move(draw));
}

}  // namespace framework
