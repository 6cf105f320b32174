#include "tools/cri/cri_window.h"

#include "colour/global_variables.h"
#include "colour/tm30_ces.h"
#include "framework/file_drop.h"
#include "framework/fonts.h"
#include "shell/application_utilities.h"
#include "shell/main_window_host.h"

#include <QPainter>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

constexpr int kCriRow = 2;

const QString kNoAmbientTitle = QStringLiteral("CRI (Instrument with NO ambient adapter!)");

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool inGroup(const QString& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (sameText(code, QLatin1String(c)))
            return true;
    return false;
}

// A canvas that draws the picture `pick` returns at (0, 0), nothing while it
// is empty.
void paintPicture(Canvas* canvas, std::function<const QImage&()> pick) {
    canvas->SetDoubleBuffer(true);
    canvas->SetTransparent(true);
    canvas->Paint = [pick](QPainter& g, const QRect&) {
        const QImage& p = pick();
        if (!p.isNull())
            g.drawImage(0, 0, p);
    };
}

}  // namespace

CRI::CRI() : ToolWindowBase(kCriRow) { setUpDrops(); }

void CRI::SetStatus(const QColor& c) {
    // A light that keeps its colour is not drawn again: a load sets it for
    // every spectrum.
    if (CRI_Status().FillColor() == c)
        return;
    CRI_Status().SetFillColor(c);
    // Repainted at once: the light must show before a long step starts.
    CRI_Status().Refresh();
}

// ---- the form --------------------------------------------------------------

void CRI::CreateControls() {
    createHeader();
    // The metric pop-ups come before the panels: the TM-30 radios' open
    // handlers lay the panels out from the pop-ups' texts.
    for (int i = 0; i < 2; ++i) {
        auto* m = AddControl<PopupMenu>(QStringLiteral("MetricMenu"), i, nullptr, 7, i == 0 ? 144 : 414, 200, 22);
        m->Open = [this, i] { MetricMenu_Open(i); };
        m->Change = [this, i] { MetricMenu_Change(i); };
    }
    AddControl<Separator>(QStringLiteral("HorSeparatorFixed"), nullptr, 6, 137, 960, 4);
    AddControl<Separator>(QStringLiteral("HorSeparatorMobile"), nullptr, 6, 407, 960, 4);
    createPanels();
    createBottomRow();

    AddTimer(QStringLiteral("CRI_TuneTimer"), 1500, Timer::Mode::Off)->Action = [this] { CRI_TuneTimer_Action(); };
    AddTimer(QStringLiteral("DropTimer"), 100, Timer::Mode::Off)->Action = [this] { DropTimer_Action(); };
    Drops.Attach(DropTimer());
}

