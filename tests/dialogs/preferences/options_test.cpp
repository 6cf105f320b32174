// The Preferences window: opening (the bars, the boxes and the few values
// the opening puts right), OK and the close box, the default buttons, the
// instrument advice, the folder buttons and the keyboard.

#include "options_fixture.h"

#include "tests/shell/bare_tool_window.h"
#include "tests/support/filling_disk.h"
#include "tests/support/tab_walk.h"
#include "tests/support/write_failures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

using namespace options_test;
using framework::PromptButton;

namespace {

class OptionsWindowTest : public OptionsTest {};

const QString kCrtAdvice =
    "It is not recommended to measure a CRT display with the i1Display Pro and a FAST 'Measurement speed'!";

}  // namespace

TEST_F(OptionsWindowTest, OpeningSetsTheBarsAndBoxesFromTheLimits) {
    const struct {
        double pad, extent;
        int bar0, bar1;
        const char *box0, *box1;
    } cases[] = {
        {0.2, 22, 2, 17, ".2", "22"},
        {10, 60, 100, 55, "10.0", "60"},
        {0, 5, 0, 0, ".0", "5"},
        {4.5, 30, 45, 25, "4.5", "30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box0);
        GV::DeltaPad = c.pad;
        GV::DeltaExtent = c.extent;
        dialogs::Options& w = open();
        EXPECT_EQ(w.LChPadScroll(0).Value(), c.bar0);
        EXPECT_EQ(w.LChPadScroll(1).Value(), c.bar1);
        EXPECT_EQ(w.DeltaPadBox().Text(), c.box0);
        EXPECT_EQ(w.DeltaExtentBox().Text(), c.box1);
        EXPECT_EQ(GV::DeltaPad, c.pad);
        EXPECT_EQ(GV::DeltaExtent, c.extent);
        EXPECT_EQ(w.ProfileCheckTimer().RunMode(), framework::Timer::Mode::Multiple);
        EXPECT_EQ(w.OptionsTab().SelectedPanelIndex(), dialogs::Options::kColorPage);
        w.Close();
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// The opening stores only what it puts right, and pushes only the reference
// mode it replaced and the gamut fix it selected; the close box writes nothing.
TEST_F(OptionsWindowTest, OpeningNormalisesOnlyWhatNoControlShows) {
    tool<kWindow1>();
    tool<kCRI>();
    GV::PrefRGBvsRGB_CAT = "";
    GV::PrefDisplayType = "BURST";
    GV::Prefi1D3_DisplayType = "burst";
    GV::PrefMeasurements = "";
    GV::Prefi1Pro2_Adaptive = "yes";
    GV::Prefi1Pro3_Adaptive = "maybe";
    GV::gammaMode = 7;
    GV::PrefRGBvsRGB_clipXYZ = "";
    GV::RefSampleMode = 5;
    GV::PrefCRI_stdCAT02 = 1;
    GV::Pref_Interpolation = 1;
    GV::DeltaExtent = 22.5;  // no bar position stands for it
    dialogs::Options& w = open();
    EXPECT_EQ(GV::PrefRGBvsRGB_CAT, "CIECAT02");
    EXPECT_EQ(GV::PrefDisplayType, "LCD");
    EXPECT_EQ(GV::Prefi1D3_DisplayType, "BURST");
    EXPECT_EQ(w.DisplayTypeSelecti1D3().Text(), "PLASMA/CRT (Burst mode)");
    EXPECT_EQ(GV::PrefMeasurements, "PRECISION");
    EXPECT_EQ(GV::Prefi1Pro2_Adaptive, "YES");
    EXPECT_EQ(GV::Prefi1Pro3_Adaptive, "NO");
    EXPECT_EQ(GV::gammaMode, 7);
    EXPECT_FALSE(w.gammaOption().Value());
    EXPECT_EQ(GV::PrefRGBvsRGB_clipXYZ, "");
    EXPECT_TRUE(w.clipZeroOption().Value());
    EXPECT_EQ(GV::RefSampleMode, 0);
    EXPECT_TRUE(w.DeltaE_refButton(0).Value());
    EXPECT_TRUE(w.CIECAT02gamutButton(1).Value());
    EXPECT_TRUE(w.InterpolationButton(1).Value());
    EXPECT_EQ(GV::DeltaExtent, 22.0) << "the bar's truncated position is stored";
    EXPECT_EQ(hooks(), QStringList({"CRI reference", "Window1 reference", "CRI gamut", "Window1 gamut",
                                    "Window1 recompute"}));

    // The close box: nothing more changes and no file is written.
    const QString before = app::PreferencesFile::FileText();
    w.Close();
    EXPECT_EQ(app::PreferencesFile::FileText(), before);
    EXPECT_FALSE(QFile::exists(app::PreferencesFile::FilePath()));
    EXPECT_TRUE(hooks().isEmpty());
}

TEST_F(OptionsWindowTest, OkWritesThePreferencesFileOrSaysItCouldNot) {
    ASSERT_TRUE(app::PreferencesFile::loadTXT());  // the first run creates the file
    GV::gammaMode = 1;
    dialogs::Options& w = open();
    w.gammaOption().SetValue(true);
    w.LChPadScroll(0).SetValue(35);
    {
        // OK returns at once, the window closed, while the disk still syncs
        // the file; the file is whole once the sync has ended.
        test_support::HeldSync disk;
        const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
        w.OK().Push();
        EXPECT_TRUE(w.Closed());
        EXPECT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";
        disk.Release();
        app::PreferencesFile::WaitForSaves();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
    GV::resetForTests();
    ASSERT_TRUE(app::PreferencesFile::loadTXT());
    EXPECT_EQ(GV::gammaMode, 0);
    EXPECT_DOUBLE_EQ(GV::DeltaPad, 3.5);

    // A file deleted since start-up is not made again: EM-25, and the window closes.
    ASSERT_TRUE(QFile::remove(app::PreferencesFile::FilePath()));
    dialogs::Options& again = open();
    again.OK().Push();
    EXPECT_EQ(prompt.texts(), QStringList({"(EM-25) Options could not be saved."}));
    EXPECT_TRUE(again.Closed());
    EXPECT_FALSE(QFile::exists(app::PreferencesFile::FilePath()));

    // A disk that fills: the window closes at once, and one message follows
    // once the write has failed: EM-25, then the save's, with the reason.
    ASSERT_TRUE(app::PreferencesFile::saveTXT(true));
    prompt.shown.clear();
    test_support::ScopedWriteFailures failures;
    failures.Fail(framework::SaveStep::Write, ENOSPC);
    dialogs::Options& full = open();
    full.OK().Push();
    EXPECT_TRUE(full.Closed());
    app::PreferencesFile::WaitForSaves();
    QCoreApplication::processEvents();
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0], "(EM-25) Options could not be saved.\nThere was a problem saving the preferences "
                                 "file.\nThe settings of this session were NOT saved to < " +
                                     QDir::toNativeSeparators(app::PreferencesFile::FilePath()) +
                                     " >.\nNo space left on device");
}

TEST_F(OptionsWindowTest, DefaultButtonsSetTheControlsBack) {
    struct Changed {
        void apply() {
            GV::gammaMode = 0;
            GV::PrefRGBvsRGB_clipXYZ = "0";
            GV::PrefRGBvsRGB_CAT = "Bradford";
            GV::RefSampleMode = 1;
            GV::PrefCRI_stdCAT02 = 1;
            GV::Pref_Interpolation = 1;
            GV::PrefMeasurements = "SPEED";
            GV::Prefi1Pro2_Adaptive = "YES";
            GV::Prefi1Pro3_Adaptive = "YES";
            GV::PrefDisplayType = "CRT";
            GV::Prefi1D3_DisplayType = "CRT";
            GV::DIMmode = 1;
            GV::hideCanvasMode = 1;
            GV::printMode = 0;
            GV::LChBorderMode = 0;
            GV::ListBorderMode = 1;
            GV::DeltaPad = 9.0;
            GV::DeltaExtent = 10.0;
        }
    };
    for (int button : {0, 2, 3, 4}) {
        SCOPED_TRACE(button);
        Changed().apply();
        dialogs::Options& w = open();
        w.DefaultOption(button).Push();
        const bool math = button == 0 || button == 2, instrument = button == 0 || button == 3,
                   rgb = button == 0 || button == 4;
        EXPECT_EQ(GV::gammaMode, math ? 1 : 0);
        EXPECT_EQ(GV::PrefRGBvsRGB_clipXYZ, math ? "1" : "0");
        EXPECT_EQ(GV::PrefRGBvsRGB_CAT, math ? "CIECAT02" : "Bradford");
        EXPECT_EQ(GV::RefSampleMode, math ? 0 : 1);
        EXPECT_EQ(GV::PrefCRI_stdCAT02, math ? 0 : 1);
        EXPECT_EQ(GV::Pref_Interpolation, math ? 0 : 1);
        EXPECT_EQ(GV::PrefMeasurements, instrument ? "PRECISION" : "SPEED");
        EXPECT_EQ(GV::Prefi1Pro2_Adaptive, instrument ? "NO" : "YES");
        EXPECT_EQ(GV::Prefi1Pro3_Adaptive, instrument ? "NO" : "YES");
        EXPECT_EQ(GV::PrefDisplayType, "CRT") << "the display types are never reset";
        EXPECT_EQ(GV::Prefi1D3_DisplayType, "CRT");
        EXPECT_EQ(GV::DIMmode, rgb ? 0 : 1);
        EXPECT_EQ(GV::hideCanvasMode, rgb ? 0 : 1);
        EXPECT_EQ(GV::printMode, rgb ? 1 : 0);
        EXPECT_EQ(GV::LChBorderMode, rgb ? 1 : 0);
        EXPECT_EQ(GV::ListBorderMode, rgb ? 0 : 1);
        EXPECT_DOUBLE_EQ(GV::DeltaPad, rgb ? 0.2 : 9.0);
        EXPECT_DOUBLE_EQ(GV::DeltaExtent, rgb ? 22.0 : 10.0);
        if (rgb) {
            EXPECT_EQ(w.LChPadScroll(0).Value(), 2);
            EXPECT_EQ(w.DeltaPadBox().Text(), ".2");
            EXPECT_EQ(w.LChPadScroll(1).Value(), 17);
            EXPECT_EQ(w.DeltaExtentBox().Text(), "22");
        }
        EXPECT_TRUE(prompt.texts().isEmpty()) << "no EM-31, EM-32 or advice";
        w.Close();
    }
}

// "Cubic spline" with a tool holding data: the default asks, and "Revert"
// keeps the spline while the other groups are still set back.
TEST_F(OptionsWindowTest, DefaultAllAsksBeforeTheInterpolationAndCanRevert) {
    tool<kCRI>().data = ToolWindowBase::InterpolationData::KeptAsMeasured;
    GV::Pref_Interpolation = 1;
    GV::printMode = 0;
    dialogs::Options& w = open();
    prompt.answer(PromptButton::Cancel);
    w.DefaultOption(0).Push();
    EXPECT_EQ(GV::Pref_Interpolation, 1);
    EXPECT_TRUE(w.InterpolationButton(1).Value());
    EXPECT_EQ(GV::printMode, 1);
    EXPECT_EQ(prompt.texts().size(), 1);
}

TEST_F(OptionsWindowTest, SpeedAdviceOnTheInstrumentPageOnly) {
    GV::Prefi1D3_DisplayType = "CRT";
    GV::PrefMeasurements = "SPEED";
    dialogs::Options& w = open();
    EXPECT_TRUE(prompt.texts().isEmpty()) << "never while opening";
    w.OptionsTab().ClickTab(dialogs::Options::kInstrumentPage);
    EXPECT_EQ(prompt.texts(), QStringList({kCrtAdvice}));
    w.OptionsTab().ClickTab(dialogs::Options::kMathPage);
    EXPECT_EQ(prompt.texts().size(), 1);

    // Changes on another page store without advice; on the page they advise.
    w.MeasSpeedSelect().SetListIndex(0);
    w.MeasSpeedSelect().SetListIndex(1);
    EXPECT_EQ(prompt.texts().size(), 1);
    w.OptionsTab().SetSelectedPanelIndex(dialogs::Options::kInstrumentPage);
    w.DisplayTypeSelecti1D3().SetListIndex(2);
    EXPECT_EQ(GV::Prefi1D3_DisplayType, "BURST");
    EXPECT_TRUE(prompt.texts().back().startsWith("It is not recommended to measure a PLASMA/CRT display"));
    w.DisplayTypeSelecti1D3().SetListIndex(1);
    w.DisplayTypeSelect().SetListIndex(0);
    w.AdaptiveSelect().SetListIndex(0);
    EXPECT_EQ(GV::PrefDisplayType, "CRT");
    EXPECT_EQ(GV::Prefi1Pro2_Adaptive, "YES");
    EXPECT_EQ(prompt.texts().size(), 3);
}

TEST_F(OptionsWindowTest, FolderButtons) {
    dialogs::Options& w = open();
    EXPECT_FALSE(w.FolderButton(0).Visible());
    EXPECT_FALSE(w.FolderButton(1).Visible());
    EXPECT_TRUE(w.FolderButton(2).Visible());
    w.FolderButton(0).Push();
    w.FolderButton(1).Push();
    EXPECT_TRUE(opener.requests.isEmpty());

    // The maker's folder is made in the documents folder, then opened.
    const QString display = QDir(framework::Paths::get().DocumentsFolder()).filePath("Zelvarin/Display profiles");
    w.FolderButton(3).Push();
    EXPECT_TRUE(QFileInfo(display).isDir());
    EXPECT_EQ(opener.requests, QStringList({"file:" + display}));

    // The system folder: the message while no shared data folder holds one.
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    const QString data = dir.filePath("share");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data));
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (d != data)
            QDir(d + "/color/icc").removeRecursively();  // the test's own data home
    w.FolderButton(2).Push();
    EXPECT_EQ(prompt.texts(), QStringList({"The 'SYSTEM' color profiles folder could not be located!"}));
    ASSERT_TRUE(QDir().mkpath(data + "/color/icc"));
    w.FolderButton(2).Push();
    EXPECT_EQ(opener.requests.last(), "file:" + QDir(data).filePath("color/icc"));
    if (dataDirs.isNull())
        qunsetenv("XDG_DATA_DIRS");
    else
        qputenv("XDG_DATA_DIRS", dataDirs);

    // A documents folder that cannot hold the folder: its message.
    QDir(display).removeRecursively();
    QDir(framework::Paths::get().DocumentsFolder()).removeRecursively();
    QFile blocker(framework::Paths::get().DocumentsFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    w.FolderButton(3).Push();
    EXPECT_EQ(prompt.texts().last(), "The Zelvarin 'Display profiles' folder could not be located!");
    EXPECT_EQ(prompt.beeps(), 2);
}

// Preferences opens over the main window, whose menu opens it, also with a
// tool window in front and the main window at the bottom right, as Arrange
// leaves it on a low screen; kept inside the work area.
TEST_F(OptionsWindowTest, FrameAndPages) {
    screens.screens = {{QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 768), 1.0}};
    shelltest::BareMainWindow& main = framework::Instance<shelltest::BareMainWindow>();
    main.SetLeft(1366 - 936);
    main.SetTop(768 - 148);
    main.ShowFront();
    tool<kCRI>();
    dialogs::Options& w = open();
    EXPECT_EQ(w.Width(), 395);
    EXPECT_EQ(w.Height(), 527);
    EXPECT_NEAR(w.Left() + w.Width() / 2, main.Left() + main.Width() / 2, 1);
    // Centred over the main window as far as the screen lets it, frame included.
    EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(
        QRect(w.Left(), w.Top(), w.Width(), w.Height()).marginsAdded(w.AroundContent())));
    EXPECT_GE(w.Top() + w.Height(), 768 - 8);
    EXPECT_EQ(w.OptionsTab().Tabs(), QStringList({"Color", "Math", "Instrument", "RGB vs RGB"}));
    EXPECT_EQ(dialogs::PageOf(w.ProfileListBox()), 1);
    EXPECT_EQ(dialogs::PageOf(w.CIECAT02gamutButton(1)), 2);
    EXPECT_EQ(dialogs::PageOf(w.AdaptiveSelect_i1Pro3()), 3);
    EXPECT_EQ(dialogs::PageOf(w.LChPadScroll(1)), 4);
    EXPECT_EQ(dialogs::PageOf(w.DefaultOption(0)), 0);
    EXPECT_EQ(w.FindControl("DefaultOption", 1), nullptr);
    const QStringList help = w.ProfileListHelpLabel().Text().split("\r\n");
    ASSERT_EQ(help.size(), 5);
    EXPECT_EQ(help[2], "your desktop's color management settings") << "no Windows control panel here";
    EXPECT_TRUE(w.OK().IsDefault());
    // A close box only.
    const Qt::WindowFlags f = w.windowFlags();
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
}

