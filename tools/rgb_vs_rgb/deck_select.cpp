/*
 * Lets the user choose which decks one side joins, and carries the choice into the database, the
 * shared Convert index and the side's deck menu. Opening fills the boxes from the index and keeps
 * a copy in DecksDefault; the box and button handlers then change only the dialog. OK compares the
 * boxes with that copy, writes the flags to the file and, only after success, updates the index
 * and menu, reloads the joined list and recomputes. The side is derived from GUImode on each call,
 * so that mode must stay the same while the dialog is open.
 */
#include "tools/rgb_vs_rgb/deck_select.h"

#include "colour/global_variables.h"
#include "data/colour_decks/colour_decks_file.h"
#include "data/colour_decks/sqlite_database.h"
#include "framework/form.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "tools/rgb_vs_rgb/deck_side.h"
#include "tools/rgb_vs_rgb/window1.h"
#include "tools/rgb_vs_rgb/window1_guards.h"

#include <QScreen>

#include <algorithm>
#include <QWidget>

namespace GV = GlobalVariables;

namespace tools {

// Qt reads a single ampersand in a caption as the mark of a shortcut letter, so "B&W" has to be
// passed as "B&&W".
QString PlainCaption(const QString& text) {
    QString t = text;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

DeckSelect::DeckSelect() : Window(QStringLiteral("DeckSelect")) {}

void DeckSelect::Layout() {
    SetTitle(QStringLiteral("Deck #1 selection (Convert To...)"));
    SetWindowKind(framework::WindowKind::MovableModal);
    SetFixedContentSize(300, 300);
    SetTitleBarButtons(false, false, false);
    // Escape cancels as a close by the window manager does.
    SetCloseOnEscape(true);
    SetBackColor(QColor(0xC0, 0xC0, 0xC0));
    SetVisibleWhenCreated(true);
}

void DeckSelect::SetHeight(int height) {
    SetFixedContentSize(300, std::clamp(height, 100, 300));
}

void DeckSelect::CreateControls() {
    using namespace framework::form;
    using enum framework::form::Kind;
    std::vector<ControlSpec> rows{
        R(PushButton, "OK", kNone, "", 216, 270, 69, 20, -1, "OK", Default | NoFont),
        R(PushButton, "All_None", 0, "", 15, 270, 55, 20, -1, "All", NoFont),
        R(PushButton, "All_None", 1, "", 74, 270, 55, 20, -1, "None", NoFont),
        R(PushButton, "ResetDeck", kNone, "", 133, 270, 55, 20, -1, "Reset", Disabled | NoFont),
    };
    // All ten boxes are created whatever the number of decks, and Event_Open hides the surplus.
    // Box 9 starts at 235 and ends at 255, 15 above the button row at 270.
    for (int i = 0; i < 10; ++i)
        rows.push_back(R(CheckBox, "DeckCheckBox", i, "", 15, 10 + 25 * i, 265, 20, -1, "Deck name", NoFont));
    const Handlers handlers{
        On<framework::PushButton>("OK", [this](framework::PushButton& b) { b.Action = [this] { OK_Action(); }; }),
        On<framework::PushButton>("All_None",
                                  [this](framework::PushButton& b) {
                                      const int i = b.Index();
                                      b.Action = [this, i] { All_None_Action(i); };
                                  }),
        On<framework::PushButton>("ResetDeck",
                                  [this](framework::PushButton& b) { b.Action = [this] { ResetDeck_Action(); }; }),
        On<framework::CheckBox>("DeckCheckBox",
                                [this](framework::CheckBox& box) {
                                    // The index is copied into the action, because the action runs
                                    // after this setup function has returned.
                                    const int i = box.Index();
                                    box.Action = [this, i] { DeckCheckBox_Action(i); };
                                }),
    };
    static const FormStyle style;
    BuildForm(*this, {rows}, style, {.handlers = handlers});
}

int DeckSelect::targetSide() {
    if (GV::GUImode == 2)
        return 0;
    if (GV::GUImode == 1)
        return 1;
    // Without a target side selectMenuEntry does nothing and OK closes the dialog without storing.
    return -1;
}

void DeckSelect::Event_Open() {
    // At (255, 370) on the screen the dialog opens on.
    QPoint origin;
    // The screen's corner is added so that the dialog also lands on the right monitor when that
    // one does not start at (0, 0). Without a screen the origin stays at zero.
    if (QScreen* screen = Self()->screen())
        origin = screen->geometry().topLeft();
    SetLeft(origin.x() + 255);
    SetTop(origin.y() + 370);
    const int n = GV::DeckNames.ubound();
    // n is the last deck's index, not the count. The row moves up 25 for each unused box: with
    // four decks n is 3 and the top is 270 - 150 = 120, again 15 below the last box, which ends at
    // 105.
    const int buttonsTop = 270 - 25 * (9 - n);
    All_None(0).SetTop(buttonsTop);
    All_None(1).SetTop(buttonsTop);
    ResetDeck().SetTop(buttonsTop);
    OK().SetTop(buttonsTop);
    const int side = targetSide();
    for (int p = 0; p <= n && p < 10; ++p) {
        DeckCheckBox(p).SetCaption(PlainCaption(GV::DeckNames(p)));
        if (side >= 0) {
            const auto& index = side == 0 ? GV::D1_ConvertIndex : GV::D2_ConvertIndex;
            // Column 0 of the index is the join flag. A deck for which the index has no row yet
            // counts as not joined.
            const bool joined = p <= index.ubound(0) && index(p, 0) == 1;
            DeckCheckBox(p).SetValue(joined);
            DecksDefault[p] = joined;
        }
    }
    if (side == 0)
        SetTitle(QStringLiteral("Deck #1 selection (Convert To...)"));
    else if (side == 1)
        SetTitle(QStringLiteral("Deck #2 selection (Convert To...)"));
    for (int p = n + 1; p <= 9; ++p) {
        DeckCheckBox(p).SetCaption(QString());
        DeckCheckBox(p).SetValue(false);
        DeckCheckBox(p).SetVisible(false);
    }
    ResetDeck().SetEnabled(false);
}

// A click enables Reset even if it restores the opening state; whether anything really differs is
// decided by ticks().
void DeckSelect::DeckCheckBox_Action(int) { ResetDeck().SetEnabled(true); }

void DeckSelect::All_None_Action(int index) {
    for (int p = 0; p <= GV::DeckNames.ubound(); ++p)
        DeckCheckBox(p).SetValue(index == 0);
}

void DeckSelect::ResetDeck_Action() {
    for (int p = 0; p <= GV::DeckNames.ubound(); ++p)
        DeckCheckBox(p).SetValue(DecksDefault[p]);
    ResetDeck().SetEnabled(false);
}

// Several decks share the one entry after the deck names, while a single deck has its own. With n
// = 3, ticks on 1 and 3 give entry 4, a tick on 2 alone gives entry 2, and no tick gives entry 0.
DeckSelect::Ticks DeckSelect::ticks() const {
    Ticks t;
    int last = 0;
    const int n = GV::DeckNames.ubound();
    for (int p = 0; p <= n; ++p) {
        const bool on = DeckCheckBox(p).Value();
        if (on != DecksDefault[p])
            t.changed = true;
        if (on) {
            ++t.checked;
            last = p;
        }
    }
    t.entry = t.checked >= 2 ? n + 1 : last;
    return t;
}

void DeckSelect::selectMenuEntry(int side, int entry) {
    if (side < 0)
        return;
    Window1& w = framework::Instance<Window1>();
    // The guard has to be a named object: it must live until SetListIndex has returned, which a
    // temporary would not.
    FlagScope<bool> guard(GV::resetMenu, true, false);
    (side == 0 ? w.D1deckList(0) : w.D2deckList(0)).SetListIndex(entry);
}

void DeckSelect::OK_Action() {
    const Ticks t = ticks();
    const int side = targetSide();
    // This test comes before the one for an empty choice, so a side that opened with no deck
    // joined can still be left with OK.
    if (!t.changed) {
        selectMenuEntry(side, t.entry);
        return finish();
    }
    // Returning without finish() keeps the dialog open for another choice.
    if (t.checked == 0) {
        framework::MsgBox(QStringLiteral("(EM-30) Please select at least one deck!"));
        return;
    }
    if (side == 0)
        D1deckListUpdate();
    else if (side == 1)
        D2deckListUpdate();
    // The dialog closes after a failed store too; by then the message has been shown and the menu
    // put back.
    finish();
}

bool DeckSelect::storeFlags(int side) {
    const QString column = side == 0 ? QStringLiteral("D1_ConLoad") : QStringLiteral("D2_ConLoad");
    auto db = decks::Database::openExisting(GV::GetColorDecks(), decks::Database::Mode::ReadWrite);
    if (!db) {
        framework::MsgBox(DeckSide::openMessage(side == 0 ? 27 : 29));
        return false;
    }
    try {
        // One transaction covers all decks, so an error at any of them skips the commit for those
        // already updated.
        decks::Database::Transaction transaction(*db);
        // Deck p is row p + 1, as SQLite row numbers start at 1 here; the table must keep the
        // order of DeckNames.
        for (int p = 0; p <= GV::DeckNames.ubound(); ++p)
            db->run(QStringLiteral("UPDATE deckInfo SET %1=%2 WHERE rowID=%3")
                        .arg(column)
                        .arg(DeckCheckBox(p).Value() ? 1 : 0)
                        .arg(p + 1));
        transaction.commit();
        return true;
    } catch (const decks::DatabaseError& e) {
        framework::MsgBox(DeckSide::updateMessage(side == 0 ? 26 : 28) + QLatin1Char('\n') +
                          QStringLiteral("Error: ") + QString::number(e.code()) + QStringLiteral(" - ") +
                          e.message());
        return false;
    }
}

// The file is written first; only a stored choice reaches the Convert
// index and the menu, so a failed write leaves the side as it was.
void DeckSelect::D1deckListUpdate() {
    Window1& w = framework::Instance<Window1>();
    if (!storeFlags(0)) {
        selectMenuEntry(0, GV::D1ConLoadMenu);
        return;
    }
    const Ticks t = ticks();
    // Both bounds are needed, since the index may have fewer rows than there are deck names.
    for (int p = 0; p <= GV::DeckNames.ubound() && p <= GV::D1_ConvertIndex.ubound(0); ++p) {
        GV::D1_ConvertIndex(p, 0) = DeckCheckBox(p).Value() ? 1 : 0;
        GV::D1_ConvertIndex(p, 1) = 0;
        GV::D1_ConvertIndex(p, 2) = 0;
    }
    selectMenuEntry(0, t.entry);
    // The load takes no argument, so file, index and menu are all brought up to date before it.
    // The recomputation crosses over: a new left list is followed by recalcRight, a new right list
    // by recalcLeft.
    w.loadD1Convert();
    w.recalcRight();
    w.SpacePanel1().update();
}

// Mirrors D1deckListUpdate step by step; a change of order or of the index columns belongs in
// both.
void DeckSelect::D2deckListUpdate() {
    Window1& w = framework::Instance<Window1>();
    if (!storeFlags(1)) {
        selectMenuEntry(1, GV::D2ConLoadMenu);
        return;
    }
    const Ticks t = ticks();
    for (int p = 0; p <= GV::DeckNames.ubound() && p <= GV::D2_ConvertIndex.ubound(0); ++p) {
        GV::D2_ConvertIndex(p, 0) = DeckCheckBox(p).Value() ? 1 : 0;
        GV::D2_ConvertIndex(p, 1) = 0;
        GV::D2_ConvertIndex(p, 2) = 0;
    }
    selectMenuEntry(1, t.entry);
    w.loadD2Convert();
    w.recalcLeft();
    w.SpacePanel2().update();
}

bool DeckSelect::Event_CancelClose(bool appQuitting) {
    // A close by the window manager is OK with nothing changed: the menu
    // goes back to the decks the side holds.
    if (!closingSelf_ && !appQuitting) {
        const int side = targetSide();
        if (side >= 0)
            selectMenuEntry(side, side == 0 ? GV::D1ConLoadMenu : GV::D2ConLoadMenu);
    }
    return false;
}

// The flag is set before Close() so that the close event does not take this for a cancel and set
// the menu a second time.
void DeckSelect::finish() {
    closingSelf_ = true;
    Close();
}

}  // namespace tools
