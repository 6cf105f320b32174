// The text report: golden texts of the whole report and of its blocks, with
// the numbers set in the window's shared values; the WCAG verdicts at their
// limits, the formula names and legends by menu value, the deck block and a
// stale pad index.

#include "colour/bounded_array.h"
#include "tools/rgb_vs_rgb/window1_geometry.h"
#include "window1_fixture.h"

#include <QCoreApplication>

using namespace rgbtest;

namespace {

// The window under test with its outside inputs pinned. The using declarations let the tests call
// single report blocks, and the two overrides replace the clock and the deck lookup, so the golden
// texts come out the same on every run.
class ReportWindow : public tools::Window1 {
public:
    using Window1::ReportDeckData;
    using Window1::ReportDeltaData;
    using Window1::ReportLchData;
    using Window1::ReportSpaceData;
    using Window1::ReportWCAG;
    // One-digit month, day, hour, minute and second values prove the zero padding: the report must
    // read 2026-03-07 and 09:05:04.
    QDateTime ReportDateTime() const override { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4)); }
    // Logs each request as "side:chip" and answers with a name built from the chip number. Chip 5
    // of the left deck logs "0:5" and appears in the report as Deck5, so a test can check both the
    // text and which rows asked for a name.
    QString DeckNameFromChip(int side, int chip) override {
        deckNames << QString("%1:%2").arg(side).arg(chip);
        return "Deck" + QString::number(chip);
    }
    // Stores the ratios and derives both sets of pass flags from the same numbers, so the printed
    // ratio and its verdicts cannot disagree. Setting ContrastRatio alone would leave old verdicts
    // in the rows.
    void setContrast(const std::array<double, 6>& ratios) {
        ContrastRatio = ratios;
        const tools::WcagLevels levels = tools::WcagPasses(ratios);
        LevelAA = levels.AA;
        LevelAAA = levels.AAA;
    }
    void setProfileName(const QString& name) { displayColours.ICCprofile_Name = name; }
    QStringList deckNames;
};

