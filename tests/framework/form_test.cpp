// The form kit: a table of descriptors made into registered controls in
// order, the window's style filling in what a row leaves unset, the handler
// table binding every control after its design values and refused where it
// does not fit the rows, timers given their actions by name, and a parent
// that is not there refused.

#include "framework/exception_guard.h"
#include "framework/fonts.h"
#include "framework/form.h"
#include "framework/page_panel.h"
#include "framework/timer.h"
#include "harness.h"
#include "tests/support/tab_walk.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace framework;
namespace f = framework::form;

namespace {

// Eight of the nine rows are controls and the last is a timer. Parents stand ahead of their
// children, because a row whose parent cannot be found is refused. The rows contrast on purpose:
// "Caption" 0 and "Value" leave their settings to the style, while "Caption" 1 and "Name" carry
// their own, so one build shows both outcomes.
std::vector<f::ControlSpec> table() {
    using enum f::Kind;
    return {
        f::R(GroupBox, "Group", f::kNone, "", 10, 10, 200, 120, 1, "Box"),
        f::R(Label, "Caption", 0, "Group", 20, 30, 80, 20, 0, "plain"),
        f::Colour(f::R(Label, "Caption", 1, "Group", 20, 60, 80, 20, 1, "red", f::AlignRight | f::Bold), 0xFF0000),
        f::R(TextField, "Value", f::kNone, "", 20, 140, 60, 20, 2, "1.5"),
        f::Back(f::Val(f::R(TextField, "Name", f::kNone, "", 90, 140, 60, 20, 3, "", f::Editable), 8), 0xFFFFFF),
        f::Framed(f::R(Oval, "Light", f::kNone, "", 220, 20, 9, 9, -1, "", f::Hidden), 0xFF0000, 0x000000, 1),
        f::Val(f::R(PagePanel, "Pages", f::kNone, "", 220, 40, 100, 100, 4), 2),
        f::R(RadioButton, "Choice", 0, f::Parent{"Pages", f::kNone, 1}, 230, 50, 60, 20, 0, "one", f::Selected),
        f::Clock("Tick", 250),
    };
}

// Each value differs from what an overriding row sets, so a check can tell which side won: centred
// against AlignRight, black against red text, grey 0xC0C0C0 against a white field, read-only
// against Editable.
const f::FormStyle kStyle{.font = QStringLiteral("SmallSystem"),
                          .labelAlign = TextAlign::Center,
                          .labelColour = 0x000000,
                          .fieldColour = 0x000080,
                          .fieldBack = 0xC0C0C0,
                          .fieldsReadOnly = true};

}  // namespace

