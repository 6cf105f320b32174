// The input locks of the space sides, the GO buttons, the recalculation of a
// side and the window refresh. The side computations and read-outs belong to
// other concerns: the window here logs them.

#include "colour/text_format.h"
#include "shell/pictures.h"
#include "window1_fixture.h"

#include <stdexcept>

using namespace rgbtest;

namespace {

// The overrides log and do not call the base class, so the log gives the order in which the real
// mode, lock and GO routines call them, and colour values set by a test are not computed over. The
// using lines make those routines callable from the tests.
class LoggingWindow1 : public tools::Window1 {
public:
    // The window's own routines under test.
    using Window1::disableLab;
    using Window1::disableRGBsp1;
    using Window1::disableRGBsp2;
    using Window1::displayUpdate;
    using Window1::enableLab;
    using Window1::enableRGBsp1;
    using Window1::enableRGBsp2;
    using Window1::GObuttonPush;
    using Window1::GoButtonState;
    using Window1::InitGuiOne;
    using Window1::InitGuiTwo;
    bool SetWithoutProcessingNow() const { return SetWithoutProcessing; }
    QStringList log;
    // Makes LabSUB fail after it has logged its call, to test that the caller cleans up behind an
    // exception.
    bool labThrows = false;
    // Holds the flag as it was inside LabSUB. Callers set it back before they return, so it cannot
    // be observed afterwards; -1 means LabSUB has not run.
    int redrawLabDuringLabSUB = -1;

    void LabSUB() override {
        redrawLabDuringLabSUB = GV::redrawLab;
        log << "LabSUB " + QString::number(GV::SPindex);
        if (labThrows)
            throw std::runtime_error("no colour");
    }
    // The computations find their side through the shared GV::SPindex, so it is logged as it
    // stands at the moment of the call.
    void rgbSUB() override { log << "rgbSUB " + QString::number(GV::SPindex); }
    void deckSUB() override { log << "deckSUB " + QString::number(GV::SPindex); }
    void DeltaCalc() override { log << "DeltaCalc"; }
    void displaySpace1() override { log << "displaySpace1"; }
    void displaySpace2() override { log << "displaySpace2"; }
    void displayDeck1() override { log << "displayDeck1"; }
    void displayDeck2() override { log << "displayDeck2"; }
    void displayCanvas(bool clipMarks) override { log << QString("displayCanvas %1").arg(clipMarks); }
    void DisplayInvalidate() override { log << "DisplayInvalidate"; }
    void displayDelta() override { log << "displayDelta"; }
    void manageMeasCondButtons(int side) override { log << "manageMeasCondButtons " + QString::number(side); }
    void updateFlags(int side, bool own) override { log << QString("updateFlags %1 %2").arg(side).arg(own); }
    // Logs the text and the multi-input flag at the time of the change. The flag is 1 while more
    // boxes are to follow and 0 for the write that may compute.
    void RGBboxSp1_TextChange(int i) override {
        log << QString("RGBboxSp1 %1 %2 multi %3").arg(i).arg(RGBboxSp1(i).Text()).arg(GV::multiInput);
    }
    void RGBboxSp2_TextChange(int i) override {
        log << QString("RGBboxSp2 %1 %2 multi %3").arg(i).arg(RGBboxSp2(i).Text()).arg(GV::multiInput);
    }
    void resetD1Compare() override { log << "resetD1Compare"; }
    void resetD2Compare() override { log << "resetD2Compare"; }
    void resetD1Convert() override { log << "resetD1Convert"; }
    void resetD2Convert() override { log << "resetD2Convert"; }
    void SpacePanel1_Change() override { log << "SpacePanel1_Change " + QString::number(SpacePanel1().SelectedPanelIndex()); }
    void SpacePanel2_Change() override { log << "SpacePanel2_Change " + QString::number(SpacePanel2().SelectedPanelIndex()); }
    int captionTop(int side, int i) { return (side == 0 ? RGBlabelsSp1(i) : RGBlabelsSp2(i)).Top(); }
};

// The fill colour of a box is its palette's Base role, which is where the locks put theirs.
QColor back(framework::TextField& box) { return box.Widget()->palette().color(QPalette::Base); }

class ModesTest : public Window1Test {
protected:
    // Opening the window runs its mode setup and so writes to the log. Tests clear the log before
    // the step they examine, and set remembered values before the first call.
    LoggingWindow1& w() { return framework::Instance<LoggingWindow1>(); }
};

}  // namespace

