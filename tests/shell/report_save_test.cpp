// The report-save step: the save dialog's request, the text written whole
// with its line ends, and the outcome and message of each failure.

#include "framework/file_dialogs.h"
#include "framework/picture_io.h"
#include "framework/paths.h"
#include "framework/progress.h"
#include "framework/save_queue.h"
#include "tests/framework/file_size_limit.h"
#include "framework/user_prompt.h"
#include "shell/picture_save.h"
#include "shell/report_save.h"
#include "tests/support/filling_disk.h"
#include "tests/support/released_when_shown.h"
#include "tests/support/simulated_second.h"
#include "tests/support/clicks.h"
#include "tests/support/write_failures.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QFileInfo>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QTemporaryDir>
#include <QWindow>

#include <cerrno>
#include <functional>
#include <mutex>
#include <new>
#include <semaphore>
#include <system_error>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>


using shell::ReportSaved;

namespace {

class ReportSave : public ::testing::Test {
protected:
    void SetUp() override { framework::DialogFolder().clear(); }

    QTemporaryDir dir;
    framework::ScopedPaths paths{dir.path()};
    framework::ScopedScriptedFileDialogs dialogs;
    framework::ScopedScriptedPrompt prompt;

    QString path(const QString& name) const { return dir.filePath(name); }
    static QByteArray read(const QString& p) {
        framework::SaveQueue::FinishAll();
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& p, const QByteArray& bytes) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

}  // namespace

TEST_F(ReportSave, WritesTheWholeTextWithCrLfInUtf8WithoutBom) {
    const QString p = path("report.txt");
    write(p, QByteArray(4000, 'x'));
    dialogs.answers.push_back(p);
    const QString text = QStringLiteral("Density Report\n\nΔE 0.50 — µ\n");
    EXPECT_EQ(shell::SaveReportText(text, {QStringLiteral("Density_Report-M1")}), ReportSaved::Written);
    EXPECT_EQ(read(p), QStringLiteral("Density Report\r\n\r\nΔE 0.50 — µ\r\n").toUtf8());
    EXPECT_TRUE(prompt.texts().isEmpty());
    ASSERT_EQ(dialogs.requests.size(), 1u);
    const framework::FileRequest& r = dialogs.requests[0];
    EXPECT_EQ(r.kind, framework::FileRequest::Save);
    EXPECT_EQ(r.suggestedName, "Density_Report-M1");
    // The run's folder: Documents at first, then that of the chosen file.
    EXPECT_EQ(r.initialFolder, paths.paths().DocumentsFolder());
    EXPECT_EQ(framework::DialogFolder(), QDir::toNativeSeparators(dir.path()));
    ASSERT_EQ(r.types.size(), 1u);
    EXPECT_EQ(r.types[0].name, "text");
    EXPECT_EQ(r.types[0].extensions, QStringList({"txt"}));
    EXPECT_FALSE(r.typeExtensionAlways) << "a name is written as typed";

    // A report always written under ".txt" (the UV filter file) has the
    // dialog add it, so that the replace question is asked of that file.
    shell::ReportFile always(QStringLiteral("Filter"));
    always.extension = QStringLiteral("txt");
    dialogs.answers.push_back(path("Filter.csv.txt"));
    EXPECT_EQ(shell::SaveReportText("f", always), ReportSaved::Written);
    EXPECT_TRUE(dialogs.requests.back().typeExtensionAlways);
    dialogs.requests.clear();

    // Line ends as they are, when the caller keeps them.
    // A folder preference of its own: it starts there and keeps the new one.
    QString folder = paths.paths().DocumentsFolder();
    dialogs.answers.push_back(p);
    EXPECT_EQ(shell::SaveReportText("a\nb", {"Data", &folder, framework::LineEnding::AsIs}), ReportSaved::Written);
    EXPECT_EQ(read(p), "a\nb");
    EXPECT_EQ(dialogs.requests[0].initialFolder, paths.paths().DocumentsFolder());
    EXPECT_EQ(folder, QDir::toNativeSeparators(dir.path()));
}

// A save gives the windows back at once: it returns while its sync is
// held, a key the user typed then is answered, and the file is whole only
// once the sync is let go. The key is posted before the save, as a key typed
// during it waits in the queue; only a posted call lets the sync go, so a
// save that held the user's input until its sync ended would see the key
// unanswered there.
TEST_F(ReportSave, ASaveReturnsAtOnceAndAKeyTypedDuringItsSyncIsAnswered) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const struct {
        const char* name;
        std::function<ReportSaved(const QString&)> save;
    } saves[] = {
        {"report.txt", [](const QString& p) { return shell::SaveFileBytes(p, "the report\r\n", shell::SaveMessage()); }},
        {"graph.png",
         [&picture](const QString& p) {
             return shell::SavePictureFile(picture, p, framework::PictureFormat::PNG, {}, shell::SaveMessage());
         }},
        {"text.txt",
         [this](const QString& p) {
             dialogs.answers.push_back(p);
             return shell::SaveReportText("the text\n", {"Report"});
         }},
    };
    QLineEdit box;
    box.show();
    box.setFocus();
    for (const auto& s : saves) {
        SCOPED_TRACE(s.name);
        box.clear();
        write(path(s.name), "old");
        test_support::HeldSync disk;
        const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
        QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7"));
        QCoreApplication::postEvent(&box, new QKeyEvent(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, "7"));
        bool answeredInTheSync = false;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";
            answeredInTheSync = box.text() == "7";
            disk.Release();
        });
        EXPECT_EQ(s.save(path(s.name)), ReportSaved::Written);
        EXPECT_EQ(framework::SaveQueue::Pending(), 1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(answeredInTheSync) << "the key waited for the sync";
        framework::SaveQueue::FinishAll();
        EXPECT_EQ(framework::SaveQueue::Pending(), 0);
        EXPECT_FALSE(disk.WaitedOut());
        EXPECT_NE(read(path(s.name)), "old");
        EXPECT_FALSE(read(path(s.name)).isEmpty());
    }
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// A held sync whose writer notes the file each sync is for, in the order
// they came.
class NotedSyncs : public test_support::HeldSync {
public:
    int At(framework::SaveStep step, const QString& path) override {
        if (step == framework::SaveStep::Sync) {
            const std::lock_guard<std::mutex> hold(lock_);
            synced_ << QFileInfo(path).fileName();
        }
        return HeldSync::At(step, path);
    }
    QStringList Synced() {
        const std::lock_guard<std::mutex> hold(lock_);
        return synced_;
    }

private:
    std::mutex lock_;
    QStringList synced_;
};

