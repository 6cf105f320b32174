// The Whiteness window without an instrument library: its opening, hiding
// and settings, the paper slots with their results and clears, the formula
// selector, the next-measurement flags, the instrument rules, the UV-filter
// source and name, and the Alt-key captions.

#include "whiteness_fixture.h"

#include "colour/spectral.h"
#include "colour/text_format.h"

#include <iterator>
#include <limits>
#include <vector>
#include <utility>
#include <tuple>

namespace wh_test {

namespace {

const QColor kNameGreen(0x00, 0xBF, 0x00);

// A curve's pixel rows: 0 to 1.2 scaled to 144 rows and rounded half away
// from zero, below 0 (and NaN) on the bottom row, above 1.2 on row 30.
TEST_F(WhitenessTest, CurvePointsRoundHalvesAwayFromZeroAndPinOutOfRangeValues) {
    tools::Whiteness& w = wh();
    struct Case {
        double v;
        int y;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{0.0, 174},          {-0.0, 174},         {0.5 / 120.0, 173},  {1.5 / 120.0, 172},
                          {0.4999 / 120.0, 174}, {0.5001 / 120.0, 173}, {1.2, 30},         {1.2000001, 30},
                          {-1e-12, 174},       {nan, 174},          {1e300, 30},         {0.6, 102}};
    for (size_t i = 0; i < std::size(cases); ++i)
        w.WhSpectrum[3][i] = cases[i].v;
    w.Wh_CanvasGen(3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const double v = cases[i].v;
        const int shared = v < 0.0 ? 174 : v > 1.2 ? 30 : 174 - text::RoundToInt32(144.0 / 1.2 * v);
        EXPECT_EQ(w.WhSpectrumCanvas[3][1][i], cases[i].y) << v;
        EXPECT_EQ(w.WhSpectrumCanvas[3][1][i], shared) << v;
        EXPECT_EQ(w.WhSpectrumCanvas[3][0][i], 38 + text::RoundToInt32(380.0 / 400.0 * (10.0 * double(i) + 30.0)));
    }
}

TEST_F(WhitenessTest, TheFirstOpeningInstallsTheDefaultFilterAndTheDesignState) {
    ASSERT_EQ(GV::Wh_UVfilter.ubound(), 1);
    tools::Whiteness& w = wh();
    EXPECT_EQ(&wh(), &w);
    EXPECT_EQ(GV::Wh_filterName, "GamColor 1510 (default)");
    EXPECT_EQ(w.WhBackField().Text(), "GamColor 1510 (default)");
    EXPECT_EQ(w.WhBackField().palette().color(QPalette::Text), kNameGreen);
    ASSERT_EQ(GV::Wh_UVfilter.ubound(), 35);
    for (int k = 0; k < 36; ++k) {
        EXPECT_EQ(GV::Wh_UVfilter(k), wh::DefaultUVfilter()[static_cast<size_t>(k)]);
        EXPECT_EQ(w.WhSpectrum[5][static_cast<size_t>(k)], GV::Wh_UVfilter(k));
    }
    // The filter curve's points: 380, 390 and 730 nm at x 67, 76 and 399.
    EXPECT_EQ(w.WhSpectrumCanvas[5][0][0], 67);
    EXPECT_EQ(w.WhSpectrumCanvas[5][0][1], 76);
    EXPECT_EQ(w.WhSpectrumCanvas[5][0][35], 399);
    EXPECT_EQ(w.WhSpectrumCanvas[5][1][35], 174 - text::RoundToInt32(144.0 / 1.2 * 0.89733));

    // Without an instrument: plain title, measuring off, no flag.
    EXPECT_EQ(w.Title(), "Whiteness");
    EXPECT_FALSE(w.Calibrate().Enabled());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(w.Wh_getData(i).Enabled());
        EXPECT_FALSE(w.Wh_getBacking(i).Enabled());
        EXPECT_FALSE(w.WhNextFlag(i).Visible());
        EXPECT_EQ(w.WhStatus(i).FillColor(), kRed);
    }
    EXPECT_FALSE(w.WhFilterButton(0).Enabled());
    EXPECT_TRUE(w.WhFilterButton(0).Value());
    // The show group: only "UV filter" enabled, nothing checked, only its swatch shown.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w.WhShowBox(i).Enabled(), i == 5) << i;
        EXPECT_FALSE(w.WhShowBox(i).Value());
        EXPECT_EQ(w.WhShowColor(i).Visible(), i == 5);
        EXPECT_EQ(w.WhShowColor(i).Left(), w.WhShowText(i).Left() + 13);
        EXPECT_EQ(w.WhShowColor(i).Top(), w.WhShowText(i).Top() + 9);
    }
    EXPECT_EQ(w.WhShowText(6).Text(), "450 nm");
    // The openings of the controls.
    EXPECT_FALSE(w.PaperWithFilterLabel().Visible());
    EXPECT_EQ(w.PaperWithFilterLabel().Left(), 239);
    EXPECT_EQ(w.PaperWithFilterLabel().Top(), 475);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(w.WhData(i).palette().color(QPalette::Base), QColor(0xE1, 0xE1, 0xE1)) << i;
    EXPECT_EQ(w.WhData(6).Top(), 350);
    EXPECT_EQ(w.WhiteFormSel().ListCount(), 3);
    EXPECT_EQ(w.WhiteFormSel().Text(), "CIE-GANZ 82");
    EXPECT_EQ(w.WhBackText(1).text(), "(Check also Fluorescence & Opacity)");
    EXPECT_EQ(w.WhMsgText(0).Text(), "(Req.: Paper on Wh)");
    EXPECT_EQ(w.Wh_Timer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.Wh_Timer().Period(), 10);
    EXPECT_TRUE(w.Wh_gridVer && w.Wh_gridY1 && !w.Wh_gridHor && !w.Wh_gridHorSecond);
    EXPECT_TRUE(host.calls.contains("SetToolPosition Whiteness"));
}

