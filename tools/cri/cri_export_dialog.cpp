/*
 * Builds the colour-rendering export options dialog from three tables of rows, restores the stored
 * choices into it, and turns user input back into those settings. Controls are found by set name
 * and index, so the rows, Sets(), the handler bindings and the family-to-setting map must agree on
 * the names. Opening has two passes: stored values go into the controls, then the handlers run so
 * that the settings match what is shown. After that a handler writes its setting as soon as a
 * control changes, and OK judges the settings, not the controls. The result leaves through
 * CRI_exportCancel on the CRI window, which has to be set before the dialog closes.
 */
#include "tools/cri/cri_export_dialog.h"

#include "colour/global_variables.h"
#include "framework/form.h"
#include "framework/instance.h"
#include "framework/user_prompt.h"
#include "tools/cri/cri_export_core.h"
#include "tools/cri/cri_window.h"
#include "tools/cri/cri_menus.h"

#include <algorithm>
#include <map>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

using framework::form::ControlSpec;

const char* const W = "";
// Marks the member of a radio set that is on in the fresh form. Each of the seven radio sets has
// exactly one such row, and the fallbacks in Event_Open name the same members, so a missing
// setting and a new form agree.
constexpr uint32_t Chosen = framework::form::Selected;

// Rows of the first creation step: file format, rows, CRI fields, OK, Cancel.
std::vector<ControlSpec> step0() {
    using namespace framework::form;
    using enum framework::form::Kind;
    // Captions and indices here are also storage keys. Field captions are saved as text and
    // matched again on opening, so renaming "R9" would drop that tick from an older setting.
    // FileOptionsButton is saved by index: 0 is separate files, 1 is one file and 2 is both,
    // although the rows are stated in the order 1, 0, 2. Renumbering would change what a stored
    // value selects.
    return {
        R(GroupBox, "RangeGroup", kNone, W, 290, 120, 265, 47, 11, "Spectrum range"),
        R(RadioButton, "RangeRadioButton", 0, "RangeGroup", 315, 139, 100, 20, 0, cri::kExportRanges[0].shown, Chosen),
        R(RadioButton, "RangeRadioButton", 1, "RangeGroup", 435, 139, 100, 20, 1, cri::kExportRanges[1].shown),
        R(GroupBox, "DecSepGroup", kNone, W, 290, 177, 265, 47, 12, "Decimal separator"),
        R(RadioButton, "DecSepButton", 0, "DecSepGroup", 315, 196, 100, 20, 0, cri::kPeriod.shown, Chosen),
        R(RadioButton, "DecSepButton", 1, "DecSepGroup", 435, 196, 100, 20, 1, cri::kComma.shown),
        R(GroupBox, "FileTypeGroup", kNone, W, 290, 6, 265, 47, 9, "File type"),
        R(RadioButton, "FileTypeButton", 0, "FileTypeGroup", 315, 25, 100, 20, 0, cri::kExportFileTypes[0].shown, Chosen),
        R(RadioButton, "FileTypeButton", 1, "FileTypeGroup", 435, 25, 100, 20, 1, cri::kExportFileTypes[1].shown),
        R(PushButton, "OKButton", kNone, W, 383, 542, 69, 22, 13, "OK", System | Default),
        R(PushButton, "CancelButton", kNone, W, 474, 542, 69, 22, 14, "Cancel", System | Cancel),
        R(GroupBox, "FileOptionsGroup", kNone, W, 10, 63, 265, 73, 1, "File options"),
        R(RadioButton, "FileOptionsButton", 1, "FileOptionsGroup", 35, 82, 110, 20, 4, "One file"),
        R(RadioButton, "FileOptionsButton", 0, "FileOptionsGroup", 155, 82, 110, 20, 5, "Separate files", Chosen),
        R(RadioButton, "FileOptionsButton", 2, "FileOptionsGroup", 35, 108, 160, 20, 6, "One file + Separate files"),
        R(GroupBox, "BandwithGroup", kNone, W, 290, 63, 265, 47, 10, "Spectrum bandwidth"),
        R(RadioButton, "BandwithButton", 0, "BandwithGroup", 315, 82, 60, 20, 0, cri::kExportBandwidths[0].shown),
        R(RadioButton, "BandwithButton", 1, "BandwithGroup", 388, 82, 60, 20, 1, cri::kExportBandwidths[1].shown, Chosen),
        Tip(R(CheckBox, "ResampleCheckBox", kNone, "BandwithGroup", 460, 82, 85, 20, 2, "Resample"), "Resampling is recommended if exporting 5 nm data with a 10 nm BW"),
        R(GroupBox, "DataSelGroup", kNone, W, 10, 6, 265, 47, 0, "Data selection"),
        R(RadioButton, "DataSelButton", 0, "DataSelGroup", 35, 25, 110, 20, 0, cri::kDataSelections[0].shown, Chosen),
        R(RadioButton, "DataSelButton", 1, "DataSelGroup", 155, 25, 110, 20, 1, cri::kDataSelections[1].shown),
        R(GroupBox, "CRIgroup", kNone, W, 10, 246, 265, 102, 3, "CRI data fields"),
        R(CheckBox, "CRIcheckbox", 0, "CRIgroup", 25, 267, 81, 20, 0, "Ra"),
        R(CheckBox, "CRIcheckbox", 1, "CRIgroup", 108, 267, 81, 20, 1, "Ri"),
        R(CheckBox, "CRIcheckbox", 2, "CRIgroup", 191, 267, 81, 20, 2, "R9"),
        R(CheckBox, "CRIcheckbox", 3, "CRIgroup", 25, 293, 81, 20, 3, "R(9-14)"),
        R(CheckBox, "CRIcheckbox", 4, "CRIgroup", 108, 293, 81, 20, 4, "R(1-14)"),
        R(CheckBox, "CRIcheckbox", 5, "CRIgroup", 25, 319, 81, 20, 5, "L*a*b*"),
        R(CheckBox, "CRIcheckbox", 6, "CRIgroup", 108, 319, 81, 20, 6, "DeltaE*ab"),
    };
}

