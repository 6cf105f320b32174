// The RAL Design window: its form as it opens, the instrument gating and the
// next-measurement flag, closing, the swatches and the monitor profile.

#include "ral_fixture.h"

#include "colour/display_colour.h"
#include "tests/tools/named_monitor.h"


namespace ral_test {

namespace {

using tools::RAL;

class RalWindowTest : public RalTest {};

TEST_F(RalWindowTest, OpensWithItsControlsAsDesigned) {
    RAL& w = ral();
    EXPECT_EQ(&w, &ral()) << "one window";
    EXPECT_EQ(w.Title(), "RAL Design");
    EXPECT_EQ(w.Width(), 580);
    EXPECT_EQ(w.Height(), 350);
    // The saved layout does not name this window here, so opening it asks the host for a position.
    EXPECT_EQ(host.calls, QStringList({"SetToolPosition RAL"}));
    // The grid: the first three fields are the bottom, bold row.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(w.RALdata(i).palette().color(QPalette::Base), QColor(225, 225, 225)) << i;
        EXPECT_TRUE(w.RALdata(i).ReadOnly());
        EXPECT_TRUE(w.RALdata(i).Text().isEmpty());
        // The column is i % 3; from the top the rows are fields 3 to 5, 6 to 8, then 0 to 2. Field
        // 7, for example, is at left 259, top 115.
        EXPECT_EQ(w.RALdata(i).Left(), i % 3 == 0 ? 102 : i % 3 == 1 ? 259 : 416) << i;
        EXPECT_EQ(w.RALdata(i).Top(), i < 3 ? 145 : i < 6 ? 85 : 115) << i;
    }
    EXPECT_TRUE(w.RALdata(1).font().bold());
    EXPECT_FALSE(w.RALdata(4).font().bold());
    EXPECT_EQ(w.RALtext(4).Text(), "RAL DESIGN");
    EXPECT_EQ(w.RALtext(0).Text(), "RAL (HLC) :");
    EXPECT_EQ(w.RALtext(7).Text(), "M2/UV-cut");
    EXPECT_EQ(w.RALstatus().FillColor(), RAL::Red());
    EXPECT_EQ(w.next_flag().HelpTag(), "The next i1 key press will take a measurement for this tool!");
    EXPECT_EQ(w.RAL_loadData().HelpTag(),
              "Click for the Open dialog or drag and drop one or more files on the button");
    EXPECT_EQ(w.RAL_loadData().Top(), 271) << "window coordinates inside the group box";
    EXPECT_EQ(w.FileGroup().Caption(), "File/batch conversion");
    // Line2 runs from its larger x to its smaller one; Line3 is vertical.
    EXPECT_EQ(QList<int>({w.Line2().X1(), w.Line2().Y1(), w.Line2().X2(), w.Line2().Y2()}),
              QList<int>({473, 179, 456, 196}));
    EXPECT_EQ(w.Line3().X1(), w.Line3().X2());
    EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.DropTimer().Period(), 100);
    EXPECT_TRUE(w.PatchCanvas().HelpTag().startsWith("Display profile: "));
    EXPECT_TRUE(w.PatchCanvas().HelpTag().endsWith("\nRendering Intent: Relative Colorimetric\nBPC: OFF"));
    EXPECT_TRUE(w.RAL_MeasCond.isEmpty());
    // No instrument: measuring is off and the flag hidden.
    EXPECT_FALSE(w.RALget().Enabled());
    EXPECT_FALSE(w.Calibrate().Enabled());
    EXPECT_FALSE(w.next_flag().Visible());
}

