#pragma once
// Monitor profiles and display colour: the window's and each screen's ICC
// profile (through a lookup that the application binds to the platform),
// the built-in sRGB fallback, and XYZ to display R'G'B' through a window's
// display and gamut-checking proofing transforms.

#include "colour/adaptation.h"
#include "colour/icc_profile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace colour {

// Where the platform found a monitor's profile.
struct MonitorProfileSource {
    enum class Kind {
        None,             // no profile for this monitor
        File,             // a profile file: `path`
        Bytes,            // profile bytes held by the platform: `bytes`, named `path`
        NoDeviceContext,  // the monitor could not be reached
        SystemError,      // the platform gave no profile path; `errorCode`
    };
    Kind kind = Kind::None;
    QString path;
    QByteArray bytes;
    std::int64_t errorCode = 0;
};

// The platform's side of the monitor-profile lookup. The application binds
// its implementation at start-up; tests bind a scripted one. Without a
// binding every monitor has no profile (sRGB is assumed).
class MonitorProfileLookup {
public:
    virtual ~MonitorProfileLookup() = default;
    // The profile of the monitor that shows (or is nearest to) the window.
    virtual MonitorProfileSource windowProfile(std::intptr_t windowHandle) = 0;
    virtual int screenCount() = 0;
    // The profile of screen `index` (0 first); only None, File or Bytes.
    virtual MonitorProfileSource screenProfile(int index) = 0;
};

// Binds the lookup (not owned; nullptr unbinds).
void SetMonitorProfileLookup(MonitorProfileLookup* lookup);

// What a matrix/shaper display profile is as an RGB space: its colorants
// relative to its own white (the white's Y is 1) and its tone curves at the
// 256 codes (linear, 0..1).
struct DisplaySpace {
    GlobalVariables::Mat3 rgbToXYZ{};
    std::array<std::array<double, 256>, 3> linear{};
};

// A Little CMS colour transform, owned.
class IccTransform {
public:
    IccTransform() = default;
    explicit IccTransform(void* cmsTransform);
    virtual ~IccTransform() = default;
    // True when there is no transform (a caller error where one is needed).
    virtual bool isNull() const { return !handle_; }
    // Applies the transform to `pixels` pixels; false when it cannot.
    virtual bool Transform(const void* in, void* out, unsigned pixels) const;
    // The cone space the output profile adapts its colorants to D50 in (its
    // chad tag; Bradford without one). A colour handed to the transform is
    // adapted to D50 in this space, so that one inside the monitor's gamut
    // comes back as its own values.
    GlobalVariables::ConeSpace Adaptation() const { return adaptation_; }
    void SetAdaptation(GlobalVariables::ConeSpace cone) { adaptation_ = cone; }
    // The output profile as an RGB space; null when it is not a matrix/shaper
    // profile (a table-based one is not compared with the spaces).
    const std::shared_ptr<const DisplaySpace>& Space() const { return space_; }
    void SetSpace(std::shared_ptr<const DisplaySpace> space) { space_ = std::move(space); }

private:
    std::shared_ptr<void> handle_;
    std::shared_ptr<const DisplaySpace> space_;
    GlobalVariables::ConeSpace adaptation_ = GlobalVariables::ConeSpace::Bradford;
};

// The cone space of a profile's chromatic adaptation tag: the candidate
// (Bradford or CIECAT02) in whose cone space the tag's matrix is diagonal;
// Bradford without a readable tag.
GlobalVariables::ConeSpace ProfileConeSpace(const IccProfile& profile);

// The profile as an RGB space when Little CMS shows colours on it through its
// colorants and tone curves alone (no tables for relative colorimetric
// output); null otherwise.
std::shared_ptr<const DisplaySpace> ProfileDisplaySpace(const IccProfile& profile);

// The two transforms of a colour-managed window (kept for the last few
// profiles, by their bytes, so a second window gets them at once), from a D50 L*a*b*
// (TYPE_Lab_DBL) to the display profile: the display transform (TYPE_RGB_DBL,
// relative colorimetric) and the proofing transform (TYPE_RGB_16, proofing
// on the display profile, absolute colorimetric proofing intent, gamut check
// and soft proofing). Replaces AlarmCodesRGB with the library's alarm codes.
// Throws std::runtime_error when Little CMS cannot build them.
void MakeDisplayTransforms(const IccProfile& display, IccTransform& displayTransform,
                           IccTransform& proofingTransform);
