// Numbers typed key by key into the custom RGB space dialog's primaries and
// tone-curve fields, through their key handlers: the field keeps the number
// as it is typed and shows its mask once it is left by Tab.

#include "space_define_fixture.h"

#include "platform/desktop.h"
#include "tests/support/clicks.h"
#include "tests/tools/typed_keys.h"

#include <QApplication>


namespace custom_space_test {
namespace {

enum class Field { PrimaryX, Gamma, Slope, Inverse };

framework::TextField& fieldOf(SpaceDefine& d, Field f) {
    switch (f) {
    case Field::PrimaryX: return d.primaryInfo(3);
    case Field::Gamma: return d.gammaInfo(1);
    case Field::Slope: return d.gammaInfo(3);
    case Field::Inverse: break;
    }
    return d.gammaSimpleInv();
}

struct FieldCase {
    Field field;
    const char* keys;   // "" clears the field with Backspace
    const char* shown;  // after leaving the field; nullptr: as it was
    const char* pasted = nullptr;  // after a paste and leaving, where it differs
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << int(c.field) << " \"" << c.keys << '"'; }

// A green primary's x (four decimals; an x outside -1..1 is refused when the
// field is left and it shows 0.21 again; one whose x + y exceeds 1 is left
// to OK),
// the detailed curve's gamma (0.1 to 1; below 0.1 the curve is reset when the
// field is left) and the simple curve's inverse gamma (1 to 10).
const FieldCase kCases[] = {
    {Field::PrimaryX, "0.8", "0.8000"},     {Field::PrimaryX, "0.29", "0.2900"},
    {Field::PrimaryX, ".2", "0.2000"},      {Field::PrimaryX, "0.25", "0.2500"},
    {Field::PrimaryX, "-0.5", "-0.5000"},   {Field::PrimaryX, "12.5", nullptr},
    {Field::PrimaryX, "-12,5", nullptr},    {Field::PrimaryX, "1e3", nullptr},
    {Field::PrimaryX, "", "0.0000"},        {Field::PrimaryX, "abc", nullptr},
    {Field::PrimaryX, "300", nullptr},      {Field::PrimaryX, "-0,99", "-0.9900"},
    {Field::PrimaryX, "255", nullptr},

    {Field::Gamma, "0.8", "0.800000"},      {Field::Gamma, "0.5", "0.500000"},
    {Field::Gamma, ".5", "0.500000"},       {Field::Gamma, "0.25", "0.250000"},
    // No sign is typed; a pasted one makes a gamma below 0.1.
    {Field::Gamma, "-0.5", "0.500000", "0.000000"},
    {Field::Gamma, "12.5", "1.000000"},     {Field::Gamma, "-12,5", "1.000000", "0.000000"},
    {Field::Gamma, "1e3", "1.000000"},      {Field::Gamma, "", "0.000000"},
    {Field::Gamma, "abc", nullptr},         {Field::Gamma, "300", "1.000000"},
    {Field::Gamma, "9.99", "1.000000"},     {Field::Gamma, "10", "1.000000"},
    // A gamma below 0.1 typed whole in the mask resets the curve when left.
    {Field::Gamma, "0.095000", "0.000000"}, {Field::Gamma, "0.100000", "0.100000"},

    {Field::Inverse, "0.8", "1.000000"},    {Field::Inverse, "0.5", "1.000000"},
    {Field::Inverse, ".5", "1.000000"},     {Field::Inverse, "0.25", "1.000000"},
    {Field::Inverse, "-0.5", "1.000000"},   {Field::Inverse, "12.5", "10.00000"},
    {Field::Inverse, "-12,5", "10.00000", "1.000000"}, {Field::Inverse, "1e3", "10.00000"},
    {Field::Inverse, "", "1.000000"},       {Field::Inverse, "abc", nullptr},
    {Field::Inverse, "300", "10.00000"},    {Field::Inverse, "9.99", "9.990000"},
    {Field::Inverse, "10", "10.00000"},

    // A leading zero is read as a number reads it: "012" is 12, held within
    // each field's limits.
    {Field::Gamma, "012", "1.000000"},      {Field::Inverse, "012", "10.00000"},
    {Field::Inverse, "02.5", "2.500000"},   {Field::Slope, "012", "12.000000"},
    {Field::Slope, "12", "12.000000"},      {Field::Slope, "0.5", "0.500000"},
};

class SpaceTyping : public SpaceDefineTest, public ::testing::WithParamInterface<FieldCase> {
protected:
    framework::TextField& start() {
        SpaceDefine& d = dialog();
        const Field f = GetParam().field;
        d.gammaSel().SetListIndex(f == Field::Inverse ? 2 : 5);  // "simple 2.2", "NTSC / PAL"
        framework::TextField& box = fieldOf(d, f);
        test_support::ShowWithFocus(d, box);
        box.selectAll();
        before_ = box.Text();
        return box;
    }
    // Tab to the next field, as the user leaves one.
    void leave() {
        test_support::KeyToFocus(dialog(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    QString before_;
    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard_;
};

TEST_P(SpaceTyping, KeyByKeyTheFieldKeepsTheNumberAndLeavingAppliesTheMask) {
    const FieldCase& c = GetParam();
    framework::TextField& box = start();
    const QString keys = QString::fromLatin1(c.keys);
    if (keys.isEmpty())
        typed_keys::Key(&box, Qt::Key_Backspace);
    for (const QChar k : keys) {
        typed_keys::Type(&box, k);
        EXPECT_LE(box.cursorPosition(), box.Text().size());
    }
    leave();
    EXPECT_EQ(box.Text(), c.shown ? QString::fromLatin1(c.shown) : before_);
}

TEST_P(SpaceTyping, APasteReadsAsTheTypedNumber) {
    const FieldCase& c = GetParam();
    if (!*c.keys)
        return;  // nothing to paste
    framework::TextField& box = start();
    clipboard_.text = QString::fromLatin1(c.keys);
    typed_keys::Paste(&box);
    leave();
    const char* shown = c.pasted ? c.pasted : c.shown;
    EXPECT_EQ(box.Text(), shown ? QString::fromLatin1(shown) : before_);
}

INSTANTIATE_TEST_SUITE_P(Sequences, SpaceTyping, ::testing::ValuesIn(kCases));

class RedYTyping : public SpaceDefineTest {
protected:
    framework::TextField& start() {
        SpaceDefine& d = dialog();
        framework::TextField& y = d.primaryInfo(1);
        test_support::ShowWithFocus(d, y);
        y.selectAll();
        return y;
    }
    void leave() {
        test_support::KeyToFocus(dialog(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard_;
};

// The red y's nudge of a 0 to 0.0001 waits for a number: "-", "-0", "-0."
// and "0." are texts on their way, so a negative y is typed as it is written;
// the red z follows the number typed. A field left with a 0 shows 0.0001.
TEST_F(RedYTyping, ANumberOnItsWayIsNotNudgedAndAZeroLeftIs) {
    SpaceDefine& d = dialog();
    const struct {
        const char* keys;
        const char* kept;   // once every key is in
        const char* shown;  // once left
    } cases[] = {
        {"-0.077", "-0.077", "-0.0770"}, {"-.5", "-.5", "-0.5000"}, {"0.05", "0.05", "0.0500"},
        {"-", "-", "0.0001"},            {"-0.", "-0.", "0.0001"}, {"0.", "0.", "0.0001"},
        {"0.0000", "0.0001", "0.0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        framework::TextField& y = start();
        const double x = d.primaryInfo(0).Text().toDouble();
        const QString keys = QString::fromLatin1(c.keys);
        const int beeps = prompt.beeps();
        for (int k = 0; k < keys.size(); ++k) {
            test_support::TypeToFocus(*d.Self(), keys.mid(k, 1));
            if (k + 1 < keys.size() || QString::fromLatin1(c.kept) == keys) {
                EXPECT_EQ(y.Text(), keys.left(k + 1)) << "no nudge while the number is on its way";
            }
        }
        EXPECT_EQ(y.Text(), QString::fromLatin1(c.kept));
        EXPECT_EQ(prompt.beeps(), beeps);
        const double typed = QString::fromLatin1(c.kept).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        EXPECT_NEAR(d.primaryInfo(2).Text().toDouble(), 1 - x - typed, 1e-4) << "the red z follows";
        leave();
        EXPECT_EQ(y.Text(), QString::fromLatin1(c.shown));
    }
}

// A pasted number is taken as it is, "-0.077" too; a taken paste rings no
// bell, with the Ctrl key pressed and released as the desktop sends it.
TEST_F(RedYTyping, APastedNegativeYIsTakenWithoutABeep) {
    SpaceDefine& d = dialog();
    framework::TextField& y = start();
    clipboard_.text = QStringLiteral("-0.077");
    const int beeps = prompt.beeps();
    test_support::ChordToFocus(*d.Self(), Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    EXPECT_EQ(prompt.beeps(), beeps);
    EXPECT_NEAR(y.Text().toDouble(), -0.077, 1e-9);
    leave();
    EXPECT_EQ(y.Text(), "-0.0770");
    EXPECT_EQ(prompt.beeps(), beeps);
}

}  // namespace
}  // namespace custom_space_test
