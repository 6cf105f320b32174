// Readings into the Graph window: the measuring road with a simulated
// instrument (trigger and read codes, flash, calibration, the key poll), the
// intake of a reading (photometry, CCT, colour data, names), the colour
// difference and the copies of the data boxes.

#include "graph_fixture.h"

#include "tests/support/clicks.h"
#include "tests/support/tab_walk.h"

#include "colour/colour_difference.h"
#include "colour/text_format.h"
#include "framework/menu_item.h"
#include "instruments/i1pro_drivers.h"
#include "tools/graph/graph_rules.h"

namespace graph_test {

namespace {

// CIE illuminant A at 380 to 730 nm as tabulated (CIE 15), 1 at 560 nm.
std::array<double, 36> IlluminantA() {
    std::array<double, 36> a{9.7951,  12.0853, 14.708,  17.6753, 20.995,  24.6709, 28.7027, 33.0859, 37.8121,
                             42.8693, 48.2423, 53.9132, 59.8611, 66.0635, 72.4959, 79.1326, 85.947,  92.912,
                             100,     107.184, 114.436, 121.731, 129.043, 136.346, 143.618, 150.836, 157.979,
                             165.028, 171.963, 178.769, 185.429, 191.931, 198.261, 204.409, 210.365, 216.12};
    for (double& v : a)
        v /= 100.0;
    return a;
}

class GraphIntakeTest : public GraphTest {};

TEST_F(GraphIntakeTest, LightsGetTheirPhotometryCctAndIndex) {
    tools::Graph& w = graph();
    // An equal-energy ambient light of 1 mW/nm/m2: 683 x the y-bar sum.
    take(1, 1, Flat(1.0));
    EXPECT_NEAR(w.GraphPhot[1], 72.98, 0.01);
    EXPECT_TRUE(w.GraphText(5).Text().startsWith("73 lux\r\n")) << w.GraphText(5).Text().toStdString();
    EXPECT_EQ(w.GraphText(1).Text(), "S2: Ambient");
    EXPECT_EQ(w.GraphText(7).Text(), "mW /nm /m2");
    EXPECT_NEAR(w.Graph_K2[1], 100 / (72.98 / 6.83), 0.01);
    EXPECT_NEAR(w.Graph_XYZw2[1][1], 100, 1e-9);
    EXPECT_GT(w.GraphCRI[1], 90);
    EXPECT_TRUE(w.GraphText(5).Text().contains("\r\nCRI " + QString::number(w.GraphCRI[1]) + "\r\n("))
        << w.GraphText(5).Text().toStdString();
    EXPECT_EQ(w.GraphStatus(1).FillColor(), QColor(0, 255, 0));

    // CIE A as a flash: about 2856 K, against a Planckian reference.
    take(0, 3, IlluminantA());
    EXPECT_NEAR(w.GraphCCT[0], 2856, 2);
    EXPECT_EQ(w.GraphText(0).Text(), "S1: Flash");
    EXPECT_TRUE(w.GraphText(4).Text().contains("\r\nlux-sec\r\n"));
    EXPECT_TRUE(w.GraphCRIref[0].endsWith(" K")) << w.GraphCRIref[0].toStdString();
    EXPECT_GE(w.GraphCRI[0], 99);

    // An emission far off the locus has no CCT.
    GV::i1_EmissionK2 = GV::i1_EmissionK10 = 1;
    std::array<double, 36> green{};
    green[14] = green[15] = 5;  // 520, 530 nm
    take(0, 0, green);
    EXPECT_EQ(w.GraphCCT[0], 0);
    EXPECT_TRUE(w.GraphText(4).Text().endsWith("\r\ncd/m2\r\n- K")) << w.GraphText(4).Text().toStdString();
    EXPECT_EQ(w.GraphText(6).Text(), "mW /nm /m2 /sr");
}

TEST_F(GraphIntakeTest, ADarkLightDividesByNothing) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    take(1, 1, Flat(0.0));
    EXPECT_EQ(w.GraphPhot[1], 0);
    EXPECT_EQ(w.GraphCCT[1], 0);
    EXPECT_EQ(w.GraphText(5).Text(), ".00 lux\r\n- K");
    EXPECT_EQ(w.GraphData(2).Text(), "N.A.");
    EXPECT_EQ(w.GraphData(3).Text(), "N.A.");
    EXPECT_EQ(w.GraphData(4).Text(), "N.A.");
    EXPECT_EQ(w.GraphPatchColor[1], QColor(225, 225, 225));
    EXPECT_EQ(w.Graph_clip[1], "");
    EXPECT_EQ(w.Graph_K2[1], 0);
    // An all-zero curve: range 1, and on "Nor." a divisor of 1.
    EXPECT_EQ(w.S_YautoRange[1], 1);
    w.GraphScale(3).SetValue(true);
    EXPECT_EQ(w.S_Ynorm[1], 1);
    take(1, 1, Flat(0.0));
    EXPECT_EQ(w.S_Ynorm[1], 1);
    EXPECT_EQ(w.GraphText(7).Text(), "Normalized, Max=1");
    for (int k = 0; k < 36; ++k)
        EXPECT_EQ(w.GraphSpectrumCanvas[1][1][static_cast<size_t>(k)], w.spCan().Height());
}

TEST_F(GraphIntakeTest, ReflectanceScaleNameAndData) {
    tools::Graph& w = graph();
    GV::InstrumentNameInternal = "i1Pro2";
    GV::Instrument_UVfilter = "0";
    GV::PrefMeasCondGraph = "M1";
    w.updateFlags(1, true);
    take(0, 2, Flat(0.5));
    EXPECT_EQ(w.GraphText(0).Text(), "S1: Reflectance (M1)");
    EXPECT_EQ(w.GraphSampleName(0).Text(), "sample1-M1");
    EXPECT_EQ(w.GraphText(6).Text(), "Reflectance (0-1)");
    EXPECT_EQ(w.S_Yrange[0], 1);
    EXPECT_EQ(w.GraphText(4).Text(), "");
    EXPECT_EQ(w.GraphSpectrumCanvas[0][1][0], 75);
    EXPECT_EQ(w.GraphSpectrumCanvas[0][0][35], 399);
    EXPECT_EQ(w.lastGraph_side, 0) << "the flag moved to S2";
    EXPECT_EQ(flags(), ".2");
    EXPECT_TRUE(w.GraphData(0).Text().contains(" / "));
    EXPECT_NEAR(w.GraphSpaceData[0][0], 76.07, 0.05);  // L* of a 0.5 grey
    EXPECT_NE(w.GraphPatchColor[0], QColor(225, 225, 225));
    EXPECT_EQ(w.GraphPatch(2).FillColor(), w.GraphPatchColor[0]);
    EXPECT_EQ(w.GraphPatchColor[2], w.GraphPatchColor[0]);

    w.MeasCondButton(2).SetValue(true);
    take(0, 2, Flat(0.5));
    EXPECT_EQ(w.GraphSampleName(0).Text(), "sample1-M2");
    take(0, 2, Flat(0.5));
    EXPECT_EQ(w.GraphSampleName(0).Text(), "sample1-M2");
    take(0, 1, Flat(0.5));
    EXPECT_EQ(w.GraphSampleName(0).Text(), "sample1");

    // "Nor." keeps from sample to sample; the peak plots at the top.
    w.GraphScale(1).SetValue(true);
    std::array<double, 36> ramp{};
    for (size_t k = 0; k < 36; ++k)
        ramp[k] = 0.01 * static_cast<double>(k);
    take(0, 2, ramp);
    EXPECT_EQ(w.GraphText(6).Text(), "Normalized, Max=1");
    EXPECT_NEAR(w.S_Ynorm[0], 0.35, 1e-12);
    EXPECT_EQ(w.GraphSpectrumCanvas[0][1][35], 30);
    EXPECT_EQ(w.GraphSpectrumCanvas[0][1][0], w.spCan().Height());
}

TEST_F(GraphIntakeTest, DifferenceFollowsTheFormulaRows) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    EXPECT_EQ(w.GraphData(4).Text(), "") << "one side only";
    std::array<double, 36> warm = Flat(0.4);
    for (size_t k = 20; k < 36; ++k)
        warm[k] = 0.6;
    take(1, 2, warm);
    // Under D50 (2 degrees, the ASTM weights) the grey is L*a*b* (76.068, 0,
    // 0) and the warm sample (74.232, 14.826, 8.202). The grey is the
    // reference: its chroma 0 leaves CIE94's and CMC's weights at 1 and SC.
    const char* const shown[] = {"17.04", "17.04", "16.97", "26.57", "26.59", "15.45"};
    for (int row = 0; row < 6; ++row) {
        w.GraphDeltaSel().SetListIndex(row);
        EXPECT_EQ(w.GraphData(4).Text(), shown[row]) << row;
    }
    EXPECT_NE(w.GraphData(4).Text(), "");
    // Another illuminant recomputes both sides' lines.
    const QString lab = w.GraphData(2).Text();
    w.Graph_illSel().SetListIndex(0);
    EXPECT_NE(w.GraphData(2).Text(), lab);
    w.GraphList().SetListIndex(3);
    EXPECT_NEAR(w.GraphSpaceData[1][1], 50, 0.1) << "Y of a 0.5 grey";
}

