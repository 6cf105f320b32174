// The measuring roads of the ISO 3664+ window with a simulated i1Pro family:
// set-up and calibration by family and test, "Test" and its endings by
// series mode, the key polls, the print and monitor "Take all" series with
// the full-screen target, and tune mode with its dialog.

#include "tests/tools/iso3664/iso_fixture.h"
#include "tests/instruments/white_point_keys.h"

#include "framework/instance.h"
#include "instruments/dorave_driver.h"
#include "instruments/driver_host.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/simulator_binding.h"
#include "instruments/white_cal_patch.h"
#include "instruments/white_point_location.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tools/iso3664/iso_take_five.h"
#include "tools/iso3664/iso_tune_set.h"
#include "tests/support/key_text.h"

#include <QKeyEvent>
#include <QToolButton>

namespace iso_test {
namespace {

using platform::instrument_libs::SimDevice;
using platform::instrument_libs::SimReading;
using Sim = platform::instrument_libs::SimulatedInstruments;
using framework::PromptButton;

struct Family {
    const char* preference;
    const QString* library;
    SimDevice (*device)();
    const char* calibrate;
};

const Family kXrga{"i1Pro / i1Pro 2 (XRGA)", &Sim::kI1Pro64, &SimDevice::i1Pro2, "I1_Calibrate()"};
const Family kPro3{"i1Pro 3", &Sim::kI1Pro364, &SimDevice::i1Pro3, "I1PRO3_Calibrate()"};
const Family kDorAve{"i1Pro / i1Pro 2 (non-XRGA)", &Sim::kDorAve, &SimDevice::i1ProDorAve, "I1_Calibrate()"};

class IsoMeasureTest : public IsoTest {
protected:
    void SetUp() override {
        IsoTest::SetUp();
        sim.setProgramFolder(paths.paths().ProgramFolder());
    }
    void connect(const Family& f) {
        GV::InstrumentNameInternal.clear();
        GV::i1Pro2_Handle = 0;
        GV::i1Pro3_Handle = 0;
        for (const QString* lib : {&Sim::kI1Pro64, &Sim::kI1Pro364, &Sim::kDorAve})
            sim.devices(*lib).clear();
        sim.attach(*f.library, f.device());
        GV::PrefInstrument = QString::fromLatin1(f.preference);
        QString message;
        const bool ok = f.library == &Sim::kI1Pro64    ? GV::i1Pro2_checkDevice(message)
                        : f.library == &Sim::kI1Pro364 ? GV::i1Pro3_checkDevice(message)
                                                       : GV::i1MBS_checkDevice(GV::PrefInstrument, message);
        ASSERT_TRUE(ok) << message.toStdString();
        iso().updateFlags();
        library = *f.library;
    }
    SimDevice& device() { return sim.device(library); }
    // A reading of `lux` (or cd/m2) of D50 queued for the next trigger.
    void queue(double brightness, const Spectrum& s = D50()) {
        SimReading r;
        const Spectrum scaled = Scaled(s, brightness);
        for (size_t k = 0; k < 36; ++k)
            r.spectrum[k] = scaled[k];
        device().queue.push_back(r);
    }
    void calibrated() {
        GV::InstrumentCalRequired = false;
        iso().Calibrate().Push();
    }
    // A monitor series started on this display through a calibration (the
    // display choice's left display, a key on the patch): its grid of 3 x 3
    // cells when `grid3`, else of 5 x 5.
    void startMonitorSeries(bool grid3) {
        test(3);
        iso().ISO_gridSel(grid3 ? 0 : 1).SetValue(true);
        GV::InstrumentCalRequired = true;
        modal.steps.push_back([](framework::WindowCore& d) {
            dynamic_cast<instruments::WhitePointLocation&>(d).LeftDisplayButton().Push();
        });
        modal.steps.push_back([](framework::WindowCore& d) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(d.Self(), &key);
        });
        queue(120, D65());
        iso().ISO_TakeALL(2).Push();
    }
    QString last() const { return texts().isEmpty() ? QString() : texts().back(); }
    // The last caution dialog shown (beeps and message boxes passed over).
    framework::CautionDialog lastCaution() const {
        for (auto it = prompt.shown.rbegin(); it != prompt.shown.rend(); ++it)
            if (it->kind == framework::ScriptedPrompt::Shown::Caution)
                return it->dialog;
        return {};
    }

    platform::instrument_libs::SimulatedInstruments sim{Sim::Scatter::Off};
    platform::instrument_libs::ScopedLibraryBackend backend{sim};
    instruments::ScopedScriptedDriverHost driverHost;
    QString library;
};

TEST_F(IsoMeasureTest, CalibrateSetsUpEachFamilyForTheTestAndGivesThePollItsMode) {
    struct Case {
        const Family* family;
        int test;
        const char* mode;
        int measureMode;
    };
    const Case cases[] = {
        {&kXrga, 1, "AmbientLightSpot", 1}, {&kXrga, 3, "EmissionSpot", 0},  {&kDorAve, 3, "SingleEmission", 0},
        {&kDorAve, 0, "SingleAmbientLight", 1}, {&kPro3, 2, "EmissionSpot", 0}, {&kPro3, 0, "AmbientLightSpot", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family->preference) + " test " + std::to_string(c.test));
        connect(*c.family);
        test(c.test);
        sim.clearLog();
        GV::i1_measureMode = 7;
        GV::InstrumentCalRequired = true;
        poll().SetRunMode(Timer::Mode::Off);
        iso().Calibrate().Push();
        EXPECT_EQ(device().option("MeasurementMode"), c.mode);
        EXPECT_EQ(GV::i1_measureMode, c.measureMode);
        EXPECT_FALSE(sim.calls(library).filter(c.family->calibrate).isEmpty());
        EXPECT_FALSE(GV::InstrumentCalRequired);
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);  // as it was
    }
    // A family outside the table sets nothing up.
    GV::PrefInstrument = QStringLiteral("i1Display Pro");
    sim.clearLog();
    poll().SetRunMode(Timer::Mode::Multiple);
    iso().Calibrate().Push();
    EXPECT_TRUE(sim.log().isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(IsoMeasureTest, TestTakesOneUnscaledSpectrumAndStartsThePollOfItsMode) {
    connect(kXrga);
    tools::ISO3664& w = iso();
    calibrated();
    SimReading r;
    r.spectrum.fill(0);
    r.spectrum[0] = 1.5f;
    const Spectrum s = Scaled(D50(), 2000);
    for (size_t k = 1; k < 36; ++k)
        r.spectrum[k] = static_cast<float>(s[k]);
    device().queue.push_back(r);
    position(4);
    w.ISO_getData().Push();
    EXPECT_EQ(GV::spectrumVector(0), 1.5);
    EXPECT_TRUE(w.ISO_testStatus(0, 4));
    EXPECT_EQ(device().option("MeasurementMode"), "AmbientLightSpot");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Off);
    // In tune mode the tune timer takes over; in a series the series poll.
    w.ISO_TuneButton().SetCaption("Stop tuning");
    queue(2000);
    w.ISO_getData().Push();
    EXPECT_EQ(w.ISO_TuneTimer().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
    w.ISO_TuneReset();
    w.ISO_TuneTimer().SetRunMode(Timer::Mode::Off);
    w.ISO_TFmode = 1;
    queue(2000);
    w.ISO_getData().Push();
    EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.ISO_TFposition, 1);
}

