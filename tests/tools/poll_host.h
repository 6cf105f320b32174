#pragma once
// The main window as a tool window sees it in its tests: a key poll that a
// test reads, and the toolbar calls recorded; and a prompt that records the
// key poll's mode whenever a message is shown.

#include "framework/timer.h"
#include "framework/user_prompt.h"
#include "shell/main_window_host.h"

#include <QObject>
#include <QStringList>

#include <vector>

namespace tool_test {

class PollHost : public shell::IdleMainWindowHost {
public:
    framework::Timer* TimerTools() override { return &poll; }
    void SetToolPosition(const QString& c) override { calls << "SetToolPosition " + c; }
    void ToolReleased(const QString& c) override { calls << "ToolReleased " + c; }
    void ToolbarPushTop() override { calls << QStringLiteral("ToolbarPushTop"); }
    QObject owner;
    framework::Timer poll{&owner, 300, framework::Timer::Mode::Multiple};
    QStringList calls;
};

class PollPrompt : public framework::ScriptedPrompt {
public:
    explicit PollPrompt(framework::Timer& poll) : poll_(poll) {}
    void MsgBox(const QString& text) override {
        modes.push_back(poll_.RunMode());
        ScriptedPrompt::MsgBox(text);
    }
    std::vector<framework::Timer::Mode> modes;

private:
    framework::Timer& poll_;
};

}  // namespace tool_test
