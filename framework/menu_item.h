#pragma once
// Context menus as the program builds them: a tree of captions, built afresh
// on every right-click by the control's ConstructContextualMenu handler and
// dispatched to its ContextualMenuAction handler with the chosen item, which
// the handler recognises by its caption.
//
// Showing the menu goes through the ContextMenuPresenter seam: production pops
// up a QMenu, tests choose an item by its caption path.

#include "platform/seam.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

class QWidget;

namespace framework {

struct MenuItem {
    QString text;   // the caption; "-" is a separator line
    QString tag;
    bool checked = false;
    bool enabled = true;
    std::vector<MenuItem> children;

    // Appends a child item and returns it (a reference valid until the next append).
    MenuItem& Append(const QString& caption, const QString& tag = QString());
    void AppendSeparator() { Append(QStringLiteral("-")); }
    bool IsSeparator() const { return text == QLatin1String("-"); }
    int Count() const { return static_cast<int>(children.size()); }
    // The child at a caption path ("Copy", "Export/As text"); nullptr when absent.
    const MenuItem* Find(const QString& path) const;
};

class ContextMenuPresenter {
public:
    virtual ~ContextMenuPresenter() = default;
    // Shows `root`'s children at the global position; the chosen leaf, or
    // nullptr when the menu was dismissed.
    virtual const MenuItem* Present(const MenuItem& root, QWidget* owner, QPoint globalPos) = 0;

    static ContextMenuPresenter& get() { return platform::Seam<ContextMenuPresenter>::get(); }
    static ContextMenuPresenter& defaultBinding();
};

// Test binding: records every menu shown and chooses the next caption path of
// `choices` ("" or an empty queue: dismissed).
class ScriptedContextMenus : public ContextMenuPresenter {
public:
    const MenuItem* Present(const MenuItem& root, QWidget*, QPoint) override {
        shown.push_back(root);
        if (choices.empty())
            return nullptr;
        const QString path = choices.front();
        choices.pop_front();
        return path.isEmpty() ? nullptr : root.Find(path);
    }
    std::vector<MenuItem> shown;
    std::deque<QString> choices;
};

using ScopedScriptedContextMenus = platform::Installed<ScriptedContextMenus, ContextMenuPresenter>;

}  // namespace framework
