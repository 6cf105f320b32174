// The values the windows and dialogs offer, taken from them as the user takes
// them: each radio of a set clicked, each row of a menu chosen, a check box
// ticked and unticked, a bar moved to its ends, the arrows pressed to theirs,
// each item of a context menu chosen, then the dialog closed with OK where it
// stores its choices then. Every one is a value its key keeps through the
// file, and a value beside them (one step past a range's end, a number
// beside a radio's, a row's text with a letter after or a blank before, the
// word another key's control offers) is named at the start and replaced. A
// value dropped from a key's domain that a window still offers (600 dpi,
// say), or a row a menu gained that the domain lacks, fails here. The keys
// no window makes by a choice (positions, folders, settings strings, typed
// texts) are left to the rules' own cases in preferences_test.cpp.

#include "app/preference_values.h"
#include "app/preferences_file.h"
#include "app/reference_loaders.h"
#include "app/tool_table.h"
#include "app/top_window.h"
#include "colour/global_variables.h"
#include "data/shipped_decks_path.h"
#include "framework/controls.h"
#include "framework/instance.h"
#include "framework/menu_item.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "instruments/process_list.h"
#include "platform/desktop.h"
#include "platform/instrument_libs/simulated_instruments.h"
#include "tests/app/preference_values_in.h"
#include "tests/support/clicks.h"
#include "tests/support/program_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>
#include <utility>

namespace {

namespace GV = GlobalVariables;
using app::PreferencesFile;

using prefs_test::valueIn;
using platform::instrument_libs::ScopedLibraryBackend;
using platform::instrument_libs::SimDevice;
using Sim = platform::instrument_libs::SimulatedInstruments;

// How the user makes the key's value with the control.
enum class Way {
    Radios,  // each radio of the set clicked
    Menu,    // each row of the menu chosen
    Check,   // the box ticked, then unticked
    Bar,     // the bar moved to each end and one step in from it
    Arrows,  // the up arrow pressed until the value stops, then the down arrow
    Typed,   // a whole-number box: 0 typed, then more nines than it takes (each its end)
    Boxes,   // each check box of a group clicked in turn, then each again
    Rows,    // each row of a button's menu chosen
    Clicks,  // the control clicked until its choice comes round again
    ContextMenu,  // each item of its context menu chosen, in turn, as the menu shows them
};

struct Offer {
    // A dialog as tests/support/program_dialogs.h lists it, the main window
    // ("TopWindow") or a tool window's class.
    const char* window;
    const char* control;  // the radio set, menu, box, bar, arrows or the control of a context menu
    int index;            // the control's index in its array, or kNoIndex
    Way way;
    const char* key;
    const char* ok = nullptr;  // the button that stores the choice, or none where the choice stores it
    // The instrument family chosen in the main window, whose simulated
    // instrument is connected, for the controls that follow it (the
    // measurement modes and conditions), or none.
    const char* instrument = nullptr;
    // A text holding this is of a form the key keeps whatever else it
    // holds: the row of the user's own space or illuminant, whose name
    // follows it, or a calibration the device names before its kind.
    const char* form = nullptr;
};

constexpr int kNoIndex = framework::ControlBase::kNoIndex;

class PreferencesOffers : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        framework::WindowList::instance().Clear();
        // The colour-deck database the start-up's reference loaders read.
        QDir().mkpath(paths_.paths().ProgramFolder());
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESSARA_SHIPPED_DECKS),
                                paths_.paths().ProgramFolder() + "/ColorDecks_R2.zvd"));
        // An instrument of each family plugged in.
        sim_.setProgramFolder(paths_.paths().ProgramFolder());
        sim_.attach(Sim::kDorAve, SimDevice::eyeOneDisplay2());
        sim_.attach(Sim::kI1d3, SimDevice::i1DisplayPro());
        sim_.attach(Sim::kI1Pro64, SimDevice::i1Pro2());
        sim_.attach(Sim::kI1Pro364, SimDevice::i1Pro3Plus());
        sim_.attach(Sim::kSpyder5, SimDevice::spyder5());
        sim_.attach(Sim::kSpyderX, SimDevice::spyderX());
    }
    void TearDown() override {
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
    }

    // What the start says of a file whose `key` line holds `value`, and
    // what the key then writes.
    QStringList startWith(const QByteArray& firstRun, const QString& key, const QString& value, QString& written) {
        QByteArray bytes = firstRun;
        const QByteArray k = key.toUtf8();
        const qsizetype at = bytes.indexOf("\n" + k + ": \"") + 1;
        bytes.replace(at, bytes.indexOf('\n', at) - at, k + ": \"" + value.toUtf8() + "\"");
        const QString folder = paths_.paths().PreferencesFolder() + "/Zelvarin";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile f(folder + "/data8.zvp");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        GV::resetForTests();
        prompt_.shown.clear();
        EXPECT_TRUE(PreferencesFile::loadAtStartUp());
        written = valueIn(PreferencesFile::FileText(), key);
        return prompt_.texts();
    }

    void expectOffersKept(std::span<const Offer> offers);

    QTemporaryDir tmp_;
    framework::ScopedPaths paths_{tmp_.path()};
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens_;
    platform::Installed<platform::FakeSleeper, platform::Sleeper> sleeper_;
    framework::ScopedScriptedPrompt prompt_;
    framework::ScopedScriptedModal modal_;
    platform::FakeCursor cursor_;
    platform::ScopedSeam<platform::CursorApi> cursorScope_{cursor_};
    instruments::ScopedFakeProcesses processes_;
    Sim sim_{Sim::Scatter::Off};
    ScopedLibraryBackend backend_{sim_};
};

