#include "dialogs/rgb2xyz_data.h"

#include "colour/global_variables.h"
#include "dialogs/viewer_fields.h"

RGB2XYZdata::RGB2XYZdata() : framework::Dialog(QStringLiteral("RGB2XYZdata")) {}

framework::PushButton& RGB2XYZdata::OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
framework::Label& RGB2XYZdata::StaticText1() const { return Ctl<framework::Label>(QStringLiteral("StaticText1")); }
framework::PopupMenu& RGB2XYZdata::SpaceSel() const {
    return Ctl<framework::PopupMenu>(QStringLiteral("SpaceSel"));
}
framework::RadioButton& RGB2XYZdata::RGBtoXYZbutton(int index) const {
    return Ctl<framework::RadioButton>(QStringLiteral("RGBtoXYZbutton"), index);
}
framework::TextField& RGB2XYZdata::data(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("data"), index);
}
framework::Label& RGB2XYZdata::RGBXYZlabel(int index) const {
    return Ctl<framework::Label>(QStringLiteral("RGBXYZlabel"), index);
}

void RGB2XYZdata::Layout() {
    viewers::ApplyViewerSettings(*this, QStringLiteral("RGB to XYZ matrices"), 400, 200, 200);
}

void RGB2XYZdata::CreateControls() {
    const QString small = QStringLiteral("SmallSystem");

    auto* ok = viewers::AddOKButton(*this, 165, 170, [this] { OK_Action(); });

    auto* caption = AddControl<framework::Label>(QStringLiteral("StaticText1"), nullptr, 30, 125, 50, 20);
    caption->SetText(QStringLiteral("Space:"));
    caption->SetAlignment(framework::TextAlign::Right);
    caption->SetTextFont(small);
    caption->SetTextColor(Qt::black);

    auto* sel = AddControl<framework::PopupMenu>(QStringLiteral("SpaceSel"), nullptr, 85, 125, 250, 20);
    sel->SetTextFont(small);
    sel->Change = [this] { SpaceSel_Change(); };
    sel->Open = [this] { SpaceSel_Open(); };

    const struct {
        int left;
        const char* caption;
    } directions[] = {{60, "RGB to XYZ"}, {260, "XYZ to RGB"}};
    for (int i = 0; i < 2; ++i) {
        auto* b = AddControl<framework::RadioButton>(QStringLiteral("RGBtoXYZbutton"), i, nullptr,
                                                     directions[i].left, 171, 86, 20);
        b->SetCaption(QString::fromLatin1(directions[i].caption));
        b->SetTextFont(small);
        b->SetValue(i == 0);
        b->Action = [this, i] { RGBtoXYZbutton_Action(i); };
    }

    for (int k = 0; k < 9; ++k) {
        auto* cell = AddControl<framework::TextField>(QStringLiteral("data"), k, nullptr,
                                                      69 + 90 * (k % 3), 20 + 30 * (k / 3), 82, 20);
        viewers::StyleValueField(*cell);
        cell->LostFocus = [this, k] { data_LostFocus(k); };
    }

    const char* texts[] = {"X", "Y   =", "Z", "R", "x   G", "B"};
    for (int i = 0; i < 6; ++i) {
        auto* l = AddControl<framework::Label>(QStringLiteral("RGBXYZlabel"), i, nullptr,
                                               i < 3 ? 32 : 335, 20 + 30 * (i % 3), 33, 20);
        l->SetText(QString::fromLatin1(texts[i]));
        l->SetAlignment(i < 3 ? framework::TextAlign::Default : framework::TextAlign::Right);
        l->SetTextFont(small, 0, true);
        l->SetTextColor(Qt::black);
    }

    // Focus order: creation order.
    QWidget* previous = ok;
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    chain(sel);
    for (int i = 0; i < 2; ++i) chain(&RGBtoXYZbutton(i));
    for (int k = 0; k < 9; ++k) chain(&data(k));
}

void RGB2XYZdata::Event_Open() {
    SetLeft(120);
    SetTop(125);
    for (int k = 0; k < 9; ++k) data(k).SetBackColor(viewers::kFieldBack);
}

void RGB2XYZdata::OK_Action() { Close(); }

void RGB2XYZdata::SpaceSel_Open() { viewers::FillSpaceList(SpaceSel()); }

void RGB2XYZdata::SpaceSel_Change() {
    using namespace GlobalVariables;
    const int s = SpaceSel().ListIndex();
    if (s < 0) return;
    spaceID = s;
    const bool toXYZ = RGBtoXYZbutton(0).Value();
    const auto& matrix = toXYZ ? RGBtoXYZ : XYZtoRGB;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) data(3 * r + c).SetText(viewers::Shown(matrix(s, r, c), u"-#.0000000"));
    static const char* const toXYZLabels[] = {"X", "Y   =", "Z", "R", "x   G", "B"};
    static const char* const toRGBLabels[] = {"R", "G   =", "B", "X", "x   Y", "Z"};
    const char* const* labels = toXYZ ? toXYZLabels : toRGBLabels;
    for (int i = 0; i < 6; ++i) RGBXYZlabel(i).SetText(QString::fromLatin1(labels[i]));
}

void RGB2XYZdata::RGBtoXYZbutton_Action(int) {
    // Refill for the new direction by passing through a neighbouring row and
    // back, so the change handling runs for the row shown.
    GlobalVariables::spaceID = SpaceSel().ListIndex();
    const int c = SpaceSel().ListIndex();
    SpaceSel().SetListIndex(c == 0 ? 1 : c - 1);
    SpaceSel().SetListIndex(c);
}

void RGB2XYZdata::data_LostFocus(int index) { data(index).deselect(); }
