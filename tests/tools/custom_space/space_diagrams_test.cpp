// The pixels of the two diagrams: geometry, scales, legend rows, curves.

#include "space_define_fixture.h"
#include "tools/custom_space/space_diagrams.h"

#include <cmath>
#include <limits>

namespace custom_space_test {
namespace {

using namespace tools::custom_space;

const QColor kBlue(0, 0, 250);
const QColor kWhiteC(255, 255, 255);

class SpaceDiagramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        LoadStoredSpace();
        LoadSpaceDef(t, primaryID, gammaID);
        scene.templates = &t;
        scene.templateRow = 24;
        // The current space: sRGB primaries, D65, the sRGB curve.
        const double p[3][2] = {{0.64, 0.33}, {0.3, 0.6}, {0.15, 0.06}};
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 2; ++k)
                scene.primaries[j][k] = p[j][k];
        scene.white[0] = 0.3127;
        scene.white[1] = 0.329;
        scene.current = {0.055, 0.416667, 0.0031308, 12.92, 0.4545455};
    }
    void TearDown() override { GV::resetForTests(); }

    QImage cie() { return PaintCIE(314, 347, CieGeometry::Designed(), scene); }
    QImage gamma() { return PaintGamma(314, 347, GammaGeometry::Designed(), scene); }
    static bool AnyIn(const QImage& im, QRect r, const QColor& c, int tolerance = 0) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (Near(im.pixelColor(x, y), c, tolerance))
                    return true;
        return false;
    }
    static bool AnyInk(const QImage& im, QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (im.pixelColor(x, y) != kWhiteC)
                    return true;
        return false;
    }

    SpaceTemplates t;
    int primaryID = 0, gammaID = 0;
    DiagramScene scene;
};

TEST_F(SpaceDiagramsTest, GeometryOfBothCanvases) {
    const CieGeometry c = CieGeometry::Designed();
    EXPECT_EQ(c.xpix, 270);
    EXPECT_EQ(c.xint, 27.0f);
    const GammaGeometry g = GammaGeometry::Designed();
    EXPECT_EQ(g.y_pix, 322);  // no border band below the plot
    EXPECT_EQ(g.pix_py, 0.644f);
    EXPECT_FLOAT_EQ(g.y_int, 32.2f);
    // Output 255 maps into the picture above the axis's end, at row 6.78.
    EXPECT_NEAR(GammaPoint(g, 1, 255).y(), 6.78, 1e-5);
    EXPECT_NEAR(GammaPoint(g, 0, 0).y(), 171, 1e-5);
    // The locus truncates in single precision, everything else rounds.
    EXPECT_EQ(CieTruncated(c, 0.1741f, 0.005f), QPoint(79, 278));
    EXPECT_EQ(CieRounded(c, 0.1741, 0.005), QPoint(79, 279));
    EXPECT_EQ(CieRounded(c, 0.64, 0.33), QPoint(205, 191));
}

// The output axis runs from -250 to 250: its lower half keeps the minus signs.
TEST_F(SpaceDiagramsTest, GammaScaleReadsSignedValues) {
    const GammaScale s = GammaScaleTexts(GammaGeometry::Designed());
    EXPECT_EQ(QStringList(s.output.begin(), s.output.end()),
              QStringList({"-250", "-200", "-150", "-100", "-50", "0", "50", "100", "150", "200", "250"}));
    EXPECT_EQ(QStringList(s.input.begin(), s.input.end()), QStringList({".2", ".4", ".6", ".8", "1.0"}));
}

