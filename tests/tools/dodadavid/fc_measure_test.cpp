// The DodaDavid window's readings through the simulated i1Pro 3 and i1Pro 2:
// the road's order of calls, its endings, the calibration when due, the key
// poll and the cursor after every exit.

#include "fc_fixture.h"

#include "colour/text_format.h"
#include "instruments/driver_host.h"
#include "instruments/i1pro_drivers.h"

namespace fc_test {

namespace {

using platform::instrument_libs::SimReading;
using platform::instrument_libs::SimScene;

const QColor kRed(0xFF, 0, 0), kGreen(0, 0xFF, 0);

class FcMeasureTest : public FcTest {
protected:
    void SetUp() override {
        FcTest::SetUp();
        sim.attach(Sim::kI1Pro364, SimDevice::i1Pro3());
        GV::PrefInstrument = "i1Pro 3";
        QString message;
        ASSERT_TRUE(GV::i1Pro3_checkDevice(message)) << message.toStdString();
        ASSERT_EQ(GV::InstrumentNameInternal, "i1Pro3(SA)");
        GV::InstrumentCalRequired = false;
        device().calibrations["ReflectanceSpot"] = {sim.now(), 0};
        fc().updateFlags(1, true);
        ASSERT_EQ(fc().Title(), "DodaDavid");
    }
    SimDevice& device() { return sim.device(Sim::kI1Pro364); }
    // The small fluorescent check as the instrument sees it.
    void placeOn(int sample, double height) {
        const fc::Spectrum m2 = CqsSample(sample);
        device().scene = SimScene::patch(m2, {{"M0", WithBlueBump(m2, height)},
                                              {"M1", WithBlueBump(m2, height / 2)},
                                              {"M2", m2}});
    }
    // The reading calls of the last road, without the set-up's.
    QStringList readingCalls() {
        QStringList calls;
        bool on = false;
        for (const QString& c : sim.calls(Sim::kI1Pro364)) {
            on = on || c.startsWith("I1PRO3_TriggerMeasurement");
            if (on)
                calls << c.section('(', 0, 0) + (c.contains("ResultIndexKey") ? " " + c.section(", ", -1) : "");
        }
        return calls;
    }
    instruments::ScopedScriptedDriverHost driverHost;
};

TEST_F(FcMeasureTest, OneTriggerReadsM0M1AndM2AndTheKeyTakesTheSidesInTurn) {
    tools::FC& w = fc();
    poll().SetRunMode(Timer::Mode::Multiple);
    placeOn(3, 0.3);
    sim.clearLog();
    w.pressMeasureButton("FC_getData", w.state("lastFC_side") == 0 ? 1 : 0);
    EXPECT_EQ(readingCalls(), QStringList({"I1PRO3_TriggerMeasurement", "I1PRO3_GetSpectrum",
                                           "I1PRO3_SetOption M1)", "I1PRO3_GetSpectrum", "I1PRO3_SetOption M2)",
                                           "I1PRO3_GetSpectrum"}));
    EXPECT_EQ(device().option("MeasurementMode"), "ReflectanceSpot");
    EXPECT_TRUE(texts().isEmpty()) << "no calibration due, no prompt";
    EXPECT_EQ(w.FC_status(0).FillColor(), kGreen);
    EXPECT_FALSE(w.FC_data(0).Text().isEmpty());
    // Each condition's own spectrum, as the instrument's single values give it.
    const fc::Spectrum m2 = CqsSample(3);
    const fc::Spectrum m0 = WithBlueBump(m2, 0.3), m1 = WithBlueBump(m2, 0.15);
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(w.FC_spectrum[0][static_cast<size_t>(i)], static_cast<double>(static_cast<float>(m0[static_cast<size_t>(i)])));
        EXPECT_EQ(w.FC_spectrum[1][static_cast<size_t>(i)], static_cast<double>(static_cast<float>(m1[static_cast<size_t>(i)])));
        EXPECT_EQ(w.FC_spectrum[2][static_cast<size_t>(i)], static_cast<double>(static_cast<float>(m2[static_cast<size_t>(i)])));
    }
    EXPECT_GT(w.FC_FIvalue[0], w.FC_FIvalue[1]) << "more fluorescence under M0 than under M1";
    EXPECT_GT(w.FC_FIvalue[1], 0.5);
    EXPECT_EQ(w.lastFC_side, 0);
    EXPECT_TRUE(w.nextFC_flag(1).Visible());
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(GV::i1_measureMode, 2);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
    EXPECT_EQ(device().option("ResultIndexKey"), "M2");

