// Every window walked by the Tab key alone, sent to the widget that has the
// focus, from the window's first stop round to it again: each stop shows that
// it has the focus (its picture differs from the one it shows once the focus
// has moved on), a read-only result comes with its whole text selected (for
// Ctrl+C), no stop is an arrow of a spin box, and
// every viewer and dialog opens over the window it was opened from. Where
// each stop comes in its window is pinned by tests/app/reading_order_test.cpp.

#include "shell_fixture.h"

#include "framework/control.h"
#include "framework/instance.h"
#include "tests/support/program_dialogs.h"
#include "tests/support/tab_walk.h"
#include "tests/support/key_text.h"

#include <QAbstractButton>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <set>

namespace {

struct Stop {
    QString control;
    QImage focused, unfocused;
    bool marked = false;  // its picture with the focus differs from the one without
    bool resultUnselected = false;  // a read-only result reached without its whole text selected
    bool arrowOfSpinBox = false;
};

// The picture of the control a focused widget belongs to (a pop-up's
// editor, a list's viewport stand for their control).
QImage pictureOf(const framework::WindowCore* w, QWidget* focus) {
    QWidget* shown = nullptr;
    for (QWidget* at = focus; w && at && at != w->Self() && !shown; at = at->parentWidget())
        for (const framework::ControlBase* c : w->Controls())
            if (c->Widget() == at)
                shown = at;
    if (!shown)
        shown = focus;
    QApplication::processEvents();
    return shown->grab().toImage();
}

// Tab from the window itself until the focus comes back to a stop it has
// visited: each stop, and whether it showed the focus.
std::vector<Stop> walk(QWidget& window, const framework::WindowCore* w) {
    const auto controlOf = [&](const QWidget* focus) {
        return w ? test_support::ControlOf(*w, focus) : test_support::WidgetOf(focus);
    };
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    window.setFocus();
    QApplication::processEvents();
    std::vector<Stop> stops;
    std::set<QWidget*> seen;
    QWidget* at = nullptr;
    QImage focused;
    for (int i = 0; i < 400; ++i) {
        QWidget* from = QApplication::focusWidget();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, test_support::PlatformText(Qt::Key_Tab));
        QApplication::sendEvent(from ? from : &window, &tab);
        QWidget* now = QApplication::focusWidget();
        if (at && now == at) {
            // The window's only stop: Tab keeps the focus on it, so it is
            // seen without the focus as it stands before the first Tab.
            at->clearFocus();
            stops.back().unfocused = pictureOf(w, at);
            stops.back().focused = focused;
            stops.back().marked = stops.back().unfocused != focused;
            break;
        }
        if (at && now != at) {
            stops.back().unfocused = pictureOf(w, at);
            stops.back().focused = focused;
            stops.back().marked = stops.back().unfocused != focused;
        }
        if (!now || !seen.insert(now).second)
            break;
        Stop s;
        s.control = controlOf(now);
        auto* edit = qobject_cast<QLineEdit*>(now);
        s.resultUnselected = edit && edit->isReadOnly() && edit->selectedText() != edit->text();
        s.arrowOfSpinBox = qobject_cast<QAbstractButton*>(now) &&
                           dynamic_cast<framework::UpDownArrows*>(now->parentWidget()) != nullptr;
        stops.push_back(s);
        at = now;
        focused = pictureOf(w, now);
    }
    return stops;
}

void expectEveryStopShown(QWidget& window, const framework::WindowCore* w, const QString& name) {
    SCOPED_TRACE(name.toStdString());
    const std::vector<Stop> stops = walk(window, w);
    EXPECT_GE(stops.size(), 1u);
    QStringList unmarked, unselected, arrows;
    // TESSARA_GRAB_DIR keeps the two pictures of each stop that shows no focus.
    const QString grabs = qEnvironmentVariable("TESSARA_GRAB_DIR");
    for (const Stop& s : stops) {
        if (!s.marked) {
            unmarked << s.control;
            if (!grabs.isEmpty()) {
                const QString base = QStringLiteral("%1/focus-%2-%3").arg(grabs, name, s.control);
                s.focused.save(base + QStringLiteral("-with.png"));
                s.unfocused.save(base + QStringLiteral("-without.png"));
            }
        }
        if (s.resultUnselected)
            unselected << s.control;
        if (s.arrowOfSpinBox)
            arrows << s.control;
    }
    EXPECT_TRUE(unmarked.isEmpty()) << "no focus shown on " << unmarked.join(", ").toStdString();
    EXPECT_TRUE(unselected.isEmpty()) << "results reached with their text unselected: "
                                      << unselected.join(", ").toStdString();
    EXPECT_TRUE(arrows.isEmpty()) << "arrow buttons as stops: " << arrows.join(", ").toStdString();
}

void expectEveryStopShown(framework::WindowCore& w) { expectEveryStopShown(*w.Self(), &w, w.ClassName()); }

class KeyboardWalk : public ShellTest {};

}  // namespace

TEST_F(KeyboardWalk, EveryStopOfEveryToolWindowShowsTheFocus) {
    top().ShowFront();
    settle();
    expectEveryStopShown(top());
    for (const QString& cls : app::ToolClassNames()) {
        app::ToolWindowBase& w = app::ToolByClass(cls)->instance();
        w.ShowFront();
        settle();
        expectEveryStopShown(w);
        w.Hide();
    }
}

TEST_F(KeyboardWalk, TheDialogsShowTheFocusAndOpenOverTheirWindow) {
    app::ToolWindowBase& cri = tool("CRI");
    cri.SetBounds(700, 300, cri.Width(), cri.Height());
    cri.ShowFront();
    settle();
    const QPoint over = QRect(cri.Left(), cri.Top(), cri.Width(), cri.ShownContentHeight()).center();
    for (const test_support::ProgramDialog& dialog : test_support::ProgramDialogs()) {
        if (!dialog.walkedBy(test_support::DialogWalk::FocusShown))
            continue;
        SCOPED_TRACE(dialog.name.toStdString());
        test_support::OpenedDialog opened = test_support::Open(dialog, framework::Creation::AsDesigned);
        QWidget& window = opened.window();
        // One made hidden is shown as its modal showing would.
        if (opened.core)
            opened.core->Show();
        else
            window.show();
        settle();
        if (dialog.walkedBy(test_support::DialogWalk::OpensOver) && dialog.name != QLatin1String("Options") &&
            dialog.name != QLatin1String("SpaceDefine")) {
            // Opened over the window in front (the Preferences have their own place).
            const QRect shown = opened.core ? QRect(opened.core->Left(), opened.core->Top(), opened.core->Width(),
                                                    opened.core->ShownContentHeight())
                                            : window.geometry();
            const QPoint centre = shown.center();
            EXPECT_LE((centre - over).manhattanLength(), 2)
                << centre.x() << "," << centre.y() << " over " << over.x() << "," << over.y() << " " << shown.x()
                << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        }
        expectEveryStopShown(window, opened.core, dialog.name);
        if (opened.core)
            opened.core->Close();
        else
            window.close();
        settle();
        cri.ShowFront();
        settle();
    }
}
