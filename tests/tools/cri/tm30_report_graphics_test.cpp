// The TM-30-20 report pictures: sizes at every resolution, pixels where the
// drawing puts them, the shift charts' ranges and labels, and what a value
// that is not a number draws.

#include "tests/tools/cri/tm30_report_fixture.h"
#include "tools/cri/tm30_report_graphics.h"
#include "tools/cri/tm30_report_pages.h"

#include "colour/tm30_bin_colours.h"
#include "framework/exception_guard.h"
#include "shell/pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace tm30_report_test;
namespace cri = tools::cri;

// A NaN fails every comparison, itself included, so these two inputs are followed through what
// they leave behind: a bar that is absent, a label or a span.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Takes the bin counted from 0, while the test messages count from 1: BinColour(2) is the colour
// they call bin 3. The cast turns a negative bin into a huge index, so callers must stay within 0
// to 15.
QColor BinColour(int bin) {
    const auto& c = colour::kTm30ReportBinColours[static_cast<size_t>(bin)];
    return QColor(c.r, c.g, c.b);
}

using Builder = std::function<QImage(const Tm30ReportData&, const Tm30ReportSettings&)>;

// One type for two kinds of builder: std::function holds the free picture functions as well as the
// lambdas that carry a report style.
struct SizeRow {
    const char* name;
    Builder build;
    // Width and height at 72, 96, 150, 300 and 600 dpi.
    std::array<std::pair<int, int>, 5> sizes;
};

// The order is that of the columns in SizeRow::sizes; the same index reads both, so a new
// resolution needs a new column in each row.
const int kResolutions[5] = {72, 96, 150, 300, 600};

TEST(Tm30ReportPictures, HaveTheirSizeAtEveryResolution) {
    // ComposeReportPage takes the style first, so this binds it to fit the Builder signature. The
    // inner lambda captures st by value because it is called from the table after page has
    // returned and its parameter is gone.
    const auto page = [](cri::ReportStyle st) {
        return [st](const Tm30ReportData& d, const Tm30ReportSettings& s) { return cri::ComposeReportPage(st, d, s); };
    };
    const SizeRow rows[] = {
        {"CVG", cri::Build_TM3018_CVGpictRPT, {{{216, 216}, {288, 288}, {450, 450}, {900, 900}, {1800, 1800}}}},
        {"Chroma", cri::Build_TM3018_ChromaPictRPT, {{{243, 108}, {324, 144}, {506, 225}, {1012, 450}, {2025, 900}}}},
        {"Hue", cri::Build_TM3018_HuePictRPT, {{{243, 108}, {324, 144}, {506, 225}, {1012, 450}, {2025, 900}}}},
        {"BinBar", cri::Build_TM3018_BinBarPictRPT, {{{243, 117}, {324, 156}, {506, 243}, {1012, 487}, {2025, 975}}}},
        {"Bar", cri::Build_TM3018_BarPictRPT, {{{468, 144}, {624, 192}, {975, 300}, {1950, 600}, {3900, 1200}}}},
        {"Spectrum", cri::Build_TM3018_spectrumPictRPT, {{{225, 104}, {300, 139}, {468, 217}, {937, 435}, {1875, 870}}}},
        {"xyuv", cri::Build_TM3018_xyuvDataRPT, {{{63, 61}, {84, 81}, {131, 127}, {262, 255}, {525, 510}}}},
        {"CIE", cri::Build_TM3018_CRIdataRPT, {{{64, 61}, {86, 81}, {135, 127}, {270, 255}, {540, 510}}}},
        {"Simple", page(cri::ReportStyle::Simple), {{{234, 261}, {312, 348}, {487, 543}, {975, 1087}, {1950, 2175}}}},
        {"Intermediate", page(cri::ReportStyle::Intermediate),
         {{{495, 261}, {660, 348}, {1031, 543}, {2062, 1087}, {4125, 2175}}}},
        {"Full", page(cri::ReportStyle::Full), {{{504, 648}, {672, 864}, {1050, 1350}, {2100, 2700}, {4200, 5400}}}},
    };
    for (const SizeRow& row : rows)
        for (int i = 0; i < 5; ++i) {
            const QImage img = row.build(F11Data(), Settings(kResolutions[i]));
            EXPECT_EQ(img.width(), row.sizes[static_cast<size_t>(i)].first) << row.name << " " << kResolutions[i];
            EXPECT_EQ(img.height(), row.sizes[static_cast<size_t>(i)].second) << row.name << " " << kResolutions[i];
        }
}

