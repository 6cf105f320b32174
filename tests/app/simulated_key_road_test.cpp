// F12 under the simulated instruments, for every spectrophotometer the key
// poll reads: connected through the main window's start, the key sent to the
// focused window through the event queue, and the main window's key poll
// measuring in the front tool window once. A colorimeter has no key: F12
// measures nothing. A key pressed while a reading's prompt holds the poll
// answers that reading and takes no second one. A file's rows, bound in code
// and through the command line's option at the start as main runs it: each
// reading of every window and step takes one row.

#include "shell_fixture.h"

#include "app/app_startup.h"
#include "app/menu_commands.h"
#include "app/simulate_instruments_option.h"
#include "app/splash_screen.h"
#include "data/shipped_decks_path.h"
#include "instruments/process_list.h"
#include "instruments/simulator_binding.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tests/support/clicks.h"
#include "tests/support/tab_walk.h"
#include "tools/cri/cri_window.h"
#include "tools/density/density_window.h"
#include "tools/ral/ral_window.h"
#include "tools/whiteness/whiteness_window.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <functional>

using namespace platform::instrument_libs;
using Sim = SimulatedInstruments;
constexpr int kNoIndex = framework::ControlBase::kNoIndex;

namespace {

// The device without its ambient modes ("...NoAmb").
SimDevice withoutAmbient(SimDevice d) {
    QStringList modes = d.identity[QStringLiteral("AvailableMeasurementModes")].split(QLatin1Char(';'));
    modes.removeIf([](const QString& m) { return m.contains(QLatin1String("Ambient")); });
    d.identity[QStringLiteral("AvailableMeasurementModes")] = modes.join(QLatin1Char(';'));
    return d;
}

// A CGATS file in `dir` of `rows` spectra "row1", "row2"...: row k holds
// value(k) at every wavelength from 380 to 730 nm.
QString flatRows(const QTemporaryDir& dir, int rows, const std::function<double(int)>& value) {
    const QString path = dir.filePath("rows.txt");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray text = "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_NAME";
    for (int nm = 380; nm <= 730; nm += 10)
        text += "\tnm" + QByteArray::number(nm);
    text += "\nEND_DATA_FORMAT\nBEGIN_DATA\n";
    for (int k = 1; k <= rows; ++k) {
        text += "row" + QByteArray::number(k);
        for (int nm = 380; nm <= 730; nm += 10)
            text += "\t" + QByteArray::number(value(k), 'g', 10);
        text += '\n';
    }
    f.write(text + "END_DATA\n");
    return path;
}

class SimulatedKeyRoad : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        sim.setProgramFolder(paths_->paths().ProgramFolder());
        qApp->installEventFilter(filter);
    }
    void TearDown() override {
        delete filter;
        ShellTest::TearDown();
    }
    // A fresh start with the one instrument attached; the device.
    SimDevice& startWith(const QString& library, SimDevice device, const char* family) {
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
        for (const QString* lib : {&Sim::kI1Pro64, &Sim::kI1Pro364, &Sim::kDorAve, &Sim::kI1d3})
            sim.devices(*lib).clear();
        SimDevice& attached = sim.attach(library, std::move(device));
        GV::PrefInstrument = QLatin1String(family);
        return attached;
    }
    // The main window shown with its key poll running, which has looked at
    // the key once.
    framework::Timer& runningPoll() {
        top().Show();
        framework::Timer& poll = top().TimerTools();
        poll.SetRunMode(framework::Timer::Mode::Multiple);
        poll.Fire();
        return poll;
    }
    // F12 as the user presses it, to the focused widget.
    void pressF12() {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (!target)
            target = top().Self();
        QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier));
        QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier));
        QApplication::processEvents();
    }

    // One event of F12 at the server time `at` (ms) to the focused widget.
    void send(QEvent::Type type, quint64 at, bool autoRepeat) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (!target)
            target = top().Self();
        auto* key = new QKeyEvent(type, Qt::Key_F12, Qt::NoModifier, QString(), autoRepeat);
        key->setTimestamp(at);
        QApplication::postEvent(target, key);
        QApplication::processEvents();
    }

    platform::FakeCursor cursor;
    platform::ScopedSeam<platform::CursorApi> cursorScope{cursor};
    instruments::ScopedFakeProcesses processes;
    Sim sim{Sim::Scatter::Off};
    ScopedLibraryBackend backend{sim};
    QObject* filter = instruments::MakeSimulatedKeyFilter(sim, nullptr);
};

