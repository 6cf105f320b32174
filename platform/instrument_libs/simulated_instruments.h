#pragma once
// The simulated back-end of the instrument libraries: scriptable devices
// behind every library ("i1Pro64", "i1Pro364", "i1d3SDK64", "dccmtr",
// "dcxmtr" and the DorAve plugin's "DorAve64.dll").
//
// A device has an identity (type, revision, serial number, mode list,
// filters), a state (attached, unplugged, on its base, head fitted), stored
// options, a calibration time and measurement count per mode on the
// simulator's clock, readings taken from a scene or from an exact queue, and
// the instrument key as a one-shot latch. A device that has a reading turn
// (simulated_readings.h) takes each reading from it, one of the kind its
// mode measures, a display's of the patch the program shows on it; else it
// measures its scene. Every library call is logged; any
// call can be made to fail with an injected result code, and any library or
// function can be removed to raise the function-not-found condition.
//
// Tests bind it in code (ScopedLibraryBackend); `Tessara --simulate-instruments`
// binds SimulatedInstruments::installDefault(), which attaches one device of
// every kind, all taking their readings from the built-in turn.

#include "platform/instrument_libs/instrument_library.h"
#include "platform/instrument_libs/simulated_readings.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace platform::instrument_libs {

// One reading: the spectrum (radiance in mW/nm/m2/sr or reflectance 0..1)
// and X, Y, Z (cd/m2) as the colorimeters deliver them. A reflectance
// reading of the i1Pro libraries also holds one spectrum per result index:
// "M0", "M1" and "M2" from the standard modes, "M3" from "ReflectanceM3Spot".
// GetSpectrum returns the one the device's "ResultIndexKey" names, and
// `spectrum` when the key names none of them (an emission reading has none).
struct SimReading {
    Spectrum36 spectrum{};
    std::array<double, 3> xyz{};
    std::map<QString, Spectrum36> conditions;
};

// The answer a device gives to an option query, overriding its own value:
// the result code and the text (nullopt: nothing written to the value area).
struct SimAnswer {
    int64_t code = 0;
    std::optional<QString> value;
    // False: the value is written without its closing NUL, filling the
    // value area as far as it reaches (a faulty answer a reader must not
    // read beyond).
    bool terminated = true;
};

struct SimDevice {
    // Identity options (read-only) and stored options (writable).
    std::map<QString, QString> identity;
    std::map<QString, QString> options;
    // Exact answers of option queries, by key (used before the device's own value).
    std::map<QString, SimAnswer> answers;

    // The DorAve plugin family that addresses the device ("DorAve" or
    // "DorAveDisplay"); empty for the other libraries.
    QString family;
    // Colorimeters: the unit's calibration entries (name, EDR number) and
    // the calibration matrices it accepts (Spyder).
    std::vector<std::pair<QString, int16_t>> calibrationEntries;
    std::set<int32_t> calibrationMatrices;
    bool diffuserOn = false;  // i1Display Pro
    // i1Display Pro: the diffuser is turned to where the program's check
    // asks for it (SimulatedInstruments::diffuserWanted) before that check
    // reads it, as a user would before measuring; false keeps it as set.
    bool turnsDiffuser = false;
    // i1Display Pro: the display mode set on the unit (0 CRT, 1 LCD, 7
    // burst), its active calibration (an index into calibrationEntries; -1
    // the first entry), and the three texts of its device information. A
    // unit that keeps its own settings takes no mode or calibration sent to
    // it, so that reading them back shows the refusal.
    uint32_t displayMode = 1;
    int activeCalibration = -1;
    bool keepsOwnSettings = false;
    std::array<QString, 3> firmware{QStringLiteral("i1Display Pro"), QStringLiteral(" v2.28"),
                                    QStringLiteral(" (simulated)")};
    // Spyder: the calibration matrix the unit uses, -1 before one is set.
    int32_t matrix = -1;
    // i1Pro: the next calibration with "PrecisionCalibration" "1" restores
    // the lamp, which takes 120 s on the simulator's clock (5 s when no
    // restore is due).
    bool lampRestoreDue = false;
    QString driverVersion = QStringLiteral("\x01\x02");
    QString hardwareVersion = QStringLiteral("\x03\x04");

