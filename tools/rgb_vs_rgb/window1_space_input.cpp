// The space panels' input: side selectors, page panels, sliders, the RGB, XYZ and L*a*b* boxes,
// the space and format lists and their copy menus.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "io/text_utils/entry_cleaning.h"
#include "platform/desktop.h"
#include "tools/rgb_vs_rgb/window1_guards.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

namespace {

// A copied value: one decimal from 99.995 on, two from 9.9995 on, else three,
// judged by the value itself or by its magnitude.
QString copyNumber(double v, bool byMagnitude) {
    const double a = byMagnitude ? std::fabs(v) : v;
    return text::Format(v, a >= 99.995 ? u"-#.0" : a >= 9.9995 ? u"-#.00" : u"-#.000");
}

}  // namespace

LabBounds LabInputBounds(bool clipXYZ, int labMode, int component) {
    if (!clipXYZ)
        return component == 0 ? LabBounds{-200, 100} : LabBounds{-999, 999};
    if (component == 0)
        return {0, 100};
    if (component == 1)
        return labMode == 1 ? LabBounds{-200, 400} : LabBounds{-220, 200};
    return {-200, 200};
}

QString LabCopyText(const QString& item) {
    struct Source {
        const char* kind;
        bool d50;
    };
    for (int side = 0; side < 2; ++side)
        for (const Source src : {Source{"L*a*b*", false}, Source{"L*a*b*", true}, Source{"L*u*v*", false},
                                 Source{"L*u*v*", true}}) {
            const QString text = QStringLiteral("Copy Space #%1 data: ").arg(side + 1) + QLatin1String(src.kind) +
                                 (src.d50 ? QStringLiteral(" in D50") : QString());
            if (text != item)
                continue;
            const bool lab = src.kind[1] == '*' && src.kind[2] == 'a';
            QStringList values;
            for (int j = 0; j < 3; ++j) {
                const double v = lab ? (src.d50 ? GV::LabD50(side, j) : GV::Lab(side, j))
                                     : (src.d50 ? GV::LuvD50(side, j) : GV::Luv(side, j));
                values << copyNumber(v, true);
            }
            return values.join(QLatin1Char('\t'));
        }
    return {};
}

void Window1::spaceTabOpens(int side) {
    framework::BevelButton& tab = side == 0 ? SpaceTab1() : SpaceTab2();
    const int left =
        static_cast<int>((side == 1 ? GV::sep : 0) + GV::slidPosX + (3 * GV::slidDX + 22) / 2.0 - 44);
    tab.Place(left, 12 - 3 * GV::SM_CYshift, tab.Width(), tab.Height());
    const QString n = QString::number(side + 1);
    tab.AddRow(QStringLiteral("Space #") + n);
    tab.AddRow(QStringLiteral("Deck #") + n);
    tab.SetHelpTag(QStringLiteral("Click to select either the RGB Space or the Deck mode"));
    const int row = sideKind(side) == 0 ? 0 : 1;
    tab.SetCaption(row == 0 ? QStringLiteral("Space #") + n : QStringLiteral("Deck #") + n);
    tab.SetMenuValue(row);
}