// The keyboard reads the window: from Calibrate the command row, then round
// to the result rows from the top (L*a*b*, L*C*h, HLC), Get RAL and the
// file conversion.
TEST_F(RalWindowTest, KeyboardFocusReadsTheWindowFromTheTopRowToTheCommandRow) {
    RAL& w = ral();
    std::vector<QWidget*> want{&w.Calibrate(), &w.Export(), &w.Help(), &w.OK()};
    // The order follows the places on screen, not the indices: the row of fields 0 to 2 is the
    // lowest, so it comes last.
    for (int i : {3, 4, 5, 6, 7, 8, 0, 1, 2})
        want.push_back(&w.RALdata(i));
    want.push_back(&w.RALget());
    want.push_back(&w.RAL_loadData());
    std::vector<QWidget*> chain;
    QWidget* x = &w.Calibrate();
    // Qt's focus chain is a ring that also holds widgets not wanted here, so those are skipped,
    // and a control met twice is taken once. The limit of 200 steps ends the walk if a wanted
    // control is missing; chain is then shorter than want and the comparison fails.
    for (int guard = 0; guard < 200 && chain.size() < want.size(); ++guard, x = x->nextInFocusChain())
        if (std::find(want.begin(), want.end(), x) != want.end() &&
            std::find(chain.begin(), chain.end(), x) == chain.end())
            chain.push_back(x);
    EXPECT_EQ(chain, want);
    EXPECT_EQ(w.PatchCanvas().focusPolicy(), Qt::NoFocus);
}

TEST_F(RalWindowTest, AWindowOfTheSavedLayoutKeepsItsPlace) {
    // Has to be set before ral() is called, as the position is asked for while the window opens.
    GV::PrefOpenedWindows = ",Window1,RAL";
    ral();
    EXPECT_TRUE(host.calls.filter("SetToolPosition").isEmpty());
}

TEST_F(RalWindowTest, InstrumentGatingAndTheFlag) {
    RAL& w = ral();
    // Gating does not go by the start of the code: "DorAve" measures, "DorAveDisplay" does not. An
    // empty code counts as no instrument, and an unfamiliar name is taken as one that measures.
    struct Case {
        const char* code;
        bool measures;
    } cases[] = {{"DorAveDisplay", false}, {"DorAveDisplay2", false}, {"i1Display Pro", false},
                 {"Spyder5", false},       {"SpyderX", false},        {"", false},
                 {"DorAve", true},         {"i1Pro3(LA)NoAmb", true}, {"i1Pro2", true},
                 {"Something new", true}};
    for (const Case& c : cases) {
        // Shows the flag first, still under the previous case's code, so a flag hidden after
        // updateFlags() was hidden by that call, and one still visible was left alone.
        w.manageNextFlags("On");
        GV::InstrumentNameInternal = c.code;
        w.updateFlags();
        EXPECT_EQ(w.RALget().Enabled(), c.measures) << c.code;
        EXPECT_EQ(w.Calibrate().Enabled(), c.measures) << c.code;
        EXPECT_EQ(w.next_flag().Visible(), c.measures) << c.code << ": a spectrophotometer leaves the flag as it was";
    }
    // After a colorimeter the flag stays hidden until the poll shows it.
    GV::InstrumentNameInternal = "Spyder5";
    w.updateFlags();
    GV::InstrumentNameInternal = "i1Pro";
    w.updateFlags();
    EXPECT_FALSE(w.next_flag().Visible());
    w.manageNextFlags("");
    EXPECT_FALSE(w.next_flag().Visible());
    w.manageNextFlags("On");
    EXPECT_TRUE(w.next_flag().Visible());
    w.manageNextFlags("Off");
    EXPECT_FALSE(w.next_flag().Visible());
    // The pointer over the flag.
    w.next_flag_MouseEnter();
    EXPECT_EQ(cursor.shape, platform::CursorShape::Hand);
    w.next_flag_MouseExit();
    EXPECT_EQ(cursor.shape, platform::CursorShape::Arrow);
}

TEST_F(RalWindowTest, CloseHidesAndKeepsTheResults) {
    RAL& w = ral();
    w.RALdata(3).SetText("50.00  /  20.00  /  -20.00");
    // OK hides the window rather than closing it: Closed() stays false and the fields keep their
    // text for the next Show().
    w.OK().Push();
    EXPECT_FALSE(w.Visible());
    EXPECT_FALSE(w.Closed());
    EXPECT_TRUE(host.calls.contains("ToolReleased RAL"));
    w.Show();
    EXPECT_EQ(w.RALdata(3).Text(), "50.00  /  20.00  /  -20.00");
    // "Save to file..." with the light still red: the refusal only.
    w.Export().Push();
    EXPECT_EQ(texts(), QStringList({"There is no data to export!"}));
    // The refusal comes before a file dialog is asked for.
    EXPECT_TRUE(dialogs.requests.empty());
    // "Help" without the manual: its message.
    w.Help().Push();
    EXPECT_TRUE(texts().back().startsWith("The Tessara Help file cannot be found!"));
}

