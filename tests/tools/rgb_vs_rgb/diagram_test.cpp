// The chromaticity diagram: its frame, the rendered layers, the pointer
// read-out, clicks that give a side its colour, and the printed page.

#include "diagram_fixture.h"

#include "colour/text_format.h"
#include "framework/fonts.h"
#include "framework/picture_store.h"
#include "framework/print_dialog.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"
#include "tests/support/write_failures.h"
#include "tools/rgb_vs_rgb/window1_diagram_drawing.h"
#include "tools/rgb_vs_rgb/window1_geometry.h"
#include "tests/support/page_ink.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <optional>

using namespace rgbtest;

namespace {

const QColor kGreen(100, 255, 100), kOrange(255, 164, 0), kRed(255, 0, 0), kBlack(0, 0, 0), kBlue(0, 0, 250),
    kGrey(0xC0, 0xC0, 0xC0);

}  // namespace

TEST_F(DiagramTest, FrameMapsChromaticitiesToPixelsAndBack) {
    const tools::DiagramGeometry g = tools::ScreenDiagramGeometry();
    const tools::DiagramPoint p = tools::ChromaticityToPixel(g, 0.3127, 0.3290);
    EXPECT_NEAR(p.x, 144.572, 1e-9);
    EXPECT_NEAR(p.y, 205.56, 1e-9);
    DiagramWindow& win = w();
    EXPECT_EQ(win.w2().Left(), 239);
    EXPECT_EQ(win.w2().Top(), 34);
    win.w2_MouseMove(32, 324);
    EXPECT_EQ(win.xyMousePos[0], 0);
    EXPECT_EQ(win.xyMousePos[1], 0);
    win.w2_MouseMove(302, 18);
    EXPECT_DOUBLE_EQ(win.xyMousePos[0], 0.75);
    EXPECT_DOUBLE_EQ(win.xyMousePos[1], 0.85);
    // The plot values the canvas starts with (the window's opening goes on
    // to plot the sides' colours).
    win.w2_Open();
    EXPECT_FLOAT_EQ(GV::drawdata(1, 3), 0.05f);
    EXPECT_FLOAT_EQ(GV::drawdata(2, 0), 1.0f);
    EXPECT_FLOAT_EQ(GV::drawdata(2, 6), 180.0f);
}

TEST_F(DiagramTest, DimDiagramShowsGreyScaleLocusAndBothGamuts) {
    DiagramWindow& win = w();
    GV::DIMmode = 1;
    GV::drawdata(1, 3) = GV::drawdata(1, 4) = 0.05f;
    win.log.clear();
    const QImage img = win.paintDiagram();
    EXPECT_TRUE(win.log.contains("drawHorseshoe"));
    EXPECT_EQ(img.size(), QSize(316, 355));
    EXPECT_EQ(PixelAt(img, 0, 0), kBlack) << "border";
    EXPECT_EQ(PixelAt(img, 315, 354), kBlack);
    EXPECT_EQ(PixelAt(img, 8, 8), kGrey);
    EXPECT_EQ(PixelAt(img, 100, 324), kBlue) << "x axis";
    EXPECT_EQ(PixelAt(img, 32, 100), kBlue) << "y axis";
    EXPECT_EQ(PixelAt(img, 68, 330), kBlue) << "major tick at 0.1";
    // The line of purples from (296, 228) to (94, 322).
    EXPECT_TRUE(NearColour(img, 195, 275, kBlack));
    // The red primary of both spaces at (262, 205): orange inside green.
    EXPECT_EQ(PixelAt(img, 262, 205), kOrange);
    EXPECT_EQ(PixelAt(img, 265, 205), kGreen);
    // Adobe's green primary (0.21, 0.71) at (108, 68) is the right side's alone.
    EXPECT_EQ(PixelAt(img, 108, 68), kOrange);
    // The sRGB green (0.30, 0.60) at (140, 108) is the left side's.
    EXPECT_EQ(PixelAt(img, 142, 108), kGreen);
    // Legend: the side squares at (162, 18) and (162, 43); no third row.
    EXPECT_EQ(PixelAt(img, 162, 18), kGreen);
    EXPECT_EQ(PixelAt(img, 162, 43), kOrange);
    EXPECT_FALSE(NearColour(img, 162, 68, kRed, 2));
    // After the paint the right side, an RGB space, is the conversion space.
    EXPECT_EQ(GV::spaceID, 1);
    EXPECT_EQ(GV::illuminantID, 3);
    EXPECT_FLOAT_EQ(GV::drawdata(1, 5), 50.0f);
    EXPECT_FLOAT_EQ(GV::drawdata(1, 6), 306.0f);
}

