#pragma once
// The two header forms of the printed ISO 3664+ reports, "ISO Report data
// fields": seven free-text lines each, kept in the PrefISO_Rpt settings.
// ISO_FormMonitor serves the colour-monitor report, ISO_FormPrint the prints
// and transparencies report; "Test performed by:" is one setting for both.
//
// Both keep the straight double quote out of every field (the preferences
// file stores the texts between straight double quotes): a quote that an
// edit brings is removed at once, the caret moves back by the quotes
// removed, the red message shows and one beep sounds. Leaving a field hides
// the message; "Clear all" empties the fields; OK stores them and closes.
// The desktop's close box and Escape, from any field, cancel: they store
// nothing and the report does not follow (Accepted() tells which way the
// form closed). A new form is made at each opening
// (framework::Create<W>()) and reads the settings afresh.

#include "framework/controls.h"
#include "framework/window.h"

#include <array>
#include <functional>

namespace tools {

class ISO_ReportForm : public framework::Dialog {
public:
    // The seven fields in the order the clear rule empties them.
    framework::TextField& Field(int i) const;
    framework::Label& MsgLabel() const { return Ctl<framework::Label>(QStringLiteral("MsgLabel")); }
    framework::PushButton& OKbutton() const { return Ctl<framework::PushButton>(QStringLiteral("OKbutton")); }
    framework::PushButton& ClearButton() const { return Ctl<framework::PushButton>(QStringLiteral("ClearButton")); }

    // The three rules both forms share.
    void Field_TextChange(framework::TextField& field);
    void Field_LostFocus();
    void ClearButton_Action();
    void OKbutton_Action();
    // Whether the form was closed by OK.
    bool Accepted() const { return accepted_; }

    struct FieldSpec {
        const char* field;
        const char* label;  // the label's control name
        const char* caption;
        int width;
        QString* setting;
    };
    struct FormSpec {
        const char* className;
        const char* reportTitle;  // the second line of Label1
        std::array<FieldSpec, 7> fields;
    };

protected:
    explicit ISO_ReportForm(const FormSpec& spec);
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    const FormSpec& spec_;
    bool accepted_ = false;
};

class ISO_FormMonitor final : public ISO_ReportForm {
public:
    ISO_FormMonitor();
};

class ISO_FormPrint final : public ISO_ReportForm {
public:
    ISO_FormPrint();
};

}  // namespace tools
