// A space side's patch on a display profile that is the side's own space: the
// codes typed into the R, G, B boxes are the codes the patch is painted with.

#include "space_fixture.h"
#include "tests/tools/typed_keys.h"
#include "tools/rgb_vs_rgb/window1_canvas_layout.h"

#include <QApplication>
#include <QImage>

using namespace rgbtest;

namespace {

class PatchWindow : public tools::Window1 {
public:
    using Window1::displayColours;
    using Window1::rgbSUB;
    framework::Canvas& Canvas1() { return Ctl<framework::Canvas>(QStringLiteral("Canvas1")); }
};

class OwnCodesTest : public SpaceTest {
protected:
    void SetUp() override {
        SpaceTest::SetUp();
        GV::SystemMetrics();  // the window's least size, which places its canvases
    }
    PatchWindow& w() { return framework::Instance<PatchWindow>(); }
    // Types `text` over what box `channel` of the left side holds, then Tab
    // takes the focus on.
    void type(int channel, const QString& text) {
        QWidget* box = w().RGBboxSp1(channel).Widget();
        box->setFocus();
        typed_keys::Key(box, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
        for (QChar c : text)
            typed_keys::Type(box, c);
        typed_keys::Leave(box);
    }
    // The colour the left patch shows on screen, from a grab of its canvas.
    QColor leftPatch() {
        QApplication::processEvents();
        framework::Canvas& canvas = w().Canvas1();
        const QImage shot = canvas.Widget()->grab().toImage();
        const tools::PatchLayout layout = tools::PatchLayoutFor(int(GV::C1mode), canvas.Width(), canvas.Height());
        return shot.pixelColor(layout.left.center().toPoint());
    }
};

}  // namespace

TEST_F(OwnCodesTest, CodesTypedOnAnSrgbDisplayPaintTheLeftPatchWithThemselves) {
    PatchWindow& win = w();
    win.Show();
    win.SetBounds(win.Left(), win.Top(), 900, 700);
    GV::C1mode = 0;
    QApplication::processEvents();
    ASSERT_EQ(GV::space1ID, 22);
    ASSERT_TRUE(GV::DisplayIsSpace(win.displayColours.ICCdisplayTransform, 22));
    struct Codes {
        int r, g, b;
    };
    for (const Codes c : {Codes{138, 36, 50}, Codes{1, 254, 17}, Codes{0, 0, 0}, Codes{255, 255, 255},
                          Codes{128, 128, 128}, Codes{255, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.r << "/" << c.g << "/" << c.b);
        type(0, QString::number(c.r));
        type(1, QString::number(c.g));
        type(2, QString::number(c.b));
        EXPECT_EQ(GV::spRGB(0, 0), c.r);
        EXPECT_EQ(leftPatch(), QColor(c.r, c.g, c.b));
        EXPECT_TRUE(GV::CLIPstring(0).isEmpty()) << "in the display's gamut";
    }
}

// Convert mode: the right side in the wide D50 space takes the left side's
// colour. Its own space is not the display's, so its patch comes through the
// display transform, within the rounding of the white points of the left's.
TEST_F(OwnCodesTest, TheOtherSpaceOfConvertModeGoesThroughTheDisplayTransform) {
    PatchWindow& win = w();
    GV::GUImode = 1;
    GV::space2ID = 17;
    GV::illuminantID2 = 2;
    GV::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    for (int c = 0; c < 3; ++c)
        GV::spRGB(0, c) = std::array{138, 36, 50}[size_t(c)];
    GV::SPindex = 0;
    win.rgbSUB();
    EXPECT_FALSE(GV::DisplayIsSpace(win.displayColours.ICCdisplayTransform, 17));
    EXPECT_EQ(QColor(QRgb(GV::sp1color)), QColor(138, 36, 50));
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(GV::sRGBpatch(1, c), GV::sRGBpatch(0, c), 0.03) << c;
}
