/*
 * Exercises the window kit from construction to deletion with small window classes that log or
 * count the steps the kit calls on them. A test gets a window either from Instance, which hands
 * back the same object until it closes, or from Create, which makes a separate one, and then
 * compares the log, the window list and the window's own state. Deletion after a close is
 * deferred, so tests that check it deliver the deferred deletes themselves and watch a QPointer go
 * null. The fixture empties the shared log and list around each test, because both outlive a
 * single test.
 */
#include "harness.h"

#include "framework/instance.h"
#include "framework/toolbar.h"
#include "framework/user_prompt.h"
#include "platform/desktop.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace framework;

namespace {

// Shared by the steps of Traced and emptied in SetUp(), so a test can compare the whole list and
// thereby also prove that no step ran twice.
QStringList g_log;

// Logs every construction step; its open step calls back into the accessor.
class Traced : public ToolWindow {
public:
    Traced() : ToolWindow(QStringLiteral("Traced")) {}
    Traced* seenDuringOpen = nullptr;

protected:
    void Layout() override {
        g_log << "Layout";
        SetTitle("Traced");
    }
    void CreateControls() override {
        g_log << "CreateControls";
        // The labels are added A then B, but their Open handlers are set B then A. The expected
        // log has A_Open first, which shows that controls open in the order they were added and
        // not in the order their handlers were assigned.
        auto* a = AddControl<Label>("A", nullptr, 0, 0, 10, 10);
        auto* b = AddControl<Label>("B", nullptr, 0, 20, 10, 10);
        b->Open = [] { g_log << "B_Open"; };
        a->Open = [] { g_log << "A_Open"; };
    }
    void Event_Open() override {
        g_log << "Event_Open";
        // The accessor is called while its own first call is still building this window. It has to
        // hand back the window under construction; building another one here would enter this step
        // again without end.
        seenDuringOpen = &Instance<Traced>();
    }
};

// Throws from its open step while fail is set, and counts its live objects so that a test can see
// whether the half-opened window was deleted.
class Failing : public ToolWindow {
public:
    Failing() : ToolWindow(QStringLiteral("Failing")) { ++alive; }
    ~Failing() override { --alive; }
    // Static, because the count is read after the object is gone. Both statics keep their values
    // between tests, so a test sets fail before relying on it.
    static inline int alive = 0;
    static inline bool fail = true;

protected:
    void Event_Open() override {
        if (fail)
            throw ProgramError("open failed", 9);
    }
};

// The main window kind: menu bar, toolbar, fixed content.
class Main : public Window {
public:
    Main() : Window(QStringLiteral("TopWindow")) {}
    bool refuseClose = false;
    int closes = 0;

protected:
    void Layout() override {
        menuBar()->addMenu("&File");
        addToolBar("Tools")->addAction("CRI");
        SetTitle("Zelvarin Tessara");
        SetFixedContentSize(936, 64);
        SetTitleBarButtons(true, true, false);
    }
    void CreateControls() override { AddControl<Separator>("Separator1", nullptr, 0, 0, 936, 4); }
    // True refuses the close: the window stays shown and Event_Close() is not run.
    bool Event_CancelClose(bool) override { return refuseClose; }
    void Event_Close() override { ++closes; }
};

// A dialog with a default and a cancel button. Both record their press, but just Cancel closes the
// box, so a test that pushes OK still has an open dialog afterwards.
class Box : public Dialog {
public:
    Box() : Dialog(QStringLiteral("Box")) {}
    PushButton* ok = nullptr;
    PushButton* cancel = nullptr;
    QStringList pressed;

protected:
    void Layout() override { SetTitle("Box"); }
    void CreateControls() override {
        ok = AddControl<PushButton>("OK", nullptr, 10, 10, 60, 20);
        ok->SetCaption("OK");
        ok->SetDefault(true);
        ok->Action = [this] { pressed << "OK"; };
        cancel = AddControl<PushButton>("Cancel", nullptr, 80, 10, 60, 20);
        cancel->SetCancel(true);
        cancel->Action = [this] {
            pressed << "Cancel";
            Close();
        };
    }
};

class WindowTest : public ::testing::Test {
protected:
    // Tests count list entries and compare the complete log, so anything left over from an earlier
    // test would break them.
    void SetUp() override {
        g_log.clear();
        WindowList::instance().Clear();
    }
    void TearDown() override {
        // A test that expects Instance to build a window, and checks the steps of that build,
        // needs the windows of earlier tests gone first.
        InstanceTable::DestroyAll();
        WindowList::instance().Clear();
    }
};

}  // namespace

