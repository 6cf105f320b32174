/*
 * Drives the chromatic adaptation window through its controls and compares the nine cells it shows
 * with matrices built directly. The window and the tests share the GlobalVariables state: the
 * white points, the settings of both sides, the preferred transform and the matrix store. Opening
 * the window reads that state to preselect two white points and a transform, and each later choice
 * computes the matrix again. The preference has to come out of all this unchanged. The last tests
 * cover modal use, closing by key and a picture of the window.
 */
#include "dialogs/cat_data.h"

#include "colour/adaptation.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/instance.h"
#include "framework/picture_io.h"
#include "framework/work_area.h"
#include "platform/desktop.h"
#include "tests/support/key_text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace gv = GlobalVariables;

// Gives each test the same starting state. The globals outlive a test, so they are reset on both
// sides of it.
class CATdataTest : public ::testing::Test {
protected:
    void SetUp() override {
        gv::resetForTests();
        const char* names[] = {"A", "C", "D50", "D65", "E", "ACES", "DCI P3 Th.", "MyWP"};
        // Fills rows 0 to 7 of the name table; the ids set below are indices into it, so 3 is D65
        // and 2 is D50. Row 7 is the custom white.
        for (int k = 0; k < 8; ++k) gv::illuminantIDStr(k, 0) = QString::fromLatin1(names[k]);
        // Chromaticities x, y and z of the custom white, which add up to 1: 0.3127 + 0.3290 +
        // 0.3583.
        gv::illuminant(7, 0) = 0.3127;
        gv::illuminant(7, 1) = 0.3290;
        gv::illuminant(7, 2) = 0.3583;
        gv::illuminantID1 = 3;  // left side D65
        gv::illuminantID2 = 2;  // right side D50
        gv::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    }
    void TearDown() override {
        // Windows go first, while the globals they were built from still hold, and no window is
        // left over for the next test to find.
        framework::InstanceTable::DestroyAll();
        gv::resetForTests();
    }

    // Returns the window that is already open or builds one. A test that wants a fresh
    // preselection has to close the old window first.
    static CATdata& Open() { return framework::Instance<CATdata>(); }

    // Cell texts row by row: cell i shows row i / 3 and column i % 3 of the matrix, so cell 5 is
    // row 1, column 2.
    static QStringList Cells(const CATdata& w) {
        QStringList cells;
        for (int i = 0; i < 9; ++i) cells << w.data(i).Text();
        return cells;
    }
    // The cells a matrix by the given builder shows.
    static QStringList Expected(void (*make)(const QString&, const QString&, int),
                                const QString& from, const QString& to) {
        // The builder leaves its result in the shared CAT_matrix, which is read back below. The
        // format writes no zero before the point, so a value of -0.050117 becomes "-.050117".
        make(from, to, 2);
        QStringList cells;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) cells << text::Format(gv::CAT_matrix(i, j), u"-#.000000");
        return cells;
    }
    static const QStringList& Identity() {
        // Plain "1" and "0" without decimals: the text alone tells an identity from a matrix that
        // was computed and came out close to it.
        static const QStringList id{"1", "0", "0", "0", "1", "0", "0", "0", "1"};
        return id;
    }
};