// The second step: the other field groups, the hint and the first TM-30 boxes.
std::vector<ControlSpec> step1() {
    using namespace framework::form;
    using enum framework::form::Kind;
    // The trailing blanks in "Rf " and "GAI  " belong to the captions and so to the stored text;
    // trimming them would break the match with saved settings. "Ref. data" has index 5 although
    // its row stands before 3 and 4. "L*a*b*" and "DeltaE*ab" also occur among the CRI fields,
    // which causes no clash because every family has a setting of its own.
    return {
        R(GroupBox, "TestSourceGroup", kNone, W, 10, 148, 265, 76, 2, "Test/Ref. sources data fields"),
        R(CheckBox, "TestSourceCheckbox", 0, "TestSourceGroup", 25, 169, 81, 20, 0, "Spectrum"),
        Tip(R(CheckBox, "TestSourceCheckbox", 1, "TestSourceGroup", 108, 169, 81, 20, 1, "CCT/XYZ"), "Test data: CCT, XYZ, xyY, and u'v'"),
        R(CheckBox, "TestSourceCheckbox", 2, "TestSourceGroup", 191, 169, 81, 20, 2, "Duv"),
        Tip(R(CheckBox, "TestSourceCheckbox", 5, "TestSourceGroup", 191, 195, 81, 20, 4, "Ref. data", Bold), "Ref. data: CCT, XYZ, xy, and u'v', plus spectral data if 'Spectrum' selected"),
        R(CheckBox, "TestSourceCheckbox", 3, "TestSourceGroup", 25, 195, 81, 20, 3, "Brightness"),
        R(CheckBox, "TestSourceCheckbox", 4, "TestSourceGroup", 108, 195, 81, 20, 5, "LER"),
        R(GroupBox, "CQSgroup", kNone, W, 10, 360, 265, 76, 4, "CQS data fields"),
        R(CheckBox, "CQScheckbox", 0, "CQSgroup", 25, 381, 81, 20, 0, "Qa"),
        R(CheckBox, "CQScheckbox", 1, "CQSgroup", 108, 381, 81, 20, 1, "Qi"),
        R(CheckBox, "CQScheckbox", 2, "CQSgroup", 191, 381, 81, 20, 2, "Qf"),
        R(CheckBox, "CQScheckbox", 3, "CQSgroup", 191, 407, 81, 20, 3, "Qg"),
        R(CheckBox, "CQScheckbox", 4, "CQSgroup", 25, 407, 81, 20, 4, "L*a*b*"),
        R(CheckBox, "CQScheckbox", 5, "CQSgroup", 108, 407, 81, 20, 5, "DeltaE*ab"),
        R(GroupBox, "CRI2012group", kNone, W, 10, 447, 265, 76, 5, "CRI2012 data fields"),
        R(CheckBox, "CRI2012checkbox", 0, "CRI2012group", 25, 468, 81, 20, 0, "Ra 2012"),
        R(CheckBox, "CRI2012checkbox", 1, "CRI2012group", 108, 468, 81, 20, 1, "Ri 2012"),
        R(CheckBox, "CRI2012checkbox", 2, "CRI2012group", 25, 494, 81, 20, 2, "J'a'b'"),
        R(CheckBox, "CRI2012checkbox", 3, "CRI2012group", 108, 494, 81, 20, 3, "DeltaE'"),
        R(GroupBox, "MCRIgroup", kNone, W, 290, 476, 265, 47, 8, "MCRI data fields"),
        R(CheckBox, "MCRIcheckbox", 0, "MCRIgroup", 305, 497, 81, 20, 0, "Rm"),
        R(CheckBox, "MCRIcheckbox", 2, "MCRIgroup", 471, 497, 81, 20, 2, "Si"),
        R(CheckBox, "MCRIcheckbox", 1, "MCRIgroup", 388, 497, 81, 20, 1, "Sa"),
        R(GroupBox, "GAIgroup", kNone, W, 290, 418, 265, 47, 7, "GAI data fields"),
        R(CheckBox, "GAIcheckbox", 0, "GAIgroup", 305, 439, 81, 20, 0, "GAI  "),
        R(CheckBox, "GAIcheckbox", 1, "GAIgroup", 388, 439, 81, 20, 1, "GAI and Ra"),
        Colour(R(Label, "DisplayMessage", kNone, W, 10, 535, 360, 36, 15, "All other Tessara spectral tools accept only\r\nAMBIENT spectral data with a 10 nm bandwidth!", Multiline | AlignCenter), 0xFF0000),
        R(GroupBox, "TM30Group", kNone, W, 290, 246, 265, 161, 6, "TM-30-15 / TM-30-20 (CIE 224) data fields"),
        R(CheckBox, "TM3015checkbox", 0, "TM30Group", 305, 326, 81, 20, 3, "Rf "),
        R(CheckBox, "TM3015checkbox", 1, "TM30Group", 388, 326, 81, 20, 4, "Rg"),
    };
}

