#pragma once
// A tool window of table row R with nothing of its tool: the shared base,
// its title and size, and for a row with a tune button that button, whose
// presses switch its caption as a tune mode starts and ends. Tests of the
// base, and tests that need some other tool window in front, use it. And the
// main window as far as placing a dialog over it goes.

#include "framework/controls.h"
#include "framework/window.h"
#include "shell/tool_window.h"

namespace shelltest {

template <int R>
class BareToolWindow final : public shell::ToolWindowBase {
public:
    BareToolWindow() : ToolWindowBase(R) {}

protected:
    void CreateControls() override {
        const shell::ToolRow& row = Row();
        if (row.tuneButton.isEmpty())
            return;
        auto* tune = AddControl<framework::PushButton>(row.tuneButton, nullptr, 20, 70, 80, 22);
        tune->SetCaption(QStringLiteral("Tune"));
        tune->Action = [tune] {
            tune->SetCaption(tune->Caption() == QLatin1String("Tune") ? QStringLiteral("Stop") : QStringLiteral("Tune"));
        };
    }
};

// A window of the main window's class and size (its instrument panel under
// its menu and tool bars), for the dialogs that open over it.
class BareMainWindow final : public framework::ToolWindow {
public:
    BareMainWindow() : ToolWindow(QStringLiteral("TopWindow")) {}

protected:
    void Layout() override {
        SetTitle(QStringLiteral("Tessara"));
        SetFixedContentSize(936, 148);
    }
    void CreateControls() override {}
};

}  // namespace shelltest
