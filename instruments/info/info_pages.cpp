// The information pages of the instrument information window, one per
// instrument family. Every page follows one frame (findInstrument: wait
// cursor, check, reconnection through the main window, second check), tests
// that the instrument found belongs to the chosen family, gathers the ten
// row texts, writes them last and then the message area; what differs from
// page to page is data.

#include "colour/global_variables.h"
#include "colour/instrument_menus.h"
#include "framework/user_prompt.h"
#include "instruments/colorimeter_drivers.h"
#include "instruments/dorave_driver.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/info/info_rules.h"
#include "instruments/info/instrument_info.h"
#include "instruments/main_window_link.h"
#include "platform/instrument_libs/dorave_mbs.h"

#include <cstring>

namespace GV = GlobalVariables;
using namespace framework;
using platform::instrument_libs::I1d3CalibrationEntry;

namespace instruments::info {

namespace {

bool OneOf(const QString& text, std::initializer_list<const char*> texts) {
    for (const char* t : texts)
        if (SameText(text, QLatin1String(t)))
            return true;
    return false;
}

// A NUL-terminated text inside [at, end) of a buffer, never read past it.
QString BufferText(const char* buffer, size_t at, size_t end) {
    return QString::fromUtf8(buffer + at, static_cast<qsizetype>(strnlen(buffer + at, end - at)));
}

// Puts the saved value of a global back on every way out of a scope.
template <class T>
class RestoreOnExit {
public:
    explicit RestoreOnExit(T& value) : ref_(value), saved_(value) {}
    ~RestoreOnExit() { ref_ = saved_; }
    RestoreOnExit(const RestoreOnExit&) = delete;
    RestoreOnExit& operator=(const RestoreOnExit&) = delete;

private:
    T& ref_;
    T saved_;
};

}  // namespace

// ---- i1Display Pro -------------------------------------------------------------

void InstrumentInfo::i1D3_ShowData() {
    Rows rows;
    QString setupMessage;
    // After a check that found the unit (the first, or the third after the
    // reconnection): its set-up, then the main window's panel.
    auto setUp = [&] {
        setupMessage.clear();
        if (GV::i1D3_setDevice(setupMessage)) {
            GV::InstrumentType = QStringLiteral("colorimeter");
            if (!setupMessage.isEmpty())
                MsgBox(setupMessage);
        } else {
            GV::InstrumentNameInternal.clear();
            GV::InstrumentType.clear();
            MsgBox(setupMessage);
        }
        MainWindowLink::get().updatePeripheralGUI();
    };
    // The third check, after the main window's reconnection, ends as the
    // first does: a unit whose set-up fails is not shown as connected.
    bool found = false;
    QString checkMessage = findInstrument(
        [&](QString& m) { return GV::i1D3_checkDevice(m); },
        [&] {
            found = true;
            setUp();
        },
        true);
    // What a check that found the unit wrote is not shown.
    if (found)
        checkMessage.clear();

    const bool connected = menus::Shows(GV::PrefInstrument, menus::kI1DisplayPro) &&
                           SameText(GV::InstrumentNameInternal, QStringLiteral("i1Display Pro"));
    rows[1] = connectionRow(connected);
    rows[0] = QStringLiteral("i1Display Pro");
    rows[2] = QStringLiteral("Instrument type: COLORIMETER (emission && ambient meas.)");
    if (connected) {
        i1D3Timer().SetRunMode(Timer::Mode::Multiple);
        auto lib = I1d3Library();
        const auto handle = static_cast<uint64_t>(GV::i1D3_Handle);
        char info[128] = {};
        lib->GetDeviceInfo(handle, info);
        const QString firmware = BufferText(info, 0, 34) + BufferText(info, 34, 66) + BufferText(info, 66, 128);
        char version[128] = {};
        lib->GetToolkitVersion(version);
        const QString sdk = BufferText(version, 0, 128);

        uint32_t mode = 0;
        lib->GetMeasurementMode(handle, &mode);
        DisplayTypeSelect().AddRows(menus::ShownRows(menus::kI1d3DisplayTypes));
        DisplayTypeSelect().SetListIndex(DisplayTypeRow(mode));

        const I1d3CalibrationEntry* active = nullptr;
        lib->GetCalibration(handle, &active);
        QStringList names;
        GV::i1D3_getCalsStrings(names, mbCals);
        int selected = -1;
        for (qsizetype i = 1; i < names.size(); ++i) {
            CalSelect().AddRow(names[i]);
            if (static_cast<size_t>(i) < mbCals.size() && active && mbCals[static_cast<size_t>(i)] == active)
                selected = static_cast<int>(i) - 1;
        }
        // Row 0 when the active entry is none of the rows offered; no row
        // at all when the unit lists no calibration to offer.
        if (CalSelect().ListCount() > 0)
            CalSelect().SetListIndex(selected < 0 ? 0 : selected);

        rows[3] = QStringLiteral("Display type:");
        rows[5] = QStringLiteral("Calibration matrix:");
        rows[6] = QStringLiteral("Diffuser position: ");
        rows[7] = QStringLiteral("Firmware Version: ") + firmware;
        rows[8] = QStringLiteral("SDK Version: ") + sdk;
        rows[9] = QStringLiteral("Serial Number: ") + GV::Instrument_SN;
    } else {
        rows[3] = QStringLiteral("Display type: N.A.");
        rows[5] = QStringLiteral("Calibration matrix: N.A.");
        rows[6] = QStringLiteral("Diffuser position: N.A.");
        rows[7] = QStringLiteral("Firmware Version: N.A.");
        rows[8] = QStringLiteral("SDK Version: N.A.");
        rows[9] = QStringLiteral("Serial Number: N.A.");
    }
    rows[4] = QStringLiteral("Measurement speed:");
    MeasSpeedSelect().AddRows(menus::ShownRows(menus::kMeasurementSpeeds));
    MeasSpeedSelect().SetListIndex(menus::RowOf(menus::kMeasurementSpeeds, GV::PrefMeasurements, 0));

    if (connected) {
        captionShape(3, DisplayTypeSelect());
        captionShape(4, MeasSpeedSelect());
        captionShape(5, CalSelect());
    } else {
        fullShape(3, DisplayTypeSelect());
        captionShape(4, MeasSpeedSelect());
        fullShape(5, CalSelect());
    }
    showRows(rows);
    const QString current = InfoMessage().Text();
    if (checkMessage.isEmpty() && setupMessage.isEmpty() && current.isEmpty())
        InfoMessage().SetText(QStringLiteral("All OK!"));
    else
        InfoMessage().SetText(checkMessage + kEOL + setupMessage + current);
}

// ---- Eye-One plugin devices ------------------------------------------------------

void InstrumentInfo::i1MBS_ShowData() {
    Rows rows;
    fullShape(4, MeasSpeedSelect());
    rows[4] = QStringLiteral("Measurement speed: Not adjustable");
    fullShape(5, CalSelect());

    const QString family = GV::PrefInstrument;
    const QString checkMessage = findInstrument([&](QString& m) { return GV::i1MBS_checkDevice(family, m); },
                                                [] { MainWindowLink::get().updatePeripheralGUI(); }, false);

    QString mismatch;
    const QString code = GV::InstrumentNameInternal;
    if (!code.isEmpty()) {
        const bool display = menus::Shows(GV::PrefInstrument, menus::kEyeOneDisplay) &&
                             OneOf(code, {"DorAveDisplay", "DorAveDisplay2"});
        const bool pro = menus::Shows(GV::PrefInstrument, menus::kI1ProNonXrga) &&
                         OneOf(code, {"DorAve", "DorAveNoAmb"});
        rows[1] = connectionRow(display || pro);
        if (!display && !pro) {
            GV::InstrumentNameInternal.clear();
            mismatch = QStringLiteral("An Eye-One of a different type was detected.") + kEOL +
                       QStringLiteral("If two Eye-Ones are connected, disconnect the other instrument and retry.") +
                       QStringLiteral(" If the selected instrument is the only instrument connected, retry after "
                                      "disconnecting and reconnecting it.") +
                       kEOL;
        }
    } else {
        rows[1] = connectionRow(false);
    }

    const QString name = GV::InstrumentNameInternal;
    if (SameText(name, QStringLiteral("DorAve"))) {
        rows[0] = QStringLiteral("i1Pro / i1Pro 2 (non-XRGA)");
        rows[2] = QStringLiteral("Instrument type: SPECTROCOLORIMETER");
    } else if (SameText(name, QStringLiteral("DorAveNoAmb"))) {
        rows[0] = QStringLiteral("i1Pro / i1Pro 2 (non-XRGA) (NO ambient adapter)");
        rows[2] = QStringLiteral("Instrument type: SPECTROCOLORIMETER");
    } else if (SameText(name, QStringLiteral("DorAveDisplay"))) {
        rows[0] = QStringLiteral("Eye-One Display");
        rows[2] = QStringLiteral("Instrument type: COLORIMETER (emission meas.)");
    } else if (SameText(name, QStringLiteral("DorAveDisplay2"))) {
        rows[0] = QStringLiteral("Eye-One Display 2");
        rows[2] = QStringLiteral("Instrument type: COLORIMETER (emission && ambient meas.)");
    } else if (menus::Shows(MainWindowLink::get().selectorText(), menus::kEyeOneDisplay)) {
        rows[0] = QStringLiteral("Eye-One Display");
        rows[2] = QStringLiteral("Instrument type: COLORIMETER");
    } else {
        rows[0] = QStringLiteral("i1Pro / i1Pro 2 (non-XRGA)");
        rows[2] = QStringLiteral("Instrument type: SPECTROCOLORIMETER");
    }

    if (name.isEmpty()) {
        fullShape(3, DisplayTypeSelect());
        rows[3] = menus::Shows(GV::PrefInstrument, menus::kI1ProNonXrga)
                      ? QStringLiteral("Display type: No setting required")
                      : QStringLiteral("Display type: N.A.");
        rows[5] = QStringLiteral("UV filter: N.A.");
        rows[6] = QStringLiteral("Measurement type: N.A.");
        rows[7] = QStringLiteral("Time since last calibration: N.A.");
        rows[8] = QStringLiteral("Number of measurements since last calibration: N.A.");
        rows[9] = QStringLiteral("Serial Number: N.A.");
    } else {
        rows[5] = GV::Instrument_UVfilter == QLatin1String("1")   ? QStringLiteral("UV filter: NO")
                  : GV::Instrument_UVfilter == QLatin1String("2") ? QStringLiteral("UV filter: YES")
                                                                  : QStringLiteral("UV filter: undefined");
        rows[9] = QStringLiteral("Serial Number: ") + GV::Instrument_SN;
        const QString mode = DorAveMBS::GetOption(QStringLiteral("MeasurementMode"));
        if (mode.isEmpty()) {
            // No mode: the display type is not known, and its row is a
            // plain line like the other N.A. rows.
            rows[3] = QStringLiteral("Display type: N.A.");
            fullShape(3, DisplayTypeSelect());
            rows[6] = QStringLiteral("Measurement type: N.A.");
        } else {
            rows[6] = QStringLiteral("Measurement type: ") + mode;
            if (SameText(mode, QStringLiteral("SingleEmission")) && OneOf(name, {"DorAveDisplay", "DorAveDisplay2"})) {
                const QString screen = DorAveMBS::GetOption(QStringLiteral("ScreenType"));
                // The instrument reports its screen type in the words the
                // preference keeps.
                const QString type = menus::Stores(screen, menus::kLcd)             ? menus::Word(menus::kLcd)
                                     : menus::Stores(screen, menus::kCrt)           ? menus::Word(menus::kCrt)
                                     : SameText(screen, QStringLiteral("not set")) ? GV::PrefDisplayType
                                                                                   : QStringLiteral("N.A.");
                if (type == QLatin1String("N.A.")) {
                    rows[3] = QStringLiteral("Display type: N.A.");
                    fullShape(3, DisplayTypeSelect());
                } else {
                    rows[3] = QStringLiteral("Display type: ");
                    captionShape(3, DisplayTypeSelect());
                    DisplayTypeSelect().AddRows(menus::ShownRows(menus::kDisplayTypes));
                    DisplayTypeSelect().SetListIndex(menus::RowOf(menus::kDisplayTypes, type, 1));
                }
            } else {
                rows[3] = QStringLiteral("Display type: No setting required");
                fullShape(3, DisplayTypeSelect());
            }
        }
        const int64_t seconds = CalibrationSeconds(DorAveMBS::GetOption(QStringLiteral("LastCalibrationTime")));
        const QString count = DorAveMBS::GetOption(QStringLiteral("LastCalibrationCounter"));
        if (const auto age = CalibrationAge(seconds)) {
            rows[7] = QStringLiteral("Time since last calibration: ") + *age;
            rows[8] = QStringLiteral("Number of measurements since last calibration: ") + count;
        } else {
            rows[7] = QStringLiteral("Time since last calibration: N.A.");
            rows[8] = QStringLiteral("Number of measurements since last calibration: N.A.");
        }
    }
    showRows(rows);
    showMessage(checkMessage + mismatch);
}

// ---- i1Pro family ------------------------------------------------------------------

namespace {

// What the i1Pro pages of the two libraries differ by.
struct I1ProFamily {
    const char* family;
    std::initializer_list<const char*> codes;
    bool (*check)(QString&);
};

const I1ProFamily kI1Pro2{menus::kI1ProXrga.shown, {"i1Pro", "i1Pro2", "i1ProNoAmb", "i1Pro2NoAmb"},
                          &GV::i1Pro2_checkDevice};
const I1ProFamily kI1Pro3{menus::kI1Pro3.shown, {"i1Pro3(SA)", "i1Pro3(LA)", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"},
                          &GV::i1Pro3_checkDevice};

// The model name of an instrument code ("" for none of the family's).
QString ModelName(const QString& code) {
    if (code.startsWith(QLatin1String("i1Pro3(LA)"), Qt::CaseInsensitive))
        return QStringLiteral("i1Pro 3 Plus");
    if (code.startsWith(QLatin1String("i1Pro3(SA)"), Qt::CaseInsensitive))
        return QStringLiteral("i1Pro 3");
    if (SameText(code, QStringLiteral("i1Pro2")) || SameText(code, QStringLiteral("i1Pro2NoAmb")))
        return QStringLiteral("i1Pro 2");
    if (SameText(code, QStringLiteral("i1Pro")) || SameText(code, QStringLiteral("i1ProNoAmb")))
        return QStringLiteral("i1Pro");
    return QString();
}

// The i1Pro / i1Pro 2's filter suffix of row 0.
QString FilterSuffix(const QString& code) {
    if (HasText(code, QStringLiteral("i1Pro2")))
        return GV::Instrument_UVfilter == QLatin1String("1") ? QStringLiteral(" / M2 only") : QString();
    if (HasText(code, QStringLiteral("i1Pro"))) {
        if (GV::Instrument_UVfilter == QLatin1String("0"))
            return QStringLiteral(" / UV filter: NO");
        if (GV::Instrument_UVfilter == QLatin1String("1"))
            return QStringLiteral(" / UV filter: YES");
        return QStringLiteral(" / UV filter: undefined");
    }
    return QString();
}

}  // namespace

void InstrumentInfo::i1ProPage(bool pro3, bool reflectance) {
    const I1ProFamily& f = pro3 ? kI1Pro3 : kI1Pro2;
    Rows rows;
    fullShape(3, DisplayTypeSelect());
    fullShape(4, MeasSpeedSelect());
    fullShape(5, CalSelect());

    const QString checkMessage =
        findInstrument(f.check, [] { MainWindowLink::get().updatePeripheralGUI(); }, false);

    QString mismatch;
    if (GV::InstrumentNameInternal.isEmpty()) {
        rows[1] = connectionRow(false);
    } else if (SameText(GV::PrefInstrument, QLatin1String(f.family)) && OneOf(GV::InstrumentNameInternal, f.codes)) {
        rows[1] = connectionRow(true);
    } else {
        rows[1] = connectionRow(false);
        const QString close = QStringLiteral(
            "Close the 'Instrument info' window. Reselect the instrument after disconnecting and reconnecting it.");
        // The i1Pro 3's third line runs straight on into the advice.
        mismatch = QStringLiteral("An i1Pro of a different type was detected.") + kEOL +
                   QStringLiteral("Selected instrument: ") + GV::PrefInstrument + kEOL +
                   QStringLiteral("Detected instrument: ") + GV::InstrumentNameInternal + (pro3 ? QString() : kEOL) +
                   close + kEOL;
        GV::InstrumentNameInternal.clear();
    }
    const QString code = GV::InstrumentNameInternal;

    QString supplier, revision, lowRes, zebra, mode, conditions, sdk;
    if (!code.isEmpty()) {
        auto lib = I1ProLibrary(pro3);
        OptionQuery q(*lib, static_cast<uint64_t>(I1ProHandle(pro3)));
        supplier = q.get(QStringLiteral("SupplierName"));
        if (!supplier.isEmpty())
            supplier += QStringLiteral(" / ");
        revision = q.get(QStringLiteral("HWRevision"));
        if (!revision.isEmpty())
            revision = QStringLiteral(" / Rev. ") + revision;
        if (reflectance) {
            lowRes = YesNoText(q.get(QStringLiteral("HasLowResolution")));
            zebra = YesNoText(q.get(QStringLiteral("HasZebraRulerSensor")));
        }
        mode = q.get(QStringLiteral("MeasurementMode"));
        conditions = q.get(reflectance ? QStringLiteral("AvailableIlluminationsKey")
                                       : QStringLiteral("AvailableResultIndexesKey")) +
                     QStringLiteral(" (XRGA)");
        const QString secondsText = q.get(QStringLiteral("TimeSinceLastCalibration"));
        const int64_t seconds = CalibrationSeconds(secondsText, q.code());
        QString count = q.get(QStringLiteral("MeasureCount"));
        if (q.code() != 0)
            count = QStringLiteral("N.A.");
        rows[7] = TimeAndMeasRow(seconds, count);
        sdk = q.get(QStringLiteral("SDKVersion"));
    }

    const QString model = ModelName(code);
    rows[0] = model.isEmpty() ? GV::PrefInstrument
                              : supplier + model + revision + (pro3 ? QString() : FilterSuffix(code));
    rows[2] = HasText(code, QStringLiteral("NoAmb"))
                  ? QStringLiteral("Instrument type: SPECTROCOLORIMETER (NO ambient adapter)")
                  : QStringLiteral("Instrument type: SPECTROCOLORIMETER");

    if (code.isEmpty()) {
        rows[3] = reflectance ? QStringLiteral("Zebra ruler sensor: N.A.")
                              : QStringLiteral("Display type: No setting required");
        rows[4] = reflectance ? QStringLiteral("Low resolution target capable: N.A.")
                              : QStringLiteral("Measurement speed: N.A.");
        rows[5] = QStringLiteral("Measurement mode: N.A.");
        rows[6] = reflectance ? QStringLiteral("Supported Measurement Conditions: N.A.")
                              : QStringLiteral("Measurement type: N.A. (XRGA ?)");
        rows[7] = QStringLiteral("Time && Meas. since last cal.: N.A. / N.A.");
        rows[8] = QStringLiteral("SDK Version: N.A.");
        rows[9] = QStringLiteral("Serial Number: N.A.");
    } else {
        if (reflectance) {
            rows[3] = QStringLiteral("Zebra ruler sensor: ") + zebra;
            rows[4] = QStringLiteral("Low resolution target capable: ") + lowRes;
            rows[6] = QStringLiteral("Supported Measurement Conditions: ") + conditions;
        } else {
            rows[3] = QStringLiteral("Display type: No setting required");
            if (OneOf(mode, {"EmissionSpot", "AmbientLightSpot"})) {
                const QString& preference = pro3 ? GV::Prefi1Pro3_Adaptive : GV::Prefi1Pro2_Adaptive;
                MeasSpeedSelect().AddRows(menus::ShownRows(menus::kAdaptive));
                MeasSpeedSelect().SetListIndex(menus::RowOf(menus::kAdaptive, preference, 1));
                captionShape(4, MeasSpeedSelect());
                rows[4] = QStringLiteral("Adaptive meas.:");
            } else {
                rows[4] = QStringLiteral("Measurement speed: Not adjustable");
            }
            rows[6] = QStringLiteral("Measurement type: ") + conditions;
        }
        rows[5] = QStringLiteral("Measurement mode: ") + mode;
        rows[8] = QStringLiteral("SDK Version: ") + sdk;
        rows[9] = QStringLiteral("Serial Number: ") + GV::Instrument_SN;
    }
    showRows(rows);
    showMessage(checkMessage + mismatch);
}

void InstrumentInfo::i1Pro2DC_ShowData() { i1ProPage(false, false); }
void InstrumentInfo::i1Pro2PR_ShowData() { i1ProPage(false, true); }
void InstrumentInfo::i1Pro3DC_ShowData() { i1ProPage(true, false); }
void InstrumentInfo::i1Pro3PR_ShowData() { i1ProPage(true, true); }

// ---- Spyder5 and SpyderX ------------------------------------------------------------

void InstrumentInfo::spyderPage(bool five) {
    // The reconnection sets InstrumentCalRequired; the page leaves it as it
    // found it, on every way out.
    RestoreOnExit<bool> calRequired(GV::InstrumentCalRequired);
    const QString model = five ? QStringLiteral("Spyder5") : QStringLiteral("SpyderX");
    Rows rows;
    fullShape(3, DisplayTypeSelect());
    if (five)
        captionShape(4, MeasSpeedSelect());
    else
        fullShape(4, MeasSpeedSelect());
    captionShape(5, CalSelect());

    MainWindowLink::get().reconnect();
    QString message;
    {
        WaitCursorScope wait;
        if (GV::InstrumentNameInternal.isEmpty())
            five ? GV::Spyder5_checkDevice(message) : GV::SpyderX_checkDevice(message);
    }
    rows[1] = connectionRow(SameText(GV::PrefInstrument, model) && SameText(GV::InstrumentNameInternal, model));

    if (five) {
        MeasSpeedSelect().AddRows(menus::ShownRows(menus::kMeasurementSpeeds));
        MeasSpeedSelect().SetListIndex(menus::RowOf(menus::kMeasurementSpeeds, GV::PrefMeasurements, 0));
        CalSelect().AddRows({QStringLiteral("Any monitor"), QStringLiteral("Wide gamut LCD w/CCFL backlight"),
                             QStringLiteral("Wide gamut LCD w/RGB LED backlight"),
                             QStringLiteral("Wide gamut LCD w/CCFL2 backlight")});
        if (GV::PrefSpyder5_CalSource == 0)
            GV::PrefSpyder5_CalSource = 2;
        const int code = GV::PrefSpyder5_CalSource;
        const int row = code == 2 ? 0 : code == 4 ? 1 : code == 6 ? 2 : code == 7 ? 3 : -1;
        if (row >= 0)
            CalSelect().SetListIndex(row);
    } else {
        CalSelect().AddRows({QStringLiteral("Any monitor"), QStringLiteral("Standard gamut LED"),
                             QStringLiteral("Wide gamut LED"), QStringLiteral("GB LED")});
        // A code outside the four rows selects none.
        if (GV::PrefSpyderX_CalSource >= 0 && GV::PrefSpyderX_CalSource <= 3)
            CalSelect().SetListIndex(GV::PrefSpyderX_CalSource);
    }

    const bool known = !GV::InstrumentNameInternal.isEmpty();
    rows[0] = model;
    rows[2] = QStringLiteral("Instrument type: COLORIMETER (emission meas.)");
    rows[3] = QStringLiteral("Display type: No setting required");
    rows[4] = five ? QStringLiteral("Measurement speed:") : QStringLiteral("Measurement speed: Not adjustable");
    rows[5] = QStringLiteral("Calibration matrix:");
    rows[6] = QStringLiteral("Hardware Version: ") +
              (known ? (five ? GV::Spyder5_HV : GV::SpyderX_HV) : QStringLiteral("N.A."));
    rows[7] = QStringLiteral("Driver Version: ") +
              (known ? (five ? GV::Spyder5_DV : GV::SpyderX_DV) : QStringLiteral("N.A."));
    rows[8] = QStringLiteral("Serial Number: ") +
              (known ? (five ? GV::Spyder5_SN : GV::SpyderX_SN) : QStringLiteral("N.A."));
    showRows(rows);
    showMessage(message);
}

void InstrumentInfo::SpyderX_ShowData() { spyderPage(false); }
void InstrumentInfo::Spyder5_ShowData() { spyderPage(true); }

}  // namespace instruments::info