TEST_F(WindowTest, ConstructionRunsInOrderAndTheOpenStepSeesTheSameWindow) {
    Traced& w = Instance<Traced>();
    // Controls open after all of them exist and before the window's own open step, so Event_Open()
    // may rely on opened controls.
    EXPECT_EQ(g_log, QStringList({"Layout", "CreateControls", "A_Open", "B_Open", "Event_Open"}));
    EXPECT_EQ(w.seenDuringOpen, &w);
    EXPECT_EQ(&Instance<Traced>(), &w);
    // The accessor has been called three times by now, once from inside Event_Open(), and the log
    // still holds the five entries of one construction.
    EXPECT_EQ(g_log.size(), 5);  // never built twice
    EXPECT_EQ(WindowList::instance().WindowClass(0), "Traced");
}

TEST_F(WindowTest, AControlAsksTheWindowThatHoldsItThroughItsHost) {
    Traced& w = Instance<Traced>();
    ControlBase* a = w.FindControl("A");
    ASSERT_NE(a, nullptr);
    ControlHost* host = a->Window();
    EXPECT_EQ(host, static_cast<ControlHost*>(&w));
    EXPECT_EQ(host->Content(), w.Content());
    EXPECT_EQ(WindowCore::Of(a->Widget()), &w);
    // A control in a widget of no window of the kit's has no host, nor one
    // moved out of its window; moved into another window it asks that one.
    Label loose(nullptr);
    EXPECT_EQ(loose.Window(), nullptr);
    EXPECT_EQ(WindowCore::Of(&loose), nullptr);
    loose.setParent(w.Content());
    EXPECT_EQ(loose.Window(), host);
    // The label lives on the stack, and Qt deletes the children of a widget that is destroyed.
    // Taking it out of the window's content again keeps the window from deleting it.
    loose.setParent(nullptr);
    EXPECT_EQ(loose.Window(), nullptr);
    // A window that goes takes its name off its widget.
    QWidget top;
    // Declared after its parent, so it is destroyed first and removes itself from the parent. In
    // the opposite order the parent would try to delete a stack object.
    Label inTop(&top);
    {
        // The smallest possible host: it puts its name on the widget when built and takes it off
        // when destroyed, so the inner block's end is the moment the host goes.
        struct Named : ControlHost {
            QWidget* Content() const override { return nullptr; }
            bool TakesDialogKeys() const override { return false; }
            void BeginRefusal() override {}
            void EndRefusal() override {}
            bool RefusalPending() const override { return false; }
            void RefreshPinnedBottom() override {}
            explicit Named(QWidget* t) : top(t) { Name(top, this); }
            ~Named() override { Name(top, nullptr); }
            QWidget* top;
        } named(&top);
        // A control finds whatever host is named on a widget above it, while WindowCore::Of
        // answers just for real windows of the kit. The two lookups therefore differ here.
        EXPECT_EQ(inTop.Window(), &named);
        EXPECT_EQ(WindowCore::Of(&inTop), nullptr) << "a host that is no window of the kit's";
    }
    EXPECT_EQ(inTop.Window(), nullptr);
}

