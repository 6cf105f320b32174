// The main window's toolbar and the tool windows keeping each other in step:
// pushing and releasing buttons, activation, close requests, tune modes,
// hiding and reopening the set of tool windows.

#include "app/app_startup.h"
#include "shell_fixture.h"

#include "colour/text_format.h"

#include <QAction>
#include <QMenu>

TEST_F(ShellTest, FreshMainWindowHasItsToolbarAndPanel) {
    app::TopWindow& w = top();
    EXPECT_EQ(w.Title(), "Zelvarin Tessara ");
    EXPECT_EQ(w.Width(), 936);
    EXPECT_EQ(w.Height(), 64);
    EXPECT_FALSE(w.Resizable());
    EXPECT_TRUE(pushed().isEmpty());
    EXPECT_FALSE(bar().ToolButtonGraphics.Enabled());
    EXPECT_TRUE(bar().ToolButtonTables.Enabled());
    ASSERT_EQ(bar().Items().size(), 23u);
    QStringList captions;
    for (const auto& item : bar().Items())
        if (!item->Caption().isEmpty())
            captions << item->Caption();
    EXPECT_EQ(captions.join('|'), "RGB vs RGB|Tables|Graphics|Munsell|CRI|Density|DodaDavid|Graph|ISO 3664+|MI|"
                                  "RAL Design|Whiteness|Help");
    for (const auto& item : bar().Items()) {
        const bool button = item->ItemKind() != framework::ToolButton::Kind::Separator &&
                            item->ItemKind() != framework::ToolButton::Kind::FlexibleSpace;
        EXPECT_EQ(item->HasIcon(), button) << item->Name();
    }
    const framework::MenuItem* tables = bar().ToolButtonTables.Menu();
    ASSERT_NE(tables, nullptr);
    EXPECT_TRUE(tables->text.isEmpty());
    ASSERT_EQ(tables->Count(), 4);
    EXPECT_EQ(tables->children[0].text, "CAT matrices...");
    EXPECT_EQ(tables->children[3].text, "Space data...");
    const framework::MenuItem* graphics = bar().ToolButtonGraphics.Menu();
    ASSERT_NE(graphics, nullptr);
    ASSERT_EQ(graphics->Count(), 16);
    EXPECT_TRUE(graphics->children[0].checked);
    EXPECT_TRUE(graphics->children[1].IsSeparator());

    // The panel: read-out blank after opening, poll timer off, message hidden, lights white.
    EXPECT_EQ(w.WP_LumCCT().Text(), "");
    EXPECT_EQ(w.TimerTools().RunMode(), framework::Timer::Mode::Off);
    EXPECT_EQ(w.TimerTools().Period(), 300);
    EXPECT_FALSE(w.Ctl<framework::Label>("DisplayMessage").Visible());
    EXPECT_EQ(w.Ctl<framework::Label>("MeasModeLabel", 7).Text(), "Spectral tools");
    EXPECT_EQ(w.Ctl<framework::Label>("MeasModeLabel", 8).Text(), "M3/Pol.");
    EXPECT_EQ(w.SetIndices("MeasModeStatus").size(), 9u);
    // The selector connects the preferred family at once; with no
    // instrument library on this computer the light ends red.
    EXPECT_EQ(w.Ctl<framework::Oval>("InstrumentOKlight").FillColor(), QColor(255, 0, 0));
    EXPECT_EQ(w.InstrumentList().ListCount(), 8);
}

TEST_F(ShellTest, PanelLightsAndLabelsSitInsideTheInstrumentBox) {
    app::TopWindow& w = top();
    w.Show();
    settle();
    const auto& box = w.Ctl<framework::GroupBox>("InstrumentGroupBox");
    const int frameTop = box.Top() + box.FrameTop();
    const int bottom = box.Top() + box.Height() - 2;
    for (int i = 0; i <= 8; ++i) {
        const auto& label = w.Ctl<framework::Label>("MeasModeLabel", i);
        const auto& light = w.Ctl<framework::Oval>("MeasModeStatus", i);
        EXPECT_GT(label.Top(), frameTop + 1) << i;
        EXPECT_LE(label.Top() + label.Height(), bottom) << i;
        EXPECT_GT(light.Top(), frameTop + 1) << i;
        EXPECT_LE(light.Top() + light.Height(), bottom) << i;
    }
    // An opaque label shows the same background as the box around it, and
    // the frame's top line is drawn where it belongs.
    const QImage shot = w.Content()->grab().toImage();
    const auto& m3 = w.Ctl<framework::Label>("MeasModeLabel", 8);
    const QColor inside = shot.pixelColor(830, 50);
    EXPECT_EQ(shot.pixelColor(m3.Left() + m3.Width() - 2, m3.Top() + 1), inside);
    EXPECT_NE(shot.pixelColor(700, frameTop), inside);
    EXPECT_EQ(shot.pixelColor(700, frameTop + 3), inside);
}

