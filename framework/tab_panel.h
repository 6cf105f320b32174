#pragma once
// A tab panel: a page panel with a row of tabs along its top edge, one tab
// per page. Choosing a tab selects its page (Change once per real change,
// as SetSelectedPanelIndex from code); the pages fill the whole panel, so
// that controls on a page are placed below the tabs at window coordinates.

#include "framework/page_panel.h"

#include <QStringList>

class QTabBar;

namespace framework {

class TabPanel : public PagePanel {
public:
    explicit TabPanel(QWidget* parent);

    // One page per caption, the pages already made kept.
    void SetTabs(const QStringList& captions);
    QStringList Tabs() const;
    // Chooses a tab as the user's click does.
    void ClickTab(int page);
    QTabBar& Bar() const { return *bar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* bar_;
};

}  // namespace framework
