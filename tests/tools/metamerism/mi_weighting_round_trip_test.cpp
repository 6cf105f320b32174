// The CIE94 and CMC read-outs of the window follow the Preferences'
// weighting from the first computation on, whatever mode the RGB vs RGB
// window was left in, and a switch in the Preferences window and back gives
// the first figures again.

#include "dialogs/preferences/options_window.h"
#include "tests/tools/metamerism/mi_fixture.h"

namespace mi_test {
namespace {

using MiWeightingTest = MiTest;

QStringList shown(tools::MI& w) {
    return {w.MI_dataSMI(0).Text(), w.MI_dataSMI(1).Text(), w.MI_dataSMI(2).Text(), w.MI_dataMI().Text(),
            w.MI_CIIText(0).Text(), w.MI_CIIText(1).Text(), w.MI_CIIText(2).Text(), w.MI_CIIText(3).Text()};
}

TEST_F(MiWeightingTest, TheRgbVsRgbModeLeavesNoWeightingBehind) {
    tools::MI& w = mi();
    w.MI_illuminSel(0).SetListIndex(6);  // D65
    w.MI_illuminSel(1).SetListIndex(0);  // A
    // Worked out with the first-run weighting, the mean of both colours.
    seed(1, Tcs(2));
    seed(0, Tcs(1));
    for (const int formula : {1, 4}) {  // CIE94, CMC (2:1)
        w.MI_DeltaSel().SetListIndex(formula);
        GV::GUImode = 0;
        const QStringList mean = shown(w);
        // RGB vs RGB converting left to right, then right to left: the
        // window computes the same pair again with the same figures.
        for (const int guiMode : {1, 2}) {
            GV::GUImode = guiMode;
            seed(1, Tcs(2));
            seed(0, Tcs(1));
            EXPECT_EQ(shown(w), mean) << w.MI_DeltaSel().Text().toStdString() << ", RGB vs RGB mode " << guiMode;
        }
        // The Preferences' switch there and back, with RGB vs RGB converting.
        auto& options = framework::Instance<dialogs::Options>(framework::Creation::Hidden);
        options.Show();
        options.DeltaE_refButton(1).SetValue(true);
        const QStringList reference = shown(w);
        EXPECT_NE(reference[0], mean[0]) << "weighted by the standard";
        options.DeltaE_refButton(0).SetValue(true);
        EXPECT_EQ(shown(w), mean) << w.MI_DeltaSel().Text().toStdString();
        options.Hide();
    }
    GV::GUImode = 0;
}

}  // namespace
}  // namespace mi_test
