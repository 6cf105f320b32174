// The results display of the colour-rendering window: the header, the four
// chosen slots, the metric panels' labels, the TM-30-20 design-intent text,
// and the clearing of it all when the list becomes empty.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/named_colours.h"
#include "framework/user_prompt.h"
#include "tools/cri/cri_window.h"

#include <cmath>

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

using namespace framework::colours;

const QColor kGradeOrange(0xE9, 0x70, 0x00);
const QColor kGradeBlue(0x00, 0x64, 0xFF);
const QColor kGradeGreen(0x00, 0x79, 0x1E);
// This green appears in one place, the TM-30-20 skin index when it has just been picked from a
// menu; a refill of the header uses kGradeGreen for the same value.
const QColor kSlotGreen(0x40, 0x80, 0x00);
const QColor kGradePurple(0x80, 0x00, 0xFF);

// Being in a nearer scope, this hides any global round that <cmath> brings in, so the unqualified
// calls below share one rounding rule. Most grades compare the rounded value, so that a colour
// agrees with the whole number on screen.
double round(double v) { return cri::RoundHalfAway(v); }

QString whole(double v) { return text::Format(v, u"-#"); }

// Colour by a lower red and orange limit (values below them).
QColor below(double v, double red, double orange) {
    // The red limit is tested first and both tests are strict, so red must not exceed orange. With
    // limits 80 and 90, 79 is red, 80 and 89 are orange and 90 is black.
    if (v < red)
        return kRed;
    if (v < orange)
        return kGradeOrange;
    return kBlack;
}

// 69 is red, 70 to 84 blue and 85 upwards green. Black is not among the results, so a bold rule of
// "not black" would hold for every value.
QColor tm20Fidelity(double v) { return v < 70 ? kRed : v < 85 ? kGradeBlue : kGradeGreen; }

}  // namespace

// With setBold false the bold argument is ignored and the label keeps the weight it already has;
// the main index of each panel is set this way.
void CRI::setLabel(Label& l, const QString& text, const QColor& c, bool setBold, bool bold) {
    l.SetTextColor(c);
    if (setBold)
        l.SetBold(bold);
    l.SetText(text);
}

// The position of a text is its case number in SlotDisplay, and the text itself is what the
// preferences store. Reordering needs the cases and the defaults in CRI_Select_Open changed with
// it; renaming makes a stored choice fall back to its default.
QStringList CRI::SelectItems() {
    return {QStringLiteral("Duv"),
            QStringLiteral("Brightness"),
            QStringLiteral("LER"),
            QStringLiteral("Ref. CRI/CQS"),
            QStringLiteral("Ref. TM-30-15"),
            QStringLiteral("Ref. TM-30-20"),
            QStringLiteral("CRI R9"),
            QStringLiteral("CRI R(9-14)"),
            QStringLiteral("CRI R(1-14)"),
            QStringLiteral("CQS Qf"),
            QStringLiteral("CQS Qg"),
            QStringLiteral("GAI"),
            QStringLiteral("GAI and Ra"),
            QStringLiteral("MCRI Rm"),
            QStringLiteral("MCRI Sa"),
            QStringLiteral("TM-30-15 Rf"),
            QStringLiteral("TM-30-15 Rf,skin"),
            QStringLiteral("TM-30-15 Rg"),
            QStringLiteral("TM-30-20 Rf,skin"),
            QStringLiteral("TM-30-20 Rg")};
}

