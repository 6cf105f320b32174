#include "colour/text_format.h"
#include "colour/three_digit_mask.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>
#include <limits>
#include <string>

namespace {

struct FormatCase {
    double value;
    const char* mask;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.value << " \"" << c.mask << '"'; }

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, WritesTheMaskedText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(text::Format(c.value, QString::fromLatin1(c.mask), u'.').toStdString(), c.expected)
        << c.value << " with " << c.mask;
    // Appended after a text, in the room reserved for it: the same text,
    // written in place.
    QString out = QStringLiteral("a / ");
    out.reserve(500);
    const QChar* before = out.constData();
    text::AppendFormat(out, c.value, QString::fromLatin1(c.mask), u'.');
    EXPECT_EQ(out.toStdString(), std::string("a / ") + c.expected) << c.value << " with " << c.mask;
    EXPECT_EQ(out.constData(), before) << c.value << " with " << c.mask;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Masks, FormatTable,
    ::testing::Values(
        // "#" writes no integer digit for a zero integer part.
        FormatCase{0.57, "#.00", ".57"}, FormatCase{-0.02, "-#.00", "-.02"},
        FormatCase{0.3, "-#.00", ".30"}, FormatCase{0.8512, "#.00", ".85"},
        FormatCase{0.0512, "#.000", ".051"}, FormatCase{0.0051, "#.0000", ".0051"},
        FormatCase{-0.0123, "-#.000", "-.012"}, FormatCase{1.0234, "#.00", "1.02"},
        FormatCase{0.0, "#.00", ".00"},
        // Whole numbers: zero still writes a digit.
        FormatCase{0.0, "#", "0"}, FormatCase{0.0, "-#", "0"}, FormatCase{0.4, "#", "0"},
        FormatCase{255.0, "#", "255"}, FormatCase{-7.0, "-#", "-7"},
        FormatCase{6504.4, "#", "6504"}, FormatCase{6504.5, "#", "6505"},
        FormatCase{2.5, "#", "3"}, FormatCase{-2.5, "-#", "-3"},
        // Mask switching values of the read-outs.
        FormatCase{9.99, "-#.00", "9.99"}, FormatCase{9.996, "-#.0", "10.0"},
        FormatCase{99.96, "-#", "100"}, FormatCase{99.94, "-#.0", "99.9"},
        FormatCase{100.0, "-#.0", "100.0"}, FormatCase{-12.345678, "-#.000000", "-12.345678"},
        FormatCase{0.31271, "#.0000", ".3127"}, FormatCase{95.047, "-#.0000", "95.0470"},
        // Rounding: nearest, exact binary ties away from zero.
        FormatCase{0.125, "#.00", ".13"}, FormatCase{-0.125, "-#.00", "-.13"},
        FormatCase{0.375, "#.00", ".38"}, FormatCase{1.005, "#.00", "1.00"},  // 1.00499999...
        FormatCase{0.5, "#", "1"}, FormatCase{1.5, "#", "2"},
        // The sign follows the rounded value.
        FormatCase{-0.001, "-#.00", ".00"}, FormatCase{-0.4, "-#", "0"},
        FormatCase{-0.0, "-#.0", ".0"},
        // No sign in the mask: no sign written.
        FormatCase{-5.0, "#", "5"}, FormatCase{-0.57, "#.00", ".57"},
        // "+" always signs.
        FormatCase{5.0, "+#", "+5"}, FormatCase{-5.0, "+#", "-5"},
        // "0" before the point: least integer digits.
        FormatCase{7.0, "#0", "7"}, FormatCase{0.2, "#0", "0"}, FormatCase{0.57, "0.00", "0.57"},
        FormatCase{5.0, "000", "005"},
        // A point without decimals is written.
        FormatCase{150.0, "-#.", "150."}, FormatCase{-150.4, "-#.", "-150."},
        // Optional decimals.
        FormatCase{2.0, "-#.#", "2."}, FormatCase{2.25, "-#.#", "2.3"}, FormatCase{0.996, "#.##", "1."},
        FormatCase{0.5, "#.##", ".5"}, FormatCase{0.123456789, "#.########", ".12345679"},
        FormatCase{0.001, "#.##", "0."},
        // Scientific notation.
        FormatCase{0.075, "#.#e+", "7.5e-2"}, FormatCase{20.0, "#.#e+", "2.e+1"},
        FormatCase{150.0, "#.#e+", "1.5e+2"}, FormatCase{1.0, "#.#e+", "1.e+0"},
        FormatCase{9.96, "#.#e+", "1.e+1"}, FormatCase{0.0, "#.#e+", "0.e+0"},
        FormatCase{12345.0, "#.00e+00", "1.23e+04"}, FormatCase{0.00012, "-#.0e-", "1.2e-4"},
        // Literals pass through.
        FormatCase{45.0, "#%", "45%"}, FormatCase{3.0, "(#)", "(3)"},
        // Non-finite values.
        FormatCase{kNaN, "-#.00", "NaN"}, FormatCase{kInf, "-#.00", "Inf"},
        FormatCase{-kInf, "-#.00", "-Inf"}, FormatCase{kNaN, "+#", "NaN"},
        // Large and tiny magnitudes.
        FormatCase{1e20, "#", "100000000000000000000"}, FormatCase{1e-300, "-#.00", ".00"},
        // Where the quick rounding of scaled values and the exact one meet:
        // values just off a tie, exact ties, scaled values at and past 1e9.
        FormatCase{2.675, "#.00", "2.67"}, FormatCase{0.045, "-#.00", ".04"},  // both just below the tie
        FormatCase{1.125, "#.00", "1.13"}, FormatCase{-1.125, "-#.00", "-1.13"},
        FormatCase{254.5, "#", "255"}, FormatCase{99.95, "-#.0", "100.0"},
        FormatCase{999999999.5, "#", "1000000000"}, FormatCase{12345678.125, "-#.00", "12345678.13"},
        FormatCase{-12345678.125, "-#.00", "-12345678.13"}, FormatCase{123456789012.345, "-#.00", "123456789012.35"},
        FormatCase{1000000000000000.5, "#", "1000000000000001"},
        // Negatives that round to zero keep no minus; "+" then signs them as zero.
        FormatCase{-0.005, "-#.00", "-.01"}, FormatCase{-0.0049, "-#.00", ".00"},
        FormatCase{-0.0049, "+#.00", "+.00"}, FormatCase{-0.4, "+#", "+0"}, FormatCase{kInf, "+#", "+Inf"},
        // Exponents: a mantissa carried to 10, three-digit and padded exponents.
        FormatCase{9.995, "#.00e+", "9.99e+0"}, FormatCase{9.9951, "#.00e+", "1.00e+1"},
        FormatCase{1e100, "#.#e+", "1.e+100"}, FormatCase{-1.5e-7, "-#.0e-", "-1.5e-7"},
        FormatCase{-0.04, "-#.0e-", "-4.0e-2"}, FormatCase{1e-5, "#.##e+00", "1.e-05"},
        FormatCase{0.00125, "+0.0E-000", "+1.3e-003"},
        // Literals on both sides of a signed number.
        FormatCase{-4.35, "x-#.0 nm", "x-4.3 nm"}));

