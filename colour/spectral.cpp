#include "colour/spectral.h"

// The output step of the spectral routines: X, Y, Z to the requested space
// and its text.

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"

#include <stdexcept>

namespace GlobalVariables {

namespace {

std::span<double> Span(tessara::Array<double, 1>& a) { return {a.data(), a.count()}; }

}  // namespace

QString FormatUpTo100(double v)
{
    return text::Format(v, v < 99.95 ? u"-#.00" : u"-#.0");
}

QString SpectralOutput(const QString& illuminant, int observer, const QString& space,
                       std::span<double> holder)
{
    if (holder.size() < 3) throw std::out_of_range("spectral output: three values required");
    QString t[3];
    // "L*a*b*" and "L*u*v*" test the magnitude; the other spaces the value.
    auto absRule = [](double v) { return text::Format(v, (v < 0 ? -v : v) < 99.95 ? u"-#.00" : u"-#.0"); };
    auto four = [](double v) { return text::Format(v, u"-#.0000"); };
    auto whole = [](double v) { return text::Format(v, u"-#"); };

    if (space == QLatin1String("L*a*b*")) {
        XYZ2Lab(illuminant, observer);
        for (int i = 0; i < 3; ++i) holder[i] = LabVector(i);
        for (int i = 0; i < 3; ++i) t[i] = absRule(holder[i]);
    } else if (space == QLatin1String("L*C*h (ab)")) {
        XYZ2Lab(illuminant, observer);
        Lab2LCh();
        for (int i = 0; i < 3; ++i) holder[i] = LCHabVector(i);
        t[0] = FormatUpTo100(holder[0]);
        t[1] = FormatUpTo100(holder[1]);
        t[2] = whole(holder[2]);
    } else if (space == QLatin1String("L*u*v*")) {
        XYZ2Luv(illuminant, observer);
        for (int i = 0; i < 3; ++i) holder[i] = LuvVector(i);
        for (int i = 0; i < 3; ++i) t[i] = absRule(holder[i]);
    } else if (space == QLatin1String("L*u'v'")) {
        XYZ2LuvP(illuminant, observer);
        for (int i = 0; i < 3; ++i) holder[i] = LuvPvector(i);
        t[0] = FormatUpTo100(holder[0]);
        t[1] = four(holder[1]);
        t[2] = four(holder[2]);
    } else if (space == QLatin1String("L*C*h (uv)")) {
        XYZ2Luv(illuminant, observer);
        Luv2LCh();
        for (int i = 0; i < 3; ++i) holder[i] = LCHuvVector(i);
        t[0] = FormatUpTo100(holder[0]);
        t[1] = FormatUpTo100(holder[1]);
        t[2] = whole(holder[2]);
    } else if (space == QLatin1String("XYZ")) {
        for (int i = 0; i < 3; ++i) holder[i] = XYZvector(i);
        for (int i = 0; i < 3; ++i) t[i] = FormatUpTo100(holder[i]);
    } else if (space == QLatin1String("xyY")) {
        XYZ2xyY(illuminant, observer);
        for (int i = 0; i < 3; ++i) holder[i] = xyYvector(i);
        t[0] = four(holder[0]);
        t[1] = four(holder[1]);
        t[2] = FormatUpTo100(holder[2]);
    }
    return t[0] + QStringLiteral(" / ") + t[1] + QStringLiteral(" / ") + t[2];
}

QString spectrumCOMP(const QString& illuminant, int observer, const QString& space)
{
    QString white;
    const std::array<double, 3> xyz = SpectrumToXYZ_10nm(Span(spectrumVector), illuminant, observer, &white);
    for (int i = 0; i < 3; ++i) XYZvector(i) = xyz[i];
    return SpectralOutput(white, observer, space, Span(spaceVector));
}

QString spectrumCOMP_5nm(std::span<const double> spectrum, const QString& illuminant, int observer,
                         const QString& space, std::span<double> values)
{
    QString white;
    const std::array<double, 3> xyz = SpectrumToXYZ_5nm(spectrum, illuminant, observer, &white);
    for (int i = 0; i < 3; ++i) XYZvector(i) = xyz[i];
    return SpectralOutput(white, observer, space, values);
}

}  // namespace GlobalVariables
