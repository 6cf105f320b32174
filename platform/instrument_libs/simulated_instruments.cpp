/*
 * Plays the vendor libraries in memory: open hands out one object per library file name, and its
 * calls act on the SimDevice entries held for that library. A typical call is logged, then answers
 * with a queued error code if there is one, then finds its device and reads or changes its state.
 * Measurements go through SimulatedInstruments::measure, which makes a spectrum and XYZ from a
 * queued reading or a scene, and the getters later read the result kept in the device. The library
 * objects refer back to the simulator, so it must outlive them.
 */
#include "platform/instrument_libs/simulated_instruments.h"

#include "platform/instrument_libs/dorave_mbs.h"
#include "platform/instrument_libs/i1d3_sdk.h"
#include "platform/instrument_libs/i1pro_sdk.h"
#include "platform/instrument_libs/observer_10nm.h"
#include "platform/instrument_libs/spyder_sdk.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform::instrument_libs {

// These names are compared exactly in open and also key the devices, the injected errors and the
// call log, so a caller must use the same spelling everywhere, including the ".dll" that one of
// them carries.
const QString SimulatedInstruments::kI1Pro64 = QStringLiteral("i1Pro64");
const QString SimulatedInstruments::kI1Pro364 = QStringLiteral("i1Pro364");
const QString SimulatedInstruments::kI1d3 = QStringLiteral("i1d3SDK64");
const QString SimulatedInstruments::kSpyder5 = QStringLiteral("dccmtr");
const QString SimulatedInstruments::kSpyderX = QStringLiteral("dcxmtr");
const QString SimulatedInstruments::kDorAve = QStringLiteral("DorAve64.dll");

namespace {

// Seconds reported for a mode that was never calibrated.
constexpr int64_t kNeverCalibrated = 99999999;

// A substring test covers both naming schemes in use here, "ReflectanceSpot" or
// "DualReflectanceSpot" and "SingleReflectance".
bool isReflectanceMode(const QString& mode) {
    return mode.contains(QLatin1String("Reflectance"), Qt::CaseInsensitive);
}
// X, Y, Z of a reflectance for the illuminant and observer the device is set
// to (Y 100 for the perfect white), by the weighting tables of the daylight
// illuminants; any other illuminant weighs as D50.
std::array<double, 3> reflectanceXYZ(const std::array<double, 36>& r, const QString& illuminant,
                                     const QString& observer) {
    namespace T = GlobalVariables::SpectralTables;
    // Any text other than "TenDegree", the empty one included, selects the 2-degree tables.
    const bool ten = observer.compare(QLatin1String("TenDegree"), Qt::CaseInsensitive) == 0;
    const auto is = [&illuminant](const char* n) {
        return illuminant.compare(QLatin1String(n), Qt::CaseInsensitive) == 0;
    };
    // "D65" with "TenDegree" takes Weights_D65_10, while "A" with "TwoDegree" matches none of the
    // names and ends at Weights_D50_2.
    const T::Rows3<36>& w = is("D65")   ? (ten ? T::Weights_D65_10 : T::Weights_D65_2)
                            : is("D55") ? (ten ? T::Weights_D55_10 : T::Weights_D55_2)
                            : is("D75") ? (ten ? T::Weights_D75_10 : T::Weights_D75_2)
                                        : (ten ? T::Weights_D50_10 : T::Weights_D50_2);
    std::array<double, 3> xyz{};
    // The weights already contain illuminant, observer and scale, so a plain sum is enough: a flat
    // reflectance of 0.9 gives a Y of about 90.
    for (size_t k = 0; k < 3; ++k)
        for (size_t i = 0; i < 36; ++i)
            xyz[k] += r[i] * w[k][i];
    return xyz;
}
bool isEmissionMode(const QString& mode) {
    return mode.contains(QLatin1String("Emission"), Qt::CaseInsensitive);
}

// The semicolon is the separator on which the SetOption functions split the list again, so a mode
// name must not contain one.
QString modeList(std::initializer_list<const char*> modes) {
    QStringList list;
    for (const char* m : modes)
        list << QLatin1String(m);
    return list.join(QLatin1Char(';'));
}

// Builds the writable options with their start values. A key's presence in this map is what lets
// SetOption accept it, so a key left out here is refused with code 2.
std::map<QString, QString> i1Options(bool recognition) {
    std::map<QString, QString> o{
        {QStringLiteral("MeasurementMode"), QStringLiteral("ReflectanceSpot")},
        {QStringLiteral("ResultIndexKey"), QStringLiteral("M0")},
        {QStringLiteral("Colorimetric.Illumination"), QStringLiteral("D50")},
        {QStringLiteral("Colorimetric.Observer"), QStringLiteral("TwoDegree")},
        {QStringLiteral("ColorSpaceDescription.Type"), QStringLiteral("CIELab")},
        {QStringLiteral("AdaptiveMeasurement"), QStringLiteral("0")},
    };
    // Without recognition these three keys do not exist for the device: setting one fails, and
    // reading PrecisionCalibration during Calibrate gives the empty text, which skips the lamp
    // step.
    if (recognition) {
        o[QStringLiteral("RecognitionKey")] = QStringLiteral("RecognitionOff");
        o[QStringLiteral("SimulateLampRestore")] = QStringLiteral("0");
        o[QStringLiteral("PrecisionCalibration")] = QStringLiteral("0");
    }
    return o;
}

// As with i1Options, the map decides what can be set. A display knows ScreenType and
// PatchIntensity but not Recognition, and the other way round for the spectral device; the wrong
// one gives kInvalidArgument.
std::map<QString, QString> dorAveOptions(bool display) {
    std::map<QString, QString> o{
        {QStringLiteral("MeasurementMode"), display ? QStringLiteral("SingleEmission")
                                                    : QStringLiteral("SingleReflectance")},
        {QStringLiteral("Colorimetric.Illumination"), QStringLiteral("D50")},
        {QStringLiteral("Colorimetric.Observer"), QStringLiteral("TwoDegree")},
        {QStringLiteral("ColorSpaceDescription.Type"), QStringLiteral("CIELab")},
    };
    if (display) {
        o[QStringLiteral("ScreenType")] = QStringLiteral("CRT");
        o[QStringLiteral("PatchIntensity")] = QStringLiteral("Bleach");
    } else {
        o[QStringLiteral("Recognition")] = QStringLiteral("no");
    }
    return o;
}

std::optional<QString> computedOption(const SimulatedInstruments& sim, const SimDevice& d,
                                      const QString& key) {
    // The answers belong to the mode set at the moment of the query, so switching the mode changes
    // them without a new calibration.
    const QString mode = d.option(QStringLiteral("MeasurementMode"));
    const auto cal = d.calibrations.find(mode);
    if (key == QLatin1String("TimeSinceLastCalibration") ||
        key == QLatin1String("LastCalibrationTime")) {
        // Both keys give an age, not a point in time: a calibration stamped at 100 and read when
        // the clock stands at 160 answers "60".
        return QString::number(cal == d.calibrations.end() ? kNeverCalibrated
                                                           : sim.now() - cal->second.at);
    }
    // Calibrating sets the count to 0 and each accepted measurement in that mode raises it. A mode
    // without a calibration also answers 0, so the count alone cannot tell the two apart.
    if (key == QLatin1String("MeasureCount") || key == QLatin1String("LastCalibrationCounter"))
        return QString::number(cal == d.calibrations.end() ? 0 : cal->second.count);
    return std::nullopt;
}

// An option's answer: the exact answer, the computed value, the stored value.
SimAnswer answerOf(const SimulatedInstruments& sim, const SimDevice& d, const QString& key) {
    // Prepared answers come first so that a device can override even a computed value or answer a
    // known key with an error code.
    if (auto a = d.answers.find(key); a != d.answers.end())
        return a->second;
    if (auto c = computedOption(sim, d, key))
        return {0, *c};
    // Presence is tested before reading because option returns the empty text for an unknown key,
    // which would otherwise pass as a successful empty answer.
    if (d.options.count(key) || d.identity.count(key))
        return {0, d.option(key)};
    return {2, std::nullopt};  // unknown option
}

// ---- i1Pro64 / i1Pro364 ------------------------------------------------------

// The i1Pro 3's head check of a reflectance mode: 22 when "ReflectanceM3Spot"
// lacks the polariser, 21 when another mode lacks the standard head.
std::optional<int64_t> headFault(const SimDevice& d, const QString& mode) {
    // With the standard head fitted, "ReflectanceM3Spot" gives 22; with the polariser fitted,
    // "ReflectanceSpot" gives 21. The mode is not checked for being a reflectance mode, so the
    // caller decides when the test applies.
    const bool m3 = mode == QLatin1String("ReflectanceM3Spot");
    if (d.head != (m3 ? QLatin1String("Polarizer") : QLatin1String("Standard")))
        return m3 ? 22 : 21;
    return std::nullopt;
}

class SimI1Pro : public I1ProSdk {
public:
    // One class serves both libraries. The file name selects devices, log and injected errors, and
    // the prefix forms the exported names.
    SimI1Pro(SimulatedInstruments& sim, const QString& file, const QString& prefix)
        : I1ProSdk(file, prefix), sim_(sim) {}

