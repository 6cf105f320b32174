/*
 * Converts colours between RGB codes, L*a*b* and Munsell notation for the three zones of a window,
 * and makes each zone's swatch colour. The steps hand the colour on through shared globals
 * (XYZvector, LabVector, RGBprime), so their order matters: each driver keeps a copy of the XYZ
 * before adapting it and puts it back for the display step. Without a display transform the
 * drivers that start from a zone's input return at once and leave the zone as it was.
 */
#include "colour/munsell_drivers.h"

#include "colour/adaptation.h"
#include "colour/conversions.h"
#include "colour/display_colour.h"
#include "colour/global_variables.h"
#include "colour/realisable_colour.h"
#include "colour/text_format.h"
#include "colour/three_digit_mask.h"

#include <cmath>

namespace Munsell {

namespace GV = GlobalVariables;

namespace {

std::array<double, 3> XYZ() { return {GV::XYZvector(0), GV::XYZvector(1), GV::XYZvector(2)}; }

void SetXYZ(const std::array<double, 3>& v)
{
    for (int i = 0; i < 3; ++i) GV::XYZvector(i) = v[i];
}

// The white of a menu row: the custom row stands for "Amb", whose 2° white
// is the custom white of illuminant row 7.
QString WhiteOf(const QString& rowText, const QString& plainName)
{
    // The custom white is scaled to Y = 100: 0.30, 0.32, 0.38 in row 7 give 93.75, 100, 118.75. It
    // must be written before an adaptation is asked for "Amb", so this call comes ahead of the CAT
    // calls.
    if (!rowText.contains(QLatin1String("Custom"))) return plainName;
    const double x7 = GV::illuminant(7, 0), y7 = GV::illuminant(7, 1), z7 = GV::illuminant(7, 2);
    GV::XYZw2_AmbTransfer(0) = 100 * x7 / y7;
    GV::XYZw2_AmbTransfer(1) = 100;
    GV::XYZw2_AmbTransfer(2) = 100 * z7 / y7;
    return QStringLiteral("Amb");
}

// The monitor colour of XYZvector (relative to D50) and its gamut marker;
// the codes typed in the RGB zone (`own`) are kept on a display that is
// their own space.
void DisplayColour(const MunsellZones& z, std::array<double, 3>& display, QString& clip, std::uint32_t& clipColor,
                   const std::array<double, 3>* own = nullptr)
{
    // A zone without its gamut-check transform is the caller's error: the
    // display step then reports it instead of reading through a null pointer.
    static const colour::IccTransform kNoTransform;
    const colour::IccTransform& proof = z.ICCproofingTransform ? *z.ICCproofingTransform : kNoTransform;
    if (own)
        GV::XYZ2RGBprime_DisplayOfSpace(*z.ICCdisplayTransform, proof, z.rgbSpaceIndex, *own);
    else
        GV::XYZ2RGBprime_Display(*z.ICCdisplayTransform, proof);
    for (int i = 0; i < 3; ++i) display[i] = GV::RGBprime(i);
    if (GV::CLIPstatus(3) == 1) {
        clip = QStringLiteral(" ! ");
        // The marker is white on dark swatches and black from Y = 18.4 up, which is about L* 50.
        // In gamut only the text is cleared; clipColor keeps its last value.
        clipColor = GV::XYZvector(1) < 18.4 ? 0xFFFFFFu : 0x000000u;
    } else {
        clip.clear();
    }
}

// Steps common to both L*a*b* / RGB to Munsell drivers after the colour is in
// LabVector under C: conversion, read-outs and the swatch.
void FinishToMunsell(MunsellZones& z, int zone, const std::array<double, 3>& kept, const QString& white)
{
    Munsell_Convert();
    std::array<QString, 3>& out = zone == 1 ? z.HVC1out : z.HVC2out;
    out[0] = GV::Munsell_vector(0);
    out[1] = GV::Munsell_vector(1);
    out[2] = QStringLiteral("/ ") + GV::Munsell_vector(2);

    // The conversion worked on the colour under C; the swatch starts again from the colour under
    // its own white. A D50 colour is already relative to the display step's white and needs no
    // adaptation.
    SetXYZ(kept);
    if (white != QLatin1String("D50")) GV::CAT_makeDisplay(*z.ICCdisplayTransform, white, 2);
    const std::array<double, 3> codes{double(z.RGBin[0]), double(z.RGBin[1]), double(z.RGBin[2])};
    // Only zone 1 passes its codes, since zone 2's colour was typed as L*a*b* and does not come
    // from RGBin.
    if (zone == 1) DisplayColour(z, z.RGB_display1, z.RGB_clip1, z.RGB_clipColor1, &codes);
    else DisplayColour(z, z.RGB_display2, z.RGB_clip2, z.RGB_clipColor2);
    if (z.repaint) z.repaint(zone);
}

QString LabMask(double v)
{
    return text::Format(v, text::ThreeDigitMask(v));
}

}  // namespace

// Undoes a space's tone curve and gives linear light on a 0 to 255 scale. The exponents are stored
// for encoding, hence the reciprocals: with p = 0.5, code 127.5 gives 63.75. The threshold t is in
// linear light, so k * t is its coded counterpart: with k = 12.92 and t = 0.0031308 the straight
// part ends at 0.04045, and code 10 (0.0392) gives 10 / 12.92 = 0.774.
double LinearFromCode(int slot, double code)
{
    const double x = code / 255;
    const double a = GV::gamma(slot, 0), g = GV::gamma(slot, 1), t = GV::gamma(slot, 2), k = GV::gamma(slot, 3),
                 p = GV::gamma(slot, 4);
    if (g == 0 || GV::gammaMode == 0) return 255 * std::pow(x, 1 / p);
    if (x < k * t) return code / k;
    return 255 * std::pow((x + a) / (1 + a), 1 / g);
}

void RGBprime2HVC(MunsellZones& z)
{
    if (!z.ICCdisplayTransform) return;
    const int s = z.rgbSpaceIndex;

    // An array is declared by its highest index, so 2 means three elements.
    tessara::Array<double, 2> M(2, 2);
    tessara::Array<double, 1> rgb(2), xyz(2);
    // Dividing by 2.55 brings 0 to 255 down to 0 to 100, the scale on which the whites have Y =
    // 100.
    for (int c = 0; c < 3; ++c) rgb(c) = LinearFromCode(s, z.RGBin[c]) / 2.55;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) M(i, j) = GV::RGBtoXYZ(s, i, j);
    GV::MatrixMult33_31(M, rgb, xyz);
    for (int i = 0; i < 3; ++i) GV::XYZvector(i) = xyz(i);
    // This runs before the clip, so only a Y of exactly 0 blackens the colour: with Y = -0.1 and X
    // = 0.2, the clip sets Y to 0 and X stays 0.2.
    if (GV::XYZvector(1) == 0) GV::XYZvector(0) = GV::XYZvector(2) = 0;
    if (GV::PrefRGBvsRGB_clipXYZ != QLatin1String("0"))
        for (int i = 0; i < 3; ++i)
            if (GV::XYZvector(i) < 0) GV::XYZvector(i) = 0;
    const std::array<double, 3> kept = XYZ();