TEST_F(ShellTest, ButtonsShowHideAndFollowTheFrontTool) {
    top().Show();
    bar().Press(button("CRI"));
    settle();
    ASSERT_NE(existing("CRI"), nullptr);
    EXPECT_TRUE(tool("CRI").Visible());
    EXPECT_EQ(pushed(), QStringList{"CRI"});

    bar().Press(button("Munsell"));
    settle();
    EXPECT_TRUE(tool("Munsell").Visible());
    EXPECT_EQ(pushed(), QStringList{"Munsell"});

    // Releasing the pushed button hides the tool; the front tool's button is pushed.
    bar().Press(button("Munsell"));
    EXPECT_FALSE(tool("Munsell").Visible());
    EXPECT_EQ(pushed(), QStringList{"CRI"});

    // A hidden tool comes back where it was.
    tool("Munsell").SetLeft(333);
    bar().Press(button("Munsell"));
    settle();
    EXPECT_TRUE(tool("Munsell").Visible());
    EXPECT_EQ(tool("Munsell").Left(), 333);

    // The RGB vs RGB window carries the Graphics button with it.
    bar().Press(button("Window1"));
    settle();
    EXPECT_TRUE(bar().ToolButtonGraphics.Enabled());
    EXPECT_EQ(pushed(), QStringList{"Window1"});
    bar().Press(button("Window1"));
    EXPECT_FALSE(bar().ToolButtonGraphics.Enabled());
    EXPECT_FALSE(tool("Window1").Visible());
}

TEST_F(ShellTest, CloseRequestOnlyHidesWhileTheProgramRuns) {
    top().Show();
    bar().Press(button("Graph"));
    bar().Press(button("MI"));
    settle();
    tool("MI").Close();
    EXPECT_FALSE(tool("MI").Visible());
    EXPECT_FALSE(tool("MI").Closed());
    EXPECT_EQ(pushed(), QStringList{"Graph"});
    EXPECT_FALSE(GV::RealQuit);
}

TEST_F(ShellTest, PushTopMapsTitlesToButtons) {
    top().Show();
    tool("MI").ShowFront();
    settle();
    bar().ToolButtonMI.SetPushed(false);
    top().ToolbarPushTop();
    EXPECT_EQ(pushed(), QStringList{"MI"});  // title "Metamerism Index", caption "MI"

    const struct {
        const char* cls;
        const char* title;
    } variants[] = {{"CRI", "CRI (Instrument with NO ambient adapter!)"},
                    {"FC", "DodaDavid (N.A., i1Pro 2 M2/UV-cut only!)"},
                    {"Whiteness", "Whiteness (M0/Ill-A, M2/UV-cut)"}};
    for (const auto& v : variants) {
        tool(v.cls).SetTitle(v.title);
        tool(v.cls).ShowFront();
        settle();
        top().ToolbarPushOff("");
        top().ToolbarPushTop();
        EXPECT_EQ(pushed(), QStringList{v.cls}) << v.title;
    }
    // Only adds: buttons pushed before stay pushed.
    bar().ToolButtonRAL.SetPushed(true);
    top().ToolbarPushTop();
    EXPECT_EQ(pushed(), (QStringList{"RAL", "Whiteness"}));
}

TEST_F(ShellTest, PushTopWithNoToolVisiblePushesNothing) {
    top().Show();
    tool("CRI");  // exists, hidden
    top().ToolbarPushTop();
    EXPECT_TRUE(pushed().isEmpty());
    EXPECT_EQ(GV::frontmostTool(), "Zelvarin Tessara");
}