namespace {

void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { ASSERT_TRUE(test_support::KeyToFocus(key, mods)); }

QString focusName(const framework::WindowCore& w) { return test_support::ControlOf(w, QApplication::focusWidget()); }

}  // namespace

// The keyboard alone: Ctrl+Tab and Ctrl+Page Down turn the pages forward
// (round), Ctrl+Shift+Tab and Ctrl+Page Up back, from a control on a page,
// the focus going to the new page's first control; a page's controls come
// in reading order with its Default button last; Escape closes the window.
TEST_F(OptionsWindowTest, KeyboardTurnsPagesAndEscapeCloses) {
    dialogs::Options& w = open();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    framework::TabPanel& tabs = w.OptionsTab();
    tabs.ClickTab(1);  // Math
    w.gammaOption().SetFocus();
    ASSERT_EQ(focusName(w), "gammaOption");

    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(w), "clipZeroOption") << "the check boxes before Default";
    for (int i = 0; i < 12 && focusName(w) != "DefaultOption(2)"; ++i)
        press(Qt::Key_Tab);
    EXPECT_EQ(focusName(w), "DefaultOption(2)");
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(w), "DefaultOption(0)") << "Default last on its page, then Default-All and OK";
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(w), "OK");

    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        int page;
        QString focus;
    };
    w.gammaOption().SetFocus();
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 2, "DisplayTypeSelect"},
        {Qt::Key_PageDown, Qt::ControlModifier, 3, "dimOption"},
        {Qt::Key_Tab, Qt::ControlModifier, 0, "ProfileListBox"},
        {Qt::Key_PageUp, Qt::ControlModifier, 3, "dimOption"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2, "DisplayTypeSelect"},
    };
    for (const Step& s : steps) {
        press(s.key, s.mods);
        EXPECT_EQ(tabs.SelectedPanelIndex(), s.page) << s.focus.toStdString();
        EXPECT_EQ(focusName(w), s.focus) << s.page;
    }

    ASSERT_TRUE(w.Visible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(prompt.texts().isEmpty()) << "closed as the close box does, with nothing asked";
}