    bool exports(const QString& function) const override {
        // The simulator is asked on each call, so a function removed after loading is missing from
        // the next call on.
        return sim_.exports(fileName(), function);
    }

protected:
    bool isPro3() const { return fileName() == SimulatedInstruments::kI1Pro364; }

    // The call's injected code, or the device; logs the call.
    std::optional<Result> enter(const char* fn, Handle h, const QString& args, SimDevice** dev) {
        // The call is logged before anything can fail, so refused calls appear in the log too.
        sim_.record(fileName(), functionName(fn) + QLatin1Char('(') + args + QLatin1Char(')'));
        // The code is used up before the handle is looked at, so an unknown handle consumes it as
        // well. An injected 0 counts as an answer: the call reports success without doing its
        // work.
        if (auto code = sim_.takeInjected(fileName(), functionName(fn)))
            return *code;
        for (SimDevice& d : sim_.devices(fileName())) {
            // A device that GetDevices has not listed yet still has handle 0. Without the test for
            // 0, a caller passing 0 would reach that device.
            if (h != 0 && d.handle == h) {
                if (d.unplugged || !d.attached)
                    return 1;
                *dev = &d;
                // An empty result means that the call goes on. This is the one way out on which
                // *dev is set, so callers must return at once on any other.
                return std::nullopt;
            }
        }
        return 1;  // no such device: not reachable
    }

    Result doGetDevices(const Handle** list, uint32_t* count) override {
        sim_.record(fileName(), functionName("GetDevices") + QStringLiteral("()"));
        if (auto code = sim_.takeInjected(fileName(), functionName("GetDevices")))
            return *code;
        // The caller receives the address of this member's storage, not a copy, so a list obtained
        // earlier must not be used after the next GetDevices.
        handles_.clear();
        bool anyAttached = false;
        auto& devs = sim_.devices(fileName());
        for (size_t i = 0; i < devs.size(); ++i) {
            SimDevice& d = devs[i];
            if (!d.attached)
                continue;
            anyAttached = true;
            if (d.unplugged)
                continue;
            // A handle is given at the first listing and then kept, so it survives unplugging and
            // later listings. It counts the position in the device list, skipped devices included:
            // the second i1Pro 3 gets 0x3000 + 1 + 1 = 0x3002.
            if (d.handle == 0)
                d.handle = (isPro3() ? 0x3000 : 0x2000) + i + 1;
            handles_.push_back(d.handle);
        }
        *list = handles_.data();
        *count = static_cast<uint32_t>(handles_.size());
        // Code 12 is for devices that are attached but all unplugged. With nothing attached the
        // result is 0 and the count 0; with one of two unplugged it is 0 and the count 1.
        return (anyAttached && handles_.empty()) ? 12 : 0;
    }

    Result doOpenDevice(Handle h) override {
        SimDevice* d = nullptr;
        if (auto r = enter("OpenDevice", h, QString::number(h), &d))
            return *r;
        // This records the state; enter does not look at it when it finds a device for other
        // calls.
        d->open = true;
        return 0;
    }

    Result doCloseDevice(Handle h) override {
        SimDevice* d = nullptr;
        if (auto r = enter("CloseDevice", h, QString::number(h), &d))
            return *r;
        d->open = false;
        return 0;
    }

    Result doGetOption(Handle h, const char* key, char* value, uint32_t* capacity) override {
        SimDevice* d = nullptr;
        const QString k = QString::fromUtf8(key);
        if (auto r = enter("GetOption", h, k, &d))
            return *r;
        const SimAnswer a = answerOf(sim_, *d, k);
        if (a.code != 0)
            return a.code;
        // An answer marked as unterminated is copied without a closing NUL and cut to the area's
        // size: 300 bytes into 256 copies 256. What stood behind a shorter text stays there, so
        // the reader has to limit its own scan.
        if (a.value && !a.terminated) {
            const QByteArray bytes = a.value->toUtf8();
            std::memcpy(value, bytes.constData(),
                        std::min(static_cast<size_t>(bytes.size()), static_cast<size_t>(*capacity)));
        } else if (a.value) {
            const QByteArray bytes = a.value->toUtf8();
            // The NUL needs a byte as well: 255 bytes of text fit an area of 256, while 256 bytes
            // return 3 and leave the area untouched.
            if (static_cast<uint32_t>(bytes.size()) + 1 > *capacity)
                return 3;  // value area too small
            std::memcpy(value, bytes.constData(), static_cast<size_t>(bytes.size()) + 1);
        }
        // An answer with code 0 but no value also arrives here; it reports success and leaves the
        // value area as it was.
        return 0;
    }

    Result doSetOption(Handle h, const char* key, const char* value) override {
        SimDevice* d = nullptr;
        const QString k = QString::fromUtf8(key);
        const QString v = QString::fromUtf8(value);
        if (auto r = enter("SetOption", h, k + QStringLiteral(", ") + v, &d))
            return *r;
        // Only keys of the options map can be written. Identity entries such as "SerialNumber" and
        // the computed calibration values answer 2.
        if (!d->options.count(k))
            return 2;  // unknown or read-only option
        // The list is split and compared entry by entry, with case, so "Reflectance" or
        // "reflectancespot" does not pass for "ReflectanceSpot". The test stands before the store,
        // so a refused mode leaves the old one set.
        if (k == QLatin1String("MeasurementMode") &&
            !d->option(QStringLiteral("AvailableMeasurementModes"))
                 .split(QLatin1Char(';'))
                 .contains(v))
            return 6;  // mode not offered by the device
        d->options[k] = v;
        // Plays the user who changes the head to suit the mode, so that headFault finds nothing
        // afterwards. "ReflectanceM3Spot" fits the polariser and any other mode, emission
        // included, the standard head; a device without a polariser keeps its head.
        if (k == QLatin1String("MeasurementMode") && d->fitsHeadForMode &&
            d->option(QStringLiteral("HasPolarizer")) == QLatin1String("1"))
            d->head = v == QLatin1String("ReflectanceM3Spot") ? QStringLiteral("Polarizer") : QStringLiteral("Standard");
        return 0;
    }

    Result doSetGlobalOption(const char* key, const char* value) override {
        const QString k = QString::fromUtf8(key);
        const QString v = QString::fromUtf8(value);
        // A global option has no device and is not stored; it leaves its trace in the log alone.
        sim_.record(fileName(), functionName("SetGlobalOption") + QLatin1Char('(') + k +
                                    QStringLiteral(", ") + v + QLatin1Char(')'));
        if (auto code = sim_.takeInjected(fileName(), functionName("SetGlobalOption")))
            return *code;
        return 0;
    }

    Result doCalibrate(Handle h) override {
        SimDevice* d = nullptr;
        if (auto r = enter("Calibrate", h, QString(), &d))
            return *r;
        const QString mode = d->option(QStringLiteral("MeasurementMode"));
        // Ambient modes match neither test, so they calibrate with any head and away from the
        // base.
        if (isReflectanceMode(mode) || isEmissionMode(mode)) {
            if (isPro3()) {
                // Emission modes are checked here too, so calibrating one under the polariser
                // gives 21. The head is tested before the base, so when both are wrong the head's
                // code is reported.
                if (auto head = headFault(*d, mode))
                    return *head;
            }
            if (!d->onBase)
                return 13;
        }
        // A precision calibration restores the lamp when that is due.
        if (d->option(QStringLiteral("PrecisionCalibration")) == QLatin1String("1")) {
            // The clock moves before the calibration is stamped, so the age counts from the end of
            // the work: 120 seconds with a lamp restore, 5 without. Moved after the stamp, a fresh
            // calibration would already look that old.
            sim_.advanceClock(d->lampRestoreDue ? 120 : 5);
            d->lampRestoreDue = false;
        }
        // Calibrations are kept per mode, so this one leaves those of other modes valid and
        // restarts just its own measurement count.
        d->calibrations[mode] = {sim_.now(), 0};
        d->calibratedModes << mode;
        return 0;
    }

