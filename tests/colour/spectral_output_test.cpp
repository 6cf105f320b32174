/*
 * Checks how a measured spectrum becomes a read-out text in a chosen colour space. spectrumCOMP
 * integrates the global spectrumVector into XYZvector, converts it to the space, leaves unrounded
 * values in spaceVector and returns three formatted numbers joined by " / ". SpectralOutput does
 * the conversion and formatting alone from XYZvector, writing to an array of the caller. Because
 * these steps share global vectors, the tests depend on the order in which they fill, call and
 * read them.
 */
#include "colour/conversions.h"
#include "colour/density.h"
#include "colour/global_variables.h"
#include "colour/spectral.h"
#include "colour/text_format.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace gv = GlobalVariables;

namespace {

// The separator is fixed to a point so that the expected texts hold in any locale. TearDown clears
// the override, as it would otherwise stay in force for later tests.
class SpectralOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        gv::resetForTests();
        text::SetDecimalSeparatorOverride(QChar(u'.'));
    }
    void TearDown() override
    {
        text::SetDecimalSeparatorOverride(std::nullopt);
        gv::resetForTests();
    }
    static void Spectrum(double v)
    {
        for (int i = 0; i < 36; ++i) gv::spectrumVector(i) = v;
    }
    static void SetXYZ(double X, double Y, double Z)
    {
        gv::XYZvector(0) = X;
        gv::XYZvector(1) = Y;
        gv::XYZvector(2) = Z;
    }
    static QString Join(const QString& a, const QString& b, const QString& c) { return a + " / " + b + " / " + c; }
    std::array<double, 3> holder{};
};

TEST_F(SpectralOutput, PrecisionRule) {
    EXPECT_EQ(gv::FormatUpTo100(99.94), "99.94");
    // From 99.95 on, a value gets one decimal instead of two. The test is on the signed value, so
    // -150 stays at two decimals.
    EXPECT_EQ(gv::FormatUpTo100(99.95), "100.0");
    EXPECT_EQ(gv::FormatUpTo100(123.4), "123.4");
    EXPECT_EQ(gv::FormatUpTo100(-150), "-150.00");
}

TEST_F(SpectralOutput, PerfectDiffuserAsXYZText) {
    Spectrum(1);
    // The sums are 95.049, 99.999 and 108.882: the first is below 99.95 and keeps two decimals,
    // the other two get one. The vectors keep the unrounded numbers.
    EXPECT_EQ(gv::spectrumCOMP("D65", 2, "XYZ"), "95.05 / 100.0 / 108.9");
    EXPECT_NEAR(gv::spaceVector(0), 95.049, 1e-9);
    EXPECT_NEAR(gv::XYZvector(2), 108.882, 1e-9);
}

// A spectrally flat tile is a neutral: the noise of the sums in a* and b*
// (near 1e-5) shows no hue in either L*C*h.
TEST_F(SpectralOutput, AFlatTileHasHueZero) {
    for (const char* illuminant : {"D50", "D65", "A"}) {
        Spectrum(0.9);
        const QString lch = gv::spectrumCOMP(illuminant, 2, "L*C*h (ab)");
        EXPECT_TRUE(lch.endsWith(" / 0")) << illuminant << " " << lch.toStdString();
        EXPECT_EQ(gv::LCHabVector(2), 0) << illuminant;
        EXPECT_LT(gv::LCHabVector(1), 0.005) << illuminant;
        EXPECT_GT(gv::LCHabVector(1), 0) << illuminant << ": the noise the rule is for";
        Spectrum(0.9);
        gv::spectrumCOMP(illuminant, 2, "L*C*h (uv)");
        EXPECT_EQ(gv::LCHuvVector(2), 0) << illuminant;
    }
}

