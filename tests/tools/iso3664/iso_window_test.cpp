// The ISO 3664+ window as the user meets it: its opening state, the test
// rows by instrument, the gating of the measuring buttons, the test and grid
// switches, positions by click and arrow keys, clearing, and the settings
// string written at quit.

#include "tests/tools/iso3664/iso_fixture.h"
#include "tools/iso3664/iso_report_forms.h"
#include "tests/support/clicks.h"
#include "tests/support/key_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace iso_test {
namespace {

using framework::PushButton;

// The tests drive one ISO 3664+ window through its own controls and handlers and read the outcome
// from its fields, groups, stores and timers. State enters through the GV globals (instrument
// name, last view, grid choice) and leaves through them too, as the settings string written on
// Close. What the window must take up on opening is therefore set before the first iso() call,
// while a grid preference set later comes into force with the next test(n). The fixture supplies
// test(n), which picks a viewing-condition row, and scripted prompts and file dialogs, so
// questions are answered from queues.
const QColor kBlack(0, 0, 0);

TEST_F(IsoTest, OpensWithEmptyReadOutsAndTheDesignedPlaces) {
    tools::ISO3664& w = iso();
    EXPECT_EQ(w.Title(), "ISO 3664+");
    EXPECT_EQ(w.Width(), 580);
    EXPECT_EQ(w.Height(), 540);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w.ISOdataBox(i).Text(), "") << i;
        EXPECT_EQ(w.ISOdataBox(i).palette().color(QPalette::Base), QColor(0xE1, 0xE1, 0xE1)) << i;
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(w.ISO_PF(i).Text(), "") << i;
        // Results start on a black base while the data boxes above start light grey, so the two
        // sets of fields are told apart by colour as well as by read-only state.
        EXPECT_EQ(w.ISO_PF(i).palette().color(QPalette::Base), kBlack) << i;
        EXPECT_TRUE(w.ISO_PF(i).ReadOnly()) << "a result no key edits";
    }
    EXPECT_EQ(w.ISO_TFtext().Text(), "");
    EXPECT_EQ(w.ISO_TuneTimer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.DropTimer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(w.TimerTakeAll().RunMode(), Timer::Mode::Off);
    // Set elements in their groups.
    EXPECT_EQ(QPoint(w.ISOdataBox(2).Left(), w.ISOdataBox(2).Top()), QPoint(96, 432));
    EXPECT_EQ(QPoint(w.ISO_PF(1).Left(), w.ISO_PF(1).Top()), QPoint(73, 463));
    EXPECT_EQ(QPoint(w.ISOdataBox(4).Left(), w.ISOdataBox(4).Top()), QPoint(302, 121));
    // Both coordinates exceed the window's 580 by 540, so this field is out of view when the
    // window opens.
    EXPECT_EQ(QPoint(w.ISO_PF(5).Left(), w.ISO_PF(5).Top()), QPoint(931, 848));
    EXPECT_EQ(w.ISOgenText(12).Text(), "VIEWING CONDITIONS");
    // The focus trap lies below the content; "Load..." is the cancel button.
    EXPECT_EQ(w.FocusTrap().Top(), 561);
    EXPECT_TRUE(w.ISO_loadData().IsCancel());
    EXPECT_FALSE(w.OK().IsCancel());
    // The list: headings and the eight samples.
    framework::ListBox& list = w.ISO_CRI_list();
    EXPECT_EQ(list.Heading(0), "Sample");
    EXPECT_EQ(list.Heading(2), "P/F");
    // An assertion that stops the test, because the cell reads below need rows 0 and 7 to exist.
    ASSERT_EQ(list.RowCount(), 8);
    EXPECT_EQ(list.Cell(0, 0), "1- light greyish red");
    EXPECT_EQ(list.Cell(7, 0), "8- light reddish purple");
    // The first column takes 67% of 197 pixels: 131.99, rounded to 132.
    EXPECT_EQ(list.columnWidth(0), qRound(0.67 * 197));
    // The monitor groups wait outside the window.
    EXPECT_GE(w.ColorTone_Group().Left(), 623);
    EXPECT_FALSE(w.ColorTone_Group().Visible());
    EXPECT_TRUE(w.ISO_unifGroup().Visible());
}

