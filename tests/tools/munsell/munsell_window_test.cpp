/*
 * Drives the live Munsell window through its controls and checks what the boxes show, what the
 * input arrays hold and what the GV preferences store. The fixture's w() hands out the window, and
 * a test that needs other starting values sets the GV globals before its first call, because the
 * window takes them over as it starts. Text goes in through type(), context menu items are listed
 * by menu() and run by choose(), and row() gathers the texts of a three-box set for comparison.
 * Input boxes feed a zone's conversion, the conversion fills that zone's output boxes, and the
 * colour difference compares the L*a*b* inputs with the L*a*b* results.
 */
#include "tests/tools/munsell/munsell_fixture.h"

#include "colour/colour_difference.h"
#include "colour/munsell_engine.h"
#include "colour/text_format.h"
#include "tools/munsell/munsell_input.h"

#include <QTemporaryDir>

namespace {

using namespace munsell_test;
using tools::Munsell;

TEST_F(MunsellTest, TheFormHoldsItsHundredControlsAsDesigned) {
    Munsell& m = w();
    EXPECT_EQ(m.Title(), "Munsell");
    EXPECT_EQ(m.Width(), 580);
    EXPECT_EQ(m.Height(), 560);
    EXPECT_EQ(static_cast<int>(m.Controls().size()), 100);
    // Elements made out of index order are found by name and index.
    EXPECT_EQ(m.RGBbox(1).Left(), 96);
    EXPECT_EQ(m.RGBbox(2).Left(), 157);
    // The two result sets stand one pixel apart (432 and 431), so a lookup that mixed them up
    // would fail on one of these two lines.
    EXPECT_EQ(m.HVC2out(1).Left(), 432);
    EXPECT_EQ(m.HVC1out(1).Left(), 431);
    EXPECT_EQ(m.SetIndices("MunsellText").size(), 28u);
    // This set starts at index 1 and has no member 0, which is why loops over it name 1, 2, 3
    // instead of counting from zero.
    EXPECT_EQ(m.SetIndices("NaC_label"), (std::vector<int>{1, 2, 3}));
    // Children of the group boxes stand at window coordinates.
    EXPECT_EQ(m.AutoInputBox(1).Left(), 470);
    EXPECT_EQ(m.AutoInputBox(1).Top(), 310);
    EXPECT_EQ(m.InsertButton(0).Caption(), "Get RGB");
    EXPECT_FALSE(m.ZoneSeparator(2).Visible());
    EXPECT_FALSE(m.DeltaText(5).Visible());
    EXPECT_TRUE(m.DeltaText(2).Visible());
    EXPECT_EQ(m.RGBbox(0).LimitText(), 3);
    EXPECT_TRUE(m.HVC1out(0).ReadOnly());
    EXPECT_FALSE(m.HVCbox(0).ReadOnly());
    EXPECT_EQ(m.HueMenu().ListCount(), 11);
    // The opening handlers: labels emptied, delta sign, result boxes grey.
    for (int i : {1, 2, 3}) EXPECT_EQ(m.NaC_label(i).Text(), "") << i;
    // Built from the code point of the Greek capital delta, so the check doesn't depend on the
    // encoding of the source file.
    EXPECT_EQ(m.DeltaText(0).Text(), QString(QChar(0x0394)));
    EXPECT_EQ(m.DeltaText(1).Text(), "Eoo");
    // QPalette::Base is the background of a text field; the result boxes and the L*a*b* inputs are
    // told apart by it.
    EXPECT_EQ(m.HVC1out(0).palette().color(QPalette::Base), QColor(225, 225, 225));
    EXPECT_EQ(m.LabBox(0).palette().color(QPalette::Base), QColor(0xBE, 0xF0, 0xBE));
    EXPECT_EQ(m.MunsellData(0).Text(), "");
}

TEST_F(MunsellTest, FirstStartRestoresDefaultsAndConvertsEveryZone) {
    Munsell& m = w();
    // sRGB with random R, G, B stored as the preferences.
    EXPECT_EQ(m.RGBspaceList().Text(), "sRGB");
    EXPECT_EQ(m.RGBspaceLabel().Text(), "sRGB");
    EXPECT_EQ(GV::PrefMunsell_RGBspace, "sRGB");
    for (int c = 0; c < 3; ++c) {
        // The starting RGB is random, so no literal can be expected here. Box text, preference and
        // input array are compared with one another instead, which proves that one and the same
        // draw reached all three.
        EXPECT_EQ(m.RGBbox(c).Text(), QString::number(GV::PrefMunsell_RGBin(c)));
        EXPECT_EQ(m.RGBin()[static_cast<size_t>(c)], GV::PrefMunsell_RGBin(c));
    }
    // C, 70.8 / 0 / 0.
    EXPECT_EQ(m.illuminSel().Text(), "C");
    EXPECT_EQ(m.LabIllumLabel().Text(), "Illuminant: C");
    // L*a*b* numbers show three significant digits and drop the zero before the point: 70.8 stays
    // as it is and 0 becomes ".00". The H, V and C boxes further down keep one decimal instead.
    EXPECT_EQ(QStringList({m.LabBox(0).Text(), m.LabBox(1).Text(), m.LabBox(2).Text()}),
              QStringList({"70.8", ".00", ".00"}));
    // YR 5 / 6.5 / 12.
    EXPECT_EQ(m.HueMenu().Text(), "YR");
    EXPECT_EQ(GV::PrefMunsell_Hue, "YR");
    EXPECT_EQ(QStringList({m.HVCbox(0).Text(), m.HVCbox(1).Text(), m.HVCbox(2).Text()}),
              QStringList({"5.0", "6.5", "12.0"}));
    EXPECT_DOUBLE_EQ(GV::PrefMunsell_HVCin(2), 12);
    // Every zone converted once the transforms exist.
    EXPECT_FALSE(m.HVC1out(0).Text().isEmpty());
    // The L*a*b* inputs start with a* = b* = 0, a colour without hue, so this zone must answer
    // with the neutral notation.
    EXPECT_EQ(m.HVC2out(0).Text(), "N");
    EXPECT_FALSE(m.LabOut(0).Text().isEmpty());
    EXPECT_FALSE(m.RGBout(0).Text().isEmpty());
    EXPECT_FALSE(m.DeltaText(2).Text().isEmpty());
    EXPECT_TRUE(m.PatchCanvas1().HelpTag().startsWith("Display profile: "));
    EXPECT_TRUE(m.PatchCanvas3().HelpTag().endsWith("Rendering Intent: Relative Colorimetric\nBPC: OFF"));
}

TEST_F(MunsellTest, StoredInputsComeBackWithTheStoredFamilysChroma) {
    // All of these assignments have to come before w(): once the window stands, changing the
    // preferences alone would not refill its boxes.
    GV::PrefMunsell_RGBspace = "wide";  // letter case ignored
    GV::PrefMunsell_RGBin(0) = 12;
    GV::PrefMunsell_RGBin(1) = 34;
    GV::PrefMunsell_RGBin(2) = 56;
    GV::PrefMunsell_Illuminant = "d65";
    GV::PrefMunsell_LABin(0) = 52.34;
    GV::PrefMunsell_LABin(1) = 5.678;
    GV::PrefMunsell_LABin(2) = -100;
    GV::PrefMunsell_Hue = "PB";
    GV::PrefMunsell_HVCin(0) = 7.5;
    GV::PrefMunsell_HVCin(1) = 4;
    GV::PrefMunsell_HVCin(2) = 40;
    GV::PrefMunsell_DeltaFormula = "cielab";
    Munsell& m = w();
    // The list shows its own spelling of the matched entry, not the stored lower-case one.
    EXPECT_EQ(m.RGBspaceList().Text(), "Wide");
    EXPECT_EQ(QStringList({m.RGBbox(0).Text(), m.RGBbox(1).Text(), m.RGBbox(2).Text()}),
              QStringList({"12", "34", "56"}));
    EXPECT_EQ(m.illuminSel().Text(), "D65");
    // Three significant digits again: 52.34 shows as 52.3, 5.678 as 5.68, and -100 needs no
    // decimals.
    EXPECT_EQ(QStringList({m.LabBox(0).Text(), m.LabBox(1).Text(), m.LabBox(2).Text()}),
              QStringList({"52.3", "5.68", "-100"}));
    EXPECT_EQ(m.HueMenu().Text(), "PB");
    // PB allows chroma 44: the stored 40 is not cut to R's 30.
    EXPECT_EQ(m.HVCbox(2).Text(), "40.0");
    EXPECT_DOUBLE_EQ(m.HVCin()[2], 40);
    // No maximum hint may appear, since the restored chroma was within its family's range and
    // nothing was cut.
    EXPECT_EQ(m.NaC_label(3).Text(), "");
    EXPECT_EQ(m.DeltaText(1).Text(), "Eab");
    // Restoring matches the formula without regard to case but doesn't rewrite the preference, so
    // the stored spelling survives the start.
    EXPECT_EQ(GV::PrefMunsell_DeltaFormula, "cielab");
}

TEST_F(MunsellTest, TypedNumbersAreCleanedStoredAndConverted) {
    Munsell& m = w();
    // A number past a box's range is cut to the range's end where it is
    // typed or pasted.
    type(m.RGBbox(0), "300");
    EXPECT_EQ(m.RGBbox(0).Text(), "255");
    EXPECT_EQ(m.RGBin()[0], 255);
    type(m.RGBbox(0), "12");
    EXPECT_EQ(m.RGBin()[0], 12);
    type(m.RGBbox(0), "255");
    EXPECT_EQ(m.RGBbox(0).Text(), "255");
    // The cursor must stand behind the third digit after the text was cleaned; if it jumped to the
    // front, the user's next key would land before the number.
    EXPECT_EQ(m.RGBbox(0).cursorPosition(), 3);
    EXPECT_EQ(m.RGBin()[0], 255);
    EXPECT_EQ(GV::PrefMunsell_RGBin(0), 255);
    // The RGB arrows wrap at both ends: one step up from 255 gives 0, and one step down from 0
    // gives 255 again.
    m.RGBArrows(0).PushUp();
    EXPECT_EQ(m.RGBbox(0).Text(), "0");
    EXPECT_EQ(GV::PrefMunsell_RGBin(0), 0);
    m.RGBArrows(0).PushDown();
    EXPECT_EQ(m.RGBbox(0).Text(), "255");

    // Grey R = G = B: a neutral notation.
    for (int c = 0; c < 3; ++c) type(m.RGBbox(c), "128");
    EXPECT_TRUE(m.HVC1out(0).Text().startsWith("N")) << m.HVC1out(0).Text().toStdString();

    // The L*a*b* boxes take the range of the clip option in force.
    GV::PrefRGBvsRGB_clipXYZ = "1";
    type(m.LabBox(0), "100");
    EXPECT_EQ(m.LabBox(0).Text(), "100");
    type(m.LabBox(1), "-250");
    EXPECT_EQ(m.LabBox(1).Text(), "-220");
    // The beginning of "-220" is itself a valid number and must be stored as -22, neither held
    // back nor cut.
    type(m.LabBox(1), "-22");
    EXPECT_DOUBLE_EQ(m.LABin()[1], -22);
    type(m.LabBox(1), "-220");
    EXPECT_EQ(m.LabBox(1).Text(), "-220");
    EXPECT_DOUBLE_EQ(m.LABin()[1], -220);
    GV::PrefRGBvsRGB_clipXYZ = "0";
    type(m.LabBox(1), "-900");
    EXPECT_EQ(m.LabBox(1).Text(), "-900");

    // A chroma above the family's maximum is cut to it, typed or from
    // code, with its hint until the next change.
    m.HueMenu().SetListIndex(2);  // Y, maximum 20
    type(m.HVCbox(2), "25");
    EXPECT_EQ(m.HVCbox(2).Text(), "20.0");
    EXPECT_EQ(m.NaC_label(3).Text(), "MAX for Y");
    type(m.HVCbox(2), "5");
    EXPECT_EQ(m.NaC_label(3).Text(), "");
    // SetText takes the way of code rather than of typing and has to meet the same limit: 25
    // becomes 20.0 and the hint returns.
    m.HVCbox(2).SetText(QStringLiteral("25"));
    EXPECT_EQ(m.HVCbox(2).Text(), "20.0");
    EXPECT_EQ(m.NaC_label(3).Text(), "MAX for Y");
    // A change in the value box is enough to clear the chroma hint; the chroma itself need not be
    // touched.
    type(m.HVCbox(1), "5");
    EXPECT_EQ(m.NaC_label(3).Text(), "");
}

TEST_F(MunsellTest, HueArrowsWrapIntoTheNeighbouringFamilyAndValueTenIsNeutral) {
    Munsell& m = w();
    m.HueMenu().SetListIndex(9);  // RP
    type(m.HVCbox(0), "10");
    // Hue 10 of one family is hue 0 of the next, and the arrow moves by 0.1. From 10 RP one step
    // up therefore lands on 0.1 R, passing over N, and one step down leads back to 10.0 RP.
    m.HVCarrows(0).PushUp();
    EXPECT_EQ(m.HueMenu().Text(), "R");
    EXPECT_EQ(m.HVCbox(0).Text(), ".1");
    EXPECT_DOUBLE_EQ(m.HVCin()[0], 0.1);
    m.HVCarrows(0).PushDown();
    EXPECT_EQ(m.HueMenu().Text(), "RP");
    EXPECT_EQ(m.HVCbox(0).Text(), "10.0");
    // A hue left at 0 is 10 of the family before; the arrow goes on from there.
    m.HueMenu().SetListIndex(1);
    type(m.HVCbox(0), "0");
    EXPECT_EQ(m.HueMenu().Text(), "R");
    EXPECT_EQ(m.HVCbox(0).Text(), "10.0");
    EXPECT_DOUBLE_EQ(m.HVCin()[0], 10);
    // Starting from the rewritten 10.0 R, one step down is 9.9 in the same family. Had the box
    // kept a plain 0, the step would have started from the wrong place.
    m.HVCarrows(0).PushDown();
    EXPECT_EQ(m.HueMenu().Text(), "R");
    EXPECT_EQ(m.HVCbox(0).Text(), "9.9");

    m.HueMenu().SetListIndex(4);  // G
    type(m.HVCbox(1), "9.9");
    // 9.9 plus one step of 0.1 reaches 10, where a colour has no hue or chroma left: the family
    // turns to N and both boxes are locked.
    m.HVCarrows(1).PushUp();
    EXPECT_EQ(m.HueMenu().Text(), "N");
    EXPECT_EQ(m.HVCbox(1).Text(), "10.0");
    EXPECT_FALSE(m.HVCbox(0).Enabled());
    EXPECT_FALSE(m.HVCbox(2).Enabled());
    EXPECT_EQ(m.HVCbox(0).Text(), "N");
    EXPECT_FALSE(m.HVCarrows(0).Visible());
    EXPECT_DOUBLE_EQ(m.HVCin()[0], 9.9);  // kept for the next family
    // Beeps are counted against the number so far, so earlier ones in the test don't matter. A
    // step beyond value 10 must add exactly one and leave the value alone.
    const int beeps = prompt_.beeps();
    m.HVCarrows(1).PushUp();
    EXPECT_EQ(prompt_.beeps(), beeps + 1);
    EXPECT_EQ(m.HVCbox(1).Text(), "10.0");

    // Choosing a coloured family while the value is 10 brings the value down to 9.0, and the hue
    // kept in the input array returns to its box.
    m.HueMenu().SetListIndex(4);
    EXPECT_EQ(m.HVCbox(1).Text(), "9.0");
    EXPECT_EQ(m.HVCbox(0).Text(), "9.9");
    EXPECT_TRUE(m.HVCbox(2).Enabled());
    EXPECT_TRUE(m.HVCarrows(2).Visible());
}

// Value 10 is the ideal white whatever the hue and chroma, unmarked; a value
// just below it is extrapolated from the two highest levels (the figures the
// manual gives).
TEST_F(MunsellTest, ValueTenIsWhiteAndValuesJustBelowAreExtrapolated) {
    Munsell& m = w();
    const struct {
        int family;
        const char *hue, *value, *chroma;
        QStringList lab;
    } cases[] = {{1, "5", "10", "6", {"100", ".00", ".00"}},
                 {0, "10", "10", "12.5", {"100", ".00", ".00"}},
                 {1, "5", "9.9", "6", {"99.0", "14.9", "34.6"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The family comes first because the chroma limit belongs to it; a chroma typed earlier
        // would be measured against the family of the previous case.
        m.HueMenu().SetListIndex(c.family);
        type(m.HVCbox(0), c.hue);
        type(m.HVCbox(1), c.value);
        type(m.HVCbox(2), c.chroma);
        EXPECT_EQ(row(&Munsell::LabOut), c.lab);
    }
}

TEST_F(MunsellTest, RenotationChipsGiveTheirLabAndComeBackThroughTheLabZone) {
    Munsell& m = w();
    const struct {
        int row;
        const char *hue, *value, *chroma;
    } chips[] = {{1, "5.0", "6.0", "6.0"}, {7, "5.0", "4.0", "10.0"}, {4, "2.5", "7.0", "8.0"}};
    // Each chip makes a full round: notation to L*a*b* in the Munsell zone, copied as input to the
    // L*a*b* zone, and converted back to a notation there.
    for (const auto& c : chips) {
        SCOPED_TRACE(c.row);
        m.HueMenu().SetListIndex(c.row);
        type(m.HVCbox(0), c.hue);
        type(m.HVCbox(1), c.value);
        type(m.HVCbox(2), c.chroma);
        m.InsertButton(1).Push();
        // Exact equality holds because the insert carries over the figures as shown. The way back
        // therefore starts from rounded numbers, which the tolerances below allow for.
        EXPECT_EQ(row(&Munsell::LabBox), row(&Munsell::LabOut));
        // Back to Munsell notation: the same chip within rounding.
        const tools::munsell::NotationInput back = tools::munsell::ReadNotation(
            m.HVC2out(0).Text(), m.HVC2out(1).Text(), m.HVC2out(2).Text(), QLatin1Char('.'));
        // An assertion and not an expectation, as the next line dereferences the row and must not
        // run without one.
        ASSERT_TRUE(back.row.has_value());
        EXPECT_EQ(*back.row, c.row);
        // A missing hue is replaced by -1, which lies far outside the tolerance around 2.5 or 5.0,
        // so the case fails with a readable message.
        EXPECT_NEAR(back.hue.value_or(-1), text::Val(QString(c.hue)), 0.15);
        EXPECT_NEAR(back.value, text::Val(QString(c.value)), 0.15);
        EXPECT_NEAR(back.chroma, text::Val(QString(c.chroma)), 0.25);
        // Equal colours in both zones: no difference.
        EXPECT_EQ(m.DeltaText(2).Text(), ".00");
    }
}

TEST_F(MunsellTest, InsertHvcTakesEachShownNotation) {
    Munsell& m = w();
    const struct {
        const char *hue, *value, *chroma, *family, *shownHue;
    } cases[] = {
        {"5.0YR", "6.5", "/ 12.0", "YR", "5.0"}, {"2.5RP", "4.0", "/ 6.2", "RP", "2.5"},
        {"7.5PB", "3.0", "/ 8.0", "PB", "7.5"},  {"0YR", "5.0", "/ 2.0", "R", "10.0"},
        {"0R", "5.0", "/ 2.0", "RP", "10.0"},     {"N", "5.0", "/ 0.0", "N", "N"},
    };
    // The result boxes are filled by hand to try notations a conversion seldom yields. A hue of 0
    // moves to 10.0 of the family before: 0YR becomes 10.0 R, and 0R goes round the end of the
    // list to 10.0 RP. The chroma text carries its leading slash, just as the result box shows it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hue);
        m.HVC2out(0).SetText(c.hue);
        m.HVC2out(1).SetText(c.value);
        m.HVC2out(2).SetText(c.chroma);
        m.Insert_HVC("Lab");
        EXPECT_EQ(m.HueMenu().Text(), c.family);
        EXPECT_EQ(m.HVCbox(0).Text(), c.shownHue);
        EXPECT_EQ(m.HVCbox(1).Text(), QString(c.value));
    }
    // No family letters: hue and family unchanged, value and chroma read as 0.
    m.HueMenu().SetListIndex(3);
    type(m.HVCbox(0), "4");
    // The argument names the source zone, and this one matches none. The hue typed just before
    // serves as a marker: it has to survive while the value is overwritten with zero.
    m.Insert_HVC("nothing");
    EXPECT_EQ(m.HueMenu().Text(), "GY");
    EXPECT_EQ(m.HVCbox(0).Text(), "4.0");
    EXPECT_EQ(m.HVCbox(1).Text(), ".0");
}

TEST_F(MunsellTest, AutoInputFollowsTheMunsellZoneUntilUnticked) {
    Munsell& m = w();
    // Ticking the box copies the current results at once, without waiting for the next conversion.
    m.AutoInputBox(0).SetValue(true);
    EXPECT_EQ(row(&Munsell::RGBbox), row(&Munsell::RGBout));
    m.HVCarrows(0).PushUp();
    EXPECT_EQ(row(&Munsell::RGBbox), row(&Munsell::RGBout));
    // The zone "RGB to Munsell" converted the copied colour.
    EXPECT_TRUE(m.HVC1out(0).Text().endsWith("YR")) << m.HVC1out(0).Text().toStdString();
    // An insert unticks first; later conversions leave the inputs alone.
    m.AutoInputBox(1).SetValue(true);
    choose("LabBox", 0, "Insert L*a*b* converted FROM Munsell");
    EXPECT_FALSE(m.AutoInputBox(1).Value());
    // Taken after the insert, so it holds the inserted figures. The value step that follows
    // changes the Munsell results, and the inputs must not move with them.
    const QStringList kept = row(&Munsell::LabBox);
    m.HVCarrows(1).PushDown();
    EXPECT_EQ(row(&Munsell::LabBox), kept);
}

TEST_F(MunsellTest, ContextMenusOfferTheirItemsAndCopyTheRows) {
    Munsell& m = w();
    EXPECT_EQ(menu("LabBox", 1), QStringList({"Insert L*a*b* converted FROM Munsell", "-",
                                              "Copy L*a*b* input data - Tab-delimited",
                                              "Copy L*a*b* input data - (L*, a*, b*) string"}));
    EXPECT_EQ(menu("HVCbox", 0).size(), 5);
    // Measured groups appear only while the status light is on.
    m.Munsell_MeasCond = "M0M1M2M3";
    // The measuring condition alone adds nothing, so the count stays at 5; the green fill set next
    // is what makes the measured items appear.
    EXPECT_EQ(menu("HVCbox", 0).size(), 5);
    m.MunsellStatus().SetFillColor(QColor(0, 255, 0));
    EXPECT_EQ(menu("LabBox", 0),
              QStringList({"Insert L*a*b* converted FROM Munsell", "-",
                           "Insert L*a*b* Ill-C FROM measured patch (M0)",
                           "Insert L*a*b* Ill-C FROM measured patch (M1)",
                           "Insert L*a*b* Ill-C FROM measured patch (M2)", "-",
                           "Copy L*a*b* input data - Tab-delimited", "Copy L*a*b* input data - (L*, a*, b*) string"}));

    // Gives 12, 34 and 56 for the three channels, different numbers so that a swapped order would
    // show in the copied text.
    for (int c = 0; c < 3; ++c) type(m.RGBbox(c), QString::number(12 + 22 * c));
    choose("RGBbox", 0, "Copy RGB input data - Tab-delimited");
    EXPECT_EQ(clipboard_.text, "12\t34\t56");
    choose("RGBbox", 0, "Copy RGB input data - (R, G, B) string");
    EXPECT_EQ(clipboard_.text, "(12, 34, 56)");

    m.HueMenu().SetListIndex(1);
    type(m.HVCbox(0), "5");
    type(m.HVCbox(1), "6.5");
    type(m.HVCbox(2), "12");
    choose("HVCbox", 0, "Copy HVC input data - Tab-delimited");
    EXPECT_EQ(clipboard_.text, "5.0YR\t6.5\t12.0");
    choose("HVCbox", 0, "Copy HVC input data - H V/C string");
    EXPECT_EQ(clipboard_.text, "5.0YR 6.5/12.0");
    m.HueMenu().SetListIndex(10);
    choose("HVCbox", 0, "Copy HVC input data - H V/C string");
    // For N the hue number is left out and the chroma is written as .0, although 5 and 12 were
    // typed for the family before.
    EXPECT_EQ(clipboard_.text, "N 6.5/.0");

    // A transfer composes nothing and leaves the clipboard as it was.
    clipboard_.text = "kept";
    choose("RGBout", 0, "Use the RGB results as inputs to \"RGB to Munsell\"");
    EXPECT_EQ(clipboard_.text, "kept");
    EXPECT_EQ(row(&Munsell::RGBbox), row(&Munsell::RGBout));

    // The formula menu.
    framework::MenuItem base;
    m.ConstructContextualMenu("DeltaText", 2, base);
    // Has to stop the test on failure, because the second child is indexed right after. That child
    // is the formula in force at the start, so choosing CIELAB below is a real change.
    ASSERT_EQ(base.Count(), 2);
    EXPECT_TRUE(base.children[1].checked);
    choose("DeltaText", 2, "Color Difference Formula: CIELAB");
    EXPECT_EQ(m.DeltaText(1).Text(), "Eab");
    EXPECT_EQ(GV::PrefMunsell_DeltaFormula, "CIELAB");
    framework::MenuItem none;
    // Member 5 belongs to the hidden ones and gets no menu, so the base item stays without
    // children.
    m.ConstructContextualMenu("DeltaText", 5, none);
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(MunsellTest, ColourDifferenceByTheChosenFormula) {
    Munsell& m = w();
    type(m.LabBox(0), "50");
    type(m.LabBox(1), "10");
    type(m.LabBox(2), "-10");
    // Against a chosen result (51.2, 8.7, -12.4): CIEDE2000 2.685, CIELAB 2.982.
    const char* const out[] = {"51.2", "8.7", "-12.4"};
    for (int j = 0; j < 3; ++j)
        m.LabOut(j).SetText(out[j]);
    m.Delta_Munsell();
    EXPECT_EQ(m.DeltaText(2).Text(), "2.68");
    GV::PrefMunsell_DeltaFormula = "CIELAB";
    m.Delta_Munsell();
    EXPECT_EQ(m.DeltaText(2).Text(), "2.98");
    // An unknown formula name has to yield zero; the 2.98 of the call before must not stay on
    // display.
    GV::PrefMunsell_DeltaFormula = "other";
    m.Delta_Munsell();
    EXPECT_EQ(m.DeltaText(2).Text(), ".00");
}

TEST_F(MunsellTest, CustomRefreshRenamesTheLastRowsAndReconvertsTheCustomChoice) {
    // Each row is the x, y, z of one primary and adds up to 1, for example 0.64 + 0.33 + 0.03.
    const double srgb[3][3] = {{0.64, 0.33, 0.03}, {0.30, 0.60, 0.10}, {0.15, 0.06, 0.79}};
    const double wide[3][3] = {{0.7347, 0.2653, 0.0}, {0.1596, 0.8404, 0.0}, {0.0366, 0.0001, 0.9633}};
    const double d50[3] = {0.3457, 0.3585, 0.2958};
    rgbtest::putSpace(24, srgb, d50, 7);
    // The stored name differs from the present "Mine" in case and in the part after the colon. The
    // "custom:" prefix alone leads to the last row, so renaming a custom space doesn't lose the
    // user's choice.
    GV::PrefMunsell_RGBspace = "custom: old";
    // A strong red, because new primaries move it visibly. A grey would stay neutral under both
    // sets, and the comparison of notations below would prove nothing.
    GV::PrefMunsell_RGBin(0) = 200;
    GV::PrefMunsell_RGBin(1) = 40;
    GV::PrefMunsell_RGBin(2) = 40;
    GV::PrefMunsell_Illuminant = "Custom: D50";
    Munsell& m = w();
    EXPECT_EQ(m.RGBspaceList().ListIndex(), 24);
    EXPECT_EQ(m.RGBspaceList().Text(), "Custom: Mine");
    EXPECT_EQ(m.illuminSel().ListIndex(), 15);
    const QStringList before = row(&Munsell::HVC1out);

    rgbtest::putSpace(24, wide, d50, 7);
    GV::spaceIDStr(24) = "Other";
    GV::illuminantIDStr(7, 0) = "D55x";
    // The globals were changed behind the window's back; nothing on screen follows until this call
    // reads them again.
    m.CustomRefresh();
    // Still 25 rows: the custom row is replaced and not appended, so repeated refreshes can't make
    // the list grow.
    EXPECT_EQ(m.RGBspaceList().ListCount(), 25);
    EXPECT_EQ(m.RGBspaceList().Text(), "Custom: Other");
    EXPECT_EQ(m.RGBspaceLabel().Text(), "Custom: Other");
    EXPECT_NE(row(&Munsell::HVC1out), before);
    EXPECT_EQ(m.illuminSel().ListCount(), 16);
    EXPECT_EQ(m.illuminSel().Text(), "Custom: D55x");
    EXPECT_EQ(m.LabIllumLabel().Text(), "Illuminant: Custom: D55x");

    // A predefined choice keeps its row; only the last row's text changes.
    m.RGBspaceList().SetListIndex(22);
    GV::spaceIDStr(24) = "Third";
    m.CustomRefresh();
    EXPECT_EQ(m.RGBspaceList().Text(), "sRGB");
    EXPECT_EQ(m.RGBspaceList().List(24), "Custom: Third");
}

TEST_F(MunsellTest, InstrumentFlagsAndTheCloseButton) {
    Munsell& m = w();
    // The window must be on screen first; otherwise its being invisible after Close would say
    // nothing.
    m.ShowFront();
    GV::InstrumentNameInternal.clear();
    m.updateFlags();
    EXPECT_FALSE(m.next_flag().Visible());
    EXPECT_FALSE(m.MunsellGet().Enabled());
    EXPECT_FALSE(m.Calibrate().Enabled());
    // An instrument name enables measuring but does not bring up the flag. That is left to
    // manageNextFlags, which obeys "On" and "Off" and ignores other words, keeping the present
    // state.
    GV::InstrumentNameInternal = "i1Pro2";
    m.updateFlags();
    EXPECT_TRUE(m.MunsellGet().Enabled());
    EXPECT_FALSE(m.next_flag().Visible());
    m.manageNextFlags("On");
    EXPECT_TRUE(m.next_flag().Visible());
    m.manageNextFlags("maybe");
    EXPECT_TRUE(m.next_flag().Visible());
    m.manageNextFlags("Off");
    EXPECT_FALSE(m.next_flag().Visible());
    m.next_flag().MouseEnter();
    EXPECT_EQ(cursor_.shape, platform::CursorShape::Hand);
    m.next_flag().MouseExit();
    EXPECT_EQ(cursor_.shape, platform::CursorShape::Arrow);

    // Close hides; the same window comes back with its inputs.
    type(m.RGBbox(1), "77");
    // With RealQuit false the close button only hides the window. Closed() stays false, and the
    // equal address below shows that the window was kept and not built anew with the same values.
    GV::RealQuit = false;
    m.OK().Push();
    EXPECT_FALSE(m.Closed());
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(&w(), &m);
    EXPECT_EQ(w().RGBbox(1).Text(), "77");
}

TEST_F(MunsellTest, Swatches) {
    Munsell& m = w();
    m.ShowFront();
    // A neutral colour gives equal red, green and blue, so the swatch can be checked without
    // knowing the exact shade the display profile produces.
    m.HueMenu().SetListIndex(10);
    type(m.HVCbox(1), "5");
    const QImage swatch = m.PatchCanvas3().Render();
    const QColor c = swatch.pixelColor(50, 20);
    EXPECT_EQ(c.red(), c.green());
    EXPECT_EQ(c.green(), c.blue());
    // The painted pixel has to be the very colour the zone computed for the display, with no
    // further conversion on the way to the canvas.
    EXPECT_EQ(QColor(shell::DisplayColours::Paint(m.zones.RGB_display3)), c);
    // Before a measurement: three grey cells, black ticks and frame.
    const QImage measured = m.PatchCanvas().Render();
    EXPECT_EQ(measured.pixelColor(50, 50), QColor(225, 225, 225));
    // The tick at x = 100 is black near the top edge (y = 10) but doesn't reach the middle (y =
    // 50), where the cell grey shows through; x = 0 is the frame.
    EXPECT_EQ(measured.pixelColor(100, 10), QColor(0, 0, 0));
    EXPECT_EQ(measured.pixelColor(100, 50), QColor(225, 225, 225));
    EXPECT_EQ(measured.pixelColor(0, 50), QColor(0, 0, 0));
    // Checks nothing: a picture is saved only when the variable names a folder, so ordinary runs
    // write no file.
    if (qEnvironmentVariableIsSet("TESSARA_SCREENSHOTS"))
        m.grab().save(qEnvironmentVariable("TESSARA_SCREENSHOTS") + "/munsell.png");
}

}  // namespace