TEST_F(WhitenessTest, AStoredFilterOfThirtySixValuesIsKeptAnyOtherIsReplaced) {
    GV::Wh_UVfilter = GV::Array<double, 1>(35);
    for (int k = 0; k < 36; ++k)
        GV::Wh_UVfilter(k) = 0.5;
    GV::Wh_filterName = "Mine";
    GV::PrefOpenedWindows = ",Whiteness";
    {
        tools::Whiteness& w = wh();
        EXPECT_EQ(w.WhBackField().Text(), "Mine");
        EXPECT_EQ(w.WhSpectrum[5][20], 0.5);
        EXPECT_FALSE(host.calls.contains("SetToolPosition Whiteness")) << "the saved layout places it";
    }
    framework::InstanceTable::DestroyAll();
    GV::Wh_UVfilter = GV::Array<double, 1>(34);
    GV::Wh_filterName = "Short";
    tools::Whiteness& w = wh();
    EXPECT_EQ(w.WhBackField().Text(), "GamColor 1510 (default)");
    EXPECT_EQ(GV::Wh_UVfilter.ubound(), 35);
    EXPECT_EQ(w.WhSpectrum[5][0], 0.06366);
}

TEST_F(WhitenessTest, CloseHidesWithTheMeasurementsAndQuitStoresTheFormula) {
    GV::ST_GUI_Wh = "2";
    tools::Whiteness& w = wh();
    EXPECT_EQ(w.WhiteFormSel().Text(), "CIELAB-HE 2007");
    measured(1, Flat(0.9));
    const QString lab = w.WhData(1).Text();
    w.WhiteFormSel().SetListIndex(1);
    w.OK().Push();
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(host.calls.contains("ToolReleased Whiteness"));
    EXPECT_TRUE(host.calls.contains("ToolbarPushTop"));
    EXPECT_EQ(GV::ST_GUI_Wh, "2") << "only a quit stores the formula";
    EXPECT_EQ(&wh(), &w);
    EXPECT_EQ(w.WhData(1).Text(), lab);
    GV::RealQuit = true;
    w.Close();
    EXPECT_EQ(GV::ST_GUI_Wh, "1");
}

TEST_F(WhitenessTest, AStoredRowOutsideTheSelectorOpensTheFirstFormula) {
    for (const char* settings : {"7", "-1", ""}) {
        GV::ST_GUI_Wh = settings;
        EXPECT_EQ(wh().WhiteFormSel().ListIndex(), 0) << settings;
        framework::InstanceTable::DestroyAll();
    }
}

