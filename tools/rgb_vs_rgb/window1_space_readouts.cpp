// A space side's computation and read-outs: RGB or L*a*b* input to XYZ and every derived value,
// clipping and Munsell HVC. Each routine is written once for a side index; the left and right
// methods of the window call it with 0 or 1.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/adaptation.h"
#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "colour/text_format.h"
#include "colour/three_digit_mask.h"

#include <algorithm>
#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

namespace {

int sideSpace(int side) { return side == 0 ? GV::space1ID : GV::space2ID; }
int sideIlluminant(int side) { return side == 0 ? GV::illuminantID1 : GV::illuminantID2; }

// The stored L*a*b* / L*u*v* value of a side's box, by its list and D50 choices.
double storedLab(int side, int k) {
    const bool luv = GV::LabMode(side) != 0;
    const bool d50 = GV::D50mode(side) != 0;
    if (luv)
        return d50 ? GV::LuvD50(side, k) : GV::Luv(side, k);
    return d50 ? GV::LabD50(side, k) : GV::Lab(side, k);
}

// The L*a*b* boxes' masks: two decimals below 9.995, none from 99.95.
QStringView labBoxMask(double v) { return text::ThreeDigitMask(v); }

// The three tiers of L*C*h (by magnitude) and the two of XYZ and Y (by value).
QStringView lchMask(double v) { return labBoxMask(v); }
QStringView xyzMask(double v) { return v < 9.995 ? QStringView(u"-#.00") : QStringView(u"-#.0"); }

// A patch level: clamped to 0..255, then its integer part.
GV::Color patchColour(int side) {
    GV::Color c = 0;
    for (int k = 0; k < 3; ++k) {
        double v = GV::sRGBpatch(side, k);
        if (!std::isfinite(v))
            v = 0;
        v = std::clamp(v, 0.0, 255.0);
        c = (c << 8) | static_cast<GV::Color>(v);
    }
    return c;
}

}  // namespace

framework::TextField& Window1::readoutBox(int side, int index) const {
    return side == 0 ? XYZsp1box(index) : XYZsp2box(index);
}

// ---- read-outs --------------------------------------------------------------

void Window1::displaySpace1() { displaySpaceSide(0); }

void Window1::displaySpace2() { displaySpaceSide(1); }

void Window1::displaySpaceSide(int side) {
    // R, G, B boxes of an output or L*a*b*-input side show its levels; their
    // handling ignores such writes.
    if (GV::GUImode == (side == 0 ? 2 : 1) || GV::InputMode(side) == 1)
        for (int k = 0; k < 3; ++k)
            rgbBox(side, k).SetText(text::Format(GV::spRGB(side, k), u"#"));
    if (side == 0)
        displayXYZsp1();
    else
        displayXYZsp2();
    // Values typed and waiting for GO stay in the L*a*b* boxes.
    if (GV::GObutton(side) == 0)
        for (int k = 0; k < 3; ++k) {
            const double v = storedLab(side, k);
            LabBox(3 * side + k).SetText(text::Format(v, labBoxMask(v)));
        }
    for (int k = 0; k < 3; ++k)
        SpClipDisplay(3 * side + k)
            .SetTextColor(GV::spCLIP(side, k) != 0 ? QColor(255, 0, 0) : QColor(192, 192, 192));
    // A reading is shown once.
    framework::Label& reading = i1_LumCCT(side);
    const int origin = GV::i1_EmissionMode(side);
    if (origin == 0) {
        reading.SetText(QString());
        return;
    }
    QString first = text::Format(GV::i1_EmissionLum2(side), u"#");
    first += origin == 10 ? QStringLiteral(" cd/m2") : origin == 11 ? QStringLiteral(" lux") : QStringLiteral(" lux-sec");
    const int cct = GV::i1_EmissionCCT2(side);
    const QString second = cct == 0 ? QStringLiteral("- K") : text::Format(cct, u"#") + QStringLiteral(" K");
    reading.SetText(first + QLatin1Char('\n') + second);
    GV::i1_EmissionMode(side) = 0;
}

