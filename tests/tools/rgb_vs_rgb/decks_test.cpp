// The colour decks of the RGB vs RGB window: loading, the flag writes of the
// deck menus and resets, and the deck side computation. The space side's
// computations and the read-outs belong to other concerns: the window here
// logs them.

#include "colour/adaptation.h"
#include "deck_fixture.h"
#include "framework/progress.h"
#include "framework/user_prompt.h"
#include "tests/support/clicks.h"
#include "tools/rgb_vs_rgb/deck_select.h"
#include "tools/rgb_vs_rgb/window1_guards.h"
#include "window1_fixture.h"

#include <QApplication>
#include <QPointer>

#include <cmath>
#include <functional>

using namespace rgbtest;
using decktest::DeckFiles;
using decktest::Flags;

namespace {

class DeckWindow : public tools::Window1 {
public:
    using Window1::D1COMP;
    using Window1::D1LchSort;
    using Window1::D1ListSort;
    using Window1::D2LchSort;
    using Window1::DeckNameFromChip;
    using Window1::Deck1Pict;
    using Window1::loadD1Compare;
    using Window1::loadD2Compare;
    using Window1::resetD1Compare;
    using Window1::resetD1Convert;
    using Window1::resetD2Compare;
    using Window1::resetD2Convert;
    QStringList log;
    void recalcLeft() override { log << "recalcLeft"; }
    void recalcRight() override { log << "recalcRight"; }
    void RGB_COMPcolor() override {
        for (int c = 0; c < 3; ++c)
            GV::RGBprime(c) = 100.4 + c;
    }
    void Munsell_Convert() override {}
    void rgbCOMP() override { log << "rgbCOMP"; }
};

class DecksTest : public Window1Test {
protected:
    void SetUp() override {
        Window1Test::SetUp();
        decktest::LoadWhites();
        decktest::LoadDeckNames();
    }
    DeckWindow& w() {
        DeckWindow& win = framework::Instance<DeckWindow>();
        // The deck dialog reaches the window through its accessor.
        framework::InstanceTable::Slot(typeid(tools::Window1)) = &win;
        return win;
    }
    QStringList menu(framework::PopupMenu& m) {
        QStringList rows;
        for (int i = 0; i < m.ListCount(); ++i)
            rows << m.List(i);
        return rows;
    }
    DeckFiles files_;
    framework::ScopedScriptedPrompt prompt_;
};

// The chips as the fixture's deck table holds them, adapted from `from` to `to`.
std::array<double, 3> adapted(const decktest::Chip& c, int from, int to) {
    GV::CAT_make(from, to, 2, false);
    GV::XYZvector(0) = c.X;
    GV::XYZvector(1) = c.Y;
    GV::XYZvector(2) = c.Z;
    GV::CAT_COMP(GV::XYZvector, GV::PrefRGBvsRGB_clipXYZ);
    return {GV::XYZvector(0), GV::XYZvector(1), GV::XYZvector(2)};
}

}  // namespace

TEST_F(DecksTest, CompareLoadFillsMenusOnceAndReadsTheFlaggedDeckUnderTheViewingIlluminant) {
    files_.write({.d1Default = 0, .d2Default = 2});
    DeckWindow& win = w();
    win.loadD1Compare();
    const QStringList names{"Alpha", "Beta & Co", "Gamma"};
    EXPECT_EQ(menu(win.D1deckList(0)), names);
    EXPECT_EQ(menu(win.D1deckList(1)), names);
    EXPECT_EQ(win.D1deckList(0).ListIndex(), 0);
    EXPECT_EQ(win.D1deckList(1).ListIndex(), 0);
    EXPECT_TRUE(GV::D1CompareLoaded);
    EXPECT_EQ(GV::D1DefaultRowID, 1);
    EXPECT_EQ(GV::D1DefaultIndex, 0);
    ASSERT_EQ(GV::D1_Compare.ubound(1), 2);
    // "c" is illuminant C in any letter case; the viewing illuminant is D65.
    const auto deck = decktest::ThreeDecks()[0];
    for (int k = 0; k < 3; ++k) {
        const auto want = adapted(deck.chips[std::size_t(k)], 1, 3);
        EXPECT_EQ(GV::D1_Compare(0, k), k + 1);
        for (int r = 0; r < 3; ++r)
            EXPECT_DOUBLE_EQ(GV::D1_Compare(r + 1, k), want[std::size_t(r)]);
    }
    EXPECT_EQ(GV::D1_CompareN(0), "A1 ");
    EXPECT_EQ(GV::D1_CompareN(2), " ") << "an empty code is one space";
    EXPECT_TRUE(win.Deck1Pict.isNull());

    // A deck under the viewing illuminant is kept exactly as read, negative X included.
    win.loadD2Compare();
    EXPECT_EQ(GV::D2_Compare(1, 0), -0.25);
    EXPECT_EQ(GV::D2_Compare(3, 1), 95.0);
    EXPECT_EQ(GV::D2_CompareN(1), "G2 ");
    EXPECT_TRUE(prompt_.texts().isEmpty());
}

