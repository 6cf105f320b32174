#include "colour/spectral.h"

// The output step of the spectral routines: X, Y, Z to the requested space
// and its text.

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"

#include <algorithm>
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

// Whether `space` is the name `name`. By hand: for names this short the
// library comparison costs more than the comparison itself.
bool Is(QStringView space, QStringView name)
{
    if (space.size() != name.size()) return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (space[i] != name[i]) return false;
    return true;
}

// The masks of the three values of a space; none for a space without output.
using OutputMasks = std::array<Mask, 3>;

// Converts XYZvector to the named space with the white of `illuminant` and
// stores the three unrounded values in holder[0..2]; returns their masks.
OutputMasks ConvertOutput(QStringView illuminant, int observer, const QString& space, std::span<double> holder)
{
    if (holder.size() < 3) throw std::out_of_range("spectral output: three values required");
    OutputMasks masks{nullptr, nullptr, nullptr};
    auto take = [&](tessara::Array<double, 1>& values) {
        for (int i = 0; i < 3; ++i) holder[i] = values(i);
    };

    if (Is(space, u"L*a*b*")) {
        XYZ2Lab(illuminant, observer);
        take(LabVector);
        for (int i = 0; i < 3; ++i) masks[i] = AbsRule(holder[i]);
    } else if (Is(space, u"L*C*h (ab)")) {
        XYZ2Lab(illuminant, observer);
        Lab2LCh();
        take(LCHabVector);
        masks[0] = UpTo100(holder[0]);
        masks[1] = UpTo100(holder[1]);
        masks[2] = Whole();
    } else if (Is(space, u"L*u*v*")) {
        XYZ2Luv(illuminant, observer);
        take(LuvVector);
        for (int i = 0; i < 3; ++i) masks[i] = AbsRule(holder[i]);
    } else if (Is(space, u"L*u'v'")) {
        XYZ2LuvP(illuminant, observer);
        take(LuvPvector);
        masks[0] = UpTo100(holder[0]);
        masks[1] = Four();
        masks[2] = Four();
    } else if (Is(space, u"L*C*h (uv)")) {
        XYZ2Luv(illuminant, observer);
        Luv2LCh();
        take(LCHuvVector);
        masks[0] = UpTo100(holder[0]);
        masks[1] = UpTo100(holder[1]);
        masks[2] = Whole();
    } else if (Is(space, u"XYZ")) {
        take(XYZvector);
        for (int i = 0; i < 3; ++i) masks[i] = UpTo100(holder[i]);
    } else if (Is(space, u"xyY")) {
        XYZ2xyY(illuminant, observer);
        take(xyYvector);
        masks[0] = Four();
        masks[1] = Four();
        masks[2] = UpTo100(holder[2]);
    }
    return masks;
}

// The three texts joined, written at `at` (room for kLabLineRoom
// characters) where each number takes the writer's shortcut (every value of
// a colour space but the largest, the non-finite and the exact ties);
// returns the end, or nullptr.
char16_t* OutputLine(char16_t* at, const OutputMasks& masks, std::span<const double> holder, QChar separator)
{
    for (int i = 0; i < 3 && at; ++i) {
        if (i > 0) at = std::copy(kJoin.utf16(), kJoin.utf16() + kJoin.size(), at);
        if (masks[i]) at = text::WritePlainFixed(at, holder[i], *masks[i], separator);
    }
    return at;
}

static_assert(kLabLineRoom >= 3 * text::kPlainFixedRoom + 2 * 3, "three numbers and two joins");

QChar OutputSeparator(const OutputMasks& masks) { return masks[0] ? text::DecimalSeparator() : QChar(u'.'); }

// The three texts joined, appended to `out`: made in one buffer and added
// at once where OutputLine can write them, else number by number.
void AppendOutputText(QString& out, const OutputMasks& masks, std::span<const double> holder)
{
    const QChar separator = OutputSeparator(masks);
    char16_t line[kLabLineRoom];
    if (const char16_t* end = OutputLine(line, masks, holder, separator)) {
        out.append(reinterpret_cast<const QChar*>(line), end - line);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (i > 0) out += kJoin;
        if (masks[i]) text::AppendFormat(out, holder[i], *masks[i], separator);
    }
}

OutputMasks LabMasks(std::span<const double, 3> lab) { return {AbsRule(lab[0]), AbsRule(lab[1]), AbsRule(lab[2])}; }

// The three texts joined in one string, reserved once.
QString OutputText(const OutputMasks& masks, std::span<const double> holder)
{
    QString out;
    out.reserve(80);
    AppendOutputText(out, masks, holder);
    return out;
}

// XYZvector from spectrumVector at 10 nm; returns the white name of the
// output step, seen in `illuminant` (no string made for it).
QStringView IntegrateSpectrumVector(const QString& illuminant, int observer)
{
    const std::array<double, 3> xyz = SpectrumToXYZ_10nm(Span(spectrumVector), illuminant, observer);
    for (int i = 0; i < 3; ++i) XYZvector(i) = xyz[i];
    return OutputWhiteName(illuminant);
}

QString OutputUnder(QStringView white, int observer, const QString& space, std::span<double> holder)
{
    return OutputText(ConvertOutput(white, observer, space, holder), holder);
}

}  // namespace

QString SpectralOutput(const QString& illuminant, int observer, const QString& space,
                       std::span<double> holder)
{
    return OutputUnder(illuminant, observer, space, holder);
}

void WriteLabText(QString& out, std::span<const double, 3> lab)
{
    // The buffer is kept where no other text shares it.
    if (out.isDetached())
        out.resize(0);
    else
        out = QString();
    if (out.capacity() < 80) out.reserve(80);
    AppendOutputText(out, LabMasks(lab), lab);
}

char16_t* WriteLabLine(char16_t* at, std::span<const double, 3> lab)
{
    const OutputMasks masks = LabMasks(lab);
    return OutputLine(at, masks, lab, OutputSeparator(masks));
}

QString spectrumCOMP(const QString& illuminant, int observer, const QString& space)
{
    return OutputUnder(IntegrateSpectrumVector(illuminant, observer), observer, space, Span(spaceVector));
}

QString spectrumCOMPoutput(const QString& illuminant, int observer, const QString& space)
{
    return OutputUnder(OutputWhiteName(illuminant), observer, space, Span(spaceVector));
}

void spectrumCOMPvalues(const QString& illuminant, int observer, const QString& space)
{
    ConvertOutput(IntegrateSpectrumVector(illuminant, observer), observer, space, Span(spaceVector));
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
