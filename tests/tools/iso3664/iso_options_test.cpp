// The spectral interpolation the Preferences window changes: the ISO 3664+
// window reports results that follow it and recomputes its current test of
// the prints and transparencies conditions when the change is confirmed.

#include "iso_fixture.h"

using iso_test::IsoTest;
using Data = shell::ToolWindowBase::InterpolationData;

TEST_F(IsoTest, InterpolationChangeRecomputesThePrintConditions) {
    tools::ISO3664& w = iso();
    EXPECT_EQ(w.OptionsInterpolationData(), Data::None);
    w.status3x3_Bright(0, 0) = 1;  // monitor results alone do not count
    EXPECT_EQ(w.OptionsInterpolationData(), Data::None);
    w.ISO_testStatus(1, 8) = 1;
    EXPECT_EQ(w.OptionsInterpolationData(), Data::Recomputed);

    w.ISO_testSel().SetListIndex(1);
    ASSERT_EQ(w.ISO_test, 1);
    w.OptionsInterpolationChanged();
    EXPECT_EQ(w.ISO_test, 1);
    EXPECT_EQ(w.ISO_testSel().ListIndex(), 1);

    // "Color monitors" selects nothing.
    w.ISO_testSel().SetListIndex(3);
    w.OptionsInterpolationChanged();
    EXPECT_EQ(w.ISO_testSel().ListIndex(), 3);
}
