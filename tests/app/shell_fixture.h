#pragma once
// A clean program state for the shell's window tests: the shared state at
// its first values, no windows, one 1920 x 1080 screen, scripted prompts and
// modal windows, recorded sleeps, and a temporary preferences folder that
// holds a preferences file (so that the exit's save can succeed).

#include "framework/save_queue.h"
#include "app/preferences_file.h"
#include "app/tool_table.h"
#include "app/top_window.h"
#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/paths.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "tests/support/program_questions.h"

#include <QApplication>
#include <QMoveEvent>
#include <QStringList>
#include <QWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace GV = GlobalVariables;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        framework::WindowList::instance().Clear();
        paths_ = std::make_unique<framework::ScopedPaths>(dir_.path());
        GV::winCaption = QStringLiteral("Zelvarin Tessara ");
    }
    void TearDown() override {
        framework::SaveQueue::FinishAll();  // while the test's prompt answers
        test_support::ExpectProgramQuestionDefaults(prompt_.shown);
        GV::RealQuit = true;
        // A save begun aside ends (and says so) within its own test.
        app::PreferencesFile::WaitForSaves();
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
    }

    // Creates the preferences file with its first-run values.
    void createPreferencesFile() {
        ASSERT_TRUE(app::PreferencesFile::loadTXT());
        GV::winCaption = QStringLiteral("Zelvarin Tessara ");
    }

    static void settle() { QApplication::processEvents(); }

    static app::TopWindow& top() { return app::TopWindow::Instance(); }
    static app::Toolbar1& bar() { return top().ToolbarMain(); }
    static app::ToolWindowBase& tool(const char* cls) { return app::ToolByClass(cls)->instance(); }
    static app::ToolWindowBase* existing(const char* cls) { return app::ToolByClass(cls)->existing(); }
    static framework::ToolButton& button(const char* cls) { return *bar().ButtonOfTool(cls); }
    // The main window ("TopWindow") or the tool window of a class, which exists.
    static QWidget& window(const QString& cls) {
        return cls == QLatin1String("TopWindow") ? static_cast<QWidget&>(top())
                                                 : static_cast<QWidget&>(*app::ToolByClass(cls)->existing());
    }
    // The window manager maps and frames `cls`, puts it in front, and the
    // program hears of it (a move of the window, as a frame brings).
    void map(const QString& cls) {
        QWidget& w = window(cls);
        screens_.MapAndFrame(w.windowHandle());
        QMoveEvent framed(w.pos(), w.pos());
        QApplication::sendEvent(&w, &framed);
        settle();
        settle();
    }
    // The main and tool windows shown, as the window manager stacks them,
    // back-most first.
    QStringList stacked() const {
        QStringList out;
        for (const QWindow* native : screens_.stack)
            for (const QString& cls : QStringList{"TopWindow"} + app::ToolClassNames()) {
                const bool exists = cls == QLatin1String("TopWindow") || app::ToolByClass(cls)->existing();
                if (exists && window(cls).windowHandle() == native && window(cls).isVisible())
                    out << cls;
            }
        return out;
    }
    // The tool classes whose buttons are pushed, in row order.
    static QStringList pushed() {
        QStringList out;
        for (const app::ToolRow& r : app::ToolTable())
            if (bar().Item(r.buttonName)->Pushed())
                out << r.className;
        return out;
    }

    QTemporaryDir dir_;
    std::unique_ptr<framework::ScopedPaths> paths_;
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens_;
    platform::Installed<platform::FakeSleeper, platform::Sleeper> sleeper_;
    framework::ScopedScriptedPrompt prompt_;
    framework::ScopedScriptedModal modal_;
};
