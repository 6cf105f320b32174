#pragma once
// What the fuzz targets that drive tool windows share: an open dialog that
// answers with the input's file and a scale question answered as the input
// chose, modal windows closed as the user closes them, an idle main window
// and fake screens.

#include "framework/window.h"
#include "io/import/import_prompts.h"
#include "platform/desktop.h"
#include "shell/main_window_host.h"

#include <optional>

namespace fuzz {

class FilePrompts final : public io::ImportPrompts {
public:
    QString path;
    bool scale = false;
    std::optional<QString> chooseOpenFile(const io::OpenFileRequest&) override { return path; }
    io::ScaleAnswer askScale(const io::ScaleQuestion&) override {
        return scale ? io::ScaleAnswer::Action : io::ScaleAnswer::NoChange;
    }
    void showMessage(const QString&) override {}
};

// A modal window (a selection dialog, a question) is shown and left as the
// user leaves it by its close box.
class ClosingModal final : public framework::ModalRunner {
public:
    void RunModal(framework::WindowCore& window) override { window.Hide(); }
};

// The seams above, installed for the life of the process.
struct WindowSeams {
    platform::Installed<shell::IdleMainWindowHost, shell::MainWindowHost> host;
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens;
    ClosingModal modal;
    platform::ScopedSeam<framework::ModalRunner> modalScope{modal};
    FilePrompts prompts;
    io::ScopedPrompts promptsScope{prompts};
};

inline WindowSeams& windowSeams() {
    static WindowSeams seams;
    return seams;
}

}  // namespace fuzz