// The left block as twoSpaces() sets it up. ReadingsAndTheD50SideChangeOnlyTheirLines edits
// entries 4, 6, 7 and 8 by position, so a line added or removed near the top means changing those
// indexes too.
const char* const kSpace1[] = {
    "Space #1 : sRGB",
    "Gamma setting : multi-parameters",
    "Illuminant : D65",
    "",
    "Luminance      :  120.0 cd/m2 (CCT: 6502 K)",
    "Important: Only x and y are absolute coordinates.",
    "Y and L* are relative to the calibration white Luminance for Emission measurements.",
    "The calibration Luminance was normalized to 100.",
    "Calibration white : 160.0 cd/m2 (CCT: 6504 K)",
    "",
    "R'G'B'         :      255      128        9",
    "R'G'B'(Hex)    :  #FF8009",
    "Munsell HVC    :  5R 4/14",
    "HSB            :       30       96      100",
    "xyY            :     .500     .400    41.25",
    "XYZ            :    51.56    41.25    10.31",
    "L*a*b*         :    70.39    30.10    60.50",
    "-->L*C*h       :    70.39    67.57    63.55",
    "L*u*v*         :    70.39    80.20    50.30",
    "-->L*C*h       :    70.39    94.67    32.10",
    "L*a*b*_in_D50  :    71.00    29.50    -5.25",
    "-->L*C*h       :    71.00    29.96   349.91",
    "L*u*v*_in_D50  :    71.00     -.50    12.00",
    "-->L*C*h       :    71.00    12.01    92.39",
    "",
    "-----------------------------------------------------------",
    "-----------------------------------------------------------",
};
// The right block has no luminance or calibration lines because its reading text is empty, and no
// _in_D50 rows because its illuminant is already D50.
const char* const kSpace2[] = {
    "Space #2 : Adobe RGB (1998)",
    "Gamma setting : single parameter",
    "Illuminant : D50",
    "",
    "R'G'B'         :        1       10       15",
    "R'G'B'(Hex)    :  #010A0F",
    "Munsell HVC    :  N 5/0",
    "HSB            :      200       90        6",
    "xyY            :     .200     .300    12.50",
    "XYZ            :     8.33    12.50    20.83",
    "L*a*b*         :    42.00   -10.00   -20.00",
    "-->L*C*h       :    42.00    22.36   243.43",
    "L*u*v*         :    42.00   -25.00   -15.00",
    "-->L*C*h       :    42.00    29.15   210.96",
    "",
    "-----------------------------------------------------------",
    "-----------------------------------------------------------",
};
// With D65 on the left and D50 on the right, only the D50 rows carry numbers. The value rows stand
// in the order of the first index of GV::Delta: its row 2 is "DeltaE*ab D50" and its row 13 is
// "DE2000    D50".
const char* const kDelta[] = {
    "Color differences  :      DE*      DL*      DC*      DH*       Dh",
    "------------------ :  -------  -------  -------  -------  -------",
    "DeltaE*ab          :     N.A.     N.A.     N.A.     N.A.     N.A.",
    "DeltaE*uv          :     N.A.     N.A.     N.A.     N.A.     N.A.",
    "DeltaE*ab D50      :     2.00     2.10     2.20     2.30     2.40",
    "DeltaE*uv D50      :     3.00     3.10     3.20     3.30     3.40",
    "CIE94              :     N.A.     N.A.     N.A.     N.A.     N.A.",
    "CIE94-textile      :     N.A.     N.A.     N.A.     N.A.     N.A.",
    "CIE94       D50    :     6.00     6.10     6.20     6.30     6.40",
    "CIE94-tex D50      :     7.00     7.10     7.20     7.30     7.40",
    "CMC(2:1)           :     N.A.     N.A.     N.A.     N.A.     N.A.",
    "CMC(1:1)           :     N.A.     N.A.     N.A.     N.A.     N.A.",
    "CMC(2:1)  D50      :    10.00    10.10    10.20    10.30    10.40",
    "CMC(1:1)  D50      :    11.00    11.10    11.20    11.30    11.40",
    "DE2000             :     N.A.     N.A.     N.A.     N.A.     N.A.",
    "DE2000    D50      :    13.00    13.10    13.20    13.30    13.40",
    "",
    "-----------------------------------------------------------",
    "-----------------------------------------------------------",
};
// Table-2 adds to the centre's L*C*h the change in difference from centre to neighbour. For
// (+lum.), L* is 60 + (3 - 0.5) = 62.50, C* is 30 + (0.75 + 1.25) = 32.00 and h is 350 + (-356 -
// 2.5) = -8.50. The (-hue) row is empty in the first two tables but filled in the third, since X,
// Y, Z and R'G'B' do not depend on the candidate list.
const char* const kPad[] = {
    "Deck #1 : L*C*h pad (Best_match + nearest L*C*h)",
    " - Reference : Space #2",
    " - DeltaE* (DE*) : from DE2000 with Deck #1 illuminant",
    " - L*C*h : from L*a*b* with Deck #1 illuminant",
    " - R'G'B' : Display profile : sRGB IEC61966-2.1",
    " - R'G'B' : Rendering Intent : Relative Colorimetric",
    " - R'G'B' : Black Point Compensation (BPC) : OFF",
    " - Warning : R'G'B' values can be clipped",
    "",
    "Table-1 :    DE*             Chip_ID - Deck_Name",
    "------- :  ------  ---------------------------------------",
    "Center  :     .57  RAL 1000  - Deck5",
    "(+lum.) :    3.20  RAL 2000  - Deck7",
    "(-lum.) :     -    N.A.",
    "(+sat.) :     -    N.A.",
    "(-sat.) :   12.34  RAL 3000  - Deck2",
    "(+hue)  :     -    N.A.",
    "(-hue)  :     -    N.A.",
    "",
    "Table-2 :    L*      C*       h      DL*     DC*       Dh",
    "------- :  ------  ------  ------  ------  -------  -------",
    "Center  :   60.00   30.00  350.00     .50    -1.25     2.50",
    "(+lum.) :   62.50   32.00   -8.50    3.00      .75  -356.00",
    "(-lum.) :     -       -       -       -        -        -",
    "(+sat.) :     -       -       -       -        -        -",
    "(-sat.) :   58.50   26.25  348.50   -1.00    -5.00     1.00",
    "(+hue)  :     -       -       -       -        -        -",
    "(-hue)  :     -       -       -       -        -        -",
    "",
    "Table-3 :     X       Y       Z       R'      G'      B'",
    "------- :  ------  ------  ------    ---     ---     ---",
    "Center  :   41.25   38.60  100.00    212     145      96",
    "(+lum.) :   50.00   45.50   30.25    230     160     110",
    "(-lum.) :     -       -       -       -       -       -",
    "(+sat.) :     -       -       -       -       -       -",
    "(-sat.) :   20.10   18.00   10.00    120     100      80",
    "(+hue)  :     -       -       -       -       -       -",
    "(-hue)  :    5.00    5.00    5.00      1       2       3",
    "",
    "-----------------------------------------------------------",
    "-----------------------------------------------------------",
};

