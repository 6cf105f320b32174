/*
 * Decides whether a custom RGB space may be used, in two forms: plain yes-or-no tests, and fault
 * finders that walk the same rules in a fixed order and return the first one broken with the field
 * to blame. Range tests come first, then the position against the triangle, then a trial build of
 * the matrices. That trial works in the matrices shared through GlobalVariables and puts them
 * back, so nothing else may use them meanwhile.
 */
#include "tools/custom_space/space_domain.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "tools/custom_space/space_apply.h"
#include "tools/custom_space/space_entry.h"

#include <cmath>

namespace tools::custom_space {

namespace GV = GlobalVariables;

// A NaN fails both comparisons and so is refused without a test of its own.
bool PrimaryCoordinateInDomain(double v) { return v >= -1 && v <= 1; }

bool PrimaryPairInDomain(double x, double y) {
    return PrimaryCoordinateInDomain(x) && PrimaryCoordinateInDomain(y);
}

bool WhiteInDomain(double x, double y) {
    return x >= 0 && x <= 1 && y > 0 && y <= 1 && x + y <= 1 + kChromaticitySumSlack;
}

bool SpaceMatricesUsable(const Primaries& p, double whiteX, double whiteY) {
    // Copies, not references: makeXYZ2RGB leaves its result in these two shared matrices, and the
    // space in use has to come back afterwards.
    const auto toXYZ = GV::RGB_to_XYZ;
    const auto toRGB = GV::XYZ_to_RGB;
    // The argument is the highest index, not the size: the elements run from 0 to 2.
    GV::Array<double, 1> white(2);
    white(0) = whiteX;
    white(1) = whiteY;
    white(2) = (1 - whiteX) - whiteY;
    GV::Array<double, 2> primaries(2, 2);
    for (int r = 0; r < 3; ++r) {
        primaries(r, 0) = p[size_t(r)][0];
        primaries(r, 1) = p[size_t(r)][1];
        primaries(r, 2) = (1 - p[size_t(r)][0]) - p[size_t(r)][1];
    }
    GV::makeXYZ2RGB(primaries, white);
    // A reference to the trial result, so whatever is read through m, the determinant included,
    // has to come before the restore below.
    const auto& m = GV::RGB_to_XYZ;
    bool usable = true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            usable = usable && std::isfinite(m(i, j)) && std::isfinite(GV::XYZ_to_RGB(i, j));
    const double det = m(0, 0) * (m(1, 1) * m(2, 2) - m(2, 1) * m(1, 2)) -
                       m(0, 1) * (m(1, 0) * m(2, 2) - m(2, 0) * m(1, 2)) +
                       m(0, 2) * (m(1, 0) * m(2, 1) - m(2, 0) * m(1, 1));
    GV::RGB_to_XYZ = toXYZ;
    GV::XYZ_to_RGB = toRGB;
    return usable && std::isfinite(det) && std::fabs(det) > 1e-12;
}

namespace {

bool insideTriangle(const Primaries& p, double x, double y) {
    return PointInTriangle(p[0][0], p[1][0], p[2][0], p[0][1], p[1][1], p[2][1], x, y) == 1;
}

}  // namespace

bool PrimariesInDomain(const Primaries& p) {
    for (const auto& xy : p)
        if (!PrimaryPairInDomain(xy[0], xy[1]))
            return false;
    // With no white given, the centroid takes its place: red 0.64, 0.33, green 0.30, 0.60 and blue
    // 0.15, 0.06 give 0.3633, 0.33.
    const double cx = (p[0][0] + p[1][0] + p[2][0]) / 3, cy = (p[0][1] + p[1][1] + p[2][1]) / 3;
    return insideTriangle(p, cx, cy) && SpaceMatricesUsable(p, cx, cy);
}

bool SpaceInDomain(const Primaries& p, double whiteX, double whiteY) {
    for (const auto& xy : p)
        if (!PrimaryPairInDomain(xy[0], xy[1]))
            return false;
    // The matrices come last, so they are built only for a white already found inside the
    // triangle.
    return WhiteInDomain(whiteX, whiteY) && insideTriangle(p, whiteX, whiteY) &&
           SpaceMatricesUsable(p, whiteX, whiteY);
}

namespace {

const char* const kPrimaryNames[3] = {"red", "green", "blue"};

QString Coordinate(double v) { return text::Format(v, u"-#0.0000"); }

// The primaries' own rules, the centre of their triangle standing for a white.
SpaceFault PrimariesFault(const Primaries& p) {
    // The first bad coordinate wins, red x before red y before green x; a bad green y gives box 3
    // * 1 + 1 = 4.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            const double v = p[size_t(r)][size_t(c)];
            if (!PrimaryCoordinateInDomain(v))
                return {QStringLiteral("The %1 primary's %2 is %3: a primary's x and y shall each lie between -1 "
                                       "and 1.")
                            .arg(QLatin1String(kPrimaryNames[r]), QLatin1String(c == 0 ? "x" : "y"),
                                 std::isfinite(v) ? Coordinate(v) : QStringLiteral("no number")),
                        3 * r + c};
        }
    const double xy[3][2] = {{p[0][0], p[0][1]}, {p[1][0], p[1][1]}, {p[2][0], p[2][1]}};
    // The one set whose columns cannot be solved for a white: a primary's y
    // of 0 is no such set (its column is x, 0, z).
    if (PrimariesOnOneLine(xy))
        return {kPrimariesOnOneLineMessage, 0};
    return {};
}

}  // namespace

