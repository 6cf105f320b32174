// The information pages: each family's page when the instrument answers at
// once, after the main window's reconnection, not at all, when another
// family's instrument answers, and (i1Display Pro) when its set-up fails.

#include "info_fixture.h"
#include "instruments/colorimeter_drivers.h"
#include "instruments/dorave_driver.h"
#include "instruments/i1pro_drivers.h"

namespace GV = GlobalVariables;
using info_test::InfoTest;
using info_test::SimAnswer;
using instruments::info::InstrumentInfo;

namespace {

enum class Answer { AtOnce, AfterReconnect, Never, OtherFamily };

const char* name(Answer a) {
    switch (a) {
    case Answer::AtOnce: return "at once";
    case Answer::AfterReconnect: return "after the reconnection";
    case Answer::Never: return "never";
    default: return "another family";
    }
}

class InfoPagesTest : public InfoTest {
protected:
    // Arranges who answers: the device `d` is unplugged until the main
    // window's reconnection runs `connect`; another family's code comes
    // from the reconnection.
    void arrange(Answer a, SimDevice* d, std::function<void()> connect, const QString& otherCode) {
        if (a == Answer::AtOnce)
            return;
        if (d)
            d->attached = false;
        if (a == Answer::AfterReconnect) {
            main.onReconnect = [this, d, connect] {
                for (auto& lib : {Sim::kI1d3, Sim::kI1Pro64, Sim::kI1Pro364, Sim::kDorAve, Sim::kSpyder5, Sim::kSpyderX})
                    for (SimDevice& dev : s().devices(lib))
                        dev.attached = true;
                (void)d;
                connect();
            };
        } else if (a == Answer::OtherFamily) {
            main.onReconnect = [otherCode] { GV::InstrumentNameInternal = otherCode; };
        }
    }
    bool reconnected() const { return main.events.contains("reconnect"); }
};

}  // namespace

TEST_F(InfoPagesTest, I1DisplayProPage) {
    for (Answer a : {Answer::AtOnce, Answer::AfterReconnect, Answer::Never, Answer::OtherFamily}) {
        SCOPED_TRACE(name(a));
        fresh();
        SimDevice* d = a == Answer::Never ? nullptr : &i1d3();
        if (!d)
            GV::PrefInstrument = "i1Display Pro";
        arrange(a, d, [] { QString m; GV::i1D3_checkDevice(m); }, "Spyder5");
        InstrumentInfo& w = open();
        const bool connected = a == Answer::AtOnce || a == Answer::AfterReconnect;
        EXPECT_EQ(reconnected(), a != Answer::AtOnce);
        EXPECT_EQ(w.InfoLabel(1).Text(), connected ? "CONNECTED" : "NOT CONNECTED");
        EXPECT_EQ(w.InfoLabel(1).TextColor(), connected ? green() : red());
        EXPECT_EQ(w.i1D3Timer().RunMode(), connected ? framework::Timer::Mode::Multiple : framework::Timer::Mode::Off);
        EXPECT_EQ(w.MeasSpeedSelect().Visible(), true);
        EXPECT_EQ(w.CalSelect().Visible(), connected);
        if (connected) {
            EXPECT_EQ(rows(w), QStringList({"i1Display Pro", "CONNECTED",
                                            "Instrument type: COLORIMETER (emission && ambient meas.)",
                                            "Display type:", "Measurement speed:", "Calibration matrix:",
                                            "Diffuser position: ", "Firmware Version: i1Display Pro v2.28 (simulated)",
                                            "SDK Version: 1.0 (simulated)", "Serial Number: I1D3-0042"}));
            EXPECT_EQ(w.InfoLabel(2).text(), "Instrument type: COLORIMETER (emission & ambient meas.)");
            EXPECT_EQ(w.DisplayTypeSelect().Text(), "LCD");
            EXPECT_EQ(w.CalSelect().ListCount(), 4);
            EXPECT_EQ(w.CalSelect().ListIndex(), 0);
            EXPECT_EQ(w.InfoMessage().Text(), "All OK!");
        } else {
            EXPECT_EQ(rows(w).mid(3), QStringList({"Display type: N.A.", "Measurement speed:",
                                                   "Calibration matrix: N.A.", "Diffuser position: N.A.",
                                                   "Firmware Version: N.A.", "SDK Version: N.A.",
                                                   "Serial Number: N.A."}));
            EXPECT_EQ(w.DisplayTypeSelect().ListCount(), 0);
            // Never: the third check's message, then the line break.
            if (a == Answer::Never)
                EXPECT_TRUE(w.InfoMessage().Text().endsWith("\n") && w.InfoMessage().Text().size() > 1);
            else
                EXPECT_EQ(w.InfoMessage().Text(), "All OK!");
        }
        w.PushButton1().Push();
    }
}

