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

namespace {

// RGB vs RGB's size after arranging, fitted to the main screen's work
// area: a width below its minimum set to the minimum, a window wider than
// 1032 cut to 1032 on a screen wider than that; a height that the room
// below the main window cannot hold cut to that room, but not below the
// minimum.
QSize FitRgb(const ArrangeInput& in) {
    QSize size = in.rgbSize;
    const int w = in.mainScreenAvailable.width() - 18;
    if (w < in.rgbMinimum.width())
        size.setWidth(in.rgbMinimum.width());
    else if (w > 1032 && size.width() > 1032)
        size.setWidth(1032);
    const int h = in.mainScreenAvailable.height() - (in.mainHeight + 190);
    if (h < in.rgbMinimum.height())
        size.setHeight(in.rgbMinimum.height());
    else if (h < size.height())
        size.setHeight(h);
    return size;
}

// The main window's title bar, menu bar and toolbar, with its content at `at`.
QRect MainBand(const ArrangeInput& in, QPoint at) {
    const QRect outer = QRect(at, in.mainShown).marginsAdded(in.mainAround);
    return QRect(outer.left(), outer.top(), outer.width(), in.mainAround.top());
}

}  // namespace

bool CoversBand(const QRect& band, const std::vector<QRect>& windows) {
    return std::any_of(windows.begin(), windows.end(), [&](const QRect& w) { return w.intersects(band); });
}

QRect TitleText(const QRect& outer, int titleBar) {
    const int width = std::min(outer.width(), kTitleTextWidth);
    // A title bar higher than the cascade's step keeps its title in the part
    // above the window in front.
    return QRect(outer.center().x() - width / 2, outer.top(), width, std::min(titleBar, kStepY));
}

bool KeepsTitlesAndMenus(const ScreenLayout& layout, const std::vector<QRect>& areas) {
    const auto whole = [&areas](const QRect& r) {
        return std::any_of(areas.begin(), areas.end(), [&r](const QRect& a) { return a.contains(r); });
    };
    const std::vector<QRect>& tools = layout.toolsBackToFront;
    const bool main = !layout.main.isEmpty();
    if ((main && !whole(layout.main)) || !std::all_of(tools.begin(), tools.end(), whole))
        return false;
    const QRect band(layout.main.left(), layout.main.top(), layout.main.width(), layout.mainBand);
    if (main && !layout.mainInFront && CoversBand(band, tools))
        return false;
    if (layout.titleBar <= 0)
        return true;
    for (size_t i = 0; i < tools.size(); ++i) {
        const QRect title = TitleText(tools[i], layout.titleBar);
        if (main && layout.mainInFront && layout.main.intersects(title))
            return false;
        for (size_t j = i + 1; j < tools.size(); ++j)
            if (tools[j].intersects(title))
                return false;
    }
    return true;
}

