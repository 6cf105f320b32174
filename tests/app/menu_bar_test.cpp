// The menu bar: its menus, items, captions, shortcuts and item classes, the
// dispatch by item name, and the enabling pass that precedes every command.

#include "app/menu_bar.h"
#include "framework/fonts.h"
#include "framework/user_prompt.h"
#include "tests/support/key_text.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

using app::MenuBar1;
using app::menu::MenuHandlers;
using app::menu::MenuItem;

namespace {

// Each test works on the one shared menu bar and the one shared handler table, so whatever a test
// registers, checks or disables would carry over into the next. The fixture therefore resets both
// before and after every test.
class MenuBarTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Puts back handlers, check marks and enabled states, but not captions. A test that needs an
    // original caption has to build its own bar with BuildSeparate.
    static void reset() {
        MenuHandlers::instance().Clear();
        MenuBar1& bar = MenuBar1::Instance();
        // The handlers set in these tests capture locals of the test body by reference, so they
        // must not stay installed once that test has ended.
        bar.SetEnablingHandler(nullptr);
        bar.ForEachItem([](MenuItem& i) {
            i.SetChecked(false);
            i.SetEnabled(true);
        });
    }
    // The index tells apart items that share a name, such as the eight RGBdataCMYK items with 0 to
    // 7. The default of -1 is for names that stand alone.
    static MenuItem& item(const char* name, int index = -1) {
        MenuItem* i = MenuBar1::Instance().Find(QString::fromLatin1(name), index);
        EXPECT_NE(i, nullptr) << name;
        return *i;
    }
    // sendEvent delivers the key before it returns, so a test can check the effect on the very
    // next line without running the event loop.
    static void press(QWidget* w, int key, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, key, mods, test_support::PlatformText(key, mods));
        QApplication::sendEvent(w, &e);
    }
};

// Lists direct children only, separators included. A submenu appears as one name, so its own items
// need a further call with the submenu as the argument.
QStringList childNames(const MenuItem& m) {
    QStringList names;
    for (int i = 0; i < m.Count(); ++i)
        names << m.Item(i)->Name();
    return names;
}

TEST_F(MenuBarTest, OneBarWithEightMenusInOrder) {
    MenuBar1& a = MenuBar1::Instance();
    EXPECT_EQ(&a, &MenuBar1::Instance());
    ASSERT_EQ(a.Count(), 8);
    const QStringList names{"UntitledMenu7", "FileMenu", "EditMenu", "InstrumentMenu",
                            "RGBmenu",       "ToolsMenu", "HelpMenu", "UntitledMenu1"};
    const QStringList captions{"", "&File", "&Edit", "&Instrument", "&RGB vs RGB", "&Tools", "&Help", ""};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a.Item(i)->Name(), names[i]);
        EXPECT_EQ(a.Item(i)->Text(), captions[i]);
        // The first and last menus count as visible here although they have no caption. Leaving
        // them out is the business of the Qt view, not of the items.
        EXPECT_TRUE(a.Item(i)->Visible());
        EXPECT_TRUE(a.Item(i)->AutoEnable());
        EXPECT_TRUE(a.Item(i)->Shortcut().isEmpty());
    }
    EXPECT_EQ(a.Item(0)->Count(), 0);
    EXPECT_EQ(a.Item(7)->Count(), 0);
}