    // The key again: the sample, a weaker bump; the set-up puts M0 back first.
    placeOn(3, 0.1);
    w.pressMeasureButton("FC_getData", w.state("lastFC_side") == 0 ? 1 : 0);
    EXPECT_EQ(w.FC_status(1).FillColor(), kGreen);
    EXPECT_EQ(w.lastFC_side, 1);
    EXPECT_LT(w.FC_FIvalue[2], w.FC_FIvalue[0]);
    // VS3 with bumps of 0.3 and 0.1 under illuminant A: 19.81 apart (as in the window's own test).
    EXPECT_NEAR(w.FMI_value[0], 19.81, 0.01);
    EXPECT_EQ(w.FC_FMIdata(0).Text(), "19.81");
    // Locked flags: the key keeps measuring the reference.
    w.flagsLocked = true;
    for (int i = 0; i < 2; ++i)
        w.pressMeasureButton("FC_getData", w.state("lastFC_side") == 0 ? 1 : 0);
    EXPECT_EQ(w.lastFC_side, 1);
    EXPECT_EQ(prompt.beeps(), 4);
}

// The sample measured while no reference is: the sample's column shows its
// four colours and both its indices, the reference's labels keep "FI:" and
// its areas stay empty, and both FMI areas stay empty until the reference
// is measured too.
TEST_F(FcMeasureTest, TheSampleAloneShowsItsIndicesAndNoMetamerismIndex) {
    tools::FC& w = fc();
    w.FC_DeltaSel().SetListIndex(0);  // CIELAB
    poll().SetRunMode(Timer::Mode::Multiple);
    placeOn(3, 0.3);
    w.FC_getData(1).Push();
    ASSERT_EQ(w.FC_status(1).FillColor(), kGreen);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(w.FC_status(0).FillColor(), kRed);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(w.FC_data(r).Text(), "") << "reference row " << r;
        EXPECT_FALSE(w.FC_data(4 + r).Text().isEmpty()) << "sample row " << r;
    }
    // The same check as the window's own test, read through the instrument.
    EXPECT_EQ(w.FC_FItext(2).Text(), "FI: 33.93");
    EXPECT_EQ(w.FC_FItext(3).Text(), "FI: 22.33");
    EXPECT_EQ(w.FC_FItext(0).Text(), "FI:");
    EXPECT_EQ(w.FC_FItext(1).Text(), "FI:");
    EXPECT_EQ(w.FC_FIvalue[0], 0.0);
    EXPECT_EQ(w.FC_FIvalue[1], 0.0);
    EXPECT_EQ(w.FC_FMIdata(0).Text(), "");
    EXPECT_EQ(w.FC_FMIdata(1).Text(), "");
    // The reference measured after it: the indices of both and the FMIs.
    placeOn(3, 0.1);
    w.FC_getData(0).Push();
    EXPECT_EQ(w.FC_FItext(0).Text(), "FI: 14.12");
    EXPECT_EQ(w.FC_FItext(2).Text(), "FI: 33.93");
    EXPECT_EQ(w.FC_FMIdata(0).Text(), "19.81");
    EXPECT_EQ(w.FC_FMIdata(1).Text(), "13.61");
}

