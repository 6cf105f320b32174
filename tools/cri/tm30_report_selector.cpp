/*
 * Lets the user choose the style, resolution and texts of a colour rendition report and keeps them
 * in the global preferences. Get supplies one dialog per host, the form is built from a control
 * table, and handlers are attached by control name. As the controls open, the stored choices are
 * put back through the same actions a click runs. Style, resolution and the performance choice are
 * stored at once, while the texts are stored only by OK; Cancel drops the texts and sets the
 * host's cancel flag.
 */
#include "tools/cri/tm30_report_selector.h"

#include "colour/global_variables.h"
#include "framework/form.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "io/export/export_clock.h"
#include "shell/pictures.h"
#include "tools/cri/cri_menus.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tools {

namespace GV = GlobalVariables;
using namespace framework;

namespace {

// Character 34 is the straight double quote, which refuseQuotes takes out of the data fields and
// the notes.
const QChar kQuote(34);

// Selects a radio button as the user's click would, its handler running
// also when the button was already selected (the kit raises nothing then).
void choose(RadioButton& b) {
    // The old state is read before SetValue. A change of state already runs the handler, so
    // calling Action every time would run it twice.
    const bool was = b.Value();
    b.SetValue(true);
    if (was && b.Action)
        b.Action();
}

QImage previewOf(const shell::pictures::Picture& p) {
    if (!p)
        return {};
    // Rounds the screen's pixel ratio up to a whole scale from 1 to 3, so a ratio of 1.25 asks for
    // scale 2 and the preview is shrunk rather than enlarged.
    const int scale = std::clamp(static_cast<int>(std::ceil(qApp->devicePixelRatio())), 1, 3);
    QImage img = p->Image(scale);
    // The ratio is taken from the image really delivered, so it keeps its layout size: 94 pixels
    // for a width of 47 give a ratio of 2. The width test avoids a division by zero.
    if (!img.isNull() && p->Width() > 0)
        img.setDevicePixelRatio(static_cast<double>(img.width()) / p->Width());
    return img;
}

}  // namespace

CRI_TM3018reports::CRI_TM3018reports(ReportSelectorHost& host)
    : Dialog(QStringLiteral("CRI_TM3018reports")), host_(host) {}

CRI_TM3018reports& CRI_TM3018reports::Get(ReportSelectorHost& host) {
    // The QPointer turns null when the dialog is deleted, by the delete below or elsewhere. The
    // test that follows then creates a new dialog instead of using a dead one. Hosts are compared
    // by address.
    static QPointer<CRI_TM3018reports> open;
    // A selector left open for another list answers to that list: it is
    // closed, and this list gets its own.
    if (open && !open->Closed() && &open->host_ != &host)
        delete open.data();
    if (!open || open->Closed())
        open = Create<CRI_TM3018reports>(host);
    return *open;
}

void CRI_TM3018reports::Layout() {
    SetTitle(QStringLiteral("TM-30-20 report selector"));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(580, 475);
    SetTitleBarButtons(false, false, false);
}