TEST(Tm30ReportPictures, RefuseAResolutionOutsideOneTo600) {
    const Builder builders[] = {cri::Build_TM3018_CVGpictRPT,    cri::Build_TM3018_ChromaPictRPT,
                                cri::Build_TM3018_HuePictRPT,    cri::Build_TM3018_BinBarPictRPT,
                                cri::Build_TM3018_BarPictRPT,    cri::Build_TM3018_spectrumPictRPT,
                                cri::Build_TM3018_xyuvDataRPT,   cri::Build_TM3018_CRIdataRPT};
    // 0 and 601 are the nearest values outside the range, -96 has a plausible size but the wrong
    // sign. Each builder is tried by itself, since each takes the resolution from the settings it
    // is given.
    for (int dpi : {0, -96, 601, 1200})
        for (const Builder& b : builders)
            EXPECT_THROW(b(F11Data(), Settings(dpi)), framework::ProgramError) << dpi;
    EXPECT_THROW(cri::ComposeReportPage(cri::ReportStyle::Full, F11Data(), Settings(0)), framework::ProgramError);
    // The upper limit belongs to the range: 600 draws where 601 throws.
    EXPECT_NO_THROW(cri::Build_TM3018_CVGpictRPT(F11Data(), Settings(600)));
}

// The reference circle on the radius 100, the test outline inside it.
TEST(Tm30ReportCvg, CircleAndOutlineWhereTheScaleSaysAt300Dpi) {
    Tm30ReportData d = F11Data();
    for (int k = 0; k <= 15; ++k) {
        // The middle of bin k: 11.25 degrees for k = 0, 348.75 for k = 15. In TM3018_CVG the first
        // index is 0 for the reference and 1 for the test source, the second 0 for x and 1 for y.
        const double a = (22.5 * k + 11.25) * 3.14159265358979323846 / 180;
        d.TM3018_CVG(0, 0, k) = 100 * std::cos(a);
        d.TM3018_CVG(0, 1, k) = 100 * std::sin(a);
        d.TM3018_CVG(1, 0, k) = 50 * std::cos(a);
        d.TM3018_CVG(1, 1, k) = 50 * std::sin(a);
    }
    const QImage img = cri::Build_TM3018_CVGpictRPT(d, Settings(300));
    // x = 449.5 + 100 * 2.996667 = 749.17 on the centre row.
    EXPECT_LT(Distance(img.pixel(749, 449), Qt::black), 60);
    // Seven pixels to either side must be clear of the line. This also shows that the reference is
    // drawn round: a straight edge between the points at 11.25 and -11.25 degrees would cross this
    // row at 100 * cos(11.25) = 98.08, which is x = 743.4, and leave 749 empty.
    EXPECT_GT(Distance(img.pixel(756, 449), Qt::black), 150);
    EXPECT_GT(Distance(img.pixel(742, 449), Qt::black), 150);
    int reddest = 999;
    // The strip allows for the shape of the outline between its points. A straight edge crosses
    // the centre row at 50 * cos(11.25) = 49.04, x = 596.5, a round one at 599.3. The best match
    // in the strip counts, so smoothing may spread the line over neighbouring pixels.
    for (int x = 585; x <= 600; ++x)
        reddest = std::min(reddest, Distance(img.pixel(x, 449), QColor(240, 80, 70)));
    EXPECT_LT(reddest, 30) << "the outline through the test points near radius 50";
    // The frame along the edge.
    EXPECT_LT(Distance(img.pixel(0, 300), Qt::black), 250);
}

