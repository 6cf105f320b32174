#pragma once
// Hands files, folders, web links and mail addresses to the system's own
// handlers (the default PDF viewer for the help manual, the browser, the mail
// program). Production binds QDesktopServices; tests bind RecordingOpener,
// which records every request and answers with a preset result.
//
// The header is QtCore only.

#include "platform/seam.h"

#include <QString>
#include <QStringList>

namespace framework {

class SystemOpener {
public:
    virtual ~SystemOpener() = default;
    // Opens a file (or folder) with its default application. False when the
    // system could not hand it on.
    virtual bool OpenFile(const QString& path) = 0;
    // Opens a web link ("https://...") in the default browser.
    virtual bool OpenLink(const QString& url) = 0;
    // Starts a mail to `address` in the default mail program.
    virtual bool OpenMail(const QString& address, const QString& subject = QString()) = 0;

    static SystemOpener& get() { return platform::Seam<SystemOpener>::get(); }
    static SystemOpener& defaultBinding();
};

// The production binding: QDesktopServices::openUrl.
class DesktopOpener : public SystemOpener {
public:
    bool OpenFile(const QString& path) override;
    bool OpenLink(const QString& url) override;
    bool OpenMail(const QString& address, const QString& subject) override;
};

// Test binding: records "file:<path>", "link:<url>", "mail:<address>[?subject]".
class RecordingOpener : public SystemOpener {
public:
    bool OpenFile(const QString& path) override { return record(QStringLiteral("file:") + path); }
    bool OpenLink(const QString& url) override { return record(QStringLiteral("link:") + url); }
    bool OpenMail(const QString& address, const QString& subject) override {
        return record(QStringLiteral("mail:") + address +
                      (subject.isEmpty() ? QString() : QStringLiteral("?") + subject));
    }

    QStringList requests;  // in the order made
    bool result = true;    // what every request answers

private:
    bool record(const QString& r) {
        requests << r;
        return result;
    }
};

// Installs a RecordingOpener while it lives.
using ScopedRecordingOpener = platform::Installed<RecordingOpener, SystemOpener>;

}  // namespace framework
