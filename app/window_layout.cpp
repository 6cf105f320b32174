#include "app/window_layout.h"

#include "colour/text_format.h"

#include <algorithm>
#include <cstdlib>

namespace app::layout {

QPoint StepClear(QPoint start, const std::vector<QPoint>& others) {
    int left = start.x();
    int top = start.y();
    bool repeat = true;
    while (repeat) {
        repeat = false;
        for (auto it = others.rbegin(); it != others.rend(); ++it) {
            if (std::abs(left - it->x()) < kStepX) {
                left = it->x() + kStepX;
                repeat = true;
            }
            if (std::abs(top - it->y()) < kStepY) {
                top = it->y() + kStepY;
                repeat = true;
            }
        }
    }
    return {left, top};
}

int RalStartTop(int top, int screenTop) { return std::max(top - kRalLift, screenTop); }

int ClearOfMainWindow(const QRect& tool, const QRect& main, const QRect& area) {
    if (!tool.intersects(main))
        return 0;
    const int down = main.bottom() + 1 - tool.top();
    return tool.bottom() + down <= area.bottom() ? down : 0;
}

const QStringList& ArrangeOrder() {
    static const QStringList order{"Window1", "Munsell", "CRI",     "Density", "FC",
                                   "Graph",   "ISO3664", "MI",      "Whiteness", "RAL"};
    return order;
}

ArrangePlan PlanArrange(const ArrangeInput& in) {
    ArrangePlan plan;
    for (const QString& key : in.visibleBackToFront)
        plan.openedWindows += QLatin1Char(',') + key;
    const int h = in.mainHeight;
    plan.mainPosition = QPoint(10, h + 70);
    plan.rgbSize = in.rgbSize;

    QPoint at(10, h + 180);
    for (const QString& key : ArrangeOrder()) {
        // Substring search, as the list is read elsewhere: no key lies inside another.
        if (!plan.openedWindows.contains(key))
            continue;
        plan.cascade.push_back({key, at});
        if (key == QLatin1String("Window1")) {
            // A side cut to `limit`, but not below the size it opened at.
            const auto fit = [](int size, int limit, int opened) {
                return size <= limit ? size : std::max(limit, std::min(size, opened));
            };
            const int w = in.mainScreenAvailable.width() - 18;
            if (w < in.rgbMinimum.width())
                plan.rgbSize.setWidth(fit(in.rgbSize.width(), in.rgbMinimum.width(), in.rgbOpened.width()));
            else if (w > 1032)
                plan.rgbSize.setWidth(fit(in.rgbSize.width(), 1032, in.rgbOpened.width()));
            const int hh = in.mainScreenAvailable.height() - (h + 190);
            plan.rgbSize.setHeight(
                fit(in.rgbSize.height(), std::max(hh, in.rgbMinimum.height()), in.rgbOpened.height()));
        }
        at += QPoint(kStepX, kStepY);
    }
    return plan;
}

namespace {

int fieldValue(const QString& list, int i) {
    return text::TruncToInt32(text::Val(text::NthField(list, u",", i)));
}

}  // namespace

StartPlan PlanStartLayout(const SavedLayout& saved, const QStringList& toolKeys, int mainWidth,
                          const std::vector<QRect>& availableAreas) {
    StartPlan plan;
    const int n = text::CountFields(saved.windows, u",");
    int maxLeft = 0;
    int maxTop = 0;
    for (int i = 1; i <= n; ++i) {
        const QString key = text::NthField(saved.windows, u",", i);
        const int left = fieldValue(saved.lefts, i);
        const int top = fieldValue(saved.tops, i);
        maxLeft = std::max(maxLeft, left);
        maxTop = std::max(maxTop, top);
        if (key == QLatin1String("TopWindow")) {
            if (n > 2) {
                plan.moveMain = true;
                plan.mainPosition = QPoint(left > 50 - mainWidth ? left : 10, top > 113 ? top : 114);
            }
        } else if (toolKeys.contains(key)) {
            plan.reopen.push_back({key, QPoint(left, top)});
        }
    }

    if (availableAreas.empty())
        return plan;
    const QRect& s0 = availableAreas[0];
    if (availableAreas.size() >= 2) {
        const QRect& s1 = availableAreas[1];
        const QRect& right = s0.left() < s1.left() ? s1 : s0;
        if (right.left() + right.width() < maxLeft + 50)
            ++plan.arrangeCalls;
        if (s0.height() < maxTop || s1.height() < maxTop)
            ++plan.arrangeCalls;
    } else {
        if (s0.left() + s0.width() < maxLeft + 50)
            ++plan.arrangeCalls;
        if (s0.height() < maxTop)
            ++plan.arrangeCalls;
    }
    return plan;
}

QPoint BringOntoScreens(QPoint position, QSize size, const std::vector<QRect>& availableAreas) {
    const QRect window(position, size.expandedTo(QSize(1, 1)));
    for (const QRect& area : availableAreas)
        if (area.intersects(window))
            return position;
    if (availableAreas.empty())
        return position;
    const QRect& main = availableAreas[0];
    const int left = std::clamp(position.x(), main.left(), std::max(main.left(), main.right() + 1 - size.width()));
    const int top = std::clamp(position.y(), main.top(), std::max(main.top(), main.bottom() + 1 - size.height()));
    return {left, top};
}

}  // namespace app::layout
