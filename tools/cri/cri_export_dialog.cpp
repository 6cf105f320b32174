#include "tools/cri/cri_export_dialog.h"

#include "colour/global_variables.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "tools/cri/cri_export_core.h"
#include "tools/cri/cri_window.h"

#include <algorithm>
#include <map>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

// One control of the dialog with its design values, in creation order.
struct Spec {
    char kind;  // G group box, R radio button, C check box, P push button, L label, S separator
    const char* name;
    int index;  // -1: a single control
    const char* caption;
    const char* parent;  // nullptr: the window
    int left, top, width, height;
    bool on;  // radio buttons: selected at creation
    int tab;
    const char* tip = nullptr;
    bool bold = false;
};

// Rows of the first creation step: file format, rows, CRI fields, OK, Cancel.
const Spec kStep0[] = {
    {'G', "RangeGroup", -1, "Spectrum range", nullptr, 290, 120, 265, 47, false, 11},
    {'R', "RangeRadioButton", 0, "380 - 730 nm", "RangeGroup", 315, 139, 100, 20, true, 0},
    {'R', "RangeRadioButton", 1, "400 - 700 nm", "RangeGroup", 435, 139, 100, 20, false, 1},
    {'G', "DecSepGroup", -1, "Decimal separator", nullptr, 290, 177, 265, 47, false, 12},
    {'R', "DecSepButton", 0, "Period [ . ]", "DecSepGroup", 315, 196, 100, 20, true, 0},
    {'R', "DecSepButton", 1, "Comma [ , ]", "DecSepGroup", 435, 196, 100, 20, false, 1},
    {'G', "FileTypeGroup", -1, "File type", nullptr, 290, 6, 265, 47, false, 9},
    {'R', "FileTypeButton", 0, "CGATS", "FileTypeGroup", 315, 25, 100, 20, true, 0},
    {'R', "FileTypeButton", 1, "Plain text", "FileTypeGroup", 435, 25, 100, 20, false, 1},
    {'P', "OKButton", -1, "OK", nullptr, 383, 542, 69, 22, false, 13},
    {'P', "CancelButton", -1, "Cancel", nullptr, 474, 542, 69, 22, false, 14},
    {'G', "FileOptionsGroup", -1, "File options", nullptr, 10, 63, 265, 73, false, 1},
    {'R', "FileOptionsButton", 1, "One file", "FileOptionsGroup", 35, 82, 110, 20, false, 4},
    {'R', "FileOptionsButton", 0, "Separate files", "FileOptionsGroup", 155, 82, 110, 20, true, 5},
    {'R', "FileOptionsButton", 2, "One file + Separate files", "FileOptionsGroup", 35, 108, 160, 20, false, 6},
    {'G', "BandwithGroup", -1, "Spectrum bandwidth", nullptr, 290, 63, 265, 47, false, 10},
    {'R', "BandwithButton", 0, "5 nm", "BandwithGroup", 315, 82, 60, 20, false, 0},
    {'R', "BandwithButton", 1, "10 nm", "BandwithGroup", 388, 82, 60, 20, true, 1},
    {'C', "ResampleCheckBox", -1, "Resample", "BandwithGroup", 460, 82, 85, 20, false, 2,
     "Resampling is recommended if exporting 5 nm data with a 10 nm BW"},
    {'G', "DataSelGroup", -1, "Data selection", nullptr, 10, 6, 265, 47, false, 0},
    {'R', "DataSelButton", 0, "Selected rows", "DataSelGroup", 35, 25, 110, 20, true, 0},
    {'R', "DataSelButton", 1, "All rows", "DataSelGroup", 155, 25, 110, 20, false, 1},
    {'G', "CRIgroup", -1, "CRI data fields", nullptr, 10, 246, 265, 102, false, 3},
    {'C', "CRIcheckbox", 0, "Ra", "CRIgroup", 25, 267, 81, 20, false, 0},
    {'C', "CRIcheckbox", 1, "Ri", "CRIgroup", 108, 267, 81, 20, false, 1},
    {'C', "CRIcheckbox", 2, "R9", "CRIgroup", 191, 267, 81, 20, false, 2},
    {'C', "CRIcheckbox", 3, "R(9-14)", "CRIgroup", 25, 293, 81, 20, false, 3},
    {'C', "CRIcheckbox", 4, "R(1-14)", "CRIgroup", 108, 293, 81, 20, false, 4},
    {'C', "CRIcheckbox", 5, "L*a*b*", "CRIgroup", 25, 319, 81, 20, false, 5},
    {'C', "CRIcheckbox", 6, "DeltaE*ab", "CRIgroup", 108, 319, 81, 20, false, 6},
};

