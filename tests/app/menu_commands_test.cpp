// The menu commands on the main window and the tool-window stand-ins: the
// enabling pass on the real windows, the File, Help and Instrument commands,
// the RGB vs RGB commands, the Tools toggles and group commands, and
// shortcuts reaching only enabled commands.

#include "framework/fonts.h"
#include "app/app_startup.h"
#include "app/menu_bar.h"
#include "app/menu_commands.h"
#include "app/menu_page_setup.h"
#include "app/splash_screen.h"
#include "framework/file_dialogs.h"
#include "framework/print_dialog.h"
#include "framework/save_queue.h"
#include "framework/system_opener.h"
#include "shell_fixture.h"
#include "tests/support/clicks.h"
#include "tests/support/key_text.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPageLayout>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <functional>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMenu>

using app::MenuBar1;
using app::menu::MenuHandlers;
using app::menu::MenuItem;
using framework::Timer;

namespace {

class MenuCommandsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        MenuHandlers::instance().Clear();
        App::_NewAppInstanceMenuBar();
        App::_ApplicationAddMenuHandlers();
        App::ResetPendingWindows();
        MenuBar1::Instance().ForEachItem([](MenuItem& i) {
            i.SetChecked(false);
            i.SetEnabled(true);
        });
        item("RGBshow").SetText("Show &window");
    }
    void TearDown() override {
        MenuBar1::Instance().SetEnablingHandler(nullptr);
        MenuHandlers::instance().Clear();
        ShellTest::TearDown();
    }
    static MenuItem& item(const char* name, int index = -1) {
        MenuItem* i = MenuBar1::Instance().Find(QString::fromLatin1(name), index);
        EXPECT_NE(i, nullptr) << name;
        return *i;
    }
    // Chooses an item as the user does (enabling pass first).
    // Activation reaches the windows through Qt's event queue: settle after.
    static void choose(const char* name, int index = -1) {
        MenuBar1::Instance().Choose(item(name, index));
        settle();
    }
    static void key(QWidget* w, int k, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, k, mods, test_support::PlatformText(k, mods));
        QApplication::sendEvent(w, &e);
        settle();
    }
    // Window classes of the window list, front-most first.
    static QStringList stack() {
        QStringList out;
        const framework::WindowList& l = framework::WindowList::instance();
        for (int i = 0; i < l.WindowCount(); ++i)
            out << l.WindowClass(i);
        return out;
    }
    static QStringList visibleTools() {
        QStringList out;
        const framework::WindowList& l = framework::WindowList::instance();
        for (int i = 0; i < l.WindowCount(); ++i)
            if (const app::ToolRow* r = app::ToolByClass(l.WindowClass(i)))
                if (r->existing() && r->existing()->Visible())
                    out << r->className;
        return out;
    }
};

TEST_F(MenuCommandsTest, EveryCommandIsBoundOnceByItsName) {
    EXPECT_EQ(MenuHandlers::instance().Count(), 38);
    int bound = 0;
    MenuBar1::Instance().ForEachItem([&](MenuItem& m) {
        if (MenuHandlers::instance().Has(m.Name()) && m.Index() <= 0)
            ++bound;
    });
    EXPECT_EQ(bound, 38);  // every bound name names an item
    for (const char* unbound : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "RGBmode",
                                "RGBtables", "RGBgraphics", "RGBmenu", "UntitledMenu5"})
        EXPECT_FALSE(MenuHandlers::instance().Has(unbound)) << unbound;
    EXPECT_TRUE(App::IsEventImplemented("Open"));
    EXPECT_TRUE(App::IsEventImplemented("EnableMenuItems"));
    EXPECT_FALSE(App::IsEventImplemented("CancelClose"));
    EXPECT_FALSE(App::IsEventImplemented("UnhandledException"));
}

TEST_F(MenuCommandsTest, MainWindowShowsTheOneBar) {
    EXPECT_TRUE(MenuBar1::Instance().IsShownBy(top()));
    ASSERT_NE(top().menuBar(), nullptr);
    // The two captionless, empty menus are not shown: the view starts with File.
    EXPECT_EQ(top().menuBar()->actions().size(), 6);
    EXPECT_EQ(top().menuBar()->actions()[0], item("FileMenu").Action());
    EXPECT_EQ(top().menuBar()->actions()[5], item("HelpMenu").Action());
    EXPECT_EQ(top().ToolbarMain().font().family(), framework::InstalledFamily("System"));
}