TEST_F(RalWindowTest, CanvasShowsTheMeasuredConditions) {
    RAL& w = ral();
    // Before a measurement: three grey swatches, ticks over the outer
    // quarters at 100 and 200, a black frame, no marks.
    QImage p = w.CanvasPicture();
    // 301 pixels hold three swatches of about 100 with the frame at x = 0 and x = 300; x = 50, 150
    // and 250 are the middles of the swatches for M0, M1 and M2.
    EXPECT_EQ(p.size(), QSize(301, 100));
    for (int x : {50, 150, 250})
        EXPECT_EQ(p.pixelColor(x, 50), RAL::Grey()) << x;
    for (int x : {100, 200}) {
        EXPECT_EQ(p.pixelColor(x, 10), QColor(0, 0, 0));
        EXPECT_EQ(p.pixelColor(x, 90), QColor(0, 0, 0));
        EXPECT_EQ(p.pixelColor(x, 50), RAL::Grey());
    }
    EXPECT_EQ(p.pixelColor(0, 50), QColor(0, 0, 0));
    EXPECT_EQ(p.pixelColor(300, 50), QColor(0, 0, 0));

    // "M2" colours the right swatch only; "M0M1M2M3" all three.
    w.RALspectrum[2] = Peak(600);
    w.RAL_MeasCond = "M2";
    // RAL_COMPcolor(m) turns spectrum m into RAL_patchColor[m], so the spectrum is set first;
    // CanvasPicture() is then expected to show that colour for the conditions RAL_MeasCond names.
    w.RAL_COMPcolor(2);
    p = w.CanvasPicture();
    EXPECT_EQ(p.pixelColor(250, 50), w.RAL_patchColor[2]);
    EXPECT_NE(w.RAL_patchColor[2], RAL::Grey());
    EXPECT_EQ(p.pixelColor(50, 50), RAL::Grey());
    EXPECT_EQ(p.pixelColor(150, 50), RAL::Grey());
    w.RALspectrum[0] = Peak(450);
    w.RALspectrum[1] = Flat(0.5);
    w.RAL_MeasCond = "M0M1M2M3";
    w.RAL_COMPcolor(0);
    w.RAL_COMPcolor(1);
    p = w.CanvasPicture();
    EXPECT_EQ(p.pixelColor(50, 50), w.RAL_patchColor[0]);
    EXPECT_EQ(p.pixelColor(150, 50), w.RAL_patchColor[1]);
    // A neutral grey inside the gamut: no mark, its colour as the mark's.
    const QColor grey = w.RAL_patchColor[1];
    // A flat spectrum reflects the light evenly, so the swatch should be neutral; two units a
    // channel leave room for rounding in the conversion.
    EXPECT_NEAR(grey.red(), grey.green(), 2);
    EXPECT_NEAR(grey.green(), grey.blue(), 2);
    EXPECT_TRUE(w.RAL_clip[1].isEmpty());
    EXPECT_EQ(w.RAL_clipColor[1], grey);
}

TEST_F(RalWindowTest, OutOfGamutMarkIsWhiteOnDarkAndBlackOnLight) {
    RAL& w = ral();
    // A narrow cyan-green band lies outside an sRGB monitor's gamut.
    std::array<double, 36> band{};
    // Band i lies at 380 + 10 * i nm, so 10 to 15 cover 480 to 530 nm.
    for (int i = 10; i <= 15; ++i)
        band[static_cast<size_t>(i)] = 1.0;
    for (double scale : {0.2, 1.0}) {
        for (size_t i = 0; i < 36; ++i)
            w.RALspectrum[0][i] = band[i] * scale;
        w.RAL_COMPcolor(0);
        // GV::XYZvector is shared state that RAL_COMPcolor(0) has just filled, so it is read
        // before another colour is computed.
        const double y = GV::XYZvector(1);
        EXPECT_EQ(w.RAL_clip[0], " ! ") << scale;
        // The expected mark follows the sample's own Y, and 18.4 itself counts as light: below it
        // the mark is white, from it on black.
        EXPECT_EQ(w.RAL_clipColor[0], y < 18.4 ? QColor(255, 255, 255) : QColor(0, 0, 0)) << y;
    }
    // Reads the Y of the last round, scale 1.0, which proves that the black case was reached.
    EXPECT_GE(GV::XYZvector(1), 18.4) << "the light sample's mark is black";
}

