#pragma once
// The conversion zones of the Munsell window, headless: "RGB to Munsell",
// "L*a*b* to Munsell" and "Munsell to RGB and L*a*b*". The window keeps a
// MunsellZones, copies its controls' selections into it, runs a driver and
// shows the outputs; the tests drive the same state directly.

#include "colour/munsell_engine.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace colour {
class IccTransform;
}

namespace Munsell {

struct MunsellZones {
    // Inputs: the typed values and the menus' selected rows.
    std::array<int, 3> RGBin{};       // R', G', B' codes 0-255
    std::array<double, 3> LABin{};    // L*, a*, b* under the chosen illuminant
    std::array<double, 3> HVCin{};    // hue step, value, chroma
    int rgbSpaceIndex = 0;            // RGBspaceList: row = RGB space slot
    QString rgbSpaceText;             // its text ("Custom: ..." for the last row)
    QString illuminSelText;           // illuminSel: "A" ... "DCI P3 Th.", "Custom: ..."
    QString hueMenuText;              // HueMenu: "R" ... "RP", "N"

    // The window's display transforms; absent until a monitor profile is known.
    const colour::IccTransform* ICCdisplayTransform = nullptr;
    const colour::IccTransform* ICCproofingTransform = nullptr;

    // The hue-ordered table (Munsell_ReorderHVC, when the window opens).
    HVCTables tables;

    // Outputs of the three zones.
    std::array<QString, 3> NaC_label;  // elements 1 and 2: "NaC" or empty
    std::array<QString, 3> HVC1out, HVC2out, LabOut, RGBout;
    std::array<double, 3> RGB_display1{}, RGB_display2{}, RGB_display3{};
    QString RGB_clip1, RGB_clip2, RGB_clip3;
    std::uint32_t RGB_clipColor1 = 0, RGB_clipColor2 = 0, RGB_clipColor3 = 0;

    // Swatch repaint (zone 1, 2 or 3) and the window's automatic input copy
    // after an RGB output; the window connects them.
    std::function<void(int zone)> repaint;
    std::function<void()> insertLabRGB;
};

// R'G'B' code of one channel to linear light on the 0-255 scale, with the
// tone curve of RGB space slot `slot`.
double LinearFromCode(int slot, double code);

void RGBprime2HVC(MunsellZones& z);
void Lab2HVC(MunsellZones& z);
void Munsell_HVC2Lab(MunsellZones& z);
void Munsell_HVC2RGB(MunsellZones& z, const std::array<double, 3>& xyzC);

}  // namespace Munsell
