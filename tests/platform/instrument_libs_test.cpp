// The instrument-library stand-in: loading by path, binding by name, and the
// simulator's devices, clock, key latch, injected errors and log.

#include "platform/instrument_libs/dorave_mbs.h"
#include "platform/instrument_libs/i1d3_sdk.h"
#include "platform/instrument_libs/i1pro_sdk.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "platform/instrument_libs/spyder_sdk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace platform::instrument_libs;

namespace {

// The fixture registers this folder with the simulator and path() builds on it. The two must
// agree, since a library asked for from another folder is not found.
const QString kFolder = QStringLiteral("/opt/tessara");

QString path(const QString& name) { return kFolder + QLatin1Char('/') + name; }

// require raises FunctionNotFound rather than returning null, so callers use the result unchecked.
// Tests of the i1Pro3 devices have to pass kI1Pro364, because the default names the other library.
std::shared_ptr<I1ProSdk> i1(const QString& lib = SimulatedInstruments::kI1Pro64) {
    return LibraryRegistry::require<I1ProSdk>(path(lib));
}

// Opens the first device of an i1Pro-shaped library and returns its handle.
uint64_t openFirst(I1ProSdk& lib) {
    // GetDevices points this at a list the caller neither allocates nor frees.
    const uint64_t* list = nullptr;
    uint32_t count = 0;
    EXPECT_EQ(lib.GetDevices(&list, &count), 0);
    // A helper that returns a value cannot use the ASSERT macros, and EXPECT does not stop it. A
    // device must therefore be attached before the call, because list[0] is read whatever the
    // count.
    EXPECT_GE(count, 1u);
    EXPECT_EQ(lib.OpenDevice(list[0]), 0);
    return list[0];
}

QString getOption(I1ProSdk& lib, uint64_t h, const char* key, int64_t* code = nullptr) {
    // The marker shows whether the library wrote anything. If it comes back unchanged, the call
    // left the buffer alone, which an empty initial buffer could not tell from an empty answer.
    char value[256] = "untouched";
    uint32_t capacity = 256;
    const int64_t rc = lib.GetOption(h, key, value, &capacity);
    if (code)
        *code = rc;
    return QString::fromUtf8(value);
}

class InstrumentLibs : public ::testing::Test {
protected:
    void SetUp() override { sim.setProgramFolder(kFolder); }
    // Declared before scope, so it is built first and destroyed last: the bound backend never
    // outlives its scope. Scatter is off so that readings can be compared with exact expected
    // values.
    SimulatedInstruments sim{SimulatedInstruments::Scatter::Off};
    ScopedLibraryBackend scope{sim};
};

}  // namespace

// Uses plain TEST because the fixture would bind a simulator. The first assertion also catches a
// backend left bound by an earlier test.
TEST(InstrumentRegistry, NoBackendFindsNothingAndRequireRaisesNotFound) {
    ASSERT_EQ(LibraryRegistry::bound(), nullptr);
    EXPECT_EQ(LibraryRegistry::load(path("i1Pro64")), nullptr);
    EXPECT_THROW(LibraryRegistry::require<I1ProSdk>(path("i1Pro64")), FunctionNotFound);
    EXPECT_FALSE(DorAveMBS::LoadLibrary(path("DorAve64.dll")));
    try {
        DorAveMBS::GetOption(QStringLiteral("Connection"));
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "no library loaded";
    } catch (const FunctionNotFound& e) {
        // The message carries the library's function name with its I1_ prefix, not the name of the
        // C++ wrapper that was called.
        EXPECT_EQ(e.message(), QStringLiteral("Missing function I1_GetOption"));
    }
}