TEST_F(DiagramTest, NormalDiagramDrawsTheBackgroundPictureAndNoLocus) {
    DiagramWindow& win = w();
    GV::DIMmode = 0;
    win.log.clear();
    const QImage img = win.paintDiagram();
    EXPECT_FALSE(win.log.contains("drawHorseshoe"));
    EXPECT_EQ(PixelAt(img, 0, 0), kBlack);
    EXPECT_NE(PixelAt(img, 120, 200), kGrey) << "the coloured diagram";
    // Any value but 0 dims the diagram, the locus included.
    GV::DIMmode = 7;
    win.log.clear();
    const QImage dim = win.paintDiagram();
    EXPECT_TRUE(win.log.contains("drawHorseshoe"));
    EXPECT_EQ(PixelAt(dim, 8, 8), kGrey);
}

TEST_F(DiagramTest, ReferenceLayersAndLegendRows) {
    DiagramWindow& win = w();
    GV::DIMmode = 1;
    GV::graphicData = 12;
    QImage img = win.paintDiagram();
    // The Planckian locus one pixel left of and above (267, 200).
    EXPECT_EQ(PixelAt(img, 266, 199), kRed);
    EXPECT_TRUE(NearColour(img, 162, 68, kRed)) << "the bar of the third legend row";

    GV::graphicData = 4;
    img = win.paintDiagram();
    EXPECT_TRUE(NearColour(img, 162, 68, kRed)) << "the dot of the third legend row";
    // The CMYK cyan point (0.1673, 0.2328) at (92, 240) with its red dot.
    EXPECT_EQ(PixelAt(img, 92, 240), kRed);

    GV::graphicData = 1;
    img = win.paintDiagram();
    // The neutral patch's cross at (0.56, 0.48): (234, 151), arms of 4.
    EXPECT_EQ(PixelAt(img, 238, 151), kRed);
    EXPECT_EQ(PixelAt(img, 234, 147), kRed);

    // Tables outside their rows draw no layer and throw nothing.
    GV::graphicData = 99;
    GV::drawdata(1, 0) = 40;
    GV::space2mode = 1;
    GV::Deck2illuminant = 12;
    img = win.paintDiagram();
    EXPECT_EQ(PixelAt(img, 0, 0), kBlack);
    EXPECT_NE(PixelAt(img, 265, 205), kGreen);
}

TEST_F(DiagramTest, DeckSideShowsItsWhitePointAndTheLegendNamesIt) {
    DiagramWindow& win = w();
    GV::DIMmode = 1;
    GV::space1mode = 2;
    GV::Deck1illuminant = 2;  // D50 at (156, 195)
    const QImage img = win.paintDiagram();
    EXPECT_EQ(PixelAt(img, 156, 195), kGreen);
    EXPECT_NE(PixelAt(img, 265, 205), kGreen) << "no triangle of the deck side";
}