TEST_F(MenuCommandsTest, RgbCommandsFollowTheWindowBeingShown) {
    top().Show();
    App::Event_EnableMenuItems();
    EXPECT_EQ(item("RGBshow").Text(), "&Show window");
    EXPECT_FALSE(item("RGBsaveData").Enabled());
    EXPECT_FALSE(item("RGBgraphics").Enabled());
    EXPECT_TRUE(item("RGBtablesCAT").Enabled());

    choose("ToolsRGB");
    EXPECT_TRUE(tool("Window1").Visible());
    MenuBar1::Instance().RunEnablingPass();
    EXPECT_EQ(item("RGBshow").Text(), "&Hide window");
    EXPECT_TRUE(item("RGBsaveData").Enabled());
    EXPECT_TRUE(item("ToolsRGB").Checked());

    // Closing the window only hides it: the same as never opened.
    tool("Window1").Close();
    MenuBar1::Instance().RunEnablingPass();
    EXPECT_EQ(item("RGBshow").Text(), "&Show window");
    EXPECT_FALSE(item("RGBsaveData").Enabled());
    EXPECT_FALSE(item("ToolsRGB").Checked());
}

TEST_F(MenuCommandsTest, ShortcutsOfDisabledCommandsDoNothing) {
    framework::ScopedScriptedFileDialogs dialogs;
    top().Show();
    key(&top(), Qt::Key_S, Qt::ControlModifier);  // window never opened
    EXPECT_TRUE(dialogs.requests.empty());

    key(&top(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);  // Tools: RGB vs RGB
    ASSERT_TRUE(tool("Window1").Visible());
    // From the tool window itself: Save Data now runs (the pass enables it).
    const QString path = dir_.filePath("data.txt");
    dialogs.answers.push_back(path);
    key(&tool("Window1"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].suggestedName, "Zelvarin-Tessara_Data");
    framework::SaveQueue::FinishAll();  // the file as the user opens it once written
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("Zelvarin Tessara Report      -         Version : "));
    EXPECT_EQ(top().TimerTools().RunMode(), Timer::Mode::Multiple);
}

TEST_F(MenuCommandsTest, ToolsMarksAndTheSplashScreen) {
    top().Show();
    choose("ToolsMunsell");
    MenuBar1::Instance().RunEnablingPass();
    for (const char* n : {"ToolsRGB", "ToolsMunsell", "ToolsCRI", "ToolsWhiteness"})
        EXPECT_EQ(item(n).Checked(), QLatin1String(n) == QLatin1String("ToolsMunsell")) << n;

    // With the splash screen in front the marks stay as they were.
    app::SplashScreen::Instance().ShowFront();
    button("Munsell").SetPushed(false);
    button("CRI").SetPushed(true);
    MenuBar1::Instance().RunEnablingPass();
    EXPECT_TRUE(item("ToolsMunsell").Checked());
    EXPECT_FALSE(item("ToolsCRI").Checked());
}

TEST_F(MenuCommandsTest, ToolToggleShowsBringsToFrontOrHides) {
    top().Show();
    choose("ToolsCRI");  // first use: created and shown, the only pushed button
    EXPECT_TRUE(tool("CRI").Visible());
    EXPECT_EQ(pushed(), QStringList({"CRI"}));
    choose("ToolsGraph");
    EXPECT_EQ(pushed(), QStringList({"Graph"}));
    choose("ToolsCRI");  // visible behind Graph: comes to the front
    EXPECT_TRUE(tool("Graph").Visible());
    EXPECT_EQ(pushed(), QStringList({"CRI"}));
    choose("ToolsCRI");  // in front: hidden, Graph's button pushed
    EXPECT_FALSE(tool("CRI").Visible());
    EXPECT_EQ(pushed(), QStringList({"Graph"}));
    choose("ToolsGraph");  // the last one: nothing stays pushed
    EXPECT_TRUE(pushed().isEmpty());

    choose("ToolsRGB");
    EXPECT_TRUE(bar().ToolButtonGraphics.Enabled());
    choose("ToolsRGB");
    EXPECT_FALSE(tool("Window1").Visible());
    EXPECT_FALSE(bar().ToolButtonGraphics.Enabled());
    EXPECT_FALSE(App::_ToolsMI_Action());  // shows
    EXPECT_FALSE(App::_ToolsMI_Action());  // hides
}

