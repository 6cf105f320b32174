// Large loads and drops of the colour-rendering window under a scripted
// progress clock: the progress window, a Cancel that takes nothing, drops
// refused meanwhile, and the window drawn at a bounded rate.

#include "cri_fixture.h"

#include "framework/file_drop.h"
#include "framework/list_box.h"
#include "tests/support/paint_counter.h"
#include "tests/tools/progress_watch.h"
#include "tests/support/progress_times.h"
#include "tests/support/read_failures.h"
#include "tests/support/refused_threads.h"

#include <QFile>
#include <QFontMetrics>
#include <QStyle>

namespace cri_test {

namespace {

using test_support::PaintCounter;
using test_support::WindowDrawCounter;

class CriProgressTest : public CriTest {
protected:
    framework::ScopedProgressClock clock;
};

// What the window shows of its list and results: a cancelled load or drop
// leaves all of it as it was.
struct ListState {
    int count = 0;
    QStringList names;
    QString checks, selection;
    int storeColumns = 0;
    int scroll = 0;
    QColor light;
    QStringList results;
    bool operator==(const ListState&) const = default;
};

void PrintTo(const ListState& s, std::ostream* os) {
    *os << s.count << " rows, checks " << s.checks.toStdString() << ", selection " << s.selection.toStdString()
        << ", scroll " << s.scroll << ", light " << s.light.name().toStdString() << ", results "
        << s.results.join(u' ').toStdString();
}

class CriCancelTest : public CriTest {
protected:
    ListState state() {
        tools::CRI& w = cri();
        ListState s{w.SAMPLES_Number, names(), checks(), selection(), w.SAMPLES_spectrum5nm.ubound(1),
                    list().ScrollPosition(), w.CRI_Status().FillColor(), {}};
        for (int i = 0; i <= 8; ++i)
            s.results << w.HeaderResult(i).Text();
        s.results << QString::number(w.TEST_CCT);
        return s;
    }
    // 20 lights in the list, a few of them selected, the results of the
    // last one shown.
    void twentyLights() {
        load(LightsFile(dir.filePath("twenty.txt"), 20));
        ASSERT_EQ(cri().SAMPLES_Number, 20);
        list().DeselectAll();
        list().SelectRows(3, 5);
        list().SetScrollPosition(2);
    }
};

// A load of many lights cancelled anywhere, from the file's first bytes to
// its last spectrum, by Cancel or Escape: the list holds the 20 lights it
// held, selected, checked and scrolled as they were, with the light and
// the results as they were; the message says that nothing was taken, once
// the progress window is gone, and the run stops at the step the cancel
// came in.
TEST_F(CriCancelTest, ACancelledLoadOrDropLeavesTheListAsItWas) {
    tools::CRI& w = cri();
    w.Show();
    twentyLights();
    // Three steps of the file's bytes, then the spectra.
    const QString path = LightsFile(dir.filePath("lights.txt"), 600, 12);
    const ListState before = state();
    const QString reading = "The reading was cancelled; no spectrum was taken.";
    const QString loading = "The loading was cancelled; no spectrum was taken.";
    const struct {
        QString at;
        QString said;
        bool drop;
        bool escape;
    } cancels[] = {
        {"kB ", reading, false, false},
        {"kB ", reading, true, true},
        {"Spectrum 3 ", loading, false, false},
        {"Spectrum 300 ", loading, false, true},
        {"Spectrum 300 ", loading, true, false},
        // The last spectrum's step.
        {"Spectrum 598 ", loading, false, false},
    };
    for (const auto& c : cancels) {
        SCOPED_TRACE(c.at.toStdString() + (c.drop ? " drop" : " Load...") + (c.escape ? " Escape" : " Cancel"));
        tool_test::ProgressWatch watch;
        watch.cancelAt = c.escape ? QString() : c.at;
        watch.escapeAt = c.escape ? c.at : QString();
        // The spectra counted after the cancel: none but the one it came in.
        int countsAfter = -1;
        const auto look = watch.clock.onRead;
        watch.clock.onRead = [&] {
            look();
            if (countsAfter >= 0 || (!watch.counts.isEmpty() && watch.counts.last().startsWith(c.at)))
                ++countsAfter;
        };
        prompt.shown.clear();
        if (c.drop) {
            ASSERT_TRUE(framework::DropFiles(w.MeasList(), {path}));
            w.DropTimer().Fire();
        } else {
            load(path);
        }
        EXPECT_EQ(texts(), QStringList{c.said});
        EXPECT_EQ(tool_test::OverProgress(prompt), QStringList());
        ASSERT_FALSE(watch.counts.isEmpty());
        EXPECT_TRUE(watch.counts.last().startsWith(c.at)) << watch.counts.last().toStdString();
        EXPECT_LE(countsAfter, 3) << "the run stops where the cancel came";
        EXPECT_EQ(state(), before);
        EXPECT_FALSE(framework::ProgressRun::Running());
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    }

    // The next load starts anew and goes to the end.
    tool_test::ProgressWatch watch;
    load(path);
    EXPECT_EQ(w.SAMPLES_Number, 620);
    EXPECT_EQ(list().Cell(619, 1), "620");
    EXPECT_EQ(list().Cell(619, 2), "L600");
    EXPECT_EQ(selection(), QString(20, '.') + QString(600, 's'));
}

// A Cancel pressed in the last waits of the file's reading, once its
// spectra are stored (the samples checked, their buffers given back): the
// load and the drop take nothing, compute no spectrum and say so.
TEST_F(CriCancelTest, ACancelInTheReadingsLastWaitsTakesNothing) {
    tools::CRI& w = cri();
    w.Show();
    twentyLights();
    const ListState before = state();
    const QString path = LightsFile(dir.filePath("lights.txt"), 600, 12);
    platform::Installed<tool_test::PeekedClock, framework::ProgressClock> clock;
    clock.perRead = 300;
    const auto stored = [] { return GV::Sample_spectrumArray.extent(1) == 600; };
    // The spectra's steps, after the reading.
    const auto loading = [] {
        framework::ProgressWindow* p = ShownProgressWindow();
        return p && p->ProgressWhat().Text().startsWith("Loading < ");
    };
    // The reading's waits (other looks at the clock come after the run).
    int waits = 0, cancelAt = 0;
    clock.onPeek = [&] {
        if (stored() && ShownProgressWindow() && !loading() && ++waits == cancelAt)
            tool_test::PressProgressCancel();
    };
    bool computed = false;
    const auto road = [&](bool drop) {
        GV::Sample_spectrumArray = GV::ColumnArray<double>(70, 0);
        waits = 0;
        computed = false;
        prompt.shown.clear();
        if (drop) {
            ASSERT_TRUE(framework::DropFiles(w.MeasList(), {path}));
            w.DropTimer().Fire();
        } else {
            load(path);
        }
    };
    // The waits of the reading once its spectra are stored, counted by a
    // load cancelled at its first spectrum.
    cancelAt = 0;
    clock.onRead = [&] {
        if (loading())
            tool_test::PressProgressCancel();
    };
    road(false);
    const int last = waits;
    ASSERT_GE(last, 1) << "the reading waits after its spectra are stored";
    ASSERT_EQ(texts(), QStringList{"The loading was cancelled; no spectrum was taken."});
    clock.onRead = [&] { computed = computed || loading(); };
    for (const bool drop : {false, true})
        for (cancelAt = 1; cancelAt <= last; ++cancelAt) {
            SCOPED_TRACE(testing::Message() << (drop ? "drop" : "Load...") << ", Cancel at wait " << cancelAt
                                            << " of " << last);
            road(drop);
            EXPECT_EQ(texts(), QStringList{"The reading was cancelled; no spectrum was taken."});
            EXPECT_FALSE(computed) << "no spectrum is computed after the cancel";
            EXPECT_EQ(state(), before);
            EXPECT_FALSE(framework::ProgressRun::Running());
        }
}

// A load or a drop whose file cannot be read: the system refuses the
// reading's thread (at its thread limit), or the disk fails a read in the
// middle of the file. One message says what happened and what to do, the
// list and the results are as they were, the window takes input again, and
// the next load reads the file whole.
TEST_F(CriCancelTest, ALoadOrDropThatCannotReadItsFileSaysWhyAndTakesNothing) {
    tools::CRI& w = cri();
    w.Show();
    twentyLights();
    const ListState before = state();
    // Three pieces of the file's bytes.
    const QString path = LightsFile(dir.filePath("lights.txt"), 600, 12);
    const QString refused = "ERROR: File < lights.txt > was not read: the system could not start another task for "
                            "its reading now.\r\nClose some programs, or wait a moment, then load the file again."
                            "\r\nImport was cancelled.\r\nResource temporarily unavailable";
    const QString disk = "(Error Code: OFC-1) An IOException occured while opening file\r\n< lights.txt >.\r\nThe "
                         "disk could not be read: it may be failing, or a removable or network disk was "
                         "disconnected.\r\nCheck the disk and its connection (or copy the file to another disk), "
                         "then load the file again.\r\nImport was cancelled.\r\nInput/output error";
    for (const bool drop : {false, true})
        for (const bool threadRefused : {true, false}) {
            SCOPED_TRACE(std::string(drop ? "drop" : "Load...") + (threadRefused ? ", no thread" : ", EIO"));
            test_support::ScopedRefusedThreads threads;
            test_support::ScopedReadFailures reads;
            if (threadRefused)
                threads.Refuse("file reading");
            else
                reads.Fail(EIO, io::kMeasurementReadPiece);
            files.messages.clear();
            prompt.shown.clear();
            list().SelectRows(3, 5);
            list().SetScrollPosition(2);
            if (drop) {
                ASSERT_TRUE(framework::DropFiles(w.MeasList(), {path}));
                w.DropTimer().Fire();
            } else {
                load(path);
            }
            EXPECT_EQ(files.messages, QStringList{threadRefused ? refused : disk});
            EXPECT_EQ(texts(), QStringList());
            // A drop that read no file has ended as every drop ends: its
            // list deselected and scrolled to its end.
            ListState now = state();
            if (drop) {
                EXPECT_EQ(now.selection, QString(20, '.'));
                now.selection = before.selection;
                now.scroll = before.scroll;
            }
            EXPECT_EQ(now, before);
            EXPECT_FALSE(framework::ProgressRun::Running());
            EXPECT_TRUE(w.isEnabled());
            EXPECT_TRUE(w.CRI_loadData().Enabled());
            EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
        }
    files.messages.clear();
    load(path);
    EXPECT_EQ(files.messages, QStringList());
    EXPECT_EQ(w.SAMPLES_Number, 620);
}

// A drop of several files cancelled in its second file takes nothing of
// the first either, and reads no further file.
TEST_F(CriCancelTest, ACancelledDropTakesNoneOfItsFiles) {
    tools::CRI& w = cri();
    w.Show();
    twentyLights();
    const ListState before = state();
    const QString a = LightsFile(dir.filePath("a.txt"), 5), b = LightsFile(dir.filePath("b.txt"), 100),
                  c = LightsFile(dir.filePath("c.txt"), 7);
    tool_test::ProgressWatch watch;
    watch.cancelAt = "Spectrum 89 of 100";
    ASSERT_TRUE(framework::DropFiles(w.MeasList(), {a, b, c}));
    w.DropTimer().Fire();
    EXPECT_EQ(texts(), QStringList({"The loading was cancelled; no spectrum was taken."}));
    EXPECT_EQ(tool_test::OverProgress(prompt), QStringList());
    EXPECT_EQ(state(), before);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple) << "the drop's end runs";
    EXPECT_FALSE(framework::ProgressRun::Running());

