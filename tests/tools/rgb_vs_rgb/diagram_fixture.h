/*
 * Gives diagram tests fixed inputs and a window whose output can be inspected. The loader writes
 * the shared GV tables and settings, and the window subclass replaces the side computation with
 * simple linear arithmetic on those same tables. Its overrides append to one log, so a test can
 * check which calls a user action caused and in what order. The free helpers close the loop: one
 * sends mouse events to a widget, the others look for expected colours in a rendered image. The
 * test class loads the tables in its set-up, before a test body can ask for the window.
 */
#pragma once
// The RGB vs RGB window with the reference tables the diagram draws from
// (the locus, two RGB spaces, the white points, the Planckian locus, a CMYK
// set and the ColorChecker), the start-up fonts, and a window that exposes
// its pictures and logs the side computations of other concerns.

#include "window1_fixture.h"

#include <QImage>
#include <QMouseEvent>

#include <array>

namespace rgbtest {

// Apart from the two Planck arrays, values are assigned element by element into GV arrays that
// must already have room for them, since nothing is resized here.
inline void LoadDiagramTables() {
    // Entry 45 repeats entry 0 (0.1741, 0.005), so a line drawn through all 46 points in order
    // closes the outline along the purple edge. Both arrays must keep the same length and order,
    // because x and y are paired by index.
    static const std::array<float, 46> lx = {0.1741f, 0.1714f, 0.1689f, 0.1644f, 0.1566f, 0.151f, 0.144f, 0.1355f, 0.1241f, 0.1096f, 0.0913f, 0.0687f, 0.0454f, 0.0235f, 0.0082f, 0.0039f, 0.0065f, 0.0139f, 0.0245f, 0.0389f, 0.055f, 0.0743f, 0.095f, 0.1142f, 0.1547f, 0.1929f, 0.2296f, 0.2658f, 0.3016f, 0.3373f, 0.3731f, 0.4087f, 0.4441f, 0.4788f, 0.5125f, 0.5448f, 0.5752f, 0.6029f, 0.627f, 0.6658f, 0.6915f, 0.719f, 0.732f, 0.7347f, 0.7347f, 0.1741f};
    static const std::array<float, 46> ly = {0.005f, 0.0051f, 0.0069f, 0.0109f, 0.0177f, 0.0227f, 0.0297f, 0.0399f, 0.0578f, 0.0868f, 0.1327f, 0.2007f, 0.295f, 0.4127f, 0.5384f, 0.6548f, 0.7f, 0.7502f, 0.785f, 0.812f, 0.827f, 0.8338f, 0.8325f, 0.8262f, 0.8059f, 0.7816f, 0.7543f, 0.7243f, 0.6923f, 0.6589f, 0.6245f, 0.5896f, 0.5547f, 0.5202f, 0.4866f, 0.4544f, 0.4242f, 0.3965f, 0.3725f, 0.334f, 0.3083f, 0.2809f, 0.268f, 0.2653f, 0.2653f, 0.005f};
    for (int i = 0; i < 46; ++i) {
        GV::CIEdata(0, i) = lx[static_cast<size_t>(i)];
        GV::CIEdata(1, i) = ly[static_cast<size_t>(i)];
    }
    // Space 0: sRGB primaries, space 1: Adobe RGB primaries, both linear.
    const float prim[2][3][2] = {{{0.64f, 0.33f}, {0.30f, 0.60f}, {0.15f, 0.06f}},
                                 {{0.64f, 0.33f}, {0.21f, 0.71f}, {0.15f, 0.06f}}};
    // One pair of matrices serves both spaces, so equal RGB gives equal XYZ on either side; only
    // the stored primaries and names tell the two spaces apart.
    const double toRGB[3][3] = {{3.24045416211303, -1.53713851279711, -0.498531409555878},
                                {-0.969266030505244, 1.87601084544687, 0.0415560175303553},
                                {0.0556434309591118, -0.204025913516754, 1.0572251882232}};
    // The middle row sums to 1, so full RGB gives a relative luminance of 1 before any scaling.
    const double toXYZ[3][3] = {{0.412456439089806, 0.357576077643862, 0.180437483266396},
                                {0.212672851405681, 0.715152155287724, 0.0721749933065582},
                                {0.0193338955823346, 0.119192025881287, 0.95030407853635}};
    for (int s = 0; s < 2; ++s) {
        GV::spaceIDStr(s) = s == 0 ? QStringLiteral("sRGB") : QStringLiteral("Adobe RGB (1998)");
        for (int p = 0; p < 3; ++p) {
            GV::primaries(s, p, 0) = prim[s][p][0];
            GV::primaries(s, p, 1) = prim[s][p][1];
            // The third coordinate follows from x + y + z = 1; for the blue primary it is 1 - 0.15
            // - 0.06 = 0.79.
            GV::primaries(s, p, 2) = 1 - prim[s][p][0] - prim[s][p][1];
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                GV::XYZtoRGB(s, i, j) = toRGB[i][j];
                GV::RGBtoXYZ(s, i, j) = toXYZ[i][j];
            }
        GV::gamma(s, 4) = 1;
    }
    GV::gammaMode = 0;
    const char* names[8] = {"A", "C", "D50", "D65", "E", "ACES", "DCI P3 Th.", "Custom"};
    // Rows match the names above by position. "Custom" holds the same point as D65, so choosing
    // either gives the same white.
    const double white[8][2] = {{0.44757, 0.40745}, {0.31006, 0.31616}, {0.34567, 0.3585}, {0.3127, 0.329},
                                {1.0 / 3, 1.0 / 3}, {0.32168, 0.33767}, {0.314, 0.351}, {0.3127, 0.329}};
    for (int r = 0; r < 8; ++r) {
        GV::illuminantIDStr(r, 0) = QString::fromLatin1(names[r]);
        GV::illuminant(r, 0) = white[r][0];
        GV::illuminant(r, 1) = white[r][1];
    }
    // The constructor argument is the upper bound, not the count: 20 gives indices 0 to 20, which
    // the 21 values below fill exactly.
    tessara::Array<double, 1> px(20), py(20);
    const double planckX[21] = {0.6527, 0.6182, 0.5857, 0.5492, 0.5267, 0.5006, 0.477, 0.4558, 0.437, 0.4053, 0.3805,
                                0.3608, 0.3452, 0.3325, 0.3136, 0.3004, 0.2849, 0.2758, 0.266, 0.2565, 0.2526};
    const double planckY[21] = {0.3446, 0.3726, 0.3932, 0.4083, 0.4134, 0.4153, 0.4138, 0.4097, 0.4042, 0.3908, 0.3769,
                                0.3637, 0.3517, 0.3412, 0.3238, 0.3104, 0.2934, 0.2825, 0.2703, 0.2578, 0.2523};
    for (int i = 0; i < 21; ++i) {
        px(i) = planckX[i];
        py(i) = planckY[i];
    }
    // The whole arrays are replaced here, so their bounds in GV become those of px and py.
    GV::PlanckX = std::move(px);
    GV::PlanckY = std::move(py);
    const float cmyk[6][2] = {{0.1673f, 0.2328f}, {0.1845f, 0.1367f}, {0.4781f, 0.2301f},
                              {0.6424f, 0.3255f}, {0.4517f, 0.5085f}, {0.2552f, 0.6373f}};
    // The first index selects x or y and the second the ink patch. The last index is the data set,
    // 0, which must match the slot named below.
    for (int j = 0; j < 6; ++j) {
        GV::CMYKdata(0, j, 0) = cmyk[j][0];
        GV::CMYKdata(1, j, 0) = cmyk[j][1];
    }
    GV::CMYKdataName(0) = QStringLiteral("GRACoL2006 C1v2");
    // The patches form a synthetic ramp, the same for each c: x runs from 0.2 to 0.56 and y from
    // 0.3 to 0.48. The bound is inclusive, giving 19 patches.
    for (int c = 0; c < 3; ++c)
        for (int j = 0; j <= 18; ++j) {
            GV::Macbeth(c, 0, j) = static_cast<float>(0.2 + 0.02 * j);
            GV::Macbeth(c, 1, j) = static_cast<float>(0.3 + 0.01 * j);
        }
    // The start-up fonts and colours of the diagram and the print.
    GV::fontGrScale = GV::fontGrAxis = GV::fontGrSmText = GV::fontGrLegend = QStringLiteral("Arial");
    GV::FS_GrScale = 11;
    GV::FS_GrAxis = 13;
    GV::FS_GrSmText = 9;
    GV::FS_GrLegend = 13;
    GV::fontDataPrint = QStringLiteral("Courier");
    GV::FS_DataPrint = 12;
    GV::grColor = 0xC0C0C0;
    GV::SM_MinHsize = 792;
    GV::SM_MinVsize = 554;
    // The sides get different spaces but the same white, row 3 of the illuminant table (D65).
    GV::space1ID = 0;
    GV::space2ID = 1;
    GV::illuminantID1 = 3;
    GV::illuminantID2 = 3;
}

// A window whose side computation is the linear one of the test spaces and
// whose other concerns log their calls.
class DiagramWindow : public tools::Window1 {
public:
    using Window1::Canvas1Pict;
    using Window1::Canvas2Pict;
    using Window1::canvasChanges_;
    using Window1::DisplayInvalidate;
    using Window1::kCanvas1Change;
    using Window1::kCanvas2Change;
    using Window1::kLoremChange;
    using Window1::RefreshTimer_Action;
    using Window1::w2Base_;
    using Window1::ContrastRatio;
    using Window1::contrastRatioText;
    using Window1::DoxP;
    using Window1::DoyP;
    using Window1::DrawCanvas1;
    using Window1::DrawCanvas2;
    using Window1::Draw_w3;
    using Window1::DrawLorem;
    using Window1::GrScale;
    using Window1::displayColours;
    using Window1::LevelAA;
    using Window1::LevelAAA;
    using Window1::LoremFontBold;
    using Window1::LoremFontItalic;
    using Window1::LoremFontName;
    using Window1::LoremFontSize;
    using Window1::LoremPict;
    using Window1::loremCoverage_;
    using Window1::LoremString;
    using Window1::LoremStringArray;
    using Window1::SetWithoutProcessing;
    using Window1::ShowMousePos;
    using Window1::sbp;
    using Window1::w2Pict;
    using Window1::w3Pict;
    using Window1::xintP;
    using Window1::xpixP;
    using Window1::xyMousePos;
    using Window1::ypixP;

