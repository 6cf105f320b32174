#pragma once
// The copy menus of a deck side's read-out boxes: the one entry each box
// offers (named after the deck, the notation shown and the D50 option) and
// the text it puts on the clipboard, from the selected chip's value vectors
// rather than from the box's text. `side` is 0 for Deck #1, 1 for Deck #2.

#include <QString>

namespace tools {

// The colour box's entry for the text of its notation list's selected row,
// or an empty text when the row is none of the four notations.
QString DeckColourCopyEntry(int side, const QString& listText);
// The clipboard text of a colour box entry: three tab-separated numbers, or
// the Munsell notation "hue value/chroma"; empty for an unknown entry.
QString DeckColourCopyText(int side, const QString& entry);

// The L*a*b* box's entry for its list's selected row ("L*a*b*" or "L*u*v*").
QString DeckLabCopyEntry(int side, const QString& listText);
QString DeckLabCopyText(int side, const QString& entry);

}  // namespace tools
