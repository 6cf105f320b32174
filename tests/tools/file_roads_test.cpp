// Every road by which a tool window takes spectra from a file (its "Load..."
// buttons and the drops on them) over the same bad files: each file gets one
// message and leaves every control of the window as it was.

#include "colour/cct.h"
#include "colour/global_variables.h"
#include "framework/controls.h"
#include "framework/file_dialogs.h"
#include "framework/file_drop.h"
#include "framework/instance.h"
#include "framework/list_box.h"
#include "framework/notes_area.h"
#include "framework/progress.h"
#include "framework/window.h"
#include "platform/desktop.h"
#include "tests/io/scripted_prompts.h"
#include "tests/tools/progress_watch.h"
#include "tests/tools/tool_window_test.h"
#include "tools/cri/cri_window.h"
#include "tools/iso3664/iso_window.h"
#include "tools/metamerism/mi_window.h"
#include "tools/ral/ral_window.h"
#include "tools/whiteness/whiteness_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

namespace GV = GlobalVariables;
using framework::Instance;

// A CGATS file of 10 nm spectra (or `step` nm from 380 to 730), each row's
// cells as given; `fields` is the data format's field count.
QByteArray SpectraFile(const std::vector<QStringList>& rows, int step = 10) {
    // Two name columns come before the wavelengths, so the default step declares 2 + 36 = 38
    // fields, a step of 1 declares 353 and a step of 20 declares 20.
    QStringList names{QStringLiteral("SAMPLE_ID"), QStringLiteral("SAMPLE_NAME")};
    // The end is inclusive but reached only when the step divides 350: steps of 10 and 1 end on
    // 730, a step of 20 ends on 720 and gives 18 wavelengths.
    for (int nm = 380; nm <= 730; nm += step)
        names << QStringLiteral("SPECTRAL_NM%1").arg(nm);
    // NUMBER_OF_FIELDS is taken from the column names and never from the rows. That lets a caller
    // pass rows with fewer or more cells and get a file whose data contradicts its own header.
    QString text = QStringLiteral("CGATS.17\nNUMBER_OF_FIELDS %1\nBEGIN_DATA_FORMAT\n").arg(names.size()) +
                   names.join(u' ') + QStringLiteral("\nEND_DATA_FORMAT\nNUMBER_OF_SETS %1\nBEGIN_DATA\n").arg(rows.size());
    // A default row of 36 cells takes about 160 characters, so 200 a row spares the file of 100000
    // rows repeated regrowth. Longer rows, such as 351 cells, still work; the string then grows as
    // needed.
    text.reserve(text.size() + qsizetype(rows.size()) * 200);
    int id = 0;
    for (const QStringList& cells : rows) {
        // The counter starts at 1 and serves as both id and name, so the first row begins 1 "S1".
        ++id;
        text += QString::number(id) + QStringLiteral(" \"S") + QString::number(id) + QStringLiteral("\" ") +
                cells.join(u' ') + u'\n';
    }
    text += QStringLiteral("END_DATA\n");
    return text.toUtf8();
}

// `count` cells of "0.5" with `cell` in place `at` (none when negative).
QStringList Cells(const QString& cell = QString(), int at = -1, int count = 36) {
    QStringList c(count, QStringLiteral("0.5"));
    // A negative place leaves the cells uniform. Otherwise the place must be below the count,
    // since the index is used unchecked; place 20 is the 580 nm column of a 10 nm file.
    if (at >= 0)
        c[at] = cell;
    return c;
}

// One kind of bad input. The maker is stored, not run, when the table is built; the test calls it
// with a new path just before the road, so the shared table owns no files.
struct BadFile {
    const char* name;
    // Makes the file at `path` (or whatever stands there) and gives the
    // path a road is handed.
    std::function<QString(const QString& path)> make;
    bool manySamples = false;  // a file of many spectra: one-spectrum roads refuse it for that
};

// Returns the path so that a table entry can be a single expression. The file is closed when the
// function ends, so the bytes are on disk before a road opens it. A failed open is an EXPECT
// because ASSERT cannot be used in a function that returns a value.
QString Put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

