// The Tessara executable's start without a display it can use.

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Runs the built executable as a child process and judges it from outside by exit code, crash flag
// and standard error. The path is taken relative to the test binary's folder, and both tests skip
// when no executable is there. Each run goes through start(), which strips the display settings
// from the environment and hands back an Outcome to compare with the expected message.
QString program() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../app/Tessara");
}

// The defaults describe a run that never finished: -1 differs from the expected exit code 1 and
// the empty error text holds no message, so a timeout fails the checks although crashed stays
// false.
struct Outcome {
    int exitCode = -1;
    bool crashed = false;
    QString errors;
};

Outcome start(const QStringList& arguments, const QString& display) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child inherits the test runner's environment, so a desktop session or a preset Qt
    // platform would otherwise let the program start normally.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(program(), arguments);
    Outcome r;
    // Also false when the process could not be started. After 60 seconds the child is killed and
    // waited for, so none outlives its QProcess.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitCode();
    // Qt gives the exit code meaning only after a normal exit, hence the separate flag.
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

}  // namespace

TEST(ProgramEntry, WithoutADisplayTheProgramSaysSoInItsOwnWords) {
    if (!QFileInfo(program()).isExecutable())
        GTEST_SKIP() << "the Tessara executable is not built beside the tests";
    {
        const Outcome r = start({}, {});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.errors.contains("Tessara needs a display: DISPLAY is not set")) << r.errors.toStdString();
    }
    // Qt's own options pass, and a display that cannot be reached is named.
    for (const QStringList& args : {QStringList{"-display", ":987"}, QStringList{"--display", ":987"}}) {
        // DISPLAY stays unset here, so the ":987" in the message can only come from the option.
        const Outcome r = start(args, {});
        EXPECT_FALSE(r.crashed) << "no abort";
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_FALSE(r.errors.contains("DISPLAY is not set")) << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains("Tessara cannot reach its display \":987\": start it in a desktop session "
                                      "or under xvfb-run."))
            << r.errors.toStdString();
    }
    const Outcome unknown = start({"-platform", "no-such-platform"}, {});
    EXPECT_FALSE(unknown.crashed);
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.errors.contains("Tessara cannot reach its display: start it")) << unknown.errors.toStdString();

    const Outcome away = start({}, ":987");
    EXPECT_FALSE(away.crashed);
    EXPECT_TRUE(away.errors.contains("Tessara cannot reach its display \":987\"")) << away.errors.toStdString();
}

// A style sheet Qt would read whole is checked first: a device, a pipe or a
// huge file ends the start with a message and exit code 1, never a crash.
TEST(ProgramEntry, AStyleSheetThatIsNoRegularFileOrTooLargeIsRefused) {
    if (!QFileInfo(program()).isExecutable())
        GTEST_SKIP() << "the Tessara executable is not built beside the tests";
    QTemporaryDir dir;
    const QString fifo = dir.filePath("sheet.qss");
    // Nothing writes to this pipe, so a program that opened it for reading would block until
    // start() times out.
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString big = dir.filePath("big.qss");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sets the length without writing data: 5 * 1024 * 1024 is 5,242,880 bytes, above the 4 MB
        // limit.
        ASSERT_TRUE(f.resize(5 * 1024 * 1024));
    }
    const struct {
        QStringList args;
        QString message;
    } cases[] = {
        {{"-stylesheet", "/dev/zero"}, "Tessara cannot use the style sheet \"/dev/zero\": it is not a regular file."},
        {{"--stylesheet=/dev/zero"}, "Tessara cannot use the style sheet \"/dev/zero\": it is not a regular file."},
        {{"-stylesheet", fifo}, "Tessara cannot use the style sheet \"" + fifo + "\": it is not a regular file."},
        {{"-stylesheet", dir.path()}, "\": it is not a regular file."},
        {{"-stylesheet", big}, "Tessara cannot use the style sheet \"" + big + "\": it is larger than 4 MB."},
    };
    for (const auto& c : cases) {
        // The offscreen platform needs no display, so the missing DISPLAY cannot be what ends the
        // run.
        const Outcome r = start(QStringList{"-platform", "offscreen"} + c.args, {});
        EXPECT_FALSE(r.crashed) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.errors.contains(c.message)) << r.errors.toStdString();
    }
}
