// Colour decks of the two sides: loading the Compare and Convert decks and the chips' colours.

#include "tools/rgb_vs_rgb/window1.h"


namespace tools {

void Window1::D1deckList_Change(int) {}

void Window1::D1deckList_Open(int) {}

void Window1::D2deckList_Open(int) {}

void Window1::D2deckList_Change(int) {}

void Window1::D1COMP() {}

void Window1::D2COMP() {}

void Window1::deckCOMP() {}

QString Window1::DeckNameFromChip(int, int) {
    return {};
}

void Window1::loadD1Compare() {}

void Window1::loadD1Convert() {}

void Window1::loadD2Compare() {}

void Window1::loadD2Convert() {}

void Window1::resetD1Compare() {}

void Window1::resetD1Convert() {}

void Window1::resetD2Compare() {}

void Window1::resetD2Convert() {}

}  // namespace tools
