/*
 * Tests whether a colour's chromaticity lies inside an observer's closed boundary. RealCIE reduces
 * xyY, XYZ or L*a*b* input to x and y, accepts a central rectangle at once, and otherwise compares
 * the point with a straight line, two y limits and the left and right edges interpolated at its
 * height. L*a*b* input passes through both conversion functions, on a copy because the first
 * overwrites its argument.
 */
#include "colour/realisable_colour.h"

#include "colour/global_variables.h"

#include "colour/conversions.h"
#include "colour/data/reference_tables.h"
#include "colour/text_format.h"

#include <cmath>
#include <span>

namespace GlobalVariables {
namespace {

using colour::data::LocusPoint;
using Piece = std::span<const LocusPoint>;

// The straight line is y = slope · x − offset. The pieces are views that own no points, so the
// tables must outlive them.
struct Boundary {
    double slope, offset, violetEndY, redEndY, smallestY, greatestY;
    Piece upperLeft, lowerLeft, upperRight, lowerRight, violet;
};

// Lists the pieces in the member order of Boundary, because the initialisers below are positional.
#define TESSARA_BOUNDARY(obs)                                                        \
    Piece(colour::data::k##obs##_upperLeft), Piece(colour::data::k##obs##_lowerLeft), \
        Piece(colour::data::k##obs##_upperRight), Piece(colour::data::k##obs##_lowerRight), \
        Piece(colour::data::k##obs##_violet)

const Boundary kObs2{0.465043907, 0.076353108, 0.00529, 0.26531, 0.00477, 0.83409, TESSARA_BOUNDARY(Obs2)};
const Boundary kObs10{0.482513844, 0.067943673, 0.01998, 0.27964, 0.01772, 0.81698, TESSARA_BOUNDARY(Obs10)};
const Boundary kObs2F{0.464333518, 0.05913779, 0.01827, 0.27671, 0.01582, 0.84063, TESSARA_BOUNDARY(Obs2F)};
const Boundary kObs10F{0.466658164, 0.05920586, 0.02458, 0.27781, 0.0209, 0.84018, TESSARA_BOUNDARY(Obs10F)};
#undef TESSARA_BOUNDARY

const Boundary* boundaryOf(QStringView code) {
    if (code == u"2")
        return &kObs2;
    if (code == u"10")
        return &kObs10;
    if (code == u"2F")
        return &kObs2F;
    if (code == u"10F")
        return &kObs10F;
    return nullptr;
}

double round5(double v) { return std::round(v * 100000) / 100000; }

// x of the piece at y, interpolated between the first point on the far side
// of y and the point before it. Falling pieces stop at the first y <= y,
// rising ones at the first y >= y. The callers keep y within the piece's own
// range, so i stays inside and the two points differ in y; a y outside it
// (only possible for a malformed table) gives the end point's x.
double edgeX(Piece p, double y, bool falling) {
    std::size_t i = 0;
    while (i < p.size() && (falling ? p[i].y > y : y > p[i].y))
        ++i;
    if (i == 0)
        return p.front().x;
    if (i == p.size())
        return p.back().x;
    const LocusPoint a = p[i - 1], b = p[i];
    // Rising and falling pieces share this formula, as numerator and denominator change sign
    // together. Between (0.10, 0.20) and (0.08, 0.30), y = 0.25 gives x = 0.09.
    return a.x + (b.x - a.x) * (a.y - y) / (a.y - b.y);
}

}  // namespace

void Lab2XYZnoClip(Array<double, 1>& lab, QStringView illuminant, int observer) {
    colour::White w{};
    XnYnZn(illuminant, observer, w.Xn, w.Zn);
    const double in[3] = {lab(0), lab(1), lab(2)};
    double out[3];
    colour::LabToXYZ(in, w, out);
    lab(0) = out[0];
    lab(1) = out[1];
    lab(2) = out[2];
}

void XYZ2xyY_new(const Array<double, 1>& xyz, Array<double, 1>& xyY, QStringView illuminant, int observer) {
    const double X = xyz(0), Y = xyz(1), Z = xyz(2);
    // Touches the highest slot first, so that an array too short throws before anything is
    // written.
    xyY(2);
    const double S = X + Y + Z;
    if (S == 0) {
        double Xn, Zn;
        XnYnZn(illuminant, observer, Xn, Zn);
        xyY(0) = Xn / (Xn + 100 + Zn);
        xyY(1) = 100 / (100 + Xn + Zn);
        xyY(2) = 0;
    } else {
        xyY(0) = X / S;
        xyY(1) = Y / S;
        xyY(2) = Y;
    }
}

bool RealCIE(const Array<double, 1>& colour, QStringView illuminant, QStringView observer, int mode) {
    const int observerNumber = text::TruncToInt32(text::Val(observer));
    Array<double, 1> xyY(2);
    if (mode == 0) {
        xyY(0) = colour(0);
        xyY(1) = colour(1);
        xyY(2) = colour(2);
    } else if (mode == 1) {
        // Zero Y with a nonzero X or Z is rejected; all zeros go on and are judged by the white's
        // chromaticity.
        if (colour(1) == 0 && (colour(0) != 0 || colour(2) != 0))
            return false;
        XYZ2xyY_new(colour, xyY, illuminant, observerNumber);
    } else if (mode == 2) {
        if (colour(0) == 0 && (colour(1) != 0 || colour(2) != 0))
            return false;
        Array<double, 1> copy(2);
        copy(0) = colour(0);
        copy(1) = colour(1);
        copy(2) = colour(2);
        Lab2XYZnoClip(copy, illuminant, observerNumber);
        XYZ2xyY_new(copy, xyY, illuminant, observerNumber);
    }

    const double x = round5(xyY(0));
    const double y = round5(xyY(1));
    // This shortcut comes before the observer look-up, so the observer's boundary matters only
    // outside the rectangle.
    if (0.105 < x && x < 0.45 && 0.162 < y && y < 0.535)
        return true;

    const Boundary* b = boundaryOf(observer);
    if (!b)
        return false;
    // Rounded like x and y, so that a point on the line is not lost to trailing digits. For
    // observer 2, x = 0.5 gives 0.15617, the lowest y accepted there.
    const double R = std::round((x * b->slope - b->offset) * 100000) / 100000;
    // NaN fails every comparison; reject it outright.
    if (!(x + y <= 1 && y >= R && y <= b->greatestY && y >= b->smallestY))
        return false;

    constexpr double kSplit = 0.33333;
    const double xL = y < kSplit ? edgeX(b->lowerLeft, y, true) : edgeX(b->upperLeft, y, false);
    if (x < xL)
        return false;

    // From violetEndY up to redEndY the straight line checked above is the only right-hand limit,
    // so no edge is looked up; for observer 2 that is y from 0.00529 to just under 0.26531.
    double xR;
    if (y < b->violetEndY)
        xR = edgeX(b->violet, y, true);
    else if (y < b->redEndY)
        return true;
    else if (y < kSplit)
        xR = edgeX(b->lowerRight, y, true);
    else
        xR = edgeX(b->upperRight, y, false);
    return x <= xR;
}

}  // namespace GlobalVariables
