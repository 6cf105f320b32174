// The Metamerism Index window: its form after opening, the selectors from
// and to the settings string, the computations on the window, closing and
// the instrument port.

#include "tests/tools/metamerism/mi_fixture.h"
#include "tools/metamerism/mi_form.h"
#include "tests/support/key_text.h"

#include <QKeyEvent>

namespace mi_test {
namespace {

using MiWindowTest = MiTest;

// Probes every index from 0 to 25 and keeps those for which FindControl gives a control, so the
// list comes out ascending and can be compared with a literal. A control with an index above 25
// would not show up here.
QList<int> indices(const tools::MI& w, const char* name) {
    QList<int> found;
    for (int i = 0; i <= 25; ++i)
        if (w.FindControl(QLatin1String(name), i))
            found << i;
    return found;
}

// Checks the window right after opening, before any spectrum or user choice. The index lists pin
// down which members each control set has, gaps included.
TEST_F(MiWindowTest, TheFormHasItsSetsAndOpensWithTheRunningTexts) {
    tools::MI& w = mi();
    EXPECT_EQ(w.Title(), "Metamerism Index");
    EXPECT_EQ(w.Width(), 580);
    EXPECT_EQ(w.Height(), 540);
    EXPECT_FALSE(w.Resizable());
    QList<int> genText;
    // The set has gaps at 5 and 15; the other numbers up to 20 must exist.
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20})
        genText << i;
    EXPECT_EQ(indices(w, "MI_GenText"), genText);
    EXPECT_EQ(indices(w, "MI_data"), QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(indices(w, "MI_dataSMI"), QList<int>({0, 1, 2}));
    EXPECT_EQ(indices(w, "MI_CIIText"), QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(indices(w, "MI_PatchText"), QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(indices(w, "MeasCondButton"), QList<int>({0, 1, 2}));
    for (const char* pair : {"MI_status", "nextMI_flag", "MI_loadData", "MI_getData", "MI_getAMBIENT",
                             "AMBIENTstatus", "MI_loadAMBIENT", "MI_saveAMBIENT", "MI_illuminSel", "MI_Observer"})
        EXPECT_EQ(indices(w, pair), QList<int>({0, 1})) << pair;
    // The accessor throws for an index in a gap, while FindControl in indices() merely gives
    // nothing, which is why the probing above uses the latter.
    EXPECT_THROW(w.MI_GenText(5), framework::NilObjectError);

    // What the Open handlers leave.
    EXPECT_TRUE(w.MI_GenText(0).Text().isEmpty());
    EXPECT_TRUE(w.MI_GenText(1).Text().isEmpty());
    EXPECT_EQ(w.MI_GenText(16).Text(), "(Not loaded)");
    EXPECT_EQ(w.MI_GenText(17).Text(), "(Not loaded)");
    EXPECT_EQ(w.MI_GenText(19).Text(), "Test\r\nilluminant");
    for (int j = 0; j <= 3; ++j) {
        EXPECT_TRUE(w.MI_PatchText(j).Text().isEmpty());
        EXPECT_EQ(w.MI_CIIText(j).Text(), "CII:");
        EXPECT_EQ(w.results.PatchColor[static_cast<size_t>(j)], mi::PatchGrey());
    }
    EXPECT_TRUE(w.MeasCondButton(2).Value());
    EXPECT_FALSE(w.MeasCondButton(0).Value());
    for (int a = 0; a <= 1; ++a) {
        EXPECT_FALSE(w.MI_saveAMBIENT(a).Enabled());
        EXPECT_EQ(w.AMBIENTstatus(a).FillColor(), tools::MI::Red());
        EXPECT_EQ(w.MI_status(a).FillColor(), tools::MI::Red());
    }
    // Rows run from 0 to 13. Tests further down rely on this order: 0 is A, 6 is D65, 11 is F11,
    // and the last two, 12 and 13, are Amb-1 and Amb-2.
    EXPECT_EQ(w.MI_illuminSel(0).ListCount(), 14);
    EXPECT_EQ(w.MI_DeltaSel().ListCount(), 7);
    EXPECT_EQ(w.MI_illuminCII().Text(), "D65");
    EXPECT_EQ(w.MI_Canvas().Top(), 189);
    EXPECT_EQ(w.lastMI_side, 1);
    EXPECT_EQ(w.MI_Timer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.DropTimer().Period(), 100);
    // Window coordinates inside the groups.
    EXPECT_EQ(w.MI_getAMBIENT(0).Left(), 198);
    EXPECT_EQ(w.MI_getAMBIENT(0).Top(), 38);
    EXPECT_EQ(w.MeasCondButton(1).Left(), 78);
    EXPECT_TRUE(w.MI_loadData(0).IsCancel());
    EXPECT_FALSE(w.SaveMeas().IsCancel());
    EXPECT_TRUE(w.MI_Canvas().HelpTag().startsWith("Display profile: "));
    EXPECT_TRUE(host.calls.contains("SetToolPosition MI"));

    // Escape in the window presses neither cancel button.
    int pressed = 0;
    w.MI_loadData(0).Action = [&pressed] { ++pressed; };
    w.MI_loadData(1).Action = [&pressed] { ++pressed; };
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, test_support::PlatformText(Qt::Key_Escape));
    // sendEvent delivers the key before it returns, so the count can be read on the next line
    // without running the event loop.
    QApplication::sendEvent(w.Self(), &esc);
    EXPECT_EQ(pressed, 0);
}

// Takes each stored string through a full round: open, compare the selectors, quit, compare the
// string written back.
TEST_F(MiWindowTest, TheSettingsStringChoosesTheSelectorsAndIsWrittenBackAtQuit) {
    // A stored string has one digit for the observer, one for the formula and two each for the
    // reference and test illuminant rows. "021106" reads as observer 0, formula 2 (CIE94 tex.),
    // row 11 (F11) and row 06 (D65). In "x92099" the formula 9 and the rows 20 and 99 are past the
    // lists and fall back to 0, while the x still selects observer 1, so "100000" is written back.
    struct Case {
        const char* stored;
        int observer;
        const char *formula, *ref, *test;
        const char* written;
    } cases[] = {
        {"110003", 1, "CIE94", "A", "D50", "110003"},
        {"", 0, "CIELAB", "A", "A", "000000"},
        {"021106", 0, "CIE94 tex.", "F11", "D65", "021106"},
        {"161312", 1, "CIEDE2000", "Amb-2", "Amb-1", "161312"},
        {"x92099", 1, "CIELAB", "A", "A", "100000"},  // no digit, rows out of range: as built, the first rows
    };
    // The string has to be in place before mi() opens the window, and RealQuit has to be true
    // before Close, which then writes the selectors back. Handling the pending events ends one
    // round before the next asks for the window again.
    for (const Case& c : cases) {
        GV::ST_GUI_MI = QLatin1String(c.stored);
        GV::RealQuit = false;
        tools::MI& w = mi();
        EXPECT_TRUE(w.MI_Observer(c.observer).Value()) << c.stored;
        EXPECT_FALSE(w.MI_Observer(1 - c.observer).Value()) << c.stored;
        EXPECT_EQ(w.MI_DeltaSel().Text(), c.formula) << c.stored;
        EXPECT_EQ(w.MI_illuminSel(0).Text(), c.ref) << c.stored;
        EXPECT_EQ(w.MI_illuminSel(1).Text(), c.test) << c.stored;
        EXPECT_EQ(w.MI_illuminCII().Text(), "D65");
        EXPECT_TRUE(prompt.texts().isEmpty()) << c.stored;  // no data: the ambient check stays quiet
        GV::RealQuit = true;
        w.Close();
        EXPECT_EQ(GV::ST_GUI_MI, c.written);
        QApplication::processEvents();
    }
    // Two-digit rows without padding, and the choices of the user.
    GV::RealQuit = false;
    // Observer 0, formula 6, row 12 and row 7 join to "0", "6", "12" and "07": the single-digit
    // row gets its leading zero, so the string keeps six characters.
    tools::MI& w = mi();
    w.MI_Observer(0).SetValue(true);
    w.MI_DeltaSel().SetListIndex(6);
    w.MI_illuminSel(0).SetListIndex(12);
    w.MI_illuminSel(1).SetListIndex(7);
    GV::RealQuit = true;
    w.Close();
    EXPECT_EQ(GV::ST_GUI_MI, "061207");
}

// Side 0 is the reference and side 1 the sample. The sample is seeded first on purpose, to see the
// corrected column ask for its reference before the second seed fills everything.
TEST_F(MiWindowTest, SeededSpectraFillEveryResultAndACloseKeepsThem) {
    tools::MI& w = mi();
    w.MI_illuminSel(0).SetListIndex(6);  // D65
    w.MI_illuminSel(1).SetListIndex(0);  // A
    seed(1, Tcs(2));
    EXPECT_EQ(w.MI_data(4).Text(), "Reference required!");
    seed(0, Tcs(1));
    // Worked independently (10 degrees; D65 by its ASTM weights, A by its power
    // and the 10 nm functions, each white the perfect diffuser's): TCS01 under
    // D65 and A, TCS02 under D65 and A, then TCS02 under A corrected by
    // TCS01's D65 / TCS02's D65 per X, Y, Z (62.9223/21.8482/12.4492).
    const char* columns[5] = {"61.02 / 17.33 / 10.88", "63.70 / 18.41 / 15.81", "59.91 / 2.68 / 28.47",
                              "61.79 / 6.61 / 30.27", "62.92 / 21.85 / 12.45"};
    // Columns 0 and 1 are the reference under the two illuminants, 2 and 3 the sample under the
    // same two, and 4 the sample under A after the correction.
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(w.MI_data(i).Text(), columns[i]) << i;
    // CIE94 (1:1, geometric-mean chroma) of those L*a*b* (61.0162/17.3317/
    // 10.8813, 63.7002/18.4130/15.8068, 59.9137/2.6792/28.4738, 61.7925/
    // 6.6059/30.2694): 16.2162 under D65, 12.8470 under A, 3.5569 corrected;
    // the difference of the two differences 4.3059.
    EXPECT_EQ(w.MI_dataSMI(0).Text(), "16.22");
    EXPECT_EQ(w.MI_dataSMI(1).Text(), "12.85");
    // The corrected sample is compared with the reference under the test illuminant, column 4
    // against column 1.
    EXPECT_EQ(w.MI_dataSMI(2).Text(), "3.56");
    // This figure is the plain L*a*b* distance between the two difference vectors, without CIE94
    // weights. D65 gives 1.1025/14.6525/-17.5925 and A gives 1.9077/11.8071/-14.4626; they differ
    // by -0.8052/2.8454/-3.1299, whose length is 4.3059. Subtracting the two CIE94 figures would
    // give 3.37 instead.
    EXPECT_EQ(w.MI_dataMI().Text(), "4.31");
    for (int j = 0; j <= 3; ++j)
        EXPECT_TRUE(w.MI_CIIText(j).Text().startsWith("CII: ")) << j;
    // The first patch is the reference under D65, and the CII illuminant is D65 as well, so there
    // is no shift of colour to report.
    EXPECT_EQ(w.MI_CIIText(0).Text(), "CII: .00");
    EXPECT_NE(w.results.PatchColor[0], mi::PatchGrey());

    // The condition, observer and illuminant selectors recompute both sides.
    const QString m2 = w.MI_data(0).Text();
    w.MI_Observer(0).SetValue(true);
    EXPECT_NE(w.MI_data(0).Text(), m2);
    // Column 3 is the sample under the test illuminant, so it has to change with this selector.
    // Going back to row 0 also restores the state that the close below must keep.
    w.MI_illuminSel(1).SetListIndex(11);  // F11
    const QString underF11 = w.MI_data(3).Text();
    w.MI_illuminSel(1).SetListIndex(0);
    EXPECT_NE(w.MI_data(3).Text(), underF11);

    // The window hides and comes back with everything.
    const QString before = w.MI_dataMI().Text();
    // RealQuit is not set here, so Close only hides the window: it is no longer visible but not
    // closed either, and the host hears that the tool was released.
    w.Close();
    EXPECT_FALSE(w.Visible());
    EXPECT_FALSE(w.Closed());
    EXPECT_TRUE(host.calls.contains("ToolReleased MI"));
    tools::MI& again = mi();
    // The same address proves that mi() showed the hidden window again and built no new one, which
    // is why the results are still there.
    EXPECT_EQ(&again, &w);
    EXPECT_EQ(again.MI_dataMI().Text(), before);
    EXPECT_EQ(again.MI_data(2).Text().isEmpty(), false);
}

// The warning needs both a chosen ambient without data and a measured colour. The first choice of
// row 13 is made without a colour and stays silent.
TEST_F(MiWindowTest, AnAmbientChosenButNotLoadedIsNamedWithTheHintOfTheInstrument) {
    tools::MI& w = mi();
    w.MI_illuminSel(1).SetListIndex(13);  // Amb-2 without data: quiet
    EXPECT_TRUE(prompt.texts().isEmpty());
    // Back to row 0, so that choosing row 13 in the loop is a change again.
    w.MI_illuminSel(1).SetListIndex(0);
    seed(0, Tcs(4));
    struct Case {
        const char* code;
        const char* hint;
    } cases[] = {
        {"i1Pro3(LA)NoAmb", "Open a file containing one (1) AMBIENT spectrum in the 'Measured illuminants' section."},
        {"", "If you have an i1Pro, you can measure a light source after selecting the instrument in the toolbar "
             "window, or open a file containing one (1) AMBIENT spectrum in the 'Measured illuminants' section."},
        {"i1Pro2", "You can either measure a light source with your i1Pro or open a file containing one (1) AMBIENT "
                   "spectrum in the 'Measured illuminants' section."},
    };
    for (const Case& c : cases) {
        GV::InstrumentNameInternal = QLatin1String(c.code);
        w.updateFlags(0, false);
        // Cleared after updateFlags, so that the count below covers only what the selection itself
        // brings up.
        prompt.shown.clear();
        w.MI_illuminSel(1).SetListIndex(13);
        // An ASSERT, because the next line reads the first message and needs it to exist.
        ASSERT_EQ(prompt.texts().size(), 1) << c.code;
        EXPECT_EQ(prompt.texts()[0], QStringLiteral("Ambient-2 is selected but not loaded!\n") + c.hint);
        // With the ambient missing, the reference under the test illuminant is shown as zeros and
        // not with its earlier figures.
        EXPECT_EQ(w.MI_data(1).Text(), ".00 / .00 / .00");
        w.MI_illuminSel(1).SetListIndex(0);
    }
    // A green slot is taken without a word.
    w.AMBIENTstatus(0).SetFillColor(tools::MI::Green());
    prompt.shown.clear();
    // Row 12 is Amb-1, the slot whose light was just turned green. No spectrum was loaded, so the
    // check goes by the colour of the light alone.
    w.MI_illuminCII().SetListIndex(12);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// Works through the base class that the instrument key uses, where sides and buttons are addressed
// by name and index.
TEST_F(MiWindowTest, ThePortPressesTheSideTheKeyMeasuresNext) {
    tools::MI& w = mi();
    QList<int> pressed;
    for (int i = 0; i <= 1; ++i) {
        w.MI_getData(i).SetEnabled(true);
        w.MI_getData(i).Action = [&pressed, i] { pressed << i; };
    }
    shell::ToolInstrumentPort& port = w;
    EXPECT_EQ(port.state("lastMI_side"), 1);
    port.setState("lastMI_side", 0);
    EXPECT_EQ(w.lastMI_side, 0);
    // Side 0 is stored at this point, yet button 1 is pressed first: the index passed in picks the
    // button, not lastMI_side.
    port.pressMeasureButton("MI_getData", 1);
    port.pressMeasureButton("MI_getData", 0);
    EXPECT_EQ(pressed, QList<int>({1, 0}));
}

// The preference is set before the window opens, so the note is red from the start. A later change
// of the preference shows once MI_CIIcompute has run.
TEST_F(MiWindowTest, BradfordTurnsTheCiiNoteRed) {
    GV::PrefRGBvsRGB_CAT = QStringLiteral("Bradford");
    tools::MI& w = mi();
    EXPECT_EQ(w.MI_GenText(13).Text(), "Color Inconstancy Index. CIECAT02 recomm., Bradford selected!");
    EXPECT_EQ(w.MI_GenText(13).TextColor(), tools::MI::Red());
    GV::PrefRGBvsRGB_CAT = QStringLiteral("CIECAT02");
    w.MI_CIIcompute(0);
    EXPECT_EQ(w.MI_GenText(13).Text(), "Color Inconstancy Index. Recommended ref. illum.: D65.");
    EXPECT_EQ(w.MI_GenText(13).TextColor(), QColor(0, 0, 0));
}

}  // namespace
}  // namespace mi_test
