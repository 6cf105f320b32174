// The i1Display Pro: connection, set-up, calibration list and diffuser check.

#include "instruments/colorimeter_drivers.h"

#include "colour/global_variables.h"
#include "colour/instrument_menus.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "instruments/driver_host.h"
#include "instruments/driver_support.h"
#include "instruments/process_list.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <array>
#include <cstring>

namespace GV = GlobalVariables;
using platform::instrument_libs::FunctionNotFound;
using platform::instrument_libs::I1d3CalibrationEntry;
using platform::instrument_libs::I1d3Sdk;
using platform::instrument_libs::LibraryRegistry;

namespace instruments {

std::shared_ptr<I1d3Sdk> I1d3Library() {
    return LibraryRegistry::require<I1d3Sdk>(ProgramLibraryPath(QStringLiteral("i1d3SDK64")));
}

QString I1d3SupportFolder() {
    return QDir(framework::Paths::get().ProgramFolder())
        .absoluteFilePath(QStringLiteral("i1d3 Support Files"));
}

namespace {

// Compared for exact equality after the read-back, so the library has to return the very double it
// was given.
constexpr double kMeasurementTime = 0.8;

// Both lights go to the unit in the global handle, so i1D3_Handle has to be stored before either
// is called.
void NormalLed(I1d3Sdk& lib) { lib.SetLEDControl(static_cast<uint64_t>(GV::i1D3_Handle), 3, 5.0, 1.4, 128); }
void WarningLed(I1d3Sdk& lib) { lib.SetLEDControl(static_cast<uint64_t>(GV::i1D3_Handle), 1, 0.1, 0.15, 128); }

QString Utf8Text(const char* buffer, size_t size) {
    return QString::fromUtf8(buffer, static_cast<qsizetype>(strnlen(buffer, size)));
}

}  // namespace

}  // namespace instruments