// AppendFormat and WritePlainFixed write plain fixed masks by a shortcut;
// it must give the general writer's characters for every double, signs,
// ties, carries, huge and non-finite values included, and fall back for
// every other mask.
TEST(Format, TheShortcutWritesWhatTheGeneralWriterWrites) {
    const char16_t* masks[] = {u"#",      u"-#",      u"#.0",      u"-#.0",      u"#.00",      u"-#.00",
                               u"-#.000", u"-#.0000", u"-#.00000", u"-#.000000", u"-#.0000000", u"#0",
                               u"0.000",  u"-0.0000", u"-#0.00",   u"-#0.000000", u"-#.",       u"0",
                               u"00.0",   u"-#.000000000", u"-#.0000000000", u"-0000000000.0",
                               // More integer places than a shortcut's number has digits.
                               u"-00000000000.00",
                               // Not plain: the general writer only.
                               u"-#.#", u"-0.0####", u"+#.00", u"x-#.0 nm", u"#.00e+", u"E", u""};
    const double kInf = std::numeric_limits<double>::infinity();
    std::vector<double> values{0.0, -0.0, 0.5, -0.5, 1.5, 2.5, 0.05, 0.125, -0.125, 0.0049999999999999, 0.005,
                               99.95, 99.949999999999989, 9.995, 0.45, 1e-300, -1e-300, 4.9e-324,
                               999999999.4, 999999999.5, 999999999.6, 1e9, 1e9 - 1, 99999999.95, 9999999.995,
                               4294967295.5, 4294967296.0, 1e15 + 0.5, 1.7976931348623157e308, -1e20,
                               std::nextafter(0.5, 0.0), std::nextafter(0.5, 1.0), std::nextafter(2.5, 3.0),
                               std::nextafter(0.015, 0.0), 0.015, std::nextafter(0.015, 1.0), kInf, -kInf,
                               std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(0x5eed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(-8, 12);
    for (int i = 0; i < 4000; ++i) {
        values.push_back(unit(random) * std::pow(10.0, scale(random)));
        // Values on the grid of a few decimals, and next to it: the ties
        // and near-ties of every mask.
        const double grid = std::round(unit(random) * 1e7) / std::pow(10.0, scale(random) % 7 + 1);
        values.push_back(grid);
        values.push_back(std::nextafter(grid, 0.0));
        std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
    }
    // Each mask also read once beforehand: the same text again.
    std::vector<text::ParsedMask> parsed;
    for (const char16_t* mask : masks)
        parsed.emplace_back(mask);
    const auto check = [&](size_t m, double v, QChar sep) {
        const char16_t* mask = masks[m];
        QString fast = QStringLiteral("a / ");
        QString general = fast;
        QString once = fast;
        text::AppendFormat(fast, v, mask, sep);
        text::AppendFormatGeneral(general, v, mask, sep);
        text::AppendFormat(once, v, parsed[m], sep);
        ASSERT_EQ(fast.toStdString(), general.toStdString())
            << std::hexfloat << v << " with " << QString::fromUtf16(mask).toStdString();
        ASSERT_EQ(once.toStdString(), general.toStdString())
            << std::hexfloat << v << " with " << QString::fromUtf16(mask).toStdString() << " read once";
        // Written in place, where the shortcut takes the value: the same
        // characters, and none written past the text's end.
        char16_t room[text::kPlainFixedRoom + 2];
        std::fill(std::begin(room), std::end(room), u'#');
        if (const char16_t* end = text::WritePlainFixed(room, v, parsed[m], sep)) {
            ASSERT_EQ(QString::fromUtf16(room, end - room).toStdString(), general.mid(4).toStdString())
                << std::hexfloat << v << " with " << QString::fromUtf16(mask).toStdString() << " in place";
            ASSERT_TRUE(std::all_of(end, static_cast<const char16_t*>(std::end(room)), [](char16_t c) { return c == u'#'; }))
                << std::hexfloat << v << " with " << QString::fromUtf16(mask).toStdString() << " past the end";
        }
    };
    for (const QChar sep : {QChar(u'.'), QChar(u',')})
        for (size_t m = 0; m < std::size(masks); ++m)
            for (const double v : values)
                check(m, v, sep);
    // The masks in turn, more of them than are kept between calls, and two
    // alternating: every one still writes its own text.
    for (size_t i = 0; i < 400; ++i) {
        check(i % std::size(masks), values[i], QChar(u'.'));
        check(i % 2, values[i], QChar(u'.'));
        check(3 + i % 3, values[i], QChar(u'.'));
    }
}

// The masks the shortcut is for take it for an ordinary value (the fields'
// numbers are written that way); the others, and integer places beyond the
// shortcut's ten, never do.
TEST(Format, OnlyPlainFixedMasksTakeTheShortcut) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"#", true},       {u"-#.0", true},   {u"#.00", true},    {u"-#.000000000", true}, {u"-#.", true},
        {u"0000000000", true}, {u"00.0", true}, {u"-00000000000.00", false}, {u"-#.0000000000", false},
        {u"-#.#", false},   {u"+#.00", false}, {u"x-#.0 nm", false}, {u"#.00e+", false}, {u"", false}};
    for (const auto& [mask, takes] : cases) {
        char16_t room[text::kPlainFixedRoom];
        const text::ParsedMask parsed(mask);
        for (const double v : {0.5678, -0.071, 0.0})
            EXPECT_EQ(text::WritePlainFixed(room, v, parsed, QChar(u'.')) != nullptr, takes)
                << QString::fromUtf16(mask).toStdString() << " " << v;
    }
}

