// The left side's R, G, B boxes: typing cleaned in place, stored, mirrored on
// the sliders, the window recomputed; the copy menu.

#include "colour/conversions.h"
#include "colour/text_format.h"
#include "framework/user_prompt.h"
#include "platform/desktop.h"
#include "tests/support/clicks.h"
#include "tests/support/redo_keys.h"
#include "tests/support/typing_pace.h"
#include "tests/tools/typed_keys.h"
#include "window1_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <tuple>

#include <array>
#include <cmath>

using namespace rgbtest;

namespace {

class Counting : public tools::Window1 {
public:
    int computed = 0;
    void rgbSUB() override { ++computed; }
    using Window1::GoButtonState;
};

class RgbBoxTest : public Window1Test {
protected:
    Counting& w() { return framework::Instance<Counting>(); }
    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard_;
};

}  // namespace

// Qt's warnings while a test runs (the box passes must give none).
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;
void Record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.contains(QLatin1String("QLineEdit")))
        g_warnings << message;
    else if (g_previous)
        g_previous(type, context, message);
}

TEST_F(RgbBoxTest, TypingIsCleanedInPlaceWithTheCaretWhereTypingGoesOn) {
    Counting& win = w();
    g_warnings.clear();
    g_previous = qInstallMessageHandler(Record);
    struct Case {
        const char* typed;
        const char* shown;
        int caret;
    } cases[] = {{"300", "255", 3}, {"1a2", "12", 1}, {"-5", "5", 0}, {"2.5", "3", 1}, {"0", "0", 1}};
    for (const Case& c : cases) {
        framework::TextField& r = win.RGBboxSp1(0);
        r.SetText(c.typed);
        EXPECT_EQ(r.Text(), c.shown) << c.typed;
        EXPECT_EQ(r.SelStart(), c.caret) << c.typed;
        EXPECT_EQ(GV::spRGB(0, 0), QString(c.shown).toDouble()) << c.typed;
        EXPECT_EQ(win.RGBscrollSp1(0).Value(), 255 - QString(c.shown).toInt()) << c.typed;
    }
    qInstallMessageHandler(g_previous);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join("|").toStdString();
    // The Y slider follows the largest level.
    win.RGBboxSp1(1).SetText("200");
    EXPECT_EQ(GV::MAXsp1, 200);
    EXPECT_EQ(win.YscrollSp1().Value(), 55);
}

TEST_F(RgbBoxTest, EachChangeRecomputesUnlessSeveralBoxesAreFilledOrTheSideIsNotAnInput) {
    Counting& win = w();
    win.computed = 0;
    win.RGBboxSp1(2).SetText("64");
    EXPECT_EQ(win.computed, 1);
    EXPECT_EQ(GV::SPindex, 0);
    GV::multiInput = 1;
    win.RGBboxSp1(2).SetText("65");
    EXPECT_EQ(win.computed, 1);
    EXPECT_EQ(win.RGBscrollSp1(2).Value(), 190) << "stored and mirrored all the same";
    GV::multiInput = 0;
    GV::GUImode = 2;
    win.RGBboxSp1(2).SetText("66");
    EXPECT_EQ(GV::spRGB(0, 2), 65) << "the output side of right to left takes no typing";
    GV::GUImode = 0;
    GV::InputMode(0) = 1;
    win.RGBboxSp1(2).SetText("67");
    EXPECT_EQ(GV::spRGB(0, 2), 65);
    EXPECT_EQ(win.computed, 1);
}

