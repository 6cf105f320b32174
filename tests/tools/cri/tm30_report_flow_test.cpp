// The "TM-30-20 reports..." button of the colour-rendering window: an empty
// window, Cancel, the row choice, a report saved from the selector's choices,
// and the key poll held through all of it.

#include "tests/tools/cri/cri_fixture.h"
#include "framework/file_dialogs.h"
#include "framework/save_queue.h"
#include "io/export/export_clock.h"
#include "tools/cri/tm30_report_selector.h"

#include <QApplication>
#include <QFile>
#include <QImage>

#include "tests/colour/rendering_fluorescent.inc"

namespace {

using namespace cri_test;
using tools::CRI_TM3018reports;

// Each test queues what the selector and the file dialog will do, then calls press() and checks
// the messages, the save requests and the key poll's mode. The steps and answers have to be queued
// before press(), because they are used up while it runs. gtest builds a new fixture for each
// test, so pollWhileShown starts empty.
class ReportFlowTest : public CriTest {
protected:
    // Row 10 of the zero-based table is F11. A failed ASSERT here ends only this helper, and the
    // test that called it goes on.
    void addF11() {
        GV::Spectrum5nm f11{};
        for (size_t i = 0; i < f11.size(); ++i)
            f11[i] = kFluorescent[10][i];
        ASSERT_TRUE(append(f11, "F11"));
    }
    void press() { cri().Ctl<framework::PushButton>("ReportsButton").Push(); }
    // A step of the selector, recording the key poll's mode while it is up.
    void onSelector(std::function<void(CRI_TM3018reports&)> f) {
        // The step runs later, inside press(), so f is captured by value; a reference would dangle
        // once onSelector() has returned.
        modal.steps.push_back([this, f](framework::WindowCore& w) {
            pollWhileShown.push_back(poll().RunMode());
            auto* d = dynamic_cast<CRI_TM3018reports*>(&w);
            ASSERT_NE(d, nullptr);
            f(*d);
        });
    }
    framework::ScopedScriptedFileDialogs saves;
    std::vector<Timer::Mode> pollWhileShown;
};

TEST_F(ReportFlowTest, AnEmptyWindowOnlySaysSo) {
    poll().SetRunMode(Timer::Mode::Single);
    press();
    EXPECT_EQ(texts(), QStringList{"There is no measurement data!"});
    // No recorded title means the selector never opened, so the message came instead of it and not
    // after it.
    EXPECT_TRUE(modal.shownTitles.isEmpty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Single);
}

TEST_F(ReportFlowTest, CancelMakesNothingAndTheKeyPollGetsItsModeBack) {
    addF11();
    // Two starting modes show that the earlier mode is restored, not a fixed one: Multiple has to
    // come back although the poll is Off while the selector is up.
    for (Timer::Mode before : {Timer::Mode::Multiple, Timer::Mode::Off}) {
        poll().SetRunMode(before);
        // Set again on each pass, so the 600 checked below must come from this pass's button 3 and
        // not from the pass before.
        GV::PrefCRI_RptResolution = 150;
        onSelector([](CRI_TM3018reports& d) {
            d.ReportDpiButton(3).SetValue(true);
            d.PushButton1().Push();
        });
        press();
        EXPECT_EQ(modal.shownTitles.back(), "TM-30-20 report selector");
        EXPECT_TRUE(cri().CRI_reportCancel);
        EXPECT_TRUE(saves.requests.empty());
        EXPECT_EQ(GV::PrefCRI_RptResolution, 600) << "the choice made before Cancel stays";
        EXPECT_EQ(poll().RunMode(), before);
    }
    EXPECT_EQ(pollWhileShown, (std::vector<Timer::Mode>{Timer::Mode::Off, Timer::Mode::Off}));
}

TEST_F(ReportFlowTest, AnExceptionIsShownAndTheKeyPollStillGetsItsModeBack) {
    addF11();
    poll().SetRunMode(Timer::Mode::Multiple);
    onSelector([](CRI_TM3018reports&) { throw framework::ProgramError("The selector failed.", 7); });
    press();
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts()[0], "(Exception error) An Exception error occured while processing the data.\n"
                          "The selector failed. Error No.: 7\nPlease contact Zelvarin for help.");
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    EXPECT_TRUE(saves.requests.empty());
}

