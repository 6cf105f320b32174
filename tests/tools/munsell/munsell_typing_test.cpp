// Numbers typed into the Munsell window key by key, as users type them: a
// key the box cannot take (a sign or a separator it takes none of, a letter)
// is refused where it is typed and a paste that holds one is refused whole,
// as is a paste or a deletion that would pass the maximum;
// a digit past the box's maximum cuts it to the maximum at once; the box
// keeps what it takes while it has the focus (the caret behind the last
// key), and the limits and display masks apply when the box is left.

#include "tests/tools/munsell/munsell_fixture.h"
#include "colour/munsell_engine.h"
#include "tests/support/clicks.h"
#include "tests/tools/typed_keys.h"
#include "shell/number_entry.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cmath>
#include <limits>
#include <utility>

namespace munsell_test {

namespace {

using tools::Munsell;

enum class Box { Hue, Value, Chroma, L, A, R };

framework::TextField& boxOf(Munsell& m, Box b) {
    switch (b) {
    case Box::Hue: return m.HVCbox(0);
    case Box::Value: return m.HVCbox(1);
    case Box::Chroma: return m.HVCbox(2);
    case Box::L: return m.LabBox(0);
    case Box::A: return m.LabBox(1);
    case Box::R: break;
    }
    return m.RGBbox(0);
}

double storedOf(Munsell& m, Box b) {
    switch (b) {
    case Box::Hue: return m.HVCin()[0];
    case Box::Value: return m.HVCin()[1];
    case Box::Chroma: return m.HVCin()[2];
    case Box::L: return m.LABin()[0];
    case Box::A: return m.LABin()[1];
    case Box::R: break;
    }
    return m.RGBin()[0];
}

using typed_keys::Key;
using typed_keys::KeyCode;

struct TypedCase {
    Box box;
    const char* keys;  // typed one by one; "" clears the box with Backspace
    const char* kept;  // the box's text once every key is in; "=" as it was
    const char* shown;  // after leaving the box; "=" as it was
    double value;       // stored after leaving the box; NaN: as it was
    const char* pastedShown = nullptr;  // after a paste of `keys` and leaving, where it differs; "=" as it was
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << int(c.box) << " \"" << c.keys << '"'; }

constexpr double kAsItWas = std::numeric_limits<double>::quiet_NaN();

// Hue, value and chroma (family YR, chroma up to 24): one decimal, no sign.
// L* (-200 to 100) and a* (-999 to 999): automatic decimals. R: a whole
// number of 0 to 255, of at most 3 characters.
const TypedCase kCases[] = {
    {Box::Hue, "0.8", "0.8", ".8", 0.8},            {Box::Hue, "0.5", "0.5", ".5", 0.5},
    {Box::Hue, ".5", ".5", ".5", 0.5},              {Box::Hue, "0.25", "0.25", ".3", 0.3},
    {Box::Hue, "-0.5", "0.5", ".5", 0.5, "="},      {Box::Hue, "12.5", "10.0", "10.0", 10, "="},
    {Box::Hue, "-12,5", "10.0", "10.0", 10, "="},   {Box::Hue, "1e3", "10.0", "10.0", 10, "="},
    {Box::Hue, "9.99", "9.99", "10.0", 10},         {Box::Hue, "10", "10", "10.0", 10},
    {Box::Hue, "300", "10.00", "10.0", 10, "="},
    // Step 0 of YR is step 10 of R.
    {Box::Hue, "", "", "10.0", 10},                 {Box::Hue, "abc", "=", "=", kAsItWas, "="},

    {Box::Value, "0.8", "0.8", ".8", 0.8},          {Box::Value, "0.5", "0.5", ".5", 0.5},
    {Box::Value, ".5", ".5", ".5", 0.5},            {Box::Value, "0.25", "0.25", ".3", 0.3},
    {Box::Value, "-0.5", "0.5", ".5", 0.5, "="},    {Box::Value, "12.5", "10.0", "10.0", 10, "="},
    {Box::Value, "-12,5", "10.0", "10.0", 10, "="}, {Box::Value, "1e3", "10.0", "10.0", 10, "="},
    {Box::Value, "", "", ".0", 0},                  {Box::Value, "abc", "=", "=", kAsItWas, "="},
    {Box::Value, "300", "10.00", "10.0", 10, "="},    {Box::Value, "9.99", "9.99", "10.0", 10},
    {Box::Value, "10", "10", "10.0", 10},

    {Box::Chroma, "0.8", "0.8", ".8", 0.8},         {Box::Chroma, "0.5", "0.5", ".5", 0.5},
    {Box::Chroma, ".5", ".5", ".5", 0.5},           {Box::Chroma, "0.25", "0.25", ".3", 0.3},
    {Box::Chroma, "-0.5", "0.5", ".5", 0.5, "="},   {Box::Chroma, "12.5", "12.5", "12.5", 12.5},
    {Box::Chroma, "-12,5", "12.5", "12.5", 12.5, "="}, {Box::Chroma, "1e3", "13", "13.0", 13, "="},
    {Box::Chroma, "", "", ".0", 0},                 {Box::Chroma, "abc", "=", "=", kAsItWas, "="},
    {Box::Chroma, "300", "24.00", "24.0", 24, "="}, {Box::Chroma, "9.99", "9.99", "10.0", 10},
    {Box::Chroma, "10", "10", "10.0", 10},

    {Box::L, "0.8", "0.8", ".80", 0.8},             {Box::L, "0.5", "0.5", ".50", 0.5},
    {Box::L, ".5", ".5", ".50", 0.5},               {Box::L, "0.25", "0.25", ".25", 0.25},
    {Box::L, "-0.5", "-0.5", "-.50", -0.5},         {Box::L, "12.5", "12.5", "12.5", 12.5},
    {Box::L, "-12,5", "-12.5", "-12.5", -12.5},     {Box::L, "1e3", "13", "13.0", 13, "="},
    {Box::L, "", "", ".00", 0},                     {Box::L, "abc", "=", "=", kAsItWas, "="},
    {Box::L, "300", "100.0", "100", 100, "="},           {Box::L, "9.99", "9.99", "9.99", 9.99},
    {Box::L, "10", "10", "10.0", 10},

    {Box::A, "0.8", "0.8", ".80", 0.8},             {Box::A, "0.5", "0.5", ".50", 0.5},
    {Box::A, ".5", ".5", ".50", 0.5},               {Box::A, "0.25", "0.25", ".25", 0.25},
    {Box::A, "-0.5", "-0.5", "-.50", -0.5},         {Box::A, "12.5", "12.5", "12.5", 12.5},
    {Box::A, "-12,5", "-12.5", "-12.5", -12.5},     {Box::A, "1e3", "13", "13.0", 13, "="},
    {Box::A, "", "", ".00", 0},                     {Box::A, "abc", "=", "=", kAsItWas, "="},
    {Box::A, "300", "300", "300", 300},            {Box::A, "9.99", "9.99", "9.99", 9.99},
    {Box::A, "10", "10", "10.0", 10},

    // A whole number: the separator is refused, the box keeps the digits.
    {Box::R, "0.8", "08", "8", 8, "="},             {Box::R, "0.5", "05", "5", 5, "="},
    {Box::R, ".5", "5", "5", 5, "="},               {Box::R, "0.25", "025", "25", 25, "="},
    {Box::R, "-0.5", "05", "5", 5, "="},            {Box::R, "12.5", "125", "125", 125, "="},
    {Box::R, "-12,5", "125", "125", 125, "="},      {Box::R, "1e3", "13", "13", 13, "="},
    {Box::R, "", "", "0", 0},                       {Box::R, "abc", "=", "=", kAsItWas, "="},
    {Box::R, "300", "255", "255", 255, "="},             {Box::R, "9.99", "255", "255", 255, "="},
    {Box::R, "10", "10", "10", 10},
};

class MunsellTyping : public MunsellTest, public ::testing::WithParamInterface<TypedCase> {
protected:
    static QString asItWas(const char* text, const QString& before) {
        return QLatin1String(text) == QLatin1String("=") ? before : QString::fromLatin1(text);
    }
    void SetUp() override {
        MunsellTest::SetUp();
        GV::PrefRGBvsRGB_clipXYZ = QStringLiteral("0");
    }
    // A box of the window as the user finds it: family YR, the box's text
    // selected, so the first key replaces it.
    framework::TextField& start(Box b) {
        Munsell& m = w();
        m.HueMenu().SetListIndex(1);
        framework::TextField& box = boxOf(m, b);
        box.setFocus();
        box.selectAll();
        return box;
    }
};

TEST_P(MunsellTyping, KeyByKeyTheBoxKeepsTheNumberAndLeavingAppliesTheMask) {
    const TypedCase& c = GetParam();
    framework::TextField& box = start(c.box);
    const QString before = box.Text();
    const double storedBefore = storedOf(w(), c.box);
    const QString keys = QString::fromLatin1(c.keys);
    const QString kept = asItWas(c.kept, before);
    if (keys.isEmpty())
        Key(&box, Qt::Key_Backspace);
    for (int k = 0; k < keys.size(); ++k) {
        typed_keys::Type(&box, keys.at(k));
        SCOPED_TRACE(keys.left(k + 1).toStdString());
        // The caret is behind what the box took, where the next key belongs.
        EXPECT_EQ(box.cursorPosition(), box.Text().size());
    }
    EXPECT_EQ(box.Text(), kept);
    leave(box);
    EXPECT_EQ(box.Text(), asItWas(c.shown, before));
    EXPECT_NEAR(storedOf(w(), c.box), std::isnan(c.value) ? storedBefore : c.value, 1e-9);
    if (c.box == Box::Hue) {
        EXPECT_EQ(w().HueMenu().Text(), kept.isEmpty() ? "R" : "YR");
    }
}

TEST_P(MunsellTyping, APasteIsKeptAsTypedUntilTheBoxIsLeft) {
    const TypedCase& c = GetParam();
    framework::TextField& box = start(c.box);
    const QString before = box.Text();
    const QString keys = QString::fromLatin1(c.keys);
    QGuiApplication::clipboard()->setText(keys);
    typed_keys::Paste(&box);
    if (keys.isEmpty())
        Key(&box, Qt::Key_Delete);
    leave(box);
    EXPECT_EQ(box.Text(), asItWas(c.pastedShown ? c.pastedShown : c.shown, before));
}

INSTANTIATE_TEST_SUITE_P(Sequences, MunsellTyping, ::testing::ValuesIn(kCases));

TEST_F(MunsellTest, ReturnLeavesTheBoxAndCodeSetsTheMaskAtOnce) {
    Munsell& m = w();
    framework::TextField& box = m.HVCbox(2);
    // Return, and the keypad's Enter (which sends the same "\r").
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
                                         std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
        SCOPED_TRACE(key == Qt::Key_Enter ? "Enter" : "Return");
        box.setFocus();
        box.selectAll();
        for (const char k : {'0', '.', '8'})
            typed_keys::Type(&box, QLatin1Char(k));
        EXPECT_EQ(box.Text(), "0.8");
        EXPECT_DOUBLE_EQ(m.HVCin()[2], 0.8);  // converted while typing
        Key(&box, key, modifiers);
        EXPECT_EQ(box.Text(), ".8");
        // Leaving again after no typing changes nothing.
        leave(box);
        EXPECT_EQ(box.Text(), ".8");
    }
    // A text from code is cleaned in full at once.
    m.LabBox(0).SetText(QStringLiteral("0.8"));
    EXPECT_EQ(m.LabBox(0).Text(), ".80");
}

// Hue 0 of a family is hue 10 of the family before it, round the circle: 0
// typed in R gives 10RP, in YR 10R, and so on to 0P giving 10PB.
TEST_F(MunsellTest, HueZeroTypedInEachFamilyIsTenOfTheFamilyBefore) {
    Munsell& m = w();
    const struct {
        const char *family, *before;
    } cases[] = {{"R", "RP"}, {"YR", "R"}, {"Y", "YR"}, {"GY", "Y"},  {"G", "GY"},
                 {"BG", "G"}, {"B", "BG"}, {"PB", "B"}, {"P", "PB"}, {"RP", "P"}};
    for (int row = 0; row < 10; ++row) {
        const auto& c = cases[row];
        SCOPED_TRACE(c.family);
        m.HueMenu().SetListIndex(row);
        ASSERT_EQ(m.HueMenu().Text(), c.family);
        framework::TextField& hue = m.HVCbox(0);
        hue.setFocus();
        hue.selectAll();
        typed_keys::Type(&hue, QLatin1Char('0'));
        leave(hue);
        EXPECT_EQ(m.HueMenu().Text(), c.before);
        EXPECT_EQ(hue.Text(), "10.0");
        EXPECT_DOUBLE_EQ(m.HVCin()[0], 10);
    }
}

// A chroma typed past the family's largest is cut to it at once and marked,
// with one beep, and the zone is that of the largest chroma: never a
// shorter number. A key
// that no further key makes a chroma is refused with the desktop's beep.
TEST_F(MunsellTest, ChromaTypedPastTheFamilysMaximumIsCutToItAndMarked) {
    Munsell& m = w();
    const auto readOuts = [&m] {
        QStringList r;
        for (int i = 0; i < 3; ++i)
            r << m.RGBout(i).Text() << m.LabOut(i).Text();
        return r;
    };
    const struct {
        int row;
        const char* family;
        const char* keys;
        const char* largest;
    } cases[] = {{1, "YR", "30", "24"}, {2, "Y", "25", "20"}, {7, "PB", "45", "44"}, {2, "Y", "20.5", "20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        m.HueMenu().SetListIndex(c.row);
        framework::TextField& box = m.HVCbox(2);
        type(box, QString::fromLatin1(c.largest));
        leave(box);
        const QStringList atLargest = readOuts();
        type(box, QStringLiteral("8"));
        leave(box);
        ASSERT_NE(readOuts(), atLargest);
        box.setFocus();
        box.selectAll();
        const int beeps = prompt_.beeps();
        for (const char k : std::string(c.keys))
            typed_keys::Type(&box, QLatin1Char(k));
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.largest) + ".0");
        EXPECT_EQ(box.cursorPosition(), box.Text().size());
        EXPECT_EQ(m.NaC_label(3).Text(), QStringLiteral("MAX for ") + c.family);
        EXPECT_DOUBLE_EQ(m.HVCin()[2], QString::fromLatin1(c.largest).toDouble());
        EXPECT_EQ(readOuts(), atLargest);
        EXPECT_EQ(prompt_.beeps(), beeps + 1) << "the cut digit is refused as typed: one beep";
        leave(box);
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.largest) + ".0");
        EXPECT_EQ(readOuts(), atLargest);
        // The next change of a box empties the mark.
        type(m.HVCbox(1), QStringLiteral("5"));
        EXPECT_EQ(m.NaC_label(3).Text(), "");
    }
}

