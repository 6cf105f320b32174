// The key filter of the custom RGB space dialog's number fields, one table
// per member under both decimal separators, and the slope suggestion.

#include "tools/custom_space/space_entry.h"

#include <gtest/gtest.h>

namespace custom_space_test {
namespace {

using namespace tools::custom_space;
using K = EntryStep::Kind;

const QString kBack(QChar(8));
const QString kDel(QChar(127));

// One row of a key table. What the last three fields mean depends on the expected kind: a Write
// row uses them all, a Caret row only caret2, and Beep and Nothing rows leave them as filler.
struct KeyCase {
    EntryMember member;
    // The field within the member. It can change the result: in the gamma table the same "3" typed
    // at caret 1 leaves the caret at 1 for index 3 but at 2 for index 0.
    int index;
    const char* text;  // "." stands for the separator under test
    int caret;
    const char* selection;
    const char* key;  // "," also stands for the separator; "\b" backspace, "\x7f" delete
    K kind;
    const char* written;  // after the write, "." standing for the separator
    // These are expected outputs, while the caret above is an input. They need not lie inside the
    // written text: a backspace at caret 0 expects -1, and a separator typed over the whole text
    // at caret 7 expects 9.
    int checkCaret, caret2;
};

QString WithSeparator(const char* s, QChar sep) { return QString::fromLatin1(s).replace(QLatin1Char('.'), sep); }

// Runs every row twice, once per separator, so a table is written only with dots: "0.31270"
// becomes "0,31270" on the second pass.
void RunCases(const std::vector<KeyCase>& cases) {
    for (QChar sep : {QChar('.'), QChar(',')}) {
        for (const KeyCase& c : cases) {
            const QString text = WithSeparator(c.text, sep);
            // Unlike the texts, the key is not translated. A "." row therefore also types a dot
            // into "0,31270", which checks that either character counts as the separator under
            // both settings.
            QString key = QString::fromLatin1(c.key);
            if (key == QLatin1String("\b"))
                key = kBack;
            SCOPED_TRACE(text.toStdString() + " caret " + std::to_string(c.caret) + " key " + c.key + " sep " +
                         std::string(1, char(sep.unicode())));
            const EntryStep s = FilterKey(c.member, c.index, text, c.caret, WithSeparator(c.selection, sep), key, sep);
            EXPECT_EQ(s.kind, c.kind);
            // Carets and text are compared only for the kinds that carry them, so the filler in
            // Beep and Nothing rows is never checked.
            if (c.kind == K::Write) {
                EXPECT_EQ(s.text, WithSeparator(c.written, sep));
                EXPECT_EQ(s.checkCaret, c.checkCaret);
                EXPECT_EQ(s.caret, c.caret2);
            } else if (c.kind == K::Caret) {
                EXPECT_EQ(s.caret, c.caret2);
            }
        }
    }
}

// A separator typed just before the existing one moves past it (caret 1 to 2), just after it does
// nothing, and elsewhere beeps. The filter lets an eighth character through as a Write; the dialog
// is what refuses the sixth decimal.
TEST(SpaceEntryTest, IlluminantFilter) {
    const auto I = EntryMember::Illuminant;
    RunCases({
        {I, 0, "0.31270", 1, "", ".", K::Caret, "", 0, 2},  // steps over the separator
        {I, 0, "0.31270", 2, "", ",", K::Nothing, "", 0, 0},
        {I, 0, "0.31270", 5, "", ".", K::Beep, "", 0, 0},
        {I, 0, "0.31270", 7, "0.31270", ".", K::Write, "0", 7, 9},  // over the whole text: a zero
        {I, 0, "", 0, "", ".", K::Write, "0", 0, 2},
        {I, 0, "0.31270", 1, "", "\b", K::Write, "0.31270", 2, 1},  // the leading zero comes back
        {I, 0, "0.31270", 0, "", "\x7f", K::Write, "0.31270", 0, 1},
        {I, 0, "0.31270", 0, "", "\b", K::Write, "0.31270", 0, -1},  // nothing before the caret
        {I, 0, "0.31270", 7, "", "5", K::Write, "0.312705", 7, 8},  // an eighth character
        {I, 0, "0.31270", 0, "0.31270", "1", K::Write, "1", 0, 1},
        {I, 0, "0.31270", 3, "", "-", K::Beep, "", 0, 0},
        {I, 0, "0.31270", 3, "", "a", K::Beep, "", 0, 0},
        {I, 0, "0.31270", 0, "0.31270", "\b", K::Write, "", 0, 1},
    });
}

// A minus is accepted only at the front and only once. Deleting the leading zero of "0.64" without
// a selection puts it back, but deleting it as a selection leaves ".64". A separator over an empty
// field writes "0." here, where the illuminant filter writes a bare "0".
TEST(SpaceEntryTest, PrimariesFilter) {
    const auto P = EntryMember::Primary;
    RunCases({
        {P, 0, "0.6400", 1, "", ".", K::Caret, "", 0, 2},
        {P, 0, "0.6400", 2, "", ",", K::Nothing, "", 0, 0},
        {P, 0, "0.6400", 4, "", ".", K::Beep, "", 0, 0},
        {P, 0, "", 0, "", ",", K::Write, "0.", 0, 2},
        {P, 0, ".64", 0, "", "-", K::Write, "-.64", 0, 1},
        {P, 0, ".64", 2, "", "-", K::Beep, "", 0, 0},
        {P, 0, "-.64", 0, "", "-", K::Beep, "", 0, 0},
        {P, 1, "0.3300", 0, "0.3300", "-", K::Write, "-", 0, 2},
        {P, 0, "0.64", 1, "", "\b", K::Write, "0.64", 2, 1},
        {P, 0, "0.64", 0, "", "\x7f", K::Write, "0.64", 0, 1},
        {P, 0, "0.64", 0, "0", "\b", K::Write, ".64", 0, 1},  // a removed selection gets no zero back
        {P, 0, "64", 0, "", ".", K::Write, ".64", 0, 1},
        {P, 0, "0.6400", 6, "", "1", K::Write, "0.64001", 6, 7},
        {P, 0, "0.6400", 3, "", " ", K::Beep, "", 0, 0},
    });
}

// Neither gamma member has a row that accepts a minus. Backspacing the separator of "10.00000"
// gives "1000000" here, as the filter applies no upper limit; in the dialog the same key ends at
// "10.00000" again because the value is held at 10.
TEST(SpaceEntryTest, GammaAndSimpleGammaFilters) {
    const auto G = EntryMember::Gamma;
    const auto S = EntryMember::SimpleGamma;
    RunCases({
        {G, 3, "12.500000", 2, "", ".", K::Caret, "", 0, 3},
        {G, 3, "12.500000", 3, "", ".", K::Nothing, "", 0, 0},
        {G, 3, "12.500000", 0, "", ".", K::Beep, "", 0, 0},
        {G, 0, "0.055000", 0, "0.055000", ",", K::Write, "0.", 0, 2},
        {G, 3, "0.500000", 1, "", "3", K::Write, "03.500000", 1, 1},  // the slope's "0" caret rule
        {G, 0, "0.500000", 1, "", "3", K::Write, "03.500000", 1, 2},
        {G, 1, "0.450000", 3, "", "-", K::Beep, "", 0, 0},
        {S, 0, "2.200000", 0, "2.200000", "3", K::Write, "3", 0, 1},
        {S, 0, "", 0, "", ".", K::Write, "0.", 0, 2},
        {S, 0, "2.200000", 1, "", ".", K::Caret, "", 0, 2},
        {S, 0, "2.200000", 2, "", ".", K::Nothing, "", 0, 0},
        {S, 0, "2.200000", 5, "", ".", K::Beep, "", 0, 0},
        {S, 0, "2.500000", 1, "", "\b", K::Write, "0.500000", 2, 1},
        {S, 0, "10.00000", 3, "", "\b", K::Write, "1000000", 3, 2},
        {S, 0, "2.500000", 0, "", "\x7f", K::Write, "0.500000", 0, 1},
        {S, 0, "2", 1, "", "\b", K::Write, "", 2, 1},
        {S, 0, "2.200000", 3, "", "x", K::Beep, "", 0, 0},
    });
}

// The computed texts agree with ((1 + a) * t^g - a) / t. For the first row, 0.018^0.45 is about
// 0.16401, so (1.099 * 0.16401 - 0.099) / 0.018 gives about 4.5138.
TEST(SpaceEntryTest, SlopeSuggestion) {
    struct Case {
        double a, g, t, s0;
        SlopeSuggestion::Kind kind;
        const char* text;
        bool negative, changed;
    };
    // Only the upper side is capped: 0, 0.1, 0.0001 works out near 3981 and is held at 200, while
    // -9998 stays. Large negative results lose decimals, six at -47, four at -498 and two at
    // -9998. A zero t resets a nonzero slope, and suggests nothing once the slope is already 0.
    const Case cases[] = {
        {0.099, 0.45, 0.018, 4.5, SlopeSuggestion::Computed, "4.513775", false, true},
        {0.09929682680944, 0.45, 0.018053968510807, 4.5, SlopeSuggestion::Computed, "4.500000", false, false},
        {0.055, 0.416666666666667, 0.0031308, 12.92, SlopeSuggestion::Computed, "12.919991", false, true},
        {0.16, 0.333333, 0.008856, 9.033, SlopeSuggestion::Computed, "9.033006", false, true},
        {0.1115, 0.45, 0.0228, 4, SlopeSuggestion::Computed, "4.002588", false, true},
        {0.5, 0.9, 0.01, 4, SlopeSuggestion::Computed, "-47.622660", true, true},
        {0.5, 1, 0.001, 4, SlopeSuggestion::Computed, "-498.5000", true, true},
        {1, 1, 0.0001, 4, SlopeSuggestion::Computed, "-9998.00", true, true},
        {0, 0.1, 0.0001, 4, SlopeSuggestion::Computed, "200.000000", false, true},
        {0, 0.1, 0.0001, 200, SlopeSuggestion::Computed, "200.000000", false, false},
        {0.099, 0.45, 0, 4.5, SlopeSuggestion::Reset, "0.000000", false, true},  // no linear segment left
        {0.099, 0.45, 0, 0, SlopeSuggestion::None, "", false, false},
        {0, 0, 0.018, 4.5, SlopeSuggestion::None, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SlopeSuggestion s = SuggestSlope(c.a, c.g, c.t, c.s0);
        EXPECT_EQ(s.kind, c.kind);
        // Compared as text, so the number of decimals is part of what is checked, not just the
        // value.
        EXPECT_EQ(s.text, QLatin1String(c.text));
        EXPECT_EQ(s.negative, c.negative);
        // Tells whether the suggestion differs from the slope passed in: 12.92 against 12.919991
        // counts as a change, 4.5 against "4.500000" does not.
        EXPECT_EQ(s.changed, c.changed);
    }
}

}  // namespace
}  // namespace custom_space_test
