// Measuring positions of the ISO 3664+ window: the position radios of the
// print and transparency tests, the arrow keys over both grids, and the
// clearing of one position or of every position of the shown test.

#include "colour/global_variables.h"
#include "colour/text_format.h"
#include "framework/user_prompt.h"
#include "tools/iso3664/iso_window.h"

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

// The bound is inclusive: emptyResults(4) blanks boxes 0 to 4, emptyResults(2) the first three.
void ISO3664::emptyResults(int last) {
    for (int k = 0; k <= last; ++k)
        ISOdataBox(k).SetText(QString());
}

void ISO3664::refreshPlot() { ISO_can().Refresh(); }

// Fills the result boxes and the index list from the stored arrays and computes nothing itself. A
// zero ISO_testStatus means no measurement at this position: boxes 0 to 5 and the value column are
// blanked, while the sample names in column 0 stay.
void ISO3664::showPrintPosition(int t, int p) {
    ListBox& list = ISO_CRI_list();
    if (!ISO_testStatus(t, p)) {
        emptyResults(4);
        for (int r = 0; r < 8; ++r)
            list.SetCell(r, 1, QString());
        ISOdataBox(5).SetText(QString());
        return;
    }
    // Tests 0 and 1, the prints, read as illuminance in lux; test 2, the transparencies, as
    // luminance in cd/m2.
    ISOdataBox(0).SetText(text::Format(ISO_Bright(t, p), u"#") +
                          (t < 2 ? QStringLiteral(" lux") : QStringLiteral(" cd/m2")));
    ISOdataBox(1).SetText(text::Format(ISO_CCT(t, p), u"#") + QStringLiteral(" K"));
    ISOdataBox(2).SetText(text::Format(ISO_uv1976(t, p, 4), u"#.0000"));
    // Index 0 of ISO_CRI goes to its own result box, and the list takes indices 1 to 8, so row 0
    // shows ISO_CRI(t, p, 1) and row 7 shows ISO_CRI(t, p, 8).
    ISOdataBox(3).SetText(text::Format(ISO_CRI(t, p, 0), u"-#"));
    ISOdataBox(4).SetText(ISO_CRIref(t, p));
    for (int r = 0; r < 8; ++r) {
        list.SetCell(r, 1, text::Format(ISO_CRI(t, p, r + 1), u"-#"));
        list.SetCell(r, 0, iso::SampleNames()[r]);
    }
    ISOdataBox(5).SetText(ISO_MI(t, p) + QStringLiteral("  (") + text::Format(ISO_MIdata(t, p, 0), u"#.00") +
                          QStringLiteral(")"));
}

// With ISO_TFmode above 0, a changed position is stored in ISO_TFposition before ISO_TakeAllUpdate
// runs. ISO3x3_position then follows in either case, ahead of the refresh and the pass/fail call
// that is given it.
void ISO3664::ISO_posSel_Action(int i) {
    if (ISO_TFmode > 0 && i != ISO_TFposition) {
        ISO_TFposition = i;
        ISO_TakeAllUpdate(1);
    }
    ISO3x3_position = i;
    // The radios belong to the print and transparency tests only.
    if (ISO_test < 3)
        showPrintPosition(ISO_test, i);
    refreshPlot();
    ISO_PassFail(ISO_test, ISO3x3_position);
}

// Returns true when the key moved the position, and false when ISO_TFmode is 2 or ArrowMove gives
// a negative result.
bool ISO3664::SelectMeasPos(const QString& key) {
    if (ISO_TFmode == 2)
        return false;
    // The 5x5 grid needs both the monitor test and a nonzero preference. With the preference set
    // but a print test shown, the nine-position grid still applies.
    const bool grid5 = ISO_test > 2 && GV::PrefISO_GridSelect != 0;
    // Three separate positions are kept, and the move must start from the one in use. In mode 1
    // that is ISO_TFposition, on whichever grid is shown, and the branch below writes back to that
    // same variable.
    const int from = ISO_TFmode == 1 ? ISO_TFposition : grid5 ? ISO5x5_position : ISO3x3_position;
    const int to = iso::ArrowMove(from, grid5 ? 25 : 9, key);
    if (to < 0)
        return false;
    if (ISO_TFmode == 1) {
        ISO_TFposition = to;
        ISO_TakeAllUpdate(1);
    } else if (grid5) {
        ISO5x5_position = to;
        ISO5x5_Refresh();
    } else {
        ISO3x3_position = to;
        if (ISO_test == 3) {
            ISO3x3_Refresh();
        } else {
            // A radio that is already on has its action called directly. Otherwise the radio is
            // switched on, so the buttons agree with the position just stored.
            RadioButton& radio = ISO_posSel(to);
            if (radio.Value())
                ISO_posSel_Action(to);
            else
                radio.SetValue(true);
        }
    }
    return true;
}