TEST_F(DecksTest, CompareLoadReusesByRowIdAndKeepsMenusToTheDeckNames) {
    files_.write({.d1Default = 1, .d1ConLoad = {0, 2}});
    DeckWindow& win = w();
    GV::GUImode = 2;
    win.loadD1Convert();
    EXPECT_EQ(win.D1deckList(0).ListCount(), 5);
    GV::GUImode = 0;
    win.loadD1Compare();
    EXPECT_EQ(win.D1deckList(0).ListCount(), 3) << "the two multi-deck rows go";
    EXPECT_EQ(win.D1deckList(1).ListCount(), 3);
    // "F11" is read as illuminant E.
    EXPECT_DOUBLE_EQ(GV::D1_Compare(2, 1), adapted(decktest::ThreeDecks()[1].chips[1], 4, 3)[1]);
    // The same flagged row is not read again, even when its table changed.
    const auto before = GV::D1_Compare;
    files_.exec("UPDATE Deck12 SET X = 99");
    win.loadD1Compare();
    EXPECT_EQ(GV::D1_Compare, before);
}

TEST_F(DecksTest, ConvertLoadJoinsFlaggedDecksAndCopiesTheLoadedCompareDeck) {
    files_.write({.d1Default = 2, .d1ConLoad = {0, 2}});
    DeckWindow& win = w();
    win.loadD1Compare();
    // The Compare deck is copied from memory: a changed table does not show.
    files_.exec("UPDATE Deck3 SET X = 99");
    GV::GUImode = 2;
    win.loadD1Convert();
    EXPECT_EQ(menu(win.D1deckList(0)),
              (QStringList{"Alpha", "Beta & Co", "Gamma", "Selected decks (more than one)",
                           "Select more than one deck"}));
    EXPECT_EQ(win.D1deckList(1).ListCount(), 5);
    EXPECT_EQ(win.D1deckList(0).ListIndex(), 3);
    EXPECT_EQ(GV::D1ConLoadMenu, 3);
    const int index[3][3] = {{1, 0, 1}, {0, 0, 0}, {1, 3, 3}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(GV::D1_ConvertIndex(r, c), index[r][c]) << r << "," << c;
    ASSERT_EQ(GV::D1_Convert.ubound(1), 4);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(GV::D1_Convert(r, 3 + k), GV::D1_Compare(r, k));
    EXPECT_EQ(GV::D1_ConvertN(4), "G2 ");
    EXPECT_EQ(GV::D1_loadedConvert(0), 1);
    EXPECT_EQ(GV::D1_loadedConvert(1), 0);

    // One deck joined: its own row, offset 0; the same set again is reused.
    files_.exec("UPDATE deckInfo SET D1_ConLoad = (rowID = 2)");
    win.loadD1Convert();
    EXPECT_EQ(GV::D1ConLoadMenu, 1);
    EXPECT_EQ(GV::D1_Convert.ubound(1), 3);
    const auto joined = GV::D1_Convert;
    files_.exec("UPDATE Deck12 SET X = 99");
    win.loadD1Convert();
    EXPECT_EQ(GV::D1_Convert, joined);
    EXPECT_EQ(win.DeckNameFromChip(0, 2), "Beta & Co");
}

TEST_F(DecksTest, FailedReadsLeaveTheSideAsItWas) {
    files_.write({.d1Default = 0});
    DeckWindow& win = w();
    win.loadD1Compare();
    const auto before = GV::D1_Compare;
    struct Case {
        const char* what;
        const char* sql;
    } cases[] = {
        {"missing table", "DROP TABLE Deck12"},
        {"count mismatch", "INSERT INTO Deck12 (X, Y, Z, chip_code) VALUES (1, 1, 1, 'extra')"},
        {"count out of range", "UPDATE deckInfo SET chip_number = 100001 WHERE rowID = 2"},
    };
    for (const Case& c : cases) {
        files_.write({.d1Default = 0});
        files_.exec("UPDATE deckInfo SET D1_default = (rowID = 2)");
        files_.exec(c.sql);
        prompt_.shown.clear();
        win.loadD1Compare();
        EXPECT_EQ(prompt_.texts(), QStringList{"(EM-17) Tessara cannot open the ColorDecks database."}) << c.what;
        EXPECT_EQ(GV::D1_Compare, before) << c.what;
        EXPECT_EQ(GV::D1DefaultRowID, 1) << c.what;
        EXPECT_EQ(GV::D1DefaultIndex, 0) << c.what;
    }
    // No file at all (and none shipped): the open message, nothing else.
    QFile::remove(files_.file());
    prompt_.shown.clear();
    GV::GUImode = 2;
    win.loadD1Convert();
    EXPECT_EQ(prompt_.texts(), QStringList{"(EM-18) Tessara cannot open the ColorDecks database."});
    EXPECT_FALSE(GV::D1ConvertLoaded);
}

// The deck loads run on the progress run: a slow one shows the progress
// window (no second wait window), a cancel leaves the side as it was, and
// a failed read is told once the window is gone.
TEST_F(DecksTest, ASlowDeckLoadShowsItsProgressAndCanBeCancelled) {
    files_.write({.d1Default = 0, .d1ConLoad = {0, 1, 2}});
    DeckWindow& win = w();
    win.Show();
    win.loadD1Compare();
    const auto before = GV::D1_Compare;
    // Every step of the load takes 300 ms: the window is up at the first chip.
    framework::ScopedProgressClock clock;
    clock.perRead = 300;
    QStringList whats, others;
    bool cancel = false;
    clock.onRead = [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top == &win)
                continue;
            if (auto* p = dynamic_cast<framework::ProgressWindow*>(top)) {
                const QString what = p->ProgressWhat().Text() + " | " + p->ProgressCount().Text();
                if (whats.isEmpty() || whats.last() != what)
                    whats << what;
                if (cancel)
                    p->ProgressCancel().Push();
            } else {
                others << top->windowTitle();
            }
        }
    };

    // Beta & Co, four chips, cancelled as soon as the window shows.
    files_.exec("UPDATE deckInfo SET D1_default = (rowID = 2)");
    cancel = true;
    win.loadD1Compare();
    EXPECT_EQ(whats, QStringList({"Loading < Beta & Co > | Chip 1 of 4"}));
    EXPECT_EQ(GV::D1_Compare, before) << "the side stays as it was";
    EXPECT_EQ(GV::D1DefaultRowID, 1);
    EXPECT_TRUE(prompt_.texts().isEmpty()) << "the user ended it: nothing to say";
    EXPECT_FALSE(framework::ProgressRun::Running());
    EXPECT_TRUE(win.isEnabled());

    // Not cancelled: the deck is in, its name above the count.
    cancel = false;
    whats.clear();
    win.loadD1Compare();
    EXPECT_EQ(GV::D1DefaultRowID, 2);
    EXPECT_EQ(whats, QStringList({"Loading < Beta & Co > | Chip 1 of 4", "Loading < Beta & Co > | Chip 2 of 4"}));

    // The three Convert decks in one run, each named as it loads.
    whats.clear();
    GV::GUImode = 2;
    win.loadD1Convert();
    EXPECT_TRUE(GV::D1ConvertLoaded);
    ASSERT_FALSE(whats.isEmpty());
    EXPECT_TRUE(whats.last().startsWith("Loading < Gamma > | Chip ")) << whats.join(" / ").toStdString();
    EXPECT_TRUE(others.isEmpty()) << others.join(", ").toStdString();

    // A deck whose table holds more chips than its count: found once the
    // window is up, told once it is gone.
    files_.exec("UPDATE deckInfo SET D2_default = (rowID = 2)");
    files_.exec("INSERT INTO Deck12 (X, Y, Z, chip_code) VALUES (1, 1, 1, 'extra')");
    GV::GUImode = 0;
    whats.clear();
    win.loadD2Compare();
    EXPECT_FALSE(whats.isEmpty());
    ASSERT_EQ(prompt_.shown.size(), 1u);
    EXPECT_TRUE(prompt_.texts()[0].endsWith("Tessara cannot open the ColorDecks database."));
    EXPECT_FALSE(prompt_.shown[0].overProgress);
    EXPECT_FALSE(framework::ProgressRun::Running());
}

