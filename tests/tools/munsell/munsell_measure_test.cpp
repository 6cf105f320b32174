// The Munsell window's measuring side through the simulated instruments: a
// table over the families, the failures by code, the calibration rules, the
// read-outs with their menu, and "Save to file...".

#include "framework/leftover_sweep.h"
#include "framework/save_journal.h"
#include "framework/unnamed_temporary.h"
#include "framework/whole_file_writer.h"
#include "tests/support/filling_disk.h"
#include "tests/support/read_file.h"
#include "tests/support/released_when_shown.h"
#include "tests/support/write_failures.h"
#include "tests/tools/munsell/munsell_fixture.h"

#include "framework/file_dialogs.h"
#include "framework/paths.h"
#include "framework/progress.h"
#include "framework/save_queue.h"
#include "instruments/driver_host.h"
#include "instruments/dorave_driver.h"
#include "instruments/i1pro_drivers.h"
#include "io/export/export_clock.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tests/framework/file_size_limit.h"
#include "tests/tools/poll_host.h"
#include "tools/munsell/munsell_input.h"
#include "tests/tools/killed_save.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QSet>
#include <QTimer>

#include <cmath>

namespace munsell_test {
namespace {

using framework::Timer;
using platform::instrument_libs::SimDevice;
using platform::instrument_libs::SimScene;
using platform::instrument_libs::Spectrum36;
using Sim = platform::instrument_libs::SimulatedInstruments;
using tools::Munsell;

const QColor kRed(255, 0, 0), kGreen(0, 255, 0);

Spectrum36 level(double v) {
    Spectrum36 s;
    s.fill(v);
    return s;
}
// L* of a flat reflectance.
double lightness(double r) { return 116.0 * std::cbrt(r) - 16.0; }

// The cursor shapes set, each with the number of library calls made by then.
class TimedCursor : public platform::FakeCursor {
public:
    void SetCursor(platform::CursorShape s) override {
        FakeCursor::SetCursor(s);
        events.push_back({s, calls ? calls() : 0});
    }
    std::function<int()> calls;
    std::vector<std::pair<platform::CursorShape, int>> events;
};

QByteArray readFile(const QString& p) { return test_support::ReadWholeFile(p); }

class MunsellMeasureTest : public MunsellTest {
public:
    void SetUp() override {
        MunsellTest::SetUp();
        // A fresh simulator for every run of SetUp: cases of a table start
        // from an instrument of their own.
        backend_.reset();
        sim_ = std::make_unique<Sim>(Sim::Scatter::Off);
        backend_ = std::make_unique<platform::instrument_libs::ScopedLibraryBackend>(*sim_);
        sim().setProgramFolder(paths.paths().ProgramFolder());
        cursor.events.clear();
        cursor.calls = [this] { return static_cast<int>(sim().log().size()); };
        prompt.shown.clear();
        prompt.modes.clear();
        host.poll.SetRunMode(Timer::Mode::Multiple);
        io::ExportClock() = [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 7, 5)); };
    }
    void TearDown() override {
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        MunsellTest::TearDown();
    }

    void connect(const QString& library, SimDevice d, const char* entry) {
        sim().attach(library, std::move(d));
        GV::PrefInstrument = QString::fromLatin1(entry);
        QString message;
        const bool ok = library == Sim::kI1Pro364 ? GV::i1Pro3_checkDevice(message)
                        : library == Sim::kI1Pro64 ? GV::i1Pro2_checkDevice(message)
                                                   : GV::i1MBS_checkDevice(GV::PrefInstrument, message);
        ASSERT_TRUE(ok) << message.toStdString();
        GV::InstrumentCalRequired = false;
        for (const char* m : {"ReflectanceSpot", "DualReflectanceSpot", "SingleReflectance"})
            sim().device(library).calibrations[m] = {sim().now(), 0};
        w().updateFlags();
        // The scene: .5 under M0, .4 under M1, .3 under M2.
        sim().device(library).scene = SimScene::patch(level(0.5), {{"M1", level(0.4)}, {"M2", level(0.3)}});
    }
    void connectPro2(SimDevice d = SimDevice::i1Pro2()) { connect(Sim::kI1Pro64, std::move(d), "i1Pro / i1Pro 2 (XRGA)"); }
    void connectPro3(SimDevice d = SimDevice::i1Pro3()) { connect(Sim::kI1Pro364, std::move(d), "i1Pro 3"); }
    void connectDorAve() { connect(Sim::kDorAve, SimDevice::i1ProDorAve(), "i1Pro / i1Pro 2 (non-XRGA)"); }

