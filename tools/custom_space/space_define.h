#pragma once
// "Custom RGB space": the modal dialog in which the user defines the one
// custom RGB working space (slot 24 of the space tables) from templates: a
// white point, three primaries and a tone curve. Two diagrams on a tab
// panel follow the edits: the CIE 1931 chromaticity diagram and the gamma
// diagram, each rebuilt whole into a new picture on every paint.
//
// The 65 controls are made in their stated order from tables; sets (labels,
// radio buttons, fields) are registered by name and index and one handler
// per event serves every member, told apart by the index. Handlers are bound
// after the design values, so building the form raises none. The template
// menu is the first menu made: its open handler loads the template tables
// and fills every menu before the other menus' open handlers restore the
// stored space into the fields.
//
// Every opening builds a new dialog (ShowSpaceDefine); nothing typed
// survives a close unless OK applied it.

#include "framework/controls.h"
#include "framework/edit_keys.h"
#include "framework/form.h"
#include "framework/picture.h"
#include "framework/tab_panel.h"
#include "framework/window.h"
#include "tools/custom_space/space_diagrams.h"
#include "tools/custom_space/space_entry.h"
#include "tools/custom_space/space_profile.h"
#include "tools/custom_space/space_report.h"
#include "tools/custom_space/space_templates.h"

#include <functional>
#include <memory>
#include <vector>

namespace tools {

class SpaceDefine final : public framework::Dialog {
public:
    SpaceDefine();
    ~SpaceDefine() override;

