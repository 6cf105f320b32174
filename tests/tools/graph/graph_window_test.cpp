// The Graph window as a whole: its form and opening state, the settings
// string, closing, the selectors for each instrument, the next-side flags,
// the sample names, the Alt-key timer and the patch canvas.

#include "graph_fixture.h"

#include "framework/menu_item.h"

#include <QApplication>
#include <QMouseEvent>

namespace graph_test {

namespace {

// Exercises the Graph window through its controls and a few direct calls, and reads the outcome
// from the controls, the GlobalVariables and the fixture's fakes. The window is a single shared
// instance that graph() creates or returns, so globals it reads at opening must be set before that
// call. A change of instrument later needs updateFlags, and BuildModeSelMenu where the modes
// matter. The side given to updateFlags is the one last read, so 1 makes S1 the next side and 0
// makes S2 the next.
void sendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button) {
    // Qt counts only the buttons still held in the second button argument, so a release reports
    // none there while naming the released button in the first.
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    // sendEvent delivers at once, so the event may live on the stack and the handler has run when
    // the call returns.
    QApplication::sendEvent(w, &e);
}

// Both events go to the flag itself, even with a release point outside it, as Qt does for a widget
// that took the press. The points are relative to the flag, so a negative x lies to its left.
void click(framework::Oval& flag, QPoint press, QPoint release) {
    sendMouse(&flag, QEvent::MouseButtonPress, press, Qt::LeftButton);
    sendMouse(&flag, QEvent::MouseButtonRelease, release, Qt::LeftButton);
}

class GraphWindowTest : public GraphTest {};

TEST_F(GraphWindowTest, OpensWithTheFormAndItsOpeningState) {
    tools::Graph& w = graph();
    EXPECT_EQ(w.Title(), "Graph");
    EXPECT_EQ(w.Width(), 580);
    EXPECT_EQ(w.Height(), 540);
    EXPECT_FALSE(w.Resizable());
    // The sets and their gaps.
    const struct {
        const char* name;
        std::vector<int> indices;
    } sets[] = {{"GraphGenText", {0, 1, 2, 3}},  {"MeasCondButton", {0, 1, 2, 3}}, {"GraphObserver", {0, 1}},
                {"GraphGetData", {0, 1}},         {"GraphData", {0, 1, 2, 3, 4, 5}}, {"GraphText", {0, 1, 4, 5, 6, 7, 9, 10}},
                {"GraphStatus", {0, 1}},          {"GraphScale", {0, 1, 2, 3, 4, 5}}, {"GraphPatch", {2, 3, 4}},
                {"S_YmagArrow", {0, 1, 2}},       {"graphMath", {0, 1, 2, 3, 4, 5, 6, 7}}, {"nextGraph_flag", {0, 1}},
                {"GraphInputText", {0, 1}},       {"GraphSampleName", {0, 1}}};
    for (const auto& s : sets)
        EXPECT_EQ(w.SetIndices(s.name), s.indices) << s.name;
    // An index in a gap of a set gives a null pointer, not a neighbouring control. Code that loops
    // over GraphText must skip 2, 3 and 8, and over GraphPatch start at 2.
    EXPECT_EQ(w.FindControl("GraphText", 8), nullptr);
    EXPECT_EQ(w.FindControl("GraphPatch", 1), nullptr);

    // First start ("203001"): D50, 2 degrees, L*C*h (ab), CIE94, Auto.
    EXPECT_EQ(w.Graph_illSel().Text(), "D50");
    EXPECT_TRUE(w.GraphObserver(0).Value());
    EXPECT_FALSE(w.GraphObserver(1).Value());
    EXPECT_EQ(w.GraphList().Text(), "L*C*h (ab)");
    EXPECT_EQ(w.GraphDeltaSel().Text(), "CIE94");
    EXPECT_EQ(w.Graph_vsSel().Text(), "Auto");
    EXPECT_EQ(w.Graph_modeSel().Text(), "Reflectance");
    EXPECT_EQ(w.Graph_illSel().ListCount(), 13);

    EXPECT_EQ(w.GraphText(0).Text(), "Sample #1 (S1)");
    EXPECT_EQ(w.GraphText(1).Text(), "Sample #2 (S2)");
    for (int i : {4, 5, 6, 7, 9, 10})
        EXPECT_EQ(w.GraphText(i).Text(), "") << i;
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(w.GraphData(i).palette().color(QPalette::Base), QColor(225, 225, 225)) << i;
    EXPECT_TRUE(w.GraphData(5).Bold());
    EXPECT_FALSE(w.GraphData(4).Bold());
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(w.GraphPatch(i).FillColor(), QColor(225, 225, 225));
        EXPECT_EQ(w.GraphPatch(i).Height(), 17);
    }
    EXPECT_TRUE(w.graphMath(0).Value());
    for (int i = 1; i <= 7; ++i)
        EXPECT_FALSE(w.graphMath(i).Enabled()) << i;
    // Group g owns radios 2g ("Abs.") and 2g + 1 ("Nor."): g = 2 checks radios 4 and 5 against
    // magnification and range 2.
    for (int g = 0; g < 3; ++g) {
        EXPECT_TRUE(w.GraphScale(2 * g).Value());
        EXPECT_FALSE(w.GraphScale(2 * g + 1).Value());
        EXPECT_EQ(w.S_Ymag[static_cast<size_t>(g)], 1);
        EXPECT_EQ(w.S_Yrange[static_cast<size_t>(g)], 1);
    }
    EXPECT_FALSE(w.GraphMathAdapt().Visible());
    EXPECT_EQ(w.Graph_Timer().RunMode(), Timer::Mode::Off);
    EXPECT_TRUE(w.PatchCanvas().DoubleBuffer());
    EXPECT_EQ(w.GraphSampleName(0).LimitText(), 23);
    EXPECT_EQ(w.GraphSampleName(1).Text(), "sample2");
    EXPECT_TRUE(w.Graph_gridSpHor && w.Graph_gridSpVer && w.Graph_gridMathHor && w.Graph_gridMathVer);
    EXPECT_FALSE(w.Graph_gridSpHorSecond || w.Graph_gridSpY1 || w.flagsLocked);
    // Only the start and the end are compared, since the profile name between them depends on the
    // display.
    EXPECT_TRUE(w.PatchCanvas().HelpTag().startsWith("Display profile: "));
    EXPECT_TRUE(w.PatchCanvas().HelpTag().endsWith("Rendering Intent: Relative Colorimetric\r\nBPC: OFF"));
    // No instrument: nothing measures, no flag, the conditions show off and disabled.
    EXPECT_FALSE(w.Calibrate().Enabled());
    EXPECT_FALSE(w.GraphGetData(0).Enabled());
    EXPECT_EQ(flags(), "..");
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(w.MeasCondButton(i).Visible());
        EXPECT_FALSE(w.MeasCondButton(i).Enabled());
        EXPECT_FALSE(w.MeasCondButton(i).Value());
    }
    // Side 1 counts as the last one read, so the first reading goes into side 0.
    EXPECT_EQ(w.lastGraph_side, 1);
    EXPECT_EQ(&framework::Instance<tools::Graph>(), &w);
    EXPECT_TRUE(host.calls.contains("SetToolPosition Graph"));
}

