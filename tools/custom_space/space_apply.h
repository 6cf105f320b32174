#pragma once
// Applying a custom RGB space: the test that its white point lies inside
// the primaries' triangle, the code that records which list rows it was
// built from, and the RGB vs RGB window's sides and decks taken off the
// custom space while its slot is rewritten and put back on it afterwards.
// The other windows are reached through SpaceNeighbours, which the
// application binds.

#include "platform/seam.h"

#include <QString>

#include <functional>

namespace tools::custom_space {

// 1 the point (px, py) lies inside the triangle of the three vertices
// (x1, y1), (x2, y2), (x3, y3); 2 on an edge or a vertex (a line's value at
// px rounded to 8 decimals equals py); 0 outside; 3 a triangle whose three
// x are equal around a point within its bounding box.
int PointInTriangle(double x1, double x2, double x3, double y1, double y2, double y3, double px, double py);

// The 8-character code of a space from the selected rows of its four lists
// and the custom rows of each ("99" for a custom row, "NANANA" after a
// template space).
QString SpaceCode(int space, int customSpace, int white, int customWhite, int primaries, int customPrimaries,
                  int gamma, int customGamma);

// What OK needs of the windows around the dialog: the RGB vs RGB window's
// space and deck-illuminant menus (the window made when missing; setting a
// row runs the menu's change handling), its recomputations, the open Munsell
// windows' custom rows and the preferences file.
class SpaceNeighbours {
public:
    virtual ~SpaceNeighbours() = default;
    // Side 0 left, 1 right.
    virtual int SpaceList(int side) = 0;
    virtual void SetSpaceList(int side, int row) = 0;
    // Element 0 of the first deck view, 1 of the second.
    virtual int DeckIlluminant(int side, int element) = 0;
    virtual void SetDeckIlluminant(int side, int element, int row) = 0;
    virtual void Recalc(int side) = 0;
    // Every open Munsell window brings its custom rows up to date; none is made.
    virtual void MunsellCustomRefresh() = 0;
    // Writes the preferences file aside and returns at once; `told` runs on
    // the GUI thread once the write has ended, after the save's own message
    // of a failure, false when the file was not written.
    virtual void SavePreferences(std::function<void(bool saved)> told) = 0;

    static SpaceNeighbours& get() { return platform::Seam<SpaceNeighbours>::get(); }
    // Without the application: no window to update, the preferences saved.
    static SpaceNeighbours& defaultBinding();
};

// The RGB vs RGB window's sides while the custom slot is rewritten: parked
// on the first named space and D65 where they showed the custom space or
// its white, then put back.
class SideParking {
public:
    // Takes both sides off the custom space and its white point.
    void Park();
    // Puts them back on it; the decks are adapted to the new white point.
    void Restore();

private:
    struct Side {
        bool list = false;
        bool deck = false;
    };
    void park(int side);
    void restore(int side);
    Side sides_[2];
};

// Adapts the chips of a deck array (rows 1-3 of every column) from
// illuminant row `from` to row `to` and records `to` as the side's deck
// illuminant.
void AdaptDeck(int side, bool compare, int from, int to);

}  // namespace tools::custom_space
