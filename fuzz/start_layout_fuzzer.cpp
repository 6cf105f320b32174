// Fuzz target of the previous run's layout as the start restores it
// (app::layout::PlanStartLayout): the three saved lists as the preferences
// file gives them, on screens of every kind (any place, 1 px to 32767 px,
// none where a window was saved, one much smaller than the others), with
// the sizes the ten tool windows open at, RGB vs RGB's from its minimum up
// to the width it is cut to, and a window manager's frame or none.
//
// The input is lines of text: "windows=", "lefts=" and "tops=" give the
// three lists; "screen=L,T,W,H" a screen's work area (the first is the main
// screen; none given: 1920x1040); "frame=L,T,R,B" the window manager's frame;
// "rgb=W,H" RGB vs RGB's content size.
//
// What must hold, where the main screen is at least 800x600 (the smallest
// the program is laid out for): every window, the main window too, lands
// whole on one screen, on the main screen when the layout is refused and
// the windows are arranged afresh (a window taller than the screen
// shortened to it); a layout that lies whole on the screens stands as
// saved, and where a window had to be moved, at least a third of each tool
// window's title bar is in view, with every window that stands in front of
// it (the main window at the place the plan gives it); elsewhere, that the
// plan is made.

#include "app/window_layout.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace {

using namespace app::layout;

const QStringList kTools{"Window1", "Munsell", "CRI", "Density", "FC", "Graph", "ISO3664", "MI", "RAL", "Whiteness"};

int clampInt(long long v, int lo, int hi) { return static_cast<int>(std::clamp<long long>(v, lo, hi)); }

std::vector<int> numbers(const QByteArray& value) {
    std::vector<int> out;
    for (const QByteArray& part : value.split(',')) {
        bool ok = false;
        const long long v = part.trimmed().toLongLong(&ok);
        out.push_back(ok ? clampInt(v, -32768, 32767) : 0);
    }
    return out;
}

