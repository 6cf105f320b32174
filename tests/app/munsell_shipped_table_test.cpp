// The Munsell engine on the Munsell table of the shipped colour-deck
// database, loaded as start-up loads it.

#include "app/reference_loaders.h"

#include "colour/global_variables.h"
#include "colour/munsell_engine.h"
#include "colour/text_format.h"
#include "data/shipped_decks_path.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/colour/munsell_fixture.h"

namespace GV = GlobalVariables;

namespace {

const char* kFamilies[] = {"R", "YR", "Y", "GY", "G", "BG", "B", "PB", "P", "RP"};

// Position of a hue text ("2.5YR") on the 0-100 circle; false for "N" and "N.A.".
bool HueKey(const QString& text, double& key) {
    const int order[] = {1, 3, 5, 7, 9, 0, 2, 4, 6, 8};  // two-letter names first
    for (int f : order) {
        const QString name = QString::fromLatin1(kFamilies[f]);
        if (text.endsWith(name) && text.size() > name.size()) {
            key = 10 * f + text::Val(text.chopped(name.size()));
            return true;
        }
    }
    return false;
}

double HueDistance(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 100.0);
    return d > 50 ? 100 - d : d;
}

class MunsellOnShippedTable : public ::testing::Test {
protected:
    MunsellOnShippedTable() : paths_(dir_.path()) {
        GV::resetForTests();
        GV::PrefRGBvsRGB_clipXYZ = "1";
    }
    ~MunsellOnShippedTable() override { GV::resetForTests(); }

    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS),
                                paths_.paths().ProgramFolder() + "/ColorDecks_R2.zvd"));
        App::loadMunsell_HVC();
        ASSERT_TRUE(prompt_.texts().isEmpty()) << prompt_.texts().join('|').toStdString();
        Munsell::Munsell_ReorderHVC(tables_);
    }

    QTemporaryDir dir_;
    framework::ScopedPaths paths_;
    framework::ScopedScriptedPrompt prompt_;
    Munsell::HVCTables tables_;
};