TEST_F(GraphWindowTest, SettingsStringIsReadAtOpeningAndStoredAtQuitting) {
    // Stored while quitting, from the selectors.
    const struct {
        // The string holds mode (one digit), illuminant (two, padded with a zero), observer, list
        // and delta (one each). So 2, 12, 1, 4, 5 gives "212145", and illuminant 6 in the second
        // row is written "06".
        int mode, ill, obs, list, delta;
        const char* stored;
    } quits[] = {{2, 12, 1, 4, 5, "212145"}, {0, 6, 0, 1, 0, "006010"}};
    for (const auto& q : quits) {
        // Named before the window is made, because the modes offered depend on the instrument, and
        // a row index is only good for a list that has that row.
        GV::InstrumentNameInternal = "i1Pro2";
        tools::Graph& w = graph();
        w.Graph_modeSel().SetListIndex(q.mode);
        w.Graph_illSel().SetListIndex(q.ill);
        w.GraphObserver(q.obs).SetValue(true);
        w.GraphList().SetListIndex(q.list);
        w.GraphDeltaSel().SetListIndex(q.delta);
        // With RealQuit set, Close is part of quitting; otherwise it would only hide the window.
        // The flag is cleared again after the window is destroyed, so that the next round opens
        // normally.
        GV::RealQuit = true;
        w.Close();
        EXPECT_EQ(GV::ST_GUI_Graph, q.stored);
        framework::InstanceTable::DestroyAll();
        GV::RealQuit = false;
    }
    // Read back; an empty string reads each field as 0; a field that names no
    // row opens the first-start row.
    const struct {
        // In "299798" illuminant 99, observer 7, list 9 and delta 8 name no row, so each falls
        // back by itself to its first-start choice. In "212145" illuminant 12 is the last of the
        // 13 rows, F11.
        const char* settings;
        const char* ill;
        bool tenDegrees;
        const char* list;
        const char* delta;
    } opens[] = {{"212145", "F11", true, "xyY", "CIEDE2000"},
                 {"", "A", false, "L*C*h (ab)", "CIELAB"},
                 {"299798", "D50", false, "L*C*h (ab)", "CIE94"}};
    for (const auto& o : opens) {
        SCOPED_TRACE(o.settings);
        // Must stand before graph(), which reads the string while opening the window.
        GV::ST_GUI_Graph = o.settings;
        tools::Graph& w = graph();
        EXPECT_EQ(w.Graph_illSel().Text(), o.ill);
        EXPECT_EQ(w.GraphObserver(1).Value(), o.tenDegrees);
        EXPECT_EQ(w.GraphList().Text(), o.list);
        EXPECT_EQ(w.GraphDeltaSel().Text(), o.delta);
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        GV::RealQuit = false;
    }
}