TEST_F(InstrumentLibs, LoadsOnlyByAbsolutePathFromTheProgramFolder) {
    EXPECT_NE(LibraryRegistry::load(path("i1Pro64")), nullptr);
    // A bare name, a relative path and another absolute folder are each refused, although the same
    // library has just loaded by its full path.
    EXPECT_EQ(LibraryRegistry::load(QStringLiteral("i1Pro64")), nullptr);
    EXPECT_EQ(LibraryRegistry::load(QStringLiteral("./i1Pro64")), nullptr);
    EXPECT_EQ(LibraryRegistry::load(QStringLiteral("/tmp/i1Pro64")), nullptr);
    EXPECT_EQ(LibraryRegistry::load(path("unknown64")), nullptr);
    EXPECT_FALSE(DorAveMBS::LoadLibrary(QStringLiteral("DorAve64.dll")));
    EXPECT_TRUE(DorAveMBS::LoadLibrary(path("DorAve64.dll")));
    // The wrong kind of library is not found either.
    EXPECT_THROW(LibraryRegistry::require<I1d3Sdk>(path("i1Pro64")), FunctionNotFound);
}

TEST_F(InstrumentLibs, RemovedLibraryOrFunctionRaisesNotFoundAtTheCall) {
    sim.attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    // The library object is taken before anything is removed. It stays usable afterwards, and a
    // missing function shows only when that function is called.
    auto lib = i1();
    const uint64_t h = openFirst(*lib);
    sim.removeFunction(SimulatedInstruments::kI1Pro64, QStringLiteral("I1_Calibrate"));
    try {
        lib->Calibrate(h);
        FAIL() << "function removed";
    } catch (const FunctionNotFound& e) {
        EXPECT_EQ(e.function(), QStringLiteral("I1_Calibrate"));
        EXPECT_EQ(e.library(), QStringLiteral("i1Pro64"));
    }
    // Removing one function leaves the others of the same library working through the same object
    // and the same open handle.
    EXPECT_EQ(getOption(*lib, h, "DeviceTypeKey"), QStringLiteral("i1Pro"));
    sim.removeLibrary(SimulatedInstruments::kI1Pro64);
    // Here the whole library is gone, so an object obtained earlier raises at the call, while a
    // fresh load returns null.
    EXPECT_THROW(lib->GetOption(h, "DeviceTypeKey", nullptr, nullptr), FunctionNotFound);
    EXPECT_EQ(LibraryRegistry::load(path("i1Pro64")), nullptr);
}

TEST_F(InstrumentLibs, DeviceListOpenAndUnplugging) {
    auto lib = i1(SimulatedInstruments::kI1Pro364);
    const uint64_t* list = nullptr;
    // Starts at a wrong value, so the 0 checked below must have been written by the call.
    uint32_t count = 7;
    EXPECT_EQ(lib->GetDevices(&list, &count), 0);  // nothing attached
    EXPECT_EQ(count, 0u);
    sim.attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3());
    sim.attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3Plus());
    EXPECT_EQ(lib->GetDevices(&list, &count), 0);
    ASSERT_EQ(count, 2u);
    EXPECT_NE(list[0], 0u);
    EXPECT_NE(list[0], list[1]);
    EXPECT_EQ(lib->OpenDevice(list[1]), 0);
    EXPECT_EQ(getOption(*lib, list[1], "DeviceTypeKey"), QStringLiteral("i1Pro3(LA)"));
    EXPECT_EQ(lib->OpenDevice(0), 1);  // no device has handle 0

    // Iterates by reference: the flag has to reach the simulator's own devices, not copies.
    for (SimDevice& d : sim.devices(SimulatedInstruments::kI1Pro364))
        d.unplugged = true;
    int64_t code = 0;
    // The handle was opened before the unplugging. Its next call fails with 1 and writes no value.
    EXPECT_EQ(getOption(*lib, list[1], "DeviceTypeKey", &code), QStringLiteral("untouched"));
    EXPECT_EQ(code, 1);
    // Unplugged devices are not the same as none attached: both give a count of 0, but the empty
    // list above returned 0 and this returns 12.
    EXPECT_EQ(lib->GetDevices(&list, &count), 12);
    EXPECT_EQ(count, 0u);
}