TEST_F(IsoMeasureTest, TestFailuresEndInTheWordsOfTheSeriesMode) {
    struct Case {
        const Family* family;
        int test;
        const char* function;
        int64_t code;
        QString text;  // the error text; empty: the instrument is lost
    };
    const Case cases[] = {
        {&kPro3, 0, "I1PRO3_TriggerMeasurement", 23,
         "The AMBIENT HEAD is either NOT INSTALLED or NOT LOCKED; please fix before redoing the measurement (Error "
         "code: 23)."},
        {&kXrga, 0, "I1_TriggerMeasurement", 23, "Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 23)."},
        {&kPro3, 2, "I1PRO3_TriggerMeasurement", 7, "Cannot initiate the i1Pro 3 measurement (Error code: 7)."},
        // The i1Pro 3's other head and USB codes are no missing ambient head.
        {&kPro3, 0, "I1PRO3_TriggerMeasurement", 21, "Cannot initiate the i1Pro 3 measurement (Error code: 21)."},
        {&kPro3, 1, "I1PRO3_TriggerMeasurement", 22, "Cannot initiate the i1Pro 3 measurement (Error code: 22)."},
        {&kPro3, 0, "I1PRO3_TriggerMeasurement", 52, "Cannot initiate the i1Pro 3 measurement (Error code: 52)."},
        {&kPro3, 2, "I1PRO3_TriggerMeasurement", 23,
         "The AMBIENT HEAD is either NOT INSTALLED or NOT LOCKED; please fix before redoing the measurement (Error "
         "code: 23)."},
        {&kDorAve, 2, "I1_TriggerMeasurement", 1, "Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 1)."},
        {&kXrga, 2, "I1_GetSpectrum", 9, "Cannot get spectral data from the instrument (Error code: 9)."},
        {&kXrga, 2, "I1_TriggerMeasurement", 1, ""},
        {&kPro3, 2, "I1PRO3_TriggerMeasurement", 1, ""},
    };
    enum class Mode { Single, Tune, TakeAll };
    for (Mode mode : {Mode::Single, Mode::Tune, Mode::TakeAll})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.function) + " " + std::to_string(c.code) + " mode " +
                         std::to_string(int(mode)));
            connect(*c.family);
            tools::ISO3664& w = iso();
            test(c.test);
            calibrated();
            if (mode == Mode::Tune) {
                w.ISO_TuneButton().SetCaption("Stop tuning");
                w.ISO_getData().SetVisible(false);
            } else if (mode == Mode::TakeAll) {
                w.ISO_TFmode = 1;
                w.ISO_TakeALL(0).SetCaption("Stop all");
            }
            queue(500);
            if (QString(c.function).endsWith("GetSpectrum"))
                queue(500);
            sim.injectError(library, QString::fromLatin1(c.function), c.code);
            const qsizetype before = texts().size();
            w.ISO_getData().Push();
            EXPECT_FALSE(w.ISO_testStatus(c.test < 3 ? c.test : 0, 0));
            EXPECT_EQ(w.ISO_TuneTimer().RunMode(), Timer::Mode::Off);
            EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Off);
            EXPECT_EQ(w.ISO_TuneButton().Caption(), "Tune");
            EXPECT_EQ(w.ISO_TFmode, 0);
            if (c.text.isEmpty()) {
                EXPECT_EQ(last(), "The instrument is probably not connected! Please check.");
                EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
                EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
                continue;
            }
            ASSERT_GT(texts().size(), before);
            const QString suffix = mode == Mode::Tune      ? "\nThe 'Tune' mode will be stopped."
                                   : mode == Mode::TakeAll ? "\nThe 'Take all' mode will be stopped."
                                                           : "";
            EXPECT_EQ(last(), c.text + suffix);
            EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
            if (mode == Mode::Tune) {
                EXPECT_TRUE(w.ISO_getData().Visible());
            } else if (mode == Mode::TakeAll) {
                EXPECT_EQ(w.ISO_TakeALL(0).Caption(), "Take all");
            }
        }
}

TEST_F(IsoMeasureTest, NoInstrumentLeavesEveryPollOff) {
    tools::ISO3664& w = iso();
    w.ISO_getData().SetEnabled(true);
    poll().SetRunMode(Timer::Mode::Multiple);
    w.ISO_getData().Push();
    EXPECT_EQ(last(), "The instrument is probably not connected! Please check.");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Off);
}