// Saves are written one after another in the order asked, however many wait:
// behind a first save held in its sync, a save of another file and a second
// save of the first file wait together; they are written in the order
// asked, the first file holds the last bytes asked for it, each save's end
// is told in that order, and the queue is empty with the saving window gone.
TEST_F(ReportSave, SavesWaitingBehindAHeldSyncAreWrittenInTheOrderAsked) {
    framework::ScopedProgressClock clock;
    const QString a = path("a.txt"), b = path("b.txt");
    NotedSyncs disk;
    QStringList ends;
    const auto ended = [&ends](const char* what) { return [&ends, what] { ends << what; }; };
    {
        const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
        EXPECT_EQ(shell::SaveFileBytes(a, "first\r\n", shell::SaveMessage(), ended("a first")), ReportSaved::Written);
        EXPECT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";
        EXPECT_EQ(shell::SaveFileBytes(b, "other\r\n", shell::SaveMessage(), ended("b")), ReportSaved::Written);
        EXPECT_EQ(shell::SaveFileBytes(a, "second\r\n", shell::SaveMessage(), ended("a second")), ReportSaved::Written);
        EXPECT_EQ(framework::SaveQueue::Pending(), 3);
        clock.now = framework::ProgressRun::kShowAfter;
        framework::SaveQueue::Tick();
        ASSERT_NE(framework::SaveQueue::SavingWindow(), nullptr);
        disk.Release();
        framework::SaveQueue::FinishAll();
    }
    EXPECT_EQ(disk.Synced().join(' ').toStdString(), "a.txt b.txt a.txt") << "written in the order asked";
    EXPECT_EQ(ends.join(", ").toStdString(), "a first, b, a second");
    EXPECT_EQ(read(a), "second\r\n");
    EXPECT_EQ(read(b), "other\r\n");
    EXPECT_EQ(framework::SaveQueue::Pending(), 0);
    EXPECT_EQ(framework::SaveQueue::HeldBytes(), 0);
    EXPECT_EQ(framework::SaveQueue::SavingWindow(), nullptr);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.txt", "b.txt"}));
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// A save whose bytes cannot be made is told as failed: the road's message
// with the reason, no file (an old one stays as it was), nothing left in the
// folder, and no "written" end (a label that would name the file).
TEST_F(ReportSave, ASaveWhoseBytesCannotBeMadeIsToldAsFailedAndWritesNothing) {
    // Wider than any JPEG may be.
    const QImage tooWide(70000, 1, QImage::Format_RGB32);
    const struct {
        const char* name;
        std::function<QByteArray(framework::WriteFailure*)> bytes;
        const char* told;
    } cases[] = {
        {"a picture the encoder cannot make",
         [&tooWide](framework::WriteFailure* f) {
             return framework::EncodePicture(tooWide, framework::PictureFormat::JPEG, {}, f);
         },
         nullptr},
        {"a maker that names its failure",
         [](framework::WriteFailure* f) {
             *f = {QStringLiteral("The text cannot be encoded."), QFileDevice::WriteError, 0, framework::SaveStep::Write};
             return QByteArray();
         },
         "The text cannot be encoded.\n(EM-35) The < made.txt > file was not written: its data could not be "
         "made.\nThe data was NOT saved!"},
        {"a maker that throws",
         [](framework::WriteFailure*) -> QByteArray { throw std::runtime_error("out of memory"); },
         "out of memory\n(EM-35) The < made.txt > file was not written: its data could not be made.\nThe data "
         "was NOT saved!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        prompt.shown.clear();
        const QString p = path(c.told ? "made.txt" : "made.jpg");
        if (c.told)
            write(p, "old");
        bool written = false;
        shell::SaveBehind(p, c.bytes, shell::SaveMessage(), [&written] { written = true; });
        framework::SaveQueue::FinishAll();
        ASSERT_EQ(prompt.texts().size(), 1);
        if (c.told) {
            EXPECT_EQ(prompt.texts()[0], QString::fromUtf8(c.told));
        } else {
            EXPECT_TRUE(prompt.texts()[0].contains("< made.jpg > file was not written: its data could not be made."))
                << prompt.texts()[0].toStdString();
        }
        EXPECT_FALSE(written) << "no written end";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  c.told ? QStringList({"made.txt"}) : QStringList());
        if (c.told) {
            EXPECT_EQ(read(p), "old");
        }
        EXPECT_EQ(framework::SaveQueue::Pending(), 0);
    }
}

// A hand-over that throws, as where no thread can be made or no memory is
// left: at `step`, for the file named `name`.
class ThrowingHandOver : public framework::HandOverSeam {
public:
    void Before(Step at, const QString& path) override {
        if (at != step || QFileInfo(path).fileName() != name)
            return;
        if (memory)
            throw std::bad_alloc();
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    Step step = ToMaker;
    QString name;
    bool memory = false;
};

// A save that cannot be handed over (to the maker from the GUI thread, or
// its bytes on to the writer from the maker's) fails alone. Behind a first
// save held in its sync it is told as failed in its turn, after the first
// and before the next, with the reason; the saves around it are written,
// and nothing stays pending that a close or the Exit would wait for. Alone
// in the queue, it is told from the event loop without any wait.
TEST_F(ReportSave, ASaveThatCannotBeHandedOverFailsAloneInItsTurn) {
    const struct {
        const char* name;
        framework::HandOverSeam::Step step;
        bool memory;
        const char* reason;
    } cases[] = {
        {"no thread for the maker", framework::HandOverSeam::ToMaker, false, "Resource temporarily unavailable"},
        {"no memory to hand the bytes to the writer", framework::HandOverSeam::ToWriter, true, "Out of memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList ends;
        const auto post = [&](const char* name, const QByteArray& bytes) {
            framework::QueuedSave save;
            save.path = path(name);
            save.bytes = [bytes](framework::WriteFailure*) { return bytes; };
            save.holds = bytes.size();
            save.written = [&ends, name] { ends << name; };
            save.failed = [&ends, name](const framework::WriteFailure& f) {
                ends << QString("%1 failed: %2").arg(name, f.reason);
            };
            framework::SaveQueue::Post(std::move(save));
        };
        ThrowingHandOver handOver;
        handOver.step = c.step;
        handOver.memory = c.memory;
        const platform::ScopedSeam<framework::HandOverSeam> throwing(handOver);
        {
            test_support::HeldSync disk;
            const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
            post("a.txt", "first");
            ASSERT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";
            handOver.name = "b.txt";
            post("b.txt", "second");
            post("c.txt", "third");
            framework::SaveQueue::WaitForBytes();
            QCoreApplication::processEvents();
            EXPECT_TRUE(ends.isEmpty()) << "b is told in its turn, after a: " << ends.join(", ").toStdString();
            EXPECT_EQ(framework::SaveQueue::Pending(), 3);
            disk.Release();
            framework::SaveQueue::FinishAll();
        }
        EXPECT_EQ(ends.join(", "), QString("a.txt, b.txt failed: %1, c.txt").arg(c.reason));
        EXPECT_EQ(framework::SaveQueue::Pending(), 0) << "nothing left for a close to wait for";
        EXPECT_EQ(framework::SaveQueue::HeldBytes(), 0);
        EXPECT_EQ(read(path("a.txt")), "first");
        EXPECT_EQ(read(path("c.txt")), "third");
        EXPECT_FALSE(QFileInfo::exists(path("b.txt")));

        ends.clear();
        handOver.name = "lone.txt";
        post("lone.txt", "alone");
        framework::SaveQueue::WaitForBytes();
        QCoreApplication::processEvents();
        EXPECT_EQ(ends.join(", "), QString("lone.txt failed: %1").arg(c.reason)) << "told without another save";
        EXPECT_EQ(framework::SaveQueue::Pending(), 0);
    }
}

// A picture beyond the room that pictures not yet compressed may hold
// waits before it is handed over, on the screen: "Please wait..." names it
// while the picture before it is compressed, and it is handed over once
// that one is made. Escape in that wait gives it up (nothing of it is
// written or told); the picture before it is written all the same.
TEST_F(ReportSave, APictureBeyondTheRoomWaitsOnTheScreenAndEscapeGivesItUp) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape in the wait" : "waited out");
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        framework::ScopedProgressClock clock;
        std::counting_semaphore<2> letGo{0};
        bool released = false;
        const auto release = [&] {
            if (!std::exchange(released, true))
                letGo.release();
        };
        QStringList ends;
        framework::QueuedSave first;
        first.path = path("page1.png");
        first.holds = framework::SaveQueue::kMostUnmadeBytes - (qint64(1) << 20);
        first.bytes = [&letGo](framework::WriteFailure*) {
            letGo.acquire();
            return QByteArray("one");
        };
        first.written = [&ends] { ends << "page1.png"; };
        framework::SaveQueue::Post(std::move(first));

        QString shownWhile;
        clock.perRead = 20;
        clock.onRead = [&] {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* wait = dynamic_cast<framework::ProgressWindow*>(t); wait && wait->isVisible()) {
                    if (shownWhile.isEmpty())
                        shownWhile = wait->ProgressWhat().Text();
                    if (escape)
                        test_support::KeyToFocus(*wait, Qt::Key_Escape);
                    else
                        release();
                }
            if (clock.now > 5000)
                release();  // a wait that never showed fails instead of hanging
        };
        framework::QueuedSave second;
        second.path = path("page2.png");
        second.holds = qint64(2) << 20;
        second.bytes = [](framework::WriteFailure*) { return QByteArray("two"); };
        second.written = [&ends] { ends << "page2.png"; };
        second.failed = [&ends](const framework::WriteFailure&) { ends << "page2.png failed"; };
        framework::SaveQueue::Post(std::move(second));
        clock.onRead = nullptr;
        EXPECT_EQ(shownWhile, "Saving < page2.png >");
        EXPECT_EQ(framework::SaveQueue::Pending(), escape ? 1 : 2);
        release();
        framework::SaveQueue::FinishAll();
        EXPECT_EQ(ends, escape ? QStringList{"page1.png"} : QStringList({"page1.png", "page2.png"}));
        EXPECT_EQ(QFileInfo::exists(path("page2.png")), !escape);
        EXPECT_EQ(read(path("page1.png")), "one");
        EXPECT_EQ(framework::SaveQueue::HeldBytes(), 0);
    }
}

