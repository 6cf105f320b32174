#include "framework/tab_panel.h"

#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabBar>

namespace framework {

TabPanel::TabPanel(QWidget* parent) : PagePanel(parent), bar_(new QTabBar(this)) {
    bar_->setDrawBase(false);
    bar_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(bar_, &QTabBar::currentChanged, this, [this](int page) {
        if (page < 0 || page == SelectedPanelIndex())
            return;
        RaiseFromQt([this, page] { SetSelectedPanelIndex(page); });
    });
    // A page chosen from code moves the tab too; the shown page is raised by
    // the stack, the tabs stay above it.
    QObject::connect(this, &QStackedWidget::currentChanged, bar_, [this](int page) {
        QSignalBlocker block(bar_);
        bar_->setCurrentIndex(page);
        bar_->raise();
    });
}

void TabPanel::SetTabs(const QStringList& captions) {
    SetPanelCount(static_cast<int>(captions.size()));
    QSignalBlocker block(bar_);
    while (bar_->count() > 0)
        bar_->removeTab(0);
    for (const QString& c : captions)
        bar_->addTab(c);
    bar_->setCurrentIndex(SelectedPanelIndex());
    bar_->raise();
    bar_->adjustSize();
}

QStringList TabPanel::Tabs() const {
    QStringList tabs;
    for (int i = 0; i < bar_->count(); ++i)
        tabs << bar_->tabText(i);
    return tabs;
}

void TabPanel::ClickTab(int page) { bar_->setCurrentIndex(page); }

void TabPanel::resizeEvent(QResizeEvent* event) {
    PagePanel::resizeEvent(event);
    bar_->move(4, 2);
    bar_->raise();
}

}  // namespace framework