TEST_F(IsoMeasureTest, APrintSeriesOfNineReadingsAsksAtTheEndAndNoGoesBackToTheLast) {
    connect(kXrga);
    tools::ISO3664& w = iso();
    calibrated();
    poll().SetRunMode(Timer::Mode::Multiple);
    w.ISO_TakeALL(0).Push();  // "Continue"
    EXPECT_TRUE(lastCaution().message.startsWith("Take all: Position your instrument in the center"));
    EXPECT_EQ(lastCaution().explanation, "Click on 'Cancel' if you are not ready.");
    ASSERT_EQ(w.ISO_TFmode, 1);
    EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.ISO_TFtext().Text(), "Take all : Center -->");
    EXPECT_EQ(w.ISO_TakeALL(0).Caption(), "Stop all");
    EXPECT_FALSE(w.ISO_testSel().Enabled());
    EXPECT_FALSE(w.ISO_TuneButton().Enabled());
    // An instrument change keeps Tune out of use during the series, and
    // Calibrate leaves the main window's poll off.
    w.updateFlags();
    EXPECT_FALSE(w.ISO_TuneButton().Enabled());
    w.Calibrate().Push();
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Multiple);
    // No press: nothing happens.
    w.TimerTakeAll().Fire();
    EXPECT_FALSE(w.ISO_testStatus(0, 0));
    for (int p = 0; p < 9; ++p) {
        queue(2000 - 20 * p);
        sim.pressKey(library);
        if (p == 8)
            prompt.answer(PromptButton::Alternate);  // "No" at the end question
        w.TimerTakeAll().Fire();
        ASSERT_TRUE(w.ISO_testStatus(0, p)) << p;
        if (p == 0) {
            EXPECT_EQ(w.ISO_TFtext().Text(), "Take all : Upper-Left -->");
        }
    }
    EXPECT_EQ(lastCaution().message,
              "You reached the last target. Do you want to leave the 'Take all' mode?");
    EXPECT_EQ(w.ISO_TFposition, 8);
    EXPECT_EQ(w.ISO_TFmode, 1);
    // Measuring the last target again asks again; "Yes" ends the series.
    queue(1900);
    sim.pressKey(library);
    w.TimerTakeAll().Fire();
    EXPECT_EQ(w.ISO_TFmode, 0);
    EXPECT_EQ(w.ISO_TakeALL(0).Caption(), "Take all");
    EXPECT_EQ(w.ISO_TFtext().Text(), "");
    EXPECT_TRUE(w.ISO_testSel().Enabled());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(pf(4), "PASS");
}

TEST_F(IsoMeasureTest, TheSeriesKeyPollEndsOnAStatusItDoesNotKnow) {
    // i1Pro 3: 1002 is an error; the DorAve plugin's 2 means not connected.
    struct Case {
        const Family* family;
        const char* function;
        int64_t status;
        QString message;
    };
    const Case cases[] = {
        {&kPro3, "I1PRO3_GetButtonStatusD", 1002,
         "ERROR: A key-press on the instrument could not be processed (Error code: 1002).\nYou should try to reconnect "
         "the instrument by selecting 'Try to connect again...' in the 'Instrument' menu."},
        {&kDorAve, "I1_KeyPressed", 2, "The instrument is probably not connected! Please check."},
    };
    for (const Case& c : cases) {
        connect(*c.family);
        tools::ISO3664& w = iso();
        calibrated();
        w.ISO_TakeALL(0).Push();
        ASSERT_EQ(w.ISO_TFmode, 1);
        sim.injectError(library, QString::fromLatin1(c.function), c.status);
        w.TimerTakeAll().Fire();
        EXPECT_EQ(last(), c.message);
        EXPECT_EQ(w.ISO_TFmode, 0);
        EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Off);
        EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
    }
}