// A reference and a sample that differ under every condition (another paper
// under M2, other brighteners under M0 and M1), each read by its measure
// button: both FMIs are the distance of the sample-minus-reference
// difference under the condition with ultraviolet from the one under M2 of
// the same illuminant, computed here from each side's own four colours.
TEST_F(FcMeasureTest, BothFmisPairTheRowsOfTheirOwnConditionAndIlluminant) {
    tools::FC& w = fc();
    poll().SetRunMode(Timer::Mode::Multiple);
    struct Side {
        fc::Spectrum m0, m1, m2;
    };
    const fc::Spectrum paper = CqsSample(3), other = CqsSample(9);
    const Side sides[] = {{WithBlueBump(paper, 0.3), WithBlueBump(paper, 0.12), paper},
                          {WithBlueBump(other, 0.08), WithBlueBump(other, 0.2), other}};
    std::array<std::array<fc::RowColour, 4>, 2> rows{};
    for (int s = 0; s < 2; ++s) {
        const Side& side = sides[s];
        device().scene = SimScene::patch(side.m2, {{"M0", side.m0}, {"M1", side.m1}, {"M2", side.m2}});
        w.FC_getData(s).Push();
        ASSERT_EQ(w.FC_status(s).FillColor(), kGreen) << "side " << s;
        // The side's colours from the spectra the instrument gave.
        rows[static_cast<size_t>(s)] =
            fc::EvaluateSide({w.FC_spectrum[static_cast<size_t>(3 * s)], w.FC_spectrum[static_cast<size_t>(3 * s + 1)],
                              w.FC_spectrum[static_cast<size_t>(3 * s + 2)]},
                             w.Observer());
    }
    // Colour rows of a side: 0 M0 under A, 1 M1 under D50, 2 M2 under A, 3 M2 under D50.
    const auto fmi = [&](size_t test, size_t m2) {
        double sum = 0;
        for (size_t k = 0; k < 3; ++k) {
            const double withUv = rows[1][test].Lab[k] - rows[0][test].Lab[k];
            const double underM2 = rows[1][m2].Lab[k] - rows[0][m2].Lab[k];
            sum += (withUv - underM2) * (withUv - underM2);
        }
        return std::sqrt(sum);
    };
    const double underA = fmi(0, 2), underD50 = fmi(1, 3);
    // The pair differs in every row, so that a row taken for another shows.
    for (size_t n = 0; n < 4; ++n)
        EXPECT_GT(std::abs(rows[1][n].Lab[0] - rows[0][n].Lab[0]) + std::abs(rows[1][n].Lab[2] - rows[0][n].Lab[2]),
                  1.0)
            << "row " << n;
    EXPECT_GT(std::abs(underA - underD50), 1.0);
    EXPECT_NEAR(w.FMI_value[0], underA, 1e-9);
    EXPECT_NEAR(w.FMI_value[1], underD50, 1e-9);
    EXPECT_EQ(w.FC_FMIdata(0).Text().toStdString(), text::Format(underA, u"#.00").toStdString());
    EXPECT_EQ(w.FC_FMIdata(1).Text().toStdString(), text::Format(underD50, u"#.00").toStdString());
}