TEST_F(SimulatedKeyRoad, F12MeasuresOnceWithEverySpectrophotometerAndNeverWithAColorimeter) {
    const struct Case {
        const char* family;  // the selector's entry
        const QString* library;
        std::function<SimDevice()> device;
        const char* code;
        bool key;
    } cases[] = {
        {"i1Pro / i1Pro 2 (XRGA)", &Sim::kI1Pro64, SimDevice::i1Pro, "i1Pro", true},
        {"i1Pro / i1Pro 2 (XRGA)", &Sim::kI1Pro64, [] { return withoutAmbient(SimDevice::i1Pro()); }, "i1ProNoAmb",
         true},
        {"i1Pro / i1Pro 2 (XRGA)", &Sim::kI1Pro64, SimDevice::i1Pro2, "i1Pro2", true},
        {"i1Pro / i1Pro 2 (XRGA)", &Sim::kI1Pro64, [] { return withoutAmbient(SimDevice::i1Pro2()); },
         "i1Pro2NoAmb", true},
        {"i1Pro 3", &Sim::kI1Pro364, SimDevice::i1Pro3, "i1Pro3(SA)", true},
        {"i1Pro 3", &Sim::kI1Pro364, [] { return withoutAmbient(SimDevice::i1Pro3()); }, "i1Pro3(SA)NoAmb", true},
        {"i1Pro 3", &Sim::kI1Pro364, SimDevice::i1Pro3Plus, "i1Pro3(LA)", true},
        {"i1Pro 3", &Sim::kI1Pro364, [] { return withoutAmbient(SimDevice::i1Pro3Plus()); }, "i1Pro3(LA)NoAmb",
         true},
        {"i1Pro / i1Pro 2 (non-XRGA)", &Sim::kDorAve, SimDevice::i1ProDorAve, "DorAve", true},
        {"i1Pro / i1Pro 2 (non-XRGA)", &Sim::kDorAve, [] { return withoutAmbient(SimDevice::i1ProDorAve()); },
         "DorAveNoAmb", true},
        {"Eye-One Display", &Sim::kDorAve, SimDevice::eyeOneDisplay2, "DorAveDisplay2", false},
        {"i1Display Pro", &Sim::kI1d3, SimDevice::i1DisplayPro, "i1Display Pro", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        startWith(*c.library, c.device(), c.family);
        top().Show();
        ASSERT_EQ(GV::InstrumentNameInternal, QLatin1String(c.code));
        top().TimerTools().SetRunMode(framework::Timer::Mode::Multiple);

        auto& ral = dynamic_cast<tools::RAL&>(tool("RAL"));
        ral.ShowFront();
        int measured = 0;
        ral.RALget().Action = [&measured] { ++measured; };
        top().TimerTools().Fire();
        EXPECT_EQ(measured, 0) << "no key pressed";
        pressF12();
        top().TimerTools().Fire();
        EXPECT_EQ(measured, c.key ? 1 : 0);
        top().TimerTools().Fire();
        EXPECT_EQ(measured, c.key ? 1 : 0) << "one press, one reading";
    }
}

// The key events X sends for F12 held down: the press, the repeats after the
// delay (660 ms, then one each 40 ms), the release. Each event carries the
// server's time; the key poll ticks between events as its timer would.
struct HeldKey {
    const char* name;
    // A repeat: a release first (of the repeat's own time), and whether Qt
    // marked the repeat's events as auto-repeated.
    bool releaseFirst;
    bool marked;
};

const HeldKey kHeldKeys[] = {
    {"repeated presses marked", false, true},
    {"release and press pairs marked", true, true},
    {"release and press pairs that Qt did not mark", true, false},
    {"repeated presses without releases, unmarked", false, false},
};

// Presses F12 whenever a placement prompt is shown, as the user who places
// the instrument and presses its key instead of OK.
class KeyInPrompt : public framework::ScriptedPrompt {
public:
    explicit KeyInPrompt(std::function<void()> press) : press_(std::move(press)) {}
    void MsgBox(const QString& text) override {
        ScriptedPrompt::MsgBox(text);
        if (text.contains(QLatin1String("click OK when ready")))
            press_();
    }

private:
    std::function<void()> press_;
};

TEST_F(SimulatedKeyRoad, AKeyPressedInAPlacementPromptTakesNoSecondReading) {
    sim.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
    GV::PrefInstrument = QStringLiteral("i1Pro / i1Pro 2 (XRGA)");
    top().Show();
    ASSERT_EQ(GV::InstrumentNameInternal, QLatin1String("i1Pro2"));
    framework::Timer& poll = top().TimerTools();
    poll.SetRunMode(framework::Timer::Mode::Multiple);
    poll.Fire();  // no key yet
    KeyInPrompt prompt([this] { pressF12(); });
    platform::ScopedSeam<framework::UserPrompt> prompts{prompt};
    tool("Density").ShowFront();
    const auto triggers = [this] {
        return static_cast<int>(sim.calls(Sim::kI1Pro64).filter(QStringLiteral("TriggerMeasurement")).size());
    };
    // The first reading of the window asks for the paper first, then for
    // the sample: F12 in each prompt.
    pressF12();
    poll.Fire();
    const QStringList asked = prompt.texts();
    ASSERT_TRUE(asked.contains(QStringLiteral("Now place the instrument on the SAMPLE and click OK when ready.")))
        << asked.join("|").toStdString();
    const int taken = triggers();
    EXPECT_GE(taken, 1);
    EXPECT_EQ(poll.RunMode(), framework::Timer::Mode::Multiple);
    for (int tick = 0; tick < 3; ++tick)
        poll.Fire();
    EXPECT_EQ(triggers(), taken) << "the keys pressed in the prompts took no reading";
    // The next press takes the next reading.
    pressF12();
    poll.Fire();
    EXPECT_EQ(triggers(), taken + 1);
}

// The rule holds for whatever held the poll: a key pressed while it was off
// is dropped at its next tick, one pressed after that is taken.
TEST_F(SimulatedKeyRoad, AKeyPressedWhileThePollIsHeldIsDropped) {
    sim.attach(Sim::kI1Pro364, SimDevice::i1Pro3());
    GV::PrefInstrument = QStringLiteral("i1Pro 3");
    framework::Timer& poll = runningPoll();
    auto& ral = dynamic_cast<tools::RAL&>(tool("RAL"));
    ral.ShowFront();
    int measured = 0;
    ral.RALget().Action = [&measured] { ++measured; };
    {
        framework::TimerPause held(&poll);
        pressF12();
    }
    poll.Fire();
    EXPECT_EQ(measured, 0);
    pressF12();
    poll.Fire();
    EXPECT_EQ(measured, 1);
}

// A file's spectra under F12 and the main window's poll, for every
// spectrophotometer: each reading of RAL Design and of Graph takes one
// spectrum, the next one, and RAL's read-out is that spectrum's.
TEST_F(SimulatedKeyRoad, EachReadingTakesTheNextSpectrumOfAFile) {
    QTemporaryDir dir;
    const QString path = flatRows(dir, 10, [](int k) { return 0.08 * k; });
    const struct {
        const char* family;
        const QString* library;
        std::function<SimDevice()> device;
    } cases[] = {
        {"i1Pro / i1Pro 2 (XRGA)", &Sim::kI1Pro64, SimDevice::i1Pro2},
        {"i1Pro 3", &Sim::kI1Pro364, SimDevice::i1Pro3Plus},
        {"i1Pro / i1Pro 2 (non-XRGA)", &Sim::kDorAve, SimDevice::i1ProDorAve},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        startWith(*c.library, c.device(), c.family).fitsHeadForMode = true;
        QString refusal;
        const auto turn = app::ReadingsFromFile(path, refusal);
        ASSERT_TRUE(turn) << refusal.toStdString();
        sim.useReadings(turn);
        framework::Timer& poll = runningPoll();
        auto& ral = dynamic_cast<tools::RAL&>(tool("RAL"));
        ral.ShowFront();
        settle();
        QStringList taken, shown;
        for (int reading = 1; reading <= 10; ++reading) {
            pressF12();
            poll.Fire();
            taken << turn->lastName();
            shown << ral.RALdata(ral.RALdata(3).Text().contains("N.A.") ? 5 : 3).Text();
        }
        QStringList rows;
        for (int k = 1; k <= 10; ++k)
            rows << QStringLiteral("row%1").arg(k);
        EXPECT_EQ(taken, rows);
        shown.removeDuplicates();
        EXPECT_EQ(shown.size(), 10) << shown.join(" | ").toStdString();  // ten readings, ten colours
        tool("Graph").ShowFront();
        settle();
        for (const char* next : {"row1", "row2"}) {
            pressF12();
            poll.Fire();
            EXPECT_EQ(turn->lastName(), next);
        }
    }
}

// A file of distinct flat rows under "--simulate-instruments=FILE", and
// every button of every window and step that takes a reading, clicked as
// the user clicks it (every prompt answered): each reading takes the one
// next row of the file, whatever it is (a paper, a backing, a filter, a
// reference, a light, a position of a series).
TEST_F(SimulatedKeyRoad, EveryReadingOfEveryWindowTakesOneRowOfAFile) {
    QTemporaryDir dir;
    const auto flat = [](int k) { return 0.1 + 0.009 * k; };  // row k's value
    const QString path = flatRows(dir, 90, flat);
    const struct {
        const char* family;
        const QString* library;
        std::function<SimDevice()> device;
    } families[] = {
        {"i1Pro / i1Pro 2 (XRGA)", &Sim::kI1Pro64, SimDevice::i1Pro2},
        {"i1Pro 3", &Sim::kI1Pro364, SimDevice::i1Pro3Plus},
        {"i1Pro / i1Pro 2 (non-XRGA)", &Sim::kDorAve, SimDevice::i1ProDorAve},
    };
    for (const auto& family : families) {
        SCOPED_TRACE(family.family);
        startWith(*family.library, family.device(), family.family).fitsHeadForMode = true;
        QString refusal;
        const auto turn = app::ReadingsFromFile(path, refusal);
        ASSERT_TRUE(turn) << refusal.toStdString();
        sim.useReadings(turn);
        runningPoll();
        const auto row = [&turn] { return turn->lastName().mid(3).toInt(); };
        auto& wh = dynamic_cast<tools::Whiteness&>(tool("Whiteness"));
        // What a step shows of its reading at 480 nm, where it keeps one.
        const auto paperOnWh = [&wh] { return wh.WhSpectrum[1][10]; };
        const auto blackBacking = [&wh] { return wh.WhSpectrum[3][10]; };
        const auto whiteBacking = [&wh] { return wh.WhSpectrum[4][10]; };
        // The controls of each window in the order a user takes them, and the
        // readings each click takes (none for a box that shows a side's
        // buttons, or for "Take all", whose positions "Test" then takes).
        const struct Step {
            const char* window;
            const char* control;
            int index;
            int readings = 1;
            std::function<double()> shown = {};
            bool xrgaOnly = false;  // DodaDavid reads M0, M1 and M2 of one trigger
        } steps[] = {
            {"Whiteness", "Wh_getData", 1, 1, paperOnWh},     {"Whiteness", "Wh_getData", 1, 1, paperOnWh},
            {"Whiteness", "Wh_getData", 1, 1, paperOnWh},     {"Whiteness", "Wh_getData", 1, 1, paperOnWh},
            {"Whiteness", "Wh_getBacking", 1, 1, whiteBacking}, {"Whiteness", "Wh_getBacking", 0, 1, blackBacking},
            {"Whiteness", "Wh_getData", 1, 1, paperOnWh},     {"Whiteness", "Wh_getBacking", 2},
            {"Whiteness", "Wh_getData", 0},                   {"Whiteness", "Wh_getData", 2},
            {"RAL", "RALget", kNoIndex},                      {"Munsell", "MunsellGet", kNoIndex},
            {"Density", "densityPaperGet", kNoIndex},         {"Density", "densityGet", 0},
            {"FC", "FC_getData", 0, 1, {}, true},             {"FC", "FC_getData", 1, 1, {}, true},
            {"MI", "MI_getData", 0},                          {"MI", "MI_getData", 1},
            {"Graph", "GraphGetData", 0},                     {"Graph", "GraphGetData", 1},
            {"Window1", "Sp1LabIn", kNoIndex, 0},             {"Window1", "RGB_get", 0},
            {"CRI", "CRI_getData", kNoIndex},                 {"ISO3664", "ISO_getData", kNoIndex},
            {"ISO3664", "ISO_TakeALL", 0, 0},
        };
        std::vector<Step> road(std::begin(steps), std::end(steps));
        for (int position = 0; position < 9; ++position)
            road.push_back({"ISO3664", "ISO_getData", kNoIndex});
        for (const Step& s : road) {
            if (s.xrgaOnly && family.library == &Sim::kDorAve)
                continue;
            SCOPED_TRACE(std::string(s.window) + " " + s.control + "(" + std::to_string(s.index) + ")");
            app::ToolWindowBase& w = tool(s.window);
            w.ShowFront();
            settle();
            framework::ControlBase* c = w.FindControl(QString::fromLatin1(s.control), s.index);
            ASSERT_NE(c, nullptr);
            if (!c->Widget()->isVisible() || !c->Widget()->isEnabled()) {
                ADD_FAILURE() << "not the user's to click";
                continue;
            }
            const int before = row();
            test_support::Click(*c->Widget());
            settle();
            EXPECT_EQ(row(), before + s.readings) << prompt_.texts().join(" | ").toStdString();
            if (s.shown) {
                EXPECT_NEAR(s.shown(), flat(row()), 1e-6) << "the step shows another row's reading";
            }
            prompt_.shown.clear();
        }
    }
}

// F12 held 1.5 s in every window and step where it measures: one reading,
// whichever way X repeats the key; the next press takes the next one.
TEST_F(SimulatedKeyRoad, AHeldKeyTakesOneReadingInEveryWindow) {
    struct Window {
        const char* cls;
        std::function<std::vector<framework::PushButton*>(app::ToolWindowBase&)> buttons;
    };
    const Window windows[] = {
        {"RAL", [](app::ToolWindowBase& w) { return std::vector{&dynamic_cast<tools::RAL&>(w).RALget()}; }},
        {"CRI", [](app::ToolWindowBase& w) { return std::vector{&dynamic_cast<tools::CRI&>(w).CRI_getData()}; }},
        {"Whiteness",
         [](app::ToolWindowBase& w) {
             auto& wh = dynamic_cast<tools::Whiteness&>(w);
             return std::vector{&wh.Wh_getData(0), &wh.Wh_getData(1), &wh.Wh_getData(2)};
         }},
    };
    for (const HeldKey& held : kHeldKeys) {
        for (const Window& win : windows) {
            SCOPED_TRACE(std::string(win.cls) + ", " + held.name);
            startWith(Sim::kI1Pro64, SimDevice::i1Pro2(), "i1Pro / i1Pro 2 (XRGA)");
            framework::Timer& poll = runningPoll();
            app::ToolWindowBase& w = tool(win.cls);
            w.ShowFront();
            settle();
            int measured = 0;
            for (framework::PushButton* b : win.buttons(w))
                b->Action = [&measured] { ++measured; };
            quint64 at = 100000;
            send(QEvent::KeyPress, at, false);
            poll.Fire();
            for (at += 660; at <= 101500; at += 40) {
                if (held.releaseFirst)
                    send(QEvent::KeyRelease, at, held.marked);
                send(QEvent::KeyPress, at, held.marked);
                poll.Fire();
            }
            send(QEvent::KeyRelease, at, false);
            poll.Fire();
            EXPECT_EQ(measured, 1) << "one hold, one reading";
            // The next press, a moment after the release.
            send(QEvent::KeyPress, at + 150, false);
            send(QEvent::KeyRelease, at + 230, false);
            poll.Fire();
            EXPECT_EQ(measured, 2) << "the next press, the next reading";
        }
    }
}

// RAL Design's nine readings, measured by F12, are reached by Tab from the
// window's first stop, each with its whole text selected, and Ctrl+C copies
// each one.
TEST_F(SimulatedKeyRoad, TabReachesEachReadingOfRalDesignAndCtrlCCopiesIt) {
    startWith(Sim::kI1Pro364, SimDevice::i1Pro3(), "i1Pro 3");
    framework::Timer& poll = runningPoll();
    auto& ral = dynamic_cast<tools::RAL&>(tool("RAL"));
    ral.ShowFront();
    QApplication::setActiveWindow(ral.Self());
    settle();
    pressF12();
    poll.Fire();
    settle();
    ASSERT_FALSE(ral.RALdata(3).Text().isEmpty()) << prompt_.texts().join(" | ").toStdString();
    QStringList reached;
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    for (int i = 0; i < 40; ++i) {
        test_support::KeyToFocus(Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start)
            break;
        auto* box = dynamic_cast<framework::TextField*>(now);
        if (!box || !box->ReadOnly())
            continue;
        const QString name = test_support::ControlOf(ral, now);
        SCOPED_TRACE(name.toStdString());
        reached << name;
        EXPECT_EQ(box->SelText(), box->Text());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        test_support::KeyToFocus(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), box->Text());
    }
    QStringList all;
    for (int i : {3, 4, 5, 6, 7, 8, 0, 1, 2})
        all << QStringLiteral("RALdata(%1)").arg(i);
    EXPECT_EQ(reached, all);
}