// Big pictures saved one after another behind a held sync: each picture is
// compressed as soon as it is handed over and then let go, so the queue
// holds no more than its files' bytes (not the pictures' megabytes), and
// the files come whole once the sync goes on.
TEST_F(ReportSave, PicturesWaitingBehindAHeldSyncHoldOnlyTheirFilesBytes) {
    constexpr int kSaves = 10;
    test_support::HeldSync disk;
    std::vector<QImage> pictures;
    {
        const platform::ScopedSeam<framework::FileWriteSeam> holding(disk);
        for (int i = 0; i < kSaves; ++i) {
            QImage picture(1200, 900, QImage::Format_RGB32);
            picture.fill(QColor(20 * i, 100, 200));
            pictures.push_back(picture);
            EXPECT_EQ(shell::SavePictureFile(picture, path(QString("page%1.png").arg(i)), framework::PictureFormat::PNG,
                                             {}, shell::SaveMessage()),
                      ReportSaved::Written);
            if (i == 0) {
                EXPECT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";
            }
        }
        framework::SaveQueue::WaitForBytes();
        EXPECT_EQ(disk.Reached(), 1) << "the first save is still in its sync";
        EXPECT_EQ(framework::SaveQueue::Pending(), kSaves);
        const qint64 held = framework::SaveQueue::HeldBytes();
        for (const QImage& picture : pictures)
            EXPECT_TRUE(picture.isDetached()) << "the queue let the picture go";
        disk.Release();
        framework::SaveQueue::FinishAll();
        EXPECT_FALSE(disk.WaitedOut());
        qint64 files = 0;
        for (int i = 0; i < kSaves; ++i) {
            const QString p = path(QString("page%1.png").arg(i));
            files += QFileInfo(p).size();
            EXPECT_EQ(QImage(p).pixelColor(5, 5), pictures[size_t(i)].pixelColor(5, 5)) << p.toStdString();
        }
        EXPECT_GT(held, 0);
        EXPECT_LE(held, files) << "the queue held more than its files";
        EXPECT_LT(held, pictures[0].sizeInBytes()) << "less than one picture";
    }
    EXPECT_EQ(framework::SaveQueue::HeldBytes(), 0);
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// A save that lasts longer than the progress window's delay is seen: a small
// window names the file with a busy bar, takes neither the focus nor the
// front, and goes once the file is whole.
TEST_F(ReportSave, ALongSaveIsSeenUntilItsFileIsWhole) {
    framework::ScopedProgressClock clock;
    QLineEdit box;
    box.show();
    QApplication::setActiveWindow(&box);
    box.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &box);
    const QString p = path("slow.txt");
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    ASSERT_EQ(shell::SaveFileBytes(p, "slow\r\n", shell::SaveMessage()), ReportSaved::Written);
    EXPECT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";
    // The user's times, as they see them: nothing at 149 ms, the window at 150 ms.
    clock.now = 149;
    framework::SaveQueue::Tick();
    EXPECT_EQ(framework::SaveQueue::SavingWindow(), nullptr);
    clock.now = 150;
    framework::SaveQueue::Tick();
    QWidget* saving = framework::SaveQueue::SavingWindow();
    ASSERT_NE(saving, nullptr);
    EXPECT_TRUE(saving->isVisible());
    const auto* what = saving->findChild<QLabel*>("SavingWhat");
    ASSERT_NE(what, nullptr);
    EXPECT_EQ(what->text(), "Saving < slow.txt >");
    const auto* bar = saving->findChild<QProgressBar*>("SavingBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 0) << "a busy bar";
    EXPECT_TRUE(saving->testAttribute(Qt::WA_ShowWithoutActivating));
    // While it shows it costs a few frames a second: a second of a sync
    // draws the moving bar at most 20 times, from timers of its own that
    // wake the program no more often, and the bar moves.
    const test_support::SecondCost second = test_support::SimulateASecond(*saving);
    EXPECT_LE(second.paints, 20);
    EXPECT_LE(second.timerWakeups, 20);
    EXPECT_GE(second.barFrames, 10);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &box) << "the user types on where they were";
    EXPECT_EQ(QApplication::activeWindow(), &box);
    disk.Release();
    framework::SaveQueue::FinishAll();
    EXPECT_EQ(framework::SaveQueue::SavingWindow(), nullptr);
    EXPECT_EQ(read(p), "slow\r\n");
}

