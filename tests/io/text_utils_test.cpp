// Entry cleaning and export text formatting.

#include "io/text_utils/entry_cleaning.h"
#include "io/text_utils/export_text.h"

#include "colour/text_format.h"

#include <gtest/gtest.h>

namespace {

namespace gv = GlobalVariables;

QString Q(const char* s) { return QString::fromUtf8(s); }

// One entry as typed, the limits and kind of its box, and what CleanNumber must make of it.
struct ValidateCase {
    const char* typed;
    float minimum, maximum;
    bool integerOnly;
    char locale;
    const char* cleaned;
    int caret;  // kStays: where it was
};

// No caret position is negative, so -1 can stand for an empty optional and both outcomes fit in
// one int.
constexpr int kStays = -1;

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of
// ValidateCase. A failing row is then named by its typed text, not by its bytes.
void PrintTo(const ValidateCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ValidateTable : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateTable, CleansHoldsAndFormats) {
    const ValidateCase& c = GetParam();
    // Has to come before CleanNumber, whose separator argument is taken from DecSepCheck, and that
    // follows this locale.
    text::ScopedDecimalSeparator locale{QChar(c.locale)};
    // The full cleaning of the RGB vs RGB window's L*a*b* boxes, in their form.
    const io::CleanedNumber n = io::CleanNumber(Q(c.typed), c.minimum, c.maximum, c.integerOnly,
                                                gv::ValidateForm(c.integerOnly), gv::DecSepCheck().front());
    EXPECT_EQ(n.text, Q(c.cleaned));
    // CleanNumber returns a caret when it has to be moved and nothing when it may stay; value_or
    // turns the latter into kStays.
    EXPECT_EQ(n.caret.value_or(kStays), c.caret);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ValidateTable,
    ::testing::Values(ValidateCase{"12a3", 0, 255, true, '.', "123", 2},
                      // An integer box rounds a typed decimal number.
                      ValidateCase{"1.5", 0, 255, true, '.', "2", kStays},
                      ValidateCase{"12.4", 0, 255, true, ',', "12", kStays},
                      ValidateCase{"12.5.7", 0, 255, true, '.', "13", 3},
                      ValidateCase{"1.2.3", 0, 100, false, '.', "1.23", 2},
                      ValidateCase{"-5", 0, 100, false, '.', "5.00", 0},
                      ValidateCase{"-", -100, 100, false, '.', "-0.00", kStays},
                      ValidateCase{"", 0, 100, false, '.', "0.00", kStays},
                      ValidateCase{"", 0.5f, 9.9f, false, '.', "0.5", 3},
                      ValidateCase{"", 0.5f, 9.9f, false, ',', "0,5", 3},
                      ValidateCase{"300", 0, 255, true, '.', "255", 3},
                      ValidateCase{"12", 0.5f, 9.9f, false, ',', "9,9", 3},
                      ValidateCase{".", 0, 100, false, '.', "0.00", 2},
                      ValidateCase{"9.995", 0, 100, false, '.', "9.99", kStays},
                      ValidateCase{"99.95", 0, 100, false, '.', "99.9", kStays},
                      ValidateCase{"99.96", 0, 100, false, '.', "100", kStays},
                      ValidateCase{"3.5", 0, 100, false, ',', "3,50", kStays},
                      ValidateCase{"3,5", 0, 100, false, ',', "3,50", kStays},
                      // A comma is the separator under a "." locale too.
                      ValidateCase{"3,5", 0, 100, false, '.', "3.50", kStays},
                      ValidateCase{"-12,5", -100, 100, false, '.', "-12.5", kStays},
                      ValidateCase{"1,2.3", 0, 100, false, '.', "1.23", 2},
                      ValidateCase{"-2.5", -10, 10, false, '.', "-2.50", kStays},
                      ValidateCase{"0", 0, 100, false, '.', "0.00", 1},
                      ValidateCase{"-0", -10, 10, false, '.', "-0.00", 2},
                      ValidateCase{"0.5", 0, 100, false, '.', ".50", kStays},
                      ValidateCase{"1-2", -10, 100, false, '.', "12.0", 1},
                      ValidateCase{"-12", -255, 255, true, '.', "-12", kStays}));

// What a box keeps while the user types into it: the text as typed but for
// what belongs to no number, the caret moved with it, the value held within
// the limits.
struct TypingCase {
    const char* typed;
    // Where the caret stands in the typed text. Characters removed before it pull it back: in
    // "1e3" with the caret at 2 the e goes, leaving "13" with the caret at 1.
    int caret;
    float minimum, maximum;
    bool integerOnly;
    char locale;
    // The text the box goes on showing, with its separator written as the locale's but otherwise
    // not formatted.
    const char* kept;
    int keptCaret;
    // The number the box stands for meanwhile, held within the limits and rounded in an integer
    // box, so it can differ from the text.
    double value;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << '"' << c.typed << "\" at " << c.caret; }

class TypingTable : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypingTable, KeepsWhatIsTyped) {
    const TypingCase& c = GetParam();
    // The separator is handed over directly, so unlike ValidateTable this test needs no scoped
    // locale.
    const io::TypedNumber t = io::CleanTyping(Q(c.typed), c.caret, c.minimum, c.maximum, c.integerOnly, QChar(c.locale));
    EXPECT_EQ(t.text, Q(c.kept));
    EXPECT_EQ(t.caret, c.keptCaret);
    // A double comparison: 0.8 must be parsed as a double, as a float widened to double would
    // differ from it by far more than the tolerance.
    EXPECT_DOUBLE_EQ(t.value, c.value);
}

