// The printed reports' header forms and their data source: the quote rule
// as typed, over a selection and pasted, the message and focus loss, Clear
// all, OK and Return, the shared tester's name; ISOdataSet's one record and
// every field, the instrument cases among them.

#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "framework/window_list.h"
#include "io/export/export_clock.h"
#include "tests/support/program_questions.h"
#include "tools/iso3664/iso_data_set.h"
#include "tools/iso3664/iso_report_forms.h"
#include "tests/support/key_text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace iso_test {

namespace {

namespace GV = GlobalVariables;
using tools::ISO_FormMonitor;
using tools::ISO_FormPrint;

// sendEvent delivers the press before it returns, so a check can follow at once without running
// the event loop. The text argument carries the character to insert, and no key release is sent.
void type(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

class IsoReportFormTest : public ::testing::Test {
protected:
    // Settings and the window list are shared by the whole process, so each test starts by
    // emptying both.
    void SetUp() override {
        GV::resetForTests();
        framework::WindowList::instance().Clear();
    }
    // The recorded questions are checked while the prompt still holds them. Then the instances go
    // and pending events run, before the window list and the settings are emptied for the next
    // test.
    void TearDown() override {
        test_support::ExpectProgramQuestionDefaults(prompt.shown);
        framework::InstanceTable::DestroyAll();
        QApplication::processEvents();
        framework::WindowList::instance().Clear();
        GV::resetForTests();
    }
    framework::ScriptedPrompt prompt;
    // This must stay declared after prompt. Members are built in order and destroyed in reverse,
    // so the seam takes a finished prompt and lets go of it before it dies.
    platform::ScopedSeam<framework::UserPrompt> promptScope{prompt};
};

TEST_F(IsoReportFormTest, QuotesNeverEnterAField) {
    ISO_FormPrint& form = *framework::Create<ISO_FormPrint>();
    framework::TextField& f = form.Field(1);
    EXPECT_EQ(f.Text(), "");
    EXPECT_FALSE(form.MsgLabel().Visible());

    // Typed in the middle: removed, the caret where it was, the message, one beep.
    f.SetText(QStringLiteral("Lab 12"));
    // The caret sits between "Lab" and the space. An accepted quote would leave it at 4, so
    // finding 3 afterwards shows that both the text and the caret were put back.
    f.setCursorPosition(3);
    type(&f, Qt::Key_QuoteDbl, QStringLiteral("\""));
    EXPECT_EQ(f.Text(), "Lab 12");
    EXPECT_EQ(f.SelStart(), 3);
    EXPECT_TRUE(form.MsgLabel().Visible());
    EXPECT_EQ(prompt.beeps(), 1);

    // Over a selection: the selection goes, the caret where it began.
    f.SetSelection(1, 3);
    // The selection starts at 1 and is 3 long, "ab " with its blank, so "Lab 12" becomes "L12".
    // The quote is dropped, but it still replaces what was selected.
    type(&f, Qt::Key_QuoteDbl, QStringLiteral("\""));
    EXPECT_EQ(f.Text(), "L12");
    EXPECT_EQ(f.SelStart(), 1);
    // The beep count runs on through the whole test, so each later check expects the earlier beeps
    // plus its own.
    EXPECT_EQ(prompt.beeps(), 2);

    // Other edits leave the message; leaving the field hides it.
    type(&f, Qt::Key_A, QStringLiteral("a"));
    EXPECT_TRUE(form.MsgLabel().Visible());
    // The focus loss is sent straight to the field, so the test needs neither a shown window nor a
    // second control to take the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&f, &out);
    EXPECT_FALSE(form.MsgLabel().Visible());

    // Three quotes pasted into an empty field: one beep, the caret at the end.
    framework::TextField& g = form.Field(6);
    // insert puts in the whole text as one edit, as a paste does. Eight characters go in, three of
    // them quotes, so five remain and the caret ends at 5. The beep belongs to the edit and not to
    // each quote: the count goes from 2 to 3.
    g.insert(QStringLiteral("\"Ann\" \"B"));
    EXPECT_EQ(g.Text(), "Ann B");
    EXPECT_EQ(g.SelStart(), 5);
    EXPECT_EQ(prompt.beeps(), 3);

    // Typographic quotes and apostrophes stay, without a beep.
    const QString typographic = QStringLiteral("\u201CO'Neil\u201D \u2018x\u2019");
    // Only the straight double quote is refused. These curly quotes and the plain apostrophe are
    // other characters and must come back unchanged.
    g.SetText(typographic);
    EXPECT_EQ(g.Text(), typographic);
    EXPECT_EQ(prompt.beeps(), 3);
    form.Close();
}

TEST_F(IsoReportFormTest, OkStoresClearAllDoesNot) {
    // The blanks around the name show that loading does not trim. The two customer settings
    // differ, so a form that reads the wrong one is noticed.
    GV::PrefISO_RptCustomer = QStringLiteral(" Acme ");
    GV::PrefISO_RptUserName = QStringLiteral("Ann");
    GV::PrefISO_RptCustLoc = QStringLiteral("Monitor customer");
    {
        ISO_FormPrint& form = *framework::Create<ISO_FormPrint>();
        EXPECT_EQ(form.Field(0).Text(), " Acme ");
        EXPECT_EQ(form.Field(6).Text(), "Ann");
        EXPECT_EQ(form.windowTitle(), "ISO Report data fields");
        // This edit is not stored yet. It shows that Cancel keeps what was typed as well as what
        // was loaded.
        form.Field(4).SetText(QStringLiteral("D50"));
        // "Clear all" asks first; Cancel keeps every field.
        prompt.answer(framework::PromptButton::Cancel);
        form.ClearButton().Push();
        EXPECT_EQ(prompt.texts(), QStringList({"Do you want to clear all the fields of this form?"}));
        EXPECT_EQ(prompt.shown.back().dialog.defaultButton, framework::PromptButton::Cancel) << "Return keeps the fields";
        EXPECT_EQ(form.Field(0).Text(), " Acme ");
        EXPECT_EQ(form.Field(4).Text(), "D50");
        // The Cancel given above served the first question only. This second push is expected to
        // go through and empty all seven fields.
        form.ClearButton().Push();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(form.Field(i).Text(), "") << i;
        // Clearing touches the fields alone. The setting keeps its old value until OK stores the
        // form.
        EXPECT_EQ(GV::PrefISO_RptCustomer, " Acme ");
        form.Field(2).SetText(QStringLiteral("Booth 1"));
        form.Field(6).SetText(QStringLiteral("Bob"));
        // Return in a field presses OK, the default button.
        form.show();
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, test_support::PlatformText(Qt::Key_Return));
        QApplication::sendEvent(&form.Field(2), &ret);
        EXPECT_TRUE(form.Closed());
    }
    // Now the cleared field has been stored as well: OK writes empty fields too and does not keep
    // the old setting for them.
    EXPECT_EQ(GV::PrefISO_RptCustomer, "");
    EXPECT_EQ(GV::PrefISO_RptLightbooth, "Booth 1");
    EXPECT_EQ(GV::PrefISO_RptUserName, "Bob");
    // The print form has no part in this setting, so its OK must leave the value alone.
    EXPECT_EQ(GV::PrefISO_RptCustLoc, "Monitor customer");

    // The tester's name is shared; the monitor form keeps its own customer.
    ISO_FormMonitor& mon = *framework::Create<ISO_FormMonitor>();
    EXPECT_EQ(mon.Field(0).Text(), "Monitor customer");
    EXPECT_EQ(mon.Field(6).Text(), "Bob");
    EXPECT_FALSE(mon.MsgLabel().Visible());
    mon.Field(3).SetText(QStringLiteral("Linux 6"));
    // OK on this form stores the monitor settings and the tester's name. The lightbooth set by the
    // print form must survive it.
    mon.OKbutton().Push();
    EXPECT_TRUE(mon.Closed());
    EXPECT_EQ(GV::PrefISO_RptOS, "Linux 6");
    EXPECT_EQ(GV::PrefISO_RptLightbooth, "Booth 1");

    // A new form reads the settings afresh.
    ISO_FormMonitor& again = *framework::Create<ISO_FormMonitor>();
    // Creating the form again after a close gives another object, so the text checked next comes
    // from the stored setting and not from the old field.
    EXPECT_NE(&again, &mon);
    EXPECT_EQ(again.Field(3).Text(), "Linux 6");
    again.Close();
}

// Tab from the window goes down the fields first and reaches "Clear all" only
// after the last of them: a name typed after one Tab lands in the first field
// and a Space never presses "Clear all" by mistake.
TEST_F(IsoReportFormTest, TabGoesThroughTheFieldsBeforeClearAll) {
    // Both forms are created while the list is built, so the second already exists, not yet shown,
    // when the first is walked through.
    for (tools::ISO_ReportForm* form : std::initializer_list<tools::ISO_ReportForm*>{
             framework::Create<ISO_FormPrint>(), framework::Create<ISO_FormMonitor>()}) {
        SCOPED_TRACE(form->windowTitle().toStdString());
        form->show();
        form->activateWindow();
        QApplication::setActiveWindow(form);
        // The walk starts on the form itself, so that the first Tab has to land in the first
        // field.
        form->setFocus();
        std::vector<QWidget*> order;
        // Nine Tabs cover seven fields, "Clear all" and OK.
        for (int i = 0; i < 9; ++i) {
            QWidget* at = QApplication::focusWidget();
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, test_support::PlatformText(Qt::Key_Tab));
            QApplication::sendEvent(at ? at : form, &tab);
            // The stop is recorded after the Tab, so order[0] is where the first Tab leads,
            // order[7] is "Clear all" and order[8] is OK.
            order.push_back(QApplication::focusWidget());
        }
        // A control may pass the focus to a widget inside it, so a descendant of the control's
        // widget counts as the control.
        const auto is = [&](size_t k, framework::ControlBase& c) {
            return order[k] == c.Widget() || c.Widget()->isAncestorOf(order[k]);
        };
        for (int row = 0; row < 7; ++row)
            EXPECT_TRUE(is(static_cast<size_t>(row), form->Field(row))) << "stop " << row;
        EXPECT_TRUE(is(7, form->ClearButton()));
        EXPECT_TRUE(is(8, form->OKbutton()));
        form->Close();
    }
}

