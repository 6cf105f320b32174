#include "dialogs/custom_illuminant.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "io/text_utils/entry_cleaning.h"
#include "shell/number_entry.h"
#include "framework/edit_keys.h"
#include "framework/exception_guard.h"
#include "framework/form.h"
#include "framework/named_colours.h"
#include "framework/tab_order.h"

#include <QByteArray>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

using namespace framework::colours;

const char kDSeriesRange[] =
    "D series: minimum correlated temperature: 4000 K; maximum correlated temperature: 25000 K.";
const char kBlackBodyRange[] = "Black body: minimum temperature: 1000 K; maximum temperature: 99999 K.";

// The temperatures the box takes for the two computed rows.
constexpr const inputs::Range& kDSeriesBounds = inputs::kDaylightKelvin;
constexpr const inputs::Range& kBlackBodyBounds = inputs::kBlackBodyKelvin;

QString Whole(double v) { return text::Format(v, u"#"); }
QString Chromaticity(double v) { return text::Format(v, u"#.00000"); }

QString DSeriesDescription(const QString& t) { return QStringLiteral("D series, ") + t + QStringLiteral(" K*"); }
QString BlackBodyDescription(const QString& t) { return QStringLiteral("Black body, ") + t + QStringLiteral(" K"); }

// The number of `description` in the `length - trailing` bytes that start at
// the 0-based byte `from`.
QString NumberBetween(const QByteArray& description, int from, int trailing) {
    const qsizetype count = std::max<qsizetype>(0, description.size() - trailing);
    return Whole(text::Val(QString::fromUtf8(description.mid(from, count))));
}

}  // namespace

SpaceDefineLink& SpaceDefineLink::defaultBinding() {
    // No custom RGB space dialog is open to hand the white to.
    throw framework::NilObjectError(QStringLiteral("The custom RGB space dialog is not open."));
}

CustomIlluminant::CustomIlluminant() : framework::Dialog(QStringLiteral("CustomIlluminant")) {}

// ---- controls ---------------------------------------------------------------

framework::PushButton& CustomIlluminant::OK() const { return Ctl<framework::PushButton>(QStringLiteral("OK")); }
framework::PopupMenu& CustomIlluminant::illuminSel() const {
    return Ctl<framework::PopupMenu>(QStringLiteral("illuminSel"));
}
framework::TextField& CustomIlluminant::Kelvin() const { return Ctl<framework::TextField>(QStringLiteral("Kelvin")); }
framework::PushButton& CustomIlluminant::Cancel() const {
    return Ctl<framework::PushButton>(QStringLiteral("Cancel"));
}
framework::TextField& CustomIlluminant::illuminDesc() const {
    return Ctl<framework::TextField>(QStringLiteral("illuminDesc"));
}
framework::TextField& CustomIlluminant::illuminInfo(int index) const {
    return Ctl<framework::TextField>(QStringLiteral("illuminInfo"), index);
}
framework::Label& CustomIlluminant::Message() const { return Ctl<framework::Label>(QStringLiteral("Message")); }
framework::Canvas& CustomIlluminant::Ipatches() const { return Ctl<framework::Canvas>(QStringLiteral("Ipatches")); }
framework::Label& CustomIlluminant::StaticText1(int index) const {
    return Ctl<framework::Label>(QStringLiteral("StaticText1"), index);
}

// ---- form -------------------------------------------------------------------

void CustomIlluminant::Layout() {
    SetTitle(QStringLiteral("Custom illuminant"));
    SetWindowKind(framework::WindowKind::MovableModal);
    SetTitleBarButtons(true, false, false);
    // Only the width can change, from 327 to 500.
    SetMinimumContentSize(327, 230);
    setMaximumSize(500, 230);
    resize(500, 230);
    SetVisibleWhenCreated(true);
    SetBackColor(kSilver);
}