// Where CleanNumber would format at once, unfinished texts such as "0.", "." and "-" must survive
// here, or the next key could not complete them; a lone separator or sign is worth 0. A sign is
// kept at the front alone, so "5-" becomes "5", and it is dropped there too when the minimum is 0.
// Of two separators the first stays, so "1,.2" becomes "1.2".
INSTANTIATE_TEST_SUITE_P(
    Entries, TypingTable,
    ::testing::Values(TypingCase{"0", 1, 0, 30, false, '.', "0", 1, 0},
                      TypingCase{"0.", 2, 0, 30, false, '.', "0.", 2, 0},
                      TypingCase{"0.8", 3, 0, 30, false, '.', "0.8", 3, 0.8},
                      TypingCase{"0,8", 3, 0, 30, false, '.', "0.8", 3, 0.8},
                      TypingCase{"0.8", 3, 0, 30, false, ',', "0,8", 3, 0.8},
                      TypingCase{".", 1, 0, 30, false, '.', ".", 1, 0},
                      TypingCase{"-", 1, -100, 100, false, '.', "-", 1, 0},
                      TypingCase{"-0.5", 4, -100, 100, false, '.', "-0.5", 4, -0.5},
                      // No sign where the box takes none; the caret follows the text.
                      TypingCase{"-", 1, 0, 10, false, '.', "", 0, 0},
                      TypingCase{"5-", 2, -10, 10, false, '.', "5", 1, 5},
                      TypingCase{"0.5.", 4, 0, 10, false, '.', "0.5", 3, 0.5},
                      TypingCase{"1.2", 2, 0, 10, false, '.', "1.2", 2, 1.2},
                      TypingCase{"1,.2", 2, 0, 10, false, '.', "1.2", 2, 1.2},
                      TypingCase{"1e3", 2, -100, 100, false, '.', "13", 1, 13},
                      TypingCase{"abc", 3, 0, 100, false, '.', "", 0, 0},
                      TypingCase{"a1b", 1, 0, 100, false, '.', "1", 0, 1},
                      // Out of range: the text stays, the value is the limit.
                      TypingCase{"300", 3, 0, 255, true, '.', "300", 3, 255},
                      TypingCase{"-250", 4, -200, 200, false, '.', "-250", 4, -200},
                      TypingCase{"0.2", 3, 0.5f, 9.9f, false, '.', "0.2", 3, 0.5f},
                      // An integer box keeps the separator and rounds the value.
                      TypingCase{"12.", 3, 0, 255, true, '.', "12.", 3, 12},
                      TypingCase{"12.5", 4, 0, 255, true, '.', "12.5", 4, 13},
                      TypingCase{"", 0, 0, 255, true, '.', "", 0, 0}));