TEST_F(SpectralOutput, SpacesAndTheirMasks) {
    // A light source: X and Y at or above 99.95 take one decimal.
    SetXYZ(150.2, 99.96, 0.5);
    EXPECT_EQ(gv::SpectralOutput("E", 2, "XYZ", holder),
              Join("150.2", "100.0", text::Format(0.5, u"-#.00")));
    SetXYZ(-150, 20, 20);
    EXPECT_TRUE(gv::SpectralOutput("E", 2, "XYZ", holder).startsWith("-150.00 / "));

    // L*a*b* tests the magnitude: b* of -130.27 takes one decimal.
    gv::LabVector(0) = 52.3;
    gv::LabVector(1) = -12.5;
    gv::LabVector(2) = -130.27;
    // SpectralOutput starts from XYZvector, so the L*a*b* values have to be turned into XYZ first.
    // The way back costs some rounding, hence the tolerance for holder[2].
    gv::Lab2XYZ(u"D50", 2, u"0");
    EXPECT_EQ(gv::SpectralOutput("D50", 2, "L*a*b*", holder), "52.30 / -12.50 / -130.3");
    EXPECT_NEAR(holder[2], -130.27, 1e-9);

    // L*C*h (ab): the hue as a whole number, unrounded in the holder.
    EXPECT_TRUE(gv::SpectralOutput("D50", 2, "L*C*h (ab)", holder).endsWith(" / 265"));
    EXPECT_NEAR(holder[2], gv::LCHabVector(2), 0);
    EXPECT_GT(holder[2] - std::floor(holder[2]), 0);

    // Chromaticities with four decimals.
    SetXYZ(20, 30, 40);
    EXPECT_EQ(gv::SpectralOutput("D65", 2, "xyY", holder),
              Join(text::Format(20.0 / 90, u"-#.0000"), text::Format(30.0 / 90, u"-#.0000"), "30.00"));
    // The call fills LuvPvector, so the expected text is built from it afterwards. The same order
    // applies to the L*u*v* and L*C*h (uv) checks below.
    const QString luvp = gv::SpectralOutput("D65", 2, "L*u'v'", holder);
    EXPECT_EQ(luvp.split(" / ").at(1), text::Format(gv::LuvPvector(1), u"-#.0000"));
    const QString luv = gv::SpectralOutput("D65", 2, "L*u*v*", holder);
    EXPECT_EQ(holder[1], gv::LuvVector(1));
    const QString lchuv = gv::SpectralOutput("D65", 2, "L*C*h (uv)", holder);
    EXPECT_EQ(lchuv.split(" / ").at(2), text::Format(gv::LCHuvVector(2), u"-#"));
    EXPECT_FALSE(luv.isEmpty());
}

// The L*a*b* text written into a read-out's own text: the whole text is
// replaced, by the masks spectrumCOMP uses, and a copy sharing the old text
// (the label's) keeps it.
TEST_F(SpectralOutput, LabTextReplacesItsTargetAndLeavesACopyAlone) {
    QString shown = QStringLiteral("an earlier and longer read-out");
    const QString copy = shown;
    gv::WriteLabText(shown, std::array<double, 3>{52.3, -12.5, -130.27});
    EXPECT_EQ(shown, "52.30 / -12.50 / -130.3");
    EXPECT_EQ(copy, "an earlier and longer read-out");
    // The mask puts no zero before the point, and -0.004 loses its sign when it rounds to zero.
    gv::WriteLabText(shown, std::array<double, 3>{99.95, 0.0, -0.004});
    EXPECT_EQ(shown, "100.0 / .00 / .00");
    // Values the writer's shortcut leaves to the general writer (an exact
    // tie, a non-finite value, one beyond its range) among ones it takes.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 0.125 is exact in binary, so it is a true tie; it goes away from zero to .13, where rounding
    // to even would give .12. -2e9 takes one decimal because L*a*b* values are judged by
    // magnitude.
    gv::WriteLabText(shown, std::array<double, 3>{0.125, nan, -2e9});
    EXPECT_EQ(shown, ".13 / NaN / -2000000000.0");
    gv::WriteLabText(shown, std::array<double, 3>{42.125, -3.5, 1.0 / 0.0});
    EXPECT_EQ(shown, "42.13 / -3.50 / Inf");
    Spectrum(0.5);
    const QString routine = gv::spectrumCOMP("F11", 10, "L*a*b*");
    gv::WriteLabText(shown, holder = {gv::spaceVector(0), gv::spaceVector(1), gv::spaceVector(2)});
    EXPECT_EQ(shown, routine);
}

