#pragma once
// The calls one spectrophotometer reading makes on its family's driver: the
// trigger, the spectrum read, the choice of which result of the trigger the
// next read gives ("ResultIndexKey") and the status of the instrument's key.
// The DorAve plugin takes the plugin's calls; XRGA and i1Pro 3 the i1Pro
// library of their family, on the handle of the connected instrument.
//
// Library functions are bound by name at the call. The plain calls let a
// library or function that cannot be bound through as the library's
// exception; the calls that take a `failure` text turn it into a failed
// call (-1) whose text says so.

#include "instruments/spectro_reading.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace platform::instrument_libs {
class I1ProSdk;
}

namespace instruments {

using SpectroBuffer = std::array<float, 36>;

// What a key status says.
enum class SpectroKey {
    Pressed,       // the key was pressed since the last status
    NotPressed,
    NotConnected,  // the plugin's "device not connected"
    Failed,        // any other answer
};

class SpectroCalls {
public:
    explicit SpectroCalls(SpectroFamily family) : family_(family) {}

    SpectroFamily family() const { return family_; }
    bool plugin() const { return family_ == SpectroFamily::DorAve; }

    // Binds the family's i1Pro library now, so that a missing one fails here
    // rather than inside the first call (the plugin binds nothing ahead).
    void Bind() const;

    // The trigger, with the wait cursor shown for the call alone.
    int64_t Trigger() const;
    // The spectrum of the current result into `spectrum`.
    int64_t ReadSpectrum(SpectroBuffer& spectrum) const;
    // The result the next read gives ("M0", "M1", "M2"): i1Pro libraries only.
    int64_t SelectResult(const QString& condition) const;
    int64_t KeyStatus() const;

    int64_t Trigger(QString& failure) const;
    int64_t ReadSpectrum(SpectroBuffer& spectrum, QString& failure) const;
    int64_t KeyStatus(QString& failure) const;

    // The plugin answers 0 pressed, 4 not pressed and 2 not connected; the
    // libraries kButtonPressed and kButtonNotPressed.
    SpectroKey Key(int64_t status) const;

private:
    platform::instrument_libs::I1ProSdk& library() const;
    uint64_t handle() const;

    SpectroFamily family_;
    mutable std::shared_ptr<platform::instrument_libs::I1ProSdk> library_;
};

// True when every value of the spectrum is a finite number.
bool FiniteSpectrum(const SpectroBuffer& spectrum);

}  // namespace instruments