void Window1::spaceTabChosen(int side) {
    framework::BevelButton& tab = side == 0 ? SpaceTab1() : SpaceTab2();
    const int v = tab.MenuValue();
    if (v == sideKind(side))
        return;
    const QString n = QString::number(side + 1);
    tab.SetCaption(v == 0 ? QStringLiteral("Space #") + n : QStringLiteral("Deck #") + n);
    const bool target = GV::GUImode == (side == 0 ? 2 : 1);
    auto recalcOwn = [&] { side == 0 ? recalcLeft() : recalcRight(); };
    auto recalcOther = [&] { side == 0 ? recalcRight() : recalcLeft(); };
    if (v == 0) {
        setSideKind(side, 0);
        if (!target) {
            recalcOwn();
        } else {
            if (side == 0)
                resetD1Compare();
            else
                resetD2Compare();
            (side == 0 ? SpacePanel1() : SpacePanel2()).Refresh();
            if (GV::InputMode(side) == 1) {
                GV::InputMode(side) = 0;
                disableLab(3 * side);
            }
            if (side == 0)
                disableRGBsp1(QColor(0xEB, 0xEB, 0x00));
            else
                disableRGBsp2(QColor(0xEB, 0xEB, 0x00));
            labInput(side).SetEnabled(false);
            labInput(side).SetValue(false);
            mouseRadio(side).SetValue(false);
            mouseRadio(side).SetEnabled(false);
            recalcOther();
        }
    } else if (!target) {
        if (GV::InputMode(side) == 1) {
            GoButtonState(side + 1, false);
            refillLab(side);
        }
        if (side == 0)
            loadD1Compare();
        else
            loadD2Compare();
        // The view the deck showed last.
        const bool pad = (side == 0 ? D1deckView(0) : D2deckView(0)).Value();
        setSideKind(side, pad ? 1 : 2);
        recalcOwn();
    } else {
        if (side == 0)
            loadD1Convert();
        else
            loadD2Convert();
        setSideKind(side, 1);
        if (side == 0)
            enableRGBsp1();
        else
            enableRGBsp2();
        labInput(side).SetEnabled(true);
        recalcOther();
    }
    updateFlags(InputSideNext != 0 ? 0 : 1, true);
}

void Window1::redisplayLeft() {
    // The left side's unapplied values are dropped; the right GO keeps its state.
    const bool rightPending = GV::GObutton(1) != 0;
    GoButtonState(1, false);
    refillLab(0);
    GoButtonState(2, rightPending);
}

void Window1::selectAllSoon(framework::TextField& box) {
    // Qt places the caret of the press after the focus comes in: select on the next turn.
    QPointer<QWidget> widget = box.Widget();
    QTimer::singleShot(0, widget, [&box] { box.SetSelection(0, static_cast<int>(box.Text().size())); });
}

QString HexLevels(double r, double g, double b) {
    QString hex = QStringLiteral("#");
    for (double level : {r, g, b}) {
        // Rounded half up and held within 0..255: always two digits.
        const int v = std::clamp(static_cast<int>(std::floor(level + 0.5)), 0, 255);
        hex += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
    }
    return hex;
}

QString SpaceCopyText(int side, const QString& item) {
    const QString prefix = QStringLiteral("Copy Space #%1 data: ").arg(side + 1);
    if (!item.startsWith(prefix))
        return {};
    const QString what = item.mid(prefix.size());
    auto byValue = [](double v) { return copyNumber(v, false); };
    auto byMagnitude = [](double v) { return copyNumber(v, true); };
    auto join = [](const QStringList& fields) { return fields.join(QLatin1Char('\t')); };
    if (what == QLatin1String("Hex #"))
        return HexLevels(GV::spRGB(side, 0), GV::spRGB(side, 1), GV::spRGB(side, 2));
    if (what == QLatin1String("HSB"))
        return join({text::Format(GV::HSB(side, 0), u"#"), text::Format(GV::HSB(side, 1), u"#"),
                     text::Format(GV::HSB(side, 2), u"#")});
    if (what == QLatin1String("Munsell HVC"))
        return GV::HVC(side, 0) + QLatin1Char(' ') + GV::HVC(side, 1) + QLatin1Char('/') + GV::HVC(side, 2);
    if (what.startsWith(QLatin1String("L*C*h ("))) {
        const bool uv = what.startsWith(QLatin1String("L*C*h (uv)"));
        const bool d50 = what.endsWith(QLatin1String(" in D50"));
        auto lch = [&](int c) {
            return uv ? (d50 ? GV::LCHuvD50(side, c) : GV::LCHuv(side, c)) : (d50 ? GV::LCHabD50(side, c) : GV::LCHab(side, c));
        };
        const double h = lch(2);
        return join({byValue(lch(0)), byValue(lch(1)), text::Format(h, h < 9.995 ? u"#.00" : u"#.0")});
    }
    if (what == QLatin1String("xyY"))
        // Signed masks: the unsigned one would drop a minus.
        return join({text::Format(GV::xyY(side, 0), u"-#.0000"), text::Format(GV::xyY(side, 1), u"-#.0000"),
                     byValue(GV::xyY(side, 2))});
    if (what == QLatin1String("XYZ"))
        return join({byMagnitude(GV::XYZ(side, 0)), byMagnitude(GV::XYZ(side, 1)), byMagnitude(GV::XYZ(side, 2))});
    return {};
}

