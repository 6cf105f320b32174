// The Density window's measurement slots, references, copy of a solid,
// white base, measurement conditions and next-measurement flags, on
// measurements seeded as the measuring road files them.

#include "density_fixture.h"

namespace density_test {
namespace {

TEST_F(DensityTest, TheConditionRadiosFollowTheInstrument) {
    struct Row {
        const char* code;
        const char* filter;
        const char* pref;
        int selected;
        const char* enabled;  // M0 M1 M2 M3
        bool m3;
        const char* prefAfter;
    };
    const Row rows[] = {
        {"", "0", "M0", 2, "xxxx", false, "M0"},
        {"DorAve", "2", "M0", 2, "....", false, "M0"},
        {"DorAve", "1", "M1", 0, "....", false, "M1"},
        {"i1Pro", "1", "M0", 2, "....", false, "M0"},
        {"i1ProNoAmb", "0", "M2", 0, "....", false, "M2"},
        {"i1Pro2", "1", "M0", 2, "....", false, "M0"},
        {"i1Pro2", "0", "M1", 1, "xxx.", false, "M1"},
        {"i1Pro2NoAmb", "0", "M3", 2, "xxx.", false, "M3"},
        {"i1Pro3(SA)", "1", "M0", 0, "xxx.", false, "M0"},
        {"i1Pro3(LA)", "0", "M3", 3, "xxxx", true, "M3"},
        {"i1Pro3(LA)NoAmb", "0", "junk", 2, "xxxx", false, "junk"},
        {"Spyder5", "0", "M0", 2, "xxxx", false, "M0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.code) + " " + r.filter + " " + r.pref);
        tools::Density& d = w();
        connect(r.code, r.filter);
        GV::PrefMeasCondDens = QString::fromLatin1(r.pref);
        d.updateFlags(0, true);
        QString enabled;
        for (int i = 0; i < 4; ++i) {
            enabled += d.MeasCondButton(i).Enabled() ? 'x' : '.';
            EXPECT_EQ(d.MeasCondButton(i).Value(), i == r.selected) << i;
        }
        EXPECT_EQ(enabled, r.enabled);
        EXPECT_EQ(d.DM3_mode, r.m3);
        EXPECT_EQ(GV::PrefMeasCondDens, r.prefAfter);
        connect("");
        framework::InstanceTable::DestroyAll();
    }
}

TEST_F(DensityTest, AConditionChangeShowsTheOtherFamilyAndRecomputesIt) {
    tools::Density& d = w();
    connect("i1Pro3(LA)");
    GV::PrefMeasCondDens = "M2";
    d.updateFlags(0, true);
    // Slots #1 and #2 of test 0 under M0-M2; M1 darker than M0 and M2.
    file(0, 0, Flat(0.1));
    file(1, 0, Flat(0.1));
    for (int i = 0; i < 36; ++i)
        d.spectra.dens(i, 1, 0) = 0.01;
    d.D_RECOMP(true);
    EXPECT_NEAR(d.D.densAbs(0, 3), 1.0, 1e-3);
    d.D_grabRefButton().SetEnabled(true);
    d.D_grabRefButton().Push();
    // M3: nothing there, every lamp and the reference panel red.
    d.MeasCondButton(3).SetValue(true);
    EXPECT_TRUE(d.DM3_mode);
    EXPECT_EQ(GV::PrefMeasCondDens, "M3");
    EXPECT_EQ(lamps(), QString(15, 'r'));
    EXPECT_EQ(d.D_REFstatus().FillColor(), kRed);
    EXPECT_FALSE(d.D_showRef().Enabled());
    EXPECT_FALSE(d.D_grabRefButton().Enabled());
    // M1: the M0-M2 family again, from the condition 1 spectra.
    d.MeasCondButton(1).SetValue(true);
    EXPECT_FALSE(d.DM3_mode);
    EXPECT_EQ(lamps(), "ggrrrrrrrrrrrrr");
    EXPECT_EQ(d.D_REFstatus().FillColor(), kGreen);
    EXPECT_TRUE(d.D_clearRefButton().Enabled());
    EXPECT_TRUE(d.D_showAvg().Enabled()) << "two complete slots";
    EXPECT_TRUE(d.i1_densityValid);
    EXPECT_NEAR(d.D.densAbs(0, 3), 2.0, 1e-3);
    EXPECT_NEAR(d.D.densAbs(1, 3), 1.0, 1e-3);
    EXPECT_NEAR(d.D.densAbs(6, 3), 1.0, 1e-3) << "the reference keeps its values";
}

TEST_F(DensityTest, FlagsCycleLockAndTakeAClickWithOnePixelOfSlack) {
    tools::Density& d = w();
    connect("i1Pro2");
    selectTest(2);
    EXPECT_EQ(d.nextD_sample, 0);
    QString walk;
    for (int p = 0; p < 3; ++p) {
        d.updateFlags(d.nextD_sample, false);
        walk += QString::number(d.nextD_sample);
    }
    EXPECT_EQ(walk, "120");
    EXPECT_TRUE(d.nextD_flag(0).Visible());
    EXPECT_FALSE(d.nextD_flag(1).Visible());
    // A click walks the reverse way: flag 0 gives the first ink.
    d.nextD_flag_MouseUp(0, 5, 5);
    EXPECT_EQ(d.nextD_sample, 2);
    // The edge: x = width + 1 still counts, width + 2 does not.
    d.nextD_flag_MouseUp(2, 14, 0);
    EXPECT_EQ(d.nextD_sample, 1);
    d.nextD_flag_MouseUp(1, 15, 0);
    EXPECT_EQ(d.nextD_sample, 1);
    d.nextD_flag_MouseUp(1, 0, -2);
    EXPECT_EQ(d.nextD_sample, 1);
    // A right-click locks: readings leave the flag, the border turns red.
    rightPress(d.nextD_flag(1));
    EXPECT_TRUE(d.flagsLocked);
    EXPECT_EQ(d.nextD_flag(1).BorderColor(), kRed);
    d.updateFlags(1, false);
    EXPECT_EQ(d.nextD_sample, 1);
    EXPECT_TRUE(d.Calibrate().Enabled());
    // Off and On bring the same flag back, still locked.
    d.manageNextFlags("Off");
    EXPECT_FALSE(d.nextD_flag(1).Visible());
    d.manageNextFlags("On");
    EXPECT_TRUE(d.nextD_flag(1).Visible());
    EXPECT_EQ(d.nextD_flag(1).BorderColor(), kRed);
    // A test change unlocks and starts on Get button 0.
    selectTest(0);
    EXPECT_FALSE(d.flagsLocked);
    EXPECT_EQ(d.nextD_flag(0).BorderColor(), kBlue);
    EXPECT_EQ(d.nextD_sample, 0);
    // A single-patch test cannot be locked.
    d.flagsLocked = true;
    rightPress(d.nextD_flag(0));
    EXPECT_FALSE(d.flagsLocked);
    d.updateFlags(1, true);
    EXPECT_EQ(d.nextD_sample, 0);
    // A colorimeter: flags hidden, buttons off, the remembered flag kept.
    connect("i1Display Pro");
    d.updateFlags(0, true);
    EXPECT_FALSE(d.nextD_flag(0).Visible());
    EXPECT_FALSE(d.densityGet(0).Enabled());
    EXPECT_FALSE(d.densityPaperGet().Enabled());
    EXPECT_FALSE(d.Calibrate().Enabled());
    d.manageNextFlags("On");
    EXPECT_TRUE(d.nextD_flag(0).Visible());
    // The pointing finger over a flag.
    d.nextD_flag_MouseEnter(2);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Hand);
    d.nextD_flag_MouseExit(2);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
}

TEST_F(DensityTest, TheKeyPollPressesTheGetButtonOfTheFlag) {
    tools::Density& d = w();
    connect("i1Pro2");
    d.updateFlags(0, true);
    int pressed = -1;
    d.densityGet(1).Action = [&] { pressed = 1; };
    d.setState("nextD_sample", 1);
    d.pressMeasureButton("densityGet", d.state("nextD_sample"));
    EXPECT_EQ(pressed, 1);
    pressed = -1;
    d.pressMeasureButton("densityGet", 3);
    EXPECT_EQ(pressed, -1);
}

TEST_F(DensityTest, SlotsAverageClearAndGrabTheirReference) {
    tools::Density& d = w();
    measure(0, {0.1});
    d.D_measNum(1).SetValue(true);
    EXPECT_FALSE(d.D_grabRefButton().Enabled());
    d.D_measNum(0).SetValue(true);
    EXPECT_TRUE(d.i1_densityValid);
    EXPECT_TRUE(d.D_grabRefButton().Enabled());
    // The second complete slot offers the average.
    measure(1, {0.01});
    d.D_showAvg().SetEnabled(true);
    d.D_COMP(0, 1);
    EXPECT_NEAR(d.D.densAbs(5, 3), 1.5, 1e-3);
    // Unchecked: the shown slot; checked: the average is grabbed, -1 under "Absolute".
    d.D_showAvg().SetValue(true);
    d.D_grabRefButton().Push();
    EXPECT_NEAR(d.D.densAbs(6, 3), 1.5, 1e-3);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(d.D.densRel(6, k), -1.0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(d.D.paperRef(k), -1.0);
    EXPECT_TRUE(d.D.RefGrabStatus(0));
    EXPECT_TRUE(d.D_showRef().Value());
    EXPECT_EQ(d.D_REFstatus().FillColor(), kGreen);
    // A second grab while "Show (Ref.)" is on overwrites it.
    d.D_showAvg().SetValue(false);
    d.D_grabRefButton().Push();
    EXPECT_NEAR(d.D.densAbs(6, 3), 1.0, 1e-3);
    // "Clear meas." of #1 leaves one complete slot: no average.
    d.D_clearMeasButton().Push();
    EXPECT_EQ(lamps(), "rgrrrrrrrrrrrrr");
    EXPECT_FALSE(d.D_showAvg().Enabled());
    EXPECT_FALSE(d.D_showAvg().Value());
    EXPECT_FALSE(d.D_grabRefButton().Enabled());
    EXPECT_FALSE(d.i1_densityValid);
    EXPECT_EQ(d.D.densAbs(0, 3), 0);
    EXPECT_EQ(d.patches.color(0, 0, 0), density::ClearedGrey());
    EXPECT_FALSE(d.D.testStatus(0, 0, 0));
    // "Clear all" keeps the reference.
    paper(0.8);
    d.D_clearAllButton().Push();
    EXPECT_EQ(lamps(), QString(15, 'r'));
    EXPECT_EQ(d.D_PAPERstatus().FillColor(), kRed);
    EXPECT_FALSE(d.D.PAPERmeasured);
    EXPECT_TRUE(d.D.RefGrabStatus(0));
    EXPECT_NEAR(d.D.densAbs(6, 3), 1.0, 1e-3);
    EXPECT_TRUE(d.D_showRef().Value());
    // "Clear Ref." clears it once; with none it changes nothing.
    d.D_clearRefButton().SetEnabled(true);
    d.D_clearRefButton().Push();
    EXPECT_FALSE(d.D.RefGrabStatus(0));
    EXPECT_EQ(d.D.densAbs(6, 3), 0);
    EXPECT_EQ(d.D_REFstatus().FillColor(), kRed);
    EXPECT_FALSE(d.D_showRef().Value());
    EXPECT_FALSE(d.D_showRef().Enabled());
    d.D_REFstatus().SetFillColor(kGreen);
    d.D_clearRefButton().SetEnabled(true);
    d.D_clearRefButton().Push();
    EXPECT_EQ(d.D_REFstatus().FillColor(), kGreen) << "no reference: nothing done";
}

TEST_F(DensityTest, ShowAverageDecidesGrabRefWhileTheSlotIsIncomplete) {
    tools::Density& d = w();
    d.D_showAvg().SetEnabled(true);
    d.D_showAvg().SetValue(true);
    EXPECT_TRUE(d.D_grabRefButton().Enabled());
    d.D_showAvg().SetValue(false);
    EXPECT_FALSE(d.D_grabRefButton().Enabled());
    measure(0, {0.1});
    d.D_showAvg().SetValue(true);
    d.D_showAvg().SetValue(false);
    EXPECT_TRUE(d.D_grabRefButton().Enabled());
}

TEST_F(DensityTest, ATestChangeRebuildsThePanelsFromTheNewTest) {
    tools::Density& d = w();
    selectTest(2);
    measure(0, {0.1, 0.2, 0.3});
    measure(1, {0.1, 0.2, 0.3});
    d.D_showAvg().SetEnabled(true);
    d.D_grabRefButton().SetEnabled(true);
    d.D_grabRefButton().Push();
    d.D_measNum(1).SetValue(true);
    selectTest(0);
    // Test 0 has nothing: its lamps, the average and the reference say so.
    EXPECT_EQ(lamps(), QString(15, 'r'));
    EXPECT_FALSE(d.D_showAvg().Enabled());
    EXPECT_EQ(d.D_REFstatus().FillColor(), kRed);
    EXPECT_FALSE(d.D_showRef().Enabled());
    EXPECT_EQ(d.D_meas, 0);
    selectTest(2);
    EXPECT_EQ(lamps(), "ggrrrggrrrggrrr");
    EXPECT_TRUE(d.D_showAvg().Enabled());
    EXPECT_EQ(d.D_REFstatus().FillColor(), kGreen);
    EXPECT_TRUE(d.D_grabRefButton().Enabled());
}

TEST_F(DensityTest, TheWhiteBaseRecomputesTestsZeroThreeAndFourOnly) {
    tools::Density& d = w();
    paper(0.5);
    selectTest(3);
    measure(0, {0.01, 0.1});
    EXPECT_NEAR(d.D.PCout(0, 3), 50.0, 1e-3);
    selectTest(2);
    measure(0, {0.01, 0.1, 0.1});
    const double trap = d.D.TRAPout(0);
    selectTest(3);
    d.D_WBASEsel(1).SetValue(true);
    EXPECT_EQ(d.D_setting(3, 0), 1);
    // Paper-relative: (2 - 0.301) vs (1 - 0.301).
    EXPECT_NEAR(d.D.PCout(0, 3), 100 * (1.0 / (2 - std::log10(2.0))), 1e-4);
    EXPECT_DOUBLE_EQ(d.D.TRAPout(0), trap);
}

TEST_F(DensityTest, CopyingTheSolidAsksOnlyWhenItReplacesOne) {
    tools::Density& d = w();
    connect("i1Pro2");
    selectTest(1);
    file(0, 0, Flat(0.1));
    file(2, 1, Flat(0.5));
    d.D_RECOMP(true);
    d.D_measNum(1).SetValue(true);
    d.D_measNum(0).SetValue(true);
    EXPECT_TRUE(d.D_copyToAll().Enabled());
    // One solid: no dialog; every slot gets it, #3 becomes complete.
    d.D_copyToAll().Push();
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(lamps(), "gggggrrgrrrrrrr");
    EXPECT_TRUE(d.D.testStatus(1, 2, 3));
    EXPECT_FALSE(d.D.testStatus(1, 1, 3));
    EXPECT_NEAR(d.D.DAin(4, 0, 3), 1.0, 1e-3);
    EXPECT_TRUE(d.flagsLocked);
    EXPECT_EQ(d.nextD_sample, 1);
    EXPECT_EQ(d.spectra.DA(0, 3, 0, 4), 0) << "the M3 spectra stay";
    // Five solids, from #3: the plural message; Cancel changes nothing.
    d.D_measNum(2).SetValue(true);
    prompt.answer(framework::PromptButton::Cancel);
    const density::Family before = d.D;
    d.D_copyToAll().Push();
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[0].kind, framework::ScriptedPrompt::Shown::BeepSound);
    const framework::CautionDialog& dlg = prompt.shown[1].dialog;
    EXPECT_EQ(dlg.message, "Copying the #3 SOLID patch input (Ds) to the other measurements will replace 4 previously "
                           "measured SOLID patch inputs.");
    EXPECT_EQ(dlg.actionCaption, "Copy");
    EXPECT_EQ(dlg.cancelCaption, "Cancel");
    EXPECT_EQ(dlg.defaultButton, framework::PromptButton::Cancel) << "Return keeps the measured solids";
    EXPECT_EQ(dlg.title, "Tessara Density tool");
    EXPECT_TRUE(d.D.testStatus == before.testStatus && d.D.DAin == before.DAin);
}

TEST_F(DensityTest, TwoSolidsGiveTheSingularMessage) {
    tools::Density& d = w();
    selectTest(1);
    d.D_EqSel().SetListIndex(2);
    file(0, 0, Flat(0.1));
    file(3, 0, Flat(0.2));
    d.D_CopyButtonStatus(1, 0);
    d.D_copyToAll().Push();
    ASSERT_EQ(prompt.shown.size(), 2u);
    EXPECT_EQ(prompt.shown[1].dialog.message,
              "Copying the #1 SOLID patch input (S) to the other measurements will replace one (1) previously measured "
              "SOLID patch input.");
}

}  // namespace
}  // namespace density_test

