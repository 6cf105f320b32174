// The Density window's measuring roads through the simulated i1Pro family:
// what each family is set up for and files, the failures that file nothing,
// the calibration and paper before a sample, the key poll and the cursor
// after every exit, and the instrument's density options.

#include "density_fixture.h"

#include "colour/density.h"
#include "instruments/dorave_driver.h"
#include "instruments/i1pro_drivers.h"

#include <QFile>

#include <cmath>

namespace density_test {
namespace {

using framework::Timer;
using platform::instrument_libs::SimDevice;
using platform::instrument_libs::SimScene;
using Sim = platform::instrument_libs::SimulatedInstruments;

// The status T densities of a flat reflectance, as the window files them.
double visualDensity(double r) {
    std::array<double, 36> s;
    s.fill(r);
    std::array<double, 5> d{};
    GV::D_ISO(s, "Status T", d);
    return d[3];
}

class DensityMeasureTest : public DensityTest {
protected:
    // Connects the device behind `library` as the instrument list would and
    // marks every reflectance calibration as fresh.
    SimDevice& plug(const QString& library, SimDevice device, const char* entry) {
        SimDevice& d = sim.attach(library, std::move(device));
        GV::PrefInstrument = QString::fromLatin1(entry);
        QString message;
        bool ok = false;
        if (library == Sim::kDorAve)
            ok = GV::i1MBS_checkDevice(GV::PrefInstrument, message);
        else if (library == Sim::kI1Pro64)
            ok = GV::i1Pro2_checkDevice(message);
        else
            ok = GV::i1Pro3_checkDevice(message);
        EXPECT_TRUE(ok) << message.toStdString();
        for (const char* mode : {"SingleReflectance", "ReflectanceSpot", "DualReflectanceSpot", "ReflectanceM3Spot"})
            d.calibrations[QString::fromLatin1(mode)] = {sim.now(), 0};
        GV::InstrumentCalRequired = false;
        w().updateFlags(0, true);
        return d;
    }
    // A patch reading 0.2 under M0, 0.3 under M1, 0.4 under M2 and 0.5 under M3.
    static SimScene patchScene() {
        auto flat = [](double v) {
            platform::instrument_libs::Spectrum36 s;
            s.fill(v);
            return s;
        };
        return SimScene::patch(flat(0.2), {{"M0", flat(0.2)}, {"M1", flat(0.3)}, {"M2", flat(0.4)}, {"M3", flat(0.5)}});
    }
    Timer& poll() { return host.poll; }
};

// One family's reading: its instrument, the condition chosen before it and
// what it must file.
struct FamilyRow {
    const char* name;
    const char* library;
    SimDevice (*device)();
    const char* entry;
    int radio;         // the condition selected before the reading (-1: as the instrument leaves it)
    const char* mode;  // the set-up's measurement mode
    const char* filed; // the conditions filed, M0 M1 M2 M3 ("x" filed, "." zero)
    double kept;       // the reflectance whose densities are kept
    bool m3;
};
void PrintTo(const FamilyRow& r, std::ostream* os) { *os << r.name; }

class DensityFamilyTest : public DensityMeasureTest, public ::testing::WithParamInterface<FamilyRow> {};

TEST_P(DensityFamilyTest, IsSetUpAndFilesItsConditions) {
    const FamilyRow& r = GetParam();
    const QString library = QString::fromLatin1(r.library);
    SimDevice& dev = plug(library, r.device(), r.entry);
    dev.scene = patchScene();
    if (r.m3)
        dev.head = "Polarizer";
    tools::Density& d = w();
    if (r.radio >= 0)
        d.MeasCondButton(r.radio).SetValue(true);
    ASSERT_EQ(d.DM3_mode, r.m3);
    prompt.shown.clear();
    poll().SetRunMode(Timer::Mode::Multiple);
    d.densityGet(0).Push();
    EXPECT_EQ(dev.option("MeasurementMode"), r.mode);
    QString filed;
    for (int c = 0; c < 4; ++c)
        filed += d.spectra.dens(10, c, 0) != 0 ? 'x' : '.';
    EXPECT_EQ(filed, r.filed);
    const density::Family& fam = r.m3 ? d.DM3 : d.D;
    const density::Family& other = r.m3 ? d.D : d.DM3;
    EXPECT_NEAR(fam.densAbs(0, 3), visualDensity(r.kept), 1e-4);
    EXPECT_TRUE(fam.testStatus(0, 0, 3));
    EXPECT_FALSE(other.testStatus(0, 0, 0));
    EXPECT_EQ(d.D_MEASstatus(0).FillColor(), kGreen);
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join('|').toStdString();
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
    if (QString(r.filed) == "xxx.") {
        EXPECT_EQ(dev.option("ResultIndexKey"), "M2") << "left at M2";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Density, DensityFamilyTest,
    ::testing::Values(
        FamilyRow{"PlugInI1Pro", "DorAve64.dll", SimDevice::i1ProDorAve, "i1Pro / i1Pro 2 (non-XRGA)", -1,
                  "SingleReflectance", "..x.", 0.2, false},
        FamilyRow{"XrgaI1Pro2UnderM1", "i1Pro64", SimDevice::i1Pro2, "i1Pro / i1Pro 2 (XRGA)", 1, "DualReflectanceSpot",
                  "xxx.", 0.3, false},
        FamilyRow{"UvCutI1Pro", "i1Pro64", SimDevice::i1Pro, "i1Pro / i1Pro 2 (XRGA)", -1, "ReflectanceSpot", "..x.",
                  0.4, false},
        FamilyRow{"I1Pro3UnderM0", "i1Pro364", SimDevice::i1Pro3, "i1Pro 3", 0, "ReflectanceSpot", "xxx.", 0.2, false},
        FamilyRow{"I1Pro3PlusUnderM3", "i1Pro364", SimDevice::i1Pro3Plus, "i1Pro 3", 3, "ReflectanceM3Spot", "...x", 0.5,
                  true}),
    [](const ::testing::TestParamInfo<FamilyRow>& info) { return std::string(info.param.name); });

// A reading that fails: its message (empty: the not-connected dialog).
struct FailureRow {
    const char* name;
    const char* library;
    const char* function;
    int64_t code;
    const char* message;
};
void PrintTo(const FailureRow& r, std::ostream* os) { *os << r.name; }

class DensityFailureTest : public DensityMeasureTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(DensityFailureTest, FilesNothingAndDoesNotBeep) {
    const FailureRow& c = GetParam();
    const QString library = QString::fromLatin1(c.library);
    const bool pro3 = library == Sim::kI1Pro364;
    plug(library, pro3 ? SimDevice::i1Pro3() : SimDevice::i1Pro2(), pro3 ? "i1Pro 3" : "i1Pro / i1Pro 2 (XRGA)");
    tools::Density& d = w();
    prompt.shown.clear();
    poll().SetRunMode(Timer::Mode::Off);
    sim.injectError(library, c.function, c.code);
    d.densityGet(0).Push();
    if (*c.message) {
        EXPECT_EQ(prompt.texts(), QStringList({c.message}));
    } else {
        EXPECT_TRUE(prompt.texts().join('|').contains("The instrument is probably not connected!"));
    }
    EXPECT_FALSE(d.D.testStatus(0, 0, 0));
    EXPECT_EQ(d.D.densAbs(0, 3), 0);
    EXPECT_EQ(d.D_MEASstatus(0).FillColor(), kRed);
    // The not-connected dialog beeps by itself; the reading never does.
    EXPECT_EQ(prompt.beeps(), c.code == 1 ? 1 : 0);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Off) << "the mode it had";
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
}

INSTANTIATE_TEST_SUITE_P(
    Density, DensityFailureTest,
    ::testing::Values(
        FailureRow{"I1Pro2Trigger7", "i1Pro64", "I1_TriggerMeasurement", 7,
                   "Cannot initiate the 'Density' measurement (Error code: 7).\n\nThis measurement is cancelled!"},
        FailureRow{"I1Pro2Trigger1", "i1Pro64", "I1_TriggerMeasurement", 1, ""},
        FailureRow{"I1Pro2Read", "i1Pro64", "I1_GetSpectrum", 9,
                   "Cannot get spectral data from the instrument (Error code: 9).\n\nThis measurement is cancelled!"},
        FailureRow{"I1Pro3Trigger21", "i1Pro364", "I1PRO3_TriggerMeasurement", 21,
                   "Cannot trigger the i1Pro 3 (Error code: 21).\nThe STANDARD HEAD is either NOT INSTALLED or NOT "
                   "LOCKED; please check."},
        FailureRow{"I1Pro3Trigger22", "i1Pro364", "I1PRO3_TriggerMeasurement", 22,
                   "Cannot trigger the i1Pro 3 (Error code: 22).\nThe POLARIZER HEAD is either NOT INSTALLED or NOT "
                   "LOCKED; please check."},
        FailureRow{"I1Pro3Trigger52", "i1Pro364", "I1PRO3_TriggerMeasurement", 52,
                   "Cannot trigger the i1Pro 3 (Error code: 52).\nUSB communication error: Try to disconnect and "
                   "reconnect the instrument. Also check the cable, the connections, or try another port/hub."},
        FailureRow{"I1Pro3Trigger53", "i1Pro364", "I1PRO3_TriggerMeasurement", 53,
                   "Cannot trigger the i1Pro 3 (Error code: 53).\nUSB power problem: Check the cable, the connections, "
                   "or try another port/hub."},
        FailureRow{"I1Pro3Trigger7", "i1Pro364", "I1PRO3_TriggerMeasurement", 7,
                   "Cannot trigger the i1Pro 3 (Error code: 7)."},
        FailureRow{"I1Pro3M0Read", "i1Pro364", "I1PRO3_GetSpectrum", 3,
                   "Cannot get the M0 spectral data from the instrument (Error code: 3).\n\nThis measurement is "
                   "cancelled!"}),
    [](const ::testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

TEST_F(DensityMeasureTest, AConditionThatFailsPartWayFilesNoneOfTheReading) {
    SimDevice& dev = plug(Sim::kI1Pro64, SimDevice::i1Pro2(), "i1Pro / i1Pro 2 (XRGA)");
    dev.scene = patchScene();
    tools::Density& d = w();
    d.MeasCondButton(0).SetValue(true);
    GV::spectrumVector.fill(0.77);
    struct Case {
        const char* function;
        int times;
        const char* message;
    };
    for (const Case& c : {Case{"I1_SetOption", 1, "Cannot set the M1 'Measurement Condition' (Error code: 4)."},
                          Case{"I1_GetSpectrum", 3, "Cannot get spectral data from the instrument (Error code: 4)."}}) {
        prompt.shown.clear();
        sim.injectError(Sim::kI1Pro64, c.function, 4, c.times);
        d.D_input(0);
        EXPECT_EQ(prompt.texts(), QStringList({QString(c.message) + "\n\nThis measurement is cancelled!"}));
        EXPECT_FALSE(d.D.testStatus(0, 0, 0));
        EXPECT_EQ(d.spectra.dens(3, 0, 0), 0);
        EXPECT_EQ(prompt.beeps(), 0);
        while (sim.takeInjected(Sim::kI1Pro64, c.function)) {
        }
    }
    // The M1 step failed after the M0 spectrum reached the shared spectrum.
    prompt.shown.clear();
    GV::spectrumVector.fill(0.77);
    sim.injectError(Sim::kI1Pro64, "I1_SetOption", 4);
    d.D_input(0);
    EXPECT_NEAR(GV::spectrumVector(3), 0.2, 1e-6);
}

TEST_F(DensityMeasureTest, UnderM3TheMessagesNameTheI1Pro3PlusAndItsM3Data) {
    SimDevice& plus = plug(Sim::kI1Pro364, SimDevice::i1Pro3Plus(), "i1Pro 3");
    plus.head = "Polarizer";
    w().MeasCondButton(3).SetValue(true);
    prompt.shown.clear();
    sim.injectError(Sim::kI1Pro364, "I1PRO3_GetSpectrum", 5);
    w().densityGet(0).Push();
    EXPECT_EQ(prompt.texts(), QStringList({"Cannot get the M3 spectral data from the instrument (Error code: 5).\n\nThis "
                                           "measurement is cancelled!"}));
    EXPECT_FALSE(w().DM3.testStatus(0, 0, 0));
    prompt.shown.clear();
    sim.injectError(Sim::kI1Pro364, "I1PRO3_TriggerMeasurement", 22);
    w().densityGet(0).Push();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith("Cannot trigger the i1Pro 3 Plus (Error code: 22).\n"));
}

TEST_F(DensityMeasureTest, ACalibrationAndThePaperComeBeforeTheSample) {
    SimDevice& dev = plug(Sim::kI1Pro64, SimDevice::i1Pro2(), "i1Pro / i1Pro 2 (XRGA)");
    dev.scene = patchScene();
    tools::Density& d = w();
    // A complete trap slot and a complete print-contrast slot stored earlier.
    selectTest(2);
    for (int p = 0; p < 3; ++p)
        file(0, p, Flat(0.1 + 0.1 * p));
    d.D_RECOMP(true);
    selectTest(3);
    file(0, 0, Flat(0.05));
    file(0, 1, Flat(0.3));
    d.D_RECOMP(true);
    d.D.TRAPout(0) = 12345;
    selectTest(0);
    d.D_WBASEsel(1).SetValue(true);
    const double pcBefore = d.D.PCout(0, 3);
    GV::InstrumentCalRequired = true;
    prompt.shown.clear();
    poll().SetRunMode(Timer::Mode::Multiple);
    d.densityGet(0).Push();
    const QStringList t = prompt.texts();
    const int paper = static_cast<int>(t.indexOf(
        "The PAPER substrate needs to be measured first. Place the instrument on the PAPER and click OK when ready."));
    const int sample = static_cast<int>(t.indexOf("Now place the instrument on the SAMPLE and click OK when ready."));
    ASSERT_GE(paper, 1) << "after the calibration's own instructions: " << t.join('|').toStdString();
    EXPECT_GT(sample, paper);
    EXPECT_EQ(t.count("Now place the instrument on the SAMPLE and click OK when ready."), 1);
    EXPECT_FALSE(GV::InstrumentCalRequired);
    EXPECT_TRUE(sim.calls(Sim::kI1Pro64).join(' ').contains("I1_Calibrate"));
    // The paper (M2 radio: 0.4) recomputed test 3 on the paper, not test 2.
    EXPECT_TRUE(d.D.PAPERmeasured);
    EXPECT_NEAR(d.D.paper(3), visualDensity(0.4), 1e-4);
    EXPECT_NE(d.D.PCout(0, 3), pcBefore);
    EXPECT_EQ(d.D.TRAPout(0), 12345);
    EXPECT_TRUE(d.D.testStatus(0, 0, 3));
    EXPECT_EQ(prompt.beeps(), 2) << "the paper and the sample";
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);

    // "Calibrate" always calibrates, in the mode of the next reading.
    sim.clearLog();
    d.Calibrate().Push();
    EXPECT_TRUE(sim.calls(Sim::kI1Pro64).join(' ').contains("I1_Calibrate"));
    EXPECT_EQ(dev.option("MeasurementMode"), "DualReflectanceSpot");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);