TEST_F(ShellTest, AnotherToolInFrontEndsTheOtherTuneModes) {
    top().Show();
    tool("ISO3664").ShowFront();
    tool("CRI").ShowFront();
    settle();
    // An ISO 3664+ run, as its tune dialog leaves it with an instrument connected.
    tool("ISO3664").TuneButton()->SetEnabled(true);
    tool("ISO3664").TuneButton()->SetCaption("Stop tuning");
    // A CRI run, as its tune dialog leaves it with an instrument connected.
    tool("CRI").TuneButton()->SetEnabled(true);
    tool("CRI").TuneButton()->SetCaption("Stop tuning");
    ASSERT_TRUE(tool("ISO3664").TuneRunning());
    ASSERT_TRUE(tool("CRI").TuneRunning());

    // CRI comes to the front: ISO 3664+ leaves tune mode, CRI's own continues.
    button("CRI").SetPushed(true);
    top().ToolbarPushOff("CRI");
    EXPECT_FALSE(tool("ISO3664").TuneRunning());
    EXPECT_TRUE(tool("CRI").TuneRunning());
    EXPECT_EQ(pushed(), QStringList{"CRI"});

    // With its button showing "Tune" nothing is pressed.
    top().ToolbarPushOff("Munsell");
    EXPECT_FALSE(tool("CRI").TuneRunning());
    top().ToolbarPushOff("Munsell");
    EXPECT_FALSE(tool("CRI").TuneRunning());
}

TEST_F(ShellTest, HidingAToolEndsItsTuneMode) {
    top().Show();
    // Through its toolbar button.
    bar().Press(button("CRI"));
    settle();
    tool("CRI").TuneButton()->Push();
    bar().Press(button("CRI"));
    EXPECT_FALSE(tool("CRI").Visible());
    EXPECT_FALSE(tool("CRI").TuneRunning());
    // Through hiding the whole set (ToolsClose) as well.
    bar().Press(button("ISO3664"));
    settle();
    tool("ISO3664").TuneButton()->SetEnabled(true);
    tool("ISO3664").TuneButton()->SetCaption("Stop tuning");
    top().ToolsClose();
    EXPECT_FALSE(tool("ISO3664").TuneRunning());
}

TEST_F(ShellTest, ToolsCloseRecordsBackToFrontAndToolsOpenRebuildsIt) {
    top().Show();
    top().ToolsClose();
    EXPECT_EQ(GV::PrefOpenedWindows, "");
    EXPECT_EQ(GV::PrefOpenWinLeft, "");

    tool("Graph").ShowFront();
    tool("CRI").ShowFront();
    tool("Window1").ShowFront();
    tool("Density");  // exists, hidden: not recorded
    tool("Graph").SetLeft(-200);
    settle();
    const int graph = tool("Graph").Left(), cri = tool("CRI").Left(), rgbTop = tool("Window1").Top();
    ASSERT_LT(graph, 0);  // recorded with its minus sign
    top().ToolsClose();
    EXPECT_EQ(GV::PrefOpenedWindows, ",Graph,CRI,Window1");
    EXPECT_EQ(GV::PrefOpenWinLeft, QString(",%1,%2,%3").arg(graph).arg(cri).arg(tool("Window1").Left()));
    EXPECT_EQ(text::CountFields(GV::PrefOpenWinTop, u","), 4);
    EXPECT_EQ(text::NthField(GV::PrefOpenWinTop, u",", 4), QString::number(rgbTop));
    EXPECT_FALSE(tool("Graph").Visible());
    EXPECT_TRUE(pushed().isEmpty());
    EXPECT_FALSE(bar().ToolButtonGraphics.Enabled());

    top().ToolsOpen(GV::PrefOpenedWindows);
    settle();
    EXPECT_TRUE(tool("Graph").Visible());
    EXPECT_TRUE(tool("CRI").Visible());
    EXPECT_EQ(GV::frontmostTool(), "RGB vs RGB");
    EXPECT_EQ(pushed(), QStringList{"Window1"});
    EXPECT_TRUE(bar().ToolButtonGraphics.Enabled());
    EXPECT_FALSE(tool("Density").Visible());
}

TEST_F(ShellTest, ToolsOpenMatchesWholeNamesWithoutRegardToCase) {
    top().Show();
    top().ToolsOpen(",,cri,TopWindow, Graph,Densityx");
    settle();
    EXPECT_TRUE(tool("CRI").Visible());
    EXPECT_EQ(existing("Graph"), nullptr);
    EXPECT_EQ(existing("Density"), nullptr);
    EXPECT_EQ(pushed(), QStringList{"CRI"});
}

TEST_F(ShellTest, MinimizeHidesTheToolsAndRestoreBringsThemBack) {
    top().Show();
    tool("Munsell").ShowFront();
    tool("RAL").ShowFront();
    tool("Whiteness");  // hidden before the minimize: stays hidden
    settle();
    top().Minimize();
    settle();
    EXPECT_EQ(GV::PrefOpenedWindows, ",Munsell,RAL");
    EXPECT_FALSE(tool("RAL").Visible());
    top().Restore();
    settle();
    EXPECT_TRUE(tool("Munsell").Visible());
    EXPECT_TRUE(tool("RAL").Visible());
    EXPECT_FALSE(tool("Whiteness").Visible());
    EXPECT_EQ(pushed(), QStringList{"RAL"});
}