    Result doTriggerMeasurement(Handle h) override {
        SimDevice* d = nullptr;
        if (auto r = enter("TriggerMeasurement", h, QString(), &d))
            return *r;
        const QString mode = d->option(QStringLiteral("MeasurementMode"));
        // Unlike in Calibrate, the head matters here for reflectance modes alone; emission and
        // ambient measure with whichever head is fitted.
        if (isPro3() && isReflectanceMode(mode)) {
            if (auto head = headFault(*d, mode))
                return *head;
        }
        // The reading is taken before the brightness test, so a refused measurement still uses up
        // a queued reading or a turn. The device's last reading then stays the earlier one, which
        // the getters keep returning.
        const SimReading reading = sim_.measure(*d, mode);
        // Reflectance is exempt, because its Y is computed from a reflectance and is no brightness
        // of a light.
        if (!isReflectanceMode(mode) && reading.xyz[1] > d->brightnessLimit)
            return 13;
        d->last = reading;
        // A mode that was not calibrated has no entry here, and looking it up with find keeps the
        // measurement from creating one, which would make the mode look calibrated.
        if (auto cal = d->calibrations.find(mode); cal != d->calibrations.end())
            ++cal->second.count;
        return 0;
    }

    Result doGetSpectrum(Handle h, float* spectrum, int32_t index) override {
        SimDevice* d = nullptr;
        if (auto r = enter("GetSpectrum", h, QString::number(index), &d))
            return *r;
        // The spectrum of the result index the device is set to, where the
        // last reading holds one.
        const auto byIndex = d->last.conditions.find(d->option(QStringLiteral("ResultIndexKey")));
        // The index argument is logged and otherwise unused; "ResultIndexKey" chooses. Set to "M1"
        // after a "ReflectanceSpot" reading it gives the M1 spectrum. Readings without that
        // condition, such as those of a light, fall back to the plain spectrum.
        const Spectrum36& values =
            byIndex != d->last.conditions.end() ? byIndex->second : d->last.spectrum;
        for (int i = 0; i < kSpectrumValues; ++i)
            spectrum[i] = static_cast<float>(values[static_cast<size_t>(i)]);
        return 0;
    }

    Result doGetTriStimulus(Handle h, float* xyz, int32_t index) override {
        SimDevice* d = nullptr;
        if (auto r = enter("GetTriStimulus", h, QString::number(index), &d))
            return *r;
        const auto byIndex = d->last.conditions.find(d->option(QStringLiteral("ResultIndexKey")));
        const Spectrum36& values =
            byIndex != d->last.conditions.end() ? byIndex->second : d->last.spectrum;
        // The mode set now decides, not the mode of the measurement. For a light, XYZ was computed
        // with the reading and the result index, illuminant and observer have no effect.
        if (!isReflectanceMode(d->option(QStringLiteral("MeasurementMode")))) {
            for (size_t k = 0; k < 3; ++k)
                xyz[k] = static_cast<float>(d->last.xyz[k]);
            return 0;
        }
        // Reflectance is weighed at the time of the query, so changing the illuminant or the
        // observer after one trigger gives new values from the same reading.
        const std::array<double, 3> v = reflectanceXYZ(values, d->option(QStringLiteral("Colorimetric.Illumination")),
                                                       d->option(QStringLiteral("Colorimetric.Observer")));
        for (size_t k = 0; k < 3; ++k)
            xyz[k] = static_cast<float>(v[k]);
        return 0;
    }

    Result doGetButtonStatusD(Handle h) override {
        SimDevice* d = nullptr;
        if (auto r = enter("GetButtonStatusD", h, QString(), &d))
            return *r;
        // The key press is held until one query takes it: the first call after a press returns
        // 1000, the next 1001. A call that fails in enter leaves the press for a later query.
        const bool pressed = d->keyLatch;
        d->keyLatch = false;
        return pressed ? kButtonPressed : kButtonNotPressed;
    }

private:
    SimulatedInstruments& sim_;
    std::vector<Handle> handles_;
};

// ---- DorAve64.dll -------------------------------------------------------------

class SimDorAve : public DorAveLibrary {
public:
    SimDorAve(SimulatedInstruments& sim) : DorAveLibrary(SimulatedInstruments::kDorAve), sim_(sim) {}

    bool exports(const QString& function) const override {
        return sim_.exports(fileName(), function);
    }

    QString getOption(const QString& key) override {
        log("GetOption", key);
        // This function can answer with text alone, so an injected code of any value turns into
        // the empty text.
        if (sim_.takeInjected(fileName(), exportedName("GetOption")))
            return QString();
        SimDevice* d = selected();
        // The connection must be answerable with no device chosen or with the device unplugged, so
        // it is handled before the test that needs one.
        if (key == QLatin1String("Connection"))
            return (d && !d->unplugged) ? QStringLiteral("yes") : QStringLiteral("no");
        if (!d || d->unplugged)
            return QString();
        const SimAnswer a = answerOf(sim_, *d, key);
        // An error code and a missing value both become the empty text, so a caller cannot tell
        // them from an option that is really empty.
        return a.code == 0 ? a.value.value_or(QString()) : QString();
    }

    int setOption(const QString& key, const QString& value) override {
        log("SetOption", key + QStringLiteral(", ") + value);
        if (auto code = sim_.takeInjected(fileName(), exportedName("SetOption")))
            return static_cast<int>(*code);
        // Choosing the family comes before the device lookup because the lookup depends on it. The
        // text is accepted as it is; a family that no device has shows up in the next call as
        // kDeviceNotConnected.
        if (key == QLatin1String("DeviceType")) {
            family_ = value;
            return DorAveMBS::kNoError;
        }
        // Reset drops the choice of family, so later calls find no device until "DeviceType" is
        // set again. The devices keep their options and calibrations.
        if (key == QLatin1String("Reset")) {
            family_.clear();
            return DorAveMBS::kNoError;
        }
        SimDevice* d = selected();
        if (!d || d->unplugged)
            return DorAveMBS::kDeviceNotConnected;
        // Keys outside the options map, such as "SerialNumber", are refused, as are options that
        // belong to the other kind of device.
        if (!d->options.count(key))
            return DorAveMBS::kInvalidArgument;
        // A mode must be one of the device's listed names: an Eye-One Display takes
        // "SingleEmission" but answers kWrongMeasureMode to "SingleReflectance".
        if (key == QLatin1String("MeasurementMode") &&
            !d->option(QStringLiteral("AvailableMeasurementModes"))
                 .split(QLatin1Char(';'))
                 .contains(value))
            return DorAveMBS::kWrongMeasureMode;
        d->options[key] = value;
        return DorAveMBS::kNoError;
    }

    int calibrate() override {
        SimDevice* d = nullptr;
        if (auto r = enter("Calibrate", QString(), &d))
            return *r;
        const QString mode = d->option(QStringLiteral("MeasurementMode"));
        // Reflectance and emission modes need the device on its base; ambient modes calibrate
        // anywhere.
        if ((isReflectanceMode(mode) || isEmissionMode(mode)) && !d->onBase)
            return DorAveMBS::kDeviceNotCalibrated;
        d->calibrations[mode] = {sim_.now(), 0};
        d->calibratedModes << mode;
        return DorAveMBS::kNoError;
    }

    int triggerMeasurement() override {
        SimDevice* d = nullptr;
        if (auto r = enter("TriggerMeasurement", QString(), &d))
            return *r;
        const QString mode = d->option(QStringLiteral("MeasurementMode"));
        // Here too the reading is used up before the brightness test and stored after it, so a
        // reading that is too bright does not replace the last good one.
        const SimReading reading = sim_.measure(*d, mode);
        if (!isReflectanceMode(mode) && reading.xyz[1] > d->brightnessLimit)
            return DorAveMBS::kDeviceNotCalibrated;  // 3: too bright to measure
        d->last = reading;
        if (auto cal = d->calibrations.find(mode); cal != d->calibrations.end())
            ++cal->second.count;
        return DorAveMBS::kNoError;
    }

    int getTriStimulus(float* xyz, int index) override {
        SimDevice* d = nullptr;
        if (auto r = enter("GetTriStimulus", QString::number(index), &d))
            return *r;
        // This library has no result index, so the plain spectrum is weighed. As with the i1Pro
        // libraries, illuminant and observer are applied at the query, and a light's XYZ comes out
        // as it was measured.
        if (isReflectanceMode(d->option(QStringLiteral("MeasurementMode")))) {
            const std::array<double, 3> v =
                reflectanceXYZ(d->last.spectrum, d->option(QStringLiteral("Colorimetric.Illumination")),
                               d->option(QStringLiteral("Colorimetric.Observer")));
            for (size_t k = 0; k < 3; ++k)
                xyz[k] = static_cast<float>(v[k]);
            return DorAveMBS::kNoError;
        }
        for (size_t k = 0; k < 3; ++k)
            xyz[k] = static_cast<float>(d->last.xyz[k]);
        return DorAveMBS::kNoError;
    }

