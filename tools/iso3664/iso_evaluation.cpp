// The compliance evaluation of the ISO 3664+ window: the verdicts of one
// position and of the uniformity, the uniformity figures, the chromaticity
// target, and the test, colour-rendering and metamerism selectors, which
// re-evaluate every measured position of the shown test.

#include "colour/global_variables.h"
#include "colour/metamerism_iso23603.h"
#include "colour/rendering_cri.h"
#include "colour/text_format.h"
#include "framework/named_colours.h"
#include "framework/user_prompt.h"
#include "tools/iso3664/iso_window.h"

namespace GV = GlobalVariables;

namespace tools {

using namespace framework;

namespace {

using namespace framework::colours;

}  // namespace

// ---- where a reading goes ------------------------------------------------------

bool ISO3664::on5x5() const { return ISO_test == 3 && GV::PrefISO_GridSelect == 1; }

// For tests 0 to 2 this is the 3x3 position, whatever grid the monitor test is set to.
int ISO3664::currentPosition() const { return on5x5() ? ISO5x5_position : ISO3x3_position; }

// The third tone is taken to be on when neither of the first two radios is.
int ISO3664::toneOf3x3() const {
    return MonitorBU_ToneSel(0).Value() ? 0 : MonitorBU_ToneSel(1).Value() ? 1 : 2;
}

int ISO3664::toneOf5x5() const {
    return ColorTone_ToneSel(0).Value() ? 0 : ColorTone_ToneSel(1).Value() ? 1 : 2;
}

int ISO3664::selectedTone() const { return GV::PrefISO_GridSelect != 0 ? toneOf5x5() : toneOf3x3(); }

// Empty unless the monitor test (3) is chosen and the window is visible. Otherwise it gives the
// tone, the patch count (9 or 25) and the position in that same grid.
std::optional<instruments::DisplayPatch> ISO3664::shownOnDisplay() const {
    if (ISO_test != 3 || !Visible())
        return std::nullopt;
    return instruments::DisplayPatch{selectedTone(), on5x5() ? 25 : 9, currentPosition()};
}

// ---- verdicts ----------------------------------------------------------------------

void ISO3664::showVerdict(int field, int code) {
    // A negative code means no verdict and blanks the field to plain black. Code 0 is FAIL in red
    // on white, 1 is PASS in green on black, and other positive codes are PASS in yellow on black.
    TextField& f = ISO_PF(field);
    if (code < 0) {
        f.SetText(QString());
        f.SetBackColor(kBlack);
        return;
    }
    f.SetText(code == 0 ? QStringLiteral("FAIL") : QStringLiteral("PASS"));
    f.SetTextColor(code == 0 ? kRed : code == 1 ? kGreen : kYellow);
    f.SetBackColor(code == 0 ? kWhite : kBlack);
}

// Judges position p of test t, shows the result in the verdict fields and stores the codes for
// that position. The fields are shared by all positions, so they show whichever one was judged
// last: a caller that loops over positions must end with the one on show. Each path ends by
// judging the uniformity again.
void ISO3664::ISO_PassFail(int t, int p) {
    ListBox& list = ISO_CRI_list();
    if (t < 3) {
        // An unmeasured position blanks the four verdicts and the P/F column on screen only; its
        // stored codes are left as they were.
        if (!ISO_testStatus(t, p)) {
            for (int k = 0; k < 4; ++k)
                showVerdict(k, -1);
            for (int r = 0; r < 8; ++r)
                list.SetCell(r, 2, QString());
            ISO_PassFail_Unif(t);
            return;
        }
    } else {
        // For the monitor test, a position counts as measured once its white is there, whichever
        // tone is selected. Brightness and chromaticity are then read from the arrays of the
        // chosen grid.
        const bool white = GV::PrefISO_GridSelect != 0 ? white5x5(p) : white3x3(p);
        if (!white) {
            showVerdict(0, -1);
            showVerdict(1, -1);
            ISO_PassFail_Unif(t);
            return;
        }
    }
    const bool grid5 = GV::PrefISO_GridSelect != 0;
    // Brightness.
    const double b = t < 3 ? ISO_Bright(t, p) : grid5 ? ISO5x5_Bright(0, p) : ISO3x3_Bright(0, p);
    const int bright = iso::BrightnessCode(t, b);
    showVerdict(0, bright);
    // Chromaticity against the chosen target.
    const double offset = t < 3 ? ISO_uv1976(t, p, 4) : grid5 ? ISO5x5_uv1976(p, 4) : ISO3x3_uv1976(p, 4);
    const int chroma = iso::ChromaticityCode(t, offset, ISO_targetSel().Text());
    showVerdict(1, chroma);
    // The monitor test has no colour rendering or metamerism verdict, so it stores its two codes
    // in the grid's own array and stops here.
    if (t >= 3) {
        (grid5 ? ISO5x5_PFcode : ISO3x3_PFcode)(p, 0) = bright;
        (grid5 ? ISO5x5_PFcode : ISO3x3_PFcode)(p, 1) = chroma;
        ISO_PassFail_Unif(t);
        return;
    }
    ISO_PFcode(t, p, 0) = bright;
    ISO_PFcode(t, p, 1) = chroma;
    // Colour rendering: Ra and the eight special indices.
    std::array<double, 9> cri{};
    // Index 0 is Ra and 1 to 8 are the special indices, while the marks that come back count from
    // 0: mark 0 belongs to cri[1] and goes to list row 0.
    for (int k = 0; k < 9; ++k)
        cri[static_cast<size_t>(k)] = ISO_CRI(t, p, k);
    const iso::RenderingVerdict rendering = iso::RenderingCode(cri, ISO_CRIref(t, p));
    for (int i = 0; i < 8; ++i) {
        const int mark = rendering.special[static_cast<size_t>(i)];
        list.SetCell(i, 2, mark ? QStringLiteral("P") : QStringLiteral("F"));
        ISO_PFSIcode(t, p, i) = mark;
    }
    showVerdict(2, rendering.code);
    ISO_PFcode(t, p, 2) = rendering.code;
    // Metamerism.
    const int mi = iso::MetamerismCode(ISO_MI(t, p), ISO_MIsel().Text());
    showVerdict(3, mi);
    ISO_PFcode(t, p, 3) = mi;
    ISO_PassFail_Unif(t);
}

// Judges the uniformity of the whole grid and shows it in the field of its layout: 4 for tests 0
// to 2, 5 for the monitor's 3x3 grid, 6 for its 5x5 grid. A test outside 0 to 3 is ignored.
void ISO3664::ISO_PassFail_Unif(int t) {
    if (t < 0 || t > 3)
        return;
    const bool grid5 = GV::PrefISO_GridSelect != 0;
    const int tone = grid5 ? toneOf5x5() : toneOf3x3();
    // The last argument can be true only on the 5x5 grid, when the first ColorTone_TestSel radio
    // is off.
    const iso::UniformityVerdicts v =
        iso::JudgeUniformity(*this, t, grid5 ? 1 : 0, tone, grid5 && !ColorTone_TestSel(0).Value());
    if (t < 3) {
        for (int p = 0; p < 9; ++p)
            ISO_Status(p).SetFillColor(v.lights[static_cast<size_t>(p)]);
        showVerdict(4, v.shown);
        return;
    }
    if (!grid5) {
        MonitorBU_Canvas().Refresh();
        showVerdict(5, v.shown);
        return;
    }
    showVerdict(6, v.shown);
    ColorTone_Canvas().Refresh();
}

double ISO3664::ISO_MinSI(int p) const { return iso::MinSI(*this, p); }

// ---- uniformity ----------------------------------------------------------------------

void ISO3664::ISO_unifComp() {
    // Computes the uniformity of the current test and grid, then updates what shows it: percentage
    // texts for tests 0 to 2, a repaint of the grid's canvas for the monitor.
    const int t = ISO_test;
    const int g = GV::PrefISO_GridSelect;
    iso::ComputeUniformity(*this, t, g);
    if (t < 3) {
        // r stays 0 unless ReferencePosition supplies a reference brightness. Without one, or for
        // an unmeasured position, the text is blank rather than a percentage of nothing.
        double r = 0;
        iso::ReferencePosition(ISO_Bright.block(t), ISO_testStatus.block(t), 9, r);
        for (int p = 0; p < 9; ++p)
            ISOunifText(p).SetText(ISO_testStatus(t, p) && r != 0
                                       ? text::Format(ISO_BrightNorm(t, p), u"#") + QStringLiteral("%")
                                       : QString());
    } else if (t == 3 && g == 0) {
        MonitorBU_Canvas().Refresh();
    } else if (t == 3 && g == 1) {
        ColorTone_Canvas().Refresh();
    }
}

// ---- chromaticity target -------------------------------------------------------------

void ISO3664::ISO_uvSetRef(int test) {
    // Stores the u'v' target that ISO_uvDelta measures from, so it must run before the offsets are
    // renewed.
    double u = 0, v = 0;
    iso::TargetOf(ISO_targetSel().Text(), test, u, v);
    ISO_uvCenter(0) = u;
    ISO_uvCenter(1) = v;
}

void ISO3664::ISO_uvDelta(int test, int p) {
    // Picks the start of the position's values in the array that belongs to the test and grid.
    // ISO_PassFail reads the offset at index 4 of the same row, so this has to run before it.
    double* uv = test < 3                        ? &ISO_uv1976(test, p, 0)
                 : GV::PrefISO_GridSelect == 1 ? &ISO5x5_uv1976(p, 0)
                                                 : &ISO3x3_uv1976(p, 0);
    iso::OffsetFrom(uv, ISO_uvCenter(0), ISO_uvCenter(1));
}

void ISO3664::ISO_targetSel_Open() {
    // Row numbers are remembered per test in ISO_viewSetting and the texts are passed on to the
    // target lookup, so inserting or reordering rows changes what a remembered number selects.
    ISO_targetSel().AddRows({"2856 K", "3200 K", "3500 K", "4100 K", "4700 K", "5000 K", "D50", "D55", "D60", "D65",
                             "D75", "D93", "Goal"});
}

void ISO3664::ISO_targetSel_Change() {
    const int row = ISO_targetSel().ListIndex();
    // ISO_testSel_Change clears the selection for a moment before setting it again; returning here
    // keeps that from overwriting the remembered row.
    if (row < 0)
        return;
    const int t = ISO_test;
    ISO_viewSetting(ISO_testSel().ListIndex(), 0) = row;
    ISO_uvSetRef(t);
    const bool grid5 = GV::PrefISO_GridSelect == 1;
    auto measured = [&](int p) { return t < 3 ? bool(ISO_testStatus(t, p)) : grid5 ? white5x5(p) : white3x3(p); };
    // Only the monitor test on the 5x5 grid has 25 positions; the others have 9.
    const int count = t == 3 && grid5 ? 25 : 9;
    for (int p = 0; p < count; ++p)
        if (measured(p)) {
            // The offset is renewed first, since the verdict is drawn from it.
            ISO_uvDelta(t, p);
            ISO_PassFail(t, p);
        }
    const int q = currentPosition();
    if (measured(q)) {
        const int cct = t < 3 ? ISO_CCT(t, q) : grid5 ? ISO5x5_CCT(q) : ISO3x3_CCT(q);
        const double d = t < 3 ? ISO_uv1976(t, q, 4) : grid5 ? ISO5x5_uv1976(q, 4) : ISO3x3_uv1976(q, 4);
        ISOdataBox(1).SetText(text::Format(cct, u"#") + QStringLiteral(" K"));
        // Tests 0 to 2 show four decimals, matching their goal of 0.0050; the monitor test shows
        // three, matching 0.025.
        ISOdataBox(2).SetText(text::Format(d, t < 3 ? u"#.0000" : u"#.000"));
    } else {
        ISOdataBox(1).SetText(QString());
        ISOdataBox(2).SetText(QString());
    }
    refreshPlot();
    // Judged once more because the loop left the fields on the last measured position. With 0 and
    // 8 measured and 0 on show, they would otherwise keep the verdicts of 8.
    ISO_PassFail(t, q);
}

// ---- the test selector -------------------------------------------------------------------

void ISO3664::ISO_testSel_Open() { iso::ReadViewSettings(GV::ST_GUI_ISO, ISO_viewSetting); }

// Switches the window to another test: goal texts, visible groups, current reading, uniformity,
// and then the three selectors as last used with that test. Choosing the test already shown does
// nothing.
void ISO3664::ISO_testSel_Change() {
    PopupMenu& sel = ISO_testSel();
    if (!sel.Enabled() || sel.ListIndex() < 0 || sel.ListIndex() == ISO_test)
        return;
    ISO_test = sel.ListIndex();
    // An instrument without ambient measurement cannot serve tests 0 and 1, so the choice falls
    // back to the monitor test. The row is read only after this, so the rest of the switch follows
    // the fallback.
    if (GV::InstrumentNameInternal.contains(QLatin1String("NoAmb")) && sel.ListIndex() < 2) {
        MsgBox(QStringLiteral("The connected instrument cannot measure 'Ambient' illumination, and thus cannot be set "
                              "for the 'P1' or 'P2' condition."));
        sel.SetListIndex(3);
        ISO_test = 3;
    }
    const int row = sel.ListIndex();
    // One row per test. The monitor row has six texts, and its two null entries are never read
    // because its loop stops at 6.
    static const char* const goals[4][8] = {
        {"Goal: 2000 lux", "(+/- 500 OK; +/- 250 pref.)", "Goal: D50 (5000 K)", "Goal: max. u'v' offset: 0.0050",
         "Goal: 90+ (D50)", "Goal: 'C' or better (D50)", "Goal: 1m x 1m: 75-125%", "1 m"},
        {"Goal: 500 lux", "(+/- 125 lux)", "Goal: D50 (5000 K)", "Goal: max. u'v' offset: 0.0050", "Goal: 90+ (D50)",
         "Goal: 'C' or better (D50)", "Goal: 1m x 1m: 75-125%", "1 m"},
        {"Goal: 1270 cd/m2", "(+/- 320 OK; +/- 160 pref.)", "Goal: D50 (5000 K)", "Goal: max. u'v' offset: 0.0050",
         "Goal: 90+ (D50)", "Goal: 'C' or better (D50)", "Goal: 75% to 125%", "zone"},
        {"Goal: 80 cd/m2 +", "(should be 160 cd/m2 +)", "Goal: D65 (6504 K)", "Goal: max. u'v' offset: 0.025",
         "Goal: N.A.", "Goal: N.A.", nullptr, nullptr},
    };
    if (row < 3) {
        for (int k = 0; k < 8; ++k)
            ISOspecText(k).SetText(QString::fromLatin1(goals[row][k]));
        ISOspecText(6).SetHelpTag(QStringLiteral("Each position: ") + iso::UniformityLimitsText() +
                                  QStringLiteral(" (both included)"));
        ISO_CRIgroup().SetVisible(true);
        ISO_MIgroup().SetVisible(true);
        ISO_gridSelGroup().SetVisible(false);
        MonitorBU_Group().SetVisible(false);
        ColorTone_Group().SetVisible(false);
        ISO_unifGroup().SetVisible(true);
    } else {
        ISO_CRIgroup().SetVisible(false);
        ISO_MIgroup().SetVisible(false);
        ISO_unifGroup().SetVisible(false);
        // The two monitor groups take the same place in the window, so the other one is hidden
        // before the chosen one is shown.
        GroupBox& shown = GV::PrefISO_GridSelect == 0 ? MonitorBU_Group() : ColorTone_Group();
        GroupBox& other = GV::PrefISO_GridSelect == 0 ? ColorTone_Group() : MonitorBU_Group();
        other.SetVisible(false);
        shown.SetLeft(195);
        shown.SetTop(13);
        shown.SetVisible(true);
        for (int k = 0; k < 6; ++k)
            ISOspecText(k).SetText(QString::fromLatin1(goals[3][k]));
        ISO_gridSelGroup().SetLeft(415);
        ISO_gridSelGroup().SetTop(405);
        ISO_gridSelGroup().SetVisible(true);
    }
    if (row < 3) {
        // A radio already on raises nothing: its handler shows the position itself.
        RadioButton& radio = ISO_posSel(ISO3x3_position);
        if (radio.Value())
            ISO_posSel_Action(ISO3x3_position);
        else
            radio.SetValue(true);
    } else {
        const bool grid5 = GV::PrefISO_GridSelect != 0;
        const int p = grid5 ? ISO5x5_position : ISO3x3_position;
        const bool white = grid5 ? white5x5(p) : white3x3(p);
        const double b = grid5 ? ISO5x5_Bright(0, p) : ISO3x3_Bright(0, p);
        // Only the brightness box is filled here; the chromaticity boxes follow when the target
        // selector is restored below.
        ISOdataBox(0).SetText(white ? text::Format(b, u"#") + QStringLiteral(" cd/m2") : QString());
    }
    ISO_unifComp();
    PopupMenu* selectors[] = {&ISO_targetSel(), &ISO_CRIsel(), &ISO_MIsel()};
    for (int k = 0; k < 3; ++k) {
        // The second index of ISO_viewSetting is 0 for the target, 1 for colour rendering and 2
        // for metamerism, the same order as the array above and as each handler stores it.
        const int remembered = ISO_viewSetting(sel.ListIndex(), k);
        // Selecting the row already selected would not count as a change, so the selection is
        // cleared first and the handler runs for the new test. If the target is on row 6 (D50) and
        // 6 is remembered, it goes to -1 and back to 6.
        if (selectors[k]->ListIndex() == remembered)
            selectors[k]->SetListIndex(-1);
        // A remembered row outside the menu is not applied.
        if (remembered >= 0 && remembered < selectors[k]->ListCount())
            selectors[k]->SetListIndex(remembered);
    }
    GV::PrefViewCondISO = sel.Text();
}

// ---- colour rendering ------------------------------------------------------------------------

void ISO3664::ISO_CRIsel_Open() {
    // The row numbers differ from the target menu, which also has D60: D65 is row 8 here and row 9
    // there. Remembered rows are therefore not interchangeable between the two.
    ISO_CRIsel().AddRows({"2856 K", "3200 K", "3500 K", "4100 K", "4700 K", "5000 K", "D50", "D55", "D65", "D75", "Auto"});
}

// Recomputes the rendering indices of every measured position of tests 0 to 2 against the chosen
// reference, then refreshes the boxes and the list for the position on show.
void ISO3664::ISO_CRIsel_Change() {
    PopupMenu& sel = ISO_CRIsel();
    if (sel.ListIndex() < 0)
        return;
    ISO_viewSetting(ISO_testSel().ListIndex(), 1) = sel.ListIndex();
    const QString reference = sel.Text();
    // The reference used is shown only with Auto, where the menu text does not name it.
    ISOdataBox(4).SetVisible(reference == QLatin1String("Auto"));
    const int t = ISO_test;
    if (t < 3)
        for (int p = 0; p < 9; ++p) {
            if (!ISO_testStatus(t, p))
                continue;
            // CIE13CRI_5nm takes no spectrum argument: it works from the shared spectrumVector and
            // leaves its indices in CRIvector. The spectrum must be loaded before the call and the
            // results copied out before the next position overwrites them.
            for (int i = 0; i < 36; ++i)
                GV::spectrumVector(i) = ISO_spectrum(t, p, i);
            ISO_CRIref(t, p) = GV::CIE13CRI_5nm(ISO_CCT(t, p), reference);
            for (int k = 0; k < 9; ++k)
                ISO_CRI(t, p, k) = GV::CRIvector(k);
            ISO_PassFail(t, p);
        }
    const int q = currentPosition();
    ListBox& list = ISO_CRI_list();
    // Testing t first matters: on the 5x5 grid the position can go up to 24, beyond the nine that
    // the arrays of tests 0 to 2 are looped over.
    if (t < 3 && ISO_testStatus(t, q)) {
        ISOdataBox(3).SetText(text::Format(ISO_CRI(t, q, 0), u"-#"));
        ISOdataBox(4).SetText(ISO_CRIref(t, q));
        for (int r = 0; r < 8; ++r) {
            // List row r shows index r + 1, because index 0 is Ra and has its own box.
            list.SetCell(r, 1, text::Format(ISO_CRI(t, q, r + 1), u"-#"));
            list.SetCell(r, 0, iso::SampleNames()[r]);
        }
    } else {
        ISOdataBox(3).SetText(QString());
        ISOdataBox(4).SetText(QString());
        for (int r = 0; r < 8; ++r)
            list.SetCell(r, 1, QString());
    }
    // Brings the verdict fields and the P/F column back to the position on show after the loop.
    ISO_PassFail(t, q);
}

void ISO3664::ISO_CRI_list_Open() {
    ISO_CRI_list().SetColumnAlignment(1, TextAlign::Center);
    ISO_CRI_list().SetColumnAlignment(2, TextAlign::Center);
}

// A click on a row makes the cell under the pointer the table's current
// cell, as the arrow keys would (its row tinted, the cell framed), and gives
// the table the keyboard: the arrows then walk the cells and Ctrl+C copies.
// The table keeps the click: Qt's own row selection, which the keys do not
// follow, takes no part. A right-button press moves nothing.
bool ISO3664::ISO_CRI_list_MouseDown(int x, int y) {
    ListBox& list = ISO_CRI_list();
    const int row = list.RowAt(y);
    if (row < 0)
        return false;
    if (!list.IsContextualClick()) {
        const int column = list.ColumnAt(x);
        // A click on a row but outside the columns keeps the current column and moves only the
        // row.
        list.SetCursor(row, column >= 0 ? column : list.CursorColumn());
        list.setFocus(Qt::MouseFocusReason);
    }
    return true;
}

// ---- metamerism ---------------------------------------------------------------------------------

void ISO3664::ISO_MIsel_Open() { ISO_MIsel().AddRows({"D50", "D55", "D65", "D75"}); }

// Works like the colour rendering selector: each measured spectrum goes through the shared
// spectrumVector, the grade comes back as text, and six figures are copied from CIE12vector before
// the next position replaces them.
void ISO3664::ISO_MIsel_Change() {
    PopupMenu& sel = ISO_MIsel();
    if (sel.ListIndex() < 0)
        return;
    ISO_viewSetting(ISO_testSel().ListIndex(), 2) = sel.ListIndex();
    const int t = ISO_test;
    if (t < 3)
        for (int p = 0; p < 9; ++p) {
            if (!ISO_testStatus(t, p))
                continue;
            for (int i = 0; i < 36; ++i)
                GV::spectrumVector(i) = ISO_spectrum(t, p, i);
            ISO_MI(t, p) = GV::ISO23603Vis(sel.Text());
            for (int i = 0; i < 6; ++i)
                ISO_MIdata(t, p, i) = GV::CIE12vector(i);
            ISO_PassFail(t, p);
        }
    const int q = currentPosition();
    // The box joins the grade with the first of the six figures: a grade of C with 1.25 reads "C
    // (1.25)". It is blank for the monitor test and for an unmeasured position.
    if (t < 3 && ISO_testStatus(t, q))
        ISOdataBox(5).SetText(ISO_MI(t, q) + QStringLiteral("  (") + text::Format(ISO_MIdata(t, q, 0), u"#.00") +
                              QStringLiteral(")"));
    else
        ISOdataBox(5).SetText(QString());
    // Runs last so that the shared verdict fields end on the position on show.
    ISO_PassFail(t, q);
}

}  // namespace tools
