// The space panels' input: side selectors, page panels, sliders, the RGB, XYZ and L*a*b* boxes,
// the space and format lists and their copy menus.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/conversions.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "io/text_utils/entry_cleaning.h"
#include "shell/number_entry.h"
#include "platform/desktop.h"
#include "tools/rgb_vs_rgb/window1_guards.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

namespace GV = GlobalVariables;

namespace {

// What a side's L*a*b* input box takes: its kind's range under the clip option.
shell::NumberDomain labInputDomain(int side, int component) {
    // The clip preference is held as text, so it is compared with "1"; any other text selects the
    // open ranges. Preference and kind are read at each call, so a change in either applies from
    // the next edit.
    return tools::LabInputBounds(GV::PrefRGBvsRGB_clipXYZ == QLatin1String("1"), GV::LabMode(side), component);
}

}  // namespace

namespace tools {

namespace {

// A copied value: one decimal from 99.995 on, two from 9.9995 on, else three,
// judged by the value itself or by its magnitude.
QString copyNumber(double v, bool byMagnitude) {
    // The limits sit where rounding would add a digit: 99.996 would become 100.00 at two decimals,
    // so it already gets one and reads 100.0. Judged by magnitude, -120.04 gives -120.0; judged by
    // value it falls below both limits and keeps three decimals, -120.040.
    const double a = byMagnitude ? std::fabs(v) : v;
    return text::Format(v, a >= 99.995 ? u"-#.0" : a >= 9.9995 ? u"-#.00" : u"-#.000");
}

}  // namespace

// A component outside 0..2 is held to the nearest valid row of the range table. With clipping off
// labMode has no effect; with it on, 1 selects the L*u*v* ranges and any other value the L*a*b*
// ones.
LabBounds LabInputBounds(bool clipXYZ, int labMode, int component) {
    const int k = std::clamp(component, 0, 2);
    const inputs::Range* ranges =
        !clipXYZ ? inputs::kLabOpen : labMode == 1 ? inputs::kLuvClipped : inputs::kLabClipped;
    return shell::DomainOf(ranges[k]);
}

// Finds the source by rebuilding each of the eight possible menu texts (two sides, two kinds, with
// and without D50) and comparing the whole string. The wording must therefore stay identical to
// what LabBox_ConstructContextualMenu appends; a text that matches none gives an empty string.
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
            // The third character tells the kinds apart: 'a' in "L*a*b*", 'u' in "L*u*v*".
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
    // Dividing by 2.0 keeps the half of an odd sum until the final cast drops it: a slidDX of 51
    // gives 175 / 2.0 = 87.5.
    const int left =
        static_cast<int>((side == 1 ? GV::sep : 0) + GV::slidPosX + (3 * GV::slidDX + 22) / 2.0 - 44);
    tab.Place(left, 12 - 3 * GV::SM_CYshift, tab.Width(), tab.Height());
    const QString n = QString::number(side + 1);
    tab.AddRow(QStringLiteral("Space #") + n);
    tab.AddRow(QStringLiteral("Deck #") + n);
    tab.SetHelpTag(QStringLiteral("Click to select either the RGB Space or the Deck mode"));
    // The menu has two rows but a side has three kinds: 0 is the space, while 1 (deck pad) and 2
    // (deck list) both belong to the deck row.
    const int row = sideKind(side) == 0 ? 0 : 1;
    tab.SetCaption(row == 0 ? QStringLiteral("Space #") + n : QStringLiteral("Deck #") + n);
    tab.SetMenuValue(row);
}