TEST_F(GraphWindowTest, CloseWhileRunningOnOnlyHides) {
    tools::Graph& w = graph();
    take(0, 2, Flat(0.5));
    w.OK().Push();
    EXPECT_FALSE(w.Visible());
    EXPECT_FALSE(w.Closed());
    EXPECT_TRUE(host.calls.contains("ToolReleased Graph"));
    EXPECT_EQ(GV::ST_GUI_Graph, "203001");
    // The hidden window is handed out again, not a new one, which is why the reading in S1 is
    // still there.
    EXPECT_EQ(&graph(), &w);
    EXPECT_TRUE(w.GraphText(0).Text().startsWith("S1: "));
}

TEST_F(GraphWindowTest, ModesAndConditionsFollowTheInstrument) {
    tools::Graph& w = graph();
    // Stands for plugging in an instrument: the globals first, then the mode list and the flags
    // that read them. Passing lastGraph_side back in keeps the next side as it was.
    auto connect = [&](const char* code, const char* uv) {
        GV::InstrumentNameInternal = code;
        GV::Instrument_UVfilter = uv;
        w.BuildModeSelMenu();
        w.updateFlags(w.lastGraph_side, false);
    };
    // One character for each of M0 to M3: "X" on and enabled, "x" on but disabled, "o" off and
    // enabled, "." off and disabled. "oXo." means M1 is chosen, M0 and M2 can be chosen, and M3 is
    // not offered.
    auto conditions = [&] {
        QString s;
        for (int i = 0; i < 4; ++i)
            s += w.MeasCondButton(i).Value() ? (w.MeasCondButton(i).Enabled() ? "X" : "x")
                                             : (w.MeasCondButton(i).Enabled() ? "o" : ".");
        return s;
    };
    GV::PrefMeasCondGraph = "M3";
    connect("i1Pro3(LA)", "0");
    EXPECT_EQ(conditions(), "oooX");
    w.MeasCondButton(1).SetValue(true);
    EXPECT_EQ(GV::PrefMeasCondGraph, "M1");

    GV::PrefMeasCondGraph = "M3";
    connect("i1Pro3(SA)", "0");
    // This instrument does not offer the remembered M3, so M0 is switched on instead and replaces
    // it in the preference.
    EXPECT_EQ(conditions(), "Xoo.");
    EXPECT_EQ(GV::PrefMeasCondGraph, "M0") << "the condition switched on is remembered";

    connect("i1Pro2", "1");
    // With this filter setting M2 is the only condition: it shows as on, but the user cannot
    // change it.
    EXPECT_EQ(conditions(), "..x.");
    GV::PrefMeasCondGraph = "M1";
    connect("i1Pro2", "0");
    EXPECT_EQ(conditions(), "oXo.");
    connect("DorAve", "2");
    EXPECT_EQ(conditions(), "..x.");
    EXPECT_EQ(GV::PrefMeasCondGraph, "M1") << "nothing stored for this instrument";
    connect("i1Display Pro", "0");
    // An enabled condition button does not mean that the instrument can be calibrated here; the
    // two are set apart from each other.
    EXPECT_TRUE(w.MeasCondButton(3).Enabled());
    EXPECT_FALSE(w.Calibrate().Enabled());

    // The remembered mode survives a refresh; one not offered falls back.
    connect("i1Pro2", "0");
    w.Graph_modeSel().SetListIndex(1);
    EXPECT_EQ(GV::PrefMeasModeGraph, "Ambient");
    EXPECT_FALSE(w.MeasCondButton(0).Visible());
    // The sample group is 150 wide while the condition buttons are hidden and 368 when they show,
    // so width and visibility have to change together.
    EXPECT_EQ(w.GraphSampleGroup().Width(), 150);
    connect("i1Pro2", "0");
    EXPECT_EQ(w.Graph_modeSel().Text(), "Ambient");
    connect("i1Pro2NoAmb", "0");
    EXPECT_EQ(w.Graph_modeSel().ListCount(), 2);
    EXPECT_EQ(w.Graph_modeSel().Text(), "Reflectance");
    // The fallback overwrites the remembered mode, so connecting the i1Pro2 once more would not
    // bring "Ambient" back.
    EXPECT_EQ(GV::PrefMeasModeGraph, "Reflectance");
    EXPECT_TRUE(w.MeasCondButton(0).Visible());
    EXPECT_EQ(w.GraphSampleGroup().Width(), 368);

    // Flash: the buttons hide, the prompt stands under the next side.
    connect("i1Pro2", "0");
    w.Graph_modeSel().SetListIndex(3);
    // Choosing a mode leaves the next side alone; only the prompt in place of the button is new.
    EXPECT_EQ(flags(), "1.");
    EXPECT_FALSE(w.GraphGetData(0).Visible());
    EXPECT_TRUE(w.GraphInputText(0).Visible());
    EXPECT_FALSE(w.GraphInputText(1).Visible());
    w.updateFlags(0, false);  // a reading into S1
    EXPECT_FALSE(w.GraphInputText(0).Visible());
    EXPECT_TRUE(w.GraphInputText(1).Visible());
    w.Graph_modeSel().SetListIndex(1);
    EXPECT_TRUE(w.GraphGetData(0).Visible());
    EXPECT_FALSE(w.GraphInputText(0).Visible());
    EXPECT_FALSE(w.GraphInputText(1).Visible());
}