TEST_F(WhitenessTest, AReadingFillsItsSlotAndTheResultsItAllows) {
    tools::Whiteness& w = wh();
    // Only "Paper on Bk": its L*a*b* and nothing else.
    measured(0, Flat(0.85));
    EXPECT_EQ(w.WhStatus(0).FillColor(), kGreen);
    EXPECT_TRUE(w.WhShowBox(0).Enabled() && w.WhShowBox(0).Value());
    EXPECT_TRUE(w.WhShowColor(0).Visible());
    // Y = 0.85 * 99.997 under the D50 weights: L* 93.88, a grey.
    EXPECT_EQ(w.WhData(0).Text(), "93.88 / .00 / .00");
    for (int f = 3; f < 9; ++f)
        EXPECT_EQ(w.WhData(f).Text(), "") << f;
    EXPECT_EQ(w.WhMsgText(2).Text(), "(Req.: Paper on Wh, on Bk)");

    // "Paper on Wh": whiteness, tint, brightness and the opacity of the pair.
    measured(1, Flat(0.9));
    EXPECT_NEAR(w.Wh_Brightness[0], 90.0, 1e-9);
    EXPECT_EQ(w.WhData(5).Text(), "90.0");
    EXPECT_NEAR(w.Wh_Opacity, 100.0 * 0.85 / 0.9, 1e-6);
    EXPECT_EQ(w.WhData(7).Text(), "94.4%");
    EXPECT_EQ(w.WhMsgText(1).Text(), "");
    EXPECT_EQ(w.WhMsgText(2).Text(), "");
    // The flat grey under the D65 weights (2 degrees): x .312733, y .329020,
    // Y 89.9991; GANZ W = Y + 800 (.3127 - x) + 1700 (.329 - y) = 89.939 and
    // T = 1000 (.3127 - x) - 650 (.329 - y) = -.0203, in range (40 < W < 170).
    EXPECT_NEAR(w.Wh_xyY_2D65[1][2], 89.9991, 1e-3);
    EXPECT_NEAR(w.Wh_CIE[0], 89.939, 1e-3);
    EXPECT_EQ(w.WhData(3).Text(), "89.9");
    EXPECT_EQ(w.WhData(4).Text(), "-.02");
    EXPECT_EQ(w.WhMsgText(0).TextColor(), kRed);
    EXPECT_EQ(w.WhMsgText(0).Text(), "");
    EXPECT_EQ(w.WhData(8).Text(), "");

    // "Paper w/filter" through the external filter: the filter divided out of
    // the stored row, the L*a*b* of the reading as measured.
    wh::Spectrum through{};
    for (int i = 0; i < 36; ++i)
        through[static_cast<size_t>(i)] = 0.8 * wh::DefaultUVfilter()[static_cast<size_t>(i)];
    measured(2, through);
    for (int i = 0; i < 36; ++i)
        EXPECT_NEAR(w.WhSpectrum[2][static_cast<size_t>(i)], 0.8, 1e-12);
    EXPECT_NEAR(w.Wh_Brightness[1], 80.0, 1e-9);
    EXPECT_EQ(w.WhData(6).Text(), "80.0");
    EXPECT_EQ(w.WhData(8).Text(), "10.0");
    EXPECT_EQ(w.WhMsgText(3).Text(), "(= Brightness difference)");
    EXPECT_GT(w.Wh_Lab_2D50[2][2], 1.0) << "the filter's yellow is in the L*a*b*";
    // spectrumVector is left on the filtered paper's row.
    EXPECT_NEAR(GV::spectrumVector(10), 0.8, 1e-12);
}

