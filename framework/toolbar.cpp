#include "framework/toolbar.h"

#include "framework/exception_guard.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

namespace framework {

ToolItem::ToolItem(Toolbar* bar, Style style, QAction* action)
    : bar_(bar), style_(style), action_(action) {}

QString ToolItem::Caption() const { return action_->text(); }
void ToolItem::SetCaption(const QString& caption) { action_->setText(caption); }
void ToolItem::SetIcon(const QIcon& icon) { action_->setIcon(icon); }
bool ToolItem::Pushed() const { return action_->isChecked(); }

void ToolItem::SetPushed(bool pushed) {
    QSignalBlocker block(action_);
    action_->setChecked(pushed);
}

bool ToolItem::Enabled() const { return action_->isEnabled(); }
void ToolItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }

namespace {

void fill(QMenu& menu, const MenuItem& item, Toolbar* bar, ToolItem* tool) {
    for (const MenuItem& c : item.children) {
        if (c.IsSeparator()) {
            menu.addSeparator();
            continue;
        }
        if (!c.children.empty()) {
            fill(*menu.addMenu(c.text), c, bar, tool);
            continue;
        }
        QAction* a = menu.addAction(c.text);
        a->setEnabled(c.enabled);
        a->setCheckable(c.checked);
        a->setChecked(c.checked);
        const MenuItem* chosen = &c;
        QObject::connect(a, &QAction::triggered, bar, [bar, tool, chosen] {
            if (bar->DropDownMenuAction)
                Guarded([&] { bar->DropDownMenuAction(*tool, *chosen); });
        });
    }
}

}  // namespace

void ToolItem::MenuChanged() {
    if (style_ != Style::DropDown)
        return;
    qmenu_ = std::make_unique<QMenu>();
    fill(*qmenu_, menu_, bar_, this);
    action_->setMenu(qmenu_.get());
    if (auto* b = qobject_cast<QToolButton*>(bar_->widgetForAction(action_)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
}

Toolbar::Toolbar(QWidget* parent) : ControlOf<QToolBar>(parent) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

Toolbar::~Toolbar() {
    for (auto& item : items_)
        if (item->action_)
            item->action_->setMenu(nullptr);
}

ToolItem* Toolbar::AddButton(const QString& caption, ToolItem::Style style) {
    QAction* a = addAction(caption);
    a->setCheckable(style == ToolItem::Style::Toggle);
    items_.push_back(std::unique_ptr<ToolItem>(new ToolItem(this, style, a)));
    ToolItem* item = items_.back().get();
    connect(a, &QAction::triggered, this, [this, item] { Guarded([&] { pressed(item); }); });
    if (style == ToolItem::Style::DropDown)
        item->MenuChanged();
    return item;
}

ToolItem* Toolbar::AddSeparator() {
    QAction* a = addSeparator();
    items_.push_back(std::unique_ptr<ToolItem>(new ToolItem(this, ToolItem::Style::Separator, a)));
    return items_.back().get();
}

ToolItem* Toolbar::Item(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

ToolItem* Toolbar::Find(const QString& caption) const {
    for (const auto& i : items_)
        if (i->style_ != ToolItem::Style::Separator && i->Caption() == caption)
            return i.get();
    return nullptr;
}

void Toolbar::pressed(ToolItem* item) {
    if (Action)
        Action(*item);
}

void Toolbar::Press(ToolItem* item) {
    if (!item || !item->Enabled() || item->style_ == ToolItem::Style::Separator)
        return;
    if (item->style_ == ToolItem::Style::Toggle)
        item->SetPushed(!item->Pushed());
    pressed(item);
}

void Toolbar::Choose(ToolItem* item, const QString& captionPath) {
    if (!item || !DropDownMenuAction)
        return;
    if (const MenuItem* chosen = item->Menu().Find(captionPath))
        DropDownMenuAction(*item, *chosen);
}

}  // namespace framework