namespace density_test {
namespace {

TEST_F(DensityTest, TheM3FamilyKeepsItsOwnSlotsAndReference) {
    tools::Density& d = w();
    connect("i1Pro3(LA)");
    GV::PrefMeasCondDens = "M3";
    d.updateFlags(0, true);
    ASSERT_TRUE(d.DM3_mode);
    measure(0, {0.1});
    EXPECT_NEAR(d.DM3.densAbs(0, 3), 1.0, 1e-3);
    EXPECT_EQ(d.D.densAbs(0, 3), 0) << "the M0-M2 family untouched";
    EXPECT_EQ(d.spectra.dens(0, 2, 0), 0) << "only condition 3 was filed";
    d.D_measNum(1).SetValue(true);
    d.D_measNum(0).SetValue(true);
    d.D_grabRefButton().Push();
    EXPECT_TRUE(d.DM3.RefGrabStatus(0));
    EXPECT_FALSE(d.D.RefGrabStatus(0));
    EXPECT_EQ(d.DM3.paperRef(0), -1.0);
    EXPECT_EQ(d.D.paperRef(0), 0);
    // Clearing the slot in M3 greys the shared patch and lamp too.
    d.D_clearMeasButton().Push();
    EXPECT_FALSE(d.DM3.testStatus(0, 0, 0));
    EXPECT_EQ(d.patches.color(0, 0, 0), density::ClearedGrey());
    EXPECT_EQ(d.D_MEASstatus(0).FillColor(), kRed);
    EXPECT_TRUE(d.DM3.RefGrabStatus(0)) << "a slot clearing keeps the reference";
    // Only the M3 reference goes with "Clear Ref." while M3 is shown.
    d.D.RefGrabStatus(0) = true;
    d.D_clearRefButton().Push();
    EXPECT_FALSE(d.DM3.RefGrabStatus(0));
    EXPECT_TRUE(d.D.RefGrabStatus(0));
}

// A left click on a control's widget, pressed and released at its centre.
void click(framework::ControlBase& c) {
    QWidget* widget = c.Widget();
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &e);
    }
}