// Every reading shows and keeps the colour values the shared spectral
// computation gives for its own spectrum: the D50 L*a*b* text, the D65 and
// D50 values of its slot and the whiteness from D65 (2 and 10 degrees),
// also as papers of other colours come in turn.
TEST_F(WhitenessTest, EachReadingShowsTheSharedComputationsValuesOfItsSpectrum) {
    tools::Whiteness& w = wh();
    const auto engine = [](const wh::Spectrum& s, const QString& illuminant, int observer) {
        for (int i = 0; i < 36; ++i)
            GV::spectrumVector(i) = s[static_cast<size_t>(i)];
        const QString text = GV::spectrumCOMP(illuminant, observer, QStringLiteral("L*a*b*"));
        GV::XYZ2xyY(illuminant, observer);
        return std::tuple(text, wh::Triple{GV::spaceVector(0), GV::spaceVector(1), GV::spaceVector(2)},
                          wh::Triple{GV::xyYvector(0), GV::xyYvector(1), GV::xyYvector(2)});
    };
    const std::vector<std::pair<int, wh::Spectrum>> readings = {
        {1, Brightened(0.84, 0.2)}, {0, Flat(0.78)}, {1, Brightened(0.80, 0.05)}, {0, Brightened(0.70, 0.1)},
        {1, Brightened(0.84, 0.2)}};
    for (const auto& [slot, paper] : readings) {
        measured(slot, paper);
        const auto [lab50, lab50Values, xyY50] = engine(paper, QStringLiteral("D50"), 2);
        const auto [lab65, lab65Values, xyY65] = engine(paper, QStringLiteral("D65"), 2);
        const auto [lab10, lab10Values, xyY10] = engine(paper, QStringLiteral("D65"), 10);
        const auto s = static_cast<size_t>(slot);
        EXPECT_EQ(w.WhData(slot).Text(), lab50) << slot;
        EXPECT_EQ(w.Wh_Lab_2D50[s], lab50Values) << slot;
        EXPECT_EQ(w.Wh_xyY_2D50[s], xyY50) << slot;
        EXPECT_EQ(w.Wh_Lab_2D65[s], lab65Values) << slot;
        EXPECT_EQ(w.Wh_xyY_2D65[s], xyY65) << slot;
        if (slot == 1) {
            wh::Formulas f;
            wh::GanzUchida(xyY65[0], xyY65[1], xyY65[2], f);
            wh::He2007(lab10Values[0], lab10Values[1], lab10Values[2], f);
            EXPECT_EQ(w.Wh_CIE, f.whiteness);
            EXPECT_EQ(w.Wh_CIEtint, f.tint);
        }
    }
}

TEST_F(WhitenessTest, TheFormulaSelectorShowsTheStoredResults) {
    tools::Whiteness& w = wh();
    w.WhiteFormSel().SetListIndex(2);
    EXPECT_EQ(w.WhData(3).Text(), "") << "nothing measured: only remembered";
    // The brightened paper: L*a*b* (94.127, 3.900, -8.439) under D65 at 10
    // degrees, He's W = L - .1131 a - 1.6772 b = 107.84 below 3.37 L - 191 =
    // 126.21, T = -1.4965 a - .4224 b = -2.271: 107.84 - 2 T² = 97.52. Under
    // D65 at 2 degrees x .303861, y .310947, Y 85.255: GANZ 123.02, T -2.895.
    measured(1, Brightened(0.85, 0.25));
    const QString he = w.WhData(3).Text();
    EXPECT_EQ(he, "97.5");
    EXPECT_EQ(w.WhData(4).Text(), "-2.27");
    w.WhiteFormSel().SetListIndex(0);
    EXPECT_EQ(w.WhData(3).Text(), "123.0");
    EXPECT_EQ(w.WhData(4).Text(), "-2.90");
    EXPECT_EQ(w.WhMsgText(0).Text(), wh::Shown(w.Wh_WhMsg[0]));
    w.WhiteFormSel().SetListIndex(2);
    EXPECT_EQ(w.WhData(3).Text(), he);
    w.WhiteFormSel_MouseEnter();
    EXPECT_EQ(w.WhiteFormSel().HelpTag(), "CIELAB-HE 2007\nBased on CIELAB (D65/10 deg.). Works over a wider range of "
                                          "tints and purity. It is said to be more uniform and to better match visual "
                                          "ranking.");
    // A cleared "Paper on Wh" leaves the row alone on a change.
    w.Wh_ClearInput(1);
    w.WhiteFormSel().SetListIndex(1);
    EXPECT_EQ(w.WhData(3).Text(), "");
    EXPECT_EQ(w.WhMsgText(0).Text(), "(Req.: Paper on Wh)");
}

