// The start-up's warning about a settings file whose every key is damaged
// names each key and, one line each, what it held: as the desktop shows it
// on a small screen, the box fits the work area, frame included, its text
// scrolls to its last line and its OK button is in view and closes it.

#include "app/preferences_file.h"
#include "colour/global_variables.h"
#include "framework/paths.h"
#include "framework/qt_prompt.h"
#include "framework/user_prompt.h"
#include "framework/work_area.h"
#include "platform/desktop.h"
#include "tests/support/clicks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace GV = GlobalVariables;
using app::PreferencesFile;

// The warning a start gives for the first-run file with every key's value
// made unreadable (a control character where the writer escapes it).
QString AllKeysDamagedWarning(const QString& preferencesFolder) {
    GV::resetForTests();
    if (!PreferencesFile::loadTXT()) {
        ADD_FAILURE() << "the first run wrote no file";
        return {};
    }
    QString text = PreferencesFile::FileText();
    static const QRegularExpression keyLine(QStringLiteral("^(\\w+): \".*$"), QRegularExpression::MultilineOption);
    text.replace(keyLine, QStringLiteral("\\1: \"Zz\x01 junk\""));
    QFile file(preferencesFolder + QStringLiteral("/Zelvarin/data8.zvp"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << file.fileName().toStdString();
        return {};
    }
    file.write(text.toUtf8());
    file.close();
    GV::resetForTests();
    framework::ScopedScriptedPrompt prompt;
    PreferencesFile::loadAtStartUp();
    const QStringList texts = prompt.texts();
    return texts.size() == 1 ? texts.front() : QString();
}

class DamagedWarningFit : public ::testing::Test {
protected:
    void SetUp() override { GV::resetForTests(); }
    void TearDown() override { GV::resetForTests(); }

    QTemporaryDir tmp_;
    framework::ScopedPaths paths_{tmp_.path()};
};

TEST_F(DamagedWarningFit, TheBoxFitsASmallScreenAndItsOkButtonIsInView) {
    const QString warning = AllKeysDamagedWarning(paths_.paths().PreferencesFolder());
    ASSERT_TRUE(warning.startsWith("WARNING: Some preferences could not be read: ")) << warning.toStdString();
    const qsizetype lines = warning.count(u'\n') + 1;
    ASSERT_GT(lines, 100) << "every key on a line of its own";

    const QMargins frame(1, 24, 1, 5);
    const struct {
        QRect screen;
        QRect workArea;  // without a task bar
    } screens[] = {
        {{0, 0, 1366, 768}, {0, 0, 1366, 740}},
        {{0, 0, 1024, 600}, {0, 28, 1024, 572}},
        {{0, 0, 800, 600}, {0, 0, 800, 600}},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.screen.width()) + "x" + std::to_string(s.screen.height()));
        platform::Installed<platform::FakeScreens, platform::ScreenApi> fake;
        fake.screens = {{s.screen, s.workArea, 1.0}};
        fake.frame = frame;
        const auto box = framework::QtPrompt::BuildMessageBox(warning);
        framework::QtPrompt::PlaceBox(*box);
        box->show();
        QApplication::processEvents();
        const QRect outer = box->geometry().marginsAdded(frame);
        EXPECT_TRUE(s.workArea.contains(outer)) << "the box at " << outer.x() << "," << outer.y() << " "
                                                << outer.width() << "x" << outer.height();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        const QRect button(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(box->geometry().contains(button)) << "OK within the box";
        EXPECT_TRUE(s.workArea.contains(button)) << "OK on the screen";

        // The whole text is there, and scrolls to its last line.
        auto* pane = box->findChild<QScrollArea*>();
        ASSERT_NE(pane, nullptr) << "the text scrolls";
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(pane->widget(), label);
        EXPECT_EQ(label->text().remove(QChar(0x200B)), warning);
        QScrollBar* bar = pane->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "no line of the text cut off";
        // Tab from OK to the text; the keys scroll it.
        QApplication::setActiveWindow(box.get());
        ok->setFocus(Qt::OtherFocusReason);
        test_support::KeyToFocus(*box, Qt::Key_Tab, QStringLiteral("\t"));
        EXPECT_EQ(QApplication::focusWidget(), pane) << "Tab reaches the text";
        test_support::KeyToFocus(*box, Qt::Key_Down);
        EXPECT_GT(bar->value(), 0) << "Down scrolls";
        const int afterDown = bar->value();
        test_support::KeyToFocus(*box, Qt::Key_PageDown);
        EXPECT_GT(bar->value(), afterDown) << "Page Down scrolls";
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        EXPECT_EQ(label->mapTo(pane->viewport(), QPoint(0, label->height())).y(), pane->viewport()->height())
            << "the last line reaches the pane's foot";

        ok->setFocus(Qt::OtherFocusReason);
        test_support::Click(*ok);
        EXPECT_FALSE(box->isVisible()) << "OK closes the warning";
    }

    // A message that fits keeps its plain label.
    platform::Installed<platform::FakeScreens, platform::ScreenApi> fake;
    fake.screens = {{QRect(0, 0, 800, 600), QRect(0, 0, 800, 600), 1.0}};
    const auto box = framework::QtPrompt::BuildMessageBox(QStringLiteral("There is no data to print!"));
    framework::QtPrompt::PlaceBox(*box);
    EXPECT_EQ(box->findChild<QScrollArea*>(), nullptr);
}

}  // namespace