    // ---- controls ------------------------------------------------------------
    framework::PushButton& OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
    framework::PushButton& Cancel() const { return Ctl<framework::PushButton>(QStringLiteral("Cancel")); }
    framework::PushButton& Revert() const { return Ctl<framework::PushButton>(QStringLiteral("Revert")); }
    framework::PushButton& Export() const { return Ctl<framework::PushButton>(QStringLiteral("Export")); }
    framework::PopupMenu& TemplateSel() const { return Menu("TemplateSel"); }
    framework::Label& StaticText1(int index) const { return Ctl<framework::Label>(QStringLiteral("StaticText1"), index); }
    framework::Label& Message() const { return Ctl<framework::Label>(QStringLiteral("Message")); }
    framework::TabPanel& TabPanel1() const { return Ctl<framework::TabPanel>(QStringLiteral("TabPanel1")); }
    framework::Canvas& CIE() const { return Ctl<framework::Canvas>(QStringLiteral("CIE")); }
    framework::Canvas& gammaWin() const { return Ctl<framework::Canvas>(QStringLiteral("gammaWin")); }
    framework::PopupMenu& gammaDisplay() const { return Menu("gammaDisplay"); }
    framework::PushButton& SaveProfileButton() const {
        return Ctl<framework::PushButton>(QStringLiteral("SaveProfileButton"));
    }
    framework::RadioButton& ExtensionButton(int index) const {
        return Ctl<framework::RadioButton>(QStringLiteral("ExtensionButton"), index);
    }
    framework::GroupBox& SpaceGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("SpaceGroup")); }
    framework::TextField& spaceName() const { return Field("spaceName"); }
    framework::PopupMenu& spaceSel() const { return Menu("spaceSel"); }
    framework::GroupBox& IlluminantGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("IlluminantGroup")); }
    framework::PopupMenu& illuminSel() const { return Menu("illuminSel"); }
    framework::TextField& illuminDesc(int index) const { return Field("illuminDesc", index); }
    framework::TextField& illuminInfo(int index) const { return Field("illuminInfo", index); }
    framework::PushButton& PushButton1() const { return Ctl<framework::PushButton>(QStringLiteral("PushButton1")); }
    framework::GroupBox& PrimariesGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("PrimariesGroup")); }
    framework::PopupMenu& primariesSel() const { return Menu("primariesSel"); }
    framework::TextField& primaryInfo(int index) const { return Field("primaryInfo", index); }
    framework::GroupBox& gammaGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("gammaGroup")); }
    framework::TextField& gammaInfo(int index) const { return Field("gammaInfo", index); }
    framework::TextField& gammaSimpleInv() const { return Field("gammaSimpleInv"); }
    framework::TextField& gammaSimple() const { return Field("gammaSimple"); }
    framework::PopupMenu& gammaSel() const { return Menu("gammaSel"); }

    // ---- the window's own handlers ------------------------------------------
    void Cancel_Action();
    void Message_TextChange();
    void TabPanel1_Change();
    void CIE_Open();
    void CIE_Paint(QPainter& g);
    void gammaWin_Open();
    void gammaWin_Paint(QPainter& g);
    void gammaDisplay_Open();
    void gammaDisplay_Change();

    // ---- templates, space name and menus --------------------------------------
    void Revert_Action();
    void TemplateSel_Open();
    void TemplateSel_Change();
    void spaceName_GotFocus();
    void spaceName_LostFocus();
    void spaceSel_Change();
    void spaceSel_Open();
    void illuminSel_Change();
    void illuminSel_Open();
    void primariesSel_Change();
    void primariesSel_Open();
    void gammaSel_Change();
    void gammaSel_Open();
    void loadSpaceDef();
    void loadLists();

    // ---- typed entry -----------------------------------------------------------
    void illuminDesc_GotFocus(int index);
    void illuminDesc_LostFocus(int index);
    void illuminInfo_GotFocus(int index);
    void illuminInfo_LostFocus(int index);
    bool illuminInfo_KeyDown(int index, const QString& key);
    void illuminInfo_TextChange(int index);
    void PushButton1_Action();
    void primaryInfo_GotFocus(int index);
    void primaryInfo_LostFocus(int index);
    void primaryInfo_TextChange(int index);
    bool primaryInfo_KeyDown(int index, const QString& key);
    void gammaInfo_GotFocus(int index);
    void gammaInfo_LostFocus(int index);
    bool gammaInfo_KeyDown(int index, const QString& key);
    void gammaInfo_TextChange(int index);
    void gammaSimpleInv_GotFocus();
    void gammaSimpleInv_LostFocus();
    void gammaSimpleInv_TextChange();
    bool gammaSimpleInv_KeyDown(const QString& key);
    // The checks of the four groups, run after every change of a field's text.
    void IlluminantCheckData(int index, int& caret);
    void PrimaryCheckData(int index, int& caret);
    void GammaCheckData(int index, int& caret);
    void SimpleGammaCheck(int& caret);
    void optimizeSlope();

    // ---- OK, export and profile ------------------------------------------------
    void OK_Action();
    void Export_Action();
    void SaveProfileButton_Action();
    // Writes the space the dialog shows into slot 24 of the space tables and
    // row 7 of the illuminant table, after the code is stored.
    void transferSpaceData();
    QString SpaceCodeGen() const;
    // Why OK refuses the space the dialog shows, with the box at fault, in
    // the order OK checks: each primary's coordinate within -1..1, the
    // primaries on one line, the white against the primaries' triangle
    // (outside, on an edge, a triangle of one x), then the space's domain
    // (FaultOfSpace). No box: the space is taken.
    struct SpaceRefusal {
        QString message;
        framework::TextField* box = nullptr;
        explicit operator bool() const { return box != nullptr; }
    };
    SpaceRefusal RefusalOfSpace() const;
    // OK's refusal, shown: the message, then the focus on the box at fault,
    // selected, so that the next key mends it. True when the space is
    // refused. OK, Save profile and the text export each run it first, so
    // that no file is written of a space OK would not apply.
    bool RefuseUnusableSpace();
    // The white point against the primaries' triangle (PointInTriangle).
    int WhiteInTriangle() const;
    // What the report and the profile read of the dialog now.
    custom_space::ReportFields ReportValues() const;
    custom_space::ProfileInputs ProfileValues() const;

    // ---- the diagrams ---------------------------------------------------------
    // What a paint reads of the dialog now: template row, display choice, the
    // field values and the overlay code.
    custom_space::DiagramScene Scene() const;
    // The pictures of the last paint (null before the first).
    const QImage* CIEpict() const { return CIEpict_.get(); }
    // Paints so far (tests: nothing paints while the dialog is hidden).
    int PaintCount() const { return paints_; }

    // ---- window properties ----------------------------------------------------
    custom_space::CieGeometry cie;      // Dox ... pixpy
    custom_space::GammaGeometry gam;    // D_ox ... pix_py
    custom_space::SpaceTemplates tables;  // spaceStr ... gammaParam
    int gammaID = 0;
    int primaryID = 0;
    double newValue = 0;
    double oldValue = 0;
    bool TextChangeCancel = false;
    // Run by OK once it has applied the space, before the dialog closes:
    // the opener tells OK from Cancel and the close box by it.
    std::function<void()> Applied;
    // The value of the primary field being edited when it got the focus: a
    // chromaticity refused when the field is left goes back to it.
    double primaryFocusValue_ = 0;

    // The sets of the dialog, as (name, member count) in creation order.
    static const std::vector<std::pair<QString, int>>& Sets();

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Close() override;