void CustomIlluminant::CreateControls() {
    using namespace framework::form;
    using enum framework::form::Kind;
    // The read-only lines: the description and the x, y, z of the white.
    const auto line = [](const char* name, int index, int left, int top, int width) {
        return Back(Colour(R(TextField, name, index, "", left, top, width, 20, -1, "", ReadOnly | AlignCenter | Small),
                           0x000000),
                    0xC0C0C0);
    };
    const auto caption = [](int index, int left, int top, int width, int height, const char* text, uint32_t align) {
        return R(Label, "StaticText1", index, "", left, top, width, height, -1, text, align | Small);
    };
    const std::vector<ControlSpec> rows{
        R(PushButton, "OK", kNone, "", 184, 200, 69, 20, -1, "OK", System | Default),
        R(PopupMenu, "illuminSel", kNone, "", 20, 12, 100, 20, -1, "", Small),
        Val(Back(Colour(R(TextField, "Kelvin", kNone, "", 225, 12, 50, 20, -1, "", AlignCenter | Small), 0x000000),
                 0xFFFFFF),
            6),
        R(PushButton, "Cancel", kNone, "", 80, 200, 69, 20, -1, "Cancel", System),
        line("illuminDesc", kNone, 40, 48, 250),
        line("illuminInfo", 0, 76, 90, 56),
        line("illuminInfo", 1, 137, 90, 56),
        line("illuminInfo", 2, 198, 90, 56),
        // Light yellow on black in a plain box.
        Designed(Colour(R(Label, "Message", kNone, "", 40, 136, 250, 50, -1, "", Small | Bold | AlignCenter | Multiline),
                        0xFFFF80),
                 [](framework::ControlBase& c) {
                     auto& message = dynamic_cast<framework::Label&>(c);
                     message.SetTransparent(false);
                     QPalette mp = message.palette();
                     mp.setColor(QPalette::Window, kBlack);
                     message.setPalette(mp);
                     message.setFrameStyle(QFrame::Box | QFrame::Plain);
                 }),
        R(Canvas, "Ipatches", kNone, "", 332, 30, 140, 140, -1, "", NoFont),
        caption(0, 125, 12, 95, 20, "Temperature:", AlignRight),
        caption(1, 280, 12, 45, 20, "kelvin", AlignDefault),
        caption(2, 95, 72, 18, 18, "x", AlignCenter),
        caption(3, 156, 72, 18, 18, "y", AlignCenter),
        caption(4, 217, 72, 18, 18, "z", AlignCenter),
        caption(5, 40, 116, 60, 20, "Message:", AlignDefault),
        caption(6, 312, 178, 180, 20, "Custom illuminant simulation", AlignCenter),
        caption(7, 312, 194, 180, 20, "vs D65 (D65 in center)", AlignCenter),
    };
    const Handlers handlers{
        On<framework::PushButton>("OK", [this](framework::PushButton& b) { b.Action = [this] { OK_Action(); }; }),
        On<framework::PopupMenu>("illuminSel",
                                 [this](framework::PopupMenu& p) {
                                     p.Change = [this] { illuminSel_Change(); };
                                     p.Open = [this] { illuminSel_Open(); };
                                 }),
        On<framework::TextField>("Kelvin",
                                 [this](framework::TextField& t) {
                                     t.SetNumberEntry(true);
                                     t.TextChange = [this] { Kelvin_TextChange(); };
                                     t.GotFocus = [this] { Kelvin_GotFocus(); };
                                     t.LostFocus = [this] { Kelvin_LostFocus(); };
                                 }),
        On<framework::PushButton>("Cancel", [this](framework::PushButton& b) { b.Action = [this] { Cancel_Action(); }; }),
        On<framework::TextField>("illuminDesc",
                                 [this](framework::TextField& t) { t.LostFocus = [this] { illuminDesc_LostFocus(); }; }),
        On<framework::Canvas>("Ipatches",
                              [this](framework::Canvas& c) {
                                  c.Paint = [this](QPainter& g, const QRect& area) { Ipatches_Paint(g, area); };
                              }),
    };
    static const FormStyle style;
    BuildForm(*this, {rows}, style, {.handlers = handlers});
    // The temperature's cleaning rewrites what is typed (a number held to
    // its maximum), which ends Qt's own undo: the undo keys go back through
    // the texts the user's edits left, the white's description and x, y, z
    // with the temperature, which is written as code writes it (its handler
    // computes the white again).
    framework::KeepEditHistory(Kelvin(),
                               {&Kelvin(), &illuminDesc(), &illuminInfo(0), &illuminInfo(1), &illuminInfo(2)});
    // The keyboard reads it as it stands: the pop-up and the temperature on
    // the top row, then Cancel and OK along the bottom.
    framework::ApplyTabOrder(*this, {{&illuminSel(), 0}, {&Kelvin(), 1}, {&Cancel(), 2}, {&OK(), 3}});
}