TEST(FormKitTest, BuildsTheTableInOrderWithTheStyleWhereARowLeavesASettingUnset) {
    Harness w;
    QStringList bound;
    int ticks = 0;
    // Runs once for each control bound and notes it as name, slash, index. It only reads the
    // control, so the checks further down see what the rows and the style alone produced.
    const auto record = [&](ControlBase& c) {
        // The design values are in place before the handlers.
        if (c.Name() == QLatin1String("Choice")) {
            // The cast to a reference throws if "Choice" was made as another kind. Value() is
            // already true here because the row's Selected flag was applied before the handler
            // ran.
            EXPECT_TRUE(dynamic_cast<RadioButton&>(c).Value());
        }
        bound << c.Name() + QLatin1Char('/') + QString::number(c.Index());
    };
    f::Handlers handlers;
    // Seven names cover eight controls: an entry goes by name alone, so "Caption" is called for
    // index 0 and again for index 1.
    for (const char* name : {"Group", "Caption", "Value", "Name", "Light", "Pages", "Choice"})
        handlers.push_back({QString::fromLatin1(name), record});
    // The outer braces make a list holding one step, the whole table. The timer is not in the
    // handler list; its action is looked up by the name "Tick".
    f::BuildForm(w, {table()}, kStyle,
                 {.handlers = handlers, .timer = f::TimerActions({{QStringLiteral("Tick"), [&] { ++ticks; }}})});
    // Each record holds one slash and no control name contains one, so the slashes count the
    // handler calls: 7 names, with "Caption" counted twice, give 8.
    EXPECT_EQ(bound.join(' ').count('/'), 8) << bound.join(' ').toStdString();
    EXPECT_TRUE(bound.first().startsWith("Group/"));

    auto& plain = w.Ctl<Label>("Caption", 0);
    auto& red = w.Ctl<Label>("Caption", 1);
    EXPECT_EQ(plain.Widget()->parentWidget(), w.Ctl<GroupBox>("Group").Widget());
    // The group's left edge is at 10 and the row says 20. Left() gives back 20, not the 10 that
    // would be the offset from the group.
    EXPECT_EQ(plain.Left(), 20) << "window coordinates inside the group";
    // alignment() also carries the vertical flags, so the mask leaves just the horizontal part to
    // compare.
    EXPECT_EQ(plain.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << "the style's alignment";
    EXPECT_EQ(red.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << "the row's own";
    EXPECT_EQ(red.TextColor(), QColor(255, 0, 0));
    EXPECT_TRUE(red.Bold());
    // The expected family comes from ProgramFont, not from the literal name, so the check holds
    // whatever family that name resolves to.
    EXPECT_EQ(plain.font().family(), ProgramFont(QStringLiteral("SmallSystem"), 0, false, false, false).family());

    auto& value = w.Ctl<TextField>("Value");
    auto& name = w.Ctl<TextField>("Name");
    EXPECT_TRUE(value.isReadOnly());
    EXPECT_FALSE(name.isReadOnly()) << "Editable opens a field of a read-only style";
    EXPECT_EQ(value.Text(), "1.5");
    EXPECT_EQ(value.palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(name.palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
    // Colours are written 0xRRGGBB: 0x000080 has red 0, green 0 and blue 0x80.
    EXPECT_EQ(value.palette().color(QPalette::Text), QColor(0, 0, 0x80));
    // The 8 given through Val becomes the text limit of a field.
    EXPECT_EQ(name.LimitText(), 8);

    auto& light = w.Ctl<Oval>("Light");
    EXPECT_FALSE(light.Visible());
    EXPECT_EQ(light.FillColor(), QColor(255, 0, 0));

    auto& pages = w.Ctl<PagePanel>("Pages");
    // The 1 in the row's Parent picks the page, so the button's widget hangs from Page(1) and not
    // from the panel itself.
    EXPECT_EQ(w.Ctl<RadioButton>("Choice", 0).Widget()->parentWidget(), pages.Page(1));

    Timer& tick = w.GetTimer("Tick");
    EXPECT_EQ(tick.Period(), 250);
    // Building sets the period but does not start the timer. Fire() then runs the action directly,
    // so the test waits for no event loop and the count is exactly 1.
    EXPECT_EQ(tick.RunMode(), Timer::Mode::Off);
    tick.Fire();
    EXPECT_EQ(ticks, 1);
}

TEST(FormKitTest, AParentThatIsNotThereIsRefusedAndARowIsMadeOnce) {
    Harness w;
    using enum f::Kind;
    // One list is handed to both calls below, so what each of them adds, or fails to add, can be
    // read from it at the end.
    f::TabIndices tabs;
    EXPECT_THROW(f::BuildStep(w, {f::R(Label, "Orphan", f::kNone, "Nowhere", 0, 0, 10, 10, 0)}, kStyle, {}, tabs),
                 NilObjectError);
    EXPECT_EQ(w.FindControl("Orphan"), nullptr);
    // Name and index together identify a control, so the second row clashes with the first
    // although its position differs. "Caption" 0 and 1 in the table above share a name without a
    // clash.
    const std::vector<f::ControlSpec> twice{f::R(Label, "Same", 1, "", 0, 0, 10, 10, 0),
                                            f::R(Label, "Same", 1, "", 0, 20, 10, 10, 1)};
    EXPECT_THROW(f::BuildStep(w, twice, kStyle, {}, tabs), ProgramError);
    // The orphan and the repeated row added nothing; the one entry belongs to the first "Same"
    // row, which was made before the throw and stays in the window. A fatal assert is used because
    // the next line indexes the list.
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].first, w.FindControl("Same", 1));
}

TEST(FormKitTest, ARowsOwnBlackIsKeptBesideAStyleOfAnotherColour) {
    // Black is colour 0: a row that sets it sets a colour, as any other.
    using K = f::Kind;
    // Two pairs, each with one row that sets black and one that sets nothing. Were 0 taken to mean
    // unset, "Own" would come out red, and "OwnField" blue on green.
    const std::vector<f::ControlSpec> rows = {
        f::Colour(f::R(K::Label, "Own", f::kNone, "", 10, 10, 80, 20, 0, "black"), 0x000000),
        f::R(K::Label, "Styled", f::kNone, "", 10, 40, 80, 20, 1, "styled"),
        f::Back(f::Colour(f::R(K::TextField, "OwnField", f::kNone, "", 10, 70, 80, 20, 2, "1"), 0x000000), 0x000000),
        f::R(K::TextField, "StyledField", f::kNone, "", 10, 100, 80, 20, 3, "2"),
    };
    // None of the three style colours is black or equal to another, so a mix-up between text and
    // background would show as well.
    const f::FormStyle style{.labelColour = 0xFF0000, .fieldColour = 0x0000FF, .fieldBack = 0x00FF00};
    Harness w;
    f::BuildForm(w, {rows}, style, {});
    const QColor black(0, 0, 0);
    EXPECT_EQ(w.Ctl<Label>("Own").TextColor(), black);
    EXPECT_EQ(w.Ctl<Label>("Styled").TextColor(), QColor(255, 0, 0));
    auto& own = w.Ctl<TextField>("OwnField");
    auto& styled = w.Ctl<TextField>("StyledField");
    EXPECT_EQ(own.palette().color(QPalette::Text), black);
    EXPECT_EQ(own.palette().color(QPalette::Base), black);
    EXPECT_EQ(styled.palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(styled.palette().color(QPalette::Base), QColor(0, 255, 0));
}

namespace {

// A small form with a set of two buttons, a menu button, a canvas and a timer.
std::vector<std::vector<f::ControlSpec>> buttonsForm() {
    using enum f::Kind;
    // Two inner lists are two steps built into the same window. The captions "A" and "B" differ so
    // that a test can tell which member of "Go" it reached.
    return {{
                f::R(PushButton, "Go", 0, "", 10, 10, 60, 20, 0, "A"),
                f::R(PushButton, "Go", 1, "", 80, 10, 60, 20, 1, "B"),
                f::R(BevelButton, "Pick", f::kNone, "", 150, 10, 60, 20, 2, "Pick", f::MenuButton),
            },
            {
                f::R(Canvas, "Plot", f::kNone, "", 10, 40, 100, 50, -1),
                f::Clock("Tick", 100),
            }};
}

}  // namespace

TEST(FormKitTest, TheHandlerTableBindsEveryMemberOfANameAfterItsDesignSettings) {
    Harness w;
    std::vector<QString> pressed;
    int painted = 0;
    // "Pick" has no entry here and the form is still accepted: a menu button is not held to the
    // rule that a button needs a handler.
    f::BuildForm(w, buttonsForm(), kStyle,
                 {.handlers = {
                      f::On<PushButton>("Go",
                                        [&](PushButton& b) {
                                            // The design caption is in place before the handlers.
                                            const QString caption = b.Caption();
                                            // The caption is captured by copy because the local
                                            // ends when the handler returns, long before the
                                            // button is pushed. The list is captured by reference
                                            // and outlives both pushes.
                                            b.Action = [&pressed, caption] { pressed.push_back(caption); };
                                        }),
                      f::On<Canvas>("Plot", [&](Canvas& c) { c.Open = [&painted] { ++painted; }; }),
                      // A second entry of a name adds to the first.
                      f::On<Canvas>("Plot", [&](Canvas& c) { c.MouseExit = [&painted] { painted += 10; }; }),
                  }});
    // Pushed in reverse order, so the expected "B", "A" shows that each button kept its own
    // caption and that neither the last binding nor the row order decides the result.
    w.Ctl<PushButton>("Go", 1).Push();
    w.Ctl<PushButton>("Go", 0).Push();
    EXPECT_EQ(pressed, (std::vector<QString>{"B", "A"}));
    auto& plot = w.Ctl<Canvas>("Plot");
    // Both members being set shows that the second "Plot" entry did not replace the first.
    ASSERT_TRUE(plot.Open && plot.MouseExit);
    plot.Open();
    plot.MouseExit();
    // The two actions add different amounts, 1 and 10, so 11 means each ran once; one of them
    // running twice would give 2 or 20.
    EXPECT_EQ(painted, 11);
}

TEST(FormKitTest, AHandlerTableThatDoesNotFitTheRowsIsRefusedBeforeAnythingIsMade) {
    const auto noop = [](ControlBase&) {};
    // "Go" needs an action and not merely an entry, because a button left without one is refused.
    // The noop handler would therefore not do for the case that fits.
    const auto press = [](PushButton& b) { b.Action = [] {}; };
    struct Case {
        const char* what;
        f::Handlers handlers;
        QStringList faults;
    };
    // A fault is reported once for a name, not for each row: "Go" has two members but the last
    // case expects a single line. The canvas "Plot" may go without a handler, as the first case
    // shows.
    const std::vector<Case> cases{
        {"fits", {f::On<PushButton>("Go", press)}, {}},
        {"misspelt", {f::On<PushButton>("Go", press), {QStringLiteral("Plto"), noop}},
         {"The handler Plto has no control."}},
        {"a timer is no control", {f::On<PushButton>("Go", press), {QStringLiteral("Tick"), noop}},
         {"The handler Tick has no control."}},
        {"a button left out", {{QStringLiteral("Plot"), noop}}, {"The button Go has no handler."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f::HandlerFaults(buttonsForm(), c.handlers), c.faults) << c.what;
        // A new window for each case, so the check for an empty one is not upset by controls from
        // the case before.
        Harness w;
        if (c.faults.isEmpty()) {
            EXPECT_NO_THROW(f::BuildForm(w, buttonsForm(), kStyle, {.handlers = c.handlers})) << c.what;
        } else {
            EXPECT_THROW(f::BuildForm(w, buttonsForm(), kStyle, {.handlers = c.handlers}), ProgramError) << c.what;
            // The whole table is checked before the first row is made. This differs from a row
            // refused in BuildStep, where the controls made before it remain.
            EXPECT_TRUE(w.Controls().empty()) << c.what;
        }
    }
}

TEST(FormKitTest, AButtonItsHandlerLeavesWithoutAnActionOrAHandlerOfAnotherKindIsRefused) {
    Harness w;
    f::TabIndices tabs;
    const std::vector<f::ControlSpec> step{f::R(f::Kind::PushButton, "Go", f::kNone, "", 0, 0, 60, 20, 0, "Go")};
    EXPECT_THROW(f::BuildStep(w, step, kStyle, {.handlers = {f::On<PushButton>("Go", [](PushButton&) {})}}, tabs),
                 ProgramError);
    // A second window is needed: "Go" may remain in the first one, and a repeated row throws the
    // same ProgramError, which would let this check pass for the wrong reason.
    Harness v;
    EXPECT_THROW(f::BuildStep(v, step, kStyle, {.handlers = {f::On<Canvas>("Go", [](Canvas&) {})}}, tabs),
                 ProgramError);
}

// A radio set is one Tab stop, its chosen button while that one can take
// the focus: a chosen button that is disabled (as the form makes it, or
// later) gives the stop to the first enabled member, and takes it back once
// enabled again; a set with no enabled member is passed over by Tab.
TEST(FormKitTest, ADisabledChosenRadioButtonGivesItsSetsTabStopToAnEnabledOne) {
    using K = f::Kind;
    Harness w;
    f::BuildForm(w,
                 {{
                     f::R(K::TextField, "Before", f::kNone, "", 10, 10, 80, 20, 0, "", f::Editable),
                     f::R(K::GroupBox, "Set", f::kNone, "", 10, 40, 200, 100, 1, "Set"),
                     f::R(K::RadioButton, "Choice", 0, "Set", 20, 60, 100, 18, 0, "one"),
                     f::R(K::RadioButton, "Choice", 1, "Set", 20, 80, 100, 18, 1, "two"),
                     f::R(K::RadioButton, "Choice", 2, "Set", 20, 100, 100, 18, 2, "three", f::Selected | f::Disabled),
                     f::R(K::TextField, "After", f::kNone, "", 10, 150, 80, 20, 2, "", f::Editable),
                 }},
                 kStyle, {});
    QWidget* before = w.Ctl<TextField>("Before").Widget();
    QWidget* after = w.Ctl<TextField>("After").Widget();
    RadioButton* r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = &w.Ctl<RadioButton>("Choice", i);
    // Qt's Tab passes over widgets that are not visible, so the children are shown before any
    // walk.
    for (QWidget* c : w.Content()->findChildren<QWidget*>())
        c->show();
    ASSERT_TRUE(r[2]->Value());
    // What Tab visits between the two fields, from the first.
    const auto stops = [&] {
        // The walk is cut at the "After" field, leaving the stops inside the set. If that field is
        // not reached, the check fails without ending the test, the erase removes nothing and the
        // full walk is returned.
        std::vector<QWidget*> seen = test_support::WalkTab(w, before);
        const auto at = std::find(seen.begin(), seen.end(), after);
        EXPECT_NE(at, seen.end()) << "Tab reaches the field after the set";
        seen.erase(at, seen.end());
        return seen;
    };
    // The steps build on one another and cannot be reordered. For example, the fourth expects r[1]
    // only because r[0] has been disabled since the second, and the last expects r[0] because the
    // sixth enabled it inside a disabled box.
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<QWidget*> stops;
    } steps[] = {
        {"chosen and disabled by the form: the first enabled", [] {}, {r[0]}},
        {"the first disabled too: the next enabled", [&] { r[0]->SetEnabled(false); }, {r[1]}},
        {"the chosen one enabled: its own", [&] { r[2]->SetEnabled(true); }, {r[2]}},
        {"the chosen one disabled later", [&] { r[2]->SetEnabled(false); }, {r[1]}},
        {"no member enabled: the set is passed over", [&] { r[1]->SetEnabled(false); }, {}},
        {"the set's box disabled, a member enabled again",
         [&] {
             r[0]->SetEnabled(true);
             w.Ctl<GroupBox>("Set").SetEnabled(false);
         },
         {}},
        {"the set's box enabled again", [&] { w.Ctl<GroupBox>("Set").SetEnabled(true); }, {r[0]}},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(stops(), step.stops) << step.what;
        // The third button stays chosen through every step, even while another member holds the
        // Tab stop or the set has none.
        EXPECT_TRUE(r[2]->Value()) << "Tab chooses nothing";
    }
}
