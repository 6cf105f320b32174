// The deck panels: deck strips, arrows, the list view and the L*C*h pad, their read-outs and copy menus.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/global_variables.h"
#include "framework/controls.h"

#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace GV = GlobalVariables;


namespace tools {

void Window1::D1XYZbox_Open(int) {}

bool Window1::D1XYZbox_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::D1XYZbox_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::D1LabBox_Open(int) {}

bool Window1::D1LabBox_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::D1LabBox_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::D1XYZlist_Change(int) {}

void Window1::D1XYZlist_Open(int) {}

void Window1::D1LabList_Change(int) {}

void Window1::D1LabList_Open(int) {}

void Window1::D1D50_Open(int) {}

void Window1::D1D50_Action(int) {}

void Window1::D1illumList_Change(int) {}

void Window1::D1illumList_Open(int) {}

void Window1::D1illumLabel_Open(int) {}

void Window1::D1chipName_Open(int) {}

void Window1::D1chipLabel_Open(int) {}

void Window1::D1deckView_Action(int) {}

void Window1::D1deckView_Open(int) {}

void Window1::D1PadText_Open(int) {}

void Window1::D1PadCan_Open(int) {}

bool Window1::D1PadCan_MouseDown(int, int, int) {
    return false;
}

void Window1::D1PadCan_Paint(int, QPainter&, const QRect&) {}

void Window1::D1PatchCan_Open(int) {}

bool Window1::D1PatchCan_MouseDown(int, int, int) {
    return false;
}

void Window1::D1PatchCan_Paint(int, QPainter&, const QRect&) {}

void Window1::D2XYZbox_Open(int) {}

bool Window1::D2XYZbox_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::D2XYZbox_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::D2LabBox_Open(int) {}

bool Window1::D2LabBox_ConstructContextualMenu(int, framework::MenuItem&, int, int) {
    return false;
}

bool Window1::D2LabBox_ContextualMenuAction(int, const framework::MenuItem&) {
    return false;
}

void Window1::D2XYZlist_Open(int) {}

void Window1::D2XYZlist_Change(int) {}

void Window1::D2LabList_Open(int) {}

void Window1::D2LabList_Change(int) {}

void Window1::D2D50_Action(int) {}

void Window1::D2D50_Open(int) {}

void Window1::D2illumList_Open(int) {}

void Window1::D2illumList_Change(int) {}

void Window1::D2illumLabel_Open(int) {}

void Window1::D2chipName_Open(int) {}

void Window1::D2chipLabel_Open(int) {}

void Window1::D2deckView_Open(int) {}

void Window1::D2deckView_Action(int) {}

void Window1::D2PadText_Open(int) {}

bool Window1::D2PadCan_MouseDown(int, int, int) {
    return false;
}

void Window1::D2PadCan_Paint(int, QPainter&, const QRect&) {}

void Window1::D2PadCan_Open(int) {}

void Window1::D2PatchCan_Open(int) {}

bool Window1::D2PatchCan_MouseDown(int, int, int) {
    return false;
}

void Window1::D2PatchCan_Paint(int, QPainter&, const QRect&) {}

void Window1::displayDeck1() {}

void Window1::displayDeck2() {}

void Window1::displayLab_D1() {}

void Window1::displayLab_D2() {}

void Window1::displayXYZ_D1() {}

void Window1::displayXYZ_D2() {}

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

void Window1::D1deckStrip_Paint(int index, QPainter& g, const QRect&) { paintStrip(0, index, g); }
void Window1::D2deckStrip_Paint(int index, QPainter& g, const QRect&) { paintStrip(1, index, g); }

void Window1::D1deckStrip_Open(int index) {
    D1deckStrip(index).SetTop(103 - 7 * GV::SM_CYshift);
    D1deckStrip(index).SetDoubleBuffer(true);
    D1deckStrip(index).SetTransparent(true);
}

void Window1::D2deckStrip_Open(int index) {
    D2deckStrip(index).SetTop(103 - 7 * GV::SM_CYshift);
    D2deckStrip(index).SetDoubleBuffer(true);
    D2deckStrip(index).SetTransparent(true);
}

bool Window1::D1deckStrip_MouseDown(int index, int, int y) { return clickStrip(0, index, y); }
bool Window1::D2deckStrip_MouseDown(int index, int, int y) { return clickStrip(1, index, y); }

void Window1::D1deckArrows_Up(int index) { stepStrip(0, index, -6); }
void Window1::D1deckArrows_Down(int index) { stepStrip(0, index, 6); }
void Window1::D2deckArrows_Up(int index) { stepStrip(1, index, -6); }
void Window1::D2deckArrows_Down(int index) { stepStrip(1, index, 6); }

namespace {

// Arrow tops above (members 0, 2) and below (1, 3) the strip; one step per
// click, no auto-repeat.
void openArrows(framework::UpDownArrows& arrows, int index) {
    arrows.SetTop((index % 2 == 0 ? 79 : 366) - 7 * GV::SM_CYshift);
    for (QToolButton* b : arrows.findChildren<QToolButton*>())
        b->setAutoRepeat(false);
}

}  // namespace

void Window1::D1deckArrows_Open(int index) { openArrows(D1deckArrows(index), index); }
void Window1::D2deckArrows_Open(int index) { openArrows(D2deckArrows(index), index); }

}  // namespace tools