// Each case sets an instrument and a last view, then checks the chosen row and the measuring
// buttons. An unmatched view falls back to row 0. A NoAmb instrument cannot keep a print test, so
// a stored P1 opens on row 3, but a stored T1 stays on row 2. An unknown instrument name may
// measure, whereas an empty name may not.
TEST_F(IsoTest, TestRowsAndGatingFollowTheInstrument) {
    struct Case {
        const char* instrument;
        const char* lastView;
        int row;
        // notAvailable tells whether row 0 of the test menu carries the "(not available)" suffix;
        // canMeasure is the expected state of all the measuring buttons.
        bool notAvailable, canMeasure;
    };
    const Case cases[] = {
        {"", "", 0, false, false},
        {"i1Display Pro", "T1: Transparencies (direct viewing)", 2, false, false},
        {"SpyderX", "Color monitors", 3, false, false},
        {"i1Pro2", "P2: Prints: PRACTICAL appraisal", 1, false, true},
        {"i1Pro2NoAmb", "P1: Prints: CRITICAL comparison", 3, true, true},
        {"i1Pro3(LA)NoAmb", "T1: Transparencies (direct viewing)", 2, true, true},
        {"SomethingNew", "nothing like it", 0, false, true},
    };
    for (const Case& c : cases) {
        GV::InstrumentNameInternal = QString::fromLatin1(c.instrument);
        GV::PrefViewCondISO = QString::fromLatin1(c.lastView);
        tools::ISO3664& w = iso();
        // The globals have just changed, so the menu is rebuilt and the flags are updated by hand;
        // otherwise a window already open could still show the previous case.
        w.BuildModeSelMenu();
        w.updateFlags();
        EXPECT_EQ(w.ISO_testSel().ListIndex(), c.row) << c.instrument;
        EXPECT_EQ(w.ISO_test, c.row) << c.instrument;
        EXPECT_EQ(w.ISO_testSel().List(0).endsWith("(not available)"), c.notAvailable) << c.instrument;
        EXPECT_EQ(w.ISO_getData().Enabled(), c.canMeasure) << c.instrument;
        EXPECT_EQ(w.Calibrate().Enabled(), c.canMeasure);
        EXPECT_EQ(w.ISO_TuneButton().Enabled(), c.canMeasure);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.ISO_TakeALL(i).Enabled(), c.canMeasure);
        // Checked in one direction: without a usable instrument the flag must be hidden, but
        // nothing is claimed about it when measuring is possible.
        if (!c.canMeasure) {
            EXPECT_FALSE(w.next_flag().Visible());
        }
    }
}

TEST_F(IsoTest, AnInstrumentWithoutAmbientHeadRefusesTheprintTests) {
    GV::InstrumentNameInternal = QStringLiteral("DorAveNoAmb");
    tools::ISO3664& w = iso();
    // The rest of the test relies on row 3 being the one in force before the refused switch.
    ASSERT_EQ(w.ISO_test, 3);
    test(0);
    EXPECT_EQ(texts().back(), "The connected instrument cannot measure 'Ambient' illumination, and thus cannot be set "
                              "for the 'P1' or 'P2' condition.");
    EXPECT_EQ(w.ISO_test, 3);
    // The menu must go back together with ISO_test, or it would name a test that is not in force.
    EXPECT_EQ(w.ISO_testSel().ListIndex(), 3);
    EXPECT_EQ(w.ISOspecText(0).Text(), "Goal: 80 cd/m2 +");
    EXPECT_FALSE(w.ISO_CRIgroup().Visible());
    // The message count is taken after the refusal, so that the allowed switch can be shown to add
    // none.
    const qsizetype shown = texts().size();
    test(2);  // T1 needs no ambient head
    EXPECT_EQ(texts().size(), shown);
    EXPECT_EQ(w.ISO_test, 2);
}

