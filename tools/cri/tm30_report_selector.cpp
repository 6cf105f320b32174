#include "tools/cri/tm30_report_selector.h"

#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "shell/pictures.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace tools {

namespace GV = GlobalVariables;
using namespace framework;

namespace {

const QChar kQuote(34);

// Selects a radio button as the user's click would, its handler running
// also when the button was already selected (the kit raises nothing then).
void choose(RadioButton& b) {
    const bool was = b.Value();
    b.SetValue(true);
    if (was && b.Action)
        b.Action();
}

QImage previewOf(const shell::pictures::Picture& p) {
    if (!p)
        return {};
    const int scale = std::clamp(static_cast<int>(std::ceil(qApp->devicePixelRatio())), 1, 3);
    QImage img = p->Image(scale);
    if (!img.isNull() && p->Width() > 0)
        img.setDevicePixelRatio(static_cast<double>(img.width()) / p->Width());
    return img;
}

}  // namespace

CRI_TM3018reports::CRI_TM3018reports(ReportSelectorHost& host)
    : Dialog(QStringLiteral("CRI_TM3018reports")), host_(host) {}

CRI_TM3018reports& CRI_TM3018reports::Get(ReportSelectorHost& host) {
    static QPointer<CRI_TM3018reports> open;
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

void CRI_TM3018reports::CreateControls() {
    const QString small = QStringLiteral("SmallSystem");
    auto* instr = AddControl<Label>(QStringLiteral("InstructionLabel"), nullptr, 20, 168, 540, 36);
    instr->SetTextFont(small);
    instr->SetMultiline(true);
    instr->SetAlignment(TextAlign::Center);
    instr->SetTextColor(QColor(0, 128, 0));
    instr->SetText(QStringLiteral("Use this form to fill the following data fields of the\r\n"
                                  "\"IES TM-30-20 Color Rendition Report\""));

    auto* ok = AddControl<PushButton>(QStringLiteral("OKbutton"), nullptr, 383, 438, 80, 22);
    ok->SetCaption(QStringLiteral("OK"));
    ok->SetTextFont(QStringLiteral("System"));
    ok->SetDefault(true);
    ok->Action = [this] { OKbutton_Action(); };
    auto* clear = AddControl<PushButton>(QStringLiteral("ClearButton"), nullptr, 19, 438, 80, 22);
    clear->SetCaption(QStringLiteral("Reset data"));
    clear->SetTextFont(QStringLiteral("System"));
    clear->Action = [this] { ClearButton_Action(); };

    struct LabelRow {
        int index;
        const char* caption;
        int left, top, width;
    };
    const LabelRow labels[] = {{5, "Notes:", 5, 311, 60},      {0, "Source:", 5, 215, 60}, {1, "Date:", 5, 247, 60},
                               {2, "Manufacturer:", 285, 215, 80}, {3, "Model:", 285, 247, 80}};
    const auto formLabel = [&](const LabelRow& r) {
        auto* l = AddControl<Label>(QStringLiteral("FormLabel"), r.index, nullptr, r.left, r.top, r.width, 20);
        l->SetTextFont(small);
        l->SetAlignment(TextAlign::Right);
        l->SetText(QString::fromLatin1(r.caption));
    };
    for (const LabelRow& r : labels)
        formLabel(r);
    const auto dataField = [&](int index, int left, int top) {
        auto* f = AddControl<TextField>(QStringLiteral("DataField"), index, nullptr, left, top, 180, 22);
        f->SetTextFont(small);
        f->SetAlignment(TextAlign::Left);
        f->SetBackColor(QColor(255, 255, 255));
        f->TextChange = [this, index] { DataField_TextChange(index); };
        f->LostFocus = [this, index] { DataField_LostFocus(index); };
    };
    dataField(0, 70, 214);
    dataField(1, 70, 246);
    dataField(2, 370, 214);
    dataField(3, 370, 246);

    auto* msg = AddControl<Label>(QStringLiteral("MsgLabel"), nullptr, 106, 439, 270, 20);
    msg->SetTextFont(small);
    msg->SetAlignment(TextAlign::Center);
    msg->SetTextColor(QColor(255, 0, 0));
    msg->SetText(QStringLiteral("The straight double quote ( \" ) is not accepted!"));
    msg->SetVisible(false);

    auto* notes = AddControl<framework::NotesArea>(QStringLiteral("NotesArea"), nullptr, 70, 310, 316, 110);
    notes->SetTextFont(small);
    notes->TextChange = [this] { NotesArea_TextChange(); };
    notes->LostFocus = [this] { NotesArea_LostFocus(); };

    auto* cancel = AddControl<PushButton>(QStringLiteral("PushButton1"), nullptr, 481, 438, 80, 22);
    cancel->SetCaption(QStringLiteral("Cancel"));
    cancel->SetTextFont(QStringLiteral("System"));
    cancel->SetCancel(true);
    cancel->Action = [this] { PushButton1_Action(); };

    AddControl<Separator>(QStringLiteral("Separator1"), nullptr, 30, 155, 520, 4);

    struct StyleRow {
        const char* caption;
        int left, top, width;
    };
    const StyleRow styles[] = {{"Simple", 30, 15, 65}, {"Intermediate", 30, 93, 100}, {"Full", 250, 15, 50}};
    for (int i = 0; i < 3; ++i) {
        auto* b = AddControl<RadioButton>(QStringLiteral("ReportStyleButton"), i, nullptr, styles[i].left,
                                          styles[i].top, styles[i].width, 20);
        b->SetCaption(QString::fromLatin1(styles[i].caption));
        b->SetTextFont(small);
        if (i == 0)
            b->SetValue(true);
        b->Action = [this, i] { ReportStyleButton_Action(i); };
        b->Open = [this, i] { ReportStyleButton_Open(i); };
    }

    auto* group = AddControl<GroupBox>(QStringLiteral("ResolutionGroupBox"), nullptr, 460, 15, 90, 126);
    group->SetCaption(QStringLiteral("Resolution"));
    group->SetTextFont(small);
    const char* dpis[] = {"96 dpi", "150 dpi", "300 dpi", "600 dpi"};
    for (int i = 0; i < 4; ++i) {
        auto* b = AddControl<RadioButton>(QStringLiteral("ReportDpiButton"), i, group, 475, 34 + 26 * i, 70, 26);
        b->SetCaption(QString::fromLatin1(dpis[i]));
        b->SetTextFont(small);
        if (i == 1)
            b->SetValue(true);
        b->Action = [this, i] { ReportDpiButton_Action(i); };
        b->Open = [this, i] { ReportDpiButton_Open(i); };
    }

    const shell::pictures::Picture previews[3] = {shell::pictures::TM3018_SimpleReport(),
                                                  shell::pictures::TM3018_IntermediateReport(),
                                                  shell::pictures::TM3018_FullReport()};
    const QRect canvases[3] = {{95, 15, 47, 52}, {130, 93, 99, 52}, {300, 15, 101, 130}};
    for (int i = 0; i < 3; ++i) {
        auto* c = AddControl<Canvas>(QStringLiteral("ReportCanvas"), i, nullptr, canvases[i].x(), canvases[i].y(),
                                     canvases[i].width(), canvases[i].height());
        c->SetBackdrop(previewOf(previews[i]));
        c->MouseDown = [this, i](int x, int y) { return ReportCanvas_MouseDown(i, x, y); };
    }

    auto* perf = AddControl<CheckBox>(QStringLiteral("ShowPerformanceBox"), nullptr, 370, 278, 200, 20);
    perf->SetCaption(QStringLiteral("Show \"Px | Vx | Fx\" performance"));
    perf->SetTextFont(small);
    perf->SetValue(true);
    perf->Action = [this] { ShowPerformanceBox_Action(); };
    perf->Open = [this] { ShowPerformanceBox_Open(); };

    dataField(4, 70, 278);
    formLabel({4, "Time:", 5, 279, 60});

    // The keyboard focus order.
    QWidget* order[] = {ok,
                        cancel,
                        &ReportStyleButton(0),
                        &ReportStyleButton(1),
                        &ReportStyleButton(2),
                        &ReportDpiButton(0),
                        &ReportDpiButton(1),
                        &ReportDpiButton(2),
                        &ReportDpiButton(3),
                        clear,
                        &DataField(0),
                        &DataField(1),
                        &DataField(4),
                        &DataField(2),
                        &DataField(3),
                        perf,
                        notes};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---- opening -------------------------------------------------------------------

void CRI_TM3018reports::ReportStyleButton_Open(int index) {
    if (index != 0)
        return;
    choose(ReportStyleButton(GV::PrefCRI_TM3018report == QStringLiteral("Full")           ? 2
                             : GV::PrefCRI_TM3018report == QStringLiteral("Intermediate") ? 1
                                                                                          : 0));
}

void CRI_TM3018reports::ReportDpiButton_Open(int index) {
    if (index != 0)
        return;
    const int dpi = GV::PrefCRI_RptResolution;
    choose(ReportDpiButton(dpi == 96 ? 0 : dpi == 300 ? 2 : dpi == 600 ? 3 : 1));
}

void CRI_TM3018reports::ShowPerformanceBox_Open() {
    CheckBox& box = ShowPerformanceBox();
    const bool on = GV::PrefCRI_RptShowPerf != QStringLiteral("0");
    if (box.Value() == on)
        ShowPerformanceBox_Action();  // stored also when the box already shows it
    else
        box.SetValue(on);
}

void CRI_TM3018reports::fillDateAndSource() {
    const QDateTime now = QDateTime::currentDateTime();
    for (int r = 0; r < host_.MeasRowCount(); ++r)
        if (host_.MeasRowChecked(r)) {
            DataField(0).SetText(host_.MeasRowName(r));
            break;
        }
    DataField(1).SetText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    DataField(4).SetText(QLocale::system().toString(now.time(), QLocale::ShortFormat));
}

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
    if (!text.contains(kQuote))
        return;
    QString cleaned = text;
    cleaned.remove(kQuote);
    setText(cleaned);
    setCaret(std::max(0, caret - static_cast<int>(text.size() - cleaned.size())));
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

void CRI_TM3018reports::ClearButton_Action() {
    fillDateAndSource();
    DataField(2).SetText(QString());
    DataField(3).SetText(QString());
    NotesArea().SetText(QString());
}

void CRI_TM3018reports::OKbutton_Action() {
    GV::PrefCRI_RptSource = DataField(0).Text();
    GV::PrefCRI_RptDate = DataField(1).Text();
    GV::PrefCRI_RptTime = DataField(4).Text();
    GV::PrefCRI_RptManufacturer = DataField(2).Text();
    GV::PrefCRI_RptModel = DataField(3).Text();
    GV::PrefCRI_RptNotes = NotesArea().Text();
    Close();
}

void CRI_TM3018reports::PushButton1_Action() {
    host_.SetReportCancel(true);
    Close();
}

}  // namespace tools