// A context menu shown to a user who chooses the item at `place` (its
// index, then its index in that submenu...), or dismisses it.
class ChosenByPlace : public framework::ContextMenuPresenter {
public:
    const framework::MenuItem* Present(const framework::MenuItem& root, QWidget*, QPoint) override {
        shown = root;
        if (place.empty())
            return nullptr;
        const std::vector<size_t> at = std::exchange(place, {});
        const framework::MenuItem* item = &root;
        for (const size_t i : at) {
            if (i >= item->children.size())
                return nullptr;
            item = &item->children[i];
        }
        return item;
    }
    framework::MenuItem shown;
    std::vector<size_t> place;
};

// Opens `name` as the program opens it: a dialog of the program's list, the
// main window, or a tool window through the tool table.
framework::WindowCore& open(const QString& name) {
    const auto& all = test_support::ProgramDialogs();
    const auto d = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.name == name; });
    if (d != all.end())
        return *test_support::Open(*d, framework::Creation::Hidden).core;
    if (name == QLatin1String("TopWindow"))
        return app::TopWindow::Instance();
    const shell::ToolRow* tool = app::ToolByClass(name);
    EXPECT_TRUE(tool) << name.toStdString() << " is neither a dialog of the program nor a tool window";
    return tool->instance();
}

// Every value the control offers, as the window stores it, in the
// control's order.
QStringList offered(const Offer& o) {
    // A new session: no window yet, the start's values as a first run reads
    // them, and its reference tables.
    framework::InstanceTable::DestroyAll();
    QApplication::processEvents();
    GV::resetForTests();
    PreferencesFile::setDefaults();
    EXPECT_TRUE(App::runReferenceLoaders());
    if (o.instrument) {
        // The main window connects the family's instrument as it opens.
        GV::PrefInstrument = QString::fromLatin1(o.instrument);
        app::TopWindow::Instance().Show();
        QApplication::processEvents();
        EXPECT_FALSE(GV::InstrumentNameInternal.isEmpty()) << o.instrument << " not connected";
    }
    const QString window = QString::fromLatin1(o.window);
    const QString name = QString::fromLatin1(o.control);
    const QString key = QString::fromLatin1(o.key);
    framework::WindowCore* w = &open(window);
    const auto stored = [&] {
        if (o.ok) {
            w->Ctl<framework::PushButton>(QString::fromLatin1(o.ok)).Push();
            QApplication::processEvents();
        }
        // The value as the window left it, in the file's words (the writer
        // would bring a value outside the key's domain back into it).
        const QString v = app::prefs::valueText(*GV::FindPreference(key));
        // (A group of boxes all unticked names no field.)
        EXPECT_TRUE(!v.isEmpty() || o.way == Way::Boxes) << "the choice stored nothing";
        if (o.ok)  // opened again for the next choice
            w = &open(window);
        return v;
    };
    QStringList values;
    switch (o.way) {
    case Way::Radios: {
        std::vector<int> set = w->SetIndices(name);
        std::sort(set.begin(), set.end());
        EXPECT_GE(set.size(), 2u) << o.control;
        for (const int i : set) {
            auto& radio = w->Ctl<framework::RadioButton>(name, i);
            EXPECT_TRUE(radio.isEnabled()) << o.control << "(" << i << ") is not the user's to click";
            if (radio.Value())  // the other first, so the click is a choice
                w->Ctl<framework::RadioButton>(name, i == set.front() ? set.back() : set.front()).click();
            w->Ctl<framework::RadioButton>(name, i).click();
            QApplication::processEvents();
            values << stored();
        }
        break;
    }
    case Way::Menu: {
        const int rows = w->Ctl<framework::PopupMenu>(name, o.index).ListCount();
        for (int row = 0; row < rows; ++row) {
            auto& menu = w->Ctl<framework::PopupMenu>(name, o.index);
            EXPECT_TRUE(menu.isEnabled()) << o.control << " is not the user's to choose from";
            if (menu.ListIndex() == row)
                menu.SetListIndex(row == 0 ? rows - 1 : 0);
            w->Ctl<framework::PopupMenu>(name, o.index).SetListIndex(row);
            QApplication::processEvents();
            values << stored();
        }
        break;
    }
    case Way::Check:
        for (int twice = 0; twice < 2; ++twice) {
            auto& box = w->Ctl<framework::CheckBox>(name, o.index);
            EXPECT_TRUE(box.isEnabled()) << o.control << " is not the user's to tick";
            box.click();
            QApplication::processEvents();
            values << stored();
        }
        break;
    case Way::Bar: {
        auto& bar = w->Ctl<framework::ScrollBar>(name, o.index);
        const int low = bar.minimum(), high = bar.maximum();
        // The far end first, so that a bar bounded by another's value moves
        // its whole range.
        for (const int at : {high, high - 1, low + 1, low}) {
            w->Ctl<framework::ScrollBar>(name, o.index).SetValue(at);
            QApplication::processEvents();
            values << stored();
        }
        break;
    }
    case Way::Arrows:
        for (const bool up : {true, false})
            for (int press = 0; press < 200; ++press) {
                w->Ctl<framework::UpDownArrows>(name, o.index).Press(up);
                QApplication::processEvents();
                const QString v = stored();
                if (!values.isEmpty() && values.back() == v)
                    break;  // at the end it steps towards
                if (!values.contains(v))
                    values << v;
            }
        break;
    case Way::Typed: {
        auto& box = w->Ctl<framework::TextField>(name, o.index);
        // The dialog is not shown, so the keys go to the box itself, as to
        // the box with the focus.
        for (const QString& typed : {QStringLiteral("0"), QString(12, u'9')}) {
            box.selectAll();
            for (const QChar c : typed)
                for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                    QKeyEvent key(type, Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier, QString(c));
                    QApplication::sendEvent(&box, &key);
                }
            QApplication::processEvents();
            values << stored();
        }
        break;
    }
    case Way::Boxes: {
        std::vector<int> group = w->SetIndices(name);
        std::sort(group.begin(), group.end());
        EXPECT_GE(group.size(), 2u) << o.control;
        for (int twice = 0; twice < 2; ++twice)
            for (const int i : group) {
                auto& box = w->Ctl<framework::CheckBox>(name, i);
                EXPECT_TRUE(box.isEnabled()) << o.control << "(" << i << ") is not the user's to tick";
                box.click();
                QApplication::processEvents();
                values << stored();
            }
        break;
    }
    case Way::Rows: {
        auto& button = w->Ctl<framework::BevelButton>(name, o.index);
        EXPECT_TRUE(button.isEnabled()) << o.control << " is not the user's to choose from";
        EXPECT_TRUE(button.menu()) << o.control << " has no menu";
        if (!button.menu())
            break;
        const QList<QAction*> rows = button.menu()->actions();
        // The last row first, so that choosing the first is a change.
        rows.back()->trigger();
        for (QAction* row : rows) {
            row->trigger();
            QApplication::processEvents();
            values << stored();
        }
        break;
    }
    case Way::Clicks: {
        QWidget& control = *w->FindControl(name, o.index)->Widget();
        for (int click = 0; click < 100; ++click) {
            test_support::Click(control);
            QApplication::processEvents();
            const QString v = stored();
            if (values.contains(v))
                break;
            values << v;
        }
        break;
    }
    case Way::ContextMenu: {
        // The menu can change with what was chosen (a chart's scale items
        // while the chart shows): the items a choice brings are chosen
        // first, then the others, each once, with the menu as it is then.
        platform::Installed<ChosenByPlace, framework::ContextMenuPresenter> menus;
        framework::ControlBase& control = *w->FindControl(name, o.index);
        // The menu's items now: their caption paths and places.
        const auto items = [&] {
            menus.place.clear();
            control.ShowContextMenu(1, 1);  // dismissed
            std::vector<std::pair<QString, std::vector<size_t>>> all;
            std::function<void(const framework::MenuItem&, const QString&, std::vector<size_t>)> walk =
                [&](const framework::MenuItem& item, const QString& at, std::vector<size_t> place) {
                    for (size_t i = 0; i < item.children.size(); ++i) {
                        const framework::MenuItem& child = item.children[i];
                        const QString path = at + " > " + child.text;
                        place.push_back(i);
                        if (child.children.empty() && !child.IsSeparator() && child.enabled)
                            all.push_back({path, place});
                        else
                            walk(child, path, place);
                        place.pop_back();
                    }
                };
            walk(menus.shown, QString(), {});
            return all;
        };
        QStringList tried;
        std::function<void(const QStringList&)> chooseAll = [&](const QStringList& before) {
            QStringList now, order;
            for (const auto& item : items())
                now << item.first;
            // From the last item up, the items of a submenu come before
            // the choice that brought them is undone.
            for (auto path = now.crbegin(); path != now.crend(); ++path)
                if (!before.contains(*path))
                    order << *path;
            for (auto path = now.crbegin(); path != now.crend(); ++path)
                if (before.contains(*path))
                    order << *path;
            for (const QString& path : order) {
                if (tried.contains(path))
                    continue;
                const auto current = items();
                const auto at = std::find_if(current.begin(), current.end(), [&](const auto& i) { return i.first == path; });
                if (at == current.end())
                    continue;
                tried << path;
                menus.place = at->second;
                control.ShowContextMenu(1, 1);
                QApplication::processEvents();
                const QString v = stored();
                if (!values.contains(v))
                    values << v;
                chooseAll(now);
            }
        };
        chooseAll({});
        EXPECT_FALSE(tried.isEmpty()) << o.control << " has no context menu";
        break;
    }
    }
    w->Self()->close();
    QApplication::processEvents();
    return values;
}