TEST_F(InstrumentLibs, OptionsAnswersAndInjectedErrorsLeaveTheValueAreaAlone) {
    // attach returns a reference to the simulator's own device, so what the test changes in dev
    // later is what the library answers with.
    SimDevice& dev = sim.attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    auto lib = i1();
    const uint64_t h = openFirst(*lib);
    int64_t code = -1;
    EXPECT_EQ(getOption(*lib, h, "HWRevision", &code), QStringLiteral("E"));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(getOption(*lib, h, "NoSuchKey", &code), QStringLiteral("untouched"));
    EXPECT_EQ(code, 2);

    EXPECT_EQ(lib->SetOption(h, "MeasurementMode", "EmissionSpot"), 0);
    // An accepted option is stored on the device under its key, where the test can read it without
    // going through GetOption.
    EXPECT_EQ(dev.options["MeasurementMode"], QStringLiteral("EmissionSpot"));
    EXPECT_EQ(lib->SetOption(h, "MeasurementMode", "ReflectanceM3Spot"), 6);  // not offered
    EXPECT_EQ(lib->SetOption(h, "HWRevision", "A"), 2);                      // read-only

    dev.answers["SerialNumber"] = {0, std::nullopt};  // answers without writing
    EXPECT_EQ(getOption(*lib, h, "SerialNumber", &code), QStringLiteral("untouched"));
    EXPECT_EQ(code, 0);
    // A non-zero code wins over the prepared text: the caller gets 11 and the text is not written.
    dev.answers["SerialNumber"] = {11, QStringLiteral("ignored")};
    EXPECT_EQ(getOption(*lib, h, "SerialNumber", &code), QStringLiteral("untouched"));
    EXPECT_EQ(code, 11);

    // The last argument is the number of calls that fail. With 2, the first two reads give 52 and
    // the third answers E again. HWRevision is read because SerialNumber still has its prepared
    // answer of 11.
    sim.injectError(SimulatedInstruments::kI1Pro64, QStringLiteral("I1_GetOption"), 52, 2);
    EXPECT_EQ(getOption(*lib, h, "HWRevision", &code), QStringLiteral("untouched"));
    EXPECT_EQ(code, 52);
    getOption(*lib, h, "HWRevision", &code);
    EXPECT_EQ(code, 52);
    EXPECT_EQ(getOption(*lib, h, "HWRevision", &code), QStringLiteral("E"));  // used up
    // The log keeps the function name with key and value, without the device handle.
    EXPECT_TRUE(sim.calls(SimulatedInstruments::kI1Pro64)
                    .contains(QStringLiteral("I1_SetOption(MeasurementMode, EmissionSpot)")));
}

TEST_F(InstrumentLibs, CalibrationAgeAndCountFollowTheClockPerMode) {
    SimDevice& dev = sim.attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3Plus());
    auto lib = i1(SimulatedInstruments::kI1Pro364);
    const uint64_t h = openFirst(*lib);
    // Before the first calibration the age is this large number, not an error or an empty text.
    EXPECT_EQ(getOption(*lib, h, "TimeSinceLastCalibration"), QStringLiteral("99999999"));
    ASSERT_EQ(lib->Calibrate(h), 0);  // ReflectanceSpot, standard head, on base
    // Simulated time moves on only by this call here, so the age is exactly 600 and the two
    // triggers add nothing to it.
    sim.advanceClock(600);
    EXPECT_EQ(lib->TriggerMeasurement(h), 0);
    EXPECT_EQ(lib->TriggerMeasurement(h), 0);
    EXPECT_EQ(getOption(*lib, h, "TimeSinceLastCalibration"), QStringLiteral("600"));
    EXPECT_EQ(getOption(*lib, h, "MeasureCount"), QStringLiteral("2"));

    // Another mode has its own calibration; the M3 mode needs the polariser head.
    ASSERT_EQ(lib->SetOption(h, "MeasurementMode", "ReflectanceM3Spot"), 0);
    EXPECT_EQ(getOption(*lib, h, "MeasureCount"), QStringLiteral("0"));
    // The head is checked as well as the base. On the base with the wrong head the code is 22;
    // with the right head but off the base it is 13; only with both right does the calibration
    // succeed.
    EXPECT_EQ(lib->Calibrate(h), 22);
    dev.head = QStringLiteral("Polarizer");
    dev.onBase = false;
    EXPECT_EQ(lib->Calibrate(h), 13);
    dev.onBase = true;
    EXPECT_EQ(lib->Calibrate(h), 0);
    // Modes are listed in the order they were calibrated, and the two failed attempts left no
    // entry.
    EXPECT_EQ(dev.calibratedModes, QStringList({"ReflectanceSpot", "ReflectanceM3Spot"}));
}