TEST_F(MunsellTest, AKeyNoFurtherKeyMakesValidIsRefusedWithABeep) {
    Munsell& m = w();
    const struct {
        framework::TextField* box;
        const char* start;
        const char* key;
    } cases[] = {
        {&m.HVCbox(2), "1", "x"},    // a letter
        {&m.HVCbox(1), "1.5", "."},  // a second point
        {&m.HVCbox(0), "5.", ","},   // a second point, either key
        {&m.HVCbox(2), "", "-"},     // a minus where nothing is negative
        {&m.RGBbox(0), "12", "."},   // a point in a whole-number box
        {&m.RGBbox(1), "", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        framework::TextField& box = *c.box;
        box.setFocus();
        box.selectAll();
        if (!*c.start)
            Key(&box, Qt::Key_Backspace);
        for (const char k : std::string(c.start))
            typed_keys::Type(&box, QLatin1Char(k));
        const QString before = box.Text();
        const int beeps = prompt_.beeps();
        typed_keys::Type(&box, QLatin1Char(*c.key));
        EXPECT_EQ(box.Text(), before);
        EXPECT_EQ(prompt_.beeps(), beeps + 1);
        // A digit goes on as before, without a beep.
        typed_keys::Type(&box, QLatin1Char('1'));
        EXPECT_EQ(box.Text(), before + "1");
        EXPECT_EQ(prompt_.beeps(), beeps + 1);
        leave(box);
    }
}

// A refused edit that leaves the box's text as it was beeps as every
// refused edit does. The L* box holds "-5", typed while the clip option
// was off; with the option on (as the Preferences window sets it) the box
// takes no L* below 0, and a "5" typed over the selected "5", or pasted
// there, gives the same "-5": refused, one beep each, the text as it was.
// Return and Tab, which only ask about the text the box holds, do not beep.
TEST_F(MunsellTest, ARefusedEditThatLeavesTheTextAsItWasBeeps) {
    GV::PrefRGBvsRGB_clipXYZ = QStringLiteral("0");
    Munsell& m = w();
    framework::TextField& box = m.LabBox(0);
    test_support::ShowWithFocus(*m.Self(), box);
    box.selectAll();
    test_support::TypeToFocus(*m.Self(), QStringLiteral("-5"));
    ASSERT_EQ(box.Text(), "-5");
    GV::PrefRGBvsRGB_clipXYZ = QStringLiteral("1");
    QGuiApplication::clipboard()->setText(QStringLiteral("5"));
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    } edits[] = {{"a 5 typed", Qt::Key_5, Qt::NoModifier}, {"a 5 pasted", Qt::Key_V, Qt::ControlModifier}};
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        test_support::KeyToFocus(*m.Self(), Qt::Key_End);
        test_support::ChordToFocus(*m.Self(), Qt::Key_Left, Qt::ShiftModifier);
        ASSERT_EQ(box.SelText(), "5");
        const int beeps = prompt_.beeps();
        test_support::ChordToFocus(*m.Self(), e.key, e.modifiers);
        EXPECT_EQ(box.Text(), "-5");
        EXPECT_EQ(prompt_.beeps(), beeps + 1);
    }
    const int beeps = prompt_.beeps();
    test_support::KeyToFocus(*m.Self(), Qt::Key_Return);
    test_support::KeyToFocus(*m.Self(), Qt::Key_Tab);
    EXPECT_EQ(prompt_.beeps(), beeps) << "no edit, no beep";
    GV::PrefRGBvsRGB_clipXYZ = QStringLiteral("0");
}

