#pragma once
// A window's toolbar: buttons with a caption, a picture, a pushed state and an
// enabled state, and buttons with a drop-down menu. The buttons are told
// apart by identity (the ToolItem pointer), their captions double as names.
// It lies along the window's top edge, outside the content area.

#include "framework/controls.h"

#include <QIcon>
#include <QToolBar>

#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace framework {

class Toolbar;

class ToolItem {
public:
    enum class Style { Push, Toggle, DropDown, Separator };

    QString Caption() const;
    void SetCaption(const QString& caption);
    void SetIcon(const QIcon& icon);
    bool Pushed() const;
    // Sets the pushed state of a toggle button; raises nothing.
    void SetPushed(bool pushed);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    Style Kind() const { return style_; }
    // The rows of a drop-down button's menu, built by the program.
    MenuItem& Menu() { return menu_; }
    // Rebuilds the drop-down menu from Menu().
    void MenuChanged();

private:
    friend class Toolbar;
    ToolItem(Toolbar* bar, Style style, QAction* action);
    Toolbar* bar_;
    Style style_;
    QAction* action_;
    MenuItem menu_;
    std::unique_ptr<QMenu> qmenu_;
};

class Toolbar : public ControlOf<QToolBar> {
public:
    explicit Toolbar(QWidget* parent);
    ~Toolbar() override;

    ToolItem* AddButton(const QString& caption, ToolItem::Style style = ToolItem::Style::Push);
    ToolItem* AddSeparator();
    int Count() const { return static_cast<int>(items_.size()); }
    ToolItem* Item(int index) const;  // nullptr outside
    // The first button with this caption, or nullptr.
    ToolItem* Find(const QString& caption) const;

    // Presses a button as the user would: a toggle button flips its pushed
    // state first, then Action runs.
    void Press(ToolItem* item);
    // Chooses a row of a drop-down button's menu as the user would.
    void Choose(ToolItem* item, const QString& captionPath);

    std::function<void(ToolItem& item)> Action;
    std::function<void(ToolItem& item, const MenuItem& chosen)> DropDownMenuAction;

private:
    friend class ToolItem;
    void pressed(ToolItem* item);
    std::vector<std::unique_ptr<ToolItem>> items_;
};

}  // namespace framework