    QStringList log;
    QString report = QStringLiteral("Report line 1\r\n-----------------------------------------------------------\r\n");
    // Set to true to make ReportGenerator fail, for testing how the caller handles the error.
    bool reportThrows = false;

    // The linear side computation of the test spaces: encoded = linear.
    void rgbSUB() override {
        // The side index goes into the log entry, so a test can tell "rgbSUB 0" from "rgbSUB 1".
        // Side 0 reads the space in space1ID, any other value the one in space2ID.
        log << "rgbSUB " + QString::number(GV::SPindex);
        const int s = GV::SPindex;
        const int space = s == 0 ? GV::space1ID : GV::space2ID;
        double XYZ[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                XYZ[i] += GV::RGBtoXYZ(space, i, j) * GV::spRGB(s, j) / 2.55;
        // Dividing by 2.55 above maps 0..255 to 0..100, so white has Y = 100. For RGB (255, 0, 0),
        // XYZ is about (41.25, 21.27, 1.93) with sum 64.45, giving x = 0.64 and y = 0.33, the red
        // primary.
        const double sum = XYZ[0] + XYZ[1] + XYZ[2];
        GV::xyY(s, 0) = XYZ[0] / sum;
        GV::xyY(s, 1) = XYZ[1] / sum;
        GV::xyY(s, 2) = XYZ[1];
    }
    void DeltaCalc() override { log << "DeltaCalc"; }
    void displayUpdate() override { log << "displayUpdate"; }
    void recalcLeft() override { log << "recalcLeft"; }
    void recalcRight() override { log << "recalcRight"; }
    // Unlike the log-only overrides, this one also runs the real drawing, so the picture is still
    // produced.
    void drawHorseshoe() override {
        log << "drawHorseshoe";
        Window1::drawHorseshoe();
    }
    QString ReportGenerator(int kind) override {
        // Logged before the possible throw, so the call shows up even when the report fails.
        log << "ReportGenerator " + QString::number(kind);
        if (reportThrows)
            throw framework::ProgramError(QStringLiteral("no report"), 7);
        return report;
    }

    framework::Canvas& Canvas1() { return Ctl<framework::Canvas>(QStringLiteral("Canvas1")); }
    framework::Canvas& Canvas2() { return Ctl<framework::Canvas>(QStringLiteral("Canvas2")); }
    // The diagram as the canvas paints it.
    QImage paintDiagram() { return w2().Render(); }
};

// The point must lie inside the image, as there is no bounds check here. The alpha of the pixel is
// dropped.
inline QColor PixelAt(const QImage& img, int x, int y) { return QColor(img.pixel(x, y)); }

// Whether any pixel within `r` of (x, y) has colour c.
inline bool NearColour(const QImage& img, int x, int y, const QColor& c, int r = 1) {
    // Searches a square of side 2r + 1, so the default r = 1 covers 3 by 3 pixels and tolerates a
    // one-pixel shift. The colour itself must match exactly; a blended edge pixel does not count.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int px = x + dx, py = y + dy;
            // The bounds come first so that pixel() is not called outside the image when the
            // square overlaps an edge.
            if (px >= 0 && py >= 0 && px < img.width() && py < img.height() && QColor(img.pixel(px, py)) == c)
                return true;
        }
    return false;
}

// A press and release of `button` at (x, y) on the widget.
inline void Click(QWidget* w, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    // The position is relative to the widget. sendEvent delivers synchronously, so the handlers
    // have run by the time this returns.
    const QPointF p(x, y);
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    // The button is named as the cause, but the set of buttons still held is empty, as in a real
    // release.
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class DiagramTest : public Window1Test {
protected:
    void SetUp() override {
        // The base set-up runs first, so the diagram's values are the ones that remain where both
        // write the same setting.
        Window1Test::SetUp();
        LoadDiagramTables();
    }
    DiagramWindow& w() { return framework::Instance<DiagramWindow>(); }
};

}  // namespace rgbtest
