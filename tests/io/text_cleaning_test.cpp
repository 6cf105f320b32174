// The readers' linear text passes.

#include "io/import/text_cleaning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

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

// The search looks at many characters a step: a tag or a decoy at every
// place of texts longer and shorter than a step is found where a search
// character by character finds it.
TEST(TagSearch, FindsTagsAtEveryPlaceOfShortAndLongTexts) {
    const auto byCharacter = [](const QString& hay, QLatin1String needle, qsizetype from) {
        for (qsizetype c = std::max<qsizetype>(from, 0); c + needle.size() <= hay.size(); ++c)
            if (QStringView(hay).mid(c, needle.size()).compare(needle, Qt::CaseInsensitive) == 0) return c;
        return qsizetype(-1);
    };
    for (const char* needle : {"END_DATA", "_DATA", ";;"})
        for (const char* tag : {"end_Data", "END_DATA", "End_Dat", "e", "E", "_data", "_DATA", ";;", ";"})
            for (int size = 0; size < 70; ++size)
                for (int at = 0; at <= size; at += 3) {
                    QString hay(size, u'x');
                    hay.insert(at, QLatin1String(tag));
                    if (size % 5 == 0) hay.append(QStringLiteral("e END_DATA"));
                    for (const qsizetype from : {qsizetype(0), qsizetype(at), qsizetype(at + 1)})
                        EXPECT_EQ(io::IndexOfIgnoringCase(hay, QLatin1String(needle), from),
                                  byCharacter(hay, QLatin1String(needle), from))
                            << needle << " in " << hay.toStdString() << " from " << from;
                }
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

// The rules of the pass, one character at a time.
QString NormaliseByCharacter(const QString& in, QChar separator, bool collapseTabs, io::SeparatorProbe* probe) {
    QString out;
    bool tabSeen = false;
    for (qsizetype i = 0; i < in.size(); ++i) {
        QChar c = in[i];
        if (probe && !tabSeen) {
            if (c == u'\t') {
                probe->tab = tabSeen = true;
            } else if ((c == u';' || c == u',') && i + 1 < in.size() && in[i + 1] == c) {
                (c == u';' ? probe->semicolons : probe->commas) = true;
            }
        }
        if (c == u'\r') {
            c = u'\n';
            if (i + 1 < in.size() && in[i + 1] == u'\n') ++i;
        } else if (!separator.isNull() && c == separator) {
            c = u'\t';
        }
        if (c == u'\n' || c == u'\t' || c == u' ') {
            if (out.isEmpty()) continue;
            if (c == u'\n' && out.back() == u'\n') continue;
            if (c == u'\t' && collapseTabs && out.back() == u'\t') continue;
        }
        out += c;
    }
    return out;
}

// Long texts whose line ends, tabs and separators stand far apart, near
// each other or not at all: the pass seeks them a stretch at a time, and
// must give what the rules give character by character.
TEST(NormaliseText, LongTextsWithSparseAndDenseStops) {
    const QString specials = QStringLiteral("\r\n\t ;,");
    std::uint32_t seed = 12345;
    const auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 24; ++round) {
        // From one special character in about 50000 to one in about 5.
        const std::uint32_t rarity = round % 6 == 0 ? 50000 : round % 6 == 1 ? 20000 : round % 6 == 2 ? 3000
                                     : round % 6 == 3 ? 200 : round % 6 == 4 ? 20 : 5;
        const int allowed = round < 12 ? 6 : 4;  // the second half without ';' and ','
        QString text;
        const int size = 60000 + int(next() % 40000);
        for (int k = 0; k < size; ++k) {
            if (next() % rarity == 0) text += specials[int(next() % allowed)];
            else text += QChar(u'a' + char16_t(next() % 3));
        }
        if (round % 4 == 3) text.insert(int(next() % text.size()), QStringLiteral(";;"));
        for (const QChar separator : {QChar(), QChar(u';'), QChar(u',')}) {
            for (const bool collapseTabs : {false, true}) {
                io::SeparatorProbe seen, expected;
                const QString out = io::NormaliseText(text, separator, collapseTabs, &seen);
                EXPECT_EQ(out, NormaliseByCharacter(text, separator, collapseTabs, &expected))
                    << "round " << round << " separator " << int(separator.unicode()) << " collapse " << collapseTabs;
                EXPECT_EQ(seen.tab, expected.tab) << "round " << round;
                EXPECT_EQ(seen.semicolons, expected.semicolons) << "round " << round;
                EXPECT_EQ(seen.commas, expected.commas) << "round " << round;
                EXPECT_EQ(io::NormaliseText(text, separator, collapseTabs),
                          NormaliseByCharacter(text, separator, collapseTabs, nullptr))
                    << "round " << round;
            }
        }
    }
}

TEST(NormaliseText, PiecesCutAtLineEndsGiveTheWholeTextsResult) {
    // Each piece after the first continues after a line end: its leading
    // blanks and tabs stay (a row of blanks is still a row), its leading
    // line ends meet the one before.
    const char* const texts[] = {
        "A\r\n  \t\r\nB\r\n\r\n\r\n\tC\r\n",
        "A\r\r\n\n B\rC\n",
        "one\ttwo\n   \nthree\t\t\n\n",
    };
    for (const char* t : texts) {
        const QString whole = Q(t);
        QString joined;
        qsizetype start = 0;
        bool first = true;
        // A cut after every line end, a piece of whole lines each.
        for (qsizetype i = 0; i <= whole.size(); ++i) {
            if (i < whole.size() && whole[i] != u'\n' && whole[i] != u'\r') continue;
            const qsizetype end = std::min(i + 1, whole.size());
            QString piece = whole.mid(start, end - start);
            const qsizetype n = io::NormaliseInPlace(reinterpret_cast<char16_t*>(piece.data()), piece.size(), QChar(),
                                                     false, nullptr, !first);
            joined += piece.left(n);
            first = false;
            start = end;
        }
        EXPECT_EQ(joined, io::NormaliseText(whole, QChar(), false)) << t;
    }
}

}  // namespace