TEST_F(MenuCommandsTest, ShowCommandHidesOnlyWhatTheCaptionSays) {
    top().Show();
    choose("RGBshow");  // never opened: created and shown
    EXPECT_TRUE(tool("Window1").Visible());
    EXPECT_EQ(pushed(), QStringList({"Window1"}));

    // RGB vs RGB in front, Munsell behind.
    choose("ToolsMunsell");
    choose("ToolsRGB");
    choose("RGBshow");
    EXPECT_FALSE(tool("Window1").Visible());
    EXPECT_EQ(pushed(), QStringList({"Munsell"}));
    EXPECT_FALSE(bar().ToolButtonGraphics.Enabled());

    // CRI in front, RGB vs RGB visible behind it: the CRI button stays.
    choose("RGBshow");
    choose("ToolsCRI");
    choose("RGBshow");
    EXPECT_FALSE(tool("Window1").Visible());
    EXPECT_EQ(pushed(), QStringList({"CRI"}));
    EXPECT_FALSE(bar().ToolButtonGraphics.Enabled());
}

TEST_F(MenuCommandsTest, DataSetCommandsRebuildTheToolbarMenuOnlyOnAChange) {
    top().Show();
    choose("ToolsRGB");
    const framework::MenuItem* before = bar().ToolButtonGraphics.Menu();
    choose("RGBdataNo");  // already 0
    EXPECT_EQ(bar().ToolButtonGraphics.Menu(), before);

    choose("RGBdataCMYK", 5);
    EXPECT_EQ(GV::graphicData, 9);
    const framework::MenuItem* menu = bar().ToolButtonGraphics.Menu();
    ASSERT_NE(menu, nullptr);
    QStringList checked;
    for (const framework::MenuItem& e : menu->children)
        if (e.checked)
            checked << e.text;
    EXPECT_EQ(checked, QStringList({"SWOP2006_Coated3v2"}));
    MenuBar1::Instance().RunEnablingPass();
    EXPECT_TRUE(item("RGBdataCMYK", 5).Checked());
    EXPECT_FALSE(item("RGBdataNo").Checked());

    choose("RGBdataPlanck");
    EXPECT_EQ(GV::graphicData, 12);
    const framework::MenuItem* planck = bar().ToolButtonGraphics.Menu();
    choose("RGBdataPlanck");
    EXPECT_EQ(bar().ToolButtonGraphics.Menu(), planck);
    choose("RGBdataD50");
    EXPECT_EQ(GV::graphicData, 2);

    // Hidden window: the data-set commands are disabled and do nothing.
    choose("ToolsRGB");
    choose("RGBdataC");
    EXPECT_EQ(GV::graphicData, 2);
}

TEST_F(MenuCommandsTest, ModeCommandsAndTheirMarks) {
    top().Show();
    choose("ToolsRGB");
    choose("RGBLeft2Right");
    EXPECT_EQ(GV::GUImode, 1);
    MenuBar1::Instance().RunEnablingPass();
    EXPECT_TRUE(item("RGBLeft2Right").Checked());
    EXPECT_FALSE(item("RGBcompare").Checked());
    choose("RGBRight2Left");
    EXPECT_EQ(GV::GUImode, 2);
    choose("RGBcompare");
    EXPECT_EQ(GV::GUImode, 0);
}

