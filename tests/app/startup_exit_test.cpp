// The start-up sequence in its order, the splash screen, restoring the
// previous layout, and the exit sequence with scripted answers.

#include "app/app_startup.h"
#include "app/splash_screen.h"
#include "app/window_layout.h"
#include "framework/aside_syncs.h"
#include "framework/whole_file_writer.h"
#include "shell_fixture.h"

#include "tests/support/filling_disk.h"
#include "tests/support/read_file.h"
#include "tests/support/write_failures.h"
#include "tests/tools/on_screen.h"
#include "framework/window_list.h"
#include "framework/work_area.h"

#include "data/shipped_decks_path.h"

#include "colour/text_format.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace {

// Replaces the start-up's first steps with recorders for the test's lifetime.
class LoggedStartup {
public:
    explicit LoggedStartup(QStringList& log, bool prefsOk = true, bool dataOk = true, int64_t version = 0x23F00206) {
        App::StartupSteps& s = App::Steps();
        s.readPreferences = [&log, prefsOk] {
            log << "preferences";
            return prefsOk;
        };
        s.getVersion = [&log, version] {
            log << "version";
            return version;
        };
        s.loadReferenceData = [&log, dataOk] {
            log << "reference data";
            if (!dataOk) {
                GV::RealQuit = true;
                framework::MsgBox("(EM-19) Tessara cannot open the ColorDecks database. This program will terminate.");
            }
            return dataOk;
        };
    }
    ~LoggedStartup() { App::ResetStartupSteps(); }
};

// The start-up's own preferences step, the later steps recorded.
class OwnPreferencesStep : public LoggedStartup {
public:
    explicit OwnPreferencesStep(QStringList& log) : LoggedStartup(log) {
        const App::StartupSteps logged = App::Steps();
        App::ResetStartupSteps();
        App::Steps().getVersion = logged.getVersion;
        App::Steps().loadReferenceData = logged.loadReferenceData;
    }
};

}  // namespace

TEST_F(ShellTest, StartUpRunsItsStepsInOrderAndEndsWithTheSplashScreen) {
    QStringList log;
    LoggedStartup steps(log);
    GV::winCaption.clear();
    ASSERT_TRUE(App::Event_Open());
    EXPECT_EQ(log.join('|'), "preferences|version|reference data");
    EXPECT_TRUE(prompt_.texts().isEmpty());
    // Metrics, fonts, colours and the title were set before the main window opened.
    EXPECT_EQ(top().Title(), "Zelvarin Tessara ");
    EXPECT_EQ(GV::slidPosY, 150);
    EXPECT_EQ(GV::dispDY, 41);
    EXPECT_EQ(GV::SM_MinHsize, 792);
    EXPECT_EQ(GV::FS_DataPrint, 12);
    EXPECT_EQ(GV::fontGrScale, "Arial");
    EXPECT_EQ(GV::grColor, 0xFFFFFFu);
    EXPECT_EQ(GV::major, 6);
    EXPECT_EQ(GV::minor, 2);
    // The main window waits hidden behind the splash screen, and was never
    // shown at all: no native window has been made for it yet.
    EXPECT_FALSE(top().Visible());
    EXPECT_FALSE(top().testAttribute(Qt::WA_WState_Created));
    EXPECT_EQ(top().windowHandle(), nullptr);
    app::SplashScreen* splash = app::SplashScreen::Existing();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->Visible());
    EXPECT_EQ(splash->Width(), 560);
    EXPECT_EQ(splash->Height(), 427);
    EXPECT_EQ(splash->Left(), (1920 - 560) / 2);
    EXPECT_EQ(splash->Top(), (1080 - 427) / 2);
    EXPECT_EQ(splash->Timer1().Period(), 4000);
    EXPECT_EQ(splash->Timer1().RunMode(), framework::Timer::Mode::Single);
    const QImage shot = splash->grab().toImage();
    EXPECT_NE(shot.pixelColor(10, 10), shot.pixelColor(500, 300));  // the picture is its backdrop

    // Four seconds later: the main window shows and the splash screen goes.
    splash->Timer1().Fire();
    EXPECT_TRUE(top().Visible());
    EXPECT_EQ(app::SplashScreen::Existing(), nullptr);
    EXPECT_EQ(splash->Timer1().RunMode(), framework::Timer::Mode::Off);
}