TEST_F(CATdataTest, OpensWithTheMatrixBetweenTheSidesWhitePoints) {
    // Fixes the decimal sign while the test runs, so the expected texts do not depend on the
    // locale of the machine.
    text::ScopedDecimalSeparator dot(u'.');
    CATdata& w = Open();
    EXPECT_EQ(w.Title(), QStringLiteral("Chromatic Adaptation Transform matrix"));
    // No window in front: over the middle of the main screen's work area.
    EXPECT_EQ(QRect(w.Left(), w.Top(), w.Width(), w.Height()).center(), framework::WorkAreas().front().center());
    EXPECT_EQ(w.Width(), 400);
    EXPECT_EQ(w.Height(), 200);
    EXPECT_FALSE(w.Resizable());
    EXPECT_TRUE(w.CATbutton(0).Value());
    EXPECT_FALSE(w.CATbutton(1).Value());
    ASSERT_EQ(w.illuminSel(0).ListCount(), 16);
    // Row 15 is the last of the 16 entries and takes its name from row 7 of the name table.
    EXPECT_EQ(w.illuminSel(1).List(15), QStringLiteral("Custom: MyWP"));
    EXPECT_EQ(w.illuminSel(0).Text(), QStringLiteral("D65"));
    EXPECT_EQ(w.illuminSel(1).Text(), QStringLiteral("D50"));

    const QStringList cells = Cells(w);
    // Fixed numbers beside the comparison with Expected, which calls the same builder and so could
    // not show an error in the builder itself.
    EXPECT_EQ(cells.at(0), QStringLiteral("1.047788"));
    EXPECT_EQ(cells.at(2), QStringLiteral("-.050117"));
    EXPECT_EQ(cells.at(8), QStringLiteral(".752185"));
    EXPECT_EQ(cells, Expected(gv::Bradford_make, "D65", "D50"));
    EXPECT_EQ(gv::PrefRGBvsRGB_CAT, QStringLiteral("Bradford"));

    // Layout details the user sees.
    EXPECT_EQ(w.data(2).Left(), 247);
    EXPECT_EQ(w.data(8).Top(), 125);
    EXPECT_EQ(w.XYZlabel(1).Text(), QStringLiteral("Yd  ="));
    EXPECT_EQ(w.XYZlabel(4).Text(), QStringLiteral("x   Ys"));
    EXPECT_TRUE(w.data(0).ReadOnly());
    EXPECT_EQ(w.data(0).palette().color(QPalette::Base), QColor(225, 225, 225));
    EXPECT_TRUE(w.OK().IsDefault());
    // Tab order: OK, the chosen transform (Bradford; CIECAT02 is its set's
    // other button, the arrows choose it), the nine read-only cells row by
    // row (results, which Tab selects for copying), the pop-ups.
    const auto nextTab = [](QWidget* from) {
        // Follows Qt's focus chain and passes over widgets that Tab does not stop at. The chain is
        // a ring, so the walk ends as long as one widget in it accepts Tab.
        QWidget* n = from->nextInFocusChain();
        while (!(n->focusPolicy() & Qt::TabFocus)) n = n->nextInFocusChain();
        return n;
    };
    ASSERT_TRUE(w.CATbutton(0).Value());
    std::vector<QWidget*> order{&w.OK(), &w.CATbutton(0)};
    for (int i = 0; i < 9; ++i) order.push_back(&w.data(i));
    order.push_back(&w.illuminSel(0));
    order.push_back(&w.illuminSel(1));
    // Compares neighbours only: 13 widgets give 12 pairs, and the step from the last pop-up back
    // to OK is not checked.
    for (std::size_t k = 0; k + 1 < order.size(); ++k) EXPECT_EQ(nextTab(order[k]), order[k + 1]) << k;
}

TEST_F(CATdataTest, CopyPutsThreeTabSeparatedLinesOnTheClipboard) {
    text::ScopedDecimalSeparator dot(u'.');
    platform::FakeClipboard clipboard;
    // Puts the fake in place of the clipboard until the end of the scope, so the test neither
    // reads nor changes the one of the desktop.
    platform::ScopedSeam<platform::Clipboard> clip(clipboard);
    framework::ScopedScriptedContextMenus menus;
    CATdata& w = Open();

    // The answer has to be queued before the menu opens, because no user is there to pick an
    // entry.
    menus.choices.push_back(QStringLiteral("Copy the CAT matrix data"));
    w.data(4).ShowContextMenu(3, 3);
    ASSERT_EQ(menus.shown.size(), 1u);
    ASSERT_EQ(menus.shown[0].Count(), 1);
    EXPECT_EQ(menus.shown[0].children[0].text, QStringLiteral("Copy the CAT matrix data"));

    const QStringList c = Cells(w);
    EXPECT_EQ(clipboard.text, c[0] + "\t" + c[1] + "\t" + c[2] + "\n" + c[3] + "\t" + c[4] + "\t" +
                                  c[5] + "\n" + c[6] + "\t" + c[7] + "\t" + c[8]);
    EXPECT_TRUE(clipboard.text.startsWith(QStringLiteral("1.047788\t.022885\t-.050117\n")));

    // A selection in a cell does not outlive the cell's focus.
    w.data(4).SetSelection(0, 4);
    ASSERT_EQ(w.data(4).SelLength(), 4);
    // Sent straight to the cell, so the test does not depend on the window really having the
    // keyboard focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&w.data(4), &out);
    EXPECT_EQ(w.data(4).SelLength(), 0);

    // An identity is copied as shown.
    w.illuminSel(1).SetListIndex(w.illuminSel(0).ListIndex());
    menus.choices.push_back(QStringLiteral("Copy the CAT matrix data"));
    // Opened on another cell than before: the copy covers the whole matrix wherever the menu was
    // called up.
    w.data(0).ShowContextMenu(3, 3);
    EXPECT_EQ(clipboard.text, QStringLiteral("1\t0\t0\n0\t1\t0\n0\t0\t1"));
}

