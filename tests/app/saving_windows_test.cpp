// Between windows while saves run behind them: the keyboard comes back to
// the window and the control where a save began, whatever the window
// manager does as the save dialog, its question and the saving window show
// and go; a close's wait cancelled gives the focus back where it was; the
// saving windows and a failure's message stand over the window whose save
// it is; a key or a click the display reports (one that reaches no window
// of the program) ends the keyboard's hold as the user's.

#include "shell_fixture.h"

#include "app/menu_bar.h"
#include "app/menu_commands.h"
#include "app/x11_focus_cycle.h"
#include "app/x11_pointer_presses.h"

#include "framework/file_dialogs.h"
#include "framework/keyboard_home.h"
#include "framework/progress.h"
#include "framework/qt_prompt.h"
#include "framework/save_queue.h"
#include "tests/support/clicks.h"
#include "tests/support/filling_disk.h"
#include "tests/support/tab_walk.h"
#include "tools/munsell/munsell_window.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <semaphore>
#include <vector>

#if __has_include(<xcb/xinput.h>)
#include <xcb/xcb.h>
#include <xcb/xinput.h>
#endif

namespace {

// The window manager as it hands the keyboard on: as the saving window
// shows or goes, it activates `to` (the next window of its focus order).
class HandsOnAsTheSavingWindowGoes : public QObject {
public:
    explicit HandsOnAsTheSavingWindowGoes(QWidget& to) : to_(&to) { qApp->installEventFilter(this); }
    ~HandsOnAsTheSavingWindowGoes() override { qApp->removeEventFilter(this); }
    int handed = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && o->isWidgetType() &&
            o->objectName() == QLatin1String("SavingWindow") && to_) {
            ++handed;
            to_->activateWindow();
        }
        return false;
    }

private:
    QPointer<QWidget> to_;
};

// A window manager that keeps its own focus order (the windows as they were
// activated, the newest first) and, as each window of the program closes,
// hands the keyboard to the next window of that order, a moment later (the
// display's events come after the program's own). It skips the closing
// window's own owners, which it still takes to have a modal child.
class FocusOrderWindowManager : public QObject {
public:
    FocusOrderWindowManager() { qApp->installEventFilter(this); }
    ~FocusOrderWindowManager() override { qApp->removeEventFilter(this); }
    // The windows it gave the keyboard to, in order.
    std::vector<QPointer<QWidget>> handedTo;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen) || w->windowType() == Qt::Popup ||
            w->windowType() == Qt::ToolTip)
            return false;
        if (e->type() == QEvent::WindowActivate) {
            std::erase(order_, QPointer<QWidget>(w));
            order_.insert(order_.begin(), w);
        } else if (e->type() == QEvent::Hide) {
            std::vector<QPointer<QWidget>> skipped;
            for (QWidget* owner = w; owner; owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr)
                skipped.emplace_back(owner);
            QTimer::singleShot(0, this, [this, skipped] {
                for (const QPointer<QWidget>& next : order_)
                    if (next && next->isVisible() && std::find(skipped.begin(), skipped.end(), next) == skipped.end()) {
                        handedTo.push_back(next);
                        next->activateWindow();
                        return;
                    }
            });
        }
        return false;
    }

private:
    std::vector<QPointer<QWidget>> order_;
};

// The user at the real dialogs: as each shows, `answer` acts in it (keys
// sent to it, a button clicked), once the event loop runs its own.
class AnswersEachDialog : public QObject {
public:
    explicit AnswersEachDialog(std::function<void(QDialog&)> answer) : answer_(std::move(answer)) {
        qApp->installEventFilter(this);
    }
    ~AnswersEachDialog() override { qApp->removeEventFilter(this); }
    QStringList seen;  // the dialogs answered: their texts or titles

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* dialog = qobject_cast<QDialog*>(o);
        if (e->type() != QEvent::Show || !dialog || dialog->testAttribute(Qt::WA_DontShowOnScreen))
            return false;
        QTimer::singleShot(0, dialog, [this, dialog] {
            if (!dialog->isVisible() || dialog->testAttribute(Qt::WA_DontShowOnScreen))
                return;
            const auto* box = qobject_cast<QMessageBox*>(dialog);
            seen << (box ? box->text() : dialog->windowTitle());
            answer_(*dialog);
        });
        return false;
    }

private:
    std::function<void(QDialog&)> answer_;
};

class SavingWindowsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The menus' shortcuts, from every window.
        app::menu::MenuHandlers::instance().Clear();
        App::_NewAppInstanceMenuBar();
        App::_ApplicationAddMenuHandlers();
        createPreferencesFile();
        held_.emplace(disk_);  // the preferences file is whole first
        top().Show();
        density().ShowFront();
        munsell().ShowFront();
        settle();
    }
    static tools::Munsell& munsell() { return dynamic_cast<tools::Munsell&>(tool("Munsell")); }
    static app::ToolWindowBase& density() { return tool("Density"); }
    static app::ToolWindowBase& whiteness() { return tool("Whiteness"); }
    static framework::PushButton& exportButton() {
        return *munsell().findChild<framework::PushButton*>(QStringLiteral("Export"));
    }
    static void settleTwice() {
        settle();
        settle();
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Munsell's "Save to file..." to a new name: once its dialog has closed,
    // the keyboard is held in Munsell.
    void saveFromMunsellToANewName() {
        dialogs_.answers.push_back(path("m3.txt"));
        test_support::Click(exportButton());
        settleTwice();
        ASSERT_TRUE(framework::KeyboardHome::Holding());
    }
    static QByteArray onDisk(const QString& p) {
        QFile f(p);  // as it is now: no wait for the saves
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The user brings a window in front with a click into it: the window
    // manager activates it, then the press arrives.
    static void bringInFront(QWidget* window) {
        window->activateWindow();
        settle();
        test_support::Click(*window, QPoint(4, 4));
        settleTwice();
    }
    // The active window and the focused control, as the user's next key finds them.
    static void expectKeyboardIn(const QWidget* window, const QWidget* control, const char* when) {
        EXPECT_EQ(QApplication::activeWindow(), window) << when;
        EXPECT_EQ(QApplication::focusWidget(), control) << when;
    }

    // Density's picture, whose encoder waits for letGo_ and then fails,
    // then Munsell's report by its "Save to file...".
    void queueDensityThenMunsell(std::function<void(const framework::WriteFailure&)> failed) {
        framework::QueuedSave picture;
        picture.path = path("d.png");
        picture.owner = density().Self();
        picture.bytes = [this](framework::WriteFailure* failure) {
            letGo_.acquire();
            failure->reason = QStringLiteral("the encoder failed");
            return QByteArray();
        };
        picture.failed = std::move(failed);
        framework::SaveQueue::Post(std::move(picture));
        dialogs_.answers.push_back(path("m3.txt"));
        test_support::Click(exportButton());
        settleTwice();
    }

    // Munsell's "Save to file..." to a new name, `whileOpen` done in its
    // dialog: once it has closed, the window manager's hand-over to Density
    // is undone, and the keyboard is back where the save began.
    void expectTheHoldAfterADialogWith(std::function<void()> whileOpen) {
        dialogs_.answers.push_back(path("m3.txt"));
        dialogs_.whileOpen = [whileOpen = std::move(whileOpen)](const framework::FileRequest&) { whileOpen(); };
        test_support::Click(exportButton());
        settleTwice();
        ASSERT_TRUE(framework::KeyboardHome::Holding());
        density().Self()->activateWindow();  // the window manager's hand-over
        settleTwice();
        expectKeyboardIn(munsell().Self(), &exportButton(), "after the hand-over");
        disk_.Release();
    }

    // Let go once more at the end, so that a test stopped before its own
    // release leaves no encoder waiting for the fixture's FinishAll.
    void TearDown() override {
        letGo_.release();
        ShellTest::TearDown();
    }

    std::counting_semaphore<2> letGo_{0};
    framework::ScopedScriptedFileDialogs dialogs_;
    framework::ScopedProgressClock clock_;
    test_support::HeldSync disk_;
    std::optional<platform::ScopedSeam<framework::FileWriteSeam>> held_;
};

// "Save to file..." in Munsell (in front of Density), the name of a file
// that exists, "Yes" to replace it: as the question and the dialog close
// the window manager activates the main window, and again as the saving
// window shows and goes. Each time the keyboard comes back to Munsell's
// "Save to file...", where the save began; the user's next Return presses
// it there, not a button of the main window.
TEST_F(SavingWindowsTest, AReplaceAnsweredYesLeavesTheKeyboardWhereTheSaveBegan) {
    const QString file = path("m3.txt");
    QFile(file).open(QIODevice::WriteOnly);
    dialogs_.answers.push_back(file);
    QWidget* const munsellWindow = munsell().Self();
    QWidget* const mainWindow = top().Self();
    dialogs_.whileOpen = [&](const framework::FileRequest&) {
        // The dialog and its replace question over Munsell, closed by "Yes":
        // the window manager gives the keyboard to the main window.
        QDialog dialog(munsellWindow);
        dialog.show();
        dialog.activateWindow();
        settle();
        QMessageBox question(QMessageBox::Warning, "Save", "m3.txt already exists.", QMessageBox::Yes | QMessageBox::No,
                             &dialog);
        question.show();
        question.activateWindow();
        settle();
        question.hide();
        dialog.hide();
        mainWindow->activateWindow();
    };
    test_support::Click(exportButton());
    settleTwice();
    EXPECT_EQ(framework::SaveQueue::Pending(munsellWindow), 1);
    expectKeyboardIn(munsellWindow, &exportButton(), "after the dialog closed");

    HandsOnAsTheSavingWindowGoes windowManager(*mainWindow);
    ASSERT_TRUE(disk_.WaitUntilReached()) << "no save reached its sync";
    clock_.now = framework::ProgressRun::kShowAfter;
    framework::SaveQueue::Tick();
    ASSERT_NE(framework::SaveQueue::SavingWindow(), nullptr);
    settleTwice();
    expectKeyboardIn(munsellWindow, &exportButton(), "after the saving window showed");

    // Long after the dialog: the saving window's going holds the keyboard again.
    clock_.now = 6000;
    disk_.Release();
    framework::SaveQueue::FinishAll();
    EXPECT_EQ(framework::SaveQueue::SavingWindow(), nullptr);
    settleTwice();
    EXPECT_EQ(windowManager.handed, 2);
    expectKeyboardIn(munsellWindow, &exportButton(), "after the saving window went");
    EXPECT_TRUE(onDisk(file).startsWith("Munsell Conversion Report"));
}

// While the dialog is open, the window's own focus moves to another of its
// controls (as the window manager or a window coming back may move it): when
// the dialog has closed, the keyboard is back on "Save to file...", the
// control the save was asked from, not on the one the focus moved to.
TEST_F(SavingWindowsTest, TheFocusComesBackToTheControlTheDialogWasAskedFrom) {
    dialogs_.answers.push_back(path("m3.txt"));
    QWidget* const munsellWindow = munsell().Self();
    QWidget* moved = nullptr;
    for (QWidget* stop : test_support::WalkTab(*munsellWindow))
        if (stop != &exportButton() && !moved)
            moved = stop;
    ASSERT_NE(moved, nullptr);
    dialogs_.whileOpen = [&](const framework::FileRequest&) {
        moved->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(munsellWindow->focusWidget(), moved);
    };
    test_support::Click(exportButton());
    settleTwice();
    expectKeyboardIn(munsellWindow, &exportButton(), "after the dialog closed");
    disk_.Release();
}

// Right after the dialog the user clicks into Density: the window manager
// activates it before the click arrives, and that activation is the
// user's, so the keyboard stays in Density.
TEST_F(SavingWindowsTest, AClickIntoAnotherWindowRightAfterTheDialogIsTheUsers) {
    dialogs_.answers.push_back(path("m3.txt"));
    test_support::Click(exportButton());
    settleTwice();
    ASSERT_TRUE(framework::KeyboardHome::Holding());
    QWidget* const densityWindow = density().Self();
    bringInFront(densityWindow);
    EXPECT_FALSE(framework::KeyboardHome::Holding());
    EXPECT_EQ(QApplication::activeWindow(), densityWindow);
    disk_.Release();
}

// Right after each kind of dialog has closed, the user clicks Density's
// title bar, a frame the window manager draws: the display reports the
// press, then the window manager activates Density. The click is the user's
// choice, seen as a key is: Density keeps the keyboard, the hold does not
// take it back, and a late hand-over of the window manager after it is
// Density's to keep as well (nothing is held any more).
TEST_F(SavingWindowsTest, AClickOnAnotherWindowsTitleBarRightAfterADialogIsTheUsers) {
    struct Case {
        const char* dialog;
        std::function<void()> ask;
    };
    const std::vector<Case> cases{
        {"the save dialog, cancelled",
         [this] {
             dialogs_.answers.push_back(QString());
             test_support::Click(exportButton());
         }},
        {"a message",
         [] {
             framework::MsgBox(QStringLiteral("A message."));
         }},
        {"a question",
         [this] {
             prompt_.answer(framework::PromptButton::Cancel);
             framework::CautionDialog ask;  // the Exit's question, answered Cancel
             ask.message = QStringLiteral("Do you really want to close the program?");
             ask.explanation = QStringLiteral("Tool data will not be saved automatically!");
             ask.actionCaption = QStringLiteral("Exit");
             ask.cancelCaption = framework::StandardCancelCaption();
             framework::ShowCaution(ask);
         }},
        // Last: its save waits on the disk, and the saving window would show.
        {"the save dialog, a name typed",
         [this] {
             dialogs_.answers.push_back(path("m3.txt"));
             test_support::Click(exportButton());
         }},
    };
    QWidget* const munsellWindow = munsell().Self();
    QWidget* const densityWindow = density().Self();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        bringInFront(munsellWindow);
        exportButton().setFocus(Qt::OtherFocusReason);
        c.ask();
        settleTwice();
        ASSERT_TRUE(framework::KeyboardHome::Holding());
        expectKeyboardIn(munsellWindow, &exportButton(), "after the dialog closed");

        framework::KeyboardHome::PointerPressed();  // the display: a press on Density's frame
        densityWindow->activateWindow();            // the window manager's answer to it
        settleTwice();
        EXPECT_FALSE(framework::KeyboardHome::Holding());
        EXPECT_EQ(QApplication::activeWindow(), densityWindow);
        densityWindow->activateWindow();  // the window manager once more, late
        settleTwice();
        EXPECT_EQ(QApplication::activeWindow(), densityWindow);
        clock_.now += 2 * framework::KeyboardHome::kSettleMs;
    }
    disk_.Release();
}