// The saving window is its save's status: no frame of the window
// manager's, so no button to close, minimise or maximise it (openbox draws
// close and minimise on any framed window), a border of its own and a size
// the window manager offers no resize of. A click on it, and a close the
// window manager asks for all the same, leave it on the screen and the save
// going on; it goes once the file is whole.
TEST_F(ReportSave, TheSavingWindowHasNoButtonAndNothingDoneToItEndsTheSave) {
    framework::ScopedProgressClock clock;
    const QString p = path("slow.txt");
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    ASSERT_EQ(shell::SaveFileBytes(p, "slow\r\n", shell::SaveMessage()), ReportSaved::Written);
    EXPECT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";
    clock.now = framework::ProgressRun::kShowAfter;
    framework::SaveQueue::Tick();
    const QPointer<QWidget> saving = framework::SaveQueue::SavingWindow();
    ASSERT_NE(saving, nullptr);
    const Qt::WindowFlags flags = saving->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool) << "stacked with the window it stands over";
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint)) << "a frame of the window manager's has its buttons";
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    for (const Qt::WindowType button : {Qt::WindowTitleHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                        Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        EXPECT_FALSE(flags.testFlag(button)) << std::hex << button;
    const auto* border = qobject_cast<const QFrame*>(saving.data());
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->frameShape(), QFrame::Box) << "its own border";
    EXPECT_GT(border->lineWidth(), 0);
    EXPECT_EQ(saving->minimumSize(), saving->maximumSize()) << "a resize or maximise is offered";
    EXPECT_EQ(saving->size(), saving->minimumSize());

    test_support::Click(*saving);
    ASSERT_NE(saving->windowHandle(), nullptr);
    // The window manager's close (WM_DELETE_WINDOW): a close event to the
    // native window, as the platform delivers it.
    QCloseEvent asked;
    QApplication::sendEvent(saving->windowHandle(), &asked);
    EXPECT_FALSE(asked.isAccepted()) << "a close from the window manager is refused";
    QCoreApplication::processEvents();
    ASSERT_FALSE(saving.isNull());
    EXPECT_TRUE(saving->isVisible());
    EXPECT_EQ(framework::SaveQueue::SavingWindow(), saving.data());
    EXPECT_EQ(framework::SaveQueue::Pending(), 1) << "the save goes on";
    disk.Release();
    framework::SaveQueue::FinishAll();
    EXPECT_TRUE(saving.isNull()) << "the saving window goes with its save";
    EXPECT_EQ(read(p), "slow\r\n");
}