TEST_F(DecksTest, CompareChoiceMovesTheFlagAndReloads) {
    files_.write({.d1Default = 0, .d2Default = 0, .d1ConLoad = {0}, .d2ConLoad = {0}});
    DeckWindow& win = w();
    win.loadD1Compare();
    win.SpacePanel1().SetSelectedPanelIndex(2);
    GV::D1_LchPick = 2;
    GV::D1_ListPick = 2;
    win.log.clear();
    win.D1deckList(1).SetListIndex(2);
    EXPECT_EQ(files_.flags(), (std::vector<std::array<int, 4>>{{0, 1, 1, 1}, {0, 0, 0, 0}, {1, 0, 0, 0}}));
    EXPECT_EQ(GV::D1DefaultIndex, 2);
    EXPECT_EQ(GV::D1_LchPick, 0);
    EXPECT_EQ(GV::D1_ListPick, 0);
    EXPECT_EQ(win.D1deckList(0).ListIndex(), 2);
    EXPECT_EQ(win.log, QStringList{"recalcLeft"});

    // The same entry again and an event from the hidden page's menu do nothing.
    win.log.clear();
    win.D1deckList(0).SetListIndex(1);
    EXPECT_TRUE(win.log.isEmpty());
    EXPECT_EQ(GV::D1DefaultIndex, 2);
}

