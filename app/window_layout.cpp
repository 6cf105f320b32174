#include "app/window_layout.h"

#include "colour/text_format.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>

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

bool LiesWhole(const QRect& r, const std::vector<QRect>& areas) {
    return std::any_of(areas.begin(), areas.end(), [&r](const QRect& a) { return a.contains(r); });
}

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
    const auto whole = [&areas](const QRect& r) { return LiesWhole(r, areas); };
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

double UncoveredShare(const QRect& r, const std::vector<QRect>& above) {
    if (r.isEmpty())
        return 0.0;
    // The edges of the windows in front cut `r` into cells, each wholly
    // covered or wholly not.
    std::vector<long long> xs{r.left(), static_cast<long long>(r.right()) + 1};
    std::vector<long long> ys{r.top(), static_cast<long long>(r.bottom()) + 1};
    std::vector<QRect> over;
    for (const QRect& a : above) {
        const QRect c = a & r;
        if (c.isEmpty())
            continue;
        over.push_back(c);
        xs.insert(xs.end(), {c.left(), static_cast<long long>(c.right()) + 1});
        ys.insert(ys.end(), {c.top(), static_cast<long long>(c.bottom()) + 1});
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    long long seen = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            const bool covered = std::any_of(over.begin(), over.end(), [&](const QRect& c) {
                return c.left() <= xs[i] && xs[i] <= c.right() && c.top() <= ys[j] && ys[j] <= c.bottom();
            });
            if (!covered)
                seen += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
        }
    return static_cast<double>(seen) / (static_cast<double>(r.width()) * static_cast<double>(r.height()));
}

LayoutRules JudgeLayout(const ScreenLayout& layout, const std::vector<QRect>& areas) {
    LayoutRules rules;
    const auto whole = [&areas](const QRect& r) { return LiesWhole(r, areas); };
    const std::vector<QRect>& tools = layout.toolsBackToFront;
    const bool main = !layout.main.isEmpty();
    rules.whole = (!main || whole(layout.main)) && std::all_of(tools.begin(), tools.end(), whole);
    if (main && layout.mainBand > 0)
        rules.menusShare = layout.mainInFront
                               ? 1.0
                               : UncoveredShare(QRect(layout.main.topLeft(), QSize(layout.main.width(), layout.mainBand)),
                                                tools);
    for (size_t i = 0; i < tools.size(); ++i) {
        std::vector<QRect> inFront(tools.begin() + static_cast<std::ptrdiff_t>(i) + 1, tools.end());
        if (main && layout.mainInFront)
            inFront.push_back(layout.main);
        const int bar = std::max(layout.titleBar, 1);
        const QRect title(tools[i].topLeft(), QSize(tools[i].width(), std::min(bar, tools[i].height())));
        rules.leastTitleShare = std::min(rules.leastTitleShare, UncoveredShare(title, inFront));
    }
    return rules;
}

bool MainLeavesTitlesAt(const ScreenLayout& layout, const std::vector<QRect>& areas, int behind) {
    const std::vector<QRect>& tools = layout.toolsBackToFront;
    const int n = static_cast<int>(tools.size());
    const bool main = !layout.main.isEmpty();
    const auto whole = [&areas](const QRect& r) { return LiesWhole(r, areas); };
    if (!std::all_of(tools.begin(), tools.end(), whole) || (main && !whole(layout.main)))
        return false;
    if (!main)
        return true;
    behind = std::clamp(behind, 0, n);
    if (layout.mainBand > 0) {
        const QRect band(layout.main.topLeft(), QSize(layout.main.width(), layout.mainBand));
        const std::vector<QRect> inFront(tools.begin() + behind, tools.end());
        if (UncoveredShare(band, inFront) < kLeastMenusShare)
            return false;
    }
    // The title bars behind the main window show as much with it as they
    // would without it: the user's order of the tool windows is theirs.
    const int bar = std::max(layout.titleBar, 1);
    for (int i = 0; i < behind; ++i) {
        const QRect r = tools[static_cast<size_t>(i)];
        const QRect title(r.topLeft(), QSize(r.width(), std::min(bar, r.height())));
        if (!layout.main.intersects(title))
            continue;
        std::vector<QRect> inFront(tools.begin() + i + 1, tools.end());
        const double without = UncoveredShare(title, inFront);
        inFront.push_back(layout.main);
        if (UncoveredShare(title, inFront) < without)
            return false;
    }
    return true;
}

