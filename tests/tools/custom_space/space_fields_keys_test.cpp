// The custom RGB space dialog's number fields as the user edits them: keys
// sent to the focused field with the text the desktop sends (Backspace
// "\b", Delete "\x7f"), Home moving the caret, Tab leaving the field and a
// paste, and what the fields hold afterwards.

#include "space_define_fixture.h"

#include "platform/desktop.h"
#include "tests/support/clicks.h"
#include "tests/support/redo_keys.h"
#include "tests/support/typing_pace.h"
#include "tools/custom_space/space_domain.h"
#include "tools/custom_space/space_entry.h"

#include <QApplication>

namespace custom_space_test {
namespace {

class FieldKeys : public SpaceDefineTest {
protected:
    // The dialog shown with the focus in `box`, the caret at its end.
    framework::TextField& focus(framework::TextField& box) {
        test_support::ShowWithFocus(*dialog().Self(), box);
        box.end(false);
        return box;
    }
    void key(int code, const QString& text = QString()) { test_support::KeyToFocus(*dialog().Self(), code, text); }
    void type(const QString& text) { test_support::TypeToFocus(*dialog().Self(), text); }
    void tab() {
        key(Qt::Key_Tab, QStringLiteral("\t"));
        QApplication::processEvents();
    }
    void paste(const QString& text) {
        clipboard_.text = text;
        test_support::ChordToFocus(*dialog().Self(), Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    }
    static double num(const framework::TextField& f) { return f.Text().toDouble(); }
    // A number field of the dialog as a table of cases names it.
    struct Field {
        const char* name;
        int gammaRow;  // the curve's menu row it is edited in; -1: the menu is left alone
        framework::TextField& (SpaceDefine::*member)(int) const;
        framework::TextField& (SpaceDefine::*single)() const;
        int index;
    };
    framework::TextField& fieldOf(const Field& f) {
        SpaceDefine& d = dialog();
        if (f.gammaRow >= 0)
            d.gammaSel().SetListIndex(f.gammaRow);  // "NTSC / PAL", "simple 2.2"
        return f.single ? (d.*f.single)() : (d.*f.member)(f.index);
    }

    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard_;
};

// The white's x or y: a digit typed before the leading "0" makes a number
// above 1, which the field holds to 1 at once (the other coordinate and z
// then 0); the field's z is 1 - x - y after every key and after Tab.
TEST_F(FieldKeys, AWhiteAboveOneTypedBeforeItsZeroIsHeldToOne) {
    SpaceDefine& d = dialog();
    for (const int i : {0, 1}) {
        SCOPED_TRACE(i);
        d.illuminSel().SetListIndex(7);  // "Other..."
        framework::TextField& f = focus(d.illuminInfo(i));
        // Typed anew: select all, then the digits key by key.
        f.selectAll();
        type(i == 0 ? QStringLiteral("0.34567") : QStringLiteral("0.35850"));
        const int beeps = prompt.beeps();
        key(Qt::Key_Home);
        EXPECT_EQ(f.cursorPosition(), 0);
        type(QStringLiteral("9"));
        EXPECT_EQ(prompt.beeps(), beeps + 1) << "held to 1: the edit is refused as typed, one beep";
        EXPECT_EQ(f.Text(), "1.00000");
        EXPECT_EQ(d.illuminInfo(1 - i).Text(), "0.00000");
        EXPECT_EQ(d.illuminInfo(2).Text(), "0.00000");
        tab();
        EXPECT_EQ(f.Text(), "1.00000");
        EXPECT_NEAR(num(d.illuminInfo(2)), 1 - num(d.illuminInfo(0)) - num(d.illuminInfo(1)), 1e-5);
    }
}

// An edit that the white's range holds (a Delete, a Backspace or a cut of
// the point, a digit before the "0", a paste outside 0..1) keeps the
// dialog's clamping and is answered by one beep, as every refused edit; the
// undo keys go back to the x it replaced and forward again, and z follows
// each.
TEST_F(FieldKeys, AWhiteEditHeldToItsRangeBeepsOnceAndUndoes) {
    SpaceDefine& d = dialog();
    const struct {
        const char* name;
        int caret, selection;  // before the key; a selection starts at caret
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* clipboard;
        const char* held;
    } cases[] = {
        {"Delete of the point", 1, 0, Qt::Key_Delete, Qt::NoModifier, "\x7f", nullptr, "1.00000"},
        {"Backspace over the point", 2, 0, Qt::Key_Backspace, Qt::NoModifier, "\b", nullptr, "1.00000"},
        {"Ctrl+X of the point", 1, 1, Qt::Key_X, Qt::ControlModifier, "\x18", nullptr, "1.00000"},
        {"Home then 9", 0, 0, Qt::Key_9, Qt::NoModifier, "9", nullptr, "1.00000"},
        {"paste of 1.5", 0, 7, Qt::Key_V, Qt::ControlModifier, "\x16", "1.5", "1.00000"},
        {"paste of -5", 0, 7, Qt::Key_V, Qt::ControlModifier, "\x16", "-5", "0.00000"},
    };
    for (const auto& c : cases)
        for (const auto& redo : test_support::kRedoKeys) {
            SCOPED_TRACE(std::string(c.name) + ", " + redo.name);
            d.illuminSel().SetListIndex(3);  // D65
            framework::TextField& x = focus(d.illuminInfo(0));
            ASSERT_EQ(x.Text(), "0.31270");
            x.setSelection(c.caret, c.selection);
            if (c.selection == 0)
                x.setCursorPosition(c.caret);
            if (c.clipboard)
                clipboard_.text = QString::fromLatin1(c.clipboard);
            const int beeps = prompt.beeps();
            test_support::ChordToFocus(*d.Self(), c.key, c.modifiers, QString::fromLatin1(c.text));
            EXPECT_EQ(x.Text(), c.held) << "the clamping is kept";
            EXPECT_EQ(prompt.beeps(), beeps + 1) << "one beep";
            EXPECT_NEAR(num(d.illuminInfo(2)), 1 - num(x) - num(d.illuminInfo(1)), 1e-5);

            test_support::ChordToFocus(*d.Self(), Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
            EXPECT_EQ(x.Text(), "0.31270") << "Ctrl+Z gives the x back";
            EXPECT_NEAR(num(d.illuminInfo(2)), 1 - num(x) - num(d.illuminInfo(1)), 1e-5);
            test_support::ChordToFocus(*d.Self(), redo.key, redo.modifiers, QString(QChar(25)));
            EXPECT_EQ(x.Text(), c.held) << "the redo key takes the edit again";
            EXPECT_EQ(prompt.beeps(), beeps + 1) << "undo and redo write texts the field held: no beep";
            tab();
        }
}

// A white's x typed over with "12.5": held to 1 at its "2", the y and z then
// 0. Ctrl+Z gives back the x, the y and the z
// the user had, Ctrl+Y the held ones; undo and redo beep at nothing.
TEST_F(FieldKeys, AnUndoOfAHeldWhiteGivesBackBothCoordinates) {
    SpaceDefine& d = dialog();
    for (const auto& redo : test_support::kRedoKeys) {
        SCOPED_TRACE(redo.name);
        d.illuminSel().SetListIndex(3);  // D65
        framework::TextField& x = focus(d.illuminInfo(0));
        const QStringList before{x.Text(), d.illuminInfo(1).Text(), d.illuminInfo(2).Text()};
        ASSERT_EQ(before.mid(0, 2), QStringList({"0.31270", "0.32900"}));
        x.selectAll();
        const int beeps = prompt.beeps();
        type(QStringLiteral("12.5"));
        EXPECT_EQ(x.Text(), "1.00000");
        EXPECT_EQ(d.illuminInfo(1).Text(), "0.00000");
        const int held = prompt.beeps();
        EXPECT_EQ(held, beeps + 1) << "one typing held to 1: one beep, whatever its keys after the hold";
        test_support::ChordToFocus(*d.Self(), Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
        EXPECT_EQ(QStringList({x.Text(), d.illuminInfo(1).Text(), d.illuminInfo(2).Text()}), before);
        test_support::ChordToFocus(*d.Self(), redo.key, redo.modifiers, QString(QChar(25)));
        EXPECT_EQ(x.Text(), "1.00000");
        EXPECT_EQ(d.illuminInfo(1).Text(), "0.00000");
        EXPECT_EQ(prompt.beeps(), held);
        tab();
    }
}

// What the dialog's typed entry shows: every number field, the white's name
// and description, the simple gamma, the space's name and the four menus'
// choices.
QStringList shownEntry(const SpaceDefine& d) {
    QStringList shown;
    for (int i = 0; i <= 2; ++i)
        shown << d.illuminInfo(i).Text();
    for (int i = 0; i <= 8; ++i)
        shown << d.primaryInfo(i).Text();
    for (int i = 0; i <= 3; ++i)
        shown << d.gammaInfo(i).Text();
    shown << d.gammaSimpleInv().Text() << d.gammaSimple().Text() << d.illuminDesc(0).Text()
          << d.illuminDesc(1).Text() << d.spaceName().Text() << d.spaceSel().Text() << d.illuminSel().Text()
          << d.primariesSel().Text() << d.gammaSel().Text();
    return shown;
}

// The white's x typed over and then taken past 1 by a 9 typed in front,
// which holds it to 1 (its y then 0) with one beep: Ctrl+Z gives back what
// the dialog showed before the 9, at every pace of the keys, each redo key
// exactly what Ctrl+Z took, and a second Ctrl+Z the stored space's D50
// white, the white's menu and every name following it back.
TEST_F(FieldKeys, AnUndoAfterAHeldKeyGivesBackTheWhiteAndWhatFollowsIt) {
    for (const auto& pace : test_support::kTypingPaces)
        for (const auto& redo : test_support::kRedoKeys) {
            SCOPED_TRACE(std::string(pace.name) + ", " + redo.name);
            SpaceDefine& d = dialog();
            framework::TextField& x = focus(d.illuminInfo(0));
            const QStringList opened = shownEntry(d);
            ASSERT_EQ(x.Text(), "0.34567");
            ASSERT_EQ(d.illuminInfo(1).Text(), "0.35850");
            const QString whiteRow = d.illuminSel().Text();
            ASSERT_NE(whiteRow, "Other...");
            const auto pause = [&] { test_support::PauseBetweenKeys(*d.Self(), pace.ms); };
            const auto chord = [&](int code, Qt::KeyboardModifiers modifiers, QChar typed) {
                test_support::ChordToFocus(*d.Self(), code, modifiers, QString(typed));
                pause();
            };
            x.selectAll();
            test_support::TypeAtPace(*d.Self(), QStringLiteral("0.4"), pace);
            const QStringList typed = shownEntry(d);
            EXPECT_EQ(d.illuminSel().Text(), "Other...") << "a white of the user's";
            const int beeps = prompt.beeps();
            key(Qt::Key_Home);
            pause();
            test_support::TypeAtPace(*d.Self(), QStringLiteral("9"), pace);
            const QStringList held = shownEntry(d);
            EXPECT_EQ(x.Text(), "1.00000");
            EXPECT_EQ(d.illuminInfo(1).Text(), "0.00000");
            EXPECT_EQ(prompt.beeps(), beeps + 1);

            chord(Qt::Key_Z, Qt::ControlModifier, QChar(26));
            EXPECT_EQ(shownEntry(d), typed) << "Ctrl+Z: the dialog as it was before the held key";
            chord(redo.key, redo.modifiers, QChar(25));
            EXPECT_EQ(shownEntry(d), held) << "the redo key: what Ctrl+Z took";
            chord(Qt::Key_Z, Qt::ControlModifier, QChar(26));
            chord(Qt::Key_Z, Qt::ControlModifier, QChar(26));
            EXPECT_EQ(shownEntry(d), opened) << "a second Ctrl+Z: the stored white, its menu row with it";
            EXPECT_EQ(d.illuminSel().Text(), whiteRow);
            EXPECT_EQ(prompt.beeps(), beeps + 1) << "undo and redo beep at nothing";
            framework::InstanceTable::DestroyAll();
            QApplication::processEvents();
        }
}

// An edit of any number field undone gives every field its own text back,
// and the redo each field the text the edit left: a digit typed among the
// decimals of each coordinate, of each part of the curve and of the
// inverse gamma, where the edit changes other fields too (z, the slope).
TEST_F(FieldKeys, AnUndoGivesEveryFieldItsOwnText) {
    const struct {
        Field field;
        int caret;
        const char* digit;
    } cases[] = {
        {{"white y", -1, &SpaceDefine::illuminInfo, nullptr, 1}, 3, "1"},
        {{"red x", -1, &SpaceDefine::primaryInfo, nullptr, 0}, 3, "1"},
        {{"red y", -1, &SpaceDefine::primaryInfo, nullptr, 1}, 3, "2"},
        {{"green x", -1, &SpaceDefine::primaryInfo, nullptr, 3}, 3, "1"},
        {{"green y", -1, &SpaceDefine::primaryInfo, nullptr, 4}, 3, "2"},
        {{"blue x", -1, &SpaceDefine::primaryInfo, nullptr, 6}, 3, "2"},
        {{"blue y", -1, &SpaceDefine::primaryInfo, nullptr, 7}, 3, "1"},
        {{"offset", 5, &SpaceDefine::gammaInfo, nullptr, 0}, 3, "2"},
        {{"gamma", 5, &SpaceDefine::gammaInfo, nullptr, 1}, 3, "1"},
        {{"transition", 5, &SpaceDefine::gammaInfo, nullptr, 2}, 4, "1"},
        {{"slope", 5, &SpaceDefine::gammaInfo, nullptr, 3}, 2, "1"},
        {{"inverse gamma", 2, nullptr, &SpaceDefine::gammaSimpleInv, 0}, 3, "1"},
    };
    for (const auto& c : cases)
        for (const auto& redo : test_support::kRedoKeys) {
            SCOPED_TRACE(std::string(c.field.name) + ", " + redo.name);
            SpaceDefine& d = dialog();
            framework::TextField& f = fieldOf(c.field);
            focus(f).setCursorPosition(c.caret);
            const QStringList before = shownEntry(d);
            type(QString::fromLatin1(c.digit));
            const QStringList after = shownEntry(d);
            ASSERT_NE(after, before) << f.Text().toStdString();
            test_support::ChordToFocus(*d.Self(), Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
            EXPECT_EQ(shownEntry(d), before);
            test_support::ChordToFocus(*d.Self(), redo.key, redo.modifiers, QString(QChar(25)));
            EXPECT_EQ(shownEntry(d), after);
            framework::InstanceTable::DestroyAll();
            QApplication::processEvents();
        }
}

// Cancel after edits in the white's x: one Escape closes the dialog, from
// the field, and nothing typed is applied (the opener hears Cancel).
TEST_F(FieldKeys, OneEscapeAfterEditsInTheWhiteClosesTheDialogUnapplied) {
    const QString code = GV::Custom_SpaceCode;
    const double x = GV::illuminant(7, 0);
    bool closedByOneEscape = false;
    modal.steps.push_back([&](framework::WindowCore& w) {
        auto& d = static_cast<SpaceDefine&>(w);
        d.illuminSel().SetListIndex(7);  // "Other..."
        framework::TextField& f = d.illuminInfo(0);
        test_support::ShowWithFocus(*d.Self(), f);
        f.end(false);
        // Fifteen edits: Backspaces, digits, the caret moved among them.
        const int keys[] = {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_4, Qt::Key_2, Qt::Key_Left,
                            Qt::Key_Backspace, Qt::Key_7, Qt::Key_End,  Qt::Key_Backspace, Qt::Key_1,
                            Qt::Key_Home,      Qt::Key_Delete,    Qt::Key_0, Qt::Key_End,  Qt::Key_5};
        for (const int k : keys)
            test_support::KeyToFocus(*d.Self(), k);
        ASSERT_TRUE(d.Self()->isVisible());
        test_support::KeyToFocus(*d.Self(), Qt::Key_Escape);
        closedByOneEscape = !d.Self()->isVisible();
    });
    EXPECT_FALSE(tools::ShowSpaceDefine()) << "Escape is Cancel";
    EXPECT_TRUE(closedByOneEscape);
    EXPECT_EQ(GV::Custom_SpaceCode, code);
    EXPECT_EQ(GV::illuminant(7, 0), x);
    QApplication::processEvents();
}

// A digit typed past a field's last decimal can never make a number the
// field holds: it is refused with one beep and changes nothing, neither the
// text nor the value, z or the menus. The digits typed on after it are the
// same edit, refused with it: one beep for them all.
TEST_F(FieldKeys, ADigitPastTheLastDecimalIsRefusedAndChangesNothing) {
    SpaceDefine& d = dialog();
    const struct {
        Field field;
        const char* typed;  // typed anew over the whole text
        const char* more;   // then typed at the end, key by key
        const char* kept;
    } cases[] = {
        {{"white x", -1, &SpaceDefine::illuminInfo, nullptr, 0}, "0.31279", "9", "0.31279"},
        {{"white x near 1", -1, &SpaceDefine::illuminInfo, nullptr, 0}, "0.99999", "9", "0.99999"},
        {{"white y", -1, &SpaceDefine::illuminInfo, nullptr, 1}, "0.32901", "55", "0.32901"},
        {{"red x", -1, &SpaceDefine::primaryInfo, nullptr, 0}, "0.6499", "999", "0.6499"},
        {{"blue y, negative", -1, &SpaceDefine::primaryInfo, nullptr, 7}, "-0.0770", "1", "-0.0770"},
        {{"gamma", 5, &SpaceDefine::gammaInfo, nullptr, 1}, "0.450000", "9", "0.450000"},
        {{"slope", 5, &SpaceDefine::gammaInfo, nullptr, 3}, "12.500000", "7", "12.500000"},
        {{"inverse gamma", 2, nullptr, &SpaceDefine::gammaSimpleInv, 0}, "2.200000", "9", "2.200000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.name);
        framework::TextField& f = fieldOf(c.field);
        focus(f).selectAll();
        type(QLatin1String(c.typed));
        ASSERT_EQ(f.Text(), QLatin1String(c.kept));
        const int space = d.spaceSel().ListIndex(), white = d.illuminSel().ListIndex(),
                  primaries = d.primariesSel().ListIndex(), gamma = d.gammaSel().ListIndex();
        QStringList all;
        for (int k = 0; k <= 2; ++k)
            all << d.illuminInfo(k).Text();
        for (int k = 0; k <= 8; ++k)
            all << d.primaryInfo(k).Text();
        for (int k = 0; k <= 3; ++k)
            all << d.gammaInfo(k).Text();
        all << d.gammaSimple().Text() << d.gammaSimpleInv().Text();
        const int beeps = prompt.beeps();
        f.end(false);
        type(QLatin1String(c.more));
        EXPECT_EQ(prompt.beeps(), beeps + 1);
        EXPECT_EQ(f.Text(), QLatin1String(c.kept));
        EXPECT_EQ(f.cursorPosition(), f.Text().size());
        QStringList after;
        for (int k = 0; k <= 2; ++k)
            after << d.illuminInfo(k).Text();
        for (int k = 0; k <= 8; ++k)
            after << d.primaryInfo(k).Text();
        for (int k = 0; k <= 3; ++k)
            after << d.gammaInfo(k).Text();
        after << d.gammaSimple().Text() << d.gammaSimpleInv().Text();
        EXPECT_EQ(after, all);
        EXPECT_EQ(d.spaceSel().ListIndex(), space);
        EXPECT_EQ(d.illuminSel().ListIndex(), white);
        EXPECT_EQ(d.primariesSel().ListIndex(), primaries);
        EXPECT_EQ(d.gammaSel().ListIndex(), gamma);
        tab();
        EXPECT_EQ(f.Text(), QLatin1String(c.kept));
    }
}

// A white on a template's row: a digit past its last decimal leaves the
// white point's menu on the template's row, as no value changed. A paste
// with more decimals than the field's is taken within the field's length
// and mask, as its limits hold it, and beeps once: it was cut.
TEST_F(FieldKeys, ARefusedDigitLeavesTheTemplateChosenAndAPasteIsHeldToTheMask) {
    SpaceDefine& d = dialog();
    d.illuminSel().SetListIndex(3);  // D65
    framework::TextField& x = focus(d.illuminInfo(0));
    ASSERT_EQ(x.Text(), "0.31270");
    const int space = d.spaceSel().ListIndex();
    int beeps = prompt.beeps();
    type(QStringLiteral("9"));
    EXPECT_EQ(prompt.beeps(), beeps + 1);
    EXPECT_EQ(x.Text(), "0.31270");
    EXPECT_EQ(d.illuminSel().ListIndex(), 3);
    EXPECT_EQ(d.spaceSel().ListIndex(), space);
    x.selectAll();
    beeps = prompt.beeps();
    paste(QStringLiteral("0.312795"));
    EXPECT_EQ(prompt.beeps(), beeps + 1) << "cut to the field's length: one beep";
    EXPECT_EQ(x.Text().size(), 7);
    EXPECT_TRUE(x.Text().startsWith(QLatin1String("0.3127"))) << x.Text().toStdString();
    EXPECT_NEAR(num(d.illuminInfo(2)), 1 - num(x) - num(d.illuminInfo(1)), 1e-5);
    EXPECT_EQ(d.illuminSel().Text(), "Other...");
}

// A paste longer than its field takes is cut back to the field's decimals,
// wherever it lands and wherever the caret ends: an edit not taken as
// pasted, answered by one beep, also where it is held to the range as well.
// A paste that leaves the text exactly as long as the field takes is taken
// as pasted, without a beep.
TEST_F(FieldKeys, APasteBeepsOnlyWhereItIsCutToItsField) {
    const struct {
        Field field;
        const char* start;
        int caret, selection;  // where the paste goes
        const char* pasted;
        const char* kept;
        int beeps;
    } cases[] = {
        {{"white x, among the decimals", -1, &SpaceDefine::illuminInfo, nullptr, 0}, "0.31270", 2, 0, "5", "0.53127", 1},
        {{"white x, over it all", -1, &SpaceDefine::illuminInfo, nullptr, 0}, "0.31270", 0, 7, "0.3127912", "0.31279", 1},
        {{"white x, cut and held", -1, &SpaceDefine::illuminInfo, nullptr, 0}, "0.31270", 0, 7, "1.2345678", "1.00000", 1},
        {{"green x", -1, &SpaceDefine::primaryInfo, nullptr, 3}, "0.3000", 2, 0, "12", "0.1230", 1},
        {{"gamma", 5, &SpaceDefine::gammaInfo, nullptr, 1}, "0.450000", 2, 0, "3", "0.345000", 1},
        {{"inverse gamma", 2, nullptr, &SpaceDefine::gammaSimpleInv, 0}, "2.200000", 2, 0, "5", "2.520000", 1},
        // As long as the field takes: over it all, and over its last decimal.
        {{"white x, as long, over it all", -1, &SpaceDefine::illuminInfo, nullptr, 0}, "0.31270", 0, 7, "0.12345",
         "0.12345", 0},
        {{"white y, as long, its last decimal", -1, &SpaceDefine::illuminInfo, nullptr, 1}, "0.32900", 6, 1, "5",
         "0.32905", 0},
        {{"green x, as long", -1, &SpaceDefine::primaryInfo, nullptr, 3}, "0.3000", 0, 6, "0.1234", "0.1234", 0},
        {{"blue y, as long, negative", -1, &SpaceDefine::primaryInfo, nullptr, 7}, "0.0600", 0, 6, "-0.0123",
         "-0.0123", 0},
        {{"gamma, as long", 5, &SpaceDefine::gammaInfo, nullptr, 1}, "0.450000", 0, 8, "0.412345", "0.412345", 0},
        {{"inverse gamma, as long", 2, nullptr, &SpaceDefine::gammaSimpleInv, 0}, "2.200000", 0, 8, "2.345678",
         "2.345678", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.name);
        framework::TextField& f = fieldOf(c.field);
        f.SetText(QLatin1String(c.start));
        focus(f).setSelection(c.caret, c.selection);
        if (c.selection == 0)
            f.setCursorPosition(c.caret);
        const int beeps = prompt.beeps();
        paste(QString::fromLatin1(c.pasted));
        EXPECT_EQ(f.Text().toStdString(), c.kept);
        EXPECT_EQ(prompt.beeps(), beeps + c.beeps);
        tab();
        EXPECT_EQ(prompt.beeps(), beeps + c.beeps) << "leaving the field is the same edit";
    }
}

// A digit typed among the decimals of a seven-character white pushes its
// last decimal out without a beep: the number stays one the field holds.
TEST_F(FieldKeys, ADigitAmongTheDecimalsPushesTheLastOneOut) {
    SpaceDefine& d = dialog();
    framework::TextField& x = focus(d.illuminInfo(0));
    x.selectAll();
    type(QStringLiteral("0.31270"));
    const int beeps = prompt.beeps();
    x.setCursorPosition(3);
    type(QStringLiteral("5"));
    EXPECT_EQ(prompt.beeps(), beeps);
    EXPECT_EQ(x.Text(), "0.35127");
    EXPECT_NEAR(num(d.illuminInfo(2)), 1 - num(x) - num(d.illuminInfo(1)), 1e-5);
}

// Backspace and Delete as the desktop sends them: with the caret at 1 in
// 0.31270 Backspace removes the "0", which comes back; Delete at 0 alike.
TEST_F(FieldKeys, BackspaceAndDeleteKeepTheWhitesLeadingZero) {
    SpaceDefine& d = dialog();
    framework::TextField& x = focus(d.illuminInfo(0));
    x.selectAll();
    type(QStringLiteral("0.31270"));
    x.setCursorPosition(1);
    key(Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(x.Text(), "0.31270");
    EXPECT_EQ(x.cursorPosition(), 1);
    x.setCursorPosition(0);
    key(Qt::Key_Delete, QStringLiteral("\x7f"));
    EXPECT_EQ(x.Text(), "0.31270");
    EXPECT_EQ(x.cursorPosition(), 1);
}

// A primary's x or y: a digit typed before its leading "0" makes a text
// longer than the field takes; the key is refused with a beep and the text
// stays, so that Tab leaves the number as it was and z = 1 - x - y.
TEST_F(FieldKeys, APrimaryTooLongForItsFieldIsRefused) {
    SpaceDefine& d = dialog();
    for (const int i : {0, 1}) {
        SCOPED_TRACE(i);
        framework::TextField& f = focus(d.primaryInfo(i));
        const QString before = f.Text();
        key(Qt::Key_Home);
        const int beeps = prompt.beeps();
        type(QStringLiteral("9"));
        EXPECT_EQ(prompt.beeps(), beeps + 1);
        EXPECT_EQ(f.Text(), before);
        tab();
        EXPECT_EQ(f.Text(), before);
        EXPECT_NEAR(num(d.primaryInfo(2)), 1 - num(d.primaryInfo(0)) - num(d.primaryInfo(1)), 1e-4);
    }
}

// The tone curve's fields: a digit typed before the first one makes a number
// that each field holds within its range at once; Tab leaves it in its mask.
TEST_F(FieldKeys, ToneCurveFieldsHoldADigitTypedInFrontWithinTheirRange) {
    SpaceDefine& d = dialog();
    const struct {
        int field;  // gammaInfo(0) to (3); 4 the inverse simple gamma
        double low, high;
    } cases[] = {{0, 0, 1}, {1, 0.1, 1}, {2, 0, 1}, {3, 0, 200}, {4, 1, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        d.gammaSel().SetListIndex(c.field == 4 ? 2 : 5);  // "simple 2.2", "NTSC / PAL"
        framework::TextField& f = focus(c.field == 4 ? d.gammaSimpleInv() : d.gammaInfo(c.field));
        key(Qt::Key_Home);
        type(QStringLiteral("9"));
        EXPECT_GE(num(f), c.low);
        EXPECT_LE(num(f), c.high);
        const double held = num(f);
        tab();
        EXPECT_DOUBLE_EQ(num(f), held);
        if (c.field == 4) {
            EXPECT_NEAR(num(d.gammaSimple()), 1 / held, 1e-6);
        }
    }
}

// A paste takes a number only: " 42 " has blanks around it and is refused
// with a beep, the field as it was; "0.7" is taken without one.
TEST_F(FieldKeys, APasteWithBlanksIsRefused) {
    SpaceDefine& d = dialog();
    framework::TextField& rx = focus(d.primaryInfo(0));
    const QString before = rx.Text();
    rx.selectAll();
    int beeps = prompt.beeps();
    paste(QStringLiteral(" 42 "));
    EXPECT_EQ(prompt.beeps(), beeps + 1);
    EXPECT_EQ(rx.Text(), before);
    rx.selectAll();
    beeps = prompt.beeps();
    paste(QStringLiteral("0.7"));
    EXPECT_EQ(prompt.beeps(), beeps);
    tab();
    EXPECT_EQ(rx.Text(), "0.7000");
    EXPECT_NEAR(num(d.primaryInfo(2)), 1 - 0.7 - num(d.primaryInfo(1)), 1e-4);
}

// While the red y is typed its help says "R: y=0 changed to y=0.0001" only
// for a 0 that is or will be changed: not while "-0.077" is on its way, nor
// for "0.05" once it is more than 0.
TEST_F(FieldKeys, TheRedYsNudgeLineShowsOnlyForAZero) {
    SpaceDefine& d = dialog();
    const QString nudge = QStringLiteral("R: y=0 changed to y=0.0001");
    framework::TextField& y = focus(d.primaryInfo(1));
    y.selectAll();
    for (const QChar k : QStringLiteral("-0.077")) {
        type(QString(k));
        EXPECT_FALSE(d.Message().Text().contains(nudge)) << y.Text().toStdString();
        EXPECT_TRUE(d.Message().Text().startsWith(QStringLiteral("x + y + z = 1")));
    }
    y.selectAll();
    type(QStringLiteral("0.0"));
    EXPECT_TRUE(d.Message().Text().endsWith(nudge));
    type(QStringLiteral("5"));
    EXPECT_FALSE(d.Message().Text().contains(nudge));
    y.selectAll();
    type(QStringLiteral("0.0000"));
    EXPECT_EQ(y.Text(), "0.0001");
    EXPECT_TRUE(d.Message().Text().endsWith(nudge));
    tab();
    EXPECT_FALSE(d.Message().Text().contains(nudge)) << "G x's help";
}

// A green y of 0 is no fault of its own; OK refuses only primaries whose
// columns cannot be solved for the white: three on one line, here through
// that y of 0. The red x box takes the focus.
TEST_F(FieldKeys, OkRefusesPrimariesOnOneLineThroughAYOfZero) {
    SpaceDefine& d = dialog();
    focus(d.primaryInfo(0));
    const struct {
        int box;
        const char* text;
    } typed[] = {{0, "0.25"}, {1, "0.5"}, {3, "0.75"}, {4, "0"}, {6, "0.5"}, {7, "0.25"}};
    for (const auto& t : typed) {
        framework::TextField& box = d.primaryInfo(t.box);
        ASSERT_EQ(QApplication::focusWidget(), &box) << t.box;
        box.selectAll();
        type(QLatin1String(t.text));
        tab();
    }
    ASSERT_EQ(d.primaryInfo(4).Text(), "0.0000");
    ASSERT_EQ(d.primaryInfo(8).Text(), "0.2500");
    prompt.shown.clear();
    d.OK().Push();
    EXPECT_EQ(prompt.texts(), QStringList{tools::custom_space::kPrimariesOnOneLineMessage});
    EXPECT_EQ(QApplication::focusWidget(), &d.primaryInfo(0));
    EXPECT_FALSE(d.Closed());
}

// The rule each stored or typed space breaks, first one first.
TEST(SpaceFaults, EachNamesTheValueAndItsRule) {
    using tools::custom_space::Primaries;
    using tools::custom_space::SpaceFault;
    const Primaries adobe{{{0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}}};
    const Primaries redOnFloor{{{0.64, 0.0}, {0.21, 0.71}, {0.15, 0.06}}};
    const Primaries lineThroughFloor{{{0.25, 0.5}, {0.75, 0.0}, {0.5, 0.25}}};
    const Primaries far{{{0.64, 0.33}, {0.21, 1.5}, {0.15, 0.06}}};
    const Primaries ap0{{{0.7347, 0.2653}, {0.0, 1.0}, {0.0001, -0.077}}};
    const struct {
        const Primaries& p;
        double x, y;
        const char* text;
        int box;
    } cases[] = {
        {redOnFloor, 0.3127, 0.329, "", -1},  // a y of 0 breaks no rule
        {lineThroughFloor, 0.3127, 0.329, "The three primaries lie on one line: the space's matrix cannot be inverted.",
         0},
        {far, 0.3127, 0.329, "The green primary's y is 1.5000: a primary's x and y shall each lie between -1 and 1.",
         4},
        {ap0, 0.1, 0.0, "The white point's y shall be above 0.", SpaceFault::kWhiteY},
        {ap0, 1.2, 0.3, "The white point's x and y shall each lie between 0 and 1, with x + y at most 1.",
         SpaceFault::kWhiteX},
        {adobe, 0.9, 0.05, "The Illuminant is located outside the space area!", SpaceFault::kWhiteX},
        {adobe, 0.3127, 0.329, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SpaceFault f = tools::custom_space::FaultOfSpace(c.p, c.x, c.y);
        EXPECT_EQ(f.text, QLatin1String(c.text));
        EXPECT_EQ(f.box, c.box);
    }
    // The primaries stored on their own, as the start-up reads them.
    EXPECT_FALSE(tools::custom_space::FaultOfPrimaries(redOnFloor));
    EXPECT_EQ(tools::custom_space::FaultOfPrimaries(lineThroughFloor).text,
              tools::custom_space::kPrimariesOnOneLineMessage);
    EXPECT_FALSE(tools::custom_space::FaultOfPrimaries(ap0));
}

}  // namespace
}  // namespace custom_space_test
