// The TM-30-20 report selector: its controls, how it opens from the stored
// choices, the double-quote rule, Reset data, OK and Cancel.

#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "shell/pictures.h"
#include "tests/tools/cri/report_rows.h"
#include "tools/cri/tm30_report_selector.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QKeyEvent>

#include <functional>

#include <gtest/gtest.h>

namespace {

namespace GV = GlobalVariables;
using tools::CRI_TM3018reports;

// Drives the report selector through its own controls and compares what it shows with the stored
// preferences, the rows of a list and a count of beeps. A test sets the stored values and list
// rows first, because the dialog reads them as it opens; open() then fetches the dialog for the
// fixture's list and keeps it in a guarded pointer, which the two checked-button helpers read.
// Style and resolution choices are expected in storage as soon as they are made, the typed texts
// only after OK. Globals are reset before and after each test, so no stored choice leaks into the
// next one.
class SelectorTest : public ::testing::Test {
protected:
    void SetUp() override { GV::resetForTests(); }
    // The dialog goes before the window list is cleared and the globals are reset. The pointer
    // turns null if DestroyAll() already deleted the dialog, so the delete below cannot run twice
    // on it.
    void TearDown() override {
        framework::InstanceTable::DestroyAll();
        if (dialog)
            delete dialog;
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
    }
    // Must run before either checked-button helper, since both dereference the pointer set here.
    CRI_TM3018reports& open() {
        dialog = &CRI_TM3018reports::Get(list);
        return *dialog;
    }
    // Gives the lowest index that is on, or -1 when none is, so a group left without a choice
    // fails a comparison instead of passing as button 0.
    int checkedStyle() {
        for (int i = 0; i < 3; ++i)
            if (dialog->ReportStyleButton(i).Value())
                return i;
        return -1;
    }
    // Indexes 0 to 3 stand for 96, 150, 300 and 600 dpi, as the table of stored choices below
    // pairs them.
    int checkedDpi() {
        for (int i = 0; i < 4; ++i)
            if (dialog->ReportDpiButton(i).Value())
                return i;
        return -1;
    }
    // The dialog is opened for this list and reports Cancel to it, so the list has to outlive the
    // dialog; TearDown() deletes the dialog while the fixture's members still exist.
    cri_test::ReportRows list;
    framework::ScopedScriptedPrompt prompt;
    // A QPointer becomes null when its object is destroyed, which is why tests can ask for "gone
    // or closed" after OK or Cancel without touching a dead dialog.
    QPointer<CRI_TM3018reports> dialog;
};

TEST_F(SelectorTest, ControlsAsDesigned) {
    CRI_TM3018reports& d = open();
    EXPECT_EQ(d.Title(), "TM-30-20 report selector");
    EXPECT_EQ(d.Width(), 580);
    EXPECT_EQ(d.Height(), 475);
    EXPECT_FALSE(d.Resizable());
    EXPECT_EQ(d.Controls().size(), 30u);
    // The message label alone starts hidden; it appears once a straight quote has been removed.
    for (framework::ControlBase* c : d.Controls())
        EXPECT_EQ(c->Visible(), c->Name() != "MsgLabel") << c->Name().toStdString();
    EXPECT_EQ(d.InstructionLabel().Text(),
              "Use this form to fill the following data fields of the\r\n\"IES TM-30-20 Color Rendition Report\"");
    EXPECT_EQ(d.ShowPerformanceBox().Caption(), "Show \"Px | Vx | Fx\" performance");
    EXPECT_EQ(d.MsgLabel().Text(), "The straight double quote ( \" ) is not accepted!");
    const char* labels[] = {"Source:", "Date:", "Manufacturer:", "Model:", "Time:", "Notes:"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.FormLabel(i).Text(), labels[i]);
    EXPECT_TRUE(d.OKbutton().IsDefault());
    EXPECT_TRUE(d.PushButton1().IsCancel());
    // The two groups of radio buttons are separate sets.
    d.ReportDpiButton(3).SetValue(true);
    // Chosen after the resolution on purpose: in one shared set this click would switch button 3
    // off and checkedDpi() would return -1.
    d.ReportStyleButton(1).SetValue(true);
    EXPECT_EQ(checkedDpi(), 3);
    EXPECT_EQ(checkedStyle(), 1);
    // The previews fit their canvases at every scale.
    const shell::pictures::Picture previews[] = {shell::pictures::TM3018_SimpleReport(),
                                                 shell::pictures::TM3018_IntermediateReport(),
                                                 shell::pictures::TM3018_FullReport()};
    for (int i = 0; i < 3; ++i) {
        // Stops the test here on a null picture, because the lines below dereference it.
        ASSERT_TRUE(previews[i]);
        EXPECT_EQ(previews[i]->Width(), d.ReportCanvas(i).Width()) << i;
        EXPECT_EQ(previews[i]->Height(), d.ReportCanvas(i).Height()) << i;
        // An image at scale s has s times the canvas size in pixels: a canvas 100 wide needs
        // images 200 and 300 wide.
        for (int s : {2, 3}) {
            ASSERT_TRUE(previews[i]->HasScale(s));
            EXPECT_EQ(previews[i]->Image(s).width(), s * d.ReportCanvas(i).Width()) << i << " @" << s;
            EXPECT_EQ(previews[i]->Image(s).height(), s * d.ReportCanvas(i).Height()) << i << " @" << s;
        }
        EXPECT_FALSE(d.ReportCanvas(i).Backdrop().isNull());
    }
}

TEST_F(SelectorTest, OpensOnTheStoredChoicesAndStoresWhatItShows) {
    // The first three fields are stored before opening, the next three are what the dialog must
    // show, and the last three are what storage must hold afterwards. Unknown values fall back and
    // the fallback is written back: 72 dpi is not offered, so button 1 is on and 150 is stored;
    // "full" in lower case does not match and becomes "Simple"; a performance text of "x" counts
    // as checked and is stored as "1".
    struct Case {
        const char* style;
        int dpi;
        const char* perf;
        int styleButton, dpiButton;
        bool checked;
        const char* storedStyle;
        int storedDpi;
        const char* storedPerf;
    } cases[] = {
        {"", 0, "", 0, 1, true, "Simple", 150, "1"},
        {"Intermediate", 72, "0", 1, 1, false, "Intermediate", 150, "0"},
        {"Full", 96, "1", 2, 0, true, "Full", 96, "1"},
        {"full", 300, "x", 0, 2, true, "Simple", 300, "1"},
        {"Simple", 600, "0", 0, 3, false, "Simple", 600, "0"},
        {"Simple", 150, "1", 0, 1, true, "Simple", 150, "1"},
    };
    for (const Case& c : cases) {
        GV::PrefCRI_TM3018report = c.style;
        GV::PrefCRI_RptResolution = c.dpi;
        GV::PrefCRI_RptShowPerf = c.perf;
        open();
        EXPECT_EQ(checkedStyle(), c.styleButton) << c.style;
        EXPECT_EQ(checkedDpi(), c.dpiButton) << c.dpi;
        EXPECT_EQ(dialog->ShowPerformanceBox().Value(), c.checked) << c.perf;
        EXPECT_EQ(GV::PrefCRI_TM3018report, c.storedStyle);
        EXPECT_EQ(GV::PrefCRI_RptResolution, c.storedDpi);
        EXPECT_EQ(GV::PrefCRI_RptShowPerf, c.storedPerf);
        // Each round has to close its dialog, as Get() hands an open one back for the same list
        // and the next case's stored values would not be read.
        dialog->PushButton1().Push();
        EXPECT_TRUE(!dialog || dialog->Closed());
    }
}

TEST_F(SelectorTest, FillsItsFieldsFromTheListAndTheStoredTexts) {
    // Two rows are checked, so the test can tell that the upper one wins, and its name holds
    // quotes, so the quote rule is met during opening too.
    list.rows = {{"Lamp 1", false}, {"Lamp \"2\"", true}, {"Lamp 3", true}};
    GV::PrefCRI_RptManufacturer = "Maker";
    GV::PrefCRI_RptModel = "M-1";
    GV::PrefCRI_RptNotes = "first\nsecond";
    // Source and date are stored only to show that they are not used: the field takes the checked
    // row's name and today's date instead.
    GV::PrefCRI_RptSource = "old source";
    GV::PrefCRI_RptDate = "old date";
    CRI_TM3018reports& d = open();
    EXPECT_EQ(d.DataField(0).Text(), "Lamp 2") << "the upper checked row, its quotes removed";
    EXPECT_TRUE(d.MsgLabel().Visible());
    // One beep for the whole text, although two quotes were removed from it.
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(d.DataField(1).Text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_FALSE(d.DataField(4).Text().isEmpty());
    EXPECT_EQ(d.DataField(2).Text(), "Maker");
    EXPECT_EQ(d.DataField(3).Text(), "M-1");
    EXPECT_EQ(d.NotesArea().Text(), "first\nsecond");
    d.DataField(0).LostFocus();
    EXPECT_FALSE(d.MsgLabel().Visible());
}

TEST_F(SelectorTest, StraightQuotesAreRemovedWhereverTheyArrive) {
    CRI_TM3018reports& d = open();
    framework::TextField& f = d.DataField(3);
    f.SetText("AB");
    f.setCursorPosition(1);
    // Six characters pasted at position 1 put the caret at 7; taking out the three quotes moves it
    // back to 4.
    QApplication::clipboard()->setText("x\"y\"z\"");
    f.paste();
    EXPECT_EQ(f.Text(), "AxyzB");
    EXPECT_EQ(f.cursorPosition(), 4) << "the caret where the paste left it, back by the three quotes";
    EXPECT_TRUE(d.MsgLabel().Visible());
    EXPECT_EQ(prompt.beeps(), 1);
    // Only the straight double quote is refused. Typographic and single quotes pass unchanged, and
    // the beep count stays at 1.
    f.SetText(QString::fromUtf8("\u201Ctypographic\u201D and 'single'"));
    EXPECT_EQ(f.Text(), QString::fromUtf8("\u201Ctypographic\u201D and 'single'"));
    EXPECT_EQ(prompt.beeps(), 1);
    d.DataField(3).LostFocus();
    EXPECT_FALSE(d.MsgLabel().Visible());

    framework::NotesArea& n = d.NotesArea();
    n.SetText("line one\nline two");
    // Position 8 is the end of "line one". The inserted quote moves the caret to 9 and its removal
    // brings it back to 8, not to the end of the text.
    n.SetSelStart(8);
    n.insertPlainText("\"");
    EXPECT_EQ(n.Text(), "line one\nline two");
    EXPECT_EQ(n.SelStart(), 8);
    EXPECT_TRUE(d.MsgLabel().Visible());
    EXPECT_EQ(prompt.beeps(), 2);
    n.LostFocus();
    EXPECT_FALSE(d.MsgLabel().Visible());
    // A quote removed before the start of the text leaves the caret at 0.
    n.SetText("\"\"abc");
    EXPECT_EQ(n.Text(), "abc");
    EXPECT_EQ(n.SelStart(), 0);
}

TEST_F(SelectorTest, ResetDataOkAndCancel) {
    GV::PrefCRI_RptManufacturer = "Maker";
    GV::PrefCRI_RptModel = "M-1";
    GV::PrefCRI_RptNotes = "kept";
    CRI_TM3018reports& d = open();
    // The list has no rows here, so Reset data finds no name to put in place of the typed source,
    // whereas the date can always be set to today again.
    d.DataField(0).SetText("typed source");
    d.DataField(1).SetText("yesterday");
    d.ReportDpiButton(3).SetValue(true);
    d.ClearButton().Push();
    EXPECT_EQ(d.DataField(0).Text(), "typed source") << "no checked row: Source stays";
    EXPECT_EQ(d.DataField(1).Text(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(d.DataField(2).Text(), "");
    EXPECT_EQ(d.DataField(3).Text(), "");
    EXPECT_EQ(d.NotesArea().Text(), "");
    EXPECT_EQ(checkedDpi(), 3);
    // Cancel after Reset: the stored texts stay, the choices made stay too.
    d.PushButton1().Push();
    EXPECT_TRUE(list.cancelled);
    EXPECT_EQ(GV::PrefCRI_RptManufacturer, "Maker");
    EXPECT_EQ(GV::PrefCRI_RptNotes, "kept");
    // The resolution was stored when button 3 was chosen, so Cancel does not take it back.
    EXPECT_EQ(GV::PrefCRI_RptResolution, 600);

    // The same list serves the second opening, and its flag must be down for the check after OK to
    // mean anything.
    list.cancelled = false;
    list.rows = {{"Lamp A", true}};
    CRI_TM3018reports& e = open();
    EXPECT_EQ(checkedDpi(), 3) << "the next opening shows 600 dpi";
    // A click on a preview picture works like its radio button: style 2 is chosen and "Full" is
    // stored before OK is pushed.
    e.ReportCanvas(2).MouseDown(5, 5);
    EXPECT_EQ(checkedStyle(), 2);
    EXPECT_EQ(GV::PrefCRI_TM3018report, "Full");
    e.DataField(4).SetText("10:15");
    // The field opened with the stored "Maker"; emptying it must overwrite that text, while the
    // untouched model is stored again as "M-1".
    e.DataField(2).SetText("");
    // Line ends are normalised on the way to storage: CR LF goes in and a single LF comes out.
    e.NotesArea().SetText("two\r\nlines");
    e.OKbutton().Push();
    EXPECT_FALSE(list.cancelled);
    EXPECT_EQ(GV::PrefCRI_RptSource, "Lamp A");
    EXPECT_EQ(GV::PrefCRI_RptDate, QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(GV::PrefCRI_RptTime, "10:15");
    EXPECT_EQ(GV::PrefCRI_RptManufacturer, "");
    EXPECT_EQ(GV::PrefCRI_RptModel, "M-1");
    EXPECT_EQ(GV::PrefCRI_RptNotes, "two\nlines");
    EXPECT_TRUE(!dialog || dialog->Closed());
}

// A selector still open for one list is not handed to another: the second
// list gets its own dialog, and its Cancel reaches the second list only.
TEST_F(SelectorTest, ASelectorOpenForAnotherListIsNotReused) {
    CRI_TM3018reports* first = nullptr;
    {
        cri_test::ReportRows gone;
        first = &CRI_TM3018reports::Get(gone);
        EXPECT_EQ(&CRI_TM3018reports::Get(gone), first);
    }
    // Taken before the second selector opens, so that its turning null proves the first one was
    // destroyed and not merely left behind.
    QPointer<CRI_TM3018reports> stale(first);
    open();
    EXPECT_TRUE(stale.isNull());
    dialog->PushButton1().Push();
    EXPECT_TRUE(list.cancelled);
}

}  // namespace

namespace {

// The arrow keys choose in each group of radio buttons, as a click does:
// Down and Right the next button of the group (after the last, the first),
// Up and Left the one before; the focus goes along and stays in the group.
TEST_F(SelectorTest, TheArrowKeysChooseInEachGroupOfRadioButtons) {
    CRI_TM3018reports& d = open();
    // The keys go to the widget that has the focus, and there is none until the window is shown
    // and active.
    d.Show();
    QApplication::setActiveWindow(d.Self());
    QApplication::processEvents();
    // The press may move the focus, so the release looks the focused widget up again, as a real
    // keyboard would deliver it. The assertion returns from this lambda only, not from the test.
    const auto key = [](int code) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(at, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    };
    struct Step {
        int key;
        int chosen;
    };
    // Both groups run through the same loop, with the functions hiding which buttons are meant.
    // The style steps go 0, 1, 2, then wrap to 0 with Down and back to 2 with Up; the resolution
    // steps go 1, 2, 3, 0, 3.
    const struct {
        const char* group;
        std::function<framework::RadioButton&(int)> button;
        std::function<int()> checked;
        int start;
        std::vector<Step> steps;
    } groups[] = {
        {"report style", [&d](int i) -> framework::RadioButton& { return d.ReportStyleButton(i); },
         [this] { return checkedStyle(); }, 0,
         {{Qt::Key_Down, 1}, {Qt::Key_Right, 2}, {Qt::Key_Down, 0}, {Qt::Key_Up, 2}, {Qt::Key_Left, 1}}},
        {"resolution", [&d](int i) -> framework::RadioButton& { return d.ReportDpiButton(i); },
         [this] { return checkedDpi(); }, 1,
         {{Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 0}, {Qt::Key_Up, 3}}},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        g.button(g.start).SetValue(true);
        // Choosing a button by SetValue() is not relied on to focus it, so the focus is set
        // separately; otherwise the first key could go elsewhere.
        g.button(g.start).setFocus(Qt::TabFocusReason);
        for (const Step& s : g.steps) {
            SCOPED_TRACE(s.chosen);
            key(s.key);
            EXPECT_EQ(g.checked(), s.chosen);
            // The next key starts from the focused button, so focus and choice have to move
            // together.
            EXPECT_EQ(QApplication::focusWidget(), &g.button(s.chosen));
        }
    }
    // What the arrows chose is stored, as a click's choice is.
    EXPECT_EQ(GV::PrefCRI_TM3018report, d.ReportStyleButton(1).Caption());
    // The last resolution step ends on button 3, which is 600 dpi.
    EXPECT_EQ(GV::PrefCRI_RptResolution, 600);
}

}  // namespace