// A press the display reports while a dialog is open is the dialog's (its
// own buttons): once it has closed, the keyboard's hold stands.
TEST_F(SavingWindowsTest, APressInsideTheDialogLeavesTheHoldAfterIt) {
    expectTheHoldAfterADialogWith([] { framework::KeyboardHome::PointerPressed(); });
}

// Whiteness in front of Density, "Save image...", Return ("2X scale"), the
// name of a file that exists, Return, "Yes" to replace it: the real
// question, file dialog and replace question, and a window manager that
// hands the keyboard to the next window of its focus order (Density) as
// each of them closes. Once the last has closed the keyboard is back on
// Whiteness's "Save image...", the toolbar takes Whiteness for the window
// in front, and Ctrl+Shift+D brings Density in front instead of hiding it.
TEST_F(SavingWindowsTest, AChainOfDialogsGivesTheKeyboardBackWhereTheFirstBegan) {
    const QString file = path("w.png");
    QFile(file).open(QIODevice::WriteOnly);
    FocusOrderWindowManager windowManager;
    whiteness().ShowFront();
    settle();
    for (QWidget* w : {munsell().Self(), density().Self(), whiteness().Self()}) {
        w->activateWindow();
        settleTwice();
    }
    QWidget* const whitenessWindow = whiteness().Self();
    auto* saveImage = whitenessWindow->findChild<framework::PushButton*>(QStringLiteral("SaveImage"));
    ASSERT_NE(saveImage, nullptr);
    ASSERT_EQ(QApplication::activeWindow(), whitenessWindow);

    framework::QtPrompt boxes;
    const platform::ScopedSeam<framework::UserPrompt> realBoxes(boxes);
    const platform::ScopedSeam<framework::FileDialogs> realDialogs(framework::FileDialogs::defaultBinding());
    std::vector<QPointer<QWidget>> parents;
    AnswersEachDialog user([&](QDialog& d) {
        parents.emplace_back(d.parentWidget() ? d.parentWidget()->window() : nullptr);
        if (auto* files = qobject_cast<QFileDialog*>(&d)) {
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // The path typed over what the field holds, key by key.
            QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
            QApplication::sendEvent(name, &all);
            for (const QChar ch : file) {
                QKeyEvent typed(QEvent::KeyPress, int(ch.toUpper().unicode()), Qt::NoModifier, QString(ch));
                QApplication::sendEvent(name, &typed);
            }
            ASSERT_EQ(name->text(), file);
            QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(name, &ret);
        } else if (auto* box = qobject_cast<QMessageBox*>(&d); box && box->text().contains("already exists")) {
            // The replace question, answered by its "Yes".
            auto* yes = box->findChild<QPushButton*>(QStringLiteral("action"));
            ASSERT_NE(yes, nullptr);
            test_support::Click(*yes);
        } else {
            QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(&d, &ret);  // the question's default: "2X scale"
        }
    });
    test_support::Click(*saveImage);
    for (int i = 0; i < 4; ++i)
        settleTwice();
    ASSERT_EQ(user.seen.size(), 3) << user.seen.join("|");
    EXPECT_EQ(user.seen[0], "Select the image scale (larger scale = larger image).");
    EXPECT_TRUE(user.seen[2].contains("already exists")) << user.seen[2];
    EXPECT_EQ(parents[0], whitenessWindow) << "the question opens over Whiteness";
    EXPECT_EQ(parents[1], whitenessWindow) << "so does the file dialog that follows it";
    ASSERT_FALSE(windowManager.handedTo.empty());
    EXPECT_EQ(windowManager.handedTo.back(), density().Self()) << "the window manager gave Density the keyboard";
    expectKeyboardIn(whitenessWindow, saveImage, "after the replace question and the dialog closed");
    EXPECT_EQ(pushed(), QStringList{"Whiteness"}) << "the toolbar knows which window is in front";

    test_support::ChordToFocus(*whitenessWindow, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    settleTwice();
    EXPECT_TRUE(density().Self()->isVisible()) << "Ctrl+Shift+D hid Density, taken for the window in front";
    EXPECT_EQ(QApplication::activeWindow(), density().Self());
    disk_.Release();
    framework::SaveQueue::FinishAll();
    EXPECT_TRUE(onDisk(file).startsWith("\x89PNG")) << "the file was replaced";
}

// Within the second after a save's dialog the user's key is theirs:
// Alt+Tab (the window manager's key: the program sees only the Alt) goes
// to Density, and Density keeps the keyboard.
TEST_F(SavingWindowsTest, AltTabRightAfterTheDialogGoesWhereTheUserChose) {
    QWidget* const densityWindow = density().Self();
    ASSERT_NO_FATAL_FAILURE(saveFromMunsellToANewName());
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &alt);
    densityWindow->activateWindow();  // the window manager's Alt+Tab
    settleTwice();
    EXPECT_EQ(QApplication::activeWindow(), densityWindow) << "Alt+Tab was undone";
    disk_.Release();
}

