#include "dialogs/space_data.h"

#include "colour/global_variables.h"
#include "dialogs/viewer_fields.h"

#include <QTextCursor>

SpaceData::SpaceData() : framework::Dialog(QStringLiteral("SpaceData")) {}

framework::PushButton& SpaceData::OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
framework::PopupMenu& SpaceData::spaceSel() const { return Ctl<framework::PopupMenu>(QStringLiteral("spaceSel")); }
framework::Label& SpaceData::StaticText1(int index) const {
    return Ctl<framework::Label>(QStringLiteral("StaticText1"), index);
}
framework::TextField& SpaceData::illuminID(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("illuminID"), index);
}
framework::GroupBox& SpaceData::PrimariesGroup() const {
    return Ctl<framework::GroupBox>(QStringLiteral("PrimariesGroup"));
}
framework::TextField& SpaceData::primary(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("primary"), index);
}
framework::GroupBox& SpaceData::gammaGroup() const { return Ctl<framework::GroupBox>(QStringLiteral("gammaGroup")); }
framework::TextField& SpaceData::gammaInfo(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("gammaInfo"), index);
}
framework::StyledTextArea& SpaceData::simpleGamma() const {
    return Ctl<framework::StyledTextArea>(QStringLiteral("gammaInfo"), 4);
}
QString SpaceData::gammaInfoText(int index) const {
    return index == 4 ? simpleGamma().Text() : gammaInfo(index).Text();
}

void SpaceData::Layout() {
    viewers::ApplyViewerSettings(*this, QStringLiteral("Space data"), 450, 250, 250);
}

void SpaceData::CreateControls() {
    const QString small = QStringLiteral("SmallSystem");
    const auto label = [this, &small](int index, framework::ControlBase* parent, int left, int top, int width,
                                      int height, const char* text, framework::TextAlign align) {
        auto* l = AddControl<framework::Label>(QStringLiteral("StaticText1"), index, parent, left, top, width, height);
        l->SetText(QString::fromLatin1(text));
        l->SetAlignment(align);
        l->SetTextFont(small);
        l->SetTextColor(Qt::black);
    };
    const auto field = [this](const QString& name, int index, framework::ControlBase* parent, int left, int top,
                              int width) {
        auto* f = AddControl<framework::TextField>(name, index, parent, left, top, width, 20);
        viewers::StyleValueField(*f);
        return f;
    };
    using framework::TextAlign;

    auto* ok = viewers::AddOKButton(*this, 190, 220, [this] { OK_Action(); });

    auto* sel = AddControl<framework::PopupMenu>(QStringLiteral("spaceSel"), nullptr, 100, 12, 250, 20);
    sel->SetTextFont(small);
    sel->Change = [this] { spaceSel_Change(); };
    sel->Open = [this] { spaceSel_Open(); };

    label(0, nullptr, 29, 47, 66, 20, "Illuminant:", TextAlign::Right);
    const int idLeft[] = {100, 160};
    const int idWidth[] = {55, 250};
    for (int i = 0; i < 2; ++i) {
        auto* f = field(QStringLiteral("illuminID"), i, nullptr, idLeft[i], 47, idWidth[i]);
        f->LostFocus = [this, i] { illuminID_LostFocus(i); };
    }

    auto* primaries = AddControl<framework::GroupBox>(QStringLiteral("PrimariesGroup"), nullptr, 15, 75, 149, 145);
    primaries->SetCaption(QStringLiteral("Primaries"));
    primaries->SetTextFont(small);
    // Column by column: members 0-2 the x of R, G, B, members 3-5 their y.
    for (int k = 0; k < 6; ++k) {
        auto* f = field(QStringLiteral("primary"), k, primaries, k < 3 ? 44 : 102, 118 + 33 * (k % 3), 52);
        f->LostFocus = [this, k] { primary_LostFocus(k); };
    }
    label(6, primaries, 118, 96, 18, 18, "y", TextAlign::Center);
    label(5, primaries, 61, 96, 18, 18, "x", TextAlign::Center);
    label(3, primaries, 20, 151, 20, 20, "G", TextAlign::Center);
    label(4, primaries, 20, 184, 20, 20, "B", TextAlign::Center);
    label(2, primaries, 20, 118, 20, 20, "R", TextAlign::Center);

    auto* gammas = AddControl<framework::GroupBox>(QStringLiteral("gammaGroup"), nullptr, 286, 75, 149, 145);
    gammas->SetCaption(QStringLiteral("Detailed gamma"));
    gammas->SetTextFont(small);
    label(7, gammas, 293, 100, 50, 20, "offset:", TextAlign::Default);
    label(8, gammas, 293, 130, 50, 20, "gamma:", TextAlign::Default);
    label(9, gammas, 293, 160, 54, 20, "transition:", TextAlign::Default);
    label(10, gammas, 293, 190, 50, 20, "slope:", TextAlign::Default);
    for (int k = 0; k < 4; ++k) {
        auto* f = field(QStringLiteral("gammaInfo"), k, gammas, 352, 100 + 30 * k, 75);
        f->LostFocus = [this, k] { gammaInfo_LostFocus(k); };
        f->TextChange = [this, k] { gammaInfo_TextChange(k); };
    }

    auto* simple = AddControl<framework::StyledTextArea>(QStringLiteral("gammaInfo"), 4, nullptr, 179, 144, 92, 50);
    simple->SetReadOnly(true);
    simple->SetBorder(true);
    simple->SetScrollBars(false, false);
    simple->SetAlignment(TextAlign::Center);
    simple->SetTextFont(small);
    simple->SetBackColor(viewers::kSilver);
    simple->SetTextColor(Qt::black);
    simple->setTabChangesFocus(true);
    simple->LostFocus = [this] { gammaInfo_LostFocus(4); };
    simple->TextChange = [this] { gammaInfo_TextChange(4); };

    label(1, nullptr, 179, 122, 92, 20, "simple gamma", TextAlign::Center);

    // Focus order: OK, the pop-up, the illuminant, the primaries, the gammas.
    QWidget* previous = ok;
    const auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    chain(sel);
    for (int i = 0; i < 2; ++i) chain(&illuminID(i));
    for (int k = 0; k < 6; ++k) chain(&primary(k));
    for (int k = 0; k < 4; ++k) chain(&gammaInfo(k));
    chain(simple);
}