TEST_F(IsoMeasureTest, StopAllAsksAndCancelGivesThePollBack) {
    connect(kXrga);
    tools::ISO3664& w = iso();
    calibrated();
    // A refused set-up ends the start with the poll as it was.
    sim.injectError(library, "I1_SetOption", 5, 10);
    poll().SetRunMode(Timer::Mode::Off);
    w.ISO_TakeALL(0).Push();
    EXPECT_TRUE(last().endsWith("\nThe 'Take all' sequence is cancelled!")) << last().toStdString();
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.ISO_TFmode, 0);
    while (sim.takeInjected(library, "I1_SetOption")) {
    }
    poll().SetRunMode(Timer::Mode::Multiple);
    prompt.answer(PromptButton::Cancel);
    w.ISO_TakeALL(0).Push();
    EXPECT_EQ(w.ISO_TFmode, 0);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    w.ISO_TakeALL(0).Push();
    ASSERT_EQ(w.ISO_TFmode, 1);
    prompt.answer(PromptButton::Alternate);  // "No": the series goes on
    w.ISO_TakeALL(0).Push();
    EXPECT_EQ(w.ISO_TFmode, 1);
    w.ISO_TakeALL(0).Push();  // "Yes"
    EXPECT_EQ(lastCaution().message, "Are you sure you want to STOP the 'Take all' sequence?");
    EXPECT_TRUE(lastCaution().escapeIsAlternate);  // Escape answers "No"
    EXPECT_EQ(w.ISO_TFmode, 0);
    EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(IsoMeasureTest, AMonitorSeriesRunsOnTheFullScreenTarget) {
    connect(kXrga);
    tools::ISO3664& w = iso();
    GV::PrefISO_GridSelect = 0;
    test(3);
    // An ambient calibration left no white-point display: the start calibrates
    // for it, and the white-point step names it.
    GV::WhitePointCalPos.clear();
    GV::InstrumentCalRequired = false;
    queue(120, D65());  // the white point
    w.ISO_TakeALL(1).Push();
    EXPECT_EQ(GV::WhitePointCalPos, "LEFT");
    EXPECT_EQ(lastCaution().message,
              "Take all: You are about to do measurements on THIS DISPLAY since this is where you did White Point "
              "calibration.");
    ASSERT_EQ(w.ISO_TFmode, 2);
    EXPECT_FALSE(w.ISO_getData().Visible());
    EXPECT_FALSE(w.ISO_loadData().Enabled());
    EXPECT_FALSE(w.ISO_TakeALL(1).Enabled());
    EXPECT_EQ(w.MonitorBU_text().Text(), "Take all : Center");
    tools::TakeFive* five = framework::ExistingInstance<tools::TakeFive>();
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(five->instructionsText().Text().startsWith("Press on the i1 key to take a measurement (White; RGB=255)"));
    // The whole screen, also with no window manager; the centre's patch at its centre.
    EXPECT_EQ(five->Self()->geometry(), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(five->CalTarget().Left() + five->CalTarget().Width() / 2, 960);
    EXPECT_EQ(five->CalTarget().Top() + five->CalTarget().Height() / 2, 540);
    // The window's arrows are the target's: the tool window takes none.
    EXPECT_FALSE(w.SelectMeasPos(QString(QChar(29))));
    EXPECT_TRUE(five->Event_KeyDown(QString(QChar(29))));
    EXPECT_EQ(w.ISO_TFposition, 5);
    EXPECT_EQ(w.ISO3x3_position, 5);
    EXPECT_EQ(w.MonitorBU_text().Text(), "Take all : Middle-Right");
    // Any other key, sent to the target as the keyboard sends it (Return and
    // Escape too), asks; "No" keeps the series with its buttons out of use.
    const auto press = [&](int key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(five->Self(), &e);
    };
    const auto readings = [this] { return sim.calls(library).filter("TriggerMeasurement").size(); };
    const qsizetype taken = readings();
    for (const auto& [key, text] : {std::pair{int(Qt::Key_X), QStringLiteral("x")},
                                    std::pair{int(Qt::Key_Return), QStringLiteral("\r")},
                                    std::pair{int(Qt::Key_Escape), QString(QChar(27))}}) {
        SCOPED_TRACE(text.toStdString());
        prompt.shown.clear();
        prompt.answer(PromptButton::Alternate);
        press(key, text);
        EXPECT_EQ(lastCaution().message, "Are you sure you want to STOP the 'Take all' sequence?");
        EXPECT_EQ(w.ISO_TFmode, 2);
        EXPECT_FALSE(w.ISO_TakeALL(0).Enabled());
    }
    // "Yes" to Escape ends the series and closes the target inside its own
    // key event, with no further reading.
    press(Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(w.ISO_TFmode, 0);
    EXPECT_EQ(readings(), taken);
    EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Off);
    EXPECT_TRUE(w.ISO_getData().Visible());
    QApplication::processEvents();
    EXPECT_EQ(framework::ExistingInstance<tools::TakeFive>(), nullptr);
}

// The whole series as the user runs it, on both grids: "Take all", the
// calibration through the real white-point dialogs ("This display", a key on
// the white patch), "Continue", then one instrument key press per cell on the
// full-screen target to the last one and "Yes". No exception box on the way,
// no key press beyond one per cell, and no dialog left behind.
TEST_F(IsoMeasureTest, AMonitorSeriesRunsThroughTheWhitePointDialogsToTheLastCell) {
    instruments::WindowDriverHost windows;
    platform::ScopedSeam<instruments::DriverHost> realDialogs(windows);
    connect(kXrga);
    tools::ISO3664& w = iso();
    test(3);
    for (const int cells : {9, 25}) {
        SCOPED_TRACE(cells);
        w.ISO_gridSel(cells == 9 ? 0 : 1).SetValue(true);
        GV::InstrumentCalRequired = true;
        prompt.shown.clear();
        modal.shownTitles.clear();
        modal.steps.push_back([](framework::WindowCore& d) {
            auto& location = dynamic_cast<instruments::WhitePointLocation&>(d);
            ASSERT_EQ(location.LeftDisplayButton().Caption(), "This display");
            location.LeftDisplayButton().Push();
        });
        modal.steps.push_back([](framework::WindowCore& d) {
            auto& patch = dynamic_cast<instruments::WhiteCalPatch&>(d);
            ASSERT_GT(patch.Rectangle1().Width(), 0);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(patch.Self(), &key);
        });
        queue(120, D65());  // the white point
        w.ISO_TakeALL(cells == 9 ? 1 : 2).Push();
        ASSERT_EQ(w.ISO_TFmode, 2) << texts().join("|").toStdString();
        EXPECT_EQ(modal.shownTitles,
                  QStringList({"White Point calibration - Display selection", "i1Pro 2"}));
        EXPECT_TRUE(modal.steps.empty());
        tools::TakeFive* five = framework::ExistingInstance<tools::TakeFive>();
        ASSERT_NE(five, nullptr);
        EXPECT_TRUE(five->Self()->isVisible());
        EXPECT_EQ(five->CalTarget().Width(), iso::PatchSize(five->Width(), five->Height(), cells));
        for (int p = 0; p < cells; ++p) {
            // Every target lies whole on the display that shows it.
            const framework::Oval& disc = five->CalTarget();
            EXPECT_TRUE(QRect(0, 0, five->Width(), five->Height())
                            .contains(QRect(disc.Left(), disc.Top(), disc.Width(), disc.Height())))
                << "position " << p << " " << disc.Left() << "," << disc.Top() << " in " << five->Width() << "x"
                << five->Height();
            queue(150 - p);
            sim.pressKey(library);
            w.TimerTakeAll().Fire();  // "Yes" at the end question
        }
        for (const QString& t : texts())
            EXPECT_FALSE(t.contains(QLatin1String("Exception"))) << t.toStdString();
        EXPECT_EQ(lastCaution().message, "You reached the last target. Do you want to leave the 'Take all' mode?");
        EXPECT_EQ(w.ISO_TFmode, 0);
        for (int p = 0; p < cells; ++p)
            EXPECT_TRUE(cells == 9 ? w.status3x3_Bright(0, p) : w.status5x5_Bright(0, p)) << p;
        QApplication::processEvents();
        EXPECT_EQ(framework::ExistingInstance<tools::TakeFive>(), nullptr);
        EXPECT_EQ(framework::ExistingInstance<instruments::WhiteCalPatch>(), nullptr);
        EXPECT_EQ(framework::ExistingInstance<instruments::WhitePointLocation>(), nullptr);
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->isVisible() && top != w.Self()) << top->windowTitle().toStdString();
    }
}

// Color monitors, Calibrate, and the instrument's key pressed while the
// display selection shows its step 1: no white patch stands before the
// instrument, so the press is dropped at every tick and takes no reading;
// the white point comes from the press on the other display's patch in
// step 2, one reading.
TEST_F(IsoMeasureTest, TheKeyInTheDisplaySelectionMeasuresOnlyOnTheOtherDisplay) {
    instruments::WindowDriverHost windows;
    platform::ScopedSeam<instruments::DriverHost> realDialogs(windows);
    connect(kXrga);
    test(3);
    GV::InstrumentCalRequired = true;
    const auto triggers = [this] { return sim.calls(library).filter(QStringLiteral("TriggerMeasurement")).size(); };
    qsizetype inStep1 = -1, inStep2 = -1;
    QString titleInStep1;
    modal.steps.push_back([&](framework::WindowCore& d) {
        auto& location = dynamic_cast<instruments::WhitePointLocation&>(d);
        const qsizetype before = triggers();
        for (int tick = 0; tick < 3; ++tick) {
            sim.pressKey(library);
            location.TimerCalPatch().Fire();
            ASSERT_FALSE(location.Closed()) << tick;
        }
        inStep1 = triggers() - before;
        titleInStep1 = location.Title();
        location.OtherDisplayButton().Push();
        queue(120, D65());  // the other display's white
        sim.pressKey(library);
        location.TimerCalPatch().Fire();
        inStep2 = triggers() - before;
    });
    iso().Calibrate().Push();
    EXPECT_TRUE(modal.steps.empty());
    EXPECT_EQ(titleInStep1, "White Point calibration - Display selection");
    EXPECT_EQ(inStep1, 0) << "a key in step 1 measures nothing";
    EXPECT_EQ(inStep2, 1);
    EXPECT_EQ(GV::WhitePointCalPos, "OTHER");
    EXPECT_TRUE(GV::CalWPsuccess);
    EXPECT_TRUE(device().queue.empty()) << "the white point: the other display's white";
    QApplication::processEvents();
    EXPECT_EQ(framework::ExistingInstance<instruments::WhitePointLocation>(), nullptr);
}

