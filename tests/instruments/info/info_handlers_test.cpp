// The device-setting handlers and the diffuser poll of the information
// window: what each stores, sends and reports, in which order.

#include "info_fixture.h"
#include "instruments/i1pro_drivers.h"
#include "tests/support/key_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace GV = GlobalVariables;
using info_test::InfoTest;
using info_test::SimAnswer;
using instruments::info::InstrumentInfo;

namespace {

// Drives the information window's handlers against simulated instrument libraries and checks the
// preference stored, what reached the simulated unit, the boxes shown and the message area. A test
// usually calls fresh(), sets preferences and attaches a device, calls open(), and then changes a
// selection or fires the timer. That order matters: fresh() replaces the libraries and resets the
// globals, and open() runs the page on whatever is set by then. Faults meant for a handler are
// planted after open(), so that the page's own run does not meet them.
class InfoHandlersTest : public InfoTest {
protected:
    // The window on a connected i1Display Pro.
    InstrumentInfo& i1d3Window() {
        fresh();
        i1d3();
        InstrumentInfo& w = open();
        EXPECT_EQ(w.InfoLabel(1).Text(), "CONNECTED");
        // Opening the page makes library calls of its own. With the log and the boxes emptied
        // here, what a test finds later comes from its own actions.
        s().clearLog();
        prompt.shown.clear();
        return w;
    }
    const QString crt = "It is not recommended to measure a CRT display with the i1Display Pro and a FAST "
                        "'Measurement speed'!";
    const QString displayFailure = "The i1Display Pro 'Display type' could not be set!";
};

}  // namespace