    // State.
    bool attached = true;
    bool unplugged = false;  // listed once, no longer answering
    bool onBase = true;      // on its base / in its calibration position
    // i1Pro 3: "Standard", "Polarizer", "Ambient", "". A reflectance
    // calibration or trigger fails with 21 without the standard head, and in
    // "ReflectanceM3Spot" with 22 without the polariser.
    QString head = QStringLiteral("Standard");
    // True: setting "MeasurementMode" fits the head the mode needs (the
    // polariser for "ReflectanceM3Spot", else the standard head), as a user
    // would before measuring; false keeps the head as set.
    bool fitsHeadForMode = false;
    // A display colorimeter: its emission readings are of a display.
    bool colorimeter = false;
    // Readings brighter than this (cd/m2) fail as "too bright".
    double brightnessLimit = 5000.0;

    SimScene scene = NamedReading(QStringLiteral("white tile")).scene;
    // When set, readings come from this turn instead of the scene.
    std::shared_ptr<SimReadingTurn> readings;
    std::deque<SimReading> queue;  // exact readings, used before the scene and the turn
    bool keyLatch = false;         // set by pressKey, cleared when read

    struct Calibration {
        int64_t at = 0;
        int64_t count = 0;
    };
    std::map<QString, Calibration> calibrations;  // by measurement mode
    QStringList calibratedModes;                  // in calibration order
    SimReading last;                              // the last reading taken

    uint64_t handle = 0;  // given by the library
    bool open = false;

    QString option(const QString& key) const;

    // Ready-made devices.
    static SimDevice i1Pro();       // i1Pro, revision D, UV-cut filter
    static SimDevice i1Pro2();      // i1Pro 2 (revision E), M0/M1/M2
    static SimDevice i1Pro3();      // i1Pro 3 "i1Pro3(SA)"
    static SimDevice i1Pro3Plus();  // i1Pro 3 Plus "i1Pro3(LA)" with polariser
    static SimDevice i1ProDorAve();     // i1Pro through the DorAve plugin
    static SimDevice eyeOneDisplay();   // Eye-One Display (no ambient mode)
    static SimDevice eyeOneDisplay2();  // Eye-One Display 2 (ambient mode)
    static SimDevice i1DisplayPro();
    static SimDevice spyder5();
    static SimDevice spyderX();
};

class SimulatedInstruments : public LibraryBackend {
public:
    // Library file names.
    static const QString kI1Pro64, kI1Pro364, kI1d3, kSpyder5, kSpyderX, kDorAve;

    // Off: readings as exact as their scenes and turns (setScatter).
    enum class Scatter { On, Off };
    explicit SimulatedInstruments(Scatter scatter = Scatter::On);
    ~SimulatedInstruments() override;

    // Loads only from `folder` when set (an absolute folder); any folder else.
    void setProgramFolder(const QString& folder) { programFolder_ = folder; }

    // The version text of the i1Display Pro library.
    QString i1d3ToolkitVersion = QStringLiteral("1.0 (simulated)");

    // The simulated clock, in seconds.
    int64_t now() const { return clock_; }
    void advanceClock(int64_t seconds) { clock_ += seconds; }

    // Attaches a device behind `library` (one of the file names above) and
    // returns it; several devices are listed in attachment order.
    SimDevice& attach(const QString& library, SimDevice device);
    SimDevice& device(const QString& library, int index = 0);
    std::vector<SimDevice>& devices(const QString& library);

    // The instrument key of the first device behind `library` (one-shot).
    void pressKey(const QString& library) { device(library).keyLatch = true; }

    // A library that is not there, or a function it does not export
    // (exported name, e.g. "I1_GetOption").
    void removeLibrary(const QString& library) { removedLibraries_.insert(library); }
    void removeFunction(const QString& library, const QString& function) {
        removedFunctions_.insert(library + QLatin1Char('/') + function);
    }
    bool exports(const QString& library, const QString& function) const;

