// A window manager frames a window only after it is shown: a window placed
// before its frame was known is placed again, whole, once the frame arrives,
// and a message box the same way.

#include "framework/file_dialogs.h"
#include "framework/print_dialog.h"
#include "framework/qt_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "framework/work_area.h"
#include "platform/desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPrinter>
#include <QTimer>

#include <functional>
#include <QLabel>
#include <QMessageBox>
#include <QMoveEvent>

#include <gtest/gtest.h>

using namespace framework;

namespace {

class Framed : public ToolWindow {
public:
    Framed() : ToolWindow(QStringLiteral("Framed")) {}

protected:
    void Layout() override { SetFixedContentSize(580, 540); }
};

// A window the user can size.
class Sizable : public ToolWindow {
public:
    Sizable() : ToolWindow(QStringLiteral("Sizable")) {}

protected:
    void Layout() override {
        SetMinimumContentSize(200, 100);
        SetBounds(0, 0, 580, 540);
    }
};

// What the window system sends once the window manager has put its frame
// around the window.
void frameArrives(QWidget& w) {
    QMoveEvent e(w.pos(), w.pos());
    QApplication::sendEvent(&w, &e);
}

const QRect kScreen(0, 0, 1366, 768);
const QMargins kFrame(1, 20, 1, 5);

// The window with its frame: the window manager's, at least the one the
// test platform draws.
QRect outer(const QWidget& w) { return w.geometry().marginsAdded(FrameOf(w)); }

}  // namespace

TEST(FramePlacementTest, AWindowPlacedBeforeItsFrameWasKnownComesWholeIntoTheWorkAreaOnceFramed) {
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    screens.screens = {{kScreen, kScreen, 1.0}};
    Framed w;
    w.Construct();
    // Placed at the bottom with no frame known: its content touches the bottom.
    w.SetBounds(100, 768 - 540, 580, 540);
    w.Show();
    w.KeepInsideWorkArea();
    EXPECT_EQ(outer(w).bottom(), 767);
    EXPECT_FALSE(kScreen.contains(w.geometry().marginsAdded(kFrame)));

    screens.frame = kFrame;
    frameArrives(w);
    EXPECT_TRUE(kScreen.contains(outer(w))) << "bottom of the frame at " << outer(w).bottom();
    EXPECT_EQ(outer(w).bottom(), 767) << "moved as little as it takes";
    EXPECT_EQ(w.Left(), 100);

    // Moves with the frame it has (a drag) are the user's: it stays where put.
    w.SetBounds(100, 700, 580, 540);
    frameArrives(w);
    EXPECT_EQ(w.Top(), 700);
    WindowList::instance().Clear();
}

// The window system reports each size asked for in turn, the frame with the
// first report: a report of a size asked before the latest request is late
// and moves nothing (the report of the latest follows); a size nobody asked
// for (the user's drag), or one asked for long ago, is the window's own and
// is fitted to the work area.
TEST(FramePlacementTest, ALateReportOfAnEarlierSizeMovesNothing) {
    struct Case {
        const char* what;
        QSize reported;  // the content's size the window system reports
        qint64 after;    // ms after the requests
        bool moved;
    };
    for (const Case& c : {Case{"a late report of the size asked before", {580, 540}, 0, false},
                          Case{"the same, still in time", {580, 540}, 1500, false},
                          Case{"the same, long after", {580, 540}, 5000, true},
                          Case{"a size nobody asked for", {580, 560}, 0, true}}) {
        SCOPED_TRACE(c.what);
        platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
        ScopedSizeAskClock clock;
        screens.screens = {{kScreen, kScreen, 1.0}};
        Sizable w;
        w.Construct();
        w.SetBounds(100, 400, 580, 540);
        w.Show();
        w.SetBounds(100, 400, 580, 300);
        ASSERT_EQ(w.Top(), 400);
        clock.now += c.after;
        screens.frame = kFrame;
        const QSize chrome = w.size() - QSize(w.Width(), w.Height());
        w.windowHandle()->resize(c.reported + chrome);
        QApplication::processEvents();
        frameArrives(w);
        EXPECT_EQ(w.Top() != 400, c.moved) << "top at " << w.Top();
        // The report of the latest request: the window where it was put, or
        // where it was fitted.
        w.windowHandle()->resize(QSize(580, 300) + chrome);
        QApplication::processEvents();
        EXPECT_TRUE(kScreen.contains(outer(w))) << "bottom of the frame at " << outer(w).bottom();
        w.Close();
        WindowList::instance().Clear();
    }
}