namespace {

// The selector's form in creation order; the tab indices give the keyboard
// order: OK, Cancel, the styles, the resolutions, Reset data, Source, Date,
// Time, Manufacturer, Model, the performance box, the notes.
std::vector<form::ControlSpec> selectorForm() {
    using namespace form;
    using enum framework::form::Kind;
    const char* const W = "";
    constexpr uint32_t S = Small;
    // The label indices match the data fields: 0 Source, 1 Date, 2 Manufacturer, 3 Model, 4 Time.
    // Label 5 belongs to the notes, which are no data field.
    auto formLabel = [&](int index, const char* caption, int left, int top, int width) {
        return R(Label, "FormLabel", index, W, left, top, width, 20, -1, caption, S | AlignRight);
    };
    auto dataField = [&](int index, int left, int top, int tab) {
        return Back(R(TextField, "DataField", index, W, left, top, 180, 22, tab, "", S | AlignLeft), 0xFFFFFF);
    };
    // A canvas has the index of the style it pictures, and ReportCanvas_MouseDown relies on that
    // to select the right radio button.
    auto preview = [&](int index, int left, int top, int width, int height, shell::pictures::Picture (*picture)()) {
        return Designed(R(Canvas, "ReportCanvas", index, W, left, top, width, height, -1, "", NoFont),
                        [picture](ControlBase& c) { dynamic_cast<framework::Canvas&>(c).SetBackdrop(previewOf(picture())); });
    };
    // The resolution buttons name the group box as their parent, yet their positions count from
    // the form like all others: 475 lies 15 to the right of the box at 460. Their tab indices 0 to
    // 3 count within the box. Data field 4, the time, stands near the end of the list, but its tab
    // index 9 puts it between date and manufacturer.
    return {
        Colour(R(Label, "InstructionLabel", kNone, W, 20, 168, 540, 36, -1,
                 "Use this form to fill the following data fields of the\r\n"
                 "\"IES TM-30-20 Color Rendition Report\"",
                 S | Multiline | AlignCenter),
               0x008000),
        R(PushButton, "OKbutton", kNone, W, 383, 438, 80, 22, 0, "OK", System | Default),
        R(PushButton, "ClearButton", kNone, W, 19, 438, 80, 22, 6, "Reset data", System),
        formLabel(5, "Notes:", 5, 311, 60),
        formLabel(0, "Source:", 5, 215, 60),
        formLabel(1, "Date:", 5, 247, 60),
        formLabel(2, "Manufacturer:", 285, 215, 80),
        formLabel(3, "Model:", 285, 247, 80),
        dataField(0, 70, 214, 7),
        dataField(1, 70, 246, 8),
        dataField(2, 370, 214, 10),
        dataField(3, 370, 246, 11),
        Colour(R(Label, "MsgLabel", kNone, W, 106, 439, 270, 20, -1, "The straight double quote ( \" ) is not accepted!",
                 S | AlignCenter | Hidden),
               0xFF0000),
        R(NotesArea, "NotesArea", kNone, W, 70, 310, 316, 110, 13, "", S),
        R(PushButton, "PushButton1", kNone, W, 481, 438, 80, 22, 1, "Cancel", System | Cancel),
        R(Separator, "Separator1", kNone, W, 30, 155, 520, 4, -1, "", NoFont),
        R(RadioButton, "ReportStyleButton", 0, W, 30, 15, 65, 20, 2, cri::kReportStyles[0].shown, S | Selected),
        R(RadioButton, "ReportStyleButton", 1, W, 30, 93, 100, 20, 3, cri::kReportStyles[1].shown, S),
        R(RadioButton, "ReportStyleButton", 2, W, 250, 15, 50, 20, 4, cri::kReportStyles[2].shown, S),
        R(GroupBox, "ResolutionGroupBox", kNone, W, 460, 15, 90, 126, 5, "Resolution", S),
        R(RadioButton, "ReportDpiButton", 0, "ResolutionGroupBox", 475, 34, 70, 26, 0, "96 dpi", S),
        R(RadioButton, "ReportDpiButton", 1, "ResolutionGroupBox", 475, 60, 70, 26, 1, "150 dpi", S | Selected),
        R(RadioButton, "ReportDpiButton", 2, "ResolutionGroupBox", 475, 86, 70, 26, 2, "300 dpi", S),
        R(RadioButton, "ReportDpiButton", 3, "ResolutionGroupBox", 475, 112, 70, 26, 3, "600 dpi", S),
        preview(0, 95, 15, 47, 52, shell::pictures::TM3018_SimpleReport),
        preview(1, 130, 93, 99, 52, shell::pictures::TM3018_IntermediateReport),
        preview(2, 300, 15, 101, 130, shell::pictures::TM3018_FullReport),
        R(CheckBox, "ShowPerformanceBox", kNone, W, 370, 278, 200, 20, 12, "Show \"Px | Vx | Fx\" performance",
          S | Selected),
        dataField(4, 70, 278, 9),
        formLabel(4, "Time:", 5, 279, 60),
    };
}

}  // namespace

void CRI_TM3018reports::CreateControls() {
    static const form::FormStyle style;
    form::BuildForm(*this, {selectorForm()}, style, {.handlers = handlers()});
}