// ---- the data source ---------------------------------------------------------

class IsoDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        GV::resetForTests();
        // A fixed clock makes the date line predictable. The replacement stays in force for the
        // whole process until TearDown puts the real clock back.
        io::ExportClock() = [] { return QDateTime(QDate(2010, 3, 24), QTime(23, 22, 55)); };
    }
    void TearDown() override {
        io::ExportClock() = [] { return QDateTime::currentDateTime(); };
        GV::resetForTests();
    }
    // Each call builds a new data set, so it sees the settings as they are at that moment.
    // toString would turn an invalid value into an empty text, which is why OneRecord tests
    // validity on the variant itself.
    static QString field(const char* name) { return tools::ISOdataSet().Field(QLatin1String(name)).toString(); }
};

TEST_F(IsoDataSetTest, OneRecord) {
    tools::ISOdataSet d;
    EXPECT_FALSE(d.Eof());
    // The set starts on its only record, so the first step already runs off the end. Further steps
    // stay there until Run goes back to the start.
    EXPECT_FALSE(d.NextRecord());
    EXPECT_TRUE(d.Eof());
    EXPECT_FALSE(d.NextRecord());
    EXPECT_TRUE(d.Eof());
    d.Run();
    EXPECT_FALSE(d.Eof());
    EXPECT_FALSE(d.Field(0).isValid());
    // Field names are matched with their case: "formcustomer" does not find FormCustomer.
    EXPECT_FALSE(d.Field(QStringLiteral("formcustomer")).isValid());
    EXPECT_FALSE(d.Field(QStringLiteral("")).isValid());
    EXPECT_EQ(d.Type(QStringLiteral("FormDate")), 0);
}

