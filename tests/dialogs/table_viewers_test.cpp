/*
 * Opens the three viewers of predefined tables (illuminants, RGB to XYZ matrices, RGB spaces) and
 * compares their fields with known values. A test first writes the shared globals, such as the
 * left side's mode and row, then asks framework::Instance for the window, which takes its first
 * row from them. Choosing a row fills the fields and writes the row's number back to the globals,
 * where it stays after closing. Windows must therefore be closed before the globals are changed
 * for another opening. The last tests cover single instances, closing by key and the drawn
 * picture.
 */
#include "dialogs/illuminant_data.h"
#include "dialogs/rgb2xyz_data.h"
#include "dialogs/space_data.h"

#include "app/reference_loaders.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/instance.h"
#include "framework/work_area.h"
#include "tests/support/key_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

namespace gv = GlobalVariables;

const QColor kFieldBack(225, 225, 225);

class TableViewersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the loaders so that each test starts from freshly loaded tables,
        // whatever an earlier test wrote into rows or names. Mode 0 then makes both sides RGB
        // spaces, which is what most tests here rely on without setting it.
        gv::resetForTests();
        App::loadIlluminants();
        App::loadSpaces();
        gv::space1mode = 0;
        gv::space2mode = 0;
    }
    void TearDown() override {
        // A failed ASSERT returns from the test before its Close, so a window can still be open
        // here. Windows go first, while the globals they show are still as the test left them.
        framework::InstanceTable::DestroyAll();
        gv::resetForTests();
    }

    static QColor Back(const QWidget& w) { return w.palette().color(QPalette::Base); }

    template <class W>
    static QImage SavePicture(W& w, const char* name) {
        // The window is shown before it is grabbed, so the picture has its final layout. A file is
        // written only when the environment variable is set, and its value is taken as the folder;
        // the returned picture is the same either way.
        w.ShowFront();
        const QImage shot = w.grab().toImage();
        if (qEnvironmentVariableIsSet("TESSARA_SCREENSHOTS"))
            shot.save(qEnvironmentVariable("TESSARA_SCREENSHOTS") + "/" + name);
        return shot;
    }
    // The part of the window's picture that `field` covers.
    static QImage Region(const QImage& shot, const QWidget& window, const QWidget& field) {
        // mapTo needs `window` to be an ancestor of `field`, at any depth, so a field inside a
        // group box is still found at its place in the window.
        return shot.copy(QRect(field.mapTo(&window, QPoint(0, 0)), field.size()));
    }
    static int Colours(const QImage& image) {
        QSet<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y));
        return int(seen.size());
    }
    // The window's picture shows `field`'s value: the field's part of it is
    // drawn text, and it changes when a choice in the window changes the value.
    template <class W>
    static void ExpectPictureFollows(W& w, const char* name, const QWidget& field, const std::function<void()>& change) {
        const QImage before = SavePicture(w, name);
        // The cast is unchecked: `field` must really be a QLineEdit, although the parameter
        // accepts any widget.
        const QString text = static_cast<const QLineEdit&>(field).text();
        const QImage shown = Region(before, w, field);
        // A plain back colour with a frame in one other colour would count 2, so a third colour is
        // needed as a sign of drawn text.
        EXPECT_GT(Colours(shown), 2) << name << ": no text drawn where " << text.toStdString() << " stands";
        change();
        // If the value did not change, comparing the pictures would prove nothing, so the helper
        // stops here. ASSERT leaves only this helper; the calling test goes on and closes its
        // window.
        ASSERT_NE(static_cast<const QLineEdit&>(field).text(), text) << name;
        EXPECT_NE(Region(w.grab().toImage(), w, field), shown) << name << ": the picture kept the old value";
    }

    // Expected texts are written with a point, so the separator is held at '.' whatever the
    // system's locale. As a member it is in force before SetUp and until after TearDown.
    text::ScopedDecimalSeparator dot_{u'.'};
};

// ---- Illuminant data --------------------------------------------------------