TEST_F(MenuCommandsTest, PrintAndCustomRgbPauseThePoll) {
    top().Show();
    choose("ToolsRGB");
    // The print job's dialogs run with the poll off; it runs again after them.
    struct PollWatch : framework::ScriptedPrintDialog {
        bool Run(QPrinter& printer) override {
            pollDuringDialog = app::TopWindow::Instance().TimerTools().RunMode();
            return ScriptedPrintDialog::Run(printer);
        }
        Timer::Mode pollDuringDialog = Timer::Mode::Multiple;
    };
    PollWatch printDialog;
    platform::ScopedSeam<framework::PrintDialog> printSeam(printDialog);
    app::ScopedScriptedPageSetup pageSetup;
    pageSetup.answers.push_back(QStringLiteral("page=0;orientation=0;margins=10,10,10,10"));
    top().TimerTools().SetRunMode(Timer::Mode::Multiple);
    choose("RGBprintGraphic");
    EXPECT_EQ(printDialog.runs, 1);
    EXPECT_EQ(printDialog.pollDuringDialog, Timer::Mode::Off);
    EXPECT_EQ(top().TimerTools().RunMode(), Timer::Mode::Multiple);

    Timer::Mode duringDialog = Timer::Mode::Multiple;
    modal_.steps.push_back([&](framework::WindowCore& w) {
        duringDialog = top().TimerTools().RunMode();
        w.Close();
    });
    choose("RGBcustomRGB");
    EXPECT_EQ(modal_.shownTitles.back(), "Custom RGB space");
    EXPECT_EQ(duringDialog, Timer::Mode::Off);
    EXPECT_EQ(top().TimerTools().RunMode(), Timer::Mode::Multiple);
    // A poll that was off stays off after the dialog.
    top().TimerTools().SetRunMode(Timer::Mode::Off);
    modal_.steps.push_back([](framework::WindowCore& w) { w.Close(); });
    choose("RGBcustomRGB");
    EXPECT_EQ(top().TimerTools().RunMode(), Timer::Mode::Off);
}

// The Info button and the lamp restore reach the instrument information
// code: the window is made anew for each opening; the lamp restore of a
// code whose library is not there asks first, then cannot set the device up.
TEST_F(MenuCommandsTest, InfoButtonAndLampRestoreReachTheInstrumentInformation) {
    top().Show();
    top().Ctl<framework::PushButton>("InfoButton").Push();
    choose("InstrumentAbout");
    EXPECT_EQ(modal_.shownTitles, QStringList({"Instrument info", "Instrument info"}));

    GV::InstrumentNameInternal = "i1Pro2";
    top().TimerTools().SetRunMode(Timer::Mode::Single);
    prompt_.shown.clear();
    EXPECT_FALSE(App::_InstrumentLampRestore_Action());
    const QStringList texts = prompt_.texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].startsWith("This function calibrates the instrument and checks the lamp condition."));
    EXPECT_TRUE(texts[2].endsWith("The lamp restore check cannot proceed!\nCheck the instrument connection with "
                                  "the 'Info' button."));
    EXPECT_EQ(top().TimerTools().RunMode(), Timer::Mode::Single);
}