TEST_F(GraphIntakeTest, CopiesOfTheDataBoxes) {
    tools::Graph& w = graph();
    framework::MenuItem none;
    w.GraphData_ConstructContextualMenu(0, none, 0, 0);
    EXPECT_EQ(none.Count(), 0) << "an empty side offers nothing";
    take(0, 2, Flat(0.5));
    w.GraphList().SetListIndex(4);
    const struct {
        int box;
        const char* item;
    } items[] = {{0, "Copy S1 data: L*a*b*"}, {1, "Copy S1 data: xyY"}, {2, ""}, {4, ""}, {5, ""}};
    for (const auto& i : items) {
        framework::MenuItem base;
        EXPECT_TRUE(w.GraphData_ConstructContextualMenu(i.box, base, 0, 0));
        EXPECT_EQ(base.Count() ? base.children[0].text : QString(), i.item) << i.box;
    }
    w.GraphData_ContextualMenuAction(1, framework::MenuItem());
    // The 0.5 grey under D50: x .345667, y .358487, Y 49.9985.
    EXPECT_EQ(clipboard.Text(), ".3457\t.3585\t50.00");
}

// The colour-data results are reached by keys: Tab visits them row by row
// (S1's, S2's L*a*b* and the difference, then S1's and S2's values in the
// chosen space), a click focuses one, and
// Ctrl+C on a focused one copies what its menu's Copy gives (the values,
// not the text the box shows); a result whose menu offers no copy copies its
// own text.
TEST_F(GraphIntakeTest, TheColourDataResultsAreTabStopsAndCtrlCCopiesAsTheirMenu) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    w.GraphList().SetListIndex(4);  // xyY
    const std::vector<QWidget*> walk = test_support::WalkTab(*w.Self());
    std::vector<int> order;
    for (QWidget* at : walk)
        for (int i = 0; i <= 4; ++i)
            if (at == &w.GraphData(i))
                order.push_back(i);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 4, 1, 3}));

    test_support::Click(w.GraphData(1));
    ASSERT_TRUE(w.GraphData(1).hasFocus()) << "a click focuses a result";
    clipboard.SetText(QStringLiteral("before"));
    test_support::ChordToFocus(*w.Self(), Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    EXPECT_EQ(clipboard.Text(), ".3457\t.3585\t50.00") << "as \"Copy S1 data: xyY\" copies";
    EXPECT_TRUE(w.GraphData(1).hasFocus());

    w.GraphData(0).setFocus(Qt::TabFocusReason);
    test_support::ChordToFocus(*w.Self(), Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    EXPECT_EQ(clipboard.Text(), tools::graph::CopyText(w.GraphSpaceData[0], QStringLiteral("L*a*b*")));
    EXPECT_NE(clipboard.Text(), w.GraphData(0).Text()) << "the menu's values, not the box's text";

    // S2 holds no sample: its menu offers nothing, the key copies the box's text.
    clipboard.SetText(QStringLiteral("before"));
    w.GraphData(2).setFocus(Qt::TabFocusReason);
    test_support::ChordToFocus(*w.Self(), Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    EXPECT_EQ(clipboard.Text(), "before") << "no menu copy";
}

// ---- the measuring road ------------------------------------------------------------------

class GraphMeasureTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        connectI1Pro2();
    }
    // Presses the side's button as the key poll does, the poll running.
    void press(int side) {
        poll().SetRunMode(Timer::Mode::Multiple);
        prompt.shown.clear();
        prompt.modes.clear();
        graph().pressMeasureButton("GraphGetData", side);
    }
    QString last() const { return texts().isEmpty() ? QString() : texts().back(); }
    void pollOffWhileMessagesShow() {
        for (Timer::Mode m : prompt.modes)
            EXPECT_EQ(m, Timer::Mode::Off);
    }
};