bool Window1::labBoxTakesInput(int side) const {
    if (side == 0)
        return GV::GUImode != 2 && GV::InputMode(0) != 0;
    return GV::GUImode != 1 && GV::InputMode(1) != 0;
}

void Window1::SpaceTab1_Action() { spaceTabChosen(0); }

void Window1::SpaceTab1_Open() { spaceTabOpens(0); }

void Window1::SpaceTab2_Action() { spaceTabChosen(1); }

void Window1::SpaceTab2_Open() { spaceTabOpens(1); }

void Window1::SpacePanel1_Open() {
    for (int i = 0; i < 4; ++i)
        D1deckView(i).SetEnabled(false);
    const bool target = GV::GUImode == 2;
    if (GV::space1mode == 0) {
        setPanelPage(0, 0);
    } else if (!target) {
        const bool pad = GV::space1mode == 1;
        D1deckView(pad ? 0 : 1).SetValue(true);
        D1deckView(pad ? 2 : 3).SetValue(true);
        setPanelPage(0, pad ? 1 : 2);
    } else {
        GV::space1mode = 1;
        setPanelPage(0, 1);
        D1deckView(0).SetValue(true);
        D1deckView(2).SetValue(true);
    }
    for (int i = 0; i < 4; ++i)
        if (!target || i % 2 == 0)
            D1deckView(i).SetEnabled(true);
}

void Window1::SpacePanel1_Change() {
    if (SpacePanel1().SelectedPanelIndex() == 0) {
        if (GV::InputMode(0) == 0) {
            Sp1RadioButton().SetEnabled(true);
            if (!Sp2RadioButton().isEnabled())
                Sp1RadioButton().SetValue(true);
        }
        return;
    }
    Sp1RadioButton().SetValue(false);
    Sp1RadioButton().SetEnabled(false);
    if (GV::InputMode(1) == 0 && GV::GUImode != 1 && GV::space2mode == 0)
        Sp2RadioButton().SetValue(true);
    if (GV::GUImode != 2) {
        D1deckView(1).SetEnabled(true);
        D1deckView(3).SetEnabled(true);
    } else {
        for (int i = 0; i < 4; ++i)
            D1deckView(i).SetEnabled(false);
        D1deckView(0).SetValue(true);
        D1deckView(2).SetValue(true);
        D1deckView(0).SetEnabled(true);
        D1deckView(2).SetEnabled(true);
    }
}

void Window1::YscrollSp1_Open() {
    framework::ScrollBar& y = YscrollSp1();
    y.Place(GV::slidPosX, GV::slidPosY, y.Width(), y.Height());
}

void Window1::YscrollSp1_ValueChanged() {
    if (GV::redrawRGB == 1)
        return;
    const int target = 255 - YscrollSp1().Value();
    int k = 0;
    for (int j = 0; j < 3; ++j) {
        GV::RGBprime(j) = GV::spRGB(0, j);
        if (GV::spRGB(0, j) > GV::spRGB(0, k))
            k = j;  // a tie keeps the lower channel
    }
    GV::MAXsp1 = GV::spRGB(0, k);
    bool grey = GV::MAXsp1 == 0;
    if (!grey) {
        // Scaled in linear light, so that the largest channel takes the level
        // and the chromaticity stays.
        GV::spaceID = GV::space1ID;
        GV::RGBprime2RGB();
        std::array<double, 3> linear{GV::RGBvector(0), GV::RGBvector(1), GV::RGBvector(2)};
        const double c = linear[static_cast<size_t>(k)];
        GV::RGBprime(k) = target;
        GV::RGBprime2RGB();
        const double b = GV::RGBvector(k);
        const double factor = b / c;
        if (c == 0 || !std::isfinite(factor)) {
            grey = true;  // nothing to scale: a grey of the level
        } else {
            for (int j = 0; j < 3; ++j)
                GV::RGBvector(j) = linear[static_cast<size_t>(j)] * factor;
            GV::RGB2RGBprime();
        }
    }
    if (grey)
        for (int j = 0; j < 3; ++j)
            GV::RGBprime(j) = target;
    {
        FlagScope<int> quiet(GV::redrawRGB, 1, 0);
        for (int j = 0; j < 3; ++j) {
            GV::spRGB(0, j) = GV::RGBprime(j);
            RGBboxSp1(j).SetText(text::Format(GV::spRGB(0, j), u"#"));
            RGBscrollSp1(j).SetValue(static_cast<int>(255 - GV::spRGB(0, j)));
        }
    }
    GV::SPindex = 0;
    rgbSUB();
    DeltaCalc();
    displayUpdate();
    refreshDiagramPoints(PointFrom::Space, PointFrom::Kind);
}