// A file opened while its save is still behind the windows is read as the
// save leaves it: the open waits on the screen (the progress window names
// the file) and returns once the file is whole. The test's clock lets the
// sync go once that window shows.
TEST_F(ReportSave, AFileOpenedWhileItsSaveSyncsIsReadWhole) {
    const QString p = path("filter.txt");
    write(p, "old");
    test_support::HeldSync disk;
    const platform::ScopedSeam<framework::FileWriteSeam> held(disk);
    ASSERT_EQ(shell::SaveFileBytes(p, "new filter\r\n", shell::SaveMessage()), ReportSaved::Written);
    EXPECT_TRUE(disk.WaitUntilReached()) << "no save reached its sync";
    test_support::ReleasedWhenShown shown(disk);
    framework::FileRequest open;
    open.kind = framework::FileRequest::Open;
    dialogs.answers.push_back(p);
    EXPECT_EQ(framework::ChooseFile(open), p);
    EXPECT_EQ(shown.shownWhile, "Saving < filter.txt >");
    QFile f(p);  // as it is now, without waiting for the saves
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "new filter\r\n");
    // A file no save writes opens at once.
    dialogs.answers.push_back(path("other.txt"));
    shown.shownWhile.clear();
    EXPECT_EQ(framework::ChooseFile(open), path("other.txt"));
    EXPECT_TRUE(shown.shownWhile.isEmpty());
}

