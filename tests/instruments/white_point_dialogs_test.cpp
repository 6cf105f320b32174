// The white-point dialogs (display choice, white patch) and the
// not-connected dialog, driven through their handlers.

#include "colorimeter_fixture.h"
#include "white_point_keys.h"

#include "framework/instance.h"
#include "framework/window_list.h"
#include "framework/picture_io.h"
#include "framework/qt_prompt.h"
#include "instruments/i1pro_drivers.h"
#include "instruments/main_window_link.h"
#include "instruments/not_connected.h"
#include "instruments/spectro_reading.h"
#include "instruments/white_cal_patch.h"
#include "instruments/white_point.h"
#include "instruments/white_point_location.h"
#include "tests/support/key_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

namespace GV = GlobalVariables;
using namespace platform::instrument_libs;
using framework::Timer;
using instruments::WhiteCalPatch;
using instruments::WhitePointLocation;

namespace {

// Records what the instrument code asks of the main window.
class RecordingMainWindow : public instruments::MainWindowLink {
public:
    // The poll starts in Multiple, the running state, so a pause shows as Off and a restored poll
    // as Multiple again.
    RecordingMainWindow() : timer(&owner, 300, Timer::Mode::Multiple) {}
    // The instrument name is added as it stands at the moment of the call. A bare
    // "updatePeripheralGUI:" therefore means the name had already been cleared when the panel was
    // redrawn.
    void updatePeripheralGUI() override { events << "updatePeripheralGUI:" + GV::InstrumentNameInternal; }
    void setWhitePointReadout(uint32_t colour, const QString& caption) override {
        readoutColour = colour;
        readout = caption;
    }
    // The event is noted before the callback runs. The callback is optional and has to be tested,
    // because calling an empty std::function throws.
    void reconnect() override {
        events << "reconnect";
        if (onReconnect)
            onReconnect();
    }
    QString selectorText() override { return QString(); }
    framework::Timer* keyPollTimer() override { return &timer; }

    // Must stay declared before timer: members are constructed in the order of declaration, and
    // the timer is given this object's address.
    QObject owner;
    Timer timer;
    QStringList events;
    uint32_t readoutColour = 0;
    QString readout;
    std::function<void()> onReconnect;
};

// The base fixture's scripted host stays installed unless a test takes it out. Most tests here
// create one dialog and call its handlers directly; those that run the whole sequence install a
// null host, so that the production one shows the real dialogs.
class WhitePointDialogs : public instruments::testing::ColorimeterFixture {
protected:
    // The windows go first, while the fake screens and the recording main window, which are
    // members and outlive TearDown, are still installed.
    void TearDown() override {
        framework::InstanceTable::DestroyAll();
        ColorimeterFixture::TearDown();
    }
    // Screen 0 is fixed at 1920 x 1080 with 40 pixels less of available height; just the second
    // screen varies, and its available area equals its full area.
    void twoScreens(QRect second) {
        screens.screens = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), 1.0},
                           {second, second, 1.0}};
    }
    // Sets the preference as well as connecting, since the dialogs choose the instrument's key and
    // reading by the preference. Callers assert the result: without a handle the key polls have
    // nothing to ask.
    bool connectI1Pro2() {
        attach(Sim::kI1Pro64, SimDevice::i1Pro2());
        QString m;
        GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
        return GV::i1Pro2_checkDevice(m);
    }

    // Declared before screensScope, which refers to it. Destruction runs the other way round, so
    // the seam is released before the fake screens disappear.
    platform::FakeScreens screens;
    platform::ScopedSeam<platform::ScreenApi> screensScope{screens};
    platform::Installed<RecordingMainWindow, instruments::MainWindowLink> main;
};

TEST_F(WhitePointDialogs, DisplayChoiceWithOneAndTwoScreens) {
    auto& one = framework::Instance<WhitePointLocation>();
    EXPECT_EQ(one.Title(), "White Point calibration - Display selection");
    EXPECT_EQ(one.LeftDisplayButton().Caption(), "This display");
    // The place of the Other button with one screen. Step 2 puts the Measure button at the same
    // 320.
    EXPECT_EQ(one.OtherDisplayButton().Left(), 320);
    EXPECT_FALSE(one.RightDisplayButton().Visible());
    EXPECT_FALSE(one.MeasureButton().Visible());
    EXPECT_EQ(one.TimerCalPatch().RunMode(), Timer::Mode::Multiple) << "the key poll runs in step 1";
    one.LeftDisplayButton().Push();
    EXPECT_EQ(GV::WhitePointCalDisplay, 0);
    EXPECT_EQ(GV::WhitePointCalPos, "display");
    EXPECT_TRUE(one.Closed());

    // Screen 1 to the left of screen 0; equal left edges count the same.
    for (int left : {-1920, 0}) {
        // With left at -1920 the second screen lies wholly to the left of screen 0. With left at 0
        // both edges are equal and screen 1 still has to count as the left one, so the tie is
        // settled in its favour.
        twoScreens(QRect(left, 0, 1280, 1024));
        auto& two = framework::Instance<WhitePointLocation>();
        EXPECT_EQ(two.LeftDisplayButton().Caption(), "Left display");
        EXPECT_EQ(two.ScreenLeft, 1);
        EXPECT_EQ(two.ScreenRight, 0);
        two.RightDisplayButton().Push();
        // The button's name follows the position on the desk and the stored number follows the
        // screen's index: the right-hand display is screen 0 here and the left-hand one is screen
        // 1.
        EXPECT_EQ(GV::WhitePointCalDisplay, 0);
        EXPECT_EQ(GV::WhitePointCalPos, "RIGHT");
        // Choosing a display closes the dialog, so the other button is tried on a new one.
        auto& again = framework::Instance<WhitePointLocation>();
        again.LeftDisplayButton().Push();
        EXPECT_EQ(GV::WhitePointCalDisplay, 1);
        EXPECT_EQ(GV::WhitePointCalPos, "LEFT");
    }
}