bool Window1::YscrollSp1_MouseWheel(int, int, int, int) {
    // A disabled slider takes the wheel and does not move.
    return !YscrollSp1().isEnabled();
}

void Window1::RGBscrollSp1_Open(int index) {
    framework::ScrollBar& bar = RGBscrollSp1(index);
    bar.Place((index + 1) * GV::slidDX + GV::slidPosX, GV::slidPosY, bar.Width(), bar.Height());
}

void Window1::RGBscrollSp1_ValueChanged(int index) {
    if (GV::redrawRGB == 1)
        return;
    // The box's handling stores the level, moves the Y slider and recomputes.
    RGBboxSp1(index).SetText(QString::number(255 - RGBscrollSp1(index).Value()));
}

bool Window1::RGBscrollSp1_MouseWheel(int index, int, int, int, int) { return !RGBscrollSp1(index).isEnabled(); }

void Window1::RGBboxSp1_LostFocus(int index) { RGBboxSp1(index).SetSelection(0, 0); }

void Window1::RGBboxSp1_Open(int index) {
    static const QColor back[3] = {QColor(0xFF, 0x78, 0x78), QColor(0x5A, 0xD2, 0x5A), QColor(0x9B, 0x9B, 0xFF)};
    framework::TextField& box = RGBboxSp1(index);
    box.Place(index * GV::dispDX + GV::dispPosX + 4, GV::dispPosY, box.Width(), box.Height());
    box.SetBold(true);
    box.SetTextColor(QColor(0, 0, 0));
    box.SetBackColor(back[index]);
}

void Window1::RGBboxSp1_GotFocus(int index) { selectAllSoon(RGBboxSp1(index)); }

void Window1::RGBboxSp1_TextChange(int index) {
    if (GV::GUImode == 2 || GV::InputMode(0) == 1 || GV::redrawRGB == 1)
        return;
    framework::TextField& box = RGBboxSp1(index);
    GV::aString = box.Text();
    const int caret = box.SelStart();
    GV::bString = GV::aString;
    const int g = GV::Validate(GV::aString, 0, 255, true);
    if (GV::aString != GV::bString)
        box.SetText(GV::aString);  // runs this handling again for the clean text
    const double level = text::Val(GV::aString);
    GV::spRGB(0, index) = level;
    GV::MAXsp1 = GV::spRGB(0, 0);
    for (int c = 1; c < 3; ++c)
        if (GV::spRGB(0, c) > GV::MAXsp1)
            GV::MAXsp1 = GV::spRGB(0, c);
    {
        FlagScope<int> quiet(GV::redrawRGB, 1, 0);
        RGBscrollSp1(index).SetValue(static_cast<int>(255 - level));
        YscrollSp1().SetValue(static_cast<int>(255 - GV::MAXsp1));
    }
    int at = g;
    if (g == 99)
        at = GV::aString == QLatin1String("0") ? 1 : caret;
    box.SetSelection(at, 0);
    box.setCursorPosition(at);
    if (GV::multiInput != 0)
        return;
    GV::SPindex = 0;
    rgbSUB();
    DeltaCalc();
    displayUpdate();
    refreshDiagramPoints(PointFrom::Space, PointFrom::Kind);
}

bool Window1::RGBboxSp1_ConstructContextualMenu(int, framework::MenuItem& base, int, int) {
    base.Append(QStringLiteral("Copy Space #1 data: RGB"));
    return true;
}

