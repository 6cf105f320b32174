// Large loads and drops of the colour-rendering window under a scripted
// progress clock: the progress window, Cancel with the rows kept, drops
// refused meanwhile, and the window drawn at a bounded rate.

#include "cri_fixture.h"

#include "framework/file_drop.h"
#include "framework/list_box.h"
#include "tests/support/paint_counter.h"
#include "tests/tools/progress_watch.h"
#include "tests/support/progress_times.h"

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

TEST_F(CriProgressTest, ALongLoadShowsItsProgressAndACancelKeepsTheRowsLoadedSoFar) {
    tools::CRI& w = cri();
    w.Show();
    const QString path = LightsFile(dir.filePath("lights.txt"), 120);
    // 10 ms a step: after the file's reading and parse (one step of the
    // same run) the window comes up at the 15th spectrum; Cancel at the 80th.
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
            p->ProgressCancel().Push();
        }
    };
    load(path);
    EXPECT_EQ(dropBeeps, 1);
    EXPECT_TRUE(inputsRested);
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_EQ(counts.first(), "Spectrum 15 of 120");
    // The spectrum being read when Cancel came is the last one kept.
    EXPECT_EQ(w.SAMPLES_Number, 79);
    EXPECT_EQ(list().RowCount(), 79);
    EXPECT_EQ(list().Cell(78, 2), "L79");
    EXPECT_EQ(checks().right(2), ".x");
    EXPECT_EQ(w.SAMPLES_spectrum5nm.ubound(1), 79) << "one spare store column";
    EXPECT_EQ(texts().last(), "The loading was cancelled: 79 of 120 spectra were loaded.");
    EXPECT_EQ(tool_test::OverProgress(prompt), QStringList());
    EXPECT_EQ(w.CRI_Status().FillColor(), tools::CRI::Green());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(framework::ProgressRun::Running());

    // The next load starts anew and goes to the end.
    clock.onRead = nullptr;
    load(path);
    EXPECT_EQ(w.SAMPLES_Number, 199);
    EXPECT_EQ(list().Cell(198, 1), "199");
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
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_TRUE(texts().last().startsWith("The loading was cancelled: ")) << texts().last().toStdString();
    EXPECT_TRUE(texts().last().endsWith(" of 20,000 spectra were loaded."));
    EXPECT_GT(w.SAMPLES_Number, 30);
    EXPECT_LT(w.SAMPLES_Number, 20000);
    EXPECT_EQ(tool_test::OverProgress(prompt), QStringList());
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(CriProgressTest, ACancelledDropKeepsItsRowsAndReadsNoFurtherFile) {
    tools::CRI& w = cri();
    w.Show();
    const QString a = LightsFile(dir.filePath("a.txt"), 100), b = LightsFile(dir.filePath("b.txt"), 5);
    clock.perRead = 10;
    clock.onRead = [&] {
        if (framework::ProgressWindow* p = ShownProgressWindow(); p && clock.now == 900)
            p->ProgressCancel().Push();
    };
    ASSERT_TRUE(framework::DropFiles(w.MeasList(), {a, b}));
    w.DropTimer().Fire();
    EXPECT_EQ(w.SAMPLES_Number, 89);
    EXPECT_EQ(texts(), QStringList({"The loading was cancelled: 89 of 100 spectra were loaded."}));
    EXPECT_EQ(tool_test::OverProgress(prompt), QStringList());
    EXPECT_EQ(selection(), QString(89, 's'));
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple) << "the drop's end runs";
    EXPECT_FALSE(framework::ProgressRun::Running());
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
