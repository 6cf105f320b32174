/*
 * Drives the custom illuminant dialog through its controls and checks both what it shows and what
 * it writes back to the custom space. The fixture installs a recording SpaceDefineLink before a
 * dialog is created; the dialog takes its first choice from that link's description text, and OK
 * writes the white point, name and description back through it. Tests choose a mode, paste or type
 * a temperature, and compare the dialog's texts with literals or with whites computed separately
 * by colour::CustomIlluminantData. The recorder outlives single dialogs, so a test that opens
 * several must close or destroy each one and, where it matters, reset the recorder before opening
 * the next.
 */
#include "dialogs/custom_illuminant.h"

#include "app/reference_loaders.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/instance.h"
#include "framework/picture_io.h"
#include "framework/user_prompt.h"
#include "framework/work_area.h"
#include "tests/support/clicks.h"
#include "tests/support/key_text.h"
#include "tests/support/redo_keys.h"
#include "tests/support/tab_walk.h"
#include "tests/support/typing_pace.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

namespace gv = GlobalVariables;

// Test binding of the custom RGB space dialog's side: keeps the fields'
// texts, records every call in order and resets the name and description as
// the real dialog's "Other..." selection does.
class RecordingSpaceDefine : public SpaceDefineLink {
public:
    // The starting indices differ from the 24 and 7 that OK must leave behind, so a hand-over that
    // skipped a menu would show up.
    int spaceIndex = 3;
    int illuminIndex = 1;
    QString desc[2] = {QStringLiteral("Mine"), QString()};
    QString info[3] = {QStringLiteral(".31000"), QStringLiteral(".32000"), QStringLiteral(".37000")};
    int cieRepaints = 0;
    // Only the setters and the repaint add to this list. An empty list therefore means that
    // nothing was written, not that nothing was read.
    QStringList calls;

    int spaceSel_ListIndex() const override { return spaceIndex; }
    // The call is logged even when the index stays the same, so a needless second selection can be
    // seen in the list.
    void spaceSel_SetListIndex(int index) override {
        calls << QStringLiteral("spaceSel %1").arg(index);
        spaceIndex = index;
    }
    // Choosing the current index again is logged but resets nothing. A change to 7 overwrites both
    // descriptions, so a dialog that wrote its name and description before this selection would
    // lose them.
    void illuminSel_SetListIndex(int index) override {
        calls << QStringLiteral("illuminSel %1").arg(index);
        if (index == illuminIndex)
            return;
        illuminIndex = index;
        if (index == 7) {
            desc[0] = QStringLiteral("Custom");
            desc[1] = QStringLiteral("Custom Illuminant defined by the user");
        }
    }
    // The upper bound is the same index that resets the descriptions above, so a caller that
    // selects the last entry gets that reset.
    int illuminIDStr_UBound() const override { return 7; }
    // The index goes straight into a two-element array, so only 0 (the short name) and 1 (the
    // description) may be passed.
    QString illuminDesc_Text(int index) const override { return desc[index]; }
    void illuminDesc_SetText(int index, const QString& text) override {
        calls << QStringLiteral("illuminDesc %1").arg(index);
        desc[index] = text;
    }
    void illuminInfo_SetText(int index, const QString& text) override {
        calls << QStringLiteral("illuminInfo %1").arg(index);
        info[index] = text;
    }
    // The repaint is counted and also logged, so tests can check how often it happens and that it
    // comes after the fields are filled.
    void CIE_Invalidate() override {
        calls << QStringLiteral("CIE");
        ++cieRepaints;
    }
};

// GoogleTest builds a new fixture for each test and runs TearDown before destroying the members.
// Dialogs still alive at the end therefore go while the recorder and its link are still in place.
class CustomIlluminantTest : public ::testing::Test {
protected:
    // The illuminant and space tables are loaded after the reset, so no test depends on what an
    // earlier one left in the globals.
    void SetUp() override {
        gv::resetForTests();
        App::loadIlluminants();
        App::loadSpaces();
    }
    void TearDown() override {
        framework::InstanceTable::DestroyAll();
        gv::resetForTests();
    }

    // The description is stored before the dialog is requested because the dialog reads it while
    // opening. While an instance is open the accessor returns that same one, so a new description
    // takes effect only after the previous dialog has been closed or destroyed.
    CustomIlluminant& Open(const QString& description = QString()) {
        space.desc[1] = description;
        return framework::Instance<CustomIlluminant>();
    }

    // The user replaces the field's whole text, as a paste over a selection.
    static void Paste(CustomIlluminant& w, const QString& text) {
        // The selection makes the insert replace the old number. Without it the new digits would
        // be joined to the 9300 already in the box.
        w.Kelvin().selectAll();
        w.Kelvin().insert(text);
    }
    // Sends one key press per character, with key code 0 so that only the event's text counts.
    // Each character is a separate edit: "99999" in the D series passes through 9, 99, 999 and
    // 9999 and is cut only at the fifth key. The events go straight to the widget, so it needs no
    // focus.
    static void Type(QWidget& target, const QString& keys) {
        for (QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&target, &press);
        }
    }
    // The single spaces between the parts let callers cut out one coordinate with section(' ',
    // ...).
    static QString Xyz(const CustomIlluminant& w) {
        return w.illuminInfo(0).Text() + " " + w.illuminInfo(1).Text() + " " + w.illuminInfo(2).Text();
    }
    // Computes the expected white without the dialog, then formats it as the dialog does: five
    // decimals and no leading zero. The text uses the decimal separator in force at the time of
    // the call.
    static QString DaylightXyz(double T) {
        colour::CustomIlluminantData d;
        d.kelvin2Dseries(T);
        return text::Format(d.White_xyz(0), u"#.00000") + " " + text::Format(d.White_xyz(1), u"#.00000") + " " +
               text::Format(d.White_xyz(2), u"#.00000");
    }

    // Fixes the separator so that literals such as ".37207" match on a machine whose locale writes
    // a comma.
    text::ScopedDecimalSeparator dot{u'.'};
    // Declared before the link that refers to it, so the recorder is built first and destroyed
    // last.
    RecordingSpaceDefine space;
    platform::ScopedSeam<SpaceDefineLink> link{space};
    // Collects messages and beeps instead of showing them, which lets tests demand that an action
    // stays silent.
    framework::ScopedScriptedPrompt prompt;
};