// Turns menu row k into text, colour and weight from the results now held by the window. The
// refill flag is true from displayUpdate and false from CRI_Select_Change; it affects cases 18 and
// 19 alone.
CRI::SlotText CRI::SlotDisplay(int k, bool refill) const {
    SlotText s;
    s.colour = kBlack;
    // Ties the weight to the colour: whatever is not black is bold. Cases 1 to 5 carry no grade,
    // do not call it and stay black.
    auto graded = [&s](const QColor& c) {
        s.colour = c;
        s.bold = c != kBlack;
    };
    switch (k) {
    case 0:
        // A Duv of exactly 1000.0 marks a value out of range. It also exceeds the limit on the
        // next line, so "OOR" comes out red without a test of its own.
        s.text = TEST_Duv == 1000.0 ? QStringLiteral("OOR") : text::Format(TEST_Duv, u"-#.0000");
        graded(std::abs(TEST_Duv) > 0.0054 ? kRed : kBlack);
        break;
    case 1: s.text = text::Format(TEST_Brightness, u"#") + QStringLiteral(" lux"); break;
    case 2: s.text = text::Format(round(TEST_LER), u"#") + QStringLiteral(" lm/W"); break;
    case 3: s.text = REF_CCTstring; break;
    case 4: s.text = TM3015.REF_CCTstring; break;
    case 5: s.text = TM3018.REF_CCTstring; break;
    case 6:
    case 7:
    case 8: {
        // Slot 8 is R9, since the samples count from zero. A value of 79.6 rounds to 80 and is
        // therefore black, not red.
        const double v = round(k == 6 ? CRI_Ri[8] : k == 7 ? CRI_R9R14 : CRI_R1R14);
        s.text = whole(v);
        graded(v < 80 ? kRed : kBlack);
        break;
    }
    case 9:
        s.text = whole(CQS_Qi[16]);
        graded(below(round(CQS_Qi[16]), 80, 90));
        break;
    case 10:
        s.text = whole(CQS_Qi[17]);
        graded(round(CQS_Qi[17]) < 80 ? kRed : kBlack);
        break;
    case 11:
    case 12: {
        // GAI decides red for both rows, even where the mean with Ra is shown: a GAI of 135 with a
        // mean of 95 is red. Otherwise the shown number decides, with 80 to 100 black and the rest
        // orange.
        const double gai = round(GAI);
        const double shown = k == 11 ? gai : round(GAI_Ra);
        s.text = whole(k == 11 ? GAI : GAI_Ra);
        if (gai > 130 || gai < 10)
            graded(kRed);
        else
            graded(shown < 80 || shown > 100 ? kGradeOrange : kBlack);
        break;
    }
    case 13: {
        const double v = round(MCRI_Rm);
        s.text = whole(v);
        graded(v < 80 ? kRed : kBlack);
        break;
    }
    case 14:
        s.text = text::Format(MCRI_Si[10], u"-#.000");
        // The grade uses the unrounded value, so 0.7267 is red and 0.7268 black although both read
        // the same at three decimals.
        graded(MCRI_Si[10] < 0.7268 ? kRed : kBlack);
        break;
    case 15: {
        const double v = round(TM3015.Ri(99));
        s.text = whole(v);
        graded(below(v, 68, 76));
        break;
    }
    case 16: {
        // Slots 14 and 17 are samples 15 and 18. The mean is taken before rounding: 75 and 76.4
        // give 75.7, which becomes 76 and is black.
        const double v = round((TM3015.Ri(14) + TM3015.Ri(17)) / 2.0);
        s.text = whole(v);
        graded(below(v, 68, 76));
        break;
    }
    case 17: {
        const double v = round(TM3015.Ri(100));
        s.text = whole(v);
        // Both too small and too large a gamut count: 88 to 97 is orange, 98 to 110 black, and
        // above 110 orange again.
        graded(v < 88 ? kRed : (v < 98 || v > 110) ? kGradeOrange : kBlack);
        break;
    }
    case 18: {
        const double v = round((TM3018.Ri(14) + TM3018.Ri(17)) / 2.0);
        s.text = whole(v);
        graded(v < 70 ? kRed : v < 85 ? kGradeBlue : (refill ? kGradeGreen : kSlotGreen));
        break;
    }
    case 19: {
        const double v = round(TM3018.Ri(100));
        s.text = whole(v);
        graded(v < (refill ? 89 : 88) ? kRed : v < 100 ? kGradeBlue : kGradePurple);
        break;
    }
    default: break;
    }
    return s;
}