TEST_F(InstrumentLibs, ReadingsComeFromTheQueueThenTheScene) {
    SimDevice& dev = sim.attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    auto lib = i1();
    const uint64_t h = openFirst(*lib);
    ASSERT_EQ(lib->SetOption(h, "MeasurementMode", "EmissionSpot"), 0);
    dev.scene = SimScene::equalEnergyLight(150.0);
    SimReading exact;
    exact.spectrum.fill(0.25);
    // A queued reading goes before the scene and serves one trigger. The first trigger gives 0.25
    // although the scene is already set to 150; the second finds the queue empty and measures the
    // scene.
    dev.queue.push_back(exact);

    float s[36] = {};
    ASSERT_EQ(lib->TriggerMeasurement(h), 0);
    ASSERT_EQ(lib->GetSpectrum(h, s, 0), 0);
    EXPECT_FLOAT_EQ(s[0], 0.25f);
    ASSERT_EQ(lib->TriggerMeasurement(h), 0);
    ASSERT_EQ(lib->GetSpectrum(h, s, 0), 0);
    // dev.last holds the reading in double precision, which allows the tight tolerance. The
    // spectrum handed out is float.
    EXPECT_NEAR(dev.last.xyz[1], 150.0, 1e-9);
    EXPECT_FLOAT_EQ(s[0], s[35]);  // equal energy

    dev.scene = SimScene::equalEnergyLight(8000.0);  // beyond the device's range
    EXPECT_EQ(lib->TriggerMeasurement(h), 13);
    dev.scene = SimScene::nan();
    // A reading of NaN is still a successful trigger with code 0, so the return code alone does
    // not tell that the values are usable.
    ASSERT_EQ(lib->TriggerMeasurement(h), 0);
    ASSERT_EQ(lib->GetSpectrum(h, s, 0), 0);
    EXPECT_TRUE(std::isnan(s[10]));
}

namespace {

Spectrum36 flat(double v) {
    Spectrum36 s;
    s.fill(v);
    return s;
}

// The spectrum GetSpectrum hands back under result index `index`.
std::array<float, 36> spectrumAt(I1ProSdk& lib, uint64_t h, const char* index) {
    // Zeroed first, so a failed GetSpectrum does not hand back leftover memory.
    std::array<float, 36> s{};
    // Choosing the index only selects which result of the last trigger is returned; it does not
    // measure. The choice stays set on the device after the helper returns.
    EXPECT_EQ(lib.SetOption(h, "ResultIndexKey", index), 0);
    EXPECT_EQ(lib.GetSpectrum(h, s.data(), 0), 0);
    return s;
}

}  // namespace