    int getSpectrum(float* spectrum, int index) override {
        SimDevice* d = nullptr;
        if (auto r = enter("GetSpectrum", QString::number(index), &d))
            return *r;
        for (size_t i = 0; i < 36; ++i)
            spectrum[i] = static_cast<float>(d->last.spectrum[i]);
        return DorAveMBS::kNoError;
    }

    int keyPressed() override {
        SimDevice* d = nullptr;
        if (auto r = enter("KeyPressed", QString(), &d))
            return *r;
        // Reading the key also clears it, so one press is reported once.
        const bool pressed = d->keyLatch;
        d->keyLatch = false;
        return pressed ? DorAveMBS::kNoError : DorAveMBS::kKeyNotPressed;
    }

private:
    void log(const char* op, const QString& args) {
        sim_.record(fileName(), exportedName(op) + QLatin1Char('(') + args + QLatin1Char(')'));
    }

    std::optional<int> enter(const char* op, const QString& args, SimDevice** dev) {
        // Follows the order of the i1Pro version, with one difference: no handle is passed, so the
        // device comes from the chosen family.
        log(op, args);
        if (auto code = sim_.takeInjected(fileName(), exportedName(op)))
            return static_cast<int>(*code);
        SimDevice* d = selected();
        if (!d || d->unplugged)
            return DorAveMBS::kDeviceNotConnected;
        *dev = d;
        return std::nullopt;
    }

    // The first attached device of the family last set with "DeviceType".
    SimDevice* selected() {
        // The whole name must match, apart from case: "doravedisplay" finds the family
        // "DorAveDisplay", while "DorAve" does not. An empty choice matches nothing, so a device
        // without a family is not picked by accident.
        for (SimDevice& d : sim_.devices(fileName()))
            if (d.attached && !family_.isEmpty() &&
                d.family.compare(family_, Qt::CaseInsensitive) == 0)
                return &d;
        return nullptr;
    }

    SimulatedInstruments& sim_;
    // Empty until "DeviceType" is set. open returns the same object for repeated loads, so the
    // choice also survives a second load of the library.
    QString family_;
};

// ---- i1d3SDK64 -------------------------------------------------------------------

class SimI1d3 : public I1d3Sdk {
public:
    explicit SimI1d3(SimulatedInstruments& sim) : I1d3Sdk(SimulatedInstruments::kI1d3), sim_(sim) {}

    bool exports(const QString& function) const override {
        return sim_.exports(fileName(), function);
    }

protected:
    void log(const char* fn, const QString& args = QString()) {
        sim_.record(fileName(), QStringLiteral("i1d3") + QLatin1String(fn) + QLatin1Char('(') +
                                    args + QLatin1Char(')'));
    }
    std::optional<Status> injected(const char* fn) {
        return sim_.takeInjected(fileName(), QStringLiteral("i1d3") + QLatin1String(fn));
    }
    // Null stands for an unknown, detached or unplugged device alike. Functions with a status turn
    // it into 1; the setters and getters of calibration and mode fall back to values kept in this
    // object.
    SimDevice* find(Handle h) {
        for (SimDevice& d : sim_.devices(fileName()))
            if (h != 0 && d.handle == h && d.attached && !d.unplugged)
                return &d;
        return nullptr;
    }
    // Gives the order that the device index refers to, and hands out missing handles on the way.
    // The index skips unplugged devices but the handle counts them: with the first of two
    // unplugged, index 0 is the second device and its handle 0x4000 + 1 + 1 = 0x4002.
    std::vector<SimDevice*> plugged() {
        std::vector<SimDevice*> out;
        auto& devs = sim_.devices(fileName());
        for (size_t i = 0; i < devs.size(); ++i) {
            if (!devs[i].attached || devs[i].unplugged)
                continue;
            if (devs[i].handle == 0)
                devs[i].handle = 0x4000 + i + 1;
            out.push_back(&devs[i]);
        }
        return out;
    }