ArrangePlan PlanArrange(const ArrangeInput& in) {
    ArrangePlan plan;
    for (const QString& key : in.visibleBackToFront)
        plan.openedWindows += QLatin1Char(',') + key;
    const int h = in.mainHeight;
    plan.mainPosition = QPoint(10, h + 70);
    plan.rgbSize = in.rgbSize;

    // The windows in placement order, each with the outer size it will have
    // (a window taller than the work area shows what fits, as it is kept on
    // the screen).
    struct Item {
        QString key;
        QSize outer;
        QMargins around;
        bool known = false;
    };
    QStringList order;
    // Substring search, as the list is read elsewhere: no key lies inside another.
    for (const QString& key : ArrangeOrder())
        if (plan.openedWindows.contains(key))
            order << key;
    std::vector<Item> items;
    bool known = !in.workArea.isEmpty() && !in.mainShown.isEmpty();
    for (const QString& key : order) {
        Item item{key, {}, {}, false};
        if (key == QLatin1String("Window1"))
            plan.rgbSize = FitRgb(in);
        for (const ArrangeTool& t : in.tools) {
            if (t.className != key)
                continue;
            QSize shown = key == QLatin1String("Window1") ? plan.rgbSize : t.shown;
            const int room = in.workArea.height() - t.around.top() - t.around.bottom();
            shown.setHeight(std::min(shown.height(), std::max(room, 1)));
            item.outer = QSize(shown.width() + t.around.left() + t.around.right(),
                               shown.height() + t.around.top() + t.around.bottom());
            item.around = t.around;
            item.known = true;
        }
        known = known && item.known;
        items.push_back(item);
    }

    // The fixed cascade.
    QPoint at(10, h + 180);
    for (const Item& item : items) {
        plan.cascade.push_back({item.key, at});
        at += QPoint(kStepX, kStepY);
    }
    if (!known)
        return plan;
    const QRect area = in.workArea;
    const auto outerAt = [](const Item& item, QPoint content) {
        return QRect(content - QPoint(item.around.left(), item.around.top()), item.outer);
    };
    std::vector<QRect> outers;
    for (size_t i = 0; i < items.size(); ++i)
        outers.push_back(outerAt(items[i], plan.cascade[i].position));
    plan.mainInFront = CoversBand(MainBand(in, plan.mainPosition), outers);
    {
        const QRect main = QRect(plan.mainPosition, in.mainShown).marginsAdded(in.mainAround);
        if (KeepsTitlesAndMenus({outers, main, in.mainAround.top(), plan.mainInFront, in.titleBar}, {area}))
            return plan;
    }

    // The layout for a screen too low for the cascade. No tool window that
    // keeps its size fits beside or below the main window there, and one in
    // front of them would cover the buttons along their bottoms: the main
    // window goes to the bottom right corner behind them, where the
    // cascade, which runs from the top left, leaves the most of it in view
    // (a click on it brings it in front, as on any tool window).
    const QSize mainOuter = in.mainShown.grownBy(in.mainAround);
    const QPoint mainOuterAt(std::max(area.left(), area.right() + 1 - mainOuter.width()),
                             std::max(area.top(), area.bottom() + 1 - mainOuter.height()));
    plan.mainPosition = mainOuterAt + QPoint(in.mainAround.left(), in.mainAround.top());
    plan.mainInFront = false;
    plan.mainBehind = true;
    // Only the tool windows' frames and titles are checked now.
    const auto titlesKept = [&](const std::vector<QRect>& tools) {
        return KeepsTitlesAndMenus({tools, QRect(), 0, false, in.titleBar}, {area});
    };

    // The tool windows cascade from the top left, whole, each top at least a
    // title bar below the one behind it (29 px where the height allows): the
    // lowest outer top each window can have and still lie whole on the
    // screen, and the latest each may have so that every window after it
    // still fits a title bar below the one before it.
    const auto lowest = [&](const Item& item) { return std::max(area.top(), area.bottom() + 1 - item.outer.height()); };
    const int n = static_cast<int>(items.size());
    const auto leftOf = [&](int k, const Item& item) {
        return std::max(area.left(), std::min(area.left() + 10 + kStepX * k, area.right() + 1 - item.outer.width()));
    };
    const int step = std::max(in.titleBar, kMinTitleStep);
    const auto cascadeWhole = [&](const std::vector<Item>& placed) {
        std::vector<int> latest(static_cast<size_t>(n));
        for (int k = n - 1; k >= 0; --k) {
            const auto u = static_cast<size_t>(k);
            latest[u] = lowest(placed[u]);
            if (k + 1 < n)
                latest[u] = std::min(latest[u], latest[u + 1] - step);
        }
        plan.cascade.clear();
        outers.clear();
        int top = area.top();
        for (int k = 0; k < n; ++k) {
            const auto u = static_cast<size_t>(k);
            const Item& item = placed[u];
            if (k > 0)
                top = std::min(lowest(item), std::max(top + step, std::min(top + kStepY, latest[u])));
            const QRect outer(QPoint(leftOf(k, item), top), item.outer);
            outers.push_back(outer);
            plan.cascade.push_back({item.key, outer.topLeft() + QPoint(item.around.left(), item.around.top())});
        }
        return in.titleBar <= 0 || titlesKept(outers);
    };
    // In the fixed order where it fits (1366x768); where it does not, with
    // the windows that cannot go far down (the tallest) furthest back.
    if (cascadeWhole(items))
        return plan;
    std::vector<Item> byHeight = items;
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [&](const Item& a, const Item& b) { return lowest(a) < lowest(b); });
    if (cascadeWhole(byHeight))
        return plan;

    // Too low for whole windows a title bar apart (1024x600): the cascade
    // steps one title bar down from the top left, the tallest furthest back,
    // so that the windows lose the least, and a window that would reach
    // below the work area shows what fits above its bottom and scrolls.
    const int down = in.titleBar;
    plan.cascade.clear();
    for (int k = 0; k < n; ++k) {
        const Item& item = byHeight[static_cast<size_t>(k)];
        const int t = area.top() + down * k;
        const int height = std::min(item.outer.height(), std::max(area.bottom() + 1 - t, 1));
        const QRect outer(leftOf(k, item), t, item.outer.width(), height);
        Placement p{item.key, outer.topLeft() + QPoint(item.around.left(), item.around.top())};
        if (height < item.outer.height())
            p.shownHeight = std::max(height - item.around.top() - item.around.bottom(), 1);
        plan.cascade.push_back(p);
    }
    return plan;
}

namespace {

int fieldValue(const QString& list, int i) {
    return text::TruncToInt32(text::Val(text::NthField(list, u",", i)));
}

}  // namespace

StartPlan PlanStartLayout(const SavedLayout& saved, const QStringList& toolKeys, int mainWidth,
                          const std::vector<QRect>& availableAreas, int mainAbove) {
    // A Top at or above the limit whose frame's top-left corner, title bar
    // included, lies on a work area (as the exit saved it, at the top of the
    // screen).
    const auto framedOnScreen = [&](int left, int top) {
        if (mainAbove <= 0)
            return false;
        const QPoint corner(left, top - mainAbove);
        return std::any_of(availableAreas.begin(), availableAreas.end(),
                           [&](const QRect& a) { return a.contains(corner); });
    };
    StartPlan plan;
    const int n = text::CountFields(saved.windows, u",");
    for (int i = 1; i <= n; ++i) {
        const QString key = text::NthField(saved.windows, u",", i);
        const int left = fieldValue(saved.lefts, i);
        const int top = fieldValue(saved.tops, i);
        if (key == QLatin1String("TopWindow")) {
            if (n > 2) {
                plan.moveMain = true;
                const int x = left > 50 - mainWidth ? left : 10;
                plan.mainPosition = QPoint(x, top > 113 || framedOnScreen(x, top) ? top : 114);
            }
        } else if (toolKeys.contains(key)) {
            plan.reopen.push_back({key, QPoint(left, top)});
        }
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