// A set-up that fails is shown in a box and under an empty line; the unit is
// not connected, also when the third check found it after the reconnection.
TEST_F(InfoPagesTest, I1DisplayProFailedSetUpIsNotConnected) {
    for (bool third : {false, true}) {
        SCOPED_TRACE(third ? "third check" : "first check");
        fresh();
        SimDevice& d = i1d3();
        d.keepsOwnSettings = true;
        d.displayMode = 0;  // the unit keeps CRT while LCD is asked for
        if (third) {
            d.attached = false;
            main.onReconnect = [&d] { d.attached = true; };
        }
        InstrumentInfo& w = open();
        EXPECT_EQ(w.InfoLabel(1).Text(), "NOT CONNECTED");
        EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
        EXPECT_TRUE(GV::InstrumentType.isEmpty());
        ASSERT_FALSE(prompt.texts().isEmpty());
        EXPECT_TRUE(prompt.texts().front().startsWith("(Fatal error!)")) << prompt.texts().front().toStdString();
        EXPECT_TRUE(w.InfoMessage().Text().startsWith("\n(Fatal error!)"));
        EXPECT_TRUE(main.events.contains("panel:"));
    }
}

TEST_F(InfoPagesTest, EyeOnePage) {
    for (Answer a : {Answer::AtOnce, Answer::AfterReconnect, Answer::Never, Answer::OtherFamily}) {
        SCOPED_TRACE(name(a));
        fresh();
        GV::PrefInstrument = "Eye-One Display";
        main.selector = "Eye-One Display";
        SimDevice* d = a == Answer::Never ? nullptr : &add(Sim::kDorAve, SimDevice::eyeOneDisplay2());
        arrange(a, d, [] { QString m; GV::i1MBS_checkDevice("Eye-One Display", m); }, "DorAve");
        InstrumentInfo& w = open();
        const bool connected = a == Answer::AtOnce || a == Answer::AfterReconnect;
        EXPECT_EQ(w.InfoLabel(1).Text(), connected ? "CONNECTED" : "NOT CONNECTED");
        EXPECT_EQ(w.InfoLabel(4).Text(), "Measurement speed: Not adjustable");
        EXPECT_FALSE(w.MeasSpeedSelect().Visible());
        EXPECT_FALSE(w.CalSelect().Visible());
        if (connected) {
            EXPECT_EQ(w.InfoLabel(0).Text(), "Eye-One Display 2");
            EXPECT_EQ(w.InfoLabel(3).Text(), "Display type: ");
            EXPECT_TRUE(w.DisplayTypeSelect().Visible());
            EXPECT_EQ(w.DisplayTypeSelect().Text(), "CRT");  // the unit's own screen type
            EXPECT_EQ(GV::PrefDisplayType, "CRT");
            EXPECT_EQ(w.InfoLabel(5).Text(), "UV filter: undefined");
            EXPECT_EQ(w.InfoLabel(6).Text(), "Measurement type: SingleEmission");
            EXPECT_EQ(w.InfoLabel(9).Text(), "Serial Number: D200300");
            EXPECT_EQ(w.InfoMessage().Text(), "All OK!");
        } else {
            EXPECT_EQ(rows(w), QStringList({"Eye-One Display", "NOT CONNECTED", "Instrument type: COLORIMETER",
                                            "Display type: N.A.", "Measurement speed: Not adjustable",
                                            "UV filter: N.A.", "Measurement type: N.A.",
                                            "Time since last calibration: N.A.",
                                            "Number of measurements since last calibration: N.A.",
                                            "Serial Number: N.A."}));
            EXPECT_FALSE(w.DisplayTypeSelect().Visible());
            if (a == Answer::OtherFamily) {
                EXPECT_TRUE(w.InfoMessage().Text().startsWith("An Eye-One of a different type was detected.\n"));
                EXPECT_TRUE(GV::InstrumentNameInternal.isEmpty());
            } else {
                EXPECT_NE(w.InfoMessage().Text(), "All OK!");
            }
        }
    }
}