// The values beside what `o` offers: for a bar or arrows one step past each end, for
// a number one beside each (but the start value 0), for a text the row with
// a letter after it or a blank before it (for a group of boxes, also a
// caption twice), junk, and what the other keys' controls offer (`words`)
// that this one does not.
QStringList beside(const Offer& o, const QStringList& inside, const QStringList& words) {
    QStringList outside{"Zz junk"};
    // For a group of boxes each of its captions alone is a value too.
    QStringList own = inside;
    if (o.way == Way::Boxes)
        for (const QString& v : inside)
            own << v.split(u'\t');
    const auto add = [&](const QString& v) {
        if (!own.contains(v, Qt::CaseInsensitive) && !outside.contains(v))
            outside << v;
    };
    bool ok = false;
    inside.first().toDouble(&ok);
    if (o.way == Way::Typed) {
        // One past each end but 0, the start value (nothing entered yet).
        for (const int n : {inside[0].toInt() - 1, inside[1].toInt() + 1})
            if (n != 0)
                add(QString::number(n));
        return outside;
    }
    if (o.way == Way::Bar || o.way == Way::Arrows) {
        // One step past each end, the step being the one in from it.
        QList<double> n;
        for (const QString& v : inside)
            n << v.toDouble();
        std::sort(n.begin(), n.end());
        n.erase(std::unique(n.begin(), n.end()), n.end());
        add(app::prefs::numberText(n.back() + (n.back() - n[n.size() - 2])));
        add(app::prefs::numberText(n.front() - (n[1] - n.front())));
        return outside;
    }
    if (ok) {
        for (const QString& v : inside)
            for (const int n : {v.toInt() - 1, v.toInt() + 1})
                if (n != 0)
                    add(QString::number(n));
        return outside;
    }
    for (const QString& v : inside) {
        if (o.form && v.contains(QLatin1String(o.form), Qt::CaseInsensitive))
            continue;
        add(v + "x");
        add(" " + v);
        // A group's caption twice.
        if (o.way == Way::Boxes && !v.isEmpty())
            add(v + "\t" + v.section(u'\t', 0, 0));
    }
    for (const QString& v : words)
        if (!o.form || !v.contains(QLatin1String(o.form), Qt::CaseInsensitive))
            add(v);
    return outside;
}

