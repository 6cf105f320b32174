// Both space sides through the one routine per side: the right side stands
// and behaves as the left one 555 px further right; the right side's boxes,
// Y slider, copies, lists and input switch; the working-space lists.

#include "colour/text_format.h"
#include "framework/timer.h"
#include "platform/desktop.h"
#include "space_fixture.h"
#include "tests/support/clicks.h"

#include <QApplication>

#include <cmath>

using namespace rgbtest;

namespace {

// Notes each computing step in call order, so tests can check which side was computed, how often
// and by which route. The entry is written before the base method runs, because a conversion moves
// SPindex to the other side.
class Logged : public tools::Window1 {
public:
    QStringList log;
    void rgbSUB() override {
        log << QString("rgbSUB %1").arg(GV::SPindex);
        Window1::rgbSUB();
    }
    void LabSUB() override {
        // redrawLab is noted too, since it is raised only for the length of some calls and would
        // be back at 0 by the time a test looked.
        log << QString("LabSUB %1 redrawLab %2").arg(GV::SPindex).arg(GV::redrawLab);
        Window1::LabSUB();
    }
    // Only noted, not run, so the deck route can be checked without a deck.
    void deckSUB() override { log << QString("deckSUB %1").arg(GV::SPindex); }
    using Window1::GoButtonState;
    using Window1::displayColours;
};

// A host whose poll timer the test owns, so it can set the timer's mode before a dialog opens and
// read it while the dialog is up.
class PollHost : public RecordingHost {
public:
    framework::Timer poll{nullptr, 100, framework::Timer::Mode::Off};
    framework::Timer* TimerTools() override { return &poll; }
};

class SidesTest : public SpaceTest {
protected:
    Logged& w() { return framework::Instance<Logged>(); }
    // These three helpers give the left side's control for side 0 and the right side's otherwise,
    // so one test body can serve both sides.
    framework::TextField& rgb(int side, int k) { return side == 0 ? w().RGBboxSp1(k) : w().RGBboxSp2(k); }
    framework::ScrollBar& slider(int side, int k) { return side == 0 ? w().RGBscrollSp1(k) : w().RGBscrollSp2(k); }
    framework::ScrollBar& y(int side) { return side == 0 ? w().YscrollSp1() : w().YscrollSp2(); }
    // Puts a fake clipboard in place for the life of the fixture, so copies neither touch nor
    // depend on the desktop's own.
    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard_;
};

QRect place(const framework::ControlBase& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

}  // namespace

TEST_F(SidesTest, TheRightSideStandsWhereTheLeftOneStandsPlus555) {
    Logged& win = w();
    // Pairs of left and right controls compared by position, size and visibility. Controls that
    // come in arrays are added below; the L*a*b* boxes and clip marks keep both sides in one
    // array, with the right side at k + 3.
    std::vector<std::pair<framework::ControlBase*, framework::ControlBase*>> twins = {
        {&win.YscrollSp1(), &win.YscrollSp2()},   {&win.Sp1XYZlist(), &win.Sp2XYZlist()},
        {&win.Sp1LabList(), &win.Sp2LabList()},   {&win.Sp1D50(), &win.Sp2D50()},
        {&win.Sp1LabIn(), &win.Sp2LabIn()},       {&win.Sp1ListBack(), &win.Sp2ListBack()},
        {&win.Sp1SpaceList(), &win.Sp2SpaceList()}, {&win.Sp1IllumBox(), &win.Sp2IllumBox()},
        {&win.RGBtitleSp1(), &win.RGBtitleSp2()}, {&win.GoButtonSp1(), &win.GoButtonSp2()},
    };
    for (int k = 0; k < 3; ++k) {
        twins.push_back({&win.RGBscrollSp1(k), &win.RGBscrollSp2(k)});
        twins.push_back({&win.RGBboxSp1(k), &win.RGBboxSp2(k)});
        twins.push_back({&win.XYZsp1box(k), &win.XYZsp2box(k)});
        twins.push_back({&win.LabBox(k), &win.LabBox(k + 3)});
        twins.push_back({&win.SpClipDisplay(k), &win.SpClipDisplay(k + 3)});
    }
    for (int k = 0; k < 4; ++k)
        twins.push_back({&win.RGBlabelsSp1(k), &win.RGBlabelsSp2(k)});
    for (const auto& [l, r] : twins) {
        EXPECT_EQ(place(*r), place(*l).translated(555, 0)) << r->Name().toStdString();
        EXPECT_EQ(r->Visible(), l->Visible()) << r->Name().toStdString();
    }
    // Lines have two end points instead of a left, top, width and height, so each is compared as
    // the rectangle its points span.
    for (int i = 0; i < 2; ++i) {
        const auto& a = win.Sp1GoLine(i);
        const auto& b = win.Sp2GoLine(i);
        EXPECT_EQ(QRect(QPoint(b.X1(), b.Y1()), QPoint(b.X2(), b.Y2())),
                  QRect(QPoint(a.X1(), a.Y1()), QPoint(a.X2(), a.Y2())).translated(555, 0));
    }
    // The pairs only prove the distance between the sides, so a few absolute places are pinned as
    // well: 49 on the left is 49 + 555 = 604 on the right.
    EXPECT_EQ(win.Sp1SpaceList().Left(), 49);
    EXPECT_EQ(place(win.Sp2IllumBox()).topLeft(), QPoint(604, 85));
    EXPECT_EQ(win.RGBlabelsSp2(2).TextColor(), QColor(0, 191, 0));
    // The illuminant labels are alike in place but not in colour, so each side's colour is checked
    // by itself.
    EXPECT_EQ(win.Sp1IllumBox().TextColor(), QColor(100, 255, 100));
    EXPECT_EQ(win.Sp2IllumBox().TextColor(), QColor(255, 164, 0));
}

TEST_F(SidesTest, BothSidesCleanTypingStoreAndRecomputeAlike) {
    // Typed text is cleaned to a whole level from 0 to 255: 300 is limited, leading zeros and
    // foreign characters go, and 2.5 is rounded to 3. The caret is checked too, as replacing the
    // text could otherwise move it while the user types.
    struct Case {
        const char* typed;
        const char* shown;
        int caret;
    } cases[] = {{"300", "255", 3}, {"007", "7", 1}, {"1a2", "12", 1}, {"-5", "5", 0}, {"2.5", "3", 1}};
    Logged& win = w();
    for (int side = 0; side < 2; ++side)
        for (const Case& c : cases) {
            win.log.clear();
            rgb(side, 1).SetText(c.typed);
            EXPECT_EQ(rgb(side, 1).Text(), c.shown) << side << " " << c.typed;
            EXPECT_EQ(rgb(side, 1).SelStart(), c.caret) << side << " " << c.typed;
            EXPECT_EQ(GV::spRGB(side, 1), QString(c.shown).toDouble());
            // The sliders run upside down, with level 255 at value 0: typing 007 stores 7 and puts
            // the slider at 248.
            EXPECT_EQ(slider(side, 1).Value(), 255 - QString(c.shown).toInt());
            EXPECT_EQ(win.log.count(QString("rgbSUB %1").arg(side)), win.log.size()) << "only this side computes";
        }
    // An emptied box stores 0; a slider writes its box.
    rgb(1, 0).SetText("");
    EXPECT_EQ(GV::spRGB(1, 0), 0);
    slider(1, 2).SetValue(55);
    EXPECT_EQ(rgb(1, 2).Text(), "200");
    // The Y slider stands at the highest channel. The levels are now (0, 3, 200), so it stands at
    // 255 - 200 = 55.
    EXPECT_EQ(y(1).Value(), 55);
    // The output side's boxes are read-outs.
    GV::GUImode = 1;
    const double before = GV::spRGB(1, 2);
    rgb(1, 2).SetText("9");
    EXPECT_EQ(GV::spRGB(1, 2), before);
}

TEST_F(SidesTest, TheYSliderScalesInLinearLightOrGivesAGrey) {
    Logged& win = w();
    for (int side = 0; side < 2; ++side) {
        // Raised while the first two boxes are filled and lowered before the third, so the side is
        // computed with all three levels in place.
        GV::multiInput = 1;
        rgb(side, 0).SetText("200");
        rgb(side, 1).SetText("100");
        GV::multiInput = 0;
        rgb(side, 2).SetText("50");
        // Taken before the slider moves, to compare the chromaticity afterwards.
        const double x = GV::xyY(side, 0), yy = GV::xyY(side, 1);
        // Level 100: linear light times 0.12744 / 0.57758, so (200, 100, 50)
        // becomes (100, 46.72, 20.09) under the sRGB curve.
        y(side).SetValue(155);
        EXPECT_NEAR(GV::spRGB(side, 0), 100, 1e-9);
        EXPECT_NEAR(GV::spRGB(side, 1), 46.724, 1e-3);
        EXPECT_NEAR(GV::spRGB(side, 2), 20.085, 1e-3);
        // One factor on all three linear channels scales X, Y and Z alike and leaves x and y as
        // they were. Halving the encoded levels to (100, 50, 25) would have shifted them.
        EXPECT_NEAR(GV::xyY(side, 0), x, 1e-9) << "the chromaticity stays";
        EXPECT_NEAR(GV::xyY(side, 1), yy, 1e-9);
        EXPECT_EQ(rgb(side, 1).Text(), "47");
        EXPECT_NE(GV::spRGB(side, 1), std::floor(GV::spRGB(side, 1))) << "fractions kept";
        // Value 255 is level 0. From black there are no ratios left to scale, so moving on to 127
        // sets all three channels to 255 - 127 = 128.
        y(side).SetValue(255);
        y(side).SetValue(127);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(GV::spRGB(side, k), 128) << "black moves to a grey";
    }
    EXPECT_FALSE(win.YscrollSp2_MouseWheel(0, 0, 0, 1));
}

TEST_F(SidesTest, RightCopiesFollowTheFormatList) {
    Logged& win = w();
    rgb(1, 0).SetText("255");
    rgb(1, 1).SetText("0");
    rgb(1, 2).SetText("0");
    // The menu offers a single item, named after the format row; the L*C*h row also names the
    // chosen list (ab or uv) and adds D50 when that is on.
    struct Case {
        int row, d50, labMode;
        const char* item;
    } cases[] = {{0, 0, 0, "Copy Space #2 data: Hex #"},      {1, 0, 0, "Copy Space #2 data: HSB"},
                 {2, 0, 0, "Copy Space #2 data: Munsell HVC"}, {3, 0, 0, "Copy Space #2 data: L*C*h (ab)"},
                 {3, 1, 1, "Copy Space #2 data: L*C*h (uv) in D50"}, {4, 0, 0, "Copy Space #2 data: xyY"},
                 {5, 0, 0, "Copy Space #2 data: XYZ"}};
    for (const Case& c : cases) {
        win.Sp2XYZlist().SetListIndex(c.row);
        GV::D50mode(1) = c.d50;
        GV::LabMode(1) = c.labMode;
        framework::MenuItem base;
        EXPECT_TRUE(win.XYZsp2box_ConstructContextualMenu(2, base, 0, 0));
        ASSERT_EQ(base.Count(), 1);
        EXPECT_EQ(base.children[0].text, c.item);
    }
    GV::D50mode(1) = GV::LabMode(1) = 0;
    // Computed sRGB red, copied as its values stand.
    GV::XYZ(1, 0) = 41.2456;
    GV::XYZ(1, 1) = 21.2673;
    GV::XYZ(1, 2) = 1.9334;
    GV::LCHab(1, 0) = 53.2408;
    GV::LCHab(1, 1) = 104.5518;
    GV::LCHab(1, 2) = 39.999;
    framework::MenuItem item;
    const struct {
        const char* item;
        const char* copied;
    } copies[] = {{"Copy Space #2 data: XYZ", "41.25\t21.27\t1.933"},
                  {"Copy Space #2 data: L*C*h (ab)", "53.24\t104.6\t40.0"},
                  {"Copy Space #2 data: Hex #", "#FF0000"}};
    for (const auto& c : copies) {
        // The list still stands on row 5, XYZ, from the loop above, yet L*C*h and hex are copied
        // too: the action goes by the text of the menu item, not by the list.
        item.text = c.item;
        EXPECT_FALSE(win.XYZsp2box_ContextualMenuAction(0, item));
        EXPECT_EQ(platform::Clipboard::get().Text(), c.copied);
    }
    framework::MenuItem rgbMenu;
    win.RGBboxSp2_ConstructContextualMenu(1, rgbMenu, 0, 0);
    EXPECT_EQ(rgbMenu.children.at(0).text, "Copy Space #2 data: RGB");
    // Sets the stored levels without the boxes; the copy takes them with one decimal.
    GV::spRGB(1, 1) = 128;
    GV::spRGB(1, 2) = 64;
    EXPECT_FALSE(win.RGBboxSp2_ContextualMenuAction(1, rgbMenu.children[0]));
    EXPECT_EQ(platform::Clipboard::get().Text(), "255.0\t128.0\t64.0");
}

TEST_F(SidesTest, RightListsAndD50RedisplayTheRightSideAndKeepTheLeftGo) {
    Logged& win = w();
    for (int k = 0; k < 3; ++k)
        rgb(1, k).SetText("128");  // XYZ (20.517, 21.586, 23.508), L* 53.585
    // GoButtonState counts the sides from 1, while the GObutton table counts from 0, so the call
    // with 2 arms GObutton(1).
    win.GoButtonState(1, true);
    win.GoButtonState(2, true);
    // Row 1 is L*u*v*. The boxes are rewritten from the computed values, so typed ones waiting for
    // the right GO cannot stay, while the left side is not concerned.
    win.Sp2LabList().SetListIndex(1);
    EXPECT_EQ(GV::LabMode(1), 1);
    EXPECT_EQ(GV::PrefRGBvsRGB_LabMenuSp2, 1);
    EXPECT_EQ(GV::GObutton(1), 0) << "the right side's typed values are given up";
    EXPECT_EQ(GV::GObutton(0), 1);
    EXPECT_EQ(win.LabBox(3).Text(), "53.6");
    // The remembered values must change along with the list, or the next start would read L*a*b*
    // numbers as L*u*v*.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(GV::PrefRGBvsRGB_LABsp2(k), GV::Luv(1, k));
    // The list choice released the right GO, so it is armed again to show that the D50 switch
    // releases it as well.
    win.GoButtonState(2, true);
    win.Sp2D50().SetValue(true);
    EXPECT_EQ(GV::D50mode(1), 1);
    EXPECT_EQ(GV::PrefRGBvsRGB_D50sp2, 1);
    EXPECT_EQ(GV::GObutton(1), 0);
    EXPECT_EQ(GV::GObutton(0), 1);
    EXPECT_EQ(GV::PrefRGBvsRGB_LABsp2(0), GV::LuvD50(1, 0));
    win.Sp2XYZlist().SetListIndex(5);
    EXPECT_EQ(GV::XYZmode(1), 5);
    EXPECT_EQ(win.XYZsp2box(0).Text(), "20.5");
}

TEST_F(SidesTest, TheRightInputSwitchTurnsTheSideBetweenRgbAndLabInput) {
    Logged& win = w();
    // Fractional levels are stored directly, as a conversion would leave them, so the way back to
    // RGB input has something to round.
    GV::spRGB(1, 0) = 127.6;
    GV::spRGB(1, 1) = 30.2;
    GV::spRGB(1, 2) = 0.5;
    // While the right side takes L*a*b*, its RGB radio button is disabled and the left one is
    // chosen; box 4 is the right side's middle L*a*b* box and must accept typing.
    win.Sp2LabIn().SetValue(true);
    EXPECT_EQ(GV::InputMode(1), 1);
    EXPECT_EQ(GV::PrefLabInputSp2, 1);
    EXPECT_FALSE(win.Sp2RadioButton().isEnabled());
    EXPECT_TRUE(win.Sp1RadioButton().Value());
    EXPECT_FALSE(win.LabBox(4).ReadOnly());
    // Raised by hand so that switching back has a clip flag to clear: whole levels from 0 to 255
    // are never clipped.
    GV::spCLIP(1, 1) = 1;
    win.log.clear();
    win.Sp2LabIn().SetValue(false);
    EXPECT_EQ(GV::InputMode(1), 0);
    EXPECT_EQ(GV::spCLIP(1, 1), 0);
    EXPECT_EQ(QStringList({rgb(1, 0).Text(), rgb(1, 1).Text(), rgb(1, 2).Text()}), QStringList({"128", "30", "1"}));
    EXPECT_EQ(win.log, QStringList({"rgbSUB 1"})) << "recomputed once, by the last box";
    // The rounded text is read back as the input, so the stored 127.6 has become 128 as well.
    EXPECT_EQ(GV::spRGB(1, 0), 128);
    // A disabled switch set by code changes nothing.
    win.Sp2LabIn().SetEnabled(false);
    win.Sp2LabIn().SetValue(true);
    EXPECT_EQ(GV::InputMode(1), 0);
}

TEST_F(SidesTest, AStoredRightListChoiceOtherThanARowReadsLab) {
    // Set before w() is called, so the value is in place when the window takes up its preferences.
    // The list has rows 0 and 1 only, and 5 must fall back to row 0.
    GV::PrefRGBvsRGB_LabMenuSp2 = 5;
    Logged& win = w();
    EXPECT_EQ(GV::LabMode(1), 0);
    EXPECT_EQ(win.Sp2LabList().ListIndex(), 0);
}

TEST_F(SidesTest, SpaceListsRecomputeByModeAndSideKind) {
    Logged& win = w();
    // Choosing a space also takes over its illuminant from this table, which is why illuminantID2
    // must read 2 below.
    GV::spaceIlluminant(17) = 2;
    // Path B: RGB input rewritten whole; the same rounded text still recomputes.
    GV::GUImode = 1;
    GV::spRGB(0, 0) = 127.6;
    GV::spRGB(0, 1) = 30.2;
    GV::spRGB(0, 2) = 0.5;
    rgb(0, 0).SetText("128");  // as shown; the box's handling runs again all the same
    win.log.clear();
    win.Sp2SpaceList().SetListIndex(17);
    EXPECT_EQ(GV::space2ID, 17);
    EXPECT_EQ(GV::illuminantID2, 2);
    EXPECT_EQ(GV::spRGB(0, 0), 128);
    EXPECT_EQ(GV::spRGB(0, 2), 1);
    EXPECT_EQ(win.log, QStringList({"rgbSUB 0"})) << "the left input carried into the new right space";
    // Row 2 of drawdata belongs to the right side: column 0 holds the space, column 1 its
    // illuminant. The table stores floats, hence the f suffixes.
    EXPECT_EQ(GV::drawdata(2, 0), 17.0f);
    EXPECT_EQ(GV::drawdata(2, 1), 2.0f);
    // The current named space again: only spaceID.
    win.log.clear();
    // A marker value: spaceID must be written even though the space is unchanged, and the empty
    // log shows that nothing else ran.
    GV::spaceID = -1;
    win.Sp2SpaceList().SetListIndex(17);
    // The handler is also called directly, as setting a list to the row it already shows need not
    // report a change.
    win.Sp2SpaceList_Change();
    EXPECT_EQ(GV::spaceID, 17);
    EXPECT_TRUE(win.log.isEmpty());
    // Path C: a left deck carried into the right space.
    GV::space1mode = 1;
    win.log.clear();
    win.Sp2SpaceList().SetListIndex(22);
    EXPECT_EQ(win.log, QStringList({"deckSUB 0"}));
    // Path A: L*a*b* input of the source side, GO released.
    GV::space1mode = 0;
    // In mode 0 each side stands alone, so the right list recomputes the right side itself, here
    // from its L*a*b* boxes.
    GV::GUImode = 0;
    GV::InputMode(1) = 1;
    win.GoButtonState(2, true);
    win.log.clear();
    win.Sp2SpaceList().SetListIndex(17);
    // redrawLab is 1 during the call, so that rewriting the boxes does not arm GO again, and must
    // be 0 afterwards or later typing would not arm it.
    EXPECT_EQ(win.log, QStringList({"LabSUB 1 redrawLab 1"}));
    EXPECT_EQ(GV::GObutton(1), 0);
    EXPECT_EQ(GV::redrawLab, 0);
    // The table holds floats, so the double is narrowed the same way before the two are compared.
    EXPECT_EQ(GV::drawdata(2, 3), static_cast<float>(GV::xyY(1, 0)));
    // A list without a selected row changes nothing.
    GV::spaceID = -5;
    win.Sp2SpaceList().SetListIndex(-1);
    win.Sp2SpaceList_Change();
    EXPECT_EQ(GV::spaceID, -5);
}

TEST_F(SidesTest, TheCustomSpaceCommandShowsItsDialogBehindAPausedPoll) {
    platform::Installed<PollHost, shell::MainWindowHost> host;
    // The cast relies on the line above, which has just installed a PollHost.
    PollHost& poll = static_cast<PollHost&>(shell::MainWindowHost::get());
    Logged& win = w();
    // The last space is the custom one; the list has one more row after it, custom + 1, which is
    // the command that opens the dialog.
    const int custom = GV::spaceIDStr.ubound(0);
    // Run with the timer stopped and with it running, because restoring the old mode and simply
    // starting the timer differ only in the first case.
    for (const auto before : {framework::Timer::Mode::Off, framework::Timer::Mode::Multiple}) {
        poll.poll.SetRunMode(before);
        std::vector<framework::Timer::Mode> during;
        // Stands in for the dialog and notes the timer's mode while it is up. One entry in the
        // vector also means that the dialog was shown once.
        tools::Window1::ShowSpaceDefine = [&] {
            during.push_back(poll.poll.RunMode());
            return true;  // OK
        };
        GV::space2ID = custom;
        win.log.clear();
        win.Sp2SpaceList().SetListIndex(custom + 1);
        EXPECT_EQ(during, std::vector<framework::Timer::Mode>({framework::Timer::Mode::Off}));
        EXPECT_EQ(poll.poll.RunMode(), before) << "a poll that was off stays off";
        // The command row is not a space, so after OK the list must stand on the custom row.
        EXPECT_EQ(win.Sp2SpaceList().ListIndex(), custom);
        EXPECT_EQ(GV::space2ID, custom);
        EXPECT_EQ(win.log.count("rgbSUB 1"), 2) << "the custom space is applied again, twice";
    }
    // While the window is being built (no display transform yet) the command
    // shows no dialog and only the row is noted.
    int shown = 0;
    // Counts the calls and answers OK, as the count is above 0 from the first call on.
    tools::Window1::ShowSpaceDefine = [&] { return ++shown > 0; };
    // An empty display transform is how the window tells that it is still being built.
    win.displayColours.ICCdisplayTransform = colour::IccTransform();
    win.Sp2SpaceList().SetListIndex(custom - 1);
    win.Sp2SpaceList().SetListIndex(custom + 1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(GV::spaceID, custom + 1);
    EXPECT_EQ(win.Sp2SpaceList().ListIndex(), custom + 1);
    // The hook is static and the lambda refers to local variables of this test, so it must be
    // cleared before they go out of scope.
    tools::Window1::ShowSpaceDefine = nullptr;
}

// Cancel (or the close box) in the custom space dialog keeps what the side
// had: a named space stays chosen and nothing is recomputed; a side on the
// custom space stays on it. OK puts the side on the custom space.
TEST_F(SidesTest, TheCustomSpaceCommandCancelledKeepsTheSidesSpace) {
    platform::Installed<PollHost, shell::MainWindowHost> host;
    Logged& win = w();
    const int custom = GV::spaceIDStr.ubound(0);
    bool ok = false;
    // The answer is read through the reference at each call, so changing ok below switches the
    // dialog between OK and Cancel.
    tools::Window1::ShowSpaceDefine = [&] { return ok; };
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side);
        framework::PopupMenu& list = side == 0 ? win.Sp1SpaceList() : win.Sp2SpaceList();
        // A reference to the global itself, so each check below reads its current value.
        int& row = side == 0 ? GV::space1ID : GV::space2ID;
        list.SetListIndex(3);
        ASSERT_EQ(row, 3);
        // Kept to show that Cancel also leaves the illuminant label as it was.
        const QString label = (side == 0 ? win.Sp1IllumBox() : win.Sp2IllumBox()).Text();
        ok = false;
        win.log.clear();
        list.SetListIndex(custom + 1);
        EXPECT_EQ(list.ListIndex(), 3);
        EXPECT_EQ(list.Text(), GV::spaceIDStr(3));
        EXPECT_EQ(row, 3);
        EXPECT_EQ(GV::spaceID, 3);
        EXPECT_EQ((side == 0 ? win.Sp1IllumBox() : win.Sp2IllumBox()).Text(), label);
        EXPECT_TRUE(win.log.isEmpty()) << win.log.join(", ").toStdString();
        ok = true;
        list.SetListIndex(custom + 1);
        EXPECT_EQ(list.ListIndex(), custom);
        EXPECT_EQ(row, custom);
        // On the custom space, a cancelled definition leaves the side on it.
        ok = false;
        list.SetListIndex(custom + 1);
        EXPECT_EQ(list.ListIndex(), custom);
        EXPECT_EQ(row, custom);
    }
    tools::Window1::ShowSpaceDefine = nullptr;
}