TEST_F(WindowTest, ExistingNeverCreatesAndAClosedWindowIsNoInstance) {
    // Asking for an existing window must not run any construction step, which the empty log on the
    // next line confirms.
    EXPECT_EQ(ExistingInstance<Traced>(), nullptr);
    EXPECT_TRUE(g_log.isEmpty());
    Traced& w = Instance<Traced>();
    EXPECT_EQ(ExistingInstance<Traced>(), &w);
    w.Close();
    // The accessor lets go of the window at the close itself; this test delivers no deferred
    // delete in between.
    EXPECT_EQ(ExistingInstance<Traced>(), nullptr);
    EXPECT_EQ(WindowList::instance().WindowCount(), 0);
}

TEST_F(WindowTest, AFailedConstructionIsUnregisteredAndDeleted) {
    Failing::fail = true;
    // The exception comes from the open step, after the C++ constructor has finished. The
    // destructor therefore has to run to bring alive back to 0, and the caller still gets the
    // original exception type.
    EXPECT_THROW(Instance<Failing>(), ProgramError);
    EXPECT_EQ(Failing::alive, 0);
    EXPECT_EQ(ExistingInstance<Failing>(), nullptr);
    EXPECT_EQ(WindowList::instance().WindowCount(), 0);
    Failing::fail = false;
    EXPECT_NO_THROW(Instance<Failing>());  // the next call tries again
    EXPECT_EQ(Failing::alive, 1);
}

