#include "framework/tab_panel.h"

#include "framework/exception_guard.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace framework {

namespace {

// Selects the page `step` pages on (round) and moves the focus, left on a
// page no longer shown, to the new page's first control in the Tab chain
// (the tabs where the page has none).
void turnPage(TabPanel& panel, int step) {
    const int count = panel.Bar().count();
    if (count < 2 || !panel.isEnabled())
        return;
    const int page = (panel.SelectedPanelIndex() + step + count) % count;
    Guarded([&panel, page] { panel.SetSelectedPanelIndex(page); });
    QWidget* shown = panel.Page(panel.SelectedPanelIndex());
    QWidget* to = &panel.Bar();
    QWidget* top = panel.window();
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain()) {
        if (shown->isAncestorOf(w) && w->isVisibleTo(top) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            to = w;
            break;
        }
    }
    to->setFocus(Qt::TabFocusReason);
}

// The step of a page-turning key, 0 for any other key.
int pageStep(const QKeyEvent& e) {
    const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier))
        return 0;
    const int key = e.key();
    if ((key == Qt::Key_Tab && !(mods & Qt::ShiftModifier)) || key == Qt::Key_PageDown)
        return 1;
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (mods & Qt::ShiftModifier)) || key == Qt::Key_PageUp)
        return -1;
    return 0;
}

}  // namespace

TabPanel::TabPanel(QWidget* parent) : PagePanel(parent), tabs_(new QTabBar(this)) {
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setFocusPolicy(Qt::TabFocus);
    QObject::connect(tabs_, &QTabBar::currentChanged, this, [this](int page) {
        if (page >= 0 && page != SelectedPanelIndex())
            Guarded([this, page] { SetSelectedPanelIndex(page); });
    });
    QObject::connect(this, &QStackedWidget::currentChanged, this, [this](int page) { follow(page); });
    // The page keys reach the panel before the control that has the focus
    // (a pop-up takes Page Up and Page Down, Ctrl held or not).
    const std::pair<QKeyCombination, int> keys[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const auto& [combination, step] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(combination), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this, [this, step = step] { turnPage(*this, step); });
    }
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


void TabPanel::keyPressEvent(QKeyEvent* event) {
    const int step = pageStep(*event);
    if (step == 0) {
        PagePanel::keyPressEvent(event);
        return;
    }
    turnPage(*this, step);
    event->accept();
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
