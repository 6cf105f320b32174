// The custom RGB space dialog as the user opens it: its form, the restore
// of the stored space, the template and space menus, Revert, the tab panel
// and the opener with the key poll.

#include "space_define_fixture.h"

#include "tools/custom_space/space_masks.h"
#include "tests/shell/bare_tool_window.h"
#include "platform/desktop.h"

namespace custom_space_test {
namespace {

using framework::Timer;

TEST_F(SpaceDefineTest, FormHasEverySetMemberAndItsDesignState) {
    SpaceDefine& d = dialog();
    EXPECT_EQ(d.Title(), "Custom RGB space");
    EXPECT_EQ(d.Width(), 725);
    EXPECT_EQ(d.Height(), 500);
    for (const auto& [name, count] : SpaceDefine::Sets()) {
        std::vector<int> expected(static_cast<size_t>(count));
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(d.SetIndices(name), expected) << name.toStdString();
    }
    EXPECT_EQ(d.Controls().size(), 65u);
    EXPECT_EQ(d.StaticText1(15).Text(), "Message:");
    EXPECT_EQ(d.StaticText1(0).Text(), "Save as:");
    EXPECT_TRUE(d.ExtensionButton(0).Value());
    EXPECT_FALSE(d.ExtensionButton(1).Value());
    EXPECT_TRUE(d.illuminInfo(2).ReadOnly());
    EXPECT_EQ(d.spaceName().LimitText(), 22);
    EXPECT_EQ(d.illuminDesc(0).LimitText(), 6);
    EXPECT_EQ(d.TabPanel1().Tabs(), QStringList({"CIE 1931", "Gamma"}));
    EXPECT_EQ(d.TabPanel1().SelectedPanelIndex(), 0);
    // Both canvases at the same place on their pages.
    EXPECT_EQ(QRect(d.CIE().Left(), d.CIE().Top(), d.CIE().Width(), d.CIE().Height()), QRect(399, 100, 314, 347));
    EXPECT_EQ(QRect(d.gammaWin().Left(), d.gammaWin().Top(), d.gammaWin().Width(), d.gammaWin().Height()),
              QRect(399, 100, 314, 347));
    // The computed fields grey, the typed ones white.
    EXPECT_EQ(d.illuminInfo(2).palette().color(QPalette::Base), QColor(225, 225, 225));
    EXPECT_EQ(d.primaryInfo(5).palette().color(QPalette::Base), QColor(225, 225, 225));
    EXPECT_EQ(d.gammaInfo(0).palette().color(QPalette::Base), QColor(255, 255, 255));
}

// The dialog opens centred over RGB vs RGB (here near a corner), whose
// spaces it edits, also when the main window's menu opened it and that is in
// front; kept inside the work area; not on the screen's centre.
TEST_F(SpaceDefineTest, OpensOverTheWindowThatOpenedIt) {
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    screens.screens = {{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 768), 1.0}};
    shelltest::BareToolWindow<0> opener;
    opener.Construct();
    opener.SetBounds(100, 40, 792, 554);
    opener.ShowFront();
    shelltest::BareMainWindow main;
    main.Construct();
    main.SetBounds(10, 20, 936, 148);
    main.ShowFront();
    QApplication::processEvents();
    SpaceDefine& d = dialog();
    const QPoint centre(d.Left() + d.Width() / 2, d.Top() + d.ShownContentHeight() / 2);
    EXPECT_LE((centre - QPoint(100 + 792 / 2, 40 + 554 / 2)).manhattanLength(), 1) << centre.x() << "," << centre.y();
    // Over a window at the screen's right edge it stays on the screen.
    d.Close();
    QApplication::processEvents();
    opener.SetBounds(1000, 300, 792, 554);
    SpaceDefine& e = dialog();
    const QRect shown(e.Left(), e.Top(), e.Width(), e.ShownContentHeight());
    EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(shown.marginsAdded(e.AroundContent())));
}

