// Help as the user asks for it, on every road: the toolbar's Help, Help >
// Tessara Help, F1 in the main window, in every tool window and in every
// dialog shown modally, and the tool windows' Help buttons. When the manual
// is there but the desktop cannot open it (no opener, no viewer, a viewer
// that fails), every road says so, naming the file, its folder and what
// opens it; nothing is said when it opens.

#include "shell_fixture.h"

#include "app/menu_bar.h"
#include "app/menu_commands.h"
#include "framework/controls.h"
#include "framework/system_opener.h"
#include "tests/support/clicks.h"
#include "tests/support/program_dialogs.h"
#include "tests/support/tab_walk.h"
#include "tools/cri/cri_window.h"
#include "tools/metamerism/mi_window.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <functional>

namespace {

const char* const kNoOpener =
    "The desktop's opener xdg-open was not found in the folders of the PATH (/usr/local/bin, /usr/bin, /bin) (the "
    "Debian package xdg-utils brings it).";

class HelpRoads : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        app::menu::MenuHandlers::instance().Clear();
        App::_NewAppInstanceMenuBar();
        App::_ApplicationAddMenuHandlers();
        program_ = framework::Paths::get().ProgramFolder();
        ASSERT_TRUE(QDir().mkpath(program_));
        QFile pdf(QDir(program_).filePath(QStringLiteral("Tessara_Help.pdf")));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
        opener_.result = false;
        opener_.reason = QString::fromLatin1(kNoOpener);
    }

    // The road taken once: the manual asked for once, and one message that
    // names the file, its folder, the opener and the reason.
    void expectToldOnce(const QString& road, const std::function<void()>& take) {
        SCOPED_TRACE(road.toStdString());
        const qsizetype asked = opener_.requests.size(), told = prompt_.texts().size();
        take();
        settle();
        ASSERT_EQ(opener_.requests.size(), asked + 1) << "the manual was not asked for";
        EXPECT_EQ(opener_.requests.last(), QStringLiteral("file:") + QDir(program_).filePath("Tessara_Help.pdf"));
        ASSERT_EQ(prompt_.texts().size(), told + 1) << "Help stayed silent";
        const QString text = prompt_.texts().last();
        EXPECT_TRUE(text.startsWith(QLatin1String("The Tessara Help cannot be opened!"))) << text;
        for (const QString& part : {QStringLiteral("\"Tessara_Help.pdf\""), QStringLiteral("\"%1\"").arg(program_),
                                    QStringLiteral("xdg-open"), QStringLiteral("PDF viewer"), QString::fromLatin1(kNoOpener)})
            EXPECT_TRUE(text.contains(part)) << part << " is not in: " << text;
    }

    static void f1() { ASSERT_TRUE(test_support::KeyToFocus(Qt::Key_F1)); }
    // The window shown and active, the focus on its first Tab stop.
    static void focusFirstStop(QWidget& window) {
        const std::vector<QWidget*> stops = test_support::WalkTab(window);
        ASSERT_FALSE(stops.empty());
        stops.front()->setFocus(Qt::TabFocusReason);
    }

    QString program_;
    framework::ScopedRecordingOpener opener_;
};

TEST_F(HelpRoads, EveryRoadSaysWhyTheManualDoesNotOpen) {
    top().ShowFront();
    settle();
    expectToldOnce(QStringLiteral("toolbar Help"), [] { bar().Press(bar().ToolButtonHelp); });
    expectToldOnce(QStringLiteral("Help > Tessara Help"), [] {
        app::MenuBar1::Instance().Choose(*app::MenuBar1::Instance().Find(QStringLiteral("HelpHelp")));
    });
    expectToldOnce(QStringLiteral("F1 in the main window"), [] {
        focusFirstStop(*top().Self());
        f1();
    });
    for (const QString& cls : app::ToolClassNames()) {
        app::ToolWindowBase& w = tool(cls.toLatin1().constData());
        w.ShowFront();
        settle();
        expectToldOnce(QStringLiteral("F1 in ") + cls, [&w] {
            focusFirstStop(*w.Self());
            f1();
        });
        if (auto* help = dynamic_cast<framework::PushButton*>(w.FindControl(QStringLiteral("Help"))))
            expectToldOnce(QStringLiteral("Help button of ") + cls, [help] { test_support::Click(*help->Widget()); });
        w.Hide();
    }
}

// The opener that starts and fails a moment later (xdg-open finding no
// viewer): the message comes then, once; an opener that succeeds is quiet.
TEST_F(HelpRoads, AFailureThatComesLaterIsToldThenAndSuccessIsQuiet) {
    opener_.result = true;
    tools::CRI& cri = dynamic_cast<tools::CRI&>(tool("CRI"));
    cri.ShowFront();
    settle();
    focusFirstStop(*cri.Self());
    f1();
    ASSERT_EQ(opener_.pending.size(), 1u);
    EXPECT_TRUE(prompt_.texts().isEmpty()) << "nothing is said before the opener has ended";
    opener_.pending[0](QStringLiteral("The desktop's opener xdg-open found no application for this kind of file."));
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].contains(QLatin1String("found no application"))) << prompt_.texts()[0];
    EXPECT_TRUE(prompt_.texts()[0].contains(program_)) << prompt_.texts()[0];
    f1();
    EXPECT_EQ(opener_.pending.size(), 2u);
    EXPECT_EQ(prompt_.texts().size(), 1) << "an opener that opened the manual is not reported";
}

// F1 in every dialog of the program, shown modally as the program shows it,
// from its first Tab stop: the manual is asked for and the failure told,
// while the other shortcuts still wait for the dialog to be answered.
TEST_F(HelpRoads, F1WorksInEveryDialog) {
    using framework::Create;
    using framework::Instance;
    top().ShowFront();
    settle();
    for (const test_support::ProgramDialog& dialog : test_support::ProgramDialogs()) {
        if (!dialog.walkedBy(test_support::DialogWalk::HelpKey))
            continue;
        const QString& name = dialog.name;
        if (dialog.build) {
            // Shown modal, as its run shows it.
            const std::unique_ptr<QDialog> d = dialog.build();
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            settle();
            ASSERT_EQ(QApplication::activeModalWidget(), d.get()) << name;
            focusFirstStop(*d);
            expectToldOnce(QStringLiteral("F1 in ") + name, [] { f1(); });
            const int windows = framework::WindowList::instance().WindowCount();
            test_support::KeyToFocus(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(framework::WindowList::instance().WindowCount(), windows) << name;
            d->hide();
            settle();
            continue;
        }
        framework::WindowCore& d = dialog.open(framework::Creation::AsDesigned);
        bool stepRan = false;
        modal_.steps.push_back([&](framework::WindowCore& shown) {
            stepRan = true;
            focusFirstStop(*shown.Self());
            expectToldOnce(QStringLiteral("F1 in ") + name, [] { f1(); });
            // A command of the main window's menus does not run over a modal dialog.
            if (QApplication::activeModalWidget() == shown.Self()) {
                const int windows = framework::WindowList::instance().WindowCount();
                test_support::KeyToFocus(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
                EXPECT_EQ(framework::WindowList::instance().WindowCount(), windows) << name;
            }
        });
        QPointer<QWidget> alive(d.Self());
        d.ShowModal();
        EXPECT_TRUE(stepRan) << name;
        if (alive)
            d.Close();
        settle();
        framework::InstanceTable::DestroyAll();
        settle();
    }
}

}  // namespace