bool MainKeepsTitlesAt(const ScreenLayout& layout, int behind) {
    const std::vector<QRect>& tools = layout.toolsBackToFront;
    const int bar = std::max(layout.titleBar, 1);
    behind = std::clamp(behind, 0, static_cast<int>(tools.size()));
    for (int i = 0; i < behind; ++i) {
        const QRect r = tools[static_cast<size_t>(i)];
        const QRect title(r.topLeft(), QSize(r.width(), std::min(bar, r.height())));
        std::vector<QRect> inFront(tools.begin() + i + 1, tools.end());
        if (UncoveredShare(title, inFront) < kLeastTitleShare)
            continue;
        inFront.push_back(layout.main);
        if (UncoveredShare(title, inFront) < kLeastTitleShare)
            return false;
    }
    return true;
}

bool ToolTitlesInView(const ScreenLayout& layout) {
    const std::vector<QRect>& tools = layout.toolsBackToFront;
    const int bar = std::max(layout.titleBar, 1);
    for (size_t i = 0; i < tools.size(); ++i) {
        const std::vector<QRect> inFront(tools.begin() + static_cast<std::ptrdiff_t>(i) + 1, tools.end());
        const QRect title(tools[i].topLeft(), QSize(tools[i].width(), std::min(bar, tools[i].height())));
        if (UncoveredShare(title, inFront) < kLeastTitleShare)
            return false;
    }
    return true;
}

int MainWindowPlace(const ScreenLayout& layout, const std::vector<QRect>& areas) {
    const int n = static_cast<int>(layout.toolsBackToFront.size());
    for (int k = n; k >= 0; --k)
        if (MainLeavesTitlesAt(layout, areas, k))
            return k;
    return -1;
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
    if (in.keepOrder)
        order = in.visibleBackToFront;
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

    // The layout for a screen too low for the cascade (1366x768, 1024x600).
    // The main window goes to the top left corner of the work area, nothing
    // in front of its menu bar and toolbar, and the tool windows cascade
    // below it in the fixed order, 30 px right and up to 29 px down each:
    // the front window whole, so that its buttons show, and a window behind
    // it that would reach below the work area shows what fits above its
    // bottom, its content scrolling.
    // A main window as wide as the screen (narrowed to it at 800x600) stands
    // at its left edge.
    const int mainOuterWidth = in.mainShown.width() + in.mainAround.left() + in.mainAround.right();
    plan.mainPosition = area.topLeft() + QPoint(std::min(10, std::max(0, area.width() - mainOuterWidth) +
                                                                 in.mainAround.left()),
                                                in.mainAround.top());
    plan.mainInFront = false;
    plan.mainBehind = true;
    const QRect mainOuter = QRect(plan.mainPosition, in.mainShown).marginsAdded(in.mainAround);
    const int n = static_cast<int>(items.size());
    const auto leftOf = [&](int k, const Item& item) {
        return std::max(area.left(), std::min(area.left() + 10 + kStepX * k, area.right() + 1 - item.outer.width()));
    };
    const int title = std::max(in.titleBar, kMinTitleStep);
    // The cascade from `top` with `step` between the windows' tops.
    const auto cascadeFrom = [&](int top, int step) {
        plan.cascade.clear();
        std::vector<QRect> placed;
        for (int k = 0; k < n; ++k) {
            const Item& item = items[static_cast<size_t>(k)];
            const int t = top + step * k;
            const int height = std::min(item.outer.height(), std::max(area.bottom() + 1 - t, 1));
            const QRect outer(leftOf(k, item), t, item.outer.width(), height);
            Placement p{item.key, outer.topLeft() + QPoint(item.around.left(), item.around.top())};
            if (height < item.outer.height())
                p.shownHeight = std::max(height - item.around.top() - item.around.bottom(), 1);
            plan.cascade.push_back(p);
            placed.push_back(outer);
        }
        return placed;
    };
    // The largest step down to 29 px that leaves the front window whole
    // below `top`.
    const auto stepFor = [&](int top) {
        if (n < 2)
            return kStepY;
        const int room = area.bottom() + 1 - items.back().outer.height() - top;
        return std::min(kStepY, room / (n - 1));
    };
    const ScreenLayout judged{{}, mainOuter, in.mainAround.top(), false, title};
    const auto keeps = [&](const std::vector<QRect>& tools) {
        ScreenLayout l = judged;
        l.toolsBackToFront = tools;
        const LayoutRules r = JudgeLayout(l, {area});
        return r.whole && r.leastTitleShare >= kLeastTitleShare && r.menusShare >= kLeastMenusShare;
    };
    // Below the whole main window, its instrument panel in view, with every
    // title bar whole (1366x768), else with a part of each title bar (1366x728
    // under a task bar); where even that does not leave a third of each in
    // view, below its menu bar and toolbar, over its instrument panel
    // (1024x600).
    const int belowMain = mainOuter.bottom() + 1;
    const int belowBars = mainOuter.top() + in.mainAround.top();
    const int part = (title + 2) / 3 + 1;
    for (const auto& [top, least] : {std::pair{belowMain, title}, std::pair{belowMain, part},
                                     std::pair{belowBars, title}, std::pair{belowBars, part}}) {
        const int step = stepFor(top);
        if (step >= least && keeps(cascadeFrom(top, step)))
            return plan;
    }
    // A screen lower still: every window a title bar apart, the front one
    // shortened too.
    cascadeFrom(belowBars, title);
    return plan;
}