const std::vector<BadFile>& BadFiles() {
    static const std::vector<BadFile> files = {
        {"empty", [](const QString& p) { return Put(p, QByteArray()); }},
        {"binary junk", [](const QString& p) { return Put(p, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\xff", 18)); }},
        {"fifo",
         [](const QString& p) {
             // A plain blocking open of a fifo for reading waits for a writer, and none exists
             // here. A road that opened it that way would hang the test instead of failing it.
             EXPECT_EQ(::mkfifo(p.toLocal8Bit().constData(), 0600), 0);
             return p;
         }},
        {"directory",
         [](const QString& p) {
             // The path exists, so a check for existence alone lets it through, yet it cannot be
             // read as a file.
             EXPECT_TRUE(QDir().mkdir(p));
             return p;
         }},
        {"vanished",
         [](const QString& p) {
             // The contents would have been good, so the one thing wrong when the road runs is
             // that nothing stands at the path any more.
             Put(p, SpectraFile({Cells()}));
             QFile::remove(p);
             return p;
         }},
        {"nan cell", [](const QString& p) { return Put(p, SpectraFile({Cells("nan", 20)})); }},
        {"inf cell", [](const QString& p) { return Put(p, SpectraFile({Cells("inf", 20)})); }},
        {"1e308 cell", [](const QString& p) { return Put(p, SpectraFile({Cells("1e308", 20)})); }},
        {"all negative", [](const QString& p) { return Put(p, SpectraFile({QStringList(36, "-0.5")})); }},
        {"one negative cell", [](const QString& p) { return Put(p, SpectraFile({Cells("-0.5", 20)})); }},
        {"too few fields", [](const QString& p) { return Put(p, SpectraFile({Cells().mid(0, 30)})); }},
        {"too many fields", [](const QString& p) { return Put(p, SpectraFile({Cells() << "0.5" << "0.5"})); }},
        {"1 nm data", [](const QString& p) { return Put(p, SpectraFile({Cells(QString(), -1, 351)}, 1)); }},
        {"20 nm data", [](const QString& p) { return Put(p, SpectraFile({Cells(QString(), -1, 18)}, 20)); }},
        {"100000 spectra, the last without a number",
         [](const QString& p) {
             // The sole fault is the last cell of the last row, after some 3.6 million good ones,
             // so a road must get to the end before it can find it. The equal rows share one list
             // of cells, which keeps the vector small.
             std::vector<QStringList> rows(100000, Cells());
             rows.back() = Cells("nan", 35);
             return Put(p, SpectraFile(rows));
         },
         true},
    };
    return files;
}

// What every control of a window shows: texts, lights, choices, lists,
// whether each is visible and enabled.
std::vector<std::string> ControlState(const framework::WindowCore& window) {
    // Gives one string per control, in the window's own order, so two snapshots can be compared
    // with == and a difference shows the control it belongs to.
    std::vector<std::string> state;
    for (framework::ControlBase* c : window.Controls()) {
        // The prefix is the name, the index and two flags: "ve" is visible and enabled, "-e"
        // hidden but enabled. The index keeps apart controls that share a name.
        QString s = c->Name() + u'(' + QString::number(c->Index()) + QStringLiteral(") ") +
                    (c->Visible() ? u'v' : u'-') + (c->Enabled() ? u'e' : u'-') + u' ';
        // The first matching cast decides what is added, so a class derived from another one in
        // this chain has to be tested before its base. A control that matches none is still
        // compared by its prefix. A text field adds its text colour, so a change of colour alone
        // counts as a change.
        if (auto* t = dynamic_cast<framework::TextField*>(c))
            s += t->Text() + u'|' + t->palette().color(QPalette::Text).name();
        else if (auto* l = dynamic_cast<framework::Label*>(c))
            s += l->Text();
        else if (auto* b = dynamic_cast<framework::PushButton*>(c))
            s += b->Caption();
        else if (auto* x = dynamic_cast<framework::CheckBox*>(c))
            s += QString::number(x->Value());
        else if (auto* r = dynamic_cast<framework::RadioButton*>(c))
            s += QString::number(r->Value());
        else if (auto* m = dynamic_cast<framework::PopupMenu*>(c))
            s += QString::number(m->ListIndex());
        else if (auto* shape = dynamic_cast<framework::Shape*>(c))
            s += shape->FillColor().name();
        else if (auto* n = dynamic_cast<framework::NotesArea*>(c))
            s += n->Text();
        else if (auto* list = dynamic_cast<framework::ListBox*>(c))
            for (int row = 0; row < list->RowCount(); ++row)
                for (int col = 0; col < list->ColumnCount(); ++col)
                    s += list->Cell(row, col) + u'\t';
        state.push_back(s.toStdString());
    }
    return state;
}

// One way into a window. The flags tell the tests which bad files and which checks apply to the
// road, so a new road needs only a table entry with the right flags.
struct Road {
    const char* name;
    bool oneSpectrum;     // the road takes exactly one spectrum
    bool eachSpectrum;    // the road loads a file's good spectra and refuses the others one by one
    // A function rather than a reference: the table is already built when the tests are
    // registered, to learn its size, and must not reach for a window then.
    std::function<framework::WindowCore&()> window;
    // Load roads queue the path in the scripted prompts before pressing the button; drop roads
    // ignore that argument and hand the path to the control.
    std::function<void(const QString& path, testing_io::ScriptedPrompts& files)> load;
    // The file's reading shows its progress (a CRI drop's run counts only its spectra).
    bool readingProgress = true;
};

// Converts each window to the common base, so that windows of different classes fit the one
// function type in Road.
template <class W>
framework::WindowCore& Core() {
    return Instance<W>();
}

// A drop on `button`, read when the window's drop timer fires.
void Drop(framework::ControlBase& button, framework::Timer& timer, const QString& path) {
    // A failed ASSERT leaves only this helper: the timer is not fired and the calling test goes
    // on, where the missing message is reported as well.
    ASSERT_TRUE(framework::DropFiles(button, {path}));
    timer.Fire();
}

const std::vector<Road>& Roads() {
    static const std::vector<Road> roads = {
        {"CRI Load", false, true, Core<tools::CRI>,
         [](const QString& p, testing_io::ScriptedPrompts& f) {
             // The path has to be queued before the push, because the dialog is answered while the
             // button's action runs.
             f.files.push_back(p);
             Instance<tools::CRI>().CRI_loadData().Push();
         }},
        {"CRI drop on Load", false, true, Core<tools::CRI>,
         [](const QString& p, testing_io::ScriptedPrompts&) {
             tools::CRI& w = Instance<tools::CRI>();
             Drop(w.CRI_loadData(), w.DropTimer(), p);
         },
         false},
        {"CRI drop on the list", false, true, Core<tools::CRI>,
         [](const QString& p, testing_io::ScriptedPrompts&) {
             // Both CRI drop targets are read by the same timer, so this road differs from the one
             // above only in the control that receives the file.
             tools::CRI& w = Instance<tools::CRI>();
             Drop(w.MeasList(), w.DropTimer(), p);
         },
         false},
        {"ISO 3664+ Load", true, false, Core<tools::ISO3664>,
         [](const QString& p, testing_io::ScriptedPrompts& f) {
             f.files.push_back(p);
             Instance<tools::ISO3664>().ISO_loadData().Push();
         }},
        {"ISO 3664+ drop", true, false, Core<tools::ISO3664>,
         [](const QString& p, testing_io::ScriptedPrompts&) {
             tools::ISO3664& w = Instance<tools::ISO3664>();
             Drop(w.ISO_loadData(), w.DropTimer(), p);
         }},
        {"Metamerism reflectance Load", false, false, Core<tools::MI>,
         [](const QString& p, testing_io::ScriptedPrompts& f) {
             f.files.push_back(p);
             // This road presses button 1 and the drop below uses button 0, so the two roads
             // together cover both indexes. The ambient pair does the same with 0 and 1.
             Instance<tools::MI>().MI_loadData(1).Push();
         }},
        {"Metamerism reflectance drop", false, false, Core<tools::MI>,
         [](const QString& p, testing_io::ScriptedPrompts&) {
             tools::MI& w = Instance<tools::MI>();
             Drop(w.MI_loadData(0), w.DropTimer(), p);
         }},
        {"Metamerism ambient Load", true, false, Core<tools::MI>,
         [](const QString& p, testing_io::ScriptedPrompts& f) {
             f.files.push_back(p);
             Instance<tools::MI>().MI_loadAMBIENT(0).Push();
         }},
        {"Metamerism ambient drop", true, false, Core<tools::MI>,
         [](const QString& p, testing_io::ScriptedPrompts&) {
             tools::MI& w = Instance<tools::MI>();
             // Ambient drops have their own timer; firing DropTimer here would not be the event
             // this drop waits for.
             Drop(w.MI_loadAMBIENT(1), w.DropTimerAmbient(), p);
         }},
        {"RAL Design Load", false, false, Core<tools::RAL>,
         [](const QString& p, testing_io::ScriptedPrompts& f) {
             f.files.push_back(p);
             Instance<tools::RAL>().RAL_loadData().Push();
         }},
        {"RAL Design drop", false, false, Core<tools::RAL>,
         [](const QString& p, testing_io::ScriptedPrompts&) {
             tools::RAL& w = Instance<tools::RAL>();
             Drop(w.RAL_loadData(), w.DropTimer(), p);
         }},
        {"Whiteness UV filter Load", true, false, Core<tools::Whiteness>,
         [](const QString& p, testing_io::ScriptedPrompts& f) {
             f.files.push_back(p);
             Instance<tools::Whiteness>().Wh_loadFilter().Push();
         }},
    };
    return roads;
}

class FileRoadsTest : public tool_test::ToolSeams<::testing::TestWithParam<size_t>> {
protected:
    void SetUp() override {
        ToolSeams::SetUp();
        // The array is assigned before it is filled; the other way round, the assignment would
        // discard the computed table.
        GV::CCTuv = GV::Array<double, 2>(2, 1847);
        colour::FillCCTuvTable(GV::CCTuv);
        LoadD50Row();
        // Fixed settings, so a window does not start from whatever an earlier test left in these
        // globals.
        GV::ST_GUI_ISO = QStringLiteral("312060120601206009");
        GV::ST_GUI_MI = QStringLiteral("110003");
    }

    testing_io::ScriptedPrompts files;
    framework::ScopedScriptedFileDialogs dialogs;
    platform::FakeKeyboard keyboard;
    // Declared after the fake it installs: members are destroyed in reverse order, so the seam
    // lets go of the fake before the fake is gone. The clipboard pair below depends on the same
    // order.
    platform::ScopedSeam<platform::KeyboardApi> keyboardScope{keyboard};
    platform::FakeClipboard clipboard;
    platform::ScopedSeam<platform::Clipboard> clipboardScope{clipboard};
};

TEST_P(FileRoadsTest, EveryBadFileGetsOneMessageAndLeavesTheWindowAsItWas) {
    const Road& road = Roads()[GetParam()];
    framework::WindowCore& window = road.window();
    // Events still pending from the window's creation are handled first, so they cannot show up
    // later as a change made by a bad file.
    QApplication::processEvents();
    int n = 0;
    for (const BadFile& bad : BadFiles()) {
        // A road that loads the good spectra of a file by themselves would
        // take the 99999 good ones of the big file: what it should.
        if (bad.manySamples && road.eachSpectrum)
            continue;
        SCOPED_TRACE(bad.name);
        // Taken anew for each file, so a change is charged to the file that caused it and not
        // reported again for those that follow.
        const std::vector<std::string> before = ControlState(window);
        // The number gives each file a path of its own, bad1.txt, bad2.txt and so on; mkfifo and
        // mkdir would fail on a path already in use.
        const QString path = bad.make(dir.filePath(QStringLiteral("bad%1.txt").arg(++n)));
        files.messages.clear();
        prompt.shown.clear();
        road.load(path, files);
        QApplication::processEvents();
        // A message can arrive through either of two channels. Joining them makes the count
        // strict: silence fails, and so does one message in each.
        const QStringList said = files.messages + prompt.texts();
        EXPECT_EQ(said.size(), 1) << said.join(u'|').toStdString();
        // The big file breaks two rules at once, its count and its last cell; a road for one
        // spectrum must name the count. value(0) gives an empty string if nothing was said, so
        // this check fails without an invalid access.
        if (bad.manySamples && road.oneSpectrum) {
            EXPECT_TRUE(said.value(0).contains(QStringLiteral("too many samples"))) << said.value(0).toStdString();
        }
        EXPECT_EQ(ControlState(window), before);
        EXPECT_TRUE(files.files.empty()) << "the road asked for no file";
        // A path that was not taken would otherwise answer the dialog for the next file and blur
        // which file failed.
        files.files.clear();
    }
}

// A file whose reading takes long shows one progress window over the road's
// window, counting the file's bytes as they are read and parsed; a Cancel
// while it is read takes nothing, says so, and leaves the window as it was,
// its controls in use again.
TEST_P(FileRoadsTest, ACancelWhileALongFileIsReadTakesNothingAndSaysSo) {
    const Road& road = Roads()[GetParam()];
    if (!road.readingProgress)
        GTEST_SKIP() << "the road's own run counts the spectra it loads";
    framework::WindowCore& window = road.window();
    QApplication::processEvents();
    const std::vector<std::string> before = ControlState(window);
    // About 940 kB at some 157 bytes a row, so a cancel at the first 256 kB leaves most of the
    // file unread.
    const QString path = Put(dir.filePath(QStringLiteral("long.txt")), SpectraFile(std::vector<QStringList>(6000, Cells())));
    tool_test::ProgressWatch watch;
    watch.cancelAt = QStringLiteral("kB ");
    road.load(path, files);
    QApplication::processEvents();
    EXPECT_EQ(files.messages + prompt.texts(), QStringList{QStringLiteral("The reading was cancelled; no spectrum was taken.")});
    EXPECT_EQ(tool_test::OverProgress(prompt), QStringList()) << "the progress window closes before the message";
    EXPECT_EQ(watch.windows.size(), 1u);
    // An ASSERT, since last() on an empty list is invalid.
    ASSERT_FALSE(watch.counts.isEmpty());
    // Had the reading gone on after the Cancel, the last count would be a later one than 256.
    EXPECT_TRUE(watch.counts.last().startsWith(QStringLiteral("kB 256 of "))) << watch.counts.last().toStdString()
        << ": cancelled at the first piece read";
    EXPECT_FALSE(framework::ProgressRun::Running());
    EXPECT_EQ(ControlState(window), before);

    // Work that takes no time shows no window.
    watch.clear();
    watch.cancelAt.clear();
    // The file is as long as before and no Cancel is set, so the missing window comes from the
    // clock standing still and not from a smaller file.
    watch.clock.perRead = 0;
    road.load(path, files);
    EXPECT_TRUE(watch.windows.isEmpty());
    EXPECT_FALSE(framework::ProgressRun::Running());
}

// The range excludes its end, so the parameters are the valid indexes of Roads() and follow the
// table when a road is added.
INSTANTIATE_TEST_SUITE_P(Roads, FileRoadsTest, ::testing::Range<size_t>(0, Roads().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             QString name = QString::fromLatin1(Roads()[info.param].name);
                             // Test names may hold only letters, digits and underscores and must
                             // be unique: "ISO 3664+ Load" becomes "ISO3664Load". Two roads whose
                             // names differ only in spaces or punctuation would collide.
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return name.toStdString();
                         });

}  // namespace