void Window1::displayXYZsp1() { displayReadoutBoxes(0); }

void Window1::displayXYZsp2() { displayReadoutBoxes(1); }

void Window1::displayReadoutBoxes(int s) {
    QString t[3];
    switch (GV::XYZmode(s)) {
    case 0:
        for (int k = 0; k < 3; ++k)
            t[k] = text::HexByte(GV::spRGB(s, k));
        break;
    case 1:
        for (int k = 0; k < 3; ++k)
            t[k] = text::Format(GV::HSB(s, k), u"#");
        break;
    case 2:
        t[0] = GV::HVC(s, 0);
        t[1] = GV::HVC(s, 1);
        t[2] = QStringLiteral("/ ") + GV::HVC(s, 2);
        break;
    case 3:
        for (int k = 0; k < 3; ++k) {
            const bool luv = GV::LabMode(s) != 0;
            const bool d50 = GV::D50mode(s) != 0;
            const double v = luv ? (d50 ? GV::LCHuvD50(s, k) : GV::LCHuv(s, k))
                                 : (d50 ? GV::LCHabD50(s, k) : GV::LCHab(s, k));
            t[k] = text::Format(v, lchMask(v));
        }
        break;
    case 4:
        t[0] = text::Format(GV::xyY(s, 0), u"-#.000");
        t[1] = text::Format(GV::xyY(s, 1), u"-#.000");
        t[2] = text::Format(GV::xyY(s, 2), xyzMask(GV::xyY(s, 2)));
        break;
    case 5:
        for (int k = 0; k < 3; ++k)
            t[k] = text::Format(GV::XYZ(s, k), xyzMask(GV::XYZ(s, k)));
        break;
    default:
        return;
    }
    for (int k = 0; k < 3; ++k)
        readoutBox(s, k).SetText(t[k]);
}

// ---- computation from RGB input --------------------------------------------

void Window1::rgbSUB() {
    const int s = GV::SPindex == 0 ? 0 : 1;
    GV::spaceID = sideSpace(s);
    for (int c = 0; c < 3; ++c) {
        GV::RGBprime(c) = GV::spRGB(s, c);
        // The codes are kept as the boxes show them, whole numbers of 0 to
        // 255, as the next opening writes them back into the boxes.
        (s == 0 ? GV::PrefRGBvsRGB_RGBsp1 : GV::PrefRGBvsRGB_RGBsp2)(c) =
            std::clamp(std::floor(GV::spRGB(s, c) + 0.5), 0.0, 255.0);
    }
    GV::RGBprime2RGB();
    GV::RGB2XYZ();
    for (int c = 0; c < 3; ++c)
        GV::XYZ(s, c) = GV::XYZvector(c);
    rgbCOMP();
    finishFromSide(s);
}

void Window1::finishFromSide(int s) {
    if (GV::GUImode != 0) {
        if (GV::space1mode != 0 || GV::space2mode != 0) {
            GV::SPindex = 1 - s;
            deckCOMP();
        } else {
            carryToOtherSide(s);
        }
    }
    rebuildPatchColours();
}

void Window1::carryToOtherSide(int s) {
    const int t = 1 - s;
    for (int c = 0; c < 3; ++c)
        GV::XYZvector(c) = GV::XYZ(s, c);
    GV::illuminantID = GV::source = sideIlluminant(s);
    GV::destination = sideIlluminant(t);
    GV::spaceID = sideSpace(t);
    GV::CAT_make(GV::source, GV::destination, 2, true);
    GV::XYZ2RGB();
    GV::RGB2RGBprime();
    if (GV::CLIPstatus(0) + GV::CLIPstatus(1) + GV::CLIPstatus(2) > 0)
        GV::RGB2XYZ();  // the colour the receiving space can show
    GV::SPindex = t;
    for (int c = 0; c < 3; ++c) {
        GV::XYZ(t, c) = GV::XYZvector(c);
        GV::spRGB(t, c) = GV::RGBprime(c);
        GV::spCLIP(t, c) = GV::CLIPstatus(c);
    }
    rgbCOMP();
}

