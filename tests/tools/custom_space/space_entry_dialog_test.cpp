// Typed entry in the custom RGB space dialog: keys through the fields' key
// handlers, the checks, the menus moving to their custom rows, the clipboard
// keys, a text that arrives without a key, and "More...".

#include "space_define_fixture.h"

#include "colour/text_format.h"
#include "dialogs/custom_illuminant.h"
#include "platform/desktop.h"

#include <QApplication>
#include <QKeyEvent>

namespace custom_space_test {
namespace {

const QString kBack(QChar(8));

class SpaceEntryDialogTest : public SpaceDefineTest {
protected:
    // The key as the user types it: the handler, then the field's own
    // insertion when the handler lets the key pass. The caret is put where
    // the key goes as the user puts it, by a key that moves it first: the
    // key typed after it is an edit of its own.
    static void Type(framework::TextField& f, const QString& key, int caret, int selLength = 0) {
        QKeyEvent move(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(&f, &move);
        if (selLength > 0)
            f.SetSelection(caret, selLength);
        else
            f.setCursorPosition(caret);
        ASSERT_TRUE(f.KeyDown);
        EXPECT_TRUE(f.KeyDown(key));
    }
    static void SelectAllAndType(framework::TextField& f, const QString& key) {
        Type(f, key, 0, static_cast<int>(f.Text().size()));
    }
    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard;
};

TEST_F(SpaceEntryDialogTest, WhitePointKeysKeepTheValueWithinItsLimits) {
    SpaceDefine& d = dialog();
    d.illuminSel().SetListIndex(3);  // D65
    framework::TextField& x = d.illuminInfo(0);
    EXPECT_EQ(x.Text(), "0.31270");
    EXPECT_EQ(d.illuminInfo(2).Text(), "0.35830");  // z = 1 - x - y
    d.illuminInfo_GotFocus(0);
    // The separator steps over the existing one; elsewhere it beeps.
    Type(x, ".", 1);
    EXPECT_EQ(x.cursorPosition(), 2);
    Type(x, ",", 5);
    EXPECT_EQ(prompt.beeps(), 1);
    // Removing the trailing zero changes the text, not the value: no menu moves.
    Type(x, kBack, 7);
    EXPECT_EQ(x.Text(), "0.3127");
    EXPECT_EQ(d.illuminSel().ListIndex(), 3);
    // A sixth decimal beeps and changes nothing: the menus stay.
    x.SetText(QStringLiteral("0.31270"));
    Type(x, "5", 7);
    EXPECT_EQ(prompt.beeps(), 2);
    EXPECT_EQ(x.Text(), "0.31270");
    EXPECT_EQ(d.illuminSel().ListIndex(), 3);
    // "1" over the whole text: x 1, y and z 0.
    SelectAllAndType(x, "1");
    EXPECT_EQ(x.Text(), "1.00000");
    EXPECT_EQ(d.illuminInfo(1).Text(), "0.00000");
    EXPECT_EQ(d.illuminInfo(2).Text(), "0.00000");
    // The value changed: the menus are on their custom rows.
    EXPECT_EQ(d.illuminSel().Text(), "Other...");
    EXPECT_EQ(d.spaceSel().ListIndex(), 24);
    // A refused key leaves the field as it was.
    Type(x, "-", 2);
    EXPECT_EQ(x.Text(), "1.00000");
    EXPECT_EQ(prompt.beeps(), 3);
}

TEST_F(SpaceEntryDialogTest, ATextThatArrivesWithoutAKeyIsClampedAndChecked) {
    SpaceDefine& d = dialog();
    framework::TextField& x = d.illuminInfo(0);
    x.selectAll();
    x.insert(QStringLiteral("2"));  // a middle-click paste or a drop: no key
    EXPECT_EQ(x.Text(), "1.00000");
    EXPECT_EQ(d.illuminInfo(1).Text(), "0.00000");
    EXPECT_EQ(d.illuminInfo(2).Text(), "0.00000");
    // The same road for a primaries field: rewritten in the field's mask.
    framework::TextField& gx = d.primaryInfo(3);
    gx.selectAll();
    gx.insert(QStringLiteral(".25"));
    EXPECT_EQ(gx.Text(), "0.2500");
    EXPECT_EQ(d.primaryInfo(5).Text(), "0.0400");  // 1 - 0.25 - 0.71
}

TEST_F(SpaceEntryDialogTest, PrimariesUnderTheCommaSeparator) {
    text::ScopedDecimalSeparator comma(QLatin1Char(','));
    SpaceDefine& d = dialog();
    d.primariesSel().SetListIndex(1);  // "Adobe (1998)"
    EXPECT_EQ(d.primaryInfo(2).Text(), "0,0300");
    EXPECT_EQ(d.primaryInfo(5).Text(), "0,0800");
    EXPECT_EQ(d.primaryInfo(8).Text(), "0,7900");
    framework::TextField& rx = d.primaryInfo(0);
    d.primaryInfo_GotFocus(0);
    Type(rx, ".", 1);
    EXPECT_EQ(rx.cursorPosition(), 2);
    Type(rx, ",", 2);
    EXPECT_EQ(prompt.beeps(), 0);
    Type(rx, ".", 4);
    EXPECT_EQ(prompt.beeps(), 1);
    // Typing at the end of the full field beeps and changes nothing.
    Type(rx, "1", 6);
    EXPECT_EQ(prompt.beeps(), 2);
    EXPECT_EQ(rx.Text(), "0,6400");
    // The red y never stays 0: a "-" typed is a number on its way, kept;
    // left at 0 the field shows 0.0001.
    SelectAllAndType(d.primaryInfo(1), "-");
    EXPECT_EQ(d.primaryInfo(1).Text(), "-");
    d.primaryInfo_LostFocus(1);
    EXPECT_EQ(d.primaryInfo(1).Text(), "0,0001");
    // ACES AP0 keeps its negative blue y.
    d.primariesSel().SetListIndex(0);
    EXPECT_EQ(d.primaryInfo(7).Text(), "-0,0770");
    EXPECT_EQ(d.primaryInfo(8).Text(), "1,0769");
}

TEST_F(SpaceEntryDialogTest, ARealChangeMovesTheMenusAndATrailingZeroDoesNot) {
    SpaceDefine& d = dialog();
    d.spaceSel().SetListIndex(22);  // "sRGB"
    framework::TextField& gx = d.primaryInfo(3);
    d.primaryInfo_GotFocus(3);
    Type(gx, kBack, 6);  // 0.3000 -> 0.300
    EXPECT_EQ(d.spaceSel().ListIndex(), 22);
    EXPECT_EQ(d.primariesSel().ListIndex(), 12);
    Type(gx, "5", 5);  // 0.3005
    EXPECT_EQ(d.spaceSel().ListIndex(), 24);
    EXPECT_EQ(d.spaceName().Text(), "CustomRGB");
    EXPECT_EQ(d.primariesSel().ListIndex(), 20);
    EXPECT_EQ(d.primaryInfo(5).Text(), "0.0995");
}

TEST_F(SpaceEntryDialogTest, DetailedCurveChecksAndTheSlopeSuggestion) {
    SpaceDefine& d = dialog();
    d.gammaSel().SetListIndex(5);  // "NTSC / PAL"
    EXPECT_EQ(d.gammaInfo(0).Text(), "0.099000");
    EXPECT_EQ(d.gammaInfo(3).Text(), "4.500000");
    d.gammaInfo_GotFocus(1);
    EXPECT_EQ(d.gammaInfo(1).cursorPosition(), 2);
    // Re-typing the gamma's last digit runs the suggestion: 4.513775 on green.
    framework::TextField& g = d.gammaInfo(1);
    Type(g, kBack, 8);
    Type(g, "0", 7);
    EXPECT_EQ(d.gammaInfo(3).Text(), "4.513775");
    EXPECT_EQ(d.gammaInfo(3).palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(d.gammaSel().ListIndex(), 10);  // the slope text changed: a change
    // A gamma below 0.1 resets the four fields once the field is left;
    // while it is typed ("0", "0.", "0.0") the other fields stay.
    SelectAllAndType(g, "0");
    Type(g, ".", 1);
    Type(g, "0", 2);
    Type(g, "5", 3);
    EXPECT_EQ(g.Text(), "0.05");
    EXPECT_EQ(d.gammaInfo(0).Text(), "0.099000");
    EXPECT_EQ(d.gammaInfo(2).Text(), "0.018000");
    d.gammaInfo_LostFocus(1);
    EXPECT_EQ(d.gammaInfo(0).Text(), "0.000000");
    EXPECT_EQ(d.gammaInfo(1).Text(), "0.000000");
    EXPECT_EQ(d.gammaInfo(2).Text(), "0.000000");
    EXPECT_EQ(d.gammaInfo(3).Text(), "0.000000");
    EXPECT_EQ(d.gammaInfo(3).palette().color(QPalette::Base), QColor(255, 255, 255));
    // A slope above 200 is held at 200, black on white.
    SelectAllAndType(d.gammaInfo(3), "2");
    Type(d.gammaInfo(3), "5", 1);
    Type(d.gammaInfo(3), "0", 2);
    EXPECT_EQ(d.gammaInfo(3).Text(), "200.000000");
    // A negative suggestion is white on red.
    d.gammaInfo(0).SetText(QStringLiteral("0.5"));
    d.gammaInfo(1).SetText(QStringLiteral("0.9"));
    d.gammaInfo(2).SetText(QStringLiteral("0.01"));
    EXPECT_EQ(d.gammaInfo(3).Text(), "-47.622660");
    EXPECT_EQ(d.gammaInfo(3).palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(d.gammaInfo(3).palette().color(QPalette::Text), QColor(255, 255, 255));
}

TEST_F(SpaceEntryDialogTest, SimpleGammaKeys) {
    SpaceDefine& d = dialog();
    framework::TextField& inv = d.gammaSimpleInv();
    d.gammaSel().SetListIndex(2);  // "simple 2.2"
    d.spaceSel().SetListIndex(1);  // "Adobe (1998)" has it
    EXPECT_EQ(inv.Text(), "2.200000");
    d.gammaSimpleInv_GotFocus();
    SelectAllAndType(inv, "3");
    EXPECT_EQ(inv.Text(), "3");
    EXPECT_EQ(d.gammaSimple().Text(), ".3333333");
    EXPECT_EQ(inv.cursorPosition(), 1);
    EXPECT_EQ(d.spaceSel().ListIndex(), 24);
    EXPECT_EQ(d.gammaSel().ListIndex(), 10);
    SelectAllAndType(inv, "9");
    Type(inv, "5", 1);
    EXPECT_EQ(inv.Text(), "10.00000");
    EXPECT_EQ(d.gammaSimple().Text(), ".1000000");
    EXPECT_EQ(inv.cursorPosition(), 2);
    Type(inv, kBack, 3);
    EXPECT_EQ(inv.Text(), "10.00000");
    EXPECT_EQ(inv.cursorPosition(), 2);
    // Below the limit: kept as typed, held at 1, written as 1 when left.
    SelectAllAndType(inv, "0");
    EXPECT_EQ(inv.Text(), "0");
    EXPECT_EQ(d.gammaSimple().Text(), "1.000000");
    d.gammaSimpleInv_LostFocus();
    EXPECT_EQ(inv.Text(), "1.000000");
}

TEST_F(SpaceEntryDialogTest, AGammaOfExactly0Point1IsKeptAsTyped) {
    SpaceDefine& d = dialog();
    d.gammaSel().SetListIndex(9);  // "sRGB - IEC 61966-2-1"
    framework::TextField& g = d.gammaInfo(1);
    d.TextChangeCancel = true;
    g.SetText(QStringLiteral("0.2"));
    d.TextChangeCancel = false;
    d.gammaInfo_GotFocus(1);
    Type(g, "1", 2, 1);  // over the "2"
    EXPECT_EQ(g.Text(), "0.1");  // at the limit, not below it: no reset, no rewrite
    EXPECT_EQ(d.gammaInfo(0).Text(), "0.055000");
    EXPECT_EQ(d.gammaSel().ListIndex(), 10);
}

TEST_F(SpaceEntryDialogTest, ClipboardKeysReachTheHandler) {
    SpaceDefine& d = dialog();
    framework::TextField& x = d.illuminInfo(0);
    x.SetSelection(2, 3);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&x, &copy);
    EXPECT_EQ(clipboard.text, "345");
    // Cut removes the selection as a backspace would.
    x.SetSelection(2, 3);
    QKeyEvent cut(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
    QApplication::sendEvent(&x, &cut);
    EXPECT_EQ(x.Text(), "0.67");
    // Paste over the whole text goes through the field's checks.
    clipboard.text = QStringLiteral("2");
    x.selectAll();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&x, &paste);
    EXPECT_EQ(x.Text(), "1.00000");
    EXPECT_EQ(d.illuminInfo(1).Text(), "0.00000");
    // Tab rewrites the text in the field's mask and lets the focus move.
    x.SetText(QStringLiteral("0.5"));
    EXPECT_FALSE(d.illuminInfo_KeyDown(0, QString(QChar(9))));
    EXPECT_EQ(x.Text(), "0.50000");
}

TEST_F(SpaceEntryDialogTest, MoreWritesAComputedWhiteIntoTheDialog) {
    SpaceDefine& d = dialog();
    d.spaceSel().SetListIndex(22);
    modal.steps.push_back([](framework::WindowCore& w) {
        auto& c = static_cast<CustomIlluminant&>(w);
        c.illuminSel().SetListIndex(CustomIlluminant::kDSeries);
        c.Kelvin().SetText(QStringLiteral("5003"));
        c.OK().Push();
    });
    d.PushButton1().Push();
    EXPECT_EQ(d.illuminDesc(0).Text(), "D50");
    EXPECT_TRUE(d.illuminDesc(1).Text().startsWith("D series, "));
    EXPECT_EQ(d.illuminSel().Text(), "Other...");
    // The space is the user's own now: its name is there to be typed.
    EXPECT_EQ(d.spaceSel().ListIndex(), 24);
    EXPECT_EQ(d.spaceName().Text(), "CustomRGB");
    EXPECT_FALSE(d.spaceName().ReadOnly());
    const double x = text::CDbl(d.illuminInfo(0).Text()), y = text::CDbl(d.illuminInfo(1).Text());
    EXPECT_TRUE(d.illuminInfo(0).Text().startsWith("0."));  // rewritten with its leading zero
    EXPECT_NEAR(x, 0.3457, 5e-4);
    EXPECT_NEAR(text::CDbl(d.illuminInfo(2).Text()), 1 - x - y, 1e-5);
    // A typed x makes the white the user's own.
    d.illuminInfo_GotFocus(0);
    Type(d.illuminInfo(0), "9", 6);
    EXPECT_EQ(d.illuminDesc(0).Text(), "Custom");
    EXPECT_EQ(d.illuminDesc(1).Text(), "Custom Illuminant defined by the user");
    // Once the dialog is gone the custom illuminant dialog has nothing to write to.
    d.Close();
    QApplication::processEvents();
    EXPECT_THROW(SpaceDefineLink::get(), framework::NilObjectError);
}

TEST_F(SpaceEntryDialogTest, WhiteNameIsCleanedOnLeaving) {
    SpaceDefine& d = dialog();
    d.illuminSel().SetListIndex(7);
    d.illuminDesc_GotFocus(0);
    EXPECT_TRUE(d.Message().Text().startsWith("Use only ASCII letters (A-Z, a-z) and numbers"));
    d.illuminDesc(0).SetText(QStringLiteral("D 5.0"));
    d.illuminDesc_LostFocus(0);
    EXPECT_EQ(d.illuminDesc(0).Text(), "D50");
    d.illuminDesc(0).SetText(QStringLiteral("\u00e9 "));
    d.illuminDesc_LostFocus(0);
    EXPECT_EQ(d.illuminDesc(0).Text(), "Custom");
    EXPECT_EQ(d.Message().Text(), "");
}

}  // namespace
}  // namespace custom_space_test