// The index, 0 to 3, picks the menu, its preference and its default alike. Old names are replaced
// before the lookup, because the lookup compares with the present texts.
void CRI::CRI_Select_Open(int index) {
    // Stored texts of an older version name TM-30-20 "30-18": only the first
    // occurrence in each preference changes.
    for (QString* p : {&GV::PrefCRI_Select1, &GV::PrefCRI_Select2, &GV::PrefCRI_Select3, &GV::PrefCRI_Select4}) {
        const qsizetype at = p->indexOf(QLatin1String("30-18"));
        if (at >= 0)
            p->replace(at, 5, QStringLiteral("30-20"));
    }
    PopupMenu& menu = CRI_Select(index);
    const QStringList items = SelectItems();
    menu.AddRows(items);
    static const int defaults[] = {0, 10, 12, 18};
    const QString* prefs[] = {&GV::PrefCRI_Select1, &GV::PrefCRI_Select2, &GV::PrefCRI_Select3,
                              &GV::PrefCRI_Select4};
    const qsizetype found = items.indexOf(*prefs[index]);
    // An empty or unknown preference gives a different row for each menu: Duv, CQS Qg, GAI and Ra,
    // or TM-30-20 Rf,skin.
    menu.SetListIndex(found >= 0 ? static_cast<int>(found) : defaults[index]);
}

// The choice is stored before the test for measurements, so it is kept even when the list is empty
// and there is nothing to show.
void CRI::CRI_Select_Change(int index) {
    PopupMenu& menu = CRI_Select(index);
    QString* prefs[] = {&GV::PrefCRI_Select1, &GV::PrefCRI_Select2, &GV::PrefCRI_Select3, &GV::PrefCRI_Select4};
    *prefs[index] = menu.Text();
    if (SAMPLES_Number == 0)
        return;
    const int k = menu.ListIndex();
    if (k < 0 || k > 19)
        return;
    const SlotText s = SlotDisplay(k, false);
    setLabel(HeaderResult(5 + index), s.text, s.colour, true, s.bold);
}

// The namespace is spelled out because the member's own name would hide the free function. The
// levels come from the TM3018 results held now, so the wanted row must be computed first.
void CRI::TM3018_categorize(std::array<QString, 3>& levels) const { cri::TM3018_categorize(TM3018, levels); }