    // Earlier columns of every condition that a reading must keep or replace.
    void markColumns() {
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 36; ++i)
                w().SPECTRUMin(i, c) = 0.9;
    }
    QStringList readingCalls(const QString& library) {
        QStringList calls;
        bool on = false;
        for (const QString& c : sim().calls(library)) {
            on = on || c.contains("TriggerMeasurement");
            if (on)
                calls << c.section('(', 0, 0) + (c.contains("ResultIndexKey") ? " " + c.section(", ", -1) : "");
        }
        return calls;
    }
    // The messages shown, a failed save's among them once it has ended.
    QStringList texts() const {
        framework::SaveQueue::FinishAll();
        return prompt.texts();
    }

    Sim& sim() { return *sim_; }

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    platform::Installed<tool_test::PollHost, shell::MainWindowHost> host;
    tool_test::PollPrompt prompt{host.poll};
    platform::ScopedSeam<framework::UserPrompt> promptScope{prompt};
    framework::ScopedScriptedFileDialogs dialogs;
    TimedCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    std::unique_ptr<Sim> sim_;
    std::unique_ptr<platform::instrument_libs::ScopedLibraryBackend> backend_;
    instruments::ScopedScriptedDriverHost driverHost;
};

TEST_F(MunsellMeasureTest, EachFamilyReadsTheConditionsItOffers) {
    const struct Case {
        const char* name;
        std::function<void(MunsellMeasureTest&)> connect;
        const char* uvFilter;  // set after the check; nullptr: as the device tells
        const char* mode;
        const char* conditions;
        std::array<double, 3> columns;  // 0.9: kept from before
        QStringList calls;
    } cases[] = {
        {"plug-in, filter 1", [](MunsellMeasureTest& t) { t.connectDorAve(); }, "1", "SingleReflectance", "M0",
         {0.5, 0.9, 0.9}, {"I1_TriggerMeasurement", "I1_GetSpectrum"}},
        {"plug-in, filter 2", [](MunsellMeasureTest& t) { t.connectDorAve(); }, "2", "SingleReflectance", "M2",
         {0.9, 0.9, 0.5}, {"I1_TriggerMeasurement", "I1_GetSpectrum"}},
        {"UV-cut i1Pro", [](MunsellMeasureTest& t) { t.connectPro2(SimDevice::i1Pro()); }, nullptr, "ReflectanceSpot",
         "M2", {0.9, 0.9, 0.3}, {"I1_TriggerMeasurement", "I1_SetOption M2)", "I1_GetSpectrum"}},
        {"i1Pro 2", [](MunsellMeasureTest& t) { t.connectPro2(); }, nullptr, "DualReflectanceSpot", "M0M1M2",
         {0.5, 0.4, 0.3},
         {"I1_TriggerMeasurement", "I1_SetOption M0)", "I1_GetSpectrum", "I1_SetOption M1)", "I1_GetSpectrum",
          "I1_SetOption M2)", "I1_GetSpectrum"}},
        {"i1Pro 3", [](MunsellMeasureTest& t) { t.connectPro3(); }, nullptr, "ReflectanceSpot", "M0M1M2",
         {0.5, 0.4, 0.3},
         {"I1PRO3_TriggerMeasurement", "I1PRO3_SetOption M0)", "I1PRO3_GetSpectrum", "I1PRO3_SetOption M1)",
          "I1PRO3_GetSpectrum", "I1PRO3_SetOption M2)", "I1PRO3_GetSpectrum"}},
        {"i1Pro 3 Plus", [](MunsellMeasureTest& t) { t.connectPro3(SimDevice::i1Pro3Plus()); }, nullptr,
         "ReflectanceSpot", "M0M1M2M3", {0.5, 0.4, 0.3},
         {"I1PRO3_TriggerMeasurement", "I1PRO3_SetOption M0)", "I1PRO3_GetSpectrum", "I1PRO3_SetOption M1)",
          "I1PRO3_GetSpectrum", "I1PRO3_SetOption M2)", "I1PRO3_GetSpectrum"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.connect(*this);
        if (c.uvFilter)
            GV::Instrument_UVfilter = c.uvFilter;
        const QString library = GV::PrefInstrument == "i1Pro 3" ? Sim::kI1Pro364
                                : GV::PrefInstrument.contains("non-XRGA") ? Sim::kDorAve
                                                                           : Sim::kI1Pro64;
        Munsell& m = w();
        markColumns();
        sim().clearLog();
        cursor.events.clear();
        // The instrument's key, as the main window's poll delivers it.
        m.pressMeasureButton("MunsellGet", 0);

        EXPECT_EQ(readingCalls(library), c.calls);
        EXPECT_EQ(sim().device(library).option("MeasurementMode"), c.mode);
        EXPECT_EQ(m.Munsell_MeasCond, c.conditions);
        EXPECT_TRUE(texts().isEmpty()) << "no calibration due, no prompt";
        for (int col = 0; col < 3; ++col) {
            EXPECT_NEAR(m.SPECTRUMin(20, col), c.columns[static_cast<size_t>(col)], 1e-6) << col;
            // A read column is converted; another keeps what it had (nothing yet).
            const bool read = c.columns[static_cast<size_t>(col)] != 0.9;
            EXPECT_NEAR(m.LABinMx(0, col), read ? lightness(c.columns[static_cast<size_t>(col)]) : 0.0, 0.01) << col;
            EXPECT_EQ(m.HVCoutMx(0, col).isEmpty(), !read) << col;
            EXPECT_EQ(m.MunsellData(col).Text().endsWith("N.A."), !read) << col;
        }
        EXPECT_EQ(m.MunsellStatus().FillColor(), kGreen);
        EXPECT_EQ(prompt.beeps(), 1);
        EXPECT_EQ(GV::i1_measureMode, 2);
        EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
        for (Timer::Mode mode : prompt.modes)
            EXPECT_EQ(mode, Timer::Mode::Off);
        EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
        // The wait cursor around the trigger call alone.
        const QStringList log = sim().log();
        ASSERT_EQ(cursor.events.size(), 2u);
        EXPECT_EQ(cursor.events[0].first, platform::CursorShape::Wait);
        EXPECT_EQ(cursor.events[1].first, platform::CursorShape::Standard);
        EXPECT_EQ(cursor.events[1].second, cursor.events[0].second + 1);
        EXPECT_TRUE(log.value(cursor.events[0].second).contains("TriggerMeasurement"));
    }
}

TEST_F(MunsellMeasureTest, FailuresLeaveTheResultsAndGiveThePollBack) {
    const QString lost = "The instrument is probably not connected! Please check.";
    const struct Case {
        const char* name;
        bool pro3;
        std::function<void(MunsellMeasureTest&)> arrange;
        QString message;  // the last message; "" checked below
        QColor light;     // after an earlier good reading
        std::array<double, 3> columns;
    } cases[] = {
        {"trigger 7", false, [](MunsellMeasureTest& t) { t.sim().injectError(Sim::kI1Pro64, "I1_TriggerMeasurement", 7); },
         "Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 7).", kRed, {0.9, 0.9, 0.9}},
        {"trigger 1", false, [](MunsellMeasureTest& t) { t.sim().injectError(Sim::kI1Pro64, "I1_TriggerMeasurement", 1); },
         lost, kRed, {0.9, 0.9, 0.9}},
        {"i1Pro 3 trigger -5", true,
         [](MunsellMeasureTest& t) { t.sim().injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", -5); },
         "Cannot initiate the i1Pro 3 measurement (Error code: -5).", kRed, {0.9, 0.9, 0.9}},
        {"M0 selection", false,
         [](MunsellMeasureTest& t) {
             // The set-up finds the options as it wants them: the first
             // option call is the reading's.
             t.sim().device(Sim::kI1Pro64).options["ResultIndexKey"] = "M0";
             t.sim().injectError(Sim::kI1Pro64, "I1_SetOption", 4);
         },
         "Cannot set the M0 'Measurement Condition' (Error code: 4).\nThe measurement is cancelled!", kRed,
         {0.9, 0.9, 0.9}},
        {"M0 spectrum", true, [](MunsellMeasureTest& t) { t.sim().injectError(Sim::kI1Pro364, "I1PRO3_GetSpectrum", 9); },
         "Cannot get M0 spectral data from the instrument (Error code: 9).", kRed, {0.9, 0.9, 0.9}},
        {"M1 after M0", false,
         [](MunsellMeasureTest& t) {
             Spectrum36 bad = level(0.4);
             bad[3] = std::nan("");
             t.sim().device(Sim::kI1Pro64).scene = SimScene::patch(level(0.5), {{"M1", bad}});
         },
         "The M1 spectral data from the instrument are not valid numbers.\nThe measurement is cancelled!", kRed,
         {0.5, 0.9, 0.9}},
        {"set-up", false, [](MunsellMeasureTest& t) { t.sim().injectError(Sim::kI1Pro64, "I1_GetOption", 4); }, "", kGreen,
         {0.9, 0.9, 0.9}},
        {"calibration", false,
         [](MunsellMeasureTest& t) {
             GV::InstrumentCalRequired = true;
             t.sim().injectError(Sim::kI1Pro64, "I1_Calibrate", 6);
         },
         "", kGreen, {0.9, 0.9, 0.9}},
        {"no function", false,
         [](MunsellMeasureTest& t) { t.sim().removeFunction(Sim::kI1Pro64, "I1_TriggerMeasurement"); }, "", kRed,
         {0.9, 0.9, 0.9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.pro3)
            connectPro3();
        else
            connectPro2();
        Munsell& m = w();
        // A good reading first; then the earlier columns marked.
        m.MunsellGet().Push();
        ASSERT_EQ(m.MunsellStatus().FillColor(), kGreen);
        const auto lab = m.LABinMx;
        const QString shown = m.MunsellData(1).Text();
        markColumns();
        prompt.shown.clear();
        prompt.modes.clear();
        c.arrange(*this);
        m.MunsellGet().Push();

        ASSERT_FALSE(texts().isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(texts().back(), c.message);
        }
        if (QString(c.name) == "set-up") {
            EXPECT_TRUE(texts().back().endsWith(
                "\nThe measurement is cancelled!\nCheck the instrument connection with the 'Info' button."))
                << texts().back().toStdString();
        }
        if (QString(c.name) == "no function") {
            EXPECT_TRUE(texts().back().contains("I1_TriggerMeasurement")) << texts().back().toStdString();
        }
        if (QString(c.name) == "calibration") {
            EXPECT_TRUE(GV::InstrumentCalRequired);
        }
        if (QString(c.name) == "trigger 1") {
            EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty()) << "the dialog cleared the instrument";
        }
        EXPECT_EQ(m.MunsellStatus().FillColor(), c.light);
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(m.SPECTRUMin(20, col), c.columns[static_cast<size_t>(col)], 1e-6) << col;
        EXPECT_EQ(m.LABinMx, lab) << "results not recomputed";
        EXPECT_EQ(m.MunsellData(1).Text(), shown);
        // The poll rested while a message showed and has its mode back; after
        // a lost instrument its own next tick stops it.
        for (Timer::Mode mode : prompt.modes)
            EXPECT_EQ(mode, Timer::Mode::Off);
        EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
        EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
        if (QString(c.name) != "calibration") {
            EXPECT_EQ(prompt.beeps(), QString(c.name) == "trigger 1" ? 1 : 0) << "the not-connected dialog beeps";
        }
    }
}

TEST_F(MunsellMeasureTest, ThePlugInTellsTriggerOneAsAnError) {
    connectDorAve();
    sim().injectError(Sim::kDorAve, "I1_TriggerMeasurement", 1);
    w().MunsellGet().Push();
    EXPECT_EQ(texts(), QStringList({"Cannot initiate the i1Pro/i1Pro 2 measurement (Error code: 1)."}));
    EXPECT_EQ(GV::InstrumentNameInternal, "DorAve");
    EXPECT_EQ(w().MunsellStatus().FillColor(), kRed);
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Multiple);
}

TEST_F(MunsellMeasureTest, NoInstrumentOrAnotherFamilyTakesNoReading) {
    Munsell& m = w();
    host.poll.SetRunMode(Timer::Mode::Single);
    GV::InstrumentNameInternal.clear();
    m.MunsellGet_Action();
    EXPECT_EQ(texts(), QStringList({"The instrument is probably not connected! Please check."}));
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Single);

    // A colorimeter family: the window keeps its results and light.
    prompt.shown.clear();
    GV::InstrumentNameInternal = "i1Pro2";
    GV::PrefInstrument = "i1Display Pro";
    m.Munsell_MeasCond = "M0";
    m.MunsellGet_Action();
    m.Calibrate_Action();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(prompt.beeps(), 0);
    EXPECT_EQ(m.MunsellStatus().FillColor(), kRed);
    EXPECT_TRUE(m.HVCoutMx(0, 0).isEmpty());
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Single);
}

