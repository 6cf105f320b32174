/*
 * Turns a tree of captions into a popup and the user's choice back into a node of that tree.
 * Append grows the tree, fill mirrors it as nested menus while noting which action stands for
 * which leaf, and Present runs the popup and looks the chosen action up in that map. The node
 * returned lies inside the caller's root, so the tree must stay unchanged while the result is in
 * use.
 */
#include "framework/menu_item.h"

#include "framework/fonts.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <map>

namespace framework {

MenuItem& MenuItem::Append(const QString& caption, const QString& t) {
    MenuItem item;
    item.text = caption;
    item.tag = t;
    children.push_back(std::move(item));
    return children.back();
}

const MenuItem* MenuItem::Find(const QString& path) const {
    const MenuItem* at = this;
    // Goes down one level per part: "Export/As text" looks for "Export" here, then "As text" among
    // its children. The first of equal captions wins.
    for (const QString& part : path.split(QLatin1Char('/'))) {
        const MenuItem* next = nullptr;
        for (const MenuItem& c : at->children)
            if (c.text == part) {
                next = &c;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    return at == this ? nullptr : at;
}

namespace {

void fill(QMenu& menu, const MenuItem& item, std::map<QAction*, const MenuItem*>& map) {
    for (const MenuItem& c : item.children) {
        if (c.IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        if (!c.children.empty()) {
            QMenu* sub = menu.addMenu(c.text);
            sub->setFont(menu.font());  // a popup does not inherit its parent's font
            sub->setEnabled(c.enabled);
            fill(*sub, c, map);
            continue;
        }
        QAction* a = menu.addAction(c.text);
        a->setEnabled(c.enabled);
        if (c.checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        // Only leaves get here, so a separator or a submenu's own entry can't be returned as the
        // choice.
        map[a] = &c;
    }
}

class QtContextMenus : public ContextMenuPresenter {
public:
    const MenuItem* Present(const MenuItem& root, QWidget* owner, QPoint globalPos) override {
        // On the heap: the owner may go away while the menu is up (a timer
        // closes its window), and it then deletes the menu with itself.
        QPointer<QMenu> menu = new QMenu(owner);
        menu->setFont(ProgramFont(QStringLiteral("System")));
        std::map<QAction*, const MenuItem*> map;
        fill(*menu, root, map);
        QAction* chosen = menu->exec(globalPos);
        if (!menu)
            return nullptr;
        // The menu's actions go with it; chosen is from here on only a key to compare. A dismissed
        // menu gave null, which the map doesn't hold.
        delete menu.data();
        auto it = map.find(chosen);
        return it == map.end() ? nullptr : it->second;
    }
};

}  // namespace

ContextMenuPresenter& ContextMenuPresenter::defaultBinding() {
    static QtContextMenus m;
    return m;
}

}  // namespace framework