// The same for a tool window's patches: a missing profile, or one Little CMS
// cannot build the transforms to, leaves both transforms null (the patches
// then keep their colours).
void MakeDisplayTransformsOrNone(const IccProfile& display, IccTransform& displayTransform,
                                 IccTransform& proofingTransform);

}  // namespace colour

namespace GlobalVariables {

// The profile of the monitor that shows the window: its description, or one
// of the "sRGB assumed" texts with the built-in sRGB profile in `profile`
// (and, where the lookup itself did not fail, its bytes in `profileBytes`).
// A profile that opens but cannot serve a display (not RGB, a device link,
// abstract or named-colour class, missing or damaged tags: anything the
// display transforms cannot be built to) gives its description followed by
// " (not usable for display; sRGB assumed)". The bounds take no part in the
// lookup.
QString GetWindowProfile(std::intptr_t handle, int left, int top, int width, int height,
                         colour::IccProfile& profile, QByteArray& profileBytes);
// Fills displayProfilesName, displayProfilesPath and displayProfilesDigest
// (a digest of the profile bytes), one entry per screen; a
// profile that cannot serve a display is named as GetWindowProfile names it,
// with the path "N.A.".
void GetScreenProfiles();
// CAT_matrix from `source` to D50 by the display transform's own adaptation
// (not the preference's) and XYZvector adapted with it, clipped at 0.
void CAT_makeDisplay(const colour::IccTransform& displayTransform, const QString& source, int observer);
// XYZvector (relative to D50, white Y = 100) -> RGBprime (0..255, not
// clipped) with the gamut flag in CLIPstatus 3; sets illuminantID to 2 and
// leaves the D50 L*a*b* in LabVector. A null transform is a caller error
// (std::invalid_argument).
void XYZ2RGBprime_Display(const colour::IccTransform& displayTransform,
                          const colour::IccTransform& proofTransform);
// What XYZ2RGBprime_Display gives for one colour: RGBprime and the gamut
// flag of CLIPstatus 3.
struct DisplayLevels {
    std::array<double, 3> rgbPrime{};
    int outOfGamut = 0;
};
// The most colours XYZ2RGBprime_DisplayColours takes at once.
inline constexpr int kMostDisplayColours = 4;
// XYZ2RGBprime_Display for `count` colours (1..kMostDisplayColours, each
// relative to D50, white Y = 100) at once: each transform runs once over
// all of them, so its call's own cost is paid once. out[k] is what
// XYZ2RGBprime_Display gives for xyz[k]; the shared state is left as the
// call for the last colour leaves it (illuminantID 2, its L*a*b* in
// LabVector and XYZvector, RGBprime, CLIPstatus). False, with out
// unwritten, where a transform fails: the caller then takes the colours one
// at a time. A null transform is a caller error (std::invalid_argument).
bool XYZ2RGBprime_DisplayColours(const colour::IccTransform& displayTransform,
                                 const colour::IccTransform& proofTransform, const double (*xyz)[3], int count,
                                 DisplayLevels* out);
// True when the display transform's profile is RGB space `spaceID` itself:
// the same primaries and white (each colorant within 0.001) and the same
// tone curve as the space has under the current gammaMode (each code's
// linear value within 0.0001 plus 0.1 %). sRGB defined with either usual
// D65 white is the same space as an sRGB profile; Rec. 709 (another curve)
// or a gamma 2.2 sRGB are not.
bool DisplayIsSpace(const colour::IccTransform& displayTransform, int spaceID);
// XYZ2RGBprime_Display for a colour of RGB space `spaceID` whose own R'G'B'
// (0..255) are `levels` and whose XYZ (relative to D50) is in XYZvector. On
// a display that is that space itself the display values are the levels,
// in gamut, so that the colour is painted with its own codes; the
// transform's path would bring them back only to within the rounding of
// the white points (137.999 for 138), which the patches' truncation turns
// into the next lower code. Elsewhere, or for levels outside 0..255, it is
// XYZ2RGBprime_Display. Either way illuminantID is 2 and LabVector holds the
// D50 L*a*b*.
void XYZ2RGBprime_DisplayOfSpace(const colour::IccTransform& displayTransform,
                                 const colour::IccTransform& proofTransform, int spaceID,
                                 const std::array<double, 3>& levels);

}  // namespace GlobalVariables