    Status doInitialize() override {
        log("Initialize");
        return injected("Initialize").value_or(0);
    }
    void doGetToolkitVersion(char* version) override {
        log("GetToolkitVersion");
        // The cut to 127 bytes leaves room for the NUL in the 128-byte buffer.
        const QByteArray v = sim_.i1d3ToolkitVersion.toUtf8().left(127);
        std::memcpy(version, v.constData(), static_cast<size_t>(v.size()) + 1);
    }
    // The result is a number of devices and not a status, so no injected code is taken here.
    int64_t doGetNumberOfDevices() override {
        log("GetNumberOfDevices");
        return static_cast<int64_t>(plugged().size());
    }
    Status doGetDeviceHandle(int32_t index, Handle* handle) override {
        log("GetDeviceHandle", QString::number(index));
        if (auto c = injected("GetDeviceHandle"))
            return *c;
        // The list is built anew, so an index counted before a device was unplugged can now mean
        // another device or lie past the end, which returns 1.
        auto devs = plugged();
        if (index < 0 || static_cast<size_t>(index) >= devs.size())
            return 1;
        *handle = devs[static_cast<size_t>(index)]->handle;
        return 0;
    }
    Status doDeviceOpen(Handle h) override {
        log("DeviceOpen", QString::number(h));
        if (auto c = injected("DeviceOpen"))
            return *c;
        SimDevice* d = find(h);
        if (!d)
            return 1;
        d->open = true;
        return 0;
    }
    Status doGetDeviceInfo(Handle h, char* info) override {
        log("GetDeviceInfo");
        if (auto c = injected("GetDeviceInfo"))
            return *c;
        SimDevice* d = find(h);
        if (!d)
            return 1;
        // Each text is cut to 31 bytes and so takes at most 32 with its NUL. The fields then end
        // at bytes 31, 65 and 97 at the latest, and none reaches into the next or past the
        // 128-byte buffer.
        const int offsets[3] = {0, 34, 66};
        for (size_t i = 0; i < 3; ++i) {
            const QByteArray t = d->firmware[i].toUtf8().left(31);
            std::memcpy(info + offsets[i], t.constData(), static_cast<size_t>(t.size()));
            info[offsets[i] + t.size()] = 0;
        }
        return 0;
    }
    Status doGetSerialNumber(Handle h, char* serial) override {
        log("GetSerialNumber");
        if (auto c = injected("GetSerialNumber"))
            return *c;
        SimDevice* d = find(h);
        if (!d)
            return 1;
        // A device without a serial number gives an empty text and still status 0.
        const QByteArray s = d->option(QStringLiteral("SerialNumber")).toUtf8().left(127);
        std::memcpy(serial, s.constData(), static_cast<size_t>(s.size()) + 1);
        return 0;
    }
    void doSetLEDControl(Handle, int32_t mode, double a, double b, int32_t c) override {
        log("SetLEDControl", QStringLiteral("%1, %2, %3, %4").arg(mode).arg(a).arg(b).arg(c));
    }
    Status doReadDiffuserPosition(Handle h, uint8_t* position) override {
        log("ReadDiffuserPosition");
        if (auto c = injected("ReadDiffuserPosition"))
            return *c;
        SimDevice* d = find(h);
        if (!d)
            return 1;
        // Plays a user who turns the diffuser when asked to. It moves when the device allows it,
        // the callback is set and the callback has a wish; otherwise it stays where it was.
        if (d->turnsDiffuser && sim_.diffuserWanted)
            if (const std::optional<bool> wanted = sim_.diffuserWanted())
                d->diffuserOn = *wanted;
        // The position is kept in the device because MeasureXYZ later chooses between ambient and
        // emission by it.
        position[0] = d->diffuserOn ? 1 : 0;
        return 0;
    }
    void doSetSupportFilePath(Handle, const char* folder) override {
        log("SetSupportFilePath", QString::fromUtf8(folder));
    }
    void doGetCalibrationList(Handle h, uint8_t* count,
                              const I1d3CalibrationEntry* const** list) override {
        log("GetCalibrationList");
        SimDevice* d = find(h);
        // The caller gets addresses inside these two vectors, so entries from an earlier list must
        // not be used after this call. An unknown device leaves both empty and reports a count of
        // 0.
        entries_.clear();
        pointers_.clear();
        if (d) {
            // Clearing first makes resize create zeroed entries, so a name of up to 31 bytes is
            // followed by a NUL without one being written.
            entries_.resize(d->calibrationEntries.size());
            for (size_t i = 0; i < entries_.size(); ++i) {
                const QByteArray n = d->calibrationEntries[i].first.toUtf8().left(31);
                std::memcpy(entries_[i].name, n.constData(), static_cast<size_t>(n.size()));
                entries_[i].edr = d->calibrationEntries[i].second;
            }
            // Addresses are taken once all entries exist; taken while the vector still grew, they
            // could point to storage it had already given up.
            for (const auto& e : entries_)
                pointers_.push_back(&e);
        }
        *count = static_cast<uint8_t>(pointers_.size());
        *list = pointers_.data();
    }
    void doSetCalibration(Handle h, const I1d3CalibrationEntry* entry) override {
        log("SetCalibration", entry ? QString::fromUtf8(entry->name) : QString());
        SimDevice* d = find(h);
        // Without a device the entry is remembered for the library as a whole, and GetCalibration
        // with an unknown handle gives it back.
        if (!d) {
            current_ = entry;
            return;
        }
        // Such a unit ignores the request, so a caller learns by reading back that its choice was
        // not taken. SetMeasurementMode treats it the same way.
        if (d->keepsOwnSettings)
            return;
        const auto at = std::find(pointers_.begin(), pointers_.end(), entry);
        // The device stores the position, not the address, so the choice outlives a rebuilt list.
        // Choosing the third entry stores 2; an entry outside the current list, null included,
        // stores -2 and reads back as null.
        d->activeCalibration = at == pointers_.end() ? -2 : static_cast<int>(at - pointers_.begin());
    }
    void doGetCalibration(Handle h, const I1d3CalibrationEntry** entry) override {
        log("GetCalibration");
        // Entries exist once GetCalibrationList has run; before that the first one is null, and a
        // stored position finds nothing either.
        const I1d3CalibrationEntry* first = pointers_.empty() ? nullptr : pointers_.front();
        SimDevice* d = find(h);
        if (!d) {
            *entry = current_ ? current_ : first;
            return;
        }
        // The unit's own entry; one the list does not hold reads as none.
        if (d->activeCalibration >= 0 && static_cast<size_t>(d->activeCalibration) < pointers_.size())
            *entry = pointers_[static_cast<size_t>(d->activeCalibration)];
        else
            *entry = d->activeCalibration == -1 ? first : nullptr;
    }
    void doSetTargetLCDTime(Handle, double t) override {
        log("SetTargetLCDTime", QString::number(t));
        // The two times belong to the library and not to a device: whichever handle is passed, the
        // last value set is read back.
        lcdTime_ = t;
    }
    void doSetIntegrationTime(Handle, double t) override {
        log("SetIntegrationTime", QString::number(t));
        integrationTime_ = t;
    }
    void doGetTargetLCDTime(Handle, double* t) override {
        log("GetTargetLCDTime");
        *t = lcdTime_;
    }
    void doGetIntegrationTime(Handle, double* t) override {
        log("GetIntegrationTime");
        *t = integrationTime_;
    }
    void doSetMeasurementMode(Handle h, uint32_t mode) override {
        log("SetMeasurementMode", QString::number(mode));
        // A device that is found keeps its own mode. The value of the library object serves
        // handles that match no device, and GetMeasurementMode reads from the same place.
        if (SimDevice* d = find(h)) {
            if (!d->keepsOwnSettings)
                d->displayMode = mode;
        } else {
            mode_ = mode;
        }
    }
    void doGetMeasurementMode(Handle h, uint32_t* mode) override {
        log("GetMeasurementMode");
        SimDevice* d = find(h);
        *mode = d ? d->displayMode : mode_;
    }
    Status doMeasureXYZ(Handle h, double* xyz) override {
        log("MeasureXYZ");
        if (auto c = injected("MeasureXYZ"))
            return *c;
        SimDevice* d = find(h);
        if (!d)
            return 1;
        // The diffuser decides what is measured: with it on, the reading is ambient light,
        // otherwise emission. The mode set with SetMeasurementMode has no influence here.
        d->last = sim_.measure(*d, d->diffuserOn ? QStringLiteral("AmbientLightSpot")
                                                 : QStringLiteral("EmissionSpot"));
        for (size_t k = 0; k < 3; ++k)
            xyz[k] = d->last.xyz[k];
        return 0;
    }
    Status doMeasureAmbient(Handle h, double* yxy) override {
        // This call may run on a worker thread, so the lock is held from the log entry to the
        // stored reading. It has to be recursive, since record and takeInjected take it again.
        std::lock_guard<std::recursive_mutex> hold(sim_.lock());
        log("MeasureAmbient");
        if (auto c = injected("MeasureAmbient"))
            return *c;
        SimDevice* d = find(h);
        if (!d)
            return 1;
        d->last = sim_.measure(*d, QStringLiteral("AmbientLightSpot"));
        const auto& xyz = d->last.xyz;
        const double sum = xyz[0] + xyz[1] + xyz[2];
        // Converts to Y, x, y: X 90, Y 100, Z 110 add up to 300 and give 100, 0.3 and 0.3333.
        // Without light the sum is 0 and x and y become 0 instead of a division by zero; with NaN
        // values the comparison is false too, and Y alone stays NaN.
        yxy[0] = xyz[1];
        yxy[1] = sum > 0 ? xyz[0] / sum : 0.0;
        yxy[2] = sum > 0 ? xyz[1] / sum : 0.0;
        return 0;
    }
    void doDeviceClose(Handle h) override {
        log("DeviceClose", QString::number(h));
        if (SimDevice* d = find(h))
            d->open = false;
    }
    // Nothing is torn down: the devices keep their handles and settings, and the object stays
    // usable for another Initialize.
    void doDestroy() override { log("Destroy"); }

private:
    SimulatedInstruments& sim_;
    std::vector<I1d3CalibrationEntry> entries_;
    std::vector<const I1d3CalibrationEntry*> pointers_;
    const I1d3CalibrationEntry* current_ = nullptr;
    double lcdTime_ = 0.2, integrationTime_ = 0.2;
    uint32_t mode_ = kLCD;
};

// ---- dccmtr / dcxmtr ---------------------------------------------------------------

class SimSpyder : public SpyderSdk {
public:
    // The interface passes no device handle, so the calls work on the first device plugged in and
    // on one session, opened by Startup and ended by Shutdown.
    SimSpyder(SimulatedInstruments& sim, const QString& file, const QString& prefix)
        : SpyderSdk(file, prefix), sim_(sim) {}

    bool exports(const QString& function) const override {
        return sim_.exports(fileName(), function);
    }

protected:
    void log(const char* fn, const QString& args = QString()) {
        sim_.record(fileName(), functionName(fn) + QLatin1Char('(') + args + QLatin1Char(')'));
    }
    // Keeps the cause for GetDetailedError and returns 0, the failure result, so that a caller can
    // write it as one return statement. A later success does not clear the cause, so it is
    // meaningful just after a call that returned 0.
    uint8_t fail(int64_t code, int64_t origin) {
        error_ = code;
        origin_ = origin;
        return 0;
    }
    SimDevice* device() {
        for (SimDevice& d : sim_.devices(fileName()))
            if (d.attached && !d.unplugged)
                return &d;
        return nullptr;
    }

    uint8_t doStartup(uint8_t* info, int32_t flags) override {
        log("Startup", QString::number(flags));
        if (auto c = sim_.takeInjected(fileName(), functionName("Startup")))
            return fail(*c, 0);
        // A second Startup needs a Shutdown in between. This test precedes the device lookup, so a
        // running session answers kAlreadyStarted even after the device was unplugged.
        if (started_)
            return fail(kAlreadyStarted, 0);
        SimDevice* d = device();
        if (!d)
            return fail(0x30001, 1);
        const QByteArray dv = d->driverVersion.toLatin1(), hv = d->hardwareVersion.toLatin1();
        const QByteArray sn = d->option(QStringLiteral("SerialNumber")).toLatin1();
        // Fills fixed fields without NULs: bytes 0 and 1 driver version, 2 and 3 hardware version,
        // 4 to 11 serial number. Short texts are padded with 0 and long ones cut; "SX067890" fills
        // its eight bytes exactly.
        for (int i = 0; i < 2; ++i) {
            info[i] = i < dv.size() ? static_cast<uint8_t>(dv[i]) : 0;
            info[2 + i] = i < hv.size() ? static_cast<uint8_t>(hv[i]) : 0;
        }
        for (int i = 0; i < 8; ++i)
            info[4 + i] = i < sn.size() ? static_cast<uint8_t>(sn[i]) : 0;
        started_ = true;
        return 1;
    }
    int64_t doGetDetailedError(int64_t* origin) override {
        log("GetDetailedError");
        *origin = origin_;
        return error_;
    }
    uint8_t doUseCalibration(int32_t matrix) override {
        log("UseCalibration", QString::number(matrix));
        if (auto c = sim_.takeInjected(fileName(), functionName("UseCalibration")))
            return fail(*c, 0);
        SimDevice* d = device();
        // A session alone is not enough: a device unplugged after Startup fails in the same way as
        // a missing Startup.
        if (!started_ || !d)
            return fail(0x30002, 1);
        // The device lists the matrices it accepts. One from spyderX() takes 0 to 3, so 4 fails
        // there, although one from spyder5() takes it. A refused number leaves the current matrix
        // in place.
        if (!d->calibrationMatrices.count(matrix))
            return fail(kInvalidSetting, 0);
        d->matrix = matrix;
        return 1;
    }
    uint8_t doGetXYZ(uint16_t setting, int64_t* x, int64_t* y, int64_t* z) override {
        log("GetXYZ", QString::number(setting));
        if (auto c = sim_.takeInjected(fileName(), functionName("GetXYZ")))
            return fail(*c, 0);
        SimDevice* d = device();
        if (!started_ || !d)
            return fail(0x30002, 1);
        // The setting is logged and does not change the reading, which is an emission reading in
        // each case.
        d->last = sim_.measure(*d, QStringLiteral("EmissionSpot"));
        // The results are whole thousandths: 123.4567 becomes 123457. NaN and infinity have no
        // integer value, so they are sent as 0 and are not handed to llround.
        auto thousandths = [](double v) {
            return std::isfinite(v) ? static_cast<int64_t>(std::llround(v * 1000.0)) : 0;
        };
        *x = thousandths(d->last.xyz[0]);
        *y = thousandths(d->last.xyz[1]);
        *z = thousandths(d->last.xyz[2]);
        return 1;
    }
    void doShutdown() override {
        log("Shutdown");
        // Only the session ends. The matrix and the last reading stay in the device, and the next
        // Startup is accepted.
        started_ = false;
    }

private:
    SimulatedInstruments& sim_;
    bool started_ = false;
    int64_t error_ = 0, origin_ = 0;
};

}  // namespace