TEST_F(TableViewersTest, IlluminantDataShowsEveryPredefinedRow) {
    gv::illuminantIDStr(7, 0) = QStringLiteral("D50");
    IlluminantData& w = framework::Instance<IlluminantData>();
    EXPECT_EQ(w.Title(), "Illuminant data");
    EXPECT_EQ(w.Width(), 420);
    EXPECT_EQ(w.Height(), 185);
    EXPECT_FALSE(w.Resizable());
    // No window in front: over the middle of the main screen's work area.
    EXPECT_EQ(QRect(w.Left(), w.Top(), w.Width(), w.Height()).center(), framework::WorkAreas().front().center());
    ASSERT_EQ(w.illuminSel().ListCount(), 8);
    EXPECT_EQ(w.illuminSel().List(7), "Custom: D50");

    const struct {
        const char* name;
        const char* xyz[3];
        // Each XYZ is the chromaticity divided by y and scaled to Y = 100: for A, X = .4476 /
        // .4076 x 100 = 109.81 and Z = .1449 / .4076 x 100 = 35.55. The window computes from the
        // stored digits, not from the four shown, so working back from the shown ones can differ
        // in the last place.
        const char* XYZ[3];
    } rows[] = {
        {"A", {".4476", ".4076", ".1449"}, {"109.81", "100.00", "35.55"}},
        {"C", {".3101", ".3163", ".3736"}, {"98.04", "100.00", "118.10"}},
        {"D50", {".3457", ".3585", ".2958"}, {"96.42", "100.00", "82.53"}},
        {"D65", {".3127", ".3290", ".3582"}, {"95.05", "100.00", "108.88"}},
        {"E", {".3333", ".3333", ".3333"}, {"100.00", "100.00", "100.00"}},
        {"ACES", {".3217", ".3377", ".3407"}, {"95.26", "100.00", "100.88"}},
        {"DCI P3 Th.", {".3140", ".3510", ".3350"}, {"89.46", "100.00", "95.44"}},
    };
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        w.illuminSel().SetListIndex(r);
        EXPECT_EQ(w.illuminSel().List(r), rows[r].name);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(w.LCxyz(k).Text(), rows[r].xyz[k]);
            EXPECT_EQ(w.CapXYZ(k).Text(), rows[r].XYZ[k]);
        }
        EXPECT_EQ(gv::illuminantID, r);
    }
    w.illuminSel().SetListIndex(3);
    EXPECT_EQ(w.illuminID().Text(), "New version of North Sky Daylight, 6504 K *");
    // The globals keep the full precision that the fields round away: 0.312733195 shows as .3127,
    // and 95.04995048 as 95.05.
    EXPECT_DOUBLE_EQ(gv::xyYvector(0), 0.312733195);
    EXPECT_DOUBLE_EQ(gv::xyYvector(2), 100.0);
    EXPECT_NEAR(gv::XYZvector(0), 95.04995048, 1e-7);
    EXPECT_NEAR(gv::XYZvector(2), 108.88308893, 1e-7);

    // The fields are coloured on opening, and losing the focus drops a selection.
    EXPECT_EQ(Back(w.illuminID()), kFieldBack);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Back(w.CapXYZ(k)), kFieldBack);
    w.LCxyz(1).SetSelection(0, 3);
    ASSERT_EQ(w.LCxyz(1).SelLength(), 3);
    // The handler is called directly, so the check does not depend on the test window really
    // getting and losing the focus.
    w.LCxyz_LostFocus(1);
    EXPECT_EQ(w.LCxyz(1).SelLength(), 0);
    EXPECT_EQ(w.LCxyz(1).Text(), ".3290");
    w.Close();
}

TEST_F(TableViewersTest, IlluminantDataOpensOnTheLeftSideAndShowsTheCustomRowAsStored) {
    // Left side an RGB space: its white point. Left side a deck: the deck's illuminant.
    gv::illuminantID1 = 0;
    // The two sources name different rows, 0 and 3, so reading the wrong one shows at once. Each
    // opening is closed again because only a new window takes its row from the globals.
    gv::Deck1illuminant = 3;
    {
        IlluminantData& w = framework::Instance<IlluminantData>();
        EXPECT_EQ(w.illuminSel().ListIndex(), 0);
        EXPECT_EQ(w.CapXYZ(0).Text(), "109.81");
        w.Close();
    }
    gv::space1mode = 2;
    {
        IlluminantData& w = framework::Instance<IlluminantData>();
        EXPECT_EQ(w.illuminSel().ListIndex(), 3);
        w.Close();
    }

    // A custom row with an empty name, a z that is not 1 - x - y, and then y = 0.
    gv::space1mode = 0;
    gv::illuminantID1 = 7;
    gv::illuminantIDStr(7, 0) = QString();
    gv::illuminant(7, 0) = 0.3;
    gv::illuminant(7, 1) = 0.3;
    // With x = y = 0.3 the derived z is 0.4, giving Z = 0.4 / 0.3 x 100 = 133.33. The stored 0.5
    // would give 166.67, so the two sources cannot be confused.
    gv::illuminant(7, 2) = 0.5;
    {
        IlluminantData& w = framework::Instance<IlluminantData>();
        EXPECT_EQ(w.illuminSel().List(7), "Custom: ");
        EXPECT_EQ(w.LCxyz(2).Text(), ".5000");    // stored z
        EXPECT_EQ(w.CapXYZ(2).Text(), "133.33");  // Z from 1 - x - y
        w.Close();
    }
    EXPECT_EQ(gv::illuminantID, 7);
    // X is now 0.3 / 0, which is infinite and must show as Inf, while Y stays at 100.00.
    gv::illuminant(7, 1) = 0.0;
    {
        IlluminantData& w = framework::Instance<IlluminantData>();
        EXPECT_EQ(w.CapXYZ(0).Text(), "Inf");
        EXPECT_EQ(w.CapXYZ(1).Text(), "100.00");
        w.Close();
    }
}