    // A function the library does not export: its message, nothing filed.
    sim.removeFunction(Sim::kI1Pro64, "I1_TriggerMeasurement");
    prompt.shown.clear();
    d.D_measNum(1).SetValue(true);
    poll().SetRunMode(Timer::Mode::Single);
    d.densityGet(0).Push();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].contains("I1_TriggerMeasurement"));
    EXPECT_FALSE(d.D.testStatus(0, 1, 0));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Single);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);
}

TEST_F(DensityMeasureTest, ThePaperButtonRedisplaysAfterAFailedReadingToo) {
    plug(Sim::kI1Pro64, SimDevice::i1Pro2(), "i1Pro / i1Pro 2 (XRGA)");
    tools::Density& d = w();
    sim.injectError(Sim::kI1Pro64, "I1_TriggerMeasurement", 8);
    d.densityPaperGet().Push();
    EXPECT_EQ(prompt.texts(), QStringList({"Cannot initiate the 'White base PAPER' measurement (Error code: 8)."}));
    EXPECT_FALSE(d.D.PAPERmeasured);
    EXPECT_EQ(d.D_PAPERstatus().FillColor(), kRed);
    prompt.shown.clear();
    d.densityPaperGet().Push();
    EXPECT_TRUE(d.D.PAPERmeasured);
    EXPECT_EQ(d.D_PAPERstatus().FillColor(), kGreen);
    EXPECT_NEAR(d.D.paper(3), visualDensity(0.9), 1e-4) << "the white tile";
    EXPECT_NEAR(d.spectra.paper(5, 1), 0.9, 1e-6);
}

