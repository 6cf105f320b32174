// The Metamerism window's two sides: each selector recomputes both of them,
// and a patch shows its sample adapted from the white it was seen under.

#include "mi_fixture.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <string>
#include <functional>

namespace mi_test {
namespace {

class MiSidesTest : public MiTest {
protected:
    // What the window shows of both sides.
    QStringList shown() {
        tools::MI& w = mi();
        QStringList s;
        for (int i = 0; i <= 4; ++i)
            s << w.MI_data(i).Text();
        for (int i = 0; i <= 2; ++i)
            s << w.MI_dataSMI(i).Text();
        s << w.MI_dataMI().Text();
        for (int j = 0; j <= 3; ++j)
            s << w.MI_CIIText(j).Text() << w.results.PatchColor[static_cast<size_t>(j)].name();
        return s;
    }
};

// A grey sample shows the same grey on every patch, whatever the reference
// and test illuminants: its colour under a test light, carried to the
// reference white and from there to the display's D50, is the reference
// white scaled, so the pair of whites leaves no tint. Worked by hand: Y 40
// and 20 show as sRGB levels 1.055 * Y^(1/2.4) - 0.055 of 169.7 and 123.6
// (the 10-degree whites leave a tint of at most 3 levels).
TEST_F(MiSidesTest, AGreySamplesPatchIsOneGreyUnderEveryPairOfWhites) {
    tools::MI& w = mi();
    struct Pair {
        int reference, test0, test1;  // rows: 0 A, 2 C, 3 D50, 6 D65, 9 F2, 11 F11, 12 Amb-1 (not loaded)
    } pairs[] = {{6, 6, 6}, {6, 0, 11}, {0, 6, 9}, {11, 3, 0}, {2, 6, 6}, {12, 0, 6}};
    std::array<QColor, 4> first;
    for (const Pair& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.reference << " " << p.test0 << " " << p.test1);
        w.MI_illuminCII().SetListIndex(p.reference);
        w.MI_illuminSel(0).SetListIndex(p.test0);
        w.MI_illuminSel(1).SetListIndex(p.test1);
        seed(0, Flat(0.4));
        seed(1, Flat(0.2));
        for (size_t j = 0; j <= 3; ++j) {
            const QColor c = w.results.PatchColor[j];
            if (&p == &pairs[0])
                first[j] = c;
            const std::string name = c.name().toStdString();
            const int level = j < 2 ? 170 : 124;
            EXPECT_NEAR(c.green(), level, 2) << "patch " << j << " " << name;
            EXPECT_LE(std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}), 3)
                << "patch " << j << " " << name;
            EXPECT_NEAR(c.red(), first[j].red(), 1) << "patch " << j << " " << name;
            EXPECT_NEAR(c.green(), first[j].green(), 1) << "patch " << j << " " << name;
            EXPECT_NEAR(c.blue(), first[j].blue(), 1) << "patch " << j << " " << name;
        }
    }
}

// Each selector the user changes leaves both sides as a fresh computation of
// both under the new choice leaves them.
TEST_F(MiSidesTest, EverySelectorRecomputesBothSides) {
    tools::MI& w = mi();
    w.MI_illuminSel(0).SetListIndex(6);  // D65
    w.MI_illuminSel(1).SetListIndex(0);  // A
    const Spectrum left = Tcs(1), right = Tcs(2);
    seed(0, left);
    seed(1, right);
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"observer 2", [&] { w.MI_Observer(0).SetValue(true); }},
        {"first light F11", [&] { w.MI_illuminSel(0).SetListIndex(11); }},
        {"second light F2", [&] { w.MI_illuminSel(1).SetListIndex(9); }},
        {"reference C", [&] { w.MI_illuminCII().SetListIndex(2); }},
        {"formula CIEDE2000", [&] { w.MI_DeltaSel().SetListIndex(6); }},
        {"observer 10", [&] { w.MI_Observer(1).SetValue(true); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        const QStringList before = shown();
        c.change();
        const QStringList after = shown();
        EXPECT_NE(after, before);
        // Side 1 first, so that a side left stale by the change is not
        // hidden by its own recomputation.
        seed(1, right);
        seed(0, left);
        EXPECT_EQ(after, shown());
    }
}

}  // namespace
}  // namespace mi_test