TEST_F(SpaceDefineTest, OpeningRestoresTheStoredCustomSpace) {
    SpaceDefine& d = dialog();
    EXPECT_EQ(d.TemplateSel().ListIndex(), 24);
    EXPECT_EQ(d.TemplateSel().Text(), "Saved Custom space");
    EXPECT_EQ(d.gammaDisplay().Text(), "Simple");
    EXPECT_EQ(d.spaceSel().ListIndex(), 24);
    EXPECT_EQ(d.spaceName().Text(), "My space");
    EXPECT_FALSE(d.spaceName().ReadOnly());
    EXPECT_EQ(d.illuminSel().Text(), "D50");
    EXPECT_EQ(d.illuminInfo(0).Text(), "0.34567");
    EXPECT_EQ(d.illuminDesc(1).Text(), "Daylight, used for Color Rendering, 5000 K *");
    EXPECT_EQ(d.primariesSel().Text(), "Adobe (1998)");
    EXPECT_EQ(d.primaryInfo(3).Text(), "0.2100");
    EXPECT_EQ(d.gammaSel().Text(), "simple 1.8");
    EXPECT_EQ(d.gammaSimple().Text(), ".5555556");
    EXPECT_EQ(d.gammaSimpleInv().Text(), "1.800000");
}

TEST_F(SpaceDefineTest, StoredCodesOpenTheirGroups) {
    struct Case {
        const char* code;
        int space, white, primaries, gamma;
        const char* name;
    };
    const Case cases[] = {
        {"05NANANA", 5, 3, 4, 2, ""},           // "Bruce RGB" taken whole
        {"99999999", 24, 7, 20, 10, "My space"},  // every part typed
        {"99030504", 24, 3, 5, 4, "My space"},
        {"99ZZ0101", 24, 0, 1, 1, "My space"},
        {"99184077", 24, 7, 20, 10, "My space"},  // parts naming no row read as the custom rows
        {"ABNANANA", 0, 5, 0, 0, ""},             // a space part that is no number reads 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GV::Custom_SpaceCode = QLatin1String(c.code);
        SpaceDefine& d = dialog();
        EXPECT_EQ(d.spaceSel().ListIndex(), c.space);
        EXPECT_EQ(d.illuminSel().ListIndex(), c.white);
        EXPECT_EQ(d.primariesSel().ListIndex(), c.primaries);
        EXPECT_EQ(d.gammaSel().ListIndex(), c.gamma);
        EXPECT_EQ(d.spaceName().Text(), QLatin1String(c.name));
        d.Close();
        QApplication::processEvents();
    }
    // The custom rows restore the stored values into the fields.
    GV::Custom_SpaceCode = QStringLiteral("99999999");
    SpaceDefine& d = dialog();
    EXPECT_EQ(d.illuminInfo(1).Text(), "0.36000");
    EXPECT_EQ(d.illuminDesc(0).Text(), "D48");
    EXPECT_FALSE(d.illuminDesc(0).ReadOnly());
    EXPECT_EQ(d.primaryInfo(0).Text(), "0.6400");
    EXPECT_EQ(d.gammaInfo(3).Text(), "12.920000");
    EXPECT_EQ(d.gammaSimpleInv().Text(), "2.200000");
}