// The third step: the rest of the TM-30 group and the separator line.
std::vector<ControlSpec> step2() {
    using namespace framework::form;
    using enum framework::form::Kind;
    // These boxes continue TM3015checkbox from index 2, after 0 and 1 in step1, and name the
    // TM30Group stated there. For TM30button, index 0 is TM-30-20, 1 is TM-30-15 and 2 is both;
    // the handler and the stored version rely on these numbers, not on the order on screen.
    return {
        R(CheckBox, "TM3015checkbox", 2, "TM30Group", 471, 326, 81, 20, 5, "Rf,skin"),
        R(CheckBox, "TM3015checkbox", 3, "TM30Group", 305, 352, 81, 20, 6, "Rf,ces"),
        R(CheckBox, "TM3015checkbox", 6, "TM30Group", 388, 377, 81, 20, 10, "Rcs,h"),
        R(CheckBox, "TM3015checkbox", 4, "TM30Group", 388, 352, 81, 20, 7, "DeltaE'"),
        R(CheckBox, "TM3015checkbox", 5, "TM30Group", 305, 377, 81, 20, 9, "Rf,h"),
        R(CheckBox, "TM3015checkbox", 7, "TM30Group", 471, 377, 81, 20, 11, "Rhs,h"),
        R(Separator, "Separator2", kNone, "TM30Group", 320, 310, 205, 4, 12, "", NoFont),
        R(RadioButton, "TM30button", 0, "TM30Group", 388, 278, 80, 20, 1, "TM-30-20", Chosen),
        R(RadioButton, "TM30button", 1, "TM30Group", 305, 278, 80, 20, 0, "TM-30-15"),
        R(RadioButton, "TM30button", 2, "TM30Group", 471, 278, 80, 20, 2, "Both"),
        R(CheckBox, "TM3015checkbox", 8, "TM30Group", 471, 352, 81, 20, 8, "P | V | F"),
        R(Separator, "Separator1", kNone, W, 20, 234, 525, 4, 16, "", NoFont),
    };
}