namespace {

int fieldValue(const QString& list, int i) {
    return text::TruncToInt32(text::Val(text::NthField(list, u",", i)));
}

}  // namespace

namespace {

struct Entry {
    QString key;
    int left = 0;
    int top = 0;
};

// The entries of the saved lists, in list order; a place beyond what the
// window system holds (-32768 to 32767) counts as its nearest end.
std::vector<Entry> SavedEntries(const SavedLayout& saved) {
    const auto place = [](const QString& list, int i) { return std::clamp(fieldValue(list, i), -32768, 32767); };
    std::vector<Entry> entries;
    const int n = text::CountFields(saved.windows, u",");
    for (int i = 1; i <= n; ++i)
        entries.push_back({text::NthField(saved.windows, u",", i), place(saved.lefts, i), place(saved.tops, i)});
    return entries;
}

// A window restored with its content at `at` that does not lie whole on a
// work area, moved onto one as it is kept on the screen: as near to where
// it was as fits, and shortened to the area where it is taller (its
// content scrolls).
Placement MovedOnto(const QString& key, QPoint at, QSize shown, const QMargins& around,
                    const std::vector<QRect>& areas) {
    Placement p{key, BringOntoScreens(at, shown, areas)};
    const QRect* area = framework::WorkAreaOf(QRect(p.position, shown), areas, around);
    if (!area)
        return p;
    // A screen narrower than the window (its height it may shorten to)
    // cannot hold it whole: the nearest one that can, the main screen where
    // none is wide enough.
    const int width = shown.width() + around.left() + around.right();
    if (area->width() < width) {
        const QPoint centre = QRect(p.position, shown).marginsAdded(around).center();
        const QRect* wide = nullptr;
        long best = -1;
        for (const QRect& a : areas) {
            if (a.width() < width)
                continue;
            const long dx = std::max({a.left() - centre.x(), 0, centre.x() - a.right()});
            const long dy = std::max({a.top() - centre.y(), 0, centre.y() - a.bottom()});
            if (best < 0 || dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                wide = &a;
            }
        }
        area = wide ? wide : &areas.front();
    }
    const int room = std::max(area->height() - around.top() - around.bottom(), 1);
    if (shown.height() > room) {
        p.shownHeight = room;
        shown.setHeight(room);
    }
    p.position = framework::KeepInside(QRect(p.position, shown), {*area}, around);
    return p;
}

}  // namespace

