#pragma once
// The Graph window alone, with the main window's key poll as a timer of the
// test, scripted prompts and modal runs, a fake cursor, clipboard and Alt
// key, and a simulated instrument where a test attaches one.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "instruments/driver_host.h"
#include "instruments/i1pro_drivers.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "platform/seam.h"
#include "shell/main_window_host.h"
#include "tests/tools/poll_host.h"
#include "tests/tools/tool_window_test.h"
#include "tools/graph/graph_window.h"

#include <QApplication>
#include <QTemporaryDir>

#include <ostream>

#include <gtest/gtest.h>

// QString in test messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace graph_test {

namespace GV = GlobalVariables;
using framework::Timer;
using platform::instrument_libs::SimDevice;
using platform::instrument_libs::SimReading;
using Sim = platform::instrument_libs::SimulatedInstruments;

using tool_test::PollHost;
using tool_test::PollPrompt;

class GraphTest : public tool_test::ToolWindowTest<tools::Graph> {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        GV::CCTuv = GV::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(GV::CCTuv);
        LoadD50Row();
        GV::ST_GUI_Graph = QStringLiteral("203001");
    }

    tools::Graph& graph() { return framework::Instance<tools::Graph>(); }
    Timer& poll() { return host.poll; }
    // The messages shown, a failed save's among them once it has ended.
    QStringList texts() const {
        framework::SaveQueue::FinishAll();
        return prompt.texts();
    }

    // A reading of `mode` (i1_measureMode) taken into `side` as the measure
    // handler hands it over.
    void take(int side, int mode, const std::array<double, 36>& spectrum) {
        GV::i1_measureMode = mode;
        for (int k = 0; k < 36; ++k)
            GV::spectrumVector(k) = spectrum[static_cast<size_t>(k)];
        graph().GRAPH_input(side);
    }
    static std::array<double, 36> Flat(double v) {
        std::array<double, 36> s;
        s.fill(v);
        return s;
    }
    // A connected i1Pro 2 on the XRGA path, calibrated.
    void connectI1Pro2() {
        sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
        GV::PrefInstrument = QStringLiteral("i1Pro / i1Pro 2 (XRGA)");
        QString message;
        ASSERT_TRUE(GV::i1Pro2_checkDevice(message)) << message.toStdString();
        GV::InstrumentCalRequired = false;
        graph().BuildModeSelMenu();
        graph().updateFlags(graph().lastGraph_side, false);
    }
    // The instrument behind `library` calibrated just now in every mode.
    void calibrated(const QString& library = Sim::kI1Pro64) {
        for (const char* mode : {"EmissionSpot", "AmbientLightSpot", "ReflectanceSpot", "DualReflectanceSpot",
                                 "AmbientLightScan", "ReflectanceM3Spot"})
            sim.device(library).calibrations[QString::fromLatin1(mode)] = {sim.now(), 0};
    }
    void queue(const std::array<double, 36>& spectrum, const QString& library = Sim::kI1Pro64) {
        SimReading r;
        for (size_t k = 0; k < 36; ++k)
            r.spectrum[k] = spectrum[k];
        sim.device(library).queue.push_back(r);
    }

    // Which of the two flags show: "1." S1's only.
    QString flags() {
        return QString(graph().nextGraph_flag(0).Visible() ? "1" : ".") +
               (graph().nextGraph_flag(1).Visible() ? "2" : ".");
    }
    // Chooses the mode row of that text.
    void selectMode(const QString& text) {
        framework::PopupMenu& m = graph().Graph_modeSel();
        for (int r = 0; r < m.ListCount(); ++r)
            if (m.List(r) == text)
                m.SetListIndex(r);
    }

    platform::Installed<platform::FakeKeyboard, platform::KeyboardApi> keyboard;
    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard;
    instruments::ScopedScriptedDriverHost driverHost;
};

}  // namespace graph_test