TEST_F(MunsellMeasureTest, ARequiredCalibrationComesFirstThenTheSamplePrompt) {
    connectPro2();
    Munsell& m = w();
    GV::InstrumentCalRequired = true;
    m.MunsellGet().Push();
    const QStringList t = texts();
    ASSERT_GE(t.size(), 3);
    EXPECT_TRUE(t.front().startsWith("REFLECTANCE CALIBRATION")) << t.front().toStdString();
    EXPECT_TRUE(t.contains("REFLECTANCE calibration successful!"));
    EXPECT_EQ(t.back(), "Now place the instrument on the SAMPLE and click OK when ready.");
    const QString calls = sim().calls(Sim::kI1Pro64).join(' ');
    EXPECT_LT(calls.indexOf("I1_Calibrate"), calls.indexOf("I1_TriggerMeasurement"));
    EXPECT_FALSE(GV::InstrumentCalRequired);
    EXPECT_EQ(m.MunsellStatus().FillColor(), kGreen);

    // Within the limits: no calibration, no prompt.
    prompt.shown.clear();
    sim().clearLog();
    m.MunsellGet().Push();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_FALSE(sim().calls(Sim::kI1Pro64).join(' ').contains("I1_Calibrate"));
}

TEST_F(MunsellMeasureTest, CalibrateAlwaysCalibratesAndPromptsNothing) {
    connectPro3();
    Munsell& m = w();
    host.poll.SetRunMode(Timer::Mode::Single);
    m.Calibrate().Push();
    EXPECT_TRUE(sim().calls(Sim::kI1Pro364).join(' ').contains("I1PRO3_Calibrate"));
    EXPECT_FALSE(texts().contains("Now place the instrument on the SAMPLE and click OK when ready."));
    EXPECT_FALSE(texts().join('\n').contains("POLARIZER"));
    EXPECT_EQ(m.MunsellStatus().FillColor(), kRed) << "no measured data changed";
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Single);

    // A failed set-up keeps a required calibration pending.
    GV::InstrumentCalRequired = true;
    prompt.shown.clear();
    sim().injectError(Sim::kI1Pro364, "I1PRO3_GetOption", 4);
    m.Calibrate().Push();
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_TRUE(texts().back().endsWith("\nCalibration cannot proceed!\nCheck the instrument connection with the "
                                        "'Info' button."));
    EXPECT_TRUE(GV::InstrumentCalRequired);
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Single);
}