TEST_F(ModesTest, RgbLocksSetAbsoluteLooksWhateverCameBefore) {
    LoggingWindow1& win = w();
    // Locking repeatedly must not add up: were the captions moved by an offset, they would drift
    // away from 360 after the second lock.
    for (int round = 0; round < 3; ++round) {
        win.disableRGBsp1(QColor(0xEB, 0xEB, 0x00));
        win.disableRGBsp1(QColor(0xE1, 0xE1, 0xE1));
        win.disableRGBsp2(QColor(0xEB, 0xEB, 0x00));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back(win.RGBboxSp1(i)), QColor(0xE1, 0xE1, 0xE1)) << "the last colour wins";
        EXPECT_EQ(back(win.RGBboxSp2(i)), QColor(0xEB, 0xEB, 0x00));
        EXPECT_TRUE(win.RGBboxSp1(i).ReadOnly());
        EXPECT_FALSE(win.RGBboxSp1(i).Bold());
        EXPECT_FALSE(win.RGBscrollSp1(i).Visible());
        EXPECT_EQ(win.captionTop(0, i + 1), 360);
        EXPECT_EQ(win.captionTop(1, i + 1), 360);
    }
    EXPECT_FALSE(win.RGBlabelsSp1(0).Visible());
    EXPECT_FALSE(win.YscrollSp1().Visible());
    EXPECT_TRUE(win.YscrollSp2().Visible() == false);

    // Releasing three times after several locks must likewise end at 125, with the normal colours,
    // and must not touch the right side.
    for (int round = 0; round < 3; ++round)
        win.enableRGBsp1();
    const QColor channel[3] = {QColor(0xFF, 0x78, 0x78), QColor(0x5A, 0xD2, 0x5A), QColor(0x9B, 0x9B, 0xFF)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back(win.RGBboxSp1(i)), channel[i]);
        EXPECT_FALSE(win.RGBboxSp1(i).ReadOnly());
        EXPECT_TRUE(win.RGBboxSp1(i).Bold());
        EXPECT_TRUE(win.RGBscrollSp1(i).Visible());
        EXPECT_EQ(win.captionTop(0, i + 1), 125);
        EXPECT_EQ(win.captionTop(1, i + 1), 360) << "the other side keeps its lock";
    }
    EXPECT_TRUE(win.RGBlabelsSp1(0).Visible());
    EXPECT_TRUE(win.YscrollSp1().Visible());
}

TEST_F(ModesTest, LabLocksShowTheInstrumentControlsAndRouteTheKey) {
    LoggingWindow1& win = w();
    win.RGB_modeSel(1).AddRows({"Emission", "Ambient", "Reflectance"});
    GV::PrefMeasModeSp2 = "Reflectance";
    win.log.clear();
    // The argument is the index of the side's first L*a*b* box: 0 for the left, 3 for the right.
    win.enableLab(3);
    // The two calls number the sides differently. manageMeasCondButtons takes 0 for left and 1 for
    // right, while the first value of updateFlags is 1 for left, 0 for right and 2 for neither.
    EXPECT_EQ(win.log, QStringList({"manageMeasCondButtons 1", "updateFlags 0 1"}));
    EXPECT_EQ(win.RGB_modeSel(1).ListIndex(), 2) << "the remembered mode";
    for (int i = 3; i < 6; ++i) {
        EXPECT_FALSE(win.LabBox(i).ReadOnly());
        EXPECT_EQ(back(win.LabBox(i)), QColor(0xBE, 0xF0, 0xBE));
    }
    EXPECT_TRUE(win.RGBsampleGroup(1).Visible());
    EXPECT_TRUE(win.Calibrate(1).Visible());
    // The right side owns buttons 1 and 3, the left side 0 and 2.
    EXPECT_TRUE(win.RGB_get(1).Visible());
    EXPECT_TRUE(win.RGB_get(3).Visible());
    EXPECT_FALSE(win.RGB_i1getText(1).Visible()) << "left to the flag update";

    // The left side too: to the left, with both taking readings. A menu
    // without rows keeps no selection.
    win.log.clear();
    win.enableLab(0);
    EXPECT_EQ(win.log, QStringList({"manageMeasCondButtons 0", "updateFlags 1 1"}));
    EXPECT_EQ(win.RGB_modeSel(0).ListIndex(), -1);
    win.log.clear();
    win.enableLab(3);
    EXPECT_EQ(win.log.last(), "updateFlags 0 1") << "both visible: to the side named";

    // Unknown remembered mode: the first row.
    GV::PrefMeasModeSp2 = "Flash";
    win.enableLab(3);
    EXPECT_EQ(win.RGB_modeSel(1).ListIndex(), 0);

    // Locking the left side passes the instrument's key on to the right, which still has its
    // controls visible. Only when both are locked does the flag update get 2.
    win.log.clear();
    win.disableLab(0);
    EXPECT_EQ(win.log, QStringList({"manageMeasCondButtons 0", "updateFlags 0 1"})) << "the right still takes readings";
    EXPECT_FALSE(win.RGBsampleGroup(0).Visible());
    EXPECT_FALSE(win.RGB_get(2).Visible());
    EXPECT_TRUE(win.LabBox(0).ReadOnly());
    EXPECT_EQ(back(win.LabBox(0)), QColor(0xE1, 0xE1, 0xE1));
    win.log.clear();
    win.disableLab(3);
    EXPECT_EQ(win.log.last(), "updateFlags 2 1") << "neither side";
}

