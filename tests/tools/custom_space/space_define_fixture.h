#pragma once
// The custom RGB space dialog alone: the diagram tables of the RGB vs RGB
// tests (locus, Planckian locus, a CMYK set, the ColorChecker, the start-up
// fonts), a stored custom space, the main window's key poll as a timer of
// the test and scripted prompts and modal runs.

#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "framework/window.h"
#include "framework/window_list.h"
#include "platform/seam.h"
#include "shell/main_window_host.h"
#include "tests/support/program_questions.h"
#include "tests/tools/poll_host.h"
#include "tests/tools/rgb_vs_rgb/diagram_fixture.h"
#include "tools/custom_space/space_define.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace custom_space_test {

namespace GV = GlobalVariables;
using tools::SpaceDefine;

// The stored custom space: "My space", D50, Adobe (1998) primaries, simple
// 1.8, and a custom white in row 7 of the illuminant table.
inline void LoadStoredSpace(const QString& code = QStringLiteral("99020101")) {
    rgbtest::LoadDiagramTables();
    GV::Custom_SpaceCode = code;
    GV::Custom_SpaceName = QStringLiteral("My space");
    GV::spaceIDStr(24) = GV::Custom_SpaceName;
    GV::illuminantIDStr(7, 0) = QStringLiteral("D48");
    GV::illuminantIDStr(7, 1) = QStringLiteral("D series, 4800 K*");
    const double white[3] = {0.35, 0.36, 0.29};
    for (int k = 0; k < 3; ++k)
        GV::illuminant(7, k) = white[k];
    const float prim[3][3] = {{0.64f, 0.33f, 0.03f}, {0.3f, 0.6f, 0.1f}, {0.15f, 0.06f, 0.79f}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            GV::primaries(24, i, j) = prim[i][j];
    const double curve[5] = {0.055, 0.416666666666667, 0.0031308, 12.92, 0.454545454545455};
    for (int k = 0; k < 5; ++k)
        GV::gamma(24, k) = curve[k];
}

class SpaceDefineTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        LoadStoredSpace();
        framework::WindowList::instance().Clear();
    }
    void TearDown() override {
        test_support::ExpectProgramQuestionDefaults(prompt.shown);
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
    }

    SpaceDefine& dialog() { return framework::Instance<SpaceDefine>(); }

    tool_test::PollHost host;
    platform::ScopedSeam<shell::MainWindowHost> hostSeam{host};
    framework::ScopedScriptedPrompt prompt;
    framework::ScopedScriptedModal modal;
};

inline bool Near(const QColor& a, const QColor& b, int tolerance = 0) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace custom_space_test