TEST_F(InstrumentLibs, OneReflectanceTriggerGivesASpectrumPerResultIndex) {
    SimDevice& dev = sim.attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    auto lib = i1();
    const uint64_t h = openFirst(*lib);
    Spectrum36 own = flat(0.3);
    // Band 5 is set apart so that each source can be recognised there: 0.05 from the patch itself,
    // 0.4 from M1 and 0.2 from M2.
    own[5] = 0.05;
    dev.scene = SimScene::patch(own, {{"M1", flat(0.4)}, {"M2", flat(0.2)}});
    ASSERT_EQ(lib->SetOption(h, "MeasurementMode", "DualReflectanceSpot"), 0);
    ASSERT_EQ(lib->TriggerMeasurement(h), 0);
    EXPECT_FLOAT_EQ(spectrumAt(*lib, h, "M0")[5], 0.05f);  // the patch's own reflectance
    EXPECT_FLOAT_EQ(spectrumAt(*lib, h, "M0")[0], 0.3f);
    EXPECT_FLOAT_EQ(spectrumAt(*lib, h, "M1")[5], 0.4f);
    EXPECT_FLOAT_EQ(spectrumAt(*lib, h, "M2")[5], 0.2f);
    EXPECT_FLOAT_EQ(spectrumAt(*lib, h, "M3")[5], 0.05f);  // not taken: the reading's spectrum
    // Five spectra were fetched above, yet the log holds one trigger.
    EXPECT_EQ(sim.calls(SimulatedInstruments::kI1Pro64).filter("TriggerMeasurement").size(), 1);

    // A patch gives no light; the white tile is 0.9 under every index.
    ASSERT_EQ(lib->SetOption(h, "MeasurementMode", "EmissionSpot"), 0);
    ASSERT_EQ(lib->TriggerMeasurement(h), 0);
    EXPECT_FLOAT_EQ(spectrumAt(*lib, h, "Emissive")[5], 0.0f);
    dev.scene = SimScene::whiteTile();
    ASSERT_EQ(lib->SetOption(h, "MeasurementMode", "ReflectanceSpot"), 0);
    ASSERT_EQ(lib->TriggerMeasurement(h), 0);
    EXPECT_FLOAT_EQ(spectrumAt(*lib, h, "M1")[20], 0.9f);
}

TEST_F(InstrumentLibs, I1Pro3ReflectanceNeedsItsHeadAndGivesM3UnderThePolariser) {
    SimDevice& dev = sim.attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3Plus());
    auto lib = i1(SimulatedInstruments::kI1Pro364);
    const uint64_t h = openFirst(*lib);
    dev.scene = SimScene::patch(flat(0.5), {{"M3", flat(0.45)}});
    ASSERT_EQ(lib->SetOption(h, "MeasurementMode", "ReflectanceM3Spot"), 0);
    // The mode itself is accepted with the wrong head fitted; the mismatch is reported only at the
    // trigger.
    EXPECT_EQ(lib->TriggerMeasurement(h), 22);  // standard head fitted
    dev.head = "Polarizer";
    ASSERT_EQ(lib->TriggerMeasurement(h), 0);
    EXPECT_FLOAT_EQ(spectrumAt(*lib, h, "M3")[0], 0.45f);
    EXPECT_FLOAT_EQ(spectrumAt(*lib, h, "M1")[0], 0.5f);  // M3 alone was taken
    ASSERT_EQ(lib->SetOption(h, "MeasurementMode", "ReflectanceSpot"), 0);
    // The opposite mismatch has its own code: 22 when the polariser is missing, 21 when it is
    // fitted but not wanted.
    EXPECT_EQ(lib->TriggerMeasurement(h), 21);  // polariser fitted
    EXPECT_FLOAT_EQ(spectrumAt(*lib, h, "M3")[0], 0.45f);  // the failed trigger kept the reading
}

// Injected trigger codes fail the call and take no reading.
TEST_F(InstrumentLibs, InjectedTriggerCodesLeaveTheLastReading) {
    SimDevice& dev = sim.attach(SimulatedInstruments::kI1Pro364, SimDevice::i1Pro3());
    auto lib = i1(SimulatedInstruments::kI1Pro364);
    const uint64_t h = openFirst(*lib);
    ASSERT_EQ(lib->Calibrate(h), 0);
    dev.scene = SimScene::patch(flat(0.25));
    ASSERT_EQ(lib->TriggerMeasurement(h), 0);
    // The scene changes before the failing triggers, so one that took a reading by mistake would
    // show 0.75 instead of 0.25.
    dev.scene = SimScene::patch(flat(0.75));
    for (const int64_t code : {1, 21, 22, 52, 53}) {
        // Without a count the error serves a single call, which is why the trigger after the loop
        // succeeds with nothing to clear.
        sim.injectError(SimulatedInstruments::kI1Pro364, "I1PRO3_TriggerMeasurement", code);
        EXPECT_EQ(lib->TriggerMeasurement(h), code);
        EXPECT_FLOAT_EQ(spectrumAt(*lib, h, "M0")[0], 0.25f) << code;
    }
    // Only the one successful trigger was counted; the five failed ones were not.
    EXPECT_EQ(getOption(*lib, h, "MeasureCount"), QStringLiteral("1"));
    ASSERT_EQ(lib->TriggerMeasurement(h), 0);
    EXPECT_FLOAT_EQ(spectrumAt(*lib, h, "M0")[0], 0.75f);
}

