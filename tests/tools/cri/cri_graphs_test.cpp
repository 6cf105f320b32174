// The colour-managed sample colours, the patch pictures and the picking of a
// sample on them, probed at the stated pixel positions.

#include "cri_fixture.h"

#include "colour/display_colour.h"
#include "tests/tools/named_monitor.h"
#include "tools/cri/cri_pictures.h"

#include <algorithm>

namespace cri_test {

namespace {

// Drives one colour-rendering window and reads single pixels of the pictures it draws. A drawing
// test writes values straight into the window's result arrays, calls the matching Build_ function
// and probes the picture. Values set by hand must come after append(), whose processing fills the
// same arrays, and before the build. Probes through rgb() leave alpha out, so a clear white and an
// opaque one compare alike there; alpha() tells them apart. Tests without the fixture call the
// tools::cri helpers directly and need no window.
QColor pixel(const QImage& img, int x, int y) { return QColor::fromRgba(img.pixel(x, y)); }

// Follows XYZ values through displayRGB() into monitor colours and gamut marks. The steps build on
// one another: an empty list first, then a real row, then hand-written XYZ, and last a window
// whose transform has been taken away.
TEST_F(CriTest, PatchColoursComeThroughTheMonitorProfileWithGamutMarks) {
    tools::CRI& w = cri();
    // An empty list converts nothing.
    w.CRI_XYZdisplay[1][1][3] = 50;
    w.displayRGB();
    // 172 is 0xAC, the placeholder grey of the test patches. The 50 written into the XYZ array
    // above would have changed it had the call converted anything.
    EXPECT_EQ(w.CRI_RGB(1, 1, 3), 172);

    ASSERT_TRUE(append(Flat(1), "equal energy"));
    EXPECT_EQ(w.displayColours.ICCprofile_Name, "(profile not found; sRGB assumed)");
    // Every set converted: the CIE white too, and the TM-30 bins.
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(w.CRI_RGB(1, c, 14), 255.0, 1.0) << "the white of the source, adapted to D50, is white";
        EXPECT_GT(w.TM3018_RGB(0, c, 50), 0.0);
        EXPECT_GT(w.TM3015_RGBbin(c, 3), 0.0);
    }
    // Out of the sRGB gamut: marked; a neutral: not. The colours are given
    // as L*a*b* against a D50 white, which the adaptation then keeps.
    auto fromLab = [](double L, double a, double b) {
        // The inverse of the CIELAB formulas. For L 70 with a and b 0, fy is 86/116 = 0.741 and
        // its cube 0.4075, so XYZ is about 39.3, 40.7, 33.6: the white scaled down, hence neutral.
        // For L 90, a -90, fx falls to 0.734 against fy 0.914, giving X 38 beside Y 76, a green
        // beyond sRGB.
        const double fy = (L + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
        // The cube holds above 6/29 and a straight line below it, where the two meet. Both cases
        // here stay on the cube, with 0.734 as their smallest argument.
        auto inv = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
        return std::array<double, 3>{96.422 * inv(fx), 100.0 * inv(fy), 82.521 * inv(fz)};
    };
    struct Case {
        double L, a, b;
        const char* mark;
    } cases[] = {{90, -90, 0, " ! "}, {70, 0, 0, ""}};
    for (const Case& c : cases) {
        const auto xyz = fromLab(c.L, c.a, c.b);
        for (size_t r = 0; r < 2; ++r) {
            const double white[] = {96.422, 100.0, 82.521};
            for (size_t ch = 0; ch < 3; ++ch) {
                // Entry 14 is the white its row is adapted from, so it has to change together with
                // sample 2. With the measured white left in place the adaptation would shift the
                // colour and the expected mark would no longer follow from the L*a*b* values.
                w.CRI_XYZdisplay[r][ch][14] = white[ch];
                w.CRI_XYZdisplay[r][ch][2] = xyz[ch];
            }
        }
        // The neutral case expects an empty mark, so the conversion has to clear old text as well
        // as write new. Row 0 gets no such preset: there the mark left by the first case plays the
        // same part in the second.
        w.CRI_Clip(1, 2) = "stale";
        w.displayRGB();
        EXPECT_EQ(w.CRI_Clip(1, 2), c.mark) << c.L << " " << c.a;
        EXPECT_EQ(w.CRI_Clip(0, 2), c.mark);
    }
    // The CQS, CRI2012 and TM-30 whites are not converted.
    w.CQS_RGB(1, 0, 14) = -1;
    // In the CQS set index 14 is the fifteenth sample, where the CRI set keeps its source white.
    // The -1 must therefore be replaced.
    w.displayRGB();
    EXPECT_NE(w.CQS_RGB(1, 0, 14), -1) << "VS15 is a sample";
    // Without transforms the colours stay as they are and nothing fails.
    w.displayColours.ICCdisplayTransform = colour::IccTransform();
    // A marker that differs from the converted value. It survives because an empty transform
    // leaves the arrays alone.
    w.CRI_RGB(0, 0, 0) = 12;
    w.displayRGB();
    EXPECT_EQ(w.CRI_RGB(0, 0, 0), 12);
    // A move with the same profile rebuilds nothing.
    EXPECT_FALSE(w.DisplayProfileChanged());
    // The transform was emptied by hand above. That it is still null shows the call saw the same
    // profile and returned without making a new one.
    EXPECT_TRUE(w.displayColours.ICCdisplayTransform.isNull());
}

// A monitor whose profile is sRGB or, once `wide` is set, one of wider
// primaries under the same white, with its own name.
class TwoMonitors : public colour::MonitorProfileLookup {
public:
    // The window handle is ignored; `wide` alone picks the profile. The path is the same for both,
    // so a change of monitor has to be noticed from the profile's contents and not from its file
    // name.
    colour::MonitorProfileSource windowProfile(std::intptr_t) override {
        colour::MonitorProfileSource s;
        s.kind = colour::MonitorProfileSource::Kind::Bytes;
        s.bytes = wide ? wideProfile() : tool_test::ProfileNamed("Office");
        s.path = QStringLiteral("monitor.icc");
        return s;
    }
    int screenCount() override { return 1; }
    colour::MonitorProfileSource screenProfile(int) override { return {}; }
    bool wide = false;

private:
    // Keeps the D65 white and the red and blue primaries of sRGB but moves green from (0.30, 0.60)
    // to (0.21, 0.71), so that the same XYZ gives other monitor values. One gamma curve serves the
    // three channels; it can be freed once the profile is made, because the library stores its own
    // copies in the profile.
    static QByteArray wideProfile() {
        cmsCIExyY white{0.3127, 0.3290, 1.0};
        cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
        cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
        cmsToneCurve* curves[3] = {gamma, gamma, gamma};
        cmsHPROFILE p = cmsCreateRGBProfile(&white, &primaries, curves);
        cmsFreeToneCurve(gamma);
        return tool_test::ProfileBytesNamed(p, "Wide");
    }
};

// Takes the expected colours from a window opened on the wide monitor, then has a second window
// reach the same monitor by a move. Equal arrays show that the way there leaves no trace in the
// colours.
TEST_F(CriTest, PatchColoursFollowTheMonitorTheWindowIsOnWhenTheyAreConverted) {
    TwoMonitors monitor;
    colour::SetMonitorProfileLookup(&monitor);
    // The lookup is a pointer to a local object, so it has to be withdrawn on each way out,
    // including the early return of a failed ASSERT. Declared after `monitor`, this guard is
    // destroyed before it.
    struct Unset {
        ~Unset() { colour::SetMonitorProfileLookup(nullptr); }
    } unset;
    // The colours of the same row on the wide monitor from the start.
    monitor.wide = true;
    ASSERT_TRUE(append(Flat(1), "equal energy"));
    // A copy and not a reference, because the window that owns the array is destroyed next.
    const tessara::Array3<double> wide = cri().CQS_RGB;
    // Ends the first window so that cri() opens a new one below, which then reads the profile of
    // the monitor as it is at that moment.
    framework::InstanceTable::DestroyAll();
    framework::WindowList::instance().Clear();

    // Opened on sRGB, moved to the wide monitor before a row is shown, then
    // back with the row shown: the colours follow the monitor each time.
    monitor.wide = false;
    tools::CRI& w = cri();
    ASSERT_EQ(w.displayColours.ICCprofile_Name, "Office");
    monitor.wide = true;
    // The list is still empty here, so there are no colours to convert again. The change has to be
    // kept in the transform for the row that follows.
    EXPECT_TRUE(w.DisplayProfileChanged());
    ASSERT_TRUE(append(Flat(1), "equal energy"));
    // Exact equality is fair: the same spectrum goes through the same arithmetic and the same
    // profile bytes.
    EXPECT_TRUE(w.CQS_RGB == wide);
    monitor.wide = false;
    EXPECT_TRUE(w.DisplayProfileChanged());
    EXPECT_FALSE(w.CQS_RGB == wide) << "the shown row converted again for sRGB";
    EXPECT_TRUE(w.CQS_PatchPict.Stale()) << "and its pictures marked";
}

// Checks the layout of the patch pictures pixel by pixel: placeholders at opening, then one
// coloured patch, then the narrower CRI2012 patches. The opening probes must come before the
// rebuild, which draws into the same picture.
TEST_F(CriTest, PatchPicturesDrawAtTheirPositions) {
    tools::CRI& w = cri();
    // Opening: grey placeholders, no marks.
    const QImage& open = w.CRI_PatchPict;
    ASSERT_EQ(open.size(), QSize(420, 258));
    EXPECT_EQ(pixel(open, 40, 40), QColor(0xC4, 0xC4, 0xC4));
    EXPECT_EQ(pixel(open, 40, 90), QColor(0xAC, 0xAC, 0xAC));
    EXPECT_EQ(pixel(open, 5, 5).alpha(), 0) << "unpainted white is transparent";

    // Colours rounded per channel; the frame 91 high; the ticks on the seam.
    w.CRI_RGB(0, 0, 0) = 254.6;
    // The indices are reference or test, channel, patch. Rounding turns 254.6, 0.4 and 127.2 into
    // 255, 0 and 127; cutting the fraction off would give 254 for red.
    w.CRI_RGB(0, 1, 0) = 0.4;
    w.CRI_RGB(0, 2, 0) = 127.2;
    w.Build_CRI_PatchPict();
    const QImage& p = w.CRI_PatchPict;
    // Patches stand 48 pixels apart from x = 30, with TCS01 to TCS08 in the first row. The second
    // row holds TCS09 to TCS14 in columns 0 to 5 and the source in column 6, so its probe is at 30
    // + 6 * 48 + 20 = 338.
    struct Probe {
        int x, y;
        QColor colour;
    } probes[] = {
        {40, 40, QColor(255, 0, 127)},        // TCS01 reference
        {30, 20, Qt::black},                  // frame corner
        {30, 110, Qt::black},                 // the frame's last row: 91 high
        {35, 65, Qt::black},                  // left tick on the seam, T = 10
        {74 - 5, 65, Qt::black},              // right tick
        {78 + 20, 40, QColor(0xC4, 0xC4, 0xC4)},  // TCS02 starts at 78
        {30 + 6 * 48 + 20, 160, QColor(0xC4, 0xC4, 0xC4)},  // the source, row 2 column 6
    };
    for (const Probe& pr : probes) {
        EXPECT_EQ(pixel(p, pr.x, pr.y).rgb(), pr.colour.rgb()) << pr.x << "," << pr.y;
    }
    EXPECT_EQ(pixel(p, 45, 65), QColor(0xAC, 0xAC, 0xAC)) << "the test patch starts on the seam";
    // CRI2012: narrower columns, white ticks under the black outline.
    const QImage& c12 = w.CRI2012_PatchPict;
    EXPECT_EQ(pixel(c12, 30 + 42, 20).rgb(), QColor(Qt::black).rgb()) << "HL2 at 72";
    // CRI2012 patches are 39 wide at a pitch of 42: the first covers 30 to 68 and the next begins
    // at 72. Column 70 is the middle of the gap at 69 to 71.
    EXPECT_EQ(pixel(c12, 30 + 39 + 1, 40).alpha(), 0) << "the 3-pixel gap";
    EXPECT_EQ(pixel(c12, 33, 65).alpha(), 0) << "white ticks are transparent";
    EXPECT_EQ(pixel(c12, 30, 65).rgb(), QColor(Qt::black).rgb()) << "the outline over the tick";
}

// A press answers true when it is ignored and false when it is handled, and a press beside the
// patches counts as handled too: it clears the name.
TEST_F(CriTest, APatchPressPicksItsSample) {
    tools::CRI& w = cri();
    EXPECT_TRUE(w.PatchCan_MouseDown(0, 40, 40)) << "ignored before any measurement";
    EXPECT_EQ(w.RefPatch_Name, "");
    ASSERT_TRUE(append(Flat(1), "flat"));
    // Sets 0, 1 and 2 are CRI, CQS and CRI2012. The first CRI patch takes x 31 to 74 and y 21 to
    // 110, so 30 and 75 miss, as do 20 and 111. The point (340, 200) lies on the source in set 0,
    // which is no sample, but on VS15 and HL17 in the other two.
    struct Case {
        int set, x, y;
        const char* name;
    } cases[] = {{0, 31, 21, "TCS01"}, {0, 74, 110, "TCS01"}, {0, 30, 50, ""},     {0, 75, 50, ""},
                 {0, 50, 20, ""},      {0, 50, 111, ""},      {0, 31, 147, "TCS09"}, {0, 271, 236, "TCS14"},
                 {0, 340, 200, ""},    {1, 340, 200, "VS15"}, {2, 370, 60, "HL9"},   {2, 340, 200, "HL17"},
                 {1, 50, 120, ""}};
    for (const Case& c : cases) {
        // Set again for each case, so that a miss has to empty the name and a hit cannot pass on
        // the result of the case before.
        w.RefPatch_Name = "before";
        EXPECT_FALSE(w.PatchCan_MouseDown(c.set, c.x, c.y));
        EXPECT_EQ(w.RefPatch_Name, c.name) << c.set << " " << c.x << "," << c.y;
    }
    w.PatchCan_MouseDown(1, 340, 200);
    // Index 10 of a 5 nm spectrum from 380 nm is 430 nm, and column 14 is VS15. This shows that
    // the reflectance was taken along with the name.
    EXPECT_EQ(w.RefPatch_spectra[10], GV::VS(10, 14));

    // The reference-source menu: one check mark, by the preference.
    auto checked = [&] {
        // A fresh menu for each call, since the window adds its entries to the one it is given.
        // The result has one letter per entry, so "x.." means that the first of three is checked.
        framework::MenuItem base;
        EXPECT_TRUE(w.spectrumCanvas_ConstructContextualMenu(base, 0, 0));
        QString c;
        for (const auto& i : base.children)
            c += i.checked ? "x" : ".";
        return c;
    };
    EXPECT_EQ(checked(), "x..");
    framework::MenuItem item;
    item.text = "Show the TM-30-20 reference source";
    // The item carries nothing but its text, so the choice is recognised by the caption. A changed
    // caption in the menu would have to change here as well.
    EXPECT_FALSE(w.spectrumCanvas_ContextualMenuAction(item));
    EXPECT_EQ(GV::PrefCRI_RefSpectrum, "TM-30-20");
    EXPECT_EQ(checked(), "..x");
}

// Reads the spectrum graph at three stages: empty, with a row, and with a picked sample. The last
// loop then shows how stored names of the reference source are brought to the ones in use.
TEST_F(CriTest, SpectrumGraphGridCurvesAndReferenceChoice) {
    tools::CRI& w = cri();
    EXPECT_EQ(GV::PrefCRI_RefSpectrum, "CRI/CQS") << "an empty choice is normalised at opening";
    const QImage& empty = w.spectrumPict;
    ASSERT_EQ(empty.size(), QSize(321, 125));
    const QRgb grid = QColor(0xC0, 0xC0, 0xC0).rgb(), frame = QColor(0x80, 0x80, 0x80).rgb();
    const QRgb red = QColor(255, 0, 0).rgb();
    // One 5 nm step is 4 pixels from x = 24 at 380 nm, so the grid columns at 40 and 280 are 400
    // and 700 nm. The value scale is 110 pixels high with zero at y = 110: grid rows 88 and 22
    // stand for 0.2 and 0.8. Without a measurement the red curve is a flat zero line from 24 to
    // 304, that is to 730 nm.
    struct Probe {
        int x, y;
        QRgb colour;
    } probes[] = {{100, 88, grid}, {100, 22, grid}, {40, 50, grid},   {280, 50, grid},  {8, 108, frame},
                  {312, 107, frame}, {0, 50, frame}, {320, 50, frame}, {150, 0, frame},  {10, 110, frame},
                  {24, 110, red},   {304, 110, red}, {200, 110, red}};
    for (const Probe& p : probes)
        EXPECT_EQ(pixel(empty, p.x, p.y).rgb(), p.colour) << p.x << "," << p.y;
    EXPECT_EQ(pixel(empty, 100, 60).alpha(), 0);
    EXPECT_EQ(w.input_Yrange(), 1.0);

    // A row: the largest value of the test or the CIE reference touches y = 0.
    ASSERT_TRUE(append(Flat(1), "flat"));
    // The range has a floor of 1, the value an empty graph uses. A flat spectrum of 1 therefore
    // leaves it to the reference whether the range grows.
    EXPECT_DOUBLE_EQ(w.input_Yrange(),
                     std::max(1.0, *std::max_element(w.REF_spectrum5nm.begin(), w.REF_spectrum5nm.end())));
    // A picked sample: its name and its grey curve on the 0..1 scale.
    w.PatchCan_MouseDown(0, 40, 40);
    ASSERT_EQ(w.RefPatch_Name, "TCS01");
    const QImage& picked = w.spectrumPict;
    const int i = 40;  // 580 nm
    // The reflectance is drawn on 0 to 1 whatever the range of the spectra: a value of 0.5 would
    // lie at 110 - 55 = 55. The curve has the same grey as the frame, hence the shared constant in
    // the next check.
    const int y = static_cast<int>(110 - 110 * GV::TCS(i, 0));
    EXPECT_EQ(pixel(picked, 24 + 4 * i, y).rgb(), frame) << y;

    // The build writes the accepted name back into the preference. The older "TM-30-18" becomes
    // "TM-30-20", and a name it does not know falls back to "CRI/CQS".
    struct Choice {
        const char* stored;
        const char* normalised;
    } choices[] = {{"TM-30-18", "TM-30-20"}, {"TM-30-15", "TM-30-15"}, {"other", "CRI/CQS"}};
    for (const Choice& c : choices) {
        GV::PrefCRI_RefSpectrum = c.stored;
        w.Build_spectrumPict();
        EXPECT_EQ(GV::PrefCRI_RefSpectrum, c.normalised);
    }
}

TEST(CriWhiteTransparent, OnlyPureWhiteGoesClearInEveryRowAndFormat) {
    // Rows padded beyond their width (3 pixels of 3 bytes in a 12-byte
    // stride for RGB888), opaque and premultiplied sources, with and without
    // a pixel that is not opaque.
    const QRgb colours[] = {qRgb(255, 255, 255), qRgb(254, 255, 255), qRgb(255, 255, 254),
                            qRgb(0, 0, 0),       qRgb(12, 200, 7),    qRgba(255, 255, 255, 128)};
    // The number of colours taken from the front of the list. Six includes the half-transparent
    // white; five leaves it out, which gives a premultiplied image whose pixels are all opaque.
    struct Source {
        QImage::Format format;
        int colours;
    };
    for (const Source src : {Source{QImage::Format_RGB32, 6}, Source{QImage::Format_ARGB32, 6},
                             Source{QImage::Format_ARGB32_Premultiplied, 6},
                             Source{QImage::Format_ARGB32_Premultiplied, 5}, Source{QImage::Format_RGB888, 6}}) {
        const QImage::Format f = src.format;
        QImage drawn(3, 5, f);
        // Fifteen pixels run through the list at least twice, so that pure white and its near
        // misses occur in more than one row and the padding at a row's end is crossed between
        // them.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x)
                drawn.setPixel(x, y, colours[(x + 3 * y) % src.colours]);
        // A deep copy. A plain assignment would share the pixels, and the later comparison would
        // then rest on Qt's sharing instead of on separate memory.
        const QImage before = drawn.copy();
        const QImage out = tools::cri::WhiteTransparent(drawn);
        ASSERT_EQ(out.format(), QImage::Format_ARGB32);
        ASSERT_EQ(out.size(), drawn.size());
        // Brings the source to plain ARGB first, which undoes the premultiplication:
        // half-transparent white is stored as 128 in each channel there and comes back as 255.
        const QImage argb = drawn.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 3; ++x) {
                const QRgb in = argb.pixel(x, y);
                // Alpha plays no part in the test for white, so half-transparent white goes clear
                // too. The result keeps 255 in its colour channels and is not a transparent black.
                // The neighbours 254, 255, 255 and 255, 255, 254 pass through unchanged.
                const QRgb want = (in & 0x00FFFFFFu) == 0x00FFFFFFu ? qRgba(255, 255, 255, 0) : in;
                EXPECT_EQ(out.pixel(x, y), want) << f << " " << x << "," << y;
            }
        EXPECT_TRUE(drawn == before) << "the drawn picture is left as it was";
        // Taken from a finished picture: the same pixels, resolution and
        // colour space, in the picture's own memory where it was opaque.
        QImage own = drawn.copy();
        // Resolution and colour space are set to values that a newly made image would not have by
        // itself, so that their loss on the way would show.
        own.setDotsPerMeterX(3780);
        own.setDotsPerMeterY(3780);
        own.setColorSpace(QColorSpace::SRgb);
        const QImage kept = tools::cri::WhiteTransparent(own);
        framework::Picture pict{QImage(own)};
        // Drops the second handle on the pixels, which leaves the picture as their single owner.
        // While two images share them, Qt answers a write with a detached copy, and the picture's
        // memory could not be reused.
        own = QImage();
        const QImage taken = tools::cri::TakeWhiteTransparent(pict);
        // Comparing images looks at pixels and format, not at resolution or colour space, so those
        // are checked on their own below.
        EXPECT_TRUE(taken == kept) << f;
        EXPECT_EQ(taken.format(), QImage::Format_ARGB32);
        EXPECT_EQ(taken.dotsPerMeterX(), 3780);
        EXPECT_EQ(taken.colorSpace(), kept.colorSpace());
        // Taking empties the picture. A caller that still needs it has to use the variant that
        // returns a new image.
        EXPECT_EQ(pict.Width(), 0) << "the picture lets its pixels go";
    }
    EXPECT_TRUE(tools::cri::WhiteTransparent(QImage()).isNull());
    framework::Picture empty{QImage()};
    EXPECT_TRUE(tools::cri::TakeWhiteTransparent(empty).isNull());
}

TEST(CriBarScale, TheCieChartWidensBelowZero) {
    // The span is 100 plus the room needed below zero, rounded up to whole steps, and the levels
    // are span / step + 1. At -20 the span is 120 with step 10 and 13 levels; at -20.5 the step
    // becomes 20 and the axis reaches -40, so the span is 140 with 140 / 20 + 1 = 8 levels. The
    // limits -140 and -500 still belong to the smaller step.
    struct Case {
        double lowest;
        double span;
        int step, levels;
    } cases[] = {{0, 100, 10, 11},    {-5, 110, 10, 12},     {-20, 120, 10, 13}, {-20.5, 140, 20, 8},
                 {-140, 240, 20, 13}, {-140.5, 250, 50, 6}, {-500, 600, 50, 13}, {-500.1, 700, 100, 8}};
    for (const Case& c : cases) {
        std::array<double, 15> ri;
        ri.fill(90);
        // One low value among fourteen of 90, away from both ends of the array, so that it has to
        // be searched for.
        ri[9] = c.lowest;
        const tools::cri::BarScale s = tools::cri::CRIrange(ri.data());
        EXPECT_EQ(s.span, c.span) << c.lowest;
        EXPECT_EQ(s.step, c.step) << c.lowest;
        EXPECT_EQ(s.levels, c.levels) << c.lowest;
    }
}

// Checks the empty chart first and then one with a negative index, which changes the scale and
// with it the height of every bar. The expected rows are computed from that scale instead of being
// written down.
TEST_F(CriTest, BarChartsDrawTheirScaleAndBars) {
    tools::CRI& w = cri();
    const QRgb black = QColor(Qt::black).rgb(), grid = QColor(0xC0, 0xC0, 0xC0).rgb();
    // Opening: frame, grid 20 px apart, no bars; the summary outline on the bottom edge.
    const QImage& open = w.CRI_BarPict;
    ASSERT_EQ(open.size(), QSize(237, 258));
    struct Probe {
        int x, y;
        // Zero asks for a transparent pixel. It cannot be mistaken for black, whose value carries
        // full alpha.
        QRgb colour;
    } frame[] = {{22, 100, black}, {233, 100, black}, {100, 29, black}, {100, 229, black},
                 {100, 209, grid}, {100, 49, grid},   {23, 209, black}, {30, 200, 0}};
    for (const Probe& p : frame) {
        if (p.colour == 0) {
            EXPECT_EQ(pixel(open, p.x, p.y).alpha(), 0) << p.x << "," << p.y;
        } else {
            EXPECT_EQ(pixel(open, p.x, p.y).rgb(), p.colour) << p.x << "," << p.y;
        }
    }
    // Bars: 2 px per unit; colours truncated; a negative index hangs below
    // the zero line.
    ASSERT_TRUE(append(Flat(1), "flat"));
    // Replaces the measured indices, so the row is there just to give the window a measurement.
    // The -5 set below is what widens the scale from 100 to 110.
    w.CRI_Ri.fill(50);
    w.CRI_Ri[1] = 87.5;
    w.CRI_Ri[2] = -5;
    w.CRI_RGB(0, 0, 0) = 254.9;
    w.CRI_RGB(0, 1, 0) = 10.2;
    w.CRI_RGB(0, 2, 0) = 0;
    w.Build_CRI_BarPict();
    const QImage& bars = w.CRI_BarPict;
    // S = 110: s = 200 / 110, the zero row one level above the bottom.
    const double s = 200.0 / 110.0;
    // 10 units at 200 / 110 pixels are 18.18, rounded to 18, so the zero line lies at 229 - 18 =
    // 211.
    const int y0 = 229 - static_cast<int>(std::lround(10 * s));
    EXPECT_EQ(pixel(bars, 100, y0).rgb(), black) << "the zero line";
    EXPECT_EQ(pixel(bars, 27, y0 - 1).rgb(), QColor(254, 10, 0).rgb());
    // 87.5 units are 159.09 pixels, so the bar is 159 high and its top row is 211 - 159 = 52. The
    // colour of this sample comes from the measurement, so the checks compare two pixels of the
    // bar with each other instead of naming a colour.
    const int h = static_cast<int>(std::lround(87.5 * s));
    EXPECT_EQ(pixel(bars, 40, y0 - h).rgb(), pixel(bars, 40, y0 - 1).rgb()) << "the top of the 87.5 bar";
    EXPECT_NE(pixel(bars, 40, y0 - h - 1).rgb(), pixel(bars, 40, y0 - 1).rgb());
    // Bars are 13 pixels apart from about x = 27, so 53 is in the third. Its -5 gives 9.09, or 9
    // pixels, starting one row below the zero line.
    EXPECT_EQ(pixel(bars, 53, y0 + 1).rgb(), pixel(bars, 53, y0 + 2).rgb()) << "hanging below";
    EXPECT_EQ(pixel(bars, 53, y0).rgb(), black) << "the zero row stays";
    // The summary bar: near white with a black outline.
    EXPECT_EQ(pixel(bars, 222, y0 - 10).rgb(), black);
    // 254 is as near to white as a fill can come and still show: pure white turns clear in these
    // pictures.
    EXPECT_EQ(pixel(bars, 225, y0 - 10).rgb(), QColor(254, 254, 254).rgb());
    // The CQS and CRI2012 charts keep the fixed scale.
    EXPECT_EQ(pixel(w.CQS_BarPict, 100, 229).rgb(), black);
    EXPECT_EQ(pixel(w.CRI2012_BarPict, 32 + 11, 228).alpha(), 255) << "HL2 at 43";
}

// Proves the mapping from chromaticity to pixels on both planes, first by the grid of the
// backgrounds and then by samples at chosen places.
TEST_F(CriTest, PlotBackgroundsAndSamplesLandOnTheirGrid) {
    tools::CRI& w = cri();
    const QRgb grid = QColor(0xC0, 0xC0, 0xC0).rgb(), frame = QColor(0x80, 0x80, 0x80).rgb();
    const QImage& lab = w.LabCanvasBack;
    ASSERT_EQ(lab.size(), QSize(181, 201));
    // Grid columns at x = 30 ... 150 and rows at y = 170 ... 30; frame and axes.
    for (int x : {30, 50, 70, 110, 130, 150})
        EXPECT_EQ(pixel(lab, x, 60).rgb(), grid) << x;
    for (int y : {170, 150, 130, 90, 70, 50, 30})
        EXPECT_EQ(pixel(lab, 60, y).rgb(), grid) << y;
    for (auto [x, y] : {std::pair{10, 100}, {170, 100}, {100, 10}, {100, 190}, {90, 60}, {60, 110}})
        EXPECT_EQ(pixel(lab, x, y).rgb(), frame) << x << "," << y;
    EXPECT_EQ(pixel(lab, 5, 5).alpha(), 0) << "outside the frame nothing is drawn";
    EXPECT_GT(pixel(lab, 40, 40).alpha(), 0) << "the backdrop under the plot";
    // CAM02-UCS: 4/3 px per unit, positions truncated (116, not 117).
    const QImage& jab = w.JabCanvasBack;
    ASSERT_EQ(jab.size(), QSize(181, 181));
    // 20 units are 26.67 pixels from the axis at 90: 116.67 becomes 116 and 63.33 becomes 63. At
    // 40 units 143.33 becomes 143 and 36.67 becomes 36.
    for (int x : {36, 63, 116, 143})
        EXPECT_EQ(pixel(jab, x, 50).rgb(), grid) << x;
    EXPECT_NE(pixel(jab, 117, 50).rgb(), grid);
    EXPECT_EQ(pixel(jab, 90, 50).rgb(), frame);
    EXPECT_EQ(pixel(jab, 50, 90).rgb(), frame);

    // Samples: a* 12.7, b* -12.7 at (102, 122) in red over the blue reference.
    ASSERT_TRUE(append(Flat(1), "flat"));
    w.CRI_Lab = {};
    // This plane has one pixel per unit about (90, 110), with b* upwards. So a* 12.7 gives 102.7,
    // cut to 102, and b* -12.7 gives 122.7, cut to 122. The array was cleared first so that no
    // measured sample covers the probes.
    w.CRI_Lab[1][1][0] = 12.7;
    w.CRI_Lab[1][2][0] = -12.7;
    w.CRI_Lab[0][1][1] = -50.5;
    w.Build_CRI_LabPict();
    const QImage& plot = w.CRI_LabPict;
    EXPECT_EQ(pixel(plot, 102, 122).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(pixel(plot, 39, 110).rgb(), QColor(0, 0, 255).rgb()) << "a* -50.5 at x 39";
    // "9 to 14": TCS09 first, a ring whose white centre shows the canvas.
    w.CRI_Lab = {};
    w.CRI_Lab[0][1][8] = 40;
    // No build call follows: choosing the radio button has to redraw the plot by itself. Index 8
    // is then the first sample shown, at x = 90 + 40 = 130.
    w.Ctl<framework::RadioButton>("CRI_LabButton", 1).SetValue(true);
    const QImage& ring = w.CRI_LabPict;
    EXPECT_EQ(pixel(ring, 130, 110).alpha(), 0) << "the white centre";
    EXPECT_EQ(pixel(ring, 133, 110).rgb(), QColor(0, 0, 255).rgb());
    // CRI2012: a' = b' = 0 at (90, 90), a' 60 at x 170.
    w.CRI2012_JabM = {};
    // 60 units at 4/3 pixels are 80, which puts the point at 90 + 80 = 170. The cleared samples
    // gather at the origin, where red lies over blue.
    w.CRI2012_JabM[1][1][3] = 60;
    w.Build_CRI2012_JabPict();
    EXPECT_EQ(pixel(w.CRI2012_JabPict, 90, 90).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(pixel(w.CRI2012_JabPict, 170, 90).rgb(), QColor(255, 0, 0).rgb());
}

// Checks the background at its normal size, then on a larger canvas whose scale turns graph units
// into pixels, so that arrow ends can be read off directly.
TEST_F(CriTest, VectorGraphicCircleOutlineAndArrows) {
    tools::CRI& w = cri();
    const QImage& back = w.CVGcanvasBack;
    ASSERT_EQ(back.size(), QSize(235, 235));
    const QRgb grid = QColor(192, 192, 192).rgb(), axis = QColor(128, 128, 128).rgb();
    for (int y : {195, 156, 78, 39})
        EXPECT_EQ(pixel(back, 20, y).rgb(), grid) << y;
    EXPECT_EQ(pixel(back, 20, 117).rgb(), axis);
    EXPECT_EQ(pixel(back, 117, 20).rgb(), axis);
    EXPECT_EQ(pixel(back, 39, 118).rgb(), axis) << "a tick below the axis";

    // On a 301 x 301 canvas one graph unit is one pixel about (150, 150).
    auto& canvas = w.Ctl<framework::Canvas>("TM3015_CVGcan");
    canvas.SetWidth(301);
    canvas.SetHeight(301);
    // The background has to be built again after the resize and before the graphic, so that both
    // have the new size and centre.
    w.Build_CVGcanvasBack();
    w.TM3018.CVG.fill(0.0);
    w.TM3018.CVG(1, 0, 0) = 50;  // bin 0: from (150, 150) to (200, 150)
    w.Build_TM3018_CVGpict();
    const QImage& p = w.TM3018_CVGpict;
    ASSERT_EQ(p.size(), QSize(301, 301));
    // The TM-30-18 graphic gives bin 0 a fixed colour. TM-30-15 takes its arrow colours from the
    // array instead, as the end of this test shows.
    const QRgb blue = QColor(0, 0, 255).rgb(), bin0 = QColor(230, 40, 40).rgb();
    for (auto [x, y] : {std::pair{250, 150}, {150, 50}, {50, 150}, {149, 250}})
        EXPECT_EQ(pixel(p, x, y).rgb(), blue) << x << "," << y;
    EXPECT_EQ(pixel(p, 175, 150).rgb(), bin0) << "the shaft";
    EXPECT_EQ(pixel(p, 198, 149).rgb(), bin0) << "a wing of the head";
    EXPECT_EQ(pixel(p, 198, 151).rgb(), bin0) << "the other wing";
    // Not a number (an empty bin) draws nothing for that bin and fails nothing.
    w.TM3018.CVG(1, 0, 3) = std::nan("");
    w.Build_TM3018_CVGpict();
    EXPECT_EQ(w.TM3018_CVGpict.Image().size(), QSize(301, 301));
    // TM-30-15 arrows take the bins' monitor colours.
    w.TM3015.CVG = w.TM3018.CVG;
    // The copied array brings the not-a-number bin with it; zero puts an ordinary bin back before
    // the arrow colours are checked.
    w.TM3015.CVG(1, 0, 3) = 0;
    w.TM3015_RGBbin(0, 0) = 10.9;
    w.TM3015_RGBbin(1, 0) = 200;
    w.TM3015_RGBbin(2, 0) = 30;
    w.Build_TM3015_CVGpict();
    EXPECT_EQ(pixel(w.TM3015_CVGpict, 175, 150).rgb(), QColor(10, 200, 30).rgb());
}

// Both charts use 2 pixels per unit with the last bar row at y = 228. They are built from arrays
// set by hand, without a measurement in the list.
TEST_F(CriTest, Tm30FidelityChartsBySampleAndByBin) {
    tools::CRI& w = cri();
    const QRgb black = QColor(Qt::black).rgb();
    // Empty: the Rf bar is an 8 px line on the baseline.
    ASSERT_EQ(w.TM3018_BarPict.Image().size(), QSize(948, 268));
    EXPECT_EQ(pixel(w.TM3018_BarPict, 927, 229).rgb(), black);
    EXPECT_EQ(pixel(w.TM3018_BarPict, 500, 209).rgb(), QColor(192, 192, 192).rgb());
    // Rf,i 87.5: 175 px from y 54 to 228, the colour truncated.
    w.TM3018.Ri(4) = 87.5;
    w.TM3018_RGB(0, 0, 4) = 127.9;
    w.TM3018_RGB(0, 1, 4) = 20;
    w.TM3018_RGB(0, 2, 4) = 200;
    w.Build_TM3018_BarPict();
    const QImage& bars = w.TM3018_BarPict;
    // Sample bars are 9 pixels apart from x = 24, so index 4 starts at 60; 3 more lands inside the
    // bar. Its 175 rows run from 54 to 228, and row 53 must be free.
    const int x = 24 + 9 * 4 + 3;
    EXPECT_EQ(pixel(bars, x, 54).rgb(), QColor(127, 20, 200).rgb());
    EXPECT_EQ(pixel(bars, x, 228).rgb(), QColor(127, 20, 200).rgb());
    EXPECT_NE(pixel(bars, x, 53).rgb(), QColor(127, 20, 200).rgb());
    // Hue bins: Rf,h 85.3 rises 171 px from y 229 to 58.
    ASSERT_EQ(w.TM3015_BinBarPict.Image().size(), QSize(237, 258));
    // Row 3 of the bin table holds the fidelity and column 2 is the third bin. 85.3 units are
    // 170.6 pixels, rounded to 171, which fills rows 58 to 228. The bars are 13 apart, hence the
    // 26 in the probes.
    w.TM3015.ChromaBin(0, 3, 2) = 85.3;
    w.TM3015_RGBbin(0, 2) = 10;
    w.Build_TM3015_BinBarPict();
    const QImage& bins = w.TM3015_BinBarPict;
    EXPECT_EQ(pixel(bins, 27 + 26 + 3, 58).rgb(), QColor(10, 0, 0).rgb());
    EXPECT_EQ(pixel(bins, 27 + 26 + 3, 228).rgb(), QColor(10, 0, 0).rgb());
    EXPECT_EQ(pixel(bins, 27 + 26 + 3, 57).alpha(), 0);
    EXPECT_EQ(pixel(bins, 22, 100).rgb(), black) << "the frame";
    // An empty bin (not a number) draws no bar.
    w.TM3015.ChromaBin(0, 3, 2) = std::nan("");
    w.Build_TM3015_BinBarPict();
    EXPECT_EQ(pixel(w.TM3015_BinBarPict, 27 + 26 + 3, 200).alpha(), 0);
}

TEST(CriShiftSpans, FixedByTheSettingOrChosenFromTheShifts) {
    // The sizes are upper bounds: row 0 holds the hue shifts, row 1 the chroma shifts, for bins 0
    // to 15.
    tessara::Array2<double> shift(1, 15);
    // A setting such as 60 is the half range in percent, so the span is 120; 0 stands for the
    // default of 80. 100 means automatic: the smallest span that holds the largest shift by
    // magnitude, so 4 still fits 8 while -4.5 needs 16. Settings outside the list, such as 7 and
    // -4, behave like automatic.
    struct Chroma {
        int setting;
        double largest, span;
    } chroma[] = {{0, 70, 80},  {4, 0, 8},    {60, 0, 120}, {100, 4, 8},  {100, 5, 16}, {100, -4.5, 16},
                  {100, 9, 24}, {100, 13, 32}, {100, 17, 40}, {100, 21, 80}, {100, 41, 120}, {7, 0, 8}, {-4, 20, 40}};
    for (const auto& c : chroma) {
        shift.fill(0.0);
        shift(1, 5) = c.largest;
        EXPECT_EQ(tools::cri::ChromaSpan(c.setting, shift), c.span) << c.setting << " " << c.largest;
    }
    // Settings are tenths, so 12 means +/- 1.2 and a span of 2.4; 0 gives the default of 1.6. On
    // automatic a shift of 0.44 still counts as fitting +/- 0.4, while 0.45 moves to the next
    // span. 20 is not a listed setting and acts as automatic.
    struct Hue {
        int setting;
        double largest, span;
    } hue[] = {{0, 0, 1.6},     {12, 0, 2.4},    {100, 0.44, 0.8}, {100, 0.45, 1.6},
               {100, -0.46, 1.6}, {100, 0.85, 2.4}, {100, 1.25, 3.2}, {20, 0.04, 0.8}};
    for (const auto& h : hue) {
        shift.fill(0.0);
        shift(0, 2) = h.largest;
        shift(0, 9) = std::nan("");  // an empty bin does not count
        EXPECT_DOUBLE_EQ(tools::cri::HueSpan(h.setting, shift), h.span) << h.setting << " " << h.largest;
    }
}

TEST_F(CriTest, ShiftChartsAndTheirMenu) {
    tools::CRI& w = cri();
    // At the default spans the charts have 2 pixels per percent of chroma and 100 per unit of hue
    // shift, with zero at y = 129. So 10 fills rows 109 to 128, -10 fills 130 to 149, and a hue
    // shift of 0.25 fills the 25 rows from 104.
    w.TM3018.HCshift(1, 0) = 10;
    w.TM3018.HCshift(1, 1) = -10;
    w.TM3018.HCshift(0, 2) = 0.25;
    w.TM3018_RGBbin.fill(20.0);
    w.Build_TM3018_ChromaPict();
    w.Build_TM3018_HuePict();
    const QImage& chroma = w.TM3018_ChromaPict;
    const QRgb bar = QColor(20, 20, 20).rgb(), black = QColor(Qt::black).rgb();
    EXPECT_EQ(pixel(chroma, 30, 109).rgb(), bar);
    EXPECT_EQ(pixel(chroma, 30, 128).rgb(), bar);
    EXPECT_NE(pixel(chroma, 30, 108).rgb(), bar);
    EXPECT_EQ(pixel(chroma, 30, 129).rgb(), black) << "the zero line stays";
    EXPECT_EQ(pixel(chroma, 43, 130).rgb(), bar);
    EXPECT_EQ(pixel(chroma, 43, 149).rgb(), bar);
    EXPECT_EQ(pixel(chroma, 100, 189).rgb(), QColor(192, 192, 192).rgb());
    EXPECT_EQ(pixel(w.TM3018_HuePict, 56, 104).rgb(), bar);
    EXPECT_EQ(pixel(w.TM3018_HuePict, 56, 128).rgb(), bar);

    // Flattens the menu into lines: a star marks a checked entry and two spaces mark an entry of a
    // submenu.
    auto shape = [&] {
        framework::MenuItem base;
        EXPECT_TRUE(w.TM3015_BinBarCan_ConstructContextualMenu(base, 0, 0));
        QStringList out;
        for (const auto& c : base.children) {
            out << (c.checked ? "*" : "") + c.text;
            for (const auto& sub : c.children)
                out << "  " + QString(sub.checked ? "*" : "") + sub.text;
        }
        return out;
    };
    auto choose = [&](const char* text) {
        framework::MenuItem item;
        item.text = text;
        EXPECT_FALSE(w.TM3015_BinBarCan_ContextualMenuAction(item));
    };
    // The fidelity chart has a fixed scale, so its menu ends after the three charts. The separator
    // and the scale submenu come with a shift chart.
    EXPECT_EQ(shape(), QStringList({"*Show the Color Fidelity (by Hue Angle Bin)",
                                    "Show the Chroma Shift (by Hue Angle Bin)", "Show the Hue Shift (by Hue Angle Bin)"}));
    choose("Show the Chroma Shift (by Hue Angle Bin)");
    EXPECT_EQ(GV::PrefCRI_HueBinDisplay, "ChromaShift");
    EXPECT_EQ(shape(), QStringList({"Show the Color Fidelity (by Hue Angle Bin)",
                                    "*Show the Chroma Shift (by Hue Angle Bin)", "Show the Hue Shift (by Hue Angle Bin)",
                                    "-", "Chroma Scale", "  Auto", "  +/- 4%", "  +/- 8%", "  +/- 12%", "  +/- 16%",
                                    "  +/- 20%", "  +/- 40%", "  +/- 60%", "  *Default"}));
    choose("+/- 12%");
    EXPECT_EQ(GV::PrefCRI_ChromaScale, 12);
    choose("Auto");
    EXPECT_EQ(GV::PrefCRI_ChromaScale, 100);
    EXPECT_TRUE(shape().contains("  *Auto"));
    choose("Show the Hue Shift (by Hue Angle Bin)");
    GV::PrefCRI_HueScale = 20;
    QStringList hue = shape();
    // The first four entries are the three charts and the separator. The stored 20 matches none of
    // the scales offered, so Auto carries the mark, in line with how the span treats such a
    // setting.
    EXPECT_EQ(hue.mid(4), QStringList({"Hue Scale", "  *Auto", "  +/- 0.4", "  +/- 0.8", "  +/- 1.2", "  +/- 1.6",
                                       "  Default"}));
    // The caption is stored as tenths: 1.2 becomes 12.
    choose("+/- 1.2");
    EXPECT_EQ(GV::PrefCRI_HueScale, 12);
    choose("+/- 0.4");
    EXPECT_EQ(GV::PrefCRI_HueScale, 4);
    // "Auto" and "Default" read the same in both scale menus, so the chart on show decides which
    // preference they change.
    choose("Default");
    EXPECT_EQ(GV::PrefCRI_HueScale, 0);
    EXPECT_EQ(GV::PrefCRI_ChromaScale, 100) << "the hue menu's Default leaves the chroma scale";
}

// This plane uses 8/3 pixels per unit about (90, 90), twice the scale of the CAM02-UCS plot, so
// its grid columns are 10 units apart.
TEST_F(CriTest, Tm30BinMeansOnTheirPlane) {
    tools::CRI& w = cri();
    const QImage& back = w.Jab2CanvasBack;
    ASSERT_EQ(back.size(), QSize(181, 201));
    for (int x : {36, 63, 116, 143})
        EXPECT_EQ(pixel(back, x, 50).rgb(), QColor(192, 192, 192).rgb()) << x;
    EXPECT_EQ(pixel(back, 90, 50).rgb(), QColor(128, 128, 128).rgb());
    EXPECT_EQ(pixel(back, 10, 50).rgb(), QColor(128, 128, 128).rgb());
    // a' 12.3, b' -4.6 at (122, 102): the dot filling (120, 100), 5 x 5.
    w.TM3018.ChromaBin.fill(0.0);
    // 12.3 units are 32.8 pixels, giving 122.8, cut to 122; -4.6 lies 12.27 below the axis, at
    // 102. Row 1 is drawn in red, row 0 in blue, where -20 and 15.2 give 36 and 49.
    w.TM3018.ChromaBin(1, 0, 5) = 12.3;
    w.TM3018.ChromaBin(1, 1, 5) = -4.6;
    w.TM3018.ChromaBin(0, 0, 7) = -20.0;
    w.TM3018.ChromaBin(0, 1, 7) = 15.2;
    // A single not-a-number coordinate in the reference row must not keep the other bins from
    // being drawn.
    w.TM3018.ChromaBin(0, 0, 9) = std::nan("");
    w.Build_TM3018_JabPict();
    const QImage& p = w.TM3018_JabPict;
    EXPECT_EQ(pixel(p, 122, 102).rgb(), QColor(255, 0, 0).rgb());
    EXPECT_EQ(pixel(p, 36, 49).rgb(), QColor(0, 0, 255).rgb());
}

TEST_F(CriTest, RfRgChartPlacesTheSourceOrSaysOutOfRange) {
    tools::CRI& w = cri();
    const QRgb red = QColor(255, 0, 0).rgb();
    const QImage& empty = w.TM3018_RgRfPict;
    ASSERT_EQ(empty.size(), QSize(179, 258));
    EXPECT_EQ(pixel(empty, 100, 211).rgb(), QColor(192, 192, 192).rgb()) << "a grid row in the white wedge";
    EXPECT_EQ(pixel(empty, 169, 100).rgb(), QColor(Qt::black).rgb()) << "the frame's right edge";
    EXPECT_EQ(pixel(empty, 160, 12).rgb(), QColor(192, 192, 192).rgb()) << "the inner wedge";
    // The box position moves 2.9 pixels per unit. From Rf 50 to 80 it goes 87 to the right, from
    // 22 to 109; from Rg 60 to 100 it goes 116 up, from 238 to 122. Two zeros mean that there is
    // no result yet and give neither point nor message, while a single zero, an Rg of 140.5 or not
    // a number gives the message.
    struct Case {
        double rf, rg;
        int boxX, boxY;  // -1: no point
        bool message;
    } cases[] = {{80, 100, 109, 122, false}, {92, 104, 144, 110, false}, {50, 60, 22, 238, false},
                 {0, 0, -1, -1, false},      {0, 100, -1, -1, true},      {80, 140.5, -1, -1, true},
                 {std::nan(""), 100, -1, -1, true}};
    for (const Case& c : cases) {
        // Indices 0 to 98 are the 99 samples; the two entries after them hold Rf and Rg.
        w.TM3018.Ri(99) = c.rf;
        w.TM3018.Ri(100) = c.rg;
        w.Build_TM3018_RgRfPict();
        const QImage& p = w.TM3018_RgRfPict;
        if (c.boxX >= 0) {
            EXPECT_EQ(pixel(p, c.boxX + 2, c.boxY + 2).rgb(), red) << c.rf << " " << c.rg;
        }
        // Looks for red text in the area of the message. The point is red too and its box can lie
        // in this area, as for Rf 80 and Rg 100, so the result is used just for the cases without
        // a point.
        bool anyRed = false;
        for (int y = 110; y < 130; ++y)
            for (int x = 44; x < 120; ++x)
                anyRed = anyRed || pixel(p, x, y).rgb() == red;
        if (c.boxX < 0) {
            EXPECT_EQ(anyRed, c.message) << c.rf << " " << c.rg;
        }
    }
}

// Twenty patches to a row, 41 pixels apart across and 98 down from (30, 20). CES99 has index 98,
// which is row 4, column 18: x = 30 + 738 = 768 and y = 20 + 392 = 412.
TEST_F(CriTest, CesPatchesAndTheirPicking) {
    tools::CRI& w = cri();
    const QImage& open = w.TM3018_PatchPict;
    ASSERT_EQ(open.size(), QSize(850, 500));
    EXPECT_EQ(pixel(open, 40, 30).rgb(), QColor(Qt::black).rgb()) << "black pairs before any result";
    w.TM3018_RGB(0, 0, 0) = 200.4;
    w.TM3018_RGB(0, 1, 0) = 100;
    w.TM3018_RGB(0, 2, 0) = 50;
    w.TM3018_RGB(1, 0, 0) = 10;
    w.Build_TM3018_PatchPict();
    const QImage& p = w.TM3018_PatchPict;
    EXPECT_EQ(pixel(p, 40, 30).rgb(), QColor(200, 100, 50).rgb());
    EXPECT_EQ(pixel(p, 67, 52).rgb(), QColor(Qt::black).rgb()) << "the outline's right edge";
    EXPECT_EQ(pixel(p, 50, 60).rgb(), QColor(10, 0, 0).rgb());
    EXPECT_EQ(pixel(p, 34, 53).alpha(), 0) << "a white tick shows the canvas";
    EXPECT_EQ(pixel(p, 45, 53).rgb(), QColor(10, 0, 0).rgb()) << "between the ticks the test half";
    EXPECT_EQ(pixel(p, 30 + 41 * 18 + 10, 412 + 10).rgb(), QColor(Qt::black).rgb()) << "CES99 at (768, 412)";
    EXPECT_EQ(pixel(p, 830, 440).alpha(), 0) << "the empty twentieth place";

    EXPECT_TRUE(w.TM3015_PatchCan_MouseDown(40, 40)) << "no measurement: ignored";
    ASSERT_TRUE(append(Flat(1), "flat"));
    // The first patch takes x 31 to 67 and y 21 to 86, with both halves picking the same sample.
    // The letter after the number is its type. A press at y 100 falls between two rows, and (830,
    // 440) on the place after CES99.
    struct Case {
        int x, y;
        const char* name;
    } cases[] = {{30, 50, ""},           {31, 50, "CES01-C"},      {67, 50, "CES01-C"},  {68, 50, ""},
                 {40, 20, ""},           {40, 21, "CES01-C"},      {40, 86, "CES01-C"},  {40, 87, ""},
                 {30 + 41 * 18 + 5, 430, "CES99-E"}, {830, 440, ""}, {40, 100, ""},
                 {30 + 41 * 14 + 5, 50, "CES15-B"}};
    for (const Case& c : cases) {
        w.RefPatch_Name = "before";
        EXPECT_FALSE(w.TM3015_PatchCan_MouseDown(c.x, c.y));
        EXPECT_EQ(w.RefPatch_Name, c.name) << c.x << "," << c.y;
    }
    // The reflectance of the version shown.
    GV::PrefCRI_TM30dispVer = 1;
    // The same press has to take its reflectance from the table of the version on show. Index 30
    // is 530 nm, and column 14 is CES15.
    w.TM3015_PatchCan_MouseDown(30 + 41 * 14 + 5, 50);
    EXPECT_EQ(w.RefPatch_spectra[30], GV::CES(30, 14));
    GV::PrefCRI_TM30dispVer = 0;
    w.TM3015_PatchCan_MouseDown(30 + 41 * 14 + 5, 50);
    EXPECT_EQ(w.RefPatch_spectra[30], GV::CES3018(30, 14));

    // "Show types" rebuilds both versions with the letters, coloured by the
    // reference's lightness.
    w.TM3018.XYZdisplay(0, 1, 0) = 18.4;
    // The two versions are set to either side of the limit: from a Y of 18.4 the letter is black,
    // below it white.
    w.TM3015.XYZdisplay(0, 1, 0) = 18.39;
    // A middle grey, so that the patch itself adds no black pixel to the count.
    w.TM3018_RGB(0, 0, 0) = w.TM3018_RGB(0, 1, 0) = w.TM3018_RGB(0, 2, 0) = 128;
    w.TM3015_RGB(0, 0, 0) = w.TM3015_RGB(0, 1, 0) = w.TM3015_RGB(0, 2, 0) = 128;
    // Counts pixels of one colour in the top right corner of the first patch, inside the outline
    // at x = 67. Counting avoids relying on the exact shape of the letter, which depends on the
    // font.
    auto lettersIn = [&](const QImage& img, QRgb colour) {
        int n = 0;
        for (int y = 22; y < 33; ++y)
            for (int x = 56; x < 67; ++x)
                n += pixel(img, x, y).rgb() == colour ? 1 : 0;
        return n;
    };
    // Switching the box on redraws both versions through its handler; no build call is made here.
    w.Ctl<framework::CheckBox>("TM3015_ShowTypes").SetValue(true);
    EXPECT_GT(lettersIn(w.TM3018_PatchPict, QColor(Qt::black).rgb()), 0) << "Y 18.4: black";
    EXPECT_EQ(lettersIn(w.TM3015_PatchPict, QColor(Qt::black).rgb()), 0) << "Y 18.39: white";
}

TEST_F(CriTest, CielabRadiosRestoreAndStoreTheirChoice) {
    // Has to be stored before cri() opens the window, because the radio buttons take their state
    // from it at opening.
    GV::PrefCRI_CIELABgraph = 2;
    tools::CRI& w = cri();
    EXPECT_TRUE(w.Ctl<framework::RadioButton>("CRI_LabButton", 2).Value());
    EXPECT_FALSE(w.Ctl<framework::RadioButton>("CRI_LabButton", 0).Value());
    w.Ctl<framework::RadioButton>("CRI_LabButton", 1).SetValue(true);
    EXPECT_EQ(GV::PrefCRI_CIELABgraph, 1);
}

TEST_F(CriTest, OutOfRangePreferenceKeepsTheDesignRadio) {
    // There are buttons for 0 to 2. A stored 7 selects none of them, leaves the first one set, and
    // stays as it is until the user makes a choice.
    GV::PrefCRI_CIELABgraph = 7;
    tools::CRI& w = cri();
    EXPECT_TRUE(w.Ctl<framework::RadioButton>("CRI_LabButton", 0).Value());
    EXPECT_EQ(GV::PrefCRI_CIELABgraph, 7);
}

}  // namespace

}  // namespace cri_test