// ---- clearing -----------------------------------------------------------------------

void ISO3664::ClearCurrentTest() {
    // The position is read once and kept, so the cleared data and the final pass/fail call refer
    // to the same place.
    const int p = currentPosition();
    const int T = ISO_test;
    ListBox& list = ISO_CRI_list();
    // Tests 0 to 2 keep their results per test and position, so clearing one position of P1 leaves
    // the same position of P2 and T1 untouched.
    if (T < 3) {
        ISO_Bright(T, p) = 0.0;
        ISO_BrightNorm(T, p) = 0;
        ISO_CCT(T, p) = 0;
        ISO_testStatus(T, p) = 0;
        for (int k = 0; k < 4; ++k)
            ISO_PFcode(T, p, k) = 0;
        for (int k = 0; k < 9; ++k)
            ISO_CRI(T, p, k) = 0.0;
        ISO_CRIref(T, p) = QString();
        for (int k = 0; k < 8; ++k)
            ISO_PFSIcode(T, p, k) = 0;
        ISO_MI(T, p) = QString();
        for (int k = 0; k < 6; ++k)
            ISO_MIdata(T, p, k) = 0.0;
        ISOunifText(p).SetText(QString());
        for (int r = 0; r < 8; ++r)
            list.SetCell(r, 1, QString());
        emptyResults(5);
    } else if (T == 3) {
        const bool grid5 = GV::PrefISO_GridSelect != 0;
        const int t = grid5 ? toneOf5x5() : toneOf3x3();
        // Colour temperature and the two pass/fail codes have no tone index and are cleared with
        // tone 0, white. Clearing position 4 with tone 1 shown zeroes the grey brightness and
        // status there but leaves ISO3x3_CCT(4) as it was.
        if (t == 0) {
            (grid5 ? ISO5x5_CCT : ISO3x3_CCT)(p) = 0;
            (grid5 ? ISO5x5_PFcode : ISO3x3_PFcode)(p, 0) = 0;
            (grid5 ? ISO5x5_PFcode : ISO3x3_PFcode)(p, 1) = 0;
            emptyResults(2);
        }
        if (grid5) {
            ISO5x5_Bright(t, p) = 0.0;
            status5x5_Bright(t, p) = 0;
            for (int k = 0; k < 3; ++k)
                ISO5x5_XYZ(k, t, p) = 0.0;
        } else {
            ISO3x3_Bright(t, p) = 0.0;
            ISO3x3_BrightNorm(t, p) = 0;
            status3x3_Bright(t, p) = 0;
        }
    }
    // Uniformity is recomputed once the values are zeroed and before the plot and the verdict are
    // renewed, so both follow the reduced set of measurements.
    ISO_unifComp();
    refreshPlot();
    ISO_PassFail(ISO_test, p);
}

void ISO3664::ISO_clearTest_Action(int) { ClearCurrentTest(); }