TEST_F(InstrumentLibs, InstrumentKeyIsAOneShotLatch) {
    sim.attach(SimulatedInstruments::kI1Pro64, SimDevice::i1Pro2());
    sim.attach(SimulatedInstruments::kDorAve, SimDevice::i1ProDorAve());
    auto lib = i1();
    const uint64_t h = openFirst(*lib);
    EXPECT_EQ(lib->GetButtonStatusD(h), I1ProSdk::kButtonNotPressed);
    sim.pressKey(SimulatedInstruments::kI1Pro64);
    // The press is held until it is asked for, and asking clears it, so the next query reports not
    // pressed. Code that polls the key must act on the first answer.
    EXPECT_EQ(lib->GetButtonStatusD(h), I1ProSdk::kButtonPressed);
    EXPECT_EQ(lib->GetButtonStatusD(h), I1ProSdk::kButtonNotPressed);

    ASSERT_TRUE(DorAveMBS::LoadLibrary(path("DorAve64.dll")));
    EXPECT_EQ(DorAveMBS::KeyPressed(), DorAveMBS::kDeviceNotConnected);  // no family chosen
    EXPECT_EQ(DorAveMBS::SetOption(QStringLiteral("DeviceType"), QStringLiteral("DorAve")), 0);
    sim.pressKey(SimulatedInstruments::kDorAve);
    // In this library the success code itself means that the key was pressed; a key not pressed is
    // reported as a code of its own.
    EXPECT_EQ(DorAveMBS::KeyPressed(), DorAveMBS::kNoError);
    EXPECT_EQ(DorAveMBS::KeyPressed(), DorAveMBS::kKeyNotPressed);
}

TEST_F(InstrumentLibs, DorAvePluginAddressesTheChosenFamily) {
    // The scene is set straight on the device that attach returns, so no reference needs keeping.
    sim.attach(SimulatedInstruments::kDorAve, SimDevice::eyeOneDisplay2()).scene =
        SimScene::equalEnergyLight(80.0);
    ASSERT_TRUE(DorAveMBS::LoadLibrary(path("DorAve64.dll")));
    DorAveMBS::SetOption(QStringLiteral("DeviceType"), QStringLiteral("DorAve"));
    // The only device attached belongs to the display family, so the other family reports no
    // connection although the library is loaded.
    EXPECT_EQ(DorAveMBS::GetOption(QStringLiteral("Connection")), QStringLiteral("no"));
    DorAveMBS::SetOption(QStringLiteral("DeviceType"), QStringLiteral("DorAveDisplay"));
    EXPECT_EQ(DorAveMBS::GetOption(QStringLiteral("Connection")), QStringLiteral("yes"));
    // Setting and getting this key are not symmetric: the family is written, and the name of the
    // device found in it is read back.
    EXPECT_EQ(DorAveMBS::GetOption(QStringLiteral("DeviceType")), QStringLiteral("EyeOneDisplay2"));
    EXPECT_EQ(DorAveMBS::SetOption(QStringLiteral("MeasurementMode"),
                                   QStringLiteral("SingleReflectance")),
              DorAveMBS::kWrongMeasureMode);
    // The refused mode did not disturb the device, which still measures.
    ASSERT_EQ(DorAveMBS::TriggerMeasurement(), 0);
    float xyz[3] = {};
    ASSERT_EQ(DorAveMBS::GetTriStimulus(xyz, 0), 0);
    EXPECT_NEAR(xyz[1], 80.0f, 1e-3f);
    sim.removeFunction(SimulatedInstruments::kDorAve, QStringLiteral("I1_GetSpectrum"));
    EXPECT_THROW(DorAveMBS::GetSpectrum(nullptr, 0), FunctionNotFound);
    sim.device(SimulatedInstruments::kDorAve).unplugged = true;
    // A lost device shows in two ways: as the text "no" from the option, and as an error code from
    // an action.
    EXPECT_EQ(DorAveMBS::GetOption(QStringLiteral("Connection")), QStringLiteral("no"));
    EXPECT_EQ(DorAveMBS::Calibrate(), DorAveMBS::kDeviceNotConnected);
}

