// The keyboard reaches every control: in each window, Tab pressed again and
// again from the window's first stop comes round to every enabled, shown
// control that takes the focus from the keyboard.

#include "shell_fixture.h"

#include "framework/control.h"
#include "tests/support/tab_walk.h"
#include "tools/iso3664/iso_report_forms.h"

#include <QScrollArea>

namespace {

// The controls the keyboard should reach: enabled, shown and taking the
// focus from Tab (a control's inner editor counts for the control).
std::vector<framework::ControlBase*> tabStops(const framework::WindowCore& w) {
    std::vector<framework::ControlBase*> stops;
    for (framework::ControlBase* c : w.Controls()) {
        QWidget* widget = c->Widget();
        QWidget* focus = widget->focusProxy() ? widget->focusProxy() : widget;
        if (widget->isVisibleTo(w.Self()) && widget->isEnabled() && (focus->focusPolicy() & Qt::TabFocus))
            stops.push_back(c);
    }
    return stops;
}

bool reached(const framework::ControlBase& c, const std::vector<QWidget*>& visited) {
    for (QWidget* v : visited)
        if (v == c.Widget() || c.Widget()->isAncestorOf(v))
            return true;
    return false;
}

void expectEveryStopReached(framework::WindowCore& w) {
    SCOPED_TRACE(w.ClassName().toStdString());
    const std::vector<QWidget*> visited = test_support::WalkTab(*w.Self());
    QStringList missing;
    for (framework::ControlBase* c : tabStops(w))
        if (!reached(*c, visited))
            missing << c->Name() + (c->Index() == framework::ControlBase::kNoIndex ? QString()
                                                                                   : QStringLiteral("(%1)").arg(c->Index()));
    EXPECT_TRUE(missing.isEmpty()) << "Tab never reaches " << missing.join(QStringLiteral(", ")).toStdString()
                                   << " (" << visited.size() << " stops)";
}

class TabChains : public ShellTest {};

TEST_F(TabChains, TabReachesEveryControlOfEveryWindow) {
    top().ShowFront();
    settle();
    expectEveryStopReached(top());
    for (const QString& cls : app::ToolClassNames()) {
        app::ToolWindowBase& w = app::ToolByClass(cls)->instance();
        w.ShowFront();
        settle();
        expectEveryStopReached(w);
        w.Hide();
    }
    for (framework::WindowCore* form : std::initializer_list<framework::WindowCore*>{
             framework::Create<tools::ISO_FormPrint>(), framework::Create<tools::ISO_FormMonitor>()}) {
        expectEveryStopReached(*form);
        form->Close();
    }
}

}  // namespace