TEST_F(WhitePointDialogs, OtherDisplayShowsTheInstrumentsInstructions) {
    // Each instrument takes its heading from a different preference: displayType for the Eye-One,
    // d3Type for the i1Display Pro, spyder5 for the Spyder5. Where the value names no heading, the
    // line feeds remain, so the i1Display Pro row with "plasma" starts with two empty lines and
    // the instructions stay in place.
    struct Case {
        QString code, displayType, d3Type;
        int spyder5;
        QString title, message;
    } cases[] = {
        {"i1Display Pro", "LCD", "plasma", 2, "i1Display Pro",
         "\n\nMake sure the AMBIENT DIFFUSER is OFF.\nCenter the instrument on the other display white patch.\n"
         "Click on 'Measure' when ready."},
        {"i1Display Pro", "LCD", "BURST", 2, "i1Display Pro",
         "i1Display Pro EMISSION CALIBRATION - WHITE POINT\n(PLASMA/CRT MONITOR - Burst mode)\n\n"
         "Make sure the AMBIENT DIFFUSER is OFF.\nCenter the instrument on the other display white patch.\n"
         "Click on 'Measure' when ready."},
        {"Spyder5", "LCD", "", 3, "Spyder5",
         "Spyder5 EMISSION CALIBRATION - WHITE POINT\n\n\nCenter the instrument on the other display white "
         "patch.\nClick on 'Measure' when ready."},
        {"DorAveDisplay2", "CRT", "", 2, "Eye-One Display 2",
         "EMISSION CALIBRATION\n(CRT MONITOR)\n\nRemove the AMBIENT DIFFUSER if installed.\nCenter the Eye-One "
         "on the other display white patch.\nClick on 'Measure' when ready."},
        {"i1Pro3(LA)NoAmb", "LCD", "", 2, "i1Pro 3",
         "STEP-2: EMISSION CALIBRATION - WHITE POINT\n\nCenter the i1Pro 3 on the other display white patch.\n"
         "Click on 'Measure' or press the i1Pro key when ready."},
    };
    for (const auto& c : cases) {
        // The preferences are set before the dialog exists, so its texts are built from this row
        // whichever step reads them.
        GV::InstrumentNameInternal = c.code;
        GV::PrefDisplayType = c.displayType;
        GV::Prefi1D3_DisplayType = c.d3Type;
        GV::PrefSpyder5_CalSource = c.spyder5;
        auto& d = framework::Instance<WhitePointLocation>();
        // The poll already runs in step 1. Stopping it here makes the Multiple expected below
        // proof that choosing the other display starts it again.
        d.TimerCalPatch().SetRunMode(Timer::Mode::Off);
        d.OtherDisplayButton().Push();
        EXPECT_EQ(d.Title(), "White Point calibration - " + c.title);
        EXPECT_EQ(d.Message().Text(), c.message) << c.code.toStdString();
        EXPECT_EQ(GV::WhitePointCalDisplay, 2);
        EXPECT_EQ(GV::WhitePointCalPos, "OTHER");
        EXPECT_TRUE(d.MeasureButton().Visible());
        EXPECT_EQ(d.MeasureButton().Left(), 320) << "in the place of Other (one screen)";
        EXPECT_EQ(d.MeasureButton().Top(), 115);
        EXPECT_FALSE(d.OtherDisplayButton().Visible());
        EXPECT_FALSE(d.LeftDisplayButton().Visible());
        EXPECT_EQ(d.TimerCalPatch().RunMode(), Timer::Mode::Multiple);
        // One picture is kept for looking at. It is compared with nothing, and a failed save does
        // not fail the test.
        if (c.code == "DorAveDisplay2")
            d.Self()->grab().save(QDir::temp().filePath("white_point_location.png"));
        // Closed so that the next row begins with a dialog in step 1; this one has already hidden
        // its display buttons.
        d.Close();
    }
    // A code outside the table: step-1 text, the prefix twice in the title.
    GV::InstrumentNameInternal = "Mystery";
    auto& d = framework::Instance<WhitePointLocation>();
    const QString stepOne = d.Message().Text();
    d.OtherDisplayButton().Push();
    EXPECT_EQ(d.Message().Text(), stepOne);
    EXPECT_EQ(d.Title(), "White Point calibration - White Point calibration - Display selection");
    // Six dialogs went to step 2, the five rows and "Mystery", with one beep for each.
    EXPECT_EQ(prompt.beeps(), 6);
}