// Ctrl+Shift+G right after a save's dialog opens Graph for the first time;
// the saving window shows before Graph's activation has come, and the
// window manager hands the keyboard back to Munsell as it does: Graph is in
// front with the keyboard all the same.
TEST_F(SavingWindowsTest, AWindowOpenedByAKeyRightAfterTheDialogComesInFront) {
    QWidget* const munsellWindow = munsell().Self();
    ASSERT_NO_FATAL_FAILURE(saveFromMunsellToANewName());
    ASSERT_EQ(existing("Graph"), nullptr);
    ASSERT_TRUE(disk_.WaitUntilReached()) << "no save reached its sync";
    test_support::ChordToFocus(*munsellWindow, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NE(existing("Graph"), nullptr);
    QWidget* const graphWindow = tool("Graph").Self();
    HandsOnAsTheSavingWindowGoes windowManager(*munsellWindow);
    clock_.now = framework::ProgressRun::kShowAfter;
    framework::SaveQueue::Tick();  // before Graph's activation has come
    settleTwice();
    EXPECT_GE(windowManager.handed, 1);
    EXPECT_EQ(QApplication::activeWindow(), graphWindow) << "Graph was sent behind Munsell";
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, graphWindow);
    disk_.Release();
    framework::SaveQueue::FinishAll();
}

