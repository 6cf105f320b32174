#pragma once
// DeckSelect: the dialog in which the user ticks the colour decks that the
// target side of the RGB vs RGB window joins in Convert mode. The side comes
// from GUImode (2: the left deck, 1: the right deck); OK stores the ticked
// decks in the colour-deck database, reloads the side and recomputes.
//
// The dialog is application-modal but does not block its opener; it has no
// title-bar buttons. Escape, like a close by the window manager, cancels: it
// counts as OK with nothing changed.

#include "framework/controls.h"
#include "framework/window.h"

#include <array>

namespace tools {

class DeckSelect : public framework::Window {
public:
    DeckSelect();

    framework::PushButton& OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
    framework::PushButton& All_None(int index) const {
        return Ctl<framework::PushButton>(QStringLiteral("All_None"), index);
    }
    framework::PushButton& ResetDeck() const { return Ctl<framework::PushButton>(QStringLiteral("ResetDeck")); }
    framework::CheckBox& DeckCheckBox(int index) const {
        return Ctl<framework::CheckBox>(QStringLiteral("DeckCheckBox"), index);
    }

    // The opener's height for the number of decks, kept within 100..300:
    // the user cannot resize the dialog.
    void SetHeight(int height);

    virtual void OK_Action();
    virtual void All_None_Action(int index);
    virtual void ResetDeck_Action();
    virtual void DeckCheckBox_Action(int index);
    void Event_Activate() override {}
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    // Store the ticked decks as the left / right side's Convert decks.
    virtual void D1deckListUpdate();
    virtual void D2deckListUpdate();

    // The state of each box as the dialog opened.
    std::array<bool, 10> DecksDefault{};

protected:
    void Layout() override;
    void CreateControls() override;

private:
    // The side served now: 0 left, 1 right, -1 none (Compare mode).
    static int targetSide();
    // The menu entry that stands for the ticked boxes, their count and
    // whether any differs from the opening state.
    struct Ticks {
        int entry = 0, checked = 0;
        bool changed = false;
    };
    Ticks ticks() const;
    void selectMenuEntry(int side, int entry);
    // Writes the ticked decks to the database; true when stored.
    bool storeFlags(int side);
    // Closes the dialog from its own handlers.
    void finish();

    bool closingSelf_ = false;
};

// A deck name as a control caption: "&" shown as itself.
QString PlainCaption(const QString& text);

}  // namespace tools
