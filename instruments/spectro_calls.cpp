/*
 * Sends each call of a reading either to the DorAve plugin or to the i1Pro library of the family,
 * chosen by plugin() at every call. The library is bound on first use and then kept in the object,
 * while the handle is asked for again each time. The overloads with a `failure` text wrap the
 * plain ones, so both take the same path to the driver.
 */
#include "instruments/spectro_calls.h"

#include "colour/global_variables.h"
#include "instruments/driver_support.h"
#include "platform/instrument_libs/dorave_mbs.h"
#include "platform/instrument_libs/i1pro_sdk.h"

#include <cmath>
#include <exception>

namespace GV = GlobalVariables;

namespace instruments {

using platform::instrument_libs::I1ProSdk;

namespace {

// A call whose missing library or function becomes a failed call.
template <class Call>
int64_t told(QString& failure, Call&& call) {
    // On success `failure` is left untouched, so a caller that tells bound from unbound calls by
    // the text must start with an empty one. Exceptions not derived from std::exception still pass
    // through.
    try {
        return call();
    } catch (const std::exception& e) {
        failure = FunctionNotFoundText(e);
        return -1;
    }
}

}  // namespace

void SpectroCalls::Bind() const {
    if (!plugin())
        library();
}

// The pointer is mutable so that const calls can fill it. If binding throws, it stays empty and
// the next call tries again.
I1ProSdk& SpectroCalls::library() const {
    if (!library_)
        library_ = I1ProLibrary(family_ == SpectroFamily::Pro3);
    return *library_;
}

// Not cached, so each call works on the handle that I1ProHandle gives at that moment.
uint64_t SpectroCalls::handle() const {
    return static_cast<uint64_t>(I1ProHandle(family_ == SpectroFamily::Pro3));
}

int64_t SpectroCalls::Trigger() const {
    const WaitCursorScope wait;
    if (plugin())
        return DorAveMBS::TriggerMeasurement();
    return library().TriggerMeasurement(handle());
}

int64_t SpectroCalls::ReadSpectrum(SpectroBuffer& spectrum) const {
    if (plugin())
        return DorAveMBS::GetSpectrum(spectrum.data(), 0);
    return library().GetSpectrum(handle(), spectrum.data(), 0);
}

// There is no plugin branch here: the caller must make sure that the family is not DorAve, or the
// call would go to an i1Pro library.
int64_t SpectroCalls::SelectResult(const QString& condition) const {
    OptionAreas areas;
    return areas.write(library(), handle(), QStringLiteral("ResultIndexKey"), condition);
}

int64_t SpectroCalls::KeyStatus() const {
    if (plugin())
        return DorAveMBS::KeyPressed();
    return library().GetButtonStatusD(handle());
}

int64_t SpectroCalls::Trigger(QString& failure) const {
    return told(failure, [this] { return Trigger(); });
}

int64_t SpectroCalls::ReadSpectrum(SpectroBuffer& spectrum, QString& failure) const {
    return told(failure, [&] { return ReadSpectrum(spectrum); });
}

int64_t SpectroCalls::KeyStatus(QString& failure) const {
    return told(failure, [this] { return KeyStatus(); });
}

// The plugin and library status values are separate sets, so a status must come from the same
// object. The -1 of an unbound plugin call matches none of 0, 4 and 2 and gives Failed.
SpectroKey SpectroCalls::Key(int64_t status) const {
    if (plugin()) {
        if (status == DorAveMBS::kNoError)
            return SpectroKey::Pressed;
        if (status == DorAveMBS::kKeyNotPressed)
            return SpectroKey::NotPressed;
        if (status == DorAveMBS::kDeviceNotConnected)
            return SpectroKey::NotConnected;
        return SpectroKey::Failed;
    }
    if (status == I1ProSdk::kButtonPressed)
        return SpectroKey::Pressed;
    if (status == I1ProSdk::kButtonNotPressed)
        return SpectroKey::NotPressed;
    return SpectroKey::Failed;
}

// One NaN or infinity among the 36 values is enough to refuse the whole spectrum.
bool FiniteSpectrum(const SpectroBuffer& spectrum) {
    for (float v : spectrum)
        if (!std::isfinite(v))
            return false;
    return true;
}

}  // namespace instruments
