// The n factor typed key by key: a key the box cannot take (a sign, a
// second separator, a digit that no further digit brings into 0.5 to 9.9,
// a letter) is refused where it is typed, and a paste that holds one or
// passes 9.9 is refused whole; a digit past 9.9 cuts the box to 9.90; the results follow the number the box shows, and keep the
// n factor in use while the box holds none of the range yet ("0." on its
// way to 0.7, an emptied box); once left the box shows the value in its
// mask, the minimum for a number still on its way.

#include "density_fixture.h"

#include "colour/text_format.h"
#include "tests/support/clicks.h"
#include "tests/support/redo_keys.h"
#include "tests/support/typing_pace.h"
#include "tests/tools/typed_keys.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cmath>
#include <vector>

namespace density_test {
namespace {

struct NFactorCase {
    const char* keys;
    const char* kept;   // the box's text once every key is in
    double typing;      // the n factor meanwhile: the value the box keeps when left
    const char* shown;  // after leaving the box
    double value;
    const char* pastedKept = nullptr;  // where a paste of `keys` ends elsewhere
    double pastedValue = 0;
};

void PrintTo(const NFactorCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

// The box starts at "1.70" (the n factor 1.7), its text selected.
const NFactorCase kCases[] = {
    {"0.2", "0.", 1.7, ".50", 0.5, "1.70", 1.7}, {"0.8", "0.8", 0.8, ".80", 0.8},
    {"0.5", "0.5", 0.5, ".50", 0.5},         {".5", ".5", 0.5, ".50", 0.5},
    {"0.25", "0.5", 0.5, ".50", 0.5, "1.70", 1.7}, {"-0.5", "0.5", 0.5, ".50", 0.5, "1.70", 1.7},
    {"2.25", "2.25", 2.25, "2.25", 2.25},    {"12.5", "9.90", 9.9, "9.90", 9.9, "1.70", 1.7},
    {"-12,5", "9.90", 9.9, "9.90", 9.9, "1.70", 1.7}, {"1e3", "9.90", 9.9, "9.90", 9.9, "1.70", 1.7},
    {"abc", "1.70", 1.7, "1.70", 1.7},       {"300", "9.900", 9.9, "9.90", 9.9, "1.70", 1.7},
    {"9.99", "9.90", 9.9, "9.90", 9.9, "1.70", 1.7},      {"1,5", "1.5", 1.5, "1.50", 1.5},
    {"10", "9.90", 9.9, "9.90", 9.9, "1.70", 1.7},
    {"2.256", "2.256", 2.26, "2.26", 2.26},  {"9.9", "9.9", 9.9, "9.90", 9.9},
};

class NFactorTyping : public DensityTest, public ::testing::WithParamInterface<NFactorCase> {
protected:
    framework::TextField& box() {
        tools::Density& d = w();
        selectTest(1);
        d.D_EqSel().SetListIndex(1);  // Yule-Nielsen: the n factor is typed
        framework::TextField& n = d.D_nFactorIN();
        n.setFocus();
        n.selectAll();
        return n;
    }
};

TEST_P(NFactorTyping, KeyByKey) {
    const NFactorCase& c = GetParam();
    framework::TextField& n = box();
    const QString keys = QString::fromLatin1(c.keys), kept = QString::fromLatin1(c.kept);
    for (int k = 0; k < keys.size(); ++k) {
        typed_keys::Type(&n, keys.at(k));
        SCOPED_TRACE(keys.left(k + 1).toStdString());
        if (n.hasSelectedText()) {
            EXPECT_EQ(n.Text(), "1.70") << "a refused first key leaves the selected text";
        } else {
            EXPECT_EQ(n.cursorPosition(), n.Text().size());
        }
    }
    EXPECT_EQ(n.Text(), kept);
    EXPECT_NEAR(w().D_nFactor, c.typing, 1e-6);
    typed_keys::Leave(&n);
    EXPECT_EQ(n.Text(), QString::fromLatin1(c.shown));
    EXPECT_NEAR(w().D_nFactor, c.value, 1e-6);
}

TEST_P(NFactorTyping, Pasted) {
    const NFactorCase& c = GetParam();
    framework::TextField& n = box();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.keys));
    typed_keys::Paste(&n);
    EXPECT_EQ(n.Text(), QString::fromLatin1(c.pastedKept ? c.pastedKept : c.kept));
    if (c.pastedKept) {
        EXPECT_NEAR(w().D_nFactor, c.pastedValue, 1e-6) << "a refused paste changes nothing";
    }
    typed_keys::Leave(&n);
    EXPECT_EQ(n.Text(), QString::fromLatin1(c.pastedKept ? c.pastedKept : c.shown));
    EXPECT_NEAR(w().D_nFactor, c.pastedKept ? c.pastedValue : c.value, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sequences, NFactorTyping, ::testing::ValuesIn(kCases));

// The dot areas of a measured slot, key by key, are those of the number the
// box shows, or of the n factor in use while it shows none of the range
// ("0.", an emptied box); a refused key changes nothing; once left, those
// of the value the box then shows.
TEST_F(DensityTest, DotAreasFollowTheNumberTheBoxShowsKeyByKey) {
    tools::Density& d = w();
    selectTest(1);
    d.D_EqSel().SetListIndex(1);
    paper(0.9);
    measure(0, {0.05, 0.3});  // solid, tint
    const double ds = std::log10(0.9 / 0.05), dt = std::log10(0.9 / 0.3);
    const auto dotArea = [&](double n) { return (1 - std::pow(10, -dt / n)) * 100 / (1 - std::pow(10, -ds / n)); };
    ASSERT_NEAR(d.Shown().DAout(0, 0), dotArea(1.7), 1e-6);

    framework::TextField& n = d.D_nFactorIN();
    struct Step {
        char key;  // '\b' empties the box
        double n;
    };
    struct Sequence {
        std::vector<Step> steps;
        double left;  // once the box is left
    };
    const std::vector<Sequence> sequences = {
        {{{'0', 1.7}, {'.', 1.7}, {'2', 1.7}}, 0.5},
        {{{'1', 1.0}, {'2', 9.9}, {'.', 9.9}, {'5', 9.9}}, 9.9},
        {{{'1', 1.0}, {'.', 1.0}, {'5', 1.5}}, 1.5},
        {{{'3', 3.0}, {'\b', 1.5}}, 1.5},
    };
    for (const Sequence& sequence : sequences) {
        n.setFocus();
        n.selectAll();
        QString typed;
        for (const Step& step : sequence.steps) {
            if (step.key == '\b') {
                n.selectAll();
                typed_keys::Key(&n, Qt::Key_Backspace);
                typed.clear();
            } else {
                typed_keys::Type(&n, QLatin1Char(step.key));
                typed += QLatin1Char(step.key);
            }
            SCOPED_TRACE(typed.toStdString());
            EXPECT_NEAR(d.D_nFactor, step.n, 1e-6);
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(d.Shown().DAout(0, k), dotArea(step.n), 1e-6) << k;
        }
        typed_keys::Leave(&n);
        EXPECT_NEAR(d.D_nFactor, sequence.left, 1e-6);
        EXPECT_NEAR(d.Shown().DAout(0, 0), dotArea(sequence.left), 1e-6) << "after leaving";
    }
    EXPECT_EQ(n.Text(), "1.50") << "the emptied box shows the value it kept";
}

// The cut to 9.90 answers a digit typed past it. A Backspace, a Delete, a
// cut or a paste that would take the box past 9.9 is refused as a spin box
// refuses it: one beep, the text, the caret and the n factor as they were;
// the box, left, shows the value it kept.
TEST_F(DensityTest, AnEditThatRemovesOrPastesPastTheMaximumIsRefusedAsItWas) {
    tools::Density& d = w();
    selectTest(1);
    d.D_EqSel().SetListIndex(1);
    framework::TextField& n = d.D_nFactorIN();
    const struct {
        const char* name;
        std::vector<int> moves;  // keys before the edit, from the start of "1.75"
        int key;                 // the edit
        Qt::KeyboardModifiers modifiers;
        QString text;
        const char* clipboard;  // for a paste
        int caret;              // where the caret stays
    } cases[] = {
        {"Backspace over the point", {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right}, Qt::Key_Backspace,
         Qt::NoModifier, QString(), nullptr, 2},
        {"Delete of the point", {Qt::Key_Home, Qt::Key_Right}, Qt::Key_Delete, Qt::NoModifier, QString(), nullptr, 1},
        {"cut of the point", {Qt::Key_Home, Qt::Key_Right}, Qt::Key_X, Qt::ControlModifier, QString(QChar(24)),
         nullptr, 2},
        {"paste of a digit", {Qt::Key_Home, Qt::Key_Right}, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)), "0",
         1},
        {"paste of a whole number", {Qt::Key_Home}, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)), "12", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ShowWithFocus(*d.Self(), n);
        n.selectAll();
        test_support::TypeToFocus(*d.Self(), QStringLiteral("1.75"));
        ASSERT_EQ(n.Text(), "1.75");
        for (const int move : c.moves)
            test_support::KeyToFocus(*d.Self(), move);
        if (c.key == Qt::Key_X)
            test_support::ChordToFocus(*d.Self(), Qt::Key_Right, Qt::ShiftModifier);  // the point selected
        if (c.clipboard)
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        const int beeps = prompt.beeps();
        test_support::ChordToFocus(*d.Self(), c.key, c.modifiers, c.text);
        EXPECT_EQ(n.Text(), "1.75");
        EXPECT_EQ(n.cursorPosition(), c.caret);
        EXPECT_EQ(n.SelText(), c.key == Qt::Key_X ? "." : "") << "the selection as it was";
        EXPECT_EQ(prompt.beeps(), beeps + 1);
        EXPECT_NEAR(d.D_nFactor, 1.75, 1e-6);
        // The box goes on taking keys.
        test_support::KeyToFocus(*d.Self(), Qt::Key_End);
        test_support::TypeToFocus(*d.Self(), QStringLiteral("1"));
        EXPECT_EQ(n.Text(), "1.751");
        EXPECT_EQ(prompt.beeps(), beeps + 1);
        test_support::KeyToFocus(*d.Self(), Qt::Key_Backspace);
        typed_keys::Leave(&n);
        EXPECT_EQ(n.Text(), "1.75");
        EXPECT_NEAR(d.D_nFactor, 1.75, 1e-6);
    }
    // A digit typed over the point is the cut to the maximum, a refused
    // edit too: one beep.
    test_support::ShowWithFocus(*d.Self(), n);
    n.SetSelection(1, 1);
    const int beeps = prompt.beeps();
    test_support::TypeToFocus(*d.Self(), QStringLiteral("9"));
    EXPECT_EQ(n.Text(), "9.90");
    EXPECT_NEAR(d.D_nFactor, 9.9, 1e-6);
    EXPECT_EQ(prompt.beeps(), beeps + 1);
    typed_keys::Leave(&n);
}

