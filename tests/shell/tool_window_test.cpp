// The tool-window base with the main window reached only through the
// shell's host interface: this binary links the shell and the layers below
// it, not the application.

#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/progress.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "shell/main_window_host.h"
#include "shell/tool_window.h"
#include "tests/shell/bare_tool_window.h"
#include "tests/shell/recording_host.h"

#include <QApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace GV = GlobalVariables;

namespace {

using shelltest::RecordingHost;

using CRIWindow = shelltest::BareToolWindow<2>;
using RGBWindow = shelltest::BareToolWindow<0>;

// Globals, window list and instance table outlive a single test, so they are reset on both sides
// of each one. A setting such as PrefOpenedWindows or a window left over would otherwise change
// what the next test sees.
class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        framework::WindowList::instance().Clear();
    }
    void TearDown() override {
        // Goes before DestroyAll because a tool window closed while RealQuit is false only hides
        // and keeps its instance.
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        // Closing leaves work in the event queue; it runs here, before the list and the globals
        // are reset and while the fixture's members still exist.
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
    }
    // Built before SetUp and destroyed after TearDown, so both members outlast the windows a test
    // creates.
    platform::Installed<RecordingHost, shell::MainWindowHost> host_;
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens_;
};

TEST(ToolRows, TenToolsInRowOrderWithTheirForms) {
    EXPECT_EQ(shell::ToolClassNames(), QStringList({"Window1", "Munsell", "CRI", "Density", "FC", "Graph",
                                                    "ISO3664", "MI", "RAL", "Whiteness"}));
    const shell::ToolRow* cri = shell::RowOfClass("CRI");
    // An ASSERT, since the next lines dereference the pointer.
    ASSERT_NE(cri, nullptr);
    EXPECT_EQ(cri->width, 972);
    EXPECT_EQ(cri->height, 714);
    EXPECT_EQ(cri->tuneButton, "CRI_TuneButton");
    EXPECT_TRUE(shell::RowOfClass("Window1")->resizable);
    EXPECT_EQ(shell::RowOfClass("cri"), nullptr);  // class names are exact
}

TEST_F(ToolWindowTest, OpeningStepsClearUnlessTheLayoutRecordsTheWindow) {
    auto& cri = framework::Instance<CRIWindow>();
    EXPECT_EQ(host_.calls.first(), "SetToolPosition CRI");
    EXPECT_EQ(cri.Title(), "CRI");
    EXPECT_EQ(cri.Width(), 972);

    // Drops the calls made for CRI, so the last check sees only what creating the second window
    // adds.
    host_.calls.clear();
    // Must be set before the window is created, because the opening steps run during creation. The
    // value is a comma-separated list of class names.
    GV::PrefOpenedWindows = QStringLiteral("Window1,CRI");
    framework::Instance<RGBWindow>();
    EXPECT_FALSE(host_.calls.contains("SetToolPosition Window1"));
}

TEST_F(ToolWindowTest, CloseRequestWhileRunningEndsTheTuneModeAndOnlyHides) {
    auto& cri = framework::Instance<CRIWindow>();
    cri.Show();
    ASSERT_NE(cri.TuneButton(), nullptr);
    cri.TuneButton()->Push();
    ASSERT_TRUE(cri.TuneRunning());
    // Forgets the calls from showing and tuning; the exact comparison below then covers Close
    // alone, including its order: release first, toolbar second.
    host_.calls.clear();

    cri.Close();
    EXPECT_FALSE(cri.TuneRunning());
    EXPECT_FALSE(cri.Visible());
    EXPECT_EQ(framework::ExistingInstance<CRIWindow>(), &cri);  // hidden, not closed
    EXPECT_EQ(host_.calls, QStringList({"ToolReleased CRI", "ToolbarPushTop"}));

    // The same Close now ends the window. The instance goes only once events are processed, and
    // cri must not be used after that, hence the lookup by type.
    GV::RealQuit = true;
    cri.Close();
    QApplication::processEvents();
    EXPECT_EQ(framework::ExistingInstance<CRIWindow>(), nullptr);
}

TEST_F(ToolWindowTest, WithoutAMainWindowTheIdleHostAnswers) {
    platform::Seam<shell::MainWindowHost>::install(nullptr);  // the default binding
    shell::MainWindowHost& host = shell::MainWindowHost::get();
    EXPECT_EQ(host.TimerTools(), nullptr);
    EXPECT_EQ(host.InstrumentList(), nullptr);
    auto& rgb = framework::Instance<RGBWindow>();
    rgb.Show();
    rgb.Close();
    EXPECT_FALSE(rgb.Visible());
    // Puts the recording host back before TearDown destroys the window. The checks above are
    // EXPECTs, which do not leave the test when they fail, so this line is still reached.
    platform::Seam<shell::MainWindowHost>::install(&host_);
}

}  // namespace

namespace {

// A window of another class than the main window and the tool windows.
class OtherDialog final : public framework::ToolWindow {
public:
    OtherDialog() : ToolWindow(QStringLiteral("Options")) {}

protected:
    void Layout() override { SetTitle(QStringLiteral("Options")); }
};

// RealQuit stays false here, yet Close takes the dialog off the list, whereas a shell tool window
// would only hide.
TEST_F(ToolWindowTest, ADropIsTakenOnlyWhileEveryListedWindowIsAToolWindow) {
    auto& cri = framework::Instance<CRIWindow>();
    cri.Show();
    framework::Instance<RGBWindow>().Hide();
    EXPECT_TRUE(shell::MayTakeDrop());
    // Another window refuses drops while it is listed, hidden as well.
    auto& other = framework::Instance<OtherDialog>();
    other.Show();
    EXPECT_FALSE(shell::MayTakeDrop());
    other.Hide();
    EXPECT_FALSE(shell::MayTakeDrop());
    other.Close();
    QApplication::processEvents();
    EXPECT_TRUE(shell::MayTakeDrop());
    // A progress run refuses them too.
    {
        // The inner block bounds the run: its destructor ends it, and drops are accepted again
        // right after.
        framework::ProgressRun run(&cri, QStringLiteral("Spectrum"));
        EXPECT_FALSE(shell::MayTakeDrop());
    }
    EXPECT_TRUE(shell::MayTakeDrop());
}

}  // namespace
