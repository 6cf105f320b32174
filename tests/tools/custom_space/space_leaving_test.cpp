// The custom RGB space dialog's number fields as the user leaves them: the
// focus moved by Tab and by a click, keys sent to the field that has it.
// A primary's coordinate out of its range stays refused in its field alone;
// x, y and z can be negative, so a new x may be typed before its y;
// primaries on one line wait for OK; the limits of the white point and the tone curves apply in
// the field left, and the focus goes where the user moved it.

#include "space_define_fixture.h"

#include "colour/text_format.h"
#include "tests/support/clicks.h"
#include "tools/custom_space/space_entry.h"

#include <QApplication>

namespace custom_space_test {
namespace {

using test_support::Click;
using test_support::KeyToFocus;
using test_support::ShowWithFocus;
using test_support::TypeToFocus;

class SpaceLeavingTest : public SpaceDefineTest {
protected:
    SpaceDefine& shown() {
        SpaceDefine& d = dialog();
        ShowWithFocus(d, d.spaceName());
        return d;
    }
    // Into `f` as the user goes there: a click, the whole text selected, the keys.
    void typeInto(SpaceDefine& d, framework::TextField& f, const QString& text) {
        Click(f);
        KeyToFocus(d, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
        ASSERT_EQ(f.selectedText(), f.Text());
        TypeToFocus(d, text);
    }
    enum class Leave { Tab, Click };
    void leave(SpaceDefine& d, Leave how, framework::TextField& clicked) {
        if (how == Leave::Tab)
            KeyToFocus(d, Qt::Key_Tab);
        else
            Click(clicked);
        QApplication::processEvents();
    }
    QStringList fields(SpaceDefine& d) {
        QStringList t;
        for (int i = 0; i < 9; ++i)
            t << d.primaryInfo(i).Text();
        for (int i = 0; i < 3; ++i)
            t << d.illuminInfo(i).Text();
        return t;
    }
};

// Each coordinate alone, from "Adobe (1998)" (R 0.64, 0.33; G 0.21, 0.71;
// B 0.15, 0.06): one outside -1..1 is refused where it was typed, one whose
// pair sums above 1 (a negative z) is taken, a negative one of an imaginary
// primary is taken.
TEST_F(SpaceLeavingTest, APrimaryCoordinateOutOfRangeStaysRefusedInItsFieldAlone) {
    const struct {
        int field;
        const char* typed;
        const char* kept;  // the field's text once left, and its primary's z; nullptr: refused
        const char* z;
    } cases[] = {
        {3, "255", nullptr, nullptr},      {4, "1.5", nullptr, nullptr},        {6, "-1.5", nullptr, nullptr},
        {3, "0.5", "0.5000", "-0.2100"},   {0, "1", "1.0000", "-0.3300"},       {3, "0.29", "0.2900", "0.0000"},
        {7, "-0.077", "-0.0770", "0.9270"},
    };
    for (const Leave how : {Leave::Tab, Leave::Click}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (how == Leave::Tab ? ", Tab" : ", click"));
            SpaceDefine& d = shown();
            d.primariesSel().SetListIndex(1);
            framework::TextField& f = d.primaryInfo(c.field);
            const QStringList before = fields(d);
            prompt.shown.clear();
            typeInto(d, f, QString::fromLatin1(c.typed));
            ASSERT_EQ(f.Text(), QString::fromLatin1(c.typed));
            leave(d, how, d.illuminInfo(0));
            if (!c.kept) {
                EXPECT_EQ(prompt.texts(), QStringList({tools::custom_space::kPrimaryRefusedMessage}));
                EXPECT_EQ(fields(d), before) << "the field back to its last good value, its z with it, no other "
                                                "field changed";
                EXPECT_EQ(QApplication::focusWidget(), &f);
                EXPECT_EQ(f.selectedText(), f.Text());
            } else {
                EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join("|").toStdString();
                EXPECT_EQ(f.Text(), c.kept);
                EXPECT_EQ(d.primaryInfo(c.field / 3 * 3 + 2).Text(), c.z);
                EXPECT_NE(QApplication::focusWidget(), &f);
            }
            framework::InstanceTable::DestroyAll();
            QApplication::processEvents();
        }
    }
}

// OK after a refusal has nothing of it to refuse: the space is applied as
// the fields show it.
TEST_F(SpaceLeavingTest, OkAfterARefusalAppliesTheFieldsAsShown) {
    SpaceDefine& d = shown();
    d.primariesSel().SetListIndex(1);
    typeInto(d, d.primaryInfo(3), QStringLiteral("-1.5"));
    leave(d, Leave::Click, d.primaryInfo(6));
    ASSERT_EQ(prompt.texts().size(), 1);
    ASSERT_EQ(QApplication::focusWidget(), &d.primaryInfo(3));
    EXPECT_EQ(d.primaryInfo(3).selectedText(), d.primaryInfo(3).Text()) << "back with its text selected";
    KeyToFocus(d, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(prompt.texts().size(), 1) << prompt.texts().join("|").toStdString();
    EXPECT_TRUE(d.Closed());
    EXPECT_FLOAT_EQ(GV::primaries(24, 1, 0), 0.21f);
}

// x, y and z can be negative, as the hint in the message area says, and
// OK keeps to it: Adobe's red (0.64, 0.33) with a new x of 0.7347 and the old
// y sums above 1, a z of -0.0647, and is applied as a real space's red
// beyond the spectral locus is.
TEST_F(SpaceLeavingTest, APrimaryWithANegativeZIsApplied) {
    SpaceDefine& d = shown();
    d.primariesSel().SetListIndex(1);
    typeInto(d, d.primaryInfo(0), QStringLiteral("0.7347"));
    EXPECT_TRUE(d.Message().Text().contains(QStringLiteral("x, y and z can be neg."))) << d.Message().Text().toStdString();
    KeyToFocus(d, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join("|").toStdString();
    EXPECT_EQ(d.primaryInfo(1).Text(), "0.3300");
    EXPECT_EQ(d.primaryInfo(2).Text(), "-0.0647");
    EXPECT_EQ(QApplication::focusWidget(), &d.primaryInfo(1));

    KeyToFocus(d, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join("|").toStdString();
    EXPECT_TRUE(d.Closed());
    EXPECT_NEAR(GV::Custom_primaries(0, 0), 0.7347, 1e-9);
    EXPECT_NEAR(GV::Custom_primaries(0, 1), 0.33, 1e-9);
    EXPECT_NEAR(GV::Custom_primaries(0, 2), -0.0647, 1e-9);
}

// Primaries on one line span no space: OK says so, applies nothing, and the
// focus comes back to the red x box with its text selected, for a new value
// (the green typed halfway between Adobe's red and blue; then all three on
// one vertical line, where the triangle test alone knew of no reason).
TEST_F(SpaceLeavingTest, PrimariesOnOneLineAreRefusedWithTheFocusOnAPrimary) {
    SpaceDefine& d = shown();
    d.primariesSel().SetListIndex(1);
    const QString code = GV::Custom_SpaceCode;
    const QStringList lines[] = {{"0.3950", "0.1950"}, {"0.1500", "0.7100"}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        prompt.shown.clear();
        if (k == 1) {
            typeInto(d, d.primaryInfo(0), QStringLiteral("0.15"));
            KeyToFocus(d, Qt::Key_Tab);
        }
        typeInto(d, d.primaryInfo(3), lines[k][0]);
        KeyToFocus(d, Qt::Key_Tab);
        TypeToFocus(d, lines[k][1]);
        KeyToFocus(d, Qt::Key_Return, QStringLiteral("\r"));
        QApplication::processEvents();
        EXPECT_EQ(prompt.texts(), QStringList({tools::custom_space::kPrimariesOnOneLineMessage}));
        EXPECT_FALSE(d.Closed());
        EXPECT_EQ(GV::Custom_SpaceCode, code) << "nothing applied";
        EXPECT_EQ(QApplication::focusWidget(), &d.primaryInfo(0));
        EXPECT_EQ(d.primaryInfo(0).selectedText(), d.primaryInfo(0).Text());
    }
}

// The white point, the detailed tone curve and the inverse gamma are held
// within their limits as their field is left, that field alone, and the
// focus goes where the user moved it: no message, no box kept.
TEST_F(SpaceLeavingTest, LimitsApplyInTheFieldLeftAndTheFocusMovesOn) {
    struct Case {
        const char* name;
        int gammaRow;  // the tone curve chosen first (-1: as stored)
        std::function<framework::TextField&(SpaceDefine&)> field;
        const char* typed;
        double kept;
    };
    const Case cases[] = {
        {"white x", -1, [](SpaceDefine& d) -> framework::TextField& { return d.illuminInfo(0); }, "2", 1},
        {"offset", 5, [](SpaceDefine& d) -> framework::TextField& { return d.gammaInfo(0); }, "5", 1},
        {"inverse gamma", 1, [](SpaceDefine& d) -> framework::TextField& { return d.gammaSimpleInv(); }, "0.8", 1},
    };
    for (const Leave how : {Leave::Tab, Leave::Click}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (how == Leave::Tab ? ", Tab" : ", click"));
            SpaceDefine& d = shown();
            if (c.gammaRow >= 0)
                d.gammaSel().SetListIndex(c.gammaRow);
            framework::TextField& f = c.field(d);
            ASSERT_FALSE(f.ReadOnly());
            const QStringList primaries = fields(d).mid(0, 9);
            typeInto(d, f, QString::fromLatin1(c.typed));
            // The click goes to a primary's field, which takes the focus.
            leave(d, how, d.primaryInfo(6));
            EXPECT_EQ(text::CDbl(f.Text()), c.kept) << f.Text().toStdString();
            EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join("|").toStdString();
            EXPECT_NE(QApplication::focusWidget(), &f) << "the focus moved on";
            EXPECT_EQ(fields(d).mid(0, 9), primaries);
            framework::InstanceTable::DestroyAll();
            QApplication::processEvents();
        }
    }
}

// R's y: while it has the focus the message area gives its four lines, the
// last of them the rule that makes a typed 0 the 0.0001 it shows; the other
// coordinates give the first three.
TEST_F(SpaceLeavingTest, TheRedYBoxSaysThatAZeroBecomesOneTenThousandth) {
    const QString three = QStringLiteral("x + y + z = 1\r\nTypical values: 0 to 1\r\nx, y and z can be neg.");
    const QString four = three + QStringLiteral("\r\nR: y=0 changed to y=0.0001");
    SpaceDefine& d = shown();
    framework::TextField& ry = d.primaryInfo(1);
    Click(d.primaryInfo(0));
    EXPECT_EQ(d.Message().Text(), three);
    KeyToFocus(d, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &ry);
    EXPECT_EQ(ry.Text(), "0.3300");
    EXPECT_EQ(d.Message().Text(), four);
    leave(d, Leave::Tab, ry);
    EXPECT_EQ(d.Message().Text(), three) << "G x";

    typeInto(d, ry, QStringLiteral("0"));
    EXPECT_EQ(ry.Text(), "0") << "a number on its way: \"0.05\" may follow";
    EXPECT_EQ(d.Message().Text(), four);
    leave(d, Leave::Tab, ry);
    EXPECT_EQ(ry.Text(), "0.0001");
}

// Home and End move the caret in the white's x and y (Shift selects), so the
// next key lands where the typist put the caret: a 9 typed after Home stands
// in front, not behind, and makes a number above 1, which the box holds to 1.
TEST_F(SpaceLeavingTest, HomeAndEndMoveTheCaretInTheWhitesBoxes) {
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        SpaceDefine& d = shown();
        framework::TextField& f = d.illuminInfo(i);
        typeInto(d, f, QStringLiteral("0.3"));
        const QString t = f.Text();
        ASSERT_DOUBLE_EQ(text::CDbl(t), 0.3);
        KeyToFocus(d, Qt::Key_Home);
        EXPECT_EQ(f.cursorPosition(), 0);
        KeyToFocus(d, Qt::Key_End);
        EXPECT_EQ(f.cursorPosition(), t.size());
        KeyToFocus(d, Qt::Key_Home, QString(), Qt::ShiftModifier);
        EXPECT_EQ(f.selectedText(), t);
        KeyToFocus(d, Qt::Key_End);
        KeyToFocus(d, Qt::Key_Home);
        TypeToFocus(d, QStringLiteral("9"));
        EXPECT_EQ(f.Text(), QStringLiteral("1.00000")) << f.Text().toStdString();
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace custom_space_test
