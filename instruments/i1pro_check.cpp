// Device checks of the i1Pro / i1Pro 2 and the i1Pro 3.

#include "colour/global_variables.h"
#include "instruments/driver_support.h"
#include "instruments/i1pro_drivers.h"

namespace GV = GlobalVariables;
using platform::instrument_libs::FunctionNotFound;

namespace instruments {

namespace {

QString NotConnectedText() {
    return QStringLiteral(
               "The instrument MAY NOT be connected; if connected, retry after disconnecting and "
               "reconnecting the instrument. This error can happen after the computer was in "
               "'Sleep' mode.") +
           kEOL +
           QStringLiteral(
               "IMPORTANT: Tessara cannot use the instrument if i1Profiler is opened at the same "
               "time; Tessara can stay opened while you close i1Profiler.") +
           kEOL +
           QStringLiteral(
               "If using an early version of i1Profiler, you should DESELECT the i1 (Eye-One) in "
               "the 'X-Rite Device Services' control panel; this will make the instrument "
               "available for Tessara.") +
           QStringLiteral(" Changes in the control panel can be done while Tessara is opened.");
}

// Builds the text for a device that opened but did not answer the type query. Code 11 adds the
// advice to reconnect and reselect the instrument.
QString DeviceTypeText(int64_t code) {
    QString t = QStringLiteral("Device connected but CANNOT GET THE DEVICE TYPE (Error code: ") +
                QString::number(code) + QStringLiteral(").");
    if (code == 11)
        t += QStringLiteral(" This error can happen after the computer was in 'Sleep' mode.") +
             QStringLiteral(" First disconnect and reconnect the instrument, then reselect the instrument.");
    return t + kEOL +
           QStringLiteral(
               "IMPORTANT: Tessara cannot use the instrument if i1Profiler is open at the same "
               "time; Tessara can stay opened while you close i1Profiler.");
}

// Empties the four values that describe the current instrument, so that a check that fails does
// not leave the previous instrument's identity in place.
void ClearInstrument() {
    GV::InstrumentNameInternal.clear();
    GV::InstrumentType.clear();
    GV::Instrument_SN.clear();
    GV::Instrument_UVfilter.clear();
}

// Finds and opens the device if needed, then asks it for type, modes, serial number and UV filter,
// and fills the instrument globals from the answers. A failed device search replaces the text in
// message; the later failures append to it.
bool CheckDevice(bool pro3, QString& message) {
    ClearInstrument();
    // A reference to the shared handle, so storing the device here is what lets the calibration
    // and status code use it. A handle that is already set skips the search and the opening.
    int64_t& handle = I1ProHandle(pro3);
    try {
        auto lib = I1ProLibrary(pro3);
        if (handle == 0) {
            const uint64_t* list = nullptr;
            uint32_t count = 0;
            const int64_t code = lib->GetDevices(&list, &count);
            // The order matters: list[0] is read only after the count and the pointer have been
            // tested. Only the first device in the list is used.
            if (code != 0 || count == 0 || list == nullptr || list[0] == 0) {
                message = code == 12
                              ? NotConnectedText()
                              : QStringLiteral("UNKNOWN DEVICE STATUS (Error code: ") +
                                    QString::number(code) + QStringLiteral(").") + kEOL +
                                    QStringLiteral("If the instrument is connected, retry after "
                                                   "disconnecting and reconnecting the instrument.") +
                                    kEOL;
                return false;
            }
            handle = static_cast<int64_t>(list[0]);
            const int64_t open = lib->OpenDevice(list[0]);
            if (open != 0) {
                // A device that did not open is not kept: the next check searches again.
                handle = 0;
                message += (open == 52
                                ? QStringLiteral("A USB communication error occurred; try to disconnect "
                                                 "and reconnect the instrument (Error code: ")
                                : QStringLiteral("Device connected but it CANNOT BE ACCESSED (Error code: ")) +
                           QString::number(open) + QStringLiteral(").") + kEOL;
                return false;
            }
        }
        const auto h = static_cast<uint64_t>(handle);
        OptionAreas areas;
        areas.setCapacity();
        const int64_t code = areas.query(*lib, h, QStringLiteral("DeviceTypeKey"));
        if (code != 0) {
            message += DeviceTypeText(code);
            return false;
        }
        const QString type = areas.valueText();
        if (type.isEmpty()) {
            message += QStringLiteral("Device connected but NO DEVICE INFO.") + kEOL;
            return false;
        }
        // The i1Pro 3 reports its variant directly in the type. A type that is not recognised
        // leaves the name empty, which is caught below.
        if (pro3) {
            if (SameText(type, QStringLiteral("i1Pro3(SA)")))
                GV::InstrumentNameInternal = QStringLiteral("i1Pro3(SA)");
            else if (SameText(type, QStringLiteral("i1Pro3(LA)")))
                GV::InstrumentNameInternal = QStringLiteral("i1Pro3(LA)");
        } else if (SameText(type, QStringLiteral("i1Pro"))) {
            // Both older generations answer with the type i1Pro, so the hardware revision
            // separates them: "E" gives i1Pro2, any other text gives i1Pro.
            areas.query(*lib, h, QStringLiteral("HWRevision"));
            GV::InstrumentNameInternal = SameText(areas.valueText(), QStringLiteral("E"))
                                             ? QStringLiteral("i1Pro2")
                                             : QStringLiteral("i1Pro");
        }
        // Must come before the suffix is added, since an unknown device would otherwise be named
        // just "NoAmb" and pass as recognised.
        if (GV::InstrumentNameInternal.isEmpty()) {
            message += QStringLiteral("Device connected but UNKNOWN INSTRUMENT (") + type +
                       QStringLiteral(").") + kEOL;
            return false;
        }
        areas.query(*lib, h, QStringLiteral("AvailableMeasurementModes"));
        // The suffix becomes part of the name, as in i1Pro2NoAmb. The calibration limits compare
        // whole names and so depend on it.
        if (!areas.valueText().contains(QLatin1String("AmbientLightSpot"), Qt::CaseSensitive))
            GV::InstrumentNameInternal += QStringLiteral("NoAmb");
        areas.query(*lib, h, QStringLiteral("SerialNumber"));
        // Copied now because areas is reused for the filter queries; the global is set only once
        // everything has been read.
        const QString serial = areas.valueText();
        if (!pro3) {
            if (HasText(GV::InstrumentNameInternal, QStringLiteral("i1Pro2"))) {
                areas.query(*lib, h, QStringLiteral("AvailableIlluminationsKey"));
                const QString a = areas.valueText();
                // For an i1Pro 2 the filter is derived from the illuminations: a list with M2 but
                // neither M0 nor M1 gives "1", while one with M0, M1 and M2 gives "0". For an
                // i1Pro 3 the value stays empty.
                GV::Instrument_UVfilter = (HasText(a, QStringLiteral("M2")) && !HasText(a, QStringLiteral("M0")) &&
                                           !HasText(a, QStringLiteral("M1")))
                                              ? QStringLiteral("1")
                                              : QStringLiteral("0");
            } else {
                areas.query(*lib, h, QStringLiteral("HasUVcutFilter"));
                GV::Instrument_UVfilter =
                    SameText(areas.valueText(), QStringLiteral("1")) ? QStringLiteral("1") : QStringLiteral("0");
            }
        }
        GV::Instrument_SN = serial;
        return true;
    } catch (const FunctionNotFound& e) {
        // The exception can arrive after the name has been set, so the globals are emptied again
        // to avoid a half-described instrument.
        ClearInstrument();
        message += FunctionNotFoundText(e) + kEOL;
        return false;
    }
}

}  // namespace

}  // namespace instruments

namespace GlobalVariables {

// True means that the name and serial number globals have been set from the device. After false,
// all four instrument globals are empty and message holds the reason.
bool i1Pro2_checkDevice(QString& message) { return instruments::CheckDevice(false, message); }
bool i1Pro3_checkDevice(QString& message) { return instruments::CheckDevice(true, message); }

}  // namespace GlobalVariables
