// The deck panels: deck strips, arrows, the list view and the L*C*h pad, their read-outs and copy menus.

#include "tools/rgb_vs_rgb/window1.h"

#include "platform/desktop.h"
#include "tools/rgb_vs_rgb/deck_copy.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "colour/three_digit_mask.h"
#include "framework/controls.h"
#include "framework/fonts.h"
#include "framework/user_prompt.h"

#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace GV = GlobalVariables;


namespace tools {

// ---- copy menus of the deck read-out boxes ------------------------------------------
// Every member of a side's box offers the same one entry, built at each request
// from the notation list's member 0 and the side's options.

namespace {

bool appendEntry(framework::MenuItem& base, const QString& entry) {
    if (!entry.isEmpty())
        base.Append(entry);
    return true;
}

bool copyToClipboard(const QString& text) {
    platform::Clipboard::get().SetText(text);
    return false;
}

// The right side's read-outs and their menus lie the sides' separation to
// the right of the left side's.
int sideOffset(int side) { return side == 0 ? 0 : GV::sep; }

}  // namespace

bool Window1::DeckXYZbox_ConstructContextualMenu(int side, int, framework::MenuItem& base, int, int) {
    return appendEntry(base, DeckColourCopyEntry(side, (side == 0 ? D1XYZlist(0) : D2XYZlist(0)).Text()));
}

bool Window1::DeckXYZbox_ContextualMenuAction(int side, int, const framework::MenuItem& item) {
    return copyToClipboard(DeckColourCopyText(side, item.text));
}

bool Window1::DeckLabBox_ConstructContextualMenu(int side, int, framework::MenuItem& base, int, int) {
    return appendEntry(base, DeckLabCopyEntry(side, (side == 0 ? D1LabList(0) : D2LabList(0)).Text()));
}

bool Window1::DeckLabBox_ContextualMenuAction(int side, int, const framework::MenuItem& item) {
    return copyToClipboard(DeckLabCopyText(side, item.text));
}

// ---- deck strips and arrows ------------------------------------------------
//
// The strip shows every chip of the side's shown deck as a band of its
// display colour, top to bottom; two arrowheads point at the picked chip of
// the strip's page (member 0 the pad page, member 1 the list page). The
// bands are drawn once per deck load into the side's strip picture.

namespace {

// The shared working values a band computation changes. Qt can paint at
// any time, also in the middle of a computation that uses them, so the
// strip builder puts them back.
struct WorkingValues {
    tessara::Array<double, 1> xyz = GV::XYZvector, rgb = GV::RGBvector, prime = GV::RGBprime, lab = GV::LabVector;
    tessara::Array<int, 1> clip = GV::CLIPstatus;
    tessara::Array<double, 2> cat = GV::CAT_matrix;
    int source = GV::source, destination = GV::destination, illuminantID = GV::illuminantID;
    ~WorkingValues() {
        GV::XYZvector = xyz;
        GV::RGBvector = rgb;
        GV::RGBprime = prime;
        GV::LabVector = lab;
        GV::CLIPstatus = clip;
        GV::CAT_matrix = cat;
        GV::source = source;
        GV::destination = destination;
        GV::illuminantID = illuminantID;
    }
};

int truncated(double v) { return int(v); }

}  // namespace

void Window1::DrawD1deckStrip() { drawStrip(0); }
void Window1::DrawD2deckStrip() { drawStrip(1); }

void Window1::drawStrip(int side) {
    DeckSide s = deckSide(side);
    const int W = s.deckStrip(0).width(), H = s.deckStrip(0).height();
    QImage picture(W, H, QImage::Format_RGB32);
    picture.fill(QColor(192, 192, 192));
    const auto& chips = s.shownChips();
    const int n = chips.extent(1);
    if (n > 0 && H > 1) {
        WorkingValues keep;
        QPainter g(&picture);
        const double R = double(n) / (H - 1);
        for (int j = 0; j <= H - 2; ++j) {
            const int i = std::clamp(truncated(j * R + R / 2), 0, n - 1);
            for (int k = 0; k < 3; ++k)
                GV::XYZvector(k) = chips(k + 1, i);
            GV::source = s.illuminant;
            RGB_COMPcolor();
            g.setPen(QColor(std::clamp(truncated(GV::RGBprime(0)), 0, 255), std::clamp(truncated(GV::RGBprime(1)), 0, 255),
                            std::clamp(truncated(GV::RGBprime(2)), 0, 255)));
            g.drawLine(7, j, 19, j);
        }
    }
    *s.pict = picture;
}

void Window1::paintStrip(int side, int member, QPainter& g) {
    DeckSide s = deckSide(side);
    if (s.pict->isNull())
        side == 0 ? DrawD1deckStrip() : DrawD2deckStrip();
    framework::Canvas& strip = s.deckStrip(member);
    QImage buffer(strip.width(), strip.height(), QImage::Format_RGB32);
    buffer.fill(QColor(192, 192, 192));
    QPainter b(&buffer);
    b.drawImage(0, 0, *s.pict);
    const int n = s.shownChips().extent(1);
    const int h = strip.height();
    if (n > 0 && h > 1) {
        const int pick = member != 0 ? s.listPick : s.lchPick;
        const int p = truncated((pick + 0.5) / (double(n) / (h - 1)));
        (side == 0 ? GV::D1arrowsPos : GV::D2arrowsPos) = p;
        b.setPen(Qt::black);
        b.drawLine(3, p - 3, 5, p);
        b.drawLine(0, p, 5, p);
        b.drawLine(3, p + 3, 5, p);
        b.drawLine(21, p, 23, p - 3);
        b.drawLine(21, p, 26, p);
        b.drawLine(21, p, 23, p + 3);
    }
    b.end();
    g.drawImage(0, 0, buffer);
}

// A click selects the chip drawn on the clicked row.
bool Window1::clickStrip(int side, int member, int y) {
    DeckSide s = deckSide(side);
    if (s.isConvertTarget())
        return true;
    const int n = s.compare.extent(1);
    const int h = s.deckStrip(member).height();
    if (n <= 0 || h <= 1)
        return true;
    const double R = double(n) / (h - 1);
    const int c = std::clamp(truncated(y * R + R / 2), 0, n - 1);
    int& pick = member == 0 ? s.lchPick : s.listPick;
    if (c == pick)
        return true;
    pick = c;
    side == 0 ? recalcLeft() : recalcRight();
    return false;
}

void Window1::stepStrip(int side, int member, int step) {
    DeckSide s = deckSide(side);
    if (s.isConvertTarget())
        return;
    int& pick = member <= 1 ? s.lchPick : s.listPick;
    const int last = s.compare.ubound(1);
    if (last < 0)
        return;
    if (step < 0) {
        if (pick == 0)
            return;
        pick = std::max(0, pick + step);
    } else {
        if (pick == last)
            return;
        pick = std::min(last, pick + step);
    }
    side == 0 ? recalcLeft() : recalcRight();
}

void Window1::DeckStrip_Paint(int side, int index, QPainter& g, const QRect&) { paintStrip(side, index, g); }

void Window1::DeckStrip_Open(int side, int index) {
    framework::Canvas& strip = side == 0 ? D1deckStrip(index) : D2deckStrip(index);
    strip.SetTop(103 - 7 * GV::SM_CYshift);
    strip.SetDoubleBuffer(true);
    strip.SetTransparent(true);
}

bool Window1::DeckStrip_MouseDown(int side, int index, int, int y) { return clickStrip(side, index, y); }

void Window1::DeckArrows_Up(int side, int index) { stepStrip(side, index, -6); }
void Window1::DeckArrows_Down(int side, int index) { stepStrip(side, index, 6); }

namespace {

// Arrow tops above (members 0, 2) and below (1, 3) the strip; one step per
// click, no auto-repeat.
void openArrows(framework::UpDownArrows& arrows, int index) {
    arrows.SetTop((index % 2 == 0 ? 79 : 366) - 7 * GV::SM_CYshift);
    for (QToolButton* b : arrows.findChildren<QToolButton*>())
        b->setAutoRepeat(false);
}

}  // namespace

void Window1::DeckArrows_Open(int side, int index) {
    openArrows(side == 0 ? D1deckArrows(index) : D2deckArrows(index), index);
}

// ---- chip canvases ------------------------------------------------------------
//
// The pad (seven patches around the centre chip, one per direction) and the
// list (the centre chip with three before and three after it) paint from
// the side's index arrays; a click on a neighbour makes it the pick.

namespace {

constexpr int kEmptySlot = 1000000;
const QColor kEmptyGrey(192, 192, 192);

}  // namespace

void Window1::paintPadPatch(int side, int member, QPainter& g) {
    DeckSide s = deckSide(side);
    framework::Canvas& canvas = side == 0 ? D1PadCan(member) : D2PadCan(member);
    QImage picture(canvas.width(), canvas.height(), QImage::Format_RGB32);
    const int v = s.padIndex(member, 0);
    if (v == kEmptySlot) {
        picture.fill(kEmptyGrey);
        canvas.SetHelpTag(QStringLiteral("N.A."));
    } else {
        picture.fill(QColor(std::clamp(s.padIndex(member, 1), 0, 255), std::clamp(s.padIndex(member, 2), 0, 255),
                            std::clamp(s.padIndex(member, 3), 0, 255)));
        if (s.isConvertTarget()) {
            const QString code = v >= 0 && v <= s.convertN.ubound() ? s.convertN(v) : QString();
            canvas.SetHelpTag(QStringLiteral(" ") + code + QLatin1Char('\n') + QStringLiteral(" ") +
                              DeckNameFromChip(side, v));
        } else {
            canvas.SetHelpTag(QStringLiteral(" ") + (v >= 0 && v <= s.compareN.ubound() ? s.compareN(v) : QString()));
        }
    }
    if (GV::LChBorderMode != 0) {
        QPainter p(&picture);
        p.setPen(Qt::black);
        p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    }
    g.drawImage(0, 0, picture);
}

void Window1::paintListPatch(int side, int member, QPainter& g) {
    DeckSide s = deckSide(side);
    framework::Canvas& canvas = side == 0 ? D1PatchCan(member) : D2PatchCan(member);
    const int W = canvas.width(), H = canvas.height();
    QImage picture(W, H, QImage::Format_RGB32);
    QPainter p(&picture);
    const int v = s.patchIndex(member, 0);
    if (v == kEmptySlot || v < 0 || v > s.compare.ubound(1)) {
        picture.fill(kEmptyGrey);
        p.setPen(Qt::black);
        p.setFont(framework::ProgramFont(QStringLiteral("SmallSystem")));
        p.drawText(4, H - 5, QStringLiteral("N.A."));
    } else {
        picture.fill(QColor(std::clamp(s.patchIndex(member, 1), 0, 255), std::clamp(s.patchIndex(member, 2), 0, 255),
                            std::clamp(s.patchIndex(member, 3), 0, 255)));
        p.setPen(s.compare(2, v) < 18.4 ? Qt::white : Qt::black);
        // The chip code is drawn as plain text.
        p.drawText(4, H - 5, v <= s.compareN.ubound() ? s.compareN(v) : QString());
    }
    if (GV::ListBorderMode != 0) {
        p.setPen(Qt::black);
        p.drawRect(0, 0, W - 1, H - 1);
    }
    p.end();
    g.drawImage(0, 0, picture);
}

bool Window1::clickPatch(int side, int member, bool pad) {
    DeckSide s = deckSide(side);
    if (s.isConvertTarget() || member == 0)
        return true;
    const int v = (pad ? s.padIndex : s.patchIndex)(member, 0);
    if (v == kEmptySlot) {
        framework::Beep();
        return false;
    }
    (pad ? s.lchPick : s.listPick) = v;
    side == 0 ? recalcLeft() : recalcRight();
    return false;
}

namespace {

const int kPadTops[7] = {197, 136, 136, 136, 239, 281, 239};
const int kPatchTops[7] = {220, 118, 152, 186, 259, 293, 327};

}  // namespace

void Window1::DeckPadCan_Open(int side, int index) {
    (side == 0 ? D1PadCan(index) : D2PadCan(index)).SetTop(kPadTops[index] - 7 * GV::SM_CYshift);
}
void Window1::DeckPatchCan_Open(int side, int index) {
    (side == 0 ? D1PatchCan(index) : D2PatchCan(index)).SetTop(kPatchTops[index] - 7 * GV::SM_CYshift);
}
void Window1::DeckPadText_Open(int side, int index) {
    (side == 0 ? D1PadText(index) : D2PadText(index)).SetTop((index < 4 ? 117 : 342) - 7 * GV::SM_CYshift);
}

void Window1::DeckPadCan_Paint(int side, int index, QPainter& g, const QRect&) { paintPadPatch(side, index, g); }
void Window1::DeckPatchCan_Paint(int side, int index, QPainter& g, const QRect&) { paintListPatch(side, index, g); }

bool Window1::DeckPadCan_MouseDown(int side, int index, int, int) { return clickPatch(side, index, true); }
bool Window1::DeckPatchCan_MouseDown(int side, int index, int, int) { return clickPatch(side, index, false); }

// ---- side refresh and view mode ---------------------------------------------------

void Window1::displayDeck1() { refreshDeckSide(0); }
void Window1::displayDeck2() { refreshDeckSide(1); }

void Window1::refreshDeckSide(int side) {
    DeckSide s = deckSide(side);
    side == 0 ? displayXYZ_D1() : displayXYZ_D2();
    side == 0 ? displayLab_D1() : displayLab_D2();
    const bool pad = s.spaceMode == 1;
    s.deckStrip(pad ? 0 : 1).update();
    for (int m = 0; m <= 6; ++m)
        (pad ? (side == 0 ? D1PadCan(m) : D2PadCan(m)) : (side == 0 ? D1PatchCan(m) : D2PatchCan(m))).update();
    auto code = [](const tessara::Array<QString, 1>& names, int k) {
        return k >= 0 && k <= names.ubound() ? names(k) : QString();
    };
    framework::TextField& name = side == 0 ? D1chipName(pad ? 0 : 1) : D2chipName(pad ? 0 : 1);
    if (!pad) {
        name.SetText(code(s.compareN, s.patchIndex(0, 0)));
    } else if (s.isConvertTarget()) {
        const int k = s.padIndex(0, 0);
        name.SetText(code(s.convertN, k) + QStringLiteral("- ") + DeckNameFromChip(side, k));
    } else {
        name.SetText(code(s.compareN, s.padIndex(0, 0)));
    }
}

void Window1::switchDeckView(int side) {
    DeckSide s = deckSide(side);
    auto view = [&](int m) -> framework::RadioButton& { return s.deckView(m); };
    auto page = [&] { return s.panel().SelectedPanelIndex(); };
    // The nested event of this handler's own selection changes nothing.
    if ((view(3).Value() && page() == 1) || (view(0).Value() && page() == 2))
        return;
    if (view(1).Value() && page() == 1) {
        view(3).SetValue(true);
        s.panel().SetSelectedPanelIndex(2);
        s.spaceMode = 2;
        s.listPick = s.padIndex(0, 0);
        GV::SPindex = side;
        deckCOMP();
        displayUpdate();
    }
    if (view(2).Value() && page() == 2) {
        view(0).SetValue(true);
        s.panel().SetSelectedPanelIndex(1);
        s.spaceMode = 1;
        s.lchPick = s.patchIndex(0, 0);
        GV::SPindex = side;
        deckCOMP();
        displayUpdate();
    }
}

void Window1::DeckView_Action(int side, int) { switchDeckView(side); }

void Window1::DeckView_Open(int side, int index) {
    framework::RadioButton& view = deckView(side, index);
    view.SetTop(370 - 7 * GV::SM_CYshift);
    view.SetHelpTag(QStringLiteral("Selects the mode in which you want to navigate in the deck"));
    // The pad view is the default; a side that opens in its list view (the
    // page panel has selected "List" for it) keeps that.
    if (index == 0 && deckSide(side).spaceMode != 2)
        view.SetValue(true);
}

void Window1::DeckChipName_Open(int side, int index) {
    framework::TextField& name = side == 0 ? D1chipName(index) : D2chipName(index);
    name.SetElideEnd(true);  // a long name is cut at its end, whole in its tooltip
    name.SetTop(400 - 7 * GV::SM_CYshift);
    // Each side's names in its own colour: green on the left, orange on the right.
    name.SetTextColor(side == 0 ? QColor(0x64, 0xFF, 0x64) : QColor(0xFF, 0xA4, 0x00));
    name.SetBackColor(QColor(0x60, 0x60, 0x60));
}

void Window1::DeckChipLabel_Open(int side, int index) {
    (side == 0 ? D1chipLabel(index) : D2chipLabel(index)).SetTop(403 - 7 * GV::SM_CYshift);
}

// ---- viewing illuminant lists and D50 boxes ------------------------------------------

void Window1::DeckIllumLabel_Open(int side, int index) {
    (side == 0 ? D1illumLabel(index) : D2illumLabel(index)).SetTop(82 - 6 * GV::SM_CYshift);
}

namespace {

void openIlluminantList(framework::PopupMenu& list, int illuminant) {
    list.SetTop(82 - 6 * GV::SM_CYshift);
    list.AddRows({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D50"), QStringLiteral("D65"),
                  QStringLiteral("E"), QStringLiteral("ACES"), QStringLiteral("DCI P3 Th."), QStringLiteral("Custom")});
    list.SetListIndex(std::clamp(illuminant, 0, 7));
}

}  // namespace

void Window1::DeckIllumList_Open(int side, int index) {
    openIlluminantList(side == 0 ? D1illumList(index) : D2illumList(index), deckSide(side).illuminant);
}

void Window1::DeckD50_Open(int side, int index) {
    framework::CheckBox& box = side == 0 ? D1D50(index) : D2D50(index);
    box.SetLeft(GV::dispPosX + sideOffset(side) - 40);
    box.SetTop(GV::dispPosY + 2 * GV::dispDY + 28);
    box.SetValue(GV::D50modeDeck(side) != 0);
}

void Window1::switchDeckD50(int side, int k) {
    DeckSide s = deckSide(side);
    framework::CheckBox& box = side == 0 ? D1D50(k) : D2D50(k);
    const int page = s.panel().SelectedPanelIndex();
    // Only the box of the shown page records the mode; its twin follows.
    if ((page == 1 && k == 0) || (page == 2 && k == 1)) {
        GV::D50modeDeck(side) = box.Value() ? 1 : 0;
        (side == 0 ? D1D50(1 - k) : D2D50(1 - k)).SetValue(box.Value());
    }
    side == 0 ? displayLab_D1() : displayLab_D2();
    side == 0 ? displayXYZ_D1() : displayXYZ_D2();
}

void Window1::DeckD50_Action(int side, int index) { switchDeckD50(side, index); }

// ---- deck colour read-out box ------------------------------------------------------

// The read-out masks. L*, C* and h by magnitude with their sign; X, Y, Z
// and the Y of xyY likewise by magnitude, since with clipping off a chip
// can carry a negative component (the sign must not be dropped); x and y
// to three decimals, with their sign.
QString DeckSignedReadout(double v) {
    return text::Format(v, text::ThreeDigitMask(v));
}

QString DeckTristimulusReadout(double v) { return text::Format(v, std::abs(v) < 9.995 ? u"-#.00" : u"-#.0"); }

QString DeckChromaticityReadout(double v) { return text::Format(v, u"-#.000"); }

void Window1::displayXYZ_D1() { refreshDeckColourBox(0); }
void Window1::displayXYZ_D2() { refreshDeckColourBox(1); }

void Window1::refreshDeckColourBox(int side) {
    DeckSide s = deckSide(side);
    const int base = s.spaceMode == 1 ? 0 : 3;
    auto box = [&](int i) -> framework::TextField& { return side == 0 ? D1XYZbox(base + i) : D2XYZbox(base + i); };
    switch (GV::XYZmodeDeck(side)) {
    case 0:
        box(0).SetText(s.hvc(0));
        box(1).SetText(s.hvc(1));
        box(2).SetText(QStringLiteral("/ ") + s.hvc(2));
        break;
    case 1: {
        const bool uv = GV::LabModeDeck(side) != 0, d50 = GV::D50modeDeck(side) != 0;
        const auto& v = uv ? (d50 ? s.lchUvD50 : s.lchUv) : (d50 ? s.lchAbD50 : s.lchAb);
        for (int i = 0; i < 3; ++i)
            box(i).SetText(DeckSignedReadout(v(i)));
        break;
    }
    case 2:
        box(0).SetText(DeckChromaticityReadout(s.xyY(0)));
        box(1).SetText(DeckChromaticityReadout(s.xyY(1)));
        box(2).SetText(DeckTristimulusReadout(s.xyY(2)));
        break;
    case 3:
        for (int i = 0; i < 3; ++i)
            box(i).SetText(DeckTristimulusReadout(s.xyz(i)));
        break;
    default:
        break;
    }
}

namespace {

const QStringList kNotations = {QStringLiteral("HVC        Munsell"), QStringLiteral("L*C*h"), QStringLiteral("xyY"),
                                QStringLiteral("XYZ")};

void openColourBox(framework::TextField& box, int index, int offset) {
    const int k = index < 3 ? index : index - 3;
    box.SetLeft(GV::dispPosX + k * GV::dispDX + offset);
    box.SetTop(GV::dispPosY + GV::dispDY);
    box.SetBackColor(QColor(0xE1, 0xE1, 0xE1));
    box.SetTextColor(Qt::black);
    box.SetReadOnly(true);
}

void openNotationList(framework::PopupMenu& list, int offset, int mode) {
    list.SetLeft(GV::dispPosX - 68 + offset);
    list.SetTop(GV::dispPosY + GV::dispDY);
    list.AddRows(kNotations);
    list.SetListIndex(std::clamp(mode, 0, 3));
}

}  // namespace

void Window1::DeckXYZbox_Open(int side, int index) {
    openColourBox(side == 0 ? D1XYZbox(index) : D2XYZbox(index), index, sideOffset(side));
}
void Window1::DeckXYZlist_Open(int side, int index) {
    openNotationList(side == 0 ? D1XYZlist(index) : D2XYZlist(index), sideOffset(side), GV::XYZmodeDeck(side));
}

void Window1::chooseDeckNotation(int side, int m) {
    DeckSide s = deckSide(side);
    auto list = [&](int i) -> framework::PopupMenu& { return side == 0 ? D1XYZlist(i) : D2XYZlist(i); };
    const int page = s.panel().SelectedPanelIndex();
    if ((page == 1 && m == 0) || (page == 2 && m == 1)) {
        GV::XYZmodeDeck(side) = list(m).ListIndex();
        // While the window opens on a deck page the twin list may not have
        // its rows yet; its own opening selects the same notation.
        if (list(1 - m).ListCount() > list(m).ListIndex())
            list(1 - m).SetListIndex(list(m).ListIndex());
    }
    side == 0 ? displayXYZ_D1() : displayXYZ_D2();
}

void Window1::DeckXYZlist_Change(int side, int index) { chooseDeckNotation(side, index); }

// ---- deck L*a*b* read-out box ------------------------------------------------------

void Window1::displayLab_D1() { refreshDeckLabBox(0); }
void Window1::displayLab_D2() { refreshDeckLabBox(1); }

void Window1::refreshDeckLabBox(int side) {
    DeckSide s = deckSide(side);
    const int base = s.spaceMode == 1 ? 0 : 3;
    const bool uv = GV::LabModeDeck(side) != 0, d50 = GV::D50modeDeck(side) != 0;
    const auto& v = uv ? (d50 ? s.luvD50 : s.luv) : (d50 ? s.labD50 : s.lab);
    for (int k = 0; k < 3; ++k)
        (side == 0 ? D1LabBox(base + k) : D2LabBox(base + k)).SetText(DeckSignedReadout(v(k)));
}

void Window1::chooseDeckLabSpace(int side, int i) {
    DeckSide s = deckSide(side);
    auto list = [&](int m) -> framework::PopupMenu& { return side == 0 ? D1LabList(m) : D2LabList(m); };
    const int page = s.panel().SelectedPanelIndex();
    if ((page == 1 && i == 0) || (page == 2 && i == 1)) {
        GV::LabModeDeck(side) = list(i).ListIndex();
        if (list(1 - i).ListCount() > list(i).ListIndex())  // the twin may not have its rows yet
            list(1 - i).SetListIndex(list(i).ListIndex());
    }
    side == 0 ? displayLab_D1() : displayLab_D2();
    side == 0 ? displayXYZ_D1() : displayXYZ_D2();
}

void Window1::DeckLabList_Change(int side, int index) { chooseDeckLabSpace(side, index); }

namespace {

void openLabBox(framework::TextField& box, int index, int offset) {
    const int k = index < 3 ? index : index - 3;
    box.SetLeft(GV::dispPosX + k * GV::dispDX + offset);
    box.SetTop(GV::dispPosY + 2 * GV::dispDY);
    box.SetBackColor(QColor(225, 225, 225));
    box.SetTextColor(Qt::black);
    box.SetReadOnly(true);
}

void openLabList(framework::PopupMenu& list, int offset, int mode) {
    list.SetLeft(GV::dispPosX - 68 + offset);
    list.SetTop(GV::dispPosY + 2 * GV::dispDY);
    list.AddRows({QStringLiteral("L*a*b*"), QStringLiteral("L*u*v*")});
    list.SetListIndex(std::clamp(mode, 0, 1));
}

}  // namespace

void Window1::DeckLabBox_Open(int side, int index) {
    openLabBox(side == 0 ? D1LabBox(index) : D2LabBox(index), index, sideOffset(side));
}
void Window1::DeckLabList_Open(int side, int index) {
    openLabList(side == 0 ? D1LabList(index) : D2LabList(index), sideOffset(side), GV::LabModeDeck(side));
}

}  // namespace tools
