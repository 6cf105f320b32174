#pragma once
// A page panel: a stack of pages of which one is on screen. Pages are
// numbered from 0 by SelectedPanelIndex; a control on a page carries the
// page's number plus one as its TabPanelIndex (0 for a control on no page).
// A control on a page shows only while its page does; its own Visible flag
// is left as it is.
//
// Selecting a page from code raises Change once, and only when the page
// really changes.

#include "framework/control.h"
#include "framework/window.h"

#include <QStackedWidget>

#include <functional>
#include <vector>

namespace framework {

class PagePanel : public QStackedWidget, public ControlBase {
public:
    explicit PagePanel(QWidget* parent);

    // Makes the panel hold `count` pages (the pages already made stay).
    void SetPanelCount(int count);
    int PanelCount() const { return static_cast<int>(pages_.size()); }
    // The page widget `page` (0-based), the parent of the controls on it.
    QWidget* Page(int page) const;

    int SelectedPanelIndex() const { return selected_; }
    // Raises Change on a real change; an index outside the pages raises
    // OutOfBoundsError.
    void SetSelectedPanelIndex(int page);

    std::function<void()> Change;

private:
    std::vector<QWidget*> pages_;
    int selected_ = 0;
};

// The page (plus one) of the page panel that holds the control, or 0.
int TabPanelIndex(const ControlBase& control);

// Creates a control of kind T on page `page` of `panel`, at window
// coordinates, and registers it with the window.
template <class T>
T* AddControlOnPage(WindowCore& window, const QString& name, int index, PagePanel& panel, int page,
                    int left, int top, int width, int height) {
    return window.AddControlOn<T>(name, index, panel.Page(page), left, top, width, height);
}

}  // namespace framework