TEST_F(ShellTest, NewToolsStepClearOfTheOthers) {
    top().Show();
    app::ToolWindowBase& a = tool("Density");
    app::ToolWindowBase& b = tool("Graph");  // same size, same default spot
    EXPECT_EQ(b.Left(), a.Left() + 30);
    EXPECT_EQ(b.Top(), a.Top() + 29);
    // A tool named in the recorded layout keeps where it is put.
    GV::PrefOpenedWindows = ",MI";
    app::ToolWindowBase& mi = tool("MI");
    EXPECT_EQ(mi.Left(), a.Left());
    // The main window does not count; an unknown name moves nothing.
    top().SetLeft(a.Left());
    top().SetToolPosition("TopWindow");
    EXPECT_EQ(mi.Left(), a.Left());
}

TEST_F(ShellTest, RalLiftStopsAtTheTopOfTheWorkArea) {
    screens_.screens = {{QRect(0, 0, 1920, 420), QRect(0, 20, 1920, 400), 1.0}};
    top().Show();
    app::ToolWindowBase& ral = tool("RAL");  // 350 high, centred: Top 45
    // Lifted, but not above the top of the work area: its frame lies whole
    // in it.
    const QRect frame = QRect(ral.Left(), ral.Top(), ral.Width(), ral.ShownContentHeight()).marginsAdded(ral.AroundContent());
    EXPECT_TRUE(QRect(0, 20, 1920, 400).contains(frame)) << frame.y() << " to " << frame.bottom();
    screens_.screens = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 1.0}};
}

TEST_F(ShellTest, GraphicsMenuChoosesTheDataSet) {
    top().Show();
    EXPECT_EQ(app::GraphicsMenuCode("ISO Coated"), 6);
    EXPECT_EQ(app::GraphicsMenuCode("ISO Coated v2 (ECI)"), 5);
    EXPECT_EQ(app::GraphicsMenuCode("ISO"), -1);
    ASSERT_TRUE(bar().ChooseMenuItem(bar().ToolButtonGraphics, "Planckian locus"));
    EXPECT_EQ(GV::graphicData, 12);
    const framework::MenuItem* menu = bar().ToolButtonGraphics.Menu();
    EXPECT_TRUE(menu->Find("Planckian locus")->checked);
    EXPECT_FALSE(menu->Find("No data")->checked);
}

TEST_F(ShellTest, ClicksAndMenuChoicesArriveThroughQt) {
    top().Show();
    // A click on a toggle flips it, then the handler shows the tool.
    bar().ToolButtonCRI.Action()->trigger();
    settle();
    EXPECT_TRUE(tool("CRI").Visible());
    EXPECT_EQ(pushed(), QStringList{"CRI"});
    // A menu entry chosen in Qt's menu: the handler rebuilds that menu.
    QMenu* menu = bar().ToolButtonGraphics.Action()->menu();
    ASSERT_NE(menu, nullptr);
    QAction* entry = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "ColorChecker (D65)")
            entry = a;
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    settle();
    EXPECT_EQ(GV::graphicData, 3);
    EXPECT_TRUE(bar().ToolButtonGraphics.Menu()->Find("ColorChecker (D65)")->checked);
    int checked = 0;
    for (QAction* a : bar().ToolButtonGraphics.Action()->menu()->actions())
        checked += a->isChecked();
    EXPECT_EQ(checked, 1);
}

TEST_F(ShellTest, TablesMenuShowsTheViewerModally) {
    top().Show();
    QString shown;
    modal_.steps.push_back([&](framework::WindowCore& w) { shown = w.Title(); });
    ASSERT_TRUE(bar().ChooseMenuItem(bar().ToolButtonTables, "Illuminant data..."));
    EXPECT_EQ(shown, "Illuminant data");
}

TEST_F(ShellTest, HelpButtonOpensTheManualOrSaysItIsMissing) {
    top().Show();
    bar().Press(bar().ToolButtonHelp);
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(prompt_.texts()[0], "The Tessara Help file cannot be found!\n\nPlease check that the \"Tessara_Help.pdf\" "
                                  "file is located in the Tessara application folder.");
}