TEST_F(DiagramTest, MarkersBeyondTheCanvasGetOneArrow) {
    DiagramWindow& win = w();
    GV::DIMmode = 1;
    struct Case {
        float x, y;
        int tipX, tipY;     // a red pixel of the arrow
        int dotX, dotY;     // the indicator dot (green: side 1)
    };
    for (const Case c : {Case{0.8f, 0.3f, 313, 216, 300, 216}, Case{0.9f, 0.95f, 313, 2, 305, 11},
                         Case{0.3f, -0.1f, 140, 352, 140, 339}, Case{-0.2f, 1.0f, 2, 2, 11, 11}}) {
        GV::drawdata(1, 3) = c.x;
        GV::drawdata(1, 4) = c.y;
        const QImage img = win.paintDiagram();
        EXPECT_EQ(PixelAt(img, c.tipX, c.tipY), kRed) << c.x << " " << c.y;
        EXPECT_EQ(PixelAt(img, c.dotX, c.dotY), kGreen) << c.x << " " << c.y;
    }
    // A side without a finite chromaticity has no mark and no arrow.
    GV::drawdata(1, 3) = std::nanf("");
    GV::drawdata(1, 5) = 7;
    win.paintDiagram();
    EXPECT_FLOAT_EQ(GV::drawdata(1, 5), 7.0f);
    // x 0.79 maps to X = 316, not beyond W: no arrow, no dot.
    GV::drawdata(1, 3) = 0.79f;
    GV::drawdata(1, 4) = 0.3f;
    const QImage img = win.paintDiagram();
    EXPECT_NE(PixelAt(img, 300, 216), kGreen);
    EXPECT_FLOAT_EQ(GV::drawdata(1, 5), 316.0f);
}

TEST_F(DiagramTest, EveryPointerMoveStampsOnePaint) {
    DiagramWindow& win = w();
    GV::DIMmode = 1;
    win.paintDiagram();
    win.w2_MouseMove(212, 144);  // x 0.5, y 0.5
    EXPECT_TRUE(win.ShowMousePos);
    // A change requested now is not drawn by the stamped paint.
    GV::drawdata(1, 3) = 0.5f;
    GV::drawdata(1, 4) = 0.3f;
    QImage img = win.paintDiagram();
    EXPECT_FALSE(win.ShowMousePos);
    EXPECT_EQ(win.gStr, "y: .500");
    EXPECT_EQ(PixelAt(img, 292, 118), QColor(255, 255, 255)) << "the read-out box";
    EXPECT_NE(PixelAt(img, 212, 216), kGreen);
    img = win.paintDiagram();
    EXPECT_EQ(PixelAt(img, 212, 216), kGreen) << "the next paint rebuilds";
    EXPECT_NE(PixelAt(img, 292, 118), QColor(255, 255, 255));

    struct Case {
        int x, y;
        const char* clip;
        const char* first;
        const char* second;
    };
    for (const Case c : {Case{32, 324, "1", "x: .000", "y: .000"}, Case{14, 342, "1", "x: 0 (clip)", "y: 0 (clip)"},
                         Case{14, 342, "0", "x: -.050", "y: -.050"}, Case{310, 10, "1", "x: .772", "y: .872"}}) {
        GV::PrefRGBvsRGB_clipXYZ = QString::fromLatin1(c.clip);
        win.w2_MouseMove(c.x, c.y);
        win.paintDiagram();
        // gStr holds the second line once the stamp is done.
        EXPECT_EQ(win.gStr, c.second) << c.first;
    }
    // Right-clicking the diagram opens no menu.
    framework::ScopedScriptedContextMenus menus;
    win.w2().ShowContextMenu(100, 100);
    EXPECT_TRUE(menus.shown.empty() || menus.shown.front().children.empty());
}

TEST_F(DiagramTest, AxisClicksAreRefusedWithTheMessageOnce) {
    framework::ScopedScriptedPrompt prompt;
    DiagramWindow& win = w();
    GV::PrefRGBvsRGB_clipXYZ = "1";
    win.log.clear();
    EXPECT_TRUE(win.w2_MouseDown(32, 200));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith("Mouse input can be done only for POSITIVE x and y values!\n"));
    EXPECT_TRUE(prompt.texts()[0].contains("\"Math\" tab"));
    EXPECT_TRUE(prompt.texts()[0].endsWith("\n(Message shown only once per session!)"));
    EXPECT_TRUE(win.w2_MouseDown(100, 324));
    EXPECT_TRUE(win.w2_MouseDown(10, 400));
    EXPECT_EQ(prompt.texts().size(), 1) << "shown once";
    EXPECT_TRUE(win.log.isEmpty());
}

