// The text report of the window's data: the builder and its title, mode,
// space, deck, difference and WCAG blocks. The L*C*h pad section is in
// window1_pad_report.cpp.
//
// Layout of the report (every line ends with "\n"; every block ends with its
// closing line, so the report ends with exactly one line end):
//   kind 0 (saved file): the report title, "Date : ..." and "Time : ...";
//   kind 1 (printed beside the diagram): the data title only;
//   an empty line, "Mode : ..." and an empty line;
//   the two sides, left then right (right then left when converting from
//   right to left): a space side's block, or a deck side's block followed,
//   in the saved file only, by its L*C*h pad section when the side shows
//   the pad or is the conversion target;
//   the difference block; the WCAG block while the patch canvases show.
// The blocks only read the window's last computation; an error while
// reading a value (an index outside an array) passes to the caller.

#include "tools/rgb_vs_rgb/window1.h"

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "io/text_utils/export_text.h"
#include "shell/program_version.h"



namespace GV = GlobalVariables;

namespace tools {

namespace {

const QString kClosing59 = QString(59, QLatin1Char('-'));
const QString kClosing48 = QString(48, QLatin1Char('-'));

void addLine(QString& r, const QString& text) {
    r += text;
    r += QLatin1Char('\n');
}

// Three fixed-width fields of one row.
QString three(double a, double b, double c, double wa, double wb, double wc) {
    return GV::TextTable(a, b, c, 0, 0, 0, wa, wb, wc, 0, 0, 0);
}

// The rows from xyY on that a space side and a deck side share.
struct ColourRows {
    double xyY[3], XYZ[3], Lab[3], LCHab[3], Luv[3], LCHuv[3];
    double LabD50[3], LCHabD50[3], LuvD50[3], LCHuvD50[3];
};

void addColourRows(QString& r, const ColourRows& c, bool withD50) {
    addLine(r, QStringLiteral("xyY            :") + three(c.xyY[0], c.xyY[1], c.xyY[2], 9.3, 9.3, 9.2));
    auto row = [&](const char* label, const double* v) {
        addLine(r, QLatin1String(label) + three(v[0], v[1], v[2], 9.2, 9.2, 9.2));
    };
    row("XYZ            :", c.XYZ);
    row("L*a*b*         :", c.Lab);
    row("-->L*C*h       :", c.LCHab);
    row("L*u*v*         :", c.Luv);
    row("-->L*C*h       :", c.LCHuv);
    if (!withD50)
        return;
    row("L*a*b*_in_D50  :", c.LabD50);
    row("-->L*C*h       :", c.LCHabD50);
    row("L*u*v*_in_D50  :", c.LuvD50);
    row("-->L*C*h       :", c.LCHuvD50);
}

void addClosing(QString& r, const QString& rule) {
    addLine(r, QString());
    addLine(r, rule);
    addLine(r, rule);
}

// The fourteen rows of the formula menu, in menu order.
const QStringList& formulaCaptions() {
    static const QStringList captions{
        QStringLiteral("DeltaE*ab"),     QStringLiteral("DeltaE*uv"),     QStringLiteral("DeltaE*ab D50"),
        QStringLiteral("DeltaE*uv D50"), QStringLiteral("CIE94"),         QStringLiteral("CIE94-textile"),
        QStringLiteral("CIE94       D50"), QStringLiteral("CIE94-tex D50"), QStringLiteral("CMC(2:1)"),
        QStringLiteral("CMC(1:1)"),      QStringLiteral("CMC(2:1)  D50"), QStringLiteral("CMC(1:1)  D50"),
        QStringLiteral("DE2000"),        QStringLiteral("DE2000    D50")};
    return captions;
}

// A side's illuminant index: its deck's viewing illuminant, else its space's.
int sideIlluminant(int side) {
    if (side == 0)
        return GV::space1mode == 0 ? GV::illuminantID1 : GV::Deck1illuminant;
    return GV::space2mode == 0 ? GV::illuminantID2 : GV::Deck2illuminant;
}

}  // namespace

QDateTime Window1::ReportDateTime() const { return QDateTime::currentDateTime(); }

QString Window1::ReportGenerator(int kind) {
    QString r;
    if (kind == 0) {
        addLine(r, QStringLiteral("Zelvarin Tessara Report      -         Version : ") +
                       shell::ProgramVersion());
        const QDateTime now = ReportDateTime();
        addLine(r, QStringLiteral("Date : ") + now.toString(QStringLiteral("yyyy-MM-dd")));
        addLine(r, QStringLiteral("Time : ") + now.toString(QStringLiteral("HH:mm:ss")));
    } else {
        addLine(r, QStringLiteral("Zelvarin Tessara Data        -         Version : ") +
                       shell::ProgramVersion());
    }
    addLine(r, QString());
    switch (GV::GUImode) {
    case 1: addLine(r, QStringLiteral("Mode : Convert (Left to Right)")); break;
    case 2: addLine(r, QStringLiteral("Mode : Convert (Right to Left)")); break;
    default: addLine(r, QStringLiteral("Mode : Compare")); break;
    }
    addLine(r, QString());

    const int first = GV::GUImode == 2 ? 1 : 0;
    for (int side : {first, 1 - first}) {
        const int kindOfSide = side == 0 ? GV::space1mode : GV::space2mode;
        if (kindOfSide == 0) {
            r += ReportSpaceData(side, kind);
            continue;
        }
        r += ReportDeckData(side, kind);
        const bool target = (side == 0 && GV::GUImode == 2) || (side == 1 && GV::GUImode == 1);
        if (kind == 0 && (kindOfSide == 1 || target))
            r += ReportLchData(side);
    }
    r += ReportDeltaData(kind);
    if (GV::hideCanvasMode == 0)
        r += ReportWCAG();
    return r;
}

QString Window1::ReportSpaceData(int side, int kind) {
    QString r;
    const int space = side == 0 ? GV::space1ID : GV::space2ID;
    addLine(r, (side == 0 ? QStringLiteral("Space #1 : ") : QStringLiteral("Space #2 : ")) + GV::spaceIDStr(space));
    addLine(r, GV::gammaMode == 1 && GV::gamma(space, 1) != 0 ? QStringLiteral("Gamma setting : multi-parameters")
                                                             : QStringLiteral("Gamma setting : single parameter"));
    const int illuminant = side == 0 ? GV::illuminantID1 : GV::illuminantID2;
    addLine(r, QStringLiteral("Illuminant : ") + GV::illuminantIDStr(illuminant, 0));
    addLine(r, QString());

    const QString caption = i1_LumCCT(side).Text();
    if (!caption.isEmpty()) {
        // "cd" marks an emission reading; a flash reading's caption carries
        // its unit " lux-sec", every other reading is ambient light in lux.
        const bool emission = caption.contains(QLatin1String("cd"));
        const bool flash = !emission && caption.contains(QLatin1String("lux-sec"));
        QString l = emission ? QStringLiteral("Luminance      :  ") : QStringLiteral("Illuminance    :  ");
        l += text::Format(GV::i1_EmissionLum2(side), u"#.0");
        l += emission ? QStringLiteral(" cd/m2") : flash ? QStringLiteral(" lux-sec") : QStringLiteral(" lux");
        const int cct = GV::i1_EmissionCCT2(side);
        l += cct == 0 ? QStringLiteral(" (CCT: N.A.)")
                      : QStringLiteral(" (CCT: ") + text::Format(cct, u"#") + QStringLiteral(" K)");
        addLine(r, l);
        addLine(r, QStringLiteral("Important: Only x and y are absolute coordinates."));
        if (emission) {
            addLine(r, QStringLiteral("Y and L* are relative to the calibration white Luminance for Emission measurements."));
            addLine(r, QStringLiteral("The calibration Luminance was normalized to 100."));
            addLine(r, QStringLiteral("Calibration white : ") + text::Format(GV::i1_EmissionLumCal2, u"#.0") +
                           QStringLiteral(" cd/m2 (CCT: ") + QString::number(GV::EmissionCCT) + QStringLiteral(" K)"));
        } else {
            addLine(r, QStringLiteral("Y is maximized for the xy values."));
            addLine(r, QStringLiteral("The maximum Y varies for each xy position."));
        }
        addLine(r, QString());
    }

    addLine(r, QStringLiteral("R'G'B'         :") +
                   three(GV::spRGB(side, 0), GV::spRGB(side, 1), GV::spRGB(side, 2), 9, 9, 9));
    // Each channel rounded half up and held within 00..FF.
    addLine(r, QStringLiteral("R'G'B'(Hex)    :  ") + HexLevels(GV::spRGB(side, 0), GV::spRGB(side, 1), GV::spRGB(side, 2)));
    addLine(r, QStringLiteral("Munsell HVC    :  ") + GV::HVC(side, 0) + QLatin1Char(' ') + GV::HVC(side, 1) +
                   QLatin1Char('/') + GV::HVC(side, 2));
    addLine(r, QStringLiteral("HSB            :") + three(GV::HSB(side, 0), GV::HSB(side, 1), GV::HSB(side, 2), 9, 9, 9));
    ColourRows c{};
    for (int k = 0; k < 3; ++k) {
        c.xyY[k] = GV::xyY(side, k);
        c.XYZ[k] = GV::XYZ(side, k);
        c.Lab[k] = GV::Lab(side, k);
        c.LCHab[k] = GV::LCHab(side, k);
        c.Luv[k] = GV::Luv(side, k);
        c.LCHuv[k] = GV::LCHuv(side, k);
        c.LabD50[k] = GV::LabD50(side, k);
        c.LCHabD50[k] = GV::LCHabD50(side, k);
        c.LuvD50[k] = GV::LuvD50(side, k);
        c.LCHuvD50[k] = GV::LCHuvD50(side, k);
    }
    addColourRows(r, c, illuminant != 2);
    addClosing(r, kind == 0 ? kClosing59 : kClosing48);
    return r;
}

QString Window1::ReportDeckData(int side, int) {
    QString r;
    const bool left = side == 0;
    const int view = left ? GV::space1mode : GV::space2mode;
    const bool target = (left && GV::GUImode == 2) || (!left && GV::GUImode == 1);
    const QString deck = left ? QStringLiteral("Deck #1 : ") : QStringLiteral("Deck #2 : ");
    if (target) {
        addLine(r, deck + QStringLiteral("Selected decks"));
    } else {
        // The Compare-mode deck as the current view's deck list shows it.
        framework::PopupMenu& list = left ? D1deckList(view == 1 ? 0 : 1) : D2deckList(view == 1 ? 0 : 1);
        addLine(r, deck + list.Text());
    }
    const int illuminant = left ? GV::Deck1illuminant : GV::Deck2illuminant;
    addLine(r, QStringLiteral("Illuminant : ") + GV::illuminantIDStr(illuminant, 0));
    // The current chip: the pad's centre in the pad view and on the target,
    // else the chip picked in the list.
    const bool padChip = view == 1 || target;
    const int chip = padChip ? (left ? GV::D1PadIndex(0, 0) : GV::D2PadIndex(0, 0))
                             : (left ? GV::D1_ListPick : GV::D2_ListPick);
    const QString code = target ? (left ? GV::D1_ConvertN(chip) : GV::D2_ConvertN(chip))
                                : (left ? GV::D1_CompareN(chip) : GV::D2_CompareN(chip));
    addLine(r, QStringLiteral("Chip : ") + code);
    addLine(r, QString());

    const auto& hvc = left ? GV::D1HVC : GV::D2HVC;
    addLine(r, QStringLiteral("Munsell HVC    :  ") + hvc(0) + QLatin1Char(' ') + hvc(1) + QLatin1Char('/') + hvc(2));
    ColourRows c{};
    for (int k = 0; k < 3; ++k) {
        c.xyY[k] = left ? GV::D1xyY(k) : GV::D2xyY(k);
        c.XYZ[k] = left ? GV::D1XYZ(k) : GV::D2XYZ(k);
        c.Lab[k] = left ? GV::D1Lab(k) : GV::D2Lab(k);
        c.LCHab[k] = left ? GV::D1LCHab(k) : GV::D2LCHab(k);
        c.Luv[k] = left ? GV::D1Luv(k) : GV::D2Luv(k);
        c.LCHuv[k] = left ? GV::D1LCHuv(k) : GV::D2LCHuv(k);
        c.LabD50[k] = left ? GV::D1LabD50(k) : GV::D2LabD50(k);
        c.LCHabD50[k] = left ? GV::D1LCHabD50(k) : GV::D2LCHabD50(k);
        c.LuvD50[k] = left ? GV::D1LuvD50(k) : GV::D2LuvD50(k);
        c.LCHuvD50[k] = left ? GV::D1LCHuvD50(k) : GV::D2LCHuvD50(k);
    }
    addColourRows(r, c, illuminant != 2);
    addClosing(r, kClosing59);
    return r;
}

QString Window1::ReportDeltaData(int) {
    QString r;
    addLine(r, QStringLiteral("Color differences  :      DE*      DL*      DC*      DH*       Dh"));
    addLine(r, QStringLiteral("------------------ :  -------  -------  -------  -------  -------"));
    // The formulas in the sides' own illuminants compare nothing when these
    // differ: their rows read "N.A.", as the difference read-out shows them.
    const bool sameIlluminant = sideIlluminant(0) == sideIlluminant(1);
    const QStringList& captions = formulaCaptions();
    for (int f = 0; f < captions.size(); ++f) {
        QString l = captions[f].leftJustified(18) + QStringLiteral(" :");
        const bool ownIlluminants = f == 0 || f == 1 || f == 4 || f == 5 || f == 8 || f == 9 || f == 12;
        if (ownIlluminants && !sameIlluminant) {
            for (int k = 0; k < 5; ++k)
                l += QStringLiteral("N.A.").rightJustified(9);
        } else {
            l += GV::TextTable(GV::Delta(f, 0), GV::Delta(f, 1), GV::Delta(f, 2), GV::Delta(f, 3), GV::Delta(f, 4), 0,
                               9.2, 9.2, 9.2, 9.2, 9.2, 0);
        }
        addLine(r, l);
    }
    addClosing(r, kClosing59);
    return r;
}

QString Window1::ReportWCAG() {
    QString r;
    addLine(r, QStringLiteral("WCAG Contrast Ratios and acceptance levels"));
    if (GV::space1mode == 0 && GV::space2mode == 0 && GV::space1ID != GV::space2ID)
        addLine(r, QStringLiteral("Warning: The two sides represent different RGB spaces!"));
    if (sideIlluminant(0) != sideIlluminant(1))
        addLine(r, QStringLiteral("Warning: The two sides have different illuminants!"));
    addLine(r, QString());
    addLine(r, QStringLiteral("S1/S2     :   CR     Lg-AA  Lg-AAA    AA      AAA"));
    addLine(r, QStringLiteral("--------- : ------  ------  ------  ------  ------"));
    std::array<QString, 6> ratio;
    for (size_t i = 0; i < ratio.size(); ++i) {
        ratio[i] = text::Format(ContrastRatio.at(i), u"#.00");
        if (ratio[i].size() < 5)
            ratio[i].prepend(QLatin1Char(' '));
    }
    const QString name1 = GV::space1mode == 0 ? QStringLiteral("Sp1") : QStringLiteral("Dk1");
    const QString name2 = GV::space2mode == 0 ? QStringLiteral("Sp2") : QStringLiteral("Dk2");
    auto verdict = [](bool pass) { return pass ? QStringLiteral("    PASS") : QStringLiteral("    FAIL"); };
    auto row = [&](const QString& prefix, size_t k) {
        addLine(r, prefix + ratio.at(k) + verdict(LevelAA.at(1).at(k)) + verdict(LevelAAA.at(1).at(k)) +
                       verdict(LevelAA.at(0).at(k)) + verdict(LevelAAA.at(0).at(k)));
    };
    row(name1 + QStringLiteral("/White :  "), 0);
    row(name2 + QStringLiteral("/White :  "), 3);
    row(name1 + QStringLiteral("/Black :  "), 1);
    row(name2 + QStringLiteral("/Black :  "), 4);
    row(name1 + QLatin1Char('/') + name2 + QStringLiteral("   :  "), 2);
    addClosing(r, kClosing59);
    return r;
}

}  // namespace tools