// A level typed into either side's box, reached by Tab as the user reaches
// it: a key that cannot belong to a whole level of 0 to 255 (a decimal
// point, a letter, a minus sign) is refused with the beep, a digit that
// takes it past 255 makes it 255 with the beep, and each typing beeps once,
// however many of its keys are refused. The box left shows the level in use.
TEST_F(RgbBoxTest, ARefusedKeyInALevelBoxBeepsOnce) {
    Counting& win = w();
    framework::ScopedScriptedPrompt prompt;
    const struct {
        const char* typed;
        const char* typing;  // the box as the keys leave it
        const char* left;    // the box left by Tab
        int beeps;
    } cases[] = {
        {"0.8", "08", "8", 1},  {"12.5", "125", "125", 1}, {"12,5", "125", "125", 1}, {"1.2.3", "123", "123", 1},
        {"1a", "1", "1", 1},    {"-5", "5", "5", 1},       {"300", "255", "255", 1},  {"128", "128", "128", 0},
    };
    for (int side = 0; side < 2; ++side)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << side << " " << c.typed);
            framework::TextField& box = side == 0 ? win.RGBboxSp1(1) : win.RGBboxSp2(1);
            test_support::ShowWithFocus(*win.Self(), side == 0 ? win.RGBboxSp1(0) : win.RGBboxSp2(0));
            test_support::KeyToFocus(*win.Self(), Qt::Key_Tab);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), &box);
            const int beeps = prompt.beeps();
            test_support::TypeToFocus(*win.Self(), QString::fromLatin1(c.typed));
            EXPECT_EQ(box.Text(), c.typing);
            test_support::KeyToFocus(*win.Self(), Qt::Key_Tab);
            EXPECT_EQ(box.Text(), c.left);
            EXPECT_EQ(GV::spRGB(side, 1), QString::fromLatin1(c.left).toDouble());
            EXPECT_EQ(prompt.beeps(), beeps + c.beeps);
        }
}

// A level typed past 255 is held to it at the key that passes it: Ctrl+Z
// gives back the level typed before that key, at every pace of the keys
// (the window's refresh timer ticking between them), the slider and the
// stored level with it; each redo key gives back the held level, and a
// second Ctrl+Z the level the box had before the typing.
TEST_F(RgbBoxTest, AnUndoAfterAHeldKeyGivesBackTheTypedLevel) {
    Counting& win = w();
    framework::ScopedScriptedPrompt prompt;
    for (const auto& pace : test_support::kTypingPaces)
        for (const auto& redo : test_support::kRedoKeys) {
            SCOPED_TRACE(std::string(pace.name) + ", " + redo.name);
            framework::TextField& box = win.RGBboxSp1(0);
            test_support::ShowWithFocus(*win.Self(), box);
            QApplication::processEvents();
            box.selectAll();
            test_support::TypeAtPace(*win.Self(), QStringLiteral("77"), pace);
            test_support::KeyToFocus(*win.Self(), Qt::Key_Tab);
            test_support::KeyToFocus(*win.Self(), Qt::Key_Backtab);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), &box);
            ASSERT_EQ(box.Text(), "77");
            box.selectAll();
            const int beeps = prompt.beeps();
            test_support::TypeAtPace(*win.Self(), QStringLiteral("26"), pace);
            test_support::TypeAtPace(*win.Self(), QStringLiteral("0"), pace);
            ASSERT_EQ(box.Text(), "255");
            EXPECT_EQ(prompt.beeps(), beeps + 1);

            const auto chord = [&](int key, Qt::KeyboardModifiers modifiers) {
                test_support::ChordToFocus(*win.Self(), key, modifiers);
                test_support::PauseBetweenKeys(*win.Self(), pace.ms);
            };
            const auto expectLevel = [&](const char* text) {
                EXPECT_EQ(box.Text(), text);
                EXPECT_EQ(GV::spRGB(0, 0), QString::fromLatin1(text).toDouble());
                EXPECT_EQ(win.RGBscrollSp1(0).Value(), 255 - QString::fromLatin1(text).toInt());
            };
            chord(Qt::Key_Z, Qt::ControlModifier);
            expectLevel("26");
            chord(redo.key, redo.modifiers);
            expectLevel("255");
            chord(Qt::Key_Z, Qt::ControlModifier);
            expectLevel("26");
            chord(Qt::Key_Z, Qt::ControlModifier);
            expectLevel("77");
            EXPECT_EQ(prompt.beeps(), beeps + 1) << "undo and redo beep at nothing";
            test_support::KeyToFocus(*win.Self(), Qt::Key_Tab);
            EXPECT_EQ(box.Text(), "77");
        }
}

