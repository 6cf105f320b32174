// Return and Escape in every dialog of the program, from every control the
// keyboard reaches in it: the focus put in each control as Tab puts it, the
// key sent to the widget that has the focus. Return presses the push button
// that has the focus, else the dialog's default button (a multi-line text
// keeps it for its lines); Escape presses its cancel button, or closes the
// dialog as its close box does.

#include "shell_fixture.h"

#include "framework/controls.h"
#include "tests/support/clicks.h"
#include "tests/support/program_dialogs.h"
#include "tests/support/tab_walk.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <functional>
#include <map>

namespace {

// Counts the dialog's close requests and keeps it open.
class CloseCounter : public QObject {
public:
    int closes = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Close)
            return false;
        ++closes;
        e->ignore();
        return true;
    }
};

struct Pressed {
    int defaults = 0;
    int cancels = 0;
};

// The default and cancel buttons of `w` only count their presses.
bool RecordButtons(framework::WindowCore& w, Pressed& p) {
    bool hasDefault = false;
    for (framework::ControlBase* c : w.Controls()) {
        auto* b = dynamic_cast<framework::PushButton*>(c);
        if (!b)
            continue;
        if (b->IsDefault()) {
            b->Action = [&p] { ++p.defaults; };
            hasDefault = hasDefault || (b->isVisible() && b->isEnabled());
        } else if (b->IsCancel()) {
            b->Action = [&p] { ++p.cancels; };
        }
    }
    return hasDefault;
}

bool HasShownCancel(const framework::WindowCore& w) {
    for (framework::ControlBase* c : w.Controls())
        if (auto* b = dynamic_cast<framework::PushButton*>(c); b && b->IsCancel() && b->isVisible() && b->isEnabled())
            return true;
    return false;
}

void ExpectKeysActOnTheDialog(const QString& name, framework::WindowCore& w) {
    SCOPED_TRACE(name.toStdString());
    QWidget& window = *w.Self();
    Pressed pressed;
    CloseCounter closes;
    window.installEventFilter(&closes);
    const std::vector<QWidget*> stops = test_support::WalkTab(window);
    ASSERT_FALSE(stops.empty());
    // The buttons as the shown dialog has them.
    const bool hasDefault = RecordButtons(w, pressed);
    const bool hasCancel = HasShownCancel(w);
    for (QWidget* stop : stops) {
        const QString control = test_support::ControlOf(w, stop);
        SCOPED_TRACE(control.toStdString());
        const bool lines = qobject_cast<QPlainTextEdit*>(stop) || qobject_cast<QTextEdit*>(stop);
        stop->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), stop);
        auto* button = dynamic_cast<framework::PushButton*>(stop);
        if (button && !button->IsDefault()) {
            // A focused push button is the one Return presses, and the one
            // drawn as the default meanwhile.
            EXPECT_TRUE(button->isDefault()) << "the focused button is drawn as the default";
            for (framework::ControlBase* c : w.Controls()) {
                if (auto* b = dynamic_cast<framework::PushButton*>(c); b && b->IsDefault()) {
                    EXPECT_FALSE(b->isDefault()) << "the default button is drawn plain meanwhile";
                }
            }
            int presses = 0;
            const std::function<void()> own = button->Action;
            button->Action = [&presses] { ++presses; };
            const Pressed before = pressed;
            test_support::KeyToFocus(window, Qt::Key_Return, QStringLiteral("\r"));
            button->Action = own;
            EXPECT_EQ(presses, 1) << "Return pressed the focused button";
            EXPECT_EQ(pressed.defaults, before.defaults) << "Return on a focused button left the default alone";
        } else if (hasDefault && !lines) {
            const int before = pressed.defaults;
            test_support::KeyToFocus(window, Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_EQ(pressed.defaults, before + 1) << "Return pressed the default button";
        }
        stop->setFocus(Qt::TabFocusReason);
        const int cancelsBefore = pressed.cancels, closesBefore = closes.closes;
        test_support::KeyToFocus(window, Qt::Key_Escape);
        if (hasCancel)
            EXPECT_EQ(pressed.cancels, cancelsBefore + 1) << "Escape pressed the cancel button";
        else
            EXPECT_EQ(closes.closes, closesBefore + 1) << "Escape closed the dialog as its close box does";
    }
    // Once no push button has the focus, the default one is drawn so again.
    if (hasDefault && !stops.empty()) {
        for (QWidget* stop : stops)
            if (!dynamic_cast<framework::PushButton*>(stop)) {
                stop->setFocus(Qt::TabFocusReason);
                for (framework::ControlBase* c : w.Controls()) {
                    if (auto* b = dynamic_cast<framework::PushButton*>(c)) {
                        EXPECT_EQ(b->isDefault(), b->IsDefault()) << test_support::ControlOf(w, b).toStdString();
                    }
                }
                break;
            }
    }
    window.removeEventFilter(&closes);
    w.Close();
    QApplication::processEvents();
}