// The start-up's own preferences step on a file it cannot read (a folder in
// its place): one warning with the system's reason, and the start goes on.
TEST_F(ShellTest, UnreadablePreferencesAreReportedAndStartUpGoesOn) {
    QStringList log;
    OwnPreferencesStep steps(log);
    QDir().mkpath(app::PreferencesFile::FilePath());
    ASSERT_TRUE(App::Event_Open());
    // A folder in the file's place is the user's, no fault of the program:
    // one warning with the reason, no error number and nobody to contact.
    ASSERT_EQ(prompt_.texts().size(), 1) << prompt_.texts().join("|");
    const QString file = app::PreferencesFile::FilePath();
    EXPECT_EQ(prompt_.texts()[0], "WARNING: Preferences could not be read.\n< " + file +
                                      " > is a folder, not a file.\nThe first-run settings are used, and < " + file +
                                      " > is left as it is: the settings of this session will not be saved.");
    EXPECT_EQ(log.join('|'), "version|reference data");
    EXPECT_NE(app::SplashScreen::Existing(), nullptr);
}

// A first start in a new home whose first file cannot be written (a full
// disk, a failing device, at its write or as it is put in place): one
// message, the save's, with the system's reason; no warning that the
// preferences could not be read, as there was nothing to read. The start
// goes on with the first-run settings.
TEST_F(ShellTest, AFirstStartWhoseFileCannotBeWrittenSaysSoOnce) {
    QStringList log;
    OwnPreferencesStep steps(log);
    const QString file = app::PreferencesFile::FilePath();
    const struct {
        framework::SaveStep step;
        int error;
    } cases[] = {{framework::SaveStep::Write, ENOSPC},
                 {framework::SaveStep::Write, EIO},
                 {framework::SaveStep::Rename, ENOSPC},
                 {framework::SaveStep::Rename, EIO}};
    for (const auto& c : cases) {
        SCOPED_TRACE(qt_error_string(c.error).toStdString());
        ASSERT_FALSE(QFileInfo::exists(file)) << "a new home";
        prompt_.shown.clear();
        {
            test_support::ScopedWriteFailures failures;
            failures.Fail(c.step, c.error);
            ASSERT_TRUE(App::Event_Open());
        }
        EXPECT_EQ(prompt_.texts(),
                  QStringList{"There was a problem saving the preferences file.\nThe settings of this session were "
                              "NOT saved to < " + QDir::toNativeSeparators(file) + " >.\n" + qt_error_string(c.error)});
        EXPECT_EQ(GV::ST_GUI_ISO, "312060120601206009") << "the first-run settings";
        EXPECT_NE(app::SplashScreen::Existing(), nullptr) << "the start went on";
    }
}

TEST_F(ShellTest, FatalDatabaseErrorEndsBeforeTheMainWindowExists) {
    QStringList log;
    LoggedStartup steps(log, true, false);
    EXPECT_FALSE(App::Event_Open());
    EXPECT_EQ(prompt_.texts().size(), 1);
    EXPECT_EQ(app::TopWindow::Existing(), nullptr);
    EXPECT_EQ(app::SplashScreen::Existing(), nullptr);
    EXPECT_EQ(framework::WindowList::instance().WindowCount(), 0);
}

