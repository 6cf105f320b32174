// The DodaDavid window as the user sees it: the form, the opening, the
// selectors, FI and FMI, instrument availability, the next-measurement flags
// and the Alt-key captions.

#include "fc_fixture.h"

#include "colour/text_format.h"
#include "framework/controls.h"

#include <QContextMenuEvent>

namespace fc_test {

namespace {

using framework::ControlBase;

const QColor kRed(0xFF, 0, 0), kGrey(0xE1, 0xE1, 0xE1), kBlue(0, 0, 0xFF);

void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b) {
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), b, type == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
// A left click pressed on the flag and released at (x, y) of it.
void click(framework::Oval& flag, int x, int y) {
    mouse(&flag, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    mouse(&flag, QEvent::MouseButtonRelease, {x, y}, Qt::LeftButton);
}
void rightClick(framework::Oval& flag) {
    mouse(&flag, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    mouse(&flag, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
}

TEST_F(FcTest, TheFormHoldsEveryControlAndOpensGreyAndEmpty) {
    tools::FC& w = fc();
    EXPECT_EQ(w.Width(), 580);
    EXPECT_EQ(w.Height(), 540);
    // Every member of the sets, created out of index order over the batches.
    struct Set {
        const char* name;
        int count;
    } sets[] = {{"FC_getData", 2}, {"FC_Observer", 2}, {"FC_data", 8}, {"FC_FMIdata", 2}, {"FC_GenText", 20},
                {"FC_status", 2},  {"FC_FItext", 4},   {"nextFC_flag", 2}, {"FC_PatchText", 8}};
    for (const Set& s : sets) {
        std::vector<int> all(static_cast<size_t>(s.count));
        for (int i = 0; i < s.count; ++i)
            all[static_cast<size_t>(i)] = i;
        EXPECT_EQ(w.SetIndices(s.name), all) << s.name;
    }
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(w.FC_PatchText(r).Widget()->parentWidget(), w.FC_Canvas().Widget()) << r;
        EXPECT_EQ(w.FC_PatchText(r).Text(), "") << "the placeholder is gone";
        EXPECT_EQ(w.FC_data(r).Text(), "");
        EXPECT_TRUE(w.FC_data(r).ReadOnly());
        EXPECT_EQ(w.PatchColor[static_cast<size_t>(r)], kGrey);
    }
    EXPECT_EQ(w.FC_PatchText(7).Left(), 352);
    EXPECT_EQ(w.FC_PatchText(7).Top(), 267);
    EXPECT_EQ(w.FC_PatchText(3).Left(), 190);
    EXPECT_EQ(w.FC_data(6).Left(), 375);
    EXPECT_EQ(w.FC_data(6).Top(), 200);
    EXPECT_EQ(w.FC_Canvas().Left(), 187);
    EXPECT_EQ(w.FC_Canvas().Width(), 183);
    EXPECT_EQ(w.FC_Canvas().Height(), 274);
    EXPECT_EQ(w.FC_GenText(8).Text(), "FMI\r\n(M0)");
    EXPECT_EQ(w.FC_getData(0).Caption(), "Get Ref.");
    EXPECT_EQ(w.FC_getData(1).Caption(), "Get Sample");
    EXPECT_EQ(w.Line1().X1(), 175);
    EXPECT_EQ(w.Line3().Y2(), 252);
    EXPECT_EQ(w.FC_status(0).FillColor(), kRed);
    EXPECT_EQ(w.FC_status(1).FillColor(), kRed);
    EXPECT_EQ(w.FC_FItext(2).Text(), "FI:");
    EXPECT_EQ(w.FC_Timer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.FC_Timer().Period(), 10);
    EXPECT_EQ(w.nextFC_flag(0).HelpTag(), "Click to switch sides for i1 key input, do a right-click to lock/unlock");
    EXPECT_TRUE(w.FC_Canvas().HelpTag().startsWith("Display profile: "));
    EXPECT_TRUE(w.FC_Canvas().HelpTag().endsWith("\nRendering Intent: Relative Colorimetric\nBPC: OFF"));
    EXPECT_FALSE(w.displayColours.ICCdisplayTransform.isNull()) << "sRGB assumed without a monitor profile";
    // No instrument.
    EXPECT_EQ(w.Title(), "DodaDavid (N.A., i1Pro 2 or 3 not detected!)");
    EXPECT_FALSE(w.Calibrate().Enabled());
    EXPECT_FALSE(w.FC_getData(0).Enabled());
    EXPECT_FALSE(w.nextFC_flag(0).Visible());
    EXPECT_FALSE(w.nextFC_flag(1).Visible());
    EXPECT_EQ(w.lastFC_side, 1);
    EXPECT_TRUE(w.nextFlagsStatus[0]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.FC_FIvalue[static_cast<size_t>(i)], 0.0);
}

TEST_F(FcTest, HelpAndCloseOnlyHideTheWindowWithItsCheck) {
    tools::FC& w = fc();
    fluorescent(0);
    const QString m0 = w.FC_data(0).Text();
    w.Help().Push();
    EXPECT_TRUE(texts().join("\n").contains("The Tessara Help file cannot be found!"));
    w.OK().Push();
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(host.calls.contains("ToolReleased FC"));
    EXPECT_EQ(&fc(), &w);
    EXPECT_EQ(w.FC_data(0).Text(), m0);
}

TEST_F(FcTest, TheSelectorsFollowThePreferences) {
    struct Case {
        const char* formula;
        int observer;
        int row;
        int button;
    } cases[] = {{"", 0, 6, 0}, {"CIE94 tex.", 2, 2, 0}, {"nonsense", 10, 6, 1}, {"CMC (2:1)", 7, 4, 0}};
    for (const Case& c : cases) {
        GV::PrefFC_Formula = c.formula;
        GV::PrefFC_Observer = c.observer;
        tools::FC& w = fc();
        EXPECT_EQ(w.FC_DeltaSel().ListCount(), 7);
        EXPECT_EQ(w.FC_DeltaSel().ListIndex(), c.row) << c.formula;
        EXPECT_TRUE(w.FC_Observer(c.button).Value()) << c.observer;
        EXPECT_EQ(w.Observer(), c.button ? 10 : 2);
        framework::InstanceTable::DestroyAll();
    }
    // A choice is remembered exactly as the row reads.
    tools::FC& w = fc();
    w.FC_DeltaSel().SetListIndex(3);
    EXPECT_EQ(GV::PrefFC_Formula, "CIE94 (2:2)");
    w.FC_Observer(1).SetValue(true);
    EXPECT_EQ(GV::PrefFC_Observer, 10);
    w.FC_Observer(0).SetValue(true);
    EXPECT_EQ(GV::PrefFC_Observer, 2);
    EXPECT_EQ(w.FC_FItext(0).Text(), "FI:") << "nothing measured, nothing shown";
    EXPECT_EQ(w.FC_FMIdata(0).Text(), "");
}

TEST_F(FcTest, FluorescenceIndicesAndMetamerismFollowTheSidesAndSelectors) {
    tools::FC& w = fc();
    w.FC_DeltaSel().SetListIndex(0);  // CIELAB
    fluorescent(0, 3, 0.3);
    // Worked independently (2 degrees; A by its power and the 10 nm
    // functions, D50 by its ASTM weights): VS3 under A 72.034/24.79/70.93,
    // with the bump of 0.3 72.096/26.47/37.04: FI(M0) 33.93; under D50
    // 68.517/24.48/66.31 and, with the bump of 0.15 under M1,
    // 68.600/27.23/44.14: FI(M1) 22.33.
    EXPECT_EQ(w.FC_FItext(0).Text(), "FI: 33.93");
    EXPECT_EQ(w.FC_FItext(1).Text(), "FI: 22.33");
    EXPECT_GT(w.FC_FIvalue[0], w.FC_FIvalue[1]) << "the stronger bump under M0";
    EXPECT_EQ(w.FC_FItext(2).Text(), "FI:");
    EXPECT_EQ(w.FC_FMIdata(0).Text(), "") << "the sample is missing";

    // The same check on the sample: FMI 0; a weaker bump: an FMI.
    fluorescent(1, 3, 0.3);
    // "#.00" writes no digit before the point of a zero.
    EXPECT_EQ(w.FC_FMIdata(0).Text(), ".00");
    EXPECT_EQ(w.FC_FMIdata(1).Text(), ".00");
    // The M2 spectra are equal, so FMI(M0) is the CIELAB distance under
    // illuminant A (2 degrees) of the two M0 spectra: VS3 with bumps of 0.3
    // and 0.1, L*a*b* (72.096, 26.47, 37.04) and (72.055, 25.35, 56.82): 19.81.
    fluorescent(1, 3, 0.1);
    EXPECT_NEAR(w.FMI_value[0], 19.81, 0.01);
    EXPECT_EQ(w.FC_FMIdata(0).Text(), "19.81");
    // FMI(M1) likewise under D50: (68.545/25.40/57.63) against
    // (68.600/27.23/44.14), 13.61.
    EXPECT_EQ(w.FC_FMIdata(1).Text(), "13.61");
    // The sample's own indices: bumps of 0.1 and 0.05, 14.12 and 8.73.
    EXPECT_EQ(w.FC_FItext(2).Text(), "FI: 14.12");
    EXPECT_EQ(w.FC_FItext(3).Text(), "FI: 8.73");
    const double fmi = w.FMI_value[0];

    // Another formula changes the FI values only.
    const QString m0 = w.FC_data(0).Text();
    const auto fiBefore = w.FC_FIvalue;
    w.FC_DeltaSel().SetListIndex(6);
    EXPECT_NE(w.FC_FIvalue[0], fiBefore[0]);
    EXPECT_EQ(w.FMI_value[0], fmi);
    EXPECT_EQ(w.FC_data(0).Text(), m0);
    // Another observer evaluates both sides again.
    w.FC_Observer(1).SetValue(true);
    EXPECT_NE(w.FC_data(0).Text(), m0);
    EXPECT_NE(w.FMI_value[0], fmi);
    for (int r = 0; r < 8; ++r)
        EXPECT_FALSE(w.FC_data(r).Text().isEmpty()) << r;

    // A reference weighting changes CIE94 only.
    w.FC_DeltaSel().SetListIndex(1);
    const double mean = w.FC_FIvalue[0];
    GV::RefSampleMode = 1;
    w.FC_FIcompute();
    EXPECT_NE(w.FC_FIvalue[0], mean);
}

TEST_F(FcTest, ClearEmptiesASideButKeepsItsSpectraAndIndices) {
    tools::FC& w = fc();
    fluorescent(0);
    fluorescent(1, 5);
    const auto spectra = w.FC_spectrum;
    const auto fi = w.FC_FIvalue;
    const auto fmi = w.FMI_value;
    const QString sampleFi = w.FC_FItext(2).Text();
    keys.keys.alt = true;
    w.FC_Timer().Fire();
    ASSERT_EQ(w.FC_getData(0).Caption(), "Clear");
    // No instrument is needed to clear.
    w.FC_getData(0).Action();
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(w.FC_data(r).Text(), "") << r;
        EXPECT_EQ(w.PatchColor[static_cast<size_t>(r)], kGrey);
        EXPECT_EQ(w.FC_PatchText(r).Text(), "");
    }
    EXPECT_EQ(w.FC_status(0).FillColor(), kRed);
    EXPECT_EQ(w.FC_FItext(0).Text(), "FI:");
    EXPECT_EQ(w.FC_FItext(1).Text(), "FI:");
    EXPECT_EQ(w.FC_FItext(2).Text(), sampleFi);
    EXPECT_EQ(w.FC_FMIdata(0).Text(), "");
    EXPECT_EQ(w.FC_spectrum, spectra);
    EXPECT_EQ(w.FC_FIvalue, fi);
    EXPECT_EQ(w.FMI_value, fmi);
    EXPECT_TRUE(texts().isEmpty());
    // The cleared side's button keeps "Clear" while Alt is held, then returns.
    w.FC_Timer().Fire();
    EXPECT_EQ(w.FC_getData(0).Caption(), "Clear");
    keys.keys.alt = false;
    w.FC_Timer().Fire();
    EXPECT_EQ(w.FC_getData(0).Caption(), "Get Ref.");
}

TEST_F(FcTest, InstrumentAvailabilityMovesTheFlags) {
    tools::FC& w = fc();
    struct Case {
        const char* code;
        const char* uv;
        bool locked;
        bool force;
        int side;
        const char* title;
        bool enabled;
        int last;        // lastFC_side afterwards
        bool flag0, flag1;
        bool status0, status1;
    } cases[] = {
        {"i1Pro3(LA)", "0", false, false, 0, "DodaDavid", true, 0, false, true, false, true},
        {"i1Pro3(LA)", "0", false, false, 1, "DodaDavid", true, 1, true, false, true, false},
        {"i1Pro2", "0", true, false, 0, "DodaDavid", true, 1, true, false, true, false},
        {"i1Pro2", "0", true, true, 0, "DodaDavid", true, 0, false, true, false, true},
        {"i1Pro2", "0", false, false, 2, "DodaDavid", true, 1, true, false, true, false},
        {"i1Pro2", "1", false, true, 0, "DodaDavid (N.A., i1Pro 2 M2/UV-cut only!)", false, 1, false, false, true, false},
        {"i1Pro", "0", false, true, 0, "DodaDavid (N.A., i1Pro 2 or 3 not detected!)", false, 1, false, false, true, true},
    };
    for (const Case& c : cases) {
        // From "reference next" with the flags as they stand.
        GV::InstrumentNameInternal = "i1Pro3(SA)";
        w.flagsLocked = false;
        w.updateFlags(1, true);
        w.nextFlagsStatus[1] = c.status1;  // the N.A. branch keeps element 1
        GV::InstrumentNameInternal = c.code;
        GV::Instrument_UVfilter = c.uv;
        w.flagsLocked = c.locked;
        w.updateFlags(c.side, c.force);
        const std::string at = std::string(c.code) + " " + c.uv + " side " + std::to_string(c.side);
        EXPECT_EQ(w.Title(), c.title) << at;
        EXPECT_EQ(w.Calibrate().Enabled(), c.enabled) << at;
        EXPECT_EQ(w.FC_getData(1).Enabled(), c.enabled) << at;
        EXPECT_EQ(w.lastFC_side, c.last) << at;
        EXPECT_EQ(w.nextFC_flag(0).Visible(), c.flag0) << at;
        EXPECT_EQ(w.nextFC_flag(1).Visible(), c.flag1) << at;
        EXPECT_EQ(w.nextFlagsStatus[0], c.status0) << at;
        EXPECT_EQ(w.nextFlagsStatus[1], c.status1) << at;
    }
    // Back from N.A. while locked: the title and buttons return, the flags
    // stay hidden until the next "On" shows the remembered ones.
    GV::InstrumentNameInternal = "i1Pro3(SA)";
    w.flagsLocked = true;
    w.updateFlags(0, false);
    EXPECT_EQ(w.Title(), "DodaDavid");
    EXPECT_TRUE(w.FC_getData(0).Enabled());
    EXPECT_FALSE(w.nextFC_flag(0).Visible());
    w.manageNextFlags("On");
    EXPECT_TRUE(w.nextFC_flag(0).Visible());
    EXPECT_TRUE(w.nextFC_flag(1).Visible()) << "its element was true";
}

TEST_F(FcTest, FlagsSwitchLockAndFollowTheFrontTool) {
    tools::FC& w = fc();
    usable();
    w.Show();
    ASSERT_TRUE(w.nextFC_flag(0).Visible());
    // Right-click: lock (red borders), the side stays; again: unlocked.
    rightClick(w.nextFC_flag(0));
    EXPECT_TRUE(w.flagsLocked);
    EXPECT_EQ(w.nextFC_flag(0).BorderColor(), kRed);
    EXPECT_EQ(w.nextFC_flag(1).BorderColor(), kRed);
    EXPECT_EQ(w.lastFC_side, 1);
    // A click still switches the side while locked.
    click(w.nextFC_flag(0), 5, 5);
    EXPECT_EQ(w.lastFC_side, 0);
    EXPECT_TRUE(w.nextFC_flag(1).Visible());
    EXPECT_EQ(w.nextFC_flag(1).BorderColor(), kRed);
    rightClick(w.nextFC_flag(1));
    EXPECT_FALSE(w.flagsLocked);
    EXPECT_EQ(w.nextFC_flag(0).BorderColor(), kBlue);

    // A release one unit outside the 13 x 13 flag counts, two do not.
    struct Release {
        int x, y;
        bool counts;
    } releases[] = {{-1, 5, true}, {14, 14, true}, {-2, 5, false}, {5, 15, false}, {15, 5, false}};
    for (const Release& r : releases) {
        w.updateFlags(0, true);
        click(w.nextFC_flag(1), r.x, r.y);
        EXPECT_EQ(w.lastFC_side, r.counts ? 1 : 0) << r.x << "," << r.y;
    }

    // Pointing at a flag shows the hand.
    w.nextFC_flag_MouseEnter(0);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Hand);
    w.nextFC_flag_MouseExit(0);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Arrow);