TEST_F(SpectralOutput, UnknownSpaceWritesNothing) {
    Spectrum(0.5);
    gv::spaceVector(0) = 7;
    gv::LabVector(0) = 8;
    // "Lab" is not the name of a space; the full "L*a*b*" is needed. The integration still runs
    // before the space is looked at, so XYZvector holds Y = 50 although the space vectors are
    // untouched.
    EXPECT_EQ(gv::spectrumCOMP("C", 2, "Lab"), " /  / ");
    EXPECT_EQ(gv::spaceVector(0), 7);
    EXPECT_EQ(gv::LabVector(0), 8);
    EXPECT_NEAR(gv::XYZvector(1), 50, 1e-9);
}

TEST_F(SpectralOutput, BlackInXyYTakesTheWhite) {
    Spectrum(0);
    gv::spectrumCOMP("D65", 2, "xyY");
    double Xn, Zn;
    gv::XnYnZn(u"D65", 2, Xn, Zn);
    // X + Y + Z is 0 for black, so x can't be formed from it; the chromaticity of the white stands
    // in, with Yn taken as 100.
    EXPECT_NEAR(gv::spaceVector(0), Xn / (Xn + 100 + Zn), 1e-12);
    // Y comes out as this small number, not as exactly 0.
    EXPECT_EQ(gv::spaceVector(2), 0.000003);
}

TEST_F(SpectralOutput, EmissionUsesTheWhiteName) {
    Spectrum(1);
    gv::k2_EmiTransfer = 9.3586471387;
    const QString d65 = gv::spectrumCOMP("EmiD65", 2, "L*a*b*");
    const std::array<double, 3> lab65 = {gv::spaceVector(0), gv::spaceVector(1), gv::spaceVector(2)};
    // XYZvector still holds the emission's sums, so converting it under D65 must reproduce the a*
    // from the call.
    gv::XYZ2Lab(u"D65", 2);
    EXPECT_EQ(lab65[1], gv::LabVector(1));
    EXPECT_NE(gv::spectrumCOMP("EmiD50", 2, "L*a*b*"), d65);
    // An unknown white takes the fallback white 100, 100, 100.
    gv::spectrumCOMP("Emission", 2, "L*a*b*");
    // Neither "ssion" nor "nowhere" is a known white, so both conversions use the fallback and
    // agree.
    gv::XYZ2Lab(u"nowhere", 2);
    EXPECT_EQ(gv::spaceVector(1), gv::LabVector(1));
}

// The output step alone, after an integration into L*a*b*, gives every
// space what a whole spectrumCOMP of the same spectrum gives: the text and
// the vectors, for a reflectance and for an emission's white name.
TEST_F(SpectralOutput, TheOutputStepAloneGivesWhatTheWholeCallGives) {
    gv::k2_EmiTransfer = 9.3586471387;
    for (const char* illuminant : {"D65", "A", "EmiD50", "EmiF11"})
        for (const char* space : {"L*a*b*", "L*C*h (ab)", "L*u*v*", "L*u'v'", "L*C*h (uv)", "XYZ", "xyY"}) {
            // A smooth step from about 0.2 to 0.8 that passes 0.5 at i = 18, so the sample is
            // coloured and its hue is well defined.
            for (int i = 0; i < 36; ++i) gv::spectrumVector(i) = 0.2 + 0.6 / (1 + std::exp(-(i - 18) / 2.5));
            const QString whole = gv::spectrumCOMP(illuminant, 2, space);
            const std::array<double, 3> values = {gv::spaceVector(0), gv::spaceVector(1), gv::spaceVector(2)};
            // Clearing spaceVector, and then filling it with L*a*b*, makes sure that the values
            // compared below were written by spectrumCOMPoutput and not left by the whole call.
            gv::spaceVector.fill(0);
            gv::spectrumCOMP(illuminant, 2, "L*a*b*");
            EXPECT_EQ(gv::spectrumCOMPoutput(illuminant, 2, space), whole) << illuminant << " " << space;
            for (int i = 0; i < 3; ++i) EXPECT_EQ(gv::spaceVector(i), values[size_t(i)]) << illuminant << " " << space;
        }
}