// ---- devices ---------------------------------------------------------------

QString SimDevice::option(const QString& key) const {
    // Options win over identity entries of the same name. The empty text for an unknown key cannot
    // be told from an empty value, so code that needs the difference tests the maps, as answerOf
    // does.
    if (auto o = options.find(key); o != options.end())
        return o->second;
    if (auto i = identity.find(key); i != identity.end())
        return i->second;
    return QString();
}

SimDevice SimDevice::i1Pro() {
    SimDevice d;
    // Identity entries can be read through the library but not set, because SetOption looks at the
    // options map alone. "AvailableMeasurementModes" has an effect as well as an answer: it is the
    // list against which a new mode is checked.
    d.identity = {{"DeviceTypeKey", "i1Pro"},
                  {"HWRevision", "D"},
                  {"AvailableMeasurementModes",
                   modeList({"ReflectanceSpot", "EmissionSpot", "AmbientLightSpot", "AmbientLightScan"})},
                  {"SerialNumber", "1000123"},
                  {"HasUVcutFilter", "1"},
                  {"SupplierName", "X-Rite"},
                  {"SDKVersion", "4.2.0 (simulated)"},
                  {"HasLowResolution", "0"},
                  {"HasZebraRulerSensor", "0"},
                  {"AvailableResultIndexesKey", "M0;M2"}};
    d.options = i1Options(true);
    return d;
}

SimDevice SimDevice::i1Pro2() {
    SimDevice d;
    // The device type is the same as for i1Pro(), so "HWRevision", E here and D there, is what
    // tells the two apart. The list of modes also gains "DualReflectanceSpot".
    d.identity = {{"DeviceTypeKey", "i1Pro"},
                  {"HWRevision", "E"},
                  {"AvailableMeasurementModes",
                   modeList({"ReflectanceSpot", "DualReflectanceSpot", "EmissionSpot",
                             "AmbientLightSpot", "AmbientLightScan"})},
                  {"SerialNumber", "1200456"},
                  {"AvailableIlluminationsKey", "M0;M1;M2"},
                  {"HasUVcutFilter", "0"},
                  {"SupplierName", "X-Rite"},
                  {"SDKVersion", "4.2.0 (simulated)"},
                  {"HasLowResolution", "1"},
                  {"HasZebraRulerSensor", "1"},
                  {"AvailableResultIndexesKey", "M0;M1;M2"}};
    d.options = i1Options(true);
    return d;
}

SimDevice SimDevice::i1Pro3() {
    SimDevice d;
    d.identity = {{"DeviceTypeKey", "i1Pro3(SA)"},
                  {"AvailableMeasurementModes",
                   modeList({"ReflectanceSpot", "EmissionSpot", "AmbientLightSpot"})},
                  {"SerialNumber", "3000789"},
                  {"HasPolarizer", "0"},
                  {"SupplierName", "X-Rite"},
                  {"SDKVersion", "1.3.0 (simulated)"},
                  {"HasLowResolution", "1"},
                  {"HasZebraRulerSensor", "1"},
                  {"AvailableIlluminationsKey", "M0;M1;M2"},
                  {"AvailableResultIndexesKey", "M0;M1;M2"}};
    // The options come without the recognition keys. With "HasPolarizer" at "0", setting a mode
    // leaves the fitted head alone even when fitsHeadForMode is on.
    d.options = i1Options(false);
    return d;
}

SimDevice SimDevice::i1Pro3Plus() {
    // Starts from the smaller model and replaces what differs, so a change to i1Pro3() reaches
    // this one too unless the key is overridden below.
    SimDevice d = i1Pro3();
    d.identity["DeviceTypeKey"] = QStringLiteral("i1Pro3(LA)");
    d.identity["AvailableMeasurementModes"] =
        modeList({"ReflectanceSpot", "ReflectanceM3Spot", "EmissionSpot", "AmbientLightSpot"});
    d.identity["SerialNumber"] = QStringLiteral("3100321");
    // Together with fitsHeadForMode this lets the head follow the mode. Without that flag,
    // "ReflectanceM3Spot" fails with 22 until the polariser is fitted by other means.
    d.identity["HasPolarizer"] = QStringLiteral("1");
    return d;
}

SimDevice SimDevice::i1ProDorAve() {
    SimDevice d;
    // The family is what a program sets as "DeviceType" to select the device; the identity entry
    // is what a query of that key returns.
    d.family = QStringLiteral("DorAve");
    d.identity = {{"DeviceType", "DorAve"},
                  {"AvailableMeasurementModes",
                   modeList({"SingleEmission", "SingleAmbientLight", "SingleReflectance",
                             "ScanningAmbientLight"})},
                  {"PhysicalFilter", "2"},
                  {"SerialNumber", "0987654"}};
    d.options = dorAveOptions(false);
    return d;
}

SimDevice SimDevice::eyeOneDisplay() {
    SimDevice d;
    // Here the two names differ: the device is selected with "DorAveDisplay" and then reports
    // itself as "EyeOneDisplay".
    d.family = QStringLiteral("DorAveDisplay");
    d.identity = {{"DeviceType", "EyeOneDisplay"},
                  {"AvailableMeasurementModes", modeList({"SingleEmission"})},
                  {"SerialNumber", "D100200"}};
    d.options = dorAveOptions(true);
    // Marks its readings as readings of the display in kindOf, whatever displayInView says, unless
    // the mode is a reflectance or ambient one.
    d.colorimeter = true;
    return d;
}

SimDevice SimDevice::eyeOneDisplay2() {
    SimDevice d = eyeOneDisplay();
    d.identity["DeviceType"] = QStringLiteral("EyeOneDisplay2");
    // Adds an ambient mode to the copied device; the selecting family stays the same, so of two
    // such displays attached together the first one is found.
    d.identity["AvailableMeasurementModes"] = modeList({"SingleEmission", "SingleAmbientLight"});
    d.identity["SerialNumber"] = QStringLiteral("D200300");
    return d;
}

SimDevice SimDevice::i1DisplayPro() {
    SimDevice d;
    d.identity = {{"SerialNumber", "I1D3-0042"}};
    // The order matters: positions in this list are what the device stores as its active
    // calibration, and the first entry is reported until another is chosen.
    d.calibrationEntries = {{"__Generic CMF__", 0}, {"CCFL", 1}, {"White LED", 2},
                            {"RGB LED", 3}, {"Projector", 4}};
    d.colorimeter = true;
    d.scene = NamedReading(QStringLiteral("equal-energy light")).scene;
    return d;
}

SimDevice SimDevice::spyder5() {
    SimDevice d;
    d.identity = {{"SerialNumber", "S5012345"}};
    // UseCalibration refuses numbers outside this set.
    d.calibrationMatrices = {2, 4, 6, 7};
    d.colorimeter = true;
    d.scene = NamedReading(QStringLiteral("equal-energy light")).scene;
    return d;
}

