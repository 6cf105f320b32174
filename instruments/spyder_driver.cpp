// The Spyder5 ("dccmtr") and SpyderX ("dcxmtr"): connection and the record
// of which library this program has started.

#include "instruments/colorimeter_drivers.h"

#include "colour/global_variables.h"
#include "instruments/driver_support.h"
#include "instruments/process_list.h"
#include "platform/instrument_libs/spyder_sdk.h"

namespace GV = GlobalVariables;
using platform::instrument_libs::FunctionNotFound;
using platform::instrument_libs::LibraryRegistry;
using platform::instrument_libs::SpyderSdk;

namespace instruments {

namespace {

// What differs between the two models.
struct SpyderModel {
    QString model;    // "Spyder5", "SpyderX"
    QString library;  // "dccmtr", "dcxmtr"
    // Handed to the library's Startup as it stands; each model has its own value.
    int32_t startupFlags;
    // The pointers below lead to the model's own globals, so CheckSpyder writes its findings
    // straight into the program's shared state.
    QString* driverVersion;
    QString* hardwareVersion;
    QString* serial;
    // The calibration preference given to UseCalibration. It is not just read: a 0 is overwritten
    // when `replaceZero` is set.
    int* calibration;
    bool replaceZero;  // the Spyder5 has no matrix 0: it becomes 2
    bool started = false;
};

// Both records are built at the first call and last as long as the program. They are returned by
// reference, so a change to `started` is seen by every later caller.
SpyderModel& Model(bool x) {
    static SpyderModel spyder5{QStringLiteral("Spyder5"), QStringLiteral("dccmtr"), 0x500,
                               &GV::Spyder5_DV, &GV::Spyder5_HV, &GV::Spyder5_SN,
                               &GV::PrefSpyder5_CalSource, true};
    static SpyderModel spyderX{QStringLiteral("SpyderX"), QStringLiteral("dcxmtr"), 0xA00,
                               &GV::SpyderX_DV, &GV::SpyderX_HV, &GV::SpyderX_SN,
                               &GV::PrefSpyderX_CalSource, false};
    return x ? spyderX : spyder5;
}

// Gives nullptr for a name that is neither model, so callers must test the result before using it.
SpyderModel* ModelByName(const QString& model) {
    if (SameText(model, QStringLiteral("Spyder5")))
        return &Model(false);
    if (SameText(model, QStringLiteral("SpyderX")))
        return &Model(true);
    return nullptr;
}

// Error codes are shown in upper-case hexadecimal without a prefix: 255 reads "FF".
QString Hex(int64_t code) { return QString::number(code, 16).toUpper(); }
QString Origin(int64_t origin) { return origin == 0 ? QStringLiteral("API") : QStringLiteral("SYSTEM"); }

// Connects in a fixed order: look for the blocking utility, start the library, then choose the
// calibration. The instrument name is cleared first and set only after the last step, so a false
// return leaves it empty and `message` filled.
bool CheckSpyder(SpyderModel& m, QString& message) {
    GV::InstrumentNameInternal.clear();
    GV::Instrument_UVfilter.clear();
    // Done before the library is loaded, so a running utility ends the check without any call to
    // the instrument.
    for (const QString& name : ProcessManagement::GetActiveProcessNames()) {
        if (HasText(name, QStringLiteral("SpyderUtility"))) {
            message = QStringLiteral("The 'SpyderUtility' program is presently active!") + kEOL +
                      QStringLiteral("Please stop-it before selecting the ") + m.model +
                      QStringLiteral(".") + kEOL;
            return false;
        }
    }
    try {
        auto lib = SpyderLibrary(m.model);
        std::array<uint8_t, 12> info{};
        // Startup answers 1 for success. Any other answer needs GetDetailedError, because a
        // library that is already running also lands here and is no failure.
        if (lib->Startup(info.data(), m.startupFlags) != 1) {
            int64_t origin = 0;
            const int64_t code = lib->GetDetailedError(&origin);
            if (code != SpyderSdk::kAlreadyStarted) {
                message = QStringLiteral("The ") + m.model + QStringLiteral(" is NOT connected.") + kEOL +
                          QStringLiteral("Error Code: ") + Hex(code) + kEOL +
                          QStringLiteral("Error Origin: ") + Origin(origin) + kEOL;
                return false;
            }
            // The info block is not read on this path, so the stored versions and serial keep the
            // values they had.
            m.started = true;  // started before, and not shut down since
        } else {
            // Versions are stored low part first: bytes 3 and 2 in `info[0]` and `info[1]` read
            // "2.3". Bytes 4 to 11 are the serial, one character each, and the old text is cleared
            // first because they are appended.
            m.started = true;
            *m.driverVersion = QString::number(info[1]) + QStringLiteral(".") + QString::number(info[0]);
            *m.hardwareVersion = QString::number(info[3]) + QStringLiteral(".") + QString::number(info[2]);
            m.serial->clear();
            for (size_t i = 4; i < 12; ++i)
                m.serial->append(QChar(static_cast<char16_t>(info[i])));
            GV::Instrument_SN = *m.serial;
        }
        // The 2 is written back to the preference itself, not just used for this call.
        if (m.replaceZero && *m.calibration == 0)
            *m.calibration = 2;
        // If this fails, `started` stays true, since the library is still running and
        // SpyderShutdown has work to do.
        if (lib->UseCalibration(static_cast<int32_t>(*m.calibration)) == 1) {
            GV::InstrumentNameInternal = m.model;
            return true;
        }
        // Asked again because this error belongs to UseCalibration, not to the Startup above.
        int64_t origin = 0;
        const int64_t code = lib->GetDetailedError(&origin);
        if (code == SpyderSdk::kInvalidSetting)
            message = QStringLiteral("The calibration setting is invalid!") + kEOL +
                      QStringLiteral("Error Code: ") + Hex(code) + kEOL;
        else
            message = QStringLiteral("The program cannot set the instrument calibration!") + kEOL +
                      QStringLiteral("Error Code: ") + Hex(code) + kEOL +
                      QStringLiteral("Error Origin: ") + Origin(origin) + kEOL;
        return false;
    } catch (const FunctionNotFound& e) {
        // Only a library or function that cannot be bound ends here; other exceptions go on to the
        // caller.
        GV::InstrumentNameInternal.clear();
        message = FunctionNotFoundText(e) + kEOL;
        return false;
    }
}

}  // namespace

// An unknown model falls back to the "dccmtr" library of the Spyder5 instead of failing.
std::shared_ptr<SpyderSdk> SpyderLibrary(const QString& model) {
    const SpyderModel* m = ModelByName(model);
    return LibraryRegistry::require<SpyderSdk>(
        ProgramLibraryPath(m ? m->library : QStringLiteral("dccmtr")));
}

// An unknown model counts as not started.
bool SpyderStarted(const QString& model) {
    const SpyderModel* m = ModelByName(model);
    return m && m->started;
}

void SpyderShutdown(const QString& model) {
    SpyderModel* m = ModelByName(model);
    if (!m)
        return;
    // Whatever the library answers, this program no longer counts it as started.
    m->started = false;
    // Comes after the flag is cleared, so the record is right even if binding the library throws.
    // Such an exception is not caught here.
    SpyderLibrary(model)->Shutdown();
}

// Clears the record only; a library that is running is not shut down.
void ResetSpyderStateForTests() {
    Model(false).started = false;
    Model(true).started = false;
}

}  // namespace instruments

namespace GlobalVariables {

bool Spyder5_checkDevice(QString& message) { return instruments::CheckSpyder(instruments::Model(false), message); }
bool SpyderX_checkDevice(QString& message) { return instruments::CheckSpyder(instruments::Model(true), message); }

}  // namespace GlobalVariables
