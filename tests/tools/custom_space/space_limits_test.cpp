// Each number box of the custom RGB space dialog held at the limits its own
// help line states when the box gets the focus: the help is read from the
// dialog, and numbers pasted at, just inside and beyond each end show, once
// the box is left with Tab, what that help promises.

#include "space_define_fixture.h"

#include "platform/desktop.h"
#include "tests/tools/typed_keys.h"

namespace custom_space_test {
namespace {

enum class Box { WhiteX, WhiteY, Offset, Gamma, Transition, Slope, Inverse };

struct LimitCase {
    Box box;
    const char* help;    // what the help line says of the limits
    const char* pasted;  // the clipboard's text, pasted over the whole box
    const char* shown;   // the box once left
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << int(c.box) << " \"" << c.pasted << '"'; }

// The white point: "Accepted values: 0 to 1"; the detailed curve's offset and
// transition "(min=0; max=1)", its gamma "(min=0.1; max=1)", its slope
// "(min=0; max=200)"; the simple curve's inverse gamma "(min=1; max=10)".
const LimitCase kCases[] = {
    {Box::WhiteX, "Accepted values: 0 to 1", "1.5", "1.00000"},
    {Box::WhiteX, "Accepted values: 0 to 1", "1", "1.00000"},
    {Box::WhiteX, "Accepted values: 0 to 1", "0.99999", "0.99999"},
    {Box::WhiteX, "Accepted values: 0 to 1", "0.00001", "0.00001"},
    {Box::WhiteX, "Accepted values: 0 to 1", "0", "0.00000"},
    {Box::WhiteY, "Accepted values: 0 to 1", "3", "1.00000"},
    {Box::WhiteY, "Accepted values: 0 to 1", "0.99999", "0.99999"},
    {Box::WhiteY, "Accepted values: 0 to 1", "0.00001", "0.00001"},
    {Box::WhiteY, "Accepted values: 0 to 1", "0", "0.00000"},

    {Box::Offset, "(min=0; max=1)", "1.5", "1.000000"},
    {Box::Offset, "(min=0; max=1)", "1", "1.000000"},
    {Box::Offset, "(min=0; max=1)", "0.999999", "0.999999"},
    {Box::Offset, "(min=0; max=1)", "0.000001", "0.000001"},
    {Box::Offset, "(min=0; max=1)", "0", "0.000000"},
    {Box::Transition, "(min=0; max=1)", "2", "1.000000"},
    {Box::Transition, "(min=0; max=1)", "0.999999", "0.999999"},
    {Box::Transition, "(min=0; max=1)", "0.000001", "0.000001"},
    {Box::Transition, "(min=0; max=1)", "0", "0.000000"},

    {Box::Gamma, "(min=0.1; max=1)", "1.5", "1.000000"},
    {Box::Gamma, "(min=0.1; max=1)", "1", "1.000000"},
    {Box::Gamma, "(min=0.1; max=1)", "0.999999", "0.999999"},
    {Box::Gamma, "(min=0.1; max=1)", "0.1", "0.100000"},
    {Box::Gamma, "(min=0.1; max=1)", "0.100001", "0.100001"},
    {Box::Gamma, "(min=0.1; max=1)", "0.099999", "0.000000"},  // "less than 0.1 will reset all"

    {Box::Slope, "(min=0; max=200)", "250", "200.000000"},
    {Box::Slope, "(min=0; max=200)", "200", "200.000000"},
    {Box::Slope, "(min=0; max=200)", "199.99", "199.990000"},
    {Box::Slope, "(min=0; max=200)", "0.000001", "0.000001"},
    {Box::Slope, "(min=0; max=200)", "0", "0.000000"},

    {Box::Inverse, "(min=1; max=10)", "10.5", "10.00000"},
    {Box::Inverse, "(min=1; max=10)", "10", "10.00000"},
    {Box::Inverse, "(min=1; max=10)", "9.99999", "9.999990"},
    {Box::Inverse, "(min=1; max=10)", "1.000001", "1.000001"},
    {Box::Inverse, "(min=1; max=10)", "1", "1.000000"},
    {Box::Inverse, "(min=1; max=10)", "0.99", "1.000000"},
};

class SpaceLimits : public SpaceDefineTest, public ::testing::WithParamInterface<LimitCase> {
protected:
    // Opens the dialog on a template whose boxes show the box's kind of
    // curve, and gives the box the focus as a click does.
    framework::TextField& focus(Box b) {
        SpaceDefine& d = dialog();
        d.Show();
        d.gammaSel().SetListIndex(b == Box::Inverse ? 2 : 5);  // "simple 2.2", "NTSC / PAL"
        framework::TextField* f = nullptr;
        switch (b) {
        case Box::WhiteX: f = &d.illuminInfo(0); break;
        case Box::WhiteY: f = &d.illuminInfo(1); break;
        case Box::Offset: f = &d.gammaInfo(0); break;
        case Box::Gamma: f = &d.gammaInfo(1); break;
        case Box::Transition: f = &d.gammaInfo(2); break;
        case Box::Slope: f = &d.gammaInfo(3); break;
        case Box::Inverse: f = &d.gammaSimpleInv(); break;
        }
        f->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        f->selectAll();
        return *f;
    }
    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard_;
};

TEST_P(SpaceLimits, APastedNumberIsHeldWhereTheHelpSays) {
    const LimitCase& c = GetParam();
    framework::TextField& box = focus(c.box);
    EXPECT_TRUE(dialog().Message().Text().contains(QLatin1String(c.help))) << dialog().Message().Text().toStdString();
    clipboard_.text = QString::fromLatin1(c.pasted);
    typed_keys::Paste(&box);
    typed_keys::Leave(&box);
    EXPECT_EQ(box.Text(), QLatin1String(c.shown));
}

INSTANTIATE_TEST_SUITE_P(EveryBox, SpaceLimits, ::testing::ValuesIn(kCases));

// At the white point's ends the other coordinates follow x + y + z = 1:
// x at 1 leaves y and z at 0; x at 0 leaves z = 1 - y.
TEST_F(SpaceDefineTest, TheWhitePointsOtherCoordinatesFollowItsLimits) {
    platform::Installed<platform::FakeClipboard, platform::Clipboard> clipboard;
    SpaceDefine& d = dialog();
    d.Show();
    d.illuminSel().SetListIndex(3);  // D65: 0.31270, 0.32900
    const auto paste = [&](framework::TextField& f, const char* text) {
        f.setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        f.selectAll();
        clipboard.text = QString::fromLatin1(text);
        typed_keys::Paste(&f);
        typed_keys::Leave(&f);
    };
    paste(d.illuminInfo(0), "0");
    EXPECT_EQ(d.illuminInfo(1).Text(), "0.32900");
    EXPECT_EQ(d.illuminInfo(2).Text(), "0.67100");
    paste(d.illuminInfo(1), "1.2");
    EXPECT_EQ(d.illuminInfo(0).Text(), "0.00000");
    EXPECT_EQ(d.illuminInfo(1).Text(), "1.00000");
    EXPECT_EQ(d.illuminInfo(2).Text(), "0.00000");
    paste(d.illuminInfo(0), "0.25");
    EXPECT_EQ(d.illuminInfo(1).Text(), "0.75000");
    EXPECT_EQ(d.illuminInfo(2).Text(), "0.00000");
}

}  // namespace
}  // namespace custom_space_test
