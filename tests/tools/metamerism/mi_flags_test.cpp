// The Metamerism Index window's condition radios and enabling by instrument,
// the next-side flags, the Alt-key timer with "Clear", the display profile
// and the patch canvas.

#include "tests/tools/metamerism/mi_fixture.h"

#include <QImage>
#include <QMouseEvent>

namespace mi_test {
namespace {

using MiFlagsTest = MiTest;

void mouse(framework::ControlBase& c, QEvent::Type type, int x, int y, Qt::MouseButton button) {
    QWidget* w = c.Widget();
    QMouseEvent e(type, QPointF(x, y), w->mapToGlobal(QPointF(x, y)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void rightClick(framework::ControlBase& c) { mouse(c, QEvent::MouseButtonPress, 5, 5, Qt::RightButton); }

TEST_F(MiFlagsTest, TheInstrumentDecidesRadiosButtonsAndFlags) {
    struct Case {
        const char* code;
        const char* filter;
        const char* pref;
        bool radiosEnabled;
        int selected;  // -1: unchanged (M2 as built)
        bool measuring, ambient, flag;
        const char* stored = nullptr;  // the remembered condition afterwards, when it changes
    } cases[] = {
        {"", "", "", true, 2, false, false, false},
        {"i1Display Pro", "", "M1", true, 2, false, false, false},
        {"SpyderX", "", "", true, 2, false, false, false},
        {"DorAve", "2", "", false, 2, true, true, true},
        {"DorAveNoAmb", "0", "", false, 0, true, false, true},
        {"i1Pro", "1", "", false, 2, true, true, true},
        {"i1ProNoAmb", "0", "", false, 0, true, false, true},
        {"i1Pro2", "1", "M0", false, 2, true, true, true},
        {"i1Pro2", "0", "M1", true, 1, true, true, true},
        {"i1Pro2NoAmb", "0", "", true, 0, true, false, true, "M0"},
        {"i1Pro3(LA)", "1", "M2", true, 2, true, true, true},
        {"i1Pro3(SA)NoAmb", "", "", true, 0, true, false, true, "M0"},
    };
    for (const Case& c : cases) {
        tools::MI& w = mi();
        GV::InstrumentNameInternal = QLatin1String(c.code);
        GV::Instrument_UVfilter = QLatin1String(c.filter);
        GV::PrefMeasCondMI = QLatin1String(c.pref);
        w.updateFlags(0, false);
        const std::string at = std::string(c.code) + " " + c.filter;
        for (int k = 0; k <= 2; ++k) {
            EXPECT_EQ(w.MeasCondButton(k).Enabled(), c.radiosEnabled) << at;
            EXPECT_EQ(w.MeasCondButton(k).Value(), k == c.selected) << at << " M" << k;
        }
        EXPECT_EQ(w.Calibrate().Enabled(), c.measuring) << at;
        EXPECT_EQ(w.MI_getData(0).Enabled(), c.measuring) << at;
        EXPECT_EQ(w.MI_getData(1).Enabled(), c.measuring) << at;
        EXPECT_EQ(w.MI_getAMBIENT(0).Enabled(), c.ambient) << at;
        EXPECT_EQ(w.MI_getAMBIENT(1).Enabled(), c.ambient) << at;
        // Side 0 measured: the sample's flag shows.
        EXPECT_EQ(w.nextMI_flag(1).Visible(), c.flag) << at;
        EXPECT_FALSE(w.nextMI_flag(0).Visible()) << at;
        EXPECT_EQ(w.lastMI_side, c.flag ? 0 : 1) << at;
        EXPECT_EQ(GV::PrefMeasCondMI, QLatin1String(c.stored ? c.stored : c.pref)) << at;
        GV::RealQuit = true;
        w.Close();
        QApplication::processEvents();
        GV::RealQuit = false;
    }
}

TEST_F(MiFlagsTest, ARadioChoiceRecomputesAndIsRememberedForInstrumentsWithEveryCondition) {
    tools::MI& w = mi();
    seed(0, Tcs(1), Tcs(2), Tcs(3));
    seed(1, Tcs(4));
    const QString m2 = w.MI_data(0).Text();
    GV::InstrumentNameInternal = QStringLiteral("i1Pro2");
    GV::Instrument_UVfilter = QStringLiteral("0");
    w.MeasCondButton(0).SetValue(true);
    EXPECT_EQ(GV::PrefMeasCondMI, "M0");
    EXPECT_NE(w.MI_data(0).Text(), m2);
    // An instrument that gives M0 only: the radio follows at once, with the read-outs.
    GV::PrefMeasCondMI.clear();
    GV::InstrumentNameInternal = QStringLiteral("i1Pro");
    GV::Instrument_UVfilter = QStringLiteral("1");
    w.updateFlags(1, false);
    EXPECT_TRUE(w.MeasCondButton(2).Value());
    EXPECT_EQ(w.MI_data(0).Text(), m2);
    EXPECT_TRUE(GV::PrefMeasCondMI.isEmpty());
    // With "M0" disabled, only M2 is kept.
    w.MI_input(0);
    EXPECT_EQ(w.results.MI_Lab(0, 0, 0), 0);
    EXPECT_GT(w.results.MI_Lab(0, 2, 0), 0);
}

TEST_F(MiFlagsTest, FlagsMoveLockAndSwitchByClick) {
    GV::InstrumentNameInternal = QStringLiteral("i1Pro3(LA)");
    tools::MI& w = mi();
    EXPECT_TRUE(w.nextMI_flag(0).Visible());  // opening: the reference first
    EXPECT_FALSE(w.nextMI_flag(1).Visible());
    w.updateFlags(0, false);  // a reference measured
    EXPECT_EQ(w.lastMI_side, 0);
    EXPECT_TRUE(w.nextMI_flag(1).Visible());

    // A right-click locks: red borders, a measurement moves nothing.
    rightClick(w.nextMI_flag(1));
    EXPECT_EQ(w.nextMI_flag(0).BorderColor(), QColor(0xFF, 0, 0));
    EXPECT_EQ(w.nextMI_flag(1).BorderColor(), QColor(0xFF, 0, 0));
    w.updateFlags(1, false);
    EXPECT_EQ(w.lastMI_side, 0);
    EXPECT_TRUE(w.nextMI_flag(1).Visible());
    // A release one pixel outside still switches, two pixels outside nothing.
    EXPECT_TRUE(w.flagsLocked);
    mouse(w.nextMI_flag(1), QEvent::MouseButtonPress, 5, 5, Qt::LeftButton);
    mouse(w.nextMI_flag(1), QEvent::MouseButtonRelease, 14, -1, Qt::LeftButton);
    EXPECT_EQ(w.lastMI_side, 1);
    EXPECT_TRUE(w.nextMI_flag(0).Visible());
    mouse(w.nextMI_flag(0), QEvent::MouseButtonPress, 5, 5, Qt::LeftButton);
    mouse(w.nextMI_flag(0), QEvent::MouseButtonRelease, 15, 5, Qt::LeftButton);
    EXPECT_EQ(w.lastMI_side, 1);
    rightClick(w.nextMI_flag(0));
    EXPECT_FALSE(w.flagsLocked);
    EXPECT_EQ(w.nextMI_flag(0).BorderColor(), QColor(0, 0, 0xFF));

    // Another tool in front hides the flags; back in front the recorded one shows.
    w.manageNextFlags("Off");
    EXPECT_FALSE(w.nextMI_flag(0).Visible());
    w.manageNextFlags("else");
    EXPECT_FALSE(w.nextMI_flag(0).Visible());
    w.manageNextFlags("On");
    EXPECT_TRUE(w.nextMI_flag(0).Visible());
    EXPECT_FALSE(w.nextMI_flag(1).Visible());

    // The pointer over a flag shows the pointing finger.
    w.nextMI_flag_MouseEnter(0);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Hand);
    w.nextMI_flag_MouseExit(0);
    EXPECT_EQ(cursor.shape, platform::CursorShape::Standard);

    // No instrument: both hidden, the side kept.
    GV::InstrumentNameInternal.clear();
    w.updateFlags(0, true);
    EXPECT_FALSE(w.nextMI_flag(0).Visible());
    EXPECT_FALSE(w.nextMI_flag(1).Visible());
    EXPECT_EQ(w.lastMI_side, 1);
}

TEST_F(MiFlagsTest, AltTurnsASideWithDataIntoClearWhichEmptiesIt) {
    tools::MI& w = mi();
    seed(0, Tcs(6));
    w.Event_MouseEnter();
    EXPECT_EQ(w.MI_Timer().RunMode(), Timer::Mode::Multiple);
    keyboard.keys.alt = true;
    w.MI_Timer().Fire();
    EXPECT_EQ(w.MI_getData(0).Caption(), "Clear");
    EXPECT_EQ(w.MI_getData(1).Caption(), "Get Sample");  // no sample data
    keyboard.keys.alt = false;
    w.MI_Timer().Fire();
    EXPECT_EQ(w.MI_getData(0).Caption(), "Get Ref.");

    // The pointer leaves while Alt is held: the captions come back, the timer stops.
    seed(1, Tcs(7));
    keyboard.keys.alt = true;
    w.MI_Timer().Fire();
    EXPECT_EQ(w.MI_getData(1).Caption(), "Clear");
    w.Event_MouseExit();
    EXPECT_TRUE(w.StopMI_Timer);
    w.MI_Timer().Fire();
    EXPECT_EQ(w.MI_Timer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.MI_getData(0).Caption(), "Get Ref.");
    EXPECT_EQ(w.MI_getData(1).Caption(), "Get Sample");
    EXPECT_FALSE(w.StopMI_Timer);

    // "Clear" of the reference: its read-outs, light and arrays emptied, the sample kept.
    w.Event_MouseEnter();
    w.MI_Timer().Fire();
    w.MI_getData(0).SetEnabled(true);
    w.MI_getData(0).Push();
    EXPECT_TRUE(w.MI_data(0).Text().isEmpty());
    EXPECT_TRUE(w.MI_data(1).Text().isEmpty());
    EXPECT_EQ(w.MI_data(4).Text(), "Reference required!");
    EXPECT_FALSE(w.MI_data(2).Text().isEmpty());
    EXPECT_EQ(w.MI_status(0).FillColor(), tools::MI::Red());
    EXPECT_EQ(w.results.MI_spectrumMx(10, 2, 0), 0);
    EXPECT_EQ(w.results.MI_Lab(0, 2, 0), 0);
    EXPECT_TRUE(w.MI_dataSMI(0).Text().isEmpty());
    EXPECT_TRUE(w.MI_dataMI().Text().isEmpty());
    EXPECT_EQ(w.MI_CIIText(0).Text(), "CII:");
    EXPECT_EQ(w.results.PatchColor[0], mi::PatchGrey());
    EXPECT_NE(w.MI_CIIText(2).Text(), "CII:");
}

class Monitors : public colour::MonitorProfileLookup {
public:
    colour::MonitorProfileSource windowProfile(std::intptr_t) override {
        colour::MonitorProfileSource s;
        s.kind = kind;
        return s;
    }
    int screenCount() override { return 1; }
    colour::MonitorProfileSource screenProfile(int) override { return {}; }
    colour::MonitorProfileSource::Kind kind = colour::MonitorProfileSource::Kind::None;
};

TEST_F(MiFlagsTest, AnotherProfileNameRebuildsTheTransformsAndThePatches) {
    Monitors monitors;
    colour::SetMonitorProfileLookup(&monitors);
    tools::MI& w = mi();
    seed(0, Tcs(5));
    EXPECT_FALSE(w.DisplayProfileChanged());
    w.results.PatchColor[0] = QColor(1, 2, 3);
    monitors.kind = colour::MonitorProfileSource::Kind::NoDeviceContext;
    EXPECT_TRUE(w.DisplayProfileChanged());
    EXPECT_EQ(w.MI_Canvas().HelpTag(), "Display profile: (Error: No Device Context; sRGB assumed)\r\n"
                                       "Rendering Intent: Relative Colorimetric\r\nBPC: OFF");
    EXPECT_NE(w.results.PatchColor[0], QColor(1, 2, 3));
    EXPECT_FALSE(w.displayColours.ICCdisplayTransform.isNull());
    colour::SetMonitorProfileLookup(nullptr);
}

// Both specimens measured: another profile makes the patches of both sides
// again (the same sRGB stand-in, so each comes back as it was).
TEST_F(MiFlagsTest, AnotherProfileRebuildsThePatchesOfBothSides) {
    Monitors monitors;
    colour::SetMonitorProfileLookup(&monitors);
    tools::MI& w = mi();
    seed(0, Tcs(5));
    seed(1, Tcs(9));
    const std::array<QColor, 4> patches = w.results.PatchColor;
    for (const QColor& c : patches)
        ASSERT_NE(c, mi::PatchGrey()) << "every patch shows a measured colour";
    w.results.PatchColor.fill(QColor(1, 2, 3));
    monitors.kind = colour::MonitorProfileSource::Kind::NoDeviceContext;
    ASSERT_TRUE(w.DisplayProfileChanged());
    for (size_t j = 0; j < patches.size(); ++j)
        EXPECT_EQ(w.results.PatchColor[j], patches[j]) << "patch " << j;
    colour::SetMonitorProfileLookup(nullptr);
}

TEST_F(MiFlagsTest, TheCanvasDrawsThePatchesAndACrossByTheirMeanLightness) {
    tools::MI& w = mi();
    QImage p = w.canvasPicture();
    EXPECT_EQ(p.size(), QSize(147, 147));
    EXPECT_EQ(p.pixelColor(0, 0), QColor(0, 0, 0));        // frame
    EXPECT_EQ(p.pixelColor(30, 30), mi::PatchGrey());      // patch 0
    EXPECT_EQ(p.pixelColor(73, 60), QColor(0, 0, 0));      // the cross, black over grey
    EXPECT_EQ(p.pixelColor(73, 5), QColor(0, 0, 0));       // a tick

    // Two dark specimens: the mean Y falls below 18.4 and the lines turn white.
    seed(0, Flat(0.05));
    seed(1, Flat(0.04));
    p = w.canvasPicture();
    EXPECT_EQ(p.pixelColor(73, 60), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(p.pixelColor(100, 100), w.results.PatchColor[3]);
    EXPECT_EQ(p.pixelColor(30, 100), w.results.PatchColor[1]);
    // Column 73 takes the left-hand colour, off the lines.
    EXPECT_EQ(p.pixelColor(73, 40), w.results.PatchColor[0]);

    // A colour outside the display's gamut carries the mark, white on a dark patch.
    Spectrum green{};
    for (int k = 0; k <= 35; ++k)
        green[static_cast<size_t>(k)] = (k >= 13 && k <= 15) ? 0.9 : 0.0;
    seed(0, green);
    EXPECT_EQ(w.MI_PatchText(0).Text(), " ! ");
    EXPECT_EQ(w.MI_PatchText(0).TextColor(), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_TRUE(w.MI_PatchText(2).Text().isEmpty());
    EXPECT_EQ(w.MI_PatchText(2).TextColor(), w.results.PatchColor[2]);
}

// A condition clicked shows both specimens under it: every read-out the
// same as with each side measured under that condition alone.
TEST_F(MiFlagsTest, AClickedConditionRecomputesBothSidesReadOuts) {
    tools::MI& w = mi();
    GV::InstrumentNameInternal = QStringLiteral("i1Pro2");
    GV::Instrument_UVfilter = QStringLiteral("0");
    GV::PrefMeasCondMI = QStringLiteral("M2");
    w.updateFlags(0, false);
    const auto readOuts = [&w] {
        QStringList t;
        for (int i = 0; i <= 4; ++i)
            t << w.MI_data(i).Text();
        for (int i = 0; i <= 2; ++i)
            t << w.MI_dataSMI(i).Text();
        t << w.MI_dataMI().Text();
        return t;
    };
    const Spectrum reference[] = {Tcs(1), Tcs(2), Tcs(3)};
    const Spectrum sample[] = {Tcs(5), Tcs(6), Tcs(7)};
    QStringList expected[3];
    for (int k = 0; k <= 2; ++k) {
        seed(0, reference[k]);
        seed(1, sample[k]);
        expected[k] = readOuts();
    }
    ASSERT_NE(expected[0], expected[2]);
    ASSERT_NE(expected[1], expected[2]);
    seed(0, reference[0], reference[1], reference[2]);
    seed(1, sample[0], sample[1], sample[2]);
    ASSERT_EQ(readOuts(), expected[2]);
    for (int k : {0, 1, 2}) {
        mouse(w.MeasCondButton(k), QEvent::MouseButtonPress, 5, 5, Qt::LeftButton);
        mouse(w.MeasCondButton(k), QEvent::MouseButtonRelease, 5, 5, Qt::LeftButton);
        ASSERT_TRUE(w.MeasCondButton(k).Value()) << "M" << k;
        EXPECT_EQ(readOuts(), expected[k]) << "M" << k;
    }
}

}  // namespace
}  // namespace mi_test