TEST_F(DiagramTest, AClickFeedsTheSelectedSideItsBrightestColour) {
    framework::ScopedScriptedPrompt prompt;
    DiagramWindow& win = w();
    win.log.clear();
    // (0.3, 0.4) inside sRGB: pixel (140, 180).
    EXPECT_TRUE(win.w2_MouseDown(140, 180));
    EXPECT_EQ(win.log, QStringList({"rgbSUB 0", "DeltaCalc", "displayUpdate"}));
    EXPECT_EQ(win.xyMousePos[0], 0.3);
    const double top = std::max({GV::spRGB(0, 0), GV::spRGB(0, 1), GV::spRGB(0, 2)});
    EXPECT_DOUBLE_EQ(top, 255);
    EXPECT_EQ(win.YscrollSp1().Value(), 0) << "the brightest end";
    EXPECT_EQ(GV::redrawRGB, 0);
    EXPECT_NEAR(GV::drawdata(1, 3), 0.3, 1e-5) << "inside the gamut the mark is the clicked point";
    EXPECT_NEAR(GV::drawdata(1, 4), 0.4, 1e-5);
    // Linear sRGB of (0.3, 0.4) at its brightest: (0.44008, 1, 0.53421), the
    // test space's levels 255 times those (its curve is linear).
    const struct {
        double level;
        const char* shown;
        int scroll;
    } levels[] = {{112.2007, "112", 142}, {255, "255", 0}, {136.2529, "136", 118}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(GV::spRGB(0, i), levels[i].level, 1e-2) << i;
        EXPECT_EQ(win.RGBboxSp1(i).Text(), levels[i].shown);
        EXPECT_EQ(win.RGBscrollSp1(i).Value(), levels[i].scroll);
    }

    // Outside the gamut (0.1, 0.8): the clamped channel moves the mark onto
    // the edge from green (0.30, 0.60) to blue (0.15, 0.06).
    win.log.clear();
    EXPECT_TRUE(win.w2_MouseDown(68, 36));
    const double x = GV::drawdata(1, 3), y = GV::drawdata(1, 4);
    EXPECT_GT(std::abs(x - 0.1) + std::abs(y - 0.8), 0.05);
    const double cross = (0.15 - 0.30) * (y - 0.60) - (0.06 - 0.60) * (x - 0.30);
    EXPECT_NEAR(cross, 0, 1e-4);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

TEST_F(DiagramTest, RightClicksFeedTheUnselectedSideOnlyWhenItIsEnabled) {
    DiagramWindow& win = w();
    win.w2().Widget()->resize(316, 355);
    ASSERT_TRUE(win.Sp1RadioButton().Value());
    win.log.clear();
    Click(win.w2().Widget(), 140, 180, Qt::RightButton);
    EXPECT_EQ(win.log.value(0), "rgbSUB 1");
    EXPECT_TRUE(win.Sp1RadioButton().Value()) << "the buttons do not change";

    win.Sp2RadioButton().SetEnabled(false);
    win.log.clear();
    Click(win.w2().Widget(), 140, 180, Qt::RightButton);
    EXPECT_TRUE(win.log.isEmpty());

    // An ordinary click feeds the selected side; with none selected, none.
    Click(win.w2().Widget(), 140, 180);
    EXPECT_EQ(win.log.value(0), "rgbSUB 0");
    win.Sp1RadioButton().SetValue(false);
    win.log.clear();
    Click(win.w2().Widget(), 140, 180);
    EXPECT_TRUE(win.log.isEmpty());
}

TEST_F(DiagramTest, AChromaticityWithoutAPositiveChannelFeedsNoSide) {
    DiagramWindow& win = w();
    // A space whose every channel comes out negative: m <= 0.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            GV::XYZtoRGB(0, i, j) = i == j ? -1 : 0;
    GV::spRGB(0, 0) = 12;
    win.log.clear();
    EXPECT_TRUE(win.w2_MouseDown(140, 180));
    EXPECT_TRUE(win.log.isEmpty());
    EXPECT_EQ(GV::spRGB(0, 0), 12);
}

// ---- printing ------------------------------------------------------------------

namespace {

class PrintTest : public DiagramTest {
protected:
    framework::ScopedScriptedPageSetup pageSetup_;
    framework::ScopedScriptedPrintDialog print_;
    framework::ScopedScriptedPrompt prompt_;
};

// The page set-up of a printer as it comes, confirmed.
QString DefaultPageSetup() { return framework::PrinterSettingsOf(QPrinter(QPrinter::HighResolution)); }

bool AnyInk(const QImage& img, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (QColor(img.pixel(x, y)) != QColor(255, 255, 255))
                return true;
    return false;
}

}  // namespace

TEST_F(PrintTest, TheFrameFollowsThePageWidthInBothModes) {
    DiagramWindow& win = w();
    struct Case {
        int mode;
        float dox, doy, sbp, xint, grScale;
    };
    pageSetup_.answers.push_back(DefaultPageSetup());  // the first print's only
    for (const Case c : {Case{1, 1200, 720, 45.315f, 103.469f, 2.874f}, Case{0, 120, 120, 90.629f, 206.937f, 5.748f}}) {
        GV::printMode = c.mode;
        print_.answers.push_back(true);
        win.PrintGraphic();
        EXPECT_FLOAT_EQ(win.DoxP, c.dox);
        EXPECT_FLOAT_EQ(win.DoyP, c.doy);
        EXPECT_NEAR(win.sbp, c.sbp, 1e-3);
        EXPECT_NEAR(win.xintP, c.xint, 1e-3);
        EXPECT_NEAR(win.GrScale, c.grScale, 1e-3);
        const QImage& page = print_.page;
        const int axisEnd = static_cast<int>(std::lround(win.DoxP + win.sbp + win.xpixP));
        EXPECT_EQ(axisEnd, 2280) << "the x axis ends at DoxP + A";
        const int y0 = static_cast<int>(win.DoyP + win.ypixP);
        EXPECT_TRUE(NearColour(page, axisEnd - 2, y0, kBlue)) << c.mode;
        EXPECT_EQ(AnyInk(page, QRect(0, 0, 600, 80)), c.mode == 1) << "the data text at the top left";
        EXPECT_TRUE(prompt_.texts().isEmpty());
    }
    // Columns 5 and 6 keep what the screen stored.
    EXPECT_FLOAT_EQ(GV::drawdata(1, 5), 158.0f);
    EXPECT_EQ(win.log.count("ReportGenerator 1"), 1);
}

TEST_F(PrintTest, PageSetupOnlyWhileNoSettingsAndACancelledPrintPrintsNothing) {
    DiagramWindow& win = w();
    GV::printMode = 1;
    // A cancelled page set-up ends the print: no print dialog, nothing
    // printed or stored, and the next print asks for the page set-up again.
    print_.answers.push_back(true);
    win.PrintGraphic();
    EXPECT_EQ(pageSetup_.openedWith.size(), 1u);
    EXPECT_EQ(print_.runs, 0);
    EXPECT_TRUE(GV::PrinterSettings.isEmpty());
    EXPECT_TRUE(print_.page.isNull());
    print_.answers.clear();

    // A confirmed one goes on to the print dialog; a cancelled print dialog
    // prints nothing, and the settings stay stored.
    pageSetup_.answers.push_back(QStringLiteral("page=0;orientation=1;margins=10,10,10,10"));
    win.PrintGraphic();
    EXPECT_EQ(print_.runs, 1);
    EXPECT_TRUE(print_.page.isNull());
    EXPECT_EQ(GV::PrinterSettings, "page=0;orientation=1;margins=10,10,10,10");
    EXPECT_EQ(print_.openedWith.back(), "page=0;orientation=1;margins=10,10,10,10");

    print_.answers.push_back(true);
    win.PrintGraphic();
    EXPECT_EQ(pageSetup_.openedWith.size(), 2u) << "no page set-up once settings are stored";
    EXPECT_FALSE(print_.page.isNull());
    EXPECT_GT(print_.page.height(), 0);
    EXPECT_LT(print_.page.height(), print_.page.width()) << "landscape, as set up";
}

TEST_F(PrintTest, AFailureShowsThePrintingMessage) {
    DiagramWindow& win = w();
    GV::printMode = 1;
    GV::PrinterSettings = "page=0;orientation=0;margins=10,10,10,10";
    win.reportThrows = true;
    print_.answers.push_back(true);
    win.PrintGraphic();
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(prompt_.texts()[0],
              "(Exception error) An Exception error occured when printing the file.\nno report Error No.: 7\n"
              "Please contact Zelvarin for help.");
    EXPECT_FALSE(GV::PrinterSettings.isEmpty());
}

TEST_F(DiagramTest, APrintedPdfHasOnePage) {
    QTemporaryDir dir;
    const QString file = dir.filePath("diagram.pdf");
    struct PdfDialog : framework::PrintDialog {
        QString file;
        bool Run(QPrinter& printer) override {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        }
    } dialog;
    dialog.file = file;
    platform::ScopedSeam<framework::PrintDialog> seam(dialog);
    framework::ScopedScriptedPageSetup pageSetup;
    pageSetup.answers.push_back(DefaultPageSetup());
    GV::printMode = 1;
    GV::graphicData = 12;
    DiagramWindow& win = w();
    win.PrintGraphic();
    framework::SaveQueue::FinishAll();  // the PDF as the user opens it once written
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 1);
    if (const QByteArray out = qgetenv("TESSARA_SHOT_DIR"); !out.isEmpty())
        QFile::copy(file, QString::fromLocal8Bit(out) + "/diagram_page.pdf");
}