void PreferencesOffers::expectOffersKept(std::span<const Offer> offers) {
    ASSERT_TRUE(PreferencesFile::loadTXT());
    const QByteArray firstRun = PreferencesFile::FileText().toUtf8();
    std::vector<QStringList> insides;
    std::vector<std::pair<QString, QString>> words;  // the texts every control offers, by control name
    for (const Offer& o : offers) {
        SCOPED_TRACE(std::string(o.window) + " " + o.control + " (" + o.key + ")");
        insides.push_back(offered(o));
        const QStringList& inside = insides.back();
        ASSERT_GE(inside.size(), 2) << inside.join("|").toStdString();
        // A window may turn a choice into another (a second metric equal
        // to the first hides it), but not every choice into one.
        ASSERT_GE(QSet<QString>(inside.begin(), inside.end()).size(), 2) << inside.join("|").toStdString();
        for (const QString& v : inside) {
            bool number = false;
            v.toDouble(&number);
            // A group's ticked boxes: each caption is a word of its own.
            for (const QString& word : o.way == Way::Boxes ? v.split(u'\t') : QStringList{v})
                if (!number && !word.isEmpty())
                    words.push_back({QString::fromLatin1(o.control), word});
        }
    }
    // A key that several controls (or one with another instrument) make
    // takes what all of them offer.
    for (size_t n = 0; n < insides.size(); ++n) {
        const Offer& o = offers[n];
        const auto first = std::find_if(offers.begin(), offers.end(),
                                        [&](const Offer& other) { return std::string_view(other.key) == o.key; });
        if (first != offers.begin() + qsizetype(n))
            continue;
        QStringList inside;
        for (size_t m = n; m < insides.size(); ++m)
            if (std::string_view(offers[m].key) == o.key)
                for (const QString& v : insides[m])
                    if (!inside.contains(v) || o.way == Way::Bar)
                        inside << v;
        const QString key = QString::fromLatin1(o.key);
        SCOPED_TRACE(std::string(o.window) + " " + o.control + " (" + o.key + ")");
        for (const QString& v : inside) {
            SCOPED_TRACE("offered: \"" + v.toStdString() + "\"");
            QString written;
            const QStringList said = startWith(firstRun, key, v, written);
            EXPECT_TRUE(said.isEmpty()) << said.join("|").toStdString();
            EXPECT_EQ(written.toStdString(), v.toStdString());
        }
        // The words of the others (an array's other menus offer its rows).
        QStringList others;
        for (const auto& [control, word] : words)
            if (control != QLatin1String(o.control) && !others.contains(word))
                others << word;
        for (const QString& v : beside(o, inside, others)) {
            SCOPED_TRACE("beside: \"" + v.toStdString() + "\"");
            QString written;
            const QStringList said = startWith(firstRun, key, v, written);
            EXPECT_EQ(said.size(), 1) << "not named at the start";
            if (said.size() != 1)
                continue;
            // A long value is quoted by its first 40 characters.
            EXPECT_TRUE(said[0].contains(key + " was \"" + (v.size() > 40 ? v.left(40) + "...\"" : v + "\"; it takes ")))
                << said[0].toStdString();
            EXPECT_NE(written.toStdString(), v.toStdString());
        }
    }
}