TEST_F(MunsellMeasureTest, ReadOutsUnitsAndTheirMenu) {
    connectPro2();
    // M1 an orange ramp, 0.05 at 380 nm rising by 0.02 a step to 0.75 at 730 nm.
    Spectrum36 ramp;
    for (size_t i = 0; i < 36; ++i)
        ramp[i] = 0.05 + 0.02 * static_cast<double>(i);
    sim().device(Sim::kI1Pro64).scene = SimScene::patch(level(0.5), {{"M1", ramp}, {"M2", level(0.3)}});
    Munsell& m = w();
    m.MunsellGet().Push();
    const QString hvc = m.MunsellData(1).Text();
    EXPECT_EQ(hvc, m.HVCoutMx(0, 1) + " " + m.HVCoutMx(1, 1) + "/" + m.HVCoutMx(2, 1));
    m.UnitsButton(1).SetValue(true);
    EXPECT_EQ(GV::PrefMunsell_MeasSpace, "L*a*b* Ill-C");
    // Worked independently: illuminant C by its power and the 2 degree 10 nm
    // functions, white the perfect diffuser's (98.0398/100/118.1047): X, Y, Z
    // 41.2420/40.4689/23.6006, L*a*b* 69.8022/4.8041/31.0076, three figures each.
    EXPECT_EQ(m.MunsellData(1).Text(), "69.8/4.80/31.0");
    m.UnitsButton(0).SetValue(true);
    EXPECT_EQ(m.MunsellData(1).Text(), hvc);

    EXPECT_EQ(menu("MunsellData", 2).size(), 11);
    clipboard_.text = "kept";
    choose("MunsellData", 2, "Copy All data");
    EXPECT_EQ(clipboard_.text.count('\n'), 3);
    EXPECT_TRUE(clipboard_.text.startsWith("Mx\tL*\ta*\tb*\tH\tV\tC\nM0\t"));

    // L*a*b* of M1 into the L*a*b* zone: auto-input off first, C, "-#.00".
    m.AutoInputBox(1).SetValue(true);
    clipboard_.text = "kept";
    choose("MunsellData", 1, "Use the L*a*b* Ill-C (M1) results as inputs to \"L*a*b* to Munsell\"");
    EXPECT_FALSE(m.AutoInputBox(1).Value());
    EXPECT_EQ(m.illuminSel().Text(), "C");
    // Entered with two decimals (69.80, 4.80, 31.01), then cleaned by the box
    // as typed text is, to three figures.
    const char* boxes[3] = {"69.8", "4.80", "31.0"};
    const double entered[3] = {69.8, 4.8, 31.0};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(m.LabBox(k).Text(), boxes[k]) << k;
        EXPECT_DOUBLE_EQ(m.LABin()[static_cast<size_t>(k)], entered[k]) << k;
    }
    EXPECT_EQ(clipboard_.text, "kept") << "a transfer composes nothing";
    // HVC of M2 into the Munsell zone.
    choose("MunsellData", 0, "Use the HVC (M2) results as inputs to \"Munsell to RGB and L*a*b*\"");
    EXPECT_EQ(m.HueMenu().Text(), "N");
    // Flat 0.3: Y 30, value 6.06 by the ASTM D1535 polynomial.
    EXPECT_EQ(m.HVCbox(1).Text(), "6.1");
    // The orange ramp: Y 40.47, value 6.89.
    EXPECT_EQ(m.HVCoutMx(1, 1), "6.9");
    EXPECT_EQ(clipboard_.text, "kept");

    // A reading that fails: the light red, the menu empty of results.
    sim().injectError(Sim::kI1Pro64, "I1_TriggerMeasurement", 7);
    m.MunsellGet().Push();
    EXPECT_EQ(menu("MunsellData", 0), QStringList({"(no data to copy)"}));
    choose("MunsellData", 0, "(no data to copy)");
    EXPECT_EQ(clipboard_.text, "kept");
    m.UnitsButton(1).SetValue(true);
    EXPECT_EQ(m.MunsellData(0).Text(), "");
    EXPECT_FALSE(menu("LabBox", 0).join(' ').contains("measured patch"));
}