TEST_F(GraphMeasureTest, TriggerAndReadCodes) {
    const struct {
        const char* name;
        const char* mode;  // the mode row
        const char* function;
        int code;
        QString message;
    } cases[] = {
        {"trigger 7", "Reflectance", "I1_TriggerMeasurement", 7,
         "Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 7)."},
        {"trigger 21", "Emission", "I1_TriggerMeasurement", 21,
         "Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 21)."},
        {"read 14", "Reflectance", "I1_GetSpectrum", 14,
         "Cannot get spectral data from the instrument (Error code: 14)."},
        {"read 14 flash", "Flash", "I1_GetSpectrum", 14, "A flash was not detected!"},
        {"read 8 flash", "Flash", "I1_GetSpectrum", 8,
         "Cannot get spectral data from the instrument (Error code: 8)."},
        {"not connected", "Ambient", "I1_TriggerMeasurement", 1, "The instrument is probably not connected! Please check."},
    };
    tools::Graph& w = graph();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GV::InstrumentNameInternal = "i1Pro2";
        GV::InstrumentCalRequired = false;
        calibrated();
        selectMode(c.mode);
        queue(Flat(0.5));
        driverHost.events.clear();
        sim.injectError(Sim::kI1Pro64, c.function, c.code);
        const std::array<double, 36> before = w.GraphSpectrum[0];
        press(0);
        const bool lost = c.code == 1;
        EXPECT_EQ(last(), c.message);
        pollOffWhileMessagesShow();
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple) << "the poll gets its mode back";
        EXPECT_EQ(w.GraphText(0).Text(), "Sample #1 (S1)");
        EXPECT_EQ(w.GraphStatus(0).FillColor(), QColor(255, 0, 0));
        EXPECT_EQ(w.GraphSpectrum[0], before);
        sim.device(Sim::kI1Pro64).queue.clear();
        if (lost)
            connectI1Pro2();
    }
}