    // Not cancelled, the three files are taken.
    watch.cancelAt.clear();
    ASSERT_TRUE(framework::DropFiles(w.MeasList(), {a, b, c}));
    w.DropTimer().Fire();
    EXPECT_EQ(w.SAMPLES_Number, 132);
    EXPECT_EQ(list().Cell(131, 2), "L7");
}

TEST_F(CriProgressTest, ALongLoadShowsItsProgressWithItsInputsResting) {
    tools::CRI& w = cri();
    w.Show();
    const QString path = LightsFile(dir.filePath("lights.txt"), 120);
    // 10 ms a step: after the file's reading and parse (one step of the
    // same run) the window comes up at the 15th spectrum.
    clock.perRead = 10;
    QStringList counts;
    bool inputsRested = false;
    int dropBeeps = -1;
    clock.onRead = [&] {
        framework::ProgressWindow* p = ShownProgressWindow();
        if (!p)
            return;
        counts << p->ProgressCount().Text();
        inputsRested = !w.isEnabled();
        if (clock.now == 800) {
            // A drop while the window is open is refused with a beep.
            const int before = prompt.beeps();
            w.DropObject({path});
            dropBeeps = prompt.beeps() - before;
            EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Off);
            EXPECT_EQ(w.FolderItemArray, QStringList({QString()}));
        }
    };
    load(path);
    EXPECT_EQ(dropBeeps, 1);
    EXPECT_TRUE(inputsRested);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(counts.first(), "Spectrum 15 of 120");
    EXPECT_EQ(w.SAMPLES_Number, 120);
    EXPECT_EQ(checks().right(2), ".x");
    EXPECT_EQ(w.SAMPLES_spectrum5nm.ubound(1), 120) << "one spare store column";
    EXPECT_EQ(w.CRI_Status().FillColor(), tools::CRI::Green());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(framework::ProgressRun::Running());
}