// Print readings and 3x3 monitor readings are planted in separate stores, then the tests and grids
// are switched round. Switching may change what is shown, but must not erase either store.
TEST_F(IsoTest, TestSwitchSetsGoalsGroupsAndKeepsEveryStore) {
    tools::ISO3664& w = iso();
    w.ISO_Bright(0, 0) = 2000;
    w.ISO_testStatus(0, 0) = 1;
    w.ISO3x3_Bright(0, 0) = 123.4;
    w.status3x3_Bright(0, 0) = 1;
    GV::PrefISO_GridSelect = 0;
    test(3);
    EXPECT_EQ(w.ISOspecText(3).Text(), "Goal: max. u'v' offset: 0.025");
    EXPECT_EQ(w.ISOspecText(4).Text(), "Goal: N.A.");
    EXPECT_TRUE(w.MonitorBU_Group().Visible());
    EXPECT_EQ(QPoint(w.MonitorBU_Group().Left(), w.MonitorBU_Group().Top()), QPoint(195, 13));
    EXPECT_EQ(QPoint(w.ISO_gridSelGroup().Left(), w.ISO_gridSelGroup().Top()), QPoint(415, 405));
    EXPECT_FALSE(w.ColorTone_Group().Visible());
    EXPECT_FALSE(w.ISO_unifGroup().Visible());
    // The planted 123.4 is displayed as a whole number.
    EXPECT_EQ(field(0), "123 cd/m2");
    // The monitor target restored from the settings: row 9, "D65".
    EXPECT_EQ(w.ISO_targetSel().Text(), "D65");
    // The other grid's store shows nothing, and the first store is kept.
    w.ISO_gridSel(1).SetValue(true);
    EXPECT_EQ(GV::PrefISO_GridSelect, 1);
    EXPECT_TRUE(w.ColorTone_Group().Visible());
    EXPECT_FALSE(w.MonitorBU_Group().Visible());
    EXPECT_EQ(field(0), "");
    w.ISO_gridSel(0).SetValue(true);
    EXPECT_EQ(field(0), "123 cd/m2");
    test(2);
    EXPECT_EQ(w.ISOspecText(6).Text(), "Goal: 75% to 125%");
    EXPECT_EQ(w.ISOspecText(7).Text(), "zone");
    EXPECT_EQ(w.ISO_targetSel().Text(), "Goal");
    EXPECT_EQ(w.ISO_CRIsel().Text(), "D50");
    EXPECT_EQ(w.ISO_MIsel().Text(), "D50");
    test(0);
    EXPECT_EQ(w.ISOspecText(6).Text(), "Goal: 1m x 1m: 75-125%");
    EXPECT_EQ(w.ISOspecText(7).Text(), "1 m");
    EXPECT_TRUE(w.ISO_testStatus(0, 0));
    EXPECT_TRUE(w.status3x3_Bright(0, 0));
    EXPECT_EQ(GV::PrefViewCondISO, "P1: Prints: CRITICAL comparison");
}

// Changing the reference under P1 must leave P2 at D50, and the choice must be there again on
// return. The data box 4 is visible with "Auto" and hidden with "D50".
TEST_F(IsoTest, AReferenceChoiceIsKeptPerTestAndWrittenAtQuit) {
    tools::ISO3664& w = iso();
    w.ISO_CRIsel().SetListIndex(10);  // "Auto" for P1
    EXPECT_TRUE(w.ISOdataBox(4).Visible());
    test(1);
    EXPECT_EQ(w.ISO_CRIsel().Text(), "D50");
    EXPECT_FALSE(w.ISOdataBox(4).Visible());
    test(0);
    EXPECT_EQ(w.ISO_CRIsel().Text(), "Auto");
    test(3);
    GV::RealQuit = true;
    w.Close();
    // Against the default string in the next test, only the fourth and fifth digits differ: 06 has
    // become 10, the list index chosen above. The closing 09 is the monitor target's row.
    EXPECT_EQ(GV::ST_GUI_ISO, "312100120601206009");
}

