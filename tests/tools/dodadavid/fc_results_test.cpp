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
    const fc::Spectrum m2 = CqsSample(7);
    const fc::Spectrum m0 = WithBlueBump(m2, 0.4), m1 = WithBlueBump(m2, 0.2);
    const auto rows = fc::EvaluateSide({m0, m1, m2}, 10);
    struct Case {
        int n;
        const fc::Spectrum* spectrum;
        const char* illuminant;
    } cases[] = {{0, &m0, "A"}, {1, &m1, "D50"}, {2, &m2, "A"}, {3, &m2, "D50"}};
    for (const Case& c : cases) {
        for (int i = 0; i < 36; ++i)
            GV::spectrumVector(i) = (*c.spectrum)[static_cast<size_t>(i)];
        const QString text = GV::spectrumCOMP(c.illuminant, 10, "L*a*b*");
        const auto& row = rows[static_cast<size_t>(c.n)];
        EXPECT_EQ(row.text, text) << c.n;
        EXPECT_DOUBLE_EQ(row.Lab[0], GV::spaceVector(0)) << c.n;
        EXPECT_DOUBLE_EQ(row.XYZ[1], GV::XYZvector(1)) << c.n;
    }
    EXPECT_NE(rows[2].text, rows[3].text) << "one M2 spectrum, two illuminants";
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
    // The textile and 2:2 rows weight lightness and chroma as named.
    const GV::LabColour a{50, 20, 10}, b{55, 25, 5};
    const auto w = GV::DifferenceWeighting::Mean;
    EXPECT_DOUBLE_EQ(*fc::FluorescenceIndex(2, a, b, w), GV::DeltaE94(a, b, 2, 1, w));
    EXPECT_DOUBLE_EQ(*fc::FluorescenceIndex(3, a, b, w), GV::DeltaE94(a, b, 2, 2, w));
    EXPECT_DOUBLE_EQ(*fc::FluorescenceIndex(4, a, b, w), GV::DeltaECMC(a, b, 2, w));
    EXPECT_DOUBLE_EQ(*fc::FluorescenceIndex(5, a, b, GV::DifferenceWeighting::Reference),
                     GV::DeltaECMC(a, b, 1, GV::DifferenceWeighting::Reference));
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