bool Window1::RGBboxSp1_ContextualMenuAction(int, const framework::MenuItem&) {
    QString copy;
    for (int c = 0; c < 3; ++c)
        copy += QLatin1Char('\t') + text::Format(GV::spRGB(0, c), u"-#.0");
    platform::Clipboard::get().SetText(copy.trimmed());
    return true;
}

void Window1::XYZsp1box_LostFocus(int index) { XYZsp1box(index).SetSelection(0, 0); }

void Window1::XYZsp1box_Open(int index) {
    framework::TextField& box = XYZsp1box(index);
    box.Place(index * GV::dispDX + GV::dispPosX, GV::dispPosY + GV::dispDY, box.Width(), box.Height());
    box.SetBackColor(QColor(0xE1, 0xE1, 0xE1));
    box.SetTextColor(QColor(0, 0, 0));
    box.SetReadOnly(true);
}

bool Window1::XYZsp1box_ConstructContextualMenu(int, framework::MenuItem& base, int, int) {
    const QString format = Sp1XYZlist().Text();
    QString item;
    if (format == QLatin1String("HVC        Munsell"))
        item = QStringLiteral("Munsell HVC");
    else if (format == QLatin1String("L*C*h"))
        item = QStringLiteral("L*C*h (") + (GV::LabMode(0) != 0 ? QStringLiteral("uv") : QStringLiteral("ab")) +
               QLatin1Char(')') + (GV::D50mode(0) != 0 ? QStringLiteral(" in D50") : QString());
    else
        item = format;
    if (!item.isEmpty())
        base.Append(QStringLiteral("Copy Space #1 data: ") + item);
    return true;
}

bool Window1::XYZsp1box_ContextualMenuAction(int, const framework::MenuItem& item) {
    platform::Clipboard::get().SetText(SpaceCopyText(0, item.text));
    return true;
}

void Window1::LabBox_LostFocus(int index) { LabBox(index).SetSelection(0, 0); }

void Window1::LabBox_GotFocus(int index) { selectAllSoon(LabBox(index)); }

void Window1::LabBox_Open(int index) {
    framework::TextField& box = LabBox(index);
    const int column = index % 3;
    const int left = column * GV::dispDX + GV::dispPosX + (index >= 3 ? GV::sep : 0);
    box.Place(left, 2 * GV::dispDY + GV::dispPosY, box.Width(), box.Height());
    box.SetBackColor(QColor(0xE1, 0xE1, 0xE1));
    box.SetTextColor(QColor(0, 0, 0));
    box.SetReadOnly(true);
}

void Window1::LabBox_TextChange(int index) {
    const int side = index >= 3 ? 1 : 0;
    if (!labBoxTakesInput(side))
        return;
    framework::TextField& box = LabBox(index);
    const QString before = box.Text();
    GV::dString = before;
    const int caret = box.SelStart();
    const LabBounds b = LabInputBounds(GV::PrefRGBvsRGB_clipXYZ == QLatin1String("1"), GV::LabMode(side), index - 3 * side);
    const int r = GV::Validate(GV::dString, b.minimum, b.maximum, false);
    if (GV::dString != before)
        box.SetText(GV::dString);
    const QString now = box.Text();
    int at = caret;
    if (r != 99)
        at = r;
    else if (now.startsWith(QLatin1String("-0")) && caret < 2)
        at = 2;
    else if (now.startsWith(QLatin1Char('0')) && caret == 0)
        at = 1;
    box.setCursorPosition(at);
    if (GV::redrawLab == 0) {
        GV::SPindex = side;
        LabCLIP();
        GoButtonState(side + 1, true);
    }
}

bool Window1::LabBox_ConstructContextualMenu(int index, framework::MenuItem& base, int, int) {
    const int side = index >= 3 ? 1 : 0;
    const QString kind = (side == 0 ? Sp1LabList() : Sp2LabList()).Text();
    if (kind == QLatin1String("L*a*b*") || kind == QLatin1String("L*u*v*"))
        base.Append(QStringLiteral("Copy Space #%1 data: ").arg(side + 1) + kind +
                    (GV::D50mode(side) != 0 ? QStringLiteral(" in D50") : QString()));
    return true;
}