TEST_F(GraphMeasureTest, AReadingEntersItsSideAndTheCursorComesBack) {
    tools::Graph& w = graph();
    GV::InstrumentCalRequired = false;
    calibrated();
    w.Graph_modeSel().SetListIndex(2);
    queue(Flat(0.25));
    press(1);
    pollOffWhileMessagesShow();
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(w.GraphText(1).Text().startsWith("S2: Reflectance (M")) << w.GraphText(1).Text().toStdString();
    EXPECT_NEAR(w.GraphSpectrum[1][0], 0.25, 1e-6);
    EXPECT_EQ(GV::i1_measureMode, 2);
    EXPECT_EQ(cursor.Current(), platform::CursorShape::Standard);
    EXPECT_EQ(w.lastGraph_side, 1);
}

TEST_F(GraphMeasureTest, FlashTakesTwoPressesWhenACalibrationIsDue) {
    tools::Graph& w = graph();
    w.Graph_modeSel().SetListIndex(3);
    GV::InstrumentCalRequired = true;
    queue(Flat(1.0));
    press(0);
    // The first press calibrates: the flash reading waits for the second.
    ASSERT_FALSE(GV::InstrumentCalRequired) << "the flash calibration did not succeed: " << last().toStdString();
    EXPECT_TRUE(last().startsWith("First close this message box")) << last().toStdString();
    EXPECT_EQ(w.GraphText(0).Text(), "Sample #1 (S1)");
    EXPECT_EQ(w.GraphStatus(0).FillColor(), QColor(255, 0, 0));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    // The second press reads at once, after one beep.
    press(0);
    EXPECT_EQ(w.GraphText(0).Text(), "S1: Flash");
    EXPECT_GE(prompt.beeps(), 2);
}

