#include "framework/tab_order.h"

#include "framework/page_panel.h"
#include "framework/window.h"

#include <algorithm>
#include <map>
#include <set>

namespace framework {

namespace {

struct Entry {
    int tab;
    size_t created;
    QWidget* widget;
};

void walk(QWidget* container, const std::map<QWidget*, std::vector<Entry>>& byParent, std::vector<QWidget*>& out) {
    auto it = byParent.find(container);
    if (it == byParent.end())
        return;
    for (const Entry& e : it->second) {
        out.push_back(e.widget);
        if (auto* panel = dynamic_cast<PagePanel*>(e.widget)) {
            for (int p = 0; p < panel->PanelCount(); ++p)
                walk(panel->Page(p), byParent, out);
        } else {
            walk(e.widget, byParent, out);
        }
    }
}

}  // namespace

std::vector<QWidget*> TabChain(WindowCore& window, const std::vector<std::pair<ControlBase*, int>>& tabIndices) {
    std::map<QWidget*, std::vector<Entry>> byParent;
    for (size_t i = 0; i < tabIndices.size(); ++i) {
        QWidget* w = tabIndices[i].first->Widget();
        byParent[w->parentWidget()].push_back({tabIndices[i].second, i, w});
    }
    for (auto& [parent, entries] : byParent)
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.tab != b.tab ? a.tab < b.tab : a.created < b.created;
        });
    std::vector<QWidget*> chain;
    walk(window.Content(), byParent, chain);
    return chain;
}

void ApplyTabOrder(WindowCore& window, const std::vector<std::pair<ControlBase*, int>>& tabIndices) {
    // Qt links two widgets only when both take the focus: a group box, a
    // label or a shape between two controls would break the chain there, and
    // Tab would skip from the control before it to wherever Qt's own order
    // goes. The chain is made of the controls that take the focus.
    // A control that takes no focus itself but is made of parts that do
    // (the two buttons of an up-down pair) has its parts at its place.
    const std::vector<QWidget*> chain = TabChain(window, tabIndices);
    const std::set<const QWidget*> listed(chain.begin(), chain.end());
    std::vector<QWidget*> stops;
    for (QWidget* w : chain) {
        if (w->focusPolicy() != Qt::NoFocus) {
            stops.push_back(w);
            continue;
        }
        const QList<QWidget*> parts = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        if (std::any_of(parts.begin(), parts.end(), [&](const QWidget* p) { return listed.count(p) > 0; }))
            continue;  // a container: its controls have places of their own
        for (QWidget* part : parts)
            if (part->focusPolicy() & Qt::TabFocus)
                stops.push_back(part);
    }
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    window.SetTabStops(stops);
}

}  // namespace framework
