// The input roads of the colour-rendering window with a simulated i1Pro 2:
// the ambient measurement's failures in and out of tune mode, calibration,
// the tune dialog, the instrument groups, and file drops.

#include "cri_fixture.h"

#include "instruments/driver_host.h"
#include "instruments/i1pro_drivers.h"
#include "framework/file_drop.h"
#include "tools/cri/cri_tune_set.h"
#include "tests/support/key_text.h"

#include <QDir>
#include <QKeyEvent>
#include <QFile>

namespace cri_test {

namespace {

using platform::instrument_libs::SimDevice;
using platform::instrument_libs::SimReading;
using Sim = platform::instrument_libs::SimulatedInstruments;

class CriInputTest : public CriTest {
protected:
    void SetUp() override {
        CriTest::SetUp();
        sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
        GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
        QString message;
        ASSERT_TRUE(GV::i1Pro2_checkDevice(message)) << message.toStdString();
        ASSERT_EQ(GV::InstrumentNameInternal, "i1Pro2");
        cri().updateFlags();
    }
    void queue(double level) {
        SimReading r;
        r.spectrum.fill(level);
        sim.device(Sim::kI1Pro64).queue.push_back(r);
    }
    // A tune run as the tune dialog leaves it.
    void runTune() {
        tools::CRI& w = cri();
        w.CRI_TuneButton().SetCaption("Stop tuning");
        w.CRI_TuneTimer().SetRunMode(Timer::Mode::Multiple);
        w.CRI_getData().SetVisible(false);
        w.CRI_loadData().SetEnabled(false);
        w.Calibrate().SetEnabled(false);
        poll().SetRunMode(Timer::Mode::Off);
    }
    instruments::ScopedScriptedDriverHost driverHost;
};

// An i1Pro 3 ambient trigger that fails is told by its code: 23 is the
// ambient head, every other code the family's failed trigger.
TEST_F(CriInputTest, AFailedI1Pro3AmbientTriggerIsToldByItsCode) {
    sim.attach(Sim::kI1Pro364, SimDevice::i1Pro3());
    GV::PrefInstrument = "i1Pro 3";
    QString message;
    ASSERT_TRUE(GV::i1Pro3_checkDevice(message)) << message.toStdString();
    SimDevice& d = sim.device(Sim::kI1Pro364);
    d.head = "Ambient";
    d.calibrations["AmbientLightSpot"] = {sim.now(), 0};
    GV::InstrumentCalRequired = false;
    tools::CRI& w = cri();
    w.updateFlags();
    const std::pair<int64_t, QString> cases[] = {
        {23, "The AMBIENT HEAD is either NOT INSTALLED or NOT LOCKED; please fix before redoing the measurement "
             "(Error code: 23)."},
        {21, "Cannot initiate the i1Pro 3 measurement (Error code: 21)."},
        {22, "Cannot initiate the i1Pro 3 measurement (Error code: 22)."},
        {52, "Cannot initiate the i1Pro 3 measurement (Error code: 52)."},
        {53, "Cannot initiate the i1Pro 3 measurement (Error code: 53)."},
        {7, "Cannot initiate the i1Pro 3 measurement (Error code: 7)."},
    };
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", code);
        prompt.shown.clear();
        w.pressMeasureButton("CRI_getData", -1);
        ASSERT_FALSE(prompt.texts().isEmpty());
        EXPECT_EQ(prompt.texts().back(), text);
        EXPECT_EQ(w.SAMPLES_Number, 0);
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    }
}

TEST_F(CriInputTest, AmbientRoadEndsByItsFailureAndTheTuneMode) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;  // the last message; empty: none of the road's own
        int rows;
    };
    const QString setupEnd = QStringLiteral("The measurement is cancelled!\nCheck the instrument connection with the 'Info' button.");
    const Case cases[] = {
        {"success", [this] { queue(1.0); }, "", 1},
        {"refused", [this] { queue(0.0001); },
         "The Illuminance is less than 1 lux. Please redo this measurement.", 0},
        {"trigger error", [this] { sim.injectError(Sim::kI1Pro64, "I1_TriggerMeasurement", 7); },
         "Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 7).", 0},
        {"read error", [this] {
             queue(1.0);
             sim.injectError(Sim::kI1Pro64, "I1_GetSpectrum", 9);
         },
         "Cannot get spectral data from the instrument (Error code: 9).", 0},
        {"not connected", [this] { sim.injectError(Sim::kI1Pro64, "I1_TriggerMeasurement", 1); },
         "The instrument is probably not connected! Please check.", 0},
        {"no instrument", [] { GV::InstrumentNameInternal.clear(); },
         "The instrument is probably not connected! Please check.", 0},
    };
    for (bool tune : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (tune ? " in tune mode" : ""));
            // A fresh window each time, calibrated already.
            GV::RealQuit = true;
            framework::InstanceTable::DestroyAll();
            GV::RealQuit = false;
            GV::InstrumentNameInternal = "i1Pro2";
            GV::InstrumentCalRequired = false;
            poll().SetRunMode(Timer::Mode::Multiple);
            tools::CRI& w = cri();
            if (tune)
                runTune();
            c.arrange();
            prompt.shown.clear();
            prompt.modes.clear();
            // Pressed by the tune timer or by the key poll, the same road.
            if (tune)
                w.CRI_TuneTimer().Fire();
            else
                w.pressMeasureButton("CRI_getData", -1);

            const bool lost = QString(c.name) == "not connected" || QString(c.name) == "no instrument";
            const bool goesOn = QString(c.name) == "success" || QString(c.name) == "refused";
            QString last = prompt.texts().isEmpty() ? QString() : prompt.texts().back();
            if (!c.message.isEmpty()) {
                QString expected = c.message;
                if (tune && !goesOn && !lost)
                    expected += "\nThe 'Tune' mode will be stopped.";
                EXPECT_EQ(last, expected);
            } else {
                EXPECT_TRUE(last.isEmpty() || last.contains("position")) << last.toStdString();
            }
            // The poll is off while every message shows.
            for (Timer::Mode m : prompt.modes)
                EXPECT_EQ(m, Timer::Mode::Off);
            // Timers and caption afterwards.
            const Timer::Mode pollAfter =
                lost ? Timer::Mode::Off : (tune && goesOn ? Timer::Mode::Off : Timer::Mode::Multiple);
            EXPECT_EQ(poll().RunMode(), pollAfter);
            EXPECT_EQ(w.CRI_TuneTimer().RunMode(), tune && goesOn ? Timer::Mode::Multiple : Timer::Mode::Off);
            EXPECT_EQ(w.CRI_TuneButton().Caption(), tune && goesOn ? "Stop tuning" : "Tune");
            EXPECT_EQ(w.CRI_getData().Visible(), !(tune && goesOn));
            EXPECT_EQ(w.SAMPLES_Number, c.rows);
            if (c.rows == 1) {
                EXPECT_EQ(w.MeasList().Cell(0, 2), tune ? "Ambient-1-Tune" : "Ambient-1");
                EXPECT_EQ(w.MeasList().Cell(0, 1), "1");
                EXPECT_TRUE(w.MeasList().CellCheck(0, 0));
                EXPECT_TRUE(w.MeasList().Selected(0));
                EXPECT_TRUE(w.MeasList().Editing()) << "the name is open for typing over";
                EXPECT_EQ(w.CRI_Status().FillColor(), QColor(0, 0xFF, 0));
                EXPECT_GE(prompt.beeps(), 1);
                EXPECT_NEAR(w.TEST_Brightness, 1.0 * 72.98, 0.02) << "10 nm values taken as they come";
            }
            if (QString(c.name) == "refused") {
                EXPECT_EQ(w.CRI_Status().FillColor(), QColor(0xFF, 0, 0));
            }
            if (QString(c.name) == "trigger error") {
                EXPECT_EQ(w.CRI_Status().FillColor(), QColor(0xFF, 0xFF, 0x80)) << "yellow from the start";
            }
        }
    }
}

