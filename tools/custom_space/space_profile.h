#pragma once
// The ICC profile of a custom RGB space, written with Little CMS 2 from the
// dialog's white point, primaries and tone curve: one curve for red, green
// and blue (a pure power curve for a simple space, else the parametric
// curve of type 4 that inverts the space's encoding), and four text tags.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tools::custom_space {

struct ProfileInputs {
    double white[2] = {};         // x, y (Y = 1)
    double primaries[3][2] = {};  // x, y of red, green, blue (Y = 1)
    double offset = 0, gamma = 0, transition = 0, slope = 0;
    double inverseGamma = 0;      // the display exponent of a simple curve
    QString name;                 // desc and dmdd
    int year = 0;                 // of the copyright notice
};

// The five parameters of the type 4 curve Y = (aX + b)^g for X >= d,
// Y = cX below: {1/gamma, 1/(1+offset), offset/(1+offset), 1/slope,
// slope * transition}. A slope of 0 has no linear segment: c and d are 0.
void ProfileCurveParameters(double offset, double gamma, double transition, double slope, double out[5]);

struct ProfileBytes {
    QByteArray bytes;       // the serialised profile; empty on failure
    QString error;          // the message of a failure that ends the save
    QStringList warnings;   // messages after which the save goes on
};

// What the profile says of a space whose matrix (the colorants adapted to
// D50, or the adaptation itself) holds a number that the profile's
// s15Fixed16 numbers cannot (-32768 to just under 32768): primaries in a
// triangle so thin that a white outside it takes shares of millions.
inline const QString kMatrixNotHeldMessage =
    QStringLiteral("The space's matrix holds numbers outside -32768 to 32768: a profile cannot hold them.");
// The same of a tone curve whose parameters lie outside them (a slope or a
// gamma near 0, whose inverse the curve holds).
inline const QString kCurveNotHeldMessage =
    QStringLiteral("The tone curve's numbers lie outside -32768 to 32768: a profile cannot hold them.");

// Why a profile cannot hold the inputs ("" when it can): "The profile could
// not be created!" and the reason on a line of its own, for a value that is
// not finite, a white point whose y is not above 0, primaries whose columns
// cannot be solved for the white, or a matrix the profile's numbers cannot
// hold (kMatrixNotHeldMessage). Primaries with negative coordinates
// (imaginary colorants) or a y of 0 are held like any other.
QString ProfileRefusal(const ProfileInputs& in);

// Builds and serialises the profile; what ProfileRefusal refuses, and a
// curve the library cannot build, give the message with its reason.
ProfileBytes BuildProfile(const ProfileInputs& in);

// "Copyright (c) <year> Zelvarin".
QString CopyrightNotice(int year);

}  // namespace tools::custom_space