// Alt+F4 in Munsell while its save syncs: the close waits on the screen
// ("Please wait...", the file named), Escape stops the wait, the window
// stays, and the focus is back in the box the user typed in, not on Close,
// where a Return would close the window.
TEST_F(SavingWindowsTest, EscapeInACloseWaitGivesTheFocusBackWhereItWas) {
    dialogs_.answers.push_back(path("m3.txt"));
    test_support::Click(exportButton());
    ASSERT_TRUE(disk_.WaitUntilReached()) << "no save reached its sync";
    framework::TextField& box = munsell().RGBbox(1);
    test_support::Click(box);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), &box);

    QString shownWhile;
    clock_.perRead = 20;
    clock_.onRead = [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* wait = dynamic_cast<framework::ProgressWindow*>(t); wait && wait->isVisible() && shownWhile.isEmpty()) {
                shownWhile = wait->ProgressWhat().Text();
                test_support::KeyToFocus(*wait, Qt::Key_Escape);
            }
    };
    munsell().Self()->close();  // Alt+F4: the window manager's close
    clock_.onRead = nullptr;
    settleTwice();
    EXPECT_EQ(shownWhile, "Saving < m3.txt >");
    EXPECT_TRUE(munsell().Self()->isVisible()) << "Cancel keeps the window";
    expectKeyboardIn(munsell().Self(), &box, "after the wait was cancelled");
    disk_.Release();
    framework::SaveQueue::FinishAll();
    EXPECT_TRUE(onDisk(path("m3.txt")).startsWith("Munsell Conversion Report")) << "the save went on";
}

// Density's picture is being saved, its saving window over Density, when
// the user saves Munsell's report: Munsell's own window says at once that
// its file waits, while the user stays in Munsell. Both stay on the screen
// whichever window the user brings in front (each is stacked with its own
// window); Density's failure opens over Density and its window goes, and
// Munsell's, the same window, says its file is being written until it is
// whole.
TEST_F(SavingWindowsTest, EachSavesWindowShowsOverItsOwnWindowWhileItRuns) {
    QWidget* const densityWindow = density().Self();
    QWidget* const munsellWindow = munsell().Self();
    const auto line = [](const QWidget* saving) { return saving->findChild<QLabel*>("SavingWhat")->text(); };
    const auto expectOver = [](const QWidget* saving, QWidget* window) {
        EXPECT_EQ(saving->parentWidget(), window);
        EXPECT_TRUE(saving->isVisible());
        EXPECT_TRUE(window->frameGeometry().contains(saving->geometry().center()));
    };
    framework::QueuedSave picture;
    picture.path = path("d.png");
    picture.owner = density().Self();
    picture.bytes = [this](framework::WriteFailure* failure) {
        letGo_.acquire();
        failure->reason = QStringLiteral("the encoder failed");
        return QByteArray();
    };
    picture.failed = [](const framework::WriteFailure& failure) { framework::MsgBox("d.png: " + failure.reason); };
    framework::SaveQueue::Post(std::move(picture));
    clock_.now = framework::ProgressRun::kShowAfter;
    framework::SaveQueue::Tick();
    const QPointer<QWidget> densitys = framework::SaveQueue::SavingWindowOver(densityWindow);
    ASSERT_NE(densitys, nullptr) << "Munsell is in front: Density's saving window shows all the same";
    EXPECT_EQ(framework::SaveQueue::SavingWindow(), densitys.data());
    EXPECT_EQ(line(densitys), "Saving < d.png >");
    expectOver(densitys, densityWindow);
    EXPECT_EQ(framework::SaveQueue::SavingWindowOver(munsellWindow), nullptr);

    clock_.now += 3000;
    dialogs_.answers.push_back(path("m3.txt"));
    test_support::Click(exportButton());
    const QPointer<QWidget> munsells = framework::SaveQueue::SavingWindowOver(munsellWindow);
    ASSERT_NE(munsells, nullptr) << "Munsell's save waits and says nothing";
    EXPECT_EQ(line(munsells), "Waiting to save < m3.txt >");
    expectOver(munsells, munsellWindow);
    settleTwice();
    expectKeyboardIn(munsellWindow, &exportButton(), "after Munsell's save dialog");

    bringInFront(densityWindow);
    bringInFront(munsellWindow);
    framework::SaveQueue::Tick();
    EXPECT_EQ(framework::SaveQueue::SavingWindowOver(densityWindow), densitys.data()) << "Density's went as the user went";
    EXPECT_EQ(framework::SaveQueue::SavingWindowOver(munsellWindow), munsells.data());
    expectOver(densitys, densityWindow);

    letGo_.release();
    ASSERT_TRUE(disk_.WaitUntilReached()) << "Munsell's save did not reach its sync";
    framework::SaveQueue::Tick();
    ASSERT_EQ(prompt_.texts(), QStringList{"d.png: the encoder failed"});
    EXPECT_EQ(prompt_.shown.back().over, densityWindow) << "the failure opens over the window whose save it was";
    EXPECT_TRUE(densitys.isNull()) << "Density's save has ended";
    EXPECT_EQ(framework::SaveQueue::SavingWindowOver(munsellWindow), munsells.data()) << "Munsell's left the screen";
    EXPECT_EQ(framework::SaveQueue::SavingWindow(), munsells.data());
    EXPECT_EQ(line(munsells), "Saving < m3.txt >");
    disk_.Release();
    framework::SaveQueue::FinishAll();
    EXPECT_TRUE(munsells.isNull());
    EXPECT_EQ(framework::SaveQueue::SavingWindow(), nullptr);
}