// A dialog of Qt's widgets, from every stop: Escape closes it without
// accepting it (a message box's escape button pressed); in a message box,
// Return presses the button that has the focus, else the box's default.
void ExpectKeysActOnTheQtDialog(const test_support::ProgramDialog& entry, QDialog& dialog) {
    SCOPED_TRACE(entry.name.toStdString());
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    const std::vector<QWidget*> stops = test_support::WalkTab(dialog);
    ASSERT_FALSE(stops.empty());
    std::map<QAbstractButton*, int> clicks;
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        QObject::connect(b, &QAbstractButton::clicked, &dialog, [&clicks, b] { ++clicks[b]; });
    std::vector<int> results;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&results](int r) { results.push_back(r); });
    const auto again = [&](QWidget* stop) {
        // A key that ended the dialog: shown again for the next key.
        if (!dialog.isVisible())
            test_support::WalkTab(dialog);
        stop->setFocus(Qt::TabFocusReason);
        return QApplication::focusWidget() == stop;
    };
    for (QWidget* stop : stops) {
        SCOPED_TRACE(test_support::WidgetOf(stop).toStdString());
        ASSERT_TRUE(again(stop));
        // The file, page set-up and print dialogs keep Return for Qt.
        auto* button = qobject_cast<QPushButton*>(stop);
        QAbstractButton* expected = button ? button : box ? box->defaultButton() : nullptr;
        if (box && expected) {
            const auto before = clicks;
            test_support::KeyToFocus(dialog, Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_EQ(clicks[expected], before.count(expected) ? before.at(expected) + 1 : 1)
                << "Return pressed " << expected->text().toStdString();
            for (const auto& [b, n] : clicks)
                if (b != expected) {
                    EXPECT_EQ(n, before.count(b) ? before.at(b) : 0) << "Return pressed " << b->text().toStdString();
                }
        }
        ASSERT_TRUE(again(stop));
        const size_t ended = results.size();
        const auto before = clicks;
        test_support::KeyToFocus(dialog, Qt::Key_Escape);
        ASSERT_EQ(results.size(), ended + 1) << "Escape closed the dialog";
        if (QAbstractButton* escape = box ? box->escapeButton() : nullptr) {
            EXPECT_EQ(clicks[escape], before.count(escape) ? before.at(escape) + 1 : 1)
                << "Escape pressed " << escape->text().toStdString();
        } else if (!box) {
            EXPECT_EQ(results.back(), QDialog::Rejected) << "Escape accepted the dialog";
        }
    }
    dialog.hide();
}

class DialogKeysWalk : public ShellTest {};

TEST_F(DialogKeysWalk, ReturnAndEscapeActOnEveryDialogFromEveryControl) {
    for (const test_support::ProgramDialog& d : test_support::ProgramDialogs()) {
        if (!d.walkedBy(test_support::DialogWalk::ReturnEscape))
            continue;
        try {
            test_support::OpenedDialog opened = test_support::Open(d, framework::Creation::AsDesigned);
            if (opened.core)
                ExpectKeysActOnTheDialog(d.name, *opened.core);
            else
                ExpectKeysActOnTheQtDialog(d, *opened.qt);
        } catch (const std::exception& e) {
            ADD_FAILURE() << d.name.toStdString() << ": " << e.what();
        }
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
    }
}

}  // namespace
