// The readers' linear text passes.

#include "io/import/text_cleaning.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

TEST(TagSearch, FindsTheFirstOccurrenceInAnyCase) {
    const struct {
        const char* hay;
        const char* needle;
        qsizetype from;
        qsizetype expected;
    } cases[] = {
        {"x END_DATA", "END_DATA", 0, 2},
        {"eeee end_dat End_Data", "END_DATA", 0, 13},
        {"E e E e eNd_DaTa", "END_DATA", 0, 8},
        {"END_DATA", "END_DATA", 1, -1},
        {"END_DAT", "END_DATA", 0, -1},
        {"abc", "", 1, 1},
        {"_begin_data", "BEGIN_DATA", 0, 1},
        {"BEGIN_DATA BEGIN_DATA", "BEGIN_DATA", 1, 11},
        {"1.5e-3 2E+1 enD_data", "END_DATA", 0, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(io::IndexOfIgnoringCase(Q(c.hay), QLatin1String(c.needle), c.from), c.expected) << c.hay;
}

TEST(NormaliseText, OnePass) {
    // Without a separator: line ends, leading white space and empty lines.
    EXPECT_EQ(io::NormaliseText(Q("\r\n \t\nA;B\r\r\nC\t\tD\n\n"), QChar(), false), Q("A;B\nC\t\tD\n"));
    // With one: it becomes a tab and runs of tabs shrink.
    EXPECT_EQ(io::NormaliseText(Q(";A;;B\n;\n"), QChar(u';'), true), Q("A\tB\n\t\n"));
    // Line ends, separators and tabs next to each other, at the ends of the
    // text and between longer runs of ordinary text.
    const struct {
        const char* in;
        QChar separator;
        bool collapseTabs;
        const char* out;
    } cases[] = {
        {"A\r", QChar(), false, "A\n"},
        {"A\rB\r\nC\n\rD\r\r", QChar(), false, "A\nB\nC\nD\n"},
        {"first line\r\n\r\n  second\tline \r\nthird", QChar(), false, "first line\n  second\tline \nthird"},
        {" \t\r\nA\t\t\tB\t", QChar(), true, "A\tB\t"},
        {"A\t\t\tB", QChar(), false, "A\t\t\tB"},
        {"ab;;cd\r\n;ef;\t;gh", QChar(u';'), true, "ab\tcd\n\tef\tgh"},
        {"1,5,,2\n,,", QChar(u','), true, "1\t5\t2\n\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(io::NormaliseText(Q(c.in), c.separator, c.collapseTabs), Q(c.out)) << c.in;
}

}  // namespace