// Ends every line with a line feed, the last one too, so blocks join without a separator and an
// empty entry becomes a blank line.
QString lines(std::initializer_list<QStringList> blocks) {
    QString r;
    for (const QStringList& b : blocks)
        for (const QString& l : b)
            r += l + "\n";
    return r;
}

// The array length is deduced from the argument, so a golden text can gain or lose lines without a
// count to keep in step.
template <size_t N>
QStringList block(const char* const (&text)[N]) {
    QStringList r;
    for (const char* l : text)
        r << QString::fromUtf8(l);
    return r;
}

// Fills columns 0 to 2 of one side's row; side 0 is the left, side 1 the right.
void set3(GV::Array<double, 2>& a, int side, double x, double y, double z) {
    a(side, 0) = x;
    a(side, 1) = y;
    a(side, 2) = z;
}

// Each set-up helper writes the shared GV values and the window's controls directly, with no
// colour calculation in between. The report therefore prints exactly these inputs, and a failure
// points to the text and not to the colour maths.
class ReportTest : public Window1Test {
protected:
    // The tests rely on getting the same window back each time: twoSpaces() sets the reading text
    // through w(), and the test then asks its own w() for the report.
    ReportWindow& w() { return framework::Instance<ReportWindow>(); }

    // Two spaces in Compare mode: an emission reading on the left in D65,
    // no reading on the right in D50.
    void twoSpaces() {
        GV::spaceIDStr(0) = "sRGB";
        GV::spaceIDStr(1) = "Adobe RGB (1998)";
        GV::gammaMode = 1;
        // The second gamma value decides the wording: 2.4 on the left gives "multi-parameters", 0
        // on the right gives "single parameter".
        GV::gamma(0, 1) = 2.4;
        GV::gamma(1, 1) = 0;
        GV::illuminantIDStr(2, 0) = "D50";
        GV::illuminantIDStr(3, 0) = "D65";
        GV::space1ID = 0;
        GV::space2ID = 1;
        // The IDs are row numbers into illuminantIDStr, so 3 selects D65 for the left and 2
        // selects D50 for the right.
        GV::illuminantID1 = 3;
        GV::illuminantID2 = 2;
        // The unit in this text selects the kind of reading, here cd/m2 for "Luminance". The
        // figures of the row are set separately below, and 120.04 prints as 120.0.
        w().i1_LumCCT(0).SetText("120.0 cd/m2\r\n6502 K");
        w().i1_LumCCT(1).SetText("");
        GV::i1_EmissionLum2(0) = 120.04;
        GV::i1_EmissionCCT2(0) = 6502;
        GV::i1_EmissionLumCal2 = 160;
        GV::EmissionCCT = 6504;
        // The fraction in 9.4 shows the rounding in both forms: 9 in the decimal row and 09 in the
        // hex row.
        set3(GV::spRGB, 0, 255, 128, 9.4);
        GV::HVC(0, 0) = "5R";
        GV::HVC(0, 1) = "4";
        GV::HVC(0, 2) = "14";
        set3(GV::HSB, 0, 30, 96, 100);
        set3(GV::xyY, 0, 0.5, 0.4, 41.25);
        set3(GV::XYZ, 0, 51.5625, 41.25, 10.3125);
        set3(GV::Lab, 0, 70.39, 30.1, 60.5);
        // L*C*h is stored apart from L*a*b* and is not worked out from it here, so a changed Lab
        // row needs a matching LCHab row to stay plausible.
        set3(GV::LCHab, 0, 70.39, 67.57, 63.55);
        set3(GV::Luv, 0, 70.39, 80.2, 50.3);
        set3(GV::LCHuv, 0, 70.39, 94.67, 32.1);
        set3(GV::LabD50, 0, 71, 29.5, -5.25);
        set3(GV::LCHabD50, 0, 71, 29.96, 349.91);
        set3(GV::LuvD50, 0, 71, -0.5, 12);
        set3(GV::LCHuvD50, 0, 71, 12.01, 92.39);
        set3(GV::spRGB, 1, 1, 10, 15);
        GV::HVC(1, 0) = "N";
        GV::HVC(1, 1) = "5";
        GV::HVC(1, 2) = "0";
        set3(GV::HSB, 1, 200, 90, 6);
        set3(GV::xyY, 1, 0.2, 0.3, 12.5);
        set3(GV::XYZ, 1, 8.33, 12.5, 20.83);
        set3(GV::Lab, 1, 42, -10, -20);
        set3(GV::LCHab, 1, 42, 22.36, 243.43);
        set3(GV::Luv, 1, 42, -25, -15);
        set3(GV::LCHuv, 1, 42, 29.15, 210.96);
        // Every cell gets its own value, row number plus a tenth per column, so a swapped row or
        // column shows. Row 13, column 4 holds 13.4, the last figure of the DE2000 D50 line.
        for (int f = 0; f <= 13; ++f)
            for (int k = 0; k <= 4; ++k)
                GV::Delta(f, k) = f + 0.1 * k;
    }