TEST_F(MunsellMeasureTest, TheSwatchShowsTheMeasuredColoursAndNothingNamedStaysRed) {
    connectPro2(SimDevice::i1Pro());
    Munsell& m = w();
    m.ShowFront();
    m.MunsellGet().Push();
    ASSERT_EQ(m.Munsell_MeasCond, "M2");
    // M2 alone: its cell in its display colour, the others grey.
    const QImage cells = m.PatchCanvas().Render();
    EXPECT_EQ(cells.pixelColor(250, 50), m.RGB_displayMx[2]);
    EXPECT_NE(m.RGB_displayMx[2], QColor(225, 225, 225));
    EXPECT_EQ(cells.pixelColor(50, 50), QColor(225, 225, 225));
    EXPECT_EQ(cells.pixelColor(150, 50), QColor(225, 225, 225));

    // A conversion that names no condition converts nothing: the light,
    // red from the reading's start, stays red and nothing is shown.
    m.MunsellStatus().SetFillColor(kRed);
    m.Munsell_MeasCond.clear();
    m.Munsell_input();
    EXPECT_EQ(m.MunsellStatus().FillColor(), kRed);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(m.MunsellData(k).Text(), "");
    EXPECT_EQ(menu("MunsellData", 0), QStringList({"(no data to copy)"}));
}