TEST_F(CATdataTest, ChoicesRecomputeAndThePreferenceIsPutBack) {
    text::ScopedDecimalSeparator dot(u'.');
    CATdata& w = Open();
    w.CATbutton(1).SetValue(true);
    EXPECT_EQ(Cells(w), Expected(gv::CIECAT02_make, "D65", "D50"));
    EXPECT_EQ(w.data(0).Text(), QStringLiteral("1.042469"));
    w.CATbutton(0).SetValue(true);
    EXPECT_EQ(w.data(0).Text(), QStringLiteral("1.047788"));
    // Checked after both buttons were used: choosing a transform in the window must not change the
    // stored preference.
    EXPECT_EQ(gv::PrefRGBvsRGB_CAT, QStringLiteral("Bradford"));

    w.illuminSel(0).SetListIndex(0);  // A
    EXPECT_EQ(Cells(w), Expected(gv::Bradford_make, "A", "D50"));

    // The same row on both sides, the custom row included: the identity.
    w.illuminSel(1).SetListIndex(0);
    EXPECT_EQ(Cells(w), Identity());
    // Changes one side at a time, so the window passes through a custom-to-A matrix before both
    // sides agree again.
    w.illuminSel(0).SetListIndex(15);
    w.illuminSel(1).SetListIndex(15);
    EXPECT_EQ(Cells(w), Identity());

    // The custom white against D65: different names, so a computed matrix.
    w.illuminSel(1).SetListIndex(6);
    // The custom white scaled to Y = 100: 0.3127 / 0.3290 * 100 = 95.0455927 and 0.3583 / 0.3290 *
    // 100 = 108.9057751.
    EXPECT_NEAR(gv::XYZw2_AmbTransfer(0), 95.0455927, 5e-8);
    EXPECT_NEAR(gv::XYZw2_AmbTransfer(2), 108.9057751, 5e-8);
    EXPECT_EQ(Cells(w), Expected(gv::Bradford_make, "Amb", "D65"));
    // One digit, the point and six decimals make eight characters. The two whites nearly coincide,
    // so the length is what shows that the matrix was computed.
    EXPECT_EQ(w.data(0).Text().size(), 8);  // six decimals, not "1"
    EXPECT_EQ(gv::PrefRGBvsRGB_CAT, QStringLiteral("Bradford"));
}

TEST_F(CATdataTest, AMatrixThatCannotBeMadeLeavesThePreferenceAlone) {
    CATdata& w = Open();
    // A matrix store too small for the matrix: its making throws.
    gv::CAT_matrix.resize(0, 0);
    // The error reaches the caller, and the preference has to be back in place even when the
    // computation ends this way.
    EXPECT_ANY_THROW(w.CATbutton(1).SetValue(true));
    EXPECT_EQ(gv::PrefRGBvsRGB_CAT, QStringLiteral("Bradford"));
    // The arguments are the highest indices, not sizes: Expected reads rows and columns 0 to 2
    // from this store.
    gv::CAT_matrix.resize(2, 2);
    w.CATbutton(0).SetValue(true);
    EXPECT_EQ(Cells(w), Expected(gv::Bradford_make, "D65", "D50"));
    EXPECT_EQ(gv::PrefRGBvsRGB_CAT, QStringLiteral("Bradford"));
}

TEST_F(CATdataTest, PreselectionFollowsTheRgbVsRgbSides) {
    // Each entry sets the globals, opens the window and names the expected preselection. In
    // "decks" both modes are 1, so the deck illuminants 0 and 5 give A and ACES and the ids 3 and
    // 2 do not count. GUImode 2 swaps source and destination. "bradford" in lower case still
    // selects Bradford, while "von Kries" ends at the other button.
    const struct {
        const char* what;
        int guiMode, space1mode, space2mode, id1, id2, deck1, deck2;
        const char* pref;
        const char* source;
        const char* destination;
        bool bradford;
    } cases[] = {
        {"compare", 0, 0, 0, 3, 2, 0, 0, "Bradford", "D65", "D50", true},
        {"left to right", 1, 0, 0, 3, 2, 0, 0, "Bradford", "D65", "D50", true},
        {"right to left", 2, 0, 0, 3, 2, 0, 0, "Bradford", "D50", "D65", true},
        {"decks", 0, 1, 1, 3, 2, 0, 5, "Bradford", "A", "ACES", true},
        {"custom white", 0, 0, 0, 7, 1, 0, 0, "CIECAT02", "Custom: MyWP", "C", false},
        {"odd preference", 0, 0, 0, 4, 6, 0, 0, "von Kries", "E", "DCI P3 Th.", false},
        {"short name in other case", 0, 0, 0, 0, 5, 0, 0, "Bradford", "F11", "ACES", true},
        {"unknown names", 0, 0, 0, 8, -1, 0, 0, "bradford", "D50", "D65", true},
    };
    for (const auto& c : cases) {
        gv::GUImode = c.guiMode;
        gv::space1mode = c.space1mode;
        gv::space2mode = c.space2mode;
        gv::illuminantID1 = c.id1;
        gv::illuminantID2 = c.id2;
        gv::Deck1illuminant = c.deck1;
        gv::Deck2illuminant = c.deck2;
        gv::PrefRGBvsRGB_CAT = QString::fromLatin1(c.pref);
        // Cleared in each round, so the value checked for the custom white has to come from this
        // opening.
        gv::XYZw2_AmbTransfer.fill(0.0);
        // The table holds "f11" while the list shows "F11", so a match found here must ignore
        // case.
        if (c.id1 == 0) gv::illuminantIDStr(0, 0) = QStringLiteral("f11");
        if (c.id1 == 8) {
            // Indices outside the table: a short name that matches no row.
            gv::illuminantIDStr(4, 0) = QStringLiteral("nowhere");
            // The 8 and -1 of this case only mark it: both sides are pointed at the renamed row 4.
            // The window then falls back to D50 as source and D65 as destination.
            gv::illuminantID1 = 4;
            gv::illuminantID2 = 4;
        }
        CATdata& w = Open();
        EXPECT_EQ(w.illuminSel(0).Text(), QString::fromLatin1(c.source)) << c.what;
        EXPECT_EQ(w.illuminSel(1).Text(), QString::fromLatin1(c.destination)) << c.what;
        EXPECT_EQ(w.CATbutton(0).Value(), c.bradford) << c.what;
        EXPECT_EQ(w.CATbutton(1).Value(), !c.bradford) << c.what;
        EXPECT_EQ(gv::PrefRGBvsRGB_CAT, QString::fromLatin1(c.pref)) << c.what;
        if (c.id1 == 7) {
            EXPECT_NEAR(gv::XYZw2_AmbTransfer(0), 95.0455927, 5e-8) << c.what;
        }
        // Closing makes the next round build a new window, which reads the globals again. The two
        // names a case may have changed are then put back for the cases after it.
        w.Close();
        gv::illuminantIDStr(4, 0) = QStringLiteral("E");
        gv::illuminantIDStr(0, 0) = QStringLiteral("A");
    }
}