TEST_F(InfoHandlersTest, I1DisplayProDisplayTypeRowsSendTheirModes) {
    // The fixture prefers LCD, which is row 1 here, so the order 0, 2, 1 makes each selection a
    // change from the one before. The mode is not the row number: row 2 sends mode 7.
    const struct {
        int row;
        uint32_t mode;
        const char* preference;
    } cases[] = {{0, 0, "CRT"}, {2, 7, "BURST"}, {1, 1, "LCD"}};
    InstrumentInfo& w = i1d3Window();
    for (const auto& c : cases) {
        w.DisplayTypeSelect().SetListIndex(c.row);
        EXPECT_EQ(GV::Prefi1D3_DisplayType, c.preference);
        EXPECT_EQ(s().device(Sim::kI1d3).displayMode, c.mode);
        // The three modes differ, so a call logged for an earlier row cannot satisfy this check.
        EXPECT_TRUE(s().calls(Sim::kI1d3).contains(QString("i1d3SetMeasurementMode(%1)").arg(c.mode)));
        EXPECT_EQ(w.InfoMessage().Text(), "");
    }
    // CRT raises no warning here because FAST was not chosen; the next test chooses it.
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// With FAST and a unit that keeps its mode: the warning box, then the
// failure box; the message area holds the failure over the warning.
TEST_F(InfoHandlersTest, I1DisplayProRefusalFollowsTheWarning) {
    InstrumentInfo& w = i1d3Window();
    w.MeasSpeedSelect().SetListIndex(1);  // FAST beside LCD: no warning
    EXPECT_EQ(GV::PrefMeasurements, "SPEED");
    EXPECT_TRUE(prompt.texts().isEmpty());
    // Set only after the speed is chosen, so that the display type is the one setting the unit
    // refuses.
    s().device(Sim::kI1d3).keepsOwnSettings = true;
    w.DisplayTypeSelect().SetListIndex(0);
    EXPECT_EQ(prompt.texts(), QStringList({crt, displayFailure}));
    EXPECT_EQ(w.InfoMessage().Text(), displayFailure + "\n" + crt);
    EXPECT_EQ(GV::Prefi1D3_DisplayType, "CRT") << "stored whatever the unit answers";
}

TEST_F(InfoHandlersTest, I1DisplayProCalibrationRowSendsTheNextEntry) {
    InstrumentInfo& w = i1d3Window();
    for (int r = 0; r < w.CalSelect().ListCount(); ++r) {
        w.CalSelect().SetListIndex(r);
        // The unit's first entry, number 0, is not offered, so row r stands for entry r + 1: row 0
        // activates entry 1.
        EXPECT_EQ(s().device(Sim::kI1d3).activeCalibration, r + 1);
        EXPECT_EQ(GV::Prefi1D3_CalSource, w.CalSelect().List(r));
    }
    s().device(Sim::kI1d3).keepsOwnSettings = true;
    w.CalSelect().SetListIndex(0);
    // The whole list is compared, so this also shows that the accepted selections in the loop
    // raised no box.
    EXPECT_EQ(prompt.texts(), QStringList({"The i1Display Pro Calibration mode could not be set!"}));
    EXPECT_EQ(w.InfoMessage().Text(), "The i1Display Pro Calibration mode could not be set!");
}

// A unit with a single calibration offers no row: nothing is selected and
// nothing sent from the window.
TEST_F(InfoHandlersTest, I1DisplayProWithoutCalibrationsToOfferSelectsNone) {
    fresh();
    i1d3().calibrationEntries = {{"__Generic CMF__", 0}};
    // Must follow i1d3(), which writes its own calibration source into this preference.
    GV::Prefi1D3_CalSource = "__Generic CMF__ (Internal)";
    InstrumentInfo& w = open();
    EXPECT_EQ(w.CalSelect().ListCount(), 0);
    EXPECT_EQ(w.CalSelect().ListIndex(), -1);
}

TEST_F(InfoHandlersTest, EyeOneDisplayTypeRefusal) {
    fresh();
    GV::PrefInstrument = "Eye-One Display";
    add(Sim::kDorAve, SimDevice::eyeOneDisplay2());
    InstrumentInfo& w = open();
    ASSERT_TRUE(w.DisplayTypeSelect().Visible());
    // Injected after opening, so the error meets the selection below and not the page's own
    // set-up.
    s().injectError(Sim::kDorAve, "I1_SetOption", 10);
    w.DisplayTypeSelect().SetListIndex(1);
    EXPECT_EQ(GV::PrefDisplayType, "LCD");
    // Only the last box is compared, since the boxes are not cleared after opening. The preference
    // above has changed although the unit refused.
    EXPECT_EQ(prompt.texts().back(), "The Eye-One Display 'Display type' could not be set!");
    EXPECT_EQ(w.InfoMessage().Text(), "The Eye-One Display 'Display type' could not be set!");
}

TEST_F(InfoHandlersTest, AdaptiveMeasurementFollowsThePreference) {
    // "device" is the unit's option just before the selection and "after" what it must hold then.
    // An i1Pro 3 at "2" counts as on already, so YES leaves "2" and does not write "1". When the
    // option cannot be read, nothing is set: "0" stays "0" although YES was chosen and stored.
    const struct {
        bool pro3;
        const char* device;
        int row;  // 0 YES, 1 NO
        const char* getError;
        const char* setError;
        const char* after;
        const char* message;
    } cases[] = {
        {false, "1", 0, nullptr, nullptr, "1", ""},
        {false, "0", 0, nullptr, nullptr, "1", ""},
        {false, "1", 1, nullptr, nullptr, "0", ""},
        {true, "0", 1, nullptr, nullptr, "0", ""},
        {true, "2", 0, nullptr, nullptr, "2", ""},
        {true, "0", 0, nullptr, "I1PRO3_SetOption", "0",
         "The i1Pro 3 'Adaptive measurement' setting could not be set! (Error code: 5)."},
        {false, "0", 0, "I1_GetOption", nullptr, "0",
         "The i1Pro 2 'Adaptive measurement' setting can not be read! (Error code: 5)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " row " + std::to_string(c.row));
        fresh();
        const QString lib = c.pro3 ? Sim::kI1Pro364 : Sim::kI1Pro64;
        GV::PrefInstrument = c.pro3 ? "i1Pro 3" : "i1Pro / i1Pro 2 (XRGA)";
        SimDevice& d = add(lib, c.pro3 ? SimDevice::i1Pro3() : SimDevice::i1Pro2());
        d.options["MeasurementMode"] = "EmissionSpot";
        d.options["AdaptiveMeasurement"] = c.row == 0 ? "1" : "0";  // the page's own selection changes nothing
        (c.pro3 ? GV::Prefi1Pro3_Adaptive : GV::Prefi1Pro2_Adaptive) = c.row == 0 ? "NO" : "YES";
        InstrumentInfo& w = open();
        ASSERT_TRUE(w.MeasSpeedSelect().Visible());
        // The option is set again here because the case is about the unit's state at the moment of
        // the selection, whatever the page did while opening.
        d.options["AdaptiveMeasurement"] = c.device;
        if (c.getError)
            s().injectError(lib, c.getError, 5);
        if (c.setError)
            s().injectError(lib, c.setError, 5);
        prompt.shown.clear();
        w.MeasSpeedSelect().SetListIndex(c.row);
        EXPECT_EQ(c.pro3 ? GV::Prefi1Pro3_Adaptive : GV::Prefi1Pro2_Adaptive, c.row == 0 ? "YES" : "NO");
        EXPECT_EQ(d.options["AdaptiveMeasurement"], c.after);
        EXPECT_EQ(w.InfoMessage().Text(), c.message);
        // A box appears exactly when a message is expected: both are empty or neither is.
        EXPECT_EQ(prompt.texts().isEmpty(), QString(c.message).isEmpty());
    }
}

TEST_F(InfoHandlersTest, SpyderCalibrationRefusals) {
    const struct {
        int64_t code;
        const char* message;
    } cases[] = {
        {0x10002, "The calibration setting is invalid!\nError Code: 10002"},
        {0x30002, "The program cannot set the instrument calibration!\nThe instrument must be connected in order to "
                  "set calibration.\nError Code: 30002\nError Origin: SYSTEM"},
        {0x7, "The program cannot set the instrument calibration!\nThe instrument must be connected in order to set "
              "calibration.\nError Code: 7\nError Origin: API"},
    };
    for (const auto& c : cases) {
        // The trace prints the code in decimal, so 0x30002 shows as 196610, while the window's
        // messages give it in hexadecimal.
        SCOPED_TRACE(c.code);
        fresh();
        GV::PrefInstrument = "SpyderX";
        SimDevice& d = add(Sim::kSpyderX, SimDevice::spyderX());
        // fresh() clears this callback, so it is set again for each case, and before open(),
        // during which the page may ask for a reconnection.
        main.onReconnect = [] {
            QString m;
            GV::SpyderX_checkDevice(m);
        };
        InstrumentInfo& w = open();
        ASSERT_EQ(w.InfoLabel(1).Text(), "CONNECTED");
        prompt.shown.clear();
        // Two codes arise from the simulated unit's own state, a zero matrix or a pulled plug;
        // only 0x7 is injected.
        if (c.code == 0x10002)
            d.calibrationMatrices = {0};
        else if (c.code == 0x30002)
            d.unplugged = true;
        else
            s().injectError(Sim::kSpyderX, "DCX_UseCalibration", c.code);
        w.CalSelect().SetListIndex(2);
        // The row number itself is stored, and it stays stored when the calibration is refused.
        EXPECT_EQ(GV::PrefSpyderX_CalSource, 2);
        EXPECT_EQ(prompt.texts(), QStringList({c.message}));
        EXPECT_EQ(w.InfoMessage().Text(), c.message);
    }
}

TEST_F(InfoHandlersTest, DiffuserPoll) {
    InstrumentInfo& w = i1d3Window();
    EXPECT_EQ(w.InfoLabel(6).Text(), "Diffuser position: ");
    const struct {
        int byte;
        int64_t status;
        const char* text;
        QColor colour;
    } cases[] = {
        {1, 0, "Diffuser position: ON (for ambient meas.)", QColor(0, 0x80, 0x80)},
        {0, 0, "Diffuser position: OFF (for emission meas.)", QColor(0xBE, 0x5E, 0)},
        {1, -1, "Diffuser position: N.A.", QColor(0xFF, 0, 0)},
    };
    for (const auto& c : cases) {
        // The last case has the diffuser on but a failing status, so "N.A." shows that the status
        // outranks the position read.
        s().device(Sim::kI1d3).diffuserOn = c.byte == 1;
        if (c.status != 0)
            s().injectError(Sim::kI1d3, "i1d3ReadDiffuserPosition", c.status);
        w.i1D3Timer().Fire();
        EXPECT_EQ(w.InfoLabel(6).Text(), c.text);
        EXPECT_EQ(w.InfoLabel(6).TextColor(), c.colour);
        // A failed read does not stop the poll, so a later tick can still show the position.
        EXPECT_EQ(w.i1D3Timer().RunMode(), framework::Timer::Mode::Multiple);
    }
    // A function the library no longer has ends the poll.
    s().removeFunction(Sim::kI1d3, "i1d3ReadDiffuserPosition");
    // The label was already a red "N.A." from the last case, so it is the stopped timer and the
    // function named in the message area that tell a missing function from a failed read.
    w.i1D3Timer().Fire();
    EXPECT_EQ(w.InfoLabel(6).Text(), "Diffuser position: N.A.");
    EXPECT_EQ(w.InfoLabel(6).TextColor(), QColor(0xFF, 0, 0));
    EXPECT_EQ(w.i1D3Timer().RunMode(), framework::Timer::Mode::Off);
    EXPECT_TRUE(w.InfoMessage().Text().contains("i1d3ReadDiffuserPosition"));
}

// A missing function ends the page with its explanation in the message
// area, and the cursor is the standard one again.
TEST_F(InfoHandlersTest, MissingFunctionEndsThePage) {
    fresh();
    i1d3();
    // Removed before open(), so the page itself meets the gap; further down the removal follows
    // open() and only the handler meets it.
    s().removeFunction(Sim::kI1d3, "i1d3GetDeviceInfo");
    InstrumentInfo& w = open();
    EXPECT_TRUE(w.InfoMessage().Text().contains("i1d3GetDeviceInfo")) << w.InfoMessage().Text().toStdString();
    EXPECT_EQ(w.InfoLabel(9).Text(), "?:") << "the rows gathered are not shown";
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);

    // A handler that meets a missing function says so in the message area.
    fresh();
    i1d3();
    // open() destroys the earlier window, so w must not be used from here on.
    InstrumentInfo& again = open();
    s().removeFunction(Sim::kI1d3, "i1d3SetMeasurementMode");
    again.DisplayTypeSelect().SetListIndex(0);
    EXPECT_EQ(GV::Prefi1D3_DisplayType, "CRT");
    EXPECT_TRUE(again.InfoMessage().Text().contains("i1d3SetMeasurementMode"));
}

// OK is the default (Return presses it) and Escape closes the window too:
// the window offers nothing to cancel, only to close.
TEST_F(InfoHandlersTest, ReturnAndEscapeCloseTheWindow) {
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Each key needs a window of its own, since the first key closes the one it is sent to.
        InstrumentInfo& w = i1d3Window();
        w.ShowFront();
        // Closing may destroy the window or only mark it closed. The guarded pointer turns null in
        // the first case, so the check below never reads a deleted window.
        QPointer<InstrumentInfo> alive(&w);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, test_support::PlatformText(key));
        // The key goes to the message area, not to the window, as when that area has the focus.
        // sendEvent returns after delivery, so the result can be checked at once.
        QApplication::sendEvent(w.InfoMessage().Widget(), &press);
        EXPECT_TRUE(!alive || alive->Closed()) << "key " << key;
    }
}