TEST(Tm30ReportCvg, TheBackgroundIsTheBinWedgesMixedWithWhite) {
    const shell::pictures::Picture bg = shell::pictures::CVGbackground();
    // Must stop the test on failure, as the next lines go through the pointer.
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->Width(), 1800);
    EXPECT_EQ(bg->Height(), 1800);
    EXPECT_FALSE(bg->HasScale(2));
    const QImage& img = bg->Image(1);
    for (int k = 0; k < 16; ++k)
        for (double r : {100.0, 600.0, 880.0}) {
            // The radii test each wedge near the centre, midway and just inside the 900 pixel half
            // width. Image rows count downwards, hence 900 minus the sine below.
            const double a = (22.5 * k + 11.25) * 3.14159265358979323846 / 180;
            const QColor c = BinColour(k);
            // Half colour, half white, in whole numbers: 204 gives (204 + 255) / 2 = 229. The
            // tolerance of 3 below covers a different rounding in the drawing.
            const QColor mixed((c.red() + 255) / 2, (c.green() + 255) / 2, (c.blue() + 255) / 2);
            const QRgb p = img.pixel(static_cast<int>(900 + r * std::cos(a)), static_cast<int>(900 - r * std::sin(a)));
            EXPECT_LE(Distance(p, mixed), 3) << "bin " << k + 1 << " at radius " << r;
        }
    // The wedges reach the edges: 56 degrees at the top edge is bin 3.
    EXPECT_LE(Distance(img.pixel(1500, 5), QColor((204 + 255) / 2, (129 + 255) / 2, (69 + 255) / 2)), 3) << "bin 3";
}

TEST(Tm30ReportCvg, ReadOutTexts) {
    // Both limits still print as numbers; one kelvin beyond either gives the out of range text
    // with the sign of the side.
    const std::pair<int, const char*> ccts[] = {{999, "OOR-"}, {100001, "OOR+"}, {1000, "1000 K"}, {100000, "100000 K"}};
    for (const auto& [cct, text] : ccts)
        EXPECT_EQ(cri::ReportCctText(cct), text);
    // Duv is written to four decimals without the zero before the point, and the minus sign stays:
    // -0.00234 becomes -.0023.
    EXPECT_EQ(cri::ReportDuvText(1000), "OOR");
    EXPECT_EQ(cri::ReportDuvText(-0.00234), "-.0023");
    EXPECT_EQ(cri::ReportDuvText(0.0125), ".0125");
}

// A chart of chosen shifts at 300 dpi: the frame spans x 150 to 1008 and y
// 34.5 to 414.5, the zero line is at 224.5 and a slot 53.625 pixels wide.
class ShiftChart : public ::testing::Test {
protected:
    // Row 1 of TM3018_HCshift is the chroma shift in percent, row 0 the hue shift in radians. The
    // plain bins get small, finite values so that the odd ones set afterwards stand out, and so
    // that a chart which stopped at a bad value would lack the bars behind it.
    void SetUp() override {
        d = F11Data();
        for (int j = 0; j <= 15; ++j) {
            d.TM3018_HCshift(1, j) = 1.0;
            d.TM3018_HCshift(0, j) = 0.01;
        }
        d.TM3018_HCshift(1, 0) = 10;
        d.TM3018_HCshift(1, 1) = -10;
        d.TM3018_HCshift(1, 2) = kNaN;
        d.TM3018_HCshift(0, 4) = kInf;
    }
    // The pixel column in the middle of a slot, for a bin counted from 0: bin 0 is at 176.8 and
    // bin 15 at 981.2.
    static double centre(int bin) { return 150 + (bin + 0.5) * 53.625; }
    Tm30ReportData d;
};

// The colours are compared exactly because the tested pixels lie inside the bars. The fixture's 1
// % bars are just 4.75 pixels high, from 219.75 to 224.5, so row 222 is one of the few that can
// prove them.
TEST_F(ShiftChart, BarsInTheBinColoursFromTheZeroLine) {
    const QImage img = cri::Build_TM3018_ChromaPictRPT(d, Settings(300));
    const int x0 = static_cast<int>(centre(0)), x1 = static_cast<int>(centre(1));
    // Span 80: 4.75 pixels per percent; +10 % reaches 177.
    EXPECT_EQ(QColor(img.pixel(x0, 200)), BinColour(0));
    EXPECT_EQ(QColor(img.pixel(x0, 223)), BinColour(0)) << "a positive bar ends at the zero line";
    EXPECT_NE(QColor(img.pixel(x0, 225)), BinColour(0));
    EXPECT_NE(QColor(img.pixel(x0, 174)), BinColour(0));
    EXPECT_EQ(QColor(img.pixel(x1, 250)), BinColour(1));
    EXPECT_EQ(QColor(img.pixel(x1, 226)), BinColour(1));
    EXPECT_NE(QColor(img.pixel(x1, 224)), BinColour(1)) << "a negative bar begins one pixel below the zero line";
    // Bin 3: not a number, no bar; "nan" stands just above the zero line.
    const int x2 = static_cast<int>(centre(2));
    // Rows on both sides of the zero line, since a NaN taken for some number could draw a bar
    // either way.
    for (int y : {150, 200, 250, 300})
        EXPECT_GT(Distance(img.pixel(x2, y), BinColour(2)), 60) << y;
    int darkest = 999;
    for (int x = x2 + 2; x <= x2 + 16; ++x)
        for (int y = 170; y < 222; ++y)
            darkest = std::min(darkest, Distance(img.pixel(x, y), Qt::black));
    EXPECT_LT(darkest, 200) << "the nan label";
    // The other bins keep their bars.
    EXPECT_EQ(QColor(img.pixel(static_cast<int>(centre(15)), 222)), BinColour(15));
}