TEST_F(ModesTest, GoButtonsArmPushAndGoIdle) {
    LoggingWindow1& win = w();
    EXPECT_FALSE(win.GoButtonSp1().isEnabled()) << "idle from the start";
    EXPECT_EQ(win.GoButtonSp1().Caption(), "");
    // The cache key identifies the icon's image data, so comparing keys tells whether the picture
    // was exchanged without looking at its pixels.
    const qint64 grey = win.GoButtonSp1().icon().cacheKey();
    EXPECT_FALSE(win.GoButtonSp1().icon().isNull()) << "the grey picture";

    win.GoButtonState(1, true);
    EXPECT_EQ(GV::GObutton(0), 1);
    EXPECT_TRUE(win.GoButtonSp1().isEnabled());
    EXPECT_EQ(win.GoButtonSp1().Caption(), "GO !");
    EXPECT_NE(win.GoButtonSp1().icon().cacheKey(), grey) << "the red picture";
    // GoButtonState counts from 1: 1 is the left side and any other value tried here acts on the
    // right. The button is made idle first in each pass, so the arming must come from the value
    // under test.
    for (int side : {0, 3, 2}) {
        win.GoButtonState(2, false);
        win.GoButtonState(side, true);
        EXPECT_EQ(GV::GObutton(1), 1) << side << " means the right side";
        EXPECT_TRUE(win.GoButtonSp2().isEnabled());
    }
    EXPECT_EQ(GV::GObutton(0), 1);

    // Nothing for another side or an idle one.
    win.log.clear();
    // GObuttonPush counts from 0, unlike GoButtonState: 0 is left, 1 is right and 2 is no side.
    win.GObuttonPush(2);
    win.GoButtonState(2, false);
    win.GObuttonPush(1);
    EXPECT_TRUE(win.log.isEmpty());

    // A pending left side: idle first, the pending reading applied, computed.
    GV::i1_EmissionCCT2temp(0) = 6504;
    GV::i1_EmissionLum2temp(0) = 125;
    GV::spCLIP(0, 1) = 1;
    GV::xyY(0, 0) = 0.31271;
    GV::xyY(0, 1) = 0.32902;
    GV::GUImode = 0;
    win.GObuttonPush(0);
    // In Compare mode the side's own read-out is refreshed alone. The difference is calculated
    // before anything is shown, so that displayDelta finds new values.
    EXPECT_EQ(win.log, QStringList({"LabSUB 0", "DeltaCalc", "displaySpace1", "displayCanvas 1", "DisplayInvalidate",
                                    "displayDelta"}));
    EXPECT_EQ(win.redrawLabDuringLabSUB, 1);
    EXPECT_EQ(GV::redrawLab, 0);
    EXPECT_EQ(GV::GObutton(0), 0);
    EXPECT_FALSE(win.GoButtonSp1().isEnabled());
    EXPECT_EQ(GV::i1_EmissionCCT2(0), 6504);
    EXPECT_EQ(GV::i1_EmissionLum2(0), 125);
    EXPECT_EQ(GV::spCLIP(0, 1), 0);
    // The diagram point is stored as a float, and an exact comparison with the double 0.31271
    // would fail; hence the cast.
    EXPECT_EQ(GV::drawdata(1, 3), static_cast<float>(0.31271)) << "single precision";
    EXPECT_EQ(GV::drawdata(1, 4), static_cast<float>(0.32902));

    // A failing computation leaves no flag stuck.
    win.labThrows = true;
    win.GoButtonState(1, true);
    EXPECT_THROW(win.GObuttonPush(0), std::runtime_error);
    EXPECT_EQ(GV::redrawLab, 0);
    EXPECT_EQ(GV::GObutton(0), 0);
}

