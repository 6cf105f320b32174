// The Density window's form and its layout per test and dot-area formula,
// the settings string it opens with and stores at quit, and the n factor
// entry.

#include "density_fixture.h"

#include "framework/tab_order.h"
#include "tests/support/key_text.h"

#include <QApplication>
#include <QKeyEvent>

namespace density_test {
namespace {

TEST_F(DensityTest, OpensFromTheDefaultSettingsInItsDesignState) {
    tools::Density& d = w();
    EXPECT_EQ(d.Title(), "Density");
    EXPECT_EQ(d.Width(), 580);
    EXPECT_EQ(d.Height(), 540);
    // "03001001000000": test 0, "Status T", Paper for tests 1 and 2.
    EXPECT_EQ(d.D_TestSel().Text(), "Reflection Density");
    EXPECT_EQ(d.densitySelect().Text(), "Status T");
    EXPECT_EQ(d.D_STDindex, 3);
    EXPECT_DOUBLE_EQ(d.D_nFactor, 1.7);
    EXPECT_EQ(d.D_setting(1, 0), 1);
    EXPECT_EQ(d.D_setting(2, 0), 1);
    EXPECT_EQ(d.D_setting(1, 2), 0);
    // Every lamp red, the average and reference controls off, "#1" on.
    EXPECT_EQ(lamps(), QString(15, 'r'));
    EXPECT_EQ(d.D_REFstatus().FillColor(), kRed);
    EXPECT_EQ(d.D_PAPERstatus().FillColor(), kRed);
    for (framework::ControlBase* c : std::initializer_list<framework::ControlBase*>{
             &d.D_showAvg(), &d.D_grabRefButton(), &d.D_clearRefButton(), &d.D_showRef()})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_TRUE(d.D_measNum(0).Value());
    // The open handlers: captionless mode group, radios one pixel down, grey fields.
    EXPECT_EQ(d.densityFModeGroup().Caption(), "");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.D_CMYKsel(i).Top(), 129 + 22 * i);
        EXPECT_EQ(d.densityData(i).palette().color(QPalette::Base), QColor(0xE1, 0xE1, 0xE1));
        EXPECT_FALSE(d.densityStatus(i).Visible());
    }
    EXPECT_FALSE(d.i1_densityValid);
    EXPECT_EQ(d.PatchCanvas().HelpTag().count('\n'), 2);
    EXPECT_TRUE(d.PatchCanvas().HelpTag().startsWith("Display profile: "));
    // The list: its columns, rows and no scroll bar.
    framework::ListBox& list = d.D_listbox();
    EXPECT_EQ(list.columnWidth(0), 40);
    EXPECT_EQ(list.Cell(3, 0), "K");
    EXPECT_EQ(list.Heading(1), "D paper");
    EXPECT_EQ(list.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The D1 lamp of slot #3 and the flags beside the Get buttons.
    EXPECT_EQ(d.D_MEASstatus(12).Left(), 128);
    EXPECT_EQ(d.D_MEASstatus(12).Top(), 428);
    EXPECT_EQ(d.nextD_flag(2).Left(), d.densityGet(2).Left() + 61 + 6);
}

// Tab from Calibrate goes on through the command row and round to the top
// row (the test and its standard, the measurement conditions) and the
// results list below it; it never stays in the list, and Shift+Tab walks
// back.
TEST_F(DensityTest, TabRunsFromCalibrateThroughTheSelectorsAndRoundTheWindow) {
    connect("i1Pro3(LA)");
    tools::Density& d = w();
    d.updateFlags(0, true);
    d.ShowFront();
    QApplication::processEvents();
    ASSERT_TRUE(d.Calibrate().Enabled());
    auto nameOf = [&d](QWidget* widget) {
        for (framework::ControlBase* c : d.Controls())
            if (c->Widget() == widget)
                return c->Index() == framework::ControlBase::kNoIndex
                           ? c->Name()
                           : c->Name() + QStringLiteral("(%1)").arg(c->Index());
        return QStringLiteral("?");
    };
    auto tab = [](bool back) {
        QWidget* at = QApplication::focusWidget();
        const int code = back ? Qt::Key_Backtab : Qt::Key_Tab;
        const Qt::KeyboardModifiers mods = back ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent e(QEvent::KeyPress, code, mods, test_support::PlatformText(code, mods));
        QApplication::sendEvent(at, &e);
    };
    d.Calibrate().Widget()->setFocus();
    QStringList forward;
    for (int i = 0; i < 60 && (forward.isEmpty() || forward.last() != "Calibrate"); ++i) {
        tab(false);
        forward << nameOf(QApplication::focusWidget());
    }
    ASSERT_EQ(forward.last(), "Calibrate") << forward.join(" ").toStdString();
    // After Calibrate: the rest of the command row, the test and its
    // standard, the conditions (one stop, M2, the chosen one), the list.
    ASSERT_GE(forward.size(), 7);
    EXPECT_EQ(forward.mid(0, 7),
              QStringList({"Export", "Help", "OK", "D_TestSel", "densitySelect", "MeasCondButton(2)", "D_listbox"}))
        << forward.join(" ").toStdString();
    const qsizetype listAt = forward.indexOf("D_listbox");
    EXPECT_LT(listAt, forward.size() - 1) << "Tab leaves the list";
    // Shift+Tab walks the same way back.
    QStringList backward;
    for (qsizetype i = 0; i < forward.size(); ++i) {
        tab(true);
        backward.prepend(nameOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(backward, QStringList{"Calibrate"} + forward.mid(0, forward.size() - 1)) << backward.join(" ").toStdString();
}

TEST_F(DensityTest, EachTestLaysTheWindowOut) {
    struct Row {
        int test;
        int listWidth, filterLeft;
        const char* headings;  // columns 2-4
        bool formula;
        int formulaHeight;
        const char* gets;      // captions of the shown Get buttons
        const char* labels;    // results labels 0-3
        const char* fields;    // shown results fields
        const char* samples;   // lamp column captions
        const char* ovals;     // shown lamps 5-9 / 10-14
        bool copy;
        bool absoluteEnabled, paperOn, manEnabled;
    };
    const Row rows[] = {
        {0, 310, 370, "D abs.|D rel.|1st ink (D1)", false, 0, "Get D", "|||", "....", "D||", "..", false, true, false,
         true},
        {1, 400, 460, "D solid|D tint|Dot Area", true, 85, "Get Ds|Get Dt", "|||", "....", "Ds|Dt|", "x.", true, false,
         true, true},
        {2, 400, 460, "Over-Print|2nd ink (D2)|1st ink (D1)", true, 51, "Get OP|Get D2|Get D1", "Trap:|||", "xx..",
         "OP|D2|D1", "xx", false, false, true, false},
        {3, 400, 460, "D solid|D tint|Print Contrast", false, 0, "Get Ds|Get Dt", "|||", "....", "Ds|Dt|", "x.", false,
         true, false, true},
        {4, 310, 370, "D abs.|Rank|Print Contrast", false, 0, "Get D", "Hue error:||Grayness:|Saturation:", "xxxx",
         "D||", "..", false, true, false, false},
    };
    tools::Density& d = w();
    for (const Row& r : rows) {
        selectTest(r.test);
        SCOPED_TRACE(r.test);
        EXPECT_EQ(d.D_test, r.test);
        EXPECT_EQ(d.D_listbox().Width(), r.listWidth);
        EXPECT_EQ(d.D_listbox().Height(), 108);
        EXPECT_EQ(d.densityFilterGroup().Left(), r.filterLeft);
        EXPECT_EQ(d.densityFilterMode(0).Left(), r.filterLeft + 13) << "the group's controls move with it";
        QStringList h;
        for (int c = 2; c <= 4; ++c)
            h << d.D_listbox().Heading(c);
        EXPECT_EQ(h.join('|'), r.headings);
        EXPECT_EQ(d.D_FormulaGroup().Visible(), r.formula);
        if (r.formula) {
            EXPECT_EQ(d.D_FormulaGroup().Height(), r.formulaHeight);
        }
        QStringList gets;
        for (int k = 0; k < 3; ++k)
            if (k == 0 || d.densityGet(k).Visible())
                gets << d.densityGet(k).Caption();
        EXPECT_EQ(gets.join('|'), r.gets);
        QStringList labels, samples;
        QString fields, ovals;
        for (int i = 0; i < 4; ++i) {
            labels << d.D_measText(i).Text();
            fields += d.densityData(i).Visible() ? 'x' : '.';
        }
        for (int i = 4; i < 7; ++i)
            samples << d.D_measText(i).Text();
        ovals += d.D_MEASstatus(5).Visible() ? 'x' : '.';
        ovals += d.D_MEASstatus(10).Visible() ? 'x' : '.';
        EXPECT_EQ(labels.join('|'), r.labels);
        EXPECT_EQ(fields, r.fields);
        EXPECT_EQ(samples.join('|'), r.samples);
        EXPECT_EQ(ovals, r.ovals);
        EXPECT_TRUE(d.D_MEASstatus(0).Visible());
        EXPECT_EQ(d.D_copyToAll().Visible(), r.copy);
        EXPECT_EQ(d.D_WBASEsel(0).Enabled(), r.absoluteEnabled);
        EXPECT_EQ(d.D_WBASEsel(1).Value(), r.paperOn);
        EXPECT_EQ(d.densityFilterMode(1).Enabled(), r.manEnabled);
        EXPECT_TRUE(d.D_measNum(0).Value());
        EXPECT_EQ(d.PatchCount(r.test), density::PatchesOf(r.test));
    }
    // Tests 1 and 2 stored "Paper"; test 2 "Auto"; back on test 0 its own base.
    EXPECT_EQ(d.D_setting(1, 0), 1);
    EXPECT_EQ(d.D_setting(2, 0), 1);
    EXPECT_EQ(d.D_setting(2, 1), 0);
    selectTest(0);
    EXPECT_TRUE(d.D_WBASEsel(0).Enabled());
    EXPECT_TRUE(d.D_WBASEsel(0).Value());
    // The formula list never holds the other test's formulas.
    selectTest(2);
    EXPECT_EQ(d.D_EqSel().ListCount(), 2);
    EXPECT_EQ(d.D_EqSel().List(1), "Brunner");
}

TEST_F(DensityTest, TheScTvFormulaRelabelsTheDotAreaTest) {
    tools::Density& d = w();
    selectTest(1);
    d.D_EqSel().SetListIndex(2);
    framework::ListBox& list = d.D_listbox();
    EXPECT_FALSE(d.D_nFactorIN().Visible());
    EXPECT_EQ(d.D_nFactorText().Text(), "ISO 20654:2018");
    EXPECT_EQ(d.D_nFactorText().Width(), 130);
    EXPECT_EQ(list.Height(), 42);
    EXPECT_EQ(list.Cell(0, 0), "Sp");
    EXPECT_EQ(list.Heading(3), QString(QChar(0x03BB)) + " (Rmin)");
    EXPECT_EQ(list.Heading(4), "TV");
    EXPECT_EQ(d.densityGet(0).Caption(), "Get S");
    EXPECT_EQ(d.densityGet(1).Caption(), "Get T");
    EXPECT_EQ(d.D_measText(4).Text(), "S");
    EXPECT_EQ(d.D_copyToAll().Caption(), "Copy S to all");
    EXPECT_TRUE(d.densityFilterMode(0).Value());
    EXPECT_FALSE(d.densityFilterMode(1).Enabled());
    EXPECT_FALSE(d.densityShowAll().Enabled());
    EXPECT_TRUE(d.densityShowAll().Value());
    EXPECT_EQ(d.D_setting(1, 2), 2);
    EXPECT_EQ(d.D_setting(1, 1), 0);
    EXPECT_EQ(d.nextD_flag(0).HelpTag(),
              "Click to assign the next i1 key input to the 'Tint' patch, do a right-click to lock/unlock");
    // Any other test gives the list its height and first row back.
    selectTest(3);
    EXPECT_EQ(list.Height(), 108);
    EXPECT_EQ(list.Cell(0, 0), "C");
    // Back on test 1 the remembered "SCTV" comes back.
    selectTest(1);
    EXPECT_EQ(d.D_EqSel().Text(), "SCTV");
    EXPECT_EQ(list.Height(), 42);
}

TEST_F(DensityTest, TheNFactorFieldFollowsTheFormulaAndItsRules) {
    tools::Density& d = w();
    selectTest(1);
    framework::TextField& n = d.D_nFactorIN();
    EXPECT_TRUE(n.ReadOnly());
    EXPECT_EQ(n.Text(), "1.00");
    // Typing into the read-only field changes nothing.
    n.SetText("3");
    EXPECT_DOUBLE_EQ(d.D_nFactor, 1.7);
    d.D_EqSel().SetListIndex(1);
    EXPECT_FALSE(n.ReadOnly());
    EXPECT_EQ(n.Text(), "1.70");
    EXPECT_EQ(n.palette().color(QPalette::Base), QColor(255, 255, 255));
    struct Edit {
        const char* typed;
        const char* shown;
        double n;
    };
    // A value outside 0.5..9.9 becomes the nearer bound in the box's mask;
    // an emptied box keeps the value it had.
    for (const Edit& e : {Edit{"12", "9.90", 9.9}, Edit{"", "9.90", 9.9}, Edit{"0.1", ".50", 0.5},
                          Edit{"", ".50", 0.5}, Edit{"2.5", "2.50", 2.5}}) {
        n.SetText(QString::fromLatin1(e.typed));
        EXPECT_EQ(n.Text(), e.shown) << e.typed;
        EXPECT_NEAR(d.D_nFactor, e.n, 1e-6) << e.typed;
    }
    // A lone separator leaves ".50" with its "5" selected.
    n.SetText(".");
    EXPECT_EQ(n.Text(), ".50");
    EXPECT_EQ(n.SelStart(), 1);
    EXPECT_EQ(n.SelText(), "5");
    n.SetText("2.5");
    // Murray-Davies shows 1.00 read-only and keeps the n factor.
    d.D_EqSel().SetListIndex(0);
    EXPECT_EQ(n.Text(), "1.00");
    EXPECT_TRUE(n.ReadOnly());
    EXPECT_DOUBLE_EQ(d.D_nFactor, 2.5);
    d.D_EqSel().SetListIndex(1);
    EXPECT_EQ(n.Text(), "2.50");
}

TEST_F(DensityTest, TheSettingsStringOpensTheWindowAndIsStoredAtQuit) {
    GV::ST_GUI_D = QStringLiteral("31");  // short: the rest reads 0
    tools::Density& d = w();
    EXPECT_EQ(d.D_TestSel().Text(), "Print Contrast");
    EXPECT_EQ(d.densitySelect().Text(), "Status E  (DIN)");
    EXPECT_EQ(d.D_listbox().Heading(4), "Print Contrast");
    for (int t = 0; t < 5; ++t)
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(d.D_setting(t, k), 0);
    selectTest(2);
    d.D_EqSel().SetListIndex(1);
    d.D_nFactor = 2.25;
    // A close while the program runs only hides the window.
    d.Close();
    EXPECT_FALSE(d.Visible());
    EXPECT_EQ(GV::ST_GUI_D, "31");
    EXPECT_EQ(host.calls, QStringList({"ToolReleased Density", "ToolbarPushTop"}));
    GV::RealQuit = true;
    d.Close();
    // Test 2, standard 1; test 2 stored "Paper", "Auto" and "Brunner"; the
    // never shown test 1 kept what it read.
    EXPECT_EQ(GV::ST_GUI_D, "21000001010000");
    EXPECT_DOUBLE_EQ(GV::ST_nFactor, 2.25);
}

}  // namespace
}  // namespace density_test