// A shift near the span's end (32 % and -36 % of +-40 %) keeps its value
// inside the frame: nothing of it above the top edge or below the bottom one.
TEST_F(ShiftChart, ValuesOfBarsNearTheSpansEndStayInsideTheFrame) {
    // At 4.75 pixels per percent the bar of 32 ends at y = 72.5, 38 pixels below the frame's top,
    // and the bar of -36 at 395.5, 19 pixels above its bottom. A value written beyond such an end
    // can run out of the frame.
    d.TM3018_HCshift(1, 5) = 32;
    d.TM3018_HCshift(1, 6) = -36;
    const QImage img = cri::Build_TM3018_ChromaPictRPT(d, Settings(300));
    // Looks at 41 columns around the slot's centre, fewer than the slot's 53.6, so ink in the
    // neighbouring slots does not count. Both row limits are included.
    const auto darkestIn = [&](int bin, int y0, int y1) {
        int darkest = 999;
        for (int x = static_cast<int>(centre(bin)) - 20; x <= static_cast<int>(centre(bin)) + 20; ++x)
            for (int y = y0; y <= y1; ++y)
                darkest = std::min(darkest, Distance(img.pixel(x, y), Qt::black));
        return darkest;
    };
    // The rows stop short of the frame's own lines at 34.5 and 414.5, which are dark and would
    // otherwise pass for ink of a label.
    EXPECT_GT(darkestIn(5, 0, 32), 200) << "ink above the frame";
    EXPECT_GT(darkestIn(6, 417, img.height() - 1), 200) << "ink below the frame";
    // The values are still written, over the bars' ends.
    EXPECT_LT(darkestIn(5, 36, 100), 200);
    EXPECT_LT(darkestIn(6, 350, 412), 200);
}

TEST_F(ShiftChart, HueBarsAndAnInfiniteShift) {
    const QImage img = cri::Build_TM3018_HuePictRPT(d, Settings(300));
    // Span 1.6 rad: 237.5 pixels per radian; 0.01 rad is a bar 2.4 pixels high.
    EXPECT_EQ(QColor(img.pixel(static_cast<int>(centre(3)), 223)), BinColour(3));
    // Row 223 is where even the fixture's smallest hue bar shows, so a shift treated as nearly
    // zero is caught as well as one drawn to the frame.
    for (int y : {50, 150, 223, 300})
        EXPECT_GT(Distance(img.pixel(static_cast<int>(centre(4)), y), BinColour(4)), 60) << y;
}

// Preference 0 gives 80 whatever the shifts are. 4, 20 and 60 are half spans and hold even if a
// bar is longer, as 30 on a span of 8. 100 picks the span from the largest shift, and so do
// unlisted numbers such as 7 and -3. The limits lie a little above the half spans: 4.4 still gets
// 8, 4.6 gets 16.
TEST(Tm30ReportShiftScales, ChromaSpans) {
    struct Case {
        int preference;
        double largest;
        double span;
    } cases[] = {
        {0, 55, 80},   {0, 1, 80},     {100, 3.4, 8}, {100, 4.4, 8},  {100, 4.6, 16},  {100, 8.4, 16},
        {100, 12, 24}, {100, 16, 32},  {100, 20.4, 40}, {100, 20.6, 80}, {100, 45, 120}, {7, 3.4, 8},
        {4, 30, 8},    {20, 30, 40},   {60, 1, 120},  {-3, 13, 32},
    };
    for (const Case& c : cases) {
        std::array<double, 16> v{};
        // The filler stays below each case's largest value. That one goes in negative, so the span
        // must follow its size and not its sign; NaN and infinity must be passed over, or infinity
        // would be the largest in each case.
        v.fill(0.5);
        v[5] = -c.largest;
        v[9] = kNaN;
        v[10] = kInf;
        EXPECT_EQ(cri::ChromaShiftSpan(c.preference, v), c.span) << c.preference << " " << c.largest;
    }
}