// A failure is told when it fails, with the file and the step; the save
// itself had returned at once.
TEST_F(ReportSave, AFailureIsToldWhenTheWriteFails) {
    const QString p = path("full.txt");
    write(p, "old");
    test_support::ScopedWriteFailures failures;
    failures.Fail(framework::SaveStep::Sync, ENOSPC);
    EXPECT_EQ(shell::SaveFileBytes(p, "new", shell::SaveMessage()), ReportSaved::Written);
    framework::SaveQueue::FinishAll();
    EXPECT_EQ(prompt.texts(), QStringList({"No space left on device\n(EM-35) The < full.txt > file could not be written "
                                           "to the disk.\nThe data was NOT saved!"}));
    EXPECT_EQ(read(p), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"full.txt"}));
}

// The disk fails, or is full, at the sync of the folder after the rename:
// the report is in place, whole, and what a written save does has run, but
// the user is warned, with the system's reason and the file's name, that
// the disk may not keep it. Also on a road that hands its bytes to the queue
// itself (a printed PDF's).
TEST_F(ReportSave, AFolderSyncThatFailsIsToldAsAWarningThatNamesTheFile) {
    const QString p = path("r.txt");
    write(p, "old");
    const struct {
        int error;
        const char* reason;
    } cases[] = {{EIO, "Input/output error"}, {ENOSPC, "No space left on device"}};
    const QString warning = " > file was saved, but its disk could not confirm it: the file may be lost if the "
                            "computer stops now. Check the disk, or save it again to another one.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        prompt.shown.clear();
        test_support::ScopedWriteFailures failures;
        failures.Fail(framework::SaveStep::FolderSync, c.error);
        QStringList ends;
        shell::ReportFile file("Report");
        file.written = [&] { ends << "written " + prompt.texts().join("|"); };
        dialogs.answers.push_back(p);
        EXPECT_EQ(shell::SaveReportText("new " + QString::number(c.error), file), ReportSaved::Written);
        framework::SaveQueue::FinishAll();
        EXPECT_EQ(read(p), "new " + QByteArray::number(c.error));
        EXPECT_EQ(ends, QStringList{"written "}) << "the save is done before the warning";
        EXPECT_EQ(prompt.texts(), QStringList{QString::fromUtf8(c.reason) + "\nWARNING: The < r.txt" + warning});

        prompt.shown.clear();
        framework::SaveQueue::PostBytes(path("page.pdf"), "%PDF", [&](const framework::WriteFailure&) { ends << "failed"; });
        framework::SaveQueue::FinishAll();
        EXPECT_EQ(read(path("page.pdf")), "%PDF");
        EXPECT_EQ(prompt.texts(), QStringList{QString::fromUtf8(c.reason) + "\nWARNING: The < page.pdf" + warning});
        EXPECT_EQ(ends, QStringList{"written "});
    }
    // A folder the file system does not sync tells nothing.
    prompt.shown.clear();
    test_support::ScopedWriteFailures failures;
    failures.Fail(framework::SaveStep::FolderSync, EINVAL);
    EXPECT_EQ(shell::SaveFileBytes(p, "newer", shell::SaveMessage()), ReportSaved::Written);
    EXPECT_EQ(read(p), "newer");
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join("|").toStdString();
}

TEST_F(ReportSave, CancelAndFailuresTellTheirOutcome) {
    // Cancelled: nothing shown, nothing written.
    EXPECT_EQ(shell::SaveReportText("text", {"Report"}), ReportSaved::Cancelled);
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A folder standing where the file should be: EM-34, and the system's
    // reason on a line of its own (the test's other cases below).
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
    dialogs.answers.push_back(path("folder.txt"));
    EXPECT_EQ(shell::SaveReportText("text", {"Report"}), ReportSaved::NotWritable);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0],
              "Is a directory\n(EM-34) The < folder.txt > file cannot be written: it is a folder.\nThe data was NOT saved!");
    ASSERT_TRUE(QDir(dir.path()).rmdir("folder.txt"));
    prompt.shown.clear();

    // A name of blanks names no file: EM-34 too, nothing written, no system
    // reason for the program's own refusal.
    dialogs.answers.push_back(path("   .txt"));
    EXPECT_EQ(shell::SaveReportText("text", {"Report"}), ReportSaved::NotWritable);
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_EQ(prompt.texts()[0],
              "(EM-34) The <    .txt > file cannot be made: its name has no letter or digit.\nThe data was NOT saved!");
    EXPECT_FALSE(QFileInfo::exists(path("   .txt")));
    prompt.shown.clear();

    // A write that fails half-way: EM-35 with the system's reason (here the
    // size limit of the process; a full disk says "No space left on
    // device"), the old file as it was.
    const QString p = path("big.txt");
    write(p, "old");
    dialogs.answers.push_back(p);
    {
        const FileSizeLimit limit(1024);
        EXPECT_EQ(shell::SaveReportText(QString(8 * 1024, 'x'), {"Report"}), ReportSaved::Written);
        framework::SaveQueue::FinishAll();
    }
    ASSERT_EQ(prompt.texts().size(), 1);
    // The file was open when the disk refused its bytes: no guess at another
    // program, the code and the name kept.
    EXPECT_EQ(prompt.texts()[0], "File too large\n(EM-35) The < big.txt > file could not be written.\nThe data was NOT saved!");
    EXPECT_EQ(read(p), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"big.txt"}));

    EXPECT_EQ(shell::UnknownSaveErrorMessage(),
              "(EM-39) An unknown Exception error occured when saving the file.\nPlease contact Zelvarin for help.");
}

