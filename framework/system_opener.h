#pragma once
// Hands files, folders, web links and mail addresses to the system's own
// handlers (the default PDF viewer for the help manual, the browser, the mail
// program). Production binds DesktopOpener; tests bind RecordingOpener,
// which records every request and answers with a preset result.
//
// The header is QtCore only.

#include "platform/seam.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace framework {

// Hears why a file could not be opened, in a sentence for the user. Called
// once at most, on the GUI thread: at once, or later when the desktop's opener
// ends without having opened the file.
using OpenFailed = std::function<void(const QString& reason)>;

class SystemOpener {
public:
    virtual ~SystemOpener() = default;
    // Opens a file (or folder) with its default application. False when the
    // system could not hand it on at once; `failed`, when set, hears of that
    // and of an opener that starts but then cannot open the file.
    virtual bool OpenFile(const QString& path, const OpenFailed& failed) = 0;
    bool OpenFile(const QString& path) { return OpenFile(path, nullptr); }
    // Opens a web link ("https://...") in the default browser.
    virtual bool OpenLink(const QString& url) = 0;
    // Starts a mail to `address` in the default mail program.
    virtual bool OpenMail(const QString& address, const QString& subject = QString()) = 0;

    static SystemOpener& get() { return platform::Seam<SystemOpener>::get(); }
    static SystemOpener& defaultBinding();
};

// The production binding. Files go to the desktop's opener, xdg-open, run as
// a process of its own that is watched without waiting for it: one that
// cannot be found or started fails at once, one that ends with a failure
// soon after it started (no application for the file's type, an application
// that could not open it) is reported to `failed` with its code and its last
// words. An opener still running after `kOpenerSettleMs` is taken to run the
// application itself (xdg-open does so without a desktop environment), and
// its end is no longer a failure of the opening. Nor is an end by a signal:
// the opener's own (it was stopped from outside), or that of the viewer it
// ran (the shell's code above 128, or the signal's name in its words), which
// had opened the file. Links and mail go through QDesktopServices.
class DesktopOpener : public SystemOpener {
public:
    using SystemOpener::OpenFile;
    bool OpenFile(const QString& path, const OpenFailed& failed) override;
    bool OpenLink(const QString& url) override;
    bool OpenMail(const QString& address, const QString& subject) override;

    static constexpr int kOpenerSettleMs = 15000;
    // The opener run for files; a name looked up on PATH, or a path.
    QString opener = QStringLiteral("xdg-open");
};

// Why an opener cannot be run, for its failure message: a name is looked
// for in the folders of `pathVariable` (the PATH, folders parted by ":"),
// which the reason lists; a path is named as it is, and told apart when it
// is a file that cannot be executed.
QString OpenerNotFoundReason(const QString& opener, const QByteArray& pathVariable);

// The end of an opener's error channel that its failure message quotes, in
// bytes.
inline constexpr qsizetype kOpenerWordsTail = 4096;

// The words of an opener's failure as its message quotes them: the last
// line of `said` (the end of what the opener wrote on its error channel)
// that holds more than blanks, as one line of printable text. Empty when
// there is none.
QString OpenerLastWords(QByteArrayView said);

// Whether `said` (the end of an opener's error channel) tells that an
// application the opener ran ended by a signal: the shell that runs
// xdg-open writes the signal's name on a line of its own ("Terminated",
// "Killed", "Segmentation fault (core dumped)"; bash puts its script, line
// and the process number before it). The viewer was then opened, and closed
// from outside later.
bool saysChildEndedBySignal(QByteArrayView said);

// Test binding: records "file:<path>", "link:<url>", "mail:<address>[?subject]".
class RecordingOpener : public SystemOpener {
public:
    using SystemOpener::OpenFile;
    bool OpenFile(const QString& path, const OpenFailed& failed) override {
        const bool ok = record(QStringLiteral("file:") + path);
        if (!ok && failed)
            failed(reason);
        else if (ok && failed)
            pending.push_back(failed);
        return ok;
    }
    bool OpenLink(const QString& url) override { return record(QStringLiteral("link:") + url); }
    bool OpenMail(const QString& address, const QString& subject) override {
        return record(QStringLiteral("mail:") + address +
                      (subject.isEmpty() ? QString() : QStringLiteral("?") + subject));
    }

    QStringList requests;  // in the order made
    bool result = true;    // what every request answers
    QString reason = QStringLiteral("No opener.");  // told to the failure of a request answered false
    // The failure callbacks of the files answered true, in the order asked:
    // a test calls one as an opener that started and then failed would.
    std::vector<OpenFailed> pending;

private:
    bool record(const QString& r) {
        requests << r;
        return result;
    }
};

// Installs a RecordingOpener while it lives.
using ScopedRecordingOpener = platform::Installed<RecordingOpener, SystemOpener>;

}  // namespace framework