// A series stands on the white point of its calibration: a white-point
// reading that fails (a patch closed without a reading, a white too dim to
// use) or is called off (the display choice or the patch) starts no
// series, and the calibration state stays as it was; one called off says
// nothing of a failed calibration. A failed white point
// left by the Calibrate button is calibrated again at the start.
TEST_F(IsoMeasureTest, ASeriesDoesNotStartOnAFailedOrCalledOffWhitePoint) {
    using A = instruments::ScriptedDriverHost::Action;
    struct Case {
        const char* name;
        std::deque<instruments::ScriptedDriverHost::Location> locations;
        std::deque<A> patches;
        double white;  // cd/m2 of the white read
        bool warned;   // the calibration's white-point warning
    };
    const Case cases[] = {
        {"patch closed without a reading", {{}}, {A::CloseWithoutReading}, 120, true},
        {"a white too dim", {{}}, {A::Keyboard}, 0.5, true},
        {"display choice called off", {{0, "LEFT", A::Cancel}}, {}, 120, false},
        {"patch called off", {{}}, {A::Cancel}, 120, false},
    };
    const QString cancelled = "Because calibration was not successful, the 'Take all' sequence is cancelled!";
    const QString warning = "serious problem with the White Point calibration";
    connect(kXrga);
    tools::ISO3664& w = iso();
    for (const int row : {2, 3}) {
        test(row);
        for (const bool required : {true, false}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (row == 2 ? ", T1" : ", monitor") +
                             (required ? ", calibration required" : ""));
                GV::InstrumentCalRequired = required;
                GV::CalWPsuccess = false;
                GV::WhitePointCalPos.clear();
                driverHost.locations = c.locations;
                driverHost.patches = c.patches;
                queue(c.white, D65());
                prompt.shown.clear();
                poll().SetRunMode(Timer::Mode::Multiple);
                w.ISO_TakeALL(row == 2 ? 0 : 1).Push();
                EXPECT_EQ(w.ISO_TFmode, 0);
                EXPECT_EQ(w.ISO_TakeALL(0).Caption(), "Take all");
                EXPECT_EQ(framework::ExistingInstance<tools::TakeFive>(), nullptr);
                EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Off);
                EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
                EXPECT_EQ(GV::InstrumentCalRequired, required);
                // Called off by the user: the series does not start, and no
                // text blames a failed calibration.
                const bool calledOff = !c.warned && c.white > 1;
                if (calledOff) {
                    EXPECT_FALSE(texts().contains(cancelled)) << texts().join("|").toStdString();
                } else {
                    ASSERT_FALSE(texts().isEmpty());
                    EXPECT_EQ(texts().back(), cancelled);
                }
                EXPECT_EQ(texts().filter(warning).size(), c.warned ? 1 : 0) << texts().join("|").toStdString();
                EXPECT_TRUE(lastCaution().message.isEmpty()) << "no start question";
                device().queue.clear();
            }
        }
    }
    // Calibrate keeps its rule (a failed white point warns and the basic
    // calibration counts); the start then calibrates again, and a good white
    // starts the series.
    test(2);
    GV::InstrumentCalRequired = true;
    driverHost.patches = {A::CloseWithoutReading};
    w.Calibrate().Push();
    EXPECT_FALSE(GV::InstrumentCalRequired);
    EXPECT_FALSE(GV::CalWPsuccess);
    driverHost.events.clear();
    queue(120, D65());
    w.ISO_TakeALL(0).Push();
    EXPECT_EQ(driverHost.events, QStringList({"WhitePointLocation", "WhiteCalPatch"}));
    EXPECT_TRUE(GV::CalWPsuccess);
    EXPECT_EQ(w.ISO_TFmode, 1);
    EXPECT_EQ(w.ISO_TakeALL(0).Caption(), "Stop all");
}

// The same rule holds for a calibration that falls due while the series
// runs: "Test" then calibrates, and a white point that fails ends the series
// with the start's words (one called off ends it without blaming the
// calibration), the calibration still due and nothing read; a good white point goes
// on to the reading.
TEST_F(IsoMeasureTest, ARunningSeriesEndsOnAFailedOrCalledOffWhitePoint) {
    using A = instruments::ScriptedDriverHost::Action;
    struct Case {
        const char* name;
        std::deque<instruments::ScriptedDriverHost::Location> locations;
        std::deque<A> patches;
        double white;
        const char* text;  // the last message
    };
    const char* failed = "Because calibration was not successful, the 'Take all' sequence is cancelled!";
    const char* calledOff = "The 'Take all' mode will be stopped.";
    const Case cases[] = {
        {"patch closed without a reading", {{}}, {A::CloseWithoutReading}, 120, failed},
        {"a white too dim", {{}}, {A::Keyboard}, 0.5, failed},
        {"display choice called off", {{0, "LEFT", A::Cancel}}, {}, 120, calledOff},
        {"patch called off", {{}}, {A::Cancel}, 120, calledOff},
    };
    connect(kXrga);
    tools::ISO3664& w = iso();
    test(2);
    auto startSeries = [&] {
        GV::InstrumentCalRequired = true;
        driverHost.locations.clear();
        driverHost.patches.clear();
        queue(120, D65());
        poll().SetRunMode(Timer::Mode::Multiple);
        w.ISO_TakeALL(0).Push();
        ASSERT_EQ(w.ISO_TFmode, 1);
        ASSERT_TRUE(GV::CalWPsuccess);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startSeries();
        GV::InstrumentCalRequired = true;
        driverHost.locations = c.locations;
        driverHost.patches = c.patches;
        device().queue.clear();
        queue(c.white, D65());
        queue(2000);
        prompt.shown.clear();
        w.ISO_getData().Push();
        EXPECT_EQ(w.ISO_TFmode, 0);
        EXPECT_EQ(w.ISO_TakeALL(0).Caption(), "Take all");
        EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Off);
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
        EXPECT_TRUE(GV::InstrumentCalRequired) << "the calibration is still due";
        EXPECT_FALSE(w.ISO_testStatus(2, 0)) << "nothing is read";
        EXPECT_EQ(last(), c.text) << texts().join("|").toStdString();
        EXPECT_FALSE(texts().contains("Now position the instrument to make your measurement. Click OK when ready."));
    }
    // A good white point: the series goes on to the reading.
    startSeries();
    GV::InstrumentCalRequired = true;
    device().queue.clear();
    queue(120, D65());
    queue(2000);
    prompt.shown.clear();
    w.ISO_getData().Push();
    EXPECT_EQ(w.ISO_TFmode, 1);
    EXPECT_FALSE(GV::InstrumentCalRequired);
    EXPECT_TRUE(w.ISO_testStatus(2, 0));
    EXPECT_TRUE(texts().contains("Now position the instrument to make your measurement. Click OK when ready."));
}

