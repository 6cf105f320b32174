#pragma once
// The Metamerism Index window alone, with the main window's key poll as a
// timer of the test, scripted prompts and a fake cursor, and the spectra the
// tests seed: the CIE 13.3 test colour samples and an ISO 23603 metameric
// pair, at 10 nm.

#include "colour/cct.h"
#include "colour/data/rendering_tables.h"
#include "colour/global_variables.h"
#include "colour/metamerism_iso23603.h"
#include "colour/text_format.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "shell/main_window_host.h"
#include "tests/support/program_questions.h"
#include "tools/metamerism/mi_window.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

namespace mi_test {

namespace GV = GlobalVariables;
using framework::Timer;
using Spectrum = std::array<double, 36>;

class PollHost : public shell::IdleMainWindowHost {
public:
    Timer* TimerTools() override { return &poll; }
    void SetToolPosition(const QString& c) override { calls << "SetToolPosition " + c; }
    void ToolReleased(const QString& c) override { calls << "ToolReleased " + c; }
    void ToolbarPushTop() override { calls << QStringLiteral("ToolbarPushTop"); }
    QObject owner;
    Timer poll{&owner, 300, Timer::Mode::Off};
    QStringList calls;
};

// A 5 nm table row at 10 nm (every other value, 380..730 nm).
inline Spectrum TenNm(const GV::RenderingTables::Row71& r) {
    Spectrum s{};
    for (size_t w = 0; w < 36; ++w)
        s[w] = r[2 * w];
    return s;
}
inline Spectrum Tcs(int n) { return TenNm(GV::RenderingTables::kTcs.at(static_cast<size_t>(n - 1))); }
inline Spectrum Flat(double v) {
    Spectrum s;
    s.fill(v);
    return s;
}
// Pair `k` of the ISO 23603 set that matches under D65: the reference, then its metamer.
inline Spectrum Iso23603Reference(int k) { return TenNm(GV::Iso23603Pairs(QStringLiteral("D65")).reference.at(size_t(k))); }
inline Spectrum Iso23603Metamer(int k) {
    return TenNm(GV::Iso23603Pairs(QStringLiteral("D65")).metameric.at(size_t(k)));
}

// The start-up state the computations rely on: the CCT table and the D50 row.
inline void LoadReferenceState() {
    GV::CCTuv = GV::Array<double, 2>(2, 1847);
    colour::FillCCTuvTable(GV::CCTuv);
    GV::illuminant(2, 0) = 0.345666841;
    GV::illuminant(2, 1) = 0.35848671;
    GV::illuminant(2, 2) = 0.295846448;
}

class MiTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        LoadReferenceState();
        GV::ST_GUI_MI = QStringLiteral("110003");
        framework::WindowList::instance().Clear();
    }
    void TearDown() override {
        test_support::ExpectProgramQuestionDefaults(prompt.shown);
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
    }

    tools::MI& mi() { return framework::Instance<tools::MI>(); }
    // Puts `s` into every condition of `side` and computes it, as a measurement does.
    void seed(int side, const Spectrum& s) { seed(side, s, s, s); }
    void seed(int side, const Spectrum& m0, const Spectrum& m1, const Spectrum& m2) {
        tools::MI& w = mi();
        const Spectrum* c[] = {&m0, &m1, &m2};
        for (int k = 0; k <= 2; ++k)
            for (int j = 0; j <= 35; ++j)
                w.results.MI_spectrumMx(j, k, side) = (*c[k])[static_cast<size_t>(j)];
        w.MI_status(side).SetFillColor(tools::MI::Green());
        w.MI_input(side);
    }
    QString selected(framework::PopupMenu& p) { return p.Text(); }

    platform::FakeKeyboard keyboard;
    platform::ScopedSeam<platform::KeyboardApi> keyboardScope{keyboard};
    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    platform::Installed<PollHost, shell::MainWindowHost> host;
    framework::ScriptedPrompt prompt;
    platform::ScopedSeam<framework::UserPrompt> promptScope{prompt};
    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
};

}  // namespace mi_test
