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

// The read-out masks, each read once.
using Mask = const text::ParsedMask*;
Mask Two() { static const text::ParsedMask m(u"-#.00"); return &m; }
Mask One() { static const text::ParsedMask m(u"-#.0"); return &m; }
Mask Four() { static const text::ParsedMask m(u"-#.0000"); return &m; }
Mask Whole() { static const text::ParsedMask m(u"-#"); return &m; }
// A view made at compile time: one of a literal made at run time counts
// its characters.
constexpr QStringView kJoin = u" / ";
// Up to 99.95 two decimals, then one.
Mask UpTo100(double v) { return v < 99.95 ? Two() : One(); }
// "L*a*b*" and "L*u*v*" test the magnitude; the other spaces the value.
Mask AbsRule(double v) { return (v < 0 ? -v : v) < 99.95 ? Two() : One(); }

}  // namespace

QString FormatUpTo100(double v)
{
    return text::Format(v, UpTo100(v)->Text());
}

namespace {

// The masks of the three values of a space; none for a space without output.
using OutputMasks = std::array<Mask, 3>;

// Converts XYZvector to the named space with the white of `illuminant` and
// stores the three unrounded values in holder[0..2]; returns their masks.
OutputMasks ConvertOutput(const QString& illuminant, int observer, const QString& space, std::span<double> holder)
{
    if (holder.size() < 3) throw std::out_of_range("spectral output: three values required");
    OutputMasks masks{nullptr, nullptr, nullptr};
    auto take = [&](tessara::Array<double, 1>& values) {
        for (int i = 0; i < 3; ++i) holder[i] = values(i);
    };

    if (space == QLatin1String("L*a*b*")) {
        XYZ2Lab(illuminant, observer);
        take(LabVector);
        for (int i = 0; i < 3; ++i) masks[i] = AbsRule(holder[i]);
    } else if (space == QLatin1String("L*C*h (ab)")) {
        XYZ2Lab(illuminant, observer);
        Lab2LCh();
        take(LCHabVector);
        masks[0] = UpTo100(holder[0]);
        masks[1] = UpTo100(holder[1]);
        masks[2] = Whole();
    } else if (space == QLatin1String("L*u*v*")) {
        XYZ2Luv(illuminant, observer);
        take(LuvVector);
        for (int i = 0; i < 3; ++i) masks[i] = AbsRule(holder[i]);
    } else if (space == QLatin1String("L*u'v'")) {
        XYZ2LuvP(illuminant, observer);
        take(LuvPvector);
        masks[0] = UpTo100(holder[0]);
        masks[1] = Four();
        masks[2] = Four();
    } else if (space == QLatin1String("L*C*h (uv)")) {
        XYZ2Luv(illuminant, observer);
        Luv2LCh();
        take(LCHuvVector);
        masks[0] = UpTo100(holder[0]);
        masks[1] = UpTo100(holder[1]);
        masks[2] = Whole();
    } else if (space == QLatin1String("XYZ")) {
        take(XYZvector);
        for (int i = 0; i < 3; ++i) masks[i] = UpTo100(holder[i]);
    } else if (space == QLatin1String("xyY")) {
        XYZ2xyY(illuminant, observer);
        take(xyYvector);
        masks[0] = Four();
        masks[1] = Four();
        masks[2] = UpTo100(holder[2]);
    }
    return masks;
}

// The three texts joined, appended to `out`.
void AppendOutputText(QString& out, const OutputMasks& masks, std::span<const double> holder)
{
    const QChar separator = masks[0] ? text::DecimalSeparator() : QChar(u'.');
    for (int i = 0; i < 3; ++i) {
        if (i > 0) out += kJoin;
        if (masks[i]) text::AppendFormat(out, holder[i], *masks[i], separator);
    }
}

// The three texts joined in one string, reserved once.
QString OutputText(const OutputMasks& masks, std::span<const double> holder)
{
    QString out;
    out.reserve(80);
    AppendOutputText(out, masks, holder);
    return out;
}

// XYZvector from spectrumVector at 10 nm; `white` receives the white name
// of the output step.
void IntegrateSpectrumVector(const QString& illuminant, int observer, QString& white)
{
    const std::array<double, 3> xyz = SpectrumToXYZ_10nm(Span(spectrumVector), illuminant, observer, &white);
    for (int i = 0; i < 3; ++i) XYZvector(i) = xyz[i];
}

}  // namespace

QString SpectralOutput(const QString& illuminant, int observer, const QString& space,
                       std::span<double> holder)
{
    return OutputText(ConvertOutput(illuminant, observer, space, holder), holder);
}

void WriteLabText(QString& out, std::span<const double, 3> lab)
{
    // The buffer is kept where no other text shares it.
    if (out.isDetached())
        out.resize(0);
    else
        out = QString();
    if (out.capacity() < 80) out.reserve(80);
    AppendOutputText(out, {AbsRule(lab[0]), AbsRule(lab[1]), AbsRule(lab[2])}, lab);
}

QString spectrumCOMP(const QString& illuminant, int observer, const QString& space)
{
    QString white;
    IntegrateSpectrumVector(illuminant, observer, white);
    return SpectralOutput(white, observer, space, Span(spaceVector));
}

void spectrumCOMPvalues(const QString& illuminant, int observer, const QString& space)
{
    QString white;
    IntegrateSpectrumVector(illuminant, observer, white);
    ConvertOutput(white, observer, space, Span(spaceVector));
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