void CustomIlluminant::Event_Open() {
    // Over the window it was opened from.
    PlaceOverFrontWindow();
    illuminDesc().SetBackColor(kFieldGrey);
    for (int j = 0; j < 3; ++j) illuminInfo(j).SetBackColor(kFieldGrey);
}

// ---- handlers ---------------------------------------------------------------

void CustomIlluminant::illuminSel_Open() {
    loadOtherIlluminants();
    loadStdObs2deg();

    framework::PopupMenu& menu = illuminSel();
    for (int r = 0; r <= otherIlluminStr.ubound(0); ++r) menu.AddRow(otherIlluminStr(r, 0));
    menu.AddRow(QStringLiteral("D series"));
    menu.AddRow(QStringLiteral("Black body"));

    // The custom space's description holds the last choice handed over.
    const QByteArray description = SpaceDefineLink::get().illuminDesc_Text(1).toUtf8();
    const QByteArray head = description.left(8);
    if (head == "Direct n") {
        menu.SetListIndex(0);
    } else if (head == "Cool Whi") {
        menu.SetListIndex(1);
    } else if (head == "Broad-ba") {
        menu.SetListIndex(2);
    } else if (head == "Narrow-b") {
        menu.SetListIndex(3);
    } else if (head == "D series") {
        menu.SetListIndex(kDSeries);
        Kelvin().SetText(NumberBetween(description, 10, 13));
    } else if (head == "Black bo") {
        menu.SetListIndex(kBlackBody);
        Kelvin().SetText(NumberBetween(description, 12, 14));
    } else {
        menu.SetListIndex(kDSeries);
    }
}

void CustomIlluminant::illuminSel_Change() {
    const int s = illuminSel().ListIndex();
    if (s < 0)
        return;
    framework::TextField& kelvin = Kelvin();
    if (s <= otherIlluminStr.ubound(0)) {
        illuminDesc().SetText(otherIlluminStr(s, 1));
        SetMessage(QString());
        // Read-only first: the text-change handling ignores the emptying.
        kelvin.SetReadOnly(true);
        kelvin.SetText(QString());
        kelvin.SetBackColor(kFieldGrey);
    } else {
        const bool daylight = s == kDSeries;
        const inputs::Range& bounds = daylight ? kDSeriesBounds : kBlackBodyBounds;
        kelvin.SetReadOnly(false);
        kelvin.SetBackColor(kWhite);
        shell::SetNumberDomain(kelvin, shell::DomainOf(bounds, true));
        const double v = text::Val(kelvin.Text());
        QString t;
        if (v == 0)
            t = daylight ? QStringLiteral("9300") : QStringLiteral("5500");
        else if (v < bounds.low)
            t = Whole(bounds.low);
        else if (daylight && v > bounds.high)
            t = Whole(bounds.high);
        if (!t.isEmpty())
            kelvin.SetText(t);
        else
            t = Whole(v);
        illuminDesc().SetText(daylight ? DSeriesDescription(t) : BlackBodyDescription(t));
        SetMessage(QString::fromLatin1(daylight ? kDSeriesRange : kBlackBodyRange));
        if (daylight)
            kelvin2Dseries(text::Val(kelvin.Text()));
        else
            Blackbody2xyz(text::Val(kelvin.Text()));
        for (int j = 0; j < 3; ++j) otherIllumin(s, j) = White_xyz(j);
    }
    ShowEntry(s);
}

void CustomIlluminant::Kelvin_TextChange() {
    framework::TextField& kelvin = Kelvin();
    if (kelvin.ReadOnly())
        return;
    const int s = illuminSel().ListIndex();
    if (s != kDSeries && s != kBlackBody)
        return;
    // A whole number: a separator or a sign is refused as it is typed; a
    // number above the maximum is cut to it, one on its way into the range
    // ("125" of 12500) stays in the box while the white and the description
    // are those of the number in use, the minimum; the box left shows that.
    const shell::NumberDomain domain = shell::DomainOf(s == kDSeries ? kDSeriesBounds : kBlackBodyBounds, true);
    const shell::TakenNumber n =
        shell::TakeNumber(kelvin, domain, io::WholeNumberForm(), GlobalVariables::DecSepCheck().at(0));
    // The nested pass for a cleaned text has computed its white.
    if (n.rewritten)
        return;
    ComputeTemperatureEntry(s, n.value, Whole(n.value));
}

