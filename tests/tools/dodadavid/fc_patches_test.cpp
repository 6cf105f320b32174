// The DodaDavid window's patches: the canvas picture, the out-of-gamut marks
// and the monitor profile under the window.

#include "fc_fixture.h"

#include "colour/display_colour.h"
#include "tests/tools/named_monitor.h"
#include "tools/dodadavid/fc_canvas.h"

#include <QStringList>

#include <functional>

namespace fc_test {

namespace {

const QColor kBlack(0, 0, 0), kWhite(255, 255, 255), kGrey(0xE1, 0xE1, 0xE1);

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

TEST(PatchCanvas, FramePatchesAndLines) {
    std::array<QColor, 8> patch;
    for (int r = 0; r < 8; ++r)
        patch[static_cast<size_t>(r)] = QColor(10 * r + 20, 200 - 10 * r, 100);
    const QImage img = fc::DrawPatchCanvas(patch, true);
    ASSERT_EQ(img.size(), QSize(183, 274));
    EXPECT_EQ(at(img, 0, 0), kBlack);
    EXPECT_EQ(at(img, 182, 273), kBlack);
    EXPECT_EQ(at(img, 182, 100), kBlack);
    // Reference column x 1..91 (it owns x = 91), sample column 92..181.
    struct Pixel {
        int x, y, row;
    } pixels[] = {{1, 1, 0},     {91, 50, 0},  {92, 50, 4},   {181, 1, 4},  {50, 92, 2},  {50, 136, 2},
                  {50, 137, 3},  {50, 181, 3}, {50, 182, 1},  {50, 272, 1}, {150, 136, 6}, {150, 137, 7},
                  {150, 200, 5}, {181, 272, 5}};
    for (const Pixel& p : pixels)
        EXPECT_EQ(at(img, p.x, p.y), patch[static_cast<size_t>(p.row)]) << p.x << "," << p.y;
    // The lines in white: the crosses, the edge ticks.
    for (QPoint p : {QPoint(71, 91), QPoint(111, 91), QPoint(91, 71), QPoint(91, 111), QPoint(1, 182),
                     QPoint(19, 182), QPoint(163, 91), QPoint(181, 182), QPoint(91, 1), QPoint(91, 19),
                     QPoint(91, 254), QPoint(91, 272), QPoint(91, 162), QPoint(91, 202)})
        EXPECT_EQ(at(img, p.x(), p.y()), kWhite) << p.x() << "," << p.y();
    for (QPoint p : {QPoint(70, 91), QPoint(112, 91), QPoint(20, 91), QPoint(162, 91), QPoint(91, 20),
                     QPoint(91, 253), QPoint(91, 70)})
        EXPECT_NE(at(img, p.x(), p.y()), kWhite) << p.x() << "," << p.y();
    EXPECT_EQ(at(fc::DrawPatchCanvas(patch, false), 80, 91), kBlack);
}

TEST_F(FcTest, TheCanvasOpensGreyWithBlackLinesAndDarkensItsLines) {
    tools::FC& w = fc();
    QImage img = w.CanvasPicture();
    EXPECT_EQ(at(img, 45, 45), kGrey);
    EXPECT_EQ(at(img, 140, 230), kGrey);
    EXPECT_EQ(at(img, 80, 91), kBlack) << "mean Y 75.3";
    EXPECT_EQ(w.FC_Canvas().Render().pixelColor(80, 91), kBlack);

    // A dark reference alone: the mean with four times 75.3 stays above 18.4.
    measured(0, Flat(0.02), Flat(0.02), Flat(0.02));
    img = w.CanvasPicture();
    EXPECT_EQ(at(img, 80, 91), kBlack);
    EXPECT_NE(at(img, 45, 45), kGrey);
    EXPECT_EQ(at(img, 140, 45), kGrey) << "the sample column stays grey";
    // Both sides dark: white lines.
    measured(1, Flat(0.02), Flat(0.02), Flat(0.03));
    EXPECT_EQ(at(w.CanvasPicture(), 80, 91), kWhite);
    EXPECT_EQ(w.FC_PatchText(4).Text(), "") << "a grey is inside every gamut";
}

TEST_F(FcTest, OutOfGamutMarksFollowTheAdaptedY) {
    tools::FC& w = fc();
    struct Case {
        fc::Triple xyz;
        const char* caption;
        QColor colour;
    } cases[] = {
        {{5.0, 18.39, 2.0}, " ! ", kWhite},
        // The D50 to D50 adaptation is the identity only to rounding, so the
        // threshold itself is checked on MarkOf.
        {{5.0, 18.41, 2.0}, " ! ", kBlack},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 3; ++k)
            GV::XYZvector(k) = c.xyz[static_cast<size_t>(k)];
        w.FC_COMPcolor(7, "D50");
        EXPECT_EQ(w.FC_PatchText(7).Text(), c.caption) << c.xyz[1];
        EXPECT_EQ(w.FC_PatchText(7).TextColor(), c.colour) << c.xyz[1];
    }
    // Inside the gamut: no mark, in the patch's own colour.
    GV::XYZvector(0) = 19.3;
    GV::XYZvector(1) = 20.0;
    GV::XYZvector(2) = 16.5;
    w.FC_COMPcolor(7, "D50");
    EXPECT_EQ(w.FC_PatchText(7).Text(), "");
    EXPECT_EQ(w.FC_PatchText(7).TextColor(), w.PatchColor[7]);
    const QColor patch = w.PatchColor[7];
    EXPECT_EQ(patch.red(), patch.green());
    // Without transforms the row keeps its patch and mark.
    w.displayColours.ICCdisplayTransform = colour::IccTransform();
    GV::XYZvector(1) = 90.0;
    w.FC_COMPcolor(7, "D50");
    EXPECT_EQ(w.PatchColor[7], patch);
}

using tool_test::NamedMonitor;

TEST_F(FcTest, AnotherMonitorProfileRebuildsTheMeasuredSidesOnly) {
    NamedMonitor monitor;
    colour::SetMonitorProfileLookup(&monitor);
    tools::FC& w = fc();
    EXPECT_EQ(w.displayColours.ICCprofile_Name, "Studio Monitor");
    EXPECT_TRUE(w.FC_Canvas().HelpTag().startsWith("Display profile: Studio Monitor\n"));
    fluorescent(0);
    // A stale text on the unmeasured sample shows what is recomputed.
    w.FC_data(5).SetText("stale");
    w.FC_data(1).SetText("stale");

    // Only the letter case differs: the same profile.
    monitor.name = "STUDIO monitor";
    EXPECT_FALSE(w.DisplayProfileChanged());
    EXPECT_TRUE(w.FC_Canvas().HelpTag().startsWith("Display profile: Studio Monitor\n"));
    EXPECT_EQ(w.FC_data(1).Text(), "stale");

    monitor.name = "Office";
    EXPECT_TRUE(w.DisplayProfileChanged());
    EXPECT_EQ(w.FC_Canvas().HelpTag(), "Display profile: Office\nRendering Intent: Relative Colorimetric\nBPC: OFF");
    EXPECT_NE(w.FC_data(1).Text(), "stale") << "the reference is evaluated again";
    EXPECT_EQ(w.FC_data(5).Text(), "stale") << "the sample is not";
    colour::SetMonitorProfileLookup(nullptr);
}

// What the window shows of both sides: the rows, their patches and marks,
// the indices.
QStringList BothSides(const tools::FC& w) {
    QStringList s;
    for (int r = 0; r < 8; ++r)
        s << w.FC_data(r).Text() << w.PatchColor[static_cast<size_t>(r)].name() << w.FC_PatchText(r).Text();
    for (int i = 0; i < 4; ++i)
        s << w.FC_FItext(i).Text();
    for (int i = 0; i < 2; ++i)
        s << w.FC_FMIdata(i).Text();
    return s;
}

// Each change that touches both sides leaves them as a fresh evaluation of
// both under the new choice leaves them.
TEST_F(FcTest, EveryChangeOfBothSidesRecomputesBoth) {
    tools::FC& w = fc();
    const auto measureBoth = [&] {
        // Side 1 first, so that a side the change left stale is not hidden
        // behind its own evaluation.
        fluorescent(1, 5, 0.6);
        fluorescent(0);
    };
    measureBoth();
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"observer 10", [&] { w.FC_Observer(1).SetValue(true); }},
        {"observer 2", [&] { w.FC_Observer(0).SetValue(true); }},
        {"the Preferences' recomputation", [&] { w.OptionsRecompute(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        for (int r = 0; r < 8; ++r)
            w.FC_data(r).SetText("stale");
        c.change();
        const QStringList after = BothSides(w);
        EXPECT_FALSE(after.contains("stale"));
        measureBoth();
        EXPECT_EQ(after, BothSides(w));
    }
}

// With both sides measured, another monitor profile makes every row's patch
// and mark of both sides again, each side from its own readings.
TEST_F(FcTest, AnotherMonitorProfileRebuildsThePatchesOfBothSides) {
    NamedMonitor monitor;
    colour::SetMonitorProfileLookup(&monitor);
    tools::FC& w = fc();
    fluorescent(0);
    fluorescent(1, 5, 0.6);
    const std::array<QColor, 8> patches = w.PatchColor;
    std::array<QString, 8> marks;
    for (int r = 0; r < 8; ++r) {
        marks[static_cast<size_t>(r)] = w.FC_PatchText(r).Text();
        w.PatchColor[static_cast<size_t>(r)] = Qt::magenta;
        w.FC_PatchText(r).SetText("stale");
    }
    ASSERT_NE(patches[1], patches[5]) << "the sides differ, so a side made from the other shows";

    monitor.name = "Office";
    ASSERT_TRUE(w.DisplayProfileChanged());
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(w.PatchColor[static_cast<size_t>(r)], patches[static_cast<size_t>(r)]) << "row " << r;
        EXPECT_EQ(w.FC_PatchText(r).Text(), marks[static_cast<size_t>(r)]) << "row " << r;
    }
    colour::SetMonitorProfileLookup(nullptr);
}

}  // namespace

}  // namespace fc_test