TEST_F(WhitenessTest, AClearEmptiesWhatNeedsTheSlotAndKeepsItsSpectrum) {
    struct Case {
        int clear;
        bool m2;
        const char* lights;        // the three status lights after the clear, 1 green
        const char* fields;        // WhData 3..8 after it, 1 filled
        const char* brightnessReq; // WhMsgText(1)
    } cases[] = {
        {0, false, "011", "111101", ""},
        {1, false, "101", "000100", ""},  // slot 2 keeps its brightness and the caption stays empty
        {1, true, "100", "000000", "(Req.: Paper on Wh or w/filter)"},
        {2, false, "110", "111010", ""},
    };
    for (const Case& c : cases) {
        tools::Whiteness& w = wh();
        if (c.m2) {
            w.WhFilterButton(1).SetValue(true);
            ASSERT_TRUE(w.M2Source());
        }
        measured(0, Flat(0.8));
        measured(1, Flat(0.9));
        measured(2, Flat(0.85));
        const auto spectra = w.WhSpectrum;
        const auto lab = w.Wh_Lab_2D50;
        const int beeps = prompt.beeps();
        w.Wh_ClearInput(c.clear);
        SCOPED_TRACE(testing::Message() << "clear " << c.clear << (c.m2 ? " M2" : ""));
        QString lights, fields;
        for (int i = 0; i < 3; ++i)
            lights += w.Measured(i) ? '1' : '0';
        for (int f = 3; f < 9; ++f)
            fields += w.WhData(f).Text().isEmpty() ? '0' : '1';
        EXPECT_EQ(lights, c.lights);
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(w.WhMsgText(1).Text(), c.brightnessReq);
        EXPECT_EQ(w.WhData(c.clear).Text(), "");
        EXPECT_FALSE(w.WhShowBox(c.clear).Enabled() || w.WhShowBox(c.clear).Value());
        EXPECT_FALSE(w.WhShowColor(c.clear).Visible());
        EXPECT_EQ(w.WhSpectrum, spectra);
        EXPECT_EQ(w.Wh_Lab_2D50, lab);
        EXPECT_EQ(prompt.beeps(), beeps + 1);
        if (c.clear == 1) {
            EXPECT_EQ(w.WhMsgText(0).Text(), "(Req.: Paper on Wh)");
            EXPECT_EQ(w.WhMsgText(0).TextColor(), QColor(0, 0, 0));
            EXPECT_EQ(w.Wh_CIE, (wh::Triple{0, 0, 0}));
            EXPECT_EQ(w.Wh_Brightness[0], 0.0);
            EXPECT_EQ(w.Wh_Opacity, 0.0);
        }
        framework::InstanceTable::DestroyAll();
    }
    // Clearing "Paper w/filter" with "Paper on Wh" away brings the brightness caption back.
    tools::Whiteness& w = wh();
    measured(2, Flat(0.85));
    w.Wh_ClearInput(2);
    EXPECT_EQ(w.WhMsgText(1).Text(), "(Req.: Paper on Wh or w/filter)");
    EXPECT_EQ(w.WhMsgText(3).Text(), "(Req.: Paper on Wh, w/filter)");
}

TEST_F(WhitenessTest, TheFlagsFollowTheKeyCycleOfEachSource) {
    tools::Whiteness& w = wh();
    connected("i1Pro2");
    auto visible = [&] {
        QString v;
        for (int i = 0; i < 3; ++i)
            v += w.WhNextFlag(i).Visible() ? '1' : '0';
        return v;
    };
    // External: Wh, w/filter, Bk, Wh ...; each flag beside the next button.
    w.updateFlags(0, true);
    EXPECT_EQ(visible(), "010");
    measured(1, Flat(0.9));
    EXPECT_EQ(w.lastWh_button, 1);
    EXPECT_EQ(visible(), "001");
    measured(2, Flat(0.9));
    EXPECT_EQ(w.lastWh_button, 2);
    EXPECT_EQ(visible(), "100");
    measured(0, Flat(0.8));
    EXPECT_EQ(w.lastWh_button, 0);
    EXPECT_EQ(visible(), "010");
    EXPECT_EQ(w.nextFlagsStatus, (std::array<bool, 3>{false, true, false}));

    // M2: Wh, Bk; "Paper on Wh" records 2, so key and flag agree.
    w.WhFilterButton(1).SetValue(true);
    measured(1, Flat(0.9));
    EXPECT_EQ(w.lastWh_button, 2);
    EXPECT_EQ(visible(), "100");
    measured(0, Flat(0.8));
    EXPECT_EQ(w.lastWh_button, 0);
    EXPECT_EQ(visible(), "010");

    // A click on a flag: the button before the flag's in the cycle.
    w.WhNextFlag_MouseUp(0, 5, 5);  // M2: "Paper on Wh" next
    EXPECT_EQ(w.lastWh_button, 0);
    w.WhFilterButton(0).SetValue(true);
    w.WhNextFlag_MouseUp(0, 5, 5);  // external: "Paper w/filter" next
    EXPECT_EQ(w.lastWh_button, 1);
    w.WhNextFlag_MouseUp(1, 5, 5);
    EXPECT_EQ(w.lastWh_button, 2);
    w.WhNextFlag_MouseUp(2, 5, 5);
    EXPECT_EQ(w.lastWh_button, 0);
    // A release within one pixel counts, beyond it not.
    w.WhNextFlag_MouseUp(1, -1, 14);
    EXPECT_EQ(w.lastWh_button, 2);
    w.WhNextFlag_MouseUp(2, 15, 5);
    w.WhNextFlag_MouseUp(2, 5, -2);
    EXPECT_EQ(w.lastWh_button, 2);
}

