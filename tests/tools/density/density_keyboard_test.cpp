// The Density window as the keyboard and the pointer reach it: the n-factor
// box selects its whole text when it takes the focus, by Tab or by a click,
// so that a typed number replaces it; the read-only result fields take no
// Tab stop (a click still gives them the focus, for copying).

#include "density_fixture.h"

#include "tests/support/clicks.h"
#include "tests/support/tab_walk.h"

namespace density_test {
namespace {

TEST_F(DensityTest, TheNFactorBoxSelectsItsWholeTextByTabAndByAClick) {
    tools::Density& d = w();
    selectTest(1);
    d.D_EqSel().SetListIndex(1);  // Yule-Nielsen: the n factor is typed
    framework::TextField& n = d.D_nFactorIN();
    ASSERT_FALSE(n.ReadOnly());
    for (const bool byTab : {true, false}) {
        SCOPED_TRACE(byTab ? "Tab" : "click");
        n.SetText(QStringLiteral(".80"));
        if (byTab) {
            test_support::ShowWithFocus(d, d.D_EqSel());
            test_support::KeyToFocus(d, Qt::Key_Tab);
        } else {
            test_support::ShowWithFocus(d, d.D_EqSel());
            test_support::Click(n, QPoint(n.width() - 4, n.height() / 2));
        }
        ASSERT_EQ(QApplication::focusWidget(), &n);
        EXPECT_EQ(n.selectedText(), ".80");
        test_support::TypeToFocus(d, QStringLiteral("2.5"));
        EXPECT_EQ(n.Text(), "2.5");
        test_support::KeyToFocus(d, Qt::Key_Tab);
        EXPECT_EQ(n.Text(), "2.50");
        EXPECT_NEAR(d.D_nFactor, 2.5, 1e-9);
    }
}

TEST_F(DensityTest, ReadOnlyResultFieldsAreNoTabStops) {
    tools::Density& d = w();
    selectTest(4);  // hue error, grayness, saturation
    const std::vector<QWidget*> stops = test_support::WalkTab(d);
    ASSERT_FALSE(stops.empty());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::find(stops.begin(), stops.end(), &d.densityData(i)), stops.end()) << i;
    EXPECT_TRUE(d.densityData(0).focusPolicy() & Qt::ClickFocus);
}

}  // namespace
}  // namespace density_test
