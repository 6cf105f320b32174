#pragma once
// DeckSide: one deck side of the RGB vs RGB window bound to its own shared
// arrays, flags, database columns, messages and controls, so that each deck
// routine, and each handler of the deck controls, is written once for both
// sides and takes the side as its first argument.
//
// Side 0 is the left deck (names with D1), side 1 the right deck (D2). The
// right side's controls lie 555 pixels to the right of the left side's.

#include "colour/global_variables.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace framework {
class Canvas;
class PagePanel;
class PopupMenu;
class RadioButton;
}  // namespace framework

namespace tools {

class Window1;

// A side's chips as read from their tables, before any adaptation, with the
// illuminant each column is stored under. A change of viewing illuminant
// adapts from these, so negative components clipped by one adaptation are
// not lost for the next.
struct ChipsAsRead {
    tessara::Array<double, 2> xyz;  // rows 0..2: X, Y, Z; one column per chip
    std::vector<int> source;
};

struct DeckSide {
    template <class T, int N>
    using Array = tessara::Array<T, N>;

    int side = 0;
    // The GUImode in which this side is the conversion target.
    int convertMode = 0;
    // Horizontal offset of the side's controls from the left side's.
    int xOffset = 0;

    // Database flag columns.
    QString defaultColumn, conLoadColumn;

    // Chips of the Compare deck and of the joined Convert list (rows: rowID,
    // X, Y, Z), their codes, the Convert index and the load record.
    Array<double, 2>& compare;
    Array<QString, 1>& compareN;
    Array<double, 2>& convert;
    Array<QString, 1>& convertN;
    Array<int, 2>& convertIndex;
    Array<int, 1>& loadedConvert;
    bool& compareLoaded;
    bool& convertLoaded;
    int& conLoadMenu;
    int& defaultIndex;
    std::int64_t& defaultRowID;
    int& illuminant;
    int& lchPick;
    int& listPick;
    Array<int, 2>& padIndex;
    Array<int, 2>& patchIndex;
    Array<double, 2>& sort;
    int& spaceMode;
    ChipsAsRead& compareAsRead;
    ChipsAsRead& convertAsRead;

    // The selected chip's values.
    Array<double, 1>& xyz;
    Array<double, 1>& xyY;
    Array<double, 1>& lab;
    Array<double, 1>& lchAb;
    Array<double, 1>& luv;
    Array<double, 1>& lchUv;
    Array<double, 1>& labD50;
    Array<double, 1>& lchAbD50;
    Array<double, 1>& luvD50;
    Array<double, 1>& lchUvD50;
    Array<QString, 1>& hvc;

    // Message numbers: loaders' open; Compare reset update/open; Convert
    // reset update/open; menu Compare update/open; menu Convert update/open;
    // dialog update/open.
    int emCompareLoad, emConvertLoad;
    int emResetCompareUpdate, emResetCompareOpen;
    int emResetConvertUpdate, emResetConvertOpen;
    int emMenuCompareUpdate, emMenuCompareOpen;
    int emMenuConvertUpdate, emMenuConvertOpen;
    int emDialogUpdate, emDialogOpen;

    // The side's controls and strip picture.
    Window1* window = nullptr;
    QImage* pict = nullptr;
    framework::PopupMenu& deckList(int index) const;
    framework::Canvas& deckStrip(int index) const;
    framework::RadioButton& deckView(int index) const;
    framework::PagePanel& panel() const;

    bool isConvertTarget() const { return GlobalVariables::GUImode == convertMode; }
    // The chip list the side shows now: the joined list as a conversion
    // target, else the Compare deck.
    Array<double, 2>& shownChips() const { return isConvertTarget() ? convert : compare; }

    // Open-failure and update-failure texts of the numbered messages.
    static QString openMessage(int em);
    static QString updateMessage(int em);
};

}  // namespace tools