TEST_F(MunsellMeasureTest, SavedFileIsTheWindowsReportWithCrLf) {
    connectPro3();
    Munsell& m = w();
    m.MunsellGet().Push();
    type(m.RGBbox(0), "12");
    const QString p = dir.filePath("out.txt");
    dialogs.answers.push_back(p);
    m.Export().Push();
    ASSERT_FALSE(dialogs.requests.empty());
    EXPECT_EQ(dialogs.requests.back().suggestedName, "Munsell-Conversion-Report_2026-12-17_9h07");
    EXPECT_EQ(dialogs.requests.back().types.at(0).extensions, QStringList({"txt"}));
    EXPECT_TRUE(texts().isEmpty());
    const QByteArray bytes = readFile(p);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.startsWith("CGATS.17\r\nORIGINATOR\t\"Zelvarin Tessara, version 6.0.7 b407\"\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n# -----------------------------------------------------------\r\n"));
    EXPECT_FALSE(bytes.endsWith("\r\n\r\n"));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    const QString t = QString::fromUtf8(bytes);
    EXPECT_TRUE(t.contains("\r\nCREATED \t\"2026-12-17\"  # Time: " + io::ExportTimeText(QTime(9, 7, 5)) + "\r\n"));
    EXPECT_TRUE(t.contains("\r\nINSTRUMENTATION\t\"i1Pro 3 (XRGA)\"\r\nINSTRUMENT_SN\t\"" + GV::Instrument_SN + "\"\r\n"));
    EXPECT_TRUE(t.contains("\r\nNUMBER_OF_SETS\t3\r\n"));
    EXPECT_TRUE(t.contains("\r\n# \tRGB\t12\t" + m.RGBbox(1).Text() + "\t" + m.RGBbox(2).Text() + "\r\n"));
    EXPECT_TRUE(t.contains("\r\n# \tRGB space: \t\"" + m.RGBspaceList().Text() + "\"\r\n"));
    EXPECT_TRUE(t.contains("\r\n# \tHVC\t" + m.HVCbox(0).Text() + m.HueMenu().Text() + "\t"));
    // M1 reads a flat 0.4: L* = 116 * 0.4^(1/3) - 16 = 69.47.
    EXPECT_TRUE(t.contains("\r\n# \tM1\t69.5\t"));

    // After a failed reading the file holds the typed report alone.
    sim().injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", 7);
    m.MunsellGet().Push();
    prompt.shown.clear();
    dialogs.answers.push_back(p);
    m.Export().Push();
    EXPECT_TRUE(readFile(p).startsWith("Munsell Conversion Report (User-typed input)\r\n\r\nZelvarin Tessara Version: "));
    EXPECT_FALSE(readFile(p).contains("CGATS.17"));
}