TEST_F(RgbBoxTest, CopyMenuPutsTheThreeLevelsTabSeparated) {
    Counting& win = w();
    win.RGBboxSp1(0).SetText("255");
    win.RGBboxSp1(1).SetText("128");
    win.RGBboxSp1(2).SetText("64");
    framework::MenuItem menu;
    EXPECT_TRUE(win.RGBboxSp1_ConstructContextualMenu(1, menu, 0, 0));
    ASSERT_EQ(menu.Count(), 1);
    EXPECT_EQ(menu.children[0].text, "Copy Space #1 data: RGB");
    win.RGBboxSp1_ContextualMenuAction(1, menu.children[0]);
    EXPECT_EQ(clipboard_.Text(), "255.0\t128.0\t64.0");
}

TEST(LabBoundsTest, ByClippingListAndComponent) {
    struct Case {
        bool clip;
        int mode, component;
        float minimum, maximum;
    } cases[] = {
        {true, 0, 0, 0, 100},      {true, 0, 1, -220, 200}, {true, 0, 2, -200, 200}, {true, 1, 1, -200, 400},
        {true, 1, 2, -200, 200},   {false, 0, 0, -200, 100}, {false, 1, 1, -999, 999}, {false, 0, 2, -999, 999},
    };
    for (const Case& c : cases) {
        const tools::LabBounds b = tools::LabInputBounds(c.clip, c.mode, c.component);
        EXPECT_EQ(b.minimum, c.minimum) << c.clip << c.mode << c.component;
        EXPECT_EQ(b.maximum, c.maximum) << c.clip << c.mode << c.component;
    }
}

TEST_F(RgbBoxTest, LabBoxesOfAnInputSideAreBoundedAndArmGo) {
    Counting& win = w();
    GV::PrefRGBvsRGB_clipXYZ = "1";
    // An RGB-input side: the boxes keep what code writes.
    win.LabBox(1).SetText("250");
    EXPECT_EQ(win.LabBox(1).Text(), "250");
    EXPECT_EQ(GV::GObutton(0), 0);

    GV::InputMode(0) = 1;
    win.LabBox(1).SetText("251");
    EXPECT_DOUBLE_EQ(text::Val(win.LabBox(1).Text()), 200) << "a* up to 200";
    EXPECT_EQ(GV::GObutton(0), 1) << "waits behind GO";
    EXPECT_EQ(GV::SPindex, 0);
    win.LabBox(0).SetText("-5");
    EXPECT_GE(text::Val(win.LabBox(0).Text()), 0) << "no minus for L* with clipping";

    // Refilled by code: cleaned, but GO is not armed.
    win.GoButtonState(1, false);
    GV::redrawLab = 1;
    win.LabBox(2).SetText("300");
    EXPECT_DOUBLE_EQ(text::Val(win.LabBox(2).Text()), 200);
    EXPECT_EQ(GV::GObutton(0), 0);
    GV::redrawLab = 0;

    // Return applies a pending GO; Ctrl+C (3) is no Return.
    win.LabBox(2).SetText("10");
    EXPECT_EQ(GV::GObutton(0), 1);
    EXPECT_FALSE(win.LabBox_KeyDown(2, QString(QChar(3))));
    EXPECT_EQ(GV::GObutton(0), 1);
    EXPECT_FALSE(win.LabBox_KeyDown(2, QString(QChar(13))));
    EXPECT_EQ(GV::GObutton(0), 0);
    // Return in a box of a side that takes no L*a*b* input is swallowed.
    EXPECT_TRUE(win.LabBox_KeyDown(4, QString(QChar(13))));
}