// A load of 20,000 spectra, typed at as a user would: a Return (one typed
// while the file is read, one while the spectra are computed) does not
// cancel it; Escape does, and the progress window is gone when the message
// says so. One window covers the reading and the spectra.
TEST_F(CriProgressTest, ReturnDoesNotCancelALoadAndAfterEscapeTheWindowIsGoneBeforeTheMessage) {
    tools::CRI& w = cri();
    w.Show();
    const QString path = LightsFile(dir.filePath("lights.txt"), 20000);
    // 12 ms a step: the window is up while the file's bytes are read.
    clock.perRead = 12;
    QStringList seen;  // the count's kind at every reading with the window up
    QSet<framework::ProgressWindow*> windows;
    bool returnWhileRead = false, returnWhileComputed = false, escaped = false;
    int computedReads = 0;
    clock.onRead = [&] {
        framework::ProgressWindow* p = ShownProgressWindow();
        if (!p)
            return;
        windows.insert(p);
        const QString count = p->ProgressCount().Text();
        const QString kind = count.section(u' ', 0, 0);
        if (seen.isEmpty() || seen.last() != kind)
            seen << kind;
        if (!returnWhileRead && kind != QLatin1String("Spectrum")) {
            returnWhileRead = true;
            tool_test::TypeKey(Qt::Key_Return, QStringLiteral("\r"));
        } else if (kind == QLatin1String("Spectrum") && ++computedReads == 8 && !returnWhileComputed) {
            returnWhileComputed = true;
            tool_test::TypeKey(Qt::Key_Return, QStringLiteral("\r"));
            tool_test::TypeKey(Qt::Key_Space, QStringLiteral(" "));
        } else if (computedReads == 40 && !escaped) {
            escaped = true;
            tool_test::TypeKey(Qt::Key_Escape);
        }
    };
    load(path);
    EXPECT_TRUE(returnWhileRead);
    EXPECT_TRUE(returnWhileComputed);
    ASSERT_TRUE(escaped);
    EXPECT_EQ(windows.size(), 1) << "one window from the reading to the last spectrum";
    ASSERT_GE(seen.size(), 2);
    EXPECT_NE(seen.first(), "Spectrum") << "the window is up while the file is read";
    EXPECT_EQ(seen.last(), "Spectrum");
    // The Escape came at the 40th reading of the spectra: the Returns
    // before it cancelled nothing.
    EXPECT_EQ(texts(), QStringList{"The loading was cancelled; no spectrum was taken."});
    EXPECT_EQ(w.SAMPLES_Number, 0);
    EXPECT_EQ(list().RowCount(), 0);
    EXPECT_EQ(tool_test::OverProgress(prompt), QStringList());
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(CriProgressTest, TheWindowBeingFilledIsDrawnAtABoundedRateNotOncePerRow) {
    tools::CRI& w = cri();
    w.Show();
    QApplication::processEvents();
    PaintCounter light(&w.CRI_Status()), rows(w.MeasList().viewport());
    // 600 spectra at 1 ms each: 0.6 s of work, three hand-overs to the list
    // (the run began a few steps earlier, with the file's reading).
    clock.perRead = 1;
    int listedMidway = -1;
    clock.onRead = [&] {
        if (clock.now == 450)
            listedMidway = list().RowCount();
    };
    load(LightsFile(dir.filePath("lights.txt"), 600));
    QApplication::processEvents();
    EXPECT_EQ(w.SAMPLES_Number, 600);
    EXPECT_EQ(listedMidway, 400) << "the list grows while the load runs";
    EXPECT_LE(light.paints, 20);
    EXPECT_LE(rows.paints, 20);
}

// A load that takes two minutes draws the window once for each hundredth of
// its rows at most, as one of a few seconds does: the draws do not grow with
// the load's length, nor with the time a spectrum takes.
TEST_F(CriProgressTest, ALongLoadDrawsTheWindowABoundedNumberOfTimes) {
    tools::CRI& w = cri();
    w.Show();
    QApplication::processEvents();
    const QString path = LightsFile(dir.filePath("lights.txt"), 1000);
    for (const qint64 perRead : {1, 120}) {
        SCOPED_TRACE(perRead);
        WindowDrawCounter draws(w.Self());
        clock.now = 0;
        clock.perRead = perRead;
        load(path);
        QApplication::processEvents();
        EXPECT_GE(clock.now, perRead * 1000) << "a reading or more a spectrum";
        EXPECT_GE(draws.draws, 2) << "the window is drawn as its list grows";
        EXPECT_LE(draws.draws, test_support::kProgressFillsPerRun + 10);
    }
    EXPECT_EQ(w.SAMPLES_Number, 2000);
}

TEST_F(CriProgressTest, TheRowNumberColumnShowsSixDigitsWhole) {
    framework::ListBox& l = list();
    // The item view's text margins on both sides of the number.
    const int margins = 2 * (l.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &l) + 1);
    const QFontMetrics digits(l.font());
    EXPECT_LE(digits.horizontalAdvance(QStringLiteral("100000")) + margins, l.columnWidth(1));
    EXPECT_LE(digits.horizontalAdvance(QStringLiteral("888888")) + margins, l.columnWidth(1));
}

}  // namespace

}  // namespace cri_test