// Works in three stages: count what is measured in the shown test and tone, ask, then clear. The
// parameter n just decides whether the question carries an explanation; it has no influence on
// what is cleared.
void ISO3664::ISO_clearAll_Action(int n) {
    const int T = ISO_test;
    const bool grid5 = T >= 3 && GV::PrefISO_GridSelect != 0;
    int count = 0;
    int tone = 0;
    QString toneText;
    if (T < 3) {
        for (int p = 0; p < 9; ++p)
            count += ISO_testStatus(T, p) ? 1 : 0;
    } else if (!grid5) {
        // On the monitor grids the count and the clearing cover one tone. With grey shown, white
        // and dark-grey brightness readings survive. The tone also indexes the three texts below,
        // so it must be 0, 1 or 2.
        tone = toneOf3x3();
        for (int p = 0; p < 9; ++p)
            count += status3x3_Bright(tone, p) ? 1 : 0;
        static const char* const texts[] = {" (White patches only)", " (Grey patches only)", " (Dark-Grey patches only)"};
        toneText = QString::fromLatin1(texts[tone]);
    } else {
        tone = toneOf5x5();
        for (int p = 0; p < 25; ++p)
            count += status5x5_Bright(tone, p) ? 1 : 0;
        static const char* const texts[] = {"WHITE patches!", "GREY patches!", "DARK-GREY patches!"};
        toneText = QString::fromLatin1(texts[tone]);
    }
    // With nothing measured there is no beep and no question.
    if (count == 0)
        return;
    Beep();
    CautionDialog d;
    d.message = QStringLiteral("Are you sure you want to clear the measurements for ALL positions?");
    if (n != 0)
        d.explanation = QStringLiteral("This action will clear ONLY the ") + toneText;
    d.actionCaption = QStringLiteral("Yes");
    d.alternateCaption = QStringLiteral("No");
    // "No" is the default button, so confirming by reflex keeps the measurements.
    d.defaultButton = PromptButton::Alternate;
    // Only "Yes" clears: Escape and the close box keep the measurements.
    if (ShowCaution(d) != PromptButton::Action)
        return;
    ListBox& list = ISO_CRI_list();
    if (T < 3) {
        // All nine positions of the shown test are reset, field for field as ClearCurrentTest does
        // for one. The list and the result boxes show a single position, so blanking them once
        // would already be enough.
        for (int p = 0; p < 9; ++p) {
            ISO_Bright(T, p) = 0;
            ISO_BrightNorm(T, p) = 0;
            ISOunifText(p).SetText(QString());
            ISO_CCT(T, p) = 0;
            ISO_testStatus(T, p) = 0;
            for (int k = 0; k < 4; ++k)
                ISO_PFcode(T, p, k) = 0;
            for (int k = 0; k < 9; ++k)
                ISO_CRI(T, p, k) = 0;
            ISO_CRIref(T, p) = QString();
            for (int k = 0; k < 8; ++k) {
                list.SetCell(k, 1, QString());
                ISO_PFSIcode(T, p, k) = 0;
            }
            ISO_MI(T, p) = QString();
            for (int k = 0; k < 6; ++k)
                ISO_MIdata(T, p, k) = 0;
        }
        emptyResults(5);
    } else if (!grid5) {
        // As in the single clear, the values without a tone index go with white: clearing grey or
        // dark grey keeps colour temperatures, their codes and the boxes showing them.
        if (tone == 0) {
            for (int p = 0; p < 9; ++p) {
                ISO3x3_CCT(p) = 0;
                ISO3x3_PFcode(p, 0) = ISO3x3_PFcode(p, 1) = 0;
            }
            emptyResults(2);
        }
        for (int p = 0; p < 9; ++p) {
            ISO3x3_Bright(tone, p) = 0;
            ISO3x3_BrightNorm(tone, p) = 0;
            status3x3_Bright(tone, p) = 0;
        }
    } else {
        if (tone == 0) {
            for (int p = 0; p < 25; ++p) {
                ISO5x5_CCT(p) = 0;
                ISO5x5_PFcode(p, 0) = ISO5x5_PFcode(p, 1) = 0;
            }
            emptyResults(2);
        }
        for (int p = 0; p < 25; ++p) {
            ISO5x5_Bright(tone, p) = 0;
            // A colour difference of 0 would read as a perfect match, so a cleared position gets
            // the special value kNoDifference instead.
            ISO5x5_DE00(tone, p) = iso::kNoDifference;
            status5x5_Bright(tone, p) = 0;
            for (int c = 0; c < 3; ++c)
                ISO5x5_XYZ(c, tone, p) = 0;
            // ISO5x5_Tone holds one value per position, not per tone. Clearing white or grey sets
            // it back to 1.0 with status 0; clearing dark grey, tone 2, leaves it alone.
            if (tone < 2) {
                ISO5x5_Tone(p) = 1.0;
                status5x5_Tone(p) = 0;
            }
        }
    }
    // Clear all judges again without recomputing the uniformity.
    refreshPlot();
    // For tests 0 to 2 grid5 is false, so the position passed is ISO3x3_position, the one their
    // radios set.
    ISO_PassFail(ISO_test, grid5 ? ISO5x5_position : ISO3x3_position);
}

}  // namespace tools