// These are the full texts the message field must show. Their bounds are the same ones the tests
// below expect temperatures to be held to.
const char kDRange[] =
    "D series: minimum correlated temperature: 4000 K; maximum correlated temperature: 25000 K.";
const char kBRange[] = "Black body: minimum temperature: 1000 K; maximum temperature: 99999 K.";

TEST_F(CustomIlluminantTest, FormAndFirstOpening) {
    CustomIlluminant& w = Open(QStringLiteral("Custom Illuminant defined by the user"));
    // A second request must return the open dialog rather than build another.
    EXPECT_EQ(&framework::Instance<CustomIlluminant>(), &w);
    EXPECT_EQ(w.Title(), QStringLiteral("Custom illuminant"));
    EXPECT_EQ(w.Kind(), framework::WindowKind::MovableModal);
    // No window in front: over the middle of the main screen's work area.
    EXPECT_EQ(QRect(w.Left(), w.Top(), w.Width(), w.Height()).center(), framework::WorkAreas().front().center());
    EXPECT_EQ(w.Width(), 500);
    EXPECT_EQ(w.Height(), 230);
    EXPECT_EQ(w.minimumSize(), QSize(327, 230));
    EXPECT_EQ(w.maximumSize(), QSize(500, 230));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);

    // The menu, and a description matching no entry: D series at 9300 K.
    ASSERT_EQ(w.illuminSel().ListCount(), 6);
    const QStringList rows{"B", "F2", "F7", "F11", "D series", "Black body"};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(w.illuminSel().List(r), rows[r]);
    EXPECT_EQ(w.illuminSel().ListIndex(), 4);
    EXPECT_EQ(w.Kelvin().Text(), QStringLiteral("9300"));
    EXPECT_FALSE(w.Kelvin().ReadOnly());
    EXPECT_EQ(w.Kelvin().palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(w.illuminDesc().Text(), QStringLiteral("D series, 9300 K*"));
    EXPECT_EQ(w.Message().Text(), QString::fromLatin1(kDRange));
    EXPECT_EQ(Xyz(w), DaylightXyz(9300));
    EXPECT_EQ(gv::illuminantID, 3);

    // The open handler's grey replaces the design grey.
    EXPECT_EQ(w.illuminDesc().palette().color(QPalette::Base), QColor(225, 225, 225));
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(w.illuminInfo(j).palette().color(QPalette::Base), QColor(225, 225, 225));
        EXPECT_TRUE(w.illuminInfo(j).ReadOnly());
    }
    EXPECT_EQ(w.Kelvin().LimitText(), 6);
    EXPECT_TRUE(w.OK().IsDefault());
    EXPECT_FALSE(w.Cancel().IsDefault());
    EXPECT_FALSE(w.Cancel().IsCancel());
    EXPECT_EQ(w.Ipatches().focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w.Ipatches().Left(), 332);
    EXPECT_EQ(w.Ipatches().Width(), 140);
    EXPECT_EQ(w.illuminInfo(2).Left(), 198);
    const QStringList captions{"Temperature:", "kelvin", "x", "y", "z", "Message:", "Custom illuminant simulation",
                               "vs D65 (D65 in center)"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.StaticText1(i).Text(), captions[i]);
    // The label is checked by its middle, so the expected number does not depend on how wide the
    // caption is.
    EXPECT_EQ(w.StaticText1(2).Left() + w.StaticText1(2).Width() / 2, 104);

    // Tab reads the window as it stands, round, the read-only description and
    // chromaticities (results, which Tab selects for copying) among them.
    const std::vector<QWidget*> order{&w.illuminSel(), &w.Kelvin(), &w.Cancel(), &w.OK(), &w.illuminSel()};
    const std::vector<QWidget*> stops = test_support::WalkTab(*w.Self(), &w.illuminSel());
    std::vector<QWidget*> inputs;
    for (QWidget* s : stops)
        if (std::find(order.begin(), order.end(), s) != order.end())
            inputs.push_back(s);
    // The walk's list does not include its starting widget, hence the comparison from the second
    // entry. Stops outside the expected order were filtered out above, so the read-only results
    // may lie anywhere between the inputs; the loop below only requires that they are reached.
    EXPECT_EQ(inputs, std::vector<QWidget*>(order.begin() + 1, order.end()));
    for (QWidget* result : std::initializer_list<QWidget*>{&w.illuminDesc(), &w.illuminInfo(0), &w.illuminInfo(1),
                                                           &w.illuminInfo(2)})
        EXPECT_NE(std::find(stops.begin(), stops.end(), result), stops.end());

    // Return presses OK (Escape, which cancels as the close box does, is
    // walked in every dialog by tests/app/dialog_keys_walk_test.cpp).
    w.ShowFront();
    // Neither opening nor showing the dialog may touch the custom space; the writes belong to OK
    // alone.
    EXPECT_TRUE(space.calls.isEmpty());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, test_support::PlatformText(Qt::Key_Return));
    // The key goes to the window and not to the button, so it is the default-button handling that
    // has to press OK. The name "D93" is the opening 9300 K divided by 100.
    QApplication::sendEvent(&w, &enter);
    EXPECT_TRUE(w.Closed());
    EXPECT_EQ(space.desc[0], QStringLiteral("D93"));
    EXPECT_TRUE(prompt.shown.empty());
}