// Three digits at most, by magnitude: the tier changes where the rounding
// would carry into a fourth digit.
TEST(Format, TheThreeDigitMaskNeverWritesAFourthDigit) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.004, ".00"},  {9.994, "9.99"},   {9.995, "10.0"},  {-9.995, "-10.0"}, {99.94, "99.9"},
                 {99.95, "100"},  {-99.95, "-100"},  {-5.5, "-5.50"},  {123.4, "123"},    {-0.5, "-.50"}};
    for (const auto& c : cases)
        EXPECT_EQ(text::Format(c.value, text::ThreeDigitMask(c.value), QChar(u'.')), QString::fromLatin1(c.text))
            << c.value;
}

TEST(Format, UsesTheLocaleSeparator) {
    {
        text::ScopedDecimalSeparator comma(u',');
        EXPECT_EQ(text::Format(3.5, u"-#.00"), QStringLiteral("3,50"));
        EXPECT_EQ(text::Format(-0.02, u"-#.00"), QStringLiteral("-,02"));
        EXPECT_EQ(text::Format(150, u"-#."), QStringLiteral("150,"));
        EXPECT_EQ(text::DecimalSeparator(), QChar(u','));
        {
            text::ScopedDecimalSeparator point(u'.');
            EXPECT_EQ(text::Format(3.5, u"-#.0"), QStringLiteral("3.5"));
        }
        EXPECT_EQ(text::DecimalSeparator(), QChar(u','));
    }
    text::ScopedDecimalSeparator point(u'.');
    EXPECT_EQ(text::Format(3.5, u"-#.00"), QStringLiteral("3.50"));
}

