// The desktop opener as the program runs it: a file handed to an opener
// program that is watched without waiting for it, and every way it can fail
// told to the caller (no opener, an opener that cannot start, one that ends
// without having opened the file), with nothing told when it succeeds or
// when the viewer it opened is later ended by a signal.

#include "framework/system_opener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using framework::DesktopOpener;

// Lets the openers started run to their end (each is a child process of the
// application, deleted once it ended).
void WaitForOpeners() {
    const QDeadlineTimer deadline(60000);
    while (!QCoreApplication::instance()->findChildren<QProcess*>().isEmpty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A stand-in opener: a shell script that notes its argument, writes `said`
// on its error channel, runs `runs` (a shell line) and ends with `code`.
QString WriteOpener(const QTemporaryDir& dir, int code, const char* said, bool executable = true,
                    const char* runs = "") {
    const QString path = dir.filePath(QStringLiteral("xdg-open"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nprintf '%2' >&2\n%3\nexit %4\n")
                .arg(dir.filePath(QStringLiteral("asked")), QString::fromUtf8(said), QString::fromUtf8(runs))
                .arg(code)
                .toUtf8());
    f.close();
    if (executable)
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString Asked(const QTemporaryDir& dir) {
    QFile f(dir.filePath(QStringLiteral("asked")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(DesktopOpener, TellsEveryFailureOfTheOpenerAndNothingOnSuccess) {
    struct Case {
        const char* what;
        int code;
        const char* said;
        const char* reason;     // the failure heard, "" for none
        const char* quoted;     // the opener's words in it, "" for none
        const char* runs = "";  // what the opener runs before it ends
    };
    // A viewer run in the opener's foreground and ended later by a signal
    // (the shell writes the signal's name, the opener then ends with its
    // failure code or the shell's 128 + signal), and an opener stopped by a
    // signal itself, opened the file: nothing is told.
    const char* viewerEnded = "sh -c 'kill -TERM $$'";
    const Case cases[] = {
        {"opened", 0, "", "", ""},
        {"viewer ended by a signal, code 4", 4, "", "", "", viewerEnded},
        {"viewer ended by a signal, code 143", 143, "", "", "", viewerEnded},
        {"viewer killed, then no other method", 3, "", "", "",
         "sh -c 'kill -KILL $$'; echo 'xdg-open: no method available for opening /m.pdf' >&2"},
        {"opener ended by a signal", 0, "", "", "", "kill -TERM $$"},
        {"a line that only begins with a signal's name", 4, "Terminated early: no viewer\\n",
         "could not open the file with its application", "Terminated early: no viewer"},
        {"no application", 3, "xdg-open: no method available for opening /m.pdf\\n",
         "found no application for this kind of file", "xdg-open: no method available for opening /m.pdf"},
        {"application failed", 4, "first line\\nviewer: cannot read the file\\n",
         "could not open the file with its application", "viewer: cannot read the file"},
        {"other code", 1, "", "ended with code 1 without opening the file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        DesktopOpener opener;
        opener.opener = WriteOpener(dir, c.code, c.said, true, c.runs);
        int heard = 0;
        QString reason;
        const bool started = opener.OpenFile(QStringLiteral("/m.pdf"), [&](const QString& r) {
            ++heard;
            reason = r;
        });
        EXPECT_TRUE(started) << "an opener that starts is not a failure yet";
        EXPECT_EQ(heard, 0) << "the caller does not wait for the opener";
        WaitForOpeners();
        EXPECT_EQ(Asked(dir), "/m.pdf");
        if (*c.reason == 0) {
            EXPECT_EQ(heard, 0) << reason.toStdString();
            continue;
        }
        EXPECT_EQ(heard, 1);
        EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << reason.toStdString();
        EXPECT_TRUE(reason.contains(QLatin1String("xdg-open"))) << reason.toStdString();
        if (*c.quoted) {
            EXPECT_TRUE(reason.contains(QStringLiteral("It said: \"%1\"").arg(QLatin1String(c.quoted))))
                << reason.toStdString();
        }
    }
}

// What the message quotes of an opener's error channel: its last line with
// words, as one line of plain text, whatever the opener wrote around it.
TEST(DesktopOpener, QuotesTheLastLineWithWordsAsPlainText) {
    struct Case {
        const char* what;
        QByteArray said;
        const char* words;
    };
    const Case cases[] = {
        {"nothing", "", ""},
        {"blank lines after the words", "viewer: no such file\n\n  \n", "viewer: no such file"},
        {"CR LF line ends", "first\r\nsecond\r\n", "second"},
        {"a progress line written over itself", "loading 10%\rloading 90%\rcannot render page 3",
         "cannot render page 3"},
        {"terminal colours", "\x1b[1;31merror:\x1b[0m bad page", "error: bad page"},
        {"tabs and other control characters", "gio:\tfile:///m.pdf:\x07 no handler", "gio: file:///m.pdf:  no handler"},
        {"only blanks and escapes", "\x1b[0m\n \t\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(framework::OpenerLastWords(c.said), QString::fromUtf8(c.words)) << c.what;
}

// No opener at all, and one that cannot be run: told at once, with where
// it was looked for, nothing left running.
TEST(DesktopOpener, MissingOrUnrunnableOpenerFailsAtOnce) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none/xdg-open"));
    const QString notExecutable = WriteOpener(dir, 0, "", /*executable=*/false);
    const struct {
        QString program;
        QString told;
    } cases[] = {
        {missing, QStringLiteral("The desktop's opener %1 was not found (the Debian package xdg-utils brings it).")
                      .arg(missing)},
        {notExecutable,
         QStringLiteral("The desktop's opener %1 cannot be run: it is not an executable file.").arg(notExecutable)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        DesktopOpener opener;
        opener.opener = c.program;
        std::optional<QString> reason;
        EXPECT_FALSE(opener.OpenFile(QStringLiteral("/m.pdf"), [&](const QString& r) { reason = r; }));
        ASSERT_TRUE(reason.has_value());
        EXPECT_EQ(*reason, c.told);
        EXPECT_TRUE(QCoreApplication::instance()->findChildren<QProcess*>().isEmpty());
    }
    // Looked up on PATH by its name: not found there, and the folders named.
    const QByteArray path = qgetenv("PATH");
    const QString none = QDir(dir.path()).filePath(QStringLiteral("none"));
    qputenv("PATH", (none + QStringLiteral(":") + dir.path()).toLocal8Bit());
    DesktopOpener byName;
    std::optional<QString> reason;
    EXPECT_FALSE(byName.OpenFile(QStringLiteral("/m.pdf"), [&](const QString& r) { reason = r; }));
    qputenv("PATH", path);
    ASSERT_TRUE(reason.has_value());
    EXPECT_EQ(*reason, QStringLiteral("The desktop's opener xdg-open was not found in the folders of the PATH (%1, %2) "
                                      "(the Debian package xdg-utils brings it).")
                           .arg(none, dir.path()));
}

// Where a name was looked for, as the reason tells it: each folder of the
// PATH once, in its order, an empty entry none; an empty PATH said so.
TEST(DesktopOpener, TheReasonNamesTheFoldersOfThePath) {
    const struct {
        const char* path;
        const char* told;
    } cases[] = {
        {"/usr/local/bin:/usr/bin:/bin",
         "The desktop's opener xdg-open was not found in the folders of the PATH (/usr/local/bin, /usr/bin, /bin) "
         "(the Debian package xdg-utils brings it)."},
        {"/usr/bin::/usr/bin:/opt/bin:",
         "The desktop's opener xdg-open was not found in the folders of the PATH (/usr/bin, /opt/bin) "
         "(the Debian package xdg-utils brings it)."},
        {"", "The desktop's opener xdg-open was not found: the PATH names no folder to look in "
             "(the Debian package xdg-utils brings it)."},
        {":", "The desktop's opener xdg-open was not found: the PATH names no folder to look in "
              "(the Debian package xdg-utils brings it)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(framework::OpenerNotFoundReason(QStringLiteral("xdg-open"), QByteArray(c.path)),
                  QString::fromUtf8(c.told))
            << c.path;
}

}  // namespace