// The four fixed illuminants are recognised by their full description, the two computed modes by
// their leading words and the number after them. "D50 of the printing trade" begins with D but
// matches no entry, so it gets the default 9300. Plain "D series" does match but carries no
// number, so it gets the range's minimum, 4000, instead of the default.
TEST_F(CustomIlluminantTest, OpeningRestoresTheChoiceFromTheCustomSpaceDescription) {
    const struct {
        const char* description;
        int index;
        const char* kelvin;
        const char* shownDesc;
    } cases[] = {
        {"Direct noon sunlight (obsolete)", 0, "", "Direct noon sunlight (obsolete)"},
        {"Cool White Fluorescent (CWF), 4200 K*", 1, "", "Cool White Fluorescent (CWF), 4200 K*"},
        {"Broad-band Daylight Fluorescent, 6500 K*", 2, "", "Broad-band Daylight Fluorescent, 6500 K*"},
        {"Narrow-band White Fluorescent, 4000 K*", 3, "", "Narrow-band White Fluorescent, 4000 K*"},
        {"D series, 6504 K*", 4, "6504", "D series, 6504 K*"},
        {"D series, 30000 K*", 4, "25000", "D series, 25000 K*"},
        {"Black body, 3200 K", 5, "3200", "Black body, 3200 K"},
        {"Black body, 500 K", 5, "1000", "Black body, 1000 K"},  // the box shows the value in use
        {"D50 of the printing trade", 4, "9300", "D series, 9300 K*"},
        {"", 4, "9300", "D series, 9300 K*"},
        {"D series", 4, "4000", "D series, 4000 K*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        CustomIlluminant& w = Open(QString::fromLatin1(c.description));
        EXPECT_EQ(w.illuminSel().ListIndex(), c.index);
        EXPECT_EQ(w.Kelvin().Text(), QString::fromLatin1(c.kelvin));
        EXPECT_EQ(w.illuminDesc().Text(), QString::fromLatin1(c.shownDesc));
        // Rows 0 to 3 have a fixed white, so their temperature is locked and no range message
        // applies; rows 4 and 5 are computed from the temperature.
        EXPECT_EQ(w.Kelvin().ReadOnly(), c.index < 4);
        EXPECT_EQ(w.Message().Text().isEmpty(), c.index < 4);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(w.illuminInfo(j).Text(), text::Format(w.otherIllumin(c.index, j), u"#.00000"));
        // Closing lets the next round's Open build a new dialog that reads the next description.
        w.Close();
    }
    EXPECT_TRUE(space.calls.isEmpty());  // opening writes nothing into the custom space
}

TEST_F(CustomIlluminantTest, FixedIlluminantsShowTheirTableRowAndLockTheTemperature) {
    CustomIlluminant& w = Open();
    w.illuminSel().SetListIndex(1);  // F2
    EXPECT_EQ(w.illuminDesc().Text(), QStringLiteral("Cool White Fluorescent (CWF), 4200 K*"));
    EXPECT_EQ(w.Kelvin().Text(), QString());
    EXPECT_TRUE(w.Kelvin().ReadOnly());
    EXPECT_EQ(w.Kelvin().palette().color(QPalette::Base), QColor(225, 225, 225));
    EXPECT_EQ(w.Message().Text(), QString());
    // The chromaticities come from the table row and add up to one: .37207 + .37512 + .25281 = 1.
    EXPECT_EQ(Xyz(w), QStringLiteral(".37207 .37512 .25281"));

    // Typing into the locked field and text from code change nothing.
    Type(w.Kelvin(), QStringLiteral("5000"));
    EXPECT_EQ(w.Kelvin().Text(), QString());
    // Only the description and the white are checked after this. Whatever the box now holds, a
    // fixed illuminant must not start computing from it.
    w.Kelvin().SetText(QStringLiteral("5000"));
    EXPECT_EQ(w.illuminDesc().Text(), QStringLiteral("Cool White Fluorescent (CWF), 4200 K*"));
    EXPECT_EQ(Xyz(w), QStringLiteral(".37207 .37512 .25281"));

    w.illuminSel().SetListIndex(0);
    EXPECT_EQ(Xyz(w), QStringLiteral(".34846 .35175 .29979"));
}

TEST_F(CustomIlluminantTest, TypedTemperaturesAreCleanedAndBounded) {
    const struct {
        int mode;
        const char* typed;
        bool paste;
        const char* field;
        // A value of -1 leaves the caret unchecked; it is used for the pastes that are refused.
        int caret;
        const char* desc;
        // The temperature the white must be computed for, which differs from the field's text
        // while that text is below the minimum: the field "3" goes with 4000.
        double whiteAt;
    } cases[] = {
        // What the box cannot take is refused whole where it is typed or
        // pasted: a letter, a separator. A number above the range is cut to
        // its maximum, caret at the end; one below it stays as typed while
        // the white and the description are the minimum's at once.
        {4, "65a00", true, "9300", -1, "D series, 9300 K*", 9300},
        {4, "30000", true, "25000", 5, "D series, 25000 K*", 25000},
        {4, "99999", false, "25000", 5, "D series, 25000 K*", 25000},
        {4, "3", false, "3", 1, "D series, 4000 K*", 4000},
        {4, "12.5", true, "9300", -1, "D series, 9300 K*", 9300},
        {4, "12.5", false, "125", 3, "D series, 4000 K*", 4000},
        {4, "12500", false, "12500", 5, "D series, 12500 K*", 12500},
        {5, "12.5", true, "9300", -1, "Black body, 9300 K", 9300},
        {4, "6500.", false, "6500", 4, "D series, 6500 K*", 6500},
        {4, "0065", true, "0065", 4, "D series, 4000 K*", 4000},  // kept as typed
        {4, "7000", false, "7000", 4, "D series, 7000 K*", 7000},
        {5, "123456", false, "99999", 5, "Black body, 99999 K", 99999},
        {5, "150000", false, "99999", 5, "Black body, 99999 K", 99999},
        {5, "2856", true, "2856", 4, "Black body, 2856 K", 2856},
        {5, "999", false, "999", 3, "Black body, 1000 K", 1000},
        {5, "x3y2z", true, "9300", -1, "Black body, 9300 K", 9300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CustomIlluminant& w = Open();
        // Selecting the black body keeps the opening 9300 because it lies inside that range too.
        // That is why pastes refused in mode 5 also leave "9300".
        w.illuminSel().SetListIndex(c.mode);
        if (c.paste) {
            Paste(w, QString::fromLatin1(c.typed));
        } else {
            // The box is emptied first so that the keys build the number from nothing. Typed
            // singly, "12.5" loses only its point and becomes 125, while the same text pasted is
            // one edit and is refused as a whole.
            w.Kelvin().selectAll();
            w.Kelvin().del();
            Type(w.Kelvin(), QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(w.Kelvin().Text(), QString::fromLatin1(c.field));
        if (c.caret >= 0) {
            EXPECT_EQ(w.Kelvin().cursorPosition(), c.caret);
        }
        EXPECT_EQ(w.illuminDesc().Text(), QString::fromLatin1(c.desc));
        colour::CustomIlluminantData d;
        // The observer data is loaded before Blackbody2xyz can run. DaylightXyz calls
        // kelvin2Dseries without this step.
        d.loadStdObs2deg();
        if (c.mode == 4)
            d.kelvin2Dseries(c.whiteAt);
        else
            d.Blackbody2xyz(c.whiteAt);
        for (int j = 0; j < 3; ++j) {
            // The doubles are compared exactly, so the dialog must compute from the very same
            // bounded temperature; a merely close white would fail here even if its five shown
            // decimals agreed.
            EXPECT_EQ(w.otherIllumin(c.mode, j), d.White_xyz(j)) << j;
            EXPECT_EQ(w.illuminInfo(j).Text(), text::Format(d.White_xyz(j), u"#.00000")) << j;
        }
        // The range message is the mode's, untouched by typing.
        EXPECT_EQ(w.Message().Text(), QString::fromLatin1(c.mode == 4 ? kDRange : kBRange));
        w.Close();
    }
}

TEST_F(CustomIlluminantTest, SelectingAModeBringsTheFieldIntoItsRange) {
    CustomIlluminant& w = Open();
    // D series typed "500", then Black body: the black body's minimum.
    Paste(w, QStringLiteral("500"));
    // It is the text in the box that is carried over, not the temperature in use. The D series was
    // using 4000 for "500", and 4000 would have been valid for a black body; the result 1000 shows
    // that 500 itself was raised.
    w.illuminSel().SetListIndex(5);
    EXPECT_EQ(w.Kelvin().Text(), QStringLiteral("1000"));
    EXPECT_EQ(w.illuminDesc().Text(), QStringLiteral("Black body, 1000 K"));
    EXPECT_EQ(w.Message().Text(), QString::fromLatin1(kBRange));
    // Black body at 30000, then D series: the daylight maximum.
    Paste(w, QStringLiteral("30000"));
    EXPECT_EQ(w.illuminDesc().Text(), QStringLiteral("Black body, 30000 K"));
    // The other direction cuts from above: 30000 was a valid black body temperature but exceeds
    // the daylight maximum.
    w.illuminSel().SetListIndex(4);
    EXPECT_EQ(w.Kelvin().Text(), QStringLiteral("25000"));
    EXPECT_EQ(w.illuminDesc().Text(), QStringLiteral("D series, 25000 K*"));
    EXPECT_EQ(Xyz(w), DaylightXyz(25000));
    // Through a fixed illuminant the field is emptied: the modes' defaults.
    w.illuminSel().SetListIndex(2);
    // The fixed row selected just before cleared the box. An empty box gives a newly selected mode
    // nothing to bring into range, so its default is used instead of its minimum.
    w.illuminSel().SetListIndex(5);
    EXPECT_EQ(w.Kelvin().Text(), QStringLiteral("5500"));
    w.illuminSel().SetListIndex(3);
    w.illuminSel().SetListIndex(4);
    EXPECT_EQ(w.Kelvin().Text(), QStringLiteral("9300"));
    // Each computed row keeps the last white of its mode.
    EXPECT_NEAR(w.otherIllumin(5, 0), 0.3325, 5e-4);  // 5500 K black body
    EXPECT_NEAR(w.otherIllumin(4, 0), 0.28315, 5e-5);  // 9300 K daylight

    // An emptied field stays empty while it is typed into, with the white
    // of the minimum: typing goes on.
    w.Kelvin().selectAll();
    // Emptying the box by hand is different from arriving with an empty box: no default is filled
    // in, and the minimum is used until enough digits are typed. On the way to 6500 the texts 6,
    // 65 and 650 are all still below 4000.
    w.Kelvin().del();
    EXPECT_EQ(w.Kelvin().Text(), QString());
    EXPECT_EQ(w.illuminDesc().Text(), QStringLiteral("D series, 4000 K*"));
    Type(w.Kelvin(), QStringLiteral("6500"));
    EXPECT_EQ(w.Kelvin().Text(), QStringLiteral("6500"));
    EXPECT_EQ(w.illuminDesc().Text(), QStringLiteral("D series, 6500 K*"));
}

TEST_F(CustomIlluminantTest, OkHandsTheWhitePointToTheCustomSpace) {
    // A D series name is the temperature in hundreds, rounded: 6504 gives D65, 6550 gives D66 and
    // 25000 gives D250. A black body's name keeps the whole number with a K. Both are built from
    // the temperature in use, so "125" is named D40 and "999" is named 1000K.
    const struct {
        int mode;
        const char* kelvin;
        const char* name;
        const char* desc;
    } cases[] = {
        {4, "6504", "D65", "D series, 6504 K*"},   {4, "25000", "D250", "D series, 25000 K*"},
        {4, "125", "D40", "D series, 4000 K*"},    {4, "6550", "D66", "D series, 6550 K*"},
        {5, "99999", "99999K", "Black body, 99999 K"}, {5, "5500", "5500K", "Black body, 5500 K"},
        {5, "999", "1000K", "Black body, 1000 K"}, {0, "", "B", "Direct noon sunlight (obsolete)"},
        {3, "", "F11", "Narrow-band White Fluorescent, 4000 K*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a fresh recorder restores its starting values and empties the call list while
        // the object stays where it is, so the installed link remains valid. It has to come before
        // Open, which sets the description.
        space = RecordingSpaceDefine();
        CustomIlluminant& w = Open();
        w.illuminSel().SetListIndex(c.mode);
        // The fixed modes are skipped because their temperature box is locked and has no number to
        // take.
        if (c.mode >= 4) Paste(w, QString::fromLatin1(c.kelvin));
        // OK closes the dialog, but the object can still be read afterwards, and the checks below
        // rely on that.
        w.OK().Push();
        // What OK took: a temperature on its way into the range ("125")
        // as the box left shows it.
        const QString x = text::Format(w.otherIllumin(c.mode, 0), u"#.00000");
        const QString y = text::Format(w.otherIllumin(c.mode, 1), u"#.00000");
        if (c.mode >= 4) {
            EXPECT_EQ(w.illuminDesc().Text(), QString::fromLatin1(c.desc));
        }

        EXPECT_TRUE(w.Closed());
        EXPECT_EQ(space.spaceIndex, 24);
        EXPECT_EQ(space.illuminIndex, 7);
        EXPECT_EQ(space.desc[0], QString::fromLatin1(c.name));
        EXPECT_EQ(space.desc[1], QString::fromLatin1(c.desc));
        EXPECT_EQ(space.info[0], x);
        EXPECT_EQ(space.info[1], y);
        // The third value is what remains after the two rounded texts, not a separately rounded z.
        // For F7, 1 - .31285 - .32918 gives .35797.
        EXPECT_EQ(space.info[2], text::Format(1 - text::Val(x) - text::Val(y), u"#.00000"));
        EXPECT_EQ(space.cieRepaints, 1);
        // The menus first, so that their own handling is overwritten.
        EXPECT_EQ(space.calls, (QStringList{"spaceSel 24", "illuminSel 7", "illuminInfo 0", "illuminInfo 1",
                                            "illuminInfo 2", "illuminDesc 0", "illuminDesc 1", "CIE"}));
    }

    // The custom space already chosen is not chosen again.
    space = RecordingSpaceDefine();
    // With 24 already set, the first logged call must be the illuminant menu. The recorder logs
    // repeated selections as well, so a redundant "spaceSel 24" would come first and fail the
    // check.
    space.spaceIndex = 24;
    Open().OK().Push();
    EXPECT_EQ(space.calls.first(), QStringLiteral("illuminSel 7"));
}

TEST_F(CustomIlluminantTest, HandedOverZIsComputedFromTheRoundedXAndY) {
    // Somewhere in the daylight range the rounded x and y leave a z that is
    // not the rounded z of the table.
    int differing = 0;
    // The loop stops at the first temperature where the two z texts differ, so the counter ends at
    // 1 if there is one and at 0 if the range holds none.
    for (int T = 4000; T <= 25000 && differing == 0; T += 7) {
        space = RecordingSpaceDefine();
        CustomIlluminant& w = Open();
        Paste(w, QString::number(T));
        // Read before OK, so this is the z rounded on its own for display.
        const QString shownZ = w.illuminInfo(2).Text();
        w.OK().Push();
        // Three coordinates rounded separately can add up to .99999 or 1.00001. The tolerance of
        // 1e-9 is far below one unit in the fifth decimal, so only a z derived from the other two
        // texts passes at each temperature tried.
        const double sum = text::Val(space.info[0]) + text::Val(space.info[1]) + text::Val(space.info[2]);
        ASSERT_NEAR(sum, 1.0, 1e-9) << T;
        if (space.info[2] != shownZ) ++differing;
    }
    EXPECT_EQ(differing, 1);
}

TEST_F(CustomIlluminantTest, ShownTextsAreReadBackWithTheirOwnDecimalSeparator) {
    CustomIlluminant& w = Open(QStringLiteral("Black body, 2856 K"));
    // This point lies in the area around the centre square, which is painted in the illuminant's
    // colour.
    const QColor withDot(w.Ipatches().Render().pixel(10, 10));
    text::ScopedDecimalSeparator comma(u',');
    // The separator changed while the dialog was open, and its texts were still written with a
    // point. Going to 2857 and back makes two real changes, so the coordinates are written again
    // with a comma for the same 2856 K.
    Paste(w, QStringLiteral("2857"));
    Paste(w, QStringLiteral("2856"));
    EXPECT_EQ(w.illuminInfo(0).Text(), QStringLiteral(",44752"));
    // The colour must not depend on the separator. If ",44752" were read as anything but .44752,
    // the patch would come out different from the one drawn before.
    EXPECT_EQ(QColor(w.Ipatches().Render().pixel(10, 10)), withDot);
    w.OK().Push();
    EXPECT_EQ(space.info[0], QStringLiteral(",44752"));
    EXPECT_EQ(space.info[1], QStringLiteral(",40755"));
    // Reading and writing use the comma alike: 1 - ,44752 - ,40755 leaves ,14493.
    EXPECT_EQ(space.info[2], QStringLiteral(",14493"));
}

TEST_F(CustomIlluminantTest, CancelWritesNothingAndReopeningRestoresTheLastChoice) {
    framework::ScopedScriptedModal modal;
    // Each step acts as the user during one ShowModal call, in the order pushed. The steps receive
    // the window's base type, so each casts it back to the dialog.
    modal.steps.push_back([](framework::WindowCore& core) {
        auto& w = static_cast<CustomIlluminant&>(core);
        w.illuminSel().SetListIndex(5);
        Paste(w, QStringLiteral("3200"));
        w.OK().Push();
    });
    modal.steps.push_back([](framework::WindowCore& core) {
        auto& w = static_cast<CustomIlluminant&>(core);
        // This dialog is a new object. The choice can only reach it through the description that
        // the first step's OK wrote into the custom space.
        EXPECT_EQ(w.illuminSel().ListIndex(), 5);
        EXPECT_EQ(w.Kelvin().Text(), QStringLiteral("3200"));
        w.illuminSel().SetListIndex(2);
        w.OK().Push();
    });
    modal.steps.push_back([](framework::WindowCore& core) {
        auto& w = static_cast<CustomIlluminant&>(core);
        EXPECT_EQ(w.illuminSel().ListIndex(), 2);
        EXPECT_EQ(w.Kelvin().Text(), QString());
        w.illuminSel().SetListIndex(4);
        Paste(w, QStringLiteral("5000"));
        // The 5000 K daylight was already shown in this dialog, yet none of it may reach the
        // custom space.
        w.Cancel().Push();
    });
    for (int k = 0; k < 3; ++k) {
        // The instance is requested directly because Open would overwrite the description that has
        // to carry the choice from one round to the next.
        framework::Instance<CustomIlluminant>().ShowModal();
        EXPECT_EQ(framework::ExistingInstance<CustomIlluminant>(), nullptr) << k;
        if (k == 0) {
            EXPECT_EQ(space.desc[0], QStringLiteral("3200K"));
            EXPECT_EQ(space.desc[1], QStringLiteral("Black body, 3200 K"));
        }
    }
    EXPECT_TRUE(modal.steps.empty());
    EXPECT_EQ(modal.shownTitles.size(), 3);
    // Cancel left the F7 hand-over as it was.
    EXPECT_EQ(space.desc[0], QStringLiteral("F7"));
    EXPECT_EQ(space.desc[1], QStringLiteral("Broad-band Daylight Fluorescent, 6500 K*"));
    EXPECT_EQ(space.info[0], QStringLiteral(".31285"));
    EXPECT_EQ(space.info[1], QStringLiteral(".32918"));
    EXPECT_EQ(space.info[2], QStringLiteral(".35797"));
    // Three dialogs ran but only two ended with OK, and each OK repaints once.
    EXPECT_EQ(space.cieRepaints, 2);
}

TEST_F(CustomIlluminantTest, PastedTextIsCleanedToAWholeNumberInTheBox) {
    // A paste that holds what belongs to no whole number is refused whole:
    // the box keeps its temperature; a number is taken.
    const struct {
        const char* in;
        const char* field;
        int caret;  // -1: not checked
    } cases[] = {
        {"12 34", "9300", -1}, {"a0", "9300", -1}, {"abc", "9300", -1}, {"5", "5", 1}, {"x5\u00e9", "9300", -1},
        {"007", "007", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        CustomIlluminant& w = Open();
        // The black body's range includes 9300, so the box still holds that number when the paste
        // arrives, and a refused paste must leave it.
        w.illuminSel().SetListIndex(5);
        // The inputs include a character outside ASCII and so are decoded as UTF-8; the expected
        // texts are plain ASCII.
        Paste(w, QString::fromUtf8(c.in));
        EXPECT_EQ(w.Kelvin().Text(), QString::fromLatin1(c.field));
        if (c.caret >= 0) {
            EXPECT_EQ(w.Kelvin().cursorPosition(), c.caret);
        }
        w.Close();
    }
}

TEST_F(CustomIlluminantTest, FocusHousekeeping) {
    CustomIlluminant& w = Open();
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    // The focus event is sent directly, so the selection handling is tested without showing or
    // activating a window.
    QApplication::sendEvent(&w.Kelvin(), &in);
    EXPECT_EQ(w.Kelvin().SelLength(), 4);  // "9300" selected whole
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&w.Kelvin(), &out);
    EXPECT_EQ(w.Kelvin().SelLength(), 0);

    w.illuminDesc().SetSelection(0, 5);
    QApplication::sendEvent(&w.illuminDesc(), &out);
    EXPECT_EQ(w.illuminDesc().SelLength(), 0);

    // The locked box is empty, so gaining focus has nothing to select.
    w.illuminSel().SetListIndex(0);
    QApplication::sendEvent(&w.Kelvin(), &in);
    EXPECT_EQ(w.Kelvin().SelLength(), 0);
}

TEST_F(CustomIlluminantTest, PatchShowsTheWhiteAroundTheDisplayWhite) {
    CustomIlluminant& w = Open(QStringLiteral("Black body, 2856 K"));
    QImage patch = w.Ipatches().Render();
    ASSERT_EQ(patch.size(), QSize(140, 140));
    // The corner and the middle of the right edge belong to a black frame, so the patch colours
    // have to be sampled further in.
    EXPECT_EQ(QColor(patch.pixel(0, 0)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(patch.pixel(139, 70)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(patch.pixel(70, 70)), QColor(255, 255, 255));
    // The points (35, 35) and (34, 120) lie on either side of the centre square's edge: the first
    // must be display white, the second the illuminant's colour.
    EXPECT_EQ(QColor(patch.pixel(35, 35)), QColor(255, 255, 255));
    const QColor warm(patch.pixel(10, 10));
    EXPECT_EQ(warm, QColor(patch.pixel(34, 120)));
    // A 2856 K source is yellowish against D65: red is at full scale, green lower and blue lowest.
    EXPECT_EQ(warm.red(), 255);
    EXPECT_LT(warm.green(), 255);
    EXPECT_LT(warm.blue(), warm.green());
    EXPECT_EQ(gv::spaceID, 22);

    // D65 itself: the surround matches the centre.
    w.illuminSel().SetListIndex(4);
    Paste(w, QStringLiteral("6504"));
    // The earlier image is a snapshot and does not follow the dialog, so the patch is rendered
    // again after the change.
    patch = w.Ipatches().Render();
    const QColor daylight(patch.pixel(10, 10));
    // Two levels below full scale are allowed, since a 6504 K daylight computed by formula need
    // not match the display white to the last digit.
    EXPECT_GE(daylight.red(), 253);
    EXPECT_GE(daylight.green(), 253);
    EXPECT_GE(daylight.blue(), 253);
}

TEST_F(CustomIlluminantTest, WithoutTheCustomSpaceDialogTheAccessorFails) {
    // The link is taken away before a dialog exists, so it is the creation itself that has to
    // fail.
    platform::Seam<SpaceDefineLink>::install(nullptr);
    EXPECT_THROW(framework::Instance<CustomIlluminant>(), framework::NilObjectError);
    // A failed creation must leave no half-built dialog registered, or later requests would be
    // given it.
    EXPECT_EQ(framework::ExistingInstance<CustomIlluminant>(), nullptr);
    // The recorder is put back so that teardown runs with the same link the fixture installed.
    platform::Seam<SpaceDefineLink>::install(&space);
}

TEST_F(CustomIlluminantTest, Picture) {
    CustomIlluminant& w = Open(QStringLiteral("Black body, 3200 K"));
    w.ShowFront();
    const QImage shot = w.grab().toImage();
    // QWidget::grab returns device pixels, so this size holds at a scale factor of 1; at 2 the
    // image would be 1000 by 460.
    EXPECT_EQ(shot.size(), QSize(500, 230));
    QTemporaryDir dir;
    // With the variable set, the picture is kept in the folder it names; otherwise it goes into a
    // temporary folder that is deleted when the test ends.
    const QString path = qEnvironmentVariableIsSet("TESSARA_SCREENSHOTS")
                             ? qEnvironmentVariable("TESSARA_SCREENSHOTS") + "/custom_illuminant.png"
                             : dir.filePath("custom_illuminant.png");
    ASSERT_TRUE(framework::SavePicture(shot, path, framework::PictureFormat::PNG));
}

}  // namespace

namespace {

// The temperature as the user enters it: a click or Tab into the field
// selects its whole text, so the typed number replaces it; leaving it by
// Tab or by a click shows the minimum in use for a value below it and
// moves the focus on, with no message and no other
// field changed.
TEST_F(CustomIlluminantTest, TheTemperatureTypedAndLeftByTabOrAClick) {
    for (const bool byTab : {true, false}) {
        SCOPED_TRACE(byTab ? "Tab" : "click");
        prompt.shown.clear();
        CustomIlluminant& w = Open(QStringLiteral("D series, 6504 K*"));
        // Focus starts on the selector because the temperature box is the next Tab stop after it.
        test_support::ShowWithFocus(w, w.illuminSel());
        if (byTab)
            test_support::KeyToFocus(w, Qt::Key_Tab);
        else
            test_support::Click(w.Kelvin(), QPoint(3, 10));
        ASSERT_EQ(QApplication::focusWidget(), &w.Kelvin());
        EXPECT_EQ(w.Kelvin().selectedText(), "6504");
        // The box's text was selected on entry, so this key replaces 6504 instead of extending it.
        // The next key finds no selection and makes 32.
        test_support::TypeToFocus(w, QStringLiteral("3"));
        EXPECT_EQ(w.Kelvin().Text(), "3");
        EXPECT_EQ(w.illuminDesc().Text(), "D series, 4000 K*") << "below the range: the minimum at once";
        test_support::TypeToFocus(w, QStringLiteral("2"));
        EXPECT_EQ(w.Kelvin().Text(), "32");
        EXPECT_EQ(w.illuminDesc().Text(), "D series, 4000 K*");
        EXPECT_EQ(w.illuminInfo(0).Text(), DaylightXyz(4000).section(' ', 0, 0));
        if (byTab)
            test_support::KeyToFocus(w, Qt::Key_Tab);
        else
            test_support::Click(w.illuminDesc());
        // Lets pending events run, so the checks below see the state after focus has really moved.
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), &w.Kelvin());
        EXPECT_EQ(w.Kelvin().Text(), "4000") << "the box left shows the temperature in use";
        EXPECT_EQ(w.illuminDesc().Text(), "D series, 4000 K*");
        EXPECT_EQ(w.illuminSel().ListIndex(), CustomIlluminant::kDSeries);
        EXPECT_TRUE(prompt.texts().isEmpty());
        // Escape cancels: the custom space's fields get nothing.
        space.calls.clear();
        test_support::KeyToFocus(w, Qt::Key_Escape);
        EXPECT_TRUE(w.Closed());
        EXPECT_TRUE(space.calls.isEmpty());
        // The closed dialog is destroyed before the second round, so that round begins with a new
        // one and no leftover events.
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
    }
}

// A temperature typed past its maximum is held to it at the key that passes
// it, with one beep. Ctrl+Z gives back the temperature and the white the
// dialog showed before that key, at every pace of the keys; each redo key
// gives back exactly what Ctrl+Z took, and a second Ctrl+Z the temperature
// before the typing, whose white OK then hands over. Undo and redo beep at
// nothing.
TEST_F(CustomIlluminantTest, AnUndoAfterAHeldKeyGivesBackTheTypedTemperature) {
    // The last key takes each number over its maximum: 65045 and 30000 exceed 25000, and 150000
    // exceeds 99999. The typed part alone is still within the range, so a single key causes the
    // cut.
    const struct {
        const char* description;  // the custom space's choice the dialog opens on
        const char* typed;        // over the selected temperature
        const char* last;         // the key that passes the maximum
        const char* held;
        const char* heldDescription;
        const char* before;
        const char* beforeDescription;
    } cases[] = {
        {"D series, 9300 K*", "6504", "5", "25000", "D series, 25000 K*", "9300", "D series, 9300 K*"},
        {"D series, 9300 K*", "3000", "0", "25000", "D series, 25000 K*", "9300", "D series, 9300 K*"},
        {"Black body, 2856 K", "15000", "0", "99999", "Black body, 99999 K", "2856", "Black body, 2856 K"},
    };
    // Gathers the box, the description and the white, so one comparison shows whether undo brought
    // all three back together.
    const auto shown = [](const CustomIlluminant& w) {
        return QStringList{w.Kelvin().Text(), w.illuminDesc().Text(), Xyz(w)};
    };
    for (const auto& pace : test_support::kTypingPaces)
        for (const auto& c : cases)
            for (const auto& redo : test_support::kRedoKeys) {
                SCOPED_TRACE(std::string(c.typed) + c.last + ", " + pace.name + ", " + redo.name);
                prompt.shown.clear();
                CustomIlluminant& w = Open(QString::fromLatin1(c.description));
                test_support::ShowWithFocus(w, w.illuminSel());
                test_support::KeyToFocus(w, Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), &w.Kelvin());
                const QStringList before = shown(w);
                ASSERT_EQ(before.mid(0, 2), QStringList({c.before, c.beforeDescription}));
                test_support::ChordToFocus(w, Qt::Key_A, Qt::ControlModifier);
                test_support::PauseBetweenKeys(w, pace.ms);
                test_support::TypeAtPace(w, QString::fromLatin1(c.typed), pace);
                const QStringList typed = shown(w);
                ASSERT_EQ(typed.front(), c.typed);
                test_support::TypeAtPace(w, QString::fromLatin1(c.last), pace);
                const QStringList held = shown(w);
                EXPECT_EQ(held.mid(0, 2), QStringList({c.held, c.heldDescription}));
                EXPECT_EQ(prompt.beeps(), 1) << "one edit held to the maximum: one beep";

                // Shortcuts keep the same pause as the typing, so undo and redo are also tested at
                // each pace.
                const auto chord = [&](int key, Qt::KeyboardModifiers modifiers) {
                    test_support::ChordToFocus(w, key, modifiers);
                    test_support::PauseBetweenKeys(w, pace.ms);
                };
                chord(Qt::Key_Z, Qt::ControlModifier);
                // One undo must lead straight to the typed number. The over-long number, such as
                // 65045, must not appear as a step of its own between the two.
                EXPECT_EQ(shown(w), typed) << "Ctrl+Z: the temperature typed before the held key, and its white";
                chord(redo.key, redo.modifiers);
                EXPECT_EQ(shown(w), held) << "the redo key: what Ctrl+Z took";
                chord(Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(shown(w), typed);
                chord(Qt::Key_Z, Qt::ControlModifier);
                // The typed digits count as one undo step, even with slow keys: 6504 goes back to
                // 9300 without stopping at 650 or 65.
                EXPECT_EQ(shown(w), before) << "a second Ctrl+Z: the temperature before the typing";
                EXPECT_EQ(prompt.beeps(), 1);

                // OK hands over the white the box and the description show.
                test_support::KeyToFocus(w, Qt::Key_Return);
                EXPECT_TRUE(w.Closed());
                EXPECT_EQ(space.desc[1], c.beforeDescription);
                // Only x and y are compared, because the z handed over is derived from their
                // rounded texts and may differ from the one shown in its last digit.
                EXPECT_EQ(space.info[0] + " " + space.info[1], Xyz(w).section(' ', 0, 1));
                framework::InstanceTable::DestroyAll();
                QApplication::processEvents();
            }
}

}  // namespace