void CRI::createHeader() {
    auto* get = AddControl<PushButton>(QStringLiteral("CRI_getData"), nullptr, 7, 7, 105, 24);
    get->SetCaption(QStringLiteral("Get Ambient"));
    get->SetBold(true);
    get->Action = [this] { CRI_getData_Action(); };
    auto* tune = AddControl<PushButton>(QStringLiteral("CRI_TuneButton"), nullptr, 7, 36, 105, 22);
    tune->SetCaption(QStringLiteral("Tune"));
    tune->Action = [this] { CRI_TuneButton_Action(); };
    auto* load = AddControl<PushButton>(QStringLiteral("CRI_loadData"), nullptr, 7, 63, 105, 22);
    load->SetCaption(QStringLiteral("Load..."));
    load->Open = [this] { CRI_loadData_Open(); };
    load->Action = [this] { CRI_loadData_Action(); };
    auto* status = AddControl<Oval>(QStringLiteral("CRI_Status"), nullptr, 12, 100, 9, 9);
    status->SetFillColor(Red());
    auto* flag = AddControl<Oval>(QStringLiteral("next_flag"), nullptr, 94, 97, 15, 15);
    flag->SetFillColor(QColor(0x00, 0x64, 0xFF));
    flag->SetHelpTag(QStringLiteral("The next i1 key press will take a measurement for this tool!"));

    auto* list = AddControl<ListBox>(QStringLiteral("MeasList"), nullptr, 119, 7, 185, 120);
    list->SetColumnCount(3);
    list->SetHeadings(QStringLiteral("x\t#\tName"));
    list->SetColumnWidths(QStringLiteral("20,45"));
    list->SetDefaultRowHeight(15);
    list->SetHelpTag(QStringLiteral("You can drag-and-drop files on this table to open them!"));
    list->Open = [this] { MeasList_Open(); };
    list->MouseDown = [this](int x, int y) { return MeasList_MouseDown(x, y); };
    list->CellClick = [this](int r, int c, int x, int y) { return MeasList_CellClick(r, c, x, y); };
    list->KeyDown = [this](const QString& k) { return MeasList_KeyDown(k); };
    list->CellKeyDown = [this](int r, int c, const QString& k) { return MeasList_CellKeyDown(r, c, k); };
    list->CellTextChange = [this](int r, int c) { MeasList_CellTextChange(r, c); };
    list->CellLostFocus = [this](int r, int c) { MeasList_CellLostFocus(r, c); };
    list->ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
        return MeasList_ConstructContextualMenu(base, x, y);
    };
    list->ContextualMenuAction = [this](const MenuItem& item) { return MeasList_ContextualMenuAction(item); };

    auto* spectrum = AddControl<Canvas>(QStringLiteral("spectrumCanvas"), nullptr, 312, 7, 321, 125);
    paintPicture(spectrum, [this]() -> const QImage& { return spectrumPict; });
    spectrum->ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
        return spectrumCanvas_ConstructContextualMenu(base, x, y);
    };
    spectrum->ContextualMenuAction = [this](const MenuItem& item) { return spectrumCanvas_ContextualMenuAction(item); };

    // Results right of the spectrum graph: the five fixed ones, then the
    // four chosen slots, each pop-up with its value to its right.
    static const char* const captions[] = {"CCT:", "CRI Ra:", "CQS Qa:", "Ra,2012:", "TM-30-20 Rf:"};
    static const char* const samples[] = {"100000 K", "87", "86", "88", "85", "-0.0012", "87", "4500 K/D45", "-29%"};
    for (int i = 0; i < 5; ++i) {
        auto* c = AddControl<Label>(QStringLiteral("CRIheaderText"), i, nullptr, 645, 9 + 26 * i, 80, 20);
        c->SetText(QString::fromLatin1(captions[i]));
        c->SetAlignment(TextAlign::Right);
        c->SetTextFont(QStringLiteral("SmallSystem"));
    }
    for (int i = 0; i < 9; ++i) {
        const bool slot = i >= 5;
        auto* r = AddControl<Label>(QStringLiteral("HeaderResult"), i, nullptr, slot ? 914 : 728,
                                    slot ? 9 + 32 * (i - 5) : 9 + 26 * i, slot ? 54 : 64, 20);
        r->SetText(QString::fromLatin1(samples[i]));
        r->SetAlignment(TextAlign::Center);
        r->SetTextFont(QStringLiteral("SmallSystem"));
        r->Open = [r] { r->SetText(QString()); };
    }
    for (int u = 0; u < 4; ++u) {
        auto* s = AddControl<PopupMenu>(QStringLiteral("CRI_Select"), u, nullptr, 798, 8 + 32 * u, 114, 22);
        s->SetTextFont(QStringLiteral("SmallSystem"));
        s->Open = [this, u] { CRI_Select_Open(u); };
        s->Change = [this, u] { CRI_Select_Change(u); };
    }
}