bool Window1::LabBox_ContextualMenuAction(int, const framework::MenuItem& item) {
    platform::Clipboard::get().SetText(LabCopyText(item.text));
    return true;
}

bool Window1::LabBox_KeyDown(int index, const QString& key) {
    // Return and Enter are the program's key 13 (Ctrl+C is 3: it copies).
    if (key != QString(QChar(13)))
        return false;
    const int side = index >= 3 ? 1 : 0;
    if (!labBoxTakesInput(side))
        return true;
    if (GV::GObutton(side) == 1)
        GObuttonPush(side);
    return false;
}

void Window1::Sp1XYZlist_Open() {
    framework::PopupMenu& list = Sp1XYZlist();
    list.Place(GV::dispPosX - 68, GV::dispDY + GV::dispPosY, list.Width(), list.Height());
    list.AddRows({QStringLiteral("Hex #"), QStringLiteral("HSB"), QStringLiteral("HVC        Munsell"),
                  QStringLiteral("L*C*h"), QStringLiteral("xyY"), QStringLiteral("XYZ")});
    list.SetListIndex(std::clamp(GV::XYZmode(0), 0, 5));
}

void Window1::Sp1XYZlist_Change() {
    const int row = Sp1XYZlist().ListIndex();
    if (row == GV::XYZmode(0))
        return;
    GV::XYZmode(0) = row;
    displayXYZsp1();
}

void Window1::Sp1LabList_Change() {
    if (SetWithoutProcessing)
        return;
    const int row = Sp1LabList().ListIndex();
    GV::PrefRGBvsRGB_LabMenuSp1 = row;
    if (row != GV::LabMode(0)) {
        GV::LabMode(0) = row;
        redisplayLeft();
    }
    saveLabInPrefData(0);
}

void Window1::Sp1LabList_Open() {
    framework::PopupMenu& list = Sp1LabList();
    list.Place(GV::dispPosX - 68, 2 * GV::dispDY + GV::dispPosY, list.Width(), list.Height());
    list.AddRows({QStringLiteral("L*a*b*"), QStringLiteral("L*u*v*")});
    // A remembered choice that is neither list row reads as L*a*b*.
    GV::LabMode(0) = GV::PrefRGBvsRGB_LabMenuSp1 == 1 ? 1 : 0;
    FlagScope<bool> quiet(SetWithoutProcessing, true, false);
    list.SetListIndex(GV::LabMode(0));
}

void Window1::Sp1D50_Open() {
    framework::CheckBox& box = Sp1D50();
    box.Place(GV::dispPosX - 40, 2 * GV::dispDY + GV::dispPosY + 28, box.Width(), box.Height());
}

void Window1::Sp1D50_Action() {
    GV::D50mode(0) = Sp1D50().Value() ? 1 : 0;
    if (SetWithoutProcessing)
        return;
    GV::PrefRGBvsRGB_D50sp1 = GV::D50mode(0);
    saveLabInPrefData(0);
    redisplayLeft();
}

void Window1::Sp1LabIn_Open() {
    framework::CheckBox& box = Sp1LabIn();
    box.Place(GV::dispPosX - 40, 2 * GV::dispDY + GV::dispPosY + 48, box.Width(), box.Height());
}

void Window1::Sp1LabIn_Action() {
    framework::CheckBox& box = Sp1LabIn();
    if (!box.Enabled())
        return;  // a mode routine disabled it before clearing it
    GV::i1_EmissionMode(0) = 0;
    if (box.Value()) {
        GV::InputMode(0) = 1;
        GV::PrefLabInputSp1 = 1;
        disableRGBsp1(QColor(0xE1, 0xE1, 0xE1));
        enableLab(0);
        Sp1RadioButton().SetValue(false);
        Sp1RadioButton().SetEnabled(false);
        if (GV::InputMode(1) == 0 && GV::GUImode == 0 && GV::space2mode == 0)
            Sp2RadioButton().SetValue(true);
        return;
    }
    Sp1RadioButton().SetValue(false);
    GV::InputMode(0) = 0;
    GV::PrefLabInputSp1 = 0;
    const bool rightPending = GV::GObutton(1) != 0;
    GoButtonState(1, false);
    disableLab(0);
    enableRGBsp1();
    Sp1RadioButton().SetEnabled(true);
    if (!Sp2RadioButton().isEnabled())
        Sp1RadioButton().SetValue(true);
    for (int c = 0; c < 3; ++c)
        GV::spCLIP(0, c) = 0;
    writeRGBboxes(0);
    GoButtonState(2, rightPending);
}

