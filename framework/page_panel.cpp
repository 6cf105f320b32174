/*
 * Keeps a stack of pages, shows the selected one, and tells for a control which page it sits on.
 * SetPanelCount must make the pages before Page or SetSelectedPanelIndex can be used, as both
 * throw for an index outside them.
 */
#include "framework/page_panel.h"

#include "framework/exception_guard.h"

namespace framework {

PagePanel::PagePanel(QWidget* parent) : QStackedWidget(parent), ControlBase(this) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
}

void PagePanel::SetPanelCount(int count) {
    // Only adds: a count below the present one removes nothing.
    while (PanelCount() < count) {
        auto* page = new QWidget(this);
        page->setObjectName(objectName() + QStringLiteral("/page") + QString::number(PanelCount()));
        pages_.push_back(page);
        addWidget(page);
    }
    if (selected_ >= PanelCount())
        selected_ = 0;
    if (!pages_.empty())
        setCurrentIndex(selected_);
}

QWidget* PagePanel::Page(int page) const {
    if (page < 0 || page >= PanelCount())
        throw OutOfBoundsError(QStringLiteral("There is no page %1 of %2.").arg(page).arg(Name()));
    return pages_[static_cast<size_t>(page)];
}

void PagePanel::SetSelectedPanelIndex(int page) {
    if (page < 0 || page >= PanelCount())
        throw OutOfBoundsError(QStringLiteral("There is no page %1 of %2.").arg(page).arg(Name()));
    if (page == selected_)
        return;
    // Set before Change is raised, so a handler that asks for the index gets the new page.
    selected_ = page;
    setCurrentIndex(page);
    RaiseFromCode(Change);
}

int TabPanelIndex(const ControlBase& control) {
    // Climbs until a parent is a panel; w is then the page itself. A control nested in Page(2)
    // gives 3, and with panels inside panels the innermost counts.
    for (const QWidget* w = control.Widget(); w && w->parentWidget(); w = w->parentWidget()) {
        if (auto* panel = dynamic_cast<const PagePanel*>(w->parentWidget())) {
            for (int p = 0; p < panel->PanelCount(); ++p)
                if (panel->Page(p) == w)
                    return p + 1;
        }
    }
    return 0;
}

}  // namespace framework