// The second step: the other field groups, the hint and the first TM-30 boxes.
const Spec kStep1[] = {
    {'G', "TestSourceGroup", -1, "Test/Ref. sources data fields", nullptr, 10, 148, 265, 76, false, 2},
    {'C', "TestSourceCheckbox", 0, "Spectrum", "TestSourceGroup", 25, 169, 81, 20, false, 0},
    {'C', "TestSourceCheckbox", 1, "CCT/XYZ", "TestSourceGroup", 108, 169, 81, 20, false, 1,
     "Test data: CCT, XYZ, xyY, and u'v'"},
    {'C', "TestSourceCheckbox", 2, "Duv", "TestSourceGroup", 191, 169, 81, 20, false, 2},
    {'C', "TestSourceCheckbox", 5, "Ref. data", "TestSourceGroup", 191, 195, 81, 20, false, 4,
     "Ref. data: CCT, XYZ, xy, and u'v', plus spectral data if 'Spectrum' selected", true},
    {'C', "TestSourceCheckbox", 3, "Brightness", "TestSourceGroup", 25, 195, 81, 20, false, 3},
    {'C', "TestSourceCheckbox", 4, "LER", "TestSourceGroup", 108, 195, 81, 20, false, 5},
    {'G', "CQSgroup", -1, "CQS data fields", nullptr, 10, 360, 265, 76, false, 4},
    {'C', "CQScheckbox", 0, "Qa", "CQSgroup", 25, 381, 81, 20, false, 0},
    {'C', "CQScheckbox", 1, "Qi", "CQSgroup", 108, 381, 81, 20, false, 1},
    {'C', "CQScheckbox", 2, "Qf", "CQSgroup", 191, 381, 81, 20, false, 2},
    {'C', "CQScheckbox", 3, "Qg", "CQSgroup", 191, 407, 81, 20, false, 3},
    {'C', "CQScheckbox", 4, "L*a*b*", "CQSgroup", 25, 407, 81, 20, false, 4},
    {'C', "CQScheckbox", 5, "DeltaE*ab", "CQSgroup", 108, 407, 81, 20, false, 5},
    {'G', "CRI2012group", -1, "CRI2012 data fields", nullptr, 10, 447, 265, 76, false, 5},
    {'C', "CRI2012checkbox", 0, "Ra 2012", "CRI2012group", 25, 468, 81, 20, false, 0},
    {'C', "CRI2012checkbox", 1, "Ri 2012", "CRI2012group", 108, 468, 81, 20, false, 1},
    {'C', "CRI2012checkbox", 2, "J'a'b'", "CRI2012group", 25, 494, 81, 20, false, 2},
    {'C', "CRI2012checkbox", 3, "DeltaE'", "CRI2012group", 108, 494, 81, 20, false, 3},
    {'G', "MCRIgroup", -1, "MCRI data fields", nullptr, 290, 476, 265, 47, false, 8},
    {'C', "MCRIcheckbox", 0, "Rm", "MCRIgroup", 305, 497, 81, 20, false, 0},
    {'C', "MCRIcheckbox", 2, "Si", "MCRIgroup", 471, 497, 81, 20, false, 2},
    {'C', "MCRIcheckbox", 1, "Sa", "MCRIgroup", 388, 497, 81, 20, false, 1},
    {'G', "GAIgroup", -1, "GAI data fields", nullptr, 290, 418, 265, 47, false, 7},
    {'C', "GAIcheckbox", 0, "GAI  ", "GAIgroup", 305, 439, 81, 20, false, 0},
    {'C', "GAIcheckbox", 1, "GAI and Ra", "GAIgroup", 388, 439, 81, 20, false, 1},
    {'L', "DisplayMessage", -1, "All other Tessara spectral tools accept only\r\nAMBIENT spectral data with a 10 nm "
     "bandwidth!", nullptr, 10, 535, 360, 36, false, 15},
    {'G', "TM30Group", -1, "TM-30-15 / TM-30-20 (CIE 224) data fields", nullptr, 290, 246, 265, 161, false, 6},
    {'C', "TM3015checkbox", 0, "Rf ", "TM30Group", 305, 326, 81, 20, false, 3},
    {'C', "TM3015checkbox", 1, "Rg", "TM30Group", 388, 326, 81, 20, false, 4},
};