// The field setting of a check-box family.
QString& FieldSetting(const QString& family) {
    // The map holds addresses of the global settings, so one lookup serves both reading on opening
    // and writing after a click. A new check-box family needs an entry here as well as its rows,
    // its count in Sets(), its binding in handlers() and its place in the two lists of Event_Open.
    static const std::map<QString, QString*> settings{
        {QStringLiteral("TestSourceCheckbox"), &GV::PrefCRI_TestSourceFields},
        {QStringLiteral("CRIcheckbox"), &GV::PrefCRI_CRIfields},
        {QStringLiteral("CQScheckbox"), &GV::PrefCRI_CQSfields},
        {QStringLiteral("CRI2012checkbox"), &GV::PrefCRI_CRI2012fields},
        {QStringLiteral("TM3015checkbox"), &GV::PrefCRI_TM3015fields},
        {QStringLiteral("GAIcheckbox"), &GV::PrefCRI_GAIfields},
        {QStringLiteral("MCRIcheckbox"), &GV::PrefCRI_MCRIfields},
    };
    // at() throws std::out_of_range for a name that is not in the map, so a misspelt family cannot
    // quietly write to some other setting.
    return *settings.at(family);
}

// Case is ignored but blanks count: "ra" matches "Ra", while "Rf" does not match "Rf ".
bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The selected member of a radio set, or nullptr.
RadioButton* Selected(const std::vector<RadioButton*>& members) {
    // The first member that is on wins. The pointer refers to the control itself, so it stays
    // usable after a temporary vector passed in has gone.
    for (RadioButton* r : members)
        if (r->Value())
            return r;
    // Reached when no member is on or the list is empty; the caller has to test for it.
    return nullptr;
}

}  // namespace

CRIexport::CRIexport() : Dialog(QStringLiteral("CRIexport")) {}

