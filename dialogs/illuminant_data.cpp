/*
 * Shows the illuminant table in a modal window, one row at a time, and leaves the shown row in the
 * shared colour globals. CreateControls lays out the controls from form rows and binds the
 * handlers. illuminSel_Open fills the pop-up in table order, and illuminSel_Change takes the
 * pop-up's position as the row number, fills the text fields and converts xyY to XYZ through
 * xyYvector and XYZvector.
 */
#include "dialogs/illuminant_data.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "dialogs/viewer_fields.h"

namespace {

// The predefined rows of the table; the custom row follows them.
constexpr int kPredefinedRows = 7;

}  // namespace

IlluminantData::IlluminantData() : framework::Dialog(QStringLiteral("IlluminantData")) {}

// The accessors find controls by name, and by index where several share one name. The strings have
// to match those in CreateControls, because the compiler cannot check them.
framework::PushButton& IlluminantData::OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
framework::PopupMenu& IlluminantData::illuminSel() const {
    return Ctl<framework::PopupMenu>(QStringLiteral("illuminSel"));
}
framework::TextField& IlluminantData::illuminID() const {
    return Ctl<framework::TextField>(QStringLiteral("illuminID"));
}
framework::GroupBox& IlluminantData::GroupBox1() const {
    return Ctl<framework::GroupBox>(QStringLiteral("GroupBox1"));
}
framework::Label& IlluminantData::StaticText1(int index) const {
    return Ctl<framework::Label>(QStringLiteral("StaticText1"), index);
}
framework::TextField& IlluminantData::LCxyz(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("LCxyz"), index);
}
framework::GroupBox& IlluminantData::GroupBox2() const {
    return Ctl<framework::GroupBox>(QStringLiteral("GroupBox2"));
}
framework::TextField& IlluminantData::CapXYZ(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("CapXYZ"), index);
}

void IlluminantData::Layout() {
    viewers::ApplyViewerSettings(*this, QStringLiteral("Illuminant data"), 420, 185, 180);
}

void IlluminantData::CreateControls() {
    using namespace framework::form;
    using enum framework::form::Kind;
    // Focus order: OK, the pop-up, the description, then each box's fields.
    std::vector<ControlSpec> rows{
        viewers::OKButton(175, 155, 0),
        R(PopupMenu, "illuminSel", kNone, "", 140, 10, 136, 20, 1, "", Small),
        viewers::ValueField("illuminID", kNone, "", 85, 40, 250, 2),
    };
    // Two group boxes side by side, each with its three captions and fields.
    const char* captions[] = {"x", "y", "z", "X", "Y", "Z"};
    for (int box = 0; box < 2; ++box) {
        const int left = box == 0 ? 20 : 220;
        const char* group = box == 0 ? "GroupBox1" : "GroupBox2";
        rows.push_back(R(GroupBox, group, kNone, "", left, 70, 180, 75, 3 + box, box == 0 ? "xyz" : "XYZ", Small));
        // The captions share one index range across both boxes: box 1 with k = 2 gives
        // StaticText1(5), the "Z", at 220 + 25 + 110 = 355.
        for (int k = 0; k < 3; ++k)
            rows.push_back(Colour(R(Label, "StaticText1", 3 * box + k, group, left + 25 + 55 * k, 120, 20, 18, -1,
                                    captions[3 * box + k], AlignCenter | Small),
                                  0x000000));
        // The field indices start again at 0 in each box, since the boxes use different names.
        // Fields are 50 wide at steps of 55, so the third ends 170 into the box's 180.
        for (int k = 0; k < 3; ++k)
            rows.push_back(viewers::ValueField(box == 0 ? "LCxyz" : "CapXYZ", k, group, left + 10 + 55 * k, 97, 50, k));
    }
    const Handlers handlers{
        On<framework::PushButton>("OK", [this](framework::PushButton& b) { b.Action = [this] { OK_Action(); }; }),
        On<framework::PopupMenu>("illuminSel",
                                 [this](framework::PopupMenu& p) {
                                     p.Change = [this] { illuminSel_Change(); };
                                     p.Open = [this] { illuminSel_Open(); };
                                 }),
        On<framework::TextField>("illuminID",
                                 [this](framework::TextField& f) { f.LostFocus = [this] { illuminID_LostFocus(); }; }),
        On<framework::TextField>("LCxyz",
                                 [this](framework::TextField& f) {
                                     // The index is captured by value while binding, so each
                                     // field's handler deselects its own field.
                                     const int k = f.Index();
                                     f.LostFocus = [this, k] { LCxyz_LostFocus(k); };
                                 }),
        On<framework::TextField>("CapXYZ",
                                 [this](framework::TextField& f) {
                                     const int k = f.Index();
                                     f.LostFocus = [this, k] { CapXYZ_LostFocus(k); };
                                 }),
    };
    static const FormStyle style;
    BuildForm(*this, {rows}, style, {.handlers = handlers});
}

void IlluminantData::Event_Open() {
    // Over the window it was opened from.
    PlaceOverFrontWindow();
    illuminID().SetBackColor(viewers::kFieldBack);
    for (int k = 0; k < 3; ++k) LCxyz(k).SetBackColor(viewers::kFieldBack);
    for (int k = 0; k < 3; ++k) CapXYZ(k).SetBackColor(viewers::kFieldBack);
}

// Nothing is left to store here: illuminSel_Change writes the globals as it shows a row.
void IlluminantData::OK_Action() { Close(); }

void IlluminantData::illuminSel_Open() {
    using namespace GlobalVariables;
    framework::PopupMenu& popup = illuminSel();
    // Pop-up position i has to be table row i, because illuminSel_Change uses the position as the
    // row number.
    for (int i = 0; i < kPredefinedRows; ++i) popup.AddRow(illuminantIDStr(i, 0));
    // The custom row, 7, follows the predefined rows 0 to 6; the literal has to stay equal to
    // kPredefinedRows.
    popup.AddRow(QStringLiteral("Custom: ") + illuminantIDStr(7, 0));
    // The white of the left side's RGB space, or the left deck's viewing
    // illuminant while that side shows a colour deck.
    popup.SetListIndex(space1mode == 0 ? illuminantID1 : Deck1illuminant);
}

void IlluminantData::illuminSel_Change() {
    using namespace GlobalVariables;
    const int r = illuminSel().ListIndex();
    // With no selection the index is negative; the fields and the globals then keep what they had.
    if (r < 0) return;
    illuminantID = r;
    illuminID().SetText(illuminantIDStr(r, 1));
    for (int k = 0; k < 3; ++k) {
        LCxyz(k).SetText(viewers::Shown(illuminant(r, k), u"#.0000"));
        xyYvector(k) = illuminant(r, k);
    }
    // Y = 100 replaces z: X and Z come from x and y, not from the stored z.
    xyYvector(2) = 100.0;
    // The result lands in XYZvector, which the next line reads. For x = 0.3127 and y = 0.3290, X =
    // 100 * 0.3127 / 0.3290, about 95.05, and Z = 100 * (1 - 0.3127 - 0.3290) / 0.3290, about
    // 108.91.
    xyY2XYZ();
    for (int k = 0; k < 3; ++k) CapXYZ(k).SetText(viewers::Shown(XYZvector(k), u"#.00"));
}

void IlluminantData::illuminID_LostFocus() { illuminID().deselect(); }
void IlluminantData::LCxyz_LostFocus(int index) { LCxyz(index).deselect(); }
void IlluminantData::CapXYZ_LostFocus(int index) { CapXYZ(index).deselect(); }