// A monitor series on this display whose calibration falls due at every
// reading, with the production dialogs and Qt's boxes: the i1 key starts
// the reading, the calibration shows its boxes, the display choice and the
// white patch, and every key is a press and its release posted to the
// focused widget (Return on the boxes and the display choice, the i1 key
// as F12 through the key filter on the patch). The patch closes each time
// with one white reading, and the series goes on to the next cell.
TEST_F(IsoMeasureTest, ACalibrationDueInAMonitorSeriesClosesItsPatchEveryTime) {
    instruments::WindowDriverHost windows;
    platform::ScopedSeam<instruments::DriverHost> realDialogs(windows);
    connect(kXrga);
    tools::ISO3664& w = iso();
    startMonitorSeries(false);
    ASSERT_EQ(w.ISO_TFmode, 2) << texts().join("|").toStdString();

    // From here on the real modal runs and boxes.
    platform::ScopedSeam<framework::ModalRunner> qtModal{framework::ModalRunner::defaultBinding()};
    platform::ScopedSeam<framework::UserPrompt> qtBoxes{framework::UserPrompt::defaultBinding()};
    instruments::testing::WhitePointKeys keys(sim);
    const auto readings = [this] { return sim.calls(library).filter("TriggerMeasurement").size(); };
    for (int run = 1; run <= 12; ++run) {
        SCOPED_TRACE(run);
        GV::InstrumentCalRequired = true;
        device().queue.clear();
        queue(120, D65());  // the white point
        queue(150);         // the cell
        const qsizetype before = readings();
        keys.Run([&] {
            sim.pressKey(library);
            w.TimerTakeAll().Fire();
        });
        EXPECT_FALSE(keys.patchStayed) << "the patch stayed open";
        EXPECT_EQ(keys.seen, QStringList({"EMISSION CALIBRATION STEP-1", "display choice", "patch", "result",
                                          "EMISSION calibration successful!",
                                          "Now position the instrument to make your measurement. Click OK when ready."}))
            << keys.seen.join(" | ").toStdString();
        EXPECT_FALSE(keys.patch && keys.patch->isVisible());
        EXPECT_EQ(readings(), before + 2) << "the white point and the cell";
        EXPECT_EQ(w.ISO_TFmode, 2);
        EXPECT_EQ(w.ISO_TFposition, run);
        QApplication::processEvents();
    }
    w.ISO_TakeAllReset();
}

// Calibrate for colour monitors with the production dialogs and Qt's boxes:
// the i1 key pressed in the calibration's step-1 box (before its Return)
// takes no reading when the display choice's poll ticks; the white is read
// once, on the patch.
TEST_F(IsoMeasureTest, AKeyPressedInTheStepOneBoxTakesNoReadingAtTheDisplayChoice) {
    instruments::WindowDriverHost windows;
    platform::ScopedSeam<instruments::DriverHost> realDialogs(windows);
    platform::ScopedSeam<framework::ModalRunner> qtModal{framework::ModalRunner::defaultBinding()};
    platform::ScopedSeam<framework::UserPrompt> qtBoxes{framework::UserPrompt::defaultBinding()};
    for (const Family* family : {&kXrga, &kPro3, &kDorAve}) {
        SCOPED_TRACE(family->preference);
        connect(*family);
        test(3);
        GV::InstrumentCalRequired = true;
        device().queue.clear();
        queue(120, D65());  // the white point
        const auto readings = [this] { return sim.calls(library).filter("TriggerMeasurement").size(); };
        const qsizetype before = readings();
        instruments::testing::WhitePointKeys keys(sim);
        keys.keyInBoxes = {QStringLiteral("EMISSION CALIBRATION STEP")};
        keys.choiceTicks = true;
        keys.Run([&] { iso().Calibrate().Push(); });
        ASSERT_FALSE(keys.seen.isEmpty());
        EXPECT_TRUE(keys.seen.front().startsWith("EMISSION CALIBRATION STEP")) << keys.seen.join(" | ").toStdString();
        EXPECT_EQ(keys.seen.mid(1, 3), QStringList({"display choice", "patch", "result"}))
            << keys.seen.join(" | ").toStdString();
        EXPECT_EQ(keys.seen.count("result"), 1);
        EXPECT_EQ(readings(), before + 1) << "the white, read on the patch alone";
        EXPECT_TRUE(GV::CalWPsuccess);
        QApplication::processEvents();
    }
}

