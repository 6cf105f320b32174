/*
 * Measures the display white, turns it into the luminance, scale factors and CCT of the emission
 * calibration, and falls back to a default white when the reading is too dark or too bright.
 * RunWhitePointReading picks a reader by instrument entry; the readers here trigger the device,
 * fetch a spectrum or X, Y, Z and pass it to EvaluateWhitePoint. WhitePatchKeyPoll enters the same
 * path from the instrument's key. Results travel through GlobalVariables: WP_CalReturnCode1 and 2
 * hold device failures, CalWPsuccess the acceptance. A running flag, held by
 * WhitePointReadingGuard, keeps a second reading out.
 */
#include "instruments/white_point.h"

#include "colour/global_variables.h"
#include "colour/instrument_menus.h"
#include "colour/text_format.h"
#include "framework/user_prompt.h"
#include "instruments/colorimeter_drivers.h"
#include "instruments/colour_core_link.h"
#include "instruments/driver_host.h"
#include "instruments/driver_support.h"
#include "instruments/reading_start.h"
#include "instruments/spectro_calls.h"
#include "platform/instrument_libs/dorave_mbs.h"
#include "platform/instrument_libs/observer_10nm.h"

#include <cmath>

namespace GV = GlobalVariables;
using platform::instrument_libs::FunctionNotFound;
using platform::instrument_libs::I1ProSdk;