TEST_F(PreferencesOffers, EveryChoiceADialogOffersIsKeptAndWhatLiesBesideItIsNamed) {
    const Offer offers[] = {
        {"CRI_TM3018reports", "ReportDpiButton", kNoIndex, Way::Radios, "PrefCRI_RptResolution", "OKbutton"},
        {"CRI_TM3018reports", "ReportStyleButton", kNoIndex, Way::Radios, "PrefCRI_TM3018report", "OKbutton"},
        {"CRI_TM3018reports", "ShowPerformanceBox", kNoIndex, Way::Check, "PrefCRI_RptShowPerf", "OKbutton"},
        {"CRIexport", "FileTypeButton", kNoIndex, Way::Radios, "PrefExport_FileType"},
        {"CRIexport", "BandwithButton", kNoIndex, Way::Radios, "PrefExport_Bandwitdh"},
        {"CRIexport", "RangeRadioButton", kNoIndex, Way::Radios, "PrefExport_SpectrRange"},
        {"CRIexport", "DecSepButton", kNoIndex, Way::Radios, "PrefExport_DecSeparator"},
        {"CRIexport", "DataSelButton", kNoIndex, Way::Radios, "PrefCRI_DataSelect"},
        {"CRIexport", "FileOptionsButton", kNoIndex, Way::Radios, "PrefCRI_FileOptions"},
        {"CRIexport", "TM30button", kNoIndex, Way::Radios, "PrefCRI_TM30exportVer"},
        {"ISO_Targets", "FileTypeButton", kNoIndex, Way::Radios, "PrefISO_TargetFileType"},
        {"CRI_TuneSet", "UpDownArrows1", kNoIndex, Way::Arrows, "PrefCRI_TunePeriod"},
        {"ISO_Targets", "MonitorDim", 0, Way::Typed, "PrefISO_MonitorWidth"},
        {"ISO_Targets", "MonitorDim", 1, Way::Typed, "PrefISO_MonitorHeight"},
        {"ISO_Targets", "MonitorDim", 2, Way::Typed, "PrefISO_TargetDiam"},
        {"CRIexport", "TestSourceCheckbox", kNoIndex, Way::Boxes, "PrefCRI_TestSourceFields"},
        {"CRIexport", "CRIcheckbox", kNoIndex, Way::Boxes, "PrefCRI_CRIfields"},
        {"CRIexport", "CQScheckbox", kNoIndex, Way::Boxes, "PrefCRI_CQSfields"},
        {"CRIexport", "CRI2012checkbox", kNoIndex, Way::Boxes, "PrefCRI_CRI2012fields"},
        {"CRIexport", "TM3015checkbox", kNoIndex, Way::Boxes, "PrefCRI_TM3015fields"},
        {"CRIexport", "GAIcheckbox", kNoIndex, Way::Boxes, "PrefCRI_GAIfields"},
        {"CRIexport", "MCRIcheckbox", kNoIndex, Way::Boxes, "PrefCRI_MCRIfields"},
        // The instrument information window's calibrations, with the
        // instrument of each kind connected.
        {"InstrumentInfo", "CalSelect", kNoIndex, Way::Menu, "Prefi1D3_CalSource", nullptr, "i1Display Pro", "(EDR "},
        {"InstrumentInfo", "CalSelect", kNoIndex, Way::Menu, "PrefSpyder5_CalSource", nullptr, "Spyder5"},
        {"InstrumentInfo", "CalSelect", kNoIndex, Way::Menu, "PrefSpyderX_CalSource", nullptr, "SpyderX"},
        // The main window's instrument selector.
        {"TopWindow", "InstrumentList", kNoIndex, Way::Menu, "PrefInstrument"},
        // The Preferences window: its instrument menus, its check boxes,
        // radio sets and L*C*h pad bars.
        {"Options", "DisplayTypeSelect", kNoIndex, Way::Menu, "PrefDisplayType"},
        {"Options", "DisplayTypeSelecti1D3", kNoIndex, Way::Menu, "Prefi1D3_DisplayType"},
        {"Options", "MeasSpeedSelect", kNoIndex, Way::Menu, "PrefMeasurements"},
        {"Options", "AdaptiveSelect", kNoIndex, Way::Menu, "Prefi1Pro2_Adaptive"},
        {"Options", "AdaptiveSelect_i1Pro3", kNoIndex, Way::Menu, "Prefi1Pro3_Adaptive"},
        {"Options", "gammaOption", kNoIndex, Way::Check, "gammaMode"},
        {"Options", "clipZeroOption", kNoIndex, Way::Check, "PrefRGBvsRGB_clipXYZ"},
        {"Options", "printOption", kNoIndex, Way::Check, "printMode"},
        {"Options", "dimOption", kNoIndex, Way::Check, "DIMmode"},
        {"Options", "LChBorderOption", kNoIndex, Way::Check, "LChBorderMode"},
        {"Options", "ListBorderOption", kNoIndex, Way::Check, "ListBorderMode"},
        {"Options", "hideCanvasOption", kNoIndex, Way::Check, "hideCanvasMode"},
        {"Options", "CAToptionButton", kNoIndex, Way::Radios, "PrefRGBvsRGB_CAT"},
        {"Options", "DeltaE_refButton", kNoIndex, Way::Radios, "RefSampleMode"},
        {"Options", "CIECAT02gamutButton", kNoIndex, Way::Radios, "PrefCRI_stdCAT02"},
        {"Options", "InterpolationButton", kNoIndex, Way::Radios, "Pref_Interpolation"},
        {"Options", "LChPadScroll", 1, Way::Bar, "DeltaExtent"},
        {"Options", "LChPadScroll", 0, Way::Bar, "DeltaPad"},
    };
    expectOffersKept(offers);
}

