// The L*C*h pad section of the text report: its header and three tables for
// the pad's centre chip and its six neighbours, as the side's last neighbour
// search and deck computation left them. Every array read is bounds-checked:
// a stale pad index ends the section with the array's exception, which the
// command that asked for the report shows. A chip that the candidate list
// does not hold (the lists out of step) is written as the row's missing
// text; on the centre row only the fields read from the list say "N.A.".

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/global_variables.h"
#include "io/text_utils/export_text.h"

#include <array>

namespace GV = GlobalVariables;

namespace tools {

namespace {

constexpr int kNoChip = 1000000;

struct PadRow {
    const char* label;
    int position;
};
// Print order: centre, +lum., -lum., +sat., -sat., +hue, -hue.
constexpr std::array<PadRow, 7> kRows{{{"Center  :", 0},
                                        {"(+lum.) :", 2},
                                        {"(-lum.) :", 5},
                                        {"(+sat.) :", 1},
                                        {"(-sat.) :", 4},
                                        {"(+hue)  :", 3},
                                        {"(-hue)  :", 6}}};

QString formulaName(int menuValue) {
    switch (menuValue) {
    case 0: case 2: return QStringLiteral("DeltaE*ab");
    case 1: case 3: return QStringLiteral("DeltaE*uv");
    case 4: case 6: return QStringLiteral("CIE94");
    case 5: case 7: return QStringLiteral("CIE94-textile");
    case 8: case 10: return QStringLiteral("CMC(2:1)");
    case 9: case 11: return QStringLiteral("CMC(1:1)");
    case 12: case 13: return QStringLiteral("DE2000");
    default: return QString();
    }
}

// The side's arrays.
struct Side {
    const GV::Array<int, 2>& pad;
    const GV::Array<double, 2>& sort;
    const GV::Array<double, 2>& chips;  // Convert-mode chips on the target, else Compare-mode
    const GV::Array<QString, 1>& codes;
    const GV::Array<double, 1>& lchAb;
    const GV::Array<double, 1>& lchUv;
};

// The first candidate entry of `chip`, or -1.
int lookup(const Side& s, int chip) {
    for (int e = 0; e <= s.sort.ubound(1); ++e)
        if (s.sort(0, e) == static_cast<double>(chip))
            return e;
    return -1;
}

void addLine(QString& r, const QString& text) {
    r += text;
    r += QLatin1Char('\n');
}

}  // namespace

QString Window1::ReportLchData(int side) {
    const int menuValue = DeltaElistBox2().MenuValue();
    const QString formula = formulaName(menuValue);
    const bool uv = menuValue == 1 || menuValue == 3;
    const bool left = side == 0;
    const bool target = left ? GV::GUImode == 2 : GV::GUImode == 1;
    const QString deck = left ? QStringLiteral("Deck #1") : QStringLiteral("Deck #2");
    const Side s{left ? GV::D1PadIndex : GV::D2PadIndex,
                 left ? GV::D1_Sort : GV::D2_Sort,
                 target ? (left ? GV::D1_Convert : GV::D2_Convert) : (left ? GV::D1_Compare : GV::D2_Compare),
                 target ? (left ? GV::D1_ConvertN : GV::D2_ConvertN) : (left ? GV::D1_CompareN : GV::D2_CompareN),
                 left ? GV::D1LCHab : GV::D2LCHab,
                 left ? GV::D1LCHuv : GV::D2LCHuv};

    QString r;
    addLine(r, deck + (target ? QStringLiteral(" : L*C*h pad (Best_match + nearest L*C*h)")
                              : QStringLiteral(" : L*C*h pad (Selected_chip + nearest L*C*h)")));
    if (!target) {
        addLine(r, QStringLiteral(" - Reference : Center patch of ") + deck + QStringLiteral(" L*C*h pad"));
    } else {
        const bool otherIsSpace = (left ? GV::space2mode : GV::space1mode) == 0;
        const QString other = otherIsSpace ? (left ? QStringLiteral("Space #2") : QStringLiteral("Space #1"))
                                           : (left ? QStringLiteral("Deck #2") : QStringLiteral("Deck #1"));
        addLine(r, QStringLiteral(" - Reference : ") + other);
    }
    addLine(r, QStringLiteral(" - DeltaE* (DE*) : from ") + formula + QStringLiteral(" with ") + deck +
                   QStringLiteral(" illuminant"));
    addLine(r, (uv ? QStringLiteral(" - L*C*h : from L*u*v* with ") : QStringLiteral(" - L*C*h : from L*a*b* with ")) +
                   deck + QStringLiteral(" illuminant"));
    addLine(r, QStringLiteral(" - R'G'B' : Display profile : ") + displayColours.ICCprofile_Name);
    addLine(r, QStringLiteral(" - R'G'B' : Rendering Intent : Relative Colorimetric"));
    addLine(r, QStringLiteral(" - R'G'B' : Black Point Compensation (BPC) : OFF"));
    addLine(r, QStringLiteral(" - Warning : R'G'B' values can be clipped"));
    addLine(r, QString());

    // Table-1: DE* and chip code (with the deck's name on the target).
    if (target) {
        addLine(r, QStringLiteral("Table-1 :    DE*             Chip_ID - Deck_Name"));
        addLine(r, QStringLiteral("------- :  ------  ---------------------------------------"));
    } else {
        addLine(r, QStringLiteral("Table-1 :    DE*      Chip_ID"));
        addLine(r, QStringLiteral("------- :  ------  -------------"));
    }
    for (const PadRow& row : kRows) {
        const int chip = s.pad(row.position, 0);
        const bool centre = row.position == 0;
        const int e = centre || chip != kNoChip ? lookup(s, chip) : -1;
        if (!centre && e < 0) {
            addLine(r, QLatin1String(row.label) + QStringLiteral("     -    N.A."));
            continue;
        }
        QString l = QLatin1String(row.label);
        l += e >= 0 ? GV::TextTable(s.sort(1, e), 0, 0, 0, 0, 0, 8.2, 0, 0, 0, 0, 0)
                    : QStringLiteral("N.A.").rightJustified(8);
        l += QStringLiteral("  ") + s.codes(chip);
        if (target)
            l += QStringLiteral(" - ") + DeckNameFromChip(left ? 0 : 1, chip);
        addLine(r, l);
    }
    addLine(r, QString());

    // Table-2: L*, C*, h and the differences from the reference. The
    // neighbours' L*C*h are the centre's moved by their offsets from it.
    addLine(r, QStringLiteral("Table-2 :    L*      C*       h      DL*     DC*       Dh"));
    addLine(r, QStringLiteral("------- :  ------  ------  ------  ------  -------  -------"));
    const GV::Array<double, 1>& centreLch = uv ? s.lchUv : s.lchAb;
    std::array<double, 3> centreDiff{0, 0, 0};
    for (const PadRow& row : kRows) {
        const int chip = s.pad(row.position, 0);
        const bool centre = row.position == 0;
        const int e = centre || chip != kNoChip ? lookup(s, chip) : -1;
        QString l = QLatin1String(row.label);
        if (centre) {
            l += GV::TextTable(centreLch(0), centreLch(1), centreLch(2), 0, 0, 0, 8.2, 8.2, 8.2, 0, 0, 0);
            if (e >= 0) {
                centreDiff = {s.sort(2, e), s.sort(3, e), s.sort(4, e)};
                l += GV::TextTable(centreDiff[0], centreDiff[1], centreDiff[2], 0, 0, 0, 8.2, 9.2, 9.2, 0, 0, 0);
            } else {
                l += QStringLiteral("N.A.").rightJustified(8) + QStringLiteral("N.A.").rightJustified(9) +
                     QStringLiteral("N.A.").rightJustified(9);
            }
        } else if (e < 0) {
            l += QStringLiteral("     -       -       -       -        -        -");
        } else {
            const double dl = s.sort(2, e), dc = s.sort(3, e), dh = s.sort(4, e);
            l += GV::TextTable(centreLch(0) + dl - centreDiff[0], centreLch(1) + dc - centreDiff[1],
                               centreLch(2) + dh - centreDiff[2], dl, dc, dh, 8.2, 8.2, 8.2, 8.2, 9.2, 9.2);
        }
        addLine(r, l);
    }
    addLine(r, QString());

    // Table-3: X, Y, Z of the chip and the display R'G'B' the pad shows.
    addLine(r, QStringLiteral("Table-3 :     X       Y       Z       R'      G'      B'"));
    addLine(r, QStringLiteral("------- :  ------  ------  ------    ---     ---     ---"));
    for (const PadRow& row : kRows) {
        const int p = row.position;
        const int chip = s.pad(p, 0);
        if (p != 0 && chip == kNoChip) {
            addLine(r, QLatin1String(row.label) + QStringLiteral("     -       -       -       -       -       -"));
            continue;
        }
        addLine(r, QLatin1String(row.label) + GV::TextTable(s.chips(1, chip), s.chips(2, chip), s.chips(3, chip),
                                                           s.pad(p, 1), s.pad(p, 2), s.pad(p, 3), 8.2, 8.2, 8.2,
                                                           7.0, 8.0, 8.0));
    }
    addLine(r, QString());
    addLine(r, QString(59, QLatin1Char('-')));
    addLine(r, QString(59, QLatin1Char('-')));
    return r;
}

}  // namespace tools