TEST_F(DecksTest, FailedFlagWritesRollBackAndReportSqliteCodeAndMessage) {
    files_.write({.d1Default = 0, .d1ConLoad = {0}});
    // The second statement of the group fails after the first cleared every row.
    files_.exec("CREATE TRIGGER deny BEFORE UPDATE OF D1_default ON deckInfo WHEN NEW.rowID = 3 AND "
                "NEW.D1_default = 1 BEGIN SELECT RAISE(ABORT, 'no writing here'); END");
    const auto before = files_.flags();
    DeckWindow& win = w();
    win.loadD1Compare();
    win.SpacePanel1().SetSelectedPanelIndex(1);
    win.D1deckList(0).SetListIndex(2);
    EXPECT_EQ(prompt_.texts().join('|').toStdString(), QStringList{"(EM-9) Tessara cannot update the ColorDecks database.\n"
                                           "Error: 1811 - no writing here"}.join('|').toStdString());
    EXPECT_EQ(files_.flags(), before) << "the clear is rolled back too";
    // The side reloads what the file holds and the menus show it.
    EXPECT_EQ(GV::D1DefaultIndex, 0);
    EXPECT_EQ(win.D1deckList(0).ListIndex(), 0);
    EXPECT_EQ(win.D1deckList(1).ListIndex(), 0);
}