TEST_F(MenuCommandsTest, TableViewersAndModalWindowsOpen) {
    top().Show();
    top().TimerTools().SetRunMode(Timer::Mode::Off);
    choose("RGBtablesCAT");
    choose("RGBtablesSpace");
    choose("FileOptions");
    choose("InstrumentAbout");
    choose("HelpAbout");
    EXPECT_EQ(modal_.shownTitles,
              QStringList({"Chromatic Adaptation Transform matrix", "Space data", "Preferences",
                           "Instrument info", "About Tessara"}));
    EXPECT_EQ(top().TimerTools().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(GV::graphicData, 0);
    EXPECT_FALSE(App::_FileOptions_Action());
    EXPECT_FALSE(App::_HelpAbout_Action());
}

TEST_F(MenuCommandsTest, PageSetupKeepsTheAcceptedSettingsForTheRun) {
    app::ScopedScriptedPageSetup pageSetup;
    pageSetup.answers.push_back(std::nullopt);
    EXPECT_TRUE(App::_FilePageSetup_Action());
    EXPECT_EQ(GV::PrinterSettings, "");
    pageSetup.answers.push_back(QString("page=0;orientation=1;margins=10,10,10,10"));
    EXPECT_TRUE(App::_FilePageSetup_Action());
    EXPECT_EQ(GV::PrinterSettings, "page=0;orientation=1;margins=10,10,10,10");
    pageSetup.answers.push_back(std::nullopt);
    EXPECT_TRUE(App::_FilePageSetup_Action());
    EXPECT_EQ(GV::PrinterSettings, "page=0;orientation=1;margins=10,10,10,10");
    EXPECT_EQ(pageSetup.openedWith,
              std::deque<QString>({"", "", "page=0;orientation=1;margins=10,10,10,10"}));
}

// Margins that leave no room on the page are refused in the page set-up
// dialog itself (Qt's own, as the user has it): the message says how much
// room the page has, the dialog opens again with every value the user gave,
// and margins that fit are then kept for the run.
TEST_F(MenuCommandsTest, PageSetupRefusesMarginsThatLeaveNoRoomAndKeepsTheValues) {
    struct Margins {
        double left, top, right, bottom;
    };
    const auto spin = [](QDialog& d, const char* name) {
        auto* box = d.findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    };
    const auto shown = [&](QDialog& d) {
        return Margins{spin(d, "leftMargin")->value(), spin(d, "topMargin")->value(), spin(d, "rightMargin")->value(),
                       spin(d, "bottomMargin")->value()};
    };
    // A margin typed into its box as the user does: the box takes the
    // focus, Ctrl+A, the digits, then Tab.
    const auto type = [&](QDialog& d, const char* name, const QString& value) {
        QDoubleSpinBox* box = spin(d, name);
        test_support::Click(*box);
        test_support::ChordToFocus(d, Qt::Key_A, Qt::ControlModifier);
        test_support::TypeToFocus(d, value);
        test_support::KeyToFocus(d, Qt::Key_Tab);
    };
    const auto press = [](QDialog& d, QDialogButtonBox::StandardButton which) {
        auto* buttons = d.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        ASSERT_NE(buttons->button(which), nullptr);
        test_support::Click(*buttons->button(which));
    };
    // Each round of the dialog, in turn, with the dialog as it opened; a
    // dialog that opens once more ends as cancelled, a failure. The rounds
    // go with the test's scope.
    std::deque<std::function<void(QDialog&)>> rounds;
    QObject scope;
    std::function<void()> next = [&] {
        QTimer::singleShot(0, &scope, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            next();
            if (rounds.empty()) {
                ADD_FAILURE() << "the dialog opened once more";
                d->done(QDialog::Rejected);
                return;
            }
            const auto round = std::move(rounds.front());
            rounds.pop_front();
            d->activateWindow();
            QApplication::setActiveWindow(d);
            round(*d);
            if (d->isVisible())
                d->done(QDialog::Rejected);  // a round that failed ends the dialog
        });
    };
    Margins first{};
    rounds.push_back([&](QDialog& d) {
        // Millimetres on A4, whatever the locale's defaults.
        auto* unit = d.findChild<QComboBox*>(QStringLiteral("unitCombo"));
        auto* size = d.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        ASSERT_TRUE(unit && size);
        unit->setCurrentIndex(unit->findText(QStringLiteral("(mm)"), Qt::MatchContains));
        size->setCurrentIndex(size->findText(QStringLiteral("A4")));
        first = shown(d);
        type(d, "leftMargin", "150");
        type(d, "rightMargin", "150");
        press(d, QDialogButtonBox::Ok);
    });
    // The dialog shows left and right as given, top and bottom as they were.
    const auto expectShown = [&](QDialog& d, double left, double right) {
        const Margins m = shown(d);
        EXPECT_EQ(m.left, left);
        EXPECT_EQ(m.right, right);
        EXPECT_EQ(m.top, first.top);
        EXPECT_EQ(m.bottom, first.bottom);
    };
    rounds.push_back([&](QDialog& d) {
        expectShown(d, 150, 150);
        type(d, "rightMargin", "40");
        press(d, QDialogButtonBox::Ok);
    });
    rounds.push_back([&](QDialog& d) {
        expectShown(d, 150, 40);
        press(d, QDialogButtonBox::Cancel);
    });
    next();
    EXPECT_TRUE(App::_FilePageSetup_Action());
    EXPECT_EQ(prompt_.texts().join("|").toStdString(),
              "The margins leave no room to print on: left and right take 300\u00a0mm of the page's 210\u00a0mm "
              "width.\nLeft and right together must stay below 210\u00a0mm, top and bottom below 297\u00a0mm.");
    EXPECT_EQ(GV::PrinterSettings.toStdString(), QStringLiteral("page=%1;orientation=0;margins=150,%2,40,%3")
                                                     .arg(int(QPageSize::A4))
                                                     .arg(first.top)
                                                     .arg(first.bottom)
                                                     .toStdString());
    // The next Page Setup opens with them; Cancel keeps them.
    EXPECT_TRUE(App::_FilePageSetup_Action());
    EXPECT_TRUE(rounds.empty());
    EXPECT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(GV::PrinterSettings.contains(";margins=150,"));
}