TEST_F(CriInputTest, SetUpAndCalibrationFailuresAndTheCalibrationRoad) {
    tools::CRI& w = cri();
    // A set-up failure: the driver's text and the road's ending.
    sim.injectError(Sim::kI1Pro64, "I1_SetOption", 5, 20);
    w.CRI_getData().Push();
    ASSERT_FALSE(prompt.texts().isEmpty());
    EXPECT_TRUE(prompt.texts().back().endsWith(
        "\nThe measurement is cancelled!\nCheck the instrument connection with the 'Info' button."));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    runTune();
    w.CRI_getData().Push();
    EXPECT_TRUE(prompt.texts().back().endsWith("\nThe measurement is cancelled and the 'Tune' mode will be stopped!"));
    EXPECT_EQ(w.CRI_TuneButton().Caption(), "Tune");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);

    // Calibrate: three lines on a set-up failure, the calibration state kept.
    prompt.shown.clear();
    GV::InstrumentCalRequired = true;
    w.Calibrate().Push();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts().back().count('\n'), 2);
    EXPECT_TRUE(prompt.texts().back().endsWith(
        "\nCalibration cannot proceed!\nCheck the instrument connection with the 'Info' button."));
    EXPECT_TRUE(GV::InstrumentCalRequired);
    // Set up again: the calibration runs and clears the flag; the poll gets
    // back the mode it had.
    sim.clearLog();
    for (int i = 0; i < 20; ++i)
        sim.takeInjected(Sim::kI1Pro64, "I1_SetOption");
    poll().SetRunMode(Timer::Mode::Off);
    w.Calibrate().Push();
    EXPECT_FALSE(GV::InstrumentCalRequired);
    EXPECT_EQ(GV::i1_measureMode, 1);
    EXPECT_TRUE(sim.calls(Sim::kI1Pro64).join(' ').contains("Calibrate"));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);

    // A measurement with the calibration required: calibrated, then the
    // positioning box, then the row.
    GV::InstrumentCalRequired = true;
    poll().SetRunMode(Timer::Mode::Multiple);
    queue(2.0);
    prompt.shown.clear();
    w.CRI_getData().Push();
    EXPECT_TRUE(prompt.texts().contains("Now position the instrument to make your measurement. Click OK when ready."));
    EXPECT_FALSE(GV::InstrumentCalRequired);
    EXPECT_EQ(w.SAMPLES_Number, 1);
    // With no instrument, Calibrate only tells so and leaves the poll alone.
    GV::InstrumentNameInternal.clear();
    poll().SetRunMode(Timer::Mode::Off);
    w.Calibrate().Push();
    EXPECT_EQ(prompt.shown.back().dialog.message, "The instrument is probably not connected! Please check.");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
}