void CRI::createPanels() {
    auto resultLabel = [this](const QString& name, int index, int left, int top, bool bold) {
        auto* l = AddControl<Label>(name, index, nullptr, left, top, 34, 20);
        l->SetText(QStringLiteral("88"));
        l->SetAlignment(TextAlign::Center);
        l->SetTextFont(QStringLiteral("SmallSystem"), 0, bold);
        l->Open = [l] { l->SetText(QString()); };
        return l;
    };
    auto caption = [this](const QString& name, int index, int top, const char* text) {
        auto* l = AddControl<Label>(name, index, nullptr, 7, top, 54, 20);
        l->SetText(QString::fromLatin1(text));
        l->SetAlignment(TextAlign::Right);
        l->SetTextFont(QStringLiteral("SmallSystem"));
    };
    auto canvas = [this](const QString& name, int left, int top, int w, int h, std::function<const QImage&()> pick) {
        paintPicture(AddControl<Canvas>(name, nullptr, left, top, w, h), std::move(pick));
    };
    auto tm30 = [this](const QImage& a15, const QImage& a18) -> const QImage& {
        return GV::PrefCRI_TM30dispVer == 0 ? a18 : a15;
    };

    // CIE 13.3.
    static const char* const criCaptions[] = {"Ra:", "R9:", "R(9-14):", "R(1-14):"};
    for (int i = 0; i < 4; ++i) {
        caption(QStringLiteral("CRItext"), i, 184 + 21 * i, criCaptions[i]);
        resultLabel(QStringLiteral("CRIresultText"), i, 66, 184 + 21 * i, i == 0);
    }
    auto* labBox = AddControl<GroupBox>(QStringLiteral("CRI_GroupBox"), nullptr, 11, 281, 100, 86);
    labBox->SetCaption(QStringLiteral("CIELAB graph"));
    static const char* const labRanges[] = {"1 to 8", "9 to 14", "All (1 to 14)"};
    for (int i = 0; i < 3; ++i) {
        auto* r = AddControl<RadioButton>(QStringLiteral("CRI_LabButton"), i, labBox, 20, 300 + 21 * i, 88, 20);
        r->SetCaption(QString::fromLatin1(labRanges[i]));
        r->SetTextFont(QStringLiteral("SmallSystem"));
        if (i == 0)
            r->SetValue(true);
        r->Open = [this, i] { CRI_LabButton_Open(i); };
        r->Action = [this, i] { CRI_LabButton_Action(i); };
    }
    canvas(QStringLiteral("CRI_LabCan"), 119, 171, 181, 201, [this]() -> const QImage& { return CRI_LabPict; });
    canvas(QStringLiteral("CRI_PatchCan"), 312, 146, 420, 258, [this]() -> const QImage& { return CRI_PatchPict; });
    Ctl<Canvas>(QStringLiteral("CRI_PatchCan")).MouseDown = [this](int x, int y) { return PatchCan_MouseDown(0, x, y); };
    canvas(QStringLiteral("CRI_BarCan"), 732, 146, 237, 258, [this]() -> const QImage& { return CRI_BarPict; });

    // CQS.
    static const char* const cqsCaptions[] = {"Qa:", "Qf:", "Qg:"};
    for (int i = 0; i < 3; ++i) {
        caption(QStringLiteral("CQStext"), i, 184 + 21 * i, cqsCaptions[i]);
        resultLabel(QStringLiteral("CQSresultText"), i, 66, 184 + 21 * i, i == 0);
    }
    canvas(QStringLiteral("CQS_LabCan"), 119, 171, 181, 201, [this]() -> const QImage& { return CQS_LabPict; });
    canvas(QStringLiteral("CQS_PatchCan"), 312, 146, 420, 258, [this]() -> const QImage& { return CQS_PatchPict; });
    Ctl<Canvas>(QStringLiteral("CQS_PatchCan")).MouseDown = [this](int x, int y) { return PatchCan_MouseDown(1, x, y); };
    canvas(QStringLiteral("CQS_BarCan"), 732, 146, 237, 258, [this]() -> const QImage& { return CQS_BarPict; });

    // CRI2012.
    caption(QStringLiteral("CRI2012Text"), ControlBase::kNoIndex, 184, "Ra,2012:");
    resultLabel(QStringLiteral("CRI2012resultText"), ControlBase::kNoIndex, 66, 184, true);
    canvas(QStringLiteral("CRI2012_JabCan"), 119, 181, 181, 181, [this]() -> const QImage& { return CRI2012_JabPict; });
    canvas(QStringLiteral("CRI2012_PatchCan"), 312, 146, 420, 258,
           [this]() -> const QImage& { return CRI2012_PatchPict; });
    Ctl<Canvas>(QStringLiteral("CRI2012_PatchCan")).MouseDown = [this](int x, int y) {
        return PatchCan_MouseDown(2, x, y);
    };
    canvas(QStringLiteral("CRI2012_BarCan"), 732, 146, 237, 258, [this]() -> const QImage& { return CRI2012_BarPict; });

    // TM-30.
    auto* verBox = AddControl<GroupBox>(QStringLiteral("TM3015_GroupBox2"), nullptr, 11, 184, 100, 65);
    verBox->SetCaption(QStringLiteral("TM-30 version"));
    static const char* const tmCaptions[] = {"Rf:", "Rf,h1:", "Rg:", "Rcs,h1:"};
    for (int i = 0; i < 4; ++i) {
        caption(QStringLiteral("TM3015text"), i, 251 + 21 * i, tmCaptions[i]);
        resultLabel(QStringLiteral("TM3015resultText"), i, 66, 251 + 21 * i, i == 0);
    }
    auto* showBox = AddControl<GroupBox>(QStringLiteral("TM3015_GroupBox"), nullptr, 11, 337, 100, 65);
    showBox->SetCaption(QStringLiteral("Show"));
    canvas(QStringLiteral("TM3015_JabCan"), 119, 181, 181, 201,
           [this, tm30]() -> const QImage& { return tm30(TM3015_JabPict, TM3018_JabPict); });
    canvas(QStringLiteral("TM3015_BinBarCan"), 297, 141, 237, 258, [this, tm30]() -> const QImage& {
        if (GV::PrefCRI_HueBinDisplay == QLatin1String("ChromaShift"))
            return tm30(TM3015_ChromaPict, TM3018_ChromaPict);
        if (GV::PrefCRI_HueBinDisplay == QLatin1String("HueShift"))
            return tm30(TM3015_HuePict, TM3018_HuePict);
        return tm30(TM3015_BinBarPict, TM3018_BinBarPict);
    });
    auto& binBar = Ctl<Canvas>(QStringLiteral("TM3015_BinBarCan"));
    binBar.ConstructContextualMenu = [this](MenuItem& base, int x, int y) {
        return TM3015_BinBarCan_ConstructContextualMenu(base, x, y);
    };
    binBar.ContextualMenuAction = [this](const MenuItem& item) { return TM3015_BinBarCan_ContextualMenuAction(item); };
    canvas(QStringLiteral("TM3015_CVGcan"), 546, 153, 235, 235,
           [this, tm30]() -> const QImage& { return tm30(TM3015_CVGpict, TM3018_CVGpict); });
    canvas(QStringLiteral("TM3015_RgRfCan"), 791, 146, 179, 258,
           [this, tm30]() -> const QImage& { return tm30(TM3015_RgRfPict, TM3018_RgRfPict); });
    canvas(QStringLiteral("TM3015_BarCan"), 19, 401, 948, 268,
           [this, tm30]() -> const QImage& { return tm30(TM3015_BarPict, TM3018_BarPict); });
    canvas(QStringLiteral("TM3015_PatchCan"), 119, 171, 850, 500,
           [this, tm30]() -> const QImage& { return tm30(TM3015_PatchPict, TM3018_PatchPict); });
    Ctl<Canvas>(QStringLiteral("TM3015_PatchCan")).MouseDown = [this](int x, int y) {
        return TM3015_PatchCan_MouseDown(x, y);
    };
    auto* legend = AddControl<Label>(QStringLiteral("TM3015SampleText"), nullptr, 11, 504, 104, 130);
    legend->SetMultiline(true);
    legend->SetTextFont(QStringLiteral("SmallSystem"));
    legend->SetText(QStringLiteral("Sample types:\r\nA: Nature\r\nB: Skin\r\nC: Textiles\r\nD: Paints\r\nE-Plastics\r\n"
                                   "F: Printed Material\r\nG: Color Systems"));
    auto* types = AddControl<CheckBox>(QStringLiteral("TM3015_ShowTypes"), nullptr, 11, 634, 100, 20);
    types->SetCaption(QStringLiteral("Show types"));
    types->Action = [this] { TM3015_ShowTypes_Action(); };
    types->SetTextFont(QStringLiteral("SmallSystem"));

    auto* perf = AddControl<StyledTextArea>(QStringLiteral("TM3018_PerfArea"), nullptr, 1083, 982, 77, 22);
    perf->SetTextFont(QStringLiteral("SmallSystem"), 0, true);
    perf->SetReadOnly(true);
    perf->SetBorder(true);
    perf->SetScrollBars(false, false);
    perf->SetAlignment(TextAlign::Center);
    perf->SetText(QStringLiteral("P- | V- | F-"));
    perf->Open = [this, perf] {
        perf->SetLeft(214);
        perf->SetBackColor(QColor(0xF0, 0xF0, 0xF0));
        perf->SetParagraphAlignment(0, TextAlign::Center);
    };
    auto* perfLabel = AddControl<Label>(QStringLiteral("TM3018_PerfLabel"), nullptr, 1085, 952, 70, 20);
    perfLabel->SetTextFont(QStringLiteral("SmallSystem"), 0, true);
    perfLabel->SetText(QStringLiteral("P- | V- | F-"));
    perfLabel->SetVisible(false);
    perfLabel->Open = [perfLabel] { perfLabel->SetLeft(217); };

    // The TM-30 radios last, after the metric pop-ups they read.
    static const char* const shows[] = {"Chroma + Ri", "Patches"};
    for (int i = 0; i < 2; ++i) {
        auto* r = AddControl<RadioButton>(QStringLiteral("TM3015_ShowButton"), i, showBox, 20, 356 + 21 * i, 88, 20);
        r->SetCaption(QString::fromLatin1(shows[i]));
        r->SetTextFont(QStringLiteral("SmallSystem"));
        if (i == 0)
            r->SetValue(true);
        r->Open = [this, i] { TM3015_ShowButton_Open(i); };
        r->Action = [this, i] { TM3015_ShowButton_Action(i); };
    }
    // "TM-30-15" stands above "TM-30-20".
    static const char* const versions[] = {"TM-30-20", "TM-30-15"};
    for (int i = 0; i < 2; ++i) {
        auto* r = AddControl<RadioButton>(QStringLiteral("TM30_VersionButton"), i, verBox, 20, i == 1 ? 203 : 224,
                                          88, 20);
        r->SetCaption(QString::fromLatin1(versions[i]));
        r->SetTextFont(QStringLiteral("SmallSystem"));
        if (i == 0)
            r->SetValue(true);
        r->Open = [this, i] { TM30_VersionButton_Open(i); };
        r->Action = [this, i] { TM30_VersionButton_Action(i); };
    }
}