using tool_test::NamedMonitor;

TEST_F(RalWindowTest, AnotherMonitorProfileRebuildsTheMeasuredSwatches) {
    NamedMonitor monitor;
    // Installed before ral() opens the window, because the profile name and the canvas tag are
    // checked straight after opening, with no call to DisplayProfileChanged().
    colour::SetMonitorProfileLookup(&monitor);
    RAL& w = ral();
    EXPECT_EQ(w.display.ICCprofile_Name, "Studio Monitor");
    EXPECT_EQ(w.PatchCanvas().HelpTag(),
              "Display profile: Studio Monitor\nRendering Intent: Relative Colorimetric\nBPC: OFF");
    w.RALspectrum[0] = Flat(0.5);
    w.RAL_MeasCond = "M0";
    w.RAL_patchColor[0] = QColor(1, 2, 3);  // stale: shows whether it is recomputed
    // RAL_MeasCond names M0 alone, so slot 0 should be recomputed and slot 2 left; the same marker
    // colour in both tells the two outcomes apart.
    w.RAL_patchColor[2] = QColor(1, 2, 3);
    EXPECT_FALSE(w.DisplayProfileChanged()) << "same name, nothing rebuilt";
    EXPECT_EQ(w.RAL_patchColor[0], QColor(1, 2, 3));
    monitor.name = "Office";
    EXPECT_TRUE(w.DisplayProfileChanged());
    EXPECT_TRUE(w.PatchCanvas().HelpTag().startsWith("Display profile: Office\n"));
    EXPECT_NE(w.RAL_patchColor[0], QColor(1, 2, 3)) << "the measured condition is recomputed";
    EXPECT_EQ(w.RAL_patchColor[2], QColor(1, 2, 3)) << "a condition not measured is not";
    // monitor is local to this test, so the lookup is cleared before it goes out of scope;
    // otherwise a dangling pointer would stay installed.
    colour::SetMonitorProfileLookup(nullptr);
}

TEST_F(RalWindowTest, ThePreferencesRecomputeTheConditionsOfTheLastReading) {
    RAL& w = ral();
    const QColor stale(1, 2, 3);
    struct Case {
        const char* conditions;
        // Entry m says whether condition m should lose the stale colour. "M0M1M2M3" expects the
        // same as "M0M1M2", as M3 has no slot.
        std::array<bool, 3> recomputed;
    };
    for (const Case& c : {Case{"M0M1M2", {true, true, true}}, Case{"M0M1M2M3", {true, true, true}},
                          Case{"M0", {true, false, false}}, Case{"M2", {false, false, true}},
                          Case{"", {false, false, false}}}) {
        for (size_t m = 0; m < 3; ++m) {
            // Spectrum and stale colour are set anew in each round, so a slot recomputed for an
            // earlier case cannot pass for one of this case.
            w.RALspectrum[m] = Flat(0.5);
            w.RAL_patchColor[m] = stale;
        }
        w.RAL_MeasCond = QString::fromLatin1(c.conditions);
        w.OptionsRecompute();
        // OptionsRecompute() is given no condition and goes by RAL_MeasCond. A flat 0.5 spectrum
        // yields a mid grey, far from the near-black (1, 2, 3), so a colour that differs from
        // stale was recomputed.
        for (size_t m = 0; m < 3; ++m)
            EXPECT_EQ(w.RAL_patchColor[m] != stale, c.recomputed[m]) << c.conditions << " condition " << m;
    }
}

}  // namespace

}  // namespace ral_test
