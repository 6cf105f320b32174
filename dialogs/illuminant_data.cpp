#include "dialogs/illuminant_data.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "dialogs/viewer_fields.h"

namespace {

// The predefined rows of the table; the custom row follows them.
constexpr int kPredefinedRows = 7;

}  // namespace

IlluminantData::IlluminantData() : framework::Dialog(QStringLiteral("IlluminantData")) {}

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
    const QString small = QStringLiteral("SmallSystem");

    auto* ok = viewers::AddOKButton(*this, 175, 155, [this] { OK_Action(); });

    auto* sel = AddControl<framework::PopupMenu>(QStringLiteral("illuminSel"), nullptr, 140, 10, 136, 20);
    sel->SetTextFont(small);
    sel->Change = [this] { illuminSel_Change(); };
    sel->Open = [this] { illuminSel_Open(); };

    auto* id = AddControl<framework::TextField>(QStringLiteral("illuminID"), nullptr, 85, 40, 250, 20);
    viewers::StyleValueField(*id);
    id->LostFocus = [this] { illuminID_LostFocus(); };

    // Two group boxes side by side, each with its three captions and fields.
    const char* captions[] = {"x", "y", "z", "X", "Y", "Z"};
    for (int box = 0; box < 2; ++box) {
        const int left = box == 0 ? 20 : 220;
        auto* group = AddControl<framework::GroupBox>(box == 0 ? QStringLiteral("GroupBox1")
                                                               : QStringLiteral("GroupBox2"),
                                                      nullptr, left, 70, 180, 75);
        group->SetCaption(box == 0 ? QStringLiteral("xyz") : QStringLiteral("XYZ"));
        group->SetTextFont(small);
        for (int k = 0; k < 3; ++k) {
            auto* l = AddControl<framework::Label>(QStringLiteral("StaticText1"), 3 * box + k, group,
                                                   left + 25 + 55 * k, 120, 20, 18);
            l->SetText(QString::fromLatin1(captions[3 * box + k]));
            l->SetAlignment(framework::TextAlign::Center);
            l->SetTextFont(small);
            l->SetTextColor(Qt::black);
        }
        const QString fieldName = box == 0 ? QStringLiteral("LCxyz") : QStringLiteral("CapXYZ");
        for (int k = 0; k < 3; ++k) {
            auto* f = AddControl<framework::TextField>(fieldName, k, group, left + 10 + 55 * k, 97, 50, 20);
            viewers::StyleValueField(*f);
            if (box == 0)
                f->LostFocus = [this, k] { LCxyz_LostFocus(k); };
            else
                f->LostFocus = [this, k] { CapXYZ_LostFocus(k); };
        }
    }

    // Focus order: OK, the pop-up, the description, then each box's fields.
    QWidget* previous = ok;
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    chain(sel);
    chain(id);
    for (int k = 0; k < 3; ++k) chain(&LCxyz(k));
    for (int k = 0; k < 3; ++k) chain(&CapXYZ(k));
}

void IlluminantData::Event_Open() {
    SetLeft(120);
    SetTop(125);
    illuminID().SetBackColor(viewers::kFieldBack);
    for (int k = 0; k < 3; ++k) LCxyz(k).SetBackColor(viewers::kFieldBack);
    for (int k = 0; k < 3; ++k) CapXYZ(k).SetBackColor(viewers::kFieldBack);
}

void IlluminantData::OK_Action() { Close(); }

void IlluminantData::illuminSel_Open() {
    using namespace GlobalVariables;
    framework::PopupMenu& popup = illuminSel();
    for (int i = 0; i < kPredefinedRows; ++i) popup.AddRow(illuminantIDStr(i, 0));
    popup.AddRow(QStringLiteral("Custom: ") + illuminantIDStr(7, 0));
    // The white of the left side's RGB space, or the left deck's viewing
    // illuminant while that side shows a colour deck.
    popup.SetListIndex(space1mode == 0 ? illuminantID1 : Deck1illuminant);
}

void IlluminantData::illuminSel_Change() {
    using namespace GlobalVariables;
    const int r = illuminSel().ListIndex();
    if (r < 0) return;
    illuminantID = r;
    illuminID().SetText(illuminantIDStr(r, 1));
    for (int k = 0; k < 3; ++k) {
        LCxyz(k).SetText(viewers::Shown(illuminant(r, k), u"#.0000"));
        xyYvector(k) = illuminant(r, k);
    }
    // Y = 100 replaces z: X and Z come from x and y, not from the stored z.
    xyYvector(2) = 100.0;
    xyY2XYZ();
    for (int k = 0; k < 3; ++k) CapXYZ(k).SetText(viewers::Shown(XYZvector(k), u"#.00"));
}

void IlluminantData::illuminID_LostFocus() { illuminID().deselect(); }
void IlluminantData::LCxyz_LostFocus(int index) { LCxyz(index).deselect(); }
void IlluminantData::CapXYZ_LostFocus(int index) { CapXYZ(index).deselect(); }