TEST_F(ShellTest, VersionBytesChooseTheScaleFont) {
    const struct {
        int64_t version;
        int major, minor;
        const char* scaleFont;
    } cases[] = {{0x0A28'0105, 5, 1, "Tahoma"}, {0x0A28'0005, 5, 0, "Arial"}, {0x0A28'0205, 5, 2, "Arial"},
                 {0x0000'FF06, 6, 255, "Arial"}, {0x4A61'000A, 10, 0, "Arial"}};
    for (const auto& c : cases) {
        QStringList log;
        LoggedStartup steps(log, true, true, c.version);
        ASSERT_TRUE(App::Event_Open());
        EXPECT_EQ(GV::major, c.major);
        EXPECT_EQ(GV::minor, c.minor);
        EXPECT_EQ(GV::fontGrScale, c.scaleFont);
        // Sizes and bold flags never depend on the version.
        EXPECT_EQ(GV::FS_GrAxis, 13);
        EXPECT_EQ(GV::FS_GrLegend, 13);
        EXPECT_EQ(GV::FS_GrScale, 11);
        EXPECT_EQ(GV::FS_GrSmText, 9);
        EXPECT_TRUE(GV::FW_GrLegend);
        EXPECT_FALSE(GV::FW_GrAxis);
        framework::InstanceTable::DestroyAll();
        framework::WindowList::instance().Clear();
    }
}

TEST_F(ShellTest, DimOptionFromThePreferencesGivesTheGreyBackground) {
    QStringList log;
    LoggedStartup steps(log);
    App::Steps().readPreferences = [] {
        GV::DIMmode = 1;
        return true;
    };
    ASSERT_TRUE(App::Event_Open());
    EXPECT_EQ(GV::grColorDim, 0xC0C0C0u);
    EXPECT_EQ(GV::grColor, 0xC0C0C0u);
}

// ---- restoring the previous layout -----------------------------------------

TEST_F(ShellTest, PreviousLayoutReopensToolsInStackingOrderWithTheirButtons) {
    GV::PrefOpenedWindows = ",Window1,CRI,TopWindow";
    GV::PrefOpenWinLeft = ",10,520,300";
    GV::PrefOpenWinTop = ",244,273,120";
    app::TopWindow& w = top();
    settle();
    EXPECT_EQ(tool("Window1").Left(), 10);
    EXPECT_EQ(tool("Window1").Top(), 244);
    EXPECT_EQ(tool("CRI").Left(), 520);
    EXPECT_EQ(tool("CRI").Top(), 273);
    EXPECT_EQ(w.Left(), 300);
    EXPECT_EQ(w.Top(), 120);
    EXPECT_EQ(GV::frontmostTool(), "CRI");
    EXPECT_EQ(pushed(), QStringList{"CRI"});
    EXPECT_TRUE(bar().ToolButtonGraphics.Enabled());
    EXPECT_EQ(existing("Munsell"), nullptr);
    // The reopened tools did not step aside: they are in the recorded list.
    EXPECT_EQ(GV::PrefOpenedWindows, ",Window1,CRI,TopWindow");
}

TEST_F(ShellTest, WindowRestoredOffEveryScreenComesBackOntoTheMainScreen) {
    GV::PrefOpenedWindows = ",Graph,TopWindow";
    GV::PrefOpenWinLeft = ",-900,-5000";
    GV::PrefOpenWinTop = ",-700,200";
    top();
    // At the main screen's corner, its frame included.
    const QMargins frame = framework::OwnFrame(tool("Graph"));
    EXPECT_EQ(tool("Graph").Left(), frame.left());
    EXPECT_EQ(tool("Graph").Top(), frame.top());
    EXPECT_EQ(top().Left(), 10);  // -5000 is below 50 - 936
}

// Saved on a second screen that is gone (one 1920 x 1040 screen now): moved
// onto the main screen at its right edge, as near to where they were as fits,
// the two would lie one on the other, RAL over Munsell's title bar: RAL goes
// on to the nearest place that leaves a third of that title bar in view, and
// the windows are not arranged.
TEST_F(ShellTest, LayoutFromAScreenThatIsGoneComesOntoTheMainScreen) {
    GV::PrefOpenedWindows = ",Munsell,RAL,TopWindow";
    GV::PrefOpenWinLeft = ",2500,2600,2000";
    GV::PrefOpenWinTop = ",300,300,120";
    app::TopWindow& w = top();
    settle();
    const QRect area(0, 0, 1920, 1040);
    const auto outer = [](const framework::WindowCore& c) {
        return QRect(c.Left(), c.Top(), c.Width(), c.ShownContentHeight()).marginsAdded(c.AroundContent());
    };
    const QRect munsell = outer(tool("Munsell")), ral = outer(tool("RAL"));
    EXPECT_EQ(munsell.right(), area.right()) << "as near to where it was as fits";
    EXPECT_EQ(tool("Munsell").Top(), 300);
    EXPECT_TRUE(area.contains(ral));
    EXPECT_TRUE(area.contains(outer(w)));
    const QRect title(munsell.topLeft(), QSize(munsell.width(), 20));
    EXPECT_GE(tools_test::VisibleShare(title, {ral}), 1.0 / 3) << "Munsell's title bar";
    EXPECT_LT((ral.topLeft() - munsell.topLeft()).manhattanLength(), 20) << "RAL no further than it takes";
    EXPECT_EQ(GV::PrefOpenedWindows, ",Munsell,RAL,TopWindow");
}

TEST_F(ShellTest, TwoScreensKeepALayoutThatFitsThem) {
    screens_.screens = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 1.0},
                        {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1000), 1.0}};
    GV::PrefOpenedWindows = ",Munsell,TopWindow";
    GV::PrefOpenWinLeft = ",2500,300";
    GV::PrefOpenWinTop = ",300,200";
    top();
    EXPECT_EQ(tool("Munsell").Left(), 2500);
    EXPECT_EQ(GV::PrefOpenedWindows, ",Munsell,TopWindow");
}