// A key released while another program has the focus sends its release
// there: the next press in the program measures all the same.
TEST_F(SimulatedKeyRoad, AKeyReleasedInAnotherProgramStillMeasuresAgain) {
    startWith(Sim::kI1Pro364, SimDevice::i1Pro3(), "i1Pro 3");
    framework::Timer& poll = runningPoll();
    auto& ral = dynamic_cast<tools::RAL&>(tool("RAL"));
    ral.ShowFront();
    settle();
    int measured = 0;
    ral.RALget().Action = [&measured] { ++measured; };
    send(QEvent::KeyPress, 5000, false);
    poll.Fire();
    QApplicationStateChangeEvent away(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &away);
    QApplicationStateChangeEvent back(Qt::ApplicationActive);
    QCoreApplication::sendEvent(qApp, &back);
    send(QEvent::KeyPress, 9000, false);
    send(QEvent::KeyRelease, 9080, false);
    poll.Fire();
    EXPECT_EQ(measured, 2);
}

// The start as main runs it with "--simulate-instruments=FILE": the option
// binds the program's own simulator (one device of every kind, all on the
// file's rows), the start connects the first-run instrument and its key
// poll runs. Whiteness's papers and backing checks clicked as the user
// clicks them, the poll ticking after each, and F12: every reading takes
// the one next row and the step shows that row.
class SimulatedStart : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        App::ResetStartupSteps();
        App::_ApplicationAddMenuHandlers();  // as main does before the start
        const QString program = paths_->paths().ProgramFolder();
        QDir().mkpath(program);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS), program + "/ColorDecks_R2.zvd"));
    }
    void TearDown() override {
        ShellTest::TearDown();
        // The option binds its simulator and key filter for the rest of the
        // process, as in the program: later tests get back the back-end they
        // had, and F12 no longer goes to that simulator.
        for (QObject* child : qApp->children())
            if (!childrenBefore_.contains(child))
                qApp->removeEventFilter(child);
        LibraryRegistry::bind(boundBefore_);
    }
    LibraryBackend* boundBefore_ = LibraryRegistry::bound();
    const QObjectList childrenBefore_ = qApp->children();
};