// Keys typed one by one: a key a box cannot take (a sign, a separator in a
// code box, a letter) is refused where it is typed, a digit past the range
// cuts the box to its maximum;
// the boxes keep the number while it is typed and clean it when left; Return
// cleans an L*a*b* box before it applies GO.
TEST_F(RgbBoxTest, TypedKeyByKeyTheBoxesKeepTheNumberUntilTheyAreLeft) {
    Counting& win = w();
    struct Case {
        const char* keys;
        const char* kept;  // at most 3 characters
        const char* shown;
        double level;
    } cases[] = {{"12.5", "125", "125", 125}, {"0.8", "08", "8", 8},   {"-12,5", "125", "125", 125},
                 {"300", "255", "255", 255},   {"256", "255", "255", 255}, {"1e3", "13", "13", 13},
                 {"abc", "13", "13", 13},
                 {"-0.5", "05", "5", 5},       {"0,25", "025", "25", 25}};
    framework::TextField& r = win.RGBboxSp1(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        r.setFocus();
        r.selectAll();
        for (const char k : QByteArray(c.keys)) {
            typed_keys::Type(&r, QLatin1Char(k));
            EXPECT_EQ(r.cursorPosition(), r.Text().size());
        }
        EXPECT_EQ(r.Text(), c.kept);
        typed_keys::Leave(&r);
        EXPECT_EQ(r.Text(), c.shown);
        EXPECT_EQ(GV::spRGB(0, 0), c.level);
        EXPECT_EQ(win.RGBscrollSp1(0).Value(), 255 - static_cast<int>(c.level));
    }

    GV::PrefRGBvsRGB_clipXYZ = "1";
    GV::InputMode(0) = 1;
    framework::TextField& a = win.LabBox(1);
    a.SetReadOnly(false);
    a.setFocus();
    a.selectAll();
    // The box's first edit is judged as every other: a paste with a letter
    // is refused whole.
    const QString shown = a.Text();
    QGuiApplication::clipboard()->setText(QStringLiteral("-12,5e3"));
    typed_keys::Paste(&a);
    EXPECT_EQ(a.Text(), shown);
    for (const char k : QByteArray("-0,5"))
        typed_keys::Type(&a, QLatin1Char(k));
    EXPECT_EQ(a.Text(), "-0.5");
    EXPECT_EQ(GV::GObutton(0), 1);
    typed_keys::Leave(&a);
    EXPECT_EQ(a.Text(), "-.50");
    // A digit past the range cuts the box to it: the box shows the number in use.
    a.setFocus();
    a.selectAll();
    for (const char k : QByteArray("300"))
        typed_keys::Type(&a, QLatin1Char(k));
    EXPECT_EQ(a.Text(), "200");
    EXPECT_DOUBLE_EQ(GV::LabVector(1), 200);
    // Return cleans the box, then applies GO with the cleaned value.
    typed_keys::Key(&a, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(GV::GObutton(0), 0);

    // A box left with a separator behind its number shows the value in the
    // box's own form, as the read-outs write it: "100", never "100.".
    GV::PrefRGBvsRGB_clipXYZ = "0";
    for (const auto& [box, keys, shown] : {std::tuple{0, "100.", "100"}, std::tuple{1, "250.", "250"},
                                          std::tuple{2, "-250.", "-250"}, std::tuple{1, "50.", "50.0"}}) {
        SCOPED_TRACE(keys);
        framework::TextField& l = win.LabBox(box);
        l.SetReadOnly(false);
        l.setFocus();
        l.selectAll();
        for (const char k : QByteArray(keys))
            typed_keys::Type(&l, QLatin1Char(k));
        EXPECT_EQ(l.Text(), keys);
        typed_keys::Leave(&l);
        EXPECT_EQ(l.Text(), shown);
    }
    // A Backspace that would take a box past its maximum is refused, as it was.
    framework::ScopedScriptedPrompt prompt;
    framework::TextField& l = win.LabBox(0);
    l.setFocus();
    l.selectAll();
    for (const char k : QByteArray("12.5"))
        typed_keys::Type(&l, QLatin1Char(k));
    typed_keys::Key(&l, Qt::Key_Left, Qt::NoModifier, QString());
    const int beeps = prompt.beeps();
    typed_keys::Key(&l, Qt::Key_Backspace);
    EXPECT_EQ(l.Text(), "12.5");
    EXPECT_EQ(l.cursorPosition(), 3);
    EXPECT_EQ(prompt.beeps(), beeps + 1);
    typed_keys::Leave(&l);
    EXPECT_EQ(l.Text(), "12.5");
}

TEST(LabCopyTest, ThreeValuesWithTheirMasks) {
    GV::resetForTests();
    GV::Lab(0, 0) = 100;
    GV::Lab(0, 1) = -12.346;
    GV::Lab(0, 2) = 5.4321;
    EXPECT_EQ(tools::LabCopyText("Copy Space #1 data: L*a*b*"), "100.0\t-12.35\t5.432");
    GV::LuvD50(1, 0) = 99.996;
    GV::LuvD50(1, 1) = 99.994;
    GV::LuvD50(1, 2) = 0;
    EXPECT_EQ(tools::LabCopyText("Copy Space #2 data: L*u*v* in D50"), "100.0\t99.99\t" + text::Format(0, u"-#.000"));
    EXPECT_EQ(tools::LabCopyText("Copy something else"), "");
    GV::resetForTests();
}

namespace {

class ListsWindow : public tools::Window1 {
public:
    QStringList log;
    void rgbSUB() override { log << QString("rgbSUB multi %1").arg(GV::multiInput); }
    void displaySpace1() override { log << QString("displaySpace1 redrawLab %1").arg(GV::redrawLab); }
    void saveLabInPrefData(int side) override { log << QString("saveLabInPrefData %1").arg(side); }
    void displayXYZsp1() override { log << "displayXYZsp1"; }
    using Window1::GoButtonState;
};

class ListsTest : public Window1Test {
protected:
    ListsWindow& w() { return framework::Instance<ListsWindow>(); }
};

}  // namespace

TEST_F(ListsTest, ListsOpenWithTheirRowsAndTheRememberedChoices) {
    GV::PrefRGBvsRGB_LabMenuSp1 = 7;  // no such row: L*a*b*
    GV::XYZmode(0) = 4;
    GV::space1ID = 3;
    for (int i = 0; i < 25; ++i)
        GV::spaceIDStr(i) = QString("Space %1").arg(i);
    ListsWindow& win = w();
    EXPECT_EQ(win.Sp1LabList().ListIndex(), 0);
    EXPECT_EQ(GV::LabMode(0), 0);
    EXPECT_EQ(win.Sp1XYZlist().ListCount(), 6);
    EXPECT_EQ(win.Sp1XYZlist().List(2), "HVC        Munsell");
    EXPECT_EQ(win.Sp1XYZlist().ListIndex(), 4);
    EXPECT_EQ(win.Sp1SpaceList().ListCount(), 26);
    EXPECT_EQ(win.Sp1SpaceList().List(24), "Custom space");
    EXPECT_EQ(win.Sp1SpaceList().List(25), "Define custom space...");
    EXPECT_EQ(win.Sp1SpaceList().ListIndex(), 3);
    EXPECT_EQ(win.Sp1ListBack().FillColor(), QColor(0x60, 0x60, 0x60));
    EXPECT_EQ(win.Sp1ListBack().Top(), 45);
    EXPECT_EQ(win.Sp1D50().Top(), 510);

    win.log.clear();
    win.Sp1XYZlist().SetListIndex(5);
    EXPECT_EQ(GV::XYZmode(0), 5);
    EXPECT_EQ(win.log, QStringList({"displayXYZsp1"}));
}

TEST_F(ListsTest, LabListAndD50RedisplayTheLeftSideAndKeepTheRightGo) {
    ListsWindow& win = w();
    win.GoButtonState(1, true);
    win.GoButtonState(2, true);
    win.log.clear();
    win.Sp1LabList().SetListIndex(1);
    EXPECT_EQ(GV::LabMode(0), 1);
    EXPECT_EQ(GV::PrefRGBvsRGB_LabMenuSp1, 1);
    EXPECT_EQ(win.log, QStringList({"displaySpace1 redrawLab 1", "saveLabInPrefData 0"}));
    EXPECT_EQ(GV::GObutton(0), 0) << "the left's unapplied values dropped";
    EXPECT_EQ(GV::GObutton(1), 1) << "the right stays armed";
    EXPECT_EQ(GV::redrawLab, 0);
    // The same row again (the user re-choosing it): stored, no redisplay.
    win.log.clear();
    win.Sp1LabList_Change();
    EXPECT_EQ(win.log, QStringList({"saveLabInPrefData 0"}));

    win.log.clear();
    win.Sp1D50().SetValue(true);
    EXPECT_EQ(GV::D50mode(0), 1);
    EXPECT_EQ(GV::PrefRGBvsRGB_D50sp1, 1);
    EXPECT_EQ(win.log, QStringList({"saveLabInPrefData 0", "displaySpace1 redrawLab 1"}));
}

TEST_F(ListsTest, InputCheckBoxSwitchesTheSideBetweenRgbAndLabInput) {
    ListsWindow& win = w();
    win.Sp1LabIn().SetValue(true);
    EXPECT_EQ(GV::InputMode(0), 1);
    EXPECT_EQ(GV::PrefLabInputSp1, 1);
    EXPECT_TRUE(win.RGBboxSp1(0).ReadOnly());
    EXPECT_FALSE(win.LabBox(0).ReadOnly());
    EXPECT_TRUE(win.RGBsampleGroup(0).Visible());
    EXPECT_FALSE(win.Sp1RadioButton().isEnabled());
    EXPECT_TRUE(win.Sp2RadioButton().Value()) << "Compare, right an RGB space";

    GV::spRGB(0, 0) = 127.5;
    GV::spRGB(0, 1) = 127.4;
    GV::spRGB(0, 2) = 3;
    win.GoButtonState(2, true);
    win.log.clear();
    win.Sp1LabIn().SetValue(false);
    EXPECT_EQ(GV::InputMode(0), 0);
    EXPECT_EQ(GV::PrefLabInputSp1, 0);
    EXPECT_EQ(win.RGBboxSp1(0).Text(), "128");
    EXPECT_EQ(win.RGBboxSp1(1).Text(), "127");
    EXPECT_EQ(win.log.filter("rgbSUB"), QStringList({"rgbSUB multi 0"})) << "only the third write recomputes";
    EXPECT_TRUE(win.LabBox(0).ReadOnly());
    EXPECT_FALSE(win.RGBboxSp1(0).ReadOnly());
    EXPECT_TRUE(win.Sp1RadioButton().isEnabled());
    EXPECT_EQ(GV::GObutton(1), 1) << "the right GO kept";

    // Disabled, as a mode routine leaves it: clearing it does nothing.
    win.Sp1LabIn().SetValue(true);
    win.Sp1LabIn().SetEnabled(false);
    win.Sp1LabIn().SetValue(false);
    EXPECT_EQ(GV::InputMode(0), 1);
}

namespace {

class TabsWindow : public tools::Window1 {
public:
    QStringList log;
    void recalcLeft() override { log << "recalcLeft"; }
    void recalcRight() override { log << "recalcRight"; }
    void loadD1Compare() override { log << "loadD1Compare"; }
    void loadD1Convert() override { log << "loadD1Convert"; }
    void resetD1Compare() override { log << "resetD1Compare"; }
    void loadD2Compare() override { log << "loadD2Compare"; }
    void updateFlags(int type, bool force) override { log << QString("updateFlags %1 %2").arg(type).arg(force); }
    void choose(framework::BevelButton& tab, int row) {
        tab.SetMenuValue(row);
        tab.Push();
    }
};

class TabsTest : public Window1Test {
protected:
    TabsWindow& w() { return framework::Instance<TabsWindow>(); }
};

}  // namespace

TEST_F(TabsTest, TabsOpenOverTheirSidesAndSwitchSpaceAndDeck) {
    TabsWindow& win = w();
    EXPECT_EQ(win.SpaceTab1().Left(), 75);
    EXPECT_EQ(win.SpaceTab2().Left(), 630);
    EXPECT_EQ(win.SpaceTab1().Top(), 12);
    EXPECT_EQ(win.SpaceTab1().RowCount(), 2);
    EXPECT_EQ(win.SpaceTab1().Caption(), "Space #1");

    // The same kind again: nothing at all.
    win.log.clear();
    win.choose(win.SpaceTab1(), 0);
    EXPECT_TRUE(win.log.isEmpty());

    // To a deck in Compare: its Compare deck, the pad, the mouse input to the right.
    win.choose(win.SpaceTab1(), 1);
    EXPECT_EQ(win.SpaceTab1().Caption(), "Deck #1");
    EXPECT_EQ(GV::space1mode, 1);
    EXPECT_EQ(win.SpacePanel1().SelectedPanelIndex(), 1);
    EXPECT_EQ(win.log, QStringList({"loadD1Compare", "recalcLeft", "updateFlags 1 1"}));
    EXPECT_FALSE(win.Sp1RadioButton().isEnabled());
    EXPECT_TRUE(win.Sp2RadioButton().Value());
    EXPECT_TRUE(win.D1deckView(1).isEnabled());

    // Back to a space.
    win.log.clear();
    win.choose(win.SpaceTab1(), 0);
    EXPECT_EQ(GV::space1mode, 0);
    EXPECT_EQ(win.SpacePanel1().SelectedPanelIndex(), 0);
    EXPECT_EQ(win.log, QStringList({"recalcLeft", "updateFlags 1 1"}));
    EXPECT_TRUE(win.Sp1RadioButton().isEnabled());

    // Side 1 the target (right to left): a deck is always the pad, "List" disabled.
    GV::GUImode = 2;
    win.log.clear();
    win.choose(win.SpaceTab1(), 1);
    EXPECT_EQ(win.log.mid(0, 2), QStringList({"loadD1Convert", "recalcRight"}));
    EXPECT_EQ(win.SpacePanel1().SelectedPanelIndex(), 1);
    EXPECT_FALSE(win.D1deckView(1).isEnabled());
    EXPECT_FALSE(win.D1deckView(3).isEnabled());
    // Back to a space as the target: locked yellow, no L*a*b* input.
    GV::InputMode(0) = 1;
    win.log.clear();
    win.choose(win.SpaceTab1(), 0);
    EXPECT_EQ(win.log.front(), "resetD1Compare");
    EXPECT_TRUE(win.log.contains("recalcRight"));
    EXPECT_EQ(GV::InputMode(0), 0);
    EXPECT_TRUE(win.RGBboxSp1(0).ReadOnly());
    EXPECT_FALSE(win.Sp1LabIn().isEnabled());
    EXPECT_FALSE(win.Sp1RadioButton().isEnabled());
}

TEST_F(TabsTest, TheLeftPanelOpensOnTheStoredKind) {
    GV::space1mode = 2;
    TabsWindow& win = w();
    EXPECT_EQ(win.SpacePanel1().SelectedPanelIndex(), 2);
    EXPECT_TRUE(win.D1deckView(1).Value());
    EXPECT_TRUE(win.D1deckView(3).Value());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(win.D1deckView(i).isEnabled());
    EXPECT_EQ(win.SpaceTab1().Caption(), "Deck #1");
}

TEST_F(RgbBoxTest, ChannelSlidersWriteTheirBoxAndTheYSliderScalesInLinearLight) {
    Counting& win = w();
    // A pure power tone curve for the left space.
    GV::space1ID = 0;
    GV::gamma(0, 1) = 0;
    GV::gamma(0, 4) = 1 / 2.2;
    win.RGBscrollSp1(1).SetValue(0);
    EXPECT_EQ(win.RGBboxSp1(1).Text(), "255");
    win.RGBscrollSp1(1).SetValue(255);
    EXPECT_EQ(win.RGBboxSp1(1).Text(), "0");

    win.RGBboxSp1(0).SetText("200");
    win.RGBboxSp1(1).SetText("100");
    win.RGBboxSp1(2).SetText("50");
    auto linear = [] {
        for (int j = 0; j < 3; ++j)
            GV::RGBprime(j) = GV::spRGB(0, j);
        GV::spaceID = 0;
        GV::RGBprime2RGB();
        return std::array<double, 3>{GV::RGBvector(0), GV::RGBvector(1), GV::RGBvector(2)};
    };
    const auto before = linear();
    win.computed = 0;
    win.YscrollSp1().SetValue(155);  // level 100
    EXPECT_EQ(win.computed, 1);
    EXPECT_NEAR(GV::spRGB(0, 0), 100, 1e-9);
    EXPECT_EQ(win.RGBboxSp1(0).Text(), "100");
    const auto after = linear();
    EXPECT_NEAR(after[1] / after[0], before[1] / before[0], 1e-9) << "the chromaticity stays";
    EXPECT_NEAR(after[2] / after[0], before[2] / before[0], 1e-9);
    EXPECT_NE(GV::spRGB(0, 1), std::floor(GV::spRGB(0, 1))) << "the levels keep their fractions";
    EXPECT_EQ(win.RGBscrollSp1(1).Value(), static_cast<int>(255 - GV::spRGB(0, 1)));

    // Black becomes a grey of the level.
    for (int j = 0; j < 3; ++j)
        win.RGBboxSp1(j).SetText("0");
    win.YscrollSp1().SetValue(135);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(GV::spRGB(0, j), 120);
    // A disabled slider takes the wheel without moving.
    EXPECT_FALSE(win.YscrollSp1_MouseWheel(0, 0, 0, 1));
    win.YscrollSp1().SetEnabled(false);
    EXPECT_TRUE(win.YscrollSp1_MouseWheel(0, 0, 0, 1));
}

TEST(SpaceCopyTest, ReadOutCopiesInTheirFormats) {
    GV::resetForTests();
    EXPECT_EQ(tools::HexLevels(16, 32, 48), "#102030");
    EXPECT_EQ(tools::HexLevels(5, 127.5, 255), "#0580FF");
    EXPECT_EQ(tools::HexLevels(-3, 300, 171), "#00FFAB") << "held within 0..255";
    GV::XYZ(0, 0) = 95.047;
    GV::XYZ(0, 1) = 100.0;
    GV::XYZ(0, 2) = 108.883;
    EXPECT_EQ(tools::SpaceCopyText(0, "Copy Space #1 data: XYZ"), "95.05\t100.0\t108.9");
    GV::LCHuvD50(0, 0) = 50;
    GV::LCHuvD50(0, 1) = 5.1234;
    GV::LCHuvD50(0, 2) = 8.123;
    EXPECT_EQ(tools::SpaceCopyText(0, "Copy Space #1 data: L*C*h (uv) in D50"), "50.00\t5.123\t8.12");
    GV::LCHab(0, 2) = 215.56;
    EXPECT_TRUE(tools::SpaceCopyText(0, "Copy Space #1 data: L*C*h (ab)").endsWith("\t215.6"));
    GV::HVC(0, 0) = "5R";
    GV::HVC(0, 1) = "4.0";
    GV::HVC(0, 2) = "14.0";
    EXPECT_EQ(tools::SpaceCopyText(0, "Copy Space #1 data: Munsell HVC"), "5R 4.0/14.0");
    GV::xyY(0, 0) = -0.01;
    GV::xyY(0, 1) = 0.3127;
    GV::xyY(0, 2) = 12;
    EXPECT_TRUE(tools::SpaceCopyText(0, "Copy Space #1 data: xyY").startsWith("-")) << "the sign kept";
    GV::resetForTests();
}

TEST_F(ListsTest, ReadOutBoxMenuFollowsTheFormatList) {
    ListsWindow& win = w();
    win.Sp1XYZlist().SetListIndex(3);
    GV::D50mode(0) = 1;
    GV::LabMode(0) = 1;
    framework::MenuItem menu;
    EXPECT_TRUE(win.XYZsp1box_ConstructContextualMenu(0, menu, 0, 0));
    ASSERT_EQ(menu.Count(), 1);
    EXPECT_EQ(menu.children[0].text, "Copy Space #1 data: L*C*h (uv) in D50");
    framework::MenuItem munsell;
    win.Sp1XYZlist().SetListIndex(2);
    win.XYZsp1box_ConstructContextualMenu(1, munsell, 0, 0);
    EXPECT_EQ(munsell.children[0].text, "Copy Space #1 data: Munsell HVC");
    EXPECT_TRUE(win.XYZsp1box(0).ReadOnly());
}