// "Save to file..." from the window with each zone's input typed: every
// zone's block in the file holds its own boxes, line by line, as the window
// shows them (its input line, then its results), no zone's values in
// another's line; with a measurement the same lines follow the CGATS block
// as comments.
TEST_F(MunsellMeasureTest, TheSavedReportHoldsEachZonesValuesInItsOwnLines) {
    Munsell& m = w();
    const char* rgb[] = {"12", "200", "90"};
    const char* lab[] = {"50.0", "10.0", "-10.0"};
    for (int k = 0; k < 3; ++k) {
        type(m.RGBbox(k), QString::fromLatin1(rgb[k]));
        type(m.LabBox(k), QString::fromLatin1(lab[k]));
    }
    const auto three = [&](framework::TextField& (Munsell::*box)(int) const) {
        return (m.*box)(0).Text() + "\t" + (m.*box)(1).Text() + "\t" + (m.*box)(2).Text();
    };
    // Each zone's values differ from every other's, so that a line that
    // takes another zone's boxes shows.
    const QStringList zones{three(&Munsell::HVCbox), three(&Munsell::RGBout), three(&Munsell::LabOut),
                            three(&Munsell::RGBbox), three(&Munsell::HVC1out), three(&Munsell::LabBox),
                            three(&Munsell::HVC2out)};
    ASSERT_EQ(static_cast<qsizetype>(QSet<QString>(zones.begin(), zones.end()).size()), zones.size())
        << zones.join(" | ").toStdString();
    // The zones' lines as the window shows its boxes, from the RGB space
    // line on.
    const auto shown = [&] {
        const QString chroma1 = QString(m.HVC1out(2).Text()).replace(QStringLiteral("/ "), QString());
        const QString chroma2 = QString(m.HVC2out(2).Text()).replace(QStringLiteral("/ "), QString());
        return QStringList{
            "RGB space: \t\"" + m.RGBspaceList().Text() + "\"",
            "Illuminant: \t\"" + m.illuminSel().Text() + "\"",
            "Standard Observer: \t\"2 deg. (CIE1931)\"",
            "",
            "Munsell to RGB and L*a*b*",
            "HVC\t" + m.HVCbox(0).Text() + m.HueMenu().Text() + "\t" + m.HVCbox(1).Text() + "\t" +
                m.HVCbox(2).Text(),
            "RGB\t" + three(&Munsell::RGBout),
            "L*a*b*\t" + three(&Munsell::LabOut),
            "",
            "RGB to Munsell",
            "RGB\t12\t200\t90",
            "HVC\t" + m.HVC1out(0).Text() + "\t" + m.HVC1out(1).Text() + "\t" + chroma1,
            "",
            "L*a*b* to Munsell",
            "L*a*b*\t" + three(&Munsell::LabBox),
            "HVC\t" + m.HVC2out(0).Text() + "\t" + m.HVC2out(1).Text() + "\t" + chroma2,
        };
    };
    // The file's lines from its RGB space line on, without the comment marks
    // a measured report gives them ("# \t", "# " on an empty line).
    const auto saved = [&](const QString& path, bool comments) {
        QStringList lines = QString::fromUtf8(readFile(path)).split(QStringLiteral("\r\n"));
        if (comments)
            for (QString& l : lines)
                l = l == QLatin1String("# ") ? QString() : l.startsWith(QLatin1String("# \t")) ? l.mid(3) : l;
        const qsizetype at = lines.indexOf(shown().front());
        EXPECT_GE(at, 0) << "no RGB space line";
        return lines.mid(at, shown().size());
    };
    ASSERT_FALSE(m.HVC1out(2).Text().isEmpty());
    const QString typed = dir.filePath("typed.txt");
    dialogs.answers.push_back(typed);
    m.Export().Push();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(saved(typed, false), shown());

    connectPro3();
    m.MunsellGet().Push();
    ASSERT_EQ(m.MunsellStatus().FillColor(), kGreen);
    prompt.shown.clear();
    const QString measured = dir.filePath("measured.txt");
    dialogs.answers.push_back(measured);
    m.Export().Push();
    EXPECT_TRUE(texts().isEmpty());
    ASSERT_TRUE(readFile(measured).startsWith("CGATS.17\r\n"));
    EXPECT_EQ(saved(measured, true), shown());
}

TEST_F(MunsellMeasureTest, ASaveKilledHalfWayLeavesTheFileWhole) {
    connectPro3();
    Munsell& m = w();
    m.MunsellGet().Push();
    const QString p = dir.filePath("killed.txt");
    tool_test::ExpectAKilledSaveLeavesTheFileWhole(p, [&] {
        dialogs.answers.push_back(p);
        m.Export().Push();
    });
}

// Where the folder's file system makes no unnamed files (a vfat stick, a
// network share), a save killed inside its sync leaves its named temporary
// file beside the old one; the next start sweeps the folders the save
// journal notes, as the start does, and nothing of the save is left.
TEST_F(MunsellMeasureTest, ASaveKilledWhereNoUnnamedFileIsMadeLeavesNothingAfterTheNextStart) {
    connectPro3();
    Munsell& m = w();
    m.MunsellGet().Push();
    const QString p = dir.filePath("killed.txt");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an older file\r\n");
    }
    const QStringList before = tool_test::FolderEntries(dir.path());
    QTemporaryDir settings;
    test_support::NoUnnamedFilesUnder vfat(dir.path());
    const platform::ScopedSeam<framework::UnnamedFiles> noUnnamedFiles(vfat);
    {
        const test_support::ScopedSaveJournal run(settings.filePath("Save journal"));
        ASSERT_TRUE(test_support::KillSaveAt(framework::SaveStep::Sync, p, [&] {
            dialogs.answers.push_back(p);
            m.Export().Push();
        }));
        EXPECT_EQ(tool_test::FolderEntries(dir.path()).filter(QRegularExpression("^\\.tessara~killed\\.txt~.+\\.saving$")).size(), 1);
    }
    const test_support::ScopedSaveJournal next(settings.filePath("Save journal"));
    for (const QString& folder : framework::JournalledFolders())
        framework::RemoveLeftTemporaries(folder);
    EXPECT_EQ(tool_test::FolderEntries(dir.path()), before);
    EXPECT_EQ(readFile(p), "an older file\r\n");
    EXPECT_TRUE(framework::JournalledFolders().isEmpty());
}

// The road under a read-only file system, a full disk and a failing rename.
TEST_F(MunsellMeasureTest, AFailedSaveSaysTheSystemsReason) {
    connectPro3();
    Munsell& m = w();
    m.MunsellGet().Push();
    const QString p = dir.filePath("killed.txt");
    tool_test::ExpectFailedSavesToSayWhy(p, [&] {
        dialogs.answers.push_back(p);
        m.Export().Push();
    });
}