    // Another tool in front hides the flags; back in front they return.
    w.updateFlags(1, true);
    w.manageNextFlags("Off");
    EXPECT_FALSE(w.nextFC_flag(0).Visible());
    w.manageNextFlags("Sideways");
    EXPECT_FALSE(w.nextFC_flag(0).Visible());
    w.manageNextFlags("On");
    EXPECT_TRUE(w.nextFC_flag(0).Visible());
    EXPECT_FALSE(w.nextFC_flag(1).Visible());
    // Under an N.A. title "On" only recolours.
    GV::InstrumentNameInternal.clear();
    w.updateFlags(1, false);
    w.flagsLocked = true;
    w.manageNextFlags("On");
    EXPECT_FALSE(w.nextFC_flag(0).Visible());
    EXPECT_EQ(w.nextFC_flag(0).BorderColor(), kRed);
}

TEST_F(FcTest, AltTurnsMeasuredSidesButtonsIntoClearWhileThePointerIsIn) {
    tools::FC& w = fc();
    fluorescent(0);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(w.Self(), &enter);
    EXPECT_EQ(w.FC_Timer().RunMode(), Timer::Mode::Multiple);
    keys.keys.alt = true;
    w.FC_Timer().Fire();
    EXPECT_EQ(w.FC_getData(0).Caption(), "Clear");
    EXPECT_EQ(w.FC_getData(1).Caption(), "Get Sample") << "the sample holds nothing";
    keys.keys.alt = false;
    w.FC_Timer().Fire();
    EXPECT_EQ(w.FC_getData(0).Caption(), "Get Ref.");
    // The pointer leaves while Alt is held: the next tick stops the timer
    // and puts the captions back.
    keys.keys.alt = true;
    w.FC_Timer().Fire();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.Self(), &leave);
    EXPECT_TRUE(w.StopFC_Timer);
    w.FC_Timer().Fire();
    EXPECT_EQ(w.FC_Timer().RunMode(), Timer::Mode::Off);
    EXPECT_FALSE(w.StopFC_Timer);
    EXPECT_EQ(w.FC_getData(0).Caption(), "Get Ref.");
}

TEST_F(FcTest, TheKeyPollPressesTheOtherSide) {
    tools::FC& w = fc();
    QStringList pressed;
    w.FC_getData(0).Action = [&] { pressed << "ref"; };
    w.FC_getData(1).Action = [&] { pressed << "sample"; };
    usable();
    shell::ToolInstrumentPort& port = w;
    port.pressMeasureButton("FC_getData", port.state("lastFC_side") == 0 ? 1 : 0);
    port.setState("lastFC_side", 0);
    port.pressMeasureButton("FC_getData", port.state("lastFC_side") == 0 ? 1 : 0);
    EXPECT_EQ(pressed, QStringList({"ref", "sample"}));
}

}  // namespace

}  // namespace fc_test