// Under openbox the first frame of a window the program placed while hidden
// may come with a passing place: the late answer to a request made before the
// window was shown, read while the window manager was still framing it (the
// screen's corner). The window is not fitted there (a move of the program's
// to the corner would land after the report of the window's own place, and
// keep it over the main window's menus); the report of its place follows and
// it is fitted there. A place the window system gives long after the
// program's is the window's own and is fitted at once.
TEST(FramePlacementTest, APassingPlaceReportedWithTheFirstFrameMovesNothing) {
    struct Case {
        const char* what;
        qint64 after;  // ms after the placing
        bool waits;    // for the next report before it is fitted
    };
    for (const Case& c : {Case{"a passing place right after the placing", 0, true},
                          Case{"the same, still in time", 1500, true},
                          Case{"a place given long after", 5000, false}}) {
        SCOPED_TRACE(c.what);
        platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
        ScopedSizeAskClock clock;
        screens.screens = {{kScreen, kScreen, 1.0}};
        Sizable w;
        w.Construct();
        w.SetBounds(600, 300, 580, 300);
        (void)w.winId();  // its native window made before it is shown
        w.Show();
        QApplication::processEvents();
        QApplication::processEvents();  // the check of its expose
        const QPoint put = w.geometry().topLeft();
        const QPoint putFrame = w.windowHandle()->framePosition();
        clock.now += c.after;
        screens.frame = kFrame;
        w.windowHandle()->setFramePosition(QPoint(0, 0));
        QApplication::processEvents();
        EXPECT_EQ(kScreen.contains(outer(w)), !c.waits) << "frame at " << outer(w).left() << "," << outer(w).top();
        if (!c.waits) {
            EXPECT_EQ(outer(w).topLeft(), QPoint(0, 0)) << "fitted where the window system put it";
        } else {
            // The report of its own place.
            w.windowHandle()->setFramePosition(putFrame);
            QApplication::processEvents();
            EXPECT_EQ(w.geometry().topLeft(), put) << "at the place the program gave it";
            EXPECT_TRUE(kScreen.contains(outer(w)));
        }
        w.Close();
        WindowList::instance().Clear();
    }
}

// The main window is placed at the start while hidden, before any frame is
// known; the splash screen's frame is known by the time it shows. Its own
// frame, when it comes, places it again: at the right edge of a 1366 px
// screen its frame ended one pixel past it.
TEST(FramePlacementTest, AWindowPlacedWhileHiddenIsPlacedAgainWithTheFrameItGetsWhenShown) {
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    screens.screens = {{kScreen, kScreen, 1.0}};
    Framed w;
    w.Construct();
    w.SetBounds(900, 100, 580, 540);
    w.KeepInsideWorkArea();
    EXPECT_EQ(w.Left(), 1366 - 580) << "no frame known yet";
    screens.frame = kFrame;  // seen on another window meanwhile
    w.Show();
    frameArrives(w);
    EXPECT_EQ(outer(w).right(), 1365);
    EXPECT_TRUE(kScreen.contains(outer(w)));
    // Shown again after a move of its own: the user's place stays.
    w.Hide();
    w.SetBounds(700, 100, 580, 540);
    w.Show();
    frameArrives(w);
    EXPECT_EQ(w.Left(), 700);
    WindowList::instance().Clear();
}

namespace {

class MainKind : public Window {
public:
    MainKind() : Window(QStringLiteral("MainKind")) {}

protected:
    void Layout() override { SetFixedContentSize(936, 150); }
};

class DialogKind : public Dialog {
public:
    DialogKind() : Dialog(QStringLiteral("DialogKind")) {}

protected:
    void Layout() override { SetFixedContentSize(565, 579); }
};

}  // namespace