TEST_F(ShellTest, ArrangeCascadesTheVisibleToolsAndFitsTheRgbWindow) {
    top().Show();
    tool("CRI").ShowFront();
    tool("Window1").ShowFront();
    tool("Munsell").ShowFront();
    tool("Density");  // hidden: neither listed nor moved
    const int densityLeft = tool("Density").Left();
    tool("Window1").SetWidth(1200);
    tool("Window1").SetHeight(900);
    GV::SM_WinHsize = 1200;  // the user's size, as a drag records it
    GV::SM_WinVsize = 900;
    settle();
    App::ArrangeAllWindows();
    const int h = top().Height();
    EXPECT_EQ(GV::PrefOpenedWindows, ",CRI,Window1,Munsell");
    EXPECT_EQ(top().Left(), 10);
    EXPECT_EQ(top().Top(), h + 70);
    EXPECT_EQ(tool("Window1").Left(), 10);
    EXPECT_EQ(tool("Window1").Top(), h + 180);
    EXPECT_EQ(tool("Munsell").Left(), 40);
    EXPECT_EQ(tool("CRI").Left(), 70);
    EXPECT_EQ(tool("CRI").Top(), h + 238);
    EXPECT_EQ(tool("Window1").Width(), 1032);
    EXPECT_EQ(tool("Window1").Height(), 1040 - (h + 190));
    EXPECT_EQ(tool("Density").Left(), densityLeft);
    EXPECT_FALSE(tool("Density").Visible());
    EXPECT_EQ(GV::frontmostTool(), "CRI");
}

// ---- the exit --------------------------------------------------------------

TEST_F(ShellTest, OnlyTheMainWindowExitsWithoutAQuestion) {
    createPreferencesFile();
    top().Show();
    GV::PrefOpenedWindows = ",Munsell";
    QPointer<app::TopWindow> main = &top();
    main->Close();
    const bool mainClosed = !main || main->Closed();
    EXPECT_TRUE(mainClosed);
    EXPECT_TRUE(prompt_.texts().isEmpty());
    EXPECT_FALSE(GV::RealQuit);
    EXPECT_EQ(sleeper_.sleeps, std::vector<int>{300});
    QFile f(app::PreferencesFile::FilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("PrefOpenedWindows: \",Munsell\""));
}

TEST_F(ShellTest, CancelKeepsEverythingAsItWas) {
    createPreferencesFile();
    top().Show();
    tool("CRI").ShowFront();
    tool("Graph");  // hidden
    settle();
    prompt_.answer(framework::PromptButton::Cancel);
    top().Close();
    EXPECT_FALSE(top().Closed());
    ASSERT_EQ(prompt_.shown.size(), 2u);
    EXPECT_EQ(prompt_.shown[0].kind, framework::ScriptedPrompt::Shown::BeepSound);
    const framework::CautionDialog& d = prompt_.shown[1].dialog;
    EXPECT_EQ(d.message, "Do you really want to close the program?");
    EXPECT_EQ(d.explanation, "Tool data will not be saved automatically!");
    EXPECT_EQ(d.title, "Tessara");
    EXPECT_EQ(d.actionCaption, "Exit");
    EXPECT_EQ(d.alternateCaption, "");
    EXPECT_EQ(d.cancelCaption, framework::StandardCancelCaption());
    EXPECT_TRUE(tool("CRI").Visible());
    EXPECT_FALSE(GV::RealQuit);
    EXPECT_TRUE(sleeper_.sleeps.empty());
}