TEST_F(SimulatedStart, EveryWhitenessReadingTakesOneRowOfTheFile) {
    QTemporaryDir dir;
    const auto flat = [](int k) { return 0.05 * k; };
    const QByteArray option = "--simulate-instruments=" + flatRows(dir, 12, flat).toLocal8Bit();
    std::vector<char*> argv{const_cast<char*>("Tessara"), const_cast<char*>(option.constData())};
    ASSERT_TRUE(app::BindSimulatedInstrumentsOption(static_cast<int>(argv.size()), argv.data()));
    Sim& sim = Sim::installDefault();
    const std::shared_ptr<SimReadingTurn> turn = sim.device(Sim::kI1Pro64).readings;
    ASSERT_TRUE(turn);
    ASSERT_EQ(turn->size(), 12u);
    const auto row = [&turn] { return turn->lastName().isEmpty() ? 0 : turn->lastName().mid(3).toInt(); };

    ASSERT_TRUE(App::Event_Open());
    if (app::SplashScreen* splash = app::SplashScreen::Existing())
        splash->Timer1().Fire();
    settle();
    ASSERT_EQ(GV::InstrumentNameInternal, QLatin1String("i1Pro2")) << prompt_.texts().join(" | ");
    framework::Timer& poll = top().TimerTools();
    ASSERT_EQ(poll.RunMode(), framework::Timer::Mode::Multiple);
    const auto ticks = [&poll] {
        for (int tick = 0; tick < 3; ++tick)
            poll.Fire();
        settle();
    };
    ticks();
    EXPECT_EQ(row(), 0) << "the start takes no reading";

    auto& wh = dynamic_cast<tools::Whiteness&>(tool("Whiteness"));
    wh.ShowFront();
    settle();
    ticks();
    // What each step shows of its reading at 480 nm.
    const auto paperOnWh = [&wh] { return wh.WhSpectrum[1][10]; };
    const auto blackBacking = [&wh] { return wh.WhSpectrum[3][10]; };
    const auto whiteBacking = [&wh] { return wh.WhSpectrum[4][10]; };
    const struct {
        framework::PushButton* button;
        std::function<double()> shown;
    } steps[] = {
        {&wh.Wh_getData(1), paperOnWh},     {&wh.Wh_getData(1), paperOnWh},   {&wh.Wh_getData(1), paperOnWh},
        {&wh.Wh_getData(1), paperOnWh},     {&wh.Wh_getBacking(1), whiteBacking},
        {&wh.Wh_getBacking(0), blackBacking}, {&wh.Wh_getData(1), paperOnWh},
    };
    int expected = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button->Caption().toStdString() + " as reading " + std::to_string(expected + 1));
        ASSERT_TRUE(step.button->Widget()->isVisible() && step.button->Widget()->isEnabled());
        test_support::Click(*step.button->Widget());
        settle();
        ticks();
        EXPECT_EQ(row(), ++expected) << prompt_.texts().join(" | ");
        EXPECT_NEAR(step.shown(), flat(row()), 0.01) << "the step shows another row's reading";
        prompt_.shown.clear();
    }
    // F12 in the window: the next paper slot, one row.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : wh.Self();
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier));
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier));
    settle();
    ticks();
    EXPECT_EQ(row(), expected + 1) << prompt_.texts().join(" | ");
}

}  // namespace
