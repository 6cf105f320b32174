#pragma once
// The Density window alone, with a main window that records what the window
// asks of it, scripted prompts, a fake cursor and the default settings
// string; measurements are seeded as the measuring road files them
// (spectra, status and lamps) and computed by the window's recomputation.

#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/timer.h"
#include "instruments/driver_host.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "platform/seam.h"
#include "shell/main_window_host.h"
#include "tools/density/density_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace density_test {

namespace GV = GlobalVariables;

class RecordingHost : public shell::IdleMainWindowHost {
public:
    void ToolReleased(const QString& c) override { calls << "ToolReleased " + c; }
    void ToolbarPushTop() override { calls << QStringLiteral("ToolbarPushTop"); }
    framework::Timer* TimerTools() override { return &poll; }
    QStringList calls;
    QObject owner;
    framework::Timer poll{&owner, 300, framework::Timer::Mode::Multiple};
};

inline const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

// A flat reflectance spectrum.
inline std::array<double, 36> Flat(double r) {
    std::array<double, 36> s;
    s.fill(r);
    return s;
}

class DensityTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        GV::ST_GUI_D = QStringLiteral("03001001000000");
        GV::ST_nFactor = 1.7;
        // The D50 row of the illuminant table, as start-up loads it.
        GV::illuminant(2, 0) = 0.345666841;
        GV::illuminant(2, 1) = 0.35848671;
        GV::illuminant(2, 2) = 0.295846448;
        framework::WindowList::instance().Clear();
        sim.setProgramFolder(paths.paths().ProgramFolder());
    }
    void TearDown() override {
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
    }

    tools::Density& w() { return framework::Instance<tools::Density>(); }

    // Files a patch of the current test into slot `slot` of the family shown
    // (every condition of the family gets the spectrum), turns its lamp
    // green and, once the slot is complete, sets item 3; nothing is computed.
    void file(int slot, int patch, const std::array<double, 36>& s) {
        tools::Density& d = w();
        const int test = d.D_test;
        const int c0 = d.DM3_mode ? 3 : 0, c1 = d.DM3_mode ? 3 : 2;
        for (int c = c0; c <= c1; ++c)
            for (int i = 0; i < 36; ++i) {
                const double v = s[static_cast<size_t>(i)];
                switch (test) {
                case 0: d.spectra.dens(i, c, slot) = v; break;
                case 1: d.spectra.DA(i, c, patch, slot) = v; break;
                case 2: d.spectra.TRAP(i, c, patch, slot) = v; break;
                case 3: d.spectra.PC(i, c, patch, slot) = v; break;
                default: d.spectra.HGS(i, c, slot) = v; break;
                }
            }
        density::Family& f = d.Shown();
        f.testStatus(test, slot, patch) = true;
        bool all = true;
        for (int k = 0; k < density::PatchesOf(test); ++k)
            all = all && f.testStatus(test, slot, k);
        f.testStatus(test, slot, 3) = all;
        d.D_MEASstatus(slot + 5 * patch).SetFillColor(kGreen);
    }
    // Every patch of the current test in `slot`, then the recomputation.
    void measure(int slot, std::initializer_list<double> reflectances) {
        int p = 0;
        for (double r : reflectances)
            file(slot, p++, Flat(r));
        recompute();
    }
    void paper(double r) {
        tools::Density& d = w();
        for (int c = d.DM3_mode ? 3 : 0; c <= (d.DM3_mode ? 3 : 2); ++c)
            for (int i = 0; i < 36; ++i)
                d.spectra.paper(i, c) = r;
        d.Shown().PAPERmeasured = true;
        d.D_PAPERstatus().SetFillColor(kGreen);
    }
    void recompute() {
        if (w().DM3_mode)
            w().DM3_RECOMP(true);
        else
            w().D_RECOMP(true);
    }
    void selectTest(int t) { w().D_TestSel().SetListIndex(t); }
    void connect(const char* code, const char* filter = "0") {
        GV::InstrumentNameInternal = QString::fromLatin1(code);
        GV::Instrument_UVfilter = QString::fromLatin1(filter);
    }
    // A right-button press on a control, as the user's context click.
    static void rightPress(framework::ControlBase& c) {
        QWidget* widget = c.Widget();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(widget->mapToGlobal(QPoint(3, 3))),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    QString lamps() {
        QString s;
        for (int i = 0; i < 15; ++i)
            s += w().D_MEASstatus(i).FillColor() == kGreen ? "g" : "r";
        return s;
    }

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    platform::Installed<RecordingHost, shell::MainWindowHost> host;
    framework::ScopedScriptedPrompt prompt;
    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    instruments::ScopedScriptedDriverHost driverHost;
    platform::instrument_libs::SimulatedInstruments sim{platform::instrument_libs::SimulatedInstruments::Scatter::Off};
    platform::instrument_libs::ScopedLibraryBackend backend{sim};
};

}  // namespace density_test