SimDevice SimDevice::spyderX() {
    SimDevice d;
    d.identity = {{"SerialNumber", "SX067890"}};
    d.calibrationMatrices = {0, 1, 2, 3};
    d.colorimeter = true;
    d.scene = NamedReading(QStringLiteral("equal-energy light")).scene;
    return d;
}

// ---- the back-end --------------------------------------------------------------------

SimulatedInstruments::SimulatedInstruments(Scatter scatter) : scatter_(scatter == Scatter::On) {}

SimulatedInstruments::~SimulatedInstruments() {
    // Unbinds itself only while it is the bound back-end, so one bound later stays. Unbinding also
    // makes the plugin drop its library, whose object refers to this simulator.
    if (LibraryRegistry::bound() == this)
        LibraryRegistry::bind(nullptr);
}

SimDevice& SimulatedInstruments::attach(const QString& library, SimDevice device) {
    auto& list = devices_[library];
    // The result refers into a vector, so it can become invalid when another device is attached to
    // the same library. Use it at once or fetch the device again by index.
    list.push_back(std::move(device));
    return list.back();
}

std::vector<SimDevice>& SimulatedInstruments::devices(const QString& library) {
    // An unknown library name gets an empty list instead of an error, so the library classes can
    // loop over the result without a check.
    return devices_[library];
}

SimDevice& SimulatedInstruments::device(const QString& library, int index) {
    auto& list = devices_[library];
    // Asking for a device that was not attached is treated as a mistake of the caller and throws;
    // the negative test comes first because the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw std::out_of_range("no such simulated device");
    return list[static_cast<size_t>(index)];
}

bool SimulatedInstruments::exports(const QString& library, const QString& function) const {
    // The lock is needed here because an ambient call on a worker thread binds its function before
    // it takes the lock itself.
    std::lock_guard<std::recursive_mutex> hold(lock_);
    // Functions are keyed with their full exported name, as in "i1Pro64/I1_OpenDevice". A removed
    // library exports nothing, so an object loaded before fails on its next call.
    return !removedLibraries_.count(library) &&
           !removedFunctions_.count(library + QLatin1Char('/') + function);
}

void SimulatedInstruments::injectError(const QString& library, const QString& function,
                                       int64_t code, int times) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    // Codes queue up behind those already waiting. Code 5 with times 2 makes the next two calls of
    // the function return 5 and the third run normally; times 0 adds nothing.
    auto& q = injected_[library + QLatin1Char('/') + function];
    for (int i = 0; i < times; ++i)
        q.push_back(code);
}

std::optional<int64_t> SimulatedInstruments::takeInjected(const QString& library,
                                                          const QString& function) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    // Uses find so that asking about a function without injected codes does not create an empty
    // queue for it.
    auto it = injected_.find(library + QLatin1Char('/') + function);
    if (it == injected_.end() || it->second.empty())
        return std::nullopt;
    const int64_t code = it->second.front();
    it->second.pop_front();
    return code;
}

void SimulatedInstruments::record(const QString& library, const QString& call) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    // One log holds the calls of all libraries in the order they were made, each entry marked with
    // its library.
    log_ << library + QStringLiteral(": ") + call;
}

QStringList SimulatedInstruments::calls(const QString& library) const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    QStringList out;
    // The separator is part of the prefix, so a library whose name merely begins with the wanted
    // one is not included.
    const QString prefix = library + QStringLiteral(": ");
    for (const QString& entry : log_)
        if (entry.startsWith(prefix))
            out << entry.mid(prefix.size());
    return out;
}

std::shared_ptr<InstrumentLibrary> SimulatedInstruments::open(const QString& folder,
                                                              const QString& fileName) {
    // With no program folder set, a library is found in any folder. The incoming folder was
    // already cleaned by LibraryRegistry::load, so cleaning this side is enough for a text
    // comparison.
    if (!programFolder_.isEmpty() && QDir::cleanPath(programFolder_) != folder)
        return nullptr;
    // Tested before the stored objects, so a library removed after its first load is no longer
    // found either.
    if (removedLibraries_.count(fileName))
        return nullptr;
    // Repeated loads return the same object, so a started session, the chosen family and the
    // handle list carry over from one load to the next.
    auto& lib = libraries_[fileName];
    if (!lib) {
        if (fileName == kI1Pro64)
            lib = std::make_shared<SimI1Pro>(*this, kI1Pro64, QStringLiteral("I1_"));
        else if (fileName == kI1Pro364)
            lib = std::make_shared<SimI1Pro>(*this, kI1Pro364, QStringLiteral("I1PRO3_"));
        else if (fileName == kI1d3)
            lib = std::make_shared<SimI1d3>(*this);
        else if (fileName == kSpyder5)
            lib = std::make_shared<SimSpyder>(*this, kSpyder5, QStringLiteral("DC_"));
        else if (fileName == kSpyderX)
            lib = std::make_shared<SimSpyder>(*this, kSpyderX, QStringLiteral("DCX_"));
        else if (fileName == kDorAve)
            lib = std::make_shared<SimDorAve>(*this);
        else {
            // The lookup above has already inserted an empty entry for this name. It is removed so
            // that unknown files leave no trace, and the reference to it must not be used
            // afterwards.
            libraries_.erase(fileName);
            return nullptr;
        }
    }
    return lib;
}

SimKind SimulatedInstruments::kindOf(const SimDevice& device, const QString& mode) const {
    if (isReflectanceMode(mode))
        return SimKind::Reflectance;
    // The scanning modes also contain "Ambient", so they have to be recognised before the broader
    // test below.
    if (mode == QLatin1String("AmbientLightScan") || mode == QLatin1String("ScanningAmbientLight"))
        return SimKind::Flash;
    if (mode.contains(QLatin1String("Ambient"), Qt::CaseInsensitive))
        return SimKind::Ambient;
    // The condition as a whole selects Monitor. A colorimeter always counts as looking at the
    // display; another device does so when the callback is set and confirms it.
    return device.colorimeter || (displayInView && displayInView()) ? SimKind::Monitor : SimKind::Emission;
}

void SimulatedInstruments::useReadings(const std::shared_ptr<SimReadingTurn>& turn) {
    // All devices share one sequence, so a reading taken with one instrument moves the others on
    // as well. Devices attached later are not covered, so this belongs after the attaching.
    for (auto& [library, list] : devices_)
        for (SimDevice& d : list)
            d.readings = turn;
}

SimReading SimulatedInstruments::measure(SimDevice& device, const QString& mode) const {
    // A queued reading is returned exactly as stored: no scene, no scatter, and its XYZ is not
    // recomputed from its spectrum.
    if (!device.queue.empty()) {
        SimReading r = device.queue.front();
        device.queue.pop_front();
        return r;
    }
    SimReading r;
    // The display shows what the program puts on it: a reading of it is of
    // that patch, however often and in whatever order it is read.
    const SimKind kind = kindOf(device, mode);
    // Without a sequence the device's own scene is read. A display reading shows the current patch
    // and does not advance the sequence, unless the sequence supplies display readings itself.
    // Other kinds take the next scene for their kind.
    const SimScene s = !device.readings ? device.scene
                       : kind == SimKind::Monitor && !device.readings->givesEveryKind()
                           ? DisplayScene(displayPatch ? displayPatch() : SimDisplayPatch{})
                           : device.readings->next(kind).scene;
    const bool reflectance = isReflectanceMode(mode);
    const bool m3 = mode == QLatin1String("ReflectanceM3Spot");
    // A tile or a printed patch gives off no light of its own, so outside reflectance modes those
    // scenes leave the spectrum as it was created, as Dark does in any mode. A Spectrum scene is
    // used as given in each mode.
    switch (s.kind) {
    case SimScene::Kind::NaN:
        r.spectrum.fill(std::numeric_limits<double>::quiet_NaN());
        break;
    case SimScene::Kind::Dark:
        break;
    case SimScene::Kind::WhiteTile:
        if (reflectance)
            r.spectrum.fill(0.9);
        break;
    case SimScene::Kind::Patch:
        if (reflectance)
            r.spectrum = s.spectrum;
        break;
    case SimScene::Kind::Spectrum:
        r.spectrum = s.spectrum;
        break;
    case SimScene::Kind::Light:
        if (reflectance) {
            // A light cannot be read by reflectance; such a reading comes out as a flat 0.9, the
            // same as for the white tile.
            r.spectrum.fill(0.9);
        } else {
            double sumY = 0.0;
            for (size_t i = 0; i < 36; ++i)
                sumY += s.spectrum[i] * kYbar2[i];
            // Scales the spectrum's shape to the wanted luminance: with a weighted sum of 10 and a
            // luminance of 136.6, k is 136.6 / 68.3 = 2. A spectrum without visible light gets k =
            // 0 rather than a division by zero.
            const double k = sumY > 0.0 ? s.luminance / (6.83 * sumY) : 0.0;
            for (size_t i = 0; i < 36; ++i)
                r.spectrum[i] = s.spectrum[i] * k;
        }
        break;
    }
    if (reflectance) {
        // One trigger gives every result index of the mode: M3 alone under
        // the polariser, M0, M1 and M2 otherwise.
        const auto indices = m3 ? std::vector<QString>{QStringLiteral("M3")}
                                : std::vector<QString>{QStringLiteral("M0"), QStringLiteral("M1"),
                                                       QStringLiteral("M2")};
        for (const QString& index : indices) {
            const auto own = s.conditions.find(index);
            // Only a patch can carry a spectrum of its own for each condition; a condition it
            // lacks, and any other scene, takes the common spectrum.
            r.conditions[index] =
                s.kind == SimScene::Kind::Patch && own != s.conditions.end() ? own->second : r.spectrum;
        }
    }
    // Scatter comes after the conditions are filled, so that they receive it too, and before XYZ,
    // so that the values agree with the scattered spectrum. Darkness and NaN are passed over and
    // stay exact.
    if (scatter_ && s.kind != SimScene::Kind::Dark && s.kind != SimScene::Kind::NaN)
        scatter(r, reflectance);
    // Tristimulus values in cd/m2 (radiance in mW/nm/m2/sr, 10 nm steps).
    for (size_t i = 0; i < 36; ++i) {
        // The factor follows from the units: 683 lm/W times 10 nm, divided by 1000 for milliwatts,
        // is 6.83. XYZ is filled for reflectance as well, but the tristimulus getters weigh those
        // spectra themselves.
        r.xyz[0] += 6.83 * r.spectrum[i] * kXbar2[i];
        r.xyz[1] += 6.83 * r.spectrum[i] * kYbar2[i];
        r.xyz[2] += 6.83 * r.spectrum[i] * kZbar2[i];
    }
    return r;
}