TEST_F(ShellTest, ExitRecordsTheVisibleToolsClosesThemAndSaves) {
    createPreferencesFile();
    top().Show();
    top().SetLeft(200);
    top().SetTop(150);
    tool("Graph").ShowFront();
    tool("CRI").ShowFront();
    tool("MI");  // hidden: asked about, not recorded
    settle();
    QPointer<QWidget> cri = &tool("CRI");
    const int criLeft = tool("CRI").Left();
    QPointer<app::TopWindow> main = &top();
    main->Close();
    const bool mainClosed = !main || main->Closed();
    settle();
    EXPECT_TRUE(mainClosed);
    EXPECT_TRUE(GV::RealQuit);
    EXPECT_EQ(GV::PrefOpenedWindows, ",Graph,CRI,TopWindow");
    EXPECT_EQ(text::NthField(GV::PrefOpenWinLeft, u",", 3), QString::number(criLeft));
    EXPECT_EQ(text::NthField(GV::PrefOpenWinLeft, u",", 4), "200");
    EXPECT_EQ(text::NthField(GV::PrefOpenWinTop, u",", 4), "150");
    EXPECT_TRUE(cri.isNull());  // really closed
    EXPECT_EQ(existing("MI"), nullptr);
    EXPECT_EQ(sleeper_.sleeps, std::vector<int>{300});
    QFile f(app::PreferencesFile::FilePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("PrefOpenedWindows: \",Graph,CRI,TopWindow\""));
}

TEST_F(ShellTest, ExitWhileMinimizedRecordsOnlyTheMainWindow) {
    createPreferencesFile();
    top().Show();
    tool("Whiteness").ShowFront();
    settle();
    top().Minimize();
    settle();
    QPointer<app::TopWindow> main = &top();
    main->Close();
    const bool mainClosed = !main || main->Closed();
    EXPECT_TRUE(mainClosed);
    EXPECT_EQ(GV::PrefOpenedWindows, ",TopWindow");
}

TEST_F(ShellTest, PreferencesThatCannotBeSavedWarnOnceAndTheExitGoesOn) {
    // No preferences file: a save other than the first run's fails.
    top().Show();
    QPointer<app::TopWindow> main = &top();
    main->Close();
    const bool mainClosed = !main || main->Closed();
    EXPECT_TRUE(mainClosed);
    ASSERT_EQ(prompt_.texts(), QStringList{"WARNING: Preferences could not be saved."});
    EXPECT_EQ(prompt_.beeps(), 1);
    EXPECT_EQ(prompt_.shown.back().dialog.actionCaption, "OK");
    EXPECT_EQ(sleeper_.sleeps, std::vector<int>{300});
}

TEST_F(ShellTest, AfterAFatalStartUpErrorTheExitAsksAndSavesNothing) {
    top().Show();
    tool("Density");
    GV::RealQuit = true;
    QPointer<app::TopWindow> main = &top();
    main->Close();
    const bool mainClosed = !main || main->Closed();
    settle();
    EXPECT_TRUE(mainClosed);
    EXPECT_TRUE(prompt_.shown.empty());
    EXPECT_TRUE(sleeper_.sleeps.empty());
    EXPECT_EQ(existing("Density"), nullptr);
}

// ---- the real start-up steps -------------------------------------------------

TEST_F(ShellTest, FirstRunWithTheShippedDatabaseStartsQuietly) {
    App::ResetStartupSteps();
    QDir().mkpath(paths_->paths().ProgramFolder());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS),
                            paths_->paths().ProgramFolder() + "/ColorDecks_R2.zvd"));
    ASSERT_TRUE(App::Event_Open());
    EXPECT_TRUE(prompt_.texts().isEmpty());  // first run: no message
    EXPECT_TRUE(QFile::exists(app::PreferencesFile::FilePath()));
    ASSERT_NE(app::TopWindow::Existing(), nullptr);
    EXPECT_FALSE(top().Visible());
    EXPECT_NE(app::SplashScreen::Existing(), nullptr);
    EXPECT_EQ(GV::illuminantID, 7);  // the reference data were loaded
}