// Density's save, then Munsell's, while the user is in another program (no
// window of Tessara active), and Munsell's handed over before Density's
// has shown: both windows show at Density's moment, Munsell's waiting,
// and once Density's save has ended Munsell's names its file.
TEST_F(SavingWindowsTest, SavesHandedOverTogetherShowTogether) {
    QWidget* const densityWindow = density().Self();
    QWidget* const munsellWindow = munsell().Self();
    queueDensityThenMunsell({});
    ASSERT_EQ(framework::SaveQueue::Pending(), 2);
    EXPECT_EQ(framework::SaveQueue::SavingWindowOver(munsellWindow), nullptr) << "shown before a save lasted";

    QApplication::setActiveWindow(nullptr);  // the user is in another program
    clock_.now = framework::ProgressRun::kShowAfter;
    framework::SaveQueue::Tick();
    QWidget* const densitys = framework::SaveQueue::SavingWindowOver(densityWindow);
    const QPointer<QWidget> munsells = framework::SaveQueue::SavingWindowOver(munsellWindow);
    ASSERT_NE(densitys, nullptr);
    ASSERT_NE(munsells, nullptr);
    EXPECT_EQ(densitys->findChild<QLabel*>("SavingWhat")->text(), "Saving < d.png >");
    EXPECT_EQ(munsells->findChild<QLabel*>("SavingWhat")->text(), "Waiting to save < m3.txt >");

    letGo_.release();
    ASSERT_TRUE(disk_.WaitUntilReached()) << "Munsell's save did not reach its sync";
    framework::SaveQueue::Tick();
    ASSERT_EQ(framework::SaveQueue::Pending(), 1) << "Density's save has ended";
    EXPECT_EQ(framework::SaveQueue::SavingWindowOver(densityWindow), nullptr);
    EXPECT_EQ(framework::SaveQueue::SavingWindow(), munsells.data());
    EXPECT_EQ(munsells->findChild<QLabel*>("SavingWhat")->text(), "Saving < m3.txt >");
    disk_.Release();
    framework::SaveQueue::FinishAll();
    EXPECT_TRUE(munsells.isNull());
}

// Of every window and control shown while two saves are under way, the
// saving windows alone are kept out of the window manager's Alt+Tab cycle:
// not the tool windows, nor the main window, nor the saving windows' line
// and bar.
TEST_F(SavingWindowsTest, TheSavingWindowsAloneStayOutOfTheFocusCycle) {
    queueDensityThenMunsell({});
    clock_.now = framework::ProgressRun::kShowAfter;
    framework::SaveQueue::Tick();
    const std::vector<QWidget*> saving{framework::SaveQueue::SavingWindowOver(density().Self()),
                                       framework::SaveQueue::SavingWindowOver(munsell().Self())};
    ASSERT_NE(saving[0], nullptr);
    ASSERT_NE(saving[1], nullptr);
    int windows = 0, inside = 0;
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->isVisible())
            continue;
        const bool isSaving = std::find(saving.begin(), saving.end(), w) != saving.end();
        windows += w->isWindow() && !isSaving;
        inside += !w->isWindow() && std::find(saving.begin(), saving.end(), w->window()) != saving.end();
        EXPECT_EQ(app::StaysOutOfFocusCycle(*w), isSaving)
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    EXPECT_GE(windows, 3) << "the main window, Density and Munsell";
    EXPECT_GE(inside, 2) << "the saving windows' line and bar";

    letGo_.release();
    ASSERT_TRUE(disk_.WaitUntilReached()) << "Munsell's save did not reach its sync";
    disk_.Release();
    framework::SaveQueue::FinishAll();
}