TEST_F(WindowTest, FixedContentSizeExcludesMenuBarAndToolbar) {
    Main& m = Instance<Main>();
    EXPECT_EQ(m.Width(), 936);
    EXPECT_EQ(m.Height(), 64);
    EXPECT_FALSE(m.Resizable());
    // height() is Qt's size of the whole widget, whereas Height() is the kit's content height.
    // With a menu bar and a toolbar inside the widget the first must exceed the fixed 64.
    EXPECT_GT(m.height(), 64);  // menu bar and toolbar lie outside the content
    // The third argument of SetTitleBarButtons in Layout() is false and takes away the maximize
    // button; the minimize button stays.
    EXPECT_FALSE(m.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(m.windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(WindowTest, ContentPositionSurvivesRepeatedSaveAndRestore) {
    // Desktop coordinates may be negative: a screen above and left of the
    // main one's origin holds the window.
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    const QRect desktop(-1000, -1000, 4000, 3000);
    // The one screen spans -1000 to 2999 across and -1000 to 1999 down, so the position 120, -40
    // lies well inside it and gives no cause to move the window.
    screens.screens = {{desktop, desktop, 1.0}};
    Main& m = Instance<Main>();
    m.Show();
    m.SetLeft(120);
    m.SetTop(-40);
    // Reading a position and setting it again must be exact. Ten rounds make a small error
    // visible: one pixel lost per round would turn -40 into -50, and a mix-up of frame and content
    // position would add up in the same way.
    for (int i = 0; i < 10; ++i) {
        const int left = m.Left(), top = m.Top();
        m.Hide();
        m.SetLeft(left);
        m.SetTop(top);
        m.Show();
    }
    EXPECT_EQ(m.Left(), 120);
    EXPECT_EQ(m.Top(), -40);
    EXPECT_EQ(m.Width(), 936);

    Harness t;
    // The same check for SetBounds, which sets position and size in one call: feeding back what
    // was read must leave all four numbers alone.
    t.SetBounds(300, 200, 250, 150);
    for (int i = 0; i < 10; ++i)
        t.SetBounds(t.Left(), t.Top(), t.Width(), t.Height());
    EXPECT_EQ(QRect(t.Left(), t.Top(), t.Width(), t.Height()), QRect(300, 200, 250, 150));
}

TEST_F(WindowTest, CloseRequestCanBeRefused) {
    Main& m = Instance<Main>();
    m.Show();
    m.refuseClose = true;
    // A refused request leaves no trace: the window is still visible, not marked closed, and its
    // close step has not run.
    m.Close();
    EXPECT_TRUE(m.Visible());
    EXPECT_FALSE(m.Closed());
    EXPECT_EQ(m.closes, 0);
    m.refuseClose = false;
    // QPointer turns null when its object is destroyed, which lets the test observe the deletion
    // without touching a dangling reference.
    QPointer<Main> alive(&m);
    m.Close();
    EXPECT_EQ(WindowList::instance().WindowCount(), 0);
    // No event loop runs in this test, so the posted deletion is delivered by hand. Until then the
    // window is closed and off the list but still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());  // an accessor's window is deleted once closed
}

TEST_F(WindowTest, WindowListFollowsShowFrontHideAndClose) {
    Main& m = Instance<Main>();
    Traced& t = Instance<Traced>();
    m.ShowFront();
    t.ShowFront();
    // Index 0 is the frontmost window, and bringing one to the front pushes the others back.
    EXPECT_EQ(WindowList::instance().Window(0), &t);
    m.ShowFront();
    EXPECT_EQ(WindowList::instance().Window(0), &m);
    EXPECT_EQ(WindowList::instance().WindowTitle(1), "Traced");
    m.Hide();
    // Hiding the front window gives the first place to the one behind it, but the hidden window
    // keeps an entry, so the count stays at 2.
    EXPECT_EQ(WindowList::instance().Window(0), &t);
    EXPECT_EQ(WindowList::instance().WindowCount(), 2);  // hidden ones stay listed
    t.Close();
    EXPECT_EQ(WindowList::instance().WindowCount(), 1);
    // The entry left is the Main window, which answers to the kind name it passed to its base
    // constructor.
    EXPECT_TRUE(WindowList::instance().IsA(0, "TopWindow"));
}

// The window manager's order for some of the windows: they swap places in
// the list among themselves, the others keep theirs, and a window the list
// does not hold or one told twice changes nothing.
TEST_F(WindowTest, WindowListRestackOrdersTheToldWindowsInTheirOwnPlaces) {
    QObject a, b, c, d, stranger;
    WindowList& list = WindowList::instance();
    // A newly added window goes to the front, so adding a, b, c, d gives the order d, c, b, a.
    for (QObject* w : {&a, &b, &c, &d})
        list.Added(w, QStringLiteral("Tool"));
    const auto order = [&list] {
        std::vector<QObject*> out;
        for (int i = 0; i < list.WindowCount(); ++i)
            out.push_back(list.Window(i));
        return out;
    };
    ASSERT_EQ(order(), (std::vector<QObject*>{&d, &c, &b, &a}));
    // The stranger and the second a are ignored, which leaves a before c. In d, c, b, a these two
    // hold places 1 and 3, so a goes to place 1 and c to place 3, while d and b stay: d, a, b, c.
    list.Restack({&a, &stranger, &c, &a});
    EXPECT_EQ(order(), (std::vector<QObject*>{&d, &a, &b, &c}));
}

// Escape presses a dialog's visible cancel button, else closes it as its
// close box does; a dialog may keep Escape from closing it.
TEST_F(WindowTest, EscapeCancelsADialogWithOrWithoutACancelButton) {
    Box* b = Create<Box>();
    QPointer<Box> alive(b);
    b->ShowFront();
    // Return presses the default button. OK does not close the box, so the same dialog can go on
    // to receive Escape.
    sendKey(b, Qt::Key_Return);
    EXPECT_EQ(b->pressed, QStringList({"OK"}));
    sendKey(b, Qt::Key_Escape);
    EXPECT_EQ(b->pressed, QStringList({"OK", "Cancel"}));
    EXPECT_TRUE(b->Closed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());

    Box* c = Create<Box>();
    // A hidden cancel button must not be pressed by Escape. The dialog closes directly instead,
    // and the empty pressed list shows that the button's action was passed over.
    c->cancel->SetVisible(false);
    c->ShowFront();
    sendKey(c, Qt::Key_Escape);
    EXPECT_TRUE(c->Closed());
    EXPECT_TRUE(c->pressed.isEmpty());

    Box* d = Create<Box>();
    d->cancel->SetVisible(false);
    // With no visible cancel button and closing on Escape turned off, the key has nothing left to
    // do and the dialog stays open until the explicit Close() below.
    d->SetCloseOnEscape(false);
    d->ShowFront();
    sendKey(d, Qt::Key_Escape);
    EXPECT_TRUE(d->Visible());  // Qt's QDialog would have closed
    d->Close();
}

TEST_F(WindowTest, ModalShowRunsTheScriptedStep) {
    ScopedScriptedModal modal;
    // The step receives the window being shown modally. Pushing OK just records the press, so the
    // dialog is still open when the step returns and the modal call has to hide it.
    modal.steps.push_back([](WindowCore& w) { w.Ctl<PushButton>("OK").Push(); });
    Box* b = Create<Box>();
    b->ShowModal();
    EXPECT_EQ(b->pressed, QStringList({"OK"}));
    EXPECT_EQ(modal.shownTitles, QStringList({"Box"}));
    EXPECT_FALSE(b->Visible());  // a step that leaves it open: hidden on return
    b->Close();
}

TEST_F(WindowTest, AWindowEventsExceptionIsShown) {
    class Throws : public ToolWindow {
    public:
        Throws() : ToolWindow("Throws") {}

    protected:
        // The exception is caught on the way out of Close() and shown as one prompt. Since the
        // request gave no answer, it counts as a refusal.
        bool Event_CancelClose(bool) override { throw ProgramError("nope", 3); }
    };
    ScopedScriptedPrompt prompt;
    Throws* w = Create<Throws>();
    w->Show();
    w->Close();
    EXPECT_FALSE(w->Closed());  // a failing close request keeps the window
    EXPECT_EQ(prompt.texts().size(), 1);
    // This window came from Create and refused to close, so the test has to delete it itself.
    delete w;
}

namespace {

// A window with a toolbar holding a toggle, a separator and a drop-down button. Its handlers write
// each event with the button's caption, so one list shows which button fired and in what order.
class WithToolbar : public Window {
public:
    WithToolbar() : Window(QStringLiteral("TopWindow")) {}
    QStringList log;
    Toolbar* bar = nullptr;

protected:
    void Layout() override { SetFixedContentSize(936, 64); }
    void CreateControls() override {
        bar = AddToolbar("ToolbarMain");
        bar->Append("CRI", ToolButton::Kind::Toggle, "CRI");
        bar->Append("Sep", ToolButton::Kind::Separator);
        ToolButton& g = bar->Append("Graphics", ToolButton::Kind::DropDown, "Graphics");
        MenuItem root;
        root.Append("No data");
        root.Append("ColorChecker").checked = true;
        g.SetMenu(root);
        bar->Action = [this](ToolButton& item) {
            log << item.Caption() + (item.Pushed() ? " pushed" : " released");
        };
        bar->DropDownMenuAction = [this](ToolButton& item, const MenuItem& chosen) {
            log << item.Caption() + ": " + chosen.text;
        };
        AddControl<Label>("Label", nullptr, 10, 10, 100, 20);
    }
};

}  // namespace

TEST_F(WindowTest, ToolbarButtonsAndDropDownMenu) {
    WithToolbar& w = Instance<WithToolbar>();
    Toolbar& bar = *w.bar;
    // The separator counts as an item, which makes three.
    ASSERT_EQ(bar.Items().size(), 3u);
    ToolButton* cri = bar.Item("CRI");
    ASSERT_NE(cri, nullptr);
    // A press flips the toggle and then reports the new state. The first press logs "CRI pushed";
    // SetPushed(false) puts the button back silently; the second press logs "CRI pushed" again.
    // Had the reset been ignored, the second entry would read "CRI released", and had it fired an
    // event, there would be an extra entry.
    bar.Press(*cri);
    cri->SetPushed(false);  // set from code: no event
    bar.Press(*cri);
    ToolButton* graphics = bar.Item("Graphics");
    ASSERT_NE(graphics, nullptr);
    graphics->SetEnabled(true);
    EXPECT_TRUE(bar.ChooseMenuItem(*graphics, "ColorChecker"));
    EXPECT_EQ(w.log, QStringList({"CRI pushed", "CRI pushed", "Graphics: ColorChecker"}));
    cri->SetEnabled(false);
    // Pressing a disabled button does nothing, so the log stays at three entries.
    bar.Press(*cri);
    EXPECT_EQ(w.log.size(), 3);
    // The toolbar lies above the content area.
    EXPECT_EQ(w.Height(), 64);
    // Top() counts from the content area and is still the 10 given at creation. The same label
    // mapped to the window's coordinates lies below the toolbar.
    EXPECT_EQ(w.Ctl<Label>("Label").Top(), 10);
    EXPECT_GT(w.Ctl<Label>("Label").mapTo(&w, QPoint()).y(), bar.height());
    w.Ctl<Label>("Label").SetText("Content");
    // Saves a picture into the named directory when the variable is set; the checks above do not
    // depend on it.
    if (qEnvironmentVariableIsSet("TESSARA_SCREENSHOTS")) {
        w.ShowFront();
        w.grab().save(qEnvironmentVariable("TESSARA_SCREENSHOTS") + "/toolbar_window.png");
    }
}

namespace {

class Evented : public ToolWindow {
public:
    Evented() : ToolWindow(QStringLiteral("Evented")) {}
    QStringList log;

protected:
    void Event_Minimize() override { log << "Minimize"; }
    void Event_Restore() override { log << "Restore"; }
    void Event_Activate() override { log << "Activate"; }
    void Event_Resized() override { log << "Resized"; }
    void Event_MouseEnter() override { log << "MouseEnter"; }
    void Event_MouseExit() override { log << "MouseExit"; }
    void CreateControls() override { AddControl<PushButton>("Inner", nullptr, 10, 10, 60, 20); }
};

}  // namespace

TEST_F(WindowTest, MinimizeRestoreAndResizeEvents) {
    Evented& w = Instance<Evented>();
    w.SetBounds(10, 10, 200, 100);
    w.ShowFront();
    // Placing and showing the window may already have logged events, which are not part of this
    // test.
    w.log.clear();
    w.Minimize();
    EXPECT_TRUE(w.Visible());  // a minimized window is still shown
    w.Restore();
    w.SetWidth(250);
    // Only the presence of the events and the order of minimize and restore are checked, so
    // additional events in between do no harm.
    EXPECT_TRUE(w.log.contains("Minimize"));
    EXPECT_TRUE(w.log.contains("Restore"));
    EXPECT_TRUE(w.log.contains("Resized"));
    EXPECT_LT(w.log.indexOf("Minimize"), w.log.indexOf("Restore"));
}

namespace {

// A full-screen box that places its patch whenever its size changes, and
// sets its first size in Layout(), before the patch exists.
class Patched : public Dialog {
public:
    Patched() : Dialog(QStringLiteral("Patched")) {}
    QStringList log;

protected:
    void Layout() override { SetBounds(0, 0, 800, 560); }
    void CreateControls() override { AddControl<RectangleShape>("Patch", nullptr, 10, 10, 100, 100); }
    // Looks the patch up by name, so it can work only once CreateControls() has run. The size set
    // in Layout() comes earlier and must not lead here.
    void Event_Resized() override {
        Ctl<RectangleShape>("Patch").SetLeft((Width() - 100) / 2);
        log << "Resized";
    }
    void Event_Moved() override { log << "Moved"; }
};

}  // namespace

TEST_F(WindowTest, AWindowsEventsWaitForItsControls) {
    // An exception thrown by a window event is turned into a prompt, so an empty prompt list shows
    // that no event handler failed while the window was being built.
    ScopedScriptedPrompt prompt;
    Patched* w = Create<Patched>();
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join("\n").toStdString();
    EXPECT_TRUE(w->log.isEmpty());
    // The first size change after construction does reach the handler: (600 - 100) / 2 places the
    // patch at 250.
    w->SetWidth(600);
    EXPECT_EQ(w->log, QStringList({"Resized"}));
    EXPECT_EQ(w->Ctl<RectangleShape>("Patch").Left(), 250);
    w->Close();
}

TEST_F(WindowTest, MouseEnterAndExitComeFromTheWindowsEdgeOnly) {
    Evented& w = Instance<Evented>();
    w.ShowFront();
    w.log.clear();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.Self(), &enter);
    // Crossing onto and off a control inside is no crossing of the window.
    QWidget* inner = w.FindControl("Inner")->Widget();
    QApplication::sendEvent(inner, &enter);
    QApplication::sendEvent(inner, &leave);
    QApplication::sendEvent(w.Self(), &leave);
    // Four events were sent, but just the two addressed to the window itself are logged.
    EXPECT_EQ(w.log, QStringList({"MouseEnter", "MouseExit"}));
}

TEST_F(WindowTest, QtModalShowKeepsAHiddenDialogAndDeletesAClosedOneLater) {
    // The production runner, as the scripted one behaves: a dialog that only
    // hides itself lives on, and a closed one can still be read by the code
    // that showed it until the event loop deletes it.
    QPointer<Box> box = Create<Box>();
    // RunModal blocks until the dialog is no longer shown, so the call that hides it has to be
    // queued beforehand; it is run by the modal event loop.
    QMetaObject::invokeMethod(box, [&] { box->Hide(); }, Qt::QueuedConnection);
    ModalRunner::defaultBinding().RunModal(*box);
    ASSERT_FALSE(box.isNull());
    EXPECT_FALSE(box->Visible());
    EXPECT_FALSE(box->Closed());

    // The same box is shown a second time, which works because hiding it neither closed nor
    // deleted it. Now its cancel button closes it from within the modal loop.
    QMetaObject::invokeMethod(box, [&] { box->cancel->Push(); }, Qt::QueuedConnection);
    ModalRunner::defaultBinding().RunModal(*box);
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->Closed());
    EXPECT_EQ(box->pressed, QStringList({"Cancel"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

namespace {
class Tool : public ToolWindow {
public:
    Tool() : ToolWindow("Tool") {}
};
}  // namespace

TEST_F(WindowTest, QtModalShowOfAToolWindowReturnsWhenItCloses) {
    QPointer<Tool> t = Create<Tool>();
    // A tool window is no Dialog, yet the modal call has to end when it closes. The close is
    // queued because nothing after RunModal executes before that.
    QMetaObject::invokeMethod(t, [&] { t->Close(); }, Qt::QueuedConnection);
    ModalRunner::defaultBinding().RunModal(*t);
    ASSERT_FALSE(t.isNull());  // still readable by the code that showed it
    EXPECT_TRUE(t->Closed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(t.isNull());
}

namespace {
// Its close step reaches itself through the accessor, as shared code does.
class SelfReferring : public ToolWindow {
public:
    SelfReferring() : ToolWindow("SelfReferring") { ++built; }
    // Counts constructions across all objects, so the test sets it to 0 before it starts.
    static inline int built = 0;
    SelfReferring* seenDuringClose = nullptr;

protected:
    // The window must stay known to the accessor until this step is over. If it were unregistered
    // earlier, the call would build a second window and built would become 2.
    void Event_Close() override { seenDuringClose = &Instance<SelfReferring>(); }
};
}  // namespace

TEST_F(WindowTest, TheCloseStepStillReachesTheClosingWindow) {
    SelfReferring::built = 0;
    SelfReferring& w = Instance<SelfReferring>();
    w.Show();
    w.Close();
    // Reading the window after Close() is possible because its deletion is deferred.
    EXPECT_EQ(w.seenDuringClose, &w);
    EXPECT_EQ(SelfReferring::built, 1);  // no second window made while closing
    EXPECT_TRUE(w.Closed());
    EXPECT_EQ(ExistingInstance<SelfReferring>(), nullptr);
}