// The third step: the rest of the TM-30 group and the separator line.
const Spec kStep2[] = {
    {'C', "TM3015checkbox", 2, "Rf,skin", "TM30Group", 471, 326, 81, 20, false, 5},
    {'C', "TM3015checkbox", 3, "Rf,ces", "TM30Group", 305, 352, 81, 20, false, 6},
    {'C', "TM3015checkbox", 6, "Rcs,h", "TM30Group", 388, 377, 81, 20, false, 10},
    {'C', "TM3015checkbox", 4, "DeltaE'", "TM30Group", 388, 352, 81, 20, false, 7},
    {'C', "TM3015checkbox", 5, "Rf,h", "TM30Group", 305, 377, 81, 20, false, 9},
    {'C', "TM3015checkbox", 7, "Rhs,h", "TM30Group", 471, 377, 81, 20, false, 11},
    {'S', "Separator2", -1, "", "TM30Group", 320, 310, 205, 4, false, 12},
    {'R', "TM30button", 0, "TM-30-20", "TM30Group", 388, 278, 80, 20, true, 1},
    {'R', "TM30button", 1, "TM-30-15", "TM30Group", 305, 278, 80, 20, false, 0},
    {'R', "TM30button", 2, "Both", "TM30Group", 471, 278, 80, 20, false, 2},
    {'C', "TM3015checkbox", 8, "P | V | F", "TM30Group", 471, 352, 81, 20, false, 8},
    {'S', "Separator1", -1, "", nullptr, 20, 234, 525, 4, false, 16},
};

// The field setting of a check-box family.
QString& FieldSetting(const QString& family) {
    static const std::map<QString, QString*> settings{
        {QStringLiteral("TestSourceCheckbox"), &GV::PrefCRI_TestSourceFields},
        {QStringLiteral("CRIcheckbox"), &GV::PrefCRI_CRIfields},
        {QStringLiteral("CQScheckbox"), &GV::PrefCRI_CQSfields},
        {QStringLiteral("CRI2012checkbox"), &GV::PrefCRI_CRI2012fields},
        {QStringLiteral("TM3015checkbox"), &GV::PrefCRI_TM3015fields},
        {QStringLiteral("GAIcheckbox"), &GV::PrefCRI_GAIfields},
        {QStringLiteral("MCRIcheckbox"), &GV::PrefCRI_MCRIfields},
    };
    return *settings.at(family);
}

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The selected member of a radio set, or nullptr.
RadioButton* Selected(const std::vector<RadioButton*>& members) {
    for (RadioButton* r : members)
        if (r->Value())
            return r;
    return nullptr;
}

}  // namespace

CRIexport::CRIexport() : Dialog(QStringLiteral("CRIexport")) {}

const std::vector<std::pair<QString, int>>& CRIexport::Sets() {
    static const std::vector<std::pair<QString, int>> sets{
        {QStringLiteral("RangeRadioButton"), 2},  {QStringLiteral("DecSepButton"), 2},
        {QStringLiteral("FileTypeButton"), 2},    {QStringLiteral("FileOptionsButton"), 3},
        {QStringLiteral("BandwithButton"), 2},    {QStringLiteral("DataSelButton"), 2},
        {QStringLiteral("CRIcheckbox"), 7},       {QStringLiteral("TestSourceCheckbox"), 6},
        {QStringLiteral("CQScheckbox"), 6},       {QStringLiteral("CRI2012checkbox"), 4},
        {QStringLiteral("MCRIcheckbox"), 3},      {QStringLiteral("GAIcheckbox"), 2},
        {QStringLiteral("TM3015checkbox"), 9},    {QStringLiteral("TM30button"), 3},
    };
    return sets;
}

bool CRIexport::IsEventImplemented(const QString& eventName) {
    return eventName.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0;
}

void CRIexport::Layout() {
    SetTitle(QStringLiteral("CRI file options"));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(565, 579);
    SetTitleBarButtons(false, false, false);
    SetVisibleWhenCreated(true);
}

void CRIexport::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    applyTabOrder();
}