TEST_F(WhitePointDialogs, LocationKeyPollAndMeasure) {
    // Keyless families: the first tick stops the poll.
    GV::PrefInstrument = "Spyder5";
    auto& keyless = framework::Instance<WhitePointLocation>();
    // Fire runs the tick's handler at once, so the test depends on neither the interval nor an
    // event loop.
    keyless.TimerCalPatch().Fire();
    EXPECT_EQ(keyless.TimerCalPatch().RunMode(), Timer::Mode::Off);
    EXPECT_FALSE(keyless.Closed());
    keyless.Close();

    // XRGA i1Pro: in step 1 no patch stands before the instrument: a press
    // is read and dropped, at a tick or as Other display is chosen. In step 2
    // not pressed keeps polling; pressed reads and closes.
    ASSERT_TRUE(connectI1Pro2());
    auto& d = framework::Instance<WhitePointLocation>();
    d.TimerCalPatch().Fire();
    EXPECT_EQ(d.TimerCalPatch().RunMode(), Timer::Mode::Multiple);
    EXPECT_FALSE(d.Closed());
    // Three rounds, each with a new press, show that step 1 drops a press at every tick and not
    // just at the first.
    for (int tick = 0; tick < 3; ++tick) {
        sim.pressKey(Sim::kI1Pro64);
        // Cleared after the press, so the log holds nothing but what this tick asks of the
        // library.
        sim.clearLog();
        d.TimerCalPatch().Fire();
        EXPECT_FALSE(d.Closed()) << "step 1, tick " << tick;
        EXPECT_EQ(d.TimerCalPatch().RunMode(), Timer::Mode::Multiple);
        EXPECT_TRUE(sim.calls(Sim::kI1Pro64).filter("TriggerMeasurement").isEmpty());
    }
    EXPECT_EQ(d.Title(), "White Point calibration - Display selection");
    sim.pressKey(Sim::kI1Pro64);  // after the last tick of step 1
    d.OtherDisplayButton().Push();
    sim.clearLog();
    d.TimerCalPatch().Fire();
    EXPECT_FALSE(d.Closed()) << "the press of step 1 takes no reading in step 2";
    EXPECT_TRUE(sim.calls(Sim::kI1Pro64).filter("TriggerMeasurement").isEmpty());
    sim.pressKey(Sim::kI1Pro64);
    d.TimerCalPatch().Fire();
    EXPECT_TRUE(d.Closed());
    // The log was last cleared before the tick that found no press, so the count of one covers
    // both ticks of step 2.
    EXPECT_TRUE(sim.calls(Sim::kI1Pro64).filter("TriggerMeasurement").size() == 1);
    EXPECT_EQ(GV::WhitePointCalPos, "OTHER");

    // A key error at a tick of step 2: message, code kept, closed without a reading.
    auto& e = framework::Instance<WhitePointLocation>();
    // The error is injected after this push, because choosing the other display reads the key
    // itself and would otherwise be the first to meet the error.
    e.OtherDisplayButton().Push();
    sim.injectError(Sim::kI1Pro64, "I1_GetButtonStatusD", 1003);
    sim.clearLog();
    e.TimerCalPatch().Fire();
    EXPECT_TRUE(e.Closed());
    EXPECT_EQ(GV::WP_CalReturnCode2, 1003);
    EXPECT_EQ(texts().back(), "A key-press on the instrument could not be processed (Error code: 1003).");
    EXPECT_TRUE(sim.calls(Sim::kI1Pro64).filter("TriggerMeasurement").isEmpty());

    // Measure: the family's reading, then close.
    attach(Sim::kSpyderX, SimDevice::spyderX());
    QString m;
    // The check connects the SpyderX, and the preference set next is what makes the Measure button
    // take that family's reading.
    ASSERT_TRUE(GV::SpyderX_checkDevice(m));
    GV::PrefInstrument = "SpyderX";
    auto& other = framework::Instance<WhitePointLocation>();
    other.OtherDisplayButton().Push();
    other.MeasureButton().Push();
    EXPECT_TRUE(other.Closed());
    EXPECT_TRUE(GV::CalWPsuccess);
    // The readout arrives at the scripted host, which this test leaves installed, and its first
    // line carries the position stored by the button, here OTHER.
    EXPECT_TRUE(host.readoutCaption.startsWith("WP (OTHER)\n120 cd/m2\n"));
}