const std::vector<std::pair<QString, int>>& CRIexport::Sets() {
    // The counts must equal the number of rows with that name. TM3015checkbox, for example, has 9:
    // two rows in step1 and seven in step2.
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

// Case does not matter, so "open" is accepted too; other event names answer false.
bool CRIexport::IsEventImplemented(const QString& eventName) {
    return eventName.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0;
}

void CRIexport::Layout() {
    SetTitle(QStringLiteral("CRI file options"));
    SetWindowKind(WindowKind::MovableModal);
    SetFixedContentSize(565, 579);
    // Turning these buttons off does not remove the need for Event_CancelClose, since a close can
    // still come from the window manager.
    SetTitleBarButtons(false, false, false);
    SetVisibleWhenCreated(true);
}

void CRIexport::CreateControls() {
    static const form::FormStyle style{.font = QStringLiteral("SmallSystem")};
    // The closures made by handlers() capture this dialog, so they are built anew for each
    // instance, while the style is shared between instances.
    form::BuildForm(*this, {step0(), step1(), step2()}, style, {.handlers = handlers()});
}

// Pairs control names with functions that attach an Action. The names must be those used in the
// rows of step0, step1 and step2. Radio handlers receive the pressed member because they store its
// caption or index; check-box families pass only their name, because their handler reads the whole
// family again.
form::Handlers CRIexport::handlers() {
    using form::On;
    // A radio set whose handler takes the member pressed.
    auto radios = [this](const char* name, void (CRIexport::*action)(RadioButton&)) {
        // The inner closure captures r by reference, which refers to the control and not to the
        // parameter, so it remains valid after the outer function returns. It is kept in that same
        // control's Action.
        return On<RadioButton>(name, [this, action](RadioButton& r) { r.Action = [this, action, &r] { (this->*action)(r); }; });
    };
    // A field check-box family.
    auto fields = [this](const char* name) {
        // Here name is captured as a bare pointer. That works because the callers below pass
        // string literals, which last as long as the program; a temporary string's buffer would
        // dangle by the time of a click.
        return On<CheckBox>(name, [this, name](CheckBox& b) {
            b.Action = [this, name] { FieldCheckbox_Action(QLatin1String(name)); };
        });
    };
    return {
        radios("RangeRadioButton", &CRIexport::RangeRadioButton_Action),
        radios("DecSepButton", &CRIexport::DecSepButton_Action),
        radios("FileTypeButton", &CRIexport::FileTypeButton_Action),
        radios("FileOptionsButton", &CRIexport::FileOptionsButton_Action),
        radios("BandwithButton", &CRIexport::BandwithButton_Action),
        radios("DataSelButton", &CRIexport::DataSelButton_Action),
        radios("TM30button", &CRIexport::TM30button_Action),
        On<CheckBox>("ResampleCheckBox", [this](CheckBox& b) { b.Action = [this] { ResampleCheckBox_Action(); }; }),
        fields("CRIcheckbox"),
        fields("TestSourceCheckbox"),
        fields("CQScheckbox"),
        fields("CRI2012checkbox"),
        fields("MCRIcheckbox"),
        fields("GAIcheckbox"),
        fields("TM3015checkbox"),
        On<PushButton>("OKButton", [this](PushButton& b) { b.Action = [this] { OKButton_Action(); }; }),
        On<PushButton>("CancelButton", [this](PushButton& b) { b.Action = [this] { CancelButton_Action(); }; }),
        On<Label>("DisplayMessage", [this](Label& l) { l.Open = [this] { DisplayMessage_Open(); }; }),
    };
}

// Collects pointers to existing controls and owns none of them. The order of the result matters:
// FieldCheckbox_Action joins the captions in this order.
std::vector<CheckBox*> CRIexport::family(const QString& name) const {
    std::vector<CheckBox*> members;
    for (int i : SetIndices(name))
        members.push_back(&Ctl<CheckBox>(name, i));
    return members;
}

// ---- opening -------------------------------------------------------------------

void CRIexport::DisplayMessage_Open() { DisplayMessage().SetText(QString()); }

// Restores first and writes back second. The order matters because the handlers build the settings
// from the controls: run before the restore, they would replace the stored choices with the design
// values.
void CRIexport::Event_Open() {
    auto radios = [this](const QString& name) {
        std::vector<RadioButton*> v;
        for (int i : SetIndices(name))
            v.push_back(&Ctl<RadioButton>(name, i));
        return v;
    };
    // A stored caption selects its member, anything else the fallback.
    auto byCaption = [&](const QString& name, const QString& stored, int fallback) {
        // The stored argument refers to the global setting itself, and selecting a member can
        // rewrite that setting through its handler. The search therefore ends at once after a
        // match.
        for (RadioButton* r : radios(name))
            if (SameText(r->Caption(), stored)) {
                r->SetValue(true);
                return;
            }
        // Covers an empty setting and a caption that no member has any more.
        Ctl<RadioButton>(name, fallback).SetValue(true);
    };
    // FindControl gives null for an index without a member, and member 0 is taken instead: a
    // stored 7 for the three FileOptionsButton members selects "Separate files". The cast is
    // unchecked, so the name must be that of a radio set.
    auto byIndex = [&](const QString& name, int stored) {
        ControlBase* c = FindControl(name, stored);
        (c ? static_cast<RadioButton*>(c) : &Ctl<RadioButton>(name, 0))->SetValue(true);
    };
    // Each piece of the stored setting ticks the member of that caption.
    auto fields = [&](const QString& name) {
        // The setting is split into a copy before anything is ticked, because ticking a box raises
        // FieldCheckbox_Action, which rewrites the setting from the boxes ticked so far. With
        // "Ra", tab, "R9" stored, ticking "Ra" cuts the setting down to "Ra", but "R9" is still in
        // pieces and is ticked next.
        const QStringList pieces = FieldSetting(name).split(u'\t');
        const std::vector<CheckBox*> members = family(name);
        for (const QString& piece : pieces)
            for (CheckBox* b : members)
                if (SameText(b->Caption(), piece)) {
                    // Only the first box with that caption is ticked. A piece that matches no box
                    // is skipped, as is the single empty piece that an empty setting splits into.
                    b->SetValue(true);
                    break;
                }
    };
    byCaption(QStringLiteral("DataSelButton"), GV::PrefCRI_DataSelect, 0);
    byIndex(QStringLiteral("FileOptionsButton"), GV::PrefCRI_FileOptions);
    byCaption(QStringLiteral("FileTypeButton"), GV::PrefExport_FileType, 0);
    // The fallback is member 1 here, the design choice, not 0 as for the other caption sets.
    byCaption(QStringLiteral("BandwithButton"), GV::PrefExport_Bandwitdh, 1);
    byCaption(QStringLiteral("RangeRadioButton"), GV::PrefExport_SpectrRange, 0);
    // The separator is stored as a word and not as the button's caption, so byCaption does not
    // fit. Whatever is not recognised as the comma selects the period.
    DecSepButton(menus::Stores(GV::PrefExport_DecSeparator, cri::kComma) ? 1 : 0).SetValue(true);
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
        // Example: with bandwidth member 1 stored, the design choice is already right and
        // selecting it raises nothing, so without this call the resample box would not take up
        // PrefCRI_ResampleBW.
        RadioButton* on = Selected(radios(QLatin1String(set)));
        if (on && on->Action)
            on->Action();
    }
    // This also tidies the field settings: pieces without a box disappear, and the rest take the
    // order of the family, so "R9", tab, "Ra" becomes "Ra", tab, "R9".
    for (const char* f : {"TestSourceCheckbox", "CRIcheckbox", "CQScheckbox", "CRI2012checkbox", "TM3015checkbox",
                          "GAIcheckbox", "MCRIcheckbox"})
        FieldCheckbox_Action(QLatin1String(f));
    DisplayMessageUpdate();
}