// The writability test before a write says what it found, never a guess at
// another program: a folder that is not there, a read-only disk, a folder
// that takes no new files (immutable), no permission to add a file or to
// change the one there, a name of blanks and dots. Only a file that another
// program holds (a program running from it, a file busy in another's hands)
// keeps the road's own words, which fit it. Tests run as root, without read-only mounts or immutable
// folders: the test's seam gives the system's error for them.
TEST_F(ReportSave, TheWritabilityTestNamesWhatItFound) {
    write(path("old.txt"), "old");
    const struct {
        const char* name;
        QString file;
        int error;  // given by the seam; 0: the file system's own
        const char* text;
    } cases[] = {
        {"blanks and dots", " . ..txt", 0, "(EM-34) The <  . ..txt > file cannot be made: its name has no letter or digit."},
        {"blanks", "   ", 0, "(EM-34) The <     > file cannot be made: its name has no letter or digit."},
        {"a program runs from it", "old.txt", ETXTBSY,
         "Text file busy\n(EM-34) The < old.txt > file may be opened in another program, or set as read-only, or "
         "hidden."},
        {"another program holds it", "old.txt", EBUSY,
         "Device or resource busy\n(EM-34) The < old.txt > file may be opened in another program, or set as "
         "read-only, or hidden."},
        {"missing folder", "gone/report.txt", 0,
         "No such file or directory\n(EM-34) The < report.txt > file cannot be made: its folder does not exist."},
        {"read-only mount", "report.txt", EROFS,
         "Read-only file system\n(EM-34) The < report.txt > file cannot be made: its disk takes no new files."},
        {"read-only mount, existing file", "old.txt", EROFS,
         "Read-only file system\n(EM-34) The < old.txt > file cannot be replaced: its disk takes no changes."},
        {"immutable folder", "report.txt", EPERM,
         "Operation not permitted\n(EM-34) The < report.txt > file cannot be made: its folder takes no new files."},
        {"immutable file", "old.txt", EPERM,
         "Operation not permitted\n(EM-34) The < old.txt > file cannot be replaced: it is locked against changes."},
        {"no permission", "report.txt", EACCES,
         "Permission denied\n(EM-34) The < report.txt > file cannot be made: there is no permission to add files to "
         "its folder."},
        {"read-only file", "old.txt", EACCES,
         "Permission denied\n(EM-34) The < old.txt > file cannot be replaced: there is no permission to change it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        test_support::ScopedWriteFailures failures;
        if (c.error)
            failures.Fail(framework::SaveStep::Check, c.error);
        dialogs.answers.push_back(path(c.file));
        EXPECT_EQ(shell::SaveReportText("new", {"Report"}), ReportSaved::NotWritable);
        EXPECT_EQ(prompt.texts(), QStringList({QString::fromUtf8(c.text) + "\nThe data was NOT saved!"}));
        EXPECT_EQ(failures.Reached(framework::SaveStep::Open), 0) << "nothing is written";
    }
    EXPECT_EQ(read(path("old.txt")), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.txt"}));
}

// Another user's file in the user's own folder (root's 644 file): the
// folder takes new files, the file may not be changed. The permission binds
// root through the seam, as it binds everyone else. A picture road tells it
// under its own heading and closing line.
TEST_F(ReportSave, AFileThatMayNotBeChangedIsNamedSoOnEveryRoad) {
    const QString p = path("r.png");
    write(p, "root's picture");
    ASSERT_TRUE(QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    test_support::ScopedWriteFailures failures;
    test_support::PermissionBindsRoot(failures, framework::SaveStep::Check, p, p);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const shell::SaveMessage report([](int, const QString& name) { return "(IO error) The < " + name + " > own words."; },
                                    [](int, const QString&) { return QStringLiteral("(IO error) "); }, "file",
                                    "\nThe report image was NOT saved!");
    EXPECT_EQ(shell::SavePictureFile(picture, p, framework::PictureFormat::PNG, {}, report), ReportSaved::NotWritable);
    EXPECT_EQ(prompt.texts(), QStringList({"Permission denied\n(IO error) The < r.png > file cannot be replaced: there "
                                           "is no permission to change it.\nThe report image was NOT saved!"}));
    // Should the permission go between the road's test and the write, the
    // writer's own check refuses the file and says the same.
    prompt.shown.clear();
    shell::SaveBehind(p, [](framework::WriteFailure*) { return QByteArray("new"); }, shell::SaveMessage());
    framework::SaveQueue::FinishAll();
    EXPECT_EQ(prompt.texts(), QStringList({"Permission denied\n(EM-34) The < r.png > file cannot be replaced: there is "
                                           "no permission to change it.\nThe data was NOT saved!"}));
    EXPECT_EQ(read(p), "root's picture");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"r.png"}));
}