// A unit that reports no measurement mode shows its display-type row as a
// plain line, without the empty popup beside it.
TEST_F(InfoPagesTest, EyeOneWithoutAModeHasNoDisplayTypePopup) {
    fresh();
    GV::PrefInstrument = "Eye-One Display";
    SimDevice& d = add(Sim::kDorAve, SimDevice::eyeOneDisplay2());
    d.answers["MeasurementMode"] = SimAnswer{0, QString()};
    InstrumentInfo& w = open();
    EXPECT_EQ(w.InfoLabel(1).Text(), "CONNECTED");
    EXPECT_EQ(w.InfoLabel(3).Text(), "Display type: N.A.");
    EXPECT_EQ(w.InfoLabel(3).Width(), 380);
    EXPECT_FALSE(w.DisplayTypeSelect().Visible());
}

TEST_F(InfoPagesTest, I1Pro2Pages) {
    for (bool reflectance : {false, true})
        for (Answer a : {Answer::AtOnce, Answer::AfterReconnect, Answer::Never, Answer::OtherFamily}) {
            SCOPED_TRACE(std::string(name(a)) + (reflectance ? " reflectance" : " emission"));
            fresh();
            GV::PrefInstrument = "i1Pro / i1Pro 2 (XRGA)";
            GV::i1_measureMode = reflectance ? 2 : 3;
            SimDevice* d = nullptr;
            if (a != Answer::Never) {
                d = &add(Sim::kI1Pro64, SimDevice::i1Pro2());
                d->options["MeasurementMode"] = reflectance ? "ReflectanceSpot" : "EmissionSpot";
                d->options["AdaptiveMeasurement"] = "1";
            }
            arrange(a, d, [] { QString m; GV::i1Pro2_checkDevice(m); }, "i1Pro3(SA)");
            InstrumentInfo& w = open();
            const bool connected = a == Answer::AtOnce || a == Answer::AfterReconnect;
            EXPECT_EQ(w.InfoLabel(1).Text(), connected ? "CONNECTED" : "NOT CONNECTED");
            EXPECT_EQ(w.InfoLabel(1).TextColor(), connected ? green() : red());
            EXPECT_FALSE(w.DisplayTypeSelect().Visible());
            EXPECT_FALSE(w.CalSelect().Visible());
            if (connected) {
                EXPECT_EQ(w.InfoLabel(0).Text(), "X-Rite / i1Pro 2 / Rev. E");
                EXPECT_EQ(w.InfoMessage().Text(), "All OK!");
                EXPECT_EQ(w.InfoLabel(9).Text(), "Serial Number: 1200456");
                EXPECT_TRUE(w.InfoLabel(7).Text().startsWith("Time && Meas. since last cal.: "));
                if (reflectance) {
                    EXPECT_EQ(rows(w).mid(3, 4), QStringList({"Zebra ruler sensor: YES",
                                                              "Low resolution target capable: YES",
                                                              "Measurement mode: ReflectanceSpot",
                                                              "Supported Measurement Conditions: M0;M1;M2 (XRGA)"}));
                    EXPECT_FALSE(w.MeasSpeedSelect().Visible());
                } else {
                    EXPECT_EQ(w.InfoLabel(4).Text(), "Adaptive meas.:");
                    EXPECT_TRUE(w.MeasSpeedSelect().Visible());
                    // An empty preference selects "NO (faster)", stored and sent.
                    EXPECT_EQ(w.MeasSpeedSelect().Text(), "NO (faster)");
                    EXPECT_EQ(GV::Prefi1Pro2_Adaptive, "NO");
                    EXPECT_EQ(s().device(Sim::kI1Pro64).options["AdaptiveMeasurement"], "0");
                    EXPECT_EQ(w.InfoLabel(6).Text(), "Measurement type: M0;M1;M2 (XRGA)");
                }
            } else {
                EXPECT_EQ(w.InfoLabel(0).Text(), "i1Pro / i1Pro 2 (XRGA)");
                EXPECT_EQ(w.InfoLabel(6).Text(), reflectance ? "Supported Measurement Conditions: N.A."
                                                             : "Measurement type: N.A. (XRGA ?)");
                EXPECT_EQ(w.InfoLabel(7).Text(), "Time && Meas. since last cal.: N.A. / N.A.");
                EXPECT_FALSE(w.MeasSpeedSelect().Visible());
                if (a == Answer::OtherFamily)
                    EXPECT_TRUE(w.InfoMessage().Text().endsWith(
                        "An i1Pro of a different type was detected.\nSelected instrument: i1Pro / i1Pro 2 (XRGA)\n"
                        "Detected instrument: i1Pro3(SA)\nClose the 'Instrument info' window. Reselect the "
                        "instrument after disconnecting and reconnecting it.\n"));
                else
                    EXPECT_NE(w.InfoMessage().Text(), "All OK!");
            }
        }
}