// A key pressed in the placement box of a series reading, while that reading
// holds the series' poll, answers that reading: the poll's next ticks take
// no second one, and the next press takes the next cell.
TEST_F(IsoMeasureTest, AKeyPressedInASeriesReadingsBoxTakesNoSecondReading) {
    instruments::WindowDriverHost windows;
    platform::ScopedSeam<instruments::DriverHost> realDialogs(windows);
    connect(kXrga);
    tools::ISO3664& w = iso();
    startMonitorSeries(true);
    ASSERT_EQ(w.ISO_TFmode, 2) << texts().join("|").toStdString();

    platform::ScopedSeam<framework::ModalRunner> qtModal{framework::ModalRunner::defaultBinding()};
    platform::ScopedSeam<framework::UserPrompt> qtBoxes{framework::UserPrompt::defaultBinding()};
    instruments::testing::WhitePointKeys keys(sim);
    keys.keyInBoxes = {QStringLiteral("Now position the instrument")};
    const auto readings = [this] { return sim.calls(library).filter("TriggerMeasurement").size(); };
    // A calibration falls due: the reading asks for the instrument's place.
    GV::InstrumentCalRequired = true;
    device().queue.clear();
    queue(120, D65());
    queue(150);
    const qsizetype before = readings();
    keys.Run([&] {
        sim.pressKey(library);
        w.TimerTakeAll().Fire();
    });
    ASSERT_TRUE(keys.seen.contains("Now position the instrument to make your measurement. Click OK when ready."))
        << keys.seen.join(" | ").toStdString();
    ASSERT_EQ(readings(), before + 2) << "the white point and the cell";
    ASSERT_EQ(w.ISO_TFposition, 1);
    ASSERT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Multiple);
    queue(150);
    keys.keyInBoxes.clear();
    keys.Run([&] {
        for (int tick = 0; tick < 3; ++tick)
            w.TimerTakeAll().Fire();
    });
    EXPECT_EQ(readings(), before + 2) << "the key pressed in the box took no second reading";
    EXPECT_EQ(w.ISO_TFposition, 1);
    keys.Run([&] {
        sim.pressKey(library);
        w.TimerTakeAll().Fire();
    });
    EXPECT_EQ(readings(), before + 3);
    EXPECT_EQ(w.ISO_TFposition, 2);
    w.ISO_TakeAllReset();
}

TEST_F(IsoMeasureTest, AMonitorOnAnotherDisplayRunsFromTheToolWindow) {
    connect(kXrga);
    tools::ISO3664& w = iso();
    test(3);
    w.ISO_gridSel(1).SetValue(true);
    queue(120, D65());  // the white point
    calibrated();
    GV::WhitePointCalPos = QStringLiteral("OTHER");
    GV::WhitePointCalDisplay = 2;
    w.ISO_TakeALL(2).Push();
    EXPECT_EQ(lastCaution().message,
              "Take all: You are about to do measurements on a display NOT CONNECTED TO THIS COMPUTER, and on which you "
              "did White Point calibration.");
    EXPECT_EQ(w.ISO_TFmode, 1);
    EXPECT_EQ(framework::ExistingInstance<tools::TakeFive>(), nullptr);
    EXPECT_TRUE(w.ISO_getData().Visible());
    EXPECT_EQ(w.ISO_TakeALL(1).Caption(), "Stop all");
    EXPECT_EQ(w.ColorTone_text().Text(), "Take all : Center");
    // A click on a cell moves the series there.
    w.ColorTone_Canvas_MouseUp(10, 10);
    EXPECT_EQ(w.ISO_TFposition, 1);
    EXPECT_EQ(w.ColorTone_text().Text(), "Take all : Row-1 / Column-1");
    // Another grid ends the series.
    w.ISO_gridSel(0).SetValue(true);
    EXPECT_EQ(w.ISO_TFmode, 0);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST(IsoTakeFive, PatchTargetsAndTheToolWindowOffTheTargetDisplay) {
    EXPECT_EQ(iso::PatchSize(1920), 240);
    EXPECT_EQ(iso::PatchSize(1366), 170);
    EXPECT_EQ(iso::PatchSize(600), 70);
    // On the grids, no larger than lets each cell's patch lie whole in the
    // window: the 5 x 5 grid's outer cells stand a tenth of the height from
    // the edges.
    struct Grid {
        int w, h, cells, size;
    };
    for (const Grid g : {Grid{1920, 1080, 25, 216}, Grid{1920, 1080, 9, 240}, Grid{1366, 768, 25, 153},
                         Grid{1280, 1024, 25, 160}, Grid{600, 400, 9, 70}, Grid{3840, 400, 9, 200}}) {
        const int size = iso::PatchSize(g.w, g.h, g.cells);
        EXPECT_EQ(size, g.size) << g.w << "x" << g.h << " " << g.cells;
        for (int p = 0; p < g.cells; ++p) {
            const iso::TargetPlace at = iso::TakeFiveTarget(p, g.cells, g.w, g.h, size);
            EXPECT_TRUE(QRect(0, 0, g.w, g.h).contains(QRect(at.left, at.top, size, size)))
                << g.w << "x" << g.h << " position " << p << ": " << at.left << "," << at.top;
        }
    }
    iso::TargetPlace t = iso::TakeFiveTarget(0, 9, 1920, 1080, 100);
    EXPECT_EQ(t.top, 490);
    EXPECT_EQ(t.left, 910);
    EXPECT_EQ(t.textTop, 28);
    EXPECT_EQ(iso::TakeFiveTarget(2, 9, 1920, 1080, 100).textTop, 540);
    t = iso::TakeFiveTarget(1, 25, 1920, 1080, 100);
    EXPECT_EQ(t.top, 58);
    EXPECT_EQ(t.left, 142);
    // Screen 0 on the left is the target, screen 1 the other.
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1280, 1024);
    QRect tool(2000, 100, 580, 540);
    EXPECT_FALSE(iso::MoveToolOffTarget(left, right, 984, tool));
    EXPECT_EQ(tool.topLeft(), QPoint(2000, 100));
    tool = QRect(300, 10, 580, 540);
    EXPECT_TRUE(iso::MoveToolOffTarget(left, right, 984, tool));
    EXPECT_EQ(tool.topLeft(), QPoint(1930, 30));
    tool = QRect(300, 600, 580, 540);
    EXPECT_TRUE(iso::MoveToolOffTarget(left, right, 984, tool));
    EXPECT_EQ(tool.topLeft(), QPoint(1930, 984 - 540 - 10));
    // The target on the right: the tool window leaves it to the left.
    tool = QRect(2100, 100, 580, 540);
    EXPECT_TRUE(iso::MoveToolOffTarget(right, left, 1040, tool));
    EXPECT_EQ(tool.left(), 1920 - 580 - 10);
}