// ---- RGB to XYZ matrices ----------------------------------------------------

TEST_F(TableViewersTest, MatricesShowSrgbBothWaysWithTheEquationLabels) {
    gv::space1ID = 22;
    RGB2XYZdata& w = framework::Instance<RGB2XYZdata>();
    EXPECT_EQ(w.Title(), "RGB to XYZ matrices");
    EXPECT_EQ(w.Width(), 400);
    EXPECT_EQ(w.Height(), 200);
    // No window in front: over the middle of the main screen's work area.
    EXPECT_EQ(QRect(w.Left(), w.Top(), w.Width(), w.Height()).center(), framework::WorkAreas().front().center());
    ASSERT_EQ(w.SpaceSel().ListCount(), 25);
    EXPECT_EQ(w.SpaceSel().ListIndex(), 22);
    EXPECT_EQ(w.SpaceSel().Text(), "sRGB");
    EXPECT_EQ(gv::spaceID, 22);
    // The nine fields run row by row, so 0 to 2 are the factors of R, G and B in X, and 4 is the
    // middle of the matrix, the factor of G in Y.
    EXPECT_EQ(w.data(0).Text(), ".4124564");
    EXPECT_EQ(w.data(1).Text(), ".3575761");
    EXPECT_EQ(w.data(2).Text(), ".1804375");
    EXPECT_EQ(w.data(4).Text(), ".7151522");
    // The first three labels are the result's column and the last three the input's; the equals
    // and multiplication signs are part of the middle labels.
    const char* toXYZ[] = {"X", "Y   =", "Z", "R", "x   G", "B"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.RGBXYZlabel(i).Text(), toXYZ[i]);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(Back(w.data(k)), kFieldBack);

    w.RGBtoXYZbutton(1).SetValue(true);
    EXPECT_FALSE(w.RGBtoXYZbutton(0).Value());
    // The switch moves the list to a neighbouring row and back, as the test of the end rows
    // traces, so the row must be the same afterwards.
    EXPECT_EQ(w.SpaceSel().ListIndex(), 22);
    EXPECT_EQ(w.data(0).Text(), "3.2404542");
    EXPECT_EQ(w.data(1).Text(), "-1.5371385");
    EXPECT_EQ(w.data(2).Text(), "-.4985314");
    const char* toRGB[] = {"R", "G   =", "B", "X", "x   Y", "Z"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.RGBXYZlabel(i).Text(), toRGB[i]);
    w.RGBtoXYZbutton(0).SetValue(true);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.RGBXYZlabel(i).Text(), toXYZ[i]);
    w.Close();

    // A new window starts again in "RGB to XYZ".
    RGB2XYZdata& again = framework::Instance<RGB2XYZdata>();
    EXPECT_TRUE(again.RGBtoXYZbutton(0).Value());
    again.Close();
}