// The R, G and B boxes of a window just opened, whose change handlers have
// not run yet, judge a paste as every later edit: one past 255 or with a
// separator is refused whole with a beep. Codes of 0 kept from the last run
// give the boxes their texts before any handler runs.
TEST_F(MunsellTest, APasteIntoAnUntouchedCodeBoxIsJudgedByItsDomain) {
    GV::PrefMunsell_RGBspace = QStringLiteral("sRGB");
    for (int c = 0; c < 3; ++c) GV::PrefMunsell_RGBin(c) = 0;
    Munsell& m = w();
    for (int i = 0; i < 3; ++i)
        for (const char* pasted : {"300", "0.5", "1e3"}) {
            SCOPED_TRACE(testing::Message() << i << ' ' << pasted);
            framework::TextField& box = m.RGBbox(i);
            test_support::ShowWithFocus(*m.Self(), box);
            box.selectAll();
            const QString before = box.Text();
            const int stored = m.RGBin()[static_cast<size_t>(i)];
            const int beeps = prompt_.beeps();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
            test_support::ChordToFocus(*m.Self(), Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
            EXPECT_EQ(box.Text(), before);
            EXPECT_EQ(prompt_.beeps(), beeps + 1);
            leave(box);
            EXPECT_EQ(box.Text(), before);
            EXPECT_EQ(m.RGBin()[static_cast<size_t>(i)], stored);
        }
}

// The cut to the maximum (one beep) answers a digit typed past it ("MAX for"
// at the chroma); a Backspace, a Delete or a paste that would take a box past its
// maximum is refused: one beep, the text, the caret and the stored value as
// they were, no mark.
TEST_F(MunsellTest, AnEditThatRemovesOrPastesPastTheMaximumIsRefusedAsItWas) {
    Munsell& m = w();
    const struct {
        const char* name;
        framework::TextField* box;
        int index;  // in HVCin
        const char* start;
        std::vector<int> moves;  // from the end of the text
        int key;
        QString text;
        const char* clipboard;
        int caret;
    } cases[] = {
        {"value, Backspace over the point", &m.HVCbox(1), 1, "6.5", {Qt::Key_Left}, Qt::Key_Backspace, QString(),
         nullptr, 2},
        {"value, Delete of the point", &m.HVCbox(1), 1, "6.5", {Qt::Key_Left, Qt::Key_Left}, Qt::Key_Delete,
         QString(), nullptr, 1},
        {"chroma, Backspace over the point", &m.HVCbox(2), 2, "12.5", {Qt::Key_Left}, Qt::Key_Backspace, QString(),
         nullptr, 3},
        {"hue, paste of a digit", &m.HVCbox(0), 0, "2.5", {Qt::Key_Left, Qt::Key_Left}, Qt::Key_V,
         QString(QChar(22)), "7", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        framework::TextField& box = *c.box;
        test_support::ShowWithFocus(*m.Self(), box);
        box.selectAll();
        test_support::TypeToFocus(*m.Self(), QString::fromLatin1(c.start));
        ASSERT_EQ(box.Text(), QString::fromLatin1(c.start));
        const double stored = m.HVCin()[static_cast<size_t>(c.index)];
        test_support::KeyToFocus(*m.Self(), Qt::Key_End);
        for (const int move : c.moves)
            test_support::KeyToFocus(*m.Self(), move);
        if (c.clipboard)
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        const int beeps = prompt_.beeps();
        test_support::ChordToFocus(*m.Self(), c.key, c.text.isEmpty() ? Qt::NoModifier : Qt::ControlModifier,
                                   c.text);
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.start));
        EXPECT_EQ(box.cursorPosition(), c.caret);
        EXPECT_EQ(prompt_.beeps(), beeps + 1);
        EXPECT_EQ(m.HVCin()[static_cast<size_t>(c.index)], stored);
        EXPECT_EQ(m.NaC_label(3).Text(), "");
        leave(box);
        EXPECT_EQ(m.HVCin()[static_cast<size_t>(c.index)], stored);
    }
    // A digit typed past the chroma's maximum is the cut, with its mark.
    framework::TextField& chroma = m.HVCbox(2);
    test_support::ShowWithFocus(*m.Self(), chroma);
    chroma.selectAll();
    const int beeps = prompt_.beeps();
    test_support::TypeToFocus(*m.Self(), QStringLiteral("30"));
    EXPECT_EQ(chroma.Text(), text::Format(::Munsell::ChromaMax(m.HueMenu().Text()), u"#.0"));
    EXPECT_EQ(m.NaC_label(3).Text(), "MAX for " + m.HueMenu().Text());
    EXPECT_EQ(prompt_.beeps(), beeps + 1);
}

