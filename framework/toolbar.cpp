/*
 * Builds a toolbar out of QActions and turns Qt's clicks into two callbacks, Action and
 * DropDownMenuAction. Append makes an item and, except for separators and spaces, a QAction that
 * holds its enabled and checked state, which the item reads back instead of keeping its own. A
 * click on a push or toggle button reaches Action directly, while a menu choice is queued and
 * handled from the event loop. Press and ChooseMenuItem call the same handlers without the
 * exception guard, so an exception reaches their caller.
 */
#include "framework/toolbar.h"

#include "framework/exception_guard.h"
#include "framework/fonts.h"

#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <QToolButton>
#include <QWidget>

namespace framework {

ToolButton::ToolButton(Toolbar* bar, QString name, Kind kind, QString caption)
    : bar_(bar), name_(std::move(name)), kind_(kind), caption_(std::move(caption)) {}

bool ToolButton::Pushed() const { return action_ && action_->isChecked(); }

void ToolButton::SetPushed(bool pushed) {
    // setChecked emits toggled but not triggered, and only triggered is connected to Action, so no
    // handler runs.
    if (action_ && kind_ == Kind::Toggle)
        action_->setChecked(pushed);
}

bool ToolButton::Enabled() const { return !action_ || action_->isEnabled(); }

void ToolButton::SetEnabled(bool enabled) {
    if (action_)
        action_->setEnabled(enabled);
}

void ToolButton::SetIcon(const QIcon& icon) {
    if (!action_)
        return;
    action_->setIcon(icon);
    hasIcon_ = !icon.isNull();
}

QString ToolButton::HelpTag() const { return action_ ? action_->toolTip() : QString(); }

void ToolButton::SetMenu(const MenuItem& root) {
    if (kind_ != Kind::DropDown)
        return;
    // The tree is kept because the menu's connections point into it; the rebuild must follow at
    // once, since the old entries still point into the tree just freed.
    menu_ = std::make_unique<MenuItem>(root);
    rebuildMenu();
}

namespace {

void fillMenu(QMenu* menu, const MenuItem& parent, const std::function<void(const MenuItem&)>& chosen) {
    for (const MenuItem& child : parent.children) {
        if (child.IsSeparator()) {
            menu->addSeparator();
        } else if (!child.children.empty()) {
            QMenu* sub = menu->addMenu(child.text);
            sub->setFont(menu->font());  // a popup does not inherit its parent's font
            fillMenu(sub, child, chosen);
        } else {
            QAction* a = menu->addAction(child.text);
            a->setEnabled(child.enabled);
            if (child.checked) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            const MenuItem* item = &child;
            QObject::connect(a, &QAction::triggered, menu, [item, chosen] { chosen(*item); });
        }
    }
}

}  // namespace

void ToolButton::rebuildMenu() {
    if (!qmenu_)
        return;
    qmenu_->clear();
    // clear() leaves submenus alive as children of the menu, so without this they would pile up
    // with each SetMenu.
    for (QMenu* sub : qmenu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    if (!menu_)
        return;
    // The choice is handled once the menu has closed: the handler may
    // replace this very menu, whose entry is still being triggered.
    fillMenu(qmenu_, *menu_, [this](const MenuItem& item) {
        // The entry is copied into the queued call because its tree may be gone by then; with bar_
        // as the receiver, Qt drops the call if the toolbar is destroyed first.
        QMetaObject::invokeMethod(
            bar_,
            [this, chosen = item] {
                Guarded([&] {
                    if (bar_->DropDownMenuAction)
                        bar_->DropDownMenuAction(*this, chosen);
                });
            },
            Qt::QueuedConnection);
    });
}

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Keeps a right click from reaching a main window's own popup, which can hide toolbars.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The program's own family, as in the windows' contents (not the desktop's).
    setFont(ProgramFont(QStringLiteral("System")));
}

Toolbar::~Toolbar() = default;

QSize Toolbar::sizeHint() const {
    QSize size = QToolBar::sizeHint();
    size.setWidth(minimumSizeHint().width());
    return size;
}

ToolButton& Toolbar::Append(const QString& name, ToolButton::Kind kind, const QString& caption) {
    auto item = std::unique_ptr<ToolButton>(new ToolButton(this, name, kind, caption));
    // The heap address stays valid as items_ grows, so the click handler below can capture it and
    // callers can keep the returned reference.
    ToolButton* t = item.get();
    // Separators and spaces leave action_ null, which makes their setters and Press do nothing.
    switch (kind) {
    case ToolButton::Kind::Separator:
        addSeparator();
        break;
    case ToolButton::Kind::FlexibleSpace: {
        auto* gap = new QWidget(this);
        gap->setFixedWidth(4);
        addWidget(gap);
        break;
    }
    default: {
        t->action_ = addAction(caption);
        t->action_->setObjectName(name);
        t->action_->setToolTip(QString());
        if (kind == ToolButton::Kind::Toggle)
            t->action_->setCheckable(true);
        if (kind == ToolButton::Kind::DropDown) {
            t->qmenu_ = new QMenu(this);
            t->qmenu_->setFont(font());
            t->action_->setMenu(t->qmenu_);
            if (auto* b = qobject_cast<QToolButton*>(widgetForAction(t->action_)))
                b->setPopupMode(QToolButton::InstantPopup);
        } else {
            // Qt flips a checkable action before it emits triggered, so the handler already sees
            // the new Pushed() state.
            QObject::connect(t->action_, &QAction::triggered, this, [this, t] {
                Guarded([&] {
                    if (Action)
                        Action(*t);
                });
            });
        }
        break;
    }
    }
    items_.push_back(std::move(item));
    return *t;
}

// With duplicate names the item appended first wins.
ToolButton* Toolbar::Item(const QString& name) const {
    for (const auto& i : items_)
        if (i->Name() == name)
            return i.get();
    return nullptr;
}

void Toolbar::Press(ToolButton& item) {
    if (!item.action_ || !item.Enabled())
        return;
    // Flipped before Action is raised, as in a real click: a button that was on reports Pushed()
    // false to the handler.
    if (item.kind_ == ToolButton::Kind::Toggle)
        item.action_->setChecked(!item.action_->isChecked());
    if (Action)
        Action(item);
}

bool Toolbar::ChooseMenuItem(ToolButton& item, const QString& path) {
    const MenuItem* chosen = item.Menu() ? item.Menu()->Find(path) : nullptr;
    if (!chosen)
        return false;
    if (DropDownMenuAction)
        DropDownMenuAction(item, *chosen);
    // True means the entry was found, even when no handler is set.
    return true;
}

}  // namespace framework