// The printed diagram and its report lie within the page set-up's margins:
// read back from the PDF, nothing is drawn outside them.
TEST_F(DiagramTest, APrintedPageLiesWithinTheMargins) {
    QTemporaryDir dir;
    struct PdfDialog : framework::PrintDialog {
        QString file;
        bool Run(QPrinter& printer) override {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        }
    } dialog;
    platform::ScopedSeam<framework::PrintDialog> seam(dialog);
    framework::ScopedScriptedPageSetup pageSetup;
    GV::graphicData = 12;
    const struct {
        double left, top, right, bottom;  // mm
    } margins[] = {{0, 0, 0, 0}, {30, 30, 30, 30}, {50, 50, 50, 50}, {100, 80, 3.53, 3.53}};
    const double dpi = 40, mm = dpi / 25.4;
    for (const int mode : {0, 1})
        for (const auto& m : margins) {
            SCOPED_TRACE(testing::Message() << mode << " " << m.left << " " << m.top);
            GV::printMode = mode;
            GV::PrinterSettings = QStringLiteral("page=%1;orientation=0;margins=%2,%3,%4,%5")
                                      .arg(int(QPageSize::A4))
                                      .arg(m.left)
                                      .arg(m.top)
                                      .arg(m.right)
                                      .arg(m.bottom);
            dialog.file = dir.filePath(QStringLiteral("d%1_%2.pdf").arg(mode).arg(m.left));
            w().PrintGraphic();
            framework::SaveQueue::FinishAll();
            QProcess p;
            p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), dialog.file, dialog.file});
            p.waitForFinished(60000);
            const QImage page(dialog.file + QStringLiteral(".png"));
            ASSERT_FALSE(page.isNull());
            const test_support::PageInk ink = test_support::InkOfPage(page, m.left, m.top, m.right, m.bottom, mm);
            EXPECT_EQ(ink.outside, 0);
            EXPECT_GT(ink.inside, 1000);
        }
}