TEST_F(WhitenessTest, ARightClickLocksTheFlagForReadingsButNotForClicks) {
    tools::Whiteness& w = wh();
    connected("i1Pro3(SA)");
    w.updateFlags(0, true);
    w.WhNextFlag(1).SetVisible(true);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&w.WhNextFlag(1), &press);
    ASSERT_TRUE(w.flagsLocked);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.WhNextFlag(i).BorderColor(), kRed);
    measured(1, Flat(0.9));
    measured(1, Flat(0.9));
    EXPECT_EQ(w.lastWh_button, 0) << "every reading goes to the same paper";
    EXPECT_TRUE(w.WhNextFlag(1).Visible());
    w.WhNextFlag_MouseUp(1, 5, 5);
    EXPECT_EQ(w.lastWh_button, 2) << "a click moves a locked flag";
    EXPECT_TRUE(w.flagsLocked);
    QApplication::sendEvent(&w.WhNextFlag(0), &press);
    EXPECT_FALSE(w.flagsLocked);
    EXPECT_EQ(w.WhNextFlag(2).BorderColor(), QColor(0, 0, 0xFF));
    // "Off" hides them all, "On" shows what updateFlags left.
    w.manageNextFlags("Off");
    EXPECT_FALSE(w.WhNextFlag(0).Visible());
    w.manageNextFlags("On");
    EXPECT_TRUE(w.WhNextFlag(0).Visible());
    // The pointer over a flag is the pointing finger.
    w.WhNextFlag_MouseEnter(0);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Hand);
    w.WhNextFlag_MouseExit(0);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Arrow);
}

TEST_F(WhitenessTest, EachInstrumentSetsTitleControlsAndSource) {
    struct Case {
        const char* code;
        const char* uv;
        const char* pref;
        const char* title;
        bool radios;
        int selected;
    } cases[] = {
        {"i1Pro2", "0", "M2", "Whiteness (M0/Ill-A, M2/UV-cut)", true, 1},
        {"i1Pro2", "1", "M2", "Whiteness (M2/UV-cut)", false, 0},  // UV-cut only: External, "M2" kept
        {"i1Pro3(LA)", "", "M2", "Whiteness (M0/Ill-A, M2/UV-cut)", true, 1},
        {"DorAve", "2", "", "Whiteness (M2/UV-cut)", false, 0},
        {"i1ProNoAmb", "0", "", "Whiteness (M0/Ill-A)", false, 0},
        {"i1Pro3(SA)", "", "M2", "Whiteness (M0/Ill-A, M2/UV-cut)", true, 1},
        // The preference alone changes: the source follows it.
        {"i1Pro3(SA)", "", "External", "Whiteness (M0/Ill-A, M2/UV-cut)", true, 0},
        {"i1Display Pro", "", "M2", "Whiteness", false, 0},
    };
    tools::Whiteness& w = wh();
    for (const Case& c : cases) {
        GV::PrefWhUVfilter = c.pref;
        connected(c.code, c.uv);
        SCOPED_TRACE(testing::Message() << c.code << " " << c.uv);
        EXPECT_EQ(w.Title(), c.title);
        EXPECT_EQ(w.WhFilterButton(0).Enabled(), c.radios);
        EXPECT_TRUE(w.WhFilterButton(c.selected).Value());
        EXPECT_EQ(GV::PrefWhUVfilter, c.pref);
        const bool measuring = QString(c.code) != "i1Display Pro";
        EXPECT_EQ(w.Wh_getData(1).Enabled(), measuring);
        EXPECT_EQ(w.Calibrate().Enabled(), measuring);
        EXPECT_EQ(w.Wh_getBacking(2).Enabled(), measuring && c.selected == 0);
    }
    // Once M2 is selected, an update leaves "Get new UV filter" disabled.
    GV::PrefWhUVfilter = "M2";
    connected("i1Pro3(SA)");
    connected("i1Pro3(SA)");
    EXPECT_TRUE(w.M2Source());
    EXPECT_FALSE(w.Wh_getBacking(2).Enabled());
}