namespace instruments {

namespace {

constexpr uint32_t kGreen = 0x00BF00;
constexpr uint32_t kRed = 0xFF0000;

bool g_readingRunning = false;

using ReadingGuard = WhitePointReadingGuard;

QString Whole(double v) { return text::Format(v, u"#"); }

// Works on the shared vectors, so the caller must have filled XYZvector first; x and y are then
// taken from xyYvector(0) and (1). Duv is not kept. cct matters even when found is false, as
// EvaluateWhitePoint prints it in its warning.
void StoreCct(int& cct, bool& found) {
    double duv = 0.0;
    ColourCoreLink::get().XYZ2xyYW1();
    found = ColourCoreLink::get().xy2CCT_NIST2013(GV::xyYvector(0), GV::xyYvector(1), cct, duv);
}

const QString kTooBright = QStringLiteral("WARNING: The white patch is likely too bright (Error code: ");
const QString kSetTo160 = QStringLiteral("The luminance was set to 160 cd/m2.");
const QString kSetToD65 = QStringLiteral("The CCT was set to D65.");

void TooBright(int64_t code) {
    GV::WP_reset();
    framework::MsgBox(kTooBright + QString::number(code) + QStringLiteral(").") + kEOL + kSetTo160 +
                      kEOL + kSetToD65);
    // Clears the device code the reader stored, since the default white has taken over;
    // CalWPsuccess stays false from the start of the reading.
    GV::WP_CalReturnCode2 = 0;
}

void CannotTrigger(int64_t code) {
    framework::MsgBox(
        QStringLiteral("The system cannot trigger the White Point Luminance measurement (Error code: ") +
        QString::number(code) + QStringLiteral(")."));
}

// The i1Pro / i1Pro 3 reading (the two differ in library, handle and one text).
void ReadI1ProWhite(bool pro3) {
    // The outcome is cleared first, so that an early return below leaves CalWPsuccess false
    // instead of the result of an earlier reading.
    GV::WP_CalReturnCode1 = 0;
    GV::WP_CalReturnCode2 = 0;
    GV::CalWPsuccess = false;
    ReadingGuard running;
    const int64_t handle = I1ProHandle(pro3);
    try {
        const SpectroCalls calls(pro3 ? SpectroFamily::Pro3 : SpectroFamily::Xrga);
        calls.Bind();
        if (handle == 0) {
            // No device open: reported as an instrument that does not answer.
            GV::WP_CalReturnCode2 = 1;
            return;
        }
        int64_t code = calls.Trigger();
        GV::WP_CalReturnCode2 = static_cast<int>(code);
        // The instrument gone is left in the code for the calibration to report.
        switch (TriggerMeaning(false, code)) {
        case Triggered::Taken: break;
        case Triggered::Lost: return;
        case Triggered::Failed:
            // 13 is handled as a patch too bright for this family, where the DorAve plugin uses 3;
            // other failed codes get a message and stay in WP_CalReturnCode2.
            if (code == 13)
                TooBright(code);
            else
                CannotTrigger(code);
            return;
        }
        SpectroBuffer buffer{};
        code = calls.ReadSpectrum(buffer);
        GV::WP_CalReturnCode2 = static_cast<int>(code);
        if (TriggerMeaning(false, code) == Triggered::Lost)
            return;
        if (code != 0) {
            framework::MsgBox((pro3 ? QStringLiteral("Cannot get the White Point data from the i1Pro 3 (Error code: ")
                                    : QStringLiteral("Cannot get the White Point data from the i1Pro/i1Pro 2 (Error code: ")) +
                              QString::number(code) + QStringLiteral(")."));
            return;
        }
        WhiteReading white;
        // The presence of the spectrum makes EvaluateWhitePoint integrate and scale; a reading
        // without one is taken as finished X, Y, Z.
        white.spectrum.emplace();
        for (size_t i = 0; i < 36; ++i)
            (*white.spectrum)[i] = buffer[i];
        EvaluateWhitePoint(white);
    } catch (const FunctionNotFound& e) {
        framework::MsgBox(FunctionNotFoundText(e));
        GV::WP_CalReturnCode2 = -1;
    }
}

}  // namespace

// Callers clear CalWPsuccess first, as the readers here do: this function only sets it to true.
// The globals are written step by step, first raw, then scaled, and WP_reset replaces them when
// the white is too dark.
void EvaluateWhitePoint(const WhiteReading& reading) {
    using namespace platform::instrument_libs;
    const bool spectral = reading.spectrum.has_value();
    double sum2 = 0.0, sum10 = 0.0;
    std::array<double, 3> xyz{};
    if (spectral) {
        const auto& S = *reading.spectrum;
        // Sums each band times the 2-degree weights for X, Y and Z, but times the 10-degree
        // weights for Y alone, since only a luminance scale is derived for that observer.
        for (size_t i = 0; i < 36; ++i) {
            xyz[0] += S[i] * kXbar2[i];
            xyz[1] += S[i] * kYbar2[i];
            xyz[2] += S[i] * kZbar2[i];
            sum10 += S[i] * kYbar10[i];
        }
    } else {
        xyz = reading.xyz;
    }
    sum2 = xyz[1];
    for (size_t k = 0; k < 3; ++k)
        GV::EmissionXYZw2(static_cast<int>(k)) = xyz[k];
    GV::i1_EmissionLumCal2 = sum2;
    // Provisional values: for a spectrum both luminances are still unscaled sums here, while a
    // colorimeter's Y is already final and 1.0 fills the 10-degree slot.
    GV::i1_EmissionLumCal10 = spectral ? sum10 : 1.0;

    // Without light, or with a reading that is not a number, there is nothing
    // to scale: such a white takes the low-luminance road before any division.
    const bool usable = std::isfinite(xyz[0]) && std::isfinite(xyz[1]) && std::isfinite(xyz[2]) &&
                        sum2 > 0.0 && (!spectral || (std::isfinite(sum10) && sum10 > 0.0));
    QString pending;
    if (usable) {
        for (int k = 0; k < 3; ++k) {
            // Scales the white to Y = 100 and copies it to XYZvector, where StoreCct expects it:
            // 152, 160, 174.4 becomes 95, 100, 109.
            GV::EmissionXYZw2(k) = 100.0 * GV::EmissionXYZw2(k) / sum2;
            GV::XYZvector(k) = GV::EmissionXYZw2(k);
        }
        int cct = 0;
        bool found = false;
        StoreCct(cct, found);
        GV::EmissionCCT = cct;
        if (!found) {
            const QString head = QStringLiteral("WARNING: The White Point is outside of the isotemperature zone!") + kEOL;
            // A failed search has two causes, told apart by the CCT that came back: 900 means the
            // temperature itself was out of range, 6500 means only Duv was.
            if (cct < 1000 || cct > 100000)
                pending = head + QStringLiteral("CCT Out-Of-Range, a value near the limits was assigned: ") +
                          QString::number(cct) +
                          QStringLiteral(" K (Nominal Range: between 1000 K and 100,000 K)") + kEOL +
                          QStringLiteral("Duv not computed!");
            else
                pending = head + QStringLiteral("CCT (In-Range): ") + QString::number(cct) +
                          QStringLiteral(" K (Nominal Range: between 1000 K and 100,000 K)") + kEOL +
                          QStringLiteral("Duv Out-Of-Range! (Nominal Range: +/- 0.05)");
        }
        if (spectral) {
            // The factors bring Y of each observer to 100, and the products below give cd/m2. A
            // sum2 of 23.426 gives a K2 of about 4.2688 and about 160 cd/m2. A colorimeter reading
            // leaves both K values as they were.
            GV::i1_EmissionK2 = 100.0 / sum2;
            GV::i1_EmissionK10 = 100.0 / sum10;
            GV::i1_EmissionLumCal2 = sum2 * 6.83;
            GV::i1_EmissionLumCal10 = sum10 * 6.836;
        }
    }

    // The usable test is needed beside the limit because NaN < 1.0 is false. The limit applies to
    // the scaled luminance: a sum2 of 0.14 gives 0.956 cd/m2 and is rejected, 0.15 gives 1.02 and
    // passes.
    if (!usable || GV::i1_EmissionLumCal2 < 1.0) {
        GV::WP_reset();
        const QString low = QStringLiteral("WARNING: White Point Luminance is less than 1 cd/m2!") + kEOL + kSetTo160 + kEOL;
        pending = pending.isEmpty() ? low + kSetToD65 : low + pending + QStringLiteral(", resetted to D65.");
    } else {
        // A white with a pending CCT warning gets this read-out and message too. Its values stay
        // stored, but the return below skips the acceptance.
        DriverHost::get().setWhitePointReadout(
            kGreen, QStringLiteral("WP (") + GV::WhitePointCalPos + QStringLiteral(")") + kEOL +
                        Whole(GV::i1_EmissionLumCal2) + QStringLiteral(" cd/m2") + kEOL +
                        Whole(GV::EmissionCCT) + QStringLiteral(" K"));
        framework::MsgBox(QStringLiteral("White Point Luminance: ") + Whole(GV::i1_EmissionLumCal2) +
                          QStringLiteral(" cd/m2.") + kEOL + QStringLiteral("White Point CCT: ") +
                          QString::number(GV::EmissionCCT) + QStringLiteral(" K"));
    }
    if (!pending.isEmpty()) {
        framework::MsgBox(pending);
        return;
    }
    for (int index = 0; index < 2; ++index)
        if (DriverHost::get().sideEmissionReadout(index).contains(QLatin1String("cd")))
            DriverHost::get().setSideEmissionReadout(index, QString());
    GV::CalWPsuccess = true;
}

bool WhitePointReadingRunning() { return g_readingRunning; }

namespace {
bool g_whitePointCancelled = false;
}  // namespace

bool WhitePointCancelled() { return g_whitePointCancelled; }
void SetWhitePointCancelled(bool cancelled) { g_whitePointCancelled = cancelled; }

// Remembers the old state so that guards can nest: an inner guard finds true and puts true back,
// and only the outermost one returns the flag to false.
WhitePointReadingGuard::WhitePointReadingGuard() : previous_(g_readingRunning) { g_readingRunning = true; }
WhitePointReadingGuard::~WhitePointReadingGuard() { g_readingRunning = previous_; }

bool RunWhitePointReading() {
    // The flag is raised inside the reader functions, not here. A message box of a running reading
    // still delivers events, and a key or button that leads here meanwhile is turned away.
    if (g_readingRunning)
        return false;
    const QString& entry = GV::PrefInstrument;
    if (menus::Shows(entry, menus::kI1ProXrga))
        GV::WhitePatchi1Pro2_input();
    else if (menus::Shows(entry, menus::kI1Pro3))
        GV::WhitePatchi1Pro3_input();
    else if (menus::Shows(entry, menus::kEyeOneDisplay) ||
             menus::Shows(entry, menus::kI1ProNonXrga))
        GV::WhitePatchi1MBS_input();
    else if (menus::Shows(entry, menus::kI1DisplayPro))
        GV::WhitePatchi1D3_input();
    else if (menus::Shows(entry, menus::kSpyder5))
        GV::WhitePatchSpyder5_input();
    else if (menus::Shows(entry, menus::kSpyderX))
        GV::WhitePatchSpyderX_input();
    else
        return false;
    // True means that a reader was called, not that it succeeded; the outcome is in CalWPsuccess
    // and the return codes.
    return true;
}

namespace {

// The families whose instrument key the white-point dialogs poll.
enum class PolledKey { None, Xrga, Pro3, NonXrga };

PolledKey polledKeyOf(const QString& entry) {
    if (menus::Shows(entry, menus::kI1ProXrga))
        return PolledKey::Xrga;
    if (menus::Shows(entry, menus::kI1Pro3))
        return PolledKey::Pro3;
    if (menus::Shows(entry, menus::kI1ProNonXrga))
        return PolledKey::NonXrga;
    // The Eye-One Display ends here too: it shares the DorAve reader with the non-XRGA i1Pro, but
    // its key is not polled.
    return PolledKey::None;
}

}  // namespace

bool HasPolledKey(const QString& entry) { return polledKeyOf(entry) != PolledKey::None; }

void DropLatchedWhitePointKey() {
    if (g_readingRunning)
        return;
    const PolledKey key = polledKeyOf(GV::PrefInstrument);
    try {
        if (key == PolledKey::NonXrga) {
            // The status is discarded: asking for it is what clears a latched press.
            DorAveMBS::KeyPressed();
        } else if (key != PolledKey::None) {
            const bool pro3 = key == PolledKey::Pro3;
            if (const int64_t handle = I1ProHandle(pro3))
                I1ProLibrary(pro3)->GetButtonStatusD(static_cast<uint64_t>(handle));
        }
    } catch (const FunctionNotFound&) {
        // A library without the key's function: the poll's first tick says so.
    }
}

KeyPoll WhitePatchKeyPoll(const std::function<void()>& beforeErrorMessage) {
    // A reading blocks the GUI thread, but the modal message boxes it shows
    // keep the dialogs' timers running: no second reading may start then.
    if (g_readingRunning)
        return KeyPoll::KeepPolling;
    const PolledKey key = polledKeyOf(GV::PrefInstrument);
    if (key == PolledKey::None)
        return KeyPoll::KeepPolling;  // no instrument key to poll
    const bool pro3 = key == PolledKey::Pro3;
    const bool nonXrga = key == PolledKey::NonXrga;
    // The statuses named below return inside the try; another code falls through to the error
    // message at the end.
    int64_t status = 0;
    try {
        if (nonXrga) {
            status = DorAveMBS::KeyPressed();
            if (status == DorAveMBS::kKeyNotPressed)
                return KeyPoll::KeepPolling;
            if (status == DorAveMBS::kDeviceNotConnected) {
                GV::WP_CalReturnCode2 = 2;
                return KeyPoll::Close;
            }
            // For this call "no error" is the sign of a pressed key, as an unpressed key has a
            // code of its own.
            if (status == DorAveMBS::kNoError) {
                RunWhitePointReading();
                return KeyPoll::Close;
            }
        } else {
            const int64_t handle = I1ProHandle(pro3);
            auto lib = I1ProLibrary(pro3);
            if (handle == 0) {
                GV::WP_CalReturnCode2 = 1;  // no device open: not connected
                return KeyPoll::Close;
            }
            status = lib->GetButtonStatusD(static_cast<uint64_t>(handle));
            if (status == I1ProSdk::kButtonNotPressed)
                return KeyPoll::KeepPolling;
            if (status == I1ProSdk::kButtonPressed) {
                RunWhitePointReading();
                return KeyPoll::Close;
            }
        }
    } catch (const FunctionNotFound& e) {
        framework::MsgBox(FunctionNotFoundText(e));
        GV::WP_CalReturnCode2 = -1;
        return KeyPoll::Close;
    }
    // The argument defaults to an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (beforeErrorMessage)
        beforeErrorMessage();
    framework::MsgBox(QStringLiteral("A key-press on the instrument could not be processed (Error code: ") +
                      QString::number(status) + QStringLiteral(")."));
    GV::WP_CalReturnCode2 = static_cast<int>(status);
    return KeyPoll::Close;
}

}  // namespace instruments