TEST_F(ModesTest, RecalculationTakesTheBranchOfTheSidesInput) {
    LoggingWindow1& win = w();
    // Deck: pending GO buttons untouched, the deck chip's point.
    GV::space1mode = 1;
    GV::D1xyY(0) = 0.4;
    GV::D1xyY(1) = 0.5;
    win.GoButtonState(1, true);
    win.GoButtonState(2, true);
    win.log.clear();
    win.recalcLeft();
    EXPECT_EQ(win.log, QStringList({"deckSUB 0", "DeltaCalc", "displayDeck1", "displayCanvas 1", "DisplayInvalidate",
                                    "displayDelta"}));
    EXPECT_EQ(GV::GObutton(0), 1);
    EXPECT_EQ(GV::GObutton(1), 1);
    EXPECT_EQ(GV::drawdata(1, 3), 0.4f);

    // L*a*b* input: the pending GO is dropped, the boxes refilled before the computation.
    GV::space2mode = 0;
    GV::InputMode(1) = 1;
    win.log.clear();
    win.recalcRight();
    // displaySpace2 comes twice: first to put the stored colour back into the boxes, then to show
    // the result of LabSUB. Without the first call, values typed but not yet confirmed would still
    // stand there.
    EXPECT_EQ(win.log, QStringList({"displaySpace2", "LabSUB 1", "DeltaCalc", "displaySpace2", "displayCanvas 1",
                                    "DisplayInvalidate", "displayDelta"}));
    EXPECT_EQ(GV::GObutton(1), 0);
    EXPECT_EQ(win.redrawLabDuringLabSUB, 1);
    EXPECT_EQ(GV::redrawLab, 0);
    // Recalculating the right side also writes the left point again, and its source still follows
    // the left side's mode.
    EXPECT_EQ(GV::drawdata(1, 3), 0.4f) << "the left point from its deck";

    // RGB input.
    GV::InputMode(1) = 0;
    win.log.clear();
    win.recalcRight();
    EXPECT_EQ(win.log.front(), "rgbSUB 1");
}

TEST_F(ModesTest, RefreshInCompareModeTouchesOnlyTheComputedSide) {
    LoggingWindow1& win = w();
    // An index of 5 names no side, so Compare mode refreshes just the shared parts. In the two
    // conversion modes the index does not matter, because a new input also changes the output.
    struct Case {
        int guiMode, spIndex;
        QStringList sides;
    } cases[] = {
        {0, 0, {"displaySpace1"}}, {0, 1, {"displaySpace2"}}, {0, 5, {}},
        {1, 0, {"displaySpace1", "displaySpace2"}}, {2, 1, {"displaySpace1", "displaySpace2"}},
    };
    for (const Case& c : cases) {
        GV::GUImode = c.guiMode;
        GV::SPindex = c.spIndex;
        win.log.clear();
        win.displayUpdate();
        EXPECT_EQ(win.log, c.sides + QStringList({"displayCanvas 1", "DisplayInvalidate", "displayDelta"}))
            << c.guiMode << " " << c.spIndex;
    }
}

namespace {

// Renders the icon at the button's size. The second version draws the expected picture at that
// same size, so the two images can be compared pixel by pixel.
QImage pictureOf(framework::BevelButton& b) { return b.icon().pixmap(b.Width(), b.Height()).toImage(); }
QImage pictureOf(const shell::pictures::Picture& p, framework::BevelButton& b) {
    return p->Icon().pixmap(b.Width(), b.Height()).toImage();
}

}  // namespace