namespace GlobalVariables {

using namespace instruments;

// Clears the instrument globals, then goes from the process list through SDK start, first device
// and opening to the serial number, each step needing the one before. The internal name is set
// last, so it stays empty on every failure.
bool i1D3_checkDevice(QString& message) {
    InstrumentNameInternal.clear();
    InstrumentType.clear();
    Instrument_SN.clear();
    Instrument_UVfilter.clear();
    // This runs before the library is touched. The match is on a part of the name with letter case
    // ignored, so "I1PROFILERTRAY.EXE" stops the check as well.
    for (const QString& name : ProcessManagement::GetActiveProcessNames()) {
        if (HasText(name, QStringLiteral("i1ProfilerTray"))) {
            message = QStringLiteral("The 'i1ProfilerTray' utility is presently active!") + kEOL +
                      QStringLiteral("Please stop-it before selecting the i1Display Pro.") + kEOL;
            return false;
        }
    }
    try {
        auto lib = I1d3Library();
        const int64_t init = lib->Initialize();
        if (init != 0) {
            message += QStringLiteral("The i1Display Pro is NOT connected.") + kEOL +
                       QStringLiteral("The i1Display Pro SDK CANNOT BE INITIALIZED (Error code: ") +
                       QString::number(init) + QStringLiteral(").") + kEOL;
            return false;
        }
        std::array<char, 128> version{};
        lib->GetToolkitVersion(version.data());
        const QString versionText = Utf8Text(version.data(), version.size());
        if (lib->GetNumberOfDevices() == 0) {
            message = QStringLiteral("SDK Version: ") + versionText + kEOL +
                      QStringLiteral("No i1Display Pro device found!");
            return false;
        }
        I1d3Sdk::Handle handle = 0;
        const int64_t got = lib->GetDeviceHandle(0, &handle);
        i1D3_Handle = static_cast<int64_t>(handle);
        if (got != 0) {
            message += QStringLiteral("Cannot get a handle for the i1Display Pro device (Error code: ") +
                       QString::number(got) + QStringLiteral(").") + kEOL;
            return false;
        }
        const int64_t opened = lib->DeviceOpen(handle);
        if (opened != 0) {
            // A unit that did not open is not kept: the release never closes it.
            i1D3_Handle = 0;
            message += QStringLiteral("The i1Display Pro cannot be opened (Error code: ") +
                       QString::number(opened) + QStringLiteral(").") + kEOL;
            return false;
        }
        std::array<char, 128> serial{};
        const int64_t sn = lib->GetSerialNumber(handle, serial.data());
        // A failed serial number request does not end the check: the message gains a line,
        // Instrument_SN stays empty, and the function still returns true.
        if (sn == 0)
            Instrument_SN = Utf8Text(serial.data(), serial.size());
        else
            message += QStringLiteral("i1Display Pro S/N request FAILED (Error code: ") +
                       QString::number(sn) + QStringLiteral(").") + kEOL;
        NormalLed(*lib);
        InstrumentNameInternal = QStringLiteral("i1Display Pro");
        return true;
    } catch (const FunctionNotFound& e) {
        InstrumentNameInternal.clear();
        message += FunctionNotFoundText(e) + kEOL;
        return false;
    }
}

// Goes on after a failed setting, so `message` gathers the failures of the whole set-up. Only
// lines marked fatal make the result false; a missing folder or a replaced calibration gives a
// message together with true. The setters' results are not tested: reading the value back decides.
bool i1D3_setDevice(QString& message) {
    message.clear();
    const QString instructions =
        QStringLiteral("The i1Display Pro Calibration can be selected in the 'Instrument info' dialog.");
    try {
        auto lib = I1d3Library();
        const auto handle = static_cast<uint64_t>(i1D3_Handle);
        bool fatal = false;
        auto fatalLine = [&](const QString& what) {
            message += QStringLiteral("(Fatal error!) ") + what + kEOL;
            fatal = true;
        };

        const QString folder = I1d3SupportFolder();
        if (QDir(folder).exists()) {
            std::array<char, 1024> path{};
            const QByteArray bytes = QDir::toNativeSeparators(folder).toUtf8().left(1023);
            std::memcpy(path.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
            lib->SetSupportFilePath(handle, path.data());
        } else {
            message = QStringLiteral(
                          "The i1Display Pro Support Files folder (i1d3 Support Files) could not be found! "
                          "This folder contains external calibration settings; it should be located in the "
                          "main Tessara application folder.") +
                      kEOL + kEOL + instructions + kEOL + kEOL;
        }

        if (Prefi1D3_CalSource.isEmpty())
            Prefi1D3_CalSource = QStringLiteral("CCFL (EDR 3)");
        QStringList names;
        std::vector<const I1d3CalibrationEntry*> entries;
        // The two lists run in parallel: the position of a name is the position of its entry,
        // which is what lets a found name select an entry below.
        i1D3_getCalsStrings(names, entries);
        // The first name equal to the preference, letter case ignored.
        qsizetype found = -1;
        for (qsizetype i = 0; i < names.size() && found < 0; ++i)
            if (SameText(names[i], Prefi1D3_CalSource))
                found = i;
        const I1d3CalibrationEntry* chosen = nullptr;
        if (found >= 0) {
            chosen = entries[static_cast<size_t>(found)];
        } else if (entries.size() >= 2) {
            // The second entry serves as the fallback, and the preference is overwritten, so the
            // next set-up looks for the generic name. Example: with five calibrations and an
            // unknown preference, `found` stays -1 and entries[1] is chosen.
            chosen = entries[1];
            Prefi1D3_CalSource = QStringLiteral("__Generic CMF__ (Internal)");
            const QString notice = QStringLiteral(
                "The i1Display Pro Calibration preference could not be set! The internal '__Generic "
                "CMF__' calibration was assigned.");
            if (message.isEmpty())
                message = notice + kEOL + kEOL + instructions + kEOL + kEOL;
            else
                message += notice + kEOL + kEOL;
        }
        // A unit that lists fewer than two calibrations has no generic entry
        // to fall back on: no calibration is set, and the set-up fails.
        bool calibrationSet = false;
        if (chosen) {
            lib->SetCalibration(handle, chosen);
            // Success means that the library hands back the same entry pointer, not merely one
            // with equal contents; a call that leaves `active` untouched counts as a failure.
            const I1d3CalibrationEntry* active = nullptr;
            lib->GetCalibration(handle, &active);
            calibrationSet = active == chosen;
        }
        if (!calibrationSet)
            fatalLine(QStringLiteral("The i1Display Pro Calibration mode could not be set!"));

        lib->SetTargetLCDTime(handle, kMeasurementTime);
        // Starting from 0.0 means that a read-back that writes nothing differs from 0.8 and is
        // reported; the CRT time below works the same way.
        double lcd = 0.0;
        lib->GetTargetLCDTime(handle, &lcd);
        if (lcd != kMeasurementTime)
            fatalLine(QStringLiteral("The i1Display Pro 'Target measurement time for LCD mode' could not be set!"));

        lib->SetIntegrationTime(handle, kMeasurementTime);
        double crt = 0.0;
        lib->GetIntegrationTime(handle, &crt);
        if (crt != kMeasurementTime)
            fatalLine(QStringLiteral("The i1Display Pro 'Integration time for CRT measurements' could not be set!"));

        uint32_t mode = I1d3Sdk::kLCD;
        if (menus::Stores(Prefi1D3_DisplayType, menus::kCrt)) {
            mode = I1d3Sdk::kCRT;
        } else if (menus::Stores(Prefi1D3_DisplayType, menus::kLcd)) {
            mode = I1d3Sdk::kLCD;
        } else if (menus::Stores(Prefi1D3_DisplayType, menus::kBurst)) {
            mode = I1d3Sdk::kBurst;
        } else {
            // A preference that is none of the three is rewritten to LCD, which `mode` already
            // holds.
            Prefi1D3_DisplayType = menus::Word(menus::kLcd);
        }
        lib->SetMeasurementMode(handle, mode);
        // The complement can never equal `mode`, so a read-back that writes nothing is caught.
        uint32_t readBack = ~mode;
        lib->GetMeasurementMode(handle, &readBack);
        if (readBack != mode)
            fatalLine(QStringLiteral("The i1Display Pro 'Display type' could not be set!"));
        return !fatal;
    } catch (const FunctionNotFound& e) {
        message += QStringLiteral("(Fatal error!) ") + FunctionNotFoundText(e) + kEOL;
        return false;
    }
}

namespace {

// Holds the position being asked for while i1D3_checkDiffuser reads the diffuser: true for ON,
// false for OFF. Without a value, no reading is under way or the wanted text was neither.
std::optional<bool> g_diffuserAsked;

}  // namespace

std::optional<bool> i1D3_diffuserAsked() { return g_diffuserAsked; }

// Returns true only when the diffuser is where `wanted` says. After a wrong position the result is
// false even if the user moves the diffuser while the box is open, because the position is not
// read again here. Once the position has been read, a text other than ON or OFF gives false
// without a box.
bool i1D3_checkDiffuser(const QString& wanted) {
    try {
        auto lib = I1d3Library();
        std::array<uint8_t, 8> slot{};
        int64_t status = 0;
        {
            // Asked only while the position is read; an exception ends it too.
            struct Asking {
                explicit Asking(std::optional<bool> on) { g_diffuserAsked = on; }
                ~Asking() { g_diffuserAsked.reset(); }
            } asking(SameText(wanted, QStringLiteral("ON"))    ? std::optional<bool>(true)
                     : SameText(wanted, QStringLiteral("OFF")) ? std::optional<bool>(false)
                                                               : std::nullopt);
            status = lib->ReadDiffuserPosition(static_cast<uint64_t>(i1D3_Handle), slot.data());
        }
        if (status != 0) {
            DriverHost::get().InstrumentNotConnected();
            return false;
        }
        QString position;
        if (SameText(wanted, QStringLiteral("ON"))) {
            if (slot[0] == 1)
                return true;
            position = QStringLiteral("ON");
        } else if (SameText(wanted, QStringLiteral("OFF"))) {
            if (slot[0] == 0)
                return true;
            position = QStringLiteral("OFF");
        } else {
            return false;
        }
        // The warning light is set before the box opens, and the normal light returns once the box
        // has closed.
        WarningLed(*lib);
        framework::MsgBox(QStringLiteral("The i1Display Pro diffuser should be '") + position +
                          QStringLiteral("' for this measurement!") + kEOL +
                          QStringLiteral("Please correct and restart the measurement."));
        NormalLed(*lib);
        return false;
    } catch (const FunctionNotFound& e) {
        framework::MsgBox(FunctionNotFoundText(e));
        return false;
    }
}

// Fills the list so that line n of the file, counted from 1, lands at index n - 1, with its second
// comma-separated field as the name. A line without a comma gives an empty name. A missing folder
// or a file that cannot be opened leaves the list as it came.
void i1D3_getTechStrings(QStringList& technologies) {
    const QDir folder(I1d3SupportFolder());
    if (!folder.exists())
        return;
    QFile file(folder.absoluteFilePath(QStringLiteral("TechnologyStrings.txt")));
    if (!file.exists()) {
        for (QString& t : technologies)
            t = QStringLiteral("'TechnologyStrings.txt' file not found");
        technologies.append(QString());
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    qsizetype j = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList fields = line.split(QLatin1Char(','));
        const QString name = fields.size() > 1 ? fields[1] : QString();
        while (technologies.size() <= j)
            technologies.append(QString());
        technologies[j] = name;
        if (j == technologies.size() - 1)
            technologies.append(QString());
        ++j;
    }
}

// Pairs each calibration of the unit with a display name. The entries are the library's own
// pointers, not copies, and i1D3_setDevice compares them by address. FunctionNotFound passes
// through to the caller.
void i1D3_getCalsStrings(QStringList& names, std::vector<const I1d3CalibrationEntry*>& entries) {
    QStringList technologies;
    for (int i = 0; i < 22; ++i)
        technologies.append(QString());
    i1D3_getTechStrings(technologies);
    auto lib = I1d3Library();
    uint8_t count = 0;
    const I1d3CalibrationEntry* const* list = nullptr;
    lib->GetCalibrationList(static_cast<uint64_t>(i1D3_Handle), &count, &list);
    names.clear();
    entries.clear();
    // Without a list the count has nothing to index; zero skips the loop and leaves both results
    // empty.
    if (!list)
        count = 0;
    for (int i = 0; i < count; ++i) {
        const I1d3CalibrationEntry* entry = list[i];
        const QString name = Utf8Text(entry->name, sizeof entry->name);
        const int k = entry->edr;
        // An edr of 0 or less keeps the library's own name. Otherwise edr counts from 1: 3 takes
        // technologies[2], so a third line naming CCFL gives "CCFL (EDR 3)". The last slot is not
        // used for names: with 22 slots, 21 still takes one and 22 gives only "(EDR 22)".
        if (k <= 0)
            names << name + QStringLiteral(" (Internal)");
        else if (k <= technologies.size() - 1)
            names << technologies[k - 1] + QStringLiteral(" (EDR ") + QString::number(k) + QStringLiteral(")");
        else
            names << QStringLiteral("(EDR ") + QString::number(k) + QStringLiteral(")");
        entries.push_back(entry);
    }
}

}  // namespace GlobalVariables
