// The drop queue every drop road of the tool windows shares: a drop is taken
// and read later, one file after another, a pending drop is rewritten by a
// newer one, and failures show the program's messages.

#include "framework/drop_queue.h"
#include "framework/exception_guard.h"
#include "framework/user_prompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ios>

using namespace framework;

namespace {

// Gives each test a queue wired to a timer whose Action calls Process. Begin, ReadFile and End
// write into the one events list, so a single comparison checks which callbacks ran and in what
// order. Tests call timer.Fire() themselves instead of waiting out the interval, and so decide
// what happens before and after a tick.
struct DropQueueTest : ::testing::Test {
    DropQueueTest() {
        queue.Attach(timer);
        timer.Action = [this] { queue.Process(); };
        queue.Begin = [this] { events << "begin"; };
        // The name is recorded before the failure is raised, so a file that fails still shows in
        // events as tried.
        queue.ReadFile = [this](const QString& p) {
            events << QFileInfo(p).fileName();
            if (failAt == QFileInfo(p).fileName())
                fail();
        };
        queue.End = [this](bool completed) { events << (completed ? "end" : "end failed"); };
    }
    // Makes a one-byte file in the test's folder and returns its full path. The local QFile closes
    // on return, so the byte is written out before a test drops the path.
    QString file(const QString& name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return f.fileName();
    }

    QTemporaryDir dir;
    // Stands before the timer because the timer is constructed with its address; members are built
    // in declaration order and destroyed in reverse.
    QObject owner;
    Timer timer{&owner, 100};
    DropQueue queue;
    QStringList events;
    QString failAt;
    std::function<void()> fail;
    ScopedScriptedPrompt prompt;
};

TEST_F(DropQueueTest, ADropIsReadAtTheTickInDragOrderAndAPendingOneIsRewritten) {
    EXPECT_EQ(queue.Items, QStringList({QString()})) << "a new queue holds one empty entry";
    const QString a = file("a.txt"), b = file("b.txt"), c = file("c.txt");
    QList<bool> pending;
    // The flag tells whether a drop was already waiting: false for the first Accept, true for the
    // second, which comes before any tick.
    const auto prepare = [&](bool p) { pending << p; };
    queue.Accept({a, b, c}, prepare);
    EXPECT_EQ(queue.Items, QStringList({a, b, c, QString()}));
    EXPECT_TRUE(queue.Pending());
    EXPECT_EQ(timer.RunMode(), Timer::Mode::Single);
    EXPECT_TRUE(events.isEmpty()) << "nothing is read during the drop";

    // A shorter drop before the tick leaves nothing of the first one.
    queue.Accept({c, a}, prepare);
    // Four entries shrink to three: b.txt and the old third place are gone, and the empty entry
    // again closes the list.
    EXPECT_EQ(queue.Items, QStringList({c, a, QString()}));
    EXPECT_EQ(pending, QList<bool>({false, true}));
    timer.Fire();
    EXPECT_EQ(events, QStringList({"begin", "c.txt", "a.txt", "end"}));
    EXPECT_FALSE(queue.Pending());

    // The list stays after the reading; the next drop writes over it.
    EXPECT_EQ(queue.Items, QStringList({c, a, QString()}));
    queue.Accept({b});
    EXPECT_EQ(queue.Items, QStringList({b, QString()}));
}

TEST_F(DropQueueTest, ADropDuringTheReadingWaitsForTheNextTick) {
    const QString a = file("a.txt"), b = file("b.txt"), c = file("c.txt");
    // Replaces the fixture's reader, so failAt plays no part here. The new drop arrives from
    // inside Process, while b.txt is still to be read.
    queue.ReadFile = [&](const QString& p) {
        events << QFileInfo(p).fileName();
        if (p == a)
            queue.Accept({c});
    };
    queue.Accept({a, b});
    timer.Fire();
    EXPECT_EQ(events, QStringList({"begin", "a.txt", "b.txt", "end"})) << "the tick reads the drop it started with";
    EXPECT_TRUE(queue.Pending());
    events.clear();
    timer.Fire();
    EXPECT_EQ(events, QStringList({"begin", "c.txt", "end"}));
}

TEST_F(DropQueueTest, AFailureNamesTheFileEndsTheDropAndStillRunsTheEnd) {
    const QString a = file("a.txt"), b = file("b.txt"), c = file("c.txt");
    struct Case {
        std::function<void()> raise;
        QString message;
    };
    // The first message names the file and leaves out the exception's own text "disk"; the second
    // is built from the error's text and its number 7.
    const Case cases[] = {
        {[] { throw std::ios_base::failure("disk"); },
         "(IO Exception) The < b.txt > file may be opened in another program, or access may be restricted.\n"
         "The file was NOT opened!"},
        {[] { throw ProgramError(QStringLiteral("Bad row."), 7); },
         ExceptionMessage(QStringLiteral("(Exception error) An Exception error occured when opening the file."),
                          QStringLiteral("Bad row."), 7)},
    };
    for (const Case& k : cases) {
        events.clear();
        prompt.shown.clear();
        failAt = "b.txt";
        // Both cases run on the same queue, so the second also shows that a drop can be accepted
        // and read after one that failed.
        fail = k.raise;
        queue.Accept({a, b, c});
        timer.Fire();
        EXPECT_EQ(events, QStringList({"begin", "a.txt", "b.txt", "end failed"})) << "c.txt is not read";
        EXPECT_EQ(prompt.texts(), QStringList({k.message}));
    }

    // A failure while the window readies itself: the message names the file
    // taken last (none yet), the timer is not armed, the end runs.
    events.clear();
    prompt.shown.clear();
    queue.Accept({a}, [](bool) { throw std::ios_base::failure("locked"); });
    EXPECT_FALSE(queue.Pending());
    // No "begin" here: the exception comes out of Accept's prepare callback, before any tick could
    // run Process.
    EXPECT_EQ(events, QStringList({"end failed"}));
    ASSERT_EQ(prompt.texts().size(), 1);
    EXPECT_TRUE(prompt.texts()[0].startsWith("(IO Exception) The <  > file may be opened"));
}

TEST_F(DropQueueTest, EntriesAReaderCannotOpenAreToldAndSkipped) {
    const QString a = file("a.txt");
    QDir(dir.path()).mkdir("folder");
    const QString folder = dir.filePath("folder");
    const QString gone = dir.filePath("gone.txt");
    const auto notReadable = [](const QString& name) {
        return "(File not readable) The < " + name +
               " > file may be opened in another program, or access may be restricted.\nThe file was NOT opened!";
    };
    const QString aFolder = "You cannot drag and drop folders!\nFolder name: < folder >";
    // The outcome and the messages must be the same for either value of the flag.
    for (bool foldersFirst : {false, true}) {
        prompt.shown.clear();
        EXPECT_TRUE(DropQueue::UsableFile(a, foldersFirst));
        EXPECT_FALSE(DropQueue::UsableFile(gone, foldersFirst));
        EXPECT_FALSE(DropQueue::UsableFile(folder, foldersFirst));
        EXPECT_FALSE(DropQueue::UsableFile(QString(), foldersFirst));
        // Four calls give three messages, in call order: the usable a.txt shows none, and the
        // empty path is told with an empty name.
        EXPECT_EQ(prompt.texts(), QStringList({notReadable("gone.txt"), aFolder, notReadable("")}));
    }
}

}  // namespace