void Window1::rebuildPatchColours() {
    GV::sp1color = patchColour(0);
    GV::sp2color = patchColour(1);
}

void Window1::rgbCOMP() {
    const int s = GV::SPindex == 0 ? 0 : 1;
    const int w = sideIlluminant(s);
    GV::illuminantID = w;
    GV::RGBprime2HSB();
    for (int c = 0; c < 3; ++c)
        GV::HSB(s, c) = GV::HSBvector(c);
    GV::XYZ2LabW1();
    for (int c = 0; c < 3; ++c)
        GV::Lab(s, c) = GV::LabVector(c);
    GV::Lab2LCh();
    for (int c = 0; c < 3; ++c)
        GV::LCHab(s, c) = GV::LCHabVector(c);
    GV::XYZ2LuvW1();
    for (int c = 0; c < 3; ++c)
        GV::Luv(s, c) = GV::LuvVector(c);
    GV::Luv2LCh();
    for (int c = 0; c < 3; ++c)
        GV::LCHuv(s, c) = GV::LCHuvVector(c);
    GV::XYZ2xyYW1();
    for (int c = 0; c < 3; ++c)
        GV::xyY(s, c) = GV::xyYvector(c);
    GV::source = w;
    GV::destination = 2;
    GV::CAT_make(w, 2, 2, true);
    GV::illuminantID = 2;
    GV::XYZ2LabW1();
    for (int c = 0; c < 3; ++c)
        GV::LabD50(s, c) = GV::LabVector(c);
    GV::Lab2LCh();
    for (int c = 0; c < 3; ++c)
        GV::LCHabD50(s, c) = GV::LCHabVector(c);
    GV::XYZ2LuvW1();
    for (int c = 0; c < 3; ++c)
        GV::LuvD50(s, c) = GV::LuvVector(c);
    GV::Luv2LCh();
    for (int c = 0; c < 3; ++c)
        GV::LCHuvD50(s, c) = GV::LCHuvVector(c);
    saveLabInPrefData(s);
    munsellStep(s);
    for (int c = 0; c < 3; ++c)
        GV::XYZvector(c) = GV::XYZ(s, c);
    GV::illuminantID = w;
    GV::source = w;
    struct Shown {
        int& side;
        ~Shown() { side = -1; }
    } shown{colourSide_};
    colourSide_ = s;
    RGB_COMPcolor();
    for (int c = 0; c < 4; ++c)
        GV::sRGBclip(s, c) = GV::CLIPstatus(c);
    for (int c = 0; c < 3; ++c)
        GV::sRGBpatch(s, c) = GV::RGBprime(c);
}

void Window1::munsellStep(int s) {
    for (int c = 0; c < 3; ++c)
        GV::XYZvector(c) = GV::XYZ(s, c);
    GV::source = sideIlluminant(s);
    GV::destination = 1;
    GV::CAT_make(GV::source, 1, 2, true);
    GV::illuminantID = 1;
    GV::XYZ2LabW1();
    Munsell_Convert();
    for (int c = 0; c < 3; ++c)
        GV::HVC(s, c) = GV::Munsell_vector(c);
}

void Window1::RGB_COMPcolor() {
    if (GV::source != 2) {
        GV::destination = 2;
        GV::CAT_makeIn(displayColours.ICCdisplayTransform.Adaptation(), GV::source, 2, 2, true);
    }
    const int side = colourSide_;
    if (side != 0 && side != 1) {
        GV::XYZ2RGBprime_Display(displayColours.ICCdisplayTransform, displayColours.ICCproofingTransform);
        return;
    }
    // A space side's colour: on a display that is its own space it keeps
    // its levels.
    GV::XYZ2RGBprime_DisplayOfSpace(displayColours.ICCdisplayTransform, displayColours.ICCproofingTransform,
                                    sideSpace(side), {GV::spRGB(side, 0), GV::spRGB(side, 1), GV::spRGB(side, 2)});
}

void Window1::saveLabInPrefData(int side) {
    if (side != 0 && side != 1)
        return;
    for (int c = 0; c < 3; ++c)
        (side == 0 ? GV::PrefRGBvsRGB_LABsp1 : GV::PrefRGBvsRGB_LABsp2)(c) = storedLab(side, c);
}