    // Convert from right to left into the left deck: an RGB space on the
    // right, the pad centred on chip 5 with three neighbours missing and one
    // (chip 9) that the candidate list does not hold.
    void convertIntoDeck() {
        GV::GUImode = 2;
        GV::space1mode = 1;
        GV::space2mode = 0;
        // Menu value 13 prints as plain DE2000, the same name that value 12 gives.
        w().DeltaElistBox2().SetMenuValue(13);
        w().setProfileName("sRGB IEC61966-2.1");
        // The positions follow the table rows: centre, +lum, -lum, +sat, -sat, +hue, -hue. The
        // number 1000000 marks a neighbour that does not exist, which gives N.A. and dashes in all
        // three tables.
        const int chips[7] = {5, 1000000, 7, 1000000, 2, 1000000, 9};
        for (int p = 0; p < 7; ++p)
            GV::D1PadIndex(p, 0) = chips[p];
        const int rgb[7][3] = {{212, 145, 96}, {0, 0, 0}, {230, 160, 110}, {0, 0, 0}, {120, 100, 80}, {0, 0, 0}, {1, 2, 3}};
        // Column 0 of D1PadIndex holds the chip, so R', G' and B' go to columns 1 to 3.
        for (int p = 0; p < 7; ++p)
            for (int c = 0; c < 3; ++c)
                GV::D1PadIndex(p, c + 1) = rgb[p][c];
        // Each row is chip, DE*, DL*, DC*, Dh. D1_Sort takes the field first and the entry second,
        // hence the swapped indexes in the loop below.
        const double sort[3][5] = {{5, 0.57, 0.5, -1.25, 2.5}, {7, 3.2, 3, 0.75, -356}, {2, 12.34, -1, -5, 1}};
        for (int e = 0; e < 3; ++e)
            for (int k = 0; k < 5; ++k)
                GV::D1_Sort(k, e) = sort[e][k];
        // 1000 matches none of the pad's chips, so the search for chip 9 finds nothing in these
        // entries and its rows in the first two tables stay empty.
        for (int e = 3; e <= 200; ++e)
            GV::D1_Sort(0, e) = 1000;  // older entries of other chips
        GV::D1LCHab(0) = 60;
        GV::D1LCHab(1) = 30;
        GV::D1LCHab(2) = 350;
        // The names carry their own trailing blank, which is why the golden rows show two blanks
        // before the hyphen.
        GV::D1_ConvertN(5) = "RAL 1000 ";
        GV::D1_ConvertN(7) = "RAL 2000 ";
        GV::D1_ConvertN(2) = "RAL 3000 ";
        // The first number is the chip, used as the second index of D1_Convert. Chip 9 has values
        // here though it has no candidate entry, which fills its Table-3 row.
        const double xyz[4][4] = {{5, 41.25, 38.6, 100}, {7, 50, 45.5, 30.25}, {2, 20.1, 18, 10}, {9, 5, 5, 5}};
        for (const auto& c : xyz)
            for (int k = 1; k <= 3; ++k)
                GV::D1_Convert(k, static_cast<int>(c[0])) = c[k];
    }
};

}  // namespace