TEST_F(DensityMeasureTest, TheDensityOptionsWriteOnlyWhatDiffers) {
    tools::Density& d = w();
    QString message = "kept";
    // No family of the three: true, no call, the message kept.
    GV::PrefInstrument = "Eye-One Display";
    EXPECT_TRUE(d.D_FILTERsetup(message));
    EXPECT_EQ(message, "kept");
    SimDevice& dev = plug(Sim::kI1Pro64, SimDevice::i1Pro2(), "i1Pro / i1Pro 2 (XRGA)");
    dev.options["Colorimetric.DensityFilterMode"] = "Cyan";
    dev.options["Colorimetric.WhiteBase"] = "Paper";
    // "Auto" is selected: written once, then equal.
    sim.clearLog();
    EXPECT_TRUE(d.D_FILTERsetup(message));
    EXPECT_EQ(dev.option("Colorimetric.DensityFilterMode"), "Auto");
    sim.clearLog();
    EXPECT_TRUE(d.D_FILTERsetup(message));
    EXPECT_FALSE(sim.calls(Sim::kI1Pro64).join(' ').contains("I1_SetOption"));
    // "Man" with no channel selected asks for "Black".
    d.densityFilterMode(1).SetValue(true);
    d.D_CMYKsel(d.lastDensityStatus).SetValue(false);
    EXPECT_TRUE(d.D_FILTERsetup(message));
    EXPECT_EQ(dev.option("Colorimetric.DensityFilterMode"), "Black");
    // The white base is always "Absolute", whatever the radios.
    d.D_WBASEsel(1).SetValue(true);
    EXPECT_TRUE(d.D_WBASEsetup(message));
    EXPECT_EQ(dev.option("Colorimetric.WhiteBase"), "Absolute");
    // A failed read writes nothing; a failed write names its code.
    sim.injectError(Sim::kI1Pro64, "I1_GetOption", 6);
    sim.clearLog();
    EXPECT_FALSE(d.D_WBASEsetup(message));
    EXPECT_EQ(message, "Cannot read the i1Pro/i1Pro 2 'White base' setting (Error code: 6).");
    EXPECT_FALSE(sim.calls(Sim::kI1Pro64).join(' ').contains("I1_SetOption"));
    d.densityFilterMode(0).SetValue(true);
    sim.injectError(Sim::kI1Pro64, "I1_SetOption", 2);
    EXPECT_FALSE(d.D_FILTERsetup(message));
    EXPECT_EQ(message, "Cannot set the i1Pro/i1Pro 2 'Filter mode' (Error code: 2).");
    // The window's own standard rows have no wanted value: nothing asked.
    sim.clearLog();
    message = "kept";
    EXPECT_TRUE(d.D_STDsetup(message));
    EXPECT_TRUE(sim.calls(Sim::kI1Pro64).isEmpty());
    EXPECT_EQ(message, "kept");
}