// The preference counts tenths of a radian of half span: 4 gives 0.8 and 12 gives 2.4, whatever
// the shifts. With 100 the largest shift decides. 20 is a listed choice for chroma but not here,
// so it acts like 100.
TEST(Tm30ReportShiftScales, HueSpans) {
    struct Case {
        int preference;
        double largest;
        double span;
    } cases[] = {
        {0, 1.3, 1.6}, {100, 0.36, 0.8}, {100, 0.47, 1.6}, {100, 0.9, 2.4},
        {100, 1.3, 3.2}, {4, 1.3, 0.8},  {12, 0.1, 2.4},   {16, 0.1, 3.2}, {20, 0.36, 0.8},
    };
    for (const Case& c : cases) {
        std::array<double, 16> v{};
        v[3] = c.largest;
        // A NaN with its sign bit turned over is still not a number and must not affect the span.
        v[7] = -kNaN;
        EXPECT_DOUBLE_EQ(cri::HueShiftSpan(c.preference, v), c.span) << c.preference << " " << c.largest;
    }
}

TEST(Tm30ReportShiftScales, ValueLabels) {
    // One decimal below 9.95 in size, whole percents from there on, so 9.95 reads 10% and never
    // 10.0%. A zero before the point is dropped, which turns 0 into .0%. Infinities of either sign
    // share the text of NaN.
    const std::pair<double, const char*> chroma[] = {{9.94, "9.9%"},   {9.95, "10%"}, {-9.95, "-10%"}, {-9.94, "-9.9%"},
                                                     {30.4, "30%"},    {0, ".0%"},    {kNaN, "nan"},   {kInf, "nan"},
                                                     {-kInf, "nan"}};
    for (const auto& [v, t] : chroma)
        EXPECT_EQ(cri::ChromaShiftLabel(v), t) << v;
    // Hue shifts keep two decimals at each size: 1.5 is 1.50, and -0.456 rounds to -.46.
    const std::pair<double, const char*> hue[] = {{0.123, ".12"}, {-0.456, "-.46"}, {1.5, "1.50"}, {kNaN, "nan"}};
    for (const auto& [v, t] : hue)
        EXPECT_EQ(cri::HueShiftLabel(v), t) << v;
}

// The local fidelity chart at 300 dpi: 3.796 pixels per unit from the zero
// line at 451.8.
TEST(Tm30ReportFidelity, BinBarsUseTheRoundedValueAndSkipNaN) {
    Tm30ReportData d = F11Data();
    d.TM3018_ChromaBin(0, 3, 0) = 84.4;
    d.TM3018_ChromaBin(0, 3, 1) = 84.6;
    d.TM3018_ChromaBin(0, 3, 2) = kNaN;
    d.TM3018_ChromaBin(0, 3, 3) = 0.4;
    const QImage img = cri::Build_TM3018_BinBarPictRPT(d, Settings(300));
    // The same sums as the chart's layout: k = 417.6 / 110 = 3.796 and y0 = 487 - 34.2 - 1 =
    // 451.8. A change of the margins in the drawing must be repeated here.
    const double k = (487 - 0.114 * 300 * 2 - 1) / 110, y0 = 487 - 0.114 * 300 - 1;
    const auto centre = [](int j) { return static_cast<int>(150 + (j + 0.5) * 53.625); };
    // A bar of 84 ends at 132.9 and one of 85 at 129.1. Rows 130 and 131, tested below, lie
    // between the two, so they tell which whole number was drawn.
    const int top84 = static_cast<int>(y0 - 84 * k), top85 = static_cast<int>(y0 - 85 * k);
    EXPECT_EQ(QColor(img.pixel(centre(0), top84 + 2)), BinColour(0));
    EXPECT_NE(QColor(img.pixel(centre(0), top85 + 1)), BinColour(0)) << "84.4 draws 84";
    EXPECT_EQ(QColor(img.pixel(centre(1), top85 + 2)), BinColour(1)) << "84.6 draws 85";
    for (int y : {200, 300, 440})
        EXPECT_GT(Distance(img.pixel(centre(2), y), BinColour(2)), 60);
    // A bar of 1 would reach up to 448.0 and cover row 449.
    EXPECT_GT(Distance(img.pixel(centre(3), 449), BinColour(3)), 60) << "0.4 rounds to no bar";
    // The bin after the NaN and the empty bar is still drawn, with the F11 value it had.
    EXPECT_EQ(QColor(img.pixel(centre(4), 440)), BinColour(4));
}

