/*
 * Checks how a number is read from the start of a text field, and how a field without one is told
 * from a real 0. A table of short fields fixes the grammar; further tests take very long fields, a
 * second decimal separator and the separator of the current locale. The last tests set the
 * presence check beside the plain reading, and then require the overload that does both at once to
 * agree with the two bit for bit.
 */
#include "io/import/file_number.h"

#include "colour/text_format.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

struct NumberCase {
    const char* field;
    char separator;
    double expected;
};

// GoogleTest finds this by the argument's namespace and uses it to name a failing case; without it
// the struct would be printed as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.field << "\" sep " << c.separator; }

class FileNumberTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FileNumberTable, ReadsTheLeadingNumber) {
    const NumberCase& c = GetParam();
    const double v = io::ReadFileNumber(QString::fromLatin1(c.field), QChar(c.separator));
    // Infinity is compared exactly, because EXPECT_DOUBLE_EQ allows a few units in the last place
    // and would accept the largest finite double in its stead.
    if (std::isinf(c.expected)) EXPECT_EQ(v, c.expected) << c.field;
    else EXPECT_DOUBLE_EQ(v, c.expected) << c.field;
}

const double kInf = std::numeric_limits<double>::infinity();

// Reading stops at the first character that cannot continue the number: "1.234.5" gives 1.234, and
// "0,25" with '.' gives 0. An exponent without digits is left out, so "2e+" is 2.
INSTANTIATE_TEST_SUITE_P(
    Fields, FileNumberTable,
    ::testing::Values(
        NumberCase{"0.25", '.', 0.25}, NumberCase{".934", '.', 0.934}, NumberCase{"-.02", '.', -0.02},
        NumberCase{"+1.5", '.', 1.5}, NumberCase{"5.", '.', 5.0}, NumberCase{"12.7nm", '.', 12.7},
        NumberCase{"1.5e2", '.', 150.0}, NumberCase{"1.5E-2", '.', 0.015}, NumberCase{"2e", '.', 2.0},
        NumberCase{"2e+", '.', 2.0}, NumberCase{"  \t7", '.', 7.0}, NumberCase{"0,25", ',', 0.25},
        NumberCase{",5", ',', 0.5}, NumberCase{"0,25", '.', 0.0}, NumberCase{"1.234.5", '.', 1.234},
        // Not numbers: the field reads 0.
        NumberCase{"", '.', 0.0}, NumberCase{"abc", '.', 0.0}, NumberCase{"nan", '.', 0.0},
        NumberCase{"NaN", '.', 0.0}, NumberCase{"inf", '.', 0.0}, NumberCase{"-Infinity", '.', 0.0},
        NumberCase{".", '.', 0.0}, NumberCase{"-", '.', 0.0}, NumberCase{"\"33\"", '.', 0.0},
        // Hexadecimal stops after its leading 0.
        NumberCase{"0x1F", '.', 0.0}, NumberCase{"0x1p3", '.', 0.0},
        // Beyond the double range.
        NumberCase{"1e999", '.', kInf}, NumberCase{"-1e999", '.', -kInf}, NumberCase{"1e-999", '.', 0.0}));

TEST(FileNumber, ReadsFieldsOfAnyLength) {
    // The 500 ones alone are about 1.1e499, far beyond a double, and the exponent brings them back
    // to about 11.11. Applying the exponent after converting the digits would give infinity.
    const QString many = QString(500, u'1') + QStringLiteral(".5e-498");
    EXPECT_NEAR(io::ReadFileNumber(many, u'.'), 11.1111, 0.001);
    // Twenty zeros as the exponent still mean 0, so the value is the leading 1 with its 90 zeros.
    const QString longExponent = QStringLiteral("1") + QString(90, u'0') + QStringLiteral("e") + QString(20, u'0');
    EXPECT_DOUBLE_EQ(io::ReadFileNumber(longExponent, u'.'), 1e90);
}

// A field read with two separators: the second reads as the first, in the
// short numbers and in those too long for the short road (many digits on
// either side of the separator, an exponent after it).
TEST(FileNumber, TheSecondSeparatorReadsAsTheFirstInShortAndLongNumbers) {
    for (const char* f : {"0,25", "-12,5e2", "0,12345678901234567890123", "123456789012345678901,5",
                          "-0,0000000000000000000012e-3"}) {
        const QString comma = QString::fromLatin1(f);
        QString point = comma;
        point.replace(u',', u'.');
        // The reference: the same number written with '.', with both separators set to '.'. The
        // three readings below must equal it exactly, not just closely.
        const double read = io::ReadFileNumber(point, u'.', u'.');
        EXPECT_EQ(io::ReadFileNumber(comma, u'.', u','), read) << f;
        EXPECT_EQ(io::ReadFileNumber(point, u',', u'.'), read) << f;
        EXPECT_EQ(io::ReadFileNumber(comma, u',', u','), read) << f;
    }
    EXPECT_DOUBLE_EQ(io::ReadFileNumber(u"0,12345678901234567890123", u'.', u','), 0.12345678901234567890123);
}