SpaceFault FaultOfPrimaries(const Primaries& p) {
    if (SpaceFault f = PrimariesFault(p))
        return f;
    // Catches what the named faults let through, so that an empty fault agrees with
    // PrimariesInDomain.
    if (!PrimariesInDomain(p))
        return {QStringLiteral("The three primaries make no triangle whose matrix can be inverted."), 0};
    return {};
}

SpaceFault FaultOfSpace(const Primaries& p, double whiteX, double whiteY) {
    if (SpaceFault f = PrimariesFault(p))
        return f;
    // Written as a negation so that a NaN y stops here too.
    if (!(whiteY > 0))
        return {QStringLiteral("The white point's y shall be above 0."), SpaceFault::kWhiteY};
    // A sum above 1 is blamed on x: 0.6, 0.5 marks the x field, while a y of 1.2 marks its own.
    if (!WhiteInDomain(whiteX, whiteY))
        return {QStringLiteral("The white point's x and y shall each lie between 0 and 1, with x + y at most 1."),
                whiteY > 1 ? SpaceFault::kWhiteY : SpaceFault::kWhiteX};
    switch (PointInTriangle(p[0][0], p[1][0], p[2][0], p[0][1], p[1][1], p[2][1], whiteX, whiteY)) {
    case 0:
        return {QStringLiteral("The Illuminant is located outside the space area!"), SpaceFault::kWhiteX};
    case 2:
        return {QStringLiteral("The Illuminant is located on the space periphery!"), SpaceFault::kWhiteX};
    default:
        break;
    }
    if (!SpaceInDomain(p, whiteX, whiteY))
        return {QStringLiteral("The white point lies on a line through two primaries: the space's matrix cannot be "
                               "inverted."),
                SpaceFault::kWhiteX};
    return {};
}

bool SpaceCodeInTables(const QString& code) {
    const QByteArray bytes = code.toUtf8();
    auto field = [&](int from) { return text::Val(QString::fromUtf8(bytes.mid(from, 2))); };
    auto valid = [](double v, int last) { return v == 99 || (v >= 0 && text::TruncToInt32(v) <= last); };
    // "2500" is refused, as slot 25 is past 24; "0399" passes on slot 3 alone, and "9907" passes
    // because 99 brings in the white row, 7.
    const double slot = field(0);
    return valid(slot, 24) && (slot != 99 || valid(field(2), 7));
}

}  // namespace tools::custom_space