// "Define custom space..." chosen by a key in the list (End in the closed
// list, as the pop-up's Return chooses it): the dialog opens only once the
// list has done with that key, the list showing the side's space meanwhile.
// While it runs, keys that reach either space list (Home, Down) change no
// side and open no second dialog; Cancel leaves the side on its space, and
// the list then steps by its keys as before.
TEST_F(SidesTest, AListKeyWhileTheCustomSpaceDialogRunsChangesNoSide) {
    platform::Installed<PollHost, shell::MainWindowHost> host;
    Logged& win = w();
    win.ShowFront();
    // Key events go to the widget with the focus, and a widget has it only in the active window.
    QApplication::setActiveWindow(win.Self());
    const int custom = GV::spaceIDStr.ubound(0);
    const int adobe = 1;  // a named space with a named space after it
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side);
        framework::PopupMenu& list = side == 0 ? win.Sp1SpaceList() : win.Sp2SpaceList();
        framework::PopupMenu& other = side == 0 ? win.Sp2SpaceList() : win.Sp1SpaceList();
        int& row = side == 0 ? GV::space1ID : GV::space2ID;
        list.SetListIndex(adobe);
        ASSERT_EQ(row, adobe);
        const int otherRow = other.ListIndex();
        int shown = 0;
        // Runs in place of the dialog: it sends keys to both lists, checks that neither side
        // moved, and then cancels. The checks sit inside because a change undone after the dialog
        // would not be seen later.
        tools::Window1::ShowSpaceDefine = [&] {
            ++shown;
            // Keys that reach the lists while the dialog is up.
            for (framework::PopupMenu* l : {&list, &other})
                for (const int k : {Qt::Key_Home, Qt::Key_Down}) {
                    l->setFocus(Qt::OtherFocusReason);
                    test_support::KeyToFocus(*win.Self(), k);
                }
            EXPECT_EQ(list.ListIndex(), adobe);
            EXPECT_EQ(row, adobe);
            EXPECT_EQ(other.ListIndex(), otherRow);
            return false;  // Cancel
        };
        list.setFocus(Qt::OtherFocusReason);
        // End moves a closed list to its last row, which is the command.
        test_support::KeyToFocus(*win.Self(), Qt::Key_End);
        EXPECT_EQ(shown, 0) << "not inside the list's own key handling";
        EXPECT_EQ(list.ListIndex(), adobe) << "the list shows the side's space";
        // The dialog is opened from the event loop and not from the key handler, so it appears
        // only when the waiting events are processed.
        QApplication::processEvents();
        EXPECT_EQ(shown, 1) << "one dialog";
        EXPECT_EQ(list.ListIndex(), adobe);
        EXPECT_EQ(row, adobe);
        EXPECT_EQ(other.ListIndex(), otherRow);
        EXPECT_NE(list.ListIndex(), custom + 1);
        // After the dialog the list's keys step the side again.
        tools::Window1::ShowSpaceDefine = [&] { return ++shown < 0; };
        list.setFocus(Qt::OtherFocusReason);
        test_support::KeyToFocus(*win.Self(), Qt::Key_Down);
        // Down goes from row 1 to row 2, another named space, so the side follows at once and no
        // dialog is due.
        EXPECT_EQ(row, adobe + 1);
        // Gives a dialog left waiting in the event loop the chance to open; the count would then
        // be 2.
        QApplication::processEvents();
        EXPECT_EQ(shown, 1);
    }
    tools::Window1::ShowSpaceDefine = nullptr;
}