// On a home without the deck database the start copies the shipped one into
// the documents folder: the copy is in place, whole, and read at once, and its
// sync runs aside, so that the windows come while a slow disk still syncs
// it (a start that waited would wait here for the held sync, 30 s, and say
// so by WaitedOut).
TEST_F(ShellTest, TheFirstStartDoesNotWaitForTheDeckCopysSync) {
    App::ResetStartupSteps();
    QDir().mkpath(paths_->paths().ProgramFolder());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS),
                            paths_->paths().ProgramFolder() + "/ColorDecks_R2.zvd"));
    const QString copy = paths_->paths().DocumentsFolder() + "/Zelvarin/ColorDecks_R2.zvd";
    // The home's preferences from an earlier start (whose first save the
    // start waits for): the deck copy is the start's one write.
    createPreferencesFile();
    test_support::HeldSync disk;
    {
        const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
        ASSERT_TRUE(App::Event_Open());
        EXPECT_TRUE(disk.WaitUntilReached()) << "the copy's sync never began";
        EXPECT_FALSE(disk.WaitedOut()) << "the start waited for a sync";
        ASSERT_NE(app::TopWindow::Existing(), nullptr);
        EXPECT_NE(app::SplashScreen::Existing(), nullptr);
        EXPECT_EQ(test_support::ReadWholeFile(copy), test_support::ReadWholeFile(TESSARA_SHIPPED_DECKS))
            << "the copy is whole under its name while its sync is held";
        EXPECT_EQ(GV::DeckNames(0), "Munsell renotation") << "and its decks are read";
        EXPECT_GT(GV::HVC_Data.ubound(1), 650);
        EXPECT_TRUE(prompt_.texts().isEmpty());
        disk.Release();
        framework::WaitForAsideSyncs();
        app::PreferencesFile::WaitForSaves();
    }
    EXPECT_FALSE(disk.WaitedOut());
    EXPECT_EQ(QDir(paths_->paths().DocumentsFolder() + "/Zelvarin").entryList(QDir::Files | QDir::Hidden),
              QStringList{"ColorDecks_R2.zvd"});
}

// On a new home the start writes both of its files, the deck copy and the
// first preferences, and waits for neither's sync: each is whole under its
// name while its sync is held (a start that waited would wait out the held
// sync, 30 s).
TEST_F(ShellTest, TheFirstStartOnANewHomeWaitsForNoSync) {
    App::ResetStartupSteps();
    QDir().mkpath(paths_->paths().ProgramFolder());
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS),
                            paths_->paths().ProgramFolder() + "/ColorDecks_R2.zvd"));
    ASSERT_FALSE(QFile::exists(app::PreferencesFile::FilePath()));
    test_support::HeldSync disk;
    {
        const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
        ASSERT_TRUE(App::Event_Open());
        EXPECT_TRUE(disk.WaitUntilReached(2)) << "both syncs began";
        EXPECT_FALSE(disk.WaitedOut()) << "the start waited for a sync";
        ASSERT_NE(app::TopWindow::Existing(), nullptr);
        EXPECT_TRUE(prompt_.texts().isEmpty());
        // Whole: from the version line to the end mark the writer puts last.
        const QByteArray written = test_support::ReadWholeFile(app::PreferencesFile::FilePath());
        EXPECT_TRUE(written.startsWith("Tessara version: ") && written.endsWith(" \n\n"))
            << "the first preferences are whole under their name while their sync is held";
        disk.Release();
        framework::WaitForAsideSyncs();
        app::PreferencesFile::WaitForSaves();
    }
    EXPECT_FALSE(disk.WaitedOut());
}

TEST_F(ShellTest, MissingDatabaseShowsOneMessageAndNoWindow) {
    App::ResetStartupSteps();
    EXPECT_FALSE(App::Event_Open());
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].startsWith(
        "(EM-19) Tessara cannot open the ColorDecks database. This program will terminate.\nThe database < "));
    EXPECT_TRUE(prompt_.texts()[0].contains("ColorDecks_R2.zvd > cannot be used: the file is missing, and the shipped "
                                            "database < "));
    EXPECT_TRUE(prompt_.texts()[0].endsWith("ColorDecks_R2.zvd > cannot be read: No such file or directory."));
    EXPECT_TRUE(GV::RealQuit);
    EXPECT_EQ(app::TopWindow::Existing(), nullptr);
    EXPECT_EQ(app::SplashScreen::Existing(), nullptr);
}

namespace {

// The shipped database in place and the preferences file the program writes
// with `values`, changed by `damage`, as the start-up finds it; the shared
// state back at its start values. The bytes written.
QByteArray writeDamagedPreferences(const QString& programFolder, const std::function<void()>& values,
                                   const std::function<QByteArray(QByteArray)>& damage) {
    App::ResetStartupSteps();
    QDir().mkpath(programFolder);
    EXPECT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS), programFolder + "/ColorDecks_R2.zvd"));
    EXPECT_TRUE(app::PreferencesFile::loadTXT());
    values();
    EXPECT_TRUE(app::PreferencesFile::saveTXT(false));
    QFile file(app::PreferencesFile::FilePath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = damage(file.readAll());
    file.close();
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    GV::resetForTests();
    return bytes;
}