TEST(Tm30ReportFidelity, SampleBarsTakeTruncatedDisplayColours) {
    Tm30ReportData d = F11Data();
    d.TM3018_Ri(39) = 92.4;
    // Chosen so that rounding would show: it would give 255, 1, 128 where cutting off gives 254,
    // 0, 128.
    d.TM3018_RGB(0, 0, 39) = 254.9;
    d.TM3018_RGB(0, 1, 39) = 0.7;
    d.TM3018_RGB(0, 2, 39) = 128.2;
    // This sample gets a strong green of its own, so that a bar drawn in spite of the NaN could be
    // recognised.
    d.TM3018_Ri(60) = kNaN;
    d.TM3018_RGB(0, 0, 60) = 10;
    d.TM3018_RGB(0, 1, 60) = 200;
    d.TM3018_RGB(0, 2, 60) = 10;
    const QImage img = cri::Build_TM3018_BarPictRPT(d, Settings(300));
    // 99 slots share 1826 pixels, 18.44 each, and 100 units share 459.5 pixels above y0 = 486.5.
    // The bar of 92.4 is drawn as 92 with its top at 63.8: row 65 is inside it, row 59, the top of
    // a 93, is not.
    const double s = (1950 - 120 - 3 - 1) / 99.0, k = (600 - 112.5 - 27 - 1) / 100.0, y0 = 600 - 112.5 - 1;
    const int x = static_cast<int>(120 + 39.5 * s);
    EXPECT_EQ(QColor(img.pixel(x, 300)), QColor(254, 0, 128));
    EXPECT_EQ(QColor(img.pixel(x, static_cast<int>(y0 - 92 * k) + 2)), QColor(254, 0, 128));
    EXPECT_NE(QColor(img.pixel(x, static_cast<int>(y0 - 93 * k))), QColor(254, 0, 128));
    // The slot ends 0.125 slot widths before the next one.
    EXPECT_NE(QColor(img.pixel(static_cast<int>(120 + 39.95 * s), 300)), QColor(254, 0, 128));
    for (int y : {100, 300, 480})
        EXPECT_GT(Distance(img.pixel(static_cast<int>(120 + 60.5 * s), y), QColor(10, 200, 10)), 60);
}

TEST(Tm30ReportSpectrum, PlotFrameAndTheScaleOfNothing) {
    Tm30ReportData d = F11Data();
    const QImage img = cri::Build_TM3018_spectrumPictRPT(d, Settings(300));
    // The frame: x 90 to 898.5, y 27 to 329.
    EXPECT_LT(Distance(img.pixel(500, 329), Qt::black), 250);
    EXPECT_LT(Distance(img.pixel(90, 200), Qt::black), 250);
    EXPECT_GT(Distance(img.pixel(500, 340), Qt::black), 300) << "below the frame";
    EXPECT_NEAR(d.input_Yrange(), *std::max_element(d.TEST_spectrum5nm.begin(), d.TEST_spectrum5nm.end()), 1e-12);
    // With no value above zero there is no peak to scale by, and the range becomes 1 instead of 0
    // or a negative number.
    d.TEST_spectrum5nm.fill(0);
    d.REF_spectrum5nm.fill(-1);
    EXPECT_EQ(d.input_Yrange(), 1.0);
}

