#pragma once
// The program's one menu bar, MenuBar1, and the menu items it is made of.
//
// The bar is a tree of named items: eight top-level menus, their commands,
// separators and submenus. Items are found by name (and index, for the
// numbered set RGBdataCMYK) on every use; nothing keeps an item between uses.
//
// Qt has no application menu bar on this platform, so the one MenuBar1
// object holds the menus and every window that shows the bar gets a QMenuBar
// view of it (AttachTo): the menus and actions are shared, so a caption, a
// check mark or an enabled state set on an item shows in every view.
//
// Before a menu of the bar opens, before a shortcut is carried out and before
// any command runs, the bar runs an enabling pass: every auto-enabled item is
// enabled again, then the enabling handler disables and marks items by the
// program's state. A command runs only when its item is still enabled after
// that pass, so a disabled command never runs, whatever the way it is chosen.
//
// Shortcuts are the bar's own: an application-wide key filter matches key
// presses against the items' shortcuts, so they work from every window of the
// program (not while a modal window is up). The shortcut of an item without
// a handler (the Edit items) is left to the focused widget.

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace app {

class MenuBar1;

namespace menu {

// A menu item: a command, a separator (caption "-") or a menu that holds
// other items. Construction sets nothing beyond the defaults; the builder
// sets the name, auto-enable, index, caption, visible flag and shortcut.
class MenuItem {
public:
    static constexpr int kNoIndex = -1;

    MenuItem();
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    QString Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    bool AutoEnable() const { return autoEnable_; }
    void SetAutoEnable(bool on) { autoEnable_ = on; }

    // The caption; "&" marks the access key, "-" makes a separator.
    QString Text() const { return text_; }
    void SetText(const QString& caption);
    bool IsSeparator() const { return text_ == QLatin1String("-"); }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // The key combination as text ("Ctrl+Shift+R", "F1"), "" for none.
    QString Shortcut() const { return shortcut_; }
    void SetShortcut(const QString& shortcut);
    QKeySequence KeySequence() const { return keys_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

    // Appends `child` at the end of this item's menu (the item becomes a menu).
    void Append(std::unique_ptr<MenuItem> child);
    int Count() const { return static_cast<int>(children_.size()); }
    // The child at `i` (0-based), or nullptr.
    MenuItem* Item(int i) const;
    // The first direct child of a name (and index), or nullptr.
    MenuItem* Child(const QString& name, int index = kNoIndex) const;
    // The item of a name (and index) here or at any depth below, or nullptr.
    MenuItem* Find(const QString& name, int index = kNoIndex);
    MenuItem* Parent() const { return parent_; }

    // The Qt side: the action shown in the parent's menu (or on the bar) and,
    // once the item holds items, its menu.
    QAction* Action() const { return action_; }
    QMenu* Menu() const { return menu_; }

    // Every item below this one, depth first in menu order.
    void ForEachDescendant(const std::function<void(MenuItem&)>& f);

private:
    friend class app::MenuBar1;
    void refresh();
    void ensureMenu();

    QString name_;
    int index_ = kNoIndex;
    bool autoEnable_ = false;
    QString text_;
    bool visible_ = true;
    QString shortcut_;
    QKeySequence keys_;
    bool enabled_ = true;
    bool checked_ = false;
    MenuItem* parent_ = nullptr;
    MenuBar1* bar_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> children_;
    QAction* action_;
    QMenu* menu_ = nullptr;
};

// The quit, preferences and about items: plain items that carry the
// matching Qt menu role (placement only; they run the program's commands).
class QuitMenuItem : public MenuItem {
public:
    QuitMenuItem();
};
class PrefsMenuItem : public MenuItem {
public:
    PrefsMenuItem();
};
class AppleMenuItem : public MenuItem {
public:
    AppleMenuItem();
};

// The menu commands bound by item name. A plain handler takes nothing, the
// handler of a numbered set takes the chosen member's index; both answer
// whether they handled the choice.
class MenuHandlers {
public:
    using Plain = std::function<bool()>;
    using Indexed = std::function<bool(int)>;

    static MenuHandlers& instance();

    void AddMenuHandler(const QString& itemName, Plain handler);
    void AddMenuHandler(const QString& itemName, Indexed handler);
    bool Has(const QString& itemName) const;
    // Runs the handler of the item's name (with its index for an indexed
    // handler); false when none is bound or the handler answered false.
    bool Run(const QString& itemName, int index) const;
    int Count() const { return static_cast<int>(handlers_.size()); }
    // Forgets every binding (tests).
    void Clear() { handlers_.clear(); }

private:
    struct Entry {
        Plain plain;
        Indexed indexed;
    };
    std::map<QString, Entry> handlers_;
};

}  // namespace menu

// The menu bar. One object per run, built by Instance() on first use.
class MenuBar1 : public QObject {
public:
    // The program's menu bar, built on the first call (a failed build leaves
    // nothing behind, and the next call builds anew).
    static MenuBar1& Instance();
    // The bar if it has been built, else nullptr.
    static MenuBar1* Existing();
    // A newly built bar that is not the program's (tests of the built state).
    static std::unique_ptr<MenuBar1> BuildSeparate();

    // The eight top-level menus, in bar order.
    int Count() const { return static_cast<int>(menus_.size()); }
    menu::MenuItem* Item(int i) const;
    // A top-level menu by name, or nullptr.
    menu::MenuItem* Menu(const QString& name) const;
    // The item of a name (and index) anywhere in the bar, or nullptr.
    menu::MenuItem* Find(const QString& name, int index = menu::MenuItem::kNoIndex) const;
    // Every item, depth first in bar order.
    void ForEachItem(const std::function<void(menu::MenuItem&)>& f) const;

    // Gives `window` a view of the bar as its menu bar.
    QMenuBar* AttachTo(QMainWindow& window);
    // True when `window`'s menu bar is a view of this bar.
    bool IsShownBy(const QMainWindow& window) const;

    // The enabling handler (App::Event_EnableMenuItems) and the pass.
    void SetEnablingHandler(std::function<void()> handler) { enabling_ = std::move(handler); }
    // Enables every auto-enabled item, then runs the enabling handler.
    // Its errors pass to the caller.
    void RunEnablingPass();

    // Chooses an item as the user does: enabling pass, then the item's
    // handler if the item is still enabled. False when no handler ran (or
    // it answered false). Errors of the pass or the handler are shown by the
    // exception guard.
    bool Choose(menu::MenuItem& item);
    // A key press as the key filter sees it: the first visible item with this
    // shortcut that has a handler is chosen. True when the key was taken.
    bool PressShortcut(const QKeySequence& keys);
    // The first item whose shortcut is `keys`, or nullptr.
    menu::MenuItem* FindShortcut(const QKeySequence& keys) const;
    // While the shortcuts are held, a key press the key filter would choose
    // an item for is taken and kept instead, in the order pressed, until
    // TakeHeldShortcuts hands them over (the start holds them until the main
    // window is on the screen).
    void HoldShortcuts(bool hold) { holding_ = hold; }
    std::vector<QKeySequence> TakeHeldShortcuts();

    // Builders of the eight top-level menus, in bar order.
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();
    void Untitled6();
    void Untitled7();

    ~MenuBar1() override;

private:
    MenuBar1();
    void Constructor();
    friend class menu::MenuItem;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void connectItem(menu::MenuItem& item);

    // The item set-up steps: make an item of class T, give it its properties
    // and append it to the menu `parentPath` ("" for the bar itself, else the
    // top-level menu's name and, for a submenu, "/" and the submenu's name).
    template <class T = menu::MenuItem>
    void make(const QString& parentPath, const QString& name, const QString& caption,
              const QString* shortcut, int index = menu::MenuItem::kNoIndex);
    void add(const QString& parentPath, const QString& name, const QString& caption,
             const QString& shortcut = QString());
    void separator(const QString& parentPath, const QString& name);
    void submenu(const QString& parentPath, const QString& name, const QString& caption);

    std::vector<std::unique_ptr<menu::MenuItem>> menus_;
    std::vector<QPointer<QMenuBar>> views_;
    std::function<void()> enabling_;
    bool holding_ = false;
    std::vector<QKeySequence> held_;
};

// A window's menu item of a name (and index): the item of the bar the window
// shows, typed as T (the quit, preferences and about items have their own
// classes). NilObjectError when the window shows no bar or has no such item,
// ProgramError when the item is of another class.
menu::MenuItem& WindowMenuItem(const QMainWindow& window, const QString& name,
                               int index = menu::MenuItem::kNoIndex);
[[noreturn]] void throwWrongItemClass(const QString& name);
template <class T>
T& WindowMenuItemAs(const QMainWindow& window, const QString& name, int index = menu::MenuItem::kNoIndex) {
    T* t = dynamic_cast<T*>(&WindowMenuItem(window, name, index));
    if (!t)
        throwWrongItemClass(name);
    return *t;
}

}  // namespace app
