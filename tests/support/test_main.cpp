// The one main() of every test binary.
//
// Every test process runs on Qt's offscreen platform with Qt's standard paths
// in test mode and a home folder of its own, so no test ever reads or writes
// the real user's preferences, documents or caches; Qt's own settings are
// kept off the disk as the program's start-up keeps them.

#include "framework/qt_settings.h"
#include "framework/save_queue.h"
#include "framework/user_prompt.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

// Sanitizer defaults, compiled in so that test discovery and direct runs get
// them too. The leak checker reports every leak but those of the one-time set-
// up that fontconfig and Qt keep for the life of the process: fontconfig's
// configuration and font cache, and Qt's platform plugin and font database.
// Each suppression names the set-up function, so a leak whose stack merely
// passes through Qt (a container, a signal, a widget of ours) is reported.
extern "C" {
const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:"
           "check_initialization_order=1";
}
const char* __lsan_default_suppressions() {
    return "leak:FcInitLoadOwnConfig\n"
           "leak:FcInitLoadOwnConfigAndFonts\n"
           "leak:FcConfigEnsure\n"
           "leak:FcConfigBuildFonts\n"
           "leak:QFontconfigDatabase::populateFontDatabase\n"
           "leak:QGuiApplicationPrivate::createPlatformIntegration\n";
}
const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
}

namespace {

// The saves a test handed to the writer behind the windows end with the
// test: no file of one test is written, and no message of one told, in the
// next.
// A message a save tells then is noted, not shown: no one is there to
// answer it.
class SavesEndWithTheTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        const framework::ScopedScriptedPrompt prompt;
        framework::SaveQueue::FinishAll();
        for (const QString& text : prompt.texts())
            std::fprintf(stderr, "%s.%s: a save told after the test: %s\n", test.test_suite_name(), test.name(),
                         qPrintable(text));
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The temporary home must exist before Qt reads the environment.
    auto home = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tessara-test-XXXXXX");
    if (!home->isValid())
        return 2;
    const QByteArray h = home->path().toLocal8Bit();
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_DOCUMENTS_DIR", h + "/Documents");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("SESSION_MANAGER");

    QStandardPaths::setTestModeEnabled(true);
    framework::KeepQtSettingsOffTheDisk();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tessara");
    QApplication::setOrganizationName("Zelvarin");

    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SavesEndWithTheTest);
    const int rc = RUN_ALL_TESTS();
    return rc;
}