namespace {

// Makes one control with its design values; its handler is bound after.
ControlBase* Make(WindowCore& w, const Spec& s) {
    const QString name = QLatin1String(s.name);
    const int index = s.index < 0 ? ControlBase::kNoIndex : s.index;
    ControlBase* parent = s.parent ? &w.Ctl<GroupBox>(QLatin1String(s.parent)) : nullptr;
    const QString caption = QString::fromUtf8(s.caption);
    ControlBase* c = nullptr;
    switch (s.kind) {
    case 'G': {
        auto* g = w.AddControl<GroupBox>(name, index, parent, s.left, s.top, s.width, s.height);
        g->SetCaption(caption);
        c = g;
        break;
    }
    case 'R': {
        auto* r = w.AddControl<RadioButton>(name, index, parent, s.left, s.top, s.width, s.height);
        r->SetCaption(caption);
        if (s.on)
            r->SetValue(true);
        c = r;
        break;
    }
    case 'C': {
        auto* b = w.AddControl<CheckBox>(name, index, parent, s.left, s.top, s.width, s.height);
        b->SetCaption(caption);
        c = b;
        break;
    }
    case 'P': {
        auto* p = w.AddControl<PushButton>(name, index, parent, s.left, s.top, s.width, s.height);
        p->SetCaption(caption);
        c = p;
        break;
    }
    case 'L': {
        auto* l = w.AddControl<Label>(name, index, parent, s.left, s.top, s.width, s.height);
        l->SetMultiline(true);
        l->SetAlignment(TextAlign::Center);
        l->SetTextColor(QColor(255, 0, 0));
        l->SetText(caption);
        c = l;
        break;
    }
    default:
        c = w.AddControl<Separator>(name, index, parent, s.left, s.top, s.width, s.height);
        break;
    }
    if (s.kind != 'S') {
        const bool system = s.kind == 'P';
        c->SetTextFont(system ? QStringLiteral("System") : QStringLiteral("SmallSystem"), 0, s.bold);
    }
    if (s.tip)
        c->SetHelpTag(QString::fromUtf8(s.tip));
    c->Widget()->setProperty("tabIndex", s.tab);
    return c;
}

}  // namespace

void CRIexport::_CreateControls0() {
    for (const Spec& s : kStep0) {
        ControlBase* c = Make(*this, s);
        const QString name = QLatin1String(s.name);
        if (auto* r = dynamic_cast<RadioButton*>(c)) {
            if (name == QLatin1String("RangeRadioButton"))
                r->Action = [this, r] { RangeRadioButton_Action(*r); };
            else if (name == QLatin1String("DecSepButton"))
                r->Action = [this, r] { DecSepButton_Action(*r); };
            else if (name == QLatin1String("FileTypeButton"))
                r->Action = [this, r] { FileTypeButton_Action(*r); };
            else if (name == QLatin1String("FileOptionsButton"))
                r->Action = [this, r] { FileOptionsButton_Action(*r); };
            else if (name == QLatin1String("BandwithButton"))
                r->Action = [this, r] { BandwithButton_Action(*r); };
            else if (name == QLatin1String("DataSelButton"))
                r->Action = [this, r] { DataSelButton_Action(*r); };
        } else if (auto* b = dynamic_cast<CheckBox*>(c)) {
            if (name == QLatin1String("ResampleCheckBox"))
                b->Action = [this] { ResampleCheckBox_Action(); };
            else
                b->Action = [this, name] { FieldCheckbox_Action(name); };
        } else if (auto* p = dynamic_cast<PushButton*>(c)) {
            if (name == QLatin1String("OKButton")) {
                p->SetDefault(true);
                p->Action = [this] { OKButton_Action(); };
            } else {
                p->SetCancel(true);
                p->Action = [this] { CancelButton_Action(); };
            }
        }
    }
}

void CRIexport::_CreateControls1() {
    for (const Spec& s : kStep1) {
        ControlBase* c = Make(*this, s);
        const QString name = QLatin1String(s.name);
        if (auto* b = dynamic_cast<CheckBox*>(c))
            b->Action = [this, name] { FieldCheckbox_Action(name); };
        else if (name == QLatin1String("DisplayMessage"))
            c->Open = [this] { DisplayMessage_Open(); };
    }
}

void CRIexport::_CreateControls2() {
    for (const Spec& s : kStep2) {
        ControlBase* c = Make(*this, s);
        const QString name = QLatin1String(s.name);
        if (auto* b = dynamic_cast<CheckBox*>(c))
            b->Action = [this, name] { FieldCheckbox_Action(name); };
        else if (auto* r = dynamic_cast<RadioButton*>(c))
            r->Action = [this, r] { TM30button_Action(*r); };
    }
}