TEST_F(IsoDataSetTest, EveryField) {
    // Each setting gets its own value, so a field tied to the wrong one fails. PrefISO_RptCustomer
    // is left unset to show that the label is printed even without a value.
    GV::PrefISO_RptCustLoc = "CL";
    GV::PrefISO_RptGraphCard = "GC";
    GV::PrefISO_RptLampDesc = "LD";
    GV::PrefISO_RptLampUse = "12";
    GV::PrefISO_RptLocation = "LO";
    GV::PrefISO_RptLightbooth = "LB";
    GV::PrefISO_RptMonitor = "MO";
    GV::PrefISO_RptOS = "OS";
    GV::PrefISO_RptProfile = "PR";
    GV::PrefISO_RptResolution = "RE";
    GV::PrefISO_RptUserName = "UN";
    GV::PrefISO_RptNomWP = "WP";
    const struct {
        const char *name, *value;
    } fields[] = {
        {"FormCustLoc", "Customer / Location: CL"}, {"FormCustomer", "Customer: "},
        {"FormGraphCard", "Graphics card: GC"},     {"FormLampDesc", "Lamp(s): LD"},
        {"FormLampUse", "Lamps usage (hours): 12"}, {"FormLocation", "Test location: LO"},
        {"FormLightbooth", "Lightbooth: LB"},       {"FormMonitor", "Monitor: MO"},
        {"FormOS", "OS / Version: OS"},             {"FormProfile", "ICC profile: PR"},
        {"FormResolution", "Res. / Color Depth: RE"}, {"FormUserName", "Test performed by: UN"},
        {"FormWhitePoint", "Nominal White Point: WP"}, {"VersionInfo", "Zelvarin Tessara Version 6.0.7 b407"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(field(f.name), f.value) << f.name;
    EXPECT_EQ(field("FormDate"), "Date / Time: 2010-03-24 / " + io::ExportTimeText(QTime(23, 22, 55)));
    // Built when asked: a later clock gives a later time.
    io::ExportClock() = [] { return QDateTime(QDate(2010, 3, 25), QTime(0, 0, 1)); };
    // The clock is read anew for each data set, so no time is kept from the earlier one.
    EXPECT_TRUE(field("FormDate").startsWith("Date / Time: 2010-03-25 / "));
}

TEST_F(IsoDataSetTest, InstrumentLine) {
    // The line shows this name for the DorAve codes and for a code it does not know. The i1Pro
    // codes bring their own names.
    GV::PrefInstrument = "i1Pro / i1Pro 2 (non-XRGA)";
    GV::Instrument_SN = "555";
    // What a filter number means depends on the instrument: 0 reads "Unknown" for DorAve but "no"
    // for i1Pro, and UVcut is 2 for DorAve but 1 for i1Pro2. Other numbers leave the filter blank,
    // and the i1Pro3 codes print no filter part at all.
    const struct {
        const char *code, *filter, *line;
    } cases[] = {
        {"DorAve", "0", "Measuring instrument: i1Pro / i1Pro 2 (non-XRGA) (S/N: 555, Filter: Unknown)"},
        {"DorAveNoAmb", "2", "Measuring instrument: i1Pro / i1Pro 2 (non-XRGA) (S/N: 555, Filter: UVcut)"},
        {"DorAve", "3", "Measuring instrument: i1Pro / i1Pro 2 (non-XRGA) (S/N: 555, Filter: )"},
        {"i1Pro2", "1", "Measuring instrument: i1Pro 2 (XRGA) (S/N: 555, Filter: UVcut)"},
        {"i1Pro2NoAmb", "2", "Measuring instrument: i1Pro 2 (XRGA) (S/N: 555, Filter: )"},
        {"i1Pro", "0", "Measuring instrument: i1Pro (XRGA) (S/N: 555, Filter: no)"},
        {"i1Pro3(SA)", "1", "Measuring instrument: i1Pro 3 (XRGA) (S/N: 555)"},
        {"i1Pro3(LA)NoAmb", "0", "Measuring instrument: i1Pro 3 Plus (XRGA) (S/N: 555)"},
        {"i1Display Pro", "1", "Measuring instrument: i1Pro / i1Pro 2 (non-XRGA) (S/N: 555, Filter: )"},
    };
    for (const auto& c : cases) {
        GV::InstrumentNameInternal = c.code;
        GV::Instrument_UVfilter = c.filter;
        EXPECT_EQ(field("FormInstrument"), c.line) << c.code;
    }
    GV::InstrumentNameInternal.clear();
    GV::Instrument_SN.clear();
    // The filter is still "1" from the last row. Without an instrument code it has no name, so the
    // line keeps its labels with blanks behind them.
    EXPECT_EQ(field("FormInstrument"), "Measuring instrument: i1Pro / i1Pro 2 (non-XRGA) (S/N: , Filter: )");
}

}  // namespace

}  // namespace iso_test
