#pragma once
// What a colour-managed tool window keeps of the monitor under it: the
// profile's name, the profile itself and its bytes, the display and proofing
// transforms built from it, and the help tag its swatches show; and the one
// way its swatch colours are made: XYZ (relative to D50) through both
// transforms to a monitor colour with the out-of-gamut mark " ! " in white on
// dark colours (Y below 18.4) and in black on light ones.

#include "colour/display_colour.h"
#include "colour/icc_profile.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <functional>

namespace shell {

struct Swatch {
    std::array<double, 3> rgb{};  // display R', G', B', 0..255, not clipped
    QString mark;                 // " ! " outside the monitor's gamut, else empty
    QColor markColour{0, 0, 0};   // white below Y 18.4, else black
};

class DisplayColours {
public:
    QString ICCprofile_Name;
    colour::IccProfile ICCprofile_Display;
    QByteArray ICCprofile_DisplayMB;
    colour::IccTransform ICCdisplayTransform;
    colour::IccTransform ICCproofingTransform;

    // Looks the profile of the monitor up again (GetWindowProfile with the
    // window's handle and bounds); true when its name differs from the one
    // held before (`names` tells whether letter case counts). The transforms
    // are not rebuilt here.
    bool ReadProfile(std::intptr_t handle, int left, int top, int width, int height,
                     Qt::CaseSensitivity names = Qt::CaseSensitive);
    // Rebuilds both transforms from the profile held. A profile the colour
    // management cannot build them to falls back to the built-in sRGB
    // profile; without any profile both are cleared.
    void BuildTransforms();
    // Asks for the transforms to be built at their first use rather than
    // now: `build` makes them from the profile held the first time
    // HasTransforms() or ColourOfXYZ() needs them, so that a window that
    // opens with no colour to show does not pay for them. The two members
    // read directly are not built: ask HasTransforms() first.
    void BuildTransformsWhenUsed(std::function<void(DisplayColours&)> build);
    bool HasTransforms() const;

    // "Display profile: " and the name, the intent and "BPC: OFF", one a line.
    QString HelpTag(QStringView lineEnd = u"\n") const { return HelpTagFor(ICCprofile_Name, lineEnd); }
    static QString HelpTagFor(const QString& profileName, QStringView lineEnd = u"\n");

    // The monitor colour of GlobalVariables::XYZvector (relative to D50).
    // Needs both transforms; overwrites the shared working vectors.
    Swatch ColourOfXYZ() const;

    // A display colour as the swatches paint it: each channel truncated
    // toward zero, then held to 0..255 (a colour outside the monitor's gamut
    // can come out of the transform below 0 or above 255).
    static QColor Paint(const std::array<double, 3>& rgb);

private:
    // Runs a build BuildTransformsWhenUsed left waiting.
    void buildWaiting() const;
    mutable std::function<void(DisplayColours&)> waitingBuild_;
};

}  // namespace shell