TEST_F(InfoPagesTest, I1Pro3Pages) {
    for (bool reflectance : {false, true})
        for (Answer a : {Answer::AtOnce, Answer::AfterReconnect, Answer::Never, Answer::OtherFamily}) {
            SCOPED_TRACE(std::string(name(a)) + (reflectance ? " reflectance" : " emission"));
            fresh();
            GV::PrefInstrument = "i1Pro 3";
            GV::i1_measureMode = reflectance ? 2 : 1;
            GV::Prefi1Pro3_Adaptive = "YES";
            SimDevice* d = nullptr;
            if (a != Answer::Never) {
                d = &add(Sim::kI1Pro364, SimDevice::i1Pro3Plus());
                d->options["MeasurementMode"] = reflectance ? "ReflectanceSpot" : "AmbientLightSpot";
            }
            arrange(a, d, [] { QString m; GV::i1Pro3_checkDevice(m); }, "i1Pro2");
            InstrumentInfo& w = open();
            const bool connected = a == Answer::AtOnce || a == Answer::AfterReconnect;
            EXPECT_EQ(w.InfoLabel(1).Text(), connected ? "CONNECTED" : "NOT CONNECTED");
            if (connected) {
                EXPECT_EQ(w.InfoLabel(0).Text(), "X-Rite / i1Pro 3 Plus");
                EXPECT_EQ(w.InfoMessage().Text(), "All OK!");
                if (!reflectance) {
                    EXPECT_EQ(w.MeasSpeedSelect().Text(), "YES (more precise)");
                    EXPECT_EQ(s().device(Sim::kI1Pro364).options["AdaptiveMeasurement"], "1");
                }
            } else {
                EXPECT_EQ(w.InfoLabel(0).Text(), "i1Pro 3");
                EXPECT_EQ(w.InfoLabel(4).Text(), reflectance ? "Low resolution target capable: N.A."
                                                             : "Measurement speed: N.A.");
                // The i1Pro 3's third line runs on into the advice.
                if (a == Answer::OtherFamily) {
                    EXPECT_TRUE(w.InfoMessage().Text().endsWith(
                        "Selected instrument: i1Pro 3\nDetected instrument: i1Pro2Close the 'Instrument info' "
                        "window. Reselect the instrument after disconnecting and reconnecting it.\n"));
                }
            }
        }
}

