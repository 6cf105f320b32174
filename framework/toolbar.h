#pragma once
// A window's toolbar: named items (push, toggle and drop-down buttons,
// separators, spaces) with captions and icons, a pushed state that code sets
// without raising anything, and drop-down menus built in code as MenuItem
// trees and replaced as a whole.
//
// A user's click on a toggle button flips its pushed state, then raises
// Action with the item; a choice from a drop-down menu raises
// DropDownMenuAction with the item and the chosen menu entry. Press() and
// ChooseMenuItem() do the same from code (tests). Both handlers run inside
// the exception guard when Qt delivers the click.

#include "framework/menu_item.h"

#include <QIcon>
#include <QString>
#include <QToolBar>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QToolButton;

namespace framework {

class Toolbar;

class ToolButton {
public:
    enum class Kind { Push, Toggle, DropDown, Separator, FlexibleSpace };

    QString Name() const { return name_; }
    Kind ItemKind() const { return kind_; }
    QString Caption() const { return caption_; }
    bool Pushed() const;
    // Sets the pushed state of a toggle button; raises nothing.
    void SetPushed(bool pushed);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool HasIcon() const { return hasIcon_; }
    void SetIcon(const QIcon& icon);
    QString HelpTag() const;
    // The drop-down menu (children of `root`), replacing the previous one.
    void SetMenu(const MenuItem& root);
    const MenuItem* Menu() const { return menu_ ? menu_.get() : nullptr; }
    // The Qt action behind the item (nullptr for separators and spaces).
    QAction* Action() const { return action_; }

private:
    friend class Toolbar;
    ToolButton(Toolbar* bar, QString name, Kind kind, QString caption);
    void rebuildMenu();

    Toolbar* bar_;
    QString name_;
    Kind kind_;
    QString caption_;
    QAction* action_ = nullptr;
    QMenu* qmenu_ = nullptr;
    std::unique_ptr<MenuItem> menu_;
    bool hasIcon_ = false;
};

class Toolbar : public QToolBar {
public:
    explicit Toolbar(QWidget* parent = nullptr);
    ~Toolbar() override;

    // Appends an item at the right end and returns it (owned by the toolbar).
    ToolButton& Append(const QString& name, ToolButton::Kind kind, const QString& caption = QString());
    ToolButton* Item(const QString& name) const;
    const std::vector<std::unique_ptr<ToolButton>>& Items() const { return items_; }

    // A click from code: flips a toggle button, then raises Action. A
    // disabled item, a separator or a space does nothing.
    void Press(ToolButton& item);
    // A drop-down choice from code by the entry's caption path; false when
    // the item has no such entry.
    bool ChooseMenuItem(ToolButton& item, const QString& path);

    std::function<void(ToolButton&)> Action;
    std::function<void(ToolButton&, const MenuItem&)> DropDownMenuAction;

    // The toolbar never holds its window wider than the window's content:
    // narrowed to a screen narrower than its buttons, it shows those that
    // fit and the others from its extension button at the right end.
    QSize sizeHint() const override;

private:
    friend class ToolButton;
    std::vector<std::unique_ptr<ToolButton>> items_;
};

}  // namespace framework