// Paints the results already in the window and computes no row itself, so computeRow must have
// succeeded for the row to be shown. Header labels 0 to 4 are fixed and 5 to 8 follow the four
// menus.
void CRI::displayUpdate() {
    // Header.
    if (TEST_CCT < 1000)
        setLabel(HeaderResult(0), QStringLiteral("OOR-"), kRed, true, true);
    else if (TEST_CCT > 100000)
        setLabel(HeaderResult(0), QStringLiteral("OOR+"), kRed, true, true);
    else
        setLabel(HeaderResult(0), text::Format(TEST_CCT, u"#") + QStringLiteral(" K"), kBlack, true, false);
    // Each overall index sits directly behind its samples: slot 14 after 14 CIE samples, 15 after
    // 15 of CQS and 17 after 17 of CRI2012.
    const double heads[] = {round(CRI_Ri[14]), round(CQS_Qi[15]), round(CRI2012_Ri[17])};
    for (int i = 0; i < 3; ++i) {
        const QColor c = below(heads[i], 80, 90);
        setLabel(HeaderResult(1 + i), whole(heads[i]), c, true, c != kBlack);
    }
    const double rf20 = round(TM3018.Ri(99));
    setLabel(HeaderResult(4), whole(rf20), tm20Fidelity(rf20), true, true);

    // The chosen slots.
    for (int u = 0; u < 4; ++u) {
        // A menu without a valid row is passed over, and its label keeps the text it had.
        const int k = CRI_Select(u).ListIndex();
        if (k < 0 || k > 19)
            continue;
        const SlotText s = SlotDisplay(k, true);
        setLabel(HeaderResult(5 + u), s.text, s.colour, true, s.bold);
    }

    // CIE 13.3, CQS and CRI2012 panels.
    const double ra = round(CRI_Ri[14]);
    setLabel(CRIresultText(0), whole(ra), below(ra, 80, 90), false, false);
    const double criRest[] = {round(CRI_Ri[8]), round(CRI_R9R14), round(CRI_R1R14)};
    for (int i = 0; i < 3; ++i)
        setLabel(CRIresultText(1 + i), whole(criRest[i]), criRest[i] < 80 ? kRed : kBlack, true, criRest[i] < 80);
    const double qa = round(CQS_Qi[15]), qf = round(CQS_Qi[16]), qg = round(CQS_Qi[17]);
    setLabel(CQSresultText(0), whole(qa), below(qa, 80, 90), false, false);
    setLabel(CQSresultText(1), whole(qf), below(qf, 80, 90), true, below(qf, 80, 90) != kBlack);
    setLabel(CQSresultText(2), whole(qg), qg < 80 ? kRed : kBlack, true, qg < 80);
    const double ra12 = round(CRI2012_Ri[17]);
    setLabel(CRI2012resultText(), whole(ra12), below(ra12, 80, 90), false, false);

    // The design intent is rated whichever version is shown.
    TM3018_categorize(TM3018_Cat);

    // Both versions share the same four labels, so each branch must set all of them. The
    // design-intent text is refreshed in the TM-30-20 branch alone.
    if (GV::PrefCRI_TM30dispVer != 0) {
        const double rf = round(TM3015.Ri(99)), rfh = round(TM3015.ChromaBin(0, 3, 0));
        const double rg = round(TM3015.Ri(100)), rcs = round(TM3015.HCshift(1, 0));
        setLabel(TM3015resultText(0), whole(rf), below(rf, 68, 76), false, false);
        const QColor ch = below(rfh, 68, 76);
        setLabel(TM3015resultText(1), whole(rfh), ch, true, ch != kBlack);
        const QColor cg = rg < 88 ? kRed : (rg < 98 || rg > 110) ? kGradeOrange : kBlack;
        setLabel(TM3015resultText(2), whole(rg), cg, true, cg != kBlack);
        // For bin 1, a shift of -1 to 9 percent is black, -12 to -2 and 10 to 18 orange, and
        // anything beyond red.
        const QColor cc = (rcs < -12 || rcs > 18) ? kRed : (rcs < -1 || rcs > 9) ? kGradeOrange : kBlack;
        setLabel(TM3015resultText(3), whole(rcs) + QStringLiteral("%"), cc, true, cc != kBlack);
    } else {
        const double rf = round(TM3018.Ri(99)), rfh = round(TM3018.ChromaBin(0, 3, 0));
        const double rg = round(TM3018.Ri(100)), h = round(TM3018.HCshift(1, 0));
        setLabel(TM3015resultText(0), whole(rf), tm20Fidelity(rf), false, false);
        setLabel(TM3015resultText(1), whole(rfh), tm20Fidelity(rfh), true, true);
        setLabel(TM3015resultText(2), whole(rg), rg < 89 ? kRed : rg < 100 ? kGradeBlue : kGradePurple, true, true);
        // The chroma shift of bin 1 graded by the gamut index.
        QColor cc = kBlack;
        // The same shift is read differently by gamut: 5 percent is purple at an Rg of 100, blue
        // at 95 and black at 80. A shift below -12 is red in all three.
        if (rg >= 100)
            cc = h >= 0 ? kGradePurple : h < -12 ? kRed : kGradeBlue;
        else if (rg >= 89)
            cc = h < -12 ? kRed : h > 15 ? kGradePurple : kGradeBlue;
        else
            cc = h < -12 ? kRed : h < 0 ? kGradeBlue : kBlack;
        setLabel(TM3015resultText(3), whole(h) + QStringLiteral("%"), cc, true, cc != kBlack);

        StyledTextArea& perf = TM3018_PerfArea();
        perf.SetText(QStringLiteral("P") + TM3018_Cat[0] + QStringLiteral(" | ") + QStringLiteral("V") +
                     TM3018_Cat[1] + QStringLiteral(" | ") + QStringLiteral("F") + TM3018_Cat[2]);
        // The offsets 0, 5 and 10 rely on one-character levels: "P1 | V2 | F3" has its letters
        // exactly there. A longer level would shift the later colours.
        perf.SetRunColor(0, 2, kGradeBlue);
        perf.SetRunColor(5, 2, kGradePurple);
        perf.SetRunColor(10, 2, kGradeGreen);
        perf.SetParagraphAlignment(0, TextAlign::Center);
    }
    displayGraphsUpdate();
}