// The rule sets a measuring control's own enabling, whether it is disabled
// by itself or only under a disabled parent: once the parent is enabled
// again, the control shows what the rule left it.
TEST_F(WhitenessTest, TheRuleSetsAControlsOwnEnablingUnderADisabledParent) {
    struct Case {
        const char* code;     // the instrument the rule is made for
        bool selfDisabled;    // the control disabled directly before
        bool parentDisabled;  // its parent disabled while the rule applies
    } cases[] = {
        {"i1Pro3(SA)", true, false},    {"i1Pro3(SA)", true, true},    {"i1Pro3(SA)", false, true},
        {"i1Display Pro", false, true}, {"i1Display Pro", true, true}, {"i1Display Pro", false, false},
    };
    tools::Whiteness& w = wh();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " self " << c.selfDisabled << " parent " << c.parentDisabled);
        connected("i1Pro3(SA)");
        framework::PushButton& paper = w.Wh_getData(1);
        QWidget* parent = paper.Widget()->parentWidget();
        ASSERT_NE(parent, nullptr);
        if (c.selfDisabled)
            paper.SetEnabled(false);
        parent->setEnabled(!c.parentDisabled);
        connected(c.code);
        parent->setEnabled(true);
        const bool measuring = QString(c.code) != "i1Display Pro";
        EXPECT_EQ(paper.Enabled(), measuring);
        EXPECT_EQ(w.Calibrate().Enabled(), measuring);
    }
}

TEST_F(WhitenessTest, TheM2SourceHasItsOwnLayoutAndIsRemembered) {
    tools::Whiteness& w = wh();
    connected("i1Pro2", "0");
    w.WhShowBox(5).SetValue(true);
    w.lastWh_button = 1;
    w.WhFilterButton(1).SetValue(true);
    EXPECT_EQ(GV::PrefWhUVfilter, "M2");
    EXPECT_EQ(w.lastWh_button, 2) << "the hidden \"Paper w/filter\" is not next";
    EXPECT_FALSE(w.Wh_getData(2).Visible());
    EXPECT_TRUE(w.PaperWithFilterLabel().Visible());
    for (framework::ControlBase* c : std::initializer_list<framework::ControlBase*>{
             &w.Wh_getBacking(2), &w.Wh_loadFilter(), &w.Wh_saveFilter(), &w.WhBackField(), &w.WhShowBox(5)})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_FALSE(w.WhShowBox(5).Value());
    EXPECT_FALSE(w.WhShowColor(5).Visible());
    EXPECT_EQ(w.WhNextFlag(0).HelpTag(),
              "Click to assign the next i1 key input to 'Paper on Wh', do a right-click to lock/unlock");
    w.WhFilterButton(0).SetValue(true);
    EXPECT_EQ(GV::PrefWhUVfilter, "External");
    EXPECT_TRUE(w.Wh_getData(2).Visible());
    EXPECT_FALSE(w.PaperWithFilterLabel().Visible());
    EXPECT_TRUE(w.WhShowBox(5).Enabled());
    EXPECT_FALSE(w.WhShowBox(5).Value()) << "the filter curve comes back only when checked";
    EXPECT_TRUE(w.WhShowColor(5).Visible());
    // An instrument without the choice changes neither the preference nor the tag.
    connected("i1Pro", "0");
    w.WhFilterButton(1).SetValue(true);
    EXPECT_EQ(GV::PrefWhUVfilter, "External");
}

