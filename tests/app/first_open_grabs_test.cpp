// Writes every tool window's and the two dialogs' look at their first opening
// to PNG files in the folder that TESSARA_GRAB_DIR names, so that a change to
// the way the windows are built can be checked pixel for pixel against the
// look before it. Skipped when the variable is unset.

#include "shell_fixture.h"

#include "dialogs/preferences/options_window.h"
#include "tools/custom_space/space_define.h"

#include <QDir>
#include <QImage>

namespace {

QString grabFolder() { return qEnvironmentVariable("TESSARA_GRAB_DIR"); }

void save(QWidget& w, const QString& name) {
    const QImage shot = w.grab().toImage();
    ASSERT_FALSE(shot.isNull()) << name;
    EXPECT_TRUE(shot.save(QDir(grabFolder()).filePath(name + QStringLiteral(".png")))) << name;
}

}  // namespace

TEST_F(ShellTest, FirstOpeningGrabsOfEveryWindow) {
    if (grabFolder().isEmpty())
        GTEST_SKIP() << "TESSARA_GRAB_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(grabFolder()));
    for (const app::ToolRow& r : app::ToolTable()) {
        app::ToolWindowBase& w = r.instance();
        w.Show();
        settle();
        save(w, r.className);
        w.Hide();
        settle();
    }
    auto& options = framework::Instance<dialogs::Options>(framework::Creation::Hidden);
    options.Show();
    settle();
    save(options, QStringLiteral("Preferences"));
    options.Hide();
    auto& space = framework::Instance<tools::SpaceDefine>(framework::Creation::Hidden);
    space.Show();
    settle();
    save(space, QStringLiteral("SpaceDefine"));
    space.Hide();
    settle();
}