// Switches a side between space and deck. A side that is not the conversion target recalculates
// itself; the target takes its colour from the other side, so there the source side is
// recalculated instead. In each branch the new kind is stored before the recalculation, which then
// runs for the new view.
void Window1::spaceTabChosen(int side) {
    framework::BevelButton& tab = side == 0 ? SpaceTab1() : SpaceTab2();
    const int v = tab.MenuValue();
    if (v == sideKind(side))
        return;
    const QString n = QString::number(side + 1);
    tab.SetCaption(v == 0 ? QStringLiteral("Space #") + n : QStringLiteral("Deck #") + n);
    // The left side is the target in mode 2, the right side in mode 1; in Compare mode neither is.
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
            // A conversion target takes no typed values, so an open L*a*b* entry is ended first. 3
            // * side is the side's first box: 0 on the left, 3 on the right.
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
        // Leaving the space with an entry still open drops it: the Go button goes off and the
        // boxes are refilled. GoButtonState counts sides from 1, refillLab from 0.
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
        // A target deck is always shown as the pad, whichever view the deck had in Compare mode.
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

void Window1::redisplayLeft() { redisplaySide(0); }

// The timer has the widget as its context object, so Qt drops the pending call if the widget is
// destroyed first. The lambda holds the box by reference, so the box must live as long as its
// widget.
void Window1::selectAllSoon(framework::TextField& box) {
    // Qt places the caret of the press after the focus comes in: select on the next turn.
    QPointer<QWidget> widget = box.Widget();
    QTimer::singleShot(0, widget, [&box] { box.SetSelection(0, static_cast<int>(box.Text().size())); });
}

// The report's hex row and the "Hex #" copy item both come through here, so they show the same
// digits for the same colour.
QString HexLevels(double r, double g, double b) {
    return QStringLiteral("#") + text::HexByte(r) + text::HexByte(g) + text::HexByte(b);
}

// The item must carry this side's number: a "Space #2" text asked of side 0 gives an empty string,
// as does an unknown quantity. Fields are joined by tabs, except the hex and Munsell texts, which
// are single strings.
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
        // Only "(uv)" is tested; any other text in the parentheses is read as the ab form.
        const bool uv = what.startsWith(QLatin1String("L*C*h (uv)"));
        const bool d50 = what.endsWith(QLatin1String(" in D50"));
        auto lch = [&](int c) {
            return uv ? (d50 ? GV::LCHuvD50(side, c) : GV::LCHuv(side, c)) : (d50 ? GV::LCHabD50(side, c) : GV::LCHab(side, c));
        };
        const double h = lch(2);
        // Hue has its own rule with at most two decimals: 9.994 gives 9.99, while 9.996 gives
        // 10.0.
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

// The common gate for typing and for Enter: the side must not be the conversion target and its
// L*a*b* input must be switched on.
bool Window1::labBoxTakesInput(int side) const {
    if (side == 0)
        return GV::GUImode != 2 && GV::InputMode(0) != 0;
    return GV::GUImode != 1 && GV::InputMode(1) != 0;
}

void Window1::SpaceTab1_Action() { spaceTabChosen(0); }

void Window1::SpaceTab1_Open() { spaceTabOpens(0); }

void Window1::SpaceTab2_Action() { spaceTabChosen(1); }

void Window1::SpaceTab2_Open() { spaceTabOpens(1); }

void Window1::LabBox_LostFocus(int index) { LabBox(index).SetSelection(0, 0); }

void Window1::LabBox_GotFocus(int index) { selectAllSoon(LabBox(index)); }

void Window1::LabBox_Open(int index) {
    framework::TextField& box = LabBox(index);
    box.SetNumberEntry(true);
    // The box judges the user's first edit too, by the side's L*a*b* kind and
    // the clip option as they are then.
    shell::SetNumberDomain(box, [side = index >= 3 ? 1 : 0, component = index % 3] {
        // Runs at each check rather than once at opening; only the side and component are fixed,
        // so index 4 stays side 1, component 1.
        return labInputDomain(side, component);
    });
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
    // The number is taken even while redrawLab is set; only the clipping and the Go button below
    // are held back then.
    shell::TakeNumber(LabBox(index), labInputDomain(side, index - 3 * side), GV::ValidateForm(false),
                      GV::DecSepCheck().at(0));
    if (GV::redrawLab == 0) {
        // LabCLIP has no side argument, so the side is put in the shared SPindex before the call.
        GV::SPindex = side;
        LabCLIP();
        GoButtonState(side + 1, true);
    }
}

// An item is added only when the list shows one of the two kinds LabCopyText knows; its text
// carries the side, kind and D50 state, which is all the action has to go by.
bool Window1::LabBox_ConstructContextualMenu(int index, framework::MenuItem& base, int, int) {
    const int side = index >= 3 ? 1 : 0;
    const QString kind = (side == 0 ? Sp1LabList() : Sp2LabList()).Text();
    if (kind == QLatin1String("L*a*b*") || kind == QLatin1String("L*u*v*"))
        base.Append(QStringLiteral("Copy Space #%1 data: ").arg(side + 1) + kind +
                    (GV::D50mode(side) != 0 ? QStringLiteral(" in D50") : QString()));
    return true;
}

// The box index is not needed, since the item's text names the side. The values are read now, not
// when the menu was built.
bool Window1::LabBox_ContextualMenuAction(int, const framework::MenuItem& item) {
    platform::Clipboard::get().SetText(LabCopyText(item.text));
    return true;
}

// Enter in a box that takes no input returns true and does nothing else. In an open box it pushes
// Go only while that side's button state is 1, then returns false like all other keys.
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

}  // namespace tools
