// Every window and dialog built from a form binds its handlers through one
// table that the kit checks against the rows when the form is built: a
// handler whose name no control has, or a button left without a handler,
// makes the window's construction fail here.

#include "shell_fixture.h"

#include "tests/support/program_dialogs.h"

namespace {

// Builds a window, then closes it as the program does; a fault of its
// handler table fails the build.
void builds(const QString& name, const std::function<framework::WindowCore&()>& make) {
    try {
        framework::WindowCore& w = make();
        EXPECT_FALSE(w.Controls().empty()) << name;
        test_support::Close(w);
    } catch (const framework::ProgramError& e) {
        ADD_FAILURE() << name << ": " << e.Message();
    }
    QApplication::processEvents();
}

}  // namespace

TEST_F(ShellTest, EveryFormsHandlerTableFitsItsRows) {
    for (const app::ToolRow& r : app::ToolTable())
        builds(r.className, [&]() -> framework::WindowCore& { return r.instance(); });
    builds("TopWindow", []() -> framework::WindowCore& { return top(); });
    for (const test_support::ProgramDialog& d : test_support::ProgramDialogs())
        if (d.walkedBy(test_support::DialogWalk::Handlers))
            builds(d.name, [&d]() -> framework::WindowCore& { return d.open(framework::Creation::Hidden); });
}
