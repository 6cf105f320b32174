// The Density window as the keyboard and the pointer reach it: the n-factor
// box selects its whole text when it takes the focus, by Tab or by a click,
// so that a typed number replaces it; the read-only result fields take no
// Tab stop (a click still gives them the focus, for copying).

#include "density_fixture.h"

#include "tests/support/clicks.h"
#include "tests/support/tab_walk.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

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

// The read-only result fields are Tab stops in their order, each reached
// with its whole text selected; Ctrl+C copies what the fields' menu copies
// ("Copy Hue-Grayness-Saturation results": the four, tab-separated).
TEST_F(DensityTest, ReadOnlyResultFieldsAreTabStopsThatCopyByKeys) {
    tools::Density& d = w();
    selectTest(4);  // hue error, grayness, saturation
    for (int i = 0; i < 4; ++i)
        d.densityData(i).SetText(QStringLiteral("%1.25").arg(i + 1));
    const std::vector<QWidget*> stops = test_support::WalkTab(d);
    ASSERT_FALSE(stops.empty());
    std::vector<size_t> at;
    for (int i = 0; i < 4; ++i) {
        const auto it = std::find(stops.begin(), stops.end(), &d.densityData(i));
        ASSERT_NE(it, stops.end()) << i;
        at.push_back(static_cast<size_t>(it - stops.begin()));
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "the fields in their order";
    d.densityData(2).setFocus(Qt::TabFocusReason);
    EXPECT_EQ(d.densityData(2).SelText(), "3.25");
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    test_support::KeyToFocus(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.25\t2.25\t3.25\t4.25");
}

}  // namespace
}  // namespace density_test