// A number held to a limit is a refused edit: "12" typed is cut to 9.90 and
// "0." left shows .50, each with one beep and no other; a text set from code
// beeps at nothing. The undo keys go back to the n factor typed before the
// key that was held ("1"), then to the one before the typing, and forward
// again, the results following each.
TEST_F(DensityTest, ANFactorHeldToALimitBeepsOnceAndTheUndoKeysWork) {
    tools::Density& d = w();
    selectTest(1);
    d.D_EqSel().SetListIndex(1);
    framework::TextField& n = d.D_nFactorIN();
    const struct {
        const char* keys;
        const char* held;
        bool whenLeft;  // held as the box is left, not as it is typed
    } cases[] = {{"12", "9.90", false}, {"0.", ".50", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        n.SetText(QStringLiteral("1.70"));
        test_support::ShowWithFocus(*d.Self(), n);
        n.selectAll();
        const int beeps = prompt.beeps();
        test_support::TypeToFocus(*d.Self(), QString::fromLatin1(c.keys));
        EXPECT_EQ(prompt.beeps(), beeps + (c.whenLeft ? 0 : 1));
        typed_keys::Leave(&n);
        EXPECT_EQ(n.Text(), c.held);
        EXPECT_EQ(prompt.beeps(), beeps + 1) << "one beep in all";
    }
    const int beeps = prompt.beeps();
    n.SetText(QStringLiteral("12"));
    EXPECT_EQ(n.Text(), "9.90");
    EXPECT_EQ(prompt.beeps(), beeps) << "from code: no beep";

    for (const auto& redo : test_support::kRedoKeys) {
        SCOPED_TRACE(redo.name);
        n.SetText(QStringLiteral("1.70"));
        test_support::ShowWithFocus(*d.Self(), n);
        n.selectAll();
        test_support::TypeToFocus(*d.Self(), QStringLiteral("12"));
        ASSERT_EQ(n.Text(), "9.90");
        ASSERT_NEAR(d.D_nFactor, 9.9, 1e-6);
        const auto undo = [&] {
            test_support::ChordToFocus(*d.Self(), Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
        };
        const auto redoKey = [&] { test_support::ChordToFocus(*d.Self(), redo.key, redo.modifiers, QString(QChar(25))); };
        undo();
        EXPECT_EQ(n.Text(), "1") << "Ctrl+Z gives back the n factor typed before the held key";
        EXPECT_NEAR(d.D_nFactor, 1.0, 1e-6);
        undo();
        EXPECT_EQ(n.Text(), "1.70") << "and then the n factor before the typing";
        EXPECT_NEAR(d.D_nFactor, 1.7, 1e-6);
        redoKey();
        EXPECT_EQ(n.Text(), "1");
        redoKey();
        EXPECT_EQ(n.Text(), "9.90") << "the redo key takes the held key again";
        EXPECT_NEAR(d.D_nFactor, 9.9, 1e-6);
        typed_keys::Leave(&n);
    }
}

// An n factor the user committed and then typed over: Ctrl+Z gives back
// the committed one, whatever the typing before it, Ctrl+Y the typing; a
// number held to a limit as it is typed beeps once for the whole typing,
// also when the box is left.
TEST_F(DensityTest, AnUndoAfterTypingOverACommittedNFactorGivesItBack) {
    tools::Density& d = w();
    selectTest(1);
    d.D_EqSel().SetListIndex(1);
    framework::TextField& n = d.D_nFactorIN();
    n.SetText(QStringLiteral(".80"));
    const auto typeOver = [&](const char* keys) {
        test_support::ShowWithFocus(*d.Self(), n);
        n.selectAll();
        test_support::TypeToFocus(*d.Self(), QString::fromLatin1(keys));
    };
    const auto ctrl = [&](int key, Qt::KeyboardModifiers more, QChar typed) {
        test_support::ChordToFocus(*d.Self(), key, Qt::ControlModifier | more, QString(typed));
    };
    typeOver("2.25");
    typed_keys::Leave(&n);
    ASSERT_EQ(n.Text(), "2.25");
    typeOver("3");
    ctrl(Qt::Key_Z, {}, QChar(26));
    EXPECT_EQ(n.Text(), "2.25") << "the committed n factor";
    EXPECT_NEAR(d.D_nFactor, 2.25, 1e-6);
    ctrl(Qt::Key_Y, {}, QChar(25));
    EXPECT_EQ(n.Text(), "3") << "the typing again, as typed";
    EXPECT_NEAR(d.D_nFactor, 3.0, 1e-6);
    typed_keys::Leave(&n);
    EXPECT_EQ(n.Text(), "3.00") << "the box left shows it in its form";

    // One beep for each number held, however many of its keys the limit
    // refused after it. Back in the box, Ctrl+Z gives back the text before
    // the key that was held ("1" of "12.5"); a number held as the box was
    // left gives back the one before the typing.
    const struct {
        const char* keys;
        const char* held;
        const char* undone;
        double value;
    } cases[] = {{"12.5", "9.90", "1", 1.0}, {"0.3", ".50", "1.75", 1.75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        n.SetText(QStringLiteral("1.75"));
        const int beeps = prompt.beeps();
        typeOver(c.keys);
        typed_keys::Leave(&n);
        EXPECT_EQ(n.Text(), c.held);
        EXPECT_EQ(prompt.beeps(), beeps + 1);
        test_support::ShowWithFocus(*d.Self(), n);
        ctrl(Qt::Key_Z, {}, QChar(26));
        EXPECT_EQ(n.Text(), c.undone);
        EXPECT_NEAR(d.D_nFactor, c.value, 1e-6);
        typed_keys::Leave(&n);
    }

    // An edit the box rewrites as it is left: the undo gives back the text
    // shown before it, the redo the rewritten one, which stays.
    n.SetText(QStringLiteral("1.75"));
    test_support::ShowWithFocus(*d.Self(), n);
    n.end(false);
    test_support::TypeToFocus(*d.Self(), QStringLiteral("5"));
    typed_keys::Leave(&n);
    EXPECT_EQ(n.Text(), "1.75") << "1.755 in the box's form";
    test_support::ShowWithFocus(*d.Self(), n);
    ctrl(Qt::Key_Z, {}, QChar(26));
    EXPECT_EQ(n.Text(), "1.75");
    ctrl(Qt::Key_Y, {}, QChar(25));
    EXPECT_EQ(n.Text(), "1.75");
}

// Ctrl+Z after a key gives back the text as it stood before that key, and
// each redo key exactly what Ctrl+Z took, at every pace of the keys: a
// digit that passes 9.9 (held to 9.90) and a digit past the box's two
// decimals (kept as typed while the box has the focus, its form only once
// it is left) alike. No undo or redo gives an n factor never typed, and the
// results follow each.
TEST_F(DensityTest, UndoAndRedoAfterAKeyGiveBackWhatWasTypedAtEveryPace) {
    tools::Density& d = w();
    selectTest(1);
    d.D_EqSel().SetListIndex(1);
    framework::TextField& n = d.D_nFactorIN();
    const struct {
        const char* start;
        const char* run;     // typed over the selected text; none: the caret put at the end
        const char* last;    // the key undone
        const char* after;   // the box after it
        int beeps;
    } cases[] = {
        {"1.70", "9.9", "5", "9.90", 1},
        {"1.70", "1", "2", "9.90", 1},
        {"1.75", nullptr, "5", "1.755", 0},
        {"1.70", nullptr, "5", "1.705", 0},
    };
    for (const auto& pace : test_support::kTypingPaces)
        for (const auto& c : cases)
            for (const auto& redo : test_support::kRedoKeys) {
                SCOPED_TRACE(std::string(c.start) + " " + (c.run ? c.run : "End") + " " + c.last + ", " + pace.name +
                             ", " + redo.name);
                n.SetText(QString::fromLatin1(c.start));
                test_support::ShowWithFocus(*d.Self(), n);
                const auto chord = [&](int key, Qt::KeyboardModifiers modifiers, QChar typed) {
                    test_support::ChordToFocus(*d.Self(), key, modifiers, QString(typed));
                    test_support::PauseBetweenKeys(*d.Self(), pace.ms);
                };
                if (c.run) {
                    n.selectAll();
                    test_support::TypeAtPace(*d.Self(), QString::fromLatin1(c.run), pace);
                } else {
                    test_support::KeyToFocus(*d.Self(), Qt::Key_End);
                    test_support::PauseBetweenKeys(*d.Self(), pace.ms);
                }
                const QString before = n.Text();
                const double valueBefore = d.D_nFactor;
                const int beeps = prompt.beeps();
                test_support::TypeAtPace(*d.Self(), QString::fromLatin1(c.last), pace);
                ASSERT_EQ(n.Text(), c.after);
                const double valueAfter = d.D_nFactor;
                EXPECT_EQ(prompt.beeps(), beeps + c.beeps);

                for (int round = 0; round < 2; ++round) {
                    chord(Qt::Key_Z, Qt::ControlModifier, QChar(26));
                    EXPECT_EQ(n.Text(), before) << "Ctrl+Z: the text before the key";
                    EXPECT_DOUBLE_EQ(d.D_nFactor, valueBefore);
                    chord(redo.key, redo.modifiers, QChar(25));
                    EXPECT_EQ(n.Text(), c.after) << "the redo key: exactly what Ctrl+Z took";
                    EXPECT_DOUBLE_EQ(d.D_nFactor, valueAfter);
                }
                EXPECT_EQ(prompt.beeps(), beeps + c.beeps) << "undo and redo beep at nothing";
                if (c.run) {
                    chord(Qt::Key_Z, Qt::ControlModifier, QChar(26));
                    chord(Qt::Key_Z, Qt::ControlModifier, QChar(26));
                    EXPECT_EQ(n.Text(), c.start) << "a second Ctrl+Z: the text before the typing";
                }
                typed_keys::Leave(&n);
            }
}

}  // namespace
}  // namespace density_test
