#pragma once
// The RGB vs RGB window alone, without the application: a recording
// main-window host, fake screens and a fresh shared state.

#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/save_queue.h"
#include "framework/window_list.h"
#include "platform/desktop.h"
#include "platform/seam.h"
#include "shell/main_window_host.h"
#include "tests/shell/recording_host.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <QApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace rgbtest {

namespace GV = GlobalVariables;

using shelltest::RecordingHost;

class Window1Test : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        framework::WindowList::instance().Clear();
        // The layout metrics as the start-up sets them (no vertical shift).
        GV::slidPosX = 23;
        GV::slidDX = 57;
        GV::slidPosY = 150;
        GV::sep = 555;
        GV::dispPosX = 68;
        GV::dispPosY = 400;
        GV::dispDX = 57;
        GV::dispDY = 41;
    }
    void TearDown() override {
        // The saves behind the windows end while the test's prompt answers.
        framework::SaveQueue::FinishAll();
        GV::RealQuit = true;
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
    }
    tools::Window1& window() { return framework::Instance<tools::Window1>(); }

    platform::Installed<RecordingHost, shell::MainWindowHost> host_;
    platform::Installed<platform::FakeScreens, platform::ScreenApi> screens_;
};

}  // namespace rgbtest