// Each name and control type here has to agree with an entry of selectorForm(). For controls that
// share a name the function runs per control, and the index is captured by value so that the
// handler knows which one raised it.
form::Handlers CRI_TM3018reports::handlers() {
    using form::On;
    return {
        On<PushButton>("OKbutton", [this](PushButton& b) { b.Action = [this] { OKbutton_Action(); }; }),
        On<PushButton>("ClearButton", [this](PushButton& b) { b.Action = [this] { ClearButton_Action(); }; }),
        On<TextField>("DataField",
                      [this](TextField& f) {
                          const int index = f.Index();
                          f.TextChange = [this, index] { DataField_TextChange(index); };
                          f.LostFocus = [this, index] { DataField_LostFocus(index); };
                      }),
        On<framework::NotesArea>("NotesArea",
                                 [this](framework::NotesArea& notes) {
                                     notes.TextChange = [this] { NotesArea_TextChange(); };
                                     notes.LostFocus = [this] { NotesArea_LostFocus(); };
                                 }),
        On<PushButton>("PushButton1", [this](PushButton& b) { b.Action = [this] { PushButton1_Action(); }; }),
        On<RadioButton>("ReportStyleButton",
                        [this](RadioButton& b) {
                            const int i = b.Index();
                            b.Action = [this, i] { ReportStyleButton_Action(i); };
                            b.Open = [this, i] { ReportStyleButton_Open(i); };
                        }),
        On<RadioButton>("ReportDpiButton",
                        [this](RadioButton& b) {
                            const int i = b.Index();
                            b.Action = [this, i] { ReportDpiButton_Action(i); };
                            b.Open = [this, i] { ReportDpiButton_Open(i); };
                        }),
        On<Canvas>("ReportCanvas",
                   [this](Canvas& c) {
                       const int i = c.Index();
                       c.MouseDown = [this, i](int x, int y) { return ReportCanvas_MouseDown(i, x, y); };
                   }),
        On<CheckBox>("ShowPerformanceBox",
                     [this](CheckBox& b) {
                         b.Action = [this] { ShowPerformanceBox_Action(); };
                         b.Open = [this] { ShowPerformanceBox_Open(); };
                     }),
    };
}

// ---- opening -------------------------------------------------------------------

void CRI_TM3018reports::ReportStyleButton_Open(int index) {
    // Every button of the group raises Open, but one pass sets the whole group, so only the first
    // button does the work.
    if (index != 0)
        return;
    // The radio of the stored word as it stands (letter case counts), else Simple.
    int row = 0;
    for (int i = 0; i < int(std::size(cri::kReportStyles)); ++i)
        if (GV::PrefCRI_TM3018report == QLatin1String(cri::kReportStyles[i].stored))
            row = i;
    // Going through choose() also writes the preference, so an unknown stored word is replaced by
    // the Simple choice as soon as the dialog opens.
    choose(ReportStyleButton(row));
}

void CRI_TM3018reports::ReportDpiButton_Open(int index) {
    if (index != 0)
        return;
    const int dpi = GV::PrefCRI_RptResolution;
    // A resolution without a button, such as 200, selects 150 dpi, and choose() stores that value
    // in its place.
    choose(ReportDpiButton(dpi == 96 ? 0 : dpi == 300 ? 2 : dpi == 600 ? 3 : 1));
}

void CRI_TM3018reports::ShowPerformanceBox_Open() {
    CheckBox& box = ShowPerformanceBox();
    // Anything but "0" counts as on, an empty preference included. The box's action then stores it
    // as "1" or "0".
    const bool on = GV::PrefCRI_RptShowPerf != QStringLiteral("0");
    if (box.Value() == on)
        ShowPerformanceBox_Action();  // stored also when the box already shows it
    else
        box.SetValue(on);
}

// Fills Source, Date and Time for both opening and Reset data. Date and time come from a single
// reading of the clock, so they cannot fall on different sides of midnight.
void CRI_TM3018reports::fillDateAndSource() {
    // The report's clock, which the exports read too.
    const QDateTime now = io::ExportClock()();
    // The first checked row gives the source name and later ones are passed over. With no row
    // checked the field keeps its text, so Reset data can leave a typed source in place.
    for (int r = 0; r < host_.MeasRowCount(); ++r)
        if (host_.MeasRowChecked(r)) {
            DataField(0).SetText(host_.MeasRowName(r));
            break;
        }
    DataField(1).SetText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    DataField(4).SetText(QLocale::system().toString(now.time(), QLocale::ShortFormat));
}