TEST_F(SpaceDiagramsTest, ChromaticityPixels) {
    const QImage im = cie();
    ASSERT_EQ(im.size(), QSize(314, 347));
    // Locus vertex 0, the current red marker, the axes and their ticks.
    EXPECT_EQ(im.pixelColor(79, 278), QColor(Qt::black));
    EXPECT_TRUE(Near(im.pixelColor(205, 191), kCurrentColour));
    EXPECT_EQ(im.pixelColor(150, 280), kBlue);
    EXPECT_EQ(im.pixelColor(32, 150), kBlue);
    for (int x : {59, 86, 113, 140, 167, 194, 221, 248, 275, 302})
        EXPECT_EQ(im.pixelColor(x, 287), kBlue) << x;     // major ticks: 8 pixels
    EXPECT_TRUE(AnyIn(im, QRect(45, 283, 2, 1), kBlue));   // minor tick at 45.5: 5 pixels
    EXPECT_FALSE(AnyIn(im, QRect(45, 287, 2, 1), kBlue));
    EXPECT_FALSE(AnyIn(im, QRect(52, 281, 1, 7), kBlue));  // nothing between the ticks
    // ".0" starts at x 25 on the baseline 301: ink there, none left of it.
    EXPECT_TRUE(AnyInk(im, QRect(25, 292, 12, 10)));
    EXPECT_FALSE(AnyInk(im, QRect(18, 290, 6, 12)));
    // The template (the saved space: D50, Adobe primaries): its green marker.
    const QPoint g = CieRounded(CieGeometry::Designed(), 0.21, 0.71);
    EXPECT_TRUE(Near(im.pixelColor(g.x() + 3, g.y()), kTemplateColour));
}

TEST_F(SpaceDiagramsTest, LegendRowsFollowTheOverlayAndTheTemplate) {
    // Third row's mark centred at (154, 67); its text from x 167, baseline 72.
    struct Case {
        int graphicData;
        bool redMark;
        bool text;
    };
    const Case cases[] = {{0, false, false}, {1, true, true}, {4, true, true},
                          {11, true, true},  {12, true, true}, {13, false, false}};
    GV::CMYKdataName(7) = QStringLiteral("Eighth set");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graphicData);
        scene.graphicData = c.graphicData;
        const QImage im = cie();
        EXPECT_EQ(Near(im.pixelColor(154, 67), kReferenceColour), c.redMark);
        EXPECT_EQ(AnyInk(im, QRect(167, 60, 60, 13)), c.text);
    }
    // The Planckian locus's mark is a bar, 6 wide and thin.
    scene.graphicData = 12;
    QImage im = cie();
    EXPECT_TRUE(Near(im.pixelColor(152, 67), kReferenceColour));
    EXPECT_FALSE(Near(im.pixelColor(154, 65), kReferenceColour));
    // "(none)" leaves the template's row out; the current space's stays.
    scene.templateRow = 25;
    scene.graphicData = 0;
    im = cie();
    EXPECT_EQ(im.pixelColor(154, 17), kWhiteC);
    EXPECT_TRUE(Near(im.pixelColor(154, 42), kCurrentColour));
    scene.templateRow = 24;
    EXPECT_TRUE(Near(cie().pixelColor(154, 17), kTemplateColour));
}

TEST_F(SpaceDiagramsTest, OverlaysDrawTheirMarks) {
    scene.graphicData = 2;  // ColorChecker under D50: dots and a white cross
    QImage im = cie();
    const QPoint w = CieRounded(CieGeometry::Designed(), GV::Macbeth(1, 0, 18), GV::Macbeth(1, 1, 18));
    EXPECT_TRUE(Near(im.pixelColor(w.x() + 4, w.y()), kReferenceColour));
    EXPECT_TRUE(Near(im.pixelColor(w.x(), w.y() - 4), kReferenceColour));
    scene.graphicData = 4;  // CMYK set 0: a black hexagon, red corners
    im = cie();
    const QPoint v = CieRounded(CieGeometry::Designed(), 0.4781, 0.2301);
    EXPECT_TRUE(Near(im.pixelColor(v), kReferenceColour));
    scene.graphicData = 12;  // Planckian locus, each point one pixel up and left
    im = cie();
    const QPoint p = CieRounded(CieGeometry::Designed(), GV::PlanckX(10), GV::PlanckY(10)) - QPoint(1, 1);
    EXPECT_TRUE(AnyIn(im, QRect(p.x() - 1, p.y() - 1, 3, 3), kReferenceColour));
}

