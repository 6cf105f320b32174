#include "framework/busy_bar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionProgressBar>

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
    const int place = frame_ < kFramesAcross ? frame_ : 2 * kFramesAcross - 1 - frame_;
    if (places_.size() != std::size_t(kFramesAcross) || placesFor_ != size() ||
        placesPalette_ != palette().cacheKey()) {
        places_.assign(std::size_t(kFramesAcross), QPixmap());
        placesFor_ = size();
        placesPalette_ = palette().cacheKey();
    }
    QPixmap& picture = places_[std::size_t(place)];
    if (picture.isNull())
        picture = drawnAt(place);
    QPainter(this).drawPixmap(0, 0, picture);
}

QPixmap BusyBar::drawnAt(int place) const {
    // The groove, then a block a quarter of the bar wide at the place,
    // filled in the highlight colour; drawn once for each place and kept,
    // so that a frame costs one copy of a small picture (the style's groove
    // and striped chunk are drawn as lines that the raster engine hands to
    // its thread pool, at every frame). No style object: the style starts
    // no animation of its own for it.
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.styleObject = nullptr;
    option.rect = rect();
    style()->drawControl(QStyle::CE_ProgressBarGroove, &option, &painter, nullptr);
    const QRect inside = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this).adjusted(1, 1, -1, -1);
    const int block = std::max(4, inside.width() / 4);
    const int travel = std::max(0, inside.width() - block);
    const QRect at(inside.x() + travel * place / (kFramesAcross - 1), inside.y(), block, inside.height());
    const QColor fill = palette().color(QPalette::Highlight);
    painter.fillRect(at, fill);
    painter.setPen(fill.darker(130));
    painter.drawRect(at.adjusted(0, 0, -1, -1));
    return picture;
}

}  // namespace framework