// A save that fails with no system error names what could not be made: a
// picture the encoder refused, the contents a road's maker threw on the
// writer's thread; the reason first where one is known, the road's own
// words where it has them for such a failure.
TEST_F(ReportSave, AFailureWithoutASystemErrorNamesWhatCouldNotBeMade) {
    const shell::SaveMessage tiffWords = [] {
        shell::SaveMessage m;
        m.unmade = [](int, const QString& name) { return "The < " + name + " > file cannot be written in TIFF format."; };
        return m;
    }();
    const struct {
        const char* name;
        std::function<ReportSaved(const QString&)> save;
        const char* text;
    } cases[] = {
        {"g.png",
         [](const QString& p) {
             return shell::SavePictureFile(QImage(), p, framework::PictureFormat::PNG, {}, shell::SaveMessage());
         },
         "The picture is empty.\n(EM-35) The < g.png > file was not written: its picture could not be made."},
        {"r.txt",
         [](const QString& p) {
             shell::SaveBehind(p, [](framework::WriteFailure*) -> QByteArray { throw std::runtime_error("out of room"); },
                               shell::SaveMessage());
             return ReportSaved::Written;
         },
         "out of room\n(EM-35) The < r.txt > file was not written: its data could not be made."},
        {"s.txt",
         [](const QString& p) {
             shell::SaveBehind(p, [](framework::WriteFailure*) -> QByteArray { throw 7; }, shell::SaveMessage());
             return ReportSaved::Written;
         },
         "(EM-35) The < s.txt > file was not written: its data could not be made."},
        {"t.tif",
         [&tiffWords](const QString& p) {
             return shell::SavePictureFile(QImage(), p, framework::PictureFormat::TIFF, {}, tiffWords);
         },
         "The picture is empty.\nThe < t.tif > file cannot be written in TIFF format."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.shown.clear();
        write(path(c.name), "old");
        EXPECT_EQ(c.save(path(c.name)), ReportSaved::Written);
        framework::SaveQueue::FinishAll();
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(prompt.texts(), QStringList({text.contains("TIFF") ? text : text + "\nThe data was NOT saved!"}));
        EXPECT_EQ(read(path(c.name)), "old");
    }
}

// Every failed step of the whole-file write is told from its kind: the
// system's reason, then the code of the step's message, the file and what
// failed; no road's guess at another program is shown for a step that failed.
TEST_F(ReportSave, EachFailedStepSaysWhatFailedAndWhy) {
    using framework::SaveStep;
    struct Case {
        SaveStep step;
        int error;
        const char* text;
    };
    const Case cases[] = {
        {SaveStep::Open, ENOSPC, "No space left on device\n(EM-36) The < r.txt > file could not be made in its folder."},
        {SaveStep::Open, EDQUOT, "Disk quota exceeded\n(EM-36) The < r.txt > file could not be made in its folder."},
        {SaveStep::Write, ENOSPC, "No space left on device\n(EM-35) The < r.txt > file could not be written."},
        {SaveStep::Write, EIO, "Input/output error\n(EM-35) The < r.txt > file could not be written."},
        {SaveStep::Sync, EIO, "Input/output error\n(EM-35) The < r.txt > file could not be written to the disk."},
        {SaveStep::Sync, EDQUOT, "Disk quota exceeded\n(EM-35) The < r.txt > file could not be written to the disk."},
        {SaveStep::Rename, EIO, "Input/output error\n(EM-35) The < r.txt > file could not be put in place under its name."},
        {SaveStep::Rename, ENOSPC,
         "No space left on device\n(EM-35) The < r.txt > file could not be put in place under its name."},
    };
    const QString p = path("r.txt");
    write(p, "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        prompt.shown.clear();
        test_support::ScopedWriteFailures failures;
        failures.Fail(c.step, c.error);
        dialogs.answers.push_back(p);
        EXPECT_EQ(shell::SaveReportText("new", {"Report"}), ReportSaved::Written);
        framework::SaveQueue::FinishAll();
        EXPECT_EQ(prompt.texts(), QStringList({QString::fromUtf8(c.text) + "\nThe data was NOT saved!"}));
        EXPECT_EQ(read(p), "old");
    }
    // A road's own words: its noun and closing line, also where no error
    // number tells what failed; its own text, a guess, is not shown.
    const shell::SaveMessage profile([](int, const QString& name) { return "The < " + name + " > own text."; }, {},
                                     "profile", "\r\nThe profile was NOT saved!");
    EXPECT_EQ(shell::SaveFailureText(p, {"No space left on device", QFileDevice::OpenError, ENOSPC, SaveStep::Open}, profile),
              "No space left on device\nThe < r.txt > profile could not be made in its folder.\r\nThe profile was NOT saved!");
    EXPECT_EQ(shell::SaveFailureText(p, {"The picture is empty.", QFileDevice::WriteError, 0, SaveStep::Write}, profile),
              "The picture is empty.\nThe < r.txt > profile was not written: its data could not be made.\r\nThe profile "
              "was NOT saved!");
}