TEST(CleanTyping, AKeptTextIsKeptAgain) {
    // The text a box keeps is what it keeps a second time: writing it back
    // changes nothing more.
    for (const char* typed : {"0.8", "-12,5", "1e3", "abc", "--5", "1.2.3", "0,25", ""}) {
        // The caret is passed as 0 in both calls and not compared; the text and the value are what
        // must settle after one pass, as when "-12,5" has become "-12.5".
        const io::TypedNumber once = io::CleanTyping(Q(typed), 0, -100, 100, false, QChar('.'));
        const io::TypedNumber twice = io::CleanTyping(once.text, 0, -100, 100, false, QChar('.'));
        EXPECT_EQ(twice.text, once.text) << typed;
        EXPECT_DOUBLE_EQ(twice.value, once.value) << typed;
    }
}

// How a typed text fits a number box's range: in it, on its way into it,
// past its limit (cut to it), or refused where it is typed.
TEST(FitOfTyped, RefusesWhatNoFurtherKeyMakesANumberOfTheRangeAndCutsWhatIsPastIt) {
    using io::TypedFit;
    // Short names that keep the table below readable, one row to a typed text.
    constexpr TypedFit In = TypedFit::InRange, On = TypedFit::Unfinished, No = TypedFit::Refused,
                       Cut = TypedFit::PastLimit;
    struct Case {
        const char* text;
        float minimum, maximum;
        bool integerOnly;
        TypedFit fit;
    };
    // Below the minimum, "125" may still grow to 12500 and is unfinished, but "0.4" is refused
    // because more decimals never bring it to 0.5. Negative numbers mirror this: "-1" can become
    // -100, while "5" cannot enter -100 to -1. Unlike CleanTyping, an integer box here refuses a
    // separator, and a sign is refused when the minimum is 0, even in "-0". Both separators are
    // taken, as no locale is given. The long row of nines must count as past the limit, however
    // large the number.
    const Case cases[] = {
        // The temperature of the D series: whole numbers, 4000 to 25000.
        {"", 4000, 25000, true, On},        {"0", 4000, 25000, true, On},     {"1", 4000, 25000, true, On},
        {"125", 4000, 25000, true, On},     {"1250", 4000, 25000, true, On},  {"12500", 4000, 25000, true, In},
        {"3", 4000, 25000, true, On},       {"300", 4000, 25000, true, On},   {"4", 4000, 25000, true, On},
        {"25000", 4000, 25000, true, In},   {"25001", 4000, 25000, true, Cut}, {"30000", 4000, 25000, true, Cut},
        {"12.", 4000, 25000, true, No},     {"12,5", 4000, 25000, true, No},  {"1e9", 4000, 25000, true, No},
        {"-1", 4000, 25000, true, No},      {" 5000", 4000, 25000, true, No},
        // The n factor: 0.5 to 9.9, decimals.
        {"0", 0.5f, 9.9f, false, On},       {"0.", 0.5f, 9.9f, false, On},    {".", 0.5f, 9.9f, false, On},
        {"0.4", 0.5f, 9.9f, false, No},     {"0.5", 0.5f, 9.9f, false, In},   {"0,7", 0.5f, 9.9f, false, In},
        {"0.05", 0.5f, 9.9f, false, No},    {"9.9", 0.5f, 9.9f, false, In},   {"9.90", 0.5f, 9.9f, false, In},
        {"9.91", 0.5f, 9.9f, false, Cut},   {"10", 0.5f, 9.9f, false, Cut},    {"1.2.", 0.5f, 9.9f, false, No},
        {"-1", 0.5f, 9.9f, false, No},      {"-", 0.5f, 9.9f, false, No},
        // Codes of 0 to 255.
        {"255", 0, 255, true, In},          {"256", 0, 255, true, Cut},        {"26", 0, 255, true, In},
        {"260", 0, 255, true, Cut},          {"05", 0, 255, true, In},         {"-0", 0, 255, true, No},
        // Negative numbers grow away from zero.
        {"-", -100, 100, false, On},        {"-5", -100, 100, false, In},     {"-0", -100, 100, false, In},
        {"99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9999999999",
         0, 255, true, Cut},
        {"-101", -100, 100, false, Cut},     {"-0.5", -100, -1, false, No},    {"-1", -100, -50, false, On},
        {"5", -100, -1, false, No},         {"-220", -220, 200, false, In},   {"-230", -220, 200, false, Cut},
    };
    for (const Case& c : cases)
        EXPECT_EQ(io::FitOfTyped(Q(c.text), c.minimum, c.maximum, c.integerOnly), c.fit)
            << c.text << " in " << c.minimum << ".." << c.maximum;
}

