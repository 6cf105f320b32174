#include "framework/busy_bar.h"

#include <QPaintEvent>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

#include <algorithm>

namespace framework {

BusyBar::BusyBar(QWidget* parent) : QProgressBar(parent) {
    timer_.setInterval(kFrameMs);
    // A frame a few ms late is not seen; the system may gather the wake-up
    // with others.
    timer_.setTimerType(Qt::CoarseTimer);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Advance(); });
}

void BusyBar::SetBusy(bool busy) {
    if (busy == Busy())
        return;
    if (busy) {
        countsMaximum_ = maximum();
        frame_ = 0;
        setRange(0, 0);
    } else {
        setRange(0, countsMaximum_ > 0 ? countsMaximum_ : 1000);
    }
    follow();
    update();
}

void BusyBar::Advance() {
    follow();
    if (!timer_.isActive())
        return;
    frame_ = (frame_ + 1) % (2 * kFramesAcross);
    update();
}

void BusyBar::follow() {
    const bool run = Busy() && isVisible();
    if (run && !timer_.isActive())
        timer_.start();
    else if (!run && timer_.isActive())
        timer_.stop();
}

void BusyBar::showEvent(QShowEvent* e) {
    QProgressBar::showEvent(e);
    follow();
}

void BusyBar::hideEvent(QHideEvent* e) {
    QProgressBar::hideEvent(e);
    follow();
}

void BusyBar::paintEvent(QPaintEvent* e) {
    if (!Busy()) {
        QProgressBar::paintEvent(e);
        return;
    }
    // The groove, then a block a quarter of the bar wide at the frame's
    // place, drawn as a full bar of its own width. No style object: the
    // style starts no animation of its own for it.
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.styleObject = nullptr;
    option.minimum = 0;
    option.maximum = 1;
    option.progress = 1;
    option.textVisible = false;
    painter.drawControl(QStyle::CE_ProgressBarGroove, option);
    const QRect inside = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
    const int block = std::max(4, inside.width() / 4);
    const int travel = std::max(0, inside.width() - block);
    const int place = frame_ < kFramesAcross ? frame_ : 2 * kFramesAcross - 1 - frame_;
    option.rect = QRect(inside.x() + travel * place / (kFramesAcross - 1), inside.y(), block, inside.height());
    painter.drawControl(QStyle::CE_ProgressBarContents, option);
}

}  // namespace framework