void CRI::createBottomRow() {
    const int top = Row().height - 30;
    auto* cal = AddControl<PushButton>(QStringLiteral("Calibrate"), nullptr, 7, top, 90, 22);
    cal->SetCaption(QStringLiteral("Calibrate"));
    cal->Action = [this] { Calibrate_Action(); };
    auto* exp = AddControl<PushButton>(QStringLiteral("Export"), nullptr, 560, top, 120, 22);
    exp->SetCaption(QStringLiteral("Save to file..."));
    exp->Action = [this] { Export_Action(); };
    auto* rep = AddControl<PushButton>(QStringLiteral("ReportsButton"), nullptr, 686, top, 140, 22);
    rep->SetCaption(QStringLiteral("TM-30-20 reports..."));
    rep->Action = [this] { ReportsButton_Action(); };
    auto* help = AddControl<PushButton>(QStringLiteral("Help"), nullptr, 832, top, 60, 22);
    help->SetCaption(QStringLiteral("Help"));
    help->Action = [] { GV::OpenHelpManual(); };
    auto* ok = AddControl<PushButton>(QStringLiteral("OK"), nullptr, 898, top, 68, 22);
    ok->SetCaption(QStringLiteral("Close"));
    ok->Action = [this] { Close(); };
}

// ---- opening -----------------------------------------------------------------

