// The display white read with a colorimeter. Only the reading differs per
// instrument; the evaluation is the shared one of white_point.h.

#include "instruments/colorimeter_drivers.h"

#include "colour/global_variables.h"
#include "framework/user_prompt.h"
#include "instruments/driver_support.h"
#include "instruments/white_point.h"

namespace GV = GlobalVariables;
using platform::instrument_libs::FunctionNotFound;

namespace instruments {

namespace {

// Clears the outcome of the previous reading first, so a reading that stops at an error leaves
// CalWPsuccess false instead of an earlier success.
void StartReading() {
    GV::WP_CalReturnCode1 = 0;
    GV::WP_CalReturnCode2 = 0;
    GV::CalWPsuccess = false;
}

// Runs `read` with the wait cursor up; the cursor is back before the result
// is looked at, also when the call throws.
template <class F>
auto WithWaitCursor(F&& read) {
    WaitCursor();
    try {
        // The result is held in a local so that the cursor can be restored between the call and
        // the return.
        auto result = read();
        StandardCursor();
        return result;
    } catch (...) {
        StandardCursor();
        throw;
    }
}

// Reads either Spyder model and passes the scaled XYZ to EvaluateWhitePoint; a failed reading or a
// missing library function ends in a message box without evaluation.
void SpyderWhite(const QString& model) {
    StartReading();
    // Declared outside the try block, so it stays in scope through the evaluation and the message
    // in the catch block.
    WhitePointReadingGuard running;
    try {
        auto lib = SpyderLibrary(model);
        int64_t x = 0, y = 0, z = 0;
        const bool x_model = SameText(model, QStringLiteral("SpyderX"));
        const uint8_t result = WithWaitCursor([&] {
            return x_model ? lib->GetXYZ(&x, &y, &z) : lib->GetXYZ(120, &x, &y, &z);
        });
        // The Spyder call reports success as 1, whereas MeasureXYZ of the i1Display Pro reports it
        // as 0.
        if (result != 1) {
            int64_t origin = 0;
            const int64_t code = lib->GetDetailedError(&origin);
            // The code is shown in upper-case hexadecimal, so 255 reads "FF".
            framework::MsgBox(QStringLiteral("Cannot get the White Point data from the ") + model +
                              QStringLiteral(".") + kEOL + QStringLiteral("Error Code: ") +
                              QString::number(code, 16).toUpper() + kEOL + QStringLiteral("Error Origin: ") +
                              (origin == 0 ? QStringLiteral("API") : QStringLiteral("SYSTEM")));
            return;
        }
        WhiteReading white;
        // The library delivers integers in thousandths: 95047 becomes 95.047. Dividing by 1000.0
        // keeps the decimals.
        white.xyz = {x / 1000.0, y / 1000.0, z / 1000.0};
        EvaluateWhitePoint(white);
    } catch (const FunctionNotFound& e) {
        framework::MsgBox(FunctionNotFoundText(e));
    }
}

}  // namespace

}  // namespace instruments

namespace GlobalVariables {

using namespace instruments;

void WhitePatchi1D3_input() {
    StartReading();
    WhitePointReadingGuard running;
    try {
        auto lib = I1d3Library();
        const auto handle = static_cast<uint64_t>(i1D3_Handle);
        std::array<double, 3> xyz{};
        // Both times are set on the handle before the measurement is triggered.
        lib->SetTargetLCDTime(handle, 0.8);
        lib->SetIntegrationTime(handle, 0.8);
        const int64_t result = WithWaitCursor([&] { return lib->MeasureXYZ(handle, xyz.data()); });
        if (result != 0) {
            framework::MsgBox(QStringLiteral("Cannot get the White Point data from the i1Display Pro (Error code: ") +
                              QString::number(result) + QStringLiteral(")."));
            return;
        }
        WhiteReading white;
        // These values are already doubles and are taken over unscaled, unlike the Spyder
        // integers.
        white.xyz = xyz;
        EvaluateWhitePoint(white);
    } catch (const FunctionNotFound& e) {
        framework::MsgBox(FunctionNotFoundText(e));
    }
}

void WhitePatchSpyder5_input() { SpyderWhite(QStringLiteral("Spyder5")); }
void WhitePatchSpyderX_input() { SpyderWhite(QStringLiteral("SpyderX")); }

}  // namespace GlobalVariables