// Empties the labels and the arrays behind them, then redraws the graphs last so that they are
// drawn from the emptied data.
void CRI::displayClear() {
    SetStatus(Red());
    for (int i = 0; i <= 8; ++i)
        HeaderResult(i).SetText(QString());
    for (int i = 0; i <= 3; ++i)
        CRIresultText(i).SetText(QString());
    for (int i = 0; i <= 2; ++i)
        CQSresultText(i).SetText(QString());
    CRI2012resultText().SetText(QString());
    for (int i = 0; i <= 3; ++i)
        TM3015resultText(i).SetText(QString());
    // A dash keeps every level one character long, so the text below has the same twelve
    // characters as a filled one.
    TM3018_Cat.fill(QStringLiteral("-"));
    StyledTextArea& perf = TM3018_PerfArea();
    perf.SetText(QStringLiteral("P- | V- | F-"));
    perf.SetRunColor(0, 12, kBlack);
    perf.SetParagraphAlignment(0, TextAlign::Center);
    RefPatch_Name.clear();
    REF_spectrum5nm.fill(0.0);
    TM3015.REF_spectrum.fill(0.0);
    TM3018.REF_spectrum.fill(0.0);
    TEST_spectrum5nm.fill(0.0);
    // Equal values in all three components make neutral greys, 196 for first index 0 and 172 for
    // 1. The last bound is asked of each array because the sample counts differ.
    for (auto* a : {&CRI_RGB, &CQS_RGB, &CRI2012_RGB, &TM3015_RGB, &TM3018_RGB})
        for (int c = 0; c <= 2; ++c)
            for (int k = 0; k <= a->ubound(2); ++k) {
                (*a)(0, c, k) = 196;
                (*a)(1, c, k) = 172;
            }
    TM3015_RGBbin.fill(0.0);
    TM3018_RGBbin.fill(0.0);
    for (CriResults::Tm30* t : {&TM3015, &TM3018}) {
        t->XYZdisplay.fill(0.0);
        t->XYZbin.fill(0.0);
        t->Ri.fill(0.0);
        t->DeltaE.fill(0.0);
        t->JabM.fill(0.0);
        t->ChromaBin.fill(0.0);
        t->CVG.fill(0.0);
        t->HCshift.fill(0.0);
    }
    for (auto* c : {&CRI_Clip, &CQS_Clip, &CRI2012_Clip, &TM3015_Clip, &TM3018_Clip})
        c->fill(QString());
    CRI_Ri.fill(0.0);
    CRI_DeltaE.fill(0.0);
    CQS_DeltaE.fill(0.0);
    CQS_Qi.fill(0.0);
    CRI2012_Ri.fill(0.0);
    CRI2012_DeltaE.fill(0.0);
    CRI_Lab = {};
    CQS_Lab = {};
    CRI2012_JabM = {};
    displayGraphsUpdate();
}

// Results go straight into the window's own fields, so keepShownResults has to run before they are
// overwritten. The 71 values, 0 to 70, are one column of the sample table.
bool CRI::computeRow(int row) {
    keepShownResults();
    GV::Spectrum5nm spectrum{};
    for (int k = 0; k <= 70; ++k)
        spectrum[static_cast<size_t>(k)] = SAMPLES_spectrum5nm(k, row);
    return cri::ComputeResults(spectrum, *this);
}

// Adds the message and the status change to computeRow. Callers must heed false, because the
// fields then do not hold an accepted result for this row.
bool CRI::input_PROCESS(int row) {
    if (computeRow(row))
        return true;
    MsgBox(QStringLiteral("The Illuminance is less than 1 lux. Please redo this measurement."));
    SetStatus(Red());
    return false;
}

}  // namespace tools