TEST_F(DensityMeasureTest, ThePlugInsCodeOneIsAnOrdinaryError) {
    plug(Sim::kDorAve, SimDevice::i1ProDorAve(), "i1Pro / i1Pro 2 (non-XRGA)");
    prompt.shown.clear();
    sim.injectError(Sim::kDorAve, "I1_TriggerMeasurement", 1);
    w().densityGet(0).Push();
    EXPECT_EQ(prompt.texts(),
              QStringList({"Cannot initiate the 'Density' measurement (Error code: 1).\n\nThis measurement is cancelled!"}));
    EXPECT_FALSE(GV::InstrumentNameInternal.isEmpty()) << "no not-connected dialog";
    EXPECT_FALSE(w().D.testStatus(0, 0, 0));
}

TEST_F(DensityMeasureTest, ThePlugInsEmptyOptionIsAReadFailure) {
    SimDevice& dev = plug(Sim::kDorAve, SimDevice::i1ProDorAve(), "i1Pro / i1Pro 2 (non-XRGA)");
    dev.answers["Colorimetric.DensityFilterMode"] = {0, QString()};
    QString message;
    EXPECT_FALSE(w().D_FILTERsetup(message));
    EXPECT_EQ(message, "Cannot read the i1Pro/i1Pro 2 'Filter mode' setting.");
}