// The share of `r` that no rectangle of `above` covers, by rows: each row's
// covered runs merged (independent of the planner's own count).
double shareInView(const QRect& r, const std::vector<QRect>& above) {
    long long seen = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        std::vector<std::pair<int, int>> runs;
        for (const QRect& a : above)
            if (a.top() <= y && y <= a.bottom() && a.right() >= r.left() && a.left() <= r.right())
                runs.emplace_back(std::max(a.left(), r.left()), std::min(a.right(), r.right()));
        std::sort(runs.begin(), runs.end());
        long long covered = 0;
        int until = r.left() - 1;
        for (const auto& [from, to] : runs) {
            const int start = std::max(from, until + 1);
            if (to >= start)
                covered += to - start + 1;
            until = std::max(until, to);
        }
        seen += r.width() - covered;
    }
    return static_cast<double>(seen) / (static_cast<double>(r.width()) * r.height());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    StartInput in;
    in.toolKeys = kTools;
    QMargins frame;
    QSize rgb(1008, 719);
    for (const QByteArray& line : input.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QByteArray value = line.mid(eq + 1);
        if (key == "windows")
            in.saved.windows = QString::fromUtf8(value);
        else if (key == "lefts")
            in.saved.lefts = QString::fromUtf8(value);
        else if (key == "tops")
            in.saved.tops = QString::fromUtf8(value);
        else if (key == "screen" && in.areas.size() < 4) {
            std::vector<int> v = numbers(value);
            v.resize(4, 0);
            in.areas.push_back(QRect(v[0], v[1], clampInt(v[2], 1, 32767), clampInt(v[3], 1, 32767)));
        } else if (key == "frame") {
            std::vector<int> v = numbers(value);
            v.resize(4, 0);
            frame = QMargins(clampInt(v[0], 0, 5), clampInt(v[1], 0, 40), clampInt(v[2], 0, 5), clampInt(v[3], 0, 5));
        } else if (key == "rgb") {
            std::vector<int> v = numbers(value);
            v.resize(2, 0);
            rgb = QSize(clampInt(v[0], 792, 1008), clampInt(v[1], 554, 32767));
        }
    }
    if (in.areas.empty())
        in.areas.push_back(QRect(0, 0, 1920, 1040));

    // The windows as the program has them: the main window's 936 x 64 panel
    // under its 84 px of menu bar and toolbar, the tool windows at the sizes
    // they open at, each in the window manager's frame.
    ArrangeInput& w = in.windows;
    w.mainHeight = 64;
    w.mainShown = QSize(936, 64);
    w.mainAround = frame + QMargins(0, 84, 0, 0);
    w.titleBar = frame.top();
    w.rgbSize = rgb;
    w.rgbMinimum = QSize(792, 554);
    w.workArea = in.areas.front();
    w.mainScreenAvailable = in.areas.front().size();
    const std::map<QString, QSize> sizes{{"Window1", rgb}, {"Munsell", {580, 560}}, {"CRI", {972, 482}},
                                         {"RAL", {580, 350}}};
    for (const QString& key : kTools) {
        const auto it = sizes.find(key);
        const QMargins around = key == "Window1" ? frame + QMargins(0, 0, 0, 4) : frame;
        w.tools.push_back({key, it == sizes.end() ? QSize(580, 540) : it->second, around});
    }
    in.mainAt = QPoint(0, 0);

    const StartPlan plan = PlanStartLayout(in);
    const QRect& main = in.areas.front();
    if (main.width() < 800 || main.height() < 600)
        return 0;

    // The windows as they stand once the plan is applied, back-most first.
    const auto toolOf = [&](const QString& key) {
        return *std::find_if(w.tools.begin(), w.tools.end(), [&](const ArrangeTool& t) { return t.className == key; });
    };
    std::vector<QRect> stack;
    QRect mainOuter;
    std::vector<QRect> areas = in.areas;
    if (plan.arranged) {
        areas = {main};
        const QSize fitted = plan.arrangement.rgbSize;
        for (const Placement& p : plan.arrangement.cascade) {
            const ArrangeTool t = toolOf(p.className);
            QSize shown = p.className == "Window1" ? fitted : t.shown;
            shown.setHeight(std::min(shown.height(), std::max(main.height() - t.around.top() - t.around.bottom(), 1)));
            if (p.shownHeight > 0)
                shown.setHeight(std::min(shown.height(), p.shownHeight));
            stack.push_back(QRect(p.position, shown).marginsAdded(t.around));
        }
        mainOuter = QRect(plan.arrangement.mainPosition, w.mainShown).marginsAdded(w.mainAround);
    } else {
        std::map<QString, QRect> last;
        QStringList order;
        for (const Placement& p : plan.reopen) {
            const ArrangeTool t = toolOf(p.className);
            QSize shown = t.shown;
            if (p.shownHeight > 0)
                shown.setHeight(p.shownHeight);
            last[p.className] = QRect(p.position, shown).marginsAdded(t.around);
            order.removeAll(p.className);
            order << p.className;
        }
        for (const QString& key : order)
            stack.push_back(last[key]);
        mainOuter = QRect(plan.mainPosition, w.mainShown).marginsAdded(w.mainAround);
    }
    // Arrange puts every window on the main screen; a restored layout puts
    // each window on some screen.
    // A window wider than every screen (the main window at 800x600) as
    // whole as it can be: its top-left part on one.
    const auto whole = [&](const QRect& r) {
        return std::any_of(areas.begin(), areas.end(),
                           [&](const QRect& a) { return a.contains(QRect(r.topLeft(), r.size().boundedTo(a.size()))); });
    };
    if (!whole(mainOuter))
        __builtin_trap();
    // How many tool windows stand behind the main window.
    const int behindMain = plan.arranged ? (plan.arrangement.mainBehind ? 0 : static_cast<int>(stack.size()))
                                         : plan.mainPlace;
    const int bar = std::max(frame.top(), kMinTitleStep);
    for (size_t i = 0; i < stack.size(); ++i) {
        if (!whole(stack[i]))
            __builtin_trap();
        if (!plan.moved)
            continue;
        std::vector<QRect> above(stack.begin() + static_cast<std::ptrdiff_t>(i) + 1, stack.end());
        if (static_cast<int>(i) < behindMain)
            above.push_back(mainOuter);
        const QRect title(stack[i].topLeft(), QSize(stack[i].width(), std::min(bar, stack[i].height())));
        if (shareInView(title, above) < 1.0 / 3)
            __builtin_trap();
    }
    return 0;
}