TEST(FileNumber, DecimalCommaFollowsTheNumberLocale) {
    {
        // The inner block ends this setting before the next one is made, so each answer follows
        // the separator in force at the call.
        text::ScopedDecimalSeparator comma(u',');
        EXPECT_TRUE(io::SystemUsesDecimalComma());
    }
    text::ScopedDecimalSeparator point(u'.');
    EXPECT_FALSE(io::SystemUsesDecimalComma());
}

}  // namespace

// A field that reads 0 only for want of a number is told apart from a 0.
TEST(FileNumber, TellsAFieldWithoutANumber) {
    // One digit before any exponent is enough. "1e400" counts as a number although it is too large
    // for a double.
    for (const char* yes : {"0", "12abc", ".5", "-.5", "+3", " \t4", "5.", ",5", "1e400"})
        EXPECT_TRUE(io::HasFileNumber(QString::fromUtf8(yes), u'.', u',')) << yes;
    // "e5" and "+.e" have a sign, a separator or an exponent, but no digit in front of the
    // exponent.
    for (const char* no : {"", "nan", "inf", "-inf", "abc", "-", ".", "e5", " ", "+.e"})
        EXPECT_FALSE(io::HasFileNumber(QString::fromUtf8(no), u'.', u',')) << no;
}

// The one-pass reading the sample parsers use gives what the two readings
// give apart, for the short form (four digits at a time) and every other.
TEST(FileNumber, ReadsTheNumberAndItsPresenceInOnePass) {
    // A digit in Unicode but not an ASCII one; it must not count as a number.
    const char16_t fullWidthNine[] = {0xFF19, 0};
    // The low byte of 0x0130 is 0x30, the code of '0'. A reader that narrowed its characters to
    // bytes would take it for a digit and go on to the 4; the right answer is 123.
    const char16_t digitsThenHigh[] = {u'1', u'2', u'3', 0x0130, u'4', 0};
    QStringList fields;
    for (const char* f : {"0.950000", "12345678.5", "0.1234", "1234", "123456789012345", "1234567890123456",
                          "-0.0", "+12.5000", "9999.9999", "1234.5678e2", "1234e", "12,5", ",5", "5.", "", "abc",
                          "nan", "-inf", "1e999", " \t12.25", "00001234", "0123:456", "12/34", "1234 5", "0.1234567890",
                          "12.34.56", "1e-999", "\"33\"", "-", ".", "1.5E-2", "123456789012345678901234"})
        fields << QString::fromLatin1(f);
    fields << QString::fromUtf16(fullWidthNine) << QString::fromUtf16(digitsThenHigh);
    for (const QString& f : fields)
        for (QChar sep : {QChar(u'.'), QChar(u',')}) {
            bool present = false;
            const double v = io::ReadFileNumber(f, sep, u',', present);
            const double apart = io::ReadFileNumber(f, sep, u',');
            // Compares the bytes, since == would let -0.0 pass for 0.0.
            EXPECT_EQ(std::memcmp(&v, &apart, sizeof v), 0) << f.toStdString();
            EXPECT_EQ(present, io::HasFileNumber(f, sep, u',')) << f.toStdString();
        }
    // Agreement alone would miss an error both readings share, so these calls state the values
    // themselves.
    bool present = false;
    EXPECT_EQ(io::ReadFileNumber(u"12345678.5", u'.', u'.', present), 12345678.5);
    EXPECT_EQ(io::ReadFileNumber(u"0.1234", u'.', u'.', present), 0.1234);
    EXPECT_EQ(io::ReadFileNumber(u"9999.9999", u'.', u'.', present), 9999.9999);
    EXPECT_EQ(io::ReadFileNumber(u"123456789012345", u'.', u'.', present), 123456789012345.0);
    EXPECT_EQ(io::ReadFileNumber(u"1234.5678e2", u'.', u'.', present), 123456.78);
    EXPECT_EQ(io::ReadFileNumber(u"123\u01304", u'.', u'.', present), 123.0);
    // Tells of the call just before it. The flag is then still true when the full-width nine is
    // read, so the false below shows that a call also clears it.
    EXPECT_TRUE(present);
    EXPECT_EQ(io::ReadFileNumber(u"\uFF19", u'.', u'.', present), 0.0);
    EXPECT_FALSE(present);
}