TEST_F(DecksTest, FailedOpenLeavesBothMenusOnTheShownDeck) {
    files_.write({.d1Default = 1});
    DeckWindow& win = w();
    win.loadD1Compare();
    win.SpacePanel1().SetSelectedPanelIndex(1);
    QFile::remove(files_.file());
    win.log.clear();
    win.D1deckList(0).SetListIndex(2);
    EXPECT_EQ(prompt_.texts(), QStringList{"(EM-10) Tessara cannot open the ColorDecks database."});
    EXPECT_EQ(win.D1deckList(0).ListIndex(), 1);
    EXPECT_EQ(win.D1deckList(1).ListIndex(), 1);
    EXPECT_TRUE(win.log.isEmpty());
}

TEST_F(DecksTest, ConvertChoiceKeepsOneDeckAndRecomputesFromTheSource) {
    files_.write({.d2Default = 0, .d2ConLoad = {0, 1}});
    DeckWindow& win = w();
    GV::GUImode = 1;
    win.loadD2Convert();
    EXPECT_EQ(GV::D2ConLoadMenu, 3);
    win.SpacePanel2().SetSelectedPanelIndex(1);
    win.log.clear();
    win.D2deckList(0).SetListIndex(2);
    EXPECT_EQ(files_.flags(), (std::vector<std::array<int, 4>>{{1, 1, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}}));
    EXPECT_EQ(GV::D2ConLoadMenu, 2);
    EXPECT_EQ(GV::D2_Convert.ubound(1), 1);
    EXPECT_EQ(win.D2deckList(1).ListIndex(), 2);
    EXPECT_EQ(win.log, QStringList{"recalcLeft"});
}

TEST_F(DecksTest, CompareResetPicksTheDeckThatHoldsThePick) {
    // Decks 0 and 2 joined: chips 0-2 are Alpha's, 3-4 Gamma's.
    struct Case {
        int pick, deck, newPick;
    } cases[] = {{0, 0, 0}, {2, 0, 2}, {3, 2, 0}, {4, 2, 1}, {9, 2, 6}};
    for (const Case& c : cases) {
        files_.write({.d1Default = 1, .d1ConLoad = {0, 2}});
        GV::D1_ConvertIndex.resize(2, 2);
        const int index[3][3] = {{1, 0, 1}, {0, 0, 0}, {1, 3, 3}};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                GV::D1_ConvertIndex(r, k) = index[r][k];
        GV::D1_LchPick = c.pick;
        GV::D1CompareLoaded = false;
        GV::D1DefaultRowID = 0;
        DeckWindow& win = w();
        win.D1deckView(1).SetEnabled(false);
        win.resetD1Compare();
        const auto flags = files_.flags();
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(flags[std::size_t(p)][0], p == c.deck ? 1 : 0) << "pick " << c.pick;
        EXPECT_EQ(GV::D1DefaultIndex, c.deck) << "pick " << c.pick;
        // The pick is clamped into the loaded deck.
        EXPECT_EQ(GV::D1_LchPick, std::min(c.newPick, GV::D1_Compare.ubound(1))) << "pick " << c.pick;
        EXPECT_TRUE(win.D1deckView(1).Enabled());
    }
    // Nothing joined: the group rolls back, the Compare flag stays.
    files_.write({.d1Default = 1});
    GV::D1_ConvertIndex.fill(0);
    w().resetD1Compare();
    EXPECT_EQ(files_.flags()[1][0], 1);
    EXPECT_TRUE(prompt_.texts().isEmpty());
}

TEST_F(DecksTest, ConvertResetJoinsTheCompareDeckAlone) {
    files_.write({.d1Default = 2, .d2Default = 1, .d1ConLoad = {0, 1}, .d2ConLoad = {0, 2}});
    DeckWindow& win = w();
    GV::GUImode = 1;
    win.resetD2Convert();
    EXPECT_EQ(files_.flags(), (std::vector<std::array<int, 4>>{{0, 0, 1, 0}, {0, 1, 1, 1}, {1, 0, 0, 0}}));
    EXPECT_EQ(GV::D2ConLoadMenu, 1);
    EXPECT_EQ(GV::D2_Convert.ubound(1), 3);
}

