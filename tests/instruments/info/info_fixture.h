#pragma once
// The fixture of the instrument information tests: the driver fixture's
// simulated libraries, prompt and cursor, and a main window link whose
// reconnection a test scripts (it records every call).

#include "framework/instance.h"
#include "framework/timer.h"
#include "instruments/info/instrument_info.h"
#include "instruments/main_window_link.h"
#include "platform/instrument_libs/dorave_mbs.h"
#include "tests/instruments/colorimeter_fixture.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>

namespace info_test {

namespace GV = GlobalVariables;

class ScriptedMainWindow : public instruments::MainWindowLink {
public:
    ScriptedMainWindow() : poll(&owner, 300, framework::Timer::Mode::Multiple) {}
    void updatePeripheralGUI() override { events << "panel:" + GV::InstrumentNameInternal; }
    void setWhitePointReadout(uint32_t, const QString&) override {}
    void reconnect() override {
        events << "reconnect";
        GV::InstrumentCalRequired = true;
        if (onReconnect)
            onReconnect();
    }
    QString selectorText() override { return selector; }
    framework::Timer* keyPollTimer() override { return &poll; }

    QObject owner;
    framework::Timer poll;
    QStringList events;
    QString selector;
    std::function<void()> onReconnect;
};

using platform::instrument_libs::SimAnswer;

class InfoTest : public instruments::testing::ColorimeterFixture {
protected:
    void TearDown() override {
        framework::InstanceTable::DestroyAll();
        ColorimeterFixture::TearDown();
    }
    // A clean start for one case of a table: new simulated libraries and
    // fresh globals, main window link and prompt.
    Sim& fresh() {
        own = std::make_unique<Sim>();
        own->setProgramFolder(programFolder());
        platform::instrument_libs::LibraryRegistry::bind(own.get());
        DorAveMBS::ReleaseLibrary();
        instruments::ResetSpyderStateForTests();
        GV::resetForTests();
        main.events.clear();
        main.onReconnect = {};
        main.selector.clear();
        prompt.shown.clear();
        return *own;
    }
    Sim& s() { return own ? *own : sim; }
    SimDevice& add(const QString& lib, SimDevice d) { return s().attach(lib, std::move(d)); }

    // An i1Display Pro whose set-up has nothing to report: the support
    // folder there, the preferences naming an entry and a mode it has.
    SimDevice& i1d3() {
        QDir(programFolder()).mkpath(QStringLiteral("i1d3 Support Files"));
        QFile names(instruments::I1d3SupportFolder() + QStringLiteral("/TechnologyStrings.txt"));
        if (names.open(QIODevice::WriteOnly))
            names.write("1,CCFL\r\n2,White LED\r\n3,RGB LED\r\n4,Projector\r\n");
        GV::PrefInstrument = "i1Display Pro";
        GV::Prefi1D3_CalSource = "CCFL (EDR 1)";
        GV::Prefi1D3_DisplayType = "LCD";
        return add(Sim::kI1d3, SimDevice::i1DisplayPro());
    }
    // The window as an opening makes it (its page run).
    instruments::info::InstrumentInfo& open() {
        framework::InstanceTable::DestroyAll();
        return framework::Instance<instruments::info::InstrumentInfo>();
    }
    QStringList rows(const instruments::info::InstrumentInfo& w) const {
        QStringList out;
        for (int n = 0; n < instruments::info::InstrumentInfo::kRows; ++n)
            out << w.InfoLabel(n).Text();
        return out;
    }
    static QColor red() { return QColor(0xFF, 0, 0); }
    static QColor green() { return QColor(0, 0x80, 0); }

    platform::Installed<ScriptedMainWindow, instruments::MainWindowLink> main;
    std::unique_ptr<Sim> own;
};

}  // namespace info_test