TEST_F(MenuBarTest, MenusHoldTheirItemsInOrder) {
    MenuBar1& bar = MenuBar1::Instance();
    EXPECT_EQ(childNames(*bar.Menu("FileMenu")), QStringList({"FilePageSetup", "UntitledMenu5", "FileQuit"}));
    EXPECT_EQ(childNames(*bar.Menu("EditMenu")),
              QStringList({"EditUndo", "UntitledMenu4", "EditCut", "EditCopy", "EditPaste", "EditClear",
                           "PrefMenuSeparator", "FileOptions"}));
    EXPECT_EQ(childNames(*bar.Menu("InstrumentMenu")), QStringList({"InstrumentAbout", "InstrumentLampRestore"}));
    EXPECT_EQ(childNames(*bar.Menu("ToolsMenu")),
              QStringList({"ToolsRGB", "ToolsMunsell", "UntitledSeparator8", "ToolsCRI", "ToolsDensity", "ToolsFC",
                           "ToolsGraph", "ToolsISO3664", "ToolsMI", "ToolsRAL", "ToolsWhiteness", "UntitledSeparator",
                           "ToolsOpenAll", "ToolsCloseAll", "UntitledSeparator4", "ToolsArrangeAll",
                           "ToolsBringToFront"}));
    EXPECT_EQ(childNames(*bar.Menu("HelpMenu")), QStringList({"HelpHelp", "UntitledMenu0", "HelpAbout"}));
    EXPECT_EQ(childNames(*bar.Menu("RGBmenu")),
              QStringList({"RGBshow", "UntitledSeparator0", "RGBmode", "UntitledSeparator5", "RGBtables",
                           "RGBgraphics", "UntitledSeparator1", "RGBsaveData", "RGBprintGraphic",
                           "UntitledSeparator2", "RGBcustomRGB"}));
    EXPECT_EQ(childNames(item("RGBmode")), QStringList({"RGBcompare", "RGBLeft2Right", "RGBRight2Left"}));
    EXPECT_EQ(childNames(item("RGBtables")),
              QStringList({"RGBtablesCAT", "RGBtablesIlluminant", "RGBtablesRGB2XYZ", "RGBtablesSpace"}));
    const MenuItem& data = item("RGBgraphics");
    ASSERT_EQ(data.Count(), 16);
    const QStringList cmyk{"GRACoL2006_Coated1v2",       "ISO Coated v2 (ECI)", "ISO Coated",
                           "Japan Color 2001 Coated",    "Japan Color 2003 Web Coated",
                           "SWOP2006_Coated3v2",         "SWOP2006_Coated5v2", "U.S. Web Coated (SWOP) v2"};
    // The CMYK items sit at positions 6 to 13 of the submenu, and their index counts from 0 within
    // the group. For i = 5 the item at position 11 has index 5 and the caption SWOP2006_Coated3v2.
    for (int i = 0; i < 8; ++i) {
        const MenuItem* m = data.Item(6 + i);
        EXPECT_EQ(m->Name(), "RGBdataCMYK");
        EXPECT_EQ(m->Index(), i);
        EXPECT_EQ(m->Text(), cmyk[i]);
        // Looking up by name and index must give the same object as looking up by position, not
        // merely an equal one.
        EXPECT_EQ(&item("RGBdataCMYK", i), m);
    }
    EXPECT_EQ(data.Item(15)->Name(), "RGBdataPlanck");

    // As built: 35 items with 28 names in the RGB vs RGB menu, every one visible,
    // auto-enabled and unchecked, and the show command's first caption.
    const std::unique_ptr<MenuBar1> fresh = MenuBar1::BuildSeparate();
    // Starts at 1, with the menu's own name in the set, because the walk below visits only what
    // lies under the menu.
    int count = 1;
    QSet<QString> names{"RGBmenu"};
    fresh->Menu("RGBmenu")->ForEachDescendant([&](MenuItem& m) {
        ++count;
        names.insert(m.Name());
        EXPECT_TRUE(m.Visible());
        EXPECT_TRUE(m.AutoEnable());
        EXPECT_FALSE(m.Checked());
    });
    // The menu itself, its 11 direct children, and the 3, 4 and 16 items of the three submenus
    // make 35. The eight CMYK items share one name, which takes 7 off and leaves 28 names.
    EXPECT_EQ(count, 35);
    EXPECT_EQ(names.size(), 28);
    // Read from the separate bar because the enabling code of the program changes this caption on
    // the shared one, and reset() does not restore it.
    EXPECT_EQ(fresh->Find("RGBshow")->Text(), "Show &window");
    fresh->ForEachItem([](MenuItem& m) { EXPECT_FALSE(m.Checked()) << m.Name().toStdString(); });
}

