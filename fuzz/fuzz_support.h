#pragma once
// What every fuzz target of the program's readers shares: one offscreen
// QApplication for the life of the process, a temporary home and the
// program's folders in it (so nothing touches the real user's files),
// prompts that answer at once and record nothing, and a helper that writes
// an input to a file.

#include "framework/file_dialogs.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

// Fontconfig's and Qt's one-time set-up keeps its memory for the life of
// the process; a leak anywhere else is reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:QGuiApplicationPrivate::createPlatformIntegration\n"
           "leak:QFontconfigDatabase::populateFontDatabase\n";
}

namespace fuzz {

// Prompts that take the given answer (Action unless told otherwise) and
// keep nothing, so that millions of inputs do not grow a record.
class SilentPrompt final : public framework::UserPrompt {
public:
    framework::PromptButton answer = framework::PromptButton::Action;
    void MsgBox(const QString&) override {}
    framework::PromptButton ShowCaution(const framework::CautionDialog&) override { return answer; }
    void Beep() override {}
};

// File dialogs the user cancels: a save a load road offers is not made.
class CancelledFileDialogs final : public framework::FileDialogs {
public:
    QString Choose(const framework::FileRequest&) override { return {}; }
};

struct Process {
    Process() {
        home = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tessara-fuzz-XXXXXX");
        const QByteArray h = home->path().toLocal8Bit();
        qputenv("HOME", h);
        qputenv("XDG_CONFIG_HOME", h + "/.config");
        qputenv("XDG_DATA_HOME", h + "/.local/share");
        qputenv("XDG_CACHE_HOME", h + "/.cache");
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName("Tessara");
        QApplication::setOrganizationName("Zelvarin");
        paths = std::make_unique<framework::ScopedPaths>(home->path());
        for (const QString& f : {paths->paths().PreferencesFolder(), paths->paths().DocumentsFolder(),
                                 paths->paths().ProgramFolder()})
            QDir().mkpath(f);
        promptScope = std::make_unique<platform::ScopedSeam<framework::UserPrompt>>(prompt);
        dialogsScope = std::make_unique<platform::ScopedSeam<framework::FileDialogs>>(dialogs);
    }
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<QApplication> app;
    std::unique_ptr<framework::ScopedPaths> paths;
    SilentPrompt prompt;
    std::unique_ptr<platform::ScopedSeam<framework::UserPrompt>> promptScope;
    CancelledFileDialogs dialogs;
    std::unique_ptr<platform::ScopedSeam<framework::FileDialogs>> dialogsScope;
};

// The one process state, made on the first input.
inline Process& process() {
    static Process* p = new Process;  // lives to the end: Qt's objects outlive the inputs
    return *p;
}

inline QString WriteInput(const QString& path, const uint8_t* data, size_t size) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

}  // namespace fuzz