// The spot colour tone value from readings: paper, solid and tint read through
// the instrument, each kept as Vx, Vy, Vz of its XYZ under D50 and the 2°
// observer, whatever the window's other choices. The values are worked here
// from the published D50 2° tristimulus weights and the CIELAB lightness
// function applied to X, Y and Z in turn.
TEST_F(DensityMeasureTest, SpotColourToneValuesAreWorkedUnderD50AndTheTwoDegreeObserver) {
    SimDevice& dev = plug(Sim::kI1Pro64, SimDevice::i1Pro2(), "i1Pro / i1Pro 2 (XRGA)");
    tools::Density& d = w();
    selectTest(1);
    d.MeasCondButton(0).SetValue(true);
    // The weights, and the white they add up to.
    std::array<std::array<double, 3>, 36> weight{};
    {
        QFile f(QStringLiteral(TESSARA_FIXTURES "/reference/D50-2.csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        f.readLine();
        for (size_t k = 0; k < 36; ++k) {
            const QStringList row = QString::fromUtf8(f.readLine()).trimmed().split(',');
            ASSERT_EQ(row.value(0).toInt(), 380 + 10 * int(k));
            for (size_t i = 0; i < 3; ++i)
                weight[k][i] = row.value(qsizetype(i) + 1).toDouble();
        }
    }
    std::array<double, 3> white{};
    for (const auto& w3 : weight)
        for (size_t i = 0; i < 3; ++i)
            white[i] += w3[i];
    const auto vxyz = [&](const platform::instrument_libs::Spectrum36& r) {
        std::array<double, 3> v{};
        for (size_t i = 0; i < 3; ++i) {
            double x = 0;
            for (size_t k = 0; k < 36; ++k)
                x += r[k] * weight[k][i];
            const double t = x / white[i];  // relative to the white, as Y / 100
            const double f = t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
            v[i] = 116 * f - 16;
        }
        return v;
    };
    // A cyan solid, its half-tone tint and a warm paper.
    platform::instrument_libs::Spectrum36 paperR, solidR, tintR;
    for (size_t k = 0; k < 36; ++k) {
        const double nm = 380 + 10.0 * double(k);
        paperR[k] = 0.86 + 0.04 * (nm - 380) / 350;
        solidR[k] = 0.04 + 0.6 * std::exp(-std::pow((nm - 480) / 60, 2));
        tintR[k] = 0.5 * (paperR[k] + solidR[k]);
    }
    dev.scene = SimScene::patch(paperR);
    ASSERT_TRUE(d.D_PAPERinput());
    dev.scene = SimScene::patch(solidR);
    d.D_input(0);
    dev.scene = SimScene::patch(tintR);
    d.D_input(1);

    const auto p = vxyz(paperR), s = vxyz(solidR), t = vxyz(tintR);
    double num = 0, den = 0;
    for (size_t j = 0; j < 3; ++j) {
        num += (t[j] - p[j]) * (t[j] - p[j]);
        den += (s[j] - p[j]) * (s[j] - p[j]);
    }
    // The values each reading files and shows at once, then the same after
    // the window computes everything again from the kept spectra.
    for (const char* when : {"as read", "recomputed"}) {
        SCOPED_TRACE(when);
        for (size_t j = 0; j < 3; ++j) {
            EXPECT_NEAR(d.D.paperVxyz(int(j)), p[j], 0.02) << j;
            EXPECT_NEAR(d.D.DAinVxyz(0, 0, int(j)), s[j], 0.02) << j;
            EXPECT_NEAR(d.D.DAinVxyz(0, 1, int(j)), t[j], 0.02) << j;
        }
        EXPECT_NEAR(d.D.DAoutSCTV(0, 1), 100 * std::sqrt(num / den), 0.05);
        recompute();
    }
}

}  // namespace
}  // namespace density_test