TEST(Format, TheKeptSeparatorFollowsEveryOverrideAndItsEnd) {
    const QString point = QLocale::system().decimalPoint();
    const QChar system = point.isEmpty() ? QChar(u'.') : point.front();
    const QChar other = system == u',' ? QChar(u'.') : QChar(u',');
    EXPECT_EQ(text::DecimalSeparator(), system);
    EXPECT_EQ(text::DecimalSeparator(), system) << "read again from what was kept";
    text::SetDecimalSeparatorOverride(other);
    EXPECT_EQ(text::Format(1.5, u"#.0"), QString("1") + other + "5");
    text::SetDecimalSeparatorOverride(std::nullopt);
    EXPECT_EQ(text::Format(1.5, u"#.0"), QString("1") + system + "5");
    {
        text::ScopedDecimalSeparator scoped(other);
        EXPECT_EQ(text::DecimalSeparator(), other);
    }
    EXPECT_EQ(text::DecimalSeparator(), system);
    text::RefreshDecimalSeparator();
    EXPECT_EQ(text::DecimalSeparator(), system);
}

struct ValCase {
    const char* text;
    double expected;
};

void PrintTo(const ValCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ValTable : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValTable, ReadsTheLeadingNumber) {
    const ValCase& c = GetParam();
    EXPECT_DOUBLE_EQ(text::Val(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ValTable,
    ::testing::Values(ValCase{"12abc", 12}, ValCase{"", 0}, ValCase{"abc", 0}, ValCase{".934", 0.934},
                      ValCase{"-.02", -0.02}, ValCase{"  42", 42}, ValCase{"\t7", 7}, ValCase{"+5", 5},
                      ValCase{"-", 0}, ValCase{".", 0}, ValCase{"-.", 0}, ValCase{"1.5.3", 1.5},
                      ValCase{"2.e", 2}, ValCase{"7.5e-2", 0.075}, ValCase{"1e3x", 1000},
                      ValCase{"1e", 1}, ValCase{"1e+", 1}, ValCase{"3,5", 3}, ValCase{"0x1F", 0},
                      ValCase{"nan", 0}, ValCase{"inf", 0}, ValCase{"6504.4 K", 6504.4},
                      ValCase{"00012", 12}, ValCase{"1e-400", 0}));

TEST(Val, OutOfRangeIsAnInfinityOfItsSign) {
    EXPECT_EQ(text::Val(u"1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(text::Val(u"-1e400"), -std::numeric_limits<double>::infinity());
}

TEST(Val, IgnoresTheLocale) {
    text::ScopedDecimalSeparator comma(u',');
    EXPECT_DOUBLE_EQ(text::Val(u"1.25"), 1.25);
    EXPECT_DOUBLE_EQ(text::Val(u"1,25"), 1.0);
}

TEST(CDbl, ReadsWithTheLocaleSeparator) {
    {
        text::ScopedDecimalSeparator comma(u',');
        EXPECT_DOUBLE_EQ(text::CDbl(u"3,5"), 3.5);
        EXPECT_DOUBLE_EQ(text::CDbl(u"3.5"), 3.0);
        EXPECT_DOUBLE_EQ(text::CDbl(text::Format(-12.25, u"-#.00")), -12.25);
    }
    text::ScopedDecimalSeparator point(u'.');
    EXPECT_DOUBLE_EQ(text::CDbl(u"3.5"), 3.5);
    EXPECT_DOUBLE_EQ(text::CDbl(u"3,5"), 3.0);
}

TEST(Fields, CountAndPick) {
    EXPECT_EQ(text::CountFields(u"", u"\t"), 0);
    EXPECT_EQ(text::CountFields(u"a", u"\t"), 1);
    EXPECT_EQ(text::CountFields(u"a\tb\tc", u"\t"), 3);
    EXPECT_EQ(text::CountFields(u"a\tb\t", u"\t"), 3);  // a trailing tab adds an empty field
    EXPECT_EQ(text::CountFields(u"\t", u"\t"), 2);
    EXPECT_EQ(text::CountFields(u"a, b, c", u", "), 3);
    EXPECT_EQ(text::CountFields(u"abc", u""), 1);

    EXPECT_EQ(text::NthField(u"a\tb\tc", u"\t", 1), QStringLiteral("a"));
    EXPECT_EQ(text::NthField(u"a\tb\tc", u"\t", 3), QStringLiteral("c"));
    EXPECT_EQ(text::NthField(u"a\t\tc", u"\t", 2), QString());
    EXPECT_EQ(text::NthField(u"a\tb\tc", u"\t", 4), QString());
    EXPECT_EQ(text::NthField(u"a\tb\tc", u"\t", 0), QString());
    EXPECT_EQ(text::NthField(u"a, b, c", u", ", 2), QStringLiteral("b"));
    EXPECT_EQ(text::NthField(u"", u"\t", 1), QString());
}

TEST(IntegerConversion, DefinedForEveryDouble) {
    EXPECT_EQ(text::TruncToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(text::TruncToInt32(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(text::TruncToInt32(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(text::TruncToInt32(-2.9), -2);
    EXPECT_EQ(text::TruncToInt64(1e300), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(text::TruncToInt64(-std::numeric_limits<double>::infinity()),
              std::numeric_limits<int64_t>::min());
    EXPECT_EQ(text::TruncToInt64(123456789012.7), 123456789012LL);
    EXPECT_EQ(text::RoundToInt32(2.5), 3);
    EXPECT_EQ(text::RoundToInt32(-2.5), -3);
    EXPECT_EQ(text::RoundToInt32(std::numeric_limits<double>::infinity()),
              std::numeric_limits<int32_t>::max());
}

}  // namespace