TEST_F(IsoTest, TheDefaultSettingsComeBackUnchangedAtQuit) {
    GV::PrefViewCondISO = QStringLiteral("Color monitors");
    iso();
    // RealQuit is set before Close, since the settings string is expected from a close that ends
    // the program.
    GV::RealQuit = true;
    iso().Close();
    EXPECT_EQ(GV::ST_GUI_ISO, "312060120601206009");
}

TEST_F(IsoTest, TheGridChoiceOpensAsStored) {
    GV::PrefISO_GridSelect = 0;
    EXPECT_TRUE(iso().ISO_gridSel(0).Value());
    EXPECT_FALSE(iso().ISO_gridSel(1).Value());
}

// Position 0 is the centre cell; the others are numbered row by row around it. In the 3x3 grid the
// top row is 1 to 3, the middle row 4, 0, 5 and the bottom row 6 to 8. Left from the centre thus
// gives 4, Up from there gives 1, and character 31 moves back down to 4.
TEST_F(IsoTest, ArrowKeysMoveThePositionOfTheGridInForce) {
    tools::ISO3664& w = iso();
    auto press = [&w](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, test_support::PlatformText(key));
        QApplication::sendEvent(w.Self(), &e);
    };
    press(Qt::Key_Left);
    EXPECT_EQ(w.ISO3x3_position, 4);
    EXPECT_TRUE(w.ISO_posSel(4).Value());
    EXPECT_FALSE(w.ISO_posSel(0).Value());
    press(Qt::Key_Up);
    EXPECT_EQ(w.ISO3x3_position, 1);
    // The focus trap passes the keys on as well.
    EXPECT_TRUE(w.FocusTrap_KeyDown(QString(QChar(31))));
    EXPECT_EQ(w.ISO3x3_position, 4);
    EXPECT_FALSE(w.FocusTrap_KeyDown(QStringLiteral("x")));
    GV::PrefISO_GridSelect = 1;
    test(3);
    // In the 5x5 grid twelve cells come before the centre, so the cell to its right is 13. The 3x3
    // position is held separately and stays at 4.
    press(Qt::Key_Right);
    EXPECT_EQ(w.ISO5x5_position, 13);
    EXPECT_EQ(w.ISO3x3_position, 4);
    // A monitor series on the full-screen target takes every key itself.
    w.ISO_TFmode = 2;
    EXPECT_FALSE(w.SelectMeasPos(QString(QChar(29))));
    w.ISO_TFmode = 0;
}

TEST_F(IsoTest, ClicksOnTheMonitorGridsChooseTheCellUnderThePointer) {
    tools::ISO3664& w = iso();
    GV::PrefISO_GridSelect = 1;
    test(3);
    w.ColorTone_Canvas_MouseUp(280, 265);  // the last pixel: row and column 4
    EXPECT_EQ(w.ISO5x5_position, 24);
    // The middle of the canvas is row 2, column 2, which is position 0 and not 12; cells after the
    // centre keep their row-by-row index, as 4 * 5 + 4 = 24 above shows.
    w.ColorTone_Canvas_MouseUp(140, 130);
    EXPECT_EQ(w.ISO5x5_position, 0);
    // A release outside the canvas chooses nothing.
    w.ColorTone_Canvas_MouseUp(300, 10);
    w.ColorTone_Canvas_MouseUp(-3, 10);
    EXPECT_EQ(w.ISO5x5_position, 0);
    w.ISO_gridSel(0).SetValue(true);
    w.MonitorBU_Canvas_MouseUp(168, 159);
    EXPECT_EQ(w.ISO3x3_position, 8);
    // Here x is inside the canvas but y is below it; one coordinate out of range is enough to
    // leave the position alone.
    w.MonitorBU_Canvas_MouseUp(10, 170);
    EXPECT_EQ(w.ISO3x3_position, 8);
}

