#pragma once
// "CRI file options": the modal dialog of the colour-rendering window's
// export, made anew for every export. It chooses the rows, the file type,
// one file or separate files, the spectral bandwidth, range and resampling,
// the decimal separator, the TM-30 version and the data fields. It keeps no
// copy of the options: every choice is written into its export setting at
// once (Cancel undoes nothing), and OK or Cancel tells the window through
// CRI_exportCancel.
//
// The 72 controls are made in their stated order; sets (radio groups and
// check-box families) are registered by name and index, and each set has
// one handler that receives the member that raised the event. Handlers are
// bound after the design values, so creating the dialog raises none.

#include "framework/controls.h"
#include "framework/form.h"
#include "framework/window.h"

namespace tools {

class CRIexport final : public framework::Dialog {
public:
    CRIexport();

    // ---- controls ------------------------------------------------------------
    framework::GroupBox& RangeGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("RangeGroup")); }
    framework::RadioButton& RangeRadioButton(int i) const { return Radio("RangeRadioButton", i); }
    framework::GroupBox& DecSepGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("DecSepGroup")); }
    framework::RadioButton& DecSepButton(int i) const { return Radio("DecSepButton", i); }
    framework::GroupBox& FileTypeGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("FileTypeGroup")); }
    framework::RadioButton& FileTypeButton(int i) const { return Radio("FileTypeButton", i); }
    framework::PushButton& OKButton() const { return Ctl<framework::PushButton>(QStringLiteral("OKButton")); }
    framework::PushButton& CancelButton() const { return Ctl<framework::PushButton>(QStringLiteral("CancelButton")); }
    framework::GroupBox& FileOptionsGroup() const {
        return Ctl<framework::GroupBox>(QStringLiteral("FileOptionsGroup"));
    }
    framework::RadioButton& FileOptionsButton(int i) const { return Radio("FileOptionsButton", i); }
    framework::GroupBox& BandwithGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("BandwithGroup")); }
    framework::RadioButton& BandwithButton(int i) const { return Radio("BandwithButton", i); }
    framework::CheckBox& ResampleCheckBox() const {
        return Ctl<framework::CheckBox>(QStringLiteral("ResampleCheckBox"));
    }
    framework::GroupBox& DataSelGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("DataSelGroup")); }
    framework::RadioButton& DataSelButton(int i) const { return Radio("DataSelButton", i); }
    framework::GroupBox& CRIgroup() const { return Ctl<framework::GroupBox>(QStringLiteral("CRIgroup")); }
    framework::CheckBox& CRIcheckbox(int i) const { return Box("CRIcheckbox", i); }
    framework::GroupBox& TestSourceGroup() const {
        return Ctl<framework::GroupBox>(QStringLiteral("TestSourceGroup"));
    }
    framework::CheckBox& TestSourceCheckbox(int i) const { return Box("TestSourceCheckbox", i); }
    framework::GroupBox& CQSgroup() const { return Ctl<framework::GroupBox>(QStringLiteral("CQSgroup")); }
    framework::CheckBox& CQScheckbox(int i) const { return Box("CQScheckbox", i); }
    framework::GroupBox& CRI2012group() const { return Ctl<framework::GroupBox>(QStringLiteral("CRI2012group")); }
    framework::CheckBox& CRI2012checkbox(int i) const { return Box("CRI2012checkbox", i); }
    framework::GroupBox& MCRIgroup() const { return Ctl<framework::GroupBox>(QStringLiteral("MCRIgroup")); }
    framework::CheckBox& MCRIcheckbox(int i) const { return Box("MCRIcheckbox", i); }
    framework::GroupBox& GAIgroup() const { return Ctl<framework::GroupBox>(QStringLiteral("GAIgroup")); }
    framework::CheckBox& GAIcheckbox(int i) const { return Box("GAIcheckbox", i); }
    framework::Label& DisplayMessage() const { return Ctl<framework::Label>(QStringLiteral("DisplayMessage")); }
    framework::GroupBox& TM30Group() const { return Ctl<framework::GroupBox>(QStringLiteral("TM30Group")); }
    framework::CheckBox& TM3015checkbox(int i) const { return Box("TM3015checkbox", i); }
    framework::Separator& Separator2() const { return Ctl<framework::Separator>(QStringLiteral("Separator2")); }
    framework::RadioButton& TM30button(int i) const { return Radio("TM30button", i); }
    framework::Separator& Separator1() const { return Ctl<framework::Separator>(QStringLiteral("Separator1")); }

    // ---- handlers --------------------------------------------------------------
    void RangeRadioButton_Action(framework::RadioButton& sender);
    void DecSepButton_Action(framework::RadioButton& sender);
    void FileTypeButton_Action(framework::RadioButton& sender);
    void OKButton_Action();
    void CancelButton_Action();
    void FileOptionsButton_Action(framework::RadioButton& sender);
    void BandwithButton_Action(framework::RadioButton& sender);
    void ResampleCheckBox_Action();
    void DataSelButton_Action(framework::RadioButton& sender);
    void TM30button_Action(framework::RadioButton& sender);
    // One handler for every check-box family: rebuilds the family's setting.
    void FieldCheckbox_Action(const QString& family);
    void DisplayMessage_Open();
    // The hint under the data fields, from the controls.
    void DisplayMessageUpdate();

    // The window kit answers this for the class: only the open event.
    static bool IsEventImplemented(const QString& eventName);

    // The sets of the dialog, as (name, member count) in creation order.
    static const std::vector<std::pair<QString, int>>& Sets();

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    // The window manager's close counts as Cancel.
    bool Event_CancelClose(bool appQuitting) override;

private:
    framework::RadioButton& Radio(const char* name, int i) const {
        return Ctl<framework::RadioButton>(QLatin1String(name), i);
    }
    framework::CheckBox& Box(const char* name, int i) const {
        return Ctl<framework::CheckBox>(QLatin1String(name), i);
    }
    // The handlers of the form's controls, by name.
    framework::form::Handlers handlers();
    void endWith(bool cancel);
    // The members of a family, in index order.
    std::vector<framework::CheckBox*> family(const QString& name) const;
    bool closing_ = false;
};

}  // namespace tools