TEST_F(WhitePointDialogs, PatchLayoutFollowsTheWindowSize) {
    auto& w = framework::Instance<WhiteCalPatch>();
    // The patch is centred and fractions are cut off: 800 x 600 at scale 1.9 gives size 190, left
    // (800 - 190) / 2 = 305 and top (600 - 190) / 2 = 205. The message starts 45 below the patch,
    // 205 + 190 + 45 = 440, and its left edge is half the window's width less 230, 400 - 230 =
    // 170, whatever the patch's size.
    struct Case {
        int w, h;
        double scale;
        int size, left, top, msgLeft, msgTop;
    } cases[] = {
        {800, 600, 1.0, 100, 350, 250, 170, 395}, {800, 600, 1.9, 190, 305, 205, 170, 440},
        {900, 700, 1.0, 112, 394, 294, 220, 451}, {900, 700, 1.9, 213, 343, 243, 220, 501},
        {600, 480, 1.0, 70, 265, 205, 70, 320},   {600, 480, 1.9, 133, 233, 173, 70, 351},
    };
    for (const auto& c : cases) {
        // Overwrites the scale the window took from its instrument. It has to be set before
        // PlacePatch, which reads it for the patch's size and so for every position derived from
        // it.
        w.RectScale = c.scale;
        w.PlacePatch(c.w, c.h);
        EXPECT_EQ(w.Rectangle1().Width(), c.size) << c.w << " " << c.scale;
        EXPECT_EQ(w.Rectangle1().Height(), c.size);
        EXPECT_EQ(w.Rectangle1().Left(), c.left);
        EXPECT_EQ(w.Rectangle1().Top(), c.top);
        EXPECT_EQ(w.Message().Left(), c.msgLeft);
        EXPECT_EQ(w.Message().Top(), c.msgTop);
    }
}

// Full screen also without a window manager: the window takes the geometry
// of its screen, and the patch stands at that screen's centre.
TEST_F(WhitePointDialogs, PatchWindowCoversItsScreenWithThePatchAtTheCentre) {
    // The code must be one the window knows. An unknown one leaves the scale at 0, and a patch
    // without size would fail the width check below.
    GV::InstrumentNameInternal = "DorAveDisplay";
    // The screens lie beside or below each other, so a window that ignored the chosen display, or
    // looked at one coordinate alone, would cover the wrong rectangle. Display 2 is no screen
    // index here and falls back to the first screen.
    const struct {
        std::vector<QRect> screens;
        int display;
        QRect covers;
    } cases[] = {
        {{QRect(0, 0, 1920, 1080)}, 0, QRect(0, 0, 1920, 1080)},
        {{QRect(0, 0, 1920, 1080), QRect(1920, 0, 2560, 1440)}, 1, QRect(1920, 0, 2560, 1440)},
        {{QRect(0, 0, 1920, 1080), QRect(0, 1080, 1280, 1024)}, 0, QRect(0, 0, 1920, 1080)},
        {{QRect(0, 0, 1920, 1080), QRect(1920, 0, 2560, 1440)}, 2, QRect(0, 0, 1920, 1080)},  // "other"
    };
    for (const auto& c : cases) {
        screens.screens.clear();
        for (const QRect& r : c.screens)
            screens.screens.push_back({r, r, 1.0});
        GV::WhitePointCalDisplay = c.display;
        auto& w = framework::Instance<WhiteCalPatch>();
        EXPECT_TRUE(w.Self()->windowState() & Qt::WindowFullScreen);
        EXPECT_EQ(w.Self()->geometry(), c.covers) << c.display;
        const QRect patch(w.Rectangle1().Left(), w.Rectangle1().Top(), w.Rectangle1().Width(),
                          w.Rectangle1().Height());
        EXPECT_GT(patch.width(), 0);
        // The patch is placed in the window's own coordinates, so it is compared with a rectangle
        // of the screen's size at the origin. QRect centres are whole numbers, (0 + 1919) / 2 =
        // 959 for a width of 1920, hence the tolerance of one pixel, in x and y together.
        EXPECT_LE((patch.center() - QRect(QPoint(0, 0), c.covers.size()).center()).manhattanLength(), 1)
            << c.display;
        w.Close();
        // Lets the closed window's pending events run before the next case changes the screens and
        // opens another.
        QApplication::processEvents();
    }
}

