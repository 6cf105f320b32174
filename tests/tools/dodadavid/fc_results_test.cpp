// The fluorescence check's numbers without the window: the colours of a
// side, FI and FMI by every formula, and the display rules.

#include "fc_fixture.h"

#include "colour/spectral.h"
#include "tools/dodadavid/fc_results.h"

namespace fc_test {

namespace {

GV::LabColour lab(const fc::Triple& t) { return {t[0], t[1], t[2]}; }

class ResultsTest : public ::testing::Test {
protected:
    void SetUp() override { GV::resetForTests(); }
    void TearDown() override { GV::resetForTests(); }
};

TEST_F(ResultsTest, EqualM0AndM2GiveNoFluorescenceIndexInEveryFormula) {
    const fc::Spectrum m2 = CqsSample(3);
    const auto rows = fc::EvaluateSide({m2, WithBlueBump(m2, 0.3), m2}, 2);
    ASSERT_EQ(fc::FormulaRows().size(), 7);
    for (int f = 0; f < 7; ++f)
        for (auto w : {GV::DifferenceWeighting::Mean, GV::DifferenceWeighting::Reference}) {
            const auto fi = fc::FluorescenceIndex(f, lab(rows[2].Lab), lab(rows[0].Lab), w);
            ASSERT_TRUE(fi.has_value());
            EXPECT_NEAR(*fi, 0.0, 1e-12) << fc::FormulaRows()[f].toStdString();
        }
    // The pair under D50 does fluoresce, by a different amount per formula.
    const auto de76 = fc::FluorescenceIndex(0, lab(rows[3].Lab), lab(rows[1].Lab), GV::DifferenceWeighting::Mean);
    const auto de00 = fc::FluorescenceIndex(6, lab(rows[3].Lab), lab(rows[1].Lab), GV::DifferenceWeighting::Mean);
    EXPECT_GT(*de76, 1.0);
    EXPECT_GT(*de00, 0.5);
    EXPECT_NE(*de76, *de00);
    EXPECT_FALSE(fc::FluorescenceIndex(7, {}, {}, GV::DifferenceWeighting::Mean));
    EXPECT_FALSE(fc::FluorescenceIndex(-1, {}, {}, GV::DifferenceWeighting::Mean));
}

TEST_F(ResultsTest, TheSidesRowsEvaluateTheirSpectrumUnderTheirIlluminant) {
    // M2 a reflectance rising from 0.2 at 380 nm to 0.8 at 730 nm, M1 and M0
    // with a blue bump of 0.2 and 0.4. Worked by hand with the 10 degree
    // functions: A by its power and the 10 nm functions, D50 by the ASTM
    // weights; L*a*b* against the stored whites of A and D50 (10 degrees).
    fc::Spectrum m2{};
    for (int i = 0; i < 36; ++i)
        m2[static_cast<size_t>(i)] = 0.2 + 0.6 * i / 35.0;
    const auto rows = fc::EvaluateSide({WithBlueBump(m2, 0.4), WithBlueBump(m2, 0.2), m2}, 10);
    struct Case {
        int n;
        double Y;
        std::array<double, 3> lab;
    } cases[] = {
        {0, 52.7651, {77.7361, 11.6719, 1.7529}},  // M0 under A
        {1, 50.4488, {76.3439, 10.6978, 8.9402}},  // M1 under D50
        {2, 52.4876, {77.5715, 9.8095, 22.5751}},  // M2 under A
        {3, 50.1071, {76.1350, 7.7080, 20.9870}},  // M2 under D50
    };
    for (const Case& c : cases) {
        const auto& row = rows[static_cast<size_t>(c.n)];
        EXPECT_NEAR(row.XYZ[1], c.Y, 1e-3) << c.n;
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(row.Lab[k], c.lab[k], 1e-3) << c.n << " " << k;
    }
    EXPECT_EQ(rows[2].text, "77.57 / 9.81 / 22.58");
    // A perfect white reaches L* 100: one decimal from 99.95 on.
    const auto white = fc::EvaluateSide({Flat(1), Flat(1), Flat(1)}, 2);
    EXPECT_TRUE(white[0].text.startsWith("100.0 / ")) << white[0].text.toStdString();
}

TEST_F(ResultsTest, FluorescenceMetamerismIndex) {
    // The reference row of the FMI(M0) example: sample test, reference
    // test, sample M2, reference M2.
    const fc::Triple sampleM0{94.80, 1.64, -6.12}, refM0{95.02, 2.31, -9.87};
    const fc::Triple sampleM2{94.55, 1.38, -1.02}, refM2{94.61, 1.42, -1.95};
    EXPECT_NEAR(fc::FluorescenceMetamerismIndex(sampleM0, refM0, sampleM2, refM2), 2.89, 0.005);
    // Swapped sides: the same index; equal sides: none.
    EXPECT_DOUBLE_EQ(fc::FluorescenceMetamerismIndex(refM0, sampleM0, refM2, sampleM2),
                     fc::FluorescenceMetamerismIndex(sampleM0, refM0, sampleM2, refM2));
    EXPECT_EQ(fc::FluorescenceMetamerismIndex(refM0, refM0, refM2, refM2), 0.0);
    // The example FI table: CIEDE2000 of M0 from M2.
    const auto fi = fc::FluorescenceIndex(6, {92.88, 1.04, -2.15}, {93.41, 2.37, -11.62}, GV::DifferenceWeighting::Mean);
    EXPECT_NEAR(*fi, 7.36, 0.005);
}

TEST_F(ResultsTest, FormulaRowsAndTheirRememberedText) {
    EXPECT_EQ(fc::FormulaRows(), QStringList({"CIELAB", "CIE94", "CIE94 tex.", "CIE94 (2:2)", "CMC (2:1)",
                                              "CMC (1:1)", "CIEDE2000"}));
    struct Case {
        const char* text;
        int row;
    } cases[] = {{"", 6}, {"CIE2000", 6}, {"CIE94 tex.", 2}, {"cmc (1:1)", 5}, {"CIELAB", 0}, {"CIEDE2000", 6}};
    for (const Case& c : cases)
        EXPECT_EQ(fc::FormulaRowOf(c.text), c.row) << c.text;
    // Every row by its formula, worked by hand for M2 (50, 20, 10) and the
    // test colour (55, 25, 5): chroma weights from the geometric mean of the
    // two chromas or from M2, the reference.
    const GV::LabColour a{50, 20, 10}, b{55, 25, 5};
    struct Row {
        int row;
        double mean, reference;
    } formulaRows[] = {
        {0, 8.6603, 8.6603}, {1, 7.0045, 7.0689}, {2, 5.5058, 5.5874}, {3, 5.3480, 5.4211},
        {4, 6.5534, 7.2091}, {5, 7.6149, 8.2341}, {6, 6.9378, 6.9378},
    };
    for (const Row& r : formulaRows) {
        EXPECT_NEAR(*fc::FluorescenceIndex(r.row, a, b, GV::DifferenceWeighting::Mean), r.mean, 5e-5) << r.row;
        EXPECT_NEAR(*fc::FluorescenceIndex(r.row, a, b, GV::DifferenceWeighting::Reference), r.reference, 5e-5)
            << r.row;
    }
}

TEST_F(ResultsTest, InstrumentsTheToolMeasuresWith) {
    using A = fc::Availability;
    struct Case {
        const char* code;
        const char* uv;
        A a;
    } cases[] = {
        {"", "0", A::NotDetected},          {"i1Display Pro", "0", A::NotDetected}, {"i1Pro", "0", A::NotDetected},
        {"i1ProNoAmb", "0", A::NotDetected}, {"DorAve", "0", A::NotDetected},       {"SpyderX", "0", A::NotDetected},
        {"i1Pro2", "1", A::UvCutOnly},       {"i1Pro2NoAmb", "1", A::UvCutOnly},    {"i1Pro2", "0", A::Usable},
        {"i1Pro2NoAmb", "", A::Usable},      {"i1Pro3(SA)", "1", A::Usable},        {"i1Pro3(LA)NoAmb", "0", A::Usable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fc::AvailabilityOf(c.code, c.uv), c.a) << c.code << " " << c.uv;
    EXPECT_EQ(fc::TitleOf(A::NotDetected), "DodaDavid (N.A., i1Pro 2 or 3 not detected!)");
    EXPECT_EQ(fc::TitleOf(A::UvCutOnly), "DodaDavid (N.A., i1Pro 2 M2/UV-cut only!)");
    EXPECT_EQ(fc::TitleOf(A::Usable), "DodaDavid");
}

TEST_F(ResultsTest, PatchColoursMarksAndCanvasLines) {
    EXPECT_EQ(fc::PatchColourOf(127.4, 127.5, -3), QColor(127, 128, 0));
    EXPECT_EQ(fc::PatchColourOf(255.4, 300, std::nan("")), QColor(255, 255, 0));

    const QColor patch(10, 20, 30), white(255, 255, 255), black(0, 0, 0);
    EXPECT_EQ(fc::MarkOf(true, 18.39, patch).caption, " ! ");
    EXPECT_EQ(fc::MarkOf(true, 18.39, patch).colour, white);
    EXPECT_EQ(fc::MarkOf(true, 18.4, patch).colour, black);
    EXPECT_EQ(fc::MarkOf(false, 5, patch).caption, "");
    EXPECT_EQ(fc::MarkOf(false, 5, patch).colour, patch);

    std::array<std::optional<double>, 8> y{};
    EXPECT_FALSE(fc::CanvasLinesWhite(y)) << "nothing measured: the grey's 75.3";
    y.fill(18.39);
    EXPECT_TRUE(fc::CanvasLinesWhite(y));
    y.fill(18.4);
    EXPECT_FALSE(fc::CanvasLinesWhite(y));
    // Only the sample measured, black: its four 0 and four times 75.3.
    y = {};
    for (int r = 4; r < 8; ++r)
        y[static_cast<size_t>(r)] = 0.0;
    EXPECT_FALSE(fc::CanvasLinesWhite(y));
    for (int r = 0; r < 4; ++r)
        y[static_cast<size_t>(r)] = 0.0;
    EXPECT_TRUE(fc::CanvasLinesWhite(y));
}

}  // namespace

}  // namespace fc_test