TEST_F(ModesTest, ModeButtonFlipsBetweenCompareAndConvertLeftToRight) {
    LoggingWindow1& win = w();
    // The three levels cover rounding down, a half that goes up (127.5 becomes 128) and the top of
    // the range.
    GV::spRGB(0, 0) = 10.4;
    GV::spRGB(0, 1) = 127.5;
    GV::spRGB(0, 2) = 255;
    win.log.clear();
    win.ModeButton().Push();
    EXPECT_EQ(GV::GUImode, 1);
    EXPECT_EQ(win.ModeButton().Caption(), "Convert mode");
    EXPECT_EQ(win.ModeButtonLR(0).Caption(), "==>");
    EXPECT_EQ(win.ModeButtonLR(1).Caption(), "==>");
    EXPECT_EQ(pictureOf(win.ModeButton()), pictureOf(shell::pictures::yellow_149x21(), win.ModeButton()));
    EXPECT_EQ(pictureOf(win.ModeButtonLR(1)), pictureOf(shell::pictures::yellow_39x21(), win.ModeButtonLR(1)));
    // The right side is the output: locked yellow, no L*a*b* input, no mouse input.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(win.RGBboxSp2(i).ReadOnly());
        EXPECT_EQ(back(win.RGBboxSp2(i)), QColor(0xEB, 0xEB, 0x00));
    }
    EXPECT_FALSE(win.Sp2LabIn().isEnabled());
    EXPECT_FALSE(win.Sp2RadioButton().Value());
    EXPECT_FALSE(win.Sp2RadioButton().isEnabled());
    EXPECT_TRUE(win.Sp1RadioButton().Value());
    // The left boxes are written with whole numbers; only the third write recomputes.
    EXPECT_EQ(win.log.filter("RGBboxSp"), QStringList({"RGBboxSp1 0 10 multi 1", "RGBboxSp1 1 128 multi 1",
                                                      "RGBboxSp1 2 255 multi 0"}));
    // Unchanged texts still run the boxes' handling.
    win.ModeButton().Push();
    EXPECT_EQ(GV::GUImode, 0);
    GV::spRGB(1, 0) = 0;
    GV::spRGB(1, 1) = 0;
    GV::spRGB(1, 2) = 0;
    win.ModeButton().Push();
    // Going to Compare and back gives three entries, not six: the return to Compare does not write
    // the left boxes, and the texts are the same as before.
    win.log.clear();
    win.ModeButton().Push();
    win.ModeButton().Push();
    EXPECT_EQ(win.log.filter("RGBboxSp1").size(), 3) << "the same texts once more";
    EXPECT_EQ(GV::multiInput, 0);

    // From right to left the button returns to Compare, then enters left to right.
    win.ModeConvert_RtoL_set();
    EXPECT_EQ(GV::GUImode, 2);
    win.ModeButton().Push();
    EXPECT_EQ(GV::GUImode, 0);
    EXPECT_EQ(win.ModeButton().Caption(), "Compare mode");
    EXPECT_EQ(win.ModeButtonLR(0).Caption(), "==>");
    EXPECT_EQ(win.ModeButtonLR(1).Caption(), "<==");
    EXPECT_EQ(pictureOf(win.ModeButton()), pictureOf(shell::pictures::white_149x21(), win.ModeButton()));
    win.ModeButton().Push();
    EXPECT_EQ(GV::GUImode, 1);
}

TEST_F(ModesTest, CommandsGoToTheirModeAndDoNothingWhenAlreadyThere) {
    LoggingWindow1& win = w();
    win.log.clear();
    win.ModeCompare_set();
    EXPECT_TRUE(win.log.isEmpty());
    EXPECT_EQ(win.ModeButton().Caption(), "Compare mode") << "as the window opened";

    // The dim setting selects the gray picture for Compare, checked at the end. The conversion
    // pictures keep their colour.
    GV::DIMmode = 1;
    win.ModeConvert_RtoL_set();
    EXPECT_EQ(GV::GUImode, 2);
    EXPECT_EQ(win.ModeButtonLR(0).Caption(), "<==");
    EXPECT_EQ(win.ModeButtonLR(1).Caption(), "<==");
    EXPECT_EQ(pictureOf(win.ModeButtonLR(0)), pictureOf(shell::pictures::orange_39x21(), win.ModeButtonLR(0)));
    EXPECT_TRUE(win.RGBboxSp1(0).ReadOnly()) << "the left side is the output";
    EXPECT_FALSE(win.RGBboxSp2(0).ReadOnly());
    win.log.clear();
    win.ModeConvert_RtoL_set();
    EXPECT_TRUE(win.log.isEmpty());

    // Straight to the other direction: the left is released as input, the right locked.
    GV::spCLIP(0, 2) = 1;
    win.ModeConvert_LtoR_set();
    EXPECT_EQ(GV::GUImode, 1);
    EXPECT_FALSE(win.RGBboxSp1(0).ReadOnly());
    EXPECT_TRUE(win.RGBboxSp2(0).ReadOnly());
    EXPECT_EQ(GV::spCLIP(0, 2), 0);
    EXPECT_TRUE(win.Sp1RadioButton().Value());
    EXPECT_EQ(win.log.filter("RGBboxSp1").size(), 3);

    win.ModeCompare_set();
    EXPECT_EQ(GV::GUImode, 0);
    EXPECT_EQ(pictureOf(win.ModeButton()), pictureOf(shell::pictures::gray_149x21(), win.ModeButton()))
        << "dimmed Compare pictures";
    EXPECT_TRUE(win.Sp2LabIn().isEnabled());
    EXPECT_FALSE(win.Sp2LabIn().Value());
    EXPECT_TRUE(win.Sp2RadioButton().isEnabled());
    EXPECT_FALSE(win.Sp2RadioButton().Value()) << "selected only when the other side's is disabled";
}

