#pragma once
// Whether a control that draws its own focus mark (framework/focus_mark.h)
// shows that frame now: the mark painted alone, without background or
// children, onto a clear picture leaves some pixel drawn.

#include "framework/focus_mark.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace test_support {

inline bool ShowsFocusFrame(QWidget& control) {
    auto* mark = control.findChild<QWidget*>(QString::fromLatin1(framework::kFocusMarkName), Qt::FindDirectChildrenOnly);
    if (!mark || mark->size().isEmpty())
        return false;
    QImage picture(mark->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    mark->render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                return true;
    return false;
}

}  // namespace test_support