// Both ways past the page: across and down, in the unit the dialog shows.
TEST(PrinterSettingsTest, TheRefusalSaysWhatTheMarginsTakeOfThePage) {
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(2, 1, 1, 2), QPageLayout::Inch);
    EXPECT_EQ(framework::MarginsLeaveNoRoomMessage(a4), QString());
    QPageLayout past = a4;
    ASSERT_TRUE(past.setMargins(QMarginsF(6, 4, 6, 4.5)));
    EXPECT_EQ(framework::MarginsLeaveNoRoomMessage(past),
              QString::fromUtf8("The margins leave no room to print on: left and right take 12 in of the page's "
                                "11.69 in width, and top and bottom take 8.5 in of the page's 8.27 in height.\nLeft "
                                "and right together must stay below 11.69 in, top and bottom below 8.27 in.")
                  .replace(" in", "\u00a0in"));
}

TEST_F(MenuCommandsTest, ExitAsksTheMainWindowToClose) {
    createPreferencesFile();
    top().Show();
    choose("ToolsCRI");
    prompt_.answer(framework::PromptButton::Cancel);
    EXPECT_TRUE(App::_FileQuit_Action());
    ASSERT_NE(app::TopWindow::Existing(), nullptr);
    EXPECT_TRUE(tool("CRI").Visible());
    EXPECT_FALSE(GV::RealQuit);
    ASSERT_EQ(prompt_.shown.size(), 2u);  // beep and the question
    EXPECT_EQ(prompt_.shown[1].dialog.message, "Do you really want to close the program?");
}

TEST_F(MenuCommandsTest, HelpWithTheManualMissing) {
    framework::ScopedRecordingOpener opener;
    EXPECT_FALSE(App::_HelpHelp_Action());
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].startsWith("The Tessara Help file cannot be found!"));
}

TEST_F(MenuCommandsTest, OpenAllCreatesTheMissingToolsRalInFront) {
    top().Show();
    choose("ToolsOpenAll");
    EXPECT_EQ(visibleTools(), QStringList({"RAL", "Whiteness", "MI", "ISO3664", "Graph", "FC", "Density", "CRI",
                                           "Munsell", "Window1"}));
    EXPECT_EQ(pushed(), QStringList({"RAL"}));
    EXPECT_EQ(GV::PrefOpenedWindows, "");
}

TEST_F(MenuCommandsTest, OpenAllKeepsTheStackingOfExistingTools) {
    top().Show();
    choose("ToolsCRI");
    choose("ToolsRGB");  // RGB vs RGB in front of CRI
    choose("ToolsOpenAll");
    EXPECT_EQ(visibleTools(), QStringList({"RAL", "Whiteness", "MI", "ISO3664", "Graph", "FC", "Density", "Munsell",
                                           "Window1", "CRI"}));
}

TEST_F(MenuCommandsTest, CloseAllThenBringToFront) {
    top().Show();
    choose("ToolsGraph");
    choose("ToolsCRI");
    choose("ToolsRGB");
    // Side by side below the main window, none over another's title bar.
    tool("Graph").SetLeft(20);
    tool("Graph").SetTop(200);
    tool("CRI").SetLeft(640);
    tool("CRI").SetTop(200);
    tool("Window1").SetLeft(400);
    tool("Window1").SetTop(300);
    settle();
    choose("ToolsBringToFront");
    EXPECT_EQ(GV::PrefOpenedWindows, ",Graph,CRI,Window1");
    EXPECT_EQ(visibleTools(), QStringList({"Window1", "CRI", "Graph"}));
    EXPECT_EQ(pushed(), QStringList({"Window1"}));

    choose("ToolsCloseAll");
    EXPECT_TRUE(visibleTools().isEmpty());
    EXPECT_EQ(GV::PrefOpenedWindows, ",Graph,CRI,Window1");
    choose("ToolsBringToFront");
    EXPECT_TRUE(visibleTools().isEmpty());
    EXPECT_EQ(GV::PrefOpenedWindows, "");
    EXPECT_EQ(GV::PrefOpenWinLeft, "");

    // Open all after close all: the hidden tools again, the list untouched.
    GV::PrefOpenedWindows = ",CRI";
    choose("ToolsOpenAll");
    EXPECT_EQ(visibleTools().size(), 10);
    EXPECT_EQ(GV::PrefOpenedWindows, ",CRI");
}

