/*
 * Forwards the plugin's class-level operations to one library object that the whole process
 * shares. LoadLibrary fills the shared pointer and ReleaseLibrary empties it. The operations reach
 * the object through library(), which checks the exported name first, so a call made before
 * loading throws instead of following a null pointer.
 */
#include "platform/instrument_libs/dorave_mbs.h"

#include <QDir>

using platform::instrument_libs::DorAveLibrary;
using platform::instrument_libs::FunctionNotFound;
using platform::instrument_libs::LibraryRegistry;

bool DorAveMBS::LoadLibrary(const QString& file) {
    if (!QDir::isAbsolutePath(file))
        return false;
    // The registry opens libraries of several kinds, so the cast turns away a file of another
    // kind. A failed load leaves the library loaded earlier in place.
    auto lib = std::dynamic_pointer_cast<DorAveLibrary>(LibraryRegistry::load(file));
    if (!lib)
        return false;
    library_ = std::move(lib);
    return true;
}

void DorAveMBS::ReleaseLibrary() { library_.reset(); }

DorAveLibrary& DorAveMBS::library(const char* operation) {
    const QString name = DorAveLibrary::exportedName(operation);
    // The null test must come first, because exports is called through the pointer.
    if (!library_ || !library_->exports(name))
        throw FunctionNotFound(QStringLiteral("DorAve64.dll"), name,
                               QStringLiteral("Missing function ") + name);
    return *library_;
}

QString DorAveMBS::GetOption(const QString& key) { return library("GetOption").getOption(key); }

int DorAveMBS::SetOption(const QString& key, const QString& value) {
    return library("SetOption").setOption(key, value);
}

int DorAveMBS::Calibrate() { return library("Calibrate").calibrate(); }

int DorAveMBS::TriggerMeasurement() { return library("TriggerMeasurement").triggerMeasurement(); }

int DorAveMBS::GetTriStimulus(float* xyz, int index) {
    return library("GetTriStimulus").getTriStimulus(xyz, index);
}

int DorAveMBS::GetSpectrum(float* spectrum, int index) {
    return library("GetSpectrum").getSpectrum(spectrum, index);
}

int DorAveMBS::KeyPressed() { return library("KeyPressed").keyPressed(); }