namespace GlobalVariables {

using namespace instruments;

void WhitePatchi1Pro2_input() { ReadI1ProWhite(false); }
void WhitePatchi1Pro3_input() { ReadI1ProWhite(true); }

void WhitePatchi1MBS_input() {
    WP_CalReturnCode1 = 0;
    WP_CalReturnCode2 = 0;
    CalWPsuccess = false;
    ReadingGuard running;
    try {
        const bool display = SameText(InstrumentNameInternal, QStringLiteral("DorAveDisplay2")) ||
                             SameText(InstrumentNameInternal, QStringLiteral("DorAveDisplay"));
        // Only DorAveDisplay2 on a CRT is calibrated before the trigger. A failure goes to
        // WP_CalReturnCode1 while WP_CalReturnCode2 is still 0, so the two steps can be told
        // apart.
        if (SameText(InstrumentNameInternal, QStringLiteral("DorAveDisplay2")) &&
            menus::Stores(PrefDisplayType, menus::kCrt)) {
            WP_CalReturnCode1 = DorAveMBS::Calibrate();
            if (WP_CalReturnCode1 != 0)
                return;
        }
        const SpectroCalls calls(SpectroFamily::DorAve);
        int code = static_cast<int>(calls.Trigger());
        WP_CalReturnCode2 = code;
        // The instrument gone is left in the code for the calibration to report.
        switch (TriggerMeaning(true, code)) {
        case Triggered::Taken: break;
        case Triggered::Lost: return;
        case Triggered::Failed:
            if (code == 3)  // the plugin's 3: a patch too bright to measure
                TooBright(code);
            else
                CannotTrigger(code);
            return;
        }
        WhiteReading white;
        if (display) {
            std::array<float, 3> buffer{};
            code = DorAveMBS::GetTriStimulus(buffer.data(), 0);
            WP_CalReturnCode2 = code;
            if (TriggerMeaning(true, code) == Triggered::Lost)
                return;
            if (code != 0) {
                framework::MsgBox(QStringLiteral("Cannot get the White Point data from the Eye-One Display (Error code: ") +
                                  QString::number(code) + QStringLiteral(")."));
                return;
            }
            // white.spectrum stays empty here, so Y is taken as cd/m2 without the 6.83 scaling.
            for (size_t k = 0; k < 3; ++k)
                white.xyz[k] = buffer[k];
        } else {
            std::array<float, 36> buffer{};
            code = DorAveMBS::GetSpectrum(buffer.data(), 0);
            WP_CalReturnCode2 = code;
            if (TriggerMeaning(true, code) == Triggered::Lost)
                return;
            if (code != 0) {
                framework::MsgBox(QStringLiteral("Cannot get the White Point data from the i1Pro/i1Pro 2 (Error code: ") +
                                  QString::number(code) + QStringLiteral(")."));
                return;
            }
            white.spectrum.emplace();
            for (size_t i = 0; i < 36; ++i)
                (*white.spectrum)[i] = buffer[i];
        }
        EvaluateWhitePoint(white);
    } catch (const FunctionNotFound& e) {
        framework::MsgBox(FunctionNotFoundText(e));
        WP_CalReturnCode2 = -1;
    }
}

// Touches neither CalWPsuccess nor the return codes; those are left to the callers.
void WP_reset() {
    i1_EmissionLumCal2 = 160.0;
    i1_EmissionLumCal10 = 160.0;
    // The factors agree with the 160 cd/m2 above and the scaling in EvaluateWhitePoint: 100 x 6.83
    // / 160 = 4.26875 and 100 x 6.836 / 160 = 4.2725.
    i1_EmissionK2 = 4.26875;
    i1_EmissionK10 = 4.2725;
    const double white[3] = {95.049, 100.0, 108.882};
    for (int k = 0; k < 3; ++k) {
        EmissionXYZw2(k) = white[k];
        XYZvector(k) = white[k];
    }
    int cct = 0;
    bool found = false;
    // The CCT comes from the white just stored in XYZvector, by the same routine as for a measured
    // white; found is not looked at, as this white is fixed.
    StoreCct(cct, found);
    EmissionCCT = cct;
    DriverHost::get().setWhitePointReadout(
        kRed, QStringLiteral("WP (default)") + kEOL + Whole(i1_EmissionLumCal2) +
                  QStringLiteral(" cd/m2") + kEOL + Whole(EmissionCCT) + QStringLiteral(" K"));
}

}  // namespace GlobalVariables
