/*
 * Keeps one vector of weakly held windows, ordered front to back, and answers lookups on it.
 * Lookups prune entries of destroyed windows first, so indices count live windows only. The
 * bookkeeping calls find a window through IndexOf, then move, insert or erase its entry. An index
 * therefore holds only until the order changes or a window is destroyed.
 */
#include "framework/window_list.h"

#include <QVariant>

#include <algorithm>

namespace framework {

WindowList& WindowList::instance() {
    static WindowList list;
    return list;
}

void WindowList::prune() const {
    // QPointer turns null when its QObject is destroyed; `entries_` is mutable so that const
    // lookups can drop such entries.
    std::erase_if(entries_, [](const Entry& e) { return e.window.isNull(); });
}

bool WindowList::shown(const QObject* w) {
    // An object without a "visible" property gives an invalid QVariant, which reads as false: it
    // counts as hidden.
    return w && w->property("visible").toBool();
}

int WindowList::WindowCount() const {
    prune();
    return static_cast<int>(entries_.size());
}

QObject* WindowList::Window(int index) const {
    prune();
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return nullptr;
    return entries_[static_cast<size_t>(index)].window.data();
}

QString WindowList::WindowClass(int index) const {
    prune();
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return {};
    return entries_[static_cast<size_t>(index)].className;
}

QString WindowList::WindowTitle(int index) const {
    QObject* w = Window(index);
    return w ? w->property("windowTitle").toString() : QString();
}

bool WindowList::IsA(int index, const QString& className) const {
    // Without the Window() test, an index outside the list would match an empty `className`.
    return Window(index) && WindowClass(index) == className;
}

int WindowList::IndexOf(const QObject* window) const {
    // With dead entries gone, a null `window` matches nothing and gives -1.
    prune();
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].window == window)
            return static_cast<int>(i);
    return -1;
}

QObject* WindowList::FrontMost(const QString& className) const {
    prune();
    for (const Entry& e : entries_)
        if (e.className == className)
            return e.window.data();
    return nullptr;
}

QObject* WindowList::FindByTitle(const QString& title) const {
    prune();
    for (const Entry& e : entries_)
        if (shown(e.window) && e.window->property("windowTitle").toString() == title)
            return e.window.data();
    return nullptr;
}

void WindowList::Added(QObject* window, const QString& className) {
    prune();
    const int at = IndexOf(window);
    if (at >= 0) {
        // A window added again keeps a single entry, under the new class name.
        entries_[static_cast<size_t>(at)].className = className;
        BroughtToFront(window);
        return;
    }
    entries_.insert(entries_.begin(), Entry{window, className});
}

void WindowList::BroughtToFront(QObject* window) {
    const int at = IndexOf(window);
    // Covers both -1 (not listed) and 0 (already in front).
    if (at <= 0)
        return;
    Entry e = entries_[static_cast<size_t>(at)];
    entries_.erase(entries_.begin() + at);
    entries_.insert(entries_.begin(), e);
}

void WindowList::SentBehind(QObject* window) {
    const int at = IndexOf(window);
    if (at < 0)
        return;
    Entry e = entries_[static_cast<size_t>(at)];
    entries_.erase(entries_.begin() + at);
    // Behind the last shown window, in front of the hidden ones.
    auto pos = entries_.begin();
    // Scans to the end, since hidden windows may stand between shown ones. With B hidden, C shown,
    // D hidden, the entry lands between C and D; with none shown, it goes first.
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (shown(it->window))
            pos = it + 1;
    entries_.insert(pos, e);
}

void WindowList::Removed(QObject* window) {
    const int at = IndexOf(window);
    if (at >= 0)
        entries_.erase(entries_.begin() + at);
}

void WindowList::Restack(const std::vector<QObject*>& frontToBack) {
    prune();
    std::vector<size_t> places;
    std::vector<Entry> moved;
    for (QObject* window : frontToBack) {
        const int at = IndexOf(window);
        // A repeated window counts once, at its first mention, so `places` and `moved` stay
        // paired.
        if (at < 0 || std::find(places.begin(), places.end(), size_t(at)) != places.end())
            continue;
        places.push_back(static_cast<size_t>(at));
        moved.push_back(entries_[static_cast<size_t>(at)]);
    }
    // For A B C D and the request D, B, places 3, 1 become 1, 3 and the list A D C B.
    std::sort(places.begin(), places.end());
    for (size_t k = 0; k < places.size(); ++k)
        entries_[places[k]] = moved[k];
}

void WindowList::Clear() {
    entries_.clear();
}

}  // namespace framework