// Clearing a position acts on the selected tone. The colour temperature goes with tone 0: clearing
// tone 1 keeps 6500, clearing tone 0 resets it to 0.
TEST_F(IsoTest, ClearPositionOfOneMonitorToneKeepsTheOthers) {
    tools::ISO3664& w = iso();
    GV::PrefISO_GridSelect = 0;
    test(3);
    for (int tone = 0; tone < 3; ++tone) {
        w.ISO3x3_Bright(tone, 0) = 100 - 20 * tone;
        w.status3x3_Bright(tone, 0) = 1;
    }
    w.ISO3x3_CCT(0) = 6500;
    w.MonitorBU_ToneSel(1).SetValue(true);
    w.ISO_clearTest(1).Push();
    EXPECT_FALSE(w.status3x3_Bright(1, 0));
    EXPECT_TRUE(w.status3x3_Bright(0, 0));
    EXPECT_TRUE(w.status3x3_Bright(2, 0));
    EXPECT_EQ(w.ISO3x3_CCT(0), 6500);
    w.MonitorBU_ToneSel(0).SetValue(true);
    w.ISO_clearTest(1).Push();
    EXPECT_FALSE(w.status3x3_Bright(0, 0));
    EXPECT_EQ(w.ISO3x3_CCT(0), 0);
    EXPECT_TRUE(w.status3x3_Bright(2, 0));
}

TEST_F(IsoTest, ClearAllAsksOnlyWhenThereIsSomethingToClear) {
    tools::ISO3664& w = iso();
    w.ISO_clearAll(0).Push();
    EXPECT_TRUE(prompt.shown.empty());
    // Position 3 is marked as measured for both P1 and P2, so that clearing P1 can be shown to
    // spare P2.
    w.ISO_testStatus(0, 3) = w.ISO_testStatus(1, 3) = 1;
    w.ISO_Bright(0, 3) = 1800;
    prompt.answers.push_back(framework::PromptButton::Alternate);  // "No"
    w.ISO_clearAll(0).Push();
    EXPECT_TRUE(w.ISO_testStatus(0, 3));
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown.back().dialog.message, "Are you sure you want to clear the measurements for ALL positions?");
    EXPECT_EQ(prompt.shown.back().dialog.defaultButton, framework::PromptButton::Alternate) << "Return answers No";
    EXPECT_EQ(prompt.shown.back().dialog.explanation, "");
    // The one queued answer was used up by the push before, so this push gets the scripted
    // prompt's own answer.
    w.ISO_clearAll(0).Push();  // "Yes"
    EXPECT_FALSE(w.ISO_testStatus(0, 3));
    EXPECT_EQ(w.ISO_Bright(0, 3), 0);
    EXPECT_TRUE(w.ISO_testStatus(1, 3));  // P2 keeps its readings

    GV::PrefISO_GridSelect = 0;
    test(3);
    // The reading belongs to tone 1, so that tone is selected before the monitor's clear button is
    // pushed.
    w.status3x3_Bright(1, 5) = 1;
    w.MonitorBU_ToneSel(1).SetValue(true);
    w.ISO_clearAll(1).Push();
    EXPECT_EQ(prompt.shown.back().dialog.explanation, "This action will clear ONLY the  (Grey patches only)");
    EXPECT_FALSE(w.status3x3_Bright(1, 5));
}

