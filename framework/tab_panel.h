#pragma once
// A tab panel: a page panel with a row of tabs above its pages. The pages
// are numbered from 0 by SelectedPanelIndex, as a page panel's; a control on
// a page carries the page's number plus one as its TabPanelIndex. Clicking a
// tab selects its page and raises Change once; selecting a page from code
// moves the tab with it.
//
// The pages fill the whole panel (controls keep their window coordinates),
// the tabs stand over the top band of it, and a frame is drawn around the
// area below the tabs.

#include "framework/page_panel.h"

#include <QStringList>

class QTabBar;

namespace framework {

class TabPanel : public PagePanel {
public:
    explicit TabPanel(QWidget* parent);

    // One page per caption, in order.
    void SetTabs(const QStringList& captions);
    QStringList Tabs() const;
    // The height of the tab row.
    int TabHeight() const;
    // Selects page `page` as a click on its tab does.
    void ClickTab(int page);
    QTabBar& Bar() const { return *tabs_; }

protected:
    // Ctrl+Tab and Ctrl+Page Down select the next page, Ctrl+Shift+Tab and
    // Ctrl+Page Up the one before (round), from every control on the panel;
    // the focus goes to the new page's first control.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow(int page);
    QTabBar* tabs_;
};

}  // namespace framework