// ValidateTable takes its separator from this function, so its comma rows depend on what is
// checked here.
TEST(DecSepCheck, FollowsTheNumberLocale) {
    {
        text::ScopedDecimalSeparator comma(u',');
        EXPECT_EQ(gv::DecSepCheck(), Q(","));
    }
    text::ScopedDecimalSeparator point(u'.');
    EXPECT_EQ(gv::DecSepCheck(), Q("."));
}

// Six values are followed by six formats, each a width and a number of decimals: 8.2 sets 1.5 as
// "1.50" at the right of 8 characters. A format of 0 ends the row, so in the second call the 3 is
// not written although its own format is 7.0.
TEST(TextTable, FixedWidthRows) {
    text::ScopedDecimalSeparator point(u'.');
    EXPECT_EQ(gv::TextTable(1.5, 2.25, 3, 9, 9, 9, 8.2, 9.3, 7.0, 0, 0, 0), Q("    1.50    2.250      3"));
    EXPECT_EQ(gv::TextTable(1.5, 2, 3, 0, 0, 0, 8.2, 0, 7.0, 0, 0, 0), Q("    1.50"));
    // A width is a minimum: 123456.8 needs 8 characters, is written whole in a width of 4 and
    // pushes the next cell to the right.
    EXPECT_EQ(gv::TextTable(123456.789, 1, 0, 0, 0, 0, 4.1, 3.0, 0, 0, 0, 0), Q("123456.8  1"));
    EXPECT_EQ(gv::TextTable(-1.5, 0, 0, 0, 0, 0, 8.2, 0, 0, 0, 0, 0), Q("   -1.50"));
    // A format of 8.7 gives no decimals at all: 2.6 is rounded to 3 and set at the right of 8
    // characters.
    EXPECT_EQ(gv::TextTable(2.6, 0, 0, 0, 0, 0, 8.7, 0, 0, 0, 0, 0), Q("       3"));
    EXPECT_EQ(gv::TextTable(1, 2, 3, 4, 5, 6.5, 2.0, 2.0, 2.0, 2.0, 2.0, 5.1), Q(" 1 2 3 4 5  6.5"));
    // Made while the point is still in force; the later one counts until the end of the test. The
    // value 0.125 then shows a comma and, being below 1, no leading zero.
    text::ScopedDecimalSeparator comma(u',');
    EXPECT_EQ(gv::TextTable(0.125, 0, 0, 0, 0, 0, 9.6, 0, 0, 0, 0, 0), Q("  ,125000"));
}

// Blanks become cell borders: a run of them gives one tab, and so does a slash with blanks around
// it. Blanks at the start of the text vanish, while one at its end leaves a closing tab.
TEST(FormatDataForExport, TabSeparatedCells) {
    EXPECT_EQ(gv::FormatDataForExport(Q("   L*  95.2 / 0.3   b* ")), Q("L*\t95.2\t0.3\tb*\t"));
    // Dropping leading blanks applies to the start of the text, not to each line: the blanks after
    // the line end become a tab, which leaves an empty first cell.
    EXPECT_EQ(gv::FormatDataForExport(Q("a  b\r\n  c d")), Q("a\tb\r\n\tc\td"));
    // A tab already in the text is kept beside the one made from the blank, so the two are not
    // merged.
    EXPECT_EQ(gv::FormatDataForExport(Q("a \tb")), Q("a\t\tb"));
    EXPECT_EQ(gv::FormatDataForExport(Q("\r\n\t x")), Q("x"));
}

}  // namespace
