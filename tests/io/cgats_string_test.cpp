// The text fields of CGATS data lines: what the writers put in quotes, how
// the reader takes a field back, and the decimal-separator rule that stops
// at strings.

#include "io/export/cgats_string.h"

#include <gtest/gtest.h>

namespace {

struct StringCase {
    const char16_t* text;
    const char16_t* written;
};

TEST(CgatsString, QuotesTheTextAndReplacesWhatWouldEndTheFieldOrString) {
    const StringCase cases[] = {
        // A comment sign, a comma and letters outside ASCII stay as they are,
        // inside the quotes.
        {u"#12", u"\"#12\""},
        {u"a,b;c", u"\"a,b;c\""},
        {u"Gr\u00FCn-\u00E9t\u00E9", u"\"Gr\u00FCn-\u00E9t\u00E9\""},
        {u"\U0001F600", u"\"\U0001F600\""},
        // A double quote inside would end the string: it becomes a single one.
        {u"6\"x4\"", u"\"6'x4'\""},
        {u"it's", u"\"it's\""},
        // Tabs and line ends would split the field or the line: blanks,
        // which a quoted string keeps.
        {u"a\tb", u"\"a b\""},
        {u"a\r\nb\n", u"\"a  b \""},
        {u"dark skin", u"\"dark skin\""},
        {u"", u"\"\""},
    };
    for (const StringCase& c : cases)
        EXPECT_EQ(io::CgatsString(QString::fromUtf16(c.text)), QString::fromUtf16(c.written))
            << QString::fromUtf16(c.text).toStdString();
}

TEST(CgatsString, AFieldReadBackLosesOnePairOfQuotes) {
    struct Case {
        const char* field;
        bool quoted;
        const char* text;
    } cases[] = {
        {"\"ab\"", true, "ab"},       {"\"\"", true, ""},        {"\"\"x\"\"", true, "\"x\""},
        {"ab", false, "ab"},          {"\"ab", false, "\"ab"},   {"ab\"", false, "ab\""},
        {"\"", false, "\""},          {"", false, ""},
    };
    for (const Case& c : cases) {
        const QString field = QString::fromLatin1(c.field);
        EXPECT_EQ(io::IsCgatsString(field), c.quoted) << c.field;
        EXPECT_EQ(io::CgatsStringText(field).toString(), QString::fromLatin1(c.text)) << c.field;
    }
    // What a writer writes, the reader takes back.
    const QString name = QString::fromUtf16(u"#1,Gr\u00FCn");
    EXPECT_EQ(io::CgatsStringText(io::CgatsString(name)).toString(), name);
}

TEST(CgatsString, TheSeparatorRuleReachesOnlyWhatLiesOutsideStrings) {
    struct Case {
        const char* line;
        char from, to;
        const char* expected;
    } cases[] = {
        {"1.5\t\"a.b\"\t2.5", '.', ',', "1,5\t\"a.b\"\t2,5"},
        // After a closed string the numbers are rewritten again.
        {"\"x.y\"\t3.5\t\"p.q\"\t4.5", '.', ',', "\"x.y\"\t3,5\t\"p.q\"\t4,5"},
        {"0,25\t\"1,2\"", ',', '.', "0.25\t\"1,2\""},
        {"7.25", '.', ',', "7,25"},
        // An unclosed string runs to the end of the text.
        {"1.5\t\"a.b\t2.5", '.', ',', "1,5\t\"a.b\t2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(io::ReplaceOutsideStrings(QString::fromLatin1(c.line), QChar(c.from), QChar(c.to)),
                  QString::fromLatin1(c.expected))
            << c.line;
}

}  // namespace