// A PDF the diagram's print cannot write: the save's own message with the
// file's name and the system's reason, and the old file as it was.
TEST_F(DiagramTest, APdfThatCannotBeWrittenSaysWhichAndWhy) {
    QTemporaryDir dir;
    const QString old = dir.filePath("old.pdf");
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-old");
    }
    struct PdfDialog : framework::PrintDialog {
        QString file;
        bool Run(QPrinter& printer) override {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        }
    } dialog;
    platform::ScopedSeam<framework::PrintDialog> seam(dialog);
    framework::ScopedScriptedPageSetup pageSetup;
    framework::ScopedScriptedPrompt prompt;
    GV::PrinterSettings = "page=0;orientation=0;margins=10,10,10,10";
    DiagramWindow& win = w();
    const struct {
        QString path;
        framework::SaveStep step;
        int error;  // the failure seam's; 0 for none
        QString message;
    } cases[] = {
        {dir.filePath("gone/diagram.pdf"), framework::SaveStep::Check, 0,
         qt_error_string(ENOENT) +
             "\n(EM-34) The < diagram.pdf > file cannot be made: its folder does not exist.\nThe data was NOT saved!"},
        {old, framework::SaveStep::Write, ENOSPC,
         qt_error_string(ENOSPC) + "\n(EM-35) The < old.pdf > file could not be written.\nThe data was NOT saved!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        prompt.shown.clear();
        dialog.file = c.path;
        test_support::ScopedWriteFailures failures;
        if (c.error)
            failures.Fail(c.step, c.error);
        win.PrintGraphic();
        // A write that fails behind the windows says so when it ends.
        framework::SaveQueue::FinishAll();
        EXPECT_EQ(prompt.texts(), QStringList{c.message});
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "%PDF-old");
    }
}