    // The next `times` calls of `function` in `library` fail with `code`
    // (they do nothing else: no reading is taken, the last one stays). Any
    // code can be given, e.g. the trigger's 1 (not connected), 21 and 22
    // (standard or polariser head not fitted), 52 (USB communication) and
    // 53 (USB power).
    void injectError(const QString& library, const QString& function, int64_t code,
                     int times = 1);
    std::optional<int64_t> takeInjected(const QString& library, const QString& function);

    // Every call, "<library>: <function>(<arguments>)", in order.
    QStringList log() const {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        return log_;
    }
    // The calls to one library, without the library prefix.
    QStringList calls(const QString& library) const;
    void clearLog() { log_.clear(); }
    void record(const QString& library, const QString& call);

    std::shared_ptr<InstrumentLibrary> open(const QString& folder,
                                            const QString& fileName) override;

    // Takes one reading of `device` in measurement mode `mode`.
    SimReading measure(SimDevice& device, const QString& mode) const;
    // The kind of reading a measurement in `mode` takes: a display colorimeter's
    // emission, or a spectrophotometer's while `displayInView` says so, is a
    // monitor reading.
    SimKind kindOf(const SimDevice& device, const QString& mode) const;
    // Whether a spectrophotometer's emission reading is of a display; none: never.
    std::function<bool()> displayInView;
    // What the program shows on the display a monitor reading on a reading
    // turn is of (DisplayScene); none: white at the centre.
    std::function<SimDisplayPatch()> displayPatch;
    // Every device attached so far takes its readings from `turn`.
    void useReadings(const std::shared_ptr<SimReadingTurn>& turn);
    // Where the measurement being started needs the i1Display Pro's
    // diffuser (true: on, for an ambient reading), asked by a device that
    // turns its diffuser as its position is read; none or nullopt: the
    // diffuser stays where it is.
    std::function<std::optional<bool>()> diffuserWanted;

    // Readings scatter as a real instrument's do: a light's level by a
    // standard deviation of 0.05 % and its u' and v' each by 0.0001, each
    // value of a reflectance by 0.0005 (a repeatability, two standard
    // deviations, of 0.1 %, 0.0002 and 0.001). The scatter comes from one
    // generator, seeded with kScatterSeed when the simulator is made, so that
    // a run taken the same way again reads the same. Exact readings (the
    // queue) and dark ones never scatter; a test that needs the exact values
    // of its scenes and turns switches the scatter off.
    static constexpr double kLevelScatter = 0.0005;
    static constexpr double kChromaticityScatter = 0.0001;
    static constexpr double kReflectanceScatter = 0.0005;
    static constexpr uint64_t kScatterSeed = 3664;
    void setScatter(bool on) { scatter_ = on; }
    bool scatters() const { return scatter_; }
    // Starts the scatter again from `seed`.
    void seedScatter(uint64_t seed) { scatterGenerator_.seed(seed); }

    // Held by every logged call and by the whole of a call that may run on a
    // worker thread (the i1Display Pro's ambient reading), so that such a
    // call and the GUI thread's calls never overlap.
    std::recursive_mutex& lock() const { return lock_; }

    // One device of every kind, all on one built-in reading turn, the
    // i1Pro 3 Plus fitting its heads and the i1Display Pro turning its
    // diffuser itself: the devices of --simulate-instruments.
    void attachEveryKind();
    // A simulator with attachEveryKind's devices, bound as the back-end for
    // the rest of the process (for --simulate-instruments).
    static SimulatedInstruments& installDefault();

private:
    int64_t clock_ = 100000;
    QString programFolder_;
    std::map<QString, std::vector<SimDevice>> devices_;
    std::set<QString> removedLibraries_;
    std::set<QString> removedFunctions_;
    std::map<QString, std::deque<int64_t>> injected_;
    QStringList log_;
    std::map<QString, std::shared_ptr<InstrumentLibrary>> libraries_;
    bool scatter_ = true;
    mutable std::mt19937_64 scatterGenerator_{kScatterSeed};
    // Scatters a reading's spectrum (and its conditions) as taken in a
    // reflectance mode or as a light.
    void scatter(SimReading& reading, bool reflectance) const;
    mutable std::recursive_mutex lock_;
};

}  // namespace platform::instrument_libs