// A box left with a number whose separator ends it shows the value in the
// box's own form, as the window writes the value: no lone separator.
TEST_F(MunsellTest, ABoxLeftWithATrailingSeparatorShowsTheValueInItsOwnForm) {
    Munsell& m = w();
    GV::PrefRGBvsRGB_clipXYZ = QStringLiteral("0");
    const struct {
        framework::TextField* box;
        const char* keys;
        const char* shown;
    } cases[] = {
        {&m.LabBox(0), "100.", "100"}, {&m.LabBox(1), "250.", "250"}, {&m.LabBox(2), "-250.", "-250"},
        {&m.LabBox(1), "50.", "50.0"}, {&m.HVCbox(1), "9.", "9.0"},   {&m.HVCbox(2), "10.", "10.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        framework::TextField& box = *c.box;
        test_support::ShowWithFocus(*m.Self(), box);
        box.selectAll();
        test_support::TypeToFocus(*m.Self(), QString::fromLatin1(c.keys));
        ASSERT_EQ(box.Text(), QString::fromLatin1(c.keys));
        leave(box);
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(m.LABin()[0], 100);
    EXPECT_EQ(m.LABin()[1], 50);
    EXPECT_EQ(m.LABin()[2], -250);
}

TEST_F(MunsellTest, WhileANumberIsTypedTheZoneAndTheDifferenceUseItWithinItsRange) {
    Munsell& m = w();
    GV::PrefRGBvsRGB_clipXYZ = QStringLiteral("0");
    framework::TextField& box = m.LabBox(0);
    box.setFocus();
    box.selectAll();
    for (const char k : {'3', '0', '0'})
        typed_keys::Type(&box, QLatin1Char(k));
    EXPECT_EQ(box.Text(), "100.0") << "a digit past 100 cuts the box to 100";
    const QString typing = m.DeltaText(2).Text();
    const QStringList hvc = {m.HVC2out(0).Text(), m.HVC2out(1).Text(), m.HVC2out(2).Text()};
    leave(box);
    EXPECT_EQ(box.Text(), "100");
    EXPECT_EQ(m.DeltaText(2).Text(), typing);
    EXPECT_EQ(QStringList({m.HVC2out(0).Text(), m.HVC2out(1).Text(), m.HVC2out(2).Text()}), hvc);
}

TEST_F(MunsellTest, StepTenOfAFamilyComesBackAsTenNotAsZeroOfTheNext) {
    Munsell& m = w();
    const struct {
        int row;
        const char* hue;
    } cases[] = {{0, "10R"}, {2, "10Y"}, {4, "10G"}, {6, "10B"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hue);
        m.HueMenu().SetListIndex(c.row);
        type(m.HVCbox(0), QStringLiteral("10"));
        type(m.HVCbox(1), QStringLiteral("6"));
        type(m.HVCbox(2), QStringLiteral("8"));
        // Munsell to L*a*b*, and back through the L*a*b* zone.
        m.InsertButton(1).Push();
        EXPECT_EQ(m.HVC2out(0).Text(), c.hue);
    }
}

// The chroma typed for a family of a large maximum stays in its box when
// the hue moves to a family whose maximum is smaller: the box then holds a
// text its range no longer takes (as chroma 14 where the maximum is 10).
// Tab, Shift+Tab and Return out of it ask nothing and edit nothing: no
// beep, the text as it stood.
TEST_F(MunsellTest, LeavingAChromaTheFamilyNoLongerTakesDoesNotBeep) {
    Munsell& m = w();
    framework::PopupMenu& families = m.HueMenu();
    int wide = -1, narrow = -1;
    for (int r = 0; r < families.ListCount(); ++r) {
        const double most = ::Munsell::ChromaMax(families.List(r));
        if (most <= 0)
            continue;  // the neutral has no chroma
        if (wide < 0 || most > ::Munsell::ChromaMax(families.List(wide)))
            wide = r;
        if (narrow < 0 || most < ::Munsell::ChromaMax(families.List(narrow)))
            narrow = r;
    }
    ASSERT_GE(wide, 0);
    ASSERT_GE(narrow, 0);
    const double beyond = ::Munsell::ChromaMax(families.List(narrow)) + 4;
    ASSERT_LT(beyond, ::Munsell::ChromaMax(families.List(wide)));
    const QString typed = QString::number(beyond);
    const QString shown = text::Format(beyond, u"#.0");
    framework::TextField& chroma = m.HVCbox(2);
    framework::TextField& value = m.HVCbox(1);
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    } leaves[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
    };
    for (const auto& leave : leaves) {
        SCOPED_TRACE(leave.name);
        families.SetListIndex(wide);
        test_support::ShowWithFocus(*m.Self(), chroma);
        chroma.selectAll();
        test_support::TypeToFocus(*m.Self(), typed);
        test_support::KeyToFocus(*m.Self(), Qt::Key_Tab);
        families.SetListIndex(narrow);
        ASSERT_EQ(chroma.Text(), shown);
        ASSERT_FALSE(shell::HoldsNumberInDomain(chroma)) << families.Text().toStdString();
        // Into the box by Tab from the value, as the user comes to it.
        value.setFocus(Qt::TabFocusReason);
        test_support::KeyToFocus(*m.Self(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &chroma);
        const int beeps = prompt_.beeps();
        test_support::ChordToFocus(*m.Self(), leave.key, leave.modifiers);
        EXPECT_EQ(prompt_.beeps(), beeps);
        EXPECT_EQ(chroma.Text(), shown);
        EXPECT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join(" | ").toStdString();
    }
}

}  // namespace

}  // namespace munsell_test