private:
    framework::PopupMenu& Menu(const char* name) const { return Ctl<framework::PopupMenu>(QLatin1String(name)); }
    framework::TextField& Field(const char* name, int index = framework::ControlBase::kNoIndex) const {
        return Ctl<framework::TextField>(QLatin1String(name), index);
    }
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();
    // The handlers of the form's controls, by name.
    framework::form::Handlers handlers();
    void createStep(const std::vector<framework::form::ControlSpec>& step);
    void applyTabOrder();
    void SetMessage(const QString& text);
    // The custom rows of the menus, by the upper bounds of their tables.
    int customSpaceRow() const;
    int customIlluminantRow() const { return tables.illuminIDStr.ubound(0); }
    int customPrimariesRow() const { return tables.primaryStr.ubound(0); }
    int customGammaRow() const { return tables.gammaStr.ubound(0); }
    // Moves spaceSel to its custom row unless it is there.
    void spaceToCustom();
    // The tone-curve fields from row `row` of the templates, unguarded (as the
    // restore of a stored custom curve writes them).
    void writeGammaFields(int row);
    // The two field states of the white-point name and description.
    void setNameField(framework::TextField& f, const QString& text, bool editable);

    // One key handler for the four groups (true: the key is handled):
    // arrows, copy, paste, cut and Tab here, every other key through the
    // filter of `member`'s field `index`, whose step runs on `f`.
    bool fieldKeyDown(framework::TextField& f, const QString& key, QStringView tabMask,
                      custom_space::EntryMember member, int index, const std::function<void(int&)>& check);
    // Runs a filter's step on field `f`.
    bool runStep(framework::TextField& f, const custom_space::EntryStep& step,
                 const std::function<void(int&)>& check);
    // A write that the text-change handlers leave alone.
    void guardedWrite(framework::TextField& f, const QString& text);
    // True while a group's check runs for a key being typed: the number is
    // not complete yet, so the gamma's reset below 0.1 waits for the field
    // to be left.
    bool checkingKey_ = false;
    // An edit of the user's (a key, a paste, a cut, a drop, a field left)
    // being handled: a value the dialog holds to its field's range is a
    // refused edit, answered by one beep for the whole edit (editBeep_,
    // which watches the number fields: a run of typed characters and the
    // field's leaving after it are one edit).
    int userEdit_ = 0;
    framework::EditBeep* editBeep_ = nullptr;  // owned by the dialog
    struct UserEdit {
        SpaceDefine& d;
        bool on;
        UserEdit(SpaceDefine& dialog, bool active) : d(dialog), on(active) {
            if (on)
                ++d.userEdit_;
        }
        ~UserEdit() {
            if (on)
                --d.userEdit_;
        }
        UserEdit(const UserEdit&) = delete;
        UserEdit& operator=(const UserEdit&) = delete;
    };
    // The beep of a refused or cut edit: once per edit of the user's, and
    // never for a text set from code.
    void refusedBeep();
    // The beep of a text longer than its field takes: once within an edit of
    // the user's, as before otherwise.
    void overLongBeep();
    // The edit scope of a text change: the user's where the field is typed
    // into (a drop, a middle-click paste) or an edit of the user's runs.
    UserEdit userEditOf(const framework::TextField& f);
    // A value held to [low, high]: beeps (refusedBeep) when it lay outside.
    double heldTo(double v, double low, double high);
    // The dialog as the custom illuminant dialog reaches it while it is open:
    // installed as the binding of SpaceDefineLink when the dialog is made,
    // the previous one back when it closes. The number fields' copy, paste
    // and cut keys go to their key handlers.
    void installEntry();
    void releaseEntry();
    // An undo or redo of the typed entry: the fields, the names and the
    // menus as the history noted them, `edited` the field it was keyed in.
    void restoreEntry(framework::TextField& edited, const std::vector<framework::TextField*>& fields,
                      const QStringList& shown);
    class Link;
    std::unique_ptr<Link> link_;

    std::unique_ptr<QImage> CIEpict_;
    std::unique_ptr<QImage> GammaPict_;
    std::vector<std::pair<framework::ControlBase*, int>> tabs_;
    int paints_ = 0;
};

// Opens the dialog modally with the instrument-key poll paused; the poll
// gets back the mode it had, also when the dialog fails to build. True
// when OK applied a space, false when the dialog was cancelled or closed.
bool ShowSpaceDefine();

}  // namespace tools
