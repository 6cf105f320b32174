#include "tools/custom_space/space_apply.h"

#include "colour/adaptation.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"

namespace tools::custom_space {

namespace GV = GlobalVariables;

namespace {

// A line's value rounded to 8 decimals, as the border test compares it. The
// sign is kept: the mask without a sign would drop it and put a point below
// the x axis on the border of a triangle above it.
double Rounded8(double v) { return text::CDbl(text::Format(v, u"-#.########")); }

QString Two(int row) {
    QString s = QString::number(row);
    return s.size() < 2 ? QStringLiteral("0") + s : s;
}

class NoNeighbours : public SpaceNeighbours {
public:
    int SpaceList(int) override { return -1; }
    void SetSpaceList(int, int) override {}
    int DeckIlluminant(int, int) override { return -1; }
    void SetDeckIlluminant(int, int, int) override {}
    void Recalc(int) override {}
    void MunsellCustomRefresh() override {}
    void SavePreferences(std::function<void(bool saved)> told) override { told(true); }
};

}  // namespace

int PointInTriangle(double x1, double x2, double x3, double y1, double y2, double y3, double px, double py) {
    const double x[3] = {x1, x2, x3}, y[3] = {y1, y2, y3};
    int left = 0, right = 0;
    for (int k = 1; k < 3; ++k) {
        if (x[k] < x[left])
            left = k;
        if (x[k] > x[right])
            right = k;
    }
    const double minX = x[left], maxX = x[right];
    const double minY = std::min({y1, y2, y3}), maxY = std::max({y1, y2, y3});
    int mid = -1;
    switch (left + right + 2) {
    case 3: mid = 2; break;
    case 4: mid = 1; break;
    case 5: mid = 0; break;
    default: break;
    }
    // The line of the edge from vertex a to vertex b through its anchor a;
    // a vertical edge has slope 0, never a division by zero.
    const auto line = [&](int a, int b, double at) {
        const double dx = x[b] - x[a];
        const double s = dx == 0 ? 0 : (y[b] - y[a]) / dx;
        return s * (at - x[a]) + y[a];
    };
    // Each edge by its anchor as the three lines are written: 1-2 at 1,
    // 2-3 at 2, 3-1 at 3.
    const auto edge = [&](int a, int b, double at) {
        const int lo = std::min(a, b), hi = std::max(a, b);
        if (lo == 0 && hi == 2)
            return line(2, 0, at);
        return line(lo, hi, at);
    };
    if (px < minX || px > maxX || py < minY || py > maxY)
        return 0;
    if (mid < 0)
        return 3;
    double yN = 0;
    const bool verticalLeft = x[mid] == x[left], verticalRight = x[mid] == x[right];
    if (verticalLeft || verticalRight) {
        // Two equal x: on the vertical edge's x the point is on the border
        // when it lies between the edge's ends; elsewhere the near edge is
        // the other edge from the middle vertex.
        const int other = verticalLeft ? left : right;
        if (px == x[mid]) {
            const double lo = std::min(y[mid], y[other]), hi = std::max(y[mid], y[other]);
            return py >= lo && py <= hi ? 2 : 0;
        }
        yN = edge(mid, verticalLeft ? right : left, px);
    } else {
        yN = px <= x[mid] ? edge(mid, left, px) : edge(mid, right, px);
    }
    const double yL = edge(left, right, px);
    if (py == Rounded8(yN) || py == Rounded8(yL))
        return 2;
    if ((py > yN && py > yL) || (py < yN && py < yL))
        return 0;
    return 1;
}

QString SpaceCode(int space, int customSpace, int white, int customWhite, int primaries, int customPrimaries,
                  int gamma, int customGamma) {
    if (space != customSpace)
        return Two(space) + QStringLiteral("NANANA");
    const auto part = [](int row, int custom) { return row == custom ? QStringLiteral("99") : Two(row); };
    return QStringLiteral("99") + part(white, customWhite) + part(primaries, customPrimaries) +
           part(gamma, customGamma);
}

SpaceNeighbours& SpaceNeighbours::defaultBinding() {
    static NoNeighbours none;
    return none;
}

void AdaptDeck(int side, bool compare, int from, int to) {
    GV::source = from;
    GV::destination = to;
    GV::CAT_make(from, to, 2, false);
    auto& deck = side == 0 ? (compare ? GV::D1_Compare : GV::D1_Convert) : (compare ? GV::D2_Compare : GV::D2_Convert);
    for (int c = 0; c <= deck.ubound(1); ++c) {
        for (int k = 0; k < 3; ++k)
            GV::XYZvector(k) = deck(k + 1, c);
        GV::CAT_COMP(GV::XYZvector, GV::PrefRGBvsRGB_clipXYZ);
        for (int k = 0; k < 3; ++k)
            deck(k + 1, c) = GV::XYZvector(k);
    }
    (side == 0 ? GV::Deck1illuminant : GV::Deck2illuminant) = GV::destination;
}

namespace {

int& Mode(int side) { return side == 0 ? GV::space1mode : GV::space2mode; }
bool ConvertLoaded(int side) { return side == 0 ? GV::D1ConvertLoaded : GV::D2ConvertLoaded; }
bool CompareLoaded(int side) { return side == 0 ? GV::D1CompareLoaded : GV::D2CompareLoaded; }

}  // namespace

void SideParking::Park() {
    park(0);
    park(1);
}

void SideParking::Restore() {
    restore(0);
    restore(1);
}

void SideParking::park(int side) {
    SpaceNeighbours& n = SpaceNeighbours::get();
    const int C = GV::spaceIDStr.ubound(0), W = GV::illuminantIDStr.ubound(0);
    Side& s = sides_[side];
    if (n.SpaceList(side) == C) {
        n.SetSpaceList(side, 0);
        s.list = true;
    }
    const int mode = Mode(side);
    if (mode == 0 && n.DeckIlluminant(side, 0) == W) {
        if (ConvertLoaded(side)) {
            AdaptDeck(side, false, W, 3);
            s.deck = true;
        }
        if (CompareLoaded(side)) {
            AdaptDeck(side, true, W, 3);
            s.deck = true;
        }
    } else if ((mode == 1 || mode == 2) && n.DeckIlluminant(side, mode - 1) == W) {
        n.SetDeckIlluminant(side, mode - 1, 3);
        s.deck = true;
    }
}

void SideParking::restore(int side) {
    SpaceNeighbours& n = SpaceNeighbours::get();
    const int C = GV::spaceIDStr.ubound(0), W = GV::illuminantIDStr.ubound(0);
    const Side& s = sides_[side];
    if (s.list)
        n.SetSpaceList(side, C);
    const int mode = Mode(side);
    if (mode == 0 && s.deck) {
        if (ConvertLoaded(side))
            AdaptDeck(side, false, 3, W);
        if (CompareLoaded(side))
            AdaptDeck(side, true, 3, W);
    } else if ((mode == 1 || mode == 2) && s.deck) {
        n.SetDeckIlluminant(side, mode - 1, W);
    } else if (mode >= 1 && s.list && GV::GUImode != (side == 0 ? 2 : 1)) {
        // A deck side whose space menu showed the custom space.
        n.Recalc(side);
    }
}

}  // namespace tools::custom_space