TEST_F(PreferencesOffers, EveryChoiceAToolWindowOffersIsKeptAndWhatLiesBesideItIsNamed) {
    const Offer offers[] = {
        {"Window1", "RGB_modeSel", 0, Way::Menu, "PrefMeasModeSp1", nullptr, "i1Pro / i1Pro 2 (XRGA)"},
        {"Window1", "RGB_modeSel", 1, Way::Menu, "PrefMeasModeSp2", nullptr, "i1Pro / i1Pro 2 (XRGA)"},
        {"Window1", "MeasCondButtonSp1", kNoIndex, Way::Radios, "PrefMeasCondSp1", nullptr, "i1Pro / i1Pro 2 (XRGA)"},
        {"Window1", "MeasCondButtonSp2", kNoIndex, Way::Radios, "PrefMeasCondSp2", nullptr, "i1Pro / i1Pro 2 (XRGA)"},
        {"Window1", "DeltaElistBox2", kNoIndex, Way::Rows, "PrefRGBvsRGB_DeltaEmode"},
        {"Window1", "Canvas1", kNoIndex, Way::Clicks, "C1mode"},
        {"Window1", "Sp1SpaceList", kNoIndex, Way::Menu, "space1ID"},
        {"Window1", "Sp2SpaceList", kNoIndex, Way::Menu, "space2ID"},
        {"Window1", "Sp1LabList", kNoIndex, Way::Menu, "PrefRGBvsRGB_LabMenuSp1"},
        {"Window1", "Sp2LabList", kNoIndex, Way::Menu, "PrefRGBvsRGB_LabMenuSp2"},
        {"Window1", "Sp1D50", kNoIndex, Way::Check, "PrefRGBvsRGB_D50sp1"},
        {"Window1", "Sp2D50", kNoIndex, Way::Check, "PrefRGBvsRGB_D50sp2"},
        {"Window1", "Sp1LabIn", kNoIndex, Way::Check, "PrefLabInputSp1"},
        {"Window1", "Sp2LabIn", kNoIndex, Way::Check, "PrefLabInputSp2"},
        {"Munsell", "RGBspaceList", kNoIndex, Way::Menu, "PrefMunsell_RGBspace", nullptr, nullptr, "Custom"},
        {"Munsell", "illuminSel", kNoIndex, Way::Menu, "PrefMunsell_Illuminant", nullptr, nullptr, "Custom: "},
        {"Munsell", "UnitsButton", kNoIndex, Way::Radios, "PrefMunsell_MeasSpace"},
        {"Munsell", "HueMenu", kNoIndex, Way::Menu, "PrefMunsell_Hue"},
        {"Munsell", "DeltaText", 0, Way::ContextMenu, "PrefMunsell_DeltaFormula"},
        {"CRI", "MetricMenu", 0, Way::Menu, "PrefCRI_Metric1"},
        {"CRI", "MetricMenu", 1, Way::Menu, "PrefCRI_Metric2"},
        {"CRI", "CRI_Select", 0, Way::Menu, "PrefCRI_Select1"},
        {"CRI", "CRI_Select", 1, Way::Menu, "PrefCRI_Select2"},
        {"CRI", "CRI_Select", 2, Way::Menu, "PrefCRI_Select3"},
        {"CRI", "CRI_Select", 3, Way::Menu, "PrefCRI_Select4"},
        {"CRI", "CRI_LabButton", kNoIndex, Way::Radios, "PrefCRI_CIELABgraph"},
        {"CRI", "TM3015_ShowButton", kNoIndex, Way::Radios, "PrefCRI_TM3015show"},
        {"CRI", "TM30_VersionButton", kNoIndex, Way::Radios, "PrefCRI_TM30dispVer"},
        {"CRI", "spectrumCanvas", kNoIndex, Way::ContextMenu, "PrefCRI_RefSpectrum"},
        {"CRI", "TM3015_BinBarCan", kNoIndex, Way::ContextMenu, "PrefCRI_HueBinDisplay"},
        {"CRI", "TM3015_BinBarCan", kNoIndex, Way::ContextMenu, "PrefCRI_ChromaScale"},
        {"CRI", "TM3015_BinBarCan", kNoIndex, Way::ContextMenu, "PrefCRI_HueScale"},
        {"Density", "MeasCondButton", kNoIndex, Way::Radios, "PrefMeasCondDens", nullptr, "i1Pro 3"},
        {"FC", "FC_DeltaSel", kNoIndex, Way::Menu, "PrefFC_Formula"},
        {"FC", "FC_Observer", kNoIndex, Way::Radios, "PrefFC_Observer"},
        {"Graph", "Graph_modeSel", kNoIndex, Way::Menu, "PrefMeasModeGraph", nullptr, "i1Pro 3"},
        {"Graph", "Graph_modeSel", kNoIndex, Way::Menu, "PrefMeasModeGraph", nullptr, "i1Pro / i1Pro 2 (XRGA)"},
        {"ISO3664", "ISO_testSel", kNoIndex, Way::Menu, "PrefViewCondISO"},
        {"ISO3664", "ISO_gridSel", kNoIndex, Way::Radios, "PrefISO_GridSelect"},
        {"Graph", "MeasCondButton", kNoIndex, Way::Radios, "PrefMeasCondGraph", nullptr, "i1Pro 3"},
        {"MI", "MeasCondButton", kNoIndex, Way::Radios, "PrefMeasCondMI", nullptr, "i1Pro 3"},
        {"Whiteness", "WhFilterButton", kNoIndex, Way::Radios, "PrefWhUVfilter", nullptr, "i1Pro 3"},
    };
    expectOffersKept(offers);
}

}  // namespace