// Wherever code has put a window while it was hidden (a place kept from a
// larger screen, a cascade run on past the bottom), it lies whole inside the
// work area as it is shown, frame included: the first time and when it is
// shown again; every kind of window, with a window manager's frame and
// without, on both screen sizes.
TEST(FramePlacementTest, EveryKindOfWindowIsShownWholeInsideTheWorkArea) {
    struct Case {
        const char* what;
        QRect screen;
        QMargins frame;
    };
    const Case cases[] = {
        {"1366x768 with a frame", kScreen, kFrame},
        {"1366x768 without a window manager", kScreen, {}},
        {"1920x1080 with a frame", {0, 0, 1920, 1080}, kFrame},
        {"1920x1080 without a window manager", {0, 0, 1920, 1080}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
        screens.screens = {{c.screen, c.screen, 1.0}};
        screens.frame = c.frame;
        Framed tool;
        MainKind main;
        DialogKind dialog;
        WindowCore* windows[] = {&tool, &main, &dialog};
        for (WindowCore* w : windows) {
            w->Construct();
            QWidget& widget = *w->Self();
            SCOPED_TRACE(w->ClassName().toStdString());
            // CRI kept at y = 305 on a 768 px screen, and the right edge passed.
            w->SetBounds(c.screen.right() - 300, 305 + c.screen.height() - 768, w->Width(), w->Height());
            w->Show();
            EXPECT_TRUE(c.screen.contains(outer(widget)))
                << "frame at " << outer(widget).x() << "," << outer(widget).y() << " to " << outer(widget).right()
                << "," << outer(widget).bottom();
            w->Hide();
            w->SetBounds(-400, c.screen.bottom() - 20, w->Width(), w->Height());
            w->Show();
            EXPECT_TRUE(c.screen.contains(outer(widget))) << "shown again";
            w->Hide();
        }
        WindowList::instance().Clear();
    }
}

TEST(FramePlacementTest, AMessageBoxFramedAfterItShowsComesWholeIntoTheWorkArea) {
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    screens.screens = {{kScreen, kScreen, 1.0}};
    QWidget owner;
    owner.setGeometry(1000, 700, 300, 60);
    owner.show();
    auto box = QtPrompt::BuildMessageBox(QStringLiteral("There is no data to print!"));
    QtPrompt::Place(*box, &owner);
    KeepInsideOnceFramed(*box);
    box->show();
    EXPECT_TRUE(kScreen.contains(outer(*box)));
    EXPECT_FALSE(kScreen.contains(box->geometry().marginsAdded(kFrame))) << "the window manager's frame is larger";

    screens.frame = kFrame;
    frameArrives(*box);
    EXPECT_TRUE(kScreen.contains(outer(*box))) << "bottom of the frame at " << outer(*box).bottom();
    box->hide();
}

// A dialog placed over a window low on the screen that grows once shown (a
// file dialog sizes itself as its list fills) is placed again, its frame
// whole in the work area.
TEST(FramePlacementTest, ADialogThatGrowsOnceShownStaysWholeInTheWorkArea) {
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    screens.screens = {{kScreen, kScreen, 1.0}};
    screens.frame = kFrame;
    QWidget owner;
    owner.setGeometry(400, 520, 580, 200);
    owner.show();
    QDialog dialog(&owner);
    dialog.resize(500, 300);
    QtPrompt::PlaceDialog(dialog, &owner);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(kScreen.contains(outer(dialog)));
    dialog.resize(620, 420);
    QApplication::processEvents();
    EXPECT_TRUE(kScreen.contains(outer(dialog))) << "bottom of the frame at " << outer(dialog).bottom();
    dialog.hide();
}

// The file, page set-up and print dialogs open over the window the user
// works in, as near its centre as the screen lets them, their frame inside
// the work area; the file dialogs belong to that window.
TEST(FramePlacementTest, TheFileAndPrintDialogsOpenOverTheWindowInUse) {
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    screens.screens = {{kScreen, kScreen, 1.0}};
    screens.frame = kFrame;
    QWidget owner;
    struct Seen {
        QRect geometry;
        const QWidget* parent = nullptr;
    };
    // Runs `open`, noting the modal dialog it shows and closing it.
    auto seen = [](const std::function<void()>& open) {
        Seen s;
        QTimer::singleShot(0, [&s] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            s.geometry = dialog->geometry();
            s.parent = dialog->parentWidget();
            dialog->reject();
        });
        open();
        return s;
    };
    FileDialogs& files = FileDialogs::defaultBinding();
    auto request = [](FileRequest::Kind kind) {
        FileRequest r;
        r.kind = kind;
        r.title = QStringLiteral("Choose");
        r.types = {{QStringLiteral("text"), {QStringLiteral("txt")}}};
        return r;
    };
    QPrinter printer;
    const struct {
        const char* name;
        std::function<void()> open;
        bool owned;
    } cases[] = {
        {"open", [&] { EXPECT_EQ(files.Choose(request(FileRequest::Open)), QString()); }, true},
        {"save", [&] { EXPECT_EQ(files.Choose(request(FileRequest::Save)), QString()); }, true},
        {"folder", [&] { EXPECT_EQ(files.Choose(request(FileRequest::Folder)), QString()); }, true},
        {"page set-up", [] { EXPECT_FALSE(PageSetupDialog::defaultBinding().Run(QString())); }, false},
        {"print", [&] { EXPECT_FALSE(PrintDialog::defaultBinding().Run(printer)); }, false},
    };
    // In the middle of the screen the dialog is centred on the window; in
    // the corner it comes as near as the screen lets it.
    for (const QRect& at : {QRect(400, 250, 560, 300), QRect(1100, 660, 266, 108)}) {
        owner.setGeometry(at);
        owner.show();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (at.x() == 400 ? ", middle" : ", corner"));
            owner.activateWindow();
            QApplication::setActiveWindow(&owner);
            const Seen s = seen(c.open);
            const QRect framed = s.geometry.marginsAdded(kFrame);
            EXPECT_TRUE(kScreen.contains(framed)) << framed.x() << "," << framed.y() << " " << framed.width() << "x"
                                                  << framed.height();
            if (c.owned) {
                EXPECT_EQ(s.parent, &owner);
            }
            const QPoint centre = owner.frameGeometry().center();
            if (at.x() == 400) {
                EXPECT_LE((s.geometry.center() - centre).manhattanLength(), 2);
            } else {
                EXPECT_EQ(framed.right(), kScreen.right());
                EXPECT_EQ(framed.bottom(), kScreen.bottom());
            }
        }
    }
}