QStringList savedLines() {
    QFile file(app::PreferencesFile::FilePath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll()).split('\n');
}

}  // namespace


// A preferences file with a NUL in one value and a value left unclosed: the
// start-up reads every other key, says once which keys it dropped and where
// the file as it was is kept, and the windows of the last exit open again;
// the next exit writes each value on its own line.
TEST_F(ShellTest, DamagedPreferencesCostOnlyTheirKeysThroughTheStartUp) {
    const QByteArray bytes = writeDamagedPreferences(
        paths_->paths().ProgramFolder(),
        [] {
            GV::PrefOpenedWindows = ",CRI,TopWindow";
            GV::PrefOpenWinLeft = ",520,300";
            GV::PrefOpenWinTop = ",273,200";
            GV::PrefInstrument = "i1Pro 3";
        },
        [](QByteArray b) {
            b.replace("PrefDisplayType: \"LCD\"", QByteArray("PrefDisplayType: \"LC\0D\"", 23));
            b.replace("PrefMeasurements: \"PRECISION\"", "PrefMeasurements: \"SPECTRAL");
            return b;
        });
    const QString path = app::PreferencesFile::FilePath();
    QFile file(path);

    ASSERT_TRUE(App::Event_Open());
    ASSERT_EQ(prompt_.texts().size(), 1);
    const QString warning = prompt_.texts()[0];
    // Each value as it stood on its line, in the file's escapes.
    const QString start = "WARNING: Some preferences could not be read: PrefDisplayType, PrefMeasurements.\n"
                          "PrefDisplayType was \"LC\"#00D\"; it takes one of \"LCD\", \"CRT\".\n"
                          "PrefMeasurements was \"SPECTRAL\"; it takes one of \"PRECISION\", \"SPEED\".\n"
                          "They take their first-run values. The file as it was is kept as < ";
    ASSERT_TRUE(warning.startsWith(start)) << warning;
    const QString kept = warning.mid(start.size()).chopped(3);
    EXPECT_TRUE(warning.endsWith(" >.")) << warning;
    EXPECT_EQ(QFileInfo(kept).absolutePath(), QFileInfo(path).absolutePath());
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), bytes);
    EXPECT_EQ(GV::PrefDisplayType, "LCD");
    EXPECT_EQ(GV::PrefMeasurements, "PRECISION");
    EXPECT_EQ(GV::PrefInstrument, "i1Pro 3");

    // Four seconds later the main window shows and reopens the CRI window.
    app::SplashScreen::Existing()->Timer1().Fire();
    settle();
    ASSERT_NE(existing("CRI"), nullptr);
    EXPECT_TRUE(tool("CRI").Visible());
    EXPECT_EQ(tool("CRI").Left(), 520);

    prompt_.shown.clear();
    QPointer<app::TopWindow> main = &top();
    main->Close();
    ASSERT_TRUE(!main || main->Closed());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The version line, a line per key, the blank line and the empty one.
    ASSERT_EQ(lines.size(), qsizetype(GV::PreferenceTable().size()) + 4);
    for (qsizetype i = 0; i <= qsizetype(GV::PreferenceTable().size()); ++i)
        EXPECT_TRUE(lines[i].endsWith('"') && lines[i].count('"') >= 2) << lines[i].toStdString();
    EXPECT_TRUE(lines.contains("PrefMeasurements: \"PRECISION\""));
    EXPECT_TRUE(lines.contains("PrefDisplayType: \"LCD\""));
    EXPECT_TRUE(lines.contains("PrefOpenedWindows: \",CRI,TopWindow\""));
}