TEST_F(DecksTest, DeckSelectStoresTheTickedDecksFileFirst) {
    files_.write({.d1Default = 0, .d1ConLoad = {0}});
    DeckWindow& win = w();
    GV::GUImode = 2;
    win.loadD1Convert();
    win.SpacePanel1().SetSelectedPanelIndex(1);
    win.D1deckList(0).SetListIndex(4);  // "Select more than one deck"
    tools::DeckSelect* dialog = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<tools::DeckSelect*>(t); d && d->isVisible())
            dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Title(), "Deck #1 selection (Convert To...)");
    EXPECT_EQ(dialog->Height(), 125);
    EXPECT_EQ(dialog->Self()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->DeckCheckBox(1).Caption(), "Beta && Co") << "\"&\" shows as itself";
    EXPECT_TRUE(dialog->DeckCheckBox(0).Value());
    EXPECT_FALSE(dialog->DeckCheckBox(3).Visible());
    EXPECT_EQ(dialog->OK().Top(), 95);
    EXPECT_FALSE(dialog->ResetDeck().Enabled());

    // None, OK: EM-30 and the dialog stays; Reset restores the opening state.
    dialog->All_None(1).Push();
    dialog->OK().Push();
    EXPECT_EQ(prompt_.texts(), QStringList{"(EM-30) Please select at least one deck!"});
    EXPECT_FALSE(dialog->Closed());
    dialog->ResetDeck().Push();
    EXPECT_TRUE(dialog->DeckCheckBox(0).Value());
    EXPECT_FALSE(dialog->ResetDeck().Enabled());

    // Two decks ticked: the file first, then the index, the menu and the side.
    dialog->DeckCheckBox(2).SetValue(true);
    win.log.clear();
    dialog->OK().Push();
    EXPECT_TRUE(dialog->Closed());
    EXPECT_EQ(files_.flags(), (std::vector<std::array<int, 4>>{{1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 1, 0}}));
    EXPECT_EQ(GV::D1_ConvertIndex(2, 1), 3);
    EXPECT_EQ(win.D1deckList(0).ListIndex(), 3);
    EXPECT_EQ(GV::D1ConLoadMenu, 3);
    EXPECT_EQ(win.log, QStringList{"recalcRight"});
}

TEST_F(DecksTest, DeckSelectWindowCloseIsOkUnchangedAndAFailedWriteKeepsTheSide) {
    files_.write({.d2Default = 0, .d2ConLoad = {1}});
    DeckWindow& win = w();
    GV::GUImode = 1;
    win.loadD2Convert();
    // The window manager's close, and Escape from a ticked box, cancel.
    const std::function<void(tools::DeckSelect&)> cancels[] = {
        [](tools::DeckSelect& d) { d.Self()->close(); },
        [](tools::DeckSelect& d) {
            d.DeckCheckBox(0).Widget()->setFocus(Qt::TabFocusReason);
            test_support::KeyToFocus(*d.Self(), Qt::Key_Escape);
        },
    };
    tools::DeckSelect* dialog = nullptr;
    for (const auto& cancel : cancels) {
        {
            tools::FlagScope<bool> guard(GV::resetMenu, true, false);
            win.D2deckList(0).SetListIndex(4);
        }
        QPointer<QWidget> shown = (dialog = framework::Create<tools::DeckSelect>())->Self();
        dialog->Show();
        EXPECT_EQ(dialog->Title(), "Deck #2 selection (Convert To...)");
        dialog->DeckCheckBox(0).SetValue(true);
        cancel(*dialog);
        QApplication::processEvents();
        EXPECT_TRUE(!shown || !shown->isVisible()) << "closed";
        EXPECT_EQ(win.D2deckList(0).ListIndex(), 1);
        EXPECT_EQ(files_.flags()[0][3], 0);
    }

    // The file refuses the write: the menu goes back, the side keeps its decks.
    files_.exec("CREATE TRIGGER deny BEFORE UPDATE ON deckInfo BEGIN SELECT RAISE(ABORT, 'locked'); END");
    dialog = framework::Create<tools::DeckSelect>();
    dialog->Show();
    dialog->DeckCheckBox(2).SetValue(true);
    dialog->OK().Push();
    EXPECT_EQ(prompt_.texts().join('|').toStdString(), QStringList{"(EM-28) Tessara cannot update the ColorDecks database.\n"
                                           "Error: 1811 - locked"}.join('|').toStdString());
    EXPECT_EQ(GV::D2_ConvertIndex(2, 0), 0);
    EXPECT_EQ(win.D2deckList(0).ListIndex(), 1);
}