// ---- handlers --------------------------------------------------------------------

void CRIexport::DataSelButton_Action(RadioButton& sender) { GV::PrefCRI_DataSelect = sender.Caption(); }

// Stores the index, not the caption, to match byIndex in Event_Open.
void CRIexport::FileOptionsButton_Action(RadioButton& sender) {
    GV::PrefCRI_FileOptions = sender.Index();
    DisplayMessageUpdate();
}

void CRIexport::FileTypeButton_Action(RadioButton& sender) {
    GV::PrefExport_FileType = sender.Caption();
    DisplayMessageUpdate();
}

// Member 0 switches resampling off without forgetting the user's choice, and member 1 brings it
// back. Example: with Resample ticked, PrefCRI_ResampleBW is true; pressing member 0 greys and
// clears the box but leaves the flag true; pressing member 1 ticks the box again.
void CRIexport::BandwithButton_Action(RadioButton& sender) {
    CheckBox& resample = ResampleCheckBox();
    if (sender.Index() == 0) {
        // Disabled first, so that unticking does not reach the window's choice.
        resample.SetEnabled(false);
        resample.SetValue(false);
    } else if (sender.Index() == 1) {
        // Only a true flag needs action: the box starts unticked and member 0 leaves it unticked,
        // so a false flag already matches.
        if (Instance<CRI>().PrefCRI_ResampleBW)
            resample.SetValue(true);
        // Enabled last, once the box shows the remembered choice; from here on its clicks are
        // recorded.
        resample.SetEnabled(true);
    }
    GV::PrefExport_Bandwitdh = sender.Caption();
    DisplayMessageUpdate();
}

// The choice is kept on the CRI window and not in this dialog, which is made anew for every
// export. A change made while the box is disabled comes from BandwithButton_Action and is not a
// user's choice, so it is ignored.
void CRIexport::ResampleCheckBox_Action() {
    CheckBox& resample = ResampleCheckBox();
    if (resample.Enabled())
        Instance<CRI>().PrefCRI_ResampleBW = resample.Value();
}