// Two saves of Munsell's under way: its first file, being written, then its
// report waiting behind it. Munsell's one saving window says the first is
// being written, never that it waits; once that save has ended it names the
// report, now being written.
TEST_F(SavingWindowsTest, AWindowWithTwoSavesSaysTheFirstIsBeingWritten) {
    QWidget* const munsellWindow = munsell().Self();
    const auto lines = [] {
        QStringList texts;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("SavingWindow") && w->isVisible())
                texts << w->findChild<QLabel*>("SavingWhat")->text();
        return texts.join(u'|').toStdString();
    };
    framework::QueuedSave first;
    first.path = path("m1.txt");
    first.owner = munsellWindow;
    bool firstEnded = false;
    first.bytes = [this](framework::WriteFailure* failure) {
        letGo_.acquire();
        failure->reason = QStringLiteral("the data failed");
        return QByteArray();
    };
    first.failed = [&firstEnded](const framework::WriteFailure&) { firstEnded = true; };
    framework::SaveQueue::Post(std::move(first));
    dialogs_.answers.push_back(path("m3.txt"));
    test_support::Click(exportButton());
    settleTwice();
    ASSERT_EQ(framework::SaveQueue::Pending(), 2);

    clock_.now = framework::ProgressRun::kShowAfter;
    framework::SaveQueue::Tick();
    const QPointer<QWidget> munsells = framework::SaveQueue::SavingWindowOver(munsellWindow);
    ASSERT_NE(munsells, nullptr);
    EXPECT_EQ(munsells->findChild<QLabel*>("SavingWhat")->text().toStdString(), "Saving < m1.txt >");
    EXPECT_EQ(lines(), "Saving < m1.txt >") << "one saving window, of the file being written";

    letGo_.release();
    ASSERT_TRUE(disk_.WaitUntilReached()) << "Munsell's report did not reach its sync";
    framework::SaveQueue::Tick();
    EXPECT_TRUE(firstEnded);
    ASSERT_EQ(framework::SaveQueue::Pending(), 1);
    EXPECT_EQ(framework::SaveQueue::SavingWindowOver(munsellWindow), munsells.data());
    EXPECT_EQ(lines(), "Saving < m3.txt >");
    disk_.Release();
    framework::SaveQueue::FinishAll();
    EXPECT_TRUE(munsells.isNull());
}

#if __has_include(<xcb/xinput.h>)

// The XInput extension's major opcode on the display the events come from.
constexpr std::uint8_t kInput = 131;
constexpr std::uint32_t kTab = 23, kAlt = 64, kReturn = 36;  // a PC keyboard's key codes

// A raw event of XInput 2 as the display sends it to the program: a key
// (XCB_INPUT_RAW_KEY_PRESS, _RELEASE) or a pointer button
// (XCB_INPUT_RAW_BUTTON_PRESS); the layouts of the two are the same.
xcb_input_raw_key_press_event_t rawEvent(std::uint16_t type, std::uint32_t detail, std::uint32_t flags = 0,
                                         std::uint8_t extension = kInput) {
    xcb_input_raw_key_press_event_t e{};
    e.response_type = XCB_GE_GENERIC;
    e.extension = extension;
    e.length = 0;
    e.event_type = type;
    e.deviceid = 3;  // the master keyboard or pointer
    e.sourceid = 10;
    e.detail = detail;
    e.flags = flags;
    return e;
}

// Hands an event of the display to the program's native event filters, as
// the toolkit does with each event it reads; true when one of them took it.
bool fromTheDisplay(void* event) {
    qintptr result = 0;
    return QAbstractEventDispatcher::instance()->filterNativeEvent(QByteArrayLiteral("xcb_generic_event_t"), event,
                                                                    &result);
}

// Under X the display reports the user's presses to the program
// (app::X11PointerPresses), also those that reach no window of it.
class DisplayPressesTest : public SavingWindowsTest {
protected:
    void SetUp() override {
        SavingWindowsTest::SetUp();
        if (!presses_.Watching())
            GTEST_SKIP() << "built without XCB's input library";
    }
    app::X11PointerPresses presses_{kInput};
};

