// The Whiteness window's paper readings through the simulated i1Pro 2,
// i1Pro 3 and DorAve plugin: the set-up per instrument, the M0 and M2 results
// of one trigger, the built-in UV filter's question, calibration and its
// prompts, the failures, and the key poll's mode after every exit.

#include "whiteness_fixture.h"

#include "tests/support/clicks.h"

#include "instruments/dorave_driver.h"
#include "instruments/driver_host.h"
#include "instruments/i1pro_drivers.h"
#include "io/export/export_clock.h"

#include <QFile>

namespace wh_test {

namespace {

using platform::instrument_libs::SimScene;

// Drives the three paper buttons of the window against a simulated device and checks what each
// push leaves behind: the stored spectra and their flags, the prompts, the driver calls and the
// key poll's mode. Slot and button numbers agree: 0 is the paper on black, 1 the paper on white, 2
// the paper under the filter. A test first calls one of the connect helpers, which attaches the
// device and marks it as calibrated. Only then can it set a scene, inject an error or push a
// button, since those act on the attached device.
class WhitenessMeasureTest : public WhitenessTest {
protected:
    void SetUp() override {
        WhitenessTest::SetUp();
        // Multiple differs from the Off that holds while a message shows, so a reading that forgot
        // to restore the mode would be seen.
        poll().SetRunMode(Timer::Mode::Multiple);
    }
    // Serves both the i1Pro 2 and, through its argument, the older i1Pro. A failed ASSERT in here
    // leaves only this helper, not the test that called it.
    void connectPro2(SimDevice d = SimDevice::i1Pro2()) {
        sim.attach(Sim::kI1Pro64, std::move(d));
        GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
        QString message;
        ASSERT_TRUE(GV::i1Pro2_checkDevice(message)) << message.toStdString();
        GV::InstrumentCalRequired = false;
        // Both modes are stamped as calibrated now because the two devices measure in different
        // ones: the i1Pro 2 in DualReflectanceSpot, the i1Pro in ReflectanceSpot. The cleared flag
        // alone would not do, as a calibration can also fall due by the instrument's clock.
        for (const char* m : {"ReflectanceSpot", "DualReflectanceSpot"})
            sim.device(Sim::kI1Pro64).calibrations[m] = {sim.now(), 0};
        wh().updateFlags(0, true);
    }
    void connectPro3() {
        sim.attach(Sim::kI1Pro364, SimDevice::i1Pro3());
        GV::PrefInstrument = "i1Pro 3";
        QString message;
        ASSERT_TRUE(GV::i1Pro3_checkDevice(message)) << message.toStdString();
        GV::InstrumentCalRequired = false;
        sim.device(Sim::kI1Pro364).calibrations["ReflectanceSpot"] = {sim.now(), 0};
        wh().updateFlags(0, true);
    }
    void connectDorAve() {
        sim.attach(Sim::kDorAve, SimDevice::i1ProDorAve());
        GV::PrefInstrument = "i1Pro / i1Pro 2 (non-XRGA)";
        QString message;
        ASSERT_TRUE(GV::i1MBS_checkDevice(GV::PrefInstrument, message)) << message.toStdString();
        GV::InstrumentCalRequired = false;
        sim.device(Sim::kDorAve).calibrations["SingleReflectance"] = {sim.now(), 0};
        wh().updateFlags(0, true);
    }
    // The paper under the instrument: `m0`, and `m2` under the M2 condition.
    void place(const QString& library, const wh::Spectrum& m0, const wh::Spectrum& m2) {
        // The first argument is the scene's plain spectrum, the map the one for each measurement
        // condition. The device must already be attached, and a later call replaces the paper.
        sim.device(library).scene = SimScene::patch(m0, {{"M0", m0}, {"M2", m2}});
    }
    // The reading calls of the last road, without the set-up's.
    QStringList readingCalls(const QString& library) {
        // Everything before the first TriggerMeasurement is dropped, and each later call is cut at
        // its opening bracket. Only a call on ResultIndexKey keeps its last argument, together
        // with the closing bracket, which is why the expected lists hold "I1_SetOption M2)".
        QStringList calls;
        bool on = false;
        for (const QString& c : sim.calls(library)) {
            on = on || c.contains("TriggerMeasurement");
            if (on)
                calls << c.section('(', 0, 0) + (c.contains("ResultIndexKey") ? " " + c.section(", ", -1) : "");
        }
        return calls;
    }
    // A reading passes through single precision, so 0.7 comes back about 1e-8 lower. Sending the
    // expected value through the same rounding lets the tests compare for exact equality.
    static double asRead(double v) { return static_cast<double>(static_cast<float>(v)); }
    // As a member it is built before SetUp runs, and so before any connect helper asks for a
    // device.
    instruments::ScopedScriptedDriverHost driverHost;
};

TEST_F(WhitenessMeasureTest, AnI1Pro2ReadsM0AndM2OfOnePaperOnWhTrigger) {
    connectPro2();
    tools::Whiteness& w = wh();
    ASSERT_EQ(w.Title(), "Whiteness (M0/Ill-A, M2/UV-cut)");
    // Takes the filtered paper from the instrument's own M2 result, so that one push of "Paper on
    // Wh" fills slots 1 and 2.
    w.WhFilterButton(1).SetValue(true);
    // Only the M0 spectrum carries the brightener. The flat M2 one gives the lower brightness that
    // the fluorescence check below relies on.
    const wh::Spectrum m0 = Brightened(0.86, 0.2), m2 = Flat(0.84);
    place(Sim::kI1Pro64, m0, m2);
    sim.clearLog();
    // The key after opening presses "Paper on Wh".
    w.pressMeasureButton("Wh_getData", (w.state("lastWh_button") + 1) % 3);
    EXPECT_EQ(sim.device(Sim::kI1Pro64).option("MeasurementMode"), "DualReflectanceSpot");
    // One trigger serves both results: the first spectrum is read as it stands, then the result
    // index is switched to M2 and the second is fetched without measuring again.
    EXPECT_EQ(readingCalls(Sim::kI1Pro64),
              QStringList({"I1_TriggerMeasurement", "I1_GetSpectrum", "I1_SetOption M2)", "I1_GetSpectrum"}));
    EXPECT_TRUE(texts().isEmpty()) << "no calibration due, no prompt";
    EXPECT_TRUE(w.Measured(1) && w.Measured(2));
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(w.WhSpectrum[1][static_cast<size_t>(i)], asRead(m0[static_cast<size_t>(i)]));
        EXPECT_EQ(w.WhSpectrum[2][static_cast<size_t>(i)], asRead(m2[static_cast<size_t>(i)])) << "M2 unchanged";
    }
    EXPECT_GT(w.Wh_Brightness[0] - w.Wh_Brightness[1], 5.0) << "the brightener's fluorescence";
    EXPECT_FALSE(w.WhData(8).Text().isEmpty());
    // Button 1 was pressed, yet the last button is 2, because the M2 result has already filled the
    // filter's slot. The key then goes to (2 + 1) % 3 = 0.
    EXPECT_EQ(w.lastWh_button, 2) << "next: \"Paper on Bk\"";
    EXPECT_TRUE(w.WhNextFlag(0).Visible());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
    // The key now measures the paper on black, one reading.
    sim.clearLog();
    w.pressMeasureButton("Wh_getData", (w.state("lastWh_button") + 1) % 3);
    // The M2 source is still selected, but it adds a second result only to "Paper on Wh".
    EXPECT_EQ(readingCalls(Sim::kI1Pro64), QStringList({"I1_TriggerMeasurement", "I1_GetSpectrum"}));
    EXPECT_TRUE(w.Measured(0));
    EXPECT_EQ(w.lastWh_button, 0);
}

TEST_F(WhitenessMeasureTest, AFailedM2ReadLeavesTheKeyOnPaperOnBk) {
    connectPro2();
    tools::Whiteness& w = wh();
    w.WhFilterButton(1).SetValue(true);
    place(Sim::kI1Pro64, Flat(0.9), Flat(0.88));
    // An earlier filtered paper, then an M2 read that fails.
    w.Wh_getData(1).Push();
    ASSERT_TRUE(w.Measured(2));
    const auto before = w.WhSpectrum[2];
    place(Sim::kI1Pro64, Flat(0.7), Flat(0.68));
    // The earlier reading ended with this option on M2. It is put back to M0 so that the injected
    // I1_SetOption failure falls on the switch to M2, which the expected message names.
    sim.device(Sim::kI1Pro64).options["ResultIndexKey"] = "M0";
    sim.injectError(Sim::kI1Pro64, "I1_SetOption", 5);
    w.Wh_getData(1).Push();
    EXPECT_EQ(texts().back(), "Cannot set the M2 'Measurement Condition' (Error code: 5).\nThe measurement is cancelled!");
    EXPECT_TRUE(w.Measured(1)) << "slot 1 was stored first";
    EXPECT_NEAR(w.WhSpectrum[1][10], 0.7, 1e-6);
    EXPECT_FALSE(w.Measured(2));
    // Only the flag of slot 2 is dropped; its numbers stay those of the earlier paper at 0.88, not
    // the new 0.68.
    EXPECT_EQ(w.WhSpectrum[2], before);
    // Flag and key agree: "Paper on Bk", never the hidden "Paper w/filter".
    EXPECT_EQ(w.lastWh_button, 2);
    EXPECT_TRUE(w.WhNextFlag(0).Visible());
    // The actions are replaced by recorders, so the key shows which button it chooses without
    // taking a reading. The -1 would remain if it pressed none.
    int pressed = -1;
    for (int i = 0; i < 3; ++i)
        w.Wh_getData(i).Action = [&pressed, i] { pressed = i; };
    w.pressMeasureButton("Wh_getData", (w.state("lastWh_button") + 1) % 3);
    EXPECT_EQ(pressed, 0);
}

TEST_F(WhitenessMeasureTest, TheSetUpFollowsTheInstrument) {
    // An empty condition means that no result index is checked, as for the DorAve plugin.
    struct Case {
        const char* name;
        std::function<void()> connect;
        QString library;
        QString mode;
        QString condition;
    };
    // The i1Pro is expected under M2 because its UV filter is built in, while the i1Pro 3 reads
    // the same paper under M0.
    const Case cases[] = {
        {"i1Pro 3", [this] { connectPro3(); }, Sim::kI1Pro364, "ReflectanceSpot", "M0"},
        {"i1Pro", [this] { connectPro2(SimDevice::i1Pro()); }, Sim::kI1Pro64, "ReflectanceSpot", "M2"},
        {"DorAve", [this] { connectDorAve(); }, Sim::kDorAve, "SingleReflectance", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.connect();
        tools::Whiteness& w = wh();
        sim.device(c.library).scene = SimScene::patch(Flat(0.8));
        w.Wh_getData(0).Push();
        EXPECT_EQ(sim.device(c.library).option("MeasurementMode"), c.mode);
        if (!c.condition.isEmpty()) {
            EXPECT_EQ(sim.device(c.library).option("ResultIndexKey"), c.condition);
        }
        EXPECT_EQ(GV::i1_measureMode, 2);
        EXPECT_TRUE(w.Measured(0));
        EXPECT_NEAR(w.WhSpectrum[0][5], 0.8, 1e-6);
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
        // The window must go before the next instrument is connected, so that each case starts
        // with a fresh one. After this, w no longer refers to a live window, which is why it is
        // fetched inside the loop. The device list and the internal name are cleared too, or the
        // next case would start with the old instrument.
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        GV::RealQuit = false;
        sim.devices(c.library).clear();
        GV::InstrumentNameInternal.clear();
    }
}

TEST_F(WhitenessMeasureTest, TheDorAvePluginFillsOnlyPaperOnWhUnderM2) {
    connectDorAve();
    tools::Whiteness& w = wh();
    // The plugin's instrument offers no choice: the source stays external,
    // and "Paper on Wh" is one reading.
    EXPECT_FALSE(w.WhFilterButton(1).Enabled());
    sim.device(Sim::kDorAve).scene = SimScene::patch(Flat(0.9));
    w.Wh_getData(1).Push();
    EXPECT_TRUE(w.Measured(1));
    // No second result comes with the reading, so the filter's slot stays empty until its own
    // button is pushed.
    EXPECT_FALSE(w.Measured(2));
    // A trigger code 1 is a failure like any other for the plugin.
    sim.injectError(Sim::kDorAve, "I1_TriggerMeasurement", 1);
    w.Wh_getData(2).Push();
    EXPECT_EQ(texts().back(), "Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 1).");
    // With the i1Pro 3, trigger code 1 clears this name and reports a lost connection. Here the
    // name stays and the message carries the code.
    EXPECT_FALSE(GV::InstrumentNameInternal.isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(WhitenessMeasureTest, TheBuiltInUvFilterAsksBeforePaperOnWh) {
    connectPro2(SimDevice::i1Pro());
    // The question hangs on this setting, which the device check has filled in. Without it the
    // test would fail later for a less obvious reason.
    ASSERT_EQ(GV::Instrument_UVfilter, "1");
    tools::Whiteness& w = wh();
    sim.device(Sim::kI1Pro64).scene = SimScene::patch(Flat(0.9));
    // One answer is queued, for the first push only. The second push gets the scripted prompt's
    // default, which has to let the measurement go on.
    prompt.answer(framework::PromptButton::Cancel);
    w.Wh_getData(1).Push();
    // Stops the test before the two entries below are indexed.
    ASSERT_EQ(prompt.shown.size() >= 2, true);
    EXPECT_EQ(prompt.shown[0].kind, framework::ScriptedPrompt::Shown::BeepSound) << "the beep first";
    const framework::CautionDialog& d = prompt.shown[1].dialog;
    EXPECT_EQ(d.message, "This instrument has a built-in UV filter and cannot be used to measure fluorescence! Do "
                         "you want to continue?");
    EXPECT_EQ(d.explanation, "This measurement is essentially identical to measuring the white paper with an "
                             "external UV filter ('Paper w/filter' button).");
    EXPECT_EQ(d.actionCaption, "Continue");
    EXPECT_EQ(d.cancelCaption, "Cancel");
    EXPECT_FALSE(w.Measured(1));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    // Continue measures; the other papers never ask.
    w.Wh_getData(1).Push();
    EXPECT_TRUE(w.Measured(1));
    // The search for cautions starts here, so that the two already shown for "Paper on Wh" are not
    // counted.
    const size_t asked = prompt.shown.size();
    w.Wh_getData(0).Push();
    w.Wh_getData(2).Push();
    for (size_t i = asked; i < prompt.shown.size(); ++i)
        EXPECT_NE(prompt.shown[i].kind, framework::ScriptedPrompt::Shown::Caution);
}

TEST_F(WhitenessMeasureTest, ADueCalibrationRunsFirstAndThePlacementPromptFollows) {
    connectPro3();
    tools::Whiteness& w = wh();
    // In button order, so that prompts[i] belongs to Wh_getData(i).
    const char* prompts[] = {
        "Now place the instrument on the PAPER over the BLACK background and click OK when ready.",
        "Now place the instrument on the PAPER over the WHITE background and click OK when ready.",
        "Now place the instrument on the FILTER over the PAPER (white background) and click OK when ready."};
    for (int i = 0; i < 3; ++i) {
        // Raised anew for each button, since the successful calibration of the round before has
        // cleared it.
        GV::InstrumentCalRequired = true;
        prompt.shown.clear();
        w.Wh_getData(i).Push();
        // The placement prompt has to be the last text: the calibration's own messages come before
        // it, and the instrument must be moved to the paper afterwards.
        EXPECT_EQ(texts().back(), prompts[i]);
        EXPECT_TRUE(texts().join("\n").contains("REFLECTANCE calibration successful!"));
        EXPECT_FALSE(GV::InstrumentCalRequired);
        EXPECT_TRUE(w.Measured(i));
    }
    // Not due: no prompt at all.
    prompt.shown.clear();
    w.Wh_getData(0).Push();
    EXPECT_TRUE(texts().isEmpty());
    // Due by the instrument's clock.
    sim.advanceClock(43201);
    w.Wh_getData(0).Push();
    EXPECT_EQ(texts().back(), prompts[0]);
}

TEST_F(WhitenessMeasureTest, EveryEndingRestoresThePoll) {
    // An empty message means that the text is checked by name further down or, for the
    // calibration, only that something was shown. The lost flag tells whether the ending must
    // forget the instrument.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
        bool lost;
    };
    const Case cases[] = {
        {"trigger 7", [this] { sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", 7); },
         "Cannot initiate the i1Pro 3 measurement (Error code: 7).", false},
        {"trigger 1", [this] { sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", 1); },
         "The instrument is probably not connected! Please check.", true},
        {"read", [this] { sim.injectError(Sim::kI1Pro364, "I1PRO3_GetSpectrum", 9); },
         "Cannot get spectral data from the instrument (Error code: 9).", false},
        {"not a number", [this] { sim.device(Sim::kI1Pro364).scene = SimScene::nan(); },
         "The instrument's reading is not valid (not a number, negative or out of range).\nThe measurement is "
         "cancelled!",
         false},
        {"set-up", [this] { sim.injectError(Sim::kI1Pro364, "I1PRO3_GetOption", 4, 1); }, "", false},
        {"calibration", [this] {
             // Without the flag no calibration would be due, and the injected I1PRO3_Calibrate
             // error would never be met.
             GV::InstrumentCalRequired = true;
             sim.injectError(Sim::kI1Pro364, "I1PRO3_Calibrate", 13);
         },
         "", false},
        // Last: the function stays removed.
        {"no function", [this] { sim.removeFunction(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement"); }, "", false},
    };
    connectPro3();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        GV::RealQuit = false;
        // The lost-connection case clears this name, so it is set by hand for each case instead of
        // repeating the device check.
        GV::InstrumentNameInternal = "i1Pro3(SA)";
        sim.device(Sim::kI1Pro364).scene = SimScene::patch(Flat(0.6));
        tools::Whiteness& w = wh();
        w.updateFlags(0, true);
        // Slot 1 is given 0.9 while the scene holds 0.6, so a failed reading that overwrote the
        // old one would show.
        measured(1, Flat(0.9));
        const auto before = w.WhSpectrum[1];
        poll().SetRunMode(Timer::Mode::Multiple);
        c.arrange();
        prompt.shown.clear();
        // Keeps only the poll modes noted during the push that follows.
        prompt.modes.clear();
        w.Wh_getData(1).Push();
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
            EXPECT_EQ(m, Timer::Mode::Off) << "the poll is held while a message shows";
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple) << "the mode it had";
        EXPECT_EQ(GV::InstrumentNameInternal.isEmpty(), c.lost);
        EXPECT_EQ(w.WhSpectrum[1], before) << "the old reading kept";
        // Set-up and calibration fail before the trigger, so the seeded slot still counts as
        // measured. In the other cases the flag has dropped, although the spectrum itself is kept.
        const bool reached = QString(c.name) != "set-up" && QString(c.name) != "calibration";
        EXPECT_EQ(w.Measured(1), !reached) << "the light turns red at the trigger";
        EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
    }
    // Without an instrument: only the not-connected dialog; the poll untouched.
    GV::InstrumentNameInternal.clear();
    // Single instead of the usual Multiple, so that a poll forced back to a fixed mode would be
    // noticed.
    poll().SetRunMode(Timer::Mode::Single);
    prompt.shown.clear();
    wh().Wh_getData(1).Push();
    EXPECT_EQ(texts(), QStringList({"The instrument is probably not connected! Please check."}));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Single);
    // Another instrument family measures nothing.
    GV::InstrumentNameInternal = "i1Pro3(SA)";
    // The internal name is set, so the not-connected message does not apply; the preference alone
    // makes the push do nothing, without a word.
    GV::PrefInstrument = "i1Display Pro";
    prompt.shown.clear();
    wh().Wh_getData(1).Push();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Single);
}

// The readings taken the wrong way round: "Paper on Bk" over the white
// backing after "Paper on Wh" over the black one reads brighter, and an
// opacity above 100 % is told as out of range in the window and the report
// (the figure kept, as the whiteness ranges keep theirs), until a reading
// that can be takes its place.
TEST_F(WhitenessMeasureTest, AnOpacityAboveAHundredIsToldOutOfRange) {
    connectPro2();
    tools::Whiteness& w = wh();
    // The clock is shared by the whole program, so the fixed time set here has to be undone at the
    // end of the test.
    io::ExportClock() = [] { return QDateTime(QDate(2026, 3, 5), QTime(14, 3, 9)); };
    // M0 and M2 get the same flat spectrum, so the ratio of two readings is simply the ratio of
    // their reflectances.
    const auto take = [&](int button, double reflectance) {
        place(Sim::kI1Pro64, Flat(reflectance), Flat(reflectance));
        test_support::Click(w.Wh_getData(button));
        ASSERT_TRUE(w.Measured(button));
    };
    const auto report = [&] {
        // Each export uses up one queued file name, so every call has to supply its own.
        files.answers.push_back(dir.filePath("report.txt"));
        w.Export().Push();
        // The report is written through the save queue; reading the file before the queue is
        // finished could find it absent or incomplete.
        framework::SaveQueue::FinishAll();
        QFile f(dir.filePath("report.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("(missing)");
    };
    take(1, 0.80);  // "Paper on Wh", over the black backing
    take(0, 0.84);  // "Paper on Bk", over the white one
    // The second reading over the first: 0.84 / 0.80 = 1.05. The figure is shown as it is, not
    // capped at 100 %.
    EXPECT_EQ(w.WhData(7).Text(), "105.0%");
    EXPECT_EQ(w.WhMsgText(2).Text(), "Opacity Out-of-Range");
    EXPECT_EQ(w.WhMsgText(2).TextColor(), kRed);
    EXPECT_TRUE(report().contains("# \tOpacity (Yblack/Ywhite): \t105.0%\tOpacity Out-of-Range\r\n"));

    // Taken again the right way: the note goes.
    take(0, 0.72);
    // Only button 0 was taken again; slot 1 still holds 0.80, so 0.72 / 0.80 gives 90 %.
    EXPECT_EQ(w.WhData(7).Text(), "90.0%");
    EXPECT_EQ(w.WhMsgText(2).Text(), "");
    // The line end directly after the figure proves that no note follows it in the report.
    EXPECT_TRUE(report().contains("# \tOpacity (Yblack/Ywhite): \t90.0%\r\n"));
    // A clear puts the requirement back, in black.
    take(0, 0.84);
    // The 0.84 just taken has brought the red note back, so the clear has both a text and a colour
    // to replace.
    w.Wh_ClearInput(0);
    EXPECT_EQ(w.WhMsgText(2).Text(), "(Req.: Paper on Wh, on Bk)");
    EXPECT_EQ(w.WhMsgText(2).TextColor(), QColor(0, 0, 0));
    // Puts the running clock back for the tests that follow in the same process.
    io::ExportClock() = [] { return QDateTime::currentDateTime(); };
}

}  // namespace

}  // namespace wh_test

namespace wh_test {
namespace {

// A reading, by the instrument's key or by its button, leaves the focus
// where the user put it: on every control that takes it, for the three
// paper readings in turn (the M2 source fills two slots at once).
TEST_F(WhitenessMeasureTest, AReadingLeavesTheFocusWhereItWas) {
    connectPro2();
    tools::Whiteness& w = wh();
    w.WhFilterButton(1).SetValue(true);
    place(Sim::kI1Pro64, Flat(0.86), Flat(0.84));
    w.Self()->show();
    // A widget can hold the application's focus only in the active window; without this the loop
    // would skip every control.
    QApplication::setActiveWindow(w.Self());
    int tried = 0;
    for (int round = 0; round < 3; ++round)
        for (framework::ControlBase* c : w.Controls()) {
            QWidget* x = c->Widget();
            if (!x || !x->isVisible() || !x->isEnabled() || x->focusPolicy() == Qt::NoFocus)
                continue;
            x->setFocus(Qt::MouseFocusReason);
            // A control may pass the focus on or refuse it; such a one cannot show whether a
            // reading moves it.
            if (QApplication::focusWidget() != x)
                continue;
            // The key never lands on button 2 here: from 0 it presses 1, which fills two slots and
            // leaves 2, and from 2 it presses 0.
            w.pressMeasureButton("Wh_getData", (w.lastWh_button + 1) % 3);
            // Lets queued focus changes happen before the check, so that a late one is caught as
            // well.
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), x) << c->Name().toStdString();
            ++tried;
        }
    // Guards against a loop that skipped nearly everything and so passed without testing.
    EXPECT_GT(tried, 15);
    // Slot 2 is filled by the M2 half of "Paper on Wh", not by a button of its own.
    EXPECT_TRUE(w.Measured(0) && w.Measured(1) && w.Measured(2));
}

}  // namespace
}  // namespace wh_test
