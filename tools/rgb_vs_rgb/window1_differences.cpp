// Colour differences between the two sides and the L*C*h neighbour ranking of the deck chips.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/colour_difference.h"
#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "platform/desktop.h"
#include "tools/rgb_vs_rgb/difference_table.h"

namespace GV = GlobalVariables;


namespace tools {

namespace {

// The symbol captions of a formula: CIEDE2000 names its weighted parts apart.
void setDeltaSymbols(Window1& w, int formula) {
    const bool de2000 = formula == 12 || formula == 13;
    w.DeltaText(6).SetText(de2000 ? QStringLiteral("Loo") : QStringLiteral("L*"));
    w.DeltaText(7).SetText(de2000 ? QStringLiteral("Coo") : QStringLiteral("C*"));
    w.DeltaText(8).SetText(de2000 ? QStringLiteral("Hoo") : QStringLiteral("H*"));
    w.DeltaText(10).SetText(de2000 ? QStringLiteral("h'") : QStringLiteral("h"));
}

GV::LabColour fromVector(const GV::Array<double, 1>& v) { return {v(0), v(1), v(2)}; }

GV::LabColour fromRow(const GV::Array<double, 2>& a, int row) { return {a(row, 0), a(row, 1), a(row, 2)}; }

}  // namespace

void Window1::DeltaGroup_Open() {
    framework::RectangleShape& group = DeltaGroup();
    group.SetFillColor(QColor(0xC0, 0xC0, 0xC0));
    group.SetTop(432 - 4 * GV::SM_CYshift);
}

void Window1::DeltaElistBox2_Action() {
    framework::BevelButton& menu = DeltaElistBox2();
    const int m = menu.MenuValue();
    if (m != GV::PrefRGBvsRGB_DeltaEmode) {
        if (m >= 0 && m < static_cast<int>(kDeltaFormulas.size()))
            menu.SetCaption(kDeltaFormulas[static_cast<size_t>(m)]);
        const bool pad = GV::space1mode == 1 || GV::space2mode == 1;
        GV::PrefRGBvsRGB_DeltaEmode = m;
        if (!pad) {
            displayDelta();
        } else if (GV::GUImode == 0) {
            // A pad side ranks its chips by the formula: it is searched again.
            if (GV::space1mode == 1)
                recalcLeft();
            if (GV::space2mode == 1)
                recalcRight();
        } else if (GV::GUImode == 1) {
            recalcLeft();
        } else {
            recalcRight();
        }
    }
    setDeltaSymbols(*this, m);
    menu.Invalidate();
}

void Window1::DeltaElistBox2_Open() {
    framework::BevelButton& menu = DeltaElistBox2();
    for (const QString& item : kDeltaFormulas)
        menu.AddRow(item);
    // A stored choice outside the menu shows the first item's caption; the
    // read-outs stay empty until a formula is chosen.
    const int p = GV::PrefRGBvsRGB_DeltaEmode;
    const bool known = p >= 0 && p < static_cast<int>(kDeltaFormulas.size());
    menu.SetCaption(kDeltaFormulas[known ? static_cast<size_t>(p) : 0]);
    menu.SetMenuValue(p);
    setDeltaSymbols(*this, p);
}

void Window1::DeltaBox_Open(int index) {
    framework::TextField& box = DeltaBox(index);
    box.SetBackColor(QColor(0xC0, 0xC0, 0xC0));
    box.SetTextColor(QColor(0, 0, 0));
    box.SetReadOnly(true);
}

bool Window1::DeltaBox_ConstructContextualMenu(int index, framework::MenuItem& base, int, int) {
    static const char* const own[5] = {"Copy DeltaE*", "Copy DeltaL*", "Copy DeltaC*", "Copy DeltaH*",
                                       "Copy Delta-h"};
    if (index >= 0 && index < 5)
        base.Append(QLatin1String(own[index]));
    base.Append(QStringLiteral("Copy ALL Deltas"));
    return true;
}

bool Window1::DeltaBox_ContextualMenuAction(int index, const framework::MenuItem& item) {
    QString copy;
    if (item.text == QLatin1String("Copy ALL Deltas")) {
        for (int i = 0; i < 5; ++i)
            copy += QLatin1Char('\t') + DeltaBox(i).Text();
    } else {
        copy = DeltaBox(index).Text();
    }
    platform::Clipboard::get().SetText(text::LeftTrimmed(copy));
    return false;
}

void Window1::DeltaText_Open(int index) {
    // The delta labels show the Greek capital delta itself.
    if (index >= 0 && index <= 4)
        DeltaText(index).SetText(QString(QChar(0x0394)));
}

void Window1::D1LchSort() {}

void Window1::D2LchSort() {}

void Window1::DeltaCalc() {
    // Each side from its deck chip or its own space values.
    SidePairs sides;
    for (int side = 0; side < 2; ++side) {
        const size_t i = static_cast<size_t>(side);
        if ((side == 0 ? GV::space1mode : GV::space2mode) != 0) {
            sides.lab[i] = fromVector(side == 0 ? GV::D1Lab : GV::D2Lab);
            sides.luv[i] = fromVector(side == 0 ? GV::D1Luv : GV::D2Luv);
            sides.labD50[i] = fromVector(side == 0 ? GV::D1LabD50 : GV::D2LabD50);
            sides.luvD50[i] = fromVector(side == 0 ? GV::D1LuvD50 : GV::D2LuvD50);
        } else {
            sides.lab[i] = fromRow(GV::Lab, side);
            sides.luv[i] = fromRow(GV::Luv, side);
            sides.labD50[i] = fromRow(GV::LabD50, side);
            sides.luvD50[i] = fromRow(GV::LuvD50, side);
        }
    }
    const double sign = GV::GUImode == 2 ? -1.0 : 1.0;
    const DifferenceRows table = DifferenceTable(sides, sign, GV::CurrentWeighting());
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 5; ++c)
            GV::Delta(r, c) = table[static_cast<size_t>(r)][static_cast<size_t>(c)];
}

void Window1::DeltaCalcSort(double&, double&, double&, double&, double&) {}

void Window1::DeltaLCh_ab(double&, double&, double&, double&, double&) {}

void Window1::displayDelta() {
    const int left = GV::space1mode != 0 ? GV::Deck1illuminant : GV::illuminantID1;
    const int right = GV::space2mode != 0 ? GV::Deck2illuminant : GV::illuminantID2;
    const int r = GV::PrefRGBvsRGB_DeltaEmode;
    if (r < 0 || r > 13)
        return;
    const bool na = OwnIlluminantRow(r) && left != right;
    for (int i = 0; i < 5; ++i) {
        GV::aString = na ? QStringLiteral("N.A.") : DeltaBoxText(GV::Delta(r, i));
        DeltaBox(i).SetText(GV::aString);
    }
}

}  // namespace tools