void SpaceData::Event_Open() {
    SetLeft(120);
    SetTop(120);
    for (int i = 0; i < 2; ++i) illuminID(i).SetBackColor(viewers::kFieldBack);
    for (int k = 0; k < 6; ++k) primary(k).SetBackColor(viewers::kFieldBack);
    for (int k = 0; k < 4; ++k) gammaInfo(k).SetBackColor(viewers::kFieldBack);
    simpleGamma().SetBackColor(viewers::kFieldBack);
}

void SpaceData::OK_Action() { Close(); }

void SpaceData::spaceSel_Open() { viewers::FillSpaceList(spaceSel()); }

void SpaceData::spaceSel_Change() {
    using namespace GlobalVariables;
    const int s = spaceSel().ListIndex();
    if (s < 0) return;
    spaceID = s;
    illuminantID = spaceIlluminant(spaceID);
    illuminID(0).SetText(illuminantIDStr(illuminantID, 0));
    illuminID(1).SetText(illuminantIDStr(illuminantID, 1));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            primary(i + 3 * j).SetText(viewers::Shown(static_cast<double>(primaries(spaceID, i, j)), u"#.0000"));
    for (int k = 0; k < 4; ++k) gammaInfo(k).SetText(viewers::Shown(GlobalVariables::gamma(spaceID, k), u"-#.000000"));
    const double g = GlobalVariables::gamma(spaceID, 4);
    simpleGamma().SetText(viewers::Shown(g, u"#.0000000") + QStringLiteral("\nor\n1 / ") +
                          viewers::Shown(1.0 / g, u"#.000000"));
}

void SpaceData::illuminID_LostFocus(int index) { illuminID(index).deselect(); }
void SpaceData::primary_LostFocus(int index) { primary(index).deselect(); }

void SpaceData::gammaInfo_LostFocus(int index) {
    if (index == 4) {
        QTextCursor cursor = simpleGamma().textCursor();
        cursor.clearSelection();
        simpleGamma().setTextCursor(cursor);
        return;
    }
    gammaInfo(index).deselect();
}

void SpaceData::gammaInfo_TextChange(int index) {
    // Every line of a member stands centred (the multi-line member's text
    // takes the area's alignment paragraph by paragraph as it is set).
    if (index == 4) {
        const int paragraphs = simpleGamma().document()->blockCount();
        for (int p = 0; p < paragraphs; ++p) simpleGamma().SetParagraphAlignment(p, framework::TextAlign::Center);
        return;
    }
    gammaInfo(index).SetAlignment(framework::TextAlign::Center);
}