TEST_F(WhitePointDialogs, PatchWindowTextsScreenAndKeys) {
    GV::InstrumentNameInternal = "DorAveDisplay";
    GV::PrefDisplayType = "LCD";
    auto& eyeOne = framework::Instance<WhiteCalPatch>();
    EXPECT_EQ(eyeOne.Title(), "Eye-One Display");
    EXPECT_EQ(eyeOne.RectScale, 1.9);
    EXPECT_EQ(eyeOne.Message().Text(), "STEP-2: EMISSION CALIBRATION - WHITE POINT\n(LCD MONITOR)\n\n"
                                       "Center the Eye-One on the white patch.\n\nType ANY keyboard key when ready.");
    EXPECT_TRUE(eyeOne.Self()->windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(prompt.beeps(), 1);
    eyeOne.Self()->grab().save(QDir::temp().filePath("white_cal_patch.png"));
    // Escape cancels: no reading.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, test_support::PlatformText(Qt::Key_Escape));
    // sendEvent delivers the key before it returns, so the window's state can be read on the next
    // line without an event loop.
    QCoreApplication::sendEvent(eyeOne.Self(), &escape);
    EXPECT_TRUE(eyeOne.Closed());

    // A code outside the table keeps the designed title and a patch without size.
    GV::InstrumentNameInternal = "Mystery";
    auto& odd = framework::Instance<WhiteCalPatch>();
    EXPECT_EQ(odd.Title(), "Eye-One Display 2 ");
    EXPECT_EQ(odd.RectScale, 0.0);
    odd.Close();

    // Screens stacked vertically: the window goes to the chosen one.
    twoScreens(QRect(0, 1080, 1920, 1080));
    GV::WhitePointCalDisplay = 1;
    attach(Sim::kSpyder5, SimDevice::spyder5());
    QString m;
    ASSERT_TRUE(GV::Spyder5_checkDevice(m));
    GV::PrefInstrument = "Spyder5";
    auto& spyder = framework::Instance<WhiteCalPatch>();
    // The window is full screen, so its normal geometry is what tells where it was placed
    // beforehand. An offset of 1080 in y alone shows that stacked screens are told apart by more
    // than their left edge.
    EXPECT_EQ(spyder.Self()->normalGeometry().topLeft(), QPoint(0, 1080));
    // Differs from the display choice, where the first tick of a keyless instrument stops the
    // poll: here the tick leaves it running, and the reading waits for a key on the keyboard.
    spyder.TimerCalPatch().Fire();
    EXPECT_EQ(spyder.TimerCalPatch().RunMode(), Timer::Mode::Multiple) << "no key to poll; only the keyboard";
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(spyder.Self(), &a);
    EXPECT_TRUE(spyder.Closed());
    EXPECT_TRUE(sim.calls(Sim::kSpyder5).contains("DC_GetXYZ(120)"));
    EXPECT_TRUE(GV::CalWPsuccess);
}

TEST_F(WhitePointDialogs, PatchWindowInstrumentKey) {
    ASSERT_TRUE(connectI1Pro2());
    // Stored by hand because this test skips the display choice, which otherwise sets the
    // position.
    GV::WhitePointCalPos = "LEFT";
    auto& w = framework::Instance<WhiteCalPatch>();
    EXPECT_EQ(w.Title(), "i1Pro 2");
    sim.injectError(Sim::kI1Pro64, "I1_GetButtonStatusD", 5);
    w.TimerCalPatch().Fire();
    EXPECT_TRUE(w.Closed());
    EXPECT_EQ(GV::WP_CalReturnCode2, 5);
    EXPECT_EQ(texts().back(), "A key-press on the instrument could not be processed (Error code: 5).");

    // The injected error is not taken back, yet this window reads the key normally, so an injected
    // error is used up by the call that meets it.
    auto& again = framework::Instance<WhiteCalPatch>();
    sim.pressKey(Sim::kI1Pro64);
    again.TimerCalPatch().Fire();
    EXPECT_TRUE(again.Closed());
    // The log was not cleared between the windows, so the single trigger also shows that the first
    // one, closed by the key error, took no reading.
    EXPECT_EQ(sim.calls(Sim::kI1Pro64).filter("TriggerMeasurement").size(), 1);
}

TEST_F(WhitePointDialogs, CalibrationPausesTheMainKeyPollWhileTheDialogsShow) {
    // The production host: the real dialogs, played by the scripted modal runner.
    platform::Seam<instruments::DriverHost>::install(nullptr);
    framework::ScopedScriptedModal modal;
    std::vector<Timer::Mode> seen;
    // The steps are played in the order in which the dialogs are shown, the display choice first
    // and the patch second. The cast below relies on that order.
    modal.steps.push_back([&](framework::WindowCore& w) {
        seen.push_back(main.timer.RunMode());
        static_cast<WhitePointLocation&>(w).LeftDisplayButton().Push();
    });
    modal.steps.push_back([&](framework::WindowCore& w) {
        seen.push_back(main.timer.RunMode());
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QCoreApplication::sendEvent(w.Self(), &k);
    });
    attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    QString m;
    ASSERT_TRUE(GV::i1D3_checkDevice(m));
    GV::PrefInstrument = "i1Display Pro";
    instruments::ShowWhitePointDialogs();
    // install has no scope object that would undo it, so the fixture's host is put back by hand.
    platform::Seam<instruments::DriverHost>::install(&host);
    EXPECT_EQ(seen, std::vector<Timer::Mode>({Timer::Mode::Off, Timer::Mode::Off}));
    EXPECT_EQ(main.timer.RunMode(), Timer::Mode::Multiple);
    EXPECT_EQ(modal.shownTitles, QStringList({"White Point calibration - Display selection", "i1Display Pro"}));
    EXPECT_TRUE(GV::CalWPsuccess);
    // With the production host the readout goes to the main window and not to the scripted host.
    // "display" is the position that the first button stores when there is one screen.
    EXPECT_TRUE(main.readout.startsWith("WP (display)"));
}

// Escape and the close box call the white point off: no patch, no reading,
// and the step reports it; Return presses the display button.
TEST_F(WhitePointDialogs, TheDisplayChoiceIsCalledOffByEscapeAndTheCloseBox) {
    platform::Seam<instruments::DriverHost>::install(nullptr);
    framework::ScopedScriptedModal modal;
    attach(Sim::kI1d3, SimDevice::i1DisplayPro());
    QString m;
    ASSERT_TRUE(GV::i1D3_checkDevice(m));
    GV::PrefInstrument = "i1Display Pro";
    // Two ways out of the same dialog, run through the same checks: a key handled by the window,
    // and a close that passes no button.
    const std::function<void(framework::WindowCore&)> offs[] = {
        [](framework::WindowCore& w) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier,
                             test_support::PlatformText(Qt::Key_Escape));
            // Sent to the button's own widget, so Escape has to work when a button receives the
            // key before the dialog does.
            QCoreApplication::sendEvent(static_cast<WhitePointLocation&>(w).LeftDisplayButton().Widget(), &escape);
        },
        [](framework::WindowCore& w) { w.Self()->close(); },  // the close box
    };
    for (const auto& off : offs) {
        // The titles pile up over the runs, so they are cleared to let the list below show that
        // this round stopped after the first dialog.
        modal.shownTitles.clear();
        modal.steps.push_back(off);
        EXPECT_FALSE(instruments::ShowWhitePointDialogs());
        EXPECT_TRUE(instruments::WhitePointCancelled());
        EXPECT_EQ(modal.shownTitles, QStringList({"White Point calibration - Display selection"}));
        EXPECT_FALSE(GV::CalWPsuccess);
        EXPECT_TRUE(sim.calls(Sim::kI1d3).filter("Measure").isEmpty());
    }
    // Return: the display of this computer, then the patch; Escape there calls it off too.
    modal.shownTitles.clear();
    modal.steps.push_back([](framework::WindowCore& w) {
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, test_support::PlatformText(Qt::Key_Return));
        QCoreApplication::sendEvent(w.Self(), &ret);
    });
    // The second step meets the patch, since Return has chosen the display and the sequence has
    // moved on.
    modal.steps.push_back([](framework::WindowCore& w) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, test_support::PlatformText(Qt::Key_Escape));
        QCoreApplication::sendEvent(w.Self(), &escape);
    });
    EXPECT_FALSE(instruments::ShowWhitePointDialogs());
    EXPECT_EQ(modal.shownTitles, QStringList({"White Point calibration - Display selection", "i1Display Pro"}));
    // The position chosen in the first dialog stays stored although the patch was then cancelled;
    // calling off does not restore the earlier value.
    EXPECT_EQ(GV::WhitePointCalPos, "display");
    platform::Seam<instruments::DriverHost>::install(&host);
}

