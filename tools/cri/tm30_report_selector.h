#pragma once
// The TM-30-20 report selector, "TM-30-20 report selector": the modal dialog
// in which the user picks the report style and resolution, whether the
// design-intent levels are shown, and fills the report's Source, Date, Time,
// Manufacturer, Model and Notes. The choices are stored in the preferences
// at once, the texts on OK; Cancel marks the request cancelled in the
// colour-rendering window. A straight double quote is removed from every
// field as it arrives (the preferences file quotes its values with it).

#include "framework/controls.h"
#include "framework/form.h"
#include "framework/notes_area.h"
#include "framework/window.h"

#include <QString>

namespace tools {

// What the selector reads of the colour-rendering window's measurement list
// and the one flag it sets there.
class ReportSelectorHost {
public:
    virtual ~ReportSelectorHost() = default;
    virtual int MeasRowCount() const = 0;
    virtual bool MeasRowChecked(int row) const = 0;
    // The measurement's name (column 2).
    virtual QString MeasRowName(int row) const = 0;
    virtual void SetReportCancel(bool cancelled) = 0;
};

class CRI_TM3018reports final : public framework::Dialog {
public:
    explicit CRI_TM3018reports(ReportSelectorHost& host);

    // The open selector, or a new one (each request gets a new dialog, as OK
    // and Cancel close and discard it).
    static CRI_TM3018reports& Get(ReportSelectorHost& host);

    framework::Label& InstructionLabel() const { return Ctl<framework::Label>(QStringLiteral("InstructionLabel")); }
    framework::PushButton& OKbutton() const { return Ctl<framework::PushButton>(QStringLiteral("OKbutton")); }
    framework::PushButton& ClearButton() const { return Ctl<framework::PushButton>(QStringLiteral("ClearButton")); }
    framework::Label& FormLabel(int i) const { return Ctl<framework::Label>(QStringLiteral("FormLabel"), i); }
    framework::TextField& DataField(int i) const { return Ctl<framework::TextField>(QStringLiteral("DataField"), i); }
    framework::Label& MsgLabel() const { return Ctl<framework::Label>(QStringLiteral("MsgLabel")); }
    framework::NotesArea& NotesArea() const { return Ctl<framework::NotesArea>(QStringLiteral("NotesArea")); }
    framework::PushButton& PushButton1() const { return Ctl<framework::PushButton>(QStringLiteral("PushButton1")); }
    framework::Separator& Separator1() const { return Ctl<framework::Separator>(QStringLiteral("Separator1")); }
    framework::RadioButton& ReportStyleButton(int i) const {
        return Ctl<framework::RadioButton>(QStringLiteral("ReportStyleButton"), i);
    }
    framework::GroupBox& ResolutionGroupBox() const { return Ctl<framework::GroupBox>(QStringLiteral("ResolutionGroupBox")); }
    framework::RadioButton& ReportDpiButton(int i) const {
        return Ctl<framework::RadioButton>(QStringLiteral("ReportDpiButton"), i);
    }
    framework::Canvas& ReportCanvas(int i) const { return Ctl<framework::Canvas>(QStringLiteral("ReportCanvas"), i); }
    framework::CheckBox& ShowPerformanceBox() const { return Ctl<framework::CheckBox>(QStringLiteral("ShowPerformanceBox")); }

    void OKbutton_Action();
    void ClearButton_Action();
    void DataField_TextChange(int index);
    void DataField_LostFocus(int index);
    void NotesArea_TextChange();
    void NotesArea_LostFocus();
    void PushButton1_Action();
    void ReportStyleButton_Action(int index);
    void ReportStyleButton_Open(int index);
    void ReportDpiButton_Action(int index);
    void ReportDpiButton_Open(int index);
    bool ReportCanvas_MouseDown(int index, int x, int y);
    void ShowPerformanceBox_Action();
    void ShowPerformanceBox_Open();

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    // The handlers of the form's controls, by name.
    framework::form::Handlers handlers();
    // Source from the first checked measurement, a fresh date and time.
    void fillDateAndSource();
    // The double-quote rule on a field's text and caret.
    void refuseQuotes(const QString& text, int caret, const std::function<void(const QString&)>& setText,
                      const std::function<void(int)>& setCaret);
    ReportSelectorHost& host_;
};

}  // namespace tools