namespace {

// Relative luminance without the factor 6.83. That is enough here, because it is used as a ratio
// of two such values and as a test for any light at all.
double Luminance(const Spectrum36& s) {
    double y = 0.0;
    for (size_t i = 0; i < 36; ++i)
        y += s[i] * kYbar2[i];
    return y;
}

// Two smooth tilts of a spectrum, across the visible range and of its ends
// against its middle, that together move its chromaticity any way.
double Tilt(size_t i, int which) {
    // Maps the samples to -1 at 380 nm and +1 at 730 nm: element 35 gives (350 - 175) / 175 = 1.
    const double t = (10.0 * static_cast<double>(i) - 175.0) / 175.0;
    // The second tilt runs from 2/3 at both ends to about -1/3 in the middle. Taking off 1/3, the
    // mean of t squared over the range, keeps it from mainly changing the level.
    return which == 0 ? t : t * t - 1.0 / 3.0;
}

Spectrum36 Tilted(const Spectrum36& s, double a, double b) {
    Spectrum36 out{};
    // The lower limit of 0 keeps a strong tilt from producing negative light. With both tilts held
    // to 0.05 by scatter, the factor stays between about 0.917 and 1.083, so the limit does not
    // act there.
    for (size_t i = 0; i < 36; ++i)
        out[i] = s[i] * std::max(0.0, 1.0 + a * Tilt(i, 0) + b * Tilt(i, 1));
    return out;
}

}  // namespace

void SimulatedInstruments::scatter(SimReading& r, bool reflectance) const {
    if (reflectance) {
        // One trigger: the same noise in every result index; a value at or
        // above 0 stays there.
        std::normal_distribution<double> noise(0.0, kReflectanceScatter);
        // The noise is drawn once per wavelength and then added to all the spectra, so the
        // differences between M0, M1 and M2 survive except where a value is held at 0.
        Spectrum36 n{};
        for (double& v : n)
            v = noise(scatterGenerator_);
        const auto add = [&n](Spectrum36& s) {
            // A value of 0.01 with noise of -0.02 becomes 0 and not -0.01. A negative value takes
            // the noise without this limit, and NaN is left alone.
            for (size_t i = 0; i < 36; ++i)
                if (std::isfinite(s[i]))
                    s[i] = s[i] >= 0.0 ? std::max(0.0, s[i] + n[i]) : s[i] + n[i];
        };
        add(r.spectrum);
        for (auto& [index, spectrum] : r.conditions)
            add(spectrum);
        return;
    }
    std::normal_distribution<double> unit(0.0, 1.0);
    // The level and the two chromaticity shifts are drawn independently, so brightness and tint
    // scatter separately.
    const double level = 1.0 + kLevelScatter * unit(scatterGenerator_);
    const double du = kChromaticityScatter * unit(scatterGenerator_);
    const double dv = kChromaticityScatter * unit(scatterGenerator_);
    const double y0 = Luminance(r.spectrum);
    const auto uv = UvPrime(r.spectrum);
    // Without light there is no chromaticity to shift and no luminance to restore, so the reading
    // stays as it is.
    if (!uv || !(y0 > 0.0))
        return;
    // The tilts that move u'v' by (du, dv), from the chromaticity's slopes.
    constexpr double kStep = 1e-3;
    // Each tilt is tried alone with a tiny amount, and the change in u'v' divided by that amount
    // gives the slope.
    const auto ua = UvPrime(Tilted(r.spectrum, kStep, 0.0)), ub = UvPrime(Tilted(r.spectrum, 0.0, kStep));
    double a = 0.0, b = 0.0;
    if (ua && ub) {
        // The first digit stands for u' or v', the second for the first or second tilt; j10 is how
        // fast v' moves with the first tilt.
        const double j00 = ((*ua)[0] - (*uv)[0]) / kStep, j10 = ((*ua)[1] - (*uv)[1]) / kStep;
        const double j01 = ((*ub)[0] - (*uv)[0]) / kStep, j11 = ((*ub)[1] - (*uv)[1]) / kStep;
        const double det = j00 * j11 - j01 * j10;
        // Solves the two linear equations for the tilts. With slopes 0.2 and 0.4 on the diagonal,
        // 0 elsewhere and both shifts 0.002, det is 0.08, a = 0.4 * 0.002 / 0.08 = 0.01 and b =
        // 0.005. A determinant near 0 leaves both tilts at 0.
        if (std::abs(det) > 1e-12) {
            // A light whose tint hardly moves (a single line) keeps it.
            a = std::clamp((j11 * du - j01 * dv) / det, -0.05, 0.05);
            // The limits keep an almost singular case from bending the spectrum strongly; the
            // shift then falls short of the one drawn.
            b = std::clamp((j00 * dv - j10 * du) / det, -0.05, 0.05);
        }
    }
    const Spectrum36 tilted = Tilted(r.spectrum, a, b);
    // Tilting also changes the luminance, so it is measured again to be cancelled below.
    const double y1 = Luminance(tilted);
    if (!(y1 > 0.0))
        return;
    // Dividing by y1 and multiplying by y0 undoes the tilt's effect on brightness, so the level
    // alone changes it: y0 100, y1 102 and level 1.01 end at 101.
    for (size_t i = 0; i < 36; ++i)
        r.spectrum[i] = tilted[i] * level * y0 / y1;
}

void SimulatedInstruments::attachEveryKind() {
    attach(kI1Pro64, SimDevice::i1Pro2());
    // The flag is set through the returned reference at once, before another attach could move the
    // device.
    attach(kI1Pro364, SimDevice::i1Pro3Plus()).fitsHeadForMode = true;
    // The flag has an effect once diffuserWanted is set; until then the diffuser stays in its
    // position.
    attach(kI1d3, SimDevice::i1DisplayPro()).turnsDiffuser = true;
    attach(kSpyder5, SimDevice::spyder5());
    attach(kSpyderX, SimDevice::spyderX());
    // Two devices share this library, and the "DeviceType" a program sets picks between their
    // families, so their order does not matter.
    attach(kDorAve, SimDevice::eyeOneDisplay2());
    attach(kDorAve, SimDevice::i1ProDorAve());
    // Has to follow the attaching, since it reaches the devices present at that moment.
    useReadings(SimReadingTurn::builtIn());
}

SimulatedInstruments& SimulatedInstruments::installDefault() {
    // Created on the first call and kept until the program ends, so libraries handed out stay
    // usable and later calls meet the devices in their last state.
    static SimulatedInstruments sim;
    static bool attached = false;
    // Attaching again would add a second set of devices to each library, so it happens once.
    if (!attached) {
        attached = true;
        sim.attachEveryKind();
    }
    // Binding is repeated on each call, which brings this back-end into force again after another
    // was bound, and makes the plugin drop its loaded library.
    LibraryRegistry::bind(&sim);
    return sim;
}

}  // namespace platform::instrument_libs