// The dialog opens centred over the window in front (the one whose
// calibration asks), not in the middle of the screen.
TEST_F(WhitePointDialogs, TheDisplayChoiceOpensOverTheFrontWindow) {
    struct Front : framework::ToolWindow {
        Front() : ToolWindow(QStringLiteral("ISO3664")) {}
    } front;
    front.Construct();
    // Placed off to one side, so that a dialog centred on the screen would not pass for one
    // centred on this window.
    front.SetBounds(100, 200, 600, 500);
    front.Show();
    // Created after the front window is shown, because the dialog takes its place from the window
    // that is in front at that time.
    auto& w = framework::Instance<WhitePointLocation>();
    // One pixel is allowed in each direction, since halving an odd difference in size cannot hit
    // the centre exactly.
    EXPECT_LE(std::abs(w.Self()->geometry().center().x() - front.geometry().center().x()), 1);
    EXPECT_LE(std::abs(w.Self()->geometry().center().y() - front.geometry().center().y()), 1);
    w.Close();
}

// A white point called off ends the calibration without the warning (not
// "a serious problem"); one whose reading failed warns.
TEST_F(WhitePointDialogs, AWhitePointCalledOffEndsTheCalibrationWithoutTheWarning) {
    using A = instruments::ScriptedDriverHost::Action;
    // An entry gives the display number, the position and what the scripted user does. Without an
    // action, as in the later entries, the dialog makes its choice and the patch follows.
    host.locations = {{0, "LEFT", A::Cancel}};
    EXPECT_FALSE(instruments::EmissionWhitePointStep(1));
    EXPECT_TRUE(texts().isEmpty()) << texts().join("|").toStdString();
    host.locations = {{0, "LEFT"}};
    host.patches = {A::Cancel};
    EXPECT_FALSE(instruments::EmissionWhitePointStep(1));
    // The prompt was not cleared in between, so this covers both ways of calling off, and the
    // single text expected further down belongs to the failed reading alone.
    EXPECT_TRUE(texts().isEmpty()) << texts().join("|").toStdString();
    host.locations = {{0, "LEFT"}};
    host.patches = {A::CloseWithoutReading};
    // True although the reading failed: false tells the caller that the user called off, so true
    // must not be taken to mean that a white point was measured.
    EXPECT_TRUE(instruments::EmissionWhitePointStep(1));
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().front().contains("serious problem with the White Point calibration"));
}

