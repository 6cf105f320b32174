// The RGB vs RGB chapter's worked example done on the window with the
// program's own spaces and illuminants: each step's levels typed into the
// boxes as the user types them, its choices made in the lists, and the
// figures the step prints in bold (the boxes' texts, in box order) read from
// the window.

#include "manual_fixture.h"

#include "dialogs/preferences/options_window.h"
#include "tests/tools/typed_keys.h"
#include "tools/rgb_vs_rgb/window1.h"

#include <functional>

namespace {

using manual_test::Joined;
using manual_test::StepFigures;

class RgbManualExample : public manual_test::ManualProgramTest {
protected:
    tools::Window1& w() { return dynamic_cast<tools::Window1&>(tool("Window1")); }

    static void choose(framework::PopupMenu& list, const QString& item) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.List(i) == item) {
                list.SetListIndex(i);
                return;
            }
        ADD_FAILURE() << "no " << item.toStdString() << " in the list";
    }
    // The levels typed into the three boxes of side 1, each left as Tab leaves it.
    void typeLevels(int r, int g, int b) {
        const int levels[3] = {r, g, b};
        for (int i = 0; i < 3; ++i) {
            framework::TextField& box = w().RGBboxSp1(i);
            box.setFocus();
            box.selectAll();
            for (const QChar c : QString::number(levels[i]))
                typed_keys::Type(&box, c);
            typed_keys::Leave(&box);
        }
        settle();
    }
    static QStringList texts(const std::function<framework::TextField&(int)>& box, int first = 0) {
        return {box(first).Text(), box(first + 1).Text(), box(first + 2).Text()};
    }
    QStringList xyzLeft() { return texts([this](int i) -> framework::TextField& { return w().XYZsp1box(i); }); }
    QStringList labLeft() { return texts([this](int i) -> framework::TextField& { return w().LabBox(i); }); }
    QStringList rgbRight() { return texts([this](int i) -> framework::TextField& { return w().RGBboxSp2(i); }); }
    QStringList xyzRight() { return texts([this](int i) -> framework::TextField& { return w().XYZsp2box(i); }); }
    QStringList labRight() { return texts([this](int i) -> framework::TextField& { return w().LabBox(i); }, 3); }
};

TEST_F(RgbManualExample, EveryStepShowsTheFiguresOfTheChapter) {
    const QString section = manual_test::ChapterSection(QStringLiteral("20-rgb-vs-rgb.md"), QStringLiteral("## Worked example"));
    ASSERT_FALSE(section.isEmpty());
    tools::Window1& win = w();
    win.Show();
    settle();
    const QColor red(255, 0, 0);
    auto expectStep = [&section](int n, const QStringList& shown) {
        EXPECT_EQ(Joined(shown), Joined(StepFigures(section, n))) << "step " << n;
    };
    // 1-3: sRGB red in Compare mode, its XYZ, L*a*b* and L*C*h.
    choose(win.Sp1SpaceList(), QStringLiteral("sRGB"));
    typeLevels(255, 0, 0);
    choose(win.Sp1XYZlist(), QStringLiteral("XYZ"));
    expectStep(2, xyzLeft());
    choose(win.Sp1LabList(), QStringLiteral("L*a*b*"));
    const QStringList lab = labLeft();
    choose(win.Sp1XYZlist(), QStringLiteral("L*C*h"));
    expectStep(3, lab + xyzLeft());
    // 4: in D50 by the first-run transform, the read-out list's L*C*h
    // with it, by Bradford from the Preferences, and by the first one again
    // after the switch back.
    win.Sp1D50().SetValue(true);
    settle();
    const QStringList cat02 = labLeft();
    const QStringList lchD50 = xyzLeft();
    auto& options = framework::Instance<dialogs::Options>(framework::Creation::Hidden);
    options.Show();
    options.CAToptionButton(0).SetValue(true);
    settle();
    const QStringList bradford = labLeft();
    options.CAToptionButton(1).SetValue(true);
    settle();
    EXPECT_EQ(Joined(labLeft()), Joined(cat02)) << "the Preferences switched there and back";
    options.Hide();
    expectStep(4, cat02 + lchD50 + bradford);
    // The list's other read-outs keep the space's own white.
    choose(win.Sp1XYZlist(), QStringLiteral("XYZ"));
    const QStringList xyzInD50Mode = xyzLeft();
    win.Sp1D50().SetValue(false);
    settle();
    EXPECT_EQ(Joined(xyzInD50Mode), Joined(xyzLeft()));
    // 5: HSB and xyY.
    choose(win.Sp1XYZlist(), QStringLiteral("HSB"));
    const QStringList hsb = xyzLeft();
    choose(win.Sp1XYZlist(), QStringLiteral("xyY"));
    expectStep(5, hsb + xyzLeft());
    // 6: Convert mode, ProPhoto green into sRGB, every channel clipped.
    win.ModeButton().Push();
    settle();
    choose(win.Sp1SpaceList(), QStringLiteral("ProPhoto"));
    choose(win.Sp2SpaceList(), QStringLiteral("sRGB"));
    typeLevels(0, 255, 0);
    choose(win.Sp2XYZlist(), QStringLiteral("XYZ"));
    expectStep(6, rgbRight() + xyzRight());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(win.SpClipDisplay(3 + i).TextColor(), red) << "clip mark " << i;
    // 7: an in-gamut colour: its L*a*b* under D50, then sRGB and L*a*b* under D65.
    typeLevels(120, 110, 100);
    choose(win.Sp1LabList(), QStringLiteral("L*a*b*"));
    choose(win.Sp2LabList(), QStringLiteral("L*a*b*"));
    expectStep(7, labLeft() + rgbRight() + labRight());
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(win.SpClipDisplay(3 + i).TextColor(), red) << "clip mark " << i;
}

}  // namespace