TEST_F(ModesTest, AnOutputDeckShowsThePadAndAnOutputLabSideLosesItsInput) {
    LoggingWindow1& win = w();
    // A right deck in the list view.
    GV::space2mode = 2;
    win.SpacePanel2().SetSelectedPanelIndex(2);
    win.log.clear();
    win.ModeConvert_LtoR_set();
    EXPECT_EQ(GV::space2mode, 1);
    EXPECT_EQ(win.SpacePanel2().SelectedPanelIndex(), 1);
    EXPECT_TRUE(win.log.contains("resetD2Convert"));
    EXPECT_TRUE(win.log.contains("SpacePanel2_Change 1"));
    // Released to Compare: its Compare deck, recomputed; still the pad.
    win.log.clear();
    win.ModeCompare_set();
    // The Compare deck must be in place before deckSUB runs, or the side would be computed from
    // the deck used for converting.
    EXPECT_EQ(win.log.mid(0, 2), QStringList({"resetD2Compare", "deckSUB 1"}));
    EXPECT_EQ(GV::space2mode, 1);
    // Already on the pad page: the page handling runs all the same.
    win.log.clear();
    win.ModeConvert_LtoR_set();
    EXPECT_TRUE(win.log.contains("SpacePanel2_Change 1"));
    win.ModeCompare_set();

    // A right space with L*a*b* input and a pending GO.
    GV::space2mode = 0;
    win.SpacePanel2().SetSelectedPanelIndex(0);
    GV::InputMode(1) = 1;
    win.Sp2LabIn().SetValue(true);
    win.enableLab(3);
    win.GoButtonState(2, true);
    win.log.clear();
    win.ModeConvert_LtoR_set();
    EXPECT_EQ(GV::InputMode(1), 0);
    EXPECT_EQ(GV::GObutton(1), 0);
    EXPECT_TRUE(win.LabBox(3).ReadOnly());
    EXPECT_FALSE(win.RGBsampleGroup(1).Visible());
    EXPECT_FALSE(win.Sp2LabIn().Value());
    EXPECT_FALSE(win.Sp2LabIn().isEnabled());
    EXPECT_EQ(GV::redrawLab, 0);
    win.ModeCompare_set();
    EXPECT_TRUE(win.Sp2LabIn().isEnabled());
    // The return to Compare makes the check box usable again but does not bring the earlier L*a*b*
    // choice back; the side stays on RGB input.
    EXPECT_FALSE(win.Sp2LabIn().Value());
}

TEST_F(ModesTest, DirectionButtonsReverseTheConversionAndDoNothingInCompare) {
    LoggingWindow1& win = w();
    win.log.clear();
    win.ModeButtonLR(0).Push();
    EXPECT_EQ(GV::GUImode, 0);
    EXPECT_TRUE(win.log.isEmpty());
    EXPECT_EQ(win.ModeButtonLR(1).Caption(), "<==");

    win.ModeConvert_LtoR_set();
    // The right side was the output and becomes the input, so its computed levels are put into its
    // boxes as whole numbers: 127.6 becomes 128 and 127.4 becomes 127.
    GV::spRGB(1, 0) = 127.6;
    GV::spRGB(1, 1) = 127.4;
    GV::spRGB(1, 2) = 0;
    win.log.clear();
    win.ModeButtonLR(0).Push();
    EXPECT_EQ(GV::GUImode, 2);
    EXPECT_EQ(win.ModeButtonLR(0).Caption(), "<==");
    EXPECT_EQ(win.ModeButtonLR(1).Caption(), "<==");
    EXPECT_TRUE(win.RGBboxSp1(0).ReadOnly());
    EXPECT_FALSE(win.Sp1RadioButton().isEnabled());
    EXPECT_TRUE(win.Sp2RadioButton().Value());
    EXPECT_EQ(win.log.filter("RGBboxSp2"), QStringList({"RGBboxSp2 0 128 multi 1", "RGBboxSp2 1 127 multi 1",
                                                      "RGBboxSp2 2 0 multi 0"}));
    // Either direction button reverses the conversion, whichever way it currently runs.
    win.ModeButtonLR(1).Push();
    EXPECT_EQ(GV::GUImode, 1);
    EXPECT_EQ(win.ModeButtonLR(0).Caption(), "==>");
    EXPECT_EQ(pictureOf(win.ModeButtonLR(1)), pictureOf(shell::pictures::yellow_39x21(), win.ModeButtonLR(1)));
    EXPECT_TRUE(win.RGBboxSp2(0).ReadOnly());
    EXPECT_FALSE(win.RGBboxSp1(0).ReadOnly());
}