void CRIexport::applyTabOrder() {
    // Keyboard order: the window's controls by their tab index, each group
    // box followed by its own controls by theirs.
    auto tabOf = [](const ControlBase* c) { return c->Widget()->property("tabIndex").toInt(); };
    std::vector<ControlBase*> top;
    std::map<QWidget*, std::vector<ControlBase*>> inside;
    for (ControlBase* c : Controls()) {
        if (c->Widget()->parentWidget() == Content())
            top.push_back(c);
        else
            inside[c->Widget()->parentWidget()].push_back(c);
    }
    auto byTab = [&](std::vector<ControlBase*>& v) {
        std::stable_sort(v.begin(), v.end(), [&](auto* a, auto* b) { return tabOf(a) < tabOf(b); });
    };
    byTab(top);
    std::vector<QWidget*> chain;
    for (ControlBase* c : top) {
        chain.push_back(c->Widget());
        auto it = inside.find(c->Widget());
        if (it != inside.end()) {
            byTab(it->second);
            for (ControlBase* m : it->second)
                chain.push_back(m->Widget());
        }
    }
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

std::vector<CheckBox*> CRIexport::family(const QString& name) const {
    std::vector<CheckBox*> members;
    for (int i : SetIndices(name))
        members.push_back(&Ctl<CheckBox>(name, i));
    return members;
}

// ---- opening -------------------------------------------------------------------

void CRIexport::DisplayMessage_Open() { DisplayMessage().SetText(QString()); }

void CRIexport::Event_Open() {
    auto radios = [this](const QString& name) {
        std::vector<RadioButton*> v;
        for (int i : SetIndices(name))
            v.push_back(&Ctl<RadioButton>(name, i));
        return v;
    };
    // A stored caption selects its member, anything else the fallback.
    auto byCaption = [&](const QString& name, const QString& stored, int fallback) {
        for (RadioButton* r : radios(name))
            if (SameText(r->Caption(), stored)) {
                r->SetValue(true);
                return;
            }
        Ctl<RadioButton>(name, fallback).SetValue(true);
    };
    auto byIndex = [&](const QString& name, int stored) {
        ControlBase* c = FindControl(name, stored);
        (c ? static_cast<RadioButton*>(c) : &Ctl<RadioButton>(name, 0))->SetValue(true);
    };
    // Each piece of the stored setting ticks the member of that caption.
    auto fields = [&](const QString& name) {
        const QStringList pieces = FieldSetting(name).split(u'\t');
        const std::vector<CheckBox*> members = family(name);
        for (const QString& piece : pieces)
            for (CheckBox* b : members)
                if (SameText(b->Caption(), piece)) {
                    b->SetValue(true);
                    break;
                }
    };
    byCaption(QStringLiteral("DataSelButton"), GV::PrefCRI_DataSelect, 0);
    byIndex(QStringLiteral("FileOptionsButton"), GV::PrefCRI_FileOptions);
    byCaption(QStringLiteral("FileTypeButton"), GV::PrefExport_FileType, 0);
    byCaption(QStringLiteral("BandwithButton"), GV::PrefExport_Bandwitdh, 1);
    byCaption(QStringLiteral("RangeRadioButton"), GV::PrefExport_SpectrRange, 0);
    DecSepButton(SameText(GV::PrefExport_DecSeparator, QStringLiteral("Comma")) ? 1 : 0).SetValue(true);
    for (const char* f : {"TestSourceCheckbox", "CRIcheckbox", "CQScheckbox", "CRI2012checkbox", "TM3015checkbox"})
        fields(QLatin1String(f));
    byIndex(QStringLiteral("TM30button"), GV::PrefCRI_TM30exportVer);
    fields(QStringLiteral("GAIcheckbox"));
    fields(QStringLiteral("MCRIcheckbox"));

    // Selecting the member that is on already raises nothing, so every
    // setting is written from the controls once more: the settings then
    // name what the dialog shows, and the resample box, "P | V | F" and the
    // hint follow the restored choices.
    for (const char* set : {"DataSelButton", "FileOptionsButton", "FileTypeButton", "BandwithButton",
                            "RangeRadioButton", "DecSepButton", "TM30button"}) {
        RadioButton* on = Selected(radios(QLatin1String(set)));
        if (on && on->Action)
            on->Action();
    }
    for (const char* f : {"TestSourceCheckbox", "CRIcheckbox", "CQScheckbox", "CRI2012checkbox", "TM3015checkbox",
                          "GAIcheckbox", "MCRIcheckbox"})
        FieldCheckbox_Action(QLatin1String(f));
    DisplayMessageUpdate();
}

// ---- handlers --------------------------------------------------------------------

void CRIexport::DataSelButton_Action(RadioButton& sender) { GV::PrefCRI_DataSelect = sender.Caption(); }

void CRIexport::FileOptionsButton_Action(RadioButton& sender) {
    GV::PrefCRI_FileOptions = sender.Index();
    DisplayMessageUpdate();
}

void CRIexport::FileTypeButton_Action(RadioButton& sender) {
    GV::PrefExport_FileType = sender.Caption();
    DisplayMessageUpdate();
}

void CRIexport::BandwithButton_Action(RadioButton& sender) {
    CheckBox& resample = ResampleCheckBox();
    if (sender.Index() == 0) {
        // Disabled first, so that unticking does not reach the window's choice.
        resample.SetEnabled(false);
        resample.SetValue(false);
    } else if (sender.Index() == 1) {
        if (Instance<CRI>().PrefCRI_ResampleBW)
            resample.SetValue(true);
        resample.SetEnabled(true);
    }
    GV::PrefExport_Bandwitdh = sender.Caption();
    DisplayMessageUpdate();
}

void CRIexport::ResampleCheckBox_Action() {
    CheckBox& resample = ResampleCheckBox();
    if (resample.Enabled())
        Instance<CRI>().PrefCRI_ResampleBW = resample.Value();
}

void CRIexport::RangeRadioButton_Action(RadioButton& sender) { GV::PrefExport_SpectrRange = sender.Caption(); }

void CRIexport::DecSepButton_Action(RadioButton& sender) {
    if (sender.Index() == 0)
        GV::PrefExport_DecSeparator = QStringLiteral("Period");
    else if (sender.Index() == 1)
        GV::PrefExport_DecSeparator = QStringLiteral("Comma");
}

void CRIexport::TM30button_Action(RadioButton& sender) {
    TM3015checkbox(8).SetVisible(sender.Index() != 1);
    GV::PrefCRI_TM30exportVer = sender.Index();
}

void CRIexport::FieldCheckbox_Action(const QString& family) {
    QString setting;
    for (CheckBox* b : this->family(family))
        if (b->Value())
            setting += u'\t' + b->Caption();
    // Only the leading tab goes: "Rf " and "GAI  " keep their blanks.
    if (setting.startsWith(u'\t'))
        setting.remove(0, 1);
    FieldSetting(family) = setting;
    if (family == QLatin1String("TestSourceCheckbox"))
        DisplayMessageUpdate();
}

void CRIexport::DisplayMessageUpdate() {
    const QString again = QStringLiteral("you want to reopen a file in Tessara!");
    QString text;
    if (!FileTypeButton(0).Value())
        text = QStringLiteral("You must select the \"CGATS\" file type if\n") + again;
    else if (!TestSourceCheckbox(0).Value())
        text = QStringLiteral("You must select the \"Spectrum\" data field if\n") + again;
    else if (BandwithButton(0).Value())
        text = QStringLiteral("All other Tessara spectral tools only accept\nAMBIENT spectral data with a 10 nm "
                              "bandwidth!");
    else if (FileOptionsButton(1).Value() && BandwithButton(1).Value())
        text = QStringLiteral("You must also save in \"Separate files\" if you intend\nto import a spectrum in "
                              "another spectral tool!");
    else if (!FileOptionsButton(1).Value() && BandwithButton(1).Value())
        text = QStringLiteral("Do NOT resample the data for i1Pro measurements!\nResample if exporting 5 nm data "
                              "with a 10 nm BW.");
    DisplayMessage().SetText(text);
}

void CRIexport::OKButton_Action() {
    if (cri::FieldSettings::FromPreferences().AllEmpty()) {
        Beep();
        CautionDialog d;
        d.message = QStringLiteral("No data field is selected! Click 'Continue' to make a selection.");
        d.explanation = QStringLiteral("Click 'Cancel' to close the 'CRI file options' dialog.");
        d.actionCaption = QStringLiteral("Continue");
        d.cancelCaption = StandardCancelCaption();
        if (ShowCaution(d) == PromptButton::Cancel)
            endWith(true);
        return;
    }
    endWith(false);
}

void CRIexport::CancelButton_Action() { endWith(true); }

void CRIexport::endWith(bool cancel) {
    Instance<CRI>().CRI_exportCancel = cancel;
    closing_ = true;
    Close();
}

bool CRIexport::Event_CancelClose(bool) {
    // Closed by the window manager: as Cancel, so that the flag of an
    // earlier OK cannot start an export the user did not confirm.
    if (!closing_)
        Instance<CRI>().CRI_exportCancel = true;
    return false;
}

}  // namespace tools
