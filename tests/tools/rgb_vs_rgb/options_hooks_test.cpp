// What the RGB vs RGB window does with the options the Preferences window
// pushes: the sides by its mode, the differences by the reference mode and
// the side modes, the deck sides by their view, and the patch displays.

#include "window1_fixture.h"

using namespace rgbtest;

namespace {

class RecordingWindow1 : public tools::Window1 {
public:
    QStringList calls;
    void recalcLeft() override { calls << "recalcLeft"; }
    void recalcRight() override { calls << "recalcRight"; }
    void DeltaCalc() override { calls << "DeltaCalc"; }
    void displayDelta() override { calls << "displayDelta"; }
    void displayDeck1() override { calls << "displayDeck1"; }
    void displayDeck2() override { calls << "displayDeck2"; }
    void displayCanvas(bool clip) override { calls << QString("displayCanvas %1").arg(clip); }
    void DisplayInvalidate() override { calls << "DisplayInvalidate"; }
};

class Window1OptionsTest : public Window1Test {
protected:
    RecordingWindow1& w() { return framework::Instance<RecordingWindow1>(); }
};

}  // namespace

TEST_F(Window1OptionsTest, PushedOptionsReachTheRightSides) {
    RecordingWindow1& win = w();
    const struct {
        int gui, space1, space2;
        std::function<void()> push;
        QStringList calls;
    } cases[] = {
        {0, 0, 0, [&] { win.OptionsRecompute(); }, {"recalcLeft", "recalcRight"}},
        {1, 0, 0, [&] { win.OptionsRecompute(); }, {"recalcLeft"}},
        {2, 0, 0, [&] { win.OptionsRecompute(); }, {"recalcRight"}},
        {0, 1, 1, [&] { win.OptionsReferenceChanged(); }, {"recalcLeft", "recalcRight"}},
        {0, 0, 1, [&] { win.OptionsReferenceChanged(); }, {"recalcRight"}},
        {0, 2, 0, [&] { win.OptionsReferenceChanged(); }, {"DeltaCalc", "displayDelta"}},
        {1, 1, 1, [&] { win.OptionsReferenceChanged(); }, {}},
        {0, 1, 0, [&] { win.OptionsDeckBordersChanged(true); }, {"displayDeck1"}},
        {0, 1, 0, [&] { win.OptionsDeckBordersChanged(false); }, {}},
        {0, 2, 2, [&] { win.OptionsDeckBordersChanged(false); }, {"displayDeck1", "displayDeck2"}},
        {2, 0, 0, [&] { win.OptionsPatchDisplaysChanged(); }, {"displayCanvas 1", "DisplayInvalidate"}},
    };
    for (const auto& c : cases) {
        GV::GUImode = c.gui;
        GV::space1mode = c.space1;
        GV::space2mode = c.space2;
        win.calls.clear();
        c.push();
        EXPECT_EQ(win.calls, c.calls) << c.gui << " " << c.space1 << " " << c.space2;
    }
}

// The dim option: the Compare mode's buttons take the grey pictures; in the
// Convert modes they keep theirs.
TEST_F(Window1OptionsTest, DimChangesTheCompareButtonsOnly) {
    RecordingWindow1& win = w();
    GV::GUImode = 0;
    GV::DIMmode = 1;
    const qint64 white = win.ModeButton().icon().cacheKey();
    win.OptionsDimChanged();
    const qint64 grey = win.ModeButton().icon().cacheKey();
    EXPECT_NE(grey, white);
    GV::GUImode = 1;
    GV::DIMmode = 0;
    win.OptionsDimChanged();
    EXPECT_EQ(win.ModeButton().icon().cacheKey(), grey);
}
