// What a change in the Preferences window pushes into the open tools: which
// hook of which tool, in which order, and the spacing rule of the L*C*h pad.

#include "options_fixture.h"
#include "tests/support/clicks.h"

#include <QApplication>

using namespace options_test;
using framework::PromptButton;

namespace {

// Adds a standard stack of three fake tools to the fixture, so that a test can tell from the order
// of the logged hooks whether a change walked the tools from the back or from the front.
class OptionsPushTest : public OptionsTest {
protected:
    // Window1 at the back, then CRI, MI in front; the Preferences window on top.
    dialogs::Options& withTools() {
        // The order of these calls sets the stacking, because tool() shows its window in front of
        // the ones made before it. Swapping two of them would break the hook orders expected
        // below.
        tool<kWindow1>();
        tool<kCRI>();
        tool<kMI>();
        dialogs::Options& w = open();
        // Drops whatever was logged while the windows were made, so that the first change a test
        // makes is compared with its own hooks alone.
        hooks();
        return w;
    }
};

}  // namespace

// The cases run in turn on one window, and each starts from the settings the earlier ones left.
// Choosing adaptation button 1 is silent because CIECAT02 is already set; button 0 then makes a
// real change. The bars map to values by position: 5 on bar 0 stores 5 / 10 = 0.5, and 30 on bar 1
// stores 30 + 5 = 35.
TEST_F(OptionsPushTest, EachChangeStoresItsSettingAndTellsTheTools) {
    dialogs::Options& w = withTools();
    // Recomputing runs from the rear tool to the front one, so Window1 comes first; the other
    // hooks expected from all three tools run the opposite way, starting with MI.
    const QStringList backToFront{"Window1 recompute", "CRI recompute", "MI recompute"};
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<bool()> stored;
        QStringList hooks;
    } cases[] = {
        {"gamma, every tool, the last first", [&] { w.gammaOption().SetValue(true); },
         [] { return GV::gammaMode == 0; }, backToFront},
        {"clipping, the RGB vs RGB window only", [&] { w.clipZeroOption().SetValue(false); },
         [] { return GV::PrefRGBvsRGB_clipXYZ == "0"; }, {"Window1 recompute"}},
        {"the same adaptation again: nothing", [&] { w.CAToptionButton(1).SetValue(true); },
         [] { return GV::PrefRGBvsRGB_CAT == "CIECAT02"; }, {}},
        {"another adaptation", [&] { w.CAToptionButton(0).SetValue(true); },
         [] { return GV::PrefRGBvsRGB_CAT == "Bradford"; }, backToFront},
        {"dim, front to back", [&] { w.dimOption().SetValue(true); },
         [] { return GV::DIMmode == 1 && GV::grColor == GV::grColorDim; }, {"MI dim", "CRI dim", "Window1 dim"}},
        {"pad borders", [&] { w.LChBorderOption().SetValue(false); }, [] { return GV::LChBorderMode == 0; },
         {"MI borders pad", "CRI borders pad", "Window1 borders pad"}},
        {"list borders", [&] { w.ListBorderOption().SetValue(true); }, [] { return GV::ListBorderMode == 1; },
         {"MI borders list", "CRI borders list", "Window1 borders list"}},
        {"patch displays", [&] { w.hideCanvasOption().SetValue(true); }, [] { return GV::hideCanvasMode == 1; },
         {"MI patches", "CRI patches", "Window1 patches"}},
        {"reference mode", [&] { w.DeltaE_refButton(1).SetValue(true); }, [] { return GV::RefSampleMode == 1; },
         {"MI reference", "CRI reference", "Window1 reference"}},
        {"gamut fix", [&] { w.CIECAT02gamutButton(1).SetValue(true); }, [] { return GV::PrefCRI_stdCAT02 == 1; },
         {"MI gamut", "CRI gamut", "Window1 gamut"}},
        {"print: stored only", [&] { w.printOption().SetValue(false); }, [] { return GV::printMode == 0; }, {}},
        {"sensitivity", [&] { w.LChPadScroll(0).SetValue(5); }, [] { return GV::DeltaPad == 0.5; },
         {"Window1 recompute"}},
        {"extent", [&] { w.LChPadScroll(1).SetValue(30); }, [] { return GV::DeltaExtent == 35.0; },
         {"Window1 recompute"}},
        {"interpolation without data: silent", [&] { w.InterpolationButton(1).SetValue(true); },
         [] { return GV::Pref_Interpolation == 1; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(c.stored());
        // hooks() empties the log as it returns it, so a hook too many fails the case that caused
        // it and does not spill into the next.
        EXPECT_EQ(hooks(), c.hooks);
    }
    // No question is due here: the fake tools keep their default of no interpolation data, and the
    // pad limits stay well apart, at 0.5 against 22 and then 35.
    EXPECT_TRUE(prompt.texts().isEmpty());

    // With no tool open a change only stores.
    framework::InstanceTable::DestroyAll();
    dialogs::Options& alone = open();
    // The first case left gammaMode at 0, so clearing the box is a real change to 1 and the empty
    // hook log means something.
    alone.gammaOption().SetValue(false);
    EXPECT_EQ(GV::gammaMode, 1);
    EXPECT_TRUE(hooks().isEmpty());
}

// The question is built from what the open tools hold. KeptAsMeasured data adds the CRI text but
// gets no hook after "Change", while Recomputed data adds the ISO text and does get one. With both
// present the CRI text comes first, then an empty line. "Revert" stores nothing and calls no hook.
TEST_F(OptionsPushTest, InterpolationAsksWhenAToolHoldsData) {
    using Data = ToolWindowBase::InterpolationData;
    const QString criText =
        "CRI tools: The interpolation setting will apply only to NEW measurements and NEW files with a 10 nm "
        "bandwidth!\nIf you wish to re-interpolate the current spectrums, you should export them in CGATS format "
        "with a 10 nm bandwith and reopen them with the new setting.\nImportant: This option does not affect files "
        "with 5 nm bandwidth spectrums!";
    const QString isoText = "ISO3664+ tools: The CRI and MI values of current measurements will be recomputed.";
    const struct {
        bool cri, iso;
        PromptButton answer;
        QString message;
        int stored;
        QStringList hooks;
    } cases[] = {
        {true, false, PromptButton::Action, criText, 1, {}},
        {false, true, PromptButton::Action, isoText, 1, {"ISO3664 interpolation"}},
        {true, true, PromptButton::Action, criText + "\n\n" + isoText, 1, {"ISO3664 interpolation"}},
        {false, true, PromptButton::Cancel, isoText, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.left(4).toStdString());
        framework::InstanceTable::DestroyAll();
        prompt.shown.clear();
        // The accepted cases leave 1 behind. Going back to 0 before the window opens makes
        // choosing button 1 a change again.
        GV::Pref_Interpolation = 0;
        tool<kCRI>().data = c.cri ? Data::KeptAsMeasured : Data::None;
        tool<kISO>().data = c.iso ? Data::Recomputed : Data::None;
        dialogs::Options& w = open();
        hooks();
        // The answer has to be scripted before the button is set, since the question comes up
        // during SetValue.
        prompt.answer(c.answer);
        w.InterpolationButton(1).SetValue(true);
        EXPECT_EQ(GV::Pref_Interpolation, c.stored);
        // The control must agree with the stored value as well: after "Revert" button 0 is
        // selected again, although button 1 was the one set.
        EXPECT_EQ(w.InterpolationButton(c.stored).Value(), true);
        EXPECT_EQ(hooks(), c.hooks);
        // An ASSERT, because the lines below read the last prompt shown and there must be one.
        ASSERT_EQ(prompt.texts(), QStringList({c.message}));
        const auto& d = prompt.shown.back().dialog;
        EXPECT_EQ(d.title, "Spectral interpolation (Math tab)");
        EXPECT_EQ(d.actionCaption, "Change");
        EXPECT_EQ(d.cancelCaption, "Revert");
        EXPECT_EQ(d.explanation, "Click on \"Revert\" to go back to the previous setting.");
        EXPECT_EQ(prompt.beeps(), 1);
    }
}

// Bar 0 at 45 asks for 4.5, too close to an extent of 5, so the sensitivity falls back to 5 - 1 =
// 4.0, position 40. Bar 1 at 0 asks for 5 against a sensitivity of 5.5; the least extent is 6.5,
// which goes up to the whole degree 7, position 2. Exactly one unit apart, 6 against 5.0, is
// accepted and the drag goes on.
TEST_F(OptionsPushTest, PadLimitsKeepOneUnitApart) {
    const struct {
        double pad, extent;
        int bar, value;
        const char* message;
        double padAfter, extentAfter;
        int barAfter;
        const char* box;
    } cases[] = {
        {0.2, 5, 0, 45, "(EM-31)", 4.0, 5, 40, "4.0"},
        {5.5, 22, 1, 0, "(EM-32)", 5.5, 7, 2, "7"},
        {5.0, 22, 1, 1, nullptr, 5.0, 6, 1, "6"},
        {5.0, 22, 1, 0, "(EM-32)", 5.0, 6, 1, "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        framework::InstanceTable::DestroyAll();
        prompt.shown.clear();
        // The limits are set before the window opens, because opening places the bars from them.
        GV::DeltaPad = c.pad;
        GV::DeltaExtent = c.extent;
        tool<kWindow1>();
        dialogs::Options& w = open();
        hooks();
        // The user drags the thumb: the message ends the drag first.
        w.LChPadScroll(c.bar).setSliderDown(true);
        w.LChPadScroll(c.bar).SetValue(c.value);
        EXPECT_EQ(w.LChPadScroll(c.bar).isSliderDown(), c.message == nullptr);
        EXPECT_DOUBLE_EQ(GV::DeltaPad, c.padAfter);
        EXPECT_DOUBLE_EQ(GV::DeltaExtent, c.extentAfter);
        EXPECT_EQ(w.LChPadScroll(c.bar).Value(), c.barAfter);
        EXPECT_EQ((c.bar == 0 ? w.DeltaPadBox() : w.DeltaExtentBox()).Text(), c.box);
        if (c.message) {
            ASSERT_EQ(prompt.texts().size(), 1);
            EXPECT_TRUE(prompt.texts().front().startsWith(c.message));
        } else {
            EXPECT_TRUE(prompt.texts().isEmpty());
        }
        // One recompute is expected even when a value is refused and corrected, so putting the bar
        // back must not push a second one.
        EXPECT_EQ(hooks(), QStringList({"Window1 recompute"}));
        // In the accepted case the thumb is still held down, so the drag is ended here before the
        // next round destroys the window.
        w.LChPadScroll(c.bar).setSliderDown(false);
    }
}

// The arrow keys on the two bars of the L*C*h pad, one line step at a time,
// as the user moves them: the two limits exactly one unit apart are taken on
// either bar without a word; a step closer is refused with its whole message
// and put back, the extent to a whole number of degrees.
TEST_F(OptionsPushTest, ArrowKeysOnThePadBarsTakeOneUnitApartAndRefuseCloser) {
    const QString em31 = QStringLiteral(
        "(EM-31) The 'sensitivity' value has to be SMALLER than the 'hue search extent' by at least 1 unit.");
    const QString em32 = QStringLiteral(
        "(EM-32) The 'hue search extent' value has to be LARGER than the 'sensitivity' by at least 1 unit.");
    // A key moves a bar by one position, which is 0.1 on bar 0 and one degree on bar 1. From 3.9
    // the right key gives 4.0, just one below the extent of 5, and is taken; from 4.0 it would
    // give 4.1 and is refused. With a sensitivity of 5.5, going from 7 to 6 leaves only half a
    // unit, so 7 stays.
    const struct {
        double pad, extent;
        int bar, key;
        double padAfter, extentAfter;
        int barAfter;
        const char* box;
        QString message;
    } cases[] = {
        {3.9, 5, 0, Qt::Key_Right, 4.0, 5, 40, "4.0", {}},
        {4.0, 5, 0, Qt::Key_Right, 4.0, 5, 40, "4.0", em31},
        {0.1, 5, 0, Qt::Key_Left, 0.0, 5, 0, ".0", {}},
        {5.0, 7, 1, Qt::Key_Left, 5.0, 6, 1, "6", {}},
        {5.0, 6, 1, Qt::Key_Left, 5.0, 6, 1, "6", em32},
        {5.5, 7, 1, Qt::Key_Left, 5.5, 7, 2, "7", em32},
        {9.9, 59, 1, Qt::Key_Right, 9.9, 60, 55, "60", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pad " << c.pad << ", extent " << c.extent << ", bar " << c.bar);
        framework::InstanceTable::DestroyAll();
        prompt.shown.clear();
        GV::DeltaPad = c.pad;
        GV::DeltaExtent = c.extent;
        tool<kWindow1>();
        dialogs::Options& w = open();
        // The window opens on the Color page, and the bar can take the focus only once its own
        // page is showing.
        w.OptionsTab().ClickTab(dialogs::Options::kRGBPage);
        framework::ScrollBar& bar = w.LChPadScroll(c.bar);
        test_support::ShowWithFocus(w, bar);
        // The key goes to whichever control has the focus, so without this check a lost focus
        // would look like a wrong limit.
        ASSERT_EQ(QApplication::focusWidget(), &bar);
        hooks();
        test_support::KeyToFocus(w, c.key);
        EXPECT_DOUBLE_EQ(GV::DeltaPad, c.padAfter);
        EXPECT_DOUBLE_EQ(GV::DeltaExtent, c.extentAfter);
        EXPECT_EQ(bar.Value(), c.barAfter);
        EXPECT_EQ((c.bar == 0 ? w.DeltaPadBox() : w.DeltaExtentBox()).Text(), c.box);
        EXPECT_EQ(prompt.texts(), c.message.isEmpty() ? QStringList() : QStringList({c.message}));
        // A refused step also recomputes once, even though both limits end where they began.
        EXPECT_EQ(hooks(), QStringList({"Window1 recompute"}));
    }
}