TEST_F(DecksTest, ListOrderAndDeckOfAChip) {
    struct Case {
        int last, pick;
        std::array<int, 7> rows;
    } cases[] = {
        {9, 0, {0, 1000000, 1000000, 1000000, 1, 2, 3}},
        {9, 9, {9, 6, 7, 8, 1000000, 1000000, 1000000}},
        {2, 1, {1, 1000000, 1000000, 0, 2, 1000000, 1000000}},
    };
    DeckWindow& win = w();
    for (const Case& c : cases) {
        GV::D1_Compare.resize(3, c.last);
        GV::D1_ListPick = c.pick;
        win.D1ListSort();
        for (int r = 0; r < 7; ++r)
            EXPECT_EQ(GV::D1PatchIndex(r, 0), c.rows[std::size_t(r)]) << c.last << "/" << c.pick << " row " << r;
    }
    // Decks 0 and 2 joined with first chips 0 and 24.
    GV::D2_ConvertIndex.resize(2, 2);
    GV::D2_ConvertIndex.fill(0);
    GV::D2_ConvertIndex(0, 0) = 1;
    GV::D2_ConvertIndex(2, 0) = 1;
    GV::D2_ConvertIndex(2, 1) = 24;
    EXPECT_EQ(win.DeckNameFromChip(1, 23), "Alpha");
    EXPECT_EQ(win.DeckNameFromChip(1, 24), "Gamma");
    EXPECT_EQ(win.DeckNameFromChip(1, 300), "Gamma");
    GV::D2_ConvertIndex.fill(0);
    EXPECT_EQ(win.DeckNameFromChip(1, 5), "Alpha");
}

// A change of viewing illuminant adapts from the chips as read: a component
// clipped under one illuminant comes back under another.
TEST_F(DecksTest, IlluminantChangeAdaptsFromTheChipsAsRead) {
    files_.write({.d1Default = 1});
    DeckWindow& win = w();
    win.loadD1Compare();
    win.SpacePanel1().SetSelectedPanelIndex(1);
    EXPECT_EQ(GV::D1_Compare(1, 0), 0.0) << "clipped under D65";
    const auto underD65 = GV::D1_Compare;
    win.log.clear();
    win.D1illumList(0).SetListIndex(4);  // E, the deck's own illuminant
    EXPECT_EQ(GV::Deck1illuminant, 4);
    EXPECT_EQ(win.D1illumList(1).ListIndex(), 4);
    EXPECT_EQ(GV::D1_Compare(1, 0), -1.5) << "as read";
    EXPECT_EQ(GV::D1_Compare(0, 0), 1) << "row ids stay";
    EXPECT_EQ(win.log, QStringList{"recalcLeft"});
    win.D1illumList(0).SetListIndex(3);
    EXPECT_EQ(GV::D1_Compare, underD65) << "back to D65 bit for bit";

    // "Custom" resolves to the custom space's illuminant; the same one changes nothing.
    GV::spaceIlluminant(GV::spaceIlluminant.ubound()) = 3;
    win.log.clear();
    win.D1illumList(0).SetListIndex(7);
    EXPECT_EQ(GV::Deck1illuminant, 3);
    EXPECT_TRUE(win.log.isEmpty());
    // The list of the hidden page does nothing.
    win.D1illumList(1).SetListIndex(1);
    EXPECT_EQ(GV::Deck1illuminant, 3);
}