// A message naming a file of 260 bytes, one unbroken run, keeps its whole
// text inside the box and the box inside the work area: the run wraps
// where it meets the box's edge, every character of it shown.
TEST(FramePlacementTest, AMessageWithALongUnbrokenNameWrapsItInsideTheBox) {
    for (const QRect screen : {kScreen, QRect(0, 0, 800, 600)}) {
        SCOPED_TRACE(screen.width());
        platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
        screens.screens = {{screen, screen, 1.0}};
        screens.frame = kFrame;
        QWidget owner;
        owner.setGeometry(screen.adjusted(100, 100, -100, -100));
        owner.show();
        const QString name = QStringLiteral("/home/user/Documents/") + QString(235, u'x') + QStringLiteral(".txt");
        ASSERT_EQ(name.toUtf8().size(), 260);
        CautionDialog d;
        d.message = QStringLiteral("File < ") + name + QStringLiteral(" > already exists. Click 'Continue' to overwrite.");
        d.explanation = name;
        d.actionCaption = QStringLiteral("Continue");
        for (const bool caution : {false, true}) {
            const auto box = caution ? QtPrompt::BuildCaution(d)
                                     : QtPrompt::BuildMessageBox(QStringLiteral("The < ") + name +
                                                                 QStringLiteral(" > file may be opened in another program."));
            QtPrompt::PlaceBox(*box);
            box->show();
            EXPECT_LE(outer(*box).width(), screen.width());
            EXPECT_TRUE(screen.contains(outer(*box))) << outer(*box).x() << "," << outer(*box).width();
            for (auto* label : box->findChildren<QLabel*>()) {
                if (label->text().isEmpty())
                    continue;
                SCOPED_TRACE(label->objectName().toStdString());
                // The text, laid out at the label's width, fits in it.
                const QRect needs = label->fontMetrics().boundingRect(
                    label->contentsRect(), Qt::TextWordWrap | Qt::TextWrapAnywhere, label->text());
                EXPECT_LE(needs.width(), label->contentsRect().width());
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
                EXPECT_LE(label->geometry().right(), box->rect().right());
            }
            // Every character of the name is shown, and a copy of the
            // label's text (as a selection of it copies) is the message.
            const QString message = caution ? d.message
                                            : QStringLiteral("The < ") + name +
                                                  QStringLiteral(" > file may be opened in another program.");
            EXPECT_EQ(box->text().remove(QChar(0x200B)), message);
            QGuiApplication::clipboard()->setText(box->text());
            EXPECT_EQ(QGuiApplication::clipboard()->text(), message);
            box->hide();
        }
    }
}