TEST_F(WhitenessTest, ChangingTheSourceOverAFilteredPaperAsksFirst) {
    tools::Whiteness& w = wh();
    connected("i1Pro3(SA)");
    measured(1, Flat(0.9));
    measured(2, Flat(0.85));
    const auto filtered = w.WhSpectrum[2];
    // Cancel: the previous radio back, the paper and the preference kept.
    prompt.answer(framework::PromptButton::Cancel);
    w.WhFilterButton(1).SetValue(true);
    ASSERT_EQ(prompt.shown.size() >= 1, true);
    const auto& asked = prompt.shown.back();
    EXPECT_EQ(asked.dialog.message, "If you change this setting, the 'Paper w/filter' measurement will be erased!\n"
                                    "Do you want to continue?");
    EXPECT_EQ(asked.dialog.actionCaption, "Continue");
    EXPECT_EQ(asked.dialog.defaultButton, framework::PromptButton::Cancel) << "Return keeps the measurement";
    EXPECT_EQ(asked.dialog.icon, framework::PromptIcon::Caution);
    EXPECT_TRUE(w.WhFilterButton(0).Value());
    EXPECT_FALSE(w.FilterChangeDisabled);
    EXPECT_TRUE(w.Measured(2));
    EXPECT_EQ(w.WhSpectrum[2], filtered);
    EXPECT_TRUE(w.Wh_getData(2).Visible());
    EXPECT_NE(GV::PrefWhUVfilter, "M2");
    // Continue: slot 2 cleared, then the M2 layout.
    w.WhFilterButton(1).SetValue(true);
    EXPECT_TRUE(w.M2Source());
    EXPECT_FALSE(w.Measured(2));
    EXPECT_EQ(w.WhData(6).Text(), "");
    EXPECT_FALSE(w.Wh_getData(2).Visible());
    // No paper with filter: no question.
    const size_t shown = prompt.shown.size();
    w.WhFilterButton(0).SetValue(true);
    EXPECT_EQ(prompt.shown.size(), shown);
}

TEST_F(WhitenessTest, TheFilterNameLosesWhatAFileNameCannotHold) {
    tools::Whiteness& w = wh();
    const int beeps = prompt.beeps();
    w.WhBackField().SetText("My/filter<1>");
    EXPECT_EQ(w.WhBackField().Text(), "Myfilter1");
    EXPECT_EQ(prompt.beeps(), beeps + 3);
    EXPECT_EQ(GV::Wh_filterName, "Myfilter1");
    EXPECT_EQ(w.WhBackField().palette().color(QPalette::Text), kRed);
    w.WhBackField().SetText("   ");
    EXPECT_EQ(w.WhBackField().Text(), "(no name)");
    EXPECT_EQ(w.WhBackField().SelText(), "(no name)");
    EXPECT_EQ(GV::Wh_filterName, "(no name)");
    EXPECT_EQ(w.WhBackField().LimitText(), 23);
    EXPECT_TRUE(w.WhBackField().HelpTag().startsWith("Current UV filter name that will be saved"));
}

TEST_F(WhitenessTest, AltTurnsMeasuredPapersIntoClearWhileThePointerIsIn) {
    tools::Whiteness& w = wh();
    connected("i1Pro3(SA)");
    measured(1, Flat(0.9));
    w.Event_MouseEnter();
    EXPECT_EQ(w.Wh_Timer().RunMode(), Timer::Mode::Multiple);
    keys.keys.alt = true;
    w.Wh_Timer().Fire();
    EXPECT_EQ(w.Wh_getData(1).Caption(), "Clear");
    EXPECT_EQ(w.Wh_getData(0).Caption(), "Paper on Bk") << "nothing measured there";
    // The key on a "Clear" button clears.
    w.pressMeasureButton("Wh_getData", 1);
    EXPECT_FALSE(w.Measured(1));
    w.Wh_Timer().Fire();
    EXPECT_EQ(w.Wh_getData(1).Caption(), "Clear") << "kept while Alt is held";
    keys.keys.alt = false;
    w.Wh_Timer().Fire();
    EXPECT_EQ(w.Wh_getData(1).Caption(), "Paper on Wh");
    // Leaving with Alt held: the next tick restores and stops.
    measured(0, Flat(0.8));
    keys.keys.alt = true;
    w.Wh_Timer().Fire();
    ASSERT_EQ(w.Wh_getData(0).Caption(), "Clear");
    w.Event_MouseExit();
    w.Wh_Timer().Fire();
    EXPECT_EQ(w.Wh_getData(0).Caption(), "Paper on Bk");
    EXPECT_EQ(w.Wh_Timer().RunMode(), Timer::Mode::Off);
    EXPECT_FALSE(w.StopWhTimer);
}

}  // namespace

}  // namespace wh_test