TEST_F(TableViewersTest, MatricesFirstRowAndDirectionSwitchAtTheEnds) {
    const struct {
        int mode1, mode2, expected;
    } cases[] = {{0, 0, 3}, {0, 1, 3}, {1, 0, 7}, {2, 1, 3}};
    gv::space1ID = 3;
    gv::space2ID = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode1 * 10 + c.mode2);
        gv::space1mode = c.mode1;
        gv::space2mode = c.mode2;
        RGB2XYZdata& w = framework::Instance<RGB2XYZdata>();
        EXPECT_EQ(w.SpaceSel().ListIndex(), c.expected);
        w.Close();
    }

    gv::space1mode = 0;
    for (int row : {0, 24}) {
        SCOPED_TRACE(row);
        gv::space1ID = row;
        RGB2XYZdata& w = framework::Instance<RGB2XYZdata>();
        std::vector<int> seen;
        // The test's handler takes the place of the window's own, so it has to call
        // SpaceSel_Change itself; otherwise the fields and gv::spaceID would not follow the list.
        w.SpaceSel().Change = [&] {
            seen.push_back(w.SpaceSel().ListIndex());
            w.SpaceSel_Change();
        };
        w.RGBtoXYZbutton(1).SetValue(true);
        // A neighbour must exist at both ends of the list: row 0 steps to 1 and back, row 24 to 23
        // and back. Exactly two changes are allowed, ending on the row it began with.
        EXPECT_EQ(seen, (std::vector<int>{row == 0 ? 1 : 23, row}));
        EXPECT_EQ(gv::spaceID, row);
        EXPECT_EQ(w.data(0).Text(), text::Format(gv::XYZtoRGB(row, 0, 0), u"-#.0000000"));
        w.Close();
    }
    EXPECT_EQ(gv::spaceID, 24);
}

// ---- Space data ---------------------------------------------------------------