// The read-outs are results the keyboard reaches: Tab only (a click leaves
// the focus where it is), Ctrl+C copies the text, no key edits it, and the
// arrows move the position as the window's own keys do.
TEST_F(IsoTest, ResultFieldsAreTabStopsThatCopyAndClaimClicks) {
    tools::ISO3664& w = iso();
    w.ShowFront();
    // Keyboard focus needs an active window, and the pending events must be handled before
    // setFocus can be relied on.
    QApplication::setActiveWindow(w.Self());
    QApplication::processEvents();
    EXPECT_TRUE(w.ISO_PF(0).MouseDown(3, 3));
    EXPECT_TRUE(w.ISOdataBox(4).MouseDown(3, 3));
    for (framework::TextField* f : {&w.ISOdataBox(1), &w.ISO_PF(1)}) {
        SCOPED_TRACE(f->Name().toStdString());
        EXPECT_EQ(f->focusPolicy(), Qt::TabFocus);
        f->SetText(QStringLiteral("0.0012"));
        f->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(f->hasFocus());
        // Both fields hold the same text, so without this reset the second field could pass on
        // what the first had copied.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        test_support::ChordToFocus(*w.Self(), Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.0012");
        test_support::KeyToFocus(*w.Self(), Qt::Key_5);
        test_support::KeyToFocus(*w.Self(), Qt::Key_Backspace);
        EXPECT_EQ(f->Text(), "0.0012") << "no key edits a result";
        // Read afresh for each field, because the press for the first field has already moved the
        // position.
        const int position = w.ISO3x3_position;
        test_support::KeyToFocus(*w.Self(), Qt::Key_Right);
        EXPECT_NE(w.ISO3x3_position, position) << "the arrows move the position";
        EXPECT_TRUE(f->hasFocus());
    }
    // Clicks leave the focus with the window: buttons, radios, the result
    // table and grids take it by Tab only, the positions' set at its chosen
    // button.
    for (int p = 0; p < 9; ++p)
        EXPECT_EQ(w.ISO_posSel(p).focusPolicy(), w.ISO_posSel(p).Value() ? Qt::TabFocus : Qt::NoFocus) << p;
    EXPECT_EQ(w.ISO_clearAll(0).focusPolicy(), Qt::TabFocus);
    for (const framework::ControlBase* c : std::initializer_list<const framework::ControlBase*>{
             &w.ISO_CRI_list(), &w.ISO_unifGroup(), &w.ColorTone_Canvas(), &w.MonitorBU_Canvas()})
        EXPECT_EQ(c->Widget()->focusPolicy(), Qt::TabFocus) << c->Name().toStdString();
}

TEST_F(IsoTest, EscapePressesLoad) {
    tools::ISO3664& w = iso();
    files.files.push_back(std::nullopt);  // the user cancels the dialog
    // The poll timer is running before the dialog opens and must be running again after it is
    // cancelled.
    poll().SetRunMode(Timer::Mode::Multiple);
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, test_support::PlatformText(Qt::Key_Escape));
    QApplication::sendEvent(w.Self(), &e);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

TEST_F(IsoTest, StopsATuneRunThroughItsButton) {
    tools::ISO3664& w = iso();
    // A run as the tune dialog leaves it, with an instrument connected.
    w.ISO_TuneButton().SetEnabled(true);
    w.ISO_TuneButton().SetCaption(QStringLiteral("Stop tuning"));
    w.ISO_TuneTimer().SetRunMode(Timer::Mode::Multiple);
    // Polling starts switched off, so finding it on afterwards proves that stopping the run
    // restarted it.
    poll().SetRunMode(Timer::Mode::Off);
    w.ISO_TuneButton().Push();
    EXPECT_EQ(w.ISO_TuneButton().Caption(), "Tune");
    EXPECT_EQ(w.ISO_TuneTimer().RunMode(), Timer::Mode::Off);
    EXPECT_EQ(poll().RunMode(), Timer::Mode::Multiple);
}

}  // namespace
}  // namespace iso_test