TEST_F(InfoPagesTest, SpyderPages) {
    for (bool five : {true, false})
        for (Answer a : {Answer::AtOnce, Answer::Never, Answer::OtherFamily}) {
            const QString model = five ? "Spyder5" : "SpyderX";
            SCOPED_TRACE(model.toStdString() + " " + name(a));
            fresh();
            GV::PrefInstrument = model;
            GV::InstrumentCalRequired = false;
            if (a != Answer::Never)
                add(five ? Sim::kSpyder5 : Sim::kSpyderX, five ? SimDevice::spyder5() : SimDevice::spyderX());
            // The Spyder pages always reconnect first: the main window connects
            // the unit, or leaves another family's code.
            if (a == Answer::AtOnce)
                main.onReconnect = [five] {
                    QString m;
                    five ? GV::Spyder5_checkDevice(m) : GV::SpyderX_checkDevice(m);
                };
            else if (a == Answer::OtherFamily)
                main.onReconnect = [] { GV::InstrumentNameInternal = "i1Pro2"; };
            InstrumentInfo& w = open();
            EXPECT_TRUE(reconnected());
            EXPECT_FALSE(GV::InstrumentCalRequired) << "put back as the page found it";
            EXPECT_EQ(w.InfoLabel(0).Text(), model);
            EXPECT_EQ(w.InfoLabel(1).Text(), a == Answer::AtOnce ? "CONNECTED" : "NOT CONNECTED");
            EXPECT_EQ(w.InfoLabel(9).Text(), "");
            EXPECT_EQ(w.CalSelect().ListCount(), 4);
            EXPECT_EQ(w.MeasSpeedSelect().Visible(), five);
            if (a == Answer::Never) {
                EXPECT_EQ(w.InfoLabel(6).Text(), "Hardware Version: N.A.");
                EXPECT_TRUE(w.InfoMessage().Text().contains("NOT connected")) << w.InfoMessage().Text().toStdString();
            } else {
                EXPECT_EQ(w.InfoMessage().Text(), "All OK!");
                if (a == Answer::AtOnce)
                    EXPECT_EQ(w.InfoLabel(8).Text(), "Serial Number: " + (five ? GV::Spyder5_SN : GV::SpyderX_SN));
                else
                    EXPECT_EQ(w.InfoLabel(6).Text(), "Hardware Version: ");
            }
        }
}

// Calibration codes: the Spyder5's 0 is stored as 2; a code outside the
// rows selects none and the handler does not run.
TEST_F(InfoPagesTest, SpyderCalibrationCodeChoosesTheRow) {
    const struct {
        bool five;
        int code;
        int row;
        int stored;
    } cases[] = {{true, 0, 0, 2}, {true, 6, 2, 6}, {true, 5, -1, 5}, {false, 3, 3, 3}, {false, 7, -1, 7}, {false, -1, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        fresh();
        GV::PrefInstrument = c.five ? "Spyder5" : "SpyderX";
        (c.five ? GV::PrefSpyder5_CalSource : GV::PrefSpyderX_CalSource) = c.code;
        InstrumentInfo& w = open();
        EXPECT_EQ(w.CalSelect().ListIndex(), c.row);
        EXPECT_EQ(c.five ? GV::PrefSpyder5_CalSource : GV::PrefSpyderX_CalSource, c.stored);
        EXPECT_EQ(s().calls(c.five ? Sim::kSpyder5 : Sim::kSpyderX).filter("UseCalibration").isEmpty(), c.row < 0);
    }
}

TEST_F(InfoPagesTest, NoPageLeavesTheDesignTexts) {
    fresh();
    GV::PrefInstrument = "i1Pro 3";
    GV::i1_measureMode = 3;
    InstrumentInfo& w = open();
    EXPECT_EQ(rows(w), QStringList({"Instrument name", "CONNECTED ?", "Instrument type:", "Display type:",
                                    "Measurement speed:", "Calibration matrix:", "?:", "?:", "?:", "?:"}));
    EXPECT_EQ(w.InfoMessage().Text(), "");
    EXPECT_EQ(w.Width(), 390);
    EXPECT_EQ(w.Height(), 428);
    EXPECT_TRUE(main.events.isEmpty());
    // OK ends the window; the next opening makes a new one.
    InstrumentInfo* first = &w;
    w.PushButton1().Push();
    EXPECT_TRUE(first->Closed());
}