void Window1::Sp1ListBack_Open() {
    framework::RectangleShape& back = Sp1ListBack();
    back.SetFillColor(QColor(0x60, 0x60, 0x60));
    const double centreX = GV::slidPosX + (3 * GV::slidDX + 22) / 2.0;
    const double centreY = GV::slidPosY - 72 + 2 * GV::SM_CYshift;
    back.Place(static_cast<int>(centreX - back.Width() / 2.0), static_cast<int>(centreY - back.Height() / 2.0),
               back.Width(), back.Height());
}

void Window1::Sp1SpaceList_Open() {
    framework::PopupMenu& list = Sp1SpaceList();
    list.Place(static_cast<int>(GV::slidPosX + (3 * GV::slidDX + 22) / 2.0 - 70), GV::slidPosY - 95 + 2 * GV::SM_CYshift,
               list.Width(), list.Height());
    const int last = GV::spaceIDStr.ubound(0);
    for (int i = 0; i < last; ++i)
        list.AddRow(GV::spaceIDStr(i));
    list.AddRow(QStringLiteral("Custom space"));
    list.AddRow(QStringLiteral("Define custom space..."));
    if (GV::space1ID >= 0 && GV::space1ID < list.ListCount())
        list.SetListIndex(GV::space1ID);
}

void Window1::Sp1SpaceList_Change() {}

void Window1::Sp1IllumBox_Open() {}

void Window1::RGBlabelsSp1_Open(int index) {
    // The captions' designed top, which the input locks place them from.
    if (index == 1)
        RGBlabelsTopNominal = GV::slidPosY - 25;
}

void Window1::SpClipDisplay_Open(int) {}

void Window1::RGBtitleSp1_Open() {}

void Window1::Sp1GoLine_Open(int) {}

void Window1::SpacePanel2_Open() {}

void Window1::SpacePanel2_Change() {}

void Window1::YscrollSp2_Open() {}

void Window1::YscrollSp2_ValueChanged() {}

bool Window1::YscrollSp2_MouseWheel(int, int, int, int) { return !YscrollSp2().isEnabled(); }

void Window1::RGBscrollSp2_Open(int) {}

void Window1::RGBscrollSp2_ValueChanged(int) {}

bool Window1::RGBscrollSp2_MouseWheel(int, int, int, int, int) {
    return false;
}

void Window1::RGBboxSp2_LostFocus(int) {}

void Window1::RGBboxSp2_GotFocus(int) {}

void Window1::RGBboxSp2_Open(int) {}

void Window1::RGBboxSp2_TextChange(int) {}

bool Window1::RGBboxSp2_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::RGBboxSp2_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::XYZsp2box_LostFocus(int) {}

void Window1::XYZsp2box_Open(int) {}

bool Window1::XYZsp2box_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::XYZsp2box_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::Sp2XYZlist_Open() {}

void Window1::Sp2XYZlist_Change() {}

void Window1::Sp2LabList_Change() {}

void Window1::Sp2LabList_Open() {}

void Window1::Sp2D50_Open() {}

void Window1::Sp2D50_Action() {}

void Window1::Sp2LabIn_Open() {}

void Window1::Sp2LabIn_Action() {}

void Window1::Sp2ListBack_Open() {}

void Window1::Sp2SpaceList_Change() {}

void Window1::Sp2SpaceList_Open() {}

void Window1::Sp2IllumBox_Open() {}

void Window1::RGBlabelsSp2_Open(int) {}

void Window1::RGBtitleSp2_Open() {}

void Window1::Sp2GoLine_Open(int) {}

void Window1::saveLabInPrefData(int) {}

}  // namespace tools