TEST_F(DiagramTest, NoLayerFailureLeavesThePaint) {
    // Without the background picture: the dim fill with the locus on it.
    framework::PictureStore& store = framework::PictureStore::Program();
    const QString folder = store.Folder();
    store.SetFolder(QStringLiteral("/nonexistent-pictures"));
    DiagramWindow& win = w();
    GV::DIMmode = 0;
    win.log.clear();
    const QImage img = win.paintDiagram();
    store.SetFolder(folder);
    EXPECT_EQ(PixelAt(img, 8, 8), kGrey);
    EXPECT_TRUE(win.log.contains("drawHorseshoe"));
    EXPECT_TRUE(NearColour(img, 195, 275, kBlack)) << "the line of purples";

    // A layer that throws: the paint shows what was drawn before it.
    struct Throwing : DiagramWindow {
        void drawLegend() override { throw framework::ProgramError(QStringLiteral("no legend"), 1); }
    };
    framework::InstanceTable::DestroyAll();
    Throwing& t = framework::Instance<Throwing>();
    GV::DIMmode = 1;
    QImage painted;
    EXPECT_NO_THROW(painted = t.paintDiagram());
    EXPECT_EQ(PixelAt(painted, 100, 324), kBlue) << "the scale layer";
}

TEST_F(DiagramTest, EveryRepaintIsTheDiagramDrawnAnew) {
    // The layers below the content are kept between repaints: each change
    // of what the diagram shows must give the picture drawn from nothing.
    DiagramWindow& win = w();
    GV::DIMmode = 1;
    std::optional<text::ScopedDecimalSeparator> comma;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"first", [] {}},
        {"left mark moved", [] { GV::drawdata(1, 3) = 0.4f; GV::drawdata(1, 4) = 0.45f; }},
        {"right mark moved", [] { GV::drawdata(2, 3) = 0.2f; GV::drawdata(2, 4) = 0.3f; }},
        {"left space", [] { GV::space1ID = 1; GV::drawdata(1, 0) = 1; }},
        {"right deck", [] { GV::space2mode = 1; GV::Deck2illuminant = 3; }},
        {"deck white", [] { GV::Deck2illuminant = 2; }},
        {"data set", [] { GV::graphicData = 12; }},
        {"CMYK set", [] { GV::graphicData = 4; }},
        {"coloured background", [] { GV::DIMmode = 0; }},
        {"dim again", [] { GV::DIMmode = 1; }},
        {"dim colour", [] { GV::grColor = 0xA0A0A0; }},
        {"scale text size", [] { GV::FS_GrScale += 2; }},
        {"legend text size", [] { GV::FS_GrLegend += 1; }},
        {"locus", [] { GV::CIEdata(0, 20) = 0.1f; }},
        {"decimal comma", [&] { comma.emplace(QChar(u',')); }},
    };
    for (const Step& step : steps) {
        step.change();
        const QImage kept = win.paintDiagram();
        win.w2Base_ = QImage();
        EXPECT_TRUE(kept == win.paintDiagram()) << step.what;
    }
}