void CRI::Event_Open() {
    GV::load_CRI_TCS();
    GV::load_CQS_VS();
    GV::load_CRI2012_HL17();
    GV::load_TM3015_CES();
    GV::load_TM3018_CES();
    // Grey placeholder patches of the CIE, CQS and CRI2012 samples; the TM-30
    // colours stay 0 until a row is shown.
    for (auto* a : {&CRI_RGB, &CQS_RGB, &CRI2012_RGB})
        for (int c = 0; c <= 2; ++c)
            for (int k = 0; k <= a->ubound(2); ++k) {
                (*a)(0, c, k) = 196;
                (*a)(1, c, k) = 172;
            }
    ToolWindowBase::Event_Open();

    displayColours.ReadProfile(static_cast<std::intptr_t>(Self()->winId()), Left(), Top(), Width(), Height());
    setPatchHelpTags();

    updateFlags();
    ICCdisplayTransform_create();
    buildAllGraphs();

    for (int m = 0; m < 2; ++m) {
        PopupMenu& menu = MetricMenu(m);
        const QString& pref = m == 0 ? GV::PrefCRI_Metric1 : GV::PrefCRI_Metric2;
        int row = 0;
        for (int r = 0; r < menu.ListCount(); ++r)
            if (menu.List(r) == pref) {
                row = r;
                break;
            }
        menu.SetListIndex(row);
    }
}