    const QString white =
        WhiteOf(z.rgbSpaceText, GV::illuminantIDStr(GV::spaceIlluminant(s), 0));

    tessara::Array<double, 1> colour(2);
    for (int i = 0; i < 3; ++i) colour(i) = kept[i];
    // The colour is tested under its own white, before adaptation. The last argument goes with the
    // form of the array: 1 here for XYZ, 2 in Lab2HVC for L*a*b*.
    z.NaC_label[1] = GV::RealCIE(colour, white, u"2", 1) ? QString() : QStringLiteral("NaC");

    GV::CAT_makeST(white, QStringLiteral("C"), 2, true);
    GV::XYZ2Lab(u"C", 2);
    FinishToMunsell(z, 1, kept, white);
}

void Lab2HVC(MunsellZones& z)
{
    if (!z.ICCdisplayTransform) return;
    for (int i = 0; i < 3; ++i) GV::LabVector(i) = z.LABin[i];
    const QString white = WhiteOf(z.illuminSelText, z.illuminSelText);
    GV::Lab2XYZ(white, 2, GV::PrefRGBvsRGB_clipXYZ);
    const std::array<double, 3> kept = XYZ();

    // Under C, LabVector already holds what Munsell_Convert needs, so the typed values go on
    // without a detour through XYZ.
    if (white != QLatin1String("C")) {
        GV::CAT_makeST(white, QStringLiteral("C"), 2, true);
        GV::XYZ2Lab(u"C", 2);
    }
    // Taken from the input again, because LabVector may by now be relative to C while the test is
    // against the typed white.
    tessara::Array<double, 1> typed(2);
    for (int i = 0; i < 3; ++i) typed(i) = z.LABin[i];
    z.NaC_label[2] = GV::RealCIE(typed, white, u"2", 2) ? QString() : QStringLiteral("NaC");
    FinishToMunsell(z, 2, kept, white);
}

void Munsell_HVC2Lab(MunsellZones& z)
{
    if (!z.ICCdisplayTransform) return;
    // Kept under C for the RGB step, since the adaptation below moves XYZvector to the chosen
    // white.
    const std::array<double, 3> kept = HVC2Lab_C(z.tables, z.HVCin, z.hueMenuText);

    const QString white = WhiteOf(z.illuminSelText, z.illuminSelText);
    if (z.illuminSelText != QLatin1String("C")) GV::CAT_makeST(QStringLiteral("C"), white, 2, true);
    GV::XYZ2Lab(white, 2);
    for (int i = 0; i < 3; ++i) z.LabOut[i] = LabMask(GV::LabVector(i));

    Munsell_HVC2RGB(z, kept);
}

void Munsell_HVC2RGB(MunsellZones& z, const std::array<double, 3>& xyzC)
{
    SetXYZ(xyzC);
    const int sel = z.rgbSpaceIndex;
    const QString white = WhiteOf(z.rgbSpaceText, GV::illuminantIDStr(GV::spaceIlluminant(sel), 0));
    GV::CAT_makeST(QStringLiteral("C"), white, 2, true);
    // XYZ2RGB takes no arguments; the target space has to be in spaceID before the call, and it
    // stays set afterwards.
    GV::spaceID = sel;
    GV::XYZ2RGB();
    GV::RGB2RGBprime();
    for (int j = 0; j < 3; ++j) z.RGBout[j] = text::Format(GV::RGBprime(j), u"#");

    // The RGB path adapted XYZvector to the space's white, so the swatch starts afresh from the
    // colour under C.
    SetXYZ(xyzC);
    GV::CAT_makeDisplay(*z.ICCdisplayTransform, QStringLiteral("C"), 2);
    DisplayColour(z, z.RGB_display3, z.RGB_clip3, z.RGB_clipColor3);
    if (z.repaint) z.repaint(3);
    if (z.insertLabRGB) z.insertLabRGB();
}

}  // namespace Munsell