// Each condition the user clicks is the one remembered, for every
// instrument that offers a choice, and no click reaches a radio the
// instrument does not offer: M1, M2, M3, then M0 again from "M0".
TEST_F(DensityTest, EveryConditionClickedIsTheOneRemembered) {
    struct Row {
        const char* code;
        const char* filter;
        const char* after[4];  // PrefMeasCondDens after clicking M1, M2, M3, M0
        bool m3;               // M3 measured on its own family
    };
    const Row rows[] = {
        {"i1Pro2", "0", {"M1", "M2", "M2", "M0"}, false},
        {"i1Pro2NoAmb", "2", {"M1", "M2", "M2", "M0"}, false},
        {"i1Pro3(SA)", "0", {"M1", "M2", "M2", "M0"}, false},
        {"i1Pro3(SA)NoAmb", "0", {"M1", "M2", "M2", "M0"}, false},
        {"i1Pro3(LA)", "0", {"M1", "M2", "M3", "M0"}, true},
        {"i1Pro3(LA)NoAmb", "0", {"M1", "M2", "M3", "M0"}, true},
        {"i1Pro2", "1", {"M0", "M0", "M0", "M0"}, false},
        {"i1Pro", "0", {"M0", "M0", "M0", "M0"}, false},
        {"DorAve", "2", {"M0", "M0", "M0", "M0"}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.code) + " " + r.filter);
        tools::Density& d = w();
        connect(r.code, r.filter);
        GV::PrefMeasCondDens = QStringLiteral("M0");
        d.updateFlags(0, true);
        const int order[] = {1, 2, 3, 0};
        for (int k = 0; k < 4; ++k) {
            click(d.MeasCondButton(order[k]));
            EXPECT_EQ(GV::PrefMeasCondDens.toStdString(), r.after[k]) << "after M" << order[k];
            EXPECT_EQ(d.DM3_mode, r.m3 && order[k] == 3) << "after M" << order[k];
        }
        connect("");
        framework::InstanceTable::DestroyAll();
    }
}

}  // namespace
}  // namespace density_test