TEST_F(GraphWindowTest, NextSideFlagsSwitchLockAndHide) {
    tools::Graph& w = graph();
    GV::InstrumentNameInternal = "i1Pro2";
    w.updateFlags(1, true);
    // The two characters of flags() stand for S1 and S2, with a dot for a hidden flag. Clicking
    // the flag that shows passes the turn to the other side.
    EXPECT_EQ(flags(), "1.");
    framework::Oval& s1 = w.nextGraph_flag(0);
    // A release one pixel outside still counts; two pixels outside does not.
    click(s1, {5, 5}, {-2, 5});
    EXPECT_EQ(flags(), "1.");
    click(s1, {5, 5}, {-1, 5});
    EXPECT_EQ(flags(), ".2");
    EXPECT_EQ(w.lastGraph_side, 0);
    framework::Oval& s2 = w.nextGraph_flag(1);
    // On the right the limit lies between Width() + 1, which still counts, and Width() + 2, which
    // does not.
    click(s2, {5, 5}, {s2.Width() + 2, 5});
    EXPECT_EQ(flags(), ".2");
    click(s2, {5, 5}, {s2.Width() + 1, 5});
    EXPECT_EQ(flags(), "1.");

    // A right-click locks: red borders, the side stays.
    sendMouse(&s1, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    EXPECT_TRUE(w.flagsLocked);
    EXPECT_EQ(s1.BorderColor(), QColor(255, 0, 0));
    EXPECT_EQ(s2.BorderColor(), QColor(255, 0, 0));
    EXPECT_EQ(flags(), "1.");
    // Unlocked, this call would give ".2". The lock holds the side against readings, but not
    // against the user's own click below.
    w.updateFlags(0, false);  // a reading while locked
    EXPECT_EQ(flags(), "1.");
    click(s1, {5, 5}, {5, 5});  // a click switches also while locked
    EXPECT_EQ(flags(), ".2");
    EXPECT_TRUE(w.flagsLocked);

    // Off hides both; On shows what was shown; a colorimeter hides them.
    w.manageNextFlags("Off");
    EXPECT_EQ(flags(), "..");
    w.manageNextFlags("On");
    // A second "On" must change nothing: neither bring up the other flag nor switch the side.
    w.manageNextFlags("On");
    EXPECT_EQ(flags(), ".2");
    GV::InstrumentNameInternal = "i1Display Pro";
    w.updateFlags(1, true);
    EXPECT_EQ(flags(), "..");
    EXPECT_FALSE(w.GraphGetData(1).Enabled());
    // The 1 passed to updateFlags is not taken over; the side is still the 0 left by the last
    // click.
    EXPECT_EQ(w.lastGraph_side, 0);

    w.nextGraph_flag_MouseEnter(0);
    EXPECT_EQ(cursor.Current(), platform::CursorShape::Hand);
    w.nextGraph_flag_MouseExit(0);
    EXPECT_EQ(cursor.Current(), platform::CursorShape::Standard);
}

TEST_F(GraphWindowTest, SampleNamesAreCleaned) {
    tools::Graph& w = graph();
    framework::TextField& name = w.GraphSampleName(0);
    name.SetText("abc");
    // Drops what setting "abc" may have logged, so the beeps counted below come from the cleaning
    // alone.
    prompt.shown.clear();
    name.SetText("abc,");
    EXPECT_EQ(name.Text(), "abc");
    EXPECT_EQ(name.cursorPosition(), 3);
    EXPECT_EQ(prompt.beeps(), 1);
    name.SetText("x,y;z");
    EXPECT_EQ(name.Text(), "xyz");
    // One beep for each character removed: 1 for the comma before, plus 2 for the comma and the
    // semicolon here.
    EXPECT_EQ(prompt.beeps(), 3);
    w.GraphSampleName(1).SetText("");
    EXPECT_EQ(w.GraphSampleName(1).Text(), "sample2");
    // The default name comes back selected, so typing replaces it.
    EXPECT_EQ(w.GraphSampleName(1).SelText(), "sample2");
}

TEST_F(GraphWindowTest, AltTimerTurnsFilledSidesToClear) {
    tools::Graph& w = graph();
    w.Event_MouseEnter();
    EXPECT_EQ(w.Graph_Timer().RunMode(), Timer::Mode::Multiple);
    keyboard.keys.alt = true;
    // Fire runs one tick by hand. The Alt key is polled on the tick, so a change of keys.alt shows
    // only after the next Fire.
    w.Graph_Timer().Fire();
    EXPECT_EQ(w.GraphGetData(0).Caption(), "Get Sample") << "empty sides keep their caption";
    take(1, 2, Flat(0.5));
    w.Graph_Timer().Fire();
    EXPECT_EQ(w.GraphGetData(0).Caption(), "Get Sample");
    EXPECT_EQ(w.GraphGetData(1).Caption(), "Clear");
    keyboard.keys.alt = false;
    w.Graph_Timer().Fire();
    EXPECT_EQ(w.GraphGetData(1).Caption(), "Get Sample");

    // Leaving while Alt is held: the next tick stops the timer and restores.
    keyboard.keys.alt = true;
    w.Graph_Timer().Fire();
    w.Event_MouseExit();
    // Leaving only asks for the stop. The timer needs one more tick to put the captions back, or
    // "Clear" would remain on a button with nothing left to reset it; that tick also clears the
    // request.
    EXPECT_TRUE(w.StopGraphTimer);
    w.Graph_Timer().Fire();
    EXPECT_EQ(w.GraphGetData(1).Caption(), "Get Sample");
    EXPECT_EQ(w.Graph_Timer().RunMode(), Timer::Mode::Off);
    EXPECT_FALSE(w.StopGraphTimer);

    // "Clear" empties its side only, without the instrument (the buttons
    // work while a spectrophotometer is connected).
    GV::InstrumentNameInternal = "i1Pro2";
    w.updateFlags(w.lastGraph_side, false);
    w.Event_MouseEnter();
    w.Graph_Timer().Fire();
    // Fills S1 as well, so that the check further down can tell clearing one side from clearing
    // both.
    take(0, 2, Flat(0.4));
    // Radio 3 is "Nor." of side 1 (2 * 1 + 1). Clearing has to bring back radio 2, so the scale
    // must first be moved away from it.
    w.GraphScale(3).SetValue(true);
    w.GraphGetData(1).SetCaption("Clear");
    // Emptied just before the push, so that anything in the log afterwards would be the push
    // talking to the instrument.
    sim.clearLog();
    w.GraphGetData(1).Push();
    EXPECT_EQ(w.GraphText(1).Text(), "Sample #2 (S2)");
    EXPECT_EQ(w.GraphSampleName(1).Text(), "sample2");
    EXPECT_EQ(w.GraphData(2).Text(), "");
    EXPECT_EQ(w.GraphData(3).Text(), "");
    EXPECT_EQ(w.GraphData(4).Text(), "");
    EXPECT_EQ(w.GraphText(5).Text(), "");
    EXPECT_EQ(w.GraphText(7).Text(), "") << "the unit label resets with the scale";
    EXPECT_TRUE(w.GraphScale(2).Value());
    EXPECT_EQ(w.GraphStatus(1).FillColor(), QColor(255, 0, 0));
    EXPECT_EQ(w.GraphPatchColor[1], QColor(225, 225, 225));
    EXPECT_EQ(w.GraphPatch(3).FillColor(), QColor(225, 225, 225));
    EXPECT_TRUE(w.GraphText(0).Text().startsWith("S1: ")) << "S1 untouched";
    EXPECT_TRUE(sim.log().isEmpty());
}

}  // namespace

}  // namespace graph_test