void CustomIlluminant::ComputeTemperatureEntry(int row, double kelvin, const QString& t) {
    if (row == kDSeries)
        kelvin2Dseries(kelvin);
    else
        Blackbody2xyz(kelvin);
    for (int j = 0; j < 3; ++j) otherIllumin(row, j) = White_xyz(j);
    illuminDesc().SetText(row == kDSeries ? DSeriesDescription(t) : BlackBodyDescription(t));
    ShowEntry(row);
}

void CustomIlluminant::ShowEntry(int s) {
    for (int j = 0; j < 3; ++j) illuminInfo(j).SetText(Chromaticity(otherIllumin(s, j)));
    Ipatches().Invalidate();
}

void CustomIlluminant::SetMessage(const QString& text) {
    if (Message().Text() == text)
        return;
    Message().SetText(text);
    Message_TextChange();
}

void CustomIlluminant::Kelvin_GotFocus() {
    framework::TextField& kelvin = Kelvin();
    if (!kelvin.ReadOnly())
        kelvin.SetSelection(0, static_cast<int>(kelvin.Text().toUtf8().size()));
}

void CustomIlluminant::Kelvin_LostFocus() {
    // The box left shows the temperature in use (its number box's leaving pass).
    framework::TextField& kelvin = Kelvin();
    kelvin.SetAlignment(framework::TextAlign::Center);
    kelvin.deselect();
}

void CustomIlluminant::illuminDesc_LostFocus() { illuminDesc().deselect(); }

void CustomIlluminant::Message_TextChange() { Message().SetAlignment(framework::TextAlign::Center); }

void CustomIlluminant::Ipatches_Paint(QPainter& g, const QRect&) {
    using namespace GlobalVariables;
    const int W = Ipatches().Width();
    const int H = Ipatches().Height();
    g.setPen(kBlack);
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, W - 1, H - 1);

    // The chromaticity as shown, as an sRGB display colour without adaptation.
    xyYvector(0) = text::CDbl(illuminInfo(0).Text());
    xyYvector(1) = text::CDbl(illuminInfo(1).Text());
    xyYvector(2) = 100;
    xyY2XYZ();
    spaceID = 22;
    XYZ2RGB();
    RGB2RGBprime();
    const auto level = [](double v) { return std::clamp(text::TruncToInt32(v), 0, 255); };
    g.fillRect(1, 1, W - 2, H - 2, QColor(level(RGBprime(0)), level(RGBprime(1)), level(RGBprime(2))));
    // The display white D65 in the centre.
    g.fillRect(35, 35, 70, 70, kWhite);
}

void CustomIlluminant::OK_Action() {
    // A temperature still on its way into the range (Return pressed in the
    // box) is taken as the box left shows it: the white handed over is the
    // one the box and the description then show.
    Kelvin().EndTyping();
    SpaceDefineLink& space = SpaceDefineLink::get();
    const int customSpace = GlobalVariables::spaceIDStr.ubound(0);
    if (space.spaceSel_ListIndex() != customSpace)
        space.spaceSel_SetListIndex(customSpace);
    space.illuminSel_SetListIndex(space.illuminIDStr_UBound());

    const int s = illuminSel().ListIndex();
    const QString x = Chromaticity(otherIllumin(s, 0));
    const QString y = Chromaticity(otherIllumin(s, 1));
    // z from the texts handed over, so that the three add up to 1 as shown.
    const QString z = Chromaticity(1 - text::CDbl(x) - text::CDbl(y));
    space.illuminInfo_SetText(0, x);
    space.illuminInfo_SetText(1, y);
    space.illuminInfo_SetText(2, z);

    QString name;
    const double v = text::Val(Kelvin().Text());
    if (s <= otherIlluminStr.ubound(0))
        name = otherIlluminStr(s, 0);
    else if (s == kDSeries)
        name = v < kDSeriesBounds.low ? QStringLiteral("D40") : QStringLiteral("D") + Whole(v / 100);
    else
        name = v < kBlackBodyBounds.low ? QStringLiteral("1000K") : Whole(v) + QStringLiteral("K");
    space.illuminDesc_SetText(0, name);
    space.illuminDesc_SetText(1, illuminDesc().Text());
    space.CIE_Invalidate();
    Close();
}

void CustomIlluminant::Cancel_Action() { Close(); }

