#include "framework/tab_panel.h"

#include "framework/exception_guard.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace framework {

TabPanel::TabPanel(QWidget* parent) : PagePanel(parent), tabs_(new QTabBar(this)) {
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setFocusPolicy(Qt::TabFocus);
    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int page) {
        if (page >= 0 && page != SelectedPanelIndex())
            Guarded([this, page] { SetSelectedPanelIndex(page); });
    });
    QObject::connect(this, &QStackedWidget::currentChanged, this, [this](int page) { follow(page); });
}

void TabPanel::SetTabs(const QStringList& captions) {
    SetPanelCount(static_cast<int>(captions.size()));
    const QSignalBlocker quiet(tabs_);
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    for (const QString& c : captions)
        tabs_->addTab(c);
    tabs_->setCurrentIndex(SelectedPanelIndex());
    tabs_->adjustSize();
    tabs_->raise();
    update();
}

QStringList TabPanel::Tabs() const {
    QStringList out;
    for (int i = 0; i < tabs_->count(); ++i)
        out << tabs_->tabText(i);
    return out;
}

int TabPanel::TabHeight() const { return tabs_->sizeHint().height(); }

void TabPanel::ClickTab(int page) { tabs_->setCurrentIndex(page); }

void TabPanel::follow(int page) {
    // The page shown is raised by the stack: the tabs stay in front of it.
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(page);
    tabs_->raise();
}

void TabPanel::resizeEvent(QResizeEvent* event) {
    PagePanel::resizeEvent(event);
    tabs_->move(4, 0);
    tabs_->resize(tabs_->sizeHint().width(), TabHeight());
}

void TabPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, TabHeight() - 1, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = tabs_->sizeHint();
    frame.tabBarRect = QRect(QPoint(4, 0), frame.tabBarSize);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &p, this);
}

}  // namespace framework
