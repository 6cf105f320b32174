/*
 * Builds and runs a seven-line text form from a table that names each field, its label, its width
 * and the setting it edits. The two concrete forms differ just in the table they hand to the
 * shared base class, which does the layout, the creation of controls and the event handling.
 * Opening copies the settings into the fields, editing works on the fields alone, and OK copies
 * them back, so leaving by another way changes no setting. Table order fixes the row on screen,
 * the keyboard order and the index used by Field().
 */
#include "tools/iso3664/iso_report_forms.h"

#include "colour/global_variables.h"
#include "framework/form.h"
#include "framework/user_prompt.h"

namespace tools {

using namespace framework;
namespace GV = GlobalVariables;

namespace {

// Label captions and field rows: the labels at x 10 (180 wide, right-aligned),
// the fields at x 195, rows 32 px apart (the sixth field's top 216).
constexpr int kFieldTops[7] = {54, 86, 118, 150, 182, 216, 246};
// A label starts 1 px below its field's top, as in 54 and 55, except in the sixth row, where the
// field is at 216 and the label at 215.
constexpr int kLabelTops[7] = {55, 87, 119, 151, 183, 215, 247};

// The table is a function-local static because the form keeps a reference to it. It stores the
// addresses of the settings, not their texts, so building it once does not freeze old values.
const ISO_ReportForm::FormSpec& MonitorSpec() {
    static const ISO_ReportForm::FormSpec spec{
        "ISO_FormMonitor",
        "ISO 3664 Test Report: Color Monitor",
        {{{"CustField", "Label2", "Customer / Location:", 300, &GV::PrefISO_RptCustLoc},
          {"MonitorField", "Label3", "Monitor (brand, model, S/N):", 350, &GV::PrefISO_RptMonitor},
          {"ProfileField", "Label4", "ICC profile:", 350, &GV::PrefISO_RptProfile},
          {"OSfield", "Label5", "OS / Version:", 200, &GV::PrefISO_RptOS},
          {"GraphCardField", "Label6", "Graphics card:", 200, &GV::PrefISO_RptGraphCard},
          {"ResolutionField", "Label7", "Resolution / Color Depth:", 180, &GV::PrefISO_RptResolution},
          {"UserNameField", "Label8", "Test performed by:", 300, &GV::PrefISO_RptUserName}}}};
    return spec;
}

// CustField appears in both tables but edits different settings: PrefISO_RptCustomer here,
// PrefISO_RptCustLoc for the monitor.
const ISO_ReportForm::FormSpec& PrintSpec() {
    static const ISO_ReportForm::FormSpec spec{
        "ISO_FormPrint",
        "ISO 3664 Test Report: Prints / Transparencies",
        {{{"CustField", "Label2", "Customer:", 350, &GV::PrefISO_RptCustomer},
          {"LocationField", "Label3", "Test location:", 220, &GV::PrefISO_RptLocation},
          {"LightboothField", "Label4", "Lightbooth (brand, model, S/N):", 350, &GV::PrefISO_RptLightbooth},
          {"LampDescField", "Label5", "Lamp(s) (brand, type):", 350, &GV::PrefISO_RptLampDesc},
          {"NomWPfield", "Label6", "Nominal White Point:", 175, &GV::PrefISO_RptNomWP},
          {"LampUseField", "Label7", "Lamps usage (hours):", 175, &GV::PrefISO_RptLampUse},
          {"UserNameField", "Label8", "Test performed by:", 300, &GV::PrefISO_RptUserName}}}};
    return spec;
}

}  // namespace

// spec_ is a reference, so the table passed in must outlive the form; a temporary would leave it
// dangling.
ISO_ReportForm::ISO_ReportForm(const FormSpec& spec) : Dialog(QLatin1String(spec.className)), spec_(spec) {}

ISO_FormMonitor::ISO_FormMonitor() : ISO_ReportForm(MonitorSpec()) {}
ISO_FormPrint::ISO_FormPrint() : ISO_ReportForm(PrintSpec()) {}

// The bounds-checked at() throws for an index outside 0 to 6; a negative one becomes a huge size_t
// and throws too. The control is found by name, so the controls must exist before this is called.
TextField& ISO_ReportForm::Field(int i) const {
    return Ctl<TextField>(QLatin1String(spec_.fields.at(static_cast<size_t>(i)).field));
}

void ISO_ReportForm::Layout() {
    SetTitle(QStringLiteral("ISO Report data fields"));
    SetWindowKind(WindowKind::MovableModal);
    // The fixed size has to hold the widest field, which ends at 195 + 350 = 545, and the buttons,
    // which end at 288 + 22 = 310.
    SetFixedContentSize(580, 325);
    SetTitleBarButtons(false, false, false);
}

void ISO_ReportForm::CreateControls() {
    using namespace form;
    using enum form::Kind;
    // The number after the height is the keyboard order. Fields take 0 to 6, "Clear all" 7, OK 8
    // and the title 9, so the labels start at 10 and end at 16.
    const auto fieldLabel = [&](int row) {
        const FieldSpec& f = spec_.fields[static_cast<size_t>(row)];
        return R(Label, f.label, kNone, "", 10, kLabelTops[row], 180, 20, 10 + row, f.caption, AlignRight | Small);
    };
    const auto field = [&](int row) {
        const FieldSpec& f = spec_.fields[static_cast<size_t>(row)];
        return R(TextField, f.field, kNone, "", 195, kFieldTops[row], f.width, 22, row, "", AlignLeft | Small);
    };
    ControlSpec title = Colour(R(Label, "Label1", kNone, "", 20, 8, 540, 36, 9, "", Multiline | AlignCenter | Small),
                               0x008000);
    title.text = QStringLiteral("Use this form to fill the following data fields of the\r\n\"") +
                 QLatin1String(spec_.reportTitle) + QLatin1Char('"');
    // Creation order: Label1, Label2, the first field, OK, Clear all, Label3,
    // the second field, Label4 to Label8, the other five fields, MsgLabel.
    // Keyboard order as the form reads: the fields from the top, then the
    // bottom row, "Clear all" before OK.
    std::vector<ControlSpec> rows{
        title,
        fieldLabel(0),
        field(0),
        R(PushButton, "OKbutton", kNone, "", 465, 288, 80, 22, 8, "OK", Default | NoFont),
        R(PushButton, "ClearButton", kNone, "", 335, 288, 80, 22, 7, "Clear all", NoFont),
        fieldLabel(1),
        field(1),
    };
    // Two separate loops, because the remaining labels are all created before the remaining
    // fields; merging them would change the creation order.
    for (int row = 2; row < 7; ++row)
        rows.push_back(fieldLabel(row));
    for (int row = 2; row < 7; ++row)
        rows.push_back(field(row));
    // Created hidden and shown by Field_TextChange. It ends at 10 + 313 = 323, short of "Clear
    // all" at 335.
    rows.push_back(Colour(R(Label, "MsgLabel", kNone, "", 10, 289, 313, 20, 17,
                            "The straight double quote ( \" ) is not accepted!", AlignCenter | Small | Hidden),
                          0xFF0000));
    Handlers handlers{
        On<framework::PushButton>("OKbutton", [this](framework::PushButton& b) { b.Action = [this] { OKbutton_Action(); }; }),
        On<framework::PushButton>("ClearButton",
                                  [this](framework::PushButton& b) { b.Action = [this] { ClearButton_Action(); }; }),
    };
    for (const FieldSpec& f : spec_.fields)
        handlers.push_back(On<framework::TextField>(f.field, [this](framework::TextField& t) {
            // The handler keeps a reference to its own field, so one rule serves all seven and
            // knows which text to correct.
            t.TextChange = [this, &t] { Field_TextChange(t); };
            t.LostFocus = [this] { Field_LostFocus(); };
        }));
    static const FormStyle style;
    BuildForm(*this, {rows}, style, {.handlers = handlers});
}

// SetText raises the change rule, so a stored text that contains a double quote is cleaned as it
// loads.
void ISO_ReportForm::Event_Open() {
    for (int i = 0; i < 7; ++i)
        Field(i).SetText(*spec_.fields[static_cast<size_t>(i)].setting);
}

void ISO_ReportForm::Field_TextChange(TextField& field) {
    const QString text = field.Text();
    if (!text.contains(QLatin1Char('"')))
        return;
    // The caret is read before SetText replaces the text, since the new position is worked out
    // from the old one.
    const int caret = field.SelStart();
    QString cleaned = text;
    cleaned.remove(QLatin1Char('"'));
    // Setting the text raises this rule again, which finds no quote.
    field.SetText(cleaned);
    // With ab"c and the caret at 3, one character goes and the caret lands at 2. A quote removed
    // while the caret is at 0 gives -1, which is held at 0.
    const int moved = caret - static_cast<int>(text.size() - cleaned.size());
    field.setCursorPosition(moved < 0 ? 0 : moved);
    MsgLabel().SetVisible(true);
    Beep();
}

void ISO_ReportForm::Field_LostFocus() { MsgLabel().SetVisible(false); }

// This empties the fields but not the settings: after "Clear all", Escape still keeps the stored
// texts, and OK stores the empty ones.
void ISO_ReportForm::ClearButton_Action() {
    // A press by mistake (Space on the button in focus) would lose every text
    // that OK then stores: it asks first.
    CautionDialog d;
    d.title = Title();
    d.message = QStringLiteral("Do you want to clear all the fields of this form?");
    d.icon = PromptIcon::Caution;
    d.actionCaption = QStringLiteral("Clear all");
    d.cancelCaption = QStringLiteral("Cancel");
    // Cancel is the default, so a second careless key press does not confirm the clearing.
    d.defaultButton = PromptButton::Cancel;
    if (ShowCaution(d) != PromptButton::Action)
        return;
    for (int i = 0; i < 7; ++i)
        Field(i).SetText(QString());
}

// All seven texts are stored, empty ones included. accepted_ is set before Close() so that it
// already holds when the form goes away and the caller asks Accepted().
void ISO_ReportForm::OKbutton_Action() {
    for (int i = 0; i < 7; ++i)
        *spec_.fields[static_cast<size_t>(i)].setting = Field(i).Text();
    accepted_ = true;
    Close();
}

}  // namespace tools