TEST_F(MunsellOnShippedTable, TabulatedChipsComeBackAsThemselves) {
    ASSERT_EQ(tables_.rows(), GV::HVC_Data.extent(1));
    int checked = 0;
    for (int r = 0; r < GV::HVC_Data.extent(1); r += 97) {
        const double H1 = GV::HVC_Data(3, r), H2 = GV::HVC_Data(4, r), V = GV::HVC_Data(5, r),
                     C = GV::HVC_Data(6, r);
        if (H2 < 0 || V >= 10)
            continue;  // neutral rows
        SCOPED_TRACE(QString("row %1: %2%3 %4/%5").arg(r).arg(H1).arg(kFamilies[int(H2)]).arg(V).arg(C).toStdString());
        Munsell::HVC2Lab_C(tables_, {H1, V, C}, kFamilies[int(H2)]);
        EXPECT_NEAR(GV::LabVector(0), GV::HVC_Data(0, r), 1e-9);
        EXPECT_NEAR(GV::LabVector(1), GV::HVC_Data(1, r), 1e-9);
        EXPECT_NEAR(GV::LabVector(2), GV::HVC_Data(2, r), 1e-9);
        Munsell::Munsell_Convert();
        double key = 0;
        ASSERT_TRUE(HueKey(GV::Munsell_vector(0), key)) << GV::Munsell_vector(0).toStdString();
        EXPECT_LE(HueDistance(key, 10 * H2 + H1), 0.05) << GV::Munsell_vector(0).toStdString();
        EXPECT_NEAR(text::CDbl(GV::Munsell_vector(1)), V, 0.06);
        EXPECT_NEAR(text::CDbl(GV::Munsell_vector(2)), C, 0.05);
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

TEST_F(MunsellOnShippedTable, RoundTripsBetweenChipsAndNeutrals) {
    struct Case {
        double step;
        const char* family;
        double V, C;
    } cases[] = {{5, "R", 5, 10}, {3.5, "YR", 6.5, 7}, {8.5, "G", 4.5, 5},
                 {6, "PB", 3.3, 9}, {1.25, "P", 7.2, 6}, {7.5, "RP", 5, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1%2 %3/%4").arg(c.step).arg(c.family).arg(c.V).arg(c.C).toStdString());
        Munsell::HVC2Lab_C(tables_, {c.step, c.V, c.C}, c.family);
        Munsell::Munsell_Convert();
        double key = 0;
        ASSERT_TRUE(HueKey(GV::Munsell_vector(0), key)) << GV::Munsell_vector(0).toStdString();
        int f = 0;
        while (QLatin1String(kFamilies[f]) != QLatin1String(c.family)) ++f;
        EXPECT_LE(HueDistance(key, 10 * f + c.step), 0.5) << GV::Munsell_vector(0).toStdString();
        EXPECT_NEAR(text::CDbl(GV::Munsell_vector(1)), c.V, 0.06);
        EXPECT_NEAR(text::CDbl(GV::Munsell_vector(2)), c.C, 0.4);
    }
    // A neutral grey (L* 50, Y 18.42) reads as "N" with its value.
    GV::LabVector(0) = 50;
    GV::LabVector(1) = 0;
    GV::LabVector(2) = 0;
    Munsell::Munsell_Convert();
    EXPECT_EQ(GV::Munsell_vector(0), "N");
    EXPECT_NEAR(text::CDbl(GV::Munsell_vector(1)), 4.9, 0.05);  // McCamy: V(18.42) = 4.904
}

// The neighbour search through the table's grid leaves what the scan of
// every entry leaves, at entries of the shipped table, beside them and at
// random colours inside and outside the Munsell pages.
TEST_F(MunsellOnShippedTable, GridSearchLeavesWhatTheScanLeaves) {
    std::mt19937 rng(4753);
    std::normal_distribution<double> near(0, 2);
    std::uniform_real_distribution<double> L(-20, 120), ab(-280, 360);
    auto check = [](double l, double a, double b) {
        GV::LabVector(0) = l, GV::LabVector(1) = a, GV::LabVector(2) = b;
        const auto scan = munsell_test::SearchOutcome(Munsell::Munsell_SortByScan);
        GV::LabVector(0) = l, GV::LabVector(1) = a, GV::LabVector(2) = b;
        ASSERT_EQ(munsell_test::SearchOutcome(Munsell::Munsell_Sort), scan) << l << " " << a << " " << b;
    };
    // At every other entry and beside every eighth.
    for (int i = 0; i < GV::HVC_Data.extent(1); ++i) {
        if (i % 2 == 0)
            check(GV::HVC_Data(0, i), GV::HVC_Data(1, i), GV::HVC_Data(2, i));
        if (i % 8 == 1)
            check(GV::HVC_Data(0, i) + near(rng), GV::HVC_Data(1, i) + near(rng), GV::HVC_Data(2, i) + near(rng));
    }
    for (int k = 0; k < 300; ++k) check(L(rng), ab(rng), ab(rng));
}

// Every sorted level of the shipped table is packed, and a conversion through
// the packed pages is, bit for bit, the one through the level's rows, at
// random notations across the circle, the values and the chromas and beyond.
TEST_F(MunsellOnShippedTable, PackedPagesConvertAsTheRowsDo) {
    ASSERT_EQ(tables_.packedLevels.size(), 13u);
    for (int lv = 0; lv < 13; ++lv) EXPECT_GT(tables_.packedLevels[size_t(lv)].count, 0) << lv;
    Munsell::HVCTables rows = tables_;
    rows.packedLevels.clear();
    std::mt19937 rng(811);
    std::uniform_real_distribution<double> step(-1, 11), V(-0.5, 10.5), C(-2, 45);
    for (int k = 0; k < 20000; ++k) {
        const std::array<double, 3> hvc{step(rng), V(rng), C(rng)};
        const char* family = kFamilies[rng() % 10];
        const std::array<double, 3> packed = Munsell::HVC2Lab_C(tables_, hvc, family);
        const std::array<double, 3> byRows = Munsell::HVC2Lab_C(rows, hvc, family);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(packed[i] == byRows[i] || (std::isnan(packed[i]) && std::isnan(byRows[i])))
                << hvc[0] << family << " " << hvc[1] << "/" << hvc[2] << ": " << packed[i] << " " << byRows[i];
    }
}

}  // namespace
