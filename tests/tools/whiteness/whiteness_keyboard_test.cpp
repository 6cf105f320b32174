// The UV filter's name as the user edits it: clicked into, typed, left by
// Tab or by a click. A character no file name can hold is refused as it is
// typed (a beep, the rest kept); leaving the box keeps the name, which the
// preferences take, and moves the focus on.

#include "whiteness_fixture.h"

#include "tests/support/clicks.h"

namespace wh_test {
namespace {

TEST_F(WhitenessTest, TheFilterNameTypedAndLeftByTabOrAClick) {
    tools::Whiteness& w = wh();
    framework::TextField& name = w.WhBackField();
    for (const bool byTab : {true, false}) {
        SCOPED_TRACE(byTab ? "Tab" : "click");
        prompt.shown.clear();
        test_support::ShowWithFocus(w, name);
        test_support::KeyToFocus(w, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
        test_support::TypeToFocus(w, QStringLiteral("UV:1"));
        EXPECT_EQ(name.Text(), "UV1");
        EXPECT_EQ(prompt.beeps(), 1);
        if (byTab)
            test_support::KeyToFocus(w, Qt::Key_Tab);
        else
            test_support::Click(w.WhData(3));
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), &name);
        EXPECT_EQ(name.Text(), "UV1");
        EXPECT_EQ(GlobalVariables::Wh_filterName, "UV1");
        EXPECT_TRUE(prompt.texts().isEmpty());
    }
}

}  // namespace
}  // namespace wh_test