TEST_F(ReportTest, TwoSpacesInCompareGiveTheWholeSavedReport) {
    twoSpaces();
    ReportWindow& win = w();
    win.setContrast(tools::ContrastRatios(41.25, 12.5));
    const QString version = "6.0.7 b407";  // the version text of every file
    const QStringList head{"Zelvarin Tessara Report      -         Version : " + version, "Date : 2026-03-07",
                           "Time : 09:05:04", "", "Mode : Compare", ""};
    const QString report = win.ReportGenerator(0);
    const QString wcag = win.ReportWCAG();
    // The WCAG part is compared with the window's own output, so this line proves only that it
    // comes last. Its wording is pinned in WcagRowsPassAtTheLimitsAndWarnAboutDifferentSides.
    EXPECT_EQ(report, lines({head, block(kSpace1), block(kSpace2), block(kDelta)}) + wcag);
    EXPECT_TRUE(report.endsWith("-\n"));
    EXPECT_FALSE(report.endsWith("\n\n"));

    // Printed: the data title only, 48 hyphens under the space blocks.
    QStringList printed1 = block(kSpace1), printed2 = block(kSpace2);
    // Only the two closing rules differ in print, so they are replaced counting from the end. The
    // block of differences keeps its longer rules, and the expected text ends there with no WCAG
    // part.
    printed1.replace(printed1.size() - 1, QString(48, '-'));
    printed1.replace(printed1.size() - 2, QString(48, '-'));
    printed2.replace(printed2.size() - 1, QString(48, '-'));
    printed2.replace(printed2.size() - 2, QString(48, '-'));
    const QStringList printedHead{"Zelvarin Tessara Data        -         Version : " + version, "", "Mode : Compare", ""};
    GV::hideCanvasMode = 1;
    EXPECT_EQ(win.ReportGenerator(1), lines({printedHead, printed1, printed2, block(kDelta)}));
}

TEST_F(ReportTest, ReadingsAndTheD50SideChangeOnlyTheirLines) {
    twoSpaces();
    ReportWindow& win = w();
    // Ambient, flash and a missing CCT.
    win.i1_LumCCT(0).SetText("350.2 lux\r\n4000 K");
    GV::i1_EmissionLum2(0) = 350.24;
    // The reading text still says 4000 K, yet the row must read N.A.: the CCT comes from this
    // number, and zero means that none was measured.
    GV::i1_EmissionCCT2(0) = 0;
    QStringList ambient = block(kSpace1);
    ambient.replace(4, "Illuminance    :  350.2 lux (CCT: N.A.)");
    ambient.replace(6, "Y is maximized for the xy values.");
    ambient.replace(7, "The maximum Y varies for each xy position.");
    // Removing comes last because it moves up every later entry. An ambient reading has no
    // calibration white line.
    ambient.removeAt(8);
    EXPECT_EQ(win.ReportSpaceData(0, 0), lines({ambient}));
    win.i1_LumCCT(0).SetText("12.5 lux-sec\r\nN.A.");
    GV::i1_EmissionLum2(0) = 12.5;
    ambient.replace(4, "Illuminance    :  12.5 lux-sec (CCT: N.A.)");
    EXPECT_EQ(win.ReportSpaceData(0, 0), lines({ambient}));

    // The D50 side has ten value rows; the right side's block names Space #2.
    const QString right = win.ReportSpaceData(1, 0);
    EXPECT_EQ(right, lines({block(kSpace2)}));
    EXPECT_FALSE(right.contains("_in_D50"));
    EXPECT_ANY_THROW(win.ReportSpaceData(2, 0)) << "only sides 0 and 1";
}