// ---- instrument flags --------------------------------------------------------

void CRI::manageNextFlags(const QString& onOff) {
    if (onOff == QLatin1String("On"))
        next_flag().SetVisible(true);
    else if (onOff == QLatin1String("Off"))
        next_flag().SetVisible(false);
    else
        return;
    Self()->update();
}

void CRI::updateFlags() {
    const QString& code = GV::InstrumentNameInternal;
    const bool display = code.isEmpty() ||
                         inGroup(code, {"DorAveDisplay", "DorAveDisplay2", "i1Display Pro", "Spyder5", "SpyderX"});
    const bool noAmbient =
        !display && inGroup(code, {"DorAveNoAmb", "i1ProNoAmb", "i1Pro2NoAmb", "i1Pro3(SA)NoAmb", "i1Pro3(LA)NoAmb"});
    if (display || noAmbient) {
        // A run cannot go on without an ambient head; it ends here, before
        // its Tune button is disabled (a disabled button cannot be pressed
        // to end it later).
        if (tuneRunning())
            stopTune();
        next_flag().SetVisible(false);
        SetTitle(display ? QStringLiteral("CRI") : kNoAmbientTitle);
        Calibrate().SetEnabled(false);
        CRI_TuneButton().SetEnabled(false);
        CRI_getData().SetEnabled(false);
        return;
    }
    SetTitle(QStringLiteral("CRI"));
    // While a run goes, Calibrate stays disabled as the run left it.
    Calibrate().SetEnabled(!tuneRunning());
    CRI_TuneButton().SetEnabled(true);
    CRI_getData().SetEnabled(true);
}

void CRI::pressMeasureButton(const QString& button, int) {
    if (button == QLatin1String("CRI_getData"))
        CRI_getData().Push();
}

}  // namespace tools