TEST_F(GraphMeasureTest, RefusalsAndCalibrate) {
    tools::Graph& w = graph();
    // No instrument: only the not-connected dialog; the poll is not touched.
    GV::InstrumentNameInternal.clear();
    poll().SetRunMode(Timer::Mode::Single);
    w.GraphGetData_Action(0);
    w.Calibrate_Action();
    EXPECT_EQ(texts().count("The instrument is probably not connected! Please check."), 2);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Single);

    // A refused set-up names the option and cancels.
    connectI1Pro2();
    sim.injectError(Sim::kI1Pro64, "I1_SetOption", 9, 10);
    const int before = GV::i1_measureMode;
    poll().SetRunMode(Timer::Mode::Multiple);
    prompt.modes.clear();
    w.Calibrate_Action();
    EXPECT_TRUE(last().endsWith("\nCalibration cannot proceed!\nCheck the instrument connection with the 'Info' button."))
        << last().toStdString();
    w.GraphGetData_Action(0);
    EXPECT_TRUE(last().endsWith("\nThe measurement is cancelled!\nCheck the instrument connection with the 'Info' button."))
        << last().toStdString();
    pollOffWhileMessagesShow();
    EXPECT_EQ(GV::i1_measureMode, before);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(GraphMeasureTest, TheI1Pro3NamesItsHeads) {
    sim.attach(Sim::kI1Pro364, SimDevice::i1Pro3Plus());
    GV::PrefInstrument = QStringLiteral("i1Pro 3");
    QString message;
    ASSERT_TRUE(GV::i1Pro3_checkDevice(message)) << message.toStdString();
    tools::Graph& w = graph();
    w.BuildModeSelMenu();
    w.updateFlags(1, true);
    const QString first = "Cannot trigger the i1Pro 3 Plus (Error code: %1).";
    const struct {
        int code;
        const char* why;  // the line under the first ("": none)
    } failures[] = {
        {21, "The STANDARD HEAD is either NOT INSTALLED or NOT LOCKED; please check."},
        {22, "The POLARIZER HEAD is either NOT INSTALLED or NOT LOCKED; please check."},
        {23, "The AMBIENT HEAD is either NOT INSTALLED or NOT LOCKED; please check."},
        {52, "USB communication error: Try to disconnect and reconnect the instrument. Also check the cable, the "
             "connections, or try another port/hub."},
        {53, "USB power problem: Check the cable, the connections, or try another port/hub."},
        {9, ""},
    };
    for (const auto& [code, why] : failures) {
        SCOPED_TRACE(code);
        GV::InstrumentCalRequired = false;
        calibrated(Sim::kI1Pro364);
        sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", code);
        press(0);
        EXPECT_EQ(last(), first.arg(code) + (*why ? "\n" + QString(why) : QString()));
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    }
}

}  // namespace

}  // namespace graph_test