TEST_F(ReportTest, HexGroupsRoundHalfUpAndStayInRange) {
    twoSpaces();
    struct Case {
        double r, g, b;
        const char* hex;
    } cases[] = {{0, 10, 15, "000A0F"}, {9.5, 254.5, 255, "0AFFFF"}, {-3, 300, 15.49, "00FF0F"}};
    for (const Case& c : cases) {
        set3(GV::spRGB, 0, c.r, c.g, c.b);
        EXPECT_TRUE(w().ReportSpaceData(0, 0).contains(QString("R'G'B'(Hex)    :  #") + c.hex + "\n")) << c.hex;
    }
}

TEST_F(ReportTest, ConvertIntoADeckWritesTheTargetsPadSectionInVariantA) {
    convertIntoDeck();
    ReportWindow& win = w();
    win.deckNames.clear();  // the names the window's own opening and refresh asked for
    EXPECT_EQ(win.ReportLchData(0), lines({block(kPad)}));
    EXPECT_EQ(win.deckNames, QStringList({"0:5", "0:7", "0:2"})) << "only the rows written with a chip";

    // In the report: right (the source space) first, then the deck block and its section.
    GV::illuminantIDStr(2, 0) = "D50";
    GV::Deck1illuminant = 2;
    GV::hideCanvasMode = 1;
    const QString report = win.ReportGenerator(0);
    const qsizetype space = report.indexOf("Space #2 : ");
    const qsizetype deck = report.indexOf("Deck #1 : Selected decks\nIlluminant : D50\nChip : RAL 1000 \n");
    const qsizetype pad = report.indexOf(lines({block(kPad)}));
    // indexOf gives -1 for text not found. Since the space must be at 0 or later and each part
    // after the one before, this one condition proves both presence and order.
    EXPECT_TRUE(space >= 0 && deck > space && pad > deck) << report.toStdString();
    EXPECT_FALSE(report.contains("WCAG"));
    EXPECT_FALSE(win.ReportGenerator(1).contains("L*C*h pad")) << "no pad section in print";
}

TEST_F(ReportTest, AStalePadIndexEndsTheSectionWithTheArraysError) {
    convertIntoDeck();
    // Pad row 2 and candidate entry 1 both held chip 7 and must change together. With the pad
    // alone changed, the candidate search would fail first and Table-1 would take the N.A. path,
    // as for chip 9.
    GV::D1PadIndex(2, 0) = 900;  // beyond the chip table
    GV::D1_Sort(0, 1) = 900;
    EXPECT_THROW(w().ReportLchData(0), tessara::OutOfBoundsException);
}

TEST_F(ReportTest, FormulaNamesAndLegendsFollowTheMenuValue) {
    convertIntoDeck();
    // Compare takes the chip names from D1_CompareN, where Convert used D1_ConvertN, and its
    // Table-1 has no Deck_Name column.
    GV::GUImode = 0;  // Compare: the picked chip is the reference
    const struct {
        int value;
        const char* name;
        const char* space;
    } cases[] = {{0, "DeltaE*ab", "L*a*b*"}, {1, "DeltaE*uv", "L*u*v*"}, {2, "DeltaE*ab", "L*a*b*"},
                 {3, "DeltaE*uv", "L*u*v*"}, {6, "CIE94", "L*a*b*"},     {7, "CIE94-textile", "L*a*b*"},
                 {10, "CMC(2:1)", "L*a*b*"}, {11, "CMC(1:1)", "L*a*b*"}, {12, "DE2000", "L*a*b*"},
                 {-1, "", "L*a*b*"},         {14, "", "L*a*b*"}};
    for (const auto& c : cases) {
        w().DeltaElistBox2().SetMenuValue(c.value);
        GV::D1_CompareN(5) = "A ";
        GV::D1_CompareN(7) = "B ";
        GV::D1_CompareN(2) = "C ";
        const QStringList text = w().ReportLchData(0).split('\n');
        EXPECT_EQ(text[0], "Deck #1 : L*C*h pad (Selected_chip + nearest L*C*h)");
        EXPECT_EQ(text[1], " - Reference : Center patch of Deck #1 L*C*h pad");
        EXPECT_EQ(text[2], QString(" - DeltaE* (DE*) : from ") + c.name + " with Deck #1 illuminant") << c.value;
        EXPECT_EQ(text[3], QString(" - L*C*h : from ") + c.space + " with Deck #1 illuminant") << c.value;
        EXPECT_EQ(text[9], "Table-1 :    DE*      Chip_ID") << "variant B";
        EXPECT_EQ(text[11], "Center  :     .57  A ");
    }
}

