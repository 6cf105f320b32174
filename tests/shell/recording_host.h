#pragma once
// A main-window host that records what the tool windows ask of it.

#include "shell/main_window_host.h"

#include <QStringList>

namespace shelltest {

class RecordingHost : public shell::IdleMainWindowHost {
public:
    void SetToolPosition(const QString& c) override { calls << "SetToolPosition " + c; }
    void ToolActivated(const QString& c) override { calls << "ToolActivated " + c; }
    void ToolReleased(const QString& c) override { calls << "ToolReleased " + c; }
    void ToolbarPushTop() override { calls << QStringLiteral("ToolbarPushTop"); }
    QStringList calls;
};

}  // namespace shelltest