TEST_F(ReportFlowTest, SelectedRowsNeedAChosenRow) {
    addF11();
    GV::PrefCRI_DataSelect = "Selected rows";
    // Both the check mark and the selection are cleared, so row 0 is not chosen in either way.
    list().SetCellCheck(0, 0, false);
    list().SetSelected(0, false);
    poll().SetRunMode(Timer::Mode::Multiple);
    onSelector([](CRI_TM3018reports& d) { d.OKbutton().Push(); });
    press();
    EXPECT_EQ(texts(), QStringList{"Export is to be done only on selected rows but there is no row selected!"});
    EXPECT_EQ(prompt.modes, std::vector<Timer::Mode>{Timer::Mode::Off});
    EXPECT_TRUE(saves.requests.empty());
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
    // A checked row that is not selected counts.
    list().SetCellCheck(0, 0, true);
    onSelector([](CRI_TM3018reports& d) { d.OKbutton().Push(); });
    press();
    // The refused press made no request, so this single one belongs to the second press.
    EXPECT_EQ(saves.requests.size(), 1u);
}

TEST_F(ReportFlowTest, OkSavesTheChosenReportOfTheRowOnDisplay) {
    addF11();
    GV::PrefCRI_DataSelect = "All rows";
    saves.answers.push_back(dir.filePath("full.png"));
    onSelector([](CRI_TM3018reports& d) {
        EXPECT_EQ(d.DataField(0).Text(), "F11") << "Source from the checked row";
        // Canvas 2 picks the full report and DPI button 0 picks 96, as the dialog title and the
        // suggested name below confirm.
        d.ReportCanvas(2).MouseDown(1, 1);
        d.ReportDpiButton(0).SetValue(true);
        d.DataField(2).SetText("CIE");
        d.OKbutton().Push();
    });
    press();
    ASSERT_EQ(saves.requests.size(), 1u);
    EXPECT_EQ(saves.requests[0].title, "Save a TM-30-20 Color Rendition Report - Full report");
    EXPECT_EQ(saves.requests[0].suggestedName,
              "F11_" + QDate::currentDate().toString("yyyy-MM-dd") + "_Full-report_96DPI");
    // The file is written through a queue, so reading it before the queue is finished could find
    // it missing or incomplete.
    framework::SaveQueue::FinishAll();  // the page as the user opens it once written
    EXPECT_TRUE(texts().isEmpty()) << texts().join("|").toStdString();
    const QImage saved(dir.filePath("full.png"));
    // At 96 DPI this is a page of 7 by 9 inches: 672 / 96 = 7 and 864 / 96 = 9.
    EXPECT_EQ(saved.size(), QSize(672, 864));
    // 96 dots per inch / 0.0254 m = 3779.5 dots per metre, rounded to 3780.
    EXPECT_EQ(saved.dotsPerMeterX(), 3780);
    EXPECT_EQ(GV::PrefCRI_RptManufacturer, "CIE");
    // The window's spectrum axis: the larger of the test and CIE 13.3 reference.
    double top = 0;
    for (size_t i = 0; i <= 70; ++i)
        top = std::max({top, cri().TEST_spectrum5nm[i], cri().REF_spectrum5nm[i]});
    // Exact comparison works because the maximum is one of the stored values, with no arithmetic
    // done on it.
    EXPECT_EQ(cri().input_Yrange(), top);
}

TEST_F(ReportFlowTest, AReportBeforeAnyPaintIsTheReportAfterThePaint) {
    // The window's pictures are made as its canvases first paint: a report
    // saved before that, and one saved after it, are the same file.
    addF11();
    GV::PrefCRI_DataSelect = "All rows";
    // The two saves at the same time of day: the report shows it.
    std::function<QDateTime()>& clock = io::ExportClock();
    // Copies the clock when built, so it must come before the fixed time is assigned. The
    // destructor puts the copy back even if an ASSERT leaves the test early.
    struct KeepClock {
        std::function<QDateTime()>& clock;
        std::function<QDateTime()> kept = clock;
        ~KeepClock() { clock = kept; }
    } keep{clock};
    clock = [] { return QDateTime(QDate(2025, 3, 4), QTime(10, 20, 30)); };
    auto save = [this](const QString& name) {
        saves.answers.push_back(dir.filePath(name));
        onSelector([](CRI_TM3018reports& d) {
            d.ReportCanvas(2).MouseDown(1, 1);
            d.OKbutton().Push();
        });
        press();
        framework::SaveQueue::FinishAll();
        QFile f(dir.filePath(name));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // the file's bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    };
    // The first save proves something only if the pictures are still unmade, so this check and
    // that save come before the window is shown.
    ASSERT_TRUE(cri().CRI_PatchPict.Stale()) << "nothing painted yet";
    const QByteArray before = save("before.png");
    cri().ShowFront();
    QApplication::processEvents();
    (void)cri().Self()->grab();
    ASSERT_FALSE(cri().CRI_PatchPict.Stale());
    const QByteArray after = save("after.png");
    // Two unreadable files would both give empty arrays and compare equal, so an empty result is
    // ruled out first.
    EXPECT_FALSE(before.isEmpty());
    EXPECT_TRUE(before == after);
    EXPECT_TRUE(texts().isEmpty()) << texts().join("|").toStdString();
}

}  // namespace