// Right after a message has closed over Munsell, the display reports an
// event, and the window manager activates Density: a button's press or a
// key the user pressed (one the window manager took, or any other) is the
// user's choice, Density keeps the keyboard; a wheel's step, a key's
// auto-repeat, a key's release and the events the filter does not own
// are not, and Density's activation is undone. The filter takes the raw
// presses it was given for itself and leaves every other event to the
// toolkit.
TEST_F(DisplayPressesTest, ThePressesTheDisplayReportsEndTheHold) {
    struct Case {
        const char* event;
        std::function<bool()> send;
        bool taken;
        bool endsTheHold;
    };
    const auto raw = [](std::uint16_t type, std::uint32_t detail, std::uint32_t flags = 0,
                        std::uint8_t extension = kInput) {
        return [=] {
            auto e = rawEvent(type, detail, flags, extension);
            return fromTheDisplay(&e);
        };
    };
    const std::vector<Case> cases{
        {"the left button on a title bar", raw(XCB_INPUT_RAW_BUTTON_PRESS, 1), true, true},
        {"the right button", raw(XCB_INPUT_RAW_BUTTON_PRESS, 3), true, true},
        {"a wheel's step", raw(XCB_INPUT_RAW_BUTTON_PRESS, 5), true, false},
        {"Tab of Alt+Tab", raw(XCB_INPUT_RAW_KEY_PRESS, kTab), true, true},
        {"Alt", raw(XCB_INPUT_RAW_KEY_PRESS, kAlt), true, true},
        {"a held Return's repeat",
         raw(XCB_INPUT_RAW_KEY_PRESS, kReturn, XCB_INPUT_KEY_EVENT_FLAGS_KEY_REPEAT), true, false},
        {"a key's release", raw(XCB_INPUT_RAW_KEY_RELEASE, kTab), false, false},
        {"another extension's event", raw(XCB_INPUT_RAW_KEY_PRESS, kTab, 0, kInput + 1), false, false},
        {"a key pressed in a window of the program's",
         [] {
             xcb_key_press_event_t e{};
             e.response_type = XCB_KEY_PRESS;
             e.detail = kTab;
             return fromTheDisplay(&e);
         },
         false, false},
    };
    QWidget* const munsellWindow = munsell().Self();
    QWidget* const densityWindow = density().Self();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        bringInFront(munsellWindow);
        framework::MsgBox(QStringLiteral("A message."));
        settleTwice();
        ASSERT_TRUE(framework::KeyboardHome::Holding());
        EXPECT_EQ(c.send(), c.taken);
        densityWindow->activateWindow();  // the window manager
        settleTwice();
        EXPECT_EQ(framework::KeyboardHome::Holding(), !c.endsTheHold);
        EXPECT_EQ(QApplication::activeWindow(), c.endsTheHold ? densityWindow : munsellWindow);
        clock_.now += 2 * framework::KeyboardHome::kSettleMs;
    }
    disk_.Release();
}

// The Return that answers the save dialog and a click in it come while it
// is open: they are the dialog's, and the hold after it stands against the
// window manager's hand-over.
TEST_F(DisplayPressesTest, TheKeyAndTheClickThatAnswerTheDialogLeaveTheHoldAfterIt) {
    expectTheHoldAfterADialogWith([] {
        auto click = rawEvent(XCB_INPUT_RAW_BUTTON_PRESS, 1);
        auto ret = rawEvent(XCB_INPUT_RAW_KEY_PRESS, kReturn);
        EXPECT_TRUE(fromTheDisplay(&click));
        EXPECT_TRUE(fromTheDisplay(&ret));
    });
}

// Munsell's "Save to file...", a name, Return; the save syncs and its
// saving window shows. Then Alt+Tab, which the window manager takes: no
// event of it reaches a window of the program, only the display's report
// of the keys. The window manager activates Density, which keeps the
// keyboard, also as the saving window goes and the window manager hands
// the keyboard back to Munsell.
TEST_F(DisplayPressesTest, AltTabTheWindowManagerTakesDuringASaveGoesWhereTheUserChose) {
    QWidget* const munsellWindow = munsell().Self();
    QWidget* const densityWindow = density().Self();
    ASSERT_NO_FATAL_FAILURE(saveFromMunsellToANewName());
    ASSERT_TRUE(disk_.WaitUntilReached()) << "no save reached its sync";
    HandsOnAsTheSavingWindowGoes windowManager(*munsellWindow);
    clock_.now = framework::ProgressRun::kShowAfter;
    framework::SaveQueue::Tick();
    ASSERT_NE(framework::SaveQueue::SavingWindow(), nullptr);
    settleTwice();
    ASSERT_TRUE(framework::KeyboardHome::Holding());

    clock_.now = 300;
    for (const std::uint32_t key : {kAlt, kTab}) {
        auto e = rawEvent(XCB_INPUT_RAW_KEY_PRESS, key);
        fromTheDisplay(&e);
    }
    densityWindow->activateWindow();  // the window manager's answer to Alt+Tab
    settleTwice();
    EXPECT_EQ(QApplication::activeWindow(), densityWindow) << "Alt+Tab was undone";

    clock_.now = 800;
    disk_.Release();
    framework::SaveQueue::FinishAll();
    EXPECT_EQ(framework::SaveQueue::SavingWindow(), nullptr);
    settleTwice();
    EXPECT_EQ(windowManager.handed, 2);
    EXPECT_EQ(QApplication::activeWindow(), densityWindow) << "the saving window's going took the keyboard back";
}

#endif

}  // namespace