TEST_F(InstrumentLibs, ColorimeterLibraries) {
    sim.attach(SimulatedInstruments::kI1d3, SimDevice::i1DisplayPro());
    auto d3 = LibraryRegistry::require<I1d3Sdk>(path("i1d3SDK64"));
    EXPECT_EQ(d3->Initialize(), 0);
    // Returns the number of devices itself, not a status code as the calls around it do.
    ASSERT_EQ(d3->GetNumberOfDevices(), 1);
    uint64_t h = 0;
    ASSERT_EQ(d3->GetDeviceHandle(0, &h), 0);
    ASSERT_EQ(d3->DeviceOpen(h), 0);
    char serial[128] = {};
    ASSERT_EQ(d3->GetSerialNumber(h, serial), 0);
    EXPECT_STREQ(serial, "I1D3-0042");
    uint8_t count = 0;
    // The list is an array of pointers to entries, so list[1] is the second entry's address.
    const I1d3CalibrationEntry* const* list = nullptr;
    d3->GetCalibrationList(h, &count, &list);
    ASSERT_EQ(count, 5);
    // The entry is read by byte offset: text at 720 and a 16-bit number at 752. These offsets are
    // part of what the test pins down, so a changed layout fails here.
    const char* raw = reinterpret_cast<const char*>(list[1]);
    EXPECT_STREQ(raw + 720, "CCFL");
    int16_t edr = 0;
    // memcpy reads the number without relying on the alignment of the address or on the entry's
    // type.
    std::memcpy(&edr, raw + 752, 2);
    EXPECT_EQ(edr, 1);
    double xyz[3] = {};
    ASSERT_EQ(d3->MeasureXYZ(h, xyz), 0);
    EXPECT_NEAR(xyz[1], 120.0, 1e-9);

    sim.attach(SimulatedInstruments::kSpyder5, SimDevice::spyder5());
    auto s5 = LibraryRegistry::require<SpyderSdk>(path("dccmtr"));
    uint8_t info[12] = {};
    // This library reports success as 1 and failure as 0, the reverse of the i1Pro and i1d3 calls.
    ASSERT_EQ(s5->Startup(info, 0x500), 1);
    // The serial fills the last 8 of the 12 bytes and leaves no room for a terminating zero, so
    // the length is given explicitly.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(info + 4), 8), "S5012345");
    int64_t origin = -1;
    EXPECT_EQ(s5->Startup(info, 0x500), 0);
    // A failed call returns only 0; the reason has to be fetched with this second call.
    EXPECT_EQ(s5->GetDetailedError(&origin), SpyderSdk::kAlreadyStarted);
    EXPECT_EQ(origin, 0);
    // Of the two settings tried, 3 is refused with a detailed error and 2 is accepted, so a
    // refusal does not block the next attempt.
    EXPECT_EQ(s5->UseCalibration(3), 0);
    EXPECT_EQ(s5->GetDetailedError(&origin), SpyderSdk::kInvalidSetting);
    EXPECT_EQ(s5->UseCalibration(2), 1);
    // The values come back as integers, unlike the doubles of the i1d3 library, so y can be
    // compared exactly.
    int64_t x = 0, y = 0, z = 0;
    ASSERT_EQ(s5->GetXYZ(120, &x, &y, &z), 1);
    EXPECT_EQ(y, 120000);
    sim.removeFunction(SimulatedInstruments::kSpyderX, QStringLiteral("DCX_Shutdown"));
    // The same SpyderSdk type serves this second library; the path decides which one is bound, and
    // the function was removed from this one only.
    EXPECT_THROW(LibraryRegistry::require<SpyderSdk>(path("dcxmtr"))->Shutdown(), FunctionNotFound);
}