// Manufacturer, model and notes return from the preferences, while date and time are new at each
// opening. The stored source, date and time are not read back.
void CRI_TM3018reports::Event_Open() {
    fillDateAndSource();
    DataField(2).SetText(GV::PrefCRI_RptManufacturer);
    DataField(3).SetText(GV::PrefCRI_RptModel);
    NotesArea().SetText(GV::PrefCRI_RptNotes);
}

// ---- choices -------------------------------------------------------------------

void CRI_TM3018reports::ReportStyleButton_Action(int index) {
    GV::PrefCRI_TM3018report = ReportStyleButton(index).Caption();
}

bool CRI_TM3018reports::ReportCanvas_MouseDown(int index, int, int) {
    choose(ReportStyleButton(index));
    return true;
}

void CRI_TM3018reports::ReportDpiButton_Action(int index) {
    // The order has to match both the resolution buttons and the index choice in
    // ReportDpiButton_Open.
    static const int dpis[] = {96, 150, 300, 600};
    if (index >= 0 && index < 4)
        GV::PrefCRI_RptResolution = dpis[index];
}

void CRI_TM3018reports::ShowPerformanceBox_Action() {
    GV::PrefCRI_RptShowPerf = ShowPerformanceBox().Value() ? QStringLiteral("1") : QStringLiteral("0");
}

// ---- texts -----------------------------------------------------------------------

void CRI_TM3018reports::refuseQuotes(const QString& text, int caret, const std::function<void(const QString&)>& setText,
                                     const std::function<void(int)>& setCaret) {
    // This test also ends the recursion: if setText raises another change event, the cleaned text
    // has no quote left and the nested call returns here.
    if (!text.contains(kQuote))
        return;
    QString cleaned = text;
    cleaned.remove(kQuote);
    setText(cleaned);
    // Moves the caret back by the number of characters removed, treating them as standing before
    // it, as they do after typing or pasting. With ab"c and the caret at 3, one quote goes and the
    // caret lands at 2. The lower limit keeps it from going negative.
    setCaret(std::max(0, caret - static_cast<int>(text.size() - cleaned.size())));
    // The message stays while typing goes on and is hidden when the field or the notes lose the
    // focus.
    MsgLabel().SetVisible(true);
    framework::Beep();
}

void CRI_TM3018reports::DataField_TextChange(int index) {
    TextField& f = DataField(index);
    refuseQuotes(f.Text(), f.cursorPosition(), [&f](const QString& t) { f.SetText(t); },
                 [&f](int c) { f.setCursorPosition(c); });
}

void CRI_TM3018reports::DataField_LostFocus(int) { MsgLabel().SetVisible(false); }

void CRI_TM3018reports::NotesArea_TextChange() {
    framework::NotesArea& n = NotesArea();
    refuseQuotes(n.Text(), n.SelStart(), [&n](const QString& t) { n.SetText(t); }, [&n](int c) { n.SetSelStart(c); });
}

void CRI_TM3018reports::NotesArea_LostFocus() { MsgLabel().SetVisible(false); }

// Resets only the texts in the form: the three typed ones are emptied and the others refilled.
// Style, resolution and the performance box stay, and the stored texts change only with OK.
void CRI_TM3018reports::ClearButton_Action() {
    fillDateAndSource();
    DataField(2).SetText(QString());
    DataField(3).SetText(QString());
    NotesArea().SetText(QString());
}

// The field numbers do not follow the form's reading order: time is field 4, while manufacturer
// and model are 2 and 3. These numbers have to agree with selectorForm() and fillDateAndSource().
void CRI_TM3018reports::OKbutton_Action() {
    GV::PrefCRI_RptSource = DataField(0).Text();
    GV::PrefCRI_RptDate = DataField(1).Text();
    GV::PrefCRI_RptTime = DataField(4).Text();
    GV::PrefCRI_RptManufacturer = DataField(2).Text();
    GV::PrefCRI_RptModel = DataField(3).Text();
    GV::PrefCRI_RptNotes = NotesArea().Text();
    Close();
}

// This is the Cancel button. The flag is set before Close(), so it already stands when the dialog
// goes away. Style, resolution and performance choices made before it remain stored.
void CRI_TM3018reports::PushButton1_Action() {
    host_.SetReportCancel(true);
    Close();
}

}  // namespace tools