TEST(OpenSizeTest, RememberedSizeWhereTheScreenHoldsItElseByTheScreensSize) {
    // Width and height are decided separately: 1300 does not fit into 1280 and falls back to 1008,
    // while the remembered 900 fits into 984 and stays. The fallback is 1008 by 719 from 1024 and
    // 768 available pixels on, below that the minimum. A remembered 700 by 500 is under the
    // minimum and counts as not remembered.
    struct Case {
        int rememberedW, rememberedH, availableW, availableH, width, height;
    } cases[] = {
        {0, 0, 1920, 1040, 1008, 719},     {0, 0, 1024, 728, 1008, 554},    {0, 0, 1000, 700, 792, 554},
        {1300, 900, 1280, 984, 1008, 900}, {0, 0, 1023, 767, 792, 554},     {0, 0, 1024, 768, 1008, 719},
        {900, 600, 1920, 1040, 900, 600},  {700, 500, 1920, 1040, 1008, 719},
    };
    for (const Case& c : cases) {
        const tools::WindowSize s = tools::OpenSize(792, 554, c.rememberedW, c.rememberedH, c.availableW, c.availableH);
        EXPECT_EQ(s.width, c.width) << c.rememberedW << " on " << c.availableW;
        EXPECT_EQ(s.height, c.height) << c.rememberedH << " on " << c.availableH;
    }
}

namespace {

// Its display profile changes at every check, which recomputes the sides.
class ProfileChanging : public LoggingWindow1 {
public:
    // Overwrites both labels before it reports the change. A label that reads otherwise after the
    // check must have been saved beforehand and written back.
    bool DisplayProfileChanged() override {
        i1_LumCCT(0).SetText("recomputed");
        i1_LumCCT(1).SetText("recomputed");
        return true;
    }
};

}  // namespace

TEST_F(ModesTest, OpeningTakesTheRememberedInputKindsAndSize) {
    // These values are read while the window opens, so they have to be in place before w() is
    // called.
    GV::PrefLabInputSp1 = 2;  // not a kind: RGB input
    GV::PrefLabInputSp2 = 1;
    GV::SM_MinHsize = 792;
    GV::SM_MinVsize = 554;
    GV::SM_WinHsize = 900;
    GV::SM_WinVsize = 600;
    GV::PrefRGBvsRGB_LABsp2(0) = 50;
    GV::PrefRGBvsRGB_LABsp2(1) = 1e-05;
    GV::PrefRGBvsRGB_LABsp2(2) = -20.5;
    LoggingWindow1& win = w();
    EXPECT_EQ(GV::InputMode(0), 0);
    EXPECT_EQ(GV::InputMode(1), 1);
    EXPECT_EQ(GV::PrefRGBvsRGB_clipXYZ, "1");
    EXPECT_EQ(win.Width(), 900);
    EXPECT_EQ(win.Height(), 600);
    EXPECT_EQ(GV::SM_WinHsize, 900);
    EXPECT_EQ(GV::SM_WinVsize, 600);
    EXPECT_TRUE(win.w3().HelpTag().startsWith("Display profile: "));
    EXPECT_TRUE(win.FindControl("Canvas2")->HelpTag().startsWith("WCAG 2.0 Contrast Ratio\r\nDisplay profile: "));
    // Compare with the right side on L*a*b* input: the remembered values as plain numbers.
    // (1e-05 written with an exponent would clean to 105.)
    EXPECT_EQ(win.LabBox(3).Text(), "50.0");
    // Written out plainly, 0.00001 cleans to zero at two decimals.
    EXPECT_EQ(win.LabBox(4).Text(), "0.00");
    EXPECT_DOUBLE_EQ(text::Val(win.LabBox(5).Text()), -20.5);
    EXPECT_TRUE(win.Sp2LabIn().Value());
    // Filling the boxes on opening must not count as typing, which would leave a pending GO.
    EXPECT_EQ(GV::GObutton(1), 0);
    EXPECT_TRUE(win.Sp1RadioButton().Value());
    EXPECT_FALSE(win.Sp2RadioButton().Value());
    // The right side is on L*a*b* input, so it cannot take colours by mouse and the left side is
    // the one selected.
    EXPECT_FALSE(win.Sp2RadioButton().isEnabled());
    EXPECT_EQ(GV::redrawLab, 0);
    // While this flag is set, changes are not processed. Left on after opening, it would make the
    // window ignore the user's first input.
    EXPECT_FALSE(win.SetWithoutProcessingNow());
}