TEST_F(MunsellMeasureTest, SavingCancelledOrFailing) {
    Munsell& m = w();
    // Cancelled: nothing written, nothing told; the poll back as it was.
    host.poll.SetRunMode(Timer::Mode::Single);
    m.Export().Push();
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.txt"}, QDir::Files).isEmpty());
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Single);

    // A write that fails half-way: EM-35, the old file as it was.
    const QString p = dir.filePath("old.txt");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    dialogs.answers.push_back(p);
    {
        const FileSizeLimit limit(64);
        m.Export().Push();
        framework::SaveQueue::FinishAll();  // the write meets the limit behind the windows
    }
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts()[0], "File too large\n(EM-35) The < old.txt > file could not be written.\nThe data was NOT saved!");
    EXPECT_EQ(readFile(p), "old");
    EXPECT_EQ(prompt.modes, std::vector<Timer::Mode>({Timer::Mode::Off}));

    // A target that cannot be written: EM-34.
    QDir(dir.path()).mkdir("folder.txt");
    dialogs.answers.push_back(dir.filePath("folder.txt"));
    m.Export().Push();
    EXPECT_TRUE(texts().back().contains("\n(EM-34) The < folder.txt > file"));

    // A failure while the text is built: EM-39 and no dialog.
    const size_t asked = dialogs.requests.size();
    io::ExportClock() = []() -> QDateTime { throw std::runtime_error("no clock"); };
    m.Export().Push();
    EXPECT_EQ(texts().back(), "(EM-39) An unknown Exception error occured when saving the file.\n"
                              "Please contact Zelvarin for help.");
    EXPECT_EQ(dialogs.requests.size(), asked);
    EXPECT_EQ(host.poll.RunMode(), Timer::Mode::Single);
}

TEST_F(MunsellMeasureTest, AReadOnlyFileStaysAsItWas) {
    const QString p = dir.filePath("locked.txt");
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QFile::setPermissions(p, QFileDevice::ReadOwner);
    test_support::ScopedWriteFailures failures;
    test_support::PermissionBindsRoot(failures, framework::SaveStep::Check, p, p);
    dialogs.answers.push_back(p);
    w().Export().Push();
    EXPECT_EQ(texts(), QStringList({"Permission denied\n(EM-34) The < locked.txt > file cannot be replaced: there is no "
                                    "permission to change it.\nThe data was NOT saved!"}));
    EXPECT_EQ(readFile(p), "old");
}

// "Save to file..." gives the window back at once: a key typed while the
// report's sync is held is answered there and then, the file is whole once
// the sync is let go. The key waits in the event queue, posted before the
// save, and only a posted call lets the sync go: a save that held the
// user's input until its sync ended would leave the key unanswered there.
TEST_F(MunsellMeasureTest, AKeyTypedWhileTheReportSyncsIsAnswered) {
    Munsell& m = w();
    m.ShowFront();
    framework::TextField& box = m.RGBbox(0);
    box.setFocus();
    box.selectAll();
    const QString p = dir.filePath("report.txt");
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7"));
    QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, "7"));
    QString typedInTheSync;
    bool fileThereInTheSync = true;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";
        typedInTheSync = box.Text();
        fileThereInTheSync = QFileInfo::exists(p);
        disk.Release();
    });
    dialogs.answers.push_back(p);
    m.Export().Push();
    QCoreApplication::processEvents();
    EXPECT_EQ(typedInTheSync, "7") << "the key waited for the sync";
    EXPECT_FALSE(fileThereInTheSync) << "nothing of the file before it is whole";
    EXPECT_TRUE(readFile(p).startsWith("Munsell Conversion Report (User-typed input)\r\n"));
    EXPECT_FALSE(disk.WaitedOut());
    EXPECT_TRUE(texts().isEmpty());
}

// Closing the window right after a save waits for it, and says so: the
// progress window names the file until it is whole, then the window goes.
// The test's clock lets the sync go once the progress window has shown.
TEST_F(MunsellMeasureTest, ClosingTheWindowWaitsForItsSaveAndSaysSo) {
    Munsell& m = w();
    m.ShowFront();
    const QString p = dir.filePath("closing.txt");
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    test_support::ReleasedWhenShown shown(disk);
    dialogs.answers.push_back(p);
    m.Export().Push();
    EXPECT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";
    EXPECT_FALSE(QFileInfo::exists(p));
    m.Close();
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(shown.shownWhile, "Saving < closing.txt >");
    EXPECT_EQ(framework::SaveQueue::Pending(), 0);
    EXPECT_TRUE(QFile(p).open(QIODevice::ReadOnly)) << "the file was whole when the window went";
    EXPECT_TRUE(readFile(p).startsWith("Munsell Conversion Report"));
    EXPECT_TRUE(texts().isEmpty());
}

}  // namespace
}  // namespace munsell_test