TEST_F(TableViewersTest, SpaceDataShowsSrgbAndASignedNegativeChromaticity) {
    gv::space1ID = 22;
    SpaceData& w = framework::Instance<SpaceData>();
    EXPECT_EQ(w.Title(), "Space data");
    EXPECT_EQ(w.Width(), 450);
    EXPECT_EQ(w.Height(), 250);
    // No window in front: over the middle of the main screen's work area.
    EXPECT_EQ(QRect(w.Left(), w.Top(), w.Width(), w.Height()).center(), framework::WorkAreas().front().center());
    ASSERT_EQ(w.spaceSel().ListCount(), 25);
    EXPECT_TRUE(w.spaceSel().List(24).startsWith("Custom: "));
    EXPECT_EQ(w.illuminID(0).Text(), "D65");
    EXPECT_EQ(w.illuminID(1).Text(), "New version of North Sky Daylight, 6504 K *");
    EXPECT_EQ(gv::spaceID, 22);
    // Choosing a space also sets the illuminant's row, here 3, which is D65 in the illuminant
    // list.
    EXPECT_EQ(gv::illuminantID, 3);
    // sRGB primaries, column by column: x of R, G, B, then y of R, G, B.
    const char* primaries[] = {".6400", ".3000", ".1500", ".3300", ".6000", ".0600"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(w.primary(k).Text(), primaries[k]);
    // The order is offset, gamma, transition, slope. The gamma is held as the encoding exponent,
    // so sRGB's 2.4 shows as 1 / 2.4 = .416667.
    EXPECT_EQ(w.gammaInfo(0).Text(), ".055000");
    EXPECT_EQ(w.gammaInfo(1).Text(), ".416667");
    EXPECT_EQ(w.gammaInfo(2).Text(), ".003131");
    EXPECT_EQ(w.gammaInfo(3).Text(), "12.920000");
    // One text of three paragraphs: the exponent, "or", and the same value as a reciprocal, 1 /
    // 2.2 = .4545455.
    EXPECT_EQ(w.simpleGamma().Text(), ".4545455\nor\n1 / 2.200000");
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(w.simpleGamma().ParagraphAlignment(p), framework::TextAlign::Center);
    EXPECT_EQ(w.simpleGamma().BackColor(), kFieldBack);
    EXPECT_EQ(Back(w.primary(5)), kFieldBack);

    // ACES AP0's blue y keeps its sign.
    w.spaceSel().SetListIndex(0);
    EXPECT_EQ(w.primary(5).Text(), "-.0770");
    // A power-law space: zeros in the detailed fields.
    int powerLaw = -1;
    // The row is searched for by its zero offset and transition, so the test does not depend on
    // the table's order. A simple gamma of 1 is passed over as linear, and the custom row 24 is
    // left out.
    for (int s = 0; s < 24 && powerLaw < 0; ++s)
        if (gv::gamma(s, 0) == 0 && gv::gamma(s, 2) == 0 && gv::gamma(s, 4) != 1) powerLaw = s;
    ASSERT_GE(powerLaw, 0);
    w.spaceSel().SetListIndex(powerLaw);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(w.gammaInfo(k).Text(), k == 1 ? text::Format(gv::gamma(powerLaw, 1), u"-#.000000") : ".000000");
    EXPECT_EQ(gv::illuminantID, gv::spaceIlluminant(powerLaw));
    w.Close();
    EXPECT_EQ(gv::spaceID, powerLaw);
}

TEST_F(TableViewersTest, SpaceDataLabelsByIndexAndAZeroSimpleGamma) {
    gv::space1ID = 24;
    gv::spaceIDStr(24) = QString();
    // The reciprocal of a zero gamma is infinite, so the last paragraph must read "1 / Inf". The
    // row is edited before the window opens, because the fields are filled on opening.
    gv::gamma(24, 4) = 0.0;
    SpaceData& w = framework::Instance<SpaceData>();
    EXPECT_EQ(w.spaceSel().List(24), "Custom: ");
    EXPECT_EQ(w.spaceSel().ListIndex(), 24);
    EXPECT_EQ(w.simpleGamma().Text(), ".0000000\nor\n1 / Inf");
    const char* labels[] = {"Illuminant:", "simple gamma", "R", "G", "B", "x", "y",
                            "offset:", "gamma:", "transition:", "slope:"};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(w.StaticText1(i).Text(), labels[i]);
    // The primary fields lie in their group box at window coordinates.
    EXPECT_EQ(w.primary(4).Left(), 102);
    EXPECT_EQ(w.primary(4).Top(), 151);
    // Index 4 follows the four detailed fields and stands for the simple gamma's text.
    EXPECT_EQ(w.gammaInfoText(4), w.simpleGamma().Text());
    w.primary(3).SetSelection(0, 2);
    w.primary_LostFocus(3);
    EXPECT_EQ(w.primary(3).SelLength(), 0);
    w.Close();
}

// ---- all three ----------------------------------------------------------------

TEST_F(TableViewersTest, OneInstanceEachAndANewOneAfterClosing) {
    framework::ScopedScriptedModal modal;
    IlluminantData* first = nullptr;
    // The step runs while ShowModal is holding the window open. It must end by pushing OK, which
    // closes the window and lets ShowModal return; `first` is not to be used after that.
    modal.steps.push_back([&](framework::WindowCore& w) {
        first = &static_cast<IlluminantData&>(w);
        EXPECT_EQ(&framework::Instance<IlluminantData>(), first);
        first->illuminSel().SetListIndex(6);
        first->OK().Push();
    });
    gv::illuminantID1 = 2;
    framework::Instance<IlluminantData>().ShowModal();
    EXPECT_EQ(framework::ExistingInstance<IlluminantData>(), nullptr);
    // The closed window leaves row 6 in gv::illuminantID, while illuminantID1 is still 2. The two
    // differ so that the next opening shows which one it starts from.
    EXPECT_EQ(gv::illuminantID, 6);
    IlluminantData& again = framework::Instance<IlluminantData>();
    EXPECT_EQ(again.illuminSel().ListIndex(), 2);  // from the left side, not the last row
    again.Close();
}

// Return presses OK; Escape cancels, as the close box does: both close the
// viewer.
TEST_F(TableViewersTest, ReturnPressesOKAndEscapeCancels) {
    const auto key = [](framework::Dialog& w, int code) {
        w.ShowFront();
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, test_support::PlatformText(code));
        // The key goes to the window itself and not to a focused field, so it is the dialog's own
        // handling of Return and Escape that is tested.
        QApplication::sendEvent(&w, &press);
        EXPECT_TRUE(w.Closed());
        QApplication::processEvents();
    };
    for (const int code : {Qt::Key_Escape, Qt::Key_Return}) {
        // Every call needs a new instance, since the key before it closed the last one.
        key(framework::Instance<IlluminantData>(), code);
        key(framework::Instance<RGB2XYZdata>(), code);
        key(framework::Instance<SpaceData>(), code);
    }
}

TEST_F(TableViewersTest, PicturesShowTheValuesOfTheChosenRow) {
    gv::space1ID = 22;
    gv::illuminantID1 = 3;
    IlluminantData& a = framework::Instance<IlluminantData>();
    ExpectPictureFollows(a, "illuminant_data.png", a.LCxyz(0), [&] { a.illuminSel().SetListIndex(0); });
    a.Close();
    RGB2XYZdata& b = framework::Instance<RGB2XYZdata>();
    // The change must land on another row, or the helper's text check fails; the choice between 0
    // and 1 ensures that whichever row the window opened on.
    ExpectPictureFollows(b, "rgb2xyz_data.png", b.data(0), [&] { b.SpaceSel().SetListIndex(b.SpaceSel().ListIndex() == 0 ? 1 : 0); });
    b.Close();
    SpaceData& c = framework::Instance<SpaceData>();
    ExpectPictureFollows(c, "space_data.png", c.primary(0), [&] { c.spaceSel().SetListIndex(c.spaceSel().ListIndex() == 0 ? 1 : 0); });
    c.Close();
}

}  // namespace
