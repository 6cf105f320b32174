#pragma once
// The program's own front-to-back list of its windows (Qt keeps none).
//
// Index 0 is the front-most window. A window joins the list at the front when
// it is created, moves to the front when it is activated or shown in front,
// moves behind every shown window when it is hidden (a hidden window stays in
// the list) and leaves the list when it is closed or destroyed. The window
// bases (framework/window.h) keep the list; code elsewhere only reads it.
//
// The header is QtCore only: windows are held as QObjects, their titles are
// read through the "windowTitle" property, and each carries the program's
// class name ("TopWindow", "CRI", "Munsell", ...).

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

namespace framework {

class WindowList {
public:
    static WindowList& instance();

    // Number of windows, hidden ones included.
    int WindowCount() const;
    // The window at `index` (0 = front-most); nullptr outside 0..count-1.
    QObject* Window(int index) const;
    // The program's class name of the window at `index` ("" outside the list).
    QString WindowClass(int index) const;
    // The title of the window at `index` ("" outside the list).
    QString WindowTitle(int index) const;
    // True when the window at `index` is an instance of `className`.
    bool IsA(int index, const QString& className) const;
    // Index of `window`, or -1.
    int IndexOf(const QObject* window) const;
    // The front-most window of a class, or nullptr.
    QObject* FrontMost(const QString& className) const;
    // The front-most shown window whose title is `title`, or nullptr.
    QObject* FindByTitle(const QString& title) const;

    // Bookkeeping, called by the window bases.
    void Added(QObject* window, const QString& className);
    void BroughtToFront(QObject* window);
    void SentBehind(QObject* window);  // hidden: behind the shown windows
    void Removed(QObject* window);
    // The windows of `frontToBack` take that order among themselves, in the
    // places they hold in the list; the others stay where they are. A
    // window not in the list is passed over.
    void Restack(const std::vector<QObject*>& frontToBack);

    // Test helper: forgets every window.
    void Clear();

private:
    struct Entry {
        QPointer<QObject> window;
        QString className;
    };
    void prune() const;
    static bool shown(const QObject* w);
    mutable std::vector<Entry> entries_;
};

}  // namespace framework