TEST_F(FcMeasureTest, EveryEndingRestoresThePollAndFilesOnlyACompleteReading) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
        Timer::Mode pollAfter;  // from Multiple
        bool filed;
    };
    const QString lost = "The instrument is probably not connected! Please check.";
    const Case cases[] = {
        {"trigger 7", [this] { sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", 7); },
         "Cannot initiate the i1Pro 3 measurement (Error code: 7).", Timer::Mode::Multiple, false},
        {"trigger 1", [this] { sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", 1); }, lost,
         Timer::Mode::Off, false},
        {"M0 read", [this] { sim.injectError(Sim::kI1Pro364, "I1PRO3_GetSpectrum", 9); },
         "Cannot get M0 spectral data from the instrument (Error code: 9).", Timer::Mode::Multiple, false},
        {"M1 condition",
         [this] {
             // The set-up finds every option as it wants it, so the first
             // option call is the reading's.
             device().options["ResultIndexKey"] = "M0";
             sim.injectError(Sim::kI1Pro364, "I1PRO3_SetOption", 5);
         },
         "Cannot set the M1 'Measurement Condition' (Error code: 5).\nThe measurement is cancelled!",
         Timer::Mode::Multiple, false},
        {"not a number", [this] { device().scene = SimScene::nan(); },
         "The M0 spectral data from the instrument are not valid numbers.\nThe measurement is cancelled!",
         Timer::Mode::Multiple, false},
        {"M2 not a number",
         [this] {
             fc::Spectrum bad = Flat(0.5);
             bad[20] = std::nan("");
             device().scene = SimScene::patch(Flat(0.5), {{"M2", bad}});
         },
         "The M2 spectral data from the instrument are not valid numbers.\nThe measurement is cancelled!",
         Timer::Mode::Multiple, false},
        {"USB power", [this] { sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", 53); },
         "Cannot initiate the i1Pro 3 measurement (Error code: 53).", Timer::Mode::Multiple, false},
        {"set-up", [this] { sim.injectError(Sim::kI1Pro364, "I1PRO3_GetOption", 4, 1); }, "",
         Timer::Mode::Multiple, false},
        // Last: the function stays removed.
        {"no function", [this] { sim.removeFunction(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement"); }, "",
         Timer::Mode::Multiple, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        GV::RealQuit = false;
        GV::InstrumentNameInternal = "i1Pro3(SA)";
        device().scene = SimScene::whiteTile();
        tools::FC& w = fc();
        // An earlier good reading of the reference.
        fluorescent(0);
        const auto spectra = w.FC_spectrum;
        const QString m0 = w.FC_data(0).Text();
        poll().SetRunMode(Timer::Mode::Multiple);
        c.arrange();
        prompt.shown.clear();
        prompt.modes.clear();
        w.FC_getData(0).Push();
        ASSERT_FALSE(texts().isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(texts().back(), c.message);
        }
        if (QString(c.name) == "no function") {
            EXPECT_TRUE(texts().back().contains("I1PRO3_TriggerMeasurement")) << texts().back().toStdString();
        }
        if (QString(c.name) == "set-up") {
            EXPECT_TRUE(texts().back().endsWith(
                "\nThe measurement is cancelled!\nCheck the instrument connection with the 'Info' button."));
        }
        for (Timer::Mode m : prompt.modes)
            EXPECT_EQ(m, Timer::Mode::Off) << "the poll rests while a message shows";
        EXPECT_EQ(poll().RunMode(), c.pollAfter);
        EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
        EXPECT_EQ(w.FC_spectrum, spectra);
        EXPECT_EQ(w.FC_data(0).Text(), m0);
        EXPECT_EQ(w.FC_status(0).FillColor(), QString(c.name) == "set-up" ? kGreen : kRed);
        EXPECT_EQ(prompt.beeps(), QString(c.name) == "trigger 1" ? 1 : 0) << "the not-connected dialog beeps";
    }
}

TEST_F(FcMeasureTest, ADueCalibrationComesFirstThenThePlacingPrompt) {
    tools::FC& w = fc();
    GV::InstrumentCalRequired = true;
    poll().SetRunMode(Timer::Mode::Off);
    sim.clearLog();
    w.FC_getData(1).Push();
    const QStringList t = texts();
    ASSERT_GE(t.size(), 2);
    EXPECT_TRUE(t.front().startsWith("REFLECTANCE CALIBRATION")) << t.front().toStdString();
    EXPECT_EQ(t.back(), "Now place the instrument on the SAMPLE and click OK when ready.");
    EXPECT_LT(t.indexOf("REFLECTANCE calibration successful!"), t.size() - 1);
    const QString calls = sim.calls(Sim::kI1Pro364).join(' ');
    EXPECT_LT(calls.indexOf("I1PRO3_Calibrate"), calls.indexOf("I1PRO3_TriggerMeasurement"));
    EXPECT_FALSE(GV::InstrumentCalRequired);
    EXPECT_EQ(w.FC_status(1).FillColor(), kGreen);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off) << "the mode it had";

    // Calibrate calibrates whatever the state says; the poll rests meanwhile.
    poll().SetRunMode(Timer::Mode::Multiple);
    sim.clearLog();
    prompt.modes.clear();
    w.Calibrate().Push();
    EXPECT_TRUE(sim.calls(Sim::kI1Pro364).join(' ').contains("I1PRO3_Calibrate"));
    for (Timer::Mode m : prompt.modes)
        EXPECT_EQ(m, Timer::Mode::Off);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_FALSE(GV::InstrumentCalRequired);
}

TEST_F(FcMeasureTest, WithoutAnInstrumentOrWithAnotherFamilyNothingIsMeasured) {
    tools::FC& w = fc();
    poll().SetRunMode(Timer::Mode::Multiple);
    GV::PrefInstrument = "Spyder5";
    sim.clearLog();
    w.FC_getData(0).Push();
    w.Calibrate().Push();
    EXPECT_TRUE(sim.calls(Sim::kI1Pro364).isEmpty());
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(w.FC_status(0).FillColor(), kRed);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);

    GV::PrefInstrument = "i1Pro 3";
    GV::InstrumentNameInternal.clear();
    poll().SetRunMode(Timer::Mode::Single);
    w.FC_getData(0).Action();
    w.Calibrate().Action();
    ASSERT_EQ(texts().size(), 2);
    EXPECT_EQ(prompt.shown.back().dialog.message, "The instrument is probably not connected! Please check.");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Single) << "left alone";
}

TEST_F(FcMeasureTest, AnI1Pro2MeasuresDualReflectance) {
    sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
    QString message;
    ASSERT_TRUE(GV::i1Pro2_checkDevice(message)) << message.toStdString();
    GV::InstrumentCalRequired = false;
    sim.device(Sim::kI1Pro64).calibrations["DualReflectanceSpot"] = {sim.now(), 0};
    tools::FC& w = fc();
    w.updateFlags(1, false);
    ASSERT_EQ(w.Title(), "DodaDavid");
    sim.clearLog();
    sim.injectError(Sim::kI1Pro64, "I1_TriggerMeasurement", 7);
    w.FC_getData(0).Push();
    EXPECT_EQ(texts().back(), "Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 7).");
    w.FC_getData(0).Push();
    EXPECT_TRUE(sim.calls(Sim::kI1Pro64).join(' ').contains("DualReflectanceSpot"));
    EXPECT_EQ(w.FC_status(0).FillColor(), kGreen);
}

}  // namespace

}  // namespace fc_test