void CRIexport::RangeRadioButton_Action(RadioButton& sender) { GV::PrefExport_SpectrRange = sender.Caption(); }

// Stores the word that menus::Stores is asked about on opening. An index other than 0 or 1 would
// leave the setting as it is.
void CRIexport::DecSepButton_Action(RadioButton& sender) {
    if (sender.Index() == 0)
        GV::PrefExport_DecSeparator = menus::Word(cri::kPeriod);
    else if (sender.Index() == 1)
        GV::PrefExport_DecSeparator = menus::Word(cri::kComma);
}

// "P | V | F" is hidden only for TM-30-15, index 1. Hiding does not untick it: its value and its
// entry in PrefCRI_TM3015fields stay as they were, because the field handler looks at values and
// not at visibility.
void CRIexport::TM30button_Action(RadioButton& sender) {
    TM3015checkbox(8).SetVisible(sender.Index() != 1);
    GV::PrefCRI_TM30exportVer = sender.Index();
}

// Rebuilds the whole setting instead of adding or removing one caption, so it cannot drift from
// the boxes or gather duplicates. With "Ra" and "R9" ticked the loop yields tab, "Ra", tab, "R9",
// and dropping the first tab leaves the stored form. With nothing ticked the setting becomes
// empty.
void CRIexport::FieldCheckbox_Action(const QString& family) {
    QString setting;
    for (CheckBox* b : this->family(family))
        if (b->Value())
            setting += u'\t' + b->Caption();
    // Only the leading tab goes: "Rf " and "GAI  " keep their blanks.
    if (setting.startsWith(u'\t'))
        setting.remove(0, 1);
    // FieldSetting returns a reference, so this assignment changes the global setting itself.
    FieldSetting(family) = setting;
    // The hint depends on the "Spectrum" box, which is in this family; the other families do not
    // affect it.
    if (family == QLatin1String("TestSourceCheckbox"))
        DisplayMessageUpdate();
}

// The first condition that holds decides the hint, so the order is a ranking. With file type 1
// chosen and "Spectrum" unticked, only the file type hint appears; the "Spectrum" hint follows
// once type 0 is chosen. The bandwidth and file options count only when both of these are in
// order.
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
    // The text is empty only if neither bandwidth button is on, and the label is then cleared
    // instead of keeping an old hint.
    DisplayMessage().SetText(text);
}

// Checks the stored settings and not the boxes, which works because the field handler has already
// written every change. Without any field the dialog stays open unless the user cancels in the
// prompt.
void CRIexport::OKButton_Action() {
    if (cri::FieldSettings::FromPreferences().AllEmpty()) {
        Beep();
        CautionDialog d;
        d.message = QStringLiteral("No data field is selected! Click 'Continue' to make a selection.");
        d.explanation = QStringLiteral("Click 'Cancel' to close the 'CRI file options' dialog.");
        // The message above refers to this button by its caption, so the two texts have to change
        // together.
        d.actionCaption = QStringLiteral("Continue");
        d.cancelCaption = StandardCancelCaption();
        if (ShowCaution(d) == PromptButton::Cancel)
            endWith(true);
        // Needed for both answers. After "Continue" it keeps the dialog open; after Cancel it
        // stops the code from reaching endWith(false), which would turn the cancellation into a
        // confirmed export.
        return;
    }
    endWith(false);
}

void CRIexport::CancelButton_Action() { endWith(true); }

// The common end of OK and Cancel. The flag is written on both paths, so a value left by an
// earlier export does not survive.
void CRIexport::endWith(bool cancel) {
    Instance<CRI>().CRI_exportCancel = cancel;
    // Must be set before Close(): Event_CancelClose would otherwise take the close for one by the
    // window manager and overwrite the flag of an OK with true.
    closing_ = true;
    Close();
}

bool CRIexport::Event_CancelClose(bool) {
    // Closed by the window manager: as Cancel, so that the flag of an
    // earlier OK cannot start an export the user did not confirm.
    if (!closing_)
        Instance<CRI>().CRI_exportCancel = true;
    // The answer is the same on both paths: this handler only records how the dialog ended and
    // does not object to the close.
    return false;
}

}  // namespace tools