TEST_F(ReportTest, WcagRowsPassAtTheLimitsAndWarnAboutDifferentSides) {
    twoSpaces();
    ReportWindow& win = w();
    // The order is not that of the rows: index 0 is Sp1/White, 1 Sp1/Black, 3 Sp2/White and 4
    // Sp2/Black. Reaching a limit counts as a pass: 3 for large AA, 4.5 for large AAA and AA, 7
    // for AAA. So 4.50 fails AAA only, and 3.00 passes large AA only.
    win.setContrast({4.5, 21, 3, 7, 1, 3});
    const QString expected = lines({{"WCAG Contrast Ratios and acceptance levels",
                                     "Warning: The two sides represent different RGB spaces!",
                                     "Warning: The two sides have different illuminants!", "",
                                     "S1/S2     :   CR     Lg-AA  Lg-AAA    AA      AAA",
                                     "--------- : ------  ------  ------  ------  ------",
                                     "Sp1/White :   4.50    PASS    PASS    PASS    FAIL",
                                     "Sp2/White :   7.00    PASS    PASS    PASS    PASS",
                                     "Sp1/Black :  21.00    PASS    PASS    PASS    PASS",
                                     "Sp2/Black :   1.00    FAIL    FAIL    FAIL    FAIL",
                                     "Sp1/Sp2   :   3.00    PASS    FAIL    FAIL    FAIL", "",
                                     QString(59, '-'), QString(59, '-')}});
    EXPECT_EQ(win.ReportWCAG(), expected);

    // A deck on the left with the right side's illuminant: no warning.
    GV::space1mode = 2;
    // Matches illuminantID2, so the illuminant warning goes. With both warnings gone the rows move
    // up by two, and the first ratio is at index 4 instead of 6.
    GV::Deck1illuminant = 2;
    const QStringList text = win.ReportWCAG().split('\n');
    EXPECT_EQ(text[1], "");
    EXPECT_EQ(text[4], "Dk1/White :   4.50    PASS    PASS    PASS    FAIL");
    EXPECT_EQ(text[8], "Dk1/Sp2   :   3.00    PASS    FAIL    FAIL    FAIL");
}

TEST_F(ReportTest, TheDeckBlockListsTheChipOfTheViewAndTheDifferencesReadNAAcrossIlluminants) {
    ReportWindow& win = w();
    GV::illuminantIDStr(3, 0) = "D65";
    GV::space1mode = 2;  // list view
    GV::Deck1illuminant = 3;
    win.D1deckList(1).AddRows({"RAL Classic", "Pantone"});
    win.D1deckList(1).SetListIndex(0);
    // In list view this pick chooses the chip, so the name comes from D1_CompareN(4).
    GV::D1_ListPick = 4;
    GV::D1_CompareN(4) = "RAL 1003 ";
    GV::D1HVC(0) = "2.5Y";
    GV::D1HVC(1) = "8";
    GV::D1HVC(2) = "12";
    GV::D1xyY(0) = 0.45;
    GV::D1xyY(1) = 0.44;
    GV::D1xyY(2) = 60;
    const QStringList text = win.ReportDeckData(0, 0).split('\n');
    EXPECT_EQ(text.mid(0, 6), QStringList({"Deck #1 : RAL Classic", "Illuminant : D65", "Chip : RAL 1003 ", "",
                                           "Munsell HVC    :  2.5Y 8/12", "xyY            :     .450     .440    60.00"}));
    // Splitting after the final line feed yields an extra empty piece, so 19 pieces mean 18 lines.
    EXPECT_EQ(text.size(), 19) << "fourteen colour rows with the D50 group, closing, final line end";

    // The left side is a deck, so its illuminant is Deck1illuminant, also 3.
    GV::illuminantID2 = 3;  // the same illuminant on both sides: values everywhere
    EXPECT_FALSE(win.ReportDeltaData(0).contains("N.A."));
    GV::illuminantID2 = 2;
    // Seven of the fourteen formula rows are not D50 rows, and each has five columns: 7 x 5 = 35.
    EXPECT_EQ(win.ReportDeltaData(0).count("N.A."), 35);
}