namespace {

// The share of each tool window's title bar in view (`tools` back-most
// first) and of the main window's menus (the `band` at the top of `main`),
// the main window standing in front of the first `mainPlace` tool windows.
struct InView {
    std::vector<double> titles;
    double menus = 1.0;
};
InView SharesInView(const std::vector<QRect>& tools, const QRect& main, int band, int mainPlace, int bar) {
    InView v;
    for (size_t i = 0; i < tools.size(); ++i) {
        std::vector<QRect> inFront(tools.begin() + static_cast<std::ptrdiff_t>(i) + 1, tools.end());
        if (!main.isEmpty() && static_cast<int>(i) < mainPlace)
            inFront.push_back(main);
        const QRect title(tools[i].topLeft(), QSize(tools[i].width(), std::min(bar, tools[i].height())));
        v.titles.push_back(UncoveredShare(title, inFront));
    }
    if (!main.isEmpty() && band > 0) {
        const auto from = tools.begin() + std::clamp<std::ptrdiff_t>(mainPlace, 0, static_cast<std::ptrdiff_t>(tools.size()));
        v.menus = UncoveredShare(QRect(main.topLeft(), QSize(main.width(), band)), std::vector<QRect>(from, tools.end()));
    }
    return v;
}

// The nearest place to its own for the frame `frames[i]` (back-most first;
// the main window `main` in front of the first `mainPlace` of them, `band`
// its menu bar and toolbar) on the work area `area`, where at least a third
// of its own title bar shows past the `settled` frames in front of it, it
// leaves at least a third of every settled title bar behind it that it lies
// over, and it takes nothing of the main window's menus below 95 %. The
// frames not settled are left out of the judgement (they move in turn).
// None where no place on the area keeps all that.
std::optional<QPoint> NearestClearPlace(const std::vector<QRect>& frames, const std::vector<bool>& settled,
                                        size_t i, const QRect& main, int mainPlace, int band, int bar,
                                        const QRect& area) {
    const QRect frame = frames[i];
    if (frame.width() > area.width() || frame.height() > area.height())
        return std::nullopt;
    const auto titleOf = [bar](const QRect& r) { return QRect(r.topLeft(), QSize(r.width(), std::min(bar, r.height()))); };
    const auto behindMain = [&](size_t k) { return !main.isEmpty() && static_cast<int>(k) < mainPlace; };
    // The settled frames in front of `k`, `i` left out.
    const auto inFrontOf = [&](size_t k) {
        std::vector<QRect> above;
        for (size_t j = k + 1; j < frames.size(); ++j)
            if (j != i && settled[j])
                above.push_back(frames[j]);
        if (behindMain(k))
            above.push_back(main);
        return above;
    };
    const std::vector<QRect> aboveOwn = inFrontOf(i);
    struct Below {
        QRect title;
        std::vector<QRect> above;
    };
    std::vector<Below> below;
    for (size_t j = 0; j < i; ++j)
        if (settled[j])
            below.push_back({titleOf(frames[j]), inFrontOf(j)});
    const bool overMenus = !main.isEmpty() && band > 0 && static_cast<int>(i) >= mainPlace;
    const QRect menus(main.topLeft(), QSize(main.width(), band));
    std::vector<QRect> aboveMenus;
    if (overMenus)
        for (size_t j = static_cast<size_t>(std::max(mainPlace, 0)); j < frames.size(); ++j)
            if (j != i && settled[j])
                aboveMenus.push_back(frames[j]);
    const double menusLeast = overMenus ? std::min(kLeastMenusShare, UncoveredShare(menus, aboveMenus)) : 0.0;
    const auto keeps = [&](const QRect& r) {
        if (UncoveredShare(titleOf(r), aboveOwn) < kLeastTitleShare)
            return false;
        for (Below& b : below) {
            if (!r.intersects(b.title))
                continue;
            b.above.push_back(r);
            const double share = UncoveredShare(b.title, b.above);
            b.above.pop_back();
            if (share < kLeastTitleShare)
                return false;
        }
        if (overMenus && r.intersects(menus)) {
            aboveMenus.push_back(r);
            const double share = UncoveredShare(menus, aboveMenus);
            aboveMenus.pop_back();
            if (share < menusLeast - 1e-9)
                return false;
        }
        return true;
    };
    // A 10 px grid over the area, with the edges where a title bar starts or
    // stops showing and the frame's own place.
    const QSize size = frame.size();
    const int lastLeft = area.right() + 1 - size.width();
    const int lastTop = area.bottom() + 1 - size.height();
    std::vector<int> xs{frame.left(), area.left(), lastLeft};
    std::vector<int> ys{frame.top(), area.top(), lastTop};
    for (int x = area.left(); x <= lastLeft; x += 10)
        xs.push_back(x);
    for (int y = area.top(); y <= lastTop; y += 10)
        ys.push_back(y);
    const int third = (bar + 2) / 3;
    std::vector<QRect> others;
    for (size_t j = 0; j < frames.size(); ++j)
        if (j != i && settled[j])
            others.push_back(frames[j]);
    if (!main.isEmpty())
        others.push_back(main);
    for (const QRect& o : others) {
        xs.insert(xs.end(), {o.right() + 1, o.left() - size.width(), o.left() + (o.width() + 2) / 3 + 1,
                             o.left() + o.width() * 2 / 3 - 1 - size.width()});
        ys.insert(ys.end(), {o.top() + bar, o.top() + third + 1, o.bottom() + 1, o.top() - size.height()});
    }
    if (overMenus)
        ys.push_back(menus.bottom() + 1);
    const auto keepIn = [](std::vector<int>& v, int from, int to) {
        for (int& c : v)
            c = std::clamp(c, from, to);
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    keepIn(xs, area.left(), lastLeft);
    keepIn(ys, area.top(), lastTop);
    std::vector<QPoint> places;
    places.reserve(xs.size() * ys.size());
    for (int x : xs)
        for (int y : ys)
            places.emplace_back(x, y);
    const auto distance = [&frame](const QPoint& p) {
        const long long dx = p.x() - frame.left(), dy = p.y() - frame.top();
        return dx * dx + dy * dy;
    };
    std::stable_sort(places.begin(), places.end(),
                     [&](const QPoint& a, const QPoint& b) { return distance(a) < distance(b); });
    for (const QPoint& p : places)
        if (keeps(QRect(p, size)))
            return p;
    return std::nullopt;
}

}  // namespace

OpeningPlace PlaceOpening(const QRect& opening, const std::vector<QRect>& others, const QRect& main,
                          const QRect& menus, int mainPlace, const QRect& area, int titleBar, int leastHeight) {
    if (area.isEmpty())
        return {opening.topLeft(), opening.height(), true};
    const int bar = std::max(titleBar, 1);
    const InView before = SharesInView(others, main, 0, mainPlace, bar);
    // Each title bar with the windows in front of it, and what it must keep.
    struct Title {
        QRect bar;
        std::vector<QRect> inFront;
        double shown = 1.0;
        double least = 0.0;
        bool menus = false;  // the main window's menus, not a title bar
    };
    std::vector<Title> titles;
    for (size_t i = 0; i < others.size(); ++i) {
        Title t;
        t.bar = QRect(others[i].topLeft(), QSize(others[i].width(), std::min(bar, others[i].height())));
        t.inFront.assign(others.begin() + static_cast<std::ptrdiff_t>(i) + 1, others.end());
        if (!main.isEmpty() && static_cast<int>(i) < mainPlace)
            t.inFront.push_back(main);
        t.shown = before.titles[i];
        // With a little to spare: the frame the window manager gives the new
        // window may be a pixel or two wider than foreseen.
        t.least = std::min(kLeastTitleShare + 0.01, t.shown);
        titles.push_back(std::move(t));
    }
    if (!main.isEmpty() && !menus.isEmpty()) {
        Title t;
        t.bar = menus;
        t.inFront.assign(others.begin() + std::clamp<std::ptrdiff_t>(mainPlace, 0, std::ssize(others)), others.end());
        t.shown = UncoveredShare(menus, t.inFront);
        t.least = std::min(kLeastMenusShare, t.shown);
        t.menus = true;
        titles.push_back(std::move(t));
    }
    // What the frame at `r` takes from the title bars below what they must
    // keep, and from the main window's menus.
    struct Missing {
        double titles = 0.0;
        double menus = 0.0;
        bool operator<(const Missing& o) const {
            return titles < o.titles - 1e-9 || (titles <= o.titles + 1e-9 && menus < o.menus - 1e-9);
        }
    };
    const auto shortfall = [&titles](const QRect& r) {
        Missing missing;
        for (Title& t : titles) {
            if (!r.intersects(t.bar))
                continue;
            // One that shows less than it must keeps what it shows.
            t.inFront.push_back(r);
            const double lost = t.least - UncoveredShare(t.bar, t.inFront);
            (t.menus ? missing.menus : missing.titles) += lost > 1e-9 ? lost : 0.0;
            t.inFront.pop_back();
        }
        return missing;
    };

    // The opening place stands where the frame lies whole in the area and
    // takes nothing from the others.
    if (area.contains(opening)) {
        const Missing missing = shortfall(opening);
        if (missing.titles <= 0.0 && missing.menus <= 0.0)
            return {opening.topLeft(), opening.height(), true};
    }
    // The places to try: a 10 px grid over the area, with the edges where a
    // title bar starts or stops showing, and the opening place itself, each
    // coordinate kept so that the frame lies whole in the area. A frame
    // larger than the area is judged at the size it is kept on the screen
    // with (shortened, its top-left part on the area).
    const QSize size = opening.size().boundedTo(area.size());
    // A frame may be shortened down to `leastHeight` (its content then
    // scrolls) to lie whole below the others' title bars and the menus.
    const int least = std::clamp(leastHeight, 1, size.height());
    const int lastLeft = std::max(area.left(), area.right() + 1 - size.width());
    const int lastTop = std::max(area.top(), area.bottom() + 1 - least);
    const auto frameAt = [&](const QPoint& p) {
        return QRect(p, QSize(size.width(), std::min(size.height(), area.bottom() + 1 - p.y())));
    };
    std::vector<int> xs{opening.left(), area.left(), lastLeft};
    std::vector<int> ys{opening.top(), area.top(), lastTop};
    for (int x = area.left(); x <= lastLeft; x += 10)
        xs.push_back(x);
    for (int y = area.top(); y <= lastTop; y += 10)
        ys.push_back(y);
    const int third = (bar + 2) / 3;
    for (const QRect& o : others) {
        // A pixel past each edge, so that a third shows also where the
        // window manager's frame is a pixel wider than the one foreseen.
        xs.insert(xs.end(), {o.left() + kStepX, o.right() + 1, o.left() - size.width(),
                             o.left() + (o.width() + 2) / 3 + 1, o.left() + o.width() * 2 / 3 - 1 - size.width()});
        ys.insert(ys.end(), {o.top() + bar, o.top() + third + 1, o.top() + kStepY, o.bottom() + 1});
    }
    if (!main.isEmpty())
        ys.insert(ys.end(), {menus.bottom() + 1, main.bottom() + 1});
    const auto keep = [](std::vector<int>& v, int from, int to) {
        for (int& c : v)
            c = std::clamp(c, from, to);
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    keep(xs, area.left(), lastLeft);
    keep(ys, area.top(), lastTop);
    std::vector<QPoint> places;
    places.reserve(xs.size() * ys.size());
    for (int x : xs)
        for (int y : ys)
            places.emplace_back(x, y);
    const auto distance = [&opening](const QPoint& p) {
        const long long dx = p.x() - opening.left(), dy = p.y() - opening.top();
        return dx * dx + dy * dy;
    };
    // The nearest place first, and of two as near the one that keeps the
    // window's height.
    std::stable_sort(places.begin(), places.end(), [&](const QPoint& a, const QPoint& b) {
        const long long da = distance(a), db = distance(b);
        return da < db || (da == db && frameAt(a).height() > frameAt(b).height());
    });
    // Above a main window that stands low (the user dragged it down), a frame
    // may also be shortened to end just above it.
    const auto aboveMain = [&](const QPoint& p) {
        const int height = main.isEmpty() ? 0 : main.top() - p.y();
        return height >= least && height < frameAt(p).height() ? QRect(p, QSize(size.width(), height)) : QRect();
    };
    QRect best = frameAt(places.front());
    std::optional<Missing> fewest;
    for (const QPoint& p : places) {
        for (const QRect& r : {frameAt(p), aboveMain(p)}) {
            if (r.isEmpty())
                continue;
            const Missing missing = shortfall(r);
            if (missing.titles <= 0.0 && missing.menus <= 0.0)
                return {p, r.height(), true};
            if (!fewest || missing < *fewest) {
                fewest = missing;
                best = r;
            }
        }
    }
    // No place keeps them all (a screen too low for so many windows, or a
    // window too large for the room beside the main window's menus): the
    // windows are to be arranged.
    return {best.topLeft(), best.height(), false};
}


QStringList SavedToolWindows(const SavedLayout& saved, const QStringList& toolKeys) {
    QStringList keys;
    for (const Entry& e : SavedEntries(saved))
        if (toolKeys.contains(e.key))
            keys << e.key;
    return keys;
}

void RecordMainPlace(QString& windows, QString& lefts, QString& tops, int behind, const QString& left,
                     const QString& top) {
    // Each list's entry starts with a comma: the place is that of the comma
    // after `behind` entries (the list's end where it has no more).
    const auto commaAfter = [behind](const QString& list) {
        qsizetype at = 0;
        for (int k = 0; k <= behind; ++k) {
            at = list.indexOf(QLatin1Char(','), k == 0 ? 0 : at + 1);
            if (at < 0)
                return list.size();
        }
        return at;
    };
    const qsizetype w = commaAfter(windows), l = commaAfter(lefts), t = commaAfter(tops);
    windows.insert(w, QStringLiteral(",TopWindow"));
    lefts.insert(l, left);
    tops.insert(t, top);
}

namespace {

// The content height that a window restored with its content at `at` shows
// where it lies whole on a work area but for its lower part, cut at the
// area's bottom as its opening on a low screen showed it: at least half of
// its content, the least that opening shows. 0 where it does not.
int ShownInPlace(QPoint at, QSize shown, const QMargins& around, const std::vector<QRect>& areas) {
    const QRect outer = QRect(at, shown).marginsAdded(around);
    for (const QRect& a : areas) {
        const int height = a.bottom() + 1 - outer.top();
        if (height <= 0 || !a.contains(QRect(outer.topLeft(), QSize(outer.width(), height))))
            continue;
        const int content = height - around.top() - around.bottom();
        if (content >= (shown.height() + 1) / 2 && content < shown.height())
            return content;
    }
    return 0;
}

// The previous run's layout; with `shortenInPlace`, a window that would
// have to move comes back where it was, shortened to the work area, where
// ShownInPlace lets it.
StartPlan PlanStart(const StartInput& in, bool shortenInPlace) {
    const std::vector<QRect>& areas = in.areas;
    const ArrangeInput& windows = in.windows;
    const int mainAbove = windows.mainAround.top();
    // A Top at or above the limit whose frame's top-left corner, title bar
    // included, lies on a work area (as the exit saved it, at the top of the
    // screen).
    const auto framedOnScreen = [&](int left, int top) {
        if (mainAbove <= 0)
            return false;
        const QPoint corner(left, top - mainAbove);
        return std::any_of(areas.begin(), areas.end(), [&](const QRect& a) { return a.contains(corner); });
    };
    const auto whole = [&areas](const QRect& r) {
        return std::any_of(areas.begin(), areas.end(), [&r](const QRect& a) { return a.contains(r); });
    };
    const auto toolOf = [&windows](const QString& key) -> ArrangeTool {
        for (const ArrangeTool& t : windows.tools)
            if (t.className == key)
                return t;
        return {key, QSize(1, 1), {}};
    };

    StartPlan plan;
    plan.mainPosition = in.mainAt;
    const std::vector<Entry> entries = SavedEntries(in.saved);
    const int n = static_cast<int>(entries.size());
    // The tool windows as they stack once reopened (a window shown twice
    // stands where it was shown last), each at its later entry's place.
    QStringList stack;
    std::map<QString, QPoint> saved;
    // Where the exit recorded the main window's place in the stacking
    // order (an entry before its last one): the tool windows behind it.
    const auto mains = std::count_if(entries.begin(), entries.end(),
                                     [](const Entry& e) { return e.key == QLatin1String("TopWindow"); });
    std::optional<qsizetype> recordedPlace;
    for (const Entry& e : entries) {
        if (e.key == QLatin1String("TopWindow") && mains > 1 && !recordedPlace)
            recordedPlace = stack.size();
        if (e.key == QLatin1String("TopWindow")) {
            if (n > 2) {
                plan.moveMain = true;
                const int x = e.left > 50 - windows.mainShown.width() ? e.left : 10;
                plan.mainPosition = QPoint(x, e.top > 113 || framedOnScreen(x, e.top) ? e.top : 114);
            }
        } else if (in.toolKeys.contains(e.key)) {
            stack.removeAll(e.key);
            stack << e.key;
            saved[e.key] = QPoint(e.left, e.top);
        }
    }

    // Every window that lies whole on a work area keeps its place; one that
    // does not is moved onto one, no further than it takes.
    std::map<QString, Placement> placed;
    std::vector<QRect> now;
    std::vector<bool> stays;  // lies whole where the user left it
    std::vector<QMargins> arounds;
    bool moved = false;
    for (const QString& key : stack) {
        const ArrangeTool t = toolOf(key);
        const QPoint at = saved[key];
        const QRect outer = QRect(at, t.shown).marginsAdded(t.around);
        Placement p{key, at};
        stays.push_back(whole(outer));
        arounds.push_back(t.around);
        if (!stays.back() && shortenInPlace) {
            p.shownHeight = ShownInPlace(at, t.shown, t.around, areas);
            stays.back() = p.shownHeight > 0;
        }
        if (!stays.back()) {
            p = MovedOnto(key, at, t.shown, t.around, areas);
            moved = true;
        }
        QSize shown = t.shown;
        if (p.shownHeight > 0)
            shown.setHeight(p.shownHeight);
        now.push_back(QRect(p.position, shown).marginsAdded(t.around));
        placed[key] = p;
    }
    QRect mainNow;
    if (!windows.mainShown.isEmpty()) {
        if (!whole(QRect(plan.mainPosition, windows.mainShown).marginsAdded(windows.mainAround))) {
            plan.mainPosition = MovedOnto(QStringLiteral("TopWindow"), plan.mainPosition, windows.mainShown,
                                          windows.mainAround, areas)
                                    .position;
            moved = true;
        }
        mainNow = QRect(plan.mainPosition, windows.mainShown).marginsAdded(windows.mainAround);
    }
    for (const Entry& e : entries)
        if (placed.count(e.key))
            plan.reopen.push_back(placed[e.key]);
    // The main window among the tool windows: the exit writes its entry
    // last, so the most it may stand in front of.
    plan.mainPlace = static_cast<int>(stack.size());
    ScreenLayout l;
    l.toolsBackToFront = now;
    l.main = mainNow;
    l.mainBand = mainAbove;
    l.titleBar = std::max(windows.titleBar, kMinTitleStep);
    if (recordedPlace)
        plan.mainPlace = static_cast<int>(std::min(*recordedPlace, stack.size()));
    // Where the place the exit recorded would hide a title bar that the tool
    // windows leave in view (the main window clicked in front of a cascade
    // before the Exit), it stands as far in front as covers no title bar in
    // view: every title bar shows at least a third after the start.
    if (!mainNow.isEmpty() && (!recordedPlace || !MainKeepsTitlesAt(l, plan.mainPlace)))
        if (const int place = MainWindowPlace(l, areas); place >= 0)
            plan.mainPlace = place;

    // A layout the screens hold stands as the user left it.
    plan.moved = moved;
    if (!moved || areas.empty())
        return plan;
    // A tool window moved onto a work area goes on from there to the
    // nearest place that leaves its own title bar and the others' in view
    // and the main window's menus, back-most first, each judged with the
    // windows that keep their places and those already moved: the others
    // stay where the user left them.
    const int bar = std::max(windows.titleBar, kMinTitleStep);
    // Where the screen has no such place for one, the windows are arranged.
    std::vector<bool> settled = stays;
    bool placeless = false;
    for (size_t i = 0; i < now.size() && !placeless; ++i) {
        if (settled[i])
            continue;
        settled[i] = true;
        // A window wider than every work area is judged as it lies.
        const auto area = std::find_if(areas.begin(), areas.end(), [&](const QRect& a) { return a.contains(now[i]); });
        if (area == areas.end())
            continue;
        const std::optional<QPoint> to =
            NearestClearPlace(now, settled, i, mainNow, plan.mainPlace, mainAbove, bar, *area);
        placeless = !to;
        if (!to || *to == now[i].topLeft())
            continue;
        now[i].moveTopLeft(*to);
        const QPoint content = *to + QPoint(arounds[i].left(), arounds[i].top());
        placed[stack[static_cast<qsizetype>(i)]].position = content;
        for (Placement& p : plan.reopen)
            if (p.className == stack[static_cast<qsizetype>(i)])
                p.position = content;
    }
    // Where a window had to be moved, the windows keep the rules of Arrange
    // as they stand: every frame whole on a screen and at least a third of
    // every title bar in view. Where they do not, they are arranged afresh
    // on the main screen.
    const InView after = SharesInView(now, mainNow, mainAbove, plan.mainPlace, bar);
    const bool keeps =
        !placeless && std::all_of(now.begin(), now.end(), [&areas](const QRect& r) { return LiesWhole(r, areas); }) &&
        (mainNow.isEmpty() || LiesWhole(mainNow, areas)) &&
        std::all_of(after.titles.begin(), after.titles.end(), [](double t) { return t >= kLeastTitleShare; });
    if (keeps)
        return plan;
    plan.arranged = true;
    ArrangeInput arrange = windows;
    arrange.visibleBackToFront = stack;
    arrange.workArea = areas.front();
    arrange.mainScreenAvailable = areas.front().size();
    plan.arrangement = PlanArrange(arrange);
    return plan;
}

}  // namespace

StartPlan PlanStartLayout(const StartInput& in) {
    // A tool window opened on a low screen that showed only its upper part
    // there (its content scrolling) does not lie whole where it was left,
    // and moved whole it finds no place that keeps the rules: it comes back
    // where it was, shortened to the work area, the other windows lying
    // whole where they were, instead of the windows being arranged. A
    // layout that several such windows make (Arrange's cascade on a low
    // screen, the windows behind the front one shortened) is arranged again.
    const StartPlan plan = PlanStart(in, false);
    if (!plan.arranged)
        return plan;
    const StartPlan inPlace = PlanStart(in, true);
    const auto shortened = std::count_if(inPlace.reopen.begin(), inPlace.reopen.end(),
                                         [](const Placement& p) { return p.shownHeight > 0; });
    return inPlace.arranged || inPlace.moved || shortened != 1 ? plan : inPlace;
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