TEST_F(SpaceDefineTest, AStoredSimpleExponentWithoutInverseShowsOne) {
    GV::Custom_SpaceCode = QStringLiteral("99999999");
    GV::gamma(24, 4) = 0;
    EXPECT_EQ(dialog().gammaSimpleInv().Text(), "1.000000");
    EXPECT_EQ(tools::custom_space::InverseGamma(std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST_F(SpaceDefineTest, SpaceMenuDrivesTheGroupsAndNamesACustomSpace) {
    SpaceDefine& d = dialog();
    d.spaceSel().SetListIndex(22);  // "sRGB"
    EXPECT_EQ(d.illuminSel().Text(), "D65");
    EXPECT_EQ(d.primariesSel().ListIndex(), 12);
    EXPECT_EQ(d.gammaSel().ListIndex(), 9);
    EXPECT_EQ(d.spaceName().Text(), "");
    EXPECT_TRUE(d.spaceName().ReadOnly());
    EXPECT_EQ(d.illuminInfo(0).Text(), "0.31270");  // the illuminant table of the program
    EXPECT_EQ(d.gammaInfo(3).Text(), "12.920000");
    // A read-only name field changes nothing on leaving it.
    d.spaceName_LostFocus();
    EXPECT_EQ(d.spaceName().Text(), "");
    EXPECT_EQ(d.Message().Text(), "");
    // Another primaries set than the space's moves the space menu to "Custom...".
    d.primariesSel().SetListIndex(1);
    EXPECT_EQ(d.spaceSel().ListIndex(), 24);
    EXPECT_EQ(d.spaceName().Text(), "CustomRGB");
    EXPECT_FALSE(d.spaceName().ReadOnly());
    // The name is cleaned when it loses the focus.
    d.spaceName_GotFocus();
    EXPECT_TRUE(d.Message().Text().startsWith("Use only ASCII letters"));
    d.spaceName().SetText(QStringLiteral("  Space#1/\u00e9 "));
    d.spaceName_LostFocus();
    EXPECT_EQ(d.spaceName().Text(), "Space1");
    EXPECT_EQ(d.Message().Text(), "");
    // A white point of the space's own keeps a template space selected.
    d.spaceSel().SetListIndex(1);  // "Adobe (1998)", D65
    d.illuminSel().SetListIndex(3);
    EXPECT_EQ(d.spaceSel().ListIndex(), 1);
    d.illuminSel().SetListIndex(7);  // "Other...": nothing but the name fields
    EXPECT_EQ(d.spaceSel().ListIndex(), 1);
    EXPECT_EQ(d.illuminDesc(0).Text(), "Custom");
    EXPECT_EQ(d.illuminDesc(1).Text(), "Custom Illuminant defined by the user");
    EXPECT_EQ(GV::illuminantID, 7);
}

TEST_F(SpaceDefineTest, RevertRestoresTheStoredSpace) {
    SpaceDefine& d = dialog();
    d.spaceSel().SetListIndex(22);
    d.gammaInfo(3).SetBackColor(Qt::red);
    d.TemplateSel().SetListIndex(3);
    d.Revert().Push();
    EXPECT_EQ(d.spaceSel().ListIndex(), 24);
    EXPECT_EQ(d.spaceName().Text(), "My space");
    EXPECT_EQ(d.illuminSel().Text(), "D50");
    EXPECT_EQ(d.primariesSel().ListIndex(), 1);
    EXPECT_EQ(d.gammaSel().ListIndex(), 1);
    EXPECT_EQ(d.gammaInfo(3).palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(d.TemplateSel().ListIndex(), 3);  // the template stays
    // A stored predefined space: its row, the name emptied and greyed.
    GV::Custom_SpaceCode = QStringLiteral("05NANANA");
    d.Revert().Push();
    EXPECT_EQ(d.spaceSel().ListIndex(), 5);
    EXPECT_TRUE(d.spaceName().ReadOnly());
    EXPECT_EQ(d.primariesSel().Text(), "Bruce RGB");
}

TEST_F(SpaceDefineTest, NothingPaintsWhileTheDialogIsHidden) {
    // The template menu asks both canvases to repaint before they have their
    // geometry; the hidden dialog paints nothing then.
    SpaceDefine& d = framework::Instance<SpaceDefine>(framework::Creation::Hidden);
    EXPECT_EQ(d.PaintCount(), 0);
    EXPECT_EQ(d.CIEpict(), nullptr);
    EXPECT_EQ(d.cie.xpix, 270);  // set when the canvas opened
    // Rendering paints a new picture each time, the same one twice running.
    const QImage a = d.CIE().Render();
    const QImage b = d.CIE().Render();
    EXPECT_EQ(a, b);
    EXPECT_EQ(d.PaintCount(), 2);
    ASSERT_NE(d.CIEpict(), nullptr);
    EXPECT_EQ(d.CIEpict()->size(), QSize(314, 347));
}

TEST_F(SpaceDefineTest, DisplayMenuAndTemplateChangeWhatIsDrawn) {
    SpaceDefine& d = dialog();
    const QImage simple = d.gammaWin().Render();
    d.gammaDisplay().SetListIndex(1);
    const QImage detailed = d.gammaWin().Render();
    EXPECT_NE(simple, detailed);
    const QImage withTemplate = d.CIE().Render();
    // A template draws beside the space and changes none of its fields.
    const auto fields = [&d] {
        QStringList t{d.spaceSel().Text(), d.spaceName().Text(), d.illuminSel().Text(), d.gammaSel().Text()};
        for (int i = 0; i < 9; ++i)
            t << d.primaryInfo(i).Text();
        for (int i = 0; i < 3; ++i)
            t << d.illuminInfo(i).Text();
        return t;
    };
    const QStringList before = fields();
    d.TemplateSel().SetListIndex(25);
    EXPECT_NE(d.CIE().Render(), withTemplate);
    EXPECT_EQ(d.CIE().Render().pixelColor(154, 17), QColor(255, 255, 255));
    EXPECT_EQ(fields(), before);
}

TEST_F(SpaceDefineTest, TabSwitchTakesTheFocusAway) {
    SpaceDefine& d = dialog();
    d.Self()->activateWindow();
    d.gammaInfo(1).SetFocus();
    QApplication::processEvents();
    d.TabPanel1().ClickTab(1);
    EXPECT_EQ(d.TabPanel1().SelectedPanelIndex(), 1);
    EXPECT_EQ(d.Self()->focusWidget() ? d.Self()->focusWidget()->hasFocus() : false, false);
    d.TabPanel1().SetSelectedPanelIndex(0);
    EXPECT_EQ(d.TabPanel1().Bar().currentIndex(), 0);
}

TEST_F(SpaceDefineTest, ReopeningAfterCancelBuildsTheDialogAfresh) {
    SpaceDefine* first = &dialog();
    first->ExtensionButton(1).SetValue(true);
    first->spaceName().SetText(QStringLiteral("Abandoned"));
    first->Cancel().Push();
    QApplication::processEvents();
    SpaceDefine& again = dialog();
    EXPECT_TRUE(again.ExtensionButton(0).Value());
    EXPECT_EQ(again.spaceName().Text(), "My space");
}

TEST_F(SpaceDefineTest, OpenerPausesThePollAndGivesItsModeBack) {
    for (Timer::Mode before : {Timer::Mode::Multiple, Timer::Mode::Off, Timer::Mode::Single}) {
        host.poll.SetRunMode(before);
        Timer::Mode during = Timer::Mode::Multiple;
        QString title;
        modal.steps.push_back([&](framework::WindowCore& w) {
            during = host.poll.RunMode();
            title = w.Title();
            static_cast<SpaceDefine&>(w).Cancel().Push();
        });
        tools::ShowSpaceDefine();
        EXPECT_EQ(title, "Custom RGB space");
        EXPECT_EQ(during, Timer::Mode::Off);
        EXPECT_EQ(host.poll.RunMode(), before);
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace custom_space_test

namespace custom_space_test {
namespace {

TEST_F(SpaceDefineTest, TabOrderSkipsTheComputedFields) {
    SpaceDefine& d = dialog();
    // Inside the groups: the menu first, then the fields, never a z field.
    const auto after = [](QWidget* w) { return w->nextInFocusChain(); };
    QWidget* w = &d.primariesSel();
    std::vector<QWidget*> chain;
    for (int i = 0; i < 7; ++i, w = after(w)) {
        while (w->focusPolicy() == Qt::NoFocus || w->focusPolicy() == Qt::ClickFocus)
            w = after(w);
        chain.push_back(w);
    }
    const std::vector<QWidget*> expected{&d.primariesSel(),   &d.primaryInfo(0), &d.primaryInfo(1), &d.primaryInfo(3),
                                         &d.primaryInfo(4), &d.primaryInfo(6), &d.primaryInfo(7)};
    EXPECT_EQ(chain, expected);
    EXPECT_EQ(d.illuminInfo(2).focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(d.gammaSimple().focusPolicy(), Qt::ClickFocus);
}

}  // namespace
}  // namespace custom_space_test