// CR-only line ends and one byte that is not UTF-8 in one value: the start
// names that key alone, the CRI window of the last exit opens again, and the
// exit writes every other value back as the file gave it.
TEST_F(ShellTest, CrLineEndsAndABadByteCostOneKeyThroughTheStartUp) {
    writeDamagedPreferences(
        paths_->paths().ProgramFolder(),
        [] {
            GV::PrefOpenedWindows = ",CRI,TopWindow";
            GV::PrefOpenWinLeft = ",520,300";
            GV::PrefOpenWinTop = ",273,200";
            GV::PrefInstrument = "i1Pro 3";
            GV::PrefCRI_RptManufacturer = "Acme";
            GV::PrefCRI_RptModel = "keepX";
        },
        [](QByteArray b) {
            b.replace("PrefCRI_RptManufacturer: \"Acme\"", "PrefCRI_RptManufacturer: \"Ac\xffme\"");
            b.replace('\n', '\r');
            return b;
        });

    ASSERT_TRUE(App::Event_Open());
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].startsWith("WARNING: Some preferences could not be read: PrefCRI_RptManufacturer.\n"))
        << prompt_.texts()[0];
    EXPECT_EQ(GV::PrefInstrument, "i1Pro 3");
    EXPECT_EQ(GV::PrefCRI_RptModel, "keepX");
    app::SplashScreen::Existing()->Timer1().Fire();
    settle();
    ASSERT_NE(existing("CRI"), nullptr);
    EXPECT_TRUE(tool("CRI").Visible());
    EXPECT_EQ(tool("CRI").Left(), 520);

    prompt_.shown.clear();
    QPointer<app::TopWindow> main = &top();
    main->Close();
    ASSERT_TRUE(!main || main->Closed());
    const QStringList lines = savedLines();
    EXPECT_TRUE(lines.contains("PrefInstrument: \"i1Pro 3\""));
    EXPECT_TRUE(lines.contains("PrefCRI_RptModel: \"keepX\""));
    EXPECT_TRUE(lines.contains("PrefCRI_RptManufacturer: \"\""));
    EXPECT_TRUE(lines.contains("PrefOpenedWindows: \",CRI,TopWindow\""));
}

// The custom space, with its own white, on the right side of RGB vs RGB;
// its primaries' line gone and its white's line cut to one number: the start
// names both keys, the space takes the first-run primaries and white, no
// read-out of the window shows a number that is not one, and the exit writes
// positive primaries and white.
TEST_F(ShellTest, ADamagedPrimariesLineLeavesTheCustomSpaceUsable) {
    writeDamagedPreferences(
        paths_->paths().ProgramFolder(),
        [] {
            GV::PrefOpenedWindows = ",Window1,TopWindow";
            GV::PrefOpenWinLeft = ",40,300";
            GV::PrefOpenWinTop = ",140,20";
            GV::space2ID = 24;
            GV::Custom_SpaceCode = "99990101";  // the custom white
        },
        [](QByteArray b) {
            const qsizetype at = b.indexOf("\nCustom_Illuminant: \"") + 1;
            const qsizetype end = b.indexOf('\n', at);
            b.replace(at, end - at, "Custom_Illuminant: \"0.3127\"");
            const qsizetype primaries = b.indexOf("\nCustom_primaries: \"") + 1;
            b.remove(primaries, b.indexOf('\n', primaries) + 1 - primaries);
            return b;
        });

    ASSERT_TRUE(App::Event_Open());
    ASSERT_EQ(prompt_.texts().size(), 1);
    EXPECT_TRUE(prompt_.texts()[0].startsWith("WARNING: Some preferences could not be read: Custom_primaries, "
                                              "Custom_Illuminant.\n"))
        << prompt_.texts()[0];
    app::SplashScreen::Existing()->Timer1().Fire();
    settle();
    ASSERT_NE(existing("Window1"), nullptr);
    ASSERT_TRUE(tool("Window1").Visible());
    EXPECT_EQ(GV::space2ID, 24);
    const QRegularExpression notANumber("\\b(nan|inf)\\b", QRegularExpression::CaseInsensitiveOption);
    int readOuts = 0;
    for (const QWidget* w : tool("Window1").findChildren<QWidget*>()) {
        const QVariant text = w->property("text");
        if (!text.isValid())
            continue;
        const QString t = text.toString();
        ++readOuts;
        EXPECT_FALSE(notANumber.match(t).hasMatch()) << w->objectName() << ": " << t;
    }
    EXPECT_GT(readOuts, 20);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_TRUE(std::isfinite(GV::XYZtoRGB(24, i, j))) << i << j;

    QPointer<app::TopWindow> main = &top();
    main->Close();
    ASSERT_TRUE(!main || main->Closed());
    const QStringList lines = savedLines();
    EXPECT_TRUE(lines.contains("Custom_primaries: \"0.64\t0.33\t0.21\t0.71\t0.15\t0.06\""));
    EXPECT_TRUE(lines.contains("Custom_Illuminant: \"0.345666841\t0.35848671\""));
}