TEST(DiagramText, CaptionsFromKeptGlyphsAreTheTextAsDrawn) {
    // Unantialiased captions at whole and fractional positions, in the
    // diagram's and the badges' fonts, drawn twice (the second time from the
    // kept glyphs) against the painter's own text drawing.
    struct Case {
        QString text, font;
        int size;
        bool bold;
        double x, y;
    };
    const Case cases[] = {
        {"0.5", "Arial", 8, false, 20, 30},       {"CIE 1931, 2 deg.", "Arial", 10, false, 3.5, 25.25},
        {"4.5 : 1", "SmallSystem", 0, false, 7, 20}, {"AAA", "SmallSystem", 0, false, 40.3, 18},
        {"sRGB", "Arial", 10, true, 11, 40},
    };
    for (const Case& c : cases)
        for (int round = 0; round < 2; ++round) {
            QImage kept(120, 50, QImage::Format_RGB32), drawn(120, 50, QImage::Format_RGB32);
            kept.fill(Qt::white);
            drawn.fill(Qt::white);
            {
                QPainter g(&kept);
                tools::diagram::Prepare(g);
                tools::diagram::Text(g, c.text, c.x, c.y, kBlue, c.font, c.size, c.bold);
            }
            {
                QPainter g(&drawn);
                tools::diagram::Prepare(g);
                g.setFont(framework::ProgramFont(c.font, c.size, c.bold));
                g.setPen(kBlue);
                g.drawText(QPointF(c.x, c.y), c.text);
            }
            EXPECT_TRUE(kept == drawn) << c.text.toStdString() << " round " << round;
        }
}

// What the user chooses in the print dialog (here landscape) holds for the
// next print of the run: its dialog opens with it and no page set-up is
// asked; a choice made in a cancelled print dialog is not kept.
TEST_F(PrintTest, ThePrintDialogsChoicesHoldForTheNextPrint) {
    struct TurningDialog : framework::ScriptedPrintDialog {
        QPageLayout::Orientation turnTo = QPageLayout::Landscape;
        bool Run(QPrinter& printer) override {
            const bool printed = ScriptedPrintDialog::Run(printer);
            printer.setPageOrientation(turnTo);
            return printed;
        }
    } dialog;
    platform::ScopedSeam<framework::PrintDialog> seam(dialog);
    DiagramWindow& win = w();
    GV::printMode = 1;
    const QString portrait = QStringLiteral("page=%1;orientation=0;margins=10,10,10,10").arg(int(QPageSize::A4));
    pageSetup_.answers.push_back(portrait);
    dialog.answers.push_back(true);
    win.PrintGraphic();
    ASSERT_EQ(dialog.runs, 1);
    EXPECT_EQ(dialog.openedWith.back(), portrait);
    ASSERT_FALSE(dialog.page.isNull());
    EXPECT_LT(dialog.page.height(), dialog.page.width()) << "printed as turned in the dialog";
    const QString landscape = QStringLiteral("page=%1;orientation=1;margins=10,10,10,10").arg(int(QPageSize::A4));
    EXPECT_EQ(GV::PrinterSettings, landscape);

    // The next print: its dialog opens landscape, with no page set-up.
    dialog.turnTo = QPageLayout::Portrait;
    win.PrintGraphic();  // cancelled: no answer left
    EXPECT_EQ(dialog.runs, 2);
    EXPECT_EQ(dialog.openedWith.back(), landscape);
    EXPECT_EQ(pageSetup_.openedWith.size(), 1u);
    EXPECT_EQ(GV::PrinterSettings, landscape) << "a cancelled print dialog keeps nothing";
    EXPECT_TRUE(prompt_.texts().isEmpty());
}