TEST_F(IsoMeasureTest, TuneDialogStepsThePeriodAndStartsOrCancels) {
    connect(kXrga);
    tools::ISO3664& w = iso();
    EXPECT_EQ(tools::ISO_TuneSet::PeriodText(1000), "1.0 second");
    EXPECT_EQ(tools::ISO_TuneSet::PeriodText(1500), "1.5 seconds");
    EXPECT_EQ(tools::ISO_TuneSet::PeriodText(10000), "10.0 seconds");
    poll().SetRunMode(Timer::Mode::Multiple);
    modal.steps.push_back([&](framework::WindowCore& d) {
        auto& dialog = dynamic_cast<tools::ISO_TuneSet&>(d);
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Off);
        EXPECT_EQ(d.Ctl<framework::Label>("TunePeriodLabel").Text(), "1.0 second");
        for (int i = 0; i < 18; ++i)
            dialog.UpDownArrows1_Up();
        EXPECT_EQ(prompt.beeps(), 0);
        dialog.UpDownArrows1_Up();
        EXPECT_EQ(prompt.beeps(), 1);
        EXPECT_EQ(d.Ctl<framework::Label>("TunePeriodLabel").Text(), "10.0 seconds");
        for (int i = 0; i < 15; ++i)
            dialog.UpDownArrows1_Down();
        dialog.Cancel_Action();
    });
    w.ISO_TuneButton().Push();
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(w.ISO_TuneTimer().Period(), 2500);
    EXPECT_EQ(w.ISO_TuneButton().Caption(), "Tune");
    modal.steps.push_back([](framework::WindowCore& d) { dynamic_cast<tools::ISO_TuneSet&>(d).Tune_Action(); });
    w.ISO_TuneButton().Push();
    EXPECT_EQ(w.ISO_TuneButton().Caption(), "Stop tuning");
    EXPECT_EQ(w.ISO_TuneButton().Left(), 252);
    EXPECT_EQ(w.ISO_TuneButton().Width(), 93);
    EXPECT_EQ(w.ISO_TuneTimer().RunMode(), Timer::Mode::Multiple);
    EXPECT_FALSE(w.ISO_getData().Visible());
    EXPECT_FALSE(w.ISO_TakeALL(0).Enabled());
    // An instrument change keeps Take all and Calibrate out of use in tune mode.
    w.updateFlags();
    EXPECT_FALSE(w.ISO_TakeALL(0).Enabled());
    EXPECT_FALSE(w.Calibrate().Enabled());
    // A tick measures.
    calibrated();
    queue(2000);
    w.ISO_TuneTimer().Fire();
    EXPECT_TRUE(w.ISO_testStatus(0, 0));
    EXPECT_EQ(w.ISO_TuneTimer().RunMode(), Timer::Mode::Multiple);
    w.ISO_TuneButton().Push();
    EXPECT_EQ(w.ISO_TuneButton().Caption(), "Tune");
    EXPECT_EQ(w.ISO_TuneButton().Left(), 195);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(w.ISO_getData().Visible());
}

// The same dialog driven as the user drives it: the arrow buttons clicked,
// Cancel clicked, then Return at a new opening (Tune is the default button),
// then Escape, which cancels as the Cancel button does.
TEST_F(IsoMeasureTest, TuneDialogByItsArrowsButtonsReturnAndEscape) {
    connect(kXrga);
    tools::ISO3664& w = iso();
    poll().SetRunMode(Timer::Mode::Multiple);
    auto arrow = [](framework::WindowCore& d, int which) {
        const QList<QToolButton*> buttons =
            d.Ctl<framework::UpDownArrows>("UpDownArrows1").findChildren<QToolButton*>();
        ASSERT_EQ(buttons.size(), 2);
        buttons[which]->click();
    };
    QString shown;
    modal.steps.push_back([&](framework::WindowCore& d) {
        EXPECT_EQ(d.Title(), "ISO 3664 Tune Mode Set");
        arrow(d, 1);  // down at 1000 ms: a beep, the period stays
        EXPECT_EQ(prompt.beeps(), 1);
        arrow(d, 0);
        arrow(d, 0);
        arrow(d, 0);
        shown = d.Ctl<framework::Label>("TunePeriodLabel").Text();
        d.Ctl<framework::PushButton>("Cancel").click();
    });
    w.ISO_TuneButton().Push();
    EXPECT_EQ(shown, "2.5 seconds");
    EXPECT_EQ(w.ISO_TuneTimer().Period(), 2500) << "the arrows' period stands after Cancel";
    EXPECT_EQ(w.ISO_TuneTimer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple) << "Cancel gives the key poll back";
    EXPECT_EQ(w.ISO_TuneButton().Caption(), "Tune");

    modal.steps.push_back([&](framework::WindowCore& d) {
        shown = d.Ctl<framework::Label>("TunePeriodLabel").Text();
        arrow(d, 0);
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, test_support::PlatformText(Qt::Key_Return));
        QApplication::sendEvent(d.Self(), &ret);
    });
    w.ISO_TuneButton().Push();
    EXPECT_EQ(shown, "2.5 seconds") << "the next opening shows the period kept";
    EXPECT_EQ(w.ISO_TuneTimer().Period(), 3000);
    EXPECT_EQ(w.ISO_TuneTimer().RunMode(), Timer::Mode::Multiple) << "Return pressed Tune";
    EXPECT_EQ(w.ISO_TuneButton().Caption(), "Stop tuning");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off) << "tune mode keeps the key poll stopped";
    EXPECT_FALSE(w.ISO_loadData().Visible());
    EXPECT_FALSE(w.ISO_testSel().Enabled());
    EXPECT_FALSE(w.Calibrate().Enabled());
    w.ISO_TuneButton().Push();
    EXPECT_EQ(w.ISO_TuneTimer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);

    bool closed = false;
    modal.steps.push_back([&](framework::WindowCore& d) {
        arrow(d, 0);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, test_support::PlatformText(Qt::Key_Escape));
        QApplication::sendEvent(d.Self(), &escape);
        closed = d.Closed();
    });
    w.ISO_TuneButton().Push();
    EXPECT_TRUE(closed) << "Escape closes the dialog";
    EXPECT_EQ(w.ISO_TuneTimer().Period(), 3500);
    EXPECT_EQ(w.ISO_TuneTimer().RunMode(), Timer::Mode::Off) << "Escape starts no tune run";
    EXPECT_EQ(w.ISO_TuneButton().Caption(), "Tune");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple) << "Escape gives the key poll back";
}

}  // namespace
}  // namespace iso_test