TEST_F(SpectralOutput, AmbientLightWhiteGivesNeutralWhite) {
    for (int i = 0; i < 36; ++i) gv::AmbientSpectrum(0, i) = 0.5 + i / 70.0;
    // The light's own white, by the same integration.
    gv::Ambient_k2(0) = 1;
    // With the factor at 1 this gives the unscaled sums. The next lines scale both the factor and
    // the stored white by 100 / raw[1], so the light's white has Y = 100 and a reflectance of 1
    // must land on L* = 100, a* = b* = 0.
    const auto raw = gv::SpectrumToXYZ_10nm(std::vector<double>(36, 1.0), "Amb-1", 2);
    gv::Ambient_k2(0) = 100 / raw[1];
    for (int j = 0; j < 3; ++j) gv::Ambient_XYZwhite2(0, j) = raw[j] * 100 / raw[1];
    Spectrum(1);
    gv::spectrumCOMP("Amb-1", 2, "L*a*b*");
    EXPECT_NEAR(gv::spaceVector(0), 100, 1e-9);
    EXPECT_NEAR(gv::spaceVector(1), 0, 1e-9);
    EXPECT_NEAR(gv::spaceVector(2), 0, 1e-9);
}

TEST_F(SpectralOutput, FiveNanometreOutputGoesToTheCallersArray) {
    std::vector<double> spectrum(71, 0.4);
    gv::spaceVector(0) = 7;
    std::array<double, 3> values{};
    const QString t5 = gv::spectrumCOMP_5nm(spectrum, "E", 2, "L*a*b*", values);
    // The 5 nm variant leaves spaceVector alone but still writes LabVector and XYZvector, which is
    // why SpectralOutput can repeat its text below.
    EXPECT_EQ(gv::spaceVector(0), 7);
    EXPECT_EQ(values[0], gv::LabVector(0));
    EXPECT_EQ(t5, gv::SpectralOutput("E", 2, "L*a*b*", holder));
    gv::spectrumCOMP_5nm(spectrum, "E", 2, "XYZ", values);
    EXPECT_NEAR(values[1], 40, 1e-8);
    std::array<double, 2> tooShort{};
    // An output array of fewer than three elements throws instead of being written past its end.
    EXPECT_THROW(gv::spectrumCOMP_5nm(spectrum, "E", 2, "XYZ", tooShort), std::out_of_range);
}

TEST_F(SpectralOutput, CielabFunctionValuesRelativeToD50) {
    std::array<double, 3> v{};
    // The D50 white itself maps to 100 in all three components.
    gv::XYZ2Vxyz(std::array<double, 3>{96.4238927, 100, 82.5264758}, v);
    for (double x : v) EXPECT_NEAR(x, 100, 1e-9);
    // Above Y = 0.8856 the curve is 116 * cbrt(Y / 100) - 16: 133.1 gives 116 * 1.1 - 16 = 111.6.
    // Below it the line of slope 9.03296 applies and runs on through zero, so -1 gives -9.03296.
    // The two branches meet at 8.
    struct { double Y, V, tol; } cases[] = {
        {18.418651851244416, 50, 1e-12}, {0, 0, 1e-12}, {0.1, 0.9032962962962969, 1e-12},
        {100 * 0.008856451679035631, 8, 1e-12}, {-1, -9.032962962962963, 1e-9}, {133.1, 111.6, 1e-9},
    };
    for (const auto& c : cases) {
        gv::XYZ2Vxyz(std::array<double, 3>{0, c.Y, 0}, v);
        EXPECT_NEAR(v[1], c.V, c.tol) << c.Y;
    }
    // NaN passes through to the result and isn't replaced by a number.
    gv::XYZ2Vxyz(std::array<double, 3>{NAN, 0, 0}, v);
    EXPECT_TRUE(std::isnan(v[0]));
}

}  // namespace