TEST_F(WhitePointDialogs, NotConnectedDialog) {
    GV::InstrumentNameInternal = "i1Pro2";
    // Any non-zero number does; it is there to show that the routine clears the instrument's name
    // but leaves the handle as it was.
    GV::i1Pro2_Handle = 12;
    std::vector<Timer::Mode> during;
    GV::InstrumentNotConnected();
    // Asserted because entry 1 is read next, and with fewer entries the index would run past the
    // end.
    ASSERT_EQ(prompt.shown.size(), 2u);
    const auto& d = prompt.shown[1].dialog;
    EXPECT_EQ(d.title, "Tessara");
    EXPECT_EQ(d.message, "The instrument is probably not connected! Please check.");
    EXPECT_EQ(d.explanation, "If the instrument is connected, disconnect and reconnect the instrument, then "
                             "click on the 'Try to connect' button.");
    EXPECT_EQ(d.actionCaption, "OK");
    EXPECT_EQ(d.alternateCaption, "Try to connect");
    EXPECT_TRUE(d.cancelCaption.isEmpty());
    // Nothing follows the colon, so the name was cleared before the panel was redrawn and the
    // panel cannot show the lost instrument.
    EXPECT_EQ(main.events, QStringList({"updatePeripheralGUI:"})) << "the panel is redrawn before the dialog";
    EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
    EXPECT_EQ(GV::i1Pro2_Handle, 12);

    // "Try to connect": the reconnection runs before the routine returns,
    // with the key poll no longer paused.
    main.events.clear();
    // Records the poll's mode from inside the reconnection. A check after the routine returned
    // could not tell when the pause had ended.
    main.onReconnect = [&] { during.push_back(main.timer.RunMode()); };
    // The answer has to be ready before the call, because the routine asks and acts on the reply
    // before it returns.
    prompt.answer(framework::PromptButton::Alternate);
    GV::InstrumentNotConnected();
    EXPECT_EQ(main.events, QStringList({"updatePeripheralGUI:", "reconnect"}));
    EXPECT_EQ(during, std::vector<Timer::Mode>({Timer::Mode::Multiple}));
}

// The white patch shown modally as the calibration shows it, and every key
// posted to the event queue as the window system delivers it: a key on the
// patch takes the reading, Return on the result box (Qt's own) closes the box
// and with it the patch, many times in a row, and no key ever starts a second
// reading.
TEST_F(WhitePointDialogs, ReturnOnTheResultBoxClosesThePatchEveryTime) {
    ASSERT_TRUE(connectI1Pro2());
    // Replaces the scripted prompt for this test, so the result appears in a real QMessageBox with
    // its own event loop and focus.
    platform::Installed<framework::QtPrompt, framework::UserPrompt> qtBoxes;
    const auto readings = [this] {
        int n = 0;
        for (const QString& call : sim.calls(Sim::kI1Pro64))
            n += call.contains(QLatin1String("TriggerMeasurement"));
        return n;
    };
    // Readings are counted from here and the log is not cleared, so run n must end at exactly
    // before + n. An extra reading in any run also upsets the counts of the later ones.
    const int before = readings();
    for (int run = 1; run <= 20; ++run) {
        SCOPED_TRACE(run);
        // Created hidden, so that ShowModal below is what shows it, as a modal window.
        auto& patch = framework::Instance<WhiteCalPatch>(framework::Creation::Hidden);
        // A QPointer turns null when its widget is destroyed, so the timer handlers can test it
        // instead of touching a window that has gone.
        QPointer<QWidget> patchWidget(patch.Self());
        int keysOnThePatch = 0, returnsOnTheBox = 0;
        QTimer driver;
        // ShowModal does not return until the patch closes, so the keys must come from inside its
        // event loop. An interval of 0 fires whenever the loop comes round, in the result box's
        // nested loop as well.
        driver.setInterval(0);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // The counter limits this to one Return per run, although the timer fires many times
            // while the box is open. A second Return could land on the patch after the box has
            // closed.
            if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible() && returnsOnTheBox == 0) {
                ++returnsOnTheBox;
                QWidget* at = box->focusWidget() ? box->focusWidget() : box;
                // postEvent takes ownership of the event, so it must be made with new and not
                // deleted here. Queued, the key is handled after this handler has returned, and
                // the release follows the press.
                QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
                QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r"));
            } else if (patchWidget && modal == patchWidget && patchWidget->isVisible() && keysOnThePatch == 0) {
                ++keysOnThePatch;
                // The key goes to the widget with the focus, as it would from the window system,
                // or to the window itself if none has it.
                QWidget* at = patchWidget->focusWidget() ? patchWidget->focusWidget() : patchWidget.data();
                QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
                QCoreApplication::postEvent(at, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
            }
        });
        driver.start();
        // A patch left open would keep this run waiting: the guard closes it.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (patchWidget)
                patchWidget->close();
        });
        guard.start(5000);
        patch.ShowModal();
        driver.stop();
        // A single-shot timer becomes inactive once it has fired, so an active guard means the
        // patch closed within the 5000 ms without help.
        EXPECT_TRUE(guard.isActive()) << "the patch closed by itself";
        guard.stop();
        EXPECT_EQ(keysOnThePatch, 1);
        EXPECT_EQ(returnsOnTheBox, 1);
        EXPECT_TRUE(patch.Closed());
        EXPECT_FALSE(patchWidget && patchWidget->isVisible());
        EXPECT_EQ(readings(), before + run) << "one reading a run";
        EXPECT_TRUE(GV::CalWPsuccess);
        // Keys that come after the patch closed take no reading.
        QApplication::processEvents();
        EXPECT_EQ(readings(), before + run);
        // Destroys the patch window so that the next run builds a new one. The reference patch
        // must not be used after this line.
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
    }
}

}  // namespace