TEST_F(ModesTest, InitialGuiOfEachMode) {
    // Compare, both sides on RGB input: remembered levels rounded to the nearest.
    GV::PrefRGBvsRGB_RGBsp1(0) = 127.6;
    GV::PrefRGBvsRGB_RGBsp1(1) = 127.4;
    GV::PrefRGBvsRGB_RGBsp1(2) = 0;
    LoggingWindow1& win = w();
    EXPECT_EQ(win.RGBboxSp1(0).Text(), "128");
    EXPECT_EQ(win.RGBboxSp1(1).Text(), "127");
    EXPECT_TRUE(win.Sp1RadioButton().Value());
    EXPECT_TRUE(win.Sp2RadioButton().isEnabled());
    EXPECT_EQ(win.log.filter("RGBboxSp1"), QStringList({"RGBboxSp1 0 128 multi 1", "RGBboxSp1 1 127 multi 1",
                                                       "RGBboxSp1 2 0 multi 1"}))
        << "held over all three: the opening computes the side itself";
    // One computation for each side. If the third box had run with the flag at 0, the left side
    // would be computed twice.
    EXPECT_EQ(win.log.filter("rgbSUB"), QStringList({"rgbSUB 0", "rgbSUB 1"}));

    // Convert left to right: the input levels rounded down, computed by the third box.
    GV::spRGB(0, 0) = 12.9;
    GV::spRGB(0, 1) = 200.2;
    GV::spRGB(0, 2) = 64.99;
    win.log.clear();
    GV::GUImode = 1;
    win.InitGuiOne();
    // 12.9 gives 12 and 64.99 gives 64 here, whereas the switch to conversion by button rounds to
    // the nearest. The two paths are not interchangeable.
    EXPECT_EQ(win.log.filter("RGBboxSp1"), QStringList({"RGBboxSp1 0 12 multi 1", "RGBboxSp1 1 200 multi 1",
                                                       "RGBboxSp1 2 64 multi 0"}));
    EXPECT_TRUE(win.RGBboxSp2(0).ReadOnly());
    EXPECT_FALSE(win.Sp2LabIn().isEnabled());
    EXPECT_FALSE(win.Sp2RadioButton().isEnabled());
    EXPECT_EQ(win.ModeButtonLR(1).Caption(), "==>");

    // Convert right to left with the left remembered on L*a*b* input.
    GV::InputMode(0) = 1;
    GV::GUImode = 2;
    win.InitGuiTwo();
    // The output has to be RGB, so the remembered input kind is overruled and stored as RGB.
    EXPECT_EQ(GV::InputMode(0), 0);
    EXPECT_FALSE(win.Sp1LabIn().Value());
    EXPECT_FALSE(win.Sp1LabIn().isEnabled());
    EXPECT_EQ(back(win.RGBboxSp1(0)), QColor(0xEB, 0xEB, 0x00));
    EXPECT_EQ(win.ModeButtonLR(0).Caption(), "<==");
}

TEST_F(ModesTest, AnOtherModeValueBuildsNoModeGui) {
    GV::GUImode = 3;
    LoggingWindow1& win = w();
    EXPECT_TRUE(win.log.filter("RGBboxSp").isEmpty());
    // The capital M tells the designed caption from "Compare mode", which the mode routines write.
    // It proves that none of them ran.
    EXPECT_EQ(win.ModeButton().Caption(), "Compare Mode") << "as designed";
}

TEST_F(ModesTest, AProfileChangeKeepsTheReadingTexts) {
    // This window type is opened in place of the plain logging one, so that its profile check
    // answers the move.
    ProfileChanging& win = framework::Instance<ProfileChanging>();
    win.i1_LumCCT(0).SetText("125 cd/m2\r\n6504 K");
    win.i1_LumCCT(1).SetText("80 lux");
    win.Event_Moved();
    EXPECT_EQ(win.i1_LumCCT(0).Text(), "125 cd/m2\r\n6504 K");
    EXPECT_EQ(win.i1_LumCCT(1).Text(), "80 lux");
    // A deck side's label takes what the recomputation wrote.
    GV::space2mode = 1;
    win.Event_Moved();
    EXPECT_EQ(win.i1_LumCCT(1).Text(), "recomputed");
}