// ---- computation from L*a*b* / L*u*v* input --------------------------------

void Window1::readLabBoxes(int s, QStringView mask) {
    const bool luv = GV::LabMode(s) != 0;
    for (int k = 0; k < 3; ++k) {
        const QString shown = LabBox(3 * s + k).Text();
        const double stored = storedLab(s, k);
        double v = stored;
        if (shown != text::Format(stored, mask)) {
            // A number being typed is held within the box's limits, as the
            // box holds it once it is left.
            const LabBounds b = LabInputBounds(GV::PrefRGBvsRGB_clipXYZ == QLatin1String("1"), GV::LabMode(s), k);
            v = std::clamp(text::CDbl(shown), static_cast<double>(b.minimum), static_cast<double>(b.maximum));
        }
        (luv ? GV::LuvVector : GV::LabVector)(k) = v;
    }
}

void Window1::labInputToXYZ(int s) {
    const QString clip = GV::PrefRGBvsRGB_clipXYZ;
    const bool luv = GV::LabMode(s) != 0;
    const bool d50 = GV::D50mode(s) != 0;
    if (d50)
        GV::illuminantID = 2;
    if (luv)
        GV::Luv2XYZ(clip);
    else
        GV::Lab2XYZW1(clip);
    if (!d50)
        return;
    GV::illuminantID = sideIlluminant(s);
    GV::spaceID = sideSpace(s);
    GV::source = 2;
    GV::destination = GV::illuminantID;
    GV::CAT_make(2, GV::destination, 2, true);
}

void Window1::LabSUB() {
    const int s = GV::SPindex == 0 ? 0 : 1;
    GV::spaceID = sideSpace(s);
    GV::illuminantID = sideIlluminant(s);
    readLabBoxes(s, u"-#.0");
    labInputToXYZ(s);
    for (int k = 0; k < 3; ++k)
        GV::XYZ(s, k) = GV::XYZvector(k);
    LabCOMP();
    finishFromSide(s);
}

void Window1::LabCOMP() {
    const int s = GV::SPindex == 0 ? 0 : 1;
    GV::XYZ2RGB();
    if (GV::CLIPstatus(0) + GV::CLIPstatus(1) + GV::CLIPstatus(2) > 0)
        GV::RGB2XYZ();  // the side takes the colour of its clamped RGB
    // The clamps mark the side: its clip marks stay red after GO.
    for (int k = 0; k < 3; ++k) {
        GV::XYZ(s, k) = GV::XYZvector(k);
        GV::spCLIP(s, k) = GV::CLIPstatus(k);
    }
    GV::RGB2RGBprime();
    for (int k = 0; k < 3; ++k)
        GV::spRGB(s, k) = GV::RGBprime(k);
    // HSB and the rest as from RGB input (rgbCOMP), from the same XYZ and R'G'B'.
    rgbCOMP();
}

void Window1::LabCLIP() {
    const int s = GV::SPindex == 0 ? 0 : 1;
    GV::spaceID = sideSpace(s);
    GV::illuminantID = sideIlluminant(s);
    readLabBoxes(s, u"-#.#");
    labInputToXYZ(s);
    GV::XYZ2RGB();
    for (int j = 0; j < 3; ++j)
        SpClipDisplay(3 * s + j)
            .SetTextColor(GV::CLIPstatus(j) != 0 ? QColor(255, 0, 0) : QColor(192, 192, 192));
}

// ---- Munsell notation --------------------------------------------------------
// The window runs the shared engine: its value step reads Y alone, so the
// engine's own white for C gives the same texts.

void Window1::Munsell_Convert() { Munsell::Munsell_Convert(); }

QString Window1::Munsell_hueFormat(double hue, double family) { return Munsell::Munsell_hueFormat(hue, family); }

QString Window1::h2H() { return Munsell::h2H(); }

void Window1::Munsell_Sort() { Munsell::Munsell_Sort(); }

}  // namespace tools
