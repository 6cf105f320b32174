// Return and Enter on the focused push button of every tool window and of
// the main window, the key sent to the focused widget as the user presses
// it: the button is pressed once, as Space presses it, whether Tab or the
// window's activation gave it the focus, and is drawn as the default while
// Tab has put the focus on it. Return in a box presses no button.

#include "shell_fixture.h"

#include "framework/controls.h"
#include "instruments/process_list.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tests/support/clicks.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <functional>
#include <map>
#include <vector>

using namespace platform::instrument_libs;
using Sim = SimulatedInstruments;

namespace {

// With a spectrophotometer connected, so that the measuring windows'
// Calibrate buttons are enabled.
class ToolButtonsReturn : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        sim.setProgramFolder(paths_->paths().ProgramFolder());
        sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
        GV::PrefInstrument = QStringLiteral("i1Pro / i1Pro 2 (XRGA)");
    }
    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    instruments::ScopedFakeProcesses processes;
    Sim sim{Sim::Scatter::Off};
    ScopedLibraryBackend backend{sim};
};

// The reasons of the focus a widget takes.
class FocusReasons : public QObject {
public:
    std::vector<Qt::FocusReason> in;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            in.push_back(static_cast<QFocusEvent*>(e)->reason());
        return false;
    }
};

// Every push button of `w` that the user can reach, each pressed by Return
// and by Enter where it has the focus; then a box of the window, where
// Return presses none of them. The captions of the buttons tried.
QStringList expectReturnPressesTheFocusedButton(framework::WindowCore& w) {
    SCOPED_TRACE(w.ClassName().toStdString());
    QWidget& window = *w.Self();
    std::map<framework::PushButton*, int> presses;
    std::map<framework::PushButton*, std::function<void()>> own;
    for (framework::ControlBase* c : w.Controls()) {
        auto* b = dynamic_cast<framework::PushButton*>(c);
        if (!b || !b->isVisible() || !b->isEnabled() || b->focusPolicy() == Qt::NoFocus)
            continue;
        own[b] = b->Action;
        b->Action = [&presses, b] { ++presses[b]; };
        presses[b] = 0;
    }
    const auto nameOf = [](const framework::PushButton* b) {
        return (b->Name() + (b->Index() == framework::ControlBase::kNoIndex ? QString()
                                                                            : QStringLiteral("(%1)").arg(b->Index())))
            .toStdString();
    };
    // First each button given the focus as the window's activation gives it
    // (the focus it kept while another window was active), before Tab or a
    // click has drawn any of them as the default: Return presses it alone.
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("another application's window"));
    elsewhere.show();
    FocusReasons reasons;
    for (auto& [b, count] : presses) {
        QApplication::setActiveWindow(&elsewhere);
        window.show();
        b->setFocus(Qt::OtherFocusReason);  // its window is not active: kept for its activation
        b->installEventFilter(&reasons);
        reasons.in.clear();
        QApplication::setActiveWindow(&window);
        b->removeEventFilter(&reasons);
        if (QApplication::focusWidget() != b) {
            ADD_FAILURE() << nameOf(b) << " takes no focus from its window's activation";
            continue;
        }
        EXPECT_EQ(reasons.in, std::vector<Qt::FocusReason>{Qt::ActiveWindowFocusReason}) << nameOf(b);
        const auto before = presses;
        test_support::KeyToFocus(window, Qt::Key_Return, QStringLiteral("\r"));
        for (const auto& [other, n] : presses)
            EXPECT_EQ(n, before.at(other) + (other == b ? 1 : 0))
                << "Return on " << nameOf(b) << " after the window's activation, " << nameOf(other) << " pressed";
    }
    elsewhere.hide();
    for (auto& [b, count] : presses)
        count = 0;
    for (auto& [b, count] : presses) {
        const std::string name = nameOf(b);
        test_support::ShowWithFocus(window, window);
        b->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != b) {
            ADD_FAILURE() << name << " takes no focus";
            continue;
        }
        EXPECT_TRUE(b->isDefault()) << name << " is drawn as the button Return presses";
        test_support::KeyToFocus(window, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(count, 1) << name << ": Return";
        b->setFocus(Qt::TabFocusReason);
        test_support::KeyToFocus(window, Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
        EXPECT_EQ(count, 2) << name << ": Enter";
        for (const auto& [other, n] : presses) {
            if (other != b) {
                EXPECT_EQ(n, other < b ? 2 : 0) << name << " pressed " << other->Name().toStdString();
            }
        }
    }
    // Return in an editable box belongs to the box.
    for (framework::ControlBase* c : w.Controls()) {
        auto* box = dynamic_cast<QLineEdit*>(c->Widget());
        if (!box || box->isReadOnly() || !box->isVisible() || !box->isEnabled())
            continue;
        test_support::ShowWithFocus(window, *box);
        auto before = presses;
        test_support::KeyToFocus(window, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(presses, before) << "Return in " << c->Name().toStdString() << " pressed a button";
        break;
    }
    QStringList captions;
    for (auto& [b, action] : own) {
        b->Action = action;
        captions << w.ClassName() + QLatin1Char('/') + b->text();
    }
    return captions;
}

TEST_F(ToolButtonsReturn, ReturnPressesTheFocusedButtonOfEveryToolWindow) {
    top().Show();
    ASSERT_EQ(GV::InstrumentNameInternal, QLatin1String("i1Pro2"));
    QStringList tried;
    for (const QString& cls : app::ToolClassNames()) {
        app::ToolWindowBase& w = app::ToolByClass(cls)->instance();
        w.ShowFront();
        settle();
        tried << expectReturnPressesTheFocusedButton(w);
        w.Hide();
        settle();
    }
    for (const char* b : {"ISO3664/Print report...", "ISO3664/Calibrate", "Whiteness/Calibrate", "Whiteness/Help",
                          "Density/Calibrate", "Density/Help"})
        EXPECT_TRUE(tried.contains(QLatin1String(b))) << b << " in " << tried.join(", ").toStdString();
    top().ShowFront();
    settle();
    expectReturnPressesTheFocusedButton(top());
}

}  // namespace