TEST_F(MenuBarTest, CaptionsShortcutsAndClasses) {
    // One expected item; an empty shortcut string means that the item has none.
    struct Row {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    const Row rows[] = {
        {"FilePageSetup", "Page Set&up...", ""},
        {"FileQuit", "E&xit", "Ctrl+Q"},
        {"EditUndo", "Undo", "Ctrl+Z"},
        {"EditCut", "Cut", "Ctrl+X"},
        {"EditCopy", "Copy", "Ctrl+C"},
        {"EditPaste", "Paste", "Ctrl+V"},
        {"EditClear", "Clear", ""},
        {"FileOptions", "&Preferences...", ""},
        {"InstrumentAbout", "&Instrument info...", "Ctrl+I"},
        {"InstrumentLampRestore", "i1Pro / i1Pro 2 lamp restore...", ""},
        {"ToolsRGB", "&RGB vs RGB", "Ctrl+Shift+R"},
        {"ToolsMunsell", "M&unsell", "Ctrl+Shift+U"},
        {"ToolsCRI", "CRI , C&QS, CRI2012, TM-30", "Ctrl+Shift+T"},
        {"ToolsDensity", "&Density", "Ctrl+Shift+D"},
        {"ToolsFC", "&DodaDavid", "Ctrl+Shift+F"},
        {"ToolsGraph", "&Graph", "Ctrl+Shift+G"},
        {"ToolsISO3664", "&ISO 3664+", "Ctrl+Shift+I"},
        {"ToolsMI", "&Metamerism Index", "Ctrl+Shift+M"},
        {"ToolsRAL", "R&AL Design", "Ctrl+Shift+A"},
        {"ToolsWhiteness", "&Whiteness", "Ctrl+Shift+W"},
        {"ToolsOpenAll", "&Open all tool windows", "Ctrl+Shift+O"},
        {"ToolsCloseAll", "&Close all tool windows", "Ctrl+Shift+C"},
        {"ToolsArrangeAll", "&Arrange the windows", "Ctrl+A"},
        {"ToolsBringToFront", "Bring windows to &front", "Ctrl+F"},
        {"HelpHelp", "Tessara &Help", "F1"},
        {"HelpAbout", "&About Tessara...", ""},
        {"RGBsaveData", "&Save Data...", "Ctrl+S"},
        {"RGBprintGraphic", "&Print Graphic...", "Ctrl+P"},
        {"RGBcustomRGB", "&Define custom RGB...", ""},
        {"RGBdataD50", "ColorChecker (D&50)", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(item(r.name).Text(), r.caption) << r.name;
        EXPECT_EQ(item(r.name).Shortcut(), r.shortcut) << r.name;
    }
    // Every separator has the empty shortcut; only the listed items have one.
    int withShortcut = 0;
    MenuBar1::Instance().ForEachItem([&](MenuItem& m) {
        if (m.IsSeparator()) {
            EXPECT_TRUE(m.Shortcut().isEmpty()) << m.Name().toStdString();
        }
        if (!m.Shortcut().isEmpty())
            ++withShortcut;
    });
    // The table above has 23 rows with a shortcut. The equal total shows that no item outside the
    // table has one, so a new shortcut needs both a row and a higher count here.
    EXPECT_EQ(withShortcut, 23);
    EXPECT_NE(dynamic_cast<app::menu::QuitMenuItem*>(&item("FileQuit")), nullptr);
    EXPECT_NE(dynamic_cast<app::menu::PrefsMenuItem*>(&item("FileOptions")), nullptr);
    EXPECT_NE(dynamic_cast<app::menu::AppleMenuItem*>(&item("HelpAbout")), nullptr);
    // The counter-example: an ordinary item must fail the cast, otherwise the class checks above
    // would prove nothing.
    EXPECT_EQ(dynamic_cast<app::menu::QuitMenuItem*>(&item("FilePageSetup")), nullptr);
    // The two "&RGB vs RGB" captions are two items.
    EXPECT_NE(MenuBar1::Instance().Menu("RGBmenu"), &item("ToolsRGB"));
    // Shortcuts are found by their key combination, Ctrl+C and Ctrl+Shift+C apart.
    EXPECT_EQ(MenuBar1::Instance().FindShortcut(QKeySequence("Ctrl+C")), &item("EditCopy"));
    EXPECT_EQ(MenuBar1::Instance().FindShortcut(QKeySequence("Ctrl+Shift+C")), &item("ToolsCloseAll"));
    EXPECT_EQ(MenuBar1::Instance().FindShortcut(QKeySequence("Ctrl+A")), &item("ToolsArrangeAll"));
}

TEST_F(MenuBarTest, QtViewShowsTheSameMenus) {
    QMainWindow w;
    QMenuBar* view = MenuBar1::Instance().AttachTo(w);
    EXPECT_TRUE(MenuBar1::Instance().IsShownBy(w));
    // The bar keeps its eight menus; the view shows the six with a caption,
    // so no blank title highlights at either end and opens nothing.
    ASSERT_EQ(MenuBar1::Instance().Count(), 8);
    QStringList shown;
    for (QAction* a : view->actions())
        shown << a->text();
    EXPECT_EQ(shown, QStringList({"&File", "&Edit", "&Instrument", "&RGB vs RGB", "&Tools", "&Help"}));
    // The titles get their geometry when the bar is laid out, so the window is shown first, and
    // wide enough for all six.
    w.resize(800, 200);
    w.show();
    for (QAction* a : view->actions())
        EXPECT_FALSE(view->actionGeometry(a).isEmpty()) << a->text().toStdString();
    EXPECT_LT(view->actionGeometry(view->actions()[0]).left(), 10);  // File starts the bar
    // The view lacks the captionless first menu, so Tools, at position 5 in the bar, is at
    // position 4 here.
    QMenu* tools = view->actions()[4]->menu();
    ASSERT_NE(tools, nullptr);
    // Menu titles and menus in the program's family, as the windows' contents.
    EXPECT_EQ(view->font().family(), framework::InstalledFamily("System"));
    EXPECT_EQ(tools->font().family(), framework::InstalledFamily("System"));
    // Qt draws the text after a tab in the shortcut column of the menu. The key name there is in
    // the platform's native form, so the expected text is built the same way rather than written
    // out.
    EXPECT_EQ(tools->actions()[0]->text(), "&RGB vs RGB\t" + QKeySequence("Ctrl+Shift+R").toString(QKeySequence::NativeText));
    EXPECT_TRUE(tools->actions()[2]->isSeparator());
    // A caption, a mark and an enabled state set on the item show in the view.
    item("ToolsMunsell").SetChecked(true);
    item("ToolsCRI").SetEnabled(false);
    // The marks were set after the view was attached, so its actions have to follow the items.
    // Positions count the separator: Munsell is 1, the separator 2 and CRI 3.
    EXPECT_TRUE(tools->actions()[1]->isChecked());
    EXPECT_FALSE(tools->actions()[3]->isEnabled());
    QMainWindow other;
    EXPECT_FALSE(MenuBar1::Instance().IsShownBy(other));
}

TEST_F(MenuBarTest, DispatchByNameWithTheMembersIndex) {
    QStringList log;
    MenuHandlers::instance().AddMenuHandler("FileOptions", MenuHandlers::Plain([&] {
                                                log << "FileOptions";
                                                return false;
                                            }));
    // One registration under the shared name serves all eight items, and the handler learns which
    // was chosen from the index it is given.
    MenuHandlers::instance().AddMenuHandler("RGBdataCMYK", MenuHandlers::Indexed([&](int i) {
                                                log << QStringLiteral("CMYK %1").arg(i);
                                                return false;
                                            }));
    MenuBar1& bar = MenuBar1::Instance();
    bar.Choose(item("FileOptions"));
    // Triggering the Qt action is the other way in besides Choose, and must reach the same
    // handler.
    item("RGBdataCMYK", 0).Action()->trigger();
    item("RGBdataCMYK", 7).Action()->trigger();
    bar.Choose(item("EditCopy"));       // no handler
    bar.Choose(item("RGBmode"));        // a submenu
    bar.Choose(item("UntitledMenu5"));  // a separator
    // Exactly three entries: the item without a handler, the submenu and the separator were chosen
    // too and left no trace.
    EXPECT_EQ(log, QStringList({"FileOptions", "CMYK 0", "CMYK 7"}));
    // Qt's own toggling of a checked item does not change the item's mark.
    item("RGBdataCMYK", 0).SetChecked(true);
    item("RGBdataCMYK", 0).Action()->trigger();
    EXPECT_TRUE(item("RGBdataCMYK", 0).Checked());
    // trigger() flips a checkable action before its signal goes out. The action must be set back
    // to the item's state, or the menu would show no mark while the item still counts as checked.
    EXPECT_TRUE(item("RGBdataCMYK", 0).Action()->isChecked());
}

TEST_F(MenuBarTest, EnablingPassPrecedesEveryCommandAndShortcut) {
    int saves = 0, passes = 0;
    bool windowShown = false;
    MenuHandlers::instance().AddMenuHandler("RGBsaveData", MenuHandlers::Plain([&] {
                                                ++saves;
                                                return false;
                                            }));
    MenuBar1& bar = MenuBar1::Instance();
    // This handler only ever disables. When the item is enabled again further down, that must come
    // from the pass itself, which resets auto-enabled items before it calls the handler.
    bar.SetEnablingHandler([&] {
        ++passes;
        if (!windowShown)
            item("RGBsaveData").SetEnabled(false);
    });
    QWidget anyWindow;
    anyWindow.show();

    // Disabled by the pass: neither the shortcut nor the item runs it.
    press(&anyWindow, Qt::Key_S, Qt::ControlModifier);
    bar.Choose(item("RGBsaveData"));
    EXPECT_EQ(saves, 0);
    // One pass for the key press and one for Choose; each runs even though the command then turns
    // out to be disabled.
    EXPECT_EQ(passes, 2);
    EXPECT_FALSE(item("RGBsaveData").Enabled());

    // The next pass enables it again (auto-enable) before the shortcut is matched.
    windowShown = true;
    // The item is still disabled from the last pass when this key arrives. Were the shortcut
    // matched before the pass, the save would be missed.
    press(&anyWindow, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(item("RGBsaveData").Enabled());

    // Keys that are no shortcut, and the shortcuts of items without a handler, pass through.
    press(&anyWindow, Qt::Key_S, Qt::NoModifier);
    EXPECT_EQ(saves, 1);
    // Ctrl+C belongs to EditCopy, which has no handler in this test, so the key is reported as not
    // taken.
    EXPECT_FALSE(bar.PressShortcut(QKeySequence("Ctrl+C")));
    // The result says whether the shortcut was taken, not what the handler returned: the handler
    // returns false, yet this is true.
    EXPECT_TRUE(bar.PressShortcut(QKeySequence("Ctrl+S")));
    EXPECT_EQ(saves, 2);

    // Opening a menu runs the pass too.
    const int before = passes;
    // Emits the signal Qt sends just before a menu opens, which tests the connection without
    // putting a popup on the screen.
    emit item("RGBmenu").Menu()->aboutToShow();
    EXPECT_EQ(passes, before + 1);
}

TEST_F(MenuBarTest, ShortcutsFromAnyWindowReachTheirHandler) {
    QStringList log;
    // The name is captured by value because the loop variable is gone by the time a key is
    // pressed, while the log is captured by reference so that all handlers write to the same list.
    for (const char* name : {"ToolsRGB", "FileQuit", "HelpHelp", "ToolsCloseAll", "ToolsArrangeAll"})
        MenuHandlers::instance().AddMenuHandler(name, MenuHandlers::Plain([&log, name] {
                                                    log << name;
                                                    return false;
                                                }));
    // This window is never attached to the menu bar, so its keys reach the commands only if
    // shortcuts are matched for the whole application.
    QWidget toolWindow;
    toolWindow.show();
    QMainWindow main;
    MenuBar1::Instance().AttachTo(main);
    main.show();
    press(&toolWindow, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    press(&main, Qt::Key_Q, Qt::ControlModifier);
    press(&toolWindow, Qt::Key_F1, Qt::NoModifier);
    press(&toolWindow, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The extra keypad flag must be ignored in the match, since a key combination that included it
    // would not equal Ctrl+A.
    press(&toolWindow, Qt::Key_A, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(log, QStringList({"ToolsRGB", "FileQuit", "HelpHelp", "ToolsCloseAll", "ToolsArrangeAll"}));
}

// In a text box Ctrl+A, C, V, X and Z edit the text; the same keys reach
// the menu commands from anywhere else. Ctrl+A selects the digits, so that
// the next ones typed replace them.
TEST_F(MenuBarTest, EditKeysInATextBoxEditItsText) {
    QStringList log;
    for (const char* name : {"ToolsArrangeAll", "EditCopy", "EditPaste", "EditCut", "EditUndo"})
        MenuHandlers::instance().AddMenuHandler(name, MenuHandlers::Plain([&log, name] {
                                                    log << name;
                                                    return false;
                                                }));
    QWidget window;
    auto* line = new QLineEdit(QStringLiteral("-200"), &window);
    auto* readOnly = new QLineEdit(QStringLiteral("0.31270"), &window);
    readOnly->setReadOnly(true);
    auto* area = new QPlainTextEdit(QStringLiteral("notes"), &window);
    auto* spin = new QSpinBox(&window);
    auto* combo = new QComboBox(&window);
    // An editable combo box contains a text field and so keeps Ctrl+A; the plain one below has no
    // text to edit and lets it through to the menu.
    combo->setEditable(true);
    auto* plainCombo = new QComboBox(&window);
    window.show();

    // takes is true where the widget keeps the key for its own text, in which case no menu command
    // may run.
    struct Case {
        QWidget* target;
        bool takes;
    };
    for (const Case& c : {Case{line, true}, Case{readOnly, true}, Case{area, true}, Case{spin, true},
                          Case{combo, true}, Case{plainCombo, false}, Case{&window, false}}) {
        SCOPED_TRACE(c.target->metaObject()->className());
        log.clear();
        // The key goes to the spin box or combo box itself, not to the line edit inside it, so the
        // outer widgets have to be recognised as text boxes too.
        press(c.target, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(log.isEmpty(), c.takes) << log.join("|").toStdString();
    }

    // In the value box: select all, cut, undo, copy, paste as an editor does.
    log.clear();
    // Emptied first, so that the -200 found on the clipboard later can only come from the cut.
    QApplication::clipboard()->clear();
    press(line, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(line->selectedText(), "-200");
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    QApplication::sendEvent(line, &typed);
    EXPECT_EQ(line->text(), "3") << "the typed digit replaces the selection";
    // Replacing the selection by typing is a single undo step, so one Ctrl+Z brings the whole old
    // value back.
    press(line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "-200");
    press(line, Qt::Key_A, Qt::ControlModifier);
    press(line, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "-200");
    press(line, Qt::Key_V, Qt::ControlModifier);
    press(line, Qt::Key_V, Qt::ControlModifier);
    // The first paste fills the empty box and the second adds at the cursor, which shows that each
    // key press pastes exactly once.
    EXPECT_EQ(line->text(), "-200-200");
    press(readOnly, Qt::Key_A, Qt::ControlModifier);
    // Copying has to work in a read-only box as well; its value replaces the -200 left on the
    // clipboard by the cut.
    press(readOnly, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "0.31270");
    EXPECT_TRUE(log.isEmpty()) << log.join("|").toStdString();

    // Shortcuts that are no edit key still reach their command from a box.
    MenuHandlers::instance().AddMenuHandler("ToolsCloseAll", MenuHandlers::Plain([&log] {
                                                log << "ToolsCloseAll";
                                                return false;
                                            }));
    // Differs from the copy key only by Shift. The log must hold the close command alone, so
    // EditCopy, which has a handler here, was not mistaken for it.
    press(line, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(log, QStringList({"ToolsCloseAll"}));
}

TEST_F(MenuBarTest, AnErrorOfTheHandlerIsShownNotThrown) {
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void, not the bool the other handlers give.
    MenuHandlers::instance().AddMenuHandler("ToolsMI", MenuHandlers::Plain([]() -> bool {
                                                throw std::runtime_error("broken");
                                            }));
    // Must exist before the shortcut is pressed, so that the error message is recorded here and
    // can be read back from texts().
    framework::ScopedScriptedPrompt prompt;
    EXPECT_NO_THROW(MenuBar1::Instance().PressShortcut(QKeySequence("Ctrl+Shift+M")));
    ASSERT_EQ(prompt.texts().size(), 1);
    // A std::runtime_error carries no error number of its own, and the message then gives 0 after
    // the exception's text.
    EXPECT_TRUE(prompt.texts()[0].contains("broken Error No.: 0"));
}

}  // namespace