// The whole emission calibration of an i1Pro 2 as the Calibrate button runs
// it, from inside the event loop, with the production dialogs and Qt's boxes:
// Return on the first step's box, Return on the display choice ("This
// display"), the instrument's key (F12 through the application's key filter)
// on the white patch, Return on the result box and on the success box, each
// a key press and its release posted to the focused widget. The display
// choice, closed, must not take the key meant for the patch: a reading taken
// there left the patch open for a second reading. Many times in a row, since
// the two polls raced.
TEST_F(WhitePointDialogs, TheInstrumentKeyOnThePatchTakesOneReadingAndReturnClosesIt) {
    ASSERT_TRUE(connectI1Pro2());
    // The device is set up for emission before the first run, with the illuminant and observer
    // named explicitly.
    instruments::SpectroSetting emission;
    emission.mode = "EmissionSpot";
    emission.condition = "Emissive";
    emission.illuminant = "Emission";
    emission.observer = "TwoDegree";
    QString setUp;
    ASSERT_TRUE(instruments::SetUpSpectro(instruments::SpectroFamily::Xrga, emission, setUp)) << setUp.toStdString();
    // The instrument faces the display's white patch.
    for (SimDevice& device : sim.devices(Sim::kI1Pro64))
        device.scene = platform::instrument_libs::DisplayScene({});
    platform::Seam<instruments::DriverHost>::install(nullptr);
    platform::Installed<framework::QtPrompt, framework::UserPrompt> qtBoxes;
    // Plays the user's keys while the calibration runs and notes each dialog it meets, which is
    // what the checks on seen, patch and patchStayed read.
    instruments::testing::WhitePointKeys keys(sim);
    const auto readings = [this] { return sim.calls(Sim::kI1Pro64).filter("TriggerMeasurement").size(); };
    const qsizetype before = readings();
    for (int run = 1; run <= 25; ++run) {
        SCOPED_TRACE(run);
        // Starts false in each run, so a calibration that never ran fails the check just as one
        // that reported failure does.
        bool calibrated = false;
        keys.Run([&] { calibrated = GV::i1Pro2_Cal(true); });
        EXPECT_FALSE(keys.patchStayed) << "the patch stayed open";
        EXPECT_TRUE(calibrated);
        // The whole list is compared, so a dialog that is missing, repeated or out of order fails
        // the run even if the calibration succeeded.
        EXPECT_EQ(keys.seen, QStringList({"EMISSION CALIBRATION STEP-1", "display choice", "patch", "result",
                                          "EMISSION calibration successful!"}))
            << keys.seen.join(" | ").toStdString();
        EXPECT_FALSE(keys.patch && keys.patch->isVisible());
        EXPECT_EQ(readings(), before + run) << "one reading a run";
        EXPECT_TRUE(GV::CalWPsuccess);
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
    }
    platform::Seam<instruments::DriverHost>::install(&host);
}

// The Spyders' heading names the calibration matrix the preferences hold,
// for every matrix of the two models; any other value leaves the line empty.
TEST_F(WhitePointDialogs, SpydersHeadingNamesEveryCalibrationMatrix) {
    // The same number means different matrices on the two models: 2 is "Any monitor" for the
    // Spyder5 but "Wide gamut LED" for the SpyderX. The source therefore has to go to the
    // preference of the model named by code.
    struct Case {
        QString code;
        int source;
        QString line;
    } cases[] = {
        {"Spyder5", 2, "(Cal. matrix : Any monitor)"},
        {"Spyder5", 4, "(Cal. matrix : Wide gamut LCD w/CCFL backlight)"},
        {"Spyder5", 6, "(Cal. matrix : Wide gamut LCD w/RGB LED backlight)"},
        {"Spyder5", 7, "(Cal. matrix : Wide gamut LCD w/CCFL2 backlight)"},
        {"Spyder5", 0, ""},
        {"Spyder5", 5, ""},
        {"SpyderX", 0, "(Cal. matrix : Any monitor)"},
        {"SpyderX", 1, "(Cal. matrix : Standard gamut LED)"},
        {"SpyderX", 2, "(Cal. matrix : Wide gamut LED)"},
        {"SpyderX", 3, "(Cal. matrix : GB LED)"},
        {"SpyderX", 4, ""},
        {"SpyderX", 7, ""},
    };
    for (const auto& c : cases) {
        GV::InstrumentNameInternal = c.code;
        // The model not under test keeps its own "Any monitor" value, 2 here and 0 below. A
        // heading built from the wrong preference would then show that text and fail the rows that
        // expect another.
        GV::PrefSpyder5_CalSource = c.code == "Spyder5" ? c.source : 2;
        GV::PrefSpyderX_CalSource = c.code == "SpyderX" ? c.source : 0;
        auto& d = framework::Instance<WhitePointLocation>();
        d.TimerCalPatch().SetRunMode(Timer::Mode::Off);
        d.OtherDisplayButton().Push();
        // The line feed after the matrix line is there even when the line is empty, so a source
        // such as 5 on the Spyder5 leaves a blank line and the instructions keep their place.
        EXPECT_EQ(d.Message().Text(), c.code + " EMISSION CALIBRATION - WHITE POINT\n" + c.line +
                                          "\n\nCenter the instrument on the other display white patch.\n"
                                          "Click on 'Measure' when ready.")
            << c.code.toStdString() << " " << c.source;
        d.Close();
    }
}