TEST(Tm30ReportTables, ChromaticityAndCieValues) {
    Tm30ReportData d = F11Data();
    // Equal X, Y and Z make the results plain fractions: x = 50 / 150, u' = 4 * 50 / (19 * 50) and
    // v' = 9 * 50 / (19 * 50).
    for (size_t c = 0; c < 3; ++c)
        d.CRI_XYZdisplay[1][c][14] = 50;
    const cri::ReportChromaticity e = cri::ReportChromaticityOf(d);
    EXPECT_DOUBLE_EQ(e.x, 1.0 / 3);
    EXPECT_DOUBLE_EQ(e.y, 1.0 / 3);
    EXPECT_DOUBLE_EQ(e.u, 4.0 / 19);
    EXPECT_DOUBLE_EQ(e.v, 9.0 / 19);
    // ReportChromaticityOf also writes to global state, which outlasts the call and this test.
    EXPECT_EQ(GV::XYZvector(1), 50) << "the shared working vector holds the source";
    for (size_t c = 0; c < 3; ++c)
        d.CRI_XYZdisplay[1][c][14] = 0;
    // With all three at zero the formulas would divide 0 by 0; the result is that of equal values
    // instead.
    EXPECT_DOUBLE_EQ(cri::ReportChromaticityOf(d).u, 4.0 / 19);
    // F11 itself: x, y of a 4000 K lamp.
    const cri::ReportChromaticity f = cri::ReportChromaticityOf(F11Data());
    EXPECT_NEAR(f.x, 0.3805, 0.0005);
    EXPECT_NEAR(f.y, 0.3769, 0.0005);
}


// The pages put their pictures where the layouts say, at 300 dpi: edges of
// the vector graphic, the spectrum's plot frame and the two tables' frames
// between page white and the pictures.
TEST(Tm30ReportPages, PutTheirPicturesWhereTheLayoutsSay) {
    // The two limits leave greys that are neither white nor dark, so a half covered edge pixel
    // satisfies neither test.
    const auto white = [](QRgb p) { return Distance(p, Qt::white) < 20; };
    const auto dark = [](QRgb p) { return Distance(p, Qt::black) < 200; };
    const Tm30ReportSettings s = Settings(300);

    // Simple: the graphic from (37.5, 93.75) to (937.5, 993.75).
    const QImage simple = cri::ComposeReportPage(cri::ReportStyle::Simple, F11Data(), s);
    // The edges fall on half pixels, so the test looks 3 to 4 pixels outside and inside of each
    // instead of on it. Columns are read at the graphic's middle row and rows at its middle
    // column.
    EXPECT_TRUE(white(simple.pixel(34, 540)));
    EXPECT_FALSE(white(simple.pixel(41, 540)));
    EXPECT_FALSE(white(simple.pixel(934, 540)));
    EXPECT_TRUE(white(simple.pixel(941, 540)));
    EXPECT_TRUE(white(simple.pixel(487, 90)));
    EXPECT_FALSE(white(simple.pixel(487, 97)));
    EXPECT_FALSE(white(simple.pixel(487, 990)));
    EXPECT_TRUE(white(simple.pixel(487, 997)));

    const QImage full = cri::ComposeReportPage(cri::ReportStyle::Full, F11Data(), s);
    // The graphic at (75, 762): its frame on x = 75.
    EXPECT_TRUE(white(full.pixel(71, 1212)));
    // A line centred on a pixel boundary may darken the pixel on either side, so one of the two is
    // enough.
    EXPECT_TRUE(dark(full.pixel(75, 1212)) || dark(full.pixel(74, 1212)));
    EXPECT_FALSE(white(full.pixel(80, 1212)));
    // The spectrum at (75, 300): its plot frame from x = 75 + 0.3 in.
    EXPECT_TRUE(dark(full.pixel(165, 450)) || dark(full.pixel(164, 450)));
    EXPECT_TRUE(white(full.pixel(160, 450)));
    // The tables at the bottom right, tops at H - 1.175 in = 2347.5: the
    // x, y, u', v' table from x = 1409, the CIE 13.3 table from 1752.
    for (int x : {1409, 1752}) {
        // For the right table this pixel lies in the gap between the two: the left one is 262 wide
        // and ends at 1671. Row 2475 is the middle of both, 2347.5 plus half of 255.
        EXPECT_TRUE(white(full.pixel(x - 5, 2475))) << x;
        EXPECT_TRUE(dark(full.pixel(x, 2475)) || dark(full.pixel(x - 1, 2475))) << x;
        EXPECT_TRUE(white(full.pixel(x + 40, 2343))) << x;
        EXPECT_TRUE(dark(full.pixel(x + 40, 2347)) || dark(full.pixel(x + 40, 2348))) << x;
    }
}

}  // namespace