// "Bring windows to front", pressed with Ctrl+F in the tool window that has
// the keyboard: the main window comes in front with the keyboard where that
// leaves the tool window's title bar in view, so that its menus answer at
// once (Alt+T opens the Tools menu). A tool window that lies on the main
// window's instrument panel stays in front of it with the keyboard, its
// title bar in view and the main window's menus too.
TEST_F(MenuCommandsTest, BringToFrontGivesTheMainWindowTheKeyboardWhereItHidesNoTitleBar) {
    const struct {
        const char* tool;
        bool onPanel;
    } cases[] = {{"Graph", true}, {"Whiteness", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        top().Show();
        settle();
        choose(c.onPanel ? "ToolsGraph" : "ToolsWhiteness");
        app::ToolWindowBase& w = tool(c.tool);
        w.SetLeft(c.onPanel ? top().Left() : top().Left() + top().Width() + 40);
        w.SetTop(c.onPanel ? top().Top() : top().Top() + top().Height() + 40);
        w.ShowFront();
        settle();
        ASSERT_EQ(QApplication::activeWindow(), w.Self());
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : w.Self();
        key(focused, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(w.Visible());
        if (c.onPanel) {
            settle();
            EXPECT_EQ(stack().front(), c.tool);
            EXPECT_EQ(QGuiApplication::focusWindow(), w.Self()->windowHandle())
                << "the keyboard stays with the window in front";
            EXPECT_EQ(QPoint(w.Left(), w.Top()), QPoint(top().Left(), top().Top())) << "nothing moved";
            const QRect band(top().Left(), top().Top() - top().AroundContent().top(), top().Width(),
                             top().AroundContent().top());
            const QRect tool = QRect(w.Left(), w.Top(), w.Width(), w.ShownContentHeight()).marginsAdded(w.AroundContent());
            EXPECT_GE(1.0 - static_cast<double>((band & tool).height()) / band.height(), 0.95) << "the menus in view";
        } else {
            settle();
            ASSERT_FALSE(screens_.stack.empty());
            EXPECT_EQ(screens_.stack.back(), top().Self()->windowHandle()) << "the main window raised last";
            EXPECT_EQ(stack().front(), "TopWindow");
            EXPECT_EQ(QApplication::activeWindow(), top().Self()) << "the keyboard goes with the main window";
            QWidget* now = QApplication::focusWidget() ? QApplication::focusWidget() : top().Self();
            key(now, Qt::Key_T, Qt::AltModifier);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "Alt+T opens the Tools menu";
            EXPECT_EQ(menu->title().remove('&'), "Tools");
            menu->close();
        }
        settle();
        choose("ToolsCloseAll");
    }
}

TEST_F(MenuCommandsTest, ArrangeShowsTheVisibleTools) {
    top().Show();
    choose("ToolsMunsell");
    choose("ToolsArrangeAll");
    EXPECT_EQ(GV::PrefOpenedWindows, ",Munsell");
    EXPECT_TRUE(tool("Munsell").Visible());
}

TEST_F(MenuCommandsTest, LampRestoreOnlyForTheI1ProCodes) {
    top().Show();
    GV::InstrumentNameInternal = "i1Pro2";
    MenuBar1::Instance().RunEnablingPass();
    EXPECT_TRUE(item("InstrumentLampRestore").Enabled());
    GV::InstrumentNameInternal = "i1Pro3(SA)";
    MenuBar1::Instance().RunEnablingPass();
    EXPECT_FALSE(item("InstrumentLampRestore").Enabled());
}

}  // namespace

namespace {

TEST_F(MenuCommandsTest, MainWindowItemsByNameAndClass) {
    EXPECT_EQ(&app::WindowMenuItem(top(), "ToolsRGB"), &item("ToolsRGB"));
    EXPECT_EQ(&app::WindowMenuItem(top(), "RGBdataCMYK", 3), &item("RGBdataCMYK", 3));
    EXPECT_EQ(&app::WindowMenuItemAs<app::menu::QuitMenuItem>(top(), "FileQuit"), &item("FileQuit"));
    EXPECT_THROW(app::WindowMenuItemAs<app::menu::QuitMenuItem>(top(), "HelpAbout"), framework::ProgramError);
    EXPECT_THROW(app::WindowMenuItem(top(), "NoSuchItem"), framework::NilObjectError);
    QMainWindow bare;
    EXPECT_THROW(app::WindowMenuItem(bare, "ToolsRGB"), framework::NilObjectError);
}

}  // namespace

#include <QPrinter>

namespace {

TEST(PrinterSettingsTest, RoundTripAndUnreadableStrings) {
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(12.5, 10, 8, 20), QPageLayout::Millimeter);
    const QString s = app::PrinterSettingsOf(printer);

    QPrinter other(QPrinter::ScreenResolution);
    ASSERT_TRUE(app::ApplyPrinterSettings(other, s));
    EXPECT_EQ(other.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(other.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(app::PrinterSettingsOf(other), s);

    const QString before = app::PrinterSettingsOf(other);
    for (const char* bad : {"", "page=999;orientation=0;margins=1,1,1,1", "page=0;orientation=2;margins=1,1,1,1",
                            "page=0;orientation=0;margins=1,1,1", "page=x;orientation=0;margins=1,1,1,1",
                            "page=0;orientation=0;margins=nan,1,x,1"})
        EXPECT_FALSE(app::ApplyPrinterSettings(other, bad)) << bad;
    // A custom page has no size of its own.
    EXPECT_FALSE(app::ApplyPrinterSettings(
        other, QStringLiteral("page=%1;orientation=0;margins=1,1,1,1").arg(int(QPageSize::Custom))));
    EXPECT_EQ(app::PrinterSettingsOf(other), before);
}

// Margins that are no numbers of the page (not finite, below 0, as wide or
// as tall as the page) are not taken: the page and its orientation are, and
// the margins stay those a new printer has, as at a first run.
TEST(PrinterSettingsTest, MarginsOffThePageTakeTheFirstRunMargins) {
    QPrinter fresh(QPrinter::ScreenResolution);
    fresh.setPageSize(QPageSize(QPageSize::A4));
    fresh.setPageOrientation(QPageLayout::Landscape);
    const QMarginsF first = fresh.pageLayout().margins(QPageLayout::Millimeter);
    for (const char* margins : {"nan,10,10,10", "10,inf,10,10", "10,10,-inf,10", "-1,10,10,10", "150,10,147,10",
                                "10,100,10,110", "1e308,0,0,0"}) {
        SCOPED_TRACE(margins);
        QPrinter p(QPrinter::ScreenResolution);
        ASSERT_TRUE(app::ApplyPrinterSettings(p, QStringLiteral("page=%1;orientation=1;margins=%2")
                                                     .arg(int(QPageSize::A4))
                                                     .arg(QLatin1String(margins))));
        EXPECT_EQ(p.pageLayout().pageSize().id(), QPageSize::A4);
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(p.pageLayout().margins(QPageLayout::Millimeter), first);
    }
    // Landscape A4 is 297 mm wide and 210 mm tall: margins just inside it are taken.
    QPrinter p(QPrinter::ScreenResolution);
    ASSERT_TRUE(app::ApplyPrinterSettings(p, QStringLiteral("page=%1;orientation=1;margins=150,10,146,10")
                                                 .arg(int(QPageSize::A4))));
    EXPECT_NE(p.pageLayout().margins(QPageLayout::Millimeter), first);
}

}  // namespace

#include <QMenu>

namespace {

TEST_F(MenuCommandsTest, ChoosingThroughQtsOwnMenu) {
    top().Show();
    settle();
    QMenu* tools = item("ToolsMenu").Menu();
    tools->popup(top().mapToGlobal(QPoint(0, 0)));
    settle();
    tools->setActiveAction(item("ToolsCRI").Action());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, test_support::PlatformText(Qt::Key_Return));
    QApplication::sendEvent(tools, &enter);
    settle();
    EXPECT_TRUE(tool("CRI").Visible());
    EXPECT_EQ(pushed(), QStringList({"CRI"}));

    // The RGB vs RGB menu opened by Qt: the pass has run before it shows.
    QMenu* rgb = item("RGBmenu").Menu();
    rgb->popup(top().mapToGlobal(QPoint(0, 0)));
    settle();
    EXPECT_EQ(item("RGBshow").Text(), "&Show window");
    EXPECT_FALSE(item("RGBsaveData").Action()->isEnabled());
    rgb->hide();
}

}  // namespace