TEST_F(CriInputTest, TheTuneDialogSetsThePeriodAndStartsOrAbandonsTheRun) {
    tools::CRI& w = cri();
    QString label;
    auto dialogStep = [&](std::function<void(tools::CRI_TuneSet&)> step) {
        modal.steps.push_back([&, step](framework::WindowCore& win) {
            auto& d = dynamic_cast<tools::CRI_TuneSet&>(win);
            label = d.Ctl<framework::Label>("TunePeriodLabel").Text();
            step(d);
        });
    };
    // First opening: 1.5 seconds. Down once: 1.0 second; again: a beep.
    dialogStep([&](tools::CRI_TuneSet& d) {
        EXPECT_EQ(w.CRI_TuneButton().Caption(), "Stop tuning");
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
        d.Ctl<framework::UpDownArrows>("UpDownArrows1").PushDown();
        EXPECT_EQ(d.Ctl<framework::Label>("TunePeriodLabel").Text(), "1.0 second");
        EXPECT_EQ(prompt.beeps(), 0);
        d.Ctl<framework::UpDownArrows>("UpDownArrows1").PushDown();
        EXPECT_EQ(prompt.beeps(), 1);
        EXPECT_EQ(d.Ctl<framework::Label>("TunePeriodLabel").Text(), "1.0 second");
        d.Ctl<framework::PushButton>("Cancel").Push();
    });
    w.CRI_TuneButton().Push();
    EXPECT_EQ(label, "1.5 seconds");
    EXPECT_EQ(GV::PrefCRI_TunePeriod, 1.0) << "the arrows' change stays after Cancel";
    EXPECT_EQ(w.CRI_TuneButton().Caption(), "Tune");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(w.CRI_TuneTimer().RunMode(), Timer::Mode::Off);

    // The window manager's close button and Escape abandon the run as Cancel does.
    dialogStep([&](tools::CRI_TuneSet& d) { d.Close(); });
    w.CRI_TuneButton().Push();
    EXPECT_EQ(label, "1.0 second");
    EXPECT_EQ(w.CRI_TuneButton().Caption(), "Tune");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    bool closed = false;
    dialogStep([&](tools::CRI_TuneSet& d) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, test_support::PlatformText(Qt::Key_Escape));
        QApplication::sendEvent(&d, &escape);
        closed = d.Closed();
    });
    w.CRI_TuneButton().Push();
    EXPECT_TRUE(closed);
    EXPECT_EQ(w.CRI_TuneButton().Caption(), "Tune");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(w.CRI_TuneTimer().RunMode(), Timer::Mode::Off);

    // Up to the limit, then "Tune": the run starts one period later.
    GV::PrefCRI_TunePeriod = 9.5;
    dialogStep([&](tools::CRI_TuneSet& d) {
        auto& arrows = d.Ctl<framework::UpDownArrows>("UpDownArrows1");
        arrows.PushUp();
        EXPECT_EQ(d.Ctl<framework::Label>("TunePeriodLabel").Text(), "10.0 seconds");
        arrows.PushUp();
        EXPECT_EQ(d.Ctl<framework::Label>("TunePeriodLabel").Text(), "10.0 seconds");
        d.Ctl<framework::PushButton>("Tune").Push();
    });
    w.CRI_TuneButton().Push();
    EXPECT_EQ(w.CRI_TuneTimer().Period(), 10000);
    EXPECT_EQ(w.CRI_TuneTimer().RunMode(), Timer::Mode::Multiple);
    EXPECT_FALSE(w.CRI_getData().Visible());
    EXPECT_FALSE(w.CRI_loadData().Enabled());
    EXPECT_FALSE(w.Calibrate().Enabled());
    EXPECT_EQ(w.SAMPLES_Number, 0) << "no measurement when the run starts";
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
    // The instrument changes to one that has no ambient head: the run ends
    // before the buttons go out of use, so nothing is left stuck.
    GV::InstrumentNameInternal = "i1Pro2NoAmb";
    w.updateFlags();
    EXPECT_EQ(w.Title(), "CRI (Instrument with NO ambient adapter!)");
    EXPECT_EQ(w.CRI_TuneButton().Caption(), "Tune");
    EXPECT_EQ(w.CRI_TuneTimer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(w.CRI_getData().Visible());
    EXPECT_FALSE(w.CRI_getData().Enabled());
    EXPECT_TRUE(w.CRI_loadData().Enabled());

    // In a run an ambient instrument keeps Calibrate disabled.
    GV::InstrumentNameInternal = "i1Pro2";
    w.updateFlags();
    runTune();
    w.updateFlags();
    EXPECT_FALSE(w.Calibrate().Enabled());
    EXPECT_TRUE(w.CRI_TuneButton().Enabled());
    // "Stop tuning" ends it.
    w.CRI_TuneButton().Push();
    EXPECT_EQ(w.CRI_TuneTimer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(w.CRI_getData().Visible());
    EXPECT_TRUE(w.Calibrate().Enabled());

    // A stored period under 1 ms (an edited preferences file) is one second.
    GV::PrefCRI_TunePeriod = 0.0001;
    dialogStep([&](tools::CRI_TuneSet& d) { d.Ctl<framework::PushButton>("Cancel").Push(); });
    w.CRI_TuneButton().Push();
    EXPECT_EQ(w.CRI_TuneTimer().Period(), 1000);
    EXPECT_EQ(label, "1.0 second");

    // No instrument: only the not-connected dialog.
    GV::InstrumentNameInternal.clear();
    w.CRI_TuneButton().Push();
    EXPECT_EQ(w.CRI_TuneButton().Caption(), "Tune");
    EXPECT_TRUE(modal.steps.empty());
}

TEST_F(CriInputTest, InstrumentGroupsSetTitleButtonsAndFlag) {
    tools::CRI& w = cri();
    struct Case {
        const char* code;
        const char* title;
        bool enabled;
    } cases[] = {{"", "CRI", false},
                 {"i1Display Pro", "CRI", false},
                 {"SpyderX", "CRI", false},
                 {"i1Pro3(SA)NoAmb", "CRI (Instrument with NO ambient adapter!)", false},
                 {"DorAveNoAmb", "CRI (Instrument with NO ambient adapter!)", false},
                 {"i1Pro3(SA)", "CRI", true},
                 {"DorAve", "CRI", true}};
    for (const Case& c : cases) {
        w.next_flag().SetVisible(true);
        GV::InstrumentNameInternal = c.code;
        w.updateFlags();
        EXPECT_EQ(w.Title(), c.title) << c.code;
        EXPECT_EQ(w.CRI_getData().Enabled(), c.enabled) << c.code;
        EXPECT_EQ(w.CRI_TuneButton().Enabled(), c.enabled);
        EXPECT_EQ(w.Calibrate().Enabled(), c.enabled);
        EXPECT_EQ(w.next_flag().Visible(), c.enabled) << "only ever hidden here";
        EXPECT_TRUE(w.CRI_loadData().Enabled());
    }
    w.manageNextFlags("Off");
    EXPECT_FALSE(w.next_flag().Visible());
    w.manageNextFlags("On");
    EXPECT_TRUE(w.next_flag().Visible());
    w.manageNextFlags("on");
    EXPECT_TRUE(w.next_flag().Visible());

    // A close request during a run ends it, hides and releases the button.
    w.Show();
    runTune();
    host.calls.clear();
    w.Close();
    EXPECT_FALSE(w.Visible());
    EXPECT_FALSE(w.Closed());
    EXPECT_EQ(w.CRI_TuneButton().Caption(), "Tune");
    EXPECT_EQ(w.CRI_TuneTimer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(host.calls, QStringList({"ToolReleased CRI", "ToolbarPushTop"}));
}

TEST_F(CriInputTest, DropsQueueTheFilesInDragOrderAndReadThemLater) {
    tools::CRI& w = cri();
    w.Show();
    const QString f2 = Fixture("fluorescent_F2_F7_F11_5nm.txt");
    const QString a = Fixture("illuminant_A_10nm.txt");
    QDir(dir.path()).mkdir("folder");
    const QString folder = dir.filePath("folder");

    // A folder and two files on the list: nothing is read until DropTimer fires.
    ASSERT_TRUE(framework::DropFiles(w.MeasList(), {a, folder, f2}));
    EXPECT_EQ(w.FolderItemArray, QStringList({a, folder, f2, QString()}));
    EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Single);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
    EXPECT_FALSE(w.CRI_getData().Enabled());
    EXPECT_FALSE(w.CRI_TuneButton().Enabled());
    EXPECT_EQ(w.SAMPLES_Number, 0);
    // A second drop within the 100 ms takes the place of the first; the
    // buttons come back as the first drop found them.
    ASSERT_TRUE(framework::DropFiles(w.CRI_loadData(), {f2, folder, a}));
    EXPECT_EQ(w.FolderItemArray, QStringList({f2, folder, a, QString()}));
    w.DropTimer().Fire();
    EXPECT_EQ(names(), QStringList({"F2", "F7", "F11", "illuminant_A_10nm"}));
    EXPECT_EQ(prompt.texts(), QStringList({"You cannot drag and drop folders!\nFolder name: < folder >"}));
    EXPECT_EQ(selection(), "ssss");
    EXPECT_EQ(checks(), "...x");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(w.CRI_getData().Enabled());
    EXPECT_TRUE(w.CRI_TuneButton().Enabled());
    EXPECT_EQ(w.CRI_Status().FillColor(), QColor(0, 0xFF, 0));
    EXPECT_EQ(prompt.beeps(), 0) << "no beep after a drop";
    EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Off);

    // A drop during a run ends it, then loads; a missing file is not readable.
    runTune();
    ASSERT_TRUE(framework::DropFiles(w.MeasList(), {dir.filePath("gone.txt"), a}));
    EXPECT_EQ(w.CRI_TuneButton().Caption(), "Tune");
    EXPECT_EQ(w.CRI_TuneTimer().RunMode(), Timer::Mode::Off);
    EXPECT_TRUE(w.CRI_getData().Visible());
    w.DropTimer().Fire();
    EXPECT_EQ(w.SAMPLES_Number, 5);
    EXPECT_EQ(selection(), "....s");
    EXPECT_TRUE(prompt.texts().last().startsWith("(File not readable) The < gone.txt > file"));

    // With "Get Ambient" disabled (no ambient head) it stays disabled.
    GV::InstrumentNameInternal = "i1ProNoAmb";
    w.updateFlags();
    ASSERT_TRUE(framework::DropFiles(w.MeasList(), {a}));
    w.DropTimer().Fire();
    EXPECT_FALSE(w.CRI_getData().Enabled());
    EXPECT_EQ(w.SAMPLES_Number, 6);

    // While another window (a dialog) is open, a drop only beeps.
    modal.steps.push_back([&](framework::WindowCore& d) {
        EXPECT_TRUE(framework::DropFiles(w.MeasList(), {a}));
        EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Off);
        d.Close();
    });
    GV::InstrumentNameInternal = "i1Pro2";
    w.updateFlags();
    const int beeps = prompt.beeps();
    w.CRI_TuneButton().Push();  // the tune dialog
    EXPECT_EQ(prompt.beeps(), beeps + 1);
    EXPECT_EQ(w.SAMPLES_Number, 6);
    // Only files are taken from a drag.
    EXPECT_FALSE(framework::DropFiles(w.MeasList(), {}));
}

}  // namespace

}  // namespace cri_test