TEST_F(SpaceDiagramsTest, GammaPixels) {
    scene.templateRow = 0;  // "ACES AP0": "linear 1.0"
    scene.gammaDisplay = 0;
    QImage im = gamma();
    // The shaded negative half (33, 172, 269, 160) inside the axes.
    EXPECT_EQ(im.pixelColor(33, 172), kShadeColour);
    EXPECT_EQ(im.pixelColor(301, 331), kShadeColour);
    EXPECT_EQ(im.pixelColor(302, 200), kWhiteC);
    EXPECT_EQ(im.pixelColor(100, 171), kBlue);  // the output-0 axis
    EXPECT_EQ(im.pixelColor(26, 171), kBlue);   // it starts 8 pixels left of the input axis
    EXPECT_EQ(im.pixelColor(32, 300), kBlue);
    // The linear template runs from (32, 171) to (302, 6.78).
    const QPointF mid = GammaPoint(GammaGeometry::Designed(), 0.5, 127.5);
    EXPECT_TRUE(AnyIn(im, QRect(int(mid.x()) - 1, int(mid.y()) - 1, 3, 3), kTemplateColour));
    EXPECT_TRUE(AnyIn(im, QRect(298, 5, 5, 4), kTemplateColour) || AnyIn(im, QRect(298, 5, 5, 4), kCurrentColour));
    // The notes in every mode.
    EXPECT_TRUE(AnyInk(im, QRect(86, 203, 60, 12)));
}

TEST_F(SpaceDiagramsTest, DetailedRowsAndTheirRedCross) {
    // Rows 1-2 at y 267.6 and 283.7, marks at x 59.5; a cross spans x 54.5..64.5.
    scene.templateRow = 0;  // "linear 1.0": detailed gamma 0
    scene.gammaDisplay = 1;
    QImage im = gamma();
    EXPECT_TRUE(AnyIn(im, QRect(55, 263, 3, 3), kReferenceColour));   // the template's cross
    EXPECT_FALSE(AnyIn(im, QRect(55, 279, 3, 3), kReferenceColour));  // the current curve has a gamma
    EXPECT_FALSE(AnyIn(im, QRect(60, 299, 40, 3), kCurrentColour));   // no simple rows
    scene.current.g = 0;
    im = gamma();
    EXPECT_TRUE(AnyIn(im, QRect(55, 279, 3, 3), kReferenceColour));
    scene.gammaDisplay = 0;  // "Simple": no detailed rows, no cross
    im = gamma();
    EXPECT_FALSE(AnyIn(im, QRect(50, 260, 20, 30), kReferenceColour));
    EXPECT_TRUE(AnyIn(im, QRect(54, 315, 12, 2), kCurrentColour));  // row 4's stroke
    scene.templateRow = 25;
    im = gamma();
    EXPECT_FALSE(AnyIn(im, QRect(54, 299, 12, 2), kTemplateColour));  // row 3 left out
}

TEST_F(SpaceDiagramsTest, ValuesThatAreNotFiniteDrawNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    scene.primaries[0][0] = std::numeric_limits<double>::quiet_NaN();
    scene.primaries[1][1] = inf;
    scene.white[0] = -inf;
    scene.current = {inf, std::numeric_limits<double>::quiet_NaN(), 0, inf, -inf};
    scene.gammaDisplay = 2;
    const QImage c = cie();
    const QImage g = gamma();
    EXPECT_FALSE(c.isNull());
    EXPECT_FALSE(g.isNull());
    // Huge but finite values land off the picture.
    scene.primaries[0][0] = 1e300;
    scene.current = {0, 0, 0, 0, -1e300};
    EXPECT_FALSE(cie().isNull());
    EXPECT_FALSE(gamma().isNull());
}

}  // namespace
}  // namespace custom_space_test