TEST_F(CATdataTest, ModalOpeningsBuildANewWindowEachTime) {
    framework::ScopedScriptedModal modal;
    CATdata* first = nullptr;
    // Runs while the window is shown modally, in place of a user. The cast holds because the
    // window shown below is a CATdata.
    modal.steps.push_back([&first](framework::WindowCore& w) {
        auto& dlg = static_cast<CATdata&>(w);
        first = &dlg;
        EXPECT_EQ(&framework::Instance<CATdata>(), &dlg);  // no second viewer
        // Both settings are moved away from their preselection, so the second opening can show
        // that nothing of them was kept.
        dlg.CATbutton(1).SetValue(true);
        dlg.illuminSel(0).SetListIndex(0);
        dlg.OK().Push();
    });
    framework::Instance<CATdata>().ShowModal();
    // The pointer is only tested for null, which proves that the step ran. It must not be followed
    // here, as the window is already gone.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(framework::ExistingInstance<CATdata>(), nullptr);
    EXPECT_EQ(modal.shownTitles, QStringList{"Chromatic Adaptation Transform matrix"});

    CATdata& again = Open();
    EXPECT_TRUE(again.CATbutton(0).Value());  // from the preference, not the last choice
    EXPECT_EQ(again.illuminSel(0).Text(), QStringLiteral("D65"));
    // No window in front: over the middle of the main screen's work area.
    EXPECT_EQ(QRect(again.Left(), again.Top(), again.Width(), again.Height()).center(), framework::WorkAreas().front().center());
}

TEST_F(CATdataTest, EscapeClosesTheViewerLikeItsCloseButtonAndReturnPressesOK) {
    CATdata& w = Open();
    w.ShowFront();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, test_support::PlatformText(Qt::Key_Escape));
    QApplication::sendEvent(&w, &escape);
    EXPECT_TRUE(w.Closed());

    CATdata& again = Open();
    again.ShowFront();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, test_support::PlatformText(Qt::Key_Return));
    // The key goes to the window, not to the button; OK answers because it is the default button.
    QApplication::sendEvent(&again, &enter);
    EXPECT_TRUE(again.Closed());
}

TEST_F(CATdataTest, Picture) {
    CATdata& w = Open();
    w.ShowFront();
    const QImage shot = w.grab().toImage();
    // The picture is measured in device pixels, so this equals the window's 400 by 200 at a scale
    // factor of 1.
    EXPECT_EQ(shot.size(), QSize(400, 200));
    QTemporaryDir dir;
    // With the variable set, the picture is kept in the named folder; otherwise it goes into the
    // temporary folder and disappears with it at the end of the test.
    const QString path = qEnvironmentVariableIsSet("TESSARA_SCREENSHOTS")
                             ? qEnvironmentVariable("TESSARA_SCREENSHOTS") + "/cat_data.png"
                             : dir.filePath("cat_data.png");
    ASSERT_TRUE(framework::SavePicture(shot, path, framework::PictureFormat::PNG));
}

}  // namespace
