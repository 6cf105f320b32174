// The n factor typed key by key: the box keeps the number while it is typed
// (no stray digit, no limit in the middle of a number) and shows the limit
// or its mask once it is left.

#include "density_fixture.h"

#include "tests/tools/typed_keys.h"

#include <QClipboard>
#include <QGuiApplication>

namespace density_test {
namespace {

struct NFactorCase {
    const char* keys;
    const char* kept;   // the box's text once every key is in
    double typing;      // the n factor meanwhile, held within 0.5 to 9.9
    const char* shown;  // after leaving the box
    double value;
};

void PrintTo(const NFactorCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

const NFactorCase kCases[] = {
    {"0.2", "0.2", 0.5, "0.5", 0.5},      {"0.8", "0.8", 0.8, ".80", 0.8},
    {"0.5", "0.5", 0.5, ".50", 0.5},      {".5", ".5", 0.5, ".50", 0.5},
    {"0.25", "0.25", 0.5, "0.5", 0.5},    {"-0.5", "0.5", 0.5, ".50", 0.5},
    {"2.25", "2.25", 2.25, "2.25", 2.25}, {"12.5", "12.5", 9.9, "9.9", 9.9},
    {"-12,5", "12.5", 9.9, "9.9", 9.9},   {"1e3", "13", 9.9, "9.9", 9.9},
    {"abc", "", 0.5, "0.5", 0.5},         {"300", "300", 9.9, "9.9", 9.9},
    {"9.99", "9.99", 9.9, "9.9", 9.9},    {"1,5", "1.5", 1.5, "1.50", 1.5},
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
        EXPECT_TRUE(kept.startsWith(n.Text())) << n.Text().toStdString();
        EXPECT_EQ(n.cursorPosition(), n.Text().size());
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
    EXPECT_EQ(n.Text(), QString::fromLatin1(c.kept));
    typed_keys::Leave(&n);
    EXPECT_EQ(n.Text(), QString::fromLatin1(c.shown));
    EXPECT_NEAR(w().D_nFactor, c.value, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sequences, NFactorTyping, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace density_test
